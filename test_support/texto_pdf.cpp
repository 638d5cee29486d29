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
    return texto;
}

} // namespace cardo::testing
