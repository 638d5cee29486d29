#pragma once

#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

namespace cardo {

// The lines of an import file as the import operations send them in "ListaASCII": the data
// packet of a data set with the one field "Renglon" (a text of kAnchoRenglon characters), one
// record per line in the file's order, empty lines included, without change log.
class ListaAscii final
{
public:
    static constexpr int kAnchoRenglon = 4096;

    // The lines of a file's text: a line ends at CR LF, LF or CR; a line break at the very end
    // adds no line, so an empty text has none.
    static QStringList renglonesDeTexto(const QString &texto);

    // The packet of the lines. A line longer than the field is refused with its number (counted
    // from 1) before any packet is made, so a long line is never cut short on its way to the
    // server: the caller sends nothing.
    static OleVariant paquete(const QStringList &renglones);
};

} // namespace cardo
