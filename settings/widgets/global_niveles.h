#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// The names of the company's org levels; a save refreshes the names the program shows.
class GlobalNiveles final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalNiveles(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);
};

} // namespace cardo
