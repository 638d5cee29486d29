/*
 * Serves the reading and saving of an employee's competences and their evaluations, together with
 * three derived lists: the training plan, the skills matrix and the course matrix. The operations
 * returned to the server hold the request handlers. The handlers read two stored tables from a
 * catalogue built once, and the plan and the skills matrix from table definitions whose columns
 * are SQL subqueries. The course matrix runs its own statement and computes the due dates row by
 * row. Saves go through a shared routine that receives a row check, which refuses rows naming an
 * unknown employee, competence or level.
 */
#include "appserver/recursos/competencias_empleado_servidor.h"
#include "appserver/recursos/seguros_empleado_servidor.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

namespace cardo {

namespace {

// Both tables point at COMPETEN through the same column, so only the constraint's name changes
// between callers. The same names appear in kCesFamilias, from where cesRechazo puts them in its
// message.
TableReference cesReferencia(const char *nombre)
{
    return {QString::fromLatin1(nombre),
            {QStringLiteral("CC_CODIGO")},
            QStringLiteral("COMPETEN"),
            {QStringLiteral("CC_CODIGO")}};
}

// EMP_COMPET is keyed by employee and competence, so it holds one current level for each pair.
// EMP_EVALUA adds EC_FECHA to the key and so keeps a history; the subqueries that take the latest
// evaluation count on that date being unique within a pair.
TableCatalog cesCreaCatalogo()
{
    TableCatalog catalog;
    TableDef competencias = tablaDef(
        "EMP_COMPET",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CC_CODIGO", FieldType::String, 6, true),
         columna("NC_NIVEL", FieldType::Integer, 0, true), columna("ECC_FECHA", FieldType::Date),
         columna("ECC_COMENT", FieldType::String, 255), columna("RC_FEC_INI", FieldType::Date),
         columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("CC_CODIGO")});
    competencias.references.push_back(cesReferencia("C_EMP_COMP"));
    catalog.add(std::move(competencias));
    TableDef evaluaciones = tablaDef(
        "EMP_EVALUA",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CC_CODIGO", FieldType::String, 6, true),
         columna("EC_FECHA", FieldType::DateTime, 0, true), columna("NC_NIVEL", FieldType::Integer, 0, true),
         columna("EC_COMENT", FieldType::String, 255), columna("RC_FEC_INI", FieldType::Date),
         columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("CC_CODIGO"), QStringLiteral("EC_FECHA")});
    evaluaciones.references.push_back(cesReferencia("C_EVA_COMP"));
    // Newest evaluation first; the competence code settles the order of evaluations that share a
    // date and time.
    evaluaciones.orderBy = QStringLiteral("EC_FECHA DESC, CC_CODIGO");
    catalog.add(std::move(evaluaciones));
    return catalog;
}

// A fragment, not a full query: the statement that embeds it must have a table with alias M that
// carries CC_CODIGO. It gives null when the competence has no revision.
const QString kCesUltimaRevision =
    QStringLiteral("(SELECT MAX(R.RC_FEC_INI) FROM COMP_REV R WHERE R.CC_CODIGO = M.CC_CODIGO)");
// Needs the aliases E (employee) and M (competence) in the enclosing query. An employee with no
// recorded level counts as 0 rather than null, so the result can be compared directly with a
// required level.
const QString kCesNivelActual = QStringLiteral(
    "COALESCE((SELECT C.NC_NIVEL FROM EMP_COMPET C WHERE C.CB_CODIGO = E.CB_CODIGO AND C.CC_CODIGO = "
    "M.CC_CODIGO), 0)");

// Why a new or changed row cannot be written; empty when it can.
QString cesRechazo(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s,
                   const char *restriccion)
{
    // Only inserted and modified rows are checked; a deletion passes at once, even if its employee
    // or competence no longer exists.
    if (delta.status[s] != DeltaStatus::Inserted && delta.status[s] != DeltaStatus::Modified) {
        return {};
    }
    const auto valor = [&](const char *campo) {
        return valorFinalDelPaquete(delta, campoDelPaquete(delta, campo), s);
    };
    // The checks run from the general to the particular, and the first that fails decides the
    // message: employee, competence, revision, then level. A scalar that comes back invalid means
    // that no row matched.
    const QVariant empleado = valor("CB_CODIGO");
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado}).isValid()) {
        return QStringLiteral("No Existe el Empleado #%1").arg(empleado.toInt());
    }
    const QString competencia = valor("CC_CODIGO").toString();
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM COMPETEN WHERE CC_CODIGO = ?"), {competencia})
             .isValid()) {
        // The text takes the form of a database constraint error, with the verb following the
        // row's status. An inserted EMP_COMPET row with an unknown competence gives INSERT and
        // "C_EMP_COMP"; a modified EMP_EVALUA row gives UPDATE and "C_EVA_COMP".
        return QStringLiteral("The %1 statement CONFLICTED WITH THE FOREIGN KEY constraint \"%2\".")
            .arg(delta.status[s] == DeltaStatus::Inserted ? QStringLiteral("INSERT")
                                                          : QStringLiteral("UPDATE"),
                 QString::fromLatin1(restriccion));
    }
    // A new row needs a competence with at least one revision in COMP_REV, whatever its date.
    // Modified rows skip this test, so a change to an existing row is not refused for lack of a
    // revision.
    if (delta.status[s] == DeltaStatus::Inserted &&
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM COMP_REV WHERE CC_CODIGO = ?"), {competencia})
             .isValid()) {
        return QStringLiteral(
            "The INSERT statement CONFLICTED WITH THE FOREIGN KEY constraint \"C_REV_COMP\". The conflict "
            "occurred in table \"COMP_REV\".");
    }
    // Levels belong to a competence, so the pair is looked up: level 3 may exist for one
    // competence and not for another. A null level matches nothing in SQL and is refused too,
    // shown as 0 in the message because of toInt().
    const QVariant nivel = valor("NC_NIVEL");
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM COMP_NIV WHERE CC_CODIGO = ? AND NC_NIVEL = ?"),
                   {competencia, nivel})
             .isValid()) {
        return QString::fromUtf8("No Existe el Nivel %1 de la Competencia %2")
            .arg(nivel.toInt())
            .arg(competencia);
    }
    return {};
}

// Ties the read and write operation names to their table and to the constraint quoted when the
// competence is unknown. One entry yields two operations.
struct CesFamilia
{
    const char *lee;
    const char *graba;
    const char *tabla;
    const char *restriccion;
};

// The handlers keep pointers to these entries, so the array must have static storage; a local
// array would leave them dangling once operaciones returns. The table names must match those in
// the catalogue.
constexpr CesFamilia kCesFamilias[] = {
    {"GetCompetenciasEmp", "GrabaCompetenciasEmp", "EMP_COMPET", "C_EMP_COMP"},
    {"GetEvaluaCompEmp", "GrabaEvaluaCompEmp", "EMP_EVALUA", "C_EVA_COMP"},
};

// A text parameter of the request's list; empty when it is not there.
QString cesParametro(const VelaParams &params, const char *nombre)
{
    // Trimming makes a value of blanks the same as an absent one, and callers take empty as "do
    // not filter".
    const int i = params.indexOf(QString::fromLatin1(nombre));
    return i < 0 ? QString() : params.at(i).value.toString().trimmed();
}

// A Boolean of the request's list; the default when it is not there or empty.
bool cesBooleano(const VelaParams &params, const char *nombre, bool omision)
{
    // The default covers three cases: the parameter is missing, empty or null. Only a real value
    // reaches toBool(), so an empty one is not taken as false when the default is true.
    const int i = params.indexOf(QString::fromLatin1(nombre));
    if (i < 0 || params.at(i).value.isEmpty() || params.at(i).value.isNull()) {
        return omision;
    }
    return params.at(i).value.toBool();
}

// A null column becomes an invalid QDate, which is how the caller tells "no date" apart from a
// real one.
QDate cesFechaColumna(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// Dates go into the packet as DateTime's day number, and an invalid date goes as a null QVariant,
// so a missing date does not turn into some day count.
QVariant cesDias(const QDate &d)
{
    return d.isValid() ? QVariant(DateTime::fromQDate(d).days()) : QVariant();
}

} // namespace

// Built on the first call and kept for the life of the process, so the reference and the tables
// taken from it stay valid in later requests. Initialisation of a local static is thread-safe in
// C++.
const TableCatalog &CompetenciasEmpleadoServidor::catalogo()
{
    static const TableCatalog catalog = cesCreaCatalogo();
    return catalog;
}

// The definition has no employee condition of its own; the operation adds it as an equality on
// CB_CODIGO. The aliases P in the columns refer to the derived table set in def.from.
TableDef CompetenciasEmpleadoServidor::planCapacitacion()
{
    // A template whose %1 is the column wanted. It is filled with NC_NIVEL and with US_CODIGO, and
    // both come from the same evaluation, since the key allows no two with equal EC_FECHA for one
    // employee and competence.
    const QString ultimaEvaluacion =
        QStringLiteral("(SELECT V.%1 FROM EMP_EVALUA V WHERE V.CB_CODIGO = P.CB_CODIGO AND V.CC_CODIGO = "
                       "P.CC_CODIGO ORDER BY V.EC_FECHA DESC LIMIT 1)");
    // NC_ACTUAL is the recorded level, 0 if none, while EC_NIVEL is the latest evaluation's and
    // stays null without one. CU_CODIGO takes the course with the lowest CC_ORDEN, and the
    // smallest code on a tie: with B and C at order 1 and A at order 2, it gives B. PC_GLOBAL and
    // CP_CODIGO are part of the key because a competence can come both from the position and
    // individually, or from several groups.
    TableDef def = tablaDef(
        "PLAN_CAPACITA",
        {columna("CB_CODIGO", FieldType::Integer, 0, true, QStringLiteral("P.CB_CODIGO"), true),
         columna("PC_GLOBAL", FieldType::String, 10, true, QStringLiteral("P.PC_GLOBAL"), true),
         columna("CP_CODIGO", FieldType::String, 6, true, QStringLiteral("P.CP_CODIGO"), true),
         columna("CC_CODIGO", FieldType::String, 6, true, QStringLiteral("P.CC_CODIGO"), true),
         columna("NC_NIVEL", FieldType::Integer, 0, false, QStringLiteral("P.NC_NIVEL"), true),
         columna("NC_DESCRIP", FieldType::String, 40, false,
                 QStringLiteral("(SELECT N.NC_DESCRIP FROM COMP_NIV N WHERE N.CC_CODIGO = P.CC_CODIGO AND "
                                "N.NC_NIVEL = P.NC_NIVEL)"),
                 true),
         columna(
             "NC_ACTUAL", FieldType::Integer, 0, false,
             QStringLiteral("COALESCE((SELECT C.NC_NIVEL FROM EMP_COMPET C WHERE C.CB_CODIGO = P.CB_CODIGO "
                            "AND C.CC_CODIGO = P.CC_CODIGO), 0)"),
             true),
         columna("EC_NIVEL", FieldType::Integer, 0, false, ultimaEvaluacion.arg(QStringLiteral("NC_NIVEL")),
                 true),
         columna(
             "CU_CODIGO", FieldType::String, 6, false,
             QStringLiteral("(SELECT MIN(K.CU_CODIGO) FROM COMP_CUR K WHERE K.CC_CODIGO = P.CC_CODIGO AND "
                            "K.CC_ORDEN = (SELECT MIN(K2.CC_ORDEN) FROM COMP_CUR K2 WHERE K2.CC_CODIGO = "
                            "P.CC_CODIGO))"),
             true),
         columna(
             "EC_FECHA", FieldType::DateTime, 0, false,
             QStringLiteral("(SELECT MAX(V.EC_FECHA) FROM EMP_EVALUA V WHERE V.CB_CODIGO = P.CB_CODIGO AND "
                            "V.CC_CODIGO = P.CC_CODIGO)"),
             true),
         columna("US_CODIGO", FieldType::Integer, 0, false, ultimaEvaluacion.arg(QStringLiteral("US_CODIGO")),
                 true),
         columna("Observaciones", FieldType::String, 255, false, QStringLiteral("P.OBSERVA"), true),
         columna("RC_FEC_INI", FieldType::Date, 0, false,
                 QStringLiteral("(SELECT MAX(R.RC_FEC_INI) FROM COMP_REV R WHERE R.CC_CODIGO = P.CC_CODIGO)"),
                 true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PC_GLOBAL"), QStringLiteral("CP_CODIGO"),
         QStringLiteral("CC_CODIGO")});
    // Every competence the employee must have: those of the active groups of the position's profile
    // and the employee's individual ones, each at its required level.
    def.from = QStringLiteral(
        "(SELECT E.CB_CODIGO, 'Puesto' AS PC_GLOBAL, M.CP_CODIGO, M.CC_CODIGO, M.NC_NIVEL, "
        "CAST(NULL AS VARCHAR(255)) AS OBSERVA, 1 AS ORDEN FROM EMPLEADO E JOIN PTO_GPOCOMP G ON G.PU_CODIGO "
        "= "
        "E.CB_PUESTO AND G.PP_ACTIVO = 'S' JOIN MAT_PERF M ON M.CP_CODIGO = G.CP_CODIGO UNION ALL SELECT "
        "C.CB_CODIGO, 'Individual', '', C.CC_CODIGO, C.NC_NIVEL, C.ECC_COMENT, 2 FROM EMP_COMPET C) P");
    // ORDEN is 1 for the position's rows and 2 for the individual ones, so the former come first.
    // UNION ALL keeps both when a competence is in each half; in the individual row the required
    // level and NC_ACTUAL are read from the same EMP_COMPET record.
    def.orderBy = QStringLiteral("P.ORDEN, P.CP_CODIGO, P.CC_CODIGO");
    return def;
}

// The expressions use alias E, so these columns fit only a query that names EMPLEADO that way.
std::vector<TableColumn> CompetenciasEmpleadoServidor::nivelesEmpleado()
{
    std::vector<TableColumn> niveles;
    for (int n = 1; n <= 9; ++n) {
        niveles.push_back(columna(QStringLiteral("Nivel_%1").arg(n), FieldType::String, 6, false,
                                  QStringLiteral("E.CB_NIVEL%1").arg(n), true));
    }
    return niveles;
}

// One row for each active employee, active group of the position and competence of that group. The
// level held is compared with the one required: if the latest evaluation gives 2, the recorded
// level is 3 and 3 is required, NC_NIVEL is 2 and PC_PESO is 0, because the evaluation wins over
// the record.
TableDef CompetenciasEmpleadoServidor::matrizHabilidades()
{
    // The level held: the latest evaluation's, else the one recorded for the employee.
    const QString nivel =
        QStringLiteral(
            "COALESCE((SELECT V.NC_NIVEL FROM EMP_EVALUA V WHERE V.CB_CODIGO = E.CB_CODIGO AND V.CC_CODIGO = "
            "M.CC_CODIGO ORDER BY V.EC_FECHA DESC LIMIT 1), %1)")
            .arg(kCesNivelActual);
    // The level expression is repeated inside PC_PESO, so both columns follow the same rule. It
    // ends in 0 when there is neither evaluation nor record, which leaves PC_PESO at 0 for any
    // required level above 0.
    std::vector<TableColumn> columnas = {
        columna("CB_CODIGO", FieldType::Integer, 0, true, QStringLiteral("E.CB_CODIGO"), true),
        columna("PRETTYNAME", FieldType::String, 100, false,
                QStringLiteral("CAST(E.CB_CODIGO AS VARCHAR(10)) || ' : ' || E.CB_APE_PAT || ' ' || "
                               "COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES"),
                true),
        columna("PU_CODIGO", FieldType::String, 6, false, QStringLiteral("E.CB_PUESTO"), true),
        columna(
            "PU_DESCRIP", FieldType::String, 30, false,
            QStringLiteral("COALESCE((SELECT P.PU_DESCRIP FROM PUESTO P WHERE P.PU_CODIGO = E.CB_PUESTO), "
                           "E.CB_PUESTO)"),
            true),
        columna("CP_CODIGO", FieldType::String, 6, true, QStringLiteral("M.CP_CODIGO"), true),
        columna("CP_ELEMENT", FieldType::String, 40, false,
                QStringLiteral("(SELECT F.CP_ELEMENT FROM CPERFIL F WHERE F.CP_CODIGO = M.CP_CODIGO)"), true),
        columna("CC_CODIGO", FieldType::String, 6, true, QStringLiteral("M.CC_CODIGO"), true),
        columna("CC_ELEMENT", FieldType::String, 40, false,
                QStringLiteral("(SELECT C.CC_ELEMENT FROM COMPETEN C WHERE C.CC_CODIGO = M.CC_CODIGO)"),
                true),
        columna("NC_REQUIER", FieldType::Integer, 0, false, QStringLiteral("M.NC_NIVEL"), true),
        columna("NC_DESCRIP", FieldType::String, 40, false,
                QStringLiteral("(SELECT N.NC_DESCRIP FROM COMP_NIV N WHERE N.CC_CODIGO = M.CC_CODIGO AND "
                               "N.NC_NIVEL = M.NC_NIVEL)"),
                true),
        columna("NC_NIVEL", FieldType::Integer, 0, false, nivel, true),
        columna("PC_PESO", FieldType::Integer, 0, false,
                QStringLiteral("CASE WHEN %1 >= M.NC_NIVEL THEN 1 ELSE 0 END").arg(nivel), true),
        columna("RC_FEC_INI", FieldType::Date, 0, false, kCesUltimaRevision, true)};
    // The vector returned by the call lives until the loop ends, so its elements can be moved out
    // instead of copied.
    for (TableColumn &n : nivelesEmpleado()) {
        columnas.push_back(std::move(n));
    }
    TableDef def =
        tablaDef("MATRIZ_HABILIDADES", std::move(columnas),
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("CP_CODIGO"), QStringLiteral("CC_CODIGO")});
    // The joins are inner: an employee whose position has no active group, or only groups without
    // rows in MAT_PERF, does not appear at all. CB_ACTIVO sits in the join condition, which for an
    // inner join filters just as WHERE would.
    def.from = QStringLiteral("EMPLEADO E JOIN PTO_GPOCOMP G ON G.PU_CODIGO = E.CB_PUESTO AND G.PP_ACTIVO = "
                              "'S' AND E.CB_ACTIVO = 'S' "
                              "JOIN MAT_PERF M ON M.CP_CODIGO = G.CP_CODIGO");
    def.orderBy = QStringLiteral("E.CB_CODIGO, M.CP_CODIGO, M.CC_CODIGO");
    return def;
}

// The order here is a contract with leeMatrizCursos, which fills its rows by position: fifteen
// fixed columns and then the nine levels. A column added or moved must be changed there too.
std::vector<TableColumn> CompetenciasEmpleadoServidor::columnasMatrizCursos()
{
    std::vector<TableColumn> columnas = {
        columna("CB_CODIGO", FieldType::Integer),     columna("PRETTYNAME", FieldType::String, 100),
        columna("PU_CODIGO", FieldType::String, 6),   columna("PU_DESCRIP", FieldType::String, 30),
        columna("CU_CODIGO", FieldType::String, 6),   columna("CU_NOMBRE", FieldType::String, 50),
        columna("CT_ELEMENT", FieldType::String, 30), columna("CC_ELEMENT", FieldType::String, 30),
        columna("TU_DESCRIP", FieldType::String, 30), columna("EN_OPCIONA", FieldType::String, 1),
        columna("CU_STPS", FieldType::String, 1),     columna("KC_FEC_PRO", FieldType::Date),
        columna("KC_FEC_TOM", FieldType::Date),       columna("CM_TOMADO", FieldType::String, 1),
        columna("TOMADO", FieldType::Integer)};
    for (int n = 1; n <= 9; ++n) {
        columnas.push_back(columna(QStringLiteral("Nivel_%1").arg(n), FieldType::String, 6));
    }
    return columnas;
}

// Builds one statement from a fixed body and the optional filters, then writes the packet row by
// row. The due date and the taken marks are not selected; they are worked out in the loop from the
// seniority date, the days, the fixed date and the last course record.
QByteArray CompetenciasEmpleadoServidor::leeMatrizCursos(const QSqlDatabase &db, const VelaParams &params)
{
    // Every filter is a fixed clause with its value bound; none of the request's text reaches the SQL.
    QString sql = QStringLiteral(
        "SELECT E.CB_CODIGO, CAST(E.CB_CODIGO AS VARCHAR(10)) || ' : ' || E.CB_APE_PAT || ' ' || "
        "COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES, E.CB_PUESTO, "
        "COALESCE(P.PU_DESCRIP, E.CB_PUESTO), M.CU_CODIGO, C.CU_NOMBRE, "
        "(SELECT T.TB_ELEMENT FROM TCURSO T WHERE T.TB_CODIGO = C.CU_CLASIFI), "
        "(SELECT K.TB_ELEMENT FROM CLASIFICURSO K WHERE K.TB_CODIGO = C.CU_CLASE), "
        "(SELECT U.TU_DESCRIP FROM TURNO U WHERE U.TU_CODIGO = E.CB_TURNO), M.EN_OPCIONA, C.CU_STPS, "
        "E.CB_FEC_ANT, M.EN_DIAS, "
        "(SELECT MAX(K.KC_FEC_TOM) FROM KARCURSO K WHERE K.CB_CODIGO = E.CB_CODIGO AND K.CU_CODIGO = "
        "M.CU_CODIGO), E.CB_NIVEL1, E.CB_NIVEL2, E.CB_NIVEL3, E.CB_NIVEL4, E.CB_NIVEL5, E.CB_NIVEL6, "
        "E.CB_NIVEL7, E.CB_NIVEL8, E.CB_NIVEL9, M.EP_FECHA FROM EMPLEADO E JOIN ("
        // The courses of the position's training matrix, then the ones programmed to the employee
        // alone that the position does not already program.
        "SELECT X.CB_CODIGO, N.CU_CODIGO, N.EN_OPCIONA, N.EN_DIAS, CAST(NULL AS DATE) AS EP_FECHA FROM "
        "EMPLEADO X JOIN ENTRENA N ON N.PU_CODIGO = X.CB_PUESTO UNION ALL SELECT G.CB_CODIGO, G.CU_CODIGO, "
        "G.EP_OPCIONA, G.EP_DIAS, CASE WHEN G.EP_PORDIAS = 'N' THEN G.EP_FECHA END FROM EMP_PROG G WHERE "
        "NOT EXISTS (SELECT 1 FROM EMPLEADO Y JOIN ENTRENA Z ON Z.PU_CODIGO = Y.CB_PUESTO WHERE "
        "Y.CB_CODIGO = G.CB_CODIGO AND Z.CU_CODIGO = G.CU_CODIGO)) M ON M.CB_CODIGO = E.CB_CODIGO "
        "JOIN CURSO C ON C.CU_CODIGO = M.CU_CODIGO LEFT JOIN PUESTO P ON P.PU_CODIGO = E.CB_PUESTO WHERE "
        "E.CB_ACTIVO = 'S' AND COALESCE(C.CU_ACTIVO, 'S') = 'S'");
    // Values are bound by position, so each must be appended in the same step as its question
    // mark.
    QVariantList valores;
    // Optional courses are included unless the request says otherwise. When they are left out, a
    // null EN_OPCIONA counts as 'S', so a course without the mark is dropped as well.
    if (!cesBooleano(params, "Opcionales", true)) {
        sql += QStringLiteral(" AND COALESCE(M.EN_OPCIONA, 'S') <> 'S'");
    }
    if (cesBooleano(params, "SoloSTPS", false)) {
        sql += QStringLiteral(" AND C.CU_STPS = 'S'");
    }
    // Pairs the request's parameter name with the SQL column it filters. The column is put into
    // the statement as text, so it must come from this list and not from the request.
    std::vector<std::pair<QString, QString>> filtros = {
        {QStringLiteral("Puesto"), QStringLiteral("E.CB_PUESTO")},
        {QStringLiteral("Curso"), QStringLiteral("M.CU_CODIGO")},
        {QStringLiteral("Turno"), QStringLiteral("E.CB_TURNO")},
        {QStringLiteral("TipoCurso"), QStringLiteral("C.CU_CLASIFI")},
        {QStringLiteral("ClaseCurso"), QStringLiteral("C.CU_CLASE")}};
    // The parameters are Nivel1 to Nivel9, without the underscore that the result columns Nivel_1
    // to Nivel_9 carry.
    for (int n = 1; n <= 9; ++n) {
        filtros.emplace_back(QStringLiteral("Nivel%1").arg(n), QStringLiteral("E.CB_NIVEL%1").arg(n));
    }
    // Filters that are present combine with AND. With Puesto "P1" and Turno "T2" the statement
    // gains "AND E.CB_PUESTO = ? AND E.CB_TURNO = ?" and the list holds P1, T2.
    for (const auto &[parametro, columna] : filtros) {
        const QString valor = cesParametro(params, parametro.toLatin1().constData());
        if (!valor.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(columna);
            valores.push_back(valor);
        }
    }
    sql += QStringLiteral(" ORDER BY E.CB_CODIGO, M.CU_CODIGO");
    // This definition only gives the writer its fields; the SQL above does not come from it.
    TableDef def;
    def.name = QStringLiteral("MATRIZ_CURSOS");
    def.columns = columnasMatrizCursos();
    DataPacketWriter writer(DeltaAnidado::campos(def));
    QSqlQuery q = sqlExec(db, sql, valores);
    while (q.next()) {
        // A course programmed to the employee on a fixed date takes that date; the others fall due
        // their days after the seniority date.
        const QDate fija = cesFechaColumna(q.value(23));
        // Indexes into the SELECT list: 11 is CB_FEC_ANT, 12 EN_DIAS, 13 the latest KC_FEC_TOM, 14
        // to 22 the levels and 23 EP_FECHA. Inserting a column in the statement shifts them.
        const QDate antiguedad = cesFechaColumna(q.value(11));
        // The fixed date wins; a course of the position has none, as its half of the union selects
        // null. Otherwise seniority of 10 January plus 30 days gives 9 February, and null days
        // count as 0. With neither date the course is listed without a due date.
        const QDate programada = fija.isValid()         ? fija
                                 : antiguedad.isValid() ? antiguedad.addDays(q.value(12).toInt())
                                                        : QDate();
        // The latest date in the course history, whether before or after the due date: any dated
        // record marks the course as taken.
        const QDate tomado = cesFechaColumna(q.value(13));
        std::vector<QVariant> fila = {q.value(0),
                                      q.value(1),
                                      q.value(2),
                                      q.value(3),
                                      q.value(4),
                                      q.value(5),
                                      q.value(6),
                                      q.value(7),
                                      q.value(8),
                                      q.value(9),
                                      q.value(10),
                                      cesDias(programada),
                                      cesDias(tomado),
                                      tomado.isValid() ? QStringLiteral("S") : QStringLiteral("N"),
                                      tomado.isValid() ? 1 : 0};
        // Appends the levels last, as columnasMatrizCursos declares them: n = 0 reads column 14,
        // CB_NIVEL1, and n = 8 reads column 22, CB_NIVEL9.
        for (int n = 0; n < 9; ++n) {
            fila.push_back(q.value(14 + n));
        }
        writer.addRow(fila);
    }
    return writer.packet();
}

// The handlers run after this function has returned, so they capture pointers by value. The
// storage and the rights table belong to the caller and must outlive the returned rows.
std::vector<OperationRow> CompetenciasEmpleadoServidor::operaciones(ServerStorage &storage,
                                                                    RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    std::vector<OperationRow> rows;
    for (const CesFamilia &f : kCesFamilias) {
        // Copied into a pointer so that the lambdas capture the address of the array's entry and
        // not the loop's reference.
        const CesFamilia *familia = &f;
        rows.push_back(
            {QString::fromLatin1(f.lee), Acceso::ConDerecho, kDerechoCompetencias, DerechoConsulta,
             [almacen, familia](OperationCall &call, JsonWriter &out) {
                 const RequestReader r(call.request, call.operationName);
                 TableRead read;
                 read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))}};
                 DeltaRequest::writePacket(out, DataSetOperations::readTable(
                                                    almacen->empresaSoloLectura(call.empresa),
                                                    catalogo().table(QLatin1String(familia->tabla)), read));
             },
             true});
        // The writes check the bits of the changes they carry.
        rows.push_back(
            {QString::fromLatin1(f.graba), Acceso::ConSesion, 0, 0,
             [almacen, derechos, familia](OperationCall &call, JsonWriter &out) {
                 // The operation itself asks only for a session, so the rights table and the
                 // right's number are passed on for the check. The row check carries the family's
                 // constraint name, which lets one function serve both tables.
                 grabaRegistrosEmpleado(
                     *almacen, *derechos, call, out, catalogo(),
                     catalogo().table(QLatin1String(familia->tabla)), kDerechoCompetencias,
                     QStringLiteral("las competencias del empleado"),
                     [familia](const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s) {
                         return cesRechazo(db, delta, s, familia->restriccion);
                     });
             },
             true});
    }
    rows.push_back(
        {QStringLiteral("GetPlanCapacitacion"), Acceso::ConDerecho, kDerechoPlan, DerechoConsulta,
         [almacen](OperationCall &call, JsonWriter &out) {
             const RequestReader r(call.request, call.operationName);
             TableRead read;
             read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))}};
             // Built on the first request and shared by later ones; it must hold nothing that
             // depends on the request, which is why the employee goes in the read.
             static const TableDef plan = planCapacitacion();
             DeltaRequest::writePacket(
                 out, DataSetOperations::readTable(almacen->empresaSoloLectura(call.empresa), plan, read));
         },
         true});
    rows.push_back(
        {QStringLiteral("GetMatrizHabilidades"), Acceso::ConDerecho, kDerechoMatriz, DerechoConsulta,
         [almacen](OperationCall &call, JsonWriter &out) {
             const RequestReader r(call.request, call.operationName);
             const VelaParams params = r.parametros(QLatin1String("Params"));
             TableRead read;
             // Both filters are optional and name columns of the matrix, not SQL expressions.
             // Without either, the read covers every active employee that the joins yield.
             for (const auto &[parametro, columna] :
                  {std::pair{"Puesto", "PU_CODIGO"}, std::pair{"Grupo", "CP_CODIGO"}}) {
                 const QString valor = cesParametro(params, parametro);
                 if (!valor.isEmpty()) {
                     read.equals.emplace_back(QString::fromLatin1(columna), valor);
                 }
             }
             static const TableDef matriz = matrizHabilidades();
             DeltaRequest::writePacket(
                 out, DataSetOperations::readTable(almacen->empresaSoloLectura(call.empresa), matriz, read));
         },
         true});
    // Does not go through readTable like the other reads: leeMatrizCursos returns a finished
    // packet, which is written to the answer as it is.
    rows.push_back({QStringLiteral("GetMatrizCursos"), Acceso::ConDerecho, kDerechoMatrizCursos,
                    DerechoConsulta,
                    [almacen](OperationCall &call, JsonWriter &out) {
                        const RequestReader r(call.request, call.operationName);
                        DeltaRequest::writePacket(
                            out, leeMatrizCursos(almacen->empresaSoloLectura(call.empresa), r.parametros()));
                    },
                    true});
    return rows;
}

} // namespace cardo
