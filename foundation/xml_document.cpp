#include "foundation/xml_document.h"

#include "foundation/error.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace cardo {

namespace {

[[noreturn]] void xmlDocParseError(const QXmlStreamReader &reader, const QString &reason)
{
    throw Error(QStringLiteral("El texto XML no es válido (línea %1, columna %2): %3")
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber())
                    .arg(reason));
}

// Only blanks, tabs and line breaks: the layout between the children of an element.
bool xmlDocIsBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') {
            return false;
        }
    }
    return true;
}

void xmlDocWriteNode(QXmlStreamWriter &writer, const XmlNode &node)
{
    writer.writeStartElement(node.name());
    for (const XmlNode::Attribute &a : node.attributes()) {
        writer.writeAttribute(a.first, a.second);
    }
    if (!node.text().isEmpty()) {
        writer.writeCharacters(node.text());
    }
    for (int i = 0; i < node.childCount(); ++i) {
        xmlDocWriteNode(writer, *node.child(i));
    }
    writer.writeEndElement();
}

} // namespace

XmlDocument::XmlDocument(const QString &declaration, const QString &rootName)
    : m_declaration(declaration)
    , m_root(std::make_unique<XmlNode>(rootName))
{}

XmlDocument::~XmlDocument() = default;

// The start tags of the text, read in one pass before the reader sees them: none may hold more
// attributes or characters than the bounds (the reader's check of repeated attributes takes the
// square of their number). Comments, character data, instructions and declarations are skipped
// whole, the values of attributes between their quotes.
static void xmlDocLimites(const QString &text)
{
    const qsizetype n = text.size();
    const auto salta = [&](qsizetype desde, QLatin1String fin) {
        const qsizetype at = text.indexOf(fin, desde);
        return at < 0 ? n : at + fin.size();
    };
    for (qsizetype i = text.indexOf(u'<'); i >= 0 && i < n; i = text.indexOf(u'<', i)) {
        const QStringView resto = QStringView(text).mid(i);
        if (resto.startsWith(QLatin1String("<!--"))) {
            i = salta(i + 4, QLatin1String("-->"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<![CDATA["))) {
            i = salta(i + 9, QLatin1String("]]>"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<?"))) {
            i = salta(i + 2, QLatin1String("?>"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<!"))) {
            int corchetes = 0;
            qsizetype j = i + 2;
            for (; j < n; ++j) {
                const QChar c = text.at(j);
                if (c == u'[') {
                    ++corchetes;
                } else if (c == u']') {
                    --corchetes;
                } else if (c == u'>' && corchetes <= 0) {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        qsizetype atributos = 0;
        QChar comilla;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const QChar c = text.at(j);
            if (!comilla.isNull()) {
                if (c == comilla) {
                    comilla = QChar();
                }
            } else if (c == u'"' || c == u'\'') {
                comilla = c;
            } else if (c == u'=') {
                ++atributos;
            } else if (c == u'>') {
                break;
            }
            if (atributos > XmlDocument::kMaxAtributos) {
                throw Error(QStringLiteral("El documento XML tiene un elemento con más de %1 atributos")
                                .arg(XmlDocument::kMaxAtributos));
            }
            if (j - i > XmlDocument::kMaxEtiqueta) {
                throw Error(QStringLiteral("El documento XML tiene un elemento de más de %1 caracteres")
                                .arg(XmlDocument::kMaxEtiqueta));
            }
        }
        i = j + 1;
    }
}

std::unique_ptr<XmlDocument> XmlDocument::parse(const QString &text)
{
    xmlDocLimites(text);
    std::unique_ptr<XmlDocument> doc(new XmlDocument);
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    XmlNode *current = nullptr;
    // The names of a document repeat: each of its first distinct ones is made and checked once and
    // shared by its nodes. The reader refuses a repeated attribute, so attributes go in without a
    // search among the others.
    constexpr std::size_t kNombresCompartidos = 64;
    std::vector<QString> names;
    // The names come back in the same order (an element's, then its attributes', element after
    // element): each name's search starts where the name that followed it last time was.
    std::vector<std::size_t> following;
    std::size_t last = 0;
    const auto shared = [&names, &following, &last, &reader](QStringView name) -> QString {
        if (!names.empty()) {
            const std::size_t guess = following[last];
            if (guess < names.size() && names[guess] == name) {
                last = guess;
                return names[guess];
            }
            for (std::size_t at = 0; at < names.size(); ++at) {
                if (names[at] == name) {
                    following[last] = at;
                    last = at;
                    return names[at];
                }
            }
        }
        QString made = name.toString();
        if (!XmlNode::isValidName(made)) {
            xmlDocParseError(reader, QStringLiteral("\"%1\" no es un nombre XML válido").arg(made));
        }
        if (names.size() < kNombresCompartidos) {
            if (!names.empty()) {
                following[last] = names.size();
            }
            last = names.size();
            names.push_back(made);
            following.push_back(names.size());
        }
        return made;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!reader.documentVersion().isEmpty()) {
                const QString head = text.left(reader.characterOffset());
                doc->m_declaration = head.mid(std::max<qsizetype>(0, head.indexOf(QStringLiteral("<?xml"))));
            }
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = shared(reader.qualifiedName());
            if (current != nullptr) {
                current = current->appendCheckedChild(name);
            } else {
                doc->m_root = std::make_unique<XmlNode>(name);
                current = doc->m_root.get();
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            current->reserveAttributes(attributes.size());
            for (const QXmlStreamAttribute &a : attributes) {
                current->appendCheckedAttribute(shared(a.qualifiedName()), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (current->childCount() > 0 && xmlDocIsBlank(current->text())) {
                current->setText(QString());
            }
            current = current->parent();
            break;
        case QXmlStreamReader::Characters:
            if (current != nullptr) {
                current->appendText(reader.text());
            }
            break;
        case QXmlStreamReader::DTD:
            // The reader leaves references to external entities out of the text without a word;
            // a document that declares one is refused rather than read with parts missing.
            for (const QXmlStreamEntityDeclaration &e : reader.entityDeclarations()) {
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty()) {
                    xmlDocParseError(reader,
                                     QStringLiteral("la entidad externa \"%1\" no se admite").arg(e.name()));
                }
            }
            break;
        case QXmlStreamReader::EntityReference:
            xmlDocParseError(reader, QStringLiteral("la entidad \"%1\" no está definida").arg(reader.name()));
        default:
            break;
        }
    }
    if (reader.hasError()) {
        xmlDocParseError(reader, reader.errorString());
    }
    if (!doc->m_root) {
        xmlDocParseError(reader, QStringLiteral("no hay un elemento raíz"));
    }
    return doc;
}

QStringList XmlDocument::lines() const
{
    QString body;
    QXmlStreamWriter writer(&body);
    xmlDocWriteNode(writer, *m_root);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList result;
    if (!m_declaration.isEmpty()) {
        result.append(m_declaration);
    }
    result.append(body.split(lineBreak));
    return result;
}

} // namespace cardo
