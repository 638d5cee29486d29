#include "shell/acciones_shell.h"
#include "shell/acciones_shell_tabla.h"
#include "shell/atajos_ribbon.h"
#include "shell/ribbon_shell.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "test_support/captura_skin.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace cardo {

// The ribbon over a line edit that has the focus, in a shown and active window, so that keys
// travel the way the user's do: shortcut override first, then the focused widget.
class ShellAtajosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DestinosAccionesShell destinos;
        destinos.formaDisponible = [](int) { return true; };
        destinos.abreForma = [](int) {};
        destinos.estado = [] {
            EstadoAccionesShell estado;
            estado.empresaAbierta = true;
            estado.hayFormas = true;
            return estado;
        };
        acciones = std::make_unique<AccionesShell>(std::move(destinos), &ventana);
        acciones->setComando(QStringLiteral("_E_Agregar"), [] {});
        ribbon = new RibbonShell(*acciones, &ventana);
        edit = new QLineEdit(&ventana);
        auto *layout = new QVBoxLayout(&ventana);
        layout->addWidget(ribbon);
        layout->addWidget(edit);
        ventana.resize(1100, 260);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    // Every tab shown, as for an administrator with a company open.
    void todasLasTabs()
    {
        ContextoDerechosShell c;
        c.tieneDerecho = [](int, int) { return true; };
        c.tieneAlgunDerecho = [](int) { return true; };
        c.empresaAbierta = true;
        acciones->prendeApagaAcciones(c);
        ribbon->prendeApaga(c, false);
        acciones->actualiza();
    }

    void alt()
    {
        QTest::keyPress(edit, Qt::Key_Alt);
        QTest::keyRelease(edit, Qt::Key_Alt);
    }

    QString actual() const { return ribbon->currentWidget()->objectName(); }
    AtajosRibbon &atajos() const { return ribbon->atajos(); }

    // The letters shown, in tab order.
    QString letras() const
    {
        QString texto;
        for (int i = 0; i < ribbon->count(); ++i) {
            if (QLabel *l = atajos().etiqueta(ribbon->widget(i)->objectName())) {
                texto += l->text();
            }
        }
        return texto;
    }

    QWidget ventana;
    std::unique_ptr<AccionesShell> acciones;
    RibbonShell *ribbon = nullptr;
    QLineEdit *edit = nullptr;
};

TEST_F(ShellAtajosTest, altAloneShowsTheTipsOfTheVisibleTabsAndALetterOpensItsTab)
{
    ribbon->sinEmpresa(false);
    // The skin of the pictures goes on before the tips show.
    testing::capturaSiSePide(&ventana, QStringLiteral("shell_atajos_antes"));
    EXPECT_FALSE(atajos().visibles());
    alt();
    ASSERT_TRUE(atajos().visibles());
    // Without a company only the tabs that are always shown carry a visible tip.
    EXPECT_EQ(letras(), QStringLiteral("AEVY"));
    // Each label sits over its own tab.
    QTabBar *barra = ribbon->tabBar();
    for (const char *nombre : {"TabArchivo", "TabEditar", "TabVentana", "TabAyuda"}) {
        SCOPED_TRACE(nombre);
        QLabel *l = atajos().etiqueta(QString::fromLatin1(nombre));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isVisible());
        const QRect tab = barra->tabRect(ribbon->indexOf(ribbon->tab(QString::fromLatin1(nombre))));
        ASSERT_EQ(l->parentWidget(), ribbon);
        const QPoint centro = barra->mapFrom(ribbon, l->geometry().center());
        EXPECT_TRUE(tab.contains(QPoint(centro.x(), tab.center().y()))) << centro.x();
    }
    testing::capturaSiSePide(&ventana, QStringLiteral("shell_atajos_ribbon"));
    // A resized window keeps its tips.
    ventana.resize(900, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(letras(), QStringLiteral("AEVY"));
    // A letter that no visible tab carries is swallowed and the tips stay.
    QTest::keyClick(edit, Qt::Key_M);
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_TRUE(atajos().visibles());
    EXPECT_EQ(actual(), QStringLiteral("TabEditar"));
    QTest::keyClick(edit, Qt::Key_V);
    EXPECT_EQ(actual(), QStringLiteral("TabVentana"));
    EXPECT_FALSE(atajos().visibles());
    EXPECT_EQ(edit->text(), QString());
    // Once the tips are gone letters are typed again.
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->text(), QStringLiteral("y"));
    EXPECT_EQ(actual(), QStringLiteral("TabVentana"));
}

TEST_F(ShellAtajosTest, escapeAltAClickOrAnotherKeyHideTheTips)
{
    const struct
    {
        const char *caso;
        std::function<void()> oculta;
        const char *texto;
    } casos[] = {
        {"escape", [this] { QTest::keyClick(edit, Qt::Key_Escape); }, ""},
        {"alt", [this] { alt(); }, ""},
        {"click", [this] { QTest::mouseClick(edit, Qt::LeftButton); }, ""},
        // Any other key hides them and does its own work.
        {"digit", [this] { QTest::keyClick(edit, Qt::Key_7); }, "7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        edit->clear();
        alt();
        ASSERT_TRUE(atajos().visibles());
        c.oculta();
        EXPECT_FALSE(atajos().visibles());
        EXPECT_EQ(ribbon->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^KeyTip_"))).size(), 0);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(actual(), QStringLiteral("TabEditar"));
    }
    // Alt held with another key is no Alt alone: no tips.
    QTest::keyClick(edit, Qt::Key_B, Qt::AltModifier);
    EXPECT_FALSE(atajos().visibles());
}

TEST_F(ShellAtajosTest, aSharedLetterGoesToEachOfItsTabsInTurn)
{
    todasLasTabs();
    alt();
    EXPECT_EQ(letras(), QStringLiteral("AEMXCSNISVY"));
    const char *esperadas[] = {"TabAsistencia", "TabSistema", "TabAsistencia"};
    for (const char *tab : esperadas) {
        QTest::keyClick(edit, Qt::Key_S);
        EXPECT_EQ(actual(), QLatin1String(tab));
        // The tips stay while the letter is shared, so that it can be pressed again.
        EXPECT_TRUE(atajos().visibles());
    }
    QTest::keyClick(edit, Qt::Key_N);
    EXPECT_EQ(actual(), QStringLiteral("TabNomina"));
    EXPECT_FALSE(atajos().visibles());

    // Alt with the letter, without the tips, the same way.
    for (const char *tab : esperadas) {
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(actual(), QLatin1String(tab));
        EXPECT_FALSE(atajos().visibles());
    }
    // With the attendance tab hidden the letter opens the system tab alone.
    ribbon->sinEmpresa(true);
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(actual(), QStringLiteral("TabSistema"));
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(actual(), QStringLiteral("TabSistema"));
    // A hidden tab's letter opens nothing.
    EXPECT_EQ(atajos().tabDeLetra(u'M'), -1);
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(ShellAtajosTest, altWithATabsLetterWinsOverAButtonMnemonic)
{
    // "&Agregar" on the edit tab has the mnemonic Alt+A, which is also the file tab's tip. A
    // mnemonic presses its button at once (the click follows on a timer).
    QToolButton *agregar = ribbon->boton(QStringLiteral("EOperaciones_btnAgregar"));
    ASSERT_NE(agregar, nullptr);
    ASSERT_EQ(actual(), QStringLiteral("TabEditar"));
    ASSERT_TRUE(agregar->isEnabled());
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(actual(), QStringLiteral("TabArchivo"));
    EXPECT_FALSE(agregar->isDown());
    QTest::keyClick(edit, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(actual(), QStringLiteral("TabEditar"));
    // Without a tab of the letter the mnemonic presses its button as before.
    ribbon->tab(QStringLiteral("TabArchivo"))->setProperty("keyTip", QString());
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(actual(), QStringLiteral("TabEditar"));
    EXPECT_TRUE(agregar->isDown());
}

} // namespace cardo
