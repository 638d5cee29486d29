#include "cafeteria/widgets/pantallas_cafeteria.h"

#include "cafeteria/dm_cafeteria.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCafPeriodoAgregar = "No Se Puede Agregar En Comidas Del Período";
const char *const kCafPeriodoBorrar = "No Se Puede Borrar En Comidas Del Período";
const char *const kCafPeriodoModificar = "No Se Puede Modificar En Comidas Del Período";

QHBoxLayout *cafFilaSuperior(QWidget *area)
{
    auto *fila = new QHBoxLayout();
    fila->setContentsMargins(6, 4, 6, 4);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(area->layout())) {
        vertical->insertLayout(0, fila);
    }
    return fila;
}

} // namespace

// ---- The shared date box ----

BaseCafeteriaConsulta::BaseCafeteriaConsulta(DmCafeteria &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{}

void BaseCafeteriaConsulta::agregaFechaActiva(QHBoxLayout &fila)
{
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("AsistenciaFechaZF"));
    m_fecha->setToolTip(QStringLiteral("Fecha Default para Tarjetas de Asistencia"));
    fila.addWidget(new QLabel(QStringLiteral("Fecha Activa :"), areaCliente()));
    fila.addWidget(m_fecha);
    connect(m_fecha, &VelaFecha::valueChanged, this, [this] {
        const ContextoCafeteria &c = m_dm.contexto();
        const DateTime fecha = m_fecha->value();
        if (fecha.isEmpty() || (c.fechaAsistencia && c.fechaAsistencia() == fecha)) {
            return;
        }
        if (c.setAsistencia) {
            c.setAsistencia(fecha);
        }
        refrescaDatos();
    });
    muestraFecha();
}

void BaseCafeteriaConsulta::muestraFecha()
{
    if (m_fecha == nullptr) {
        return;
    }
    const ContextoCafeteria &c = m_dm.contexto();
    m_fecha->blockSignals(true);
    m_fecha->setValue(c.fechaAsistencia ? c.fechaAsistencia() : DateTime());
    m_fecha->blockSignals(false);
}

void BaseCafeteriaConsulta::muestraColumnas(
    ClientDataSet &ds, std::initializer_list<std::pair<const char *, const char *>> columnas)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

void BaseCafeteriaConsulta::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        applyMinWidth();
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    muestraFecha();
}

// ---- Daily meals ----

CafDiarias::CafDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Comidas Diarias"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QHBoxLayout *fila = cafFilaSuperior(areaCliente());
    agregaFechaActiva(*fila);
    fila->addStretch(1);
    resize(900, 520);
}

void CafDiarias::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsCafDiarias();
    ds.conectar();
    muestraColumnas(ds, {{"CF_HORA", "Hora"},
                         {"CF_TIPO", "Tipo"},
                         {"CF_COMIDAS", "Comidas"},
                         {"CF_EXTRAS", "Extras"},
                         {"CF_RELOJ", "Estación"},
                         {"US_CODIGO", "Modificó"},
                         {"CL_CODIGO", "Regla"},
                         {"CF_REG_EXT", "T.Extra"}});
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

void CafDiarias::refrescaDatos()
{
    muestraFecha();
    m_dm.cdsCafDiarias().refrescar();
}

void CafDiarias::agregar()
{
    const ContextoCafeteria &c = m_dm.contexto();
    if (!c.empleadoActivoOBaja || c.empleadoActivoOBaja()) {
        m_dm.cdsCafDiarias().agregar();
    }
}

void CafDiarias::borrar()
{
    const ContextoCafeteria &c = m_dm.contexto();
    if (!c.empleadoActivoOBaja || c.empleadoActivoOBaja()) {
        m_dm.cdsCafDiarias().borrar();
    }
}

void CafDiarias::modificar()
{
    const ContextoCafeteria &c = m_dm.contexto();
    if (!c.empleadoActivoOBaja || c.empleadoActivoOBaja()) {
        m_dm.cdsCafDiarias().modificar();
    }
}

// ---- Meals of the period ----

CafPeriodo::CafPeriodo(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8("Comidas Período"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    m_modeloTotales = new DataSetTableModel(nullptr, this);
    m_totales = new QTableView(areaCliente());
    m_totales->setObjectName(QStringLiteral("Totales"));
    m_totales->setModel(m_modeloTotales);
    m_totales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totales->verticalHeader()->hide();
    m_totales->setFixedHeight(4 * 22 + 26);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        auto *titulo = new QLabel(QStringLiteral("Totales por tipo de comida"), areaCliente());
        vertical->addWidget(titulo);
        vertical->addWidget(m_totales);
    }
    resize(900, 560);
}

CafPeriodo::~CafPeriodo()
{
    m_modeloTotales->setDataSet(nullptr);
}

void CafPeriodo::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsCafPeriodo();
    ds.conectar();
    muestraColumnas(ds, {{"CF_FECHA", "Fecha"},
                         {"CF_HORA", "Hora"},
                         {"CF_TIPO", "Tipo"},
                         {"CF_COMIDAS", "Comidas"},
                         {"CF_EXTRAS", "Extras"},
                         {"CF_RELOJ", "Reloj"},
                         {"US_CODIGO", "Modificó"},
                         {"CL_CODIGO", "Regla"},
                         {"CF_REG_EXT", "T.Extra"}});
    VelaClientDataSet &totales = m_dm.cdsCafPeriodoTotales();
    if (totales.isActive()) {
        muestraColumnas(totales,
                        {{"CF_TIPO", "Tipo:"}, {"CF_COMIDAS", "Comidas:"}, {"CF_EXTRAS", "Extras:"}});
        m_modeloTotales->setDataSet(&totales);
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

void CafPeriodo::refrescaDatos()
{
    m_modeloTotales->setDataSet(nullptr);
    m_dm.cdsCafPeriodo().refrescar();
    if (m_dm.cdsCafPeriodoTotales().isActive()) {
        m_modeloTotales->setDataSet(&m_dm.cdsCafPeriodoTotales());
    }
}

bool CafPeriodo::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kCafPeriodoAgregar);
    return false;
}

bool CafPeriodo::puedeBorrar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kCafPeriodoBorrar);
    return false;
}

bool CafPeriodo::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kCafPeriodoModificar);
    return false;
}

// ---- Invitations ----

CafInvita::CafInvita(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Invitaciones"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    QHBoxLayout *fila = cafFilaSuperior(areaCliente());
    m_invitador = new VelaKeyLookup(areaCliente());
    m_invitador->setObjectName(QStringLiteral("LookUpInvita"));
    m_invitador->setWidthLlave(80);
    m_invitador->setEditarSoloActivos(false);
    fila->addWidget(new QLabel(QStringLiteral("Invitador:"), areaCliente()));
    fila->addWidget(m_invitador, 1);
    fila->addSpacing(16);
    agregaFechaActiva(*fila);
    fila->addStretch(1);
    connect(m_invitador, &VelaKeyLookup::validKey, this, [this] { refrescaDatos(); });
    resize(900, 520);
}

void CafInvita::conectaDatos()
{
    const ContextoCafeteria &c = m_dm.contexto();
    VelaLookupDataSet *invitadores = c.invitadores ? c.invitadores() : nullptr;
    m_invitador->setLookupDataset(invitadores);
    if (invitadores != nullptr && invitadores->isActive() && !invitadores->isEmpty()) {
        invitadores->first();
        m_invitador->setLlave(invitadores->field(invitadores->lookupKeyField()).asString());
    }
    m_dm.setInvitador(m_invitador->valor());
    VelaClientDataSet &ds = m_dm.cdsCafInvita();
    ds.conectar();
    muestraColumnas(ds, {{"CF_HORA", "Hora"},
                         {"CF_TIPO", "Tipo"},
                         {"CF_COMIDAS", "Comidas"},
                         {"CF_EXTRAS", "Extras"},
                         {"CF_RELOJ", "Reloj"},
                         {"US_CODIGO", "Modificó"},
                         {"CL_CODIGO", "Regla"},
                         {"CF_REG_EXT", "T.Extra"}});
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    refrescaDatos();
}

void CafInvita::refrescaDatos()
{
    muestraFecha();
    m_dm.setInvitador(m_invitador->valor());
    m_dm.cdsCafInvita().refrescar();
}

void CafInvita::desconectaDatos()
{
    BaseCafeteriaConsulta::desconectaDatos();
    m_invitador->setLookupDataset(nullptr);
}

void CafInvita::agregar()
{
    m_dm.cdsCafInvita().agregar();
}

void CafInvita::borrar()
{
    m_dm.cdsCafInvita().borrar();
}

void CafInvita::modificar()
{
    m_dm.cdsCafInvita().modificar();
}

// ---- Gatehouse punches of the day ----

CasDiarias::CasDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, parent)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Checadas Diarias"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QHBoxLayout *fila = cafFilaSuperior(areaCliente());
    agregaFechaActiva(*fila);
    fila->addStretch(1);
    resize(900, 520);
}

void CasDiarias::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsCasDiarias();
    ds.conectar();
    muestraColumnas(ds, {{"AL_HORA", "Hora"},
                         {"AL_ENTRADA", "Tipo"},
                         {"AL_CASETA", "Caseta"},
                         {"AE_CODIGO", "Regla"},
                         {"AL_COMENT", "Observaciones"}});
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

void CasDiarias::refrescaDatos()
{
    muestraFecha();
    m_dm.cdsCasDiarias().refrescar();
}

void CasDiarias::agregar()
{
    m_dm.cdsCasDiarias().agregar();
}

void CasDiarias::borrar()
{
    m_dm.cdsCasDiarias().borrar();
}

void CasDiarias::modificar()
{
    m_dm.cdsCasDiarias().modificar();
}

} // namespace cardo
