/*
 * Prints a chart window's chart by turning the template's chart element into a picture field and
 * running the normal band report over a small in-memory data set. init loads the template; genera,
 * behind both public methods, finds the element, renders the pictures from the live window, builds
 * one printed row per picture or pair of pictures, and hands the prepared report to the output.
 * The window and its data set are borrowed: filter, page, points and title change while the
 * pictures are made and are put back by a scope guard, also when something throws.
 */
#include "reportes/widgets/reporte_grafica.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "reportes/motor/motor_bandas.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/sql_agente_client.h"
#include "reportes/widgets/grafica.h"

#include <QApplication>
#include <QBuffer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace cardo {

namespace {

const QString kSinElementoGrafica =
    QStringLiteral("La Plantilla GRAFICA.QR2 no Contiene Ningún Elemento Tipo Gráfica");
const QString kPlantillaGrafica = QStringLiteral("GRAFICA.QR2");
// Numbered from 1 with arg(), so a two-column row has GRAFICA_IMAGEN_1 and GRAFICA_IMAGEN_2. The
// fixed part before the number is 15 characters long, the length genera compares column names
// with.
const QString kColumnaImagen = QStringLiteral("GRAFICA_IMAGEN_%1");
// Pixels of the chart's picture per point of paper.
constexpr double kPixelesPorPunto = 2.0;
// Upper limit for a group's chart: a group with 12 rows shows 5 points, one with 3 rows shows 3.
constexpr int kPuntosPorGrupo = 5;

// Where the chart element sits. banda points into the band vector that was searched, so that
// vector must not grow or shrink while this is in use; a null banda means nothing was found. The
// control is held by index because genera appends to banda->controles, which may move the controls
// in memory.
struct ElementoGrafica
{
    BandaReporte *banda = nullptr;
    std::size_t indice = 0;
};

// Depth first: a band's own controls are tried before its child bands, and the first chart element
// found wins.
ElementoGrafica buscaElementoGrafica(std::vector<BandaReporte> &bandas)
{
    for (BandaReporte &b : bandas) {
        for (std::size_t i = 0; i < b.controles.size(); ++i) {
            if (b.controles[i].clase == ControlReporte::Clase::Grafica)
                return {&b, i};
        }
        if (ElementoGrafica e = buscaElementoGrafica(b.hijas); e.banda != nullptr)
            return e;
    }
    return {};
}

QByteArray pngDe(const QImage &imagen)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

// One printed chart: its picture and the values of the result row that the template's other
// controls print beside it.
struct GraficaImpresa
{
    QByteArray png;
    std::vector<OleVariant> valores;
};

// renglon counts from 0 while setRecNo counts from 1. A row out of range leaves the data set on
// its current record, and an empty data set yields one null per field, so the result has
// fieldCount() entries either way. The move of the current record is not undone here.
std::vector<OleVariant> valoresRenglon(ClientDataSet &ds, int renglon)
{
    std::vector<OleVariant> v;
    if (renglon >= 0 && renglon < ds.recordCount())
        ds.setRecNo(renglon + 1);
    for (int i = 0; i < ds.fieldCount(); ++i)
        v.push_back(ds.isEmpty() || ds.recordCount() == 0 ? OleVariant::null() : ds.fieldAt(i).value());
    return v;
}

} // namespace

ReporteGrafica::ReporteGrafica(FuentePlantillas fuente)
    : m_forma(std::move(fuente))
{}

ReporteGrafica::~ReporteGrafica() = default;

bool ReporteGrafica::init(SQLAgenteClient *agente, const DatosImpresion &datos, int countParametros,
                          bool &hayImagenes, const QString &dirPlantillas)
{
    m_datos = datos;
    if (agente == nullptr) {
        m_agentePropio = std::make_unique<SQLAgenteClient>();
        agente = m_agentePropio.get();
    }
    // Only the copy given to the template loader gets the chart template's file name; m_datos
    // keeps the caller's own archivo for the output step.
    DatosImpresion plantilla = datos;
    plantilla.archivo = datos.grafica.trimmed().isEmpty() ? kPlantillaGrafica : datos.grafica;
    m_iniciado = m_forma.init(*agente, plantilla, countParametros, hayImagenes, dirPlantillas);
    return m_iniciado;
}

bool ReporteGrafica::generaUnaGrafica(Grafica &grafica, bool esPreview)
{
    return genera(grafica, false, esPreview);
}

bool ReporteGrafica::generaVariasGraficas(Grafica &grafica, bool esPreview)
{
    return genera(grafica, true, esPreview);
}

bool ReporteGrafica::genera(Grafica &grafica, bool varias, bool esPreview)
{
    // Printing without a successful init tries one here, with an agent of its own, no parameters
    // and an empty template folder.
    if (!m_iniciado) {
        bool imagenes = false;
        if (!init(nullptr, m_datos, 0, imagenes, {}))
            return false;
    }
    DefinicionReporte def = m_forma.defineForma(grafica.windowTitle());
    const ElementoGrafica elemento = buscaElementoGrafica(def.bandas);
    if (elemento.banda == nullptr)
        throw Error(kSinElementoGrafica);
    ControlReporte control = elemento.banda->controles[elemento.indice];
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restauraCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    ClientDataSet &datos = *grafica.dataSet();
    BandaReporte &banda = *elemento.banda;
    // Two charts to a row need a detail band, the one that repeats per row; in another kind of
    // band the charts print one to a row at the element's own size.
    const bool dosColumnas = varias && banda.clase == BandaReporte::Clase::Detalle;
    QRectF caja = control.rect;
    if (dosColumnas) {
        // With a usable width of 500 and a chart 300 high, the band becomes 300 / 2 - 2 = 148
        // high, the gap is 5 and each box is 247.5 wide, so the pictures are rendered at 495 by
        // 296 pixels.
        banda.alto = std::max(1.0, std::trunc(control.rect.height() / 2) - 2);
        const double espacio = def.anchoUtil() * 0.01;
        caja = QRectF(0, 0, (def.anchoUtil() - espacio) / 2, banda.alto);
    }
    const QSize pixeles(std::max(1, int(caja.width() * kPixelesPorPunto)),
                        std::max(1, int(caja.height() * kPixelesPorPunto)));

    // The pictures, made while the window shows each page or group; the window's state comes
    // back afterwards.
    std::vector<GraficaImpresa> graficas;
    const QString filtroAntes = datos.filter();
    const QString tituloAntes = grafica.tituloGrafica();
    const int posicionAntes = grafica.posicion();
    const int puntosAntes = grafica.puntosPorPagina();
    // Filter and points go back before the page, because a page number stands for a row only
    // together with them: row = page * points per page.
    const auto restaura = qScopeGuard([&] {
        datos.setFilter(filtroAntes);
        datos.setFiltered(true);
        grafica.setPuntos(puntosAntes);
        grafica.irAPagina(posicionAntes);
        grafica.setTitulo(tituloAntes);
    });
    if (!varias) {
        // On page 2 with 10 points per page the values come from row 20, the first one that page
        // shows.
        graficas.push_back({pngDe(grafica.imagen(pixeles)),
                            valoresRenglon(datos, grafica.posicion() * grafica.puntosPorPagina())});
    } else if (grafica.tieneArbol()) {
        for (const Grafica::FilaGrupo &fila : grafica.filasGrupo()) {
            QStringList lineas;
            for (qsizetype g = 0; g < fila.descripciones.size(); ++g) {
                QString linea = fila.descripciones[g];
                if (!fila.descripciones2[g].trimmed().isEmpty())
                    linea += QStringLiteral(": ") + fila.descripciones2[g];
                lineas << linea;
            }
            // The filter has to be in force before the points are set, since recordCount() must
            // count this group's rows and not the whole result.
            datos.setFilter(filtroValoresGrafica(datos, grafica.columnasGrupo(), fila.valores));
            datos.setFiltered(true);
            grafica.setPuntos(std::min(kPuntosPorGrupo, datos.recordCount()));
            grafica.setTitulo(lineas.join(u'\n'));
            graficas.push_back({pngDe(grafica.imagen(pixeles)), valoresRenglon(datos, 0)});
        }
    } else {
        const int paginas = grafica.maximoScroll() + 1;
        for (int p = 0; p < paginas; ++p) {
            grafica.irAPagina(p);
            graficas.push_back(
                {pngDe(grafica.imagen(pixeles)), valoresRenglon(datos, p * grafica.puntosPorPagina())});
        }
    }

    // The rows the bands print: the result's columns of each chart's row and the pictures, two to
    // a row when printing every chart.
    ClientDataSet impresion;
    std::vector<FieldDef> defs;
    for (int i = 0; i < datos.fieldCount(); ++i) {
        const Field &f = datos.fieldAt(i);
        if (f.fieldName().startsWith(kColumnaImagen.left(15), Qt::CaseInsensitive))
            continue;
        defs.push_back({f.fieldName(), f.dataType(), f.size()});
    }
    const int porRenglon = dosColumnas ? 2 : 1;
    for (const FieldDef &d : defs)
        impresion.addFieldDef(d);
    for (int c = 1; c <= porRenglon; ++c)
        impresion.addFieldDef({kColumnaImagen.arg(c), FieldType::Blob});
    impresion.createDataSet();
    // Five charts at two to a row give three rows, starting at charts 0, 2 and 4; the last row
    // leaves its second picture unset. The other columns take their values from the first chart of
    // the pair.
    for (std::size_t i = 0; i < graficas.size(); i += std::size_t(porRenglon)) {
        impresion.append();
        for (std::size_t k = 0; k < defs.size() && k < graficas[i].valores.size(); ++k)
            impresion.fieldAt(int(k)).setValue(graficas[i].valores[k]);
        for (int c = 0; c < porRenglon && i + std::size_t(c) < graficas.size(); ++c)
            impresion.field(kColumnaImagen.arg(c + 1)).setAsBytes(graficas[i + std::size_t(c)].png);
        impresion.post();
    }

    // From here the element prints a blob column instead of a chart: texto now holds the column's
    // name.
    control.clase = ControlReporte::Clase::ImagenCampo;
    control.giro = 0;
    control.texto = kColumnaImagen.arg(1);
    control.rect = dosColumnas ? caja : control.rect;
    banda.controles[elemento.indice] = control;
    // The second picture is a copy moved right by one box and the gap: 247.5 + 5 = 252.5 in the
    // example of width 500.
    if (dosColumnas) {
        ControlReporte segundo = control;
        segundo.texto = kColumnaImagen.arg(2);
        segundo.rect.moveLeft(caja.width() + def.anchoUtil() * 0.01);
        banda.controles.push_back(segundo);
    }
    ReportePreparado reporte;
    try {
        reporte = preparaReporte(def, impresion);
    } catch (const Error &e) {
        throw Error(QStringLiteral("Error al Generar el Preview\r\n") + e.message());
    }
    return aplicaSalidaReporte(std::move(reporte), m_datos, esPreview, def.titulo);
}

} // namespace cardo
