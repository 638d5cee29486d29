/*
 * Provides the editors for three lists of an employee: relatives, previous courses and previous
 * positions. All three hand their history, title, right and help number to EditHistorial, which
 * supplies the record and the form. The last two only add bound controls, while the relatives'
 * editor also reacts to data: it keeps an unbound combo in step with PA_SEXO, ties the percentage
 * to the beneficiary box, and copies names and birth date from an employee chosen in PA_TRABAJA.
 * Two members keep those reactions from feeding themselves: m_mostrandoSexo while the combo is
 * being set, and m_trabajaRecordado for the last employee seen.
 */
#include "recursos/widgets/edit_emp_registros.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/dm_recursos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace cardo {

namespace {

// A pair for each dialog, the right that governs it and its help number, passed on to
// EditHistorial by the constructors.
constexpr int kParienteDerecho = 12;
constexpr int kParienteAyuda = 10123;
constexpr int kAntesCurDerecho = 14;
constexpr int kAntesCurAyuda = 10125;
constexpr int kAntesPtoDerecho = 15;
constexpr int kAntesPtoAyuda = 10126;

} // namespace

// ---- Relatives -------------------------------------------------------------------------------

EditEmpPariente::EditEmpPariente(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::EmpParientes, "EditEmpPariente", "Parientes", kParienteDerecho, kParienteAyuda,
                    parent)
{
    auto *relacion = control<VelaDBKeyCombo>("PA_RELACIO");
    relacion->setLlaveNumerica(true);
    relacion->setListaFija(ListasFijas::lfTipoPariente);
    renglon("&Parentesco:", relacion);
    auto *folio = control<VelaDBNumero>("PA_FOLIO");
    folio->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("&Orden:", folio);
    // A plain combo box with no data binding: muestraSexo brings the field's value to it and
    // sexoCambio takes the user's choice back to the field.
    m_sexo = new QComboBox(areaEdicion());
    m_sexo->setObjectName(QStringLiteral("PA_SEXO"));
    QStringList sexos;
    // These are the descriptions; sexoCambio takes the code from lfSexo at the same position, so
    // the two lists must keep the same order.
    llenaListaFija(ListasFijas::lfSexoDesc, sexos);
    m_sexo->addItems(sexos);
    renglon("&Sexo:", m_sexo);
    m_trabaja = control<VelaDBKeyLookup>("PA_TRABAJA");
    m_trabaja->setOpcional(true);
    renglon(" &Empleado:", m_trabaja);
    renglon("&Nombres:", control<VelaDBEdit>("PA_NOMBRES"));
    renglon("Apellido Pa&terno:", control<VelaDBEdit>("PA_APE_PAT"));
    renglon("Apellido &Materno:", control<VelaDBEdit>("PA_APE_MAT"));
    renglon("Nombre Completo:", control<VelaDBTextBox>("PA_NOMBRE"));
    renglon("&Fecha de Nacimiento:", control<VelaDBFecha>("PA_FEC_NAC"));
    m_beneficiario = control<CheckTabla>("PA_BENEFIC");
    m_beneficiario->setText(QStringLiteral("&Beneficiario"));
    forma()->addRow(QString(), m_beneficiario);
    m_grupoBeneficiario = new QGroupBox(QStringLiteral("Beneficiario        "), areaEdicion());
    m_grupoBeneficiario->setObjectName(QStringLiteral("GBBeneficiario"));
    auto *grupo = new QFormLayout(m_grupoBeneficiario);
    // The percentage is created with the group box as its parent, so enabling or disabling the
    // group is enough to do the same to it.
    m_porcentaje = creaControlCampo<VelaDBNumero>("PA_PORCENT", m_grupoBeneficiario, dataSource());
    m_porcentaje->setMascaraNumerica(MascaraNumerica::mnTasa);
    // Three characters are enough for a whole 100.
    m_porcentaje->setMaxLength(3);
    agregaRenglon(grupo, "Po&rcentaje:", m_porcentaje);
    forma()->addRow(m_grupoBeneficiario);
    auto *numero = control<VelaDBNumero>("PA_NUMERO");
    renglon("Nú&mero:", numero);
    renglon("Te&xto:", control<VelaDBEdit>("PA_TEXTO"));
    setFirstControl(relacion);
    resize(480, 500);

    // Connected after the combo was filled, because adding the first items already changes the
    // current index and would call sexoCambio. atrapaError handles errors here, since they must
    // not escape into Qt's signal delivery.
    connect(m_sexo, &QComboBox::currentIndexChanged, this,
            [this](int i) { atrapaError(windowTitle(), [this, i] { sexoCambio(i); }); });
    connect(m_beneficiario, &QCheckBox::clicked, this, [this] {
        atrapaError(windowTitle(), [this] {
            VelaClientDataSet &ds = historia();
            // A relative who stops being a beneficiary must not keep a share, so the percentage
            // goes to 0. This is done only when the record is already in edit.
            if (ds.isEditing() && !m_beneficiario->isChecked()) {
                ds.field(QStringLiteral("PA_PORCENT")).setAsFloat(0);
            }
            habilitaBeneficiario();
        });
    });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) { alCambiarDatos(campo); });
    connect(dataSource(), &DataSource::stateChanged, this, [this] {
        // A new record starts with no remembered employee, so the first one chosen counts as a
        // change and brings his data.
        if (historia().state() == DataSetState::Insert) {
            m_trabajaRecordado = 0;
        }
        habilitaBeneficiario();
    });
}

EditEmpPariente::~EditEmpPariente()
{
    // The base's teardown still moves its data source: this dialog's handlers are gone by then.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// The context's function may be missing or may give a data set of another kind; in both cases the
// control gets a null lookup. Otherwise the lookup is connected before it is handed over.
void EditEmpPariente::conectaLookups()
{
    const ContextoRecursos &c = dm().contexto();
    auto *empleados =
        c.cdsEmpleadoLookup ? dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup()) : nullptr;
    if (empleados != nullptr) {
        empleados->conectar();
    }
    m_trabaja->setLookupDataset(empleados);
}

// Remembers the employee the record already has, so that a later notice with the same number does
// not copy his data over what was typed by hand. With no record, or while inserting, 0 is
// remembered. The combo and the group are set afterwards from the record in view.
void EditEmpPariente::showEvent(QShowEvent *event)
{
    EditHistorial::showEvent(event);
    const VelaClientDataSet &ds = historia();
    m_trabajaRecordado = ds.isActive() && !ds.isEmpty() && ds.state() != DataSetState::Insert
                             ? ds.field(QStringLiteral("PA_TRABAJA")).asInteger()
                             : 0;
    muestraSexo();
    habilitaBeneficiario();
}

// The sex combo is not bound, so it has to be set again from the restored record; the group
// follows the check box in the same way.
void EditEmpPariente::cancelarCambios()
{
    EditHistorial::cancelarCambios();
    muestraSexo();
    habilitaBeneficiario();
}

// Only "F" selects the second entry. Another code, an empty field or a data set that is not active
// shows the first one.
void EditEmpPariente::muestraSexo()
{
    const VelaClientDataSet &ds = historia();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("PA_SEXO")) : nullptr;
    // Setting the index emits currentIndexChanged at once. The flag makes sexoCambio ignore it, so
    // that merely showing a record does not put it in edit or write to it.
    m_mostrandoSexo = true;
    m_sexo->setCurrentIndex(f != nullptr && f->asString() == QLatin1String("F") ? 1 : 0);
    m_mostrandoSexo = false;
}

// Acts only on a choice by the user in an active data set; an index below 0 means that nothing is
// selected.
void EditEmpPariente::sexoCambio(int indice)
{
    VelaClientDataSet &ds = historia();
    if (m_mostrandoSexo || !ds.isActive() || indice < 0) {
        return;
    }
    const QString codigo = obtieneElemento(ListasFijas::lfSexo, indice);
    Field &f = ds.field(QStringLiteral("PA_SEXO"));
    // The record goes into edit only when the code differs. The write comes back through
    // alCambiarDatos, which sets the same entry under the flag, and the round ends there.
    if (f.asString() != codigo) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        f.setAsString(codigo);
    }
}

// A whole-record change (scrolling, cancelling) shows the record's sex and remembers its employee;
// a change of the employee alone brings his data.
void EditEmpPariente::alCambiarDatos(const Field *campo)
{
    const VelaClientDataSet &ds = historia();
    if (!ds.isActive()) {
        return;
    }
    if (campo == nullptr) {
        muestraSexo();
        m_trabajaRecordado =
            ds.state() == DataSetState::Insert ? 0 : ds.field(QStringLiteral("PA_TRABAJA")).asInteger();
        return;
    }
    if (campo->fieldName() == QLatin1String("PA_SEXO")) {
        muestraSexo();
    } else if (campo->fieldName() == QLatin1String("PA_TRABAJA")) {
        const int numero = campo->asInteger();
        // The number is stored before copying, so a repeated notice does nothing: going from 0 to
        // 1520 copies once, and a second notice with 1520 is ignored. Going back to 0 is
        // remembered too, but it leaves the names already copied in place.
        if (numero != m_trabajaRecordado) {
            m_trabajaRecordado = numero;
            if (numero > 0) {
                atrapaError(windowTitle(), [this, numero] { copiaDeEmpleado(numero); });
            }
        }
    }
}

// Takes the names and the birth date from the employee lookup and writes them over those of the
// relative. If the lookup is missing or closed, or does not hold the number, the record is left
// alone. The search moves the lookup's current row, from which the values are then read.
void EditEmpPariente::copiaDeEmpleado(int empleado)
{
    const ContextoRecursos &c = dm().contexto();
    ClientDataSet *empleados = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
    if (empleados == nullptr || !empleados->isActive() ||
        !empleados->locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado))) {
        return;
    }
    VelaClientDataSet &ds = historia();
    const std::pair<const char *, const char *> campos[] = {{"PA_NOMBRES", "CB_NOMBRES"},
                                                           {"PA_APE_PAT", "CB_APE_PAT"},
                                                           {"PA_APE_MAT", "CB_APE_MAT"},
                                                           {"PA_FEC_NAC", "CB_FEC_NAC"}};
    for (const auto &[destino, origen] : campos) {
        const Field *fuente = empleados->findField(QString::fromLatin1(origen));
        if (fuente == nullptr) {
            continue;
        }
        // Asked inside the loop so that the record enters edit only when there is at least one
        // value to copy. The writes return to alCambiarDatos, where these field names match no
        // case.
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QString::fromLatin1(destino)).setValue(fuente->value());
    }
}

// Reads the check box and not the field, so that the group responds to a click as well as to a
// change of state or record.
void EditEmpPariente::habilitaBeneficiario()
{
    const bool beneficiario = m_beneficiario->isChecked();
    m_grupoBeneficiario->setEnabled(beneficiario);
}

// ---- Previous courses and positions -----------------------------------------------------------

EditEmpAntesCur::EditEmpAntesCur(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::EmpAntesCur, "EditEmpAntesCur", "Cursos Anteriores", kAntesCurDerecho,
                    kAntesCurAyuda, parent)
{
    // Only the controls are set up here; no reaction to data is added, so loading, saving and
    // cancelling are left to EditHistorial. The number is the first row and also the first
    // control.
    auto *folio = control<VelaDBNumero>("AR_FOLIO");
    folio->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("&Número:", folio);
    renglon("&Fecha:", control<VelaDBFecha>("AR_FECHA"));
    renglon("&Lugar:", control<VelaDBEdit>("AR_LUGAR"));
    renglon("&Curso:", control<VelaDBEdit>("AR_CURSO"));
    setFirstControl(folio);
    resize(460, 220);
}

EditEmpAntesPto::EditEmpAntesPto(DmRecursos &dm, QWidget *parent)
    : EditHistorial(dm, Rds::EmpAntesPto, "EditEmpAntesPto", "Puestos Anteriores", kAntesPtoDerecho,
                    kAntesPtoAyuda, parent)
{
    // Built like the courses editor, with two dates for the start and the end of the position.
    // This constructor does not compare them with each other.
    auto *folio = control<VelaDBNumero>("AP_FOLIO");
    folio->setMascaraNumerica(MascaraNumerica::mnDias);
    renglon("&Número:", folio);
    renglon("Fecha &Inicial:", control<VelaDBFecha>("AP_FEC_INI"));
    renglon("Fecha &Final:", control<VelaDBFecha>("AP_FEC_FIN"));
    renglon("&Empresa:", control<VelaDBEdit>("AP_EMPRESA"));
    renglon("&Puesto:", control<VelaDBEdit>("AP_PUESTO"));
    setFirstControl(folio);
    resize(460, 250);
}

} // namespace cardo
