#include "nomina/widgets/simula_montos.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "process/arrancadores_calculos.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using namespace NominaNumeros;
using SimEmpCampos = std::vector<std::pair<const char *, const char *>>;

const char *const kSimEmpCaption = "Simulación de Finiquitos";
constexpr int kSimEmpAyuda = 275000;
const char *const kSimEmpBaja = "¿ Desea Efectuar la Baja de Este Empleado ?";

// The simulation's "Generales" tab adds its approval status to the payroll's.
const SimEmpCampos kSimEmpGenerales = {{"NO_STATUS", "Status:"},
                                       {"US_CODIGO", "Modificó:"},
                                       {"NO_OBSERVA", "Observaciones:"},
                                       {"NO_LIQUIDA", "Tipo Liquidación:"},
                                       {"NO_APROBA", "Simulación:"}};

} // namespace

SimulaMontos::SimulaMontos(DmNomina &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_encabezado(new DataSource(this))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kSimEmpCaption));
    setIndexDerechos(kDerechoSimulaEmpleado);
    setContextoAyuda(this, kSimEmpAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    auto *vertical = qobject_cast<QVBoxLayout *>(areaCliente()->layout());
    auto *arriba = new QWidget(areaCliente());
    auto *fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    m_pestanias = new QTabWidget(arriba);
    m_pestanias->setObjectName(QStringLiteral("PageControl"));
    for (const auto &[titulo, campos] : pestaniasMontosNomina()) {
        const bool generales = qstrcmp(titulo, "Generales") == 0;
        m_pestanias->addTab(creaPestaniaCampos(m_encabezado, generales ? kSimEmpGenerales : campos, 3, m_pestanias),
                            QString::fromUtf8(titulo));
    }
    m_pestanias->setMaximumHeight(m_pestanias->sizeHint().height());
    fila->addWidget(m_pestanias, 1);
    auto *lado = new QVBoxLayout();
    m_calcular = new QPushButton(QStringLiteral("Calcular"), arriba);
    m_calcular->setObjectName(QStringLiteral("Calcular"));
    m_calcular->setToolTip(QStringLiteral("Calcular la nómina de la simulación"));
    lado->addWidget(m_calcular);
    m_totales = new QPushButton(QStringLiteral("Mostrar totales"), arriba);
    m_totales->setObjectName(QStringLiteral("bbMostrarTotales"));
    m_totales->setToolTip(QStringLiteral("Mostrar totales"));
    lado->addWidget(m_totales);
    lado->addStretch(1);
    fila->addLayout(lado);
    arriba->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *abajo = new QHBoxLayout();
    const auto boton = [this, abajo](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(texto).trimmed());
        abajo->addWidget(b);
        return b;
    };
    m_liquidacion = boton("BtnLiquidacion", "Liquidación del empleado");
    m_aplicar = boton("BtnAplicarFiniquito", "Aplicar finiquito a nómina");
    m_aprobar = boton("bbAprobarFiniquito", "Aprobar finiquito ");
    m_borrar = boton("bbBorrarFiniquito", "Borrar finiquito ");
    abajo->addStretch(1);
    if (vertical != nullptr) {
        vertical->insertWidget(0, arriba);
        vertical->addLayout(abajo);
    }
    resize(940, 520);
    connect(m_calcular, &QPushButton::clicked, this, enSlot(this, [this] { calcular(); }));
    connect(m_liquidacion, &QPushButton::clicked, this, enSlot(this, [this] { liquidacion(); }));
    connect(m_aplicar, &QPushButton::clicked, this, enSlot(this, [this] { aplicarFiniquito(); }));
    connect(m_aprobar, &QPushButton::clicked, this, enSlot(this, [this] { aprobarFiniquito(); }));
    connect(m_borrar, &QPushButton::clicked, this, enSlot(this, [this] { borrarFiniquito(); }));
    connect(m_totales, &QPushButton::clicked, this, enSlot(this, [this] { mostrarTotales(); }));
}

QPushButton *SimulaMontos::boton(const QString &nombre) const
{
    return findChild<QPushButton *>(nombre);
}

bool SimulaMontos::hayEncabezado() const
{
    VelaClientDataSet &ds = m_dm.cdsSimulaTotales();
    return ds.isActive() && !ds.isEmpty();
}

bool SimulaMontos::empleadoActivo() const
{
    const ContextoNomina &c = m_dm.contexto();
    VelaClientDataSet *emp = c.cdsEmpleado ? c.cdsEmpleado() : nullptr;
    return emp == nullptr || !emp->isActive() || emp->isEmpty() ||
           emp->field(QStringLiteral("CB_ACTIVO")).asString() != QLatin1String("N");
}

void SimulaMontos::conectaDatos()
{
    VelaClientDataSet &montos = m_dm.cdsSimulaMontos();
    montos.conectar();
    muestraColumnasNomina(montos, columnasMontosNomina());
    VelaClientDataSet &totales = m_dm.cdsSimulaTotales();
    if (Field *f = totales.findField(QStringLiteral("NO_STATUS"))) {
        f->events().onGetText = [](const Field &c, bool) {
            return DmNomina::textoStatusPeriodo(c.asInteger());
        };
    }
    if (totales.findField(QStringLiteral("NO_APROBA")) != nullptr) {
        totales.listaFija(QStringLiteral("NO_APROBA"), ListasFijas::lfStatusSimFiniquitos);
    }
    if (totales.findField(QStringLiteral("NO_LIQUIDA")) != nullptr) {
        totales.listaFija(QStringLiteral("NO_LIQUIDA"), ListasFijas::lfLiqNomina);
    }
    // A user who may only apply sees an approved, calculated simulation of a terminated employee.
    if (m_dm.derechoSoloAplicarIndividual()) {
        const bool visible = hayEncabezado() && totales.field(QStringLiteral("NO_STATUS")).asInteger() > 3 &&
                             totales.field(QStringLiteral("NO_APROBA")).asInteger() != 0 && !empleadoActivo();
        if (!visible) {
            montos.close();
            totales.close();
        }
    }
    m_encabezado->setDataSet(nullptr);
    m_encabezado->setDataSet(&totales);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&montos);
    ordenaColumnasNomina(grid(),
                         {"CO_NUMERO", "DESCRIPCION", "MO_PERCEPC", "MO_DEDUCCI", "CO_TIPO", "MO_ACTIVO",
                          "US_CODIGO", "MO_REFEREN", "MO_X_ISPT", "MO_PER_CAL", "MO_IMP_CAL"});
    habilitaBotones();
}

void SimulaMontos::refrescaDatos()
{
    m_dm.cdsSimulaMontos().refrescar();
    conectaDatos();
    doBestFit();
}

void SimulaMontos::showEvent(QShowEvent *event)
{
    BaseGridLectura::showEvent(event);
    m_pestanias->setCurrentIndex(0);
    m_calcular->setEnabled(true);
    m_totales->setVisible(abreTotales &&
                          m_dm.tieneDerecho(kDerechoSimulaTotales, NominaNumeros::kBitConsulta));
    habilitaBotones();
}

void SimulaMontos::habilitaBotones()
{
    const bool fila = hayEncabezado();
    m_borrar->setEnabled(fila && m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpBorrar));
    m_aplicar->setEnabled(fila && m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpAplicar));
    m_aprobar->setEnabled(fila && m_dm.requiereAprobacionRH() &&
                          m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpAprobar));
    const Field *global = fila ? m_dm.cdsSimulaTotales().findField(QStringLiteral("NO_GLOBAL")) : nullptr;
    m_totales->setEnabled(global != nullptr && global->asString() == QLatin1String("S"));
    // Settling and calculating are what a user who may only apply cannot do.
    const bool soloAplicar = m_dm.derechoSoloAplicarIndividual();
    m_liquidacion->setEnabled(!soloAplicar);
    m_calcular->setEnabled(!soloAplicar);
}

bool SimulaMontos::confirmaCambioStatus()
{
    const int status = m_dm.statusSimulacionActual();
    const auto pregunta = [this, status](int nuevo) {
        return dialogoAdvertenciaSiNo(
            windowTitle(),
            QString::fromUtf8("La Simulación de Finiquito tiene status de %1. Se cambiará a "
                              "status %2\n¿ Desea Continuar ?")
                .arg(obtieneElemento(ListasFijas::lfStatusSimFiniquitos, status),
                     obtieneElemento(ListasFijas::lfStatusSimFiniquitos, nuevo)),
            0, MsgDlgBtn::mbNo);
    };
    if (m_dm.requiereAprobacionRH()) {
        return status == 0 || pregunta(0);
    }
    return status != 2 || pregunta(1);
}

bool SimulaMontos::validaNominaCalculada()
{
    if (hayEncabezado() && m_dm.cdsSimulaTotales().field(QStringLiteral("NO_STATUS")).asInteger() > 3) {
        return true;
    }
    if (!dialogoConfirma(QString::fromUtf8(kSimEmpCaption),
                         QString::fromUtf8("La nómina del empleado no está calculada \n¿ Desea Calcularla ?"),
                         0, MsgDlgBtn::mbYes)) {
        return false;
    }
    calcular();
    return true;
}

void SimulaMontos::calcular()
{
    if (!confirmaCambioStatus()) {
        return;
    }
    QString mensaje;
    if (!m_dm.existePeriodoSimulacion(mensaje, QStringLiteral("Calcular Nómina"))) {
        dialogoError(windowTitle(), mensaje, 0);
        return;
    }
    {
        CursorEspera espera;
        const ContextoNomina &c = m_dm.contexto();
        VelaClientDataSet *emp = c.cdsEmpleado ? c.cdsEmpleado() : nullptr;
        const int tipo = emp != nullptr && emp->isActive() && !emp->isEmpty()
                             ? emp->field(QStringLiteral("CB_NOMINA")).asInteger()
                             : m_dm.periodo().tipo;
        if (ArrancadoresCalculos *calculos = m_dm.calculos()) {
            calculos->calcularSimulacionEmpleado(
                tipo, c.globalEntero ? c.globalEntero(kGlobalPeriodoSimulacion) : 0);
        }
    }
    refrescaDatos();
}

void SimulaMontos::liquidacion()
{
    if (!m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpLiquidacion)) {
        dialogoInformacion(windowTitle(), QStringLiteral("No tiene permiso para liquidar empleados"), 0);
        return;
    }
    QString mensaje;
    if (!m_dm.existePeriodoSimulacion(mensaje, QStringLiteral("Liquidar empleado"))) {
        dialogoInformacion(windowTitle(), mensaje, 0);
        return;
    }
    m_dm.simulaLiquidacion();
    refrescaDatos();
}

void SimulaMontos::aplicarFiniquito()
{
    if (!m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpAplicar)) {
        dialogoInformacion(windowTitle(), QStringLiteral("No tiene permiso para aplicar finiquitos"), 0);
        return;
    }
    if (m_dm.statusSimulacionActual() == 0) {
        dialogoError(windowTitle(), QString::fromUtf8("El finiquito no está aprobado"), 0);
        return;
    }
    if (validaNominaCalculada()) {
        m_dm.aplicaFiniquito();
        refrescaDatos();
    }
}

void SimulaMontos::aprobarFiniquito()
{
    if (!m_dm.tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpAprobar)) {
        dialogoInformacion(windowTitle(), QStringLiteral("No tiene permiso para Aprobar Finiquito"), 0);
        return;
    }
    const int status = m_dm.statusSimulacionActual();
    if (status == 1) {
        if (dialogoConfirma(
                windowTitle(),
                QStringLiteral("El Finiquito ya esta Aprobado \n¿ Desea Desaprobar el Finiquito ?"), 0,
                MsgDlgBtn::mbYes)) {
            CursorEspera espera;
            m_dm.procesaDesAprobacion();
        }
        refrescaDatos();
        return;
    }
    if (!dialogoConfirma(
            windowTitle(),
            QString::fromUtf8("La Simulación de Finiquito con Status %1 será Aprobada.\n¿ Desea Continuar ?")
                .arg(obtieneElemento(ListasFijas::lfStatusSimFiniquitos, status)),
            0, MsgDlgBtn::mbYes) ||
        !validaNominaCalculada() ||
        m_dm.cdsSimulaTotales().field(QStringLiteral("NO_STATUS")).asInteger() <= 3) {
        return;
    }
    const ContextoNomina &c = m_dm.contexto();
    if (empleadoActivo() && m_dm.tieneDerecho(kDerechoBajaEmpleado, 1) &&
        dialogoConfirma(QString::fromUtf8("Aprobación de Finiquito"), QString::fromUtf8(kSimEmpBaja), 0,
                        MsgDlgBtn::mbYes) &&
        c.agregaBaja) {
        c.agregaBaja();
    }
    if (c.releeEmpleado) {
        c.releeEmpleado();
    }
    if (empleadoActivo()) {
        dialogoError(
            windowTitle(),
            QString::fromUtf8("El empleado %1 no está dado de baja \nNo se puede aprobar la Simulación de "
                              "Finiquitos")
                .arg(c.empleadoDescripcion ? c.empleadoDescripcion() : QString::number(m_dm.empleado())),
            0);
        return;
    }
    {
        CursorEspera espera;
        m_dm.procesaAprobacion();
    }
    refrescaDatos();
}

void SimulaMontos::borrarFiniquito()
{
    if (dialogoAdvertenciaConfirma(windowTitle(), QStringLiteral("¿ Desea borrar el Finiquito de Empleado ?"),
                                   0, MsgDlgBtn::mbOK)) {
        m_dm.borrarFiniquito();
        refrescaDatos();
    }
}

void SimulaMontos::mostrarTotales()
{
    VelaClientDataSet &globales = m_dm.cdsSimulaGlobales();
    globales.refrescar();
    globales.locate(QStringLiteral("CB_CODIGO"),
                    m_dm.cdsSimulaTotales().field(QStringLiteral("CB_CODIGO")).asInteger());
    if (abreTotales) {
        abreTotales();
    }
}

void SimulaMontos::imprimirForma()
{
    if (!hayEncabezado()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos para Imprimir"), 0);
        return;
    }
    if (!imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), QStringLiteral("Esta opción no ha sido implementada"), 0);
        return;
    }
    imprimeFormaRegistro(kEntidadSimulacion, m_dm.cdsSimulaTotales());
}

bool SimulaMontos::noHayDatos() const
{
    return !m_dm.cdsSimulaMontos().isActive() || m_dm.cdsSimulaMontos().isEmpty();
}

bool SimulaMontos::puedeAgregar(QString &mensaje) const
{
    return BaseGridLectura::puedeAgregar(mensaje) &&
           const_cast<DmNomina &>(m_dm).existePeriodoSimulacion(mensaje, QStringLiteral("Agregar"));
}

bool SimulaMontos::puedeModificar(QString &mensaje) const
{
    return BaseGridLectura::puedeModificar(mensaje) &&
           const_cast<DmNomina &>(m_dm).existePeriodoSimulacion(mensaje, QStringLiteral("Modificar"));
}

bool SimulaMontos::puedeBorrar(QString &mensaje) const
{
    return BaseGridLectura::puedeBorrar(mensaje) &&
           const_cast<DmNomina &>(m_dm).existePeriodoSimulacion(mensaje, QStringLiteral("Borrar"));
}

void SimulaMontos::agregar()
{
    if (confirmaCambioStatus()) {
        m_dm.cdsSimulaMontos().agregar();
        refrescaDatos();
    }
}

void SimulaMontos::modificar()
{
    if (confirmaCambioStatus()) {
        m_dm.cdsSimulaMontos().modificar();
        refrescaDatos();
    }
}

void SimulaMontos::borrar()
{
    if (confirmaCambioStatus()) {
        const auto ajusta = qScopeGuard([this] { doBestFit(); });
        m_dm.cdsSimulaMontos().borrar();
        m_dm.cdsSimulaMontos().enviar();
        refrescaDatos();
    }
}

} // namespace cardo
