/*
 * Registers the system module's processes on biometric terminals and clock punches and carries out
 * their steps. agrega wraps each step in a handler that demands an open company and the process's
 * right; the step then reads its parameters, works, and returns a HechosProceso with counts,
 * messages and, for some, a packet or a log text. Terminals and the biometric log are reached
 * through the system database, employees and their ids through the company's. The verification
 * lists and the assignment share one reading of employees, so what is shown and what is changed
 * obey the same condition.
 */
#include "appserver/sistema/procesos_terminales.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/table_catalog.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/procesos/procesos_derechos.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace cardo {

namespace {

// Kind given to the message of each refused entry; the closing totals use 0.
constexpr int kPtAdvertencia = 1;
constexpr int kPtNombreMaximo = 60;
constexpr int kPtIdMaximo = 32767;
// With the next constant, the zero-padded widths in ptLinea. A line has 1 + 9 + 8 + 4 + 4 = 26
// characters when the numbers fit, within the 31 of the packets' field.
constexpr int kPtAnchoEmpleado = 9;
constexpr int kPtAnchoTerminal = 4;
// Terminal, employee, date and time, in that order.
constexpr int kPtCamposChecada = 4;

// A run that carries none of its own parameters applies nothing: it is only recorded.
bool ptSinParametros(const VelaParams &p, std::initializer_list<const char *> nombres)
{
    // Only the presence of a name counts, not its value. One name is enough to make the run go on,
    // so a run with a start date and no end passes here and is refused by ptFecha.
    return std::none_of(nombres.begin(), nombres.end(),
                        [&p](const char *nombre) { return p.indexOf(QString::fromLatin1(nombre)) >= 0; });
}

// Trimmed, so that a parameter of blanks counts as empty in the callers' tests.
QString ptTexto(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toString().trimmed();
}

// Throws on a missing or unreadable date, so callers can use the result without testing it.
QDate ptFecha(const OperationCall &call, const VelaParams &p, const char *nombre)
{
    const QDate fecha = fechaParametro(p, nombre);
    if (!fecha.isValid()) {
        throw Error(QStringLiteral("%1: falta la fecha %2").arg(call.operationName, QLatin1String(nombre)));
    }
    return fecha;
}

// ---- 171 ----

void ptDepuraBitacora(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    if (ptSinParametros(p, {"FechaInicio", "FechaFin", "Empresa"})) {
        return;
    }
    const QDate inicio = ptFecha(call, p, "FechaInicio");
    const QDate fin = ptFecha(call, p, "FechaFin");
    if (fin < inicio) {
        throw Error(QString::fromUtf8("%1: la fecha final es anterior a la inicial").arg(call.operationName));
    }
    // A missing company means the one of the call; it is filled in before the right is checked, so
    // that the check sees the company whose rows will go.
    QString empresa = ptTexto(p, "Empresa");
    if (empresa.isEmpty()) {
        empresa = call.empresa;
    }
    // The administrators purge any company's entries; any other group, its session's company's.
    if (call.session->grupo != RightsTable::kGrupoAdministradores &&
        empresa.compare(call.empresa, Qt::CaseInsensitive) != 0) {
        throw Error(QString::fromUtf8("No tiene derecho a la bitácora biométrica de la empresa %1")
                        .arg(empresa.left(10)));
    }
    // The range is half open: from midnight of the first day up to, but not including, midnight
    // after the last. For days 1 to 3 it ends before day 4 at 00:00, so entries late on day 3 are
    // deleted too.
    sqlExec(storage.sistema(),
            QStringLiteral("DELETE FROM BITACORA_BIO WHERE CM_CODIGO = ? AND WS_FECHA >= ? AND WS_FECHA < ?"),
            {empresa, QDateTime(inicio, QTime(0, 0)), QDateTime(fin.addDays(1), QTime(0, 0))});
}

// ---- 172, 173 ----

constexpr int kPtAsignaNumeros = 172;

// The verification list's employee columns with the id and the group, shown by its description
// (its code when it has none).
TableDef ptEmpleadosBiometricos()
{
    TableDef def = ListaVerificacion::tabla();
    // An employee without an id reads as 0, not as null.
    def.columns.push_back(TableColumn::of(QStringLiteral("CB_ID_BIO"), FieldType::Integer, 0, false,
                                          QStringLiteral("COALESCE(CB_ID_BIO, 0)"), true));
    def.columns.push_back(
        TableColumn::of(QStringLiteral("CB_GP_COD"), FieldType::String, 6, false, {}, true));
    // NULLIF turns a blank description into null so that COALESCE moves on to the code; an
    // employee without a group gets an empty text.
    def.columns.push_back(TableColumn::of(
        QStringLiteral("GP_DESCRIP"), FieldType::String, 30, false,
        QStringLiteral("COALESCE((SELECT NULLIF(TRIM(G.GP_DESCRIP), '') FROM GRUPOTERM G WHERE "
                       "G.GP_CODIGO = EMPLEADO.CB_GP_COD), CB_GP_COD, '')"),
        true));
    return def;
}

// The process's own condition joined to the filters.
QString ptFiltroBiometricos(int proceso, const VelaParams &p)
{
    // The two processes take disjoint sets: 172 the employees still without an id, 173 those that
    // have one. A second run of 172 therefore does not renumber anybody.
    const QString propio =
        proceso == kPtAsignaNumeros ? QStringLiteral("(CB_ID_BIO = 0)") : QStringLiteral("(CB_ID_BIO > 0)");
    const QString filtros = ListaVerificacion::filtro(p);
    // Without filters the condition stands alone, so no AND is left hanging.
    return filtros.isEmpty() ? propio : propio + QStringLiteral(" AND ") + filtros;
}

// Used both for the list shown to the user and, at the time of the run, for the employees to
// change; a change to the condition reaches both.
QByteArray ptLeeBiometricos(ServerStorage &storage, const OperationCall &call, int proceso,
                            const VelaParams &p)
{
    TableRead read;
    read.filter = ptFiltroBiometricos(proceso, p);
    read.operationName = call.operationName;
    return DataSetOperations::readTable(storage.empresaSoloLectura(call.empresa), ptEmpleadosBiometricos(),
                                        read);
}

OperationRow ptListaBiometricos(ServerStorage &storage, const char *operacion, int proceso)
{
    const DerechoProceso *derecho = derechoDeProceso(proceso);
    // The process number is captured by value because the lambda lives on in the row after this
    // function returns.
    return ListaVerificacion::operacion(
        storage, operacion, derecho != nullptr ? derecho->derecho : 0, derecho != nullptr ? derecho->bits : 0,
        [proceso](ServerStorage &s, const OperationCall &call, const VelaParams &p) {
            return ptLeeBiometricos(s, call, proceso, p);
        });
}

// Gives the group to each chosen employee, with a new id under 172 and the present id under 173,
// and mirrors both in EMP_BIO. Returns how many were changed.
HechosProceso ptAsignaBiometricos(ServerStorage &storage, const OperationCall &call, int proceso,
                                  const VelaParams &p, const OleVariant &lista)
{
    if (ptSinParametros(p, {"Grupo"})) {
        return {};
    }
    const QString grupo = ptTexto(p, "Grupo");
    const QSqlDatabase db = storage.empresa(call.empresa);
    // An empty group is refused without a query; an unknown one before any employee is read or
    // changed.
    if (grupo.isEmpty() ||
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM GRUPOTERM WHERE GP_CODIGO = ?"), {grupo}).isValid()) {
        throw Error(
            QStringLiteral("%1: el grupo de terminales «%2» no existe").arg(call.operationName, grupo));
    }
    ClientDataSet elegidos;
    // The employees are read again under the process's own condition, and the client's list can
    // only narrow them. If the list brings 5 and 8 but 8 got an id meanwhile, process 172 changes
    // only 5.
    elegidos.setData(ptLeeBiometricos(storage, call, proceso, p));
    QSet<int> enLista;
    // Without a list packet, all the employees that the filters keep are taken; a packet without
    // rows takes none.
    const bool conLista = lista.isByteArray();
    if (conLista) {
        ClientDataSet filas;
        filas.setData(lista.toByteArray());
        const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
        if (codigo == nullptr) {
            throw Error(QStringLiteral("%1: la lista no trae el empleado").arg(call.operationName));
        }
        for (filas.first(); !filas.eof(); filas.next()) {
            enLista.insert(codigo->asInteger());
        }
    }
    HechosProceso hechos;
    SqlTransaction transaction(db);
    // Numbering continues after the highest id found in the sequence, in EMP_BIO or in EMPLEADO,
    // so a sequence that lags behind cannot repeat one. With 120, 118 and 125, the first new id is
    // 126.
    int siguiente = std::max(
        sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(BS_ULTIMO), 0) FROM BIO_SECUENCIA")).toInt(),
        sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(ID_NUMERO), 0) FROM EMP_BIO")).toInt());
    siguiente = std::max(
        siguiente, sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(CB_ID_BIO), 0) FROM EMPLEADO")).toInt());
    // These references are taken once and give the value of the current row as the loop moves
    // through the data set.
    const Field &codigo = elegidos.field(QStringLiteral("CB_CODIGO"));
    const Field &actual = elegidos.field(QStringLiteral("CB_ID_BIO"));
    for (elegidos.first(); !elegidos.eof(); elegidos.next()) {
        const int empleado = codigo.asInteger();
        if (conLista && !enLista.contains(empleado)) {
            continue;
        }
        // The counter advances after the list test, so employees left out use up no number.
        const int id = proceso == kPtAsignaNumeros ? ++siguiente : actual.asInteger();
        sqlExec(db, QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = ?, CB_GP_COD = ? WHERE CB_CODIGO = ?"),
                {id, grupo, empleado});
        // Delete and insert leave exactly one row with IV_CODIGO 0, whether or not there was one
        // before; rows with another IV_CODIGO are not touched.
        sqlExec(db, QStringLiteral("DELETE FROM EMP_BIO WHERE CB_CODIGO = ? AND IV_CODIGO = 0"), {empleado});
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES (?, 0, ?, ?)"),
                {empleado, id, grupo});
        ++hechos.procesados;
    }
    // The BS_ULTIMO < ? test keeps the stored sequence from going back. Process 173 hands out no
    // numbers and leaves it alone.
    if (proceso == kPtAsignaNumeros) {
        sqlExec(
            db,
            QStringLiteral("UPDATE BIO_SECUENCIA SET BS_ULTIMO = ? WHERE BS_CODIGO = 1 AND BS_ULTIMO < ?"),
            {siguiente, siguiente});
    }
    transaction.commit();
    hechos.mensajes.push_back(
        {0, QString::fromUtf8("Empleados asignados al grupo %1: %2").arg(grupo).arg(hechos.procesados), {}});
    return hechos;
}

// ---- 180 ----

HechosProceso ptImportaTerminales(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    // Takes a comma-separated list of entries, each "name" or "name|id". A bad entry is reported
    // and skipped, and the good ones are still stored.
    HechosProceso hechos;
    if (ptSinParametros(p, {"ListaTerminales"})) {
        return hechos;
    }
    QStringList bitacora{QStringLiteral("Importación de terminales")};
    const QSqlDatabase db = storage.sistema();
    QSet<QString> nombres;
    // Names are kept in upper case, so the duplicate test below ignores case.
    for (QSqlQuery q = sqlExec(db, QStringLiteral("SELECT TE_NOMBRE FROM TERMINAL")); q.next();) {
        nombres.insert(q.value(0).toString().trimmed().toUpper());
    }
    int codigo = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(TE_CODIGO), 0) FROM TERMINAL")).toInt();
    int importadas = 0;
    // Puts the reason both in the messages and in the log text. It does not end the entry: each
    // call must be followed by continue.
    const auto rechaza = [&hechos, &bitacora](const QString &entrada, const QString &motivo) {
        const QString texto =
            QString::fromUtf8("Terminal «%1» no importada: %2").arg(entrada.left(80), motivo);
        hechos.mensajes.push_back({kPtAdvertencia, texto, {}});
        bitacora << texto;
    };
    SqlTransaction transaction(db);
    // Empty pieces vanish before they are counted: "A,,B" is two entries. A piece of blanks, as in
    // "A, ,B", is counted and then refused for having no name.
    for (const QString &entrada : ptTexto(p, "ListaTerminales").split(u',', Qt::SkipEmptyParts)) {
        ++hechos.procesados;
        const QStringList partes = entrada.split(u'|');
        const QString nombre = partes.at(0).trimmed();
        if (nombre.isEmpty()) {
            rechaza(entrada, QStringLiteral("no tiene nombre"));
            continue;
        }
        if (nombre.size() > kPtNombreMaximo) {
            rechaza(entrada, QString::fromUtf8("el nombre tiene más de %1 caracteres").arg(kPtNombreMaximo));
            continue;
        }
        if (std::any_of(nombre.cbegin(), nombre.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; })) {
            rechaza(entrada, QString::fromUtf8("el nombre tiene caracteres de control"));
            continue;
        }
        int id = 0;
        if (partes.size() > 1) {
            bool ok = false;
            id = partes.at(1).trimmed().toInt(&ok);
            // The id is optional and stays 0 when absent. "Puerta|5" gives 5, while "Puerta|5|x"
            // is refused for its third part and the message quotes "5|x".
            if (!ok || id < 0 || id > kPtIdMaximo || partes.size() > 2) {
                rechaza(
                    entrada,
                    QString::fromUtf8("el identificador «%1» no es válido").arg(partes.mid(1).join(u'|')));
                continue;
            }
        }
        // Catches stored terminals and earlier entries of the same list, since accepted names join
        // the set just below: of "Puerta 1,PUERTA 1" only the first is imported.
        if (nombres.contains(nombre.toUpper())) {
            rechaza(entrada, QStringLiteral("ya existe una terminal con ese nombre"));
            continue;
        }
        nombres.insert(nombre.toUpper());
        // Raised only once the entry has passed its checks, so refused entries leave no gaps in
        // the numbers.
        ++codigo;
        sqlExec(db, QStringLiteral("INSERT INTO TERMINAL (TE_CODIGO, TE_NOMBRE, TE_ID) VALUES (?, ?, ?)"),
                {codigo, nombre, id});
        ++importadas;
        bitacora << QString::fromUtf8("Terminal «%1» importada con el número %2").arg(nombre).arg(codigo);
    }
    transaction.commit();
    const QString total =
        QStringLiteral("Terminales importadas: %1 de %2").arg(importadas).arg(hechos.procesados);
    bitacora << total;
    hechos.mensajes.push_back({0, total, {}});
    hechos.texto = bitacora.join(QStringLiteral("\r\n"));
    Q_UNUSED(call);
    return hechos;
}

// ---- 196, 197 ----

QString ptDigito(ServerStorage &storage, const QString &empresa)
{
    // Gives one character, or an empty text when the company has none; lines built by ptLinea then
    // start directly with the employee and are one character shorter.
    return sqlScalar(storage.sistema(),
                     QStringLiteral("SELECT COALESCE(CM_DIGITO, '') FROM COMPANY WHERE CM_CODIGO = ?"),
                     {empresa})
        .toString()
        .trimmed()
        .left(1);
}

// Digit 3, employee 452, 7 May 2024, 08:15 and terminal 12 give "30000004522024050708150012".
// Padding fills but does not cut, so a number wider than its place would shift what follows it.
QString ptLinea(const QString &digito, int empleado, const QDate &fecha, const QString &hora, int terminal)
{
    return digito + QStringLiteral("%1").arg(empleado, kPtAnchoEmpleado, 10, QLatin1Char('0')) +
           fecha.toString(QStringLiteral("yyyyMMdd")) + hora +
           QStringLiteral("%1").arg(terminal, kPtAnchoTerminal, 10, QLatin1Char('0'));
}

HechosProceso ptExtraeChecadas(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    if (ptSinParametros(p, {"Terminal", "Inicio", "Fin"})) {
        return {};
    }
    const QDate inicio = ptFecha(call, p, "Inicio");
    const QDate fin = ptFecha(call, p, "Fin");
    const int terminal = valorParametro(p, "Terminal").toInt();
    // The end date is pushed one day on and excluded, so the whole last day counts. An end before
    // the start gives an empty packet, not an error.
    QString sql =
        QStringLiteral("SELECT CB_CODIGO, WS_FECHA, TE_CODIGO FROM BITACORA_BIO WHERE CM_CODIGO = ? AND "
                       "CB_CODIGO > 0 AND WS_MENSAJE LIKE 'Checada%' AND WS_FECHA >= ? AND WS_FECHA < ?");
    QVariantList valores{call.empresa, QDateTime(inicio, QTime(0, 0)),
                         QDateTime(fin.addDays(1), QTime(0, 0))};
    // A missing or zero terminal means all terminals. The condition and its value are added
    // together to keep the placeholders and the bound values in step.
    if (terminal > 0) {
        sql += QStringLiteral(" AND TE_CODIGO = ?");
        valores << terminal;
    }
    // The folio settles the order of punches that share the same moment.
    sql += QStringLiteral(" ORDER BY WS_FECHA, WS_FOLIO");
    const QString digito = ptDigito(storage, call.empresa);
    DataPacketWriter writer({{QStringLiteral("WS_MIENT"), FieldType::String, 31}});
    HechosProceso hechos;
    for (QSqlQuery q = sqlExec(storage.sistema(), sql, valores); q.next();) {
        const QDateTime momento = q.value(1).toDateTime();
        writer.addRow({ptLinea(digito, q.value(0).toInt(), momento.date(),
                               momento.toString(QStringLiteral("HHmm")), q.value(2).toInt())});
        ++hechos.procesados;
    }
    hechos.paquete = writer.packet();
    return hechos;
}

HechosProceso ptRecuperaChecadas(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    if (ptSinParametros(p, {"RutaArchivoFuente"})) {
        return {};
    }
    const OleVariant fuente = valorParametro(p, "RutaArchivoFuente");
    // Despite its name, the parameter has to carry the file's bytes; a path given as text is
    // refused.
    if (!fuente.isByteArray()) {
        throw Error(
            QString::fromUtf8("%1: falta el contenido del archivo de checadas").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresaSoloLectura(call.empresa);
    // The employee numbers are loaded once, so the lines of the file are checked without a query
    // each.
    QSet<int> empleados;
    for (QSqlQuery q = sqlExec(db, QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO")); q.next();) {
        empleados.insert(q.value(0).toInt());
    }
    const QString digito = ptDigito(storage, call.empresa);
    DataPacketWriter writer({{QStringLiteral("CHECADA_RELOJ"), FieldType::String, 31}});
    HechosProceso hechos;
    int renglon = 0;
    // Holds the line counter by reference, so each message names the line being read at that
    // moment.
    const auto rechaza = [&hechos, &renglon](const QString &motivo) {
        hechos.mensajes.push_back(
            {kPtAdvertencia, QString::fromUtf8("Renglón %1: %2").arg(renglon).arg(motivo), {}});
    };
    // Splitting at the line feed leaves the carriage return of Windows files at the end of the
    // line; trimmed removes it.
    for (const QByteArray &bruto : fuente.toByteArray().split('\n')) {
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file; blank lines do not count as processed.
        ++renglon;
        const QString linea = QString::fromLatin1(bruto).trimmed();
        if (linea.isEmpty()) {
            continue;
        }
        ++hechos.procesados;
        const QStringList c = linea.split(u',');
        if (c.size() != kPtCamposChecada) {
            rechaza(QStringLiteral("se esperan terminal, empleado, fecha y hora"));
            continue;
        }
        bool okTerminal = false;
        bool okEmpleado = false;
        const int terminal = c.at(0).trimmed().toInt(&okTerminal);
        const int empleado = c.at(1).trimmed().toInt(&okEmpleado);
        const QDate fecha = QDate::fromString(c.at(2).trimmed(), QStringLiteral("yyyyMMdd"));
        // The time is copied into the output as text, so its length is tested below as well as its
        // value: anything but four characters would shift the rest of the line.
        const QString hora = c.at(3).trimmed();
        const QTime tiempo = QTime::fromString(hora, QStringLiteral("HHmm"));
        // Tested in the order terminal, employee, date and time, and the first failure gives the
        // line its only message. The limit of 9999 is what fits in the terminal's four places.
        if (!okTerminal || terminal < 0 || terminal > 9999) {
            rechaza(QString::fromUtf8("la terminal «%1» no es válida").arg(c.at(0).trimmed().left(20)));
        } else if (!okEmpleado || !empleados.contains(empleado)) {
            rechaza(QString::fromUtf8("el empleado «%1» no existe").arg(c.at(1).trimmed().left(20)));
        } else if (c.at(2).trimmed().size() != 8 || !fecha.isValid()) {
            rechaza(
                QString::fromUtf8("la fecha «%1» no es válida (AAAAMMDD)").arg(c.at(2).trimmed().left(20)));
        } else if (hora.size() != 4 || !tiempo.isValid()) {
            rechaza(QString::fromUtf8("la hora «%1» no es válida (HHMM)").arg(hora.left(20)));
        } else {
            // "12,452,20240507,0815" with company digit 3 becomes "30000004522024050708150012".
            writer.addRow({ptLinea(digito, empleado, fecha, hora, terminal)});
        }
    }
    hechos.paquete = writer.packet();
    return hechos;
}

// ---- 91, 224, 225 ----

HechosProceso ptBitacoraSimple(const OperationCall &call, const char *texto)
{
    // Reads and changes no data: the step only supplies the log text, with the company in place of
    // %1.
    HechosProceso hechos;
    hechos.texto = QString::fromUtf8(texto).arg(call.empresa);
    return hechos;
}

} // namespace

void ProcesosTerminales::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    // The handlers stay in the router after this function returns, so they capture these pointers
    // by value; the storage and the rights table must outlive them.
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    const auto envuelve = [&](const char *operacion, auto paso) {
        const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Sistema, QString::fromLatin1(operacion));
        const ServerOperation *cliente =
            fila != nullptr ? ProcesosHandlers::operacionCliente(*fila) : nullptr;
        // An operation without a client counterpart is passed over, and one that already has a row
        // keeps it, so an earlier registration wins.
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, ServerModule::Sistema, *cliente)) {
            return;
        }
        const int proceso = fila->proceso;
        // What the step throws refuses the run before anything is recorded or stored.
        OperationHandler registra =
            ProcesosHandlers::handler(storage, rights, *fila, [almacen, paso](const OperationCall &call) {
                return paso(*almacen, call);
            });
        // The checks wrap the process handler and come first, so a call without a company or
        // without the right never reaches the step.
        ProcesosHandlers::agregaFila(
            router, ServerModule::Sistema, *cliente,
            [derechos, proceso, registra](OperationCall &call, JsonWriter &out) {
                if (call.empresa.isEmpty()) {
                    throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
                }
                if (!ProcesosHandlers::permitido(*derechos, proceso, call)) {
                    throw Error(textoSinDerecho());
                }
                registra(call, out);
            });
    };
    const auto parametros = [](const OperationCall &call) {
        const RequestReader r(call.request, call.operationName);
        return r.parametros();
    };
    envuelve("DepuraBitacoraBiometrica", [parametros](ServerStorage &s, const OperationCall &call) {
        ptDepuraBitacora(s, call, parametros(call));
        return HechosProceso{};
    });
    // Two processes, each with and without a chosen list, told apart by the operation's name:
    // "AsignaGrupoTerminalesLista" gives process 173 with a list, "AsignaNumBiometricos" gives 172
    // without one.
    for (const char *operacion : {"AsignaNumBiometricos", "AsignaNumBiometricosLista",
                                  "AsignaGrupoTerminales", "AsignaGrupoTerminalesLista"}) {
        const int proceso = QByteArray(operacion).startsWith("AsignaNum") ? kPtAsignaNumeros : 173;
        const bool conLista = QByteArray(operacion).endsWith("Lista");
        envuelve(operacion, [parametros, proceso, conLista](ServerStorage &s, const OperationCall &call) {
            const RequestReader r(call.request, call.operationName);
            return ptAsignaBiometricos(s, call, proceso, parametros(call),
                                       conLista ? r.variant(QLatin1String("Lista")) : OleVariant());
        });
    }
    envuelve("ImportaTerminales", [parametros](ServerStorage &s, const OperationCall &call) {
        return ptImportaTerminales(s, call, parametros(call));
    });
    envuelve("ExtraerChecadasBitTerm", [parametros](ServerStorage &s, const OperationCall &call) {
        return ptExtraeChecadas(s, call, parametros(call));
    });
    // Builds its clock lines from the content of a punch file, while ExtraerChecadasBitTerm above
    // takes them from the biometric log.
    envuelve("GeneraReloj", [parametros](ServerStorage &s, const OperationCall &call) {
        return ptRecuperaChecadas(s, call, parametros(call));
    });
    envuelve("ActualizaNumeroTarjeta", [](ServerStorage &, const OperationCall &call) {
        return ptBitacoraSimple(call,
                                "Actualización del número de tarjeta de los empleados de la empresa %1");
    });
    envuelve("ActualizaNumeroGafete", [](ServerStorage &, const OperationCall &call) {
        return ptBitacoraSimple(call, "Actualización del número de gafete de los empleados de la empresa %1");
    });
    envuelve("ActualizarTarjetaB2", [](ServerStorage &, const OperationCall &call) {
        return ptBitacoraSimple(call, "Sincronización de tarjetas de la empresa %1");
    });
    const struct
    {
        const char *operacion;
        int proceso;
    } listas[] = {{"EmpleadosSinBiometricosGetLista", kPtAsignaNumeros},
                  {"EmpleadosBiometricosGetLista", 173}};
    // These two only list employees to choose from and run no process step, so their rows go
    // straight into the module's table instead of through envuelve. A row that is already there is
    // kept here too.
    for (const auto &l : listas) {
        if (const ServerOperation *lista =
                ProcesosHandlers::operacionCliente({ServerModule::Sistema, l.operacion, l.proceso});
            lista != nullptr && !ProcesosHandlers::tieneFila(router, ServerModule::Sistema, *lista)) {
            router.moduleTable(ServerModule::Sistema)
                .operations.push_back(ptListaBiometricos(storage, l.operacion, l.proceso));
        }
    }
}

} // namespace cardo
