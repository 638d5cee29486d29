#pragma once

#include <QObject>

#include <functional>

class QStackedWidget;

namespace cardo {

enum class WizardState : quint8 { wzDataEntry, wzExecuting, wzExecuted, wzCanceled };

// The controller of a wizard's pages: its state (entering data, executing, executed,
// cancelled), the move, execute and cancel events, and the special skips with which a wizard
// chooses the target page of Next and Back itself. It drives a stack of pages that it does not own.
class VelaCXWizard final : public QObject
{
    Q_OBJECT
public:
    enum class Boton { Back, Next };
    using ConfirmEvent = std::function<void(bool &lOk)>;
    using WizardMove = std::function<void(int &iNewPage, bool &canMove)>;

    explicit VelaCXWizard(QObject *parent = nullptr);

    QStackedWidget *pageControl() const { return m_pageControl; }
    void setPageControl(QStackedWidget *value);
    void setAlEjecutar(ConfirmEvent value) { m_alEjecutar = std::move(value); }
    void setAlCancelar(ConfirmEvent value) { m_alCancelar = std::move(value); }
    void setAfterMove(std::function<void()> value) { m_afterMove = std::move(value); }
    void setBeforeMove(WizardMove value) { m_beforeMove = std::move(value); }
    bool saltoEspecial() const { return m_saltoEspecial; }
    void setSaltoEspecial(bool value) { m_saltoEspecial = value; }

    WizardState estado() const { return m_estado; }
    bool adelante() const { return m_adelante; }
    bool capturando() const { return m_estado == WizardState::wzDataEntry; }
    bool ejecutando() const { return m_estado == WizardState::wzExecuting; }
    bool ejecutado() const { return m_estado == WizardState::wzExecuted; }
    bool cancelado() const { return m_estado == WizardState::wzCanceled; }
    bool preparado() const;
    int paginaActual() const;
    int ultimaPagina() const;

    void reset();
    void primero();
    void anterior();
    bool siguiente();
    void ejecutar();
    void cancelar();
    bool esPaginaActual(int pagina) const;
    // The handled flag of a plain Next: true when BeforeMove refused the move.
    bool saltarAdelante(int iNewPageIndex);
    bool saltar(int iNewPageIndex);
    bool saltarAdelanteEspecial(Boton boton);
    bool saltarAtrasEspecial(Boton boton);
    bool saltarAtras(Boton boton);
    // Activates a page and raises AfterMove.
    void activa(int pagina);

private:
    bool m_saltoEspecial = false;
    bool m_adelante = false;
    QStackedWidget *m_pageControl = nullptr;
    ConfirmEvent m_alEjecutar;
    ConfirmEvent m_alCancelar;
    std::function<void()> m_afterMove;
    WizardMove m_beforeMove;
    WizardState m_estado = WizardState::wzDataEntry;
};

} // namespace cardo
