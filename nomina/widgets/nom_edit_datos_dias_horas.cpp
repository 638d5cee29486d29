/*
 * Edits one day or hour exception, either for the active employee or, with m_periodo set, for an
 * employee chosen within the period. The mode decides the data set, the access right, the active
 * values and whether the employee row exists; the rest of the form is shared. FA_DIA_HOR says
 * which of the two groups applies: the radio buttons write it through eligeTipo, and habilita
 * reads it back to set the buttons, the groups and the minutes. Changes in the data source also
 * lead to habilita, so the controls follow the record.
 */
#include "nomina/widgets/nom_edit_datos_dias_horas.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/nom_dias_horas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditDiasHorasCaption = "Excepciones de Días / Horas";
constexpr int kEditExcepDiasHorasDerecho = 77;

} // namespace

// Returns the employee number and name side by side and hands both controls back through the
// reference parameters, still unbound, for the caller to connect. The controls belong to area; the
// layout has no owner until the caller adds it to another one.
QHBoxLayout *creaFilaEmpleadoPeriodo(QWidget *area, VelaDBNumero *&empleado, VelaDBTextBox *&nombre)
{
    auto *fila = new QHBoxLayout();
    empleado = new VelaDBNumero(area);
    empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    empleado->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    empleado->setMaximumWidth(90);
    nombre = new VelaDBTextBox(area);
    nombre->setObjectName(QStringLiteral("PRETTYNAME"));
    fila->addWidget(empleado);
    fila->addWidget(nombre, 1);
    return fila;
}

// The form without a mode is the employee's one.
NomEditDatosDiasHoras::NomEditDatosDiasHoras(DmNomina &dm, QWidget *parent)
    : NomEditDatosDiasHoras(dm, false, parent)
{}

NomEditDatosDiasHoras::NomEditDatosDiasHoras(DmNomina &dm, bool periodo, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_periodo(periodo)
{
    setObjectName(periodo ? QStringLiteral("NomEditExcepDiasHoras")
                          : QStringLiteral("NomEditDatosDiasHoras"));
    setWindowTitle(QString::fromUtf8(kEditDiasHorasCaption));
    setIndexDerechos(periodo ? kEditExcepDiasHorasDerecho : NominaNumeros::kDerechoDiasHoras);
    setContextoAyuda(this, NominaNumeros::kAyudaEditDiasHoras);
    // The period form depends on the active period alone, since its employee is a field of the
    // row; the other form follows both the active employee and the period.
    if (periodo) {
        setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    } else {
        setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    }

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    // Without this row m_empleado has to be null, because conectaDatos tests that pointer to know
    // whether there is an employee to bind.
    if (periodo) {
        auto *formaEmpleado = new QFormLayout();
        formaEmpleado->addRow(QStringLiteral("Empleado:"),
                              creaFilaEmpleadoPeriodo(area, m_empleado, m_nombre));
        vertical->addLayout(formaEmpleado);
    }
    auto *tipo = new QGroupBox(QStringLiteral(" Tipo "), area);
    auto *tipoFila = new QHBoxLayout(tipo);
    m_dias = new QRadioButton(QStringLiteral("Días"), tipo);
    m_dias->setObjectName(QStringLiteral("TipoDias"));
    m_horas = new QRadioButton(QStringLiteral("Horas"), tipo);
    m_horas->setObjectName(QStringLiteral("TipoHoras"));
    tipoFila->addWidget(m_dias);
    tipoFila->addWidget(m_horas);
    tipoFila->addStretch(1);
    vertical->addWidget(tipo);

    m_grupoDias = new QGroupBox(QStringLiteral(" Días "), area);
    m_grupoDias->setObjectName(QStringLiteral("GrupoDias"));
    auto *formaDias = new QFormLayout(m_grupoDias);
    m_motivoDias = new VelaDBKeyCombo(m_grupoDias);
    m_motivoDias->setObjectName(QStringLiteral("MotivoDias"));
    // Days and hours have separate lists of reasons, although both combos are bound to the same
    // FA_MOTIVO field.
    m_motivoDias->setListaFija(ListasFijas::lfMotivoFaltaDias);
    formaDias->addRow(QStringLiteral("&Motivo:"), m_motivoDias);
    m_fechaDias = new VelaDBFecha(m_grupoDias);
    m_fechaDias->setObjectName(QStringLiteral("FechaDias"));
    formaDias->addRow(QStringLiteral("&Fecha:"), m_fechaDias);
    m_numDias = new VelaDBNumero(m_grupoDias);
    m_numDias->setObjectName(QStringLiteral("FA_DIAS"));
    formaDias->addRow(QStringLiteral("Dí&as:"), m_numDias);
    vertical->addWidget(m_grupoDias);

    m_grupoHoras = new QGroupBox(QStringLiteral(" Horas "), area);
    m_grupoHoras->setObjectName(QStringLiteral("GrupoHoras"));
    auto *formaHoras = new QFormLayout(m_grupoHoras);
    m_motivoHoras = new VelaDBKeyCombo(m_grupoHoras);
    m_motivoHoras->setObjectName(QStringLiteral("MotivoHoras"));
    m_motivoHoras->setListaFija(ListasFijas::lfMotivoFaltaHoras);
    formaHoras->addRow(QStringLiteral("M&otivo:"), m_motivoHoras);
    auto *filaHoras = new QHBoxLayout();
    m_numHoras = new VelaDBNumero(m_grupoHoras);
    m_numHoras->setObjectName(QStringLiteral("FA_HORAS"));
    filaHoras->addWidget(m_numHoras);
    filaHoras->addWidget(new QLabel(QStringLiteral("Minutos:"), m_grupoHoras));
    // The minutes are another way of entering FA_HORAS and have no field of their own, so this is
    // a plain edit: habilita fills it and minutosEditados converts it back. It takes whole numbers
    // from 0 to 9999.
    m_minutos = new QLineEdit(m_grupoHoras);
    m_minutos->setObjectName(QStringLiteral("HorasMin"));
    m_minutos->setMaxLength(4);
    m_minutos->setValidator(new QIntValidator(0, 9999, m_minutos));
    m_minutos->setMaximumWidth(60);
    filaHoras->addWidget(m_minutos);
    auto *etiquetaHoras = new QLabel(QStringLiteral("&Horas:"), m_grupoHoras);
    etiquetaHoras->setBuddy(m_numHoras);
    formaHoras->addRow(etiquetaHoras, filaHoras);
    m_fechaHoras = new VelaDBFecha(m_grupoHoras);
    m_fechaHoras->setObjectName(QStringLiteral("FechaHoras"));
    formaHoras->addRow(QStringLiteral("F&echa:"), m_fechaHoras);
    vertical->addWidget(m_grupoHoras);
    vertical->addStretch(1);
    setFirstControl(m_dias);
    resize(420, 400);

    // clicked, unlike toggled, stays silent when habilita calls setChecked, so showing a record
    // does not write its type.
    connect(m_dias, &QRadioButton::clicked, this, [this] { eligeTipo(QStringLiteral("D")); });
    connect(m_horas, &QRadioButton::clicked, this, [this] { eligeTipo(QStringLiteral("H")); });
    connect(m_minutos, &QLineEdit::editingFinished, this, &NomEditDatosDiasHoras::minutosEditados);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { habilita(); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, &NomEditDatosDiasHoras::habilita);
}

ClientDataSet &NomEditDatosDiasHoras::datos() const
{
    // The handlers reach the record through this method, so they work on the data set of the
    // form's own mode.
    return m_periodo ? static_cast<ClientDataSet &>(m_dm.cdsExcepciones())
                     : static_cast<ClientDataSet &>(m_dm.cdsMovDiasHoras());
}

void NomEditDatosDiasHoras::conectaDatos()
{
    VelaClientDataSet &ds = m_periodo ? m_dm.cdsExcepciones() : m_dm.cdsMovDiasHoras();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    const auto liga = [this](auto *control, const char *campo) {
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
    };
    // The employee controls exist only in the period form.
    if (m_empleado != nullptr) {
        liga(m_empleado, "CB_CODIGO");
        liga(m_nombre, "PRETTYNAME");
        // The employee is chosen once, when the row is new.
        const bool nuevo = ds.state() == DataSetState::Insert;
        m_empleado->setEnabled(nuevo);
        // The focus starts on the employee number when it can be typed and otherwise on the type,
        // because a disabled control cannot take it.
        setFirstControl(nuevo ? static_cast<QWidget *>(m_empleado) : m_dias);
    }
    // The reason and the date are each bound twice, once per group, to the same fields. habilita
    // keeps just one group enabled, so one copy at a time can be edited.
    liga(m_motivoDias, "FA_MOTIVO");
    liga(m_fechaDias, "FA_FEC_INI");
    liga(m_numDias, "FA_DIAS");
    liga(m_motivoHoras, "FA_MOTIVO");
    liga(m_numHoras, "FA_HORAS");
    liga(m_fechaHoras, "FA_FEC_INI");
    habilita();
}

void NomEditDatosDiasHoras::habilita()
{
    // Changing the controls below can cause a data change that calls this method again; the flag
    // cuts that recursion short. The scope guard lowers it on the early return too, otherwise the
    // form would stop following the record.
    if (m_mostrando) {
        return;
    }
    m_mostrando = true;
    const auto fin = qScopeGuard([this] { m_mostrando = false; });
    ClientDataSet &ds = datos();
    if (!ds.isActive() || ds.findField(QStringLiteral("FA_DIA_HOR")) == nullptr) {
        return;
    }
    // Anything other than H is shown as days, including a type that is still empty, so one of the
    // two groups is enabled.
    const bool dias = ds.field(QStringLiteral("FA_DIA_HOR")).asString() != QLatin1String("H");
    m_dias->setChecked(dias);
    m_horas->setChecked(!dias);
    m_grupoDias->setEnabled(dias);
    m_grupoHoras->setEnabled(!dias);
    // Some day reasons carry no date, and for those the date stays disabled even within the days
    // group.
    m_fechaDias->setEnabled(dias &&
                            !DmNomina::motivoDiaSinFecha(ds.field(QStringLiteral("FA_MOTIVO")).asInteger()));
    // While the user is typing in the minutes, a refresh must not overwrite the text; it is
    // updated the next time this runs without the focus there.
    if (!m_minutos->hasFocus()) {
        m_minutos->setText(
            QString::number(DmNomina::minutosDeHoras(ds.field(QStringLiteral("FA_HORAS")).asFloat())));
    }
}

void NomEditDatosDiasHoras::eligeTipo(const QString &tipo)
{
    ClientDataSet &ds = datos();
    if (!ds.isActive()) {
        return;
    }
    // The record must be in editing before a field is written. An insert already counts as editing
    // and is left as it is.
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(tipo);
    // Called directly so that the groups switch at once, whether or not the write above has raised
    // a change signal.
    habilita();
}

void NomEditDatosDiasHoras::minutosEditados()
{
    ClientDataSet &ds = datos();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    const int minutos = m_minutos->text().toInt();
    // Leaving the box without a real change stops here. Otherwise just passing through it would
    // put the record into editing and replace FA_HORAS with a value rebuilt from whole minutes.
    if (minutos == DmNomina::minutosDeHoras(ds.field(QStringLiteral("FA_HORAS")).asFloat())) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("FA_HORAS")).setAsFloat(DmNomina::horasDeMinutos(minutos));
}

void NomEditDatosDiasHoras::escribirCambios()
{
    // Both values live in the module and outlast this form, so they are reset before each save;
    // what an earlier conflict left there must not decide this one.
    m_dm.operacionConflicto = OperacionConflicto::ocReportar;
    m_dm.conflictoFaltas = false;
    BaseEdicion::escribirCambios();
}

// The period's rows need only an open period (one posted in part refuses too); the employee's, also
// the employee's own payroll.
bool NomEditDatosDiasHoras::puedeCapturar(const QString &operacion, QString &mensaje) const
{
    // The false for the employee's form leaves out the terminated-employee and payroll-type rules,
    // which the grid applies when adding or modifying; the posting checks are still made.
    return m_periodo ? m_dm.validaAfectada(mensaje, true, operacion, false)
                     : nominaPuedeCapturar(m_dm, operacion, false, mensaje);
}

bool NomEditDatosDiasHoras::puedeAgregar(QString &mensaje) const
{
    // The base is asked first, and its refusal ends the check with its own message. The operation
    // name is passed on to the posting check together with mensaje.
    return BaseEdicion::puedeAgregar(mensaje) && puedeCapturar(QStringLiteral("Agregar"), mensaje);
}

bool NomEditDatosDiasHoras::puedeBorrar(QString &mensaje) const
{
    return BaseEdicion::puedeBorrar(mensaje) && puedeCapturar(QStringLiteral("Borrar"), mensaje);
}

bool NomEditDatosDiasHoras::puedeModificar(QString &mensaje) const
{
    return BaseEdicion::puedeModificar(mensaje) && puedeCapturar(QStringLiteral("Modificar"), mensaje);
}

} // namespace cardo
