#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QString>

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace cardo {

// What one message box showed, or would have shown.
struct ShownDialog
{
    MsgDlgType tipo = MsgDlgType::mtWarning;
    QString titulo;                        // the window title (the kind's title when no caption)
    QString mensaje;                       // the text as shown, line breaks as given
    std::vector<MsgDlgBtn> botones;        // left to right
    std::optional<MsgDlgBtn> defaultBoton; // Enter; none when the default is not among the buttons
    std::optional<MsgDlgBtn> cancelBoton;  // Esc; none when Esc does nothing
    int helpCtx = 0;
    ModalResult respuesta = mrNone; // the scripted answer it returned

    friend bool operator==(const ShownDialog &, const ShownDialog &) = default;
};

// Test seam of the message boxes. While a DialogScript lives, VDialogo::execute opens no window:
// each box records what it would have shown and returns the next scripted answer, as if the user
// had pressed the button with that modal result (mrHelp also asks for the help topic) or closed
// the window by its title bar (mrCancel). A box with no answer left, or with an answer that none of
// its buttons gives, throws std::logic_error after recording itself, so a test never blocks.
//
//     DialogScript script;
//     script.answer(mrNo);
//     EXPECT_FALSE(dialogoConfirma(...));
//     EXPECT_EQ(script.shown().at(0).mensaje, ...);
//
// One script at a time for the whole process, on the main thread.
class DialogScript final
{
public:
    DialogScript(); // throws std::logic_error while another script is active
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    void answer(ModalResult result);
    void answer(std::initializer_list<ModalResult> results);
    // Answers every box that finds no scripted answer left: for sweeps over many screens, whose
    // boxes differ from one screen to the next.
    void answerOthers(std::function<ModalResult(const ShownDialog &)> answer)
    {
        m_others = std::move(answer);
    }
    qsizetype pendingAnswers() const { return qsizetype(m_answers.size()); }
    const std::vector<ShownDialog> &shown() const { return m_shown; }

    static bool active();
    // Called by VDialogo::execute in place of showing the window.
    static ModalResult take(ShownDialog box);

private:
    std::deque<ModalResult> m_answers;
    std::function<ModalResult(const ShownDialog &)> m_others;
    std::vector<ShownDialog> m_shown;
};

} // namespace cardo
