#pragma once

// Readable failure messages for Qt values in GoogleTest assertions. Every test source gets this
// header through the compiler's -include, so the printers are always in scope.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toUtf8().constData() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "QByteArray(\"" << bytes.toHex(' ').constData() << "\")";
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", \"" : "\"") << list.at(i).toUtf8().constData() << '"';
    }
    *os << ']';
}
