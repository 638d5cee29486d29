/*
 * Runs a modal chooser over the report list that the data module owns, and prints or opens the row
 * picked. The free functions at the end build the dialog on the stack, set it up and run it; the
 * setters must come before showing, because showEvent is what hands entity and kind to the data
 * module and reloads the list. From then on the list's current row is the choice, and imprime acts
 * on it as often as the user asks. The grid is attached to the list only between showEvent and
 * done.
 */
#include "reportes/widgets/escoge_reporte.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/catalogo/dm_reportes.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Several of these texts hold accented letters in UTF-8, so they are converted with fromUtf8;
// fromLatin1 would garble them.
const char *const kEscogeCaption = "Escoja el Reporte Deseado";
const char *const kEscogeFormas = "Impresión de Formas";
const char *const kEscogeImprimir = "&Imprimir";
const char *const kEscogeImprimirHint = "Impresión del Reporte";
const char *const kEscogeSalir = "&Salir";
const char *const kEscogeSalirHint = "Cerrar Pantalla y Salir";
const char *const kEscogeSinReportes = "No hay Reportes disponibles";
const char *const kEscogeSinFormas = "Esta Pantalla no Cuenta con Impresión de Formas";

// One visible column: the field name, plain ASCII, and the heading, which is UTF-8. The two need
// different conversions to QString.
struct EscogeColumna
{
    const char *campo;
    const char *titulo;
};
// RE_TIPO is not listed, yet EscogeReporteDelegate needs it: the column must stay in the model for
// the icons to be found.
const EscogeColumna kEscogeColumnas[] = {
    {"RE_NOMBRE", "Nombre"},
    {"RE_FECHA", "Modificado"},
    {"US_DESCRIP", "Modificó"},
};

constexpr int kEscogeIcono = 16;
constexpr int kEscogeMinimoIcono = 20;
// Pixels added to the width of a heading's text to get the least width of its column.
constexpr int kEscogeMargenTitulo = 25;

// The small picture of a report kind, drawn in code: a sheet with the kind's letter in its colour.
QPixmap escogeIconoTipo(int tipo)
{
    // Each kind is drawn once and kept for the life of the program, since paint asks for the icon
    // at every repaint of a cell. QPixmap shares its data, so returning it by value is cheap.
    static QHash<int, QPixmap> iconos;
    const auto it = iconos.constFind(tipo);
    if (it != iconos.cend()) {
        return *it;
    }
    struct Dibujo
    {
        const char *letra;
        QColor color;
    };
    static const Dibujo dibujos[] = {
        {"L", QColor(0x2e, 0x7d, 0x32)}, {"F", QColor(0x6a, 0x1b, 0x9a)}, {"E", QColor(0x00, 0x83, 0x8f)},
        {"P", QColor(0xc6, 0x28, 0x28)}, {"C", QColor(0xad, 0x14, 0x57)}, {"R", QColor(0x46, 0x5a, 0x64)},
        {"?", QColor(0x75, 0x75, 0x75)},
    };
    // Kinds 0 to 5 index the table directly and anything else takes the last entry: 2 gives "E",
    // while the -1 of tipoDe gives "?".
    const Dibujo &d = dibujos[tipo >= 0 && tipo < 6 ? tipo : 6];
    QPixmap p(kEscogeIcono, kEscogeIcono);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(d.color, 1));
    pintor.setBrush(Qt::white);
    pintor.drawRoundedRect(QRectF(1.5, 0.5, 12, 14.5), 1.5, 1.5);
    pintor.fillRect(QRectF(2, 1, 11, 4), d.color);
    QFont fuente = QApplication::font();
    fuente.setPixelSize(9);
    fuente.setBold(true);
    pintor.setFont(fuente);
    pintor.setPen(d.color);
    pintor.drawText(QRectF(1.5, 5, 12, 10), Qt::AlignCenter, QString::fromLatin1(d.letra));
    // The painter is closed before the pixmap is copied into the cache and returned, so no copy is
    // made of a pixmap still being painted.
    pintor.end();
    iconos.insert(tipo, p);
    return p;
}

// The name column: the kind's icon at the cell's top left, the text moved right past it. The kind
// is read from the row's RE_TIPO column, shown as its kind's text.
class EscogeReporteDelegate final : public QStyledItemDelegate
{
public:
    // The column is a model column number, fixed for the life of the delegate.
    EscogeReporteDelegate(int columnaTipo, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_columnaTipo(columnaTipo)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Three layers, in this order: the whole cell with its text cleared, the normal cell again
        // from 17 pixels further right, then the icon. Without the first pass the strip under the
        // icon would miss the selection colour; with its text left in, the name would be drawn
        // twice.
        QStyleOptionViewItem fondo = option;
        initStyleOption(&fondo, index);
        fondo.text.clear();
        const QStyle *estilo = option.widget != nullptr ? option.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, option.widget);
        QStyleOptionViewItem texto = option;
        texto.rect.setLeft(option.rect.left() + kEscogeIcono + 1);
        QStyledItemDelegate::paint(painter, texto, index);
        painter->drawPixmap(option.rect.topLeft() + QPoint(1, 1), escogeIconoTipo(tipoDe(index)));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Matches paint: 17 pixels more in width for the shifted text, and at least 18 in height
        // so that the 16 pixel icon has one free pixel above and below. resizeColumnsToContents
        // relies on this width.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setWidth(s.width() + kEscogeIcono + 1);
        s.setHeight(std::max(s.height(), kEscogeIcono + 2));
        return s;
    }

private:
    // The model gives the kind as text, so it is turned back into a number by comparing it with
    // the text of each kind in the fixed list. Text that matches none gives -1, drawn as the "?"
    // sheet.
    int tipoDe(const QModelIndex &index) const
    {
        const QString texto = index.sibling(index.row(), m_columnaTipo).data(Qt::DisplayRole).toString();
        for (int tipo = 0; tipo <= int(TipoReporte::trFuturo); ++tipo) {
            if (obtieneElemento(ListasFijas::lfTipoReporte, tipo) == texto) {
                return tipo;
            }
        }
        return -1;
    }

    int m_columnaTipo;
};

} // namespace

EscogeReporte::EscogeReporte(DmReportes &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EscogeReporte_DevEx"));
    setWindowTitle(QString::fromUtf8(kEscogeCaption));
    setContextoAyuda(this, kAyuda);
    ok()->setText(QString::fromUtf8(kEscogeImprimir));
    ok()->setToolTip(QString::fromUtf8(kEscogeImprimirHint));
    cancelar()->setText(QString::fromUtf8(kEscogeSalir));
    cancelar()->setToolTip(QString::fromUtf8(kEscogeSalirHint));
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(false);
    m_grid->setAgrupamiento(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_grid);
    resize(460, 340);
    // Goes through the button instead of calling imprime, so activating a row does nothing while
    // "Imprimir" is disabled or hidden.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) {
        if (ok()->isVisible() && ok()->isEnabled()) {
            ok()->click();
        }
    });
}

// The list belongs to the data module, so the grid lets go of it here too, for a dialog destroyed
// without passing through done.
EscogeReporte::~EscogeReporte()
{
    m_grid->setDataSet(nullptr);
}

void EscogeReporte::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Both values must be set before refrescar below, as they say which reports the list is to
    // hold.
    m_dm.setTipoReporte(m_tipoReporte);
    m_dm.setEntidadReporte(m_entidad);
    VelaClientDataSet &lista = m_dm.cdsEscogeReporte();
    // The grid is detached during the reload and attached again only if the list ended up open.
    m_grid->setDataSet(nullptr);
    atrapaError(windowTitle(), [&lista] { lista.refrescar(); });
    if (lista.isActive()) {
        m_grid->setDataSet(&lista);
        std::vector<std::pair<QString, QString>> columnas;
        for (const EscogeColumna &c : kEscogeColumnas) {
            columnas.emplace_back(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        }
        m_grid->muestraSoloColumnas(columnas);
        const int fecha = m_grid->tableModel()->columnOf(QStringLiteral("RE_FECHA"));
        if (fecha >= 0) {
            lista.field(QStringLiteral("RE_FECHA")).setAlignment(FieldAlignment::Right);
        }
        const int nombre = m_grid->tableModel()->columnOf(QStringLiteral("RE_NOMBRE"));
        const int tipo = m_grid->tableModel()->columnOf(QStringLiteral("RE_TIPO"));
        // Installed at the first show only; later shows find the delegate and keep it. The grid is
        // its parent and deletes it.
        if (nombre >= 0 && tipo >= 0 && m_grid->itemDelegateForColumn(nombre) == nullptr) {
            m_grid->setItemDelegateForColumn(nombre, new EscogeReporteDelegate(tipo, m_grid));
        }
        // Zero or less means no default. The result of locate is not looked at: a report missing
        // from the list is no error.
        if (m_reporteDefault > 0) {
            lista.locate(QStringLiteral("RE_CODIGO"), m_reporteDefault);
        }
        ajustaColumnas();
    }
    // A list that could not be opened and one without rows are treated alike: nothing to print,
    // grid disabled and the message shown.
    const bool hay = lista.isActive() && !lista.isEmpty();
    ok()->setEnabled(hay);
    m_grid->setEnabled(hay);
    if (hay) {
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        dialogoError(windowTitle(), QString::fromUtf8(kEscogeSinReportes), 0);
    }
}

// Sizes each column to its contents but never below its heading plus the margin. With a heading 60
// pixels wide the minimum is 85: contents of 70 are widened to 85, contents of 120 stay as they
// are. Needs the data set attached, since columns are looked up in the model.
void EscogeReporte::ajustaColumnas()
{
    QHeaderView *cabecera = m_grid->horizontalHeader();
    const QFontMetrics medidas(font());
    m_grid->resizeColumnsToContents();
    for (const EscogeColumna &c : kEscogeColumnas) {
        const int columna = m_grid->tableModel()->columnOf(QString::fromLatin1(c.campo));
        if (columna < 0) {
            continue;
        }
        int minimo = medidas.horizontalAdvance(QString::fromUtf8(c.titulo)) + kEscogeMargenTitulo;
        if (qstrcmp(c.campo, "RE_NOMBRE") == 0) {
            minimo = std::max(minimo, kEscogeMinimoIcono);
        }
        m_grid->setColumnWidth(columna, std::max(minimo, m_grid->columnWidth(columna)));
    }
    // Fixed comes after the widths are set, so the user cannot drag them; the last column takes
    // the space left over.
    cabecera->setSectionResizeMode(QHeaderView::Fixed);
    cabecera->setStretchLastSection(true);
}

// Acts on the current row of the list. With m_imprimeForma the key becomes the record filter of
// the print; otherwise modificar is called on the row. Does nothing on a closed or empty list, so
// it can be called at any time.
void EscogeReporte::imprime()
{
    VelaClientDataSet &lista = m_dm.cdsEscogeReporte();
    if (!lista.isActive() || lista.isEmpty()) {
        return;
    }
    atrapaError(windowTitle(), [this, &lista] {
        if (m_imprimeForma) {
            m_dm.imprimeUnaForma(filtroFormaRegistro(m_llave));
        } else {
            lista.modificar();
        }
    });
}

// The base accept is left out on purpose: calling it would end the dialog after the first print.
void EscogeReporte::accept()
{
    imprime();
}

// Closing releases the shared list before the base class ends the dialog; the next showEvent
// attaches it again.
void EscogeReporte::done(int result)
{
    m_grid->setDataSet(nullptr);
    VelaDlgModal::done(result);
}

void imprimeFormaRegistro(DmReportes &dm, int entidad, const ClientDataSet &dataSet)
{
    const LlaveRegistro llave = llaveParaImprimir(entidad, dataSet);
    // Without a key a form would print for every record of the entity.
    if (llave.vacia()) {
        throw Error(QString::fromUtf8(kEscogeSinFormas));
    }
    escogeFormaImpresion(dm, entidad, TipoReporte::trForma, llave);
}

// The result of ejecutaModal is not needed, because the printing happens inside the dialog while
// it is open.
void escogeFormaImpresion(DmReportes &dm, int entidad, TipoReporte tipo, const LlaveRegistro &llave)
{
    EscogeReporte forma(dm, QApplication::activeWindow());
    forma.setWindowTitle(QString::fromUtf8(kEscogeFormas));
    forma.setEntidad(entidad);
    forma.setTipoReporte(tipo);
    forma.setImprimeForma(true);
    forma.setLlave(llave);
    ejecutaModal(forma);
}

// No key is set here: with setImprimeForma(false), imprime never looks at it.
void muestraEscogeReporte(DmReportes &dm, const QString &caption, int entidad, TipoReporte tipo,
                          int reporteDefault)
{
    EscogeReporte forma(dm, QApplication::activeWindow());
    forma.setWindowTitle(caption);
    forma.setEntidad(entidad);
    forma.setTipoReporte(tipo);
    forma.setReporteDefault(reporteDefault);
    forma.setImprimeForma(false);
    ejecutaModal(forma);
}

} // namespace cardo
