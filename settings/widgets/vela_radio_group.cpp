/*
 * Builds one radio button per item inside a framed box, with the item's position as its id in an
 * exclusive button group, so positions and ids are interchangeable.
 */
#include "settings/widgets/vela_radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

VelaRadioGroup::VelaRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_grupo(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_grupo, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // The group reports both the button going off and the one going on; passing on only the
        // latter gives one signal per new choice, and none when the choice is cleared.
        if (checked) {
            emit itemIndexChanged(id);
        }
    });
}

void VelaRadioGroup::setItems(const QStringList &items)
{
    // Deleting the old buttons also drops the choice, so itemIndex() is -1 until one is set.
    for (QAbstractButton *b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        m_grupo->addButton(b, i);
        layout()->addWidget(b);
    }
}

int VelaRadioGroup::itemIndex() const
{
    return m_grupo->checkedId();
}

void VelaRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_grupo->button(index)) {
        b->setChecked(true);
        return;
    }
    // A group of exclusive buttons cannot uncheck its checked one by itself.
    if (QAbstractButton *actual = m_grupo->checkedButton()) {
        m_grupo->setExclusive(false);
        actual->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

QRadioButton *VelaRadioGroup::boton(int index) const
{
    return qobject_cast<QRadioButton *>(m_grupo->button(index));
}

} // namespace cardo
