#pragma once

#include "nomina/widgets/wizards_nomina.h"
#include "process/widgets/wiz_nom_basico.h"

class QLabel;

namespace cardo {

class VelaKeyCombo;

// What the payroll-pair wizards reach besides the payroll wizards' context: the catalogue's
// lookup of a period (whether it exists, and its status).
struct ContextoWizardsPares
{
    ContextoWizardsNomina nomina;
    std::function<bool(int year, int numero, int tipo, int &status)> buscaPeriodo;
};

// The controls of the payrolls named by type, year and number: the type, the original and new
// payrolls and, for the differences, the payroll that receives them.
struct NominasPar
{
    VelaKeyCombo *tipo = nullptr;
    QSpinBox *yearOriginal = nullptr;
    QSpinBox *numeroOriginal = nullptr;
    QSpinBox *yearNuevo = nullptr;
    QSpinBox *numeroNuevo = nullptr;
    QSpinBox *yearDiferencias = nullptr;
    QSpinBox *numeroDiferencias = nullptr;
};

// "Copiar una Nómina hacia otro período" (process 60) and "Calcular Diferencias Entre Dos
// Nóminas" (process 61): payrolls chosen by type, year and number. Before a copy replaces the
// records of the new payroll, that payroll is looked up: it must be defined and not posted.
// The differences' concept range or list is checked to hold integers before it is built.
class WizNomPares final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomPares(int proceso, const ContextoWizardsPares &contexto, QWidget *parent = nullptr);

    int proceso() const { return m_proceso; }
    const NominasPar &nominas() const { return m_nominas; }
    QWidget *paginaConceptos() const { return m_paginaConceptos; }
    QRadioButton *conceptosTodos() const { return m_rbTodos; }
    QRadioButton *conceptosRango() const { return m_rbRango; }
    QRadioButton *conceptosLista() const { return m_rbLista; }
    QLineEdit *conceptoInicial() const { return m_eInicial; }
    QLineEdit *conceptoFinal() const { return m_eFinal; }
    QLineEdit *conceptoLista() const { return m_eLista; }
    QPushButton *buscaLista() const { return m_bLista; }
    // The concept expression of the differences; empty for all concepts.
    QString expresionConceptos() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    bool revisaPares();
    bool revisaDiferencias();
    bool revisaConceptos();
    bool revisaPeriodo(QSpinBox *year, QSpinBox *numero, const char *noDefinido, const char *status,
                       bool bajoCuatro, QWidget *foco);
    void buscaEn(QLineEdit *edit, bool agrega);
    void habilitaConceptos();

    int m_proceso;
    ContextoWizardsPares m_contexto;
    NominasPar m_nominas;
    QWidget *m_paginaConceptos = nullptr;
    QRadioButton *m_rbTodos = nullptr;
    QRadioButton *m_rbRango = nullptr;
    QRadioButton *m_rbLista = nullptr;
    QLineEdit *m_eInicial = nullptr;
    QLineEdit *m_eFinal = nullptr;
    QLineEdit *m_eLista = nullptr;
    QPushButton *m_bInicial = nullptr;
    QPushButton *m_bFinal = nullptr;
    QPushButton *m_bLista = nullptr;
};

// "Cancelar Nóminas Pasadas" (process 27, started as process 60 with "CancelarNomina"): the
// exceptions that cancel a posted payroll, deposited in another payroll.
class WizNomCancelar final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomCancelar(const ContextoWizardsPares &contexto, QWidget *parent = nullptr);
    const NominasPar &nominas() const { return m_nominas; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    ContextoWizardsPares m_contexto;
    NominasPar m_nominas;
};

// The payroll pairs' parts shared by the three wizards.
namespace nominas_par {
// Builds the groups on the parameters page; con3: the differences payroll too.
NominasPar crea(QWidget *pagina, bool diferencias);
// The active type, the active year in every year and the active number as the original.
void propone(NominasPar &n, DmCliente *cliente);
// The checks of a copy or a cancellation (type, different payrolls, the new payroll defined and
// not posted); false once one refused the move with its message.
bool revisaCopia(CxBaseWizard &w, const NominasPar &n, const ContextoWizardsPares &c, const char *iguales);
} // namespace nominas_par

} // namespace cardo
