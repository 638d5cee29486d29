#include "ui/search/busca_plazas.h"

#include "foundation/vela_lookup_data_set.h"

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
    BuscaPlazas forma;
    forma.setDataset(&dataset);
    forma.setFiltro(filtro);
    forma.setCodigo(codigo);
    if (ejecutaModal(forma) != mrOk) {
        return false;
    }
    codigo = forma.codigo();
    descripcion = dataset.getDescription();
    return true;
}

} // namespace cardo
