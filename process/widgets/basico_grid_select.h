#pragma once

#include <QStringList>

#include "ui/core/vela_dlg_modal.h"

class QPushButton;

namespace cardo {

class ClientDataSet;
class VelaGrid;

// The verification grid of a process wizard: the list of employees that the process would work
// on, from which the user takes employees out (Excluir, a double click or Enter on a row) and
// brings them back (Revertir, one change at a time). The rows taken out stay in the data set as
// pending changes, so the wizard can tell whether the list changed. The grid browses the data
// set in place; a click on a column title orders it by that column.
class BasicoGridSelect : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BasicoGridSelect(QWidget *parent = nullptr);
    ~BasicoGridSelect() override;

    ClientDataSet *dataset() const { return m_dataset; }
    // Binds the grid to the data set (not owned); nullptr detaches it.
    void setDataset(ClientDataSet *dataSet);
    // The data set's own filter when the grid opened, and whether it was on.
    const QString &filtro() const { return m_filtro; }
    void setFiltro(const QString &filtro) { m_filtro = filtro; }
    bool hayFiltro() const { return m_hayFiltro; }
    void setHayFiltro(bool value) { m_hayFiltro = value; }

    VelaGrid *grid() const { return m_grid; }
    QPushButton *excluir() const { return m_excluir; }
    QPushButton *revertir() const { return m_revertir; }
    QPushButton *imprimir() const { return m_imprimir; }
    QPushButton *exportar() const { return m_exportar; }

    // Takes out the selected rows, or the current one when none is selected.
    void borraSeleccionados();
    // Brings back the row taken out last.
    void deshacer();
    // A field whose column is shown but left out of the printed list (a masked password).
    void setCampoSinImprimir(const QString &campo)
    {
        if (!m_sinImprimir.contains(campo, Qt::CaseInsensitive)) {
            m_sinImprimir.append(campo);
        }
    }
    // The form's width for columns of that total width: 550 at most 549, 1280 above 1260,
    // otherwise the total and 19 for the borders.
    static int anchoForma(int sumaColumnas);
    // anchoForma widened, up to 1280, so that the columns and the marco pixels around them (the
    // frame, the borders and the vertical scroll bar) fit without a horizontal scroll bar.
    static int anchoFormaSinBarra(int sumaColumnas, int marco);

protected:
    void showEvent(QShowEvent *event) override;
    // Column widths from their captions, then the form's width from the columns.
    void applyMinWidth();
    void habilitaRevertir();
    void imprimeLista();

private:
    ClientDataSet *m_dataset = nullptr;
    QString m_filtro;
    bool m_hayFiltro = false;
    VelaGrid *m_grid;
    QPushButton *m_excluir;
    QPushButton *m_revertir;
    QPushButton *m_imprimir;
    QPushButton *m_exportar;
    QStringList m_sinImprimir;
};

} // namespace cardo
