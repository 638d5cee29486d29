#pragma once

#include <QString>
#include <QStringList>

namespace cardo::testing {

// The text of every page of a PDF file, page after page, read with poppler, its letter ligatures
// ("ﬁ") read as their letters; a null string when the file is not a readable PDF.
QString textoDePdf(const QString &archivo);
// The same text, page by page.
QStringList paginasDePdf(const QString &archivo);

} // namespace cardo::testing
