#pragma once

#include "ui/data/field_data_link.h"

#include <QCheckBox>

namespace cardo {

class DataSource;
class Field;

// The check box of a tool's return, bound to the "held" flag of the tools history: checked (the
// tool came back) is "N", unchecked (still held) is "S"; a null flag shows unchecked. Clicking it
// puts the record in edit mode; a record that refuses the edit gets its value shown again.
class CheckRegreso final : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckRegreso(const QString &texto, QWidget *parent = nullptr);
    ~CheckRegreso() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

} // namespace cardo
