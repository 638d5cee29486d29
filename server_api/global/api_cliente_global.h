#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QByteArray>

namespace cardo {

// The client of the global settings module: the company's global settings, the descriptions of
// their additional values and the company's limit date. Empresa is the session's company record.
// The writes return the reconcile packet of the rejected rows (Null when none) and set
// errorCount, which is an out value only.
class APIClienteGlobal final : public APICliente
{
public:
    static APIClienteGlobal &getSingleton();

    // Every value comes back as a text element, whatever its type on the wire; the array's low
    // bound is the reply's.
    OleVariant getGlobales(const OleVariant &empresa) const;
    // A reply of getGlobales as it came and its values, kept by the caller from one read to the next.
    struct GlobalesLeidos
    {
        QByteArray respuesta;
        OleVariant valores;
    };
    // As getGlobales; when the server answers the very bytes of the read before (anterior), its
    // values are answered without decoding them again. anterior becomes this read.
    OleVariant getGlobales(const OleVariant &empresa, GlobalesLeidos &anterior) const;
    OleVariant grabaGlobales(const OleVariant &empresa, const OleVariant &oDelta, bool lActualizaDiccion,
                             int &errorCount) const;
    OleVariant getFechaLimite(const OleVariant &empresa) const;
    // False when the server answers so; raises only on an error.
    bool setFechaLimite(const OleVariant &empresa, DateTime fecha) const;
    // oDelta is a two-dimensional array, sent as a matrix of texts.
    OleVariant grabaDescripcionesGV(const OleVariant &empresa, const OleVariant &oDelta,
                                    bool lActualizaDiccion, int &errorCount) const;
    // A two-dimensional array with bounds from 0 whose cells are texts.
    OleVariant getDescripcionesGV(const OleVariant &empresa) const;

private:
    APIClienteGlobal()
        : APICliente(ServerModule::Global)
    {}
};

} // namespace cardo
