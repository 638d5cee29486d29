/*
 * Writes one company's linked competency rows in a single pass. Constant arrays inside the method
 * hold the data, and loops turn them into parameterized inserts that are committed together at the
 * end. Codes tie the steps together: the type codes come first, competencies and groups use them,
 * and the matrix then pairs groups with competencies. Courses and positions live in tables that
 * this code only reads, so a link to one is written only when its row is found.
 */
#include "appserver/catalogos/demo_competencias.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

namespace cardo {

// The year fixes every date written here: the first revision of a competency starts in January of
// the year before, and the other dates fall in February and March of the year itself.
void DemoCompetencias::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Only the competencies decide whether the fill runs. Types that are already there don't stop
    // it, because they are checked one by one below.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM COMPETEN")).toInt() > 0) {
        return;
    }
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    // Dates are bound as ISO text, with the month given before the day: fecha(2, 1) yields the
    // year followed by -02-01.
    const auto fecha = [year](int mes, int dia) { return QDate(year, mes, dia).toString(Qt::ISODate); };
    SqlTransaction transaction(base);
    const struct
    {
        const char *tabla;
        const char *codigo;
        const char *nombre;
    } tipos[] = {
        {"TCOMPETEN", "TEC", "Técnica"},        {"TCOMPETEN", "HUM", "Humana"},
        {"TCOMPETEN", "ORG", "Organizacional"}, {"TPERFIL", "OPE", "Operativo"},
        {"TPERFIL", "MAN", "Mandos medios"},
    };
    for (const auto &t : tipos) {
        const QString tabla = QString::fromLatin1(t.tabla);
        // A table name can't be a bound parameter, so arg puts it into the text; it comes only
        // from the array above. An invalid result means that no row has the code, and only then is
        // the type inserted, so an existing type keeps its name.
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM %1 WHERE TB_CODIGO = ?").arg(tabla),
                       {texto(t.codigo)})
                 .isValid()) {
            sqlExec(base, QStringLiteral("INSERT INTO %1 (TB_CODIGO, TB_ELEMENT) VALUES (?, ?)").arg(tabla),
                    {texto(t.codigo), texto(t.nombre)});
        }
    }
    const struct
    {
        const char *codigo;
        const char *nombre;
        const char *tipo;
        const char *detalle;
        // Descriptions from the lowest level up; a nullptr ends the list when there are fewer than
        // four.
        const char *niveles[4];
        const char *curso;
    } competencias[] = {
        {"SEGIND",
         "Seguridad industrial",
         "TEC",
         "Aplica las normas de seguridad en su área de trabajo.",
         {"Conoce las normas", "Las aplica sin supervisión", "Las enseña a otros", nullptr},
         "SEG01"},
        {"SEGMAQ",
         "Seguridad en maquinaria",
         "TEC",
         "Opera equipo móvil y fijo de forma segura.",
         {"Opera con supervisión", "Opera sin supervisión", nullptr, nullptr},
         "MON01"},
        {"CALPRO",
         "Calidad en el proceso",
         "TEC",
         "Controla las variables de su proceso.",
         {"Registra mediciones", "Interpreta gráficas de control", "Propone mejoras", nullptr},
         "CAL01"},
        {"TRAEQU",
         "Trabajo en equipo",
         "HUM",
         "Colabora con sus compañeros para lograr las metas.",
         {"Participa", "Colabora", "Integra al equipo", "Es referente"},
         nullptr},
        {"LIDERA",
         "Liderazgo",
         "ORG",
         "Dirige y motiva a su equipo de trabajo.",
         {"Da instrucciones claras", "Delega y da seguimiento", "Desarrolla a su gente", nullptr},
         nullptr},
    };
    for (const auto &c : competencias) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO COMPETEN (CC_CODIGO, CC_ELEMENT, TB_CODIGO, CC_ACTIVO, CC_DETALLE) "
                           "VALUES (?, ?, ?, 'S', ?)"),
            {texto(c.codigo), texto(c.nombre), texto(c.tipo), texto(c.detalle)});
        // The bound on n matters for TRAEQU, which fills all four places and has no nullptr to
        // stop at. Levels are stored from 1, so index 0 becomes NC_NIVEL 1.
        for (int n = 0; n < 4 && c.niveles[n] != nullptr; ++n) {
            sqlExec(base,
                    QStringLiteral("INSERT INTO COMP_NIV (CC_CODIGO, NC_NIVEL, NC_DESCRIP) VALUES (?, ?, ?)"),
                    {texto(c.codigo), n + 1, texto(c.niveles[n])});
        }
        // The nullptr test has to come first, since the query needs a course code. A course that
        // isn't in CURSO leaves the competency without a link instead of pointing at nothing.
        if (c.curso != nullptr &&
            sqlScalar(base, QStringLiteral("SELECT 1 FROM CURSO WHERE CU_CODIGO = ?"), {texto(c.curso)})
                .isValid()) {
            sqlExec(base,
                    QStringLiteral("INSERT INTO COMP_CUR (CC_CODIGO, CU_CODIGO, CC_ORDEN) VALUES (?, ?, 1)"),
                    {texto(c.codigo), texto(c.curso)});
        }
        // The first revision of the year before and the one in force since March.
        sqlExec(
            base,
            QStringLiteral("INSERT INTO COMP_REV (CC_CODIGO, RC_REVISIO, RC_FEC_INI, RC_FEC_FIN, RC_OBSERVA, "
                           "US_CODIGO) VALUES (?, 'R1', ?, ?, ?, 1), (?, 'R2', ?, NULL, ?, 1)"),
            {texto(c.codigo), QDate(year - 1, 1, 15).toString(Qt::ISODate), fecha(2, 28),
             texto("Versión inicial"), texto(c.codigo), fecha(3, 1), texto("Revisión anual")});
    }
    // One statement writes both groups, so the four texts must keep this order: name and detail of
    // OPEPRO, then name and detail of SUPPRO.
    sqlExec(
        base,
        QStringLiteral("INSERT INTO CPERFIL (CP_CODIGO, CP_ELEMENT, TB_CODIGO, CP_ACTIVO, CP_DETALLE) VALUES "
                       "('OPEPRO', ?, 'OPE', 'S', ?), ('SUPPRO', ?, 'MAN', 'S', ?)"),
        {texto("Operación de producción"), texto("Lo que se espera del personal de la línea."),
         texto("Supervisión de producción"), texto("Lo que se espera de quien dirige la línea.")});
    sqlExec(
        base,
        QStringLiteral(
            "INSERT INTO REV_PERF (CP_CODIGO, RP_REVISIO, RP_FEC_INI, RP_OBSERVA, US_CODIGO) VALUES "
            "('OPEPRO', 'R1', ?, ?, 1), ('SUPPRO', 'R1', ?, ?, 1)"),
        {fecha(2, 1), texto("Autorizada por producción"), fecha(2, 15), texto("Autorizada por dirección")});
    const struct
    {
        const char *grupo;
        const char *competencia;
        // Has to be a level written to COMP_NIV above: SEGMAQ, for example, has only levels 1 and
        // 2.
        int nivel;
        // The weights of a group add up to 100: 40 + 30 + 30 for OPEPRO and 25 + 25 + 50 for
        // SUPPRO.
        double peso;
        // Month and day repeat the start of the group's R1 revision in REV_PERF, which is how a
        // matrix row names its revision; change both together.
        int mes;
        int dia;
    } matriz[] = {
        {"OPEPRO", "SEGIND", 2, 40, 2, 1},  {"OPEPRO", "SEGMAQ", 1, 30, 2, 1},
        {"OPEPRO", "TRAEQU", 2, 30, 2, 1},  {"SUPPRO", "SEGIND", 3, 25, 2, 15},
        {"SUPPRO", "CALPRO", 2, 25, 2, 15}, {"SUPPRO", "LIDERA", 2, 50, 2, 15},
    };
    for (const auto &m : matriz) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO MAT_PERF (CP_CODIGO, CC_CODIGO, NC_NIVEL, PC_PESO, RP_FEC_INI) VALUES "
                    "(?, ?, ?, ?, ?)"),
                {texto(m.grupo), texto(m.competencia), m.nivel, m.peso, fecha(m.mes, m.dia)});
    }
    // The pairs deduce to const char pointers, so literals of different lengths share one type and
    // can form the list. SUP appears twice and so gets two groups of weight 50.
    for (const auto &[puesto, grupo] :
         {std::pair{"OPE", "OPEPRO"}, std::pair{"SUP", "SUPPRO"}, std::pair{"SUP", "OPEPRO"}}) {
        if (sqlScalar(base, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {texto(puesto)})
                .isValid()) {
            sqlExec(base,
                    QStringLiteral(
                        "INSERT INTO PTO_GPOCOMP (PU_CODIGO, CP_CODIGO, PP_PESO, PP_ACTIVO, PP_FEC_REG, "
                        "US_CODIGO) VALUES (?, ?, 50, 'S', ?, 1)"),
                    {texto(puesto), texto(grupo), fecha(3, 1)});
        }
    }
    transaction.commit();
}

} // namespace cardo
