/*
 * Lets the user check tables of a database and writes each one as an XML file into a chosen
 * folder. Showing the dialog refills its fields, the folder and the list; exporta then checks the
 * folder and starts a run, and exportaSiguiente handles one table per firing of a timer, so the
 * window can react between tables. The buttons, the closing rules and the timer step all depend on
 * m_exportando, and a run is cancelled by clearing it. A run ends in termina when the list is used
 * up, in detiene on an error, or at the timer step that follows a cancel.
 */
#include "sistema/widgets/exportar_tablas.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/xml_data_set.h"
#include "ui/core/cursor_espera.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString &etCaption()
{
    static const QString caption = QStringLiteral("Exportar Tablas");
    return caption;
}

} // namespace

// The name becomes a file name under the chosen folder, so one that could point elsewhere is
// refused: "Ventas" passes, "a/b" and "C:x" do not. The ".." test looks anywhere in the name, so
// "a..b" is refused too, as is a name made of spaces alone.
bool ExportarTablas::nombreTablaValido(const QString &tabla)
{
    if (tabla.trimmed().isEmpty() || tabla.contains(u'/') || tabla.contains(u'\\') ||
        tabla.contains(QStringLiteral("..")) || tabla.contains(u':')) {
        return false;
    }
    return std::none_of(tabla.begin(), tabla.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

ExportarTablas::ExportarTablas(ClientDataSet &baseDatos, ServiciosExportarTablas servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_baseDatos(baseDatos)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("ExportarTablas"));
    setWindowTitle(etCaption());
    auto *layout = new QVBoxLayout(areaCliente());
    auto *grupo = new QGroupBox(QStringLiteral("Base de Datos: "), areaCliente());
    auto *forma = new QFormLayout(grupo);
    // Each box is stored in m_campos under its field's name, which is how llena and campoBaseDatos
    // find the box of a field.
    for (const auto &[campo, etiqueta] :
         {std::pair{"DB_CODIGO", "Código:"}, std::pair{"DB_DESCRIP", "Descripción:"},
          std::pair{"DB_TIPO", "Tipo:"}}) {
        auto *caja = new QLineEdit(grupo);
        caja->setObjectName(QString::fromLatin1(campo));
        caja->setReadOnly(true);
        forma->addRow(QString::fromUtf8(etiqueta), caja);
        m_campos.emplace_back(QString::fromLatin1(campo), caja);
    }
    layout->addWidget(grupo);
    auto *carpeta =
        new QGroupBox(QStringLiteral(" Directorio donde guardar las tablas exportadas: "), areaCliente());
    auto *fila = new QHBoxLayout(carpeta);
    fila->addWidget(new QLabel(QStringLiteral("Guardar En:"), carpeta));
    m_directorio = new QLineEdit(carpeta);
    m_directorio->setObjectName(QStringLiteral("Directorio"));
    fila->addWidget(m_directorio, 1);
    m_buscar = new QToolButton(carpeta);
    m_buscar->setObjectName(QStringLiteral("PathSeek"));
    m_buscar->setText(QStringLiteral("..."));
    m_buscar->setToolTip(QStringLiteral("Buscar Directorio"));
    fila->addWidget(m_buscar);
    layout->addWidget(carpeta);
    m_paginas = new QTabWidget(areaCliente());
    m_tablas = new QListWidget(m_paginas);
    m_tablas->setObjectName(QStringLiteral("ExportTables"));
    m_tablas->setFlow(QListView::TopToBottom);
    m_tablas->setWrapping(true);
    m_tablas->setResizeMode(QListView::Adjust);
    m_paginas->addTab(m_tablas, QStringLiteral("Tablas a exportar"));
    m_bitacora = new QPlainTextEdit(m_paginas);
    m_bitacora->setObjectName(QStringLiteral("MemBitacora"));
    m_bitacora->setReadOnly(true);
    m_paginas->addTab(m_bitacora, QString::fromUtf8("Bitácora"));
    layout->addWidget(m_paginas, 1);
    resize(640, 520);

    // Single shot: a step starts the timer again when it is done, so a slow table cannot make
    // firings pile up and the pause counts from the end of the step.
    m_siguiente = new QTimer(this);
    m_siguiente->setSingleShot(true);
    connect(m_siguiente, &QTimer::timeout, this, &ExportarTablas::exportaSiguiente);
    connect(m_tablas, &QListWidget::itemChanged, this, &ExportarTablas::actualizaBotones);
    connect(m_buscar, &QToolButton::clicked, this, [this] {
        const QString elegida = m_servicios.escogeCarpeta
                                    ? m_servicios.escogeCarpeta(m_directorio->text())
                                    : QFileDialog::getExistingDirectory(
                                          this, QStringLiteral("Buscar Directorio"), m_directorio->text());
        if (!elegida.isEmpty()) {
            m_directorio->setText(QDir::toNativeSeparators(elegida));
        }
    });
    // Drops the links the two buttons already have to this dialog, so that a click runs exporta or
    // segundoBoton and does not also close the window.
    disconnect(ok(), nullptr, this, nullptr);
    disconnect(cancelar(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, &ExportarTablas::exporta);
    connect(cancelar(), &QPushButton::clicked, this, &ExportarTablas::segundoBoton);
}

ExportarTablas::~ExportarTablas() = default;

QLineEdit *ExportarTablas::campoBaseDatos(const QString &campo) const
{
    for (const auto &[nombre, caja] : m_campos) {
        if (nombre == campo) {
            return caja;
        }
    }
    return nullptr;
}

void ExportarTablas::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A dialog shown again during a run keeps its list, because exportaSiguiente walks that list
    // by index.
    if (!m_exportando) {
        llena();
    }
}

void ExportarTablas::llena()
{
    const CursorEspera espera;
    for (const auto &[campo, caja] : m_campos) {
        const Field *f = m_baseDatos.isActive() ? m_baseDatos.findField(campo) : nullptr;
        // The box is emptied when the data set is closed, lacks the field or has no records, so no
        // text from an earlier showing remains.
        caja->setText(f != nullptr && m_baseDatos.recordCount() > 0 ? f->displayText() : QString());
    }
    const QString inicial = m_servicios.carpetaInicial
                                ? m_servicios.carpetaInicial()
                                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    m_directorio->setText(QDir::toNativeSeparators(inicial));
    // Unblocked, itemChanged would make actualizaBotones walk the list again for the items being
    // added; the single call at the end replaces that.
    const QSignalBlocker bloqueo(m_tablas);
    m_tablas->clear();
    for (const QString &tabla : m_servicios.listaTablas ? m_servicios.listaTablas() : QStringList()) {
        auto *item = new QListWidgetItem(tabla, m_tablas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_paginas->setCurrentIndex(0);
    actualizaBotones();
}

bool ExportarTablas::editando() const
{
    for (int i = 0; i < m_tablas->count(); ++i) {
        if (m_tablas->item(i)->checkState() == Qt::Checked) {
            return true;
        }
    }
    return false;
}

// Adds to the checks already set and ignores names that are not in the list. Signals are not
// blocked here, so the buttons follow through itemChanged.
void ExportarTablas::marca(const QStringList &nombres)
{
    for (int i = 0; i < m_tablas->count(); ++i) {
        if (nombres.contains(m_tablas->item(i)->text())) {
            m_tablas->item(i)->setCheckState(Qt::Checked);
        }
    }
}

// The second button's caption has to match what segundoBoton would do at that moment: cancel while
// there are checks or a run, leave otherwise.
void ExportarTablas::actualizaBotones()
{
    const bool edita = editando();
    ok()->setEnabled(edita && !m_exportando);
    if (edita || m_exportando) {
        cancelar()->setText(QStringLiteral("&Cancelar"));
        cancelar()->setToolTip(QString::fromUtf8("Cancelar exportación"));
    } else {
        cancelar()->setText(QStringLiteral("&Salir"));
        cancelar()->setToolTip(QStringLiteral("Cerrar Pantalla y Salir"));
        if (isActiveWindow()) {
            cancelar()->setFocus();
        }
    }
}

void ExportarTablas::desmarcaTodo()
{
    {
        const QSignalBlocker bloqueo(m_tablas);
        for (int i = 0; i < m_tablas->count(); ++i) {
            m_tablas->item(i)->setCheckState(Qt::Unchecked);
        }
    }
    m_paginas->setCurrentIndex(0);
    actualizaBotones();
}

void ExportarTablas::exporta()
{
    const QString carpeta = m_directorio->text().trimmed();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        dialogoAdvertencia(etCaption(), QStringLiteral("Directorio indicado no existe"), 0, MsgDlgBtn::mbOK);
        m_directorio->setFocus();
        return;
    }
    // The folder is fixed here for the whole run, so editing the box meanwhile does not split the
    // files between two folders.
    m_carpeta = QDir::fromNativeSeparators(carpeta);
    m_paginas->setCurrentIndex(1);
    m_exportando = true;
    actualizaBotones();
    m_bitacora->clear();
    m_indice = 0;
    m_escritos = 0;
    // The zero delay goes back to the event loop first, which lets the log page and the new button
    // states be painted before the first table is loaded.
    m_siguiente->start(0);
}

// One step of the run. With A, B and C listed and A and C checked, the first step takes A and
// leaves m_indice at 1, the second skips B, takes C and leaves 3, and the third finds 3 >= 3 and
// calls termina.
void ExportarTablas::exportaSiguiente()
{
    // After a cancel the step that was already scheduled arrives here and announces the end. The
    // checks stay as they were.
    if (!m_exportando) {
        actualizaBotones();
        emit exportacionTerminada();
        return;
    }
    while (m_indice < m_tablas->count() && m_tablas->item(m_indice)->checkState() != Qt::Checked) {
        ++m_indice;
    }
    if (m_indice >= m_tablas->count()) {
        termina();
        return;
    }
    const QString tabla = m_tablas->item(m_indice++)->text();
    int pausa = 0;
    try {
        if (!nombreTablaValido(tabla)) {
            throw ValidationError(
                QStringLiteral("El nombre de la tabla '%1' no puede ser el de un archivo de la carpeta")
                    .arg(tabla));
        }
        const QString nombre = tabla + QStringLiteral(".xml");
        const QString archivo = QDir(m_carpeta).filePath(nombre);
        // The question comes up only when the file exists. If the user declines, nothing is
        // written or counted, and the next step follows with no pause.
        if (!QFileInfo::exists(archivo) ||
            dialogoConfirma(etCaption(),
                            QString::fromUtf8("Archivo %1 ya existe\r\n¿Desea remplazarlo? ").arg(nombre), 0,
                            MsgDlgBtn::mbNo)) {
            escribe(tabla, archivo);
            ++m_escritos;
            m_bitacora->appendPlainText(
                QString::fromUtf8("Archivo: %1 exportado con éxito").arg(QDir::toNativeSeparators(archivo)));
            pausa = m_servicios.pausaMs;
        }
    } catch (const Error &error) {
        // The run is stopped before the message opens, so no timer step fires behind it. Files
        // already written stay in the folder, and the checks stay set so that the user can start
        // again.
        detiene();
        dialogoError(etCaption(), error.message(), 0);
        return;
    }
    m_siguiente->start(pausa);
}

// The table loaded, written to a temporary file of the folder and renamed over its name: a failed
// write leaves the folder as it was.
void ExportarTablas::escribe(const QString &tabla, const QString &archivo)
{
    // Loading comes before the file is opened, so a table that fails to load creates no temporary
    // file.
    m_datos.close();
    m_servicios.cargaTabla(tabla, m_datos);
    QSaveFile destino(archivo);
    if (!destino.open(QIODevice::WriteOnly)) {
        throw Error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                        .arg(QDir::toNativeSeparators(archivo), destino.errorString()));
    }
    // Set while the temporary file is still empty, so the data goes in after the permissions are
    // narrowed.
    destino.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    escribeXmlDeDataSet(m_datos, destino);
    if (!destino.commit()) {
        throw Error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                        .arg(QDir::toNativeSeparators(archivo), destino.errorString()));
    }
    m_datos.close();
}

void ExportarTablas::detiene()
{
    m_siguiente->stop();
    m_exportando = false;
    m_datos.close();
    actualizaBotones();
    emit exportacionTerminada();
}

// The normal end of a run. m_escritos counts files written, not tables checked: with three checked
// and one replacement declined, the message says 2. The flag goes down before desmarcaTodo, whose
// call to actualizaBotones would otherwise still offer to cancel.
void ExportarTablas::termina()
{
    m_exportando = false;
    if (m_escritos == 0) {
        dialogoInformacion(etCaption(), QStringLiteral("No se exportaron archivos"), 0);
    } else {
        dialogoInformacion(etCaption(), QStringLiteral("Se exportaron %1 archivos: ").arg(m_escritos), 0);
    }
    desmarcaTodo();
    emit exportacionTerminada();
}

// One button with three meanings: during a run it asks and then cancels, with tables checked it
// clears the checks, and with neither it closes. Leaving with tables checked therefore takes two
// clicks.
void ExportarTablas::segundoBoton()
{
    if (m_exportando) {
        if (dialogoConfirma(etCaption(), QStringLiteral("¿Seguro de cancelar el proceso?"), 0,
                            MsgDlgBtn::mbNo)) {
            m_exportando = false;
            actualizaBotones();
        }
    } else if (editando()) {
        desmarcaTodo();
    } else {
        VelaDlgModal::reject();
    }
}

// Esc and the title bar close only while nothing is checked and nothing is being written.
void ExportarTablas::reject()
{
    if (!m_exportando && !editando()) {
        VelaDlgModal::reject();
    }
}

} // namespace cardo
