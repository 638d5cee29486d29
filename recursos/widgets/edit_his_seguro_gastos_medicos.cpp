/*
 * Edits one enrolment of the active employee, or of a relative, in a medical expenses policy.
 * Bound controls exchange values with their fields by object name; the reference, insured, type,
 * relative, status and company cost controls are unbound, so habilitaControles loads them, and
 * slots or escribirCambios write them back. Choosing a policy fills the references, and the chosen
 * reference brings dates, fixed cost and order. Data notices enter through cambioCampo. Two flags,
 * m_navegando and m_escribiendo, keep values shown by code from being taken for input of the user.
 */
#include "recursos/widgets/edit_his_seguro_gastos_medicos.h"

#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/seguros_gastos_medicos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/grupo_radios.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_key_combo.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace cardo {

namespace {

const char *const kSgmCaption = "Seguro de Gastos Médicos";
const char *const kSgmCaptionStatus = "Seguro Gastos Médicos";
const char *const kSgmNoVigente = "La Póliza : %1 no está vigente a la fecha actual";
const char *const kSgmSinParientes = "No existen Parientes para Asignar";
// Whether a policy is active or expired follows from its dates, so statusElegido refuses these two
// choices with a message instead of storing them.
const char *const kSgmSinVencida =
    "No se puede asignar el status de Vencida, este se determina por el rango de fechas";
const char *const kSgmSinActiva =
    "No se puede asignar el status de Activa, este se determina por el rango de fechas";
const char *const kSgmSeleccionaPariente = "Seleccionar Pariente";
const char *const kSgmReparto =
    "Capturar el Costo del Empleado ó Empresa para repartir el Total a Pagar de la Póliza";
const char *const kSgmSinModificar = "No Tiene Permiso para Modificar";
const char *const kSgmSinModificarVencidas = "No Tiene Permiso Para Modificar Pólizas Vencidas";
const char *const kSgmSinBorrar = "No Tiene Permisos para Borrar";
const char *const kSgmSinBorrarVencidas = "No Tiene Permisos para Borrar Pólizas Vencidas";
const char *const kSgmTablas = "Tablas de Cotización";
// The relations that llenaParientes lets through, as stored in PA_RELACIO.
constexpr int kSgmRelacionHijo = 3;
constexpr int kSgmRelacionEsposo = 4;
constexpr int kSgmObservaMaximo = 255;

// Creates a control named after its field and adds it to the list that conectaDatos binds. A
// control made any other way stays unbound and has to be filled by hand.
template <class Control>
Control *sgmControl(const char *campo, QWidget *padre, std::vector<QWidget *> &controles)
{
    auto *c = new Control(padre);
    c->setObjectName(QString::fromLatin1(campo));
    controles.push_back(c);
    return c;
}

// A plain label, not bound to data. Some carry a field's name, but their text changes only where
// this class sets it.
QLabel *sgmTexto(const char *nombre, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}

// A missing field or a null counts as zero, so an enrolment without one of its costs can still be
// added up.
Currency sgmMonto(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? Currency() : Currency::fromDouble(f->asFloat());
}

// Brings amounts to four decimals before they are stored or compared: 10.00006 becomes 100000.6,
// rounds to 100001 and returns as 10.0001. Without it, tiny floating point remainders could make
// equal sums look different.
double sgmRedondea4(double valor)
{
    return std::round(valor * 10000.0) / 10000.0;
}

} // namespace

// Builds and connects only; data sets are attached in conectaDatos, and the unbound controls get
// their values from habilitaControles.
EditHisSeguroGastosMedicos::EditHisSeguroGastosMedicos(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditHisSeguroGastosMedicos"));
    setWindowTitle(QString::fromUtf8(kSgmCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(10, 6, 10, 6);
    vertical->setSpacing(6);

    // The policy and its validity.
    auto *arriba = new QGridLayout();
    arriba->setVerticalSpacing(4);
    vertical->addLayout(arriba);
    m_poliza = sgmControl<VelaDBKeyLookup>("PM_CODIGO", area, m_controles);
    m_poliza->setWidthLlave(90);
    arriba->addWidget(new QLabel(QString::fromUtf8("Código:"), area), 0, 0);
    arriba->addWidget(m_poliza, 0, 1, 1, 3);
    m_numero = sgmTexto("PM_NUMERO", area);
    arriba->addWidget(new QLabel(QString::fromUtf8("Póliza:"), area), 1, 0);
    arriba->addWidget(m_numero, 1, 1);
    // Not bound: its items depend on the policy code, and the choice reaches PV_REFEREN only in
    // escribirCambios.
    m_referencia = new QComboBox(area);
    m_referencia->setObjectName(QStringLiteral("PV_REFEREN"));
    m_referencia->setMinimumWidth(120);
    arriba->addWidget(new QLabel(QStringLiteral("Referencia:"), area), 1, 2);
    arriba->addWidget(m_referencia, 1, 3);
    m_vigencia = sgmTexto("Vigencia", area);
    arriba->addWidget(new QLabel(QStringLiteral("Vigencia:"), area), 2, 0);
    arriba->addWidget(m_vigencia, 2, 1);
    auto *orden = sgmControl<VelaDBNumero>("EP_ORDEN", area, m_controles);
    orden->setMascaraNumerica(MascaraNumerica::mnDias);
    arriba->addWidget(new QLabel(QStringLiteral("Orden:"), area), 2, 2);
    arriba->addWidget(orden, 2, 3);
    m_condiciones = sgmTexto("Condiciones", area);
    m_condiciones->setWordWrap(true);
    arriba->addWidget(new QLabel(QStringLiteral("Condiciones:"), area), 3, 0);
    arriba->addWidget(m_condiciones, 3, 1, 1, 3);
    arriba->setColumnStretch(1, 1);
    arriba->setColumnStretch(3, 1);

    // Who is insured.
    auto *asegurados = new QHBoxLayout();
    vertical->addLayout(asegurados);
    // The position of each option is also the value stored: 0 for the employee and 1 for a
    // relative. Reordering the texts would change the meaning of saved records. The same holds for
    // the type group below.
    m_asegurado = new GrupoRadios(QStringLiteral(" Asegurado "),
                                  {QStringLiteral("Empleado"), QStringLiteral("Pariente")}, area);
    m_asegurado->setObjectName(QStringLiteral("EP_ASEGURA"));
    asegurados->addWidget(m_asegurado);
    m_tipo = new GrupoRadios(QStringLiteral(" Tipo "),
                             {QStringLiteral("Titular"), QStringLiteral("Dependiente")}, area);
    m_tipo->setObjectName(QStringLiteral("EP_TIPO"));
    asegurados->addWidget(m_tipo);
    auto *parientes = new QVBoxLayout();
    m_parienteLabel = new QLabel(QStringLiteral("Pariente:"), area);
    m_pariente = new QComboBox(area);
    m_pariente->setObjectName(QStringLiteral("Pariente"));
    m_pariente->setMinimumWidth(240);
    m_parienteLabel->setBuddy(m_pariente);
    parientes->addStretch(1);
    parientes->addWidget(m_parienteLabel);
    parientes->addWidget(m_pariente);
    parientes->addStretch(1);
    asegurados->addLayout(parientes, 1);

    // The enrolment.
    auto *inscripcion = new QGridLayout();
    inscripcion->setVerticalSpacing(4);
    vertical->addLayout(inscripcion);
    auto *certificado = sgmControl<VelaDBEdit>("EP_CERTIFI", area, m_controles);
    inscripcion->addWidget(new QLabel(QStringLiteral("Certificado:"), area), 0, 0);
    inscripcion->addWidget(certificado, 0, 1);
    // An unbound combo on purpose of the flow: statusElegido must be able to refuse a choice
    // before it reaches EP_STATUS.
    m_status = new VelaKeyCombo(area);
    m_status->setObjectName(QStringLiteral("EP_STATUS"));
    m_status->setListaFija(ListasFijas::lfStatusSGM);
    inscripcion->addWidget(new QLabel(QStringLiteral("Status:"), area), 0, 2);
    inscripcion->addWidget(m_status, 0, 3);
    auto *inicio = sgmControl<VelaDBFecha>("EP_FEC_INI", area, m_controles);
    inscripcion->addWidget(new QLabel(QStringLiteral("Inicio:"), area), 1, 0);
    inscripcion->addWidget(inicio, 1, 1);
    auto *fin = sgmControl<VelaDBFecha>("EP_FEC_FIN", area, m_controles);
    inscripcion->addWidget(new QLabel(QStringLiteral("Fin:"), area), 1, 2);
    inscripcion->addWidget(fin, 1, 3);
    auto *endosoAlta = sgmControl<VelaDBEdit>("EP_END_ALT", area, m_controles);
    inscripcion->addWidget(new QLabel(QStringLiteral("Endoso Alta:"), area), 2, 0);
    inscripcion->addWidget(endosoAlta, 2, 1);
    inscripcion->setColumnStretch(1, 1);
    inscripcion->setColumnStretch(3, 1);

    m_paginas = new QTabWidget(area);
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas, 1);

    m_costos = new QWidget(m_paginas);
    m_costos->setObjectName(QStringLiteral("Costos"));
    auto *costos = new QGridLayout(m_costos);
    costos->setVerticalSpacing(4);
    auto *fijo = sgmControl<VelaDBNumero>("EP_CFIJO", m_costos, m_controles);
    fijo->setMascaraNumerica(MascaraNumerica::mnPesos);
    costos->addWidget(new QLabel(QStringLiteral("Costo Fijo:"), m_costos), 0, 0);
    costos->addWidget(fijo, 0, 1);
    auto *costoPoliza = sgmControl<VelaDBNumero>("EP_CPOLIZA", m_costos, m_controles);
    costoPoliza->setMascaraNumerica(MascaraNumerica::mnPesos);
    costos->addWidget(new QLabel(QString::fromUtf8("Costo Póliza:"), m_costos), 1, 0);
    costos->addWidget(costoPoliza, 1, 1);
    m_buscaTabla = new QToolButton(m_costos);
    m_buscaTabla->setObjectName(QStringLiteral("bbtnBuscarTablaCotizacion"));
    m_buscaTabla->setText(QStringLiteral("..."));
    m_buscaTabla->setToolTip(QString::fromUtf8(kSgmTablas));
    costos->addWidget(m_buscaTabla, 1, 2);
    m_tabla = new QLabel(m_costos);
    m_tabla->setObjectName(QStringLiteral("TablaCotizacion"));
    costos->addWidget(m_tabla, 1, 3);
    m_total = sgmTexto("TotalPagar", m_costos);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    costos->addWidget(new QLabel(QStringLiteral("Total a Pagar:"), m_costos), 2, 0);
    costos->addWidget(m_total, 2, 1);
    auto *costoEmpleado = sgmControl<VelaDBNumero>("EP_CTITULA", m_costos, m_controles);
    costoEmpleado->setMascaraNumerica(MascaraNumerica::mnPesos);
    costos->addWidget(new QLabel(QStringLiteral("Costo Empleado:"), m_costos), 3, 0);
    costos->addWidget(costoEmpleado, 3, 1);
    // The company's share has no field of its own. It is what remains of the total after the
    // employee's share, and an entry here is turned back into EP_CTITULA.
    m_costoEmpresa = new VelaNumero(m_costos);
    m_costoEmpresa->setObjectName(QStringLiteral("txtCEMPRES"));
    m_costoEmpresa->setMascaraNumerica(MascaraNumerica::mnPesos);
    costos->addWidget(new QLabel(QStringLiteral("Costo Empresa:"), m_costos), 4, 0);
    costos->addWidget(m_costoEmpresa, 4, 1);
    costos->setColumnStretch(3, 1);
    costos->setRowStretch(5, 1);
    m_paginas->addTab(m_costos, QStringLiteral("Costos"));

    auto *observaciones = new QWidget(m_paginas);
    auto *observaLayout = new QVBoxLayout(observaciones);
    auto *observa = sgmControl<MemoTabla>("EP_OBSERVA", observaciones, m_controles);
    observa->setMaxLength(kSgmObservaMaximo);
    observaLayout->addWidget(observa);
    m_paginas->addTab(observaciones, QStringLiteral("Observaciones"));

    m_cancelacion = new QWidget(m_paginas);
    m_cancelacion->setObjectName(QString::fromUtf8("Cancelacion"));
    auto *cancela = new QFormLayout(m_cancelacion);
    cancela->setVerticalSpacing(4);
    auto *fechaCancela = sgmControl<VelaDBFecha>("EP_CAN_FEC", m_cancelacion, m_controles);
    cancela->addRow(QStringLiteral("Fecha:"), fechaCancela);
    auto *montoCancela = sgmControl<VelaDBNumero>("EP_CAN_MON", m_cancelacion, m_controles);
    montoCancela->setMascaraNumerica(MascaraNumerica::mnPesos);
    cancela->addRow(QStringLiteral("Monto de endoso:"), montoCancela);
    auto *motivo = sgmControl<VelaDBEdit>("EP_CAN_MOT", m_cancelacion, m_controles);
    cancela->addRow(QStringLiteral("Motivo:"), motivo);
    auto *endosoCancela = sgmControl<VelaDBEdit>("EP_END_CAN", m_cancelacion, m_controles);
    cancela->addRow(QStringLiteral("Endoso Cancelado:"), endosoCancela);
    // Kept as a group as well, because these four are switched by the status and not just by the
    // user's rights.
    m_camposCancelacion = {fechaCancela, montoCancela, motivo, endosoCancela};
    m_paginas->addTab(m_cancelacion, QString::fromUtf8("Cancelación"));

    auto *pie = new QHBoxLayout();
    vertical->addLayout(pie);
    m_modifico = sgmTexto("US_DESCRIP", area);
    pie->addWidget(new QLabel(QString::fromUtf8("Modificó:"), area));
    pie->addWidget(m_modifico, 1);
    auto *registro = sgmControl<VelaDBTextBox>("EP_FEC_REG", area, m_controles);
    registro->setFrameShape(QFrame::StyledPanel);
    registro->setMinimumWidth(90);
    pie->addWidget(new QLabel(QStringLiteral("Modificado:"), area));
    pie->addWidget(registro);

    // The controls governed by the user's rights. The list also holds the relative, type and
    // cancellation controls, so code that enables it must afterwards narrow those again by the
    // record's own conditions.
    m_editables = {m_poliza, m_referencia,  m_asegurado,    m_tipo,  m_pariente, certificado,  costoPoliza,
                   fijo,     costoEmpleado, m_costoEmpresa, observa, m_status,   fechaCancela, montoCancela,
                   motivo,   endosoCancela, inicio,         fin,     endosoAlta, orden,        m_buscaTabla};

    setFirstControl(m_poliza);
    resize(640, 560);

    connect(m_poliza, &VelaKeyLookup::validKey, this, enSlot(this, [this] { polizaSalida(); }));
    // For the two combos Qt emits activated only when the user chooses, so filling them from code
    // does not run these slots.
    connect(m_referencia, &QComboBox::activated, this, enSlot(this, [this] { referenciaElegida(); }));
    connect(m_status, &QComboBox::activated, this, enSlot(this, [this] { statusElegido(); }));
    connect(m_asegurado, &GrupoRadios::cambio, this,
            [this](int i) { atrapaError(windowTitle(), [&] { aseguradoElegido(i); }); });
    connect(m_tipo, &GrupoRadios::cambio, this,
            [this](int i) { atrapaError(windowTitle(), [&] { tipoElegido(i); }); });
    // Choosing a relative only starts the edit; the key of the relative is written in
    // escribirCambios.
    connect(m_pariente, &QComboBox::activated, this, enSlot(this, [this] { ponEnEdicion(); }));
    // The flag is up while muestraCostoEmpresa shows a computed value. Without this test, merely
    // displaying a record would write EP_CTITULA and put the record in edit.
    connect(m_costoEmpresa, &VelaNumero::valueChanged, this, enSlot(this, [this] {
                if (!m_escribiendo) {
                    costoEmpresaSalida();
                }
            }));
    connect(m_buscaTabla, &QToolButton::clicked, this, enSlot(this, [this] { buscaTablaCotizacion(); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) { cambioCampo(campo); });
}

EditHisSeguroGastosMedicos::~EditHisSeguroGastosMedicos()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Returns null when the context offers no catalogues, has none by that name or gives a data set of
// another class. Callers have to allow for that.
VelaLookupDataSet *EditHisSeguroGastosMedicos::catalogo(const char *nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
}

ClientDataSet &EditHisSeguroGastosMedicos::polizas() const
{
    return m_dm.cdsHisSGM();
}

// The relatives are connected before llenaParientes, which leaves an empty list when they are
// closed, and the policy data set is attached before the controls are bound to its source.
void EditHisSeguroGastosMedicos::conectaDatos()
{
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    // Refreshed at each connection, so that the lookup offers the policies as they are now.
    VelaLookupDataSet *catalogoPolizas = catalogo("cdsSegGastosMed");
    if (catalogoPolizas != nullptr) {
        catalogoPolizas->refrescar();
    }
    m_poliza->setLookupDataset(catalogoPolizas);
    VelaClientDataSet &p = m_dm.cdsHisSGM();
    p.conectar();
    m_dm.cdsEmpParientes().conectar();
    dataSource()->setDataSet(&p);
    enlazaControlesPorNombre(m_controles, dataSource());
    llenaParientes();
}

// Reopening starts from the cost page and forgets the name of the last quotation table, which is
// shown only as a hint and not stored in the enrolment.
void EditHisSeguroGastosMedicos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    muestraTotal();
    habilitaControles();
    m_paginas->setCurrentWidget(m_costos);
    m_tabla->clear();
}

bool EditHisSeguroGastosMedicos::enEdicion() const
{
    const ClientDataSet &p = polizas();
    return p.state() == DataSetState::Edit || p.state() == DataSetState::Insert;
}

// Acts only from Browse: a record being inserted stays an insert, and a closed data set is left
// alone.
void EditHisSeguroGastosMedicos::ponEnEdicion()
{
    ClientDataSet &p = polizas();
    if (p.state() == DataSetState::Browse) {
        p.edit();
    }
}

// Judges the stored status and not the combo, so a choice not yet accepted does not change which
// rights apply. Without a record the answer is no.
bool EditHisSeguroGastosMedicos::esVencida() const
{
    const ClientDataSet &p = polizas();
    return p.isActive() && !p.isEmpty() && p.field(QStringLiteral("EP_STATUS")).asInteger() == kStatusVencida;
}

bool EditHisSeguroGastosMedicos::derecho(int bit) const
{
    return ServiciosForma::actuales().derecho(kDerecho, bit);
}

// Rebuilds the combo and m_parientes together; entry i of one describes entry i of the other, so
// both must be filled and cleared as a pair. The former choice is lost, and callers that need it
// must select it again.
void EditHisSeguroGastosMedicos::llenaParientes()
{
    m_pariente->clear();
    m_parientes.clear();
    ClientDataSet &parientes = m_dm.cdsEmpParientes();
    if (!parientes.isActive()) {
        return;
    }
    // Only the children and spouses can be insured.
    const ClientDataSet::ControlsDisabled quietos(parientes);
    // The relatives are shared with the module, so their cursor is put back after the walk,
    // provided the remembered record still exists.
    const RecordId marca = parientes.isEmpty() ? kNoRecord : parientes.bookmark();
    for (parientes.first(); !parientes.eof(); parientes.next()) {
        const int relacion = parientes.field(QStringLiteral("PA_RELACIO")).asInteger();
        if (relacion != kSgmRelacionHijo && relacion != kSgmRelacionEsposo) {
            continue;
        }
        m_pariente->addItem(parientes.field(QStringLiteral("PA_NOMBRE")).asString().trimmed() +
                            QStringLiteral(" ( ") + obtieneElemento(ListasFijas::lfTipoPariente, relacion) +
                            QStringLiteral(" )"));
        // Relation and folio together identify a relative, so both are kept.
        m_parientes.push_back({relacion, parientes.field(QStringLiteral("PA_FOLIO")).asInteger()});
    }
    if (marca != kNoRecord && parientes.bookmarkValid(marca)) {
        parientes.gotoBookmark(marca);
    }
    // QComboBox selects the first item added to an empty list. Undoing that forces a deliberate
    // choice, which the checks in escribirCambios and buscaTablaCotizacion rely on.
    m_pariente->setCurrentIndex(-1);
}

// Refilling the list also drops any relative chosen before. The warning appears only when
// relatives are wanted and there is none to offer.
void EditHisSeguroGastosMedicos::habilitaParientes(bool habilitar)
{
    m_parienteLabel->setEnabled(habilitar);
    m_pariente->setEnabled(habilitar);
    m_tipo->setEnabled(habilitar);
    llenaParientes();
    if (habilitar && m_pariente->count() == 0) {
        dialogoAdvertencia(QString::fromUtf8(kSgmCaption), QString::fromUtf8(kSgmSinParientes), 0,
                           MsgDlgBtn::mbOK);
    }
}

// Leaves the combo empty when the code is blank or the validity catalogue is unavailable;
// polizaSalida takes an empty combo as a policy that cannot be used. Callers set the selection
// themselves.
void EditHisSeguroGastosMedicos::llenaReferencias(const QString &codigo)
{
    m_referencia->clear();
    VelaLookupDataSet *vigencias = catalogo("cdsVigenciasSGM");
    if (codigo.trimmed().isEmpty() || vigencias == nullptr || !vigencias->isActive()) {
        return;
    }
    // The walk runs with the bound controls quiet and ends by restoring the catalogue's position.
    const ClientDataSet::ControlsDisabled quietos(*vigencias);
    const RecordId marca = vigencias->isEmpty() ? kNoRecord : vigencias->bookmark();
    for (vigencias->first(); !vigencias->eof(); vigencias->next()) {
        if (vigencias->field(QStringLiteral("PM_CODIGO")).asString() == codigo) {
            m_referencia->addItem(vigencias->field(QStringLiteral("PV_REFEREN")).asString());
        }
    }
    if (marca != kNoRecord && vigencias->bookmarkValid(marca)) {
        vigencias->gotoBookmark(marca);
    }
}

// Code and reference together identify a validity period. Finding it moves the catalogue's cursor
// to that row, and the texts are read from there; if it is not found, both labels are cleared so
// that they do not describe another policy.
void EditHisSeguroGastosMedicos::muestraVigencia(const QString &codigo, const QString &referencia)
{
    VelaLookupDataSet *vigencias = catalogo("cdsVigenciasSGM");
    if (codigo.trimmed().isEmpty() || vigencias == nullptr || !vigencias->isActive() ||
        !vigencias->locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                           {OleVariant(codigo), OleVariant(referencia)})) {
        m_vigencia->clear();
        m_condiciones->clear();
        return;
    }
    m_vigencia->setText(vigencias->field(QStringLiteral("PV_FEC_INI")).asString() + QStringLiteral("  a:  ") +
                        vigencias->field(QStringLiteral("PV_FEC_FIN")).asString());
    m_condiciones->setText(vigencias->field(QStringLiteral("PV_CONDIC")).asString());
}

// Copies the terms of the chosen validity into the enrolment, replacing dates, fixed cost and
// order already there. Outside an edit it writes nothing and just shows the validity.
void EditHisSeguroGastosMedicos::aplicaReferencia()
{
    ClientDataSet &p = polizas();
    const QString codigo = p.field(QStringLiteral("PM_CODIGO")).asString();
    const QString referencia = m_referencia->currentText();
    VelaLookupDataSet *vigencias = catalogo("cdsVigenciasSGM");
    if (vigencias != nullptr && vigencias->isActive() && enEdicion() &&
        vigencias->locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                          {OleVariant(codigo), OleVariant(referencia)})) {
        const ContextoRecursos &c = m_dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        const DateTime desde = vigencias->field(QStringLiteral("PV_FEC_INI")).asDateTime();
        // The cover starts on the later of today and the policy's first day. For a policy from 1
        // January, enrolling on 10 March starts on 10 March, while enrolling the December before
        // starts on 1 January.
        p.field(QStringLiteral("EP_FEC_INI")).setAsDateTime(hoy.days() > desde.days() ? hoy : desde);
        p.field(QStringLiteral("EP_FEC_FIN"))
            .setAsDateTime(vigencias->field(QStringLiteral("PV_FEC_FIN")).asDateTime());
        p.field(QStringLiteral("EP_CFIJO"))
            .setAsFloat(vigencias->field(QStringLiteral("PV_CFIJO")).asFloat());
        // The new enrolment goes after the highest order used for this policy and reference: with
        // 4 as the highest, it gets 5.
        p.field(QStringLiteral("EP_ORDEN"))
            .setAsInteger(SegurosGastosMedicosRecursos(m_dm).getMaxOrdenPolizas(codigo, referencia) + 1);
    }
    muestraVigencia(codigo, referencia);
}

// Runs when a policy code has been accepted, and matters only in an edit, since it fills fields
// that depend on the code.
void EditHisSeguroGastosMedicos::polizaSalida()
{
    if (!enEdicion()) {
        return;
    }
    ClientDataSet &p = polizas();
    Field &codigo = p.field(QStringLiteral("PM_CODIGO"));
    const QString valor = codigo.asString();
    if (valor.trimmed().isEmpty()) {
        m_numero->clear();
        m_referencia->clear();
        m_referencia->setCurrentIndex(-1);
        m_vigencia->clear();
        m_condiciones->clear();
        return;
    }
    // When an existing record keeps its stored code, its dates, cost and order must not be
    // replaced by the policy's. An insert always goes on, because it has nothing saved to protect.
    const OleVariant leido = codigo.oldValue();
    if (p.state() != DataSetState::Insert && !leido.isNull() && valor == leido.toString()) {
        return;
    }
    llenaReferencias(valor);
    VelaLookupDataSet *catalogoPolizas = catalogo("cdsSegGastosMed");
    // With no reference there is no validity to enrol in. The code stays visible for correction,
    // the focus returns to it, and the message uses the description, or the code itself when there
    // is none.
    if (m_referencia->count() == 0) {
        m_numero->clear();
        m_poliza->setFocus(Qt::OtherFocusReason);
        const QString descripcion =
            catalogoPolizas != nullptr ? catalogoPolizas->getDescripcion(valor) : QString();
        dialogoAdvertencia(QString::fromUtf8(kSgmCaption),
                           QString::fromUtf8(kSgmNoVigente).arg(descripcion.isEmpty() ? valor : descripcion),
                           0, MsgDlgBtn::mbOK);
        return;
    }
    if (catalogoPolizas != nullptr && catalogoPolizas->isActive() &&
        catalogoPolizas->locate(QStringLiteral("PM_CODIGO"), OleVariant(valor))) {
        m_numero->setText(catalogoPolizas->field(QStringLiteral("PM_NUMERO")).asString());
    }
    // Proposes the last reference in the catalogue's order; with three of them that is index 2.
    m_referencia->setCurrentIndex(m_referencia->count() - 1);
    aplicaReferencia();
}

// The edit starts only if the choice differs from the stored reference. Picking the same one while
// browsing therefore leaves the record untouched, as aplicaReferencia writes nothing outside an
// edit.
void EditHisSeguroGastosMedicos::referenciaElegida()
{
    ClientDataSet &p = polizas();
    if (m_referencia->currentText() != p.field(QStringLiteral("PV_REFEREN")).asString()) {
        ponEnEdicion();
    }
    aplicaReferencia();
}

// The total is the fixed cost plus the policy cost and is shown only, never stored. Without a
// record it is zero.
void EditHisSeguroGastosMedicos::muestraTotal()
{
    const ClientDataSet &p = polizas();
    const Currency total =
        p.isActive() && !p.isEmpty() ? sgmMonto(p, "EP_CFIJO") + sgmMonto(p, "EP_CPOLIZA") : Currency();
    m_total->setText(formatFloat(QStringLiteral("#,0.00"), total.toDouble()));
}

// With a fixed cost of 1,000, a policy cost of 4,000 and 1,500 paid by the employee, the company
// is shown 3,500.
void EditHisSeguroGastosMedicos::muestraCostoEmpresa()
{
    const ClientDataSet &p = polizas();
    // Raised before the first setValue and lowered on every way out, including the early return,
    // so that the displayed value is not written back.
    m_escribiendo = true;
    const auto fin = qScopeGuard([this] { m_escribiendo = false; });
    if (!p.isActive() || p.isEmpty()) {
        m_costoEmpresa->setValue(0);
        return;
    }
    m_costoEmpresa->setValue(
        (sgmMonto(p, "EP_CFIJO") + sgmMonto(p, "EP_CPOLIZA") - sgmMonto(p, "EP_CTITULA")).toDouble());
}

// The inverse of muestraCostoEmpresa: a total of 5,000 with 3,500 entered for the company stores
// 1,500 for the employee. That change comes back through cambioCampo, where the flag ends the
// circle.
void EditHisSeguroGastosMedicos::costoEmpresaSalida()
{
    ClientDataSet &p = polizas();
    if (!p.isActive()) {
        return;
    }
    ponEnEdicion();
    const Currency empresa = Currency::fromDouble(m_costoEmpresa->value());
    p.field(QStringLiteral("EP_CTITULA"))
        .setAsFloat((sgmMonto(p, "EP_CFIJO") + sgmMonto(p, "EP_CPOLIZA") - empresa).toDouble());
}

// A notice without a field reloads the unbound controls only while browsing; during an edit that
// would throw away choices not yet written to the record.
void EditHisSeguroGastosMedicos::cambioCampo(const Field *campo)
{
    if (campo == nullptr) {
        if (polizas().state() == DataSetState::Browse) {
            habilitaControles();
        }
        muestraModifico();
        return;
    }
    const QString nombre = campo->fieldName();
    // A new cost changes the total but not the split. If the policy cost goes from 4,000 to 4,500,
    // shares of 1,500 and 3,500 no longer add up, and escribirCambios refuses until they are
    // entered anew.
    if (nombre == QLatin1String("EP_CFIJO") || nombre == QLatin1String("EP_CPOLIZA") ||
        nombre == QLatin1String("EP_ORDEN")) {
        muestraTotal();
    } else if (nombre == QLatin1String("EP_CTITULA")) {
        muestraCostoEmpresa();
    }
}

// While a record is being loaded only the list of relatives is prepared. For a choice of the user
// the type follows the insured: the employee becomes Titular (0), a relative Dependiente (1),
// which can then be changed by hand.
void EditHisSeguroGastosMedicos::aseguradoElegido(int indice)
{
    habilitaParientes(indice == 1);
    if (m_navegando) {
        return;
    }
    ponEnEdicion();
    ClientDataSet &p = polizas();
    p.field(QStringLiteral("EP_ASEGURA")).setAsInteger(indice);
    m_tipo->setItemIndex(indice);
    p.field(QStringLiteral("EP_TIPO")).setAsInteger(indice);
}

// A type shown by code during loading must not be written back, hence the early return.
void EditHisSeguroGastosMedicos::tipoElegido(int indice)
{
    if (m_navegando) {
        return;
    }
    ponEnEdicion();
    polizas().field(QStringLiteral("EP_TIPO")).setAsInteger(indice);
}

// Enabling and clearing are separate matters. limpia is passed when the user leaves the cancelled
// status or starts a new record; when a stored record is only being shown it is false, so its data
// is kept.
void EditHisSeguroGastosMedicos::habilitaCancelacion(bool cancelada, bool limpia)
{
    m_cancelacion->setEnabled(cancelada);
    for (QWidget *w : m_camposCancelacion) {
        w->setEnabled(cancelada);
    }
    ClientDataSet &p = polizas();
    if (!cancelada && limpia && enEdicion()) {
        p.field(QStringLiteral("EP_CAN_MON")).setAsFloat(0);
        p.field(QStringLiteral("EP_CAN_MOT")).setAsString(QString());
        p.field(QStringLiteral("EP_END_CAN")).setAsString(QString());
        p.field(QStringLiteral("EP_CAN_FEC")).setAsDateTime(DateTime());
    }
}

// Expired cannot be chosen for a record that is not, nor active for one that is expired. Going
// from expired to cancelled is allowed, and so is choosing again the status the record has.
void EditHisSeguroGastosMedicos::statusElegido()
{
    ClientDataSet &p = polizas();
    if (!p.isActive()) {
        return;
    }
    const int actual = p.isEmpty() ? kStatusActiva : p.field(QStringLiteral("EP_STATUS")).asInteger();
    const int elegido = m_status->valor();
    const char *rechazo = nullptr;
    if (elegido == kStatusVencida && actual != kStatusVencida) {
        rechazo = kSgmSinVencida;
    } else if (elegido == kStatusActiva && actual == kStatusVencida) {
        rechazo = kSgmSinActiva;
    }
    if (rechazo != nullptr) {
        // The combo already shows the refused value, so it is set back to the stored one; the
        // record has not been touched at this point.
        m_status->setValor(actual);
        m_status->setFocus(Qt::OtherFocusReason);
        dialogoAdvertencia(QString::fromUtf8(kSgmCaptionStatus), QString::fromUtf8(rechazo), 0,
                           MsgDlgBtn::mbOK);
        return;
    }
    ponEnEdicion();
    p.field(QStringLiteral("EP_STATUS")).setAsInteger(elegido);
    const bool cancelada = elegido == kStatusCancelada;
    const ContextoRecursos &c = m_dm.contexto();
    // Cancelling proposes the context's current date. Any other status leaves the date empty.
    p.field(QStringLiteral("EP_CAN_FEC"))
        .setAsDateTime(cancelada && c.fechaDefault ? c.fechaDefault() : DateTime());
    habilitaCancelacion(cancelada, true);
    // Turned to only after the page has been enabled, so that the user can fill in the details at
    // once.
    if (cancelada) {
        m_paginas->setCurrentWidget(m_cancelacion);
    }
}

// Gets the policy cost from a quotation table by the insured's sex and age. The checks and the
// search come before ponEnEdicion, so giving up the search leaves the record as it was.
void EditHisSeguroGastosMedicos::buscaTablaCotizacion()
{
    ClientDataSet &p = polizas();
    const bool pariente = m_asegurado->itemIndex() == 1;
    if (pariente && m_pariente->currentIndex() < 0) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSgmSeleccionaPariente), 0);
        return;
    }
    VelaLookupDataSet *tablas = catalogo("cdsTablasAmortizacion");
    if (tablas == nullptr) {
        return;
    }
    tablas->conectar();
    QString codigo;
    QString descripcion;
    if (!tablas->search(QString(), codigo, descripcion) || codigo.trimmed().isEmpty()) {
        return;
    }
    ponEnEdicion();
    QString sexo;
    DateTime nacimiento;
    if (pariente) {
        // The combo's index leads to the relation and folio, and these to the relative's row,
        // where sex and birth date are read.
        const Pariente &elegido = m_parientes[std::size_t(m_pariente->currentIndex())];
        ClientDataSet &parientes = m_dm.cdsEmpParientes();
        if (parientes.locate(QStringLiteral("PA_RELACIO;PA_FOLIO"),
                             {OleVariant(elegido.relacion), OleVariant(elegido.folio)})) {
            sexo = parientes.field(QStringLiteral("PA_SEXO")).asString();
            nacimiento = parientes.field(QStringLiteral("PA_FEC_NAC")).asDateTime();
        }
    } else if (VelaClientDataSet *empleado =
                   m_dm.contexto().cdsEmpleado ? m_dm.contexto().cdsEmpleado() : nullptr;
               empleado != nullptr && empleado->isActive() && !empleado->isEmpty()) {
        sexo = empleado->field(QStringLiteral("CB_SEXO")).asString();
        nacimiento = empleado->field(QStringLiteral("CB_FEC_NAC")).asDateTime();
    }
    // The age is taken at the start of the cover and not today, so that field should be set before
    // the table is consulted.
    const int edad = aniosCompletos(nacimiento, p.field(QStringLiteral("EP_FEC_INI")).asDateTime());
    double costo = 0;
    if (VelaLookupDataSet *costos = catalogo("cdsCostosAmortizacion");
        costos != nullptr && costos->isActive()) {
        const ClientDataSet::ControlsDisabled quietos(*costos);
        for (costos->first(); !costos->eof(); costos->next()) {
            if (costos->field(QStringLiteral("AT_CODIGO")).asString() != codigo) {
                continue;
            }
            // Both ends of the range belong to it: a row from 30 to 35 serves ages 30 and 35
            // alike. The first matching row wins, so overlapping ranges are settled by the order
            // of the rows.
            if (costos->field(QStringLiteral("AC_EDADINI")).asInteger() <= edad &&
                edad <= costos->field(QStringLiteral("AC_EDADFIN")).asInteger()) {
                // "M" takes the men's cost; any other value, an empty one included, takes the
                // women's.
                costo = costos
                            ->field(sexo.trimmed() == QLatin1String("M") ? QStringLiteral("AC_CHOMBRE")
                                                                         : QStringLiteral("AC_CMUJER"))
                            .asFloat();
                break;
            }
        }
    }
    // If no range fits, the cost stored is 0. Writing the field also refreshes the total through
    // cambioCampo.
    p.field(QStringLiteral("EP_CPOLIZA")).setAsFloat(sgmRedondea4(costo));
    m_tabla->setText(descripcion);
    // The total may have changed, so the focus goes to the employee's cost, where the split has to
    // be entered again. The control is found by its field name, which must stay unique here.
    if (QWidget *empleado = findChild<QWidget *>(QStringLiteral("EP_CTITULA"))) {
        empleado->setFocus(Qt::OtherFocusReason);
    }
}

void EditHisSeguroGastosMedicos::habilitaEditables(bool habilitar)
{
    for (QWidget *w : m_editables) {
        w->setEnabled(habilitar);
    }
}

// Brings the unbound controls and the enabled state into line with the data set. Browse loads the
// record, Insert starts from blank controls, and Edit leaves the contents alone and only applies
// the rights.
void EditHisSeguroGastosMedicos::habilitaControles()
{
    BaseEdicion::habilitaControles();
    ClientDataSet &p = polizas();
    // Before conectaDatos the source does not hold the policies yet, so there is nothing to show.
    if (!p.isActive() || dataSource()->dataSet() != &p) {
        return;
    }
    switch (p.state()) {
    case DataSetState::Browse: {
        // Setting the radio groups below can run their slots. With the flag up these do not write
        // to the record, and the guard lowers it at the end of the case.
        m_navegando = true;
        const auto fin = qScopeGuard([this] { m_navegando = false; });
        const bool hay = !p.isEmpty();
        const QString codigo = hay ? p.field(QStringLiteral("PM_CODIGO")).asString() : QString();
        const QString referencia = hay ? p.field(QStringLiteral("PV_REFEREN")).asString() : QString();
        llenaReferencias(codigo);
        muestraTotal();
        const int asegura = hay ? p.field(QStringLiteral("EP_ASEGURA")).asInteger() : 0;
        m_tipo->setItemIndex(hay ? p.field(QStringLiteral("EP_TIPO")).asInteger() : 0);
        // The insured goes before the enabling, since its slot may run habilitaParientes and
        // enable the controls without looking at the user's rights.
        m_asegurado->setItemIndex(asegura);
        // An expired policy asks for one more right on top of the ordinary one to modify.
        const bool modifica = derecho(kBitModificacion) && (!esVencida() || derecho(kBitVencidas));
        m_parienteLabel->setEnabled(asegura == 1 && modifica);
        m_pariente->setEnabled(asegura == 1 && modifica);
        m_tipo->setEnabled(asegura == 1 && modifica);
        // Refilled here and then matched by relation and folio, because positions in the list
        // change with the relatives that exist. If no entry matches, none is selected.
        llenaParientes();
        // Needs llenaReferencias to have run. A reference missing from the list gives -1, which
        // shows the combo without a selection.
        m_referencia->setCurrentIndex(m_referencia->findText(referencia));
        if (asegura == 1) {
            const int relacion = p.field(QStringLiteral("PA_RELACIO")).asInteger();
            const int folio = p.field(QStringLiteral("PA_FOLIO")).asInteger();
            for (std::size_t i = 0; i < m_parientes.size(); ++i) {
                if (m_parientes[i].relacion == relacion && m_parientes[i].folio == folio) {
                    m_pariente->setCurrentIndex(int(i));
                }
            }
        }
        m_numero->clear();
        if (VelaLookupDataSet *catalogoPolizas = catalogo("cdsSegGastosMed");
            hay && catalogoPolizas != nullptr && catalogoPolizas->isActive() &&
            catalogoPolizas->locate(QStringLiteral("PM_CODIGO"), OleVariant(codigo))) {
            m_numero->setText(catalogoPolizas->field(QStringLiteral("PM_NUMERO")).asString());
        }
        muestraVigencia(codigo, referencia);
        const int status = hay ? p.field(QStringLiteral("EP_STATUS")).asInteger() : kStatusActiva;
        m_status->setValor(status);
        habilitaEditables(modifica);
        // Comes after habilitaEditables, which has just enabled the cancellation fields along with
        // the others; only a cancelled record keeps them. Nothing is cleared, because the data
        // shown is already stored.
        habilitaCancelacion(status == kStatusCancelada && modifica, false);
        muestraCostoEmpresa();
        break;
    }
    case DataSetState::Insert: {
        m_navegando = true;
        const auto fin = qScopeGuard([this] { m_navegando = false; });
        m_numero->clear();
        m_referencia->clear();
        m_vigencia->clear();
        m_condiciones->clear();
        m_tabla->clear();
        m_asegurado->setItemIndex(0);
        m_tipo->setItemIndex(0);
        m_status->setValor(p.field(QStringLiteral("EP_STATUS")).asInteger());
        habilitaEditables(derecho(kBitAlta));
        // A new enrolment starts with the employee as the insured, so the controls for relatives,
        // enabled a moment ago with the rest, are switched off until a relative is chosen.
        m_parienteLabel->setEnabled(false);
        m_pariente->setEnabled(false);
        m_tipo->setEnabled(false);
        // Clearing is possible here because an insert counts as an edit; the new record starts
        // without cancellation data.
        habilitaCancelacion(false, true);
        muestraTotal();
        muestraCostoEmpresa();
        break;
    }
    case DataSetState::Edit:
        // The unbound controls are not reloaded: the edit often begins because the user has just
        // changed one of them.
        habilitaEditables(esVencida() ? derecho(kBitModificacion) && derecho(kBitVencidas)
                                      : derecho(kBitModificacion));
        if (m_asegurado->itemIndex() != 1) {
            m_parienteLabel->setEnabled(false);
            m_pariente->setEnabled(false);
            m_tipo->setEnabled(false);
        }
        // Reads the combo and not the field: statusElegido starts the edit before it writes
        // EP_STATUS, so at that moment the field still holds the former status.
        habilitaCancelacion(m_status->valor() == kStatusCancelada, false);
        break;
    default:
        break;
    }
}

// Shows the name of the user who last changed the record, found from the code in US_CODIGO; a
// record without that code shows nothing.
void EditHisSeguroGastosMedicos::muestraModifico()
{
    const ClientDataSet &p = polizas();
    const Field *usuario = p.isActive() ? p.findField(QStringLiteral("US_CODIGO")) : nullptr;
    m_modifico->setText(usuario == nullptr || usuario->isNull() ? QString()
                                                                : nombreUsuario(m_dm, usuario->asInteger()));
}

// Checks the unbound controls and writes them to the record just before the base saves. A failed
// check throws before any field is written, so the save does not take place and the edit remains
// open.
void EditHisSeguroGastosMedicos::escribirCambios()
{
    ClientDataSet &p = polizas();
    if (enEdicion()) {
        const Currency total = sgmMonto(p, "EP_CFIJO") + sgmMonto(p, "EP_CPOLIZA");
        // The company's share is taken from the control, since it has no field. Shares of 1,500
        // and 3,500 pass for a total of 5,000; with 1,500 and 3,400 the user is sent to the
        // employee's cost.
        const Currency reparto = sgmMonto(p, "EP_CTITULA") + Currency::fromDouble(m_costoEmpresa->value());
        if (sgmRedondea4(reparto.toDouble()) != sgmRedondea4(total.toDouble())) {
            if (QWidget *empleado = findChild<QWidget *>(QStringLiteral("EP_CTITULA"))) {
                empleado->setFocus(Qt::OtherFocusReason);
            }
            throw DataSetError(QString::fromUtf8(kSgmReparto));
        }
        const bool pariente = m_asegurado->itemIndex() == 1;
        if (pariente && m_pariente->currentIndex() < 0) {
            throw DataSetError(QString::fromUtf8(kSgmSeleccionaPariente));
        }
        // For the employee the default key is written, which removes the relative's key if the
        // record used to insure one.
        const Pariente elegido = pariente ? m_parientes[std::size_t(m_pariente->currentIndex())] : Pariente{};
        p.field(QStringLiteral("PA_FOLIO")).setAsInteger(elegido.folio);
        p.field(QStringLiteral("PA_RELACIO")).setAsInteger(elegido.relacion);
        // The reference reaches the record only here, as its combo is not bound.
        p.field(QStringLiteral("PV_REFEREN")).setAsString(m_referencia->currentText());
        // EP_CANCELA repeats the status as a yes or no, so it is derived at each save to keep the
        // two in agreement.
        p.field(QStringLiteral("EP_CANCELA"))
            .setAsString(m_status->valor() == kStatusCancelada ? QStringLiteral("S") : QStringLiteral("N"));
    }
    BaseEdicion::escribirCambios();
}

// The ordinary right is checked first, so without it the general message is given even for an
// expired policy. mensaje is set only on a refusal.
bool EditHisSeguroGastosMedicos::puedeModificar(QString &mensaje) const
{
    if (!derecho(kBitModificacion)) {
        mensaje = QString::fromUtf8(kSgmSinModificar);
        return false;
    }
    if (esVencida() && !derecho(kBitVencidas)) {
        mensaje = QString::fromUtf8(kSgmSinModificarVencidas);
        return false;
    }
    return true;
}

// Deleting an expired policy needs both rights. The message follows the policy's state and not the
// right that is lacking: for an expired one it is the text about expired policies in either case.
bool EditHisSeguroGastosMedicos::puedeBorrar(QString &mensaje) const
{
    const bool vencida = esVencida();
    if (!derecho(kBitBaja) || (vencida && !derecho(kBitVencidas))) {
        mensaje = QString::fromUtf8(vencida ? kSgmSinBorrarVencidas : kSgmSinBorrar);
        return false;
    }
    return true;
}

} // namespace cardo
