#pragma once

#include <QString>

namespace cardo::testing {

// The text of every page of a PDF file, page after page, read with poppler, its letter ligatures
// ("ﬁ") read as their letters; a null string when the file is not a readable PDF.
QString textoDePdf(const QString &archivo);

} // namespace cardo::testing
