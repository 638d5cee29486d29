/*
 * Lays out a banded report: it turns a definition and a data set into pages of positioned items.
 * Preparacion compiles the bands against the data set's fields, reads all rows once for their
 * group keys, then walks them again, printing headers, detail and footers at a vertical cursor and
 * breaking pages as needed. CamposDataSet supplies field types and values to expressions and
 * controls alike, and textoValorReporte turns values into text. Pages are either gathered in the
 * returned report or handed out one by one as they finish. The walk moves the data set's cursor,
 * and band text is read from the row it stands on.
 */
#include "reportes/motor/motor_bandas.h"

#include "foundation/client_data_set.h"
#include "foundation/currency.h"
#include "foundation/date_format.h"
#include "foundation/edit_mask.h"
#include "foundation/number_format.h"
#include "reportes/formatea_valor.h"

#include <QColor>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace cardo {

// Gives the first band of that class, or nullptr if there is none. The pointer aims into bandas,
// so it is good only as long as that element stays where it is.
BandaReporte *DefinicionReporte::banda(BandaReporte::Clase clase)
{
    for (BandaReporte &b : bandas) {
        if (b.clase == clase)
            return &b;
    }
    return nullptr;
}

// Chooses the formatter by type, with the type's default mask standing in for an empty one. An
// error value prints as nothing.
QString textoValorReporte(const ValorExpr &valor, const QString &mascara, TipoGlobal tipo)
{
    if (valor.tipo == ValorExpr::Tipo::Error)
        return {};
    const QString mask = mascara.isEmpty() ? getMascaraDefault(tipo) : mascara;
    switch (tipo) {
    case TipoGlobal::tgFloat:
        return formatFloat(mask, valor.comoFlotante());
    case TipoGlobal::tgNumero:
        // A whole-number column can still receive a fraction, for instance from an expression;
        // formatting it as a float keeps comoEntero from being applied to it.
        if (valor.tipo == ValorExpr::Tipo::Flotante)
            return formatFloat(mask, valor.flotante);
        return formatCurr(mask, Currency::fromInt(valor.comoEntero()));
    case TipoGlobal::tgFecha: {
        if (!valor.esNumero()) {
            // A date that the rows bring as text (the database's "yyyy-mm-dd"): by the mask too.
            const QString texto = valor.comoTexto();
            const QString fecha = formateaValorCampo(texto, mask, TipoGlobal::tgFecha, false);
            // Text that cannot be shown as a date prints as it came instead of vanishing.
            return fecha.isEmpty() ? texto : fecha;
        }
        return formateaFechaReporte(DateTime(valor.comoFlotante()), mask);
    }
    case TipoGlobal::tgBooleano:
        // Only a real Boolean becomes S or N; a value of another kind prints its own text.
        if (valor.tipo == ValorExpr::Tipo::Booleano)
            return valor.booleano ? QStringLiteral("S") : QStringLiteral("N");
        return valor.comoTexto();
    case TipoGlobal::tgAutomatico:
        // The type is not known here, so the value decides: numbers take the mask as a number
        // format, non-empty text as a text mask, and the rest print plainly.
        if (!mask.isEmpty() && valor.esNumero())
            return formatFloat(mask, valor.comoFlotante());
        if (!mask.isEmpty() && valor.tipo == ValorExpr::Tipo::Texto && !valor.texto.isEmpty())
            return formatMaskText(mask, valor.texto);
        return valor.comoTexto();
    default: {
        const QString texto = valor.comoTexto();
        // Empty text skips the mask, so that the mask's fixed characters do not print for a
        // missing value.
        return mask.isEmpty() || texto.isEmpty() ? texto : formatMaskText(mask, texto);
    }
    }
}

CamposDataSet::CamposDataSet(const ClientDataSet &dataSet)
    : m_dataSet(dataSet)
{}

// Compares names without regard to case and gives -1 when there is no such field; callers must
// test for it before using the index.
int CamposDataSet::indiceCampo(const QString &nombre) const
{
    for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
        if (m_dataSet.fieldAt(i).fieldName().compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TipoGlobal CamposDataSet::tipoCampo(int indice) const
{
    // A code that gives its own text (shown by its name) prints that text.
    const Field &f = m_dataSet.fieldAt(indice);
    const FieldType tipo = f.dataType();
    // Fractional and money types are left out, so they keep a numeric value even with an onGetText
    // handler. An integer code with a handler becomes text, and valorCampo then gives its
    // displayText.
    if (f.events().onGetText && tipo != FieldType::Float && tipo != FieldType::Currency &&
        tipo != FieldType::BCD && tipo != FieldType::FMTBcd)
        return TipoGlobal::tgTexto;
    switch (tipo) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::LargeInt:
        return TipoGlobal::tgNumero;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        return TipoGlobal::tgFloat;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return TipoGlobal::tgFecha;
    case FieldType::Boolean:
        return TipoGlobal::tgBooleano;
    case FieldType::Memo:
    case FieldType::WideMemo:
    case FieldType::FmtMemo:
        return TipoGlobal::tgMemo;
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::Bytes:
    case FieldType::VarBytes:
        return TipoGlobal::tgBlob;
    default:
        return TipoGlobal::tgTexto;
    }
}

// Follows tipoCampo, so the kind of value and the reported type agree. A null never reaches an
// expression as such: it becomes 0, 0.0, false or empty text according to the type.
ValorExpr CamposDataSet::valorCampo(int indice) const
{
    const Field &f = m_dataSet.fieldAt(indice);
    switch (tipoCampo(indice)) {
    case TipoGlobal::tgNumero:
        return f.isNull() ? ValorExpr::deEntero(0) : ValorExpr::deEntero(f.asLargeInt());
    case TipoGlobal::tgFloat:
        return ValorExpr::deFlotante(f.isNull() ? 0.0 : f.asFloat());
    case TipoGlobal::tgFecha:
        return ValorExpr::deFlotante(f.isNull() ? 0.0 : f.asDateTime().days());
    case TipoGlobal::tgBooleano:
        return ValorExpr::deBooleano(!f.isNull() && f.asBoolean());
    default:
        // With a handler the field is asked for its text even when null, so the handler can supply
        // one.
        if (f.events().onGetText)
            return ValorExpr::deTexto(f.displayText());
        return ValorExpr::deTexto(f.isNull() ? QString() : f.asString());
    }
}

// Gives the largest centred rectangle that keeps the picture's proportions, in whole units. A 400
// x 100 picture in a 200 x 100 box with giro 0 has p = 4 and r = 2: full width, height 200 / 4 =
// 50, moved down 25.
QRectF ajustaImagen(const QRectF &rectangulo, QSizeF imagen, int giro)
{
    double w = rectangulo.width();
    double h = rectangulo.height();
    // A side of zero would lead to a division by zero further down, so an empty rectangle is
    // returned instead.
    if (w <= 0 || h <= 0 || imagen.width() <= 0 || imagen.height() <= 0)
        return {};
    const double p = imagen.width() / imagen.height();
    double r = w / h;
    if (giro == 1 || giro == 3) {
        if (r < 1)
            r = h / w;
        std::swap(w, h);
    }
    if (p > r) {
        const double alto = std::trunc(w / p);
        return {rectangulo.left(), rectangulo.top() + std::trunc((h - alto) / 2), w, alto};
    }
    // The height limits here: a 100 x 100 picture in a 200 x 100 box has p = 1 and r = 2, so it is
    // 100 wide and moved right by 50.
    const double ancho = std::trunc(h * p);
    return {rectangulo.left() + std::trunc((w - ancho) / 2), rectangulo.top(), ancho, h};
}

QImage giraImagen(const QImage &imagen, int giro)
{
    // Brings any giro into 0 to 3; the inner + 4 is needed because % can be negative in C++. giro
    // 1 gives 3, a turn of -270 degrees, which is a quarter turn clockwise; giro 5 gives the same,
    // and 4 gives 0.
    const int vueltas = ((4 - giro) % 4 + 4) % 4;
    if (vueltas == 0 || imagen.isNull())
        return imagen;
    return imagen.transformed(QTransform().rotate(-90.0 * vueltas));
}

namespace {

// A control ready to print: field names resolved to indices and its expression compiled once
// instead of per row. def points into the caller's definition, which must outlive it. An index of
// -1 means no field.
struct ControlVivo
{
    const ControlReporte *def = nullptr;
    Expresion expresion;
    int campo = -1;
    TipoGlobal tipo = TipoGlobal::tgTexto;
    std::vector<int> camposMemo;
    int campoColor = -1;
};

// A compiled band with its children nested by value. It also carries the running totals inside its
// controls' expressions, so it must be passed by reference while printing.
struct BandaViva
{
    const BandaReporte *def = nullptr;
    Expresion condicion;
    Expresion grupo;
    std::vector<ControlVivo> controles;
    std::vector<BandaViva> hijas;
};

// Holds the state of one run: compiled bands, cursor, page number and the pages. Made for a single
// call of prepara, which moves the result out.
class Preparacion final
{
public:
    // The definition, the data set and cadaPagina are kept by reference and entrega by pointer, so
    // all of them must live until prepara returns.
    Preparacion(const DefinicionReporte &definicion, ClientDataSet &dataSet,
                const std::function<void(int)> &cadaPagina, const EntregaPagina *entrega = nullptr)
        : m_def(definicion)
        , m_ds(dataSet)
        , m_campos(dataSet)
        , m_cadaPagina(cadaPagina)
        , m_entrega(entrega)
    {}

    ReportePreparado prepara()
    {
        for (const BandaReporte &b : m_def.bandas)
            m_bandas.push_back(compila(b));
        // Pointers are taken only after every band is in m_bandas, because push_back may move the
        // elements. When a class occurs twice the later band wins, except for group headers and
        // footers, which are all kept.
        for (BandaViva &b : m_bandas) {
            switch (b.def->clase) {
            case BandaReporte::Clase::Titulo:
                m_titulo = &b;
                break;
            case BandaReporte::Clase::EncabezadoPagina:
                m_encabezadoPagina = &b;
                break;
            case BandaReporte::Clase::EncabezadoColumnas:
                m_encabezadoColumnas = &b;
                break;
            case BandaReporte::Clase::Detalle:
                m_detalle = &b;
                break;
            case BandaReporte::Clase::Resumen:
                m_resumen = &b;
                break;
            case BandaReporte::Clase::PiePagina:
                m_piePagina = &b;
                break;
            case BandaReporte::Clase::EncabezadoGrupo:
                m_encabezados.push_back(&b);
                break;
            case BandaReporte::Clase::PieGrupo:
                m_pies.push_back(&b);
                break;
            }
        }
        const auto porGrupo = [](const BandaViva *a, const BandaViva *b) {
            return a->def->grupo < b->def->grupo;
        };
        // Orders the groups from the lowest number, the outermost, to the highest. recorre uses
        // the position in m_encabezados as the nesting level, so this has to come before it.
        std::stable_sort(m_encabezados.begin(), m_encabezados.end(), porGrupo);
        std::stable_sort(m_pies.begin(), m_pies.end(), porGrupo);

        RegistroFunciones &registro = RegistroFunciones::programa();
        const auto paginaAnterior = registro.paginaActual;
        const QString tituloAnterior = registro.tituloReporte;
        // The page function captures this, so it must not stay in the program-wide registry once
        // this object is gone. That is why the earlier values are put back both after a normal run
        // and when recorre throws.
        registro.paginaActual = [this] { return m_numeroPagina; };
        registro.tituloReporte = m_def.titulo;
        try {
            recorre();
        } catch (...) {
            registro.paginaActual = paginaAnterior;
            registro.tituloReporte = tituloAnterior;
            throw;
        }
        registro.paginaActual = paginaAnterior;
        registro.tituloReporte = tituloAnterior;
        // The last page was already moved out to the receiver; its emptied shell is dropped, so
        // the returned report carries only title and page size.
        if (m_entrega)
            m_reporte.paginas.clear();
        m_reporte.titulo = m_def.titulo;
        m_reporte.tamanoPagina = m_def.pagina;
        return std::move(m_reporte);
    }

private:
    // Resolves names and compiles expressions for a band and, recursively, its children. An
    // unknown field in a Campo, an ImagenCampo or a colour raises here, before any page is
    // started.
    BandaViva compila(const BandaReporte &b)
    {
        BandaViva v;
        v.def = &b;
        v.condicion = Expresion::compila(b.condicion, &m_campos);
        v.grupo = Expresion::compila(b.expresionGrupo, &m_campos);
        for (const ControlReporte &c : b.controles) {
            ControlVivo cv;
            cv.def = &c;
            if (!c.campoColor.isEmpty()) {
                cv.campoColor = m_campos.indiceCampo(c.campoColor);
                if (cv.campoColor < 0)
                    throw ErrorExpresion(QStringLiteral("Campo o Función Desconocida: ") + c.campoColor);
            }
            if (c.clase == ControlReporte::Clase::Expresion) {
                cv.expresion = Expresion::compila(c.texto, &m_campos);
            } else if (c.clase == ControlReporte::Clase::Memo) {
                // The fields between "%%", in the order they appear.
                const QStringList partes = c.texto.split(QStringLiteral("%%"));
                // The odd pieces of the split are the names: "Sr. %%NOMBRE%%, %%FECHA%%" gives
                // "Sr. ", NOMBRE, ", ", FECHA and "", so pieces 1 and 3 are entries 0 and 1. An
                // unknown name is stored as -1 to keep that numbering, which textoDe relies on.
                for (int i = 1; i < partes.size(); i += 2) {
                    const int indice = m_campos.indiceCampo(partes[i]);
                    cv.camposMemo.push_back(indice);
                }
            } else if (c.clase == ControlReporte::Clase::Campo ||
                       c.clase == ControlReporte::Clase::ImagenCampo) {
                cv.campo = m_campos.indiceCampo(c.texto);
                if (cv.campo < 0)
                    throw ErrorExpresion(QStringLiteral("Campo o Función Desconocida: ") + c.texto);
                // A type set in the definition wins; tgAutomatico takes the field's own, found
                // once for the whole run.
                cv.tipo = c.tipo == TipoGlobal::tgAutomatico ? m_campos.tipoCampo(cv.campo) : c.tipo;
            }
            v.controles.push_back(std::move(cv));
        }
        for (const BandaReporte &h : b.hijas)
            v.hijas.push_back(compila(h));
        return v;
    }

    // Adds the current row to the totals of the band and its children. It must run exactly once
    // per row and band, or sums would count a row twice.
    void agregaEn(BandaViva &b)
    {
        for (ControlVivo &c : b.controles) {
            if (c.expresion.tieneAgregados())
                c.expresion.agrega();
        }
        for (BandaViva &h : b.hijas)
            agregaEn(h);
    }

    // Starts the totals over, children included, so the next row or group begins from nothing.
    void reiniciaEn(BandaViva &b)
    {
        for (ControlVivo &c : b.controles)
            c.expresion.reinicia();
        for (BandaViva &h : b.hijas)
            reiniciaEn(h);
    }

    // Lowest point the body may reach, which is also where the page footer begins. With a page
    // height of 1000, a bottom margin of 50 and a footer of 30 it is 920; a disabled footer takes
    // no room.
    double limiteInferior() const
    {
        const double pie = m_piePagina && m_piePagina->def->habilitada ? altoFijo(*m_piePagina) : 0;
        return m_def.pagina.height() - m_def.margenes.bottom() - pie;
    }

    // Sums the heights given in the definition: the band itself and its enabled direct children.
    static double altoFijo(const BandaViva &b)
    {
        double alto = b.def->alto;
        for (const BandaViva &h : b.hijas)
            alto += h.def->habilitada ? h.def->alto : 0;
        return alto;
    }

    void iniciaPagina()
    {
        // Handed pages are not kept: only the page being prepared stays. A page holds about as
        // many items as the one before.
        if (m_entrega)
            m_reporte.paginas.clear();
        m_reporte.paginas.emplace_back();
        m_reporte.paginas.back().items.reserve(m_itemsPagina);
        // Counted before the bands print, so a page number in the title or headers is already that
        // of the new page.
        ++m_numeroPagina;
        m_y = m_def.margenes.top();
        m_enPagina = true;
        // The title prints on page 1 only, above the page header. These bands pass salto as false,
        // since a page break asked for while starting a page would lead back into this method.
        if (m_numeroPagina == 1 && m_titulo)
            imprime(*m_titulo, false);
        if (m_encabezadoPagina)
            imprime(*m_encabezadoPagina, false);
        if (m_encabezadoColumnas)
            imprime(*m_encabezadoColumnas, false);
        // Marks where the body begins. A cursor still at this height means no body band has taken
        // up room, which is what the page-break tests look at.
        m_inicioCuerpo = m_y;
    }

    void terminaPagina()
    {
        // Makes a second call harmless: a page's footer and callbacks happen once.
        if (!m_enPagina)
            return;
        if (m_piePagina && m_piePagina->def->habilitada) {
            // Jumps to the footer's reserved place, however far the body reached.
            m_y = limiteInferior();
            imprime(*m_piePagina, false);
        }
        m_enPagina = false;
        // Read before the page is moved out below, as the moved page's item count can no longer be
        // relied on.
        m_itemsPagina = m_reporte.paginas.back().items.size();
        if (m_cadaPagina)
            m_cadaPagina(m_numeroPagina);
        if (m_entrega)
            (*m_entrega)(m_numeroPagina, std::move(m_reporte.paginas.back()));
    }

    // Gives the control's text for the row the data set stands on, evaluating expressions with the
    // totals gathered so far. Shapes and pictures give empty text.
    QString textoDe(ControlVivo &c)
    {
        const ControlReporte &d = *c.def;
        QString texto;
        switch (d.clase) {
        case ControlReporte::Clase::Etiqueta:
            texto = d.texto;
            break;
        case ControlReporte::Clase::Campo: {
            const ValorExpr v = m_campos.valorCampo(c.campo);
            // A formato function takes the place of both mask and type.
            texto = d.formato ? d.formato(v) : textoValorReporte(v, d.mascara, c.tipo);
            break;
        }
        case ControlReporte::Clase::Expresion: {
            const ValorExpr v = c.expresion.evalua();
            texto = d.formato ? d.formato(v) : textoValorReporte(v, d.mascara, d.tipo);
            break;
        }
        case ControlReporte::Clase::Memo: {
            const QStringList partes = d.texto.split(QStringLiteral("%%"));
            for (int i = 0; i < partes.size(); ++i) {
                if (i % 2 == 0) {
                    texto += partes[i];
                } else {
                    // Every second piece is a field, so piece 1 maps to entry 0 and piece 3 to
                    // entry 1, the same order in which compila stored them.
                    const std::size_t k = std::size_t(i / 2);
                    const int indice = c.camposMemo[k];
                    TipoGlobal tipo = indice < 0 ? TipoGlobal::tgTexto : m_campos.tipoCampo(indice);
                    // A field that holds a date as text can be declared a date in tiposMemo, so it
                    // is formatted as one. Other declared types have no effect here, and a short
                    // list is allowed.
                    if (tipo == TipoGlobal::tgTexto && k < d.tiposMemo.size() &&
                        d.tiposMemo[k] == TipoGlobal::tgFecha) {
                        tipo = TipoGlobal::tgFecha;
                    }
                    // A name that is no field prints as it was written.
                    texto += indice < 0 ? QStringLiteral("%%") + partes[i] + QStringLiteral("%%")
                                        : textoValorReporte(m_campos.valorCampo(indice), QString(), tipo);
                }
            }
            break;
        }
        default:
            break;
        }
        // The limit counts characters, not width on paper; 0 means no limit.
        if (d.ancho > 0 && texto.size() > d.ancho)
            texto.truncate(d.ancho);
        return texto;
    }

    // Prints the band and its children at the cursor; with salto, a band that does not fit
    // starts a new page first.
    void imprime(BandaViva &b, bool salto)
    {
        const BandaReporte &d = *b.def;
        // Leaving here or on a false condition also skips the children, and the cursor does not
        // move.
        if (!d.habilitada)
            return;
        if (!b.condicion.vacia()) {
            const ValorExpr c = b.condicion.evalua();
            if (c.tipo != ValorExpr::Tipo::Booleano)
                throw ErrorExpresion(QStringLiteral("La Condición de la Banda No es Lógica: ") +
                                     b.condicion.texto());
            if (!c.booleano)
                return;
        }
        // First pass: all texts are made before anything is placed, because a wrapped text can
        // raise the band's height and the height decides whether a new page is needed.
        std::vector<QString> textos(b.controles.size());
        double alto = d.alto;
        for (std::size_t i = 0; i < b.controles.size(); ++i) {
            ControlVivo &c = b.controles[i];
            if (!c.def->visible)
                continue;
            textos[i] = textoDe(c);
            if (c.def->multilinea && !textos[i].isEmpty()) {
                const QFont &f = c.def->tieneFuente ? c.def->fuente : d.fuente;
                const QFontMetricsF m(fuenteEnPuntos(f, QImage(1, 1, QImage::Format_ARGB32)));
                // The rectangle is practically endless in height, so only the control's width
                // makes the text wrap. In a band 20 high, a text starting at 4 and measuring 45
                // raises alto to 49.
                const QRectF r =
                    m.boundingRect(QRectF(0, 0, c.def->rect.width(), 1e6), Qt::TextWordWrap, textos[i]);
                alto = qMax(alto, c.def->rect.top() + r.height());
            }
        }
        // Breaks only if the page already has body content; a band taller than a whole page would
        // otherwise leave an empty page before it. The 0.01 absorbs rounding in the sums of
        // heights. With a limit of 920, a band of 30 at 900 reaches 930 and moves on.
        if (salto && m_y + alto > limiteInferior() && m_y > m_inicioCuerpo + 0.01) {
            terminaPagina();
            iniciaPagina();
        }
        // Taken only after a possible break, since iniciaPagina changes the page list and an
        // earlier reference would dangle.
        PaginaPreparada &pagina = m_reporte.paginas.back();
        const double x0 = m_def.margenes.left();
        if (d.lineaSuperior) {
            ItemPagina linea;
            linea.clase = ItemPagina::Clase::Linea;
            linea.rect = QRectF(x0, m_y, m_def.anchoUtil(), 0);
            pagina.items.push_back(std::move(linea));
        }
        for (std::size_t i = 0; i < b.controles.size(); ++i) {
            ControlVivo &c = b.controles[i];
            const ControlReporte &cd = *c.def;
            if (!cd.visible)
                continue;
            const bool figura =
                cd.clase == ControlReporte::Clase::Linea || cd.clase == ControlReporte::Clase::Rectangulo ||
                cd.clase == ControlReporte::Clase::Imagen || cd.clase == ControlReporte::Clase::ImagenCampo;
            if (!figura) {
                // Empty text leaves no item on the page but has already had its say in the band's
                // height.
                if (textos[i].isEmpty())
                    continue;
                // Made with its font: a long report makes millions of texts.
                ItemPagina &texto = pagina.items.emplace_back(ItemPagina{
                    .clase = ItemPagina::Clase::Texto,
                    .rect = cd.rect.translated(x0, m_y),
                    .texto = std::move(textos[i]),
                    .fuente = cd.tieneFuente ? cd.fuente : d.fuente,
                    .alineacion = cd.alineacion,
                    .multilinea = cd.multilinea,
                });
                // The colour is read from the current row; a value that QColor cannot read leaves
                // the item's default colour.
                if (c.campoColor >= 0) {
                    const QColor color = QColor::fromString(m_ds.fieldAt(c.campoColor).asString());
                    if (color.isValid())
                        texto.color = color;
                }
                // A multiline text reaches down to the grown band's lower edge: with alto 49 and
                // top 4 it gets a height of 45.
                if (cd.multilinea)
                    texto.rect.setHeight(alto - cd.rect.top());
                continue;
            }
            ItemPagina item;
            item.rect = cd.rect.translated(x0, m_y);
            switch (cd.clase) {
            case ControlReporte::Clase::Linea:
                item.clase = ItemPagina::Clase::Linea;
                break;
            case ControlReporte::Clase::Rectangulo:
                item.clase = ItemPagina::Clase::Rectangulo;
                break;
            case ControlReporte::Clase::Imagen:
                // Inside this switch, continue goes on to the next control, so no item is added
                // for an absent picture, a null field or bytes that do not decode.
                if (cd.imagen.isNull())
                    continue;
                item.clase = ItemPagina::Clase::Imagen;
                item.imagen = cd.imagen;
                break;
            case ControlReporte::Clase::ImagenCampo: {
                const Field &f = m_ds.fieldAt(c.campo);
                if (f.isNull())
                    continue;
                QImage foto;
                foto.loadFromData(f.asBytes());
                if (foto.isNull())
                    continue;
                foto = giraImagen(foto, cd.giro);
                item.clase = ItemPagina::Clase::Imagen;
                item.rect = ajustaImagen(cd.rect, foto.size(), cd.giro).translated(x0, m_y);
                item.imagen = std::move(foto);
                break;
            }
            default:
                break;
            }
            pagina.items.push_back(std::move(item));
        }
        // The cursor moves once for the whole band, after its items are placed. The children then
        // print below it, each with its own condition and, if salto is set, its own page break.
        m_y += alto;
        for (BandaViva &h : b.hijas)
            imprime(h, salto);
    }

    // Passes over the rows twice: first for the group keys, then to print. The first pass adds
    // nothing to the totals. An empty data set still gives one page with its headers, summary and
    // footer.
    void recorre()
    {
        const int niveles = int(m_encabezados.size());
        // The group keys of every row, so that a footer prints while its last row is current.
        std::vector<std::vector<QString>> claves;
        m_ds.first();
        while (!m_ds.eof()) {
            std::vector<QString> fila;
            // A group without an expression has the same empty key on every row, so it opens at
            // the first row and closes at the last.
            for (BandaViva *g : m_encabezados)
                fila.push_back(g->grupo.vacia() ? QString() : g->grupo.evalua().comoTexto());
            claves.push_back(std::move(fila));
            m_ds.next();
        }
        const auto pieDe = [this](int grupo) -> BandaViva * {
            // A group may have no footer, hence nullptr. Footers are looked up from the headers,
            // so one whose group has no header does not print.
            for (BandaViva *p : m_pies) {
                if (p->def->grupo == grupo)
                    return p;
            }
            return nullptr;
        };

        iniciaPagina();
        m_ds.first();
        // r and the data set's cursor move together, and next() runs only after the footers, which
        // therefore still read the group's last row.
        for (std::size_t r = 0; r < claves.size(); ++r, m_ds.next()) {
            // Finds the outermost level whose key changed; niveles means none. From (A,1) to (A,2)
            // it is 1, so only the inner header prints. From (A,2) to (B,2) it is 0 and both
            // print, although the inner key is the same.
            int cambio = niveles;
            for (int k = 0; k < niveles; ++k) {
                if (r == 0 || claves[r][std::size_t(k)] != claves[r - 1][std::size_t(k)]) {
                    cambio = k;
                    break;
                }
            }
            for (int k = cambio; k < niveles; ++k) {
                BandaViva &h = *m_encabezados[std::size_t(k)];
                // Skips the break when the body is still empty, so the first group does not leave
                // a blank page.
                if (h.def->saltoPagina && m_y > m_inicioCuerpo + 0.01) {
                    terminaPagina();
                    iniciaPagina();
                }
                imprime(h, true);
            }
            // Every band gets the row here, after this row's group headers and before the detail.
            // Detail and footers thus include the current row in their totals.
            for (BandaViva &b : m_bandas)
                agregaEn(b);
            if (m_detalle) {
                imprime(*m_detalle, true);
                // Resetting after each row keeps a total in the detail band to that one row.
                reiniciaEn(*m_detalle);
            }
            // The same test looking ahead: the outermost level that ends with this row. The last
            // row closes every level.
            int corte = niveles;
            for (int k = 0; k < niveles; ++k) {
                if (r + 1 == claves.size() || claves[r + 1][std::size_t(k)] != claves[r][std::size_t(k)]) {
                    corte = k;
                    break;
                }
            }
            // Footers close from the innermost outwards, the reverse of the headers. Only the
            // levels that end are reset, so with keys (A,1), (A,2), (B,1) the first row closes
            // level 1 while level 0 keeps adding until the second.
            for (int k = niveles - 1; k >= corte; --k) {
                if (BandaViva *p = pieDe(m_encabezados[std::size_t(k)]->def->grupo)) {
                    imprime(*p, true);
                    reiniciaEn(*p);
                }
            }
        }
        // The loop has run past the end; going back to the last row gives the summary and final
        // page footer a row to read.
        if (!claves.empty())
            m_ds.last();
        // The summary's totals are never reset, so they cover all rows.
        if (m_resumen)
            imprime(*m_resumen, true);
        terminaPagina();
    }

    const DefinicionReporte &m_def;
    ClientDataSet &m_ds;
    CamposDataSet m_campos;
    const std::function<void(int)> &m_cadaPagina;
    const EntregaPagina *m_entrega = nullptr;
    int m_numeroPagina = 0;
    std::size_t m_itemsPagina = 0; // of the last finished page
    // Owns the compiled bands. The pointers below aim into it, so it must not grow once prepara
    // has set them.
    std::vector<BandaViva> m_bandas;
    BandaViva *m_titulo = nullptr;
    BandaViva *m_encabezadoPagina = nullptr;
    BandaViva *m_encabezadoColumnas = nullptr;
    BandaViva *m_detalle = nullptr;
    BandaViva *m_resumen = nullptr;
    BandaViva *m_piePagina = nullptr;
    std::vector<BandaViva *> m_encabezados;
    std::vector<BandaViva *> m_pies;
    ReportePreparado m_reporte;
    // Distance of the cursor from the top of the page, margin included; the next band prints here.
    double m_y = 0;
    double m_inicioCuerpo = 0;
    bool m_enPagina = false;
};

} // namespace

ReportePreparado preparaReporte(const DefinicionReporte &definicion, ClientDataSet &dataSet,
                                const std::function<void(int pagina)> &cadaPagina)
{
    return Preparacion(definicion, dataSet, cadaPagina).prepara();
}

ReportePreparado recorreReporte(const DefinicionReporte &definicion, ClientDataSet &dataSet,
                                const EntregaPagina &entrega)
{
    // The empty function is a temporary that Preparacion holds by reference. It lives until the
    // end of this full expression, so prepara has to be called within it.
    return Preparacion(definicion, dataSet, {}, &entrega).prepara();
}

} // namespace cardo
