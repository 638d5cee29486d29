/*
 * Builds the profile screens: an ordered list whose rows move up and down, used for sections and
 * for the fields of one section, and a list of positions from which a profile can be copied. The
 * chosen section travels through the shared state's seccionCampos, which is written before the
 * fields are read again or a row is added. The buttons follow the data source's signals, while
 * rights are tested at the moment of the click. CopiaPerfil checks the destination position before
 * it starts the copy and stays open when the position is refused.
 */
#include "catalogos/widgets/pantallas_perfiles.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/perfiles.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kPerfilesSinPermisoOrden = QStringLiteral("No tiene permisos para cambiar el orden");
const QString kPerfilesSinSecciones = QStringLiteral("No existen secciones definidas");
const QString kPerfilesSinPermisoCopia = QStringLiteral("No tiene permisos para copiar perfil");
const QString kPerfilesCopiaCaption = QStringLiteral("Copiar Perfil");
const QString kPerfilesPuestoConPerfil = QStringLiteral("Puesto con perfil");
const QString kPerfilesPuestoVacio = QString::fromUtf8("El puesto no puede quedar vacío");
const QString kPerfilesYaTiene = QStringLiteral("El puesto seleccionado ya tiene asignado un perfil");

} // namespace

// --- Sections and fields ----------------------------------------------------------------------

PantallaOrdenPerfil::PantallaOrdenPerfil(DmCatalogos &dm, ConfigPantallaTabla config, bool campos,
                                         QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
    , m_campos(campos)
{
    QWidget *panel = panelSuperior(this, "PanelOrden");
    // The chooser exists on the fields screen alone. On the sections screen m_seccion stays null
    // and seccionElegida() gives an empty string.
    if (m_campos) {
        auto *etiqueta = new QLabel(QString::fromUtf8("Sección:"), panel);
        m_seccion = new QComboBox(panel);
        m_seccion->setObjectName(QStringLiteral("Seccion"));
        m_seccion->setMinimumWidth(300);
        etiqueta->setBuddy(m_seccion);
        panel->layout()->addWidget(etiqueta);
        panel->layout()->addWidget(m_seccion);
        // activated comes from a choice by the user, not from changes made in code, so refilling
        // the combo in conectaDatos does not run eligeSeccion.
        connect(m_seccion, &QComboBox::activated, this, enSlot(this, [this] { eligeSeccion(); }));
    }
    m_subir = new QPushButton(QStringLiteral("Subir Registro"), panel);
    m_subir->setObjectName(QStringLiteral("SubirRegistro"));
    m_subir->setProperty("accion", int(SubeBaja::eSubir));
    m_bajar = new QPushButton(QStringLiteral("Bajar Registro"), panel);
    m_bajar->setObjectName(QStringLiteral("BajarRegistro"));
    m_bajar->setProperty("accion", int(SubeBaja::eBajar));
    panel->layout()->addWidget(m_subir);
    panel->layout()->addWidget(m_bajar);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_subir, &QPushButton::clicked, this, enSlot(this, [this] { mueve(true); }));
    connect(m_bajar, &QPushButton::clicked, this, enSlot(this, [this] { mueve(false); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilita(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilita(); });
    // Sets the starting state, since neither signal need have fired yet.
    habilita();
}

void PantallaOrdenPerfil::habilita()
{
    // The null test comes first, so noHayDatos() is not asked while there is no data set.
    const bool hay = dataSource()->dataSet() != nullptr && !noHayDatos();
    m_subir->setEnabled(hay);
    m_bajar->setEnabled(hay);
}

QString PantallaOrdenPerfil::seccionElegida() const
{
    return m_seccion != nullptr ? m_seccion->currentData().toString() : QString();
}

void PantallaOrdenPerfil::conectaDatos()
{
    if (m_campos) {
        VelaLookupDataSet &secciones = m_dm.cdsSeccionesPerfil();
        secciones.conectar();
        // The code is kept, not the index, because the rebuilt list may have the sections in other
        // places.
        const QString antes = seccionElegida();
        m_seccion->clear();
        // The loop below moves the cursor of a data set that belongs to the data module, so the
        // current row is remembered and put back.
        const RecordId actual = secciones.bookmark();
        {
            // Controls stay disabled for the whole walk. The cursor is restored inside this block,
            // so they wake up on the original row and not at the end of the table.
            const ClientDataSet::ControlsDisabled quietos(secciones);
            for (secciones.first(); !secciones.eof(); secciones.next()) {
                const QString codigo = secciones.field(QStringLiteral("DT_CODIGO")).asString();
                // The item shows code and name but carries the bare code as its data: code 02 with
                // name Estudios reads "02 = Estudios" and seccionElegida() returns 02.
                m_seccion->addItem(codigo + QStringLiteral(" = ") +
                                       secciones.field(QStringLiteral("DT_NOMBRE")).asString(),
                                   codigo);
            }
            if (actual != kNoRecord && secciones.bookmarkValid(actual)) {
                secciones.gotoBookmark(actual);
            }
        }
        // The earlier section is chosen again if it still exists. With sections 01, 02 and 03, an
        // earlier 02 gives index 1; if 02 is gone the first section is taken, and an empty list
        // gives -1.
        const int indice = m_seccion->findData(antes);
        m_seccion->setCurrentIndex(indice >= 0 ? indice : (m_seccion->count() > 0 ? 0 : -1));
        // The section must be stored before the refresh, so that the fields are read with the new
        // choice in place; eligeSeccion keeps the same order.
        PerfilesCatalogos::estado(m_dm).seccionCampos = seccionElegida();
        m_dm.cdsCamposPerfil().refrescar();
    }
    PantallaTabla::conectaDatos();
}

void PantallaOrdenPerfil::eligeSeccion()
{
    PerfilesCatalogos::estado(m_dm).seccionCampos = seccionElegida();
    m_dm.cdsCamposPerfil().refrescar();
    habilita();
}

bool PantallaOrdenPerfil::puedeAgregar(QString &mensaje) const
{
    // The base class's refusal comes first and keeps its own message; a missing section is
    // reported after that.
    if (!PantallaTabla::puedeAgregar(mensaje)) {
        return false;
    }
    if (m_campos) {
        VelaLookupDataSet &secciones = m_dm.cdsSeccionesPerfil();
        if (!secciones.isActive() || secciones.isEmpty() || seccionElegida().isEmpty()) {
            mensaje = kPerfilesSinSecciones;
            return false;
        }
        // Stored again right before an add, because the state is shared through the data module
        // and may no longer hold this screen's section.
        PerfilesCatalogos::estado(m_dm).seccionCampos = seccionElegida();
    }
    return true;
}

void PantallaOrdenPerfil::mueve(bool sube)
{
    QString mensaje;
    if (!puedeModificar(mensaje)) {
        // The message filled by puedeModificar is dropped in favour of one about the order.
        dialogoInformacion(windowTitle(), kPerfilesSinPermisoOrden, 0);
        return;
    }
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    // For fields the section code goes along as the key, so the move is made within that section;
    // the sections themselves pass an empty key.
    m_dm.subeBajaOrden(sube ? SubeBaja::eSubir : SubeBaja::eBajar, *ds,
                       m_campos ? seccionElegida() : QString(), QString());
    habilita();
}

// --- Positions with a profile -----------------------------------------------------------------

PantallaPerfilesPuesto::PantallaPerfilesPuesto(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    QWidget *panel = panelSuperior(this, "PanelCopia");
    m_copiar = new QPushButton(QStringLiteral("Copiar Perfil"), panel);
    m_copiar->setObjectName(QStringLiteral("CopiarPerfil"));
    panel->layout()->addWidget(m_copiar);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_copiar, &QPushButton::clicked, this, enSlot(this, [this] { copiaPerfil(); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilita(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilita(); });
    habilita();
}

void PantallaPerfilesPuesto::habilita()
{
    m_copiar->setEnabled(dataSource()->dataSet() != nullptr && !noHayDatos());
}

void PantallaPerfilesPuesto::copiaPerfil()
{
    QString mensaje;
    // Copying creates a profile, so it asks for the add right and not the modify right.
    if (!PantallaTabla::puedeAgregar(mensaje)) {
        dialogoInformacion(windowTitle(), kPerfilesSinPermisoCopia, 0);
        return;
    }
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr || ds->isEmpty()) {
        return;
    }
    // The dialog takes the current row's position as its source. It lives on the stack, so it is
    // gone when this method returns.
    CopiaPerfil dialogo(m_dm, ds->field(QStringLiteral("PU_CODIGO")).asString(), this);
    ejecutaModal(dialogo);
    grid()->setFocus(Qt::OtherFocusReason);
}

CopiaPerfil::CopiaPerfil(DmCatalogos &dm, const QString &puesto, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_fuente(puesto)
{
    setObjectName(QStringLiteral("CopiaPerfil"));
    setWindowTitle(kPerfilesCopiaCaption);
    setProperty("helpCtx", 274000);
    auto *caja = new QVBoxLayout(areaCliente());
    auto *de = new QGroupBox(QStringLiteral(" Copiar perfil de  "), areaCliente());
    auto *formaDe = new QFormLayout(de);
    m_perfil = new VelaKeyLookup(de);
    m_perfil->setObjectName(QStringLiteral("Perfil"));
    formaDe->addRow(QStringLiteral("Perfil:"), m_perfil);
    auto *a = new QGroupBox(QStringLiteral(" Al puesto "), areaCliente());
    auto *formaA = new QFormLayout(a);
    m_puesto = new VelaKeyLookup(a);
    m_puesto->setObjectName(QStringLiteral("CB_PUESTO"));
    m_puesto->setEditarSoloActivos(true);
    formaA->addRow(QStringLiteral("Puesto:"), m_puesto);
    caja->addWidget(de);
    caja->addWidget(a);
    caja->addStretch(1);
    // Both data sets are connected before the lookups receive them.
    m_dm.cdsPuestos().conectar();
    m_dm.cdsPerfilesPuesto().conectar();
    m_perfil->setLookupDataset(&m_dm.cdsPerfilesPuesto());
    m_puesto->setLookupDataset(&m_dm.cdsPuestos());
    resize(460, 240);
}

void CopiaPerfil::showEvent(QShowEvent *event)
{
    // The keys are set on show, so showing the dialog again brings back the original source and an
    // empty destination.
    m_perfil->setLlave(m_fuente);
    m_puesto->setLlave(QString());
    VelaDlgModal::showEvent(event);
    m_puesto->setFocus(Qt::OtherFocusReason);
}

void CopiaPerfil::accept()
{
    const QString destino = m_puesto->llave().trimmed();
    if (destino.isEmpty()) {
        dialogoError(kPerfilesPuestoConPerfil, kPerfilesPuestoVacio, 0);
        m_puesto->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stays false when the position is refused or when the test throws, which leaves the dialog
    // open with the focus on the destination.
    bool copiado = false;
    atrapaError(windowTitle(), [this, &destino, &copiado] {
        if (!PerfilesCatalogos::puedeCrearPerfil(m_dm, destino)) {
            dialogoError(kPerfilesPuestoConPerfil, kPerfilesYaTiene, 0);
            return;
        }
        // Set before the copy starts: it records that the destination passed the test, not that
        // the copy has finished.
        copiado = true;
        PerfilesCatalogos::copiarPerfil(m_dm, m_perfil->llave().trimmed(), destino);
    });
    if (copiado) {
        VelaDlgModal::accept();
    } else {
        m_puesto->setFocus(Qt::OtherFocusReason);
    }
}

PantallaTabla *creaPantallaPerfiles(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                    QWidget *owner)
{
    // The two ordered screens share one class, and the flag tells sections (false) from fields
    // (true). config is moved from in a matching branch and is otherwise left as it was.
    if (clase == QLatin1String("CatSeccionesPerfil")) {
        return new PantallaOrdenPerfil(dm, std::move(config), false, owner);
    }
    if (clase == QLatin1String("CatCamposPerfil")) {
        return new PantallaOrdenPerfil(dm, std::move(config), true, owner);
    }
    if (clase == QLatin1String("CatPerfilesPuesto")) {
        return new PantallaPerfilesPuesto(dm, std::move(config), owner);
    }
    return nullptr;
}

} // namespace cardo
