/*
 * Keeps one process-wide pointer to the living script, through which the static take reaches its
 * queue. Answers leave the queue in the order they came, one per box, and the fallback function is
 * asked only when the queue is empty.
 */
#include "foundation/widgets/dialog_script.h"

#include <algorithm>
#include <stdexcept>

namespace cardo {

static DialogScript *g_dialogScriptActive = nullptr;

DialogScript::DialogScript()
{
    if (g_dialogScriptActive != nullptr) {
        // A constructor that throws runs no destructor, so the script already active stays
        // registered.
        throw std::logic_error("DialogScript: another script is already active");
    }
    g_dialogScriptActive = this;
}

DialogScript::~DialogScript()
{
    g_dialogScriptActive = nullptr;
}

void DialogScript::answer(ModalResult result)
{
    m_answers.push_back(result);
}

void DialogScript::answer(std::initializer_list<ModalResult> results)
{
    m_answers.insert(m_answers.end(), results.begin(), results.end());
}

bool DialogScript::active()
{
    return g_dialogScriptActive != nullptr;
}

ModalResult DialogScript::take(ShownDialog box)
{
    DialogScript *script = g_dialogScriptActive;
    if (script == nullptr) {
        throw std::logic_error("DialogScript: no script is active");
    }
    // Built now because box is moved into the record before the error texts need it.
    const QByteArray what = (box.titulo + QStringLiteral(": ") + box.mensaje).toUtf8();
    if (script->m_answers.empty() && script->m_others) {
        // Queued rather than returned, so that the fallback's answer passes the same button check
        // as a scripted one.
        script->m_answers.push_back(script->m_others(box));
    }
    if (script->m_answers.empty()) {
        script->m_shown.push_back(std::move(box));
        throw std::logic_error("DialogScript: no answer scripted for the box " + what.toStdString());
    }
    const ModalResult answer = script->m_answers.front();
    script->m_answers.pop_front();
    const bool byButton = std::any_of(box.botones.begin(), box.botones.end(),
                                      [answer](MsgDlgBtn b) { return msgDlgBtnInfo(b).resultado == answer; });
    box.respuesta = answer;
    script->m_shown.push_back(std::move(box));
    if (!byButton && answer != mrCancel) {
        throw std::logic_error("DialogScript: the answer " + std::to_string(answer) +
                               " is no button of the box " + what.toStdString());
    }
    return answer;
}

} // namespace cardo
