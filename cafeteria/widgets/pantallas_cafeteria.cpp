/*
 * Browsing screens for daily meals, meals of a period, invitations and gatehouse punches share one
 * base, which a PantallaCafeteria description configures. The base connects the data set, shows
 * the described columns, binds the grid and passes add, delete and modify on to the data set after
 * an optional employee check. A new date in the editor goes to the shared context first, and then
 * refrescaDatos() reloads the rows. The period screen adds a table of totals and refuses changes.
 * The invitation screen adds an inviter, whose key must reach the data module before each refresh.
 */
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

// The accented letter makes these strings UTF-8, so they are converted with fromUtf8; fromLatin1
// would garble it.
const char *const kCafPeriodoAgregar = "No Se Puede Agregar En Comidas Del Período";
const char *const kCafPeriodoBorrar = "No Se Puede Borrar En Comidas Del Período";
const char *const kCafPeriodoModificar = "No Se Puede Modificar En Comidas Del Período";

// The columns of a row of meals or invitations, after the date where the screen shows it; the
// station's caption is the screen's own.
ColumnasCafeteria cafColumnasComida(const char *reloj, bool conFecha = false)
{
    ColumnasCafeteria columnas{{"CF_HORA", "Hora"},     {"CF_TIPO", "Tipo"},      {"CF_COMIDAS", "Comidas"},
                               {"CF_EXTRAS", "Extras"}, {"CF_RELOJ", reloj},      {"US_CODIGO", "Modificó"},
                               {"CL_CODIGO", "Regla"},  {"CF_REG_EXT", "T.Extra"}};
    if (conFecha) {
        columnas.insert(columnas.begin(), {"CF_FECHA", "Fecha"});
    }
    return columnas;
}

} // namespace

// The list decides which fields show and under what caption, but not their order, since no field
// is moved. Hiding all fields first means a second call with a shorter list leaves none of the
// earlier columns behind. Names the data set does not have are skipped.
void muestraColumnasCafeteria(ClientDataSet &ds, const ColumnasCafeteria &columnas)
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

// ---- The shared screen ----

BaseCafeteriaConsulta::BaseCafeteriaConsulta(DmCafeteria &dm, VelaClientDataSet &ds,
                                             PantallaCafeteria pantalla, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_ds(ds)
    , m_pantalla(std::move(pantalla))
{
    setObjectName(QString::fromLatin1(m_pantalla.clase));
    setWindowTitle(QString::fromUtf8(m_pantalla.caption));
    setIndexDerechos(m_pantalla.derecho);
    setContextoAyuda(this, m_pantalla.ayuda);
    setTiposValorActivo(m_pantalla.estado1, m_pantalla.estado2);
    m_fila = new QHBoxLayout();
    m_fila->setContentsMargins(6, 4, 6, 4);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertLayout(0, m_fila);
    }
    // Screens without an active date create no editor, which is why muestraFecha() tests the
    // pointer.
    if (m_pantalla.fechaActiva) {
        m_fecha = new VelaFecha(areaCliente());
        m_fecha->setObjectName(QStringLiteral("AsistenciaFechaZF"));
        m_fecha->setToolTip(QStringLiteral("Fecha Default para Tarjetas de Asistencia"));
        m_fila->addWidget(new QLabel(QStringLiteral("Fecha Activa :"), areaCliente()));
        m_fila->addWidget(m_fecha);
        connect(m_fecha, &VelaFecha::valueChanged, this, [this] {
            const ContextoCafeteria &c = m_dm.contexto();
            const DateTime fecha = m_fecha->value();
            // An empty date, or the one already active, causes no reload. If the context has no
            // fechaAsistencia callback there is nothing to compare with, so a non-empty date goes
            // through.
            if (fecha.isEmpty() || (c.fechaAsistencia && c.fechaAsistencia() == fecha)) {
                return;
            }
            // The context must take the date before the refresh: refrescaDatos() calls
            // muestraFecha(), which would otherwise put the old date back into the editor.
            if (c.setAsistencia) {
                c.setAsistencia(fecha);
            }
            refrescaDatos();
        });
        muestraFecha();
    }
    resize(900, 520);
}

void BaseCafeteriaConsulta::muestraFecha()
{
    if (m_fecha == nullptr) {
        return;
    }
    const ContextoCafeteria &c = m_dm.contexto();
    // Signals are blocked so that a value set from code is not handled as a date chosen by the
    // user.
    m_fecha->blockSignals(true);
    m_fecha->setValue(c.fechaAsistencia ? c.fechaAsistencia() : DateTime());
    m_fecha->blockSignals(false);
}

void BaseCafeteriaConsulta::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    // Qt sends a show event each time the screen appears, so the flag keeps the width and the
    // record count column from being set up twice.
    if (!m_mostrada) {
        m_mostrada = true;
        applyMinWidth();
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    // The date is read again on each show, since it may have changed in the context while this
    // screen was hidden.
    muestraFecha();
}

void BaseCafeteriaConsulta::conectaDatos()
{
    // The set is connected before the columns are chosen, because muestraColumnasCafeteria() works
    // on the fields the set has at that moment. Binding comes last, when visibility and captions
    // are settled.
    m_ds.conectar();
    muestraColumnasCafeteria(m_ds, m_pantalla.columnas);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_ds);
}

void BaseCafeteriaConsulta::refrescaDatos()
{
    muestraFecha();
    m_ds.refrescar();
}

// The result is false only if the screen asks for the check, the context supplies it and it
// answers false. With revisaBaja off or no callback, the change goes ahead.
bool BaseCafeteriaConsulta::puedeCambiar() const
{
    const ContextoCafeteria &c = m_dm.contexto();
    return !m_pantalla.revisaBaja || !c.empleadoActivoOBaja || c.empleadoActivoOBaja();
}

// A failed check ends the request without a message from this class; borrar() and modificar()
// behave alike.
void BaseCafeteriaConsulta::agregar()
{
    if (puedeCambiar()) {
        m_ds.agregar();
    }
}

void BaseCafeteriaConsulta::borrar()
{
    if (puedeCambiar()) {
        m_ds.borrar();
    }
}

void BaseCafeteriaConsulta::modificar()
{
    if (puedeCambiar()) {
        m_ds.modificar();
    }
}

// ---- Daily meals ----

CafDiarias::CafDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, dm.cdsCafDiarias(),
                            {.clase = "CafDiarias",
                             .caption = "Comidas Diarias",
                             .derecho = kDerecho,
                             .ayuda = kAyuda,
                             .estado1 = TipoEstado::stEmpleado,
                             .columnas = cafColumnasComida("Estación"),
                             .revisaBaja = true},
                            parent)
{
    // The stretch keeps the date controls at the left. It is added here and not in the base
    // constructor because each screen finishes the row itself, and CafInvita puts more widgets
    // into it first.
    filaSuperior().addStretch(1);
}

// ---- Meals of the period ----

CafPeriodo::CafPeriodo(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, dm.cdsCafPeriodo(),
                            {.clase = "CafPeriodo",
                             .caption = "Comidas Período",
                             .derecho = kDerecho,
                             .ayuda = kAyuda,
                             .estado1 = TipoEstado::stEmpleado,
                             .estado2 = TipoEstado::stPeriodo,
                             .columnas = cafColumnasComida("Reloj", true),
                             .fechaActiva = false},
                            parent)
{
    // The model starts without a data set; conectaDatos() or refrescaDatos() binds one once the
    // totals are active.
    m_modeloTotales = new DataSetTableModel(nullptr, this);
    m_totales = new QTableView(areaCliente());
    m_totales->setObjectName(QStringLiteral("Totales"));
    m_totales->setModel(m_modeloTotales);
    m_totales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totales->verticalHeader()->hide();
    // The height is fixed at 114 pixels, so extra window height goes to the grid and not to the
    // totals.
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
    // The totals belong to the data module, not to this screen, so the model lets go of them
    // before the screen's child objects are destroyed.
    m_modeloTotales->setDataSet(nullptr);
}

void CafPeriodo::conectaDatos()
{
    BaseCafeteriaConsulta::conectaDatos();
    VelaClientDataSet &totales = m_dm.cdsCafPeriodoTotales();
    // The totals are checked after the base has connected the period's meals. If they are not
    // active, they get no captions and are not bound.
    if (totales.isActive()) {
        muestraColumnasCafeteria(
            totales, {{"CF_TIPO", "Tipo:"}, {"CF_COMIDAS", "Comidas:"}, {"CF_EXTRAS", "Extras:"}});
        m_modeloTotales->setDataSet(&totales);
    }
}

void CafPeriodo::refrescaDatos()
{
    // The table releases the totals during the refresh, so it does not read them while they may be
    // changing, and takes them back afterwards. If they end up inactive, the table stays empty.
    m_modeloTotales->setDataSet(nullptr);
    m_dm.cdsCafPeriodo().refrescar();
    if (m_dm.cdsCafPeriodoTotales().isActive()) {
        m_modeloTotales->setDataSet(&m_dm.cdsCafPeriodoTotales());
    }
}

// Adding is refused in every case and mensaje carries the reason; deleting and modifying are
// refused in the same way, each with its own text.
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
    : BaseCafeteriaConsulta(dm, dm.cdsCafInvita(),
                            {.clase = "CafInvita",
                             .caption = "Invitaciones",
                             .derecho = kDerecho,
                             .ayuda = kAyuda,
                             .columnas = cafColumnasComida("Reloj")},
                            parent)
{
    m_invitador = new VelaKeyLookup(areaCliente());
    m_invitador->setObjectName(QStringLiteral("LookUpInvita"));
    m_invitador->setWidthLlave(80);
    m_invitador->setEditarSoloActivos(false);
    QHBoxLayout &fila = filaSuperior();
    // Positions 0, 1 and 2 put the label, the lookup and a 16 pixel gap ahead of what the base
    // constructor already added. The row then reads inviter first and active date after it, where
    // the screen has one.
    fila.insertWidget(0, new QLabel(QStringLiteral("Invitador:"), areaCliente()));
    fila.insertWidget(1, m_invitador, 1);
    fila.insertSpacing(2, 16);
    fila.addStretch(1);
    connect(m_invitador, &VelaKeyLookup::validKey, this, [this] { refrescaDatos(); });
}

void CafInvita::conectaDatos()
{
    const ContextoCafeteria &c = m_dm.contexto();
    VelaLookupDataSet *invitadores = c.invitadores ? c.invitadores() : nullptr;
    m_invitador->setLookupDataset(invitadores);
    // The screen opens on the first inviter. If the list is missing, inactive or empty, no key is
    // chosen here and the lookup's current value is used below.
    if (invitadores != nullptr && invitadores->isActive() && !invitadores->isEmpty()) {
        invitadores->first();
        m_invitador->setLlave(invitadores->field(invitadores->lookupKeyField()).asString());
    }
    // The inviter is set before the base connects the meals, and the refresh at the end reloads
    // them for that inviter even if the set was already open.
    m_dm.setInvitador(m_invitador->valor());
    BaseCafeteriaConsulta::conectaDatos();
    refrescaDatos();
}

void CafInvita::refrescaDatos()
{
    muestraFecha();
    // The key is passed on again at each refresh, because this method also runs when the user
    // picks another inviter or another date.
    m_dm.setInvitador(m_invitador->valor());
    m_dm.cdsCafInvita().refrescar();
}

void CafInvita::desconectaDatos()
{
    BaseCafeteriaConsulta::desconectaDatos();
    // The inviters come from the context and are not owned here, so the lookup drops them on
    // disconnection; conectaDatos() asks for them again.
    m_invitador->setLookupDataset(nullptr);
}

// ---- Gatehouse punches of the day ----

CasDiarias::CasDiarias(DmCafeteria &dm, QWidget *parent)
    : BaseCafeteriaConsulta(dm, dm.cdsCasDiarias(),
                            {.clase = "CasDiarias",
                             .caption = "Checadas Diarias",
                             .derecho = kDerecho,
                             .ayuda = kAyuda,
                             .estado1 = TipoEstado::stEmpleado,
                             .columnas = {{"AL_HORA", "Hora"},
                                          {"AL_ENTRADA", "Tipo"},
                                          {"AL_CASETA", "Caseta"},
                                          {"AE_CODIGO", "Regla"},
                                          {"AL_COMENT", "Observaciones"}}},
                            parent)
{
    // Only the row's layout is left to finish here; loading, the date and the changes all run
    // through the base with cdsCasDiarias().
    filaSuperior().addStretch(1);
}

} // namespace cardo
