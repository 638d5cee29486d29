#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

class ClientDataSet;

// The alimony pension types of the catalogs module (cdsTiposPension), installed by
// instalaTiposPension: the texts their screens and dialog show.
class TiposPensionCatalogos final
{
public:
    // The payroll kinds of the current row: "Normal", "Liquidación" and "Indemnización" as set,
    // joined with " - "; empty when none is.
    static QString textoNominas(const ClientDataSet &tipo);
    // The payment base: "TOT_PER()" for all perceptions, "TOT_PRESTA()" for all benefits and the
    // concept list, the parts that are not empty joined with "+".
    static QString textoBasePago(const ClientDataSet &tipo);
    // The concept numbers of list items "number:description" (the text before the first ":"),
    // skipping items without a number.
    static QStringList numerosDeLista(const QStringList &items);
};

} // namespace cardo
