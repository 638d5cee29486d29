/*
 * Records what the program's help is asked to show and compares it with what a message box button,
 * the F1 key or a help menu action should request. A fake viewer, installed for the whole process,
 * turns each request into one text line in a list that the fixture owns. The fixture installs the
 * viewer and the error handler before it creates the AyudaShell and destroys that object first at
 * the end; tests also destroy it early to prove that requests then stop. The last two tests do
 * without the fixture and look at a program with no help installed and at the default help path.
 */
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/v_dialogo.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/ayuda_html.h"
#include "shell/ayuda_shell.h"
#include "ui/forms/cerrar_edicion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// A help viewer that writes down what it is asked to show and shows nothing.
class ShellAyudaVisorFalso final : public VisorAyuda
{
public:
    // Keeps a reference, not a copy, so the list must outlive the installed viewer. The fixture
    // ensures this by installing another viewer in TearDown, before its members are destroyed.
    explicit ShellAyudaVisorFalso(QStringList &pedidos)
        : m_pedidos(pedidos)
    {}
    // Writes "file|command|data", so topic 19 ends in "|19". The result is false when the data is
    // 0 or doesn't convert to a number, which lets a test provoke the path for a missing topic.
    bool muestra(const QString &archivo, int comando, const QVariant &dato) override
    {
        m_pedidos.append(QStringLiteral("%1|%2|%3").arg(archivo).arg(comando).arg(dato.toString()));
        return dato.toInt() != 0;
    }
    void cierraTodo() override {}

private:
    QStringList &m_pedidos;
};

class ShellAyudaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instalaVisorAyuda(std::make_unique<ShellAyudaVisorFalso>(pedidos));
        // The handler captures the fixture itself, so it must be removed again before the fixture
        // is gone.
        instalaManejadorErrorAyuda([this](const QString &mensaje) { errores.append(mensaje); });
        ayuda = std::make_unique<AyudaShell>(QStringLiteral("/opt/cardo/Cardo.chm"));
    }
    // Takes things down in reverse: first the AyudaShell, then the handler and the viewer that
    // point into this fixture.
    void TearDown() override
    {
        ayuda.reset();
        instalaManejadorErrorAyuda({});
        instalaVisorAyuda(std::make_unique<VisorAyudaLocal>());
    }

    // Builds the line the fake viewer writes for a context request on the main help file, so
    // expectations and records share one format.
    static QString tema(int contexto)
    {
        return QStringLiteral("/opt/cardo/Cardo.chm|%1|%2").arg(kAyudaContexto).arg(contexto);
    }

    QStringList pedidos;
    QStringList errores;
    std::unique_ptr<AyudaShell> ayuda;
};

TEST_F(ShellAyudaTest, theMessageBoxesMoreInformationShowsTheTopicOfItsContext)
{
    {
        DialogScript boxes;
        // The scripted answer takes the place of the user pressing the help button. The script
        // lives in its own block, so it has ended before the real window below is built.
        boxes.answer(mrHelp);
        dialogoAdvertencia(QStringLiteral("Aviso"), QStringLiteral("Revise los datos"), 161001,
                           MsgDlgBtn::mbOK);
    }
    // The box's own window: its "&Más información" button.
    VDialogo d;
    d.setTipo(MsgDlgType::mtConfirmation);
    d.setBotones({MsgDlgBtn::mbYes, MsgDlgBtn::mbNo});
    d.setMensaje(QStringLiteral("¿ Continuar ?"));
    d.setHelpCtx(80838);
    // The window is created but not executed, so the test can click its button and read the result
    // without a modal loop.
    const std::unique_ptr<QDialog> ventana = d.creaVentana();
    auto *boton = ventana->findChild<QPushButton *>(QStringLiteral("Help"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), QString::fromUtf8("&Más información"));
    boton->click();
    EXPECT_EQ(ventana->result(), mrHelp);
    // One request per box, in the order they were used; the button both closes the box with mrHelp
    // and asks for the topic.
    EXPECT_EQ(pedidos, (QStringList{tema(161001), tema(80838)}));
    EXPECT_TRUE(errores.isEmpty());

    // Once the program's help is gone the button only closes the box.
    ayuda.reset();
    const std::unique_ptr<QDialog> otra = d.creaVentana();
    otra->findChild<QPushButton *>(QStringLiteral("Help"))->click();
    // Still the two requests from before: the click on the second window added none.
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(ShellAyudaTest, f1ShowsTheContextOfTheFocusedControlOrOfItsNearestWindow)
{
    QWidget forma;
    forma.setProperty("helpCtx", 60665);
    auto *layout = new QVBoxLayout(&forma);
    auto *edit = new QLineEdit(&forma);
    auto *panel = new QWidget(&forma);
    // The panel carries its own context, nearer to the inner edit than the form's 60665, so F1
    // there must give 70714.
    panel->setProperty("helpCtx", 70714);
    auto *interno = new QLineEdit(panel);
    layout->addWidget(edit);
    layout->addWidget(panel);
    // Neither this window nor its edit has a helpCtx, so the search ends at context 0.
    QWidget sinAyuda;
    auto *suelto = new QLineEdit(&sinAyuda);

    CerrarEdicion cerrar(CerrarEdicion::Estilo::Actual);
    EXPECT_EQ(contextoAyuda(&cerrar), 95001);

    const struct
    {
        const char *caso;
        QWidget *destino;
        int contexto;
    } casos[] = {
        {"control of a form", edit, 60665},
        {"own context first", interno, 70714},
        {"form itself", &forma, 60665},
        {"close dialog", cerrar.findChild<QPushButton *>(), 95001},
        {"nothing", suelto, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_NE(c.destino, nullptr);
        // Both lists are emptied for each case, because the checks below compare them whole.
        pedidos.clear();
        errores.clear();
        QTest::keyClick(c.destino, Qt::Key_F1);
        // Context 0 is still sent to the viewer, as a line ending in "|0". The fake answers false
        // to it, and the error message follows from that.
        EXPECT_EQ(pedidos, QStringList{tema(c.contexto)});
        if (c.contexto == 0) {
            // No topic for context 0: the help's own message, not a crash.
            EXPECT_EQ(errores,
                      QStringList{QStringLiteral("# de contexto 0 no existe en el archivo Cardo.chm")});
        } else {
            EXPECT_TRUE(errores.isEmpty()) << errores.join(u'\n').toStdString();
        }
    }
    // F1 with a modifier is not the help key; F1 goes to the widget once the help is gone.
    pedidos.clear();
    // Neither of the two key presses may add a request, so one check at the end covers both.
    QTest::keyClick(edit, Qt::Key_F1, Qt::ControlModifier);
    ayuda.reset();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(ShellAyudaTest, theHelpMenuShowsItsTopicsInTheirFiles)
{
    struct Caso
    {
        const char *accion;
        QString pedido;
    };
    // Fixes only the command after the file name; the data that follows is left open, which is why
    // the loop compares the start of the line.
    const QString contenido = QStringLiteral("|%1|").arg(kAyudaTemaPorOmision);
    const Caso casos[] = {
        {"_H_Contenido", QStringLiteral("/opt/cardo/Cardo.chm") + contenido},
        {"_H_NuevoCardo", QStringLiteral("/opt/cardo/Version.chm") + contenido},
        {"_H_Glosario", tema(19)},
        {"_H_UsoTeclado", tema(21)},
        {"_H_ComoUsarAyuda", tema(20)},
    };
    // Ties the table to the menu: an action added to the program without a row here makes the test
    // fail.
    EXPECT_EQ(AyudaShell::accionesMenu().size(), qsizetype(std::size(casos)));
    for (const Caso &c : casos) {
        pedidos.clear();
        EXPECT_TRUE(ayuda->muestraMenu(QString::fromLatin1(c.accion))) << c.accion;
        ASSERT_EQ(pedidos.size(), 1) << c.accion;
        EXPECT_TRUE(pedidos.at(0).startsWith(c.pedido)) << c.accion << " " << pedidos.at(0).toStdString();
    }
    pedidos.clear();
    // An action that isn't a help topic is reported as not handled, and the viewer is not asked at
    // all.
    EXPECT_FALSE(ayuda->muestraMenu(QStringLiteral("_H_AcercaDe")));
    EXPECT_TRUE(pedidos.isEmpty());
}

// F1 on a program whose help is not installed: one clear message in the error box, and no folder
// of the computer in it.
TEST(ShellAyuda, f1WithoutHelpFilesSaysSoWithoutAnyPath)
{
    instalaVisorAyuda(std::make_unique<VisorAyudaLocal>());
    AyudaShell ayuda;
    // A precondition of the test: with something named Cardo beside the test program, the missing
    // help could not be taken for granted.
    ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Cardo")));
    QWidget ventana;
    auto *edit = new QLineEdit(&ventana);
    ventana.show();
    edit->setFocus();
    DialogScript cajas;
    // The answer has to be waiting before the key press, because the error box is answered by the
    // script and not by a user.
    cajas.answer(mrOk);
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(kAyudaNoInstalada));
    EXPECT_FALSE(cajas.shown()[0].mensaje.contains(u'/'));
    EXPECT_FALSE(cajas.shown()[0].mensaje.contains(QCoreApplication::applicationDirPath()));
    // The help menu's entries too.
    cajas.answer(mrOk);
    // True here means that the action was recognised, not that a topic was shown. The script keeps
    // the boxes already seen, so the count goes from one to two.
    EXPECT_TRUE(ayuda.muestraMenu(QStringLiteral("_H_Contenido")));
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8(kAyudaNoInstalada));
}

TEST(ShellAyuda, theHelpFileIsCardoChmInTheProgramsFolder)
{
    AyudaShell ayuda;
    EXPECT_EQ(ayuda.archivo(), QCoreApplication::applicationDirPath() + QStringLiteral("/Cardo.chm"));
}

} // namespace cardo
