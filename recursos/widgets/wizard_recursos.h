#pragma once

#include "foundation/listas_fijas.h"
#include "foundation/ole_variant.h"
#include "process/widgets/base_cx_wizard_filtro.h"
#include "ui/core/vela_numero.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cardo {

class ArrancadoresProcesos;
class BaseGridShow;
class BasicoGridSelect;
class DmBaseGlobal;
class DmProcesos;
class DmRecursos;
class WizardRecursos;

// What the HR process wizards reach of the session: the process module and its starters, the
// session's active values, the company settings (the wizards' defaults), the stored conditions
// of the employee filter and the lookup data sets their controls show, by name ("cdsTools").
struct ContextoWizardRecursos
{
    DmProcesos *procesos = nullptr;
    ArrancadoresProcesos *arrancadores = nullptr;
    // The employee records module (the image list, the mass shift change, the kardex edit row).
    DmRecursos *recursos = nullptr;
    DmCliente *cliente = nullptr;
    DmBaseGlobal *global = nullptr;
    VelaLookupDataSet *condiciones = nullptr;
    std::function<VelaLookupDataSet *(const QString &nombre)> lookup;
    // The names of the org levels (the event grid's level columns).
    std::function<QString(int nivel)> nombreNivel;
    // The transfer: the server's companies, and the kardex types of another company read by its
    // company record.
    // The payroll periods of a year and type (global vacations' payroll to pay); may raise.
    std::function<VelaLookupDataSet *(int year, int tipo)> periodos;
    VelaLookupDataSet *empresas = nullptr;
    std::function<VelaLookupDataSet *(const OleVariant &empresa)> tiposKardexEmpresa;
};

enum class TipoControlWizard : quint8 {
    Fecha,      // VelaFecha
    Texto,      // line edit
    Memo,       // plain text edit
    Numero,     // VelaNumero of a mask
    Entero,     // spin box
    Check,      // check box; its value is the checked state
    Radio,      // a group of radio buttons (opciones); its value is the chosen index
    Combo,      // VelaKeyCombo over a fixed list; its value is valor() (position + offset)
    Lista,      // combo box of the opciones; its value is the chosen index
    Lookup,     // VelaKeyLookup over a lookup data set; its value is the key
    Marcas,     // check list of "code=description" entries; its value is the checked codes, each
                // between single quotes, joined by "," in list order
    Archivo,    // line edit of a file name with its browse button (<nombre>Seek); its value is the text
    Directorio, // the same for a folder (the folder dialog)
};

using ValorWizard = std::function<OleVariant(const WizardRecursos &)>;
using CondicionWizard = std::function<bool(const WizardRecursos &)>;

enum class DefaultFecha : quint8 { Ninguna, FechaDefault, PrimerDiaMes };

// One control of a wizard's parameters page, in page order.
struct ControlWizard
{
    const char *nombre = "";
    TipoControlWizard tipo = TipoControlWizard::Texto;
    const char *etiqueta = "";
    // The caption of the group box around the control; consecutive controls of one caption share it.
    const char *grupo = nullptr;
    const char *opciones = nullptr; // items separated by '|' (Radio, Lista)
    ListasFijas lista = ListasFijas::lfNinguna;
    int offset = 0;
    MascaraNumerica mascara = MascaraNumerica::mnPesos;
    const char *texto = nullptr; // default text
    int entero = 0;              // default index, value or checked state (1)
    DefaultFecha fecha = DefaultFecha::Ninguna;
    int global = 0;              // the company setting that keeps its default
    const char *sigue = nullptr; // a date control whose every change this date takes
    // Enabled (with its label) only while that control's value is habilitaValor.
    const char *habilitaCon = nullptr;
    int habilitaValor = 1;
    int maxLength = 0;
    const char *lookup = nullptr; // the lookup data set (Lookup)
    const char *filtroLookup = nullptr;
    int minimo = 0;
    int maximo = 0;
    int columnas = 1; // of a radio group
    // Enabled (with its label) only while this holds; joined to habilitaCon when both are set.
    CondicionWizard habilita = {};
    // Shown (with its label) only while this holds.
    CondicionWizard visible = {};
    // The member's page: 0 the parameters page, 1.. its further pages before the filter.
    int pagina = 0;
    // The file dialog of an Archivo control: its title and filter (unset: the import file's) and
    // whether it names a file to write (a save dialog, with that extension for a bare name).
    const char *tituloArchivo = nullptr;
    const char *filtroArchivo = nullptr;
    bool guardaArchivo = false;
    const char *extensionArchivo = nullptr;
};

// The file dialog a browse button asks for.
struct DialogoArchivoWizard final
{
    QString titulo;
    QString filtro;
    QString actual;
    bool directorio = false;
    bool guardar = false;
    QString extension;
};

enum class TipoParametroWizard : quint8 { Entero, Real, Fecha, Texto, Memo, Booleano };

// One parameter of the member's own, after the common ones: from a control (negated or compared
// with a value for the Booleans), or computed. cuando, when set, decides whether it is added.
struct ParametroWizard
{
    const char *nombre = "";
    TipoParametroWizard tipo = TipoParametroWizard::Texto;
    const char *control = nullptr;
    bool negado = false;
    int igualA = -1; // a Boolean that says whether the control's value is this one
    ValorWizard valor = {};
    CondicionWizard cuando = {};
};

enum class FormatoDescripcion : quint8 {
    Valor,  // the control's value as its kind shows it (dates, Sí/No, numbers, texts)
    Item,   // the text of the chosen item (Radio, Lista, Combo)
    Lookup, // "<code>: <description>"
};

// One line of the summary.
struct DescripcionWizard
{
    const char *etiqueta = "";
    const char *control = nullptr;
    FormatoDescripcion formato = FormatoDescripcion::Valor;
    ValorWizard valor = {};
    CondicionWizard cuando = {};
};

// A check of the parameters page when leaving it forward: when falla holds, the message with the
// wizard's caption, the focus on the control and the move refused.
struct ChequeoWizard
{
    CondicionWizard falla = {};
    // nullptr: the move is refused without a message.
    const char *mensaje = "";
    const char *control = nullptr;
    // The next checks still run after this one failed (both messages are shown).
    bool continua = false;
    // The member's page it checks when that page is left forward.
    int pagina = 0;
};

struct PaginaWizard
{
    const char *titulo = "";
    const char *descripcion = "";
};

enum class FormatoColumna : quint8 { Texto, Moneda, Fecha, Porcentaje, Numero };

// The display format of a column's kind ("#,0.00", "dd/mmm/yyyy", ...); empty for plain text.
QString formatoColumnaWizard(FormatoColumna formato);

struct ColumnaGridWizard
{
    const char *campo = "";
    const char *titulo = "";
    FormatoColumna formato = FormatoColumna::Texto;
    int global = 0;      // shown only while this Boolean company setting is on
    bool imprime = true; // false: shown, but left out of the printed list
};

// The file check of an import member when its parameters page is left forward: the file named by
// its control "Archivo" is parsed by the server (preCarga), its rows with errors are shown in the
// member's error list (OK goes on without them, Cancel stops), the import list is asked for and
// the member reviews it. The file verified last is not checked again unless the user asks.
struct ImportacionWizard
{
    const char *preCarga = "";   // the file pre-load of ListasArrancadores ("ImportarKardexGetListaASCII")
    const char *lista = nullptr; // the import list asked for after the parse, or none
    // The hire import's wording of the file messages (lower case).
    bool minusculas = false;
    // The error list over the rows with errors; none when the review shows them itself.
    std::function<std::unique_ptr<BaseGridShow>(WizardRecursos &)> errores = {};
    // The review of the parsed list; true when accepted. None: accepting the parse is enough.
    std::function<bool(WizardRecursos &)> revision = {};
};

// A member of the family: its caption and process, its page, its own parameters and summary, its
// checks, the warning of the execution page, the starter that runs it and its verification grid.
struct DefinicionWizardRecursos
{
    int proceso = 0;
    const char *caption = "";
    int ayuda = 0;
    const char *titulo = "";
    const char *descripcion = "";
    const char *advertencia = "";
    const char *arrancador = "";
    const char *empleadoCodigo = nullptr; // the key expression of the range and list filters
    int paramInicial = 3;
    std::vector<ControlWizard> controles = {};
    std::vector<ParametroWizard> parametros = {};
    std::vector<DescripcionWizard> descripciones = {};
    std::vector<ChequeoWizard> chequeos = {};
    const char *gridCaption = "Seleccione Los Empleados Deseados";
    std::vector<ColumnaGridWizard> columnas = {};
    // The member's own set-up after the controls and their defaults (extra widgets, signals),
    // and what it does each time the wizard is shown.
    std::function<void(WizardRecursos &)> alCrear = {};
    std::function<void(WizardRecursos &)> alMostrar = {};
    // Further parameter pages, between the parameters page and the filter.
    std::vector<PaginaWizard> paginas = {};
    // With further pages, the page a move goes to: from the member's page actual (0.., the
    // filter page is paginas.size() + 1, the execution page one more) forward or back; -1 keeps
    // the plain order.
    std::function<int(const WizardRecursos &, int actual, bool adelante)> salto = {};
    // A grid of the member's own instead of the columns table.
    std::function<std::unique_ptr<BasicoGridSelect>(WizardRecursos &)> creaGrid = {};
    // A plain member: no employee filter page and none of the filter's parameters; with activos
    // the session's active values follow the member's own parameters.
    bool filtro = true;
    bool activos = false;
    // The import file check of a plain import member.
    std::optional<ImportacionWizard> importacion = {};
    // In place of the starter's list, grid and run: the member's own (the mass shift change goes
    // through the employee records module).
    std::function<void(WizardRecursos &)> cargaLista = {};
    std::function<bool(WizardRecursos &)> verifica = {};
    std::function<bool(WizardRecursos &)> ejecuta = {};
    // A check of the member's own when its parameters page is left forward, after the table's:
    // false refuses the move (the member shows its message).
    std::function<bool(WizardRecursos &)> alAvanzar = {};
    // When the wizard closes, however it closes (run, cancel or Esc).
    std::function<void(WizardRecursos &)> alCerrar = {};
};

// The members built on the filter wizard, in process order.
const std::vector<DefinicionWizardRecursos> &definicionesWizardRecursos();
const DefinicionWizardRecursos *definicionWizardRecursos(int proceso);
// The plain import members (kardex, hires, savings and loans, supervisors, business e-mails), part
// of the table above.
std::vector<DefinicionWizardRecursos> definicionesWizardImportacion();
// The renumbering, the image import, the mass shift change and the supervisor change.
std::vector<DefinicionWizardRecursos> definicionesWizardEmpleados();
// The medical insurance import, renewal and deletion.
std::vector<DefinicionWizardRecursos> definicionesWizardSgm();
// The global course wizards and the labour ministry's (STPS) training wizards.
std::vector<DefinicionWizardRecursos> definicionesWizardCapacitacion();
// The file name with its browse button and the ASCII format (that list's value at start) of an
// import member's page.
std::vector<ControlWizard> controlesArchivoWizard(int formato);
// The mass enrolments of users: by formulas (145), from a file (146) and of supervisors (218).
std::vector<DefinicionWizardRecursos> definicionesWizardEnrolamiento();

// An HR process wizard over the employee filter, built from its member's definition: the
// parameters page from the controls table, the parameters and summary lines from theirs, the
// checks on leaving the page, the verification list and the run through the member's starter.
class WizardRecursos final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    WizardRecursos(const DefinicionWizardRecursos &definicion, ContextoWizardRecursos contexto,
                   QWidget *parent = nullptr);

    const DefinicionWizardRecursos &definicion() const { return m_definicion; }
    QWidget *control(const QString &nombre) const { return m_controles.value(nombre); }
    template <class T> T *control(const char *nombre) const
    {
        return qobject_cast<T *>(control(QString::fromLatin1(nombre)));
    }

    // A control's value as its kind gives it (see TipoControlWizard); Empty for an unknown name.
    OleVariant valor(const char *nombre) const;
    // A lookup's key as a number (0 when empty, see VelaKeyLookup::valor).
    int entero(const char *nombre) const;
    bool booleano(const char *nombre) const { return valor(nombre).toBool(); }
    // A Boolean company setting; false without the settings.
    bool globalBooleano(int numero) const;
    DateTime fecha(const char *nombre) const { return valor(nombre).toDateTime(); }
    QString texto(const char *nombre) const { return valor(nombre).toString(); }
    // The text of the chosen item, or "<code>: <description>" of a lookup.
    QString textoItem(const char *nombre) const;
    QString descripcionLookup(const char *nombre) const;

    // The grid of the member over the list of the process module.
    bool muestraLista();
    const ContextoWizardRecursos &contexto() const { return m_contexto; }
    QWidget *etiqueta(const char *nombre) const { return m_etiquetas.value(QString::fromLatin1(nombre)); }
    // The member's page (0 the parameters page, 1.. the further pages).
    QWidget *pagina(int indice) const { return m_paginas.value(indice); }
    void actualizaHabilitados();

    // The import members: the name of the file verified last (empty when none or after a failed
    // check) and the panel shown while a file is checked.
    const QString &archivoVerificado() const { return m_archivoVerif; }
    QWidget *panelAnimacion() const { return m_panelAnimacion; }
    void olvidaArchivo() { m_archivoVerif.clear(); }
    // The parse and review of the file; true when it counts as verified. Nothing of a failed
    // check stays: the list is closed and the verified name cleared.
    bool verificaArchivo();
    // In place of the open-file and folder dialogs of a file control (tests): the name chosen,
    // empty for none.
    std::function<QString(const QString &actual)> eligeArchivo;
    // In place of the file dialog itself (tests): sees what is asked and answers the name chosen.
    std::function<QString(const DialogoArchivoWizard &)> abreDialogoArchivo;

    // Whether the verification flag of the filter is set (the rows the user kept go).
    bool verificado() const { return verificacion(); }
    // The parameters and descriptions loaded again from the controls.
    void recargaParametros() { cargaParametros(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    void cargaParametros() override;
    void cargaListaVerificacion() override;
    bool verificar() override;
    int renglonesVerificados() const override;
    bool ejecutarWizard() override;

private:
    void creaControles();
    void aplicaDefaults();
    void beforeMove(int &pagina, bool &puede);
    bool revisaArchivo();
    void creaPanelAnimacion();
    const ControlWizard *fila(const char *nombre) const;

    const DefinicionWizardRecursos &m_definicion;
    ContextoWizardRecursos m_contexto;
    QList<QWidget *> m_paginas;
    QHash<QString, QWidget *> m_controles;
    QHash<QString, QWidget *> m_etiquetas;
    QString m_archivoVerif;
    QWidget *m_panelAnimacion = nullptr;
};

// The verification grid of a columns table (see DefinicionWizardRecursos::columnas); global
// answers the Boolean company settings that some columns depend on.
std::unique_ptr<BasicoGridSelect> creaGridRecursos(const char *caption,
                                                   const std::vector<ColumnaGridWizard> &columnas,
                                                   std::function<bool(int)> global);

// Creates the member of that process number (the transfer's plain wizard for 50) and shows it
// modally; true when it started its process. A number without a member raises.
bool muestraWizardRecursos(int proceso, const ContextoWizardRecursos &contexto);

} // namespace cardo
