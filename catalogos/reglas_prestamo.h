#pragma once

#include <QString>

namespace cardo {

class DmCatalogos;
class VelaLookupDataSet;

// The loan rules of the catalogs module (cdsReglaPrestamo, an ordered catalogue moved with
// subeBajaOrden) and the loan types of the current rule (cdsPrestaXRegla).
//
// A rule applies either to the loan types listed for it (RP_LISTA "S") or to every loan. Its loan
// types are chosen on a saved rule and written by the check list itself; switching the rule to
// every loan removes them, but only once the server took the rule's own write: a refused rule
// keeps its loan types.
struct EstadoReglasPrestamo final
{
    // A new rule is being added and not yet saved.
    bool agregaReglaPrestamo = false;
    // The dialog's list of loan types was empty when the rule was written.
    bool tiposPrestamosVacios = false;
    // The loan types of the lookup-tables module (cdsTPresta); the shell gives it, not owned.
    VelaLookupDataSet *tiposPrestamo = nullptr;
};

EstadoReglasPrestamo &estadoReglasPrestamo(DmCatalogos &dm);
void fijaTiposPrestamoReglas(DmCatalogos &dm, VelaLookupDataSet *tipos);

namespace reglas_prestamo {

// What the rule's dialog sets before the write, in this order: the list flag from its two radio
// buttons, whether its list of loan types is empty, the date-validation check, then the two
// status indexes. Raises the refusal's message; puts the rule in edit when it is browsing.
void preparaEscritura(DmCatalogos &dm, bool todosPrestamos, bool listaVacia, int statusEmpleado,
                      int statusPrestamos);
// After the rule's write: when the server took it whole and the rule applies to every loan, its
// loan types are deleted and the deletions sent. Nothing when the write left changes pending.
void despuesDeEscritura(DmCatalogos &dm);
// The loan types of the current rule, fetched again, one line each, "code = name".
QString textoListaPrestamos(DmCatalogos &dm);

inline constexpr const char *kMensajeVacio = "El Mensaje de la Regla No Puede Quedar Vacío";
inline constexpr const char *kSinTipos = "Se debe de agregar al menos un Tipo de Préstamo a validar";
inline constexpr const char *kLimiteNegativo = "El límite de Préstamos no puede ser menor a Cero";
inline constexpr const char *kValidarFechas = "Al validar fechas se debe de seleccionar un Tipo de Préstamo";
inline constexpr const char *kAntiguedadNegativa = "La antigüedad del Empleado no puede ser menor a Cero";
inline constexpr const char *kAntiguedadMayor = "La antigüedad del Empleado no puede ser mayor a %1";
inline constexpr int kAntiguedadMaxima = 32767;

} // namespace reglas_prestamo

} // namespace cardo
