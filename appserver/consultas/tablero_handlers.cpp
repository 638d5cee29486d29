/*
 * Serves the dashboards. A client opens a dashboard session with a company, a period and a date,
 * lists the boards that the user's roles hold, asks for the dashlets of a board and runs them one
 * by one. The session number ties these calls together: the period and the date come from the
 * stored session and not from the later requests. Boards and dashlets are constant tables in the
 * code, while their assignment to roles lives in ROL_TABLERO, which a second group of operations
 * lists and changes under right 761.
 */
#include "appserver/consultas/tablero_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QMap>

#include <map>
#include <memory>
#include <mutex>

namespace cardo {

namespace {

const QLatin1String kTabResult("Result");
const QLatin1String kTabErrorCount("ErrorCount");
// The rights of the screen of the boards by role.
constexpr int kDerechoTablerosRoles = 761;

// What a dashboard session remembers of its opening.
struct TabSesion
{
    // The user and the company say who may use the session: TabSesiones::lee compares both with
    // the call.
    int usuario = 0;
    QString empresa;
    // Type, year and number choose the payroll periods that dashlet 42 lists; the year also gives
    // the reference date when the session has none.
    int tipo = 0;
    int year = 0;
    int numero = 0;
    // Stays invalid when the client sends no FechaActiva; ejecuta then takes 31 December of the
    // year.
    QDate fecha;
};

// Keeps the sessions in memory under one mutex, so calls on different threads can open and read
// them at once. The numbers start again at 1 with each new object.
class TabSesiones final
{
public:
    // Reopening keeps the number when it belongs to the same user, and replaces the whole record,
    // company included. If user 7 owns session 3 and sends 3, it is overwritten and 3 comes back;
    // user 8 sending 3 gets a new number.
    int abre(int actual, const TabSesion &sesion)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sesiones.find(actual);
        if (actual > 0 && it != m_sesiones.end() && it->second.usuario == sesion.usuario) {
            it->second = sesion;
            return actual;
        }
        // The first number is 1, so a client without a session can send 0 and be given a new one.
        const int id = ++m_ultima;
        m_sesiones[id] = sesion;
        return id;
    }

    // Returns a copy, so the caller can go on without the lock while another call reopens the same
    // session.
    TabSesion lee(int id, const OperationCall &call) const
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_sesiones.find(id);
        // An unknown number, another user's session and a session of another company raise the
        // same error. The test against end() must come first, since the others use the iterator.
        if (it == m_sesiones.end() || !call.session || it->second.usuario != call.session->usuario ||
            it->second.empresa.compare(call.empresa, Qt::CaseInsensitive) != 0) {
            throw Error(
                QStringLiteral("%1: la sesión de tableros %2 no existe").arg(call.operationName).arg(id));
        }
        return it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<int, TabSesion> m_sesiones;
    int m_ultima = 0;
};

// One dashlet definition of a board.
struct TabDashlet
{
    int id;
    // Passed on to the client as it is; what ejecuta computes depends on the id alone, so the type
    // here must agree with the columns that its case writes.
    int tipo;   // 1 list, 2 chart, 3 KPI
    int estilo; // charts: 1 columns, 2 bars, 3 pie, 4 stacked bars
    const char *nombre;
    const char *subTitulo;
    int iconos;
    // The format texts are only handed to the client; the figures travel as plain numbers.
    const char *formato;
    const char *formatoSub;
    const char *tendenciaDesc;
    // Place and size in cells of a grid that counts from 1: dashlet 21, with 1, 2, 2, 2, covers
    // columns 1 and 2 of rows 2 and 3.
    int col, row, width, height;
};

struct TabTablero
{
    // The same number as TABLERO_ID in ROL_TABLERO, so changing it would cut a board off from its
    // stored assignments.
    int id;
    const char *nombre;
    const char *descrip;
};

// The order here is the order in which clients see the boards. A new board also needs its case in
// tabDashletsDe, or it opens without dashlets.
const TabTablero kTabTableros[] = {
    {1, "Plantilla", "Indicadores de la plantilla de la empresa"},
    {2, "Movimientos", "Altas, bajas y cambios de kardex por año y periodos del año"},
};

// Each id needs a case in TabServicio::ejecuta, which raises an error for a number it does not
// know.
const TabDashlet kTabDashlets1[] = {
    {11, 3, 0, "Empleados activos", "Plantilla actual", 1, "%.0n", "%.0n", "altas netas en 12 meses", 1, 1, 1,
     1},
    {12, 3, 0, "Salario diario promedio", "Empleados activos", 1, "$%.2n", "%.1f%%",
     "sobre el salario de ingreso", 2, 1, 1, 1},
    {13, 3, 0, "Bajas en 12 meses", "Hasta la fecha de asistencia", 2, "%.0n", "%.0n",
     "contra los 12 meses anteriores", 3, 1, 1, 1},
    {14, 3, 0, "Antigüedad promedio", "Empleados activos", 0, "%.1f años", "%.0f años", "de edad promedio", 4,
     1, 1, 1},
    {21, 2, 1, "Empleados por puesto", "", 0, "", "", "", 1, 2, 2, 2},
    {22, 2, 3, "Empleados por sexo", "", 0, "", "", "", 3, 2, 2, 2},
    {23, 2, 2, "Empleados por turno", "", 0, "", "", "", 1, 4, 2, 2},
    {31, 1, 0, "Últimos movimientos de kardex", "", 0, "", "", "", 3, 4, 2, 2},
};

// The ids go on from those of the first board and must not repeat them: EjecutarDashlet receives
// the dashlet's number without its board.
const TabDashlet kTabDashlets2[] = {
    {41, 2, 4, "Movimientos de kardex por año", "", 0, "", "", "", 1, 1, 4, 3},
    {42, 1, 0, "Periodos del año", "", 0, "", "", "", 1, 4, 2, 2},
    {43, 2, 1, "Salario promedio por puesto", "", 0, "", "", "", 3, 4, 2, 2},
};

// An unknown board gives an empty span, so the client receives a packet without rows and not an
// error.
std::span<const TabDashlet> tabDashletsDe(int tablero)
{
    switch (tablero) {
    case 1:
        return kTabDashlets1;
    case 2:
        return kTabDashlets2;
    default:
        return {};
    }
}

QString tabTexto(const char *texto)
{
    // The literals hold accented letters, as in "Antigüedad", so they are decoded as UTF-8 and not
    // as Latin-1.
    return QString::fromUtf8(texto);
}

FieldDef tabCampo(const char *name, FieldType type, int size = 0)
{
    return FieldDef{QString::fromLatin1(name), type, size};
}

// For required parameters: a missing one raises an error that names it and the operation. An
// optional one has to be looked up with indexOf, as setSesionGraficas does for FechaActiva.
int tabParametro(const VelaParams &parametros, const char *name, const OperationCall &call)
{
    const int i = parametros.indexOf(QString::fromLatin1(name));
    if (i < 0) {
        throw Error(
            QStringLiteral("Falta el parámetro %1 en %2").arg(QString::fromLatin1(name), call.operationName));
    }
    return parametros.at(i).value.toInt();
}

QString tabParametroTexto(const VelaParams &parametros, const char *name, const OperationCall &call)
{
    const int i = parametros.indexOf(QString::fromLatin1(name));
    if (i < 0) {
        throw Error(
            QStringLiteral("Falta el parámetro %1 en %2").arg(QString::fromLatin1(name), call.operationName));
    }
    // Trimmed, so a parameter of blanks equals an empty one, which the filters take as "no
    // filter".
    return parametros.at(i).value.toString().trimmed();
}

// Returns a pointer into the constant table, valid for the whole run, or null for a number that
// has no board, which callers must test.
const TabTablero *tabTableroDe(int id)
{
    for (const TabTablero &t : kTabTableros) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

// Every word of the hint occurs in the text, ignoring case.
bool tabCoincide(const QString &texto, const QStringList &palabras)
{
    // An empty list of words falls through to true, so a search without a hint keeps every row.
    for (const QString &palabra : palabras) {
        if (!texto.contains(palabra, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

VelaParams tabParametros(const OperationCall &call)
{
    const RequestReader r(call.request, call.operationName);
    VelaParams parametros;
    parametros.setVarValues(r.variant(QLatin1String("Parametros")));
    // The count is read from the request and its value dropped.
    r.integer(kTabErrorCount);
    return parametros;
}

// The envelope shared by the operations that answer with a packet: an error count of 0, then the
// packet under Result. Failures do not come through here; they are raised as Error.
void tabEscribe(JsonWriter &out, const QByteArray &packet)
{
    out.beginObject();
    out.name(kTabErrorCount).number(0);
    out.name(kTabResult);
    DeltaRequest::writePacket(out, packet);
    out.endObject();
}

// The employee as the dashlets read it.
struct TabEmpleado
{
    int codigo = 0;
    QString nombre;
    bool activo = false;
    QDate ingreso;
    QDate baja;
    QDate nacimiento;
    QString sexo;
    QString puesto;
    QString turno;
    double salario = 0;
};

// Reads active and inactive employees alike: the counts and averages filter on activo, but the
// list of movements also needs the names of those who left. The value indexes below follow the
// order of the SELECT.
std::vector<TabEmpleado> tabEmpleados(const QSqlDatabase &db)
{
    QSqlQuery q =
        sqlExec(db, QStringLiteral("SELECT CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                                   "CB_FEC_ING, CB_FEC_BAJ, CB_FEC_NAC, CB_SEXO, CB_PUESTO, CB_TURNO, "
                                   "CB_SALARIO FROM EMPLEADO ORDER BY CB_CODIGO"));
    std::vector<TabEmpleado> empleados;
    while (q.next()) {
        TabEmpleado e;
        e.codigo = q.value(0).toInt();
        // Gives the surnames, a comma and the first names; the trim keeps a missing second surname
        // from leaving a blank before the comma.
        e.nombre = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed() +
                   QStringLiteral(", ") + q.value(3).toString();
        e.activo = q.value(4).toString() == QLatin1String("S");
        e.ingreso = q.value(5).toDate();
        e.baja = q.value(6).toDate();
        e.nacimiento = q.value(7).toDate();
        e.sexo = q.value(8).toString();
        e.puesto = q.value(9).toString();
        e.turno = q.value(10).toString();
        e.salario = q.value(11).toDouble();
        empleados.push_back(std::move(e));
    }
    return empleados;
}

struct TabKardex
{
    int empleado = 0;
    QDate fecha;
    QString tipo;
    double salario = 0;
};

std::vector<TabKardex> tabKardex(const QSqlDatabase &db)
{
    // Newest first, and two dashlets depend on it: 31 takes the first ten rows, and 12 lets the
    // oldest hiring overwrite the later ones.
    QSqlQuery q = sqlExec(db, QStringLiteral("SELECT CB_CODIGO, CB_FECHA, CB_TIPO, CB_SALARIO FROM KARDEX "
                                             "ORDER BY CB_FECHA DESC, CB_CODIGO"));
    std::vector<TabKardex> kardex;
    while (q.next()) {
        kardex.push_back(
            {q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toDouble()});
    }
    return kardex;
}

QHash<QString, QString> tabCatalogo(const QSqlDatabase &db, const QString &tabla, const QString &codigo,
                                    const QString &descrip)
{
    // The names come from this file only.
    QSqlQuery q = sqlExec(db, QStringLiteral("SELECT %1, %2 FROM %3").arg(codigo, descrip, tabla));
    QHash<QString, QString> nombres;
    while (q.next()) {
        nombres.insert(q.value(0).toString(), q.value(1).toString());
    }
    return nombres;
}

double tabAnios(const QDate &desde, const QDate &hasta)
{
    // 1 January 2020 to 1 January 2024 is 1461 days, which divided by 365.25 gives 4.0 years. A
    // missing date at either end gives 0.
    return desde.isValid() && hasta.isValid() ? double(desde.daysTo(hasta)) / 365.25 : 0.0;
}

// The single row of a KPI: the main figure and the second one, whose meaning the dashlet's
// tendenciaDesc tells, such as net hirings or the average age.
QByteArray tabIndicador(double valor, double tendencia)
{
    DataPacketWriter w({tabCampo("valor", FieldType::Float), tabCampo("tendencia", FieldType::Float)});
    w.addRow({valor, tendencia});
    return w.packet();
}

// A chart of one series: a key, "Descripcion" and "Cantidad", in the order of the keys.
QByteArray tabConteo(const QMap<QString, double> &cantidades, const QHash<QString, QString> &nombres)
{
    DataPacketWriter w({tabCampo("Codigo", FieldType::String, 6),
                        tabCampo("Descripcion", FieldType::String, 40),
                        tabCampo("Cantidad", FieldType::Float)});
    for (auto it = cantidades.cbegin(); it != cantidades.cend(); ++it) {
        const QString nombre = nombres.value(it.key());
        // A code that the catalogue lacks, or that has a blank description, is shown by the code
        // itself, so its bar does not lose its label.
        w.addRow({it.key(), nombre.isEmpty() ? it.key() : nombre, it.value()});
    }
    return w.packet();
}

// One object serves all the dashboard operations of a table of operations, because a session
// opened by one handler must be found by the others in m_sesiones.
class TabServicio final
{
public:
    explicit TabServicio(ServerStorage &storage)
        : m_storage(storage)
    {}

    void setSesionGraficas(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        TabSesion sesion;
        // Without a login session the user is 0; the number returned is then of no use, since
        // TabSesiones::lee refuses a call without a session.
        sesion.usuario = call.session ? call.session->usuario : 0;
        sesion.empresa = call.empresa;
        sesion.tipo = tabParametro(p, "PE_TIPO", call);
        sesion.year = tabParametro(p, "PE_YEAR", call);
        sesion.numero = tabParametro(p, "PE_NUMERO", call);
        const int iFecha = p.indexOf(QStringLiteral("FechaActiva"));
        if (iFecha >= 0) {
            sesion.fecha = p.at(iFecha).value.toDateTime().toQDate();
        }
        // The number in the answer may differ from the one sent, so the client has to go on with
        // the one it receives.
        const int id = m_sesiones.abre(tabParametro(p, "SesionIDActual", call), sesion);
        out.beginObject();
        out.name(kTabErrorCount).number(0);
        out.name(kTabResult).number(id);
        out.endObject();
    }

    void getListaTableros(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        // Also the check that the session belongs to this user and company; it raises an error
        // before any query runs.
        const TabSesion sesion = m_sesiones.lee(tabParametro(p, "SesionID", call), call);
        // The boards that the roles of the user hold in the company.
        QSqlQuery q = sqlExec(m_storage.sistema(),
                              QStringLiteral("SELECT DISTINCT RT.TABLERO_ID FROM ROL_TABLERO RT "
                                             "JOIN USER_ROL UR ON UR.RO_CODIGO = RT.RO_CODIGO "
                                             "WHERE UR.US_CODIGO = ? AND RT.CM_CODIGO = ? AND "
                                             "RT.RT_ACTIVO = 'S'"),
                              {sesion.usuario, call.empresa});
        QSet<int> deRoles;
        while (q.next()) {
            deRoles.insert(q.value(0).toInt());
        }
        DataPacketWriter w({tabCampo("TableroID", FieldType::Integer),
                            tabCampo("TableroNombre", FieldType::String, 60),
                            tabCampo("TableroDescrip", FieldType::String, 120)});
        // Walking the constant table keeps its order and drops the assigned numbers that have no
        // board in the code.
        for (const TabTablero &t : kTabTableros) {
            if (deRoles.contains(t.id)) {
                w.addRow({t.id, tabTexto(t.nombre), tabTexto(t.descrip)});
            }
        }
        tabEscribe(out, w.packet());
    }

    void getConsultaDashletsTablero(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        // The session is read only for its check; the definitions do not depend on the period or
        // the date.
        m_sesiones.lee(tabParametro(p, "SesionID", call), call);
        const int tablero = tabParametro(p, "TableroID", call);
        DataPacketWriter w({
            tabCampo("DashletID", FieldType::Integer),
            tabCampo("DashletTipo", FieldType::Integer),
            tabCampo("DashletEstilo", FieldType::Integer),
            tabCampo("DashletNombre", FieldType::String, 60),
            tabCampo("DashletSubTitulo", FieldType::String, 60),
            tabCampo("DashletIconos", FieldType::Integer),
            tabCampo("DashletIconosDesc", FieldType::String, 60),
            tabCampo("DashletFormato", FieldType::String, 30),
            tabCampo("DashletFormatoSub", FieldType::String, 30),
            tabCampo("DashletTendenciaDesc", FieldType::String, 60),
            tabCampo("TabDashCol", FieldType::Integer),
            tabCampo("TabDashRow", FieldType::Integer),
            tabCampo("TabDashWidth", FieldType::Integer),
            tabCampo("TabDashHeight", FieldType::Integer),
        });
        // The values must follow the order of the fields declared above. The empty text in the
        // seventh place fills DashletIconosDesc, which the definitions do not have.
        for (const TabDashlet &d : tabDashletsDe(tablero)) {
            w.addRow({d.id, d.tipo, d.estilo, tabTexto(d.nombre), tabTexto(d.subTitulo), d.iconos, QString(),
                      tabTexto(d.formato), tabTexto(d.formatoSub), tabTexto(d.tendenciaDesc), d.col, d.row,
                      d.width, d.height});
        }
        tabEscribe(out, w.packet());
    }

    void ejecutarDashlet(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        const TabSesion sesion = m_sesiones.lee(tabParametro(p, "SesionID", call), call);
        const int dashlet = tabParametro(p, "DashletID", call);
        // Dashlets only query, so they run on the read-only connection of the company.
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        tabEscribe(out, ejecuta(db, sesion, dashlet, call));
    }

    // The companies that the boards by role offer: those the session's group may open, after the
    // entry of key 0 for all of them when "Todos" is "S".
    void getRolEmpresas(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        DataPacketWriter w(
            {tabCampo("Llave", FieldType::String, 10), tabCampo("Descripcion", FieldType::String, 50)});
        if (tabParametroTexto(p, "Todos", call) == QLatin1String("S")) {
            w.addRow({QStringLiteral("0"), QStringLiteral("Todas las empresas")});
        }
        for (const auto &[codigo, nombre] : empresas(call)) {
            w.addRow({codigo, nombre});
        }
        tabEscribe(out, w.packet());
    }

    void getRolTableros(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        DataPacketWriter w(
            {tabCampo("Llave", FieldType::Integer), tabCampo("Descripcion", FieldType::String, 60)});
        if (tabParametroTexto(p, "Todos", call) == QLatin1String("S")) {
            w.addRow({0, QStringLiteral("Todos los tableros")});
        }
        // Lists all the boards and not just the user's own, since this feeds the screen that
        // assigns them to roles.
        for (const TabTablero &t : kTabTableros) {
            w.addRow({t.id, tabTexto(t.nombre)});
        }
        tabEscribe(out, w.packet());
    }

    // The active assignments, by company, board and role; a blank company or role, and board 0,
    // stand for all of them; every word of "Pista" occurs in the row's codes and names.
    void getRolTablerosConsulta(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        // Company and role are put in capitals and then compared exactly with the stored codes.
        const QString empresa = tabParametroTexto(p, "Empresa", call).toUpper();
        const int tablero = tabParametro(p, "Tablero", call);
        const QString rol = tabParametroTexto(p, "Rol", call).toUpper();
        // Empty parts are skipped, so two blanks in a row do not add an empty word, and a blank
        // hint gives an empty list, which matches every row.
        const QStringList palabras = tabParametroTexto(p, "Pista", call).split(u' ', Qt::SkipEmptyParts);
        // Assignments in companies that the caller's group may not open are left out of the
        // answer.
        const std::map<QString, QString> visibles = empresas(call);
        QSqlQuery q = sqlExec(m_storage.sistema(),
                              QStringLiteral("SELECT RT.CM_CODIGO, RT.TABLERO_ID, RT.RO_CODIGO, R.RO_NOMBRE "
                                             "FROM ROL_TABLERO RT JOIN ROL R ON R.RO_CODIGO = RT.RO_CODIGO "
                                             "WHERE RT.RT_ACTIVO = 'S' "
                                             "ORDER BY RT.CM_CODIGO, RT.TABLERO_ID, RT.RO_CODIGO"));
        DataPacketWriter w(
            {tabCampo("CM_CODIGO", FieldType::String, 10), tabCampo("CM_NOMBRE", FieldType::String, 50),
             tabCampo("TableroNombre", FieldType::String, 60), tabCampo("RO_CODIGO", FieldType::String, 6),
             tabCampo("RO_NOMBRE", FieldType::String, 50)});
        while (q.next()) {
            const QString cm = q.value(0).toString();
            const TabTablero *t = tabTableroDe(q.value(1).toInt());
            const QString ro = q.value(2).toString();
            const auto visible = visibles.find(cm);
            // The null test goes first, because the board filter reads t->id. A stored board that
            // the code does not have is skipped.
            if (t == nullptr || visible == visibles.end() || (!empresa.isEmpty() && cm != empresa) ||
                (tablero != 0 && t->id != tablero) || (!rol.isEmpty() && ro != rol)) {
                continue;
            }
            const QString nombre = tabTexto(t->nombre);
            const QString roNombre = q.value(3).toString();
            // The words are searched in the five texts joined by blanks, so each may match a
            // different column: "plantilla 01" finds the board Plantilla in a company whose code
            // contains 01.
            if (!tabCoincide(QStringList{cm, visible->second, nombre, ro, roNombre}.join(u' '), palabras)) {
                continue;
            }
            w.addRow({cm, visible->second, nombre, ro, roNombre});
        }
        tabEscribe(out, w.packet());
    }

    // "Activo" "S" assigns the board to the role in the company (the add right), "N" withdraws it
    // (the delete right), keeping the row as inactive.
    void grabaRolTablero(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = tabParametros(call);
        const QString empresa = tabParametroTexto(p, "Empresa", call).toUpper();
        const int tablero = tabParametro(p, "Tablero", call);
        const QString rol = tabParametroTexto(p, "Rol", call).toUpper();
        const QString activo = tabParametroTexto(p, "Activo", call).toUpper();
        // Checked before the rights, because this value decides which of the two rights is needed.
        if (activo != QLatin1String("S") && activo != QLatin1String("N")) {
            throw Error(QStringLiteral("%1: el valor de Activo debe ser S o N").arg(call.operationName));
        }
        const bool asigna = activo == QLatin1String("S");
        RightsTable rights(m_storage);
        // The right is looked up in the company of the call; the company named in the request must
        // be among those the group may open, which the next check sees to.
        if (!call.session || !rights.tieneDerecho(call.session->grupo, call.empresa, kDerechoTablerosRoles,
                                                  asigna ? DerechoAlta : DerechoBaja)) {
            throw Error(textoSinDerecho());
        }
        if (empresas(call).count(empresa) == 0) {
            throw Error(QStringLiteral("La empresa %1 no existe").arg(empresa));
        }
        // The boards exist only in the code, so no query could tell that the number is wrong; this
        // keeps an unknown board out of ROL_TABLERO.
        const TabTablero *t = tabTableroDe(tablero);
        if (t == nullptr) {
            throw Error(QStringLiteral("El tablero %1 no existe").arg(tablero));
        }
        const QSqlDatabase db = m_storage.sistema();
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM ROL WHERE RO_CODIGO = ?"), {rol}).isValid()) {
            throw Error(QStringLiteral("El rol %1 no existe").arg(rol));
        }
        // Three outcomes: no row (an invalid value), "S" for an assignment in force, and "N" for
        // one withdrawn before. The last two mean that the key is already taken.
        const QVariant actual =
            sqlScalar(db,
                      QStringLiteral("SELECT RT_ACTIVO FROM ROL_TABLERO WHERE CM_CODIGO = ? "
                                     "AND TABLERO_ID = ? AND RO_CODIGO = ?"),
                      {empresa, tablero, rol});
        const bool estaActivo = actual.isValid() && actual.toString() == QLatin1String("S");
        // A change that would change nothing is refused: assigning a board twice here, withdrawing
        // one that is not assigned just below.
        if (asigna && estaActivo) {
            throw Error(QStringLiteral("El rol %1 ya tiene el tablero %2 en la empresa %3")
                            .arg(rol, tabTexto(t->nombre), empresa));
        }
        if (!asigna && !estaActivo) {
            throw Error(QStringLiteral("El rol %1 no tiene el tablero %2 en la empresa %3")
                            .arg(rol, tabTexto(t->nombre), empresa));
        }
        // An existing row is switched between "S" and "N". With no row, a withdrawal has already
        // been refused, so the insert can only be an assignment and writes a fixed "S".
        if (actual.isValid()) {
            sqlExec(
                db,
                QStringLiteral("UPDATE ROL_TABLERO SET RT_ACTIVO = ? WHERE CM_CODIGO = ? AND TABLERO_ID = ? "
                               "AND RO_CODIGO = ?"),
                {activo, empresa, tablero, rol});
        } else {
            sqlExec(db,
                    QStringLiteral("INSERT INTO ROL_TABLERO (CM_CODIGO, TABLERO_ID, RO_CODIGO, RT_ACTIVO) "
                                   "VALUES (?, ?, ?, 'S')"),
                    {empresa, tablero, rol});
        }
        out.beginObject();
        out.name(kTabErrorCount).number(0);
        out.name(kTabResult);
        // Result carries a variant with the number 1 here, not a packet as in the operations that
        // list something.
        oleVariantToJson(out, OleVariant(1), true);
        out.endObject();
    }

    // The roles catalogue, in the order of the codes.
    void getRoles(OperationCall &, JsonWriter &out)
    {
        QSqlQuery q = sqlExec(m_storage.sistema(),
                              QStringLiteral("SELECT RO_CODIGO, RO_NOMBRE, RO_DESCRIP, RO_NIVEL FROM ROL "
                                             "ORDER BY RO_CODIGO"));
        DataPacketWriter w(
            {tabCampo("RO_CODIGO", FieldType::String, 6), tabCampo("RO_NOMBRE", FieldType::String, 50),
             tabCampo("RO_DESCRIP", FieldType::String, 255), tabCampo("RO_NIVEL", FieldType::Integer)});
        while (q.next()) {
            w.addRow(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
        }
        // Written bare, without the ErrorCount and Result envelope that tabEscribe adds for the
        // dashboard operations.
        DeltaRequest::writePacket(out, w.packet());
    }

private:
    // The companies of the registry that the session's group may open: code and name.
    std::map<QString, QString> empresas(const OperationCall &call)
    {
        RightsTable rights(m_storage);
        std::map<QString, QString> lista;
        QSqlQuery q = sqlExec(m_storage.sistema(),
                              QStringLiteral("SELECT CM_CODIGO, CM_NOMBRE FROM COMPANY ORDER BY CM_CODIGO"));
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            // A call without a session gets an empty list, so callers then offer no company and
            // refuse a change.
            if (call.session && rights.accesoEmpresa(call.session->grupo, codigo)) {
                lista.emplace(codigo, q.value(1).toString());
            }
        }
        return lista;
    }

    // Computes one dashlet and returns its packet. The employees are read up front because most
    // cases use them; the movements are read only in the cases that need them.
    QByteArray ejecuta(const QSqlDatabase &db, const TabSesion &sesion, int dashlet,
                       const OperationCall &call)
    {
        const std::vector<TabEmpleado> empleados = tabEmpleados(db);
        // Not the day of the server but the reference date of the session: with no date and the
        // year 2024 it is 31 December 2024.
        const QDate hoy = sesion.fecha.isValid() ? sesion.fecha : QDate(sesion.year, 12, 31);
        // The twelve months up to the attendance date, and the twelve before them.
        const auto enMeses = [&hoy](const QDate &d, int atras) {
            // For 15 March 2024, atras 0 covers 16 March 2023 to 15 March 2024 and atras 1 the
            // year before that. Open at the start and closed at the end, the two ranges share no
            // day.
            return d.isValid() && d <= hoy.addMonths(-12 * atras) && d > hoy.addMonths(-12 * (atras + 1));
        };
        switch (dashlet) {
        case 11: {
            // The headcount comes from the active flag, which carries no date; only the trend
            // depends on the session's date.
            int activos = 0;
            for (const TabEmpleado &e : empleados) {
                activos += e.activo ? 1 : 0;
            }
            int netas = 0;
            for (const TabKardex &k : tabKardex(db)) {
                if (enMeses(k.fecha, 0)) {
                    // Five hirings and three leavings in the twelve months give 2; other kinds of
                    // movement add 0.
                    netas += k.tipo == QLatin1String("ALTA") ? 1 : k.tipo == QLatin1String("BAJA") ? -1 : 0;
                }
            }
            return tabIndicador(activos, netas);
        }
        case 12: {
            QHash<int, double> ingreso;
            for (const TabKardex &k : tabKardex(db)) {
                if (k.tipo == QLatin1String("ALTA")) {
                    // Movements come newest first and insert replaces the earlier value, so an
                    // employee hired more than once ends with the salary of the first hiring.
                    ingreso.insert(k.empleado, k.salario);
                }
            }
            double suma = 0;
            double sumaIngreso = 0;
            int n = 0;
            for (const TabEmpleado &e : empleados) {
                if (e.activo) {
                    suma += e.salario;
                    // An employee without a hiring movement enters with the current salary on both
                    // sides, and so adds no growth.
                    sumaIngreso += ingreso.value(e.codigo, e.salario);
                    ++n;
                }
            }
            const double promedio = n > 0 ? suma / n : 0.0;
            const double promedioIngreso = n > 0 ? sumaIngreso / n : 0.0;
            // An average of 330 now against 300 at hiring gives a trend of 10 percent. With no
            // active employees, or an average of 0 at hiring, the result is 0 and nothing is
            // divided by zero.
            return tabIndicador(
                promedio, promedioIngreso > 0 ? (promedio - promedioIngreso) * 100.0 / promedioIngreso : 0.0);
        }
        case 13: {
            int bajas = 0;
            int anteriores = 0;
            for (const TabKardex &k : tabKardex(db)) {
                if (k.tipo == QLatin1String("BAJA")) {
                    // Six leavings in the last twelve months and four in the twelve before show 6
                    // with a trend of 2; a negative trend means fewer leavings.
                    bajas += enMeses(k.fecha, 0) ? 1 : 0;
                    anteriores += enMeses(k.fecha, 1) ? 1 : 0;
                }
            }
            return tabIndicador(bajas, bajas - anteriores);
        }
        case 14: {
            double antiguedad = 0;
            double edad = 0;
            int n = 0;
            for (const TabEmpleado &e : empleados) {
                if (e.activo) {
                    // An employee without a valid date adds 0 years but still counts in n.
                    antiguedad += tabAnios(e.ingreso, hoy);
                    edad += tabAnios(e.nacimiento, hoy);
                    ++n;
                }
            }
            return tabIndicador(n > 0 ? antiguedad / n : 0.0, n > 0 ? edad / n : 0.0);
        }
        case 21:
        case 23: {
            // Position and shift share one count; only the field and the catalogue of names
            // differ.
            const bool porPuesto = dashlet == 21;
            QMap<QString, double> cantidades;
            for (const TabEmpleado &e : empleados) {
                if (e.activo) {
                    cantidades[porPuesto ? e.puesto : e.turno] += 1;
                }
            }
            // Employees with no position or shift were gathered under the empty key; it is
            // removed, so the chart has no bar without a name.
            cantidades.remove(QString());
            return tabConteo(
                cantidades, porPuesto ? tabCatalogo(db, QStringLiteral("PUESTO"), QStringLiteral("PU_CODIGO"),
                                                    QStringLiteral("PU_DESCRIP"))
                                      : tabCatalogo(db, QStringLiteral("TURNO"), QStringLiteral("TU_CODIGO"),
                                                    QStringLiteral("TU_DESCRIP")));
        }
        case 22: {
            QMap<QString, double> cantidades;
            for (const TabEmpleado &e : empleados) {
                if (e.activo && !e.sexo.isEmpty()) {
                    cantidades[e.sexo] += 1;
                }
            }
            // A code other than these two keeps its own bar, named by the code, as tabConteo does
            // for unknown keys.
            return tabConteo(cantidades, {{QStringLiteral("F"), QStringLiteral("Mujeres")},
                                          {QStringLiteral("M"), QStringLiteral("Hombres")}});
        }
        case 31: {
            QHash<int, QString> nombres;
            for (const TabEmpleado &e : empleados) {
                // Filled from all employees, so the movement of someone who has left still shows a
                // name.
                nombres.insert(e.codigo, e.nombre);
            }
            DataPacketWriter w({tabCampo("N_UMERO", FieldType::Integer),
                                tabCampo("NOMBRE", FieldType::String, 60), tabCampo("FECHA", FieldType::Date),
                                tabCampo("MOVIMIENTO", FieldType::String, 6),
                                tabCampo("SALARIO", FieldType::Float)});
            int n = 0;
            for (const TabKardex &k : tabKardex(db)) {
                // The test stops at the eleventh movement, after ten rows; with the order of
                // tabKardex these are the latest ten.
                if (n++ == 10) {
                    break;
                }
                w.addRow({k.empleado, nombres.value(k.empleado), DateTime::fromQDate(k.fecha).days(), k.tipo,
                          k.salario});
            }
            return w.packet();
        }
        case 41: {
            DataPacketWriter w({tabCampo("Anio", FieldType::Integer),
                                tabCampo("Descripcion", FieldType::String, 20),
                                tabCampo("Altas", FieldType::Float), tabCampo("Bajas", FieldType::Float),
                                tabCampo("Cambios", FieldType::Float)});
            // The last ten years up to the attendance date.
            constexpr int anios = 10;
            double altas[anios] = {};
            double bajas[anios] = {};
            double cambios[anios] = {};
            // With a reference date in 2024 the first year is 2015, so the indexes 0 to 9 stand
            // for 2015 to 2024.
            const int primero = hoy.year() - anios + 1;
            for (const TabKardex &k : tabKardex(db)) {
                // Also guards the arrays: a date that passes lies between the first year and the
                // reference date, so the index below stays from 0 to 9.
                if (!k.fecha.isValid() || k.fecha > hoy || k.fecha.year() < primero) {
                    continue;
                }
                const int a = k.fecha.year() - primero;
                if (k.tipo == QLatin1String("ALTA")) {
                    altas[a] += 1;
                } else if (k.tipo == QLatin1String("BAJA")) {
                    bajas[a] -= 1; // drawn to the left of the axis, labelled without the sign
                } else {
                    // Any movement that is neither a hiring nor a leaving counts as a change.
                    cambios[a] += 1;
                }
            }
            // Years without movements are written too, with zeros, so the chart has ten rows
            // whatever the data.
            for (int a = 0; a < anios; ++a) {
                w.addRow({primero + a, QString::number(primero + a), altas[a], bajas[a], cambios[a]});
            }
            return w.packet();
        }
        case 42: {
            // Lists the periods of the session's year and type up to its number, latest first:
            // with number 8, periods 8 down to 1. When the session has no positive number, the
            // limit is 1000.
            QSqlQuery q =
                sqlExec(db,
                        QStringLiteral("SELECT PE_NUMERO, PE_DESCRIP, PE_FEC_INI, PE_FEC_FIN, PE_STATUS "
                                       "FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO <= ? "
                                       "ORDER BY PE_NUMERO DESC"),
                        {sesion.year, sesion.tipo, sesion.numero > 0 ? sesion.numero : 1000});
            DataPacketWriter w({tabCampo("N_UMERO", FieldType::SmallInt),
                                tabCampo("DESCRIPCI_ON", FieldType::String, 30),
                                tabCampo("INICIO", FieldType::Date), tabCampo("FIN", FieldType::Date),
                                tabCampo("STATUS", FieldType::SmallInt)});
            while (q.next()) {
                w.addRow({q.value(0).toInt(), q.value(1).toString(),
                          DateTime::fromQDate(q.value(2).toDate()).days(),
                          DateTime::fromQDate(q.value(3).toDate()).days(), q.value(4).toInt()});
            }
            return w.packet();
        }
        case 43: {
            QMap<QString, double> suma;
            QMap<QString, double> cuantos;
            for (const TabEmpleado &e : empleados) {
                if (e.activo && !e.puesto.isEmpty()) {
                    // Employees without a position are left out above, so a key of suma always has
                    // a count of at least 1 and the division below is never by zero.
                    suma[e.puesto] += e.salario;
                    cuantos[e.puesto] += 1;
                }
            }
            for (auto it = suma.begin(); it != suma.end(); ++it) {
                // Turns the sum into an average with two decimals, in place: 1000 among 3
                // employees becomes 33333.33, rounds to 33333 and ends as 333.33.
                it.value() = qRound(it.value() * 100.0 / cuantos.value(it.key())) / 100.0;
            }
            // The average travels in the column "Cantidad", since tabConteo writes the same
            // columns for counts and for amounts.
            return tabConteo(suma, tabCatalogo(db, QStringLiteral("PUESTO"), QStringLiteral("PU_CODIGO"),
                                               QStringLiteral("PU_DESCRIP")));
        }
        default:
            // Unlike an unknown board, which just has no dashlets, an unknown dashlet is an error,
            // as there are no columns to answer with.
            throw Error(QStringLiteral("%1: el dashlet %2 no existe").arg(call.operationName).arg(dashlet));
        }
    }

    ServerStorage &m_storage;
    TabSesiones m_sesiones;
};

} // namespace

std::vector<OperationRow> TableroHandlers::operaciones(ServerStorage &storage)
{
    // Each row's function holds this shared pointer, so the service and its open sessions last as
    // long as the rows. The storage is held by reference and must outlive them.
    const auto servicio = std::make_shared<TabServicio>(storage);
    std::vector<OperationRow> rows;
    // Without a right, the operation asks only for a session; with one, the row also asks for the
    // consult bit of that right.
    const auto add = [&](const char *operation, void (TabServicio::*handler)(OperationCall &, JsonWriter &),
                         int derecho = 0) {
        rows.push_back(
            {QString::fromLatin1(operation), derecho > 0 ? Acceso::ConDerecho : Acceso::ConSesion, derecho,
             derecho > 0 ? int(DerechoConsulta) : 0,
             [servicio, handler](OperationCall &call, JsonWriter &out) { ((*servicio).*handler)(call, out); },
             true});
    };
    // Has to be called before the next three, which look up the session number it returns. The
    // operations on roles below work without a dashboard session.
    add("SetSesionGraficas", &TabServicio::setSesionGraficas);
    add("GetListaTableros", &TabServicio::getListaTableros);
    add("GetConsultaDashletsTablero", &TabServicio::getConsultaDashletsTablero);
    add("EjecutarDashlet", &TabServicio::ejecutarDashlet);
    add("GetRolTablerosConsulta", &TabServicio::getRolTablerosConsulta, kDerechoTablerosRoles);
    add("GetRolEmpresas", &TabServicio::getRolEmpresas, kDerechoTablerosRoles);
    add("GetRolTableros", &TabServicio::getRolTableros, kDerechoTablerosRoles);
    // The handler checks the add or the delete right by what it is asked.
    add("GrabaRolTablero", &TabServicio::grabaRolTablero, kDerechoTablerosRoles);
    return rows;
}

std::vector<OperationRow> TableroHandlers::operacionesSistema(ServerStorage &storage)
{
    // A second service with its own, unused list of sessions: getRoles reads only the system
    // database, so it need not share the other one.
    const auto servicio = std::make_shared<TabServicio>(storage);
    return {{QStringLiteral("GetRoles"), Acceso::ConSesion, 0, 0,
             [servicio](OperationCall &call, JsonWriter &out) { servicio->getRoles(call, out); }, false}};
}

} // namespace cardo
