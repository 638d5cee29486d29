/*
 * Lets the user pick a report within a classification and hands back its number and name. A change
 * in the combo runs cargaClasificacion, which checks the right and reloads the list; a change in
 * the search text only runs aplicaFiltro over the rows already loaded. accept copies the chosen
 * row into members before done closes the data set, and escogeReporteLookup reads those members
 * once the dialog has ended.
 */
#include "reportes/widgets/forma_lookup_reporte.h"

#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/catalogo/dm_reportes.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace cardo {

namespace {

const char *const kLookupSinDerecho = "Usuario no Tiene Derecho para Consultar en esta Clasificación";
constexpr int kLookupBitConsulta = 1;

// Quotes a text for a filter expression, doubling the quotes inside it: O'Neil becomes 'O''Neil'.
// Without this a quote typed in the search box would end the literal early.
QString lookupComillas(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

FormaLookupReporte::FormaLookupReporte(DmReportes &dm, ServiciosLookupReporte servicios, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
    , m_filtro(filtroOmision())
{
    setObjectName(QStringLiteral("FormaLookupReporte_DevEx"));
    setWindowTitle(QStringLiteral("Seleccione el Reporte"));
    auto *capa = new QGridLayout(areaCliente());
    capa->addWidget(new QLabel(QString::fromUtf8("Clasificación:"), areaCliente()), 0, 0, Qt::AlignRight);
    m_tablas = new QComboBox(areaCliente());
    m_tablas->setObjectName(QStringLiteral("CbTablas"));
    m_tablas->setMaxVisibleItems(20);
    capa->addWidget(m_tablas, 0, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Busca:"), areaCliente()), 1, 0, Qt::AlignRight);
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("EBuscaNombre"));
    capa->addWidget(m_busca, 1, 1);
    m_buscaBtn = new QToolButton(areaCliente());
    m_buscaBtn->setObjectName(QStringLiteral("BBusca_DevEx"));
    m_buscaBtn->setToolTip(QStringLiteral("Buscar Reporte"));
    m_buscaBtn->setCheckable(true);
    m_buscaBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    capa->addWidget(m_buscaBtn, 1, 2);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("ZetaDBGridDBTableView"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->installEventFilter(this);
    capa->addWidget(m_grid, 2, 0, 1, 3);
    capa->setColumnStretch(1, 1);
    capa->setRowStretch(2, 1);
    resize(560, 420);

    // The services are optional; without this one the combo stays empty and showEvent loads
    // nothing.
    if (m_servicios.clasificaciones) {
        m_clasificaciones = m_servicios.clasificaciones();
    }
    for (const auto &[nombre, codigo] : m_clasificaciones) {
        m_tablas->addItem(nombre, codigo);
    }
    // Connected after the combo is filled, because adding the first item changes the current index
    // and would load a list before the dialog is shown.
    connect(m_tablas, &QComboBox::currentIndexChanged, this, [this](int) { cargaClasificacion(); });
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // The button follows the text, checked while there is some. The user can still release it
        // to see the whole list with the text kept, since aplicaFiltro looks at both.
        const QSignalBlocker bloqueo(m_buscaBtn);
        m_buscaBtn->setChecked(!texto.isEmpty());
        aplicaFiltro();
    });
    connect(m_buscaBtn, &QToolButton::clicked, this, [this] { aplicaFiltro(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { accept(); });
}

FormaLookupReporte::~FormaLookupReporte()
{
    m_grid->setDataSet(nullptr);
}

void FormaLookupReporte::setTablaPrincipalVisible(bool visible)
{
    m_tablaVisible = visible;
}

void FormaLookupReporte::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Loads only while the grid has no data set. Index 0 is normally current already and would
    // raise no signal, so the load is called directly, with the combo's signals blocked to avoid a
    // second one.
    if (m_grid->dataSet() == nullptr && m_tablas->count() > 0) {
        const QSignalBlocker bloqueo(m_tablas);
        m_tablas->setCurrentIndex(0);
        cargaClasificacion();
    }
}

void FormaLookupReporte::cargaClasificacion()
{
    const CursorEspera espera;
    // Shared by the refused and the loaded path, so that the filter and the state of OK are
    // brought up to date either way.
    const auto ajusta = [this] {
        m_grid->clearSelection();
        aplicaFiltro();
    };
    const int clasifi = m_tablas->currentData().toInt();
    // Without a rights service the rights are 0 and every classification is refused. Only the
    // lowest bit counts: 3 passes, 2 does not.
    const int derechos = m_servicios.derechosClasifi ? m_servicios.derechosClasifi(clasifi) : 0;
    if ((derechos & kLookupBitConsulta) == 0) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kLookupSinDerecho), 0);
        ajusta();
        return;
    }
    VelaClientDataSet &ds = m_dm.cdsSuscripReportes();
    // The data module gets the chosen code and also all the codes of the combo as one text, such
    // as "3,7,12". Both must be set before refrescar.
    QStringList codigos;
    for (const auto &c : m_clasificaciones) {
        codigos.append(QString::number(c.second));
    }
    m_dm.setClasifSuscrip(clasifi);
    m_dm.setClasificacionesSuscrip(codigos.join(QLatin1Char(',')));
    try {
        // The grid is off the data set while it reloads, and the previous filter is switched off;
        // aplicaFiltro sets the current one at the end.
        m_grid->setDataSet(nullptr);
        ds.refrescar();
        ds.setFiltered(false);
        ds.setIndexFieldNames(QStringLiteral("RE_NOMBRE"));
        m_grid->setDataSet(&ds);
        std::vector<std::pair<QString, QString>> columnas{
            {QStringLiteral("RE_NOMBRE"), QStringLiteral("Nombre")},
            {QStringLiteral("RE_TIPO"), QStringLiteral("Tipo")}};
        if (m_tablaVisible) {
            columnas.emplace_back(QStringLiteral("RE_TABLA"), QStringLiteral("Tabla Principal"));
        }
        m_grid->muestraSoloColumnas(columnas);
    } catch (const std::exception &error) {
        // After a failed load the rows are dropped, so that those of another classification are
        // not taken for the one chosen.
        if (ds.isActive()) {
            ds.emptyDataSet();
        }
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
    }
    ajusta();
}

// Joins the fixed filter and the search into one expression. With a fixed filter F and "nom" typed
// it is F AND UPPER(RE_NOMBRE) LIKE '%NOM%'; both sides are in capitals, so case does not matter.
// With neither, filtering is turned off.
void FormaLookupReporte::aplicaFiltro()
{
    VelaClientDataSet &ds = m_dm.cdsSuscripReportes();
    if (!ds.isActive()) {
        ok()->setEnabled(false);
        return;
    }
    QString filtro = m_filtro;
    const QString texto = m_busca->text();
    if (m_buscaBtn->isChecked() && !texto.isEmpty()) {
        const QString nombre = QStringLiteral("UPPER(RE_NOMBRE) LIKE ") +
                               lookupComillas(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
        filtro = filtro.isEmpty() ? nombre : filtro + QStringLiteral(" AND ") + nombre;
    }
    ds.setFilter(filtro);
    ds.setFiltered(!filtro.isEmpty());
    // Changing the filter may hide the current row, so the list goes back to its first one; OK is
    // enabled only if a row is left.
    ds.first();
    m_grid->clearSelection();
    m_grid->resizeColumnsToContents();
    ok()->setEnabled(!ds.isEmpty());
}

void FormaLookupReporte::accept()
{
    VelaClientDataSet &ds = m_dm.cdsSuscripReportes();
    // A double click calls accept without passing through the OK button, so the empty list has to
    // be caught here as well.
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    // Copied before the base accept, which ends in done, where the data set is closed and its
    // fields can no longer be read.
    m_numReporte = ds.field(QStringLiteral("RE_CODIGO")).asInteger();
    m_nomReporte = ds.field(QStringLiteral("RE_NOMBRE")).asString();
    VelaDlgModal::accept();
}

// The grid is detached before the data set closes. Its null data set is also what makes showEvent
// load again if the dialog is shown once more.
void FormaLookupReporte::done(int resultado)
{
    // Read again at the next connection.
    m_grid->setDataSet(nullptr);
    m_dm.cdsSuscripReportes().close();
    VelaDlgModal::done(resultado);
}

// Enter in the grid accepts the row, provided OK is visible and enabled. Returning true keeps the
// key from the grid; other events go on to the base class.
bool FormaLookupReporte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grid && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && ok()->isVisible() &&
            ok()->isEnabled()) {
            accept();
            return true;
        }
    }
    return VelaDlgModal::eventFilter(objeto, evento);
}

// numero and nombre are written only when a report was accepted; on cancel the caller's values
// stay. An empty filtro keeps the dialog's default filter instead of clearing it.
bool escogeReporteLookup(DmReportes &dm, ServiciosLookupReporte servicios, int &numero, QString &nombre,
                         const QString &filtro, bool tablaPrincipal)
{
    FormaLookupReporte forma(dm, std::move(servicios));
    if (!filtro.isEmpty()) {
        forma.setFiltro(filtro);
    }
    forma.setTablaPrincipalVisible(tablaPrincipal);
    if (ejecutaModal(forma) != mrOk) {
        return false;
    }
    numero = forma.numReporte();
    nombre = forma.nomReporte();
    return true;
}

} // namespace cardo
