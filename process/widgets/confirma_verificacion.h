#pragma once

#include "ui/core/vela_dlg_modal.h"

class QLabel;

namespace cardo {

// The question asked when a wizard's list was verified already: build a new list (mrYes), keep
// the one verified (mrNo, the default) or cancel.
class ConfirmaVerificacion : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit ConfirmaVerificacion(QWidget *parent = nullptr);

    QLabel *mensaje() const { return m_mensaje; }
    QPushButton *crearLista() const { return m_crearLista; }

private:
    QLabel *m_mensaje;
    QPushButton *m_crearLista;
};

// Shows the question; the modal result of the button pressed.
ModalResult confirmaVerificacion();

} // namespace cardo
