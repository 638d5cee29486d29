#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace cardo {

// A value the user cannot edit, framed like an input box (the grey value boxes of headers and
// edit dialogs). It shows its caption, passed through an edit mask when formatSpecifier is set
// ("LLLL-999999-AAA;0" turns TOMJ751201KZ6 into TOMJ-751201-KZ6).
class VelaTextBox : public QLabel
{
    Q_OBJECT
public:
    explicit VelaTextBox(QWidget *parent = nullptr);

    // The caption as set, before the mask.
    QString value() const { return m_caption; }
    void setValue(const QString &caption);
    bool isNull() const { return m_caption.isEmpty(); }
    void clear() { setValue(QString()); }

    QString formatSpecifier() const { return m_formatSpecifier; }
    void setFormatSpecifier(const QString &formatSpecifier);
    // The text shown: the caption through the format specifier.
    QString textoMostrado() const;

    // Set by the forms; the box is always drawn in the same grey with the same frame, so neither
    // changes the drawing.
    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor &color) { m_brushColor = color; }
    bool border() const { return m_border; }
    void setBorder(bool border);

    // The label's size hint for the text shown, plus the box's margins. Its own minimum does not
    // depend on the text: a new text measures the text once, for the hint alone.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresca();
    // QLabel's hint for one line of plain text without frame, indent, margin or mnemonic, as the
    // box always shows it; false for any other setting, which QLabel measures itself.
    bool hintDeTexto(QSize &hint) const;

    QString m_caption;
    QString m_formatSpecifier;
    QColor m_brushColor;
    bool m_border = true;
    // The box has shown a text (through refresca), so the label lays out text.
    bool m_conTexto = false;
    // The last text measured, with the font and the width it was measured in, and its size.
    mutable QString m_medidoTexto;
    mutable QFont m_medidoFuente;
    mutable int m_medidoAncho = -1;
    mutable QSize m_medido;
};

} // namespace cardo
