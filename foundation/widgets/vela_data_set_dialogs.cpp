/*
 * Forwards the data set layer's requests for message boxes to the box functions, supplying what
 * its interface leaves out, such as help context 0, which adds no help button, and the button that
 * Enter presses.
 */
#include "foundation/widgets/vela_data_set_dialogs.h"

#include "foundation/widgets/v_dialogo.h"
#include "foundation/widgets/vela_dialogo.h"

namespace cardo {

bool VelaDataSetDialogs::dialogoAtencion(const QString &mensaje)
{
    // The cardo:: prefix is essential: without it the name finds this method, which would call
    // itself forever.
    return cardo::dialogoAtencion(mensaje);
}

void VelaDataSetDialogs::mensajeError(const QString &mensaje)
{
    // With an empty caption the box takes the title of its kind.
    muestraDialogo(QString(), mensaje, MsgDlgType::mtError, {MsgDlgBtn::mbOK}, 0, MsgDlgBtn::mbOK);
}

void VelaDataSetDialogs::dialogoError(const QString &caption, const QString &mensaje)
{
    cardo::dialogoError(caption, mensaje, 0);
}

bool VelaDataSetDialogs::dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje)
{
    return cardo::dialogoAdvertenciaConfirma(caption, mensaje, 0, MsgDlgBtn::mbOK);
}

void VelaDataSetDialogs::dialogoInformacion(const QString &caption, const QString &mensaje)
{
    cardo::dialogoInformacion(caption, mensaje, 0);
}

void VelaDataSetDialogs::dialogoAdvertencia(const QString &caption, const QString &mensaje)
{
    cardo::dialogoAdvertencia(caption, mensaje, 0, MsgDlgBtn::mbOK);
}

bool VelaDataSetDialogs::dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje)
{
    return cardo::dialogoAdvertenciaSiNo(caption, mensaje, 0, MsgDlgBtn::mbYes);
}

bool VelaDataSetDialogs::dialogoConfirmaSiNo(const QString &caption, const QString &mensaje,
                                             bool siPorOmision)
{
    // siPorOmision only moves the Enter button; Esc presses No either way.
    return cardo::dialogoConfirma(caption, mensaje, 0, siPorOmision ? MsgDlgBtn::mbYes : MsgDlgBtn::mbNo);
}

bool VelaDataSetDialogs::dialogoErrorConfirma(const QString &caption, const QString &mensaje)
{
    return cardo::dialogoErrorConfirma(caption, mensaje, 0, MsgDlgBtn::mbCancel);
}

void instalaDialogosDataSet()
{
    // Static because install receives its address, which must stay valid after this function
    // returns.
    static VelaDataSetDialogs dialogos;
    DataSetDialogs::install(&dialogos);
}

} // namespace cardo
