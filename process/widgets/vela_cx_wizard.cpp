/*
 * Moves a wizard through the pages of a stack and tracks whether it is entering data, executing,
 * executed or cancelled. Next and Back record the direction in m_adelante, and a successful page
 * change goes through activa, which then raises the after-move handler. Next also asks the
 * before-move handler for its target page. The stack must be set first: without one, or with an
 * empty one, navigation does nothing.
 */
#include "process/widgets/vela_cx_wizard.h"

#include <QStackedWidget>

namespace cardo {

VelaCXWizard::VelaCXWizard(QObject *parent)
    : QObject(parent)
{}

void VelaCXWizard::setPageControl(QStackedWidget *value)
{
    m_pageControl = value;
    if (value != nullptr) {
        // The stack is not owned, so its destruction clears the pointer and preparado turns false.
        // Passing this as context ends the connection when the wizard dies first.
        connect(value, &QObject::destroyed, this, [this] { m_pageControl = nullptr; });
    }
}

bool VelaCXWizard::preparado() const
{
    return m_pageControl != nullptr && m_pageControl->count() > 0;
}

int VelaCXWizard::paginaActual() const
{
    return m_pageControl ? m_pageControl->currentIndex() : -1;
}

int VelaCXWizard::ultimaPagina() const
{
    // An empty stack gives 0 - 1 = -1, the same answer as no stack.
    return m_pageControl ? m_pageControl->count() - 1 : -1;
}

void VelaCXWizard::reset()
{
    m_adelante = false;
    m_estado = WizardState::wzDataEntry;
}

void VelaCXWizard::activa(int pagina)
{
    // An index outside 0..count-1 leaves the page alone and raises no after-move event; with 3
    // pages, 3 is refused.
    if (!preparado() || pagina < 0 || pagina >= m_pageControl->count()) {
        return;
    }
    m_pageControl->setCurrentIndex(pagina);
    if (m_afterMove) {
        m_afterMove();
    }
}

void VelaCXWizard::primero()
{
    if (preparado()) {
        activa(0);
    }
}

void VelaCXWizard::anterior()
{
    // saltarAtras sets the direction to backwards even on page 0, where no move follows. The
    // before-move handler is not asked.
    if (preparado() && saltarAtras(Boton::Back) && paginaActual() > 0) {
        activa(paginaActual() - 1);
    }
}

bool VelaCXWizard::siguiente()
{
    return preparado() && saltarAdelanteEspecial(Boton::Next);
}

void VelaCXWizard::ejecutar()
{
    const WizardState anterior = m_estado;
    m_estado = WizardState::wzExecuting;
    bool lOk = true;
    try {
        if (m_alEjecutar) {
            m_alEjecutar(lOk);
        }
    } catch (...) {
        // A handler that throws must not leave the wizard in wzExecuting, so the earlier state
        // returns before the exception goes on.
        m_estado = anterior;
        throw;
    }
    // A handler that clears lOk puts the wizard back where it was, for example in wzDataEntry;
    // with no handler it counts as executed.
    m_estado = lOk ? WizardState::wzExecuted : anterior;
}

void VelaCXWizard::cancelar()
{
    bool lOk = true;
    if (m_alCancelar) {
        m_alCancelar(lOk);
    }
    if (lOk) {
        m_estado = WizardState::wzCanceled;
    }
}

bool VelaCXWizard::esPaginaActual(int pagina) const
{
    return preparado() && paginaActual() == pagina;
}

bool VelaCXWizard::saltarAdelante(int iNewPageIndex)
{
    bool canMove = true;
    m_adelante = paginaActual() < iNewPageIndex;
    if (m_adelante && m_beforeMove) {
        // The handler gets a copy of the index, so a target it writes here is dropped and only
        // canMove counts.
        int destino = iNewPageIndex;
        m_beforeMove(destino, canMove);
    }
    return !canMove;
}

bool VelaCXWizard::saltar(int iNewPageIndex)
{
    bool canMove = true;
    m_adelante = paginaActual() < iNewPageIndex;
    if (m_beforeMove) {
        int destino = iNewPageIndex;
        m_beforeMove(destino, canMove);
    }
    return canMove;
}

bool VelaCXWizard::saltarAdelanteEspecial(Boton boton)
{
    bool canMove = true;
    m_adelante = boton == Boton::Next;
    // Without a handler the target stays the current page.
    int destino = paginaActual();
    if (m_adelante && m_beforeMove) {
        m_beforeMove(destino, canMove);
    }
    // The handler must both allow the move and change destino: from page 2, leaving destino at 2
    // moves nothing, while 4 activates page 4.
    if (canMove && m_adelante && destino != paginaActual()) {
        activa(destino);
    }
    // True means the step was handled here, not that the page changed.
    return true;
}

bool VelaCXWizard::saltarAtrasEspecial(Boton boton)
{
    m_adelante = boton == Boton::Next;
    int destino = paginaActual();
    bool canMove = true;
    if (!m_adelante && m_beforeMove) {
        m_beforeMove(destino, canMove);
    }
    if (paginaActual() > 0 && destino != paginaActual()) {
        activa(destino);
    }
    return true;
}

bool VelaCXWizard::saltarAtras(Boton boton)
{
    m_adelante = boton == Boton::Next;
    return boton == Boton::Back;
}

} // namespace cardo
