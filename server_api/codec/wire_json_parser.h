#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <memory>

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

// ---- Long texts kept out of the document ----
// A data packet travels as one Base64 text of megabytes. Held in a QJsonDocument it is copied
// twice over (to UTF-16 and back to Qt's 8-bit storage), and read back the same way. Parsed with
// a LongTextsHandle, every string value of at least kLongTextBytes that holds only Base64
// characters and the escape "\/" stays where it is in the parsed bytes (shared, not copied), and
// the document holds a short stand-in text in its place. The stand-in starts with a lone
// surrogate, which no parsed text can hold, so it is never taken for a text that came.
//
// The codec's decoders (json_values.h), RequestReader and the reply readers see through the
// stand-ins: a text that decodes as Base64 is decoded while it is parsed (in the pass that checks
// it) and its bytes kept with it; another is decoded straight from the parsed bytes when read; any
// other reading gets the text (wireText). The texts live as long as a handle to them; a stand-in whose texts
// are gone reads as itself, which no Base64 decoder takes.
class LongTexts;
using LongTextsHandle = std::shared_ptr<const LongTexts>;

constexpr qsizetype kLongTextBytes = 64 * 1024;

// As parseLargeJson; when it answers true, longTexts holds the texts kept out (null when none).
// With a variantDepth above 0, the long variant arrays below are kept out as well.
bool parseLargeJson(const QByteArray &text, QJsonDocument &document, LongTextsHandle *longTexts,
                    int variantDepth = 0);
// The same over a text the caller gives up. When text is not shared, each long text that decodes
// as Base64 is decoded over its own characters once the whole document is parsed, and its bytes
// (LongTextBytes::decoded) are a view of text's buffer: a packet costs no second buffer beside
// the reply it came in. When it answers false, text is left as it came.
bool parseLargeJson(QByteArray &&text, QJsonDocument &document, LongTextsHandle *longTexts,
                    int variantDepth = 0);

// The bytes of a long text that a stand-in names: those between its quotes as the wire has them
// (each "/" may be written "\/", nothing else is escaped) and the count of its characters.
struct LongTextBytes
{
    QByteArray source; // the whole parsed text, shared
    qsizetype begin = 0;
    qsizetype size = 0;
    qsizetype length = 0;     // characters once the escapes are undone
    QByteArray decoded;       // the Base64 text's bytes when it was decoded as it was parsed, else null
    bool overwritten = false; // decoded over its characters: raw() holds its bytes, not the text

    // The text as the wire has it; not for a text decoded over its characters.
    QByteArrayView raw() const { return QByteArrayView(source).sliced(begin, size); }
};
// False for a text that is no stand-in, or one whose texts are gone.
bool findLongText(QStringView text, LongTextBytes &bytes);
// The long text itself, its escapes undone.
QString longTextString(const LongTextBytes &bytes);
// The text of a string value: a stand-in gives the long text it names (a QString built once
// here), any other value toString().
QString wireText(const QJsonValue &value);

// ---- Long variant arrays kept out of the document ----
// A query description or any other array of arrays travels as a variant object of thousands of
// small element objects; built into a QJsonDocument it costs many times what reading it does.
// With a variantDepth, each member of an object at that depth (1: the top-level object, 2: an
// object member of it) whose value is a variant object as the writer gives it ({"Content": ...,
// "tipo": "VarArray" or "VarArrayC"}, compact, ASCII only) and at least kLongVariantBytes long
// is checked as JSON and stays in the parsed bytes; the document holds a stand-in text as for
// long texts, which jsonToOleVariant reads straight from the bytes. A reply's readers read
// variant members only through jsonToOleVariant, so the client's replies keep them out at the
// depth of their members.
constexpr qsizetype kLongVariantBytes = 8 * 1024;
// False for a text that is no stand-in of a variant object, or one whose texts are gone; the
// bytes are the whole object then (length unused).
bool findLongVariant(QStringView text, LongTextBytes &bytes);

} // namespace cardo
