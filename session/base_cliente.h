#pragma once

#include "session/basico_cliente.h"

namespace cardo {

// The session layer of the payroll-period types, the employee lookups and the time-card rules,
// between the company and user side (BasicoCliente) and the active values (DmCliente).
class BaseCliente : public BasicoCliente
{
    Q_OBJECT
public:
    explicit BaseCliente(QObject *parent = nullptr);
    ~BaseCliente() override;
};

} // namespace cardo
