/*
 * Captures one tool handed to several employees: tool and date are chosen above the grid, and each
 * row names an employee with size, reference and remarks. conectaDatos connects the lookups and
 * binds the grid, showEvent proposes the date and the tool, and escribirCambios stamps the header
 * values on the rows before the base save. Whatever tool or date a row held is replaced at that
 * moment.
 */
#include "recursos/widgets/grid_global_tools.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

namespace cardo {

namespace {

const char *const kGridGlobalToolsCaption = "Entrega Global";
const char *const kGridGlobalToolsSinTool = "No Se Ha Especificado la Herramienta";

} // namespace

GridGlobalTools::GridGlobalTools(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridGlobalTools", kGridGlobalToolsCaption, kAyuda, kDerecho, parent)
{
    m_fecha = new VelaFecha(this);
    m_fecha->setObjectName(QStringLiteral("KT_FEC_INI"));
    agregaSuperior("&Fecha:", m_fecha);
    m_herramienta = new VelaKeyLookup(this);
    m_herramienta->setObjectName(QStringLiteral("TO_CODIGO"));
    m_herramienta->setWidthLlave(80);
    agregaSuperior("&Herramienta:", m_herramienta);
    resize(760, 440);
}

void GridGlobalTools::conectaDatos()
{
    // Called for its effect alone: it connects the employee lookup that the number column relies
    // on, and the result is not needed here.
    lookupEmpleados();
    for (VelaLookupDataSet *lookup : {dm().motivosLookup(), dm().tallasLookup(), dm().toolsLookup()}) {
        if (lookup != nullptr) {
            lookup->conectar();
        }
    }
    m_herramienta->setLookupDataset(dm().toolsLookup());
    VelaClientDataSet &ds = dm().cdsGridGlobalTools();
    ds.refrescar();
    enlaza(ds,
           {{"CB_CODIGO", "Empleado"},
            {"PRETTYNAME", "Nombre Completo"},
            {"KT_REFEREN", "Referencia"},
            {"KT_TALLA", "Talla"},
            {"KT_COMENTA", "Observaciones"}},
           {"PRETTYNAME"});
}

void GridGlobalTools::showEvent(QShowEvent *event)
{
    m_fecha->setValue(fechaDefault());
    GridCapturaRecursos::showEvent(event);
    // The tool on which the catalogue stands, without looking it up again.
    VelaLookupDataSet *tools = dm().toolsLookup();
    // Reading the key needs an open catalogue with a current row; otherwise the tool control keeps
    // what it had.
    if (tools != nullptr && tools->isActive() && !tools->isEmpty()) {
        m_herramienta->setLlaveDescripcion(tools->field(tools->lookupKeyField()).asString(),
                                           tools->getDescription());
    }
    m_herramienta->setFocus(Qt::OtherFocusReason);
}

// Only the size search is handled here; the other columns, the employee number among them, go to
// the base.
void GridGlobalTools::buscar()
{
    const Field *campo = campoActual();
    if (campo != nullptr && campo->fieldName() == QLatin1String("KT_TALLA")) {
        buscaEnTabla(dm().tallasLookup());
        return;
    }
    GridCapturaRecursos::buscar();
}

bool GridGlobalTools::enMayusculas(const Field &campo) const
{
    return campo.fieldName() == QLatin1String("KT_TALLA");
}

void GridGlobalTools::escribirCambios()
{
    // The trimmed code is both tested and written, so "  " is refused as missing and " T01 " is
    // stored as "T01". The check comes before any row changes.
    const QString tool = m_herramienta->llave().trimmed();
    if (tool.isEmpty()) {
        m_herramienta->setFocus(Qt::OtherFocusReason);
        throw DataSetError(QString::fromUtf8(kGridGlobalToolsSinTool));
    }
    VelaClientDataSet &ds = dm().cdsGridGlobalTools();
    // Posts a row still being edited before the cursor starts to move.
    ds.postData();
    const DateTime fecha = m_fecha->value();
    const int quien = usuario();
    {
        const ClientDataSet::ControlsDisabled quietos(ds);
        ds.first();
        // An empty data set skips the loop. Each row is put in edit and posted before next(), so
        // no edit is left open when the cursor moves.
        while (!ds.eof()) {
            ds.edit();
            ds.field(QStringLiteral("TO_CODIGO")).setAsString(tool);
            ds.field(QStringLiteral("KT_FEC_INI")).setAsDateTime(fecha);
            ds.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("S"));
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(quien);
            ds.post();
            ds.next();
        }
        // The walk ends past the last row; this puts the cursor back on a real one.
        ds.first();
    }
    GridCapturaRecursos::escribirCambios();
}

} // namespace cardo
