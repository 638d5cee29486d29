/*
 * Tests the writing of a data packet to XML and the strict reading of it back. One helper builds a
 * packet in memory for the writer, and the other puts XML text together by hand so that the reader
 * can be given input the writer would not produce. A packet must come back equal to what was
 * written, with null and empty values kept apart. Whatever breaks the format, the size limits or
 * the expected field names raises ValidationError, and many tests also look for the reason in its
 * message.
 */
#include "foundation/error.h"
#include "foundation/xml_data_packet.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

XmlDataPacket xmlPacketConceptos()
{
    XmlDataPacket packet;
    packet.fields = {{QStringLiteral("CO_NUMERO"), QStringLiteral("i4"), 0},
                     {QStringLiteral("CO_DESCRIP"), QStringLiteral("string"), 30},
                     {QStringLiteral("CO_FORMULA"), QStringLiteral("string"), 255}};
    // The values are chosen for what XML makes difficult: quotes, ampersands, angle brackets and
    // accented letters. The line break and tab matter most, because an XML parser turns them into
    // spaces in an attribute unless they are written as character references. The last row has a
    // null description next to an empty formula.
    packet.rows = {
        {QStringLiteral("1"), QString::fromUtf8("Sueldo del período"), QStringLiteral("SALARIO * DIAS")},
        {QStringLiteral("2"), QString::fromUtf8("Comillas \" y 'apóstrofes' & <signos>"),
         QStringLiteral("IF( A > 1,\r\n  2, 3 )\t")},
        {QStringLiteral("3"), std::nullopt, QString()},
    };
    return packet;
}

// Joins the text without checking or escaping it, so a test can place broken rows or fields in an
// otherwise correct packet. By default it declares CO_NUMERO and CO_DESCRIP but not CO_FORMULA,
// which some cases depend on.
QByteArray xmlPacketTexto(const char *filas, const char *campos = "<FIELD attrname=\"CO_NUMERO\" "
                                                                  "fieldtype=\"i4\"/><FIELD "
                                                                  "attrname=\"CO_DESCRIP\" "
                                                                  "fieldtype=\"string\" WIDTH=\"30\"/>")
{
    return QByteArray(
               "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>") +
           campos + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + filas + "</ROWDATA></DATAPACKET>";
}

} // namespace

TEST(XmlDataPacket, writesAndReadsBackIdentically)
{
    const XmlDataPacket packet = xmlPacketConceptos();
    const QByteArray bytes = escribeXmlDataPacket(packet);
    EXPECT_TRUE(bytes.contains("<FIELD attrname=\"CO_DESCRIP\" fieldtype=\"string\" WIDTH=\"30\"/>"));
    const XmlDataPacket leido = leeXmlDataPacket(bytes);
    EXPECT_EQ(leido, packet);
    // A null value and an empty one stay apart.
    ASSERT_EQ(leido.rows.size(), 3u);
    EXPECT_FALSE(leido.rows[2][1].has_value());
    EXPECT_EQ(leido.rows[2][2], QString());
    // A file written again from what was read is the same file.
    EXPECT_EQ(escribeXmlDataPacket(leido), bytes);
    // An empty packet keeps its fields.
    XmlDataPacket vacio;
    vacio.fields = packet.fields;
    EXPECT_EQ(leeXmlDataPacket(escribeXmlDataPacket(vacio)), vacio);
}

// A document type declaration is refused as such, so neither nested entities nor an external one
// get as far as being expanded. Names follow two rules: a row attribute must match its field
// exactly, so co_numero is refused for CO_NUMERO, while two declared fields that differ only in
// case count as repeated. The truncated case stops after 120 bytes, inside the first FIELD
// element.
TEST(XmlDataPacket, refusesHostileOrMalformedFiles)
{
    const struct
    {
        const char *caso;
        QByteArray bytes;
        // A part of the message expected for this case. Without it, a file refused for a different
        // reason than the intended one would still pass.
        const char *detalle;
    } cases[] = {
        {"entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;\">]><DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>",
         "DTD"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE x SYSTEM \"file:///etc/passwd\"><DATAPACKET/>",
         "DTD"},
        {"undeclared entity", xmlPacketTexto("<ROW CO_NUMERO=\"&xxe;\"/>"), "línea"},
        {"processing instruction", xmlPacketTexto("<?php echo 1; ?><ROW CO_NUMERO=\"1\"/>"), "instrucciones"},
        {"truncated", xmlPacketTexto("<ROW CO_NUMERO=\"1\"/>").left(120), "línea"},
        {"not xml", "CO_NUMERO,CO_DESCRIP\n1,Sueldo\n", "línea"},
        {"another root", "<?xml version=\"1.0\"?><PAQUETE/>", "DATAPACKET"},
        {"rows before fields",
         "<?xml version=\"1.0\"?><DATAPACKET><ROWDATA/><METADATA><FIELDS/></METADATA></DATAPACKET>",
         "ROWDATA fuera de lugar"},
        {"undeclared attribute", xmlPacketTexto("<ROW CO_NUMERO=\"1\" CO_FORMULA=\"1\"/>"), "CO_FORMULA"},
        {"attribute in other case", xmlPacketTexto("<ROW co_numero=\"1\"/>"), "co_numero"},
        {"bad field name", xmlPacketTexto("", "<FIELD attrname=\"CO_NUMERO; DROP\" fieldtype=\"i4\"/>"),
         "no es válido"},
        {"repeated field",
         xmlPacketTexto("", "<FIELD attrname=\"CO_NUMERO\" fieldtype=\"i4\"/><FIELD attrname=\"co_numero\" "
                            "fieldtype=\"i4\"/>"),
         "repetido"},
        {"text in rows", xmlPacketTexto("<ROW CO_NUMERO=\"1\">texto</ROW>"), "texto"},
        {"nested element", xmlPacketTexto("<ROW CO_NUMERO=\"1\"><ROW/></ROW>"), "fuera de lugar"},
        {"second root", xmlPacketTexto("") + "<DATAPACKET/>", "línea"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // The exception is caught by hand because its message is examined. ADD_FAILURE is reached
        // only if the reader accepts the file, and it lets the remaining cases run.
        try {
            leeXmlDataPacket(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("El archivo no es un paquete de datos válido")))
                << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.detalle))) << e.what();
        }
    }
}

TEST(XmlDataPacket, checksSizeAndFieldNamesBeforeAnyRow)
{
    const QByteArray bytes = escribeXmlDataPacket(xmlPacketConceptos());
    XmlPacketReadOptions opciones;
    // The byte limit is inclusive: one byte less than the file's size refuses it, and exactly its
    // size lets it through with all 3 rows.
    opciones.maxBytes = bytes.size() - 1;
    EXPECT_THROW(leeXmlDataPacket(bytes, opciones), ValidationError);
    opciones.maxBytes = bytes.size();
    EXPECT_EQ(leeXmlDataPacket(bytes, opciones).rows.size(), 3u);
    // The byte limit now fits, so the refusal comes from the row limit alone, 3 rows against 2.
    opciones.maxRows = 2;
    EXPECT_THROW(leeXmlDataPacket(bytes, opciones), ValidationError);

    // A missing or unknown field is refused even when a row after it is broken: the names are
    // checked when the fields close.
    const QByteArray roto = xmlPacketTexto("<ROW CO_NUMERO=\"1\"/><ROW");
    // Required and allowed names are compared without case. The allowed "co_numero" covers
    // CO_NUMERO, so the complaint is about the second field, CO_DESCRIP.
    const struct
    {
        QStringList required;
        QStringList allowed;
        const char *detalle;
    } cases[] = {
        {{QStringLiteral("CO_NUMERO"), QStringLiteral("CO_FORMULA")}, {}, "falta el campo CO_FORMULA"},
        {{}, {QStringLiteral("co_numero")}, "el campo CO_DESCRIP no se reconoce"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.detalle);
        XmlPacketReadOptions o;
        o.required = c.required;
        o.allowed = c.allowed;
        try {
            leeXmlDataPacket(roto, o);
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.detalle))) << e.what();
        }
    }
    XmlPacketReadOptions conocidos;
    conocidos.required = {QStringLiteral("co_numero")};
    conocidos.allowed = {QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP")};
    // RowState is accepted on a row although it is neither a declared field nor in the allowed
    // list, while an ordinary undeclared attribute is refused. It takes no place among the values,
    // so the first one is still "7".
    EXPECT_EQ(leeXmlDataPacket(xmlPacketTexto("<ROW CO_NUMERO=\"7\" RowState=\"4\"/>"), conocidos).rows[0][0],
              QStringLiteral("7"));
}

TEST(XmlDataPacket, writerRefusesWhatCannotBeReadBack)
{
    XmlDataPacket packet = xmlPacketConceptos();
    // The character U+0007 is not permitted in XML 1.0, not even as a character reference, so the
    // writer has to refuse it rather than produce a file no parser accepts.
    packet.rows[0][1] = QStringLiteral("campana \x07");
    EXPECT_THROW(escribeXmlDataPacket(packet), ValidationError);
    // The packet is built anew before each change, so that every refusal has a single cause. Here
    // the first row is left with two values for three fields, and after that a field name contains
    // a space.
    packet = xmlPacketConceptos();
    packet.rows[0].pop_back();
    EXPECT_THROW(escribeXmlDataPacket(packet), ValidationError);
    packet = xmlPacketConceptos();
    packet.fields[0].name = QStringLiteral("CO NUMERO");
    EXPECT_THROW(escribeXmlDataPacket(packet), ValidationError);
}

} // namespace cardo
