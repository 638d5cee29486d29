#pragma once

#include "ui/core/vela_dlg_modal.h"

namespace cardo {

class ClientDataSet;
class VelaGrid;

// A read-only list of rows (the error rows of an import file), its columns fitted to their
// contents.
class BaseGridShow : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BaseGridShow(QWidget *parent = nullptr);
    ~BaseGridShow() override;

    ClientDataSet *dataset() const { return m_dataset; }
    void setDataset(ClientDataSet *dataSet);
    VelaGrid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ClientDataSet *m_dataset = nullptr;
    VelaGrid *m_grid;
};

} // namespace cardo
