#pragma once

#include "appserver/tests/appserver_module_support.h"
#include "process/dm_procesos.h"
#include "process/process_info.h"
#include "process/widgets/cx_base_wizard.h"
#include "process/widgets/wizard_feedback.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QAction>
#include <QDialog>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

// The main window against the stand-in server in process: the client's settings file points at
// the server, and the data modules and the window are made as the program makes them.
class ShellServidorTest : public AppserverModuleTest
{
protected:
    void TearDown() override;

    // Writes the client's settings file for the server and points the transport at it;
    // conTablero: the start board opens with a company. Returns the file's path.
    QString preparaCliente(bool conTablero);
    // The data modules and the main window over the settings file, with the command line's
    // credentials (empty: none).
    void creaShell(const QString &credenciales = {});
    // Logs in through the login dialog, as the user types it.
    bool entra(const QString &usuario, const QString &clave);
    // Logs the demo's administrator in, shows the window at a desktop's size and opens the demo
    // company, as a start of the program does.
    void entraEmpresaDemo();
    // The client prepared, the window made and the demo company opened by its administrator.
    void arrancaEnEmpresaDemo();
    // The client prepared and the window made, the client's today the server's (the demo company's
    // periods are around it).
    void preparaEnElDiaDelServidor();
    // The demo company's database on the server.
    QSqlDatabase demo() const { return server->storage().empresa(QStringLiteral("DEMO")); }

    // Moves a wizard on to its summary page.
    static void alResumen(CxBaseWizard &w)
    {
        for (int i = 0; i < 8 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    }

    // Triggers the ribbon's action; its wizard goes to `conduce` (which presses Aplicar), further
    // windows (a verification grid) to `otros`, and the result window of the run is closed with OK
    // (or with "&Ver Bitácora", the run's log viewer then going to `bitacora`). Answers the folio
    // of the run.
    template <class Wizard>
    int corre(const char *accion, const std::function<void(Wizard &)> &conduce,
              std::vector<ModalScript::Action> otros = {}, ModalScript::Action bitacora = {})
    {
        const int antes = dm->procesos().listaProcesos().count();
        ModalScript forms;
        bool visto = false;
        forms.answer([&](QDialog &d) {
            auto *w = qobject_cast<Wizard *>(&d);
            EXPECT_NE(w, nullptr) << d.objectName().toStdString();
            if (w != nullptr) {
                visto = true;
                conduce(*w);
                testing::capturaSiSePide(w, QStringLiteral("shell_road_%1").arg(QLatin1String(accion)));
            }
            d.close();
        });
        for (ModalScript::Action &otro : otros) {
            forms.answer(std::move(otro));
        }
        const bool verBitacora = bool(bitacora);
        forms.answer([verBitacora](QDialog &d) {
            auto *resultado = qobject_cast<WizardFeedback *>(&d);
            EXPECT_NE(resultado, nullptr) << d.objectName().toStdString();
            if (resultado != nullptr) {
                (verBitacora ? resultado->cancelar() : resultado->ok())->click();
            }
            d.close();
        });
        if (verBitacora) {
            forms.answer(std::move(bitacora));
        }
        QAction *a = shell->acciones().accion(QString::fromLatin1(accion));
        EXPECT_NE(a, nullptr);
        if (a == nullptr) {
            return 0;
        }
        EXPECT_TRUE(a->isEnabled()) << accion;
        a->trigger();
        EXPECT_TRUE(visto) << accion;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return forms.pendingAnswers() == 0 && dm->procesos().procesosPendientes() == 0; }, 60'000))
            << accion;
        EXPECT_EQ(dm->procesos().listaProcesos().count(), antes + 1) << accion;
        if (dm->procesos().listaProcesos().count() <= antes) {
            return 0;
        }
        const ProcessInfo info = dm->procesos().listaProcesos().copia(antes);
        EXPECT_EQ(info.status(), ProcessStatus::epsOK) << accion << " " << info.error().toStdString();
        return info.folio();
    }

    QString registro;
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
};

// The titles of the grid's shown columns and the texts of its first rows (soloTextos: only the
// cells of text fields, which a spreadsheet keeps as the grid shows them).
QStringList textosGrid(const QTableView &grid, int renglones, bool soloTextos = false);
// The spreadsheet file holds the grid's titles and the texts of its first rows.
void esperaGridEnXlsx(const QTableView &grid, const QString &archivo);

} // namespace cardo
