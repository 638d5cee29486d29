#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/vela_params.h"
#include "process/exporta_procesos.h"
#include "process/recorte_numeros_fijos.h"

#include "test_support/temp_dir.h"

#include <QFile>
#include <QScopeGuard>

#include <array>

#include <gtest/gtest.h>

namespace cardo {

struct ExportaProcesosTestKit
{
    struct Movimiento
    {
        int empleado;
        int concepto;
        double monto;
        const char *referencia;
    };

    static OleVariant movimientos(std::initializer_list<Movimiento> filas)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("MO_MONTO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("MO_REFEREN"), FieldType::String, 20});
        ds.createDataSet();
        for (const Movimiento &m : filas) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(m.empleado);
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(m.concepto);
            ds.field(QStringLiteral("MO_MONTO")).setAsFloat(m.monto);
            ds.field(QStringLiteral("MO_REFEREN")).setAsString(QString::fromUtf8(m.referencia));
            ds.post();
        }
        return OleVariant::fromByteArray(ds.data());
    }

    static OleVariant checadas(const QString &campo, std::initializer_list<const char *> filas)
    {
        ClientDataSet ds;
        ds.addFieldDef({campo, FieldType::String, 40});
        ds.createDataSet();
        for (const char *fila : filas) {
            ds.append();
            ds.field(campo).setAsString(QString::fromUtf8(fila));
            ds.post();
        }
        return OleVariant::fromByteArray(ds.data());
    }

    static QByteArray lee(const QString &archivo)
    {
        QFile file(archivo);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << archivo.toStdString();
        return file.readAll();
    }
};

TEST(ExportaProcesos, payrollMovementsFixedAndDelimited)
{
    testing::TempDir dir;
    const OleVariant datos = ExportaProcesosTestKit::movimientos({
        {1, 10, 1234.5, "REF"},
        {25, 3, 100, "Año"},
        {26, 3, 0.125, "Referencia larga"},
        {27, 4, -12.5, "Neg"},
        {1234567890, 5, 1, "Ancho"},
    });
    const struct
    {
        int formato;
        const char *bytes;
        const char *mensajeInicio;
    } casos[] = {
        {0,
         "        1   10000000000001234.50REF       \r\n"
         "       25    3000000000000100.00A\xA4"
         "o       \r\n"
         "       26    3000000000000000.13Referencia\r\n"
         "       27    4-00000000000012.50Neg       \r\n"
         "234567890    5000000000000001.00Ancho     \r\n",
         "\r\n5 Movimientos Exportados"},
        {1,
         "        1,   10,000000000001234.50,\"REF\"\r\n"
         "       25,    3,000000000000100.00,\"A\xA4"
         "o\"\r\n"
         "       26,    3,000000000000000.13,\"Referencia larga\"\r\n"
         "       27,    4,-000000000000012.50,\"Neg\"\r\n"
         "1234567890,    5,000000000000001.00,\"Ancho\"\r\n",
         "\r\n5 Movimientos Exportados"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        const QString archivo = dir.path() + QStringLiteral("/Movimien.Dat");
        {
            QFile viejo(archivo); // an old file of that name is replaced
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write(QByteArray(500, 'x'));
        }
        VelaParams parametros;
        parametros.addString(QStringLiteral("Archivo"), archivo);
        parametros.addInteger(QStringLiteral("Formato"), c.formato);
        ClientDataSet cds;
        const QString mensaje = ExportaProcesos::exportaMovimientosNomina(parametros.varValues(), datos, cds);
        EXPECT_EQ(ExportaProcesosTestKit::lee(archivo), QByteArray(c.bytes));
        if (c.formato == 0) {
            // The negative amount keeps its sign in 18 characters; the employee number too wide
            // for its column keeps its last digits, is counted and is reported.
            EXPECT_EQ(mensaje,
                      QString::fromLatin1(c.mensajeInicio) + QStringLiteral("\r\n") +
                          QString::fromUtf8("Registro 5: el valor «1234567890» de la columna CB_CODIGO no "
                                            "cabe en 9 caracteres; se escribió «234567890»\r\n"
                                            "Registros Con Valores Recortados: 1 De 5"));
        } else {
            EXPECT_EQ(mensaje, QString::fromLatin1(c.mensajeInicio));
        }
    }
}

// Each row alone, in both layouts, with the workstation set to a ',' decimal separator: the file
// keeps the point.
TEST(ExportaProcesos, payrollMovementsFileByteForByte)
{
    const FormatSettings anterior = FormatSettings::current();
    FormatSettings coma = anterior;
    coma.decimalSeparator = QLatin1Char(',');
    coma.thousandSeparator = QLatin1Char('.');
    FormatSettings::setCurrent(coma);
    const auto restaura = qScopeGuard([&anterior] { FormatSettings::setCurrent(anterior); });

    testing::TempDir dir;
    const struct
    {
        ExportaProcesosTestKit::Movimiento fila;
        const char *fijo;
        const char *delimitado;
    } casos[] = {
        // Padding and alignment: numbers to the right, the reference to the left.
        {{123, 45, 1234.5, "ABC"},
         "      123   45000000000001234.50ABC       \r\n",
         "      123,   45,000000000001234.50,\"ABC\"\r\n"},
        {{1, 1, 0, ""},
         "        1    1000000000000000.00          \r\n",
         "        1,    1,000000000000000.00,\"\"\r\n"},
        // A negative amount: "-", 14 integer digits, the point and 2 decimals in the fixed layout.
        {{7, 10, -1234.56, "NEG"},
         "        7   10-00000000001234.56NEG       \r\n",
         "        7,   10,-000000000001234.56,\"NEG\"\r\n"},
        {{7, 10, -0.004, "CERO"},
         "        7   10000000000000000.00CERO      \r\n",
         "        7,   10,000000000000000.00,\"CERO\"\r\n"},
        {{-5, 0, 0.01, "CENTAVO"},
         "       -5    0000000000000000.01CENTAVO   \r\n",
         "       -5,    0,000000000000000.01,\"CENTAVO\"\r\n"},
        {{999999999, 99999, 12345678901234.5, "MAX"},
         "99999999999999012345678901234.50MAX       \r\n",
         "999999999,99999,012345678901234.50,\"MAX\"\r\n"},
        // Amounts whose double is not the decimal of its cents round to the nearest cent, a half
        // cent away from zero.
        {{7, 10, 0.1 + 0.2, "SUMA"},
         "        7   10000000000000000.30SUMA      \r\n",
         "        7,   10,000000000000000.30,\"SUMA\"\r\n"},
        {{7, 10, 3 * 13.37, "PRODUCTO"},
         "        7   10000000000000040.11PRODUCTO  \r\n",
         "        7,   10,000000000000040.11,\"PRODUCTO\"\r\n"},
        {{7, 10, 2.675, "MEDIO"},
         "        7   10000000000000002.68MEDIO     \r\n",
         "        7,   10,000000000000002.68,\"MEDIO\"\r\n"},
        {{7, 10, -2.675, "-MEDIO"},
         "        7   10-00000000000002.68-MEDIO    \r\n",
         "        7,   10,-000000000000002.68,\"-MEDIO\"\r\n"},
        {{7, 10, 1234567890.125, "MILLONES"},
         "        7   10000001234567890.13MILLONES  \r\n",
         "        7,   10,000001234567890.13,\"MILLONES\"\r\n"},
        // A long reference keeps its first 10 characters in the fixed layout, all in the delimited.
        {{12, 3, 5, "Referencia12"},
         "       12    3000000000000005.00Referencia\r\n",
         "       12,    3,000000000000005.00,\"Referencia12\"\r\n"},
        // Accented letters in the OEM code page (CP850).
        {{12, 3, 5, "Señal Á é"},
         "       12    3000000000000005.00Se\xA4"
         "al \xB5 \x82 \r\n",
         "       12,    3,000000000000005.00,\"Se\xA4"
         "al \xB5 \x82\"\r\n"},
        // A quote inside the reference is doubled in the delimited layout only.
        {{12, 3, 5, "A\"B"},
         "       12    3000000000000005.00A\"B       \r\n",
         "       12,    3,000000000000005.00,\"A\"\"B\"\r\n"},
        // CP850's letters and lines outside Latin-1.
        {{12, 3, 5, "Añoƒ─"},
         "       12    3000000000000005.00A\xA4o\x9F\xC4     \r\n",
         "       12,    3,000000000000005.00,\"A\xA4o\x9F\xC4\"\r\n"},
        // A character that CP850 has not puts the whole line in Windows-1252; in the fixed layout
        // only when it is among the 10 characters kept.
        {{12, 3, 5, "Cuota €5"},
         "       12    3000000000000005.00Cuota \x80"
         "5  \r\n",
         "       12,    3,000000000000005.00,\"Cuota \x80"
         "5\"\r\n"},
        {{12, 3, 5, "Referencia€"},
         "       12    3000000000000005.00Referencia\r\n",
         "       12,    3,000000000000005.00,\"Referencia\x80\"\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila.referencia);
        const OleVariant datos = ExportaProcesosTestKit::movimientos({c.fila});
        for (const int formato : {0, 1}) {
            SCOPED_TRACE(formato);
            const QString archivo = dir.path() + QStringLiteral("/Movimien.Dat");
            VelaParams parametros;
            parametros.addString(QStringLiteral("Archivo"), archivo);
            parametros.addInteger(QStringLiteral("Formato"), formato);
            ClientDataSet cds;
            EXPECT_EQ(ExportaProcesos::exportaMovimientosNomina(parametros.varValues(), datos, cds),
                      QStringLiteral("\r\n1 Movimientos Exportados"));
            EXPECT_EQ(ExportaProcesosTestKit::lee(archivo), QByteArray(formato == 0 ? c.fijo : c.delimitado));
        }
    }
}

TEST(ExportaProcesos, payrollMovementsFailuresAreReportedInTheResult)
{
    testing::TempDir dir;
    VelaParams parametros;
    parametros.addString(QStringLiteral("Archivo"), dir.path() + QStringLiteral("/Vacio.Dat"));
    parametros.addInteger(QStringLiteral("Formato"), 0);
    ClientDataSet cds;
    // No rows: an empty file, the count 0 and the exporter's notice.
    EXPECT_EQ(ExportaProcesos::exportaMovimientosNomina(parametros.varValues(),
                                                        ExportaProcesosTestKit::movimientos({}), cds),
              QStringLiteral("\r\n0 Movimientos Exportados\r\nNo Hay Datos A Vaciar En El Archivo ASCII"));
    EXPECT_EQ(ExportaProcesosTestKit::lee(dir.path() + QStringLiteral("/Vacio.Dat")), QByteArray());

    // A row that cannot be written is left out and not counted.
    const OleVariant datos = ExportaProcesosTestKit::movimientos({
        {1, 1, 10, "BIEN"},
        {2, 1, 10, "Línea\nrota"},
        {3, 1, 10, "BIEN"},
    });
    const QString archivo = dir.path() + QStringLiteral("/Parcial.Dat");
    parametros.addString(QStringLiteral("Archivo"), archivo);
    EXPECT_EQ(ExportaProcesos::exportaMovimientosNomina(parametros.varValues(), datos, cds),
              QString::fromUtf8("\r\n2 Movimientos Exportados\r\nError Al Exportar Archivo cdsDataSet\r\n"
                                "Registro 2: El valor de la columna MO_REFEREN tiene un salto de línea\r\n"
                                "Registros No Escritos: 1 De 3"));
    EXPECT_EQ(ExportaProcesosTestKit::lee(archivo),
              QByteArray("        1    1000000000000010.00BIEN      \r\n"
                         "        3    1000000000000010.00BIEN      \r\n"));

    // A file that cannot be created: the failure is the result, not a count of rows exported.
    const QString imposible = dir.path() + QStringLiteral("/no/existe/Movimien.Dat");
    parametros.addString(QStringLiteral("Archivo"), imposible);
    const QString mensaje = ExportaProcesos::exportaMovimientosNomina(parametros.varValues(), datos, cds);
    EXPECT_TRUE(
        mensaje.startsWith(QStringLiteral("Error Al Abrir Archivo ") + imposible + QStringLiteral("\r\n")))
        << mensaje.toStdString();
    EXPECT_FALSE(mensaje.contains(QStringLiteral("Exportados")));
    EXPECT_FALSE(QFile::exists(imposible));
}

// Rows of other stored types and names spelled in another case are read through the fields'
// conversions, a null as 0 or an empty text; a value that does not convert, a character that no
// code page holds or a packet without one of the four fields leaves the row out, named.
TEST(ExportaProcesos, payrollMovementsReadEveryStoredTypeAndLeaveOutWhatCannotBeWritten)
{
    testing::TempDir dir;
    const QString archivo = dir.path() + QStringLiteral("/Movimien.Dat");
    const auto exporta = [&archivo](const ClientDataSet &ds, int formato) {
        VelaParams parametros;
        parametros.addString(QStringLiteral("Archivo"), archivo);
        parametros.addInteger(QStringLiteral("Formato"), formato);
        ClientDataSet cds;
        return ExportaProcesos::exportaMovimientosNomina(parametros.varValues(),
                                                         OleVariant::fromByteArray(ds.data()), cds);
    };
    // Each row: employee, concept, amount, reference; a null pointer leaves the value null.
    using Fila = std::array<const char *, 4>;
    const auto llena = [](ClientDataSet &ds, std::initializer_list<Fila> filas) {
        ds.createDataSet();
        for (const Fila &fila : filas) {
            ds.append();
            for (int i = 0; i < 4; ++i) {
                if (fila[std::size_t(i)] != nullptr) {
                    ds.fieldAt(i).setAsString(QString::fromUtf8(fila[std::size_t(i)]));
                }
            }
            ds.post();
        }
    };
    const std::initializer_list<Fila> filas = {
        {"12", "3", "1234.5", "Año"},
        {nullptr, nullptr, nullptr, nullptr},
        {"13", "4", "-7.25", "Caja 中"},
        {"14", "5", "1", "Bono"},
    };
    const QString noCabe =
        QString::fromUtf8("Registro 3: Error Al Escribir Archivo ") + archivo +
        QString::fromUtf8(": el carácter «中» no existe en la página de códigos del archivo");

    ClientDataSet usual;
    usual.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    usual.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    usual.addFieldDef({QStringLiteral("MO_MONTO"), FieldType::Float});
    usual.addFieldDef({QStringLiteral("MO_REFEREN"), FieldType::String, 20});
    llena(usual, filas);
    ClientDataSet otros;
    otros.addFieldDef({QStringLiteral("cb_codigo"), FieldType::String, 12});
    otros.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::SmallInt});
    otros.addFieldDef({QStringLiteral("Mo_Monto"), FieldType::Currency});
    otros.addFieldDef({QStringLiteral("mo_referen"), FieldType::String, 20});
    llena(otros, filas);
    for (const ClientDataSet *ds : {&usual, &otros}) {
        SCOPED_TRACE(ds == &usual ? "usual" : "otros");
        EXPECT_EQ(exporta(*ds, 0), QStringLiteral("\r\n3 Movimientos Exportados\r\nError Al Exportar Archivo "
                                                  "cdsDataSet\r\n") +
                                       noCabe + QStringLiteral("\r\nRegistros No Escritos: 1 De 4"));
        EXPECT_EQ(ExportaProcesosTestKit::lee(archivo),
                  QByteArray("       12    3000000000001234.50A\xA4o       \r\n"
                             "        0    0000000000000000.00          \r\n"
                             "       14    5000000000000001.00Bono      \r\n"));
    }

    // An employee number that is not a number.
    ClientDataSet texto;
    texto.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::String, 12});
    texto.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    texto.addFieldDef({QStringLiteral("MO_MONTO"), FieldType::Float});
    texto.addFieldDef({QStringLiteral("MO_REFEREN"), FieldType::String, 20});
    llena(texto, {{"x1", "1", "2", "A"}, {"15", "1", "2", "B"}});
    EXPECT_EQ(exporta(texto, 1),
              QString::fromUtf8("\r\n1 Movimientos Exportados\r\nError Al Exportar Archivo "
                                "cdsDataSet\r\nRegistro 1: 'x1' no es un valor entero "
                                "válido\r\nRegistros No Escritos: 1 De 2"));
    EXPECT_EQ(ExportaProcesosTestKit::lee(archivo),
              QByteArray("       15,    1,000000000000002.00,\"B\"\r\n"));

    // Without the reference no row is written.
    ClientDataSet sinReferencia;
    sinReferencia.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    sinReferencia.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    sinReferencia.addFieldDef({QStringLiteral("MO_MONTO"), FieldType::Float});
    sinReferencia.addFieldDef({QStringLiteral("MO_OTRO"), FieldType::String, 20});
    llena(sinReferencia, {{"1", "1", "2", "A"}, {"2", "1", "2", "B"}});
    const QString falta =
        QStringLiteral(": Los movimientos no traen empleado, concepto, monto y referencia\r\n");
    EXPECT_EQ(
        exporta(sinReferencia, 0),
        QStringLiteral("\r\n0 Movimientos Exportados\r\nError Al Exportar Archivo cdsDataSet\r\nRegistro 1") +
            falta + QStringLiteral("Registro 2") + falta + QStringLiteral("Registros No Escritos: 2 De 2"));
    EXPECT_EQ(ExportaProcesosTestKit::lee(archivo), QByteArray());
}

TEST(RecorteNumerosFijos, aNumberWiderThanItsColumnKeepsItsLastCharacters)
{
    const struct
    {
        const char *datos;
        int ancho;
        const char *corto;
        bool pierde;
    } casos[] = {
        {"123", 5, "123", false},       {"12345", 5, "12345", false}, {"123456", 5, "23456", true},
        {"0012345", 5, "12345", false}, {"   42", 2, "42", false},    {"-12", 2, "12", true},
        {"-0012.50", 5, "12.50", true}, {"", 0, "", false},           {"7", 0, "", true},
        {"0.5", 1, "5", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.datos);
        const QString datos = QString::fromLatin1(c.datos);
        EXPECT_EQ(RecorteNumerosFijos::recorta(datos, c.ancho), QString::fromLatin1(c.corto));
        EXPECT_EQ(RecorteNumerosFijos::pierdeValor(datos, c.ancho), c.pierde);
    }
}

TEST(RecorteNumerosFijos, onlyNumberColumnsOfTheFixedFormatAreCut)
{
    for (const FormatoASCII formato : {FormatoASCII::faASCIIFijo, FormatoASCII::faASCIIDel}) {
        SCOPED_TRACE(int(formato));
        const bool fijo = formato == FormatoASCII::faASCIIFijo;
        AsciiExport exporta;
        exporta.agregaColumna(QStringLiteral("N"), TipoGlobal::tgNumero, 3);
        exporta.agregaColumna(QStringLiteral("F"), TipoGlobal::tgFloat, 4);
        exporta.agregaColumna(QStringLiteral("T"), TipoGlobal::tgTexto, 2);
        RecorteNumerosFijos recorte(formato);
        auto llena = recorte.envuelve([](AsciiExport &sender, AsciiExportDataSet &) {
            sender.getColumn(0)->setDatos(QStringLiteral("  007"));
            sender.getColumn(1)->setDatos(QStringLiteral("-1.25"));
            sender.getColumn(2)->setDatos(QStringLiteral("ABCD"));
        });
        struct SinFilas final : AsciiExportDataSet
        {
            QString name() const override { return QStringLiteral("x"); }
            void open() override {}
            void close() override {}
            void first() override {}
            void next() override {}
            bool eof() const override { return true; }
            int recordCount() const override { return 0; }
        } filas;
        llena(exporta, filas);
        llena(exporta, filas);
        EXPECT_EQ(exporta.getColumn(0)->datos(), fijo ? QStringLiteral("007") : QStringLiteral("  007"));
        EXPECT_EQ(exporta.getColumn(1)->datos(), fijo ? QStringLiteral("1.25") : QStringLiteral("-1.25"));
        EXPECT_EQ(exporta.getColumn(2)->datos(), QStringLiteral("ABCD")); // texts are cut by the exporter
        EXPECT_EQ(recorte.recortados(), fijo ? 2 : 0);
        EXPECT_EQ(
            recorte.aviso(2),
            fijo ? QString::fromUtf8("Registro 1: el valor «-1.25» de la columna F no cabe en 4 caracteres; "
                                     "se escribió «1.25»\r\n"
                                     "Registro 2: el valor «-1.25» de la columna F no cabe en 4 caracteres; "
                                     "se escribió «1.25»\r\n"
                                     "Registros Con Valores Recortados: 2 De 2")
                 : QString());
    }
}

TEST(ExportaProcesos, clockPunchesAndTexts)
{
    testing::TempDir dir;
    const struct
    {
        int proceso;
        const char *campo;
    } casos[] = {{196, "WS_MIENT"}, {197, "CHECADA_RELOJ"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        const QString archivo = dir.path() + QStringLiteral("/Reloj%1.Dat").arg(c.proceso);
        ClientDataSet cds;
        const QString mensaje = ExportaProcesos::exportaChecadas(
            c.proceso, archivo,
            ExportaProcesosTestKit::checadas(QString::fromLatin1(c.campo),
                                             {"@0001 0302 0800 Ñ", "@0002 0302 1730"}),
            cds);
        EXPECT_EQ(ExportaProcesosTestKit::lee(archivo),
                  QByteArray("@0001 0302 0800 \xA5              \r\n@0002 0302 1730                \r\n"));
        EXPECT_EQ(mensaje, QStringLiteral("2 Checadas exportadas"));
    }
    // A punch longer than the line is cut; one with a character outside CP850 takes the general
    // formatting (the writer's own code page); a blank one is a line of blanks.
    {
        const QString archivo = dir.path() + QStringLiteral("/Mezcla.Dat");
        ClientDataSet cds;
        const QString mensaje = ExportaProcesos::exportaChecadas(
            196, archivo,
            ExportaProcesosTestKit::checadas(QStringLiteral("WS_MIENT"),
                                             {"1000000001202603020705000100000099999", "@0003 € 0800", ""}),
            cds);
        EXPECT_EQ(ExportaProcesosTestKit::lee(archivo),
                  QByteArray("1000000001202603020705000100000\r\n@0003 \x80 0800                   \r\n"
                             "                               \r\n"));
        EXPECT_EQ(mensaje, QStringLiteral("3 Checadas exportadas"));
    }
    // No rows: an empty file and the exporter's notice.
    ClientDataSet cds;
    EXPECT_EQ(ExportaProcesos::exportaChecadas(
                  196, dir.path() + QStringLiteral("/Vacio.Dat"),
                  ExportaProcesosTestKit::checadas(QStringLiteral("WS_MIENT"), {}), cds),
              QStringLiteral("0 Checadas exportadas\r\nNo Hay Datos A Vaciar En El Archivo ASCII"));

    const QString texto = dir.path() + QStringLiteral("/RASTREO.TXT");
    ExportaProcesos::guardaTexto(texto, QString::fromUtf8("Sueldo = 1,500.00\nDía 2"));
    EXPECT_EQ(ExportaProcesosTestKit::lee(texto), QByteArray("Sueldo = 1,500.00\r\nD\xED"
                                                             "a 2\r\n"));
    EXPECT_EQ(ExportaProcesos::cuentaTexto(1234567), QStringLiteral("1,234,567"));
}

} // namespace cardo
