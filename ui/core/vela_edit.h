#pragma once

#include "foundation/text_utils.h"
#include "ui/core/vela_line_edit.h"

#include <QAbstractButton>
#include <QPointer>

namespace cardo {

// Which characters a code edit lets through.
enum class ReglaCaracteres : quint8 {
    Cualquiera,   // any character
    SinApostrofo, // no apostrophe (the text of a data field)
    Codigo,       // no apostrophe and none of the code set (a code field)
};

// The plain one-line edit for codes and free text: the whole text is selected on entry and on a
// left mouse press, Ctrl+F clicks the external search button when one is set, and a pasted text
// replaces the text, trimmed when trimAfterPaste. Typed and pasted text obey the same character
// rules: a character that may not be typed is dropped silently, and it is removed from a pasted
// text.
class VelaEdit : public VelaLineEdit
{
    Q_OBJECT
public:
    explicit VelaEdit(QWidget *parent = nullptr);

    QString value() const { return text(); }
    // Sets the text when it differs.
    void setValue(const QString &valor);
    bool isNull() const { return text().isEmpty(); }
    void clear() { setValue(QString()); }

    // The search button that Ctrl+F clicks; it never takes the focus. The edit forgets it when
    // the button is destroyed.
    QAbstractButton *lookUpBtn() const { return m_lookUpBtn.data(); }
    void setLookUpBtn(QAbstractButton *boton);
    bool trimAfterPaste() const { return m_trimAfterPaste; }
    void setTrimAfterPaste(bool trim) { m_trimAfterPaste = trim; }
    ReglaCaracteres reglaCaracteres() const { return m_regla; }
    void setReglaCaracteres(ReglaCaracteres regla) { m_regla = regla; }

    // The 23 characters a code never holds: ! $ % ' ( ) + , . / ; < > ? @ [ \ ] ^ ¿ " ` and the
    // character of code 147.
    static const ConjuntoCaracteres &caracteresProhibidosCodigo();
    // May the character be typed (control characters never may).
    virtual bool caracterValido(QChar c) const;
    // The text as a paste leaves it: the characters that may not be typed removed, trimmed when
    // trimAfterPaste, cut to the maximum length.
    QString textoPegado(const QString &texto) const;

    void copyToClipboard() override;
    void cutToClipboard() override;

signals:
    void valueChanged(const QString &valor);

protected:
    void pegaTexto(const QString &texto) override;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool esCtrlF(const QKeyEvent *event) const;

    QPointer<QAbstractButton> m_lookUpBtn;
    bool m_trimAfterPaste = true;
    ReglaCaracteres m_regla = ReglaCaracteres::Cualquiera;
};

} // namespace cardo
