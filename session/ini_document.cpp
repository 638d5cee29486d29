#include "session/ini_document.h"

#include "foundation/text_utils.h"

#include <QStringDecoder>

namespace cardo {

namespace {

bool iniDocIsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QString iniDocUnquote(const QString &text)
{
    if (text.size() >= 2 && iniDocIsQuote(text.front()) && text.back() == text.front()) {
        return text.mid(1, text.size() - 2);
    }
    return text;
}

bool iniDocHasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

} // namespace

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    QByteArray data = bytes;
    // Every byte order mark in front goes: one left in the text would be written as the file's
    // first bytes and dropped on the next read, so the file would read differently once written.
    while (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        text = QString::fromLatin1(data);
    }

    IniDocument doc;
    if (text.isEmpty()) {
        return doc;
    }
    doc.m_crlf = text.contains(QStringLiteral("\r\n"));
    doc.m_finalLineEnd = text.endsWith(QLatin1Char('\n'));
    QStringList rawLines = text.split(QLatin1Char('\n'));
    if (doc.m_finalLineEnd) {
        rawLines.removeLast();
    }
    doc.m_lines.reserve(rawLines.size());
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QString &raw = rawLines[i];
        // Only a line that a "\n" ends has a "\r\n": a last line without one keeps its "\r",
        // so that writing the document and reading it again gives the same lines.
        if ((doc.m_finalLineEnd || i + 1 < rawLines.size()) && raw.endsWith(QLatin1Char('\r'))) {
            raw.chop(1);
        }
        Line line;
        line.text = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
            line.kind = LineKind::section;
            line.name = (close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1)).trimmed();
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';')) &&
                   !trimmed.startsWith(QLatin1Char('#'))) {
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            if (eq > 0) {
                line.name = trimmed.left(eq).trimmed();
                if (!line.name.isEmpty()) {
                    line.kind = LineKind::value;
                    line.value = iniDocUnquote(trimmed.mid(eq + 1).trimmed());
                }
            }
        }
        doc.m_lines.append(std::move(line));
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    const QString end = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        text += m_lines.at(i).text;
        if (i + 1 < m_lines.size() || m_finalLineEnd) {
            text += end;
        }
    }
    return text.toUtf8();
}

qsizetype IniDocument::findValue(const QString &section, const QString &name) const
{
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == LineKind::section) {
            inSection = textosIguales(line.name, section);
        } else if (inSection && line.kind == LineKind::value && textosIguales(line.name, name)) {
            return i;
        }
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &name) const
{
    const qsizetype at = findValue(section, name);
    if (at < 0) {
        return std::nullopt;
    }
    return m_lines.at(at).value;
}

QString IniDocument::encodeValue(const QString &value)
{
    // Quotes keep what reading would strip: blanks at either end, or quotes around the value.
    const bool quote = !value.isEmpty() &&
                       (value.front().isSpace() || value.back().isSpace() ||
                        (value.size() >= 2 && iniDocIsQuote(value.front()) && value.back() == value.front()));
    return quote ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

void IniDocument::setValue(const QString &section, const QString &name, const QString &value)
{
    const qsizetype at = findValue(section, name);
    if (at >= 0) {
        Line &line = m_lines[at];
        line.value = value;
        line.text = line.name + QLatin1Char('=') + encodeValue(value);
        return;
    }
    Line line;
    line.kind = LineKind::value;
    line.name = name;
    line.value = value;
    line.text = name + QLatin1Char('=') + encodeValue(value);

    // After the last value of the section's first block, so that comments and blank lines that
    // separate it from the next section stay where they are.
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &current = m_lines.at(i);
        if (current.kind == LineKind::section) {
            if (inSection) {
                break;
            }
            inSection = textosIguales(current.name, section);
            if (inSection) {
                insertAt = i + 1;
            }
        } else if (inSection && current.kind == LineKind::value) {
            insertAt = i + 1;
        }
    }
    if (insertAt < 0) {
        Line header;
        header.kind = LineKind::section;
        header.name = section;
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        m_finalLineEnd = true;
        m_lines.append(std::move(header));
        m_lines.append(std::move(line));
        return;
    }
    if (insertAt == m_lines.size()) {
        m_finalLineEnd = true;
    }
    m_lines.insert(insertAt, std::move(line));
}

bool IniDocument::removeValue(const QString &section, const QString &name)
{
    const qsizetype at = findValue(section, name);
    if (at < 0) {
        return false;
    }
    m_lines.removeAt(at);
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    bool removed = false;
    bool inSection = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (Line &line : m_lines) {
        if (line.kind == LineKind::section) {
            inSection = textosIguales(line.name, section);
        }
        if (inSection) {
            removed = true;
        } else {
            kept.append(std::move(line));
        }
    }
    m_lines = std::move(kept);
    return removed;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == LineKind::section && !names.contains(line.name, Qt::CaseInsensitive)) {
            names.append(line.name);
        }
    }
    return names;
}

QStringList IniDocument::valueNames(const QString &section) const
{
    QStringList names;
    for (const auto &pair : values(section)) {
        names.append(pair.first);
    }
    return names;
}

QList<QPair<QString, QString>> IniDocument::values(const QString &section) const
{
    QList<QPair<QString, QString>> result;
    QStringList seen;
    bool inSection = false;
    for (const Line &line : m_lines) {
        if (line.kind == LineKind::section) {
            inSection = textosIguales(line.name, section);
        } else if (inSection && line.kind == LineKind::value &&
                   !seen.contains(line.name, Qt::CaseInsensitive)) {
            seen.append(line.name);
            result.append({line.name, line.value});
        }
    }
    return result;
}

QString IniDocument::problemaNombreSeccion(const QString &section)
{
    if (section.trimmed().isEmpty()) {
        return QStringLiteral("la sección no tiene nombre");
    }
    if (section != section.trimmed()) {
        return QStringLiteral("el nombre de la sección empieza o termina con espacios");
    }
    if (iniDocHasLineBreak(section) || section.contains(QLatin1Char(']'))) {
        return QStringLiteral("el nombre de la sección contiene un salto de línea o \"]\"");
    }
    return {};
}

QString IniDocument::problemaNombreValor(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("el valor no tiene nombre");
    }
    if (name != name.trimmed()) {
        return QStringLiteral("el nombre del valor empieza o termina con espacios");
    }
    if (iniDocHasLineBreak(name) || name.contains(QLatin1Char('='))) {
        return QStringLiteral("el nombre del valor contiene un salto de línea o \"=\"");
    }
    if (name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';')) ||
        name.startsWith(QLatin1Char('#'))) {
        return QStringLiteral("el nombre del valor empieza con \"[\", \";\" o \"#\"");
    }
    return {};
}

QString IniDocument::problemaValor(const QString &value)
{
    if (iniDocHasLineBreak(value)) {
        return QStringLiteral("el valor contiene un salto de línea");
    }
    return {};
}

} // namespace cardo
