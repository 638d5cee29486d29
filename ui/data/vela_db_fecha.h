#pragma once

#include "ui/core/vela_fecha.h"
#include "ui/data/field_data_link.h"

namespace cardo {

class DataSource;

// The date edit bound to a Date or DateTime field: it shows the field's date (the empty date for
// a null field), and a change of the date puts the record in edit mode (after the "¡ Atención !"
// box when confirmEdit) and is written to the field at once; the empty date is written as 0.
// While the record is edited the edit keeps its day/month/year mask.
class VelaDBFecha final : public VelaFecha
{
    Q_OBJECT
public:
    explicit VelaDBFecha(QWidget *parent = nullptr);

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
    bool isReadOnlyBound() const { return m_link.isReadOnly(); }
    // Both the link's and the edit's read-only flags.
    void setReadOnlyBound(bool readOnly);

protected:
    bool puedeEditarValor() override;
    void guardaValor(DateTime fecha) override;

private:
    void muestraCampo();
    void escribeCampo();
    void cambioEdicion();

    FieldDataLink m_link;
    bool m_confirmEdit = false;
    QString m_confirmMsg;
};

} // namespace cardo
