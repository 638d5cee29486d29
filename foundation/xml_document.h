#pragma once

#include "foundation/xml_node.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cardo {

// An XML document held in memory: its declaration as written and its root element. It is read
// from text with Qt's stream reader (prefixes are kept as part of the names, and the blanks and
// line breaks that only lay out the children of an element are dropped) and written back with Qt's stream
// writer on one line, without indentation, after its declaration.
class XmlDocument final
{
public:
    // A document with only the declaration (which may be empty) and a root element of that name.
    XmlDocument(const QString &declaration, const QString &rootName);
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;
    ~XmlDocument();

    // The most attributes of one element, and the most characters of one start tag, that a
    // document may hold: a larger one is refused before it is read.
    static constexpr qsizetype kMaxAtributos = 2'000;
    static constexpr qsizetype kMaxEtiqueta = 16 * 1024 * 1024;

    // Reads a whole document. Text that is not well-formed XML raises an Error that gives the
    // line, the column and the reason; so does one beyond the bounds above.
    static std::unique_ptr<XmlDocument> parse(const QString &text);

    // The declaration exactly as it was written ("<?xml version=...?>"); empty when there is none.
    const QString &declaration() const { return m_declaration; }
    XmlNode *root() const { return m_root.get(); }

    // The text of the document as lines: the declaration, then the elements (which take more
    // than one line only where a text holds line breaks).
    QStringList lines() const;

private:
    XmlDocument() = default;

    QString m_declaration;
    std::unique_ptr<XmlNode> m_root;
};

} // namespace cardo
