#pragma once

#include "appserver/tests/appserver_module_support.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/tests/camino_oficinista.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>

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

    static void alResumen(CxBaseWizard &w) { cardo::alResumen(w); }

    template <class Wizard>
    int corre(const char *accion, const std::function<void(Wizard &)> &conduce,
              std::vector<ModalScript::Action> otros = {}, ModalScript::Action bitacora = {})
    {
        return correProceso<Wizard>(*dm, *shell, accion, conduce, std::move(otros), std::move(bitacora));
    }

    QString registro;
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;

private:
    // The windows there were before the session's window was made.
    std::vector<QPointer<QWidget>> m_ventanasPrevias;
};

} // namespace cardo
