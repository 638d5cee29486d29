/*
 * Sets the error handler before opening, because abre() already reports through it.
 */
#include "foundation/ascii_file.h"

namespace cardo {

AsciiFile::AsciiFile(const QString &fileName, AvisaError aviso)
{
    setAvisaError(std::move(aviso));
    abre(fileName, true);
}

} // namespace cardo
