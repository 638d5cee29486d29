#pragma once

#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/v_dialogo.h"

#include <QString>

#include <exception>

namespace cardo {

// The message-box functions through which the whole client shows errors, warnings, information
// and questions. All of them fill one shared VDialogo and execute it; its caption and message
// are passed on unchanged, except that a message naming a raw HTTP failure of the application
// server (503, 500 or 404) is replaced by a fixed Spanish text, the same wherever it surfaces.
// Main thread only.

// The shared box, created on first use and kept for the whole run.
VDialogo &obtieneDialogo();

// The core of every function below: shows the box and returns its modal result (mrCancel when
// closed by the title bar, mrHelp for the help button that a help context above 0 adds).
ModalResult muestraDialogo(const QString &caption, const QString &mensaje, MsgDlgType tipo,
                           MsgDlgButtons botones, int helpCtx, MsgDlgBtn defaultBoton);

// An error box whose text is mensaje, a line break and the exception's message.
void dialogoExcepcion(const QString &caption, const QString &mensaje, const std::exception &problema,
                      int helpCtx);
void dialogoError(const QString &caption, const QString &mensaje, int helpCtx);
// OK and Cancel: true for OK.
bool dialogoErrorConfirma(const QString &caption, const QString &mensaje, int helpCtx,
                          MsgDlgBtn defaultBoton);
void dialogoAdvertencia(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton);
// OK and Cancel: true for OK.
bool dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton);
void dialogoInformacion(const QString &caption, const QString &mensaje, int helpCtx);
// Yes and No: true for Yes.
bool dialogoConfirma(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton);
// A warning with Yes and No: true for Yes. The two names are one function.
bool dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje, int helpCtx,
                            MsgDlgBtn defaultBoton);
bool dialogoAdvertenciaPregunta(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton);
// Cancel and Retry: true for Retry.
bool dialogoReintentar(const QString &caption, const QString &mensaje, int helpCtx, MsgDlgBtn defaultBoton);
// Yes, No and Cancel: mrYes, mrNo or mrCancel.
ModalResult dialogoSiNoCancelar(const QString &caption, const QString &mensaje, int helpCtx,
                                MsgDlgBtn defaultBoton);
// Yes, No and Yes to all: mrYes, mrNo, mrYesToAll, or mrCancel when closed by the title bar.
ModalResult dialogoSiNoTodos(const QString &caption, const QString &mensaje, int helpCtx,
                             MsgDlgBtn defaultBoton);

} // namespace cardo
