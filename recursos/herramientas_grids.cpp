/*
 * Wires three tool capture grids of the module to the server calls that load them, to one shared
 * send and to their field checks, and opens them by name through the installed opener. instala
 * sets the handlers once; they then run as a grid loads, creates its fields, takes a new row,
 * posts or sends. On send, podaGridCaptura first prunes the untouched rows and the tools history's
 * own send does the rest. The return grid depends on state kept in the module: its load asks for
 * the employee in empleadoTools, which therefore has to be set before the grid is refreshed.
 */
#include "recursos/herramientas_grids.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/grids_captura.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

namespace {

const QString kHgTool = QStringLiteral("TO_CODIGO");
const QString kHgTalla = QStringLiteral("KT_TALLA");
const QString kHgMotivoBaja = QStringLiteral("BAJA");

// Shared by the field check and by the delivery grid's beforePost, so both refuse a blank code in
// the same words.
QString hgVacio()
{
    return QString::fromUtf8("Código de Herramienta NO Puede Quedar Vacío");
}

} // namespace

void abreGridRecursos(DmRecursos &dm, const char *grid, const OleVariant &general)
{
    const GridsCaptura &grids = dm.estado<GridsCaptura>();
    // Without an opener the call does nothing and reports nothing, so callers can't tell whether a
    // grid was shown.
    if (grids.abreGrid) {
        grids.abreGrid(QString::fromLatin1(grid), general);
    }
}

void instalaHerramientasGrids(DmRecursos &dm)
{
    HerramientasGrids(dm).instala();
}

// The code is trimmed and looked up in upper case, while the message quotes it as typed: " ab1 "
// is searched as "AB1" and refused as "ab1". A lookup that is absent or not loaded refuses every
// code instead of letting it through unchecked.
void HerramientasGrids::validaHerramienta(Field &campo) const
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty()) {
        throw DataSetError(hgVacio());
    }
    VelaLookupDataSet *tools = m_dm.toolsLookup();
    QString descripcion;
    if (tools == nullptr || !tools->isActive() ||
        !tools->lookupKey(codigo.toUpper(), QString(), descripcion)) {
        throw DataSetError(QStringLiteral("No Existe el Código de Herramienta: %1").arg(codigo));
    }
}

// A blank size is accepted, unlike a blank tool. Otherwise the trimmed code must exist in the size
// lookup, searched in the case it was typed in and without regard to the row's tool; the
// description found is not used.
void HerramientasGrids::validaTalla(Field &campo) const
{
    const QString talla = campo.asString().trimmed();
    if (talla.isEmpty()) {
        return;
    }
    VelaLookupDataSet *tallas = m_dm.tallasLookup();
    QString descripcion;
    if (tallas == nullptr || !tallas->isActive() || !tallas->lookupKey(talla, QString(), descripcion)) {
        throw DataSetError(QStringLiteral("No Existe el Código de Talla: %1").arg(talla));
    }
}

void HerramientasGrids::instala()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &emp = dm.cdsGridEmpTools();
    VelaClientDataSet &global = dm.cdsGridGlobalTools();
    VelaClientDataSet &back = dm.cdsGridBackTools();
    // The grids share the history's send: the same conflict question and the same bounded resend.
    const auto envia = [&dm](VelaClientDataSet &d) {
        podaGridCaptura(d);
        dm.cdsHisTools().alEnviarDatos(d);
    };
    // Refused rows go to the same reconcile routine as the history, with Cancel passed as the
    // action.
    const auto reconcilia = [&dm](ClientDataSet &row, UpdateKind, const ReconcileError &error) {
        return dm.reconciliaTools(row, error, ReconcileAction::Cancel);
    };
    for (VelaClientDataSet *ds : {&emp, &global, &back}) {
        ds->alEnviarDatos = envia;
        ds->events().onReconcileError = reconcilia;
    }
    // The tool code checks its tool and shows its description; the size checks against the tool.
    const auto instalaCamposTool = [*this](VelaClientDataSet &d) {
        Field &tool = d.field(kHgTool);
        // The lambdas copy the view with *this because instala may run on a temporary, as it does
        // in instalaHerramientasGrids; capturing this would leave the handlers with a dangling
        // pointer. The copy still refers to the one module, which must outlive them.
        tool.events().onValidate = [*this](Field &f) { HerramientasGrids(m_dm).validaHerramienta(f); };
        // The description is fetched with the same trimmed, upper-case key that the check uses, so
        // a code typed in lower case still shows its text.
        tool.events().onChange = [*this](Field &f) {
            VelaLookupDataSet *tools = m_dm.toolsLookup();
            if (tools != nullptr) {
                f.dataSet()
                    .field(QStringLiteral("TO_DESCRIP"))
                    .setAsString(tools->getDescripcion(f.asString().trimmed().toUpper()));
            }
        };
        d.field(kHgTalla).events().onValidate = [*this](Field &f) { HerramientasGrids(m_dm).validaTalla(f); };
    };
    // Defaults of a new delivery row: start date, active mark "S" and an empty reference. Only the
    // single-employee grid fills in the employee; in the global grid the user types one per row.
    const auto nuevaEntrega = [&dm](ClientDataSet &d, bool conEmpleado) {
        if (conEmpleado) {
            d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        }
        const auto &c = dm.contexto();
        d.field(QStringLiteral("KT_FEC_INI")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        d.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("KT_REFEREN")).setAsString(QString());
    };
    // Runs from beforePost, so a row edited again carries the user of its last post, or 0 when the
    // session gives none. A null reference becomes an empty string before the row is stored.
    const auto usuario = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        Field &referencia = d.field(QStringLiteral("KT_REFEREN"));
        if (referencia.isNull()) {
            referencia.setAsString(QString());
        }
    };

    // The flag is what separates the two delivery loads: false here, true for the global grid.
    emp.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getGridTools(dm.empresa(), false).toByteArray());
    };
    emp.alCrearCampos = [instalaCamposTool](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KT_FEC_INI"));
        instalaCamposTool(d);
    };
    emp.events().onNewRecord = [nuevaEntrega](ClientDataSet &d) { nuevaEntrega(d, true); };
    // The tool is checked before the user is stamped, so a refused row keeps its former US_CODIGO.
    // The focus goes to the tool field before the throw, leaving the cursor where the value is
    // needed.
    emp.events().beforePost = [usuario](ClientDataSet &d) {
        Field &tool = d.field(kHgTool);
        if (tool.asString().trimmed().isEmpty()) {
            tool.focusControl();
            throw DataSetError(hgVacio());
        }
        usuario(d);
    };

    global.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getGridTools(dm.empresa(), true).toByteArray());
    };
    global.alCrearCampos = [*this, instalaCamposTool](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KT_FEC_INI"));
        Field &empleado = d.field(QStringLiteral("CB_CODIGO"));
        empleado.events().onValidate = [*this](Field &f) { m_dm.cdsGridCB_CODIGOValidate(f); };
        empleado.events().onChange = [*this](Field &f) {
            QString descripcion;
            const auto &c = m_dm.contexto();
            if (c.empleadoLookup && c.empleadoLookup(f.asInteger(), descripcion)) {
                f.dataSet().field(QStringLiteral("PRETTYNAME")).setAsString(descripcion);
            }
        };
        instalaCamposTool(d);
        // The tool is chosen above the grid and given to every row on OK.
        d.field(kHgTool).setRequired(false);
    };
    global.events().onNewRecord = [nuevaEntrega](ClientDataSet &d) { nuevaEntrega(d, false); };
    // A row of a global delivery is posted without its tool while it is typed.
    global.events().beforePost = [usuario](ClientDataSet &d) {
        // Zero and negative numbers are both refused. The tool is deliberately not checked in this
        // handler.
        if (d.field(QStringLiteral("CB_CODIGO")).asInteger() < 1) {
            throw DataSetError(QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero"));
        }
        usuario(d);
    };

    back.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // Asks for empleadoTools, not for the active employee: a caller that refreshes this grid
        // must set it first.
        d.setData(dm.servidor().getGridToolsBack(dm.empresa(), dm.empleadoTools()).toByteArray());
    };
    back.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KT_FEC_INI"));
        d.maskFecha(QStringLiteral("KT_FEC_FIN"));
        VelaLookupDataSet *tools = dm.toolsLookup();
        // The choice is made when the fields are created. With an unloaded tool lookup TO_DESCRIP
        // still exists, as a calculated column of 30 characters, so code that names it keeps
        // working.
        if (tools != nullptr && tools->isActive()) {
            d.createSimpleLookup(*tools, QStringLiteral("TO_DESCRIP"), kHgTool);
        } else {
            d.createCalculated(QStringLiteral("TO_DESCRIP"), FieldType::String, 30);
        }
        // Hides the "S" or "N" from display only; the stored value is still read and written by
        // revisaTools.
        d.field(QStringLiteral("KT_ACTIVO")).events().onGetText = [](const Field &, bool) {
            return QString();
        };
    };

    dm.kardex().revisaTools = [&dm](bool showGrid) { HerramientasGrids(dm).revisaTools(showGrid); };
}

void HerramientasGrids::editarGridEmpTools()
{
    abreGridRecursos(m_dm, GridRecursos::kGridEmpTools, OleVariant(true));
}

void HerramientasGrids::editarGridGlobalTools()
{
    // A named object, so the lookup mode lasts until the opener returns; an unnamed temporary
    // would restore it before the grid opened.
    const ModoLookupEmpleado modo(m_dm.estado<GridsCaptura>(), TipoLookupEmpleado::eLookEmpGeneral);
    abreGridRecursos(m_dm, GridRecursos::kGridGlobalTools, OleVariant(true));
}

void HerramientasGrids::editarGridRegresarTools()
{
    VelaClientDataSet &back = m_dm.cdsGridBackTools();
    if (back.isActive()) {
        back.emptyDataSet();
        m_dm.setEmpleadoTools(0);
    }
    abreGridRecursos(m_dm, GridRecursos::kGridRegresarTools, OleVariant(false));
}

void HerramientasGrids::revisaTools(bool showGrid)
{
    // Does nothing unless the kardex refresh is marked as set.
    if (!m_dm.refrescoKardex().isSet()) {
        return;
    }
    // The order matters: the refresh loads the tools of this employee, and it needs the tool
    // lookup connected beforehand for the grid to get its description column from it.
    m_dm.setEmpleadoTools(m_dm.empleado());
    if (VelaLookupDataSet *tools = m_dm.toolsLookup()) {
        tools->conectar();
    }
    VelaClientDataSet &back = m_dm.cdsGridBackTools();
    back.refrescar();
    if (back.isEmpty()) {
        return;
    }
    VelaClientDataSet &kardex = m_dm.cdsEditHisKardex();
    // With the kardex closed or without CB_FECHA the date stays a default DateTime, and that value
    // goes on to the grid or into the rows.
    const Field *fecha = kardex.isActive() ? kardex.findField(QStringLiteral("CB_FECHA")) : nullptr;
    const DateTime baja = fecha == nullptr ? DateTime() : fecha->asDateTime();
    if (showGrid) {
        abreGridRecursos(m_dm, GridRecursos::kGridRegresarTools, OleVariant(baja));
        return;
    }
    const auto &c = m_dm.contexto();
    const int usuario = c.usuario ? c.usuario() : 0;
    back.first();
    // Closes the rows one by one but sends once after the loop: three tools held give three posts
    // and a single send.
    while (!back.eof()) {
        back.edit();
        back.field(QStringLiteral("KT_ACTIVO")).setAsString(QStringLiteral("N"));
        back.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(baja);
        back.field(QStringLiteral("KT_MOT_FIN")).setAsString(kHgMotivoBaja);
        back.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
        back.post();
        back.next();
    }
    back.enviar();
}

} // namespace cardo
