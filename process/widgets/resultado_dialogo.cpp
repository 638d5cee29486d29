/*
 * Builds the two callbacks that open a modal dialog about a process, one for a run's result and
 * one for its log. Each call makes a dialog on the stack and fills it before showing it, so
 * nothing but the captures lasts between calls.
 */
#include "process/widgets/resultado_dialogo.h"

#include "process/widgets/log_show.h"
#include "process/widgets/wizard_feedback.h"
#include "ui/core/modal_script.h"

#include <QApplication>

namespace cardo {

DmProcesos::MuestraResultado muestraResultadoDialogo(std::function<QString(const ProcessInfo &info)> archivoGenerado)
{
    return [archivoGenerado = std::move(archivoGenerado)](const ProcessInfo &info, const QString &mensajes,
                                                          bool verBitacora) {
        WizardFeedback dialogo;
        dialogo.setVerBitacora(verBitacora);
        dialogo.processData().assign(info);
        if (dialogo.processOK()) {
            dialogo.setMensajes(mensajes);
            // Asked only for a run that processOK accepts; an empty function counts as no file.
            if (const QString archivo = archivoGenerado ? archivoGenerado(info) : QString(); !archivo.isEmpty()) {
                dialogo.setArchivoGenerado(archivo);
            }
        }
        return dialogo.showProcessInfo(true);
    };
}

ConsultaProcesos::MuestraBitacora muestraBitacoraDialogo(ConsultaProcesos &consultas,
                                                         std::function<bool()> puedeImprimir)
{
    // consultas is held by reference and must outlive this callback; the print right is asked
    // again at each opening, and an empty puedeImprimir means no.
    return [&consultas, puedeImprimir = std::move(puedeImprimir)](int proceso) {
        LogShow visor(consultas, proceso, QApplication::activeWindow());
        visor.setPuedeImprimir(puedeImprimir && puedeImprimir());
        ejecutaModal(visor);
    };
}

} // namespace cardo
