#include "catalogos/widgets/edit_cat_maestros.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/check_tabla.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kMaestrosCaption = QStringLiteral("Maestros");
// No PCX reader exists for Qt 6 on this platform, so the filters leave that format out.
const QString kMaestrosFiltro = QStringLiteral(
    "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;GIF Image File (*.gif);;"
    "TIF Image File (*.tif);;PNG Image File (*.png)");
const QString kMaestrosNoImagen =
    QStringLiteral("El archivo %1 no contiene una imagen que se pueda leer: %2");
const QString kMaestrosMuyGrande =
    QString::fromUtf8("La imagen de %1 es demasiado grande (%2 x %3 pixeles); el máximo es de %4 pixeles.");
const QString kMaestrosNoGraba = QStringLiteral("No se pudo grabar la imagen en %1: %2");
constexpr int kMaestrosDerecho = 155;
constexpr int kMaestrosAyuda = 60642;
// A picture is decoded only within these bounds: a file can claim any size in its header.
constexpr int kMaestrosLimiteMb = 64;
constexpr qint64 kMaestrosMaxPixeles = 16'000'000;
const QColor kMaestrosColorBorde(75, 59, 77);
constexpr int kMaestrosBorde = 4;

} // namespace

EditCatMaestros::EditCatMaestros(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatMaestros"));
    setWindowTitle(kMaestrosCaption);
    setIndexDerechos(kMaestrosDerecho);
    setProperty("helpCtx", kMaestrosAyuda);

    const auto agrega = [this](QFormLayout *forma, const char *campo, const char *etiqueta,
                               QWidget *control) {
        control->setObjectName(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(etiqueta), control);
        m_controles.agrega(control);
        return control;
    };
    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(0, 0, 0, 0);
    auto *encabezado = new QFormLayout;
    encabezado->setContentsMargins(12, 8, 12, 4);
    auto *codigo = new VelaDBEdit(areaEdicion());
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setConfirmEdit(true);
    codigo->setMaximumWidth(120);
    agrega(encabezado, "MA_CODIGO", "Código:", codigo);
    agrega(encabezado, "MA_NOMBRE", "Nombre:", new VelaDBEdit(areaEdicion()));
    caja->addLayout(encabezado);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    caja->addWidget(m_paginas, 1);

    auto *generales = new QWidget(m_paginas);
    auto *forma = new QFormLayout(generales);
    agrega(forma, "MA_CEDULA", "Cédula:", new VelaDBEdit(generales));
    agrega(forma, "MA_RFC", "R.F.C.:", new VelaDBEdit(generales));
    auto *numero = new VelaDBNumero(generales);
    numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    agrega(forma, "MA_NUMERO", "Número:", numero);
    agrega(forma, "MA_TEXTO", "Texto:", new VelaDBEdit(generales));
    agrega(forma, "PC_CODIGO", "Empresa:", new VelaDBKeyLookup(generales));
    agrega(forma, "MA_EMPRESA", "", new VelaDBEdit(generales));
    agrega(forma, "MA_DIRECCI", "Dirección:", new VelaDBEdit(generales));
    agrega(forma, "MA_CIUDAD", "Ciudad:", new VelaDBEdit(generales));
    agrega(forma, "MA_TEL", "Teléfono:", new VelaDBEdit(generales));
    agrega(forma, "MA_ACTIVO", "Activo:", new CheckTabla(QString(), generales));
    m_paginas->addTab(generales, QStringLiteral("Generales"));

    auto *pagImagen = new QWidget(m_paginas);
    auto *cajaImagen = new QHBoxLayout(pagImagen);
    m_imagen = new QLabel(pagImagen);
    m_imagen->setObjectName(QStringLiteral("MA_IMAGEN"));
    m_imagen->setScaledContents(true);
    m_imagen->setFocusPolicy(Qt::StrongFocus);
    m_imagen->setFrameShape(QFrame::StyledPanel);
    m_imagen->setMinimumSize(220, 220);
    m_imagen->setAutoFillBackground(true);
    m_imagen->installEventFilter(this);
    cajaImagen->addWidget(m_imagen, 1);
    auto *botones = new QVBoxLayout;
    m_leer = new QPushButton(QStringLiteral("Leer de disco"), pagImagen);
    m_leer->setObjectName(QStringLiteral("LeerDisco"));
    m_grabar = new QPushButton(QStringLiteral("Grabar a disco"), pagImagen);
    m_grabar->setObjectName(QStringLiteral("GrabarDisco"));
    m_borrar = new QPushButton(QStringLiteral("Borrar imagen"), pagImagen);
    m_borrar->setObjectName(QStringLiteral("BorrarImagen"));
    for (QPushButton *b : {m_leer, m_grabar, m_borrar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    cajaImagen->addLayout(botones);
    m_paginas->addTab(pagImagen, QStringLiteral("Imagen"));

    auto *pagStps = new QWidget(m_paginas);
    auto *cajaStps = new QVBoxLayout(pagStps);
    auto *agente = new QGroupBox(QStringLiteral(" Agente Capacitador "), pagStps);
    auto *formaAgente = new QFormLayout(agente);
    auto *tipo = new VelaDBKeyCombo(agente);
    tipo->setLlaveNumerica(true);
    tipo->setListaFija(ListasFijas::lfTipoAgenteSTPS);
    agrega(formaAgente, "MA_TAGENTE", "Tipo:", tipo);
    agrega(formaAgente, "MA_NAGENTE", "Registro:", new VelaDBEdit(agente));
    cajaStps->addWidget(agente);
    cajaStps->addStretch(1);
    m_paginas->addTab(pagStps, QStringLiteral("STPS"));
    setFirstControl(codigo);

    connect(m_leer, &QPushButton::clicked, this, enSlot(this, [this] { leeDeDisco(); }));
    connect(m_grabar, &QPushButton::clicked, this, enSlot(this, [this] { grabaADisco(); }));
    connect(m_borrar, &QPushButton::clicked, this, enSlot(this, [this] { borraImagen(); }));
    connect(barra()->cortar(), &QAction::triggered, this, enSlot(this, [this] {
                if (imagenActiva()) {
                    cortaImagen();
                }
            }));
    connect(barra()->copiar(), &QAction::triggered, this, enSlot(this, [this] {
                if (imagenActiva()) {
                    copiaImagen();
                }
            }));
    connect(barra()->pegar(), &QAction::triggered, this, enSlot(this, [this] {
                if (imagenActiva()) {
                    pegaImagen();
                }
            }));
    connect(dataSource(), &DataSource::dataChanged, this,
            [this](const Field *campo) { datosCambiaron(campo); });
    resize(520, 520);
}

void EditCatMaestros::conectaDatos()
{
    VelaLookupDataSet &proveedores = m_dm.cdsProvCap();
    proveedores.conectar();
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("PC_CODIGO")))->setLookupDataset(&proveedores);
    VelaLookupDataSet &maestros = m_dm.cdsMaestros();
    maestros.conectar();
    dataSource()->setDataSet(&maestros);
    m_controles.enlaza(dataSource());
}

void EditCatMaestros::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    m_borde = false;
    datosCambiaron(nullptr);
}

bool EditCatMaestros::tieneImagen() const
{
    const ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return false;
    }
    const QByteArray bytes = ds->field(QStringLiteral("MA_IMAGEN")).asBytes();
    return !bytes.isEmpty() && bytes != kSinImagen;
}

bool EditCatMaestros::imagenActiva() const
{
    return m_imagen->hasFocus() && m_imagen->isEnabled();
}

void EditCatMaestros::habilitaBotones()
{
    const bool hay = tieneImagen();
    m_grabar->setEnabled(hay);
    m_borrar->setEnabled(hay);
}

void EditCatMaestros::muestra(const QImage &foto)
{
    m_foto = foto;
    m_borde = false;
    m_imagen->setPixmap(foto.isNull() ? QPixmap() : QPixmap::fromImage(foto));
}

void EditCatMaestros::datosCambiaron(const Field *campo)
{
    m_borde = false;
    const ClientDataSet *ds = dataSetEdicion();
    if (ds != nullptr && ds->state() == DataSetState::Insert && m_limpiarImagen) {
        muestra(QImage());
        m_limpiarImagen = false;
    } else if (campo == nullptr && ds != nullptr && ds->state() == DataSetState::Browse) {
        QImage foto;
        if (tieneImagen()) {
            // A stored picture that cannot be decoded shows as none, as the marker does.
            try {
                foto = cargaFotoDeCampo(ds->field(QStringLiteral("MA_IMAGEN")).asBytes());
            } catch (const Error &) {
                foto = QImage();
            }
        }
        muestra(foto);
        m_limpiarImagen = true;
    } else {
        m_imagen->setPixmap(m_foto.isNull() ? QPixmap() : QPixmap::fromImage(m_foto));
    }
    habilitaBotones();
}

void EditCatMaestros::guarda(const QImage &foto)
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr) {
        return;
    }
    // Encoded first: a picture that cannot be stored leaves the record as it was.
    const QByteArray bytes = guardaFotoEnCampo(foto);
    if (!ds->isEditing()) {
        ds->edit();
    }
    muestra(foto);
    ds->field(QStringLiteral("MA_IMAGEN")).setAsBytes(bytes);
    habilitaBotones();
}

QImage EditCatMaestros::leeImagen(const QString &archivo)
{
    QImageReader lector(archivo);
    lector.setAllocationLimit(kMaestrosLimiteMb);
    lector.setAutoTransform(true);
    const QSize tamano = lector.size();
    if (tamano.isValid() && qint64(tamano.width()) * tamano.height() > kMaestrosMaxPixeles) {
        throw Error(kMaestrosMuyGrande.arg(QFileInfo(archivo).fileName())
                        .arg(tamano.width())
                        .arg(tamano.height())
                        .arg(kMaestrosMaxPixeles));
    }
    QImage foto = lector.read();
    if (foto.isNull()) {
        throw Error(kMaestrosNoImagen.arg(QFileInfo(archivo).fileName(), lector.errorString()));
    }
    return foto;
}

void EditCatMaestros::leeDeDisco()
{
    const QString archivo =
        eligeArchivoLectura
            ? eligeArchivoLectura()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Leer de Disco"), QString(), kMaestrosFiltro);
    if (archivo.isEmpty()) {
        return;
    }
    quitaBorde();
    guarda(leeImagen(archivo));
}

void EditCatMaestros::grabaADisco()
{
    if (m_foto.isNull()) {
        return;
    }
    QString filtro;
    QString archivo = eligeArchivoEscritura
                          ? eligeArchivoEscritura()
                          : QFileDialog::getSaveFileName(this, QStringLiteral("Grabar a Disco"), QString(),
                                                         kMaestrosFiltro, &filtro);
    if (archivo.isEmpty()) {
        return;
    }
    if (QFileInfo(archivo).suffix().isEmpty()) {
        // The extension of the chosen filter entry, JPEG by default.
        const int desde = filtro.indexOf(QStringLiteral("*."));
        const QString extension =
            desde >= 0 ? filtro.mid(desde + 2).section(QLatin1Char(')'), 0, 0) : QStringLiteral("jpg");
        archivo += QLatin1Char('.') + extension;
    }
    QImageWriter escritor(archivo);
    escritor.setQuality(kFotoCalidadJpeg);
    if (!escritor.write(m_foto)) {
        throw Error(kMaestrosNoGraba.arg(archivo, escritor.errorString()));
    }
}

void EditCatMaestros::borraImagen()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    quitaBorde();
    if (!ds->isEditing()) {
        ds->edit();
    }
    muestra(QImage());
    ds->field(QStringLiteral("MA_IMAGEN")).setAsBytes(QByteArray(kSinImagen));
    habilitaBotones();
}

void EditCatMaestros::copiaImagen()
{
    quitaBorde();
    if (!m_foto.isNull()) {
        QApplication::clipboard()->setImage(m_foto);
    }
}

void EditCatMaestros::cortaImagen()
{
    quitaBorde();
    if (m_foto.isNull()) {
        return;
    }
    QApplication::clipboard()->setImage(m_foto);
    borraImagen();
}

void EditCatMaestros::pegaImagen()
{
    quitaBorde();
    const QMimeData *datos = QApplication::clipboard()->mimeData();
    if (datos == nullptr || !datos->hasImage()) {
        return;
    }
    const QImage foto = qvariant_cast<QImage>(datos->imageData());
    if (foto.isNull()) {
        return;
    }
    if (qint64(foto.width()) * foto.height() > kMaestrosMaxPixeles) {
        throw Error(kMaestrosMuyGrande.arg(QStringLiteral("el portapapeles"))
                        .arg(foto.width())
                        .arg(foto.height())
                        .arg(kMaestrosMaxPixeles));
    }
    guarda(foto);
}

void EditCatMaestros::ponBorde()
{
    if (m_borde || !tieneImagen() || m_foto.isNull()) {
        return;
    }
    QImage marco(m_foto.width() + 2 * kMaestrosBorde, m_foto.height() + 2 * kMaestrosBorde,
                 QImage::Format_ARGB32);
    marco.fill(kMaestrosColorBorde);
    QPainter pintor(&marco);
    pintor.drawImage(kMaestrosBorde, kMaestrosBorde, m_foto);
    pintor.end();
    m_imagen->setPixmap(QPixmap::fromImage(marco));
    m_borde = true;
}

void EditCatMaestros::quitaBorde()
{
    if (!m_borde) {
        return;
    }
    m_borde = false;
    m_imagen->setPixmap(m_foto.isNull() ? QPixmap() : QPixmap::fromImage(m_foto));
}

bool EditCatMaestros::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imagen) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            ponBorde();
        } else if (event->type() == QEvent::FocusOut) {
            quitaBorde();
        }
    }
    return BaseEdicion::eventFilter(watched, event);
}

void EditCatMaestros::doLookup()
{
    VelaLookupDataSet &maestros = m_dm.cdsMaestros();
    QString llave;
    QString descripcion;
    if (maestros.searchDevEx(QString(), llave, descripcion, false, false)) {
        maestros.locate(QStringLiteral("MA_CODIGO"), llave);
    }
}

} // namespace cardo
