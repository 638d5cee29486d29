#pragma once

#include "ui/core/vela_dlg_modal.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace cardo {

class VelaClientDataSet;
class VelaGrid;

// "Validación de RFC de Empleados": the outcome of the mass RFC check over the verified employees
// (CB_CODIGO, CB_RFC, PRETTYNAME and FILTROS, "Si" for an RFC that the tax authority accepts and
// "No" for one it rejects): the counts, the list with the rejected ones in red, a switch that
// leaves only those, and the export of the list. OK (or Esc) empties the check's results and
// closes; closing flags the employees for a new fetch.
class DetalleMasivosValidacionRFC final : public VelaDlgModal
{
    Q_OBJECT
public:
    DetalleMasivosValidacionRFC(VelaClientDataSet &empleados, VelaClientDataSet &errores,
                                QWidget *parent = nullptr);

    QPlainTextEdit *detalleVerificacion() const { return m_detalle; }
    QCheckBox *soloIncorrectos() const { return m_soloIncorrectos; }
    VelaGrid *grid() const { return m_grid; }
    QPushButton *exportar() const { return m_exportar; }

    // The counts' text, with CR LF between its lines.
    static QString textoResumen(int total, int correctos, int incorrectos);

    void accept() override;
    // Esc and the title bar close as OK does.
    void reject() override { accept(); }
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cuenta();
    void filtra();
    void exporta();

    VelaClientDataSet &m_empleados;
    VelaClientDataSet &m_errores;
    QLabel *m_imagen;
    QPlainTextEdit *m_detalle;
    QCheckBox *m_soloIncorrectos;
    VelaGrid *m_grid;
    QPushButton *m_exportar;
};

// Shows the dialog modally over the two lists of the check.
void muestraDetalleValidacionRFC(VelaClientDataSet &empleados, VelaClientDataSet &errores);

} // namespace cardo
