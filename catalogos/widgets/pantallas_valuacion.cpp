/*
 * Shows the valuation factors, subfactors and valuations of one job-valuation template in table
 * screens, and adds or copies a valuation through a modal dialog. The active template is shared
 * state kept by ValuacionCatalogos: a choice in either screen's lookup is written there, and the
 * add and delete checks, the dialog and the next screen to connect read it back. A screen connects
 * the template data set first, puts the active template in its lookup with signals blocked, and
 * then ties its grid. The dialog works on an appended row of the same valuations data set that
 * feeds the grid, so its destructor has to leave no pending change behind.
 */
#include "catalogos/widgets/pantallas_valuacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/valuacion.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kPvSinPermisoOrden = QStringLiteral("No tiene permisos para cambiar el orden");
const QString kPvCambiarOrden = QStringLiteral("Cambiar Orden");
// Texts with accents go through fromUtf8, which decodes the literal's bytes; a Latin-1 conversion
// would split each accented letter in two.
const QString kPvSinPuesto = QString::fromUtf8("El puesto no puede quedar vacío");
const QString kPvCrear = QString::fromUtf8("Crear Valuación de Puestos");
const QString kPvCopiar = QString::fromUtf8("Copiar Valuación de Puestos");

// Reads a field of the current row without requiring one to exist: a closed or empty data set, an
// unknown field and a null all give 0. A caller therefore cannot tell a stored 0 from a missing
// value.
int pvEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// Returns the field's display text, formatted as the user sees it, so it suits labels and not keys
// or comparisons. A closed or empty data set and an unknown field give a null QString.
QString pvTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr ? QString() : f->displayText();
}

// The template lookup of the screens' top panels.
VelaKeyLookup *pvLookupPlantilla(QWidget *padre)
{
    // Both screens get the lookup under this object name; PantallaValuaciones gives its own
    // another name afterwards.
    auto *l = new VelaKeyLookup(padre);
    l->setObjectName(QStringLiteral("VL_CODIGO"));
    l->setWidthLlave(60);
    l->setMinimumWidth(340);
    return l;
}

} // namespace

// One class serves both catalogues. The flag changes the button captions here, opens the factors
// as well in conectaDatos, and shows the points again after an edit in modificar. The reference to
// dm is kept, so the data module has to outlive the screen.
PantallaValFactores::PantallaValFactores(DmCatalogos &dm, ConfigPantallaTabla config, bool subfactores,
                                         QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
    , m_subfactores(subfactores)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPlantilla"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    m_plantilla = pvLookupPlantilla(panel);
    m_puntos = new VelaNumero(panel);
    m_puntos->setObjectName(QStringLiteral("VL_MAX_PTS"));
    m_puntos->setMascaraNumerica(MascaraNumerica::mnPesos);
    // Display only: muestraPuntos fills it from the template, and nothing writes it back.
    m_puntos->setEnabled(false);
    fila->addWidget(new QLabel(QStringLiteral("Plantilla:"), panel));
    fila->addWidget(m_plantilla);
    fila->addWidget(new QLabel(QStringLiteral("Puntos:"), panel));
    fila->addWidget(m_puntos);
    fila->addStretch(1);
    m_subir = new QPushButton(subfactores ? QStringLiteral("Subir Factor") : QStringLiteral("Subir Registro"),
                              panel);
    m_subir->setObjectName(QStringLiteral("Subir"));
    m_bajar = new QPushButton(subfactores ? QStringLiteral("Bajar Factor") : QStringLiteral("Bajar Registro"),
                              panel);
    m_bajar->setObjectName(QStringLiteral("Bajar"));
    fila->addWidget(m_subir);
    fila->addWidget(m_bajar);
    agregaPanel(panel);
    connect(m_plantilla, &VelaKeyLookup::validKey, this, enSlot(this, [this] { eligePlantilla(); }));
    connect(m_subir, &QPushButton::clicked, this, enSlot(this, [this] { cambiaOrden(true); }));
    connect(m_bajar, &QPushButton::clicked, this, enSlot(this, [this] { cambiaOrden(false); }));
    // Both signals are needed: one follows changes within the data set, the other the moment when
    // the grid receives a different data set or none.
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilitaOrden(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilitaOrden(); });
}

// Opens the templates before the lookup uses them, restores the shared active template in it, and
// lets the base class connect the grid last. The order buttons are set at the end, when the grid's
// data set is known.
void PantallaValFactores::conectaDatos()
{
    VelaLookupDataSet &plantillas = m_dm.cdsValPlantilla();
    plantillas.conectar();
    m_plantilla->setLookupDataset(&plantillas);
    {
        // Without the blocker, setting the value could emit validKey and run eligePlantilla, which
        // would store the template again and refresh a grid that is not connected yet.
        const QSignalBlocker quieto(m_plantilla);
        m_plantilla->setValor(ValuacionCatalogos::estado(m_dm).plantillaActiva);
    }
    muestraPuntos();
    // The subfactor screen also needs the factors open, and they are opened before its own rows
    // are connected.
    if (m_subfactores) {
        m_dm.cdsValFactores().conectar();
    }
    PantallaTabla::conectaDatos();
    habilitaOrden();
}

// Finds the lookup's template and shows its VL_MAX_PTS. With no template chosen (0 or less), or
// one that is not found, the box shows 0. The search moves the current row of the shared template
// data set and leaves it there, so other code must not count on the row it had before.
void PantallaValFactores::muestraPuntos()
{
    VelaLookupDataSet &plantillas = m_dm.cdsValPlantilla();
    const int plantilla = m_plantilla->valor();
    const bool hay = plantilla > 0 && plantillas.locate(QStringLiteral("VL_CODIGO"), OleVariant(plantilla));
    m_puntos->setValue(hay ? plantillas.field(QStringLiteral("VL_MAX_PTS")).asFloat() : 0.0);
}

// Stores the choice before refreshing, because the active template is shared state and not an
// argument of the refresh. A negative lookup value is stored as 0: -1 becomes 0, while 7 stays 7.
void PantallaValFactores::eligePlantilla()
{
    ValuacionCatalogos::setPlantillaActiva(m_dm, std::max(0, m_plantilla->valor()));
    muestraPuntos();
    refrescaDatos();
    habilitaOrden();
}

// Looks only at whether there is a row to move. The user's right and the template's state are left
// to cambiaOrden, which can explain a refusal with a message, something a disabled button cannot
// do.
void PantallaValFactores::habilitaOrden()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty();
    m_subir->setEnabled(hay);
    m_bajar->setEnabled(hay);
}

// The base check runs first and && stops at its refusal, so the template is consulted only for a
// user who may add. The last argument names the refused action for the message.
bool PantallaValFactores::puedeAgregar(QString &mensaje) const
{
    return PantallaTabla::puedeAgregar(mensaje) &&
           ValuacionCatalogos::plantillaEnDiseno(m_dm, ValuacionCatalogos::estado(m_dm).plantillaActiva,
                                                 mensaje, QStringLiteral("Agregar"));
}

// Same order as puedeAgregar. There is no such override for modifying, which is why a template
// that has left design still lets its factors be edited.
bool PantallaValFactores::puedeBorrar(QString &mensaje) const
{
    return PantallaTabla::puedeBorrar(mensaje) &&
           ValuacionCatalogos::plantillaEnDiseno(m_dm, ValuacionCatalogos::estado(m_dm).plantillaActiva,
                                                 mensaje, QStringLiteral("Borrar"));
}

// The points box is not bound to the data set, so after an edit on the subfactor screen it is
// filled again by hand.
void PantallaValFactores::modificar()
{
    PantallaTabla::modificar();
    if (m_subfactores) {
        muestraPuntos();
    }
}

// Passes three gates before moving the row: the right to modify, an existing row, and a template
// in design. The first and the last tell the user why nothing moved; the second returns silently,
// since habilitaOrden already disables the buttons when there are no rows.
void PantallaValFactores::cambiaOrden(bool subir)
{
    QString mensaje;
    // Calls the base version by name for the right alone; the text it leaves in mensaje is
    // replaced by one about the order.
    if (!PantallaTabla::puedeModificar(mensaje)) {
        dialogoInformacion(windowTitle(), kPvSinPermisoOrden, 0);
        return;
    }
    // The data source hands out a plain ClientDataSet, while subeBajaOrden is given the derived
    // type. The cast yields nullptr for no data set or one of another type, and the next test
    // covers both.
    auto *ds = dynamic_cast<VelaClientDataSet *>(dataSource()->dataSet());
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    // The template comes from the row to be moved, not from the shared active one, so the check
    // and the move refer to the same template as the row.
    const int plantilla = pvEntero(*ds, "VL_CODIGO");
    if (!ValuacionCatalogos::plantillaEnDiseno(m_dm, plantilla, mensaje, kPvCambiarOrden)) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        return;
    }
    m_dm.subeBajaOrden(subir ? SubeBaja::eSubir : SubeBaja::eBajar, *ds, QString::number(plantilla),
                       QString());
}

// Builds the filter panel and wires it so that nothing is read yet. The date and history handlers
// wait for m_mostrado, which showEvent sets, so the values given at the end of this constructor
// start no refresh.
PantallaValuaciones::PantallaValuaciones(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent)
    : PantallaTabla(std::move(config), parent)
    , m_dm(dm)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelFiltros"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    m_plantilla = pvLookupPlantilla(panel);
    m_plantilla->setObjectName(QStringLiteral("Plantilla"));
    m_plantilla->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fila->addWidget(new QLabel(QStringLiteral("Plantilla:"), panel));
    fila->addWidget(m_plantilla);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros:"), panel);
    auto *ff = new QHBoxLayout(filtros);
    m_historial = new QComboBox(filtros);
    m_historial->setObjectName(QStringLiteral("Historial"));
    m_historial->addItems({QStringLiteral("Anteriores"), QStringLiteral("Ultimas"), QStringLiteral("Todas")});
    m_inicial = new VelaFecha(filtros);
    m_inicial->setObjectName(QStringLiteral("FechaInicial"));
    m_final = new VelaFecha(filtros);
    m_final->setObjectName(QStringLiteral("FechaFinal"));
    m_inicial->setMinimumWidth(120);
    m_final->setMinimumWidth(120);
    m_copiar = new QPushButton(QString::fromUtf8("Copiar Valuación"), filtros);
    m_copiar->setObjectName(QStringLiteral("CopiarValuacion"));
    m_copiar->setToolTip(QString::fromUtf8("Copiar Valuación"));
    ff->addWidget(new QLabel(QStringLiteral("Historial:"), filtros));
    ff->addWidget(m_historial);
    ff->addWidget(new QLabel(QStringLiteral("Inicial:"), filtros));
    ff->addWidget(m_inicial);
    ff->addWidget(new QLabel(QStringLiteral("Final:"), filtros));
    ff->addWidget(m_final);
    ff->addWidget(m_copiar);
    fila->addWidget(filtros);
    fila->addStretch(1);
    agregaPanel(panel);
    // Index 1 is "Ultimas". It is set before the signals are connected, so it is simply the
    // starting filter.
    m_historial->setCurrentIndex(1);
    const auto refresca = [this] {
        if (m_mostrado) {
            doRefresh();
        }
    };
    connect(m_historial, &QComboBox::currentIndexChanged, this, refresca);
    connect(m_inicial, &VelaFecha::valueChanged, this, refresca);
    connect(m_final, &VelaFecha::valueChanged, this, refresca);
    // Unlike the other filters, this one does not wait for m_mostrado; conectaDatos blocks the
    // lookup's signals instead when it sets the value itself.
    connect(m_plantilla, &VelaKeyLookup::validKey, this, enSlot(this, [this] {
                ValuacionCatalogos::setPlantillaActiva(m_dm, std::max(0, m_plantilla->valor()));
                doRefresh();
            }));
    connect(m_copiar, &QPushButton::clicked, this, enSlot(this, [this] { copiaValuacion(); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this] { habilitaCopiar(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilitaCopiar(); });
    const ContextoCatalogos &c = m_dm.contexto();
    // The default date comes from an optional callback; if none is installed, an empty DateTime is
    // used rather than calling an empty function.
    const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
    m_inicial->setValue(hoy);
    m_final->setValue(hoy);
}

// On the first showing, the range starts at the active template's date and ends at the default
// date. With a template dated 1 March and a default date of 15 June, it covers 1 March to 15 June;
// if the template is not found, both ends are 15 June. Later showings keep the dates the user
// left.
void PantallaValuaciones::showEvent(QShowEvent *event)
{
    if (!m_mostrado) {
        const ContextoCatalogos &c = m_dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        VelaLookupDataSet &plantillas = m_dm.cdsValPlantilla();
        const int activa = ValuacionCatalogos::estado(m_dm).plantillaActiva;
        const bool hay = activa >= 1 && plantillas.isActive() &&
                         plantillas.locate(QStringLiteral("VL_CODIGO"), OleVariant(activa));
        // The blockers keep the two assignments from each announcing a change; the single
        // doRefresh below reads with the final range.
        const QSignalBlocker q1(m_inicial);
        const QSignalBlocker q2(m_final);
        m_inicial->setValue(hay ? plantillas.field(QStringLiteral("VL_FECHA")).asDateTime() : hoy);
        m_final->setValue(hoy);
    }
    PantallaTabla::showEvent(event);
    if (!m_mostrado) {
        // Set only after the base class has handled the event, so that the filter handlers stay
        // quiet until then. From here on each filter change refreshes.
        m_mostrado = true;
        doRefresh();
    }
}

// Opens what the lookup and the dialog need, then goes through refrescaDatos instead of the base
// method. refrescaDatos calls PantallaTabla::conectaDatos itself once the rows have been read with
// the current filters.
void PantallaValuaciones::conectaDatos()
{
    VelaLookupDataSet &plantillas = m_dm.cdsValPlantilla();
    plantillas.conectar();
    m_dm.cdsPuestos().conectar();
    m_plantilla->setLookupDataset(&plantillas);
    {
        const QSignalBlocker quieto(m_plantilla);
        m_plantilla->setValor(ValuacionCatalogos::estado(m_dm).plantillaActiva);
    }
    refrescaDatos();
}

// Turns the filters into parameters, reads the valuations and ties the grid again. Status and
// Grado carry fixed values because the panel has no control for them. The parameters stay in
// m_parametros so that the last request can be inspected.
void PantallaValuaciones::refrescaDatos()
{
    VelaParams &p = m_parametros;
    p.addInteger(QStringLiteral("Plantilla"), std::max(0, m_plantilla->valor()));
    p.addString(QStringLiteral("Puesto"), QString());
    p.addDate(QStringLiteral("FechaInicial"), m_inicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_final->value());
    p.addInteger(QStringLiteral("Status"), -1);
    static const char *const kHistorial[] = {"N", "S", "T"};
    // The letter follows the combo's order: "Anteriores" gives N, "Ultimas" S and "Todas" T. The
    // clamp turns -1, an empty selection, into 0 and so into N, and keeps the index inside the
    // array.
    p.addString(QStringLiteral("Historial"),
                QLatin1String(kHistorial[std::clamp(m_historial->currentIndex(), 0, 2)]));
    p.addInteger(QStringLiteral("Grado"), 0);
    // The grid lets go of the data set while its rows are replaced, and the base conectaDatos
    // connects it again below.
    dataSource()->setDataSet(nullptr);
    ValuacionCatalogos::refrescarValuacion(m_dm, p);
    PantallaTabla::conectaDatos();
    habilitaCopiar();
}

// Tests the shared active template, not the current row's. On refusal, mensaje is what the caller
// shows; accion must be plain Latin-1 text because it is wrapped in a QLatin1String.
bool PantallaValuaciones::liberada(QString &mensaje, const char *accion) const
{
    return ValuacionCatalogos::plantillaLiberada(m_dm, ValuacionCatalogos::estado(m_dm).plantillaActiva,
                                                 mensaje, QLatin1String(accion));
}

bool PantallaValuaciones::puedeAgregar(QString &mensaje) const
{
    return PantallaTabla::puedeAgregar(mensaje) && liberada(mensaje, "Agregar");
}

bool PantallaValuaciones::puedeBorrar(QString &mensaje) const
{
    return PantallaTabla::puedeBorrar(mensaje) && liberada(mensaje, "Borrar");
}

// Stricter than the factors screen, where modifying does not depend on the template's state.
bool PantallaValuaciones::puedeModificar(QString &mensaje) const
{
    return PantallaTabla::puedeModificar(mensaje) && liberada(mensaje, "Modificar");
}

// Copying needs a source row and its own right, kBitCopiar. Whether the template is released is
// checked on the click, in copiaValuacion.
void PantallaValuaciones::habilitaCopiar()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty();
    m_copiar->setEnabled(
        hay && ServiciosForma::actuales().derecho(ValuacionCatalogos::kDerechoValuaciones, kBitCopiar));
}

void PantallaValuaciones::agregar()
{
    abreAgregaCopia(true);
}

void PantallaValuaciones::modificar()
{
    m_dm.cdsValuaciones().modificar();
}

// Copying has no check of its own in the base class's add, delete and modify checks, so the
// template's state is tested here before the dialog opens.
void PantallaValuaciones::copiaValuacion()
{
    QString mensaje;
    if (!liberada(mensaje, "Copiar Puesto")) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        return;
    }
    abreAgregaCopia(false);
}

// The mode is written to the shared state as well as passed to the dialog, and it is set before
// the dialog exists. The dialog lives on the stack, so its destructor clears pending changes as
// soon as this method returns.
void PantallaValuaciones::abreAgregaCopia(bool agregando)
{
    ValuacionCatalogos::estado(m_dm).agregandoVal = agregando;
    AgregaCopiaVal dialogo(m_dm, agregando, this);
    registraFormaDeAplicacion(&dialogo);
    ejecutaModal(dialogo);
}

// Only builds the controls. m_fuente has no data set until showEvent has appended the new row, so
// the controls never show the source valuation as if it were the new one.
AgregaCopiaVal::AgregaCopiaVal(DmCatalogos &dm, bool agregando, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_agregando(agregando)
    , m_fuente(new DataSource(this))
{
    setObjectName(QStringLiteral("AgregaCopiaVal"));
    setContextoAyuda(this, 341000);
    auto *caja = new QVBoxLayout(areaCliente());
    m_plantilla = new QLabel(areaCliente());
    m_plantilla->setObjectName(QStringLiteral("VL_NOMBRE"));
    auto *fila = new QFormLayout();
    fila->addRow(QStringLiteral("Plantilla:"), m_plantilla);
    caja->addLayout(fila);
    auto *copiarDe = new QGroupBox(QStringLiteral(" Copiar de "), areaCliente());
    copiarDe->setObjectName(QStringLiteral("CopiarDe"));
    auto *fc = new QFormLayout(copiarDe);
    m_origenPuesto = new QLabel(copiarDe);
    m_origenFecha = new QLabel(copiarDe);
    m_origenFolio = new QLabel(copiarDe);
    m_origenFolio->setObjectName(QStringLiteral("FolioOrigen"));
    fc->addRow(QStringLiteral("Puesto:"), m_origenPuesto);
    fc->addRow(QStringLiteral("Fecha:"), m_origenFecha);
    fc->addRow(QStringLiteral("Folio:"), m_origenFolio);
    m_copiarDe = copiarDe;
    caja->addWidget(copiarDe);
    auto *crear = new QGroupBox(QString::fromUtf8(" Valuación a Crear "), areaCliente());
    auto *fn = new QFormLayout(crear);
    m_puesto = new VelaDBKeyLookup(crear);
    m_puesto->setObjectName(QStringLiteral("PU_CODIGO"));
    m_puesto->setWidthLlave(60);
    m_puesto->setMinimumWidth(340);
    m_puesto->setDataSource(m_fuente);
    m_puesto->setDataField(QStringLiteral("PU_CODIGO"));
    m_fecha = new VelaDBFecha(crear);
    m_fecha->setObjectName(QStringLiteral("VP_FECHA"));
    m_fecha->setDataSource(m_fuente);
    m_fecha->setDataField(QStringLiteral("VP_FECHA"));
    fn->addRow(QStringLiteral("Puesto:"), m_puesto);
    fn->addRow(QStringLiteral("Fecha:"), m_fecha);
    caja->addWidget(crear);
    caja->addStretch(1);
    resize(480, agregando ? 200 : 300);
}

AgregaCopiaVal::~AgregaCopiaVal()
{
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    // The bound controls are released first, so that cancelling the row does not reach them.
    // cancelUpdates then drops every pending change of the shared data set, not just this dialog's
    // row.
    m_fuente->setDataSet(nullptr);
    // Whatever the dialog left pending (the appended row of a copy, or of an addition that failed) goes.
    if (v.isActive()) {
        v.cancel();
        if (v.changeCount() > 0) {
            v.cancelUpdates();
        }
    }
}

// The order matters: the source's texts and folio are read while its row is still current, then
// append makes the new row current, and only then are the controls bound. Appending earlier would
// show and copy the blank row. The append happens on each show event, so the dialog is meant to be
// shown once.
void AgregaCopiaVal::showEvent(QShowEvent *event)
{
    setWindowTitle(m_agregando ? kPvCrear : kPvCopiar);
    m_copiarDe->setVisible(!m_agregando);
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    VelaLookupDataSet &plantillas = m_dm.cdsValPlantilla();
    const int activa = ValuacionCatalogos::estado(m_dm).plantillaActiva;
    // A template that is found shows as its number and name, such as "3 Operativos"; otherwise the
    // number stands alone.
    m_plantilla->setText(plantillas.locate(QStringLiteral("VL_CODIGO"), OleVariant(activa))
                             ? QStringLiteral("%1 %2").arg(activa).arg(pvTexto(plantillas, "VL_NOMBRE"))
                             : QString::number(activa));
    if (!m_agregando) {
        m_origenPuesto->setText(pvTexto(v, "PU_CODIGO") + QStringLiteral(" : ") + pvTexto(v, "PU_DESCRIP"));
        m_origenFecha->setText(pvTexto(v, "VP_FECHA"));
        // Kept in a member because accept needs the folio after the current row has changed.
        m_folioOrigen = pvEntero(v, "VP_FOLIO");
        m_origenFolio->setText(QString::number(m_folioOrigen));
    }
    m_puesto->setLookupDataset(&m_dm.cdsPuestos());
    v.append();
    m_fuente->setDataSet(&v);
    VelaDlgModal::showEvent(event);
    adjustSize();
    m_puesto->setFocus();
}

// Requires a position, where one of blanks only counts as empty, and sends the request for the
// chosen mode. The dialog closes only if the request succeeds; otherwise it stays open with the
// typed values.
void AgregaCopiaVal::accept()
{
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    const QString puesto =
        v.isActive() && !v.isEmpty() ? v.field(QStringLiteral("PU_CODIGO")).asString().trimmed() : QString();
    if (puesto.isEmpty()) {
        dialogoError(windowTitle(), kPvSinPuesto, 0);
        m_puesto->setFocus();
        return;
    }
    VelaParams parametros;
    if (m_agregando) {
        // An addition sends just the template and folio 0; the position and date stay in the
        // appended row. A copy sends the source folio and carries the position, date and user as
        // parameters.
        parametros.addInteger(QStringLiteral("Plantilla"), ValuacionCatalogos::estado(m_dm).plantillaActiva);
        parametros.addInteger(QStringLiteral("Folio"), 0);
    } else {
        const ContextoCatalogos &c = m_dm.contexto();
        parametros.addInteger(QStringLiteral("Folio"), m_folioOrigen);
        parametros.addString(QStringLiteral("Puesto"), puesto);
        parametros.addDate(QStringLiteral("Fecha"), v.field(QStringLiteral("VP_FECHA")).asDateTime());
        // Without a callback for the active user, the user code is 0.
        parametros.addInteger(QStringLiteral("Usuario"), c.usuarioActivo ? c.usuarioActivo().codigo : 0);
    }
    const bool hecho = atrapaError(windowTitle(), [&] {
        // The controls are detached while the data set is worked on. If that fails, the branch
        // below ties them again, provided the data set is still open, so that the user can correct
        // and retry.
        m_fuente->setDataSet(nullptr);
        ValuacionCatalogos::agregaCopiaValuacion(m_dm, parametros);
    });
    if (hecho) {
        VelaDlgModal::accept();
    } else if (v.isActive()) {
        m_fuente->setDataSet(&v);
    }
}

} // namespace cardo
