#include "recursos/widgets/plan_vacacion.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plan_vacaciones.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kPlanCaption = "Plan de Vacaciones";
const char *const kPlanFechas = "La fecha final deber ser mayor ó igual a la fecha inicial";
const char *const kPlanSeguro = "Seguro de %1 todos los registros visibles";
const char *const kPlanBuscarHint = "Buscar solicitudes de acuerdo a los criterios especificados.";

const std::pair<const char *, const char *> kPlanColumnas[] = {
    {"CB_CODIGO", "Número"},         {"PRETTYNAME", "Nombre"}, {"VP_FEC_INI", "Sale"},
    {"VP_FEC_FIN", "Regresa"},       {"VP_DIAS", "Días"},      {"VP_STATUS", "Status"},
    {"VP_SOL_COM", "Observaciones"},
};

const char *const kPlanVerbos[] = {"cancelar", "autorizar", "rechazar"};

} // namespace

PlanVacacion::PlanVacacion(DmRecursos &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kPlanCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *filtros = new QGridLayout();
    m_empleado = new VelaKeyLookup(areaCliente());
    m_empleado->setObjectName(QStringLiteral("EMPLEADO"));
    m_empleado->setOpcional(true);
    m_condicion = new VelaKeyLookup(areaCliente());
    m_condicion->setObjectName(QStringLiteral("CONDICION"));
    m_condicion->setOpcional(true);
    m_status = new QComboBox(areaCliente());
    m_status->setObjectName(QStringLiteral("cbStatus"));
    m_status->addItem(QStringLiteral("< %1 >").arg(QStringLiteral("Todos")));
    QStringList estados;
    llenaListaFija(ListasFijas::lfStatusPlanVacacion, estados);
    m_status->addItems(estados);
    m_fechaInicial = new VelaFecha(areaCliente());
    m_fechaInicial->setObjectName(QStringLiteral("FechaInicial"));
    m_fechaFinal = new VelaFecha(areaCliente());
    m_fechaFinal->setObjectName(QStringLiteral("FechaFinal"));
    m_filtrar = new QPushButton(QStringLiteral("Buscar"), areaCliente());
    m_filtrar->setObjectName(QStringLiteral("FILTRAR"));
    m_filtrar->setToolTip(QString::fromUtf8(kPlanBuscarHint));
    filtros->addWidget(new QLabel(QStringLiteral("Empleado:"), areaCliente()), 0, 0);
    filtros->addWidget(m_empleado, 0, 1, 1, 3);
    filtros->addWidget(new QLabel(QString::fromUtf8("Condición:"), areaCliente()), 1, 0);
    filtros->addWidget(m_condicion, 1, 1, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Status:"), areaCliente()), 2, 0);
    filtros->addWidget(m_status, 2, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Vacaciones del:"), areaCliente()), 3, 0);
    filtros->addWidget(m_fechaInicial, 3, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Al:"), areaCliente()), 3, 2);
    filtros->addWidget(m_fechaFinal, 3, 3);
    filtros->addWidget(m_filtrar, 3, 4);
    filtros->setColumnStretch(5, 1);
    vertical->addLayout(filtros);

    auto *acciones = new QHBoxLayout();
    m_todos = new QCheckBox(QStringLiteral("Todos"), areaCliente());
    m_todos->setObjectName(QStringLiteral("cbTodos"));
    const auto boton = [this](const char *nombre, const char *texto, const char *hint, int status) {
        auto *b = new QPushButton(QString::fromUtf8(texto), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this,
                [this, status] { atrapaError(windowTitle(), [this, status] { procesa(status); }); });
        return b;
    };
    m_autorizar =
        boton("btnAutorizar", " &Autorizar", "Autorizar las solicitudes", PlanVacaciones::kAutorizada);
    m_rechazar = boton("btnRechazar", "&Rechazar", "Rechazar las solicitudes", PlanVacaciones::kRechazada);
    m_cancelar = boton("btnCancelar", " &Cancelar", "Cancelar las solicitudes", PlanVacaciones::kPendiente);
    acciones->addWidget(m_todos);
    acciones->addWidget(m_autorizar);
    acciones->addWidget(m_rechazar);
    acciones->addWidget(m_cancelar);
    acciones->addStretch(1);
    vertical->addLayout(acciones);

    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->setModoGrid(true);
    m_grid->setAgrupamiento(false);
    vertical->addWidget(m_grid, 1);
    conectaGrid(m_grid);

    m_dm.cdsPlanVacacion().setDataChange();
    const ContextoRecursos &c = m_dm.contexto();
    const QDate hoy = (c.fechaDefault ? c.fechaDefault() : DateTime()).toQDate();
    if (hoy.isValid()) {
        m_fechaInicial->setValue(DateTime::fromQDate(QDate(hoy.year(), hoy.month(), 1)));
        m_fechaFinal->setValue(DateTime::fromQDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    }
    connect(m_filtrar, &QPushButton::clicked, this, &PlanVacacion::filtra);
    const auto revisa = [this] { validaFechas(); };
    connect(m_fechaInicial, &VelaFecha::valueChanged, this, revisa);
    connect(m_fechaFinal, &VelaFecha::valueChanged, this, revisa);
    resize(820, 520);
}

QPushButton *PlanVacacion::boton(int status) const
{
    switch (status) {
    case PlanVacaciones::kAutorizada:
        return m_autorizar;
    case PlanVacaciones::kRechazada:
        return m_rechazar;
    default:
        return m_cancelar;
    }
}

bool PlanVacacion::validaFechas() const
{
    if (m_fechaFinal->value() < m_fechaInicial->value()) {
        dialogoError(windowTitle(), QString::fromUtf8(kPlanFechas), 0);
        return false;
    }
    return true;
}

void PlanVacacion::conectaDatos()
{
    const ContextoRecursos &c = m_dm.contexto();
    if (auto *empleados =
            c.cdsEmpleadoLookup ? dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup()) : nullptr) {
        empleados->conectar();
        m_empleado->setLookupDataset(empleados);
    }
    if (auto *condiciones = c.dataSetCatalogos ? dynamic_cast<VelaLookupDataSet *>(
                                                     c.dataSetCatalogos(QStringLiteral("cdsCondiciones")))
                                               : nullptr) {
        condiciones->conectar();
        m_condicion->setLookupDataset(condiciones);
    }
    if (m_dm.cdsPlanVacacion().hayQueRefrescar() || !m_dm.cdsPlanVacacion().isActive()) {
        refrescaDatos();
    } else {
        enlaza();
    }
}

void PlanVacacion::llenaParametros()
{
    m_parametros.addInteger(QStringLiteral("Status"), m_status->currentIndex() - 1);
    m_parametros.addDate(QStringLiteral("FechaInicial"), m_fechaInicial->value());
    m_parametros.addDate(QStringLiteral("FechaFinal"), m_fechaFinal->value());
    m_parametros.addInteger(QStringLiteral("Empleado"), m_empleado->llave().toInt());
    QString condicion;
    if (!m_condicion->llave().trimmed().isEmpty()) {
        if (VelaLookupDataSet *condiciones = m_condicion->lookupDataset()) {
            if (condiciones->locate(condiciones->lookupKeyField(), OleVariant(m_condicion->llave()))) {
                if (const Field *filtro = condiciones->findField(QStringLiteral("QU_FILTRO"))) {
                    condicion = filtro->asString().trimmed();
                }
            }
        }
    }
    m_parametros.addString(QStringLiteral("Condicion"), condicion);
    m_parametros.addString(QStringLiteral("ListaEmpleados"), QString());
}

void PlanVacacion::refrescaDatos()
{
    llenaParametros();
    PlanVacaciones::refrescarPlanVacacion(m_dm, m_parametros);
    m_dm.cdsPlanVacacion().first();
    enlaza();
}

void PlanVacacion::enlaza()
{
    VelaClientDataSet &ds = m_dm.cdsPlanVacacion();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kPlanColumnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&ds);
    QHeaderView *titulos = m_grid->horizontalHeader();
    int destino = 0;
    for (const auto &[campo, titulo] : kPlanColumnas) {
        const int columna = m_grid->tableModel()->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

void PlanVacacion::filtra()
{
    if (!validaFechas()) {
        return;
    }
    doRefresh();
    m_grid->setFocus(Qt::OtherFocusReason);
    doBestFit();
}

void PlanVacacion::procesa(int status)
{
    const bool todos = m_todos->isChecked();
    if (todos &&
        !dialogoConfirma(windowTitle(),
                         QString::fromUtf8(kPlanSeguro).arg(QString::fromLatin1(kPlanVerbos[status])), 0,
                         MsgDlgBtn::mbNo)) {
        return;
    }
    PlanVacaciones::setAutorizarPlanVacacion(m_dm, status, todos);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void PlanVacacion::agregar()
{
    m_dm.cdsPlanVacacion().agregar();
    doBestFit();
}

void PlanVacacion::borrar()
{
    m_dm.cdsPlanVacacion().borrar();
    doBestFit();
}

void PlanVacacion::modificar()
{
    m_dm.cdsPlanVacacion().modificar();
    doBestFit();
}

void PlanVacacion::showEvent(QShowEvent *event)
{
    const bool autoriza = ServiciosForma::actuales().derecho(kDerecho, PlanVacaciones::kAutorizar);
    for (QPushButton *b : {m_autorizar, m_rechazar, m_cancelar}) {
        b->setEnabled(autoriza);
    }
    BaseConsulta::showEvent(event);
}

} // namespace cardo
