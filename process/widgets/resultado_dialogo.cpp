#include "process/widgets/resultado_dialogo.h"

#include "process/widgets/wizard_feedback.h"

namespace cardo {

DmProcesos::MuestraResultado muestraResultadoDialogo()
{
    return [](const ProcessInfo &info, const QString &mensajes, bool verBitacora) {
        WizardFeedback dialogo;
        dialogo.setVerBitacora(verBitacora);
        dialogo.processData().assign(info);
        if (dialogo.processOK()) {
            dialogo.setMensajes(mensajes);
        }
        return dialogo.showProcessInfo(true);
    };
}

} // namespace cardo
