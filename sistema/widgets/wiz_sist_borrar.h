#pragma once

#include "foundation/date_time.h"
#include "process/widgets/base_cx_wizard_filtro.h"
#include "process/widgets/cx_base_wizard.h"

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QLineEdit;
class QToolButton;

namespace cardo {

class ArrancadoresProcesos;
class VelaFecha;
class VelaKeyLookup;
class VelaLookupDataSet;

// What the system's purge wizards take from the session and the other modules.
struct ContextoBorrar final
{
    ArrancadoresProcesos *arrancadores = nullptr;
    // The session's default date and the active period's year and type.
    std::function<DateTime()> fechaDefault;
    std::function<int()> yearPeriodo;
    std::function<int()> tipoPeriodo;
    // Whether the payrolls of the range hold stamped receipts (the payroll module's check).
    std::function<bool(int year, int tipo, int inicial, int final)> validaPeriodoNomina;
    // The classification of a payroll type in the session's list of types.
    std::function<int(int tipo)> clasificacion;
    // The lookup tables by name ("cdsTAhorro", "cdsTPresta"); nullptr when there is none.
    std::function<VelaLookupDataSet *(const QString &nombre)> lookup;
    // The export of the authorised concepts, the folder it proposes and the file chooser (empty
    // when cancelled).
    std::function<bool(const VelaParams &parametros)> exportaConceptos;
    std::function<QString()> carpetaDocumentos;
    std::function<QString(const QString &actual)> escogeArchivo;
};

// The filter base of the system's wizards: the employee filter alone, with no list to verify.
class WizSistBaseFiltro : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    explicit WizSistBaseFiltro(QWidget *parent = nullptr);

protected:
    bool verificar() override { return false; }
    void cargaListaVerificacion() override {}
};

// "Borrar POLL Pendientes" (process 63): every pending punch, or those of a range of dates.
class WizSistBorrarPoll final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 63;
    WizSistBorrarPoll(ContextoBorrar contexto, QWidget *parent = nullptr);
    QRadioButton *opcion(int i) const { return m_opciones.at(std::size_t(i)); }
    VelaFecha *fechaInicial() const { return m_inicial; }
    VelaFecha *fechaFinal() const { return m_final; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void habilita();

    ContextoBorrar m_contexto;
    std::vector<QRadioButton *> m_opciones;
    VelaFecha *m_inicial = nullptr;
    VelaFecha *m_final = nullptr;
    std::vector<QWidget *> m_fechas;
};

// "Borrar Registros de Bitácora" (process 48): the company log with its processes (by process or
// by entry class), the system log and processes, the kiosk's or the cafeteria's log, before a
// date; the list page only for the company and system logs.
class WizSistBorrarBitacora final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 48;
    WizSistBorrarBitacora(ContextoBorrar contexto, QWidget *parent = nullptr);
    VelaFecha *fecha() const { return m_fecha; }
    QRadioButton *empresa() const { return m_empresa; }
    QRadioButton *sistema() const { return m_sistema; }
    QRadioButton *kiosco() const { return m_kiosco; }
    QRadioButton *cafeteria() const { return m_cafeteria; }
    QRadioButton *procesos() const { return m_procesos; }
    QRadioButton *individuales() const { return m_individuales; }
    QGroupBox *grupoLista() const { return m_grupoLista; }
    QListWidget *lista() const { return m_lista; }
    QPushButton *prende() const { return m_prende; }
    QWidget *paginaLista() const { return m_paginaLista; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void antesDeMover(int &pagina, bool &canMove);
    // The list of the kind of log chosen, rebuilt unchecked after the parameters page.
    void preparaLista();
    void habilita();
    QString marcados() const;

    ContextoBorrar m_contexto;
    VelaFecha *m_fecha = nullptr;
    QRadioButton *m_empresa = nullptr;
    QRadioButton *m_sistema = nullptr;
    QRadioButton *m_kiosco = nullptr;
    QRadioButton *m_cafeteria = nullptr;
    QGroupBox *m_registros = nullptr;
    QRadioButton *m_procesos = nullptr;
    QRadioButton *m_individuales = nullptr;
    QWidget *m_paginaLista = nullptr;
    QGroupBox *m_grupoLista = nullptr;
    QListWidget *m_lista = nullptr;
    QPushButton *m_prende = nullptr;
    bool m_rehacer = true;
};

// "Borrar Tarjetas" (process 47): the attendance cards of a period, whole or only their entries
// or exits, of the employees the filter keeps; the kind of punch only when part of a card goes.
class WizSistBorrarTarjetas final : public WizSistBaseFiltro
{
    Q_OBJECT
public:
    static constexpr int kProceso = 47;
    WizSistBorrarTarjetas(ContextoBorrar contexto, QWidget *parent = nullptr);
    QRadioButton *tipo(int i) const { return m_tipo.at(std::size_t(i)); }
    QRadioButton *tipoChecada(int i) const { return m_checadas.at(std::size_t(i)); }
    QGroupBox *grupoChecadas() const { return m_grupoChecadas; }
    VelaFecha *fechaInicial() const { return m_inicial; }
    VelaFecha *fechaFinal() const { return m_final; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoBorrar m_contexto;
    std::vector<QRadioButton *> m_tipo;
    std::vector<QRadioButton *> m_checadas;
    QGroupBox *m_grupoChecadas = nullptr;
    VelaFecha *m_inicial = nullptr;
    VelaFecha *m_final = nullptr;
};

// "Borrar Nóminas" (process 56) and "Borrar estatus de timbrado en nóminas" (process 195): a range
// of payroll numbers of a year and type; the first warns of its consequences on a page of its own
// and of stamped payrolls in the range once the page's checks pass.
class WizSistBorrarNominas final : public CxBaseWizard
{
    Q_OBJECT
public:
    WizSistBorrarNominas(int proceso, ContextoBorrar contexto, QWidget *parent = nullptr);
    QSpinBox *year() const { return m_year; }
    QComboBox *tipoNomina() const { return m_tipo; }
    QSpinBox *inicial() const { return m_inicial; }
    QSpinBox * final() const { return m_final; }
    QWidget *paginaConsecuencia() const { return m_consecuencia; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void antesDeMover(int &pagina, bool &canMove);
    int codigoTipo() const;

    int m_proceso;
    ContextoBorrar m_contexto;
    QSpinBox *m_year = nullptr;
    QComboBox *m_tipo = nullptr;
    QSpinBox *m_inicial = nullptr;
    QSpinBox *m_final = nullptr;
    QWidget *m_consecuencia = nullptr;
};

// "Borrar Empleados Dados De Baja" (process 46): the employees the filter keeps that were
// dismissed before a date; leaving the filter page asks whether to go on.
class WizSistBorrarBajas final : public WizSistBaseFiltro
{
    Q_OBJECT
public:
    static constexpr int kProceso = 46;
    WizSistBorrarBajas(ContextoBorrar contexto, QWidget *parent = nullptr);
    VelaFecha *fecha() const { return m_fecha; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoBorrar m_contexto;
    VelaFecha *m_fecha = nullptr;
};

// "Cerrar Ahorros" (54) and "Cerrar Préstamos" (55): the yearly closing of a savings or a loan
// type for the employees the filter keeps, with the closing date where the operation takes one.
class WizSistCerrar final : public WizSistBaseFiltro
{
    Q_OBJECT
public:
    WizSistCerrar(int proceso, ContextoBorrar contexto, QWidget *parent = nullptr);
    VelaKeyLookup *tipo() const { return m_tipo; }
    QRadioButton *operacion(int i) const { return m_operacion.at(std::size_t(i)); }
    QCheckBox *ponerFecha() const { return m_ponerFecha; }
    VelaFecha *fechaCierre() const { return m_fechaCierre; }
    QCheckBox *utilizaReferencia() const { return m_utilizaRef; }
    QLineEdit *referencia() const { return m_referencia; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void habilita();
    bool ahorros() const { return m_proceso == 54; }

    int m_proceso;
    ContextoBorrar m_contexto;
    VelaKeyLookup *m_tipo = nullptr;
    std::vector<QRadioButton *> m_operacion;
    QCheckBox *m_ponerFecha = nullptr;
    VelaFecha *m_fechaCierre = nullptr;
    QLabel *m_etiquetaFecha = nullptr;
    QCheckBox *m_utilizaRef = nullptr;
    QLineEdit *m_referencia = nullptr;
    QLabel *m_etiquetaReferencia = nullptr;
};

// "Borrar Herramientas" (process 72): the tools lent between two dates to the employees the filter
// keeps, active or not, by tool, size and (for the inactive) return reason when asked.
class WizSistBorrarHerramientas final : public WizSistBaseFiltro
{
    Q_OBJECT
public:
    static constexpr int kProceso = 72;
    WizSistBorrarHerramientas(ContextoBorrar contexto, QWidget *parent = nullptr);
    VelaFecha *fechaIni() const { return m_ini; }
    VelaFecha *fechaFin() const { return m_fin; }
    QCheckBox *filtro(int i) const { return m_filtros.at(std::size_t(i)); }
    VelaKeyLookup *lookup(int i) const { return m_lookups.at(std::size_t(i)); }
    QRadioButton *activos() const { return m_activos; }
    QRadioButton *inactivos() const { return m_inactivos; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void habilita();

    ContextoBorrar m_contexto;
    VelaFecha *m_ini = nullptr;
    VelaFecha *m_fin = nullptr;
    std::vector<QCheckBox *> m_filtros;
    std::vector<VelaKeyLookup *> m_lookups;
    QRadioButton *m_activos = nullptr;
    QRadioButton *m_inactivos = nullptr;
};

// "Exportar Conceptos" (process 223): the company's authorised concepts to an XML file, at once.
class WizSistExportarConceptos final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 223;
    WizSistExportarConceptos(ContextoBorrar contexto, QWidget *parent = nullptr);
    QLineEdit *archivo() const { return m_archivo; }
    QToolButton *buscaArchivo() const { return m_buscar; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    ContextoBorrar m_contexto;
    QLineEdit *m_archivo = nullptr;
    QToolButton *m_buscar = nullptr;
};

} // namespace cardo
