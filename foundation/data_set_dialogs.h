#pragma once

#include <QString>

namespace cardo {

// The message boxes that the data set layer shows (deleting a row, a row the server refused).
// The foundation cannot show windows itself: the client installs at start-up the one that opens
// the system's message dialog, and tests install a scripted one. With none installed nothing is
// shown and every question is answered as its Cancel button would answer it.
class DataSetDialogs
{
public:
    virtual ~DataSetDialogs() = default;

    // The attention confirmation "¡ Atención !" with OK and Cancel, Cancel being the default:
    // true when the user presses OK.
    virtual bool dialogoAtencion(const QString &mensaje) = 0;
    // The plain error box: the error kind's own title, the OK button alone, no help context, the
    // default position.
    virtual void mensajeError(const QString &mensaje) = 0;
    // The error box with a caption and the OK button.
    virtual void dialogoError(const QString &caption, const QString &mensaje) = 0;
    // The warning confirmation with OK and Cancel, OK being the default: true for OK.
    virtual bool dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje) = 0;
    // The information box and the warning box with a caption and the OK button alone. Boxes
    // that only data modules show; a set of boxes that does not show them logs the text.
    virtual void dialogoInformacion(const QString &caption, const QString &mensaje);
    virtual void dialogoAdvertencia(const QString &caption, const QString &mensaje);
    // The warning question with Yes and No, Yes being the default: true for Yes. A set of boxes
    // that does not show it answers No.
    virtual bool dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje);
    // The error question with OK and Cancel, Cancel being the default: true for OK. A set of
    // boxes that does not show it answers Cancel.
    virtual bool dialogoErrorConfirma(const QString &caption, const QString &mensaje);
    // The confirmation question with Yes and No, Yes or No being the default: true for Yes. A set
    // of boxes that does not show it answers No.
    virtual bool dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool siPorOmision);

    // The boxes in use; nullptr when none is installed. Not owned; main thread only.
    static DataSetDialogs *current();
    static void install(DataSetDialogs *dialogs);
};

// The calls the data set layer makes, falling back to "nothing shown, Cancel" without boxes.
bool dsDialogoAtencion(const QString &mensaje);
void dsMensajeError(const QString &mensaje);
void dsDialogoError(const QString &caption, const QString &mensaje);
bool dsDialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje);
void dsDialogoInformacion(const QString &caption, const QString &mensaje);
void dsDialogoAdvertencia(const QString &caption, const QString &mensaje);
bool dsDialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje);
bool dsDialogoErrorConfirma(const QString &caption, const QString &mensaje);
bool dsDialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool siPorOmision);

} // namespace cardo
