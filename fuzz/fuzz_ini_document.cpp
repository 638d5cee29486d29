// The INI document of the settings files: any bytes parse, and what it writes parses to the
// same sections and values; a value it accepts to write is read back as it was.
#include "session/ini_document.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    cardo::IniDocument document = cardo::IniDocument::parse(bytes);
    const QByteArray written = document.toBytes();
    const cardo::IniDocument again = cardo::IniDocument::parse(written);
    if (again.toBytes() != written) {
        std::abort();
    }
    const QStringList sections = document.sectionNames();
    for (const QString &section : sections) {
        for (const auto &[name, value] : document.values(section)) {
            if (again.value(section, name) != value) {
                std::abort();
            }
        }
    }
    // The input's first line as a value of a known key.
    const QString value =
        QString::fromUtf8(bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n')));
    if (cardo::IniDocument::problemaValor(value).isEmpty()) {
        document.setValue(QStringLiteral("Fuzz"), QStringLiteral("Valor"), value);
        if (cardo::IniDocument::parse(document.toBytes())
                .value(QStringLiteral("Fuzz"), QStringLiteral("Valor")) != value) {
            std::abort();
        }
    }
    return 0;
}
