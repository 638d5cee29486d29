/*
 * Builds the edit dialog for one amount exception and keeps its controls in step with the row
 * being edited. One flag, m_periodo, fixed at construction, picks the data set, the access right,
 * the amount controls and the field names, so both modes share the rest of the code. The
 * constructor only creates and names the controls; conectaDatos opens the data and links each
 * control to its field. From then on data source signals and check box clicks lead to habilita,
 * which enables the edits. escribirCambios wraps the base save with the handling of a repeated
 * amount.
 */
#include "nomina/widgets/nom_edit_datos_montos.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/nom_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_dias_horas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditMontosCaption = "Excepciones de Montos";
// The right and the help context of the period's dialog; the NomExcepMontos entry in the table of
// period screens carries the same two numbers, so a change here has to be made there as well.
constexpr int kEditExcepMontosDerecho = 78;
constexpr int kEditExcepMontosAyuda = 30322;

// The buddy is what makes the & letter in the text move the focus to the control, so the control
// has to exist before its label is made.
QLabel *editMontosEtiqueta(const char *texto, QWidget *control, QWidget *parent)
{
    auto *etiqueta = new QLabel(QString::fromUtf8(texto), parent);
    etiqueta->setBuddy(control);
    return etiqueta;
}

} // namespace

// Without the flag the dialog edits the active employee's amounts.
NomEditDatosMontos::NomEditDatosMontos(DmNomina &dm, QWidget *parent)
    : NomEditDatosMontos(dm, false, parent)
{}

NomEditDatosMontos::NomEditDatosMontos(DmNomina &dm, bool periodo, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_periodo(periodo)
{
    setObjectName(periodo ? QStringLiteral("NomEditExcepMontos") : QStringLiteral("NomEditDatosMontos"));
    setWindowTitle(QString::fromUtf8(kEditMontosCaption));
    setIndexDerechos(periodo ? kEditExcepMontosDerecho : NominaNumeros::kDerechoMontos);
    setContextoAyuda(this, periodo ? kEditExcepMontosAyuda : NominaNumeros::kAyudaEditMontos);
    // The period's dialog depends on the active period alone. The employee's dialog depends on the
    // employee and also on the period, because its rows belong to both.
    if (periodo) {
        setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    } else {
        setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    }

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    auto *forma = new QFormLayout();
    if (periodo) {
        // The call assigns m_empleado and m_nombre through its reference parameters, so it must
        // run before the label takes m_empleado as its buddy.
        QHBoxLayout *filaEmpleado = creaFilaEmpleadoPeriodo(area, m_empleado, m_nombre);
        forma->addRow(editMontosEtiqueta("&Empleado:", m_empleado, area), filaEmpleado);
    }
    auto *filaConcepto = new QHBoxLayout();
    m_concepto = new VelaDBNumero(area);
    m_concepto->setObjectName(QStringLiteral("CO_NUMERO"));
    m_concepto->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    m_concepto->setMaximumWidth(80);
    m_descripcion = new VelaDBTextBox(area);
    m_descripcion->setObjectName(QStringLiteral("DESCRIPCION"));
    filaConcepto->addWidget(m_concepto);
    filaConcepto->addWidget(m_descripcion, 1);
    forma->addRow(editMontosEtiqueta("&Concepto:", m_concepto, area), filaConcepto);
    // Only one branch runs: m_monto stays nullptr in the employee's dialog, and the two amounts
    // with their labels stay nullptr in the period's. Code that uses them must look at m_periodo
    // first.
    if (periodo) {
        m_monto = new VelaDBNumero(area);
        m_monto->setObjectName(QStringLiteral("MO_MONTO"));
        m_monto->setMascaraNumerica(MascaraNumerica::mnPesos);
        forma->addRow(editMontosEtiqueta("&Monto:", m_monto, area), m_monto);
    } else {
        m_percepcion = new VelaDBNumero(area);
        m_percepcion->setObjectName(QStringLiteral("MO_PERCEPC"));
        m_percepcion->setMascaraNumerica(MascaraNumerica::mnPesos);
        // This label and the deduction's are kept as members because habilita greys them together
        // with their edits.
        m_percepcionLabel = editMontosEtiqueta("&Percepción:", m_percepcion, area);
        forma->addRow(m_percepcionLabel, m_percepcion);
        m_deduccion = new VelaDBNumero(area);
        m_deduccion->setObjectName(QStringLiteral("MO_DEDUCCI"));
        m_deduccion->setMascaraNumerica(MascaraNumerica::mnPesos);
        m_deduccionLabel = editMontosEtiqueta("&Deducción:", m_deduccion, area);
        forma->addRow(m_deduccionLabel, m_deduccion);
    }
    m_referencia = new VelaDBEdit(area);
    m_referencia->setObjectName(QStringLiteral("MO_REFEREN"));
    m_referencia->setMaxLength(8);
    forma->addRow(editMontosEtiqueta("&Referencia Préstamo:", m_referencia, area), m_referencia);
    m_activo = new CheckTabla(QString(), area);
    m_activo->setObjectName(QStringLiteral("MO_ACTIVO"));
    // The field holds the text S or N, not a boolean; m_individual below uses the same pair.
    m_activo->setValores(QStringLiteral("S"), QStringLiteral("N"));
    forma->addRow(editMontosEtiqueta("&Activo:", m_activo, area), m_activo);
    vertical->addLayout(forma);
    auto *impuestos = new QGroupBox(QStringLiteral(" Impuestos "), area);
    impuestos->setObjectName(QStringLiteral("Impuestos"));
    auto *formaImpuestos = new QFormLayout(impuestos);
    m_exento = new VelaDBNumero(impuestos);
    m_exento->setObjectName(QStringLiteral("MO_X_ISPT"));
    m_exento->setMascaraNumerica(MascaraNumerica::mnPesos);
    formaImpuestos->addRow(editMontosEtiqueta("Parte E&xenta:", m_exento, impuestos), m_exento);
    m_individual = new CheckTabla(QString(), impuestos);
    m_individual->setObjectName(QStringLiteral("MO_PER_CAL"));
    m_individual->setValores(QStringLiteral("S"), QStringLiteral("N"));
    formaImpuestos->addRow(editMontosEtiqueta("&Individual:", m_individual, impuestos), m_individual);
    m_impuesto = new VelaDBNumero(impuestos);
    m_impuesto->setObjectName(QStringLiteral("MO_IMP_CAL"));
    m_impuesto->setMascaraNumerica(MascaraNumerica::mnPesos);
    formaImpuestos->addRow(editMontosEtiqueta("I&SPT Individual:", m_impuesto, impuestos), m_impuesto);
    vertical->addWidget(impuestos);
    auto *formaUsuario = new QFormLayout();
    m_usuario = new VelaDBTextBox(area);
    m_usuario->setObjectName(QStringLiteral("US_CODIGO"));
    formaUsuario->addRow(QStringLiteral("Modificó:"), m_usuario);
    vertical->addLayout(formaUsuario);
    vertical->addStretch(1);
    setFirstControl(m_concepto);
    resize(440, 420);

    // Only a change of CO_NUMERO passes true, which lets habilita clear the amount on the wrong
    // side. A notice without a field, or for another field, just refreshes the enabled state.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        habilita(campo != nullptr && campo->fieldName() == QLatin1String("CO_NUMERO"));
    });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { habilita(false); });
    // The clicked signal comes from the user and not from setChecked, so ticking the box from code
    // does not pass through here; rows that are loaded are covered by the data source signals
    // above.
    connect(m_activo, &QCheckBox::clicked, this, [this] { habilita(false); });
    connect(m_individual, &QCheckBox::clicked, this, [this] { habilita(false); });
}

// Every method reaches its rows through here, so the choice between the two data sets is made in
// one place.
VelaClientDataSet &NomEditDatosMontos::datos() const
{
    return m_periodo ? m_dm.cdsExcepMontos() : m_dm.cdsMovMontos();
}

void NomEditDatosMontos::conectaDatos()
{
    const ContextoNomina &c = m_dm.contexto();
    // The catalogue function may be unset, so it is tested before the call, and its result is
    // tested before use. Concepts are opened before the amounts, and only for the period's dialog.
    if (VelaClientDataSet *conceptos =
            m_periodo && c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsConceptos")) : nullptr) {
        conceptos->conectar();
    }
    VelaClientDataSet &ds = datos();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    // A generic lambda, since the controls are of different classes that share only these two
    // setters.
    const auto liga = [this](auto *control, const char *campo) {
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
    };
    liga(m_concepto, "CO_NUMERO");
    if (m_periodo) {
        liga(m_empleado, "CB_CODIGO");
        liga(m_nombre, "PRETTYNAME");
        liga(m_descripcion, "CO_DESCRIP");
        liga(m_monto, "MO_MONTO");
        // The employee is chosen once, when the row is new.
        const bool nuevo = ds.state() == DataSetState::Insert;
        m_empleado->setEnabled(nuevo);
        // Replaces the first control set in the constructor: a new row starts at the employee, an
        // existing one at the concept, because the employee edit is disabled there.
        setFirstControl(nuevo ? static_cast<QWidget *>(m_empleado) : m_concepto);
    } else {
        liga(m_descripcion, "DESCRIPCION");
        liga(m_percepcion, "MO_PERCEPC");
        liga(m_deduccion, "MO_DEDUCCI");
    }
    liga(m_referencia, "MO_REFEREN");
    liga(m_activo, "MO_ACTIVO");
    liga(m_exento, "MO_X_ISPT");
    liga(m_individual, "MO_PER_CAL");
    liga(m_impuesto, "MO_IMP_CAL");
    liga(m_usuario, "US_CODIGO");
    // Runs last, when the check boxes are already linked to their fields, since the enabled state
    // is read from them.
    habilita(false);
}

// Sets the enabled state from the Activo and Individual boxes and from the side of the concept.
// With concepto true it also zeroes the amount on the side the concept does not use.
void NomEditDatosMontos::habilita(bool concepto)
{
    ClientDataSet &ds = datos();
    if (!ds.isActive()) {
        return;
    }
    // With no rows the box has nothing to show, so an empty data set counts as active and the
    // edits stay enabled.
    const bool activo = m_activo->isChecked() || ds.isEmpty();
    m_referencia->setEnabled(activo);
    m_exento->setEnabled(activo);
    m_individual->setEnabled(activo);
    m_impuesto->setEnabled(activo && m_individual->isChecked());
    // The period's dialog has no perception or deduction edits, so going on would use null
    // pointers.
    if (m_periodo) {
        return;
    }
    const bool deduccion = m_dm.conceptoEsDeduccion(ds);
    // The focus is read before the edits are disabled, because disabling a widget takes its focus
    // away. If the user is in the perception edit and the concept turns out to be a deduction, the
    // focus goes to the deduction edit below.
    const bool enfocaDeduccion = m_percepcion->hasFocus() && deduccion;
    const bool enfocaPercepcion = m_deduccion->hasFocus() && !deduccion;
    m_percepcion->setEnabled(activo && !deduccion);
    m_percepcionLabel->setEnabled(activo && !deduccion);
    m_deduccion->setEnabled(activo && deduccion);
    m_deduccionLabel->setEnabled(activo && deduccion);
    if (enfocaDeduccion) {
        m_deduccion->setFocus();
    } else if (enfocaPercepcion) {
        m_percepcion->setFocus();
    }
    // Writes only while the row is being edited, so browsing never changes data. For example, a
    // row with 500 in MO_PERCEPC whose concept changes to a deduction gets 0 there; the 500 is not
    // moved to MO_DEDUCCI. An amount already at zero is not written again.
    if (concepto && ds.isEditing()) {
        const QString otro = deduccion ? QStringLiteral("MO_PERCEPC") : QStringLiteral("MO_DEDUCCI");
        if (!ds.field(otro).asCurrency().isZero()) {
            ds.field(otro).setAsCurrency(Currency());
        }
    }
}

void NomEditDatosMontos::escribirCambios()
{
    // Both values live in the shared data module, so they are reset before each save; otherwise a
    // conflict from an earlier save would still be seen below.
    m_dm.conflictoMontos = false;
    m_dm.operacionConflicto = OperacionConflicto::ocReportar;
    BaseEdicion::escribirCambios();
    // The list is read again only after a conflict that left no change pending; with changes still
    // pending the rows stay as they are.
    if (m_dm.conflictoMontos && datos().changeCount() == 0) {
        VelaClientDataSet &ds = datos();
        // The key is copied before refrescar because the current row may differ afterwards.
        // Employee, concept and reference are all needed: the same concept can appear twice for an
        // employee with different references.
        const QList<OleVariant> llave{OleVariant(ds.field(QStringLiteral("CB_CODIGO")).asInteger()),
                                      OleVariant(ds.field(QStringLiteral("CO_NUMERO")).asInteger()),
                                      OleVariant(ds.field(QStringLiteral("MO_REFEREN")).asString())};
        ds.refrescar();
        ds.locate(QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"), llave);
    }
}

bool NomEditDatosMontos::puedeAgregar(QString &mensaje) const
{
    // The base check runs first, and when it refuses, the payroll check is skipped and the base's
    // message stands. Deleting and modifying follow the same order.
    return BaseEdicion::puedeAgregar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Agregar"), false, mensaje);
}

bool NomEditDatosMontos::puedeBorrar(QString &mensaje) const
{
    return BaseEdicion::puedeBorrar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Borrar"), false, mensaje);
}

bool NomEditDatosMontos::puedeModificar(QString &mensaje) const
{
    return BaseEdicion::puedeModificar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Modificar"), false, mensaje);
}

} // namespace cardo
