#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The stamping's receipt listings of the demo company, found by name by the stamping module:
// "1.2 Timbrado de nómina" (one row per payroll), "1.2 Timbrado detalle concepto" (its amounts),
// "1.2 Timbrado tiempo extra", "1.2 Timbrado incapacidades" and "1.2 Timbrado subcontratos", all
// on the payrolls (entity 50), with the dictionary entries they read: the stamped employees'
// view V_EMP_TIMB, the employer registrations RPATRON, the amounts MOVIMIEN and the
// disabilities INCAPACI, related to the payrolls. The payrolls are filtered by confidentiality
// level. Numbered after the reports there are; does nothing when the first is there.
class DemoTimbrado final
{
public:
    static constexpr int kEntidadEmpleadosTimbrado = 300;
    static constexpr int kEntidadRegistrosPatronales = 301;
    static constexpr int kEntidadMovimientos = 302;
    static constexpr int kEntidadIncapacidades = 303;

    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
