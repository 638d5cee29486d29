#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "cafeteria": the cafeteria and gatehouse records of an employee or a day,
// invitations, the records of a period with their totals, and the group-meals and date-correction processes.
// Empresa is the session's company record. Every method makes its own module client for its one call, so the
// main thread and the process threads may call the one facade at once; var and out parameters are replaced
// from the reply in the order that it is read, and a refused call leaves them as they went out (out variants
// empty).
class APIClienteCafeteria final : public APICliente
{
public:
    static APIClienteCafeteria &getSingleton();

    OleVariant getCafDiarias(const OleVariant &empresa, int empleado, DateTime dFecha) const;
    OleVariant getCafInvita(const OleVariant &empresa, int invitador, DateTime dFecha) const;
    OleVariant getCafPeriodo(const OleVariant &empresa, int empleado, DateTime dFechaIni, DateTime dFechaFin,
                             OleVariant &totales) const;
    OleVariant getComidas(const OleVariant &empresa, DateTime fecha, bool lSoloAltas) const;
    OleVariant grabaCafDiarias(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaCafInvita(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaComidas(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant comidasGrupales(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant comidasGrupalesGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant comidasGrupalesLista(const OleVariant &empresa, const OleVariant &lista,
                                    const OleVariant &parametros) const;
    OleVariant corregirFechasCafe(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getCasDiarias(const OleVariant &empresa, int empleado, DateTime dFecha) const;
    OleVariant grabaCasDiarias(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant getCaseta(const OleVariant &empresa, DateTime fecha, bool lSoloAltas) const;
    OleVariant grabaCaseta(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;

private:
    APIClienteCafeteria()
        : APICliente(ServerModule::Cafeteria)
    {}
};

} // namespace cardo
