#pragma once

#include "nomina/widgets/wizards_nomina_pares.h"

#include <span>
#include <vector>

class QAbstractItemView;

namespace cardo {

class ClientDataSet;
class VelaClientDataSet;

// What the wizards of the payroll year reach besides the pairs' context: the savings and loan
// types, the numeric tables and the benefit tables, the catalogue's periods of a year (main and
// additional), the yearly declarations, the fields of a dictionary entity, the net/gross call
// and the printing of its table.
struct ContextoWizardsAnuales
{
    ContextoWizardsPares pares;
    VelaLookupDataSet *tiposAhorro = nullptr;
    VelaLookupDataSet *tiposPrestamo = nullptr;
    VelaLookupDataSet *numericas = nullptr;
    VelaLookupDataSet *prestaciones = nullptr;
    VelaLookupDataSet *periodos = nullptr;
    VelaLookupDataSet *periodosAd = nullptr;
    // Loads the periods of a year and payroll type into periodos (or periodosAd).
    std::function<void(bool adicional, int year, int tipo)> cargaPeriodos;
    VelaClientDataSet *declaraciones = nullptr;
    // The fields of a dictionary entity (EN_CODIGO, AT_CAMPO, AT_TITULO, ...).
    std::function<void(int entidad, ClientDataSet &destino)> camposEntidad;
    // The synchronous net/gross call: true with the results in the list.
    std::function<bool(VelaParams &)> salNetoBruto;
    // Prints a grid's data set as a quick listing with a title and a header of descriptions.
    std::function<void(QAbstractItemView &grid, ClientDataSet &, const QString &titulo,
                       const VelaParams &encabezado)>
        imprimeListado;
    // The same data set exported to a spreadsheet file.
    std::function<void(QAbstractItemView &grid, ClientDataSet &, const QString &titulo,
                       const VelaParams &encabezado)>
        exportaListado;
};

// The kinds of controls of the year's wizards.
enum class CampoAnualTipo : quint8 {
    Year,     // whole number, the year
    Fecha,    // date
    Formula,  // formula memo with its builder button
    Monto,    // amount
    Numero,   // a plain number (a proportion)
    Factor,   // a number sent as the text the edit shows
    Concepto, // payroll concept lookup (its number)
    Ahorro,   // savings type lookup (its key)
    Tabla,    // numeric table lookup (its number)
    Check,    // check box
    Radio,    // radio group with a code per item
    Mes,      // month combo, 1 to 12
};

// How a control shows in the summary.
enum class ResumenAnual : quint8 { Ninguno, Valor, Llave, LlaveDescripcion, Item, SiNo, SN, Booleano };

// One control of a year's wizard: what it is, its label (and the label before 2008 where it
// changes), the parameter it fills, the global setting that keeps it between runs (or that it is
// read from on every opening, not written back), its summary line.
struct CampoAnual
{
    CampoAnualTipo tipo;
    const char *nombre;
    const char *etiqueta;
    const char *parametro;
    int global = 0;
    const char *resumen = nullptr;
    ResumenAnual modo = ResumenAnual::Valor;
    const char *etiquetaAntes2008 = nullptr;
    bool soloLee = false;
    const char *parametroDescripcion = nullptr; // a lookup's description, under this key
    const char *filtro = nullptr;               // a concept lookup's filter
    std::span<const char *const> items = {};
    std::span<const int> codigos = {};
    int maximo = 0; // a formula's length; 0 for none
};

// The checks of a move forward from the parameters page, in order.
enum class ReglaAnual : quint8 { Vacio, Cero, NoPositivo, MenorQueUno, FueraDeCeroUno, TextoCero, SinLlave };

struct RevisionAnual
{
    const char *campo;
    ReglaAnual regla;
    const char *mensaje;
    const char *mensajeAntes2008 = nullptr;
};

// A year's wizard: texts, process, starter, base (pago: the active period's), whether the list
// is verified, the year's default (active year plus deltaYear), the formula builder's kind and
// hint, its controls and checks.
struct DefinicionAnual
{
    int proceso;
    const char *objeto;
    const char *caption;
    int ayuda;
    const char *titulo;
    const char *descripcion;
    const char *advertencia;
    const char *arrancador;
    bool pago = false;
    bool verifica = false;
    int deltaYear = 0;
    TipoEvaluador evaluador = TipoEvaluador::evBase;
    const char *hintFormula = "Abrir constructor de fórmulas";
    std::span<const CampoAnual> campos = {};
    std::span<const RevisionAnual> revisiones = {};
    // Texts that change at 2008: the caption and the page title before 2008.
    const char *captionAntes2008 = nullptr;
    const char *tituloAntes2008 = nullptr;
    // The 2008 switch reads the session's year instead of the wizard's year edit.
    bool anioDeSesion = false;
    // The filter page's condition and formula are kept in settings 2072 and 2073.
    bool filtroRecordado = false;
    // The dates "FechaInicial" and "FechaFinal" follow the year (1 January, 31 December).
    bool fechasDelAnio = false;
};

// The definitions of the year's wizards built from a table (processes 33 to 37, 51 to 53, 78, 177).
std::span<const DefinicionAnual> definicionesAnuales();
const DefinicionAnual *definicionAnual(int proceso);

// The controls of a year's wizard, built from its definition on a page, with their parameters,
// summary, checks and 2008 texts. Shared by the two bases of those wizards.
class CamposAnuales final
{
public:
    CamposAnuales(CxBaseWizard &wizard, const DefinicionAnual &definicion,
                  const ContextoWizardsAnuales &contexto, QWidget *pagina);
    ~CamposAnuales();
    CamposAnuales(const CamposAnuales &) = delete;
    CamposAnuales &operator=(const CamposAnuales &) = delete;

    QWidget *control(const char *nombre) const;
    // The year that decides the 2008 texts.
    int yearTextos() const;
    void alMostrar();
    void aplicaTextos();
    bool revisa();
    void cargaParametros(VelaParams &parametros, VelaParams &descripciones) const;

private:
    struct Control
    {
        const CampoAnual *campo;
        QWidget *widget;
        QLabel *etiqueta;
        std::vector<QRadioButton *> radios;
    };
    const Control *busca(const char *nombre) const;
    QString texto(const Control &c) const;
    double numero(const Control &c) const;
    void fechasDelAnio();

    CxBaseWizard &m_wizard;
    const DefinicionAnual &m_definicion;
    ContextoWizardsAnuales m_contexto;
    std::vector<Control> m_controles;
    // The controls outlive this object (the wizard frees its children last).
    std::vector<QMetaObject::Connection> m_conexiones;
};

// A year's wizard of the calculate pattern: the employee filter, no active period, no list sent.
class WizNomAnualCalculo final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomAnualCalculo(const DefinicionAnual &definicion, const ContextoWizardsAnuales &contexto,
                       QWidget *parent = nullptr);
    CamposAnuales &campos() { return *m_campos; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    const DefinicionAnual &m_definicion;
    std::unique_ptr<CamposAnuales> m_campos;
};

// A year's wizard of the pay pattern: the active period, the verification list, the active values
// added again by the starter.
class WizNomAnualPago final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomAnualPago(const DefinicionAnual &definicion, const ContextoWizardsAnuales &contexto,
                    QWidget *parent = nullptr);
    CamposAnuales &campos() { return *m_campos; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    const DefinicionAnual &m_definicion;
    std::unique_ptr<CamposAnuales> m_campos;
};

// The wizard of one of the year's processes (this file's and the other year files'), or nullptr.
std::unique_ptr<CxBaseWizard> creaWizardAnual(int proceso, const ContextoWizardsAnuales &contexto);
// Shows it modally; true when it started its process.
bool muestraWizardAnual(int proceso, const ContextoWizardsAnuales &contexto);
const std::vector<int> &procesosWizardsAnuales();

} // namespace cardo
