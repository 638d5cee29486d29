#pragma once

#include "process/widgets/base_cx_wizard_filtro.h"
#include "process/widgets/base_grid_select.h"

#include <functional>

class QRadioButton;

namespace cardo {

class ClientDataSet;
class VelaKeyCombo;
class VelaNumero;
class VelaTextBox;

// What the Infonavit adjustment wizard needs of the session and the process module.
struct ContextoAjusteInfonavit
{
    // The loan type in which the differences are deposited, and its description.
    QString tipoPrestamo;
    QString descripcionPrestamo;
    // The year of the active payroll period and the active IMSS month.
    int year = 0;
    int mesImss = 0;
    // Fills the list with the credits that the parameters keep.
    std::function<void(VelaParams &parametros)> getLista;
    // The list that getLista fills and the verification grid prunes; not owned.
    ClientDataSet *lista = nullptr;
    // Starts the process; with verificada the rows left in the list travel, otherwise the
    // server applies the filters. True once it started.
    std::function<bool(const VelaParams &parametros, bool verificada)> arranca;
};

// The verification grid of the adjustment: one row per credit with its amounts.
class ImssAjusteInfonavitGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit ImssAjusteInfonavitGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// "Ajuste de Retención INFONAVIT" (process 149): compares, per credit, what payroll retained in
// a two-month period with what the institute charges and deposits the difference as a loan.
class WizImssAjusteInfonavit final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    explicit WizImssAjusteInfonavit(ContextoAjusteInfonavit contexto, QWidget *parent = nullptr);

    VelaTextBox *noTipoPrestamo() const { return m_noTipoPrestamo; }
    VelaTextBox *tipoPrestamo() const { return m_tipoPrestamo; }
    VelaNumero *year() const { return m_year; }
    VelaKeyCombo *bimestre() const { return m_bimestre; }
    QRadioButton *reemplazar() const { return m_reemplazar; }
    QRadioButton *dejarAnterior() const { return m_dejarAnterior; }
    VelaNumero *tolerancia() const { return m_tolerancia; }

    // The two-month period (1-6) of a month.
    static int bimestreDeMes(int mes);

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    void cargaListaVerificacion() override;
    bool verificar() override;
    int renglonesVerificados() const override;
    bool ejecutarWizard() override;

private:
    void wizardBeforeMove(int &iNewPage, bool &canMove);

    ContextoAjusteInfonavit m_contexto;
    VelaTextBox *m_noTipoPrestamo;
    VelaTextBox *m_tipoPrestamo;
    VelaNumero *m_year;
    VelaKeyCombo *m_bimestre;
    QRadioButton *m_reemplazar;
    QRadioButton *m_dejarAnterior;
    VelaNumero *m_tolerancia;
};

} // namespace cardo
