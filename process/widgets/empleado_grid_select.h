#pragma once

#include "process/widgets/base_grid_select.h"

namespace cardo {

// The verification grid of most employee processes: employee number and name only, whatever
// else the list carries.
class EmpleadoGridSelect : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit EmpleadoGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace cardo
