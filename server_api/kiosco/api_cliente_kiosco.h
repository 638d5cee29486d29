#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "kiosco": the employee kiosk's settings, its carousels and the reset of an
// employee's PIN. Empresa is the session's company record. Every method makes its own module client for its
// one call, so the main thread and the process threads may call the one facade at once; var and out
// parameters are replaced from the reply in the order that it is read, and a refused call leaves them as they
// went out (out variants empty).
class APIClienteKiosco final : public APICliente
{
public:
    static APIClienteKiosco &getSingleton();

    OleVariant getGlobales() const;
    OleVariant grabaGlobales(const OleVariant &delta, int &errorCount) const;
    OleVariant getTabla(int tabla) const;
    OleVariant getCarruselesInfo(const QString &codigo) const;
    OleVariant grabaCarruseles(const OleVariant &delta, const OleVariant &deltaCarruselInfo,
                               const QString &codigo, OleVariant &carruselInfo, int &errorCount,
                               int &errorCountInfo) const;
    int reseteaPassword(const OleVariant &empresa, const OleVariant &empleados) const;

private:
    APIClienteKiosco()
        : APICliente(ServerModule::Kiosco)
    {}
};

} // namespace cardo
