/*
 * Runs the table export dialog against a server that holds the demo database, with files written
 * to a temporary folder. The fixture signs in, makes DEMO the current row of the catalogue and
 * hands the dialog a set of callbacks that read tables through the data module. A test then
 * presses the dialog's buttons and compares the files, the log text and the message boxes.
 * DialogScript answers the boxes in order, so the answers must be queued before OK is pressed. An
 * export reports its end with a signal, which the tests wait for before they look at the folder.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/exportar_tablas.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/forms/servicios_forma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

namespace cardo {

namespace {

const QStringList &tresTablas()
{
    // The order here is not the order of the export: the dialog follows the server's list, where
    // MOT_BAJA comes before NIVEL1.
    static const QStringList tablas = {QStringLiteral("NIVEL1"), QStringLiteral("MOT_BAJA"),
                                       QStringLiteral("PUESTO")};
    return tablas;
}

// Every row of the data set as its values joined, a null shown as "(nulo)".
QStringList renglones(ClientDataSet &ds)
{
    QStringList lista;
    // The walk moves the data set's own cursor and leaves it at the end, so a caller that needs a
    // current row has to locate it afterwards.
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field &f = ds.fieldAt(i);
            // A null gives no field name, while an empty text gives its name and "=", so a null
            // TB_TEXTO and an empty one compare as different.
            valores << (f.isNull() ? QStringLiteral("(nulo)") : f.fieldName() + u'=' + f.asString());
        }
        lista << valores.join(u'|');
    }
    return lista;
}

} // namespace

// The export of the demo database's tables against the stand-in server, as the demo's
// administrator, into a folder of the test's own.
class ExportarTablasTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        // A row for the round trip through XML: quotes, "&", "<" and accents in one text, a
        // fraction, and two nulls. It goes in before any dialog reads the table.
        sqlExec(demo(),
                QStringLiteral("INSERT INTO NIVEL1 (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO, TB_TEXTO) "
                               "VALUES (?, ?, NULL, 1.5, NULL)"),
                {QStringLiteral("ESP"), QString::fromUtf8("\"Q\" 'S' & <M> áñÓ")});
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        // The catalogue needs its rows before the locate, and the dialog later reads the current
        // row of this same data set. A failed assert here keeps the test's body from running.
        dm->cdsSistBaseDatos().refrescar();
        ASSERT_TRUE(dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    }

    void TearDown() override
    {
        // The dialog goes first because it refers to a data set owned by dm and its callbacks call
        // dm.
        dialogo.reset();
        dm.reset();
        ServiciosForma::limpia();
        // Takes back the pointer to cajas, which dies with the fixture.
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Opens a dialog that the fixture owns. The reference returned is good until dialogo is reset
    // or abre is called again. With no argument the tables come from the server; a test passes its
    // own function to offer names the server does not have.
    ExportarTablas &abre(std::function<QStringList()> lista = {})
    {
        ServiciosExportarTablas s;
        s.listaTablas = lista ? std::move(lista) : std::function<QStringList()>([this] {
            QStringList tablas;
            dm->getListaTablas(tablas);
            return tablas;
        });
        s.cargaTabla = [this](const QString &tabla, ClientDataSet &destino) {
            dm->getTablaInfo(tabla, destino);
            // Looked up at each load and not at opening, so a test can set alCargar after the
            // dialog is shown. It runs once the table's rows have arrived and before the dialog
            // gets control back.
            if (alCargar) {
                alCargar(tabla);
            }
        };
        s.carpetaInicial = [this] { return carpeta.path(); };
        s.pausaMs = 0;
        dialogo = std::make_unique<ExportarTablas>(dm->cdsSistBaseDatos(), std::move(s));
        dialogo->show();
        return *dialogo;
    }

    // Checks the tables, presses OK and waits for the export's end.
    void exporta(const QStringList &tablas)
    {
        dialogo->marca(tablas);
        // A failed assert leaves only this helper, not the test that called it.
        ASSERT_TRUE(dialogo->ok()->isEnabled());
        // The spy is made before the click because the export may end inside it. For the same
        // reason the count is looked at first: waiting for a signal that has already come would
        // last the full minute and fail.
        QSignalSpy fin(dialogo.get(), &ExportarTablas::exportacionTerminada);
        dialogo->ok()->click();
        ASSERT_TRUE(fin.count() > 0 || fin.wait(60'000));
    }

    QStringList archivos() const
    {
        // Hidden files are included so that a leftover of that kind would show up too. Folders are
        // not listed, and the names come sorted, whatever order the files were written in.
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<ExportarTablas> dialogo;
    testing::TempDir carpeta;
    // Optional step run after each table load; the cancel test uses it to press the button in the
    // middle of an export.
    std::function<void(const QString &)> alCargar;
};

// Three tables make three files of the owner alone, each logged; they load back through the XML
// table import to the server's rows, quotes, "&", "<", accents and nulls included. A second run
// that declines the first replacement (the server's first table) keeps that file as it was and
// writes the other two.
TEST_F(ExportarTablasTest, threeTablesLoadBackToTheSameRowsAndADeclinedReplacementStays)
{
    ExportarTablas &d = abre();
    EXPECT_EQ(d.campoBaseDatos(QStringLiteral("DB_CODIGO"))->text(), QStringLiteral("DEMO"));
    EXPECT_EQ(QDir::fromNativeSeparators(d.directorio()->text()), carpeta.path());
    // The same button reads "&Cancelar" while an export runs.
    EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_FALSE(d.ok()->isEnabled());
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        exporta(tresTablas());
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Se exportaron 3 archivos: "));
    }
    EXPECT_EQ(archivos(), (QStringList{QStringLiteral("MOT_BAJA.xml"), QStringLiteral("NIVEL1.xml"),
                                       QStringLiteral("PUESTO.xml")}));
    for (const QString &tabla : tresTablas()) {
        SCOPED_TRACE(tabla.toStdString());
        const QString archivo = carpeta.filePath(tabla + QStringLiteral(".xml"));
        // Only the four bits of group and others are kept by the mask, and none of them may be
        // set. The owner's bits are not checked.
        EXPECT_EQ(QFileInfo(archivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                      QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_TRUE(d.bitacora()->toPlainText().contains(
            QString::fromUtf8("Archivo: %1 exportado con éxito").arg(QDir::toNativeSeparators(archivo))));
        ClientDataSet servidor;
        dm->getTablaInfo(tabla, servidor);
        ClientDataSet leido;
        dm->leeTablaXml(archivo, tabla, leido);
        // Both sides are lists, so the order of the rows has to match as well as their values.
        EXPECT_EQ(renglones(leido), renglones(servidor));
    }
    ClientDataSet nivel1;
    dm->leeTablaXml(carpeta.filePath(QStringLiteral("NIVEL1.xml")), QStringLiteral("NIVEL1"), nivel1);
    ASSERT_TRUE(nivel1.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("ESP")));
    EXPECT_EQ(nivel1.field(QStringLiteral("TB_ELEMENT")).asString(),
              QString::fromUtf8("\"Q\" 'S' & <M> áñÓ"));
    EXPECT_TRUE(nivel1.field(QStringLiteral("TB_TEXTO")).isNull());
    // The checks are cleared and the first page is back.
    EXPECT_EQ(d.paginas()->currentIndex(), 0);
    EXPECT_FALSE(d.ok()->isEnabled());
    testing::capturaSiSePide(&d, QStringLiteral("exportar_tablas_bitacora"));

    // PUESTO.xml is still there from the first run, so all three files exist and each one asks.
    // The four answers go to MOT_BAJA (No), NIVEL1 (Yes), PUESTO (Yes) and the summary, which then
    // counts 3 - 1 = 2 files.
    carpeta.writeFile(QStringLiteral("NIVEL1.xml"), "anterior");
    carpeta.writeFile(QStringLiteral("MOT_BAJA.xml"), "anterior");
    {
        DialogScript boxes;
        boxes.answer({mrNo, mrYes, mrYes, mrOk});
        exporta(tresTablas());
        ASSERT_EQ(boxes.shown().size(), 4U);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("Archivo MOT_BAJA.xml ya existe\r\n¿Desea remplazarlo? "));
        EXPECT_EQ(boxes.shown()[3].mensaje, QStringLiteral("Se exportaron 2 archivos: "));
    }
    EXPECT_EQ(carpeta.readFile(QStringLiteral("MOT_BAJA.xml")), QByteArray("anterior"));
    EXPECT_NE(carpeta.readFile(QStringLiteral("NIVEL1.xml")), QByteArray("anterior"));
    // The first run did log MOT_BAJA, so this also shows that a new run starts with an empty log.
    EXPECT_FALSE(d.bitacora()->toPlainText().contains(QStringLiteral("MOT_BAJA")));
    EXPECT_EQ(archivos().size(), 3);
}

// Cancelling in the middle stops after the table being written, keeps its file and the checks,
// and shows no summary; a folder that does not exist stops the export before anything is written.
TEST_F(ExportarTablasTest, aCancelKeepsWhatWasWrittenAndAMissingFolderWritesNothing)
{
    ExportarTablas &d = abre();
    d.marca(tresTablas());
    testing::capturaSiSePide(&d, QStringLiteral("exportar_tablas"));
    d.directorio()->setText(carpeta.filePath(QStringLiteral("no_existe")));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Directorio indicado no existe"));
    }
    // The refusal happens within the click, so there is nothing to wait for.
    EXPECT_FALSE(d.exportando());
    EXPECT_TRUE(archivos().isEmpty());
    // The tables are not checked again for the next run: the refused one leaves the checks in
    // place.
    d.directorio()->setText(carpeta.path());

    DialogScript boxes;
    boxes.answer(mrYes);
    // The first load presses the cancel button, and the queued Yes answers its question. That
    // table is still written and the next one is not begun, which is why one box and one file are
    // expected below. Loads made outside an export are ignored.
    alCargar = [&d](const QString &) {
        if (d.exportando()) {
            EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Cancelar"));
            EXPECT_FALSE(d.ok()->isEnabled());
            d.cancelar()->click();
        }
    };
    QSignalSpy fin(&d, &ExportarTablas::exportacionTerminada);
    d.ok()->click();
    ASSERT_TRUE(fin.count() > 0 || fin.wait(60'000));
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("¿Seguro de cancelar el proceso?"));
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("MOT_BAJA.xml")});
    EXPECT_TRUE(d.ok()->isEnabled());
    // The second page stays in front here, while a completed run goes back to index 0.
    EXPECT_EQ(d.paginas()->currentIndex(), 1);
    EXPECT_EQ(d.bitacora()->toPlainText().count(QStringLiteral("exportado")), 1);
}

// A server table whose name would leave the folder, and a folder where no file can be made, stop
// the export with a clear message: no file outside the folder, the files written before intact.
TEST_F(ExportarTablasTest, aTableNameOutsideTheFolderOrAnUnwritableFileStopsWithAMessage)
{
    // Four names to refuse: a step up to the parent folder, a slash, a backslash and a control
    // character.
    for (const char *nombre : {"../FUERA", "A/B", "C\\D", "E\x01"}) {
        SCOPED_TRACE(nombre);
        EXPECT_FALSE(ExportarTablas::nombreTablaValido(QString::fromLatin1(nombre)));
    }
    EXPECT_TRUE(ExportarTablas::nombreTablaValido(QStringLiteral("NIVEL1")));
    // The export goes to a subfolder so that "../FUERA" would land in the fixture's folder, where
    // archivos() would see it.
    const QDir dentro(carpeta.filePath(QStringLiteral("dentro")));
    ASSERT_TRUE(QDir().mkpath(dentro.path()));
    ExportarTablas &d = abre([] {
        return QStringList{QStringLiteral("NIVEL1"), QStringLiteral("../FUERA")};
    });
    d.directorio()->setText(dentro.path());
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // The end signal comes for a stopped run too, so the helper can wait as usual. NIVEL1 is
        // first in the list and is written before the bad name is reached; the only box is the
        // error, with no summary.
        exporta({QStringLiteral("NIVEL1"), QStringLiteral("../FUERA")});
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_TRUE(boxes.shown()[0].mensaje.contains(QStringLiteral("../FUERA")))
            << boxes.shown()[0].mensaje.toStdString();
    }
    EXPECT_EQ(archivos(), QStringList());
    EXPECT_EQ(dentro.entryList(QDir::Files), QStringList{QStringLiteral("NIVEL1.xml")});
    const auto lee = [&dentro] {
        QFile f(dentro.filePath(QStringLiteral("NIVEL1.xml")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray escrito = lee();
    // A folder in the way of the file: the write fails, the earlier file stays whole.
    ASSERT_TRUE(QDir().mkpath(dentro.filePath(QStringLiteral("PUESTO.xml"))));
    // Closes the first dialog, so d must not be used from here on.
    dialogo.reset();
    ExportarTablas &e = abre([] { return QStringList{QStringLiteral("NIVEL1"), QStringLiteral("PUESTO")}; });
    e.directorio()->setText(dentro.path());
    {
        DialogScript boxes;
        // The folder named PUESTO.xml counts as an existing file, so the replacement question
        // comes first and the write error second.
        boxes.answer({mrYes, mrOk});
        exporta({QStringLiteral("PUESTO")});
        ASSERT_EQ(boxes.shown().size(), 2U);
        EXPECT_TRUE(boxes.shown()[1].mensaje.startsWith(QStringLiteral("No se pudo escribir el archivo")))
            << boxes.shown()[1].mensaje.toStdString();
    }
    EXPECT_EQ(lee(), escrito);
    // Only files are listed, which leaves out the PUESTO.xml folder.
    EXPECT_EQ(dentro.entryList(QDir::Files), QStringList{QStringLiteral("NIVEL1.xml")});
}

// Without a database chosen in the catalogue nothing opens, with the reason.
TEST_F(ExportarTablasTest, opensOnlyForTheCataloguesCurrentDatabase)
{
    QStringList abiertas;
    // Records the class name asked for and opens nothing.
    dm->setAbreEdicion([&abiertas](const QString &clase) { abiertas << clase; });
    dm->invocarExportarTablasXML();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("ExportarTablas")});
    // A closed catalogue has no current database. The list of opened classes must stay at one
    // entry, and the reason goes to the boxes installed in SetUp.
    dm->cdsSistBaseDatos().close();
    dm->invocarExportarTablasXML();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("ExportarTablas")});
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral(
                                "No se pueden exportar tablas, se requiere indicar una base de datos")});
}

} // namespace cardo
