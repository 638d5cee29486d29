/*
 * Builds the import dialog and carries its data in and out. muestra is the whole cycle: it loads
 * the caller's structure with setDatos, runs the dialog modally and copies datos() back only when
 * the user accepts. m_datos keeps the loaded structure, so what the user cannot edit returns as it
 * came.
 */
#include "reportes/widgets/datos_import.h"

#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kDiTitulo = "Importación de Reportes";

// Makes a read-only value of the form. The minimum width keeps room for the text, which arrives
// only with setDatos.
QLabel *diEtiqueta(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setMinimumWidth(260);
    return l;
}

} // namespace

DatosImport::DatosImport(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("DatosImport"));
    setWindowTitle(QString::fromUtf8(kDiTitulo));
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    cancelar()->setText(QStringLiteral("&Cancelar"));
    cancelar()->setToolTip(QStringLiteral("Cancelar Cambios"));

    // Each group box is the parent of its controls and areaCliente() that of the boxes, so Qt
    // deletes them all with the dialog.
    auto *reporte = new QGroupBox(QStringLiteral("Reporte"), areaCliente());
    m_nombreOriginal = diEtiqueta(reporte, "NombreOriginal");
    m_tipo = diEtiqueta(reporte, "Tipo");
    m_tabla = diEtiqueta(reporte, "TablaPrincipal");
    m_plantilla = diEtiqueta(reporte, "Plantilla");
    m_clasificacion = diEtiqueta(reporte, "Clasificacion");
    m_nombreNuevo = new QLineEdit(reporte);
    m_nombreNuevo->setObjectName(QStringLiteral("NombreNuevo"));
    // The limit applies while typing; setDatos cuts the proposed name to the same 30 characters,
    // so the two numbers must change together.
    m_nombreNuevo->setMaxLength(30);
    m_importar = new QCheckBox(QStringLiteral("Importar Plantilla"), reporte);
    m_importar->setObjectName(QStringLiteral("ImportarPlantilla"));
    auto *formaReporte = new QFormLayout(reporte);
    formaReporte->addRow(QStringLiteral("Nombre Original:"), m_nombreOriginal);
    formaReporte->addRow(QStringLiteral("Nombre Nuevo:"), m_nombreNuevo);
    formaReporte->addRow(QStringLiteral("Tipo:"), m_tipo);
    formaReporte->addRow(QStringLiteral("Tabla Principal:"), m_tabla);
    formaReporte->addRow(QStringLiteral("Plantilla:"), m_plantilla);
    formaReporte->addRow(QString(), m_importar);
    formaReporte->addRow(QStringLiteral("Clasificacion:"), m_clasificacion);

    auto *procedencia = new QGroupBox(QStringLiteral("Procedencia"), areaCliente());
    m_empresa = diEtiqueta(procedencia, "Empresa");
    m_usuario = diEtiqueta(procedencia, "ExportadoPor");
    m_fecha = diEtiqueta(procedencia, "FechaHora");
    auto *formaProcedencia = new QFormLayout(procedencia);
    formaProcedencia->addRow(QStringLiteral("Empresa:"), m_empresa);
    formaProcedencia->addRow(QStringLiteral("Exportado Por:"), m_usuario);
    formaProcedencia->addRow(QStringLiteral("Fecha y Hora:"), m_fecha);

    auto *layout = new QVBoxLayout(areaCliente());
    layout->addWidget(reporte);
    layout->addWidget(procedencia);
    m_nombreNuevo->setFocus();
}

void DatosImport::setDatos(const DatosImportacion &datos)
{
    // Kept whole because datos() starts from this copy and replaces only the name and the template
    // choice.
    m_datos = datos;
    m_nombreOriginal->setText(datos.nombreOriginal);
    m_tipo->setText(datos.tipo);
    m_tabla->setText(datos.tablaPrincipal);
    m_plantilla->setText(datos.plantilla);
    m_clasificacion->setText(datos.clasificacion);
    // A proposed name of 35 characters is shown as its first 30.
    m_nombreNuevo->setText(datos.nombreNuevo.left(30));
    m_importar->setChecked(datos.importarPlantilla);
    // The box can be disabled and still checked, since both states come from separate members;
    // datos() allows for that.
    m_importar->setEnabled(datos.plantillaHabilitada);
    m_empresa->setText(datos.empresa);
    m_usuario->setText(datos.usuario);
    m_fecha->setText(datos.fecha);
}

DatosImportacion DatosImport::datos() const
{
    DatosImportacion d = m_datos;
    d.ponNombreNuevo(m_nombreNuevo->text());
    // A disabled box counts as no, even when it shows a check mark.
    d.importarPlantilla = m_importar->isEnabled() && m_importar->isChecked();
    return d;
}

// The structure is both input and output: on cancel it keeps the values it came with.
bool DatosImport::muestra(DatosImportacion &datos)
{
    DatosImport dialogo;
    dialogo.setDatos(datos);
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    datos = dialogo.datos();
    return true;
}

} // namespace cardo
