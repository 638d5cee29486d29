#pragma once

#include "foundation/date_time.h"
#include "ui/core/mask_edit.h"

class QToolButton;

namespace cardo {

// The date field of every screen. Idle it shows the date as "dd/mmm/yyyy" (empty for the empty
// date); while it has the focus it switches to a day/month/year mask holding "dd/mm/yyyy" and
// takes digits only. The typed text becomes the value when the focus leaves (or on Enter with
// useEnterKey, before the calendar opens, on paste); a text that is not a date keeps the focus
// with the exclamation sound. Up and Down, or the small up/down button, step a day; the calendar
// button or Ctrl+F open the month calendar.
//
// Years typed with one or two digits are placed 2000-2029 for 0-29 and 1930-1999 for 30-99; the
// control's own texts always carry the four digits, so a date it shows is never read back
// through that window. The empty date (0) is its null value.
class VelaFecha : public MaskEdit
{
    Q_OBJECT
public:
    explicit VelaFecha(QWidget *parent = nullptr);

    // The date without a time of day; the empty date when none. Today's date at creation.
    DateTime value() const { return m_valor; }
    // Stores the date (its time of day dropped), raises valueChanged when it differs, and shows
    // it. A value outside the calendar raises a ConversionError.
    void setValue(DateTime fecha);
    bool isNull() const { return m_valor.isEmpty(); }
    void clear() { setValue(DateTime()); }

    // True: the user may leave the date empty.
    bool opcional() const { return m_opcional; }
    void setOpcional(bool opcional) { m_opcional = opcional; }
    // Kept for the forms that set it: a year from 1900 to 2100. It does not move the two-digit
    // window, which stays the fixed one described above.
    int epoca() const { return m_epoca; }
    void setEpoca(int epoca);
    // True: Enter is taken by the control and validates the typed text.
    bool useEnterKey() const { return m_useEnterKey; }
    void setUseEnterKey(bool use) { m_useEnterKey = use; }

    // The edit text as typed, mask literals included.
    QString texto() const { return text(); }
    void setTexto(const QString &texto);
    // The value in the masked form: "dd/mm/yyyy", or the blank mask for the empty date.
    QString valorAsText() const;

    QToolButton *dialogButton() const { return m_dlgBtn; }
    QToolButton *upDownButton() const { return m_upDownBtn; }

    // Reads a day/month/year text: the parts cut at the first two "/", each trimmed and made of
    // digits only. All three empty give the empty date on an optional edit; any other empty part,
    // a part that is not a number or a date that does not exist (years 1900-2099) fail.
    bool leeTextoFecha(const QString &texto, DateTime &fecha) const;
    // When the text changed since it was last read: reads it into the value; false when it is
    // not a date.
    bool validaTexto();
    // A change from the keyboard, the buttons or the calendar: nothing on a read-only edit or
    // when the value may not change now; the control takes the focus first.
    void cambiaValor(DateTime fecha);
    void abreCalendario();

    void copyToClipboard() override;
    void cutToClipboard() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(cardo::DateTime fecha);

protected:
    virtual void guardaValor(DateTime fecha);
    void pegaTexto(const QString &texto) override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void muestraValor();
    // One day up or down from a date that is not empty, within the years the edit accepts.
    void pasoDia(int dias);

    DateTime m_valor;
    bool m_opcional = false;
    int m_epoca = 1930;
    bool m_useEnterKey = false;
    QToolButton *m_dlgBtn;
    QToolButton *m_upDownBtn;
};

} // namespace cardo
