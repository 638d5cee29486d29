#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace cardo {

class ClientDataSet;
class VelaGrid;

// A chooser of the formula builder: a read-only grid over a data set whose current row gives the
// text to insert. Double click or Enter in the grid accepts. A filter given with setFiltro holds
// while the chooser is shown.
class EscogeGrid : public VelaDlgModal
{
    Q_OBJECT
public:
    using TextoFila = std::function<QString(ClientDataSet &)>;
    struct Columna
    {
        QString campo;
        QString titulo;
    };

    explicit EscogeGrid(QWidget *parent = nullptr);

    ClientDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet *dataSet) { m_dataSet = dataSet; }
    void setColumnas(std::vector<Columna> columnas) { m_columnas = std::move(columnas); }
    void setTextoFila(TextoFila texto) { m_textoFila = std::move(texto); }
    void setFiltro(const QString &filtro) { m_filtro = filtro; }
    VelaGrid *grid() const { return m_grid; }

    // The text to insert that the last acceptance took; empty after a cancel.
    const QString &formula() const { return m_resultado; }

protected:
    // The text to insert for the current row; empty for an empty data set.
    virtual QString getFormula();

    // Binds the grid to the data set.
    virtual void conecta();
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // Where descendants put controls above the grid.
    QWidget *panelSuperior() const { return m_superior; }

private:
    ClientDataSet *m_dataSet = nullptr; // not owned
    std::vector<Columna> m_columnas;
    TextoFila m_textoFila;
    QString m_filtro;
    QString m_resultado;
    QWidget *m_superior;
    VelaGrid *m_grid;
};

} // namespace cardo
