/*
 * Shows cost transfers in a filtered list and edits one transfer at a time in a dialog, both
 * working on the data set that DmAsistencia owns. The list copies its filter controls into the
 * module's parameter list, asks the module to fetch, then refits the grid columns. The dialog
 * binds its controls to the current record of that same data set and runs no query of its own.
 * What depends on the installation, such as the cost level's name, its lookup table, the employees
 * and the active period, comes through optional callbacks in the module's context, so each one is
 * tested before it is called. The dialog is reached by form name through a handler that has to be
 * installed first.
 */
#include "asistencia/widgets/transferencias.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/barra_edicion.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

const char *const kTransferenciasCaption = "Transferencias";

// The columns of the list, in order, with their captions.
const std::pair<const char *, const char *> kTransColumnas[] = {
    {"AU_FECHA", "Fecha"},        {"CB_CODIGO", "Número"},     {"PRETTYNAME", "Nombre Completo"},
    {"CC_ORIGEN", "Origen"},      {"CC_CODIGO", "Destino"},    {"TR_HORAS", "Horas"},
    {"ASIS_HORAS", "Asistencia"}, {"TR_TIPO", "Tipo"},         {"TR_MOTIVO", "Motivo"},
    {"TR_STATUS", "Status"},      {"US_CODIGO", "Transfiere"}, {"TR_APRUEBA", "Recibe"},
    {"TR_GLOBAL", "¿Global?"},
};

// Gives an empty string when the context has no callback for the name, so callers can join it to
// other text without a test.
QString transNombreCosteo(DmAsistencia &dm)
{
    const ContextoAsistencia &c = dm.contexto();
    return c.nombreCosteo ? c.nombreCosteo() : QString();
}

// levantaError goes on to the callback, which decides what to do without a cost level. With no
// callback set the result is null whatever the flag says, so callers must be ready for a null
// table.
VelaLookupDataSet *transTabla(DmAsistencia &dm, bool levantaError)
{
    const ContextoAsistencia &c = dm.contexto();
    return c.tablaCosteo ? c.tablaCosteo(levantaError) : nullptr;
}

// Lays the buttons out in one row and returns them in the order of the texts, which is the order
// transIndice counts by. The list must hold at least one text, because the first button is checked
// without a test. Sharing the group box as parent makes the buttons exclude one another.
std::vector<QRadioButton *> transRadios(QGroupBox *grupo, std::initializer_list<const char *> textos)
{
    auto *fila = new QHBoxLayout(grupo);
    fila->setContentsMargins(6, 2, 6, 2);
    std::vector<QRadioButton *> radios;
    for (const char *texto : textos) {
        auto *rb = new QRadioButton(QString::fromUtf8(texto), grupo);
        fila->addWidget(rb);
        radios.push_back(rb);
    }
    radios.front()->setChecked(true);
    return radios;
}

// Position of the checked button, counted from 0. With none checked it answers 0, the same as the
// first choice.
int transIndice(const std::vector<QRadioButton *> &radios)
{
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (radios.at(i)->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

} // namespace

// ---- The screen ----

CosteoTransferencias::CosteoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisConsulta(std::move(puerta), parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kTransferenciasCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);

    auto *filtros = new QWidget(areaCliente());
    filtros->setObjectName(QStringLiteral("pnFiltros"));
    auto *rejilla = new QGridLayout(filtros);
    rejilla->setContentsMargins(6, 4, 6, 4);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(4);
    // The buddy ties each caption to its control, for keyboard mnemonics and accessibility.
    const auto etiqueta = [filtros](const char *texto, QWidget *control) {
        auto *l = new QLabel(QString::fromUtf8(texto), filtros);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(control);
        return l;
    };
    m_fechaIni = new VelaFecha(filtros);
    m_fechaIni->setObjectName(QStringLiteral("vFechaIni"));
    m_fechaFin = new VelaFecha(filtros);
    m_fechaFin->setObjectName(QStringLiteral("vFechaFin"));
    m_soloNegativos =
        new QCheckBox(QStringLiteral("Mostrar Transferencias mayores a la Asistencia"), filtros);
    m_soloNegativos->setObjectName(QStringLiteral("cbSoloNegativos"));
    // The three lookups are optional because an empty one is a normal state of the filter: its key
    // is passed on as it stands.
    const auto lookup = [filtros](const char *nombre) {
        auto *l = new VelaKeyLookup(filtros);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setOpcional(true);
        l->setMinimumWidth(300);
        return l;
    };
    m_origen = lookup("CCOrigen");
    m_destino = lookup("CCDestino");
    m_motivo = lookup("TR_MOTIVO");
    auto *tipo = new QGroupBox(QStringLiteral("Tipo:"), filtros);
    tipo->setObjectName(QStringLiteral("rgTipo"));
    // The order of these texts matters: cargaParametros turns the position of the checked button
    // into the parameter's value. A choice added in the middle would shift the values after it.
    m_tipos = transRadios(tipo, {"Todos", "Ordinarias", "Extras"});
    auto *captura = new QGroupBox(QStringLiteral("Captura:"), filtros);
    captura->setObjectName(QStringLiteral("rgGlobales"));
    m_globales = transRadios(captura, {"Todas", "Individuales", "Globales"});
    m_filtrar = new QPushButton(QStringLiteral("Filtrar"), filtros);
    m_filtrar->setObjectName(QStringLiteral("btnFiltrar"));

    rejilla->addWidget(etiqueta("Fecha inicial:", m_fechaIni), 0, 0);
    rejilla->addWidget(m_fechaIni, 0, 1);
    rejilla->addWidget(etiqueta("Fecha final:", m_fechaFin), 0, 2);
    rejilla->addWidget(m_fechaFin, 0, 3);
    rejilla->addWidget(m_soloNegativos, 0, 4, 1, 2);
    rejilla->addWidget(etiqueta("Transferido desde:", m_origen), 1, 0);
    rejilla->addWidget(m_origen, 1, 1, 1, 3);
    rejilla->addWidget(tipo, 1, 4, 2, 1);
    rejilla->addWidget(etiqueta("Transferido a:", m_destino), 2, 0);
    rejilla->addWidget(m_destino, 2, 1, 1, 3);
    rejilla->addWidget(etiqueta("Motivo:", m_motivo), 3, 0);
    rejilla->addWidget(m_motivo, 3, 1, 1, 3);
    rejilla->addWidget(captura, 3, 4, 2, 1);
    rejilla->addWidget(m_filtrar, 3, 5, Qt::AlignBottom);
    rejilla->setColumnStretch(6, 1);
    // Puts the panel at the top of the client area, before what the base has laid out there. If
    // the area's layout were not a vertical box, the panel would exist but take no place in it.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, filtros);
    }

    const ContextoAsistencia &c = m_dm.contexto();
    // Without a callback for the period, the dates start from a default-built DatosPeriodo.
    const DatosPeriodo periodo = c.periodoActivo ? c.periodoActivo() : DatosPeriodo();
    // The dates are set before their signals are connected below, so filling them in here starts
    // no refresh.
    m_fechaIni->setValue(periodo.inicio);
    m_fechaFin->setValue(periodo.fin);

    // Until the first show, m_mostrada is false and a change in the filter starts no query; the
    // value simply waits in its control for the next cargaParametros.
    const auto refresca = [this] {
        if (m_mostrada) {
            doRefresh();
        }
    };
    connect(m_fechaIni, &VelaFecha::valueChanged, this, refresca);
    connect(m_fechaFin, &VelaFecha::valueChanged, this, refresca);
    // clicked answers to the user only, so setting the check box from code does not refresh. The
    // lookups and the radio buttons are not connected at all: their changes wait for the Filtrar
    // button or for another refresh.
    connect(m_soloNegativos, &QCheckBox::clicked, this, refresca);
    connect(m_filtrar, &QPushButton::clicked, this, [this] { doRefresh(); });
    resize(1000, 560);
}

// Writes the whole filter into the module's own parameter list, which refrescaDatos then hands to
// the query. It has to run before each fetch, since the controls do not update the parameters by
// themselves.
void CosteoTransferencias::cargaParametros()
{
    VelaParams &p = m_dm.parametrosTransferencias();
    const ContextoAsistencia &c = m_dm.contexto();
    p.addDate(QStringLiteral("FechaIni"), m_fechaIni->value());
    p.addDate(QStringLiteral("FechaFin"), m_fechaFin->value());
    p.addString(QStringLiteral("CCOrigen"), m_origen->llave());
    p.addString(QStringLiteral("CCDestino"), m_destino->llave());
    p.addString(QStringLiteral("Motivo"), m_motivo->llave());
    p.addInteger(QStringLiteral("Tipo"), transIndice(m_tipos) - 1);
    p.addBoolean(QStringLiteral("SoloNegativos"), m_soloNegativos->isChecked());
    p.addInteger(QStringLiteral("Globales"), transIndice(m_globales) - 1);
    // False as well when the context offers no callback for rights, since the test stops at the
    // empty callback.
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                 c.tieneDerecho && c.tieneDerecho(kDerechoTarjetasAnteriores, kBitTarjetasAnteriores));
    // The panel has no control for the status or for the supervisors' module, so these two
    // parameters are constant here.
    p.addInteger(QStringLiteral("Status"), -1);
    p.addBoolean(QStringLiteral("ModuloSupervisores"), false);
}

// Connects the lookup tables, fetches if needed, dresses the fields for the grid and attaches the
// data set last.
void CosteoTransferencias::conectaDatos()
{
    // Without a cost level this raises, and the screen does not open.
    VelaLookupDataSet *tabla = transTabla(m_dm, true);
    if (tabla != nullptr) {
        tabla->conectar();
    }
    VelaLookupDataSet *motivos = m_dm.lookupConectado(QStringLiteral("cdsMotivoTransfer"));
    m_origen->setLookupDataset(tabla);
    m_destino->setLookupDataset(tabla);
    m_motivo->setLookupDataset(motivos);
    VelaClientDataSet &ds = m_dm.cdsCosteoTransferencias();
    // Rows already in the data set are kept unless it is closed or marked for refresh, which saves
    // a query on reconnecting.
    if (!ds.isActive() || ds.hayQueRefrescar()) {
        refrescaDatos();
    }
    // All fields are hidden first and the listed ones shown again, so a field that the query
    // returns but the table above does not name stays out of the grid. A listed field that the
    // data set lacks is skipped.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kTransColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // Detaching first makes the next assignment a real change even if this data set was already
    // attached, so the source takes it up with the visibility and captions just set.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
}

// The order matters: parameters, then fetch, then widths, because the best fit has to measure the
// new rows.
void CosteoTransferencias::refrescaDatos()
{
    cargaParametros();
    m_dm.obtieneTransferencias(m_dm.parametrosTransferencias());
    ajustaColumnas();
}

// Runs after each change of the rows shown, and also before the grid has a model, as on the first
// fetch in conectaDatos; the test on the model and its column count covers that case.
void CosteoTransferencias::ajustaColumnas()
{
    doBestFit();
    // The first column carries the count in its footer: wide enough for its caption.
    VelaGrid *tabla = grid();
    if (tabla->model() != nullptr && tabla->model()->columnCount() > 0) {
        const int ancho = tabla->fontMetrics().horizontalAdvance(QStringLiteral("Registros: 99999")) + 16;
        // Widens but never narrows. If the caption measures 110 pixels, ancho is 126: a fitted
        // width of 60 grows to 126, while one of 200 stays.
        tabla->setColumnWidth(0, std::max(ancho, tabla->columnWidth(0)));
    }
}

void CosteoTransferencias::showEvent(QShowEvent *event)
{
    BaseAsisConsulta::showEvent(event);
    // One-time work for the first show. Later shows skip it, so the count column is not created
    // again and widths the user has changed are left alone.
    if (!m_mostrada) {
        m_mostrada = true;
        applyMinWidth();
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
        ajustaColumnas();
    }
}

void CosteoTransferencias::agregar()
{
    m_dm.cdsCosteoTransferencias().agregar();
}

// The widths are fitted again because the longest text of a column may have gone with the deleted
// row.
void CosteoTransferencias::borrar()
{
    m_dm.cdsCosteoTransferencias().borrar();
    ajustaColumnas();
}

void CosteoTransferencias::modificar()
{
    m_dm.cdsCosteoTransferencias().modificar();
}

// ---- The dialog ----

EditCosteoTransferencias::EditCosteoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent)
    : BaseAsisEdicion(std::move(puerta), parent)
    , m_dm(dm)
{
    // The base closes the dialog when its data set empties; this one stays for the next transfer.
    disconnect(dataSource(), &DataSource::dataChanged, this, nullptr);
    setObjectName(QStringLiteral("EditCosteoTransferencias"));
    setWindowTitle(QString::fromUtf8(kTransferenciasCaption));
    setIndexDerechos(CosteoTransferencias::kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    barra()->exportar()->setVisible(false);
    auto *forma = new QFormLayout(areaEdicion());
    // Binds a control to a field and gives it the field's name as object name, so the two can be
    // matched when looking a control up. It takes any control type that has these setters and
    // returns it with its own type for further settings.
    const auto enlaza = [this](auto *control, const char *campo) {
        control->setObjectName(QString::fromLatin1(campo));
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
        return control;
    };
    const auto soloLectura = [&](const char *campo) {
        auto *caja = enlaza(new VelaDBTextBox(areaEdicion()), campo);
        return caja;
    };
    const auto par = [&](QWidget *a, QWidget *b) {
        auto *fila = new QHBoxLayout();
        fila->addWidget(a);
        fila->addWidget(b, 1);
        return fila;
    };

    auto *fecha = enlaza(new VelaDBFecha(areaEdicion()), "AU_FECHA");
    forma->addRow(QStringLiteral("Fecha:"), fecha);

    const ContextoAsistencia &c = m_dm.contexto();
    VelaLookupDataSet *empleados = c.empleados ? c.empleados() : nullptr;
    QWidget *empleado = nullptr;
    // With an employee table in the context the number is chosen through a lookup; otherwise it is
    // typed into a plain numeric box with the employee mask. Both write to CB_CODIGO.
    if (empleados != nullptr) {
        auto *l = enlaza(new VelaDBKeyLookup(areaEdicion()), "CB_CODIGO");
        l->setLookupDataset(empleados);
        empleado = l;
    } else {
        auto *numero = enlaza(new VelaDBNumero(areaEdicion()), "CB_CODIGO");
        numero->setMascaraNumerica(MascaraNumerica::mnEmpleado);
        empleado = numero;
    }
    forma->addRow(QStringLiteral("Empleado:"), empleado);

    // The name goes in front of both captions: a level called Area gives "Area Origen:" and "Area
    // Destino:".
    const QString nombre = transNombreCosteo(m_dm);
    m_lbOrigen = new QLabel(nombre + QStringLiteral(" Origen:"), areaEdicion());
    m_lbOrigen->setObjectName(QStringLiteral("lbOrigen"));
    auto *origen = soloLectura("CC_ORIGEN");
    origen->setMaximumWidth(80);
    forma->addRow(m_lbOrigen, par(origen, soloLectura("CC_DESCRIP")));

    m_lbDestino = new QLabel(nombre + QStringLiteral(" Destino:"), areaEdicion());
    m_lbDestino->setObjectName(QStringLiteral("lbDestino"));
    auto *destino = enlaza(new VelaDBKeyLookup(areaEdicion()), "CC_CODIGO");
    // Asks for the table without raising, so the dialog can still be built when there is none.
    destino->setLookupDataset(transTabla(m_dm, false));
    forma->addRow(m_lbDestino, destino);

    auto *horas = enlaza(new VelaDBNumero(areaEdicion()), "TR_HORAS");
    horas->setMascaraNumerica(MascaraNumerica::mnHoras);
    horas->setMaximumWidth(90);
    forma->addRow(QStringLiteral("Horas:"), horas);

    auto *motivo = enlaza(new VelaDBKeyLookup(areaEdicion()), "TR_MOTIVO");
    motivo->setLookupDataset(m_dm.lookupConectado(QStringLiteral("cdsMotivoTransfer")));
    forma->addRow(QStringLiteral("Motivo:"), motivo);
    forma->addRow(QStringLiteral("Observaciones:"), enlaza(new VelaDBEdit(areaEdicion()), "TR_TEXTO"));

    auto *tipo = enlaza(new VelaDBKeyCombo(areaEdicion()), "TR_TIPO");
    tipo->setListaFija(ListasFijas::lfTipoHoraTransferenciaCosteo);
    tipo->setLlaveNumerica(true);
    tipo->setMaximumWidth(160);
    forma->addRow(QStringLiteral("Tipo:"), tipo);

    auto *fechaCaptura = soloLectura("TR_FECHA");
    fechaCaptura->setMaximumWidth(100);
    forma->addRow(QStringLiteral("Transfiere:"), par(soloLectura("US_DESCRIP"), fechaCaptura));
    m_global = new QCheckBox(areaEdicion());
    m_global->setObjectName(QStringLiteral("TR_GLOBAL"));
    // Display only: the box is not bound to the data source, and muestraGlobal sets it from the
    // record.
    m_global->setEnabled(false);
    forma->addRow(QStringLiteral("Global:"), m_global);

    auto *aprobacion = new QGroupBox(QStringLiteral(" Aprobación: "), areaEdicion());
    aprobacion->setObjectName(QStringLiteral("gbAprobacion"));
    auto *formaAprobacion = new QFormLayout(aprobacion);
    auto *status = enlaza(new VelaDBKeyCombo(aprobacion), "TR_STATUS");
    status->setListaFija(ListasFijas::lfStatusTransCosteo);
    status->setLlaveNumerica(true);
    status->setMaximumWidth(160);
    formaAprobacion->addRow(QStringLiteral("Status:"), status);
    formaAprobacion->addRow(QStringLiteral("Comentarios:"), enlaza(new VelaDBEdit(aprobacion), "TR_TXT_APR"));
    auto *aprobo = enlaza(new VelaDBTextBox(aprobacion), "US_APRUEBA");
    auto *fechaAprobo = enlaza(new VelaDBTextBox(aprobacion), "TR_FEC_APR");
    fechaAprobo->setMaximumWidth(100);
    auto *filaAprobo = new QHBoxLayout();
    filaAprobo->addWidget(aprobo, 1);
    filaAprobo->addWidget(fechaAprobo);
    formaAprobacion->addRow(QStringLiteral("Recibe:"), filaAprobo);
    forma->addRow(aprobacion);

    setFirstControl(fecha);
    // This connection has to come after the disconnect at the top of the constructor, which
    // removes all links from this signal to the dialog and would take this one too.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { muestraGlobal(); });
    resize(520, 480);
}

// Without the disconnect, a late signal from the source could run muestraGlobal on a dialog whose
// own part is already destroyed.
EditCosteoTransferencias::~EditCosteoTransferencias()
{
    // The base lets its data source go after this part is gone.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Copies the record's flag into the check box. Only the exact text "S" checks it; no data set, a
// closed one, a missing field or any other text leaves it unchecked.
void EditCosteoTransferencias::muestraGlobal()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("TR_GLOBAL")) : nullptr;
    m_global->setChecked(f != nullptr && f->asString() == QLatin1String("S"));
}

void EditCosteoTransferencias::conectaDatos()
{
    if (VelaLookupDataSet *tabla = transTabla(m_dm, false)) {
        tabla->conectar();
    }
    VelaClientDataSet &ds = m_dm.cdsCosteoTransferencias();
    // Attaches only when the source holds something else. Since no change is then signalled on
    // reuse, muestraGlobal is called directly below.
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
    muestraGlobal();
}

// Wraps the module's form opener: the handler found at this moment is kept and receives every
// other form name. Assigning abreForma afterwards without chaining in the same way would drop this
// dialog.
void instalaDialogoTransferencias(DmAsistencia &dm, PuertaTarjeta puerta)
{
    auto previo = dm.contexto().abreForma;
    dm.contexto().abreForma = [&dm, puerta, previo](const QString &forma) {
        if (forma == QLatin1String("EditCosteoTransferencias")) {
            // A new dialog is built for each request and destroyed on return. The captured puerta
            // is copied into it, so it remains usable for the next request.
            EditCosteoTransferencias dialogo(dm, puerta);
            return ejecutaModal(dialogo) == mrOk;
        }
        // A name that nobody handles answers false, the same as a dialog closed with anything but
        // mrOk.
        return previo ? previo(forma) : false;
    };
}

} // namespace cardo
