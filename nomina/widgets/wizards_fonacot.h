#pragma once

#include "process/widgets/wiz_nom_basico.h"

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QSpinBox;

namespace cardo {

class ArrancadoresCalculos;

// What the credit institute's wizards reach besides the process module: the counts of a month's
// schedule, and the legal entities of the schedules imported for a year and month as (code,
// name), the code empty for a schedule imported for all of them.
struct ContextoWizardsFonacot
{
    ContextoWizardNomina proceso;
    ArrancadoresCalculos *calculos = nullptr;
    std::function<std::vector<std::pair<QString, QString>>(int year, int mes)> razonesCedulas;
};

// "Eliminar registros de cédula Fonacot" (process 211): removes a month's imported schedule of a
// legal entity while no payroll deduction was made against it, and cancels its loans.
class WizNomFonacotEliminarCedula final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomFonacotEliminarCedula(const ContextoWizardsFonacot &contexto, QWidget *parent = nullptr);

    QSpinBox *anio() const { return m_anio; }
    QComboBox *mes() const { return m_mes; }
    QComboBox *razon() const { return m_razon; }

    // Fills the legal entities of the schedules imported for the year and month shown.
    void actualizaRazonesSociales();
    // The legal entity sent: empty for "Todas".
    QString razonSocial() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    ContextoWizardsFonacot m_contexto;
    QSpinBox *m_anio;
    QComboBox *m_mes;
    QComboBox *m_razon;
    QLabel *m_lblRazon;
};

// The credit institute's wizards' processes and the wizard of one of them; true when it ran.
const std::vector<int> &procesosWizardsFonacot();
bool muestraWizardFonacot(int proceso, const ContextoWizardsFonacot &contexto);

} // namespace cardo
