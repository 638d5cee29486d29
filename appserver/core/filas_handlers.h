#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/rights_table.h"
#include "foundation/error.h"

#include <memory>
#include <utility>
#include <vector>

namespace cardo {

// The rows of a module's table whose operations are each served by one member of a shared
// handler object. A row that asks for a right (ConDerecho) needs its consultation bit, and every
// row takes the company record.
template <class Handlers> class FilasDeHandlers
{
public:
    using Metodo = void (Handlers::*)(OperationCall &, JsonWriter &);

    explicit FilasDeHandlers(std::shared_ptr<Handlers> handlers)
        : m_handlers(std::move(handlers))
    {}

    void agrega(const char *operacion, Acceso acceso, int derecho, Metodo metodo)
    {
        m_filas.push_back({QString::fromLatin1(operacion), acceso, derecho,
                           acceso == Acceso::ConDerecho ? int(DerechoConsulta) : 0,
                           [handlers = m_handlers, metodo](OperationCall &call, JsonWriter &out) {
                               ((*handlers).*metodo)(call, out);
                           },
                           true});
    }

    // The row added last reads fields that its screen shows with its own right: a session that
    // holds that right gets them without the right to see confidential data.
    void muestraConfidenciales() { m_filas.back().derechoConfidencial = m_filas.back().derecho; }

    // The row added last only reads (OperationRow::soloLectura).
    void soloLee() { m_filas.back().soloLectura = true; }

    std::vector<OperationRow> filas() { return std::move(m_filas); }

private:
    std::shared_ptr<Handlers> m_handlers;
    std::vector<OperationRow> m_filas;
};

// Refuses a write when the session's group lacks any of the right's bits; no bits asks nothing.
inline void exigeBitsGrabar(RightsTable &rights, const OperationCall &call, int derecho, int bits)
{
    if (bits != 0 && !rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
        throw Error(QStringLiteral("%1: el usuario no tiene derecho a grabar").arg(call.operationName));
    }
}

} // namespace cardo
