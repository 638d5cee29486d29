/*
 * Checks which paths and addresses ejecutaArchivo hands to the desktop and which result code it
 * returns, without opening anything. ShellToolsRecorder takes the place of the desktop opener, so
 * a request that gets through ends as a QUrl in its list, which the tests compare with the result
 * codes. The recorder has to exist before the first call, and its destructor takes the opener out
 * again. The allow-list test needs no recorder because it only judges names.
 */
#include "foundation/shell_tools.h"

#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// Records what would have gone to the desktop, and answers as told.
class ShellToolsRecorder final
{
public:
    explicit ShellToolsRecorder(bool answer = true)
    {
        // The lambda keeps a pointer to this object, which is why copying is deleted and the
        // destructor must replace it before m_urls is gone.
        instalaAbridorEscritorio([this, answer](const QUrl &url) {
            m_urls.push_back(url);
            return answer;
        });
    }
    ~ShellToolsRecorder() { instalaAbridorEscritorio({}); }
    ShellToolsRecorder(const ShellToolsRecorder &) = delete;
    ShellToolsRecorder &operator=(const ShellToolsRecorder &) = delete;
    const std::vector<QUrl> &urls() const { return m_urls; }

private:
    std::vector<QUrl> m_urls;
};

TEST(ShellTools, opensOnlyAllowedDocumentsFoldersAndWebLinks)
{
    const testing::TempDir dir;
    // The names cover an upper-case suffix, a script, a name with no suffix and one with two
    // suffixes, where the last one decides: hoja.xlsx.exe counts as exe.
    for (const char *name :
         {"Contrato.PDF", "notas.txt", "run.sh", "programa", "hoja.xlsx.exe", "x.desktop"}) {
        dir.writeFile(QString::fromLatin1(name), "x");
    }
    // The link carries an allowed suffix but leads to run.sh. The table expects a refusal, so the
    // link's own name is not enough.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("run.sh")), dir.filePath(QStringLiteral("disfraz.pdf"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));

    const ShellToolsRecorder recorder;
    const struct
    {
        QString archivo;
        // A relative archivo is looked up in this folder: notas.txt reaches the recorder as the
        // full path inside dir.
        QString carpeta;
        int result;
    } cases[] = {
        {dir.filePath(QStringLiteral("Contrato.PDF")), QString(), kEjecutaArchivoAceptado},
        {QStringLiteral("notas.txt"), dir.path(), kEjecutaArchivoAceptado},
        {dir.filePath(QStringLiteral("carpeta")), QString(), kEjecutaArchivoAceptado},
        {QStringLiteral("https://example.com/ayuda.html"), QString(), kEjecutaArchivoAceptado},
        {QStringLiteral("http://127.0.0.1/x"), QString(), kEjecutaArchivoAceptado},
        {dir.filePath(QStringLiteral("run.sh")), QString(), kEjecutaArchivoRechazado},
        {dir.filePath(QStringLiteral("programa")), QString(), kEjecutaArchivoRechazado},
        {dir.filePath(QStringLiteral("hoja.xlsx.exe")), QString(), kEjecutaArchivoRechazado},
        {dir.filePath(QStringLiteral("x.desktop")), QString(), kEjecutaArchivoRechazado},
        {dir.filePath(QStringLiteral("disfraz.pdf")), QString(), kEjecutaArchivoRechazado},
        {QStringLiteral("file://") + dir.filePath(QStringLiteral("run.sh")), QString(),
         kEjecutaArchivoRechazado},
        {QStringLiteral("mailto:alguien@example.com"), QString(), kEjecutaArchivoRechazado},
        {QStringLiteral("javascript:alert(1)"), QString(), kEjecutaArchivoRechazado},
        {QStringLiteral("ftp://example.com/a.pdf"), QString(), kEjecutaArchivoRechazado},
        {dir.filePath(QStringLiteral("falta.pdf")), QString(), kEjecutaArchivoNoEncontrado},
        {QStringLiteral("  "), QString(), kEjecutaArchivoNoEncontrado},
    };
    // Counted from the expected codes, so the size check below also proves that refused and
    // missing entries never reached the opener.
    std::size_t accepted = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archivo.toStdString());
        EXPECT_EQ(ejecutaArchivo(c.archivo, QStringLiteral("--algo"), c.carpeta, kMostrarNormal), c.result);
        accepted += c.result == kEjecutaArchivoAceptado ? 1 : 0;
    }
    // An ASSERT, because the indexes below need the entries to exist. The accepted rows come first
    // in the table, so index 3 is its fourth row, the https address.
    ASSERT_EQ(recorder.urls().size(), accepted);
    EXPECT_EQ(recorder.urls()[0], QUrl::fromLocalFile(dir.filePath(QStringLiteral("Contrato.PDF"))));
    EXPECT_EQ(recorder.urls()[1], QUrl::fromLocalFile(dir.filePath(QStringLiteral("notas.txt"))));
    EXPECT_EQ(recorder.urls()[3], QUrl(QStringLiteral("https://example.com/ayuda.html")));
}

TEST(ShellTools, reportsADesktopThatCannotOpen)
{
    const testing::TempDir dir;
    dir.writeFile(QStringLiteral("a.pdf"), "x");
    const ShellToolsRecorder recorder(false);
    // The document is allowed here and only the opener says no, which gives a code of its own
    // instead of the refusal code.
    EXPECT_EQ(ejecutaArchivo(dir.filePath(QStringLiteral("a.pdf")), QString(), QString(), kMostrarDefault),
              kEjecutaArchivoSinPrograma);
    EXPECT_FALSE(abreEnEscritorio(QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.pdf")))));
    // Both calls reached the opener once, although it answered false.
    EXPECT_EQ(recorder.urls().size(), 2u);
}

TEST(ShellTools, allowListIgnoresCase)
{
    EXPECT_TRUE(esDocumentoPermitido(QStringLiteral("Contrato.PDF")));
    EXPECT_TRUE(esDocumentoPermitido(QStringLiteral("/tmp/a.b/c.docx")));
    // Only the last part of the path counts: the dot belongs to the folder a.pdf, and c has no
    // suffix.
    EXPECT_FALSE(esDocumentoPermitido(QStringLiteral("/tmp/a.pdf/c")));
    EXPECT_FALSE(esDocumentoPermitido(QStringLiteral("setup.exe")));
    // Without a dot the whole name is not taken for a suffix.
    EXPECT_FALSE(esDocumentoPermitido(QStringLiteral("pdf")));
}

} // namespace cardo
