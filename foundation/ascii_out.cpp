#include "foundation/ascii_out.h"

#include "foundation/code_page.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QFileInfo>
#include <QtDebug>

#include <exception>

namespace cardo {

static const QString kAsciiOutCaptionExiste = QString::fromUtf8("¡ Archivo Ya Existe !");
static const QString kAsciiOutPreguntaSobreescribir = QString::fromUtf8("¿ Desea Sobreescribirlo ?");
static const QString kAsciiOutCaptionError = QString::fromUtf8("¡ Error Al Crear Archivo ASCII !");
static const QString kAsciiOutErrorAbrir = QStringLiteral("Error Al Abrir Archivo ");
static const QString kAsciiOutErrorEscribir = QStringLiteral("Error Al Escribir Archivo ");
static const QString kAsciiOutErrorGuardar = QStringLiteral("Error Al Guardar Archivo ");

// The bytes of the text in the code page, or an empty result with the first character that the
// code page cannot hold. The tables write such a character as "?", so a text holds only when its
// bytes read back as the same text.
static bool asciiOutCodifica(const QString &text, CodePage page, QByteArray &bytes, QString &sinByte)
{
    bytes = encodeCodePage(text, page);
    if (decodeCodePage(bytes, page) == text) {
        return true;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (decodeCodePage(encodeCodePage(c, page), page) != c) {
            sinByte = c;
            break;
        }
        i += n - 1;
    }
    bytes.clear();
    return false;
}

AsciiOut::AsciiOut() = default;

AsciiOut::~AsciiOut()
{
    if (!m_file) {
        return;
    }
    if (std::uncaught_exceptions() > m_uncaughtAlAbrir) {
        m_file->cancelWriting();
        m_file.reset();
        return;
    }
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
        cierra();
    } catch (const Error &failure) {
        error = failure.message();
    }
    m_name = fileName;
    m_renglones = 0;
    m_renglon.clear();
    m_campoEnRenglon = false;
    if (error.isEmpty() && fileName.isEmpty()) {
        error = QString::fromUtf8("El nombre del archivo está vacío");
    }
    if (error.isEmpty()) {
        if (QFileInfo(fileName).isFile() && !canOverwrite) {
            const QString texto = QStringLiteral("El Archivo ") + fileName + QStringLiteral(" Ya Existe\n") +
                                  kAsciiOutPreguntaSobreescribir;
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
    const std::unique_ptr<QSaveFile> file = std::move(m_file);
    if (!file->commit()) {
        throw Error(kAsciiOutErrorGuardar + m_name + QStringLiteral(": ") + file->errorString());
    }
}

void AsciiOut::abandonaArchivo(const QString &error)
{
    m_file->cancelWriting();
    m_file.reset();
    throw Error(kAsciiOutErrorEscribir + m_name + QStringLiteral(": ") + error);
}

QByteArray AsciiOut::bytesDeRenglon(const QString &renglon) const
{
    QByteArray bytes;
    QString sinByte;
    if (m_oemConvert && asciiOutCodifica(renglon, CodePage::Cp850, bytes, sinByte)) {
        return bytes;
    }
    if (!asciiOutCodifica(renglon, CodePage::Windows1252, bytes, sinByte)) {
        throw Error(kAsciiOutErrorEscribir + m_name + QString::fromUtf8(": el carácter «") + sinByte +
                    QString::fromUtf8("» no existe en la página de códigos del archivo"));
    }
    return bytes;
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
    QByteArray bytes = bytesDeRenglon(renglon);
    bytes.append("\r\n");
    if (m_file->write(bytes) != bytes.size()) {
        abandonaArchivo(m_file->errorString());
    }
    ++m_renglones;
}

void AsciiOut::renglonBegin()
{
    m_renglon.clear();
    m_campoEnRenglon = false;
}

void AsciiOut::addCampo(const QString &texto)
{
    if (m_campoEnRenglon) {
        m_renglon.append(m_separador);
    }
    m_renglon.append(texto);
    m_campoEnRenglon = true;
}

QString AsciiOut::campoDelimitado(const QString &texto) const
{
    if (m_delimitador.isEmpty()) {
        return texto;
    }
    QString doubled = texto;
    doubled.replace(m_delimitador, m_delimitador + m_delimitador);
    return m_delimitador + doubled + m_delimitador;
}

void AsciiOut::agregaCampoString(const QString &texto)
{
    addCampo(campoDelimitado(texto));
}

void AsciiOut::agregaFijoString(const QString &texto, int ancho)
{
    addCampo(rellenaDerEspacios(texto, ancho));
}

void AsciiOut::renglonEnd()
{
    agregaRenglon(m_renglon);
}

} // namespace cardo
