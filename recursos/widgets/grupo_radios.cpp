/*
 * Wraps a QButtonGroup in a titled box where each button's id is its position in the item list, so
 * reading, choosing and focusing all go by that number.
 */
#include "recursos/widgets/grupo_radios.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

GrupoRadios::GrupoRadios(const QString &titulo, const QStringList &items, QWidget *parent)
    : QGroupBox(titulo, parent)
    , m_botones(new QButtonGroup(this))
{
    auto *vertical = new QVBoxLayout(this);
    vertical->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        m_botones->addButton(b, i);
        vertical->addWidget(b);
    }
    connect(m_botones, &QButtonGroup::idClicked, this, &GrupoRadios::cambio);
}

// Gives -1 while no item is checked.
int GrupoRadios::itemIndex() const
{
    return m_botones->checkedId();
}

// An index without a button leaves the choice as it was. cambio is not emitted, since setChecked
// does not raise idClicked.
void GrupoRadios::setItemIndex(int indice)
{
    if (QAbstractButton *b = m_botones->button(indice)) {
        b->setChecked(true);
    }
}

int GrupoRadios::cuantos() const
{
    return int(m_botones->buttons().size());
}

QWidget *GrupoRadios::boton(int indice) const
{
    return m_botones->button(indice);
}

// Falls back to the first item when none is checked; an empty group takes no focus.
void GrupoRadios::enfoca()
{
    QAbstractButton *b = m_botones->checkedButton();
    if (b == nullptr) {
        b = m_botones->button(0);
    }
    if (b != nullptr) {
        b->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace cardo
