#include "ui/forms/barra_edicion.h"

#include "foundation/client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/data/data_source.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace cardo {

// The toolbar's artwork is drawn in code, in the skin's purple, so that it needs no image files.
// Each image is drawn once per process (and again only if the application's font changes): every
// grid dialog builds a bar. fuente is the key of the application's font (a long text put together
// on each call of QFont::key): a bar computes it once for all its glyphs.
static QIcon barraGlyph(const QString &fuente, const QString &simbolo, int puntos = 11)
{
    const QString llave = QStringLiteral("cardo.barra.%1.%2.%3").arg(simbolo).arg(puntos).arg(fuente);
    QPixmap pixmap;
    if (QPixmapCache::find(llave, &pixmap)) {
        return QIcon(pixmap);
    }
    pixmap = QPixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSize(puntos);
    painter.setFont(font);
    painter.setPen(QColor(96, 62, 130));
    painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, simbolo);
    painter.end();
    QPixmapCache::insert(llave, pixmap);
    return QIcon(pixmap);
}

// Glyphs that fonts often lack are drawn as shapes.
enum class BarraFigura { Impresora, Forma, Copia, Portapapeles };

static QIcon barraFigura(BarraFigura figura)
{
    const QString llave = QStringLiteral("cardo.barra.figura.%1").arg(int(figura));
    QPixmap pixmap;
    if (QPixmapCache::find(llave, &pixmap)) {
        return QIcon(pixmap);
    }
    pixmap = QPixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(96, 62, 130);
    painter.setPen(QPen(tinta, 1.2));
    switch (figura) {
    case BarraFigura::Impresora:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.setBrush(QColor(212, 188, 251));
        painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case BarraFigura::Forma:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(3.5, 1.5, 9, 13));
        for (double y : {4.5, 7.5, 10.5}) {
            painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        }
        break;
    case BarraFigura::Copia:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 1.5, 8, 10));
        painter.setBrush(QColor(212, 188, 251));
        painter.drawRect(QRectF(6.5, 4.5, 8, 10));
        break;
    case BarraFigura::Portapapeles:
        painter.setBrush(QColor(212, 188, 251));
        painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5.5, 1.0, 5, 3));
        painter.drawRect(QRectF(6.5, 6.5, 6, 7));
        break;
    }
    painter.end();
    QPixmapCache::insert(llave, pixmap);
    return QIcon(pixmap);
}

QPixmap BarraEdicion::glyphSalida()
{
    QPixmap pixmap(48, 48);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 62, 130), 1.6));
    painter.setBrush(QColor(212, 188, 251));
    painter.drawRect(QRectF(4, 3, 10, 18));
    QPainterPath flecha;
    flecha.moveTo(10, 12);
    flecha.lineTo(20, 12);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(flecha);
    painter.drawLine(QPointF(17, 9), QPointF(20, 12));
    painter.drawLine(QPointF(17, 15), QPointF(20, 12));
    return pixmap;
}

static QAction *barraAccion(QToolBar *barra, const char *nombre, const char *hint, const QIcon &icono)
{
    QAction *accion = barra->addAction(icono, QString::fromUtf8(hint));
    accion->setObjectName(QString::fromLatin1(nombre));
    accion->setToolTip(QString::fromUtf8(hint));
    return accion;
}

BarraEdicion::BarraEdicion(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("BarSuperior"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    const QString fuente = QApplication::font().key();
    const auto glyph = [&fuente](const QString &simbolo, int puntos = 11) {
        return barraGlyph(fuente, simbolo, puntos);
    };

    m_primero = barraAccion(this, "Primero", "Primero", glyph(QStringLiteral("|\u25C0"), 8));
    m_anterior = barraAccion(this, "Anterior", "Anterior", glyph(QStringLiteral("\u25C0"), 9));
    m_siguiente = barraAccion(this, "Siguiente", "Siguiente", glyph(QStringLiteral("\u25B6"), 9));
    m_ultimo = barraAccion(this, "Ultimo", "Último", glyph(QStringLiteral("\u25B6|"), 8));
    addSeparator();
    m_agregar = barraAccion(this, "dxBarButton_AgregarBtn", "Agregar Registro (Shift+Ins)",
                            glyph(QStringLiteral("+"), 14));
    m_borrar = barraAccion(this, "dxBarButton_BorrarBtn", "Borrar Registro (Shift+Del)",
                           glyph(QStringLiteral("\u2212"), 14));
    m_modificar = barraAccion(this, "dxBarButton_ModificarBtn", "Modificar Registro (Ctrl+Ins)",
                              glyph(QStringLiteral("\u270E")));
    m_buscar = barraAccion(this, "dxBarButton_BuscarBtn", "Buscar (Ctrl+B)", glyph(QStringLiteral("?")));
    addSeparator();
    m_imprimir = barraAccion(this, "dxBarButton_ImprimirBtn", "Imprimir (Ctrl+P)",
                             barraFigura(BarraFigura::Impresora));
    m_imprimirForma = barraAccion(this, "dxBarButton_ImprimirFormaBtn", "Imprimir Forma...",
                                  barraFigura(BarraFigura::Forma));
    m_exportar = barraAccion(this, "dxBarButton_ExportarBtn", "Exportar", glyph(QStringLiteral("X")));
    addSeparator();
    m_cortar =
        barraAccion(this, "dxBarButton_CortarBtn", "Cortar ( Ctrl-X)", glyph(QStringLiteral("\u2702")));
    m_copiar =
        barraAccion(this, "dxBarButton_CopiarBtn", "Copiar ( Ctrl-C)", barraFigura(BarraFigura::Copia));
    m_pegar =
        barraAccion(this, "dxBarButton_PegarBtn", "Pegar ( Ctrl-V)", barraFigura(BarraFigura::Portapapeles));
    m_deshacer =
        barraAccion(this, "dxBarButton_UndoBtn", "Deshacer (Ctrl-Z)", glyph(QStringLiteral("\u21B6")));

    connect(m_primero, &QAction::triggered, this, enSlot(this, [this] { navega(-2); }));
    connect(m_anterior, &QAction::triggered, this, enSlot(this, [this] { navega(-1); }));
    connect(m_siguiente, &QAction::triggered, this, enSlot(this, [this] { navega(1); }));
    connect(m_ultimo, &QAction::triggered, this, enSlot(this, [this] { navega(2); }));
    connect(m_cortar, &QAction::triggered, this, [this] { alFoco("cut"); });
    connect(m_copiar, &QAction::triggered, this, [this] { alFoco("copy"); });
    connect(m_pegar, &QAction::triggered, this, [this] { alFoco("paste"); });
    connect(m_deshacer, &QAction::triggered, this, [this] { alFoco("undo"); });
}

void BarraEdicion::setNavegadorEnabled(bool on)
{
    for (QAction *accion : {m_primero, m_anterior, m_siguiente, m_ultimo}) {
        accion->setEnabled(on);
    }
}

void BarraEdicion::navega(int paso)
{
    ClientDataSet *dataSet = m_source != nullptr ? m_source->dataSet() : nullptr;
    if (dataSet == nullptr || !dataSet->isActive()) {
        return;
    }
    switch (paso) {
    case -2:
        dataSet->first();
        break;
    case -1:
        dataSet->prior();
        break;
    case 1:
        dataSet->next();
        break;
    default:
        dataSet->last();
        break;
    }
}

void BarraEdicion::alFoco(const char *slot)
{
    // The edits of the system are line and text edits; each has these four operations as slots.
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr || foco->window() != window()) {
        return;
    }
    if (qobject_cast<QLineEdit *>(foco) != nullptr || qobject_cast<QTextEdit *>(foco) != nullptr ||
        qobject_cast<QPlainTextEdit *>(foco) != nullptr) {
        QMetaObject::invokeMethod(foco, slot);
    }
}

} // namespace cardo
