#pragma once

#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

class APIClienteRecursos;

// The deletion of a branch of plazas from the org chart. The server answers how many plazas it
// deleted; the deletion has succeeded only when that is the number of folios sent, and a caller
// that hears otherwise reads the tree again and tells the user that not all were deleted.
class PlazasBorrado final
{
public:
    // The number of folios of a list as BorrarPlazas sends it: whole numbers above 0 separated
    // by "," without blanks. An empty list, an empty item or an item that is no such number is
    // refused with an Error.
    static int cuentaFolios(const QString &plazas);

    // Checks the list, sends it and answers whether every plaza of it was deleted. A list that
    // cuentaFolios refuses is not sent.
    static bool borraTodas(const APIClienteRecursos &recursos, const OleVariant &empresa,
                           const QString &plazas);
};

} // namespace cardo
