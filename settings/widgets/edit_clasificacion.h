#pragma once

#include "settings/lista_clasificaciones.h"
#include "ui/core/vela_dlg_modal.h"

namespace cardo {

class VelaEdit;

// The code and name of a group of additional fields, when it is added or modified. The code can
// be given only when adding; neither may be empty nor repeat another group's.
class EditClasificacion final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditClasificacion(QWidget *parent = nullptr);

    void setClasificacion(Clasificacion *clasificacion) { m_clasificacion = clasificacion; }
    void setEsAlta(bool alta);
    void setClasificaciones(const ListaClasificaciones *lista) { m_lista = lista; }

    VelaEdit *codigo() const { return m_codigo; }
    VelaEdit *descripcion() const { return m_descripcion; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enfoca();

    Clasificacion *m_clasificacion = nullptr;
    const ListaClasificaciones *m_lista = nullptr;
    bool m_esAlta = true;
    VelaEdit *m_codigo;
    VelaEdit *m_descripcion;
};

} // namespace cardo
