#include "appserver/core/data_packet_writer.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

namespace {

constexpr int kDerechoTimbrarNomina = 773;

} // namespace

// Week 1 of the demo's weekly payrolls, legal entity BAJIO, every payroll back to pending.
class TimbradoNominaHandlersTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        year =
            sqlScalar(demo(),
                      QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 1"))
                .toInt();
        ASSERT_GT(year, 0);
        otro = sqlScalar(demo(), QStringLiteral("SELECT MAX(CB_CODIGO) + 1 FROM EMPLEADO")).toInt();
        sqlExec(demo(),
                QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0, NO_FACUUID = NULL WHERE PE_TIPO = 1 AND "
                               "PE_NUMERO = 1"));
        // Two more payrolls in the week; every payroll of the week under BAJIO.
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO) SELECT ?, 1, 1, CB_CODIGO "
                    "FROM EMPLEADO WHERE CB_CODIGO NOT IN (SELECT CB_CODIGO FROM NOMINA WHERE PE_YEAR = ? "
                    "AND PE_TIPO = 1 AND PE_NUMERO = 1) ORDER BY CB_CODIGO LIMIT 2"),
                {year, year});
        sqlExec(demo(),
                QStringLiteral(
                    "UPDATE NOMINA SET CB_PATRON = (SELECT MIN(TB_CODIGO) FROM RPATRON WHERE RS_CODIGO = "
                    "'BAJIO') WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1"),
                {year});
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN RPATRON R ON "
                                             "R.TB_CODIGO = N.CB_PATRON WHERE N.PE_YEAR = ? AND N.PE_TIPO "
                                             "= 1 AND N.PE_NUMERO = 1 AND R.RS_CODIGO = 'BAJIO' ORDER BY "
                                             "N.CB_CODIGO"),
                              {year});
        while (q.next()) {
            bajio.append(q.value(0).toInt());
        }
        ASSERT_GE(bajio.size(), 3) << "the demo's week 1 has payrolls of BAJIO";
    }

    QSqlDatabase demo() const { return server->storage().empresa(QStringLiteral("DEMO")); }

    VelaParams parametros(int statusNuevo) const
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addInteger(QStringLiteral("Numero"), 1);
        p.addString(QStringLiteral("RazonSocial"), QStringLiteral("BAJIO"));
        p.addInteger(QStringLiteral("StatusAnterior"), 0);
        p.addInteger(QStringLiteral("StatusNuevo"), statusNuevo);
        return p;
    }

    static QByteArray lista(const QList<int> &empleados, const char *columna = "NUMERO")
    {
        DataPacketWriter w({{QString::fromLatin1(columna), FieldType::Integer},
                            {QStringLiteral("FACTURAUUID"), FieldType::String, 40}});
        for (const int e : empleados) {
            w.addRow({e, QStringLiteral("UUID-%1").arg(e)});
        }
        return w.packet();
    }

    static AppserverTestReply llama(AppserverModuleClient &c, const char *operacion,
                                    const OleVariant &empresa, const VelaParams &p,
                                    const QByteArray &paquete = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (!paquete.isNull()) {
            oleVariantToJson(request.addMember(QLatin1String("Lista")), OleVariant::fromByteArray(paquete),
                             true);
        }
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c.post(ServerModule::TimbradoNomina, operacion, request);
    }

    // The employees of the selection's answer, in its order.
    static QList<int> empleados(const AppserverTestReply &reply)
    {
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l.append(ds.field(QStringLiteral("Empleado")).asInteger());
        }
        return l;
    }

    // "employee:status" of week 1's payrolls of BAJIO.
    QStringList estados() const
    {
        QStringList l;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CB_CODIGO, NO_TIMBRO, COALESCE(NO_FACUUID, '') FROM NOMINA WHERE "
                                   "PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1 ORDER BY CB_CODIGO"),
                    {year});
        while (q.next()) {
            if (bajio.contains(q.value(0).toInt())) {
                l << QStringLiteral("%1:%2%3")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString().isEmpty() ? QString() : u'/' + q.value(2).toString());
            }
        }
        return l;
    }

    int procesos(int proceso) const
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = ?"),
                         {proceso})
            .toInt();
    }

    int year = 0;
    // An employee without a payroll in the week.
    int otro = 0;
    QList<int> bajio;
};

// The selection list keeps the payrolls the range or lists of numbers (joined by OR, as the
// chosen employees travel in chunks) name, in the order asked.
TEST_F(TimbradoNominaHandlersTest, theSelectionListGivesThePendingPayrollsTheFiltersKeepInTheirOrder)
{
    auto admin = this->admin();
    VelaParams p = parametros(2);
    const AppserverTestReply todos = llama(*admin, "TimbrarNominasGetLista", demoAdmin(), p);
    ASSERT_FALSE(todos.error()) << todos.body.constData();
    EXPECT_EQ(empleados(todos), bajio);

    p.addString(QStringLiteral("RangoLista"),
                QStringLiteral("(NOMINA.CB_CODIGO IN (%1,%2) OR NOMINA.CB_CODIGO IN (%3))")
                    .arg(bajio[0])
                    .arg(bajio[1])
                    .arg(bajio[2]));
    p.addString(QStringLiteral("Orden"), QStringLiteral("COLABORA.CB_CODIGO DESC"));
    const AppserverTestReply elegidos = llama(*admin, "TimbrarNominasGetLista", demoAdmin(), p);
    ASSERT_FALSE(elegidos.error()) << elegidos.body.constData();
    EXPECT_EQ(empleados(elegidos), (QList<int>{bajio[2], bajio[1], bajio[0]}));

    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 2 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1 "
                       "AND CB_CODIGO = ?"),
        {year, bajio[1]});
    EXPECT_EQ(empleados(llama(*admin, "TimbrarNominasGetLista", demoAdmin(), p)),
              (QList<int>{bajio[2], bajio[0]}))
        << "a stamped payroll is no longer to stamp";
}

// A selection text that is not what its parameter allows is refused, by the list and by the
// run, and nothing is recorded or moved.
TEST_F(TimbradoNominaHandlersTest, aForgedSelectionTextIsRefusedAndChangesNothing)
{
    auto admin = this->admin();
    const QStringList antes = estados();
    const int runs = procesos(182);
    const struct
    {
        const char *parametro;
        const char *texto;
    } casos[] = {
        {"RangoLista", "(NOMINA.CB_CODIGO IN (1)) OR 1=1"},
        {"RangoLista", "(NOMINA.CB_CODIGO IN (1) OR CB_NIVEL0 IN (2))"},
        {"Condicion", "CB_CODIGO = 1; DELETE FROM NOMINA"},
        {"Filtro", "CB_CODIGO IN (SELECT CB_CODIGO FROM NOMINA)"},
        {"Orden", "CB_CODIGO; DROP TABLE NOMINA"},
        {"Orden", "(SELECT 1)"},
        {"Orden", "NO_ES_COLUMNA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        VelaParams p = parametros(2);
        p.addString(QString::fromLatin1(c.parametro), QString::fromLatin1(c.texto));
        const AppserverTestReply lista = llama(*admin, "TimbrarNominasGetLista", demoAdmin(), p);
        EXPECT_TRUE(lista.error());
        EXPECT_TRUE(
            lista.message().contains(QStringLiteral("\"%1\" no es válido").arg(QLatin1String(c.parametro))))
            << lista.message().toStdString();
        if (qstrcmp(c.parametro, "Orden") != 0) {
            const AppserverTestReply run =
                llama(*admin, "TimbrarNominasLista", demoAdmin(), p, this->lista({bajio[0]}));
            EXPECT_TRUE(
                run.message().contains(QStringLiteral("\"%1\" no es válido").arg(QLatin1String(c.parametro))))
                << run.body.constData();
        }
    }
    VelaParams fueraDeRango = parametros(11);
    EXPECT_TRUE(
        llama(*admin, "SetEmpleadosPendienteTimbrado", demoAdmin(), fueraDeRango, lista({bajio[0]})).error());
    EXPECT_TRUE(llama(*admin, "SetEmpleadosPendienteTimbrado", demoAdmin(), parametros(3),
                      QByteArray("no es un paquete"))
                    .error());
    EXPECT_EQ(estados(), antes);
    EXPECT_EQ(procesos(182), runs);
}

// A run records 182 with the invoices' payrolls stamped and the answer's errors, warnings and
// notices among its messages; in test mode it records 217 and the payrolls go to the test
// status; the pending moves change only the listed payrolls.
TEST_F(TimbradoNominaHandlersTest, aRunMovesTheInvoicesPayrollsAndRecordsTheAnswersMessages)
{
    auto admin = this->admin();
    VelaParams p = parametros(2);
    DataPacketWriter errores({{QStringLiteral("NUMERO"), FieldType::Integer},
                              {QStringLiteral("DESCRIPCION"), FieldType::String, 80},
                              {QStringLiteral("DETALLE"), FieldType::String, 80}});
    errores.addRow({bajio[2], QStringLiteral("RFC inválido"), QStringLiteral("No existe en el padrón")});
    DataPacketWriter avisos({{QStringLiteral("AVISORESUMEN"), FieldType::String, 80},
                             {QStringLiteral("AVISODETALLE"), FieldType::String, 80}});
    avisos.addRow({QStringLiteral("Saldo bajo"), QStringLiteral("Quedan 10 timbres")});
    p.addBlob(QStringLiteral("Errores"), errores.packet());
    p.addBlob(QStringLiteral("Avisos"), avisos.packet());
    p.addBlob(QStringLiteral("Advertencias"), errores.packet());
    const AppserverTestReply run =
        llama(*admin, "TimbrarNominasLista", demoAdmin(), p, lista({bajio[0], bajio[1], otro}));
    ASSERT_FALSE(run.error()) << run.body.constData();
    QStringList esperado;
    for (const int e : bajio) {
        esperado << (e == bajio[0] || e == bajio[1] ? QStringLiteral("%1:2/UUID-%1").arg(e)
                                                    : QStringLiteral("%1:0").arg(e));
    }
    EXPECT_EQ(estados(), esperado);
    const int folio =
        sqlScalar(demo(), QStringLiteral("SELECT MAX(PC_FOLIO) FROM PROCESO WHERE PC_PROCESO = 182")).toInt();
    QStringList mensajes;
    QSqlQuery q = sqlExec(
        demo(), QStringLiteral("SELECT PM_TIPO, PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = ? ORDER BY 1, 2"),
        {folio});
    while (q.next()) {
        mensajes << QStringLiteral("%1 %2")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toString().section(u'\n', 0, 0));
    }
    EXPECT_TRUE(mensajes.contains(QStringLiteral("0 Recibos timbrados: 2")))
        << mensajes.join(u'|').toStdString();
    EXPECT_TRUE(mensajes.contains(
        QStringLiteral("1 Empleado %1: no tiene nómina en el periodo; no aplicado").arg(otro)))
        << mensajes.join(u'|').toStdString();
    EXPECT_TRUE(mensajes.contains(
        QStringLiteral("2 Empleado %1: RFC inválido No existe en el padrón").arg(bajio[2])));
    EXPECT_TRUE(mensajes.contains(
        QStringLiteral("1 Empleado %1: RFC inválido No existe en el padrón").arg(bajio[2])));
    EXPECT_TRUE(mensajes.contains(QStringLiteral("4 Saldo bajo Quedan 10 timbres")));
    // The result the client's dialog shows: the folio, the receipts of the list as the items the
    // run went through, and its start and end on the server's clock.
    const OleVariant resultado = jsonToOleVariant(run.envelope.value(QStringLiteral("Result")));
    ASSERT_TRUE(resultado.isArray()) << run.body.constData();
    EXPECT_EQ(resultado.at(0).toInt(), folio);
    EXPECT_EQ(resultado.at(2).toInt(), 182);
    EXPECT_EQ(resultado.at(3).toInt(), 3) << "maximum";
    EXPECT_EQ(resultado.at(4).toInt(), 3) << "processed";
    for (const int i : {6, 7}) {
        EXPECT_NEAR(double(resultado.at(i).toDateTime().toQDateTime().toMSecsSinceEpoch()),
                    double(clock.now()), 1.0)
            << "element " << i;
    }

    VelaParams pruebas = parametros(8);
    pruebas.addBoolean(QStringLiteral("TimbradoPruebas"), true);
    const int antes182 = procesos(182);
    const int antes217 = procesos(217);
    const AppserverTestReply prueba =
        llama(*admin, "TimbrarNominasLista", demoAdmin(), pruebas, lista({bajio[2]}));
    ASSERT_FALSE(prueba.error()) << prueba.body.constData();
    const OleVariant resultadoPrueba = jsonToOleVariant(prueba.envelope.value(QStringLiteral("Result")));
    ASSERT_TRUE(resultadoPrueba.isArray());
    EXPECT_EQ(resultadoPrueba.at(2).toInt(), 217);
    EXPECT_EQ(resultadoPrueba.at(3).toInt(), 1) << "maximum";
    EXPECT_EQ(resultadoPrueba.at(4).toInt(), 1) << "processed";
    EXPECT_EQ(procesos(217), antes217 + 1);
    EXPECT_EQ(procesos(182), antes182);
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:8").arg(bajio[2]))) << "no invoice kept in test mode";

    const AppserverTestReply pendiente = llama(*admin, "SetEmpleadosPendienteTimbrado", demoAdmin(),
                                               parametros(3), lista({bajio[0]}, "Empleado"));
    ASSERT_FALSE(pendiente.error()) << pendiente.body.constData();
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:3/UUID-%1").arg(bajio[0])));
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:2/UUID-%1").arg(bajio[1])));
}

// Every stamping call needs right 773 in the company, the test run (217) as well.
TEST_F(TimbradoNominaHandlersTest, aGroupWithoutTheStampingRightCanRunNoneOfIt)
{
    auto usuario = this->usuario();
    const QStringList antes = estados();
    VelaParams pruebas = parametros(8);
    pruebas.addBoolean(QStringLiteral("TimbradoPruebas"), true);
    const auto todas = [&] {
        return QList<AppserverTestReply>{
            llama(*usuario, "TimbrarNominasGetLista", demoUsuario(), parametros(2)),
            llama(*usuario, "SetEmpleadosPendienteTimbrado", demoUsuario(), parametros(3), lista({bajio[0]})),
            llama(*usuario, "TimbrarNominasLista", demoUsuario(), parametros(2), lista({bajio[0]})),
            llama(*usuario, "TimbrarNominasLista", demoUsuario(), pruebas, lista({bajio[1]})),
        };
    };
    for (const AppserverTestReply &r : todas()) {
        EXPECT_TRUE(r.message().startsWith(QStringLiteral("No tiene derecho"))) << r.body.constData();
    }
    EXPECT_EQ(estados(), antes);
    EXPECT_EQ(procesos(217), 0);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), kDerechoTimbrarNomina, 1);
    for (const AppserverTestReply &r : todas()) {
        EXPECT_FALSE(r.error()) << r.body.constData();
    }
    EXPECT_EQ(procesos(217), 1);
}

} // namespace cardo
