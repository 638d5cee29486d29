#pragma once

#include "ui/core/vela_edit.h"
#include "ui/data/field_data_link.h"

namespace cardo {

class DataSource;

// The code edit bound to a String field: it shows the field's text, takes at most the field's
// size, refuses the apostrophe (and, for a field whose name holds "_CODIGO", the characters a code
// never holds), and the first key of a change puts the record in edit mode (after the
// "¡ Atención !" box when confirmEdit). The text reaches the field when the data set updates its
// record, before a post; leaving the edit does not write it.
class VelaDBEdit final : public VelaEdit
{
    Q_OBJECT
public:
    explicit VelaDBEdit(QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // A field of another type raises an InvalidFieldTypeError and leaves the binding as it was.
    void setDataField(const QString &name);
    Field *field() const { return m_link.field(); }
    const FieldDataLink &dataLink() const { return m_link; }
    // The bound field's name holds "_CODIGO".
    bool esCampoCodigo() const;

    bool confirmEdit() const { return m_confirmEdit; }
    void setConfirmEdit(bool confirm) { m_confirmEdit = confirm; }
    const QString &confirmMsg() const { return m_confirmMsg; }
    void setConfirmMsg(const QString &msg) { m_confirmMsg = msg; }
    // The link's read-only flag only.
    bool isReadOnlyBound() const { return m_link.isReadOnly(); }
    void setReadOnlyBound(bool readOnly) { m_link.setReadOnly(readOnly); }

protected:
    bool puedeEditarValor() override;

private:
    void muestraCampo();
    void fijaLargo(int largo);
    void escribeCampo();
    void cambioEdicion();

    FieldDataLink m_link;
    bool m_confirmEdit = false;
    QString m_confirmMsg;
};

} // namespace cardo
