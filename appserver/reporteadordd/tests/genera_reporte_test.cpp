#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/schema_migrator.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/reporteadordd/agente_sql_wire.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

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
                                    const OleVariant &empresa, const OleVariant &descripcion,
                                    const OleVariant &parametros = OleVariant())
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("AgenteSQL")), descripcion, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), parametros, true);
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

// A confidential field is refused to a session without right 268 as a column, in a dictionary
// filter, in a free condition (under an alias too) and in an order, and runs for one with it; so is
// a column outside the entity's dictionary whose name the dictionary marks confidential in another
// entity (the integrated salary moved to the kardex here). Without 268 a report reads only the
// dictionary's fields: a plain column outside it is refused too, as a column, in a condition and
// in an order. The group holds the free query's right, so that raw conditions reach these checks.
TEST_F(GeneraReporteTest, aConfidentialFieldIsRefusedOnEveryRoadOfAReportWithoutRight268)
{
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral(
                "UPDATE R_ATRIBUTO SET EN_CODIGO = 33 WHERE EN_CODIGO = 10 AND AT_CAMPO = 'CB_SAL_INT'"));
    daConsultaLibre();
    auto usuario = this->usuario();
    const auto descripcion = [](const QStringList &columnas, const QStringList &libres,
                                const QStringList &filtros, const QStringList &ordenes) {
        AgenteSQLWire g;
        g.entidad = 10;
        for (const QString &formula : columnas) {
            SQLColumna c;
            c.formula = formula;
            g.listaColumnas.push_back(c);
        }
        for (const QString &formula : libres) {
            SQLFiltro f;
            f.formula = formula;
            g.listaFiltros.push_back(f);
        }
        for (const QString &formula : filtros) {
            SQLFiltro f;
            f.formula = formula;
            f.deDiccionario = true;
            g.listaFiltros.push_back(f);
        }
        for (const QString &formula : ordenes) {
            SQLOrden o;
            o.formula = formula;
            g.listaOrdenes.push_back(o);
        }
        return agenteSQLAVariant(g);
    };
    const QString codigo = QStringLiteral("COLABORA.CB_CODIGO");
    const struct
    {
        const char *caso;
        QStringList columnas, libres, filtros, ordenes;
        const char *motivo; // of the refusal without 268
    } casos[] = {
        {"a plain column outside the dictionary",
         {QStringLiteral("COLABORA.CB_INFTASA")},
         {},
         {},
         {},
         "COLABORA.CB_INFTASA no es un campo del diccionario"},
        {"a free condition on a plain column outside the dictionary",
         {codigo},
         {QStringLiteral("COLABORA.CB_INFTASA > 0")},
         {},
         {},
         "COLABORA.CB_INFTASA no es un campo del diccionario"},
        {"an order on a plain column outside the dictionary",
         {codigo},
         {},
         {},
         {QStringLiteral("COLABORA.CB_INFTASA")},
         "COLABORA.CB_INFTASA no es un campo del diccionario"},
        {"a confidential column", {QStringLiteral("COLABORA.CB_SALARIO")}, {}, {}, {}, "confidencial"},
        {"a column confidential by its name elsewhere",
         {QStringLiteral("COLABORA.CB_SAL_INT")},
         {},
         {},
         {},
         "confidencial"},
        {"a dictionary filter on it",
         {codigo},
         {},
         {QStringLiteral("COLABORA.CB_SAL_INT > 1000")},
         {},
         "confidencial"},
        {"a free condition on a confidential field",
         {codigo},
         {QStringLiteral("COLABORA.CB_NETO > 1000")},
         {},
         {},
         "confidencial"},
        {"a free condition naming one under an alias",
         {codigo},
         {QStringLiteral(
             "COLABORA.CB_CODIGO IN (SELECT C.CB_CODIGO FROM COLABORA C WHERE C.CB_BAN_ELE > 'A')")},
         {},
         {},
         "confidencial"},
        {"an order on a confidential field",
         {codigo},
         {},
         {},
         {QStringLiteral("COLABORA.CB_SALARIO")},
         "confidencial"},
    };
    for (const bool con268 : {false, true}) {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 268,
                                       con268 ? int(DerechoConsulta) : 0);
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (con268 ? " with 268" : " without 268"));
            const AppserverTestReply reply = corre(*usuario, "GeneraSQL", demoUsuario(),
                                                   descripcion(c.columnas, c.libres, c.filtros, c.ordenes));
            if (con268) {
                EXPECT_FALSE(reply.error()) << reply.body.constData();
                continue;
            }
            EXPECT_TRUE(reply.error()) << reply.body.constData();
            EXPECT_TRUE(reply.message().contains(QString::fromUtf8(c.motivo)))
                << reply.message().toStdString();
        }
    }
}

// A condition that the client sends without "@" is read with the filter grammar when it can be (its
// values bound) and runs for any user who may consult the entity; one that the grammar does not read
// would run as SQL and needs the free query's right (133), like a formula with "@".
TEST_F(GeneraReporteTest, aConditionWithoutArrobaRunsAsSqlOnlyWithTheFreeQuerysRight)
{
    auto usuario = this->usuario();
    const auto filas = [](const AppserverTestReply &reply) {
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        return ds.recordCount();
    };
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const struct
    {
        const char *condicion;
        bool sql; // the grammar does not read it
        const char *cuenta;
    } casos[] = {
        {"COLABORA.CB_CODIGO > 0 or COLABORA.CB_CODIGO = 0", false, "SELECT COUNT(*) FROM COLABORA"},
        {"( COLABORA.CB_CODIGO < 5 ) and not COLABORA.CB_APE_PAT like 'Z%'", false,
         "SELECT COUNT(*) FROM COLABORA WHERE CB_CODIGO < 5 AND CB_APE_PAT NOT LIKE 'Z%'"},
        {"COLABORA.CB_NIVEL0 in ('', '1') or COLABORA.CB_NIVEL0 is null", false,
         "SELECT COUNT(*) FROM COLABORA WHERE CB_NIVEL0 IN ('', '1') OR CB_NIVEL0 IS NULL"},
        {"LENGTH(COLABORA.CB_APE_PAT) > 5", true,
         "SELECT COUNT(*) FROM COLABORA WHERE LENGTH(CB_APE_PAT) > 5"},
        {"COLABORA.CB_CODIGO IN (SELECT C.CB_CODIGO FROM COLABORA C WHERE C.CB_CODIGO < 3)", true,
         "SELECT COUNT(*) FROM COLABORA WHERE CB_CODIGO < 3"},
    };
    for (const bool con133 : {false, true}) {
        if (con133) {
            daConsultaLibre();
        }
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.condicion) + (con133 ? " with 133" : " without 133"));
            const AppserverTestReply reply =
                corre(*usuario, "GeneraSQL", demoUsuario(),
                      agente(10, {QStringLiteral("COLABORA.CB_CODIGO")}, {QString::fromUtf8(c.condicion)}));
            if (c.sql && !con133) {
                EXPECT_TRUE(reply.error()) << reply.body.constData();
                EXPECT_TRUE(reply.message().contains(QStringLiteral("(133)")))
                    << reply.message().toStdString();
                EXPECT_FALSE(reply.body.contains("AgenteSQL")) << "nothing read comes back";
                continue;
            }
            ASSERT_FALSE(reply.error()) << reply.body.constData();
            EXPECT_EQ(filas(reply), sqlScalar(demo, QString::fromUtf8(c.cuenta)).toInt());
        }
    }
}

// A company whose dictionary was written before the fields that the client's reports read and the
// employee record's confidential fields gets them on its next update; a field it already has keeps
// what the company set.
TEST_F(GeneraReporteTest, anOlderDictionaryGetsTheReportsFieldsAndTheConfidentialOnes)
{
    const std::vector<SchemaScript> scripts =
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/empresa"));
    const auto script = std::find_if(scripts.begin(), scripts.end(), [](const SchemaScript &s) {
        return s.name.endsWith(QLatin1String("_reporteadordd_campos_de_los_reportes.sql"));
    });
    ASSERT_NE(script, scripts.end());
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("DICANT"), QStringLiteral("DICANT"));
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DICANT"));
    // Its own dictionary: the employees and the payrolls, the agreed net pay its own way.
    for (const char *sql : {"INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO) SELECT 10, "
                            "'COLABORA', 'E', MIN(RC_CODIGO) FROM R_CLASIFI",
                            "INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO) SELECT 50, "
                            "'NOMINA', 'N', MIN(RC_CODIGO) FROM R_CLASIFI",
                            "INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_CONFIDE, AT_ORDEN) "
                            "VALUES (10, 'CB_NETO', "
                            "'Propio', 'N', 7)"}) {
        sqlExec(db, QString::fromLatin1(sql));
    }
    sqlExec(db, QStringLiteral("DELETE FROM SCHEMA_SCRIPT WHERE SS_NOMBRE = ?"), {script->name});
    const int antes = sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM R_ATRIBUTO")).toInt();
    EXPECT_EQ(server->storage().actualizaEmpresa(QStringLiteral("DICANT")), int(scripts.size()));
    // Seven fields of the employees (one kept), seven of the payrolls; no entity 302 or 303 here.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM R_ATRIBUTO")).toInt(), antes + 6 + 7);
    const auto campo = [&db](int entidad, const char *nombre) {
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT AT_TITULO, AT_CONFIDE, AT_ORDEN > 0 FROM R_ATRIBUTO WHERE "
                                   "EN_CODIGO = ? AND AT_CAMPO = ?"),
                    {entidad, QString::fromLatin1(nombre)});
        return q.next() ? QStringLiteral("%1|%2|%3")
                              .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                        : QString();
    };
    EXPECT_EQ(campo(10, "CB_SAL_INT"), QString::fromUtf8("Salario diario integrado|S|1"));
    EXPECT_EQ(campo(50, "NO_TIMBRO"), QStringLiteral("Status de timbrado|N|1"));
    EXPECT_EQ(campo(10, "CB_NETO"), QStringLiteral("Propio|N|1"));
}

// The same reports on each back end.
class GeneraReporteBackendTest : public GeneraReporteTest,
                                 public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    AppserverBackend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, GeneraReporteBackendTest, appserverBackends(), appserverBackendName);

// The payroll-period balance (entity 89, the demo's payroll listing) is read for the run's active
// period only: one row per employee of that period's payroll, with its figures and the employee's
// name through the relation to the employees, on either back end. A run that does not name the
// period is refused, and reads nothing.
TEST_P(GeneraReporteBackendTest, theBalanceOfThePeriodReadsTheActivePeriodsPayrolls)
{
    auto admin = this->admin();
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const int year = sqlScalar(demo, QStringLiteral("SELECT MAX(PE_YEAR) FROM NOMINA")).toInt();
    const OleVariant descripcion = agente(
        89, {QStringLiteral("TMPBALAN.CB_CODIGO"), QStringLiteral("COLABORA.PRETTYNAME"),
             QStringLiteral("TMPBALAN.NO_PERCEPC"), QStringLiteral("TMPBALAN.NO_NETO"),
             QStringLiteral("TMPBALAN.PE_NUMERO"), QStringLiteral("C(1002)"), QStringLiteral("c( 1 )")});
    // A stamped week with its amounts, the week still to be calculated, and a week with no payroll.
    for (const int numero : {1, 3, 40}) {
        SCOPED_TRACE(numero);
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year);
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addInteger(QStringLiteral("Numero"), numero);
        const AppserverTestReply reply = corre(*admin, "GeneraSQL", demoAdmin(), descripcion, p.varValues());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet filas;
        filas.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        QStringList vistas;
        for (filas.first(); !filas.eof(); filas.next()) {
            EXPECT_EQ(filas.fieldAt(4).asInteger(), numero);
            // A concept's amount: the net pay's system concept, and the salary's movements.
            vistas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(filas.fieldAt(0).asInteger())
                          .arg(filas.fieldAt(1).asString())
                          .arg(filas.fieldAt(2).asFloat(), 0, 'f', 2)
                          .arg(filas.fieldAt(3).asFloat(), 0, 'f', 2)
                          .arg(filas.fieldAt(5).asFloat(), 0, 'f', 2)
                          .arg(filas.fieldAt(6).asFloat(), 0, 'f', 2);
        }
        QStringList esperadas;
        QSqlQuery q =
            sqlExec(demo,
                    QStringLiteral("SELECT N.CB_CODIGO, C.PRETTYNAME, N.NO_PERCEPC, N.NO_NETO, (SELECT "
                                   "COALESCE(SUM(M.MO_PERCEPC), 0) FROM MOVIMIEN M WHERE M.PE_YEAR = "
                                   "N.PE_YEAR AND M.PE_TIPO = N.PE_TIPO AND M.PE_NUMERO = N.PE_NUMERO "
                                   "AND M.CB_CODIGO = N.CB_CODIGO AND M.CO_NUMERO = 1) FROM "
                                   "NOMINA N JOIN COLABORA C ON C.CB_CODIGO = N.CB_CODIGO WHERE "
                                   "N.PE_YEAR = ? AND N.PE_TIPO = 1 AND N.PE_NUMERO = ?"),
                    {year, numero});
        while (q.next()) {
            esperadas << QStringLiteral("%1|%2|%3|%4|%4|%5")
                             .arg(q.value(0).toInt())
                             .arg(q.value(1).toString())
                             .arg(q.value(2).toDouble(), 0, 'f', 2)
                             .arg(q.value(3).toDouble(), 0, 'f', 2)
                             .arg(q.value(4).toDouble(), 0, 'f', 2);
        }
        vistas.sort();
        esperadas.sort();
        EXPECT_EQ(vistas, esperadas);
        if (numero == 1) {
            ASSERT_FALSE(esperadas.isEmpty());
            EXPECT_FALSE(esperadas.join(QString()).contains(QStringLiteral("|0.00|0.00|")));
        }
        if (numero == 40) {
            EXPECT_TRUE(esperadas.isEmpty());
        }
    }
    // Without the period, or with part of it, nothing is read.
    VelaParams sinNumero;
    sinNumero.addInteger(QStringLiteral("Year"), year);
    sinNumero.addInteger(QStringLiteral("Tipo"), 1);
    for (const OleVariant &parametros : {OleVariant(), sinNumero.varValues()}) {
        const AppserverTestReply reply = corre(*admin, "GeneraSQL", demoAdmin(), descripcion, parametros);
        EXPECT_TRUE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8("periodo activo")))
            << reply.message().toStdString();
        EXPECT_FALSE(reply.body.contains("AgenteSQL"));
    }
}

// A company's database from before the balance, with a payroll: bringing it up to date adds the
// balance over the payroll it had, and the balance's dictionary entry whose every field is a column
// of it, related to the employees and the periods; a company whose entity 89 is a table of its own
// keeps its entry untouched.
TEST_F(GeneraReporteTest, theBalanceComesToAnExistingCompanyWithItsPayrollsKept)
{
    const std::vector<SchemaScript> scripts =
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/empresa"));
    const auto script = std::find_if(scripts.begin(), scripts.end(), [](const SchemaScript &s) {
        return s.name.endsWith(QLatin1String("_reporteadordd_balance_periodo.sql"));
    });
    ASSERT_NE(script, scripts.end());
    for (const bool propia : {false, true}) {
        SCOPED_TRACE(propia ? "an entity 89 of its own" : "no entity 89");
        // A company as it was before the balance: the script's view and rows taken away, and the
        // script no longer recorded.
        const QString codigo = propia ? QStringLiteral("BALPROPIO") : QStringLiteral("BALNUEVO");
        appserverTestCreaEmpresa(server->storage(), codigo, codigo);
        const QSqlDatabase db = server->storage().empresa(codigo);
        for (const char *sql :
             {"DROP VIEW TMPBALAN", "DELETE FROM R_MOD_ENT WHERE EN_CODIGO = 89",
              "DELETE FROM R_RELACION WHERE EN_CODIGO = 89", "DELETE FROM R_ATRIBUTO WHERE EN_CODIGO = 89",
              "DELETE FROM R_ENTIDAD WHERE EN_CODIGO = 89"}) {
            sqlExec(db, QString::fromLatin1(sql));
        }
        sqlExec(db, QStringLiteral("DELETE FROM SCHEMA_SCRIPT WHERE SS_NOMBRE = ?"), {script->name});
        sqlExec(db, QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_PERCEPC, "
                                   "NO_DEDUCCI, NO_NETO) VALUES (2026, 1, 5, 7, 1500.5, 200.5, 1300)"));
        if (propia) {
            sqlExec(db, QStringLiteral("INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO) "
                                       "VALUES (89, 'NOMINA', 'Balance propio', 2)"));
        }
        EXPECT_EQ(server->storage().actualizaEmpresa(codigo), int(scripts.size()));
        EXPECT_TRUE(
            sqlScalar(db, QStringLiteral("SELECT 1 FROM SCHEMA_SCRIPT WHERE SS_NOMBRE = ?"), {script->name})
                .isValid());
        {
            QSqlQuery fila = sqlExec(db, QStringLiteral("SELECT PE_YEAR, PE_NUMERO, CB_CODIGO, NO_PERCEPC, "
                                                        "NO_DEDUCCI, NO_NETO FROM TMPBALAN"));
            ASSERT_TRUE(fila.next());
            EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(fila.value(0).toInt())
                          .arg(fila.value(1).toInt())
                          .arg(fila.value(2).toInt())
                          .arg(fila.value(3).toDouble())
                          .arg(fila.value(4).toDouble())
                          .arg(fila.value(5).toDouble()),
                      QStringLiteral("2026|5|7|1500.5|200.5|1300"));
            EXPECT_FALSE(fila.next());
            fila.finish();

            EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT EN_TABLA || '|' || EN_TITULO FROM R_ENTIDAD WHERE "
                                                   "EN_CODIGO = 89"))
                          .toString(),
                      propia ? QStringLiteral("NOMINA|Balance propio")
                             : QString::fromUtf8("TMPBALAN|Balance del periodo de nómina"));
            const QSqlRecord columnas = db.record(QStringLiteral("TMPBALAN"));
            QStringList campos;
            QSqlQuery q = sqlExec(
                db, QStringLiteral("SELECT AT_CAMPO FROM R_ATRIBUTO WHERE EN_CODIGO = 89 ORDER BY AT_ORDEN"));
            while (q.next()) {
                campos << q.value(0).toString();
                EXPECT_TRUE(columnas.contains(campos.last())) << campos.last().toStdString();
            }
            q.finish();
            QStringList relaciones;
            QSqlQuery r = sqlExec(db, QStringLiteral("SELECT RL_ENTIDAD, RL_CAMPOS, RL_INNER FROM R_RELACION "
                                                     "WHERE EN_CODIGO = 89 ORDER BY RL_ENTIDAD"));
            while (r.next()) {
                relaciones << QStringLiteral("%1:%2:%3")
                                  .arg(r.value(0).toInt())
                                  .arg(r.value(1).toString(), r.value(2).toString());
            }
            r.finish();
            if (propia) {
                EXPECT_TRUE(campos.isEmpty());
                EXPECT_TRUE(relaciones.isEmpty());
            } else {
                EXPECT_EQ(campos.mid(0, 4),
                          (QStringList{QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"),
                                       QStringLiteral("PE_NUMERO"), QStringLiteral("CB_CODIGO")}));
                EXPECT_EQ(relaciones, (QStringList{QStringLiteral("10:CB_CODIGO:S"),
                                                   QStringLiteral("54:PE_YEAR,PE_TIPO,PE_NUMERO:S")}));
            }
        }
    }
}

// A condition names a confidential field only where the field's name stands whole. One that the
// filter grammar reads names the fields it reads, its quoted texts are values; in one that runs as
// SQL the name counts in any case and inside quotes too, and a longer name that holds it names
// something else. A dictionary filter on a confidential field asks the right as well, and one on a
// plain field restricts the rows. The group holds the free query's right for the SQL ones.
TEST_F(GeneraReporteTest, aConditionNamesAFieldOnlyAsAWholeWord)
{
    daConsultaLibre();
    auto usuario = this->usuario();
    const struct
    {
        const char *condicion;
        bool deDiccionario;
        bool confidencial;
    } casos[] = {
        {"COLABORA.CB_APE_PAT <> 'CB_SALARIO'", false, false},
        {"COLABORA.CB_APE_PAT <> 'x' OR 1=CB_SALARIO", false, true},
        {"LENGTH(COLABORA.CB_APE_PAT) <> LENGTH('CB_SALARIO')", false, true},
        {"LENGTH(COLABORA.CB_APE_PAT) <> LENGTH('cb_salario')", false, true},
        {"LENGTH(COLABORA.CB_APE_PAT) <> LENGTH('XCB_SALARIO')", false, false},
        {"LENGTH(COLABORA.CB_APE_PAT) <> LENGTH('CB_SALARIO_2')", false, false},
        {"LENGTH(COLABORA.CB_APE_PAT) <> LENGTH('CB_SALARIO9')", false, false},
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
