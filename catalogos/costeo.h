#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class DmCatalogos;

// The costing catalogues of the catalogs module: groups (cdsCosteoGrupos), criteria
// (cdsCosteoCriterios), the payroll concepts of each pair of group and criterion
// (cdsCosteoCriteriosPorConcepto) and the concepts offered for a pair (cdsConceptosDisponibles),
// with the concept chooser's lists.
//
// A group's write refetches the list only after the server took every change: a refused row stays
// pending, so its dialog goes back to edit on it with what the user typed.
struct EstadoCosteo final
{
    // The group code and criterion that the concept rows being added belong to.
    QString grupoDeCosteo;
    int criterioDeCosteo = 0;
    // Tells the other modules that an entity changed; unset: the module's own notice.
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // Shows the concept chooser modally (installed by the widgets).
    std::function<void()> muestraAgregaConceptos;
};

EstadoCosteo &estadoCosteo(DmCatalogos &dm);

// The chooser's three lists: perceptions and benefits, deductions and company obligations, and
// the temporary-calculation, capture and result concepts.
enum class ListaCosteo { Percepciones = 1, Deducciones = 2, Otros = 3 };

// One item of a list: "number=description", checked when the pair holds the concept.
struct ConceptoCosteo final
{
    int numero = 0;
    QString texto;
    bool marcado = false;
};

// The filter of cdsConceptosDisponibles that picks a list: its concept types, numbers to 999.
QString filtroListaCosteo(ListaCosteo lista);
// The filter of the concept rows of a pair, the code quoted with its quotes doubled.
QString filtroGrupoCriterioCosteo(const QString &grupo, int criterio);

// The filter of the concept screen: the group part only with a group, the criterion part only
// with a criterion (not 0), joined by " AND "; empty when neither is given.
QString filtroPantallaCosteo(const QString &grupo, int criterio);

// The items of a list from cdsConceptosDisponibles, in concept order.
std::vector<ConceptoCosteo> conceptosListaCosteo(DmCatalogos &dm, ListaCosteo lista);

// Applies the chooser's lists to the concept rows of the current pair: an unchecked concept that
// the pair holds is deleted, a checked one it lacks is added; then everything goes to the server
// in one delta (the deletions are not sent one by one).
void aplicaConceptosCosteo(DmCatalogos &dm, const std::vector<std::vector<ConceptoCosteo>> &listas);

// The concept screen's add action: refreshes the concepts offered for the current pair and shows
// the chooser, unless there are none or the user lacks the rights to add, delete and modify the
// concept rows (the information box says why).
void costeoAgregaConceptos(DmCatalogos &dm);

inline constexpr const char *kCosteoCodigoVacio = "El Código No Puede Quedar Vacío";
inline constexpr const char *kCosteoNombreCriterioVacio = "El Nombre del Criterio No Puede Quedar Vacío";
inline constexpr const char *kCosteoCriterioNegativo = "Codigo del Criterio no puede ser Negativo.";
inline constexpr const char *kCosteoConceptoVacio = "El Código del Concepto No Puede Quedar Vacío";
inline constexpr const char *kCosteoCaptionConceptos = "Conceptos de Costeo";
inline constexpr const char *kCosteoSinDisponibles = "No hay Conceptos Disponibles para Agregar.";
inline constexpr const char *kCosteoSinDerechos =
    "No tiene derecho a Agregar o Borrar o Modificar la Información.";

} // namespace cardo
