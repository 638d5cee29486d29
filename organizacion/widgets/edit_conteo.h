#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QPointer>
#include <QStringList>

class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class DmConteo;
class EditPresup;
class VelaGrid;

// The budget editor ("Presupuesto de Personal"): the tree of the criterion levels on the left (the
// company at the root, one node per totals row of the levels above the budget), the rows of the
// level below the selected node in the grid, the node's totals, and the bar and pie charts of
// those rows. Add opens the add wizard at the level below the node, delete takes a branch without
// employees, modify changes a budget row (or drills down on a totals row); OK sends every change
// at once, and leaving with changes pending asks whether to save them.
class EditConteo final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50551;

    // configura opens the criteria configuration: true when it saved.
    EditConteo(DmConteo &dm, std::function<bool()> configura, QWidget *parent = nullptr);
    ~EditConteo() override;

    QTreeWidget *arbol() const { return m_arbol; }
    VelaGrid *grid() const { return m_grid; }
    QLabel *niveles() const { return m_niveles; }
    QLabel *totales() const { return m_totales; }
    QLabel *resumen() const { return m_resumen; }
    QChartView *barras() const { return m_barras; }
    QChartView *pastel() const { return m_pastel; }
    // The level and codes of the selected node.
    int nivelSeleccionado() const;
    QStringList codigosSeleccionados() const;
    // Selects the node of the codes (searching upwards when one is missing); the root when none.
    void seleccionaNodo(const QStringList &codigos);

    void agregar();
    void borrar();
    void modificar();
    void subirNivel();
    void configurar();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void llenaArbol();
    void muestraNodo();
    void muestraGraficas();

    DmConteo &m_dm;
    std::function<bool()> m_configura;
    QTreeWidget *m_arbol;
    QLabel *m_niveles;
    QLabel *m_totales;
    QLabel *m_resumen;
    VelaGrid *m_grid;
    QTabWidget *m_graficas;
    QChartView *m_barras;
    QStackedWidget *m_pilaPastel;
    QChartView *m_pastel;
    QLabel *m_sinReales;
    QPushButton *m_agregar;
    QPushButton *m_borrar;
    QPushButton *m_modificar;
    QPushButton *m_subir;
    QPushButton *m_configurar;
    QPointer<EditPresup> m_presupuesto;
};

} // namespace cardo
