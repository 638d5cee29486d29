#pragma once

#include "ui/search/busqueda.h"

namespace cardo {

// The search over a catalogue whose rows carry the tax authority's number of their type (the SAT
// concept types, the payroll concepts): the code and description grid with the column "Número
// SAT" after them. A catalogue without that field shows the two columns only.
class BusquedaVersion : public Busqueda
{
    Q_OBJECT
public:
    static constexpr const char *kCampoNumeroSat = "TB_SAT_NUM";

    explicit BusquedaVersion(const QString &nombre, QWidget *parent = nullptr);
};

// The searches of the SAT concept types and of the payroll concepts: a dialog of their own over
// the data set with the caller's filter and starting code, with the modify button, the active
// switch on and confidentiality. True on OK with the chosen code and the data set's description
// of that row; code and description stay as the caller gave them otherwise.
bool buscaTipoSATVersion(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                         QString &descripcion);
bool buscaConceptosVersion(VelaLookupDataSet &dataset, const QString &filtro, QString &codigo,
                           QString &descripcion);

} // namespace cardo
