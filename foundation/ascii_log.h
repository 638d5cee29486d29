#pragma once

#include "foundation/ascii_server.h"

#include <QString>

namespace cardo {

// Appends lines to a log file (the report generator's log). The file is opened for each line and
// closed again, and writing never raises: a log that cannot be written loses its lines.
class AsciiLog : public AsciiServer
{
public:
    // Sets the log's file and sets both counters to 0.
    void init(const QString &fileName);
    // Appends the text as one line ending in CR LF, in the ANSI code page (a character that it
    // cannot hold is written as "?"); nothing when no file is set.
    virtual void writeTexto(const QString &texto);

    int errors() const { return m_errors; }
    int events() const { return m_events; }
    const QString &logFileName() const { return m_logFileName; }

private:
    QString m_logFileName;
    int m_errors = 0;
    int m_events = 0;
};

} // namespace cardo
