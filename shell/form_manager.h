#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace cardo {

class BaseConsulta;
class TabForm;

// The open screens of the main window, each docked in one tab of the page control, and the
// active one. Two open screens never share a class name (the registry's name, kept in the
// screen's "claseForma" property). A screen that asks to be kept (BaseConsulta::seConserva) is
// not deleted when it closes: it leaves the tabs with its own tab, disconnected and hidden, and
// the next opening of its class connects and shows it again instead of building a new one.
class FormManager final
{
public:
    using CreaForma = std::function<BaseConsulta *(QWidget *owner)>;

    explicit FormManager(QTabWidget *paginas);
    ~FormManager();
    FormManager(const FormManager &) = delete;
    FormManager &operator=(const FormManager &) = delete;

    bool hayFormas() const { return !m_formas.empty(); }
    int cuenta() const { return int(m_formas.size()); }
    BaseConsulta *formas(int index) const { return m_formas.at(std::size_t(index)); }
    BaseConsulta *formaActiva() const { return m_activa; }
    BaseConsulta *getForm(const QString &clase) const;
    static QString claseDe(const BaseConsulta *forma);

    void desconectaFormaActiva();
    void reconectaFormaActiva();
    void cambiaFormaActiva(BaseConsulta *forma);
    void setFormaActiva(BaseConsulta *forma);
    int borraForma(BaseConsulta *forma);
    BaseConsulta *borraFormaActiva();
    void borraTodas();
    // Deletes the kept screens (the company or the window goes): the next openings build new ones.
    void liberaConservadas();
    bool hayConservadas() const { return !m_conservadas.empty(); }
    // The close of the active screen: the next one is reconnected and shown.
    void cierraFormaActiva();

    // Creates, connects and docks a new screen of the class (steps after the rights test and the
    // reuse of an open screen). False when it could not be created ("¡ Ventana no pudo ser
    // creada !" was shown) or its connection failed (the screen told why).
    bool abreNueva(const CreaForma &crea, const QString &clase, int indexDerechos, QWidget *owner);
    // The user picked another tab.
    void alCambiarPestania();
    void setCerrandoSistema(bool value) { m_cerrandoSistema = value; }

    // The header texts of the active screen changed: its columns are fitted again.
    void ajustaFormaActiva();
    // Every open screen's header shows the active values again (the data stays as it is until
    // the screen is shown).
    void asignaValoresActivos();

private:
    // A closed screen kept for the next opening of its class, with the tab it stays docked in.
    struct Conservada
    {
        BaseConsulta *forma;
        TabForm *tab;
    };
    // The kept screen of the class, taken out of the kept ones; nullptr when there is none.
    Conservada tomaConservada(const QString &clase);

    QTabWidget *m_paginas;
    QMetaObject::Connection m_cambioPestania;
    std::vector<BaseConsulta *> m_formas;
    std::vector<Conservada> m_conservadas;
    BaseConsulta *m_activa = nullptr;
    bool m_candadoTab = false;
    bool m_cerrandoSistema = false;
};

// The header texts of the screens come from the session's active values; the session numbers its
// kinds differently, so the shell hands over the text source by name of kind.
void instalaServiciosFormaShell(std::function<bool(int indice, int bit)> tieneDerecho,
                                std::function<QString(const char *tipo)> valorActivo);

} // namespace cardo
