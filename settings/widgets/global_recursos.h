#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// The human-resources settings: IMSS, configuration, employee status, hiring validations,
// permissions, disabilities and vacations.
class GlobalRecursos final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalRecursos(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

protected:
    void formShow() override;

private:
    QLabel *m_etiquetaDirectorio = nullptr;
};

} // namespace cardo
