/*
 * Ties the filter wizard to one starter of the process module. The name given to setArrancador
 * serves both the fetching of the verification list and the run, so it has to be set before
 * either; both also take the same parameterList(). The employee grid and the row count read one
 * shared place, the process module's cdsDataSet.
 */
#include "process/widgets/wiz_nom_basico.h"

#include "foundation/error.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"

#include <QStackedWidget>

namespace cardo {

static const char *const kWizNomBasicoSinModulo = "No hay un módulo de procesos";

WizNomBasico::WizNomBasico(const ContextoWizardNomina &contexto, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_contexto(contexto)
{
    setCliente(contexto.cliente);
    setCondiciones(contexto.condiciones);
    setGlobal(contexto.global);
    // The lambda calls the virtual beforeMove, so once construction is over a derived wizard's
    // override answers each move.
    wizard().setBeforeMove([this](int &pagina, bool &puede) { beforeMove(pagina, puede); });
}

int WizNomBasico::agregaPaginaAntesDeFiltros(QWidget *pagina, const QString &titulo,
                                             const QString &descripcion)
{
    setEncabezado(pagina, titulo, descripcion);
    int antes = wizardControl()->indexOf(paginaFiltros());
    // indexOf gives -1 for a page that is not in the stack; the summary page then marks the place.
    if (antes < 0) {
        antes = wizardControl()->indexOf(paginaEjecucion());
    }
    return wizardControl()->insertWidget(antes, pagina);
}

void WizNomBasico::wizardBeforeMove(int &, bool &) {}

void WizNomBasico::cargaListaVerificacion()
{
    if (m_contexto.arrancadores == nullptr || m_arrancador == nullptr) {
        throw Error(QString::fromUtf8(kWizNomBasicoSinModulo));
    }
    m_contexto.arrancadores->getLista(QString::fromLatin1(m_arrancador), parameterList());
}

bool WizNomBasico::verificar()
{
    if (m_contexto.procesos == nullptr) {
        return false;
    }
    return muestraGridEmpleados(m_contexto.procesos->cdsDataSet(), true);
}

int WizNomBasico::renglonesVerificados() const
{
    // -1 tells a missing process module apart from 0, which means a closed or empty list.
    if (m_contexto.procesos == nullptr) {
        return -1;
    }
    const ClientDataSet &ds = m_contexto.procesos->cdsDataSet();
    return ds.isActive() ? ds.recordCount() : 0;
}

bool WizNomBasico::ejecutarWizard()
{
    if (m_contexto.arrancadores == nullptr || m_arrancador == nullptr) {
        throw Error(QString::fromUtf8(kWizNomBasicoSinModulo));
    }
    return m_contexto.arrancadores->arranca(QString::fromLatin1(m_arrancador), parameterList(),
                                            verificacion());
}

} // namespace cardo
