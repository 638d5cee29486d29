#include "nomina/widgets/nom_montos.h"

#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/nom_dias_horas.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kNomMontosCaption = "Montos";

} // namespace

NomMontos::NomMontos(DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomMontosCaption));
    setIndexDerechos(NominaNumeros::kDerechoMontos);
    setContextoAyuda(this, NominaNumeros::kAyudaMontos);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    m_encabezado = new DataSource(this);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout())) {
        auto *arriba = new QWidget(areaCliente());
        auto *fila = new QHBoxLayout(arriba);
        fila->setContentsMargins(0, 0, 0, 0);
        auto *pestanias = new QTabWidget(arriba);
        pestanias->setObjectName(QStringLiteral("EncabezadoMontos"));
        for (const auto &[titulo, campos] : pestaniasMontosNomina()) {
            pestanias->addTab(creaPestaniaCampos(m_encabezado, campos, 3, pestanias),
                              QString::fromUtf8(titulo));
        }
        // No taller than its tabs need, measured when it is laid out, not here beforehand.
        pestanias->setSizePolicy(pestanias->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        fila->addWidget(pestanias, 1);
        m_calcular = new QPushButton(QStringLiteral("Calcular"), arriba);
        m_calcular->setObjectName(QStringLiteral("Calcular"));
        m_calcular->setToolTip(QStringLiteral("Calcular la nómina del empleado"));
        auto *botones = new QVBoxLayout();
        botones->addWidget(m_calcular);
        m_todos = new QPushButton(QStringLiteral("Modificar Todos"), arriba);
        m_todos->setObjectName(QStringLiteral("BtnModificarTodos"));
        botones->addWidget(m_todos);
        botones->addStretch(1);
        fila->addLayout(botones);
        arriba->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        vertical->insertWidget(0, arriba);
    }
    resize(900, 480);
    connect(m_calcular, &QPushButton::clicked, this, &NomMontos::calcula);
    connect(m_todos, &QPushButton::clicked, this, &NomMontos::modificaTodos);
}

void NomMontos::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsMovMontos();
    ds.conectar();
    muestraColumnasNomina(ds, columnasMontosNomina());
    m_encabezado->setDataSet(nullptr);
    m_encabezado->setDataSet(&m_dm.cdsMontos());
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    ordenaColumnasNomina(grid(),
                         {"CO_NUMERO", "DESCRIPCION", "MO_PERCEPC", "MO_DEDUCCI", "CO_TIPO", "MO_ACTIVO",
                          "US_CODIGO", "MO_REFEREN", "MO_X_ISPT", "MO_PER_CAL", "MO_IMP_CAL"});
    m_calcular->setEnabled(m_dm.tieneDerecho(NominaNumeros::kDerechoCalcular, NominaNumeros::kBitConsulta));
}

void NomMontos::refrescaDatos()
{
    m_dm.cdsMovMontos().refrescar();
    doBestFit();
}

bool NomMontos::noHayDatos() const
{
    return m_dm.cdsMovMontos().isActive() && m_dm.cdsMovMontos().isEmpty();
}

bool NomMontos::puedeAgregar(QString &mensaje) const
{
    return BaseGridLectura::puedeAgregar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Agregar"), true, mensaje);
}

bool NomMontos::puedeBorrar(QString &mensaje) const
{
    return BaseGridLectura::puedeBorrar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Borrar"), false, mensaje);
}

bool NomMontos::puedeModificar(QString &mensaje) const
{
    return BaseGridLectura::puedeModificar(mensaje) &&
           nominaPuedeCapturar(m_dm, QStringLiteral("Modificar"), true, mensaje);
}

void NomMontos::agregar()
{
    m_dm.cdsMovMontos().agregar();
    doBestFit();
}

void NomMontos::borrar()
{
    m_dm.cdsMovMontos().borrar();
    doBestFit();
}

void NomMontos::modificar()
{
    m_dm.cdsMovMontos().modificar();
    doBestFit();
}

void NomMontos::modificaTodos()
{
    atrapaError(windowTitle(), [this] {
        if (noHayDatos()) {
            dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos Para Modificar"), 0);
            return;
        }
        QString mensaje;
        if (!puedeModificar(mensaje)) {
            dialogoInformacion(windowTitle(), mensaje, 0);
            return;
        }
        // The grid edits the same data set: this screen lets go of it meanwhile.
        dataSource()->setDataSet(nullptr);
        const auto vuelve = qScopeGuard([this] { dataSource()->setDataSet(&m_dm.cdsMovMontos()); });
        m_dm.editarGridMovMontos();
    });
}

void NomMontos::calcula()
{
    atrapaError(windowTitle(), [this] {
        QString mensaje;
        if (!m_dm.calculaNominaEmpleado(mensaje)) {
            dialogoError(QStringLiteral("Error en Cardo"), mensaje, 0);
            return;
        }
        if (m_dm.contexto().calculaNomina) {
            m_dm.contexto().calculaNomina();
        }
        refrescaDatos();
    });
}

} // namespace cardo
