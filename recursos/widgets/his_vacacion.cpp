/*
 * Builds four tabs over the employee's vacation data: tab 0 has a grid of balances, and tabs 1 to
 * 3 are made in one loop from kHisVacTabs and share a single history data set. The constructor
 * only creates widgets; conectaDatos opens the history, titles the fields and binds grids and text
 * boxes. Field visibility belongs to the data set and so is common to the three history grids,
 * which is why muestraColumnas then hides columns grid by grid. It has to run again after anything
 * that may reload the history, as the add, modify, delete and refresh methods do.
 */
#include "recursos/widgets/his_vacacion.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kHisVacCaption = "Historial de Vacaciones";
const char *const kHisVacCalendario = "Mostrar Calendario de Vacaciones";

using HisVacColumna = std::pair<const char *, const char *>;

// Field name and column title. The order of the rows is also the column order that ordena gives
// the history grids, and a field left out of the list is not shown at all.
const HisVacColumna kHisVacHistoria[] = {
    {"VA_FEC_INI", "Fecha"},
    {"VA_TIPO", "Tipo"},
    {"VA_YEAR", "Año"},
    {"VA_D_GOZO", "Derecho Gozo"},
    {"VA_GOZO", "Gozados"},
    {"VA_S_GOZO", "Saldo Gozo"},
    {"VA_D_PAGO", "Derecho Pago"},
    {"VA_PAGO", "Pagados"},
    {"VA_S_PAGO", "Saldo Pago"},
    {"VA_D_PRIMA", "Derecho PV"},
    {"VA_P_PRIMA", "Pago PV"},
    {"VA_S_PRIMA", "Saldo PV"},
    {"VA_GLOBAL", "Global"},
    {"VA_COMENTA", "Observaciones"},
};

const HisVacColumna kHisVacSaldos[] = {
    {"VS_ANIV", "Aniv."},          {"VS_D_GOZO", "Derecho Gozo"},   {"VS_GOZO", "Gozados"},
    {"VS_S_GOZO", "Saldo Gozo"},   {"VS_D_PAGO", "Derecho Pago"},   {"VS_PAGO", "Pagados"},
    {"VS_S_PAGO", "Saldo Pago"},   {"VS_D_PRIMA", "Derecho Prima"}, {"VS_PRIMA", "Prima Pagados"},
    {"VS_S_PRIMA", "Saldo Prima"}, {"VS_FEC_VEN", "Vencimiento"},   {"VS_CB_SAL", "Salario"},
};

// The history columns of each account tab, after the date, type and year.
const char *const kHisVacCuentas[3][3] = {
    {"VA_D_GOZO", "VA_GOZO", "VA_S_GOZO"},
    {"VA_D_PAGO", "VA_PAGO", "VA_S_PAGO"},
    {"VA_D_PRIMA", "VA_P_PRIMA", "VA_S_PRIMA"},
};

// What differs between the three account tabs. campos follows the six rows of the account from top
// to bottom, so its order must match the labels and signs in the constructor; usados is the label
// of the third row.
struct HisVacCuenta
{
    const char *tab;
    const char *grupo;
    const char *usados;
    std::array<const char *, 6> campos;
};

// Entry t describes tab t + 1, and kHisVacCuentas and the object names in the constructor use the
// same order. Reordering one of them alone would put one account's figures above another account's
// columns.
const HisVacCuenta kHisVacTabs[3] = {
    {"Vacaciones gozadas",
     " Gozo ",
     "Gozados:",
     {"CB_DER_GOZ", "CB_PEN_GOZ", "CB_V_GOZO", "CB_SUB_GOZ", "CB_PRO_GOZ", "CB_TOT_GOZ"}},
    {"Vacaciones pagadas",
     " Pago ",
     "Pagados:",
     {"CB_DER_PAG", "CB_PEN_PAG", "CB_V_PAGO", "CB_SUB_PAG", "CB_PRO_PAG", "CB_TOT_PAG"}},
    {"Prima vacacional pagada",
     " Pago ",
     "Pagados:",
     {"CB_DER_PV", "CB_PEN_PV", "CB_V_PRIMA", "CB_SUB_PV", "CB_PRO_PV", "CB_TOT_PV"}},
};

// Hides all the fields, then shows and titles the listed ones. A listed field that the data set
// lacks is skipped, so a shorter answer from the server only means fewer columns.
void hisVacTitulos(VelaClientDataSet &ds, const HisVacColumna *columnas, std::size_t cuantas)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (std::size_t i = 0; i < cuantas; ++i) {
        if (Field *f = ds.findField(QString::fromLatin1(columnas[i].first))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(columnas[i].second));
        }
    }
}

} // namespace

HisVacacion::HisVacacion(DmRecursos &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kHisVacCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    m_saldos = new DataSource(this);
    m_totales = new DataSource(this);
    m_historia = new DataSource(this);

    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QTabWidget(areaCliente());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    m_paginas->setTabPosition(QTabWidget::South);
    vertical->addWidget(m_paginas);

    // The box takes its field name as object name, and figura finds it by that name. Some names
    // repeat, such as CB_FEC_ANT on all four tabs; those boxes read the same source and field, so
    // it does not matter which one is found.
    const auto caja = [](DataSource *fuente, const char *campo, QWidget *padre) {
        auto *c = new VelaDBTextBox(padre);
        c->setObjectName(QString::fromLatin1(campo));
        c->setDataSource(fuente);
        c->setDataField(QString::fromLatin1(campo));
        return c;
    };

    // The balance per anniversary.
    auto *saldo = new QWidget(m_paginas);
    saldo->setObjectName(QStringLiteral("tabSaldo"));
    auto *filaSaldo = new QHBoxLayout(saldo);
    m_grids[0] = new VelaGrid(saldo);
    m_grids[0]->setObjectName(QStringLiteral("GridSaldoVacaciones"));
    m_grids[0]->setDataSet(nullptr);
    filaSaldo->addWidget(m_grids[0], 1);
    auto *lado = new QVBoxLayout();
    auto *formaLado = new QFormLayout();
    formaLado->addRow(QString::fromUtf8("Antigüedad:"), caja(dataSource(), "CB_FEC_ANT", saldo));
    formaLado->addRow(QStringLiteral("Tabla de Prestaciones:"), caja(dataSource(), "CB_TABLASS", saldo));
    lado->addLayout(formaLado);
    auto *total = new QGroupBox(QStringLiteral(" Saldo Total "), saldo);
    auto *formaTotal = new QFormLayout(total);
    formaTotal->addRow(QString::fromUtf8("Días por Gozar:"), caja(m_totales, "SaldoGozo", total));
    formaTotal->addRow(QString::fromUtf8("Días por Pagar:"), caja(m_totales, "SaldoPago", total));
    formaTotal->addRow(QString::fromUtf8("Días Prima Vac:"), caja(m_totales, "SaldoPrima", total));
    lado->addWidget(total);
    lado->addStretch(1);
    filaSaldo->addLayout(lado);
    m_paginas->addTab(saldo, QStringLiteral("Saldo de Vacaciones"));

    const char *const nombres[] = {"tabGozo", "tabPago", "tabPrima"};
    // t counts accounts and t + 1 counts tabs and grids, because slot 0 of m_grids belongs to the
    // balance tab. Account 0 therefore fills tab 1 and m_grids[1].
    for (int t = 0; t < 3; ++t) {
        const HisVacCuenta &cuenta = kHisVacTabs[t];
        auto *pagina = new QWidget(m_paginas);
        pagina->setObjectName(QString::fromLatin1(nombres[t]));
        auto *columna = new QVBoxLayout(pagina);
        auto *arriba = new QHBoxLayout();
        auto *grupo = new QGroupBox(QString::fromUtf8(cuenta.grupo), pagina);
        auto *forma = new QFormLayout(grupo);
        const char *const etiquetas[] = {"Derecho:",   "Pendientes:",   cuenta.usados,
                                         "Sub-Total:", "Proporcional:", "Saldo Actual:"};
        // The signs let the rows read as a sum: a right of 12, plus 3 pending, minus 5 used, gives
        // a subtotal of 10; plus 2 proportional gives a balance of 12. They are labels only, and
        // each figure comes from its own field.
        const char *const signos[] = {"", "( + )", "( - )", "( = )", "( + )", "( = )"};
        for (int r = 0; r < 6; ++r) {
            auto *fila = new QHBoxLayout();
            auto *signo = new QLabel(QString::fromLatin1(signos[r]), grupo);
            signo->setMinimumWidth(36);
            fila->addWidget(signo);
            fila->addWidget(caja(dataSource(), cuenta.campos[std::size_t(r)], grupo), 1);
            if (t == 0 && (r == 3 || r == 5)) {
                auto *calendario = new QPushButton(QStringLiteral("..."), grupo);
                calendario->setObjectName(r == 3 ? QStringLiteral("bbCalSubTotal")
                                                 : QStringLiteral("bbCalSaldoActual"));
                calendario->setToolTip(ServiciosEmpleado::textoNoImplementada());
                calendario->setEnabled(false);
                calendario->setAccessibleName(QString::fromUtf8(kHisVacCalendario));
                m_calendarios[r == 3 ? 0 : 1] = calendario;
                fila->addWidget(calendario);
            }
            forma->addRow(QString::fromUtf8(etiquetas[r]), fila);
        }
        arriba->addWidget(grupo);
        auto *fechas = new QFormLayout();
        fechas->addRow(QStringLiteral("Ultimas Vacaciones:"), caja(dataSource(), "CB_FEC_VAC", pagina));
        fechas->addRow(QStringLiteral("Ultimo Cierre:"), caja(dataSource(), "CB_DER_FEC", pagina));
        fechas->addRow(QString::fromUtf8("Antigüedad:"), caja(dataSource(), "CB_FEC_ANT", pagina));
        arriba->addLayout(fechas);
        arriba->addStretch(1);
        columna->addLayout(arriba);
        m_grids[std::size_t(t + 1)] = new VelaGrid(pagina);
        m_grids[std::size_t(t + 1)]->setObjectName(QStringLiteral("VelaDBGrid%1").arg(t + 1));
        columna->addWidget(m_grids[std::size_t(t + 1)], 1);
        m_paginas->addTab(pagina, QString::fromUtf8(cuenta.tab));
    }
    for (VelaGrid *g : m_grids) {
        g->setModoGrid(true);
        g->setAgrupamiento(false);
        conectaGrid(g);
    }
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] { doBestFit(); });
    resize(900, 520);
}

// globalBooleano is a callable that may be unset; the setting then counts as off, which hides the
// balance tab and leaves its grid unbound.
bool HisVacacion::conSaldos() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.globalBooleano && c.globalBooleano(kGlobalSaldo);
}

VelaGrid *HisVacacion::gridActivo() const
{
    const int i = m_paginas->currentIndex();
    return i >= 1 && i <= 3 ? m_grids.at(std::size_t(i)) : m_grids[0];
}

// Returns the text that the box displays, not the field's raw value, so the result depends on the
// data source being bound and on the box's formatting.
QString HisVacacion::figura(const QString &campo) const
{
    const auto *caja = findChild<VelaDBTextBox *>(campo);
    return caja == nullptr ? QString() : caja->text();
}

// The order matters: the history is connected before its fields are titled, since the titles are
// set on the fields the data set holds at that moment, and the columns are arranged last, once the
// grids have their data set. The method may be called repeatedly; refrescaDatos relies on that.
void HisVacacion::conectaDatos()
{
    if (SistemaRecursos *sistema = m_dm.sistema()) {
        sistema->conectaUsuarios();
    }
    VelaClientDataSet &historia = m_dm.cdsHisVacacion();
    historia.conectar();
    hisVacTitulos(historia, kHisVacHistoria, std::size(kHisVacHistoria));
    m_historia->setDataSet(nullptr);
    m_historia->setDataSet(&historia);
    for (int t = 1; t <= 3; ++t) {
        // Clearing first makes each grid take the data set up anew, though it is the same object
        // on every call. The three grids share its current row too, so the row to modify or delete
        // does not depend on the tab.
        m_grids.at(std::size_t(t))->setDataSet(nullptr);
        m_grids.at(std::size_t(t))->setDataSet(&historia);
    }
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_dm.cdsEmpVacacion());
    VelaClientDataSet &saldos = m_dm.cdsSaldoVacaciones();
    // The balances are bound only if they are already open; this method does not open them.
    // Otherwise the balance grid and the totals keep whatever binding they had.
    if (conSaldos() && saldos.isActive()) {
        hisVacTitulos(saldos, kHisVacSaldos, std::size(kHisVacSaldos));
        // Has to follow hisVacTitulos, which has just made every listed field visible, the salary
        // among them. Without the right the column is hidden again before the grid is bound.
        if (Field *salario = saldos.findField(QStringLiteral("VS_CB_SAL"))) {
            salario->setVisible(ServiciosForma::actuales().derecho(268, 1));
        }
        m_grids[0]->setDataSet(nullptr);
        m_grids[0]->setDataSet(&saldos);
        m_saldos->setDataSet(&saldos);
        m_totales->setDataSet(nullptr);
        m_totales->setDataSet(&m_dm.cdsSaldoVacacionesTotales());
    }
    muestraColumnas();
    doBestFit();
}

void HisVacacion::muestraColumnas()
{
    // One data set behind three grids: each grid hides the columns of the other accounts.
    for (int t = 1; t <= 3; ++t) {
        VelaGrid *g = m_grids.at(std::size_t(t));
        DataSetTableModel *m = g->tableModel();
        // A column is hidden when its field belongs to one of the other two accounts. On tab 2,
        // VA_D_GOZO and VA_P_PRIMA are hidden, VA_PAGO stays because its own account is skipped,
        // and VA_FEC_INI stays because no account lists it.
        for (int c = 0; c < m->columnCount(); ++c) {
            const Field *f = m->fieldAt(c);
            bool oculta = false;
            for (int otra = 0; otra < 3 && f != nullptr; ++otra) {
                if (otra == t - 1) {
                    continue;
                }
                for (const char *campo : kHisVacCuentas[otra]) {
                    oculta = oculta || f->fieldName() == QLatin1String(campo);
                }
            }
            // Set for false as well as true: a section hidden earlier may now stand for another
            // field and must be able to reappear.
            g->horizontalHeader()->setSectionHidden(c, oculta);
        }
        ordena(g, kHisVacHistoria, std::size(kHisVacHistoria));
    }
    ordena(m_grids[0], kHisVacSaldos, std::size(kHisVacSaldos));
}

void HisVacacion::ordena(VelaGrid *grid, const std::pair<const char *, const char *> *columnas,
                         std::size_t cuantas)
{
    QHeaderView *titulos = grid->horizontalHeader();
    int destino = 0;
    for (std::size_t i = 0; i < cuantas; ++i) {
        const int columna = grid->tableModel()->columnOf(QString::fromLatin1(columnas[i].first));
        if (columna >= 0) {
            // Hidden sections take a position too. With all fields present, VA_D_PAGO goes to
            // position 6, yet on the paid tab it appears right after the year because positions 3
            // to 5 are hidden. Fields without a column are passed over and leave no gap.
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

void HisVacacion::refrescaDatos()
{
    m_dm.cdsHisVacacion().refrescar();
    // A refetch can replace the fields, and with them their titles and visibility, so the whole
    // binding is done again and not just the column widths.
    conectaDatos();
}

void HisVacacion::agregar()
{
    m_dm.cdsHisVacacion().agregar();
    muestraColumnas();
    doBestFit();
}

void HisVacacion::borrar()
{
    VelaClientDataSet &ds = m_dm.cdsHisVacacion();
    // A closed or empty history gives a message and nothing else. Unlike modificar, this does not
    // look at the tab, so deleting from the balance tab acts on the history's current row.
    if (!ds.isActive() || ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos Para Borrar"), 0);
        return;
    }
    ds.borrar();
    muestraColumnas();
    doBestFit();
}

void HisVacacion::modificar()
{
    // Tested before the empty check, so on the balance tab the command ends silently, with no
    // message even when there is no history.
    if (m_paginas->currentIndex() == 0) {
        return;
    }
    VelaClientDataSet &ds = m_dm.cdsHisVacacion();
    if (!ds.isActive() || ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos Para Modificar"), 0);
        return;
    }
    ds.modificar();
    muestraColumnas();
    doBestFit();
}

void HisVacacion::imprimirForma()
{
    VelaClientDataSet &ds = m_dm.cdsHisVacacion();
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (!ds.isActive() || ds.isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos para Imprimir"), 0);
        return;
    }
    // The printing service is a callable that may be unset. It is tested after the data, so an
    // empty history is reported as such whether or not printing is available.
    if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    s.imprimeFormaRegistro(kEntidad, ds);
}

void HisVacacion::showEvent(QShowEvent *event)
{
    // The setting is read on each show, so a change to it takes effect the next time the screen
    // appears.
    const bool saldos = conSaldos();
    m_paginas->setTabVisible(0, saldos);
    // Only the first show chooses the tab: the balances if they are visible, else the days
    // enjoyed. Later shows leave the user on the tab they had.
    if (m_primeraVez) {
        m_primeraVez = false;
        m_paginas->setCurrentIndex(saldos ? 0 : 1);
    }
    BaseConsulta::showEvent(event);
}

} // namespace cardo
