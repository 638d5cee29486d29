/*
 * Holds the fixed table of message box buttons and answers from it: the row of a button, its
 * caption, and the order of a set of buttons. tituloTipo stands apart and gives the title for each
 * kind of message.
 */
#include "foundation/widgets/msg_dlg_types.h"

#include <array>

namespace cardo {

// Rows must follow the numeric order of MsgDlgBtn, because msgDlgBtnInfo uses the value as index;
// two swapped rows would exchange captions and results. The same order places the buttons in a
// box.
static constexpr std::array<MsgDlgBtnInfo, kNumMsgDlgBtn> kMsgDlgBotones = {{
    {MsgDlgBtn::mbYes, "Yes", "&Si", "okGlyph", mrYes},
    {MsgDlgBtn::mbNo, "No", "&No", "CancelGlyph", mrNo},
    {MsgDlgBtn::mbOK, "OK", "&OK", "okGlyph", mrOk},
    {MsgDlgBtn::mbCancel, "Cancel", "&Cancelar", "CancelGlyph", mrCancel},
    {MsgDlgBtn::mbAbort, "Abort", "A&bortar", "CancelGlyph", mrAbort},
    {MsgDlgBtn::mbRetry, "Retry", "&Reintentar", "RefreshGlyph", mrRetry},
    {MsgDlgBtn::mbIgnore, "Ignore", "&Ignorar", "WarningGlyph", mrIgnore},
    {MsgDlgBtn::mbAll, "All", "&Todos", "okGlyph", mrAll},
    {MsgDlgBtn::mbNoToAll, "", "", "", mrNoToAll},
    {MsgDlgBtn::mbYesToAll, "SiATodos", "Si a Todos", "okGlyph", mrYesToAll},
    {MsgDlgBtn::mbHelp, "Help", "&Más información", "HelpGlyph", mrHelp},
    {MsgDlgBtn::mbClose, "", "", "", mrClose},
}};

std::vector<MsgDlgBtn> MsgDlgButtons::inOrder() const
{
    std::vector<MsgDlgBtn> botones;
    for (const MsgDlgBtnInfo &info : kMsgDlgBotones) {
        // The table decides the order, not the way the set was built: mbOK with mbYes gives mbYes
        // first.
        if (contains(info.boton)) {
            botones.push_back(info.boton);
        }
    }
    return botones;
}

const MsgDlgBtnInfo &msgDlgBtnInfo(MsgDlgBtn boton)
{
    const auto i = std::size_t(boton);
    Q_ASSERT(i < kMsgDlgBotones.size());
    // Where assertions are compiled out, a value outside the table gets the mbYes row instead of a
    // read past the end.
    return kMsgDlgBotones[i < kMsgDlgBotones.size() ? i : 0];
}

QString msgDlgBtnCaption(MsgDlgBtn boton)
{
    return QString::fromUtf8(msgDlgBtnInfo(boton).caption);
}

QString tituloTipo(MsgDlgType tipo)
{
    switch (tipo) {
    case MsgDlgType::mtWarning:
        return QStringLiteral("Advertencia");
    case MsgDlgType::mtError:
        return QStringLiteral("Error");
    case MsgDlgType::mtInformation:
        return QStringLiteral("Información");
    case MsgDlgType::mtConfirmation:
        return QStringLiteral("Confirmación");
    case MsgDlgType::mtCustom:
        break;
    }
    return {};
}

} // namespace cardo
