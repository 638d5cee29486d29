/*
 * Adapts the general lookup search to positions by setting its caption, description width and two
 * further columns; buscaPlaza leaves the run and its results to ejecutaBusqueda.
 */
#include "ui/search/busca_plazas.h"

namespace cardo {

BuscaPlazas::BuscaPlazas(QWidget *parent)
    : Busqueda(parent)
{
    setObjectName(QStringLiteral("BuscaPlazas_DevEx"));
    setCaptionFijo(QString::fromUtf8("Búsqueda de plazas"));
    setAnchoDescripcion(300);
    setColumnasExtra({{QStringLiteral("PU_CODIGO"), QStringLiteral("Puesto")},
                      {QStringLiteral("PL_ORDEN"), QStringLiteral("# Plaza")}});
}

bool buscaPlaza(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo, QString &descripcion)
{
    // Local to the call, so the dialog is destroyed on return.
    BuscaPlazas forma;
    return ejecutaBusqueda(forma, dataset, filtro, codigo, descripcion);
}

} // namespace cardo
