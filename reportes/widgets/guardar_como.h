#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

class QLineEdit;

namespace cardo {

// "Guardar Como...": the name of the report's copy, at most 30 characters.
class GuardarComo final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kLargoNombre = 30;

    explicit GuardarComo(QWidget *parent = nullptr);
    QLineEdit *nombre() const { return m_nombre; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_nombre;
};

// Shows the save-as dialog (made once for the program's life) with the name proposed; true, with
// the name typed in nombre, when the user pressed OK on a name that is not empty.
bool muestraGuardarComo(QString &nombre);

} // namespace cardo
