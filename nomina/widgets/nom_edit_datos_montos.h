#pragma once

#include "ui/forms/base_edicion.h"

class QLabel;

namespace cardo {

class CheckTabla;
class DmNomina;
class VelaDBEdit;
class VelaDBNumero;
class VelaDBTextBox;

// "Excepciones de Montos": one amount of the active employee. The concept's side enables the
// perception or the deduction edit (a deduction for types 2, 3 and 7, as everywhere in the
// module) and clears the other; an inactive amount disables the amounts and the tax group.
// Saving reports a repeated amount; after one is resolved the list is read again.
class NomEditDatosMontos final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosMontos(DmNomina &dm, QWidget *parent = nullptr);
    VelaDBNumero *percepcion() const { return m_percepcion; }
    VelaDBNumero *deduccion() const { return m_deduccion; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void habilita(bool concepto);

    DmNomina &m_dm;
    VelaDBNumero *m_concepto;
    VelaDBTextBox *m_descripcion;
    VelaDBNumero *m_percepcion;
    QLabel *m_percepcionLabel;
    VelaDBNumero *m_deduccion;
    QLabel *m_deduccionLabel;
    VelaDBEdit *m_referencia;
    CheckTabla *m_activo;
    VelaDBNumero *m_exento;
    CheckTabla *m_individual;
    VelaDBNumero *m_impuesto;
    VelaDBTextBox *m_usuario;
};

} // namespace cardo
