/*
 * Registers disabilities of many employees, with floating editors for dates and lists and a button
 * that searches the payroll period. Moving the current cell drives the dependent values: leaving
 * the employee number makes that employee the active one, takes his payroll type into the row and
 * loads the matching periods. The motive rule for type "LIC" is applied again after each move and
 * after a type search. The period search relies on the year and payroll type held in the current
 * row.
 */
#include "recursos/widgets/grid_incapaci.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/dm_recursos.h"
#include "recursos/incapacidades.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/forms/editor_flotante.h"
#include "ui/search/busca_periodo.h"

#include <QToolButton>

namespace cardo {

namespace {

const char *const kGridIncapaciCaption = "Registro de Incapacidades";
const char *const kGridIncapaciBuscarPeriodo = "Buscar Periodo";
// The motive written to a row of type "LIC".
constexpr int kGridIncapaciMotivoNinguno = 3;

} // namespace

GridIncapaci::GridIncapaci(DmRecursos &dm, QWidget *parent)
    : GridCapturaRecursos(dm, "GridIncapaci", kGridIncapaciCaption, kAyuda, kDerecho, parent)
{
    for (const char *fecha : {"IN_FEC_INI", "IN_SUA_INI", "IN_FEC_RH"}) {
        flotaFecha(fecha);
    }
    flotaLista("IN_MOTIVO", int(ListasFijas::lfMotivoIncapacidad), 3);
    // back() is the list floated just above, so this must run before the next flotaLista. If the
    // editor is of another class the cast gives null, which ajustaMotivoPermisoLIC checks.
    m_motivo = qobject_cast<VelaKeyCombo *>(flotantes().back()->editor());
    flotaLista("IN_FIN", int(ListasFijas::lfFinIncapacidad), 3);
    m_periodo = new QToolButton(this);
    m_periodo->setObjectName(QStringLiteral("btnBuscaPeriodo"));
    m_periodo->setText(QStringLiteral("..."));
    m_periodo->setToolTip(QString::fromUtf8(kGridIncapaciBuscarPeriodo));
    new EditorFlotante(*grid(), QStringLiteral("IN_NOMNUME"), m_periodo);
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);
    resize(980, 460);
    connect(m_periodo, &QToolButton::clicked, this, enSlot(this, [this] { buscaPeriodo(); }));
    // Only the previous cell is passed on, since the work depends on the column left. The handler
    // runs inside atrapaError because an exception must not escape into Qt's signal delivery. The
    // link belongs to the grid's present selection model: giving the view another model would
    // replace it.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior) {
                atrapaError(windowTitle(), [&] { salioDeColumna(anterior); });
            });
}

void GridIncapaci::conectaDatos()
{
    const ContextoRecursos &c = dm().contexto();
    // lookupTablas is an optional callback, so it is tested before the call, and its result before
    // use.
    if (VelaLookupDataSet *incidencias =
            c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr) {
        incidencias->conectar();
    }
    lookupEmpleados();
    VelaClientDataSet &ds = dm().cdsGridIncapaci();
    // A data set already open is bound as it stands, with the rows it holds; it is not refreshed.
    if (!ds.isActive()) {
        ds.conectar();
    }
    enlaza(ds,
           {{"CB_CODIGO", "Número"},
            {"PRETTYNAME", "Nombre Completo"},
            {"IN_FEC_INI", "Inicio"},
            {"IN_DIAS", "Días"},
            {"IN_TIPO", "Tipo"},
            {"IN_NUMERO", "Número"},
            {"IN_MOTIVO", "Motivo"},
            {"IN_FIN", "Fin de Incapacidad"},
            {"IN_TASA_IP", "% Permanente"},
            {"IN_FEC_RH", "Fecha RH"},
            {"IN_DIASSUB", "Días Pago"},
            {"IN_NOMNUME", "Nómina Pago"},
            {"IN_SUA_INI", "Fecha IMSS"},
            {"IN_COMENTA", "Comentarios"}},
           {"PRETTYNAME"});
}

bool GridIncapaci::enMayusculas(const Field &campo) const
{
    return campo.fieldName() == QLatin1String("IN_NUMERO");
}

void GridIncapaci::buscar()
{
    const Field *campo = campoActual();
    if (campo != nullptr && campo->fieldName() == QLatin1String("IN_TIPO")) {
        const ContextoRecursos &c = dm().contexto();
        buscaEnTabla(c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr,
                     IncapacidadesRecursos::getFiltroIncapacidad());
        // The search can change the type without the current cell moving, so the motive rule is
        // applied here too.
        ajustaMotivoPermisoLIC();
    } else if (campo != nullptr && campo->fieldName() == QLatin1String("IN_NOMNUME")) {
        buscaPeriodo();
    } else {
        GridCapturaRecursos::buscar();
    }
}

// Loads the periods for the year and payroll type of the current row. Nothing is loaded without a
// row or without the loading callback.
void GridIncapaci::cargaPeriodos()
{
    ClientDataSet *ds = dataSetEdicion();
    const ContextoRecursos &c = dm().contexto();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty() || !c.getDatosPeriodo) {
        return;
    }
    const int year = ds->field(QStringLiteral("IN_NOMYEAR")).asInteger();
    const int tipo = ds->field(QStringLiteral("IN_NOMTIPO")).asInteger();
    auto *periodos = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr);
    // The catalogue's current row stands for the whole load. With 2024 and type 1 in both, nothing
    // is fetched; if the row turns to type 2, getDatosPeriodo(2024, 2) is called. An empty
    // catalogue is fetched again.
    if (periodos != nullptr && periodos->isActive() && !periodos->isEmpty() &&
        periodos->field(QStringLiteral("PE_YEAR")).asInteger() == year &&
        periodos->field(QStringLiteral("PE_TIPO")).asInteger() == tipo) {
        return;
    }
    c.getDatosPeriodo(year, tipo);
}

void GridIncapaci::buscaPeriodo()
{
    ClientDataSet *ds = dataSetEdicion();
    const ContextoRecursos &c = dm().contexto();
    // The cast of a null pointer is null, so a missing callback, a missing catalogue and one of
    // another class all end in the same test below.
    auto *periodos = dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr);
    if (ds == nullptr || !ds->isActive() || ds->isEmpty() || periodos == nullptr || !puedeModificar()) {
        return;
    }
    // Must come before the search, so that the list offered belongs to this row's year and payroll
    // type.
    cargaPeriodos();
    QString numero;
    QString descripcion;
    // The cardo:: prefix is needed because the member function of the same name hides the free
    // one. When the search returns false the row is not touched.
    if (cardo::buscaPeriodo(*periodos, QString(), numero, descripcion)) {
        // Only a row in browse is put in edit; one already being inserted or edited stays in its
        // state.
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        ds->field(QStringLiteral("IN_NOMNUME")).setAsInteger(numero.toInt());
    }
}

void GridIncapaci::ajustaMotivoPermisoLIC()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty() || m_motivo == nullptr) {
        return;
    }
    const bool licencia = ds->field(QStringLiteral("IN_TIPO")).asString().trimmed() == QLatin1String("LIC");
    m_motivo->setEnabled(!licencia);
    // Only a different motive is written, so walking over a correct row does not put it in edit. A
    // "LIC" row with motive 1 gets 3, in the field and in the floating list alike.
    if (licencia && ds->field(QStringLiteral("IN_MOTIVO")).asInteger() != kGridIncapaciMotivoNinguno) {
        if (ds->state() == DataSetState::Browse) {
            ds->edit();
        }
        ds->field(QStringLiteral("IN_MOTIVO")).setAsInteger(kGridIncapaciMotivoNinguno);
        m_motivo->setValor(kGridIncapaciMotivoNinguno);
    }
}

void GridIncapaci::salioDeColumna(const QModelIndex &anterior)
{
    const Field *campo = anterior.isValid() ? grid()->tableModel()->fieldAt(anterior.column()) : nullptr;
    // With no previous cell, or a move to another row in the same column, no column was left: only
    // the motive rule runs.
    if (campo == nullptr || anterior.column() == grid()->currentIndex().column()) {
        ajustaMotivoPermisoLIC();
        return;
    }
    ClientDataSet *ds = dataSetEdicion();
    if (campo->fieldName() == QLatin1String("CB_CODIGO") && ds != nullptr && ds->isActive() &&
        !ds->isEmpty()) {
        const int numero = ds->field(QStringLiteral("CB_CODIGO")).asInteger();
        const ServiciosEmpleado &servicios = ServiciosEmpleado::actuales();
        // Zero, negative numbers and the employee already active do not trigger a change. This
        // comes before the read of cdsDatosEmpleado, whose payroll type must be that of the
        // employee just typed.
        if (numero > 0 && numero != dm().empleado() && servicios.setEmpleadoNumero) {
            servicios.setEmpleadoNumero(numero);
        }
        VelaClientDataSet *empleado = dm().cdsDatosEmpleado();
        const Field *nomina = empleado != nullptr && empleado->isActive()
                                  ? empleado->findField(QStringLiteral("CB_NOMINA"))
                                  : nullptr;
        // The payroll type is copied only while the row is being edited, so passing over a stored
        // row leaves it unchanged.
        if (nomina != nullptr && ds->isEditing()) {
            ds->field(QStringLiteral("IN_NOMTIPO")).setAsInteger(nomina->asInteger());
        }
        // Runs after the payroll type is set, because it reads IN_NOMTIPO from the row.
        cargaPeriodos();
    }
    ajustaMotivoPermisoLIC();
}

} // namespace cardo
