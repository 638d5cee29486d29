/*
 * Declares four tables and binds the operations that read and write them to a CatalogosServidor. A
 * read names a table, with a filter for detail rows, and hands it to the server object. A save
 * takes a delta, opens a transaction, lets a callback refuse rows one by one, applies the rest,
 * commits and then writes the reconcile, so refused rows do not undo accepted ones. Positions are
 * saved through a handler registered by catalogue number, their detail rows through named
 * operations. The handlers run after registration has returned, so the server object they capture
 * must still be alive then.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

// The server side of the positions (PUESTO, written by GrabaCatalogo under number 0 with the
// positions' right), the fixed perceptions and tools of each position (PTOFIJAS, PTOTOOLS) and the
// labour module's areas (AREA). The positions are read by every session (the employee screens
// look them up); a position's detail rows are read with the consult bit of the positions' right
// and written with its modify bit. Deleting a position takes its detail rows with it.
void catalogosPuestosTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef("PUESTO",
                         {columna("PU_CODIGO", FieldType::String, 6, true),
                          columna("PU_DESCRIP", FieldType::String, 30, true),
                          columna("PU_INGLES", FieldType::String, 30),
                          columna("PU_NUMERO", FieldType::Float),
                          columna("PU_TEXTO", FieldType::String, 30),
                          columna("PU_ACTIVO", FieldType::String, 1, true),
                          columna("PU_NIVEL0", FieldType::String, 6),
                          columna("PU_CREASUP", FieldType::String, 1),
                          columna("PU_TIPO", FieldType::SmallInt, 0, true),
                          columna("PU_PLAZAS", FieldType::Integer, 0, true),
                          columna("PU_AUTOSAL", FieldType::String, 1, true),
                          columna("PU_CHECA", FieldType::String, 1, true),
                          columna("PU_CLASIFI", FieldType::String, 6),
                          columna("PU_TURNO", FieldType::String, 6),
                          columna("PU_CONTRAT", FieldType::String, 6),
                          columna("PU_AREA", FieldType::String, 6),
                          columna("PU_SALARIO", FieldType::Float),
                          columna("PU_SUB_CTA", FieldType::String, 30),
                          columna("PU_DETALLE", FieldType::Memo),
                          columna("PU_PATRON", FieldType::String, 6),
                          columna("PU_NIVEL1", FieldType::String, 6),
                          columna("PU_NIVEL2", FieldType::String, 6),
                          columna("PU_NIVEL3", FieldType::String, 6),
                          columna("PU_NIVEL4", FieldType::String, 6),
                          columna("PU_NIVEL5", FieldType::String, 6),
                          columna("PU_NIVEL6", FieldType::String, 6),
                          columna("PU_NIVEL7", FieldType::String, 6),
                          columna("PU_NIVEL8", FieldType::String, 6),
                          columna("PU_NIVEL9", FieldType::String, 6),
                          columna("PU_NIVEL10", FieldType::String, 6),
                          columna("PU_NIVEL11", FieldType::String, 6),
                          columna("PU_NIVEL12", FieldType::String, 6),
                          columna("PU_PER_VAR", FieldType::Float),
                          columna("PU_ZONA_GE", FieldType::String, 1),
                          columna("PU_TABLASS", FieldType::String, 1),
                          columna("PU_SAL_MIN", FieldType::Float),
                          columna("PU_SAL_MED", FieldType::Float),
                          columna("PU_SAL_MAX", FieldType::Float),
                          columna("PU_SAL_EN1", FieldType::Float),
                          columna("PU_SAL_EN2", FieldType::Float),
                          columna("PU_COSTO1", FieldType::Float),
                          columna("PU_COSTO2", FieldType::Float),
                          columna("PU_COSTO3", FieldType::Float),
                          columna("PU_SAT_RSG", FieldType::String, 6),
                          columna("PU_CLAVE", FieldType::String, 10)},
                         {QStringLiteral("PU_CODIGO")}));
    // The key is the position plus the folio, not the perception: the key alone would let one
    // position hold the same PF_CODIGO under folios 1 and 2.
    catalog.add(tablaDef("PTOFIJAS",
                         {columna("PU_CODIGO", FieldType::String, 6, true),
                          columna("PF_FOLIO", FieldType::Integer, 0, true),
                          columna("PF_CODIGO", FieldType::String, 6, true)},
                         {QStringLiteral("PU_CODIGO"), QStringLiteral("PF_FOLIO")}));
    // Here the tool is part of the key, so a position lists a given tool once.
    catalog.add(tablaDef(
        "PTOTOOLS",
        {columna("PU_CODIGO", FieldType::String, 6, true), columna("TO_CODIGO", FieldType::String, 8, true)},
        {QStringLiteral("PU_CODIGO"), QStringLiteral("TO_CODIGO")}));
    // Declared beside the positions but served by another module's table: laborAreasTabla reads it
    // under this name.
    catalog.add(tablaCodigo("AREA", {columna("TB_ACTIVO", FieldType::String, 1, true)}));
}

namespace {

// The text holds an accented letter, so it is turned into a QString with fromUtf8; fromLatin1,
// used here for plain table names, would garble it.
const char *const kPuestosCodigoConEspacios = "Código De Puesto No Puede Contener Espacios";

// The text of a field in the row at the slot as it is after the change: a modified row's
// unchanged field is its original row's, which precedes it. Empty when null or absent.
QString puestosTexto(const PacketContent &delta, ColumnStore::Slot s, int campo)
{
    // A negative position stands for a field that the packet does not carry.
    if (campo < 0) {
        return {};
    }
    // With an original row at slot 4 and its modification at slot 5, an unchanged PU_CODIGO is
    // read from slot 4 and a changed one from slot 5. The s > 0 test keeps s - 1 from stepping
    // before the first row.
    const bool heredado = delta.status[s] == DeltaStatus::Modified && delta.isUnchanged(s, campo) && s > 0;
    const ColumnStore::Slot de = heredado ? s - 1 : s;
    if (delta.rows.isNull(campo, de)) {
        return {};
    }
    const std::string_view texto = delta.rows.bytesAt(campo, de);
    return QString::fromUtf8(texto.data(), qsizetype(texto.size()));
}

// A delta's rows in two parts, the deletions first: a position's detail is sent emptied and
// refilled, so a row deleted and added again under the same key must go before it comes back.
DeltaResult puestosAplicaBorradosPrimero(CatalogosServidor &servidor, OperationCall &call,
                                         const QString &tabla, const PacketContent &delta)
{
    // Both lists keep the slots in rising order. A modified row reads its unchanged fields from
    // the slot before it, so the two must stay neighbours; they do as long as the original is not
    // itself marked deleted, since whatever is not a deletion goes to resto.
    std::vector<ColumnStore::Slot> borrados;
    std::vector<ColumnStore::Slot> resto;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        (delta.status[s] == DeltaStatus::Deleted ? borrados : resto).push_back(s);
    }
    // With one kind of row there is nothing to reorder, and the single result is returned without
    // being decoded and encoded again.
    if (borrados.empty() || resto.empty()) {
        return servidor.apply(call, tabla, delta, true);
    }
    std::vector<ReconcileEntry> rechazados;
    // The order of this list is the order of execution. If folio 3 of a position is deleted and
    // inserted again in one delta, the insert would meet the old key unless the deletion ran
    // first.
    for (const std::vector<ColumnStore::Slot> *parte : {&borrados, &resto}) {
        // The second part is applied even when the first had refusals. The last argument is true
        // where the caller already holds a transaction, as both callers of this path do.
        const DeltaResult r = servidor.apply(call, tabla, DeltaRequest::parte(delta, *parte), true);
        // Each part answers with its own encoded reconcile, so the refusals are decoded to be
        // joined; the four lists are parallel, index k being one refused row.
        const PacketContent refused = DataPacket::decode(r.reconcile);
        for (std::size_t k = 0; k < refused.recordIds.size(); ++k) {
            rechazados.push_back(
                {refused.status[k], refused.recordIds[k], refused.messages[k], refused.contexts[k]});
        }
    }
    // The count covers both parts: one refused deletion and two refused inserts give 3. The
    // entries are encoded with the whole delta's fields, so the client gets one reconcile for the
    // delta it sent.
    return {int(rechazados.size()), DataPacket::encodeReconcile(delta.fields, rechazados)};
}

// GrabaPercepFijas and GrabaHerramientas: the detail rows of one position, in one transaction.
// Each row must belong to the position the request names, which must exist; a fixed perception
// must be one of the catalogue. Other rows are kept.
void puestosGrabaDetalle(CatalogosServidor &servidor, OperationCall &call, JsonWriter &out,
                         const QString &tabla)
{
    const RequestReader r(call.request, call.operationName);
    const PacketContent delta = DeltaRequest::delta(r);
    const QString puesto = r.text(QLatin1String("sCodigo"));
    r.integer(QLatin1String("ErrorCount"));
    const TableDef &def = CatalogosModule::catalogo().table(tabla);
    // An empty delta is answered before the database is asked for, so the position's existence is
    // not checked in that case.
    if (delta.fields.empty()) {
        DeltaRequest::writeNothingToSave(out, def);
        return;
    }
    const QSqlDatabase db = servidor.db(call);
    // Opened before the first query so that the existence checks and the writes they allow belong
    // to one transaction.
    SqlTransaction transaction(db);
    // A missing position fails the whole request by exception, before any row is looked at, while
    // a bad row further down is refused alone. The query selects a constant, so a valid value
    // means that a row was found.
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM PUESTO WHERE PU_CODIGO = ?"), {puesto}).isValid()) {
        throw Error(QStringLiteral("%1: el puesto %2 no existe").arg(call.operationName, puesto));
    }
    // Looked up once for the whole delta. If PU_CODIGO is absent, puestosTexto gives empty text
    // for each row, which differs from any non-empty sCodigo, and the rows are refused.
    const int campoPuesto = campoDelPaquete(delta, "PU_CODIGO");
    const int campoPercepcion = campoDelPaquete(delta, "PF_CODIGO");
    const bool percepciones = tabla == QLatin1String("PTOFIJAS");
    // The first callback gives the reason to refuse a row, or empty text to accept it; the second
    // receives the packet of accepted rows and writes it.
    const DeltaResult result = DeltaRequest::applyExcept(
        delta,
        [&](ColumnStore::Slot s) {
            // An exact comparison, without trimming or folding case.
            const auto ajeno = [&](ColumnStore::Slot de) {
                return puestosTexto(delta, de, campoPuesto) != puesto;
            };
            // Both sides of a modification must belong to the position. In a request for P01, a
            // row changed from P02 to P01 passes the first test and fails on its original; without
            // the second test the save would take a row away from P02.
            if (ajeno(s) || (delta.status[s] == DeltaStatus::Modified && s > 0 && ajeno(s - 1))) {
                return QStringLiteral("El renglón no es del puesto %1").arg(puesto);
            }
            // Deletions skip this check, so a row whose perception has left the catalogue can
            // still be removed. A modified row is checked even if its PF_CODIGO did not change,
            // with the code read from its original.
            if (percepciones && delta.status[s] != DeltaStatus::Deleted) {
                const QString codigo = puestosTexto(delta, s, campoPercepcion);
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM OTRASPER WHERE TB_CODIGO = ?"), {codigo})
                         .isValid()) {
                    return QStringLiteral("La percepción fija %1 no existe").arg(codigo);
                }
            }
            return QString();
        },
        [&](const PacketContent &d) { return puestosAplicaBorradosPrimero(servidor, call, tabla, d); });
    // Reached with refused rows too, which keeps the accepted ones. The answer is written after
    // the commit, so a failing commit does not follow a reported success.
    transaction.commit();
    DeltaRequest::writeReconcile(out, result);
}

// A position whose code holds a blank is refused on its row; a deleted position takes its fixed
// perceptions and tools with it, in the save's transaction.
void puestosGraba(CatalogosServidor &servidor, OperationCall &call, JsonWriter &out,
                  const DescriptorCatalogo &catalogo, const PacketContent &delta)
{
    const QString tabla = QString::fromLatin1(catalogo.tabla);
    // With no fields there are no rows to check, so apply runs without a transaction opened here.
    if (delta.fields.empty()) {
        DeltaRequest::writeReconcile(out, servidor.apply(call, tabla, delta));
        return;
    }
    const int codigo = campoDelPaquete(delta, "PU_CODIGO");
    const QSqlDatabase db = servidor.db(call);
    SqlTransaction transaction(db);
    const DeltaResult result = DeltaRequest::applyExcept(
        delta,
        [&](ColumnStore::Slot s) {
            // A deletion is let through, so a position already stored with a blank in its code can
            // be removed. A modification is judged on the resulting code: changing just the
            // description of "AB 1" is refused, because the unchanged code is read from the
            // original row.
            if (delta.status[s] != DeltaStatus::Deleted && puestosTexto(delta, s, codigo).contains(u' ')) {
                return QString::fromUtf8(kPuestosCodigoConEspacios);
            }
            return QString();
        },
        [&](const PacketContent &d) { return servidor.apply(call, tabla, d, true); });
    // Must follow the apply and precede the commit. The sweep looks at which positions remain, not
    // at the delta: if P01 is deleted and the deletion of P02 is refused, P01's rows go and P02's
    // stay.
    for (const char *detalle : {"PTOFIJAS", "PTOTOOLS"}) {
        sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE PU_CODIGO NOT IN (SELECT PU_CODIGO FROM PUESTO)")
                        .arg(QLatin1String(detalle)));
    }
    transaction.commit();
    DeltaRequest::writeReconcile(out, result);
}

// Adds a read of one detail table, limited to the position in sCodigo. Unlike the save, it does
// not first check that the position exists.
void puestosAgregaLectura(CatalogosServidor &servidor, ModuleTable &tabla, const char *operacion,
                          const char *detalle)
{
    // The lambda captures this copy of the name by value, so it does not depend on the caller's
    // pointer when a request arrives.
    const QString nombre = QString::fromLatin1(detalle);
    tabla.operations.push_back(
        {QString::fromLatin1(operacion), Acceso::ConDerecho, descriptorCatalogo(Cds::Puestos).derecho,
         DerechoConsulta,
         [&servidor, nombre](OperationCall &call, JsonWriter &out) {
             const RequestReader r(call.request, call.operationName);
             TableRead lectura;
             lectura.equals.push_back({QStringLiteral("PU_CODIGO"), r.text(QLatin1String("sCodigo"))});
             servidor.read(call, out, nombre, lectura);
         },
         true});
}

// Adds the save of one detail table. Both tables share puestosGrabaDetalle, which uses the
// captured name to decide whether the perception check applies.
void puestosAgregaGrabado(CatalogosServidor &servidor, ModuleTable &tabla, const char *operacion,
                          const char *detalle)
{
    const QString nombre = QString::fromLatin1(detalle);
    tabla.operations.push_back({QString::fromLatin1(operacion), Acceso::ConDerecho,
                                descriptorCatalogo(Cds::Puestos).derecho, DerechoModifica,
                                [&servidor, nombre](OperationCall &call, JsonWriter &out) {
                                    puestosGrabaDetalle(servidor, call, out, nombre);
                                },
                                true});
}

} // namespace

// Fills two registries: the read of the positions and the four detail operations go into the
// module's table by name, while the save of the positions goes to the server object under its
// catalogue number. The lambdas hold servidor by reference, so it must outlive both.
void catalogosPuestosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    agregaOperacionCatalogos(tabla, "GetPuestos", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("PUESTO"));
    });
    puestosAgregaLectura(servidor, tabla, "GetPercepFijas", "PTOFIJAS");
    puestosAgregaLectura(servidor, tabla, "GetHerramientas", "PTOTOOLS");
    puestosAgregaGrabado(servidor, tabla, "GrabaPercepFijas", "PTOFIJAS");
    puestosAgregaGrabado(servidor, tabla, "GrabaHerramientas", "PTOTOOLS");
    servidor.registraGrabado(
        descriptorCatalogo(Cds::Puestos).numero,
        [&servidor](OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                    const PacketContent &delta) { puestosGraba(servidor, call, out, catalogo, delta); });
}

ModuleTable laborAreasTabla(ServerStorage &storage, RightsTable &rights)
{
    // No caller owns this server object, so the lambda captures the shared pointer by value and
    // keeps it alive for as long as the returned table holds the operation. A reference capture,
    // as used above, would dangle once this function returned.
    const auto servidor = std::make_shared<CatalogosServidor>(storage, rights);
    ModuleTable table = ModuleTable::of(ServerModule::Labor);
    // Every screen that picks an area looks them up: a live session reads them.
    agregaOperacionCatalogos(table, "GetAreas", [servidor](OperationCall &call, JsonWriter &out) {
        servidor->read(call, out, QStringLiteral("AREA"));
    });
    return table;
}

} // namespace cardo
