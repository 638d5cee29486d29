#include "nomina/widgets/grid_mov_montos.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGridMontosCaption = "Montos";
const std::pair<const char *, const char *> kGridMontosColumnas[] = {
    {"CO_NUMERO", "#"},
    {"DESCRIPCION", "Concepto"},
    {"MO_PERCEPC", "Percepciones"},
    {"MO_DEDUCCI", "Deducciones"},
    {"MO_REFEREN", "Referencia"},
    {"US_CODIGO", "Modificó"},
};

// The answers to an amount already stored, in the order of OperacionConflicto.
const char *const kGridMontosOperaciones[] = {"Reportar Error", "Dejar Anteriores", "Sumar Monto",
                                              "Sustituir Monto"};

} // namespace

GridMovMontos::GridMovMontos(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridMovMontos"));
    setWindowTitle(QString::fromUtf8(kGridMontosCaption));
    setIndexDerechos(NominaNumeros::kDerechoMontos);
    setContextoAyuda(this, NominaNumeros::kAyudaGridMontos);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *fila = new QWidget(areaCliente());
    auto *horizontal = new QHBoxLayout(fila);
    horizontal->setContentsMargins(6, 4, 6, 4);
    horizontal->addWidget(new QLabel(QStringLiteral("Si ya existen:"), fila));
    m_operacion = new QComboBox(fila);
    m_operacion->setObjectName(QStringLiteral("cbOperacion"));
    for (const char *texto : kGridMontosOperaciones) {
        m_operacion->addItem(QString::fromUtf8(texto));
    }
    horizontal->addWidget(m_operacion);
    horizontal->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        vertical->insertWidget(1, fila);
    }
    resize(720, 480);
}

void GridMovMontos::conectaDatos()
{
    m_operacion->setCurrentIndex(int(m_dm.operacionConflicto));
    VelaClientDataSet &ds = m_dm.cdsMovMontos();
    ds.conectar();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kGridMontosColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnasNomina(grid(),
                         {"CO_NUMERO", "DESCRIPCION", "MO_PERCEPC", "MO_DEDUCCI", "MO_REFEREN", "US_CODIGO"});
}

void GridMovMontos::escribirCambios()
{
    m_dm.operacionConflicto = OperacionConflicto(m_operacion->currentIndex());
    m_dm.conflictoMontos = false;
    BaseGridEdicion::escribirCambios();
    if (m_dm.conflictoMontos && m_dm.cdsMovMontos().changeCount() == 0) {
        m_dm.cdsMovMontos().refrescar();
    }
}

} // namespace cardo
