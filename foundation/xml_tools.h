#pragma once

#include "foundation/date_time.h"
#include "foundation/xml_cursor.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace cardo {

// XML for one job: reading values out of a loaded document with defaults (the stamping
// service's answers, the terminals' configuration), writing a document element by element from a
// current node and closing it with the lists of build errors and warnings, and turning data-set
// rows into XML (a whole data set as one element per row with one attribute per field, or the
// current row as the start tag of one element for requests put together as text).
//
// The life of a document: xmlInit() or setXmlAsText() opens it, the writer operations move the
// current node, xmlEnd() puts its text in xml() and closes it; xml() keeps that text until the
// next xmlInit(). Reading needs an open document; a missing node or attribute, or a blank value,
// gives the default. Writing on no open document, text that is not well-formed XML and invalid
// element or attribute names raise an Error.
//
// Documents are declared "iso-8859-1" by default and leave the program in the ANSI code page
// (Windows-1252): a character that it cannot hold becomes "?".
class DmXMLTools final
{
public:
    DmXMLTools();
    DmXMLTools(const DmXMLTools &) = delete;
    DmXMLTools &operator=(const DmXMLTools &) = delete;
    ~DmXMLTools();

    // The declaration: "1.0", "iso-8859-1" and standalone "yes" by default.
    const QString &xmlVersion() const { return m_xmlVersion; }
    void setXmlVersion(const QString &value) { m_xmlVersion = value; }
    const QString &xmlEncoding() const { return m_xmlEncoding; }
    void setXmlEncoding(const QString &value) { m_xmlEncoding = value; }
    bool xmlStandAlone() const { return m_xmlStandAlone; }
    void setXmlStandAlone(bool value) { m_xmlStandAlone = value; }
    // <?xml version="1.0" encoding="iso-8859-1" standalone="yes"?> with the values above.
    QString xmlSetupTag() const;

    // The lines of the document that xmlEnd() finished.
    const QStringList &xml() const { return m_xml; }
    // The lines of xml(), each ended by CR LF.
    QString xmlAsText() const;
    // Closes the open document and opens the text (the declaration of xmlSetupTag() put in front
    // when the text has no "xml version"); its root element becomes the current node. Text that
    // is not well-formed XML raises an Error and leaves no document open.
    void setXmlAsText(const QString &text);
    // xmlAsText() in the declared encoding: UTF-8 when it is "utf-8", otherwise the ANSI code page
    // (a character it cannot hold becomes "?").
    QByteArray xmlBytes() const;
    // Writes xmlBytes() to the file as a whole or not at all (an Error keeps the old file).
    void saveToFile(const QString &path) const;

    // The build errors and warnings that xmlEnd() writes into the document; xmlInit() clears them.
    const QStringList &errores() const { return m_errores; }
    const QStringList &warnings() const { return m_warnings; }
    void agregaError(const QString &message) { m_errores.append(message); }
    void agregaWarning(const QString &message) { m_warnings.append(message); }
    bool xmlBuildErrors() const { return !m_errores.isEmpty(); }
    bool xmlBuildWarnings() const { return !m_warnings.isEmpty(); }

    // Attribute names (case ignored) whose values revXMLBuildDataSet() writes as integers;
    // none by default.
    const std::optional<QStringList> &atributosForceInt() const { return m_atributosForceInt; }
    void setAtributosForceInt(std::optional<QStringList> names) { m_atributosForceInt = std::move(names); }

    bool documentoActivo() const { return m_document != nullptr; }
    // The node that the writer operations append to; nullptr when no document is open or its
    // root element was closed.
    XmlNode *currentNode() const { return m_currentNode; }

    // Reading.

    // The first child of padre with that name (see XmlNode::firstChild); nullptr when there is
    // none, when padre is nullptr or when no document is open.
    XmlNode *getNode(const QString &tagName, const XmlNode *padre) const;
    // The same under the document's root element.
    XmlNode *getNode(const QString &tagName) const;
    // The node's text; the default when the node is missing or its text is blank.
    static QString tagAsString(const XmlNode *node, const QString &sDefault);
    // The text read as an integer (0 when it is not one); the default when it is missing or blank.
    static int tagAsInteger(const XmlNode *node, int iDefault);
    // The text read as a number with "." as the decimal point (0 when it is not one); the default
    // when it is missing or blank.
    static double tagAsFloat(const XmlNode *node, double rDefault);
    static DateTime tagISOAsDateTime(const XmlNode *node, DateTime dDefault);
    static QString attributeAsString(const XmlNode *node, const QString &sAttributeName,
                                     const QString &sDefault);
    static int attributeAsInteger(const XmlNode *node, const QString &sAttributeName, int iDefault);
    static DateTime attributeISOAsDateTime(const XmlNode *node, const QString &sAttributeName,
                                           DateTime dDefault);
    // The text read in the layout "yyyy-mm-dd hh:nn:ss" from its first character (any one
    // character stands between the date and the time, so "2021-02-04T13:05:00" reads as well);
    // the default when the text is blank. A date that cannot exist raises a ConversionError.
    static DateTime isoStringToDate(const QString &sFecha, DateTime dDefault);

    // Writing, in this order.

    // Clears xml(), the errors and the warnings, and opens the document
    // declaration + "<tagName>" + sValue + "</tagName>"; sValue is XML content (text in it must
    // come with its "&", "<" and ">" written as entities). The root element becomes the current
    // node.
    void xmlInit(const QString &tagName, const QString &sValue);
    // A new last child of the current node, which becomes the current node.
    XmlNode *writeStartElement(const QString &tagName);
    void writeAttributeString(const QString &sAtributo, const QString &sValue);
    void writeAttributeString(const QString &sAtributo, const QString &sValue, XmlNode *nodo);
    // Sets the node's text.
    void writeString(const QString &sValue);
    void writeString(const QString &sValue, XmlNode *nodo);
    void writeInteger(int iValue);
    void writeInteger(int iValue, XmlNode *nodo);
    // The parent of the current node becomes the current node (none after the root element).
    XmlNode *writeEndElement();
    // Writes the errors as an element "ERRORES" with one "ERROR" per message, then the warnings
    // as "WARNINGS" with one "WARNING" each (each only when its list is not empty), closes the
    // current element, puts the document's lines in xml() and closes the document.
    void xmlEnd();

    // Value texts.

    static QString integerXML(int iValue);
    // "hh:nn", or "hh:nn AM/PM" on a twelve-hour clock for display; empty for 0 or a negative value.
    static QString timeXML(DateTime dReferencia, bool lForDisplay);

    // Data sets to XML.

    // Opens a document rooted at sTag with one element sName per row and one attribute per field
    // whose name (nombreAtributoXML of its label) is not blank. With iRecInicial 0 or more, the
    // rows iRecInicial to iRecInicial + iRecCuantos - 1, counted from 1 (all rows when iRecCuantos
    // is 0), and the cursor ends past the last row; with iRecInicial negative, the next iRecCuantos
    // rows from the current one (all when 0). lForDisplay writes times on a twelve-hour clock;
    // lShowTotales adds "ReporteTotales" with "Registros" holding iRecCuantos. The caller then
    // calls xmlEnd() and reads xml().
    void revXMLBuildDataSet(XmlCursor &cursor, const QString &sTag, const QString &sName, int iRecCuantos,
                            int iRecInicial, bool lForDisplay, bool lShowTotales);
    // The start tag of one element sName for the current row, with the first nCampos fields as
    // attributes (names by nombrePropioAtributo), then sAtributosExtra, ">", a line feed and a
    // carriage return. The element is left open for the caller's children and end tag. A name
    // that is not a valid XML name raises a ValidationError.
    static QString rowToXMLNodeStr(const XmlCursor &cursor, const QString &sName, int nCampos,
                                   const QString &sAtributosExtra);

    // The attribute name of a field label: blanks removed, á é í ó ú ñ ü (either case) as
    // a e i o u n u, the characters < > - & ! # . removed, the rest written as HTML and passed
    // through the ANSI code page ("Núm. Empleado" gives "NumEmpleado").
    static QString nombreAtributoXML(const QString &displayLabel);
    // All in lower case, then the first character and each one after a blank in upper case when
    // it is a small ASCII letter ("NUMEMPLEADO" gives "Numempleado").
    static QString nombrePropioAtributo(const QString &name);

private:
    XmlNode *nodoRequerido(XmlNode *nodo) const;
    void cierraDocumento();
    void abreTexto(const QString &text);

    QString m_xmlVersion;
    QString m_xmlEncoding;
    bool m_xmlStandAlone = true;
    QStringList m_xml;
    QStringList m_errores;
    QStringList m_warnings;
    std::optional<QStringList> m_atributosForceInt;
    std::unique_ptr<XmlDocument> m_document;
    XmlNode *m_currentNode = nullptr;
};

} // namespace cardo
