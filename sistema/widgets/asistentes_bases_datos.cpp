/*
 * Binds process numbers 187 and 191 to 194 to functions that build an add-database wizard on the
 * stack and show it, so each launch starts with a fresh wizard. The functions hold dm by
 * reference, so it must outlive the registry.
 */
#include "sistema/widgets/asistentes_bases_datos.h"

#include "process/arrancadores_asistentes.h"
#include "sistema/widgets/wiz_agregar_base_datos_empleados.h"
#include "sistema/widgets/wiz_agregar_base_datos_pruebas.h"
#include "sistema/widgets/wiz_agregar_base_datos_seleccion.h"

namespace cardo {

void registraAsistentesBasesDatos(ArrancadoresAsistentes &asistentes, DmSistema &dm,
                                  ContextoPresupuestos presupuestos)
{
    using Seleccion = WizAgregarBaseDatosSeleccion;
    asistentes.registra(194, [&dm] {
        WizAgregarBaseDatosEmpleados wizard(dm);
        muestraWizard(wizard);
    });
    asistentes.registra(193, [&dm] {
        WizAgregarBaseDatosPruebas wizard(dm);
        muestraWizard(wizard);
    });
    // presupuestos is captured by value, because the parameter is gone by the time the wizard is
    // launched.
    asistentes.registra(187, [&dm, presupuestos] {
        WizAgregarBaseDatosPresupuestos wizard(dm, presupuestos);
        muestraWizard(wizard);
    });
    asistentes.registra(191, [&dm] {
        Seleccion wizard(dm, Seleccion::Tipo::Seleccion);
        muestraWizard(wizard);
    });
    asistentes.registra(192, [&dm] {
        Seleccion wizard(dm, Seleccion::Tipo::Visitantes);
        muestraWizard(wizard);
    });
}

} // namespace cardo
