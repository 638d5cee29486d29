#pragma once

#include "nomina/simulacion_nomina.h"
#include "process/widgets/base_cx_wizard_filtro.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;

namespace cardo {

class VelaFecha;

// What the simulation wizard reaches: the engine (not owned), the session, the company settings
// that keep its defaults and the payroll concepts ("CO_NUMERO", "CO_DESCRIP").
struct ContextoWizardSimulacion
{
    DmCalculoNominaContinua *motor = nullptr;
    DmCliente *cliente = nullptr;
    DmBaseGlobal *global = nullptr;
    // The scenarios as the server lists them ("EscenarioCodigo", "EscenarioDesc", "EscenarioYear",
    // "EscenarioMesIni", "EscenarioMesFin").
    std::function<OleVariant()> escenarios;
    std::function<std::vector<std::pair<int, QString>>()> conceptos;
};

// "Simulación de Nómina" (process 219): the scenario fixes the year and the months; the year-end
// bonus and the profit sharing may be calculated and paid in a chosen month. The run goes in the
// wizard's own window, step by step with its progress on the bar. While it runs, Cancel, Esc and
// closing the window only ask the run to stop at its next step; the outcome (done, with errors,
// cancelled) is told in a box and the wizard then closes. The engine's callbacks are cleared when
// the run ends and when the wizard goes, so none reaches a wizard that no longer exists.
class WizNominaContinuaSimulacion final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    explicit WizNominaContinuaSimulacion(ContextoWizardSimulacion contexto, QWidget *parent = nullptr);
    ~WizNominaContinuaSimulacion() override;

    QSpinBox *year() const { return m_year; }
    QComboBox *mesInicial() const { return m_mesInicial; }
    QComboBox *mesFinal() const { return m_mesFinal; }
    QComboBox *escenario() const { return m_escenario; }
    QCheckBox *calcularAguinaldo() const { return m_aguinaldo; }
    QComboBox *mesAguinaldo() const { return m_mesAguinaldo; }
    QCheckBox *calcularPTU() const { return m_ptu; }
    QDoubleSpinBox *utilidad() const { return m_utilidad; }
    QPlainTextEdit *sumaDias() const { return m_sumaDias; }
    QPlainTextEdit *percepciones() const { return m_percepciones; }
    QComboBox *concepto() const { return m_concepto; }
    QComboBox *mesPTU() const { return m_mesPTU; }
    QWidget *paginaAguinaldo() const { return m_paginaAguinaldo; }
    QWidget *paginaPTU() const { return m_paginaPTU; }
    QProgressBar *barra() const { return m_barra; }
    QLabel *textoAvance() const { return m_avance; }
    bool corriendo() const { return m_corriendo; }
    // Chooses the scenario of that code, as picking it in the list does.
    void eligeEscenario(const QString &codigo);
    // The run's steps go on their own (corre) unless set to false, when the caller drives them.
    void setPasosAutomaticos(bool value) { m_automatico = value; }
    const VelaParams &parametrosAguinaldo() const { return m_parametrosAguinaldo; }
    const VelaParams &parametrosPTU() const { return m_parametrosPTU; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void cargaParametros() override;
    bool verificar() override { return false; }
    void cargaListaVerificacion() override {}
    bool ejecutarWizard() override;
    void terminaWizard() override;

private:
    void beforeMove(int &iNewPage, bool &canMove);
    void llenaEscenarios();
    void pideCancelar();
    void alTerminar();
    void avance(const QString &mensaje, int paso, bool &continuar);

    ContextoWizardSimulacion m_contexto;
    VelaParams m_parametrosAguinaldo;
    VelaParams m_parametrosPTU;
    QSpinBox *m_year;
    QComboBox *m_mesInicial;
    QComboBox *m_mesFinal;
    QComboBox *m_escenario;
    QWidget *m_paginaAguinaldo;
    QCheckBox *m_aguinaldo;
    QComboBox *m_mesAguinaldo;
    QComboBox *m_periodoAguinaldo;
    VelaFecha *m_fechaIni;
    VelaFecha *m_fechaFin;
    QPlainTextEdit *m_faltas;
    QPlainTextEdit *m_incapacidades;
    QPlainTextEdit *m_anticipos;
    QRadioButton *m_porIngreso;
    QRadioButton *m_porAntiguedad;
    QWidget *m_paginaPTU;
    QCheckBox *m_ptu;
    QComboBox *m_mesPTU;
    QComboBox *m_periodoPTU;
    QDoubleSpinBox *m_utilidad;
    QDoubleSpinBox *m_salarioTope;
    QPlainTextEdit *m_sumaDias;
    QPlainTextEdit *m_percepciones;
    QPlainTextEdit *m_director;
    QPlainTextEdit *m_planta;
    QPlainTextEdit *m_eventual;
    QComboBox *m_concepto;
    QLabel *m_avance;
    QProgressBar *m_barra;
    bool m_corriendo = false;
    bool m_cancelado = false;
    bool m_automatico = true;
};

} // namespace cardo
