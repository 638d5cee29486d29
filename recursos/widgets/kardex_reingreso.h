#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaFecha;

// "Reingreso del Empleado": the re-hire date of a terminated employee, checked against the
// termination dates; OK records the hire movement, then decides the savings accounts type by type
// and whether an active Infonavit credit stays, and turns into its done state, whose buttons open
// the employee's data dialogs. A refused date writes nothing; a hire movement that was not saved
// closes the dialog with nothing else written.
class KardexReingreso final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10153;

    explicit KardexReingreso(DmRecursos &dm, QWidget *parent = nullptr);

    VelaFecha *reingreso() const { return m_reingreso; }
    QWidget *botones() const { return m_botones; }
    QPushButton *boton(const char *nombre) const;
    bool terminado() const { return m_terminado; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void modoCaptura();
    void modoTerminado();
    void decideAhorros();
    void decideInfonavit();

    DmRecursos &m_dm;
    QLabel *m_empleado;
    VelaFecha *m_reingreso;
    QWidget *m_botones;
    bool m_terminado = false;
};

// Opens the dialog for the re-hire that the kardex prepared.
bool abreKardexReingreso(DmRecursos &dm);

} // namespace cardo
