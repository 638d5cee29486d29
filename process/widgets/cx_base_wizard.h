#pragma once

#include "foundation/vela_params.h"
#include "process/widgets/cx_wizard_basico.h"

namespace cardo {

class DmBaseGlobal;

// The base of the process wizards: the parameters handed to the starter, the descriptions of
// them that the summary page shows, and the execution. A wizard fills both lists in
// cargaParametros (called when the summary page is entered) and calls its starter in
// ejecutarWizard; a failure there is shown and leaves the wizard open.
class CxBaseWizard : public CxWizardBasico
{
    Q_OBJECT
public:
    explicit CxBaseWizard(QWidget *parent = nullptr);
    ~CxBaseWizard() override;

    // The company's global settings, where the wizard keeps its defaults: every control that
    // carries a setting's number (setNumeroGlobal) is loaded from it when the wizard is shown
    // and saved back after a successful run. Not owned; without one nothing is kept.
    void setGlobal(DmBaseGlobal *global) { m_global = global; }
    VelaParams &globales() { return m_globales; }
    void cargaDefaults();
    void descargaDefaults();
    // The descriptions of the wizard open last (the header of the verification grid's
    // printouts); nullptr when none is open.
    static const VelaParams *descripcionesWizard();

    VelaParams &parameterList() { return m_parameterList; }
    VelaParams &descripciones() { return m_descripciones; }
    int paramInicial() const { return m_paramInicial; }
    void setParamInicial(int value) { m_paramInicial = value; }
    void setParametrosControl(QWidget *control) { m_parametrosControl = control; }

    // Shows the error with the wizard's caption and gives the focus to the control; false, for
    // the move handlers' CanMove.
    bool errorEnControl(const QString &mensaje, QWidget *control);
    // Rebuilds the summary page from the descriptions.
    void muestraResumen();

protected:
    void showEvent(QShowEvent *event) override;
    virtual void cargaParametros() {}
    // After the summary page was rebuilt.
    virtual void alMostrarResumen() {}
    // Calls the starter; true once the process was started.
    virtual bool ejecutarWizard() = 0;
    // Asked on Apply before anything runs; false leaves the wizard open to apply again.
    virtual bool confirmaEjecucion() { return true; }
    // After a successful execution: closes the wizard.
    virtual void terminaWizard();
    void enfocaParametro();

private:
    void wizardAfterMove();
    void wizardAlEjecutar(bool &lOk);

    QWidget *m_parametrosControl = nullptr;
    VelaParams m_parameterList;
    VelaParams m_descripciones;
    VelaParams m_globales;
    DmBaseGlobal *m_global = nullptr;
    int m_paramInicial = 0;
};

// Shows the wizard modally; true when it executed its process.
bool muestraWizard(CxBaseWizard &wizard);

} // namespace cardo
