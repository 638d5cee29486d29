/*
 * Gathers encoded lines in memory and passes them in blocks to a QSaveFile, which replaces the
 * target only when cierra() commits it. Text lines go from renglonBegin() through the field
 * methods to renglonEnd(), which encodes them; ready bytes go through reservaRenglon() and
 * terminaRenglon(). Both routes share m_bytes, where m_finLineas marks the end of the whole lines
 * and whatever lies beyond it is spare room or an unfinished line. A failed block write abandons
 * the file, and later lines raise until abre() succeeds again.
 */
#include "foundation/ascii_out.h"

#include "foundation/code_page.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <exception>

namespace cardo {

static const QString kAsciiOutCaptionExiste = QString::fromUtf8("¡ Archivo Ya Existe !");
static const QString kAsciiOutPreguntaSobreescribir = QString::fromUtf8("¿ Desea Sobreescribirlo ?");
static const QString kAsciiOutCaptionError = QString::fromUtf8("¡ Error Al Crear Archivo ASCII !");
static const QString kAsciiOutErrorAbrir = QStringLiteral("Error Al Abrir Archivo ");
static const QString kAsciiOutErrorEscribir = QStringLiteral("Error Al Escribir Archivo ");
static const QString kAsciiOutErrorGuardar = QStringLiteral("Error Al Guardar Archivo ");

// The lines' bytes gathered before they go to the file: a write per block, not per line.
static constexpr qsizetype kAsciiOutBloque = 64 * 1024;

// The character at i: two code units for a pair.
static QString asciiOutCaracter(const QString &text, qsizetype i)
{
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return text.mid(i, n);
}

AsciiOut::AsciiOut() = default;

AsciiOut::~AsciiOut()
{
    if (!m_file) {
        return;
    }
    // More exceptions in flight than at opening means that this writer is being unwound by a
    // failure, so the partial file is dropped. A writer opened during another unwinding starts at
    // 1, and 1 > 1 is false, so it still commits.
    if (std::uncaught_exceptions() > m_uncaughtAlAbrir) {
        m_file->cancelWriting();
        m_file.reset();
        return;
    }
    // An exception must not leave a destructor, so a failed close is only logged.
    try {
        cierra();
    } catch (const Error &error) {
        qWarning().noquote() << error.message();
    }
}

bool AsciiOut::abre(const QString &fileName, bool canOverwrite)
{
    QString error;
    try {
        // The previous file is finished first; if that fails, the new one is not opened and the
        // error is reported below.
        cierra();
    } catch (const Error &failure) {
        error = failure.message();
    }
    // Set after cierra(), whose messages must still give the previous file's name.
    m_name = fileName;
    m_renglones = 0;
    m_renglon.resize(0);
    m_bytes.resize(0);
    m_finLineas = 0;
    m_campoEnRenglon = false;
    if (error.isEmpty() && fileName.isEmpty()) {
        error = QString::fromUtf8("El nombre del archivo está vacío");
    }
    if (error.isEmpty()) {
        if (QFileInfo(fileName).isFile() && !canOverwrite) {
            const QString texto = QStringLiteral("El Archivo ") + fileName + QStringLiteral(" Ya Existe\n") +
                                  kAsciiOutPreguntaSobreescribir;
            // Without a confirmation handler the answer counts as no. A refusal returns false
            // without calling the error handler.
            if (!m_confirma || !m_confirma(kAsciiOutCaptionExiste, texto)) {
                return false;
            }
        }
        auto file = std::make_unique<QSaveFile>(fileName);
        if (file->open(QIODevice::WriteOnly)) {
            m_file = std::move(file);
            m_uncaughtAlAbrir = std::uncaught_exceptions();
            return true;
        }
        error = file->errorString();
    }
    if (m_avisaError) {
        m_avisaError(kAsciiOutCaptionError, kAsciiOutErrorAbrir + fileName, error);
    }
    return false;
}

void AsciiOut::cierra()
{
    if (!m_file) {
        return;
    }
    // Taking the file out of the member leaves the writer closed whatever happens next, and a
    // second cierra() does nothing.
    const std::unique_ptr<QSaveFile> file = std::move(m_file);
    // Cuts off the spare room and any unfinished line, so only whole lines are written.
    m_bytes.resize(m_finLineas);
    const bool escrito = m_bytes.isEmpty() || file->write(m_bytes) == m_bytes.size();
    m_bytes.resize(0);
    m_finLineas = 0;
    if (!escrito) {
        // Read before cancelling, so that the message describes the failed write.
        const QString error = file->errorString();
        file->cancelWriting();
        throw Error(kAsciiOutErrorEscribir + m_name + QStringLiteral(": ") + error);
    }
    if (!file->commit()) {
        throw Error(kAsciiOutErrorGuardar + m_name + QStringLiteral(": ") + file->errorString());
    }
}

// Needs an open file. The block is lost along with everything written before it, and the target
// keeps its earlier content.
void AsciiOut::abandonaArchivo(const QString &error)
{
    m_bytes.resize(0);
    m_finLineas = 0;
    m_file->cancelWriting();
    m_file.reset();
    throw Error(kAsciiOutErrorEscribir + m_name + QStringLiteral(": ") + error);
}

void AsciiOut::bytesDeRenglon(const QString &renglon)
{
    // A negative result means that the whole line was encoded; otherwise it is the position of a
    // character without a byte. The choice is made line by line, so one file can hold lines in
    // both code pages.
    if (m_oemConvert && appendCodePage(renglon, CodePage::Cp850, m_bytes) < 0) {
        return;
    }
    const qsizetype sinByte = appendCodePage(renglon, CodePage::Windows1252, m_bytes);
    if (sinByte >= 0) {
        throw Error(kAsciiOutErrorEscribir + m_name + QString::fromUtf8(": el carácter «") +
                    asciiOutCaracter(renglon, sinByte) +
                    QString::fromUtf8("» no existe en la página de códigos del archivo"));
    }
}

void AsciiOut::exigeAbierto() const
{
    if (!m_file) {
        throw Error(kAsciiOutErrorEscribir + m_name + QString::fromUtf8(": el archivo no está abierto"));
    }
}

void AsciiOut::agregaRenglon(const QString &renglon)
{
    exigeAbierto();
    // The encoder appends at the end, so spare room or the remains of a failed line must go first.
    m_bytes.resize(m_finLineas);
    bytesDeRenglon(renglon);
    cierraRenglon();
}

char *AsciiOut::reservaRenglon(qsizetype maximo)
{
    exigeAbierto();
    // The pending bytes keep the room of a block and a line past the whole lines: a line then
    // only moves their end.
    const qsizetype hace = m_finLineas + maximo + 2;
    // The 2 is for CR LF. For a maximum of 80 the buffer grows to 65536 + 82 = 65618 bytes; whole
    // lines stay below 65536 between calls, so later lines of that size need at most 65617 and do
    // not resize it.
    if (m_bytes.size() < hace) {
        m_bytes.resize(std::max(hace, kAsciiOutBloque + maximo + 2));
    }
    return m_bytes.data() + m_finLineas;
}

void AsciiOut::agregaRenglonBytes(QByteArrayView bytes)
{
    // The bytes are copied as they are, with no code page conversion.
    char *destino = reservaRenglon(bytes.size());
    std::copy(bytes.begin(), bytes.end(), destino);
    terminaRenglon(destino + bytes.size());
}

void AsciiOut::terminaRenglon(const char *fin)
{
    // fin must lie in the room given by the last reservaRenglon(); its offset gives a writable
    // pointer to the same place.
    char *p = m_bytes.data() + (fin - m_bytes.constData());
    *p++ = '\r';
    *p++ = '\n';
    m_finLineas = p - m_bytes.constData();
    ++m_renglones;
    if (m_finLineas >= kAsciiOutBloque) {
        escribeBloque();
    }
}

void AsciiOut::cierraRenglon()
{
    m_bytes.append("\r\n", 2);
    m_finLineas = m_bytes.size();
    ++m_renglones;
    if (m_finLineas >= kAsciiOutBloque) {
        escribeBloque();
    }
}

void AsciiOut::escribeBloque()
{
    // Writes up to m_finLineas and not the buffer's size, which may include spare room. A short
    // write counts as a failure.
    const bool escrito = m_file->write(m_bytes.constData(), m_finLineas) == m_finLineas;
    m_finLineas = 0;
    if (!escrito) {
        abandonaArchivo(m_file->errorString());
    }
}

void AsciiOut::renglonBegin()
{
    // The line's buffer keeps its room from one line to the next.
    m_renglon.resize(0);
    m_campoEnRenglon = false;
}

void AsciiOut::marcaCampo()
{
    // A flag is used because an empty buffer does not prove that there was no field: an empty
    // first field followed by "A" must give ",A".
    if (m_campoEnRenglon) {
        m_renglon.append(m_separador);
    }
    m_campoEnRenglon = true;
}

void AsciiOut::addCampo(const QString &texto)
{
    marcaCampo();
    m_renglon.append(texto);
}

QString AsciiOut::campoDelimitado(const QString &texto) const
{
    if (m_delimitador.isEmpty()) {
        return texto;
    }
    QString doubled = texto;
    // Doubling lets a reader tell a quote in the text from the closing one: with a double quote as
    // delimiter, 5" becomes "5""".
    doubled.replace(m_delimitador, m_delimitador + m_delimitador);
    return m_delimitador + doubled + m_delimitador;
}

void AsciiOut::agregaCampoString(const QString &texto)
{
    marcaCampo();
    if (m_delimitador.isEmpty()) {
        m_renglon.append(texto);
        return;
    }
    m_renglon.append(m_delimitador);
    // Gives the same field as campoDelimitado(), but copies the text only when it has a delimiter
    // to double.
    if (texto.contains(m_delimitador)) {
        QString doubled = texto;
        doubled.replace(m_delimitador, m_delimitador + m_delimitador);
        m_renglon.append(doubled);
    } else {
        m_renglon.append(texto);
    }
    m_renglon.append(m_delimitador);
}

void AsciiOut::agregaFijoString(const QString &texto, int ancho)
{
    addCampo(rellenaDerEspacios(texto, ancho));
}

void AsciiOut::renglonEnd()
{
    // The buffer is not emptied here; renglonBegin() must come before the next line's fields.
    agregaRenglon(m_renglon);
}

} // namespace cardo
