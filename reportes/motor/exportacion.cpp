/*
 * Turns the prepared pages of a report into the bytes of a document and puts them on disk. The
 * engine reads the options of the format, resolves which pages to render, gets a writer from the
 * factory table and receives a list of suffix and bytes pairs, which it then writes under the
 * destination name. The spreadsheet writers share helpers that group texts into lines by their top
 * and into columns by their edges. A second path takes pages while the report is still being
 * prepared and keeps their lines in a temporary file until the columns of the sheet can be known.
 * Other functions build workbooks straight from tables of values, and save and read back prepared
 * pages as JSON.
 */
#include "reportes/motor/exportacion.h"

#include "foundation/atomic_file.h"
#include "foundation/error.h"
#include "reportes/motor/documento_pdf.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/zip_partes.h"

#include <QBuffer>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

namespace cardo {

namespace {

// ---------------------------------------------------------------------------------------------
// Shared pieces.

ClasesADibujar exportaClases(const OpcionesExportacion &o)
{
    // The three switches go by position, so their order has to follow that of ClasesADibujar:
    // texts, figures, images.
    return {o.renderTexto, o.renderFiguras, o.renderImagenes};
}

// Double quotes are escaped along with the angle brackets and the ampersand, so the result fits
// both in an element and in an attribute written between double quotes.
QString escapaXml(const QString &texto)
{
    return texto.toHtmlEscaped();
}

// Makes the line breaks uniform but keeps them: "a\r\nb" becomes "a\nb". Callers then split on the
// line feed or replace it with a blank or a tag, and would otherwise leave a stray carriage return
// behind.
QString unaLinea(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texto;
}

// ---------------------------------------------------------------------------------------------
// PDF.

class EscritorPdf final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("pdf"); }

    // Draws the chosen pages with the same dibujaPagina that the image writers use, then passes
    // the finished bytes through ajusta if an option needs it. The result is one document for the
    // whole selection.
    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        QByteArray bytes;
        {
            // The inner block ends the lives of the painter, the writer and the buffer before the
            // bytes are replaced below, because the buffer writes into that very array.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setResolution(300);
            pdf.setTitle(r.titulo);
            pdf.setCreator(QStringLiteral("Cardo"));
            // The size and the zero margins must be set before the painter begins and before the
            // width and height are read. They make the drawing area the whole sheet: 612 by 792
            // points at 300 dots per inch gives 2550 by 3300 units.
            pdf.setPageSize(QPageSize(r.tamanoPagina, QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter;
            if (!painter.begin(&pdf))
                throw Error(QStringLiteral("No se pudo preparar el documento PDF"));
            const QRectF destino(0, 0, pdf.width(), pdf.height());
            bool primera = true;
            for (const int p : paginas) {
                // The writer starts with a first page already open, so a new one is asked for just
                // before the second and later pages. Doing it for the first too would leave a
                // blank sheet at the front.
                if (!primera)
                    pdf.newPage();
                primera = false;
                dibujaPagina(painter, r.paginas[std::size_t(p)], r.tamanoPagina, destino, exportaClases(o));
            }
            painter.end();
        }
        // The document is rewritten only when an option asks for what the writer cannot do.
        if (o.cifrado || !o.compresion || o.modoPagina != 0 || o.disposicionPagina != 0 || o.ocultaMenu ||
            o.ocultaBarra || o.ocultaVentana || o.efectoTransicion != 0)
            bytes = ajusta(bytes, o);
        // An empty suffix means that the document takes the destination name as it is.
        return {{QString(), bytes}};
    }

private:
    // Hands the options to ajustaPdf in its own structure and turns a failure there into an Error
    // with a readable prefix. Level 1 of encryption selects AES of 128 bits; any other value
    // leaves that flag off.
    static QByteArray ajusta(const QByteArray &entrada, const OpcionesExportacion &o)
    {
        AjustesPdf a;
        a.cifrado = o.cifrado;
        a.aes128 = o.nivelCifrado == 1;
        a.claveUsuario = o.claveUsuario;
        a.claveDueno = o.claveDueno;
        a.permisos = o.permisos;
        a.compresion = o.compresion;
        a.nivelCompresion = o.nivelCompresion;
        a.efectoTransicion = o.efectoTransicion;
        a.duracionTransicion = o.duracionTransicion;
        a.disposicionPagina = o.disposicionPagina;
        a.modoPagina = o.modoPagina;
        a.ocultaMenu = o.ocultaMenu;
        a.ocultaBarra = o.ocultaBarra;
        a.ocultaVentana = o.ocultaVentana;
        try {
            return ajustaPdf(entrada, a);
        } catch (const std::exception &e) {
            throw Error(QStringLiteral("No se pudo escribir el documento PDF: ") +
                        QString::fromLocal8Bit(e.what()));
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Images, one file per page.

// A page drawn on a white picture at the resolution of the image outputs.
QImage exportaImagenDePagina(const ReportePreparado &r, int pagina, const OpcionesExportacion &o)
{
    // Page sizes come in points, 72 to the inch, so a page of 612 by 792 becomes a picture of 1020
    // by 1320 pixels.
    constexpr double kDpi = 120;
    const QSize tamano(qRound(r.tamanoPagina.width() * kDpi / 72),
                       qRound(r.tamanoPagina.height() * kDpi / 72));
    QImage imagen(tamano, QImage::Format_RGB32);
    // The resolution is stored in dots per metre, 4724 for 120 dots per inch. The TIFF writer
    // reads it back from the picture to fill its resolution field, so it has to be set here.
    imagen.setDotsPerMeterX(qRound(kDpi / 0.0254));
    imagen.setDotsPerMeterY(qRound(kDpi / 0.0254));
    // A new QImage holds undefined pixels, so it must be filled before the first drawing.
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    dibujaPagina(painter, r.paginas[std::size_t(pagina)], r.tamanoPagina,
                 QRectF(QPointF(0, 0), QSizeF(tamano)), exportaClases(o));
    return imagen;
}

// Serves several raster formats with one class. The format is the name QImageWriter knows and the
// extension is the one of the file, which may differ, as with "jpeg" and "jpg".
class EscritorImagen final : public EscritorDocumento
{
public:
    EscritorImagen(const char *formato, const char *extension)
        : m_formato(formato)
        , m_extension(QString::fromLatin1(extension))
    {}
    QString extensionDefault() const override { return m_extension; }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        std::vector<Archivo> archivos;
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            const QImage imagen = exportaImagenDePagina(r, paginas[n], o);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, m_formato);
            // A page that cannot be encoded stops the whole export. As the engine writes files
            // after this method returns, no page has reached the disk by then.
            if (!writer.write(imagen))
                throw Error(QStringLiteral("No se pudo escribir la imagen: ") + writer.errorString());
            // The suffix counts the exported pages, not their place in the report: if pages 3 and
            // 5 are chosen, their files end in 1 and 2.
            archivos.push_back({QString::number(n + 1), bytes});
        }
        return archivos;
    }

private:
    QByteArray m_formato;
    QString m_extension;
};

// ---------------------------------------------------------------------------------------------
// TIFF: one file holding every page, each an RGB image packed by rows (PackBits).

void tiffPonCorto(QByteArray &b, quint16 v)
{
    // The low byte goes first, which is the order announced by the "II" mark at the start of the
    // file. The long values are built on this one, so both keep the same order.
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void tiffPonLargo(QByteArray &b, quint32 v)
{
    tiffPonCorto(b, quint16(v & 0xffff));
    tiffPonCorto(b, quint16(v >> 16));
}

// Overwrites four bytes that are already in the array, in contrast to the two functions above,
// which append. It fills in an offset that was not known when its place was reserved.
void tiffEscribeLargo(QByteArray &b, qsizetype en, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[en + i] = char((v >> (8 * i)) & 0xff);
}

// One row of bytes packed as TIFF's PackBits: runs of a repeated byte and stretches of literal
// bytes, at most 128 each.
void tiffEmpaca(const uchar *datos, int n, QByteArray &salida)
{
    // A run of n equal bytes is stored as 1 - n and the byte, a stretch of n literals as n - 1 and
    // the bytes. For example 7 7 7 7 1 2 gives -3, 7 and then 1, 1, 2.
    int i = 0;
    while (i < n) {
        int corrida = 1;
        while (i + corrida < n && corrida < 128 && datos[i + corrida] == datos[i])
            ++corrida;
        // Two equal bytes are left to the literal stretch, since a run of two takes as much room
        // as the bytes themselves.
        if (corrida >= 3) {
            salida.append(char(1 - corrida));
            salida.append(char(datos[i]));
            i += corrida;
            continue;
        }
        int literal = 0;
        while (i + literal < n && literal < 128) {
            // The stretch stops where three equal bytes begin, so that they can go as a run. It
            // cannot stop at its first byte, because three equal ones there would have been taken
            // as a run above, and so the loop moves forward on each turn.
            if (i + literal + 2 < n && datos[i + literal] == datos[i + literal + 1] &&
                datos[i + literal] == datos[i + literal + 2])
                break;
            ++literal;
        }
        salida.append(char(literal - 1));
        salida.append(reinterpret_cast<const char *>(datos + i), literal);
        i += literal;
    }
}

// Builds the file by hand as a chain of directories, one per page. For each page come the packed
// rows, then the values that do not fit in a directory entry, then the directory itself, and last
// the link to the next one. Offsets count from the start of the file, which is why the size of the
// array serves as the current offset.
class EscritorTiff final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("tif"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        // The length is given because the mark ends in a zero byte that belongs to it and that a
        // plain C string would lose.
        QByteArray b("II*\0", 4);
        qsizetype enlace = b.size(); // where the offset of the next page's directory goes
        tiffPonLargo(b, 0);
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            // This layout stores red, green and blue in that order, three bytes to a pixel, as the
            // entries below declare. The 32-bit picture drawn before does not.
            const QImage imagen =
                exportaImagenDePagina(r, paginas[n], o).convertToFormat(QImage::Format_RGB888);
            const int ancho = imagen.width();
            const int alto = imagen.height();
            const qsizetype inicioDatos = b.size();
            // Each row is packed on its own, so that no run crosses from one row to the next. The
            // length is three bytes per pixel and leaves out the padding that QImage adds at the
            // end of a row.
            for (int y = 0; y < alto; ++y)
                tiffEmpaca(imagen.constScanLine(y), ancho * 3, b);
            const quint32 bytesDatos = quint32(b.size() - inicioDatos);
            // TIFF wants directories on even offsets. The values that follow take 6 and 8 bytes,
            // so evening the offset here keeps the directory even too. The byte count was taken
            // before the padding, which is not part of the picture data.
            if (b.size() % 2)
                b.append('\0');
            // Bits per sample (three values) and the two resolutions live outside the directory.
            const quint32 bits = quint32(b.size());
            tiffPonCorto(b, 8);
            tiffPonCorto(b, 8);
            tiffPonCorto(b, 8);
            const quint32 resolucion = quint32(b.size());
            // The resolution is a fraction, written as the dots per inch over 1. Both the
            // horizontal and the vertical entry point at the same pair.
            const quint32 dpi = quint32(qRound(imagen.dotsPerMeterX() * 0.0254));
            tiffPonLargo(b, dpi);
            tiffPonLargo(b, 1);
            // The directory starts here, so its offset can now be written into the link left open
            // by the file header or by the page before.
            tiffEscribeLargo(b, enlace, quint32(b.size()));
            // Entries have to stay in ascending order of their tag. The type is 3 for a short, 4
            // for a long and 5 for a fraction, and a value that does not fit in four bytes is
            // replaced by its offset, as for the bits per sample and the resolutions.
            const struct
            {
                quint16 etiqueta, tipo;
                quint32 cuenta, valor;
            } entradas[] = {
                {256, 4, 1, quint32(ancho)},       // width
                {257, 4, 1, quint32(alto)},        // length
                {258, 3, 3, bits},                 // bits per sample
                {259, 3, 1, 32773},                // PackBits
                {262, 3, 1, 2},                    // RGB
                {273, 4, 1, quint32(inicioDatos)}, // strip offset
                {277, 3, 1, 3},                    // samples per pixel
                {278, 4, 1, quint32(alto)},        // rows per strip
                {279, 4, 1, bytesDatos},           // strip byte count
                {282, 5, 1, resolucion},           // x resolution
                {283, 5, 1, resolucion},           // y resolution
                {284, 3, 1, 1},                    // chunky
                {296, 3, 1, 2},                    // inches
            };
            tiffPonCorto(b, quint16(std::size(entradas)));
            for (const auto &e : entradas) {
                tiffPonCorto(b, e.etiqueta);
                tiffPonCorto(b, e.tipo);
                tiffPonLargo(b, e.cuenta);
                // A single short fills the first two bytes of the four-byte value field and the
                // rest is padding. Three shorts, as in the bits per sample, do not fit, so there
                // the field carries an offset.
                if (e.tipo == 3 && e.cuenta == 1) {
                    tiffPonCorto(b, quint16(e.valor));
                    tiffPonCorto(b, 0);
                } else {
                    tiffPonLargo(b, e.valor);
                }
            }
            // The link follows the last entry. It stays zero, which ends the chain, unless another
            // page comes and fills it in.
            enlace = b.size();
            tiffPonLargo(b, 0);
        }
        return {{QString(), b}};
    }
};

// ---------------------------------------------------------------------------------------------
// SVG, one file per page.

QString numeroSvg(double x)
{
    // The number always has a point and two decimals, whatever the locale of the user, because
    // style sheets and SVG do not accept a decimal comma: 12.5 gives "12.50".
    return QString::number(x, 'f', 2);
}

// Writes a separate drawing per page. The view box is the page size in points, so the rectangles
// of the items go in without conversion.
class EscritorSvg final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("svg"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        std::vector<Archivo> archivos;
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            QString s;
            s += QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "width=\"%1pt\" height=\"%2pt\" viewBox=\"0 0 %1 %2\">\n")
                     .arg(numeroSvg(r.tamanoPagina.width()), numeroSvg(r.tamanoPagina.height()));
            s += QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n");
            const ClasesADibujar clases = exportaClases(o);
            for (const ItemPagina &i : r.paginas[std::size_t(paginas[n])].items) {
                if (!clases.incluye(i))
                    continue;
                switch (i.clase) {
                case ItemPagina::Clase::Texto: {
                    // The anchor and the x position are chosen by the same test and must change
                    // together: a right-aligned text is anchored at its end on the right edge of
                    // its rectangle, a centred one at its middle on the centre.
                    const QString ancla = (i.alineacion & Qt::AlignRight)     ? QStringLiteral("end")
                                          : (i.alineacion & Qt::AlignHCenter) ? QStringLiteral("middle")
                                                                              : QStringLiteral("start");
                    const double x = (i.alineacion & Qt::AlignRight)     ? i.rect.right()
                                     : (i.alineacion & Qt::AlignHCenter) ? i.rect.center().x()
                                                                         : i.rect.left();
                    // SVG places a text by its baseline and does not break lines, so a text
                    // element is written per line. The baseline is put at 0.8 of the line height:
                    // with a top of 100 and a height of 10, the first line is at 108 and the
                    // second at 118.
                    const double alto = medidaTexto(i.fuente, QStringLiteral("W")).height();
                    int linea = 0;
                    for (const QString &t : unaLinea(i.texto).split(u'\n')) {
                        s += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\"%5 "
                                            "text-anchor=\"%6\">%7</text>\n")
                                 .arg(numeroSvg(x), numeroSvg(i.rect.top() + alto * (linea + 0.8)),
                                      escapaXml(i.fuente.family()), numeroSvg(i.fuente.pointSizeF()),
                                      i.fuente.bold() ? QStringLiteral(" font-weight=\"bold\"") : QString(),
                                      ancla, escapaXml(t));
                        ++linea;
                    }
                    break;
                }
                case ItemPagina::Clase::Linea:
                    // Lines are horizontal: both ends use the top of the rectangle and its height
                    // plays no part.
                    s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"black\" "
                                        "stroke-width=\"0.5\"/>\n")
                             .arg(numeroSvg(i.rect.left()), numeroSvg(i.rect.top()),
                                  numeroSvg(i.rect.right()));
                    break;
                case ItemPagina::Clase::Rectangulo:
                    s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                                        "stroke=\"black\" stroke-width=\"0.5\"/>\n")
                             .arg(numeroSvg(i.rect.left()), numeroSvg(i.rect.top()),
                                  numeroSvg(i.rect.width()), numeroSvg(i.rect.height()));
                    break;
                case ItemPagina::Clase::Imagen: {
                    // The picture goes inside the document as base64, so the drawing needs no
                    // other file beside it.
                    QByteArray png;
                    QBuffer b(&png);
                    b.open(QIODevice::WriteOnly);
                    i.imagen.save(&b, "PNG");
                    s +=
                        QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                       "href=\"data:image/png;base64,%5\"/>\n")
                            .arg(numeroSvg(i.rect.left()), numeroSvg(i.rect.top()), numeroSvg(i.rect.width()),
                                 numeroSvg(i.rect.height()), QString::fromLatin1(png.toBase64()));
                    break;
                }
                }
            }
            s += QStringLiteral("</svg>\n");
            archivos.push_back({QString::number(n + 1), s.toUtf8()});
        }
        return archivos;
    }
};

// ---------------------------------------------------------------------------------------------
// HTML and XHTML: every text item placed where it is on its page.

class EscritorHtml final : public EscritorDocumento
{
public:
    // The flag chooses between XHTML and HTML, which share the layout and differ in the prologue,
    // the extension and the closing of empty tags.
    explicit EscritorHtml(bool xhtml)
        : m_xhtml(xhtml)
    {}
    QString extensionDefault() const override
    {
        return m_xhtml ? QStringLiteral("htm") : QStringLiteral("html");
    }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        std::vector<Archivo> archivos;
        QString cuerpo;
        // The navigator links one page file to another, so it makes sense only when there is a
        // file per page.
        const bool navegador = !o.archivoUnico && o.navegador.mostrar;
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            const QString ligas = navegador ? navegadorDe(int(n), int(paginas.size()), o) : QString();
            // The body gathers pages until a document is closed around it. With one file per page
            // that happens on each turn and the body is emptied; with a single file it happens
            // once, after the loop.
            cuerpo += pagina(r, r.paginas[std::size_t(paginas[n])], o, ligas);
            if (!o.archivoUnico) {
                archivos.push_back({QString::number(n + 1),
                                    documento(r.titulo, cuerpo, navegador ? estiloNavegador(o) : QString())});
                cuerpo.clear();
            }
        }
        if (o.archivoUnico)
            archivos.push_back({QString(), documento(r.titulo, cuerpo, {})});
        return archivos;
    }

private:
    // The links of page n (from 0) of a count to the first, previous, next and last pages' files.
    QString navegadorDe(int n, int cuantas, const OpcionesExportacion &o) const
    {
        const NavegadorHtml &v = o.navegador;
        // Targets are held inside the selection, so on the first page the previous link leads to
        // the page itself. For n = 0 of 5 pages the targets are 0, 0, 1 and 4, which name files 1,
        // 1, 2 and 5.
        const int destinos[] = {0, qMax(0, n - 1), qMin(cuantas - 1, n + 1), cuantas - 1};
        const char *nombres[] = {"Primera", "Anterior", "Siguiente", "Última"};
        QString s = QStringLiteral("<div class=\"navegador\">");
        for (int i = 0; i < 4; ++i) {
            // The name must be put together as DestinoExportacion::archivo does it, with the
            // suffixes given by escribe, or the links would point at files that do not exist. The
            // base name and extension are filled in by the engine before the writer is called.
            const QString archivo = o.nombreBase + QString::number(destinos[i] + 1) + u'.' + o.extension;
            s += QStringLiteral("<a href=\"%1\" title=\"%2\">")
                     .arg(escapaXml(archivo), QString::fromUtf8(nombres[i]));
            // A picture is used when text links are turned off and there is one for this link;
            // without a picture the text stands in for it.
            if (!v.ligasTexto && !v.graficos[i].trimmed().isEmpty())
                s += QStringLiteral("<img src=\"%1\" alt=\"%2\"%3>")
                         .arg(escapaXml(v.graficos[i].trimmed()), QString::fromUtf8(nombres[i]),
                              m_xhtml ? QStringLiteral("/") : QString());
            else
                s += escapaXml(v.textos[i]);
            s += QStringLiteral("</a>");
        }
        return s + QStringLiteral("</div>\n");
    }

    static QString estiloNavegador(const OpcionesExportacion &o)
    {
        // The position is an index into the nine places, by rows from the top left, and is held
        // between 0 and 8 before it is used. The shifts by half correct for the size of the
        // navigator itself when it is centred.
        const NavegadorHtml &v = o.navegador;
        static const char *lugares[] = {
            "top:0;left:0",
            "top:0;left:50%;transform:translateX(-50%)",
            "top:0;right:0",
            "top:50%;left:0;transform:translateY(-50%)",
            "top:50%;left:50%;transform:translate(-50%,-50%)",
            "top:50%;right:0;transform:translateY(-50%)",
            "bottom:0;left:0",
            "bottom:0;left:50%;transform:translateX(-50%)",
            "bottom:0;right:0",
        };
        // Underline and strike-out share one property, so both names may be needed in it. Trimming
        // removes the blank that is left over when only one is set.
        QString decoracion = QStringLiteral("none");
        if (v.subrayado || v.tachado)
            decoracion = QStringLiteral("%1 %2")
                             .arg(v.subrayado ? QStringLiteral("underline") : QString(),
                                  v.tachado ? QStringLiteral("line-through") : QString())
                             .trimmed();
        // The nine values of the first call take the markers %1 to %9 and the second call fills
        // %10 to %12. A new marker means rearranging both calls. "absolute" ties the navigator to
        // the page block that holds it, "fixed" to the window.
        return QStringLiteral(".navegador{position:%1;%2;display:flex;flex-direction:%3;z-index:10}\n"
                              ".navegador a{background:%4;color:%5;font-family:'%6';font-size:%7pt;"
                              "font-weight:%8;font-style:%9;text-decoration:%10;padding:2pt 6pt}\n"
                              ".navegador a:hover{background:%11;color:%12}\n")
            .arg(v.tipo == 1 ? QStringLiteral("absolute") : QStringLiteral("fixed"),
                 QString::fromLatin1(lugares[qBound(0, v.posicion, 8)]),
                 v.orientacion == 1 ? QStringLiteral("column") : QStringLiteral("row"), v.fondo.name(),
                 v.colorFuente.name(), escapaXml(v.fuente), QString::number(v.tamanoFuente),
                 v.negrita ? QStringLiteral("bold") : QStringLiteral("normal"),
                 v.cursiva ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(decoracion, v.fondoEncima.name(), v.textoEncima.name());
    }

    QString pagina(const ReportePreparado &r, const PaginaPreparada &p, const OpcionesExportacion &o,
                   const QString &navegador) const
    {
        // The relative position of this block makes it the origin for the absolute positions of
        // its items, so they keep their page coordinates even when many pages share one document.
        QString s =
            QStringLiteral("<div class=\"pagina\" style=\"position:relative;width:%1pt;height:%2pt\">\n")
                .arg(numeroSvg(r.tamanoPagina.width()), numeroSvg(r.tamanoPagina.height()));
        // Fitted to the page, the navigator sits in the page; fitted to the screen, it stays put.
        s += navegador;
        const ClasesADibujar clases = exportaClases(o);
        for (const ItemPagina &i : p.items) {
            if (!clases.incluye(i))
                continue;
            // The box leaves out the height, which the rectangle and the picture add for
            // themselves. A text grows with its lines and a rule needs just its top border.
            const QString caja =
                QStringLiteral("left:%1pt;top:%2pt;width:%3pt;")
                    .arg(numeroSvg(i.rect.left()), numeroSvg(i.rect.top()), numeroSvg(i.rect.width()));
            if (i.clase == ItemPagina::Clase::Texto) {
                const QString alinea = (i.alineacion & Qt::AlignRight)     ? QStringLiteral("right")
                                       : (i.alineacion & Qt::AlignHCenter) ? QStringLiteral("center")
                                                                           : QStringLiteral("left");
                // The text is escaped before the break tags are added; in the other order the tags
                // themselves would show up as text.
                QString texto = escapaXml(unaLinea(i.texto));
                texto.replace(u'\n', m_xhtml ? QStringLiteral("<br/>") : QStringLiteral("<br>"));
                s += QStringLiteral(
                         "<div style=\"position:absolute;%1text-align:%2;font-family:'%3';font-size:%4pt;"
                         "%5white-space:nowrap\">%6</div>\n")
                         .arg(caja, alinea, escapaXml(i.fuente.family()), numeroSvg(i.fuente.pointSizeF()),
                              i.fuente.bold() ? QStringLiteral("font-weight:bold;") : QString(), texto);
            } else if (i.clase == ItemPagina::Clase::Linea) {
                s += QStringLiteral("<div style=\"position:absolute;%1border-top:1px solid black\"></div>\n")
                         .arg(caja);
            } else if (i.clase == ItemPagina::Clase::Rectangulo) {
                s += QStringLiteral(
                         "<div style=\"position:absolute;%1height:%2pt;border:1px solid black\"></div>\n")
                         .arg(caja, numeroSvg(i.rect.height()));
            } else if (!i.imagen.isNull()) {
                QByteArray png;
                // The picture is embedded as base64 PNG, so a page does not depend on picture
                // files. An item with a null picture writes nothing.
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                i.imagen.save(&b, "PNG");
                s += QStringLiteral("<img style=\"position:absolute;%1height:%2pt\" alt=\"\" "
                                    "src=\"data:image/png;base64,%3\"%4>\n")
                         .arg(caja, numeroSvg(i.rect.height()), QString::fromLatin1(png.toBase64()),
                              m_xhtml ? QStringLiteral("/") : QString());
            }
        }
        s += QStringLiteral("</div>\n");
        if (o.lineasFinPagina)
            s += m_xhtml ? QStringLiteral("<hr/>\n") : QStringLiteral("<hr>\n");
        return s;
    }

    // Wraps a body that is already marked up, so it goes in as it is, while the title is plain
    // text and is escaped here. An empty style leaves out the style element.
    QByteArray documento(const QString &titulo, const QString &cuerpo, const QString &estilo) const
    {
        QString s;
        if (m_xhtml)
            s = QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 "
                "Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html "
                "xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><meta http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=UTF-8\"/>");
        else
            s = QStringLiteral("<!DOCTYPE html>\n<html>\n<head><meta charset=\"UTF-8\">");
        s += QStringLiteral("<title>") + escapaXml(titulo) + QStringLiteral("</title>");
        if (!estilo.isEmpty())
            s += QStringLiteral("<style type=\"text/css\">\n") + estilo + QStringLiteral("</style>");
        s += QStringLiteral("</head>\n<body>\n") + cuerpo + QStringLiteral("</body>\n</html>\n");
        return s.toUtf8();
    }

    bool m_xhtml;
};

// ---------------------------------------------------------------------------------------------
// Text: each line of the page, the items at their columns.

constexpr double kAnchoLetra = 5.0; // points per character column

// Rebuilds the page as lines of characters. It relies on textosEnOrden handing over the texts line
// by line, since a line is stored when the next one begins. The plain text writer and the "easy to
// edit" mode of RTF both use it.
QStringList lineasTexto(const ReportePreparado &r, int pagina)
{
    QStringList lineas;
    // The far negative value means that no line has begun yet, so the first text opens one without
    // storing an empty line before it.
    double topActual = -1e9;
    QString linea;
    for (const ItemPagina *i : r.textosEnOrden(pagina)) {
        // Texts whose tops differ by up to half a point belong to the same line. The measure is
        // the top of the first text of the line, so small differences do not add up along it.
        if (qAbs(i->rect.top() - topActual) > 0.5) {
            if (topActual > -1e9)
                lineas << (linea.trimmed().isEmpty() ? QString() : linea);
            linea.clear();
            topActual = i->rect.top();
        }
        const QString texto = unaLinea(i->texto).replace(u'\n', u' ');
        // A left edge at 100 points gives column 20. A right-aligned text is placed by its end
        // instead: a right edge at 300 points is column 60, so a text of 8 characters starts at
        // column 52 and figures line up on their last digit.
        int columna = qMax(0, qRound(i->rect.left() / kAnchoLetra));
        if (i->alineacion & Qt::AlignRight)
            columna = qMax(0, qRound(i->rect.right() / kAnchoLetra) - int(texto.size()));
        // Two texts of a line are always a blank apart, however close the page sets them.
        if (!linea.isEmpty() && linea.size() >= columna && !linea.endsWith(u' '))
            columna = int(linea.size()) + 1;
        else if (!linea.isEmpty() && linea.size() > columna)
            columna = int(linea.size());
        // By now the column is not less than the length of the line, so this only adds blanks and
        // cannot cut what is already written.
        linea = linea.leftJustified(columna, u' ') + texto;
    }
    // The last line has no following one to push it out, so it is stored here. A page without
    // texts gives no lines.
    if (topActual > -1e9)
        lineas << linea;
    return lineas;
}

// Writes the lines with carriage return and line feed, either a file per page or one text with the
// pages one after another.
class EscritorTexto final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("txt"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        std::vector<Archivo> archivos;
        QString texto;
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            texto += lineasTexto(r, paginas[n]).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            // The rule between pages is 80 dashes wide, whatever the width of the page.
            if (o.lineasFinPagina)
                texto += QString(80, u'-') + QStringLiteral("\r\n");
            if (!o.archivoUnico) {
                archivos.push_back({QString::number(n + 1), texto.toUtf8()});
                // The form feed goes between pages and not after the last one, which would make a
                // printer feed out an empty sheet. Separate files need none.
                texto.clear();
            } else if (o.saltosPagina && n + 1 < paginas.size()) {
                texto += u'\f';
            }
        }
        if (o.archivoUnico)
            archivos.push_back({QString(), texto.toUtf8()});
        return archivos;
    }
};

// ---------------------------------------------------------------------------------------------
// RTF: each item in a frame at its place on its page ("exact position"), or the lines of each
// page ("easy to edit"); a page break between pages.

QString escapaRtf(const QString &texto)
{
    // Leaves nothing but ASCII characters, on which the final conversion to bytes depends.
    // Carriage returns are dropped, so a CRLF pair gives a single line break.
    QString s;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'{' || c == u'}')
            s += u'\\' + QString(c);
        else if (c == u'\n')
            s += QStringLiteral("\\line ");
        else if (c == u'\r')
            continue;
        else if (c.unicode() > 127)
            s += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
        else
            s += c;
    }
    return s;
}

// RTF measures in twentieths of a point, so a width of 612 points is 12240.
int rtfTwips(double puntos)
{
    return qRound(puntos * 20);
}

// The whole selection becomes one document. In exact mode the items are framed by marco at their
// page coordinates; any other value of the option writes the lines made by lineasTexto as plain
// paragraphs.
class EscritorRtf final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("rtf"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        const bool exacto = o.codificacionRtf == 0;
        // The fonts of the texts, numbered in order of first use (0 is the lines' Courier New).
        QStringList fuentes{QStringLiteral("Courier New")};
        // The font table stands before the body, so the families must be gathered in a pass of
        // their own before any item is written. The lines mode uses just the first font.
        if (exacto) {
            for (const int p : paginas) {
                for (const ItemPagina &i : r.paginas[std::size_t(p)].items) {
                    if (i.clase == ItemPagina::Clase::Texto && !fuentes.contains(i.fuente.family()))
                        fuentes << i.fuente.family();
                }
            }
        }
        QString tabla;
        for (int f = 0; f < fuentes.size(); ++f)
            tabla += QStringLiteral("{\\f%1\\fnil %2;}").arg(f).arg(escapaRtf(fuentes[f]));
        // The header sets page size in twips and no margins. Font sizes count half points, so
        // \fs14 means 7 points, the size that the lines mode uses.
        QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl%1}\n"
                                   "\\paperw%2\\paperh%3\\margl0\\margr0\\margt0\\margb0\\f0\\fs14\n")
                        .arg(tabla)
                        .arg(rtfTwips(r.tamanoPagina.width()))
                        .arg(rtfTwips(r.tamanoPagina.height()));
        const ClasesADibujar clases = exportaClases(o);
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            if (exacto) {
                for (const ItemPagina &i : r.paginas[std::size_t(paginas[n])].items) {
                    if (clases.incluye(i))
                        s += marco(i, fuentes, o.graficosBinarios);
                }
                // The frames hang on the page's one paragraph.
                s += QStringLiteral("\\pard\\plain\\par\n");
            } else {
                for (const QString &linea : lineasTexto(r, paginas[n]))
                    s += escapaRtf(linea) + QStringLiteral("\\par\n");
            }
            if (n + 1 < paginas.size())
                s += QStringLiteral("\\page\n");
        }
        s += QStringLiteral("}\n");
        // Latin-1 writes each character as one byte. The text is ASCII by now, and the characters
        // of a binary picture stand for raw bytes, so they come out unchanged. UTF-8 would expand
        // those above 127 and break the declared picture length.
        return {{QString(), s.toLatin1()}};
    }

private:
    static QString marco(const ItemPagina &i, const QStringList &fuentes, bool binario)
    {
        // The position is measured from the edges of the page, and the minus sign before the
        // height asks for that exact height. Sizes are kept to at least 1, because zero would mean
        // automatic size.
        const QString lugar = QStringLiteral("\\pard\\plain\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4")
                                  .arg(rtfTwips(i.rect.left()))
                                  .arg(rtfTwips(i.rect.top()))
                                  .arg(qMax(1, rtfTwips(i.rect.width())))
                                  .arg(qMax(1, rtfTwips(i.rect.height())));
        switch (i.clase) {
        case ItemPagina::Clase::Texto: {
            const QString alinea = (i.alineacion & Qt::AlignRight)     ? QStringLiteral("\\qr")
                                   : (i.alineacion & Qt::AlignHCenter) ? QStringLiteral("\\qc")
                                                                       : QStringLiteral("\\ql");
            // A font whose size was set in pixels reports no point size, so 10 points are used for
            // it.
            const double puntos = i.fuente.pointSizeF() > 0 ? i.fuente.pointSizeF() : 10;
            return QStringLiteral("{%1%2\\f%3\\fs%4%5 %6\\par}\n")
                .arg(lugar, alinea)
                .arg(qMax(0, int(fuentes.indexOf(i.fuente.family()))))
                .arg(qRound(puntos * 2))
                .arg(i.fuente.bold() ? QStringLiteral("\\b") : QString(), escapaRtf(i.texto));
        }
        case ItemPagina::Clase::Imagen: {
            if (i.imagen.isNull())
                return {};
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            i.imagen.save(&b, "PNG");
            // The \bin word announces how many raw bytes follow, so the count has to be that of
            // the PNG itself, with a single blank as separator. The other form writes two
            // hexadecimal digits per byte, which doubles the size but keeps the file plain text.
            const QString datos = binario
                                      ? QStringLiteral("\\bin%1 ").arg(png.size()) + QString::fromLatin1(png)
                                      : QStringLiteral("\n") + QString::fromLatin1(png.toHex());
            // The picture has two sizes: its own in pixels and the one it takes on the page in
            // twips. The second pair scales it to the rectangle of the item.
            return QStringLiteral("{%1{\\pict\\pngblip\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5%6}\\par}\n")
                .arg(lugar)
                .arg(i.imagen.width())
                .arg(i.imagen.height())
                .arg(rtfTwips(i.rect.width()))
                .arg(rtfTwips(i.rect.height()))
                .arg(datos);
        }
        case ItemPagina::Clase::Linea:
        case ItemPagina::Clase::Rectangulo: {
            // A drawing object placed on the page.
            const bool linea = i.clase == ItemPagina::Clase::Linea;
            return QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dodhgt0%1\\dpx%2\\dpy%3\\dpxsize%4"
                                  "\\dpysize%5\\dplinew10\\dplinecor0\\dplinecog0\\dplinecob0}\n")
                .arg(linea ? QStringLiteral("\\dpline\\dpptx0\\dppty0\\dpptx%1\\dppty0")
                                 .arg(rtfTwips(i.rect.width()))
                           : QStringLiteral("\\dprect"))
                .arg(rtfTwips(i.rect.left()))
                .arg(rtfTwips(i.rect.top()))
                .arg(rtfTwips(i.rect.width()))
                .arg(rtfTwips(i.rect.height()));
        }
        }
        return {};
    }
};

// ---------------------------------------------------------------------------------------------
// Spreadsheets from the cells of the pages.

// A text whose characters cannot make a number: anything but digits, signs, points, commas and
// exponents, unless it starts (after its sign) like "inf" or "nan".
bool noEsNumero(const QString &t)
{
    // The text must not be empty, since its first character is read at once; esNumero checks that.
    // This is a quick filter that spares ordinary words the cost of a conversion, and a false
    // answer does not yet mean that the text is a number.
    const qsizetype inicio = (t[0] == u'-' || t[0] == u'+') && t.size() > 1 ? 1 : 0;
    const char16_t primero = QChar::toLower(t[inicio].unicode());
    if (primero == u'i' || primero == u'n')
        return false;
    return std::any_of(t.begin(), t.end(), [](QChar c) {
        return !((c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'e' ||
                 c == u'E');
    });
}

// The value of a plain decimal ("-1500.25": digits, at most one point between digits), read
// directly; false for any other text.
bool decimalSimple(const QString &t, double &valor)
{
    // The digits are copied to a small buffer of plain characters. A text of 64 characters or more
    // is turned down here and left to the general conversion in esNumero.
    char ascii[64];
    const qsizetype n = t.size();
    if (n == 0 || n >= qsizetype(sizeof ascii))
        return false;
    bool punto = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        // The sign is accepted just in first place and with something after it. The point needs a
        // digit before it and a character after it, so ".5", "-.5" and "5." are refused here and
        // go on to the general conversion.
        if (c == u'-' && i == 0 && n > 1) {
        } else if (c == u'.' && !punto && i > 0 && t[i - 1] != u'-' && i + 1 < n) {
            punto = true;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
        ascii[i] = char(c);
    }
    // The conversion does not depend on the locale, and it must use up the whole text to count.
    const auto [fin, error] = std::from_chars(ascii, ascii + n, valor);
    return error == std::errc() && fin == ascii + n;
}

// Decides for the spreadsheet outputs whether a cell is a number. Commas are taken as thousands
// separators and dropped wherever they stand, so "1,500.25" gives 1500.25. The value has a meaning
// only when the answer is true.
bool esNumero(const QString &texto, double &valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty() || noEsNumero(t))
        return false;
    t.remove(u',');
    if (decimalSimple(t, valor))
        return true;
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// Where a text falls across a sheet: its left edge, or its right edge when it is right-aligned.
double bordeCelda(const ItemPagina &i)
{
    // Right-aligned figures of one column start at different places but end at the same one, so
    // their right edge is what identifies the column.
    return (i.alineacion & Qt::AlignRight) ? i.rect.right() : i.rect.left();
}

// A text of a line of a page: its edge and its text on one line.
struct PiezaCelda final
{
    double borde = 0;
    QString texto;
};

// The lines of a page's texts, top to bottom, each with its texts left to right.
std::vector<std::vector<PiezaCelda>> lineasDePagina(const PaginaPreparada &pagina)
{
    std::vector<std::vector<PiezaCelda>> lineas;
    // The starting value is far from any real top, so the first text always opens a line and the
    // access to the last line below has one to find.
    double top = -1e9;
    for (const ItemPagina *i : textosEnOrden(pagina)) {
        if (qAbs(i->rect.top() - top) > 0.5) {
            lineas.emplace_back();
            top = i->rect.top();
        }
        lineas.back().push_back({bordeCelda(*i), unaLinea(i->texto).replace(u'\n', u' ')});
    }
    return lineas;
}

// The columns of a sheet from its texts' edges: an edge more than 2 points right of the one
// before starts a column.
std::vector<double> columnasDeBordes(std::vector<double> bordes)
{
    // The edges are taken by value because they get sorted. The distance is measured from the
    // first edge of the column and not from the last one seen, so a chain of close edges cannot
    // grow without end: 10, 11.5 and 12.5 give the columns 10 and 12.5.
    std::sort(bordes.begin(), bordes.end());
    std::vector<double> columnas;
    for (const double b : bordes) {
        if (columnas.empty() || b - columnas.back() > 2)
            columnas.push_back(b);
    }
    return columnas;
}

// The column nearest an edge.
std::size_t columnaDeBorde(const std::vector<double> &columnas, double borde)
{
    // The nearest column need not be the one an edge was merged into: with columns 10 and 12.5,
    // the edge 11.5 goes to the second. On a tie the left one wins.
    std::size_t mejor = 0;
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        if (qAbs(columnas[c] - borde) < qAbs(columnas[mejor] - borde))
            mejor = c;
    }
    return mejor;
}

// The cells of a line: each text in its edge's column (columnaDe), the texts of one column joined
// by a blank.
template <typename ColumnaDe>
std::vector<QString> filaDeLinea(const std::vector<PiezaCelda> &linea, ColumnaDe columnaDe)
{
    // The row grows to the last column in use and no further, so rows of one sheet may differ in
    // length and a reader must check the size. Skipped columns hold empty texts.
    std::vector<QString> fila;
    for (const PiezaCelda &p : linea) {
        const std::size_t c = columnaDe(p.borde);
        if (fila.size() <= c)
            fila.resize(c + 1);
        if (fila[c].isEmpty())
            fila[c] = p.texto;
        else
            fila[c] += u' ' + p.texto;
    }
    return fila;
}

// The cells of the pages laid out by the spreadsheet keys: empty columns and rows between them.
std::vector<std::vector<QString>>
exportaCeldasDeHoja(const ReportePreparado &r, const std::vector<int> &paginas, const OpcionesExportacion &o)
{
    // Used by the DIF and SYLK writers, which need the spaced grid as it is. The XLSX sheet does
    // its own spacing by multiplying row and column numbers.
    std::vector<std::vector<QString>> celdas = celdasDePaginas(r, paginas);
    const std::size_t paso = std::size_t(o.espacioColumnas) + 1;
    if (paso > 1) {
        for (auto &fila : celdas) {
            // With one empty column between columns the step is 2, so three cells take places 0, 2
            // and 4 of a row of five. No gap follows the last cell, and an empty row is tested
            // first because its size less one would wrap around.
            std::vector<QString> espaciada(fila.empty() ? 0 : (fila.size() - 1) * paso + 1);
            for (std::size_t c = 0; c < fila.size(); ++c)
                espaciada[c * paso] = std::move(fila[c]);
            fila = std::move(espaciada);
        }
    }
    if (o.espacioRenglones > 0) {
        std::vector<std::vector<QString>> espaciadas;
        for (std::size_t f = 0; f < celdas.size(); ++f) {
            // The empty rows go before each row but the first, so the sheet neither starts nor
            // ends with a gap.
            if (f > 0)
                espaciadas.resize(espaciadas.size() + std::size_t(o.espacioRenglones));
            espaciadas.push_back(std::move(celdas[f]));
        }
        celdas = std::move(espaciadas);
    }
    return celdas;
}

// The number format that shows a number as its text shows it: thousands separators and as many
// decimals.
QByteArray exportaFormatoNumero(const QString &texto)
{
    // The decimals are counted after the last point: "1,500.25" gives "#,##0.00" and "12" gives
    // "0".
    const QString t = texto.trimmed();
    const qsizetype punto = t.lastIndexOf(u'.');
    const int decimales = punto < 0 ? 0 : int(t.size() - punto - 1);
    QByteArray f = t.contains(u',') ? "#,##0" : "0";
    if (decimales > 0)
        f += '.' + QByteArray(decimales, '0');
    return f;
}

// Closes a workbook written in the temporary file and gives its bytes; the file is removed.
QByteArray cierraLibroXlsx(lxw_workbook *libro, const QString &temporal)
{
    // Closing frees the workbook whether it succeeds or not, so the caller must not use or free it
    // afterwards. The temporary file is removed before the result is judged, which clears it away
    // on failure too. An empty file counts as a failure.
    const lxw_error e = workbook_close(libro);
    QFile archivo(temporal);
    QByteArray bytes;
    if (e == LXW_NO_ERROR && archivo.open(QIODevice::ReadOnly))
        bytes = archivo.readAll();
    archivo.close();
    QFile::remove(temporal);
    if (e != LXW_NO_ERROR || bytes.isEmpty())
        throw Error(QStringLiteral("No se pudo escribir el libro de Excel: ") +
                    QString::fromLatin1(lxw_strerror(e)));
    return bytes;
}

// One sheet of a book of the pages' cells, with the spreadsheet keys: a row of cells at a time,
// in order, with the rows and columns spaced; numbers as numbers (with the look of their text when
// cells are formatted), anything else as its text.
class HojaXlsx final
{
public:
    // Adds its sheet to the book on construction. The formats belong to the workbook and are
    // shared by its sheets, so the map comes from outside by reference and has to outlive this
    // object.
    HojaXlsx(lxw_workbook *libro, std::map<QByteArray, lxw_format *> &formatos, const OpcionesExportacion &o)
        : m_libro(libro)
        , m_formatos(formatos)
        , m_hoja(workbook_add_worksheet(libro, nullptr))
        , m_formatoCeldas(o.formatoCeldas)
        , m_pasoColumnas(std::size_t(o.espacioColumnas) + 1)
        , m_pasoFilas(o.espacioRenglones > 0 ? std::size_t(o.espacioRenglones) + 1 : 1)
    {
        if (!m_hoja)
            throw Error(QStringLiteral("No se pudo preparar el libro de Excel"));
        // Grid lines show on the screen in both cases; the option decides whether they are also
        // printed. The margins below are in inches.
        worksheet_gridlines(m_hoja, o.lineasCuadricula ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
        if (o.margenesPagina)
            worksheet_set_margins(m_hoja, 0.5, 0.5, 0.5, 0.5);
        else
            worksheet_set_margins(m_hoja, 0, 0, 0, 0);
    }

    // The cells of the fila-th row of the sheet's cells (before spacing).
    void escribeFila(std::size_t fila, const std::vector<QString> &celdas)
    {
        // With two empty rows between rows the step is 3, so row 4 of the cells lands on row 12.
        // Rows must come in ascending order, because a workbook in constant memory mode writes a
        // row out once a later one begins.
        const auto renglon = lxw_row_t(fila * m_pasoFilas);
        for (std::size_t c = 0; c < celdas.size(); ++c) {
            const QString &t = celdas[c];
            if (t.isEmpty())
                continue;
            // The column comes from the position in the row, so an empty cell that was skipped
            // still keeps its place.
            const auto columna = lxw_col_t(c * m_pasoColumnas);
            double v = 0;
            if (esNumero(t, v)) {
                worksheet_write_number(m_hoja, renglon, columna, v, m_formatoCeldas ? formatoDe(t) : nullptr);
            } else {
                const QByteArray utf8 = t.toUtf8();
                worksheet_write_string(m_hoja, renglon, columna, utf8.constData(), nullptr);
            }
        }
    }

private:
    lxw_format *formatoDe(const QString &texto)
    {
        const QByteArray patron = exportaFormatoNumero(texto);
        // Looking up a new pattern inserts a null pointer, and the reference lets it be filled in
        // place. Later numbers with the same look reuse that format instead of adding another to
        // the book.
        lxw_format *&f = m_formatos[patron];
        if (!f) {
            f = workbook_add_format(m_libro);
            format_set_num_format(f, patron.constData());
        }
        return f;
    }

    lxw_workbook *m_libro;
    // Shared with the other sheets of the same book.
    std::map<QByteArray, lxw_format *> &m_formatos;
    lxw_worksheet *m_hoja;
    bool m_formatoCeldas;
    std::size_t m_pasoColumnas;
    std::size_t m_pasoFilas;
};

// "Pages Per Worksheet": a sheet for every so many pages; 0 puts them all in one.
std::size_t paginasPorHoja(const OpcionesExportacion &o, std::size_t paginas)
{
    return o.paginasPorHoja > 0 ? std::size_t(o.paginasPorHoja) : paginas;
}

// Builds the book in a temporary file, one HojaXlsx per group of pages, and returns its bytes.
// LibroEnFlujo makes the same kind of book without needing all the pages at once.
class EscritorXlsx final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("xlsx"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        // libxlsxwriter writes only files: it works in the private temporary folder.
        const QString temporal = archivoTemporalReportes(QStringLiteral("hoja_"), QStringLiteral(".xlsx"));
        const QByteArray ruta = QFile::encodeName(temporal);
        lxw_workbook *libro = workbook_new(ruta.constData());
        if (!libro)
            throw Error(QStringLiteral("No se pudo preparar el libro de Excel"));
        std::vector<std::vector<int>> hojas;
        const std::size_t porHoja = paginasPorHoja(o, paginas.size());
        // Seven pages with three per sheet give groups of 3, 3 and 1. With no pages the step may
        // be zero, but then the loop does not run at all.
        for (std::size_t desde = 0; desde < paginas.size(); desde += porHoja)
            hojas.emplace_back(paginas.begin() + qsizetype(desde),
                               paginas.begin() + qsizetype(qMin(paginas.size(), desde + porHoja)));
        // A workbook needs at least one sheet, so an empty selection gets an empty group.
        if (hojas.empty())
            hojas.emplace_back();
        std::map<QByteArray, lxw_format *> formatos;
        try {
            for (const std::vector<int> &grupo : hojas) {
                HojaXlsx hoja(libro, formatos, o);
                // The columns are worked out for each group on its own, so the same field may fall
                // in different columns on two sheets.
                const auto celdas = celdasDePaginas(r, grupo);
                for (std::size_t f = 0; f < celdas.size(); ++f)
                    hoja.escribeFila(f, celdas[f]);
            }
        } catch (...) {
            // While the rows are being written the book is still open, so a failure has to free it
            // and remove its file here. Past this point cierraLibroXlsx takes care of both.
            lxw_workbook_free(libro);
            QFile::remove(temporal);
            throw;
        }
        return {{QString(), cierraLibroXlsx(libro, temporal)}};
    }
};

// Writes the cells as a full table. The header declares the number of columns and rows beforehand,
// so the widest row is looked for first and shorter ones are filled up with empty texts.
class EscritorDif final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("DIF"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        const auto celdas = exportaCeldasDeHoja(r, paginas, o);
        std::size_t columnas = 0;
        for (const auto &f : celdas)
            columnas = qMax(columnas, f.size());
        QString s = QStringLiteral("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,%1\r\n\"\"\r\nTUPLES\r\n0,%"
                                   "2\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n")
                        .arg(columnas)
                        .arg(celdas.size());
        for (const auto &f : celdas) {
            s += QStringLiteral("-1,0\r\nBOT\r\n");
            for (std::size_t c = 0; c < columnas; ++c) {
                const QString t = c < f.size() ? f[c] : QString();
                double v = 0;
                // A number goes as type 0 with its value on the first line and V on the second. A
                // text is type 1 with its content, quoted, on the second line, and quotes inside
                // it doubled.
                if (esNumero(t, v))
                    s += QStringLiteral("0,") + QString::number(v, 'g', 15) + QStringLiteral("\r\nV\r\n");
                else
                    s += QStringLiteral("1,0\r\n\"") + QString(t).replace(u'"', QStringLiteral("\"\"")) +
                         QStringLiteral("\"\r\n");
            }
        }
        s += QStringLiteral("-1,0\r\nEOD\r\n");
        return {{QString(), s.toLatin1()}};
    }
};

// Writes one record per cell that has content, with its row and column counted from 1, so empty
// cells take no room.
class EscritorSlk final : public EscritorDocumento
{
public:
    QString extensionDefault() const override { return QStringLiteral("slk"); }

    std::vector<Archivo> escribe(const ReportePreparado &r, const std::vector<int> &paginas,
                                 const OpcionesExportacion &o) const override
    {
        const auto celdas = exportaCeldasDeHoja(r, paginas, o);
        QString s = QStringLiteral("ID;PCARDO\r\n");
        for (std::size_t f = 0; f < celdas.size(); ++f) {
            for (std::size_t c = 0; c < celdas[f].size(); ++c) {
                const QString &t = celdas[f][c];
                if (t.isEmpty())
                    continue;
                double v = 0;
                // A semicolon separates the fields of a record, so one inside a text has to be
                // doubled.
                const QString valor = esNumero(t, v)
                                          ? QString::number(v, 'g', 15)
                                          : u'"' + QString(t).replace(u';', QStringLiteral(";;")) + u'"';
                // The value goes in last, so that a percent sign and a digit inside a text are not
                // taken for one of the markers still to fill.
                s += QStringLiteral("C;Y%1;X%2;K%3\r\n").arg(f + 1).arg(c + 1).arg(valor);
            }
        }
        s += QStringLiteral("E\r\n");
        // The format has no code page of its own: spreadsheet programs read it in the system's
        // encoding, UTF-8 here.
        return {{QString(), s.toUtf8()}};
    }
};

// The table is made on first use and handed out by reference, so that registraEscritor can add to
// it or replace an entry. Each factory gives a new writer per call.
std::map<TipoFormato, DmExportEngine::Fabrica> &fabricas()
{
    static std::map<TipoFormato, DmExportEngine::Fabrica> f = [] {
        std::map<TipoFormato, DmExportEngine::Fabrica> m;
        m[TipoFormato::tfPDF] = [] { return std::make_unique<EscritorPdf>(); };
        m[TipoFormato::tfPNG] = [] { return std::make_unique<EscritorImagen>("png", "png"); };
        m[TipoFormato::tfJPEG] = [] { return std::make_unique<EscritorImagen>("jpeg", "jpg"); };
        m[TipoFormato::tfBMP] = [] { return std::make_unique<EscritorImagen>("bmp", "bmp"); };
        m[TipoFormato::tfTIF] = [] { return std::make_unique<EscritorTiff>(); };
        m[TipoFormato::tfSVG] = [] { return std::make_unique<EscritorSvg>(); };
        m[TipoFormato::tfHTML] = [] { return std::make_unique<EscritorHtml>(false); };
        // The two HTML entries share a class: tfHTM gives XHTML and tfHTML gives HTML.
        m[TipoFormato::tfHTM] = [] { return std::make_unique<EscritorHtml>(true); };
        m[TipoFormato::tfTXT] = [] { return std::make_unique<EscritorTexto>(); };
        m[TipoFormato::tfRTF] = [] { return std::make_unique<EscritorRtf>(); };
        // The spreadsheet entry produces a book in the XLSX format.
        m[TipoFormato::tfXLS] = [] { return std::make_unique<EscritorXlsx>(); };
        m[TipoFormato::tfDIF] = [] { return std::make_unique<EscritorDif>(); };
        m[TipoFormato::tfSLK] = [] { return std::make_unique<EscritorSlk>(); };
        return m;
    }();
    return f;
}

} // namespace

QByteArray libroXlsxDeTabla(const std::vector<std::vector<QVariant>> &tabla)
{
    // Writes a table of values to a single sheet, without headings or formats, through a temporary
    // file that cierraLibroXlsx removes.
    const QString temporal = archivoTemporalReportes(QStringLiteral("tabla_"), QStringLiteral(".xlsx"));
    const QByteArray ruta = QFile::encodeName(temporal);
    lxw_workbook *libro = workbook_new(ruta.constData());
    if (!libro)
        throw Error(QStringLiteral("No se pudo preparar el libro de Excel"));
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    for (std::size_t f = 0; f < tabla.size(); ++f) {
        for (std::size_t c = 0; c < tabla[f].size(); ++c) {
            const QVariant &v = tabla[f][c];
            // Just the values held as double are written as numbers. Any other type, whole numbers
            // included, goes as its text, and an empty text leaves the cell blank.
            if (v.typeId() == QMetaType::Double) {
                worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), v.toDouble(), nullptr);
                continue;
            }
            const QByteArray utf8 = v.toString().toUtf8();
            if (!utf8.isEmpty())
                worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), utf8.constData(), nullptr);
        }
    }
    return cierraLibroXlsx(libro, temporal);
}

QString formatoLibroDeMascara(const QString &mascara, bool esFecha)
{
    // A mask may carry further sections after a semicolon, for negative values for instance; the
    // first one decides.
    const QString primera = mascara.section(u';', 0, 0).trimmed();
    if (esFecha) {
        QString f = primera.isEmpty() ? QStringLiteral("dd/mm/yyyy") : primera;
        // Minutes are "nn" in the mask and "mm" in a spreadsheet, so "dd/mm/yyyy hh:nn" becomes
        // "dd/mm/yyyy hh:mm". A mask of a date that is empty gives day, month and year.
        f.replace(QStringLiteral("nn"), QStringLiteral("mm"), Qt::CaseInsensitive);
        f.replace(QStringLiteral("ampm"), QStringLiteral("AM/PM"), Qt::CaseInsensitive);
        return f;
    }
    // An empty result means that the number keeps the general look of the spreadsheet.
    if (primera.isEmpty())
        return {};
    const qsizetype punto = primera.indexOf(u'.');
    int decimales = 0;
    // Required and optional digits count alike after the point, so "#,##0.0#" gives "#,##0.00".
    // Without a point the test on its position stops the loop before it looks at any character.
    for (qsizetype i = punto + 1;
         punto >= 0 && i < primera.size() && (primera[i] == u'0' || primera[i] == u'#'); ++i)
        ++decimales;
    // The comma is looked for before the point only, where it separates thousands.
    QString f = primera.left(punto < 0 ? primera.size() : punto).contains(u',') ? QStringLiteral("#,##0")
                                                                                : QStringLiteral("0");
    if (decimales > 0)
        f += u'.' + QString(decimales, u'0');
    return f;
}

namespace {

// A text as the content of an element of a part: the markup's characters as entities, and the
// control characters that XML cannot hold as the spreadsheet's _xHHHH_ escapes.
void libroEscribeTexto(QByteArray &xml, const QString &texto)
{
    // Works on the UTF-8 bytes. The bytes of accented letters are above 127 and pass through as
    // they are, for which the comparison has to be made on unsigned values. Quotes are escaped as
    // well because the number formats are written inside an attribute.
    const QByteArray utf8 = texto.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&') {
            xml += "&amp;";
        } else if (c == '<') {
            xml += "&lt;";
        } else if (c == '>') {
            xml += "&gt;";
        } else if (c == '"') {
            xml += "&quot;";
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            char escape[8];
            // A carriage return, for example, becomes _x000D_. That takes seven characters and the
            // closing zero, exactly the size of the buffer.
            std::snprintf(escape, sizeof escape, "_x%04X_", unsigned(c));
            xml += escape;
        } else {
            xml += ch;
        }
    }
}

// The reference of a cell: its column's letters and its row's number, from one.
void libroEscribeCelda(QByteArray &xml, std::size_t renglon, std::size_t columna)
{
    char letras[8];
    int n = 0;
    // The letters count from 1 and have no zero, hence the subtraction before each division:
    // column 25 is Z, 26 is AA and 702 is AAA. They come out from last to first and are turned
    // round by the loop below.
    for (std::size_t c = columna + 1; c > 0; c = (c - 1) / 26) {
        letras[n++] = char('A' + (c - 1) % 26);
    }
    while (n > 0) {
        xml += letras[--n];
    }
    xml += QByteArray::number(qulonglong(renglon + 1));
}

// The spreadsheet's number of a moment: days since its epoch (the last day of 1899, with the
// leap day of 1900 that it counts), the time as the fraction of a day. A date alone is taken as
// it is, with no moment of the local time made of it.
double libroSerialDeFecha(const QDate &dia, const QTime &hora)
{
    double serial = 0;
    if (dia.isValid()) {
        // The spreadsheet counts a 29 February 1900 that did not exist, so the starting day moves
        // by one from March on: 28 February 1900 is 59 and 1 March is 61.
        serial = dia < QDate(1900, 3, 1) ? double(QDate(1899, 12, 31).daysTo(dia))
                                         : double(QDate(1899, 12, 30).daysTo(dia));
    }
    if (hora.isValid()) {
        // Noon adds 0.5. An invalid date or time adds nothing.
        serial += hora.msecsSinceStartOfDay() / 86'400'000.0;
    }
    return serial;
}

const char *const kLibroEspacio = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const kLibroRelaciones = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const kLibroEncabezado = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

} // namespace

// The book is written whole in memory: the parts' XML, then the package, with no file of its own.
QByteArray libroXlsxDeColumnas(const std::vector<ColumnaLibro> &columnas,
                               const std::vector<std::vector<QVariant>> &filas)
{
    // The styles: 0 the plain one, 1 the headings' bold, then one per number format in use.
    std::vector<QString> patrones;
    // Gives the style number of a format and adds it when new. Styles 0 and 1 are fixed, so the
    // first format is 2, and columns with the same format share a style. The order of this list
    // has to be kept when the style part is written.
    const auto estilo = [&patrones](const QString &patron) {
        const auto it = std::find(patrones.begin(), patrones.end(), patron);
        if (it == patrones.end()) {
            patrones.push_back(patron);
            return int(patrones.size()) + 1;
        }
        return int(it - patrones.begin()) + 2;
    };
    // For each column, 0 means not asked for yet, -1 that it has no format, and any other value is
    // its style. Styles are assigned when a cell first needs them, so a format that no cell uses
    // does not get into the book.
    std::vector<int> estiloNumero(columnas.size(), 0);
    std::vector<int> estiloFecha(columnas.size(), 0);
    const auto estiloDe = [&](std::size_t c, bool fecha) {
        // Dates and numbers have separate entries because a date without a format still needs one,
        // or it would show as a bare number of days. The reference keeps the answer for the
        // following rows.
        int &e = (fecha ? estiloFecha : estiloNumero)[c];
        if (e == 0) {
            const QString patron =
                fecha && columnas[c].formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : columnas[c].formato;
            e = patron.isEmpty() ? -1 : estilo(patron);
        }
        return e;
    };
    // The texts, each once, in the order of their first cell.
    QHash<QString, int> indices;
    std::vector<QString> textos;
    // Counts the cells that refer to a text, repeated ones included, while the list holds each
    // text once. The shared strings part reports both figures.
    int usos = 0;
    const auto indiceDe = [&](const QString &texto) {
        ++usos;
        const auto it = indices.constFind(texto);
        if (it != indices.constEnd()) {
            return *it;
        }
        const int nuevo = int(textos.size());
        indices.insert(texto, nuevo);
        textos.push_back(texto);
        return nuevo;
    };
    // Writes a cell that refers to its text by index in the shared strings, as the type "s" says.
    // Style 0 is the default and is left out.
    const auto texto = [&](QByteArray &xml, std::size_t r, std::size_t c, const QString &t, int s) {
        xml += "<c r=\"";
        libroEscribeCelda(xml, r, c);
        xml += s > 0 ? "\" s=\"" + QByteArray::number(s) + "\" t=\"s\"><v>" : QByteArray("\" t=\"s\"><v>");
        xml += QByteArray::number(indiceDe(t));
        xml += "</v></c>";
    };
    // The sheet has to be built before the strings and the styles, because writing its cells is
    // what fills the lists of texts and formats that those two parts are made from.
    QByteArray hoja = kLibroEncabezado;
    hoja += "<worksheet xmlns=\"";
    hoja += kLibroEspacio;
    hoja += "\" xmlns:r=\"";
    hoja += kLibroRelaciones;
    hoja += "\"><dimension ref=\"A1";
    // The heading takes row 0, so the last data row has the index filas.size(): 3 columns and 10
    // rows give A1:C11. A lone heading is just A1.
    if (!columnas.empty() && (columnas.size() > 1 || !filas.empty())) {
        hoja += ':';
        libroEscribeCelda(hoja, filas.size(), columnas.size() - 1);
    }
    hoja += "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
            "<sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!columnas.empty()) {
        hoja += "<cols>";
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            // The width in characters, with the cell's padding the spreadsheet adds.
            const double caracteres = qBound(8.0, columnas[c].titulo.size() + 2.0, 40.0);
            // The formula takes 7 pixels per character and 5 of padding, and cuts the result to
            // 256ths of a character: 10 characters give 10.7109375.
            const double ancho = std::trunc((caracteres * 7 + 5) / 7 * 256) / 256;
            const QByteArray n = QByteArray::number(qulonglong(c + 1));
            hoja += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + QByteArray::number(ancho, 'g', 15) +
                    "\" customWidth=\"1\"/>";
        }
        hoja += "</cols>";
    }
    hoja += "<sheetData>";
    if (!columnas.empty()) {
        hoja += "<row r=\"1\">";
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            texto(hoja, 0, c, columnas[c].titulo, 1);
        }
        hoja += "</row>";
    }
    for (std::size_t f = 0; f < filas.size(); ++f) {
        // The cells are gathered apart so that a row without any is left out as a whole. Its
        // number is still counted, so the rows after it keep their place.
        QByteArray renglon;
        // Values beyond the declared columns are ignored, and a short row leaves its last cells
        // blank.
        for (std::size_t c = 0; c < filas[f].size() && c < columnas.size(); ++c) {
            const QVariant &v = filas[f][c];
            const auto numero = [&](double valor, int s) {
                renglon += "<c r=\"";
                // The row is one further down than the index of the data, because of the heading.
                libroEscribeCelda(renglon, f + 1, c);
                if (s > 0) {
                    renglon += "\" s=\"" + QByteArray::number(s);
                }
                renglon += "\"><v>" + QByteArray::number(valor, 'g', 16) + "</v></c>";
            };
            // The type of the value decides how the cell is written. Whole numbers, long ones and
            // doubles go as numbers, dates and times as day counts, and the rest as text, with
            // nothing written for an empty one.
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Int:
            case QMetaType::LongLong:
                numero(v.toDouble(), estiloDe(c, false));
                break;
            case QMetaType::QDate:
                // Midnight adds no fraction, so a date alone gives a whole number.
                numero(libroSerialDeFecha(v.toDate(), QTime(0, 0)), estiloDe(c, true));
                break;
            case QMetaType::QDateTime: {
                const QDateTime momento = v.toDateTime();
                numero(libroSerialDeFecha(momento.date(), momento.time()), estiloDe(c, true));
                break;
            }
            case QMetaType::QTime: {
                const QTime hora = v.toTime();
                // A time alone is the fraction of a day, 0.25 for six in the morning. An invalid
                // one is written as 0.
                numero(hora.isValid() ? hora.msecsSinceStartOfDay() / 86'400'000.0 : 0.0, estiloDe(c, true));
                break;
            }
            default: {
                const QString t = v.toString();
                if (!t.isEmpty()) {
                    texto(renglon, f + 1, c, t, 0);
                }
            }
            }
        }
        if (!renglon.isEmpty()) {
            // The index counts from 0 and the heading is row 1, so the first data row is number 2.
            hoja += "<row r=\"" + QByteArray::number(qulonglong(f + 2)) + "\">" + renglon + "</row>";
        }
    }
    hoja += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
            "header=\"0.3\" footer=\"0.3\"/></worksheet>";

    QByteArray cadenas = kLibroEncabezado;
    cadenas += "<sst xmlns=\"";
    cadenas += kLibroEspacio;
    cadenas += "\" count=\"" + QByteArray::number(usos) + "\" uniqueCount=\"" +
               QByteArray::number(qulonglong(textos.size())) + "\">";
    for (const QString &t : textos) {
        // Without this mark a reader of the file may drop the blanks at either end of a text.
        const bool espacios = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace());
        cadenas += espacios ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        libroEscribeTexto(cadenas, t);
        cadenas += "</t></si>";
    }
    cadenas += "</sst>";

    QByteArray estilos = kLibroEncabezado;
    estilos += "<styleSheet xmlns=\"";
    estilos += kLibroEspacio;
    estilos += "\">";
    if (!patrones.empty()) {
        estilos += "<numFmts count=\"" + QByteArray::number(qulonglong(patrones.size())) + "\">";
        for (std::size_t i = 0; i < patrones.size(); ++i) {
            // Numbers below 164 are kept for the formats built into the spreadsheet, so those of
            // the book start there. The cell styles further down refer to the same numbers.
            estilos += "<numFmt numFmtId=\"" + QByteArray::number(qulonglong(164 + i)) + "\" formatCode=\"";
            libroEscribeTexto(estilos, patrones[i]);
            estilos += "\"/>";
        }
        estilos += "</numFmts>";
    }
    // The second font is the bold one that style 1 uses. The first two fills are fixed by the
    // spreadsheet programs, so both are written although no cell asks for the second.
    estilos += "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
               "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
               "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
               "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
               "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
               "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
               "</cellStyleXfs><cellXfs count=\"" +
               QByteArray::number(qulonglong(patrones.size() + 2)) +
               "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
               "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>";
    // These follow the two fixed styles in the order of the list, so that format i is style i + 2,
    // as the lambda above handed it out.
    for (std::size_t i = 0; i < patrones.size(); ++i) {
        estilos += "<xf numFmtId=\"" + QByteArray::number(qulonglong(164 + i)) +
                   "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    estilos += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
               "</cellStyles></styleSheet>";

    // Lists the content type of each part. The names have to match the entries of the package and
    // the targets of the relationships below, or the book will not open.
    const QByteArray tipos =
        QByteArray(kLibroEncabezado) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>";
    const QByteArray raiz =
        QByteArray(kLibroEncabezado) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    // The sheet is found through rId1, which the relationships of the workbook tie to the sheet
    // part. Changing one identifier means changing the other.
    const QByteArray libro =
        QByteArray(kLibroEncabezado) + "<workbook xmlns=\"" + kLibroEspacio + "\" xmlns:r=\"" +
        kLibroRelaciones +
        "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relaciones =
        QByteArray(kLibroEncabezado) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>";
    // Every book holds the same first parts, and the styles of the same formats.
    const QByteArray bytes = zipEnMemoria({{"[Content_Types].xml", tipos, true},
                                           {"_rels/.rels", raiz, true},
                                           {"xl/workbook.xml", libro, true},
                                           {"xl/_rels/workbook.xml.rels", relaciones, true},
                                           {"xl/styles.xml", estilos, true},
                                           {"xl/sharedStrings.xml", cadenas},
                                           {"xl/worksheets/sheet1.xml", hoja}});
    // An empty package is how a failure to build it shows.
    if (bytes.isEmpty())
        throw Error(QStringLiteral("No se pudo escribir el libro de Excel"));
    return bytes;
}

std::vector<std::vector<QString>> celdasDePaginas(const ReportePreparado &reporte,
                                                  const std::vector<int> &paginas)
{
    // Columns: the distinct left edges (right edges for right-aligned texts) of every text.
    std::vector<double> bordes;
    // The edges of all the pages are gathered before any row is made, so that the rows of
    // different pages share the same columns.
    for (const int p : paginas) {
        for (const ItemPagina *i : reporte.textosEnOrden(p))
            bordes.push_back(bordeCelda(*i));
    }
    const std::vector<double> columnas = columnasDeBordes(std::move(bordes));
    const auto columnaDe = [&](double b) { return columnaDeBorde(columnas, b); };
    std::vector<std::vector<QString>> filas;
    for (const int p : paginas) {
        // A page number outside the report adds no rows.
        if (p < 0 || p >= reporte.cuantasPaginas())
            continue;
        for (const auto &linea : lineasDePagina(reporte.paginas[std::size_t(p)]))
            filas.push_back(filaDeLinea(linea, columnaDe));
    }
    return filas;
}

QByteArray escribeHojaXml(const ReportePreparado &reporte)
{
    // Writes the whole report as one sheet of XML Spreadsheet and ignores the export options: the
    // pages are not selected and no spacing is added.
    std::vector<int> todas;
    for (int i = 0; i < reporte.cuantasPaginas(); ++i)
        todas.push_back(i);
    const auto celdas = celdasDePaginas(reporte, todas);
    // The name of a sheet may have 31 characters at most, so the title is cut to that, and a
    // report without a title gets a general name.
    QString s = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet "
                    "ss:Name=\"%1\">\n<Table>\n")
                    .arg(escapaXml(reporte.titulo.left(31).isEmpty() ? QStringLiteral("Reporte")
                                                                     : reporte.titulo.left(31)));
    for (const auto &fila : celdas) {
        s += QStringLiteral("<Row>");
        for (std::size_t c = 0; c < fila.size(); ++c) {
            if (fila[c].isEmpty())
                continue;
            double v = 0;
            const bool numero = esNumero(fila[c], v);
            // Empty cells are skipped, so each one written must state its column, counted from 1.
            // Numbers are written from their value and not from their text, which may hold
            // thousands separators.
            s += QStringLiteral("<Cell ss:Index=\"%1\"><Data ss:Type=\"%2\">%3</Data></Cell>")
                     .arg(c + 1)
                     .arg(numero ? QStringLiteral("Number") : QStringLiteral("String"))
                     .arg(numero ? QString::number(v, 'g', 15) : escapaXml(fila[c]));
        }
        s += QStringLiteral("</Row>\n");
    }
    s += QStringLiteral("</Table>\n</Worksheet>\n</Workbook>\n");
    return s.toUtf8();
}

// ---------------------------------------------------------------------------------------------
// The page file.

namespace {

// Raise this when the file changes in a way that older readers would misread; the reader refuses a
// file with a higher number.
constexpr int kVersionPaginas = 1;
const QString kFormatoPaginas = QStringLiteral("cardo-paginas");

// Keeps the family, the size, bold and italic. Other traits of a font do not survive being saved
// and read.
QJsonObject fuenteAJson(const QFont &f)
{
    return {{QStringLiteral("familia"), f.family()},
            {QStringLiteral("puntos"), f.pointSizeF()},
            {QStringLiteral("negrita"), f.bold()},
            {QStringLiteral("cursiva"), f.italic()}};
}

QFont fuenteDeJson(const QJsonObject &o)
{
    QFont f(o.value(QStringLiteral("familia")).toString());
    // A missing size reads as 10 points, and the floor of 1 is there because QFont does not accept
    // a size of zero or less.
    f.setPointSizeF(qMax(1.0, o.value(QStringLiteral("puntos")).toDouble(10)));
    f.setBold(o.value(QStringLiteral("negrita")).toBool());
    f.setItalic(o.value(QStringLiteral("cursiva")).toBool());
    return f;
}

} // namespace

// Saves a prepared report as JSON that leeArchivoPaginas can read: the title, the page size in
// points, and an array of items per page. Positions stay in page coordinates, so nothing has to be
// laid out again on reading.
QByteArray escribeArchivoPaginas(const ReportePreparado &reporte)
{
    QJsonArray paginas;
    for (const PaginaPreparada &p : reporte.paginas) {
        QJsonArray items;
        for (const ItemPagina &i : p.items) {
            // The class is stored as its number, which makes the order of the enumeration part of
            // the file format: putting a new class between the old ones would change the meaning
            // of saved files.
            QJsonObject o{
                {QStringLiteral("clase"), int(i.clase)},
                {QStringLiteral("rect"), QJsonArray{i.rect.x(), i.rect.y(), i.rect.width(), i.rect.height()}},
                {QStringLiteral("color"), i.color.name()}};
            // Fields that belong to one class are written for it alone. The reader fills in
            // defaults for the missing ones.
            if (i.clase == ItemPagina::Clase::Texto) {
                o.insert(QStringLiteral("texto"), i.texto);
                o.insert(QStringLiteral("fuente"), fuenteAJson(i.fuente));
                o.insert(QStringLiteral("alineacion"), int(i.alineacion));
                o.insert(QStringLiteral("multilinea"), i.multilinea);
            } else if (i.clase == ItemPagina::Clase::Imagen) {
                QByteArray png;
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                i.imagen.save(&b, "PNG");
                o.insert(QStringLiteral("imagen"), QString::fromLatin1(png.toBase64()));
            }
            items.append(o);
        }
        paginas.append(items);
    }
    const QJsonObject raiz{{QStringLiteral("formato"), kFormatoPaginas},
                           {QStringLiteral("version"), kVersionPaginas},
                           {QStringLiteral("titulo"), reporte.titulo},
                           {QStringLiteral("ancho"), reporte.tamanoPagina.width()},
                           {QStringLiteral("alto"), reporte.tamanoPagina.height()},
                           {QStringLiteral("paginas"), paginas}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

// Reads back what escribeArchivoPaginas wrote and raises an Error for a foreign, newer or damaged
// file. Missing fields mostly read as defaults, while the page size and the class of an item are
// checked because drawing depends on them.
ReportePreparado leeArchivoPaginas(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Bytes that do not parse give an empty object, so it can be taken before the error is looked
    // at.
    const QJsonObject raiz = doc.object();
    if (error.error != QJsonParseError::NoError ||
        raiz.value(QStringLiteral("formato")).toString() != kFormatoPaginas)
        throw Error(QStringLiteral("El archivo no es un reporte preliminar"));
    if (raiz.value(QStringLiteral("version")).toInt() > kVersionPaginas)
        throw Error(QStringLiteral("El reporte preliminar es de una versión más nueva del sistema"));
    ReportePreparado r;
    r.titulo = raiz.value(QStringLiteral("titulo")).toString();
    // A missing size reads as 612 by 792 points. A size that is present but not positive is
    // refused, because the writers scale by it.
    r.tamanoPagina = QSizeF(raiz.value(QStringLiteral("ancho")).toDouble(612),
                            raiz.value(QStringLiteral("alto")).toDouble(792));
    if (r.tamanoPagina.width() <= 0 || r.tamanoPagina.height() <= 0)
        throw Error(QStringLiteral("El reporte preliminar tiene un tamaño de página inválido"));
    for (const QJsonValue &vp : raiz.value(QStringLiteral("paginas")).toArray()) {
        PaginaPreparada p;
        for (const QJsonValue &vi : vp.toArray()) {
            const QJsonObject o = vi.toObject();
            ItemPagina i;
            const int clase = o.value(QStringLiteral("clase")).toInt();
            // The check takes Imagen as the last class of the enumeration, so a class added after
            // it needs a change here. It comes before the conversion, so that no value outside the
            // enumeration gets into an item.
            if (clase < 0 || clase > int(ItemPagina::Clase::Imagen))
                throw Error(QStringLiteral("El reporte preliminar tiene un elemento desconocido"));
            i.clase = ItemPagina::Clase(clase);
            const QJsonArray rect = o.value(QStringLiteral("rect")).toArray();
            i.rect = QRectF(rect.at(0).toDouble(), rect.at(1).toDouble(), rect.at(2).toDouble(),
                            rect.at(3).toDouble());
            i.color = QColor(o.value(QStringLiteral("color")).toString());
            i.texto = o.value(QStringLiteral("texto")).toString();
            i.fuente = fuenteDeJson(o.value(QStringLiteral("fuente")).toObject());
            i.alineacion =
                Qt::Alignment(o.value(QStringLiteral("alineacion")).toInt(int(Qt::AlignLeft | Qt::AlignTop)));
            i.multilinea = o.value(QStringLiteral("multilinea")).toBool();
            if (o.contains(QStringLiteral("imagen")))
                i.imagen.loadFromData(
                    QByteArray::fromBase64(o.value(QStringLiteral("imagen")).toString().toLatin1()), "PNG");
            p.items.push_back(std::move(i));
        }
        r.paginas.push_back(std::move(p));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The engine.

DmExportEngine::DmExportEngine(QString archivoOpciones)
    : m_archivoOpciones(std::move(archivoOpciones))
{}

std::unique_ptr<EscritorDocumento> DmExportEngine::escritorDe(TipoFormato formato)
{
    // A null result means that no writer is registered for the format, which exporta answers with
    // an empty name.
    const auto it = fabricas().find(formato);
    return it == fabricas().end() ? nullptr : it->second();
}

void DmExportEngine::registraEscritor(TipoFormato formato, Fabrica fabrica)
{
    // A second registration for the same format takes the place of the first, built-in writers
    // included.
    fabricas()[formato] = std::move(fabrica);
}

// An empty message means that there is no objection to the format. Otherwise the text is ready to
// be shown and exporta raises it as an Error.
QString DmExportEngine::mensajeFormatoNoDisponible(TipoFormato formato)
{
    const char *nombre = nullptr;
    switch (formato) {
    case TipoFormato::tfWMF:
        nombre = "WMF";
        break;
    case TipoFormato::tfEMF:
        nombre = "EMF";
        break;
    case TipoFormato::tfWB1:
        nombre = "WB1 (Quattro Pro)";
        break;
    case TipoFormato::tfWK2:
        nombre = "WK2 (Lotus 1-2-3)";
        break;
    default:
        return {};
    }
    return QStringLiteral("El formato ") + QString::fromLatin1(nombre) +
           QStringLiteral(
               " no está disponible en este sistema.\r\nPor favor escoja otro formato de exportación.");
}

namespace {

// Where an export goes: the file name without its extension (a name without one takes the format's
// default) and the extension.
struct DestinoExportacion final
{
    QString base;
    QString extension;

    DestinoExportacion(const QString &archivo, const QString &extensionDefault)
    {
        // The name is split at its last point, so "ventas.norte.pdf" gives the base "ventas.norte"
        // and the extension "pdf". An extension given by the user is kept even if it is not the
        // usual one of the format.
        const QFileInfo info(archivo);
        const QString nombre = info.fileName();
        const int punto = int(nombre.lastIndexOf(u'.'));
        const bool conExtension = punto >= 0 && !nombre.mid(punto + 1).trimmed().isEmpty();
        base = info.dir().filePath(conExtension ? nombre.left(punto) : nombre);
        extension = conExtension ? nombre.mid(punto + 1) : extensionDefault;
    }
    // The suffix goes between the name and the extension: the second page of "ventas.png" is
    // "ventas2.png".
    QString archivo(const QString &sufijo = {}) const { return base + sufijo + u'.' + extension; }
    void aplicaA(OpcionesExportacion &opciones) const
    {
        // The links of an HTML export are relative, so they take the name without its folder.
        opciones.nombreBase = QFileInfo(base).fileName();
        opciones.extension = extension;
    }
};

OpcionesExportacion leeOpciones(const QString &archivoOpciones, TipoFormato formato)
{
    // The file is opened anew for each export, so a change made in the options counts from the
    // next one on.
    ExportIniFile ini(archivoOpciones);
    return OpcionesExportacion::lee(ini, formato);
}

} // namespace

// Runs an export from start to end and returns the name of the first file written, or an empty
// text when the format has no writer. Formats that the system does not offer are refused first,
// with their own message.
QString DmExportEngine::exporta(const ReportePreparado &reporte, TipoFormato formato, const QString &archivo)
{
    const QString refusal = mensajeFormatoNoDisponible(formato);
    if (!refusal.isEmpty())
        throw Error(refusal);
    const std::unique_ptr<EscritorDocumento> escritor = escritorDe(formato);
    if (!escritor)
        return {};
    OpcionesExportacion opciones = leeOpciones(m_archivoOpciones, formato);
    // The text of the options names pages from 1 and the result counts from 0, so the writers can
    // use it directly as an index. A text that is not valid raises an Error before anything is
    // written.
    const std::vector<int> paginas = paginasARenderizar(opciones.paginas, reporte.cuantasPaginas());
    const DestinoExportacion destino(archivo, escritor->extensionDefault());
    // The names have to be in the options before the writer runs, because the navigator of an HTML
    // export builds its links from them.
    destino.aplicaA(opciones);

    // The documents are complete in memory before the first is written, so a writer that fails
    // leaves the files of an earlier export untouched.
    const std::vector<EscritorDocumento::Archivo> archivos = escritor->escribe(reporte, paginas, opciones);
    QString ofrecido;
    for (const EscritorDocumento::Archivo &a : archivos) {
        const QString escrito = destino.archivo(a.sufijo);
        writeFileAtomically(escrito, a.bytes);
        if (ofrecido.isEmpty())
            ofrecido = escrito;
    }
    // If the writer gave no files, the plain destination name is returned.
    return ofrecido.isEmpty() ? destino.archivo() : ofrecido;
}

// ---------------------------------------------------------------------------------------------
// The book written while the report is prepared.

namespace {

// The lines of a sheet's pages kept in a file until the sheet's columns are known: for each line
// the count of its texts, then for each text the index of its edge, its length and its UTF-16
// units.
class LineasEnArchivo final
{
public:
    // The file is opened for both writing and reading, because the lines are written first and
    // read back when the sheet is complete. It is removed when the object goes away.
    LineasEnArchivo()
        : m_archivo(archivoTemporalReportes(QStringLiteral("lineas_"), QStringLiteral(".bin")))
    {
        if (!m_archivo.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw Error(QStringLiteral("No se pudo preparar el libro de Excel: ") + m_archivo.errorString());
    }
    ~LineasEnArchivo()
    {
        m_archivo.close();
        m_archivo.remove();
    }

    void agrega(const std::vector<PiezaCelda> &linea)
    {
        pon(quint32(linea.size()));
        for (const PiezaCelda &p : linea) {
            // An edge is known by its exact value and gets the next index the first time it
            // appears. The distinct edges stay in memory, and they are far fewer than the texts,
            // which go to the file.
            const auto [it, nuevo] = m_indices.try_emplace(p.borde, quint32(m_bordes.size()));
            if (nuevo)
                m_bordes.push_back(p.borde);
            pon(it->second);
            pon(quint32(p.texto.size()));
            m_pendiente.append(reinterpret_cast<const char *>(p.texto.constData()),
                               p.texto.size() * qsizetype(sizeof(QChar)));
        }
        // The lines gather in memory up to about a megabyte before they are written, which avoids
        // a write per line.
        if (m_pendiente.size() >= kBloque)
            vacia();
    }

    const std::vector<double> &bordes() const { return m_bordes; }

    // Reads the lines back in order: cadaLinea(texts, edge indices) for each.
    template <typename CadaLinea> void recorre(CadaLinea cadaLinea)
    {
        // What is still waiting must reach the file before it is rewound, or the last lines would
        // be missing.
        vacia();
        if (!m_archivo.seek(0))
            throw Error(QStringLiteral("No se pudo escribir el libro de Excel: ") + m_archivo.errorString());
        std::vector<QString> textos;
        std::vector<quint32> indices;
        quint32 cuantas = 0;
        // The file may end before the count of a line, which is the normal end. An end anywhere
        // inside a line means that data is missing and raises an Error.
        while (toma(cuantas)) {
            textos.resize(cuantas);
            indices.resize(cuantas);
            for (quint32 i = 0; i < cuantas; ++i) {
                quint32 largo = 0;
                if (!toma(indices[i]) || !toma(largo))
                    falla();
                textos[i].resize(qsizetype(largo));
                if (!tomaBytes(reinterpret_cast<char *>(textos[i].data()),
                               qsizetype(largo) * qsizetype(sizeof(QChar))))
                    falla();
            }
            // The texts are lent for the length of the call and may be moved from, since the next
            // line sizes and fills them again.
            cadaLinea(textos, indices);
        }
    }

    // Empties the file for the next sheet.
    void reinicia()
    {
        // What was read and the position in it are dropped too, so that the next reading starts
        // from the file and not from old bytes. The indices of the edges start again at 0, because
        // columns belong to one sheet.
        m_pendiente.clear();
        m_bordes.clear();
        m_indices.clear();
        m_leido.clear();
        m_posicion = 0;
        if (!m_archivo.resize(0) || !m_archivo.seek(0))
            throw Error(QStringLiteral("No se pudo escribir el libro de Excel: ") + m_archivo.errorString());
    }

    [[noreturn]] static void falla()
    {
        throw Error(QStringLiteral("No se pudo escribir el libro de Excel: las líneas del reporte están "
                                   "incompletas"));
    }

private:
    static constexpr qsizetype kBloque = 1 << 20;

    // Numbers go in the byte order of the machine, which is enough for a file that the same object
    // writes and reads.
    void pon(quint32 v) { m_pendiente.append(reinterpret_cast<const char *>(&v), sizeof v); }
    void vacia()
    {
        if (m_pendiente.isEmpty())
            return;
        // A write that falls short, on a full disk for instance, is a failure as well.
        if (m_archivo.write(m_pendiente) != m_pendiente.size())
            throw Error(QStringLiteral("No se pudo escribir el libro de Excel: ") + m_archivo.errorString());
        m_pendiente.clear();
    }
    bool toma(quint32 &v) { return tomaBytes(reinterpret_cast<char *>(&v), sizeof v); }
    // False at the end of the file (with nothing read).
    bool tomaBytes(char *destino, qsizetype n)
    {
        // A value may lie across two blocks, so it is copied in parts and a new block is read when
        // the present one runs out. If the file ends before the first byte the answer is false; if
        // it ends midway the data is broken. A length of zero succeeds without reading, as for an
        // empty text.
        qsizetype hechos = 0;
        while (hechos < n) {
            if (m_posicion == m_leido.size()) {
                m_leido = m_archivo.read(kBloque);
                m_posicion = 0;
                if (m_leido.isEmpty()) {
                    if (hechos > 0)
                        falla();
                    return false;
                }
            }
            const qsizetype parte = qMin(n - hechos, m_leido.size() - m_posicion);
            std::memcpy(destino + hechos, m_leido.constData() + m_posicion, std::size_t(parte));
            hechos += parte;
            m_posicion += parte;
        }
        return true;
    }

    QFile m_archivo;
    QByteArray m_pendiente;
    QByteArray m_leido;
    // The next byte to take from the block that was read last.
    qsizetype m_posicion = 0;
    std::vector<double> m_bordes;
    std::unordered_map<double, quint32> m_indices;
};

// The state of an ExportacionXlsxEnFlujo.
class LibroEnFlujo final : public ExportacionXlsxEnFlujo::Estado
{
public:
    // Reads the options and the page selection at once, so a selection that is not valid raises
    // its Error before any page is prepared.
    LibroEnFlujo(const QString &archivoOpciones, const QString &archivo)
        : m_opciones(leeOpciones(archivoOpciones, TipoFormato::tfXLS))
        , m_elegidas(m_opciones.paginas)
        , m_destino(archivo, QStringLiteral("xlsx"))
        , m_temporal(archivoTemporalReportes(QStringLiteral("hoja_"), QStringLiteral(".xlsx")))
        , m_carpetaTemporal(QFile::encodeName(carpetaTemporalReportes()))
    {
        m_destino.aplicaA(m_opciones);
        // Row by row: the book's rows wait in files of the private temporary folder, not in memory.
        lxw_workbook_options opciones{};
        // In this mode the library keeps just the current row in memory and expects rows in order,
        // which is how escribeHoja hands them over. It takes a pointer to the folder name, which
        // is a member here so that it stays valid as long as the book.
        opciones.constant_memory = LXW_TRUE;
        opciones.tmpdir = m_carpetaTemporal.data();
        const QByteArray ruta = QFile::encodeName(m_temporal);
        m_libro = workbook_new_opt(ruta.constData(), &opciones);
        if (!m_libro)
            throw Error(QStringLiteral("No se pudo preparar el libro de Excel"));
    }
    // The book is still open if termina was not reached, and then it has to be freed. The
    // temporary file goes in both cases, since termina leaves only a copy at the destination.
    ~LibroEnFlujo() override
    {
        if (m_libro)
            lxw_workbook_free(m_libro);
        QFile::remove(m_temporal);
    }

    void agregaPagina(const PaginaPreparada &pagina)
    {
        // Pages that are not chosen count too, because the selection refers to page numbers of the
        // whole report.
        ++m_numero;
        if (!m_falla.isEmpty() || !m_elegidas.incluye(m_numero))
            return;
        try {
            // A full sheet is written when the next chosen page arrives and not as soon as it
            // fills up, so a report that ends exactly there gets no empty sheet at the end.
            if (m_opciones.paginasPorHoja > 0 && m_enHoja == m_opciones.paginasPorHoja)
                escribeHoja();
            for (const auto &linea : lineasDePagina(pagina))
                m_lineas.agrega(linea);
            ++m_enHoja;
        } catch (const Error &e) {
            // The failure is kept instead of raised, so that the preparation of the report goes
            // on. Later pages are ignored and termina raises the message.
            m_falla = e.message();
        }
    }

    // Finishes the book and returns the name of its file. It is to be called once, after the last
    // page, as the book is closed by it.
    QString termina()
    {
        if (!m_falla.isEmpty())
            throw Error(m_falla);
        // Writes the sheet still being gathered. When no page was chosen it writes an empty one,
        // since a book needs a sheet.
        if (m_enHoja > 0 || !m_hayHojas)
            escribeHoja();
        const lxw_error e = workbook_close(m_libro);
        // Closing has freed the book even if it failed, so the pointer is cleared before the
        // result is looked at; otherwise the destructor would free it a second time.
        m_libro = nullptr;
        if (e != LXW_NO_ERROR)
            throw Error(QStringLiteral("No se pudo escribir el libro de Excel: ") +
                        QString::fromLatin1(lxw_strerror(e)));
        const QString destino = m_destino.archivo();
        // The destination is touched just once the book is complete, so a failure before this
        // leaves an existing file as it was.
        copyFileAtomically(m_temporal, destino);
        return destino;
    }

private:
    // The gathered sheet, written to the book now that its columns are known.
    void escribeHoja()
    {
        const std::vector<double> columnas = columnasDeBordes(m_lineas.bordes());
        // The column of each distinct edge is worked out once, and the lines then find theirs by
        // index instead of searching for the nearest column per text.
        std::vector<std::size_t> columnaDeIndice;
        for (const double b : m_lineas.bordes())
            columnaDeIndice.push_back(columnaDeBorde(columnas, b));
        HojaXlsx hoja(m_libro, m_formatos, m_opciones);
        std::size_t fila = 0;
        std::vector<PiezaCelda> linea;
        m_lineas.recorre([&](std::vector<QString> &textos, const std::vector<quint32> &indices) {
            linea.resize(textos.size());
            for (std::size_t i = 0; i < textos.size(); ++i) {
                // An index beyond the known edges can only come from a damaged file and would read
                // past the end of the list.
                if (indices[i] >= columnaDeIndice.size())
                    LineasEnArchivo::falla();
                // The edge's index stands for the edge: its column is looked up below.
                linea[i].borde = double(indices[i]);
                linea[i].texto = std::move(textos[i]);
            }
            // Stands for the search by edge that celdasDePaginas uses, so both paths join the
            // texts of a column in the same way. The index fits exactly in a double, so converting
            // it back loses nothing.
            hoja.escribeFila(fila++, filaDeLinea(linea, [&](double indice) {
                                 return columnaDeIndice[std::size_t(indice)];
                             }));
        });
        // The lines can be discarded now that the rows are in the book. The page count goes back
        // to 0 with them, so the next sheet starts afresh.
        m_lineas.reinicia();
        m_enHoja = 0;
        m_hayHojas = true;
    }

    // Has to stay before the selection of pages, which is initialised from it: members are built
    // in the order they are declared.
    OpcionesExportacion m_opciones;
    PaginasElegidas m_elegidas;
    DestinoExportacion m_destino;
    QString m_temporal;
    QByteArray m_carpetaTemporal;
    lxw_workbook *m_libro = nullptr;
    // Belongs to the whole book, so that its sheets share their number formats.
    std::map<QByteArray, lxw_format *> m_formatos;
    LineasEnArchivo m_lineas;
    int m_numero = 0; // pages handed
    int m_enHoja = 0; // chosen pages in the sheet being gathered
    bool m_hayHojas = false;
    QString m_falla; // the first failure while the pages were handed
};

} // namespace

ExportacionXlsxEnFlujo::ExportacionXlsxEnFlujo(const QString &archivoOpciones, const QString &archivo)
    : d(std::make_unique<LibroEnFlujo>(archivoOpciones, archivo))
{}

ExportacionXlsxEnFlujo::~ExportacionXlsxEnFlujo() = default;

void ExportacionXlsxEnFlujo::agregaPagina(const PaginaPreparada &pagina)
{
    // The cast holds because the constructor puts a LibroEnFlujo, and nothing else, in the
    // pointer.
    static_cast<LibroEnFlujo &>(*d).agregaPagina(pagina);
}

QString ExportacionXlsxEnFlujo::termina()
{
    return static_cast<LibroEnFlujo &>(*d).termina();
}

} // namespace cardo
