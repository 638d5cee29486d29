/*
 * Fills the system database and one company's database with demonstration data. The constant
 * tables at the top describe groups, rights and staff users, and the fill methods walk them and
 * skip the groups and users that already exist. Groups come before the users that belong to them,
 * and the additional-data groups must be in place before llenaSupervisor, which grants access to
 * those it finds. The logs and the scheduled sendings have fixed dates, while the next runs are
 * worked out from the storage's clock.
 */
#include "appserver/sistema/demo_sistema.h"
#include "appserver/sistema/proximo_envio.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/user_directory.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <utility>

#include <QDateTime>

namespace cardo {

namespace {

// Each entry is used twice: llenaGrupos creates the group in the system database, and
// llenaSupervisor gives it access to the company's additional data.
struct DemoGrupo
{
    int codigo;
    // UTF-8 text, to be converted with fromUtf8 because of its accents.
    const char *descripcion;
    // Stored as "S" or "N" in GR_A_SUPER.
    bool aplicaASupervisores;
    int derechoAdicionales; // the bits on each additional-data group
};

// A group added here also needs its runs in kDemoDerechos; without them it is created with no
// rights.
const DemoGrupo kDemoGrupos[] = {
    {DemoSistema::kGrupoRecursosHumanos, "Recursos Humanos", false,
     DerechoConsulta | DerechoModifica | DerechoImprime},
    {DemoSistema::kGrupoNomina, "Nómina", false, DerechoConsulta | DerechoImprime},
    {DemoSistema::kGrupoSupervisores, "Supervisores", true, DerechoConsulta},
};

// The standard bits (consult, add, delete, modify, print) that each right from 1 to
// kDemoUltimoDerecho has as the rights editor arranges its children: a heading or a flag holds bit 0
// alone, an element the bits of its children. A group's demo rights are these, so that the editor
// shows them as stored and saving them unchanged keeps every bit.
constexpr int kDemoUltimoDerecho = 111;
// Right n is at index n - 1, so right 13 is the element at index 12. Entries must keep their
// position: dropping one would shift the rights after it, and the declared size would fill the end
// with zeros without a compile error.
constexpr int kDemoBitsDerecho[kDemoUltimoDerecho] = {
    1,  1,  25, 25, 25, 25, 1,  1,  1,  25, // 1 to 10
    31, 31, 31, 31, 31, 1,  31, 31, 31, 31, // 11 to 20
    31, 31, 1,  31, 31, 31, 31, 1,  15, 1,  // 21 to 30
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 31 to 40
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 41 to 50
    1,  1,  1,  1,  31, 25, 31, 1,  1,  1,  // 51 to 60
    1,  1,  1,  3,  1,  1,  1,  15, 1,  1,  // 61 to 70
    17, 31, 31, 25, 31, 1,  31, 31, 1,  1,  // 71 to 80
    1,  1,  1,  1,  1,  15, 1,  1,  1,  1,  // 81 to 90
    1,  1,  1,  1,  1,  1,  31, 3,  1,  1,  // 91 to 100
    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 101 to 110
    1,                                      // 111 to 111
};

// A run of rights of a group: their consult and print bits only, or every bit they have.
struct DemoDerechos
{
    int grupo;
    // Both ends belong to the run and count from 1, so hasta may not pass kDemoUltimoDerecho.
    int desde;
    int hasta;
    bool completos;
};

// 1 to 28 the employee record, 29 to 42 its registry, 43 to 52 its processes, 53 to 68 attendance,
// 69 to 111 payroll.
const DemoDerechos kDemoDerechos[] = {
    {DemoSistema::kGrupoRecursosHumanos, 1, 52, true}, {DemoSistema::kGrupoNomina, 1, 28, false},
    {DemoSistema::kGrupoNomina, 69, 111, true},        {DemoSistema::kGrupoSupervisores, 1, 28, false},
    {DemoSistema::kGrupoSupervisores, 53, 68, true},
};

// The number must lie between 1 and kDemoUltimoDerecho, as the array is read without a range
// check.
int demoBits(int numero, bool completos)
{
    const int bits = kDemoBitsDerecho[numero - 1];
    // The mask can remove bits but not add them: a right whose entry lacks the print bit does not
    // gain it in a consult-and-print run.
    return completos ? bits : bits & (DerechoConsulta | DerechoImprime);
}

// The queries given to it select the constant 1, so a valid value means that a row was found,
// whatever its columns hold.
bool demoHayFila(const QSqlDatabase &base, const QString &sql, std::initializer_list<QVariant> valores)
{
    return sqlScalar(base, sql, valores).isValid();
}

// The demo's staff users, each with its group and the role it shares, if any.
struct DemoUsuario
{
    // Fixed code, compared together with the short name to tell whether the user is already there.
    int codigo;
    const char *corto;
    const char *nombre;
    // Either a group of kDemoGrupos or group 2, which llenaGrupos does not create and which must
    // therefore come from elsewhere.
    int grupo;
    // Null when the user shares no role. It must be tested before a string is made of it.
    const char *rol;
};

const DemoUsuario kDemoUsuarios[] = {
    {4, "RHMARTA", "Marta Ríos Lozano", DemoSistema::kGrupoRecursosHumanos, nullptr},
    {5, "RHJORGE", "Jorge Salas Ibarra", DemoSistema::kGrupoRecursosHumanos, nullptr},
    {6, "RHLUCIA", "Lucía Peña Ortiz", DemoSistema::kGrupoRecursosHumanos, nullptr},
    {7, "RHPEDRO", "Pedro Gil Navarro", DemoSistema::kGrupoRecursosHumanos, nullptr},
    {8, "NOMANA", "Ana Cruz Medina", DemoSistema::kGrupoNomina, DemoSistema::kRolNomina},
    {9, "NOMLUIS", "Luis Vega Campos", DemoSistema::kGrupoNomina, DemoSistema::kRolNomina},
    {10, "NOMSARA", "Sara Mora Ruiz", DemoSistema::kGrupoNomina, DemoSistema::kRolNomina},
    {11, "NOMRAUL", "Raúl León Soto", DemoSistema::kGrupoNomina, nullptr},
    {12, "SUPTERE", "Teresa Ávila Reyes", DemoSistema::kGrupoSupervisores, nullptr},
    {13, "SUPMARIO", "Mario Luna Prieto", DemoSistema::kGrupoSupervisores, nullptr},
    {14, "SUPELENA", "Elena Paz Fuentes", DemoSistema::kGrupoSupervisores, nullptr},
    {15, "SUPHUGO", "Hugo Ramos Vidal", DemoSistema::kGrupoSupervisores, nullptr},
    {16, "RECEPCION", "Consulta de Recepción", 2, nullptr},
    {17, "ALMACEN", "Consulta de Almacén", 2, nullptr},
    {18, "CALIDAD", "Consulta de Calidad", 2, nullptr},
    {19, "AUDITOR", "Auditoría Interna", 2, nullptr},
    {20, "PRACTICANTE", "Practicante de Recursos Humanos", 2, nullptr},
};

} // namespace

namespace {

// Two scheduled sendings of reports of the company: the active employees every Monday, Wednesday
// and Friday to the administrator and the human-resources role, and the payroll listing on the
// 15th and the last day of every month to the payroll role; a request of each (the first one
// done) and their log lines and e-mails.
void llenaEnvios(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase db = storage.sistema();
    // One calendar row of the company is enough to skip the whole fill, so a second call does not
    // insert the fixed folios 1 and 2 again for it.
    if (sqlScalar(db, QStringLiteral("SELECT 1 FROM CALENDARIO WHERE CM_CODIGO = ?"), {codigo}).isValid()) {
        return;
    }
    // This is a Monday, so the first run of the Monday, Wednesday and Friday sending falls on the
    // start date itself.
    const QDate inicio(2026, 3, 2);
    // Their next runs, from their calendars and the moment the demo is made.
    const QDateTime ahora = QDateTime::fromMSecsSinceEpoch(storage.clock()());
    // These two calendars repeat the frequency, hour and days that the INSERT below writes as
    // literals. Change both together, or the stored next run will not match the stored schedule.
    CalendarioEnvio semanal;
    semanal.frecuencia = 1;
    semanal.hora = QStringLiteral("0800");
    semanal.inicio = inicio;
    // Days count from Sunday as 1, so 2, 4 and 6 are Monday, Wednesday and Friday.
    semanal.dias = QStringLiteral("2,4,6");
    CalendarioEnvio quincenal;
    quincenal.frecuencia = 2;
    quincenal.hora = QStringLiteral("1830");
    quincenal.inicio = inicio;
    quincenal.tipoMes = 1;
    // The 0 stands for the last day of the month, whatever its length.
    quincenal.diasMes = QStringLiteral("15,0");
    // The run of the start date is recorded below as done, so the search begins no earlier than
    // the following midnight. A demo made in February 2026 starts looking at 3 March 00:00, and
    // the first matching day is Wednesday the 4th. A demo made later starts from its own moment.
    const QDateTime proximoSemanal =
        proximoEnvio(semanal, std::max(ahora, QDateTime(inicio.addDays(1), QTime(0, 0))));
    // This sending has not run yet, so its search needs no lower limit beyond the present moment.
    const QDateTime proximoQuincenal = proximoEnvio(quincenal, ahora);
    // The first row takes seven of the values and the second six, in column order. The second has
    // a literal NULL as its last run because it has not been sent, so it has no value in the list.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO CALENDARIO (CA_FOLIO, CA_NOMBRE, CA_DESCRIP, CA_REPORT, CM_CODIGO, CA_FREC, "
                "CA_HORA, CA_FECHA, CA_RECUR, CA_REPEMP, CA_ACTIVO, RU_VACIO, CA_US_CHG, CA_CAPTURA, "
                "CA_NX_FEC, CA_ULT_FEC, CA_DOWS, CA_MES_ON, CA_MESWEEK, CA_MESES, CA_MESDIAS, "
                "CA_TSALIDA, CA_FSALIDA) VALUES (1, ?, ?, 5, ?, 1, '0800', ?, 1, 0, 'S', 'S', 1, ?, ?, ?, "
                "'2,4,6', '0', '', '', '', 0, ''), (2, ?, ?, 8, ?, 2, '1830', ?, 0, 0, 'S', 'N', 1, ?, "
                "?, NULL, '', '1', '', '1,2,3,4,5,6,7,8,9,10,11,12', '15,0', 0, '')"),
            {QString::fromUtf8("Empleados activos (L-M-V)"),
             QString::fromUtf8("Listado de empleados activos para Recursos Humanos"), codigo,
             QDateTime(inicio, QTime(8, 0)), inicio, proximoSemanal, QDateTime(inicio, QTime(8, 0)),
             QString::fromUtf8("Nómina quincenal"),
             QString::fromUtf8("Listado de nómina del periodo para el área de nómina"), codigo,
             QDateTime(inicio, QTime(18, 30)), inicio, proximoQuincenal});
    // User 2 is listed in the first sending but inactive ('N'); the active users and the roles of
    // the next insert are the real recipients.
    sqlExec(db, QStringLiteral(
                    "INSERT INTO CAL_USUARIO (CA_FOLIO, US_CODIGO, RU_ACTIVO, RU_VACIO, RU_US_CHG) VALUES "
                    "(1, 1, 'S', 0, 1), (1, 2, 'N', 0, 1), (2, 1, 'S', 1, 1)"));
    sqlExec(db,
            QStringLiteral("INSERT INTO CAL_ROL (CA_FOLIO, RO_CODIGO, RS_ACTIVO, RS_VACIO, RS_US_CHG) VALUES "
                           "(1, 'RH', 'S', 0, 1), (2, 'NOM', 'S', 1, 1)"));
    // The first request has a start and an end, 08:00:05 and 08:01:12, which the log lines below
    // repeat. The second is still waiting, so both of its times are NULL.
    sqlExec(
        db,
        QStringLiteral("INSERT INTO CAL_SOLICITUD (CAL_FOLIO, CA_FOLIO, CAL_ESTATUS, CAL_FECHA, CAL_INICIO, "
                       "CAL_FIN, US_CODIGO, RE_CODIGO, CAL_MENSAJ) VALUES (1, 1, 3, ?, ?, ?, 1, 5, ?), "
                       "(2, 2, 0, ?, NULL, NULL, 1, 8, '')"),
        {QDateTime(inicio, QTime(8, 0)), QDateTime(inicio, QTime(8, 0, 5)),
         QDateTime(inicio, QTime(8, 1, 12)), QString::fromUtf8("Envío terminado: 2 correos"),
         QDateTime(inicio.addDays(1), QTime(9, 30))});
    // Log lines of the first request, in order of time. Their first and last hours must agree with
    // the start and end stored in CAL_SOLICITUD.
    const struct
    {
        int folio;
        int solicitud;
        int tarea;
        int tipo;
        const char *hora;
        const char *texto;
    } bitacora[] = {{1, 1, 1, 0, "08:00:05", "Inicio de la generación del reporte"},
                    {2, 1, 1, 1, "08:00:40", "El reporte no tiene correo para el usuario 2"},
                    {3, 1, 1, 0, "08:01:12", "Envío terminado: 2 correos"}};
    // The same text fills the line's summary and its detail.
    for (const auto &b : bitacora) {
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO CAL_BITACORA (BI_FOLIO, CAL_FOLIO, CA_FOLIO, BI_TIPO, BI_FECHA, BI_HORA, "
                    "BI_TEXTO, BI_DATA, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                {b.folio, b.solicitud, b.tarea, b.tipo, inicio, QLatin1String(b.hora),
                 QString::fromUtf8(b.texto), QString::fromUtf8(b.texto)});
    }
    // The two e-mails counted by the message "Envío terminado: 2 correos", one sent and one
    // refused by the mail server, so that both outcomes can be seen.
    const struct
    {
        int folio;
        const char *para;
        int estatus;
        const char *enviado;
        const char *error;
    } correos[] = {{1, "admin@demo.mx", 1, "S", ""},
                   {2, "rh@demo.mx", 2, "N", "El servidor de correo rechazó el destinatario"}};
    for (const auto &c : correos) {
        // The error text goes both to EE_MSG_ERR and to EE_LOG, and is empty for the e-mail that
        // was sent. The calendar and the request are the literal 1 in both rows.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO CAL_EMAIL (EE_FOLIO, CA_FOLIO, CAL_FOLIO, EE_TO, EE_SUBJECT, EE_SUBTYPE, "
                    "EE_STATUS, EE_FEC_IN, EE_FEC_OUT, EE_MSG_ERR, EE_FROM_NA, EE_FROM_AD, EE_ENVIADO, "
                    "EE_BORRAR, EE_LOG, EE_BODY, EE_ATTACH) VALUES (?, 1, 1, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, "
                    "'S', ?, ?, ?)"),
                {c.folio, QLatin1String(c.para), QString::fromUtf8("Empleados activos"), c.estatus,
                 QDateTime(inicio, QTime(8, 1)), QDateTime(inicio, QTime(8, 1, 10)),
                 QString::fromUtf8(c.error), QString::fromUtf8("Reportes de la empresa"),
                 QStringLiteral("reportes@demo.mx"), QLatin1String(c.enviado), QString::fromUtf8(c.error),
                 QString::fromUtf8("Se anexa el listado de empleados activos."),
                 QStringLiteral("EMPLEADOS.PDF")});
    }
}

// A week of both logs (the company's and the system's), punches the clocks left pending and the
// two printers of the demo.
void llenaBitacoras(ServerStorage &storage, const QString &codigo)
{
    const struct
    {
        // Not the day of the month: 10 is added when the date is built.
        int dia;
        const char *hora;
        int tipo;
        int clase;
        int usuario;
        const char *texto;
        int empleado;
        // Stored in BI_NUMERO and, like the process number, zero except in the payroll line.
        int folio;
        int proceso;
    } empresa[] = {{2, "08:15:00", 0, 1, 1, "Alta de empleado", 1, 0, 0},
                   {2, "09:40:12", 1, 2, 1, "Cambio de puesto con fecha anterior", 2, 0, 0},
                   {3, "10:02:33", 2, 0, 1, "Cálculo de nómina: empleado sin salario", 3, 7, 1},
                   {4, "17:30:00", 0, 0, 3, "Registro de checadas del supervisor", 102, 0, 0}};
    for (const auto &b : empresa) {
        // Day 2 becomes 12 January 2026, and the movement date one day earlier, the 11th. The
        // system's lines below use the same shift, but their movement date is the day itself.
        const QDate dia(2026, 1, b.dia + 10);
        sqlExec(
            storage.empresa(codigo),
            QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, "
                           "BI_FEC_MOV, BI_NUMERO, BI_DATA, CB_CODIGO, BI_PROC_ID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {dia, QLatin1String(b.hora), b.tipo, b.clase, b.usuario, QString::fromUtf8(b.texto),
             dia.addDays(-1), b.folio,
             QString::fromUtf8(b.texto) + QStringLiteral("\r\nDetalle del registro"), b.empleado, b.proceso});
    }
    // The system's BITACORA is another table in another database. Its insert names no employee or
    // process column, and writes type 0 and user 1 for both lines.
    const struct
    {
        int dia;
        const char *hora;
        int clase;
        const char *texto;
    } sistema[] = {{2, "08:00:00", 1, "Usuario agregado: SUPERVISOR"},
                   {3, "12:10:45", 3, "Derechos de acceso modificados del grupo 4"}};
    for (const auto &b : sistema) {
        const QDate dia(2026, 1, b.dia + 10);
        sqlExec(
            storage.sistema(),
            QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, "
                           "BI_FEC_MOV, BI_NUMERO, BI_DATA) VALUES (?, ?, 0, ?, 1, ?, ?, 0, ?)"),
            {dia, QLatin1String(b.hora), b.clase, QString::fromUtf8(b.texto), dia,
             QString::fromUtf8(b.texto)});
    }
    const struct
    {
        const char *reloj;
        int empleado;
        // Four digits without a colon, unlike the hours of the logs above.
        const char *hora;
    } pendientes[] = {{"RELOJ01", 1, "0758"}, {"RELOJ01", 2, "0803"}, {"RELOJ02", 1, "1402"}};
    for (const auto &p : pendientes) {
        // PO_EMPRESA takes the company's digit and not its code. llena stores the same kDigito in
        // CM_DIGITO, and that is what ties these punches to the demo company.
        sqlExec(
            storage.sistema(),
            QStringLiteral("INSERT INTO POLL (PO_LINX, PO_EMPRESA, PO_NUMERO, PO_LETRA, PO_FECHA, PO_HORA) "
                           "VALUES (?, ?, ?, 'A', ?, ?)"),
            {QLatin1String(p.reloj), QLatin1String(DemoSistema::kDigito), p.empleado, QDate(2026, 1, 12),
             QLatin1String(p.hora)});
    }
    for (const char *impresora : {"Matriz de oficina", "Térmica de nómina"}) {
        sqlExec(storage.sistema(),
                QStringLiteral(
                    "INSERT INTO PRINTER (PI_NOMBRE, PI_CHAR_10, PI_CHAR_17) VALUES (?, '27,80', '15')"),
                {QString::fromUtf8(impresora)});
    }
}

} // namespace

// The password function is called once for each user that is really created, so it may return a
// different one every time, and users already present consume none.
void DemoSistema::llenaUsuarios(ServerStorage &storage, const std::function<QString()> &clave)
{
    const QSqlDatabase sistema = storage.sistema();
    UserDirectory directorio(storage);
    for (const DemoUsuario &u : kDemoUsuarios) {
        // Either match is enough to skip: the code may be free while the short name is taken, or
        // the reverse. A skipped user keeps its data and is given no role here.
        if (demoHayFila(sistema, QStringLiteral("SELECT 1 FROM USUARIO WHERE US_CODIGO = ? OR US_CORTO = ?"),
                        {u.codigo, QLatin1String(u.corto)})) {
            continue;
        }
        Usuario usuario;
        usuario.codigo = u.codigo;
        usuario.corto = QLatin1String(u.corto);
        usuario.nombre = QString::fromUtf8(u.nombre);
        usuario.grupo = u.grupo;
        // Marks the account for a password change, as its first password was chosen by the
        // caller's function and not by the user.
        usuario.cambiaClave = true;
        directorio.agregaUsuario(usuario, clave());
        // A database without the role still gets the user, just without the link. The null test
        // comes first because QLatin1String would otherwise be built from a null pointer.
        if (u.rol != nullptr && demoHayFila(sistema, QStringLiteral("SELECT 1 FROM ROL WHERE RO_CODIGO = ?"),
                                            {QLatin1String(u.rol)})) {
            sqlExec(sistema, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                    {u.codigo, QLatin1String(u.rol)});
        }
    }
}

// Updates the COMPANY and DB_INFO rows of the code without creating them, so both must exist. The
// logs, punches and printers are inserted with no search for earlier rows, so it is meant to run
// once, on a newly made demo.
void DemoSistema::llena(ServerStorage &storage, const QString &codigo)
{
    sqlExec(storage.sistema(),
            QStringLiteral("UPDATE COMPANY SET CM_DIGITO = ?, CM_ALIAS = ? WHERE CM_CODIGO = ?"),
            {QLatin1String(kDigito), codigo, codigo});
    sqlExec(storage.sistema(), QStringLiteral("UPDATE DB_INFO SET DB_DESCRIP = ? WHERE DB_CODIGO = ?"),
            {QString::fromUtf8("Base de datos de demostración"), codigo});
    // What the demo's two terminals reported on one morning.
    const struct
    {
        int folio;
        // The hour alone; the minutes are fixed at 5, so 7 is stored as 07:05 on 2 March 2026.
        int hora;
        int empleado;
        int terminal;
        // Converted with fromLatin1, so the text must stay free of accents; the other tables go
        // through fromUtf8.
        const char *mensaje;
    } bitacora[] = {{1, 7, 1, 1, "Checada registrada"},
                    {2, 8, 2, 1, "Huella no reconocida"},
                    {3, 13, 2, 2, "Comida registrada"}};
    for (const auto &b : bitacora) {
        sqlExec(
            storage.sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                           "WS_MENSAJE) VALUES (?, ?, ?, ?, ?, ?)"),
            {b.folio, QDateTime(QDate(2026, 3, 2), QTime(b.hora, 5)), codigo, b.empleado, b.terminal,
             QString::fromLatin1(b.mensaje)});
    }
    llenaBitacoras(storage, codigo);
    llenaEnvios(storage, codigo);
}

// Hangs from group 1 the groups whose parent is NULL or 0. Group 1 is left out so that it does not
// become its own parent, and groups that have a parent keep it, so a second run changes nothing.
void DemoSistema::subordinaGrupos(ServerStorage &storage)
{
    sqlExec(
        storage.sistema(),
        QStringLiteral("UPDATE GRUPO SET GR_PADRE = 1 WHERE GR_CODIGO <> 1 AND COALESCE(GR_PADRE, 0) = 0"));
}

// A group that already exists is skipped together with its rights, so what was edited on it since
// is not overwritten.
void DemoSistema::llenaGrupos(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase sistema = storage.sistema();
    RightsTable rights(storage);
    for (const DemoGrupo &g : kDemoGrupos) {
        if (demoHayFila(sistema, QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"), {g.codigo})) {
            continue;
        }
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE, GR_A_SUPER) VALUES (?, ?, ?, ?)"),
                {g.codigo, QString::fromUtf8(g.descripcion), RightsTable::kGrupoAdministradores,
                 g.aplicaASupervisores ? QStringLiteral("S") : QStringLiteral("N")});
        for (const DemoDerechos &d : kDemoDerechos) {
            if (d.grupo != g.codigo) {
                continue;
            }
            // Both ends are included. The payroll group gets rights 1 to 28 cut to consult and
            // print, then 69 to 111 complete, 71 in all; the numbers between are not assigned.
            for (int numero = d.desde; numero <= d.hasta; ++numero) {
                rights.asignaDerecho(g.codigo, codigo, numero, demoBits(numero, d.completos));
            }
        }
    }
}

// The user, its employee link and its role are written when the user is missing. The company's
// part runs on each call and checks row by row, so a repeated call adds what is lacking and keeps
// what is there.
void DemoSistema::llenaSupervisor(ServerStorage &storage, const QString &codigo, const QString &clave)
{
    const QSqlDatabase sistema = storage.sistema();
    if (!demoHayFila(sistema, QStringLiteral("SELECT 1 FROM USUARIO WHERE US_CODIGO = ?"),
                     {kUsuarioSupervisor})) {
        UserDirectory(storage).agregaUsuario({kUsuarioSupervisor, QLatin1String(kCortoSupervisor),
                                              QString::fromUtf8("Supervisor de Línea"), kGrupoSupervisores},
                                             clave);
        // The link to the employee is a separate update because the Usuario built above carries
        // just code, short name, name and group.
        sqlExec(sistema,
                QStringLiteral("UPDATE USUARIO SET CM_CODIGO = ?, CB_CODIGO = ? WHERE US_CODIGO = ?"),
                {codigo, kEmpleadoSupervisor, kUsuarioSupervisor});
        sqlExec(sistema, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                {kUsuarioSupervisor, QLatin1String(kRolSupervisor)});
    }

    const QSqlDatabase base = storage.empresa(codigo);
    // Settings, areas and accesses are committed together at the end, so an error halfway does not
    // leave a supervisor with part of its scope.
    SqlTransaction transaction(base);
    const std::pair<int, const char *> globales[] = {{kGlobalNivelSupervisores, kNivelSupervisores},
                                                     {kGlobalEnrolaSupervisores, "S"}};
    // A setting that the company already has keeps its value, even if it differs from the demo's.
    for (const auto &[global, valor] : globales) {
        if (!demoHayFila(base, QStringLiteral("SELECT 1 FROM GLOBALES WHERE GL_CODIGO = ?"), {global})) {
            sqlExec(
                base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {global, QLatin1String(valor)});
        }
    }
    // One SUPER row for each area that the supervisor sees.
    for (const char *area : {"PROD", "VTAS"}) {
        if (!demoHayFila(base, QStringLiteral("SELECT 1 FROM SUPER WHERE US_CODIGO = ? AND CB_NIVEL = ?"),
                         {kUsuarioSupervisor, QLatin1String(area)})) {
            sqlExec(base, QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (?, ?)"),
                    {kUsuarioSupervisor, QLatin1String(area)});
        }
    }
    // The codes are gathered and the query finished before the inserts, so no result set is open
    // on the connection while ACCESO_AD is being written.
    QStringList adicionales;
    QSqlQuery q =
        sqlExec(base, QStringLiteral("SELECT GX_CODIGO FROM GRUPO_AD ORDER BY GX_POSICIO, GX_CODIGO"));
    while (q.next()) {
        adicionales.append(q.value(0).toString());
    }
    q.finish();
    // LLAVE continues from the highest in use, or from 0 in an empty table. It is raised just
    // before each insert and not for pairs that exist: after a maximum of 7, the first new row
    // takes 8 and no number is skipped.
    int llave = sqlScalar(base, QStringLiteral("SELECT COALESCE(MAX(LLAVE), 0) FROM ACCESO_AD")).toInt();
    // Every demo group is paired with every additional-data group, with the group's own bits from
    // kDemoGrupos. A company without additional-data groups gets no rows.
    for (const DemoGrupo &g : kDemoGrupos) {
        for (const QString &adicional : std::as_const(adicionales)) {
            if (!demoHayFila(base,
                             QStringLiteral("SELECT 1 FROM ACCESO_AD WHERE GR_CODIGO = ? AND GX_CODIGO = ?"),
                             {g.codigo, adicional})) {
                sqlExec(
                    base,
                    QStringLiteral("INSERT INTO ACCESO_AD (GR_CODIGO, GX_CODIGO, LLAVE, GX_DERECHO) VALUES "
                                   "(?, ?, ?, ?)"),
                    {g.codigo, adicional, ++llave, g.derechoAdicionales});
            }
        }
    }
    transaction.commit();
}

} // namespace cardo
