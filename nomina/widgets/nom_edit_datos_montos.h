#pragma once

#include "ui/forms/base_edicion.h"

class QLabel;

namespace cardo {

class CheckTabla;
class DmNomina;
class VelaClientDataSet;
class VelaDBEdit;
class VelaDBNumero;
class VelaDBTextBox;

// "Excepciones de Montos": one amount of the active employee. The concept's side enables the
// perception or the deduction edit (a deduction for types 2, 3 and 7, as everywhere in the
// module) and clears the other; an inactive amount disables the amounts and the tax group.
// Saving reports a repeated amount; after one is resolved the list is read again.
// With periodo, one amount of any employee of the active period: the employee is typed when the
// row is new, and the amount is one edit whose side the concept decides.
class NomEditDatosMontos final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosMontos(DmNomina &dm, QWidget *parent = nullptr);
    NomEditDatosMontos(DmNomina &dm, bool periodo, QWidget *parent = nullptr);
    // The employee's two amounts; nullptr in the period's dialog.
    VelaDBNumero *percepcion() const { return m_percepcion; }
    VelaDBNumero *deduccion() const { return m_deduccion; }
    // The period's employee and amount; nullptr in the employee's dialog.
    VelaDBNumero *empleado() const { return m_empleado; }
    VelaDBNumero *monto() const { return m_monto; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    VelaClientDataSet &datos() const;
    void habilita(bool concepto);

    DmNomina &m_dm;
    bool m_periodo;
    VelaDBNumero *m_empleado = nullptr;
    VelaDBTextBox *m_nombre = nullptr;
    VelaDBNumero *m_monto = nullptr;
    VelaDBNumero *m_concepto;
    VelaDBTextBox *m_descripcion;
    VelaDBNumero *m_percepcion = nullptr;
    QLabel *m_percepcionLabel = nullptr;
    VelaDBNumero *m_deduccion = nullptr;
    QLabel *m_deduccionLabel = nullptr;
    VelaDBEdit *m_referencia;
    CheckTabla *m_activo;
    VelaDBNumero *m_exento;
    CheckTabla *m_individual;
    VelaDBNumero *m_impuesto;
    VelaDBTextBox *m_usuario;
};

} // namespace cardo
