/*
 * Shows the budget summed by its first criterion in a grid and a bar chart, both fed from one data
 * set that the module owns. Connecting, refreshing and editing end in muestra, which binds the
 * grid again; refreshing and editing unbind it first because the totals are rebuilt meanwhile.
 */
#include "organizacion/widgets/conteo.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "organizacion/dm_conteo.h"
#include "organizacion/widgets/graficas_conteo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QChartView>
#include <QVBoxLayout>

namespace cardo {

Conteo::Conteo(DmConteo &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Presupuesto de Personal"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    m_barras = creaGraficaConteo(areaCliente(), QStringLiteral("barras"));
    if (auto *caja = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        caja->addWidget(m_barras, 1);
    }
    resize(820, 560);
}

void Conteo::conectaDatos()
{
    // The configuration opens only when no criterion is set; if it isn't saved, nothing is read.
    if (m_dm.numConteoNiveles() == 0 && !m_dm.getGlobalConteo()) {
        return;
    }
    m_dm.conecta();
    muestra();
}

void Conteo::refrescaDatos()
{
    dataSource()->setDataSet(nullptr);
    m_dm.refresca();
    muestra();
}

void Conteo::desconectaDatos()
{
    dataSource()->setDataSet(nullptr);
    BaseGridLectura::desconectaDatos();
}

void Conteo::muestra()
{
    if (m_dm.numNiveles() == 0) {
        return;
    }
    ClientDataSet &ds = m_dm.dataSetTotales(1);
    // A filter left on this shared set would hide rows from the grid.
    ds.setFiltered(false);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    // With one criterion, level 1 is the budget itself; with two or more it holds sums.
    const bool esPresupuesto = m_dm.numNiveles() == 1;
    muestraColumnasConteo(*grid(), 1, m_dm.getDescripConteoNiveles(0), esPresupuesto);
    llenaBarrasConteo(*m_barras, ds, 0);
}

void Conteo::agregar()
{
    modificar();
}

void Conteo::modificar()
{
    if (m_dm.numNiveles() == 0) {
        if (!m_dm.getGlobalConteo()) {
            return;
        }
        m_dm.conecta();
    }
    dataSource()->setDataSet(nullptr);
    m_dm.cdsConteo().modificar();
    // The editor rebuilt the levels: the grid takes them again.
    muestra();
}

} // namespace cardo
