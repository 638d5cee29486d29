#pragma once

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "settings/widgets/controles_globales.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QTabWidget;
class QLabel;

namespace cardo {

class DmBaseGlobal;
class VelaEdit;
class VelaKeyCombo;
class VelaKeyLookup;
class VelaNumero;

// The base of every settings page: a modal dialog whose controls show global settings (each
// marked with its setting number, see controles_globales.h), loaded when the page is shown and
// written back on OK by a user with the modify right. OK does not close the page by itself: it
// closes only once the settings were written; a user without the modify right finds no OK and
// a "&Salir" button in place of Cancelar.
class BaseGlobal : public VelaDlgModal
{
    Q_OBJECT
public:
    // Whether the user holds the right bit at a rights index.
    using TieneDerecho = std::function<bool(int indice, int bit)>;
    // A lookup table of the company by its data set name ("cdsTPresta"); nullptr when none.
    using BuscaTabla = std::function<class VelaLookupDataSet *(const QString &dataSet)>;

    static constexpr int kGuardado = 2;
    static constexpr int kCancelado = 4;

    BaseGlobal(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    int indexDerechos() const { return m_indexDerechos; }
    void setIndexDerechos(int indice) { m_indexDerechos = indice; }
    // Kept in the help property that F1 reads from the focused control up.
    int helpContext() const { return contextoAyuda(this); }
    void setHelpContext(int contexto) { setContextoAyuda(this, contexto); }
    bool actualizaDiccion() const { return m_actualizaDiccion; }
    void setActualizaDiccion(bool valor) { m_actualizaDiccion = valor; }
    // 2 after the settings were written, 4 after Cancelar; 0 otherwise.
    int lastAction() const { return m_lastAction; }
    const VelaParams &globales() const { return m_globales; }

    bool tieneDerechoPagina(int bit) const;
    // Where the page's lookups of the lookup tables find their data sets (usaTabla).
    void setBuscaTabla(BuscaTabla busca);
    virtual bool puedeModificar(QString &sMensaje) const;
    virtual bool puedeImprimir(QString &sMensaje) const;

    // Shows the folder chooser starting at actual; gives actual back when the user cancels. A
    // folder typed that does not exist is created once the user confirms it.
    QString buscaDirectorio(const QString &actual);
    // The user pressed OK (the page's own checks, then the base's save).
    virtual void okClick();

protected:
    // The page as it is being shown: the buttons by the modify right, then cargar. Pages that
    // do more at show override it and call the base at the point they need.
    virtual void formShow();
    // Loads the controls from the settings; a failure is shown and the page stays open.
    virtual void cargar();
    // Writes the controls back; a failure is shown and the page stays open with its values.
    virtual void descargar();
    // The base OK: descargar, and the page closes when the settings were written.
    void okBase();
    // Cancelar and Esc; pages that hold data of their own discard it first.
    virtual void cancelarClick();

    DmBaseGlobal &dmGlobal() const { return m_global; }
    void setLastAction(int accion) { m_lastAction = accion; }

    void showEvent(QShowEvent *event) override;
    // Esc is the Cancelar button.
    void keyPressEvent(QKeyEvent *event) override;

    // A control showing a setting, named "Global<number>".
    template <class Control> static Control *creaGlobal(int numero, QWidget *parent)
    {
        auto *control = new Control(parent);
        setNumeroGlobal(control, numero);
        control->setObjectName(QStringLiteral("Global%1").arg(numero));
        return control;
    }
    // A row of a form: the caption as the control's label (its buddy, for the accelerator).
    static QLabel *agregaFila(QFormLayout *forma, const QString &caption, QWidget *control);
    // A framed group with a form inside.
    static QGroupBox *creaGrupo(const QString &titulo, QWidget *parent, QFormLayout *&forma);
    // Rows of a check box, a number edit (at most ancho pixels wide) and a text edit (at least
    // ancho pixels wide), bound to the setting.
    static QCheckBox *agregaCheck(QFormLayout *forma, int numero, const QString &caption, QWidget *parent);
    static VelaNumero *agregaNumero(QFormLayout *forma, int numero, const QString &caption,
                                    MascaraNumerica mascara, QWidget *parent, int ancho = 90);
    static VelaEdit *agregaEdit(QFormLayout *forma, int numero, const QString &caption, QWidget *parent,
                                int ancho = 260);
    // The lookup's data set is the lookup table of that name, found through setBuscaTabla (none
    // without it); the page connects it when it shows, before loading.
    void usaTabla(VelaKeyLookup *control, const char *dataSet);
    // The page's tabs, filling its client area.
    QTabWidget *creaPaginas();
    // A row of a key combo over a fixed list, bound to the setting.
    static VelaKeyCombo *agregaLista(QFormLayout *forma, int numero, const QString &caption,
                                     ListasFijas lista, QWidget *parent, int offset = 0);

private:
    DmBaseGlobal &m_global;
    TieneDerecho m_tieneDerecho;
    int m_indexDerechos = 0;
    int m_lastAction = 0;
    VelaParams m_globales;
    bool m_actualizaDiccion = false;
    std::vector<std::pair<QPointer<VelaKeyLookup>, QString>> m_tablas;
    BuscaTabla m_buscaTabla;
};

} // namespace cardo
