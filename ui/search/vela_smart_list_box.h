#pragma once

#include <QListWidget>
#include <QPointer>

#include <functional>

namespace cardo {

class VelaSmartLists;

// Which list of a two-list chooser a list box is.
enum class ListBoxSmartLists { lbDisponibles, lbEscogidos };

// A list box of a two-list chooser. Each item is a text with an object (Qt::UserRole data). The
// form may give its own click and double-click handlers; the chooser fills in the ones left
// empty.
class VelaSmartListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit VelaSmartListBox(QWidget *parent = nullptr);
    ~VelaSmartListBox() override;

    ListBoxSmartLists tipo() const { return m_tipo; }
    VelaSmartLists *smartLists() const;
    void setUp(ListBoxSmartLists tipo, VelaSmartLists *smartLists);
    void desliga();

    std::function<void()> alClick;
    std::function<void()> alDobleClick;

    // An item's text with its object appended at the end or inserted at a row.
    void agrega(const QString &texto, const QVariant &objeto = {});
    static QVariant objeto(const QListWidgetItem *item);

private:
    ListBoxSmartLists m_tipo = ListBoxSmartLists::lbDisponibles;
    QPointer<VelaSmartLists> m_smartLists;
};

} // namespace cardo
