#pragma once

#include "foundation/lookup_search_dialog.h"

namespace cardo {

// The lookup search dialog that the code tables open: muestraBusqueda. The program installs one
// at start-up with instala().
class BusquedaLookup final : public LookupSearchDialog
{
public:
    bool muestraBusqueda(VelaLookupDataSet &dataSet, const QString &filtro, QString &llave,
                         QString &descripcion, bool mostrarModificar, bool soloActivos,
                         bool usarConfidencialidad) override;

    // Installs the one instance of the program.
    static void instala();
};

} // namespace cardo
