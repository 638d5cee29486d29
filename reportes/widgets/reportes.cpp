/*
 * Runs the report explorer: one grid over the report catalogue that m_dm holds, seen through three
 * tabs and a search box that differ only in the filter put on that shared data set. conectaDatos
 * loads the classifications and the catalogue, and later changes of tab or search go through
 * aplicaFiltros. The puede... methods decide whether an action is allowed and the matching actions
 * then do it. Many calls act on the data set's current record, so the grid row must be carried
 * over with posiciona first. Rights come as a bit mask per classification.
 */
#include "reportes/widgets/reportes.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

// Holds UTF-8 text as plain bytes, so it has to go through QString::fromUtf8 wherever it is shown.
const char *const kAtencion = "¡ Atención !";

// Bits of the mask derechosClasifi returns for a classification. A mask of 17 is 16 + 1: the user
// may consult and print, but 17 & bcModifica is 0.
enum BitClasifi { bcConsulta = 1, bcAlta = 2, bcBaja = 4, bcModifica = 8, bcImprime = 16 };

// Makes a quoted literal for a filter by doubling the inner quotes: O'Neil becomes 'O''Neil'.
// Without the doubling a quote typed in the search box would end the literal early. The import and
// export messages quote names with it too.
QString rpComillas(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The codes whose decimal text starts with the digits: the code itself and each longer range.
QString rpPrefijoCodigo(const QString &digitos)
{
    // Text that is not a number, is negative or has more than 9 characters gives a condition on
    // codes below -1 instead of an error, so the search still gets a well-formed filter.
    bool ok = false;
    const qint64 base = digitos.toLongLong(&ok);
    if (!ok || digitos.size() > 9 || digitos.startsWith(QLatin1Char('-'))) {
        return QStringLiteral("RE_CODIGO < -1");
    }
    QStringList partes{QStringLiteral("RE_CODIGO = %1").arg(base)};
    // Every longer code that starts with the digits: base * 10^k to (base + 1) * 10^k - 1.
    qint64 desde = base;
    qint64 hasta = base;
    // For "12" this adds 120-129, 1200-1299 and so on up to 1200000000-1299999999, and stops when
    // the lower bound passes the 32-bit maximum. For "2" the last range starts at 2000000000 and
    // its upper end is cut to 2147483647. Base 0 skips the loop, because 0 * 10 stays 0 and the
    // lower bound would never reach the limit.
    while (base > 0) {
        desde = desde * 10;
        hasta = hasta * 10 + 9;
        if (desde > 2147483647LL) {
            break;
        }
        partes.append(QStringLiteral("(RE_CODIGO >= %1 AND RE_CODIGO <= %2)")
                          .arg(desde)
                          .arg(std::min<qint64>(hasta, 2147483647LL)));
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// Builds the widgets in code and connects them last. No catalogue data is read here; that waits
// for conectaDatos.
Reportes::Reportes(DmReportes &dm, ServiciosExplorador servicios, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("Reportes_DevEx"));
    setWindowTitle(QStringLiteral("Explorador de Reportes"));
    setIndexDerechos(kDerecho);
    setCanLookup(false);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Busca por:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("EBuscaNombre"));
    m_buscaBtn = new QToolButton(areaCliente());
    m_buscaBtn->setObjectName(QStringLiteral("BBusca_DevEx"));
    m_buscaBtn->setCheckable(true);
    m_buscaBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_buscaBtn->setToolTip(QStringLiteral("Buscar Reporte"));
    m_tipoBusqueda = new QComboBox(areaCliente());
    m_tipoBusqueda->setObjectName(QStringLiteral("cbTipoBusqueda"));
    m_tipoBusqueda->setToolTip(QString::fromUtf8("Filtro de Navegación"));
    // The order must match the bu... values filtroActivo compares with currentIndex(); "Nombre" is
    // what its default case handles.
    m_tipoBusqueda->addItems({QStringLiteral("Nombre"), QString::fromUtf8("Código"),
                              QString::fromUtf8("Clasificación"), QStringLiteral("Tabla Principal")});
    const auto boton = [this](const char *nombre, const char *hint, QStyle::StandardPixmap icono) {
        auto *b = new QPushButton(style()->standardIcon(icono), QString(), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    m_importar = boton("BImportar", "Importar", QStyle::SP_DialogOpenButton);
    m_exportar = boton("BExportar", "Exportar", QStyle::SP_DialogSaveButton);
    m_favoritos = boton("BFavoritos", "Agregar a Mis Favoritos", QStyle::SP_DialogYesButton);
    arriba->addWidget(m_busca, 1);
    arriba->addWidget(m_buscaBtn);
    arriba->addWidget(m_tipoBusqueda);
    arriba->addStretch(1);
    arriba->addWidget(m_importar);
    arriba->addWidget(m_exportar);
    arriba->addWidget(m_favoritos);

    // The tabs must be added in the order of the tab... values, since the code compares those with
    // currentIndex().
    m_tabs = new QTabBar(areaCliente());
    m_tabs->setObjectName(QStringLiteral("Reportes_PC"));
    m_tabs->addTab(QStringLiteral("Reportes"));
    m_tabs->addTab(QStringLiteral("Favoritos"));
    m_tabs->addTab(QStringLiteral("Suscripciones"));
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    conectaGrid(m_grid);

    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(arriba);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);

    // The grid's menu: the screen's actions and the multiple selection of the active tab.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds a named action to the grid. With Qt::ActionsContextMenu the grid's own action list is
    // its context menu, in the order of these calls.
    const auto accion = [this](const QString &texto, const char *nombre, const std::function<void()> &hace) {
        auto *a = new QAction(texto, m_grid);
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, hace);
        m_grid->addAction(a);
        return a;
    };
    accion(QStringLiteral("Agregar"), "_E_Agregar", [this] { doInsert(); });
    accion(QStringLiteral("Borrar"), "_E_Borrar", [this] { doDelete(); });
    accion(QStringLiteral("Modificar"), "_E_Modificar", [this] { doEdit(); });
    accion(QStringLiteral("Imprimir..."), "_A_Imprimir", [this] { doPrint(); });
    auto *separador = new QAction(m_grid);
    separador->setSeparator(true);
    m_grid->addAction(separador);
    // The lambda reads m_seleccion when the action is triggered, by which time the member has been
    // assigned and Qt has already flipped the check mark.
    m_seleccion = accion(QStringLiteral("Selección Multiple"), "mSeleccion",
                         [this] { setSeleccionMultiple(m_seleccion->isChecked()); });
    m_seleccion->setCheckable(true);

    // Connected only now because adding the first tab to a QTabBar makes it current and emits
    // currentChanged; muestraPestania needs the grid and the buttons to exist.
    connect(m_tabs, &QTabBar::currentChanged, this, &Reportes::muestraPestania);
    // Typing presses the search button and clearing the text releases it. setChecked does not emit
    // clicked, so the connection below does not filter a second time; a click by the user switches
    // the search off or on while the text stays.
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_buscaBtn->setChecked(!texto.isEmpty());
        aplicaFiltros();
    });
    connect(m_buscaBtn, &QToolButton::clicked, this, [this](bool) { aplicaFiltros(); });
    connect(m_tipoBusqueda, &QComboBox::currentIndexChanged, this, [this](int) { aplicaFiltros(); });
    connect(m_favoritos, &QPushButton::clicked, this, &Reportes::agregaFavoritos);
    connect(m_exportar, &QPushButton::clicked, this, &Reportes::exportaDefiniciones);
    connect(m_importar, &QPushButton::clicked, this, &Reportes::importaDefiniciones);
}

Reportes::~Reportes()
{
    // The data set belongs to m_dm, not to this screen, and the grid is destroyed only after this
    // body, with the other child widgets; it is detached here first.
    m_grid->setDataSet(nullptr);
}

// Splits the classifications in two: the full list, and those whose mask has the consult bit.
// Without a clasificaciones service both stay empty, and without derechosClasifi nothing is
// permitted. The lists are handed over before the catalogue is shown, because filtering by
// classification and the rights checks read the permitted one.
void Reportes::conectaDatos()
{
    std::vector<ClasificacionReporte> permitidas;
    std::vector<ClasificacionReporte> todas;
    const auto lista =
        m_servicios.clasificaciones ? m_servicios.clasificaciones() : QList<std::pair<QString, int>>{};
    for (const auto &[nombre, codigo] : lista) {
        todas.push_back({nombre, codigo});
        if (m_servicios.derechosClasifi && (m_servicios.derechosClasifi(codigo) & bcConsulta) != 0) {
            permitidas.push_back({nombre, codigo});
        }
    }
    m_dm.setClasificaciones(todas);
    m_dm.setClasificacionesPermitidas(permitidas);
    m_dm.setClasifActivo(0);
    m_dm.cdsReportes().refrescar();
    muestraCatalogo();
}

void Reportes::muestraCatalogo()
{
    VelaClientDataSet &ds = m_dm.cdsReportes();
    m_grid->setDataSet(&ds);
    // The column for who modified the report shows the description when the data set has that
    // field, and the user's code otherwise.
    const QString modifico = m_dm.realField(QStringLiteral("US_DESCRIP_SERVIDOR"))
                                 ? QStringLiteral("US_DESCRIP_SERVIDOR")
                                 : QStringLiteral("US_CODIGO");
    m_grid->muestraSoloColumnas({{QStringLiteral("RE_CODIGO"), QString::fromUtf8("Código")},
                                 {QStringLiteral("RE_NOMBRE"), QStringLiteral("Nombre")},
                                 {QStringLiteral("RE_TIPO"), QStringLiteral("Tipo")},
                                 {QStringLiteral("RE_TABLA"), QStringLiteral("Tabla Principal")},
                                 {QStringLiteral("RE_FECHA"), QStringLiteral("Modificado")},
                                 {modifico, QString::fromUtf8("Modificó")},
                                 {QStringLiteral("RE_CLASIFI_DESC"), QString::fromUtf8("Clasificación")}});
    // Opens on Favoritos, falling back to Reportes when the user has no favourites. The tab's
    // signals are blocked so that muestraPestania does not run for the trial tab; the call at the
    // end does its work once, for the tab finally chosen.
    const QSignalBlocker bloqueo(m_tabs);
    m_tabs->setCurrentIndex(tabFavoritos);
    aplicaFiltros();
    if (ds.isEmpty()) {
        m_tabs->setCurrentIndex(tabReportes);
    }
    muestraPestania(m_tabs->currentIndex());
}

// Reloads the catalogue and filters it again, which puts the selection on the first row. A caller
// that wants another row selected must do so afterwards, as borrar does.
void Reportes::refrescaDatos()
{
    m_dm.cdsReportes().refrescar();
    aplicaFiltros();
    m_grid->resizeColumnsToContents();
}

// Joins the tab's condition and the search condition with AND. On Favoritos, for user 7 and the
// name "venta", it gives US_FAVORITO = 7 AND UPPER(RE_NOMBRE) LIKE '%VENTA%'. The result is empty
// on Reportes without a search, which aplicaFiltros takes as no filter.
QString Reportes::filtroActivo() const
{
    QStringList condiciones;
    const int usuario = m_servicios.usuario ? m_servicios.usuario() : 0;
    if (m_tabs->currentIndex() == tabFavoritos) {
        condiciones.append(QStringLiteral("US_FAVORITO = %1").arg(usuario));
    } else if (m_tabs->currentIndex() == tabSuscripciones) {
        condiciones.append(QStringLiteral("US_SUSCRITO = %1").arg(usuario));
    }
    const QString texto = m_busca->text().trimmed();
    if (!texto.isEmpty() && m_buscaBtn->isChecked()) {
        // The pattern is upper case to match the UPPER() around the column, so the search ignores
        // case.
        const QString patron = rpComillas(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
        switch (m_tipoBusqueda->currentIndex()) {
        case buCodigo:
            condiciones.append(rpPrefijoCodigo(texto));
            break;
        // Classifications are matched by description here and turned into codes: if the permitted
        // codes 3 and 8 contain the text, the condition is RE_CLASIFI IN (3,8). With no match it
        // uses a bound at the very bottom of the 32-bit range, because an empty IN () is not a
        // valid list and leaving the condition out would show the whole tab.
        case buClasificacion: {
            QStringList codigos;
            for (const ClasificacionReporte &c : m_dm.clasificacionesPermitidas()) {
                if (m_dm.obtieneClasificacion(c.codigo).toUpper().contains(texto.toUpper())) {
                    codigos.append(QString::number(c.codigo));
                }
            }
            condiciones.append(
                codigos.isEmpty() ? QStringLiteral("RE_CLASIFI < -2147483647")
                                  : QStringLiteral("RE_CLASIFI IN (%1)").arg(codigos.join(QLatin1Char(','))));
            break;
        }
        case buTabla:
            condiciones.append(QStringLiteral("UPPER(RE_TABLA) LIKE ") + patron);
            break;
        default:
            condiciones.append(QStringLiteral("UPPER(RE_NOMBRE) LIKE ") + patron);
            break;
        }
    }
    return condiciones.join(QStringLiteral(" AND "));
}

void Reportes::aplicaFiltros()
{
    ClientDataSet &ds = m_dm.cdsReportes();
    // The search widgets are connected from the constructor on, so a change can arrive before the
    // catalogue has been opened.
    if (!ds.isActive()) {
        return;
    }
    const QString filtro = filtroActivo();
    // Filtering is switched off before the text is cleared, so the data set does not have to apply
    // an empty filter. When no filter is active yet, the text is set first and then switched on,
    // so the view is built once with the right condition.
    if (filtro.isEmpty()) {
        ds.setFiltered(false);
        ds.setFilter(filtro);
    } else if (ds.isFiltered()) {
        // A filtered data set takes the new filter in place: unfiltering first would rebuild the
        // whole view only to filter it again.
        ds.setFilter(filtro);
    } else {
        ds.setFilter(filtro);
        ds.setFiltered(true);
    }
    // The old row number means nothing under a new filter, so the selection starts again at the
    // top.
    if (!ds.isEmpty()) {
        seleccionaFila(0);
    }
}

// The index is ignored because filtroActivo and ajustaBotones ask the tab bar themselves. Multiple
// selection is dropped first, so a selection of several rows does not carry over to another tab.
void Reportes::muestraPestania(int)
{
    setSeleccionMultiple(false);
    aplicaFiltros();
    ajustaBotones();
    m_grid->resizeColumnsToContents();
}

void Reportes::ajustaBotones()
{
    // Import, export and adding favourites work from the full list only. Supervisor mode turns off
    // import and export but leaves favourites available.
    const bool enReportes = m_tabs->currentIndex() == tabReportes;
    const bool modoSuper = m_servicios.modoSuper && m_servicios.modoSuper();
    m_exportar->setEnabled(enReportes && !modoSuper);
    m_importar->setEnabled(enReportes && !modoSuper);
    m_favoritos->setEnabled(enReportes);
}

// Keeps the menu's check mark and the grid's mode in step. setChecked does not emit triggered, so
// calling this from code does not come back through the menu action.
void Reportes::setSeleccionMultiple(bool on)
{
    m_seleccion->setChecked(on);
    m_grid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Selects a row in the grid and moves the data set to the same record, which counts from 1. A
// missing model or a row out of range changes nothing.
void Reportes::seleccionaFila(int fila)
{
    if (m_grid->model() == nullptr || fila < 0 || fila >= m_grid->model()->rowCount()) {
        return;
    }
    m_grid->selectionModel()->clearSelection();
    m_grid->setCurrentIndex(m_grid->model()->index(fila, 0));
    m_grid->selectRow(fila);
    m_dm.cdsReportes().setRecNo(fila + 1);
}

// Moves the shared data set to a grid row, row 0 being record 1. The method is const for the
// screen, but the catalogue's current record does change, and later reads of fields depend on it.
// False means the row does not exist and the record stayed where it was.
bool Reportes::posiciona(int fila) const
{
    ClientDataSet &ds = m_dm.cdsReportes();
    if (fila < 0 || fila >= ds.recordCount()) {
        return false;
    }
    ds.setRecNo(fila + 1);
    return true;
}

QList<int> Reportes::filasSeleccionadas() const
{
    QList<int> filas;
    if (m_grid->selectionModel() != nullptr) {
        for (const QModelIndex &i : m_grid->selectionModel()->selectedRows()) {
            filas.append(i.row());
        }
    }
    // With nothing selected the focused row counts as the selection, so an action on a single
    // report works without marking it first.
    if (filas.isEmpty() && m_grid->currentIndex().isValid()) {
        filas.append(m_grid->currentIndex().row());
    }
    // Ascending order is part of the contract: borrar takes back() as the lowest row on screen,
    // and export takes the first entry as the one that asks for a file.
    std::sort(filas.begin(), filas.end());
    return filas;
}

// Rights over the report focused in the grid. It moves the data set to that row first, so it must
// not be used inside a loop over selected rows: the loop's position would be lost.
int Reportes::derechosReporte() const
{
    ClientDataSet &ds = m_dm.cdsReportes();
    if (!ds.isActive() || ds.isEmpty()) {
        return 0;
    }
    if (m_grid->currentIndex().isValid()) {
        posiciona(m_grid->currentIndex().row());
    }
    return derechosFilaActual();
}

// Rights over the data set's current record, without moving it; borrar uses it after placing each
// selected row. A classification that is not in the permitted list gives 0 whatever other bits its
// mask has, so lacking the consult bit blocks the remaining rights as well.
int Reportes::derechosFilaActual() const
{
    ClientDataSet &ds = m_dm.cdsReportes();
    if (!ds.isActive() || ds.isEmpty()) {
        return 0;
    }
    const int clasifi = ds.field(QStringLiteral("RE_CLASIFI")).asInteger();
    const auto &permitidas = m_dm.clasificacionesPermitidas();
    const bool permitida =
        std::any_of(permitidas.begin(), permitidas.end(),
                    [clasifi](const ClasificacionReporte &c) { return c.codigo == clasifi; });
    return permitida && m_servicios.derechosClasifi ? m_servicios.derechosClasifi(clasifi) : 0;
}

bool Reportes::tieneDerecho(int bit) const
{
    return (derechosReporte() & bit) != 0;
}

// The tab and supervisor mode are checked before the rights, so the user is told the more basic
// reason first.
bool Reportes::puedeAgregar(QString &mensaje) const
{
    switch (m_tabs->currentIndex()) {
    case tabFavoritos:
        mensaje = QString::fromUtf8("¡ No se Pueden Agregar Reportes desde Favoritos !");
        return false;
    case tabSuscripciones:
        mensaje = QString::fromUtf8("¡ No se Pueden Agregar Reportes desde Suscripciones !");
        return false;
    default:
        break;
    }
    if (m_servicios.modoSuper && m_servicios.modoSuper()) {
        mensaje = QString::fromUtf8("No se Pueden Agregar Reportes en Módulo Supervisores");
        return false;
    }
    // A new report goes into the classification of the focused one, or the first permitted.
    const auto &permitidas = m_dm.clasificacionesPermitidas();
    // An empty list has no focused report to take a classification from, so one permitted
    // classification with the add bit is enough.
    const bool alguna = m_dm.cdsReportes().isEmpty()
                            ? std::any_of(permitidas.begin(), permitidas.end(),
                                          [this](const ClasificacionReporte &c) {
                                              return m_servicios.derechosClasifi &&
                                                     (m_servicios.derechosClasifi(c.codigo) & bcAlta) != 0;
                                          })
                            : tieneDerecho(bcAlta);
    if (!alguna) {
        mensaje = QString::fromUtf8("Usuario no Posee Derecho para Agregar en esta Clasificación");
        return false;
    }
    return true;
}

// On Favoritos and Suscripciones a non-empty list is enough and no delete right is asked for,
// since those tabs remove the mark and not the report. On Reportes the focused report's
// classification must have the delete bit; for a multiple selection borrar checks the rest row by
// row.
bool Reportes::puedeBorrar(QString &mensaje) const
{
    const bool vacio = m_dm.cdsReportes().isEmpty();
    if (m_tabs->currentIndex() == tabFavoritos) {
        if (vacio) {
            mensaje = QString::fromUtf8("No Hay Ningún Reporte para Quitar de Favoritos");
            return false;
        }
        return true;
    }
    if (m_tabs->currentIndex() == tabSuscripciones) {
        if (vacio) {
            mensaje = QString::fromUtf8("No Hay Ningún Reporte para Quitar de Suscripciones");
            return false;
        }
        return true;
    }
    if (m_servicios.modoSuper && m_servicios.modoSuper()) {
        mensaje = QString::fromUtf8("No se Pueden Borrar Reportes en Módulo Supervisores");
        return false;
    }
    if (!tieneDerecho(bcBaja)) {
        mensaje = QString::fromUtf8("Usuario no Posee Derecho para Borrar en esta Clasificación");
        return false;
    }
    return true;
}

// Does more than answer: a user who may consult but not modify is let through with both read-only
// flags set on m_dm. modificar honours those flags and clears them when it ends. With a mask of 17
// the modify bit fails, the consult bit passes and the report opens read-only.
bool Reportes::puedeModificar(QString &mensaje) const
{
    const bool vacio = m_dm.cdsReportes().isEmpty();
    if (vacio && m_tabs->currentIndex() == tabFavoritos) {
        mensaje = QString::fromUtf8("No Hay Ningún Reporte para Modificar en Favoritos");
        return false;
    }
    if (vacio && m_tabs->currentIndex() == tabSuscripciones) {
        mensaje = QString::fromUtf8("No Hay Ningún Reporte para Modificar en Suscripciones");
        return false;
    }
    if (tieneDerecho(bcModifica)) {
        return true;
    }
    if (tieneDerecho(bcConsulta)) {
        m_dm.setSoloImpresion(true);
        m_dm.setSoloLectura(true);
        return true;
    }
    mensaje = QString::fromUtf8("Usuario no Posee Derecho para Modificar en esta Clasificación");
    return false;
}

// Asks for the print bit on the focused report's classification. The consult bit is needed
// indirectly, because derechosFilaActual gives 0 for a classification that is not permitted.
bool Reportes::puedeImprimir(QString &mensaje) const
{
    const bool vacio = m_dm.cdsReportes().isEmpty();
    if (vacio && m_tabs->currentIndex() == tabFavoritos) {
        mensaje = QString::fromUtf8("No Hay Ningún Reporte para Imprimir en Favoritos");
        return false;
    }
    if (vacio && m_tabs->currentIndex() == tabSuscripciones) {
        mensaje = QString::fromUtf8("No Hay Ningún Reporte para Imprimir en Suscripciones");
        return false;
    }
    if (!tieneDerecho(bcImprime)) {
        mensaje = QString::fromUtf8("Usuario no Posee Derecho para Imprimir en esta Clasificación");
        return false;
    }
    if (vacio) {
        mensaje = QString::fromUtf8("No Hay Ningún Reporte para Imprimir");
        return false;
    }
    return true;
}

// The new report is made by a service the host supplies; without it the user just gets a notice.
// The catalogue is reloaded afterwards in any case, as the service returns no result here.
void Reportes::agregar()
{
    if (!m_servicios.altaReporte) {
        dsDialogoInformacion(windowTitle(), QString::fromUtf8("Esta opción no ha sido implementada"));
        return;
    }
    m_servicios.altaReporte();
    refrescaDatos();
}

void Reportes::modificar()
{
    // The flags live in m_dm and outlast this call, so the guard clears them on every way out,
    // exceptions included. Otherwise the next report would open read-only too.
    const auto restaura = qScopeGuard([this] {
        m_dm.setSoloImpresion(false);
        m_dm.setSoloLectura(false);
    });
    if (m_grid->currentIndex().isValid()) {
        posiciona(m_grid->currentIndex().row());
    }
    // Supervisor mode forces read-only. Otherwise a read-only flag already set by puedeModificar
    // or imprimir is kept, and only when it is clear does the report's lock decide. Print-only
    // then follows read-only, so the two flags agree when the data set's modificar runs.
    if (m_servicios.modoSuper && m_servicios.modoSuper()) {
        m_dm.setSoloLectura(true);
        m_dm.setSoloImpresion(true);
    } else {
        if (!m_dm.soloLectura()) {
            m_dm.setSoloLectura(!m_dm.puedeAbrirCandado());
        }
        m_dm.setSoloImpresion(m_dm.soloLectura());
    }
    m_dm.cdsReportes().modificar();
}

// Printing is opening the report with both flags set. With read-only on, modificar skips the lock
// check, so a report locked by someone else can still be printed; its guard also clears the flags
// set here.
void Reportes::imprimir()
{
    m_dm.setSoloLectura(true);
    m_dm.setSoloImpresion(true);
    modificar();
}

// Removes the selection from the list the active tab shows: the favourite mark, the subscription,
// or the report itself. Codes are gathered first and removed in one call, so row numbers stay
// valid while the rows are visited. A refused confirmation returns without reloading.
void Reportes::borrar()
{
    ClientDataSet &ds = m_dm.cdsReportes();
    const QList<int> filas = filasSeleccionadas();
    if (filas.isEmpty()) {
        return;
    }
    const QString caption = windowTitle();
    // The argument is ignored: the name is read from the current record, so posiciona has to come
    // before each use.
    const auto nombreDe = [&ds](int) { return ds.field(QStringLiteral("RE_NOMBRE")).asString(); };
    QList<int> codigos;
    const int ultima = filas.back();
    if (m_tabs->currentIndex() == tabFavoritos) {
        if (filas.size() > 1) {
            if (!dsDialogoConfirmaSiNo(
                    caption,
                    QString::fromUtf8("¿Desea Quitar los %1 Reportes Seleccionados de Favoritos?")
                        .arg(filas.size()),
                    false)) {
                return;
            }
            for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
                posiciona(*it);
                codigos.append(ds.field(QStringLiteral("RE_CODIGO")).asInteger());
            }
            m_dm.borraReportesDeFavoritos(codigos);
        } else {
            // The row is placed before the question for two reasons: the text names the report,
            // and borraReporteDeFavoritos receives no code to tell it which one is meant.
            posiciona(filas.front());
            if (!dsDialogoConfirmaSiNo(
                    caption,
                    QString::fromUtf8("¿Desea Quitar el Reporte: \r\n %1 de Favoritos?").arg(nombreDe(0)),
                    false)) {
                return;
            }
            m_dm.borraReporteDeFavoritos();
        }
    } else {
        const bool suscripciones = m_tabs->currentIndex() == tabSuscripciones;
        // A single subscription cannot be removed here, and a single report must pass the lock
        // check before the user is asked. Its delete right was already checked by puedeBorrar.
        if (filas.size() == 1) {
            posiciona(filas.front());
            if (suscripciones) {
                dsDialogoInformacion(
                    QString::fromUtf8(kAtencion),
                    QString::fromUtf8("¡ No se Pueden Borrar Reportes desde Suscripciones !"));
                return;
            }
            if (!m_dm.puedeAbrirCandado()) {
                dsDialogoInformacion(QString::fromUtf8(kAtencion),
                                     QString::fromUtf8("Este Reporte Sólo Puede Ser Borrado Por Su Autor"));
                return;
            }
            if (!dsDialogoConfirmaSiNo(
                    caption, QString::fromUtf8("¿Desea Borrar el Reporte: \r\n %1?").arg(nombreDe(0)),
                    false)) {
                return;
            }
            m_dm.borraReporte();
        } else {
            if (!dsDialogoConfirmaSiNo(
                    caption,
                    suscripciones
                        ? QString::fromUtf8("¿Desea Quitar los %1 Reportes Seleccionados de Suscripciones?")
                              .arg(filas.size())
                        : QString::fromUtf8("¿Desea Borrar los %1 Reportes Seleccionados?").arg(filas.size()),
                    false)) {
                return;
            }
            QStringList sinDerecho;
            // A locked report is announced and skipped, and the others go on. Reports skipped for
            // lack of rights are collected and shown in one message after the loop.
            for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
                posiciona(*it);
                if (!m_dm.puedeAbrirCandado()) {
                    dsDialogoInformacion(
                        QString::fromUtf8(kAtencion),
                        QString::fromUtf8("El Reporte %1\r\nSólo Puede Ser Borrado Por Su Autor")
                            .arg(nombreDe(0)));
                    continue;
                }
                // Each report is deleted only where its own classification allows it.
                if (!suscripciones && (derechosFilaActual() & bcBaja) == 0) {
                    sinDerecho.append(nombreDe(0));
                    continue;
                }
                codigos.append(ds.field(QStringLiteral("RE_CODIGO")).asInteger());
            }
            if (!sinDerecho.isEmpty()) {
                dsDialogoInformacion(
                    QString::fromUtf8(kAtencion),
                    QString::fromUtf8("Usuario no Posee Derecho para Borrar en la Clasificación de:\r\n") +
                        sinDerecho.join(QStringLiteral("\r\n")));
            }
            // The same gathered codes mean different things per tab: for subscriptions just the
            // subscription goes, on Reportes the reports themselves are deleted.
            if (suscripciones) {
                m_dm.borraReportesDeSuscripciones(codigos);
            } else {
                m_dm.borraReportes(codigos);
            }
        }
    }
    refrescaDatos();
    if (!ds.isEmpty()) {
        // Keeps the selection near the old place. With rows 3, 4 and 5 of six removed, ultima is 5
        // and three records remain, so row 2 is selected.
        seleccionaFila(std::min(ultima, ds.recordCount() - 1));
    }
}

// Adds the selected reports to the user's favourites. The tab is checked again here although the
// button is enabled on Reportes alone, so a call from elsewhere gets an explanation.
void Reportes::agregaFavoritos()
{
    const QString caption = windowTitle();
    if (m_tabs->currentIndex() != tabReportes) {
        dsDialogoInformacion(caption,
                             QString::fromUtf8("Colocarse en Pestaña Reportes para Agregar a Favoritos"));
        return;
    }
    ClientDataSet &ds = m_dm.cdsReportes();
    if (ds.isEmpty()) {
        dsDialogoInformacion(caption, QString::fromUtf8("No Hay Ningún Reporte para Agregar Favoritos"));
        return;
    }
    const QList<int> filas = filasSeleccionadas();
    if (filas.size() > 1) {
        int agregados = 0;
        for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
            posiciona(*it);
            // Just the successful additions are counted; if none succeeds, no summary is shown.
            if (m_dm.agregaFavoritos(ds)) {
                ++agregados;
            }
        }
        if (agregados > 0) {
            dsDialogoInformacion(caption, QStringLiteral("%1 Reportes Agregados a Favoritos").arg(agregados));
        }
    } else if (!filas.isEmpty()) {
        posiciona(filas.front());
        const QString nombre = ds.field(QStringLiteral("RE_NOMBRE")).asString();
        if (m_dm.agregaFavoritos(ds)) {
            dsDialogoInformacion(caption, QStringLiteral("Reporte \"%1\" Agregado a Favoritos").arg(nombre));
        }
    }
}

// Turns a report's name into a usable file name by replacing the characters Windows forbids, and
// the hyphen, with spaces: "Ventas/Mes-A" becomes "Ventas Mes A". Length is kept, so spaces can
// end up at the ends; callers trim them.
QString Reportes::nombreArchivo(const QString &nombre)
{
    QString limpio = nombre;
    for (const QChar c : QStringLiteral("/\\:*?\"<>|-")) {
        limpio.replace(c, QLatin1Char(' '));
    }
    return limpio;
}

// The folder last used for import or export comes first, then the configured one if it exists on
// disk, and the system's temporary folder as a last resort.
QString Reportes::carpetaInicial() const
{
    if (!m_carpeta.isEmpty()) {
        return m_carpeta;
    }
    const QString defecto = m_servicios.carpetaDefault ? m_servicios.carpetaDefault() : QString();
    return !defecto.isEmpty() && QFileInfo(defecto).isDir() ? defecto : QDir::tempPath();
}

// Writes each selected report to a file of its own. The dialog appears for the first one only; the
// rest go to the same folder under their own names. The results are gathered into one message at
// the end.
void Reportes::exportaDefiniciones()
{
    const QString caption = windowTitle();
    if (m_tabs->currentIndex() != tabReportes) {
        dsDialogoInformacion(caption, QString::fromUtf8("Colocarse en Pestaña Reportes para Exportar"));
        return;
    }
    ClientDataSet &ds = m_dm.cdsReportes();
    if (ds.isEmpty()) {
        return;
    }
    QStringList lineas;
    QSet<QString> escritos;
    QString carpeta;
    const QList<int> filas = filasSeleccionadas();
    for (int i = 0; i < filas.size(); ++i) {
        posiciona(filas[i]);
        const QString nombre = ds.field(QStringLiteral("RE_NOMBRE")).asString();
        QString archivo;
        if (i == 0) {
            archivo =
                QDir(carpetaInicial()).filePath(nombreArchivo(nombre).trimmed() + QStringLiteral(".RP1"));
            if (!escogeArchivoGuarda(archivo, QStringLiteral("RP1"),
                                     QStringLiteral("Reportes (*.RP1)|*.RP1|Todos (*.*)|*.*"))) {
                // Cancelling can happen just at the first report, before anything was written, so
                // the loop ends with no lines and no message appears.
                break;
            }
            if (QFileInfo(archivo).suffix().isEmpty()) {
                archivo += QStringLiteral(".RP1");
            }
            carpeta = QFileInfo(archivo).absolutePath();
            m_carpeta = carpeta;
        } else {
            // Never two reports in one file, and never over a file that was there before.
            const QString base = nombreArchivo(nombre).trimmed();
            archivo = QDir(carpeta).filePath(base + QStringLiteral(".RP1"));
            // If Ventas.RP1 is taken, Ventas (2).RP1 is tried, then (3), and so on. Both the disk
            // and the paths written in this run are checked, compared as absolute paths.
            for (int n = 2;
                 QFileInfo::exists(archivo) || escritos.contains(QFileInfo(archivo).absoluteFilePath());
                 ++n) {
                archivo = QDir(carpeta).filePath(QStringLiteral("%1 (%2).RP1").arg(base).arg(n));
            }
        }
        QString error;
        if (m_dm.exporta(archivo, error)) {
            escritos.insert(QFileInfo(archivo).absoluteFilePath());
            // The message names the file when it differs from what the report's name would give,
            // as with "Ventas (2)" for the report "Ventas"; otherwise the user could not tell
            // where it went.
            const bool otroNombre = QFileInfo(archivo).completeBaseName() != nombreArchivo(nombre).trimmed();
            lineas.append(
                QStringLiteral("El Reporte:  %1  fue exportado con éxito").arg(rpComillas(nombre)) +
                (otroNombre ? QStringLiteral(" en %1").arg(QFileInfo(archivo).fileName()) : QString()));
        } else if (!error.isEmpty()) {
            lineas.append(QStringLiteral("El Reporte:  %1  no se exportó debido al siguiente error: \r\n%2")
                              .arg(rpComillas(nombre), error));
        }
    }
    if (!lineas.isEmpty()) {
        dsDialogoInformacion(caption, lineas.join(QStringLiteral("\r\n")));
    }
}

void Reportes::importaDefiniciones()
{
    const QString caption = windowTitle();
    if (m_tabs->currentIndex() != tabReportes) {
        dsDialogoInformacion(caption, QString::fromUtf8("Colocarse en Pestaña Reportes para Importar"));
        return;
    }
    QStringList archivos;
    // The host's chooser may return several files. Without it the standard dialog is used, which
    // gives one.
    if (m_servicios.escogeArchivosImportar) {
        if (!m_servicios.escogeArchivosImportar(carpetaInicial(), archivos)) {
            return;
        }
    } else {
        QString archivo = carpetaInicial() + QLatin1Char('/');
        if (!escogeArchivoAbre(archivo, QStringLiteral("RP1"),
                               QStringLiteral("Reportes (*.RP1)|*.RP1|Todos (*.*)|*.*"))) {
            return;
        }
        archivos.append(archivo);
    }
    if (archivos.isEmpty()) {
        return;
    }
    m_carpeta = QFileInfo(archivos.front()).absolutePath();
    QStringList lineas;
    bool alguno = false;
    for (const QString &archivo : archivos) {
        // texto has two meanings after importa: the report's name on success, the error on
        // failure. It is declared inside the loop so that text from one file cannot show up in the
        // message for the next.
        QString texto;
        if (m_dm.importa(archivo, texto)) {
            alguno = true;
            lineas.append(QStringLiteral("El Reporte:  %1  fue importado con éxito").arg(rpComillas(texto)));
        } else if (!texto.isEmpty()) {
            lineas.append(QStringLiteral("El Archivo:  %1  no se importó debido al siguiente error: \r\n%2")
                              .arg(rpComillas(QFileInfo(archivo).fileName()), texto));
        }
    }
    // The catalogue is reloaded once, after the last file, and only if something came in; one
    // failed file does not stop the others.
    if (alguno) {
        refrescaDatos();
    }
    if (!lineas.isEmpty()) {
        dsDialogoInformacion(caption, lineas.join(QStringLiteral("\r\n")));
    }
}

void Reportes::exportar()
{
    if (!dsDialogoConfirmaSiNo(
            QStringLiteral("Exportar..."),
            QStringLiteral("¿ Desea exportar a Excel la información de %1 ?").arg(windowTitle()), true)) {
        return;
    }
    // The grid is what gets exported, not the catalogue behind it, so the active tab and search
    // apply.
    exportarEspecial(*m_grid);
}

} // namespace cardo
