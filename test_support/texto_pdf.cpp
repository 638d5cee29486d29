#include "test_support/texto_pdf.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QFile>

#include <memory>

namespace cardo::testing {

QString textoDePdf(const QString &archivo)
{
    const std::unique_ptr<poppler::document> documento(
        poppler::document::load_from_file(QFile::encodeName(archivo).toStdString()));
    if (!documento || documento->is_locked()) {
        return {};
    }
    QString texto(QStringLiteral(""));
    for (int i = 0; i < documento->pages(); ++i) {
        const std::unique_ptr<poppler::page> pagina(documento->create_page(i));
        if (pagina) {
            const poppler::byte_array utf8 = pagina->text().to_utf8();
            texto += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
    }
    // A font that draws "fi" and its like as one glyph gives them back as one ligature character;
    // they are read as the letters they stand for.
    static const struct
    {
        char16_t ligadura;
        const char16_t *letras;
    } kLigaduras[] = {{u'\uFB00', u"ff"},  {u'\uFB01', u"fi"},      {u'\uFB02', u"fl"}, {u'\uFB03', u"ffi"},
                      {u'\uFB04', u"ffl"}, {u'\uFB05', u"\u017Ft"}, {u'\uFB06', u"st"}};
    for (const auto &l : kLigaduras) {
        texto.replace(QChar(l.ligadura), QString::fromUtf16(l.letras));
    }
    return texto;
}

} // namespace cardo::testing
