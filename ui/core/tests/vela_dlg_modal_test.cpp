#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui_core_test_support.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>

namespace cardo {

// A dialog with two edits, a memo and a grid, counting how many were ever created.
class UiCorePruebaDlg final : public VelaDlgModal
{
public:
    UiCorePruebaDlg()
    {
        ++s_creados;
        setObjectName(QStringLiteral("PruebaDlg"));
        auto *layout = new QVBoxLayout(areaCliente());
        m_uno = new QLineEdit(areaCliente());
        m_uno->setObjectName(QStringLiteral("Uno"));
        m_dos = new QLineEdit(areaCliente());
        m_dos->setObjectName(QStringLiteral("Dos"));
        m_memo = new QPlainTextEdit(areaCliente());
        m_memo->setObjectName(QStringLiteral("Memo"));
        m_grid = new QTableWidget(2, 2, areaCliente());
        m_grid->setObjectName(QStringLiteral("Grid"));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                m_grid->setItem(row, column,
                                new QTableWidgetItem(QStringLiteral("c%1%2").arg(row).arg(column)));
            }
        }
        layout->addWidget(m_uno);
        layout->addWidget(m_dos);
        layout->addWidget(m_memo);
        layout->addWidget(m_grid);
    }

    static inline int s_creados = 0;
    QLineEdit *m_uno;
    QLineEdit *m_dos;
    QPlainTextEdit *m_memo;
    QTableWidget *m_grid;
};

static UiCorePruebaDlg &uiCorePruebaDlg(QDialog &form)
{
    QApplication::setActiveWindow(&form);
    uiCoreProcesaEventos();
    return static_cast<UiCorePruebaDlg &>(form);
}

TEST(VelaDlgModal, enterMovesTheFocusInsteadOfClosing)
{
    UiCorePruebaDlg dlg;
    ModalScript script;
    script.answer([](QDialog &form) {
        UiCorePruebaDlg &d = uiCorePruebaDlg(form);
        d.m_uno->setFocus(Qt::TabFocusReason);
        uiCoreTeclea(d.m_uno, QStringLiteral("{Enter}"));
        EXPECT_TRUE(d.m_dos->hasFocus());
        EXPECT_TRUE(d.isVisible());
        uiCoreTeclea(d.m_dos, QStringLiteral("{ShiftEnter}"));
        EXPECT_TRUE(d.m_uno->hasFocus());

        d.m_memo->setFocus(Qt::TabFocusReason);
        uiCoreTeclea(d.m_memo, QStringLiteral("a{Enter}b"));
        EXPECT_EQ(d.m_memo->toPlainText(), QStringLiteral("a\nb"));
        EXPECT_TRUE(d.m_memo->hasFocus());

        // A cell editor takes its Enter: the edit is committed and the form stays open.
        d.m_grid->setFocus(Qt::TabFocusReason);
        d.m_grid->setCurrentCell(0, 0);
        d.m_grid->editItem(d.m_grid->item(0, 0));
        uiCoreProcesaEventos();
        ASSERT_TRUE(d.m_grid->isAncestorOf(QApplication::focusWidget()));
        uiCoreTeclea(QApplication::focusWidget(), QStringLiteral("x{Enter}"));
        EXPECT_EQ(d.m_grid->item(0, 0)->text(), QStringLiteral("x"));
        EXPECT_TRUE(d.isVisible());

        d.ok()->setFocus(Qt::TabFocusReason);
        uiCoreTeclea(d.ok(), QStringLiteral("{Enter}"));
    });
    // A grid that does not take Enter activates its row and lets the default button answer.
    script.answer([](QDialog &form) {
        UiCorePruebaDlg &d = uiCorePruebaDlg(form);
        QSignalSpy activadas(d.m_grid, &QTableWidget::activated);
        d.m_grid->setFocus(Qt::TabFocusReason);
        d.m_grid->setCurrentCell(1, 1);
        uiCoreTeclea(d.m_grid, QStringLiteral("{Enter}"));
        EXPECT_EQ(activadas.count(), 1);
    });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(VelaDlgModal, buttonsAndEscapeGiveTheirResults)
{
    UiCorePruebaDlg dlg;
    EXPECT_EQ(dlg.ok()->objectName(), QStringLiteral("OK"));
    EXPECT_EQ(dlg.ok()->text(), QStringLiteral("  &OK"));
    EXPECT_EQ(dlg.ok()->toolTip(), QStringLiteral("Aceptar y Escribir Datos"));
    EXPECT_EQ(dlg.cancelar()->objectName(), QStringLiteral("Cancelar"));
    EXPECT_EQ(dlg.cancelar()->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(dlg.cancelar()->toolTip(), QStringLiteral("Cancelar Cambios"));
    EXPECT_EQ(dlg.panelBotones()->objectName(), QStringLiteral("PanelBotones"));

    ModalScript script;
    script.answer([](QDialog &form) { QTest::mouseClick(uiCorePruebaDlg(form).ok(), Qt::LeftButton); });
    script.answer([](QDialog &form) { QTest::mouseClick(uiCorePruebaDlg(form).cancelar(), Qt::LeftButton); });
    script.answer([](QDialog &form) {
        UiCorePruebaDlg &d = uiCorePruebaDlg(form);
        d.m_dos->setFocus(Qt::TabFocusReason);
        uiCoreTeclea(d.m_dos, QStringLiteral("{Esc}"));
    });
    script.answer([](QDialog &form) { form.close(); });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    EXPECT_EQ(script.shown().size(), 4u);
}

// The form kept is shown again with its window of the window system, answers its clicks after
// another modal dialog came and went while it was hidden, and tells each end of its run.
TEST(VelaDlgModal, abreDlgModalCreatesTheFormOnce)
{
    QPointer<UiCorePruebaDlg> forma;
    const int antes = UiCorePruebaDlg::s_creados;
    WId ventana = 0;
    ModalScript script;
    script.answer([&ventana](QDialog &form) {
        ventana = form.winId();
        uiCorePruebaDlg(form).m_uno->setText(QStringLiteral("guardado"));
        uiCorePruebaDlg(form).ok()->click();
    });
    script.answer([](QDialog &form) { uiCorePruebaDlg(form).ok()->click(); });
    script.answer([&ventana](QDialog &form) {
        EXPECT_EQ(form.winId(), ventana);
        EXPECT_EQ(uiCorePruebaDlg(form).m_uno->text(), QStringLiteral("guardado"));
        QTest::mouseClick(uiCorePruebaDlg(form).cancelar(), Qt::LeftButton);
    });
    EXPECT_EQ(abreDlgModal(forma), mrOk);
    QSignalSpy finales(forma.data(), &QDialog::finished);
    {
        UiCorePruebaDlg otro;
        EXPECT_EQ(ejecutaModal(otro), mrOk);
    }
    EXPECT_EQ(abreDlgModal(forma), mrCancel);
    ASSERT_EQ(finales.count(), 1);
    EXPECT_EQ(finales.at(0).at(0).toInt(), mrCancel);
    EXPECT_FALSE(forma->isVisible());
    EXPECT_EQ(UiCorePruebaDlg::s_creados, antes + 2);
    EXPECT_EQ(forma->parent(), nullptr);
    delete forma.data();
    EXPECT_TRUE(forma.isNull());
}

// Where a dialog opens, given the action done while it is up.
static QPoint uiCoreDondeAbre(UiCorePruebaDlg &dlg, const std::function<void(QDialog &)> &mientras = {})
{
    QPoint donde;
    ModalScript script;
    script.answer([&](QDialog &form) {
        donde = form.pos();
        if (mientras) {
            mientras(form);
        }
        uiCorePruebaDlg(form).ok()->click();
    });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    return donde;
}

// A kept dialog shown again opens where a new one would: centred over its window after the window
// moved, changed size or came back, in the same place when nothing changed, and centred again
// after the window system moved it while it was up. Without a parent it is centred the same way.
TEST(VelaDlgModal, aKeptDialogOpensWhereANewOneWould)
{
    QWidget ventana;
    ventana.setGeometry(60, 50, 640, 420);
    ventana.show();
    uiCoreProcesaEventos();
    UiCorePruebaDlg guardado;
    guardado.setParent(&ventana, guardado.windowFlags());
    const auto nuevo = [&ventana] {
        UiCorePruebaDlg otro;
        otro.setParent(&ventana, otro.windowFlags());
        return uiCoreDondeAbre(otro);
    };
    const QPoint primera = uiCoreDondeAbre(guardado);
    struct Caso
    {
        const char *nombre;
        std::function<void()> cambio;
    };
    const Caso casos[] = {
        {"nothing changed", [] {}},
        {"the window moved", [&ventana] { ventana.move(300, 200); }},
        {"the window changed size", [&ventana] { ventana.resize(900, 600); }},
        {"the window came back", [&ventana] { ventana.setGeometry(60, 50, 640, 420); }},
    };
    for (const Caso &caso : casos) {
        caso.cambio();
        uiCoreProcesaEventos();
        EXPECT_EQ(uiCoreDondeAbre(guardado), nuevo()) << caso.nombre;
    }
    EXPECT_EQ(uiCoreDondeAbre(guardado), primera);
    const QPoint movida = primera + QPoint(120, 90);
    uiCoreDondeAbre(guardado, [&movida, &primera](QDialog &form) {
        form.windowHandle()->setPosition(movida);
        uiCoreProcesaEventos();
        EXPECT_NE(form.pos(), primera);
    });
    EXPECT_EQ(uiCoreDondeAbre(guardado), primera) << "moved by the window system";

    UiCorePruebaDlg sinPadre;
    uiCoreDondeAbre(sinPadre);
    UiCorePruebaDlg otroSinPadre;
    EXPECT_EQ(uiCoreDondeAbre(sinPadre), uiCoreDondeAbre(otroSinPadre));
}

// Counts the notices that a modal dialog blocks or frees the windows.
class UiCoreCuentaBloqueos final : public QObject
{
public:
    int bloqueos = 0;
    int liberaciones = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        bloqueos += evento->type() == QEvent::WindowBlocked ? 1 : 0;
        liberaciones += evento->type() == QEvent::WindowUnblocked ? 1 : 0;
        return false;
    }
};

// Under the program's rule, a modal dialog's show and hide tell each shown window once, and none
// of its controls, nor a hidden dialog with its controls; the window and its controls are blocked
// all the same, a control with a window of the window system of its own among them: a click on
// either while the dialog is up does not reach it, and one after it does. (A control made native
// makes its siblings native too; without the rule each of them would hear every notice twice,
// from its own window and from its parent.)
TEST(VelaDlgModal, theBlockNoticesReachTheShownWindowsOnly)
{
    avisaBloqueoSoloAVentanas();
    avisaBloqueoSoloAVentanas();
    QWidget ventana;
    auto *visible = new QPushButton(QStringLiteral("Uno"), &ventana);
    auto *nativo = new QPushButton(QStringLiteral("Dos"), &ventana);
    nativo->setAttribute(Qt::WA_NativeWindow);
    nativo->move(0, 40);
    auto *oculto = new QFrame(&ventana);
    auto *dentroDeOculto = new QLineEdit(oculto);
    oculto->hide();
    ventana.resize(200, 100);
    ventana.show();
    ASSERT_NE(visible->windowHandle(), nullptr);
    ASSERT_NE(nativo->windowHandle(), nullptr);
    UiCorePruebaDlg guardado;
    {
        ModalScript antes;
        antes.answer([](QDialog &form) { uiCorePruebaDlg(form).ok()->click(); });
        ASSERT_EQ(ejecutaModal(guardado), mrOk);
    }
    UiCoreCuentaBloqueos enVentana;
    UiCoreCuentaBloqueos enControles;
    UiCoreCuentaBloqueos enGuardado;
    ventana.installEventFilter(&enVentana);
    for (QObject *control : std::initializer_list<QObject *>{visible, nativo, oculto, dentroDeOculto}) {
        control->installEventFilter(&enControles);
    }
    guardado.m_uno->installEventFilter(&enGuardado);
    guardado.installEventFilter(&enGuardado);
    // A click as the window system gives it, to the control's window (each is native here).
    const auto clic = [](QPushButton *boton) {
        QTest::mouseClick(boton->windowHandle(), Qt::LeftButton, {}, boton->rect().center());
    };
    QSignalSpy pulsado(visible, &QPushButton::clicked);
    QSignalSpy pulsadoNativo(nativo, &QPushButton::clicked);
    UiCorePruebaDlg otro;
    ModalScript script;
    script.answer([&](QDialog &form) {
        EXPECT_EQ(enVentana.bloqueos, 1);
        clic(visible);
        clic(nativo);
        EXPECT_EQ(pulsado.count() + pulsadoNativo.count(), 0) << "the window is blocked";
        uiCorePruebaDlg(form).ok()->click();
    });
    EXPECT_EQ(ejecutaModal(otro), mrOk);
    EXPECT_EQ(enVentana.liberaciones, 1);
    EXPECT_EQ(enControles.bloqueos + enControles.liberaciones, 0);
    EXPECT_EQ(enGuardado.bloqueos + enGuardado.liberaciones, 0);
    clic(visible);
    clic(nativo);
    EXPECT_EQ(pulsado.count(), 1) << "and free again";
    EXPECT_EQ(pulsadoNativo.count(), 1);
}

TEST(VelaDlgModal, enterReadsEachFieldAndStopsAtOneThatIsNotADate)
{
    VelaDlgModal dlg;
    dlg.setObjectName(QStringLiteral("DlgCampos"));
    auto *layout = new QVBoxLayout(dlg.areaCliente());
    auto *fecha = new VelaFecha(dlg.areaCliente());
    fecha->setObjectName(QStringLiteral("Fecha"));
    fecha->setValue(DateTime::encodeDate(2035, 3, 15));
    auto *monto = new VelaNumero(dlg.areaCliente());
    monto->setObjectName(QStringLiteral("Monto"));
    monto->setMascaraNumerica(MascaraNumerica::mnPesos);
    layout->addWidget(fecha);
    layout->addWidget(monto);
    ModalScript script;
    script.answer([fecha, monto](QDialog &form) {
        QApplication::setActiveWindow(&form);
        fecha->setFocus(Qt::TabFocusReason);
        uiCoreTeclea(fecha, QStringLiteral("{Up}{Enter}"));
        EXPECT_EQ(fecha->value(), DateTime::encodeDate(2035, 3, 16));
        EXPECT_TRUE(monto->hasFocus());
        uiCoreTeclea(monto, QStringLiteral("1500.5{ShiftEnter}"));
        EXPECT_DOUBLE_EQ(monto->value(), 1500.5);
        EXPECT_TRUE(fecha->hasFocus());
        uiCoreTeclea(fecha, QStringLiteral("3102{Enter}"));
        EXPECT_TRUE(fecha->hasFocus());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(fecha->value(), DateTime::encodeDate(2035, 3, 16));
        uiCoreTeclea(fecha, QStringLiteral("{Esc}"));
    });
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
}

TEST(ModalScript, aFormLeftOpenOrWithoutAnswerThrows)
{
    UiCorePruebaDlg dlg;
    ModalScript script;
    EXPECT_THROW(ejecutaModal(dlg), std::logic_error);
    script.answer([](QDialog &) {});
    EXPECT_THROW(ejecutaModal(dlg), std::logic_error);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_THROW(ModalScript otro, std::logic_error);
}

} // namespace cardo
