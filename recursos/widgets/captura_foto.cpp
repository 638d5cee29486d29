/*
 * Takes an employee's picture from a video source and writes it to the IM_BLOB field of the photo
 * data set. Showing the dialog binds the controls and starts the video; each frame replaces the
 * last one kept, and freezing stops the source and stores that frame in the row. The caller must
 * have that row in edit or insert mode beforehand, or nothing is stored. Resuming the video puts
 * back the picture the row had. CapturaFotoVideo keeps one dialog and shows it again for each
 * capture.
 */
#include "recursos/widgets/captura_foto.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_emp_foto.h"
#include "recursos/widgets/fuente_video.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/tablas/enlaza_controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCapturaFotoCaption = "Capturar Imagen Desde Video";
const char *const kCapturaFotoSinDispositivosTitulo = "Error al capturar imagen";
const char *const kCapturaFotoSinDispositivos = "No se tienen dispositivos de video instalados";
const char *const kCapturaFotoFallaTitulo = "Error al capturar la imagen";
const char *const kCapturaFotoFalla = "El Dispositivo seleccionado no está disponible";
const char *const kCapturaFotoCapturar = "&Capturar";
const char *const kCapturaFotoCapturarHint = "Congelar Imagen Del Video";
const char *const kCapturaFotoVideo = "&Video";
const char *const kCapturaFotoVideoHint = "Continuar Tomando Video";
// Half of this size is the minimum of the view, 320 by 240, and the window opens at 560 by 440 to
// leave room for the fields and buttons.
constexpr int kCapturaFotoAncho = 640;
constexpr int kCapturaFotoAlto = 480;

} // namespace

// The source must not be null, since it is used without a test. Each edit box carries the name of
// its field as object name, which is how showEvent() binds the boxes gathered in m_controles.
CapturaFoto::CapturaFoto(DmRecursos &dm, std::shared_ptr<FuenteVideo> fuente, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_fuente(std::move(fuente))
    , m_fuenteDatos(new DataSource(this))
{
    setObjectName(QStringLiteral("CapturaFoto"));
    setWindowTitle(QString::fromUtf8(kCapturaFotoCaption));
    setContextoAyuda(this, kAyuda);

    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(8, 8, 8, 4);
    m_nombre = new QLabel(areaCliente());
    m_nombre->setObjectName(QStringLiteral("Nombre"));
    m_nombre->setFrameShape(QFrame::StyledPanel);
    vertical->addWidget(m_nombre);
    m_vista = new QLabel(areaCliente());
    m_vista->setObjectName(QStringLiteral("FOTO"));
    m_vista->setAlignment(Qt::AlignCenter);
    m_vista->setFrameShape(QFrame::StyledPanel);
    m_vista->setMinimumSize(kCapturaFotoAncho / 2, kCapturaFotoAlto / 2);
    m_vista->setStyleSheet(QStringLiteral("background: black;"));
    vertical->addWidget(m_vista, 1);
    auto *fila = new QHBoxLayout();
    auto *forma = new QFormLayout();
    auto *tipo = new VelaDBEdit(areaCliente());
    tipo->setObjectName(QStringLiteral("IM_TIPO"));
    m_controles.push_back(tipo);
    forma->addRow(QStringLiteral("Tipo:"), tipo);
    auto *observa = new VelaDBEdit(areaCliente());
    observa->setObjectName(QStringLiteral("IM_OBSERVA"));
    m_controles.push_back(observa);
    forma->addRow(QStringLiteral("Observaciones:"), observa);
    fila->addLayout(forma, 1);
    m_capturar = new QPushButton(QString::fromUtf8(kCapturaFotoCapturar), areaCliente());
    m_capturar->setObjectName(QStringLiteral("btnCapturar"));
    m_capturar->setToolTip(QString::fromUtf8(kCapturaFotoCapturarHint));
    m_video = new QPushButton(QString::fromUtf8(kCapturaFotoVideo), areaCliente());
    m_video->setObjectName(QStringLiteral("btnVideo"));
    m_video->setToolTip(QString::fromUtf8(kCapturaFotoVideoHint));
    auto *botones = new QVBoxLayout();
    botones->addWidget(m_capturar);
    botones->addWidget(m_video);
    botones->addStretch(1);
    fila->addLayout(botones);
    vertical->addLayout(fila);
    resize(kCapturaFotoAncho / 2 + 240, kCapturaFotoAlto / 2 + 200);

    connect(m_capturar, &QPushButton::clicked, this, enSlot(this, [this] { congela(); }));
    connect(m_video, &QPushButton::clicked, this, enSlot(this, [this] { reanudaVideo(); }));
}

// The source is shared and may live longer than the dialog, while its frame callback holds a
// pointer to the dialog, so it is stopped here. The data set belongs to the data module and is
// only detached.
CapturaFoto::~CapturaFoto()
{
    m_fuente->detiene();
    m_fuenteDatos->setDataSet(nullptr);
}

void CapturaFoto::setNombre(const QString &nombre)
{
    m_nombre->setText(nombre);
}

void CapturaFoto::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    VelaClientDataSet &fotos = m_dm.cdsEmpFoto();
    fotos.conectar();
    m_fuenteDatos->setDataSet(&fotos);
    enlazaControlesPorNombre(m_controles, m_fuenteDatos);
    // The dialog is reused, so the frame and the saved mark of an earlier capture are cleared
    // before the video starts; otherwise an old frame could be stored in the new row.
    m_guardada = false;
    m_cuadro = QImage();
    m_vista->clear();
    bool cierra = false;
    if (!m_fuente->hayDispositivos()) {
        ok()->setEnabled(false);
        m_video->setEnabled(true);
        m_capturar->setEnabled(false);
        dialogoError(QString::fromUtf8(kCapturaFotoSinDispositivosTitulo),
                     QString::fromUtf8(kCapturaFotoSinDispositivos), 0);
        cierra = true;
    } else {
        cierra = !iniciaVideo();
    }
    if (cierra) {
        // Closes once it has been shown, with a result other than OK.
        QMetaObject::invokeMethod(this, &CapturaFoto::reject, Qt::QueuedConnection);
    }
}

// A hidden dialog is not destroyed, so the source is stopped here instead of running on until the
// destructor.
void CapturaFoto::hideEvent(QHideEvent *event)
{
    m_fuente->detiene();
    VelaDlgModal::hideEvent(event);
}

// Capture and video buttons are opposites: a running video can only be frozen, a stopped one only
// started. OK is enabled first because an earlier failure may have left it disabled. False means
// the source did not start and the user has been told.
bool CapturaFoto::iniciaVideo()
{
    ok()->setEnabled(true);
    bool iniciado = false;
    {
        // The inner block ends the life of the wait cursor object before the error dialog below
        // can open.
        const CursorEspera espera;
        m_cuadros = 0;
        iniciado = m_fuente->inicia([this](const QImage &cuadro) { muestraCuadro(cuadro); });
    }
    m_capturar->setEnabled(iniciado);
    m_video->setEnabled(!iniciado);
    if (!iniciado) {
        ok()->setEnabled(false);
        dialogoError(QString::fromUtf8(kCapturaFotoFallaTitulo), QString::fromUtf8(kCapturaFotoFalla), 0);
    }
    return iniciado;
}

void CapturaFoto::muestraCuadro(const QImage &cuadro)
{
    ++m_cuadros;
    // Keeps the frame at full size for storing; only the view gets a scaled copy. A 640 by 480
    // frame in a 400 by 400 view is drawn at 400 by 300.
    m_cuadro = cuadro;
    m_vista->setPixmap(
        QPixmap::fromImage(cuadro.scaled(m_vista->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CapturaFoto::congela()
{
    m_video->setEnabled(true);
    m_capturar->setEnabled(false);
    m_fuente->detiene();
    VelaClientDataSet &fotos = m_dm.cdsEmpFoto();
    // Only the row the caller opened for this capture takes the picture.
    if (m_cuadro.isNull() || !fotos.isEditing()) {
        return;
    }
    // Remembers what the row held before the first capture, and whether it was null, so that
    // reanudaVideo() restores that and not a captured picture.
    if (!m_guardada) {
        const Field &blob = fotos.field(QStringLiteral("IM_BLOB"));
        m_blobNulo = blob.isNull();
        m_blobPrevio = m_blobNulo ? QByteArray() : blob.asBytes();
    }
    ajustaYGuardaFoto(m_dm, fotos, m_cuadro, windowTitle());
    m_guardada = true;
}

void CapturaFoto::reanudaVideo()
{
    m_video->setEnabled(true);
    m_capturar->setEnabled(false);
    VelaClientDataSet &fotos = m_dm.cdsEmpFoto();
    // The captured picture is discarded from the row being captured, which stays as it is (a new
    // row stays new), so that the next capture goes to the same row.
    if (m_guardada && fotos.isEditing()) {
        Field &blob = fotos.field(QStringLiteral("IM_BLOB"));
        // A null picture is restored as null, not as an empty value.
        if (m_blobNulo) {
            blob.clear();
        } else {
            blob.setAsBytes(m_blobPrevio);
        }
    }
    m_guardada = false;
    iniciaVideo();
}

void CapturaFoto::accept()
{
    atrapaError(windowTitle(), [this] {
        // An enabled capture button means the video is still running, so OK freezes the latest
        // frame itself. After a manual capture the button is disabled and the stored picture is
        // kept. If storing throws, the call that closes the dialog is not reached.
        if (m_capturar->isEnabled()) {
            congela();
        }
        VelaDlgModal::accept();
    });
}

// The dialog was created without a parent, so it is deleted here; when no capture was made the
// pointer is null and the delete does nothing.
CapturaFotoVideo::~CapturaFotoVideo()
{
    delete m_forma.data();
}

// True only when the dialog closes with OK. The picture is already in the row of the photo data
// set by then, and foto comes back empty.
bool CapturaFotoVideo::captura(const QString &descripcionEmpleado, QImage &foto)
{
    if (m_forma.isNull()) {
        m_forma = new CapturaFoto(m_dm, m_fuente);
        registraFormaDeAplicacion(m_forma.data());
    }
    m_forma->setNombre(descripcionEmpleado);
    foto = QImage();
    return ejecutaModal(*m_forma) == mrOk;
}

} // namespace cardo
