#pragma once

#include "settings/widgets/base_global.h"

class QLineEdit;

namespace cardo {

class VelaKeyCombo;

// The SMTP account with which reports are e-mailed (the security of its connection, global 309, and
// its password, kept scrambled), and the default HTML template.
class GlobalReportesViaEmail final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalReportesViaEmail(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    // Chooses the template file; one in the templates folder is kept by its bare name.
    void buscarPlantilla();
    // The template as stored: the bare file name when the file is in the templates folder
    // (compared ignoring case and a trailing separator), otherwise the full path.
    static QString textoPlantilla(const QString &archivo, const QString &carpetaPlantillas);

protected:
    void formShow() override;
    // The password is kept scrambled: read back on loading, scrambled on writing.
    void cargar() override;
    void descargar() override;

private:
    QLineEdit *m_clave;
    QLineEdit *m_plantilla;
    VelaKeyCombo *m_autenticacion;
};

} // namespace cardo
