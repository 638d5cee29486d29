#pragma once

#include "process/widgets/base_cx_wizard_filtro.h"

class QGroupBox;

namespace cardo {

class ArrancadoresProcesos;
class DmBaseGlobal;
class DmProcesos;
class VelaTextBox;

// What the wizards of the active period reach of the session: the process module and its
// starters, the session (the active period and values), the company settings that keep the
// wizards' defaults and the stored conditions of the employee filter. None is owned.
struct ContextoWizardNomina
{
    DmProcesos *procesos = nullptr;
    ArrancadoresProcesos *arrancadores = nullptr;
    DmCliente *cliente = nullptr;
    DmBaseGlobal *global = nullptr;
    VelaLookupDataSet *condiciones = nullptr;
};

// The base of the wizards that act on the session's active payroll period. The first page shows
// that period (type, number, description, month, status and dates), the summary names it
// ("Periodo"), and no page can be left while the session has no valid payroll type.
//
// A wizard names its starter (setArrancador): the base then fetches the verification list
// through it, shows it in the employee grid (it counts as verified only when the user took
// employees out), and runs the process with the parameters and, when verified, that list.
// Wizards add their pages, parameters and checks (wizardBeforeMove).
class WizNomBase : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    explicit WizNomBase(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    const ContextoWizardNomina &contexto() const { return m_contexto; }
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
    // The wizard's own checks of a move, once the payroll type is valid.
    virtual void wizardBeforeMove(int &iNewPage, bool &canMove);
    // The starter that fetches the verification list and runs the process.
    void setArrancador(const char *arrancador) { m_arrancador = arrancador; }
    // Hides the active period's group on the first page.
    void ocultaPeriodo();
    // Inserts a page with its header right before the filter page (or the summary when the
    // filter page is out); returns its index.
    int agregaPaginaAntesDeFiltros(QWidget *pagina, const QString &titulo, const QString &descripcion);
    bool verificar() override;
    void cargaListaVerificacion() override;
    int renglonesVerificados() const override;
    bool ejecutarWizard() override;

private:
    ContextoWizardNomina m_contexto;
    const char *m_arrancador = nullptr;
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
