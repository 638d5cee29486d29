#pragma once

#include "foundation/date_time.h"
#include "process/widgets/base_cx_wizard_filtro.h"
#include "process/widgets/cx_base_wizard.h"

#include <QStringList>

#include <functional>

class QLineEdit;
class QToolButton;

namespace cardo {

class ArrancadoresProcesos;
class DmProcesos;
class DmSistema;
class VelaFecha;
class VelaKeyLookup;

// What the terminal, card and punch wizards take from the session and the other modules.
struct ContextoTerminales final
{
    ArrancadoresProcesos *arrancadores = nullptr;
    // The verification list of processes 172 and 173 (its cdsDataSet).
    DmProcesos *procesos = nullptr;
    // The companies, the terminal groups and the terminals of the lookups.
    DmSistema *sistema = nullptr;
    // The code of the open company.
    std::function<QString()> empresaActiva;
    // The session's date and the active payroll period's first and last days.
    std::function<DateTime()> fechaDefault;
    std::function<DateTime()> inicioPeriodo;
    std::function<DateTime()> finPeriodo;
    // Where output files are proposed, and where the program's files are looked for.
    std::function<QString()> carpetaDocumentos;
    // The file chooser: the title, the current text, the filter and the default extension; the
    // current text when cancelled.
    std::function<QString(const QString &titulo, const QString &actual, const QString &filtro,
                          const QString &extension, bool guardar)>
        escogeArchivo;
};

// "Borrar Bitácora Terminales Vrx" (process 171): the terminals log of a company between two dates.
class WizDepuraBitBiometrico final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 171;
    explicit WizDepuraBitBiometrico(ContextoTerminales contexto, QWidget *parent = nullptr);
    VelaKeyLookup *empresa() const { return m_empresa; }
    VelaFecha *inicio() const { return m_inicio; }
    VelaFecha *fin() const { return m_fin; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoTerminales m_contexto;
    VelaKeyLookup *m_empresa = nullptr;
    VelaFecha *m_inicio = nullptr;
    VelaFecha *m_fin = nullptr;
};

// "Asignación de Números Biométricos" (172) and "Asigna Grupo de Terminales" (173): a terminal
// group given to the employees the filters keep, with a new biometric id to those without one
// (172) or to those that have one (173). The verification list comes from the server.
class WizAsignaBiometricos final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    static constexpr int kAsignaNumeros = 172;
    static constexpr int kAsignaGrupo = 173;
    WizAsignaBiometricos(int proceso, ContextoTerminales contexto, QWidget *parent = nullptr);
    int proceso() const { return m_proceso; }
    VelaKeyLookup *grupo() const { return m_grupo; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;
    bool verificar() override;
    void cargaListaVerificacion() override;
    int renglonesVerificados() const override;

private:
    int m_proceso;
    ContextoTerminales m_contexto;
    VelaKeyLookup *m_grupo = nullptr;
};

// "Importa Terminales" (process 180): the terminals of a scrambled import file.
class WizSistImportaTerminales final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 180;
    explicit WizSistImportaTerminales(ContextoTerminales contexto, QWidget *parent = nullptr);
    QLineEdit *archivo() const { return m_archivo; }
    QToolButton *buscar() const { return m_buscar; }
    // The lines of the file last read that were left out.
    const QStringList &omitidos() const { return m_omitidos; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoTerminales m_contexto;
    QLineEdit *m_archivo = nullptr;
    QToolButton *m_buscar = nullptr;
    QStringList m_omitidos;
};

// "Extraer checadas de bitácora de Terminales Vrx" (process 196): the punches of the terminals
// log, of one terminal or all, between two dates, into a clock punch file.
class WizSistExtraerChecadasReloj final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 196;
    explicit WizSistExtraerChecadasReloj(ContextoTerminales contexto, QWidget *parent = nullptr);
    QLineEdit *archivo() const { return m_archivo; }
    QToolButton *buscar() const { return m_buscar; }
    VelaFecha *inicio() const { return m_inicio; }
    VelaFecha *fin() const { return m_fin; }
    VelaKeyLookup *terminal() const { return m_terminal; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void antesDeMover(bool &canMove);

    ContextoTerminales m_contexto;
    QLineEdit *m_archivo = nullptr;
    QToolButton *m_buscar = nullptr;
    VelaFecha *m_inicio = nullptr;
    VelaFecha *m_fin = nullptr;
    VelaKeyLookup *m_terminal = nullptr;
};

// "Transformar archivo de checadas" (process 197): a punch file taken from a terminal, sent
// whole, turned by the server into a clock punch file.
class WizSistRecuperaChecadas final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 197;
    explicit WizSistRecuperaChecadas(ContextoTerminales contexto, QWidget *parent = nullptr);
    QLineEdit *fuente() const { return m_fuente; }
    QLineEdit *salida() const { return m_salida; }
    QToolButton *buscarFuente() const { return m_buscarFuente; }
    QToolButton *buscarSalida() const { return m_buscarSalida; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void antesDeMover(bool &canMove);

    ContextoTerminales m_contexto;
    QLineEdit *m_fuente = nullptr;
    QLineEdit *m_salida = nullptr;
    QToolButton *m_buscarFuente = nullptr;
    QToolButton *m_buscarSalida = nullptr;
    QString m_fallaFuente;
};

// "Número de Tarjeta" (91), "Número de Gafete" (224) and "Sincronizar tarjetas (B2)" (225): no
// parameters; the wizard opens on its execution page.
class WizSistNumeroTarjeta final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kTarjeta = 91;
    static constexpr int kGafete = 224;
    static constexpr int kTarjetaB2 = 225;
    WizSistNumeroTarjeta(int proceso, ContextoTerminales contexto, QWidget *parent = nullptr);
    int proceso() const { return m_proceso; }

protected:
    bool ejecutarWizard() override;

private:
    int m_proceso;
    ContextoTerminales m_contexto;
};

// The wizard's caption of each of these processes; empty for any other.
QString captionWizardTerminales(int proceso);

} // namespace cardo
