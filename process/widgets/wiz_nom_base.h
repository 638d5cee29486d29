#pragma once

#include "process/widgets/wiz_nom_basico.h"

class QGroupBox;

namespace cardo {

class VelaTextBox;

// The base of the wizards that act on the session's active payroll period. The first page shows
// that period (type, number, description, month, status and dates), the summary names it
// ("Periodo"), and no page can be left while the session has no valid payroll type.
//
// The verification list, the starter and the wizard's own checks are those of WizNomBasico.
class WizNomBase : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomBase(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QGroupBox *grupoNomina() const { return m_grupoNomina; }
    VelaTextBox *tipoNomina() const { return m_tipoNomina; }
    VelaTextBox *numeroNomina() const { return m_numeroNomina; }
    VelaTextBox *descripcionNomina() const { return m_descripcion; }
    VelaTextBox *mesNomina() const { return m_mesNomina; }
    VelaTextBox *statusNomina() const { return m_statusNomina; }
    VelaTextBox *fechaInicial() const { return m_fechaInicial; }
    VelaTextBox *fechaFinal() const { return m_fechaFinal; }

    // Rereads the active period into the boxes of the first page.
    void muestraPeriodo();
    // "<payroll type> # <number> de <year>"; the type's text is empty for a negative type.
    static QString tituloPeriodo(const QStringList &tiposNomina, int tipo, int numero, int year);
    // The month's name, empty for a period without a month or with month 13.
    static QString textoMes(int mes);

protected:
    void cargaParametros() override;
    // Refuses every move while the session has no valid payroll type, then the wizard's checks.
    void beforeMove(int &iNewPage, bool &canMove) override;
    // Hides the active period's group on the first page.
    void ocultaPeriodo();

private:
    QGroupBox *m_grupoNomina;
    VelaTextBox *m_tipoNomina;
    VelaTextBox *m_numeroNomina;
    VelaTextBox *m_descripcion;
    VelaTextBox *m_mesNomina;
    VelaTextBox *m_statusNomina;
    VelaTextBox *m_fechaInicial;
    VelaTextBox *m_fechaFinal;
};

} // namespace cardo
