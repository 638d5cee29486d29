#pragma once

#include "recursos/widgets/edit_historiales.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace cardo {

class CheckTabla;
class Field;
class VelaDBKeyLookup;
class VelaDBNumero;

// "Parientes": a relative of the employee. The sex is chosen by its description; a relative who
// works in the company takes his names and birth date from the employee record; the percentage
// counts only for a beneficiary.
class EditEmpPariente final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditEmpPariente(DmRecursos &dm, QWidget *parent = nullptr);
    ~EditEmpPariente() override;

    QComboBox *sexo() const { return m_sexo; }
    VelaDBKeyLookup *trabaja() const { return m_trabaja; }
    CheckTabla *beneficiario() const { return m_beneficiario; }
    QGroupBox *grupoBeneficiario() const { return m_grupoBeneficiario; }
    VelaDBNumero *porcentaje() const { return m_porcentaje; }

protected:
    void conectaLookups() override;
    void cancelarCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraSexo();
    void sexoCambio(int indice);
    void alCambiarDatos(const Field *campo);
    void habilitaBeneficiario();
    void copiaDeEmpleado(int empleado);

    QComboBox *m_sexo;
    VelaDBKeyLookup *m_trabaja;
    CheckTabla *m_beneficiario;
    QGroupBox *m_grupoBeneficiario;
    VelaDBNumero *m_porcentaje;
    int m_trabajaRecordado = 0;
    bool m_mostrandoSexo = false;
};

// "Cursos Anteriores": a course the employee took before joining.
class EditEmpAntesCur final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditEmpAntesCur(DmRecursos &dm, QWidget *parent = nullptr);
};

// "Puestos Anteriores": a position the employee held before joining.
class EditEmpAntesPto final : public EditHistorial
{
    Q_OBJECT
public:
    explicit EditEmpAntesPto(DmRecursos &dm, QWidget *parent = nullptr);
};

} // namespace cardo
