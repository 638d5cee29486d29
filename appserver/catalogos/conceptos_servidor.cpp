#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlQuery>

#include <optional>
#include <set>

namespace cardo {

// The server side of the payroll concepts (CONCEPTO, catalogue 5) and of the versions of their
// configuration (KAR_CONCEP).
//
// Every session of the company reads the concepts in their basic columns and whole (other screens
// look them up); the detail of one concept, its access groups and whether it holds amounts need
// the read bit of the concepts' right; the priority renumbering needs one of its write bits, and a
// save the bits of the changes it carries. Numbers 1000 and above belong to the system: a row that
// adds such a concept, moves a concept there or deletes one is refused on its own. Every concept
// that a save adds or changes gets a new version, numbered per concept, by the session's user and
// not yet authorized, in the save's transaction; a deleted concept takes its versions along.
void catalogosConceptosTablas(TableCatalog &catalog)
{
    std::vector<TableColumn> c = {
        columna("CO_NUMERO", FieldType::Integer, 0, true), columna("CO_DESCRIP", FieldType::String, 30, true),
        columna("CO_ACTIVO", FieldType::String, 1, true), columna("CO_TIPO", FieldType::SmallInt, 0, true)};
    for (const char *bandera : {"CO_CALCULA", "CO_A_PTU", "CO_MENSUAL", "CO_G_IMSS", "CO_G_ISPT",
                                "CO_IMPRIME", "CO_LISTADO", "CO_ISN", "CO_CAMBIA", "CO_SUMRECI"}) {
        c.push_back(columna(bandera, FieldType::String, 1, true));
    }
    c.push_back(columna("CO_QUERY", FieldType::String, 8));
    c.push_back(columna("CO_SUB_CTA", FieldType::String, 30));
    c.push_back(columna("CO_LIM_INF", FieldType::Float, 0, true));
    c.push_back(columna("CO_LIM_SUP", FieldType::Float, 0, true));
    c.push_back(columna("CO_VER_INF", FieldType::String, 1, true));
    c.push_back(columna("CO_VER_SUP", FieldType::String, 1, true));
    c.push_back(columna("CO_VER_ACC", FieldType::String, 1, true));
    c.push_back(columna("CO_GPO_ACC", FieldType::String, 255));
    c.push_back(columna("CO_USO_NOM", FieldType::SmallInt, 0, true));
    c.push_back(columna("CO_TIMBRA", FieldType::String, 1, true));
    c.push_back(columna("CO_SAT_CLP", FieldType::SmallInt, 0, true));
    c.push_back(columna("CO_SAT_CLN", FieldType::SmallInt, 0, true));
    c.push_back(columna("CO_SAT_TPP", FieldType::String, 6));
    c.push_back(columna("CO_SAT_TPN", FieldType::String, 6));
    c.push_back(columna("CO_SAT_EXE", FieldType::SmallInt, 0, true));
    c.push_back(columna("CO_SAT_CON", FieldType::Integer, 0, true));
    c.push_back(columna("CO_PS_TIPO", FieldType::SmallInt, 0, true));
    c.push_back(columna("CO_PS_PRIO", FieldType::SmallInt, 0, true));
    c.push_back(columna("ID_NUMERO", FieldType::Integer, 0, true));
    c.push_back(columna("CO_D_NOM", FieldType::String, 255));
    c.push_back(columna("CO_D_EXT", FieldType::String, 10));
    for (const char *memo : {"CO_FORMULA", "CO_FRM_ALT", "CO_X_ISPT", "CO_IMP_CAL", "CO_RECIBO", "CO_NOTA"}) {
        c.push_back(columna(memo, FieldType::Memo));
    }
    c.push_back(columna("CO_D_BLOB", FieldType::Blob));
    catalog.add(tablaDef("CONCEPTO", std::move(c), {QStringLiteral("CO_NUMERO")}));

    catalog.add(tablaDef(
        "KAR_CONCEP",
        {columna("CO_NUMERO", FieldType::Integer, 0, true),
         columna("KC_VERSION", FieldType::Integer, 0, true), columna("CO_DESCRIP", FieldType::String, 30),
         columna("CO_TIPO", FieldType::SmallInt, 0, true), columna("CO_FORMULA", FieldType::Memo),
         columna("CO_FRM_ALT", FieldType::Memo), columna("CO_X_ISPT", FieldType::Memo),
         columna("CO_IMP_CAL", FieldType::Memo), columna("US_CODIGO", FieldType::Integer, 0, true),
         columna("US_FEC_MOD", FieldType::DateTime), columna("AUTORIZADO", FieldType::String, 1, true),
         columna("USAUTORIZA", FieldType::Integer, 0, true), columna("FEC_AUTORI", FieldType::DateTime)},
        {QStringLiteral("CO_NUMERO"), QStringLiteral("KC_VERSION")}));
}

namespace {

constexpr int kConceptosPrimerReservado = 1000;
constexpr int kConceptosDerecho = kCatalogoConceptos.derecho;

const char *const kConceptosReservado = "Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\r\n"
                                        "Indicar un Número de Concepto Menor o Igual a 999";
const char *const kConceptosNumeroCero = "El número de concepto debe ser mayor que cero";

} // namespace

// The concepts' table as the reads give it: whole but without the document's content, or in the
// basic columns (no formulas, notes or document) that the catalogue screen and the lookups show.
const TableDef &conceptosLectura(bool basico)
{
    static const auto hace = [](bool soloBasico) {
        TableDef def = CatalogosModule::catalogo().table(QStringLiteral("CONCEPTO"));
        std::vector<TableColumn> columnas;
        for (const TableColumn &c : def.columns) {
            const bool documento = c.type == FieldType::Blob;
            if (!documento && !(soloBasico && isBlobType(c.type))) {
                columnas.push_back(c);
            }
        }
        def.columns = std::move(columnas);
        return def;
    };
    static const TableDef completo = hace(false);
    static const TableDef basicos = hace(true);
    return basico ? basicos : completo;
}

namespace {

// The concept number of a delta row after the change: a modified row that leaves the number
// alone keeps its original row's, which precedes it.
std::optional<qint64> conceptosNumero(const PacketContent &delta, int campo, ColumnStore::Slot slot)
{
    if (delta.status[slot] == DeltaStatus::Modified && slot > 0 && delta.isUnchanged(slot, campo)) {
        return enteroDelPaquete(delta, campo, slot - 1);
    }
    return enteroDelPaquete(delta, campo, slot);
}

// Why a row of a concepts' save may not be kept; empty when it may.
QString conceptosRechazo(const PacketContent &delta, int campo, ColumnStore::Slot slot)
{
    const DeltaStatus status = delta.status[slot];
    const std::optional<qint64> numero = conceptosNumero(delta, campo, slot);
    if (!numero) {
        return {};
    }
    if (status == DeltaStatus::Deleted) {
        return *numero >= kConceptosPrimerReservado ? QString::fromUtf8(kConceptosReservado) : QString();
    }
    const bool cambiaNumero = status == DeltaStatus::Inserted || !delta.isUnchanged(slot, campo);
    if (!cambiaNumero) {
        return {};
    }
    if (*numero <= 0) {
        return QString::fromUtf8(kConceptosNumeroCero);
    }
    if (*numero >= kConceptosPrimerReservado) {
        return QString::fromUtf8(kConceptosReservado);
    }
    return {};
}

// Adds the next version of a concept's configuration, as it now stands, by the user.
void conceptosAgregaVersion(const QSqlDatabase &db, qint64 numero, int usuario, const QDateTime &ahora)
{
    sqlExec(
        db,
        QStringLiteral("INSERT INTO KAR_CONCEP (CO_NUMERO, KC_VERSION, CO_DESCRIP, CO_TIPO, CO_FORMULA, "
                       "CO_FRM_ALT, CO_X_ISPT, CO_IMP_CAL, US_CODIGO, US_FEC_MOD, AUTORIZADO, USAUTORIZA) "
                       "SELECT CO_NUMERO, (SELECT COALESCE(MAX(K.KC_VERSION), 0) + 1 FROM KAR_CONCEP K "
                       "WHERE K.CO_NUMERO = ?), CO_DESCRIP, CO_TIPO, CO_FORMULA, CO_FRM_ALT, CO_X_ISPT, "
                       "CO_IMP_CAL, ?, ?, 'N', 0 FROM CONCEPTO WHERE CO_NUMERO = ?"),
        {numero, usuario, ahora, numero});
}

// The save of catalogue 5: the rows that may be kept are applied in one transaction with the
// versions of the concepts that they add or change.
void conceptosGraba(CatalogosServidor &servidor, OperationCall &call, JsonWriter &out,
                    const PacketContent &delta)
{
    if (delta.fields.empty()) {
        DeltaRequest::writeReconcile(out, servidor.apply(call, QStringLiteral("CONCEPTO"), delta));
        return;
    }
    const int campo = campoDelPaquete(delta, "CO_NUMERO");
    if (campo < 0) {
        throw Error(QStringLiteral("%1: el cambio de conceptos no trae CO_NUMERO").arg(call.operationName));
    }
    const QSqlDatabase db = servidor.db(call);
    SqlTransaction transaction(db);
    const DeltaResult result = DeltaRequest::applyExcept(
        delta, [&](ColumnStore::Slot s) { return conceptosRechazo(delta, campo, s); },
        [&](const PacketContent &d) { return servidor.apply(call, QStringLiteral("CONCEPTO"), d, true); });
    const PacketContent rechazados = DataPacket::decode(result.reconcile);
    const std::set<quint64> refused(rechazados.recordIds.begin(), rechazados.recordIds.end());
    const QDateTime ahora = QDateTime::fromMSecsSinceEpoch(servidor.storage().clock()(), Qt::UTC);
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        const DeltaStatus status = delta.status[s];
        if (status == DeltaStatus::Original || refused.count(delta.recordIds[s]) > 0) {
            continue;
        }
        const std::optional<qint64> numero = conceptosNumero(delta, campo, s);
        if (!numero) {
            continue;
        }
        if (status == DeltaStatus::Deleted) {
            sqlExec(db, QStringLiteral("DELETE FROM KAR_CONCEP WHERE CO_NUMERO = ?"), {*numero});
        } else {
            conceptosAgregaVersion(db, *numero, call.session->usuario, ahora);
        }
    }
    transaction.commit();
    DeltaRequest::writeReconcile(out, result);
}

// Gives the social-welfare concepts (CO_PS_TIPO 1) the priorities 1 to their number, in the
// order of the priorities they held (those without one last, by number); every other concept
// holds none.
void conceptosRenumeraPrioridades(const QSqlDatabase &db)
{
    QSqlQuery filas =
        sqlExec(db, QStringLiteral("SELECT CO_NUMERO FROM CONCEPTO WHERE CO_PS_TIPO = 1 ORDER BY "
                                   "CASE WHEN CO_PS_PRIO > 0 THEN 0 ELSE 1 END, CO_PS_PRIO, "
                                   "CO_NUMERO"));
    std::vector<int> numeros;
    while (filas.next()) {
        numeros.push_back(filas.value(0).toInt());
    }
    sqlExec(db,
            QStringLiteral("UPDATE CONCEPTO SET CO_PS_PRIO = 0 WHERE CO_PS_TIPO <> 1 AND CO_PS_PRIO <> 0"));
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        sqlExec(db,
                QStringLiteral("UPDATE CONCEPTO SET CO_PS_PRIO = ? WHERE CO_NUMERO = ? AND CO_PS_PRIO <> ?"),
                {int(i + 1), numeros[i], int(i + 1)});
    }
}

// The renumbering follows every save of concepts, so any of the write bits of the concepts' right
// allows it.
void conceptosExigeEscritura(CatalogosServidor &servidor, const OperationCall &call)
{
    for (const int bit : {DerechoAlta, DerechoBaja}) {
        try {
            servidor.requireBits(call, kConceptosDerecho, bit);
            return;
        } catch (const Error &) {
            // the next bit may still allow it
        }
    }
    servidor.requireBits(call, kConceptosDerecho, DerechoModifica);
}

} // namespace

void catalogosConceptosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetConceptos", [&servidor](OperationCall &call, JsonWriter &out) {
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(servidor.db(call), conceptosLectura(false), read));
    });
    agregaOperacionCatalogos(tabla, "GetConceptosBasico", [&servidor](OperationCall &call, JsonWriter &out) {
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(servidor.db(call), conceptosLectura(true), read));
    });
    agregaOperacionCatalogos(tabla, "GetConceptoDetalle", [&servidor](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iNumeroConcepto"));
        servidor.requireBits(call, kConceptosDerecho, DerechoConsulta);
        TableRead read;
        read.equals.emplace_back(QStringLiteral("CO_NUMERO"), numero);
        servidor.read(call, out, QStringLiteral("CONCEPTO"), read);
    });
    agregaOperacionCatalogos(tabla, "GetGruposConceptos", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.requireBits(call, kConceptosDerecho, DerechoConsulta);
        static const TableDef grupos = tablaDef("GRUPO",
                                                {columna("GR_CODIGO", FieldType::Integer, 0, true),
                                                 columna("GR_DESCRIP", FieldType::String, 30, true)},
                                                {QStringLiteral("GR_CODIGO")});
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(servidor.storage().sistema(), grupos, read));
    });
    agregaOperacionCatalogos(
        tabla, "ValidaConceptoCalculado", [&servidor](OperationCall &call, JsonWriter &out) {
            const RequestReader r(call.request, call.operationName);
            const int numero = r.integer(QLatin1String("Codigo"));
            servidor.requireBits(call, kConceptosDerecho, DerechoConsulta);
            const QVariant acumulados =
                sqlScalar(servidor.db(call),
                          QStringLiteral("SELECT COUNT(*) FROM ACUMULA WHERE CO_NUMERO = ?"), {numero});
            out.beginObject().name(QLatin1String("Result")).boolean(acumulados.toInt() > 0).endObject();
        });
    agregaOperacionCatalogos(tabla, "SetPrioridadConceptoNomina",
                             [&servidor](OperationCall &call, JsonWriter &out) {
                                 const RequestReader r(call.request, call.operationName);
                                 const int tipo = r.integer(QLatin1String("Tipo"));
                                 r.integer(QLatin1String("Numero"));
                                 if (tipo != 3) {
                                     throw Error(QStringLiteral("%1: el tipo de prioridad %2 no existe")
                                                     .arg(call.operationName)
                                                     .arg(tipo));
                                 }
                                 conceptosExigeEscritura(servidor, call);
                                 const QSqlDatabase db = servidor.db(call);
                                 SqlTransaction transaction(db);
                                 conceptosRenumeraPrioridades(db);
                                 transaction.commit();
                                 oleVariantToJson(out, OleVariant(true));
                             });
    servidor.registraGrabado(
        kCatalogoConceptos.numero,
        [&servidor](OperationCall &call, JsonWriter &out, const DescriptorCatalogo &,
                    const PacketContent &delta) { conceptosGraba(servidor, call, out, delta); });
}

} // namespace cardo
