#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace cardo {

// A framed group of radio buttons, one per item, read and set by the position of the chosen
// item (-1 when none is chosen).
class VelaRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit VelaRadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    int itemIndex() const;
    // An index outside the items leaves none chosen.
    void setItemIndex(int index);
    QRadioButton *boton(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QStringList m_items;
    QButtonGroup *m_grupo;
};

} // namespace cardo
