#include "recursos/usuarios_empleado.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/sistema_recursos.h"
#include "session/dialogos_sesion.h"

#include <QScopeGuard>

namespace cardo {

UsuariosEmpleado::UsuariosEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

UsuariosEmpleado::~UsuariosEmpleado() = default;

bool UsuariosEmpleado::pregunta(const QString &caption, const QString &mensaje) const
{
    return dialogos != nullptr && dialogos->preguntaSiNo(caption, mensaje, false, 0);
}

void UsuariosEmpleado::error(const QString &caption, const QString &mensaje) const
{
    if (dialogos != nullptr) {
        dialogos->error(caption, mensaje);
    } else {
        dsDialogoError(caption, mensaje);
    }
}

void UsuariosEmpleado::revisaUsuario()
{
    SistemaRecursos *sistema = m_dm.sistema();
    if (sistema == nullptr || !m_dm.refrescoKardex().isSet()) {
        return;
    }
    VelaClientDataSet *registro = m_dm.cdsDatosEmpleado();
    const Field *codigo = registro == nullptr || !registro->isActive()
                              ? nullptr
                              : registro->findField(QStringLiteral("CB_CODIGO"));
    const int empleado = codigo == nullptr ? m_dm.empleado() : codigo->asInteger();
    sistema->bajaUsuario(empleado, false);
}

void UsuariosEmpleado::reactivarUsuario(bool mostrarEdicion)
{
    SistemaRecursos *sistema = m_dm.sistema();
    if (sistema == nullptr) {
        return;
    }
    VelaClientDataSet &usuarios = sistema->cdsUsuarios();
    // The users are searched unfiltered; their filter is back whatever happens.
    const bool filtrado = usuarios.isFiltered();
    usuarios.setFiltered(false);
    const auto restaura = qScopeGuard([&usuarios, filtrado] { usuarios.setFiltered(filtrado); });

    const int empleado = m_dm.empleado();
    if (sistema->localizaUsuario(empleado, SistemaRecursosServidor::codigoEmpresa(m_dm.empresa()))) {
        if (!pregunta(QStringLiteral("Usuario"),
                      QString::fromUtf8("Empleado tiene un Usuario/Supervisor relacionado, \r\n ¿Desea "
                                        "mantenerlo?"))) {
            return;
        }
        const int usuario = usuarios.field(QStringLiteral("US_CODIGO")).asInteger();
        sistema->cargarUsuarioSupervisor(empleado, usuario);
        if (sistema->verificarAreasUsuarioSupervisor()) {
            reactivaSupervisor();
            usuarios.refrescar();
            return;
        }
        if (usuarios.state() == DataSetState::Browse) {
            usuarios.edit();
        }
        usuarios.field(QStringLiteral("US_ACTIVO")).setAsString(QStringLiteral("S"));
        if (mostrarEdicion) {
            sistema->modificaUsuarios(false);
        } else {
            sistema->enviaUsuarios();
        }
        return;
    }

    const ContextoRecursos &c = m_dm.contexto();
    const int acceso = c.globalEntero ? c.globalEntero(kGlobalAccesoEmpleado) : 0;
    bool crea = acceso == 1;
    if (acceso == 2) {
        const QString nombre = c.infoEmpleado ? c.infoEmpleado().nombre : QString();
        crea = pregunta(QStringLiteral("Acceso a Cardo"),
                        QString::fromUtf8("¿ Desea darle Acceso a Cardo al Empleado %1 ?").arg(nombre));
    }
    if (crea) {
        sistema->agregaEmpleadoUsuario();
    }
}

void UsuariosEmpleado::reactivaSupervisor()
{
    SistemaRecursos &sistema = *m_dm.sistema();
    const ContextoRecursos &c = m_dm.contexto();
    const bool derecho = c.tieneDerecho && c.tieneDerecho(kDerechoUsuarioSupervisor, 1);
    const bool configurado = c.globalEntero && c.globalEntero(kGlobalNivelSupervisor) > 0 &&
                             c.globalBooleano && c.globalBooleano(kGlobalEnrolaSupervisores);
    if (derecho && configurado) {
        sistema.reactivarUsuarioSupervisor();
        sistema.modificarUsuarioSupervisor();
    } else if (derecho) {
        error(QStringLiteral("Reingreso"),
              QString::fromUtf8(
                  "No se tiene configurados correctamente los parámetros en Globales | Supervisor."));
    } else {
        error(QStringLiteral("Error"),
              QString::fromUtf8("No se cuenta con el derecho de acceso para configurar el usuario "
                                "Supervisor.\r\nConsulte a su administrador."));
    }
}

} // namespace cardo
