#include "recursos/widgets/edit_historiales.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/memo_tabla.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

EditHistorial::EditHistorial(DmRecursos &dm, Rds rds, const char *clase, const char *caption, int derecho,
                             int ayuda, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_rds(rds)
{
    setObjectName(QString::fromLatin1(clase));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    auto *vertical = new QVBoxLayout(areaEdicion());
    m_forma = new QFormLayout();
    m_forma->setVerticalSpacing(4);
    vertical->addLayout(m_forma);
    vertical->addStretch(1);
}

VelaClientDataSet &EditHistorial::historia() const
{
    return m_dm.dataSet(m_rds);
}

void EditHistorial::conectaDatos()
{
    conectaLookups();
    historia().conectar();
    dataSource()->setDataSet(&historia());
}

QLabel *EditHistorial::renglon(const char *etiqueta, QWidget *control)
{
    return agregaRenglon(m_forma, etiqueta, control);
}

VelaLookupDataSet *EditHistorial::lookup(const char *nombre) const
{
    return m_dm.lookupConectado(nombre);
}

VelaLookupDataSet *EditHistorial::periodos() const
{
    const ContextoRecursos &c = dm().contexto();
    return c.dataSetCatalogos
               ? dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(QStringLiteral("cdsPeriodo")))
               : nullptr;
}

void EditHistorial::filtraPeriodosAbiertos(VelaDBKeyLookup *numero, bool aplicar)
{
    const ContextoRecursos &c = dm().contexto();
    if (c.aplicaFiltroStatusPeriodo) {
        c.aplicaFiltroStatusPeriodo(numero->objectName(), aplicar, [numero](const QString &filtro) {
            numero->setFiltro(filtro);
            numero->resetMemory();
        });
    }
}

void EditHistorial::sincronizaPeriodos(const char *prefijo, VelaDBKeyLookup *numero)
{
    const VelaClientDataSet &ds = historia();
    VelaLookupDataSet *lista = periodos();
    const bool conRenglon = ds.isActive() && (!ds.isEmpty() || ds.state() == DataSetState::Insert);
    const QByteArray p(prefijo);
    const Field *campoYear = conRenglon ? ds.findField(QString::fromLatin1(p + "NOMYEAR")) : nullptr;
    const Field *campoTipo = conRenglon ? ds.findField(QString::fromLatin1(p + "NOMTIPO")) : nullptr;
    if (lista == nullptr || campoYear == nullptr || campoTipo == nullptr) {
        return;
    }
    const int year = campoYear->asInteger();
    const int tipo = campoTipo->asInteger();
    const bool mismos = lista->isActive() && !lista->isEmpty() &&
                        lista->field(QStringLiteral("PE_YEAR")).asInteger() == year &&
                        lista->field(QStringLiteral("PE_TIPO")).asInteger() == tipo;
    if (mismos) {
        return;
    }
    const ContextoRecursos &c = dm().contexto();
    if (c.getDatosPeriodo) {
        c.getDatosPeriodo(year, tipo);
    }
    numero->setLookupDataset(nullptr);
    numero->setLookupDataset(lista);
}

// ---- Payroll history ------------------------------------------------------------------------

EditHisNominas::EditHisNominas(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::HisNominas, "EditHisNominas", "Historial de Nóminas", 27, 10144, parent)
{
    auto *numero = control<VelaDBTextBox>("PE_NUMERO");
    m_periodoLbl = renglon("Número:", numero);
    renglon("Neto a Pagar:", control<VelaDBTextBox>("NO_NETO"));
    renglon("Usuario:", control<VelaDBTextBox>("NO_USR_PAG"));
    m_pagado = new QCheckBox(areaEdicion());
    m_pagado->setObjectName(QStringLiteral("CBPagado"));
    renglon("&Pagado:", m_pagado);
    m_fecha = control<VelaDBFecha>("NO_FEC_PAG");
    renglon("&Fecha:", m_fecha);
    setFirstControl(m_pagado);
    resize(380, 240);
    connect(m_pagado, &QCheckBox::clicked, this, &EditHisNominas::pagadoClick);
    connect(m_fecha, &VelaFecha::editingFinished, this, &EditHisNominas::pagadoClick);
}

void EditHisNominas::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = dm().contexto();
    const int tipo = c.periodoTipo ? c.periodoTipo() : 0;
    m_periodoLbl->setText(obtieneElemento(ListasFijas::lfTipoNomina, tipo) + QLatin1Char(':'));
    // The captions' column of the form was measured on the first caption: it widens to this one.
    m_periodoLbl->setMinimumWidth(m_periodoLbl->sizeHint().width());
    EditHistorial::showEvent(event);
}

void EditHisNominas::conectaDatos()
{
    m_conectando = true;
    EditHistorial::conectaDatos();
    const VelaClientDataSet &ds = historia();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("NO_FEC_PAG")) : nullptr;
    m_pagado->setChecked(f != nullptr && f->asDateTime() > DateTime());
    pagadoClick();
    m_conectando = false;
}

void EditHisNominas::pagadoClick()
{
    const bool pagado = m_pagado->isChecked();
    m_fecha->setEnabled(pagado);
    if (m_conectando) {
        return;
    }
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    Field &fecha = ds.field(QStringLiteral("NO_FEC_PAG"));
    const bool cambia =
        (pagado && fecha.asDateTime().isEmpty()) || (!pagado && !fecha.asDateTime().isEmpty());
    if (!cambia) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    fecha.setAsDateTime(pagado ? ServiciosEmpleado::actuales().hoyServicio() : DateTime());
    const ContextoRecursos &c = dm().contexto();
    ds.field(QStringLiteral("NO_USR_PAG")).setAsInteger(c.usuario ? c.usuario() : 0);
}

bool EditHisNominas::puedeAgregar(QString &mensaje) const
{
    mensaje = QString::fromUtf8("No se puede agregar al Historial de Nóminas");
    return false;
}

// ---- Accumulated amounts --------------------------------------------------------------------

EditHisAcumulados::EditHisAcumulados(DmRecursos &dm, bool porRazonSocial, QWidget *parent)
    : EditHistorial(dm, porRazonSocial ? Rds::HisAcumuladosRS : Rds::HisAcumulados,
                    porRazonSocial ? "EditHisAcumulados_RS" : "EditHisAcumulados", "Acumulados", 26, 10143,
                    parent)
    , m_porRazon(porRazonSocial)
{
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stSistema);
    if (m_porRazon) {
        m_razon = control<VelaDBKeyLookup>("RS_CODIGO");
        renglon("&Razón Social:", m_razon);
    }
    m_concepto = control<VelaDBKeyLookup>("CO_NUMERO");
    renglon("&Concepto:", m_concepto);
    static const char *const meses[] = {
        "Enero:",  "Febrero:",    "Marzo:",   "Abril:",     "Mayo:",      "Junio:", "Julio:",
        "Agosto:", "Septiembre:", "Octubre:", "Noviembre:", "Diciembre:", "Mes 13:"};
    for (int i = 0; i < 13; ++i) {
        const QByteArray campo = QByteArray("AC_MES_") + QByteArray::number(i + 1).rightJustified(2, '0');
        auto *mes = control<VelaDBNumero>(campo.constData());
        mes->setMascaraNumerica(MascaraNumerica::mnPesos);
        renglon(meses[i], mes);
    }
    renglon("Total Anual:", control<VelaDBTextBox>("AC_ANUAL"));
    setFirstControl(m_porRazon ? static_cast<QWidget *>(m_razon) : m_concepto);
    resize(400, 560);
}

void EditHisAcumulados::conectaLookups()
{
    if (m_porRazon) {
        m_razon->setLookupDataset(lookup("cdsRSocial"));
    }
    m_concepto->setLookupDataset(lookup("cdsConceptos"));
}

void EditHisAcumulados::cancelarCambios()
{
    EditHistorial::cancelarCambios();
    if (m_porRazon && !historia().isEditing()) {
        historia().refrescar();
    }
}

void EditHisAcumulados::hideEvent(QHideEvent *event)
{
    EditHistorial::hideEvent(event);
    if (m_porRazon && historia().isActive() && !historia().isEditing()) {
        historia().refrescar();
    }
}

// ---- Vacation closing -----------------------------------------------------------------------

EditHisCierre::EditHisCierre(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::HisVacacion, "EditHisCierre", "Cierre de Vacaciones", 18, 363000, parent)
{
    auto *fecha = control<VelaDBFecha>("VA_FEC_INI");
    renglon("Fecha de &Cierre:", fecha);
    for (const auto &[campo, etiqueta] : std::initializer_list<std::pair<const char *, const char *>>{
             {"VA_D_GOZO", "Derecho de &Gozo:"},
             {"VA_D_PAGO", "Derecho de &Pago:"},
             {"VA_D_PRIMA", "Derecho de P&rima Vac.:"}}) {
        auto *dias = control<VelaDBNumero>(campo);
        dias->setMascaraNumerica(MascaraNumerica::mnDias);
        renglon(etiqueta, dias);
    }
    auto *comenta = control<VelaDBEdit>("VA_COMENTA");
    comenta->setMaxLength(100);
    renglon("&Observaciones:", comenta);
    auto *global = control<CheckTabla>("VA_GLOBAL");
    global->setReadOnlyBound(true);
    global->setEnabled(false);
    renglon("Registro global:", global);
    setFirstControl(fecha);
    resize(420, 260);
}

// ---- Vacation plan ------------------------------------------------------------------------

namespace {

constexpr int kPlanDerecho = 508;
constexpr int kPlanAyuda = 272000;
constexpr int kPlanAutorizar = 32;
constexpr int kPlanPeriodo = 64;
constexpr int kPlanProcesada = 3;

VelaLookupDataSet *planEmpleados(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    auto *empleados =
        c.cdsEmpleadoLookup ? dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup()) : nullptr;
    if (empleados != nullptr) {
        empleados->conectar();
    }
    return empleados;
}

} // namespace

RegPlanVacacion::RegPlanVacacion(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::PlanVacacion, "RegPlanVacacion", "Solicitar Vacaciones", kPlanDerecho,
                    kPlanAyuda, parent)
{
    // The plan holds every employee's requests: the row's employee is the one in the form, not
    // the active employee of the header.
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    m_empleado = control<VelaDBKeyLookup>("CB_CODIGO");
    renglon("&Empleado:", m_empleado);
    renglon("&Salida:", control<VelaDBFecha>("VP_FEC_INI"));
    renglon("&Regresa:", control<VelaDBFecha>("VP_FEC_FIN"));
    auto *dias = control<VelaDBNumero>("VP_DIAS");
    dias->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("&Días gozados:", dias);
    auto *anteriores = control<VelaDBNumero>("VP_SAL_ANT");
    anteriores->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("Años anteriores:", anteriores);
    auto *proporcional = control<VelaDBNumero>("VP_SAL_PRO");
    proporcional->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("Proporcional:", proporcional);
    renglon("Observaciones:", control<MemoTabla>("VP_SOL_COM"));
    setFirstControl(m_empleado);
    resize(460, 360);
}

void RegPlanVacacion::conectaLookups()
{
    m_empleado->setLookupDataset(planEmpleados(dm()));
}

EditPlanVacacion::EditPlanVacacion(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::PlanVacacion, "EditPlanVacacion", "Solicitud de Vacaciones", kPlanDerecho,
                    kPlanAyuda, parent)
{
    // The request's employee, by number and name: he need not be the active employee.
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    m_empleado = control<VelaDBKeyLookup>("CB_CODIGO");
    m_empleado->setEnabled(false);
    renglon("Empleado:", m_empleado);
    m_status = control<VelaDBKeyCombo>("VP_STATUS");
    m_status->setLlaveNumerica(true);
    m_status->setListaFija(ListasFijas::lfStatusPlanVacacion);
    renglon("&Status:", m_status);
    renglon("&Salida:", control<VelaDBFecha>("VP_FEC_INI"));
    renglon("&Regresa:", control<VelaDBFecha>("VP_FEC_FIN"));
    auto *dias = control<VelaDBNumero>("VP_DIAS");
    dias->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("&Días:", dias);
    renglon("Años anteriores:", control<VelaDBTextBox>("VP_SAL_ANT"));
    renglon("Proporcional:", control<VelaDBTextBox>("VP_SAL_PRO"));
    auto *solicitud = control<VelaDBTextBox>("VP_SOL_COM");
    renglon(" Observaciones ", solicitud);
    renglon("Solicita:", control<VelaDBTextBox>("USR_SOL_DES"));
    renglon("Fecha:", control<VelaDBTextBox>("VP_SOL_FEC"));
    renglon("Autoriza:", control<VelaDBTextBox>("USR_AUT_DES"));
    renglon("Fecha de autorización:", control<VelaDBTextBox>("VP_AUT_FEC"));
    m_procesada = new QLabel(areaEdicion());
    m_procesada->setObjectName(QStringLiteral("txtProcesada"));
    renglon("Procesada:", m_procesada);
    renglon("Observaciones de autorización:", control<VelaDBEdit>("VP_AUT_COM"));
    auto *grupo = new QGroupBox(QStringLiteral(" Periodo de pago "), areaEdicion());
    grupo->setObjectName(QStringLiteral("gpbxSeccPerPago"));
    auto *formaPeriodo = new QFormLayout(grupo);
    m_automatico = new QRadioButton(QStringLiteral("Automático ( Calculado por el sistema )"), grupo);
    m_automatico->setObjectName(QStringLiteral("RBAutomatico"));
    m_automatico->setChecked(true);
    m_especifica = new QRadioButton(QStringLiteral("Especificar periodo"), grupo);
    m_especifica->setObjectName(QStringLiteral("RBEspecPeriodo"));
    formaPeriodo->addRow(m_automatico);
    formaPeriodo->addRow(m_especifica);
    m_campos = new QWidget(grupo);
    auto *formaCampos = new QFormLayout(m_campos);
    auto *year = creaControlCampo<VelaDBNumero>("VP_NOMYEAR", m_campos, dataSource());
    year->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    formaCampos->addRow(QString::fromUtf8("Año:"), year);
    auto *tipo = creaControlCampo<VelaDBKeyCombo>("VP_NOMTIPO", m_campos, dataSource());
    tipo->setLlaveNumerica(true);
    tipo->setListaFija(ListasFijas::lfTipoPeriodo);
    formaCampos->addRow(QStringLiteral("Tipo:"), tipo);
    m_numero = creaControlCampo<VelaDBKeyLookup>("VP_NOMNUME", m_campos, dataSource());
    formaCampos->addRow(QString::fromUtf8("Número:"), m_numero);
    formaPeriodo->addRow(m_campos);
    m_periodo = grupo;
    forma()->addRow(grupo);
    setFirstControl(m_status);
    resize(520, 600);
    connect(m_status, &VelaKeyCombo::cambio, this, &EditPlanVacacion::statusCambio);
    connect(m_automatico, &QRadioButton::clicked, this, &EditPlanVacacion::periodoClick);
    connect(m_especifica, &QRadioButton::clicked, this, &EditPlanVacacion::periodoClick);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("VP_PAGO_US") ||
            campo->fieldName() == QLatin1String("VP_STATUS")) {
            habilita();
        }
        if (campo != nullptr && (campo->fieldName() == QLatin1String("VP_NOMYEAR") ||
                                 campo->fieldName() == QLatin1String("VP_NOMTIPO"))) {
            sincronizaPeriodos("VP_", m_numero);
            filtraPeriodos();
        }
    });
    connect(m_numero, &VelaKeyLookup::validKey, this, &EditPlanVacacion::filtraPeriodos);
}

void EditPlanVacacion::conectaLookups()
{
    m_empleado->setLookupDataset(planEmpleados(dm()));
    m_numero->setLookupDataset(periodos());
}

void EditPlanVacacion::showEvent(QShowEvent *event)
{
    EditHistorial::showEvent(event);
    m_periodo->setVisible(ServiciosForma::actuales().derecho(kPlanDerecho, kPlanPeriodo));
    sincronizaPeriodos("VP_", m_numero);
    filtraPeriodos();
    habilita();
}

void EditPlanVacacion::hideEvent(QHideEvent *event)
{
    filtraPeriodosAbiertos(m_numero, false);
    EditHistorial::hideEvent(event);
}

// Only open periods, unless the user may choose periods of any status.
void EditPlanVacacion::filtraPeriodos()
{
    filtraPeriodosAbiertos(m_numero, true);
}

void EditPlanVacacion::habilita()
{
    const VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    const int status = ds.field(QStringLiteral("VP_STATUS")).asInteger();
    const bool procesada = status == kPlanProcesada;
    const bool autorizada = m_status->llaveEntero() == 1;
    const bool especifica = ds.field(QStringLiteral("VP_PAGO_US")).asString() == QLatin1String("S");
    if (!ds.isEditing()) {
        m_poniendo = true;
        (especifica ? m_especifica : m_automatico)->setChecked(true);
        m_poniendo = false;
    }
    m_campos->setEnabled(especifica && autorizada);
    m_automatico->setEnabled(autorizada);
    m_especifica->setEnabled(autorizada);
    m_status->setEnabled(!procesada && ServiciosForma::actuales().derecho(kPlanDerecho, kPlanAutorizar));
    dataSource()->setAutoEdit(!procesada && checkDerechos(kBitModificacion));
    QString periodo;
    if (procesada) {
        periodo = QStringLiteral("%1 %2 #%3")
                      .arg(obtieneElemento(ListasFijas::lfTipoPeriodo,
                                           ds.field(QStringLiteral("VP_NOMTIPO")).asInteger()))
                      .arg(ds.field(QStringLiteral("VP_NOMYEAR")).asInteger())
                      .arg(ds.field(QStringLiteral("VP_NOMNUME")).asInteger());
    }
    m_procesada->setText(periodo);
}

void EditPlanVacacion::statusCambio()
{
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    if (m_status->llaveEntero() == kPlanProcesada) {
        const int anterior = ds.isEditing() ? ds.field(QStringLiteral("VP_STATUS")).oldValue().toInt()
                                            : ds.field(QStringLiteral("VP_STATUS")).asInteger();
        const int regreso = anterior == kPlanProcesada ? 0 : anterior;
        if (ds.isEditing()) {
            ds.field(QStringLiteral("VP_STATUS")).setAsInteger(regreso);
        }
        m_status->setLlaveEntero(regreso);
        dialogoError(windowTitle(), QStringLiteral("El status no puede cambiar a Procesada"), 0);
    }
    habilita();
}

void EditPlanVacacion::periodoClick()
{
    if (m_poniendo) {
        return;
    }
    VelaClientDataSet &ds = historia();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("VP_PAGO_US"))
        .setAsString(m_especifica->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    habilita();
}

} // namespace cardo
