/*
 * Lets the user take rows out of a list, bring them back and print what is left, working directly
 * on the bound data set. setDataset labels the known columns and binds the grid; showing the form
 * then sets the state of Revertir and fits the widths. Deleting and undoing both end in
 * habilitaRevertir, so the button follows the data set's count of pending changes. Printing hides
 * the columns named as not printable, and takes its parameter texts from the wizard registered in
 * CxBaseWizard.
 */
#include "process/widgets/basico_grid_select.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/widgets/cx_base_wizard.h"
#include "reportes/widgets/impresion_reporte.h"
#include "ui/forms/salida_forma.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QLayout>
#include <QStyle>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

namespace cardo {

static const char *const kGridSelectExcluirHint = "Excluir Los Empleados Seleccionados";
static const char *const kGridSelectRevertirHint = "Revertir Cambios Realizados";
static const char *const kGridSelectImprimirHint = "Imprimir Forma";
static const char *const kGridSelectExportarHint = "Exportar a Excel";
static const char *const kGridSelectImprimirCaption = "Imprimir...";
static const char *const kGridSelectImprimirPregunta = "¿ Desea Imprimir La Lista Mostrada ?";

// Builds a button owned by padre. Auto-default is switched off because a dialog otherwise makes a
// focused push button the one that Enter presses.
static QPushButton *gridSelectBoton(const char *nombre, const char *texto, const char *hint, QWidget *padre)
{
    auto *boton = new QPushButton(QString::fromUtf8(texto), padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setAutoDefault(false);
    return boton;
}

BasicoGridSelect::BasicoGridSelect(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BasicoGridSelect"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_excluir = gridSelectBoton("Excluir", "E&xcluir", kGridSelectExcluirHint, panelBotones());
    m_revertir = gridSelectBoton("Revertir", "&Revertir", kGridSelectRevertirHint, panelBotones());
    m_imprimir = gridSelectBoton("Imprimir", "&Imprimir", kGridSelectImprimirHint, panelBotones());
    m_exportar = gridSelectBoton("Exportar", "Ex&portar", kGridSelectExportarHint, panelBotones());
    m_exportar->hide(); // the spreadsheet export comes with the report output
    // The panel's layout already exists; inserting from index 0 on places these four ahead of the
    // buttons it holds.
    auto *botones = static_cast<QHBoxLayout *>(panelBotones()->layout());
    botones->insertWidget(0, m_excluir);
    botones->insertWidget(1, m_revertir);
    botones->insertWidget(2, m_imprimir);
    botones->insertWidget(3, m_exportar);

    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("VelaDBGrid"));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    auto *area = new QVBoxLayout(areaCliente());
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(m_grid);

    connect(m_excluir, &QPushButton::clicked, this, &BasicoGridSelect::borraSeleccionados);
    connect(m_revertir, &QPushButton::clicked, this, &BasicoGridSelect::deshacer);
    connect(m_imprimir, &QPushButton::clicked, this, &BasicoGridSelect::imprimeLista);
    // The row number is dropped on purpose: borraSeleccionados works from the selection or,
    // without one, from the current record.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) { borraSeleccionados(); });
    resize(550, 400);
}

BasicoGridSelect::~BasicoGridSelect()
{
    // Child widgets are destroyed after this body, so the grid is detached here and keeps no tie
    // to a data set that belongs to the caller.
    m_grid->setDataSet(nullptr);
}

void BasicoGridSelect::setDataset(ClientDataSet *dataSet)
{
    m_dataset = dataSet;
    if (m_dataset != nullptr) {
        for (int c = 0; c < m_dataset->fieldCount(); ++c) {
            Field &campo = m_dataset->fieldAt(c);
            const QString nombre = campo.fieldName();
            // Field names are matched without regard to case, and the labels are set before the
            // grid is bound below, so that it starts with the final captions.
            if (nombre.compare(QStringLiteral("CB_CODIGO"), Qt::CaseInsensitive) == 0) {
                campo.setDisplayLabel(QString::fromUtf8("Código"));
            } else if (nombre.compare(QStringLiteral("PRETTYNAME"), Qt::CaseInsensitive) == 0) {
                campo.setDisplayLabel(QStringLiteral("Nombre"));
            }
        }
    }
    m_grid->setDataSet(dataSet);
}

void BasicoGridSelect::showEvent(QShowEvent *event)
{
    habilitaRevertir();
    applyMinWidth();
    VelaDlgModal::showEvent(event);
}

// Keeps the width within 550 to 1280: a total of 549 gives 550, 550 gives 569, 1260 gives 1279 and
// 1261 gives 1280.
int BasicoGridSelect::anchoForma(int sumaColumnas)
{
    if (sumaColumnas <= 549) {
        return 550;
    }
    if (sumaColumnas > 1260) {
        return 1280;
    }
    return sumaColumnas + 19;
}

// Works in two passes: the first resize uses an estimate for the borders, the second the real
// margin measured on the laid out form. It needs the columns in place, so the data set has to be
// bound by then.
void BasicoGridSelect::applyMinWidth()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QFontMetrics metricas(font());
    int suma = 0;
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        const QString caption = m_grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const Field *field = m_grid->tableModel()->fieldAt(c);
        const QString campo = field != nullptr ? field->fieldName() : QString();
        const bool nombre = campo.compare(QStringLiteral("PRETTYNAME"), Qt::CaseInsensitive) == 0;
        const int w = metricas.horizontalAdvance(caption) + 25;
        m_grid->resizeColumnToContents(c);
        int ancho = std::max(w, m_grid->columnWidth(c));
        // The name column gets at least 150 pixels and is the only one the user can resize; the
        // others are fixed.
        if (nombre) {
            ancho = std::max(ancho, 150);
        }
        m_grid->setColumnWidth(c, ancho);
        header->setSectionResizeMode(c, nombre ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Hidden columns take no room on the form, so they stay out of the sum.
        if (!m_grid->isColumnHidden(c)) {
            suma += ancho;
        }
    }
    // The borders around the columns, measured on the laid out form, and room for the vertical
    // scroll bar: the columns that fit within the widest form then show no horizontal bar.
    resize(anchoForma(suma), height());
    // Without this the grid could still have its size from before the resize above, and the
    // difference of widths below would not be the real margin.
    if (layout() != nullptr) {
        layout()->activate();
    }
    int marco = width() - m_grid->width() + 2 * m_grid->frameWidth() +
                m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    if (!m_grid->verticalHeader()->isHidden()) {
        marco += m_grid->verticalHeader()->sizeHint().width();
    }
    resize(anchoFormaSinBarra(suma, marco), height());
}

// With marco 50, columns of 300 keep the minimum of 550, columns of 600 give 650 instead of 619,
// and columns of 1250 stop at 1280.
int BasicoGridSelect::anchoFormaSinBarra(int sumaColumnas, int marco)
{
    const int ancho = anchoForma(sumaColumnas);
    if (ancho >= 1280) {
        return ancho;
    }
    return std::max(ancho, std::min(1280, sumaColumnas + marco));
}

void BasicoGridSelect::habilitaRevertir()
{
    m_revertir->setEnabled(m_dataset != nullptr && m_dataset->isActive() && m_dataset->changeCount() > 0);
}

// Collects the records first and deletes afterwards, since deleting changes the rows that the
// selection refers to.
void BasicoGridSelect::borraSeleccionados()
{
    if (m_dataset == nullptr || !m_dataset->isActive()) {
        return;
    }
    std::set<RecordId> ids;
    // The rows whose every column is selected, read from the selection's ranges (asking the
    // model row by row is quadratic in the number of ranges).
    const int columnas = m_grid->model()->columnCount();
    for (const QItemSelectionRange &rango : m_grid->selectionModel()->selection()) {
        // With five columns, a range counts only when it runs from column 0 to column 4.
        if (rango.left() > 0 || rango.right() < columnas - 1) {
            continue;
        }
        for (int renglon = rango.top(); renglon <= rango.bottom(); ++renglon) {
            // Ids are kept instead of row numbers because each deletion shifts the rows below it,
            // while an id still finds its record.
            ids.insert(m_dataset->recordIdAt(renglon));
        }
    }
    if (ids.empty()) {
        // Nothing is selected, so the current record goes, provided there is one: an empty list or
        // a position past the end deletes nothing.
        if (m_dataset->recordCount() > 0 && !m_dataset->eof()) {
            m_dataset->deleteRecord();
        }
    } else {
        // Many rows go in one pass: the grid hears of it once, when the last is gone (its reset
        // drops the selection), instead of moving its rows and selection for each one.
        std::optional<ClientDataSet::ControlsDisabled> quietos;
        // The optional lives until the end of the else block, so the data set's controls are
        // enabled again before the selection is cleared and the button updated below. A single row
        // is deleted with the controls on, and its selection is dropped beforehand.
        if (ids.size() > 1) {
            quietos.emplace(*m_dataset);
        } else {
            m_grid->clearSelection();
        }
        for (const RecordId id : ids) {
            // A row the data set no longer shows is skipped (gotoBookmark checks it).
            try {
                m_dataset->gotoBookmark(id);
            } catch (const DataSetError &) {
                continue;
            }
            m_dataset->deleteRecord();
        }
    }
    m_grid->clearSelection();
    habilitaRevertir();
}

void BasicoGridSelect::deshacer()
{
    // Checked here as well as on the button, because deshacer is public and can be called while
    // the button is disabled.
    if (m_dataset != nullptr && m_dataset->isActive() && m_dataset->changeCount() > 0) {
        m_dataset->undoLastChange(true);
    }
    habilitaRevertir();
}

void BasicoGridSelect::imprimeLista()
{
    if (!dialogoConfirma(QString::fromUtf8(kGridSelectImprimirCaption),
                         QString::fromUtf8(kGridSelectImprimirPregunta), 0, MsgDlgBtn::mbYes)) {
        return;
    }
    // This is null when no wizard is registered; the list is then printed without parameters.
    const VelaParams *descripciones = CxBaseWizard::descripcionesWizard();
    // The columns left out of the printout are hidden while it is made.
    std::vector<int> ocultas;
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        const Field *campo = m_grid->tableModel() != nullptr ? m_grid->tableModel()->fieldAt(c) : nullptr;
        // Columns that were hidden already are not recorded, so the guard below does not reveal
        // them.
        if (campo != nullptr && !m_grid->isColumnHidden(c) &&
            m_sinImprimir.contains(campo->fieldName(), Qt::CaseInsensitive)) {
            m_grid->setColumnHidden(c, true);
            ocultas.push_back(c);
        }
    }
    // The guard shows the columns again on both ways out and also when printing throws. It refers
    // to ocultas, which is declared earlier and so is destroyed after it.
    const auto muestra = qScopeGuard([this, &ocultas] {
        for (const int c : ocultas) {
            m_grid->setColumnHidden(c, false);
        }
    });
    // With a data set the parameters are passed on as they are; without one the grid's model is
    // printed and the parameters go into the heading as text.
    if (ClientDataSet *dataSet = dataSetDeGrid(*m_grid)) {
        imprimirGridParams(*m_grid, dataSet, windowTitle(), descripciones ? *descripciones : VelaParams());
        return;
    }
    ServiciosForma::Encabezado encabezado;
    if (descripciones)
        encabezado.texto1 = paramsATexto(*descripciones);
    imprimirModelo(*m_grid->model(), windowTitle(), encabezado);
}

} // namespace cardo
