#pragma once

#include "ui/core/vela_hora.h"
#include "ui/data/field_data_link.h"

namespace cardo {

class DataSource;

// The time edit bound to a String field holding the time text ("0930"): it shows the field's
// text (nothing for a null field), the first key of a change puts the record in edit mode, and a
// new value is written to the field at once. The time check runs on the values the user gives,
// never on the one read from the field.
class VelaDBHora final : public VelaHora
{
    Q_OBJECT
public:
    explicit VelaDBHora(QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // A field of another type raises an InvalidFieldTypeError and leaves the binding as it was.
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    const FieldDataLink &dataLink() const { return m_link; }

    // The link's read-only flag only.
    bool isReadOnlyBound() const { return m_link.isReadOnly(); }
    void setReadOnlyBound(bool readOnly) { m_link.setReadOnly(readOnly); }
    // Takes the place of the base's setter, which this edit uses for itself.
    void setCheckTime(CheckTimeHandler handler) { m_checkTimeUsuario = std::move(handler); }

protected:
    bool puedeEditarValor() override;
    void guardaValor(const QString &hora) override;

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
    CheckTimeHandler m_checkTimeUsuario;
};

} // namespace cardo
