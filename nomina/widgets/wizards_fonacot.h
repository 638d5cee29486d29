#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/wiz_nom_basico.h"

#include <QGroupBox>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStyledItemDelegate;

namespace cardo {

class ArrancadoresCalculos;
class VelaKeyLookup;
class VelaLookupDataSet;
class VelaGrid;
class VelaTextBox;

// What the credit institute's wizards reach besides the process module: the counts of a month's
// schedule, and the legal entities of the schedules imported for a year and month as (code,
// name), the code empty for a schedule imported for all of them.
// A payroll period as the month's ranges read it.
struct PeriodoFonacot
{
    int tipo = 0;
    int numero = 0;
    int mes = 0;
    int mesFonacot = 0;
    bool calendario = false;
    DateTime inicio;
    DateTime fin;
};

struct ContextoWizardsFonacot
{
    ContextoWizardNomina proceso;
    ArrancadoresCalculos *calculos = nullptr;
    std::function<std::vector<std::pair<QString, QString>>(int year, int mes)> razonesCedulas;
    // The periods of every payroll type of a year, in type and number order.
    std::function<std::vector<PeriodoFonacot>(int year)> periodosAnio;
    // The status of a month's calculation (3: closed).
    std::function<int(int mes, int year)> statusFonacot;
    // The loan types, and the deduction concept of one (0 when the type is unknown).
    VelaLookupDataSet *tiposPrestamo = nullptr;
    std::function<int(const QString &tipo)> conceptoPrestamo;
    // The company's text and Boolean settings (211, the loan type; 328, the monthly schedule).
    std::function<QString(int)> globalTexto;
    std::function<bool(int)> globalBooleano;
    // The layout of the schedule imported for a year, month and legal entity (0 per credit, 1
    // per worker; negative when none).
    std::function<int(int year, int mes, const QString &razonSocial)> tipoCedula;
    // The company's legal entities as (code, name).
    std::function<std::vector<std::pair<QString, QString>>()> razonesSociales;
    // The employee search: true on OK, with the chosen employee's number and name.
    std::function<bool(QString &numero, QString &nombre)> buscaEmpleado;
};

// The payrolls that make up a month: per payroll type the first calendar period whose month (or
// Fonacot month with the monthly schedule) is the month, and the last consecutive one of that
// month. The ranges travel as an array of slots [type, first, last, start day, end day].
class RangosFonacot final
{
public:
    static std::pair<int, int> periodosDelMes(const std::vector<PeriodoFonacot> &periodos, int tipo, int mes,
                                              bool mesFonacot);
    // The period of that type and number; nullptr when the year has it not.
    static const PeriodoFonacot *busca(const std::vector<PeriodoFonacot> &periodos, int tipo, int numero);
    // Month mode: one slot per payroll type (zeros for a type without periods in the month) and an
    // empty last one. False when the range of any type with periods in the month does not hold.
    static bool delMes(const std::vector<PeriodoFonacot> &periodos, int tipos, int mes, bool mesFonacot,
                       OleVariant &rangos);
    static OleVariant slot(int tipo, int inicial, int final, DateTime inicio, DateTime fin);
};

// The group of explicit ranges: a row per payroll type that has periods in the year, its first
// and last period chosen, proposed from the month.
class RangosNominaFonacot final : public QGroupBox
{
    Q_OBJECT
public:
    explicit RangosNominaFonacot(QWidget *parent = nullptr);

    void creaFilas(const std::vector<PeriodoFonacot> &periodos, const QStringList &tiposNomina, int mes,
                   bool mesFonacot);
    int filas() const { return int(m_filas.size()); }
    QComboBox *inicial(int fila) const { return m_filas.at(std::size_t(fila)).inicial; }
    QComboBox * final(int fila) const { return m_filas.at(std::size_t(fila)).final; }
    // The rows' ranges in order; false at the first row that does not hold, with its control
    // in falla.
    bool rangos(const std::vector<PeriodoFonacot> &periodos, OleVariant &rangos, QWidget *&falla) const;

private:
    struct Fila
    {
        int tipo = 0;
        QWidget *renglon = nullptr;
        QComboBox *inicial = nullptr;
        QComboBox *final = nullptr;
    };
    std::vector<Fila> m_filas;
};

// "Calcular pago de Fonacot" (process 135): the month's payment of the retentions, from the
// month's payrolls or from explicit ranges.
class WizNomCalcularPagoFonacot final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomCalcularPagoFonacot(const ContextoWizardsFonacot &contexto, QWidget *parent = nullptr);

    QSpinBox *anio() const { return m_anio; }
    QComboBox *mes() const { return m_mes; }
    QRadioButton *porMes() const { return m_porMes; }
    QRadioButton *porRangos() const { return m_porRangos; }
    QWidget *paginaRangos() const { return m_paginaRangos; }
    QWidget *paginaAjuste() const { return m_paginaAjuste; }
    RangosNominaFonacot *rangos() const { return m_rangos; }
    VelaKeyLookup *tipoAjuste() const { return m_tipoAjuste; }
    QCheckBox *reportarIncapa() const { return m_reportarIncapa; }
    QRadioButton *reportarPrimera() const { return m_primera; }
    const OleVariant &rangosNomina() const { return m_rangosNomina; }

protected:
    void showEvent(QShowEvent *event) override;
    void beforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    QString tipoFonacot() const;
    bool mesFonacot() const;

    ContextoWizardsFonacot m_contexto;
    QSpinBox *m_anio;
    QComboBox *m_mes;
    VelaTextBox *m_tipoFonacot;
    QRadioButton *m_porMes;
    QRadioButton *m_porRangos;
    QWidget *m_paginaRangos;
    RangosNominaFonacot *m_rangos;
    QWidget *m_paginaAjuste;
    VelaKeyLookup *m_tipoAjuste;
    QCheckBox *m_reportarIncapa;
    QRadioButton *m_primera;
    QRadioButton *m_mayor;
    std::vector<PeriodoFonacot> m_periodos;
    OleVariant m_rangosNomina;
    int m_maxTipos = 0;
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

// "Generar cédula de pago Fonacot" (process 210): the payment schedule of a month's imported
// schedule, written at the end of the process in the imported layout.
class WizCalculoConfPago final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizCalculoConfPago(const ContextoWizardsFonacot &contexto, QWidget *parent = nullptr);

    QSpinBox *anio() const { return m_anio; }
    QComboBox *mes() const { return m_mes; }
    QComboBox *razon() const { return m_razon; }
    QLineEdit *formato() const { return m_formato; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QCheckBox *ignorarIncapacidades() const { return m_incapacidades; }
    int tipoCedula() const { return m_tipoCedula; }
    // The file dialog: the proposed name in, the chosen path out (empty when cancelled).
    std::function<QString(const QString &propuesto)> eligeArchivo;

    void actualizaRazonesSociales();
    void actualizaTipoCedula();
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
    QLineEdit *m_formato;
    QLineEdit *m_archivo;
    QPushButton *m_buscaArchivo;
    QCheckBox *m_incapacidades;
    int m_tipoCedula = -1;
};

// "Importar cédula de créditos Fonacot" (process 209): the month's credit schedule in either
// layout, parsed and checked by the server, its rejected lines shown, its creditors without an
// employee tied to one, loaded into the employees' loans.
class WizNomFonacotImportarCedula final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizNomFonacotImportarCedula(const ContextoWizardsFonacot &contexto, QWidget *parent = nullptr);

    QSpinBox *anio() const { return m_anio; }
    QComboBox *mes() const { return m_mes; }
    QComboBox *razon() const { return m_razon; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QLineEdit *formato() const { return m_formato; }
    QCheckBox *soloActivos() const { return m_activos; }
    QWidget *paginaOpciones() const { return m_paginaOpciones; }
    QWidget *paginaEmpleados() const { return m_paginaEmpleados; }
    QRadioButton *noSustituir() const { return m_noSustituir; }
    QRadioButton *sustituirAlgunos() const { return m_sustituirAlgunos; }
    QRadioButton *sustituirTodos() const { return m_sustituirTodos; }
    VelaGrid *gridEmpleados() const { return m_grid; }
    QPushButton *seleccionarTodas() const { return m_todas; }
    QPushButton *desmarcarTodas() const { return m_ninguna; }
    QCheckBox *ocultarAsignados() const { return m_ocultar; }
    int tipoArchivo() const { return m_tipoArchivo; }
    // The file dialog: the current path in, the chosen path out (empty when cancelled).
    std::function<QString(const QString &actual)> eligeArchivo;

    // The layout of the file's first line (1 per credit, 2 per worker, 0 none); with the
    // per-worker layout, the year and month texts of line 2. Throws when the file cannot be read.
    static int detectaFormato(const QString &ruta, QString &anio, QString &mes);
    // The key of the legal entity chosen; empty for all.
    QString razonSocial() const;

    // The button at the right edge of the focused "Empleado" cell of the creditors' grid, shown
    // only there: it opens the assignment menu where the mouse is.
    QPushButton *botonEmpleado() const { return m_botonEmpleado; }
    // The assignment menu of the current creditor, made again from its suggestions: "No asignar
    // empleado", one entry per suggested employee, "Buscar empleado", and "Cerrar".
    QMenu *menuEmpleado();
    // Ties the current creditor to the employee (number, and the text shown for him). Nothing
    // when the creditor already has him; refused with a warning when another creditor of the
    // schedule, shown or hidden by the filter, holds him. True when the creditor has him after.
    bool asignaEmpleado(const QString &numero, const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    void beforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void aplicaArchivo();
    bool revisaParametros();
    bool verificaArchivo();
    void muestraEmpleados();
    void marcaTodas(bool elegido);
    // Fits the grid's columns to their content, the "Empleado" column 20 pixels wider.
    void ajustaColumnas();
    void colocaBotonEmpleado();
    void quitaEmpleado();
    void buscaEmpleadoDelCreditor();
    // Checks or clears "Asignado" of the current creditor.
    void cambiaElegido();
    // Writes the current creditor's assignment; false, with the error shown, when it fails.
    bool escribeAsignacion(const QString &numero, const QString &texto, bool elegido);

    ContextoWizardsFonacot m_contexto;
    QSpinBox *m_anio;
    QComboBox *m_mes;
    QComboBox *m_razon;
    QLabel *m_lblRazon;
    QLineEdit *m_archivo;
    QPushButton *m_buscaArchivo;
    QLineEdit *m_formato;
    QCheckBox *m_activos;
    QWidget *m_panel;
    QWidget *m_paginaOpciones;
    QRadioButton *m_noSustituir;
    QRadioButton *m_sustituirAlgunos;
    QRadioButton *m_sustituirTodos;
    QWidget *m_paginaEmpleados;
    VelaGrid *m_grid;
    QPushButton *m_todas;
    QPushButton *m_ninguna;
    QCheckBox *m_ocultar;
    QPushButton *m_botonEmpleado;
    QMenu *m_menuEmpleado;
    QStyledItemDelegate *m_casilla;
    int m_tipoArchivo = 0;
    QString m_archivoVerif;
    bool m_conOpciones = false;
    bool m_conEmpleados = false;
};

// The credits of the verification lists, chosen: those of the adjustment or of its cancellation.
class NomAjusteFonacotGridSelect final : public BasicoGridSelect
{
    Q_OBJECT
public:
    explicit NomAjusteFonacotGridSelect(bool cancelacion, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_cancelacion;
};

// "Ajuste de Retención Fonacot" (process 134) and "Cancelar Ajuste de Retención Fonacot" (process
// 198): the month's retentions against the schedule's payments, the difference kept on an
// adjustment loan; or that adjustment undone. Both choose their credits in a verification grid.
class WizNomAjusteRetFonacot final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomAjusteRetFonacot(bool cancelacion, const ContextoWizardsFonacot &contexto,
                           QWidget *parent = nullptr);

    bool cancelacion() const { return m_cancelacion; }
    QSpinBox *anio() const { return m_anio; }
    QComboBox *mes() const { return m_mes; }
    QRadioButton *porMes() const { return m_porMes; }
    QRadioButton *porRangos() const { return m_porRangos; }
    QWidget *paginaInstrucciones() const { return m_paginaInstrucciones; }
    QWidget *paginaRangos() const { return m_paginaRangos; }
    QWidget *paginaPrestamo() const { return m_paginaPrestamo; }
    QWidget *paginaDefinicion() const { return m_paginaDefinicion; }
    RangosNominaFonacot *rangos() const { return m_rangos; }
    VelaKeyLookup *tipoAjuste() const { return m_tipoAjuste; }
    QRadioButton *aplicar(int indice) const { return m_aplicar.at(std::size_t(indice)); }
    QCheckBox *provision() const { return m_provision; }
    QRadioButton *dejarAnterior() const { return m_dejar; }
    QCheckBox *incapacitados() const { return m_incapacitados; }
    QDoubleSpinBox *tolerancia() const { return m_tolerancia; }
    QCheckBox *saldarActivos() const { return m_saldarActivos; }
    QCheckBox *saldarBajas() const { return m_saldarBajas; }
    const OleVariant &rangosNomina() const { return m_rangosNomina; }

protected:
    void showEvent(QShowEvent *event) override;
    void beforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;

private:
    QString tipoFonacot() const;
    bool mesFonacot() const;
    bool revisaTipoAjuste();
    int provisionElegida() const;

    ContextoWizardsFonacot m_contexto;
    bool m_cancelacion;
    QSpinBox *m_anio;
    QComboBox *m_mes;
    VelaTextBox *m_tipoFonacot;
    QRadioButton *m_porMes = nullptr;
    QRadioButton *m_porRangos = nullptr;
    QWidget *m_paginaInstrucciones = nullptr;
    QWidget *m_paginaRangos = nullptr;
    RangosNominaFonacot *m_rangos = nullptr;
    QWidget *m_paginaPrestamo = nullptr;
    QWidget *m_paginaDefinicion = nullptr;
    VelaKeyLookup *m_tipoAjuste;
    std::vector<QRadioButton *> m_aplicar;
    QCheckBox *m_provision = nullptr;
    QLabel *m_lblProvision = nullptr;
    QRadioButton *m_reemplazar = nullptr;
    QRadioButton *m_dejar = nullptr;
    QCheckBox *m_incapacitados = nullptr;
    QDoubleSpinBox *m_tolerancia = nullptr;
    QCheckBox *m_saldarActivos = nullptr;
    QCheckBox *m_saldarBajas = nullptr;
    std::vector<PeriodoFonacot> m_periodos;
    OleVariant m_rangosNomina;
    int m_maxTipos = 0;
};

// The credit institute's wizards' processes and the wizard of one of them; true when it ran.
const std::vector<int> &procesosWizardsFonacot();
bool muestraWizardFonacot(int proceso, const ContextoWizardsFonacot &contexto);

} // namespace cardo
