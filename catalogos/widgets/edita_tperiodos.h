#pragma once

#include "ui/tablas/edita_tabla.h"

namespace cardo {

class DmCatalogos;

// The edit dialog of a payroll period type, "Tipos de Periodo": above the pages its code (shown),
// name, description and classification; the page "Generales" with the days without the seventh
// day, the hours, the base days (kind and fixed days, these only for fixed days), the sum of the
// schedules' hours and the formula of the ordinary days; the page "Confidencialidad" with the
// levels that may see the type; the page "Fórmulas" with the formulas of the five attendance
// totals. Each formula has a button that opens the formula builder on it.
class EditaTPeriodos final
{
public:
    static constexpr int kDerecho = 510;
    static constexpr int kAyuda = 192000;
    // The formula fields, each with its builder button "bt<field>".
    static const char *const kFormulas[6];

    static ConfigEdicionTabla config(DmCatalogos &dm, FuenteConfidencialidad confidencialidad);
    static EditaTabla *crea(DmCatalogos &dm, FuenteConfidencialidad confidencialidad,
                            QWidget *parent = nullptr);
};

// Makes the catalogs module open the period types' dialog for cdsTPeriodos (the other data sets
// keep the opener installed before), and show the periods' information and warning boxes.
void instalaEdicionPeriodos(DmCatalogos &dm, FuenteConfidencialidad confidencialidad);
// The period types' dialog once made (tests); nullptr otherwise.
EditaTabla *edicionTPeriodos();
void liberaEdicionPeriodos();

} // namespace cardo
