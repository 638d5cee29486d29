#include "ui/data/vela_grid.h"

#include "foundation/field.h"
#include "ui/data/grid_settings_store.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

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

VelaGrid::VelaGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetTableModel(nullptr, this))
    , m_pie(new VelaGridPie(this))
{
    m_model->setReadOnly(true);
    setModel(m_model);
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
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_pie, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_pie, qOverload<>(&QWidget::update));
    // The footers follow the data set itself (SeguidorPie), not the model's row signals.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        sigueDataSet();
        marcaPie();
        seleccionaActual();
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
    if (field == nullptr || !field->dataSet().isActive()) {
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
    ordenaIndice(campos, campos, ds);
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
    const int ancho = QFontMetrics(negrita).horizontalAdvance(GridSummary::texto(muestra)) + 12;
    if (columnWidth(column) < ancho) {
        setColumnWidth(column, ancho);
    }
    marcaPie();
}

void VelaGrid::setFooterVisible(bool visible)
{
    if (visible == m_pieVisible) {
        return;
    }
    m_pieVisible = visible;
    m_pie->setVisible(visible);
    updateGeometries();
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
void VelaGrid::updateGeometries()
{
    if (m_ajustando) {
        return;
    }
    m_ajustando = true;
    QTableView::updateGeometries();
    if (m_pieVisible) {
        const int alto = fontMetrics().height() + 8;
        const QMargins m = viewportMargins();
        setViewportMargins(m.left(), m.top(), m.right(), alto);
        const QRect vp = viewport()->geometry();
        m_pie->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), alto);
        m_pie->raise();
    }
    m_ajustando = false;
}

void VelaGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) {
        m_pie->update();
    }
}

} // namespace cardo
