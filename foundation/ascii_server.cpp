#include "foundation/ascii_server.h"

#include "foundation/code_page.h"
#include "foundation/error.h"

#include <QFileInfo>

namespace cardo {

static const QString kAsciiServerNoExiste = QStringLiteral("Archivo No Existe");

static Error asciiServerArchivoOcupado(const QString &fileName)
{
    return Error(QStringLiteral("El archivo \"") + QFileInfo(fileName).fileName() +
                 QString::fromUtf8("\" está abierto en otra aplicación, cierre e intente de nuevo"));
}

AsciiServer::~AsciiServer()
{
    close();
}

qint64 AsciiServer::recordCount() const
{
    const int size = recordSize();
    return size >= 1 ? m_fileSize / size : 0;
}

bool AsciiServer::endOfFile() const
{
    return !m_used || m_file.atEnd();
}

bool AsciiServer::open(const QString &fileName)
{
    close();
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile()) {
        throw Error(kAsciiServerNoExiste);
    }
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly)) {
        throw asciiServerArchivoOcupado(fileName);
    }
    m_fileSize = info.size();
    m_used = true;
    m_fileName = fileName;
    try {
        return read();
    } catch (const Error &) {
        close();
        throw asciiServerArchivoOcupado(fileName);
    }
}

bool AsciiServer::read()
{
    m_data.clear();
    if (!m_used || m_file.atEnd()) {
        return false;
    }
    m_file.unsetError();
    QByteArray line = m_file.readLine();
    if (line.isEmpty() && m_file.error() != QFileDevice::NoError) {
        throw Error(QStringLiteral("Error Al Leer Archivo ") + m_fileName + QStringLiteral(": ") +
                    m_file.errorString());
    }
    if (line.endsWith('\n')) {
        line.chop(1);
    }
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    m_data = decodeCodePage(line, m_codePage);
    return true;
}

QByteArray AsciiServer::readRaw(qint64 maximo)
{
    if (!m_used || m_file.atEnd()) {
        return {};
    }
    m_file.unsetError();
    QByteArray bytes = m_file.read(maximo);
    if (bytes.isEmpty() && m_file.error() != QFileDevice::NoError) {
        throw Error(QStringLiteral("Error Al Leer Archivo ") + m_fileName + QStringLiteral(": ") +
                    m_file.errorString());
    }
    return bytes;
}

void AsciiServer::close()
{
    if (m_file.isOpen()) {
        m_file.close();
    }
    m_used = false;
}

} // namespace cardo
