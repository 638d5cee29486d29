#pragma once

#include "foundation/data_set_dialogs.h"

namespace cardo {

// The data set layer's message boxes shown through the system's message dialog.
class VelaDataSetDialogs final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &mensaje) override;
    void mensajeError(const QString &mensaje) override;
    void dialogoError(const QString &caption, const QString &mensaje) override;
    bool dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje) override;
    void dialogoInformacion(const QString &caption, const QString &mensaje) override;
    void dialogoAdvertencia(const QString &caption, const QString &mensaje) override;
    bool dialogoAdvertenciaSiNo(const QString &caption, const QString &mensaje) override;
    bool dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool siPorOmision) override;
    bool dialogoErrorConfirma(const QString &caption, const QString &mensaje) override;
};

// Installs, once for the whole run, the boxes above as the data set layer's (start-up, main
// thread).
void instalaDialogosDataSet();

} // namespace cardo
