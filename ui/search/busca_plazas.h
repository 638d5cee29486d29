#pragma once

#include "ui/search/busqueda.h"

namespace cardo {

// The lookup search over positions, with the job and the position number as more columns.
class BuscaPlazas : public Busqueda
{
    Q_OBJECT
public:
    explicit BuscaPlazas(QWidget *parent = nullptr);
};

// The position search, without modify button, active switch or confidentiality.
bool buscaPlaza(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo, QString &descripcion);

} // namespace cardo
