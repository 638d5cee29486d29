/*
 * Serves an application server's attendance operations: daily cards with their punches, calendars,
 * temporary schedules, the supervisors' period grid, and the counting of leave and vacation days.
 * The functions at the end bind request names to methods of one handler set, which read the
 * request, work on the company's database and write JSON. Saves first check the bits of a right,
 * then ask a shared refusal rule, based on a limit date or the payroll period's status, before
 * they write a card. Days without a card take their schedule from the employee's shift, through
 * its rhythm or its weekly table.
 */
#include "appserver/asistencia/asistencia_handlers.h"

#include "appserver/asistencia/autorizaciones_handlers.h"
#include "appserver/asistencia/calculo_tarjeta.h"
#include "appserver/asistencia/clasificaciones_temp_handlers.h"
#include "appserver/asistencia/procesos_asistencia_handlers.h"
#include "appserver/asistencia/transferencias_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/filtros_proceso.h"
#include "foundation/data_packet.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/ritmo.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <optional>

namespace cardo {

namespace {

// These numbers are GL_CODIGO keys of GLOBALES, read through asisTextoGlobal. This one holds the
// highest payroll period status at which a card may still be changed; rechazoTarjeta reads it only
// while setting 187 is on.
constexpr int kAsisGlobalStatusLimite = 132;
// The limit date for card changes. rechazoTarjeta uses it while setting 187 is off, so one call
// applies either the date limit or the status limit, not both.
constexpr int kAsisGlobalFechaLimite = 182;
// Chooses the limit that rules: a yes compares the period's status with setting 132, and anything
// else, a missing row included, compares the card's date with setting 182.
constexpr int kAsisGlobalBloqueoStatus = 187;
// While this is on, hours authorized in the period grid by a user with the approval right are
// stored as already approved; grabaDia combines the two conditions.
constexpr int kAsisGlobalAprobar = 180;
// The right entry and bit that let a user add cards from the period grid.
constexpr int kAsisGlobalNivelSupervisores = 120;
// Looked up once per save in grabaTarjetaPeriodo. Without it grabaDia refuses a day that has no
// row in AUSENCIA_NOM yet, while days that already have a card can still be changed.
constexpr int kAsisDerechoAgregar = 55;
constexpr int kAsisBitAgregar = 2;

const char *const kAsisNiveles[] = {"CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5",
                                    "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9"};
const char *const kAsisHoras[] = {"AU_HORASCK", "AU_HORAS",  "AU_EXTRAS", "AU_DOBLES",  "AU_TRIPLES",
                                  "AU_TARDES",  "AU_PER_CG", "AU_PER_SG", "AU_DES_TRA", "AU_NUM_EXT"};
// The period grid's authorization kinds, in the order of their punch kinds 5 to 12.
const char *const kAsisAutorizaciones[] = {"PER_CG",     "PER_SG",     "HRS_EXTRAS",    "DESCANSO",
                                           "PER_CG_ENT", "PER_SG_ENT", "PRE_FUERA_JOR", "PRE_DENTRO_JOR"};

// Describes AUSENCIA_NOM, keyed by employee and date, so an employee has one card a day. The same
// definition serves the reads and the applied deltas, so a column changed here affects both.
TableDef asisTarjetaDef()
{
    std::vector<TableColumn> c = {
        columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AU_FECHA", FieldType::Date, 0, true),
        columna("HO_CODIGO", FieldType::String, 6),        columna("AU_STATUS", FieldType::SmallInt),
        columna("AU_HOR_MAN", FieldType::String, 1),       columna("AU_TIPO", FieldType::String, 3),
        columna("AU_TIPODIA", FieldType::SmallInt),        columna("AU_OUT2EAT", FieldType::SmallInt),
        columna("AU_STA_FES", FieldType::SmallInt),        columna("AU_POSICIO", FieldType::SmallInt),
        columna("CB_CLASIFI", FieldType::String, 6),       columna("CB_TURNO", FieldType::String, 6),
        columna("CB_PUESTO", FieldType::String, 6)};
    for (const char *nivel : kAsisNiveles) {
        c.push_back(columna(nivel, FieldType::String, 6));
    }
    c.push_back(columna("CB_SALARIO", FieldType::Float));
    c.push_back(columna("CB_NOMINA", FieldType::SmallInt));
    for (const char *horas : kAsisHoras) {
        c.push_back(columna(horas, FieldType::Float));
    }
    c.push_back(columna("PE_YEAR", FieldType::SmallInt));
    c.push_back(columna("PE_TIPO", FieldType::SmallInt));
    c.push_back(columna("PE_NUMERO", FieldType::SmallInt));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    TableDef def =
        tablaDef("AUSENCIA_NOM", std::move(c), {QStringLiteral("CB_CODIGO"), QStringLiteral("AU_FECHA")});
    // The date alone is enough to order the rows, because the reads in this class that use the
    // definition are bound to one employee through read.equals.
    def.orderBy = QStringLiteral("AU_FECHA");
    return def;
}

// Describes the punches of a card. Time and kind are both in the key, so two punches of one day
// may share a time only if their kinds differ. Authorizations are stored in the same table under
// kinds 5 and up; grabaDia gives them "----" as their time, which leaves room for one row per kind
// and day.
TableDef asisChecadasDef()
{
    TableDef def = tablaDef(
        "CHECADAS",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AU_FECHA", FieldType::Date, 0, true),
         columna("CH_H_REAL", FieldType::String, 4, true), columna("CH_TIPO", FieldType::SmallInt, 0, true),
         columna("CH_H_AJUS", FieldType::String, 4), columna("CH_DESCRIP", FieldType::SmallInt),
         columna("CH_SISTEMA", FieldType::String, 1), columna("CH_GLOBAL", FieldType::String, 1),
         columna("CH_RELOJ", FieldType::String, 6), columna("CH_MOTIVO", FieldType::String, 6),
         columna("CH_HOR_ORD", FieldType::Float), columna("CH_HOR_EXT", FieldType::Float),
         columna("CH_HOR_DES", FieldType::Float), columna("CH_APRUEBA", FieldType::Float),
         columna("US_CODIGO", FieldType::Integer), columna("US_COD_OK", FieldType::Integer)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("AU_FECHA"), QStringLiteral("CH_H_REAL"),
         QStringLiteral("CH_TIPO")});
    def.orderBy = QStringLiteral("CH_H_REAL, CH_TIPO");
    return def;
}

TableCatalog asisCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(asisTarjetaDef());
    catalog.add(asisChecadasDef());
    return catalog;
}

QString asisIso(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

// The value a row will have once the delta is applied. A modified row carries only its changed
// cells, so its value is resolved through valorFinalDelPaquete; an inserted, deleted or original
// row is read directly. A field that the packet lacks gives an invalid variant, which reads as 0
// or empty text in the callers.
QVariant asisValor(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified ? valorFinalDelPaquete(delta, i, slot)
                                                       : valorDelPaquete(delta, i, slot);
}

// The value of a modified row before its change (the original row at the slot before).
QVariant asisValorAnterior(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    // Slot 0 can have no row before it, and only a modified row is preceded by its original, so
    // every other case gives an invalid variant instead of reading a neighbour's data.
    if (i < 0 || slot == 0 || delta.status[slot] != DeltaStatus::Modified) {
        return {};
    }
    return valorDelPaquete(delta, i, slot - 1);
}

// In a modified row a null cell means "not touched", so only a cell with a value counts as a
// change. A field emptied by the user must therefore arrive as an empty text and not as null:
// grabaDia depends on this to tell a removed punch from an untouched one.
bool asisCambio(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    return i >= 0 && delta.status[slot] == DeltaStatus::Modified && !delta.rows.isNull(i, slot);
}

// Takes a date from whatever the packet or the database driver hands over: a date, a date with
// time, or text. Of a text only the first ten characters are read, so "2024-03-15T00:00:00" gives
// 15 March 2024. Anything else gives an invalid QDate, which callers must expect.
QDate asisFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A punch time as the tables keep it: four digits, hours 00-47 and minutes 00-59.
bool asisHoraValida(const QString &hora)
{
    // horaValida takes its text by modifiable reference, so it gets a copy and the caller's
    // constant stays as it was. The size is tested here because a time must fill its four
    // characters: "800" is refused where "0800" passes.
    QString copia = hora;
    return hora.size() == 4 && horaValida(copia, QStringLiteral("48"));
}

// Reads a setting as trimmed text. A setting without a row comes back as empty text, so the
// callers see it as false, as 0 or as no date, and need no separate test for absence.
QString asisTextoGlobal(const QSqlDatabase &db, int global)
{
    return sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"), {global})
        .toString()
        .trimmed();
}

bool asisGlobalBooleano(const QSqlDatabase &db, int global)
{
    // Accepts the several ways in which a yes may be written, in upper or lower case. Everything
    // else is no, including empty text and numbers other than 1.
    const QString t = asisTextoGlobal(db, global).toUpper();
    return t == QStringLiteral("S") || t == QStringLiteral("SI") || t == QStringLiteral("TRUE") ||
           t == QStringLiteral("1");
}

DateTime asisGlobalFecha(const QSqlDatabase &db, int global)
{
    // A date setting may be stored in three forms, tried from the most specific to the loosest:
    // ISO text, of which a time part is cut off by left(10), then day/month/year, then a plain
    // number of days as DateTime counts them. "31/12/2024" fails the first and is taken by the
    // second.
    const QString t = asisTextoGlobal(db, global);
    QDate fecha = QDate::fromString(t.left(10), Qt::ISODate);
    if (!fecha.isValid()) {
        fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    if (fecha.isValid()) {
        return DateTime::fromQDate(fecha);
    }
    // Without the ok flag an empty or unreadable setting would turn into day 0, a real value,
    // instead of the default DateTime that stands for no date.
    bool ok = false;
    const double dias = t.toDouble(&ok);
    return ok ? DateTime(dias) : DateTime();
}

// The new rows of a delta take the tables' defaults where the client left a cell null: zero for
// numbers and the flags' texts; dates and the key are the client's.
void asisValoresOmision(PacketContent &delta,
                        std::initializer_list<std::pair<const char *, const char *>> textos)
{
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] != DeltaStatus::Inserted) {
            continue;
        }
        for (int f = 0; f < int(delta.fields.size()); ++f) {
            // Only null cells are filled, so a value that the client sent is kept. Dates are
            // passed over before the switch because a zero written into one would be a real day
            // and not an absent date.
            if (!delta.rows.isNull(f, slot) || delta.fields[std::size_t(f)].type == FieldType::Date) {
                continue;
            }
            switch (delta.rows.kind(f)) {
            case StorageKind::Int32:
                delta.rows.setInt32(f, slot, 0);
                break;
            case StorageKind::Double:
                delta.rows.setDouble(f, slot, 0);
                break;
            default:
                break;
            }
        }
        // These are the columns whose blank has an agreed text, such as "N" for a flag or "----"
        // for an adjusted time. Text columns that are not listed stay null. A listed column that
        // the packet lacks, or that is not stored as text, is skipped.
        for (const auto &[campo, valor] : textos) {
            const int f = campoDelPaquete(delta, campo);
            if (f >= 0 && delta.rows.isNull(f, slot) && delta.rows.kind(f) == StorageKind::Text) {
                delta.rows.setBytes(f, slot, std::string_view(valor));
            }
        }
    }
}

class AsistenciaHandlerSet final
{
public:
    AsistenciaHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_catalogo(asisCreaCatalogo())
        , m_tarjeta(asisTarjetaDef())
        , m_checadas(asisChecadasDef())
    {}

    // ---- The card ----

    void getTarjeta(OperationCall &call, JsonWriter &out)
    {
        // The punches and the card are read separately for the same employee and day. A day
        // without a card still answers with two packets, which simply carry no rows.
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        out.beginObject();
        out.name(QLatin1String("Checadas"));
        DeltaRequest::writePacket(out, leeChecadas(db, call, empleado, fecha));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, leeTarjeta(db, call, empleado, fecha));
        out.endObject();
    }

    // The card and its punches in one transaction: a refused card keeps the punches out too.
    void grabaTarjeta(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent tarjeta = DeltaRequest::delta(r);
        PacketContent checadas = DeltaRequest::delta(r, QLatin1String("oChecadas"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorChCount"));
        // The card's own changes decide which bits are needed. Any row in the punches' packet adds
        // the modify bit, because changing punches counts as modifying the card even when the
        // card's delta is empty.
        int bits = DataSetOperations::bitsNeeded(tarjeta);
        if (!checadas.fields.empty() && checadas.rows.slotCount() > 0) {
            bits |= DerechoModifica;
        }
        exigeBits(call, AsistenciaHandlers::kDerechoTarjeta, bits);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // The card that the save is about: every row of both deltas must belong to it.
        std::optional<std::pair<int, QDate>> llave;
        // Runs over both deltas with one shared key. The first changed row sets llave and every
        // later changed row has to match it. The card goes first, so when both have changes the
        // punches are measured against the card; when only punches changed, the first of them
        // names the card.
        const auto revisaLlave = [&](const PacketContent &delta, bool tarjetaPropia) {
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                if (delta.status[slot] == DeltaStatus::Original) {
                    continue;
                }
                const std::pair<int, QDate> fila{asisValor(delta, "CB_CODIGO", slot).toInt(),
                                                 asisFecha(asisValor(delta, "AU_FECHA", slot))};
                if (!llave) {
                    llave = fila;
                } else if (*llave != fila) {
                    throw Error(tarjetaPropia ? QStringLiteral("Sólo se graba una tarjeta a la vez")
                                              : QStringLiteral("Las checadas no pertenecen a la tarjeta"));
                }
                // Time and kind are tested only on rows that will remain, so a deleted punch is
                // not held back by its contents. For "2575" the message is built from the two
                // halves of the text and shows 25:75, refused for its minutes.
                if (!tarjetaPropia && delta.status[slot] != DeltaStatus::Deleted) {
                    const QString hora = asisValor(delta, "CH_H_REAL", slot).toString();
                    if (!asisHoraValida(hora)) {
                        throw Error(
                            QStringLiteral("Hora \"%1:%2\" Inválida").arg(hora.left(2), hora.mid(2, 2)));
                    }
                    const int tipo = asisValor(delta, "CH_TIPO", slot).toInt();
                    if (tipo >= 5 && tipo <= 10) {
                        throw Error(QStringLiteral("No Se Pueden Modificar Las Autorizaciones"));
                    }
                }
            }
        };
        revisaLlave(tarjeta, true);
        revisaLlave(checadas, false);
        // Rows with status Original are skipped above, so a request that holds nothing but
        // unchanged rows ends here too, before the database is written.
        if (!llave) {
            throw Error(QStringLiteral("No hay tarjeta que grabar"));
        }
        // One question is enough for the whole save, because revisaLlave has already tied every
        // changed row to this employee and date. It comes before the transaction, so a refused
        // card writes nothing.
        const QString rechazo = rechazoTarjeta(db, call, llave->second, llave->first);
        if (!rechazo.isEmpty()) {
            throw Error(rechazo);
        }
        DeltaRequest::marcaUsuario(tarjeta, call.session->usuario);
        // The defaults must be in place before the deltas are applied. They also matter to
        // cambiaCampo further down, which reads a zero in a new card's hours as "not typed".
        asisValoresOmision(tarjeta, {{"AU_HOR_MAN", "N"}});
        asisValoresOmision(checadas, {{"CH_H_AJUS", "----"}, {"CH_SISTEMA", "N"}, {"CH_GLOBAL", "N"}});
        DeltaOptions options;
        options.database = call.empresa;
        // Tells apply that a transaction is already open, since the card, its punches and the
        // recalculation have to be committed together by the SqlTransaction below.
        options.inTransaction = true;
        DeltaResult resultado;
        DeltaResult resultadoChecadas;
        {
            SqlTransaction transaction(db);
            resultado = DeltaRequest::apply(db, m_catalogo, m_tarjeta, tarjeta, options);
            // Only a card without errors lets the punches through. Errors in the punches do not
            // stop the commit below, but they do skip the recalculation, and the client learns of
            // them through ErrorChCount.
            if (resultado.errorCount == 0) {
                if (!checadas.fields.empty()) {
                    marcaManuales(checadas, call.session->usuario);
                }
                resultadoChecadas = DeltaRequest::apply(db, m_catalogo, m_checadas, checadas, options);
                // A deleted card takes all its punches with it, including those that the client
                // never sent, so no punches stay behind for a day without a card. The hours are
                // not recalculated, since there is no card left to hold them.
                if (tarjetaBorrada(tarjeta)) {
                    sqlExec(db, QStringLiteral("DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                            {llave->first, llave->second});
                } else if (resultadoChecadas.errorCount == 0 &&
                           (checadasCambiaron(checadas) || cambiaCampo(tarjeta, "HO_CODIGO"))) {
                    // The card's hours follow its punches and schedule; what this save typed stays.
                    QStringList tecleados;
                    // Only these seven hour fields can be kept as typed; their names go to
                    // recalculaTarjeta. With AU_EXTRAS typed as 2, the list holds AU_EXTRAS alone
                    // and the other six follow the calculation.
                    for (const char *campo : {"AU_HORAS", "AU_EXTRAS", "AU_DOBLES", "AU_TRIPLES", "AU_TARDES",
                                              "AU_PER_CG", "AU_PER_SG"}) {
                        if (cambiaCampo(tarjeta, campo)) {
                            tecleados << QLatin1String(campo);
                        }
                    }
                    recalculaTarjeta(db, llave->first, llave->second, tecleados);
                }
                transaction.commit();
            } else {
                // The commit is not reached on this path. An empty packet is applied in place of
                // the punches so that resultadoChecadas is filled and the answer below has the
                // same members as that of a successful save.
                resultadoChecadas = DeltaRequest::apply(db, m_catalogo, m_checadas, PacketContent(), options);
            }
        }
        // The card is read again once the transaction's block has closed, so the client gets what
        // is really stored: the recalculated hours after a success, or the former card after a
        // refusal.
        const QSqlDatabase lectura = m_storage.empresaSoloLectura(call.empresa);
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(resultado.errorCount);
        out.name(QLatin1String("ErrorChCount")).number(resultadoChecadas.errorCount);
        out.name(QLatin1String("Valor"));
        DeltaRequest::writeAnswer(out, resultadoChecadas);
        out.name(QLatin1String("oNewTarjeta"));
        DeltaRequest::writePacket(out, leeTarjeta(lectura, call, llave->first, llave->second));
        out.name(QLatin1String("oNewChecadas"));
        DeltaRequest::writePacket(out, leeChecadas(lectura, call, llave->first, llave->second));
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, resultado);
        out.endObject();
    }

    // Compares the period's status with a limit that the client sends, not with setting 132.
    // statusPeriodo gives -1 when no payroll period covers the date, so such a day can be changed
    // under any limit from -1 up.
    void puedeCambiarTarjetaStatus(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const int empleado = r.integer(QLatin1String("Empleado"));
        const int limite = r.integer(QLatin1String("StatusLimite"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        out.beginObject()
            .name(QLatin1String("Result"))
            .boolean(statusPeriodo(db, fecha, empleado) <= limite)
            .endObject();
    }

    // ---- Calendars ----

    void getCalendario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate inicio = r.date(QLatin1String("FechaIni")).toQDate();
        const QDate fin = r.date(QLatin1String("FechaFin")).toQDate();
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        read.operationName = call.operationName;
        // If either date is invalid, rango gives no filter and the read is bounded by the employee
        // alone.
        read.filter = rango(inicio, fin);
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_tarjeta, read));
    }

    void grabaCalendario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBits(call, AsistenciaHandlers::kDerechoCalendario, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // The rights are checked before this test, so an empty save answers "nothing to save" only
        // to a user who passed them.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, m_tarjeta);
            return;
        }
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        asisValoresOmision(delta, {{"AU_HOR_MAN", "N"}});
        // The first function gives the reason to refuse a row, empty when it may pass; the second
        // applies the rows that are left. One refused day therefore comes back in the reconcile
        // packet without holding back the others.
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot slot) -> QString {
                QString mensaje = rechazoTarjeta(db, call, asisFecha(asisValor(delta, "AU_FECHA", slot)),
                                                 asisValor(delta, "CB_CODIGO", slot).toInt());
                // A modified card may change its employee or date, so its former key is asked
                // about as well. Without this second question a card could be moved out of a
                // closed day into an open one.
                if (mensaje.isEmpty() && delta.status[slot] == DeltaStatus::Modified) {
                    mensaje = rechazoTarjeta(db, call, asisFecha(asisValorAnterior(delta, "AU_FECHA", slot)),
                                             asisValorAnterior(delta, "CB_CODIGO", slot).toInt());
                }
                return mensaje;
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, m_catalogo, m_tarjeta, parte, options);
            });
        DeltaRequest::writeReconcile(out, result);
    }

    // Every day of the range: its card where there is one, else what the employee's shift gives it.
    void getCalendarioEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate inicio = r.date(QLatin1String("FechaIni")).toQDate();
        const QDate fin = r.date(QLatin1String("FechaFin")).toQDate();
        // The range includes both ends, so the limit of 400 allows 401 days. A start after the end
        // passes this test, since daysTo is negative, and gives a packet without rows because the
        // loop below does not run.
        if (!inicio.isValid() || !fin.isValid() || inicio.daysTo(fin) > 400) {
            throw Error(QStringLiteral("Rango de fechas inválido"));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        std::map<QDate, std::pair<QString, int>> tarjetas;
        // The cards of the whole range come from one query and are kept by date, so the loop below
        // looks each day up in memory instead of asking the database once a day.
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT AU_FECHA, HO_CODIGO, AU_STATUS, AU_TIPODIA FROM AUSENCIA_NOM "
                                   "WHERE CB_CODIGO = ? AND AU_FECHA >= ? AND AU_FECHA <= ?"),
                    {empleado, asisIso(inicio), asisIso(fin)});
        std::map<QDate, int> tiposDia;
        while (q.next()) {
            const QDate f = asisFecha(q.value(0));
            tarjetas[f] = {q.value(1).toString(), q.value(2).toInt()};
            tiposDia[f] = q.value(3).toInt();
        }
        const QString turno =
            sqlScalar(db, QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toString();
        DataPacketWriter writer({{QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                                 {QStringLiteral("HO_CODIGO"), FieldType::String, 6},
                                 {QStringLiteral("AU_STATUS"), FieldType::SmallInt, 0},
                                 {QStringLiteral("AU_TIPODIA"), FieldType::SmallInt, 0}},
                                {0});
        const Turno datosTurno = leeTurno(db, turno);
        std::map<int, std::set<int>> feriados;
        for (QDate d = inicio; d <= fin; d = d.addDays(1)) {
            const auto it = tarjetas.find(d);
            if (it != tarjetas.end()) {
                writer.addRow(
                    {DateTime::fromQDate(d).days(), it->second.first, it->second.second, tiposDia[d]});
                continue;
            }
            // Holidays are read the first time a year appears and then kept. A range from 20
            // December to 10 January needs two reads, whatever number of days it has.
            if (feriados.find(d.year()) == feriados.end()) {
                feriados[d.year()] = festivos(db, turno, d.year());
            }
            // The key is month × 100 + day, the form in which festivos stores them: 25 December is
            // 1225 and 1 May is 501.
            const bool festivo = feriados[d.year()].count(d.month() * 100 + d.day()) > 0;
            const StatusHorario s = statusTurno(datosTurno, d);
            writer.addRow({DateTime::fromQDate(d).days(), s.horario, int(s.status), festivo ? 8 : 0});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // ---- Temporary schedules ----

    // One row per day of the range: the employee's card where there is one, else the schedule and
    // day kind of the shift.
    void getHorarioTemp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate inicio = r.date(QLatin1String("FechaIni")).toQDate();
        const QDate fin = r.date(QLatin1String("FechaFin")).toQDate();
        // A start after the end is refused here, while getCalendarioEmpleado answers it with no
        // rows. The limit keeps the work bounded, since the loop below sends at least one query
        // for each day.
        if (!inicio.isValid() || !fin.isValid() || inicio > fin || inicio.daysTo(fin) > 400) {
            throw Error(QStringLiteral("Rango de fechas inválido"));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                 {QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                                 {QStringLiteral("HO_CODIGO"), FieldType::String, 6},
                                 {QStringLiteral("HO_DESCRIP"), FieldType::String, 30},
                                 {QStringLiteral("AU_HOR_MAN"), FieldType::String, 1},
                                 {QStringLiteral("AU_STATUS"), FieldType::SmallInt, 0},
                                 {QStringLiteral("AU_HORASCK"), FieldType::Float, 0}},
                                {0, 1});
        const QString turno =
            sqlScalar(db, QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toString();
        // The shift is read once before the loop, since the days without a card all share it. An
        // employee without a known shift gets an empty Turno, and those days then carry the values
        // of a default StatusHorario.
        const Turno datosTurno = leeTurno(db, turno);
        for (QDate d = inicio; d <= fin; d = d.addDays(1)) {
            // The outer join keeps the card's row when its schedule is missing from HORARIO; the
            // description is then empty but the card's own values still show.
            QSqlQuery q =
                sqlExec(db,
                        QStringLiteral("SELECT A.HO_CODIGO, H.HO_DESCRIP, A.AU_STATUS, A.AU_HORASCK, "
                                       "A.AU_HOR_MAN FROM AUSENCIA_NOM A LEFT JOIN HORARIO H ON "
                                       "H.HO_CODIGO = A.HO_CODIGO WHERE A.CB_CODIGO = ? AND "
                                       "A.AU_FECHA = ?"),
                        {empleado, asisIso(d)});
            if (q.next()) {
                writer.addRow({empleado, DateTime::fromQDate(d).days(), q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(4).toString().isEmpty() ? QStringLiteral("N") : q.value(4).toString(),
                               q.value(2).toInt(), q.value(3).toDouble()});
                continue;
            }
            const StatusHorario s = statusTurno(datosTurno, d);
            // The same columns as in the branch above, built from the shift: not set by hand and
            // with no hours. These rows are not stored. Changing one makes it a modified row in
            // the next save, and grabaHorarioDia then creates the card.
            writer.addRow({empleado, DateTime::fromQDate(d).days(), s.horario,
                           sqlScalar(db, QStringLiteral("SELECT HO_DESCRIP FROM HORARIO WHERE HO_CODIGO = ?"),
                                     {s.horario})
                               .toString(),
                           QStringLiteral("N"), int(s.status), 0.0});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // The changed days take their schedule and day kind, set by hand; a day without a card gets one.
    void grabaHorarioTemp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBits(call, AsistenciaHandlers::kDerechoTarjeta, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Rows are saved one by one in a single transaction; a text returned by grabaHorarioDia
        // refuses only its own row.
        AsistenciaHandlers::grabaPorRenglon(
            db, delta, [&](ColumnStore::Slot slot) { return grabaHorarioDia(db, call, delta, slot); }, out);
    }

    // ---- Schedules ----

    void getHorarioStatus(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant p = r.variant(QLatin1String("Parametros"));
        // The parameters come as an array read from its own lower bound, so both 0-based and
        // 1-based arrays work. Two elements are required: the shift's code and the date.
        if (!p.isArray() || p.highBound() < p.lowBound() + 1) {
            throw Error(QStringLiteral("%1: parámetros incompletos").arg(call.operationName));
        }
        const QString turno = p.at(p.lowBound()).toString();
        const QDate fecha = p.at(p.lowBound() + 1).toDateTime().toQDate();
        const StatusHorario s = statusTurno(m_storage.empresaSoloLectura(call.empresa), turno, fecha);
        OleVariant respuesta = OleVariant::createArray(0, 1);
        respuesta.setAt(0, OleVariant(s.horario));
        respuesta.setAt(1, OleVariant(int(s.status)));
        oleVariantToJson(out, respuesta);
    }

    // Like getHorarioStatus, but it starts from the employee, whose current shift is looked up,
    // and answers with the schedule alone in an array of one element.
    void getHorarioTurno(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant p = r.variant(QLatin1String("Parametros"));
        if (!p.isArray() || p.highBound() < p.lowBound() + 1) {
            throw Error(QStringLiteral("%1: parámetros incompletos").arg(call.operationName));
        }
        const int empleado = p.at(p.lowBound()).toInt();
        const QDate fecha = p.at(p.lowBound() + 1).toDateTime().toQDate();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const QString turno =
            sqlScalar(db, QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toString();
        OleVariant respuesta = OleVariant::createArray(0, 0);
        respuesta.setAt(0, OleVariant(statusTurno(db, turno, fecha).horario));
        oleVariantToJson(out, respuesta);
    }

    // ---- Leave and vacation days ----

    // What each day counts for the employee. For a leave: 1 a working day of the shift's week or
    // rhythm, 0 a holiday, a Saturday-type or a rest day. For a vacation: the shift's value of
    // the kind of day (a holiday as a rest day), or the rhythm's own value of the day where its
    // pattern gives one. An employee without a known shift rests on Sundays only.
    AsistenciaHandlers::ValorDia valorDia(const QSqlDatabase &db, int empleado, bool vacaciones) const
    {
        const QString turno =
            sqlScalar(db, QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toString();
        // The shift and the holidays are held by shared pointers because a std::function may be
        // copied: every copy then reads the same shift and fills the same holiday cache.
        auto datos = std::make_shared<Turno>(leeTurno(db, turno));
        auto feriados = std::make_shared<std::map<int, std::set<int>>>();
        // The captures are by value, so the function can outlive this call. The copy of db is a
        // handle to the same connection, which must stay open while the function is used, since a
        // new year sends a query.
        return [db, turno, datos, feriados, vacaciones](const QDate &d) {
            AsistenciaHandlers::DiaLaboral dia;
            // This also covers a shift whose rhythm pattern was refused, because leeTurno marks it
            // as not existing. Holidays are not consulted here, so a holiday on a Tuesday counts
            // 1.
            if (!datos->existe) {
                dia.habil = d.dayOfWeek() != Qt::Sunday;
                dia.valor = dia.habil ? 1.0 : 0.0;
                return dia;
            }
            auto it = feriados->find(d.year());
            if (it == feriados->end()) {
                it = feriados->emplace(d.year(), festivos(db, turno, d.year())).first;
            }
            const bool festivo = it->second.count(d.month() * 100 + d.day()) > 0;
            const StatusHorario s = statusTurno(*datos, d);
            // habil means the same for leaves and vacations, a working day that is not a holiday;
            // only valor differs between them. fechaRegreso needs both: valor to use up the days
            // and habil to find the day back at work.
            dia.habil = !festivo && s.status == StatusAusencia::auHabil;
            if (!vacaciones) {
                dia.valor = dia.habil ? 1.0 : 0.0;
            } else if (festivo) {
                dia.valor = datos->vacaciones[2];
            } else if (datos->ritmo && s.diaVacacion >= Currency::fromInt(0)) {
                // A rhythm day without a value of its own has a negative diaVacacion and falls
                // through to the shift's values. A value of 0 is a real one and is used.
                dia.valor = s.diaVacacion.toDouble();
            } else {
                // Kinds above 2 take the rest day's value, which also keeps the index inside the
                // array. With values of 1, 0.5 and 0 in an ordinary week, the days from a Monday
                // up to the next Monday add up to 5.5.
                dia.valor = datos->vacaciones[std::min(int(s.status), 2)];
            }
            return dia;
        };
    }

    // Shared by the vacation and leave counts, which differ only in the value of a day. Invalid
    // dates are let through, because diasHabiles answers them with 0; the limit of 3660 days
    // bounds the loop that visits each day.
    void diasEntre(OperationCall &call, JsonWriter &out, bool vacaciones)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate inicio = r.date(QLatin1String("FechaIni")).toQDate();
        const QDate fin = r.date(QLatin1String("FechaFin")).toQDate();
        if (inicio.isValid() && fin.isValid() && inicio.daysTo(fin) > 3660) {
            throw Error(QStringLiteral("Rango de fechas inválido"));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const double dias = AsistenciaHandlers::diasHabiles(valorDia(db, empleado, vacaciones), inicio, fin);
        out.beginObject().name(QLatin1String("Result")).number(dias).endObject();
    }

    // Shared by both return dates; miembroDias names the request member that carries the number of
    // days, "DiasGozo" for vacations and "Dias" for leaves. The answer holds the return date and
    // the days really used up, which can be fewer than those asked for.
    void regreso(OperationCall &call, JsonWriter &out, const char *miembroDias, bool vacaciones)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate inicio = r.date(QLatin1String("FechaIni")).toQDate();
        bool ok = false;
        const double dias = r.text(QLatin1String(miembroDias)).trimmed().toDouble(&ok);
        // NaN compares false with both bounds, so the finite test is needed to keep it out. The
        // upper bound limits how far fechaRegreso can walk.
        if (!ok || !std::isfinite(dias) || dias < 0 || dias > 3660) {
            throw Error(QStringLiteral("%1: los días no son válidos").arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        double rango = 0;
        const QDate fecha =
            AsistenciaHandlers::fechaRegreso(valorDia(db, empleado, vacaciones), inicio, dias, rango);
        out.beginObject();
        out.name(QLatin1String("DiasRango")).string(QString::number(rango, 'f', 4));
        out.name(QLatin1String("Result")).string(dateToJson(DateTime::fromQDate(fecha)));
        out.endObject();
    }

    void getVacaDiasGozar(OperationCall &call, JsonWriter &out) { diasEntre(call, out, true); }
    void getPermisoDiasHabiles(OperationCall &call, JsonWriter &out) { diasEntre(call, out, false); }
    void getVacaFechaRegreso(OperationCall &call, JsonWriter &out) { regreso(call, out, "DiasGozo", true); }
    void getPermisoFechaRegreso(OperationCall &call, JsonWriter &out) { regreso(call, out, "Dias", false); }

    // ---- The period grid ----

    void getTarjetasPeriodo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        // A parameter missing from the request gives an empty OleVariant.
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i >= 0 ? p.at(i).value : OleVariant();
        };
        const int empleado = valor("Empleado").toInt();
        const QDate inicio = valor("FechaIni").toDateTime().toQDate();
        const QDate fin = valor("FechaFin").toDateTime().toQDate();
        if (!inicio.isValid() || !fin.isValid() || inicio > fin || inicio.daysTo(fin) > 400) {
            throw Error(QStringLiteral("Rango de fechas inválido"));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DeltaRequest::writePacket(out, periodo(db, empleado, inicio, fin));
    }

    // The employees that the session's user has in charge as supervisor: those whose area of the
    // supervisors' level (setting 120) is one of the user's areas, hired by "Fecha" and not gone
    // before it, within the request's employee filters ("RangoLista", "Condicion", "Filtro", read
    // without splicing their text). No supervisors' level gives none.
    void getEmpleados(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const int i = p.indexOf(QStringLiteral("Fecha"));
        const QDate fecha = i >= 0 ? p.at(i).value.toDateTime().toQDate() : QDate();
        // The date is required because it decides who counts as hired or gone; without it the list
        // would have no meaning.
        if (!fecha.isValid()) {
            throw Error(
                QString::fromUtf8("%1: falta la fecha de la lista de empleados").arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // The setting is text. A missing or unreadable one becomes 0, which falls outside 1 to 9
        // and leaves the answer without rows.
        const int nivel = AsistenciaHandlers::textoGlobal(db, kAsisGlobalNivelSupervisores).toInt();
        DataPacketWriter writer({{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                 {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                 {QStringLiteral("CB_NIVEL"), FieldType::String, 6}},
                                {0});
        if (nivel >= 1 && nivel <= 9) {
            const SqlCondition filtros =
                FiltrosProceso::condicion(p, call.operationName, FiltrosProceso::empleados(db));
            const QString dia = fecha.toString(Qt::ISODate);
            // The values must follow the question marks of the statement: the user, the date for
            // the hiring test and the date for the leaving test. The filters' own values come
            // last, because their condition is placed at the end of the WHERE clause.
            QVariantList valores{call.session->usuario, dia, dia};
            valores += filtros.values;
            // The level's column is server text chosen from the setting's number.
            QSqlQuery q = sqlExec(
                db,
                QStringLiteral(
                    "SELECT E.CB_CODIGO, (E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' "
                    "|| E.CB_NOMBRES), E.CB_NIVEL%1 FROM EMPLEADO E WHERE E.CB_NIVEL%1 IN (SELECT "
                    "S.CB_NIVEL FROM SUPER S WHERE S.US_CODIGO = ?) AND (E.CB_FEC_ING IS NULL OR "
                    "E.CB_FEC_ING <= ?) AND (E.CB_ACTIVO = 'S' OR E.CB_FEC_BAJ IS NULL OR "
                    "E.CB_FEC_BAJ >= ?)%2 ORDER BY E.CB_CODIGO")
                    .arg(nivel)
                    .arg(filtros.isEmpty() ? QString()
                                           : QStringLiteral(" AND E.CB_CODIGO IN (SELECT CB_CODIGO FROM "
                                                            "EMPLEADO WHERE ") +
                                                 filtros.sql + QLatin1Char(')')),
                valores);
            while (q.next()) {
                writer.addRow({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
            }
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    void grabaTarjetaPeriodo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.parametros();
        r.integer(QLatin1String("iErrorCount"));
        const PacketContent delta = DeltaRequest::delta(r);
        exigeBits(call, AsistenciaHandlers::kDerechoTarjeta, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Both rights are looked up once, outside the row function, since the user and the company
        // are the same for the whole delta.
        const bool aprueba =
            m_rights.tieneDerecho(call.session->grupo, call.empresa, AsistenciaHandlers::kDerechoAprobar,
                                  AsistenciaHandlers::kBitAprobar);
        const bool agrega =
            m_rights.tieneDerecho(call.session->grupo, call.empresa, kAsisDerechoAgregar, kAsisBitAgregar);
        AsistenciaHandlers::grabaPorRenglon(
            db, delta,
            [&](ColumnStore::Slot slot) {
                // The grid shows a row for every day of the range, with or without a card, so a
                // client only ever has rows to modify. An inserted or deleted row is refused, and
                // the other rows go on.
                return delta.status[slot] != DeltaStatus::Modified
                           ? QStringLiteral("Las tarjetas del período sólo se modifican")
                           : grabaDia(db, call, delta, slot, aprueba, agrega);
            },
            out, QLatin1String("iErrorCount"));
    }

private:
    void exigeBits(OperationCall &call, int derecho, int bits)
    {
        exigeBitsGrabar(m_rights, call, derecho, bits);
    }

    // Builds the date condition as text, since TableRead takes its filter that way. The text comes
    // from QDate values formatted as ISO, never from characters of the request. Both ends are
    // included, so one day is asked for by passing it twice.
    static QString rango(const QDate &inicio, const QDate &fin)
    {
        if (!inicio.isValid() || !fin.isValid()) {
            return QString();
        }
        return QStringLiteral("AU_FECHA >= '%1' AND AU_FECHA <= '%2'").arg(asisIso(inicio), asisIso(fin));
    }

    QByteArray leeTarjeta(const QSqlDatabase &db, OperationCall &call, int empleado, const QDate &fecha) const
    {
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        read.filter = rango(fecha, fecha);
        read.operationName = call.operationName;
        return DataSetOperations::readTable(db, m_tarjeta, read);
    }

    QByteArray leeChecadas(const QSqlDatabase &db, OperationCall &call, int empleado,
                           const QDate &fecha) const
    {
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        read.filter = rango(fecha, fecha);
        read.operationName = call.operationName;
        return DataSetOperations::readTable(db, m_checadas, read);
    }

    // Saves one day of the temporary schedules and returns the reason when it refuses. Every
    // refusal comes before the first write: grabaPorRenglon commits the whole batch, so a row
    // refused halfway would leave its first writes in place.
    QString grabaHorarioDia(const QSqlDatabase &db, OperationCall &call, const PacketContent &delta,
                            ColumnStore::Slot slot) const
    {
        if (delta.status[slot] != DeltaStatus::Modified) {
            return QStringLiteral("Los horarios temporales sólo se modifican");
        }
        // The employee and the date identify the card. The statements below find it by these
        // values, so a changed key would write to another card than the one shown.
        if (asisCambio(delta, "CB_CODIGO", slot) || asisCambio(delta, "AU_FECHA", slot)) {
            return QStringLiteral("No se puede cambiar el empleado o la fecha de una tarjeta");
        }
        const int empleado = asisValor(delta, "CB_CODIGO", slot).toInt();
        const QDate fecha = asisFecha(asisValor(delta, "AU_FECHA", slot));
        const QString horario = asisValor(delta, "HO_CODIGO", slot).toString().trimmed();
        if (horario.isEmpty()) {
            return QStringLiteral("Código de Horario no Puede Quedar Vacío");
        }
        // sqlScalar gives an invalid variant when no row matches, which is how existence is tested
        // here and below.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM HORARIO WHERE HO_CODIGO = ?"), {horario})
                 .isValid()) {
            return QStringLiteral("No Existe el Código: %1 en %2").arg(horario, QStringLiteral("Horarios"));
        }
        const int status = asisValor(delta, "AU_STATUS", slot).toInt();
        if (status < 0 || status > 2) {
            return QStringLiteral("Tipo de día inválido: %1").arg(status);
        }
        const QString mensaje = rechazoTarjeta(db, call, fecha, empleado);
        if (!mensaje.isEmpty()) {
            return mensaje;
        }
        // An unknown employee needs its own message: the INSERT below selects from EMPLEADO and
        // would add nothing, the UPDATE would match no row, and the save would seem to have
        // worked.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                 .isValid()) {
            return QStringLiteral("No Existe el Empleado #%1").arg(empleado);
        }
        // A day without a card gets one with the employee's present shift and payroll type. The
        // UPDATE that follows then serves both cases. In the INSERT the date comes first among the
        // values, because its question mark stands in the select list, before the WHERE.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM AUSENCIA_NOM WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                       {empleado, asisIso(fecha)})
                 .isValid()) {
            sqlExec(
                db,
                QStringLiteral("INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, CB_TURNO, CB_NOMINA) SELECT "
                               "CB_CODIGO, ?, CB_TURNO, CB_NOMINA FROM EMPLEADO WHERE CB_CODIGO = ?"),
                {asisIso(fecha), empleado});
        }
        // AU_HOR_MAN becomes 'S' even if the chosen schedule equals the shift's, so the card stays
        // marked as set by hand. The user of the session is recorded as the last to change it.
        sqlExec(db,
                QStringLiteral("UPDATE AUSENCIA_NOM SET HO_CODIGO = ?, AU_STATUS = ?, AU_HOR_MAN = 'S', "
                               "US_CODIGO = ? WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                {horario, status, call.session->usuario, empleado, asisIso(fecha)});
        return QString();
    }

    static bool tarjetaBorrada(const PacketContent &delta)
    {
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Deleted) {
                return true;
            }
        }
        return false;
    }

    // A punch typed or changed by a user is a manual punch of the session's user.
    static bool checadasCambiaron(const PacketContent &checadas)
    {
        for (ColumnStore::Slot slot = 0; slot < checadas.rows.slotCount(); ++slot) {
            if (checadas.status[slot] != DeltaStatus::Original) {
                return true;
            }
        }
        return false;
    }

    // Whether a row of the card's delta changed the field (a new card: gave it a value).
    static bool cambiaCampo(const PacketContent &tarjeta, const char *campo)
    {
        for (ColumnStore::Slot slot = 0; slot < tarjeta.rows.slotCount(); ++slot) {
            // The second half is for the hour fields of a new card, where asisValoresOmision has
            // already turned blanks into 0. A new card with 8 in AU_HORAS counts as typed, and one
            // left blank does not.
            if (asisCambio(tarjeta, campo, slot) || (tarjeta.status[slot] == DeltaStatus::Inserted &&
                                                     asisValor(tarjeta, campo, slot).toDouble() != 0)) {
                return true;
            }
        }
        return false;
    }

    static void marcaManuales(PacketContent &delta, int usuario)
    {
        DeltaRequest::marcaUsuario(delta, usuario);
    }

    static int statusPeriodo(const QSqlDatabase &db, const QDate &fecha, int empleado)
    {
        return AsistenciaHandlers::statusPeriodo(db, fecha, empleado);
    }

    QString rechazoTarjeta(const QSqlDatabase &db, OperationCall &call, const QDate &fecha,
                           int empleado) const
    {
        return AsistenciaHandlers::rechazoTarjeta(db, m_rights, call, fecha, empleado);
    }

    // A shift's week or rhythm, read once for the days of a range.
    struct Turno
    {
        // False when the code has no row in TURNO and also when its rhythm pattern is refused. The
        // other members must not be relied on in that case.
        bool existe = false;
        std::optional<Ritmo> ritmo;
        // Indexed from Monday as 0 to Sunday as 6, like tipos. Both are filled only for a shift
        // without a rhythm.
        QString horarios[7];
        int tipos[7] = {};
        // What a vacation day counts on a working day, a Saturday-type day and a rest day or
        // holiday.
        double vacaciones[3] = {1, 0, 0};
    };

    static Turno leeTurno(const QSqlDatabase &db, const QString &codigo)
    {
        Turno turno;
        // The rest of this method reads columns by position, so the order of this list is fixed: 0
        // and 1 are the rhythm's pattern and start, 2 to 8 the schedules, 9 to 15 the kinds of day
        // and 16 to 18 the vacation values.
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT TU_RIT_PAT, TU_RIT_INI, TU_HOR_1, TU_HOR_2, TU_HOR_3, TU_HOR_4, "
                                   "TU_HOR_5, TU_HOR_6, TU_HOR_7, TU_TIP_1, TU_TIP_2, TU_TIP_3, TU_TIP_4, "
                                   "TU_TIP_5, TU_TIP_6, TU_TIP_7, TU_VACA_HA, TU_VACA_SA, TU_VACA_DE FROM "
                                   "TURNO WHERE TU_CODIGO = ?"),
                    {codigo});
        if (!q.next()) {
            return turno;
        }
        turno.existe = true;
        for (int i = 0; i < 3; ++i) {
            turno.vacaciones[i] = q.value(16 + i).toDouble();
        }
        const QString patron = q.value(0).toString();
        if (!patron.trimmed().isEmpty()) {
            // With a pattern, the first three schedule columns belong to the rhythm rather than to
            // Monday, Tuesday and Wednesday, and the kinds of day are not read.
            Ritmo ritmo(codigo);
            try {
                ritmo.setPatron(DateTime::fromQDate(asisFecha(q.value(1))), patron, q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString());
                turno.ritmo = std::move(ritmo);
            } catch (const ValidationError &) {
                // A pattern that Ritmo refuses does not fail the request. The shift is treated as
                // unknown: statusTurno returns a default StatusHorario and valorDia falls back to
                // resting on Sundays. Exceptions of other types still pass through.
                turno.existe = false;
            }
            return turno;
        }
        for (int dia = 0; dia < 7; ++dia) {
            turno.horarios[dia] = q.value(2 + dia).toString();
            turno.tipos[dia] = q.value(9 + dia).toInt();
        }
        return turno;
    }

    // The schedule and day kind that the shift gives the date: its rhythm when it has one, else
    // its week (day 1 the Monday).
    static StatusHorario statusTurno(const Turno &turno, const QDate &fecha)
    {
        StatusHorario status;
        // This test has to come before the index below: dayOfWeek is 0 for an invalid date, which
        // would give position -1 in the week's arrays.
        if (!fecha.isValid() || !turno.existe) {
            return status;
        }
        if (turno.ritmo) {
            return turno.ritmo->getStatusHorario(DateTime::fromQDate(fecha));
        }
        const int dia = fecha.dayOfWeek() - 1;
        status.horario = turno.horarios[dia];
        status.status = StatusAusencia(turno.tipos[dia]);
        return status;
    }

    // Reads the shift on every call, which suits a single date. For a range, call leeTurno once
    // and use the other overload.
    static StatusHorario statusTurno(const QSqlDatabase &db, const QString &turno, const QDate &fecha)
    {
        return statusTurno(leeTurno(db, turno), fecha);
    }

    // The holidays of the shift and of every shift in the year (or in every year), as
    // month × 100 + day.
    static std::set<int> festivos(const QSqlDatabase &db, const QString &turno, int year)
    {
        // A set, because the same day can be listed both for the shift and for every shift, and
        // must count once.
        std::set<int> dias;
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT FE_MES, FE_DIA FROM FESTIVO WHERE TU_CODIGO IN (?, '!!!') AND "
                                   "FE_YEAR IN (0, ?) AND FE_TIPO = 0"),
                    {turno, year});
        while (q.next()) {
            dias.insert(q.value(0).toInt() * 100 + q.value(1).toInt());
        }
        return dias;
    }

    // Builds the rows of the period grid, one for each day, from three sources: the card or else
    // the shift, the first four punches, and the authorizations. Cells are added by position, so
    // the pushes below must keep the order of campos: 10 for the day, 3 for each of 4 punches and
    // 4 for each of 8 authorizations, 54 in all.
    QByteArray periodo(const QSqlDatabase &db, int empleado, const QDate &inicio, const QDate &fin) const
    {
        std::vector<FieldDef> campos = {{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                        {QStringLiteral("AU_FECHA"), FieldType::Date, 0},
                                        {QStringLiteral("HO_CODIGO"), FieldType::String, 6},
                                        {QStringLiteral("HO_DESCRIP"), FieldType::String, 30},
                                        {QStringLiteral("AU_STATUS"), FieldType::SmallInt, 0},
                                        {QStringLiteral("AU_TIPO"), FieldType::String, 3},
                                        {QStringLiteral("AU_OUT2EAT"), FieldType::SmallInt, 0},
                                        {QStringLiteral("AU_HOR_MAN"), FieldType::String, 1},
                                        {QStringLiteral("AU_HORASCK"), FieldType::Float, 0},
                                        {QStringLiteral("AU_NUM_EXT"), FieldType::Float, 0}};
        for (int n = 1; n <= 4; ++n) {
            campos.push_back({QStringLiteral("CHECADA%1").arg(n), FieldType::String, 4});
            campos.push_back({QStringLiteral("US_CHECADA%1").arg(n), FieldType::Integer, 0});
            campos.push_back({QStringLiteral("MC_CHECADA%1").arg(n), FieldType::String, 6});
        }
        for (const char *k : kAsisAutorizaciones) {
            const QString kind = QString::fromLatin1(k);
            campos.push_back({kind, FieldType::Float, 0});
            campos.push_back({QStringLiteral("M_") + kind, FieldType::String, 4});
            campos.push_back({QStringLiteral("OK_") + kind, FieldType::Integer, 0});
            campos.push_back({QStringLiteral("AP_") + kind, FieldType::Float, 0});
        }
        DataPacketWriter writer(std::move(campos), {0, 1});
        const QString turno =
            sqlScalar(db, QStringLiteral("SELECT CB_TURNO FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toString();
        const Turno datosTurno = leeTurno(db, turno);
        for (QDate d = inicio; d <= fin; d = d.addDays(1)) {
            std::vector<QVariant> fila;
            fila.reserve(10 + 12 + 32);
            fila.push_back(empleado);
            fila.push_back(DateTime::fromQDate(d).days());
            QSqlQuery card =
                sqlExec(db,
                        QStringLiteral("SELECT A.HO_CODIGO, H.HO_DESCRIP, A.AU_STATUS, A.AU_TIPO, "
                                       "A.AU_OUT2EAT, A.AU_HOR_MAN, A.AU_HORASCK, A.AU_NUM_EXT FROM "
                                       "AUSENCIA_NOM A LEFT JOIN HORARIO H ON H.HO_CODIGO = A.HO_CODIGO "
                                       "WHERE A.CB_CODIGO = ? AND A.AU_FECHA = ?"),
                        {empleado, asisIso(d)});
            if (card.next()) {
                // The eight columns of the query stand in the same order as the fields from
                // HO_CODIGO to AU_NUM_EXT, so they are copied straight across. A new column must
                // be added to the query, to campos and to the branch below.
                for (int i = 0; i < 8; ++i) {
                    fila.push_back(card.value(i));
                }
            } else {
                const StatusHorario s = statusTurno(datosTurno, d);
                fila.push_back(s.horario);
                fila.push_back(sqlScalar(
                    db, QStringLiteral("SELECT HO_DESCRIP FROM HORARIO WHERE HO_CODIGO = ?"), {s.horario}));
                fila.push_back(int(s.status));
                fila.push_back(QString());
                fila.push_back(0);
                fila.push_back(QStringLiteral("N"));
                fila.push_back(0.0);
                fila.push_back(0.0);
            }
            // Kinds up to 4 are the real punches; the authorizations start at 5 and are read
            // apart. Times are four digits with leading zeros, so ordering them as text is
            // ordering them by time: "0800" comes before "1300".
            QSqlQuery ch =
                sqlExec(db,
                        QStringLiteral("SELECT CH_H_REAL, US_CODIGO, CH_MOTIVO FROM CHECADAS WHERE "
                                       "CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO <= 4 ORDER BY CH_H_REAL"),
                        {empleado, asisIso(d)});
            int n = 0;
            // The grid has room for four punches. Any further ones of the day are not sent, and a
            // day with two gets its last two groups of cells filled with blanks by the next loop.
            while (n < 4 && ch.next()) {
                fila.push_back(ch.value(0).toString());
                fila.push_back(ch.value(1).toInt());
                fila.push_back(ch.value(2).toString());
                ++n;
            }
            for (; n < 4; ++n) {
                fila.push_back(QString());
                fila.push_back(0);
                fila.push_back(QString());
            }
            std::map<int, std::vector<QVariant>> autorizaciones;
            QSqlQuery au =
                sqlExec(db,
                        QStringLiteral("SELECT CH_TIPO, CH_HOR_ORD, CH_RELOJ, US_COD_OK, CH_HOR_DES FROM "
                                       "CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO >= 5"),
                        {empleado, asisIso(d)});
            while (au.next()) {
                // Kept by kind because the rows arrive in no set order, while the columns need a
                // fixed one. The four values match the field's own name and its M_, OK_ and AP_
                // companions: hours, reason, approving user and approved hours.
                autorizaciones[au.value(0).toInt()] = {au.value(1).toDouble(), au.value(2).toString(),
                                                       au.value(3).toInt(), au.value(4).toDouble()};
            }
            for (int k = 0; k < 8; ++k) {
                // Position k in kAsisAutorizaciones is kind 5 + k, so HRS_EXTRAS, at position 2,
                // is kind 7. Reordering that list would move hours to another kind, here and in
                // grabaDia.
                const auto it = autorizaciones.find(5 + k);
                if (it != autorizaciones.end()) {
                    fila.insert(fila.end(), it->second.begin(), it->second.end());
                } else {
                    fila.push_back(0.0);
                    fila.push_back(QString());
                    fila.push_back(0);
                    fila.push_back(0.0);
                }
            }
            writer.addRow(fila);
        }
        return writer.packet();
    }

    // Writes one changed day of the period grid; the reason when it refuses it.
    QString grabaDia(const QSqlDatabase &db, OperationCall &call, const PacketContent &delta,
                     ColumnStore::Slot slot, bool aprueba, bool agrega) const
    {
        const int empleado = asisValor(delta, "CB_CODIGO", slot).toInt();
        const QDate fecha = asisFecha(asisValor(delta, "AU_FECHA", slot));
        // As in grabaHorarioDia, all the refusals of this method, down to the right to add cards,
        // come before its first write, because rows that return a reason are not undone by
        // grabaPorRenglon.
        if (asisCambio(delta, "CB_CODIGO", slot) || asisCambio(delta, "AU_FECHA", slot)) {
            return QStringLiteral("No se puede cambiar el empleado o la fecha de una tarjeta");
        }
        QString mensaje = rechazoTarjeta(db, call, fecha, empleado);
        if (!mensaje.isEmpty()) {
            return mensaje;
        }
        const bool aprobacion = asisGlobalBooleano(db, kAsisGlobalAprobar);
        // Checked for every kind before anything is written, so a user without the approval right
        // cannot have the day's punches saved while its authorized hours are refused.
        for (const char *k : kAsisAutorizaciones) {
            if (asisCambio(delta, k, slot) && !aprueba) {
                return QStringLiteral("No tiene derecho a modificar las horas autorizadas");
            }
        }
        for (int n = 1; n <= 4; ++n) {
            const QByteArray campo = QStringLiteral("CHECADA%1").arg(n).toLatin1();
            const QString hora = asisValor(delta, campo.constData(), slot).toString().trimmed();
            // An emptied time is allowed, since that is how a punch is removed. Times that did not
            // change are not tested again, so an old value does not block other changes of the
            // day.
            if (asisCambio(delta, campo.constData(), slot) && !hora.isEmpty() && !asisHoraValida(hora)) {
                return QStringLiteral("Hora \"%1:%2\" Inválida").arg(hora.left(2), hora.mid(2, 2));
            }
        }
        const int usuario = call.session->usuario;
        const bool existe =
            sqlScalar(db, QStringLiteral("SELECT 1 FROM AUSENCIA_NOM WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                      {empleado, asisIso(fecha)})
                .isValid();
        // periodo also shows days that have no card, so a modified row may refer to one that does
        // not exist yet. It is created here with the employee's shift and payroll type, which
        // needs the right to add cards.
        if (!existe) {
            if (!agrega) {
                return QStringLiteral("No tiene derecho a agregar tarjetas");
            }
            sqlExec(
                db,
                QStringLiteral("INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, CB_TURNO, CB_NOMINA) SELECT "
                               "CB_CODIGO, ?, CB_TURNO, CB_NOMINA FROM EMPLEADO WHERE CB_CODIGO = ?"),
                {asisIso(fecha), empleado});
        }
        // All these columns are written, changed or not. asisValor gives an untouched field its
        // former value, so it is written back as the client received it; a field that the packet
        // lacks becomes 0 or empty text.
        sqlExec(db,
                QStringLiteral(
                    "UPDATE AUSENCIA_NOM SET HO_CODIGO = ?, AU_STATUS = ?, AU_TIPO = ?, AU_OUT2EAT = ?, "
                    "AU_HOR_MAN = ?, US_CODIGO = ? WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                {asisValor(delta, "HO_CODIGO", slot).toString(), asisValor(delta, "AU_STATUS", slot).toInt(),
                 asisValor(delta, "AU_TIPO", slot).toString(), asisValor(delta, "AU_OUT2EAT", slot).toInt(),
                 asisValor(delta, "AU_HOR_MAN", slot).toString().isEmpty()
                     ? QStringLiteral("N")
                     : asisValor(delta, "AU_HOR_MAN", slot).toString(),
                 usuario, empleado, asisIso(fecha)});
        for (int n = 1; n <= 4; ++n) {
            const QByteArray campo = QStringLiteral("CHECADA%1").arg(n).toLatin1();
            const QByteArray motivoCampo = QStringLiteral("MC_CHECADA%1").arg(n).toLatin1();
            const bool cambiaHora = asisCambio(delta, campo.constData(), slot);
            const bool cambiaMotivo = asisCambio(delta, motivoCampo.constData(), slot);
            if (!cambiaHora && !cambiaMotivo) {
                continue;
            }
            const QString anterior = asisValorAnterior(delta, campo.constData(), slot).toString().trimmed();
            const QString hora = asisValor(delta, campo.constData(), slot).toString().trimmed();
            const QString motivo =
                asisValor(delta, motivoCampo.constData(), slot).toString().trimmed().toUpper();
            // When only the reason changed, hora is still the time on record and finds the punch
            // to update. The limit on the kind keeps authorizations out of it.
            if (!cambiaHora) {
                sqlExec(db,
                        QStringLiteral(
                            "UPDATE CHECADAS SET CH_MOTIVO = ? WHERE CB_CODIGO = ? AND AU_FECHA = ? AND "
                            "CH_H_REAL = ? AND CH_TIPO <= 4"),
                        {motivo, empleado, asisIso(fecha), hora});
                continue;
            }
            // The time is part of the punch's key, so a changed time is saved by removing the row
            // with the former time and inserting another. When the user emptied the cell, the
            // removal is all that happens.
            if (!anterior.isEmpty()) {
                sqlExec(db,
                        QStringLiteral(
                            "DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_H_REAL = ? "
                            "AND CH_TIPO <= 4"),
                        {empleado, asisIso(fecha), anterior});
            }
            if (!hora.isEmpty()) {
                sqlExec(db,
                        QStringLiteral(
                            "DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_H_REAL = ? "
                            "AND CH_TIPO <= 4"),
                        {empleado, asisIso(fecha), hora});
                // The kind comes from the column's position: cells 1 and 3 store kind 1, and cells
                // 2 and 4 store kind 2. The adjusted time starts equal to the typed one, and the
                // punch is recorded under the session's user.
                sqlExec(db,
                        QStringLiteral(
                            "INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                            "CH_SISTEMA, CH_GLOBAL, CH_MOTIVO, US_CODIGO) VALUES (?, ?, ?, ?, ?, 'N', "
                            "'N', ?, ?)"),
                        {empleado, asisIso(fecha), hora, n % 2 == 1 ? 1 : 2, hora, motivo, usuario});
            }
        }
        for (int k = 0; k < 8; ++k) {
            const char *kind = kAsisAutorizaciones[k];
            const QByteArray motivoCampo = (QStringLiteral("M_") + QString::fromLatin1(kind)).toLatin1();
            // A change in either the hours or their reason rewrites the whole authorization, so
            // the unchanged one of the two has to be taken from its former value through
            // asisValor.
            if (!asisCambio(delta, kind, slot) && !asisCambio(delta, motivoCampo.constData(), slot)) {
                continue;
            }
            const double horas = asisValor(delta, kind, slot).toDouble();
            const QString motivo =
                asisValor(delta, motivoCampo.constData(), slot).toString().trimmed().toUpper();
            // Deleting first covers every case with one path: a new authorization, a replaced one,
            // and one set to 0 hours, which is removed and not inserted again.
            sqlExec(
                db,
                QStringLiteral("DELETE FROM CHECADAS WHERE CB_CODIGO = ? AND AU_FECHA = ? AND CH_TIPO = ?"),
                {empleado, asisIso(fecha), 5 + k});
            if (horas != 0) {
                // Approval needs both the setting and the user's right. With both, 2.5 hours are
                // stored as 2.5 authorized and 2.5 approved, under this user as approver;
                // otherwise the approved hours and the approver are 0. As the row is rebuilt, an
                // earlier approval does not survive a change.
                const bool aprobada = aprobacion && aprueba;
                sqlExec(db,
                        QStringLiteral(
                            "INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_H_AJUS, "
                            "CH_SISTEMA, CH_GLOBAL, CH_RELOJ, CH_HOR_ORD, CH_HOR_DES, US_CODIGO, US_COD_OK) "
                            "VALUES (?, ?, '----', ?, '----', 'N', 'N', ?, ?, ?, ?, ?)"),
                        {empleado, asisIso(fecha), 5 + k, motivo, horas, aprobada ? horas : 0.0, usuario,
                         aprobada ? usuario : 0});
            }
        }
        return QString();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableCatalog m_catalogo;
    const TableDef m_tarjeta;
    const TableDef m_checadas;
};

} // namespace

// Adds up the values of the days from inicio up to, but not including, fin, which is the day of
// return. With an ordinary week, Thursday to the next Tuesday counts Thursday, Friday and Monday:
// 3. An invalid, equal or reversed range gives 0.
double AsistenciaHandlers::diasHabiles(const ValorDia &valor, const QDate &inicio, const QDate &fin)
{
    if (!inicio.isValid() || !fin.isValid() || fin <= inicio) {
        return 0;
    }
    double dias = 0;
    for (QDate d = inicio; d < fin; d = d.addDays(1)) {
        dias += valor(d).valor;
    }
    return dias;
}

// The inverse of diasHabiles: walks from inicio until the days are used up, then on to the first
// working day. Three days from a Thursday use Thursday, Friday and Monday and return on Tuesday.
// diasRango receives what was really used. With no days to take, inicio comes back unchanged, even
// if it is a rest day.
QDate AsistenciaHandlers::fechaRegreso(const ValorDia &valor, const QDate &inicio, double dias,
                                       double &diasRango)
{
    diasRango = 0;
    if (!inicio.isValid() || dias <= 0) {
        return inicio;
    }
    // Days may be worth fractions, whose sums carry rounding errors. Without this margin a total
    // that should equal dias could fall just short and take one day too many.
    constexpr double kTolerancia = 1e-9;
    constexpr int kMaxDiasLibres = 366;
    const auto sinDiaHabil = [] {
        return Error(QStringLiteral("El turno del empleado no tiene días hábiles"));
    };
    QDate d = inicio;
    double tomados = 0;
    int libres = 0;
    while (true) {
        const double v = valor(d).valor;
        // A day that does not fit whole is not taken. For 2.5 days from a Thursday, Thursday and
        // Friday make 2, the weekend adds nothing, and Monday would reach 3: the walk stops on
        // Monday with 2 days used.
        if (v > 0 && tomados + v > dias + kTolerancia) {
            break;
        }
        tomados += v;
        // Counts free days in a row and starts again at each day of value. A shift that never
        // gives one would keep this loop running without end, so the 367th free day in a row
        // throws.
        libres = v > 0 ? 0 : libres + 1;
        if (libres > kMaxDiasLibres) {
            throw sinDiaHabil();
        }
        d = d.addDays(1);
        // Stops as soon as the total is reached, with d already on the next day. Days of no value
        // cannot end the walk here, so the free days after the last one taken are left to the loop
        // below.
        if (v > 0 && tomados >= dias - kTolerancia) {
            break;
        }
    }
    // The first day back at work.
    for (libres = 0; !valor(d).habil; d = d.addDays(1)) {
        if (++libres > kMaxDiasLibres) {
            throw sinDiaHabil();
        }
    }
    // The days skipped in the last loop are not added: they only move the date of return.
    diasRango = tomados;
    return d;
}

int AsistenciaHandlers::statusPeriodo(const QSqlDatabase &db, const QDate &fecha, int empleado)
{
    // Takes the highest status among the periods of the employee's payroll type whose attendance
    // dates cover the day, so the most advanced one decides if several overlap. MAX over no rows
    // is null, which becomes -1, below any status from 0 up.
    const QVariant v = sqlScalar(
        db,
        QStringLiteral("SELECT MAX(P.PE_STATUS) FROM PERIODO P WHERE P.PE_TIPO = (SELECT E.CB_NOMINA FROM "
                       "EMPLEADO E WHERE E.CB_CODIGO = ?) AND P.PE_ASI_INI <= ? AND P.PE_ASI_FIN >= ?"),
        {empleado, asisIso(fecha), asisIso(fecha)});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

QString AsistenciaHandlers::rechazoTarjeta(const QSqlDatabase &db, RightsTable &rights,
                                           const OperationCall &call, const QDate &fecha, int empleado)
{
    return rechazoTarjeta(db, rights, call, fecha, empleado, true);
}

QString AsistenciaHandlers::rechazoTarjeta(const QSqlDatabase &db, RightsTable &rights,
                                           const OperationCall &call, const QDate &fecha, int empleado,
                                           bool puedeCambiarAnteriores)
{
    // The right to change earlier cards lifts both limits, so it is asked first and no setting is
    // read. A caller that passes false applies the limits even to a user who holds it.
    if (puedeCambiarAnteriores &&
        rights.tieneDerecho(call.session->grupo, call.empresa, AsistenciaHandlers::kDerechoTarjetasAnteriores,
                            AsistenciaHandlers::kBitTarjetasAnteriores)) {
        return QString();
    }
    QString mensaje;
    // With the status lock off, only the date matters. The card's date is passed as both ends of
    // the range to test against the limit date, and validaFechaLimiteTarjeta writes the reason
    // into mensaje when it refuses.
    if (!asisGlobalBooleano(db, kAsisGlobalBloqueoStatus)) {
        const DateTime f = DateTime::fromQDate(fecha);
        if (!validaFechaLimiteTarjeta(f, f, asisGlobalFecha(db, kAsisGlobalFechaLimite), false, mensaje)) {
            return mensaje;
        }
        return QString();
    }
    // Without an employee there is no payroll type to find a period by, so the status rule cannot
    // be applied and nothing is refused.
    if (empleado == 0) {
        return QString();
    }
    // A missing setting reads as 0, so any status above 0 is then refused. A day that no period
    // covers has status -1 and passes.
    const int limite = asisTextoGlobal(db, kAsisGlobalStatusLimite).toInt();
    if (statusPeriodo(db, fecha, empleado) > limite) {
        return QStringLiteral("No se Puede Modificar Tarjetas de Nóminas con Status Mayor a %1")
            .arg(obtieneElemento(ListasFijas::lfStatusPeriodo, limite));
    }
    return QString();
}

void AsistenciaHandlers::grabaPorRenglon(const QSqlDatabase &db, const PacketContent &delta,
                                         const std::function<QString(ColumnStore::Slot)> &graba,
                                         JsonWriter &out, QLatin1String contador,
                                         const std::function<void(JsonWriter &)> &entre)
{
    std::vector<ReconcileEntry> rechazados;
    {
        // All rows share one transaction, and a refused row does not undo the others: with five
        // changed rows and two refused, three are committed and the answer lists two. This is why
        // graba must refuse before it writes. An exception from graba leaves the block before the
        // commit.
        SqlTransaction transaction(db);
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Original) {
                continue;
            }
            const QString mensaje = graba(slot);
            if (!mensaje.isEmpty()) {
                // The status and record id of the refused row travel with the message, so that the
                // client can match the answer to its own row.
                rechazados.push_back({delta.status[slot], delta.recordIds[slot], mensaje, QString()});
            }
        }
        transaction.commit();
    }
    out.beginObject();
    // The order of the members is fixed: the counter, under the name that the operation uses, then
    // whatever entre adds, and Result last. entre may be empty, and is then skipped.
    out.name(contador).number(int(rechazados.size()));
    if (entre) {
        entre(out);
    }
    out.name(QLatin1String("Result"));
    DeltaRequest::writePacket(out, DataPacket::encodeReconcile(delta.fields, rechazados));
    out.endObject();
}

QString AsistenciaHandlers::textoGlobal(const QSqlDatabase &db, int global)
{
    return asisTextoGlobal(db, global);
}

bool AsistenciaHandlers::globalBooleano(const QSqlDatabase &db, int global)
{
    return asisGlobalBooleano(db, global);
}

const TableCatalog &AsistenciaHandlers::catalogo()
{
    // Built on the first call and shared from then on, so the reference stays valid until the
    // program ends. The handler set keeps a catalog of its own.
    static const TableCatalog catalog = asisCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> AsistenciaHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = AsistenciaHandlerSet;
    // One handler set serves all the rows added below. It holds only references to storage and
    // rights, so both must outlive the rows.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // The table of operation names. The handler set is private to this source file, so a new
    // method cannot be called by a client until a row is added here or in operacionesSuper. Rows
    // with a right name the entry to check; the saving methods then check the bits that their own
    // delta needs.
    filas.agrega("GetTarjeta", Acceso::ConDerecho, kDerechoTarjeta, &H::getTarjeta);
    filas.agrega("GrabaTarjeta", Acceso::ConDerecho, kDerechoTarjeta, &H::grabaTarjeta);
    filas.agrega("GetCalendario", Acceso::ConDerecho, kDerechoCalendario, &H::getCalendario);
    filas.agrega("GrabaCalendario", Acceso::ConDerecho, kDerechoCalendario, &H::grabaCalendario);
    filas.agrega("GetCalendarioEmpleado", Acceso::ConSesion, 0, &H::getCalendarioEmpleado);
    filas.agrega("PuedeCambiarTarjetaStatus", Acceso::ConSesion, 0, &H::puedeCambiarTarjetaStatus);
    filas.agrega("GetHorarioStatus", Acceso::ConSesion, 0, &H::getHorarioStatus);
    filas.agrega("GetHorarioTurno", Acceso::ConSesion, 0, &H::getHorarioTurno);
    filas.agrega("GetHorarioTemp", Acceso::ConDerecho, kDerechoTarjeta, &H::getHorarioTemp);
    filas.agrega("GrabaHorarioTemp", Acceso::ConDerecho, kDerechoTarjeta, &H::grabaHorarioTemp);
    filas.agrega("GetVacaDiasGozar", Acceso::ConSesion, 0, &H::getVacaDiasGozar);
    filas.agrega("GetPermisoDiasHabiles", Acceso::ConSesion, 0, &H::getPermisoDiasHabiles);
    filas.agrega("GetVacaFechaRegreso", Acceso::ConSesion, 0, &H::getVacaFechaRegreso);
    filas.agrega("GetPermisoFechaRegreso", Acceso::ConSesion, 0, &H::getPermisoFechaRegreso);
    std::vector<OperationRow> rows = filas.filas();
    // The related handler groups add their rows to the same list, so the caller receives the
    // attendance operations together. Each row is moved, since the temporary vector is not used
    // again.
    for (OperationRow &row : AutorizacionesHandlers::operaciones(storage, rights)) {
        rows.push_back(std::move(row));
    }
    for (OperationRow &row : ClasificacionesTempHandlers::operaciones(storage, rights)) {
        rows.push_back(std::move(row));
    }
    for (OperationRow &row : TransferenciasHandlers::operaciones(storage, rights)) {
        rows.push_back(std::move(row));
    }
    for (OperationRow &row : ProcesosAsistenciaHandlers::operaciones(storage)) {
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<OperationRow> AsistenciaHandlers::operacionesSuper(ServerStorage &storage, RightsTable &rights)
{
    using H = AsistenciaHandlerSet;
    // The supervisors' operations get a handler set of their own and are returned as a separate
    // list, apart from those of operaciones.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // A supervisor's own employees need only the session.
    filas.agrega("GetEmpleados", Acceso::ConSesion, 0, &H::getEmpleados);
    // Reading and saving the period grid depend on the same right as the single card. The finer
    // rights, to approve hours and to add cards, are looked up inside grabaTarjetaPeriodo because
    // they affect single rows and not the whole operation.
    filas.agrega("GetTarjetasPeriodo", Acceso::ConDerecho, kDerechoTarjeta, &H::getTarjetasPeriodo);
    filas.agrega("GrabaTarjetaPeriodo", Acceso::ConDerecho, kDerechoTarjeta, &H::grabaTarjetaPeriodo);
    return filas.filas();
}

} // namespace cardo
