/*
 * Gives the inviters' data set its handlers: numbering of new rows, checks before a post, and a
 * write that works out from old and new field values what the biometric registration needs, sends
 * the row, and changes the registration last. The handlers share one state object through a shared
 * pointer, so it lives as long as they do. Its refusal flag is set by the reconcile handler during
 * the generic write and read right after it.
 */
#include "catalogos/invitadores.h"

#include "catalogos/biometricos_invitadores.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/cifrado.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/reconcile_messages.h"
#include "foundation/tipo_entidad.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <memory>

namespace cardo {

namespace {

// What a write asks of the biometric registration of the row it sends.
enum class AccionBiometrica {
    Ninguna,
    Quita,       // no identifier nor group: remove the registration and the fingerprints
    Registra,    // a new identifier: register it, then the old fingerprints go
    CambiaGrupo, // the same identifier in another terminal group
};

// Carries values between handlers: ultimoInvitador from beforeInsert to onNewRecord, and borrado
// from beforeDelete to afterDelete, where the cursor no longer stands on the deleted row.
struct EstadoInvitadores
{
    ServiciosInvitadores servicios;
    int ultimoInvitador = 0;
    int borrado = 0; // the number of the inviter being deleted
    // The last write had a row refused: whatever the reconcile then did with it (kept it pending
    // or took it back), the server did not take it.
    bool rechazado = false;
};

// Sends through the generic write; true when the server took every change.
bool ivGraba(EstadoInvitadores &e, VelaClientDataSet &d)
{
    // Cleared first because a refusal sets it during the write. The change count alone would not
    // do: a refused row that was taken back leaves no pending change and would look accepted.
    e.rechazado = false;
    e.servicios.graba(d);
    return !e.rechazado && d.changeCount() <= 0;
}

Field &ivCampo(ClientDataSet &d, const char *nombre)
{
    return d.field(QString::fromLatin1(nombre));
}

void ivEnvia(EstadoInvitadores &e, VelaClientDataSet &d)
{
    // Comes before the count so that an edit still open is included. With no changes, neither the
    // server nor the biometric operations are called.
    d.postData();
    if (d.changeCount() <= 0) {
        return;
    }
    // A null old number marks an inserted row. It has no earlier identifier, so idAntes becomes 0.
    const bool nuevo = ivCampo(d, "IV_CODIGO").oldValue().isNull();
    const int codigo = ivCampo(d, "IV_CODIGO").asInteger();
    const int empleado = ivCampo(d, "CB_CODIGO").asInteger();
    const int id = ivCampo(d, "IV_ID_BIO").asInteger();
    const QString grupo = ivCampo(d, "IV_ID_GPO").asString().trimmed();
    const int idAntes = nuevo ? 0 : ivCampo(d, "IV_ID_BIO").oldValue().toInt();
    const bool cambiaId = nuevo ? id != 0 : id != idAntes;
    const bool cambiaGrupo =
        !nuevo && campoModificado(ivCampo(d, "IV_ID_GPO").oldValue(), ivCampo(d, "IV_ID_GPO").value(), false);

    AccionBiometrica accion = AccionBiometrica::Ninguna;
    int numero = id;
    if (id == 0 && grupo.isEmpty()) {
        // A new row with neither value also asks for removal, which clears anything still
        // registered under its number. An existing row that had neither and only changes other
        // fields asks for nothing.
        if (nuevo || idAntes != 0 || cambiaGrupo) {
            accion = AccionBiometrica::Quita;
        }
    } else if (cambiaId) {
        // The row must carry the number that is registered later, so it is corrected before the
        // send. With 12 before, 15 in the row and 16 proposed, 16 is posted, sent and registered.
        numero = e.servicios.biometricos().obtenIdBioMaximo();
        if (numero != id) {
            d.edit();
            ivCampo(d, "IV_ID_BIO").setAsInteger(numero);
            d.post();
        }
        accion = AccionBiometrica::Registra;
    } else if (cambiaGrupo) {
        accion = AccionBiometrica::CambiaGrupo;
    }

    if (!ivGraba(e, d)) {
        // The server refused the row: its registration stays as it was.
        return;
    }
    BiometricosInvitadores &bio = e.servicios.biometricos();
    switch (accion) {
    case AccionBiometrica::Ninguna:
        break;
    case AccionBiometrica::Quita:
        bio.actualizaIdBio(empleado, 0, QString(), codigo);
        bio.eliminaHuellas(codigo);
        break;
    case AccionBiometrica::Registra:
    case AccionBiometrica::CambiaGrupo:
        // When this fails the row is already saved, so its identifier is set to 0 and it is sent a
        // second time before the error is raised. The group can stay, as beforePost asks for one
        // only with a nonzero identifier. The throw also leaves before the old fingerprints are
        // deleted.
        if (!bio.actualizaIdBio(empleado, numero, grupo, codigo)) {
            if (d.locate(QStringLiteral("IV_CODIGO"), OleVariant(codigo))) {
                d.edit();
                ivCampo(d, "IV_ID_BIO").setAsInteger(0);
                d.post();
                ivGraba(e, d);
            }
            throw DataSetError(QString::fromUtf8(kInvitadoresIdRepetido));
        }
        if (accion == AccionBiometrica::Registra) {
            bio.eliminaHuellas(codigo);
        }
        break;
    }
    if (e.servicios.notificaCambio) {
        e.servicios.notificaCambio();
    }
}

} // namespace

// Needs biometricos and graba to be set; notificaCambio may be empty. The reconcile handler of ds
// must be in place before this call, because it is wrapped here, not replaced.
void instalaReglasInvitadores(VelaLookupDataSet &ds, ServiciosInvitadores servicios)
{
    auto e = std::make_shared<EstadoInvitadores>();
    e->servicios = std::move(servicios);
    ds.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *fecha : {"IV_FEC_INI", "IV_FEC_FIN"}) {
            if (Field *f = d.findField(QString::fromLatin1(fecha))) {
                f->setDisplayFormat(QStringLiteral("dd/mmm/yyyy"));
            }
        }
    };
    ds.events().beforeInsert = [e](ClientDataSet &d) {
        // Searched before the insert begins, while the cursor can still move freely. Rows 3, 7 and
        // 5 give 7, so the new inviter gets 8; an empty data set gives 1.
        int ultimo = 0;
        if (d.findField(QStringLiteral("IV_CODIGO")) != nullptr) {
            const ClientDataSet::ControlsDisabled quietos(d);
            for (d.first(); !d.eof(); d.next()) {
                ultimo = std::max(ultimo, ivCampo(d, "IV_CODIGO").asInteger());
            }
        }
        e->ultimoInvitador = ultimo;
    };
    // The defaults of a new inviter, on the fields that the data set has.
    ds.events().onNewRecord = [e](ClientDataSet &d) {
        const std::pair<const char *, OleVariant> defaults[] = {
            {"IV_CODIGO", OleVariant(e->ultimoInvitador + 1)},
            {"IV_ACTIVO", OleVariant(QStringLiteral("S"))},
            {"IV_MIFARE", OleVariant(QStringLiteral("N"))},
            {"IV_ID_BIO", OleVariant(0)},
        };
        for (const auto &[nombre, valor] : defaults) {
            if (Field *f = d.findField(QString::fromLatin1(nombre))) {
                f->setValue(valor);
            }
        }
    };
    ds.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("IV_CODIGO"));
        // A group without an identifier passes, but an identifier with a blank group does not. The
        // focus moves before the throw, so the user lands on the field to fill in.
        if (ivCampo(d, "IV_ID_BIO").asInteger() != 0 &&
            ivCampo(d, "IV_ID_GPO").asString().trimmed().isEmpty()) {
            ivCampo(d, "IV_ID_GPO").focusControl();
            throw DataSetError(QString::fromUtf8(kInvitadoresGrupoRequerido));
        }
    };
    ds.alEnviarDatos = [e](VelaClientDataSet &d) { ivEnvia(*e, d); };
    auto reconcilia = ds.events().onReconcileError;
    ds.events().onReconcileError = [e, reconcilia](ClientDataSet &row, UpdateKind kind,
                                                   const ReconcileError &error) {
        e->rechazado = true;
        // The earlier handler still decides what happens to the refused row; without one the
        // answer is Abort.
        return reconcilia ? reconcilia(row, kind, error) : ReconcileAction::Abort;
    };
    ds.events().beforeDelete = [e](ClientDataSet &d) { e->borrado = ivCampo(d, "IV_CODIGO").asInteger(); };
    ds.events().afterDelete = [e](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        // Taken and cleared at once, so that a write that throws leaves no number behind for a
        // later deletion.
        const int codigo = e->borrado;
        e->borrado = 0;
        // The write stands first in the condition, so the deletion is sent even when the row had
        // number 0; only the biometric steps are then left out.
        if (!ivGraba(*e, d) || codigo == 0) {
            return;
        }
        BiometricosInvitadores &bio = e->servicios.biometricos();
        bio.actualizaIdBio(0, 0, QString(), codigo);
        bio.eliminaHuellas(codigo);
        if (e->servicios.notificaCambio) {
            e->servicios.notificaCambio();
        }
    };
}

namespace {

// The module's biometric operations for its inviters.
struct BiometricosDelModulo
{
    std::unique_ptr<BiometricosInvitadores> biometricos;
};

// The company code of the session's company record.
QString ivCodigoEmpresa(const OleVariant &empresa)
{
    // A company record that is no array, or whose bounds leave out this position, such as 0 to 4,
    // gives an empty code.
    constexpr int kPosicionCodigo = 5;
    return empresa.isArray() && empresa.lowBound() <= kPosicionCodigo &&
                   empresa.highBound() >= kPosicionCodigo
               ? empresa.at(kPosicionCodigo).toString()
               : QString();
}

} // namespace

void fijaBiometricosInvitadores(DmCatalogos &dm, std::unique_ptr<BiometricosInvitadores> biometricos)
{
    dm.estado<BiometricosDelModulo>().biometricos = std::move(biometricos);
}

BiometricosInvitadores &biometricosInvitadores(DmCatalogos &dm)
{
    // Requires an earlier fijaBiometricosInvitadores. Do not keep the reference: setting other
    // operations destroys the object it names.
    return *dm.estado<BiometricosDelModulo>().biometricos;
}

QString codigoEmpresaInvitadores(DmCatalogos &dm)
{
    return ivCodigoEmpresa(dm.empresa());
}

void instalaInvitadores(DmCatalogos &dm)
{
    fijaBiometricosInvitadores(
        dm, BiometricosInvitadores::delServidor(
                {.codigoEmpresa = [&dm] { return codigoEmpresaInvitadores(dm); },
                 .usuario =
                     [&dm] { return dm.contexto().usuarioActivo ? dm.contexto().usuarioActivo().codigo : 0; },
                 .confidencialidad = {}}));
    VelaLookupDataSet &iv = dm.cdsInvitadores();
    iv.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getInvitadores(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("IV_CODIGO"));
    };
    // Set before instalaReglasInvitadores, which wraps the handler it finds. Set afterwards, it
    // would displace the wrapper and refusals would no longer be flagged.
    iv.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
    // Captures the holder, not the operations inside it, so operations set later are used from the
    // next write on.
    auto *modulo = &dm.estado<BiometricosDelModulo>();
    instalaReglasInvitadores(
        iv, {.biometricos = [modulo]() -> BiometricosInvitadores & { return *modulo->biometricos; },
             .graba = [&dm](VelaClientDataSet &d) { dm.grabaCatalogo(d); },
             .notificaCambio = {}});
}

} // namespace cardo
