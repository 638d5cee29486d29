#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "imss/archivo_idse.h"
#include "imss/tests/pdf_idse_prueba.h"
#include "test_support/temp_dir.h"

#include <QDate>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

namespace {

// Pages of text given line by line, for the edge cases that need no PDF.
class TextoFijo final : public TextoPaginas
{
public:
    explicit TextoFijo(std::vector<QStringList> paginas)
        : m_paginas(std::move(paginas))
    {}
    int paginas() const override { return int(m_paginas.size()); }
    QStringList lineas(int pagina, bool) const override { return m_paginas.at(std::size_t(pagina - 1)); }

private:
    std::vector<QStringList> m_paginas;
};

// The movements data set as the IMSS module makes it.
void creaMovimientos(VelaClientDataSet &ds)
{
    ds.init();
    ds.addIntegerField(QStringLiteral("TIPO"));
    ds.addStringField(QStringLiteral("NSS"), 40);
    ds.addDateField(QStringLiteral("FECHA"));
    ds.addIntegerField(QStringLiteral("PAGINA"));
    ds.addBooleanField(QStringLiteral("VALIDO"));
    ds.addStringField(QStringLiteral("TEXTO"), 100);
    ds.createTempDataset();
}

struct Leido
{
    int tipo;
    QString nss;
    QDate fecha;
    int pagina;
    bool valido;
};

// Reads every movement of a loaded document; the NSS counted by leerMovimiento go to `nss`.
std::vector<Leido> leeTodo(ArchivoIDSE &archivo, VelaClientDataSet &ds, int *nss = nullptr)
{
    archivo.setDataSetMovimientos(&ds);
    archivo.iniciar();
    int cuenta = 0;
    for (int n = archivo.leerMovimiento(); n > 0; n = archivo.leerMovimiento()) {
        cuenta += n;
    }
    archivo.terminar();
    if (nss != nullptr) {
        *nss = cuenta;
    }
    std::vector<Leido> filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        filas.push_back(
            {ds.field(QStringLiteral("TIPO")).asInteger(), ds.field(QStringLiteral("NSS")).asString(),
             ds.field(QStringLiteral("FECHA")).isNull()
                 ? QDate()
                 : ds.field(QStringLiteral("FECHA")).asDateTime().toQDate(),
             ds.field(QStringLiteral("PAGINA")).asInteger(), ds.field(QStringLiteral("VALIDO")).asBoolean()});
    }
    return filas;
}

} // namespace

// A made PDF of each layout is recognised as that layout, its header read and its movement lines
// read into type, NSS, date and page.
TEST(ArchivoIDSE, eachLayoutIsReadIntoHeaderAndMovements)
{
    const testing::TempDir dir;
    for (int version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        const QString anio = version == 1 ? QStringLiteral("21") : QStringLiteral("2021");
        const QStringList lineas = {
            lineaMovimientoIdse(version, 8, QStringLiteral("12345678901"),
                                QString::fromUtf8("GARCÍA LÓPEZ JUAN"), QStringLiteral("15/03/") + anio),
            lineaMovimientoIdse(version, 7, QStringLiteral("23456789012"), QString::fromUtf8("PEÑA RUIZ ANA"),
                                QStringLiteral("01/04/") + anio),
            lineaMovimientoIdse(version, 2, QStringLiteral("34567890123"), QStringLiteral("SOTO MAR LUIS"),
                                QStringLiteral("30/04/") + anio),
        };
        const QString archivo = dir.filePath(QStringLiteral("constancia%1.pdf").arg(version));
        ASSERT_TRUE(escribePdfIdsePrueba(archivo, paginasIdse(version, lineas)));

        ArchivoIDSE idse;
        ASSERT_TRUE(idse.cargar(archivo)) << idse.error().toStdString();
        EXPECT_TRUE(idse.cargoArchivo());
        EXPECT_EQ(idse.version(), version);
        EXPECT_EQ(idse.numeroLote(), QStringLiteral("000123456"));
        EXPECT_EQ(idse.registroPatronal(), QStringLiteral("Y5410012101"));
        EXPECT_EQ(idse.fechaTransmision().toQDate(), QDate(2021, 3, 15));
        EXPECT_EQ(idse.movimientosBajas(), 1);
        EXPECT_EQ(idse.movimientosCambios(), 2);
        EXPECT_EQ(idse.movimientosReingresos(), 3);
        EXPECT_EQ(idse.movimientos(), 6);

        VelaClientDataSet ds;
        creaMovimientos(ds);
        int nss = 0;
        const std::vector<Leido> filas = leeTodo(idse, ds, &nss);
        EXPECT_EQ(nss, 3);
        ASSERT_EQ(filas.size(), 3u);
        const int pagina = version <= 2 ? 2 : 1;
        const std::vector<Leido> esperadas = {
            {8, QStringLiteral("12345678901"), QDate(2021, 3, 15), pagina, true},
            {7, QStringLiteral("23456789012"), QDate(2021, 4, 1), pagina, true},
            {2, QStringLiteral("34567890123"), QDate(2021, 4, 30), pagina, true},
        };
        for (std::size_t i = 0; i < esperadas.size(); ++i) {
            EXPECT_EQ(filas[i].tipo, esperadas[i].tipo);
            EXPECT_EQ(filas[i].nss, esperadas[i].nss);
            EXPECT_EQ(filas[i].fecha, esperadas[i].fecha);
            EXPECT_EQ(filas[i].pagina, esperadas[i].pagina);
            EXPECT_EQ(filas[i].valido, esperadas[i].valido);
        }
        EXPECT_EQ(ds.state(), DataSetState::Browse);
    }
}

// The day, month and year texts of a document: numbers, Spanish and English abbreviations, two-
// digit years on both sides of 1930, impossible dates empty.
TEST(ArchivoIDSE, theDateForms)
{
    struct Caso
    {
        const char *dia, *mes, *anio;
        QDate fecha;
    };
    const Caso casos[] = {
        {"15", "MAR", "2021", QDate(2021, 3, 15)},
        {"15", "03", "21", QDate(2021, 3, 15)},
        {"01", "ENE", "95", QDate(1995, 1, 1)},
        {"01", "JAN", "29", QDate(2029, 1, 1)},
        {"31", "DIC", "30", QDate(1930, 12, 31)},
        {"31", "DEC", "1999", QDate(1999, 12, 31)},
        {"10", "AGO", "21", QDate(2021, 8, 10)},
        {"10", "AUG", "21", QDate(2021, 8, 10)},
        {"31", "ABR", "21", QDate()},
        {"29", "FEB", "21", QDate()},
        {"29", "FEB", "24", QDate(2024, 2, 29)},
        {"15", "XYZ", "21", QDate()},
        {"15", "mar", "21", QDate()},
        {"15", "13", "21", QDate()},
        {"15", "03", "2100", QDate()},
        {"", "", "", QDate()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3")
                         .arg(QLatin1String(c.dia), QLatin1String(c.mes), QLatin1String(c.anio))
                         .toStdString());
        const DateTime fecha =
            ArchivoIDSE::fechaIDSE(QLatin1String(c.dia), QLatin1String(c.mes), QLatin1String(c.anio));
        EXPECT_EQ(fecha.isEmpty() ? QDate() : fecha.toQDate(), c.fecha);
    }
    EXPECT_EQ(ArchivoIDSE::mayusculasAscii(QString::fromUtf8("Número de Transacción")),
              QString::fromUtf8("NúMERO DE TRANSACCIóN"));
}

// Anything that is not an acknowledgement is refused with its reason, without a crash and
// without header values left behind.
TEST(ArchivoIDSE, aForeignOrBrokenFileIsRefusedWithItsReason)
{
    const testing::TempDir dir;
    const QByteArray bueno = pdfIdsePrueba(paginasIdse(3, {}));
    ASSERT_GT(bueno.size(), 200);
    QByteArray basura("%PDF-1.4\n");
    for (int i = 0; i < 4000; ++i) {
        basura.append(char((i * 7919 + 13) % 251));
    }
    struct Caso
    {
        const char *nombre;
        QByteArray datos;
        const char *error;
    };
    const Caso casos[] = {
        {"ajeno.pdf", pdfIdsePrueba({{QStringLiteral("Factura 123"), QStringLiteral("Total 1 2 3")}}),
         "no tiene el formato de una constancia"},
        {"texto.pdf", QByteArray("Lote número 1\nRegistro Patronal Y5410012101\n"), "no es un documento PDF"},
        {"vacio.pdf", QByteArray(), "no es un documento PDF"},
        {"cortado.pdf", bueno.left(bueno.size() / 3), ""},
        {"basura.pdf", basura, "PDF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dir.writeFile(QLatin1String(c.nombre), c.datos);
        ArchivoIDSE idse;
        // A document read before leaves nothing behind.
        ASSERT_TRUE(idse.cargarTexto(std::make_unique<TextoFijo>(paginasIdse(5, {}))));
        ASSERT_FALSE(idse.registroPatronal().isEmpty());
        EXPECT_FALSE(idse.cargar(dir.filePath(QLatin1String(c.nombre))));
        EXPECT_FALSE(idse.cargoArchivo());
        EXPECT_FALSE(idse.error().isEmpty());
        EXPECT_TRUE(idse.error().contains(QString::fromUtf8(c.error))) << idse.error().toStdString();
        EXPECT_TRUE(idse.numeroLote().isEmpty());
        EXPECT_TRUE(idse.registroPatronal().isEmpty());
        EXPECT_TRUE(idse.fechaTransmision().isEmpty());
        EXPECT_EQ(idse.movimientos(), 0);
        EXPECT_EQ(idse.leerMovimiento(), 0);
    }
    ArchivoIDSE idse;
    EXPECT_FALSE(idse.cargar(dir.filePath(QStringLiteral("no-existe.pdf"))));
    EXPECT_TRUE(idse.error().startsWith(QString::fromUtf8("No se pudo abrir el archivo")))
        << idse.error().toStdString();

    // The caps refuse before poppler parses anything.
    EXPECT_THROW(
        {
            try {
                abrePdfDeDatos(bueno, {.bytes = 100, .paginas = 10});
            } catch (const Error &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("pasa de"))) << e.message().toStdString();
                throw;
            }
        },
        Error);
    const QByteArray tres =
        pdfIdsePrueba({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
    EXPECT_EQ(abrePdfDeDatos(tres, {.paginas = 3})->paginas(), 3);
    EXPECT_THROW(abrePdfDeDatos(tres, {.paginas = 2}), Error);
}

// The header rules that tell the layouts apart and the choices between registrations.
TEST(ArchivoIDSE, theHeaderRulesOfTheLayouts)
{
    const QString titulo = QStringLiteral("Constancia");
    const auto carga = [](ArchivoIDSE &idse, std::vector<QStringList> paginas) {
        return idse.cargarTexto(std::make_unique<TextoFijo>(std::move(paginas)));
    };
    ArchivoIDSE idse;
    // Only the ASCII letters are upper-cased: a capital Ú is not the label's "ú".
    EXPECT_FALSE(carga(idse, {{QString::fromUtf8("LOTE NÚMERO 1"), QStringLiteral("Registro Patronal A1"),
                               QString::fromUtf8("Fecha transacción 15/MAR/2021"),
                               QStringLiteral("0 0 0 0 1 2 3 6 0 0 0 6")}}));
    // A layout-1 header whose total is 0 is not layout 1; the same lines as layout 2 are.
    const QStringList cero = {
        QString::fromUtf8("Lote número 77  "), QStringLiteral("Registro Patronal A1234-5"),
        QString::fromUtf8("Fecha transacción 15/MAR/2021"),
        QString::fromUtf8("Fecha de transmisión 16/MAR/2021"), QStringLiteral("0 0 0 0 1 2 3 0 0 0 0 0")};
    EXPECT_FALSE(carga(idse, {cero}));
    QStringList uno = cero;
    uno[4] = QStringLiteral("X 0 0 0 0 1 2 3 6 0 0 0 6");
    ASSERT_TRUE(carga(idse, {uno}));
    EXPECT_EQ(idse.version(), 1);
    // The batch number is the whole rest of the line; the registration is cut at its "-".
    EXPECT_EQ(idse.numeroLote(), QStringLiteral("77  "));
    EXPECT_EQ(idse.registroPatronal(), QStringLiteral("A1234"));

    // Layout 2: "FECHA TRANSACCIóN" alone carries no date and does not count as one.
    const QStringList sinFecha = {QString::fromUtf8("Lote número 88"), QStringLiteral("Registro Patronal B1"),
                                  QString::fromUtf8("Fecha transacción"),
                                  QStringLiteral("0 0 0 0 1 2 3 6 0 0 0 6")};
    EXPECT_FALSE(carga(idse, {sinFecha}));
    QStringList conFecha = sinFecha;
    conFecha.append(QString::fromUtf8("Fecha de transmisión 02/ABR/2021"));
    ASSERT_TRUE(carga(idse, {conFecha}));
    EXPECT_EQ(idse.version(), 2);
    EXPECT_EQ(idse.fechaTransmision().toQDate(), QDate(2021, 4, 2));

    // Layout 4: a registration line carrying anything besides its 11 characters is not taken.
    const QStringList cuatro = {titulo,
                                QString::fromUtf8("Información general"),
                                QStringLiteral("Y5410012101 X"),
                                QStringLiteral("2021-03-15 10:22"),
                                QStringLiteral("000123456"),
                                QStringLiteral("1 2 3 6 0 0 0 0 0 0 0 0")};
    EXPECT_FALSE(carga(idse, {cuatro}));
    QStringList cuatroBien = cuatro;
    cuatroBien[2] = QStringLiteral("Y5410012101");
    ASSERT_TRUE(carga(idse, {cuatroBien}));
    EXPECT_EQ(idse.version(), 4);
    EXPECT_EQ(idse.registroPatronal(), QStringLiteral("Y5410012101"));

    // A document that matches nothing keeps no value of an earlier one.
    EXPECT_FALSE(carga(idse, {{titulo}}));
    EXPECT_TRUE(idse.registroPatronal().isEmpty());
    EXPECT_TRUE(idse.numeroLote().isEmpty());
}

// The movement lines: which lines yield movements, what an odd line gives and where the reading
// stops.
TEST(ArchivoIDSE, theMovementLines)
{
    // Layout 3 on three pages, the second without text: the third is never read.
    std::vector<QStringList> paginas =
        paginasIdse(3, {
                           lineaMovimientoIdse(3, 8, QStringLiteral("11111111111"), QStringLiteral("UNO"),
                                               QStringLiteral("15/XYZ/2021")),
                           QStringLiteral("Sin NSS 1234 $ 1.00"),
                           // Two NSS in one line: two movements with the line's type and date.
                           QStringLiteral("7 22222222222 33333333333 DOS $ 1.00 1 ALT 0 02/03/2021"),
                           // An NSS whose type and date cannot be read.
                           QStringLiteral("44444444444 sin fecha"),
                       });
    paginas.push_back({});
    paginas.push_back({lineaMovimientoIdse(3, 2, QStringLiteral("55555555555"), QStringLiteral("CINCO"),
                                           QStringLiteral("01/01/2021"))});
    ArchivoIDSE idse;
    ASSERT_TRUE(idse.cargarTexto(std::make_unique<TextoFijo>(paginas)));
    ASSERT_EQ(idse.version(), 3);
    VelaClientDataSet ds;
    creaMovimientos(ds);
    int nss = 0;
    const std::vector<Leido> filas = leeTodo(idse, ds, &nss);
    EXPECT_EQ(nss, 4);
    ASSERT_EQ(filas.size(), 4u);
    // A month that is no abbreviation: the empty date, and the movement still valid.
    EXPECT_EQ(filas[0].nss, QStringLiteral("11111111111"));
    EXPECT_TRUE(filas[0].valido);
    EXPECT_FALSE(filas[0].fecha.isValid());
    EXPECT_EQ(filas[1].nss, QStringLiteral("22222222222"));
    EXPECT_EQ(filas[2].nss, QStringLiteral("33333333333"));
    EXPECT_EQ(filas[2].tipo, 7);
    EXPECT_EQ(filas[2].fecha, QDate(2021, 3, 2));
    // The unreadable line is kept for the user, not valid.
    EXPECT_EQ(filas[3].nss, QStringLiteral("44444444444"));
    EXPECT_FALSE(filas[3].valido);

    // Layout 1 stops adding once as many NSS lines as the total were read.
    QStringList muchas;
    for (int i = 0; i < 8; ++i) {
        muchas.append(lineaMovimientoIdse(1, 8, QStringLiteral("1000000000%1").arg(i), QStringLiteral("X"),
                                          QStringLiteral("15/03/95")));
    }
    ASSERT_TRUE(idse.cargarTexto(std::make_unique<TextoFijo>(paginasIdse(1, muchas))));
    const std::vector<Leido> seis = leeTodo(idse, ds);
    ASSERT_EQ(seis.size(), 6u);
    EXPECT_EQ(seis[0].fecha, QDate(1995, 3, 15));
    // A new reading empties the data set first.
    EXPECT_EQ(leeTodo(idse, ds).size(), 6u);
}

} // namespace cardo
