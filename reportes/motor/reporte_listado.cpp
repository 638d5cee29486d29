/*
 * Turns a listing's columns and groups into a report definition of bands, laid out in points, and
 * runs it over a data set. defineListado starts from layoutDefault, has Disposicion lay out the
 * group bands first and the columns after them, and joins the group bands to the definition last.
 * The column pass depends on that order, since it reads the totals bands, title bands and starting
 * width that the groups left in Disposicion. Positions are written into the caller's CampoOpciones
 * items, and the controls are built from them. The constructor and initGrid also write the
 * program-wide EstadoFuncionesReporte, so the order in which reports are created and run matters.
 */
#include "reportes/motor/reporte_listado.h"

#include "foundation/client_data_set.h"
#include "reportes/formatea_valor.h"
#include "reportes/motor/funciones_reporte.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace cardo {

namespace {

// The positions of the default layout are in screen pixels; the engine works in points.
constexpr double kPx = 0.75;
// A title equal to this text measures zero and prints no label. When all the columns of a
// horizontal listing carry it, the column header does not grow to make room for titles.
const QString kTituloVacio = QStringLiteral("< TITULO VACIO >");

// Positions pass through here before they are stored in an item, so 2.5 becomes 2 and 3.5 becomes
// 4.
int redondea(double x)
{
    return int(std::nearbyint(x)); // halves to even
}

// Blank and placeholder titles take no room at all, so a value without a title moves left.
// Otherwise one point of slack is added to the measured text.
double anchoTitulo(const QFont &f, const QString &titulo)
{
    if (titulo.trimmed().isEmpty() || titulo == kTituloVacio)
        return 0;
    return medidaTexto(f, titulo).width() + 1;
}

// The width is that of a run of capital H one longer than the field: a field of 10 characters is
// measured as 11 of them. A negative length counts as 0, which still leaves room for one
// character.
double anchoCampo(const QFont &f, int ancho)
{
    return medidaTexto(f, QString(qMax(ancho, 0) + 1, u'H')).width();
}

// Numbers go to the right and dates to the centre, except in a text export that is not a preview,
// where dates also go to the right.
Qt::Alignment alineacionPorTipo(TipoGlobal tipo, const ReporteListado::Opciones &o, const DatosImpresion &d)
{
    switch (tipo) {
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgNumero:
        return Qt::AlignRight | Qt::AlignTop;
    case TipoGlobal::tgFecha:
        return (!o.esPreview && d.tipo == TipoFormato::tfTXT ? Qt::AlignRight : Qt::AlignHCenter) |
               Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Derived from alineacionPorTipo rather than from the type, so that a column's title and its
// values cannot end up aligned differently.
Justificacion justificacionPorTipo(TipoGlobal tipo, const ReporteListado::Opciones &o,
                                   const DatosImpresion &d)
{
    const Qt::Alignment a = alineacionPorTipo(tipo, o, d);
    if (a & Qt::AlignRight)
        return Justificacion::taRightJustify;
    if (a & Qt::AlignHCenter)
        return Justificacion::taCenter;
    return Justificacion::taLeftJustify;
}

Qt::Alignment alineacion(Justificacion j)
{
    switch (j) {
    case Justificacion::taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case Justificacion::taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Justificacion::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// An item with this mark is a line break in the list, not a field. Each layout loop must test for
// it before using the item as a column.
bool esRenglonNuevo(const CampoOpciones &c)
{
    return c.calculado == -2;
}

// Makes a user's formula fit for the report's expressions: one line, with MIN( and MAX( renamed to
// vMINIMO( and vMAXIMO( in any case of letters. The word boundary leaves a longer name that ends
// in MIN or MAX untouched.
QString sinSaltos(QString formula)
{
    // The pair goes first, so that a Windows line end becomes one space and not two.
    formula.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    formula.replace(u'\n', u' ');
    formula.replace(u'\r', u' ');
    static const QRegularExpression min(QStringLiteral("\\bMIN\\("),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression max(QStringLiteral("\\bMAX\\("),
                                        QRegularExpression::CaseInsensitiveOption);
    formula.replace(min, QStringLiteral("vMINIMO("));
    formula.replace(max, QStringLiteral("vMAXIMO("));
    return formula;
}

// Works out positions and adds the controls to the bands. It keeps references to the definition,
// the options and the print data, so all three must outlive it. defineListado sets its public
// fields directly while it goes through the groups, before calling horizontal or vertical.
class Disposicion final
{
public:
    Disposicion(DefinicionReporte &def, const ReporteListado::Opciones &o, const DatosImpresion &d)
        : m_def(def)
        , m_o(o)
        , m_d(d)
    {}

    void titulo(const CampoOpciones &c, BandaReporte &banda, bool dosPuntos)
    {
        if (c.titulo == kTituloVacio)
            return;
        ControlReporte l;
        l.clase = ControlReporte::Clase::Etiqueta;
        l.texto = c.titulo + (dosPuntos ? QStringLiteral(":") : QString());
        // In a vertical listing the box is widened to the text as printed, in the font of the band
        // that receives it, because a totals band may use another font than the detail where the
        // item was measured.
        l.rect = QRectF(c.leftTitulo, c.top,
                        m_o.vertical ? qMax<double>(c.anchoTitulo, anchoTitulo(banda.fuente, l.texto))
                                     : c.anchoTitulo,
                        qMax(c.alto, 1));
        l.alineacion = alineacion(c.justificacion);
        banda.controles.push_back(std::move(l));
    }

    void valor(const CampoOpciones &c, BandaReporte &banda)
    {
        ControlReporte v;
        // A negative posAgente means the item has no column position in the query, so its name is
        // evaluated as an expression instead of being read as a field.
        v.clase = c.posAgente < 0 ? ControlReporte::Clase::Expresion : ControlReporte::Clase::Campo;
        v.texto = c.nombreCampo();
        v.tipo = c.tipoImp;
        v.mascara = c.mascara.isEmpty() ? getMascaraDefault(c.tipoImp) : c.mascara;
        // Only text and memo values carry the length in characters; for the other types it is left
        // unset.
        if (c.tipoImp == TipoGlobal::tgTexto || c.tipoImp == TipoGlobal::tgMemo)
            v.ancho = c.ancho;
        v.rect = QRectF(c.leftCampo, c.top, c.anchoCampo, qMax(c.alto, 1));
        v.alineacion = alineacionPorTipo(c.tipoImp, m_o, m_d);
        if (banda.clase == BandaReporte::Clase::Detalle)
            v.campoColor = m_o.campoColor;
        banda.controles.push_back(std::move(v));
    }

    // Adds one total to a band, placed at the same left and top as the column's value. An empty
    // expression adds nothing, not even the title.
    void total(const CampoOpciones &c, BandaReporte &banda, bool ultima, bool conTitulo)
    {
        const QString expresion =
            expresionTotal(c, m_o.soloTotales, m_o.sobreTotales, ultima, !m_totales.empty());
        if (expresion.isEmpty())
            return;
        ControlReporte t;
        t.clase = ControlReporte::Clase::Expresion;
        t.texto = expresion;
        // A count is a number whatever the column holds, so counting a date column must not use a
        // date mask. The alignment still follows the column's own type, to keep the total under
        // its values.
        t.tipo = c.opImp == TipoOperacionCampo::ocCuantos ? TipoGlobal::tgNumero : c.tipoImp;
        t.mascara = c.mascara.isEmpty() ? getMascaraDefault(t.tipo) : c.mascara;
        t.rect = QRectF(c.leftCampo, c.top, c.anchoCampo, qMax(c.alto, 1));
        t.alineacion = alineacionPorTipo(c.tipoImp, m_o, m_d);
        banda.controles.push_back(std::move(t));
        if (conTitulo)
            titulo(c, banda, true);
    }

    // Puts the column's total in the summary and in each group footer that totals. Columns without
    // an operation must stop here, because expresionTotal gives the bare column for them in
    // totals-only listings.
    void totales(const CampoOpciones &c)
    {
        if (c.opImp == TipoOperacionCampo::ocNinguno)
            return;
        if (m_summary)
            total(c, *m_resumen(), false, m_o.vertical);
        // Footers were added from the outermost group inwards, so the last entry is the innermost
        // band that totals; expresionTotal treats that one differently.
        for (std::size_t i = 0; i < m_totales.size(); ++i)
            total(c, *m_totales[i], i + 1 == m_totales.size(), m_o.vertical);
    }

    // Line layout of an item list: plain (titles and values) or values alone.
    void lineas(const QList<CampoOpciones *> &items, BandaReporte &banda, double a, double b, bool soloCampo,
                bool forzar = false)
    {
        double x = a;
        const double linea = altoLinea(banda.fuente);
        double ultimoTop = b;
        for (CampoOpciones *c : items) {
            c->anchoTitulo = 0;
            c->anchoCampo = 0;
            if (esRenglonNuevo(*c)) {
                b += linea + 1;
                x = a;
                continue;
            }
            c->top = redondea(b);
            // Keeps the top of the last real item, so that line breaks at the end of the list do
            // not make the band taller.
            ultimoTop = b;
            c->alto = redondea(qMax(linea, medidaTexto(banda.fuente, c->titulo).height()));
            if (soloCampo) {
                // Title and value share one box here. The position is stored even when the value
                // is not printed, since horizontal later prints these same items in the footer of
                // the last group.
                c->anchoTitulo = c->anchoCampo = redondea(anchoCampo(banda.fuente, c->ancho));
                c->leftTitulo = c->leftCampo = redondea(x);
                c->justificacion = justificacionPorTipo(c->tipoImp, m_o, m_d);
                if (!m_o.soloTotales || forzar)
                    valor(*c, banda);
                // The gap of 5 separates neighbours. In the other branch it is 10 in all: with x
                // at 2, a title of 40 and a field of 60, the value starts at 47, ends at 107 and
                // the next title starts at 112.
                x += c->anchoCampo + 5;
            } else {
                c->leftTitulo = redondea(x);
                c->anchoTitulo = redondea(anchoTitulo(banda.fuente, c->titulo));
                c->leftCampo = c->leftTitulo + c->anchoTitulo + 5;
                c->anchoCampo = redondea(anchoCampo(banda.fuente, c->ancho));
                // titulo reads the justification from the item, so it is set to the left for the
                // title and to the type's own only afterwards.
                c->justificacion = Justificacion::taLeftJustify;
                titulo(*c, banda, false);
                c->justificacion = justificacionPorTipo(c->tipoImp, m_o, m_d);
                valor(*c, banda);
                x += c->anchoTitulo + c->anchoCampo + 10;
            }
            m_xLinea = x;
        }
        banda.alto = linea + ultimoTop;
    }

    // Label-value layout of a master group's header: the first title of each line ends at w, its
    // value after it, the next pairs following on the line.
    void etiquetaValor(const QList<CampoOpciones *> &items, BandaReporte &banda, double w, double b)
    {
        // With w at 180, the first title fills 0 to 180 aligned to the right and its value starts
        // at 185; if that value is 60 wide, the next title starts at 250. Unlike in lineas, line
        // breaks at the end of the list do add to the band's height.
        const double linea = altoLinea(banda.fuente);
        double x = w;
        bool primero = true;
        for (CampoOpciones *c : items) {
            c->anchoTitulo = 0;
            c->anchoCampo = 0;
            if (esRenglonNuevo(*c)) {
                primero = true;
                b += linea + 1;
                x = w;
                continue;
            }
            c->top = redondea(b);
            c->alto = redondea(linea);
            if (primero) {
                c->leftTitulo = 0;
                c->anchoTitulo = redondea(x);
            } else {
                c->leftTitulo = redondea(x);
                c->anchoTitulo = redondea(anchoTitulo(banda.fuente, c->titulo));
            }
            primero = false;
            c->leftCampo = c->leftTitulo + c->anchoTitulo + 5;
            c->anchoCampo = redondea(anchoCampo(banda.fuente, c->ancho));
            c->justificacion = Justificacion::taRightJustify;
            titulo(*c, banda, false);
            valor(*c, banda);
            x = c->leftCampo + c->anchoCampo + 5;
        }
        banda.alto = linea + b;
    }

    // Lays the columns out side by side in two passes. The first only computes positions, because
    // wrapping and centring depend on all the columns; the second creates titles, values and
    // totals from the final positions.
    void horizontal(const QList<CampoOpciones *> &campos)
    {
        BandaReporte *detalle = m_def.banda(BandaReporte::Clase::Detalle);
        BandaReporte *columnas = m_def.banda(BandaReporte::Clase::EncabezadoColumnas);
        const double linea = altoLinea(detalle->fuente);
        const double lineaTitulo = altoLinea(columnas->fuente);
        detalle->alto = linea;
        detalle->habilitada = !m_o.soloTotales;
        if (m_ajustaColumnas)
            columnas->alto = lineaTitulo;
        const double anchoBanda = m_def.anchoUtil();
        // In a compact totals-only listing the columns start where the key fields of the last
        // group end; otherwise they start at 2.
        double x = m_anchoGrupos != 0 ? m_anchoGrupos : 2;
        double izquierda = x;
        double y = 1;
        // Centring is for a listing that fits on one row: nuevoRenglon turns it off. An XLS export
        // that is not a preview is not centred either.
        bool centra = m_o.esPreview || m_d.tipo != TipoFormato::tfXLS;
        bool primero = true;
        bool hubo = false;
        const auto nuevoRenglon = [&] {
            x = izquierda;
            y += linea;
            detalle->alto += linea;
            if (m_ajustaColumnas)
                columnas->alto += lineaTitulo;
            centra = false;
        };
        for (CampoOpciones *c : campos) {
            c->anchoTitulo = 0;
            c->anchoCampo = 0;
            if (esRenglonNuevo(*c)) {
                nuevoRenglon();
                continue;
            }
            // Columns without width, or without a total in a totals-only listing, get no position.
            // The second pass must skip the same ones, or it would print them at stale
            // coordinates.
            if (c->ancho <= 0 || (m_o.soloTotales && c->opImp == TipoOperacionCampo::ocNinguno))
                continue;
            hubo = true;
            double tw = 0, fw = 0, mayor = 0;
            const auto mide = [&] {
                c->top = redondea(y);
                tw = anchoTitulo(columnas->fuente, c->titulo);
                fw = anchoCampo(detalle->fuente, c->ancho);
                mayor = qMax(tw, fw);
                // A text field narrower than its title is centred under it: at x 100, with a title
                // of 50 and a field of 30, the title starts at 100 and the field at 110. The other
                // types share the wider of both widths, so that their alignment works on one
                // common box.
                if (c->tipoImp == TipoGlobal::tgTexto && fw < tw) {
                    c->leftTitulo = redondea(x);
                    c->anchoTitulo = redondea(tw);
                    c->leftCampo = redondea(x + (tw - fw) / 2);
                    c->anchoCampo = redondea(fw);
                } else {
                    c->leftTitulo = c->leftCampo = redondea(x);
                    c->anchoTitulo = c->anchoCampo = redondea(mayor);
                }
            };
            mide();
            // A column that does not fit moves to a new row and is measured again, since x and y
            // have changed. The first column never wraps, as a new row would give it no more room.
            if (anchoBanda - mayor - x - 2 < 0 && !primero) {
                nuevoRenglon();
                mide();
            }
            x += mayor + 5;
            // Without group keys, later rows start after the first column, which so stands out: a
            // first column of 60 at x 2 makes them start at 67.
            if (primero && m_anchoGrupos == 0)
                izquierda = x;
            primero = false;
        }
        if (centra && hubo) {
            // Half of the free width, never negative: a band of 540 with columns ending at 400
            // shifts them all by 70.
            double centro = anchoBanda - x;
            centro = centro > 0 ? redondea(centro / 2) : 0;
            m_centra = centro;
            for (CampoOpciones *c : campos) {
                if (esRenglonNuevo(*c))
                    continue;
                c->leftTitulo += int(centro);
                c->leftCampo += int(centro);
            }
        }
        // Totals only: the key fields of the last group print in its footer, beside its totals,
        // under their titles.
        for (CampoOpciones *c : m_compactos) {
            if (esRenglonNuevo(*c))
                continue;
            // The key fields move by the same amount as the columns, or the columns would drift
            // away from them.
            c->leftTitulo += int(m_centra);
            c->leftCampo += int(m_centra);
            if (!m_totales.empty())
                valor(*c, *m_totales.back());
            // A title of just a colon gets no column title; its value has already been added
            // above.
            if (c->titulo.trimmed() == QStringLiteral(":"))
                continue;
            c->alto = redondea(lineaTitulo);
            tituloDeColumna(*c, *columnas, lineaTitulo);
        }
        for (CampoOpciones *c : campos) {
            if (esRenglonNuevo(*c))
                continue;
            if (c->ancho > 0 && (!m_o.soloTotales || c->opImp != TipoOperacionCampo::ocNinguno)) {
                c->justificacion = justificacionPorTipo(c->tipoImp, m_o, m_d);
                // The height is that of the header's font while the title is built, then that of
                // the detail's font for the value and the totals, because the controls take their
                // height from the item.
                c->alto = redondea(lineaTitulo);
                tituloDeColumna(*c, *columnas, lineaTitulo);
                c->alto = redondea(linea);
                if (!m_o.soloTotales)
                    valor(*c, *detalle);
                totales(*c);
            }
        }
        // Totals keep the top of their column, so with columns on several rows the totals bands
        // need the full height of the detail or the lower rows would not fit.
        dimensionaTotales(detalle->alto);
    }

    // A column's title: in the column header, or, when groups start their pages, under the
    // header of each of those groups.
    void tituloDeColumna(const CampoOpciones &c, BandaReporte &columnas, double lineaTitulo)
    {
        if (m_titulos.empty()) {
            titulo(c, columnas, false);
            return;
        }
        for (BandaReporte *b : m_titulos) {
            // Only the first title sets the starting height. Setting it again would lose the
            // growth made by titles on lower rows.
            if (!m_titulosIniciados)
                b->alto = lineaTitulo;
            titulo(c, *b, false);
            b->alto = qMax(b->alto, altoLinea(b->fuente) + c.top + 1);
        }
        m_titulosIniciados = true;
    }

    // Lays out one field per line, with titles on the left and values on the right of an axis at a
    // third of the page.
    void vertical(const QList<CampoOpciones *> &campos)
    {
        BandaReporte *detalle = m_def.banda(BandaReporte::Clase::Detalle);
        // With a usable width of 540 the axis is at 180: values start at 182, and a title 50 wide
        // starts at 125 and ends at 175.
        const double t = redondea(m_def.anchoUtil() / 3);
        double y = 3;
        for (CampoOpciones *c : campos) {
            c->anchoCampo = 0;
            if (esRenglonNuevo(*c))
                continue;
            // A field without width takes no line: its value is added without moving y, and it
            // gets neither title nor total.
            if (c->ancho < 1) {
                if (!m_o.soloTotales)
                    valor(*c, *detalle);
                continue;
            }
            c->leftCampo = redondea(t + 2);
            c->anchoCampo = redondea(anchoCampo(detalle->fuente, c->ancho));
            c->alto = redondea(medidaTexto(detalle->fuente, c->titulo).height());
            c->top = redondea(y);
            c->anchoTitulo = redondea(anchoTitulo(detalle->fuente, c->titulo + u':'));
            c->leftTitulo = redondea(t - c->anchoTitulo - 5);
            c->justificacion = Justificacion::taRightJustify;
            if (!m_o.soloTotales) {
                valor(*c, *detalle);
                titulo(*c, *detalle, true);
            }
            // In a totals-only listing a field without a total does not use up a line, so the
            // printed totals follow each other without gaps.
            if (!(m_o.soloTotales && c->opImp == TipoOperacionCampo::ocNinguno))
                y += c->alto + 2;
            totales(*c);
        }
        detalle->alto = y;
        detalle->habilitada = !m_o.soloTotales;
        dimensionaTotales(y);
    }

    // Bands only grow here, so a height already given by a group's own items is kept.
    void dimensionaTotales(double alto)
    {
        if (m_summary) {
            BandaReporte *r = m_resumen();
            r->alto = qMax(r->alto, alto);
        }
        for (BandaReporte *b : m_totales)
            b->alto = qMax(b->alto, alto);
    }

    DefinicionReporte &m_def;
    const ReporteListado::Opciones &m_o;
    const DatosImpresion &m_d;
    // Gives the summary band that defineListado keeps as a local copy, so it may be called only
    // until that copy is moved back into the definition.
    std::function<BandaReporte *()> m_resumen;
    // Set only when the first group totals. The summary can be enabled without it, just to show
    // that group's footer list.
    bool m_summary = false;
    // Footers that print totals, outermost first. The bands belong to defineListado and must stay
    // where they are until the layout ends.
    std::vector<BandaReporte *> m_totales;
    // The child bands of the headers of groups that start a page, which repeat the column titles.
    std::vector<BandaReporte *> m_titulos;
    bool m_titulosIniciados = false;
    // The column header grows with the rows of titles.
    bool m_ajustaColumnas = true;
    // Totals only: the header items of the last group, printed in its footer.
    QList<CampoOpciones *> m_compactos;
    // Where the key fields of a compact last group end, or 0 when there are none.
    double m_anchoGrupos = 0;
    double m_centra = 0;
    // Where the next item would start after the last one placed by lineas, gap included.
    double m_xLinea = 0;
};

} // namespace

// Builds the expression of a column's total. In a normal listing it aggregates the detail column;
// in a totals-only one it works on the column of nombreTotal, which the last totals band prints as
// it is and the other bands and the summary aggregate again. An empty result means there is no
// total.
QString expresionTotal(const CampoOpciones &item, bool soloTotales, bool sobreTotales,
                       bool ultimaBandaTotales, bool hayBandasTotales)
{
    const QString nombre = item.nombreCampo();
    const bool booleano = item.tipoImp == TipoGlobal::tgBooleano;
    QString e;
    if (soloTotales) {
        const QString base = item.nombreTotal();
        e = base;
        if (!ultimaBandaTotales) {
            switch (item.opImp) {
            case TipoOperacionCampo::ocCuantos:
                // A boolean counts its "S" values and not its rows: S, N, S gives 2. For other
                // types the partial counts are added up, and with no group totals the count column
                // is shown as it comes.
                if (booleano)
                    e = QStringLiteral("SUM(IF( ") + base + QStringLiteral("= \"S\",1,0))");
                else if (hayBandasTotales)
                    e = QStringLiteral("SUM(") + base + u')';
                break;
            case TipoOperacionCampo::ocSuma:
                e = QStringLiteral("SUM(") + base + u')';
                break;
            case TipoOperacionCampo::ocPromedio:
                e = QStringLiteral("AVERAGE(") + base + u')';
                break;
            case TipoOperacionCampo::ocMin:
                e = QStringLiteral("MIN(") + base + u')';
                break;
            case TipoOperacionCampo::ocMax:
                e = QStringLiteral("MAX(") + base + u')';
                break;
            case TipoOperacionCampo::ocSobreTotales: {
                static const QRegularExpression suma(QStringLiteral("SUMA_RESULT"),
                                                     QRegularExpression::CaseInsensitiveOption);
                // In a totals-only listing, references to SUMA_RESULT in the user's formula are
                // turned into RESULT before it is cleaned like any other formula.
                QString f = item.formula;
                f.replace(suma, QStringLiteral("RESULT"));
                e = sinSaltos(f);
                break;
            }
            default:
                break;
            }
        }
    } else {
        switch (item.opImp) {
        case TipoOperacionCampo::ocCuantos:
            e = booleano ? QStringLiteral("SUM(IF( ") + nombre + QStringLiteral("= \"S\" ,1,0))")
                         : QStringLiteral("COUNT()");
            break;
        case TipoOperacionCampo::ocSuma:
            e = QStringLiteral("SUM(") + nombre + u')';
            break;
        case TipoOperacionCampo::ocPromedio:
            e = QStringLiteral("AVERAGE(") + nombre + u')';
            break;
        case TipoOperacionCampo::ocMin:
            e = QStringLiteral("MIN(") + nombre + u')';
            break;
        case TipoOperacionCampo::ocMax:
            e = QStringLiteral("MAX(") + nombre + u')';
            break;
        case TipoOperacionCampo::ocSobreTotales:
            e = sinSaltos(item.formula);
            break;
        case TipoOperacionCampo::ocRepite:
            e = nombre;
            break;
        default:
            break;
        }
    }
    // Each total is also stored under its column number counted from 1: posAgente 3 with SUM(X)
    // gives SAVE_RES(4,SUM(X)). Empty expressions are left alone, so that no column without a
    // total is wrapped.
    if (sobreTotales && !e.isEmpty())
        e = QStringLiteral("SAVE_RES(") + QString::number(item.posAgente + 1) + u',' + e + u')';
    return e;
}

ReporteListado::ReporteListado(DatosImpresion datos)
    : m_datos(std::move(datos))
{
    // A screen's active values head only that screen's listing (initGrid), never a later report's.
    EstadoFuncionesReporte &e = EstadoFuncionesReporte::programa();
    // This state is shared by the whole program, so creating another ReporteListado between
    // initGrid and the run of the first clears the first one's values.
    e.imprimeGrid = false;
    e.valor1.clear();
    e.valor2.clear();
    e.tipoValor1 = TipoEstado::stNinguno;
    e.tipoValor2 = TipoEstado::stNinguno;
}

void ReporteListado::initGrid(const QString &valor1, const QString &valor2, const QString &caption,
                              TipoEstado tipo1, TipoEstado tipo2, const QString &dirPlantillas)
{
    registraFuncionesGlobales();
    EstadoFuncionesReporte &e = EstadoFuncionesReporte::programa();
    e.imprimeGrid = true;
    e.tipoValor1 = tipo1;
    e.tipoValor2 = tipo2;
    e.valor1 = valor1;
    e.valor2 = valor2;
    e.caption = caption;
    // Cleared first, so that a call without a folder, or with one that has no LOGO.BMP, does not
    // keep the logo of an earlier call.
    m_logo = QImage();
    if (!dirPlantillas.isEmpty()) {
        const QString logo = QDir(dirPlantillas).filePath(QStringLiteral("LOGO.BMP"));
        if (QFileInfo::exists(logo))
            m_logo.load(logo);
    }
}

void ReporteListado::initExportacion(const QString &valor1, const QString &valor2, const QString &caption,
                                     TipoEstado tipo1, TipoEstado tipo2, const QString &dirPlantillas)
{
    m_datos.exportacion = archivoTemporalReportes(QStringLiteral("Archivo_"));
    initGrid(valor1, valor2, caption, tipo1, tipo2, dirPlantillas);
    // 3600 points, that is 50 inches: wide enough for many columns to stay on a single row where a
    // normal page would wrap them.
    m_anchoPagina = 50 * 72;
}

QString carpetaTemporalReportes()
{
    // Created on the first call, shared by all later ones, and removed with its contents when the
    // program ends normally. A failed creation is not tried again: each later call raises the same
    // Error.
    static QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/cardo-reportes-XXXXXX"));
    if (!carpeta.isValid())
        throw Error(QStringLiteral("No se pudo crear la carpeta temporal de reportes"));
    return carpeta.path();
}

// Gives only a free name; the caller creates the file. The name carries a random 64-bit number in
// base 36, and the loop draws again if a file with that name exists.
QString archivoTemporalReportes(const QString &prefijo, const QString &extension)
{
    const QString carpeta = carpetaTemporalReportes();
    for (;;) {
        const QString nombre = QDir(carpeta).filePath(
            prefijo + QString::number(QRandomGenerator::system()->generate64(), 36) + extension);
        if (!QFileInfo::exists(nombre))
            return nombre;
    }
}

DefinicionReporte ReporteListado::layoutDefault(const QImage &logo)
{
    DefinicionReporte def;
    const auto banda = [&](BandaReporte::Clase clase, const char *fuente, int puntos) {
        BandaReporte b;
        b.clase = clase;
        b.alto = 1;
        b.fuente = QFont(QString::fromLatin1(fuente), puntos);
        def.bandas.push_back(std::move(b));
    };
    banda(BandaReporte::Clase::Titulo, "Arial", 8);
    banda(BandaReporte::Clase::EncabezadoPagina, "Arial", 8);
    banda(BandaReporte::Clase::EncabezadoColumnas, "Arial", 8);
    banda(BandaReporte::Clase::Detalle, "Courier New", 7);
    banda(BandaReporte::Clase::Resumen, "Arial", 8);
    banda(BandaReporte::Clase::PiePagina, "Arial", 8);
    // References to bands are taken only after all six have been added, because adding to the
    // vector may move the earlier ones.
    BandaReporte &titulo = *def.banda(BandaReporte::Clase::Titulo);
    titulo.alto = 81 * kPx;
    if (!logo.isNull()) {
        ControlReporte imagen;
        imagen.clase = ControlReporte::Clase::Imagen;
        imagen.imagen = logo;
        imagen.rect = QRectF(600 * kPx, 4 * kPx, 100 * kPx, 50 * kPx);
        titulo.controles.push_back(std::move(imagen));
    }
    ControlReporte empresa;
    empresa.clase = ControlReporte::Clase::Expresion;
    empresa.texto = QStringLiteral("GLOBAL(1)");
    empresa.rect = QRectF(8 * kPx, 5 * kPx, 585 * kPx, 23 * kPx);
    empresa.fuente = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
    empresa.tieneFuente = true;
    titulo.controles.push_back(std::move(empresa));
    // The report's title under the company, then the active values a screen's listing is read by.
    ControlReporte nombre;
    nombre.clase = ControlReporte::Clase::Expresion;
    nombre.texto = QStringLiteral("REPORTTITLE");
    nombre.rect = QRectF(8 * kPx, 29 * kPx, 585 * kPx, 18 * kPx);
    nombre.fuente = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    nombre.tieneFuente = true;
    titulo.controles.push_back(std::move(nombre));
    ControlReporte encabezado;
    encabezado.clase = ControlReporte::Clase::Expresion;
    encabezado.texto = QStringLiteral("Reporte(6)");
    encabezado.rect = QRectF(8 * kPx, 48 * kPx, 585 * kPx, 31 * kPx);
    encabezado.fuente = QFont(QStringLiteral("Arial"), 10);
    encabezado.tieneFuente = true;
    encabezado.multilinea = true;
    titulo.controles.push_back(std::move(encabezado));
    titulo.alto = 84 * kPx;
    // Every page carries its number.
    BandaReporte &pie = *def.banda(BandaReporte::Clase::PiePagina);
    pie.alto = 16 * kPx;
    ControlReporte pagina;
    pagina.clase = ControlReporte::Clase::Etiqueta;
    pagina.texto = QString::fromUtf8("Página");
    pagina.rect = QRectF(600 * kPx, 3 * kPx, 45 * kPx, 12 * kPx);
    pie.controles.push_back(std::move(pagina));
    ControlReporte numero;
    numero.clase = ControlReporte::Clase::Expresion;
    numero.texto = QStringLiteral("PAGENUMBER");
    numero.rect = QRectF(646 * kPx, 3 * kPx, 50 * kPx, 12 * kPx);
    pie.controles.push_back(std::move(numero));
    return def;
}

// Builds the definition and, as a side effect, writes positions into the items of campos and of
// the groups' lists and sets ultimo in each group with a formula. The same items therefore must
// not be laid out by two calls at once.
DefinicionReporte ReporteListado::defineListado(const QString &nombre, const Opciones &opciones,
                                                const QList<CampoOpciones *> &campos,
                                                const QList<GrupoOpciones *> &grupos)
{
    if (opciones.sobreTotales)
        registraFuncionesResultado();
    registraFuncionesGlobales();
    DefinicionReporte def = layoutDefault(m_logo);
    def.titulo = nombre;
    if (!opciones.encabezado.trimmed().isEmpty()) {
        ControlReporte lineas;
        lineas.clase = ControlReporte::Clase::Etiqueta;
        lineas.texto = opciones.encabezado.trimmed();
        lineas.rect = QRectF(8 * kPx, 48 * kPx, 585 * kPx, 31 * kPx);
        lineas.fuente = QFont(QStringLiteral("Arial"), 9);
        lineas.tieneFuente = true;
        lineas.multilinea = true;
        def.banda(BandaReporte::Clase::Titulo)->controles.push_back(std::move(lineas));
    }
    if (m_anchoPagina > 0)
        def.pagina.setWidth(m_anchoPagina);
    Disposicion d(def, opciones, m_datos);
    // The bands of the groups are kept apart until the layout is done, so that pointers to them
    // stay valid; they join the definition at the end.
    std::vector<std::unique_ptr<BandaReporte>> bandasGrupo;
    // The summary is laid out on a copy that starts with no height and disabled, so it stays off
    // unless the first group totals or has a footer list to print.
    BandaReporte resumen = *def.banda(BandaReporte::Clase::Resumen);
    resumen.alto = 0;
    resumen.habilitada = false;
    d.m_resumen = [&resumen] { return &resumen; };

    BandaReporte *columnas = def.banda(BandaReporte::Clase::EncabezadoColumnas);
    columnas->lineaSuperior = true;
    d.m_ajustaColumnas = opciones.vertical || campos.isEmpty() ||
                         std::any_of(campos.begin(), campos.end(), [](const CampoOpciones *c) {
                             return !esRenglonNuevo(*c) && c->titulo != kTituloVacio;
                         });
    const QFont fuenteDetalle = def.banda(BandaReporte::Clase::Detalle)->fuente;
    const QFont fuenteColumnas = columnas->fuente;
    std::vector<BandaReporte> hijasTitulo;

    if (!grupos.isEmpty()) {
        // The first group stands for the whole report: it gets no group bands. Its header list
        // goes under the title, and its footer list and totals go to the summary.
        GrupoOpciones &empresa = *grupos.first();
        if (empresa.encabezado && !empresa.listaEncabezado.isEmpty()) {
            BandaReporte hija;
            hija.clase = BandaReporte::Clase::Titulo;
            hija.fuente = def.banda(BandaReporte::Clase::Titulo)->fuente;
            d.lineas(empresa.listaEncabezado, hija, 2, 1, false);
            hijasTitulo.push_back(std::move(hija));
        }
        resumen.habilitada = empresa.totalizar;
        d.m_summary = empresa.totalizar;
        if (empresa.pieGrupo && !empresa.listaPie.isEmpty()) {
            resumen.habilitada = true;
            BandaReporte hija;
            hija.clase = BandaReporte::Clase::Resumen;
            hija.fuente = resumen.fuente;
            d.lineas(empresa.listaPie, hija, 2, 1, false);
            resumen.hijas.push_back(std::move(hija));
        }
        // Groups without a formula are skipped, so the last group is the last one that has a
        // formula, not the last of the list. It stays 0 when there is none, which matches no group
        // in the loop.
        int ultimo = 0;
        for (int i = 1; i < grupos.size(); ++i) {
            if (!grupos[i]->formula.isEmpty())
                ultimo = i;
        }
        for (int i = 1; i < grupos.size(); ++i) {
            GrupoOpciones &g = *grupos[i];
            if (g.formula.isEmpty())
                continue;
            auto header = std::make_unique<BandaReporte>();
            header->clase = BandaReporte::Clase::EncabezadoGrupo;
            header->grupo = i;
            header->alto = 5 * kPx;
            header->fuente = fuenteColumnas;
            header->expresionGrupo = g.nombreCampo();
            header->saltoPagina = g.saltoPagina;
            if (opciones.entidad == 162)
                header->condicion = g.nombreCampo() + QStringLiteral("<>''");
            auto footer = std::make_unique<BandaReporte>();
            footer->clase = BandaReporte::Clase::PieGrupo;
            footer->grupo = i;
            footer->alto = 5 * kPx;
            footer->fuente = fuenteDetalle;
            if (g.totalizar && g.pieGrupo)
                d.m_totales.push_back(footer.get());
            g.ultimo = i == ultimo;
            // In a horizontal totals-only listing the last group has one line per value: its key
            // fields move from the header to the footer, beside the totals.
            const bool compacto = g.ultimo && opciones.soloTotales && !opciones.vertical;
            // Each level is indented 18 points more: group 1 at 0, group 2 at 18 and group 3 at
            // 36.
            const double sangria = (i - 1) * 24 * kPx;
            if (g.encabezado && !g.listaEncabezado.isEmpty()) {
                if (compacto) {
                    // This call prints no values, as the listing is totals-only and forzar is not
                    // given. It computes the positions and the width from which horizontal places
                    // the columns and then prints the keys.
                    d.lineas(g.listaEncabezado, *footer, sangria, 2, true);
                    d.m_anchoGrupos = d.m_xLinea;
                    d.m_compactos = g.listaEncabezado;
                } else if (g.master) {
                    d.etiquetaValor(g.listaEncabezado, *header, redondea(def.anchoUtil() / 3), 2);
                } else {
                    d.lineas(g.listaEncabezado, *header, sangria, 2, false);
                }
            } else {
                header->alto = 0;
            }
            if (g.pieGrupo && !g.listaPie.isEmpty()) {
                BandaReporte hija;
                hija.clase = BandaReporte::Clase::PieGrupo;
                hija.fuente = fuenteDetalle;
                // A footer's fields print even in totals-only listings.
                d.lineas(g.listaPie, hija, 2, 1, compacto, true);
                footer->hijas.push_back(std::move(hija));
            } else if (!compacto) {
                // Without a footer list, a band 3 points high separates the groups, with a line
                // above it for the outermost group when the detail is printed.
                BandaReporte hija;
                hija.clase = BandaReporte::Clase::PieGrupo;
                hija.alto = 4 * kPx;
                hija.lineaSuperior = i == 1 && !opciones.soloTotales;
                footer->hijas.push_back(std::move(hija));
            }
            if (!opciones.vertical && g.saltoPagina) {
                // The column titles go under this group's header, so the column header must not
                // grow and leave an empty strip.
                d.m_ajustaColumnas = false;
                BandaReporte titulos;
                titulos.clase = BandaReporte::Clase::EncabezadoGrupo;
                titulos.fuente = header->fuente;
                header->hijas.push_back(std::move(titulos));
                // The pointer stays valid because the header lives on the heap and gets no other
                // child after this one.
                d.m_titulos.push_back(&header->hijas.back());
                if (!footer->hijas.empty())
                    footer->hijas.front().alto = 2 * kPx;
            }
            // A group that does not total has its footer turned off, whatever was laid out in it.
            if (!g.totalizar) {
                footer->alto = 0;
                footer->habilitada = false;
            }
            bandasGrupo.push_back(std::move(header));
            bandasGrupo.push_back(std::move(footer));
        }
    }
    if (opciones.vertical)
        d.vertical(campos);
    else
        d.horizontal(campos);
    if (d.m_summary)
        resumen.lineaSuperior = true;
    *def.banda(BandaReporte::Clase::Resumen) = std::move(resumen);
    for (BandaReporte &h : hijasTitulo)
        def.banda(BandaReporte::Clase::Titulo)->hijas.push_back(std::move(h));
    for (auto &b : bandasGrupo)
        def.bandas.push_back(std::move(*b));
    return def;
}

// Prepares all the pages at once and sets the page range and copies from the print data. Without a
// range, it goes from page 1 to 9999.
ReportePreparado ReporteListado::generaListado(const QString &nombre, const Opciones &opciones,
                                               ClientDataSet &dataSet, const QList<CampoOpciones *> &campos,
                                               const QList<GrupoOpciones *> &grupos,
                                               const std::function<void(int)> &cadaPagina)
{
    const DefinicionReporte def = defineListado(nombre, opciones, campos, grupos);
    ReportePreparado r = preparaReporte(def, dataSet, cadaPagina);
    r.primeraPagina = m_datos.pagInicial > 0 ? m_datos.pagInicial : 1;
    r.ultimaPagina = m_datos.pagFinal > 0 ? m_datos.pagFinal : 9999;
    r.copias = m_datos.copiasEfectivas();
    return r;
}

// Hands the pages to entrega as the report runs instead of returning them prepared. The page range
// and the copies are not applied here.
void ReporteListado::recorreListado(const QString &nombre, const Opciones &opciones, ClientDataSet &dataSet,
                                    const QList<CampoOpciones *> &campos,
                                    const QList<GrupoOpciones *> &grupos, const EntregaPagina &entrega)
{
    recorreReporte(defineListado(nombre, opciones, campos, grupos), dataSet, entrega);
}

} // namespace cardo
