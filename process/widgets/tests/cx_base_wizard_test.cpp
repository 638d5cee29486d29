/*
 * Drives the process wizard through its buttons and keys, with a small payroll wizard whose
 * starter is a lambda that each test supplies. Scripted answers stand in for the user:
 * DialogScript for message boxes, ModalScript for whole dialogs, both queued before the action
 * that needs them. The tests go from moving, checking and summing up, through cancelling and
 * failed starts, to the page skips of VelaCXWizard alone, and end with a real start against the
 * test server.
 */
#include "foundation/error.h"
#include "foundation/widgets/dialog_script.h"
#include "process/widgets/cx_base_wizard.h"
#include "process/widgets/resultado_dialogo.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace cardo {

// A payroll calculation wizard as the payroll subsystem builds them: a page with the year, a
// check that refuses an empty one, and the payroll calculation starter.
class CalculoPruebaWizard final : public CxBaseWizard
{
public:
    // The starter receives the parameter list when the wizard executes. Its true lets the wizard
    // close as accepted; false or an exception leaves it open for another try.
    explicit CalculoPruebaWizard(std::function<bool(const VelaParams &)> starter)
        : m_starter(std::move(starter))
    {
        setWindowTitle(QStringLiteral("Calcular Nómina"));
        setEncabezado(paginaParametros(), QStringLiteral("Calcular Nómina"),
                      QStringLiteral("Calcula la nómina del periodo activo."));
        m_year = new QLineEdit(QStringLiteral("2026"), paginaParametros());
        m_year->setObjectName(QStringLiteral("Year"));
        m_otro = new QLineEdit(paginaParametros());
        m_otro->setObjectName(QStringLiteral("Otro"));
        m_year->move(20, 20);
        m_otro->move(20, 50);
        auto *periodo = new QWidget;
        periodo->setObjectName(QStringLiteral("Periodo"));
        agregaPagina(periodo, QStringLiteral("Periodo"), QStringLiteral("Periodo a calcular."));
        setParametrosControl(m_year);
        advertencia()->setText(QStringLiteral("Se calculará la nómina de todos los empleados."));
        // The year is checked only when leaving page 0 forwards, so a user going back is not held
        // by an empty field. errorEnControl shows the message, and its result becomes canMove.
        wizard().setBeforeMove([this](int &, bool &canMove) {
            if (wizard().adelante() && wizard().esPaginaActual(0) && m_year->text().isEmpty()) {
                canMove = errorEnControl(QStringLiteral("El año no puede quedar vacío"), m_year);
            }
        });
    }

    QLineEdit *m_year;
    QLineEdit *m_otro;
    // How many extra descriptions cargaParametros adds, so that a test can make the summary longer
    // than its first two entries.
    int m_paramsExtra = 0;

protected:
    void cargaParametros() override
    {
        parameterList().addInteger(QStringLiteral("Year"), m_year->text().toInt());
        descripciones().addInteger(QString::fromUtf8("Año"), m_year->text().toInt());
        descripciones().addBoolean(QStringLiteral("Todos"), true);
        for (int i = 0; i < m_paramsExtra; ++i) {
            descripciones().addString(QStringLiteral("Extra%1").arg(i), QStringLiteral("x"));
        }
    }
    bool ejecutarWizard() override { return m_starter(parameterList()); }

private:
    std::function<bool(const VelaParams &)> m_starter;
};

struct CxBaseWizardTestKit
{
    static void click(QDialog &form, const char *boton)
    {
        form.findChild<QPushButton *>(QString::fromLatin1(boton))->click();
    }
    // Gives each label of the summary as text@y, so one comparison checks both the content and the
    // row. A caption and its value share a y: "Año:@22" and "2026@22" are one row. A VelaTextBox
    // is read through value(), a plain label through text().
    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList filas;
        for (QLabel *label : w.grupoParametros()->findChildren<QLabel *>()) {
            if (auto *valor = qobject_cast<VelaTextBox *>(label)) {
                filas << QStringLiteral("%1@%2").arg(valor->value()).arg(valor->y());
            } else {
                filas << QStringLiteral("%1@%2").arg(label->text()).arg(label->y());
            }
        }
        return filas;
    }
};

TEST(CxBaseWizard, movesValidatesAndSumsUp)
{
    using K = CxBaseWizardTestKit;
    int inicios = 0;
    // Counts the starts and accepts them, since the counter is already 1 at the first comparison.
    CalculoPruebaWizard w([&inicios](const VelaParams &) { return ++inicios > 0; });
    w.show();
    EXPECT_EQ(w.wizardControl()->currentIndex(), 0);
    EXPECT_TRUE(w.wizard().capturando());
    {
        // A refused move shows its message and stays.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.m_year->clear();
        K::click(w, "Siguiente");
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("El año no puede quedar vacío"));
        EXPECT_EQ(w.wizardControl()->currentIndex(), 0);
    }
    w.m_year->setText(QStringLiteral("2026"));
    // Enter in a field moves to the next field, not to the next page.
    w.m_year->setFocus();
    // The key goes to the wizard itself, not to the field, so it is the wizard's own handling of
    // Enter that moves the focus. focusWidget() tells the focused child of this window even when
    // the window is not the active one.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_EQ(w.focusWidget(), w.m_otro);
    EXPECT_EQ(w.wizardControl()->currentIndex(), 0);

    // Two moves are needed: from the parameters to Periodo, then to the execution page, where the
    // summary is built.
    K::click(w, "Siguiente");
    K::click(w, "Siguiente");
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(K::resumen(w), (QStringList{QString::fromUtf8("Año:@22"), QStringLiteral("2026@22"),
                                          QStringLiteral("Todos:@44"), QString::fromUtf8("Sí@44")}));
    // The summary starts at paramInicial.
    w.m_paramsExtra = 3;
    w.setParamInicial(3);
    K::click(w, "Anterior");
    K::click(w, "Siguiente");
    EXPECT_EQ(K::resumen(w), (QStringList{QStringLiteral("Extra1:@22"), QStringLiteral("x@22"),
                                          QStringLiteral("Extra2:@44"), QStringLiteral("x@44")}));
    testing::capturaSiSePide(&w, QStringLiteral("wizard_ejecucion"));
    K::click(w, "Ejecutar");
    EXPECT_EQ(inicios, 1);
    EXPECT_TRUE(w.wizard().ejecutado());
    EXPECT_FALSE(w.isVisible());
}

// A caption in a label font larger than its group's is shown whole: the captions' column is measured
// in the labels' own font.
TEST(CxBaseWizard, summaryCaptionsFitInTheLabelsOwnFont)
{
    CalculoPruebaWizard w([](const VelaParams &) { return true; });
    w.setStyleSheet(QStringLiteral("QGroupBox QLabel { font-size: 20pt; }"));
    w.show();
    w.descripciones().addString(QString::fromUtf8("Período de nómina a calcular"), QStringLiteral("1"));
    w.descripciones().addString(QStringLiteral("Tipo"), QStringLiteral("Semanal"));
    // Called directly, without passing through the pages, so the summary holds just the two
    // descriptions added above. Their captions are then found by names numbered from 1.
    w.muestraResumen();
    for (const char *nombre : {"ResumenEtiqueta1", "ResumenEtiqueta2"}) {
        SCOPED_TRACE(nombre);
        auto *label = w.findChild<QLabel *>(QString::fromLatin1(nombre));
        ASSERT_NE(label, nullptr);
        // The width the text needs is measured with the label's own metrics, after the style sheet
        // has enlarged its font.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

TEST(CxBaseWizard, summaryWithoutParameters)
{
    CalculoPruebaWizard w([](const VelaParams &) { return true; });
    // cargaParametros has not run, so descripciones is empty and a single sentence takes the place
    // of the rows.
    w.muestraResumen();
    EXPECT_EQ(CxBaseWizardTestKit::resumen(w),
              QStringList{QString::fromUtf8("El proceso no requiere parámetros.@20")});
}

TEST(CxBaseWizard, cancelEscAndAFailedExecution)
{
    using K = CxBaseWizardTestKit;
    // A start that fails (an error) or is refused (the starter says no) leaves the wizard open with
    // Apply enabled: the user may apply again, and the second try calls the starter again.
    enum class Inicio { Bien, Falla, Rehusa };
    const struct
    {
        const char *caso;
        std::vector<ModalResult> respuestas; // to the cancel confirmation
        bool porEsc;
        Inicio inicio;
    } casos[] = {
        {"cancel confirmed", {mrYes}, false, Inicio::Bien},
        {"cancel refused, then confirmed", {mrNo, mrYes}, false, Inicio::Bien},
        {"esc", {}, true, Inicio::Bien},
        {"failed execution, retried, then cancel", {mrYes}, false, Inicio::Falla},
        {"refused start, retried, then cancel", {mrYes}, false, Inicio::Rehusa},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Covers both the start that throws and the one that says no: in either case the wizard
        // must stay open and allow a retry.
        const bool falla = c.inicio != Inicio::Bien;
        DialogScript cajas;
        if (c.inicio == Inicio::Falla) {
            // Answers are used in the order they were queued, so the two error boxes come before
            // the cancel confirmation. A refused start gets no answer of its own here, because it
            // shows no box.
            cajas.answer({mrOk, mrOk}); // the error box of each try comes first
        }
        for (ModalResult r : c.respuestas) {
            cajas.answer(r);
        }
        ModalScript script;
        bool seguiaAbierto = false;
        bool reintento = false;
        int inicios = 0;
        // Queued now and run when muestraWizard shows the form. The wizard is built later, so the
        // lambda reaches it through the form it is given.
        script.answer([&](QDialog &form) {
            auto &w = static_cast<CalculoPruebaWizard &>(form);
            if (c.porEsc) {
                QTest::keyClick(&form, Qt::Key_Escape);
                return;
            }
            if (falla) {
                K::click(form, "Siguiente");
                K::click(form, "Siguiente");
                K::click(form, "Ejecutar");
                // Read between the two tries, while the first failure is the only one so far.
                seguiaAbierto = form.isVisible() && w.wizard().capturando() && w.ejecutar()->isEnabled();
                K::click(form, "Ejecutar");
                // The starter counts before it throws or refuses, so two clicks on Ejecutar must
                // give exactly 2.
                reintento = inicios == 2 && form.isVisible() && w.ejecutar()->isEnabled();
            }
            for (std::size_t i = 0; i < c.respuestas.size(); ++i) {
                K::click(form, "Salir");
                // Looks at the form after a refused cancel only. With {mrNo, mrYes} it is read
                // after the first click; with one answer the value noted by the retry above is
                // kept.
                if (i + 1 < c.respuestas.size()) {
                    seguiaAbierto = form.isVisible();
                }
            }
        });
        CalculoPruebaWizard w([&c, &inicios](const VelaParams &) -> bool {
            ++inicios;
            if (c.inicio == Inicio::Falla) {
                throw Error(QStringLiteral("Sin conexión"));
            }
            return c.inicio == Inicio::Bien;
        });
        // No case ends in an accepted start, so the result is false for all five, Esc included.
        EXPECT_FALSE(muestraWizard(w));
        EXPECT_EQ(seguiaAbierto, falla || c.respuestas.size() > 1);
        EXPECT_EQ(reintento, falla);
        if (c.inicio == Inicio::Falla) {
            ASSERT_GE(cajas.shown().size(), 1u);
            // The box joins a fixed first line and the exception's own text with CR LF.
            EXPECT_EQ(cajas.shown()[0].mensaje,
                      QString::fromUtf8("Error al ejecutar wizard\r\nSin conexión"));
        }
        // No answer may be left over: an unused one would mean that an expected box did not
        // appear.
        EXPECT_EQ(cajas.pendingAnswers(), 0);
    }
}

TEST(VelaCXWizard, specialSkipsChooseTheirPage)
{
    QStackedWidget paginas;
    for (int i = 0; i < 4; ++i) {
        paginas.addWidget(new QWidget);
    }
    VelaCXWizard wizard;
    wizard.setPageControl(&paginas);
    wizard.setSaltoEspecial(true);
    int movidas = 0;
    wizard.setAfterMove([&movidas] { ++movidas; });
    // With special skips the handler itself chooses the page by writing destino: two pages on or
    // two back from the current one.
    wizard.setBeforeMove(
        [&wizard](int &destino, bool &) { destino = wizard.paginaActual() + (wizard.adelante() ? 2 : -2); });
    wizard.primero();
    // Two back from page 0 would be -2; the page stays at 0 and the call still gives true.
    EXPECT_TRUE(wizard.saltarAtrasEspecial(VelaCXWizard::Boton::Back)); // the first page: no move
    EXPECT_EQ(paginas.currentIndex(), 0);
    wizard.saltarAdelanteEspecial(VelaCXWizard::Boton::Next);
    EXPECT_EQ(paginas.currentIndex(), 2);
    wizard.saltarAtrasEspecial(VelaCXWizard::Boton::Back);
    EXPECT_EQ(paginas.currentIndex(), 0);
    // Four calls were made since the counter was set, and three of them reach the after-move
    // handler.
    EXPECT_EQ(movidas, 3);
    // Without a handler the page stays.
    wizard.setBeforeMove({});
    wizard.saltarAdelanteEspecial(VelaCXWizard::Boton::Next);
    EXPECT_EQ(paginas.currentIndex(), 0);
}

// From the wizard to the result dialog and the process log, against the stand-in server.
class CxBaseWizardEndToEndTest : public EndToEndTest
{
};

TEST_F(CxBaseWizardEndToEndTest, aWizardStartsTheCalculationAndItsResultOpensTheLog)
{
    using K = CxBaseWizardTestKit;
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DmProcesos dm([] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
    dm.setMuestraResultado(muestraResultadoDialogo());
    std::vector<ProcessInfo> terminados;
    std::vector<int> bitacoras;
    std::vector<int> refrescados;
    // dm is declared first and outlives the vectors that the lambdas write to. receptor is
    // declared after them, so it is destroyed before them and its connections end with it.
    QObject receptor;
    QObject::connect(&dm, &DmProcesos::procesoTerminado, &receptor,
                     [&terminados](const ProcessInfo &info) { terminados.push_back(info); });
    QObject::connect(&dm, &DmProcesos::bitacoraLeida, &receptor,
                     [&bitacoras](int folio) { bitacoras.push_back(folio); });
    QObject::connect(&dm, &DmProcesos::datosProcesoCambiados, &receptor,
                     [&refrescados](int proceso) { refrescados.push_back(proceso); });

    ModalScript script;
    // The first answer serves the wizard and the next one the result dialog, in the order they
    // open.
    script.answer([](QDialog &form) {
        K::click(form, "Siguiente");
        K::click(form, "Siguiente");
        K::click(form, "Ejecutar");
    });
    script.answer([](QDialog &form) { K::click(form, "Cancelar"); }); // "&Ver Bitácora"
    CalculoPruebaWizard w(
        [&dm](const VelaParams &parametros) { return dm.inicia(17, parametros, ListaProceso::Ninguna); });
    EXPECT_TRUE(muestraWizard(w));
    // Keeps the event loop turning, for at most 60'000 ms, so that the run's end can arrive. It is
    // an ASSERT because terminados[0] is read below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminados.size() == 1; }, 60'000));
    // Two dialogs and no more: the wizard, listed with an empty string, then the result dialog.
    EXPECT_EQ(script.shown(), (std::vector<QString>{QString(), QStringLiteral("WizardFeedback")}));
    EXPECT_EQ(terminados[0].status(), ProcessStatus::epsOK);
    // The log that was read belongs to the run that has just ended: the folios must match.
    EXPECT_EQ(bitacoras, std::vector<int>{terminados[0].folio()});
    EXPECT_EQ(dm.cdsBitacora().recordCount(), 1);
    EXPECT_EQ(refrescados, std::vector<int>{17});
    EXPECT_EQ(dm.procesosActivos(), 0);
}

} // namespace cardo
