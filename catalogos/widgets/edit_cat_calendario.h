#pragma once

#include "catalogos/widgets/ediciones_organizacion.h"
#include "ui/forms/base_edicion.h"

namespace cardo {

class DmCatalogos;

// A date of the course calendar: the course (required, from the course catalogue) and the date
// on which it is given. Each accepted row is saved at once by the data module.
class EditCatCalendario final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 158;
    static constexpr int kAyuda = 60645;

    explicit EditCatCalendario(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }

protected:
    void conectaDatos() override;

private:
    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
};

} // namespace cardo
