#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

namespace cardo::prueba {

// Writes a zip package holding the parts given, in order.
inline bool escribeZip(const QString &archivo, const QList<QPair<QString, QByteArray>> &partes)
{
    int codigo = 0;
    zip_t *zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (zip == nullptr) {
        return false;
    }
    for (const auto &p : partes) {
        zip_source_t *s = zip_source_buffer(zip, p.second.constData(), zip_uint64_t(p.second.size()), 0);
        if (s == nullptr || zip_file_add(zip, p.first.toUtf8().constData(), s, 0) < 0) {
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

} // namespace cardo::prueba
