/*
 * Shows payroll periods in a grid and gives back the number and description of the one accepted.
 * buscaPeriodo keeps one dialog and loads it with the data set, filter and starting number before
 * each run; showEvent then filters, attaches the grid and finds the row. The data set belongs to
 * the caller, and its current row is the selection: accept reads the number from it, and done
 * detaches the grid and lifts the filter while keeping that row, from which the description is
 * taken.
 */
#include "ui/search/busca_periodo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

BuscaPeriodo::BuscaPeriodo(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BuscaPeriodo_DevEx"));
    setWindowTitle(QString::fromUtf8("Buscar Un Período de Nómina"));
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("Grid_DevEx"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_refrescar = new QPushButton(panelBotones());
    m_refrescar->setObjectName(QStringLiteral("Refrescar_DevEx"));
    m_refrescar->setToolTip(QString::fromUtf8("Volver A Obtener Lista De Períodos"));
    m_refrescar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // A push button in a dialog is auto-default unless told otherwise, so Enter could reload the
    // list instead of accepting.
    m_refrescar->setAutoDefault(false);
    static_cast<QHBoxLayout *>(panelBotones()->layout())->insertWidget(0, m_refrescar);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addWidget(m_grid);
    resize(520, 360);
    // The row number is ignored because accept reads the data set's current record.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) { ok()->click(); });
    connect(m_refrescar, &QPushButton::clicked, this, enSlot(this, [this] { refresca(); }));
}

// Applies the caller's filter and tries to stay on the same row. With an empty filter the data set
// is left as it is, including any filter it already has.
void BuscaPeriodo::aplicaFiltro()
{
    if (m_filtro.isEmpty() || m_dataset == nullptr || !m_dataset->isActive()) {
        return;
    }
    const bool vacio = m_dataset->isEmpty();
    // Taken before the filter changes, since filtering can move the current row.
    const RecordId actual = vacio ? kNoRecord : m_dataset->bookmark();
    m_dataset->setFiltered(false);
    m_dataset->setFilter(m_filtro);
    m_dataset->setFiltered(true);
    if (!vacio && m_dataset->bookmarkValid(actual)) {
        try {
            m_dataset->gotoBookmark(actual);
        } catch (const Error &) {
            // The row is filtered out: the first visible row stays current.
        }
    }
}

void BuscaPeriodo::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (m_dataset == nullptr) {
        return;
    }
    aplicaFiltro();
    m_grid->setDataSet(m_dataset);
    DataSetTableModel *modelo = m_grid->tableModel();
    const std::pair<const char *, const char *> columnas[] = {{"PE_NUMERO", "Número"},
                                                              {"PE_FEC_INI", "Fecha Inicial"},
                                                              {"PE_FEC_FIN", "Fecha Final"},
                                                              {"PE_FEC_PAG", "Fecha Pago"},
                                                              {"PE_YEAR", "Año"}};
    // Every column is hidden first, so only the listed fields that the data set really has come
    // back.
    for (int c = 0; c < modelo->columnCount(); ++c) {
        m_grid->setColumnHidden(c, true);
    }
    int orden = 0;
    for (const auto &[campo, titulo] : columnas) {
        const int c = modelo->columnOf(QString::fromLatin1(campo));
        if (c < 0) {
            continue;
        }
        m_dataset->field(QString::fromLatin1(campo)).setDisplayLabel(QString::fromUtf8(titulo));
        m_grid->setColumnHidden(c, false);
        // moveSection works with visual positions, which shift after each move, hence
        // visualIndex(c) is asked again each time. orden grows only for columns found: without
        // PE_FEC_INI, PE_FEC_FIN takes position 1, right after the number.
        m_grid->horizontalHeader()->moveSection(m_grid->horizontalHeader()->visualIndex(c), orden++);
    }
    m_grid->resizeColumnsToContents();
    // A number of 0 means no starting period, so the current row is left alone.
    if (m_numero != 0 && m_dataset->isActive()) {
        m_dataset->locate(QStringLiteral("PE_NUMERO"), QVariant(m_numero));
    }
    m_grid->setFocus(Qt::OtherFocusReason);
}

void BuscaPeriodo::refresca()
{
    const CursorEspera espera;
    // The grid is detached while the rows are reloaded, and the filter is lifted first so that the
    // reload runs without it; aplicaFiltro puts it back before the grid returns.
    m_grid->setDataSet(nullptr);
    m_dataset->setFiltered(false);
    m_dataset->setFilter(QString());
    m_dataset->refrescar();
    aplicaFiltro();
    m_grid->setDataSet(m_dataset);
}

void BuscaPeriodo::accept()
{
    if (m_dataset != nullptr && m_dataset->isActive() && !m_dataset->isEmpty()) {
        m_numero = m_dataset->field(QStringLiteral("PE_NUMERO")).asInteger();
    }
    VelaDlgModal::accept();
}

// Runs however the dialog ends, and leaves a filtered data set with no filter. The row is put back
// afterwards because buscaPeriodo asks for the description only once the dialog has closed.
void BuscaPeriodo::done(int result)
{
    m_grid->setDataSet(nullptr);
    if (m_dataset != nullptr && m_dataset->isActive() && m_dataset->isFiltered()) {
        const RecordId actual = m_dataset->isEmpty() ? kNoRecord : m_dataset->bookmark();
        m_dataset->setFiltered(false);
        m_dataset->setFilter(QString());
        if (actual != kNoRecord && m_dataset->bookmarkValid(actual)) {
            m_dataset->gotoBookmark(actual);
        }
    }
    VelaDlgModal::done(result);
}

bool buscaPeriodo(VelaLookupDataSet &dataset, const QString &filtro, QString &numero, QString &descripcion)
{
    // One dialog serves all calls, so the data set, filter and number must be set each time or
    // those of the last search would remain. If it is destroyed, the QPointer turns null and the
    // next call creates another.
    static QPointer<BuscaPeriodo> forma;
    if (forma.isNull()) {
        forma = new BuscaPeriodo();
        registraFormaDeAplicacion(forma.data());
    }
    forma->setDataset(&dataset);
    forma->setFiltro(filtro);
    bool esNumero = false;
    const int inicial = numero.toInt(&esNumero);
    // "12" starts at period 12; an empty or non-numeric text gives 0.
    forma->setNumero(esNumero ? inicial : 0);
    if (ejecutaModal(*forma) != mrOk || forma->numero() == 0) {
        return false;
    }
    numero = QString::number(forma->numero());
    descripcion = dataset.getDescription();
    return true;
}

} // namespace cardo
