#pragma once

#include "shell/acciones_shell_tabla.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace cardo {

// What the rights pass reads: the session's rights tests, whether a company is open and the few
// global settings that decide some buttons.
struct ContextoDerechosShell final
{
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<bool(int indice)> tieneAlgunDerecho;
    bool empresaAbierta = false;
    bool usaPlazas = false;       // global setting 128: job positions in use
    bool aprobarPrendido = false; // global setting 180: approval of authorizations switched on
};

// What the update handlers read, at the moment they run.
struct EstadoAccionesShell final
{
    bool empresaAbierta = false;
    bool hayFormas = false;
    bool formaBuscaCodigo = false;
    bool empleadoDown = false;
    bool empleadoUp = false;
    bool periodoDown = false;
    bool periodoUp = false;
    bool cambiaServidor = false;
};

// Where the actions' targets go: screens through the window's form registry, process wizards
// through the wizards registered for their process, and the state the update handlers read.
struct DestinosAccionesShell final
{
    std::function<bool(int forma)> formaDisponible;
    std::function<void(int forma)> abreForma;
    std::function<EstadoAccionesShell()> estado;
    // The process launcher's wizards, by the process identifier of the table: whether its slot
    // holds a wizard, and showing it. Unset, the wizards registered here by name count.
    std::function<bool(const QString &proceso)> procesoDisponible;
    std::function<void(const QString &proceso)> muestraProceso;
    // The application-wide error box, for what a handler raises.
    std::function<void(const std::exception &error)> manejaError;
};

// The main window's action list built from the action table: one QAction per row, named after the
// action, with its caption, hint and shortcut. An action runs only when its target exists in this
// program; one whose target is not built yet stays disabled and its hint says so. The rights
// passes and the update handlers set Enabled and Visible; the state an action shows is the rule's
// value and the target's presence together.
class AccionesShell final : public QObject
{
    Q_OBJECT
public:
    using Wizard = std::function<void(QWidget *owner)>;
    static const QString kHintSinImplementar;

    AccionesShell(DestinosAccionesShell destinos, QWidget *ventana);
    ~AccionesShell() override;

    // The wizards of the processes: a process action runs only when its process has one.
    static void registraWizard(const QString &proceso, Wizard muestra);
    static void olvidaWizards();

    // The window's handler of a command action; the action becomes usable.
    void setComando(const QString &accion, std::function<void()> ejecuta);

    QAction *accion(const QString &nombre) const;
    const std::vector<QAction *> &acciones() const { return m_acciones; }
    // Its target exists in this program.
    bool disponible(const QString &nombre) const;

    // The view's first load: the captions it changes.
    void cargaVista();
    // The rights pass over every action with a rule (the tabs are the ribbon's).
    void prendeApagaAcciones(const ContextoDerechosShell &contexto);
    // The follow-up pass over the system clean-up actions.
    void prendeApagaAccionesSistema(const ContextoDerechosShell &contexto);
    // The subsidy captions of the active year.
    void ajustaCaptionsSubsidio(int year);
    // Runs every update handler.
    void actualiza();
    // Evaluates the rule of a row alone.
    static bool evaluaRegla(const ReglaAccion &regla, const ContextoDerechosShell &contexto);

private:
    struct Entrada
    {
        const AccionShellInfo *info = nullptr;
        QAction *accion = nullptr;
        bool enabled = true;
        QString hint;
        std::function<void()> comando;
        // The screen that a screen's action opens, found once by its name: every update of the
        // ribbon asks each action whether its screen is there.
        int forma = -1;
    };

    Entrada *entrada(const QString &nombre);
    const Entrada *entrada(const QString &nombre) const;
    bool disponible(const Entrada &e) const;
    void aplica(Entrada &e);
    void setEnabledRegla(const QString &nombre, bool enabled);
    void actualizaUna(Entrada &e, const EstadoAccionesShell &estado);
    void ejecuta(Entrada &e);
    int formaDe(const Entrada &e) const;

    DestinosAccionesShell m_destinos;
    QWidget *m_ventana;
    std::vector<Entrada> m_entradas;
    std::vector<QAction *> m_acciones;
    QHash<QString, std::size_t> m_indice;
    std::function<bool(int indice, int bit)> m_tieneDerecho; // the last pass's rights test
};

} // namespace cardo
