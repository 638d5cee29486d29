/*
 * Reads and writes the XML data packet. Reading starts in leeXmlDataPacket, which checks the raw
 * bytes and then runs a single-use parser that descends from DATAPACKET to METADATA to ROWDATA.
 * Its methods share one stream reader and take their tokens through siguiente(), and each returns
 * with the reader on the end tag of its own element, which is what keeps the loops above it in
 * step. Writing goes the other way: the XmlDataPacketWriter constructor emits everything up to the
 * open ROWDATA, fila() adds one row per call, and termina() must come last to close the document.
 * Both directions share the same rule for field names.
 */
#include "foundation/xml_data_packet.h"

#include <QBuffer>

#include "foundation/error.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace cardo {

namespace {

// Names become XML attribute names, so only ASCII letters, digits and underscores pass, with no
// leading digit: CO_NUMERO is accepted, 1CO and CO-NUM are not. The first character plus up to 63
// more gives a limit of 64. The expression is built once and reused.
const QRegularExpression &xdpNombreValido()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re;
}

bool xdpContiene(const QStringList &lista, const QString &nombre)
{
    return lista.contains(nombre, Qt::CaseInsensitive);
}

[[noreturn]] void xdpRechaza(const QString &detalle)
{
    throw ValidationError(QStringLiteral("El archivo no es un paquete de datos válido: %1").arg(detalle));
}

// Adds the line the reader has reached, so it serves errors tied to a token; something found
// missing as a whole goes through xdpRechaza without a line.
[[noreturn]] void xdpRechazaEn(const QXmlStreamReader &xml, const QString &detalle)
{
    xdpRechaza(QStringLiteral("%1 (línea %2)").arg(detalle).arg(xml.lineNumber()));
}

// A character that an XML 1.0 document can hold.
bool xdpTextoValido(const QString &texto)
{
    // Works on UTF-16 units. A high surrogate followed by a low one is a single character beyond
    // the basic plane and is accepted as a pair; either half alone makes the text unwritable.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= texto.size() || !QChar::isLowSurrogate(texto.at(i + 1).unicode())) {
                return false;
            }
            // Steps over the low half, which the next pass would otherwise refuse as unpaired.
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF ||
            (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')) {
            return false;
        }
    }
    return true;
}

// Recursive descent over the stream, one method per element. It keeps a reference to the options,
// so they must outlive it, and it serves for one document only, because parse() moves the packet
// out.
class XmlPacketParser final
{
public:
    XmlPacketParser(const QByteArray &bytes, const XmlPacketReadOptions &options)
        : m_xml(bytes)
        , m_options(options)
    {}

    XmlDataPacket parse()
    {
        bool raiz = false;
        while (siguiente()) {
            if (m_xml.isStartElement()) {
                if (raiz || m_xml.name() != QLatin1String("DATAPACKET")) {
                    xdpRechazaEn(m_xml, QStringLiteral("se esperaba DATAPACKET"));
                }
                raiz = true;
                leeRaiz();
            }
        }
        if (!raiz) {
            xdpRechaza(QStringLiteral("no tiene el elemento DATAPACKET"));
        }
        // The packet is a member, so without the move the return would copy all its rows.
        return std::move(m_packet);
    }

private:
    // The next token of interest; whitespace and comments are skipped and anything that could
    // bring in outside text or entities is refused. False at the end of the document.
    bool siguiente()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            switch (token) {
            case QXmlStreamReader::Invalid:
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && m_xml.atEnd() &&
                    m_terminado) {
                    return false;
                }
                xdpRechazaEn(m_xml, m_xml.errorString());
            // The refusing cases need no break: xdpRechazaEn never returns, so none runs on into
            // the next.
            case QXmlStreamReader::DTD:
                xdpRechazaEn(m_xml, QStringLiteral("no se admiten declaraciones DTD"));
            case QXmlStreamReader::EntityReference:
                xdpRechazaEn(m_xml, QStringLiteral("no se admiten entidades"));
            case QXmlStreamReader::ProcessingInstruction:
                xdpRechazaEn(m_xml, QStringLiteral("no se admiten instrucciones de proceso"));
            // Line breaks and indentation between elements arrive here as character tokens and are
            // passed over. Values live only in attributes, so other text is an error.
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace()) {
                    xdpRechazaEn(m_xml, QStringLiteral("hay texto fuera de los atributos"));
                }
                continue;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::StartDocument:
            case QXmlStreamReader::NoToken:
                continue;
            case QXmlStreamReader::EndDocument:
                m_terminado = true;
                return false;
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
                return true;
            }
        }
    }

    // Takes METADATA once and then at most one ROWDATA. The loop ends on the end tag of
    // DATAPACKET, since each child has already consumed its own. A packet without ROWDATA is
    // accepted and has no rows.
    void leeRaiz()
    {
        bool metadatos = false;
        bool filas = false;
        while (siguiente() && m_xml.isStartElement()) {
            if (m_xml.name() == QLatin1String("METADATA") && !metadatos) {
                metadatos = true;
                leeMetadatos();
            } else if (m_xml.name() == QLatin1String("ROWDATA") && metadatos && !filas) {
                // ROWDATA has to wait for METADATA because leeFilas sizes each row by the declared
                // fields and looks its attributes up among them.
                filas = true;
                leeFilas();
            } else {
                xdpRechazaEn(m_xml, QStringLiteral("elemento %1 fuera de lugar").arg(m_xml.name()));
            }
        }
        if (!metadatos) {
            xdpRechaza(QStringLiteral("no tiene METADATA"));
        }
    }

    // FIELDS must appear exactly once and before any PARAMS; the attributes of PARAMS are ignored.
    void leeMetadatos()
    {
        bool campos = false;
        while (siguiente() && m_xml.isStartElement()) {
            if (m_xml.name() == QLatin1String("FIELDS") && !campos) {
                campos = true;
                leeCampos();
            } else if (m_xml.name() == QLatin1String("PARAMS") && campos) {
                saltaVacio();
            } else {
                xdpRechazaEn(m_xml, QStringLiteral("elemento %1 fuera de lugar").arg(m_xml.name()));
            }
        }
        if (!campos) {
            xdpRechaza(QStringLiteral("no tiene FIELDS"));
        }
    }

    // An element whose content is ignored must still be empty.
    void saltaVacio()
    {
        // The token after an empty element's start is its own end tag, so a start here means a
        // child. On return the reader stands on that end tag, ready for the caller's loop.
        if (siguiente() && m_xml.isStartElement()) {
            xdpRechazaEn(m_xml, QStringLiteral("elemento %1 fuera de lugar").arg(m_xml.name()));
        }
    }

    void leeCampos()
    {
        while (siguiente() && m_xml.isStartElement()) {
            if (m_xml.name() != QLatin1String("FIELD")) {
                xdpRechazaEn(m_xml, QStringLiteral("elemento %1 fuera de lugar").arg(m_xml.name()));
            }
            // Read before saltaVacio(), which moves the reader on to the end tag.
            const QXmlStreamAttributes atributos = m_xml.attributes();
            XmlPacketField campo;
            campo.name = atributos.value(QLatin1String("attrname")).toString();
            campo.type = atributos.value(QLatin1String("fieldtype")).toString();
            // A WIDTH that is absent or not a number reads as 0.
            campo.width = atributos.value(QLatin1String("WIDTH")).toInt();
            if (!xdpNombreValido().match(campo.name).hasMatch()) {
                xdpRechazaEn(m_xml, QStringLiteral("el nombre de campo '%1' no es válido").arg(campo.name));
            }
            // The lookup ignores case, so co_numero after CO_NUMERO counts as a repeat.
            if (m_packet.fieldIndex(campo.name) >= 0) {
                xdpRechazaEn(m_xml, QStringLiteral("el campo %1 está repetido").arg(campo.name));
            }
            if (!m_options.allowed.isEmpty() && !xdpContiene(m_options.allowed, campo.name)) {
                xdpRechazaEn(m_xml, QStringLiteral("el campo %1 no se reconoce").arg(campo.name));
            }
            m_packet.fields.push_back(campo);
            saltaVacio();
        }
        // Fields may come in any order, so a required one can only be called missing once FIELDS
        // has closed.
        for (const QString &requerido : m_options.required) {
            if (m_packet.fieldIndex(requerido) < 0) {
                xdpRechaza(QStringLiteral("falta el campo %1").arg(requerido));
            }
        }
    }

    void leeFilas()
    {
        while (siguiente() && m_xml.isStartElement()) {
            if (m_xml.name() != QLatin1String("ROW")) {
                xdpRechazaEn(m_xml, QStringLiteral("elemento %1 fuera de lugar").arg(m_xml.name()));
            }
            // Tested before the row is added, so exactly maxRows rows are accepted: with the
            // default, row 100000 enters and the next one stops the reading.
            if (qsizetype(m_packet.rows.size()) >= m_options.maxRows) {
                xdpRechaza(QStringLiteral("tiene más de %1 registros").arg(m_options.maxRows));
            }
            // Each value starts as nullopt, so a field without an attribute stays null, while an
            // attribute with an empty value gives an empty string. The two are kept distinct.
            std::vector<std::optional<QString>> fila(m_packet.fields.size());
            for (const QXmlStreamAttribute &a : m_xml.attributes()) {
                const QString nombre = a.name().toString();
                // RowState is tolerated on a row without being declared, and its value is dropped.
                if (nombre == QLatin1String("RowState")) {
                    continue;
                }
                const int i = m_packet.fieldIndex(nombre);
                // fieldIndex ignores case, but the attribute must be spelled exactly as declared.
                // XML treats CO_NUMERO and co_numero as two different attributes, and without the
                // second test both would land in the same slot.
                if (i < 0 || m_packet.fields[std::size_t(i)].name != nombre) {
                    xdpRechazaEn(m_xml,
                                 QStringLiteral("el atributo %1 no es un campo declarado").arg(nombre));
                }
                fila[std::size_t(i)] = a.value().toString();
            }
            m_packet.rows.push_back(std::move(fila));
            saltaVacio();
        }
    }

    QXmlStreamReader m_xml;
    const XmlPacketReadOptions &m_options;
    XmlDataPacket m_packet;
    // Set when the reader reports the end of the document.
    bool m_terminado = false;
};

} // namespace

// A linear search that returns the first match; the parser also uses it to detect repeated names.
int XmlDataPacket::fieldIndex(const QString &name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

XmlDataPacket leeXmlDataPacket(const QByteArray &bytes, const XmlPacketReadOptions &options)
{
    // A file of exactly maxBytes passes; the default is 16777216 bytes.
    if (bytes.size() > options.maxBytes) {
        xdpRechaza(QStringLiteral("excede el tamaño máximo de %1 bytes").arg(options.maxBytes));
    }
    // Refused before the parser sees them, so that no declaration is ever read.
    if (bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY")) {
        xdpRechaza(QStringLiteral("no se admiten declaraciones DTD"));
    }
    return XmlPacketParser(bytes, options).parse();
}

// The stream writer keeps a pointer to the device, which must be open for writing and outlive this
// object. On return DATAPACKET and ROWDATA are still open, waiting for rows.
XmlDataPacketWriter::XmlDataPacketWriter(QIODevice &device, std::vector<XmlPacketField> fields)
    : m_fields(std::move(fields))
    , m_xml(std::make_unique<QXmlStreamWriter>(&device))
{
    // All names are checked before the first write, so a bad one leaves the device untouched.
    for (const XmlPacketField &campo : m_fields) {
        if (!xdpNombreValido().match(campo.name).hasMatch()) {
            throw ValidationError(QStringLiteral("El nombre de campo '%1' no es válido").arg(campo.name));
        }
    }
    QXmlStreamWriter &xml = *m_xml;
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const XmlPacketField &campo : m_fields) {
        // An empty element takes the attributes written right after it and needs no
        // writeEndElement; the end calls below close FIELDS and METADATA.
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), campo.name);
        xml.writeAttribute(QStringLiteral("fieldtype"), campo.type);
        // Leaving out a zero width loses nothing, because the parser reads a missing WIDTH as 0.
        if (campo.width > 0) {
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(campo.width));
        }
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
}

// Defined here because the header only forward-declares QXmlStreamWriter, and unique_ptr needs the
// complete type to delete it. It does not call termina().
XmlDataPacketWriter::~XmlDataPacketWriter() = default;

void XmlDataPacketWriter::fila(const std::vector<std::optional<QString>> &valores)
{
    // Values are matched to fields by position alone, so the counts must agree; this is tested
    // before any of the row is written.
    if (valores.size() != m_fields.size()) {
        throw ValidationError(
            QStringLiteral("Un registro no tiene los %1 campos del paquete de datos").arg(m_fields.size()));
    }
    QXmlStreamWriter &xml = *m_xml;
    xml.writeEmptyElement(QStringLiteral("ROW"));
    for (std::size_t i = 0; i < valores.size(); ++i) {
        // Null is expressed by omitting the attribute, which the parser turns back into nullopt.
        if (!valores[i]) {
            continue;
        }
        if (!xdpTextoValido(*valores[i])) {
            throw ValidationError(QStringLiteral("El valor del campo %1 tiene caracteres que XML no admite")
                                      .arg(m_fields[i].name));
        }
        xml.writeAttribute(m_fields[i].name, *valores[i]);
    }
}

void XmlDataPacketWriter::termina()
{
    QXmlStreamWriter &xml = *m_xml;
    // Closes ROWDATA and then DATAPACKET, the two elements the constructor left open.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The stream writer remembers a failed write and ignores later ones, so this single test
    // covers the header and all the rows.
    if (xml.hasError()) {
        throw Error(QStringLiteral("No se pudo escribir el paquete de datos"));
    }
}

// Runs the streaming writer over a memory buffer, so both ways of writing give the same file. If a
// check throws, the partial bytes are discarded with the locals.
QByteArray escribeXmlDataPacket(const XmlDataPacket &packet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlDataPacketWriter writer(buffer, packet.fields);
    for (const auto &fila : packet.rows) {
        writer.fila(fila);
    }
    writer.termina();
    return bytes;
}

} // namespace cardo
