#pragma once

#include "foundation/widgets/dialog_script.h"
#include "process/widgets/cx_base_wizard.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>

#include <initializer_list>

namespace cardo {

// The name of the wizard's current page.
inline QString paginaWizard(CxBaseWizard &w)
{
    return w.wizardControl()->currentWidget()->objectName();
}

// Next with the boxes answered in turn; the messages shown.
inline QStringList siguienteWizard(CxBaseWizard &w, std::initializer_list<ModalResult> respuestas = {})
{
    DialogScript script;
    for (const ModalResult r : respuestas) {
        script.answer(r);
    }
    w.siguiente()->click();
    QStringList vistas;
    for (const ShownDialog &d : script.shown()) {
        vistas.append(d.mensaje);
    }
    return vistas;
}

} // namespace cardo
