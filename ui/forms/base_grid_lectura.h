#pragma once

#include "ui/core/anchos_texto.h"
#include "ui/data/grid_summary.h"
#include "ui/forms/base_consulta.h"

#include <vector>

class QAction;
class QMenu;

namespace cardo {

class VelaGrid;

// The query screen that shows one data set in a read-only grid: catalogs, lookup tables,
// histories and system lists declare their columns, conectaDatos and refrescaDatos, and their add,
// delete and modify operations. The grid works on the whole data set: a title click sorts the data
// set, the filter lists and the footers are built from it, and the columns are fitted to their
// contents when shown. Double click or Enter edits; the pop-up menu and the shortcuts (Shift+Ins,
// Shift+Del, Ctrl+Ins, Ctrl+P) add, delete, modify and print through the guarded actions.
//
// A filter on the data set is switched off before every disconnect and on again after every
// connect, so that a hidden screen leaves its data set unfiltered for the others that share it.
class BaseGridLectura : public BaseConsulta
{
    Q_OBJECT
public:
    explicit BaseGridLectura(QWidget *parent = nullptr);
    ~BaseGridLectura() override;

    VelaGrid *grid() const { return m_grid; }
    QMenu *popupMenu() const { return m_popup; }
    QAction *accionImprimir() const { return m_imprimir; }
    QAction *accionAgregar() const { return m_agregar; }
    QAction *accionBorrar() const { return m_borrar; }
    QAction *accionModificar() const { return m_modificar; }

    // Every column at least as wide as its caption plus 40 pixels.
    virtual void applyMinWidth();
    // A footer summary under a column (format 0 integer, 1 amount, 2 percentage; an empty text
    // gives the kind's own caption).
    void creaColumnaSumatoria(int column, int formato, const QString &textoSumatoria, TipoSumatoria tipo);
    // A kept screen closing: the grid ungroups, forgets its filter lists and puts its sort mark
    // back as it was built, and the data set's filter goes off without being put back at the next
    // opening, as with a new screen.
    void olvidaApertura() override;

protected:
    void despuesReconectar() override;
    void despuesRefrescar() override;
    void despuesConectar() override;
    void antesDesconectar() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void conectaGridDatos();
    void respetaMinimo(int column, int oldSize, int newSize);

    VelaGrid *m_grid;
    QMenu *m_popup;
    QAction *m_imprimir;
    QAction *m_agregar;
    QAction *m_borrar;
    QAction *m_modificar;
    std::vector<int> m_minimos;
    // The captions' widths measured so far.
    AnchosTexto m_anchosTitulos;
    // The data set's filter while the screen is disconnected.
    QString m_filtroGuardado;
    bool m_filtroApagado = false;
    // The sort mark of the grid's titles as the grid was built.
    int m_ordenSeccion = 0;
    Qt::SortOrder m_ordenSentido = Qt::DescendingOrder;
};

} // namespace cardo
