#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace cardo {

// The text of a settings file as lines, so that a file edited by hand keeps its comments, blank
// lines and layout when a value changes. Section and value names compare without regard to case;
// a name that appears twice resolves to its first occurrence. A value is the text after the first
// "=", trimmed; a value written in double or single quotes loses them, which is how values with
// blanks at either end are kept. Lines starting with ";" or "#" are comments; any other line that
// is neither a section header nor a value is kept and ignored.
class IniDocument final
{
public:
    // Reads UTF-8 (with or without a byte-order mark); text that is not UTF-8 is read as Latin-1.
    static IniDocument parse(const QByteArray &bytes);
    // UTF-8, with the line ends the file had ("\n" for a new file).
    QByteArray toBytes() const;

    std::optional<QString> value(const QString &section, const QString &name) const;
    // Replaces the value in place, or adds it at the end of its section, or adds the section at
    // the end of the file. The names must be storable (see the checks below).
    void setValue(const QString &section, const QString &name, const QString &value);
    bool removeValue(const QString &section, const QString &name);
    // Removes every header of the section and every line under them.
    bool removeSection(const QString &section);

    // Section names as first written, once each, in file order (empty sections included).
    QStringList sectionNames() const;
    // The value names of the section, once each, in file order.
    QStringList valueNames(const QString &section) const;
    QList<QPair<QString, QString>> values(const QString &section) const;

    // What a line of the file cannot hold; the empty text when the name or value can be stored.
    static QString problemaNombreSeccion(const QString &section);
    static QString problemaNombreValor(const QString &name);
    static QString problemaValor(const QString &value);

private:
    enum class LineKind { other, section, value };
    struct Line
    {
        LineKind kind = LineKind::other;
        QString text;  // the line as read or written
        QString name;  // section or value name, trimmed
        QString value; // a value line's value, without its quotes
    };

    qsizetype findValue(const QString &section, const QString &name) const;
    static QString encodeValue(const QString &value);

    QList<Line> m_lines;
    bool m_crlf = false;
    bool m_finalLineEnd = true;
};

} // namespace cardo
