#include "appserver/recursos/historial_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/historiales_servidor.h"
#include "foundation/error.h"

#include <iterator>
#include <memory>

namespace cardo {

namespace {

constexpr HistorialHandlers::Historial kHistoriales[] = {
    {.numero = HistorialHandlers::kHistorialPrestamos,
     .tabla = "PRESTAMO",
     .derecho = HistorialHandlers::kDerechoPrestamos},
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
};

TableCatalog historialCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "PRESTAMO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("PR_TIPO", FieldType::String, 1, true),
         columna("PR_REFEREN", FieldType::String, 8, true), columna("PR_FECHA", FieldType::Date),
         columna("PR_STATUS", FieldType::SmallInt, 0, true), columna("PR_FORMULA", FieldType::String, 255),
         columna("PR_MONTO", FieldType::Float, 0, true), columna("PR_SALDO_I", FieldType::Float, 0, true),
         columna("PR_SALDO", FieldType::Float, 0, true), columna("PR_SUB_CTA", FieldType::String, 30),
         columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PR_TIPO"), QStringLiteral("PR_REFEREN")}));
    return catalog;
}

class HistorialHandlerSet final
{
public:
    HistorialHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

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
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, *tabla);
            return;
        }
        DeltaOptions options;
        options.database = call.empresa;
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        if (historial->revisa == nullptr && historial->despues == nullptr) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, catalogo, *tabla, delta, options));
            return;
        }
        if (historial->revisa != nullptr) {
            const QString mensaje = historial->revisa(db, delta);
            if (!mensaje.isEmpty()) {
                throw Error(mensaje);
            }
        }
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const DeltaResult result = DeltaRequest::apply(db, catalogo, *tabla, delta, options);
        if (historial->despues != nullptr) {
            historial->despues(db, delta);
        }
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
            return &h;
        }
    }
    return nullptr;
}

const TableCatalog &HistorialHandlers::catalogo()
{
    static const TableCatalog catalog = historialCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> HistorialHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    const auto handlers = std::make_shared<HistorialHandlerSet>(storage, rights);
    std::vector<OperationRow> rows;
    rows.push_back({QStringLiteral("GrabaHistorial"), Acceso::ConSesion, 0, 0,
                    [handlers](OperationCall &call, JsonWriter &out) { handlers->grabaHistorial(call, out); },
                    true});
    return rows;
}

} // namespace cardo
