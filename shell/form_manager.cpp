/*
 * Keeps the open screens of the shell in step with the tabs of the page control, with one of them
 * active. Opening a screen disconnects the active one, connects the new one and docks it in a tab;
 * closing one hands the activity to a neighbour. A screen that asks to be kept goes on closing to
 * a second list with its tab, and the next opening of its class takes it from there. Tab changes
 * made by the code itself run under a shared lock, so that the change handler answers just the
 * others.
 */
#include "shell/form_manager.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tab_form.h"

#include <QApplication>
#include <QTabWidget>

#include <algorithm>

namespace cardo {

namespace {

// Set when a screen is created; both the open and the kept screens are looked up by it.
const char *const kFormManagerPropiedadClase = "claseForma";

// Holds a flag at true for a scope and then restores the value it found, not false. So it can
// nest: abreNueva holds the lock while setFormaActiva takes it again, and the inner release leaves
// it held.
struct FormManagerCandado
{
    explicit FormManagerCandado(bool &candado)
        : m_candado(candado)
        , m_antes(candado)
    {
        m_candado = true;
    }
    ~FormManagerCandado() { m_candado = m_antes; }
    bool &m_candado;
    bool m_antes;
};

} // namespace

FormManager::FormManager(QTabWidget *paginas)
    : m_paginas(paginas)
{
    m_cambioPestania =
        QObject::connect(m_paginas, &QTabWidget::currentChanged, m_paginas, [this] { alCambiarPestania(); });
}

FormManager::~FormManager()
{
    // The page control outlives this object inside the window.
    QObject::disconnect(m_cambioPestania);
    m_activa = nullptr;
    liberaConservadas();
}

QString FormManager::claseDe(const BaseConsulta *forma)
{
    return forma ? forma->property(kFormManagerPropiedadClase).toString() : QString();
}

// Searches the open screens; a kept one is not found here, since borraForma took it off this list.
BaseConsulta *FormManager::getForm(const QString &clase) const
{
    for (BaseConsulta *forma : m_formas) {
        if (claseDe(forma) == clase) {
            return forma;
        }
    }
    return nullptr;
}

void FormManager::desconectaFormaActiva()
{
    if (m_activa) {
        m_activa->doDisconnect();
    }
}

void FormManager::reconectaFormaActiva()
{
    if (m_activa) {
        m_activa->reConnect();
    }
}

void FormManager::asignaValoresActivos()
{
    for (BaseConsulta *forma : m_formas) {
        forma->asignaValoresActivos();
    }
}

// Makes the screen the active one and adds it to the open list if it is not there yet. Null just
// clears the active one. It does not connect the screen: callers do that first.
void FormManager::setFormaActiva(BaseConsulta *forma)
{
    if (forma && std::find(m_formas.begin(), m_formas.end(), forma) == m_formas.end()) {
        m_formas.push_back(forma);
    }
    m_activa = forma;
    if (forma && forma->pestania()) {
        const FormManagerCandado candado(m_candadoTab);
        forma->pestania()->abreForma();
        m_paginas->setFocus();
    }
}

// The old screen is disconnected before the new one connects. The screen must not be null.
void FormManager::cambiaFormaActiva(BaseConsulta *forma)
{
    const CursorEspera espera;
    desconectaFormaActiva();
    forma->reConnect();
    setFormaActiva(forma);
}

// Closes a screen and returns the position it had, or -1, with nothing touched, when it is not in
// the open list. The pointer may be dangling on return, as the screen is deleted unless it is
// kept.
int FormManager::borraForma(BaseConsulta *forma)
{
    const auto it = std::find(m_formas.begin(), m_formas.end(), forma);
    const int index = it == m_formas.end() ? -1 : int(it - m_formas.begin());
    if (index < 0) {
        return -1;
    }
    // Taking the tab away can change the current page, which would otherwise activate another
    // screen in the middle of the closing.
    const FormManagerCandado candado(m_candadoTab);
    TabForm *tab = forma->pestania();
    const bool conserva = tab != nullptr && forma->seConserva();
    if (conserva) {
        // While still connected: what this opening left on the screen goes.
        forma->olvidaApertura();
    }
    forma->doDisconnect();
    // Off the list and no longer active before any delete, so neither is left pointing to a freed
    // screen.
    m_formas.erase(m_formas.begin() + index);
    if (m_activa == forma) {
        m_activa = nullptr;
    }
    if (tab) {
        tab->cierraForma();
        // The page control hides the tab it takes away; a kept one stays its child.
        m_paginas->removeTab(m_paginas->indexOf(tab));
        if (conserva) {
            m_conservadas.push_back({forma, tab});
        } else {
            delete tab; // the screen docked in it goes with it
        }
    } else {
        delete forma;
    }
    return index;
}

// Closes the active screen and returns the one to activate next, without connecting it. That is
// the screen that moved into the freed position, or the last one: with A, B, C open, closing B (1)
// gives C, and closing C (2, now equal to the size) gives B.
BaseConsulta *FormManager::borraFormaActiva()
{
    if (!m_activa) {
        return nullptr;
    }
    const int index = borraForma(m_activa);
    m_activa = nullptr;
    if (m_formas.empty() || index < 0) {
        return nullptr;
    }
    return index >= int(m_formas.size()) ? m_formas.back() : m_formas.at(std::size_t(index));
}

void FormManager::cierraFormaActiva()
{
    if (BaseConsulta *siguiente = borraFormaActiva()) {
        siguiente->reConnect();
        setFormaActiva(siguiente);
    }
}

// Screens that ask to be kept are not freed by this; they pass to the kept list.
void FormManager::borraTodas()
{
    while (!m_formas.empty()) {
        borraForma(m_formas.back());
    }
    m_activa = nullptr;
}

void FormManager::liberaConservadas()
{
    // The member list is emptied before the deletes, so nothing that runs during them finds a
    // half-freed entry.
    std::vector<Conservada> conservadas;
    conservadas.swap(m_conservadas);
    for (const Conservada &c : conservadas) {
        delete c.tab; // the screen docked in it goes with it
    }
}

// Hands over the kept screen of the class and drops it from the list: from here the caller must
// dock it again or delete its tab. Both pointers are null when there is none.
FormManager::Conservada FormManager::tomaConservada(const QString &clase)
{
    const auto it = std::find_if(m_conservadas.begin(), m_conservadas.end(),
                                 [&clase](const Conservada &c) { return claseDe(c.forma) == clase; });
    if (it == m_conservadas.end()) {
        return {nullptr, nullptr};
    }
    const Conservada conservada = *it;
    m_conservadas.erase(it);
    return conservada;
}

// Opens a screen of the class and makes it active; false when it can't be created, connected or
// hosted. An exception from the creator counts as a failed creation.
bool FormManager::abreNueva(const CreaForma &crea, const QString &clase, int indexDerechos, QWidget *owner)
{
    // A kept screen of the class opens as a new one would, over the tab it kept.
    const Conservada conservada = tomaConservada(clase);
    BaseConsulta *nueva = conservada.forma;
    if (nueva == nullptr) {
        try {
            nueva = crea(owner);
        } catch (const std::exception &) {
            nueva = nullptr;
        }
        if (!nueva) {
            dialogoError(QStringLiteral("¡ Error al crear forma !"),
                         QStringLiteral("¡ Ventana no pudo ser creada !"), 0);
            return false;
        }
        nueva->hide();
        nueva->setProperty(kFormManagerPropiedadClase, clase);
    }
    nueva->setIndexDerechos(indexDerechos);
    desconectaFormaActiva();
    if (!nueva->doConnect() || !nueva->hospedar()) {
        // A kept screen is still docked in its tab, so deleting the tab frees both; a new one has
        // no tab yet.
        if (conservada.tab != nullptr) {
            delete conservada.tab;
        } else {
            delete nueva;
        }
        return false;
    }
    // Held to the end of the method, as choosing the tab below would otherwise run the change
    // handler and connect the screen a second time.
    const FormManagerCandado candado(m_candadoTab);
    TabForm *tab = conservada.tab;
    if (tab != nullptr) {
        tab->acoplaDeNuevo();
    } else {
        tab = new TabForm(m_paginas);
    }
    tab->setVisible(true);
    tab->setForma(nueva);
    m_paginas->setCurrentWidget(tab);
    nueva->show();
    setFormaActiva(nueva);
    return true;
}

void FormManager::alCambiarPestania()
{
    // Changes made under the lock are completed by the method that holds it.
    if (m_candadoTab || m_cerrandoSistema) {
        return;
    }
    auto *tab = qobject_cast<TabForm *>(m_paginas->currentWidget());
    if (!tab || !tab->forma()) {
        return;
    }
    cambiaFormaActiva(tab->forma());
    m_paginas->setFocus();
}

void FormManager::ajustaFormaActiva()
{
    if (m_activa) {
        m_activa->asignaValoresActivos();
        // The columns are refitted just for a screen that depends on at least one active value.
        if (m_activa->tipoValorActivo1() != TipoEstado::stNinguno ||
            m_activa->tipoValorActivo2() != TipoEstado::stNinguno) {
            m_activa->doBestFit();
        }
    }
}

void instalaServiciosFormaShell(std::function<bool(int indice, int bit)> tieneDerecho,
                                std::function<QString(const char *tipo)> valorActivo)
{
    ServiciosForma &servicios = ServiciosForma::actuales();
    servicios.tieneDerecho = std::move(tieneDerecho);
    servicios.valorActivoStr = [valorActivo = std::move(valorActivo)](TipoEstado tipo) -> QString {
        // Checked here because calling an empty std::function throws; without a provider every
        // value reads as empty.
        if (!valorActivo) {
            return {};
        }
        switch (tipo) {
        case TipoEstado::stEmpleado:
            return valorActivo("empleado");
        case TipoEstado::stPeriodo:
            return valorActivo("periodo");
        case TipoEstado::stIMSS:
            return valorActivo("imss");
        case TipoEstado::stFecha:
            return valorActivo("fecha");
        case TipoEstado::stSistema:
            return valorActivo("sistema");
        case TipoEstado::stRazonSocial:
            return valorActivo("razonSocial");
        default:
            return {};
        }
    };
}

} // namespace cardo
