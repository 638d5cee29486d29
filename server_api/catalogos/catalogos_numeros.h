#pragma once

#include <span>
#include <string_view>

namespace cardo {

// One catalogue of the catalogs module, written once for the client and the stand-in server: its
// number on the wire (GrabaCatalogo), its data set, the server's table, its rights index and help
// topic, the form registry class and caption of its screen and the caption that lookups show.
struct DescriptorCatalogo final
{
    int numero = 0;
    const char *dataSet = "";
    const char *tabla = "";
    int derecho = 0;
    int ayuda = 0;
    // The screen's name in the form registry; empty: no screen of this module.
    const char *clase = "";
    const char *caption = "";
    const char *lookupName = "";
};

inline constexpr DescriptorCatalogo kCatalogoConceptos{.numero = 5,
                                                       .dataSet = "cdsConceptos",
                                                       .tabla = "CONCEPTO",
                                                       .derecho = 144,
                                                       .lookupName = "Catálogo de Conceptos"};
inline constexpr DescriptorCatalogo kCatalogoTools{.numero = 23,
                                                   .dataSet = "cdsTools",
                                                   .tabla = "TOOL",
                                                   .derecho = 284,
                                                   .ayuda = 60663,
                                                   .clase = "CatTools",
                                                   .caption = "Herramientas",
                                                   .lookupName = "Catálogo de Herramientas"};
inline constexpr DescriptorCatalogo kCatalogoTablasAmortizacion{.numero = 63,
                                                                .dataSet = "cdsTablasAmortizacion",
                                                                .tabla = "TABLA_AMORT",
                                                                .derecho = 664,
                                                                .ayuda = 484000,
                                                                .clase = "CatTablasAmortizacion",
                                                                .caption = "Tablas de Cotización SGM",
                                                                .lookupName = "Tablas de Cotización SGM"};
// The cost rows of the quotation tables: written with their table's right through their own
// operation (GrabaCostosTablaAmort).
inline constexpr DescriptorCatalogo kCatalogoCostosAmortizacion{
    .numero = 64, .dataSet = "cdsCostosAmortizacion", .tabla = "COSTO_AMORT", .derecho = 664};
inline constexpr DescriptorCatalogo kCatalogoTiposSAT{.numero = 73,
                                                      .dataSet = "cdsTiposSAT",
                                                      .tabla = "TIPO_SAT",
                                                      .derecho = 732,
                                                      .ayuda = 70079,
                                                      .clase = "CatTipoSAT",
                                                      .caption = "Tipos de Conceptos",
                                                      .lookupName = "Tipo de Concepto SAT"};

// Every catalogue of the module, in the order the data module declares its data sets.
inline constexpr DescriptorCatalogo kDescriptoresCatalogos[] = {
    kCatalogoConceptos, kCatalogoTools, kCatalogoTiposSAT, kCatalogoTablasAmortizacion,
    kCatalogoCostosAmortizacion};

constexpr std::span<const DescriptorCatalogo> descriptoresCatalogos()
{
    return kDescriptoresCatalogos;
}

// The catalogue of a data set name; nullptr when there is none.
constexpr const DescriptorCatalogo *descriptorCatalogo(std::string_view dataSet)
{
    for (const DescriptorCatalogo &c : kDescriptoresCatalogos) {
        if (dataSet == c.dataSet) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace cardo
