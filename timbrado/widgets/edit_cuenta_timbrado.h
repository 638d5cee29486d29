#pragma once

#include "ui/forms/base_edicion.h"

class QLineEdit;

namespace cardo {

class DmTimbrado;
class VelaDBEdit;
class VelaDBNumero;

// "Cuenta de Sistema de Timbrado": one of the installation's accounts at the stamping service
// (cdsCuentasQuorix), with its code, description, account number and password; the password is
// typed and shown masked. The checks before a row is posted are the data module's; a refused row
// keeps the dialog in edit mode with the focus on the failing field and the typed values kept.
class EditCuentaTimbrado final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCuentaTimbrado(DmTimbrado &dm, QWidget *parent = nullptr);

    VelaDBEdit *codigo() const { return m_codigo; }
    VelaDBEdit *descripcion() const { return m_descripcion; }
    VelaDBNumero *cuentaId() const { return m_cuentaId; }
    VelaDBEdit *password() const { return m_password; }

protected:
    void conectaDatos() override;

private:
    DmTimbrado &m_dm;
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_descripcion;
    VelaDBNumero *m_cuentaId;
    VelaDBEdit *m_password;
};

} // namespace cardo
