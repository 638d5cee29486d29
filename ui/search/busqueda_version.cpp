/*
 * Runs the code table search with an extra column and fixed switches. Both public functions differ
 * in the object name they give the form and share the rest through busquedaVersionMuestra.
 */
#include "ui/search/busqueda_version.h"

namespace cardo {

static const char *const kBusquedaVersionNumeroSat = "Número SAT";

BusquedaVersion::BusquedaVersion(const QString &nombre, QWidget *parent)
    : Busqueda(parent)
{
    setObjectName(nombre);
    setShowModificar(true);
    setFiltroActivos(true);
    setFiltroConfidencialidad(true);
    setAnchoDescripcion(330);
    // Must be set before showing, when conecta reads the extra columns; a table without this field
    // skips it.
    setColumnasExtra({{QString::fromLatin1(kCampoNumeroSat), QString::fromUtf8(kBusquedaVersionNumeroSat)}});
}

static bool busquedaVersionMuestra(const char *nombre, VelaLookupDataSet &dataset, const QString &filtro,
                                   QString &codigo, QString &descripcion)
{
    // A new form for each call, unlike the kept one of muestraBusqueda, so the constructor's
    // settings hold for this search alone.
    BusquedaVersion forma(QString::fromLatin1(nombre));
    return ejecutaBusqueda(forma, dataset, filtro, codigo, descripcion);
}

bool buscaTipoSATVersion(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                         QString &descripcion)
{
    return busquedaVersionMuestra("BusquedaTipoSAT_Version_DevEx", dataset, filtro, codigo, descripcion);
}

bool buscaConceptosVersion(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                           QString &descripcion)
{
    return busquedaVersionMuestra("BusquedaConceptos_Version_DevEx", dataset, filtro, codigo, descripcion);
}

} // namespace cardo
