#pragma once

#include "foundation/date_time.h"
#include "ui/core/vela_dlg_modal.h"

class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace cardo {

class DmRecursos;
class VelaFecha;
class VelaKeyLookup;

// "Fecha de vigor": from which date a change of a held position applies, the holder's own hire
// date or a date typed. The holder's date is read from the holder's record; the active employee
// is left as it is.
class EditMovtoKardexDlg final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditMovtoKardexDlg(DmRecursos &dm, QWidget *parent = nullptr);

    void setCodigoEmpleado(int empleado) { m_empleado = empleado; }
    DateTime fechaMovto() const { return m_fecha; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmRecursos &m_dm;
    int m_empleado = 0;
    DateTime m_fecha;
    QRadioButton *m_alta;
    QRadioButton *m_especifica;
    VelaFecha *m_fechaEspecifica;
};

// "Cambiar Titular de la plaza": the chosen employee takes the edited position and its holder
// takes the chosen employee's position; in plazas mode with the date and observations of the
// change.
class CambiarTitularPlaza final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit CambiarTitularPlaza(DmRecursos &dm, QWidget *parent = nullptr);

    // The edited position's holder, who cannot be chosen.
    void setEmpleadoActual(int empleado);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool usaPlazas() const;
    // The chosen employee's position (0 when none) and its name, for the confirmation.
    int otraPlaza(int empleado, QString &sufijo) const;
    // Whether the employee may be chosen; shows why not.
    bool validaEmpleado(int empleado);

    DmRecursos &m_dm;
    int m_actual = 0;
    VelaKeyLookup *m_empleado;
    VelaFecha *m_fecha;
    QPlainTextEdit *m_observaciones;
    QLabel *m_fechaLbl;
    QLabel *m_observacionesLbl;
};

} // namespace cardo
