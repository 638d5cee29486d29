/*
 * Stores in the stamping module's context the functions that open its dialogs, and hands the
 * process starters the one that shows the RFC check's result. Nothing opens here: each dialog is
 * built when its function is called, so dm and the two RFC lists must still exist then.
 */
#include "timbrado/widgets/instala_dialogos_timbrado.h"

#include "process/arrancadores_procesos.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/widgets/busca_empleado_timbrado.h"
#include "timbrado/widgets/detalle_validacion_rfc.h"
#include "timbrado/widgets/edit_cuenta_timbrado.h"
#include "ui/core/modal_script.h"

namespace cardo {

void instalaDialogosTimbrado(DmTimbrado &dm, const ServiciosDialogosTimbrado &servicios)
{
    ContextoTimbrado &c = dm.contexto();
    c.abreEdicionCuenta = [&dm](VelaClientDataSet &) {
        EditCuentaTimbrado forma(dm);
        ejecutaModal(forma);
    };
    c.buscaEmpleadoTimbrado = [&dm](VelaLookupDataSet &empleados, const OleVariant &empresa,
                                    const QString &filtro, QString &numero, QString &nombre) {
        return buscaEmpleadoTimbradoEnDataSet(dm, filtro, numero, nombre, empleados, empresa);
    };
    // All three pointers are needed for the RFC result; with one null, only the two functions
    // above are installed.
    if (servicios.arrancadores != nullptr && servicios.empleadosRFC != nullptr &&
        servicios.erroresRFC != nullptr) {
        // The pointers are copied so that the stored function does not refer to servicios, which
        // may be gone when the process ends.
        VelaClientDataSet *empleados = servicios.empleadosRFC;
        VelaClientDataSet *errores = servicios.erroresRFC;
        servicios.arrancadores->setTerminacion(QStringLiteral("ValidacionRFC"), [empleados, errores] {
            muestraDetalleValidacionRFC(*empleados, *errores);
        });
    }
}

} // namespace cardo
