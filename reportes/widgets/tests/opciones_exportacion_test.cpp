/*
 * Opens the export options dialog on an INI file in a temporary directory, sets or leaves its
 * controls, ends it with accept() or reject(), and checks what reached the disk. The result is
 * read back in two ways: directly through an ExportIniFile, or by opening another dialog on the
 * same path. The list from opcionesDeFormato drives the helpers and the round trip, so a key added
 * there is covered without new test code. The file is what links one dialog to the next, so a test
 * that needs a fresh start has to delete it first.
 */
#include "reportes/widgets/opciones_exportacion.h"

#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/motor/export_ini_file.h"
#include "test_support/captura.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cardo;

namespace {

using Tipo = OpcionExportacion::Tipo;

// Googletest builds a new fixture for each test, so each one starts with its own empty directory,
// which QTemporaryDir deletes at the end. The leading :: matters: with the using-directive above,
// a plain testing could also mean cardo::testing.
class OpcionesExportacionTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on to write to a path
    // that was never created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Nothing creates this file in advance. Its absence is part of the checks: it must appear on
    // accept() and not before.
    QString archivo() const { return dir.filePath(QStringLiteral("3Formatos.INI")); }

    // The dialog takes ownership of its own ExportIniFile, so two dialogs share nothing but the
    // path. It is shown because isVisible() is false for any child of a window that has not been
    // shown, which would make the visibility checks meaningless.
    std::unique_ptr<DocumentDlg> dialogo(TipoFormato formato)
    {
        auto dlg = std::make_unique<DocumentDlg>(formato, std::make_unique<ExportIniFile>(archivo()));
        dlg->show();
        return dlg;
    }

    // The value a control shows, as stored.
    static QString valor(DocumentDlg &dlg, const OpcionExportacion &o)
    {
        // The casts below trust o.tipo to match the widget built for the key. With static_cast a
        // wrong pairing is undefined behaviour, not a failed check, so a new Tipo needs its own
        // case here and in cambiaTodo.
        QWidget *c = dlg.control(o.clave);
        switch (o.tipo) {
        case Tipo::Logico:
            // QAbstractButton is the common base of check boxes and radio buttons, so either can
            // stand for a yes/no key.
            return static_cast<QAbstractButton *>(c)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        case Tipo::Entero:
            return QString::number(static_cast<QSpinBox *>(c)->value());
        case Tipo::Texto:
        case Tipo::Imagen:
        case Tipo::Clave:
            return static_cast<QLineEdit *>(c)->text();
        // The colour is held in a dynamic property and packed with red in the lowest byte and blue
        // in the highest of the three. QColor(1, 2, 3) gives 1 + 2*256 + 3*65536 = 197121, and a
        // stored 8388608 is blue 128 with no red or green.
        case Tipo::Color: {
            const QColor k = c->property("color").value<QColor>();
            return QString::number(k.red() | (k.green() << 8) | (k.blue() << 16));
        }
        case Tipo::Lista:
            // A list is either a combo box, whose index is the value, or a widget that carries its
            // QButtonGroup in the "botones" property, where the checked button's id is the value.
            if (auto *combo = qobject_cast<QComboBox *>(c)) {
                return QString::number(combo->currentIndex());
            }
            return QString::number(
                qobject_cast<QButtonGroup *>(c->property("botones").value<QObject *>())->checkedId());
        }
        return {};
    }

    // Gives the default in the same text form as valor(), so the two can be compared as strings:
    // numeric kinds take o.defecto, the three textual ones o.defectoTexto.
    static QString defecto(const OpcionExportacion &o)
    {
        return o.tipo == Tipo::Texto || o.tipo == Tipo::Imagen || o.tipo == Tipo::Clave
                   ? o.defectoTexto
                   : QString::number(o.defecto);
    }

    // Puts a value other than the default in every control.
    static void cambiaTodo(DocumentDlg &dlg)
    {
        // These setters also work on disabled controls, so keys that depend on an unticked box are
        // changed too.
        for (const OpcionExportacion &o : opcionesDeFormato(dlg.formato())) {
            QWidget *c = dlg.control(o.clave);
            switch (o.tipo) {
            case Tipo::Logico:
                static_cast<QAbstractButton *>(c)->setChecked(o.defecto == 0);
                break;
            case Tipo::Entero:
                // QSpinBox clamps to its range. The value still differs from the default as long
                // as the maximum lies above it.
                static_cast<QSpinBox *>(c)->setValue(o.defecto + 3);
                break;
            case Tipo::Texto:
            case Tipo::Imagen:
            case Tipo::Clave:
                // The accented text also puts non-ASCII characters through the save and load, and
                // the key at the end makes each value distinct.
                static_cast<QLineEdit *>(c)->setText(QStringLiteral("Núñez ") + o.clave);
                // confirmacion() gives null for text keys that have no second edit. Where there is
                // one it gets the same text, so the pair matches.
                if (QLineEdit *conf = dlg.confirmacion(o.clave)) {
                    conf->setText(static_cast<QLineEdit *>(c)->text());
                }
                break;
            case Tipo::Color:
                c->setProperty("color", QColor(1, 2, 3));
                break;
            case Tipo::Lista:
                if (auto *combo = qobject_cast<QComboBox *>(c)) {
                    // The modulo wraps a default on the last entry round to the first: with 3
                    // entries, default 2 becomes 0. A combo with a single entry would keep its
                    // default and fail the later EXPECT_NE.
                    combo->setCurrentIndex((o.defecto + 1) % combo->count());
                } else {
                    auto *b = qobject_cast<QButtonGroup *>(c->property("botones").value<QObject *>());
                    // This is a change only while the default is not the last button of the group.
                    b->buttons().last()->setChecked(true);
                }
                break;
            }
        }
        // The page range and "Render Text" are set by hand because they are reached through their
        // own accessors and not through an option key.
        dlg.rbRango()->setChecked(true);
        dlg.ePaginas()->setText(QStringLiteral("1,3,5-12"));
        dlg.findChild<QCheckBox *>(QStringLiteral("Render Text"))->setChecked(false);
    }

    QTemporaryDir dir;
};

// Three dialogs are opened in turn for each format: one accepted untouched, one accepted after
// cambiaTodo, and one that only reads. The first proves that defaults are written out, the last
// that changes survive.
TEST_F(OpcionesExportacionTest, everyKeyRoundTripsWithItsDefault)
{
    const TipoFormato formatos[] = {TipoFormato::tfHTML, TipoFormato::tfHTM, TipoFormato::tfTXT,
                                    TipoFormato::tfXLS,  TipoFormato::tfWK2, TipoFormato::tfRTF,
                                    TipoFormato::tfPDF,  TipoFormato::tfCSV};
    for (const TipoFormato formato : formatos) {
        // Without this the file left by the previous format would make the "opening writes
        // nothing" check fail.
        QFile::remove(archivo());
        const std::vector<OpcionExportacion> opciones = opcionesDeFormato(formato);
        {
            auto dlg = dialogo(formato);
            for (const OpcionExportacion &o : opciones) {
                EXPECT_EQ(valor(*dlg, o), defecto(o)) << o.clave.toStdString();
            }
            EXPECT_FALSE(QFile::exists(archivo())) << "opening writes nothing";
            dlg->accept();
        }
        ASSERT_TRUE(QFile::exists(archivo())) << "OK creates the file";
        // Created after accept(), so it reads what the dialog saved. setFormato has to come before
        // the reads, since it selects the format whose keys are wanted.
        ExportIniFile ini(archivo());
        ini.setFormato(formato);
        for (const OpcionExportacion &o : opciones) {
            // Read with a default that no key has, so that a missing key shows.
            const QString guardado = o.tipo == Tipo::Clave ? ini.leeClave(o.clave)
                                     : (o.tipo == Tipo::Texto || o.tipo == Tipo::Imagen)
                                         ? ini.leeTexto(o.clave, QStringLiteral("<falta>"))
                                         : QString::number(ini.leeEntero(o.clave, -12345));
            EXPECT_EQ(guardado, defecto(o)) << int(formato) << " " << o.clave.toStdString();
        }
        // An empty result differs from the <falta> fallback, so this proves the key is present
        // with an empty value.
        EXPECT_EQ(ini.leeTexto(QStringLiteral("Pages To Render"), QStringLiteral("<falta>")), QString());
        EXPECT_EQ(ini.leeEntero(QStringLiteral("Render Shapes"), -1), formato == TipoFormato::tfXLS ? 0 : 1);

        {
            auto dlg = dialogo(formato);
            cambiaTodo(*dlg);
            dlg->accept();
        }
        auto dlg = dialogo(formato);
        for (const OpcionExportacion &o : opciones) {
            // Only the difference from the default is checked, not the exact value that was set.
            EXPECT_NE(valor(*dlg, o), defecto(o)) << "changed and read back: " << o.clave.toStdString();
        }
        EXPECT_TRUE(dlg->rbRango()->isChecked());
        EXPECT_EQ(dlg->ePaginas()->text(), QStringLiteral("1,3,5-12"));
        EXPECT_FALSE(dlg->findChild<QCheckBox *>(QStringLiteral("Render Text"))->isChecked());
        // With no options of its own, CSV skips the key loops above, so its round trip rests on
        // the page range and the render keys.
        if (formato == TipoFormato::tfCSV) {
            EXPECT_EQ(ini.descripcionFormato(), QString::fromUtf8("CSV  (Hoja de Cálculo)"));
            EXPECT_TRUE(opciones.empty()) << "the general dialog: the common keys only";
        }
    }
}

// The round trip compares the file with the same table the dialog is built from, so a wrong
// default in that table would pass there. Here the expected numbers are written out, and changing
// a default has to be done in both places.
TEST_F(OpcionesExportacionTest, defaultsAreTheFileFormats)
{
    struct Caso
    {
        TipoFormato formato;
        const char *clave;
        int valor;
    };
    // The keys are matched literally, including the two spaces in "Encryption  Level". The -1 for
    // "Row Spacing" is a real stored value, which is why the missing-key fallback below is -12345.
    const Caso casos[] = {
        {TipoFormato::tfPDF, "Compression Level", 2},
        {TipoFormato::tfPDF, "Compression Enabled", 1},
        {TipoFormato::tfPDF, "Encryption  Level", 0},
        {TipoFormato::tfPDF, "UserPermissionCopy", 1},
        {TipoFormato::tfPDF, "UserPermissionAnnotation", 0},
        {TipoFormato::tfXLS, "Row Spacing", -1},
        {TipoFormato::tfXLS, "Scale X", 1},
        {TipoFormato::tfHTML, "Font Size", 14},
        {TipoFormato::tfHTML, "Font Color", 8388608},
        {TipoFormato::tfHTML, "Color BackGround Hover", 16711680},
        {TipoFormato::tfHTML, "NavLinks - Use Graphic", 0},
        {TipoFormato::tfRTF, "Graphic Data In Binary", 1},
    };
    for (const Caso &caso : casos) {
        QFile::remove(archivo());
        // The temporary dialog is destroyed at the end of this statement, before the reader is
        // built.
        dialogo(caso.formato)->accept();
        ExportIniFile ini(archivo());
        ini.setFormato(caso.formato);
        EXPECT_EQ(ini.leeEntero(QString::fromLatin1(caso.clave), -12345), caso.valor) << caso.clave;
    }
    QFile::remove(archivo());
    dialogo(TipoFormato::tfHTML)->accept();
    ExportIniFile ini(archivo());
    ini.setFormato(TipoFormato::tfHTML);
    // Text defaults do not fit the int column of the table above. The fallback is empty, so a
    // missing key fails the comparison as well.
    EXPECT_EQ(ini.leeTexto(QStringLiteral("NavLinks - First Text"), {}), QString::fromUtf8("Ù"));
    EXPECT_EQ(ini.leeTexto(QStringLiteral("Font Name"), {}), QStringLiteral("Wingdings"));
}

TEST_F(OpcionesExportacionTest, cancelWritesNothingAndAnEmptyRangeIsAllPages)
{
    {
        auto dlg = dialogo(TipoFormato::tfPDF);
        dlg->reject();
    }
    EXPECT_FALSE(QFile::exists(archivo()));
    auto dlg = dialogo(TipoFormato::tfPDF);
    // The range button is chosen but its edit stays empty. What gets saved is an empty "Pages To
    // Render", and the next dialog reads that as all pages.
    dlg->rbRango()->setChecked(true);
    dlg->accept();
    ExportIniFile ini(archivo());
    ini.setFormato(TipoFormato::tfPDF);
    EXPECT_EQ(ini.leeTexto(QStringLiteral("Pages To Render"), QStringLiteral("<falta>")), QString());
    auto otro = dialogo(TipoFormato::tfPDF);
    EXPECT_TRUE(otro->rbTodas()->isChecked());
}

TEST_F(OpcionesExportacionTest, passwordsMismatchShowsItsBoxAndStaysScrambled)
{
    // Has to exist before the first mismatch, as it collects the boxes in shown, each as kind,
    // title and message joined by bars.
    VcdsTestDialogs cajas;
    auto dlg = dialogo(TipoFormato::tfPDF);
    auto *dueno = qobject_cast<QLineEdit *>(dlg->control(QStringLiteral("Encryption Pass Owner")));
    EXPECT_EQ(dueno->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg->confirmacion(QStringLiteral("Encryption Pass Owner"))->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dueno->isEnabled()) << "the encryption group follows its check box";
    qobject_cast<QCheckBox *>(dlg->control(QStringLiteral("Encryption Enabled")))->setChecked(true);
    EXPECT_TRUE(dueno->isEnabled());
    ASSERT_NE(dlg->findChild<QWidget *>(QStringLiteral("avisoClaves")), nullptr);

    dueno->setText(QStringLiteral("Secreta"));
    dlg->confirmacion(QStringLiteral("Encryption Pass Owner"))->setText(QStringLiteral("Otra"));
    // setText() does not emit editingFinished, so the signal that triggers the comparison is
    // emitted by hand.
    emit dlg->confirmacion(QStringLiteral("Encryption Pass Owner"))->editingFinished();
    // The user password is compared with a confirmation that was never filled in: "u" against an
    // empty text is a mismatch too.
    qobject_cast<QLineEdit *>(dlg->control(QStringLiteral("Encryption Pass User")))
        ->setText(QStringLiteral("u"));
    emit dlg->confirmacion(QStringLiteral("Encryption Pass User"))->editingFinished();
    EXPECT_EQ(
        cajas.shown,
        (QStringList{
            QString::fromUtf8("error|Configuración|La Clave del Dueño y su Confirmación no Son Iguales"),
            QString::fromUtf8("error|Configuración|La Clave del Usuario y su Confirmación no Son Iguales")}));
    // The mismatch boxes only inform. accept() still saves, and the checks below rely on that.
    dlg->accept();
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Secreta")) << "never stored in the clear";
    ExportIniFile ini(archivo());
    ini.setFormato(TipoFormato::tfPDF);
    EXPECT_EQ(ini.leeClave(QStringLiteral("Encryption Pass Owner")), QStringLiteral("Secreta"))
        << "the password edit is saved, not the confirmation";
    // The mask keeps only the read bits for group and others, and both have to be off.
    EXPECT_EQ(QFile::permissions(archivo()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

// "Navigator Type" depends on two boxes: it is enabled only while "Single File" is unticked and
// "Show Navigator" is ticked. The steps below turn each one in its turn.
TEST_F(OpcionesExportacionTest, htmlNavigatorAndSpreadsheetControlsFollowTheirRules)
{
    auto html = dialogo(TipoFormato::tfHTML);
    auto *unica = qobject_cast<QCheckBox *>(html->control(QStringLiteral("Single File")));
    auto *navegador = qobject_cast<QCheckBox *>(html->control(QStringLiteral("Show Navigator")));
    QWidget *tipo = html->control(QStringLiteral("Navigator Type"));
    EXPECT_TRUE(unica->isChecked());
    EXPECT_FALSE(navegador->isEnabled());
    EXPECT_FALSE(tipo->isEnabled());
    unica->setChecked(false);
    EXPECT_TRUE(navegador->isEnabled());
    EXPECT_TRUE(tipo->isEnabled());
    // click() acts as a user would, and the text button has to give way because the two exclude
    // each other.
    auto *imagen = qobject_cast<QRadioButton *>(html->control(QStringLiteral("NavLinks - Use Graphic")));
    imagen->click();
    EXPECT_FALSE(
        qobject_cast<QRadioButton *>(html->control(QStringLiteral("NavLinks - Use Text")))->isChecked());
    navegador->setChecked(false);
    EXPECT_FALSE(tipo->isEnabled());
    html->accept();
    // Opened on the file just accepted, so it shows the unticked navigator and the graphic links
    // instead of the defaults.
    auto otra = dialogo(TipoFormato::tfHTML);
    EXPECT_FALSE(qobject_cast<QCheckBox *>(otra->control(QStringLiteral("Show Navigator")))->isChecked());
    EXPECT_TRUE(
        qobject_cast<QRadioButton *>(otra->control(QStringLiteral("NavLinks - Use Graphic")))->isChecked());

    auto xls = dialogo(TipoFormato::tfXLS);
    EXPECT_FALSE(xls->findChild<QCheckBox *>(QStringLiteral("Render Shapes"))->isChecked());
    EXPECT_TRUE(xls->control(QStringLiteral("Print Grid Lines"))->isVisible());
    auto pdf = dialogo(TipoFormato::tfPDF);
    EXPECT_TRUE(pdf->findChild<QCheckBox *>(QStringLiteral("Render Shapes"))->isChecked());
    auto wk2 = dialogo(TipoFormato::tfWK2);
    EXPECT_FALSE(wk2->gbItemsToRender()->isVisible());
    // The keys still have controls in this format, they are just hidden, so control() is expected
    // to return a widget for each.
    for (const char *k : {"Pages Per Worksheet", "Page Margins", "Print Grid Lines"}) {
        EXPECT_FALSE(wk2->control(QString::fromLatin1(k))->isVisible()) << k;
    }
    EXPECT_TRUE(wk2->control(QStringLiteral("Column Spacing"))->isVisible());

    // Pictures are taken only when this variable names a folder. In an ordinary run the block is
    // skipped and nothing depends on it.
    const QString carpeta = qEnvironmentVariable("CARDO_CAPTURAS");
    if (!carpeta.isEmpty()) {
        cardo::testing::guardaCaptura(xls.get(), carpeta, QStringLiteral("opciones_xls"));
        cardo::testing::guardaCaptura(wk2.get(), carpeta, QStringLiteral("opciones_wk2"));
        // The tab is switched before the capture so that the picture shows the page its name
        // refers to.
        otra->paginas()->setCurrentIndex(1);
        cardo::testing::guardaCaptura(otra.get(), carpeta, QStringLiteral("opciones_html_navegador"));
        cardo::testing::guardaCaptura(pdf.get(), carpeta, QStringLiteral("opciones_pdf"));
        pdf->paginas()->setCurrentIndex(1);
        cardo::testing::guardaCaptura(pdf.get(), carpeta, QStringLiteral("opciones_pdf_avanzado"));
        pdf->paginas()->setCurrentIndex(2);
        cardo::testing::guardaCaptura(pdf.get(), carpeta, QStringLiteral("opciones_pdf_usuario"));
        auto txt = dialogo(TipoFormato::tfTXT);
        cardo::testing::guardaCaptura(txt.get(), carpeta, QStringLiteral("opciones_txt"));
    }
}

} // namespace
