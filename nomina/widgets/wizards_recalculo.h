#pragma once

#include "nomina/widgets/wizards_anuales.h"

namespace cardo {

class VelaKeyLookup;

// "Recalcular Ahorros" (process 203) and "Recalcular Préstamos" (process 206): the balances of all
// the savings or loans of the chosen employees, or of one type, recomputed from the posted
// payrolls. The adjustment has no bulk undo: Apply asks first, and No keeps every value.
class WizNomRecalculo final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomRecalculo(bool prestamos, const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);

    bool prestamos() const { return m_prestamos; }
    QRadioButton *todos() const { return m_todos; }
    QRadioButton *soloUno() const { return m_soloUno; }
    VelaKeyLookup *tipo() const { return m_tipo; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool confirmaEjecucion() override;

private:
    bool m_prestamos;
    ContextoWizardsAnuales m_contexto;
    QRadioButton *m_todos;
    QRadioButton *m_soloUno;
    VelaKeyLookup *m_tipo;
};

} // namespace cardo
