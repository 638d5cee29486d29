#pragma once

#include "nomina/widgets/wizards_anuales.h"

class QLineEdit;
class QPlainTextEdit;

namespace cardo {

class VelaFecha;

// "Diferencias ISR a Nómina" (process 57): the year's ISR differences sent to the active payroll
// as exceptions of four concepts, or to loans of four loan types; the page of the method not
// chosen leaves the page sequence.
class WizNomISPTAnualPago final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomISPTAnualPago(const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);

    QWidget *paginaInicio() const { return m_inicio; }
    QWidget *paginaPrestamo() const { return m_prestamo; }
    QSpinBox *year() const { return m_year; }
    QRadioButton *nomina() const { return m_nomina; }
    QRadioButton *prestamos() const { return m_prestamos; }
    VelaKeyLookup *concepto(int i) const { return m_conceptos.at(std::size_t(i)); }
    VelaKeyLookup *tipoPrestamo(int i) const { return m_tipos.at(std::size_t(i)); }
    QLineEdit *referencia() const { return m_referencia; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void aplicaMetodo();

    ContextoWizardsAnuales m_contexto;
    QWidget *m_inicio;
    QWidget *m_prestamo;
    QSpinBox *m_year;
    QRadioButton *m_nomina;
    QRadioButton *m_prestamos;
    std::array<VelaKeyLookup *, 4> m_conceptos = {};
    std::array<VelaKeyLookup *, 4> m_tipos = {};
    VelaFecha *m_inicioCompensa;
    QLineEdit *m_referencia;
    QPlainTextEdit *m_formula;
};

} // namespace cardo
