#pragma once

#include "foundation/ole_variant.h"
#include "ui/forms/tipo_estado.h"

#include <QString>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace cardo {

class ClientDataSet;

// What the base forms need from the layers above them, filled by the session and the shell when
// the program starts: the access rights of the open company, the texts of the active values, and
// the report engine's grid listing, grid export and form printing. The forms never reach a live
// session. An empty rights check grants nothing, so rights fail closed; an empty text source
// gives empty header texts; an empty printing or export routine does nothing.
struct ServiciosForma final
{
    // The header values of a screen as printing receives them: the two texts and the two kinds.
    struct Encabezado final
    {
        QString texto1;
        QString texto2;
        TipoEstado tipo1 = TipoEstado::stNinguno;
        TipoEstado tipo2 = TipoEstado::stNinguno;
    };
    using SalidaGrid =
        std::function<void(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                           const QString &clave, const Encabezado &encabezado)>;

    // The mask of the index has the bit.
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The text of an active value of the kind.
    std::function<QString(TipoEstado tipo)> valorActivoStr;
    // A previewed quick listing of the grid's visible columns.
    SalidaGrid imprimeGrid;
    // The grid's rows to a spreadsheet file (the export format 7).
    SalidaGrid exportaGrid;
    // The form's image on the default printer.
    std::function<void(QWidget &forma)> imprimeForma;

    // The services of the whole run (main thread).
    static ServiciosForma &actuales();
    // Back to nothing at all (no rights).
    static void limpia();

    bool derecho(int indice, int bit) const { return tieneDerecho && tieneDerecho(indice, bit); }
    QString textoValorActivo(TipoEstado tipo) const
    {
        return valorActivoStr && tipo != TipoEstado::stNinguno ? valorActivoStr(tipo) : QString();
    }
};

} // namespace cardo
