#pragma once

#include "ui/forms/base_edicion.h"

class QLabel;
class QRadioButton;

namespace cardo {

class DmNomina;
class VelaDBNumero;
class VelaDBTextBox;

// "Excepciones Globales": one concept applied to every employee of the active period, with a fixed
// amount ("Monto Fijo") or by the concept's own formula ("Fórmula", which takes no amount). A
// period posted in part or in full refuses every change.
class NomEditExcepGlobales final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditExcepGlobales(DmNomina &dm, QWidget *parent = nullptr);
    QRadioButton *montoFijo() const { return m_fijo; }
    QRadioButton *formula() const { return m_formula; }
    VelaDBNumero *monto() const { return m_monto; }

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void usarClick(bool fijo);
    void muestraUsar();

    DmNomina &m_dm;
    VelaDBNumero *m_concepto;
    VelaDBTextBox *m_descripcion;
    QRadioButton *m_fijo;
    QRadioButton *m_formula;
    QLabel *m_montoLabel;
    VelaDBNumero *m_monto;
    VelaDBTextBox *m_usuario;
};

} // namespace cardo
