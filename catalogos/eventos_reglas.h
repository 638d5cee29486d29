#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace cardo {

class DmCatalogos;
class VelaLookupDataSet;

// What the events and the gatehouse rules need from the session: the user's number (the author of
// a gatehouse rule), the session's period types with their confidentiality (the payroll types
// that an event may assign) and the system module's users lookup (the author's name). The shell
// gives them; without them a rule records user 0, no payroll type is checked against the user's
// levels and the author's name is not shown. The user's own levels are the session's
// (VelaClientDataSet::globales().nivelesConfidencialidad).
struct SesionEventosReglas final
{
    std::function<int()> usuario{};
    std::function<VelaLookupDataSet *()> tiposPeriodo{};
    std::function<VelaLookupDataSet *()> usuarios{};
    // The events' dialog: the tables module's lookups by name ("cdsMovKardex", "cdsNivel1"), the
    // organisation levels in use with their names, and the Boolean global settings. Unset: no
    // such lookup, no level, every setting false.
    std::function<VelaLookupDataSet *(const QString &nombre)> lookupTablas{};
    std::function<int()> numNiveles{};
    std::function<QString(int nivel)> nombreNivel{};
    std::function<bool(int global)> globalBooleano{};
    // Today, the date a termination of the dialog starts with; unset: the computer's date.
    std::function<QDate()> hoy{};
};

// The session of the events and rules that fijaSesionEventosReglas gave.
const SesionEventosReglas &sesionEventosReglas(DmCatalogos &dm);

void fijaSesionEventosReglas(DmCatalogos &dm, SesionEventosReglas sesion);

// The rules of the events, cafeteria rules, gatehouse rules, establishments and journal types that
// hold for every screen.
namespace eventos_reglas {

inline constexpr const char *kNombreVacio = "El Nombre No Puede Quedar Vacío";
inline constexpr const char *kPolizaSinNombre = "El Nombre de la Póliza no puede quedar vacío";
inline constexpr const char *kPolizaSinFormato = "El Formato de la póliza no puede quedar vacío o ser cero";
inline constexpr const char *kTipoNominaNoPermitido = "No es posible asignar el tipo de nómina: '%1' ";

// Whether two comma lists of confidentiality levels let a value through: they share a level, or
// either is empty.
bool confidencialidadCompatible(const QString &deValor, const QString &delUsuario);

} // namespace eventos_reglas

} // namespace cardo
