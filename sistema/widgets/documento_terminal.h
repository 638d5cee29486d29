#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace cardo {

// The configuration document of a terminal (TE_XML): a document element "properties" whose
// children hold the settings as their text. Reading takes the first child of each name (a missing
// one reads empty; entities and CDATA read as the text they stand for). Writing edits the text as
// it stands: the content of each element is replaced by its value written as character data, a
// self-closing element keeps its attributes and gets the value, a missing element is added at the
// end of "properties"; everything else (declaration, comments, attributes, unknown elements, the
// layout) stays as it was. A text that is not such a document is refused with an Error that says
// why, and a write whose result would not read back every value is refused too.
class DocumentoTerminal final
{
public:
    // Throws Error when the text is not a well-formed document with a "properties" element.
    static DocumentoTerminal lee(const QString &texto);

    // The text of the first child with that name; empty when there is none.
    QString valor(const QString &elemento) const;
    bool tiene(const QString &elemento) const;

    // The text with the values written, in the order given. Throws Error as lee does, or when a
    // value would not read back as given.
    static QString escribe(const QString &texto, const std::vector<std::pair<QString, QString>> &valores);

    // The text with the contents of the elements named replaced by asterisks, for showing; a text
    // that cannot be read is masked line by line as far as its tags can be found.
    static QString oculta(const QString &texto, const QStringList &elementos);

    // Ampersand, less-than and greater-than as their predefined entities.
    static QString escapa(const QString &valor);

private:
    std::vector<std::pair<QString, QString>> m_valores;
};

} // namespace cardo
