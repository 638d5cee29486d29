#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLineEdit;

namespace cardo {

// Asks for the name and the two surnames of an employee search by name.
class BuscaEmpleadoNombre : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BuscaEmpleadoNombre(QWidget *parent = nullptr);

    QLineEdit *nombresEdit() const { return m_nombres; }
    QLineEdit *apellidoPaternoEdit() const { return m_paterno; }
    QLineEdit *apellidoMaternoEdit() const { return m_materno; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *creaEdit(const char *nombre);

    QLineEdit *m_nombres;
    QLineEdit *m_paterno;
    QLineEdit *m_materno;
};

} // namespace cardo
