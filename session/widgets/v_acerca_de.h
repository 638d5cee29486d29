#pragma once

#include "session/widgets/exportar_proceso_soporte.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;

namespace cardo {

// The about box: the program's version and build, the company database's version, and the way
// to the support diagnostics export.
class VAcercaDe final : public QDialog
{
    Q_OBJECT
public:
    // The context's versionDatos is global setting 133.
    VAcercaDe(ContextoSoporte contexto, QWidget *parent = nullptr);

    static constexpr int kAyuda = 22;
    ExportarProcesoSoporte *exportacion() const { return m_exportacion.data(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void abreExportacion();

    ContextoSoporte m_contexto;
    QPointer<ExportarProcesoSoporte> m_exportacion;
};

// The label of the company database's version: "Versión Datos: " and the version, or
// "<Indefinida>" when it is empty.
QString textoVersionDatos(const QString &version);

} // namespace cardo
