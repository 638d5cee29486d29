#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// Acknowledgement PDFs made for the tests and benchmarks: each page's lines drawn top to bottom in
// a fixed-pitch font, one text run a line, so that the physical-layout text gives them back with
// single blanks as they are written. A page with no lines is a page without text.
QByteArray pdfIdsePrueba(const std::vector<QStringList> &paginas);
// The same written to a file (true when it was written).
bool escribePdfIdsePrueba(const QString &archivo, const std::vector<QStringList> &paginas);

// The five layouts of the acknowledgement as the tests know them, with the movement lines given
// (placed on page 2 for layouts 1 and 2, on page 1 for 3 to 5). Batch "000123456", registration
// "Y5410012101", date 15 March 2021, 1 termination, 2 changes, 3 re-entries, 6 in all.
std::vector<QStringList> paginasIdse(int version, const QStringList &movimientos);
// A movement line of the layout: type digit, NSS, name, salary and date texts.
QString lineaMovimientoIdse(int version, int tipo, const QString &nss, const QString &nombre,
                            const QString &fecha);

} // namespace cardo
