/*
 * Lists classroom reservations and edits them, with the grid form and both dialogs working on the
 * one cdsReserva of DmRecursos, so they share its rows and its current row. ReservaAula writes its
 * filters into the reservation parameters, has CapacitacionRecursos read, and then binds the
 * result to the grid. The dialogs bind their controls to the current row through the dataSource of
 * BaseEdicion. RV_TIPO 0 is what the grid and the plain dialog accept for a change; the session
 * dialog lifts that rule, fills new rows from the current cdsSesion row and posts without sending.
 */
#include "recursos/widgets/reserva_aula.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/controles_edicion.h"
#include "recursos/widgets/grids_sesion.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_hora.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/tablas/memo_tabla.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaReservas = 158000;

// Pairs of field name and caption for muestraColumnas. CONFLICTO has a blank caption because
// enlaza gives that column an image delegate.
const std::pair<const char *, const char *> kColumnasReservas[] = {
    {"CONFLICTO", " "},
    {"RV_ORDEN", "Referencia"},
    {"RV_DIA", "Día"},
    {"RV_FEC_INI", "Fecha inicial"},
    {"RV_HOR_INI", "Hora inicial"},
    {"RV_HOR_FIN", "Hora final"},
    {"AL_CODIGO", "Aula"},
    {"RV_RESUMEN", "Resumen"},
    {"US_DESCRIP", "Reservó"},
    {"RV_TIPO", "Tipo"},
};

// Gets a catalogue by name from the context and connects it before handing it out. The result is
// null when the context has no dataSetCatalogos or when it gives something other than a
// VelaLookupDataSet, so test it before reading rows.
VelaLookupDataSet *raCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    // A dynamic_cast of null gives null, so a missing provider and a wrong type both end in the
    // single test below.
    auto *ds = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

// Judges the current row. The open and non-empty tests come first, so RV_TIPO is read when there
// is a row; without one the answer is false and the delete and modify checks refuse.
bool raEsBloqueo(const ClientDataSet &r)
{
    return r.isActive() && !r.isEmpty() && r.field(QStringLiteral("RV_TIPO")).asInteger() == 0;
}

} // namespace

// Builds the filter bar and presets the dates, but reads nothing. The first read waits for
// conectaDatos, when the classroom lookup has its catalogue.
ReservaAula::ReservaAula(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Reservaciones de aula"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaReservas);
    resize(1000, 460);
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(8, 4, 8, 4);
    m_inicio = new VelaFecha(panel);
    m_inicio->setObjectName(QStringLiteral("FechaInicial"));
    m_fin = new VelaFecha(panel);
    m_fin->setObjectName(QStringLiteral("FechaFinal"));
    m_aula = new VelaKeyLookup(panel);
    m_aula->setObjectName(QStringLiteral("Aula"));
    m_aula->setWidthLlave(70);
    m_aula->setMinimumWidth(280);
    m_aplicar = new QPushButton(QStringLiteral("Aplicar Filtros"), panel);
    m_aplicar->setObjectName(QStringLiteral("btnAplicarFiltros"));
    m_aplicar->setToolTip(QStringLiteral("Refrescar Filtros"));
    // The pairs name QWidget * explicitly because the controls have different types and the braced
    // list needs a single one. Its order is the order on the bar.
    for (const auto &[texto, control] : {std::pair<const char *, QWidget *>{"Fecha Inicial:", m_inicio},
                                         std::pair<const char *, QWidget *>{"Fecha Final:", m_fin},
                                         std::pair<const char *, QWidget *>{"Aula:", m_aula}}) {
        auto *etiqueta = new QLabel(QString::fromUtf8(texto), panel);
        etiqueta->setBuddy(control);
        fila->addWidget(etiqueta);
        fila->addWidget(control);
    }
    fila->addWidget(m_aplicar);
    fila->addStretch(1);
    // Index 0 puts the filters above whatever the base form has already laid out in the client
    // area.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, panel);
    }
    // The dates are filled here so that the first read, started by conectaDatos, already has a
    // range.
    const auto [primero, ultimo] = CapacitacionRecursos(m_dm).mesActual();
    m_inicio->setValue(primero);
    m_fin->setValue(ultimo);
    connect(m_aplicar, &QPushButton::clicked, this, enSlot(this, [this] { refrescaDatos(); }));
}

// The catalogue and the preselected classroom come before refrescaDatos, which takes its classroom
// filter from m_aula.
void ReservaAula::conectaDatos()
{
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    VelaLookupDataSet *aulas = raCatalogo(m_dm, "cdsAulas");
    m_aula->setLookupDataset(aulas);
    // Preselects the first classroom once. The flag drops only when the catalogue has rows, so an
    // empty or missing catalogue leaves the preselection pending for the next call, and later
    // calls keep the classroom the user chose.
    if (m_primerAula && aulas != nullptr && !aulas->isEmpty()) {
        m_primerAula = false;
        ClientDataSet primera;
        // The clone has a cursor of its own, so first() does not move the current row of the
        // shared catalogue.
        primera.cloneCursor(*aulas, true, false);
        primera.first();
        m_aula->setLlave(primera.field(QStringLiteral("AL_CODIGO")).asString());
    }
    refrescaDatos();
}

// obtieneReservaciones takes no arguments, so the parameters must be in place before it is called.
// p is a reference into the state that cap hands out; a copy would leave the filters out of the
// read.
void ReservaAula::refrescaDatos()
{
    CapacitacionRecursos cap(m_dm);
    VelaParams &p = cap.estado().parametrosReservacion;
    p.addDate(QStringLiteral("FechaIniReserva"), m_inicio->value());
    p.addDate(QStringLiteral("FechaFinReserva"), m_fin->value());
    p.addString(QStringLiteral("Aula"), m_aula->llave().trimmed());
    p.addInteger(QStringLiteral("FolioSesion"), 0);
    cap.obtieneReservaciones();
    enlaza();
}

// Runs after a filtered read and again after an add, delete or modify, so its steps must bear
// repetition. The summary column is the one step held to a single run.
void ReservaAula::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsReserva();
    muestraColumnas(*this, ds, kColumnasReservas);
    grid()->setAgrupamiento(true);
    // The position is asked for after muestraColumnas, which sets up the columns. A negative value
    // means that CONFLICTO is not among them, and the delegate is then skipped.
    const int conflicto = grid()->tableModel()->columnOf(QStringLiteral("CONFLICTO"));
    if (conflicto >= 0) {
        grid()->setItemDelegateForColumn(
            conflicto, new CeldaImagenDelegate(CeldaImagenDelegate::conflictoReserva(), grid()));
        grid()->setAgrupable(QStringLiteral("CONFLICTO"), false);
    }
    // While the model has no columns the flag stays false and the next enlaza tries again. Once it
    // is set, the record count on RV_ORDEN is not created a second time.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("RV_ORDEN")), 0, QString(),
                             TipoSumatoria::Registros);
    }
}

// The base check runs first and its own message stands when it refuses. After that the current row
// decides: with RV_TIPO 1, as ponDefaults writes it, the message is "Solo se pueden borrar
// reservaciones de tipo Bloqueo".
bool ReservaAula::puedeBorrar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    if (!raEsBloqueo(m_dm.cdsReserva())) {
        mensaje = EditReservaAula::soloBloqueo("borrar");
        return false;
    }
    return true;
}

// Same order as puedeBorrar. A closed or empty cdsReserva is refused with the blocking message
// too, since raEsBloqueo is then false.
bool ReservaAula::puedeModificar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeModificar(mensaje)) {
        return false;
    }
    if (!raEsBloqueo(m_dm.cdsReserva())) {
        mensaje = EditReservaAula::soloBloqueo("modificar");
        return false;
    }
    return true;
}

// The data set does the adding and the grid is bound again once it returns. The filter parameters
// are not rewritten here, unlike in refrescaDatos.
void ReservaAula::agregar()
{
    m_dm.cdsReserva().agregar();
    enlaza();
}

void ReservaAula::borrar()
{
    m_dm.cdsReserva().borrar();
    enlaza();
}

void ReservaAula::modificar()
{
    m_dm.cdsReserva().modificar();
    enlaza();
}

// ---- The reservation dialogs ----

EditReservaAula::EditReservaAula(DmRecursos &dm, QWidget *parent)
    : EditReservaAula(dm, "EditReservaAula", "Reservaciones de aula", parent)
{}

// Common to both dialogs, which differ here in object name and caption. The caption is decoded as
// UTF-8 because it can carry accents, as "Reservación de sesión" does. Controls get their field
// names now, and the data set arrives in conectaDatos.
EditReservaAula::EditReservaAula(DmRecursos &dm, const char *nombre, const char *caption, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QLatin1String(nombre));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(ReservaAula::kDerecho);
    setContextoAyuda(this, kAyudaReservas);
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *columnas = new QHBoxLayout;
    auto *forma = new QFormLayout;
    columnas->addLayout(forma, 3);
    vertical->addLayout(columnas);
    auto *referencia = creaControlCampo<VelaDBEdit>("RV_ORDEN", area, dataSource());
    agregaRenglon(forma, "Referencia:", referencia);
    m_aula = creaControlCampo<VelaDBKeyLookup>("AL_CODIGO", area, dataSource());
    m_aula->setWidthLlave(70);
    agregaRenglon(forma, "Aula:", m_aula);
    auto *inicio = creaControlCampo<VelaDBFecha>("RV_FEC_INI", area, dataSource());
    agregaRenglon(forma, "Fecha inicial:", inicio);
    auto *fin = creaControlCampo<VelaDBFecha>("RV_FEC_FIN", area, dataSource());
    agregaRenglon(forma, "Fecha final:", fin);
    auto *horaInicio = creaControlCampo<VelaDBHora>("RV_HOR_INI", area, dataSource());
    agregaRenglon(forma, "Hora inicial:", horaInicio);
    auto *horaFin = creaControlCampo<VelaDBHora>("RV_HOR_FIN", area, dataSource());
    agregaRenglon(forma, "Hora final:", horaFin);
    auto *resumen = creaControlCampo<VelaDBEdit>("RV_RESUMEN", area, dataSource());
    agregaRenglon(forma, "Resumen:", resumen);
    m_maestro = creaControlCampo<VelaDBKeyLookup>("MA_CODIGO", area, dataSource());
    m_maestro->setWidthLlave(70);
    m_maestro->setOpcional(true);
    m_maestro->setEditarSoloActivos(true);
    agregaRenglon(forma, "Maestro:", m_maestro);
    auto *detalles = new QGroupBox(QString::fromUtf8(" Detalles de la Reservación: "), area);
    auto *formaDetalles = new QFormLayout(detalles);
    // The controls of this group stay out of m_editables, so habilitaEdicion leaves them alone.
    agregaRenglon(formaDetalles,
                  "Fecha:", creaControlCampo<VelaDBTextBox>("RV_FEC_RES", detalles, dataSource()));
    agregaRenglon(formaDetalles,
                  "Hora:", creaControlCampo<VelaDBTextBox>("RV_HOR_RES", detalles, dataSource()));
    agregaRenglon(formaDetalles, "Tipo:", creaControlCampo<VelaDBTextBox>("RV_TIPO", detalles, dataSource()));
    agregaRenglon(formaDetalles,
                  "Reservó:", creaControlCampo<VelaDBTextBox>("US_DESCRIP", detalles, dataSource()));
    columnas->addSpacing(12);
    columnas->addWidget(detalles, 2, Qt::AlignTop);
    auto *grupoDetalle = new QGroupBox(QStringLiteral(" Detalle "), area);
    auto *lineaDetalle = new QVBoxLayout(grupoDetalle);
    auto *detalle = new MemoTabla(grupoDetalle);
    detalle->setObjectName(QStringLiteral("RV_DETALLE"));
    detalle->setDataSource(dataSource());
    detalle->setDataField(QStringLiteral("RV_DETALLE"));
    detalle->setMaximumHeight(80);
    lineaDetalle->addWidget(detalle);
    vertical->addWidget(grupoDetalle);
    // The controls that habilitaEdicion switches together. A new input has to be added here as
    // well, or it stays enabled on a reservation that permiteEditar refuses.
    m_editables = {referencia, m_aula, inicio, fin, horaInicio, horaFin, resumen, m_maestro, detalle};
    setFirstControl(referencia);
    resize(760, 420);
    // A notice without a field is not tied to one column, so the row or its state may be different
    // and the enabling is worked out again. Notices that name a field are ignored.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            habilitaEdicion();
        }
    });
}

// The data source comes from the base class, and Qt would drop this connection only in the QObject
// destructor, after m_editables is gone. Disconnecting here keeps a late notice from running the
// lambda on destroyed members.
EditReservaAula::~EditReservaAula()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

QString EditReservaAula::soloBloqueo(const char *accion)
{
    return QStringLiteral("Solo se pueden %1 reservaciones de tipo Bloqueo").arg(QLatin1String(accion));
}

// Virtual so that a derived dialog can lift the type rule: EditReservaSesion answers true, and the
// checks in puedeBorrar and puedeModificar then let a group's reservation through.
bool EditReservaAula::esBloqueo() const
{
    return raEsBloqueo(m_dm.cdsReserva());
}

// A row being inserted is editable whatever its RV_TIPO; an existing one must be a blocking
// reservation.
bool EditReservaAula::permiteEditar() const
{
    const ClientDataSet &r = m_dm.cdsReserva();
    return r.state() == DataSetState::Insert || esBloqueo();
}

void EditReservaAula::habilitaEdicion()
{
    const bool editable = permiteEditar();
    for (QWidget *w : m_editables) {
        w->setEnabled(editable);
    }
}

// The lookups get their catalogues before the data set is attached, so the codes of the first row
// have something to resolve against. The explicit habilitaEdicion sets the controls without
// relying on a notice from the attachment.
void EditReservaAula::conectaDatos()
{
    m_aula->setLookupDataset(raCatalogo(m_dm, "cdsAulas"));
    m_maestro->setLookupDataset(raCatalogo(m_dm, "cdsMaestros"));
    dataSource()->setDataSet(&m_dm.cdsReserva());
    habilitaEdicion();
}

bool EditReservaAula::puedeBorrar(QString &mensaje) const
{
    if (!BaseEdicion::puedeBorrar(mensaje)) {
        return false;
    }
    if (!esBloqueo()) {
        mensaje = soloBloqueo("borrar");
        return false;
    }
    return true;
}

// Unlike permiteEditar, this makes no exception for a row in Insert state; the type alone decides
// after the base check.
bool EditReservaAula::puedeModificar(QString &mensaje) const
{
    if (!BaseEdicion::puedeModificar(mensaje)) {
        return false;
    }
    if (!esBloqueo()) {
        mensaje = soloBloqueo("modificar");
        return false;
    }
    return true;
}

EditReservaSesion::EditReservaSesion(DmRecursos &dm, QWidget *parent)
    : EditReservaAula(dm, "EditReservaSesion", "Reservación de sesión", parent)
{}

// Fills the reservation from the current group. It returns without touching anything unless the
// reservation is already being edited and a group row exists, so it has to be called after
// append().
void EditReservaSesion::ponDefaults(DmRecursos &dm)
{
    VelaClientDataSet &r = dm.cdsReserva();
    const VelaClientDataSet &s = dm.cdsSesion();
    if (!r.isEditing() || !s.isActive() || s.isEmpty()) {
        return;
    }
    r.field(QStringLiteral("RV_FEC_INI")).setAsDateTime(s.field(QStringLiteral("SE_FEC_INI")).asDateTime());
    r.field(QStringLiteral("SE_FOLIO")).setAsInteger(s.field(QStringLiteral("SE_FOLIO")).asInteger());
    // Type 1 makes raEsBloqueo false, so once saved this row is refused by ReservaAula and the
    // plain dialog and is changed through EditReservaSesion.
    r.field(QStringLiteral("RV_TIPO")).setAsInteger(1);
    // Keeps at most 50 characters: a 64-character course name loses its last 14, and a shorter one
    // goes in whole.
    r.field(QStringLiteral("RV_RESUMEN"))
        .setAsString(s.field(QStringLiteral("CU_NOMBRE")).asString().left(50));
    r.field(QStringLiteral("MA_CODIGO")).setAsString(s.field(QStringLiteral("MA_CODIGO")).asString());
    // Proposes the first classroom through a clone, as ReservaAula::conectaDatos does. Without
    // catalogue rows, AL_CODIGO is left as it was.
    if (VelaLookupDataSet *aulas = raCatalogo(dm, "cdsAulas"); aulas != nullptr && !aulas->isEmpty()) {
        ClientDataSet primera;
        primera.cloneCursor(*aulas, true, false);
        primera.first();
        r.field(QStringLiteral("AL_CODIGO"))
            .setAsString(primera.field(QStringLiteral("AL_CODIGO")).asString());
    }
}

// The order matters: postData deals with the current row before append moves off it, and
// ponDefaults goes last because it needs the new row in edit.
void EditReservaSesion::agregar()
{
    VelaClientDataSet &r = m_dm.cdsReserva();
    r.postData();
    r.append();
    ponDefaults(m_dm);
}

// Deletes the current row directly in the data set and requests no send. With no row there is
// nothing to do.
void EditReservaSesion::borrar()
{
    VelaClientDataSet &r = m_dm.cdsReserva();
    if (r.isActive() && !r.isEmpty()) {
        r.deleteRecord();
    }
}

// Replaces the base's saving with a plain post, so the row stays in cdsReserva for the grid to
// send.
void EditReservaSesion::escribirCambios()
{
    if (ClientDataSet *ds = dataSource()->dataSet(); ds != nullptr && ds->isEditing()) {
        ds->post();
    }
}

} // namespace cardo
