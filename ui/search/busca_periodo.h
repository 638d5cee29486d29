#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

class QPushButton;

namespace cardo {

class VelaGrid;
class VelaLookupDataSet;

// The search of a payroll period: a grid of periods, narrowed only by the caller's filter.
class BuscaPeriodo : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BuscaPeriodo(QWidget *parent = nullptr);

    void setDataset(VelaLookupDataSet *dataset) { m_dataset = dataset; }
    void setFiltro(const QString &filtro) { m_filtro = filtro; }
    int numero() const { return m_numero; }
    void setNumero(int numero) { m_numero = numero; }
    VelaGrid *grid() const { return m_grid; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void aplicaFiltro();
    void refresca();

    VelaLookupDataSet *m_dataset = nullptr; // not owned
    QString m_filtro;
    int m_numero = 0;
    VelaGrid *m_grid;
    QPushButton *m_refrescar;
};

// True when the user chose a period whose number is not 0; numero (a text) starts the search and
// receives the number chosen, descripcion its description.
bool buscaPeriodo(VelaLookupDataSet &dataset, const QString &filtro, QString &numero, QString &descripcion);

} // namespace cardo
