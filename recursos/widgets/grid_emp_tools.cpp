/*
 * Captures several tools for one employee: employee and date are chosen above the grid, while the
 * rows hold tool, size, reference and remarks. conectaDatos connects the lookups and binds the
 * grid, showEvent fills the two header controls, and escribirCambios copies their values into the
 * rows before the base save runs. The header controls, not the rows, decide the employee and date
 * that are saved.
 */
#include "recursos/widgets/grid_emp_tools.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QScopeGuard>

namespace cardo {

namespace {

const char *const kGridEmpToolsCaption = "Entregar Herramienta";
const char *const kGridEmpToolsSinEmpleado = "No Se Ha Especificado Un Empleado";

} // namespace

GridEmpTools::GridEmpTools(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridEmpTools", kGridEmpToolsCaption, kAyuda, kDerecho, parent)
{
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    m_empleado = new VelaKeyLookup(this);
    m_empleado->setObjectName(QStringLiteral("CB_CODIGO"));
    agregaSuperior("&Empleado:", m_empleado);
    m_fecha = new VelaFecha(this);
    m_fecha->setObjectName(QStringLiteral("KT_FEC_INI"));
    agregaSuperior("&Fecha:", m_fecha);
    resize(720, 420);
}

void GridEmpTools::conectaDatos()
{
    m_empleado->setLookupDataset(lookupEmpleados());
    // A lookup that is not there is skipped, so the grid still opens without it.
    for (VelaLookupDataSet *lookup : {dm().motivosLookup(), dm().tallasLookup(), dm().toolsLookup()}) {
        if (lookup != nullptr) {
            lookup->conectar();
        }
    }
    VelaClientDataSet &ds = dm().cdsGridEmpTools();
    ds.refrescar();
    enlaza(ds,
           {{"TO_CODIGO", "Herramienta"},
            {"TO_DESCRIP", "Descripción"},
            {"KT_REFEREN", "Referencia"},
            {"KT_TALLA", "Talla"},
            {"KT_COMENTA", "Observaciones"}},
           {"TO_DESCRIP"});
}

void GridEmpTools::showEvent(QShowEvent *event)
{
    // Both defaults are set again on each show, replacing what was chosen before. The focus is set
    // last, after the base handler, so that capture starts at the employee.
    muestraEmpleadoActivo(*m_empleado);
    m_fecha->setValue(fechaDefault());
    GridCapturaRecursos::showEvent(event);
    m_empleado->setFocus(Qt::OtherFocusReason);
}

// Only the tool and size columns have a search. The base search is not called, as this grid has no
// employee column.
void GridEmpTools::buscar()
{
    const Field *campo = campoActual();
    if (campo != nullptr && campo->fieldName() == QLatin1String("TO_CODIGO")) {
        buscaEnTabla(dm().toolsLookup());
    } else if (campo != nullptr && campo->fieldName() == QLatin1String("KT_TALLA")) {
        buscaEnTabla(dm().tallasLookup());
    }
}

bool GridEmpTools::enMayusculas(const Field &campo) const
{
    return campo.fieldName() == QLatin1String("TO_CODIGO") || campo.fieldName() == QLatin1String("KT_TALLA");
}

bool GridEmpTools::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter on the first column of a row without a tool ends the capture instead of adding a row.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier && enGridEdicion() &&
        QApplication::focusWidget() == grid() && grid()->currentIndex().column() == primerColumna()) {
        // This point is reached only with the focus on the grid itself; Enter pressed while
        // another widget has it goes to the base.
        const ClientDataSet *ds = dataSetEdicion();
        const Field *tool =
            ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("TO_CODIGO")) : nullptr;
        // No field, no rows and a blank code all count as a row without a tool: "  " trims to
        // nothing. Returning true consumes the key, so the base does not see it.
        if (tool == nullptr || ds->isEmpty() || tool->asString().trimmed().isEmpty()) {
            enfocaBotonSalida();
            return true;
        }
    }
    return GridCapturaRecursos::keyDown(key, modifiers);
}

void GridEmpTools::escribirCambios()
{
    const int empleado = m_empleado->valor();
    // Tested before any row is touched, so a refused save leaves the rows as they were and puts
    // the user on the control to fill.
    if (empleado <= 0) {
        m_empleado->setFocus(Qt::OtherFocusReason);
        throw DataSetError(QString::fromUtf8(kGridEmpToolsSinEmpleado));
    }
    VelaClientDataSet &ds = dm().cdsGridEmpTools();
    // The row still being edited is posted first, because the walk below moves the cursor.
    ds.postData();
    const DateTime fecha = m_fecha->value();
    const int quien = usuario();
    {
        // Lives only for this block, so it is gone before the base save, and also when a post
        // throws.
        const ClientDataSet::ControlsDisabled quietos(ds);
        ds.first();
        while (!ds.eof()) {
            ds.edit();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
            ds.field(QStringLiteral("KT_FEC_INI")).setAsDateTime(fecha);
            ds.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("S"));
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(quien);
            ds.post();
            ds.next();
        }
        ds.first();
    }
    GridCapturaRecursos::escribirCambios();
}

} // namespace cardo
