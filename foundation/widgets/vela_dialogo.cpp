/*
 * Offers ready-made message boxes that differ in kind, button set and the way the result is
 * reduced to a bool. They all pass through muestraDialogo, which sets the properties of one shared
 * VDialogo, replaces messages that carry certain HTTP status lines, and executes it. Since the box
 * is reused, each call must set the caption, message, kind, buttons, default and help context
 * again, or values of the previous box would show through.
 */
#include "foundation/widgets/vela_dialogo.h"

#include "foundation/error.h"

namespace cardo {

static constexpr MsgDlgButtons kVdlgOk{MsgDlgBtn::mbOK};
static constexpr MsgDlgButtons kVdlgOkCancel{MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel};
static constexpr MsgDlgButtons kVdlgSiNo{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo};
static constexpr MsgDlgButtons kVdlgCancelReintentar{MsgDlgBtn::mbCancel, MsgDlgBtn::mbRetry};
static constexpr MsgDlgButtons kVdlgSiNoCancelar{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo, MsgDlgBtn::mbCancel};
static constexpr MsgDlgButtons kVdlgSiNoTodos{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo, MsgDlgBtn::mbYesToAll};

VDialogo &obtieneDialogo()
{
    static VDialogo dialogo;
    return dialogo;
}

ModalResult muestraDialogo(const QString &caption, const QString &mensaje, MsgDlgType tipo,
                           MsgDlgButtons botones, int helpCtx, MsgDlgBtn defaultBoton)
{
    // Every test looks at the message as passed, so the last match in this order wins.
    static const struct
    {
        // Matched anywhere in the message and without regard to case; a match discards the whole
        // original message.
        QLatin1String estado;
        const char *segundaLinea;
    } reemplazos[] = {
        {QLatin1String("HTTP/1.1 503"), "Se perdió la conexión con el servidor"},
        {QLatin1String("HTTP/1.1 500"), "Se generó un error interno en el servidor"},
        {QLatin1String("HTTP/1.1 404"), "No se encontró el servicio correcto para este proceso"},
    };
    VDialogo &dialogo = obtieneDialogo();
    dialogo.setCaption(caption);
    dialogo.setMensaje(mensaje);
    for (const auto &r : reemplazos) {
        if (mensaje.contains(r.estado, Qt::CaseInsensitive)) {
            dialogo.setMensaje(QStringLiteral("¡ Se Encontró un Error !\r\n") +
                               QString::fromUtf8(r.segundaLinea));
        }
    }
    dialogo.setTipo(tipo);
    // The buttons are set before the help context, because setHelpCtx adds the help button to the
    // current set and setBotones would wipe it out. A fresh set also removes a help button left
    // from an earlier call.
    dialogo.setBotones(botones);
    dialogo.setDefaultBoton(defaultBoton);
    dialogo.setHelpCtx(helpCtx);
    return dialogo.execute();
}

void dialogoExcepcion(const QString &caption, const QString &mensaje, const std::exception &problema,
                      int helpCtx)
{
    // An Error carries its text as a QString; for other exceptions what() is read as UTF-8. If
    // that text contains one of the HTTP status lines, muestraDialogo replaces mensaje along with
    // it.
    const auto *error = dynamic_cast<const Error *>(&problema);
    const QString texto = error != nullptr ? error->message() : QString::fromUtf8(problema.what());
    muestraDialogo(caption, mensaje + QStringLiteral("\r\n") + texto, MsgDlgType::mtError, kVdlgOk, helpCtx,
                   MsgDlgBtn::mbOK);
}

void dialogoError(const QString &caption, const QString &mensaje, int helpCtx)
{
    muestraDialogo(caption, mensaje, MsgDlgType::mtError, kVdlgOk, helpCtx, MsgDlgBtn::mbOK);
}

// Anything but OK counts as false: Cancel, the title bar and also the help button, which closes
// the box with mrHelp.
bool dialogoErrorConfirma(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtError, kVdlgOkCancel, helpCtx, defaultBoton) ==
           mrOk;
}

// Only OK is shown besides a possible help button, so a defaultBoton such as mbYes leaves Enter
// without a default button.
void dialogoAdvertencia(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton)
{
    muestraDialogo(caption, mensaje, MsgDlgType::mtWarning, kVdlgOk, helpCtx, defaultBoton);
}

bool dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtWarning, kVdlgOkCancel, helpCtx, defaultBoton) ==
           mrOk;
}

void dialogoInformacion(const QString &caption, const QString &mensaje, int helpCtx)
{
    muestraDialogo(caption, mensaje, MsgDlgType::mtInformation, kVdlgOk, helpCtx, MsgDlgBtn::mbOK);
}

// Esc presses No and the title bar gives mrCancel; both come back as false.
bool dialogoConfirma(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtConfirmation, kVdlgSiNo, helpCtx, defaultBoton) ==
           mrYes;
}

bool dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje, int helpCtx,
                            MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtWarning, kVdlgSiNo, helpCtx, defaultBoton) == mrYes;
}

bool dialogoAdvertenciaPregunta(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton)
{
    return dialogoAdvertenciaSiNo(caption, mensaje, helpCtx, defaultBoton);
}

// Esc presses Cancel, so only an explicit Retry gives true.
bool dialogoReintentar(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtConfirmation, kVdlgCancelReintentar, helpCtx,
                          defaultBoton) == mrRetry;
}

// A helpCtx above 0 adds mrHelp to the possible results.
ModalResult dialogoSiNoCancelar(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtInformation, kVdlgSiNoCancelar, helpCtx,
                          defaultBoton);
}

// There is no Cancel button, so Esc gives mrNo while the title bar gives mrCancel; callers must
// handle both, and mrHelp when helpCtx is above 0.
ModalResult dialogoSiNoTodos(const QString &caption, const QString &mensaje, int helpCtx,
                             MsgDlgBtn defaultBoton)
{
    return muestraDialogo(caption, mensaje, MsgDlgType::mtInformation, kVdlgSiNoTodos, helpCtx, defaultBoton);
}

} // namespace cardo
