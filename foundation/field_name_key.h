#pragma once

#include <QString>

namespace cardo {

// The key a field is found by whatever the case of its name: the name case-folded. Names of
// plain ASCII letters, nearly all of them, are folded here without going through Unicode's tables.
inline QString foldedFieldName(const QString &name)
{
    const QChar *chars = name.constData();
    const qsizetype size = name.size();
    bool upper = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 0x80) {
            return name.toCaseFolded();
        }
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    if (!upper) {
        return name;
    }
    QString folded(size, Qt::Uninitialized);
    QChar *out = folded.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    return folded;
}

} // namespace cardo
