#pragma once

#include <QByteArrayView>
#include <QJsonDocument>

namespace cardo {

// Large replies (data packets of megabytes in one Base64 text) parsed faster than
// QJsonDocument::fromJson, which reads a long text one character at a time: texts without
// escapes are found sixteen bytes at a time and taken over as Latin-1, without a UTF-16 copy.
//
// Strict JSON whose top level is an object or an array; the document is the one Qt's parser
// gives. Anything it does not take (malformed JSON, invalid UTF-8, a lone surrogate escape,
// numbers outside the double range, nesting deeper than Qt allows) makes it answer false and
// leave the document alone: the caller then parses with Qt, which reports the error.
bool parseLargeJson(QByteArrayView text, QJsonDocument &document);

// From this size on the wire parses with parseLargeJson. Qt's parser copies a text with an escape
// one character at a time, and a Base64 packet has a "\/" every 64 characters: a reply of a
// few hundred rows already pays for it. Below this size a reply is a few members, where both are
// alike.
constexpr qsizetype kLargeJsonBytes = 16 * 1024;

} // namespace cardo
