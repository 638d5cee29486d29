/*
 * Fills the insurance and competency tables of the demo company: policies with their yearly terms,
 * the certificates that cover employees and one relative, and the competencies held. llena() picks
 * the three lowest-numbered active employees, and the data tables refer to them by position, 0 to
 * 2. Policies are written before the certificates, which name them by code and term reference.
 * With fewer than three active employees only the policies and their terms are stored.
 */
#include "appserver/recursos/demo_seguros_competencias.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <vector>

namespace cardo {

namespace {

// Policies go in before their terms, which repeat the policy code. The same telephone is stored
// for all three policies.
void demoSegurosPolizas(const QSqlDatabase &base, int year)
{
    const auto texto = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    const struct
    {
        const char *codigo;
        const char *numero;
        const char *descripcion;
        int tipo;
        const char *aseguradora;
        const char *broker;
        const char *contacto;
        const char *correo;
    } polizas[] = {
        {"GMMCOL", "GM-2291-04", "Gastos médicos mayores colectiva", 0, "Seguros Médicos del Bajío",
         "Asesores Patrimoniales Núñez", "Mónica Ibáñez", "mibanez@asesoresnunez.mx"},
        {"GMMDIR", "GM-2291-07", "Gastos médicos mayores directivos", 0, "Seguros Médicos del Bajío",
         "Asesores Patrimoniales Núñez", "Mónica Ibáñez", "mibanez@asesoresnunez.mx"},
        {"GMENOR", "GN-0415-01", "Gastos médicos menores", 1, "Salud Integral Peñaflor", "", "Raúl Ordóñez",
         "rordonez@saludpenaflor.mx"},
    };
    for (const auto &p : polizas) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO POLIZA_MED (PM_CODIGO, PM_NUMERO, PM_DESCRIP, PM_TIPO, PM_ASEGURA, "
                    "PM_BROKER, PM_NOM_CT1, PM_COR_CT1, PM_TEL1CT1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {texto(p.codigo), texto(p.numero), texto(p.descripcion), p.tipo, texto(p.aseguradora),
                 texto(p.broker), texto(p.contacto), texto(p.correo), QStringLiteral("442 215 3380")});
    }
    // desde is an offset from year: -1 places the term in the previous calendar year, 0 in the
    // given one. The certificates in llena() repeat these references and take VIG-A to be last
    // year's, so both tables must change together.
    const struct
    {
        const char *poliza;
        const char *referencia;
        int desde;
        double costo;
        const char *condiciones;
    } vigencias[] = {
        {"GMMCOL", "VIG-A", -1, 1850.0,
         "Suma asegurada de 2 millones; deducible de 15 mil; coaseguro del 10 %."},
        {"GMMCOL", "VIG-B", 0, 1980.0,
         "Suma asegurada de 2 millones; deducible de 15 mil; coaseguro del 10 %."},
        {"GMMDIR", "VIG-B", 0, 3420.0, "Suma asegurada de 5 millones; deducible de 10 mil; sin coaseguro."},
        {"GMENOR", "VIG-2", 0, 640.0, "Consultas y estudios de laboratorio en la red de la aseguradora."},
    };
    for (const auto &v : vigencias) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO POLIZA_VIG (PM_CODIGO, PV_REFEREN, PV_FEC_INI, PV_FEC_FIN, PV_CFIJO, "
                           "PV_CONDIC) VALUES (?, ?, ?, ?, ?, ?)"),
            {texto(v.poliza), texto(v.referencia), QDate(year + v.desde, 1, 1), QDate(year + v.desde, 12, 31),
             v.costo, texto(v.condiciones)});
    }
}

// The competencies the first active employees hold and their evaluations, each stamped with the
// start of its competency's latest revision.
void demoSegurosCompetencias(const QSqlDatabase &base, const std::vector<int> &activos, int year)
{
    // empleado is a position in activos, not an employee number, so the caller must pass at least
    // three entries.
    const struct
    {
        int empleado;
        const char *competencia;
        int nivel;
        int mes;
        const char *comentario;
    } filas[] = {
        {0, "SEGIND", 2, 4, "Aplica las normas sin supervisión en su línea."},
        {0, "CALPRO", 1, 5, "Registra sus mediciones completas."},
        {1, "SEGIND", 3, 4, "Capacita a los de nuevo ingreso."},
        {1, "LIDERA", 2, 6, "Da seguimiento semanal a su equipo."},
        {2, "TRAEQU", 2, 6, "Colabora con el turno siguiente."},
    };
    // A subquery with its own placeholder, which comes last among the bound values of both
    // inserts; that is why competencia is bound twice. When the competency has no revision, MAX
    // yields NULL.
    const QString revision = QStringLiteral("(SELECT MAX(RC_FEC_INI) FROM COMP_REV WHERE CC_CODIGO = ?)");
    for (const auto &f : filas) {
        const QString competencia = QString::fromLatin1(f.competencia);
        // A level missing from COMP_NIV skips both the competency and its evaluation, so the
        // catalogue decides how many of the five rows are written.
        if (!sqlScalar(base, QStringLiteral("SELECT 1 FROM COMP_NIV WHERE CC_CODIGO = ? AND NC_NIVEL = ?"),
                       {competencia, f.nivel})
                 .isValid()) {
            continue;
        }
        const int empleado = activos[std::size_t(f.empleado)];
        const QString comentario = QString::fromUtf8(f.comentario);
        sqlExec(
            base,
            QStringLiteral("INSERT INTO EMP_COMPET (CB_CODIGO, CC_CODIGO, NC_NIVEL, ECC_FECHA, ECC_COMENT, "
                           "RC_FEC_INI, US_CODIGO) VALUES (?, ?, ?, ?, ?, %1, 1)")
                .arg(revision),
            {empleado, competencia, f.nivel, QDate(year, f.mes, 15), comentario, competencia});
        // The evaluation repeats the level, comment and day of the competency, with 10:30 as its
        // time.
        sqlExec(base,
                QStringLiteral("INSERT INTO EMP_EVALUA (CB_CODIGO, CC_CODIGO, EC_FECHA, NC_NIVEL, EC_COMENT, "
                               "RC_FEC_INI, US_CODIGO) VALUES (?, ?, ?, ?, ?, %1, 1)")
                    .arg(revision),
                {empleado, competencia, QDateTime(QDate(year, f.mes, 15), QTime(10, 30)), f.nivel, comentario,
                 competencia});
    }
}

} // namespace

// One existing policy is enough for the call to return without writing. The employees are read
// before the transaction opens; policies, certificates and competencies are then committed
// together.
void DemoSegurosCompetencias::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT 1 FROM POLIZA_MED")).isValid()) {
        return;
    }
    std::vector<int> activos;
    QSqlQuery q = sqlExec(
        base, QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_ACTIVO = 'S' ORDER BY CB_CODIGO"));
    while (q.next() && activos.size() < 3) {
        activos.push_back(q.value(0).toInt());
    }
    SqlTransaction transaction(base);
    demoSegurosPolizas(base, year);
    if (activos.size() == 3) {
        QSqlQuery pariente =
            sqlExec(base,
                    QStringLiteral("SELECT PA_RELACIO, PA_FOLIO FROM PARIENTE WHERE CB_CODIGO = ? ORDER BY "
                                   "PA_RELACIO, PA_FOLIO"),
                    {activos[0]});
        // next() leaves the query on the first relative, and its values are read further down, so
        // pariente must not advance again before that.
        const bool hayPariente = pariente.next();
        // tipo 1 marks the relative's row, second in order under the same policy and term as
        // employee 0. empleadoPaga is the part of costo the employee bears: 396 of 1980 for their
        // own cover, all 1980 for the relative.
        const struct
        {
            int empleado;
            const char *poliza;
            const char *referencia;
            int orden;
            int tipo;
            const char *certificado;
            double costo;
            double empleadoPaga;
        } filas[] = {
            {0, "GMMCOL", "VIG-A", 1, 0, "C-104233", 1850.0, 370.0},
            {0, "GMMCOL", "VIG-B", 1, 0, "C-104233", 1980.0, 396.0},
            {0, "GMMCOL", "VIG-B", 2, 1, "C-104234", 1980.0, 1980.0},
            {1, "GMMDIR", "VIG-B", 1, 0, "D-000871", 3420.0, 0.0},
            {2, "GMENOR", "VIG-2", 1, 0, "N-55120", 640.0, 128.0},
        };
        for (const auto &f : filas) {
            const bool dependiente = f.tipo == 1;
            // Without a relative on record this certificate is left out; the others do not depend
            // on it.
            if (dependiente && !hayPariente) {
                continue;
            }
            // Must agree with the offsets in demoSegurosPolizas(): VIG-A is last year's term, the
            // other references are the given year's. The status below follows from it, 1 for the
            // past term and 0 for the present one.
            const int desde = QLatin1String(f.referencia) == QLatin1String("VIG-A") ? year - 1 : year;
            // The last cost is the remainder after the employee's part: 1980 - 396 = 1584, and 0
            // for the relative. The relative's keys are stored as 0 on the employee's own
            // certificates.
            sqlExec(
                base,
                QStringLiteral(
                    "INSERT INTO EMP_POLIZA (CB_CODIGO, PM_CODIGO, PV_REFEREN, EP_ORDEN, EP_TIPO, "
                    "EP_ASEGURA, "
                    "PA_RELACIO, PA_FOLIO, EP_CERTIFI, EP_FEC_INI, EP_FEC_FIN, EP_CFIJO, EP_CPOLIZA, "
                    "EP_CTITULA, EP_CEMPRES, EP_STATUS, EP_CANCELA, EP_FEC_REG, US_CODIGO) VALUES (?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 'N', ?, 1)"),
                {activos[std::size_t(f.empleado)], QString::fromLatin1(f.poliza),
                 QString::fromLatin1(f.referencia), f.orden, f.tipo, dependiente ? 1 : 0,
                 dependiente ? pariente.value(0).toInt() : 0, dependiente ? pariente.value(1).toInt() : 0,
                 QString::fromLatin1(f.certificado), QDate(desde, 1, 1), QDate(desde, 12, 31), f.costo,
                 f.empleadoPaga, f.costo - f.empleadoPaga, desde < year ? 1 : 0, QDate(desde, 1, 1)});
        }
        demoSegurosCompetencias(base, activos, year);
    }
    transaction.commit();
}

} // namespace cardo
