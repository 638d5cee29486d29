#pragma once

#include "catalogos/puestos.h"
#include "ui/core/vela_dlg_modal.h"

#include <vector>

class QListWidget;
class QPushButton;
class QToolButton;

namespace cardo {

class DmCatalogos;
class VelaSmartListBox;
class VelaSmartLists;

// Chooses the fixed perceptions of the current position: the catalogue's perceptions on the left,
// the position's on the right in the order they are paid (PF_FOLIO). OK writes the chosen list and
// closes; when the server refuses it, the refusal is shown and the dialog stays open with the
// user's choice.
class PercepcionesFijasPuesto final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit PercepcionesFijasPuesto(DmCatalogos &dm, QWidget *parent = nullptr);
    ~PercepcionesFijasPuesto() override;

    VelaSmartListBox *disponibles() const { return m_disponibles; }
    VelaSmartListBox *seleccion() const { return m_seleccion; }
    VelaSmartLists *listas() const { return m_listas; }
    QToolButton *mas() const { return m_mas; }
    // The codes of the chosen list, in its order.
    QStringList codigosEscogidos() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llena();
    void cambio();
    void refrescaMas();
    void muestraDetalle();

    DmCatalogos &m_dm;
    std::vector<OtrasPer> m_percepciones;
    bool m_conDatos = false;
    VelaSmartListBox *m_disponibles;
    VelaSmartListBox *m_seleccion;
    VelaSmartLists *m_listas;
    QToolButton *m_mas;
};

// Checks the tools of the current position over the tool catalogue; a tool of the position that
// the catalogue lacks is listed last, checked, as "codigo= ???". OK writes the checked tools and
// closes; when the server refuses them, the refusal is shown and the dialog stays open as it was.
class HerramientasPuesto final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit HerramientasPuesto(DmCatalogos &dm, QWidget *parent = nullptr);
    ~HerramientasPuesto() override;

    QListWidget *niveles() const { return m_niveles; }
    QPushButton *prenderTodos() const { return m_prender; }
    QPushButton *apagarTodos() const { return m_apagar; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marcaTodos(bool prendido);

    DmCatalogos &m_dm;
    std::vector<ElementoPuesto> m_lista;
    QListWidget *m_niveles;
    QPushButton *m_prender;
    QPushButton *m_apagar;
};

// The dialog of "cdsPercepFijas" or "cdsPtoTools"; nullptr for another data set.
QDialog *creaDialogoPuestos(DmCatalogos &dm, const QString &dataSet);

} // namespace cardo
