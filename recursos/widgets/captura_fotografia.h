#pragma once

#include "recursos/registros_personales.h"

class QWidget;

namespace cardo {

// The employee's photo taken from the machine's video device (the first camera) over Qt
// Multimedia: a dialog shows the live picture with the employee's description; "Capturar" takes
// the picture and closes it, "Cancelar" closes it without one. Without a camera it raises an Error.
class CapturaFotografia final : public FuenteFotografia
{
public:
    explicit CapturaFotografia(QWidget *parent = nullptr)
        : m_parent(parent)
    {}
    bool captura(const QString &descripcionEmpleado, QImage &foto) override;

private:
    QWidget *m_parent;
};

} // namespace cardo
