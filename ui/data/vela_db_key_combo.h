#pragma once

#include "ui/data/field_data_link.h"
#include "ui/data/vela_key_combo.h"

namespace cardo {

class DataSource;

// The key combo bound to a field: with llaveNumerica (the default) an integer field holds the
// number of the choice (or, with listaConLlaves, its key as a number); without it a text field
// holds the key. A change of the choice puts the record in edit mode; a change the record refuses
// is undone.
class VelaDBKeyCombo final : public VelaKeyCombo
{
    Q_OBJECT
public:
    explicit VelaDBKeyCombo(QWidget *parent = nullptr);
    ~VelaDBKeyCombo() override;

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // A field of another type raises an InvalidFieldTypeError and leaves the binding as it was.
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    const FieldDataLink &dataLink() const { return m_link; }
    bool llaveNumerica() const { return m_llaveNumerica; }
    void setLlaveNumerica(bool numerica) { m_llaveNumerica = numerica; }
    bool isReadOnly() const { return m_link.isReadOnly(); }
    void setReadOnly(bool readOnly) { m_link.setReadOnly(readOnly); }
    // Replaces the items and shows the field's value again.
    void setItems(const QStringList &items);

    void setLista(const QStringList &lista) override;
    void setListaFija(ListasFijas lista) override;

    void showPopup() override;
    void hidePopup() override;

protected:
    void listaCambio() override;
    void notificaCambio() override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void muestraDato();
    void escribeCampo();
    bool pideEdicion();

    FieldDataLink m_link;
    bool m_llaveNumerica = true;
};

} // namespace cardo
