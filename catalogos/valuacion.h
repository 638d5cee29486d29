#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class DmCatalogos;
class VelaClientDataSet;

// What the job valuation keeps in the catalogs module: the template whose factors, subfactors
// and levels are loaded, whether levels were sent since the subfactor dialog opened, whether a
// valuation is being added (false while a copy is edited) and the totals the valuation dialog
// computed last. The shell installs the change notices and the numeric tables' quota.
struct EstadoValuacion
{
    int plantillaActiva = 0;
    bool cambioNiveles = false;
    bool agregandoVal = true;
    double puntosCalculados = 0;
    // What the valuation screen asked the list for last (read again after a copy).
    VelaParams parametrosLista;
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    std::function<double(int numerica, DateTime fecha, double valor)> cuotaNumerica;
};

// The job valuation of the catalogs module: templates, factors, subfactors, levels, valuations
// and their answers.
class ValuacionCatalogos final
{
public:
    static constexpr int kEntidadPlantillas = 273;
    static constexpr int kEntidadFactores = 274;
    static constexpr int kEntidadSubfactores = 275;
    static constexpr int kEntidadPlantillaActiva = 276;
    static constexpr int kEntidadValuaciones = 277;
    static constexpr int kCatalogoPlantillas = 41;
    static constexpr int kCatalogoFactores = 43;
    static constexpr int kCatalogoSubfactores = 45;
    static constexpr int kCatalogoNiveles = 46;
    static constexpr int kDerechoPlantillas = 531;
    static constexpr int kDerechoFactores = 532;
    static constexpr int kDerechoSubfactores = 533;
    static constexpr int kDerechoValuaciones = 534;

    static EstadoValuacion &estado(DmCatalogos &dm);

    // Makes the template active; a change reports entity 276 (nothing when it is the same).
    static void setPlantillaActiva(DmCatalogos &dm, int plantilla);
    // Whether the template (located in cdsValPlantilla) is in design / released; otherwise
    // mensaje says that the action cannot be done to it.
    static bool plantillaEnDiseno(DmCatalogos &dm, int plantilla, QString &mensaje, const QString &accion);
    static bool plantillaLiberada(DmCatalogos &dm, int plantilla, QString &mensaje, const QString &accion);
    // Loads cdsValNiveles with the scale of the subfactor of the template.
    static void conectaNiveles(DmCatalogos &dm, int plantilla, int subfactor);

    // The points of the answered subfactors of cdsValPuntos and how many are answered.
    struct Totales
    {
        double puntos = 0;
        int respuestas = 0;
    };
    static Totales obtieneTotales(DmCatalogos &dm);

    // Fills cdsValuaciones with the valuations that the screen's parameters pick, back on the
    // valuation that was current when it still is there.
    static void refrescarValuacion(DmCatalogos &dm, const VelaParams &parametros);
    // Sends the valuation that the screen appended (Folio 0) or the copy that the parameters
    // describe, and opens the valuation the server made.
    static void agregaCopiaValuacion(DmCatalogos &dm, const VelaParams &parametros);
    // The grade of the current valuation from the template's numeric table at its date for the
    // points; false (the grade unchanged) when the template is not found.
    static bool recalculaGrado(DmCatalogos &dm, double puntos);
};

} // namespace cardo
