/*
 * Drives a tree, a grid and two charts from the per-level datasets of DmConteo, holding no copy of
 * the rows itself. llenaArbol turns the totals levels into nodes, seleccionaNodo picks one, and
 * the change of current item runs muestraNodo, which filters the level below, binds it to the grid
 * and refreshes totals, buttons and charts. Adding, deleting and sending follow one order: note
 * the codes to return to, let the module work, rebuild the tree, select again. Nodes are found
 * again by their lists of codes, because item pointers do not survive a rebuild.
 */
#include "organizacion/widgets/edit_conteo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "organizacion/dm_conteo.h"
#include "organizacion/widgets/edit_presup.h"
#include "organizacion/widgets/graficas_conteo.h"
#include "organizacion/widgets/wiz_conteo.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/cerrar_edicion.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kEcCaption = QStringLiteral("Presupuesto de Personal");
const QString kEcBorrar = QStringLiteral("¿ Desea Borrar Este Registro ?");
const QString kEcNoModificar = QStringLiteral("No se puede Modificar %1");
// Each node carries its level (0 for the company) and the codes from level 1 down to itself, so
// the list is as long as the level number.
constexpr int kEcRolNivel = Qt::UserRole;
constexpr int kEcRolCodigos = Qt::UserRole + 1;

// The rows of a level that belong to a node: their first codes are the node's.
bool ecDeLaRama(const ClientDataSet &ds, const QStringList &codigos)
{
    // Field i holds the code of level i + 1. With codes {A, 10}, a row A, 20, X fails at i = 1;
    // with no codes, as at the root, the loop does not run and every row belongs.
    for (int i = 0; i < codigos.size(); ++i) {
        if (ds.fieldAt(i).asString() != codigos.at(i)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Builds the whole window once and connects it, but reads no data: the tree is filled when the
// dialog is shown. The module is held by reference and must outlive the editor.
EditConteo::EditConteo(DmConteo &dm, std::function<bool()> configura, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_configura(std::move(configura))
{
    setObjectName(QStringLiteral("EditConteo"));
    setWindowTitle(kEcCaption);
    setContextoAyuda(this, kAyuda);
    setSizeGripEnabled(true);

    auto *caja = new QVBoxLayout(areaCliente());
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &texto, const QString &ayuda) {
        auto *b = new QPushButton(texto, areaCliente());
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(ayuda);
        botones->addWidget(b);
        return b;
    };
    m_agregar = boton("agregar", QStringLiteral("&Agregar"), QStringLiteral("Agregar presupuestos al nivel"));
    m_borrar =
        boton("borrar", QStringLiteral("&Borrar"), QStringLiteral("Borrar el renglón y sus presupuestos"));
    m_modificar =
        boton("modificar", QStringLiteral("&Modificar"), QStringLiteral("Modificar el presupuesto"));
    m_subir = boton("subir", QStringLiteral("Subir un Nivel"), QStringLiteral("Regresar al nivel anterior"));
    botones->addStretch();
    m_configurar = boton("configurar", QStringLiteral("&Configurar"),
                         QStringLiteral("Configurar los criterios del presupuesto"));
    caja->addLayout(botones);

    auto *division = new QSplitter(Qt::Horizontal, areaCliente());
    m_arbol = new QTreeWidget(division);
    m_arbol->setObjectName(QStringLiteral("arbol"));
    m_arbol->setHeaderHidden(true);
    m_arbol->setMinimumWidth(230);
    auto *derecha = new QWidget(division);
    auto *cajaDerecha = new QVBoxLayout(derecha);
    cajaDerecha->setContentsMargins(0, 0, 0, 0);
    m_niveles = new QLabel(derecha);
    m_niveles->setObjectName(QStringLiteral("lbNiveles"));
    m_niveles->setAlignment(Qt::AlignCenter);
    m_totales = new QLabel(derecha);
    m_totales->setObjectName(QStringLiteral("lbTotales"));
    m_totales->setAlignment(Qt::AlignCenter);
    QFont negrita = m_niveles->font();
    negrita.setBold(true);
    m_niveles->setFont(negrita);
    m_totales->setFont(negrita);
    m_grid = new VelaGrid(derecha);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_resumen = new QLabel(derecha);
    m_resumen->setObjectName(QStringLiteral("resumen"));
    m_graficas = new QTabWidget(derecha);
    m_graficas->setObjectName(QStringLiteral("graficas"));
    m_barras = creaGraficaConteo(m_graficas, QStringLiteral("barras"));
    m_pilaPastel = new QStackedWidget(m_graficas);
    m_pastel = creaGraficaConteo(m_pilaPastel, QStringLiteral("pastel"));
    // The pie shares its place with this label, which muestraGraficas brings forward when there is
    // nothing to draw.
    m_sinReales = new QLabel(QStringLiteral("No hay empleados activos en este nivel"), m_pilaPastel);
    m_sinReales->setObjectName(QStringLiteral("sinReales"));
    m_sinReales->setAlignment(Qt::AlignCenter);
    m_pilaPastel->addWidget(m_pastel);
    m_pilaPastel->addWidget(m_sinReales);
    m_graficas->addTab(m_barras, QStringLiteral("Presupuesto contra Real"));
    m_graficas->addTab(m_pilaPastel, QStringLiteral("Distribución del Real"));
    cajaDerecha->addWidget(m_niveles);
    cajaDerecha->addWidget(m_totales);
    cajaDerecha->addWidget(m_grid, 2);
    cajaDerecha->addWidget(m_resumen);
    cajaDerecha->addWidget(m_graficas, 2);
    division->addWidget(m_arbol);
    division->addWidget(derecha);
    division->setStretchFactor(1, 1);
    caja->addWidget(division, 1);

    // Every way of moving through the tree ends here, by mouse, by keyboard or by setCurrentItem.
    // The slots that work on the module run inside atrapaError, because an exception must not
    // escape into Qt's event loop.
    connect(m_arbol, &QTreeWidget::currentItemChanged, this,
            [this] { atrapaError(kEcCaption, [this] { muestraNodo(); }); });
    connect(m_agregar, &QPushButton::clicked, this,
            [this] { atrapaError(kEcCaption, [this] { agregar(); }); });
    connect(m_borrar, &QPushButton::clicked, this, [this] { atrapaError(kEcCaption, [this] { borrar(); }); });
    connect(m_modificar, &QPushButton::clicked, this,
            [this] { atrapaError(kEcCaption, [this] { modificar(); }); });
    // Needs no guard of its own: it only moves the current item, and the display work that follows
    // runs in the guarded slot above.
    connect(m_subir, &QPushButton::clicked, this, [this] { subirNivel(); });
    connect(m_configurar, &QPushButton::clicked, this,
            [this] { atrapaError(kEcCaption, [this] { configurar(); }); });
    connect(m_grid, &VelaGrid::recordActivated, this,
            [this] { atrapaError(kEcCaption, [this] { modificar(); }); });
    resize(980, 680);
}

// The grid lets go of the module's dataset first, since that dataset belongs to the module and not
// to this window.
EditConteo::~EditConteo()
{
    m_grid->setDataSet(nullptr);
    delete m_presupuesto.data();
}

void EditConteo::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window; rebuilding then would throw away the user's selection.
    if (!event->spontaneous()) {
        llenaArbol();
        seleccionaNodo({});
    }
}

void EditConteo::hideEvent(QHideEvent *event)
{
    // The levels are made anew by every read: a hidden editor keeps none of them.
    m_grid->setDataSet(nullptr);
    // The bound is inclusive: level 0 is the company total and level numNiveles the budget rows,
    // so three criteria mean four datasets. The filters were set by muestraNodo and would
    // otherwise stay on the module's datasets after the window is gone from view.
    for (int k = 0; k <= m_dm.numNiveles(); ++k) {
        m_dm.dataSetTotales(k).events().onFilterRecord = {};
    }
    VelaDlgModal::hideEvent(event);
}

int EditConteo::nivelSeleccionado() const
{
    const QTreeWidgetItem *nodo = m_arbol->currentItem();
    // No current item counts as level 0 with no codes, the same answer as for the root, so callers
    // need no separate case.
    return nodo != nullptr ? nodo->data(0, kEcRolNivel).toInt() : 0;
}

QStringList EditConteo::codigosSeleccionados() const
{
    const QTreeWidgetItem *nodo = m_arbol->currentItem();
    return nodo != nullptr ? nodo->data(0, kEcRolCodigos).toStringList() : QStringList();
}

void EditConteo::llenaArbol()
{
    // Clearing and refilling can move the current item, and each move would run muestraNodo on a
    // half-built tree. As the signals are blocked, nothing is displayed from here: a caller that
    // keeps the window open must call seleccionaNodo afterwards.
    const QSignalBlocker quieto(m_arbol);
    m_grid->setDataSet(nullptr);
    m_arbol->clear();
    auto *raiz = new QTreeWidgetItem(m_arbol, QStringList{QStringLiteral("Empresa")});
    raiz->setData(0, kEcRolNivel, 0);
    raiz->setData(0, kEcRolCodigos, QStringList());
    // Finds a parent by its joined codes. The root sits under the empty key, which is what a level
    // 1 row gets when its own code is taken off.
    QHash<QString, QTreeWidgetItem *> nodos{{QString(), raiz}};
    // Levels go upwards so that parents exist before their children. The last level is left out:
    // with three criteria, levels 1 and 2 become nodes and the level 3 budget rows appear only in
    // the grid.
    for (int nivel = 1; nivel < m_dm.numNiveles(); ++nivel) {
        ClientDataSet &ds = m_dm.dataSetTotales(nivel);
        if (!ds.isActive()) {
            continue;
        }
        // The level may still be filtered to the branch shown last; the tree needs all its rows.
        ds.setFiltered(false);
        const Field *elemento = ds.findField(QStringLiteral("TB_ELEMENT"));
        for (int row = 0; row < ds.recordCount(); ++row) {
            QStringList codigos;
            for (int i = 0; i < nivel; ++i) {
                codigos << ds.fieldAt(i).displayText(row);
            }
            // The separator keeps code pairs such as A, BC and AB, C from sharing a key. A row
            // whose parent is not found hangs from the root instead of being lost.
            QTreeWidgetItem *padre = nodos.value(codigos.mid(0, nivel - 1).join(QLatin1Char('\x1f')), raiz);
            const QString descripcion = elemento != nullptr ? elemento->displayText(row) : QString();
            auto *nodo = new QTreeWidgetItem(
                padre, QStringList{codigos.constLast() + QStringLiteral(" = ") + descripcion});
            nodo->setData(0, kEcRolNivel, nivel);
            nodo->setData(0, kEcRolCodigos, codigos);
            nodos.insert(codigos.join(QLatin1Char('\x1f')), nodo);
        }
    }
    raiz->setExpanded(true);
}

// Accepts more codes than the tree has levels, and codes that no longer exist, and settles on the
// deepest node that matches. Does nothing while the tree has no root.
void EditConteo::seleccionaNodo(const QStringList &codigos)
{
    QTreeWidgetItem *raiz = m_arbol->topLevelItem(0);
    if (raiz == nullptr) {
        return;
    }
    QStringList buscados = codigos;
    // A list of fixed length, such as the four keys from agregar, may end in blanks: {A, 10, "",
    // ""} becomes {A, 10}.
    while (!buscados.isEmpty() && buscados.constLast().isEmpty()) {
        buscados.removeLast();
    }
    // A budget row has no node, so its last code is cut: with three criteria {A, 10, X} becomes
    // {A, 10}. The max matters with no criteria, where a length of -1 would make mid return the
    // whole list.
    buscados = buscados.mid(0, std::max(m_dm.numNiveles() - 1, 0));
    QTreeWidgetItem *encontrado = raiz;
    // Each pass walks down from the root and, on a miss, drops the last code and starts over. If A
    // has lost its child 10, {A, 10} fails, {A} is tried next, and with no match left the root
    // stays chosen.
    while (!buscados.isEmpty()) {
        QTreeWidgetItem *nodo = raiz;
        for (const QString &codigo : std::as_const(buscados)) {
            QTreeWidgetItem *hijo = nullptr;
            for (int i = 0; i < nodo->childCount() && hijo == nullptr; ++i) {
                // Comparing the last code is enough, because the codes above it were matched on
                // the way down.
                if (nodo->child(i)->data(0, kEcRolCodigos).toStringList().constLast() == codigo) {
                    hijo = nodo->child(i);
                }
            }
            nodo = hijo;
            if (nodo == nullptr) {
                break;
            }
        }
        if (nodo != nullptr) {
            encontrado = nodo;
            break;
        }
        buscados.removeLast();
    }
    m_arbol->collapseAll();
    for (QTreeWidgetItem *n = encontrado; n != nullptr; n = n->parent()) {
        n->setExpanded(true);
    }
    // Qt emits no change when the item is already current, so the display must be refreshed by
    // hand; otherwise the signal does it.
    if (m_arbol->currentItem() == encontrado) {
        muestraNodo();
    } else {
        m_arbol->setCurrentItem(encontrado);
    }
}

// Shows the node in two datasets: its own level gives the summary line, the level below gives the
// grid and the charts. Without criteria there is no level below, so the grid is just emptied.
void EditConteo::muestraNodo()
{
    const int nivel = nivelSeleccionado();
    const QStringList codigos = codigosSeleccionados();
    const int n = m_dm.numNiveles();
    if (n == 0) {
        m_grid->setDataSet(nullptr);
        return;
    }
    // All filters are dropped first. The node's own level may still be narrowed to the branch
    // shown before, and its totals row might then not be found below.
    for (int k = 0; k <= n; ++k) {
        ClientDataSet &ds = m_dm.dataSetTotales(k);
        ds.events().onFilterRecord = {};
        if (ds.isActive()) {
            ds.setFiltered(false);
        }
    }
    ClientDataSet &hijos = m_dm.dataSetTotales(nivel + 1);
    // The codes are captured by value because the filter stays in the dataset and runs long after
    // this call has returned.
    hijos.events().onFilterRecord = [codigos](ClientDataSet &d) { return ecDeLaRama(d, codigos); };
    if (hijos.isActive()) {
        hijos.setFiltered(true);
        hijos.first();
    }
    m_grid->setDataSet(&hijos);
    // With three criteria a node of level 2 shows level 3, the budget itself; higher nodes show
    // totals rows, whose vacancy and excess columns have other field names.
    const bool esPresupuesto = nivel + 1 == n;
    muestraColumnasConteo(*m_grid, nivel + 1, m_dm.getDescripConteoNiveles(nivel), esPresupuesto);

    // The node's totals: its row of its level.
    ClientDataSet &propio = m_dm.dataSetTotales(nivel);
    QString resumen;
    // Reads by row number, which leaves the dataset's cursor alone. At level 0 there is no code to
    // compare, so the first row is taken; if no row matches, the summary is left blank.
    for (int row = 0; propio.isActive() && row < propio.recordCount(); ++row) {
        bool igual = true;
        for (int i = 0; i < nivel && igual; ++i) {
            igual = propio.fieldAt(i).displayText(row) == codigos.at(i);
        }
        if (igual) {
            const auto texto = [&](const char *f) { return propio.field(QLatin1String(f)).displayText(row); };
            resumen =
                QStringLiteral("Presupuesto: %1    Real: %2    Vacantes: %3    Excedentes: %4    Tasa: %5")
                    .arg(texto("CT_CUANTOS"), texto("CT_REAL"),
                         texto("CT_VACANTES").isEmpty() ? QStringLiteral("0") : texto("CT_VACANTES"),
                         texto("CT_EXCEDENTE").isEmpty() ? QStringLiteral("0") : texto("CT_EXCEDENTE"),
                         texto("CT_TASA"));
            break;
        }
    }
    m_resumen->setText(resumen);
    // Descriptions count from 0 while levels count from 1, so level k is described by k - 1. At
    // level 3 the upper label lists the codes of levels 1 and 2, and the lower one names level 3;
    // levels 0 and 1 fit in the upper label alone.
    if (nivel == 0) {
        m_niveles->setText(QStringLiteral("Totales de Empresa"));
        m_totales->clear();
    } else if (nivel == 1) {
        m_niveles->setText(
            QStringLiteral("Totales de %1: %2").arg(m_dm.getDescripConteoNiveles(0), codigos.at(0)));
        m_totales->clear();
    } else {
        QString texto;
        for (int i = 0; i < nivel - 1; ++i) {
            texto += QStringLiteral(" -- %1: %2").arg(m_dm.getDescripConteoNiveles(i), codigos.at(i));
        }
        m_niveles->setText(texto + QStringLiteral(" -- "));
        m_totales->setText(QStringLiteral("Totales de %1: %2")
                               .arg(m_dm.getDescripConteoNiveles(nivel - 1), codigos.at(nivel - 1)));
    }
    // Judged on the level below with its filter in place, so a node without rows offers neither
    // delete nor modify. Adding stays enabled, as it needs no row.
    const bool hayRenglones = hijos.isActive() && !hijos.isEmpty();
    m_borrar->setEnabled(hayRenglones);
    m_modificar->setEnabled(hayRenglones);
    m_subir->setEnabled(nivel > 0);
    muestraGraficas();
}

void EditConteo::muestraGraficas()
{
    ClientDataSet &hijos = m_dm.dataSetTotales(nivelSeleccionado() + 1);
    // The level number doubles as the field index of the code shown: at level 2 the rows are of
    // level 3, whose own code is field 2.
    const int campo = nivelSeleccionado();
    llenaBarrasConteo(*m_barras, hijos, campo);
    m_pilaPastel->setCurrentWidget(
        llenaPastelConteo(*m_pastel, hijos, campo) ? static_cast<QWidget *>(m_pastel) : m_sinReales);
}

void EditConteo::agregar()
{
    m_dm.cdsConteo().postData();
    WizConteo wizard(m_dm, this);
    wizard.setNivelActual(nivelSeleccionado() + 1);
    // The wizard can turn the level down by leaving nivelActual at zero or less; it is then not
    // opened at all.
    if (wizard.nivelActual() <= 0 || ejecutaModal(wizard) != mrOk) {
        return;
    }
    QStringList llaves;
    for (int i = 0; i < 4; ++i) {
        llaves << wizard.llave(i);
    }
    // The nodes are made from totals rows, so the totals must include the new budgets before the
    // tree is rebuilt, or the selection could not find a newly added branch.
    m_dm.recalculaTotales();
    llenaArbol();
    seleccionaNodo(llaves);
}

void EditConteo::borrar()
{
    ClientDataSet *ds = m_grid->dataSet();
    const int nivel = nivelSeleccionado() + 1;
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    // The branch is the row's codes down to its own level, one more than the node has. They are
    // read now because the row is out of reach once the grid is detached.
    QStringList rama;
    for (int i = 0; i < nivel; ++i) {
        rama << ds->fieldAt(i).asString();
    }
    // A single active employee anywhere in the row's total is enough to refuse, before the user is
    // asked to confirm.
    if (ds->field(QStringLiteral("CT_REAL")).asInteger() >= 1) {
        dialogoInformacion(
            windowTitle(),
            QStringLiteral("El Criterio de %1 no se Puede Borrar porque Tiene Empleados Activos")
                .arg(m_dm.getDescripConteoNiveles(nivel - 1)),
            0);
        return;
    }
    if (!dialogoConfirma(windowTitle(), kEcBorrar, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    const QStringList nodo = codigosSeleccionados();
    m_grid->setDataSet(nullptr);
    // A refusal by the module is shown here instead of being left to the slot's handler, so that
    // the tree and grid, already detached, are rebuilt in that case too.
    try {
        m_dm.borraRama(rama);
    } catch (const ValidationError &e) {
        dialogoInformacion(windowTitle(), e.message(), 0);
    }
    llenaArbol();
    // If the deleted row was the last one of its node, the node may be gone as well; the selection
    // then climbs to the nearest ancestor left.
    seleccionaNodo(nodo);
}

void EditConteo::modificar()
{
    ClientDataSet *ds = m_grid->dataSet();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return;
    }
    const int nivel = nivelSeleccionado();
    // On a totals row this moves down one level: from node {A} with the row A, 10 current it
    // selects {A, 10}. Only on the last level is there a budget to edit.
    if (nivel + 1 < m_dm.numNiveles()) {
        QStringList codigos;
        for (int i = 0; i <= nivel; ++i) {
            codigos << ds->fieldAt(i).asString();
        }
        seleccionaNodo(codigos);
        return;
    }
    // The dialog is made on first use and kept, since it reloads the current row every time it is
    // shown. The QPointer turns null when configurar deletes it, and the next call makes a new
    // one.
    if (m_presupuesto.isNull()) {
        m_presupuesto = new EditPresup(m_dm, this);
    }
    ejecutaModal(*m_presupuesto);
    // A changed budget also changes the totals above it, so summary and charts are redrawn from
    // the module.
    muestraNodo();
}

void EditConteo::subirNivel()
{
    // The root has no parent, so there the call does nothing.
    QTreeWidgetItem *nodo = m_arbol->currentItem();
    if (nodo != nullptr && nodo->parent() != nullptr) {
        m_arbol->setCurrentItem(nodo->parent());
    }
}

void EditConteo::configurar()
{
    // Without a callback, or when it reports that nothing was saved, the current data and
    // selection stay as they are.
    if (!m_configura || !m_configura()) {
        return;
    }
    // New criteria can change the number of levels and the fields of each, so the grid and the
    // budget dialog are dropped before the module reads again. Old codes may mean nothing now,
    // hence the return to the root.
    m_grid->setDataSet(nullptr);
    delete m_presupuesto.data();
    m_dm.refresca();
    llenaArbol();
    seleccionaNodo({});
}

// Whether sending worked is judged by the changes still pending, not by the result of atrapaError.
// If some remain, the window stays open with the tree rebuilt and the same node selected, so the
// user can correct and retry.
void EditConteo::accept()
{
    const QStringList nodo = codigosSeleccionados();
    m_grid->setDataSet(nullptr);
    atrapaError(windowTitle(), [this] { m_dm.enviar(); });
    llenaArbol();
    seleccionaNodo(nodo);
    if (m_dm.cdsConteo().changeCount() == 0) {
        VelaDlgModal::accept();
    }
}

void EditConteo::reject()
{
    // Asks only when there is something to lose. Answer 1 saves through accept, which may itself
    // keep the window open; 5 discards; any other answer cancels the closing.
    if (m_dm.cdsConteo().isActive() && m_dm.cdsConteo().changeCount() > 0) {
        const ModalResult respuesta = preguntaCerrarEdicionDevEx();
        if (respuesta == ModalResult(1)) {
            accept();
            return;
        }
        if (respuesta != ModalResult(5)) {
            return;
        }
        m_grid->setDataSet(nullptr);
        // The totals are kept in datasets of their own, so after the budget changes are undone
        // they must be recalculated, or they would still include the discarded figures.
        m_dm.cdsConteo().cancelUpdates();
        m_dm.recalculaTotales();
        llenaArbol();
    }
    VelaDlgModal::reject();
}

} // namespace cardo
