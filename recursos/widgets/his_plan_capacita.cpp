/*
 * Shows an employee's training plan in a grid, with three compliance percentages above it. Two
 * data sets take part: the grid and the percentages read the plan, while adding, modifying and
 * deleting act on the competency history. Before modifying or deleting, the history is positioned
 * on the record matching the plan's row. Each of these operations ends by recalculating the
 * percentages from the plan.
 */
#include "recursos/widgets/his_plan_capacita.h"

#include "ui/forms/columnas_grid.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/competencias_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaPlanCapacitacion = 494000;
const char *const kPlanSoloBorrar = "Solo Se Pueden Borrar Competencias Individuales";
const char *const kPlanSoloModificar = "Solo Se Pueden Modificar Competencias Individuales";

// Field names with their column titles, handed to muestraColumnas on each binding. CC_CODIGO must
// remain listed, because the count column is placed by looking it up.
const std::pair<const char *, const char *> kColumnasPlan[] = {
    {"CC_CODIGO", "Código"},
    {"TB_ELEMENT", "Nombre de la Competencia"},
    {"NC_DESCRIP", "Nivel"},
    {"EC_FECHA", "Fecha de Evaluación"},
    {"US_DESCRIP", "Evaluó"},
    {"PC_GLOBAL", "Tipo"},
    {"CP_ELEMENT", "Grupo de Competencias"},
    {"Observaciones", "Observaciones"},
};

// The parent widget owns the label, so callers keep the pointer without deleting it. The common
// minimum width and right alignment keep the figures lined up as their text changes length.
QLabel *hpcCifra(QWidget *padre, const char *nombre)
{
    auto *cifra = new QLabel(padre);
    cifra->setObjectName(QString::fromLatin1(nombre));
    cifra->setMinimumWidth(90);
    cifra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cifra;
}

} // namespace

HisPlanCapacita::HisPlanCapacita(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8("Plan de Capacitación"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaPlanCapacitacion);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(820, 440);
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("PanelPorcentajes"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(8, 4, 8, 4);
    auto *cifras = new QFormLayout;
    m_total = hpcCifra(panel, "PorcTotal");
    m_puesto = hpcCifra(panel, "PorcPerfil");
    m_individual = hpcCifra(panel, "PorcIndiv");
    cifras->addRow(QStringLiteral("Promedio Total:"), m_total);
    cifras->addRow(QStringLiteral("Cumplimiento del Puesto:"), m_puesto);
    cifras->addRow(QStringLiteral("Cumplimiento Individual:"), m_individual);
    fila->addLayout(cifras);
    fila->addStretch(1);
    // Index 0 places the panel above what the client area already holds. The cast gives null when
    // the layout is not a vertical box; the panel then stays a child of the client area without a
    // place in its layout, and the labels remain valid for calculaPorcentajes.
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(0, panel);
    }
}

// True only when the plan is open, has rows and the current one holds exactly "Individual" in
// PC_GLOBAL. The order of the tests matters: the field is not read unless there is a row to read
// it from.
bool HisPlanCapacita::esIndividual() const
{
    VelaClientDataSet &plan = m_dm.cdsPlanCapacitacion();
    return plan.isActive() && !plan.isEmpty() &&
           plan.field(QStringLiteral("PC_GLOBAL")).asString() == QLatin1String("Individual");
}

bool HisPlanCapacita::puedeBorrar(QString &mensaje) const
{
    // The base class decides first, so its refusal and message take precedence over the rule for
    // individual competencies.
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    if (!esIndividual()) {
        mensaje = QString::fromUtf8(kPlanSoloBorrar);
        return false;
    }
    return true;
}

bool HisPlanCapacita::puedeModificar(QString &mensaje) const
{
    if (!BaseGridLectura::puedeModificar(mensaje)) {
        return false;
    }
    if (!esIndividual()) {
        mensaje = QString::fromUtf8(kPlanSoloModificar);
        return false;
    }
    return true;
}

void HisPlanCapacita::conectaDatos()
{
    // The system module may be absent, in which case the users are not connected and the plan
    // still loads.
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    m_dm.cdsPlanCapacitacion().conectar();
    // The history is connected along with the plan, although the grid does not show it, because
    // the edit operations work on it.
    m_dm.cdsHisCompeten().conectar();
    enlaza();
    calculaPorcentajes();
}

// Reads only the plan again; the competency history is not refreshed here. The percentages follow
// the read so that they match the new rows.
void HisPlanCapacita::refrescaDatos()
{
    m_dm.cdsPlanCapacitacion().refrescar();
    enlaza();
    calculaPorcentajes();
    doBestFit();
}

void HisPlanCapacita::agregar()
{
    m_dm.cdsHisCompeten().agregar();
    calculaPorcentajes();
}

void HisPlanCapacita::modificar()
{
    // The selected row belongs to the plan, but the edit applies to the history's current record.
    // When no matching record is located the edit is skipped, since it would otherwise act on
    // whichever record the history was standing on.
    if (CompetenciasEmpleado::ubicaCompetenciaIndividual(m_dm)) {
        m_dm.cdsHisCompeten().modificar();
    }
    calculaPorcentajes();
}

void HisPlanCapacita::borrar()
{
    // The same positioning guards deletion, where a wrong current record would be lost. The grid
    // is bound and fitted afterwards even if nothing was located.
    if (CompetenciasEmpleado::ubicaCompetenciaIndividual(m_dm)) {
        m_dm.cdsHisCompeten().borrar();
    }
    enlaza();
    calculaPorcentajes();
    doBestFit();
}

// Works from the plan data set rather than from the grid, and sets all three labels from one
// result so they describe the same state of the plan.
void HisPlanCapacita::calculaPorcentajes()
{
    const PorcentajesPlan p = CompetenciasEmpleado::porcentajesPlan(m_dm.cdsPlanCapacitacion());
    m_total->setText(CompetenciasEmpleado::textoPorcentaje(p.total));
    m_puesto->setText(CompetenciasEmpleado::textoPorcentaje(p.puesto));
    m_individual->setText(CompetenciasEmpleado::textoPorcentaje(p.individual));
}

void HisPlanCapacita::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsPlanCapacitacion();
    muestraColumnas(*this, ds, kColumnasPlan);
    grid()->setAgrupamiento(true);
    // Binding happens again after each refresh and deletion, so the flag limits the count column
    // to one. The attempt waits until the model has columns, as CC_CODIGO has no position before
    // then.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(grid()->tableModel()->columnOf(QStringLiteral("CC_CODIGO")), 0, QString(),
                             TipoSumatoria::Registros);
    }
}

} // namespace cardo
