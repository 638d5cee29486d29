#pragma once

#include <QString>

#include <vector>

namespace cardo {

class DmCatalogos;

// One criterion of the order in which a receipt series is numbered: a field or formula, the title
// the list shows, and the direction (0 ascending, 1 descending).
struct OrdenFolio final
{
    QString formula;
    QString titulo;
    int direccionOrden = 0;

    bool operator==(const OrdenFolio &) const = default;
};

// The receipt folios (cdsFolios): at most five numbering series, numbered 1 to 5, each with the
// order of its receipts in the nested rows cdsOrdFolios (field "qryDetail"), written with the
// series in one change packet.
namespace folios {

inline constexpr int kMaximoFolios = 5;
inline constexpr const char *kMonedaCero = "Moneda a Repetir No Puede Ser Cero !!";
inline constexpr const char *kCodigoFueraDeRango = "Código de Folio Debe Ser Un Número Del 1 al %1";

// The order of the current series, from the current order row to the last one; the order rows
// are left on their first row.
std::vector<OrdenFolio> cargaOrdenFolio(DmCatalogos &dm);
// Rewrites the order rows of the current series from the list: positions from 0 in list order,
// OF_DESCEND "S" for a descending item.
void agregaOrdenFolio(DmCatalogos &dm, int folio, const std::vector<OrdenFolio> &lista);

} // namespace folios

} // namespace cardo
