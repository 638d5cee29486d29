/*
 * Shows an employee's IMSS payments and Infonavit credit movements in two grids, and edits one
 * credit movement in a dialog. The credit grid and the dialog share the data set
 * cdsHisCreInfonavit, so the dialog works on that data set's current record and state. In the
 * dialog, field changes come in through dataChanged, which adjusts dependent fields, enabled
 * controls, the number mask and the document panel; m_ajustando keeps its own writes from starting
 * that again. instalaEdicionCreditoInfonavit adds the dialog to the abreForma callback and
 * liberaEdicionCreditoInfonavit deletes it.
 */
#include "imss/widgets/his_imss_empleado.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/infonavit.h"
#include "recursos/registros_personales.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/edit_documento.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace cardo {

namespace {

using Columnas = std::initializer_list<std::pair<const char *, const char *>>;

// Pairs of field name and caption. An initializer_list does not own its elements; the array behind
// it lasts here because the list is itself a namespace-scope constant.
const Columnas kHisPagosImssColumnas = {
    {"LS_PATRON", "Patrón"}, {"LS_YEAR", "Año"},     {"LS_MONTH", "Mes"},      {"LS_TIPO", "Tipo"},
    {"LE_DIAS_CO", "Días"},  {"LE_TOT_IMS", "IMSS"}, {"LE_TOT_RET", "Retiro"}, {"LE_TOT_INF", "INFONAVIT"},
};
const Columnas kHisCreInfonavitColumnas = {
    {"KI_FECHA", "Fecha"}, {"KI_TIPO", "Tipo"}, {"KI_COMENTA", "Observaciones"}};

constexpr int kAyudaDocumento = 344000;

// Every column at least as wide as its caption plus 40 pixels.
void hisImssAnchos(BaseGridLectura &forma)
{
    // Measured in the header's own font. A caption 60 pixels wide asks for 100: a column of 80
    // grows to 100, while one of 150 stays, since columns are only widened.
    const QFontMetrics metricas(forma.grid()->horizontalHeader()->font());
    QAbstractItemModel *modelo = forma.grid()->model();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const int minimo = metricas.horizontalAdvance(modelo->headerData(c, Qt::Horizontal).toString()) + 40;
        forma.grid()->setColumnWidth(c, std::max(minimo, forma.grid()->columnWidth(c)));
    }
}

// The parent owns the label. Callers store the pointer only where the label must later be enabled,
// disabled or renamed along with its control.
QLabel *hisImssEtiqueta(const QString &texto, QWidget *control, QWidget *padre)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setBuddy(control);
    return etiqueta;
}

// Holds the one kept dialog together with the DmRecursos recorded for it, which abreForma compares
// before using the dialog again.
struct EditHisCreInfonavitForma
{
    QPointer<EditHisCreInfonavit> forma;
    DmRecursos *dm = nullptr;
};

EditHisCreInfonavitForma &editHisCreInfonavitForma()
{
    static EditHisCreInfonavitForma forma;
    return forma;
}

} // namespace

// ---- Payments ----

HisPagosIMSS::HisPagosIMSS(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Historial Pagos IMSS"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(720, 420);
}

void HisPagosIMSS::conectaDatos()
{
    // Connected first, because the columns are then set up from this data set.
    VelaClientDataSet &ds = m_dm.cdsHisPagosIMSS();
    ds.conectar();
    muestraColumnas(*this, ds, kHisPagosImssColumnas);
    // The record count sits on column 0, so it waits until the grid has a column; the flag keeps a
    // second call of conectaDatos from adding another.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
}

void HisPagosIMSS::refrescaDatos()
{
    m_dm.cdsHisPagosIMSS().refrescar();
}

bool HisPagosIMSS::puedeAgregar(QString &mensaje) const
{
    // Adding, deleting and modifying are all refused in this grid, each with its own message for
    // the user.
    mensaje = QStringLiteral("No Se Puede Agregar al Historial de Pagos IMSS");
    return false;
}

bool HisPagosIMSS::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Puede Borrar en el Historial de Pagos IMSS");
    return false;
}

bool HisPagosIMSS::puedeModificar(QString &mensaje) const
{
    mensaje = QStringLiteral("No Se Puede Modificar en el Historial de Pagos IMSS");
    return false;
}

void HisPagosIMSS::showEvent(QShowEvent *event)
{
    // Widths are corrected before the base class handles the event, at each showing.
    hisImssAnchos(*this);
    BaseGridLectura::showEvent(event);
}

// ---- Credit ----

HisCreInfonavit::HisCreInfonavit(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8("Historial de Crédito Infonavit"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(620, 380);
}

void HisCreInfonavit::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    ds.conectar();
    muestraColumnas(*this, ds, kHisCreInfonavitColumnas);
    // Same rule as in the payments grid: one count, created once there is a column to hold it.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
}

void HisCreInfonavit::refrescaDatos()
{
    m_dm.cdsHisCreInfonavit().refrescar();
    doBestFit();
}

void HisCreInfonavit::agregar()
{
    // Adding, deleting and modifying are handed to the data set; this grid opens no dialog of its
    // own. Only deleting refits the columns here.
    m_dm.cdsHisCreInfonavit().agregar();
}

void HisCreInfonavit::borrar()
{
    m_dm.cdsHisCreInfonavit().borrar();
    doBestFit();
}

void HisCreInfonavit::modificar()
{
    m_dm.cdsHisCreInfonavit().modificar();
}

void HisCreInfonavit::showEvent(QShowEvent *event)
{
    hisImssAnchos(*this);
    BaseGridLectura::showEvent(event);
}

// ---- The movement dialog ----

EditHisCreInfonavit::EditHisCreInfonavit(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditHisCreInfonavit"));
    setWindowTitle(QString::fromUtf8("Crédito Infonavit"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(8, 8, 8, 8);
    m_paginas = new QTabWidget(area);
    vertical->addWidget(m_paginas);

    // Created without a parent because addTab takes the page over; the same goes for the notes
    // page.
    auto *credito = new QWidget;
    credito->setObjectName(QStringLiteral("Credito"));
    auto *forma = new QFormLayout(credito);
    forma->setVerticalSpacing(4);
    m_tipo = new VelaDBKeyCombo(credito);
    m_tipo->setObjectName(QStringLiteral("KI_TIPO"));
    m_tipo->setListaFija(ListasFijas::lfTipoMovInfonavit);
    // The key is a number, in line with tipoActual, which reads the field as an integer.
    m_tipo->setLlaveNumerica(true);
    m_tipoLabel = hisImssEtiqueta(QStringLiteral("Tipo de Movimiento:"), m_tipo, credito);
    forma->addRow(m_tipoLabel, m_tipo);
    m_fecha = new VelaDBFecha(credito);
    m_fecha->setObjectName(QStringLiteral("KI_FECHA"));
    m_fechaLabel = hisImssEtiqueta(QStringLiteral("Fecha de inicio:"), m_fecha, credito);
    m_fechaLabel->setObjectName(QStringLiteral("lblFecha"));
    forma->addRow(m_fechaLabel, m_fecha);
    m_fechaSua = new VelaDBFecha(credito);
    m_fechaSua->setObjectName(QStringLiteral("KI_FEC_SUA"));
    m_fechaSuaLabel = hisImssEtiqueta(QString::fromUtf8("Fecha de suspensión en SUA:"), m_fechaSua, credito);
    forma->addRow(m_fechaSuaLabel, m_fechaSua);
    m_otorgamiento = new VelaDBFecha(credito);
    m_otorgamiento->setObjectName(QStringLiteral("CB_INF_ANT"));
    m_otorgamientoLabel =
        hisImssEtiqueta(QString::fromUtf8("Otorgamiento de crédito:"), m_otorgamiento, credito);
    forma->addRow(m_otorgamientoLabel, m_otorgamiento);
    m_credito = new VelaDBEdit(credito);
    m_credito->setObjectName(QStringLiteral("CB_INFCRED"));
    m_creditoLabel = hisImssEtiqueta(QString::fromUtf8("# de crédito:"), m_credito, credito);
    forma->addRow(m_creditoLabel, m_credito);
    m_tipoDescuento = new VelaDBKeyCombo(credito);
    m_tipoDescuento->setObjectName(QStringLiteral("CB_INFTIPO"));
    m_tipoDescuento->setListaFija(ListasFijas::lfTipoDescuentoInfo);
    m_tipoDescuento->setLlaveNumerica(true);
    m_tipoDescuentoLabel = hisImssEtiqueta(QStringLiteral("Tipo de descuento:"), m_tipoDescuento, credito);
    forma->addRow(m_tipoDescuentoLabel, m_tipoDescuento);
    m_tasa = new VelaDBNumero(credito);
    m_tasa->setObjectName(QStringLiteral("CB_INFTASA"));
    m_tasaLabel = hisImssEtiqueta(QStringLiteral("Valor de descuento:"), m_tasa, credito);
    forma->addRow(m_tasaLabel, m_tasa);
    m_disminucion = new CheckTabla(QString(), credito);
    m_disminucion->setObjectName(QStringLiteral("CB_INFDISM"));
    // The stored values must stay "S" and "N", since tipoDescuentoCambiado writes "N" straight
    // into this field.
    m_disminucion->setValores(QStringLiteral("S"), QStringLiteral("N"));
    m_disminucionLabel = hisImssEtiqueta(QString::fromUtf8("Disminución tasa %:"), m_disminucion, credito);
    forma->addRow(m_disminucionLabel, m_disminucion);
    m_comenta = new VelaDBEdit(credito);
    m_comenta->setObjectName(QStringLiteral("KI_COMENTA"));
    m_comenta->setMaxLength(40);
    forma->addRow(hisImssEtiqueta(QStringLiteral("Observaciones:"), m_comenta, credito), m_comenta);
    m_modifico = new VelaDBTextBox(credito);
    m_modifico->setObjectName(QStringLiteral("US_DESCRIP"));
    forma->addRow(hisImssEtiqueta(QString::fromUtf8("Modificó:"), m_modifico, credito), m_modifico);
    m_modificado = new VelaDBTextBox(credito);
    m_modificado->setObjectName(QStringLiteral("KI_CAPTURA"));
    forma->addRow(hisImssEtiqueta(QStringLiteral("Modificado:"), m_modificado, credito), m_modificado);
    m_paginas->addTab(credito, QString::fromUtf8("Crédito"));

    auto *notas = new QWidget;
    notas->setObjectName(QStringLiteral("Notas"));
    auto *verticalNotas = new QVBoxLayout(notas);
    m_nota = new VelaDBEdit(notas);
    m_nota->setObjectName(QStringLiteral("KI_NOTA"));
    auto *formaNota = new QFormLayout;
    formaNota->addRow(hisImssEtiqueta(QStringLiteral("Notas:"), m_nota, notas), m_nota);
    verticalNotas->addLayout(formaNota);
    auto *grupo = new QGroupBox(QStringLiteral("Documento"), notas);
    grupo->setObjectName(QStringLiteral("gbDocumento"));
    auto *verticalGrupo = new QVBoxLayout(grupo);
    m_documento = new QLabel(grupo);
    m_documento->setObjectName(QStringLiteral("lblDescripcionArchivo"));
    m_tipoDocumento = new QLabel(grupo);
    m_tipoDocumento->setObjectName(QStringLiteral("lblTipoArchivo"));
    verticalGrupo->addWidget(m_documento);
    verticalGrupo->addWidget(m_tipoDocumento);
    auto *botones = new QHBoxLayout;
    m_insertar = new QPushButton(QStringLiteral("Insertar Documento"), grupo);
    m_ver = new QPushButton(QStringLiteral("Ver Documento"), grupo);
    m_borrarDoc = new QPushButton(QStringLiteral("Borrar Documento"), grupo);
    m_modificarDoc = new QPushButton(QStringLiteral("Modificar Documento"), grupo);
    for (QPushButton *b : {m_insertar, m_ver, m_borrarDoc, m_modificarDoc}) {
        botones->addWidget(b);
    }
    verticalGrupo->addLayout(botones);
    verticalNotas->addWidget(grupo);
    verticalNotas->addStretch(1);
    m_paginas->addTab(notas, QString::fromUtf8("Notas/Documentación"));

    setFirstControl(m_tipo);
    resize(520, 440);

    // The document panel is read again after the call, so that it shows what the record holds
    // then.
    connect(m_ver, &QPushButton::clicked, this, [this] {
        RegistrosPersonales(m_dm).abreDocumento();
        muestraDocumento();
    });
    connect(m_borrarDoc, &QPushButton::clicked, this, &EditHisCreInfonavit::borraDocumento);
    connect(m_insertar, &QPushButton::clicked, this, &EditHisCreInfonavit::insertaDocumento);
    connect(m_modificarDoc, &QPushButton::clicked, this, &EditHisCreInfonavit::modificaDocumento);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        // Ignores changes made by the handlers below. Without this, the defaults written by
        // tipoCambiado would set off fechaCambiada and tipoDescuentoCambiado in the middle of the
        // work.
        if (m_ajustando) {
            return;
        }
        // A null field stands for a change not tied to one field, so everything that depends on
        // the record is worked out again.
        if (field == nullptr) {
            habilitaPorTipo(tipoActual());
            muestraDocumento();
        } else if (field->fieldName() == QLatin1String("KI_TIPO")) {
            tipoCambiado();
        } else if (field->fieldName() == QLatin1String("KI_FECHA")) {
            fechaCambiada();
        } else if (field->fieldName() == QLatin1String("CB_INFTIPO")) {
            tipoDescuentoCambiado();
        } else if (field->fieldName() == QLatin1String("KI_D_NOM")) {
            muestraDocumento();
        }
        // Runs after each branch because tipoCambiado may have changed the discount type while the
        // guard was on, when no separate event was handled for it.
        asignaMascaraDescuento();
    });
    // Another data set can mean another movement type and document, so both are evaluated anew.
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] {
        habilitaPorTipo(tipoActual());
        muestraDocumento();
    });
}

void EditHisCreInfonavit::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    // Generic because the controls are of different classes that share only the names of these two
    // methods.
    const auto liga = [this](auto *control, const char *campo) {
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
    };
    liga(m_tipo, "KI_TIPO");
    liga(m_fecha, "KI_FECHA");
    liga(m_fechaSua, "KI_FEC_SUA");
    liga(m_otorgamiento, "CB_INF_ANT");
    liga(m_credito, "CB_INFCRED");
    liga(m_tipoDescuento, "CB_INFTIPO");
    liga(m_tasa, "CB_INFTASA");
    liga(m_disminucion, "CB_INFDISM");
    liga(m_comenta, "KI_COMENTA");
    liga(m_modifico, "US_DESCRIP");
    liga(m_modificado, "KI_CAPTURA");
    liga(m_nota, "KI_NOTA");
    // The dialog is kept between openings, so it is put back on the first tab whenever data is
    // connected.
    m_paginas->setCurrentIndex(0);
    habilitaPorTipo(tipoActual());
    asignaMascaraDescuento();
    muestraDocumento();
}

int EditHisCreInfonavit::tipoActual() const
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    // Gives 0 when the data set is closed or lacks the field; habilitaPorTipo treats 0 like type
    // 2.
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("KI_TIPO")) : nullptr;
    return f != nullptr ? f->asInteger() : 0;
}

void EditHisCreInfonavit::habilitaPorTipo(int tipo)
{
    // Reads the state from the data set itself, so it must run again after each change of record,
    // state or type. Type 1 leaves credit number, discount type and value disabled; type 3 opens
    // discount type and value; type 4 opens the value alone; type 5 opens all three.
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const bool insertando = ds.state() == DataSetState::Insert;
    const auto habilita = [](QWidget *control, QLabel *etiqueta, bool si) {
        control->setEnabled(si);
        etiqueta->setEnabled(si);
    };
    // The movement type can be chosen only while inserting; on an existing record it is fixed.
    habilita(m_tipo, m_tipoLabel, insertando);
    // The date is open during an insert or when the history has exactly one record. With three
    // records and no insert it stays closed.
    const bool fecha = ds.isActive() && (ds.recordCount() == 1 || insertando);
    habilita(m_fecha, m_fechaLabel, fecha);
    habilita(m_otorgamiento, m_otorgamientoLabel, tipo == 0 || tipo == 2);
    // One date field serves two meanings, so its caption changes with the type.
    m_fechaLabel->setText(tipo == 1 ? QString::fromUtf8("Fecha de suspensión:")
                                    : QStringLiteral("Fecha de inicio:"));
    habilita(m_credito, m_creditoLabel, tipo == 0 || tipo == 2 || tipo == 5);
    habilita(m_tipoDescuento, m_tipoDescuentoLabel, tipo == 0 || tipo == 2 || tipo == 3 || tipo == 5);
    habilita(m_tasa, m_tasaLabel, tipo == 0 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 5);
    // Needs both conditions: a type 1 movement and a date that may itself be edited.
    habilita(m_fechaSua, m_fechaSuaLabel, tipo == 1 && fecha);
    habilitaDisminucion(tipo);
}

void EditHisCreInfonavit::habilitaDisminucion(int tipo)
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_INFTIPO")) : nullptr;
    // The check applies only to discount type 1, and never in a type 1 movement. It is a method
    // apart because the discount type can change while the movement type stays the same.
    const bool porcentaje = f != nullptr && f->asInteger() == 1;
    const bool si = porcentaje && tipo != 1;
    m_disminucion->setEnabled(si);
    m_disminucionLabel->setEnabled(si);
}

void EditHisCreInfonavit::asignaMascaraDescuento()
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_INFTIPO")) : nullptr;
    // A missing discount type counts as 0 and gets the mnPesos mask, as type 2 does; only 1 and 3
    // have masks of their own.
    const int tipo = f != nullptr ? f->asInteger() : 0;
    m_tasa->setMascaraNumerica(tipo == 1   ? MascaraNumerica::mnTasa
                               : tipo == 3 ? MascaraNumerica::mnFD
                                           : MascaraNumerica::mnPesos);
}

void EditHisCreInfonavit::tipoCambiado()
{
    // The defaults write to the record, and each write would come back through dataChanged, hence
    // the guard. The controls are enabled afterwards, from the type then in the record.
    m_ajustando = true;
    InfonavitRecursos::asignaDefaultsInfonavit(m_dm, tipoActual());
    m_ajustando = false;
    habilitaPorTipo(tipoActual());
}

void EditHisCreInfonavit::fechaCambiada()
{
    VelaClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    // The second date follows the first only while inserting; on a stored movement it keeps its
    // value.
    if (ds.state() != DataSetState::Insert) {
        return;
    }
    m_ajustando = true;
    const DateTime fecha = ds.field(QStringLiteral("KI_FECHA")).asDateTime();
    // For type 1 this is the day before the one inicioBimestre returns: from 1 March 2021 it gives
    // 28 February 2021. Other types take the date unchanged.
    ds.field(QStringLiteral("KI_FEC_SUA"))
        .setAsDateTime(tipoActual() == 1 ? DateTime(InfonavitRecursos::inicioBimestre(fecha).days() - 1.0)
                                         : fecha);
    m_ajustando = false;
}

void EditHisCreInfonavit::tipoDescuentoCambiado()
{
    // Mask and check are set for every discount type, before the early return for type 1.
    asignaMascaraDescuento();
    habilitaDisminucion(tipoActual());
    VelaClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const int tipo = ds.field(QStringLiteral("CB_INFTIPO")).asInteger();
    // Type 1 is the one that uses the reduction check, so its value and its rate are left alone.
    if (tipo == 1) {
        return;
    }
    m_ajustando = true;
    // Fields are written next, so a data set that is only browsing is put into edit first; during
    // an insert or edit it is already writable.
    if (ds.state() == DataSetState::Browse) {
        ds.edit();
    }
    // The check is disabled for these types, so an "S" left from type 1 is cleared here.
    ds.field(QStringLiteral("CB_INFDISM")).setAsString(QStringLiteral("N"));
    if (tipo == 2) {
        Field &tasa = ds.field(QStringLiteral("CB_INFTASA"));
        // Rounds to two decimals: 24.567 becomes 2456.7, then 2457, then 24.57. Type 3 is not
        // rounded.
        tasa.setAsFloat(std::round(tasa.asFloat() * 100.0) / 100.0);
    }
    m_ajustando = false;
}

void EditHisCreInfonavit::cancelarCambios()
{
    BaseEdicion::cancelarCambios();
    // After the cancel the data set may have left the insert state or be on another record, so the
    // controls and the document panel are worked out again.
    habilitaPorTipo(tipoActual());
    muestraDocumento();
}

void EditHisCreInfonavit::muestraDocumento()
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const Field *nombre = ds.isActive() ? ds.findField(QStringLiteral("KI_D_NOM")) : nullptr;
    // Trimmed, so a name made only of blanks counts as no document.
    const QString archivo = nombre != nullptr ? nombre->asString().trimmed() : QString();
    const bool hay = !archivo.isEmpty();
    if (hay) {
        m_documento->setText(QStringLiteral("Archivo: ") + archivo);
        m_documento->setStyleSheet(QStringLiteral("color: navy;"));
        const Field *ext = ds.findField(QStringLiteral("KI_D_EXT"));
        const auto &describe = m_dm.estado<EstadoRegistrosPersonales>().descripcionTipoDocumento;
        // The description needs both the callback and the extension field; without either one the
        // line stays empty.
        m_tipoDocumento->setText(describe && ext != nullptr ? describe(ext->asString()) : QString());
    } else {
        m_documento->setText(QString::fromUtf8("No hay Ningún Documento Almacenado"));
        m_documento->setStyleSheet(QStringLiteral("color: green;"));
        m_tipoDocumento->clear();
    }
    // These three buttons act on a stored document, so they follow its presence; the insert button
    // is left enabled.
    m_ver->setEnabled(hay);
    m_borrarDoc->setEnabled(hay);
    m_modificarDoc->setEnabled(hay);
}

QString EditHisCreInfonavit::nombreDocumento() const
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    const Field *nombre = ds.isActive() ? ds.findField(QStringLiteral("KI_D_NOM")) : nullptr;
    // Trims as muestraDocumento does, so both agree on whether there is a document.
    return nombre != nullptr ? nombre->asString().trimmed() : QString();
}

// "Agregar Documento" over the movement: a new file (agregando) or only a new name for the one kept.
void EditHisCreInfonavit::cargaDocumentoCredito(bool agregando)
{
    // A local reference lets the callback capture the data module instead of this dialog.
    DmRecursos &dm = m_dm;
    agregaDocumento(
        agregando, nombreDocumento(),
        [&dm](const QString &archivo, const QString &nombre, bool nuevo) {
            return RegistrosPersonales(dm).cargaDocumento(archivo, nombre, nuevo);
        },
        kAyudaDocumento);
    // Runs whether or not something was loaded, since the result of the call is not looked at.
    muestraDocumento();
}

void EditHisCreInfonavit::insertaDocumento()
{
    const QString nombre = nombreDocumento();
    // The question comes only when a document would be replaced; with an empty name the test stops
    // there and loading starts at once.
    if (!nombre.isEmpty() && !dialogoConfirma(windowTitle(),
                                              QStringLiteral("¿ Desea Sustituir el Documento: ") + nombre +
                                                  QStringLiteral(" por uno Nuevo ?"),
                                              0, MsgDlgBtn::mbNo)) {
        return;
    }
    cargaDocumentoCredito(true);
}

void EditHisCreInfonavit::modificaDocumento()
{
    // Repeats the rule that disables the button, so a call made without a document ends in a
    // message instead of a renaming.
    if (nombreDocumento().isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8("El Documento No Contiene Información"), 0);
        return;
    }
    cargaDocumentoCredito(false);
}

void EditHisCreInfonavit::borraDocumento()
{
    const ClientDataSet &ds = m_dm.cdsHisCreInfonavit();
    // Uses field and not findField: the button is enabled only when the record has a document
    // name, so the field is expected to exist.
    const QString nombre = ds.field(QStringLiteral("KI_D_NOM")).asString().trimmed();
    if (dialogoConfirma(windowTitle(), QStringLiteral("¿ Desea Borrar el Documento %1 ?").arg(nombre), 0,
                        MsgDlgBtn::mbNo)) {
        RegistrosPersonales(m_dm).borraDocumento();
        // Only after a confirmed deletion is there something new to show.
        muestraDocumento();
    }
}

void instalaEdicionCreditoInfonavit(DmRecursos &dm)
{
    EditHisCreInfonavitForma &f = editHisCreInfonavitForma();
    f.dm = &dm;
    // The opener already in place is copied into the new one before being replaced, so openers
    // form a chain: this one answers for its own form and passes other names on. dm is held by
    // reference and must outlive the callback.
    dm.contexto().abreForma = [&dm, previa = dm.contexto().abreForma](const QString &forma) {
        if (forma == QLatin1String(FormaRecursos::kEditHisCreInfonavit)) {
            EditHisCreInfonavitForma &g = editHisCreInfonavitForma();
            // The kept dialog is used again only if it still exists and the recorded module is
            // this one. Otherwise it is deleted, which does nothing on null, and built anew.
            if (g.forma.isNull() || g.dm != &dm) {
                delete g.forma.data();
                g.forma = new EditHisCreInfonavit(dm);
                g.dm = &dm;
                registraFormaDeAplicacion(g.forma.data());
            }
            // True only when the user closes the dialog with mrOk.
            return ejecutaModal(*g.forma) == mrOk;
        }
        // There may have been no earlier opener; an unknown form then gives false.
        return previa ? previa(forma) : false;
    };
}

void liberaEdicionCreditoInfonavit()
{
    // The opener stays installed after this, and a later opening would build a fresh dialog.
    // Calling it with no dialog present is harmless.
    EditHisCreInfonavitForma &f = editHisCreInfonavitForma();
    delete f.forma.data();
    f.forma = nullptr;
    f.dm = nullptr;
}

} // namespace cardo
