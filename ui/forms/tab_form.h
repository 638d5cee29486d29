#pragma once

#include <QPointer>
#include <QWidget>

class QTabWidget;

namespace cardo {

class BaseConsulta;

// The tab of the main window's page control in which one query screen is docked.
class TabForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TabForm(QTabWidget *pageControl);

    BaseConsulta *forma() const { return m_forma; }
    // Docks the screen: the tab takes its caption and help topic, the screen becomes the tab's
    // child and knows its tab. Nothing when it is the screen already docked.
    void setForma(BaseConsulta *forma);
    // Shows the docked screen and makes this tab the active page.
    void abreForma();
    // The screen forgets its tab and closes.
    void cierraForma();
    // A tab taken out of the page control with its screen kept in it goes back as the last tab,
    // with the screen's caption, and the screen knows its tab again.
    void acoplaDeNuevo();

private:
    QTabWidget *m_pageControl;
    QPointer<BaseConsulta> m_forma;
};

} // namespace cardo
