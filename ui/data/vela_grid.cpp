#include "ui/data/vela_grid.h"

#include "foundation/field.h"
#include "foundation/number_format.h"
#include "ui/data/ancho_titulos.h"
#include "ui/data/grid_settings_store.h"
#include "ui/data/titulos_grid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QAbstractButton>
#include <QApplication>
#include <QCommonStyle>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVariant>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cardo {

// The footer strip under the rows, painted column by column in step with the header.
class VelaGridPie final : public QWidget
{
public:
    explicit VelaGridPie(VelaGrid *grid)
        : QWidget(grid)
        , m_grid(grid)
    {
        setObjectName(QStringLiteral("pie"));
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor fondo(0xF3, 0xEE, 0xFA);
        const QColor linea(0xD6, 0xCB, 0xE6);
        p.fillRect(rect(), fondo);
        p.setPen(linea);
        p.drawLine(0, 0, width(), 0);
        p.setPen(QColor(0x45, 0x29, 0x6E));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        const QHeaderView *header = m_grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) {
                continue;
            }
            const QString texto = m_grid->textoPie(c);
            const int x = header->sectionViewportPosition(c);
            const int w = header->sectionSize(c);
            if (texto.isEmpty() || x + w < 0 || x > width()) {
                continue;
            }
            const QRect celda(x + 4, 1, w - 8, height() - 1);
            const Field *field = m_grid->tableModel()->fieldAt(c);
            const Qt::Alignment a =
                Qt::AlignVCenter |
                (field != nullptr && field->alignment() == FieldAlignment::Left ? Qt::AlignLeft
                                                                                : Qt::AlignRight);
            p.drawText(celda, int(a), p.fontMetrics().elidedText(texto, Qt::ElideLeft, celda.width()));
            p.setPen(linea);
            p.drawLine(x + w - 1, 1, x + w - 1, height());
            p.setPen(QColor(0x45, 0x29, 0x6E));
        }
    }

private:
    VelaGrid *m_grid;
};

// The box above the grid that names the grouped column, with the button that ungroups.
class VelaGridCajaGrupos final : public QFrame
{
public:
    explicit VelaGridCajaGrupos(VelaGrid &grid)
        : QFrame(grid.parentWidget())
        , m_grid(grid)
    {
        setObjectName(QStringLiteral("GroupBox"));
        setFrameShape(QFrame::NoFrame);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 4, 8, 4);
        m_texto = new QLabel(this);
        m_texto->setObjectName(QStringLiteral("textoGrupo"));
        m_quita = new QToolButton(this);
        m_quita->setObjectName(QStringLiteral("quitaGrupo"));
        m_quita->setText(QStringLiteral("Quitar agrupamiento"));
        m_quita->setToolTip(QStringLiteral("Quitar agrupamiento"));
        layout->addWidget(m_texto, 1);
        layout->addWidget(m_quita);
        connect(m_quita, &QToolButton::clicked, this, [this] { m_grid.desagrupa(); });
        hide();
        actualiza();
    }
    QLabel *texto() const { return m_texto; }
    void actualiza()
    {
        const int columna = m_grid.columnaAgrupada();
        if (columna < 0) {
            m_texto->setText(
                QString::fromUtf8("Para agrupar, use el menú del título de una columna (clic derecho)"));
            m_quita->hide();
            return;
        }
        m_texto->setText(QStringLiteral("Agrupado por: ") +
                         m_grid.model()->headerData(columna, Qt::Horizontal).toString());
        m_quita->show();
    }

protected:
    // Painted here rather than through a style sheet of its own, which every screen with a grid
    // would pay for when it is created and shown.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF3, 0xEE, 0xFA));
        p.setPen(QColor(0xD6, 0xCB, 0xE6));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    VelaGrid &m_grid;
    QLabel *m_texto;
    QToolButton *m_quita;
};

// The grid's cells. A one-line text that fits its cell is laid out once and drawn from that
// layout where the style would lay it out three times (to place it, to elide it and to draw
// it); the pixels are the style's own: its panel, the text's pen, margins and alignment. Anything else (a
// text that must be elided, several lines, a check or an icon, the cell with the focus, whose frame follows
// its text, or one in edit) is painted by the style as before.
class VelaGridDelegado : public QStyledItemDelegate
{
public:
    explicit VelaGridDelegado(QObject *parent)
        : QStyledItemDelegate(parent)
    {}

protected:
    // The row's own colours, where the grid has any for it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *grid = qobject_cast<const VelaGrid *>(parent());
        if (grid == nullptr) {
            return;
        }
        const bool seleccionado = (option->state & QStyle::State_Selected) != 0;
        const std::optional<VelaGrid::ColoresRenglon> colores =
            grid->coloresRenglon(index.row(), seleccionado);
        if (!colores) {
            return;
        }
        if (seleccionado) {
            option->palette.setColor(QPalette::Highlight, colores->fondo);
            option->palette.setColor(QPalette::HighlightedText, colores->texto);
        } else {
            option->backgroundBrush = colores->fondo;
            option->palette.setColor(QPalette::Text, colores->texto);
        }
    }

public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opcion = option;
        initStyleOption(&opcion, index);
        const QWidget *widget = opcion.widget;
        QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
        constexpr auto kOtros = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
                                QStyleOptionViewItem::HasDecoration;
        if (opcion.text.isEmpty() || (opcion.features & kOtros) != 0 ||
            (opcion.state & (QStyle::State_Editing | QStyle::State_HasFocus)) != 0 ||
            qobject_cast<QCommonStyle *>(style) == nullptr || opcion.text.contains(QChar(u'\n')) ||
            opcion.text.contains(QChar::LineSeparator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text's place and line, as the style works them out.
        const int margen = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = opcion.rect.adjusted(margen, 0, -margen, 0);
        QTextOption formato;
        formato.setWrapMode(QTextOption::ManualWrap);
        formato.setTextDirection(opcion.direction);
        formato.setAlignment(QStyle::visualAlignment(opcion.direction, opcion.displayAlignment));
        QTextLayout texto(opcion.text, opcion.font);
        texto.setTextOption(formato);
        texto.beginLayout();
        QTextLine linea = texto.createLine();
        if (linea.isValid()) {
            linea.setLineWidth(area.width());
            linea.setPosition(QPointF(0, 0));
        }
        const bool otraLinea = texto.createLine().isValid();
        texto.endLayout();
        if (!linea.isValid() || otraLinea || linea.naturalTextWidth() > area.width()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's panel (its background or selection), which is all the style draws of a cell
        // without a text, a check, an icon or the focus.
        painter->save();
        painter->setClipRect(opcion.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opcion, painter, widget);
        QPalette::ColorGroup grupo =
            (opcion.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        if (grupo == QPalette::Normal && (opcion.state & QStyle::State_Active) == 0) {
            grupo = QPalette::Inactive;
        }
        painter->setPen(opcion.palette.color(grupo, (opcion.state & QStyle::State_Selected) != 0
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        const QRect lugar = QStyle::alignedRect(Qt::LayoutDirectionAuto, opcion.displayAlignment,
                                                texto.boundingRect().size().toSize(), area);
        texto.draw(painter, QPointF(area.x(), lugar.y()));
        painter->restore();
    }
};

// The grouped column: its value with the row count on the first row of each group, in bold on
// a band, and nothing on the rows below it.
class VelaGridDelegadoGrupo final : public VelaGridDelegado
{
public:
    explicit VelaGridDelegadoGrupo(VelaGrid &grid)
        : VelaGridDelegado(&grid)
        , m_grid(grid)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        VelaGridDelegado::initStyleOption(option, index);
        if (index.column() != m_grid.columnaAgrupada()) {
            return;
        }
        const int g = m_grid.grupoDe(index.row());
        if (g < 0) {
            return;
        }
        const VelaGrid::Grupo &grupo = m_grid.grupos()[std::size_t(g)];
        if (grupo.primero == index.row()) {
            const QString valor = grupo.valor.isEmpty() ? QStringLiteral("(Sin valor)") : grupo.valor;
            option->text = QStringLiteral("%1 (%2)").arg(valor).arg(grupo.renglones);
            option->font.setBold(true);
            option->backgroundBrush = QColor(0xE6, 0xDC, 0xF3);
        } else {
            option->text.clear();
        }
    }

private:
    VelaGrid &m_grid;
};

VelaGrid::VelaGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetTableModel(nullptr, this))
    , m_pie(new VelaGridPie(this))
{
    // The table's corner button, its only button: the grid places it when it lays itself out.
    m_esquina = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    m_model->setReadOnly(true);
    // Put in before the model, as the header set up on it.
    setHorizontalHeader(new TitulosGrid(this));
    setModel(m_model);
    setItemDelegate(new VelaGridDelegado(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    m_pie->hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { ordenarPor(logical); });
    m_caja = new VelaGridCajaGrupos(*this);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!m_agrupamiento) {
            return;
        }
        const int columna = horizontalHeader()->logicalIndexAt(pos);
        QMenu menu(this);
        QAction *agrupa = menu.addAction(QStringLiteral("Agrupar por esta columna"));
        agrupa->setEnabled(columna >= 0 && esAgrupable(columna) && columna != columnaAgrupada());
        QAction *quita = menu.addAction(QStringLiteral("Quitar agrupamiento"));
        quita->setEnabled(columnaAgrupada() >= 0);
        QAction *elegida = menu.exec(horizontalHeader()->viewport()->mapToGlobal(pos));
        if (elegida == agrupa) {
            agrupaPor(columna);
        } else if (elegida == quita) {
            desagrupa();
        }
    });
    const auto sucios = [this] {
        m_gruposSucios = true;
        if (!m_campoGrupo.isEmpty()) {
            viewport()->update();
        }
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, sucios);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, sucios);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, sucios);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, sucios);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, sucios);
    connect(m_model, &QAbstractItemModel::dataChanged, this, sucios);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_pie, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_pie, qOverload<>(&QWidget::update));
    // The footers follow the data set itself (SeguidorPie), not the model's row signals.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        sigueDataSet();
        marcaPie();
        seleccionaActual();
        ajustaAnchosMinimos();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid()) {
                    m_model->setCurrentRow(current.row());
                }
            });
}

VelaGrid::~VelaGrid()
{
    // The box lives beside the grid, in its owner's layout.
    delete m_caja.data();
    if (m_seguido != nullptr) {
        m_seguido->removeObserver(&m_seguidor);
    }
}

void VelaGrid::setDataSet(ClientDataSet *dataSet)
{
    liberaListasFiltro();
    m_model->setDataSet(dataSet);
    sigueDataSet();
    horizontalHeader()->setSortIndicatorShown(false);
    marcaPie();
}

void VelaGrid::sigueDataSet()
{
    ClientDataSet *dataSet = m_model->dataSet();
    if (dataSet == m_seguido) {
        return;
    }
    if (m_seguido != nullptr) {
        m_seguido->removeObserver(&m_seguidor);
    }
    m_seguido = dataSet;
    m_editado = kNoRecord;
    m_insertando = false;
    if (m_seguido != nullptr) {
        m_seguido->addObserver(&m_seguidor);
    }
}

// A post from this data set arrives as the row's event with the cursor on the row, then the
// change of state; a change made through another cursor of the same rows, or anything else,
// has the footers computed again.
void VelaGrid::SeguidorPie::dataSetEvent(ClientDataSet &dataSet, const DataEventInfo &info)
{
    VelaGrid &g = m_grid;
    const auto ajusta = [&g, &dataSet](const GridSummary::ValoresRenglon &antes) {
        if (g.m_pieSucio || dataSet.state() != DataSetState::Browse) {
            return false;
        }
        try {
            return g.m_sumatorias.ajustaRenglon(antes, g.m_sumatorias.valoresRenglon(dataSet),
                                                dataSet.recordCount());
        } catch (const std::exception &) {
            return false;
        }
    };
    switch (info.event) {
    case DataEvent::Scrolled:
    case DataEvent::FieldChanged:
    case DataEvent::UpdateRecord:
        return;
    case DataEvent::StateChanged:
        g.m_editado = kNoRecord;
        g.m_insertando = dataSet.state() == DataSetState::Insert;
        if (dataSet.state() == DataSetState::Edit && !g.m_pieSucio) {
            try {
                g.m_antes = g.m_sumatorias.valoresRenglon(dataSet);
                g.m_editado = dataSet.bookmark();
            } catch (const std::exception &) {
                g.m_editado = kNoRecord;
            }
        }
        return;
    case DataEvent::RowChanged:
    case DataEvent::RowMoved: {
        const bool propio = g.m_editado != kNoRecord && g.m_editado == dataSet.bookmark();
        g.m_editado = kNoRecord;
        if (propio && ajusta(g.m_antes)) {
            g.m_pie->update();
            return;
        }
        break;
    }
    case DataEvent::RowInserted: {
        const bool propio = g.m_insertando;
        g.m_insertando = false;
        if (propio && ajusta({})) {
            g.m_pie->update();
            return;
        }
        break;
    }
    case DataEvent::DataSetChanged:
    case DataEvent::RowDeleted:
        g.m_editado = kNoRecord;
        g.m_insertando = false;
        break;
    }
    g.marcaPie();
}

void VelaGrid::seleccionaActual()
{
    const int row = m_model->currentRow();
    if (row >= 0 && row < m_model->rowCount()) {
        const int column = std::max(0, currentIndex().column());
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void VelaGrid::ordenaIndice(const QString &campos, const QString &nombre, ClientDataSet &dataSet)
{
    const QString n = nombre + QStringLiteral("Index");
    bool descendente = false;
    const QString actual = dataSet.indexName();
    const auto defDe = [&dataSet](const QString &name) {
        const auto &defs = dataSet.indexDefs();
        return std::find_if(defs.begin(), defs.end(), [&name](const IndexDef &d) {
            return d.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (!actual.isEmpty()) {
        const auto it = defDe(actual);
        if (it != dataSet.indexDefs().end()) {
            descendente =
                actual.compare(n, Qt::CaseInsensitive) == 0 && !it->descending && it->descFields.isEmpty();
            dataSet.deleteIndex(actual);
        }
    }
    // An index of that name left from an earlier sort, while the data set was ordered otherwise,
    // would refuse the new one.
    if (defDe(n) != dataSet.indexDefs().end()) {
        dataSet.deleteIndex(n);
    }
    dataSet.addIndex({n, campos, QString(), descendente});
    dataSet.setIndexName(n);
}

void VelaGrid::ordenarPor(int column)
{
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr || !field->dataSet().isActive() || !esOrdenable(column)) {
        return;
    }
    QString campos;
    if (field->fieldKind() == FieldKind::Data) {
        campos = field->fieldName();
    } else if (field->fieldKind() == FieldKind::Lookup) {
        campos = field->keyFields();
    }
    if (campos.isEmpty()) {
        return;
    }
    ClientDataSet &ds = field->dataSet();
    // While grouped, the rows are ordered inside their groups.
    if (!m_campoGrupo.isEmpty() && campos.compare(m_campoGrupo, Qt::CaseInsensitive) != 0) {
        ordenaIndice(m_campoGrupo + QLatin1Char(';') + campos, campos, ds);
    } else {
        ordenaIndice(campos, campos, ds);
    }
    m_gruposSucios = true;
    const bool desc = !ds.indexDefs().empty() && ds.indexDefs().back().descending;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void VelaGrid::ordenarPor(int column, ClientDataSet &dataSet, const QString &fieldName)
{
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr || !dataSet.isActive()) {
        return;
    }
    ordenaIndice(fieldName, field->fieldName(), dataSet);
}

void VelaGrid::creaSumatoriaColumna(int column, int formato, const QString &caption, TipoSumatoria kind)
{
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr || isColumnHidden(column)) {
        return;
    }
    setFooterVisible(true);
    const GridSummaryItem item{field->fieldName(), kind, GridSummary::formato(caption, formato, kind),
                               QVariant()};
    m_sumatorias.add(item);
    // The column grows to show the caption with an amount in the millions, so that the caption
    // is not cut away as soon as the footer shows a value.
    GridSummaryItem muestra = item;
    muestra.value = kind == TipoSumatoria::Registros ? 9999999.0 : -9999999.99;
    QFont negrita = font();
    negrita.setBold(true);
    ensanchaAlPie(column, GridSummary::texto(muestra));
    marcaPie();
}

int VelaGrid::anchoPie(const QString &texto) const
{
    if (texto.isEmpty()) {
        return 0;
    }
    // A footer's texts come back (the same count after every read of the same rows): each is
    // measured once for the footer's font.
    return m_anchosPie.ancho(m_pie->font(), texto) + 12;
}

QString VelaGrid::textoPieVisible(int column) const
{
    return m_pieVisible && !isColumnHidden(column) ? textoPie(column) : QString();
}

void VelaGrid::ensanchaAlPie(int column, const QString &texto)
{
    const int ancho = anchoPie(texto);
    if (columnWidth(column) < ancho) {
        setColumnWidth(column, ancho);
    }
}

void VelaGrid::ajustaAnchosMinimos()
{
    ensanchaColumnasATitulos(*this);
    for (int c = 0; m_pieVisible && c < m_model->columnCount(); ++c) {
        ensanchaAlPie(c, textoPieVisible(c));
    }
}

void VelaGrid::setFooterVisible(bool visible)
{
    if (visible == m_pieVisible) {
        return;
    }
    m_pieVisible = visible;
    m_pie->setVisible(visible);
    // A hidden grid lays out the footer when it shows.
    if (isVisible()) {
        updateGeometries();
    } else {
        m_geometriaPendiente = true;
    }
}

void VelaGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_geometriaPendiente) {
        m_geometriaPendiente = false;
        updateGeometries();
    }
}

void VelaGrid::marcaPie()
{
    m_pieSucio = true;
    m_pie->update();
}

void VelaGrid::calculaSumatoriasGrid()
{
    marcaPie();
    (void)sumatorias();
}

const GridSummary &VelaGrid::sumatorias() const
{
    if (m_pieSucio) {
        m_pieSucio = false;
        ClientDataSet *ds = m_model->dataSet();
        try {
            if (ds != nullptr) {
                m_sumatorias.calcula(*ds);
            }
        } catch (const std::exception &) {
            // A footer that cannot be computed shows nothing; it never stops the painting.
        }
    }
    return m_sumatorias;
}

QString VelaGrid::textoPie(int column) const
{
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr || m_sumatorias.isEmpty()) {
        return {};
    }
    QStringList textos;
    for (const GridSummaryItem &item : sumatorias().items()) {
        if (item.fieldName.compare(field->fieldName(), Qt::CaseInsensitive) == 0) {
            const QString t = GridSummary::texto(item);
            if (!t.isEmpty()) {
                textos << t;
            }
        }
    }
    return textos.join(QLatin1Char(' '));
}

const std::vector<std::pair<QString, QString>> &VelaGrid::listaLookup(const Field &field)
{
    const QString clave = field.fieldName().toUpper();
    auto it = m_listasLookup.find(clave);
    if (it != m_listasLookup.end()) {
        return it->second;
    }
    std::vector<std::pair<QString, QString>> pares;
    try {
        ClientDataSet *fuente = field.lookupDataSet();
        if (fuente != nullptr && fuente->isActive() && field.dataSet().isActive()) {
            // Descriptions by key, the first row of the lookup data set for each key.
            QHash<QString, QString> descripciones;
            ClientDataSet catalogo;
            catalogo.cloneCursor(*fuente, false, false);
            const QStringList llavesCatalogo = field.lookupKeyFields().split(QLatin1Char(';'));
            std::vector<Field *> camposCatalogo;
            for (const QString &n : llavesCatalogo) {
                camposCatalogo.push_back(&catalogo.field(n.trimmed()));
            }
            Field &resultado = catalogo.field(field.lookupResultField());
            for (catalogo.first(); !catalogo.eof(); catalogo.next()) {
                QStringList partes;
                for (Field *f : camposCatalogo) {
                    partes << f->asString();
                }
                const QString k = partes.join(QLatin1Char(';'));
                if (!descripciones.contains(k)) {
                    descripciones.insert(k, resultado.displayText());
                }
            }
            ClientDataSet clon;
            clon.cloneCursor(field.dataSet(), true, true);
            clon.setIndexFieldNames(field.keyFields());
            std::vector<Field *> llaves;
            for (const QString &n : field.keyFields().split(QLatin1Char(';'))) {
                llaves.push_back(&clon.field(n.trimmed()));
            }
            QString anterior;
            bool primero = true;
            for (clon.first(); !clon.eof(); clon.next()) {
                QStringList partes;
                for (Field *f : llaves) {
                    partes << f->asString();
                }
                const QString k = partes.join(QLatin1Char(';'));
                if (!primero && k == anterior) {
                    continue;
                }
                primero = false;
                anterior = k;
                pares.emplace_back(descripciones.value(k), k);
            }
            std::stable_sort(pares.begin(), pares.end(), [](const auto &a, const auto &b) {
                return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
            });
        }
    } catch (const std::exception &) {
        // A list that cannot be built stays as far as it got.
    }
    return m_listasLookup.emplace(clave, std::move(pares)).first->second;
}

FilterValueList VelaGrid::obtieneValoresFiltro(int column)
{
    FilterValueList lista;
    const Field *field = m_model->fieldAt(column);
    if (field == nullptr) {
        return lista;
    }
    if (field->fieldKind() == FieldKind::Lookup) {
        for (const auto &[descripcion, llave] : listaLookup(*field)) {
            lista.add({TipoValorFiltro::Valor, llave, descripcion, true});
        }
    } else if (field->fieldKind() == FieldKind::Data && field->dataType() != FieldType::Memo &&
               field->dataType() != FieldType::FmtMemo) {
        lista.llenaValoresFiltro(*field, field->dataSet());
    }
    return lista;
}

void VelaGrid::setPintaRenglon(PintaRenglon pinta)
{
    m_pintaRenglon = std::move(pinta);
    viewport()->update();
}

std::optional<VelaGrid::ColoresRenglon> VelaGrid::coloresRenglon(int renglon, bool seleccionado) const
{
    if (!m_pintaRenglon) {
        return std::nullopt;
    }
    try {
        return m_pintaRenglon(renglon, seleccionado);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void VelaGrid::liberaListasFiltro()
{
    m_listasLookup.clear();
}

void VelaGrid::setSettingsStore(GridSettingsStore *store, const QString &section)
{
    m_store = store;
    m_section = section;
}

// Each column is kept as "position,width,hidden" under its field's name.
void VelaGrid::guardaColumnas() const
{
    if (m_store == nullptr) {
        return;
    }
    const QHeaderView *header = horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const Field *field = m_model->fieldAt(c);
        if (field == nullptr) {
            continue;
        }
        const int ancho = header->isSectionHidden(c) ? columnWidth(c) : header->sectionSize(c);
        m_store->writeString(m_section, field->fieldName(),
                             QStringLiteral("%1,%2,%3")
                                 .arg(header->visualIndex(c))
                                 .arg(ancho)
                                 .arg(header->isSectionHidden(c) ? 1 : 0));
    }
}

void VelaGrid::restauraColumnas()
{
    if (m_store == nullptr) {
        return;
    }
    QHeaderView *header = horizontalHeader();
    std::vector<std::pair<int, int>> orden; // kept position, column
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const Field *field = m_model->fieldAt(c);
        if (field == nullptr) {
            continue;
        }
        const QStringList partes =
            m_store->readString(m_section, field->fieldName(), QString()).split(QLatin1Char(','));
        if (partes.size() != 3) {
            continue;
        }
        bool okPos = false;
        bool okAncho = false;
        bool okOculta = false;
        const int pos = partes.at(0).trimmed().toInt(&okPos);
        const int ancho = partes.at(1).trimmed().toInt(&okAncho);
        const int oculta = partes.at(2).trimmed().toInt(&okOculta);
        if (!okPos || !okAncho || !okOculta) {
            continue;
        }
        if (ancho > 0 && ancho <= 10000) {
            header->resizeSection(c, ancho);
        }
        header->setSectionHidden(c, oculta != 0);
        orden.emplace_back(pos, c);
    }
    std::stable_sort(orden.begin(), orden.end());
    for (const auto &[pos, c] : orden) {
        if (pos >= 0 && pos < header->count()) {
            header->moveSection(header->visualIndex(c), pos);
        }
    }
    m_pie->update();
}

void VelaGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit recordActivated(Enter);
        return;
    }
    QTableView::keyPressEvent(event);
}

void VelaGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit recordActivated(DobleClick);
    QTableView::mouseDoubleClickEvent(event);
}

// The header's own layout puts the viewport right under it; the footer then takes a strip at
// the bottom of the viewport's place, above the horizontal scroll bar.
//
// With the footer shown and the view scrolled by rows and columns, the grid lays itself out as
// the table does, but with the footer's strip in the viewport's margins from the start: the
// table's own layout sets the margins without it and the grid had to set them again, so each
// layout placed the scroll bars and the viewport twice and resized the viewport to its full
// height and back; and the scroll ranges were worked out for the full height, so that the last
// rows stayed under the footer.
void VelaGrid::updateGeometries()
{
    if (m_ajustando) {
        return;
    }
    m_ajustando = true;
    if (m_pieVisible && horizontalScrollMode() == ScrollPerItem && verticalScrollMode() == ScrollPerItem) {
        colocaConPie();
    } else {
        QTableView::updateGeometries();
        if (m_pieVisible) {
            const int alto = fontMetrics().height() + 8;
            const QMargins m = viewportMargins();
            setViewportMargins(m.left(), m.top(), m.right(), alto);
            const QRect vp = viewport()->geometry();
            m_pie->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), alto);
            m_pie->raise();
        }
    }
    m_ajustando = false;
}

void VelaGrid::colocaConPie()
{
    QHeaderView *titulos = horizontalHeader();
    QHeaderView *renglones = verticalHeader();
    int ancho = 0;
    if (!renglones->isHidden()) {
        ancho = std::min(std::max(renglones->minimumWidth(), renglones->sizeHint().width()),
                         renglones->maximumWidth());
    }
    int alto = 0;
    if (!titulos->isHidden()) {
        alto = std::min(std::max(titulos->minimumHeight(), titulos->sizeHint().height()),
                        titulos->maximumHeight());
    }
    const int altoPie = fontMetrics().height() + 8;
    const bool reverso = isRightToLeft();
    setViewportMargins(reverso ? 0 : ancho, alto, reverso ? ancho : 0, altoPie);

    // The row titles are as tall as the viewport: scrolled to the end, they put the last row at
    // the bottom of their own height.
    const QRect vg = viewport()->geometry();
    const int izquierda = reverso ? vg.right() + 1 : vg.left() - ancho;
    renglones->setGeometry(izquierda, vg.top(), ancho, vg.height());
    if (renglones->isHidden()) {
        QMetaObject::invokeMethod(renglones, "updateGeometries");
    }
    const int arriba = vg.top() - alto;
    titulos->setGeometry(vg.left(), arriba, vg.width(), alto);
    if (titulos->isHidden()) {
        QMetaObject::invokeMethod(titulos, "updateGeometries");
    }
    if (m_esquina != nullptr) {
        const bool sinEsquina = titulos->isHidden() || renglones->isHidden();
        m_esquina->setHidden(sinEsquina);
        if (!sinEsquina) {
            m_esquina->setGeometry(izquierda, arriba, ancho, alto);
        }
    }

    // The scroll bars step by whole rows and columns: the range leaves as many of the last ones
    // as fit whole in the viewport.
    QSize vsize = viewport()->size();
    const QSize max = maximumViewportSize();
    if (max.width() >= titulos->length() && max.height() >= renglones->length()) {
        vsize = max;
    }
    const auto ajusta = [](QScrollBar *barra, QHeaderView *h, int espacio) {
        int caben = 0;
        for (int suma = 0, visual = h->count() - 1; visual >= 0; --visual) {
            const int logica = h->logicalIndex(visual);
            if (!h->isSectionHidden(logica)) {
                suma += h->sectionSize(logica);
                if (suma > espacio) {
                    break;
                }
                ++caben;
            }
        }
        caben = std::max(caben, 1);
        const int visibles = h->count() - h->hiddenSectionCount();
        barra->setRange(0, visibles - caben);
        barra->setPageStep(caben);
        if (caben >= visibles) {
            h->setOffset(0);
        }
        barra->setSingleStep(1);
    };
    ajusta(horizontalScrollBar(), titulos, vsize.width());
    ajusta(verticalScrollBar(), renglones, vsize.height());

    m_pie->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), altoPie);
    m_pie->raise();
    QAbstractItemView::updateGeometries();
}

void VelaGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) {
        m_pie->update();
    }
}

void VelaGrid::changeEvent(QEvent *event)
{
    // A style sheet can change a cell's margins under the same style.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_anchosCeldas.anchos.clear();
    }
    QTableView::changeEvent(event);
}

} // namespace cardo

namespace cardo {

void VelaGrid::setOrdenable(const QString &fieldName, bool ordenable)
{
    if (ordenable) {
        m_sinOrden.erase(fieldName.toUpper());
    } else {
        m_sinOrden.insert(fieldName.toUpper());
    }
}

bool VelaGrid::esOrdenable(int column) const
{
    const Field *field = m_model->fieldAt(column);
    return field != nullptr && m_sinOrden.count(field->fieldName().toUpper()) == 0;
}

QWidget *VelaGrid::cajaGrupos() const
{
    return m_caja.data();
}

void VelaGrid::setAgrupamiento(bool on)
{
    if (!on) {
        desagrupa();
    }
    m_agrupamiento = on;
    if (m_caja != nullptr) {
        m_caja->setVisible(on);
    }
}

void VelaGrid::setAgrupable(const QString &fieldName, bool agrupable)
{
    if (agrupable) {
        m_noAgrupables.erase(fieldName.toUpper());
    } else {
        m_noAgrupables.insert(fieldName.toUpper());
    }
}

bool VelaGrid::esAgrupable(int column) const
{
    const Field *field = m_model->fieldAt(column);
    return m_agrupamiento && field != nullptr && m_noAgrupables.count(field->fieldName().toUpper()) == 0;
}

int VelaGrid::columnaAgrupada() const
{
    return m_campoGrupo.isEmpty() ? -1 : m_model->columnOf(m_campoGrupo);
}

bool VelaGrid::agrupaPor(int column)
{
    Field *field = m_model->fieldAt(column);
    if (!esAgrupable(column) || !field->dataSet().isActive()) {
        return false;
    }
    const QString campos = field->fieldKind() == FieldKind::Lookup ? field->keyFields() : field->fieldName();
    if (campos.isEmpty()) {
        return false;
    }
    desagrupa();
    ClientDataSet &ds = field->dataSet();
    // Ascending, whatever order the column had.
    const QString indice = campos + QStringLiteral("Index");
    if (ds.indexName().compare(indice, Qt::CaseInsensitive) == 0) {
        ds.deleteIndex(ds.indexName());
    }
    ordenaIndice(campos, campos, ds);
    m_campoGrupo = field->fieldName();
    m_gruposSucios = true;
    setItemDelegateForColumn(column, new VelaGridDelegadoGrupo(*this));
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    if (m_caja != nullptr) {
        m_caja->actualiza();
    }
    viewport()->update();
    return true;
}

void VelaGrid::desagrupa()
{
    const int columna = columnaAgrupada();
    if (columna >= 0) {
        QAbstractItemDelegate *delegado = itemDelegateForColumn(columna);
        setItemDelegateForColumn(columna, nullptr);
        delete delegado;
    }
    m_campoGrupo.clear();
    m_grupos.clear();
    m_grupoDeRenglon.clear();
    m_gruposSucios = true;
    if (m_caja != nullptr) {
        m_caja->actualiza();
    }
    viewport()->update();
}

const std::vector<VelaGrid::Grupo> &VelaGrid::grupos() const
{
    if (!m_gruposSucios) {
        return m_grupos;
    }
    m_gruposSucios = false;
    m_grupos.clear();
    m_grupoDeRenglon.clear();
    const int columna = columnaAgrupada();
    if (columna < 0) {
        return m_grupos;
    }
    const int renglones = m_model->rowCount();
    m_grupoDeRenglon.resize(std::size_t(renglones));
    const auto agrega = [this](QString valor, int desde, int hasta) {
        if (m_grupos.empty() || m_grupos.back().valor != valor) {
            m_grupos.push_back({std::move(valor), desde, 0});
        }
        m_grupos.back().renglones += hasta - desde;
        std::fill(m_grupoDeRenglon.begin() + desde, m_grupoDeRenglon.begin() + hasta,
                  int(m_grupos.size()) - 1);
    };
    // While the model's rows are those of the data set's view (no row being added or edited),
    // the runs of equal stored values come from one pass over the column and only the first row
    // of each run is read as text: a value shows one text, and neighbouring runs that show the
    // same text (through a display format) are one group.
    Field *field = m_model->fieldAt(columna);
    ClientDataSet &ds = field->dataSet();
    if (field->fieldKind() == FieldKind::Data && !field->events().onGetText &&
        ds.state() == DataSetState::Browse && renglones == ds.recordCount()) {
        try {
            const std::vector<int> inicios = ds.valueRunStarts(*field);
            for (std::size_t i = 0; i < inicios.size(); ++i) {
                agrega(m_model->cellText(inicios[i], columna), inicios[i],
                       i + 1 < inicios.size() ? inicios[i + 1] : renglones);
            }
            return m_grupos;
        } catch (const std::exception &) {
            m_grupos.clear();
        }
    }
    for (int r = 0; r < renglones; ++r) {
        agrega(m_model->cellText(r, columna), r, r + 1);
    }
    return m_grupos;
}

int VelaGrid::grupoDe(int row) const
{
    grupos();
    return row >= 0 && std::size_t(row) < m_grupoDeRenglon.size() ? m_grupoDeRenglon[std::size_t(row)] : -1;
}

namespace {

// Characters whose widths the grid keeps: Latin with its accents and symbols.
constexpr int kLetrasMedidas = 0x250;
// The cell texts whose measure a grid keeps; a full list starts again.
constexpr qsizetype kAnchosCeldaGuardados = 512;
// How many of the widest texts by estimate the delegate measures.
constexpr std::size_t kCandidatosAncho = 3;
// Estimated widths are kept in whole parts of a pixel: sums of integers, without rounding each.
constexpr int kFraccionesPixel = 64;

// The stored values of a column already weighed, the null and zero apart (zero marks a free
// place): open addressing over a table at least twice the sample, so a value is found or placed
// in a step or two.
class ValoresVistos final
{
public:
    explicit ValoresVistos(std::size_t cuantos)
    {
        if (cuantos == 0) {
            return;
        }
        std::size_t tamano = 16;
        while (tamano < 2 * cuantos) {
            tamano *= 2;
        }
        m_ranuras.assign(tamano, 0);
    }

    // Whether the value is new, taking note of it.
    bool nuevo(std::optional<std::uint64_t> valor)
    {
        if (!valor) {
            return !std::exchange(m_nuloVisto, true);
        }
        if (*valor == 0) {
            return !std::exchange(m_ceroVisto, true);
        }
        const std::size_t mascara = m_ranuras.size() - 1;
        std::size_t i = std::size_t((*valor * 0x9E3779B97F4A7C15ULL) >> 32) & mascara;
        while (m_ranuras[i] != 0) {
            if (m_ranuras[i] == *valor) {
                return false;
            }
            i = (i + 1) & mascara;
        }
        m_ranuras[i] = *valor;
        return true;
    }

private:
    std::vector<std::uint64_t> m_ranuras;
    bool m_nuloVisto = false;
    bool m_ceroVisto = false;
};

} // namespace

std::vector<int> VelaGrid::renglonesMuestra() const
{
    const QHeaderView *vertical = verticalHeader();
    const int maximo = horizontalHeader()->resizeContentsPrecision();
    const int ultimo = m_model->rowCount() - 1;
    const int arriba = std::max(0, vertical->visualIndexAt(0));
    int abajo = vertical->visualIndexAt(viewport()->height());
    if (!isVisible() || abajo == -1) {
        abajo = ultimo;
    }
    // Rows neither moved nor hidden need no question to the header each.
    const bool directo = !vertical->sectionsMoved() && vertical->hiddenSectionCount() == 0;
    const auto logico = [vertical, directo](int v) { return directo ? v : vertical->logicalIndex(v); };
    const auto oculto = [vertical, directo](int r) { return !directo && vertical->isSectionHidden(r); };
    std::vector<int> renglones;
    renglones.reserve(std::size_t(maximo > 0 ? std::min(maximo, ultimo + 1) : std::max(0, ultimo + 1)));
    int visual = arriba;
    for (; visual <= abajo; ++visual) {
        const int renglon = logico(visual);
        if (oculto(renglon)) {
            continue;
        }
        renglones.push_back(renglon);
        if (int(renglones.size()) == maximo) {
            break;
        }
    }
    if (maximo == 0) {
        return renglones;
    }
    int desde = arriba;
    int hasta = visual - 1;
    while (int(renglones.size()) != maximo && (desde > 0 || hasta < ultimo)) {
        int renglon = -1;
        if ((renglones.size() % 2 != 0 && desde > 0) || hasta == ultimo) {
            while (desde > 0) {
                --desde;
                const int r = logico(desde);
                if (!oculto(r)) {
                    renglon = r;
                    break;
                }
            }
        } else {
            while (hasta < ultimo) {
                ++hasta;
                const int r = logico(hasta);
                if (!oculto(r)) {
                    renglon = r;
                    break;
                }
            }
        }
        if (renglon >= 0) {
            renglones.push_back(renglon);
        }
    }
    return renglones;
}

int VelaGrid::anchoEstimado(QStringView texto, const QFontMetricsF &metricas) const
{
    const int *tabla = m_anchoLetra.data();
    int ancho = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        int letra = u < kLetrasMedidas ? tabla[u] : -1;
        if (letra < 0) [[unlikely]] {
            letra = anchoLetra(u, metricas);
            if (letra < 0) {
                return -1;
            }
        }
        ancho += letra;
    }
    return ancho;
}

int VelaGrid::anchoEstimado(std::string_view utf8, const QFontMetricsF &metricas) const
{
    const int *tabla = m_anchoLetra.data();
    int ancho = 0;
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int letra = 0;
        if (b < 0x80) [[likely]] {
            letra = tabla[b];
            if (letra < 0) [[unlikely]] {
                letra = anchoLetra(b, metricas);
            }
        } else {
            // Two bytes hold everything below U+0800; longer sequences lie outside the table.
            if ((b & 0xE0) != 0xC0 || i + 1 >= n) {
                return -1;
            }
            letra = anchoLetra(char16_t(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)),
                               metricas);
        }
        if (letra < 0) {
            return -1;
        }
        ancho += letra;
    }
    return ancho;
}

int VelaGrid::anchoLetra(char16_t u, const QFontMetricsF &metricas) const
{
    if (u >= kLetrasMedidas || u < 0x20 || (u >= 0x7F && u < 0xA0)) {
        return -1;
    }
    int &letra = m_anchoLetra[u];
    if (letra < 0) {
        letra = int(std::lround(metricas.horizontalAdvance(QChar(u)) * kFraccionesPixel));
    }
    return letra;
}

int VelaGrid::sizeHintForColumn(int column) const
{
    // A best fit keeps the footer readable too.
    return std::max(anchoCeldas(column), anchoPie(textoPieVisible(column)));
}

int VelaGrid::anchoCeldas(int column) const
{
    QAbstractItemDelegate *delegado = itemDelegateForColumn(column);
    if (delegado == nullptr) {
        delegado = itemDelegate();
    }
    // Only the plain delegate's measure is known to be the text's width and a fixed margin.
    if (model() != m_model || m_model->fieldAt(column) == nullptr || delegado == nullptr ||
        (typeid(*delegado) != typeid(QStyledItemDelegate) && typeid(*delegado) != typeid(VelaGridDelegado))) {
        return QTableView::sizeHintForColumn(column);
    }
    ensurePolished();
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    if (m_anchoLetra.empty() || opcion.font != m_fuenteLetras) {
        m_fuenteLetras = opcion.font;
        m_anchoLetra.assign(std::size_t(kLetrasMedidas), -1);
    }
    const QFontMetricsF metricas(m_fuenteLetras);
    // The plain delegate's measure of a cell follows from its text alone (the model gives no font,
    // icon, check or size of its own), for the font, style and features of the view's option: a
    // text measured once is not laid out again.
    if (opcion.font != m_anchosCeldas.fuente || style() != m_anchosCeldas.estilo ||
        opcion.features != m_anchosCeldas.rasgos || opcion.decorationSize != m_anchosCeldas.icono ||
        opcion.direction != m_anchosCeldas.direccion) {
        m_anchosCeldas = {opcion.font, style(), opcion.features, opcion.decorationSize, opcion.direction, {}};
    }
    const auto mide = [&](int renglon) {
        const QModelIndex indice = m_model->index(renglon, column);
        const QVariant valor = indice.data(Qt::DisplayRole);
        if (valor.metaType().id() != QMetaType::QString) {
            return delegado->sizeHint(opcion, indice).width();
        }
        const QString texto = valor.toString();
        if (const auto medido = m_anchosCeldas.anchos.constFind(texto);
            medido != m_anchosCeldas.anchos.cend()) {
            return *medido;
        }
        if (m_anchosCeldas.anchos.size() >= kAnchosCeldaGuardados) {
            m_anchosCeldas.anchos.clear();
        }
        const int medida = delegado->sizeHint(opcion, indice).width();
        m_anchosCeldas.anchos.insert(texto, medida);
        return medida;
    };
    struct Candidato
    {
        int estimado;
        int renglon;
        QString texto;
    };
    std::array<Candidato, kCandidatosAncho> candidatos;
    std::size_t usados = 0;
    int ancho = 0;
    // A stored text is estimated from its bytes; only a candidate becomes a string.
    const bool guardado = m_model->showsStoredText(column);
    // Where the text follows from the stored number, date or flag, a value already weighed is
    // not formatted again.
    const bool porValor = !guardado && m_model->textFollowsValue(column);
    const std::vector<int> muestra = renglonesMuestra();
    ValoresVistos vistos(porValor || guardado ? muestra.size() : 0);
    // The stored values of such columns are read in one pass, not cell by cell.
    std::vector<CellView> celdas;
    if (guardado || porValor) {
        m_model->cellsAt(muestra, column, celdas);
    }
    for (std::size_t k = 0; k < muestra.size(); ++k) {
        const int renglon = muestra[k];
        if (porValor && !vistos.nuevo(DataSetTableModel::valueBitsOf(celdas[k]))) {
            continue;
        }
        std::string_view bytes;
        QString texto;
        // A plain float or amount is written into cifras and becomes a string only as a
        // candidate.
        char16_t cifras[kNumberCharsCapacity];
        int largoCifras = -1;
        if (guardado) {
            bytes = DataSetTableModel::utf8Of(celdas[k]);
            // A column of shared texts keeps each distinct text once: bytes at the same place
            // are a text already weighed. (Distinct texts that are not empty never start at the
            // same place.)
            if (!bytes.empty() &&
                !vistos.nuevo(std::uint64_t(reinterpret_cast<std::uintptr_t>(bytes.data())))) {
                continue;
            }
        } else if (porValor) {
            largoCifras = m_model->charsOfValue(column, celdas[k], cifras);
            if (largoCifras < 0) {
                texto = m_model->textOfValue(column, celdas[k]);
            }
        } else {
            texto = m_model->cellText(renglon, column);
        }
        const int estimado = guardado           ? anchoEstimado(bytes, metricas)
                             : largoCifras >= 0 ? anchoEstimado(QStringView(cifras, largoCifras), metricas)
                                                : anchoEstimado(texto, metricas);
        if (estimado < 0) {
            ancho = std::max(ancho, mide(renglon));
            continue;
        }
        if (usados == candidatos.size() && estimado <= candidatos[usados - 1].estimado) {
            continue;
        }
        if (guardado) {
            texto = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        } else if (largoCifras >= 0) {
            texto = QString::fromUtf16(cifras, largoCifras);
        }
        const auto fin = candidatos.begin() + std::ptrdiff_t(usados);
        if (std::any_of(candidatos.begin(), fin, [&texto](const Candidato &c) { return c.texto == texto; })) {
            continue;
        }
        // Kept widest first.
        auto donde = std::find_if(candidatos.begin(), fin,
                                  [estimado](const Candidato &c) { return c.estimado < estimado; });
        if (usados < candidatos.size()) {
            ++usados;
        }
        std::move_backward(donde, candidatos.begin() + std::ptrdiff_t(usados) - 1,
                           candidatos.begin() + std::ptrdiff_t(usados));
        *donde = {estimado, renglon, std::move(texto)};
    }
    // Kerning and joined letters make a text at most a few pixels narrower than its sum: the
    // candidates much narrower than the widest cannot be the widest.
    const int holgura = usados > 0 ? 3 * kFraccionesPixel + candidatos[0].estimado / 32 : 0;
    for (std::size_t i = 0; i < usados && candidatos[i].estimado + holgura >= candidatos[0].estimado; ++i) {
        ancho = std::max(ancho, mide(candidatos[i].renglon));
    }
    return showGrid() ? ancho + 1 : ancho;
}

void VelaGrid::muestraSoloColumnas(const std::vector<std::pair<QString, QString>> &columnas)
{
    ClientDataSet *ds = m_model == nullptr ? nullptr : m_model->dataSet();
    if (ds == nullptr) {
        return;
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds->findField(campo)) {
            f->setDisplayLabel(titulo);
        }
    }
    QHeaderView *cabecera = horizontalHeader();
    const int total = model()->columnCount();
    for (int c = 0; c < total; ++c) {
        setColumnHidden(c, true);
    }
    int destino = 0;
    for (const auto &columna : columnas) {
        for (int c = 0; c < total; ++c) {
            const Field *f = m_model->fieldAt(c);
            if (f != nullptr && f->fieldName().compare(columna.first, Qt::CaseInsensitive) == 0) {
                setColumnHidden(c, false);
                cabecera->moveSection(cabecera->visualIndex(c), destino++);
            }
        }
    }
}

} // namespace cardo
