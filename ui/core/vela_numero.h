#pragma once

#include "ui/core/mask_edit.h"

namespace cardo {

// The number kinds of the number edit: each gives the integer and decimal digits, the edit
// mask used while typing and the display format used otherwise.
enum class MascaraNumerica : quint8 {
    mnHoras,
    mnMinutos,
    mnPesosDiario,
    mnPesos,
    mnPesosEmpresa,
    mnTasa,
    mnDias,
    mnDiasFraccion,
    mnEmpleado,
    mnNumeroGlobal,
    mnVecesSMGDF,
    mnTasa3,
    mnMillares,
    mnMillares5,
    mnTasa5,
    mnMillares4,
    mnDiasNoFraccion,
    mnVecesUMA,
    mnFD,
    mnDigitos3,
};
inline constexpr int kNumMascarasNumericas = 20;

struct MascaraNumericaInfo final
{
    int enteros;
    int decimales;
    const char *editMask;
    const char *displayFormat;
};
const MascaraNumericaInfo &mascaraNumericaInfo(MascaraNumerica mascara);

// The numeric field of every screen (amounts, days, hours, rates, employee numbers). Idle it
// shows the value right-aligned in the kind's display format; while it has the focus it holds
// the value in the kind's edit mask and takes digits, "-" and "."; the typed text becomes the
// value when the focus leaves (or on Enter with useEnterKey, or on paste).
//
// Every value it holds fits its kind: a value whose integer part (with its sign) needs more
// positions than the kind has is refused, never cut. An optional edit (one whose field allows
// Null) may be left empty, which makes it null; otherwise an empty text is 0.
class VelaNumero : public MaskEdit
{
    Q_OBJECT
public:
    explicit VelaNumero(QWidget *parent = nullptr);

    // 0 while null.
    double value() const { return m_nulo ? 0.0 : m_valor; }
    // A value that is not finite or does not fit the kind raises a ValidationError and leaves
    // the value as it was.
    void setValue(double valor);
    bool isNull() const { return m_nulo; }
    // Null on an optional edit, else 0.
    void clear();
    // Whether the value fits the kind.
    bool cabeValor(double valor) const;

    // The value rounded to the nearest integer, halves to even.
    qint64 valorEntero() const;
    // The value with the kind's decimals, right-aligned in at least the kind's integer digits;
    // empty while null.
    QString valorAsText() const;

    MascaraNumerica mascaraNumerica() const { return m_mascara; }
    // A kind in which the current value does not fit raises a ValidationError.
    void setMascaraNumerica(MascaraNumerica mascara);
    int enteros() const { return m_info->enteros; }
    int decimales() const { return m_info->decimales; }
    bool opcional() const { return m_opcional; }
    void setOpcional(bool opcional);
    bool useEnterKey() const { return m_useEnterKey; }
    void setUseEnterKey(bool use) { m_useEnterKey = use; }

    // The text laid out on the kind's mask: the integer part right-aligned in the integer
    // positions, the decimals left-aligned in the decimal ones. Empty when the integer part does
    // not fit (it is never cut).
    QString formateaMascara(const QString &texto) const;
    // Reads a number: the text trimmed and its inner blanks removed; nothing left (or only the
    // mask's literals) is empty: null on an optional edit, else 0. Anything that is not a number
    // or does not fit the kind fails.
    bool leeTextoNumero(const QString &texto, double &valor, bool &nulo) const;
    bool validaTexto();

    void copyToClipboard() override;
    void cutToClipboard() override;

    QSize sizeHint() const override;

signals:
    void valueChanged(double valor);

protected:
    // The check made when the focus leaves.
    virtual bool validaAlSalir();
    // The text shown while the edit has not the focus: the value in the kind's display format,
    // empty while null.
    virtual QString textoEnReposo() const;
    void pegaTexto(const QString &texto) override;

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void guarda(double valor, bool nulo);
    void muestraValor();
    // "." typed: what was typed so far becomes the integer part.
    void alineaTexto();
    QString textoLimpio() const;

    double m_valor = 0.0;
    bool m_nulo = false;
    MascaraNumerica m_mascara = MascaraNumerica::mnHoras;
    const MascaraNumericaInfo *m_info;
    bool m_opcional = false;
    bool m_useEnterKey = false;
};

} // namespace cardo
