#pragma once

#include "session/exportar_soporte.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace cardo {

// What the support export needs of the session: the company database's version (global setting
// 133), the company's data source, and where the databases are read.
struct ContextoSoporte
{
    QString versionDatos;
    QString datosEmpresa; // the company record's data source ("SERVIDOR.BASE")
    // Opens the databases for the company's data database name.
    std::function<std::unique_ptr<FuenteSoporte>(const QString &baseDatos)> fuente;
    // The machine's description; by default the machine this runs on.
    std::function<MaquinaSoporte()> maquina = maquinaSoporteActual;
};

// The window that shows the export's progress and writes the file.
class ExportarProcesoSoporteProgreso final : public QDialog
{
    Q_OBJECT
public:
    ExportarProcesoSoporteProgreso(ContextoSoporte contexto, QWidget *parent);

    // Builds and writes the file; true when written. A database that cannot be opened shows its
    // message in the error box and writes nothing.
    bool procesarReporteSoporte(const QString &archivo);
    const QString &archivo() const { return m_archivo; }

private:
    void avanza(const QString &texto, int avance);

    ContextoSoporte m_contexto;
    QLabel *m_info;
    QProgressBar *m_barra;
    QPushButton *m_salir;
    QPushButton *m_abrirFolder;
    QString m_archivo;
};

// Asks where the support file goes and starts the export.
class ExportarProcesoSoporte final : public QDialog
{
    Q_OBJECT
public:
    // Picks a folder starting at the given one; empty when the user cancels.
    using EscogeCarpeta = std::function<QString(const QString &inicio)>;

    ExportarProcesoSoporte(ContextoSoporte contexto, QWidget *parent);
    void setEscogeCarpeta(EscogeCarpeta escoge) { m_escoge = std::move(escoge); }
    ExportarProcesoSoporteProgreso *progreso() const { return m_progreso; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void escogeArchivo();
    void exporta();

    ContextoSoporte m_contexto;
    QLineEdit *m_archivo;
    QToolButton *m_buscar;
    QPushButton *m_exportar;
    QPushButton *m_cancelar;
    EscogeCarpeta m_escoge;
    ExportarProcesoSoporteProgreso *m_progreso = nullptr;
};

// The support file's default name.
inline constexpr const char *kArchivoSoporte = "InformacionSistemaCardo.data";

} // namespace cardo
