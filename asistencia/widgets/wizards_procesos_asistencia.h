#pragma once

#include "process/ejecuta_programa.h"
#include "process/widgets/base_grid_select.h"
#include "process/widgets/cx_base_wizard.h"
#include "process/widgets/wiz_nom_base.h"

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cardo {

class VelaFecha;
class VelaKeyLookup;

// What the attendance process wizards reach besides the process module and the session: the punch
// motives (for the automatic punches), the company's digit (for reprocessing cards) and how long a
// clock program may run.
struct ContextoWizardsAsistencia
{
    ContextoWizardNomina proceso;
    VelaLookupDataSet *motivosChecada = nullptr;
    std::function<QString()> digitoEmpresa;
    int limitePrograma = EjecutaPrograma::kLimiteMs;
};

// "POLL de Relojes" (process 10): runs the clock program the user names with its parameters (kept
// in the company's settings 2001 to 2003 with the POLL file), then sends the POLL file's lines and
// whether to post them to the cards.
class WizAsistPollRelojes final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20231;
    static constexpr int kGlobalPrograma = 2001;
    static constexpr int kGlobalComandos = 2002;
    static constexpr int kGlobalArchivo = 2003;
    explicit WizAsistPollRelojes(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    QLineEdit *programa() const { return m_programa; }
    QLineEdit *comandos() const { return m_comandos; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *programaSeek() const { return m_programaSeek; }
    QPushButton *archivoSeek() const { return m_archivoSeek; }
    QCheckBox *procesarTarjeta() const { return m_procesar; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void beforeMove(int &iNewPage, bool &canMove);

    ContextoWizardsAsistencia m_contexto;
    QLineEdit *m_programa;
    QPushButton *m_programaSeek;
    QLineEdit *m_comandos;
    QLineEdit *m_archivo;
    QPushButton *m_archivoSeek;
    QCheckBox *m_procesar;
};

// "Procesar Tarjetas" (process 11): posts the pending punches of the POLL table to the cards; only
// its execution page shows.
class WizAsistProcesarTarjetas final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20232;
    explicit WizAsistProcesarTarjetas(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoWizardsAsistencia m_contexto;
};

// "Cálculo de Prenómina" (process 12) of the active period: new cards only, or all of them once the
// period is past "Nueva"; each type needs its bit of right 64.
class WizAsistCalculoPrenomina final : public WizNomBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20233;
    explicit WizAsistCalculoPrenomina(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    QWidget *paginaTipoCalculo() const { return m_paginaTipo; }
    QRadioButton *rbTipoNueva() const { return m_nueva; }
    QRadioButton *rbTipoTodos() const { return m_todos; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    ContextoWizardsAsistencia m_contexto;
    QWidget *m_paginaTipo;
    QRadioButton *m_nueva;
    QRadioButton *m_todos;
};

// "Registros Automáticos de Checadas" (process 14): the schedule's entry and/or exit punches over a
// range of dates for the employees the filters keep.
class WizAsistRegistrosAut final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20235;
    explicit WizAsistRegistrosAut(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    VelaFecha *fechaInicial() const { return m_inicial; }
    VelaFecha *fechaFinal() const { return m_final; }
    QCheckBox *entrada() const { return m_entrada; }
    QCheckBox *salida() const { return m_salida; }
    QCheckBox *sabados() const { return m_sabados; }
    QCheckBox *descanso() const { return m_descanso; }
    VelaKeyLookup *motivo() const { return m_motivo; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    bool motivoVisible() const;

    ContextoWizardsAsistencia m_contexto;
    VelaFecha *m_inicial;
    VelaFecha *m_final;
    QCheckBox *m_entrada;
    QCheckBox *m_salida;
    QCheckBox *m_sabados;
    QCheckBox *m_descanso;
    VelaKeyLookup *m_motivo;
    QWidget *m_motivoEtiqueta;
};

// "Corrección de Fechas Globales" (process 15): moves the punches of one date to another; both
// dates pass the card gate.
class WizAsistCorregirFechas final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20236;
    explicit WizAsistCorregirFechas(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    VelaFecha *fechaActual() const { return m_actual; }
    VelaFecha *fechaNueva() const { return m_nueva; }
    QCheckBox *revisar() const { return m_revisar; }

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    void showEvent(QShowEvent *event) override;

private:
    ContextoWizardsAsistencia m_contexto;
    VelaFecha *m_actual;
    VelaFecha *m_nueva;
    QCheckBox *m_revisar;
};

// "Recálculo Tarjetas de Asistencia" (process 16): reclassifies, cancels and reprocesses the cards
// of a range; each option opens by its bit of right 68.
class WizAsistRecalcular final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20237;
    static constexpr int kDerecho = 68;
    explicit WizAsistRecalcular(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    VelaFecha *fechaInicial() const { return m_inicial; }
    VelaFecha *fechaFinal() const { return m_final; }
    QCheckBox *revisa() const { return m_revisa; }
    QCheckBox *reclasificar() const { return m_reclasificar; }
    QCheckBox *reprocesar() const { return m_reprocesar; }
    QCheckBox *temporales() const { return m_temporales; }
    QCheckBox *autorizacion(int indice) const { return m_autorizaciones.at(std::size_t(indice)); }
    QWidget *paginaCancelaciones() const { return m_cancelaciones; }
    // Whether the cancellations page is among the wizard's pages.
    bool conCancelaciones() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    bool derecho(int bit) const;
    void habilita();

    ContextoWizardsAsistencia m_contexto;
    VelaFecha *m_inicial;
    VelaFecha *m_final;
    QCheckBox *m_revisa;
    QCheckBox *m_reclasificar;
    QCheckBox *m_reprocesar;
    QCheckBox *m_temporales;
    std::vector<QCheckBox *> m_autorizaciones;
    QWidget *m_cancelaciones;
};

// "Seleccione las tarjetas de Asistencia": the cards the disability adjustment would change, one
// row per employee and date, from which rows can be excluded.
class AsisAjusIncapaCalGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit AsisAjusIncapaCalGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// "Ajuste de Incapacidades en Calendario" (process 160): writes the disabilities of a range of
// dates into the selected cards, after the verified list and a confirmation.
class WizAsistAjustIncapaCal final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 396000;
    explicit WizAsistAjustIncapaCal(const ContextoWizardsAsistencia &contexto, QWidget *parent = nullptr);

    VelaFecha *fechaInicial() const { return m_inicial; }
    VelaFecha *fechaFinal() const { return m_final; }
    QCheckBox *bajas() const { return m_bajas; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;
    bool confirmaEjecucion() override;

private:
    ContextoWizardsAsistencia m_contexto;
    VelaFecha *m_inicial;
    VelaFecha *m_final;
    QCheckBox *m_bajas;
};

// The attendance process wizards' numbers and the wizard of one of them; true when it ran.
const std::vector<int> &procesosWizardsAsistencia();
bool muestraWizardAsistencia(int proceso, const ContextoWizardsAsistencia &contexto);

} // namespace cardo
