#include "ui/forms/tests/revision_pantalla.h"

#include "foundation/field.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace cardo {

namespace {

// Looked for as a fragment, so a longer text that contains it counts as well.
const QString kSinCodigo = QStringLiteral("???");

// Climbs from the widget to the root and prepends each step, so the path reads from the root down.
// Unnamed widgets give their class name: a label "titulo" in an unnamed QWidget under "Forma"
// becomes Forma/QWidget/titulo.
QString rutaWidget(const QWidget &raiz, const QWidget *w)
{
    QStringList partes;
    for (const QWidget *p = w; p != nullptr && p != &raiz; p = p->parentWidget()) {
        partes.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                 : p->objectName());
    }
    partes.prepend(raiz.objectName().isEmpty() ? QString::fromLatin1(raiz.metaObject()->className())
                                               : raiz.objectName());
    return partes.join(u'/');
}

// A field name that reads as a title of its own ("RFC", "CURP") is no raw name.
bool esNombreCrudo(const QString &titulo, const Field &campo)
{
    // The title must equal the field name, letter for letter. After that TB_CODIGO is raw by its
    // underscore and NOMBRE by being upper case with more than 4 letters, while CURP, with exactly
    // 4, passes.
    return titulo == campo.fieldName() &&
           (titulo.contains(u'_') || (titulo.size() > 4 && titulo == titulo.toUpper()));
}

// Inside the view of a scroll area, or part of a composite control that lays out its own parts.
bool esInterno(const QWidget &w)
{
    // Starts at the parent, so a combo box or a scroll area is itself still checked, and just what
    // lies inside it is skipped.
    for (const QWidget *p = w.parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QHeaderView *>(p) ||
            qobject_cast<const QTabBar *>(p)) {
            return true;
        }
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            area != nullptr && area->viewport() == p) {
            return true;
        }
    }
    return false;
}

void revisaGrid(const QWidget &raiz, const QTableView &grid, QStringList &problemas)
{
    const QAbstractItemModel *modelo = grid.model();
    if (modelo == nullptr) {
        return;
    }
    // Null for other kinds of model; the raw name check is then left out, because there is no
    // field to compare with.
    const auto *dsModelo = qobject_cast<const DataSetTableModel *>(modelo);
    const QHeaderView *header = grid.horizontalHeader();
    const int margen = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString ruta = rutaWidget(raiz, &grid);
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (grid.isColumnHidden(c) || header->isSectionHidden(c)) {
            continue;
        }
        const QString titulo = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const Field *campo = dsModelo != nullptr ? dsModelo->fieldAt(c) : nullptr;
        if (campo != nullptr && esNombreCrudo(titulo, *campo)) {
            problemas << ruta + QStringLiteral(": columna con el nombre del campo ") + titulo;
        }
        // The margin counts on both sides. A title of 60 pixels with a margin of 4 needs 68, so a
        // section of 60 is reported as "60 de 68".
        const int ancho = header->fontMetrics().horizontalAdvance(titulo) + margen;
        if (header->isVisible() && header->sectionSize(c) < ancho) {
            problemas << ruta + QStringLiteral(": título cortado \"%1\" (%2 de %3)")
                                    .arg(titulo)
                                    .arg(header->sectionSize(c))
                                    .arg(ancho);
        }
        if (const auto *vela = qobject_cast<const VelaGrid *>(&grid);
            vela != nullptr && vela->isFooterVisible()) {
            const QString pie = vela->textoPie(c);
            const QWidget *barraPie = vela->findChild<QWidget *>(QStringLiteral("pie"));
            // Measured in bold, in the font of the child named "pie" if there is one and otherwise
            // in the grid's own. The text has the section width less 8 pixels: a section of 80
            // leaves 72, so a total of 75 is reported.
            QFont negrita = barraPie != nullptr ? barraPie->font() : vela->font();
            negrita.setBold(true);
            if (!pie.isEmpty() && header->sectionSize(c) - 8 < QFontMetrics(negrita).horizontalAdvance(pie)) {
                problemas << ruta + QStringLiteral(": pie cortado \"%1\" bajo %2").arg(pie, titulo);
            }
        }
        // Looks at no more than the first 200 rows and stops at the first hit, so a column gives
        // at most one such message. The row in it counts from 1.
        const int renglones = qMin(modelo->rowCount(), 200);
        for (int r = 0; r < renglones; ++r) {
            if (modelo->index(r, c).data(Qt::DisplayRole).toString().contains(kSinCodigo)) {
                problemas
                    << ruta + QStringLiteral(": \"???\" en la columna %1, renglón %2").arg(titulo).arg(r + 1);
                break;
            }
        }
    }
}

// Other classes give an empty string, which can never contain the searched mark.
QString textoDe(const QWidget &w)
{
    if (const auto *l = qobject_cast<const QLabel *>(&w)) {
        return l->text();
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(&w)) {
        return e->text();
    }
    if (const auto *c = qobject_cast<const QComboBox *>(&w)) {
        return c->currentText();
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(&w)) {
        return b->text();
    }
    return {};
}

// The widget shows less than its text needs: its size is below its own hint.
bool estaApretado(const QWidget &w)
{
    // Wrapped and scaled labels are left out, since they adapt their content to the space. The
    // rest are held to their minimum size hint.
    if (const auto *l = qobject_cast<const QLabel *>(&w)) {
        if (l->text().isEmpty() || l->wordWrap() || l->hasScaledContents()) {
            return false;
        }
        const QSize minimo = l->minimumSizeHint();
        return l->width() < minimo.width() || l->height() < minimo.height();
    }
    if (const auto *b = qobject_cast<const QPushButton *>(&w)) {
        // The style's minimum width of a push button is no need of its text, and its padding may
        // overlap the text unseen: what is cut is the text and icon beyond the button's frame.
        if (b->text().isEmpty()) {
            return false;
        }
        // The mnemonic flag keeps the ampersand out of the measure, so "&Salir" is as wide as
        // "Salir". With a text of 50 and an icon of 16 the need is 70; a button 60 wide offers 56
        // and is reported.
        QSize necesita = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (!b->icon().isNull()) {
            necesita.rwidth() += b->iconSize().width() + 4;
        }
        return b->width() - 4 < necesita.width() || b->height() - 2 < necesita.height();
    }
    if (const auto *t = qobject_cast<const QToolButton *>(&w)) {
        // An icon-only button does not draw its text, so that text cannot be cut. Without an icon
        // it is checked like the others.
        if (t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())) {
            return false;
        }
        return t->width() < t->sizeHint().width() || t->height() < t->sizeHint().height();
    }
    // Has to follow the two branches above, because push buttons and tool buttons are also
    // abstract buttons. What reaches it are kinds such as check boxes and radio buttons.
    if (const auto *b = qobject_cast<const QAbstractButton *>(&w)) {
        return !b->text().isEmpty() &&
               (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height());
    }
    if (const auto *c = qobject_cast<const QComboBox *>(&w)) {
        return c->count() > 0 && c->width() < c->sizeHint().width();
    }
    return false;
}

} // namespace

QStringList revisaPantalla(const QWidget &raiz)
{
    QStringList problemas;
    for (const QTableView *grid : raiz.findChildren<QTableView *>()) {
        // Asks whether the grid would show if the root were shown, so pages that are hidden inside
        // the screen are passed over even when the root itself is not on display.
        if (grid->isVisibleTo(&raiz)) {
            revisaGrid(raiz, *grid, problemas);
        }
    }
    for (const QWidget *w : raiz.findChildren<QWidget *>()) {
        // Child windows have their own frame and position, so measuring them against the parent's
        // area would mean nothing.
        if (!w->isVisibleTo(&raiz) || w->isWindow() || esInterno(*w)) {
            continue;
        }
        const QString ruta = rutaWidget(raiz, w);
        if (textoDe(*w).contains(kSinCodigo)) {
            problemas << ruta + QStringLiteral(": \"???\" en \"%1\"").arg(textoDe(*w));
        }
        if (estaApretado(*w)) {
            // The need quoted here is the size hint, whereas labels and push buttons are judged by
            // the narrower measures in estaApretado.
            problemas << ruta + QStringLiteral(": cortado \"%1\" (%2x%3, necesita %4x%5)")
                                    .arg(textoDe(*w))
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(w->sizeHint().width())
                                    .arg(w->sizeHint().height());
        }
        // Comes after the text checks, so a text squeezed to nothing is still reported; an empty
        // rectangle just has no place to compare.
        if (w->width() == 0 || w->height() == 0) {
            continue;
        }
        const QWidget *padre = w->parentWidget();
        // Both rectangles are in the parent's coordinates, with one pixel of tolerance on each
        // side. In a parent 100 wide, a child at x 50 may be 51 wide; with 52 it is reported.
        if (padre != nullptr && !padre->rect().adjusted(-1, -1, 1, 1).contains(w->geometry())) {
            problemas << ruta + QStringLiteral(": se sale de su contenedor (%1,%2 %3x%4 en %5x%6)")
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(padre->width())
                                    .arg(padre->height());
        }
    }
    return problemas;
}

} // namespace cardo
