/*
 * Sends each line to disk through a file object that lives for one call, so no handle stays open
 * between lines.
 */
#include "foundation/ascii_log.h"

#include "foundation/code_page.h"

#include <QFile>

namespace cardo {

void AsciiLog::init(const QString &fileName)
{
    m_logFileName = fileName;
    m_errors = 0;
    m_events = 0;
}

void AsciiLog::writeTexto(const QString &texto)
{
    if (m_logFileName.isEmpty()) {
        return;
    }
    QFile file(m_logFileName);
    // Append keeps the earlier lines and creates a missing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    QByteArray bytes = encodeCodePage(texto, CodePage::Windows1252);
    bytes.append("\r\n");
    file.write(bytes);
    file.close();
}

} // namespace cardo
