/*
 * Edits the amount exceptions of the active period for many employees in one grid. Opening the
 * dialog reloads the module's data set and sets up its columns; buscar then fills the current cell
 * from an employee or concept search. Saving passes the combo's answer to the module, lets the
 * base class write, and refreshes the error column whatever the outcome. Changes still pending
 * after the write abort the save, so the user can correct them.
 */
#include "nomina/widgets/grid_nom_montos.h"

#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGridNomMontosCaption = "Excepciones de Montos";
constexpr int kGridNomMontosAyuda = 33222;
// Indexed by the value of OperacionConflicto in both directions, so the order of the texts
// matters.
const char *const kGridNomMontosOperaciones[] = {"Reportar Error", "Dejar Anteriores", "Sumar Monto",
                                                 "Sustituir Monto"};
// Passed to the concept search as its filter: concept 999 is offered, 1000 is not.
const char *const kGridNomMontosFiltroConceptos = "CO_NUMERO < 1000";

} // namespace

GridNomMontos::GridNomMontos(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridNomMontos"));
    setWindowTitle(QString::fromUtf8(kGridNomMontosCaption));
    setContextoAyuda(this, kGridNomMontosAyuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    m_operacion = creaOperacionGrid(*this, "Si ya existen :", kGridNomMontosOperaciones, "CbOperacion",
                                    int(m_dm.operacionConflicto));
    m_operacion->setToolTip(QStringLiteral("Accion"));
    resize(1000, 480);
}

void GridNomMontos::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsExcepMontos();
    // A kept dialog shows the answer in force, which the other period grid may have changed.
    m_operacion->setCurrentIndex(int(m_dm.operacionConflicto));
    ds.refrescar();
    columnasGridPeriodo(*this, ds,
                        {{"CB_CODIGO", "Número"},
                         {"PRETTYNAME", "Nombre Completo"},
                         {"CO_NUMERO", "#"},
                         {"CO_DESCRIP", "Concepto"},
                         {"MO_MONTO", "Monto"},
                         {"MO_REFEREN", "Referencia"},
                         {"US_CODIGO", "Modificó"},
                         {"ERROR", "Error"}});
}

void GridNomMontos::buscar()
{
    // The null test comes first because buscaEmpleadoGrid receives the field by reference. That
    // call returns true when it has dealt with the search, and the concept search below is then
    // skipped.
    Field *campo = campoGridPeriodo(*this);
    if (campo == nullptr || !enGridEdicion() || buscaEmpleadoGrid(m_dm, *this, *campo)) {
        return;
    }
    if (campo->fieldName() == QLatin1String("CO_NUMERO")) {
        const ContextoNomina &c = m_dm.contexto();
        // The cast gives null both for a missing catalog and for one that is not a lookup set;
        // either way the search does nothing.
        auto *conceptos = dynamic_cast<VelaLookupDataSet *>(
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsConceptos")) : nullptr);
        QString numero;
        QString descripcion;
        if (conceptos != nullptr &&
            conceptos->search(QString::fromLatin1(kGridNomMontosFiltroConceptos), numero, descripcion)) {
            asignaBusquedaGrid(*this, *campo, numero.trimmed().toInt());
        }
    }
}

void GridNomMontos::escribirCambios()
{
    m_dm.operacionConflicto = OperacionConflicto(m_operacion->currentIndex());
    // The guard runs on leaving the method, also when the base write or the SilentAbort below
    // throws. hayErroresFila is therefore read after the write, with the errors of this attempt.
    const auto muestra = qScopeGuard([this] { muestraColumnaError(*this, m_dm.hayErroresFila()); });
    BaseGridEdicion::escribirCambios();
    // Rows the server refused stay pending with their text: the dialog stays open on them.
    if (m_dm.cdsExcepMontos().changeCount() > 0) {
        throw SilentAbort();
    }
}

} // namespace cardo
