#include "test_support/texto_pdf.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QFile>

#include <memory>
#include <optional>

namespace cardo::testing {

namespace {

// A font that draws "fi" and its like as one glyph gives them back as one ligature character;
// they are read as the letters they stand for.
QString sinLigaduras(QString texto)
{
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

// The pages' texts; none when the file is not a readable PDF.
std::optional<QStringList> leePaginas(const QString &archivo)
{
    const std::unique_ptr<poppler::document> documento(
        poppler::document::load_from_file(QFile::encodeName(archivo).toStdString()));
    if (!documento || documento->is_locked()) {
        return std::nullopt;
    }
    QStringList paginas;
    for (int i = 0; i < documento->pages(); ++i) {
        const std::unique_ptr<poppler::page> pagina(documento->create_page(i));
        QString texto(QStringLiteral(""));
        if (pagina) {
            const poppler::byte_array utf8 = pagina->text().to_utf8();
            texto = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        paginas.append(sinLigaduras(texto));
    }
    return paginas;
}

} // namespace

QString textoDePdf(const QString &archivo)
{
    const std::optional<QStringList> paginas = leePaginas(archivo);
    if (!paginas) {
        return {};
    }
    QString texto(QStringLiteral(""));
    for (const QString &p : *paginas) {
        texto += p;
    }
    return texto;
}

QStringList paginasDePdf(const QString &archivo)
{
    return leePaginas(archivo).value_or(QStringList());
}

} // namespace cardo::testing
