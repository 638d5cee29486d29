/*
 * Reads and saves employee absences, disabilities in INCAPACI and permits in PERMISO, and keeps
 * the matching KARDEX movements in step. A disability save checks rights from the content of the
 * request, then in one transaction shortens the listed disabilities, refuses changes that break
 * the rules, applies the delta and rebuilds the movements. Permits share the rule check and the
 * rebuild through static methods that work on the caller's connection. A TablaAusencia row
 * supplies the table, column and movement names, so the shared code serves both kinds.
 */
#include "appserver/recursos/ausencias_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace cardo {

namespace {

// Correlated to the outer INCAPACI row, so it works only in a query that reads that table under
// its own name. The COALESCE keeps a null second surname from turning the whole name into null.
const QString kAusNombreEmpleado = QStringLiteral(
    "(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES FROM EMPLEADO E "
    "WHERE E.CB_CODIGO = INCAPACI.CB_CODIGO)");

// What tells the two kinds of absence apart on the server.
struct TablaAusencia
{
    const char *tabla;
    const char *inicio;
    // The day of return, which is not part of the absence: a start on day 1 with 5 days returns on
    // day 6.
    const char *regreso;
    const char *dias;
    const char *tipo;
    // The CB_TIPO under which the absence's movement is stored in KARDEX.
    const char *kardex;
    const char *nombre; // in the human text: "una incapacidad", "un permiso"
    bool ofreceAjuste;  // "@3" may be sent
};

const TablaAusencia kIncapacidades{"INCAPACI", "IN_FEC_INI", "IN_FEC_FIN",      "IN_DIAS",
                                   "IN_TIPO",  "INCA",       "una incapacidad", true};
const TablaAusencia kPermisos{"PERMISO", "PM_FEC_INI", "PM_FEC_FIN", "PM_DIAS",
                              "PM_TIPO", "PERM",       "un permiso", false};

std::vector<TableColumn> ausColumnasIncapacidad()
{
    return {columna("CB_CODIGO", FieldType::Integer, 0, true),
            columna("IN_FEC_INI", FieldType::Date, 0, true),
            columna("IN_DIAS", FieldType::Integer),
            columna("IN_FEC_FIN", FieldType::Date, 0, true),
            columna("IN_SUA_INI", FieldType::Date),
            columna("IN_SUA_FIN", FieldType::Date),
            columna("IN_FEC_RH", FieldType::Date),
            columna("IN_TIPO", FieldType::String, 6, true),
            columna("IN_MOTIVO", FieldType::SmallInt),
            columna("IN_FIN", FieldType::SmallInt),
            columna("IN_TASA_IP", FieldType::Float),
            columna("IN_NUMERO", FieldType::String, 8),
            columna("IN_COMENTA", FieldType::String, 50),
            columna("IN_DIASSUB", FieldType::Integer),
            columna("IN_NOMYEAR", FieldType::SmallInt),
            columna("IN_NOMTIPO", FieldType::SmallInt),
            columna("IN_NOMNUME", FieldType::SmallInt),
            columna("IN_CAPTURA", FieldType::Date),
            columna("US_CODIGO", FieldType::Integer)};
}

// Both tables are identified by employee and start date. Moving the start therefore changes the
// identity of the row, which is why the code below keeps looking rows up by their former start.
TableCatalog ausCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef("INCAPACI", ausColumnasIncapacidad(),
                         {QStringLiteral("CB_CODIGO"), QStringLiteral("IN_FEC_INI")}));
    catalog.add(
        tablaDef("PERMISO",
                 {columna("CB_CODIGO", FieldType::Integer, 0, true),
                  columna("PM_FEC_INI", FieldType::Date, 0, true), columna("PM_DIAS", FieldType::Float),
                  columna("PM_FEC_FIN", FieldType::Date, 0, true), columna("PM_CLASIFI", FieldType::SmallInt),
                  columna("PM_TIPO", FieldType::String, 6, true), columna("PM_NUMERO", FieldType::String, 8),
                  columna("PM_COMENTA", FieldType::String, 50), columna("PM_GLOBAL", FieldType::String, 1),
                  columna("PM_CAPTURA", FieldType::Date), columna("US_CODIGO", FieldType::Integer)},
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("PM_FEC_INI")}));
    return catalog;
}

// The grid's rows: the disability with the employee's name.
TableDef ausGridDef()
{
    // Works on a copy, so the extra column does not reach the shared catalogue. The name goes in
    // second place, right after CB_CODIGO.
    TableDef def = AusenciasServidor::catalogo().table(QStringLiteral("INCAPACI"));
    def.columns.insert(def.columns.begin() + 1,
                       columna("PRETTYNAME", FieldType::String, 100, false, kAusNombreEmpleado));
    return def;
}

QString ausFecha(const QDate &fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// A range that includes its start and excludes its return, so one absence may begin on the day
// another one returns.
struct RangoAusencia
{
    qint64 empleado = 0;
    QDate inicio;
    QDate regreso;
};

// The refusal of every change of a delta of absences, by slot.
QStringList ausRechazos(const QSqlDatabase &db, const PacketContent &delta, const TablaAusencia &t)
{
    const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
    const int fInicio = campoDelPaquete(delta, t.inicio);
    const int fRegreso = campoDelPaquete(delta, t.regreso);
    const int fDias = campoDelPaquete(delta, t.dias);
    const int fTipo = campoDelPaquete(delta, t.tipo);
    // PM_CLASIFI belongs to permits; its value is read only on the permit branch below.
    const int fClase = campoDelPaquete(delta, "PM_CLASIFI");
    // The adjustment flag doubles as the mark of a disability, since of the two table rows only
    // that one sets it.
    const bool incapacidad = t.ofreceAjuste;
    // One entry per slot, in slot order; an empty text means that the change is accepted.
    QStringList rechazos;
    rechazos.reserve(qsizetype(delta.rows.slotCount()));
    // The rows that this delta deletes or moves away from their start, and the ranges it keeps.
    QSet<QString> dejados;
    // A full pass before any check, because a later slot may free the range that an earlier one
    // needs. The former start of a modified row is noted even when it did not change; otherwise
    // the row would collide with its own stored copy. Employee and ISO date form the key, which
    // must be built the same way in the lookup below.
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] == DeltaStatus::Deleted || delta.status[slot] == DeltaStatus::Original) {
            dejados.insert(QStringLiteral("%1|%2")
                               .arg(valorDelPaquete(delta, fEmpleado, slot).toLongLong())
                               .arg(valorDelPaquete(delta, fInicio, slot).toDate().toString(Qt::ISODate)));
        }
    }
    std::vector<RangoAusencia> aceptados;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        // Appended before the slot can be skipped, so that the list index stays equal to the slot
        // number.
        rechazos.append(QString());
        const DeltaStatus status = delta.status[slot];
        if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
            continue;
        }
        const qint64 empleado = valorFinalDelPaquete(delta, fEmpleado, slot).toLongLong();
        const QDate inicio = valorFinalDelPaquete(delta, fInicio, slot).toDate();
        const QDate regreso = valorFinalDelPaquete(delta, fRegreso, slot).toDate();
        const double dias = valorFinalDelPaquete(delta, fDias, slot).toDouble();
        const QString tipo = valorFinalDelPaquete(delta, fTipo, slot).toString().trimmed();
        QString &mensaje = rechazos.last();
        // The first rule that fails sets the message and ends the checks for this slot, so the
        // later ones can count on valid dates.
        if (!inicio.isValid()) {
            mensaje = incapacidad ? QString::fromUtf8("Fecha de Inicio de Incapacidad no puede quedar Vacía")
                                  : QString::fromUtf8("La fecha de inicio del permiso no puede quedar vacía");
            continue;
        }
        // The return must fall after the start: a start and return on day 1 are refused, while a
        // return on day 2 with 1 day passes.
        if (!regreso.isValid() || regreso <= inicio || dias < 1) {
            mensaje =
                incapacidad
                    ? QString::fromUtf8("Dias de Incapacidad debe ser mayor a 0")
                    : QString::fromUtf8("Fecha de regreso debe ser mayor/igual a Fecha Inicio más 1 día");
            continue;
        }
        QSqlQuery incidencia = sqlExec(
            db, QStringLiteral("SELECT TB_INCIDEN, TB_PERMISO FROM INCIDEN WHERE TB_CODIGO = ?"), {tipo});
        // Both kinds need an existing incidence code; a disability also needs that code to have
        // TB_INCIDEN 2. The message cuts the code to 6 characters, the width of the type column.
        if (!incidencia.next() || (incapacidad && incidencia.value(0).toInt() != 2)) {
            mensaje = QString::fromUtf8("No Existe el Código de Tipo de Incidencia: ") + tipo.left(6);
            continue;
        }
        if (!incapacidad) {
            const int clase = valorFinalDelPaquete(delta, fClase, slot).toInt();
            const int permiso = incidencia.value(1).toInt();
            // A TB_PERMISO of -1 admits every class; another value must equal the permit's own
            // class.
            if (permiso != -1 && permiso != clase) {
                mensaje = QString::fromUtf8("El tipo de permiso %1 no corresponde a la clase del permiso")
                              .arg(tipo.left(6));
                continue;
            }
        }
        // The other absence that it overlaps: a kept row of this delta, else a stored one that the
        // delta leaves where it is.
        std::optional<RangoAusencia> otra;
        // Two ranges overlap when each starts before the other returns. Days 1 to 6 and 6 to 8 do
        // not, because 6 < 6 is false; days 1 to 6 and 5 to 8 do. The rows of this delta are
        // compared here because they are not stored yet.
        for (const RangoAusencia &a : aceptados) {
            if (a.empleado == empleado && a.inicio < regreso && inicio < a.regreso) {
                otra = a;
                break;
            }
        }
        if (!otra) {
            // The same overlap test in SQL: the stored start is compared with the new return and
            // the stored return with the new start, hence the order of the bound values. The names
            // put into the text come from the constants above; the values are bound.
            QSqlQuery q =
                sqlExec(db,
                        QStringLiteral("SELECT %1, %2 FROM %3 WHERE CB_CODIGO = ? AND %1 < ? AND %2 > ? "
                                       "ORDER BY %1")
                            .arg(QLatin1String(t.inicio), QLatin1String(t.regreso), QLatin1String(t.tabla)),
                        {empleado, regreso, inicio});
            while (q.next()) {
                const QDate otroInicio = q.value(0).toDate();
                const QString llave =
                    QStringLiteral("%1|%2").arg(empleado).arg(otroInicio.toString(Qt::ISODate));
                // A row that the delta deletes or rewrites does not count, and the search goes on
                // because a later stored row may overlap too. The ordering makes the earliest
                // remaining one the row reported.
                if (!dejados.contains(llave)) {
                    otra = RangoAusencia{empleado, otroInicio, q.value(1).toDate()};
                    break;
                }
            }
        }
        if (otra) {
            // The human text comes first, then the two dates again behind markers, as in
            // "...@1dd/MM/yyyy@2dd/MM/yyyy". The marker digit touches the day, so a reader must
            // take exactly two characters as the marker.
            mensaje = QString::fromUtf8("El empleado %1 ya tiene %2 del %3 al %4")
                          .arg(empleado)
                          .arg(QString::fromUtf8(t.nombre), ausFecha(otra->inicio), ausFecha(otra->regreso)) +
                      QStringLiteral("@1") + ausFecha(otra->inicio) + QStringLiteral("@2") +
                      ausFecha(otra->regreso);
            // Offered when the other disability starts earlier, since it can then be cut to return
            // on the new start. If it starts on the same day or later, no day of it would remain
            // before the new one.
            if (t.ofreceAjuste && otra->inicio < inicio) {
                mensaje += QStringLiteral("@3");
            }
            continue;
        }
        // Only accepted rows join the list. Of two overlapping inserts in one delta the first is
        // kept and the second refused, while a refused row does not block those after it.
        aceptados.push_back({empleado, inicio, regreso});
    }
    return rechazos;
}

// Reads every slot whatever its status, so a row moved from one employee to another yields both
// numbers. Slots without a number are skipped, and the set drops repeats.
QSet<qint64> ausEmpleados(const PacketContent &paquete)
{
    const int fEmpleado = campoDelPaquete(paquete, "CB_CODIGO");
    QSet<qint64> empleados;
    for (ColumnStore::Slot slot = 0; slot < paquete.rows.slotCount(); ++slot) {
        const QVariant e = valorDelPaquete(paquete, fEmpleado, slot);
        if (e.isValid()) {
            empleados.insert(e.toLongLong());
        }
    }
    return empleados;
}

class AusenciasHandlerSet final
{
public:
    AusenciasHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getHisIncapaci(OperationCall &call, JsonWriter &out) { leeHistoria(call, out, "INCAPACI"); }
    void getHisPermiso(OperationCall &call, JsonWriter &out) { leeHistoria(call, out, "PERMISO"); }

    void getGridIncapaci(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableDef def = ausGridDef();
        // Answers the grid's columns without rows and without reading the database.
        if (r.boolean(QLatin1String("SoloAltas"))) {
            DeltaRequest::writePacket(out, DeltaRequest::emptyPacket(def));
            return;
        }
        def.orderBy = QStringLiteral("CB_CODIGO, IN_FEC_INI");
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void grabaIncapacidad(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const OleVariant conflictos = r.variant(QLatin1String("ConflictoParams"));
        PacketContent lista;
        // An absent or empty list leaves the packet with no slots, which the steps below take as
        // nothing to shorten.
        if (conflictos.isByteArray() && !conflictos.toByteArray().isEmpty()) {
            lista = DataPacket::decode(conflictos.toByteArray());
        }
        // The bits follow from the kinds of change in the delta, and a list of disabilities to
        // shorten adds the right to modify. A request with only new rows and such a list thus
        // needs both. When nothing is asked the bits stay 0 and no right is required.
        int bits = DataSetOperations::bitsNeeded(delta);
        if (lista.rows.slotCount() > 0) {
            bits |= DerechoModifica;
        }
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                AusenciasServidor::kDerechoIncapacidades, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a modificar las incapacidades")
                            .arg(call.operationName));
        }
        // The grid's rows carry the employee's name, which is read and never written.
        static const TableDef tabla = ausGridDef();
        // A delta without fields is taken as no delta at all; a list alone is still enough to go
        // on.
        if (delta.fields.empty() && lista.rows.slotCount() == 0) {
            DeltaRequest::writeNothingToSave(out, tabla);
            return;
        }
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Covers the shortening, the delta and the movements. The commit is reached only if each
        // step returns, so an error does not leave a disability shortened without the change that
        // called for it.
        SqlTransaction transaction(db);
        // Must run before the refusals are worked out, as they read the stored ranges. With a
        // stored disability from day 1 to 11 and a new one from day 6, the new one passes only
        // once the first returns on day 6.
        acorta(db, call, lista);
        DeltaResult result{0, QByteArray()};
        // With only a list there are no slots to check, so the refusals are skipped and the empty
        // delta goes through apply just to obtain the result to answer.
        if (delta.fields.empty()) {
            result = DeltaRequest::apply(db, AusenciasServidor::catalogo(), tabla, delta, {});
        } else {
            const QStringList rechazos = ausRechazos(db, delta, kIncapacidades);
            DeltaOptions options;
            options.database = call.empresa;
            // Tells apply that the transaction is already open here.
            options.inTransaction = true;
            // Refusals are asked for by slot number of the whole delta. The lookup answers an
            // empty text, meaning accepted, for an index past the end.
            result = DeltaRequest::applyExcept(
                delta, [&rechazos](ColumnStore::Slot slot) { return rechazos.value(qsizetype(slot)); },
                [&](const PacketContent &parte) {
                    return DeltaRequest::apply(db, AusenciasServidor::catalogo(), tabla, parte, options);
                });
        }
        // Employees come from both packets, because shortening can move a start and so the date of
        // its movement. Those with refused rows are included without harm: the rebuild starts from
        // what the table holds.
        QSet<qint64> empleados = ausEmpleados(delta);
        empleados.unite(ausEmpleados(lista));
        for (const qint64 empleado : empleados) {
            AusenciasServidor::sincronizaKardex(db, empleado, true);
        }
        // The movements are rebuilt before this point, so they are saved together with the
        // absences, and the answer is written only after the commit.
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

private:
    // Queries use the read-only connection; the save opens the company's other one.
    QSqlDatabase lectura(const OperationCall &call) { return m_storage.empresaSoloLectura(call.empresa); }

    void leeHistoria(OperationCall &call, JsonWriter &out, const char *nombre)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))}};
        const TableDef &def = AusenciasServidor::catalogo().table(QString::fromLatin1(nombre));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    // Shortens the disabilities of the list, each found by its former start, inside the
    // transaction. An entry already applied (a save sent again) is passed over.
    static void acorta(const QSqlDatabase &db, const OperationCall &call, const PacketContent &lista)
    {
        const int fEmpleado = campoDelPaquete(lista, "CB_CODIGO");
        const int fInicio = campoDelPaquete(lista, "IN_FEC_INI");
        const int fDias = campoDelPaquete(lista, "IN_DIAS");
        const int fSuaIni = campoDelPaquete(lista, "IN_SUA_INI");
        const int fSuaFin = campoDelPaquete(lista, "IN_SUA_FIN");
        // The start under which the row is stored now, used to find it; IN_FEC_INI is the start
        // that it is to have.
        const int fBusca = campoDelPaquete(lista, "IN_FEC_INI_BUS");
        for (ColumnStore::Slot slot = 0; slot < lista.rows.slotCount(); ++slot) {
            const qint64 empleado = valorDelPaquete(lista, fEmpleado, slot).toLongLong();
            const QDate inicio = valorDelPaquete(lista, fInicio, slot).toDate();
            const int dias = valorDelPaquete(lista, fDias, slot).toInt();
            const QDate busca = valorDelPaquete(lista, fBusca, slot).toDate();
            // The return is derived from the start and the days, not taken from the list: day 1
            // plus 5 days gives day 6.
            const QDate regreso = inicio.addDays(dias);
            QSqlQuery q = sqlExec(
                db, QStringLiteral("SELECT IN_FEC_FIN FROM INCAPACI WHERE CB_CODIGO = ? AND IN_FEC_INI = ?"),
                {empleado, busca});
            // No row at the former start is accepted if one already has the new start and return,
            // as when the same save arrives twice after moving a start. When the start did not
            // move, the repeated entry finds its row and writes the same values again.
            if (!q.next()) {
                if (sqlScalar(db,
                              QStringLiteral("SELECT 1 FROM INCAPACI WHERE CB_CODIGO = ? AND IN_FEC_INI = ? "
                                             "AND IN_FEC_FIN = ?"),
                              {empleado, inicio, regreso})
                        .isValid()) {
                    continue;
                }
                throw Error(QString::fromUtf8("%1: no existe la incapacidad del %2 del empleado %3")
                                .arg(call.operationName, ausFecha(busca))
                                .arg(empleado));
            }
            const QDate regresoAnterior = q.value(0).toDate();
            // The new range must lie within the stored one and last at least a day. For a stored
            // range from day 1 to 11, a start on day 3 with 5 days returns on day 8 and passes;
            // with 9 days it returns on day 12 and is refused. The error ends the whole save,
            // unlike the refusals of single delta rows.
            if (!inicio.isValid() || dias < 1 || inicio < busca || regreso > regresoAnterior) {
                throw Error(
                    QString::fromUtf8("%1: la incapacidad del %2 del empleado %3 solo puede acortarse")
                        .arg(call.operationName, ausFecha(busca))
                        .arg(empleado));
            }
            // SUA dates missing from the list take the start and return of the shortened range.
            const QVariant suaIni = valorDelPaquete(lista, fSuaIni, slot);
            const QVariant suaFin = valorDelPaquete(lista, fSuaFin, slot);
            // The row still has its former start at this moment, so the condition uses that date
            // and not the new one.
            sqlExec(db,
                    QStringLiteral("UPDATE INCAPACI SET IN_FEC_INI = ?, IN_DIAS = ?, IN_FEC_FIN = ?, "
                                   "IN_SUA_INI = ?, IN_SUA_FIN = ? WHERE CB_CODIGO = ? AND IN_FEC_INI = ?"),
                    {inicio, dias, regreso, suaIni.isValid() ? suaIni : QVariant(inicio),
                     suaFin.isValid() ? suaFin : QVariant(regreso), empleado, busca});
        }
    }

    // Held by reference, so the storage and the rights must outlive the operation rows that use
    // these handlers.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Built at the first call and shared afterwards; the returned reference stays valid until the
// program ends.
const TableCatalog &AusenciasServidor::catalogo()
{
    static const TableCatalog catalog = ausCreaCatalogo();
    return catalog;
}

// The answer has one entry per slot of the delta, empty where the permit is accepted. It writes
// nothing.
QStringList AusenciasServidor::rechazosPermisos(const QSqlDatabase &db, const PacketContent &delta)
{
    return ausRechazos(db, delta, kPermisos);
}

// Call it once the delta has been applied on the same connection, because the movements are
// rebuilt from the stored permits and not from the delta's values.
void AusenciasServidor::sincronizaKardexPermisos(const QSqlDatabase &db, const PacketContent &delta)
{
    for (const qint64 empleado : ausEmpleados(delta)) {
        sincronizaKardex(db, empleado, false);
    }
}

// Rebuilds one employee's movements of one kind from the absence table in three statements:
// delete, refresh, insert. It depends on the stored state alone, so a second run finds nothing to
// delete or insert. The caller provides the transaction that holds them together.
void AusenciasServidor::sincronizaKardex(const QSqlDatabase &db, qint64 empleado, bool incapacidades)
{
    const TablaAusencia &t = incapacidades ? kIncapacidades : kPermisos;
    const QString tabla = QLatin1String(t.tabla);
    const QString inicio = QLatin1String(t.inicio);
    const QString tipo = QLatin1String(t.kardex);
    // Removes movements whose date is no longer the start of an absence. An absence moved from day
    // 1 to day 3 loses its movement here and gets a new one from the insert below. The CB_TIPO
    // condition leaves the employee's other movements alone.
    sqlExec(db,
            QStringLiteral("DELETE FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = ? AND NOT EXISTS (SELECT 1 "
                           "FROM %1 A WHERE A.CB_CODIGO = KARDEX.CB_CODIGO AND A.%2 = KARDEX.CB_FECHA)")
                .arg(tabla, inicio),
            {empleado, tipo});
    // The movement's comment names the absence's code and its days; it carries the employee's
    // classification of the moment it is written, as every movement does.
    const QString comenta = QStringLiteral("SUBSTR(A.%1 || ': ' || CAST(A.%2 AS INTEGER) || ' días', 1, 50)")
                                .arg(QLatin1String(t.tipo), QLatin1String(t.dias));
    // Each movement left by the delete has its absence, so the subquery finds a comment; run
    // earlier, it would set a null one on the orphans. A type X of 5 days gives "X: 5 días", and
    // the cast drops the fraction that a permit's days may have.
    sqlExec(db,
            QStringLiteral("UPDATE KARDEX SET CB_COMENTA = (SELECT %3 FROM %1 A WHERE A.CB_CODIGO = "
                           "KARDEX.CB_CODIGO AND A.%2 = KARDEX.CB_FECHA) WHERE CB_CODIGO = ? AND CB_TIPO = ?")
                .arg(tabla, inicio, comenta),
            {empleado, tipo});
    // Adds the movements still lacking; NOT EXISTS keeps those already there from being doubled,
    // along with the classification they were written with. The join means that an absence without
    // its EMPLEADO row gets no movement. The kind is bound twice, first as the value inserted and
    // last in the search for an existing movement.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO, CB_NIVEL, CB_COMENTA, US_CODIGO, "
                "CB_SALARIO, CB_PUESTO, CB_TURNO, CB_CLASIFI, CB_PATRON, CB_CONTRAT, CB_NOMINA) "
                "SELECT A.CB_CODIGO, A.%2, ?, 1, %3, COALESCE(A.US_CODIGO, 0), COALESCE(E.CB_SALARIO, 0), "
                "E.CB_PUESTO, E.CB_TURNO, E.CB_CLASIFI, E.CB_PATRON, E.CB_CONTRAT, COALESCE(E.CB_NOMINA, 0) "
                "FROM %1 A JOIN EMPLEADO E ON E.CB_CODIGO = A.CB_CODIGO WHERE A.CB_CODIGO = ? AND "
                "NOT EXISTS (SELECT 1 FROM KARDEX K WHERE K.CB_CODIGO = A.CB_CODIGO AND "
                "K.CB_FECHA = A.%2 AND K.CB_TIPO = ?)")
                .arg(tabla, inicio, comenta),
            {tipo, empleado, tipo});
}

std::vector<OperationRow> AusenciasServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = AusenciasHandlerSet;
    // One handler object, held by shared pointer, serves the four operations.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetHisIncapaci", Acceso::ConDerecho, kDerechoIncapacidades, &H::getHisIncapaci);
    filas.agrega("GetGridIncapaci", Acceso::ConDerecho, kDerechoIncapacidades, &H::getGridIncapaci);
    // Asks only for a session here, because the bits needed depend on what the request changes;
    // the handler works them out and checks them itself.
    filas.agrega("GrabaIncapacidad", Acceso::ConSesion, 0, &H::grabaIncapacidad);
    filas.agrega("GetHisPermiso", Acceso::ConDerecho, kDerechoPermisos, &H::getHisPermiso);
    return filas.filas();
}

} // namespace cardo
