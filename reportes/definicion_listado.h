#pragma once

#include "foundation/error.h"
#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

class ClientDataSet;

// A group of a listing with the items of its header and footer, owned.
struct GrupoListado final
{
    GrupoOpciones grupo;
    std::vector<CampoListado> encabezado;
    std::vector<CampoListado> pie;
};

// A header or footer item whose group is not in the listing: kept with the group number it
// names, shown with a warning and written back as it came.
struct ItemSinGrupo final
{
    TipoCampoReporte tipo = TipoCampoReporte::crEncabezado;
    int grupo = 0;
    int subPosicion = 0;
    CampoListado item;
};

// The pages of a report editor, where a check that refuses a run or a save shows its message.
enum class PaginaEditor : quint8 {
    peGenerales,
    peCampos,
    peOrden,
    peGrupos,
    peFiltros,
    peFiltrosEspeciales,
    peParametros,
    peImpresora,
    peSuscripciones,
};

// The texts of the pages' tabs.
QString tituloPagina(PaginaEditor pagina);

// Whether an item of another table fits a report of the main entity (the dictionary's
// relations between tables).
using EntidadValida = std::function<bool(int principal, int entidad)>;

// The items of a listing as its editor holds them: the lists of fields, groups (with their
// header and footer items), orders, filters and parameters, each in the order shown. A load reads
// the item rows of a report; a save rewrites them all, each row by its place in its list. Values
// are plain copies, so an editor or dialog can work on a copy and keep or drop it whole.
class DefinicionListado final
{
public:
    static constexpr int kMaxParametros = 10;
    static constexpr int kMaxTitulo = 30;

    std::vector<CampoListado> campos;
    std::vector<GrupoListado> grupos;
    std::vector<OrdenOpciones> ordenes;
    std::vector<FiltroOpciones> filtros;
    std::vector<CampoMaster> parametros;
    std::vector<ItemSinGrupo> sinGrupo;

    // Reads every item row of the data set in its order; a header or footer item goes to the
    // group its CR_POSICIO names, or to sinGrupo when there is none. A kind outside 0 to 6 raises
    // the item reader's error and leaves the lists as they were.
    void carga(ClientDataSet &items);
    // Empties the data set and appends one row per item of the report: filters, orders,
    // parameters, each group followed by its header and footer items, the items without group,
    // the fields.
    void graba(ClientDataSet &items, int reporte) const;
    // The same rows appended to the rows the data set holds.
    void agregaItems(ClientDataSet &items, int reporte) const;

    // "El Reporte no Tiene "Grupo Nivel Empresa"" when the first group is not the company's, and
    // one line per header or footer item without its group.
    QStringList avisos() const;

    // Appends a parameter titled "Parámetro <n>"; false when the report already has ten.
    bool agregaParametro();
    bool puedeAgregarParametro() const { return int(parametros.size()) < kMaxParametros; }
    // A new formula order / field / group as the editors' "Agrega Fórmula" buttons make them.
    void agregaFormulaOrden();
    void agregaFormulaCampo();
    void agregaFormulaGrupo();
    // Deletes the group of the row (never the company-level group, row 0); the row to show after
    // it, or -1 when nothing was deleted.
    int borraGrupo(int fila);
    // A separator line right after the field at the index (at the top for -1); its index.
    int agregaRenglonNuevo(int despuesDe);

    // The lines of the items that do not fit the new main entity: kind ("Orden", "Filtro",
    // "Campo", "Grupo"), " # ", index, " : ", title, padded or cut to 40 characters.
    QStringList listaIncompatibles(int entidad, const EntidadValida &valida) const;
    void quitaIncompatibles(int entidad, const EntidadValida &valida);

    // Whether some field totals (an operation other than none), and whether one totals over the
    // totals.
    bool hayTotales() const;
    bool haySobreTotales() const;

    // A level of the report levels' table that TITULO reads for the main entity 132.
    struct NivelListado final
    {
        QString formula;
        QString titulo;
        QString campoDescripcion;
    };
    static constexpr int kMaxNiveles = 5;
    static constexpr int kEntidadNiveles = 132;
    // Rewrites the groups of a run of the main entity 132, whose rows come from the server's table
    // "TMPLISTA" with its level columns TA_NIVEL1 to TA_NIVEL5: up to five dictionary groups after
    // the company's become the levels (their first header item prints TITULO(n)), other groups are
    // skipped, and, unless the run prints only totals, an employee group closes the list when no
    // group follows the company's or none was skipped. Level n of the result is group n's (empty
    // for a skipped group). Runs on the run's own copy of the definition, so the editor's items
    // never change.
    std::vector<NivelListado> convierteGruposNivel(int entidad, bool soloTotales);

    // The group items' lists of header and footer items pointed at the owned items, for the
    // engines; valid until the lists change.
    std::vector<GrupoOpciones *> enlazaGrupos();
    QList<CampoOpciones *> listaCampos();
};

// The output settings of a listing's header (its "Impresora" page).
struct SalidaListado final
{
    TipoFormato formato = TipoFormato::tfImpresora;
    // The index of the printer chosen among the installed ones, -1 the default one.
    int impresora = -1;
    int copias = 1;
    QString paginaInicial;
    QString paginaFinal;
    QString plantilla;
    // The output file with the report's parameters already replaced.
    QString archivo;
    QString separador;
    QString hoja;
    int columna = 1;
    int renglon = 1;
    bool refrescar = false;
    bool soloTotales = false;
};

// The checks of a listing's run before any query is sent, in the order the run makes them, and
// the print data of the run: no printer for the printer format, a file whose folder is missing
// or that has no name (an output to a file without a folder is left to the caller's save
// dialog), a listing without fields, totals only without a totalling field, a parameter without
// a title. Each refusal is an ErrorEnPagina on the page concerned.
DatosImpresion verificaSalidaListado(const DefinicionListado &definicion, const SalidaListado &salida,
                                     bool hayImpresoras, bool aArchivo);

// A new formula field as the "Agrega Fórmula" buttons make it: "Título", width 10, automatic type.
CampoListado campoFormulaNuevo();

// A field of the dictionary as a listing's item: its data, mask and width (and, with operacion, its
// default total).
CampoListado campoDeDiccion(const DiccionRecord &campo, bool operacion);

// Whether the item fits the main entity: a formula item always, a dictionary item of the same
// table or of a table the dictionary relates to it.
bool itemCompatible(int entidad, const CampoMaster &item, const EntidadValida &valida);

// A failed check of a report editor: the page and control where it shows, and the message.
class ErrorEnPagina final : public Error
{
public:
    ErrorEnPagina(PaginaEditor pagina, QString control, const QString &mensaje, int renglon = -1)
        : Error(mensaje)
        , m_pagina(pagina)
        , m_control(std::move(control))
        , m_renglon(renglon)
    {}
    PaginaEditor pagina() const { return m_pagina; }
    // The object name of the control that takes the focus.
    const QString &control() const { return m_control; }
    // The row of the item concerned in that control's list; -1 for none.
    int renglon() const { return m_renglon; }

private:
    PaginaEditor m_pagina;
    QString m_control;
    int m_renglon;
};

// A refusal of the server that quotes a formula («...») of one of the listing's items, put on the
// page and row where that item is edited: a field, a group (for its own formula or one of its
// header and footer items), an order, a filter or a parameter, looked for in that order; a raw
// formula matches without its "@". Nothing when the message quotes no item's formula.
std::optional<ErrorEnPagina> errorEnPaginaDeFormula(const DefinicionListado &definicion,
                                                    const QString &mensaje);

} // namespace cardo
