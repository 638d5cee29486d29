/*
 * Triggers ribbon actions of the main window and answers the modal forms they open, checking the
 * captions in one test and a finished process in the other. Both tests queue their answers in a
 * ModalScript before trigger(), because a form has to find its answer waiting when it opens. The
 * first test also turns the message boxes its DialogScript collected into failures.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "asistencia/widgets/wizards_autorizacion.h"
#include "foundation/widgets/dialog_script.h"
#include "process/dm_procesos.h"
#include "process/widgets/wizard_feedback.h"
#include "session/dm_cliente.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The attendance wizards of authorizations, holidays and classifications as the main window opens
// them, against the stand-in server with the administrator's session.
class ShellWizardsAutorizacionTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        arrancaEnEmpresaDemo();
    }
};

// Each ribbon action opens its wizard, with the process's caption.
TEST_F(ShellWizardsAutorizacionTest, eachRibbonActionOpensItsWizard)
{
    const struct
    {
        const char *accion;
        const char *titulo;
    } casos[] = {
        {"_Asi_ExtrasPermisosGlobales", "Autorización de Extras y Permisos Globales"},
        {"_Asi_IntercambioFestivo", "Intercambio de festivos"},
        {"_Asi_CancelarExcepcionesFestivos", "Cancelación de Excepciones de Festivos"},
        {"_Asi_RegistrarExcepcionesFestivo", "Registro Excepciones de Festivos"},
        {"_Asi_AutorizacionPreNomina", "Autorización Prenómina"},
        {"_Asi_ImportarClasificacionesTemporales", "Importación de Clasificaciones Temporales"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.accion);
        QAction *a = shell->acciones().accion(QString::fromLatin1(c.accion));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        ModalScript forms;
        QString titulo;
        // The cast is checked with EXPECT_NE because an ASSERT would return from this lambda on a
        // form of another type, skipping the caption and the close().
        forms.answer([&](QDialog &d) {
            auto *w = qobject_cast<CxBaseWizard *>(&d);
            EXPECT_NE(w, nullptr) << d.objectName().toStdString();
            titulo = d.windowTitle();
            d.close();
        });
        DialogScript cajas;
        a->trigger();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        // No pending answers means that a form did open and took the queued one.
        EXPECT_EQ(forms.pendingAnswers(), 0);
        for (const auto &caja : cajas.shown()) {
            ADD_FAILURE() << caja.mensaje.toStdString();
        }
    }
}

// Through the main window the global authorization reaches the stand-in with the session's date and
// rights: cancelling the temporary schedules of the attendance date for the active employee.
TEST_F(ShellWizardsAutorizacionTest, theGlobalAuthorizationRunsFromTheRibbon)
{
    // The count before the run is also the index of the new entry: with 2 processes listed, the
    // new one is read by copia(2) and the count must become 3.
    const int antes = dm->procesos().listaProcesos().count();
    ModalScript forms;
    forms.answer([&](QDialog &d) {
        auto *w = qobject_cast<WizAsistAutorizarHoras *>(&d);
        ASSERT_NE(w, nullptr);
        w->lTemporales()->setChecked(true);
        w->siguiente()->click();
        w->rbLista()->setChecked(true);
        // Stops at the execution page however many pages lie between, and gives up after 4 clicks,
        // so a page that refuses to advance fails the ASSERT below instead of looping forever.
        for (int i = 0; i < 4 && w->wizardControl()->currentWidget() != w->paginaEjecucion(); ++i) {
            w->siguiente()->click();
        }
        ASSERT_EQ(w->wizardControl()->currentWidget(), w->paginaEjecucion());
        w->ejecutar()->click();
    });
    // Answers the form that follows the wizard: a feedback form gets its ok pressed, and a form of
    // another type is just closed.
    forms.answer([](QDialog &d) {
        if (auto *resultado = qobject_cast<WizardFeedback *>(&d)) {
            resultado->ok()->click();
        }
        d.close();
    });
    DialogScript cajas;
    shell->acciones().accion(QStringLiteral("_Asi_ExtrasPermisosGlobales"))->trigger();
    // Both conditions are needed, since the forms may be done while a process is still pending.
    // qWaitFor keeps the event loop turning and gives up after 60'000 ms.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return forms.pendingAnswers() == 0 && dm->procesos().procesosPendientes() == 0; }, 60'000));
    ASSERT_EQ(dm->procesos().listaProcesos().count(), antes + 1);
    const ProcessInfo info = dm->procesos().listaProcesos().copia(antes);
    EXPECT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
    EXPECT_EQ(info.proceso(), 13);
}

} // namespace cardo
