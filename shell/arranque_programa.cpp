#include "shell/arranque_programa.h"

#include "foundation/widgets/vela_data_set_dialogs.h"
#include "process/arrancadores_procesos.h"
#include "recursos/dm_recursos.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "server_api/core/connection_retry.h"
#include "session/widgets/ayuda_html.h"
#include "session/widgets/connection_problem.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "shell/ayuda_shell.h"
#include "session/dm_cliente.h"
#include "shell/comandos_shell.h"
#include "shell/data_modules.h"
#include "shell/formas_reportes.h"
#include "timbrado/widgets/instala_dialogos_timbrado.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/busqueda_lookup.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

namespace cardo {

namespace {

// Qt's own Spanish texts, from the translations folder of the Qt installation ("qt_es" gathers
// those of every Qt module). Without the file Qt's texts stay in English.
void instalaTraduccionesQt()
{
    static bool instaladas = false;
    if (instaladas) {
        return;
    }
    instaladas = true;
    auto *traductor = new QTranslator(qApp);
    if (traductor->load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(traductor);
    } else {
        delete traductor;
    }
}

// A failed call at which the user can act (the login, the logout) asks him in the connection
// problem dialog whether to retry. Off the main thread (the login sent ahead while the window is
// built) no one can be asked: the failure goes on to the caller, which sends the call again later.
ConnectionProblemAnswer preguntaProblemaConexion(const Error &problema)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        throw problema;
    }
    return muestraProblemaConexion(problema) == mrRetry ? ConnectionProblemAnswer::Retry
                                                        : ConnectionProblemAnswer::GiveUp;
}

} // namespace

// The version the build gives the program (its digits and dots), as a text.
#define CARDO_TEXTO_DE(x) #x
#define CARDO_TEXTO(x) CARDO_TEXTO_DE(x)

void instalaServiciosPrograma()
{
    // The program's version, as the login, the about box and the build text read it.
    if (QCoreApplication::applicationVersion().isEmpty()) {
        QCoreApplication::setApplicationVersion(QStringLiteral(CARDO_TEXTO(CARDO_VERSION_PROGRAMA)));
    }
    BusquedaLookup::instala();
    instalaDialogosDataSet();
    avisaBloqueoSoloAVentanas();
    setConnectionProblemHandler(&preguntaProblemaConexion);
    // The session dialogs' help files (the login's "Mejoras de Sistema CARDO") beside the program's.
    setManejadorAyudaArchivo([](const QString &archivo) {
        bool llamaAyuda = true;
        ejecutaComandoAyuda(QFileInfo(AyudaShell::archivoPorOmision()).absolutePath() + u'/' + archivo,
                            kPeticionBuscador, 0, llamaAyuda);
    });
    instalaTraduccionesQt();
}

std::unique_ptr<CardoShell> arrancaVentanaPrincipal(DataModules &dm, CardoShell::Opciones opciones)
{
    instalaServiciosPrograma();
    DmCliente &cliente = dm.cliente();
    cliente.setBuscaEmpleado([&cliente](const QString &filtro, QString &numero, QString &nombre) {
        return buscaEmpleado(cliente, filtro, numero, nombre);
    });
    // The active values that report filters, parameters and forms name are the dictionary's
    // texts of the session's current ones (employee, period, year, employer registration...).
    cliente.setValorActivoDiccionario(
        [&dm](RDDValorActivo valor) { return dm.diccionario().getValorActivo(valor); });
    // The stamping module's account dialog and employee search, and the RFC check's result.
    instalaDialogosTimbrado(dm.timbrado(), {.arrancadores = &dm.arrancadores(),
                                            .empleadosRFC = &dm.recursos().cdsEmpleadosRFCXML(),
                                            .erroresRFC = &dm.recursos().cdsEmpleadosRFCXMLErrores()});
    auto shell = std::make_unique<CardoShell>(dm, std::move(opciones));
    registraComandosShell(*shell, dm);
    instalaFuentesConstructores(dm, shell->lookups());
    return shell;
}

} // namespace cardo
