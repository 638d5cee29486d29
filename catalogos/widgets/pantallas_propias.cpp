/*
 * Implements the catalogue screens that need their own controls above the grid: positions,
 * holidays, loan rules, costing concepts and payroll periods. The screens reach their data sets
 * through the data module, and several also keep the current choice there in a state object
 * (shift, costing group and criterion, period type). Since other screens can change that state or
 * those data sets, a screen writes its own choice before it reads, and the holidays also check
 * which list was read last. Refreshing and editing otherwise go through PantallaTabla, except
 * where a screen replaces a step with its own reading.
 */
#include "catalogos/widgets/pantallas_propias.h"

#include "catalogos/costeo.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "catalogos/puestos.h"
#include "catalogos/turnos.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace cardo {

// The panel belongs to parent. Callers cast its layout to QHBoxLayout to add a stretch, so another
// kind of layout here would break those casts.
QWidget *panelSuperior(QWidget *parent, const char *nombre)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(nombre));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    return panel;
}

// --- Positions ---------------------------------------------------------------------------------

PantallaPuestos::PantallaPuestos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    QWidget *panel = panelSuperior(this, "PanelBotones");
    m_percepciones = new QPushButton(QStringLiteral("Percepciones Fijas"), panel);
    m_percepciones->setObjectName(QStringLiteral("PercepcionesFijas"));
    m_herramientas = new QPushButton(QStringLiteral("Herramientas"), panel);
    m_herramientas->setObjectName(QStringLiteral("Herramientas"));
    panel->layout()->addWidget(m_percepciones);
    panel->layout()->addWidget(m_herramientas);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_percepciones, &QPushButton::clicked, this, enSlot(this, [this] {
                // Tested at the click, because these buttons are enabled by right and not by
                // whether there are rows.
                if (!noHayDatos()) {
                    PuestosCatalogos::setPuestoPercepcionesFijas(m_dm);
                }
            }));
    connect(m_herramientas, &QPushButton::clicked, this, enSlot(this, [this] {
                if (!noHayDatos()) {
                    PuestosCatalogos::setPuestoHerramientas(m_dm);
                }
            }));
}

void PantallaPuestos::showEvent(QShowEvent *event)
{
    PantallaTabla::showEvent(event);
    // The right is read again on each show, so the buttons follow the rights in force at that
    // moment.
    const bool modifica = checkDerechos(kBitModificacion);
    m_percepciones->setEnabled(modifica);
    m_herramientas->setEnabled(modifica);
}

// --- Holidays ----------------------------------------------------------------------------------

PantallaFestivos::PantallaFestivos(DmCatalogos &dm, ConfigPantallaTabla config, bool porTurno,
                                   QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    // Without porTurno no chooser is built, and the methods below take a null m_turno to mean the
    // general list.
    if (!porTurno) {
        return;
    }
    QWidget *panel = panelSuperior(this, "PanelTurno");
    auto *etiqueta = new QLabel(QStringLiteral("Turno:"), panel);
    m_turno = new VelaKeyLookup(panel);
    m_turno->setObjectName(QStringLiteral("LookupTurnos"));
    m_turno->setMinimumWidth(360);
    etiqueta->setBuddy(m_turno);
    panel->layout()->addWidget(etiqueta);
    panel->layout()->addWidget(m_turno);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_turno, &VelaKeyLookup::validLookup, this, enSlot(this, [this] { doRefresh(); }));
}

// Names the list this screen shows. A missing chooser and a blank key both fall back to
// kTurnoGeneral, so the result never comes from an empty key.
QString PantallaFestivos::lista() const
{
    if (m_turno == nullptr) {
        return QString::fromLatin1(EstadoTurnos::kTurnoGeneral);
    }
    const QString turno = m_turno->llave().trimmed();
    return turno.isEmpty() ? QString::fromLatin1(EstadoTurnos::kTurnoGeneral) : turno;
}

void PantallaFestivos::leeLista(bool siempre)
{
    EstadoTurnos &estado = estadoTurnos(m_dm);
    VelaLookupDataSet &festivos = m_dm.cdsFestTurno();
    const QString mia = lista();
    // Written even when no read follows, so later work on the holidays finds this screen's shift.
    estado.turnoFestivo = mia;
    // Reads again when forced, when the data set is closed or when the last list read was another
    // one. If turnoLeido is A and this screen shows B, the holidays are refreshed; if it is
    // already B, the rows in memory are kept.
    if (siempre || !festivos.isActive() || estado.turnoLeido != mia) {
        festivos.refrescar();
    }
}

void PantallaFestivos::conectaDatos()
{
    if (m_turno != nullptr) {
        VelaLookupDataSet &turnos = m_dm.cdsTurnos();
        turnos.conectar();
        m_turno->setLookupDataset(&turnos);
        // A key already in the chooser survives reconnecting. An empty one takes the shift on the
        // current row of the shifts table, provided there is one.
        if (m_turno->llave().isEmpty() && turnos.isActive() && !turnos.isEmpty()) {
            m_turno->setLlave(turnos.field(QStringLiteral("TU_CODIGO")).asString());
        }
    }
    // Comes before the base class connects, so that a read made while connecting already uses this
    // screen's list.
    estadoTurnos(m_dm).turnoFestivo = lista();
    PantallaTabla::conectaDatos();
    // Another screen may have left the data set on another list.
    leeLista(false);
}

void PantallaFestivos::refrescaDatos()
{
    // Same order as in conectaDatos: the shift first, then the read.
    estadoTurnos(m_dm).turnoFestivo = lista();
    PantallaTabla::refrescaDatos();
}

void PantallaFestivos::desconectaDatos()
{
    if (m_turno != nullptr) {
        m_turno->setLookupDataset(nullptr);
    }
}

void PantallaFestivos::agregar()
{
    // Brings the shared data set back to this screen's list, so that the new holiday is not added
    // to a list left by another screen.
    leeLista(false);
    PantallaTabla::agregar();
}

void PantallaFestivos::borrar()
{
    leeLista(false);
    // Asked after leeLista, because the list just read may turn out to be empty even if the grid
    // had rows before.
    if (!noHayDatos()) {
        PantallaTabla::borrar();
    }
}

void PantallaFestivos::modificar()
{
    // The row to edit must come from this screen's list, so the list is settled before the test
    // for rows.
    leeLista(false);
    if (!noHayDatos()) {
        PantallaTabla::modificar();
    }
}

// --- Loan rules --------------------------------------------------------------------------------

PantallaReglasPrestamo::PantallaReglasPrestamo(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    QWidget *panel = panelSuperior(this, "PanelOrden");
    m_sube = new QToolButton(panel);
    m_sube->setObjectName(QStringLiteral("SubeOrden"));
    m_sube->setArrowType(Qt::UpArrow);
    m_sube->setToolTip(QStringLiteral("Subir prioridad"));
    m_baja = new QToolButton(panel);
    m_baja->setObjectName(QStringLiteral("BajaOrden"));
    m_baja->setArrowType(Qt::DownArrow);
    m_baja->setToolTip(QStringLiteral("Bajar prioridad"));
    panel->layout()->addWidget(m_sube);
    panel->layout()->addWidget(m_baja);
    static_cast<QHBoxLayout *>(panel->layout())->addStretch(1);
    agregaPanel(panel);
    connect(m_sube, &QToolButton::clicked, this, enSlot(this, [this] { mueve(true); }));
    connect(m_baja, &QToolButton::clicked, this, enSlot(this, [this] { mueve(false); }));
    // Both signals are needed: one reports changes in the data, the other a data set being swapped
    // for another.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilita(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilita(); });
    habilita();
}

void PantallaReglasPrestamo::habilita()
{
    const bool hay = !noHayDatos() && dataSource()->dataSet() != nullptr;
    m_sube->setEnabled(hay);
    m_baja->setEnabled(hay);
}

void PantallaReglasPrestamo::mueve(bool sube)
{
    VelaLookupDataSet &reglas = m_dm.cdsReglaPrestamo();
    if (!reglas.isActive() || reglas.isEmpty()) {
        return;
    }
    // The key passed is the code of the current rule; the third argument says which way it moves
    // relative to its neighbours in the order.
    m_dm.subeBajaOrden(sube ? SubeBaja::eSubir : SubeBaja::eBajar, reglas,
                       reglas.field(QStringLiteral("RP_CODIGO")).asString(), QString());
    habilita();
}

// --- Costing concepts --------------------------------------------------------------------------

PantallaCosteoConceptos::PantallaCosteoConceptos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    auto *caja = new QGroupBox(QStringLiteral("Filtro:"), this);
    caja->setObjectName(QStringLiteral("Filtros"));
    auto *layout = new QHBoxLayout(caja);
    auto *etiquetaGrupo = new QLabel(QStringLiteral("Grupo de Costeo:"), caja);
    m_grupo = new VelaKeyLookup(caja);
    m_grupo->setObjectName(QStringLiteral("GrupoCosteo"));
    m_grupo->setToolTip(QStringLiteral("Grupo de Costeo"));
    m_grupo->setMinimumWidth(260);
    etiquetaGrupo->setBuddy(m_grupo);
    auto *etiquetaCriterio = new QLabel(QStringLiteral("Criterio de Costeo:"), caja);
    m_criterio = new VelaKeyLookup(caja);
    m_criterio->setObjectName(QStringLiteral("CriterioCosteo"));
    m_criterio->setToolTip(QStringLiteral("Criterio de Costeo"));
    m_criterio->setMinimumWidth(260);
    etiquetaCriterio->setBuddy(m_criterio);
    m_filtrar = new QPushButton(QStringLiteral("Filtrar"), caja);
    m_filtrar->setObjectName(QStringLiteral("Filtrar"));
    m_filtrar->setToolTip(QStringLiteral("Filtrar por Grupo y/o Criterio."));
    m_agregarConceptos = new QPushButton(QStringLiteral("Agregar Conceptos"), caja);
    m_agregarConceptos->setObjectName(QStringLiteral("AgregarConceptos"));
    m_agregarConceptos->setToolTip(QStringLiteral("Abrir pantalla para Agregar Conceptos de Costeo."));
    layout->addWidget(etiquetaGrupo);
    layout->addWidget(m_grupo, 1);
    layout->addWidget(etiquetaCriterio);
    layout->addWidget(m_criterio, 1);
    layout->addWidget(m_filtrar);
    layout->addWidget(m_agregarConceptos);
    agregaPanel(caja);
    connect(m_filtrar, &QPushButton::clicked, this, enSlot(this, [this] { filtra(); }));
    connect(m_agregarConceptos, &QPushButton::clicked, this, enSlot(this, [this] {
                // The grid paints once, when the rows are filtered again.
                grid()->setUpdatesEnabled(false);
                // The guard turns painting on again on every way out of the lambda, including an
                // exception from the dialog or the filter; otherwise the grid would stay frozen.
                const auto sigue = qScopeGuard([this] { grid()->setUpdatesEnabled(true); });
                costeoAgregaConceptos(m_dm);
                filtra();
            }));
}

// Takes the pair from the choosers, stores it in the shared state, reads the concepts again and
// then narrows them in memory.
void PantallaCosteoConceptos::filtra()
{
    const CursorEspera espera;
    EstadoCosteo &estado = estadoCosteo(m_dm);
    estado.grupoDeCosteo = m_grupo->llave().trimmed();
    // toInt() gives 0 for an empty or non-numeric key, so a blank criterion is stored as 0 and a
    // key of 7 as 7.
    estado.criterioDeCosteo = m_criterio->llave().trimmed().toInt();
    VelaClientDataSet &conceptos = m_dm.cdsCosteoCriteriosPorConcepto();
    conceptos.refrescar();
    // The old filter is switched off and cleared first, so that an empty new one leaves the whole
    // table in view.
    conceptos.setFiltered(false);
    conceptos.setFilter(QString());
    const QString filtro = filtroPantallaCosteo(estado.grupoDeCosteo, estado.criterioDeCosteo);
    if (!filtro.isEmpty()) {
        conceptos.setFilter(filtro);
        conceptos.setFiltered(true);
    }
}

void PantallaCosteoConceptos::conectaDatos()
{
    VelaLookupDataSet &grupos = m_dm.cdsCosteoGrupos();
    VelaLookupDataSet &criterios = m_dm.cdsCosteoCriterios();
    // The two catalogues are opened before the choosers receive them, and before the grid
    // connects.
    grupos.conectar();
    criterios.conectar();
    m_grupo->setLookupDataset(&grupos);
    m_criterio->setLookupDataset(&criterios);
    PantallaTabla::conectaDatos();
}

void PantallaCosteoConceptos::refrescaDatos()
{
    // Takes the place of the base refresh: filtra() already reads the rows again, so calling both
    // would read twice. The adjustment after a refresh is then asked for explicitly.
    filtra();
    ajustaTras(kAjusteRefrescar);
}

void PantallaCosteoConceptos::agregar()
{
    // The base add is not used; costeoAgregaConceptos does the adding, and filtra() then reads the
    // rows again and restores the choosers' pair in the state.
    costeoAgregaConceptos(m_dm);
    filtra();
}

// The dialog edits the row's own pair: a following add proposes that group and criterion.
void PantallaCosteoConceptos::modificar()
{
    VelaClientDataSet &conceptos = m_dm.cdsCosteoCriteriosPorConcepto();
    EstadoCosteo &estado = estadoCosteo(m_dm);
    // From here the stored pair is the row's and may differ from the choosers, until filtra()
    // writes theirs back.
    estado.grupoDeCosteo = conceptos.field(QStringLiteral("GpoCostoCodigo")).asString();
    estado.criterioDeCosteo = conceptos.field(QStringLiteral("CritCostoID")).asInteger();
    // Puts both catalogues on the row's group and criterion before the dialog opens.
    m_dm.cdsCosteoGrupos().locate(QStringLiteral("GpoCostoCodigo"), OleVariant(estado.grupoDeCosteo));
    m_dm.cdsCosteoCriterios().locate(QStringLiteral("CritCostoID"), OleVariant(estado.criterioDeCosteo));
    PantallaTabla::modificar();
}

} // namespace cardo

namespace cardo {

// --- Payroll periods --------------------------------------------------------------------------

PantallaPeriodos::PantallaPeriodos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTipo"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    auto *etiqueta = new QLabel(QStringLiteral("Tipo:"), panel);
    m_tipo = new VelaKeyCombo(panel);
    m_tipo->setObjectName(QStringLiteral("PeriodoTipoKCB"));
    m_tipo->setMinimumWidth(200);
    m_tipo->setEsconderVacios(true);
    etiqueta->setBuddy(m_tipo);
    m_calculaDias = new QPushButton(QString::fromUtf8("Calcular Días"), panel);
    m_calculaDias->setObjectName(QStringLiteral("ReCalculaBtn"));
    m_calculaDias->setToolTip(QString::fromUtf8("Recalcular los días de los períodos de este tipo"));
    layout->addWidget(etiqueta);
    layout->addWidget(m_tipo);
    layout->addWidget(m_calculaDias);
    layout->addStretch(1);
    agregaPanel(panel);
    const EstadoPeriodos &e = PeriodosCatalogos::estado(m_dm);
    // periodoTipo may be unset, so it is tested before the call. -1 stands for no active type and
    // disables the combo, whereas type 0 is valid and enables it.
    const int activo = e.sesion.periodoTipo ? e.sesion.periodoTipo() : -1;
    m_tipo->setEnabled(activo >= 0);
    // The button depends on whether a recalculation function has been supplied.
    m_calculaDias->setEnabled(bool(e.sesion.recalculoDias));
    if (!m_calculaDias->isEnabled()) {
        m_calculaDias->setToolTip(QStringLiteral("Esta opción no ha sido implementada"));
    }
    connect(m_tipo, &VelaKeyCombo::cambio, this, enSlot(this, [this] { cambiaTipo(); }));
    connect(m_calculaDias, &QPushButton::clicked, this, enSlot(this, [this] { recalculaDias(); }));
}

PantallaPeriodos::~PantallaPeriodos()
{
    // Pairs with conectaDatos, which sets the flag: it stays true while the screen exists, even
    // when hidden.
    PeriodosCatalogos::estado(m_dm).formaCatPeriodos = false;
}

void PantallaPeriodos::showEvent(QShowEvent *event)
{
    // The types the user's confidentiality allows, on the active period's type.
    EstadoPeriodos &e = PeriodosCatalogos::estado(m_dm);
    {
        // Filling the list and setting the key would otherwise emit cambio and run cambiaTipo,
        // with a refresh, in the middle of the setup.
        const QSignalBlocker bloqueo(m_tipo);
        m_tipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
        // A negative type is raised to 0, so -1 from the session selects 0, the same key as when
        // the function is unset.
        m_tipo->setLlaveEntero(e.sesion.periodoTipo ? std::max(0, e.sesion.periodoTipo()) : 0);
    }
    // Must be set before the base class shows the screen, as conectaDatos compares and loads
    // periods by this type.
    e.formaTipoPeriodo = m_tipo->llaveEntero();
    PantallaTabla::showEvent(event);
}

void PantallaPeriodos::conectaDatos()
{
    EstadoPeriodos &e = PeriodosCatalogos::estado(m_dm);
    e.formaCatPeriodos = true;
    VelaLookupDataSet &p = m_dm.cdsPeriodo();
    const int year = e.sesion.yearDefault ? e.sesion.yearDefault() : 0;
    // Skips the read when the periods in memory already fit, judged by the year and type of the
    // current row. Rows of type 1 with type 2 chosen are read again, as is an empty or closed data
    // set.
    const bool mismos = p.isActive() && !p.isEmpty() &&
                        p.field(QStringLiteral("PE_YEAR")).asInteger() == year &&
                        p.field(QStringLiteral("PE_TIPO")).asInteger() == e.formaTipoPeriodo;
    if (!mismos) {
        PeriodosCatalogos::getDatosPeriodo(m_dm, year, e.formaTipoPeriodo);
    }
    PantallaTabla::conectaDatos();
    // The Fonacot month only for companies that schedule their Fonacot credits monthly.
    const bool fonacot =
        e.sesion.globalTexto && !e.sesion.globalTexto(kGlobalTipoFonacot).trimmed().isEmpty() &&
        e.sesion.globalBooleano && e.sesion.globalBooleano(PeriodosCatalogos::kGlobalCedulaMensual);
    const int columna = grid()->tableModel()->columnOf(QStringLiteral("PE_MES_FON"));
    // A negative index means the grid has no such column, and there is nothing to hide.
    if (columna >= 0) {
        grid()->setColumnHidden(columna, !fonacot);
    }
}

void PantallaPeriodos::cambiaTipo()
{
    // The new type is stored first, so that the refresh works with it.
    PeriodosCatalogos::estado(m_dm).formaTipoPeriodo = m_tipo->llaveEntero();
    refrescaDatos();
}

void PantallaPeriodos::recalculaDias()
{
    const EstadoPeriodos &e = PeriodosCatalogos::estado(m_dm);
    // Repeats the constructor's test, since calling an unset function would fail.
    if (!e.sesion.recalculoDias) {
        return;
    }
    {
        // The inner block ends the wait cursor before the refresh begins.
        const CursorEspera espera;
        e.sesion.recalculoDias(m_tipo->llaveEntero());
    }
    refrescaDatos();
}

} // namespace cardo
