#pragma once

#include <QTreeWidget>

namespace cardo {

// The tree of a page of the navigation bar. An item view repaints its whole viewport each time its
// window gains or loses the focus, for the rows it draws in the colours of the window's state; a
// tree whose palette gives both states the same colours (the skin styles no active state) looks the
// same either way and is not repainted for it: every modal dialog would repaint it twice.
class ArbolNavegacion final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    bool viewportEvent(QEvent *event) override;
};

} // namespace cardo
