#pragma once

#include "recursos/widgets/base_empleado.h"

class QTabWidget;

namespace cardo {

// "Datos Adicionales": the company's additional fields of the active employee, read-only, one tab
// per group (rebuilt on every show, as the definitions may have changed), with the descriptions of
// the table fields. Modify needs a group the user may modify; the form print, that the active
// tab's group may be printed.
class EmpAdicionales final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 8;
    static constexpr int kAyuda = 10116;

    explicit EmpAdicionales(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpAdicionales"); }

    QTabWidget *paginas() const { return m_paginas; }

protected:
    void showEvent(QShowEvent *event) override;
    void modificar() override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;
    void calculaTextos(const Field *campo) override;

private:
    void construye();

    QTabWidget *m_paginas;
};

} // namespace cardo
