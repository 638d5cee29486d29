#include "ui/core/modal_script.h"

#include <QDialog>

#include <stdexcept>

namespace cardo {

static ModalScript *s_uiModalScriptActivo = nullptr;

ModalScript::ModalScript()
{
    if (s_uiModalScriptActivo != nullptr) {
        throw std::logic_error("another ModalScript is already active");
    }
    s_uiModalScriptActivo = this;
}

ModalScript::~ModalScript()
{
    s_uiModalScriptActivo = nullptr;
}

void ModalScript::answer(Action action)
{
    m_actions.push_back(std::move(action));
}

bool ModalScript::active()
{
    return s_uiModalScriptActivo != nullptr;
}

ModalResult ModalScript::run(QDialog &form)
{
    ModalScript *script = s_uiModalScriptActivo;
    if (script == nullptr) {
        throw std::logic_error("no ModalScript is active");
    }
    script->m_shown.push_back(form.objectName());
    if (script->m_actions.empty()) {
        throw std::logic_error("a modal form was shown with no scripted action left");
    }
    Action action = std::move(script->m_actions.front());
    script->m_actions.pop_front();
    form.setResult(mrNone);
    form.show();
    action(form);
    if (form.isVisible()) {
        form.hide();
        throw std::logic_error("the scripted action left the modal form open");
    }
    return form.result();
}

ModalResult ejecutaModal(QDialog &form)
{
    if (ModalScript::active()) {
        return ModalScript::run(form);
    }
    return form.exec();
}

} // namespace cardo
