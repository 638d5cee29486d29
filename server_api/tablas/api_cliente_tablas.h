#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

namespace cardo {

// The client of the lookup tables module. Empresa is the session's company record; the reads
// return data packets and the writes the reconcile packet of the rows that the server rejected,
// with their number in the counters.
class APIClienteTablas final : public APICliente
{
public:
    static APIClienteTablas &getSingleton();

    OleVariant getTabla(const OleVariant &empresa, int iTabla) const;
    // errorCount goes out with the caller's value and comes back with the server's.
    OleVariant grabaTabla(const OleVariant &empresa, int iTabla, const OleVariant &oDelta,
                          int &errorCount) const;
    // oArt80 receives the rows of the Article 80 companion table; it always goes out empty.
    OleVariant getNumerica(const OleVariant &empresa, int codigo, OleVariant &oArt80) const;
    // Saves a numeric table and its companion table together; neither counter is sent.
    OleVariant grabaNumerica(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oArt80,
                             int &errorCount, int &errorArt80, OleVariant &oArt80Result) const;
    OleVariant getPrioridadDescuento(const OleVariant &empresa) const;
    OleVariant grabaPrioridadDescuento(const OleVariant &empresa, const OleVariant &oDelta,
                                       int &errorCount) const;
    OleVariant getUMA(const OleVariant &empresa) const;

private:
    APIClienteTablas()
        : APICliente(ServerModule::Tablas)
    {}
};

} // namespace cardo
