#pragma once

#include "process/widgets/base_cx_wizard_filtro.h"

namespace cardo {

class ArrancadoresProcesos;
class DmBaseGlobal;
class DmProcesos;

// What the payroll process wizards reach of the session: the process module and its starters,
// the session (the active period and values), the company settings that keep the wizards'
// defaults and the stored conditions of the employee filter. None is owned.
struct ContextoWizardNomina
{
    DmProcesos *procesos = nullptr;
    ArrancadoresProcesos *arrancadores = nullptr;
    DmCliente *cliente = nullptr;
    DmBaseGlobal *global = nullptr;
    VelaLookupDataSet *condiciones = nullptr;
};

// The base of the payroll process wizards that choose the payroll type, year and number
// themselves, or need no payroll at all: it shows no active period and refuses no move for the
// session's payroll type.
//
// A wizard names its starter (setArrancador): the base then fetches the verification list
// through it, shows it in the employee grid (it counts as verified only when the user took
// employees out), and runs the process with the parameters and, when verified, that list.
// Wizards add their pages, parameters and checks (wizardBeforeMove).
class WizNomBasico : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    explicit WizNomBasico(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    const ContextoWizardNomina &contexto() const { return m_contexto; }
    const char *arrancador() const { return m_arrancador; }

protected:
    // The wizard's own checks of a move.
    virtual void wizardBeforeMove(int &iNewPage, bool &canMove);
    // The moves pass here first; the active-period base refuses an invalid payroll type.
    virtual void beforeMove(int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); }
    // The starter that fetches the verification list and runs the process.
    void setArrancador(const char *arrancador) { m_arrancador = arrancador; }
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
};

} // namespace cardo
