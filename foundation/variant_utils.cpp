/*
 * Supplies Null variants and unpacks a value with its type code from a nested variant array,
 * turning an Error raised on the way into Null and type 6.
 */
#include "foundation/variant_utils.h"

#include "foundation/error.h"

namespace cardo {

namespace {

constexpr int kVarUtilsTipoAutomatico = 6;

} // namespace

OleVariant varNulo()
{
    return OleVariant::null();
}

OleVariant valorNulo()
{
    return OleVariant::null();
}

OleVariant elementoVariante(const OleVariant &lista, int index, int &tipo)
{
    tipo = kVarUtilsTipoAutomatico;
    try {
        const OleVariant elemento = lista.at(index);
        if (!elemento.isArray()) {
            return OleVariant::null();
        }
        OleVariant result = elemento.at(2);
        // If this conversion fails, the value already read is dropped too.
        tipo = elemento.at(3).toInt();
        return result;
    } catch (const Error &) {
        tipo = kVarUtilsTipoAutomatico;
        return OleVariant::null();
    }
}

} // namespace cardo
