#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace cardo {

// The modal result of a window: the number of the button that closed it. The values are the
// platform's own, since callers compare with them and some store them.
using ModalResult = int;
inline constexpr ModalResult mrNone = 0;
inline constexpr ModalResult mrOk = 1;
inline constexpr ModalResult mrCancel = 2;
inline constexpr ModalResult mrAbort = 3;
inline constexpr ModalResult mrRetry = 4;
inline constexpr ModalResult mrIgnore = 5;
inline constexpr ModalResult mrYes = 6;
inline constexpr ModalResult mrNo = 7;
inline constexpr ModalResult mrClose = 8;
inline constexpr ModalResult mrHelp = 9;
inline constexpr ModalResult mrAll = 12;
inline constexpr ModalResult mrNoToAll = 13;
inline constexpr ModalResult mrYesToAll = 14;

// Kind of message: picks the title when the caller gives none, and the image beside the text.
enum class MsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons of a message box, in the order in which they are laid out from left to right.
enum class MsgDlgBtn : quint8 {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};
inline constexpr int kNumMsgDlgBtn = 12;

// A set of buttons: bit n set means button n is present (mbYes = 1, mbNo = 2, mbOK = 4, ...).
class MsgDlgButtons final
{
public:
    constexpr MsgDlgButtons() = default;
    constexpr MsgDlgButtons(std::initializer_list<MsgDlgBtn> botones)
    {
        for (MsgDlgBtn b : botones) {
            m_bits |= bit(b);
        }
    }
    static constexpr MsgDlgButtons fromBits(quint16 bits)
    {
        MsgDlgButtons set;
        set.m_bits = bits;
        return set;
    }

    constexpr quint16 bits() const { return m_bits; }
    constexpr bool contains(MsgDlgBtn b) const { return (m_bits & bit(b)) != 0; }
    constexpr void add(MsgDlgBtn b) { m_bits |= bit(b); }
    constexpr bool isEmpty() const { return count() == 0; }
    // The buttons among bits 0 to 11; higher bits name no button and are left out.
    constexpr int count() const
    {
        int n = 0;
        for (int i = 0; i < kNumMsgDlgBtn; ++i) {
            n += (m_bits >> i) & 1;
        }
        return n;
    }
    // The present buttons in layout order.
    std::vector<MsgDlgBtn> inOrder() const;

    friend constexpr bool operator==(MsgDlgButtons, MsgDlgButtons) = default;

private:
    static constexpr quint16 bit(MsgDlgBtn b) { return quint16(1u << unsigned(b)); }
    quint16 m_bits = 0;
};

// What a button looks like and what it answers. The buttons that no caller asks for (no to all,
// close) have no control name, caption or glyph.
struct MsgDlgBtnInfo
{
    MsgDlgBtn boton;
    const char *nombre;  // control name (object name of the button), or empty
    const char *caption; // UTF-8, with the mnemonic '&'
    const char *glyph;   // name of the glyph image, or empty
    ModalResult resultado;
};

const MsgDlgBtnInfo &msgDlgBtnInfo(MsgDlgBtn boton);
QString msgDlgBtnCaption(MsgDlgBtn boton);

// The window title used when a box has no caption of its own (empty for mtCustom).
QString tituloTipo(MsgDlgType tipo);
// Kinds other than mtCustom show a 32 x 32 image left of the text.
inline constexpr bool tipoTieneImagen(MsgDlgType tipo)
{
    return tipo != MsgDlgType::mtCustom;
}

} // namespace cardo
