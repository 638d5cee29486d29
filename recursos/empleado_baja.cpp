/*
 * Carries out a delete request on the session's employee record, taking one of two paths according
 * to CB_ACTIVO. An "S" leads to a kardex movement, then to an update of the system module and a
 * possible credit suspension. Other values lead through a chain of refusals, and deleteRecord is
 * reached only when none of them returns. The functions share no state of their own: they read the
 * record and the rights through DmRecursos, and conectaBajaEmpleado puts bajaEmpleado behind the
 * session's alBorrar hook.
 */
#include "recursos/empleado_baja.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/infonavit.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "session/dm_cliente.h"

namespace cardo {

namespace {

const char *const kBajaCaption = "Baja Del Empleado";
const char *const kBajaPregunta = "¿ Desea Efectuar la Baja de Este Empleado ?";
const char *const kBajaConNominas = "El empleado no puede ser eliminado porque cuenta con historial de "
                                    "nóminas perteneciente a los últimos 5 años";
const char *const kBajaSinDerecho = "No Tiene Permiso Para Borrar al Empleado De Forma Permanente";
const char *const kBajaConAcumulados =
    "El Empleado No Se Puede Borrar Porque Tiene Acumulados En El Año Activo";
constexpr int kBajaDerechoBorrar = 212;
constexpr int kBajaDerechoSuspension = 595;
const char *const kBajaCreditoSinDerecho =
    "Empleado cuenta con crédito de Infonavit activo, el cual se puede suspender al momento de realizar "
    "la baja. \r\nPero no se cuenta con el derecho de acceso para registrar dicho movimiento. Consulte a "
    "su administrador.";
const char *const kBajaCreditoPregunta =
    "Empleado cuenta con crédito de Infonavit activo, ¿Desea suspenderlo?";

// A field the data set lacks reads as empty text, so the comparisons with "S" below simply come
// out false instead of needing a null test each.
QString bajaTexto(const ClientDataSet &registro, const char *campo)
{
    const Field *f = registro.findField(QString::fromLatin1(campo));
    return f == nullptr ? QString() : f->asString();
}

} // namespace

void bajaEmpleado(DmRecursos &dm)
{
    VelaClientDataSet *registro = dm.cdsDatosEmpleado();
    if (registro == nullptr || !registro->isActive() || registro->isEmpty()) {
        return;
    }
    const ContextoRecursos &c = dm.contexto();
    if (registro->field(QStringLiteral("CB_ACTIVO")).asString() == QStringLiteral("S")) {
        if (dsDialogoAtencion(QString::fromUtf8(kBajaPregunta))) {
            // The movement works on the same record, so the steps after it test the record's state
            // again instead of relying on the check at the top.
            dm.kardex().agregaKardex(QStringLiteral("BAJA"));
            // The terminals hear of the termination through the employee's identifier again.
            if (SistemaRecursos *sistema = dm.sistema(); sistema != nullptr && registro->isActive()) {
                // Without the field, 0 is sent as the identifier; the employee code and the group
                // still go with it.
                const Field *idBio = registro->findField(QStringLiteral("CB_ID_BIO"));
                sistema->actualizaIdBio(registro->field(QStringLiteral("CB_CODIGO")).asInteger(),
                                        idBio == nullptr ? 0 : idBio->asInteger(),
                                        bajaTexto(*registro, "CB_GP_COD"), 0);
            }
            // A movement that was not completed leaves CB_ACTIVO at "S", and then no suspension is
            // offered.
            if (registro->isActive() && !registro->isEmpty() && bajaTexto(*registro, "CB_ACTIVO") != u"S") {
                bajaSuspensionCredito(dm);
            }
        }
        // One request never both terminates and deletes: erasing an employee terminated here takes
        // a second request, which then enters the path below.
        return;
    }
    const QString caption = QString::fromUtf8(kBajaCaption);
    // Any payroll of the employee keeps the record: its history must stay.
    if (InfonavitRecursos::verificarNominas(dm)) {
        dsDialogoError(caption, QString::fromUtf8(kBajaConNominas));
        return;
    }
    // A null date leaves the date out of the question, but the question is still asked.
    const Field &baja = registro->field(QStringLiteral("CB_FEC_BAJ"));
    const QString pregunta =
        QStringLiteral("El Empleado ") + registro->field(QStringLiteral("CB_CODIGO")).asString() +
        QStringLiteral("\r\n Ya Fué Dado De Baja El ") +
        (baja.isNull() ? QString() : formatDateTime(QStringLiteral("dd/mmm/yy"), baja.asDateTime())) +
        QStringLiteral("\r\n      ¿ Desea BORRARLO Permanentemente Del Sistema ?      ");
    if (!dsDialogoAdvertenciaSiNo(caption, pregunta)) {
        return;
    }
    // An unset tieneDerecho hook counts as lacking the right, so the delete is refused by default.
    if (!(c.tieneDerecho && c.tieneDerecho(kBajaDerechoBorrar, 1))) {
        dsDialogoInformacion(caption, QString::fromUtf8(kBajaSinDerecho));
        return;
    }
    if (!dm.consultas().checaAcumulados()) {
        dsDialogoError(caption, QString::fromUtf8(kBajaConAcumulados));
        return;
    }
    // The code is copied while the record still exists, because both system calls need it and
    // deleteRecord comes last. Without a system module the record is deleted all the same.
    const int empleado = registro->field(QStringLiteral("CB_CODIGO")).asInteger();
    if (SistemaRecursos *sistema = dm.sistema()) {
        sistema->bajaUsuario(empleado, true);
        // Identifier 0 and an empty group are sent here, whereas a termination sends the stored
        // ones.
        sistema->actualizaIdBio(empleado, 0, QString(), 0);
    }
    registro->deleteRecord();
}

void bajaSuspensionCredito(DmRecursos &dm)
{
    VelaClientDataSet *registro = dm.cdsDatosEmpleado();
    if (registro == nullptr || !registro->isActive() || registro->isEmpty() ||
        bajaTexto(*registro, "CB_INFACT") != u"S") {
        return;
    }
    const ContextoRecursos &c = dm.contexto();
    const QString caption = QString::fromUtf8(kBajaCaption);
    if (!(c.tieneDerecho && c.tieneDerecho(kBajaDerechoSuspension, 1))) {
        dsDialogoAdvertencia(caption, QString::fromUtf8(kBajaCreditoSinDerecho));
        return;
    }
    if (dsDialogoConfirmaSiNo(caption, QString::fromUtf8(kBajaCreditoPregunta), true)) {
        InfonavitRecursos::suspenderCreditoBaja(dm);
    }
}

void conectaBajaEmpleado(DmCliente &cliente, DmRecursos *dm)
{
    if (dm == nullptr) {
        cliente.cdsEmpleado().alBorrar = nullptr;
        return;
    }
    // The hook holds the bare pointer and ignores its argument, since bajaEmpleado takes the
    // record from the module. Connect again with nullptr before the module is freed, or the hook
    // would use a dead object.
    cliente.cdsEmpleado().alBorrar = [dm](VelaClientDataSet &) { bajaEmpleado(*dm); };
}

} // namespace cardo
