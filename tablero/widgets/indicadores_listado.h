#pragma once

#include <QFrame>
#include <QString>

#include <memory>

class QLabel;

namespace cardo {

class VelaClientDataSet;
class VelaDbGrid;

// The list dashlet: a title over a small read-only grid that shows every column of its result.
// Column headers written with underscores read with accents ("DESCRIPCI_ON" reads "DESCRIPCIÓN").
// The board layout creates it named "LISTADO_<id>"; the start page gives it the result.
class IndicadoresListado final : public QFrame
{
    Q_OBJECT
public:
    IndicadoresListado(const QString &controlName, QWidget *parent);
    ~IndicadoresListado() override;

    void setTitulo(const QString &value);
    QString titulo() const;
    void setBorde();

    // The data set the grid shows (kept alive while bound).
    const std::shared_ptr<VelaClientDataSet> &dataSet() const { return m_dataSet; }
    void setDataSet(std::shared_ptr<VelaClientDataSet> dataSet) { m_dataSet = std::move(dataSet); }

    void mostrarDatos();
    void applyMinWidth();
    void setIniPropiedadesGrid();
    void limpiarIndicador();
    void mensajeEspera();
    void valoresDefaulPanel();

    static QString decodificaEncabezado(const QString &text);

    VelaDbGrid *grid() const { return m_grid; }
    QLabel *panelGridContenedor() const { return m_panelGridContenedor; }

private:
    QLabel *m_labelTitulo;
    QLabel *m_panelGridContenedor;
    VelaDbGrid *m_grid;
    std::shared_ptr<VelaClientDataSet> m_dataSet;
    // The one the grid is bound to.
    std::shared_ptr<VelaClientDataSet> m_mostrado;
};

} // namespace cardo
