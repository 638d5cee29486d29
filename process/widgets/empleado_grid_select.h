#pragma once

#include "process/widgets/base_grid_select.h"

namespace cardo {

// The verification grid of most employee processes: employee number and name.
class EmpleadoGridSelect : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit EmpleadoGridSelect(QWidget *parent = nullptr);
};

} // namespace cardo
