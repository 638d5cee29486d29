#pragma once

#include "foundation/enumeraciones.h"
#include "shell/contadores_ribbon.h"
#include "shell/form_manager.h"
#include "shell/navegacion_catalogo.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolBox;
class QTreeWidget;

namespace cardo {

class BandaValoresActivos;
class AccionesShell;
class ClientRegistryDialogos;
class RibbonShell;
class DataModules;
class ShellLookups;
class SuspensionInactividad;
class VUserSuspend;

// The main window: it logs the user in, opens a company (or system mode for administrators when
// none can be opened), shows the navigation bar with one tree per group, hosts the screens in
// tabs and suspends the session after the user's idle time-out. It owns neither the data modules
// (their owner is handed in) nor the settings file's location (the program's options give it).
class CardoShell final : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kPaneles = 7;

    struct Opciones
    {
        QString archivoRegistro; // the client settings file; empty: the user's
        QStringList parametros;  // the command-line parameters after the program's name
    };

    CardoShell(DataModules &dm, Opciones opciones, QWidget *parent = nullptr);
    ~CardoShell() override;

    // The screens that are built register their class (the registry's name) here.
    static void registraForma(const QString &clase, FormManager::CreaForma crea);
    static void olvidaFormas();
    // A class of that name was registered.
    static bool formaRegistrada(const QString &clase);

    // The login sequence; true when a user is logged in.
    bool login(bool lAllowReentry);
    // After showing: a company is opened.
    void beforeRun();
    void abreEmpresa(bool lDefault);
    void cierraEmpresa();
    bool cambiaClaveAcceso();
    void logoutUsuario();
    bool modoSistema() const { return m_modoSistema; }
    bool empresaAbierta() const;

    // Opens the screen of the number (navigation, ribbon, shortcuts).
    void abreFormaConsulta(int forma);
    FormManager &formManager() { return *m_formManager; }
    void cierraFormaActiva();
    void cierraTodas();
    // A change of the named entities: the active period (54), the active employee (10) and the
    // navigation conditions (60) are read again and shown, every data module flags what the
    // entities concern, and the active screen reconnects.
    static constexpr int kEntidadEmpleado = 10;
    static constexpr int kEntidadPeriodo = 54;
    static constexpr int kEntidadNavegacion = 60;
    void setDataChange(const std::vector<int> &entidades);

    // The header band and status-bar tool bars of the active values, and the lookups by entity.
    BandaValoresActivos &valoresActivos() { return *m_banda; }
    ShellLookups &lookups() { return *m_lookups; }
    // The editor of the logged user's own navigation tree ("&Preferencias"); saving rebuilds the bar.
    // The navigation-tree preferences of a user (0: the logged one).
    void abrePreferenciasArbol(int usuario = 0);
    // An active value of that kind changed: every data module flags what depends on it, and the
    // active screen reconnects and shows it.
    void cambioValorActivo(TipoEstado tipo);

    // The application-wide error box.
    static void manejaExcepcion(const std::exception &error);

    QToolBox *navBar() const { return m_navBar; }
    QTabWidget *paginas() const { return m_paginas; }
    // The tree of a navigation page, made and filled first if it was not yet.
    QTreeWidget *arbolGrupo(int index) const;
    QString textoPanel(int panel) const;
    void setPanelStatus(const QString &texto, int panel);
    SuspensionInactividad &suspension() { return *m_suspension; }
    // Runs the suspension at once (what the idle timer does when it fires).
    void suspendeSistema();
    // Searches the navigation for a caption; true when a node was found and selected.
    bool buscaForma(const QString &texto);
    void muestraNavBar(bool mostrar);
    // What the navigation builders know of the session and the open company.
    NavegacionContexto contextoNavegacion() const;

    RibbonShell *ribbon() const { return m_ribbon; }
    AccionesShell &acciones() { return *m_acciones; }
    ContadoresRibbon &contadoresRibbon() { return m_contadoresRibbon; }
    // The hook that the processes run after their end handling (cardo_shell_enlaces.cpp).
    void reconectaMenu();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void notificaModulos(const std::vector<int> &entidades, TipoEstado estado);
    void creaControles();
    void setEmpresaActiva(bool activa);
    void muestraTitulo(const QString &empresa, const QString &plataforma);
    void refrescaStatus();
    void cargaDerechos();
    void conectaEmpresa();
    void conectaSistema();
    void desconectaEmpresa();
    bool seleccionaEmpresa();
    // yaRevisada: the company's version was read just before; it is not asked again.
    bool revisaVersionBD(bool yaRevisada = false);
    // The database update screen, for the company's database (empty: every database); true when
    // that database reached the version this client needs.
    bool actualizaBaseDatos(const QString &empresa);
    void activaLogoffTimer();
    bool revisaActualizacion();
    bool loginUsuario(bool lAllowReentry, LogReply &respuesta);
    bool getCredenciales(QString &usuario, QString &clave) const;
    void validaDerechosEjecutable();
    void limpiaGruposNavBar();
    void llenaOpcionesGrupos();
    void creaNavBar(bool sistema);
    void agregaGrupo(const QString &caption, int grupo, std::function<void(ArbolMgr &)> llena,
                     bool colapsa = true);
    void abreNodo(QTreeWidget *arbol);
    void muestraActivos();
    void terminaSesion();
    // The ribbon and the action list (cardo_shell_ribbon.cpp).
    void creaRibbon();
    void prendeApagaRibbon();
    void terminaRibbon(bool empresa);
    void actualizaRibbon();
    void guardaContadoresRibbon();
    // The help handler, the processes' hook and busy window (cardo_shell_enlaces.cpp).
    void instalaEnlaces();
    // The report engine's output (preview, printer, documents) and the screens' grid listings.
    void instalaReportesShell();
    void quitaEnlaces();
    // The about box, with the support export of this installation.
    void acercaDe();

    DataModules &m_dm;
    Opciones m_opciones;
    // The server settings dialog and the settings file's error box, for the settings object.
    std::unique_ptr<ClientRegistryDialogos> m_dialogosRegistro;
    std::unique_ptr<FormManager> m_formManager;
    SuspensionInactividad *m_suspension;
    VUserSuspend *m_userSuspend = nullptr;
    QToolBox *m_navBar = nullptr;
    QWidget *m_panelNavBar = nullptr;
    QLineEdit *m_editBusca = nullptr;
    QTabWidget *m_paginas = nullptr;
    BandaValoresActivos *m_banda = nullptr;
    std::unique_ptr<ShellLookups> m_lookups;
    QLabel *m_paneles[kPaneles] = {};
    // The navigation pages whose tree is not made yet, with what makes and fills it.
    mutable std::unordered_map<QWidget *, std::function<void()>> m_gruposPendientes;
    QAction *m_mostrarNavBar = nullptr;
    AccionesShell *m_acciones = nullptr;
    RibbonShell *m_ribbon = nullptr;
    ContadoresRibbon m_contadoresRibbon;
    bool m_modoSistema = false;
    bool m_versionBD = false;
    bool m_terminaAplicacion = false;
    bool m_cerrando = false;
    int m_ultimaBusqueda = -1;
    QString m_textoBusqueda;
};

} // namespace cardo
