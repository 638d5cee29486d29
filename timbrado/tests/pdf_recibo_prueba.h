#pragma once

#include <QByteArray>
#include <QString>

namespace cardo::testing {

// A one-page PDF whose page shows the text; relleno adds that many bytes of content-stream
// comments, for files the size of real receipts.
QByteArray pdfReciboPrueba(const QString &texto, int relleno = 0);

} // namespace cardo::testing
