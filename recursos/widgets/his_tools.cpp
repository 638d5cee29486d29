/*
 * Lists the tool deliveries of the active employee and hands add, modify and delete to the data
 * module's data set. conectaDatos fetches the rows, picks and titles the visible fields, binds the
 * grid and sorts its columns; the sorting runs again when the screen is shown. One table,
 * kHisToolsColumnas, decides which fields appear, their titles and their order.
 */
#include "recursos/widgets/his_tools.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>

#include <utility>

namespace cardo {

namespace {

const char *const kHisToolsCaption = "Historial de Herramienta";

const std::pair<const char *, const char *> kHisToolsColumnas[] = {
    {"KT_FEC_INI", "Fecha"},      {"TO_CODIGO", "Código"}, {"TO_DESCRIP", "Descripción"},
    {"KT_REFEREN", "Referencia"}, {"KT_TALLA", "Talla"},   {"KT_ACTIVO", "Activo"},
};

} // namespace

HisTools::HisTools(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kHisToolsCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(720, 420);
}

void HisTools::conectaDatos()
{
    m_dm.conectaHisTools();
    VelaClientDataSet &ds = m_dm.cdsHisTools();
    // Every field is hidden first, so a field that the table does not list stays off the grid.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kHisToolsColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The fields are made anew by each fetch: the grid takes them again.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnas();
    // The record count column is made once, on the first connect that yields columns; m_sumatoria
    // keeps later reconnects from adding a second one.
    if (!m_sumatoria && grid()->model()->columnCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
}

void HisTools::refrescaDatos()
{
    m_dm.cdsHisTools().refrescar();
    doBestFit();
}

void HisTools::agregar()
{
    m_dm.cdsHisTools().agregar();
}

void HisTools::modificar()
{
    m_dm.cdsHisTools().modificar();
}

void HisTools::borrar()
{
    m_dm.cdsHisTools().borrar();
    doBestFit();
}

void HisTools::ordenaColumnas()
{
    // The columns in the screen's order, whatever the order of the fields (the description last).
    QHeaderView *titulos = grid()->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : kHisToolsColumnas) {
        const int columna = grid()->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            // The visual index is read afresh for each field because a move shifts other sections.
            // A missing field uses no position: without TO_CODIGO, TO_DESCRIP lands at 1 instead
            // of 2.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

void HisTools::showEvent(QShowEvent *event)
{
    ordenaColumnas();
    applyMinWidth();
    BaseGridLectura::showEvent(event);
}

} // namespace cardo
