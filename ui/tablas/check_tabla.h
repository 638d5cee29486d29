#pragma once

#include "ui/data/field_data_link.h"

#include <QCheckBox>

namespace cardo {

class DataSource;
class Field;

// A check box bound to a one-letter text field: checked is "S", unchecked "N" (another pair with
// setValores), and a null value shows unchecked. A click on a record that is not being edited puts
// it in edit mode and then applies the click; a record that refuses the edit gets its value shown
// again.
class CheckTabla final : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckTabla(const QString &texto, QWidget *parent = nullptr);
    ~CheckTabla() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    // The values written for checked and unchecked; only the first shows checked.
    void setValores(const QString &marcado, const QString &desmarcado);
    // Shown, never written (the system flag of kardex types and incidences).
    void setReadOnlyBound(bool readOnly);

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
    QString m_marcado = QStringLiteral("S");
    QString m_desmarcado = QStringLiteral("N");
    bool m_destruyendo = false;
};

} // namespace cardo
