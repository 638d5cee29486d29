#pragma once

#include "ui/forms/base_consulta.h"

class QPushButton;

namespace cardo {

class DmNomina;

// "Nómina: Clasificación": the payroll record of the active employee in the active period (the
// employee's data as the calculation uses it, payment, folios, stamping and the notes' log), read
// only; the organisation levels in use show under their names, and the shift's rotation calendar
// opens from its button. Adding creates the payroll record and deleting removes it, both refused for a posted
// period; a stamped payroll cannot be modified.
class NomDatosClasifi final : public BaseConsulta
{
    Q_OBJECT
public:
    explicit NomDatosClasifi(DmNomina &dm, QWidget *parent = nullptr);
    ~NomDatosClasifi() override;
    static QString clase() { return QStringLiteral("NomDatosClasifi"); }
    QPushButton *calendario() const { return m_calendario; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    // The shift shown, trimmed; empty without a payroll record.
    QString turno() const;

    DmNomina &m_dm;
    QPushButton *m_calendario = nullptr;
};

} // namespace cardo
