/*
 * Runs the form engine over three sample records and compares the bytes it sends to a memory
 * stream with exact text, printer codes included; its failures and its preview are checked too.
 * Options and fields are set first, then the engine is prepared, then a report or preview is
 * produced. The second half opens output ports through settings whose questions are answered from
 * the fixture's members. A fixture program takes the place of the print commands, and a temporary
 * folder receives what is printed. Both halves use the same stream rule: write, then either close
 * or abandon.
 */
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/fast_form.h"
#include "reportes/puerto_impresion.h"
#include "reportes/sql_agente_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace cardo {
namespace {

// A stream that keeps what it is given; it can refuse the write that holds a text, once.
class SalidaMemoria final : public SalidaImpresion
{
public:
    // A write that holds fallaCon is refused whole and none of its bytes are kept. The text is
    // cleared before the throw, so later writes pass and a test can see what the engine still
    // sends after a failure. The isEmpty test is needed because every byte array contains the
    // empty one.
    void escribe(QByteArrayView bytes) override
    {
        if (!fallaCon.isEmpty() && bytes.toByteArray().contains(fallaCon)) {
            fallaCon.clear();
            throw EPrinterError(EPrinterError::kDiscoLleno);
        }
        bytesEscritos.append(bytes);
    }
    void vacia() override { ++vaciados; }
    void cierra() override { cerrada = true; }
    void abandona() noexcept override { abandonada = true; }

    QByteArray bytesEscritos;
    QByteArray fallaCon;
    int vaciados = 0;
    // Closing and abandoning are recorded apart, so a test can tell a finished run from a broken
    // one and see that just one of them happened.
    bool cerrada = false;
    bool abandonada = false;
};

// Three pay slips: two of the key "A" and one of "B", the last with accented text.
class FastFormTest : public ::testing::Test
{
public:
    // Prepares the data rows, the result columns that point to them by number and one row of
    // printer codes. gtest runs it before each test on a new fixture object, so a test may change
    // a column or a group without touching the others.
    void SetUp() override
    {
        datos.addFieldDef({QStringLiteral("COLUMNA0"), FieldType::String, 10});
        datos.addFieldDef({QStringLiteral("COLUMNA1"), FieldType::String, 40});
        datos.addFieldDef({QStringLiteral("COLUMNA2"), FieldType::Float});
        datos.addFieldDef({QStringLiteral("COLUMNA3"), FieldType::String, 10});
        datos.addFieldDef({QStringLiteral("COLUMNA4"), FieldType::String, 10});
        datos.addFieldDef({QStringLiteral("COLUMNA5"), FieldType::String, 10});
        datos.createDataSet();
        // Key A has two records, which lets a detail area overflow. The 0.004 in the last amount
        // is below a cent and must not show in print. "Íñigo" has two letters outside ASCII,
        // expected in CP850 as the bytes d6 and a4.
        const struct
        {
            const char *llave;
            const char *nombre;
            double monto;
        } filas[] = {{"A", "Ana", 2500.0}, {"A", "Luis", 900.0}, {"B", "Íñigo", 2000.004}};
        for (const auto &f : filas) {
            datos.append();
            datos.field(QStringLiteral("COLUMNA0")).setAsString(QString::fromUtf8(f.llave));
            datos.field(QStringLiteral("COLUMNA1")).setAsString(QString::fromUtf8(f.nombre));
            datos.field(QStringLiteral("COLUMNA2")).setValue(OleVariant(f.monto));
            datos.post();
        }
        for (int i = 0; i < 6; ++i) {
            agente.agregaColumna(QStringLiteral("F%1").arg(i), false, -1, TipoGlobal::tgTexto, 0, {},
                                 TipoOperacionCampo::ocNinguno, false, -1);
            agente.getColumna(i)->posCampo = i;
        }
        agente.getColumna(2)->tipoFormula = TipoGlobal::tgFloat;
        const char *constantes[] = {"#PAG#", "&#", "&%"};
        // Columns 3 to 5 read no field of the data set. In place of their constants the cases
        // below expect the page number, the amount of the cycle and that amount in words.
        for (int i = 0; i < 3; ++i) {
            agente.getColumna(3 + i)->posCampo = -1;
            agente.getColumna(3 + i)->valorConstante = QString::fromLatin1(constantes[i]);
        }
        // The company group has no column, hence -1, while the key group breaks on column 0.
        grupoEmpresa.posAgente = -1;
        grupoLlave.posAgente = 0;

        impresoras.addFieldDef({QStringLiteral("PI_NOMBRE"), FieldType::String, 30});
        for (const char *c :
             {"PI_EJECT", "PI_CHAR_10", "PI_CHAR_12", "PI_CHAR_17", "PI_EXTRA_1", "PI_EXTRA_2", "PI_RESET",
              "PI_UNDE_ON", "PI_UNDE_OF", "PI_BOLD_ON", "PI_BOLD_OF", "PI_6_LINES", "PI_8_LINES",
              "PI_ITAL_ON", "PI_ITAL_OF", "PI_LANDSCA"}) {
            impresoras.addFieldDef({QString::fromLatin1(c), FieldType::String, 60});
        }
        impresoras.createDataSet();
        impresoras.append();
        // A code is a list of decimal byte values: "27,64" is sent as ESC @. The x in PI_LANDSCA
        // is no number, and the printer code case expects a 0 byte in its place.
        const std::pair<const char *, const char *> codigos[] = {
            {"PI_NOMBRE", "EPSON"},    {"PI_EJECT", "12"},      {"PI_CHAR_10", "18"},
            {"PI_CHAR_12", "27,77"},   {"PI_CHAR_17", "15"},    {"PI_EXTRA_1", "1"},
            {"PI_EXTRA_2", "2"},       {"PI_RESET", "27,64"},   {"PI_UNDE_ON", "27,45,1"},
            {"PI_UNDE_OF", "27,45,0"}, {"PI_BOLD_ON", "27,69"}, {"PI_BOLD_OF", "27,70"},
            {"PI_6_LINES", "27,50"},   {"PI_8_LINES", "27,48"}, {"PI_ITAL_ON", "27,52"},
            {"PI_ITAL_OF", "27,53"},   {"PI_LANDSCA", "27,x"},
        };
        for (const auto &[campo, valor] : codigos) {
            impresoras.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
        }
        impresoras.post();
    }

    // A field of the band at the row and column, printing the result column given.
    CampoIRapida &campo(TipoBanda banda, int renglon, int columna, int posicion, int ancho = 0,
                        Justificacion justificacion = Justificacion::taLeftJustify, const char *mascara = "")
    {
        CampoIRapida &c = campos.emplace_back();
        c.formula = QStringLiteral("F");
        c.titulo = QStringLiteral("F");
        c.banda = banda;
        c.renglon = renglon;
        c.columna = columna;
        c.ancho = ancho;
        c.justificacion = justificacion;
        c.mascara = QString::fromLatin1(mascara);
        c.posAgente = posicion;
        // The field points into agente and copies the type its column has at this moment, so
        // column types have to be set before fields are added.
        c.sqlColumna = agente.getColumna(posicion);
        c.tipoImp = c.sqlColumna->tipoFormula;
        return c;
    }

    // The tests set the engine's options before calling this, the printer codes are loaded next
    // and preparaReporte comes last. The lists hold pointers to fields and groups that belong to
    // the fixture.
    void prepara(FastForm &motor, bool conLlave)
    {
        // The enum value is used as the index, so this relies on TipoBanda having the values 0 to
        // 2. Another band would write past the array.
        QList<CampoIRapida *> bandas[3];
        for (CampoIRapida &c : campos) {
            bandas[int(c.banda)].append(&c);
        }
        QList<GrupoOpciones *> grupos{&grupoEmpresa};
        // Without the key group each record makes a form of its own; with it, records that share
        // COLUMNA0 go into one form.
        if (conLlave) {
            grupos.append(&grupoLlave);
        }
        motor.cargaCodigosImpresora(impresoras);
        motor.preparaReporte(datos, bandas[0], bandas[1], bandas[2], grupos);
    }

    ClientDataSet datos;
    ClientDataSet impresoras;
    SQLAgenteClient agente;
    // A deque leaves its elements in place when one is added at the end, so the references
    // returned by campo and the field pointers held in the options stay valid; a vector could move
    // them. clear() ends them, which is why the options are built anew for each layout.
    std::deque<CampoIRapida> campos;
    GrupoOpciones grupoEmpresa;
    GrupoOpciones grupoLlave;
};

// The bytes that close a run: PI_RESET, 27,64, and then PI_CHAR_10, 18 or 0x12. The report's own
// final code comes after them.
const std::string kFinales = "\x1b@\x12";

// Adds byte by byte because some lists contain 0, and a std::string made from a plain literal
// would end at the first zero.
std::string cb(std::initializer_list<int> codigos)
{
    std::string s;
    for (int c : codigos) {
        s.push_back(char(c));
    }
    return s;
}

TEST_F(FastFormTest, layoutsPrintByteExact)
{
    using Arma = std::function<void(FastFormTest &, OpcionesFastForm &, bool &)>;
    const struct
    {
        const char *nombre;
        Arma arma;
        std::string esperado;
    } casos[] = {
        {"one form per row: header and footer bands",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             o.lineasForma = 4;
             o.lineasEncabezado = 1;
             o.lineasDetalle = 2;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 1, 6);
             t.campo(TipoBanda::tbPiePagina, 4, 2, 2, 8, Justificacion::taRightJustify, "#,0.00");
         },
         "Ana\r\n\r\n\r\n 2,500.00\r\n"
         "Luis\r\n\r\n\r\n   900.00\r\n"
         "\xd6\xa4igo\r\n\r\n\r\n 2,000.00\r\n" +
             kFinales},
        {"group keys, detail overflow repeats the header, page counter in the footer",
         [](FastFormTest &t, OpcionesFastForm &o, bool &llave) {
             // Key A has two records and the detail area holds one, so A takes two pages. The
             // first goes out with its footer line blank; the second repeats the header and prints
             // page number 2. B is then page 3.
             llave = true;
             o.lineasForma = 4;
             o.lineasEncabezado = 1;
             o.lineasDetalle = 1;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 0, 1);
             t.campo(TipoBanda::tbDetalle, 1, 3, 1, 6);
             t.campo(TipoBanda::tbPiePagina, 4, 1, 3, 2, Justificacion::taRightJustify);
         },
         "A\r\n  Ana\r\n\r\n\r\n"
         "A\r\n  Luis\r\n\r\n 2\r\n"
         "B\r\n  \xd6\xa4igo\r\n\r\n 3\r\n" +
             kFinales},
        {"two-row detail records share the detail area",
         [](FastFormTest &t, OpcionesFastForm &o, bool &llave) {
             // The fields use rows 1 and 2, so a record takes two lines and the four detail lines
             // hold two records. These rows count from the start of the detail area, not of the
             // form. B has one record and two blank lines fill its form.
             llave = true;
             o.lineasForma = 5;
             o.lineasEncabezado = 1;
             o.lineasDetalle = 4;
             t.campo(TipoBanda::tbDetalle, 1, 1, 1, 6);
             t.campo(TipoBanda::tbDetalle, 2, 3, 2, 8, Justificacion::taRightJustify, "#,0.00");
         },
         "\r\nAna\r\n  2,500.00\r\nLuis\r\n    900.00\r\n"
         "\r\n\xd6\xa4igo\r\n  2,000.00\r\n\r\n\r\n" +
             kFinales},
        {"copies, and one more line every third form",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             // Copies count as forms: three records printed twice make six. The extra line falls
             // after the third, which is the first copy of Luis, and after the sixth.
             o.lineasForma = 2;
             o.lineasEncabezado = 2;
             o.numCopias = 2;
             o.compensaCada = 3;
             o.lineasCompensa = 1;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 1);
         },
         "Ana\r\n\r\nAna\r\n\r\nLuis\r\n\r\n\r\nLuis\r\n\r\n\xd6\xa4igo\r\n\r\n\xd6\xa4igo\r\n\r\n\r\n" +
             kFinales},
        {"one line less every second form",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             // A negative amount takes lines away: the second form, Luis, ends after one line
             // instead of two.
             o.lineasForma = 2;
             o.lineasEncabezado = 2;
             o.compensaCada = 2;
             o.lineasCompensa = -1;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 1);
         },
         "Ana\r\n\r\nLuis\r\n\xd6\xa4igo\r\n\r\n" + kFinales},
        {"page range 2 to 2",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             // Ana is page 1 and Íñigo page 3, so just Luis is printed. The closing codes are sent
             // for a partial range too.
             o.lineasForma = 1;
             o.lineasEncabezado = 1;
             o.pagInicial = 2;
             o.pagFinal = 2;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 1);
         },
         "Luis\r\n" + kFinales},
        {"page range 3 to 3 still prints the overflow page of the first form",
         [](FastFormTest &t, OpcionesFastForm &o, bool &llave) {
             // Key A takes pages 1 and 2 and B takes page 3. Page 1 goes out when the detail
             // overflows, whatever the range says, so Ana is printed, while Luis on page 2 is held
             // back by the range.
             llave = true;
             o.lineasForma = 2;
             o.lineasEncabezado = 1;
             o.lineasDetalle = 1;
             o.pagInicial = 3;
             o.pagFinal = 3;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 0);
             t.campo(TipoBanda::tbDetalle, 1, 2, 1);
         },
         "A\r\n Ana\r\nB\r\n \xd6\xa4igo\r\n" + kFinales},
        {"a field over what the line holds loses its first characters",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             // The first field fills columns 1 to 10 and the second would cover 5 to 14. Four
             // columns are left for it, so just the last four characters of "  2,500.00" are
             // printed.
             o.lineasForma = 1;
             o.lineasEncabezado = 1;
             t.campo(TipoBanda::tbEncabezado, 1, 1, 1, 10, Justificacion::taRightJustify);
             t.campo(TipoBanda::tbEncabezado, 1, 5, 2, 10, Justificacion::taRightJustify, "#,0.00");
         },
         "       Ana0.00\r\n      Luis0.00\r\n     \xd6\xa4igo0.00\r\n" + kFinales},
        {"cycle amounts split one payment into forms of at most 1000",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             // Column 2 holds the amount to split: 2500 gives 1000, 1000 and 500, 900 stays in one
             // form and 2000.004 gives two of 1000. That makes six forms from three records.
             o.lineasForma = 2;
             o.lineasEncabezado = 2;
             o.montoCiclo = 1000;
             o.columnaConceptoCiclo = 2;
             o.campoCiclo =
                 &t.campo(TipoBanda::tbEncabezado, 1, 1, 4, 10, Justificacion::taRightJustify, "#,0.00");
             o.campoCLetra = &t.campo(TipoBanda::tbEncabezado, 2, 1, 5);
         },
         "  1,000.00\r\n*** Un Mil 00/100 ***\r\n"
         "  1,000.00\r\n*** Un Mil 00/100 ***\r\n"
         "    500.00\r\n*** Quinientos 00/100 ***\r\n"
         "    900.00\r\n*** Novecientos 00/100 ***\r\n"
         "  1,000.00\r\n*** Un Mil 00/100 ***\r\n"
         "  1,000.00\r\n*** Un Mil 00/100 ***\r\n" +
             kFinales},
        {"printer codes: initial, report-wide, the field's own and final",
         [](FastFormTest &t, OpcionesFastForm &o, bool &) {
             o.lineasForma = 1;
             o.lineasEncabezado = 1;
             o.codigoIni = QStringLiteral("27,116");
             // The empty item between the commas is sent as a 0 byte, so 12, 0, 13 follow the
             // usual closing codes.
             o.codigoFin = QStringLiteral("12,,13");
             for (TipoFuente f :
                  {TipoFuente::eNegrita, TipoFuente::eItalica, TipoFuente::eComprimido,
                   TipoFuente::eSubrayado, TipoFuente::eEject, TipoFuente::eAncho10, TipoFuente::eAncho12,
                   TipoFuente::eExtra1, TipoFuente::eExtra2, TipoFuente::eReset, TipoFuente::eLineas6,
                   TipoFuente::eLineas8, TipoFuente::eLandscape}) {
                 o.fuente.set(std::size_t(f));
             }
             // The field's own codes go out before the blank that brings it to column 2 and are
             // switched off right after its text. Compressed type is ended with PI_CHAR_10, which
             // is why an 18 stands among the closing codes of the field.
             CampoIRapida &c = t.campo(TipoBanda::tbEncabezado, 1, 2, 0);
             for (TipoFuente f : {TipoFuente::eNegrita, TipoFuente::eItalica, TipoFuente::eComprimido,
                                  TipoFuente::eSubrayado}) {
                 c.fuente.set(std::size_t(f));
             }
             // Ends the run after the first form, so the expected bytes hold a single line.
             o.pagFinal = 1;
         },
         cb({27, 116, 27, 69, 27, 52, 15, 27, 45, 1, 12, 18, 27, 77, 1, 2, 27, 64, 27, 50, 27, 48, 27, 0}) +
             cb({27, 69, 27, 52, 15, 27, 45, 1}) + " A" + cb({27, 70, 27, 53, 18, 27, 45, 0}) + "\r\n" +
             kFinales + cb({12, 0, 13})},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        campos.clear();
        OpcionesFastForm opciones;
        bool conLlave = false;
        // This has to run before prepara, because it adds the fields that prepara sorts into bands
        // and decides whether the key group takes part.
        c.arma(*this, opciones, conLlave);
        FastForm motor;
        motor.setOpciones(opciones);
        prepara(motor, conLlave);
        SalidaMemoria salida;
        motor.generaReporte(salida);
        EXPECT_EQ(salida.bytesEscritos.toStdString(), c.esperado);
        EXPECT_TRUE(salida.cerrada);
        EXPECT_FALSE(salida.abandonada);
    }
}

TEST_F(FastFormTest, cycleCountsAndAmounts)
{
    // An exact multiple ends in a full cycle and not in an empty one: 1000 is one cycle. The cent
    // in 1000.01 needs a second cycle, while the 0.004 in 2000.004 opens no third.
    const struct
    {
        double total;
        int ciclos;
        double ultimo;
    } casos[] = {{2500, 3, 500}, {2000.004, 2, 1000}, {900, 1, 900}, {1000, 1, 1000}, {1000.01, 2, 0.01}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        const Currency total = Currency::fromDouble(c.total);
        const int n = FastForm::numeroCiclos(total, 1000);
        EXPECT_EQ(n, c.ciclos);
        // Cycles are counted from one, so n asks for the last, which holds what the full cycles
        // before it leave.
        EXPECT_EQ(FastForm::montoDeCiclo(total, 1000, n), Currency::fromDouble(c.ultimo));
    }
}

TEST_F(FastFormTest, finalCodesReachThePortOnceWhenTheRunFails)
{
    OpcionesFastForm o;
    o.lineasForma = 1;
    o.lineasEncabezado = 1;
    o.codigoFin = QStringLiteral("12");
    campo(TipoBanda::tbEncabezado, 1, 1, 1);
    FastForm motor;
    motor.setOpciones(o);
    prepara(motor, false);
    SalidaMemoria salida;
    // Ana's line is already written when the write with Luis's name is refused.
    salida.fallaCon = "Luis";
    try {
        motor.generaReporte(salida);
        ADD_FAILURE() << "the failed write must stop the run";
    } catch (const EPrinterError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error Al Escribir Disco. Disco sin Espacio"));
    }
    // The run stops at the failure, so Íñigo is not printed, but the closing codes and the
    // report's own 12 still go out to reset the printer. After that the stream is abandoned and
    // not closed.
    EXPECT_EQ(salida.bytesEscritos.toStdString(), "Ana\r\n" + kFinales + "\x0c");
    EXPECT_TRUE(salida.abandonada);
    EXPECT_FALSE(salida.cerrada);

    // A failure while the final codes are written does not send them again.
    SalidaMemoria otra;
    // Here the refusal hits the closing codes themselves. ESC @ and 18 are missing from the result
    // as well, so they share one write with the 12. fallaCon is empty after the refusal, and a
    // second attempt would have passed and left its bytes in the stream.
    otra.fallaCon = "\x0c";
    EXPECT_THROW(motor.generaReporte(otra), EPrinterError);
    EXPECT_EQ(otra.bytesEscritos.toStdString(), "Ana\r\nLuis\r\n\xd6\xa4igo\r\n");
    EXPECT_TRUE(otra.abandonada);
}

TEST_F(FastFormTest, aMissingGroupColumnIsNamed)
{
    // The data set ends at COLUMNA5, so column 9 cannot be found. The error is thrown while the
    // report is being prepared, before there is a stream to write to.
    grupoLlave.posAgente = 9;
    FastForm motor;
    try {
        prepara(motor, true);
        ADD_FAILURE() << "the group has no column";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Grupo no Encontrado : COLUMNA9"));
    }
}

TEST_F(FastFormTest, previewShowsThePrintedLinesWithoutCodes)
{
    OpcionesFastForm o;
    o.lineasForma = 3;
    o.lineasEncabezado = 1;
    o.lineasDetalle = 1;
    o.numCopias = 2;
    CampoIRapida &titulo = campo(TipoBanda::tbEncabezado, 1, 1, 0);
    titulo.fuente.set(std::size_t(TipoFuente::eNegrita));
    campo(TipoBanda::tbDetalle, 1, 3, 1);
    campo(TipoBanda::tbPiePagina, 3, 1, 3, 2, Justificacion::taRightJustify);
    FastForm motor;
    motor.setOpciones(o);
    prepara(motor, true);

    SalidaMemoria salida;
    motor.generaReporte(salida);
    QByteArray impreso = salida.bytesEscritos;
    // Takes out the bold codes, ESC E and ESC F, and the closing codes, which leaves the plain
    // lines. The literals are split because E and F are hexadecimal digits and would be read as
    // part of the \x1b escape.
    impreso
        .replace("\x1b"
                 "E",
                 "")
        .replace("\x1b"
                 "F",
                 "")
        .chop(int(kFinales.size()));

    // Starting the preview already stands on the first form, so its text is read before the first
    // siguientePreliminar. One view holds both copies, two times three lines.
    motor.iniciaPreliminar();
    QStringList vistas;
    vistas.append(motor.textoPreliminar().join(QStringLiteral("\r\n")));
    while (motor.siguientePreliminar()) {
        vistas.append(motor.textoPreliminar().join(QStringLiteral("\r\n")));
    }
    // Group "A" overflows: the preview shows its first page, without footer, and counts the page
    // it leaves out.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("A\r\n  Ana\r\n\r\nA\r\n  Ana\r\n"),
                                   QString::fromUtf8("B\r\n  Íñigo\r\n 3\r\nB\r\n  Íñigo\r\n 3")}));
    EXPECT_EQ(QString::fromUtf8(impreso).contains(QString::fromUtf8("Íñigo")), false) << "printed in CP850";
    EXPECT_TRUE(impreso.endsWith("B\r\n  \xd6\xa4igo\r\n 3\r\nB\r\n  \xd6\xa4igo\r\n 3\r\n"));
    EXPECT_EQ(motor.ultimoPreliminar(), 3);
    // After a restart the last page number is again 3. Asking for it moves the preview to the end,
    // and so there is no next form afterwards.
    motor.iniciaPreliminar();
    EXPECT_EQ(motor.ultimoPreliminar(), 3);
    EXPECT_FALSE(motor.siguientePreliminar());
}

// ---- Ports ----

class PuertoImpresionTest : public ::testing::Test
{
protected:
    // The functions read the fixture's members when they are called, so a test can fill asignados,
    // elegido and confirma afterwards. The folder is passed on in the environment, which a started
    // program inherits, so it has to be set before a print. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("CARDO_LP_CARPETA", dir.path().toLocal8Bit());
        puertos.programaLp = QString::fromUtf8(CARDO_LP_FIXTURE);
        // A port without an entry gives an empty string, which is how a port looks when nothing is
        // assigned to it.
        puertos.destino = [this](const QString &p) { return asignados.value(p); };
        puertos.escogeArchivo = [this](QString &archivo) {
            archivo = elegido;
            return !elegido.isEmpty();
        };
        puertos.confirmaRuta = [this](const QString &ruta) {
            preguntadas.append(ruta);
            return confirma;
        };
    }

    QByteArray imprime(const QString &puerto, QByteArrayView texto)
    {
        // Opening, writing and closing run together because a port may fail at different steps,
        // and the tests catch the error from whichever one throws. A throw in escribe destroys the
        // stream without cierra.
        std::unique_ptr<SalidaImpresion> s = abrePuertoImpresion(puerto, puertos);
        s->escribe(texto);
        s->cierra();
        return {};
    }

    QByteArray lee(const QString &ruta)
    {
        QFile f(ruta);
        // The marker tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }

    QTemporaryDir dir;
    PuertosImpresion puertos;
    QHash<QString, QString> asignados;
    QString elegido;
    bool confirma = false;
    QStringList preguntadas;
};

TEST_F(PuertoImpresionTest, portsQueuesAndFilesReceiveTheBytes)
{
    asignados[QStringLiteral("LPT1")] = QStringLiteral("caja");
    asignados[QStringLiteral("COM2")] = dir.filePath(QStringLiteral("com2.dev"));
    elegido = dir.filePath(QStringLiteral("elegido.txt"));
    confirma = true;
    const QString otra = dir.filePath(QStringLiteral("otra.txt"));
    // The lower-case lpt1 finds the LPT1 entry. "CUPS:" names a queue without a mapping, COM2
    // writes straight to the path it is mapped to and FILE takes the chosen name. For a queue the
    // file starts with the arguments the print program received, followed by the bytes unchanged.
    const struct
    {
        QString puerto;
        QString archivo;
        QByteArray esperado;
    } casos[] = {
        {QStringLiteral("lpt1"), dir.filePath(QStringLiteral("caja")), "-d caja -o raw\n\x1b@A\r\n"},
        {QStringLiteral("CUPS:nomina"), dir.filePath(QStringLiteral("nomina")),
         "-d nomina -o raw\n\x1b@A\r\n"},
        {QStringLiteral("COM2"), dir.filePath(QStringLiteral("com2.dev")), "\x1b@A\r\n"},
        {QStringLiteral("FILE"), elegido, "\x1b@A\r\n"},
        {otra, otra, "\x1b@A\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto.toStdString());
        imprime(c.puerto, "\x1b@A\r\n");
        EXPECT_EQ(lee(c.archivo), c.esperado);
    }
    EXPECT_EQ(preguntadas, QStringList{otra}) << "only the path that is no port is asked for";
}

TEST_F(PuertoImpresionTest, eachPortFailureHasItsMessage)
{
    asignados[QStringLiteral("LPT1")] = QStringLiteral("rechaza");
    // A queue name that starts with a dash would be read by lp as an option, so LPT3 counts as not
    // assigned.
    asignados[QStringLiteral("LPT3")] = QStringLiteral("-o");
    asignados[QStringLiteral("COM1")] = dir.filePath(QStringLiteral("no/existe/puerto"));
    // /dev/full is a Linux device whose writes fail with "no space left", which brings out the
    // disk message without filling a disk.
    asignados[QStringLiteral("COM3")] = QStringLiteral("/dev/full");
    const QString sinConfirmar = dir.filePath(QStringLiteral("ajeno.txt"));
    // LPT2 has no entry, and no asignaPuerto is set in this test, so nobody can be asked for one.
    // A blank port is refused as invalid and is not taken for a file path, which would end in the
    // cancelled message because confirma is false.
    const struct
    {
        QString puerto;
        bool lpFalta;
        const char *mensaje;
    } casos[] = {
        {QStringLiteral("LPT2"), false, "Impresora no Asignada al Puerto"},
        {QStringLiteral("LPT3"), false, "Impresora no Asignada al Puerto"},
        {QStringLiteral("COM1"), false, "Puerto No Válido"},
        {QStringLiteral("COM3"), false, "Error Al Escribir Disco. Disco sin Espacio"},
        {QStringLiteral("LPT1"), false, "Impresora no está Lista para Salida"},
        {QStringLiteral("LPT1"), true, "Impresora no está Lista para Imprimir"},
        {QStringLiteral("FILE"), false, "Impresión cancelada por el usuario"},
        {sinConfirmar, false, "Impresión cancelada por el usuario"},
        {QStringLiteral(" "), false, "Puerto No Válido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto.toStdString());
        // The two LPT1 cases differ here: in one the print program runs and the job is refused, in
        // the other the program cannot be started. Each has its own message.
        puertos.programaLp =
            c.lpFalta ? dir.filePath(QStringLiteral("sin-programa")) : QString::fromUtf8(CARDO_LP_FIXTURE);
        try {
            imprime(c.puerto, "A\r\n");
            ADD_FAILURE() << "the print must fail";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
    }
    // A path that was not confirmed must not be created either.
    EXPECT_FALSE(QFile::exists(sinConfirmar));
}

// A port the settings leave unmapped is asked about: the answer (a queue or a file) takes the
// bytes; a question left unanswered prints nothing and says so.
TEST_F(PuertoImpresionTest, anUnmappedPortAsksWhereToAndPrintsThere)
{
    QStringList preguntados;
    QString respuesta;
    // The answer comes back through the destino reference, and false means that none was given.
    // Whether it names a queue or a file is decided afterwards: "caja" goes to the print program,
    // a full path is written directly.
    puertos.asignaPuerto = [&](const QString &puerto, QString &destino) {
        preguntados.append(puerto);
        destino = respuesta;
        return !respuesta.isEmpty();
    };
    const QString archivo = dir.filePath(QStringLiteral("lpt2.txt"));
    const struct
    {
        QString respuesta;
        QString leido;
        QByteArray esperado;
    } casos[] = {
        {QStringLiteral("caja"), dir.filePath(QStringLiteral("caja")), "-d caja -o raw\nA\r\n"},
        {archivo, archivo, "A\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta.toStdString());
        respuesta = c.respuesta;
        imprime(QStringLiteral("lpt2"), "A\r\n");
        EXPECT_EQ(lee(c.leido), c.esperado);
    }
    respuesta.clear();
    try {
        imprime(QStringLiteral("LPT2"), "B\r\n");
        ADD_FAILURE() << "an unanswered question prints nothing";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Impresión cancelada por el usuario"));
    }
    // One question per print, three in all, so an answer is not kept for the next time. The port
    // arrives in capitals although two of the prints passed lpt2. The file still holds the text of
    // the second print, since the unanswered one wrote nothing.
    EXPECT_EQ(preguntados, QStringList(3, QStringLiteral("LPT2")));
    EXPECT_EQ(lee(archivo), "A\r\n");
}

TEST_F(PuertoImpresionTest, theNetworkPrintersAreTheMachinesQueues)
{
    // The same fixture program answers for lpstat and reports two queues. A program that cannot be
    // started gives an empty list and no error.
    puertos.programaLpstat = QString::fromUtf8(CARDO_LP_FIXTURE);
    EXPECT_EQ(destinosImpresion(puertos), (QStringList{QStringLiteral("caja"), QStringLiteral("nomina-2")}));
    puertos.programaLpstat = dir.filePath(QStringLiteral("sin-programa"));
    EXPECT_EQ(destinosImpresion(puertos), QStringList()) << "no print system: no network printers";
}

TEST_F(PuertoImpresionTest, aFailedRunToAFileKeepsTheOldFile)
{
    elegido = dir.filePath(QStringLiteral("recibos.txt"));
    {
        // f is closed at the end of this block, so its text is on disk before the port opens the
        // same path.
        QFile f(elegido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    std::unique_ptr<SalidaImpresion> s = abrePuertoImpresion(QStringLiteral("FILE"), puertos);
    s->escribe("nuevo a medias");
    // The old file has to survive a flush as well, so the new bytes cannot be going straight into
    // it. They take its place once cierra is called, as the second run shows.
    s->vacia();
    s->abandona();
    EXPECT_EQ(lee(elegido), QByteArray("anterior"));
    // The right side runs first, so the new stream is opened before the assignment destroys the
    // abandoned one. The path therefore has to be usable again after abandona and not just after
    // the destructor.
    s = abrePuertoImpresion(QStringLiteral("FILE"), puertos);
    s->escribe("nuevo");
    s->cierra();
    EXPECT_EQ(lee(elegido), QByteArray("nuevo"));
}

} // namespace
} // namespace cardo
