#pragma once

#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"

namespace cardo {

// The lines of a table's CSV file that the server refused: the line's number, the values read,
// the number of errors and their description; Continue accepts the list.
class ImportarTablaCSVGridShow final : public BaseGridShow
{
    Q_OBJECT
public:
    explicit ImportarTablaCSVGridShow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// The rows of a table's CSV file to save, with the server's description of each; the user may
// leave rows out before accepting.
class ImportarTablaCSVGridSelect final : public BasicoGridSelect
{
    Q_OBJECT
public:
    explicit ImportarTablaCSVGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace cardo
