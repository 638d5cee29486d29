#pragma once

#include <QString>

namespace cardo {

class VelaLookupDataSet;

// The search dialog over a code table, which the user interface provides: it installs one at
// start-up, tests install their own. With none installed a search finds nothing.
class LookupSearchDialog
{
public:
    virtual ~LookupSearchDialog() = default;

    // Shows the rows of dataSet that filtro lets through, starting at the code llave. On OK it
    // writes the chosen code into llave and the row's description into descripcion and returns
    // true; on Cancel it returns false and leaves both as they were.
    virtual bool muestraBusqueda(VelaLookupDataSet &dataSet, const QString &filtro, QString &llave,
                                 QString &descripcion, bool mostrarModificar, bool soloActivos,
                                 bool usarConfidencialidad) = 0;

    // Not owned; main thread only.
    static LookupSearchDialog *current();
    static void install(LookupSearchDialog *dialog);
};

} // namespace cardo
