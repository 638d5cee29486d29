/*
 * Fills a demo company's database with sample rows and adjusts some rows that are already there. A
 * list pairs each INSERT statement with its values and one helper runs them in order; fixed UPDATE
 * statements follow. All the writes share one transaction on the company's connection, so an error
 * thrown on the way leaves none of them behind.
 */
#include "appserver/tablas/demo_tablas.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace cardo {

namespace {

// One row to insert: a statement and the values for its placeholders, where nullptr stands for
// NULL. The list only refers to its values, which live as long as the array declared in llena, so
// a copy of a row must not outlive that array.
struct DemoTablasFila
{
    const char *sql;
    std::initializer_list<const char *> valores;
};

// Runs one row as a prepared statement. The values must match the question marks in number and
// order. Numbers and dates are bound as text too, for example "5" for TB_INCIDEN, and their
// conversion is left to the database.
void demoTablasInserta(const QSqlDatabase &base, const DemoTablasFila &fila)
{
    QSqlQuery query = sqlPrepare(base, QString::fromLatin1(fila.sql));
    int posicion = 0;
    for (const char *v : fila.valores) {
        // A null QVariant writes NULL, as for TB_PRESTA of the row DESG. The values carry accents
        // and are read as UTF-8, while the statements are plain ASCII.
        query.bindValue(posicion++, v == nullptr ? QVariant() : QVariant(QString::fromUtf8(v)));
    }
    sqlRun(query);
}

} // namespace

void DemoTablas::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // A single row in COLONIA, whoever wrote it, skips the whole fill, the UPDATE statements
    // included. This keeps a second call from inserting the same codes again.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM COLONIA")).toInt() > 0) {
        return;
    }
    // TB_SISTEMA is fixed in the statement, so a row gives four values for five columns; the same
    // holds for INCIDEN, with five values for six columns.
    static const char *const kKardex = "INSERT INTO TKARDEX (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NIVEL, "
                                       "TB_SISTEMA) VALUES (?, ?, ?, ?, 'N')";
    static const char *const kIncidencia =
        "INSERT INTO INCIDEN (TB_CODIGO, TB_ELEMENT, TB_INCIDEN, TB_INCAPA, TB_PERMISO, TB_SISTEMA) "
        "VALUES (?, ?, ?, ?, ?, 'N')";
    static const char *const kAutoriza =
        "INSERT INTO MOT_AUTO (TB_CODIGO, TB_ELEMENT, TB_TIPO) VALUES (?, ?, ?)";
    static const char *const kTool =
        "INSERT INTO MOT_TOOL (TB_CODIGO, TB_ELEMENT, TB_TIPO, TB_PRESTA) VALUES (?, ?, ?, ?)";
    static const char *const kColonia = "INSERT INTO COLONIA (TB_CODIGO, TB_ELEMENT, TB_CODPOST, TB_CLINICA, "
                                        "TB_ZONA) VALUES (?, ?, ?, ?, ?)";
    static const char *const kCompetencia =
        "INSERT INTO COMP_NAC (TN_CODIGO, TN_TITULO, TN_COMITE, TN_PROPOSI, TN_FEC_APR, TN_NIVEL, "
        "TN_ACT_NIV, "
        "TN_PERFIL, TN_CR_EVA, TN_AC_COMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The values follow the column list of their statement: the row RET gets TB_INCIDEN 5,
    // TB_INCAPA 0 and TB_PERMISO -1.
    const DemoTablasFila filas[] = {
        {kKardex, {"CAPAC", "Capacitación", "Training", "2"}},
        {kKardex, {"RECON", "Reconocimiento", "Recognition", "3"}},
        {kKardex, {"AMONES", "Amonestación", "Warning", "2"}},
        {kIncidencia, {"RET", "Retardo", "5", "0", "-1"}},
        {kIncidencia, {"RT", "Riesgo de trabajo", "2", "2", "-1"}},
        {kIncidencia, {"MAT", "Maternidad", "2", "3", "-1"}},
        {kIncidencia, {"FJ", "Falta justificada", "1", "0", "-1"}},
        {kAutoriza, {"EXTRA", "Horas extras autorizadas", "2"}},
        {kAutoriza, {"DESC", "Descanso trabajado", "3"}},
        {kAutoriza, {"MEDICO", "Cita médica", "0"}},
        {kAutoriza, {"TODOS", "Autorización general", "-1"}},
        {kTool, {"DESG", "Desgaste normal", "0", nullptr}},
        {kTool, {"EXTRAV", "Extravío", "1", "P"}},
        {kTool, {"BAJA", "Baja del empleado", "2", "P"}},
        {kColonia, {"CENTRO", "Centro", "64000", "32", "Centro"}},
        {kColonia, {"OBISPA", "Obispado", "64060", "32", "Poniente"}},
        {kColonia, {"MITRAS", "Mitras Centro", "64460", "17", "Poniente"}},
        {kColonia, {"CONTRY", "Contry", "64860", "25", "Sur"}},
        {kColonia, {"CUMBRE", "Cumbres 1er Sector", "64610", "33", "Poniente"}},
        {kCompetencia,
         {"EC0217", "Impartición de cursos de formación del capital humano de manera presencial grupal",
          "Comité de Gestión por Competencias de Capital Humano",
          "Servir como referente para la evaluación y certificación de las personas que imparten cursos "
          "presenciales grupales.",
          "2012-04-18", "3", "Prepara la sesión, conduce el curso y evalúa el aprendizaje.",
          "Instructores internos y externos de capacitación.",
          "Desempeños, productos y conocimientos de la norma.",
          "Preparar la sesión; conducir el curso; evaluar el curso."}},
        {kCompetencia,
         {"EC0076", "Evaluación de la competencia de candidatos con base en Estándares de Competencia",
          "Comité de Gestión por Competencias de Certificación",
          "Referente para evaluar a quienes evalúan candidatos a certificarse.", "2008-11-05", "3",
          "Planea y desarrolla la evaluación, emite el juicio de competencia.", "Evaluadores.",
          "Desempeños y productos del proceso de evaluación.",
          "Planear la evaluación; desarrollar la evaluación; emitir el juicio."}},
        {kCompetencia,
         {"EC0301", "Diseño de cursos de formación del capital humano de manera presencial grupal",
          "Comité de Gestión por Competencias de Capital Humano",
          "Referente para quienes diseñan cursos presenciales y sus instrumentos de evaluación.",
          "2013-02-15", "3", "Diseña la carta descriptiva, los instrumentos y los manuales.",
          "Diseñadores de cursos.", "Productos del diseño del curso.",
          "Elaborar la carta descriptiva; diseñar instrumentos; elaborar manuales."}},
    };
    // An exception after this point skips commit() and the destructor rolls back. COLONIA is then
    // still as empty as before, so a later call starts again from the beginning.
    SqlTransaction transaction(base);
    for (const DemoTablasFila &f : filas) {
        demoTablasInserta(base, f);
    }
    sqlExec(base, QStringLiteral("UPDATE ENTIDAD SET TB_STPS = TB_CURP"));
    // A dismissal is the IMSS reason "Rescisión de contrato".
    sqlExec(base, QStringLiteral("UPDATE MOT_BAJA SET TB_IMSS = 8 WHERE TB_CODIGO = 'REC'"));
    // The municipality numbers of the national statistics catalogue, which the labour ministry uses.
    for (const auto &[municipio, stps] :
         {std::pair{"MTY", 39}, std::pair{"SPGG", 19}, std::pair{"GDL", 39}, std::pair{"ZAP", 120}}) {
        // For SPGG the statement ends as SET TB_STPS = 19 WHERE TB_CODIGO = 'SPGG'. The text can
        // go straight into the SQL because the pairs are constants of this loop. A code that the
        // company does not have changes no row and raises no error.
        sqlExec(base, QStringLiteral("UPDATE MUNICIPIO SET TB_STPS = %1 WHERE TB_CODIGO = '%2'")
                          .arg(stps)
                          .arg(QLatin1String(municipio)));
    }
    // Neither this statement nor the next has a WHERE, so they set the rates of every savings and
    // loan type of the company: 0.015 in TB_TASA1 of the loans and 0 in all the others.
    sqlExec(base, QStringLiteral("UPDATE TAHORRO SET TB_TASA1 = 0, TB_TASA2 = 0, TB_TASA3 = 0"));
    sqlExec(base, QStringLiteral("UPDATE TPRESTA SET TB_TASA1 = 0.015, TB_TASA2 = 0, TB_TASA3 = 0"));
    transaction.commit();
}

} // namespace cardo
