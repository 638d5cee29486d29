#pragma once

#include "ui/data/field_data_link.h"
#include "ui/data/vela_key_lookup.h"

namespace cardo {

class DataSource;

// The key lookup bound to a field (a text or an integer): it shows the field's code with its
// description, and a code typed while the record is edited reaches the field when it validates on
// exit. The first key of a change puts the record in edit mode.
class VelaDBKeyLookup final : public VelaKeyLookup
{
    Q_OBJECT
public:
    explicit VelaDBKeyLookup(QWidget *parent = nullptr);
    ~VelaDBKeyLookup() override;

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // A field of another type raises an InvalidFieldTypeError and leaves the binding as it was.
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    const FieldDataLink &dataLink() const { return m_link; }
    void setReadOnly(bool readOnly) override;

protected:
    bool validaAlSalir() override;
    bool puedeEditarLlave() override;
    void llaveModificada() override;

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

} // namespace cardo
