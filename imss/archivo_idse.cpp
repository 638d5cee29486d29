/*
 * Reads the header and the movements of an IMSS transmission receipt out of the text of a PDF.
 * cargar() opens the file and cargarTexto() tries five header layouts until one yields lot,
 * registration, date and totals; the layout number kept in m_version then decides which patterns
 * and first page iniciar() sets up. After iniciar(), the caller repeats leerMovimiento() until it
 * gives 0 and finishes with terminar(), because the newest row of m_dataSet stays unposted until
 * then. Poppler is hidden behind TextoPaginas, so the readers work on plain lines by page.
 */
#include "imss/archivo_idse.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"

#include <QFile>
#include <QRegularExpressionMatchIterator>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <mutex>

namespace cardo {

namespace {

// The most steps the engine may take on one line for one pattern. A line of ordinary text
// never comes near it; a long line of digits and blanks against the totals patterns would
// otherwise backtrack for seconds.
constexpr int kIdseLimitePasos = 200000;

// Both tables run in calendar order, since fechaIDSE() takes the month number from the index plus
// one. A name must stand at the same index in each.
constexpr int kIdseMesesCuenta = 12;
const char *const kIdseMesesEs[kIdseMesesCuenta] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                                    "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char *const kIdseMesesEn[kIdseMesesCuenta] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The twelve counts of a totals line: with anything before the first and after the last
// (layouts 1 and 5), or bare (layouts 2, 3 and 4).
const QString kIdseTotales1 = QStringLiteral(
    R"(.*(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+)"
    R"((\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})+.*)");
// Not anchored, so with thirteen counts on a line this one takes the first twelve, while the
// pattern above, with its greedy start, takes the last twelve. That greedy start also leaves group
// 1 only the last digit of its number ("10" gives "0"); groups 5 to 8, which layouts 1 and 5 read,
// are whole.
const QString kIdseTotales2 = QStringLiteral(
    R"((\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+)"
    R"((\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s+(\d{1,9})\s*)");

// Gives 0 for text that is not an integer, which callers use as "no number". The nine digits that
// the totals patterns allow always fit: 999999999 is below the int limit of 2147483647.
int idseEntero(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// Poppler's messages about a broken file go nowhere: the caller gets the reason as an Error.
void idseSilencio(const std::string &, void *) {}

// Strips every form feed and carriage return at the end but just one form feed at the start.
// Blanks stay, because the patterns rely on them as separators.
QString idseSinSaltos(QString linea)
{
    while (!linea.isEmpty() && (linea.endsWith(u'\f') || linea.endsWith(u'\r'))) {
        linea.chop(1);
    }
    if (linea.startsWith(u'\f')) {
        linea.remove(0, 1);
    }
    return linea;
}

// Adapts a Poppler document to pages counted from 1. It owns both the document and the bytes that
// the document reads from.
class TextoPoppler final : public TextoPaginas
{
public:
    TextoPoppler(QByteArray datos, std::unique_ptr<poppler::document> documento)
        : m_datos(std::move(datos))
        , m_documento(std::move(documento))
    {}

    int paginas() const override { return m_documento->pages(); }

    // Gives the page's lines in the physical layout, which keeps columns side by side, or in
    // Poppler's reading order. A page out of range or one that Poppler cannot create gives an
    // empty list, not an Error. Blank lines inside the page are kept, as leeEncabezadoVer4()
    // counts lines from a heading.
    QStringList lineas(int pagina, bool fisico) const override
    {
        QStringList lineas;
        if (pagina < 1 || pagina > paginas()) {
            return lineas;
        }
        // Poppler counts pages from 0, and create_page() hands over ownership.
        const std::unique_ptr<poppler::page> hoja(m_documento->create_page(pagina - 1));
        if (!hoja) {
            return lineas;
        }
        const poppler::byte_array utf8 =
            hoja->text(hoja->page_rect(),
                       fisico ? poppler::page::physical_layout : poppler::page::non_raw_non_physical_layout)
                .to_utf8();
        const QString texto = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        for (const QString &linea : texto.split(u'\n')) {
            lineas.append(idseSinSaltos(linea));
        }
        // The page's last line break leaves an empty line (the form feed) behind it.
        while (!lineas.isEmpty() && lineas.last().isEmpty()) {
            lineas.removeLast();
        }
        return lineas;
    }

private:
    // Poppler reads the document from this buffer for as long as it lives.
    QByteArray m_datos;
    // Declared after m_datos so that it is destroyed first; the other order would free the buffer
    // under a living document.
    std::unique_ptr<poppler::document> m_documento;
};

} // namespace

// Checks run from cheap to costly: size, marker, parse, password, page count. Each refusal is an
// Error whose message cargar() shows as it is. The returned object shares the bytes of datos, so
// the caller may drop its own copy.
std::unique_ptr<TextoPaginas> abrePdfDeDatos(const QByteArray &datos, const LimitesPdf &limites)
{
    static std::once_flag silencio;
    // The error function is global to the process, so it is set once even when several threads
    // open documents.
    std::call_once(silencio, [] { poppler::set_debug_error_function(idseSilencio, nullptr); });
    if (datos.size() > limites.bytes) {
        throw Error(QString::fromUtf8("El archivo pasa de %1 MB").arg(limites.bytes / (1024 * 1024)));
    }
    // A PDF opens with its marker within its first kilobyte.
    const qsizetype marca = datos.indexOf("%PDF-");
    // indexOf() searches the whole buffer, so the position needs its own check: a marker at 1024
    // is accepted, one at 1025 is refused.
    if (marca < 0 || marca > 1024) {
        throw Error(QString::fromUtf8("El archivo no es un documento PDF"));
    }
    // load_from_raw_data() keeps the pointer without copying. The length is narrowed to int, so
    // limites.bytes has to stay within the int range.
    std::unique_ptr<poppler::document> documento(
        poppler::document::load_from_raw_data(datos.constData(), int(datos.size())));
    if (!documento) {
        throw Error(QString::fromUtf8("El documento PDF está dañado o incompleto"));
    }
    if (documento->is_locked()) {
        throw Error(QString::fromUtf8("El documento PDF está protegido con contraseña"));
    }
    const int paginas = documento->pages();
    if (paginas < 1) {
        throw Error(QString::fromUtf8("El documento PDF no tiene páginas"));
    }
    if (paginas > limites.paginas) {
        throw Error(QString::fromUtf8("El documento tiene %1 páginas; se leen a lo más %2")
                        .arg(paginas)
                        .arg(limites.paginas));
    }
    // The buffer must outlive the document; a copy that shares the data is enough.
    return std::make_unique<TextoPoppler>(datos, std::move(documento));
}

// Refuses a file over the cap before reading it; the content checks are left to abrePdfDeDatos().
std::unique_ptr<TextoPaginas> abrePdf(const QString &archivo, const LimitesPdf &limites)
{
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QString::fromUtf8("No se pudo abrir el archivo: %1").arg(file.errorString()));
    }
    if (file.size() > limites.bytes) {
        throw Error(QString::fromUtf8("El archivo pasa de %1 MB").arg(limites.bytes / (1024 * 1024)));
    }
    // Never more than the cap, whatever the size said.
    const QByteArray datos = file.read(limites.bytes + 1);
    if (file.error() != QFileDevice::NoError) {
        throw Error(QString::fromUtf8("No se pudo leer el archivo: %1").arg(file.errorString()));
    }
    // One byte over the cap is enough to show that a file grew after the size check: with a cap of
    // 10, a longer file yields 11 bytes and is refused here.
    return abrePdfDeDatos(datos, limites);
}

// ---- The reader ----

ArchivoIDSE::ArchivoIDSE() = default;

ArchivoIDSE::~ArchivoIDSE() = default;

// Prefixes the step limit, which PCRE accepts only at the very start of a pattern. A match that
// runs into the limit counts as no match, so a hard line is skipped instead of stalling the read.
QRegularExpression ArchivoIDSE::patron(const QString &expresion)
{
    return QRegularExpression(QStringLiteral("(*LIMIT_MATCH=%1)").arg(kIdseLimitePasos) + expresion);
}

QRegularExpression ArchivoIDSE::patronTotales(bool conTexto)
{
    return patron(conTexto ? kIdseTotales1 : kIdseTotales2);
}

// Raises only a to z and leaves accented letters alone: "Número de Lote" becomes "NúMERO DE LOTE".
// The patterns in this file are written for that mixed form, so replacing this with toUpper()
// would stop them from matching.
QString ArchivoIDSE::mayusculasAscii(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z') {
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
        }
    }
    return resultado;
}

// Takes the month as a number or as a Spanish or English abbreviation in capitals: "04" gives 4,
// while "ABR" and "APR" read as 0 and are then found at index 3, which also gives 4.
DateTime ArchivoIDSE::fechaIDSE(const QString &dia, const QString &mes, const QString &year)
{
    int mesNumero = idseEntero(mes);
    if (mesNumero == 0) {
        // No calendar has a month 13, so an unknown name cannot pass for a real month.
        mesNumero = 13;
        for (int i = 0; i < kIdseMesesCuenta; ++i) {
            if (mes == QLatin1String(kIdseMesesEs[i]) || mes == QLatin1String(kIdseMesesEn[i])) {
                mesNumero = i + 1;
                break;
            }
        }
    }
    return codificaFechaValida(idseEntero(year), mesNumero, idseEntero(dia));
}

// Also puts m_version back to 1, so callers that need another layout number set it after this
// call. The error text and the document are left as they are.
void ArchivoIDSE::limpiaEncabezado()
{
    m_numeroLote.clear();
    m_fechaTransmision = DateTime();
    m_bajas = 0;
    m_cambios = 0;
    m_reingresos = 0;
    m_total = 0;
    m_registroPatron.clear();
    m_cargoArchivo = false;
    m_version = 1;
}

// Returns false with the reason in error form instead of throwing. The catches here deal with
// opening the file, since cargarTexto() handles the exceptions of its own reading; when opening
// fails, neither header nor text remains.
bool ArchivoIDSE::cargar(const QString &archivo)
{
    m_archivo = archivo;
    limpiaEncabezado();
    m_error.clear();
    m_texto.reset();
    try {
        return cargarTexto(abrePdf(archivo));
    } catch (const Error &e) {
        m_error = e.message();
    } catch (const std::exception &) {
        m_error = QString::fromUtf8("El documento PDF no se pudo leer");
    }
    limpiaEncabezado();
    m_texto.reset();
    return false;
}

// Takes ownership of the text, which the movement reading needs later. The first layout whose
// reader finds all four parts wins, so the order of the table matters. A null text tries no reader
// and ends with the same error as an unknown layout.
bool ArchivoIDSE::cargarTexto(std::unique_ptr<TextoPaginas> texto)
{
    limpiaEncabezado();
    m_error.clear();
    m_texto = std::move(texto);
    try {
        bool leido = false;
        if (m_texto) {
            using Lector = bool (ArchivoIDSE::*)();
            const Lector lectores[] = {&ArchivoIDSE::leeEncabezadoVer1, &ArchivoIDSE::leeEncabezadoVer2,
                                       &ArchivoIDSE::leeEncabezadoVer3, &ArchivoIDSE::leeEncabezadoVer4};
            for (int i = 0; i < 4 && !leido; ++i) {
                // A layout tried and not recognised leaves nothing for the next one.
                limpiaEncabezado();
                leido = (this->*lectores[i])();
                if (leido) {
                    m_version = i + 1;
                }
            }
            if (!leido) {
                limpiaEncabezado();
                // Set before the reader runs, so a document that no layout fits is left with
                // version 5.
                m_version = 5;
                leido = leeEncabezadoVer5();
            }
        }
        m_cargoArchivo = leido;
        if (!leido) {
            // limpiaEncabezado() resets the version, so it is carried around the call; partial
            // values found by the last reader are dropped.
            const int version = m_version;
            limpiaEncabezado();
            m_version = version;
            m_error = QString::fromUtf8("El documento no tiene el formato de una constancia de "
                                        "transmisión de movimientos afiliatorios del IMSS");
        }
        return leido;
    } catch (const std::exception &) {
        limpiaEncabezado();
        m_error = QString::fromUtf8("El documento PDF no se pudo leer");
        return false;
    }
}

// Out of range gives no lines, which lets the header readers ask for page 2 of a one-page
// document.
QStringList ArchivoIDSE::lineasPagina(int pagina, bool fisico) const
{
    if (!m_texto || pagina < 1 || pagina > m_texto->paginas()) {
        return {};
    }
    return m_texto->lineas(pagina, fisico);
}

// ---- The header readers ----

bool ArchivoIDSE::leeEncabezadoVer1()
{
    const QRegularExpression lote = patron(QString::fromUtf8(R"(LOTE NúMERO\s*(.+))"));
    const QRegularExpression registro = patron(QStringLiteral(R"(REGISTRO PATRONAL\s*(.+))"));
    const QRegularExpression fecha =
        patron(QString::fromUtf8(R"(FECHA TRANSACCIóN\s*(\d{1,2})/([A-Z]+)/(\d{1,4}).*)"));
    const QRegularExpression totales = patronTotales(true);
    bool hayLote = false;
    bool hayRegistro = false;
    bool hayFecha = false;
    bool hayTotales = false;
    // Both pages are scanned to the end, so when a label appears more than once the last match
    // stays.
    for (int pagina = 1; pagina <= 2; ++pagina) {
        for (const QString &original : lineasPagina(pagina, true)) {
            const QString linea = mayusculasAscii(original);
            if (const auto m = lote.match(linea); m.hasMatch()) {
                m_numeroLote = m.captured(1);
                hayLote = true;
            }
            if (const auto m = registro.match(linea); m.hasMatch()) {
                QString valor = m.captured(1);
                // The pattern takes the rest of the line, so what follows the first hyphen is cut:
                // "A1234-5" gives "A1234".
                const qsizetype guion = valor.indexOf(u'-');
                m_registroPatron = guion >= 0 ? valor.left(guion) : valor;
                hayRegistro = true;
            }
            if (const auto m = fecha.match(linea); m.hasMatch()) {
                m_fechaTransmision = fechaIDSE(m.captured(1), m.captured(2), m.captured(3));
                hayFecha = true;
            }
            if (const auto m = totales.match(linea); m.hasMatch()) {
                // In this layout the four figures are the fifth to eighth counts of the line;
                // layouts 3 and 4 have them first.
                m_bajas = idseEntero(m.captured(5));
                m_cambios = idseEntero(m.captured(6));
                m_reingresos = idseEntero(m.captured(7));
                m_total = idseEntero(m.captured(8));
                // A total of 0 does not count as found, and a later matching line replaces the
                // result of an earlier one.
                hayTotales = m_total > 0;
            }
        }
    }
    return hayLote && hayRegistro && hayFecha && hayTotales;
}

bool ArchivoIDSE::leeEncabezadoVer2()
{
    const QRegularExpression lote = patron(QString::fromUtf8(R"(LOTE NúMERO\s*([0-9a-zA-Z]+))"));
    const QRegularExpression registro = patron(QStringLiteral(R"(REGISTRO PATRONAL\s*([0-9a-zA-Z]+))"));
    const QRegularExpression patronLinea = patron(QString::fromUtf8(R"(PATRÓN\s*([0-9a-zA-Z]+))"));
    const QRegularExpression fecha =
        patron(QString::fromUtf8(R"(FECHA TRANSACCIóN|FECHA DE TRANSMISIóN\s*(\d{1,2})/([A-Z]+)/(\d{1,4}))"));
    const QRegularExpression totales = patronTotales(false);
    bool hayLote = false;
    bool hayRegistro = false;
    bool hayFecha = false;
    bool hayTotales = false;
    for (int pagina = 1; pagina <= 2; ++pagina) {
        for (const QString &original : lineasPagina(pagina, true)) {
            const QString linea = mayusculasAscii(original);
            if (const auto m = lote.match(linea); m.hasMatch()) {
                m_numeroLote = m.captured(1);
                hayLote = true;
            }
            if (const auto m = registro.match(linea); m.hasMatch()) {
                m_registroPatron = m.captured(1);
                hayRegistro = true;
            }
            if (const auto m = patronLinea.match(linea); m.hasMatch()) {
                // A REGISTRO PATRONAL line sets the value outright, while a PATRÓN line replaces
                // it only with a longer one, so a short word after that label cannot displace a
                // full registration.
                if (m.captured(1).size() > m_registroPatron.size()) {
                    m_registroPatron = m.captured(1);
                }
                hayRegistro = true;
            }
            if (const auto m = fecha.match(linea); m.hasMatch()) {
                // "FECHA TRANSACCIóN" alone carries no date: it counts only when a date was read.
                const DateTime leida = fechaIDSE(m.captured(1), m.captured(2), m.captured(3));
                if (!leida.isEmpty()) {
                    m_fechaTransmision = leida;
                    hayFecha = true;
                }
            }
            if (const auto m = totales.match(linea); m.hasMatch()) {
                m_bajas = idseEntero(m.captured(5));
                m_cambios = idseEntero(m.captured(6));
                m_reingresos = idseEntero(m.captured(7));
                m_total = idseEntero(m.captured(8));
                hayTotales = m_total > 0;
            }
        }
    }
    return hayLote && hayRegistro && hayFecha && hayTotales;
}

bool ArchivoIDSE::leeEncabezadoVer3()
{
    const QRegularExpression lote = patron(QString::fromUtf8(R"(NúMERO DE LOTE\s*([0-9a-zA-Z]+))"));
    const QRegularExpression registro = patron(QStringLiteral(R"(REGISTRO PATRONAL\s*([0-9a-zA-Z]+))"));
    const QRegularExpression patronLinea = patron(QString::fromUtf8(R"(PATRÓN\s*([0-9a-zA-Z]+))"));
    const QRegularExpression fecha = patron(QString::fromUtf8(
        R"(FECHA Y HORA DE RECEPCIóN DEL LOTE\s*(\d{1,4})-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}))"));
    const QRegularExpression totales = patronTotales(false);
    m_registroPatron.clear();
    bool hayLote = false;
    bool hayRegistro = false;
    bool hayFecha = false;
    bool hayTotales = false;
    // This layout has its whole header on page 1.
    for (const QString &original : lineasPagina(1, true)) {
        const QString linea = mayusculasAscii(original);
        if (const auto m = lote.match(linea); m.hasMatch()) {
            m_numeroLote = m.captured(1);
            hayLote = true;
        }
        // The two labels compete on equal terms: the first match is taken, then only a longer one
        // replaces it.
        for (const QRegularExpression *expr : {&registro, &patronLinea}) {
            if (const auto m = expr->match(linea); m.hasMatch()) {
                if (!hayRegistro || m.captured(1).size() > m_registroPatron.size()) {
                    m_registroPatron = m.captured(1);
                }
                hayRegistro = true;
            }
        }
        if (const auto m = fecha.match(linea); m.hasMatch()) {
            // The date is printed year first, so the captures go in reverse: "2021-02-04 13:05"
            // passes "04", "02", "2021". The time must be present for a match but is not kept.
            m_fechaTransmision = fechaIDSE(m.captured(3), m.captured(2), m.captured(1));
            hayFecha = true;
        }
        if (const auto m = totales.match(linea); m.hasMatch()) {
            m_bajas = idseEntero(m.captured(1));
            m_cambios = idseEntero(m.captured(2));
            m_reingresos = idseEntero(m.captured(3));
            m_total = idseEntero(m.captured(4));
            hayTotales = m_total > 0;
        }
    }
    return hayLote && hayRegistro && hayFecha && hayTotales;
}

// Finds values by their distance from a heading, not by a label on the same line. This works on
// the reading-order text, while the totals come from the physical layout, where the counts share a
// line. Without the heading only the totals can be found, and the layout is refused.
bool ArchivoIDSE::leeEncabezadoVer4()
{
    m_registroPatron.clear();
    bool hayLote = false;
    bool hayRegistro = false;
    bool hayFecha = false;
    bool hayTotales = false;
    const QStringList planas = lineasPagina(1, false);
    const QRegularExpression informacion = patron(QString::fromUtf8(R"(\s*INFORMACIóN GENERAL)"));
    qsizetype j = -1;
    for (qsizetype i = 0; i < planas.size() && j < 0; ++i) {
        if (informacion.match(mayusculasAscii(planas.at(i))).hasMatch()) {
            j = i;
        }
    }
    if (j >= 0) {
        const QRegularExpression registro = patron(QStringLiteral(R"(([0-9a-zA-Z]\d{10}){1})"));
        const QRegularExpression fecha = patron(QStringLiteral(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}))"));
        // Gives an empty text past the last line, so the windows below may run over the end of the
        // page and simply match nothing.
        const auto linea = [&planas](qsizetype i) {
            return i < planas.size() ? mayusculasAscii(planas.at(i)) : QString();
        };
        // The window is the heading line and the nine after it.
        for (qsizetype i = j; i < j + 10; ++i) {
            const QString texto = linea(i);
            // The pattern needs eleven characters, so with the length check the line must be the
            // registration and nothing else: "A1234567890" passes, "A1234567890 X" does not.
            if (const auto m = registro.match(texto); m.hasMatch() && texto.size() == 11) {
                m_registroPatron = m.captured(1);
                hayRegistro = true;
            }
            if (const auto m = fecha.match(texto); m.hasMatch()) {
                m_fechaTransmision = fechaIDSE(m.captured(3), m.captured(2), m.captured(1));
                hayFecha = true;
            }
        }
        const QRegularExpression lote = patron(QStringLiteral(R"(([0-9]+))"));
        // The lot is the first run of digits three lines below the heading, or four when that line
        // has no digits.
        for (const qsizetype i : {j + 3, j + 4}) {
            if (const auto m = lote.match(linea(i)); m.hasMatch()) {
                m_numeroLote = m.captured(1);
                hayLote = true;
                break;
            }
        }
    }
    const QRegularExpression etiquetas(QStringLiteral("NOMBRE:|REGISTRO PATRONAL:"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression totales = patronTotales(false);
    for (const QString &original : lineasPagina(1, true)) {
        // Labels standing among the counts would break the run of numbers and blanks that the
        // totals pattern needs: "1 NOMBRE: 2" becomes "1  2".
        const QString linea = mayusculasAscii(original).remove(etiquetas);
        if (const auto m = totales.match(linea); m.hasMatch()) {
            m_bajas = idseEntero(m.captured(1));
            m_cambios = idseEntero(m.captured(2));
            m_reingresos = idseEntero(m.captured(3));
            m_total = idseEntero(m.captured(4));
            hayTotales = m_total > 0;
        }
    }
    return hayLote && hayRegistro && hayFecha && hayTotales;
}

// Tried last. The colon in its labels is what separates it from layout 3, whose lot pattern allows
// only blanks between label and value.
bool ArchivoIDSE::leeEncabezadoVer5()
{
    const QRegularExpression lote = patron(QString::fromUtf8(R"(NúMERO DE LOTE:\s*(.+))"));
    const QRegularExpression registro = patron(QStringLiteral(R"(REGISTRO PATRONAL:\s*([0-9a-zA-Z]+))"));
    const QRegularExpression fecha =
        patron(QString::fromUtf8(R"(FECHA Y HORA DE RECEPCIóN DEL LOTE:\s*(\d{1,4})-(\d{1,2})-(\d{1,2}).*)"));
    const QRegularExpression totales = patronTotales(true);
    bool hayLote = false;
    bool hayRegistro = false;
    bool hayFecha = false;
    bool hayTotales = false;
    for (int pagina = 1; pagina <= 2; ++pagina) {
        for (const QString &original : lineasPagina(pagina, true)) {
            const QString linea = mayusculasAscii(original);
            if (const auto m = lote.match(linea); m.hasMatch()) {
                m_numeroLote = m.captured(1);
                hayLote = true;
            }
            // The first registration is kept, unlike the other values, where a later match
            // replaces an earlier one.
            if (!hayRegistro) {
                if (const auto m = registro.match(linea); m.hasMatch()) {
                    m_registroPatron = m.captured(1);
                    hayRegistro = true;
                }
            }
            if (const auto m = fecha.match(linea); m.hasMatch()) {
                m_fechaTransmision = fechaIDSE(m.captured(3), m.captured(2), m.captured(1));
                hayFecha = true;
            }
            if (const auto m = totales.match(linea); m.hasMatch()) {
                m_bajas = idseEntero(m.captured(5));
                m_cambios = idseEntero(m.captured(6));
                m_reingresos = idseEntero(m.captured(7));
                m_total = idseEntero(m.captured(8));
                hayTotales = m_total > 0;
            }
        }
    }
    return hayLote && hayRegistro && hayFecha && hayTotales;
}

// ---- The movements ----

bool ArchivoIDSE::iniciar()
{
    m_cargados = 0;
    m_tipoExpr.reset();
    m_fechaExpr.reset();
    // One row per layout. The groups of movimiento are type, number, day, month and year; the
    // number stored in a row comes from the nss pattern instead, so a line can yield a number even
    // when the full pattern fails.
    struct Disposicion
    {
        int primeraPagina;
        const char *movimiento;
        const char *nss;
    };
    static const Disposicion kDisposiciones[] = {
        {2, R"(^\s*(\d)\s(\d{11}).*\d+\.\d{2}.*(\d{2})/(.{1,3})/(\d{2}))", R"(.*(\d{11}).*)"},
        {2, R"((\d)\s(\d{11})\s*.+\s*\d+\.\d{2}\s.\s...\s.\s(\d{2})/(.{1,3})/(\d{2,4}))", R"((\d{11}))"},
        {1, R"((\d)\s*(\d{11})\s*.+\$\s*\d+\.\d{2}\s.\s...\s.\s(\d{2})/(.{1,3})/(\d{2,4}))", R"((\d{11}))"},
        {1, R"((\d)\s*(\d{12})\s*.+\$\s*\d+\.\d{2}\s.\s...\s.\s(\d{2})/(.{1,3})/(\d{2,4}))", R"((\d{11}))"},
        // Two blanks apart in the document; the physical-layout text gives such a gap as one
        // blank or three, never exactly two, so any run of blanks separates them.
        {1, R"((\d)\s+(\d{11}).*\d+\.\d{2}.*(\d{2})/(.{1,3})/(\d{4}))", R"(.*(\d{11}).*)"},
    };
    // The table is indexed from 0 and the version from 1; the bound keeps the index inside the
    // five rows.
    const Disposicion &d = kDisposiciones[qBound(1, m_version, 5) - 1];
    m_lecturaPagina = d.primeraPagina;
    m_movimientosExpr = patron(QString::fromLatin1(d.movimiento));
    m_nssExpr = patron(QString::fromLatin1(d.nss));
    // These two layouts have looser patterns that look for type and date separately when the full
    // one does not fit. In the others the empty optionals switch that fallback off.
    if (m_version == 3 || m_version == 4) {
        m_tipoExpr = patron(QStringLiteral(R"((\d)\s*(\d{11}))"));
        m_fechaExpr = patron(QStringLiteral(R"((\d{2})/(.{1,3})/(\d{2,4}))"));
    }
    m_indice = 0;
    m_lineas = getLineasMovimientos();
    limpiaMovimientos();
    return !m_lineas.isEmpty();
}

QStringList ArchivoIDSE::getLineasMovimientos()
{
    return m_lecturaPagina < 1 ? QStringList() : lineasPagina(m_lecturaPagina, true);
}

// Lines and index are reset before the page test, so after the last page no old line can be read
// again. A page without lines also gives false, which leerMovimiento() takes as the end.
bool ArchivoIDSE::siguientePagina()
{
    m_lineas.clear();
    m_indice = 0;
    ++m_lecturaPagina;
    if (!m_texto || m_lecturaPagina > m_texto->paginas()) {
        return false;
    }
    m_lineas = getLineasMovimientos();
    return !m_lineas.isEmpty();
}

// Reads on until a line yields movements and returns how many, crossing pages when needed; 0 means
// the end. If only the third line has a number, one call consumes all three and returns 1.
int ArchivoIDSE::leerMovimiento()
{
    if (!m_cargoArchivo || m_total <= 0 || !m_nssExpr || !m_movimientosExpr) {
        return 0;
    }
    int resultado = 0;
    while (resultado <= 0) {
        if (m_indice >= m_lineas.size() && !siguientePagina()) {
            break;
        }
        if (m_lineas.isEmpty()) {
            break;
        }
        while (m_indice < m_lineas.size() && resultado <= 0) {
            const QString linea = mayusculasAscii(m_lineas.at(m_indice));
            // Advanced before parsing, so the next call resumes on the following line.
            ++m_indice;
            resultado = m_version == 1 ? parsearMovimientosVer1(linea) : parsearMovimientosVer2(linea);
        }
    }
    return resultado;
}

// Gives at most one movement per line. The leading greedy part of the pattern makes it the last
// eleven digits when several runs stand on the line. leerMovimiento() has already checked both
// patterns.
int ArchivoIDSE::parsearMovimientosVer1(const QString &texto)
{
    const QRegularExpressionMatch nss = m_nssExpr->match(texto);
    if (!nss.hasMatch()) {
        return 0;
    }
    int tipo = 0;
    DateTime fecha;
    bool valido = false;
    if (const auto m = m_movimientosExpr->match(texto); m.hasMatch()) {
        tipo = idseEntero(m.captured(1));
        fecha = fechaIDSE(m.captured(3), m.captured(4), m.captured(5));
        valido = true;
    }
    agregaMovimiento(tipo, fecha, valido, nss.captured(1), texto);
    // Counted after the row is added, so exactly m_total rows are accepted: with a total of 2,
    // rows enter at counts 0 and 1, and a third is left out although 1 is still returned.
    ++m_cargados;
    return 1;
}

// Adds one row for each number found on the line, all with the type and date of that line. In
// layout 5 the pattern spans the whole line, so it yields one row at most.
int ArchivoIDSE::parsearMovimientosVer2(const QString &texto)
{
    if (!m_nssExpr || !m_movimientosExpr) {
        return 0;
    }
    int cuenta = 0;
    QRegularExpressionMatchIterator it = m_nssExpr->globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch nss = it.next();
        int tipo = 0;
        DateTime fecha;
        bool valido = false;
        if (const auto m = m_movimientosExpr->match(texto); m.hasMatch()) {
            tipo = idseEntero(m.captured(1));
            fecha = fechaIDSE(m.captured(3), m.captured(4), m.captured(5));
            valido = true;
        } else if (m_tipoExpr && m_fechaExpr) {
            // Type and date are searched independently, so either may be found without the other.
            if (const auto t = m_tipoExpr->match(texto); t.hasMatch()) {
                tipo = idseEntero(t.captured(1));
            }
            if (const auto f = m_fechaExpr->match(texto); f.hasMatch()) {
                fecha = fechaIDSE(f.captured(1), f.captured(2), f.captured(3));
                valido = true;
            }
        }
        agregaMovimiento(tipo, fecha, valido, nss.captured(1), texto);
        ++cuenta;
    }
    return cuenta;
}

void ArchivoIDSE::agregaMovimiento(int tipo, DateTime fecha, bool valido, const QString &nss,
                                   const QString &texto)
{
    // A line whose type and date were not recognised is kept too, not valid, so that the user
    // sees it among the lines read with errors; the server stamps only the valid ones.
    if (m_dataSet == nullptr || !m_dataSet->isActive() || m_cargados >= m_total) {
        return;
    }
    // The new row is left in insert state, so each call first posts the row of the call before;
    // the last one is posted by terminar().
    posteaPendiente();
    m_dataSet->append();
    m_dataSet->field(QStringLiteral("TIPO")).setAsInteger(tipo);
    m_dataSet->field(QStringLiteral("NSS")).setAsString(nss);
    // An empty date is stored as a field without a value, not as a date of zero.
    if (fecha.isEmpty()) {
        m_dataSet->field(QStringLiteral("FECHA")).clear();
    } else {
        m_dataSet->field(QStringLiteral("FECHA")).setAsDateTime(fecha);
    }
    m_dataSet->field(QStringLiteral("PAGINA")).setAsInteger(m_lecturaPagina);
    m_dataSet->field(QStringLiteral("VALIDO")).setAsBoolean(valido);
    m_dataSet->field(QStringLiteral("TEXTO")).setAsString(texto.left(100));
}

void ArchivoIDSE::posteaPendiente()
{
    // post() is called only with a row in insert or edit state, so calling this with nothing
    // pending does no harm.
    if (m_dataSet != nullptr && m_dataSet->isActive() &&
        (m_dataSet->state() == DataSetState::Insert || m_dataSet->state() == DataSetState::Edit)) {
        m_dataSet->post();
    }
}

void ArchivoIDSE::limpiaMovimientos()
{
    if (m_dataSet == nullptr || !m_dataSet->isActive()) {
        return;
    }
    // A row left pending by an earlier read is discarded, not posted, before the set is emptied.
    if (m_dataSet->state() == DataSetState::Insert || m_dataSet->state() == DataSetState::Edit) {
        m_dataSet->cancel();
    }
    m_dataSet->emptyDataSet();
}

// Posts the last row and drops the patterns, so leerMovimiento() gives 0 until iniciar() runs
// again. The header and the document stay loaded.
void ArchivoIDSE::terminar()
{
    posteaPendiente();
    m_movimientosExpr.reset();
    m_nssExpr.reset();
    m_tipoExpr.reset();
    m_fechaExpr.reset();
    m_lineas.clear();
}

} // namespace cardo
