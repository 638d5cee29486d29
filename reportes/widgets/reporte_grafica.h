#pragma once

#include "reportes/datos_impresion.h"
#include "reportes/motor/reporte_forma.h"

#include <QString>

#include <memory>

namespace cardo {

class Grafica;
class SQLAgenteClient;

// Prints a chart window's chart through the chart template ("GRAFICA.QR2" unless the print data
// names another), whose chart element receives the picture of the chart: the page shown, or
// every page, or one chart per group row two to a row of the page, each filtered to its group.
class ReporteGrafica final
{
public:
    explicit ReporteGrafica(FuentePlantillas fuente = {});
    ~ReporteGrafica();
    ReporteGrafica(const ReporteGrafica &) = delete;
    ReporteGrafica &operator=(const ReporteGrafica &) = delete;

    // Loads the chart template from the templates folder and adds its formulas to the query;
    // false after "Error al Cargar Plantilla". Without an agent the report keeps one of its own.
    bool init(SQLAgenteClient *agente, const DatosImpresion &datos, int countParametros, bool &hayImagenes,
              const QString &dirPlantillas);

    // Raise "La Plantilla GRAFICA.QR2 no Contiene Ningún Elemento Tipo Gráfica" for a template
    // without a chart element; the chart window keeps its chart. False when the output failed.
    bool generaUnaGrafica(Grafica &grafica, bool esPreview);
    bool generaVariasGraficas(Grafica &grafica, bool esPreview);

    const DatosImpresion &datos() const { return m_datos; }

private:
    bool genera(Grafica &grafica, bool varias, bool esPreview);

    std::unique_ptr<SQLAgenteClient> m_agentePropio;
    ReporteForma m_forma;
    DatosImpresion m_datos;
    bool m_iniciado = false;
};

} // namespace cardo
