#pragma once

#include "ui/core/vela_text_box.h"
#include "ui/data/field_data_link.h"

#include <functional>

namespace cardo {

class DataSource;

// The grey value box bound to a field of any type: it shows the field formatted by its type
// (texts as they are, integers in decimal, Booleans as S or N, floating values through
// formatFloat, amounts through formatCurrency, dates as "dd/mmm/yy") and follows every change of
// the current row. It never writes the field.
class VelaDBTextBox final : public VelaTextBox
{
    Q_OBJECT
public:
    // Called with the field and the text about to be shown, which it may replace; display is
    // always true here.
    using GetTextHandler = std::function<void(const Field &field, QString &texto, bool display)>;

    explicit VelaDBTextBox(QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    // Any field may be shown; there is no type check.
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

    // A format of the platform's Format for floating fields ("%14.2n" at creation).
    const QString &formatFloat() const { return m_formatFloat; }
    void setFormatFloat(const QString &format);
    // The same for amounts ("%m" at creation).
    const QString &formatCurrency() const { return m_formatCurrency; }
    void setFormatCurrency(const QString &format);
    void setOnGetText(GetTextHandler handler);

    // The text the box shows for its field now.
    QString textoCampo() const;

private:
    void muestraCampo();

    FieldDataLink m_link;
    QString m_formatFloat;
    QString m_formatCurrency;
    GetTextHandler m_onGetText;
};

} // namespace cardo
