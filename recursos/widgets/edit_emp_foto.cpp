/*
 * Edits one image row of the employee. Pictures arrive from a file, a scanner or the clipboard,
 * and each route ends in ajustaYGuarda, which writes the IM_BLOB field through ajustaYGuardaFoto
 * and then reads it back with muestraImagen. The decoded copy in m_imagen is what the view paints,
 * what goes to the clipboard and what is written to disk, so it has to follow the field. Changes
 * reported by the data source reload it as well. Nothing here posts the row; the code only leaves
 * it in edit with the new bytes.
 */
#include "recursos/widgets/edit_emp_foto.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/fuente_escaner.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/enlaza_controles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpFotoCaption = "Foto e Imágenes";
const char *const kEmpFotoSinSeleccion = "No se pudo seleccionar dispositivo";
const char *const kEmpFotoSinDispositivo = "No se ha seleccionado dispositivo";
const char *const kEmpFotoFallaDispositivo = "No se pudo obtener la imagen - Error al leer del dispositivo";
const char *const kEmpFotoAjuste =
    "No se pudo ajustar el tamaño de la fotografía. Se guardará con su tamaño original";
const char *const kEmpFotoNoLeida = "No se pudo leer la imagen %1:\n%2";
const char *const kEmpFotoMuyGrande =
    "La imagen %1 es demasiado grande (%2 x %3 pixeles); el máximo es de %4 pixeles.";
// A picture is decoded only within these bounds: a file can claim any size in its header.
constexpr int kEmpFotoLimiteMb = 256;
// The comparison in leeDeDisco is strict, so 8000 x 8000 (exactly 64,000,000) is accepted and 8001
// x 8000 is refused. At 4 bytes a pixel the largest accepted picture takes 256,000,000 bytes,
// which still fits the 256 MB allocation limit above; raise the two together.
constexpr qint64 kEmpFotoMaxPixeles = 64'000'000;
const char *const kEmpFotoNoGrabada = "No se pudo grabar la imagen %1:\n%2";
// The filter entries and their extensions, 1-based as the save dialog numbers them.
const char *const kEmpFotoFiltros[][2] = {
    {"JPEG Image File (*.jpg)", "jpg"}, {"JPEG Image File (*.jpeg)", "jpg"},
    {"Bitmaps (*.bmp)", "bmp"},         {"GIF Image File (*.gif)", "gif"},
    {"TIF Image File (*.tif)", "tif"},  {"PCX Image File (*.pcx)", "pcx"},
    {"PNG Image File (*.png)", "png"},
};
// Width of the focus frame on each side, in pixels of the picture and not of the screen: it is
// added before the view scales the result.
constexpr int kEmpFotoMarco = 4;
const QColor kEmpFotoColorMarco(75, 59, 77);

// Joins the descriptions with ";;", the separator QFileDialog expects between filters. The save
// dialog hands one of these same texts back, and grabaADisco finds its extension by comparing it
// with the table.
QString empFotoFiltros()
{
    QStringList filtros;
    for (const auto &f : kEmpFotoFiltros) {
        filtros.append(QString::fromLatin1(f[0]));
    }
    return filtros.join(QStringLiteral(";;"));
}

} // namespace

EditEmpFoto::EditEmpFoto(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_escaner(fuenteEscanerSane())
{
    setObjectName(QStringLiteral("EditEmpFoto"));
    setWindowTitle(QString::fromUtf8(kEmpFotoCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    vertical->addLayout(forma);
    m_tipo = new VelaDBEdit(areaEdicion());
    m_tipo->setObjectName(QStringLiteral("IM_TIPO"));
    // The completer only suggests: the unfiltered popup offers the three words whatever has been
    // typed, and other text can still be entered.
    auto *sugeridos = new QCompleter(
        QStringList{QStringLiteral("FOTO"), QStringLiteral("FIRMA"), QStringLiteral("HUELLA")}, m_tipo);
    sugeridos->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_tipo->setCompleter(sugeridos);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    auto *observa = new VelaDBEdit(areaEdicion());
    observa->setObjectName(QStringLiteral("IM_OBSERVA"));
    forma->addRow(QStringLiteral("Observaciones:"), observa);
    m_controles = {m_tipo, observa};

    auto *botones = new QHBoxLayout();
    m_leer = new QPushButton(QStringLiteral("Leer de Disco"), areaEdicion());
    m_leer->setObjectName(QStringLiteral("LeerDisco"));
    m_grabar = new QPushButton(QStringLiteral("Grabar a Disco"), areaEdicion());
    m_grabar->setObjectName(QStringLiteral("GrabarDisco"));
    m_leerDispositivo = new QPushButton(QStringLiteral("Leer Dispositivo"), areaEdicion());
    m_leerDispositivo->setObjectName(QStringLiteral("BtnLeerTwain"));
    m_seleccionaDispositivo = new QPushButton(QStringLiteral("Seleccionar Dispositivo"), areaEdicion());
    m_seleccionaDispositivo->setObjectName(QStringLiteral("BtnSeleccionarTwain"));
    m_leerDispositivo->setToolTip(QStringLiteral("Leer Dispositivo (Twain/WIA,DCIM)"));
    m_seleccionaDispositivo->setToolTip(QStringLiteral("Seleccionar Dispositivo (Twain/WIA,DCIM)"));
    // In a QDialog an auto-default button can take the Enter key, so pressing Enter in an edit
    // could open a file dialog or start a scan.
    for (QPushButton *b : {m_leer, m_grabar, m_leerDispositivo, m_seleccionaDispositivo}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    vertical->addLayout(botones);
    m_vista = new QLabel(areaEdicion());
    m_vista->setObjectName(QStringLiteral("FOTO"));
    m_vista->setMinimumSize(240, 240);
    m_vista->setAlignment(Qt::AlignCenter);
    m_vista->setFrameShape(QFrame::StyledPanel);
    // A QLabel takes no focus by default. Without this policy the view could not be clicked or
    // tabbed into, and the hasFocus() tests of the cut, copy and paste commands below would fail.
    m_vista->setFocusPolicy(Qt::StrongFocus);
    vertical->addWidget(m_vista, 1);
    setFirstControl(m_tipo);
    resize(440, 520);

    connect(m_leer, &QPushButton::clicked, this, enSlot(this, [this] { leeDeDisco(); }));
    connect(m_grabar, &QPushButton::clicked, this, enSlot(this, [this] { grabaADisco(); }));
    connect(m_seleccionaDispositivo, &QPushButton::clicked, this, enSlot(this, [this] { eligeEscaner(); }));
    connect(m_leerDispositivo, &QPushButton::clicked, this, enSlot(this, [this] { leeEscaner(); }));
    // The bar's clipboard commands act on the picture while its view has the focus.
    connect(barra()->cortar(), &QAction::triggered, this, enSlot(this, [this] {
                if (m_vista->hasFocus()) {
                    corta();
                }
            }));
    connect(barra()->copiar(), &QAction::triggered, this, enSlot(this, [this] {
                if (m_vista->hasFocus()) {
                    copia();
                }
            }));
    connect(barra()->pegar(), &QAction::triggered, this, enSlot(this, [this] {
                if (m_vista->hasFocus()) {
                    pega();
                }
            }));
    // A null field is treated as a change of the whole row, so the picture is decoded again. A
    // change to another named field, such as IM_OBSERVA, skips that work.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("IM_BLOB")) {
            muestraImagen();
        }
    });
}

// Only the two edits are bound to fields by their object names. The picture label is not in
// m_controles, so it is refreshed by muestraImagen instead.
void EditEmpFoto::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsEmpFoto();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    enlazaControlesPorNombre(m_controles, dataSource());
}

// pinta scales to the size the view has at that moment, so the picture is drawn again once the
// base has handled the show.
void EditEmpFoto::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    muestraImagen();
}

// Rebuilds m_imagen from the field. With no data set, an inactive one, a missing field or a null
// value the image stays null, which blanks the view and disables "Grabar a Disco". The old image
// is dropped first so that a failed load cannot leave the previous row's picture on screen.
void EditEmpFoto::muestraImagen()
{
    const ClientDataSet *ds = dataSetEdicion();
    const Field *blob = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("IM_BLOB")) : nullptr;
    m_imagen = QImage();
    if (blob != nullptr && !blob->isNull()) {
        try {
            m_imagen = cargaFotoDeCampo(blob->asBytes());
        } catch (const Error &) {
            // A stored picture that no longer decodes shows as a blank view.
            m_imagen = QImage();
        }
    }
    m_grabar->setEnabled(!m_imagen.isNull());
    pinta(m_vista->hasFocus());
}

// The frame is drawn on a separate image and m_imagen is left untouched, which keeps it out of
// copies and saved files. A 300 x 200 picture becomes 308 x 208 with the frame and is then scaled
// to the label with its proportions kept, so it looks slightly smaller while focused.
void EditEmpFoto::pinta(bool marco)
{
    if (m_imagen.isNull()) {
        m_vista->setPixmap(QPixmap());
        return;
    }
    QImage vista = m_imagen;
    if (marco) {
        vista = QImage(m_imagen.width() + 2 * kEmpFotoMarco, m_imagen.height() + 2 * kEmpFotoMarco,
                       QImage::Format_RGB32);
        vista.fill(kEmpFotoColorMarco);
        QPainter p(&vista);
        p.drawImage(kEmpFotoMarco, kEmpFotoMarco, m_imagen);
    }
    m_vista->setPixmap(QPixmap::fromImage(vista).scaled(m_vista->contentsRect().size(), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
}

void ajustaYGuardaFoto(const DmRecursos &dm, ClientDataSet &ds, QImage foto, const QString &caption)
{
    const ContextoRecursos &c = dm.contexto();
    // An unset globalBooleano counts as "do not keep the size", so the picture is fitted.
    const bool conserva = c.globalBooleano && c.globalBooleano(EditEmpFoto::kGlobalConservaTamano);
    if (!conserva && !foto.isNull()) {
        QString mensaje;
        if (!ajustaTamanoFoto(foto, mensaje)) {
            dialogoError(caption, QString::fromUtf8(kEmpFotoAjuste) + QStringLiteral("\n") + mensaje, 0);
        }
    }
    // Encoding comes before edit(): if it throws, a row that was being browsed has not been put in
    // edit. The field can only be written after edit(), and a row already being edited or inserted
    // keeps its state.
    const QByteArray bytes = guardaFotoEnCampo(foto);
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
    Field &blob = ds.field(QStringLiteral("IM_BLOB"));
    if (bytes.isEmpty()) {
        blob.clear();
    } else {
        blob.setAsBytes(bytes);
    }
}

void EditEmpFoto::ajustaYGuarda(QImage foto)
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    // Reading the field back makes m_imagen the stored picture, already fitted and compressed, and
    // not the one that came in. What is later copied or saved to disk is therefore the stored
    // version.
    ajustaYGuardaFoto(m_dm, *ds, std::move(foto), windowTitle());
    muestraImagen();
}

// Changes only m_dispositivo; no picture is read here. An empty text leaves the earlier device
// chosen, and a failure to list the devices shows a message and also leaves it as it was.
void EditEmpFoto::eligeEscaner()
{
    QString elegido;
    try {
        const QStringList dispositivos = m_escaner->dispositivos();
        if (dispositivos.isEmpty()) {
            throw Error(QStringLiteral("No hay escáneres"));
        }
        elegido = eligeDispositivo
                      ? eligeDispositivo(dispositivos)
                      : QInputDialog::getItem(this, QStringLiteral("Seleccionar Dispositivo"),
                                              QStringLiteral("Dispositivo:"), dispositivos, 0, false);
    } catch (const std::exception &) {
        dialogoError(windowTitle(), QString::fromUtf8(kEmpFotoSinSeleccion), 0);
        return;
    }
    if (!elegido.isEmpty()) {
        m_dispositivo = elegido;
    }
}

void EditEmpFoto::leeEscaner()
{
    if (m_dispositivo.isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kEmpFotoSinDispositivo), 0);
        return;
    }
    QImage foto;
    // The empty handler leaves foto null, so an exception and a scan that returns nothing share
    // the message below. The wait cursor lives only inside the try block and is gone before that
    // message opens.
    try {
        const CursorEspera espera;
        foto = m_escaner->adquiere(m_dispositivo);
    } catch (const std::exception &) {
    }
    if (foto.isNull()) {
        dialogoError(windowTitle(), QString::fromUtf8(kEmpFotoFallaDispositivo), 0);
        return;
    }
    ajustaYGuarda(std::move(foto));
}

void EditEmpFoto::leeDeDisco()
{
    const QString archivo = eligeArchivoLectura
                                ? eligeArchivoLectura()
                                : QFileDialog::getOpenFileName(this, QStringLiteral("Leer de Disco"),
                                                               QString(), empFotoFiltros());
    if (archivo.isEmpty()) {
        return;
    }
    // size() is asked before read() so that an oversized picture is refused without decoding it.
    // Some files give no valid size in advance; those skip the pixel test and are held back by the
    // allocation limit alone. Auto-transform applies the orientation stored in the file, so a
    // photo taken sideways is stored upright.
    QImageReader lector(archivo);
    lector.setAutoTransform(true);
    lector.setAllocationLimit(kEmpFotoLimiteMb);
    const QSize tamano = lector.size();
    // The product is computed in 64 bits because two large int dimensions can overflow: 50,000 x
    // 50,000 is 2,500,000,000, beyond a 32-bit int.
    if (tamano.isValid() && qint64(tamano.width()) * tamano.height() > kEmpFotoMaxPixeles) {
        dialogoError(windowTitle(),
                     QString::fromUtf8(kEmpFotoMuyGrande)
                         .arg(QFileInfo(archivo).fileName())
                         .arg(tamano.width())
                         .arg(tamano.height())
                         .arg(kEmpFotoMaxPixeles),
                     0);
        return;
    }
    QImage foto = lector.read();
    if (foto.isNull()) {
        // A corrupt file, a format this platform does not read (PCX) or a picture too large.
        dialogoError(
            windowTitle(),
            QString::fromUtf8(kEmpFotoNoLeida).arg(QFileInfo(archivo).fileName(), lector.errorString()), 0);
        return;
    }
    ajustaYGuarda(std::move(foto));
}

void EditEmpFoto::grabaADisco()
{
    if (m_imagen.isNull()) {
        return;
    }
    int filtro = 1;
    QString archivo;
    if (eligeArchivoEscritura) {
        archivo = eligeArchivoEscritura(filtro);
    } else {
        QString elegido;
        archivo = QFileDialog::getSaveFileName(this, QStringLiteral("Grabar a Disco"), QString(),
                                               empFotoFiltros(), &elegido);
        // Turns the chosen description into its 1-based position. If none matches, filtro stays at
        // 1, the first JPEG entry.
        for (int i = 0; i < int(std::size(kEmpFotoFiltros)); ++i) {
            if (elegido == QLatin1String(kEmpFotoFiltros[i][0])) {
                filtro = i + 1;
            }
        }
    }
    if (archivo.isEmpty()) {
        return;
    }
    // The extension is added only when the name has none: "ana" with entry 7 becomes "ana.png",
    // while "ana.bmp" keeps its own whatever the filter. QImageWriter takes the format from that
    // suffix. The range test guards the table lookup, since eligeArchivoEscritura may set any
    // number.
    if (QFileInfo(archivo).suffix().isEmpty() && filtro >= 1 && filtro <= int(std::size(kEmpFotoFiltros))) {
        archivo += QLatin1Char('.') + QLatin1String(kEmpFotoFiltros[filtro - 1][1]);
    }
    QImageWriter escritor(archivo);
    escritor.setQuality(kFotoCalidadJpeg);
    // A format Qt has no writer for fails here just like an unwritable path, and errorString()
    // tells the two apart in the message.
    if (!escritor.write(m_imagen)) {
        dialogoError(
            windowTitle(),
            QString::fromUtf8(kEmpFotoNoGrabada).arg(QFileInfo(archivo).fileName(), escritor.errorString()),
            0);
    }
}

// The copy must come first, because storing the null image empties the field and m_imagen with it.
// With no picture shown the clipboard is left alone.
void EditEmpFoto::corta()
{
    copia();
    ajustaYGuarda(QImage());
}

void EditEmpFoto::copia()
{
    if (!m_imagen.isNull()) {
        QApplication::clipboard()->setImage(m_imagen);
    }
}

// A clipboard without an image is ignored, so pasting text over the view does not empty the field.
void EditEmpFoto::pega()
{
    const QMimeData *datos = QApplication::clipboard()->mimeData();
    if (datos != nullptr && datos->hasImage()) {
        ajustaYGuarda(qvariant_cast<QImage>(datos->imageData()));
    }
}

bool EditEmpFoto::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the apostrophe key before the type edit receives it.
    if (watched == m_tipo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QStringLiteral("'")) {
        return true;
    }
    // The new focus state is taken from the event itself. The event is not consumed: it goes on to
    // the base so the usual focus handling still happens.
    if (watched == m_vista && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        pinta(event->type() == QEvent::FocusIn);
    }
    return BaseEdicion::eventFilter(watched, event);
}

// Qt would drop this connection by itself only in the QObject destructor, after BaseEdicion's own
// has run; a dataChanged sent in between would call muestraImagen on members already destroyed.
EditEmpFoto::~EditEmpFoto()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

} // namespace cardo
