#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's report definitions: forms and a label on the employees (the employment
// certificate on "CONSTANCIA.QR2", a confidential salary letter, the badge label), employee
// listings, and the payroll listings and receipts of the payroll-period balance (entity 89) that
// the shell's print actions choose from. Deterministic; does nothing when there are reports.
class DemoReportes final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
