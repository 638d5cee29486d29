#include "nomina/widgets/simula_montos_global.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

using namespace NominaNumeros;
using SimCampos = std::vector<std::pair<const char *, const char *>>;

const char *const kSimGlobalCaption = "Simulación de Finiquitos Global";
const char *const kSimAprobarCaption = "Aprobar Finiquitos";
constexpr int kSimGlobalAyuda = 383000;
constexpr int kSimAprobarAyuda = 10020550;
const char *const kSimSinImplementar = "Esta opción no ha sido implementada";

const SimCampos kSimGlobalColumnas = {
    {"CB_CODIGO", "Empleado"},        {"PRETTYNAME", "Nombre"},
    {"CB_ACTIVO", "Activo"},          {"CB_FEC_ANT", "Antigüedad"},
    {"CB_SALARIO", "Salario Diario"}, {"NO_PERCEPC", "Percepciones"},
    {"NO_DEDUCCI", "Deducciones"},    {"NO_NETO", "Monto"},
    {"TP_NOMBRE", "Nómina"},          {"NO_STATUS", "Status"},
    {"NO_APROBA", "Simulación"},      {"NO_FEC_LIQ", "Fecha Liquidación"},
};

const SimCampos kSimConceptosColumnas = {
    {"co_numero", "Concepto"},
    {"CO_DESCRIP", "Descripción"},
    {"PERCEPCIONES", "Percepciones"},
    {"DEDUCCIONES", "Deducciones"},
    {"CO_TIPO", "Tipo"},
    {"IMPUESTOS_ISPT", "Exento"},
    {"IMPUESTOS_CAL", "ISPT Individual"},
};

const std::pair<const char *, SimCampos> kSimTotalesPaginas[] = {
    {"Totales",
     {{"PERCEPCIONES", "Percepciones:"}, {"DEDUCCIONES", "Deducciones:"}, {"NETO", "Neto a Pagar:"}}},
    {"Impuestos",
     {{"PER_MEN_SUM", "Mensuales:"},
      {"PER_CAL_SUM", "Con Impuesto Individual:"},
      {"TOT_PRE_SUM", "Total Prestaciones:"},
      {"PER_ISN_SUM", "Total de ISN:"},
      {"ISPT_SUM", "Total Exento:"},
      {"MENS_SUM", "Exento ISPT Mensuales:"},
      {"CAL_SUM", "Exento ISPT Individuales:"},
      {"IMP_CAL_SUM", "ISPT Individuales:"}}},
    {"Días",
     {{"DIAS_SUM", "Ordinarios:"},
      {"DIAS_AS_SUM", "Asistencia:"},
      {"DIAS_NT_SUM", "No Trabajados:"},
      {"DIAS_SU_SUM", "Suspensión:"},
      {"DIAS_INI_SUM", "Incapacidad:"},
      {"DIAS_SG_SUM", "Permiso Sin Goce:"},
      {"DIAS_CG_SUM", "Permiso Con Goce:"},
      {"DIAS_OT_SUM", "Otros Permisos:"},
      {"DIAS_AJ_SUM", "Ajuste:"},
      {"DIAS_RE_SUM", "Retardos:"},
      {"DIAS_SS_SUM", "IMSS:"},
      {"DIAS_EM_SUM", "E Y M:"},
      {"DIAS_FI_SUM", "Faltas Injustificadas:"},
      {"DIAS_FJ_SUM", "Faltas Justificadas:"},
      {"DIAS_FV_SUM", "Faltas por Vacaciones:"},
      {"DIAS_VA_SUM", "Vacaciones a Pagar:"},
      {"DIAS_AG_SUM", "Aguinaldo a Pagar:"}}},
    {"Horas",
     {{"HORAS_SUM", "Ordinarias:"},
      {"HORA_PD_SUM", "Prima Dominical:"},
      {"DES_TRA_SUM", "Descanso Trabajado:"},
      {"EXTRAS_SUM", "Extras:"},
      {"DOBLES_SUM", "Dobles:"},
      {"TRIPLES_SUM", "Triples:"},
      {"FES_TRA_SUM", "Festivo Trabajado:"},
      {"VAC_TRA_SUM", "Vacaciones Trabajadas:"},
      {"TARDES_SUM", "Tardes:"},
      {"HORA_CG_SUM", "Permiso Con Goce:"},
      {"HORA_SG_SUM", "Permiso Sin Goce:"},
      {"ADICION_SUM", "Adicionales:"},
      {"FES_PAG_SUM", "Festivo Pagado:"}}},
};

// Every column as wide as its widest text, and at least its caption's width plus 40 pixels.
void simAjustaColumnas(VelaGrid *grid)
{
    const QAbstractItemModel *m = grid->model();
    if (m == nullptr) {
        return;
    }
    const QFontMetrics letras(grid->font());
    const QFontMetrics titulos(grid->horizontalHeader()->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        int ancho = titulos.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + 40;
        for (int r = 0; r < m->rowCount(); ++r) {
            ancho = std::max(ancho, letras.horizontalAdvance(m->data(m->index(r, c)).toString()) + 16);
        }
        grid->setColumnWidth(c, ancho);
    }
}

// The approval as a check box, centred in its cell.
class SimAprobacionDelegate final : public QStyledItemDelegate
{
public:
    SimAprobacionDelegate(ClientDataSet &ds, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_ds(ds)
    {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const Field *f = m_ds.findField(QStringLiteral("NO_APROBA"));
        if (f == nullptr || index.row() >= m_ds.recordCount()) {
            return;
        }
        const int valor = f->cellAt(index.row()).asInteger();
        if (valor < 0) {
            return;
        }
        QStyleOptionButton caja;
        const QStyle *estilo = option.widget != nullptr ? option.widget->style() : QApplication::style();
        const QSize tam(estilo->pixelMetric(QStyle::PM_IndicatorWidth),
                        estilo->pixelMetric(QStyle::PM_IndicatorHeight));
        const int x = tam.width() < option.rect.width()
                          ? option.rect.left() + (option.rect.width() - tam.width()) / 2 + 1
                          : option.rect.left();
        caja.rect = QRect(QPoint(x, option.rect.top() + 1), tam);
        caja.state = QStyle::State_Enabled | (valor > 0 ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caja, painter, option.widget);
    }

private:
    ClientDataSet &m_ds;
};

} // namespace

// ---- Aprobar Finiquitos ----

GridAprobarFiniquitos::GridAprobarFiniquitos(DmNomina &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridAprobarFiniquitos"));
    setWindowTitle(QString::fromUtf8(kSimAprobarCaption));
    setContextoAyuda(this, kSimAprobarAyuda);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *botones = new QHBoxLayout();
    m_todos = new QPushButton(QStringLiteral("Aprobar todos"), areaCliente());
    m_todos->setObjectName(QStringLiteral("btnAprobarTodos"));
    m_todos->setToolTip(QStringLiteral("Prender todos los derechos"));
    m_ninguno = new QPushButton(QStringLiteral("Desaprobar todos"), areaCliente());
    m_ninguno->setObjectName(QStringLiteral("btnDesaprobarTodos"));
    m_ninguno->setToolTip(QStringLiteral("Apagar todos los derechos"));
    botones->addWidget(m_todos);
    botones->addWidget(m_ninguno);
    botones->addStretch(1);
    vertical->addLayout(botones);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("ZetaDBGrid"));
    vertical->addWidget(m_grid, 1);
    m_casilla = new SimAprobacionDelegate(m_dm.cdsGridAprobados(), m_grid);
    resize(480, 420);
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_grid->tableModel() != nullptr &&
            index.column() == m_grid->tableModel()->columnOf(QStringLiteral("NO_APROBA"))) {
            atrapaError(windowTitle(), [this, &index] { cambiaAprobacion(index.row()); });
        }
    });
    connect(m_todos, &QPushButton::clicked, this, enSlot(this, [this] { marcaTodos(1); }));
    connect(m_ninguno, &QPushButton::clicked, this, enSlot(this, [this] { marcaTodos(0); }));
}

void GridAprobarFiniquitos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    ds.conectar();
    muestraColumnasNomina(ds, {{"CB_CODIGO", "Número"}, {"PRETTYNAME", "Nombre"}, {"NO_APROBA", "Aprobado"}});
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&ds);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        m_grid->setItemDelegateForColumn(c, nullptr);
    }
    m_grid->setItemDelegateForColumn(m_grid->tableModel()->columnOf(QStringLiteral("NO_APROBA")), m_casilla);
    simAjustaColumnas(m_grid);
    habilita();
}

void GridAprobarFiniquitos::cambiaAprobacion(int fila)
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    if (fila < 0 || fila >= ds.recordCount()) {
        return;
    }
    ds.setRecNo(fila + 1);
    if (!ds.isEditing()) {
        ds.edit();
    }
    Field &f = ds.field(QStringLiteral("NO_APROBA"));
    f.setAsInteger(f.asInteger() == 0 ? 1 : 0);
    ds.post();
    habilita();
    m_grid->viewport()->update();
}

void GridAprobarFiniquitos::marcaTodos(int valor)
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    m_grid->setEnabled(false);
    const auto reactiva = qScopeGuard([this] { m_grid->setEnabled(true); });
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.edit();
        ds.field(QStringLiteral("NO_APROBA")).setAsInteger(valor);
        ds.post();
    }
    ds.first();
    habilita();
    m_grid->viewport()->update();
}

void GridAprobarFiniquitos::habilita()
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    ok()->setEnabled(ds.isActive() && (ds.changeCount() > 0 || ds.isEditing()));
}

void GridAprobarFiniquitos::accept()
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    const bool enviado = atrapaError(windowTitle(), [&ds] {
        CursorEspera espera;
        ds.enviar();
    });
    habilita();
    if (enviado && ds.changeCount() == 0) {
        VelaDlgModal::accept();
    }
}

void GridAprobarFiniquitos::reject()
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    if (ds.isActive() && (ds.changeCount() > 0 || ds.isEditing())) {
        if (ds.isEditing()) {
            ds.cancel();
        }
        ds.cancelUpdates();
        habilita();
        m_grid->viewport()->update();
        return;
    }
    VelaDlgModal::reject();
}

// ---- Simulación de Finiquitos Global ----

SimulaMontosGlobal::SimulaMontosGlobal(DmNomina &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
    , m_totales(new DataSource(this))
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kSimGlobalCaption));
    setIndexDerechos(kDerechoSimulaTotales);
    setContextoAyuda(this, kSimGlobalAyuda);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stNinguno);
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(6, 6, 6, 6);
    auto *fila = new QHBoxLayout();
    fila->addWidget(new QLabel(QStringLiteral("Mostrar Simulaciones:"), areaCliente()));
    m_filtro = new QComboBox(areaCliente());
    m_filtro->setObjectName(QStringLiteral("FiltroStatus"));
    m_filtro->setMinimumWidth(180);
    fila->addWidget(m_filtro);
    fila->addStretch(1);
    vertical->addLayout(fila);

    m_pestanias = new QTabWidget(areaCliente());
    m_pestanias->setObjectName(QStringLiteral("PageControl"));
    m_grid = new VelaGrid(m_pestanias);
    m_grid->setObjectName(QStringLiteral("ZetaDBGridDBTableView"));
    m_pestanias->addTab(m_grid, QStringLiteral("Empleados"));
    auto *totales = new QWidget(m_pestanias);
    auto *verticalTotales = new QVBoxLayout(totales);
    auto *subPaginas = new QTabWidget(totales);
    subPaginas->setObjectName(QStringLiteral("PageControlTotales"));
    for (const auto &[titulo, campos] : kSimTotalesPaginas) {
        subPaginas->addTab(creaPestaniaCampos(m_totales, campos, 2, subPaginas), QString::fromUtf8(titulo));
    }
    verticalTotales->addWidget(subPaginas);
    m_conceptos = new VelaGrid(totales);
    m_conceptos->setObjectName(QStringLiteral("ZetaDBGridConceptos"));
    verticalTotales->addWidget(m_conceptos, 1);
    m_pestanias->addTab(totales, QStringLiteral("Totales por Concepto"));
    vertical->addWidget(m_pestanias, 1);

    auto *panel = new QHBoxLayout();
    const auto boton = [this, panel](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(texto).trimmed());
        panel->addWidget(b);
        return b;
    };
    m_liquidacion = boton("BtnLiquidacion", "Liquidación Global");
    m_aprobar = boton("bbAprobarFiniquito", "Aprobar Finiquitos ");
    m_aplicar = boton("BtnAplicarFiniquito", "Aplicar Finiquitos a Nómina");
    m_borrar = boton("bbBorrarFiniquito", "Borrar Finiquitos ");
    m_calcular = boton("bbCalcularNomina", "Calcular Nómina");
    panel->addStretch(1);
    vertical->addLayout(panel);
    resize(980, 600);
    conectaGrid(m_grid);
    conectaGrid(m_conceptos);
    llenaListas();

    connect(m_filtro, &QComboBox::currentIndexChanged, this, enSlot(this, [this] { filtroCambio(); }));
    connect(m_aprobar, &QPushButton::clicked, this, enSlot(this, [this] { aprobar(); }));
    connect(m_borrar, &QPushButton::clicked, this, enSlot(this, [this] { borrarTodos(); }));
    connect(m_aplicar, &QPushButton::clicked, this, enSlot(this, [this] { aplicar(); }));
    connect(m_liquidacion, &QPushButton::clicked, this, enSlot(this, [this] { liquidacion(); }));
    connect(m_calcular, &QPushButton::clicked, this, enSlot(this, [this] { calcular(); }));
}

QPushButton *SimulaMontosGlobal::boton(const QString &nombre) const
{
    return findChild<QPushButton *>(nombre);
}

bool SimulaMontosGlobal::tieneDerecho(int indice, int bit) const
{
    return m_dm.tieneDerecho(indice, bit);
}

void SimulaMontosGlobal::llenaListas()
{
    m_llenando = true;
    const auto fin = qScopeGuard([this] { m_llenando = false; });
    m_filtro->clear();
    if (m_dm.derechoSoloAplicarGlobal()) {
        for (int codigo = 1; codigo <= 2; ++codigo) {
            m_filtro->addItem(obtieneElemento(ListasFijas::lfStatusSimFiniquitos, codigo), codigo + 1);
        }
    } else {
        m_filtro->addItem(QStringLiteral("Todos"), 0);
        for (int codigo = 0; codigo <= 2; ++codigo) {
            m_filtro->addItem(obtieneElemento(ListasFijas::lfStatusSimFiniquitos, codigo), codigo + 1);
        }
    }
    m_filtro->setCurrentIndex(0);
}

void SimulaMontosGlobal::conectaDatos()
{
    m_dm.filtroSimulacion = -1;
    VelaClientDataSet &simulaciones = m_dm.cdsSimulaGlobales();
    simulaciones.conectar();
    muestraColumnasNomina(simulaciones, kSimGlobalColumnas);
    VelaClientDataSet &totales = m_dm.cdsSimGlobalTotales();
    totales.conectar();
    muestraColumnasNomina(m_dm.cdsSimGlobalesMovimien(), kSimConceptosColumnas);
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&simulaciones);
    m_totales->setDataSet(nullptr);
    m_totales->setDataSet(&totales);
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&simulaciones);
    m_conceptos->setDataSet(nullptr);
    m_conceptos->setDataSet(&m_dm.cdsSimGlobalesMovimien());
    aplicaFiltroStatus();
    simAjustaColumnas(m_grid);
    simAjustaColumnas(m_conceptos);
    habilitaBotones();
}

void SimulaMontosGlobal::refrescaDatos()
{
    m_dm.cdsSimulaGlobales().refrescar();
    m_dm.cdsSimGlobalTotales().refrescar();
    muestraColumnasNomina(m_dm.cdsSimulaGlobales(), kSimGlobalColumnas);
    muestraColumnasNomina(m_dm.cdsSimGlobalesMovimien(), kSimConceptosColumnas);
    m_grid->setDataSet(nullptr);
    m_grid->setDataSet(&m_dm.cdsSimulaGlobales());
    m_conceptos->setDataSet(nullptr);
    m_conceptos->setDataSet(&m_dm.cdsSimGlobalesMovimien());
    aplicaFiltroStatus();
    simAjustaColumnas(m_grid);
    simAjustaColumnas(m_conceptos);
    habilitaBotones();
}

void SimulaMontosGlobal::aplicaFiltroStatus()
{
    VelaClientDataSet &ds = m_dm.cdsSimulaGlobales();
    if (!ds.isActive()) {
        return;
    }
    const int i = m_filtro->currentIndex();
    const QString aplicadas = QStringLiteral("NO_APROBA = %1 AND NO_STATUS>=4 AND CB_ACTIVO ='N'");
    if (m_dm.derechoSoloAplicarGlobal()) {
        ds.setFilter(aplicadas.arg(i + 1));
        ds.setFiltered(true);
    } else if (i <= 0) {
        ds.setFiltered(false);
    } else if (i == 3) {
        ds.setFilter(aplicadas.arg(2));
        ds.setFiltered(true);
    } else {
        ds.setFilter(QStringLiteral("NO_APROBA = %1").arg(i - 1));
        ds.setFiltered(true);
    }
}

void SimulaMontosGlobal::filtroCambio()
{
    if (m_llenando) {
        return;
    }
    const int i = m_filtro->currentIndex();
    m_dm.filtroSimulacion = m_dm.derechoSoloAplicarGlobal() ? i + 1 : i - 1;
    doRefresh();
}

void SimulaMontosGlobal::habilitaBotones()
{
    const bool hayFilas = m_dm.cdsSimulaGlobales().isActive() && !m_dm.cdsSimulaGlobales().isEmpty();
    m_liquidacion->setEnabled(tieneDerecho(kDerechoSimulaTotales, kBitSimTotLiquidacion));
    m_aplicar->setEnabled(hayFilas && tieneDerecho(kDerechoSimulaTotales, kBitSimTotAplicar));
    m_calcular->setEnabled(hayFilas);
    m_aprobar->setEnabled(hayFilas && m_dm.requiereAprobacionRH() &&
                          tieneDerecho(kDerechoSimulaTotales, kBitSimTotAprobar));
    m_borrar->setEnabled(hayFilas && tieneDerecho(kDerechoSimulaTotales, kBitSimTotBorrar));
}

void SimulaMontosGlobal::showEvent(QShowEvent *event)
{
    BaseConsulta::showEvent(event);
    m_pestanias->setCurrentIndex(0);
    simAjustaColumnas(m_grid);
    simAjustaColumnas(m_conceptos);
    habilitaBotones();
}

void SimulaMontosGlobal::aprobar()
{
    VelaClientDataSet &ds = m_dm.cdsGridAprobados();
    ds.refrescar();
    if (ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No existen Finiquitos a Aprobar"), 0);
    } else {
        GridAprobarFiniquitos dialogo(m_dm, this);
        ejecutaModal(dialogo);
    }
    doRefresh();
}

void SimulaMontosGlobal::aplicar()
{
    if (noHayDatos()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No existen Finiquitos a Aplicar"), 0);
        return;
    }
    if (!muestraAplicarFiniquitos) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSimSinImplementar), 0);
        return;
    }
    // The screen is read again whether or not the wizard ran.
    muestraAplicarFiniquitos();
    doRefresh();
}

void SimulaMontosGlobal::borrarTodos()
{
    if (dialogoConfirma(windowTitle(), QStringLiteral("¿ Desea Borrar Todas las Simulaciones Globales ?"), 0,
                        MsgDlgBtn::mbNo)) {
        m_dm.borrarFiniquitosGlobales();
        doRefresh();
    }
    simAjustaColumnas(m_grid);
    simAjustaColumnas(m_conceptos);
}

void SimulaMontosGlobal::liquidacion()
{
    if (!muestraLiquidacionGlobal) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSimSinImplementar), 0);
        return;
    }
    muestraLiquidacionGlobal();
}

void SimulaMontosGlobal::calcular()
{
    if (!muestraCalcularNomina) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSimSinImplementar), 0);
        return;
    }
    muestraCalcularNomina();
}

void SimulaMontosGlobal::agregar()
{
    liquidacion();
}

void SimulaMontosGlobal::borrar()
{
    VelaClientDataSet &ds = m_dm.cdsSimulaGlobales();
    if (ds.isEmpty()) {
        return;
    }
    if (dialogoConfirma(windowTitle(),
                        QStringLiteral("¿ Desea Borra la Simulación del Empleado #%1 ?")
                            .arg(ds.field(QStringLiteral("CB_CODIGO")).asInteger()),
                        0, MsgDlgBtn::mbNo)) {
        m_dm.borrarFiniquitoGlobal();
        aplicaFiltroStatus();
        habilitaBotones();
    }
    simAjustaColumnas(m_grid);
    simAjustaColumnas(m_conceptos);
}

void SimulaMontosGlobal::modificar()
{
    if (noHayDatos()) {
        return;
    }
    if (!abrePorEmpleado) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSimSinImplementar), 0);
        return;
    }
    VelaClientDataSet &ds = m_dm.cdsSimulaGlobales();
    abrePorEmpleado(ds.field(QStringLiteral("CB_CODIGO")).asInteger(),
                    ds.field(QStringLiteral("PE_TIPO")).asInteger());
}

bool SimulaMontosGlobal::noHayDatos() const
{
    return !m_dm.cdsSimulaGlobales().isActive() || m_dm.cdsSimulaGlobales().isEmpty();
}

bool SimulaMontosGlobal::puedeAgregar(QString &mensaje) const
{
    if (tieneDerecho(kDerechoSimulaTotales, kBitSimTotLiquidacion)) {
        return true;
    }
    mensaje = QStringLiteral("No tiene permisos para Agregar");
    return false;
}

bool SimulaMontosGlobal::puedeBorrar(QString &mensaje) const
{
    if (tieneDerecho(kDerechoSimulaTotales, kBitSimTotBorrar)) {
        return true;
    }
    mensaje = QStringLiteral("No tiene permisos para Borrar ");
    return false;
}

bool SimulaMontosGlobal::puedeModificar(QString &mensaje) const
{
    if (tieneDerecho(kDerechoSimulaEmpleado, NominaNumeros::kBitConsulta)) {
        return true;
    }
    mensaje = QString::fromUtf8("No tiene derechos para Consultar la Simulación de Finiquitos Por Empleado");
    return false;
}

bool SimulaMontosGlobal::puedeImprimir(QString &mensaje) const
{
    if (tieneDerecho(kDerechoSimulaTotales, kBitSimTotImprimir)) {
        return true;
    }
    mensaje = QString::fromUtf8("No tiene derechos para Imprimir la Simulación de Finiquitos Por Empleado");
    return false;
}

} // namespace cardo
