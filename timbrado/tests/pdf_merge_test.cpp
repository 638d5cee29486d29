/*
 * Checks that one-page PDFs on disk are joined into a single file in list order. The fixture
 * writes numbered receipts to a temporary folder, and the tests compare the text of the merged
 * file with the text those numbers should give. A successful merge deletes its inputs and a failed
 * one must keep them, so the tests also compare listings of the folder and of the system's
 * temporary one. Each test sets the destination folder before merging and passes the result's name
 * separately.
 */
#include "timbrado/pdf_merge.h"

#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "timbrado/tests/pdf_recibo_prueba.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace cardo {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and its
// own PDFMerge.
class PDFMergeTest : public ::testing::Test
{
protected:
    // Writes receipts numbered from primero and returns their paths in that order: recibos(2, 3)
    // gives recibo3.pdf and recibo4.pdf.
    QStringList recibos(int n, int primero = 1)
    {
        QStringList lista;
        for (int i = primero; i < primero + n; ++i) {
            const QString nombre = QStringLiteral("recibo%1.pdf").arg(i);
            dir.writeFile(nombre, testing::pdfReciboPrueba(QStringLiteral("Recibo %1").arg(i)));
            lista.append(dir.filePath(nombre));
        }
        return lista;
    }
    // Text expected from the matching receipts: paginas(2) is "Recibo 1 Recibo 2".
    static QString paginas(int n, int primero = 1)
    {
        QStringList textos;
        for (int i = primero; i < primero + n; ++i) {
            textos.append(QStringLiteral("Recibo %1").arg(i));
        }
        return textos.join(u' ');
    }
    // simplified() turns line and page breaks into single blanks, which makes the extracted text
    // comparable with paginas().
    static QString textoPaginas(const QString &archivo) { return testing::textoDePdf(archivo).simplified(); }
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    // What merges left in the temporary folder.
    static QStringList temporales()
    {
        // The folder is shared with the whole system, so callers compare with a listing taken
        // beforehand instead of expecting none.
        QStringList quedan;
        QDirIterator it(QDir::tempPath(), {QStringLiteral("cardo-merge-*")},
                        QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            quedan.append(it.next());
        }
        return quedan;
    }

    testing::TempDir dir;
    PDFMerge merge;
};

TEST_F(PDFMergeTest, givesThePagesInListOrderAndKeepsOnlyTheMergedFile)
{
    const QStringList antes = temporales();
    merge.setPathDestino(dir.path());
    for (const int n : {1, 2, 5, 9}) {
        SCOPED_TRACE(n);
        // The receipts are written again on each round because the previous merge removed them.
        const QStringList lista = recibos(n);
        ASSERT_TRUE(merge.testMerge(lista, QStringLiteral("Unidos.pdf"))) << merge.error().toStdString();
        EXPECT_EQ(paginasPDF(dir.filePath(QStringLiteral("Unidos.pdf"))), n);
        EXPECT_EQ(textoPaginas(dir.filePath(QStringLiteral("Unidos.pdf"))), paginas(n));
        EXPECT_EQ(archivos(), QStringList{QStringLiteral("Unidos.pdf")})
            << "the receipts went, nothing else is left";
        EXPECT_EQ(temporales(), antes);
        // Without this the next listing, and the empty one expected after the loop, would still
        // show the merged file.
        QFile::remove(dir.filePath(QStringLiteral("Unidos.pdf")));
    }
    EXPECT_FALSE(merge.testMerge({}, QStringLiteral("Unidos.pdf")));
    EXPECT_TRUE(archivos().isEmpty()) << "an empty list writes nothing";
}

TEST_F(PDFMergeTest, aUserFileNamedLikeATemporaryOneIsLeftAlone)
{
    dir.writeFile(QStringLiteral("Merge_Thread_0_0.pdf"), QByteArrayLiteral("del usuario"));
    merge.setPathDestino(dir.path());
    ASSERT_TRUE(merge.testMerge(recibos(5), QStringLiteral("Unidos.pdf"))) << merge.error().toStdString();
    EXPECT_EQ(dir.readFile(QStringLiteral("Merge_Thread_0_0.pdf")), QByteArrayLiteral("del usuario"));
    EXPECT_EQ(textoPaginas(dir.filePath(QStringLiteral("Unidos.pdf"))), paginas(5));
}

TEST_F(PDFMergeTest, anyFailureKeepsEveryInputAndLeavesNoFile)
{
    const QStringList antes = temporales();
    merge.setPathDestino(dir.path());
    // An earlier result is already there, and its bytes must survive every failed merge.
    dir.writeFile(QStringLiteral("Unidos.pdf"), QByteArrayLiteral("el anterior"));
    const struct
    {
        const char *caso;
        int danado; // the list position of a file that is not a PDF; -1: none
        const char *nombre;
    } casos[] = {
        {"the first of nine is not a PDF", 0, "Unidos.pdf"},
        {"the odd last file is not a PDF", 4, "Unidos.pdf"},
        {"one of two", 1, "Unidos.pdf"},
        {"a name with a folder", -1, "../fuera.pdf"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The list length follows from the damaged position: 4 gives five files, so the last one
        // is damaged, 1 gives two, and 0 or -1 gives nine.
        QStringList lista = recibos(c.danado == 4 ? 5 : (c.danado == 1 ? 2 : 9));
        if (c.danado >= 0) {
            // The damaged file still starts with a PDF header, so looking at the first bytes would
            // not reveal it.
            dir.writeFile(QFileInfo(lista[c.danado]).fileName(), QByteArrayLiteral("%PDF-1.4 cortado"));
        }
        // Taken after the damage is done, so any later difference comes from the merge itself.
        const QStringList antesDeUnir = archivos();
        // In the last case all nine receipts are sound, so only the folder in the name can make it
        // fail.
        EXPECT_FALSE(merge.testMerge(lista, QString::fromLatin1(c.nombre)));
        EXPECT_FALSE(merge.error().isEmpty());
        EXPECT_EQ(archivos(), antesDeUnir) << "every receipt stays, nothing is added";
        EXPECT_EQ(dir.readFile(QStringLiteral("Unidos.pdf")), QByteArrayLiteral("el anterior"));
        EXPECT_EQ(temporales(), antes);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("../fuera.pdf"))));
        for (const QString &f : lista) {
            QFile::remove(f);
        }
    }
}

} // namespace cardo
