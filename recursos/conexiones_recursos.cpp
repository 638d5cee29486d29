#include "recursos/conexiones_recursos.h"

#include "recursos/dm_recursos.h"
#include "recursos/empleado_graba.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/nomina_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/usuarios_empleado.h"
#include "session/dm_cliente.h"

namespace cardo {

void conectaRecursos(DmRecursos &recursos, DmCliente &cliente, DialogosSesion *dialogos)
{
    GrabaEmpleadoRecursos &graba = recursos.grabaEmpleado();
    graba.conectaSesion(cliente);
    graba.dialogos = dialogos;
    graba.guardaEmailEmpresarial = [&recursos](const QString &correo) {
        recursos.identificadores().guardarEmailEmpresarial(correo);
    };
    recursos.usuariosEmpleado().dialogos = dialogos;
    auto sistema = std::make_unique<SistemaRecursosServidor>(recursos);
    sistema->dialogos = dialogos;
    sistema->grupoActivo = [&cliente] { return cliente.getGrupoActivo(); };
    sistema->empleadoCambio = [&cliente] { cliente.refrescaEmpleado(); };
    recursos.setSistema(std::move(sistema));
    recursos.setNomina(std::make_unique<NominaRecursosCliente>([&cliente] { return cliente.empresa(); }));
}

void desconectaRecursos(DmCliente &cliente)
{
    cliente.setGrabaEmpleado({});
    cliente.setAntesDePostEmpleado({});
    cliente.setAlErrorEmpleado({});
}

} // namespace cardo
