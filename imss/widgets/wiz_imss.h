#pragma once

#include "imss/dm_imss.h"
#include "process/widgets/base_cx_wizard_filtro.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

class VelaFecha;
class VelaKeyCombo;
class VelaKeyLookup;
class VelaNumero;

// The right-aligned caption of a wizard control at that place, its buddy the control.
QLabel *wizImssEtiqueta(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho);

// Starts the process of that starter name with the wizard's parameters; true once it started.
using ArrancaProcesoImss = std::function<bool(const QString &arrancador, const VelaParams &parametros)>;

// The base of the wizards that work on one settlement: employer registration, year, month and
// settlement type, loaded from the session's active IMSS values. The chosen settlement travels in
// the parameters; it stays the session's active one (and the shell refreshes) only once the
// process started, so moving through the pages, cancelling or a failed start leave the session as
// it was.
class WizImssBaseFiltro : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    WizImssBaseFiltro(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent = nullptr);

    VelaNumero *anio() const { return m_anio; }
    VelaKeyCombo *mes() const { return m_mes; }
    VelaKeyLookup *patron() const { return m_patron; }
    VelaKeyCombo *tipo() const { return m_tipo; }
    // The settlement the controls hold.
    ActivosIMSS elegidos() const;

protected:
    // The checks of the settlement, forward from the parameters page; the wizards add theirs.
    virtual void wizardBeforeMove(int &iNewPage, bool &canMove);
    void cargaParametros() override;
    bool verificar() override { return false; }
    void cargaListaVerificacion() override {}
    // Starts the process of the starter; after a successful start the settlement becomes active.
    bool arranca(const QString &arrancador);
    DmIMSS &dm() { return m_dm; }

private:
    DmIMSS &m_dm;
    ArrancaProcesoImss m_arranca;
    QGroupBox *m_periodo;
    VelaNumero *m_anio;
    VelaKeyCombo *m_mes;
    VelaKeyLookup *m_patron;
    VelaKeyCombo *m_tipo;
};

// "Calcular Pago IMSS" (process 39).
class WizImssCalcular final : public WizImssBaseFiltro
{
    Q_OBJECT
public:
    WizImssCalcular(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent = nullptr);

    VelaNumero *seguroVivienda() const { return m_seguroVivienda; }
    QCheckBox *ausentismos() const { return m_ausentismos; }
    QCheckBox *cuotaFija() const { return m_cuotaFija; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override { return arranca(QStringLiteral("CalcularPagosIMSS")); }

private:
    QLabel *m_lblSeguroVivienda;
    VelaNumero *m_seguroVivienda;
    QCheckBox *m_ausentismos;
    QCheckBox *m_cuotaFija;
};

// "Calcular Recargos" (process 40).
class WizImssRecargos final : public WizImssBaseFiltro
{
    Q_OBJECT
public:
    WizImssRecargos(DmIMSS &dm, ArrancaProcesoImss arranca, QWidget *parent = nullptr);

    VelaNumero *tasa() const { return m_tasa; }
    VelaNumero *factor() const { return m_factor; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool ejecutarWizard() override { return arranca(QStringLiteral("CalcularRecargosIMSS")); }

private:
    VelaNumero *m_tasa;
    VelaNumero *m_factor;
};

// "Revisar Datos para SUA" (process 41): only the execution page, no parameters of its own.
class WizImssRevisarSua final : public CxBaseWizard
{
    Q_OBJECT
public:
    WizImssRevisarSua(ArrancaProcesoImss arranca, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool ejecutarWizard() override;

private:
    ArrancaProcesoImss m_arranca;
};

// "Calcular Prima de Riesgo" (process 43): the registration's new work-risk premium from the
// previous year's accidents. The server records it and answers a trace, which the end of the
// process saves into the trace file and opens.
class WizImssPrimaRiesgo final : public CxBaseWizard
{
    Q_OBJECT
public:
    // carpeta: where the trace file goes by default.
    WizImssPrimaRiesgo(DmIMSS &dm, ArrancaProcesoImss arranca, const QString &carpeta,
                       QWidget *parent = nullptr);
    ~WizImssPrimaRiesgo() override;

    VelaNumero *year() const { return m_year; }
    VelaKeyLookup *patron() const { return m_patron; }
    VelaNumero *prima() const { return m_prima; }
    VelaFecha *fechaPrima() const { return m_fechaPrima; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *archivoSeek() const { return m_archivoSeek; }
    QCheckBox *acreditaStps() const { return m_acreditaStps; }

    // The previous premium and the new date for the year shown; the accreditation of the
    // registration shown.
    void cargaPrima();
    void cargaFecha();
    void cargaAcreditacion();

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void wizardBeforeMove(int &iNewPage, bool &canMove);
    void buscaArchivo();

    DmIMSS &m_dm;
    ArrancaProcesoImss m_arranca;
    VelaNumero *m_year;
    VelaKeyLookup *m_patron;
    VelaNumero *m_prima;
    VelaFecha *m_fechaPrima;
    QLineEdit *m_archivo;
    QPushButton *m_archivoSeek;
    QCheckBox *m_acreditaStps;
};

} // namespace cardo
