#pragma once

#include "ui/data/field_data_link.h"

#include <QPlainTextEdit>

namespace cardo {

class DataSource;

// A text of several lines bound to a text field of a lookup table (the memos of the national
// competences). Typing puts the record in edit mode; the text is written before the post. With a
// length set, the text stored (line breaks included) never grows beyond it: a key or a paste that
// would pass it is refused or cut to what fits.
class MemoTabla final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoTabla(QWidget *parent = nullptr);
    ~MemoTabla() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    // The longest text stored; 0 for no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int largo) { m_maxLength = largo; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void muestraCampo();
    void escribeCampo();
    bool pideEdicion();
    // The characters that may still be inserted in place of the selection.
    int cabe() const;

    FieldDataLink m_link;
    bool m_mostrando = false;
    int m_maxLength = 0;
};

} // namespace cardo
