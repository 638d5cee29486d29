/*
 * Drives DmXMLTools, XmlNode and XmlDocument through their public calls and compares the results
 * with exact texts, so a change in escaping, node order, rounding or line ends shows up as a
 * failure. The building tests follow one order: a document is opened by xmlInit or
 * revXMLBuildDataSet, the write calls act on the current node or on a node passed to them, and
 * xmlEnd closes it and leaves the finished text to be read. The reading tests go the other way,
 * from setXmlAsText through getNode to the static value readers with their defaults.
 * XmlToolsTestCursor supplies the rows for the data set builders, and its row position is shared
 * between test and builder. The last groups check that bad texts, names and call orders raise an
 * Error with a known message.
 */
#include "foundation/error.h"
#include "foundation/xml_cursor.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "foundation/xml_tools.h"

#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace cardo {

// Accented and non-Latin literals reach QString through an explicit UTF-8 decode, so the expected
// texts don't depend on how QString would convert a plain char pointer. The text ends at the first
// zero byte.
static QString xmlTestU8(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// What xmlSetupTag gives while version, encoding and standalone keep their defaults. It is plain
// ASCII, so the tests can use it both as a QString and as raw bytes in a QByteArray.
static const char *const kXmlTestDecl = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>";

// The message of the Error that the call raises; empty when it raises none.
template <typename F> static QString xmlTestError(F &&call)
{
    // Error and the types derived from it are turned into text; another kind of exception passes
    // through and fails the test. An Error with an empty message would look the same as no error.
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// A data set in memory for the builders: fields with a label and a type, rows of cells whose
// plain text defaults to the variant's text and whose display text defaults to the plain text.
class XmlToolsTestCursor final : public XmlCursor
{
public:
    // The constructors are not explicit, so a row can be written as a plain list of OleVariant
    // values, with the longer forms just where a text differs from the value.
    struct Cell
    {
        OleVariant value;
        // An optional keeps "no text given" apart from "the text is empty". Cell(null, QString())
        // answers with an empty text, while Cell(null) sends the null through varToStr.
        std::optional<QString> text;
        std::optional<QString> display;
        Cell(OleVariant v)
            : value(std::move(v))
        {}
        Cell(OleVariant v, QString t)
            : value(std::move(v))
            , text(std::move(t))
        {}
        Cell(OleVariant v, QString t, QString d)
            : value(std::move(v))
            , text(std::move(t))
            , display(std::move(d))
        {}
    };
    struct FieldDef
    {
        // The builders derive the attribute name from this label, so it may hold blanks, accents
        // and punctuation. A label such as "#" leaves no name at all, and its column is then left
        // out of the output.
        QString label;
        FieldType type;
    };

    std::vector<FieldDef> fields;
    // A row needs a cell for each field the builder may ask for, in the order of fields; a missing
    // one makes at() throw std::out_of_range.
    std::vector<std::vector<Cell>> rows;
    // Zero-based and public: tests set it to start a builder in the middle of the data and read it
    // afterwards to see how far the builder advanced.
    int row = 0;

    int fieldCount() const override { return int(fields.size()); }
    QString displayLabel(int field) const override { return fields.at(size_t(field)).label; }
    FieldType dataType(int field) const override { return fields.at(size_t(field)).type; }
    QString displayText(int field) const override
    {
        // The lookup falls back in steps: display text, then plain text, then varToStr of the
        // value. A field with display "Gerente" and text "7" answers "Gerente" here and "7" from
        // text().
        const Cell &c = cell(field);
        return c.display ? *c.display : text(field);
    }
    QString text(int field) const override
    {
        const Cell &c = cell(field);
        return c.text ? *c.text : varToStr(c.value);
    }
    OleVariant value(int field) const override { return cell(field).value; }
    void first() override { row = 0; }
    // There is no check for the end, so row can pass the last index; that is why eof() compares
    // with >= and not with ==.
    void next() override { ++row; }
    bool eof() const override { return row >= int(rows.size()); }

private:
    // Both indexes are checked by at(). A negative index becomes a huge size_t and throws as well,
    // so a builder that reads after eof() fails loudly instead of getting a stale cell.
    const Cell &cell(int field) const { return rows.at(size_t(row)).at(size_t(field)); }
};

// A cursor of one integer field "Clave" with the values 1..n.
static XmlToolsTestCursor xmlTestNumbered(int n)
{
    XmlToolsTestCursor cursor;
    cursor.fields = {{QStringLiteral("Clave"), FieldType::Integer}};
    // Values start at 1, so each equals the one-based number of its row while cursor.row is one
    // less: row == 3 stands on the record with Clave 4.
    for (int i = 1; i <= n; ++i) {
        cursor.rows.push_back({OleVariant(i)});
    }
    return cursor;
}

// ---- declaration and the finished document ----

TEST(DmXMLTools, declarationFollowsTheProperties)
{
    DmXMLTools tools;
    // The first check covers the defaults; the second, after the three setters, shows that the tag
    // reflects the properties as they are at the moment of the call, with false written as "no".
    EXPECT_EQ(tools.xmlSetupTag(), xmlTestU8(kXmlTestDecl));
    tools.setXmlVersion(QStringLiteral("1.1"));
    tools.setXmlEncoding(QStringLiteral("windows-1252"));
    tools.setXmlStandAlone(false);
    EXPECT_EQ(tools.xmlSetupTag(),
              QStringLiteral("<?xml version=\"1.1\" encoding=\"windows-1252\" standalone=\"no\"?>"));
}

TEST(DmXMLTools, emptyRootThenEndGivesDeclarationAndRoot)
{
    DmXMLTools tools;
    // The second argument is XML to place inside the root; an empty text leaves the root without
    // children, and it is then written in the short form <ROOT/>.
    tools.xmlInit(QStringLiteral("ROOT"), QString());
    EXPECT_TRUE(tools.documentoActivo());
    EXPECT_EQ(tools.currentNode()->name(), QStringLiteral("ROOT"));
    tools.xmlEnd();
    EXPECT_FALSE(tools.documentoActivo());
    EXPECT_EQ(tools.xml(), QStringList({xmlTestU8(kXmlTestDecl), QStringLiteral("<ROOT/>")}));
    // As one text, each line ends in CR LF, including the last one.
    EXPECT_EQ(tools.xmlAsText(), xmlTestU8(kXmlTestDecl) + QStringLiteral("\r\n<ROOT/>\r\n"));
    EXPECT_FALSE(tools.xmlBuildErrors());
    EXPECT_FALSE(tools.xmlBuildWarnings());
}

TEST(DmXMLTools, endWritesErrorsAndWarnings)
{
    DmXMLTools tools;
    // This entry comes before the document exists, so that the check after xmlInit has something
    // to find cleared. Messages must therefore be added between xmlInit and xmlEnd to reach the
    // output.
    tools.agregaError(QStringLiteral("previo"));
    tools.xmlInit(QStringLiteral("ROOT"), QString());
    EXPECT_FALSE(tools.xmlBuildErrors()) << "xmlInit clears the lists";
    tools.agregaError(xmlTestU8("Falta el RFC & la CURP"));
    EXPECT_TRUE(tools.xmlBuildErrors());
    tools.xmlEnd();
    // The raw "&" given to agregaError is escaped once, on writing. No WARNINGS element appears
    // because that list is empty.
    EXPECT_EQ(tools.xml().at(1),
              QStringLiteral("<ROOT><ERRORES><ERROR>Falta el RFC &amp; la CURP</ERROR></ERRORES></ROOT>"));

    // The same object is used again after xmlEnd. Errors are written before warnings, both after
    // the content already there, and the message of the first round must not come back.
    tools.xmlInit(QStringLiteral("ROOT"), QString());
    tools.writeStartElement(QStringLiteral("A"));
    tools.writeEndElement();
    tools.agregaError(QStringLiteral("e1"));
    tools.agregaError(QStringLiteral("e2"));
    tools.agregaWarning(QStringLiteral("w1"));
    tools.xmlEnd();
    // The flags can still be read after xmlEnd; the lists last until the next xmlInit clears them.
    EXPECT_TRUE(tools.xmlBuildWarnings());
    EXPECT_EQ(tools.xml().at(1),
              QStringLiteral("<ROOT><A/><ERRORES><ERROR>e1</ERROR><ERROR>e2</ERROR></ERRORES>"
                             "<WARNINGS><WARNING>w1</WARNING></WARNINGS></ROOT>"));

    // An element left open receives the lists: they go where the writer stands.
    tools.xmlInit(QStringLiteral("ROOT"), QString());
    tools.writeStartElement(QStringLiteral("A"));
    tools.agregaWarning(QStringLiteral("w"));
    tools.xmlEnd();
    EXPECT_EQ(tools.xml().at(1),
              QStringLiteral("<ROOT><A><WARNINGS><WARNING>w</WARNING></WARNINGS></A></ROOT>"));
    tools.xmlInit(QStringLiteral("OTRO"), QString());
    EXPECT_TRUE(tools.xml().isEmpty()) << "xmlInit clears the finished text";
}

TEST(DmXMLTools, writerBuildsNestedElements)
{
    DmXMLTools tools;
    // The given fragment is parsed into child nodes of the root, so <PREVIO> comes before whatever
    // is written later.
    tools.xmlInit(QStringLiteral("NOMINA"), QStringLiteral("<PREVIO x=\"1\"/>"));
    // The pointers root, empleado and dias are used again further down as targets, so a node has
    // to keep its address while children are added around it.
    XmlNode *root = tools.currentNode();
    XmlNode *empleado = tools.writeStartElement(QStringLiteral("EMPLEADO"));
    EXPECT_EQ(tools.currentNode(), empleado);
    tools.writeAttributeString(QStringLiteral("Numero"), QStringLiteral("15"));
    // Setting the same attribute again replaces its value and keeps its place: "16" is written,
    // still ahead of Nombre.
    tools.writeAttributeString(QStringLiteral("Numero"), QStringLiteral("16"));
    tools.writeAttributeString(QStringLiteral("Nombre"), xmlTestU8("Peña \"Toño\" <b>"));
    XmlNode *dias = tools.writeStartElement(QStringLiteral("DIAS"));
    // With no node argument the text goes to the current element, here DIAS.
    tools.writeInteger(-7);
    EXPECT_EQ(tools.writeEndElement(), empleado);
    // DIAS is already closed, but a node passed explicitly can still be written to while the
    // document is open. The new text replaces the old one, so the result is 3 and not -73.
    tools.writeInteger(3, dias);
    // This text is set after the child DIAS was added and yet is written before it: an element's
    // own text precedes its children. The tab stays as it is in element text.
    tools.writeString(xmlTestU8("a & b\tc"), empleado);
    tools.writeAttributeString(QStringLiteral("Tipo"), QStringLiteral("N"), root);
    EXPECT_EQ(tools.writeEndElement(), root);
    // writeEndElement returns the parent, which becomes the current node. The root has no parent,
    // so closing it gives nullptr, and xmlEnd still works afterwards because no errors or warnings
    // are waiting to be written.
    EXPECT_EQ(tools.writeEndElement(), nullptr);
    tools.xmlEnd();
    EXPECT_EQ(
        tools.xml().at(1),
        xmlTestU8(
            "<NOMINA Tipo=\"N\"><PREVIO x=\"1\"/><EMPLEADO Numero=\"16\" "
            "Nombre=\"Peña &quot;Toño&quot; &lt;b&gt;\">a &amp; b\tc<DIAS>3</DIAS></EMPLEADO></NOMINA>"));
}

TEST(DmXMLTools, bytesAreAnsiWithQuestionMarksForWhatItCannotHold)
{
    // Expected bytes follow Windows-1252, where "€" is 0x80. The emoji takes two UTF-16 units but
    // must give a single "?". Control characters also become "?". The literal with \x01 is split
    // because a hex escape swallows the hex digits after it: "\x01b" would be one character, 0x1B.
    const struct
    {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"ñÑáéíóúü", QByteArray("\xF1\xD1\xE1\xE9\xED\xF3\xFA\xFC")},
        {"ÁÉÍÓÚ¿¡°", QByteArray("\xC1\xC9\xCD\xD3\xDA\xBF\xA1\xB0")},
        {"€ 5", QByteArray("\x80 5")},
        {"Ā中", QByteArray("??")},
        {"\xF0\x9F\x98\x80", QByteArray("?")},
        {"a\x01"
         "b\x1F"
         "c",
         QByteArray("a?b?c")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DmXMLTools tools;
        tools.xmlInit(QStringLiteral("R"), QString());
        // The same text goes through both an attribute and element content, so the two paths must
        // convert it alike.
        tools.writeAttributeString(QStringLiteral("v"), xmlTestU8(c.text));
        tools.writeString(xmlTestU8(c.text));
        tools.xmlEnd();
        EXPECT_EQ(tools.xmlBytes(),
                  QByteArray(kXmlTestDecl) + "\r\n<R v=\"" + c.bytes + "\">" + c.bytes + "</R>\r\n");
    }
}

TEST(DmXMLTools, utf8DeclarationGivesUtf8Bytes)
{
    DmXMLTools tools;
    // The encoding property changes the bytes as well as the declaration. "Ā", which becomes "?"
    // under the default encoding, is kept here as C4 80.
    tools.setXmlEncoding(QStringLiteral("UTF-8"));
    tools.xmlInit(QStringLiteral("R"), QString());
    tools.writeString(xmlTestU8("ñĀ"));
    tools.xmlEnd();
    EXPECT_EQ(tools.xmlBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                           "<R>\xC3\xB1\xC4\x80</R>\r\n"));
}

TEST(DmXMLTools, savesTheBytesToAFile)
{
    testing::TempDir dir;
    // The old content is there to show that saving replaces the whole file and doesn't append to
    // it.
    dir.writeFile(QStringLiteral("a.xml"), "viejo");
    DmXMLTools tools;
    tools.xmlInit(QStringLiteral("R"), QString());
    tools.writeString(xmlTestU8("Año"));
    tools.xmlEnd();
    tools.saveToFile(dir.filePath(QStringLiteral("a.xml")));
    EXPECT_EQ(dir.readFile(QStringLiteral("a.xml")), QByteArray(kXmlTestDecl) + "\r\n<R>A\xF1o</R>\r\n");
    // The directory doesn't exist, so saving has to raise an Error with a message; a silent
    // failure would give an empty text here.
    EXPECT_FALSE(
        xmlTestError([&] { tools.saveToFile(dir.filePath(QStringLiteral("no/existe/a.xml"))); }).isEmpty());
}

// ---- reading ----

TEST(DmXMLTools, readsValuesWithDefaults)
{
    DmXMLTools tools;
    // Loading a text opens a document just as xmlInit does and leaves the root as the current
    // node. The values are picked in groups: usable, blank, malformed and absent.
    tools.setXmlAsText(
        xmlTestU8("<Respuesta Folio=\"  12 \" Vacio=\"  \" Fecha=\"2021-02-04T13:05:00\">"
                  "<Codigo>201</Codigo><Texto>  Año &amp; más  </Texto><Blanco>  </Blanco>"
                  "<Importe>1234.56</Importe><Malo>12x</Malo><Hex>$1F</Hex>"
                  "<Fecha>2021-02-04 13:05:00</Fecha><Padre><Hijo>h</Hijo></Padre></Respuesta>"));
    ASSERT_TRUE(tools.documentoActivo());
    EXPECT_EQ(tools.currentNode()->name(), QStringLiteral("Respuesta"));
    const XmlNode *root = tools.currentNode();

    // Outer blanks are kept when the text has something else in it; a text of nothing but blanks
    // counts as absent and gives the default.
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("Texto")), QStringLiteral("d")),
              xmlTestU8("  Año & más  "));
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("Blanco")), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("NoHay")), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(tools.getNode(QStringLiteral("Respuesta")), nullptr) << "only children of the root";
    EXPECT_EQ(tools.getNode(QStringLiteral("codigo")), nullptr) << "names are case-sensitive";

    // The integer reader has three outcomes: an absent or blank node gives the default 5, a
    // malformed text such as "12x" gives 0 and not the default, and a leading "$" marks
    // hexadecimal, so $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("Codigo")), 5), 201);
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("NoHay")), 5), 5);
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("Blanco")), 5), 5);
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("Malo")), 5), 0);
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("Hex")), 5), 31);

    EXPECT_DOUBLE_EQ(DmXMLTools::tagAsFloat(tools.getNode(QStringLiteral("Importe")), 9.5), 1234.56);
    // The tiny default has to come back as it was given, without being rounded to some number of
    // decimals.
    EXPECT_DOUBLE_EQ(DmXMLTools::tagAsFloat(tools.getNode(QStringLiteral("NoHay")), 1e-7), 1e-7);
    EXPECT_DOUBLE_EQ(DmXMLTools::tagAsFloat(tools.getNode(QStringLiteral("Malo")), 9.5), 0.0);

    // A DateTime counts days, so the time is added as a fraction: 13:05 is 785 of 1440 minutes,
    // about 0.5451. The tag uses a blank between date and time and the attribute a "T"; both must
    // give this value.
    const DateTime fecha = DateTime::encodeDate(2021, 2, 4) + DateTime::encodeTime(13, 5, 0).days();
    EXPECT_DOUBLE_EQ(DmXMLTools::tagISOAsDateTime(tools.getNode(QStringLiteral("Fecha")), DateTime(7)).days(),
                     fecha.days());
    EXPECT_EQ(DmXMLTools::tagISOAsDateTime(tools.getNode(QStringLiteral("NoHay")), DateTime(7)), DateTime(7));

    EXPECT_EQ(DmXMLTools::attributeAsString(root, QStringLiteral("Folio"), QStringLiteral("d")),
              QStringLiteral("  12 "));
    EXPECT_EQ(DmXMLTools::attributeAsString(root, QStringLiteral("Vacio"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(DmXMLTools::attributeAsString(root, QStringLiteral("NoHay"), QStringLiteral("d")),
              QStringLiteral("d"));
    // A null node gives the default too, so the result of getNode can be passed on without a check
    // first.
    EXPECT_EQ(DmXMLTools::attributeAsString(nullptr, QStringLiteral("Folio"), QStringLiteral("d")),
              QStringLiteral("d"));
    // The string reader returned "  12 " with its blanks, while the integer reader ignores them
    // and gives 12.
    EXPECT_EQ(DmXMLTools::attributeAsInteger(root, QStringLiteral("Folio"), 3), 12);
    EXPECT_EQ(DmXMLTools::attributeAsInteger(root, QStringLiteral("Vacio"), 3), 3);
    EXPECT_DOUBLE_EQ(DmXMLTools::attributeISOAsDateTime(root, QStringLiteral("Fecha"), DateTime()).days(),
                     fecha.days());
    EXPECT_EQ(DmXMLTools::attributeISOAsDateTime(root, QStringLiteral("NoHay"), DateTime(3)), DateTime(3));

    const XmlNode *padre = tools.getNode(QStringLiteral("Padre"));
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("Hijo"), padre), QString()),
              QStringLiteral("h"));
    // An explicit null parent finds nothing, whereas leaving the parent out searches below the
    // root. This lets a failed getNode be used as the parent of the next search.
    EXPECT_EQ(tools.getNode(QStringLiteral("Hijo"), nullptr), nullptr);
    // Hijo is a grandchild of the root; the search covers direct children and doesn't go down
    // further.
    EXPECT_EQ(tools.getNode(QStringLiteral("Hijo")), nullptr);
}

TEST(DmXMLTools, readingWithoutADocumentGivesDefaults)
{
    DmXMLTools tools;
    EXPECT_EQ(tools.getNode(QStringLiteral("A")), nullptr);
    tools.setXmlAsText(QStringLiteral("<R><A>1</A></R>"));
    // Kept on purpose beyond xmlEnd, to be passed in once its document is closed.
    const XmlNode *root = tools.currentNode();
    ASSERT_NE(tools.getNode(QStringLiteral("A")), nullptr);
    tools.xmlEnd();
    EXPECT_EQ(tools.getNode(QStringLiteral("A")), nullptr);
    // With no open document the answer is null whatever parent is passed, so a node left over from
    // the closed document must not be searched.
    EXPECT_EQ(tools.getNode(QStringLiteral("A"), root), nullptr);
    EXPECT_EQ(DmXMLTools::tagAsInteger(tools.getNode(QStringLiteral("A")), 5), 5);
}

TEST(DmXMLTools, readsPrefixedNamesAndKeepsTheirDeclaration)
{
    DmXMLTools tools;
    // The declaration uses single quotes and another encoding than the default, so the final check
    // can tell whether it was kept or rebuilt from the properties.
    const QString text = xmlTestU8("<?xml version='1.0' encoding='utf-8'?>\n"
                                   "<s:Envelope xmlns:s=\"urn:s\"><s:Body><r:Resultado xmlns:r=\"urn:r\" "
                                   "r:Codigo=\"7\">Sí</r:Resultado></s:Body></s:Envelope>");
    tools.setXmlAsText(text);
    // A name without a prefix matches the local part, so "Body" finds s:Body. A name with a prefix
    // must match it in full, which is why "x:Body" finds nothing.
    const XmlNode *body = tools.getNode(QStringLiteral("Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, tools.getNode(QStringLiteral("s:Body")));
    EXPECT_EQ(tools.getNode(QStringLiteral("x:Body")), nullptr);
    const XmlNode *resultado = tools.getNode(QStringLiteral("Resultado"), body);
    EXPECT_EQ(DmXMLTools::tagAsString(resultado, QString()), xmlTestU8("Sí"));
    EXPECT_EQ(DmXMLTools::attributeAsInteger(resultado, QStringLiteral("r:Codigo"), 0), 7);
    tools.xmlEnd();
    // A document that was read is written with its own declaration, character for character, and
    // each xmlns attribute stays on the element that declared it.
    EXPECT_EQ(tools.xml(), QStringList({QStringLiteral("<?xml version='1.0' encoding='utf-8'?>"),
                                        xmlTestU8("<s:Envelope xmlns:s=\"urn:s\"><s:Body><r:Resultado "
                                                  "xmlns:r=\"urn:r\" r:Codigo=\"7\">Sí</r:Resultado></s:Body>"
                                                  "</s:Envelope>")}));
}

TEST(DmXMLTools, layoutBlanksAreDroppedAndTextBlanksKept)
{
    DmXMLTools tools;
    // Blanks between the elements inside R are layout and disappear. C holds nothing but blanks,
    // which are its text and stay. In B the blanks around the CDATA section join its content to
    // give " <y> ".
    tools.setXmlAsText(
        QStringLiteral("<R>\r\n  <A>x&amp; </A>\n\t<B> <![CDATA[<y>]]> </B>\n  <C>  </C>\n</R>\n"));
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("A")), QString()), QStringLiteral("x& "));
    EXPECT_EQ(DmXMLTools::tagAsString(tools.getNode(QStringLiteral("B")), QString()),
              QStringLiteral(" <y> "));
    tools.xmlEnd();
    // The CDATA section isn't restored: its content is now ordinary text with "<" and ">" escaped.
    // Index 1 is the line after the declaration.
    EXPECT_EQ(tools.xml().at(1), QStringLiteral("<R><A>x&amp; </A><B> &lt;y&gt; </B><C>  </C></R>"));
}

TEST(DmXMLTools, writtenDocumentReadsBack)
{
    // Each text endangers the round trip in its own way. An XML reader turns a raw line break or
    // tab in an attribute value into a blank, so the second text survives as an attribute only if
    // they are written as character references. The third holds "]]>", which may not stand
    // unescaped in element text, and an "&amp;" that must not be unescaped twice.
    const QString texts[] = {
        xmlTestU8("Peña & Asociados <S.A.> \"uno\" 'dos'"),
        xmlTestU8("línea 1\nlínea 2\tfin"),
        xmlTestU8("]]> &amp; €"),
        QString(),
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        DmXMLTools writer;
        writer.xmlInit(QStringLiteral("R"), QString());
        writer.writeStartElement(QStringLiteral("V"));
        writer.writeAttributeString(QStringLiteral("a"), t);
        writer.writeString(t);
        writer.writeEndElement();
        writer.xmlEnd();

        DmXMLTools reader;
        reader.setXmlAsText(writer.xmlAsText());
        const XmlNode *v = reader.getNode(QStringLiteral("V"));
        ASSERT_NE(v, nullptr);
        // An empty value reads as the default, so "-" is what shows up for the empty text.
        EXPECT_EQ(DmXMLTools::attributeAsString(v, QStringLiteral("a"), QStringLiteral("-")),
                  t.isEmpty() ? QStringLiteral("-") : t);
        EXPECT_EQ(DmXMLTools::tagAsString(v, QStringLiteral("-")), t.isEmpty() ? QStringLiteral("-") : t);
        reader.xmlEnd();
        // Writing the document just read must give the same lines again, so reading loses and adds
        // nothing.
        EXPECT_EQ(reader.xml(), writer.xml());
    }
}

TEST(DmXMLTools, isoTextsReadAsDates)
{
    // A default with a value unlike any of the expected dates, so that falling back to it can't be
    // mistaken for a conversion.
    const DateTime def(1000.25);
    // Blank and empty texts give the default, but the incomplete "2021-01" gives a zero DateTime.
    const struct
    {
        const char *text;
        DateTime expected;
    } cases[] = {
        {"2021-02-04 13:05:00", DateTime::encodeDate(2021, 2, 4) + DateTime::encodeTime(13, 5, 0).days()},
        {"2021-02-04T13:05:00", DateTime::encodeDate(2021, 2, 4) + DateTime::encodeTime(13, 5, 0).days()},
        {"2021-02-04", DateTime::encodeDate(2021, 2, 4)},
        {"  ", def},
        {"", def},
        {"2021-01", DateTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The tolerance of 1e-9 days is less than a tenth of a millisecond; it absorbs
        // floating-point noise from adding the time fraction and nothing more.
        EXPECT_NEAR(DmXMLTools::isoStringToDate(xmlTestU8(c.text), def).days(), c.expected.days(), 1e-9);
    }
    // A complete text with an impossible day is an error, unlike the incomplete one above, which
    // quietly gives zero.
    EXPECT_THROW(DmXMLTools::isoStringToDate(QStringLiteral("2021-02-30 00:00:00"), def), ConversionError);
}

// ---- value texts ----

TEST(DmXMLTools, timeTexts)
{
    // Just the fraction of the day counts: 44231.5 is noon whatever the date. Zero means "no
    // time", so exact midnight gives an empty text while 00:30 gives "12:30 AM"; negative values
    // and NaN are empty too. Seconds are cut and not rounded: 09:07:59 stays "09:07".
    const struct
    {
        double days;
        bool display;
        const char *text;
    } cases[] = {
        {0.0, false, ""},
        {0.0, true, ""},
        {-0.5, false, ""},
        {std::numeric_limits<double>::quiet_NaN(), false, ""},
        {DateTime::encodeTime(13, 5, 0).days(), false, "13:05"},
        {DateTime::encodeTime(13, 5, 0).days(), true, "01:05 PM"},
        {DateTime::encodeTime(0, 30, 0).days(), true, "12:30 AM"},
        {DateTime::encodeTime(9, 7, 59).days(), false, "09:07"},
        {44231.5, false, "12:00"},
        {44231.5, true, "12:00 PM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(DmXMLTools::timeXML(DateTime(c.days), c.display), QString::fromLatin1(c.text));
    }
    // The smallest int, written as a subtraction because 2147483648 doesn't fit in an int literal.
    EXPECT_EQ(DmXMLTools::integerXML(-2147483647 - 1), QStringLiteral("-2147483648"));
}

TEST(DmXMLTools, attributeNamesFromLabels)
{
    // One label gives two names. In a document, accents, blanks and most punctuation go and
    // unaccented letters keep their case. In a row tag the first letter is then raised and the
    // rest lowered, and a leading "Anio" turns into "Year": "Anio Fiscal" gives AnioFiscal and
    // Yearfiscal. An accented letter, capital or not, becomes a small plain one.
    const struct
    {
        const char *label;
        const char *document;
        const char *row;
    } cases[] = {
        {"Núm. Empleado", "NumEmpleado", "Numempleado"},
        {"ANIO", "ANIO", "Year"},
        {"Anio Fiscal", "AnioFiscal", "Yearfiscal"},
        {"Año", "Ano", "Ano"},
        {"ÁÉÍÓÚÑÜ áéíóúñü", "aeiounuaeiounu", "Aeiounuaeiounu"},
        {"Cuota <IMSS> - Patrón & Obrero! #1.", "CuotaIMSSPatronObrero1", "Cuotaimsspatronobrero1"},
        {"Sal\"do", "Sal&quot;do", "Sal&quot;do"},
        {"Ā Ç", "?Ç", "?ç"},
        {" - ", "", ""},
        {"zona", "zona", "Zona"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The name isn't validated here: "Sal&quot;do" and "?Ç" come back although neither can be
        // an attribute name. The refusal comes from whoever puts the name into XML.
        const QString name = DmXMLTools::nombreAtributoXML(xmlTestU8(c.label));
        EXPECT_EQ(name, xmlTestU8(c.document));
        XmlToolsTestCursor cursor;
        cursor.fields = {{xmlTestU8(c.label), FieldType::String}};
        cursor.rows = {{OleVariant(QStringLiteral("v"))}};
        // An empty name means that the field is skipped, so no attribute is expected. Otherwise
        // the attribute carries a blank on both sides.
        const QString expectedRow =
            *c.row == 0 ? QString() : QStringLiteral(" %1=\"v\" ").arg(xmlTestU8(c.row));
        // The expectation follows the name itself: valid or empty names must give the tag, the
        // others a ValidationError.
        if (XmlNode::isValidName(xmlTestU8(c.row)) || *c.row == 0) {
            EXPECT_EQ(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("N"), 1, QString()),
                      QStringLiteral("<N ") + expectedRow + QStringLiteral(">\n\r"));
        } else {
            EXPECT_THROW(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("N"), 1, QString()),
                         ValidationError);
        }
    }
    // Words are capitalised one by one and their blanks are kept; a word that starts with a digit
    // keeps its lower-case letter.
    EXPECT_EQ(DmXMLTools::nombrePropioAtributo(QStringLiteral("UNO DOS tres 4x")),
              QStringLiteral("Uno Dos Tres 4x"));
}

// ---- data sets to XML ----

static XmlToolsTestCursor xmlTestTypedCursor()
{
    XmlToolsTestCursor cursor;
    // One column for each kind of formatting, plus "#", whose name comes out empty, so its
    // "oculto" must not appear in the result.
    cursor.fields = {
        {xmlTestU8("Núm. Empleado"), FieldType::Integer}, {QStringLiteral("Nombre"), FieldType::String},
        {QStringLiteral("Activo"), FieldType::Boolean},   {QStringLiteral("Factor"), FieldType::Float},
        {QStringLiteral("Sueldo"), FieldType::Currency},  {QStringLiteral("Ingreso"), FieldType::DateTime},
        {QStringLiteral("Entrada"), FieldType::Time},     {QStringLiteral("Puesto"), FieldType::String},
        {QStringLiteral("Notas"), FieldType::Memo},       {QStringLiteral("Clase"), FieldType::SmallInt},
        {QStringLiteral("#"), FieldType::String},
    };
    const DateTime ingreso = DateTime::encodeDate(2021, 2, 4) + DateTime::encodeTime(14, 0, 0).days();
    const DateTime entrada = DateTime::encodeTime(13, 5, 0);
    // Puesto and Notas tell the text sources apart: Puesto must show its display text "Gerente"
    // and not 7, while the memo must show its plain text and not the "(MEMO)" of the display.
    cursor.rows.push_back({
        OleVariant(15),
        OleVariant(xmlTestU8("Peña \"Toño\" & Cía <Ā>")),
        OleVariant(true),
        OleVariant(1.5),
        OleVariant(Currency::fromDouble(1234.565)),
        OleVariant(ingreso),
        OleVariant(entrada),
        XmlToolsTestCursor::Cell(OleVariant(7), QStringLiteral("7"), QStringLiteral("Gerente")),
        XmlToolsTestCursor::Cell(OleVariant(QStringLiteral("texto")), QStringLiteral("texto"),
                                 QStringLiteral("(MEMO)")),
        OleVariant::fromSmallint(-3),
        OleVariant(QStringLiteral("oculto")),
    });
    // The null row. Text fields are given an explicit empty text, so that text() doesn't have to
    // convert a null; Clase holds a real 0, which must look the same as a null integer.
    cursor.rows.push_back({
        OleVariant::null(),
        XmlToolsTestCursor::Cell(OleVariant::null(), QString()),
        OleVariant::null(),
        OleVariant::null(),
        OleVariant::null(),
        OleVariant::null(),
        OleVariant::null(),
        XmlToolsTestCursor::Cell(OleVariant::null(), QString()),
        XmlToolsTestCursor::Cell(OleVariant::null(), QString()),
        OleVariant(0),
        XmlToolsTestCursor::Cell(OleVariant::null(), QString()),
    });
    return cursor;
}

TEST(DmXMLTools, dataSetBecomesOneElementPerRow)
{
    XmlToolsTestCursor cursor = xmlTestTypedCursor();
    DmXMLTools tools;
    // The builder opens the document and the root itself, so no xmlInit is needed, but xmlEnd is
    // still left to the caller. The count comes before the start row, and a count of 0 takes all
    // rows.
    tools.revXMLBuildDataSet(cursor, QStringLiteral("EMPLEADOS"), QStringLiteral("EMPLEADO"), 0, 0, false,
                             false);
    tools.xmlEnd();
    EXPECT_TRUE(cursor.eof());
    // Values from a data set lose their double quotes altogether, where writeAttributeString would
    // write &quot;. Nulls follow the type: 0, "N", "0.00" or empty. Sueldo rounds 1234.565 to
    // 1234.57. The literal breaks after \xF1 and \xED because the "a" that follows would otherwise
    // be read as a further hex digit.
    const QByteArray expected =
        QByteArray(kXmlTestDecl) +
        "\r\n<EMPLEADOS>"
        "<EMPLEADO NumEmpleado=\"15\" Nombre=\"Pe\xF1"
        "a To\xF1o &amp; C\xED"
        "a &lt;?&gt;\" Activo=\"S\" "
        "Factor=\"1.50\" Sueldo=\"1234.57\" Ingreso=\"2021-02-04\" Entrada=\"13:05\" Puesto=\"Gerente\" "
        "Notas=\"texto\" Clase=\"-3\"/>"
        "<EMPLEADO NumEmpleado=\"0\" Nombre=\"\" Activo=\"N\" Factor=\"0.00\" Sueldo=\"0.00\" Ingreso=\"\" "
        "Entrada=\"\" Puesto=\"\" Notas=\"\" Clase=\"0\"/>"
        "</EMPLEADOS>\r\n";
    EXPECT_EQ(tools.xmlBytes(), expected);

    cursor.first();
    // Count 1 from row 1 takes the filled row alone; the flag that is now true switches times to
    // the 12-hour form.
    tools.revXMLBuildDataSet(cursor, QStringLiteral("EMPLEADOS"), QStringLiteral("EMPLEADO"), 1, 1, true,
                             false);
    tools.xmlEnd();
    EXPECT_TRUE(tools.xmlAsText().contains(QStringLiteral("Entrada=\"01:05 PM\"")))
        << tools.xmlAsText().toStdString();
}

TEST(DmXMLTools, dataSetRowsByStartAndCount)
{
    // With a start of zero or more the cursor is rewound and rows start to start + count - 1 are
    // taken, numbered from 1: start 0 with count 2 covers 0 and 1, hence just row 1. Count 0 takes
    // all rows and ignores the start; a negative count takes none. With start -1 reading goes on
    // from the current row and stops right after the last one taken.
    const struct
    {
        int inicial;
        int cuantos;
        int current;
        const char *claves;
        int endRow;
    } cases[] = {
        {1, 2, 3, "1,2", 5},       {0, 0, 3, "1,2,3,4,5", 5},
        {3, 0, 0, "1,2,3,4,5", 5}, {0, 2, 0, "1", 5},
        {4, 5, 0, "4,5", 5},       {6, 1, 0, "", 5},
        {2, -1, 0, "", 5},         {2147483647, 2147483647, 0, "", 5},
        {-1, 2, 1, "2,3", 3},      {-1, 0, 3, "4,5", 5},
        {-1, 9, 4, "5", 5},        {-1, -2, 1, "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inicial << " " << c.cuantos << " " << c.current);
        XmlToolsTestCursor cursor = xmlTestNumbered(5);
        // Current is zero-based, so current 1 with start -1 and count 2 reads Clave 2 and 3 and
        // leaves the cursor at 3.
        cursor.row = c.current;
        DmXMLTools tools;
        tools.revXMLBuildDataSet(cursor, QStringLiteral("R"), QStringLiteral("F"), c.cuantos, c.inicial,
                                 false, false);
        tools.xmlEnd();
        QStringList claves;
        // The finished text is loaded back into the same object, so the keys are checked by
        // reading real elements and not by searching the text.
        tools.setXmlAsText(tools.xmlAsText());
        const XmlNode *root = tools.currentNode();
        for (int i = 0; i < root->childCount(); ++i) {
            claves.append(DmXMLTools::attributeAsString(root->child(i), QStringLiteral("Clave"), QString()));
        }
        EXPECT_EQ(claves.join(QLatin1Char(',')), QString::fromLatin1(c.claves));
        // Callers that page with -1 depend on this position. In the other cases the cursor ends at
        // 5, even when fewer rows, or none, were written.
        EXPECT_EQ(cursor.row, c.endRow);
    }
}

TEST(DmXMLTools, totalsHoldTheCountAskedFor)
{
    XmlToolsTestCursor cursor = xmlTestNumbered(5);
    DmXMLTools tools;
    tools.revXMLBuildDataSet(cursor, QStringLiteral("R"), QStringLiteral("F"), 2, 1, false, true);
    tools.xmlEnd();
    EXPECT_EQ(tools.xml().at(1),
              QStringLiteral("<R><F Clave=\"1\"/><F Clave=\"2\"/>"
                             "<ReporteTotales><Registros>2</Registros></ReporteTotales></R>"));

    // Two rows with a count of 10 still give Registros 10: the element repeats the argument and
    // doesn't count the rows written.
    XmlToolsTestCursor two = xmlTestNumbered(2);
    tools.revXMLBuildDataSet(two, QStringLiteral("R"), QStringLiteral("F"), 10, 1, false, true);
    tools.xmlEnd();
    EXPECT_TRUE(tools.xml().at(1).endsWith(QStringLiteral("<Registros>10</Registros></ReporteTotales></R>")));
}

TEST(DmXMLTools, integerFormAndSpecialAttributes)
{
    XmlToolsTestCursor cursor;
    cursor.fields = {
        {QStringLiteral("Nombre"), FieldType::String},  {QStringLiteral("Tipo SAT"), FieldType::Float},
        {QStringLiteral("Monto"), FieldType::Currency}, {QStringLiteral("Dias"), FieldType::Float},
        {QStringLiteral("Mayor"), FieldType::Integer},  {QStringLiteral("Menor"), FieldType::Integer},
        {QStringLiteral("Texto"), FieldType::String},
    };
    // Mayor and Menor have display texts that differ from their plain ones; which text is written
    // depends on the integer form below.
    cursor.rows = {{
        OleVariant(QStringLiteral("Quincena 1")),
        OleVariant(2.5),
        OleVariant(Currency::fromDouble(3.5)),
        OleVariant(1234.5),
        XmlToolsTestCursor::Cell(OleVariant(5), QStringLiteral("5"), QStringLiteral("50 días")),
        XmlToolsTestCursor::Cell(OleVariant(1234), QStringLiteral("1234"), QStringLiteral("1,234")),
        OleVariant(QStringLiteral("abc")),
    }};
    // Captures the cursor by reference and rewinds it, so that each build starts at the same row.
    // It returns the line after the declaration.
    const auto build = [&](DmXMLTools &tools, const char *tag) {
        cursor.first();
        tools.revXMLBuildDataSet(cursor, QString::fromLatin1(tag), QStringLiteral("F"), 0, 0, false, false);
        tools.xmlEnd();
        return tools.xml().at(1);
    };

    DmXMLTools tools;
    // The root name selects special treatment: below PERIODOS the attribute Nombre is left empty.
    EXPECT_EQ(build(tools, "PERIODOS"),
              QStringLiteral("<PERIODOS><F Nombre=\"\" TipoSAT=\"2.50\" Monto=\"3.50\" "
                             "Dias=\"1234.50\" Mayor=\"50 días\" Menor=\"1,234\" "
                             "Texto=\"abc\"/></PERIODOS>"));
    // Below MONTOS Nombre keeps its value and TipoSAT is written as an integer, 2.5 giving 2.
    // Under the other roots it stays 2.50.
    EXPECT_EQ(build(tools, "MONTOS"),
              QStringLiteral("<MONTOS><F Nombre=\"Quincena 1\" TipoSAT=\"2\" Monto=\"3.50\" "
                             "Dias=\"1234.50\" Mayor=\"50 días\" Menor=\"1,234\" "
                             "Texto=\"abc\"/></MONTOS>"));
    // Names in the list match without regard to case: "monto" and "DIAS" take effect on Monto and
    // Dias. Listing a string field such as Texto changes nothing.
    tools.setAtributosForceInt(
        QStringList({QStringLiteral("monto"), QStringLiteral("DIAS"), QStringLiteral("Mayor"),
                     QStringLiteral("Menor"), QStringLiteral("Texto")}));
    // Ties go to the even integer; a display text that sorts after the plain text wins.
    EXPECT_EQ(build(tools, "OTROS"),
              QStringLiteral("<OTROS><F Nombre=\"Quincena 1\" TipoSAT=\"2.50\" Monto=\"4\" "
                             "Dias=\"1234\" Mayor=\"50 días\" Menor=\"1234\" "
                             "Texto=\"abc\"/></OTROS>"));
}

TEST(DmXMLTools, rowBecomesAnOpenStartTag)
{
    XmlToolsTestCursor cursor;
    cursor.fields = {
        {QStringLiteral("ANIO"), FieldType::Integer},   {xmlTestU8("Núm. Empleado"), FieldType::String},
        {QStringLiteral("Factor"), FieldType::Float},   {QStringLiteral("Importe"), FieldType::Currency},
        {QStringLiteral("Hora"), FieldType::Time},      {QStringLiteral("Fecha"), FieldType::Date},
        {QStringLiteral("Activo"), FieldType::Boolean}, {QStringLiteral("!"), FieldType::String},
        {QStringLiteral("Ultimo"), FieldType::String},
    };
    cursor.rows = {{
        OleVariant(2021),
        OleVariant(xmlTestU8("A&B \"C\" <D> ñ")),
        OleVariant(1.5),
        OleVariant(Currency::fromDouble(0.5)),
        OleVariant(DateTime::encodeTime(13, 5, 0)),
        OleVariant(DateTime::encodeDate(2021, 2, 4)),
        OleVariant(false),
        OleVariant(QStringLiteral("x")),
        OleVariant(QStringLiteral("z")),
    }};
    // The count of 8 includes "!", which has no usable name and writes nothing, so Ultimo, the
    // ninth field, is not reached. Formats differ from those of a data set document: nine decimals
    // for a float and no leading zero for a currency. The extra text goes in as given, and the tag
    // is left open, so the caller has to write the closing one.
    EXPECT_EQ(
        DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("Concepto"), 8, QStringLiteral("Extra=\"1\"")),
        xmlTestU8("<Concepto  Year=\"2021\"  Numempleado=\"A&amp;B C &lt;D&gt; ñ\"  Factor=\"1.500000000\" "
                  " Importe=\".50\"  Hora=\"13:05\"  Fecha=\"2021-02-04\"  Activo=\"N\" Extra=\"1\">\n\r"));
    EXPECT_EQ(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("Concepto"), 0, QStringLiteral("a=\"b\"")),
              QStringLiteral("<Concepto a=\"b\">\n\r"));
    // A count beyond the number of fields is cut to that number, nine here, so 99 and 9 give the
    // same tag.
    EXPECT_EQ(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("C"), 99, QString()),
              DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("C"), 9, QString()));
    EXPECT_TRUE(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("C"), 99, QString())
                    .endsWith(QStringLiteral("  Ultimo=\"z\" >\n\r")));
    // A negative count behaves like zero: no fields, but the tag itself is still written.
    EXPECT_EQ(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("C"), -4, QString()),
              QStringLiteral("<C >\n\r"));
    // The element name is checked even when no field is asked for.
    EXPECT_THROW(DmXMLTools::rowToXMLNodeStr(cursor, QStringLiteral("C D"), 0, QString()), ValidationError);
}

// ---- bad input ----

TEST(DmXMLTools, malformedTextsAreRefused)
{
    // Each text breaks a different rule: nesting, an empty document, two roots, a repeated
    // attribute, an unknown entity, a bare "&", a cut tag. Of the two with a DOCTYPE, one names an
    // external file and the other nests entities tenfold at each step, so that its ten uses of e
    // would expand to 100 000 copies of a.
    const char *const texts[] = {
        "<a><b></a>",
        "",
        "   ",
        "<a/><b/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&foo;</a>",
        "<a>\x01</a>",
        "<a>R&D</a>",
        "texto sin etiquetas",
        "<?xml version=\"1.0\"?>",
        "<a",
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<a>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</a>",
    };
    for (const char *t : texts) {
        SCOPED_TRACE(t);
        DmXMLTools tools;
        // A good document is open before the bad text arrives. The checks below show that a failed
        // load closes it, so the caller isn't left reading old data as if it were the new.
        tools.setXmlAsText(QStringLiteral("<previo/>"));
        const QString message = xmlTestError([&] { tools.setXmlAsText(xmlTestU8(t)); });
        EXPECT_TRUE(message.startsWith(xmlTestU8("El texto XML no es válido (línea ")))
            << message.toStdString();
        EXPECT_FALSE(tools.documentoActivo());
        EXPECT_EQ(tools.getNode(QStringLiteral("a")), nullptr);
    }
    DmXMLTools tools;
    // The message joins a fixed Spanish part, with line and column counted from 1, to the reader's
    // own English sentence. The mismatch is noticed at the end of </a> on the third line.
    EXPECT_EQ(xmlTestError([&] { tools.setXmlAsText(QStringLiteral("<a>\n<b>\n</a>")); }),
              xmlTestU8("El texto XML no es válido (línea 3, columna 4): Opening and ending tag mismatch."));
    // The fragment given to xmlInit passes through the same check, and a refused fragment leaves
    // no document open, not even the root.
    EXPECT_TRUE(xmlTestError([&] {
                    tools.xmlInit(QStringLiteral("R"), QStringLiteral("A & B"));
                }).startsWith(xmlTestU8("El texto XML no es válido")));
    EXPECT_FALSE(tools.documentoActivo());
}

TEST(DmXMLTools, charactersXmlCannotHoldBecomeQuestionMarksWhereverTheyFall)
{
    // A text of 40 letters with one character put at a place: before, inside and after the
    // blocks that are passed over whole.
    const auto con = [](qsizetype at, QStringView c) {
        // Inserting moves the rest along, so position 40 puts the character after the last letter.
        QString t(40, QLatin1Char('a'));
        return t.insert(at, c);
    };
    // Half of a surrogate pair stands for no character when alone, whichever half it is; both must
    // become "?", while the full pair below must come through whole.
    const QString solo(QChar(0xD800));
    const QString bajo(QChar(0xDC00));
    const QString par = QString::fromUtf8("😀");
    const QString control(QChar(0x1));
    const QString ffff(QChar(0xFFFF));
    const QString interrogacion = QStringLiteral("?");
    // Positions 7, 8, 15 and 16 lie on both sides of multiples of eight. The emoji at 7 fills 7
    // and 8, so a check that looked at each side separately would take its halves for lone
    // surrogates.
    const struct
    {
        QString texto;
        QString leido;
    } casos[] = {
        {con(0, solo), con(0, interrogacion)},
        {con(7, solo), con(7, interrogacion)},
        {con(8, bajo), con(8, interrogacion)},
        {con(15, solo), con(15, interrogacion)},
        {con(16, solo), con(16, interrogacion)},
        {con(40, solo), con(40, interrogacion)},
        {con(7, par), con(7, par)},
        {con(8, par), con(8, par)},
        {con(39, control), con(39, interrogacion)},
        {con(9, ffff), con(9, interrogacion)},
        {con(3, QString::fromUtf8("ñ€")), con(3, QString::fromUtf8("ñ€"))},
        {QString(), QString()},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(i);
        XmlNode node(QStringLiteral("R"));
        // The replacement happens when the value is stored: the node already returns "?" without
        // having been written out.
        node.setAttribute(QStringLiteral("a"), c.texto);
        node.setText(c.texto);
        EXPECT_EQ(node.attribute(QStringLiteral("a")).value_or(QString()), c.leido);
        EXPECT_EQ(node.text(), c.leido);
        if (!c.texto.contains(control) && !c.texto.contains(ffff)) {
            // The reader refuses a control character; a lone surrogate it lets through.
            const auto doc =
                XmlDocument::parse(QStringLiteral("<R a=\"%1\"><b/><b c=\"%1\"/></R>").arg(c.texto));
            EXPECT_EQ(doc->root()->attribute(QStringLiteral("a")).value_or(QString()), c.leido);
            // The nested element is checked as well as the root, so the replacement has to hold
            // for attributes at both levels.
            EXPECT_EQ(doc->root()->child(1)->attribute(QStringLiteral("c")).value_or(QString()), c.leido);
        }
    }
}

TEST(DmXMLTools, documentsTooDeepAreRefused)
{
    QString deep;
    // One level more than the limit, which the message below gives as 256, so 257 nested elements.
    for (int i = 0; i < XmlNode::kMaxDepth + 1; ++i) {
        deep += QStringLiteral("<a>");
    }
    for (int i = 0; i < XmlNode::kMaxDepth + 1; ++i) {
        deep += QStringLiteral("</a>");
    }
    DmXMLTools tools;
    EXPECT_EQ(xmlTestError([&] { tools.setXmlAsText(deep); }),
              xmlTestU8("El documento XML tiene más de 256 niveles de elementos."));
    EXPECT_FALSE(tools.documentoActivo());
    // Dropping the first "<a>" (3 characters) and the last "</a>" (4) removes 7 and leaves exactly
    // the permitted depth, which must load.
    tools.setXmlAsText(deep.mid(3, deep.size() - 7));
    EXPECT_TRUE(tools.documentoActivo());
}

TEST(DmXMLTools, invalidNamesAreRefused)
{
    DmXMLTools tools;
    EXPECT_EQ(xmlTestError([&] { tools.xmlInit(QStringLiteral("1ROOT"), QString()); }),
              xmlTestU8("\"1ROOT\" no es un nombre XML válido."));
    EXPECT_FALSE(tools.documentoActivo());
    tools.xmlInit(QStringLiteral("R"), QString());
    // Besides blanks and bad first characters, the list has "a&quot;" and "x?", the forms that
    // nombreAtributoXML can produce from a label with a quote or a character outside the ANSI set.
    for (const char *name : {"a b", "", "-x", "a&quot;", "x?", "a<b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(tools.writeStartElement(xmlTestU8(name)), ValidationError);
        EXPECT_THROW(tools.writeAttributeString(xmlTestU8(name), QStringLiteral("v")), ValidationError);
    }
    // A refused name leaves no trace: the current node hasn't moved and no half-made child was
    // added.
    EXPECT_EQ(tools.currentNode()->name(), QStringLiteral("R"));
    EXPECT_EQ(tools.currentNode()->childCount(), 0);
    for (const char *name : {"a", "_x", "a-b.c1", "ñandú", "s:E"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(XmlNode::isValidName(xmlTestU8(name)));
    }

    XmlToolsTestCursor cursor;
    // Parentheses aren't among the characters removed from a label; just the blank goes, which
    // leaves "Sueldo(Diario)". The first field is valid, so the failure comes after the row
    // element was opened.
    cursor.fields = {{QStringLiteral("Clave"), FieldType::Integer},
                     {QStringLiteral("Sueldo (Diario)"), FieldType::Float}};
    cursor.rows = {{OleVariant(1), OleVariant(2.0)}};
    EXPECT_EQ(xmlTestError([&] {
                  tools.revXMLBuildDataSet(cursor, QStringLiteral("R"), QStringLiteral("F"), 0, 0, false,
                                           false);
              }),
              xmlTestU8("\"Sueldo(Diario)\" no es un nombre XML válido."));
    EXPECT_EQ(tools.currentNode()->name(), QStringLiteral("R")) << "the row element is closed";
    EXPECT_THROW(
        tools.revXMLBuildDataSet(cursor, QStringLiteral("R S"), QStringLiteral("F"), 0, 0, false, false),
        ValidationError);
    XmlToolsTestCursor empty;
    empty.fields = cursor.fields;
    // The call starts a document of its own, so nothing from the failed builds is left in it. A
    // cursor without rows gives an empty root.
    tools.revXMLBuildDataSet(empty, QStringLiteral("R"), QStringLiteral("F"), 0, 0, false, false);
    tools.xmlEnd();
    EXPECT_EQ(tools.xml().at(1), QStringLiteral("<R/>"));
}

TEST(DmXMLTools, writerOutOfOrderRaises)
{
    DmXMLTools tools;
    const QString sinDocumento = QStringLiteral("No hay un documento XML abierto.");
    // Without a document each of the writer calls and xmlEnd itself raise the same error, instead
    // of opening a document or doing nothing.
    EXPECT_EQ(xmlTestError([&] { tools.writeStartElement(QStringLiteral("A")); }), sinDocumento);
    EXPECT_EQ(xmlTestError([&] { tools.writeAttributeString(QStringLiteral("a"), QStringLiteral("1")); }),
              sinDocumento);
    EXPECT_EQ(xmlTestError([&] { tools.writeString(QStringLiteral("x")); }), sinDocumento);
    EXPECT_EQ(xmlTestError([&] { tools.writeInteger(1); }), sinDocumento);
    EXPECT_EQ(xmlTestError([&] { tools.writeEndElement(); }), sinDocumento);
    EXPECT_EQ(xmlTestError([&] { tools.xmlEnd(); }), sinDocumento);

    tools.xmlInit(QStringLiteral("R"), QString());
    // An explicit null is an error, although leaving the node out means the current one. A getNode
    // result that found nothing is therefore refused and isn't written to the wrong place.
    EXPECT_EQ(xmlTestError([&] { tools.writeString(QStringLiteral("x"), nullptr); }),
              xmlTestU8("No se indicó el nodo XML."));
    DmXMLTools other;
    other.xmlInit(QStringLiteral("O"), QString());
    // A valid node, but one owned by another open document; ownership is checked, so the write
    // can't alter the other tree.
    XmlNode *foreign = other.writeStartElement(QStringLiteral("B"));
    EXPECT_EQ(xmlTestError([&] { tools.writeInteger(1, foreign); }),
              xmlTestU8("El nodo XML no es del documento abierto."));

    // Closing the root leaves the document open but without a current node. A further close, a
    // second root or a text without a target then each fail with their own message, and xmlEnd is
    // still allowed.
    EXPECT_EQ(tools.writeEndElement(), nullptr);
    EXPECT_EQ(xmlTestError([&] { tools.writeEndElement(); }),
              QStringLiteral("No hay un elemento XML abierto."));
    EXPECT_EQ(xmlTestError([&] { tools.writeStartElement(QStringLiteral("A")); }),
              xmlTestU8("El elemento raíz del documento XML ya se cerró."));
    EXPECT_EQ(xmlTestError([&] { tools.writeString(QStringLiteral("x")); }),
              xmlTestU8("No se indicó el nodo XML."));
    tools.xmlEnd();
    EXPECT_EQ(tools.xml().at(1), QStringLiteral("<R/>"));

    tools.xmlInit(QStringLiteral("R"), QString());
    tools.writeEndElement();
    // The pending error needs an open element to hold ERRORES. With the root closed there is none,
    // so here xmlEnd raises, where without the entry it would have succeeded.
    tools.agregaError(QStringLiteral("e"));
    EXPECT_EQ(xmlTestError([&] { tools.xmlEnd(); }),
              xmlTestU8("El elemento raíz del documento XML ya se cerró."));
}

} // namespace cardo

namespace cardo {

// A document beyond the bounds is refused before the reader sees it: an element of 400 000
// attributes (whose reading takes the square of their number) or a start tag of more characters
// than the bound; the "=" of comments, character data and values count for nothing, and an
// element at the bound still reads.
TEST(XmlDocumentBounds, anElementBeyondTheBoundsIsRefusedBeforeItIsRead)
{
    const auto atributos = [](qsizetype cuantos) {
        QString xml = QStringLiteral("<R");
        // An attribute with a number of up to five digits takes at most 11 characters, so 12 for
        // each avoids regrowing the text; the size is a hint and not a limit.
        xml.reserve(cuantos * 12);
        // The number makes each name different, so the text at the bound has no repeated attribute
        // and can be read.
        for (qsizetype i = 0; i < cuantos; ++i) {
            xml += QStringLiteral(" a%1=\"1\"").arg(i);
        }
        return xml + QStringLiteral("/>");
    };
    // The value alone is as long as the bound, so the tag with its name, quotes and brackets goes
    // over it.
    const QString largo = QStringLiteral("<R a=\"%1\"/>").arg(QString(XmlDocument::kMaxEtiqueta, u'x'));
    // The same attribute over and over: the bound counts them before the reader would see the repetition.
    const QString muchos =
        QStringLiteral("<R") + QStringLiteral(" a=\"1\"").repeated(400'000) + QStringLiteral("/>");
    for (const QString &texto : {muchos, atributos(XmlDocument::kMaxAtributos + 1), largo}) {
        try {
            XmlDocument::parse(texto);
            // Reached when parse returns normally. The size is reported because the text itself is
            // too long to print.
            ADD_FAILURE() << "read " << texto.size() << " characters";
        } catch (const Error &e) {
            // The start of the message tells the bound apart from the reader's own refusals; the
            // repeated attribute would otherwise be refused for another reason.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("El documento XML tiene un elemento")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(XmlDocument::parse(atributos(XmlDocument::kMaxAtributos))->root()->attributes().size(),
              XmlDocument::kMaxAtributos);
    // The text is put in four places, so 20 000 equals signs appear while the element has a single
    // attribute. A count that didn't skip values, comments, character data and processing
    // instructions would be far off.
    const QString iguales(5000, u'=');
    const auto doc =
        XmlDocument::parse(QStringLiteral("<R v=\"%1\"><!-- %1 --><![CDATA[%1]]><?pi %1?></R>").arg(iguales));
    EXPECT_EQ(doc->root()->attributes().size(), 1);
}

} // namespace cardo
