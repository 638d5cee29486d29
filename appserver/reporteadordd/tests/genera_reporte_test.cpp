#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "server_api/reporteadordd/agente_sql_wire.h"

#include <thread>
#include <vector>

namespace cardo {

// A report's rows and parameters (GeneraSQL, EvaluaParam) asked for by the demo's users.
class GeneraReporteTest : public AppserverModuleTest
{
protected:
    // A description of the entity with one column per formula and the free conditions.
    static OleVariant agente(int entidad, const QStringList &columnas, const QStringList &condiciones = {},
                             bool deDiccionario = false)
    {
        AgenteSQLWire g;
        g.entidad = entidad;
        for (const QString &formula : columnas) {
            SQLColumna c;
            c.formula = formula;
            g.listaColumnas.push_back(c);
        }
        for (const QString &formula : condiciones) {
            SQLFiltro f;
            f.formula = formula;
            f.deDiccionario = deDiccionario;
            g.listaFiltros.push_back(f);
        }
        return agenteSQLAVariant(g);
    }

    static AppserverTestReply corre(AppserverModuleClient &client, const char *operacion,
                                    const OleVariant &empresa, const OleVariant &descripcion)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("AgenteSQL")), descripcion, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), OleVariant(), true);
        request.addText(QLatin1String("Error"), u"");
        return client.post(ServerModule::ReporteadorDD, operacion, request);
    }

    void daConsultaLibre()
    {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                       ConsultasFijas::kDerechoConsultaSQL, ConsultasFijas::kBitConsultaSQL);
    }
};

// The consult-only user may read the employees' entity (the view COLABORA), not the table under
// it nor any table outside the entities its group may consult, whatever the text of the report
// names; a formula written with "@" needs the free query's right besides.
TEST_F(GeneraReporteTest, aReportReadsOnlyTheTablesOfTheEntitiesTheGroupMayConsult)
{
    auto usuario = this->usuario();
    const struct
    {
        const char *caso;
        const char *operacion;
        QStringList columnas;
        QStringList condiciones;
        bool conConsultaLibre;
        const char *motivo;
    } rechazos[] = {
        {"an @ column without the free query's right",
         "GeneraSQL",
         {QStringLiteral("@(SELECT MAX(CB_SALARIO) FROM EMPLEADO)")},
         {},
         false,
         "(133)"},
        {"an @ parameter without the free query's right",
         "EvaluaParam",
         {QStringLiteral("@(SELECT MAX(CB_SALARIO) FROM EMPLEADO)")},
         {},
         false,
         "(133)"},
        {"an @ column reading a table outside the dictionary",
         "GeneraSQL",
         {QStringLiteral("@(SELECT MAX(CB_CURP) FROM EMPLEADO)")},
         {},
         true,
         "tabla EMPLEADO"},
        {"an @ parameter reading a table outside the dictionary",
         "EvaluaParam",
         {QStringLiteral("@(SELECT GROUP_CONCAT(CB_RFC) FROM EMPLEADO)")},
         {},
         true,
         "tabla EMPLEADO"},
        {"an @ column naming the table in lower case under an alias",
         "GeneraSQL",
         {QStringLiteral("@(SELECT MAX(E.CB_SEGSOC) FROM \"empleado\" E)")},
         {},
         true,
         "tabla EMPLEADO"},
        {"a free condition that asks a table outside the dictionary",
         "GeneraSQL",
         {QStringLiteral("COLABORA.CB_CODIGO")},
         {QStringLiteral("COLABORA.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE CB_SEGSOC > '5')")},
         false,
         "tabla EMPLEADO"},
        {"a confidential column of a consulted entity",
         "GeneraSQL",
         {QStringLiteral("COLABORA.CB_CODIGO")},
         {QStringLiteral(
             "COLABORA.CB_CODIGO IN (SELECT C.CB_CODIGO FROM COLABORA C WHERE C.\"cb_salario\" > 1)")},
         false,
         "confidencial"},
    };
    // A bare constant after "@" (a form's placeholder column) reads nothing and needs no right.
    const AppserverTestReply constantes = corre(
        *usuario, "GeneraSQL", demoUsuario(),
        agente(10, {QStringLiteral("COLABORA.CB_CODIGO"), QStringLiteral("@0"), QStringLiteral("@'fijo'")}));
    EXPECT_FALSE(constantes.error()) << constantes.body.constData();
    for (const auto &c : rechazos) {
        SCOPED_TRACE(c.caso);
        if (c.conConsultaLibre) {
            daConsultaLibre();
        }
        const AppserverTestReply reply =
            corre(*usuario, c.operacion, demoUsuario(), agente(10, c.columnas, c.condiciones));
        EXPECT_TRUE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(c.motivo))) << reply.message().toStdString();
        EXPECT_FALSE(reply.body.contains("AgenteSQL")) << "nothing read comes back";
    }

    // What the group may consult still runs, its own "@" formulas included.
    const AppserverTestReply lista = corre(
        *usuario, "GeneraSQL", demoUsuario(),
        agente(10, {QStringLiteral("COLABORA.CB_CODIGO"), QStringLiteral("@UPPER(COLABORA.CB_APE_PAT)")},
               {QStringLiteral("COLABORA.CB_CODIGO > 0")}));
    ASSERT_FALSE(lista.error()) << lista.body.constData();
    ClientDataSet filas;
    filas.setData(jsonToOleVariant(lista.result().value(QStringLiteral("Result"))).toByteArray());
    EXPECT_GT(filas.recordCount(), 0);
    const AppserverTestReply parametro =
        corre(*usuario, "EvaluaParam", demoUsuario(),
              agente(10, {QStringLiteral("@(SELECT COUNT(*) FROM COLABORA)")}));
    EXPECT_FALSE(parametro.error()) << parametro.body.constData();
}

// A condition names a confidential field only where the field's name stands whole, in any case
// and inside quotes too; a longer name that holds it names something else. A dictionary filter
// on a confidential field asks the right as well, and one on a plain field restricts the rows.
TEST_F(GeneraReporteTest, aConditionNamesAFieldOnlyAsAWholeWord)
{
    auto usuario = this->usuario();
    const struct
    {
        const char *condicion;
        bool deDiccionario;
        bool confidencial;
    } casos[] = {
        {"COLABORA.CB_APE_PAT <> 'CB_SALARIO'", false, true},
        {"COLABORA.CB_APE_PAT <> 'cb_salario'", false, true},
        {"COLABORA.CB_APE_PAT <> 'x' OR 1=CB_SALARIO", false, true},
        {"COLABORA.CB_APE_PAT <> 'XCB_SALARIO'", false, false},
        {"COLABORA.CB_APE_PAT <> 'CB_SALARIO_2'", false, false},
        {"COLABORA.CB_APE_PAT <> 'CB_SALARIO9'", false, false},
        {"COLABORA.CB_SALARIO > 0", true, true},
        {"CB_SALARIO > 0", true, true},
        {"COLABORA.CB_CODIGO <= 3", true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.condicion);
        const AppserverTestReply reply = corre(*usuario, "GeneraSQL", demoUsuario(),
                                               agente(10, {QStringLiteral("COLABORA.CB_CODIGO")},
                                                      {QString::fromUtf8(c.condicion)}, c.deDiccionario));
        if (c.confidencial) {
            EXPECT_TRUE(reply.error()) << reply.body.constData();
            EXPECT_TRUE(reply.message().contains(QStringLiteral("confidencial")))
                << reply.message().toStdString();
            continue;
        }
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet filas;
        filas.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        EXPECT_GT(filas.recordCount(), 0);
        if (c.deDiccionario) {
            EXPECT_LE(filas.recordCount(), 3);
        }
    }
}

// A report's queries take the free query's places: while a session has two under way its further
// ones are refused at once, sixteen of them at a time, and run nothing; the other users' calls are
// served meanwhile, and their queries run as soon as the server has a place.
TEST_F(GeneraReporteTest, reportQueriesTakeAFreeQueryTurn)
{
    auto usuario = this->usuario();
    auto admin = this->admin();
    const QByteArray token = Router::sessionToken(QByteArray::fromStdString(usuario->cookie()));
    std::optional<ConsultaCupos::Turno> primera(server->consultaCupos().toma(token));
    const ConsultaCupos::Turno segunda = server->consultaCupos().toma(token);

    const OleVariant descripcion = agente(10, {QStringLiteral("COLABORA.CB_CODIGO")});
    std::vector<AppserverTestReply> replies(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        threads.emplace_back([&, i] {
            AppserverModuleClient otro(port);
            otro.setCookie(usuario->cookie());
            replies[i] = corre(otro, i % 2 == 0 ? "GeneraSQL" : "EvaluaParam", demoUsuario(), descripcion);
        });
    }
    for (std::thread &t : threads) {
        t.join();
    }
    for (const AppserverTestReply &reply : replies) {
        EXPECT_TRUE(reply.message().startsWith(QStringLiteral("Ya tiene 2 consultas en curso")))
            << reply.body.constData();
    }
    RestRequest diccionario;
    oleVariantToJson(diccionario.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    diccionario.addBoolean(QLatin1String("lverConfidencial"), true);
    diccionario.addText(QLatin1String("Filtro"), u"");
    EXPECT_FALSE(admin->post(ServerModule::ReporteadorDD, "GetDiccionario", diccionario).error());

    primera.reset();
    const AppserverTestReply servido = corre(*admin, "GeneraSQL", demoAdmin(), descripcion);
    EXPECT_FALSE(servido.error()) << servido.body.constData();
}

} // namespace cardo
