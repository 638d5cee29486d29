#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

class BiometricosInvitadores;
class VelaClientDataSet;
class VelaLookupDataSet;

// The inviters' data set (cdsInvitadores): numbering, checks and the write that keeps each
// inviter's biometric registration in step with his row.
//
// The biometric steps run only after the server took the row: a new or stale inviter number that
// the server refuses (another inviter holds it) never removes, registers or deletes anything, so
// no other inviter's registration or fingerprints are touched. A new or changed identifier is the
// one the server proposes at write time; an identifier that someone else registered meanwhile
// leaves the inviter saved without one ("Identificador biométrico repetido"). A deleted inviter's
// registration and fingerprints go once the deletion was accepted, so that the next inviter of
// that number does not inherit them.
struct ServiciosInvitadores final
{
    // The biometric operations, asked at each write.
    std::function<BiometricosInvitadores &()> biometricos;
    // The catalogue's generic write: posts, sends the delta and reconciles.
    std::function<void(VelaClientDataSet &)> graba;
    // Tells the other screens that the inviters changed.
    std::function<void()> notificaCambio;
};

void instalaReglasInvitadores(VelaLookupDataSet &ds, ServiciosInvitadores servicios);

class DmCatalogos;
// The biometric operations that the module's inviters use from now on (the system module's by
// default); tests put their own.
void fijaBiometricosInvitadores(DmCatalogos &dm, std::unique_ptr<BiometricosInvitadores> biometricos);
// The biometric operations that the module's inviters use now: the inviter dialog deletes
// fingerprints through the same ones as the write.
BiometricosInvitadores &biometricosInvitadores(DmCatalogos &dm);
// The code of the company of the module's session ("" when none is open).
QString codigoEmpresaInvitadores(DmCatalogos &dm);

inline constexpr const char *kInvitadoresGrupoRequerido = "Grupo de terminales es requerido";
inline constexpr const char *kInvitadoresIdRepetido = "Identificador biométrico repetido";

} // namespace cardo
