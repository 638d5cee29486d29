#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace cardo {

// Test seam of the modal forms (the calendar, the dialogs opened through abreDlgModal). While a
// ModalScript lives, ejecutaModal runs no event loop: the form is shown modeless, the next
// scripted action runs on it (typing into it, clicking its buttons) and the form's result is that
// of the button the action pressed. A form with no action left, or left open by its action, is
// hidden and throws std::logic_error after being recorded, so a test never blocks.
//
//     ModalScript script;
//     script.answer([](QDialog &form) { form.findChild<QPushButton *>("OK")->click(); });
//     EXPECT_TRUE(escogeFecha(fecha));
//
// One script at a time for the whole process, on the main thread.
class ModalScript final
{
public:
    using Action = std::function<void(QDialog &form)>;

    ModalScript(); // throws std::logic_error while another script is active
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void answer(Action action);
    qsizetype pendingAnswers() const { return qsizetype(m_actions.size()); }
    // The object names of the forms shown, in order.
    const std::vector<QString> &shown() const { return m_shown; }

    static bool active();
    // Called by ejecutaModal in place of the form's event loop.
    static ModalResult run(QDialog &form);

private:
    std::deque<Action> m_actions;
    std::vector<QString> m_shown;
};

// Shows the form modally and gives the modal result of the button that closed it (mrCancel for
// Esc or the title bar). The one way this library opens a modal form.
ModalResult ejecutaModal(QDialog &form);

} // namespace cardo
