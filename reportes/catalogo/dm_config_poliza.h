#pragma once

#include "foundation/client_data_set.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace cardo {

class VelaLookupDataSet;

// A grouping criterion of a journal: its title and formula, and the table its codes come from
// (a level 41 to 49 or 157, a position 59, a classification 9, a shift 69; -1 when the formula
// names no table).
struct GrupoPoliza final
{
    QString nombre;
    QString formula;

    int entidad() const;
};

// The debit/credit filter and the two text filters of a journal's account rows, joined to
// "CR_TIPO =0" by " AND ". A filter kind (0 to 13, the texts of kTiposFiltroCuenta) over a field
// and the typed value, with the value as a quoted literal (a quote in it doubled).
QString condicionFiltroCuenta(int tipo, const QString &campo, const QString &valor);
QString filtroCuentasPoliza(const QString &tipoCuenta, const QString &filtroCuenta,
                            const QString &filtroFormula);
extern const char *const kTiposFiltroCuenta[14];

// The place after the last account row (CR_TIPO 0) of a journal's items, whatever their filter;
// new account rows take it and the ones after it, as the items' key asks.
int siguientePosicionCuenta(ClientDataSet &items);

// What the journal configuration reads from the rest of the program.
struct ContextoConfigPoliza final
{
    // The payroll concepts (CO_NUMERO, CO_DESCRIP, CO_TIPO, CO_SUB_CTA), connected; null: none.
    std::function<ClientDataSet *()> conceptos;
    // The lookup table of an entity; null when the entity is not a table.
    std::function<VelaLookupDataSet *(int entidad)> lookup;
};

// The journal account auto-configuration: the sub-account of every payroll concept and of every
// code of each grouping criterion (at most five), the entries that an account structure such as
// "#CO-#G1-000" expands them to, and the journal's account rows made from the entries (one per
// distinct account, its formula summing the concepts and codes that make that account). The
// tables can be kept in files as data packets ("CtaConcepto.cds", "CtaGrupo0.cds" ...).
class DmConfigPoliza final
{
public:
    static constexpr int kMaxGrupos = 5;
    static constexpr const char *kEstructuraDefault = "#CO-#G1-000";

    explicit DmConfigPoliza(ContextoConfigPoliza contexto = {});

    // Empty tables and group list; true.
    bool conectaConfiguraPoliza();
    void desconectaConfiguraPoliza();

    ClientDataSet &cdsCtaConcepto() { return m_ctaConcepto; }
    ClientDataSet &cdsPoliza() { return m_poliza; }
    // The table of group 0 to 4; null for any other.
    ClientDataSet *datasetGrupo(int grupo);
    int cuantosAsientos() const { return m_poliza.isActive() ? m_poliza.recordCount() : 0; }

    // The journal's groups; the "name=formula" lines of the group chooser.
    QStringList llenaPolizaGrupos(const std::vector<GrupoPoliza> &grupos);
    int numeroGrupos() const { return int(m_grupos.size()); }
    const std::vector<GrupoPoliza> &grupos() const { return m_grupos; }

    // The concepts of the types in the mask (bit 1 << CO_TIPO), replacing the table.
    void llenaConceptos(unsigned tipos);
    // The codes of the group's table from its lookup. Raises the Spanish error when there is no
    // such group or its formula is not a table.
    void importaGrupoCardo(int grupo);
    void borraGruposTodos(int grupo);

    // A table written to a file (atomically), or replaced by one. A file that is no packet of the
    // table's fields (damaged, cut short, another table's) raises an Error naming it and leaves
    // the table as it was.
    void exportaArchivo(ClientDataSet &tabla, const QString &archivo);
    void importaArchivo(ClientDataSet &tabla, const QString &archivo);
    static QString archivoDefaultGrupo(int grupo);

    // Expands the structure over the concepts and the five groups into cdsPoliza.
    void generarPoliza(const QString &plantilla);
    // Appends one account row per distinct account of the entries to the journal's items; avance
    // is told the entries gone through now and then (never per entry). The number of rows added.
    int agregaAsientos(ClientDataSet &items, const std::function<void(int hechos)> &avance = {});
    // Deletes every account row (CR_TIPO 0) of the items.
    static void borraFormulasPoliza(ClientDataSet &items);

    // "SUMA( "...", "...", ... )": the concepts and each group's codes, the empty parts at the end
    // left out.
    static QString formulaSuma(const std::array<QStringList, kMaxGrupos + 1> &listas, int grupos);

private:
    void defineTablas();

    ContextoConfigPoliza m_contexto;
    std::vector<GrupoPoliza> m_grupos;
    ClientDataSet m_ctaConcepto;
    std::array<ClientDataSet, kMaxGrupos> m_grupo;
    ClientDataSet m_poliza;
};

} // namespace cardo
