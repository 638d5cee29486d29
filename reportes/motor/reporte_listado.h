#pragma once

#include "reportes/campo_master.h"
#include "reportes/datos_impresion.h"
#include "reportes/motor/motor_bandas.h"

#include <QList>
#include <QString>

namespace cardo {

class ClientDataSet;

// A listing laid out at run time from its field and group items: titled columns (across, or
// one field per line when vertical), groups with headers, footers and totals, a report header
// and footer, totals of the whole report, on the default layout (the logo, the company name
// and the header values of the printed screen).
class ReporteListado final
{
public:
    struct Opciones final
    {
        bool esPreview = false;
        bool vertical = false;
        bool soloTotales = false;
        bool sobreTotales = false;
        // The query's entity; 162 prints a group only where its key is not empty.
        int entidad = 0;
        // A field of the rows naming the colour of each row's values (ControlReporte::campoColor).
        QString campoColor;
        // The lines under a report's title: the period it reads, the filters it applies; none
        // when it has neither.
        QString encabezado;
    };

    explicit ReporteListado(DatosImpresion datos);

    // A screen grid's listing: sets the values that REPORTE reads (a grid print) and takes the
    // logo "LOGO.BMP" of the templates folder when it is there.
    void initGrid(const QString &valor1, const QString &valor2, const QString &caption, TipoEstado tipo1,
                  TipoEstado tipo2, const QString &dirPlantillas);

    // initGrid for an export: the print data's export file becomes a new unpredictable name in
    // the process's private temporary folder, and the page is 50 inches wide.
    void initExportacion(const QString &valor1, const QString &valor2, const QString &caption,
                         TipoEstado tipo1, TipoEstado tipo2, const QString &dirPlantillas);

    // The layout of the items; grupos may be empty (no groups, no report header or footer),
    // else its first entry is the whole report.
    DefinicionReporte defineListado(const QString &nombre, const Opciones &opciones,
                                    const QList<CampoOpciones *> &campos,
                                    const QList<GrupoOpciones *> &grupos);
    // defineListado, then the pages for the rows.
    ReportePreparado generaListado(const QString &nombre, const Opciones &opciones, ClientDataSet &dataSet,
                                   const QList<CampoOpciones *> &campos, const QList<GrupoOpciones *> &grupos,
                                   const std::function<void(int)> &cadaPagina = {});
    // generaListado handing each page to entrega as soon as it is ready and keeping none.
    void recorreListado(const QString &nombre, const Opciones &opciones, ClientDataSet &dataSet,
                        const QList<CampoOpciones *> &campos, const QList<GrupoOpciones *> &grupos,
                        const EntregaPagina &entrega);

    const DatosImpresion &datos() const { return m_datos; }
    DatosImpresion &datos() { return m_datos; }

    // The default layout: title band with the logo, "GLOBAL(1)" and "Reporte(6)", a column
    // header in Arial 8 and a detail band in Courier New 7.
    static DefinicionReporte layoutDefault(const QImage &logo);

private:
    DatosImpresion m_datos;
    QImage m_logo;
    double m_anchoPagina = 0;
};

// The process's own temporary folder (mode 0700), made on first use and removed at exit, and a
// new name in it that no other process can guess ("<prefijo><random><extension>"). Only files
// made there are ever deleted by the report engine.
QString carpetaTemporalReportes();
QString archivoTemporalReportes(const QString &prefijo, const QString &extension = {});

// The expression that prints an item's total (empty: no total), as a footer or summary total.
QString expresionTotal(const CampoOpciones &item, bool soloTotales, bool sobreTotales,
                       bool ultimaBandaTotales, bool hayBandasTotales);

} // namespace cardo
