#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class QXmlStreamWriter;

#include <memory>
#include <optional>
#include <vector>

namespace cardo {

// The XML data packet: the file in which catalogues travel between companies (the payroll
// concepts' export and import, the database tools). Its shape:
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//    <METADATA>
//     <FIELDS>
//      <FIELD attrname="CO_NUMERO" fieldtype="i4"/>
//      <FIELD attrname="CO_DESCRIP" fieldtype="string" WIDTH="30"/>
//     </FIELDS>
//     <PARAMS/>
//    </METADATA>
//    <ROWDATA>
//     <ROW CO_NUMERO="1" CO_DESCRIP="Sueldo"/>
//    </ROWDATA>
//   </DATAPACKET>
//
// Every field is declared once in FIELDS before any row; a row carries one attribute per field
// that has a value (a field without its attribute is null) and nothing else. Values are the
// field's text: numbers in plain digits with a point, dates as yyyymmdd, date-times as
// yyyymmddThh:nn:ss, logicals as TRUE / FALSE (the writer writes what it is given).
struct XmlPacketField
{
    QString name;
    // i2, i4, r8, fixed, string, date, dateTime, boolean, bin.hex...
    QString type;
    // The width of a string field; 0 for the others.
    int width = 0;

    bool operator==(const XmlPacketField &) const = default;
};

struct XmlDataPacket
{
    std::vector<XmlPacketField> fields;
    // One value per field, in the order of fields; nullopt for null.
    std::vector<std::vector<std::optional<QString>>> rows;

    bool operator==(const XmlDataPacket &) const = default;
    // The position of the field (names compared without case), -1 when absent.
    int fieldIndex(const QString &name) const;
};

struct XmlPacketReadOptions
{
    // Larger files are refused before parsing.
    qsizetype maxBytes = 16 * 1024 * 1024;
    qsizetype maxRows = 100000;
    // Names that must be declared, and, when not empty, the only names that may be (both
    // compared without case). They are checked when FIELDS closes, before any row is read.
    QStringList required;
    QStringList allowed;
};

// Reads a packet. Refused with a ValidationError: a file over the cap, a DTD (so no entity is
// ever declared or expanded), an entity reference, a processing instruction other than the
// declaration, a field name that is not an identifier, declared twice, missing from the required
// or outside the allowed names, a row attribute that names no field, an element out of place,
// and any XML that is not well formed. Nothing is returned but a complete packet.
XmlDataPacket leeXmlDataPacket(const QByteArray &bytes, const XmlPacketReadOptions &options = {});

// The packet as UTF-8 XML, indented as above. A field name that is not an identifier, a row
// whose width differs from the fields', or a value with a character that XML cannot hold raises
// a ValidationError.
QByteArray escribeXmlDataPacket(const XmlDataPacket &packet);

// The same file written to a device as it goes: the fields when made, then one row at a time,
// so that only the row being written is held. The checks are escribeXmlDataPacket's; after a
// ValidationError the device holds a partial file, which its caller discards.
class XmlDataPacketWriter final
{
public:
    XmlDataPacketWriter(QIODevice &device, std::vector<XmlPacketField> fields);
    XmlDataPacketWriter(const XmlDataPacketWriter &) = delete;
    XmlDataPacketWriter &operator=(const XmlDataPacketWriter &) = delete;
    ~XmlDataPacketWriter();

    const std::vector<XmlPacketField> &fields() const { return m_fields; }
    void fila(const std::vector<std::optional<QString>> &valores);
    // Closes the rows and the packet; a device error raises an Error.
    void termina();

private:
    std::vector<XmlPacketField> m_fields;
    std::unique_ptr<QXmlStreamWriter> m_xml;
};

} // namespace cardo
