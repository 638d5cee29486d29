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

// A part of a package made in memory: its name, its bytes, and whether the next packages are
// likely to hold it too, as they are (the fixed parts of a book).
struct ParteZip
{
    QByteArray nombre;
    QByteArray bytes;
    bool repetida = false;
};

// A zip package of the parts given, in their order, made in memory (deflated at zlib's usual
// level); empty when libzip cannot make it. A repeated part is deflated once for the process: the
// next packages that hold it with the same bytes copy it deflated (with the time of its first one).
QByteArray zipEnMemoria(const std::vector<ParteZip> &partes);

} // namespace cardo
