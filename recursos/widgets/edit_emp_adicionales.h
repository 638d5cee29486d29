#pragma once

#include "recursos/widgets/edicion_empleado.h"

class QTabWidget;

namespace cardo {

// "Datos Adicionales del Empleado": the company's additional fields, one page per group the user
// may modify. The form print needs that the active page's group may be printed.
class EditEmpAdicionales final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 8;
    static constexpr int kAyuda = 10116;

    explicit EditEmpAdicionales(DmRecursos &dm, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return m_paginas; }

protected:
    void showEvent(QShowEvent *event) override;
    bool puedeImprimir(QString &mensaje) const override;

private:
    QTabWidget *m_paginas;
};

// Opens the dialog on the active employee's record.
void abreEditEmpAdicionales(DmRecursos &dm);

} // namespace cardo
