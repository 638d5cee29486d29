#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_lookup_data_set.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace cardo {

class APIClienteCatalogos;

// What the catalogs module needs from the session: the company record sent with every call and
// the access rights. The shell fills it; the tests give their own.
struct ContextoCatalogos final
{
    std::function<OleVariant()> empresa;
    std::function<bool(int indice, int bit)> tieneDerecho;
};

// One cost row of the quotation table being edited: its 1-based place when the list was built
// and its age range.
struct CostoSGM final
{
    int indice = 0;
    int edadInicial = 0;
    int edadFin = 0;
};

// The company's catalogues, each a data set fetched from the server module "catalogos" and
// written back through it. This first form holds the payroll concepts (read only, for the
// lookups of other tables), the tools, the SAT concept types and the premium quotation tables of
// the medical insurance with their costs by age range, each described once in
// server_api/catalogos/catalogos_numeros.h. The edit dialogs are opened through abreEdicion, which the
// widgets install.
class DmCatalogos final
{
public:
    explicit DmCatalogos(ContextoCatalogos contexto);
    ~DmCatalogos();
    DmCatalogos(const DmCatalogos &) = delete;
    DmCatalogos &operator=(const DmCatalogos &) = delete;

    const ContextoCatalogos &contexto() const { return m_contexto; }

    // Opens the edit dialog of a data set by its name (installed by the widgets).
    std::function<void(const QString &dataSet)> abreEdicion;

    VelaLookupDataSet &cdsConceptos() { return m_conceptos; }
    VelaLookupDataSet &cdsTools() { return m_tools; }
    VelaLookupDataSet &cdsTiposSAT() { return m_tiposSat; }
    VelaLookupDataSet &cdsTablasAmortizacion() { return m_tablasAmortizacion; }
    VelaLookupDataSet &cdsCostosAmortizacion() { return m_costosAmortizacion; }
    // A data set by its name ("cdsTools"); nullptr when the module has none.
    VelaLookupDataSet *lookup(const QString &nombre);

    // Refuses a key that is empty or blank with "El Código No Puede Quedar Vacío".
    static void validaCodigo(ClientDataSet &dataSet, const QString &campo);

    // The age ranges of the quotation table being edited: made when its dialog shows, rebuilt
    // after every posted or deleted cost row, released when the dialog closes.
    void creaListaCostoSGM();
    void liberaListaCostoSGM();
    void llenarListaCostosSGM();
    const std::optional<std::vector<CostoSGM>> &listaCostoSGM() const { return m_listaCostoSGM; }

private:
    APIClienteCatalogos &servidorCatalogos() const;
    void instala(VelaLookupDataSet &ds, const struct DescriptorCatalogo &catalogo);
    void instalaTools();
    void instalaTiposSat();
    void instalaTablasAmortizacion();
    void instalaCostosAmortizacion();
    // The generic write of a catalogue: its delta through GrabaCatalogo, then reconcile.
    void grabaCatalogo(VelaClientDataSet &ds);
    void validaCosto(ClientDataSet &ds) const;

    ContextoCatalogos m_contexto;
    VelaLookupDataSet m_conceptos;
    VelaLookupDataSet m_tools;
    VelaLookupDataSet m_tiposSat;
    VelaLookupDataSet m_tablasAmortizacion;
    VelaLookupDataSet m_costosAmortizacion;
    std::optional<std::vector<CostoSGM>> m_listaCostoSGM;
};

} // namespace cardo
