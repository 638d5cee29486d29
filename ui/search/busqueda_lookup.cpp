/*
 * Connects the code tables' lookup dialog interface to the search function of busqueda.h.
 */
#include "ui/search/busqueda_lookup.h"

#include "ui/search/busqueda.h"

namespace cardo {

bool BusquedaLookup::muestraBusqueda(VelaLookupDataSet &dataSet, const QString &filtro, QString &llave,
                                     QString &descripcion, bool mostrarModificar, bool soloActivos,
                                     bool usarConfidencialidad)
{
    // The cardo:: prefix is needed: the bare name would find this method and call itself.
    return cardo::muestraBusqueda(dataSet, filtro, llave, descripcion, mostrarModificar, soloActivos,
                                  usarConfidencialidad);
}

void BusquedaLookup::instala()
{
    // A static object outlives the call, so the installed pointer stays valid.
    static BusquedaLookup instancia;
    LookupSearchDialog::install(&instancia);
}

} // namespace cardo
