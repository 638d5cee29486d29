#include "appserver/catalogos/catalogos_module.h"
#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "foundation/date_time.h"

#include <QDateTime>

namespace cardo {

// The server side of the payroll periods and period types: their tables, the reads of the
// periods (of a year and type, or of every type with -1) and of the types, and the write of the
// periods with their locks (the types are written by the generic apply, whose reference from the
// periods keeps a type in use).
void catalogosPeriodosTablas(TableCatalog &catalog)
{
    PeriodosHandlers::agregaTablas(catalog);
}

void catalogosPeriodosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    CatalogosServidor *s = &servidor;
    agregaOperacionCatalogos(tabla, "GetPeriodos", [s](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("iYear"));
        const int tipo = r.integer(QLatin1String("iTipo"));
        TableRead lectura;
        lectura.equals.emplace_back(QStringLiteral("PE_YEAR"), year);
        if (tipo >= 0) {
            lectura.equals.emplace_back(QStringLiteral("PE_TIPO"), tipo);
        }
        s->read(call, out, QStringLiteral("PERIODO"), lectura);
    });
    agregaOperacionCatalogos(tabla, "GetTPeriodos", [s](OperationCall &call, JsonWriter &out) {
        s->read(call, out, QStringLiteral("TPERIODO"));
    });
    s->registraGrabado(PeriodosHandlers::kCatalogoPeriodos, [s](OperationCall &call, JsonWriter &out,
                                                                const DescriptorCatalogo &catalogo,
                                                                const PacketContent &delta) {
        DeltaOptions options;
        options.database = call.empresa;
        const double ahora =
            DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(s->storage().clock()())).days();
        DeltaRequest::writeReconcile(out, PeriodosHandlers::graba(s->db(call), catalogo.numero, delta,
                                                                  options, call.session->usuario, ahora));
    });
}

} // namespace cardo
