#pragma once

#include "ui/search/busqueda.h"

namespace cardo {

class VelaLookupDataSet;

// "Búsqueda de Derechos de Acceso": the lookup search over the access-rights tree, which shows
// what a right is about, its module, its number and its description, and has no switch for
// active rows.
class BusquedaDerechosAcceso final : public Busqueda
{
    Q_OBJECT
public:
    explicit BusquedaDerechosAcceso(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the search over the rights tree from the code given; true on OK with the chosen code and
// the description of its row, both left alone otherwise.
bool buscaDerechoAcceso(VelaLookupDataSet &dataset, QString &codigo, QString &descripcion);

} // namespace cardo
