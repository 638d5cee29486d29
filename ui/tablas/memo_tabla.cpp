#include "ui/tablas/memo_tabla.h"

#include "foundation/field.h"

#include <QKeyEvent>

namespace cardo {

MemoTabla::MemoTabla(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando && !m_link.loading()) {
            m_link.modified();
        }
    });
}

MemoTabla::~MemoTabla()
{
    m_link.setDataSource(nullptr);
}

bool MemoTabla::pideEdicion()
{
    return m_link.field() != nullptr && m_link.edit();
}

void MemoTabla::keyPressEvent(QKeyEvent *event)
{
    const bool escribe =
        !event->text().isEmpty() || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (escribe && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Escape && !pideEdicion()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoTabla::insertFromMimeData(const QMimeData *source)
{
    if (pideEdicion()) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

void MemoTabla::muestraCampo()
{
    const Field *f = m_link.field();
    const QString texto = f == nullptr || f->isNull() ? QString() : f->asString();
    if (texto != toPlainText()) {
        m_mostrando = true;
        setPlainText(texto);
        m_mostrando = false;
    }
}

void MemoTabla::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    const QString texto = toPlainText();
    if (f->isNull() ? !texto.isEmpty() : f->asString() != texto) {
        f->setAsString(texto);
    }
}

} // namespace cardo
