/*
 * Asks for a document's file and name and passes them to a load callback, closing only when that
 * callback succeeds. configura must run before the dialog is shown, because showEvent fills and
 * enables the controls from the values it stores. When adding, every change of the path, typed or
 * chosen, goes through archivoCambio, which derives the name from it.
 */
#include "ui/forms/edit_documento.h"

#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/cursor_espera.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace cardo {

namespace {

const char *const kEditDocumentoCaption = "Agregar Documento";
const char *const kEditDocumentoHint = "Seleccion de documento";
const char *const kEditDocumentoFiltro =
    "Documentos (*.DOC,*.TXT,*.RTF,*.XLS,*.PDF,*.HTM,*.HTML) (*.doc *.txt *.RTF *.XLS *.PDF);;"
    "Imagenes (*.BMP;*.CMS;*.GIF;*.JPG;*.PCX;*.PNG;*.SCM;*.TIF;*.WAV;*.MID;*.RMI;*.AVI;*.MOV) "
    "(*.BMP *.CMS *.GIF *.JPG *.PCX *.PNG *.SCM *.TIF *.WAV *.MID *.RMI *.AVI *.MOV);;"
    "Audio/Video (*.WAV,*.MDI,*.MP3,*.WMA,*.CDA,*.MPG,*.AVI,*.MOV) "
    "(*.WAV *.MDI *.MP3 *.WMA *.CDA *.MPG *.AVI *.MOV);;"
    "Todos los Archivos (*.*) (*)";
constexpr int kEditDocumentoNombreMaximo = 30;

} // namespace

EditDocumento::EditDocumento(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EditDocumento"));
    setWindowTitle(QString::fromUtf8(kEditDocumentoCaption));
    auto *forma = new QFormLayout(areaCliente());
    forma->setContentsMargins(12, 10, 12, 10);
    auto *fila = new QHBoxLayout();
    m_archivo = new QLineEdit(areaCliente());
    m_archivo->setObjectName(QStringLiteral("edArchivo"));
    m_boton = new QToolButton(areaCliente());
    m_boton->setObjectName(QStringLiteral("btnArchivo_DevEx"));
    m_boton->setText(QStringLiteral("..."));
    m_boton->setToolTip(QString::fromUtf8(kEditDocumentoHint));
    fila->addWidget(m_archivo, 1);
    fila->addWidget(m_boton);
    m_archivoLbl = new QLabel(QStringLiteral("Archivo:"), areaCliente());
    m_archivoLbl->setBuddy(m_archivo);
    forma->addRow(m_archivoLbl, fila);
    m_nombre = new QLineEdit(areaCliente());
    m_nombre->setObjectName(QStringLiteral("edNombre"));
    // The limit also cuts text set by code: a 40-character name taken from a file keeps its first
    // 30.
    m_nombre->setMaxLength(kEditDocumentoNombreMaximo);
    forma->addRow(QStringLiteral("Nombre:"), m_nombre);
    resize(460, 150);
    connect(m_boton, &QToolButton::clicked, this, enSlot(this, [this] { buscaArchivo(); }));
    // textChanged, unlike textEdited, also fires for setText, so a file picked in buscaArchivo
    // updates the name too.
    connect(m_archivo, &QLineEdit::textChanged, this, &EditDocumento::archivoCambio);
}

// Only stores the values; the controls, including which of them are enabled, follow at the next
// showEvent.
void EditDocumento::configura(bool agregando, const QString &nombre, CargaDocumentoDlg carga, int ayuda)
{
    m_agregando = agregando;
    m_nomDocumento = nombre;
    m_carga = std::move(carga);
    setContextoAyuda(this, ayuda);
}

void EditDocumento::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    for (QWidget *w : {static_cast<QWidget *>(m_archivo), static_cast<QWidget *>(m_archivoLbl),
                       static_cast<QWidget *>(m_boton)}) {
        w->setEnabled(m_agregando);
    }
    // Clearing the path can fire archivoCambio, which overwrites the name. The existing document's
    // name must therefore be set after this, or it would be lost.
    m_archivo->clear();
    m_nombre->clear();
    if (m_agregando) {
        m_archivo->setFocus(Qt::OtherFocusReason);
    } else {
        m_nombre->setText(m_nomDocumento);
        m_nombre->setFocus(Qt::OtherFocusReason);
    }
}

void EditDocumento::buscaArchivo()
{
    const QString actual = m_archivo->text();
    // eligeArchivo, when set, replaces the file dialog. Both start from the current path, and an
    // empty answer leaves the path and the name as they were.
    const QString elegido = eligeArchivo
                                ? eligeArchivo(actual)
                                : QFileDialog::getOpenFileName(this, windowTitle(), actual,
                                                               QString::fromUtf8(kEditDocumentoFiltro));
    if (!elegido.isEmpty()) {
        m_archivo->setText(elegido);
    }
}

// Cuts at the first dot, not the last: "acta.v2.pdf" gives "acta". A file name with no dot, or one
// that starts with a dot, gives an empty name. Any name typed before is replaced, so the path
// comes first and the name is corrected afterwards.
void EditDocumento::archivoCambio(const QString &texto)
{
    const QString nombre = QFileInfo(texto).fileName();
    const qsizetype punto = nombre.indexOf(u'.');
    m_nombre->setText(punto < 0 ? QString() : nombre.left(punto));
}

// The dialog stays open, with its entries kept, unless the load ran without an error and also
// answered true.
void EditDocumento::accept()
{
    bool cargado = false;
    const bool bien = atrapaError(windowTitle(), [this, &cargado] {
        // Lives only inside the lambda, so the wait cursor object is gone before an error leaving
        // it is handled.
        const CursorEspera espera;
        // An empty callback counts as not loaded. When an existing document is modified, the file
        // argument is empty and only the name is passed.
        cargado =
            m_carga && m_carga(m_agregando ? m_archivo->text() : QString(), m_nombre->text(), m_agregando);
    });
    if (bien && cargado) {
        VelaDlgModal::accept();
    }
}

bool agregaDocumento(bool agregando, const QString &nombre, CargaDocumentoDlg carga, int ayuda)
{
    // A new dialog for each call, without a parent, freed on return.
    auto forma = std::make_unique<EditDocumento>();
    registraFormaDeAplicacion(forma.get());
    // Must come before ejecutaModal, whose showing reads these values.
    forma->configura(agregando, nombre, std::move(carga), ayuda);
    ejecutaModal(*forma);
    return true;
}

} // namespace cardo
