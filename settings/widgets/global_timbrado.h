#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// What the payroll stamping sends.
class GlobalTimbrado final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalTimbrado(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

protected:
    void formShow() override;
};

} // namespace cardo
