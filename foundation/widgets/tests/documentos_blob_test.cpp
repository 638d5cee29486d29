/*
 * Checks how documents move between a blob field, files on disk and the desktop: loading, saving,
 * opening a temporary copy and removing it again. Each test works on a one-row data set and
 * compares the fields, the files and the message boxes that result. DialogScript answers the boxes
 * and must exist before the call that shows them; without queued answers, a box makes the test
 * fail. Tests that open documents or folders also hold a DocumentosBlobScope, which redirects the
 * temporary folder and catches the URLs meant for the desktop.
 */
#include "foundation/client_data_set.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/documentos_blob.h"

#include "test_support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// One test's surroundings: TMPDIR points into a fresh folder and the desktop opener records the
// URLs it is given, answering as told; both are put back afterwards.
class DocumentosBlobScope final
{
public:
    // The old TMPDIR is read before the body overwrites it. The flag is needed beside the value: a
    // variable that was not set must be removed afterwards, not set to an empty string.
    explicit DocumentosBlobScope(bool opens = true)
        : m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
        , m_oldTmp(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        // The value returned is what the code under test takes for the desktop's reply; false
        // plays a desktop that can't open the document.
        instalaAbridorEscritorio([this, opens](const QUrl &url) {
            m_urls.push_back(url);
            return opens;
        });
    }
    ~DocumentosBlobScope()
    {
        // Comes first, while TMPDIR still names this test's folder. The folder itself is a member,
        // so it goes after this body has run.
        borraTemporalesDocumentos();
        instalaAbridorEscritorio({});
        if (m_hadTmp) {
            qputenv("TMPDIR", m_oldTmp);
        } else {
            qunsetenv("TMPDIR");
        }
    }
    DocumentosBlobScope(const DocumentosBlobScope &) = delete;
    DocumentosBlobScope &operator=(const DocumentosBlobScope &) = delete;

    const testing::TempDir &temp() const { return m_temp; }
    const std::vector<QUrl> &urls() const { return m_urls; }
    // Every file under the temporary folder, its sub-folders included, relative to it.
    QStringList tempFiles() const
    {
        QStringList files;
        // Hidden and system entries count too, so a leftover can't escape notice. A link to a file
        // is listed as a file.
        QDirIterator it(m_temp.path(), QDir::Files | QDir::System | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(QDir(m_temp.path()).relativeFilePath(it.next()));
        }
        // The iterator promises no order, and the tests compare whole lists.
        files.sort();
        return files;
    }

    // The fields are defined before the data set is created from them, and the appended row is the
    // one the tests read and write. DO_NOMBRE is text, for the case where a blob field is
    // expected.
    static void makeDataSet(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("DO_BLOB"), FieldType::Blob});
        ds.addFieldDef({QStringLiteral("DO_EXT"), FieldType::String, 255});
        ds.addFieldDef({QStringLiteral("DO_NOMBRE"), FieldType::String, 30});
        ds.createDataSet();
        ds.append();
    }

private:
    testing::TempDir m_temp;
    bool m_hadTmp;
    QByteArray m_oldTmp;
    std::vector<QUrl> m_urls;
};

TEST(DocumentosBlob, loadsAFileIntoTheFields)
{
    const testing::TempDir dir;
    // The length is given because of the zero byte: nine characters, then 0x00 and 0xff. Without
    // it the array would end at the zero and hold 9 bytes, and the test could not show that binary
    // content survives.
    const QByteArray bytes("%PDF-1.4\n\x00\xff", 11);
    dir.writeFile(QStringLiteral("Contrato.pdf"), bytes);
    ClientDataSet ds;
    DocumentosBlobScope::makeDataSet(ds);
    const DialogScript script;
    EXPECT_TRUE(cargaDocumento(ds, dir.filePath(QStringLiteral("Contrato.pdf")), QStringLiteral("DO_BLOB"),
                               QStringLiteral("DO_EXT")));
    // The extension is stored in capitals and without its dot.
    EXPECT_EQ(ds.field(QStringLiteral("DO_EXT")).asString(), QStringLiteral("PDF"));
    EXPECT_EQ(ds.field(QStringLiteral("DO_BLOB")).asBytes(), bytes);
    EXPECT_TRUE(script.shown().empty());

    // With several dots the last suffix counts, so the field gets DOCX and not FINAL.DOCX.
    dir.writeFile(QStringLiteral("reporte.final.docx"), "d");
    EXPECT_TRUE(cargaDocumento(ds, dir.filePath(QStringLiteral("reporte.final.docx")),
                               QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")));
    EXPECT_EQ(ds.field(QStringLiteral("DO_EXT")).asString(), QStringLiteral("DOCX"));

    // Blank names and fields that are not blobs give false without a box.
    EXPECT_FALSE(
        cargaDocumento(ds, QStringLiteral(" "), QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")));
    EXPECT_FALSE(cargaDocumento(ds, dir.filePath(QStringLiteral("Contrato.pdf")), QStringLiteral("DO_NOMBRE"),
                                QStringLiteral("DO_EXT")));
    // A field that the data set lacks gives false as well, not an exception.
    EXPECT_FALSE(cargaDocumento(ds, dir.filePath(QStringLiteral("Contrato.pdf")), QStringLiteral("NO_HAY"),
                                QStringLiteral("DO_EXT")));
    EXPECT_TRUE(script.shown().empty());
}

TEST(DocumentosBlob, aMissingFileIsReportedAndChangesNothing)
{
    const testing::TempDir dir;
    ClientDataSet ds;
    DocumentosBlobScope::makeDataSet(ds);
    // Known old values, so that a partial change would show: neither field may be touched when the
    // file is missing.
    ds.field(QStringLiteral("DO_EXT")).setAsString(QStringLiteral("TXT"));
    ds.field(QStringLiteral("DO_BLOB")).setAsBytes("antes");
    const QString missing = dir.filePath(QStringLiteral("falta.pdf"));
    DialogScript script;
    // The answer is queued before the call, since the box is answered while cargaDocumento runs.
    script.answer(mrOk);
    EXPECT_FALSE(cargaDocumento(ds, missing, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Agregando Documento"));
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("El Archivo ") + missing + QStringLiteral(" no Existe "));
    EXPECT_EQ(ds.field(QStringLiteral("DO_EXT")).asString(), QStringLiteral("TXT"));
    EXPECT_EQ(ds.field(QStringLiteral("DO_BLOB")).asBytes(), QByteArray("antes"));
}

TEST(DocumentosBlob, savesTheBlobAskingBeforeReplacing)
{
    const testing::TempDir dir;
    ClientDataSet ds;
    DocumentosBlobScope::makeDataSet(ds);
    const QString blob = QStringLiteral("DO_BLOB");
    const QString target = dir.filePath(QStringLiteral("salida.pdf"));
    {
        DialogScript script;
        script.answer(mrOk);
        // The blob of the new row has not been filled yet. Nothing is written, not even an empty
        // file.
        EXPECT_FALSE(guardaDocumento(ds, target, blob));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].tipo, MsgDlgType::mtInformation);
        EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Problemas al Guardar Documento"));
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("El Documento no Contiene Información"));
        EXPECT_FALSE(QFile::exists(target));
    }
    ds.field(blob).setAsBytes("nuevo");
    {
        const DialogScript script;
        // An empty target name is refused silently, while a new file is written without a
        // question.
        EXPECT_FALSE(guardaDocumento(ds, QString(), blob));
        EXPECT_TRUE(guardaDocumento(ds, target, blob));
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(dir.readFile(QStringLiteral("salida.pdf")), QByteArray("nuevo"));
    }
    dir.writeFile(QStringLiteral("salida.pdf"), "viejo");
    {
        DialogScript script;
        // One answer for each of the two saves below: the first keeps the old file, the second
        // replaces it.
        script.answer({mrNo, mrYes});
        // Declining still returns true although the old content stays, so a true result does not
        // prove that the file was written.
        EXPECT_TRUE(guardaDocumento(ds, target, blob));
        EXPECT_EQ(dir.readFile(QStringLiteral("salida.pdf")), QByteArray("viejo"));
        ASSERT_EQ(script.shown().size(), 1u);
        const ShownDialog &box = script.shown()[0];
        EXPECT_EQ(box.tipo, MsgDlgType::mtConfirmation);
        EXPECT_EQ(box.titulo, QStringLiteral("Documento existente."));
        EXPECT_EQ(box.mensaje, QString::fromUtf8("¿Desea que se reemplace el documento?"));
        EXPECT_EQ(box.botones, (std::vector<MsgDlgBtn>{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}));
        // With No as the default, a hasty Enter keeps the existing file.
        EXPECT_EQ(box.defaultBoton, MsgDlgBtn::mbNo);
        EXPECT_TRUE(guardaDocumento(ds, target, blob));
        EXPECT_EQ(dir.readFile(QStringLiteral("salida.pdf")), QByteArray("nuevo"));
    }
    {
        DialogScript script;
        script.answer(mrOk);
        // The parent folders do not exist and are not created, so the save fails. The message only
        // has to be non-empty; its wording is not fixed here.
        EXPECT_FALSE(guardaDocumento(ds, dir.filePath(QStringLiteral("no/hay/carpeta.pdf")), blob));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Problemas al Guardar Documento"));
        EXPECT_FALSE(script.shown()[0].mensaje.isEmpty());
    }
}

TEST(DocumentosBlob, opensATemporaryCopyInAPrivateFolder)
{
    const DocumentosBlobScope scope;
    ClientDataSet ds;
    DocumentosBlobScope::makeDataSet(ds);
    ds.field(QStringLiteral("DO_BLOB")).setAsBytes("%PDF");
    ds.field(QStringLiteral("DO_EXT")).setAsString(QStringLiteral("PDF"));
    const DialogScript script;
    const QString opened = abreDocumento(ds, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"));
    EXPECT_TRUE(script.shown().empty());
    ASSERT_EQ(scope.urls().size(), 1u);
    // The desktop gets the same path that the caller gets back.
    EXPECT_EQ(scope.urls()[0], QUrl::fromLocalFile(opened));
    const QStringList files = scope.tempFiles();
    ASSERT_EQ(files.size(), 1);
    const QFileInfo info(opened);
    EXPECT_EQ(scope.temp().filePath(files[0]), opened);
    // The name starts with a fixed prefix and ends with the extension from DO_EXT, in the case in
    // which it is stored.
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("~~T")));
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".PDF")));
    EXPECT_EQ(scope.temp().readFile(files[0]), QByteArray("%PDF"));
    // On Unix, Qt reports the current user's rights beside the owner's, so the user bits are
    // masked out. What remains must be exactly read and write for the owner, with nothing for
    // group or others.
    EXPECT_EQ(QFile::permissions(opened) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Never in the shared folder itself: in a folder of its own that only the user may enter.
    const QString folder = info.absolutePath();
    EXPECT_EQ(folder, carpetaDocumentosTemporales());
    // The private folder lies directly inside TMPDIR.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir::cleanPath(scope.temp().path()));
    // For a folder the execute right is the right to enter it, hence the extra bit compared with
    // the file.
    EXPECT_EQ(QFile::permissions(folder) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A second document gets a file of its own.
    EXPECT_NE(abreDocumento(ds, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")), opened);
    // Opening the second copy leaves the first one in place.
    EXPECT_EQ(scope.tempFiles().size(), 2);
}

TEST(DocumentosBlob, failuresToOpenLeaveNoFile)
{
    // Of these rows only the last gets as far as the desktop; the first stops at the missing
    // content and the others at the extension. The text pdfpdfpdf has nine letters, one more than
    // the eight its label speaks of, and pdf/../../x would turn the file name into a path leading
    // elsewhere.
    const struct
    {
        const char *caso;
        bool blob;
        const char *ext;
        bool opens;
        MsgDlgType tipo;
    } cases[] = {
        {"sin contenido", false, "PDF", true, MsgDlgType::mtInformation},
        {"tipo no permitido", true, "SH", true, MsgDlgType::mtError},
        {"extensión que sale de la carpeta", true, "pdf/../../x", true, MsgDlgType::mtError},
        {"sin extensión", true, "", true, MsgDlgType::mtError},
        {"extensión con dos sufijos", true, "pdf.sh", true, MsgDlgType::mtError},
        {"extensión de más de ocho", true, "pdfpdfpdf", true, MsgDlgType::mtError},
        {"extensión con espacio", true, "p df", true, MsgDlgType::mtError},
        {"el escritorio no puede", true, "PDF", false, MsgDlgType::mtError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // Built anew for each row, so files left by one row can't affect the next.
        const DocumentosBlobScope scope(c.opens);
        ClientDataSet ds;
        DocumentosBlobScope::makeDataSet(ds);
        if (c.blob) {
            ds.field(QStringLiteral("DO_BLOB")).setAsBytes("x");
        }
        ds.field(QStringLiteral("DO_EXT")).setAsString(QString::fromUtf8(c.ext));
        DialogScript script;
        script.answer(mrOk);
        EXPECT_EQ(abreDocumento(ds, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")), QString());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].tipo, c.tipo);
        EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Problemas al Abrir Documento"));
        // The text is the same for each of these failures; the kind of box is what tells missing
        // content from the rest.
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("El Documento no Contiene Información"));
        EXPECT_TRUE(scope.tempFiles().isEmpty());
        // Only a document handed to the desktop was ever written: the others did not even get
        // the private folder made.
        if (c.opens && c.blob) {
            // Folders and hidden entries count here, so even an empty private folder would be
            // noticed; tempFiles lists files alone.
            EXPECT_TRUE(
                QDir(scope.temp().path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        }
    }
}

TEST(DocumentosBlob, leavingTheProgramRemovesItsDocumentsAndNothingElse)
{
    const testing::TempDir outside;
    outside.writeFile(QStringLiteral("ajeno.pdf"), "keep");
    const DocumentosBlobScope scope;
    // Files of others in the shared folder, even named like ours, stay.
    for (const char *name : {"~~TA1b2C3.PDF", "otro.pdf"}) {
        // The first name has the form of our own documents, which shows that the clean-up does not
        // go by the name.
        scope.temp().writeFile(QString::fromLatin1(name), "x");
    }
    QString folder;
    {
        // The clean-up happens when this object is destroyed at the end of the block, so the
        // checks on what remains come after it. Being declared first, it is destroyed last.
        const LimpiaDocumentosAlSalir limpia;
        ClientDataSet ds;
        DocumentosBlobScope::makeDataSet(ds);
        ds.field(QStringLiteral("DO_BLOB")).setAsBytes("%PDF");
        const DialogScript script;
        for (const char *ext : {"PDF", "DOCX"}) {
            ds.field(QStringLiteral("DO_EXT")).setAsString(QString::fromLatin1(ext));
            ASSERT_FALSE(abreDocumento(ds, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT")).isEmpty());
        }
        // Kept for the checks after the block, when the folder itself is gone.
        folder = carpetaDocumentosTemporales();
        // A link planted in the private folder is removed, never followed.
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("ajeno.pdf")),
                                QDir(folder).filePath(QStringLiteral("~~Tenlace.pdf"))));
        // Two files of others, two documents and the link.
        EXPECT_EQ(scope.tempFiles().size(), 5);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Sorted by character code, the letter o comes before the tilde.
    EXPECT_EQ(scope.tempFiles(), (QStringList{QStringLiteral("otro.pdf"), QStringLiteral("~~TA1b2C3.PDF")}));
    EXPECT_EQ(outside.readFile(QStringLiteral("ajeno.pdf")), QByteArray("keep"));

    // The next document opened gets a new private folder.
    EXPECT_NE(carpetaDocumentosTemporales(), folder);
    // Asking for the folder is enough to have it created.
    EXPECT_TRUE(QFileInfo(carpetaDocumentosTemporales()).isDir());
}

TEST(DocumentosBlob, describesTypesAndShowsFolders)
{
    EXPECT_EQ(descripcionTipoDocumento(QStringLiteral("zqxw")), QStringLiteral("Archivo de zqxw"));
    // The description of a known type may vary with the system, so the test only requires that it
    // is not one of the two fallback texts.
    const QString pdf = descripcionTipoDocumento(QStringLiteral("pdf"));
    EXPECT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(pdf.startsWith(QStringLiteral("Archivo")));
    // Blank texts and texts with a slash or a dot are not taken as an extension, so they get the
    // fixed text instead of "Archivo de" and the input.
    for (const char *bad : {"", "  ", "a/b", "tar.gz"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(descripcionTipoDocumento(QString::fromLatin1(bad)), QStringLiteral("Archivo Indefinido"));
    }

    const DocumentosBlobScope scope;
    scope.temp().writeFile(QStringLiteral("recibo.pdf"), "x");
    EXPECT_TRUE(muestraEnCarpeta(scope.temp().filePath(QStringLiteral("recibo.pdf"))));
    EXPECT_FALSE(muestraEnCarpeta(scope.temp().filePath(QStringLiteral("falta.pdf"))));
    EXPECT_FALSE(muestraEnCarpeta(QString()));
    // Three calls but one URL: the missing file and the empty name were refused before reaching
    // the desktop.
    ASSERT_EQ(scope.urls().size(), 1u);
    // The folder is opened, not the file.
    EXPECT_EQ(scope.urls()[0], QUrl::fromLocalFile(QDir::cleanPath(scope.temp().path())));
}

} // namespace cardo
