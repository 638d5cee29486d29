/*
 * Two dialogs export the support data to a file: one takes the destination path, the other does
 * the work and shows its progress. A click on Exportar reaches exporta(), which opens a new
 * progress window with a copy of the same ContextoSoporte and calls procesarReporteSoporte() on
 * it. That method gathers the data, has documentoSoporte() build the lines while avanza() moves
 * the bar, and then writes them out. Everything runs synchronously on the GUI thread, so the
 * window repaints only when avanza() processes events.
 */
#include "session/widgets/exportar_proceso_soporte.h"

#include "foundation/client_tools.h"
#include "foundation/error.h"
#include "foundation/shell_tools.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace cardo {

namespace {

// The result ends in '/', so a file name can be appended to it directly.
QString sopCarpetaPrograma()
{
    return agregaSeparador(QCoreApplication::applicationDirPath(), u'/');
}

} // namespace

ExportarProcesoSoporteProgreso::ExportarProcesoSoporteProgreso(ContextoSoporte contexto, QWidget *parent)
    : QDialog(parent)
    , m_contexto(std::move(contexto))
    , m_info(new QLabel(QString::fromUtf8("Información")))
    , m_barra(new QProgressBar)
    , m_salir(new QPushButton(QStringLiteral("&Salir")))
    , m_abrirFolder(new QPushButton(QStringLiteral("&Ir a directorio")))
{
    setObjectName(QStringLiteral("ExportarProcesoSoporteProgreso"));
    setWindowTitle(QString::fromUtf8("Progreso del proceso de exportación"));
    m_info->setObjectName(QStringLiteral("lblInfoAvance"));
    m_barra->setObjectName(QStringLiteral("pbAvance"));
    m_salir->setObjectName(QStringLiteral("btSalir"));
    m_abrirFolder->setObjectName(QStringLiteral("btAbrirFolder"));
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
    m_salir->setToolTip(QStringLiteral("Cerrar pantalla y salir"));
    m_abrirFolder->setToolTip(QStringLiteral("Abrir directorio de archivo para proceso de soporte"));
    // Stays disabled until a file has been written, because the button's handler takes its folder
    // from m_archivo, which is empty before that.
    m_abrirFolder->setEnabled(false);

    auto *grupo = new QGroupBox;
    grupo->setObjectName(QStringLiteral("gbAvance"));
    auto *dentro = new QVBoxLayout(grupo);
    dentro->addWidget(m_info);
    dentro->addWidget(m_barra);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_abrirFolder);
    botones->addWidget(m_salir);
    auto *forma = new QVBoxLayout(this);
    auto *avance = new QLabel(QStringLiteral("Avance:"));
    avance->setObjectName(QStringLiteral("lblAvance"));
    forma->addWidget(avance);
    forma->addWidget(grupo);
    forma->addLayout(botones);
    setMinimumWidth(420);

    connect(m_salir, &QPushButton::clicked, this, [this] { done(mrClose); });
    connect(m_abrirFolder, &QPushButton::clicked, this,
            [this] { abreEnEscritorio(QUrl::fromLocalFile(QFileInfo(m_archivo).absolutePath())); });
}

// Adds avance to the bar's current value; it is a step, not an absolute percentage. An empty texto
// moves the bar and keeps the last message.
void ExportarProcesoSoporteProgreso::avanza(const QString &texto, int avance)
{
    if (!texto.isEmpty()) {
        m_info->setText(texto);
    }
    // QProgressBar ignores a value outside its range, so without the cap a step of 5 from 98 would
    // leave the bar at 98 instead of filling it to 100.
    m_barra->setValue(qMin(100, m_barra->value() + avance));
    // Lets the label and bar repaint, since the export holds the event loop until it ends.
    QCoreApplication::processEvents();
}

// Failures inside the try block, including the Error thrown here, end in one error box and a false
// result; m_archivo and the folder button then keep their state.
bool ExportarProcesoSoporteProgreso::procesarReporteSoporte(const QString &archivo)
{
    try {
        DatosSoporte datos;
        datos.versionDatos = m_contexto.versionDatos;
        datos.buildTexto = buildTexto();
        // An empty maquina function gives a default-constructed description rather than an error.
        datos.maquina = m_contexto.maquina ? m_contexto.maquina() : MaquinaSoporte();
        if (!m_contexto.fuente) {
            throw Error(
                QStringLiteral("No hay una instalación del servidor de aplicaciones en este equipo."));
        }
        std::unique_ptr<FuenteSoporte> fuente = m_contexto.fuente(baseDatosEmpresa(m_contexto.datosEmpresa));
        const QStringList lineas = documentoSoporte(
            *fuente, datos, [this](const QString &texto, int avance) { avanza(texto, avance); });
        // Writing comes after the whole document is built, so an exception while reading the
        // databases leaves the target file untouched.
        escribeArchivoSoporte(archivo, lineas);
    } catch (const std::exception &e) {
        // Error carries its text as a QString; other exceptions offer only what(), read here as
        // UTF-8.
        const auto *error = dynamic_cast<const Error *>(&e);
        dialogoError(windowTitle(), error != nullptr ? error->message() : QString::fromUtf8(e.what()), 0);
        return false;
    }
    m_archivo = archivo;
    m_abrirFolder->setEnabled(true);
    avanza(QString::fromUtf8("Se generó información para archivo XML"), 5);
    dialogoInformacion(windowTitle(), QStringLiteral("Se ha exportado el reporte en la ruta seleccionada."),
                       0);
    return true;
}

ExportarProcesoSoporte::ExportarProcesoSoporte(ContextoSoporte contexto, QWidget *parent)
    : QDialog(parent)
    , m_contexto(std::move(contexto))
    , m_archivo(new QLineEdit)
    , m_buscar(new QToolButton)
    , m_exportar(new QPushButton(QStringLiteral("&Exportar")))
    , m_cancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    setObjectName(QStringLiteral("ExportarProcesoSoporte"));
    setWindowTitle(QString::fromUtf8("Proceso de generación de información"));
    m_archivo->setObjectName(QStringLiteral("txtArchivoSoporte"));
    m_buscar->setObjectName(QStringLiteral("btArchivoSoporte"));
    m_exportar->setObjectName(QStringLiteral("btExportar"));
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    m_buscar->setText(QStringLiteral("..."));
    m_buscar->setToolTip(QStringLiteral("Ruta para almacenar archivo para proceso de soporte"));
    m_exportar->setToolTip(QStringLiteral("Exportar proceso para soporte"));
    m_cancelar->setToolTip(QStringLiteral("Cancelar cambios"));
    m_archivo->setMinimumWidth(360);

    auto *fila = new QHBoxLayout;
    fila->addWidget(m_archivo, 1);
    fila->addWidget(m_buscar);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_exportar);
    botones->addWidget(m_cancelar);
    auto *forma = new QVBoxLayout(this);
    forma->addLayout(fila);
    forma->addStretch();
    forma->addLayout(botones);

    // The default folder picker, which setEscogeCarpeta() can replace; getExistingDirectory()
    // returns an empty string on cancel, as EscogeCarpeta requires.
    m_escoge = [this](const QString &inicio) {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Buscar folder para guardar archivo para proceso de soporte"), inicio);
    };
    connect(m_buscar, &QToolButton::clicked, this, &ExportarProcesoSoporte::escogeArchivo);
    connect(m_exportar, &QPushButton::clicked, this, enSlot(this, [this] { exporta(); }));
    connect(m_cancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Each show event puts the default path in the program's folder back, replacing whatever the box
// held.
void ExportarProcesoSoporte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_archivo->setText(sopCarpetaPrograma() + QLatin1String(kArchivoSoporte));
    m_archivo->setFocus();
}

// Changes only the folder and keeps the typed file name: with "/tmp/caso" in the box and
// "/home/datos" picked, the result is "/home/datos/caso.data".
void ExportarProcesoSoporte::escogeArchivo()
{
    QString nombre = textoODefault(QFileInfo(m_archivo->text()).fileName(), QLatin1String(kArchivoSoporte));
    // Only a name without a suffix gets ".data"; "caso.xml" stays as it is.
    if (QFileInfo(nombre).suffix().isEmpty()) {
        nombre += QStringLiteral(".data");
    }
    const QString carpeta = m_escoge ? m_escoge(sopCarpetaPrograma()) : QString();
    // An empty folder means the user cancelled, or no picker is set, and the path stays unchanged.
    if (!carpeta.isEmpty()) {
        m_archivo->setText(agregaSeparador(carpeta, u'/') + nombre);
    }
}

void ExportarProcesoSoporte::exporta()
{
    const QString ruta = rutaArchivoSoporte(m_archivo->text());
    // Frees the window of the previous export, which would otherwise live on as a child of this
    // dialog. On the first run the pointer is null and delete does nothing.
    delete m_progreso;
    m_progreso = new ExportarProcesoSoporteProgreso(m_contexto, this);
    // From the first export on the button reads as an exit, whether or not the export succeeds;
    // its handler still ends the dialog with mrCancel.
    m_cancelar->setText(QStringLiteral("&Salir"));
    m_cancelar->setToolTip(QStringLiteral("Cerrar pantalla y salir"));
    m_cancelar->setFocus();
    // show() returns at once, so the window is already up when the export starts reporting its
    // progress. The result can be ignored here because procesarReporteSoporte() tells the user the
    // outcome itself.
    m_progreso->show();
    m_progreso->procesarReporteSoporte(ruta);
}

} // namespace cardo
