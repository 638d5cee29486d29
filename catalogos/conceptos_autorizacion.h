#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>

namespace cardo {

class BasicoCliente;
class ClientDataSet;
class DmCatalogos;

// What the authorization of concept changes asks of the session. The shell fills it from the
// session (conectaSesionAutorizacion); tests script it.
struct SesionAutorizacionConceptos final
{
    // The open company database is a test database: its saves need no authorization.
    std::function<bool()> baseDatosPrueba;
    // The logged user entered through Active Directory, and his number.
    std::function<bool()> loginAD;
    std::function<int()> usuario;
    // The login check of a second user that never replaces the logged one; on success the
    // session keeps him as the authorizing user.
    std::function<LogReply(const QString &usuario, const QString &clave)> login;
    // The session's authorizing user (0: none).
    std::function<int()> usuarioConcepto;
    std::function<void(int)> setUsuarioConcepto;
    // The password attempts that the last login check left (0: the caller's default).
    std::function<int()> passwordIntentos;
    // The login module's right test and approval; the company record goes with them.
    std::function<VelaParams(const VelaParams &)> derechoUsuario;
    std::function<VelaParams(const VelaParams &)> aprobar;
    // The Yes/No confirmation; true on Yes.
    std::function<bool(const QString &caption, const QString &mensaje)> confirma;
    // The server as the settings store names it (VelaClientRegistry::servidorName), read by the
    // dialog when it is created and when it shows.
    std::function<QString()> servidorName;
};

// What the authorization dialog is told before it shows.
struct PeticionAutorizacionConcepto final
{
    int intento = 1;
    LogReply respuestaAnterior = LogReply::lrNotFound;
    QString caption;
    int version = 0;
    // The test dialog's concept and version list; null for the production dialog.
    ClientDataSet *concepto = nullptr;
    ClientDataSet *listaVersiones = nullptr;
    // The session's servidorName; empty: the dialog names no server.
    std::function<QString()> servidorName;
};

// What the authorization dialog answers: OK or Cancel, and the two texts typed.
struct RespuestaAutorizacionConcepto final
{
    bool aceptado = false;
    QString usuario;
    QString clave;
};

using DialogoAutorizacionConcepto =
    std::function<RespuestaAutorizacionConcepto(const PeticionAutorizacionConcepto &)>;

enum class TipoDialogoAutorizacion { Produccion, Pruebas };

// The authorization of changes to payroll concepts: which saves need one, the login of the
// authorizing user with its attempts and replies, his right, and the approval of the concept's
// current version by the server. The server approves only for an authorizer whose password it
// verified in this session; the client's number is a request, never a proof.
struct AutorizacionConceptos final
{
    SesionAutorizacionConceptos sesion;
    // The two dialogs, installed by the widgets (the production one by the concept screens).
    DialogoAutorizacionConcepto dialogoProduccion;
    DialogoAutorizacionConcepto dialogoPruebas;
    // The name of a user by number, for the version data sets (empty when unknown).
    std::function<QString(int)> nombreUsuario;

    // The concept whose save is being authorized (0: none): the version data sets follow it, so
    // that a save from the concept list approves the version of the concept saved, not that of
    // the concept the dialog showed last. Without one they follow cdsConceptoDetalle.
    int conceptoEnCurso = 0;
    // The last save needs the approval of its version (set by soloCambioUnCampo...).
    bool autorizarConceptoProduccion = false;
    // Concepts are being imported or exported: no authorization per record.
    bool exportarConcepto = false;
    // Concepts are being imported: a save reads neither the concept lists, the priorities nor the
    // version list again, and its approval reads only its concept's version before approving it;
    // the import reads the lists once when it ends.
    bool importando = false;
    // The concept being imported carries its authorization: its user and date.
    bool importarConceptoAutorizado = false;
    int usAutorizaImportacion = 0;
    DateTime fecAutorizaImportacion;
};

AutorizacionConceptos &autorizacionConceptos(DmCatalogos &dm);

// The caption of every box of the authorization.
QString captionAutorizacionConcepto();

// Fills the session hooks from the client session.
void conectaSesionAutorizacion(DmCatalogos &dm, BasicoCliente &sesion);

// Whether the named field is the only one that changed in the current row (a new row: every
// field with a value counts); the document blob and the SAT lookups do not count. Also sets
// autorizarConceptoProduccion to the opposite.
bool soloCambioUnCampoAutorizacionConcepto(DmCatalogos &dm, const QString &campo, ClientDataSet &dataSet);

// The gate of a concept save: in a production database, unless importing or exporting or only
// the note changed, the authorization login must succeed; otherwise the post is abandoned
// without a message (SilentAbort).
void autorizaConceptoValidacion(DmCatalogos &dm, ClientDataSet &dataSet);

// The authorization login; true when an authorizing user with the right was accepted.
bool autorizarConcepto(DmCatalogos &dm, TipoDialogoAutorizacion dialogo);
bool autorizarConceptoPruebas(DmCatalogos &dm);

// Whether the session's authorizing user may authorize concept changes (the server decides).
bool tieneDerechoUsuario(DmCatalogos &dm);

// Approves the current version of cdsConceptosVersion by the session's authorizing user.
void autorizarConceptoUsuario(DmCatalogos &dm);
// Approves it with the user and date that an import carries.
void autorizarConceptoUsuarioImportacion(DmCatalogos &dm, int usuario, DateTime fecha);

// What a login reply means for the authorization: true when accepted; a refusal shows its box
// (or beeps) and says whether another attempt makes sense.
bool mostrarMensajeReply(LogReply respuesta, bool &otroIntento);
void showLoginDenied(const QString &titulo, const QString &mensaje);

// Refreshes cdsConceptosVersion, then cdsListadoConceptosVersion.
void actualizarDatosVersionConcepto(DmCatalogos &dm);

} // namespace cardo
