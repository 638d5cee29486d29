#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct zip;

namespace cardo {

// Parts of a zip package (.docx, .xlsx): reading one part, and writing a copy of the package in
// which some parts are replaced and every other part is kept byte for byte.
class PaqueteZip final
{
public:
    // Opens the package; false when the file is not a zip archive.
    bool abre(const QString &archivo);
    ~PaqueteZip();

    // The part's bytes; none when the package has no such part or it cannot be read.
    std::optional<QByteArray> parte(const QString &nombre) const;
    bool tieneParte(const QString &nombre) const;

private:
    ::zip *m_zip = nullptr;
};

// Copies origen to destino with the parts given replaced (added when absent): written beside
// destino and renamed, so a failure leaves an existing destino as it was. Raises with mensaje
// when the copy cannot be written.
void escribeCopiaZip(const QString &origen, const QString &destino, const QHash<QString, QByteArray> &partes,
                     const QString &mensaje);

// A zip package of the parts given, in their order, made in memory (deflated at zlib's usual
// level); empty when libzip cannot make it.
QByteArray zipEnMemoria(const std::vector<std::pair<QByteArray, QByteArray>> &partes);

} // namespace cardo
