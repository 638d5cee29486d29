#pragma once

// The bare Qt model of the benchmarks' reference views: each cell of a data set answered with its
// field's display text and alignment, the other roles cleared, nothing else.
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QAbstractTableModel>

namespace cardo {

class BenchModeloDesnudo final : public QAbstractTableModel
{
public:
    explicit BenchModeloDesnudo(const ClientDataSet &ds)
        : m_ds(&ds)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_ds->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_ds->fieldCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        QModelRoleData answer(role);
        multiData(index, answer);
        return answer.data();
    }
    void multiData(const QModelIndex &index, QModelRoleDataSpan roles) const override
    {
        const Field &f = m_ds->fieldAt(index.column());
        for (QModelRoleData &r : roles) {
            switch (r.role()) {
            case Qt::DisplayRole:
                r.setData(f.displayText(index.row()));
                break;
            case Qt::TextAlignmentRole:
                r.setData(f.alignment() == FieldAlignment::Right ? Qt::AlignVCenter | Qt::AlignRight
                                                                 : Qt::AlignVCenter | Qt::AlignLeft);
                break;
            default:
                r.clearData();
                break;
            }
        }
    }

    // Around a change of the data set's rows, as a view's model must announce it.
    void comienzaCambio() { beginResetModel(); }
    void terminaCambio() { endResetModel(); }
    // The rows of another data set from now on, as a view's model announces it.
    void cambiaDataSet(const ClientDataSet &ds)
    {
        beginResetModel();
        m_ds = &ds;
        endResetModel();
    }

private:
    const ClientDataSet *m_ds;
};

} // namespace cardo
