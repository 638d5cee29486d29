#include "nomina/widgets/nom_polizas.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>

#include <algorithm>

namespace cardo {

namespace {

const char *const kNomPolCaption = "Pólizas";
const char *const kNomPolNoModificar = "No se puede modificar el encabezado de la póliza";
const int kNomPolDerecho = 506;
const int kNomPolAyuda = 248000;

const std::pair<const char *, const char *> kNomPolColumnas[] = {
    {"PT_CODIGO", "Código"},  {"PT_NOMBRE", "Nombre"},   {"PH_FECHA", "Fecha"},
    {"PH_HORA", "Hora"},      {"US_DESCRIP", "Usuario"}, {"PH_VECES", "Veces"},
    {"POL_MOVS", "Asientos"}, {"PH_STATUS", "Status"},   {"PH_REPORTE", "Formato"},
};

} // namespace

NomPolizas::NomPolizas(DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomPolCaption));
    setIndexDerechos(kNomPolDerecho);
    setContextoAyuda(this, kNomPolAyuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    resize(900, 420);
}

void NomPolizas::conectaDatos()
{
    if (VelaClientDataSet *tipos = m_dm.contexto().dataSetCatalogos
                                       ? m_dm.contexto().dataSetCatalogos(QStringLiteral("cdsTiposPoliza"))
                                       : nullptr) {
        tipos->conectar();
    }
    VelaClientDataSet &ds = m_dm.cdsPolizas();
    ds.conectar();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kNomPolColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnasNomina(grid(), {"PT_CODIGO", "PT_NOMBRE", "PH_FECHA", "PH_HORA", "US_DESCRIP", "PH_VECES",
                                  "POL_MOVS", "PH_STATUS", "PH_REPORTE"});
    creaColumnaSumatoria(0, 0, QStringLiteral("Registros: "), TipoSumatoria::Registros);
}

void NomPolizas::refrescaDatos()
{
    m_dm.cdsPolizas().refrescar();
    doBestFit();
}

void NomPolizas::agregar()
{
    m_dm.cdsPolizas().agregar();
    doBestFit();
}

void NomPolizas::borrar()
{
    m_dm.cdsPolizas().borrar();
    doBestFit();
}

bool NomPolizas::puedeModificar(QString &mensaje) const
{
    mensaje = QString::fromUtf8(kNomPolNoModificar);
    return false;
}

void NomPolizas::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    grid()->setAgrupamiento(true);
    // The first column carries the record count of the footer.
    const int primera = grid()->horizontalHeader()->logicalIndex(0);
    grid()->setColumnWidth(primera, std::max(grid()->columnWidth(primera), 96));
}

} // namespace cardo
