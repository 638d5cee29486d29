#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace cardo {

class DataSource;
class DmAsistencia;
class VelaDbGrid;
class VelaFecha;

// "Tarjeta Diaria", the daily card entry: the user picks any employee and date, creates or
// deletes that day's card, sets its schedule and types its punches in the grid. OK saves the card
// with its punches and leaves the dialog open for the next one; a save the server refuses keeps
// what was typed in edit. The employee and date chosen last are the data module's when the
// dialog closes.
class RegTarjeta final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 22111;
    explicit RegTarjeta(DmAsistencia &dm, QWidget *parent = nullptr);

    QLineEdit *empleado() const { return m_empleado; }
    VelaFecha *fecha() const { return m_fecha; }
    VelaDbGrid *checadas() const { return m_grid; }
    // Shows the card of the employee and date typed; false (and nothing changes) while the card
    // shown has changes not saved.
    bool leeTarjeta();
    // Saves the card shown; false when something stayed pending.
    bool grabaTarjeta();
    void nuevaChecada();
    void checadaPuntual(int tipo);

    void accept() override;
    void reject() override;

private:
    bool hayCambios() const;
    void habilita();

    DmAsistencia &m_dm;
    DataSource *m_tarjeta;
    DataSource *m_fuenteChecadas;
    QLineEdit *m_empleado;
    VelaFecha *m_fecha;
    VelaDbGrid *m_grid;
    QPushButton *m_nueva;
    QPushButton *m_borrar;
    QPushButton *m_agregarChecada;
    QToolButton *m_entrada;
    QToolButton *m_salida;
};

} // namespace cardo
