#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/motor/expresion.h"
#include "reportes/motor/paginas.h"

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;

// A printable control of a band, in points from the band's top left corner.
struct ControlReporte final
{
    enum class Clase : quint8 {
        Etiqueta,  // a fixed text
        Expresion, // a report expression, evaluated per print
        Campo,     // a field of the data set, formatted by its mask
        Imagen,
        Linea,
        Rectangulo,
        // A text with fields between "%%": each "%%NAME%%" prints the field NAME of the row.
        Memo,
        // The picture held by the field `texto` in each row, turned and fitted into `rect`.
        ImagenCampo,
        // Where a chart template puts its chart: prints nothing until the chart report gives it
        // the chart's picture.
        Grafica,
    };

    Clase clase = Clase::Etiqueta;
    QRectF rect;
    // The text of a label, the expression, or the field name.
    QString texto;
    QString mascara;
    TipoGlobal tipo = TipoGlobal::tgAutomatico;
    // Above 0: the printed text keeps at most this many characters.
    int ancho = 0;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop;
    QFont fuente;
    bool tieneFuente = false; // false: the band's font
    bool multilinea = false;  // wraps and stretches its band
    bool visible = true;
    QImage imagen;
    // Form reports: the name the template gives the control, and the query column it prints
    // (-1: none).
    QString nombre;
    int columna = -1;
    // Memos: the value type of each "%%field%%" in order, as the query describes it; a field the
    // rows bring as text whose query type is a date prints as a date. Empty: the fields' types.
    std::vector<TipoGlobal> tiposMemo;
    // Quarter turns of a picture (0 to 3; 1 and 3 swap width and height).
    int giro = 0;
    // The text of a value as printed; empty: by the mask and the type.
    std::function<QString(const ValorExpr &)> formato;
    // A field of the rows whose text names the colour of this control's text in each row ("red",
    // "#rrggbb"); empty or an invalid name prints black.
    QString campoColor;
};

// A band. Child bands print right after their parent, with the same rules.
struct BandaReporte final
{
    enum class Clase : quint8 {
        Titulo,
        EncabezadoPagina,
        EncabezadoColumnas,
        EncabezadoGrupo,
        Detalle,
        PieGrupo,
        Resumen,
        PiePagina,
    };

    Clase clase = Clase::Detalle;
    double alto = 0;
    bool habilitada = true;
    // A yes/no expression; the band prints only where it is true.
    QString condicion;
    QFont fuente;
    bool lineaSuperior = false;
    std::vector<ControlReporte> controles;
    std::vector<BandaReporte> hijas;
    // Group headers and footers: the group's number, from 1 (outermost); headers: its key
    // expression and whether it starts a new page.
    int grupo = 0;
    QString expresionGrupo;
    bool saltoPagina = false;
    // Form reports: the query columns of the print condition and of the group expression.
    int columnaCondicion = -1;
    int columnaGrupo = -1;
};

// The layout of a report: page, margins, default font and bands in any order (each group's
// header and footer share its number).
struct DefinicionReporte final
{
    QString titulo;
    QSizeF pagina = QSizeF(612, 792);
    QMarginsF margenes = QMarginsF(36, 36, 36, 36); // 12.7 mm
    QFont fuente = QFont(QStringLiteral("Courier New"), 8);
    std::vector<BandaReporte> bandas;

    BandaReporte *banda(BandaReporte::Clase clase);
    double anchoUtil() const { return pagina.width() - margenes.left() - margenes.right(); }
};

// The text of a value through a mask as a report prints it: floats with the mask as a float
// format, integers as a currency format, dates as a date format (blank for the empty date),
// texts through the mask as an edit mask; an empty mask is the type's default.
QString textoValorReporte(const ValorExpr &valor, const QString &mascara, TipoGlobal tipo);

// The fields of the current row of a data set, for expressions (typed by the field's type).
class CamposDataSet final : public FuenteCampos
{
public:
    explicit CamposDataSet(const ClientDataSet &dataSet);
    int indiceCampo(const QString &nombre) const override;
    ValorExpr valorCampo(int indice) const override;
    TipoGlobal tipoCampo(int indice) const;

private:
    const ClientDataSet &m_dataSet;
};

// The box of a picture of proportion ancho/alto fitted into a rectangle keeping its proportion,
// centred across the side that is left over. With a turn of 1 or 3 the rectangle is taken turned.
QRectF ajustaImagen(const QRectF &rectangulo, QSizeF imagen, int giro);
// The picture turned by quarter turns of -90 degrees.
QImage giraImagen(const QImage &imagen, int giro);

// Walks the data set's rows through the bands and gives the prepared pages. An expression that
// cannot be read or evaluated raises ErrorExpresion; nothing is prepared then. cadaPagina, when
// set, hears every finished page (1, 2, ...) as soon as it is ready.
ReportePreparado preparaReporte(const DefinicionReporte &definicion, ClientDataSet &dataSet,
                                const std::function<void(int pagina)> &cadaPagina = {});

// Hears a finished page (1, 2, ...) and takes it over.
using EntregaPagina = std::function<void(int numero, PaginaPreparada &&pagina)>;
// preparaReporte handing every page to entrega as soon as it is finished and keeping none: the
// memory of a long report stays that of one page. Gives the report's title and page size, with no
// pages.
ReportePreparado recorreReporte(const DefinicionReporte &definicion, ClientDataSet &dataSet,
                                const EntregaPagina &entrega);

} // namespace cardo
