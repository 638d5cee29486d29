/*
 * Decides whether a concept save needs a second person's approval, runs that person's login and
 * sends the approval of the concept's version to the server. A save enters through
 * autorizaConceptoValidacion, which compares old and new field values and, when more than the note
 * changed, calls autorizarConcepto for the login and the right test. An accepted login leaves the
 * authorizer's number in the session, where autorizarConceptoUsuario later picks it up for the
 * approval. What the steps share lives in AutorizacionConceptos, above all conceptoEnCurso, which
 * steers the queries of both version data sets. The session hooks and dialogs must be in place
 * before an authorization starts.
 */
#include "catalogos/conceptos_autorizacion.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/os_utils.h"
#include "foundation/silent_abort.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "session/basico_cliente.h"
#include "session/rechazos_login.h"

#include <QCoreApplication>

namespace cardo {

namespace {

// The texts hold accents and opening marks as UTF-8 bytes, so they must go through
// QString::fromUtf8. Read as Latin-1, the two bytes of "ó" would show as two wrong characters.
const char *const kAutorizaCaption = "Autorizar configuración de concepto";
const char *const kAutorizaConfirma = "¿Desea autorizar los cambios?";
const char *const kAutorizaSinDerechos =
    "No se cuenta con los derechos suficientes para autorizar cambios a conceptos";
const char *const kAutorizaSinDerechoAcceso =
    "No se cuenta con derecho de acceso para Autorizar el cambio en el concepto de nómina.";

// A password that must be changed, or one that expired, proves who the user is but not that he
// may still act: like the other refusals, it ends the authorization with its message.
struct RechazoClaveAutorizacion
{
    LogReply respuesta;
    const char *titulo;
    const char *texto;
};

// mostrarMensajeReply searches this table before the general login refusals, so these two replies
// get the authorization's wording. A row added here also ends the attempts.
constexpr RechazoClaveAutorizacion kRechazosClaveAutorizacion[] = {
    {LogReply::lrChangePassword, "¡ Cambio De Clave Pendiente !",
     "Debe Cambiar Su Clave De Acceso Antes De Autorizar Cambios"},
    {LogReply::lrExpiredPassword, "¡ Clave Vencida !",
     "Su Clave De Acceso Ha Vencido; Cámbiela Antes De Autorizar Cambios"},
};

// Fields that never count as a change of the concept's configuration: the document's content and
// the descriptions of the SAT types.
const char *const kAutorizaCamposIgnorados[] = {"CO_D_BLOB", "POS_NAME", "NEG_NAME"};

// Calculated and lookup fields are ignored by their kind, since they follow from other data; the
// names of the list cover data fields that must not count either. Names compare without regard to
// case.
bool autorizaCampoIgnorado(const Field &campo)
{
    if (campo.fieldKind() != FieldKind::Data) {
        return true;
    }
    for (const char *nombre : kAutorizaCamposIgnorados) {
        if (campo.fieldName().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A field changed when its value differs from the original one; a value cleared counts too, so
// that clearing a formula beside a new note still asks for the authorization.
bool autorizaCampoCambio(const Field &campo)
{
    // Nulls are settled first, so that sameAs compares only two real values. A note going from
    // null to "x" counts as a change, and so does one going back to null; null on both sides does
    // not.
    const CellView actual = campo.cell();
    const CellView anterior = campo.oldCell();
    if (actual.isNull() || anterior.isNull()) {
        return actual.isNull() != anterior.isNull();
    }
    return !anterior.sameAs(actual);
}

// The three readers turn a parameter absent from the answer into a neutral value: 0, an empty text
// or false. An answer without ErrorCount therefore reads as free of errors, while one without
// TieneDerecho reads as no right.
int autorizaEntero(const VelaParams &params, const char *nombre)
{
    const int i = params.indexOf(QLatin1String(nombre));
    return i < 0 ? 0 : params.at(i).value.toInt();
}

QString autorizaTexto(const VelaParams &params, const char *nombre)
{
    const int i = params.indexOf(QLatin1String(nombre));
    return i < 0 ? QString() : params.at(i).value.toString();
}

bool autorizaBooleano(const VelaParams &params, const char *nombre)
{
    const int i = params.indexOf(QLatin1String(nombre));
    return i >= 0 && params.at(i).value.toBool();
}

// Without the hook the authorizer reads as 0, which means nobody, and the setter below does
// nothing.
int autorizaUsuarioConcepto(const SesionAutorizacionConceptos &s)
{
    return s.usuarioConcepto ? s.usuarioConcepto() : 0;
}

void autorizaSetUsuarioConcepto(const SesionAutorizacionConceptos &s, int usuario)
{
    if (s.setUsuarioConcepto) {
        s.setUsuarioConcepto(usuario);
    }
}

// An answer of the right test or the approval: its MensajeError under the caption when the
// server counted errors. True when there were none.
bool autorizaRevisaRespuesta(const VelaParams &respuesta)
{
    if (autorizaEntero(respuesta, "ErrorCount") > 0) {
        dsDialogoError(captionAutorizacionConcepto(), autorizaTexto(respuesta, "MensajeError"));
        return false;
    }
    return true;
}

// Sends the approval of the current version with the given list completed; then the version
// data sets are read again.
void autorizaAprueba(DmCatalogos &dm, VelaParams params)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    VelaClientDataSet &version = dm.cdsConceptosVersion();
    params.addInteger(QStringLiteral("KC_VERSION"), version.field(QStringLiteral("KC_VERSION")).asInteger());
    params.addInteger(QStringLiteral("CO_NUMERO"), version.field(QStringLiteral("CO_NUMERO")).asInteger());
    if (!a.sesion.aprobar) {
        throw Error(QStringLiteral("La sesión no aprueba versiones de conceptos"));
    }
    // Errors that the server counts are shown in a box, and the refresh below runs all the same,
    // so the screens show the version as the server has it.
    autorizaRevisaRespuesta(a.sesion.aprobar(params));
    if (!a.importando) {
        actualizarDatosVersionConcepto(dm);
    }
    // Cleared only after the refresh, because both version queries still ask for this concept
    // through autorizaConceptoActual. Cleared earlier, they would load the concept of the detail
    // instead.
    a.conceptoEnCurso = 0;
}

// The two version queries of the concept in cdsConceptoDetalle; the number is an integer
// formatted here, never text typed by anyone.
const char *const kConsultaVersionConcepto =
    "select * from CONCEPTOVR CVR left join CONCEPTO C on CVR.CO_NUMERO = C.CO_NUMERO where C.CO_NUMERO = %1";
// The inner select takes the five highest versions, which needs the descending order; the outer
// one turns them round for display. Of versions 1 to 8 it keeps 8, 7, 6, 5 and 4 and lists them as
// 4, 5, 6, 7, 8.
const char *const kConsultaListadoVersiones =
    "SELECT * from ( select TOP 5 C.CO_DESCRIP,KC.KC_VERSION, KC.CO_FORMULA, KC.CO_X_ISPT,KC.US_FEC_MOD, "
    "KC.US_CODIGO, KC.USAUTORIZA, KC.AUTORIZADO  from KAR_CONCEP KC LEFT JOIN CONCEPTO C on KC.CO_NUMERO = "
    "C.CO_NUMERO where KC.CO_NUMERO = %1 order by KC.KC_VERSION DESC ) as KAR order by KC_VERSION ASC";

// The concept being saved wins over the one in the detail. With neither, the result is 0 and the
// version queries ask for concept 0.
int autorizaConceptoActual(DmCatalogos &dm)
{
    if (const int enCurso = autorizacionConceptos(dm).conceptoEnCurso; enCurso > 0) {
        return enCurso;
    }
    VelaLookupDataSet &detalle = dm.cdsConceptoDetalle();
    if (!detalle.isActive() || detalle.isEmpty()) {
        return 0;
    }
    return detalle.field(QStringLiteral("CO_NUMERO")).asInteger();
}

// A version that nobody authorized has no positive user number, so its name stays empty and the
// name hook is not called.
QString autorizaNombreUsuario(const AutorizacionConceptos &a, int usuario)
{
    return a.nombreUsuario && usuario > 0 ? a.nombreUsuario(usuario) : QString();
}

void instalaVersionesConceptos(DmCatalogos &dm)
{
    VelaClientDataSet &version = dm.cdsConceptosVersion();
    // The concept number is worked out at each load and not at installation, so a refresh follows
    // whatever concept is current at that moment.
    version.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const QString texto = QString::fromLatin1(kConsultaVersionConcepto).arg(autorizaConceptoActual(dm));
        d.setData(APIClienteConsultas::getSingleton().getQueryGralTodos(dm.empresa(), texto).toByteArray());
    };
    version.alEnviarDatos = nullptr;
    version.alModificar = nullptr;
    version.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("FEC_AUTORI"));
        if (Field *autorizado = d.findField(QStringLiteral("AUTORIZADO"))) {
            // Only the displayed text changes; the stored value stays, and code that compares
            // AUTORIZADO must go on testing for "S". Any other value, null included, shows as
            // "No".
            autorizado->events().onGetText = [](const Field &f, bool) {
                return f.asString() == QLatin1String("S") ? QString::fromUtf8("Sí") : QStringLiteral("No");
            };
        }
        // The name column is added only where its source USAUTORIZA exists and the data does not
        // already bring a US_DESCRIP, which would clash with it.
        if (d.findField(QStringLiteral("USAUTORIZA")) != nullptr &&
            d.findField(QStringLiteral("US_DESCRIP")) == nullptr) {
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
        }
    };
    version.events().onCalcFields = [&dm](ClientDataSet &d) {
        if (Field *descripcion = d.findField(QStringLiteral("US_DESCRIP"))) {
            descripcion->setAsString(autorizaNombreUsuario(
                autorizacionConceptos(dm), d.field(QStringLiteral("USAUTORIZA")).asInteger()));
        }
    };

    VelaClientDataSet &lista = dm.cdsListadoConceptosVersion();
    lista.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const QString texto = QString::fromLatin1(kConsultaListadoVersiones).arg(autorizaConceptoActual(dm));
        d.setData(APIClienteConsultas::getSingleton().getQueryGralTodos(dm.empresa(), texto).toByteArray());
    };
    lista.alEnviarDatos = nullptr;
    lista.alModificar = nullptr;
    lista.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("US_FEC_MOD"));
        if (Field *usuario = d.findField(QStringLiteral("US_CODIGO"))) {
            // The column shows who answers for the version: the authorizer when AUTORIZADO is "S",
            // otherwise the user who made the change. With US_CODIGO 7 and USAUTORIZA 12, an
            // authorized row shows the name of user 12 and an unauthorized one that of user 7.
            usuario->events().onGetText = [&dm](const Field &f, bool) {
                const ClientDataSet &ds = f.dataSet();
                const bool autorizado =
                    ds.field(QStringLiteral("AUTORIZADO")).asString() == QLatin1String("S");
                const int quien =
                    autorizado ? ds.field(QStringLiteral("USAUTORIZA")).asInteger() : f.asInteger();
                return autorizaNombreUsuario(autorizacionConceptos(dm), quien);
            };
        }
    };
}

} // namespace

AutorizacionConceptos &autorizacionConceptos(DmCatalogos &dm)
{
    return dm.estado<AutorizacionConceptos>();
}

QString captionAutorizacionConcepto()
{
    return QString::fromUtf8(kAutorizaCaption);
}

// The hooks keep a reference to the client session, which must therefore outlive them; in exchange
// they read the company and the user as they are at each call. The hooks confirma and servidorName
// are not filled here, and without confirma an Active Directory user cannot authorize.
void conectaSesionAutorizacion(DmCatalogos &dm, BasicoCliente &cliente)
{
    SesionAutorizacionConceptos &s = autorizacionConceptos(dm).sesion;
    // A company whose type cannot be read counts as a test database.
    s.baseDatosPrueba = [&cliente] {
        VelaClientDataSet &company = cliente.cdsCompany();
        const Field *tipo =
            company.isActive() && !company.isEmpty() ? company.findField(QStringLiteral("CM_TIPO")) : nullptr;
        return tipo == nullptr || tipo->asInteger() == int(TipoCompany::tc3Prueba);
    };
    s.loginAD = [&cliente] { return cliente.getDatosUsuarioActivo().loginAD; };
    s.usuario = [&cliente] { return cliente.usuario(); };
    s.login = [&cliente](const QString &usuario, const QString &clave) {
        return cliente.getUsuario(usuario, clave, true, false);
    };
    s.usuarioConcepto = [&cliente] { return cliente.usuarioConcepto(); };
    s.setUsuarioConcepto = [&cliente](int usuario) { cliente.setUsuarioConcepto(usuario); };
    s.passwordIntentos = [&cliente] { return cliente.datosSeguridad().passwordIntentos; };
    s.derechoUsuario = [&cliente](const VelaParams &params) {
        return cliente.getDerechoUsuarioAutorizacionConcepto(cliente.empresa(), params);
    };
    s.aprobar = [&cliente](const VelaParams &params) {
        return cliente.aprobarAutorizacionNomina(cliente.empresa(), params);
    };
    autorizacionConceptos(dm).nombreUsuario = [&cliente](int usuario) {
        return cliente.nombreUsuario(usuario);
    };
}

// Counts the changed fields and notes whether the given one is among them. Changing only CO_NOTA
// gives a count of 1 and true; changing CO_NOTA and CO_FORMULA gives 2 and false. A row with no
// change at all also gives false, so it still asks for the authorization.
bool soloCambioUnCampoAutorizacionConcepto(DmCatalogos &dm, const QString &campo, ClientDataSet &dataSet)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    a.autorizarConceptoProduccion = false;
    int cambios = 0;
    bool cambioElCampo = false;
    {
        const ClientDataSet::ControlsDisabled sinControles(dataSet);
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const Field &f = dataSet.fieldAt(i);
            if (autorizaCampoIgnorado(f) || !autorizaCampoCambio(f)) {
                continue;
            }
            ++cambios;
            if (f.fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
                cambioElCampo = true;
            }
        }
    }
    const bool soloEse = cambioElCampo && cambios == 1;
    a.autorizarConceptoProduccion = !soloEse;
    return soloEse;
}

void autorizaConceptoValidacion(DmCatalogos &dm, ClientDataSet &dataSet)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    // Set before the early returns, so the version data sets follow this concept however the check
    // ends. It stays set until autorizaAprueba finishes or autorizarConceptoPruebas clears it.
    if (const Field *numero = dataSet.findField(QStringLiteral("CO_NUMERO"))) {
        a.conceptoEnCurso = numero->asInteger();
    }
    if (a.exportarConcepto) {
        return;
    }
    // Without a way to tell, the database is treated as a production one: asking once too often
    // is safer than letting a change through unauthorized.
    const bool prueba = a.sesion.baseDatosPrueba && a.sesion.baseDatosPrueba();
    if (prueba) {
        return;
    }
    if (soloCambioUnCampoAutorizacionConcepto(dm, QStringLiteral("CO_NOTA"), dataSet)) {
        return;
    }
    // The login has already shown its own boxes by now, so a refusal only has to stop the post.
    if (!autorizarConcepto(dm, TipoDialogoAutorizacion::Produccion)) {
        throw SilentAbort();
    }
}

bool mostrarMensajeReply(LogReply respuesta, bool &otroIntento)
{
    switch (respuesta) {
    case LogReply::lrOK:
        return true;
    // otroIntento is left as it was: the password was right but the person lacks the right, so
    // someone else may still try within the limit.
    case LogReply::lrNoDerechoAutizarConcepto:
        showLoginDenied(captionAutorizacionConcepto(), QString::fromUtf8(kAutorizaSinDerechoAcceso));
        return false;
    default:
        break;
    }
    for (const RechazoClaveAutorizacion &r : kRechazosClaveAutorizacion) {
        if (r.respuesta == respuesta) {
            showLoginDenied(QString::fromUtf8(r.titulo), QString::fromUtf8(r.texto));
            otroIntento = false;
            return false;
        }
    }
    // Reached only by replies outside the table above. A refusal known here has a message of its
    // own, and repeating the login would not change it.
    if (const RechazoLogin *r = rechazoLogin(respuesta)) {
        showLoginDenied(QString::fromUtf8(r->titulo), QString::fromUtf8(r->texto));
        otroIntento = false;
        return false;
    }
    // Whatever is left gets only the sound. otroIntento keeps its value, so the dialog opens again
    // until the attempts run out.
    suenaAviso();
    return false;
}

void showLoginDenied(const QString &titulo, const QString &mensaje)
{
    dsDialogoError(titulo, mensaje);
}

// Asks the server about the authorizer now in the session, so that number must be set before the
// call. A missing hook, an error raised by the call and an answer with errors all count as no
// right; the last two show their message here.
bool tieneDerechoUsuario(DmCatalogos &dm)
{
    const SesionAutorizacionConceptos &s = autorizacionConceptos(dm).sesion;
    if (!s.derechoUsuario) {
        return false;
    }
    VelaParams params;
    params.addInteger(QStringLiteral("US_CODIGO"), autorizaUsuarioConcepto(s));
    VelaParams respuesta;
    try {
        respuesta = s.derechoUsuario(params);
    } catch (const Error &e) {
        dsDialogoError(captionAutorizacionConcepto(), e.message());
        return false;
    }
    if (!autorizaRevisaRespuesta(respuesta)) {
        return false;
    }
    return autorizaBooleano(respuesta, "TieneDerecho");
}

bool autorizarConcepto(DmCatalogos &dm, TipoDialogoAutorizacion tipo)
{
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    const SesionAutorizacionConceptos &s = a.sesion;
    // Read again before anything is asked, so that the dialog shows the version the server holds
    // now. This follows conceptoEnCurso when a save set it.
    actualizarDatosVersionConcepto(dm);
    bool otroIntento = true;
    LogReply respuesta = LogReply::lrNotFound;
    int intento = 1;
    int permitidos = 1;
    bool resultado = false;
    // An authorizer left by an earlier save must not count for this one.
    autorizaSetUsuarioConcepto(s, 0);

    // A user who came in through Active Directory is his own authorizer: no password is asked,
    // only his right is tested and a Yes is needed. His number must be in the session before the
    // test, which reads it from there. On a refusal or a No it goes back to 0, so that no later
    // approval goes out in his name.
    if (s.loginAD && s.loginAD()) {
        autorizaSetUsuarioConcepto(s, s.usuario ? s.usuario() : 0);
        if (tieneDerechoUsuario(dm)) {
            resultado =
                s.confirma && s.confirma(captionAutorizacionConcepto(), QString::fromUtf8(kAutorizaConfirma));
        } else {
            dsDialogoError(captionAutorizacionConcepto(), QString::fromUtf8(kAutorizaSinDerechos));
        }
        if (!resultado) {
            autorizaSetUsuarioConcepto(s, 0);
        }
        return resultado;
    }

    const DialogoAutorizacionConcepto &dialogo =
        tipo == TipoDialogoAutorizacion::Pruebas ? a.dialogoPruebas : a.dialogoProduccion;
    // A dialog that was never installed is an error of the setup and not a refusal, so it is
    // raised instead of returning false.
    if (!dialogo) {
        throw Error(QStringLiteral("No está instalado el diálogo de autorización de conceptos"));
    }
    do {
        PeticionAutorizacionConcepto peticion;
        peticion.intento = intento;
        // Tells the dialog how the previous round ended; on the first round it is still
        // lrNotFound.
        peticion.respuestaAnterior = respuesta;
        peticion.caption = captionAutorizacionConcepto();
        peticion.servidorName = s.servidorName;
        VelaClientDataSet &version = dm.cdsConceptosVersion();
        peticion.version = version.isActive() && !version.isEmpty()
                               ? version.field(QStringLiteral("KC_VERSION")).asInteger()
                               : 0;
        // Only the test dialog gets the data sets; in the production one both pointers stay null.
        if (tipo == TipoDialogoAutorizacion::Pruebas) {
            peticion.concepto = &version;
            peticion.listaVersiones = &dm.cdsListadoConceptosVersion();
        }
        const RespuestaAutorizacionConcepto contestacion = dialogo(peticion);
        if (contestacion.aceptado) {
            // Lives to the end of this block, so it covers both the login and the right test. The
            // pending events run before the login call, which holds this thread until it answers.
            const EsperaCatalogos espera(dm.contexto());
            QCoreApplication::processEvents();
            autorizaSetUsuarioConcepto(s, 0);
            respuesta = s.login ? s.login(contestacion.usuario, contestacion.clave) : LogReply::lrNotFound;
            resultado = mostrarMensajeReply(respuesta, otroIntento);
            // A correct password is not enough: the right is tested for the user who has just
            // logged in, and a lack of it turns the accepted login into a refusal.
            if (resultado && !tieneDerechoUsuario(dm)) {
                resultado = mostrarMensajeReply(LogReply::lrNoDerechoAutizarConcepto, otroIntento);
            }
            if (!resultado) {
                // A refused login leaves nobody to approve with.
                autorizaSetUsuarioConcepto(s, 0);
            }
            permitidos = s.passwordIntentos ? s.passwordIntentos() : 0;
        } else {
            // Cancel ends the loop with no result, whatever attempts remain.
            otroIntento = false;
        }
        ++intento;
        // The number has already moved on to the next attempt, hence the strict comparison. With 3
        // allowed, the second refusal compares 3 < 3 and goes on; the third compares 3 < 4 and
        // stops. A limit of 0 or less counts as 3.
        if (otroIntento && !resultado && (permitidos <= 0 ? 3 : permitidos) < intento) {
            otroIntento = false;
        }
    } while (!resultado && otroIntento);
    return resultado;
}

bool autorizarConceptoPruebas(DmCatalogos &dm)
{
    // The concept dialog's button: its concept is the one in cdsConceptoDetalle.
    autorizacionConceptos(dm).conceptoEnCurso = 0;
    return autorizarConcepto(dm, TipoDialogoAutorizacion::Pruebas);
}

// Uses the number that an accepted autorizarConcepto left in the session. With none there, nothing
// is sent to the server.
void autorizarConceptoUsuario(DmCatalogos &dm)
{
    const int usuario = autorizaUsuarioConcepto(autorizacionConceptos(dm).sesion);
    if (usuario <= 0) {
        return;
    }
    VelaParams params;
    params.addInteger(QStringLiteral("USAUTORIZA"), usuario);
    autorizaAprueba(dm, std::move(params));
}

void autorizarConceptoUsuarioImportacion(DmCatalogos &dm, int usuario, DateTime fecha)
{
    // The version must be current before autorizaAprueba takes its number. During an import only
    // that data set is read, which spares a reading of the version list for each concept.
    if (autorizacionConceptos(dm).importando) {
        dm.cdsConceptosVersion().refrescar();
    } else {
        actualizarDatosVersionConcepto(dm);
    }
    VelaParams params;
    params.addInteger(QStringLiteral("USAUTORIZA"), usuario);
    params.addDateTime(QStringLiteral("FEC_AUTORI"), fecha);
    params.addBoolean(QStringLiteral("IMPORTACION"), true);
    autorizaAprueba(dm, std::move(params));
}

void actualizarDatosVersionConcepto(DmCatalogos &dm)
{
    dm.cdsConceptosVersion().refrescar();
    dm.cdsListadoConceptosVersion().refrescar();
}

// Sets up only the version data sets. The session hooks come from conectaSesionAutorizacion, and
// the dialogs are assigned apart.
void instalaAutorizacionConceptos(DmCatalogos &dm)
{
    instalaVersionesConceptos(dm);
}

} // namespace cardo
