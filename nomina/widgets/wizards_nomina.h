#pragma once

#include "foundation/enumeraciones.h"
#include "process/widgets/wiz_nom_base.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace cardo {

class VelaFecha;
class VelaTextBox;

// What the payroll process wizards reach besides the process module and the session: the
// catalogue's concepts and receipt series (with the series' sort rows, a detail that follows the
// series' cursor), the shell's search of payroll concepts and the folder of the user's documents.
struct ContextoWizardsNomina
{
    ContextoWizardNomina proceso;
    VelaLookupDataSet *conceptos = nullptr;
    VelaLookupDataSet *folios = nullptr;
    VelaLookupDataSet *ordenFolios = nullptr;
    // The search dialog over the concepts; false when cancelled. filtro: "" or a condition.
    std::function<bool(const QString &filtro, QString &numero)> buscaConcepto;
    std::function<QString()> carpetaDocumentos;
};

// The calculation kinds that a period and filter leave: which can be chosen and which comes
// chosen (0 Nueva, 1 Todos, 2 Rango, 3 Pendiente).
struct TiposCalculoOfrecidos
{
    std::array<bool, 4> habilitados = {false, false, false, false};
    int preseleccion = 0;
};
TiposCalculoOfrecidos tiposCalculoOfrecidos(StatusPeriodo status, UsoPeriodo uso, TipoRangoActivo filtro);

// "Calcular Nómina" (process 17): the kind of calculation, offered by the period's status and use
// and by the filter, each kind under its bit of the right "Calcular Nómina".
class WizNomCalcular : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomCalcular(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QWidget *paginaTipoCalculo() const { return m_paginaTipo; }
    QRadioButton *radioTipo(int tipo) const { return m_tipos.at(std::size_t(tipo)); }
    QCheckBox *muestraTiempos() const { return m_muestraTiempos; }
    QCheckBox *incluyeScript() const { return m_script; }
    // The chosen kind: the first of Nueva, Todos, Rango that is checked, else Pendiente.
    int tipoCalculo() const;
    // Enables the kinds and checks the proposed one for the active period and the filter.
    void aplicaTiposCalculo();

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    QWidget *m_paginaTipo;
    std::array<QRadioButton *, 4> m_tipos = {};
    QCheckBox *m_muestraTiempos;
    QCheckBox *m_script;
};

// The wizards of the period with no parameters of their own: post (18), unpost (22) and pay
// outside (26, with the verification list).
class WizNomSimple final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomSimple(int proceso, const ContextoWizardNomina &contexto, QWidget *parent = nullptr);
    int proceso() const { return m_proceso; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_proceso;
    QString m_advertencia;
};

// "Liquidación Global" (process 28): settlement or indemnity, with observations.
class WizNomLiquidacionGlobal final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomLiquidacionGlobal(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QRadioButton *tipoLiquidacion(int indice) const { return indice == 0 ? m_liquidacion : m_indemnizacion; }
    QLineEdit *observaciones() const { return m_observaciones; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;

private:
    int indiceTipo() const;
    QRadioButton *m_liquidacion;
    QRadioButton *m_indemnizacion;
    QLineEdit *m_observaciones;
};

// "Liquidación Global de Finiquitos" (process 28 as a simulation): the settlements of the employees
// terminated in the active payroll, simulated into the simulation period. Its second page says
// what to do where an employee already has an approved (only when the company approves
// simulations, setting 242) or an applied simulation in the year. The list of the filter page
// counts as verified only when the user takes employees out.
class LiquidacionGlobal final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit LiquidacionGlobal(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QRadioButton *tipoLiquidacion(int indice) const { return indice == 0 ? m_liquidacion : m_indemnizacion; }
    QLineEdit *observaciones() const { return m_observaciones; }
    VelaFecha *fechaLiquidacion() const { return m_fecha; }
    QCheckBox *incluirBajas() const { return m_incluirBajas; }
    VelaFecha *fechaBajas() const { return m_fechaBajas; }
    QWidget *paginaPrevias() const { return m_previas; }
    QGroupBox *grupoAprobadas() const { return m_grupoAprobadas; }
    QGroupBox *grupoAplicadas() const { return m_grupoAplicadas; }
    // "Encimar Nueva" (true) or "Dejar la Anterior" of the group.
    void setEncimar(QGroupBox *grupo, bool encimar);

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;

private:
    int indiceTipo() const;
    bool encima(const QButtonGroup *grupo) const;

    QRadioButton *m_liquidacion;
    QRadioButton *m_indemnizacion;
    QLineEdit *m_observaciones;
    VelaFecha *m_fecha;
    QCheckBox *m_incluirBajas;
    VelaFecha *m_fechaBajas;
    QWidget *m_previas;
    QGroupBox *m_grupoAprobadas;
    QGroupBox *m_grupoAplicadas;
    QButtonGroup *m_encimarAprobadas;
    QButtonGroup *m_encimarAplicadas;
};

// "Calcular Nómina" of the global simulation: the payroll calculation of the simulation period
// (setting 202) for the simulated employees, without the filter and calculation-kind pages and
// without going back. It sends none of its controls: the calculation builds its own parameters.
class WizNomCalcularSimulacion final : public WizNomCalcular
{
    Q_OBJECT
public:
    // calcula: starts the silent calculation of that period; true once started.
    WizNomCalcularSimulacion(const ContextoWizardNomina &contexto, int periodoSimulacion,
                             std::function<bool(int periodo)> calcula, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    int m_periodo;
    std::function<bool(int)> m_calcula;
};

// "Foliar Recibos" (31) and "Re-Foliar Recibos" (59): one of the company's receipt series.
class WizNomFoliarRecibos final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomFoliarRecibos(bool refoliar, const ContextoWizardsNomina &contexto, QWidget *parent = nullptr);

    bool refoliar() const { return m_refoliar; }
    QLineEdit *folio() const { return m_folio; }
    QWidget *paginaFolio() const { return m_pagina2; }
    VelaTextBox *textoFolio() const { return m_sFolio; }
    VelaTextBox *textoFormula() const { return m_sFormula; }
    VelaTextBox *textoCorrida() const { return m_sCorrida; }
    VelaTextBox *textoMoneda() const { return m_rMoneda; }
    VelaTextBox *textoOrden() const { return m_sOrden; }
    QCheckBox *ceros() const { return m_ceros; }
    QCheckBox *repite() const { return m_repite; }
    QSpinBox *folioInicial() const { return m_folioInicial; }
    QSpinBox *renumeraDel() const { return m_renumeraDel; }
    QSpinBox *renumeraAl() const { return m_renumeraAl; }
    QSpinBox *numeroInicial() const { return m_numeroInicial; }
    const QString &ordenCampos() const { return m_ordenCampos; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    // Positions the series on the number typed; false when it is not 1 to 5 or not there.
    bool localizaFolio() const;
    void leeSerie();
    void aplicaFiltrosSerie();

    bool m_refoliar;
    ContextoWizardsNomina m_contexto;
    QLineEdit *m_folio;
    QWidget *m_pagina2;
    VelaTextBox *m_sFolio = nullptr;
    VelaTextBox *m_sFormula = nullptr;
    VelaTextBox *m_sCorrida = nullptr;
    VelaTextBox *m_rMoneda = nullptr;
    VelaTextBox *m_sOrden = nullptr;
    QCheckBox *m_ceros = nullptr;
    QCheckBox *m_repite = nullptr;
    QSpinBox *m_folioInicial = nullptr;
    QSpinBox *m_renumeraDel = nullptr;
    QSpinBox *m_renumeraAl = nullptr;
    QSpinBox *m_numeroInicial = nullptr;
    QString m_ordenCampos;
    QString m_serieFiltro;
    QString m_serieCondicion;
};

// "Limpiar Acumulados" (23) and "Recalcular Acumulados" (38): a range of months of a year and the
// concepts (all, a range or a list of numbers) for a group of employees. Both check the concepts
// before anything goes out: the clearing deletes what they name.
class WizNomAcumulados final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    WizNomAcumulados(bool recalcula, const ContextoWizardsNomina &contexto, QWidget *parent = nullptr);

    bool recalcula() const { return m_recalcula; }
    QSpinBox *year() const { return m_year; }
    QComboBox *mesInicial() const { return m_mesInicial; }
    QComboBox *mesFinal() const { return m_mesFinal; }
    QRadioButton *conceptosTodos() const { return m_rbTodos; }
    QRadioButton *conceptosRango() const { return m_rbRango; }
    QRadioButton *conceptosLista() const { return m_rbLista; }
    QLineEdit *conceptoInicial() const { return m_eInicial; }
    QLineEdit *conceptoFinal() const { return m_eFinal; }
    QLineEdit *conceptoLista() const { return m_eLista; }
    QPushButton *buscaInicial() const { return m_bInicial; }
    QPushButton *buscaLista() const { return m_bLista; }
    // 0 all, 2 range, 3 list.
    int modoConceptos() const;
    // The condition on CO_NUMERO of the concepts chosen.
    QString condicionConceptos() const;

    // The first failure of the concept edits, with the edit to focus; empty when they pass.
    // silencioso: a failure refused with no message.
    struct FallaConceptos
    {
        QString mensaje;
        QWidget *control = nullptr;
        bool silencioso = false;
        bool falla() const { return silencioso || !mensaje.isEmpty(); }
    };
    FallaConceptos revisaConceptos() const;

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool verificar() override { return false; }
    void cargaListaVerificacion() override {}
    bool ejecutarWizard() override;

private:
    void beforeMove(int &iNewPage, bool &canMove);
    void habilitaConceptos();
    void buscaEn(QLineEdit *edit, bool agrega);

    bool m_recalcula;
    ContextoWizardsNomina m_contexto;
    QSpinBox *m_year;
    QComboBox *m_mesInicial;
    QComboBox *m_mesFinal;
    QRadioButton *m_rbTodos;
    QRadioButton *m_rbRango;
    QRadioButton *m_rbLista;
    QLineEdit *m_eInicial;
    QLineEdit *m_eFinal;
    QLineEdit *m_eLista;
    QPushButton *m_bInicial;
    QPushButton *m_bFinal;
    QPushButton *m_bLista;
};

// "Rastrear Cálculo" (process 30): one concept of one employee, its steps written to a text file.
class WizNomRastrear final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomRastrear(const ContextoWizardsNomina &contexto, QWidget *parent = nullptr);

    QWidget *paginaRastreo() const { return m_pagina2; }
    VelaKeyLookup *empleado() const { return m_empleado; }
    VelaKeyLookup *concepto() const { return m_concepto; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_archivoSeek; }
    QCheckBox *nomParam() const { return m_nomParam; }
    static constexpr int kGlobalConceptoRastreo = 2039;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    ContextoWizardsNomina m_contexto;
    QWidget *m_pagina2;
    VelaKeyLookup *m_empleado;
    VelaKeyLookup *m_concepto;
    QLineEdit *m_archivo;
    QPushButton *m_archivoSeek;
    QCheckBox *m_nomParam;
};

// "Definir Periodos" (process 32): the periods of one payroll type for the active year.
class WizNomDefinirPeriodos final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomDefinirPeriodos(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QComboBox *tipoPeriodo() const { return m_tipo; }
    VelaFecha *referencia() const { return m_referencia; }
    QSpinBox *dias() const { return m_dias; }
    QSpinBox *periodoInicial() const { return m_perIni; }
    QSpinBox *periodoFinal() const { return m_perFin; }
    // Rebuilds the list of types from the session's (fetched again) and proposes one.
    void llenaTipos();

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    QComboBox *m_tipo;
    VelaFecha *m_referencia;
    QSpinBox *m_dias;
    QSpinBox *m_perIni;
    QSpinBox *m_perFin;
};

// Creates the payroll wizard of that process number and shows it modally; true when it started its
// process. A number without a payroll wizard raises.
bool muestraWizardNomina(int proceso, const ContextoWizardsNomina &contexto);
// The process numbers muestraWizardNomina knows.
const std::vector<int> &procesosWizardsNomina();

} // namespace cardo
