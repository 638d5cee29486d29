#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// The cafeteria settings.
class GlobalCafeteria final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalCafeteria(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

protected:
    void formShow() override;
};

} // namespace cardo
