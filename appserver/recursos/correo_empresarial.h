#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The corporate e-mail of the employees, unique across every company of the installation. The
// system database keeps one row per address (CORREO_EMPRESA) with the company and employee that
// hold it; a check looks there and in the EMPLEADO table of every company, so that an address
// saved with a hire before it was recorded there is still found. The employee record and the
// users of the system both go through it.
class CorreoEmpresarial final
{
public:
    explicit CorreoEmpresarial(ServerStorage &storage)
        : m_storage(storage)
    {}

    // Why the e-mail may not be the employee's: not an address, or held by another employee of
    // this company or of another one; empty when it may (an empty e-mail always may). Employee 0
    // is nobody: any holder refuses the address.
    QString rechazo(const QString &empresa, int empleado, const QString &correo) const;
    // Records the address as the employee's (an empty one frees the employee's), in the system
    // database's open transaction; what is recorded for an employee deleted since goes too.
    void registra(const QString &empresa, int empleado, const QString &correo, int usuario) const;
    // The company's employee records have the corporate e-mail (an older database may lack it).
    bool tieneCorreos(const QString &empresa) const;

private:
    ServerStorage &m_storage;
};

} // namespace cardo
