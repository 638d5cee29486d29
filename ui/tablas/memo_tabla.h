#pragma once

#include "ui/data/field_data_link.h"

#include <QPlainTextEdit>

namespace cardo {

class DataSource;

// A text of several lines bound to a text field of a lookup table (the memos of the national
// competences). Typing puts the record in edit mode; the text is written before the post.
class MemoTabla final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoTabla(QWidget *parent = nullptr);
    ~MemoTabla() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void muestraCampo();
    void escribeCampo();
    bool pideEdicion();

    FieldDataLink m_link;
    bool m_mostrando = false;
};

} // namespace cardo
