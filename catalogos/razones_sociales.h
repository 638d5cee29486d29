#pragma once

#include "foundation/sello_sat.h"

#include <QDate>

#include <functional>

namespace cardo {

class ClientDataSet;
class VelaLookupDataSet;

// The rules of the legal entities' data set (cdsRSocial) that hold for every screen.
//
// The seal of a row is written only whole, from a load that gave the key and the certificate
// checked together (aplicaSello): a failed load leaves the row as it was. The private key is kept
// encrypted as the files came: the read of the server leaves it out and RS_LLAVE says whether the
// row holds one, so a row whose seal is on counts as validated with a stored key or a newly loaded
// one.
namespace razones_sociales {

// The checks before a post, in order: the code, the share of the creditable subsidy, and with the
// seal on, a key and certificate loaded and a validity that covers today; with the seal off, the
// seal fields are cleared. Raises the refusal's message.
void validaAntesDeGrabar(ClientDataSet &ds, const QDate &hoy);

// Writes a loaded seal into the current row, putting it in edit when browsing.
void aplicaSello(ClientDataSet &ds, const SelloSat &sello);

// Whether the current row holds a private key: one loaded now, or one that the server keeps.
bool tieneLlavePrivada(const ClientDataSet &ds);

// The lines of the certificate memo: empty with the seal off.
QString textoCertificado(const ClientDataSet &ds);

inline constexpr const char *kSubsidioFueraDeRango =
    "¡ La Proporción Del Subsidio Acreditable Debe De Ser Un Valor Entre 0 - 1 !";
inline constexpr const char *kArchivosNoValidados =
    "Los archivos del SAT no han sido validados correctamente.\r\nFavor de volver a indicarlos y validarlos";

} // namespace razones_sociales

class DmCatalogos;
// The day the module's checks of a seal compare with (the machine's date by default).
void fijaHoyRazonesSociales(DmCatalogos &dm, std::function<QDate()> hoy);
QDate hoyRazonesSociales(DmCatalogos &dm);
// The states' table of the lookup-tables module, which the entity's state (RS_ENTIDAD) is a key of;
// the shell gives it (not owned), and without it the state cannot be chosen.
void fijaEstadosRazonesSociales(DmCatalogos &dm, VelaLookupDataSet *estados);
VelaLookupDataSet *estadosRazonesSociales(DmCatalogos &dm);

} // namespace cardo
