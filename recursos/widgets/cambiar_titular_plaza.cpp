/*
 * Two modal dialogs for a change of position holder: one settles the date from which it applies,
 * the other picks the employee who swaps positions with the current holder. Both read employee
 * data through optional callbacks of the data module's context, where a search by number has to
 * succeed before the data set behind it is read. The caller sets the employee on a dialog before
 * showing it. Accepting the first leaves a date for the caller to read, while accepting the second
 * carries out the swap through PlazasRecursos and closes only if that succeeds.
 */
#include "recursos/widgets/cambiar_titular_plaza.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kCtpVigor = QStringLiteral("Fecha de vigor");
const QString kCtpSinFechaAlta = QString::fromUtf8("No existe titular se aplicara la fecha específica: ");
const QString kCtpTitularNoHallado =
    QString::fromUtf8("No se encontró al titular #%1 para leer su fecha de alta");
const QString kCtpCaption = QStringLiteral("Cambiar Titular de la plaza");
const QString kCtpMismo = QStringLiteral("Debe seleccionarse un nuevo titular");
const QString kCtpSinPlaza = QStringLiteral("El nuevo titular debe tener plaza asignada");
const QString kCtpFalta = QStringLiteral("Debe especificar el nuevo titular");
// Filled in order with the number, the name, the position and the suffix that otraPlaza() gives.
// In plazas mode the suffix is empty, so the line ends after the position number.
const QString kCtpConfirma = QStringLiteral("El empleado %1:%2\r\nestá asignado a la plaza #%3 %4\r\n"
                                            "¿ Seguro de intercambiar plazas ?");

// An unset callback gives an empty DateTime, not today's date.
DateTime ctpFechaDefault(const DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    return c.fechaDefault ? c.fechaDefault() : DateTime();
}

// Runs the search for the employee first and hands out the lookup data set only when it succeeds,
// so callers read the fields straight from it without locating a row. Gives nullptr for a number
// of 0 or less, an unset callback or a failed search; the description the search returns is not
// used.
ClientDataSet *ctpLookup(const DmRecursos &dm, int empleado)
{
    const ContextoRecursos &c = dm.contexto();
    QString descripcion;
    if (empleado <= 0 || !c.empleadoLookup || !c.empleadoLookup(empleado, descripcion)) {
        return nullptr;
    }
    return c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
}

} // namespace

// Both radio buttons have the group box as parent, which makes Qt treat them as exclusive:
// checking one clears the other, so accept() needs to test only one of them.
EditMovtoKardexDlg::EditMovtoKardexDlg(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditMovtoKardexDlg"));
    setWindowTitle(kCtpVigor);
    auto *caja = new QVBoxLayout(areaCliente());
    auto *grupo = new QGroupBox(
        QString::fromUtf8(" ¿ A partir de que fecha entra en vigor el cambio de plaza ? "), areaCliente());
    auto *forma = new QFormLayout(grupo);
    m_alta = new QRadioButton(QStringLiteral("Fecha de alta del titular"), grupo);
    m_alta->setObjectName(QStringLiteral("FechaAlta"));
    m_especifica = new QRadioButton(QString::fromUtf8("Fecha específica:"), grupo);
    m_especifica->setObjectName(QStringLiteral("FechaEspecifica"));
    m_fechaEspecifica = new VelaFecha(grupo);
    m_fechaEspecifica->setObjectName(QStringLiteral("PL_FEC_FIN"));
    forma->addRow(m_alta);
    forma->addRow(m_especifica, m_fechaEspecifica);
    caja->addWidget(grupo);
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    cancelar()->setText(QStringLiteral("&Salir"));
    resize(460, 170);
}

// Each showing starts over with the hire date chosen and the default date in the box. Clearing
// m_fecha keeps a dialog that is cancelled after an earlier use from still giving the earlier
// date.
void EditMovtoKardexDlg::showEvent(QShowEvent *event)
{
    m_alta->setChecked(true);
    m_fechaEspecifica->setValue(ctpFechaDefault(m_dm));
    m_fecha = DateTime();
    VelaDlgModal::showEvent(event);
}

void EditMovtoKardexDlg::accept()
{
    // A typed date is taken as it stands, without looking the holder up.
    if (m_especifica->isChecked()) {
        m_fecha = m_fechaEspecifica->value();
        VelaDlgModal::accept();
        return;
    }
    const ClientDataSet *lookup = ctpLookup(m_dm, m_empleado);
    const Field *ingreso = lookup != nullptr ? lookup->findField(QStringLiteral("CB_FEC_ING")) : nullptr;
    // Without the holder's record or its hire date field there is nothing to decide on, so the
    // dialog stays open and the user can still switch to the specific date.
    if (lookup == nullptr || ingreso == nullptr) {
        dialogoError(kCtpVigor, kCtpTitularNoHallado.arg(m_empleado), 0);
        return;
    }
    const DateTime fecha = ingreso->isNull() ? DateTime() : ingreso->asDateTime();
    // The holder was found but has no hire date. The date in the box, which is the default one
    // unless it was changed, takes its place, and the user is told which date that is before the
    // dialog closes.
    if (fecha.isEmpty()) {
        m_fecha = m_fechaEspecifica->value();
        dialogoInformacion(kCtpVigor,
                           kCtpSinFechaAlta + m_fecha.toQDate().toString(QStringLiteral("dd/MM/yyyy")), 0);
    } else {
        m_fecha = fecha;
    }
    VelaDlgModal::accept();
}

CambiarTitularPlaza::CambiarTitularPlaza(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("CambiarTitularPlaza"));
    setWindowTitle(kCtpCaption);
    auto *forma = new QFormLayout(areaCliente());
    m_empleado = new VelaKeyLookup(areaCliente());
    m_empleado->setObjectName(QStringLiteral("Empleado"));
    m_empleado->setMinimumWidth(360);
    forma->addRow(QStringLiteral("Titular nuevo:"), m_empleado);
    m_fecha = new VelaFecha(areaCliente());
    m_fecha->setObjectName(QStringLiteral("Fecha"));
    m_fechaLbl = new QLabel(QStringLiteral("Fecha de cambio:"), areaCliente());
    forma->addRow(m_fechaLbl, m_fecha);
    m_observaciones = new QPlainTextEdit(areaCliente());
    m_observaciones->setObjectName(QStringLiteral("Observaciones"));
    m_observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_observaciones->setFixedHeight(80);
    m_observacionesLbl = new QLabel(QStringLiteral("Observaciones:"), areaCliente());
    forma->addRow(m_observacionesLbl, m_observaciones);
    // Keeps the observations to 255 characters: a pasted text of 300 loses its last 45.
    // setPlainText() fires textChanged again, but the text then measures exactly 255 and the
    // second call does nothing. The cursor is put back at the end because replacing the text moves
    // it to the start.
    connect(m_observaciones, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = m_observaciones->toPlainText();
        if (texto.size() > 255) {
            m_observaciones->setPlainText(texto.left(255));
            m_observaciones->moveCursor(QTextCursor::End);
        }
    });
    if (auto *lookup = dynamic_cast<VelaLookupDataSet *>(
            dm.contexto().cdsEmpleadoLookup ? dm.contexto().cdsEmpleadoLookup() : nullptr)) {
        m_empleado->setLookupDataset(lookup);
    }
    m_fecha->setValue(ctpFechaDefault(dm));
    // An early check as soon as a number is chosen. It only reports and returns the focus, leaving
    // the number in the box, which is why accept() validates again.
    connect(m_empleado, &VelaKeyLookup::validKey, this, [this] {
        const int numero = m_empleado->valor();
        if (numero > 0 && !validaEmpleado(numero)) {
            m_empleado->setFocus();
        }
    });
    resize(500, 230);
}

bool CambiarTitularPlaza::usaPlazas() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.usaPlazas && c.usaPlazas();
}

// Narrows the search to employees who can be chosen. For holder 25 the filter is "( CB_PLAZA > 0 )
// and ( CB_CODIGO <> 25 )" in plazas mode and only "( CB_CODIGO <> 25 )" otherwise; in that second
// case an employee without a position is turned down by validaEmpleado().
void CambiarTitularPlaza::setEmpleadoActual(int empleado)
{
    m_actual = empleado;
    m_empleado->setFiltro(usaPlazas()
                              ? QStringLiteral("( CB_PLAZA > 0 ) and ( CB_CODIGO <> %1 )").arg(empleado)
                              : QStringLiteral("( CB_CODIGO <> %1 )").arg(empleado));
}

void CambiarTitularPlaza::showEvent(QShowEvent *event)
{
    const bool plazas = usaPlazas();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_fecha, m_fechaLbl, m_observaciones, m_observacionesLbl}) {
        // Outside plazas mode the date and the observations are hidden but keep their values, and
        // accept() still passes them on.
        w->setVisible(plazas);
    }
    if (!plazas) {
        resize(width(), minimumSizeHint().height());
    }
    VelaDlgModal::showEvent(event);
    m_empleado->setFocus();
}

// The position comes from one of two places: in plazas mode from CB_PLAZA in the employee's lookup
// record, otherwise from the PL_FOLIO of the position row whose CB_CODIGO is the employee. Only
// the second way fills the suffix, for example " : Cajero". A missing record, field or value
// counts as 0, no position.
int CambiarTitularPlaza::otraPlaza(int empleado, QString &sufijo) const
{
    sufijo.clear();
    if (usaPlazas()) {
        const ClientDataSet *lookup = ctpLookup(m_dm, empleado);
        const Field *plaza = lookup != nullptr ? lookup->findField(QStringLiteral("CB_PLAZA")) : nullptr;
        return plaza == nullptr || plaza->isNull() ? 0 : plaza->asInteger();
    }
    VelaClientDataSet &empPlaza = m_dm.cdsEmpPlaza();
    empPlaza.conectar();
    // Moves the data module's own data set to the employee's position; the name and folio below
    // are read from that row.
    if (!empPlaza.locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado))) {
        return 0;
    }
    sufijo = QStringLiteral(" : ") + empPlaza.field(QStringLiteral("PL_NOMBRE")).asString();
    return empPlaza.field(QStringLiteral("PL_FOLIO")).asInteger();
}

// Callers pass numbers above 0, so while no holder has been set (m_actual is 0) the first test
// cannot match.
bool CambiarTitularPlaza::validaEmpleado(int empleado)
{
    if (empleado == m_actual) {
        dialogoError(kCtpCaption, kCtpMismo, 0);
        return false;
    }
    QString sufijo;
    if (otraPlaza(empleado, sufijo) <= 0) {
        dialogoError(kCtpCaption, kCtpSinPlaza, 0);
        return false;
    }
    return true;
}

void CambiarTitularPlaza::accept()
{
    const int numero = m_empleado->valor();
    if (numero < 1) {
        dialogoError(kCtpCaption, kCtpFalta, 0);
        m_empleado->setFocus();
        return;
    }
    if (!validaEmpleado(numero)) {
        m_empleado->setFocus();
        return;
    }
    QString sufijo;
    // Above 0 here, since validaEmpleado() has just made the same query; it is repeated to get the
    // number and the suffix for the question.
    const int plaza = otraPlaza(numero, sufijo);
    QString nombre;
    // The name is only for the confirmation: when it cannot be read it stays blank and the swap
    // can go on.
    if (const ClientDataSet *lookup = ctpLookup(m_dm, numero)) {
        if (const Field *f = lookup->findField(QStringLiteral("PRETTYNAME"))) {
            nombre = f->asString();
        }
    }
    if (!dialogoConfirma(kCtpCaption, kCtpConfirma.arg(numero).arg(nombre).arg(plaza).arg(sufijo), 0,
                         MsgDlgBtn::mbYes)) {
        return;
    }
    // Starts false and becomes true only through the result of the swap, so a swap that throws or
    // answers false leaves the dialog open with what was typed.
    bool hecho = false;
    atrapaError(kCtpCaption, [&] {
        hecho = PlazasRecursos(m_dm).cambiarTitularPlaza(numero, plaza, m_fecha->value(),
                                                         m_observaciones->toPlainText());
    });
    if (hecho) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
