#pragma once

#include "ui/data/field_data_link.h"

#include <QCheckBox>

namespace cardo {

class DataSource;
class Field;

// A check box bound to a one-letter text field of a lookup table: checked is "S", unchecked "N"
// (and a null value shows unchecked). A click on a record that is not being edited puts it in
// edit mode and then applies the click; a record that refuses the edit gets its value shown again.
class CheckTabla final : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckTabla(const QString &texto, QWidget *parent = nullptr);
    ~CheckTabla() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    // Shown, never written (the system flag of kardex types and incidences).
    void setReadOnlyBound(bool readOnly);

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

} // namespace cardo
