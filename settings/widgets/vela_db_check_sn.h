#pragma once

#include "ui/data/field_data_link.h"

#include <QCheckBox>

namespace cardo {

class DataSource;

// A check box bound to a text field that holds "S" (checked) or "N" (unchecked).
class VelaDbCheckSN final : public QCheckBox
{
    Q_OBJECT
public:
    explicit VelaDbCheckSN(QWidget *parent = nullptr);
    ~VelaDbCheckSN() override;

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }

private:
    void muestra();

    FieldDataLink m_link;
};

} // namespace cardo
