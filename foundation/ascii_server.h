#pragma once

#include "foundation/code_page.h"

#include <QFile>
#include <QString>

namespace cardo {

// Reads a text file one line at a time (import files). Lines end with CR LF or LF, which are not
// part of the line, and are decoded from the ANSI code page (Windows-1252) unless another one is
// set (the payroll movements files are written in the OEM code page).
class AsciiServer
{
public:
    AsciiServer() = default;
    virtual ~AsciiServer();
    AsciiServer(const AsciiServer &) = delete;
    AsciiServer &operator=(const AsciiServer &) = delete;

    CodePage codePage() const { return m_codePage; }
    void setCodePage(CodePage page) { m_codePage = page; }

    // The line read last.
    const QString &data() const { return m_data; }
    // The file open; empty before the first open.
    const QString &fileName() const { return m_fileName; }
    // The size in bytes of the file when it was opened.
    qint64 fileSize() const { return m_fileSize; }
    qint64 bytes() const { return m_fileSize; }
    // The length in characters of the line read last.
    int recordSize() const { return int(m_data.size()); }
    // The file size divided by the length of the last line: an estimate for files of lines of one
    // length; 0 while no line of at least one character has been read.
    qint64 recordCount() const;
    bool endOfFile() const;
    bool used() const { return m_used; }

    // Opens the file and reads its first line; true when there was one. Raises "Archivo No Existe"
    // for a missing file, and the message that the file is held by another program when it
    // cannot be opened or read.
    bool open(const QString &fileName);
    // True with the next line in data(); false with data() empty at the end of the file.
    bool read();
    // The next bytes of the file as they are, at most maximo, for a reader that splits the lines
    // after open() itself; empty at the end of the file. Raises when the file cannot be read.
    QByteArray readRaw(qint64 maximo);
    void close();

private:
    QFile m_file;
    QString m_data;
    QString m_fileName;
    qint64 m_fileSize = 0;
    bool m_used = false;
    CodePage m_codePage = CodePage::Windows1252;
};

} // namespace cardo
