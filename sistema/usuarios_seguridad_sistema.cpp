/*
 * Wires a users data set whose rows are handed to it instead of being read, and gives it the
 * checks and server calls for saving users. Starting an edit or a new row records the stored
 * password, the post goes through revisaUsuarioSeguridad, and the send saves the delta, passes it
 * to the open company and reloads the lookup. That lookup is what the duplicate checks search, so
 * it has to follow the saves.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/campos_sistema.h"
#include "sistema/dm_sistema.h"

namespace cardo {

namespace {

[[noreturn]] void segRechaza(const char *mensaje)
{
    throw DataSetError(QString::fromUtf8(mensaje));
}

} // namespace

void DmSistema::instalaUsuariosSeguridad()
{
    nombra(m_usuariosSeguridad, "cdsUsuariosSeguridad");
    nombra(m_usuariosSeguridadLookup, "cdsUsuariosSeguridadLookup");
    for (VelaLookupDataSet *ds : {&m_usuariosSeguridad, &m_usuariosSeguridadLookup}) {
        ds->setLookupName(QStringLiteral("Usuarios"));
        ds->setLookupKeyField(QStringLiteral("US_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("US_NOMBRE"));
    }
    m_usuariosSeguridadLookup.setLookupActivoField(QStringLiteral("US_ACTIVO"));
    instalaDerechos(m_usuariosSeguridad, kDerechoUsuarios);
    // Its rows are those its user gives it.
    m_usuariosSeguridad.alAdquirirDatos = [](VelaClientDataSet &) {};
    // Takes the users' handler as it stands now, so that one must already be assigned.
    m_usuariosSeguridad.events().onReconcileError = cdsUsuarios().events().onReconcileError;
    // Before the edit the field still holds the stored value, which revisaClave later needs to
    // tell whether a password was typed.
    m_usuariosSeguridad.events().beforeEdit = [this](ClientDataSet &ds) {
        setClaveEncriptada(sisTexto(ds, "US_PASSWRD"));
    };
    m_usuariosSeguridad.events().onNewRecord = [this](ClientDataSet &ds) {
        setClaveEncriptada(QString());
        sisAsigna(ds, "US_CODIGO", OleVariant(servidorSistema().getNuevoUsuario()));
        sisAsigna(ds, "US_CAMBIA", OleVariant(QStringLiteral("S")));
        sisAsigna(ds, "US_NIVEL", OleVariant(1));
        sisAsigna(ds, "US_BLOQUEA", OleVariant(QStringLiteral("N")));
        sisAsigna(ds, "US_DENTRO", OleVariant(QStringLiteral("N")));
        sisAsigna(ds, "US_ACTIVO", OleVariant(QStringLiteral("S")));
        sisAsigna(ds, "US_PORTAL", OleVariant(QStringLiteral("S")));
    };
    m_usuariosSeguridad.events().beforePost = [this](ClientDataSet &ds) { revisaUsuarioSeguridad(ds); };
    m_usuariosSeguridad.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        // Taken before reconciliar, because the company copy below needs the same changes after
        // the save.
        const OleVariant delta = ds.deltaNull();
        int errores = 0;
        const int usuario = contexto().usuario ? contexto().usuario() : 0;
        if (!ds.reconciliar(servidorSistema().grabaUsuarios(delta, usuario, errores))) {
            return;
        }
        // A single row in error is enough to keep the whole delta out of the company.
        if (errores == 0 && !empresaAbierta().isEmpty()) {
            servidorSistema().actualizaUsuariosEmpresa(contexto().empresa(), delta);
        }
        int longitud = 0;
        bool bloqueo = false;
        m_usuariosSeguridadLookup.setData(servidorSistema().getUsuarios(longitud, 1, bloqueo).toByteArray());
    };
    m_usuariosSeguridad.alBorrar = [this](VelaClientDataSet &ds) {
        const bool enrola = !empresaAbierta().isEmpty() && contexto().globalBooleano &&
                            contexto().globalBooleano(kGlobalEnrolaSupervisores);
        const QString pregunta =
            enrola ? QString::fromUtf8(
                         "Este usuario puede pertenecer a un Supervisor Enrolado en esta o en alguna otra "
                         "de sus empresas. Si borra este usuario puede quedar algún Supervisor sin "
                         "enrolar.¿Está seguro que desea borrar este usuario?")
                   : QStringLiteral("¿ Desea Borrar Este Registro ?");
        if (dsDialogoAtencion(pregunta)) {
            ds.deleteRecord();
        }
    };
    // Sends a deletion at once; one that happens during a send must not start another.
    m_usuariosSeguridad.events().afterDelete = [this](ClientDataSet &) {
        if (!m_usuariosSeguridad.enviando()) {
            m_usuariosSeguridad.enviar();
        }
    };
}

// Refuses by throwing, and runs every check before the first assignment, so a refused post keeps
// the values as typed.
void DmSistema::revisaUsuarioSeguridad(ClientDataSet &ds)
{
    if (sisEntero(ds, "US_CODIGO") < 1) {
        segRechaza("Número De Usuario Debe Ser Mayor A 0");
    }
    if (sisTexto(ds, "US_CORTO").trimmed().isEmpty()) {
        segRechaza("El Nombre Corto De Usuario No Puede Quedar Vacío");
    }
    if (sisTexto(ds, "US_NOMBRE").trimmed().isEmpty()) {
        segRechaza("El Nombre Del Usuario No Puede Quedar Vacío");
    }
    if (sisEntero(ds, "GR_CODIGO") < 1) {
        segRechaza("El Grupo Del Usuario Debe Ser Mayor A 0");
    }
    // Every user here: a new row's password is new, and so is one typed over the stored value.
    const bool cambio = revisaClave(ds, true, true, true);
    const QString dominio = revisaDominio(ds, &m_usuariosSeguridadLookup);
    revisaUsuarioSistema(ds, m_usuariosSeguridadLookup);
    // An employee number means nothing without its company: a blank CM_CODIGO with CB_CODIGO 120
    // is saved with 0.
    if (sisTexto(ds, "CM_CODIGO").trimmed().isEmpty()) {
        sisAsigna(ds, "CB_CODIGO", OleVariant(0));
    }
    sisAsigna(ds, "US_DOMAIN", OleVariant(dominio));
    sisAsigna(ds, "US_CORTO", OleVariant(sisTexto(ds, "US_CORTO").trimmed().toUpper()));
    // Only a changed password is scrambled; an untouched field already holds the scrambled value
    // and would be scrambled twice.
    if (cambio) {
        guardaClave(ds);
    }
}

} // namespace cardo
