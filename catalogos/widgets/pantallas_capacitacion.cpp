#include "catalogos/widgets/pantallas_capacitacion.h"

#include "catalogos/capacitacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/lista_puestos.h"
#include "catalogos/widgets/pantallas_competencias.h"
#include "catalogos/widgets/pantallas_perfiles.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_key_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace cardo {

namespace {

const QString kPrerequisitosSinCurso = QStringLiteral("Es necesario seleccionar un curso");
const QString kMatrizAgregarPuestos = QStringLiteral("Agregar Puestos");
const QString kMatrizAgregarPuestosHint = QStringLiteral("Agregar puestos desde la lista");

// A labelled key lookup in a panel above a screen's grid.
VelaKeyLookup *selectorSuperior(PantallaTabla &pantalla, const char *panel, const QString &etiqueta,
                                const char *nombre)
{
    QWidget *caja = panelSuperior(&pantalla, panel);
    auto *texto = new QLabel(etiqueta, caja);
    auto *lookup = new VelaKeyLookup(caja);
    lookup->setObjectName(QString::fromLatin1(nombre));
    lookup->setMinimumWidth(380);
    texto->setBuddy(lookup);
    caja->layout()->addWidget(texto);
    caja->layout()->addWidget(lookup);
    static_cast<QHBoxLayout *>(caja->layout())->addStretch(1);
    pantalla.agregaPanel(caja);
    return lookup;
}

} // namespace

// --- Prerequisites ----------------------------------------------------------------------------

PantallaPrerequisitos::PantallaPrerequisitos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    m_curso = selectorSuperior(*this, "PanelCurso", QStringLiteral("Curso:"), "CU_CODIGO");
    connect(m_curso, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { seleccionaCurso(); }));
}

void PantallaPrerequisitos::conectaDatos()
{
    VelaLookupDataSet &cursos = m_dm.cdsCursos();
    cursos.conectar();
    m_curso->setLookupDataset(&cursos);
    if (m_curso->llave().trimmed().isEmpty() && !cursos.isEmpty()) {
        m_curso->setLlave(cursos.field(QStringLiteral("CU_CODIGO")).asString());
    }
    estadoCapacitacion(m_dm).prerequisitosCurso = m_curso->llave().trimmed();
    PantallaTabla::conectaDatos();
    // The data set may hold another course's prerequisites (the enrolment check reads them too).
    m_dm.cdsPrerequisitosCurso().refrescar();
}

void PantallaPrerequisitos::desconectaDatos()
{
    m_curso->setLookupDataset(nullptr);
}

void PantallaPrerequisitos::seleccionaCurso()
{
    estadoCapacitacion(m_dm).prerequisitosCurso = m_curso->llave().trimmed();
    doRefresh();
}

bool PantallaPrerequisitos::puedeAgregar(QString &mensaje) const
{
    if (!PantallaTabla::puedeAgregar(mensaje)) {
        return false;
    }
    if (m_curso->llave().trimmed().isEmpty()) {
        mensaje = kPrerequisitosSinCurso;
        return false;
    }
    // New rows take the module's course: make it this screen's.
    estadoCapacitacion(m_dm).prerequisitosCurso = m_curso->llave().trimmed();
    return true;
}

// --- Training and certification matrices ------------------------------------------------------

PantallaMatriz::PantallaMatriz(DmCatalogos &dm, ConfigPantallaTabla config, Vista vista, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
    , m_vista(vista)
{
    QString etiqueta = QStringLiteral("Puesto:");
    if (m_vista == Vista::CursoPuestos) {
        etiqueta = QStringLiteral("Curso:");
    } else if (m_vista == Vista::CertificacionPuestos) {
        etiqueta = QString::fromUtf8("Certificación:");
    }
    m_llave = selectorSuperior(*this, "PanelLlave", etiqueta, "Llave");
    // Courses, certifications and the positions of the certification matrix: active ones only.
    m_llave->setEditarSoloActivos(m_vista != Vista::PuestoCursos);
    if (!desdePuesto()) {
        m_agregarPuestos = new QPushButton(kMatrizAgregarPuestos, m_llave->parentWidget());
        m_agregarPuestos->setObjectName(QStringLiteral("AgregarPuestos"));
        m_agregarPuestos->setToolTip(kMatrizAgregarPuestosHint);
        auto *caja = static_cast<QHBoxLayout *>(m_llave->parentWidget()->layout());
        caja->insertWidget(caja->count() - 1, m_agregarPuestos);
        connect(m_agregarPuestos, &QPushButton::clicked, this, enSlot(this, [this] { agregaPuestos(); }));
    }
    connect(m_llave, &VelaKeyLookup::validLookup, this, enSlot(this, [this] {
                VelaLookupDataSet &ds = catalogo();
                const QString llave = m_llave->llave().trimmed();
                if (!llave.isEmpty()) {
                    ds.locate(ds.lookupKeyField(), OleVariant(llave));
                }
                doRefresh();
            }));
}

VelaLookupDataSet &PantallaMatriz::catalogo() const
{
    if (desdePuesto()) {
        return m_dm.cdsPuestos();
    }
    return esDeCursos() ? m_dm.cdsCursos() : m_dm.cdsCertificaciones();
}

void PantallaMatriz::fijaVista()
{
    EstadoCapacitacion &e = estadoCapacitacion(m_dm);
    const QString llave = m_llave->llave().trimmed();
    if (esDeCursos()) {
        CapacitacionCatalogos::setMatriz(m_dm, !desdePuesto());
        e.llaveMatriz = llave;
    } else {
        e.matrizPorCertific = !desdePuesto();
        e.llaveMatrizCertific = llave;
    }
}

void PantallaMatriz::conectaDatos()
{
    VelaLookupDataSet &ds = catalogo();
    ds.conectar();
    m_llave->setLookupDataset(&ds);
    if (m_llave->llave().trimmed().isEmpty() && !ds.isEmpty()) {
        m_llave->setLlave(ds.field(ds.lookupKeyField()).asString());
    }
    m_dm.cdsPuestos().conectar();
    if (esDeCursos()) {
        m_dm.cdsCursos().conectar();
    } else {
        m_dm.cdsCertificaciones().conectar();
    }
    fijaVista();
    PantallaTabla::conectaDatos();
    refrescaDatos();
}

void PantallaMatriz::refrescaDatos()
{
    fijaVista();
    PantallaTabla::refrescaDatos();
}

void PantallaMatriz::desconectaDatos()
{
    m_llave->setLookupDataset(nullptr);
}

// The data set's dialogs and its new rows follow the view and key of this screen, even when
// another matrix screen was used last.
void PantallaMatriz::agregar()
{
    fijaVista();
    PantallaTabla::agregar();
}

void PantallaMatriz::modificar()
{
    fijaVista();
    PantallaTabla::modificar();
}

void PantallaMatriz::borrar()
{
    fijaVista();
    PantallaTabla::borrar();
}

void PantallaMatriz::agregaPuestos()
{
    const QString llave = m_llave->llave().trimmed();
    if (llave.isEmpty()) {
        return;
    }
    fijaVista();
    VelaClientDataSet &matriz = esDeCursos() ? m_dm.cdsMatrizCurso() : m_dm.cdsMatrizCertificPuesto();
    const bool filtrada = matriz.isFiltered();
    matriz.setFiltered(false);
    const auto vuelve = qScopeGuard([&matriz, filtrada] { matriz.setFiltered(filtrada); });
    if (muestraListaPuestos(m_dm, llave, esDeCursos())) {
        doRefresh();
    }
}

PantallaTabla *creaPantallaCapacitacion(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                        QWidget *owner)
{
    using V = PantallaMatriz::Vista;
    if (PantallaTabla *perfiles = creaPantallaPerfiles(dm, clase, config, owner)) {
        return perfiles;
    }
    if (PantallaTabla *competencias = creaPantallaCompetencias(dm, clase, config, owner)) {
        return competencias;
    }
    if (clase == QLatin1String("PrerequisitosCurso")) {
        return new PantallaPrerequisitos(dm, std::move(config), owner);
    }
    const struct
    {
        const char *clase;
        V vista;
    } matrices[] = {{"CatMatrizCurso", V::CursoPuestos},
                    {"CatMatrizPuesto", V::PuestoCursos},
                    {"MatrizPuestosCertificacion", V::CertificacionPuestos},
                    {"MatrizCertificaPuesto", V::PuestoCertificaciones}};
    for (const auto &m : matrices) {
        if (clase == QLatin1String(m.clase)) {
            return new PantallaMatriz(dm, std::move(config), m.vista, owner);
        }
    }
    return nullptr;
}

} // namespace cardo
