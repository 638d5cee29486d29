#include "foundation/data_set_dialogs.h"

#include <QtGlobal>

namespace cardo {

namespace {
DataSetDialogs *dsdInstalled = nullptr;
} // namespace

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

} // namespace cardo
