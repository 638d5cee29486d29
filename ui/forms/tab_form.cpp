/*
 * Docks one query screen in a page of a QTabWidget and keeps the link between them in step:
 * setForma and acoplaDeNuevo give the screen its tab, cierraForma takes it away. The page control
 * may be null, and m_forma turns null by itself when the screen is destroyed, hence the checks.
 */
#include "ui/forms/tab_form.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "ui/forms/base_consulta.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

TabForm::TabForm(QTabWidget *pageControl)
    : QWidget(pageControl)
    , m_pageControl(pageControl)
{
    setObjectName(QStringLiteral("TabForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_pageControl != nullptr) {
        // The page has no caption until setForma copies the screen's title.
        m_pageControl->addTab(this, QString());
    }
}

void TabForm::setForma(BaseConsulta *forma)
{
    if (forma == m_forma) {
        return;
    }
    m_forma = forma;
    if (forma == nullptr) {
        return;
    }
    if (m_pageControl != nullptr) {
        const int index = m_pageControl->indexOf(this);
        m_pageControl->setTabText(index, forma->windowTitle());
    }
    setContextoAyuda(this, contextoAyuda(forma));
    // setParent() hides the screen and makes it a plain child widget; abreForma shows it if it is
    // still hidden.
    forma->setParent(this, Qt::Widget);
    layout()->addWidget(forma);
    forma->setPestania(this);
}

void TabForm::abreForma()
{
    if (m_forma != nullptr && m_forma->isHidden()) {
        m_forma->show();
    }
    if (m_pageControl != nullptr) {
        m_pageControl->setCurrentWidget(this);
    }
}

void TabForm::cierraForma()
{
    if (m_forma != nullptr) {
        // The link is cut first, so whatever close() sets off finds the screen without a tab.
        m_forma->setPestania(nullptr);
        m_forma->close();
    }
}

void TabForm::acoplaDeNuevo()
{
    if (m_pageControl != nullptr) {
        m_pageControl->addTab(this, m_forma != nullptr ? m_forma->windowTitle() : QString());
    }
    if (m_forma != nullptr) {
        m_forma->setPestania(this);
    }
}

} // namespace cardo
