#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// The training settings: the company's line of business, its labour ministry registration and the
// additional criteria by which courses and certifications are programmed.
class GlobalCapacitacion final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalCapacitacion(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);
};

} // namespace cardo
