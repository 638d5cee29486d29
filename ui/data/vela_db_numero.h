#pragma once

#include "ui/core/vela_numero.h"
#include "ui/data/field_data_link.h"

namespace cardo {

class DataSource;

// The number edit bound to an integer or floating field: it shows the field's value (0 for a
// null one; empty for a null decimal field that allows Null, which the user may also clear), or,
// while it has not the focus, the display text of the field's get-text handler when it has one; and
// the first key of a change puts the record in edit mode (after the "¡ Atención !" box when
// confirmEdit). The typed value is written to the field when the focus leaves and when the data
// set updates its record; integer fields take the value rounded to the nearest integer.
class VelaDBNumero final : public VelaNumero
{
    Q_OBJECT
public:
    explicit VelaDBNumero(QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // A field of another type raises an InvalidFieldTypeError and leaves the binding as it was.
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    const FieldDataLink &dataLink() const { return m_link; }

    bool confirmEdit() const { return m_confirmEdit; }
    void setConfirmEdit(bool confirm) { m_confirmEdit = confirm; }
    const QString &confirmMsg() const { return m_confirmMsg; }
    void setConfirmMsg(const QString &msg) { m_confirmMsg = msg; }
    // The link's read-only flag only.
    bool isReadOnlyBound() const { return m_link.isReadOnly(); }
    void setReadOnlyBound(bool readOnly) { m_link.setReadOnly(readOnly); }

protected:
    bool puedeEditarValor() override;
    bool validaAlSalir() override;
    // The field's display text when a get-text handler gives it.
    QString textoEnReposo() const override;

private:
    void muestraCampo();
    void escribeCampo();
    void cambioEdicion();

    FieldDataLink m_link;
    bool m_confirmEdit = false;
    QString m_confirmMsg;
};

} // namespace cardo
