// The reader of import files: any bytes read as lines without a line end inside them, and the
// code page decoders give every byte a character that encodes back to it.
#include "foundation/ascii_server.h"
#include "foundation/code_page.h"
#include "foundation/error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString &fuzzImportPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("cardo-fuzz-import-%1.txt").arg(::getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const cardo::CodePage page : {cardo::CodePage::Windows1252, cardo::CodePage::Cp850}) {
        const QString text = cardo::decodeCodePage(bytes, page);
        if (cardo::decodeCodePage(cardo::encodeCodePage(text, page), page) != text) {
            std::abort();
        }
    }
    {
        QFile file(fuzzImportPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            return 0;
        }
    }
    try {
        cardo::AsciiServer reader;
        qsizetype characters = 0;
        int lines = 0;
        for (bool more = reader.open(fuzzImportPath()); more && lines <= bytes.size(); more = reader.read()) {
            if (reader.data().contains(u'\n')) {
                std::abort();
            }
            characters += reader.data().size();
            ++lines;
        }
        if (characters > bytes.size() || lines > bytes.size() + 1) {
            std::abort();
        }
        reader.close();
    } catch (const cardo::Error &) {
    }
    return 0;
}
