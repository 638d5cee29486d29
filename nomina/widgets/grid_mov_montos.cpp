/*
 * Edits the amounts of one employee in a grid over a data set owned by the payroll module. The
 * employee shown is m_dm.empleadoGrid, not a member of the dialog: conectaDatos reads it to fill
 * the chooser, and eligeEmpleado changes it before reloading the rows. The answer to a repeated
 * amount travels through the module too: conectaDatos loads it into the combo, and escribirCambios
 * stores it back before the base class writes. Pending changes lock the chooser through
 * habilitaControles, so another employee's rows cannot replace unsaved work.
 */
#include "nomina/widgets/grid_mov_montos.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGridMontosCaption = "Montos";
const std::pair<const char *, const char *> kGridMontosColumnas[] = {
    {"CO_NUMERO", "#"},
    {"DESCRIPCION", "Concepto"},
    {"MO_PERCEPC", "Percepciones"},
    {"MO_DEDUCCI", "Deducciones"},
    {"MO_REFEREN", "Referencia"},
    {"US_CODIGO", "Modificó"},
};

// The answers to an amount already stored, in the order of OperacionConflicto.
const char *const kGridMontosOperaciones[] = {"Reportar Error", "Dejar Anteriores", "Sumar Monto",
                                              "Sustituir Monto"};

} // namespace

GridMovMontos::GridMovMontos(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridMovMontos"));
    setWindowTitle(QString::fromUtf8(kGridMontosCaption));
    setIndexDerechos(NominaNumeros::kDerechoMontos);
    setContextoAyuda(this, NominaNumeros::kAyudaGridMontos);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *fila = new QWidget(areaCliente());
    auto *horizontal = new QHBoxLayout(fila);
    horizontal->setContentsMargins(6, 4, 6, 4);
    m_empleado = creaSelectorEmpleado(horizontal, fila, m_nombre);
    horizontal->addWidget(new QLabel(QStringLiteral("Si ya existen:"), fila));
    m_operacion = new QComboBox(fila);
    m_operacion->setObjectName(QStringLiteral("cbOperacion"));
    // The item index is cast to and from OperacionConflicto, so the texts must keep the order of
    // the enum: choosing "Sumar Monto" gives index 2, stored as OperacionConflicto(2).
    for (const char *texto : kGridMontosOperaciones) {
        m_operacion->addItem(QString::fromUtf8(texto));
    }
    horizontal->addWidget(m_operacion);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(1, fila);
    }
    resize(720, 480);
    // toInt gives 0 for empty or non-numeric text, which eligeEmpleado turns down like any number
    // that is not positive.
    connect(m_empleado, &QLineEdit::returnPressed, this,
            [this] { eligeEmpleado(m_empleado->text().toInt()); });
}

void GridMovMontos::conectaDatos()
{
    m_operacion->setCurrentIndex(int(m_dm.operacionConflicto));
    VelaClientDataSet &ds = m_dm.cdsMovMontos();
    ds.conectar();
    // Every field is hidden first, so one that is not in kGridMontosColumnas stays out of the
    // grid.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kGridMontosColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The source is emptied first, so the set is attached anew, with the visibility and titles
    // just given, even when a reopened dialog already held it.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnasNomina(grid(),
                         {"CO_NUMERO", "DESCRIPCION", "MO_PERCEPC", "MO_DEDUCCI", "MO_REFEREN", "US_CODIGO"});
    m_empleado->setText(QString::number(m_dm.empleadoGrid));
    ClientDataSet *lookup =
        m_dm.contexto().empleadoLookup ? m_dm.contexto().empleadoLookup(m_dm.empleadoGrid) : nullptr;
    const Field *nombre = lookup != nullptr ? lookup->findField(QStringLiteral("PRETTYNAME")) : nullptr;
    m_nombre->setText(nombre != nullptr ? nombre->asString() : QString());
    habilitaControles();
}

void GridMovMontos::eligeEmpleado(int numero)
{
    const auto vuelve = [this] {
        m_empleado->setText(QString::number(m_dm.empleadoGrid));
        m_empleado->setFocus();
    };
    // Nothing to load, or unsaved rows in the way: with employee 15 shown, typing 0 or 15 puts
    // "15" back in the chooser and leaves the rows alone.
    if (numero <= 0 || numero == m_dm.empleadoGrid || huboCambios()) {
        vuelve();
        return;
    }
    ClientDataSet *lookup = m_dm.contexto().empleadoLookup ? m_dm.contexto().empleadoLookup(numero) : nullptr;
    QString mensaje;
    // An empty mensaje is what accepts the employee. The payroll type is checked when the check
    // for an earlier leaving returns false, and a null lookup skips both, since they dereference
    // it.
    if (lookup == nullptr) {
        mensaje = QStringLiteral("No Existe El Empleado #%1").arg(numero);
    } else if (!m_dm.bajaNominaAnterior(*lookup, mensaje)) {
        m_dm.tipoNominaDiferente(*lookup, mensaje);
    }
    if (!mensaje.isEmpty()) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        vuelve();
        return;
    }
    // From here lookup is not null, because a null one has set mensaje and returned. The number
    // must be stored before refrescar, which is not given the employee.
    m_dm.empleadoGrid = numero;
    m_nombre->setText(lookup->field(QStringLiteral("PRETTYNAME")).asString());
    {
        const CursorEspera espera;
        m_dm.cdsMovMontos().refrescar();
    }
    m_empleado->setText(QString::number(numero));
    habilitaControles();
    grid()->setFocus();
    seleccionaPrimeraColumna();
}

void GridMovMontos::habilitaControles()
{
    BaseGridEdicion::habilitaControles();
    m_empleado->setEnabled(!huboCambios());
}

void GridMovMontos::escribirCambios()
{
    m_dm.operacionConflicto = OperacionConflicto(m_operacion->currentIndex());
    // Cleared before the write, so that a true value afterwards comes from this save and not from
    // an earlier one.
    m_dm.conflictoMontos = false;
    BaseGridEdicion::escribirCambios();
    // The rows are reloaded after a conflict once no change is pending; with changes left, a
    // reload would put them at risk.
    if (m_dm.conflictoMontos && m_dm.cdsMovMontos().changeCount() == 0) {
        m_dm.cdsMovMontos().refrescar();
    }
    // The grid stays open for the next capture, from the employee chooser.
    if (m_empleado->isEnabled()) {
        m_empleado->setFocus();
    }
}

} // namespace cardo
