#pragma once

#include "settings/widgets/base_global.h"

#include <array>
#include <functional>

class QLabel;

namespace cardo {

class VelaKeyLookup;

// The defaults given to new employees: identification, hiring and org levels. Only the org
// levels in use are shown, under their names; the municipality follows the state.
class GlobalEmpleados final : public BaseGlobal
{
    Q_OBJECT
public:
    // The state (TB_ENTIDAD) of a municipality; empty when it is not known.
    using EntidadDeMunicipio = std::function<QString(const QString &municipio)>;

    GlobalEmpleados(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    void setEntidadDeMunicipio(EntidadDeMunicipio entidad) { m_entidadDeMunicipio = std::move(entidad); }

    // The municipality search is filtered to the chosen state; after the user chose another
    // state the municipality is emptied.
    void reglaEstado();
    // The user chose another state.
    void alCambiarEstado();
    // The user chose a municipality: the state becomes the municipality's.
    void alCambiarMunicipio();

protected:
    void formShow() override;

private:
    EntidadDeMunicipio m_entidadDeMunicipio;
    VelaKeyLookup *m_estado = nullptr;
    VelaKeyLookup *m_municipio = nullptr;
    bool m_cambio = false;
};

} // namespace cardo
