/*
 * Writes the delta of an employee history, chosen by its number from a fixed table. Each entry of
 * that table names the database table, the rights entry and optional hooks: a check of the whole
 * delta, a refusal by row, a step after the write, and a detail table. An entry with none of these
 * is applied directly. With any of them the write, its hooks and the clean-up of detail rows share
 * one transaction, and the answer is written after the commit.
 */
#include "appserver/recursos/historial_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/ausencias_servidor.h"
#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "appserver/recursos/historiales_servidor.h"
#include "appserver/recursos/prestamos_servidor.h"
#include "foundation/error.h"

#include <iterator>
#include <memory>

namespace cardo {

namespace {

// The lookup goes by number and returns the first match, so numbers must not repeat. Entries
// without a catalogue use the one built below. The designated fields must keep the order in which
// the struct declares them.
constexpr HistorialHandlers::Historial kHistoriales[] = {
    {.numero = HistorialHandlers::kHistorialPrestamos,
     .tabla = "PRESTAMO",
     .derecho = HistorialHandlers::kDerechoPrestamos,
     .detalle = "PCAR_ABO"},
    {.numero = HistorialHandlers::kHistorialAhorros,
     .tabla = "AHORRO",
     .derecho = HistorialHandlers::kDerechoAhorros,
     .detalle = "ACAR_ABO"},
    {.numero = HistorialesServidor::kHistorialAcumulados,
     .tabla = "ACUMULA",
     .derecho = HistorialesServidor::kDerechoAcumulados,
     .catalogo = &HistorialesServidor::catalogo},
    {.numero = HistorialesServidor::kHistorialNominas,
     .tabla = "NOMINA",
     .derecho = HistorialesServidor::kDerechoNominas,
     .catalogo = &HistorialesServidor::catalogo},
    {.numero = HistorialesServidor::kHistorialInfonavit,
     .tabla = "KARINF",
     .derecho = HistorialesServidor::kDerechoInfonavit,
     .catalogo = &HistorialesServidor::catalogo,
     .revisa = &HistorialesServidor::revisaInfonavit,
     .despues = &HistorialesServidor::sincronizaInfonavit},
    {.numero = HistorialesServidor::kHistorialAcumuladosRS,
     .tabla = "ACUMULA_RS",
     .derecho = HistorialesServidor::kDerechoAcumulados,
     .catalogo = &HistorialesServidor::catalogo},
    {.numero = AusenciasServidor::kHistorialPermisos,
     .tabla = "PERMISO",
     .derecho = AusenciasServidor::kDerechoPermisos,
     .catalogo = &AusenciasServidor::catalogo,
     .despues = &AusenciasServidor::sincronizaKardexPermisos,
     .rechaza = &AusenciasServidor::rechazosPermisos},
    {.numero = CapacitacionRecursosServidor::kHistorialCertificaciones,
     .tabla = "KAR_CERT",
     .derecho = CapacitacionRecursosServidor::kDerechoKarCertificaciones,
     .catalogo = &CapacitacionRecursosServidor::catalogo},
};

// The tables of the histories as plain rows (without their nested details); a delta that
// carries its details nested is written with the nested definitions of PrestamosServidor.
TableCatalog historialCreaCatalogo()
{
    TableCatalog catalog;
    // Each definition is taken by value: the nested columns are removed from the copy, and the
    // catalogue of PrestamosServidor keeps them for deltas with nested details.
    for (TableDef t : PrestamosServidor::catalogo().tables()) {
        std::erase_if(t.columns, [](const TableColumn &c) { return c.type == FieldType::DataSet; });
        catalog.add(std::move(t));
    }
    return catalog;
}

class HistorialHandlerSet final
{
public:
    HistorialHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Everything that can refuse the whole request comes before the transaction: an unknown
    // number, a missing table, a missing right, the entry's own check. Past that point refusals
    // are by row and return in the result.
    void grabaHistorial(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iTipo"));
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const HistorialHandlers::Historial *historial = HistorialHandlers::historial(numero);
        if (historial == nullptr) {
            throw Error(QString::fromUtf8("%1: el historial %2 no se graba en este servidor")
                            .arg(call.operationName)
                            .arg(numero));
        }
        const TableCatalog &catalogo =
            historial->catalogo != nullptr ? historial->catalogo() : HistorialHandlers::catalogo();
        const TableDef *tabla = catalogo.find(QString::fromLatin1(historial->tabla));
        // The name in the entry and the names in its catalogue are tied by text alone, so a
        // renamed table shows up here, when a request comes.
        if (tabla == nullptr) {
            throw Error(
                QStringLiteral("%1: el historial %2 no tiene tabla").arg(call.operationName).arg(numero));
        }
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 &&
            !m_rights.tieneDerecho(call.session->grupo, call.empresa, historial->derecho, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a modificar el historial %2")
                            .arg(call.operationName)
                            .arg(numero));
        }
        // Comes after the rights check and before the database is opened; the answer needs just
        // the table definition.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, *tabla);
            return;
        }
        DeltaOptions options;
        options.database = call.empresa;
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // A new hook in the struct must be added to this condition, or an entry with that hook
        // alone would be written without it being called.
        if (historial->revisa == nullptr && historial->despues == nullptr && historial->detalle == nullptr &&
            historial->rechaza == nullptr) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, catalogo, *tabla, delta, options));
            return;
        }
        // Runs before the transaction starts, so a message from here leaves nothing to undo.
        if (historial->revisa != nullptr) {
            const QString mensaje = historial->revisa(db, delta);
            if (!mensaje.isEmpty()) {
                throw Error(mensaje);
            }
        }
        // Tells apply that a transaction is already open around it, so that the write and the
        // steps after it are committed together.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        DeltaResult result;
        if (historial->rechaza != nullptr) {
            const QStringList rechazos = historial->rechaza(db, delta);
            // The messages are indexed by slot. QStringList::value gives an empty text past the
            // end, so a list shorter than the delta keeps the remaining changes.
            result = DeltaRequest::applyExcept(
                delta, [&rechazos](ColumnStore::Slot slot) { return rechazos.value(qsizetype(slot)); },
                [&](const PacketContent &parte) {
                    return DeltaRequest::apply(db, catalogo, *tabla, parte, options);
                });
        } else if (historial->detalle == nullptr) {
            result = DeltaRequest::apply(db, catalogo, *tabla, delta, options);
        } else {
            // The nested detail rows travel in their master's row and are written with it; the
            // detail rows of a deleted master go with it.
            const TableDef &detalle = catalogo.table(QString::fromLatin1(historial->detalle));
            // Nested details need the definitions that still have the DataSet column; a delta
            // without that field is written as plain master rows.
            if (campoDelPaquete(delta, "qryDetail") >= 0) {
                const TableCatalog &anidados = PrestamosServidor::catalogo();
                result =
                    DeltaAnidado::aplica(db, anidados, anidados.table(tabla->name), detalle, delta, options);
            } else {
                result = DeltaRequest::apply(db, catalogo, *tabla, delta, options);
            }
            // Builds one equality for each key column, so a key column K of PRESTAMO gives M.K =
            // PCAR_ABO.K. The detail table must therefore name those columns as its master does.
            QStringList liga;
            for (const QString &k : tabla->key) {
                liga.append(QStringLiteral("M.%1 = %2.%1").arg(k, detalle.name));
            }
            // Sweeps the whole detail table, not just the masters in this delta. It must follow
            // the write: the details of a master whose deletion was refused still find it and
            // stay.
            sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 M WHERE %3)")
                            .arg(detalle.name, tabla->name, liga.join(QStringLiteral(" AND "))));
        }
        if (historial->despues != nullptr) {
            // Gets the delta as it arrived, including changes that were refused by row.
            historial->despues(db, delta);
        }
        // Committed before the answer is written, so success is not reported for changes that are
        // still pending.
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const HistorialHandlers::Historial *HistorialHandlers::historial(int numero)
{
    for (const Historial &h : kHistoriales) {
        if (h.numero == numero) {
            // Points into the constant table, so the caller can keep it and must not delete it.
            return &h;
        }
    }
    return nullptr;
}

const TableCatalog &HistorialHandlers::catalogo()
{
    // Built on the first call and kept until the program ends, so references to its tables stay
    // valid between requests.
    static const TableCatalog catalog = historialCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> HistorialHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    const auto handlers = std::make_shared<HistorialHandlerSet>(storage, rights);
    std::vector<OperationRow> rows;
    // A session is enough to enter, because the right to check depends on the history number
    // inside the request.
    rows.push_back({QStringLiteral("GrabaHistorial"), Acceso::ConSesion, 0, 0,
                    [handlers](OperationCall &call, JsonWriter &out) { handlers->grabaHistorial(call, out); },
                    true});
    return rows;
}

} // namespace cardo
