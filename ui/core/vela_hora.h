#pragma once

#include "foundation/date_time.h"
#include "ui/core/mask_edit.h"

#include <functional>
#include <optional>

namespace cardo {

// The clock-time field (check times, shift and meal times, punch hours). Its value is a text of
// two digits each of hours and minutes (and seconds with useSeconds), without separators, or
// empty; the edit shows it on the mask "99:99" ("99:99:99"). What the user leaves out is filled
// in when the typed text is read (7 gives 0700, 930 gives 0930), hours must stay below the limit
// (24, or 48 for times that run past midnight) and minutes and seconds below 60; a text that is
// not a time keeps the focus with the exclamation sound.
class VelaHora : public MaskEdit
{
    Q_OBJECT
public:
    // Called each time a value is stored with its hours, minutes and seconds; returns true when
    // it changed them, and the value is then rebuilt from them (empty when they are no time).
    using CheckTimeHandler = std::function<bool(int &horas, int &minutos, int &segundos)>;

    explicit VelaHora(QWidget *parent = nullptr);

    // "0930", "093015" with seconds, or empty.
    QString value() const { return m_valor; }
    // Stores a time text (the same forms the user may type, separators allowed: "0930", "930",
    // "09:30"); empty or blank clears it. A text that is not a time raises a ValidationError.
    void setValue(const QString &hora);
    bool isNull() const { return m_valor.isEmpty(); }
    void clear() { setValue(QString()); }

    int tope() const { return m_tope; }
    // 24 or 48; any other value raises a ValidationError.
    void setTope(int tope);
    bool useSeconds() const { return m_useSeconds; }
    void setUseSeconds(bool use);
    bool useEnterKey() const { return m_useEnterKey; }
    void setUseEnterKey(bool use) { m_useEnterKey = use; }
    void setCheckTime(CheckTimeHandler handler) { m_checkTime = std::move(handler); }

    // Characters 1-2, 3-4 and 5-6 of the value as numbers; 0 when missing.
    int horas() const;
    int minutos() const;
    int segundos() const;
    // The time of day; hours of 24 or more raise the ConversionError of DateTime.
    DateTime hourValue() const;
    // The numbers as the value's text, or empty when they are no time under the limit.
    QString buildTime(int horas, int minutos, int segundos) const;

    // The digits T of a time, completed: 1 digit "0"+T+"00", 2 digits T+"00" when below the limit
    // else "00"+T, 3 digits "0"+T, 4 digits T (with seconds "00" more; 5 digits T+"0", 6 T).
    // Empty for no digits; nothing for more digits than the mask holds.
    std::optional<QString> textoCompletoHora(const QString &digitos) const;
    // An empty text, or hours below the limit and minutes and seconds below 60; the text comes
    // back zero-padded.
    bool horaValida(QString &hora) const;
    bool validaTexto();

    void copyToClipboard() override;
    void cutToClipboard() override;

    QSize sizeHint() const override;

signals:
    void valueChanged(const QString &hora);

protected:
    virtual void guardaValor(const QString &hora);
    void pegaTexto(const QString &texto) override;

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The value of a text in the forms setValue and paste take; nothing when it is no time.
    std::optional<QString> leeHora(const QString &texto) const;
    void muestraValor();
    void revisaHora();

    QString m_valor;
    int m_tope = 24;
    bool m_useSeconds = false;
    bool m_useEnterKey = false;
    bool m_check = true;
    CheckTimeHandler m_checkTime;
};

} // namespace cardo
