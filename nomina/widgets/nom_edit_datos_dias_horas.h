#pragma once

#include "ui/forms/base_edicion.h"

class QHBoxLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace cardo {

class DmNomina;
class VelaDBFecha;
class VelaDBKeyCombo;
class VelaDBNumero;
class VelaDBTextBox;

// "Excepciones de Días / Horas": one day or hour exception of the active employee, or (periodo)
// of any employee of the active period, whose number is typed when the row is new. The kind
// enables its group; the day date is disabled for the motives without a date (attendance, IMSS,
// E y M); the minutes box and the hours follow each other. Saving reports a repeated exception.
class NomEditDatosDiasHoras final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosDiasHoras(DmNomina &dm, QWidget *parent = nullptr);
    NomEditDatosDiasHoras(DmNomina &dm, bool periodo, QWidget *parent = nullptr);
    QLineEdit *minutos() const { return m_minutos; }
    // The employee of the period's row; nullptr for the active employee's dialog.
    VelaDBNumero *empleado() const { return m_empleado; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    ClientDataSet &datos() const;
    bool puedeCapturar(const QString &operacion, QString &mensaje) const;
    void habilita();
    void eligeTipo(const QString &tipo);
    void minutosEditados();

    DmNomina &m_dm;
    bool m_periodo;
    VelaDBNumero *m_empleado = nullptr;
    VelaDBTextBox *m_nombre = nullptr;
    QRadioButton *m_dias;
    QRadioButton *m_horas;
    QGroupBox *m_grupoDias;
    QGroupBox *m_grupoHoras;
    VelaDBKeyCombo *m_motivoDias;
    VelaDBFecha *m_fechaDias;
    VelaDBNumero *m_numDias;
    VelaDBKeyCombo *m_motivoHoras;
    VelaDBNumero *m_numHoras;
    QLineEdit *m_minutos;
    VelaDBFecha *m_fechaHoras;
    bool m_mostrando = false;
};

// The employee of a period dialog: the number (CB_CODIGO, given in empleado) and the name
// (PRETTYNAME, given in nombre), side by side in the row returned, for the dialog's form.
QHBoxLayout *creaFilaEmpleadoPeriodo(QWidget *area, VelaDBNumero *&empleado, VelaDBTextBox *&nombre);

} // namespace cardo
