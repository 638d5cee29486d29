#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

namespace cardo {

// The kardex file's parse through HTTP, over the demo's known employees (1, 2, 3, 5 and 8).
class ImportacionesServidorTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        dejaEmpleadosConocidos();
    }

    // The rows the parse answers for the lines, each as "field=value" joined with "|" (a null
    // value as "∅"); ErrorCount in errores.
    QStringList parsea(const QStringList &lineas, int formato, int &errores)
    {
        return parseaCon("ImportarKardexGetASCII", {}, lineas, formato, errores);
    }

    QStringList parseaCon(const char *operacion, const VelaParams &extra, const QStringList &lineas,
                          int formato, int &errores)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Formato"), formato);
        for (const QString &fecha : {QStringLiteral("FormatoImpFecha"), QStringLiteral("FormatoFecha")}) {
            if (extra.indexOf(fecha) < 0) {
                p.addInteger(fecha, 1); // dd/MM/yyyy
            }
        }
        for (int i = 0; i < extra.count(); ++i) {
            p.addInteger(extra.at(i).name, extra.at(i).value.toInt());
        }
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        oleVariantToJson(request.addMember(QLatin1String("ListaASCII")),
                         OleVariant::fromByteArray(appserverTestLineas(lineas)), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        const auto c = admin();
        const AppserverTestReply reply = c->post(ServerModule::Recursos, operacion, request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        errores = reply.result().value(QStringLiteral("ErrorCount")).toInt();
        ClientDataSet respuesta;
        respuesta.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        QStringList renglones;
        for (respuesta.first(); !respuesta.eof(); respuesta.next()) {
            QStringList valores;
            for (int i = 0; i < respuesta.fieldCount(); ++i) {
                const Field &f = respuesta.fieldAt(i);
                valores << f.fieldName() + u'=' + (f.isNull() ? QStringLiteral("∅") : f.asString());
            }
            renglones << valores.join(u'|');
        }
        return renglones;
    }

    // A row without its line number, for comparing the rows of two lines.
    static QString sinRenglon(const QString &renglon) { return renglon.section(u'|', 1); }
};

// Usual lines are read straight from their bytes, and lines with anything unusual by the general
// reading: each pair below differs only by a blank of another script at an edge, which only the
// general reading trims, so both lines of a pair must give the same row, errors included.
TEST_F(ImportacionesServidorTest, aLineGivesTheSameRowWhicheverReadingTakesIt)
{
    const QString nbsp = QStringLiteral("\u00A0");
    const QString ideografico = QStringLiteral("\u3000");
    const struct
    {
        QString linea;
        QString gemela;
    } pares[] = {
        {QStringLiteral("1,CAMBIO,05/03/2024,A1,Núñez Ordóñez,Promoción a almacén"),
         QStringLiteral("1,CAMBIO,05/03/2024,A1,Núñez Ordóñez,Promoción a almacén") + nbsp},
        // An employee who is not there, and the optional fields empty (null, not empty texts).
        {QStringLiteral("4,AREA,29/02/2024,,,"), nbsp + QStringLiteral("4,AREA,29/02/2024,,,")},
        {QStringLiteral("-3,AREA,29/02/2024"), QStringLiteral("-3,AREA,29/02/2024") + ideografico},
        // Blanks around the fields, leading zeros, fewer fields than the layout.
        {QStringLiteral("  007 , TURNO ,01/01/2024, B2 ,x"),
         QStringLiteral("  007 , TURNO ,01/01/2024, B2 ,x") + nbsp},
        {QStringLiteral("2,PUESTO,31/12/2023,C3,,") + QString(40, u'ñ'),
         QStringLiteral("2,PUESTO,31/12/2023,C3,,") + QString(40, u'ñ') + ideografico},
    };
    QStringList lineas;
    for (const auto &p : pares) {
        lineas << p.linea << p.gemela;
    }
    int errores = -1;
    const QStringList renglones = parsea(lineas, 1, errores);
    ASSERT_EQ(renglones.size(), lineas.size());
    for (qsizetype i = 0; i < renglones.size(); i += 2) {
        SCOPED_TRACE(lineas.at(i).toStdString());
        EXPECT_TRUE(renglones.at(i).startsWith(QStringLiteral("RENGLON=%1|").arg(i + 1)))
            << renglones.at(i).toStdString();
        EXPECT_EQ(sinRenglon(renglones.at(i)), sinRenglon(renglones.at(i + 1)));
    }
    EXPECT_EQ(
        renglones.at(0).section(u'|', 1),
        QStringLiteral("CB_CODIGO=1|OPERACION=CAMBIO|FECHA=05/Mar/2024|CODIGO=A1|ADICIONALES=Núñez Ordóñez|"
                       "COMENTARIO=Promoción a almacén|NUM_ERROR=0|DESC_ERROR="));
    EXPECT_EQ(
        renglones.at(2).section(u'|', 1),
        QStringLiteral("CB_CODIGO=4|OPERACION=AREA|FECHA=29/Feb/2024|CODIGO=∅|ADICIONALES=∅|COMENTARIO=∅|"
                       "NUM_ERROR=1|DESC_ERROR=El empleado 4 no existe"));
    EXPECT_TRUE(renglones.at(4).contains(QStringLiteral("DESC_ERROR=El empleado -3 no existe")));
    EXPECT_TRUE(renglones.at(6).contains(QStringLiteral("CB_CODIGO=7|OPERACION=TURNO|")));
    EXPECT_TRUE(renglones.at(6).contains(QStringLiteral("DESC_ERROR=El empleado 7 no existe")));
    EXPECT_TRUE(renglones.at(8).contains(QStringLiteral("COMENTARIO=") + QString(40, u'ñ') + u'|'));
    EXPECT_TRUE(renglones.at(8).endsWith(QStringLiteral("NUM_ERROR=0|DESC_ERROR=")));
    EXPECT_EQ(errores, 6);
}

// Dates read straight from the bytes are the calendar's days: each line and its twin (a trailing
// blank of another script sends it to the general reading) give the same row, leap days, month
// ends, the first and last years and the dates that do not exist included.
TEST_F(ImportacionesServidorTest, datesReadStraightFromTheBytesAreTheCalendarsDays)
{
    const QString nbsp = QStringLiteral("\u00A0");
    const char *const fechas[] = {"29/02/2000", "29/02/1900", "29/02/2023", "29/02/2024", "28/02/2023",
                                  "31/04/2024", "30/04/2024", "31/12/1899", "30/12/1899", "01/03/1600",
                                  "01/01/0001", "31/12/9999", "01/01/0000", "00/01/2024", "01/13/2024",
                                  "01/00/2024", "32/01/2024", "31/01/2024", "15/10/1582", "01/03/2100"};
    QStringList lineas;
    for (const char *fecha : fechas) {
        const QString linea = QStringLiteral("1,CAMBIO,") + QLatin1String(fecha);
        lineas << linea << linea + nbsp;
    }
    int errores = -1;
    const QStringList renglones = parsea(lineas, 1, errores);
    ASSERT_EQ(renglones.size(), lineas.size());
    int invalidas = 0;
    for (qsizetype i = 0; i < renglones.size(); i += 2) {
        SCOPED_TRACE(lineas.at(i).toStdString());
        EXPECT_EQ(sinRenglon(renglones.at(i)), sinRenglon(renglones.at(i + 1)));
        invalidas += renglones.at(i).contains(QStringLiteral("FECHA inválido")) ? 1 : 0;
    }
    EXPECT_TRUE(renglones.at(0).contains(QStringLiteral("FECHA=29/Feb/2000|")));
    EXPECT_EQ(invalidas, 8);
    EXPECT_EQ(errores, 2 * invalidas);

    // Every format, its two-digit years on both sides of 50, and texts of another shape.
    const char *const formatos[] = {"dd/MM/yy", "dd/MM/yyyy", "ddMMyy", "ddMMyyyy",
                                    "MM/dd/yy", "MM/dd/yyyy", "MMddyy", "MMddyyyy",
                                    "yy/MM/dd", "yyyy/MM/dd", "yyMMdd", "yyyyMMdd"};
    for (int formato = 0; formato < int(std::size(formatos)); ++formato) {
        SCOPED_TRACE(formatos[formato]);
        VelaParams extra;
        extra.addInteger(QStringLiteral("FormatoImpFecha"), formato);
        QStringList enFormato;
        for (const QDate &d : {QDate(2050, 12, 31), QDate(1951, 1, 2), QDate(2024, 2, 29)}) {
            enFormato << d.toString(QLatin1String(formatos[formato]));
        }
        enFormato << QStringLiteral("29/02/23") << QStringLiteral("2024-02-29") << QStringLiteral("1/2/2024");
        QStringList conGemelas;
        for (const QString &fecha : enFormato) {
            const QString linea = QStringLiteral("1,CAMBIO,") + fecha;
            conGemelas << linea << linea + nbsp;
        }
        const QStringList filas = parseaCon("ImportarKardexGetASCII", extra, conGemelas, 1, errores);
        ASSERT_EQ(filas.size(), conGemelas.size());
        for (qsizetype i = 0; i < filas.size(); i += 2) {
            SCOPED_TRACE(conGemelas.at(i).toStdString());
            EXPECT_EQ(sinRenglon(filas.at(i)), sinRenglon(filas.at(i + 1)));
        }
        EXPECT_TRUE(filas.at(0).contains(QStringLiteral("FECHA=31/Dic/2050|"))) << filas.at(0).toStdString();
        EXPECT_TRUE(filas.at(2).contains(QStringLiteral("FECHA=02/Ene/1951|"))) << filas.at(2).toStdString();
        EXPECT_TRUE(filas.at(4).contains(QStringLiteral("FECHA=29/Feb/2024|"))) << filas.at(4).toStdString();
    }
}

// What only the general reading takes, with its wording; the error count counts rows, not errors.
TEST_F(ImportacionesServidorTest, unusualLinesKeepTheirReadingAndTheirErrors)
{
    const struct
    {
        QString linea;
        const char *esperado;
    } casos[] = {
        {QStringLiteral("+1,CAMBIO,05/03/2024"), "CB_CODIGO=1|OPERACION=CAMBIO|"},
        {QStringLiteral("1,CAMBIO,31/02/2024"), "DESC_ERROR=FECHA inválido: '31/02/2024'"},
        {QStringLiteral("1,CAMBIO,05/03/2024,A1,x,y,z"),
         "DESC_ERROR=El renglón tiene 7 campos; se esperaban 6"},
        {QStringLiteral("1,CAMBIOS,"), "NUM_ERROR=2|DESC_ERROR=OPERACION inválido: 'CAMBIOS'; Falta FECHA"},
        {QStringLiteral("   "), "DESC_ERROR=Renglón vacío"},
        {QStringLiteral("99999999999,CAMBIO,05/03/2024"), "DESC_ERROR=CB_CODIGO inválido: '99999999999'"},
        {QStringLiteral("1,CAMBIO,05/03/2024,A1,x,") + QString(41, u'ñ'),
         "DESC_ERROR=COMENTARIO inválido: 'ññññññññññññññññññññññññññññññññññññññññ'"},
        {QStringLiteral("1,CAMBIO,5/3/2024"), "DESC_ERROR=FECHA inválido: '5/3/2024'"},
    };
    QStringList lineas;
    for (const auto &c : casos) {
        lineas << c.linea;
    }
    int errores = -1;
    const QStringList renglones = parsea(lineas, 1, errores);
    ASSERT_EQ(renglones.size(), lineas.size());
    for (qsizetype i = 0; i < renglones.size(); ++i) {
        EXPECT_TRUE(renglones.at(i).contains(QString::fromUtf8(casos[i].esperado)))
            << renglones.at(i).toStdString();
    }
    EXPECT_EQ(errores, 7);
}

// Amounts: plain decimals read from the bytes, an exponent by the general reading; "inf" and "nan",
// which read as numbers, make their line err instead of the whole answer.
TEST_F(ImportacionesServidorTest, amountsReadAndWhatIsNoAmountErrsOnItsLine)
{
    VelaParams ahorros;
    ahorros.addInteger(QStringLiteral("TipoImportar"), 1); // CB_CODIGO, AH_TIPO, AH_FECHA, AH_SALDO_I
    int errores = -1;
    const QStringList renglones =
        parseaCon("ImportarAhorrosPrestamosGetASCII", ahorros,
                  {QStringLiteral("1,A,05/03/2024,1234.56"), QStringLiteral("2,A,05/03/2024,-0.5"),
                   QStringLiteral("3,A,05/03/2024,1e3"), QStringLiteral("5,A,05/03/2024,inf"),
                   QStringLiteral("8,A,05/03/2024,nan")},
                  1, errores);
    ASSERT_EQ(renglones.size(), 5);
    EXPECT_TRUE(renglones.at(0).contains(QStringLiteral("AH_SALDO_I=1234.56|NUM_ERROR=0")))
        << renglones.at(0).toStdString();
    EXPECT_TRUE(renglones.at(1).contains(QStringLiteral("AH_SALDO_I=-0.5|NUM_ERROR=0")))
        << renglones.at(1).toStdString();
    EXPECT_TRUE(renglones.at(2).contains(QStringLiteral("AH_SALDO_I=1000|NUM_ERROR=0")))
        << renglones.at(2).toStdString();
    EXPECT_TRUE(renglones.at(3).endsWith(QStringLiteral("DESC_ERROR=AH_SALDO_I inválido: 'inf'")))
        << renglones.at(3).toStdString();
    EXPECT_TRUE(renglones.at(4).endsWith(QStringLiteral("DESC_ERROR=AH_SALDO_I inválido: 'nan'")))
        << renglones.at(4).toStdString();
    EXPECT_EQ(errores, 2);
}

// In fixed width the fields are placed by characters: an ASCII line is read from its bytes, one
// with accents by the general reading, and both give their fields.
TEST_F(ImportacionesServidorTest, fixedWidthLinesGiveTheirFields)
{
    const QString ascii = QStringLiteral("        1CAMBIO05/03/2024A1    Lopez");
    const QString acentos = QStringLiteral("        2TURNO 06/03/2024B2    ") +
                            QStringLiteral("Núñez Ordóñez").leftJustified(30) + QStringLiteral("Promoción");
    int errores = -1;
    const QStringList renglones =
        parsea({ascii, acentos, QStringLiteral("        4AREA  07/03/2024")}, 0, errores);
    ASSERT_EQ(renglones.size(), 3);
    EXPECT_EQ(sinRenglon(renglones.at(0)),
              QStringLiteral("CB_CODIGO=1|OPERACION=CAMBIO|FECHA=05/Mar/2024|CODIGO=A1|"
                             "ADICIONALES=Lopez|COMENTARIO=∅|NUM_ERROR=0|DESC_ERROR="));
    EXPECT_EQ(
        sinRenglon(renglones.at(1)),
        QStringLiteral("CB_CODIGO=2|OPERACION=TURNO|FECHA=06/Mar/2024|CODIGO=B2|ADICIONALES=Núñez Ordóñez|"
                       "COMENTARIO=Promoción|NUM_ERROR=0|DESC_ERROR="));
    EXPECT_TRUE(renglones.at(2).endsWith(QStringLiteral("NUM_ERROR=1|DESC_ERROR=El empleado 4 no existe")));
    EXPECT_EQ(errores, 1);
}

} // namespace cardo
