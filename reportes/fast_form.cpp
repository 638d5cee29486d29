/*
 * Prints reports as a grid of text lines, with printer control codes and code page 850 text, or
 * shows the same forms as plain text in a preview. preparaReporte() comes first: it binds the data
 * set, sorts the fields into header, detail and footer, finds the group columns and sizes the line
 * buffers. Each form then clears the buffers, prints the header, consumes the rows that share a
 * group key, adds the footer and is emitted once per copy. The preview flag decides whether the
 * result goes to the port or to m_preliminar.
 */
#include "reportes/fast_form.h"

#include "foundation/client_data_set.h"
#include "foundation/code_page.h"
#include "foundation/field.h"
#include "foundation/monto_con_letra.h"
#include "foundation/text_utils.h"
#include "reportes/formatea_valor.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace cardo {

namespace {

bool ffTiene(const Fuente &fuente, TipoFuente tipo)
{
    return fuente.test(std::size_t(tipo));
}

// A column that is absent or null gives no bytes, so that printer function is simply not sent.
QByteArray ffCodigos(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? bytesDeCodigos(f->asString()) : QByteArray();
}

// The text cut to the width and aligned by the justification; a width of 0 leaves it as it is.
QString ffAlinea(QString texto, int ancho, Justificacion justificacion)
{
    if (ancho <= 0) {
        return texto;
    }
    // Cutting before padding makes the result exactly the given width, which keeps the columns to
    // its right in place.
    texto = texto.left(ancho);
    switch (justificacion) {
    case Justificacion::taRightJustify:
        return texto.rightJustified(ancho, QLatin1Char(' '));
    case Justificacion::taCenter: {
        // An odd remainder goes to the right: 5 characters in a width of 10 get 2 spaces before
        // and 3 after.
        const qsizetype izquierda = (ancho - texto.size()) / 2;
        return (QString(izquierda, QLatin1Char(' ')) + texto).leftJustified(ancho, QLatin1Char(' '));
    }
    case Justificacion::taLeftJustify:
        break;
    }
    return texto.leftJustified(ancho, QLatin1Char(' '));
}

// The placeholder of a cycle constant as the field prints it: padded to its width.
QString ffMarcador(const char *constante, const CampoIRapida *campo)
{
    // The replacement looks for this exact text, padding included, so that an amount of the same
    // width takes its place and the rest of the line does not shift. With a width of 12, "&#" is
    // followed by ten spaces; a width under 2 leaves the bare mark.
    const QString texto = QString::fromLatin1(constante);
    const int ancho = campo != nullptr ? campo->ancho : 0;
    return texto.leftJustified(std::max(ancho, int(texto.size())), QLatin1Char(' '));
}

void ffAgregaTexto(QStringView texto, QByteArray &out)
{
    if (appendCodePage(texto, CodePage::Cp850, out) >= 0) {
        out += encodeCodePage(texto, CodePage::Cp850);
    }
}

} // namespace

EPrinterError::EPrinterError(int codigo)
    : Error(mensaje(codigo))
    , m_codigo(codigo)
{}

// A code without a case of its own is reported as a printer that is off line.
QString EPrinterError::mensaje(int codigo)
{
    switch (codigo) {
    case kErrorLectura:
        return QStringLiteral("Error Al Leer Disco");
    case kDiscoLleno:
        return QStringLiteral("Error Al Escribir Disco. Disco sin Espacio");
    case kNoAsignada:
        return QStringLiteral("Impresora no Asignada al Puerto");
    case kPuertoNoValido:
        return QString::fromUtf8("Puerto No Válido");
    case kNoListaImprimir:
        return QString::fromUtf8("Impresora no está Lista para Imprimir");
    case kNoListaSalida:
        return QString::fromUtf8("Impresora no está Lista para Salida");
    case kFormatoNumerico:
        return QStringLiteral("Invalid numeric format");
    default:
        break;
    }
    return QString::fromUtf8("La impresora está fuera de línea");
}

// Keeps one byte per character, so the length of a sequence is preserved; a character above 0xFF
// becomes a zero byte.
QByteArray bytesDeCodigos(const QString &codigos)
{
    const QString caracteres = caracteresDeCodigos(codigos);
    QByteArray bytes;
    bytes.reserve(caracteres.size());
    for (const QChar c : caracteres) {
        bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '\0');
    }
    return bytes;
}

// Reads the row the cursor is on. The trimmed name is kept because it later tells whether these
// codes are already loaded.
CodigosImpresora CodigosImpresora::deRenglon(const ClientDataSet &ds)
{
    CodigosImpresora c;
    const Field *nombre = ds.findField(QStringLiteral("PI_NOMBRE"));
    c.nombre = nombre != nullptr ? nombre->asString().trimmed() : QString();
    c.eject = ffCodigos(ds, "PI_EJECT");
    c.ancho10 = ffCodigos(ds, "PI_CHAR_10");
    c.ancho12 = ffCodigos(ds, "PI_CHAR_12");
    c.comprimido = ffCodigos(ds, "PI_CHAR_17");
    c.extra1 = ffCodigos(ds, "PI_EXTRA_1");
    c.extra2 = ffCodigos(ds, "PI_EXTRA_2");
    c.reset = ffCodigos(ds, "PI_RESET");
    c.subrayadoOn = ffCodigos(ds, "PI_UNDE_ON");
    c.subrayadoOff = ffCodigos(ds, "PI_UNDE_OF");
    c.negritaOn = ffCodigos(ds, "PI_BOLD_ON");
    c.negritaOff = ffCodigos(ds, "PI_BOLD_OF");
    c.lineas6 = ffCodigos(ds, "PI_6_LINES");
    c.lineas8 = ffCodigos(ds, "PI_8_LINES");
    c.italicaOn = ffCodigos(ds, "PI_ITAL_ON");
    c.italicaOff = ffCodigos(ds, "PI_ITAL_OF");
    c.landscape = ffCodigos(ds, "PI_LANDSCA");
    return c;
}

// Rereads the codes only when the current row has another name than the loaded printer. A closed
// or empty table leaves the loaded codes as they are.
void FastForm::cargaCodigosImpresora(const ClientDataSet &impresoras)
{
    if (!impresoras.isActive() || impresoras.isEmpty()) {
        return;
    }
    const Field *nombre = impresoras.findField(QStringLiteral("PI_NOMBRE"));
    if (nombre != nullptr && nombre->asString().trimmed() != m_codigos.nombre) {
        m_codigos = CodigosImpresora::deRenglon(impresoras);
    }
}

void FastForm::distribuye(const QList<CampoIRapida *> &campos, bool pie)
{
    const int h = m_op.lineasEncabezado;
    for (CampoIRapida *c : campos) {
        c->top = c->renglon;
        if (c->renglon <= h) {
            (pie ? m_pie : m_encabezado).push_back(c);
        } else if (c->renglon < h + m_op.lineasDetalle) {
            // Inside the detail a field prints at its base plus top, and its base is already the
            // line above its own, so top has to be 1.
            c->top = 1;
            m_detalle.push_back(c);
        } else {
            m_pie.push_back(c);
        }
    }
}

// Keeps pointers to the data set and the fields, and writes top into the fields, so they must
// outlive the runs. Calling it again replaces the previous layout.
void FastForm::preparaReporte(ClientDataSet &datos, const QList<CampoIRapida *> &encabezado,
                              const QList<CampoIRapida *> &detalle, const QList<CampoIRapida *> &pie,
                              const QList<GrupoOpciones *> &grupos)
{
    m_datos = &datos;
    m_columnasForma = 0;
    m_encabezado.clear();
    m_detalle.clear();
    m_pie.clear();
    distribuye(encabezado, false);
    for (CampoIRapida *c : detalle) {
        c->top = c->renglon;
        m_detalle.push_back(c);
    }
    distribuye(pie, true);
    for (auto *lista : {&m_encabezado, &m_detalle, &m_pie}) {
        std::stable_sort(lista->begin(), lista->end(), [](const CampoIRapida *a, const CampoIRapida *b) {
            // Line first, then column: top 1 at column 80 gives 1081 and top 2 at column 5 gives
            // 2007. imprimeCampo() only moves to the right along a line, so the fields of one line
            // must come in column order. The last detail field also has to have the greatest top,
            // because its value is taken as the height of a row.
            return a->top * 1000 + a->columna + a->renglon < b->top * 1000 + b->columna + b->renglon;
        });
        for (const CampoIRapida *c : *lista) {
            // A field without a width counts as 10 columns here; at column 71 it brings the form
            // to 81.
            m_columnasForma = std::max(m_columnasForma, c->columna + (c->ancho < 1 ? 10 : c->ancho));
        }
    }
    m_llavesPos.clear();
    // Starts at 1, so the first entry of the list does not break the forms. The positions found
    // here are reused for each row, which avoids a search by name while printing.
    for (qsizetype i = 1; i < grupos.size(); ++i) {
        const QString nombre = nombreColumnaPos(grupos[i]->posAgente);
        int indice = -1;
        for (int f = 0; f < datos.fieldCount(); ++f) {
            if (datos.fieldAt(f).fieldName().compare(nombre, Qt::CaseInsensitive) == 0) {
                indice = f;
                break;
            }
        }
        if (indice < 0) {
            throw Error(QStringLiteral("Grupo no Encontrado : ") + nombre);
        }
        m_llavesPos.push_back(indice);
    }
    m_llaves.assign(m_llavesPos.size(), QString());
    // Lines are numbered from 1, so the buffers have one element more and index 0 stays unused.
    const auto lineas = std::size_t(std::max(0, m_op.lineasForma) + 1);
    m_renglones.assign(lineas, QByteArray());
    m_renglonesTexto.assign(lineas, QString());
    // Holds the next free column of each line, which begins at 1.
    m_columnas.assign(lineas, 1);
    m_copias = std::max(1, m_op.numCopias);
}

// ---- The port ----

void FastForm::escribe(QByteArrayView bytes)
{
    if (m_preview) {
        return;
    }
    if (m_salida == nullptr) {
        throw EPrinterError(EPrinterError::kPuertoNoValido);
    }
    m_salida->escribe(bytes);
}

// Flushes after writing, so codes do not wait behind buffered text. Without a port escribe()
// throws first, and therefore m_salida is not null at the flush.
void FastForm::escribeCodigos(QByteArrayView bytes)
{
    if (m_preview || bytes.isEmpty()) {
        return;
    }
    escribe(bytes);
    m_salida->vacia();
}

// The port is stored before the first write, so that a failure in the opening codes can still be
// cleaned up by abandonaImpresora(). Clearing the flag makes the new run owe its closing codes.
void FastForm::abreImpresora(SalidaImpresion &salida)
{
    m_salida = &salida;
    m_finalesEscritos = false;
    escribeCodigos(bytesDeCodigos(m_op.codigoIni));
    escribeCodigosIniciales();
}

// The chosen codes leave in the order of the table as one write; if none apply, nothing is sent.
void FastForm::escribeCodigosIniciales()
{
    const Fuente &f = m_op.fuente;
    const CodigosImpresora &c = m_codigos;
    QByteArray codigos;
    const std::pair<TipoFuente, const QByteArray *> orden[] = {
        {TipoFuente::eNegrita, &c.negritaOn},     {TipoFuente::eItalica, &c.italicaOn},
        {TipoFuente::eComprimido, &c.comprimido}, {TipoFuente::eSubrayado, &c.subrayadoOn},
        {TipoFuente::eEject, &c.eject},           {TipoFuente::eAncho10, &c.ancho10},
        {TipoFuente::eAncho12, &c.ancho12},       {TipoFuente::eExtra1, &c.extra1},
        {TipoFuente::eExtra2, &c.extra2},         {TipoFuente::eReset, &c.reset},
        {TipoFuente::eLineas6, &c.lineas6},       {TipoFuente::eLineas8, &c.lineas8},
        {TipoFuente::eLandscape, &c.landscape},
    };
    for (const auto &[tipo, bytes] : orden) {
        if (ffTiene(f, tipo)) {
            codigos += *bytes;
        }
    }
    escribeCodigos(codigos);
}

void FastForm::escribeCodigosFinales()
{
    // Marked before the write: a failure here must not send the sequence a second time.
    m_finalesEscritos = true;
    // The form's own closing codes go last, after the reset, so that the reset cannot undo them.
    escribeCodigos(m_codigos.reset + m_codigos.ancho10 + bytesDeCodigos(m_op.codigoFin));
}

void FastForm::cierraImpresora()
{
    if (!m_finalesEscritos) {
        escribeCodigosFinales();
    }
    // The pointer is cleared before closing. If the close throws, the guard of the caller finds no
    // port and does not touch it again.
    SalidaImpresion *salida = std::exchange(m_salida, nullptr);
    if (salida != nullptr) {
        salida->cierra();
    }
}

// Runs from the scope guards, on success too, where the port is already gone and it returns at
// once. With a port still open it tries the closing codes if they were not attempted before, and
// then abandons the port whether or not they went through.
void FastForm::abandonaImpresora() noexcept
{
    if (m_salida == nullptr) {
        return;
    }
    if (!m_finalesEscritos) {
        try {
            escribeCodigosFinales();
        } catch (const Error &) {
            // The run's own failure is the one the user sees.
        }
    }
    std::exchange(m_salida, nullptr)->abandona();
}

// ---- Runs ----

void FastForm::generaReporte(SalidaImpresion &salida)
{
    reiniciaContadorReporte();
    m_paginaCopias = 0;
    m_preview = false;
    m_copias = std::max(1, m_op.numCopias);
    // Set before opening, so a failure in the opening codes is covered as well.
    const auto alFallar = qScopeGuard([this] { abandonaImpresora(); });
    abreImpresora(salida);
    // One turn may consume many rows: imprimeForma() stops on the last row of its group and next()
    // steps to the first row of the following one. Without detail lines each row makes a form.
    for (m_datos->first(); !m_datos->eof(); m_datos->next()) {
        imprimeForma();
    }
    escribeCodigosFinales();
    cierraImpresora();
}

void FastForm::subsecuentesAbreImpresora(SalidaImpresion &salida)
{
    reiniciaContadorReporte();
    m_paginaCopias = 0;
    m_preview = false;
    m_copias = std::max(1, m_op.numCopias);
    auto alFallar = qScopeGuard([this] { abandonaImpresora(); });
    abreImpresora(salida);
    // The port must stay open for the forms that follow, so the guard acts only if opening failed.
    alFallar.dismiss();
}

// Prints from the row the cursor is on, without going to the first. The group columns are still
// the positions found by preparaReporte(), so this data set must have the same column order.
void FastForm::subsecuentesGeneraReporte(ClientDataSet &datos)
{
    m_datos = &datos;
    m_preview = false;
    imprimeForma();
}

void FastForm::subsecuentesCierraImpresora()
{
    const auto alFallar = qScopeGuard([this] { abandonaImpresora(); });
    cierraImpresora();
}

// Only the form just built stays in m_preliminar. The final next() leaves the cursor on the first
// row of the following form, or at the end.
void FastForm::muestraForma()
{
    m_preliminar.clear();
    imprimeForma();
    m_datos->next();
}

void FastForm::iniciaPreliminar()
{
    // Must be set before the form is built, since it keeps the output away from the port, which
    // need not be open here.
    m_preview = true;
    reiniciaContadorReporte();
    m_paginaCopias = 0;
    m_copias = std::max(1, m_op.numCopias);
    m_preliminar.clear();
    m_datos->first();
    if (!m_datos->eof()) {
        muestraForma();
    }
}

bool FastForm::siguientePreliminar()
{
    if (m_datos->eof()) {
        return false;
    }
    muestraForma();
    return true;
}

// Forms are built only forwards, so reaching the last one means building the rest on the way. It
// stays in m_preliminar, and the page counter it reached is returned.
int FastForm::ultimoPreliminar()
{
    while (siguientePreliminar()) {
    }
    return obtieneContadorReporte();
}

// ---- One form ----

void FastForm::iniciaPagina()
{
    incrementaContadorReporte();
    for (std::size_t i = 1; i < m_columnas.size(); ++i) {
        // Resizing to 0 instead of clearing keeps the memory for the next page.
        m_renglones[i].resize(0);
        m_renglonesTexto[i].resize(0);
        m_columnas[i] = 1;
    }
    for (const CampoIRapida *c : m_encabezado) {
        imprimeCampo(*c, 0);
    }
}

void FastForm::imprimeForma()
{
    iniciaPagina();
    // The footer is left out when the detail says so, which happens in a preview whose rows do not
    // fit on the form.
    if (imprimeDetalle()) {
        for (const CampoIRapida *c : m_pie) {
            imprimeCampo(*c, 0);
        }
    }
    const int pagina = obtieneContadorReporte();
    // The preview shows its form whatever the page range says.
    if (m_preview || (pagina >= m_op.pagInicial && pagina <= m_op.pagFinal)) {
        emiteForma();
    }
}

// Prints rows until the group key changes or the data ends, and returns whether the footer goes on
// the form. With no detail lines or fields it leaves the cursor where it is, and the caller does
// the advancing.
bool FastForm::imprimeDetalle()
{
    m_rowDetalle = 0;
    const int h = m_op.lineasEncabezado;
    if (m_op.lineasDetalle <= 0 || m_detalle.empty()) {
        return true;
    }
    // The key is taken from the first row as displayed text, so values that look the same on paper
    // belong to the same group.
    for (std::size_t i = 0; i < m_llavesPos.size(); ++i) {
        m_llaves[i] = m_datos->fieldAt(m_llavesPos[i]).displayText();
    }
    const auto mismaLlave = [this] {
        for (std::size_t i = 0; i < m_llavesPos.size(); ++i) {
            if (m_datos->fieldAt(m_llavesPos[i]).displayText() != m_llaves[i]) {
                return false;
            }
        }
        return true;
    };
    const int alto = m_detalle.back()->top;
    bool pie = true;
    bool cambioLlave = false;
    while (!m_datos->eof()) {
        if (!mismaLlave()) {
            cambioLlave = true;
            break;
        }
        // A full page is emitted when printing, and the same group goes on under a new header. A
        // preview keeps the first page only: the rest of the group is read past without printing,
        // so the next form begins at the next key.
        if (m_rowDetalle >= m_op.lineasDetalle) {
            if (m_preview) {
                incrementaContadorReporte();
                pie = false;
            } else {
                emiteForma();
                iniciaPagina();
                m_rowDetalle = 0;
            }
        }
        if (pie) {
            for (const CampoIRapida *c : m_detalle) {
                if (c->banda == TipoBanda::tbDetalle || c->renglon == h + m_rowDetalle + 1) {
                    imprimeCampo(*c, h + m_rowDetalle);
                }
            }
            m_rowDetalle += alto;
        }
        m_datos->next();
    }
    if (cambioLlave) {
        // The row that broke the key belongs to the next form, and the callers advance after each
        // form. Without this step back the first row of each new group would be skipped.
        m_datos->prior();
    }
    // Fixed fields below the last row were not reached by the loop, so they print now. A base of
    // the line minus 1 plus a top of 1 gives their own line.
    for (const CampoIRapida *c : m_detalle) {
        if (c->banda != TipoBanda::tbDetalle && c->renglon > h + m_rowDetalle) {
            imprimeCampo(*c, c->renglon - 1);
        }
    }
    return pie;
}

void FastForm::imprimeCampo(const CampoIRapida &campo, int base)
{
    const int linea = base + campo.top;
    // Keeps the index inside the buffers; a field outside the form is dropped without notice.
    if (linea < 1 || linea > m_op.lineasForma) {
        return;
    }
    QString texto = campo.asTexto(*m_datos);
    // Measured before padding or cutting, because the end of the field is computed from its own
    // column and full length.
    const int largo = int(texto.size());
    int &libre = m_columnas[std::size_t(linea)];
    // A gap is filled with spaces and an overlap loses its start. On an empty line, 5 characters
    // at column 10 get nine spaces and leave column 15 free; a field at column 12 then loses its
    // first 3 characters.
    if (campo.columna > libre) {
        texto.prepend(QString(campo.columna - libre, QLatin1Char(' ')));
    } else if (campo.columna < libre) {
        texto.remove(0, libre - campo.columna);
    }
    // A text dropped whole by what the line already holds leaves the line where it was.
    libre = std::max(libre, campo.columna + largo);
    // The preview takes the text alone, without control codes or code page conversion. When
    // printing, the codes are added outside the column count, since they take no space on paper.
    if (m_preview) {
        m_renglonesTexto[std::size_t(linea)] += texto;
        return;
    }
    QByteArray &r = m_renglones[std::size_t(linea)];
    const Fuente &f = campo.fuente;
    const CodigosImpresora &c = m_codigos;
    if (ffTiene(f, TipoFuente::eNegrita)) {
        r += c.negritaOn;
    }
    if (ffTiene(f, TipoFuente::eItalica)) {
        r += c.italicaOn;
    }
    if (ffTiene(f, TipoFuente::eComprimido)) {
        r += c.comprimido;
    }
    if (ffTiene(f, TipoFuente::eSubrayado)) {
        r += c.subrayadoOn;
    }
    ffAgregaTexto(texto, r);
    if (ffTiene(f, TipoFuente::eNegrita)) {
        r += c.negritaOff;
    }
    if (ffTiene(f, TipoFuente::eItalica)) {
        r += c.italicaOff;
    }
    if (ffTiene(f, TipoFuente::eComprimido)) {
        // Compressed print is ended by selecting the width of 10, there being no closing code for
        // it in the set.
        r += c.ancho10;
    }
    if (ffTiene(f, TipoFuente::eSubrayado)) {
        r += c.subrayadoOff;
    }
}

// ---- Emitting a form ----

int FastForm::numeroCiclos(Currency total, int monto)
{
    // A total of 2500 in cycles of 1000 takes 3 copies, two full and one for the rest. A remainder
    // under one cent adds no copy, and a total up to the amount, zero and negative included, takes
    // one.
    const Currency m = Currency::fromInt(monto);
    if (monto <= 0 || total <= m) {
        return 1;
    }
    const qint64 veces = total.raw() / m.raw();
    const qint64 resto = total.raw() - veces * m.raw();
    return int(std::max<qint64>(1, veces)) + (resto >= Currency::kScale / 100 ? 1 : 0);
}

Currency FastForm::montoDeCiclo(Currency total, int monto, int copia)
{
    const Currency m = Currency::fromInt(monto);
    // Copies count from 1: for 2500 in cycles of 1000 they carry 1000, 1000 and 500. The product
    // is made in 64 bits so that large totals do not overflow.
    return std::min(m, total - Currency::fromInt(qint64(copia - 1) * monto));
}

Currency FastForm::totalCiclo() const
{
    const QString nombre = nombreColumnaPos(m_op.columnaConceptoCiclo);
    const Field *f = m_datos->findField(nombre);
    if (f == nullptr) {
        // A missing column stops the run instead of printing cycles of a zero amount.
        throw Error(
            QStringLiteral("El campo \"%1\" no tiene columna en el resultado del reporte").arg(nombre));
    }
    return f->asCurrency();
}

QString FastForm::textoCiclo(Currency monto) const
{
    const CampoIRapida *campo = m_op.campoCiclo;
    // A blank mask on the field counts as none, and the default one for decimals applies.
    const QString mascara = campo != nullptr && !campo->mascara.trimmed().isEmpty()
                                ? campo->mascara
                                : getMascaraDefault(TipoGlobal::tgFloat);
    const QString texto =
        formateaValorCampo(QString::number(monto.toDouble(), 'f', 4), mascara, TipoGlobal::tgFloat, false);
    return campo != nullptr ? ffAlinea(texto, campo->ancho, campo->justificacion) : texto;
}

QString FastForm::textoCicloLetra(Currency monto) const
{
    const CampoIRapida *campo = m_op.campoCLetra;
    const QString mascara = campo != nullptr && !campo->mascara.trimmed().isEmpty()
                                ? campo->mascara
                                : getMascaraDefault(TipoGlobal::tgTexto);
    // The asterisks are added before the mask and the alignment, so they count towards the width
    // and may be cut with the text.
    const QString letras =
        QStringLiteral("*** ") + montoConLetra(monto, QString(), true) + QStringLiteral(" ***");
    const QString texto = formateaValorCampo(letras, mascara, TipoGlobal::tgTexto, false);
    return campo != nullptr ? ffAlinea(texto, campo->ancho, campo->justificacion) : texto;
}

void FastForm::emiteForma()
{
    Currency total;
    if (m_op.montoCiclo > 0) {
        total = totalCiclo();
        // Replaces the number of copies for this form, since each total needs its own number of
        // cycles.
        m_copias = numeroCiclos(total, m_op.montoCiclo);
    }
    const bool ciclo = m_op.montoCiclo != 0;
    const QString marcaMonto = ffMarcador("&#", m_op.campoCiclo);
    const QString marcaLetra = ffMarcador("&%", m_op.campoCLetra);
    for (int copia = 1; copia <= m_copias; ++copia) {
        ++m_paginaCopias;
        int n = m_op.lineasForma;
        // The counter runs over the copies of the whole run, not of one form. With 66 lines, one
        // extra line and a compensation every 3 copies, the third and the sixth have 67 lines; the
        // extra ones are blank.
        if (m_op.compensaCada >= 1 && m_paginaCopias % m_op.compensaCada == 0) {
            n += m_op.lineasCompensa;
        }
        QString monto;
        QString letra;
        if (ciclo) {
            const Currency a = montoDeCiclo(total, m_op.montoCiclo, copia);
            monto = textoCiclo(a);
            letra = textoCicloLetra(a);
        }
        if (m_preview) {
            for (int l = 1; l <= n; ++l) {
                QString linea = l > m_op.lineasForma ? QString() : m_renglonesTexto[std::size_t(l)];
                if (ciclo) {
                    linea.replace(marcaMonto, monto, Qt::CaseInsensitive);
                    linea.replace(marcaLetra, letra, Qt::CaseInsensitive);
                }
                m_preliminar.append(linea);
            }
            continue;
        }
        m_salto.resize(0);
        for (int l = 1; l <= n; ++l) {
            if (l <= m_op.lineasForma) {
                const QByteArray &linea = m_renglones[std::size_t(l)];
                if (ciclo && (linea.contains("&#") || linea.contains("&%"))) {
                    // Works on a duplicate because the next copy needs the marks again for its own
                    // amount. Lines without marks skip this cost.
                    QByteArray cambiada = linea;
                    // The buffer already holds code page 850 bytes, so the amount is converted
                    // before it goes in; the marks are plain ASCII and match as they are.
                    cambiada.replace(marcaMonto.toLatin1(), encodeCodePage(monto, CodePage::Cp850));
                    cambiada.replace(marcaLetra.toLatin1(), encodeCodePage(letra, CodePage::Cp850));
                    m_salto += cambiada;
                } else {
                    m_salto += linea;
                }
            }
            m_salto += "\r\n";
        }
        // Each copy leaves as a single write, built in a member whose memory is reused.
        escribe(m_salto);
    }
}

} // namespace cardo
