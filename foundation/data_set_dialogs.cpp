/*
 * Routes the data set layer's message boxes to one installed DataSetDialogs object, held in a
 * file-local pointer that install() sets and the ds... functions read on each call. When an object
 * is installed they forward their arguments to it and return its answer; otherwise questions give
 * false and messages go to the Qt log. The base class's own versions of the optional boxes log and
 * answer false too, so a derived class may override just those it can show.
 */
#include "foundation/data_set_dialogs.h"

#include <QtGlobal>

namespace cardo {

namespace {
// Borrowed: whoever installs an object must install another or nullptr before destroying it, or
// the next call goes through a dangling pointer.
DataSetDialogs *dsdInstalled = nullptr;
} // namespace

void DataSetDialogs::dialogoInformacion(const QString &caption, const QString &mensaje)
{
    // The texts are arguments, not the format, so a percent sign in "50% done" prints as it
    // stands.
    qInfo("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
}

void DataSetDialogs::dialogoAdvertencia(const QString &caption, const QString &mensaje)
{
    qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
}

bool DataSetDialogs::dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje)
{
    qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    return false;
}

// The default button is ignored: even when it is Yes, the answer here is No.
bool DataSetDialogs::dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool)
{
    qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    return false;
}

bool DataSetDialogs::dialogoErrorConfirma(const QString &caption, const QString &mensaje)
{
    qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    return false;
}

DataSetDialogs *DataSetDialogs::current()
{
    return dsdInstalled;
}

void DataSetDialogs::install(DataSetDialogs *dialogs)
{
    dsdInstalled = dialogs;
}

bool dsDialogoAtencion(const QString &mensaje)
{
    // The null test comes first so that && skips the virtual call; the unasked question is not
    // logged.
    return dsdInstalled != nullptr && dsdInstalled->dialogoAtencion(mensaje);
}

void dsMensajeError(const QString &mensaje)
{
    if (dsdInstalled != nullptr) {
        dsdInstalled->mensajeError(mensaje);
    } else {
        qWarning("%s", qUtf8Printable(mensaje));
    }
}

void dsDialogoError(const QString &caption, const QString &mensaje)
{
    if (dsdInstalled != nullptr) {
        dsdInstalled->dialogoError(caption, mensaje);
    } else {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    }
}

bool dsDialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje)
{
    return dsdInstalled != nullptr && dsdInstalled->dialogoAdvertenciaConfirma(caption, mensaje);
}

void dsDialogoInformacion(const QString &caption, const QString &mensaje)
{
    if (dsdInstalled != nullptr) {
        dsdInstalled->dialogoInformacion(caption, mensaje);
    } else {
        qInfo("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    }
}

void dsDialogoAdvertencia(const QString &caption, const QString &mensaje)
{
    if (dsdInstalled != nullptr) {
        dsdInstalled->dialogoAdvertencia(caption, mensaje);
    } else {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(mensaje));
    }
}

bool dsDialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje)
{
    return dsdInstalled != nullptr && dsdInstalled->dialogoAdvertenciaSiNo(caption, mensaje);
}

bool dsDialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool siPorOmision)
{
    return dsdInstalled != nullptr && dsdInstalled->dialogoConfirmaSiNo(caption, mensaje, siPorOmision);
}

bool dsDialogoErrorConfirma(const QString &caption, const QString &mensaje)
{
    return dsdInstalled != nullptr && dsdInstalled->dialogoErrorConfirma(caption, mensaje);
}

} // namespace cardo
