#pragma once

#include "reportes/catalogo/dm_reportes.h"
#include "ui/core/vela_dlg_modal.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace cardo {

// "Importación de Reportes": where an imported report comes from and what it is, the name it
// takes (at most 30 characters) and whether its template is copied too.
class DatosImport final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DatosImport(QWidget *parent = nullptr);

    // Shows the data of the file.
    void setDatos(const DatosImportacion &datos);
    // The data with the user's new name and template choice.
    DatosImportacion datos() const;

    QLineEdit *nombreNuevo() const { return m_nombreNuevo; }
    QCheckBox *importarPlantilla() const { return m_importar; }

    // The dialog as the report module asks for it: true when the user accepts.
    static bool muestra(DatosImportacion &datos);

private:
    DatosImportacion m_datos;
    QLabel *m_nombreOriginal;
    QLabel *m_tipo;
    QLabel *m_tabla;
    QLabel *m_plantilla;
    QLabel *m_clasificacion;
    QLineEdit *m_nombreNuevo;
    QCheckBox *m_importar;
    QLabel *m_empresa;
    QLabel *m_usuario;
    QLabel *m_fecha;
};

} // namespace cardo
