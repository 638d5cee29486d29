/*
 * Writes and reads XML documents through one open tree and a current node, and turns the rows of a
 * cursor into elements whose attributes are the fields. Writing starts with xmlInit, goes down and
 * up the tree with writeStartElement and writeEndElement, and finishes with xmlEnd, which stores
 * the document as lines and frees the tree. The text, the bytes and the saved file come from those
 * stored lines, while node lookups need the open tree. Node pointers are therefore good only until
 * the document is closed or replaced.
 */
#include "foundation/xml_tools.h"

#include "foundation/atomic_file.h"
#include "foundation/code_page.h"
#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace cardo {

namespace {

// Numbers and times in XML are written the same whatever the program's settings.
FormatSettings xmlToolsSettings()
{
    // Starts from the current settings and overrides just the three separators; whatever else they
    // hold still applies.
    FormatSettings fs = FormatSettings::current();
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    fs.timeSeparator = QLatin1Char(':');
    return fs;
}

// The settings of the data set being written, made once for all its values; none outside.
thread_local const FormatSettings *t_xmlToolsAjustesDocumento = nullptr;

// Calls f with the settings of the data set being written, else with settings made for the call.
template <typename F> auto xmlToolsConAjustes(F &&f)
{
    // The pointer is lent by revXMLBuildDataSet, whose local settings it refers to, and is per
    // thread, so data sets written on different threads do not see each other's settings.
    if (t_xmlToolsAjustesDocumento != nullptr) {
        return f(*t_xmlToolsAjustesDocumento);
    }
    const FormatSettings fs = xmlToolsSettings();
    return f(fs);
}

QString xmlToolsAnsi(const QString &text)
{
    // Most values hold only characters of the code page: they come back as they are, without the
    // round trip through the bytes.
    thread_local QByteArray bytes;
    // The call below appends, so the scratch buffer has to be emptied first. Its bytes are not
    // used; only the sign of the result matters here, a negative one meaning that the text can be
    // returned unchanged.
    bytes.clear();
    if (appendCodePage(text, CodePage::Windows1252, bytes) < 0) {
        return text;
    }
    return decodeCodePage(encodeCodePage(text, CodePage::Windows1252), CodePage::Windows1252);
}

// Blob and memo fields have no display text of their own.
bool xmlToolsEsBlobOMemo(FieldType type)
{
    return type == FieldType::Blob || type == FieldType::Memo || type == FieldType::Graphic ||
           type == FieldType::FmtMemo || type == FieldType::WideMemo;
}

// Where a value goes: an attribute of a document, or the text of a start tag built by hand.
enum class XmlToolsDestino { Documento, Etiqueta };

// Currency values take their own path and are not turned into a double on the way. A null is
// formatted as zero.
QString xmlToolsNumero(const OleVariant &value, const QString &pattern)
{
    return xmlToolsConAjustes([&](const FormatSettings &fs) {
        if (value.basicType() == varCurrency) {
            return formatCurr(pattern, value.toCurrency(), fs);
        }
        return formatFloat(pattern, value.isNull() ? 0.0 : value.toDouble(), fs);
    });
}

DateTime xmlToolsFecha(const OleVariant &value)
{
    return value.isNull() ? DateTime() : value.toDateTime();
}

// Gives the text of a field by its type, unless the field shows something else than its plain
// text: then what it shows wins, before any formatting by type. Nulls become "0" for integers and
// "N" for booleans.
QString xmlToolsValorTipado(const XmlCursor &cursor, int field, bool lForDisplay, XmlToolsDestino destino)
{
    const FieldType type = cursor.dataType(field);
    if (!xmlToolsEsBlobOMemo(type)) {
        const QString display = cursor.displayText(field);
        if (display != cursor.text(field)) {
            return display;
        }
    }
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word: {
        const OleVariant value = cursor.value(field);
        return QString::number(value.isNull() ? 0 : value.toInt64());
    }
    case FieldType::Boolean: {
        const OleVariant value = cursor.value(field);
        return !value.isNull() && value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    }
    case FieldType::Float:
        // The destination picks the pattern, so the same number can be written differently as a
        // document attribute and in a start tag built by hand.
        return xmlToolsNumero(cursor.value(field), destino == XmlToolsDestino::Documento
                                                       ? QStringLiteral("#0.00")
                                                       : QStringLiteral("#.######0.00"));
    case FieldType::Currency:
        return xmlToolsNumero(cursor.value(field), destino == XmlToolsDestino::Documento
                                                       ? QStringLiteral("#0.00")
                                                       : QStringLiteral("#.00"));
    case FieldType::Date:
    case FieldType::DateTime: {
        const DateTime date = xmlToolsFecha(cursor.value(field));
        // A null date, or one whose day count is not above zero, is written as an empty text and
        // not as a date.
        if (!(date.days() > 0)) {
            return {};
        }
        return xmlToolsConAjustes([&](const FormatSettings &fs) {
            return formatDateTime(QStringLiteral("yyyy-mm-dd"), date.datePart(), fs);
        });
    }
    case FieldType::Time:
        // The AM/PM form needs both a document as destination and lForDisplay; a start tag gets
        // "hh:nn" in either case.
        return DmXMLTools::timeXML(xmlToolsFecha(cursor.value(field)),
                                   destino == XmlToolsDestino::Documento && lForDisplay);
    default:
        return cursor.text(field);
    }
}

QString xmlToolsValorEntero(const XmlCursor &cursor, int field)
{
    const FieldType type = cursor.dataType(field);
    if (!xmlToolsEsBlobOMemo(type)) {
        const QString display = cursor.displayText(field);
        // Here the displayed text must compare greater than the plain one, by code units, and not
        // merely differ: "9" shown for "10" is returned, while "10" shown for "9" goes on to the
        // conversion by type.
        if (QString::compare(display, cursor.text(field), Qt::CaseSensitive) > 0) {
            return display;
        }
    }
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    // Float and currency fields join the integers here, which is what makes a forced field lose
    // its decimals.
    case FieldType::Float:
    case FieldType::Currency: {
        const OleVariant value = cursor.value(field);
        return QString::number(value.isNull() ? 0 : value.toInt64());
    }
    default:
        return cursor.text(field);
    }
}

// Escapes in a single pass over the source, so the "&" of an entity just added is not escaped
// again. With comillas false, double quotes stay as they are, which suits a value that has had
// them removed.
QString xmlToolsEntidades(const QString &text, bool comillas)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            result += QStringLiteral("&amp;");
            break;
        case u'<':
            result += QStringLiteral("&lt;");
            break;
        case u'>':
            result += QStringLiteral("&gt;");
            break;
        case u'"':
            result += comillas ? QStringLiteral("&quot;") : QString(c);
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

// Needed wherever a name is pasted into text, because there no XmlNode checks it.
void xmlToolsRevisaNombre(const QString &name)
{
    if (!XmlNode::isValidName(name)) {
        throw ValidationError(QStringLiteral("\"%1\" no es un nombre XML válido.").arg(name));
    }
}

const QString &xmlToolsSinDocumento()
{
    static const QString text = QStringLiteral("No hay un documento XML abierto.");
    return text;
}

} // namespace

DmXMLTools::DmXMLTools()
    : m_xmlVersion(QStringLiteral("1.0"))
    , m_xmlEncoding(QStringLiteral("iso-8859-1"))
{}

DmXMLTools::~DmXMLTools() = default;

QString DmXMLTools::xmlSetupTag() const
{
    // With version "1.0", encoding "iso-8859-1" and standalone off this gives <?xml version="1.0"
    // encoding="iso-8859-1" standalone="no"?>. Passing all the values to one arg call keeps a "%"
    // sequence inside a value from being taken as a place marker.
    return QStringLiteral("<?%1=\"%2\" encoding=\"%3\" standalone=\"%4\"?>")
        .arg(QStringLiteral("xml version"), m_xmlVersion, m_xmlEncoding,
             m_xmlStandAlone ? QStringLiteral("yes") : QStringLiteral("no"));
}

QString DmXMLTools::xmlAsText() const
{
    QString text;
    // Every line, the last one included, ends with CR LF; with no stored lines the text is empty.
    for (const QString &line : m_xml) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

void DmXMLTools::setXmlAsText(const QString &text)
{
    // Closing first means that a text that fails to parse leaves no document open, instead of the
    // previous one. The stored lines are not touched: xmlAsText goes on returning the earlier
    // output until xmlEnd.
    cierraDocumento();
    QString source = text;
    // The byte order mark has to go before a declaration is prepended, or it would end up between
    // the declaration and the root element.
    if (source.startsWith(QChar(0xFEFF))) {
        source.remove(0, 1);
    }
    if (!source.contains(QStringLiteral("xml version"))) {
        source.prepend(xmlSetupTag());
    }
    abreTexto(source);
}

QByteArray DmXMLTools::xmlBytes() const
{
    // Only "utf-8", in upper or lower case, selects UTF-8. Any other encoding name, the default
    // included, is written as Windows-1252.
    if (m_xmlEncoding.compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0) {
        return xmlAsText().toUtf8();
    }
    return encodeCodePage(xmlAsText(), CodePage::Windows1252);
}

void DmXMLTools::saveToFile(const QString &path) const
{
    writeFileAtomically(path, xmlBytes());
}

// ---- reading ----

XmlNode *DmXMLTools::getNode(const QString &tagName, const XmlNode *padre) const
{
    if (!m_document || padre == nullptr) {
        return nullptr;
    }
    return padre->firstChild(tagName);
}

XmlNode *DmXMLTools::getNode(const QString &tagName) const
{
    if (!m_document) {
        return nullptr;
    }
    // The search covers the direct children of the root; the root itself is not found by its own
    // name.
    return m_document->root()->firstChild(tagName);
}

QString DmXMLTools::tagAsString(const XmlNode *node, const QString &sDefault)
{
    return node != nullptr ? textoODefault(node->text(), sDefault) : sDefault;
}

int DmXMLTools::tagAsInteger(const XmlNode *node, int iDefault)
{
    // The empty default lets one test cover both a missing node and a blank one.
    const QString text = tagAsString(node, QString());
    return textoVacio(text) ? iDefault : textoAEntero(text);
}

double DmXMLTools::tagAsFloat(const XmlNode *node, double rDefault)
{
    const QString text = tagAsString(node, QString());
    if (textoVacio(text)) {
        return rDefault;
    }
    double value = 0.0;
    // The default stands in only for a missing or blank value; a text that does not read as a
    // number gives 0.0. The fixed settings make "1.5" read the same whatever the program's decimal
    // separator.
    return tryStrToFloat(text, value, xmlToolsSettings()) ? value : 0.0;
}

DateTime DmXMLTools::tagISOAsDateTime(const XmlNode *node, DateTime dDefault)
{
    return isoStringToDate(tagAsString(node, QString()), dDefault);
}

QString DmXMLTools::attributeAsString(const XmlNode *node, const QString &sAttributeName,
                                      const QString &sDefault)
{
    if (node == nullptr) {
        return sDefault;
    }
    // An absent attribute gives the default directly, while one that is present, even if empty,
    // goes through textoODefault.
    const std::optional<QString> value = node->attribute(sAttributeName);
    return value ? textoODefault(*value, sDefault) : sDefault;
}

int DmXMLTools::attributeAsInteger(const XmlNode *node, const QString &sAttributeName, int iDefault)
{
    const QString text = attributeAsString(node, sAttributeName, QString());
    return textoVacio(text) ? iDefault : textoAEntero(text);
}

DateTime DmXMLTools::attributeISOAsDateTime(const XmlNode *node, const QString &sAttributeName,
                                            DateTime dDefault)
{
    return isoStringToDate(attributeAsString(node, sAttributeName, QString()), dDefault);
}

DateTime DmXMLTools::isoStringToDate(const QString &sFecha, DateTime dDefault)
{
    // dDefault applies to blank text alone; it is not handed on to the conversion of any other
    // text.
    if (textoVacio(sFecha)) {
        return dDefault;
    }
    return textoAFechaFormato(QStringLiteral("yyyy-mm-dd hh:nn:ss"), sFecha, 1);
}

// ---- writing ----

void DmXMLTools::xmlInit(const QString &tagName, const QString &sValue)
{
    // The old output, messages and document are dropped before the name is checked, so after a bad
    // name nothing of the previous document remains.
    m_xml.clear();
    m_errores.clear();
    m_warnings.clear();
    cierraDocumento();
    xmlToolsRevisaNombre(tagName);
    // sValue is pasted in as markup and parsed, so it must be escaped already: "<b/>" becomes a
    // child of the root, and a bare "&" makes the parse throw. The root is left as the current
    // node.
    abreTexto(xmlSetupTag() + QLatin1Char('<') + tagName + QLatin1Char('>') + sValue + QStringLiteral("</") +
              tagName + QLatin1Char('>'));
}

XmlNode *DmXMLTools::writeStartElement(const QString &tagName)
{
    if (!m_document) {
        throw Error(xmlToolsSinDocumento());
    }
    // The document can be open with no current node: that is the state after writeEndElement has
    // closed the root, and a second root is refused.
    if (m_currentNode == nullptr) {
        throw Error(QStringLiteral("El elemento raíz del documento XML ya se cerró."));
    }
    m_currentNode = m_currentNode->appendChild(tagName);
    return m_currentNode;
}

void DmXMLTools::writeAttributeString(const QString &sAtributo, const QString &sValue)
{
    writeAttributeString(sAtributo, sValue, m_currentNode);
}

void DmXMLTools::writeAttributeString(const QString &sAtributo, const QString &sValue, XmlNode *nodo)
{
    // nodoRequerido runs first, so a null node or one from another document is refused before
    // anything is changed.
    nodoRequerido(nodo)->setAttribute(sAtributo, sValue);
}

void DmXMLTools::writeString(const QString &sValue)
{
    writeString(sValue, m_currentNode);
}

void DmXMLTools::writeString(const QString &sValue, XmlNode *nodo)
{
    // The text replaces what the node held; two calls in a row keep only the second value.
    nodoRequerido(nodo)->setText(sValue);
}

void DmXMLTools::writeInteger(int iValue)
{
    writeString(integerXML(iValue));
}

void DmXMLTools::writeInteger(int iValue, XmlNode *nodo)
{
    writeString(integerXML(iValue), nodo);
}

XmlNode *DmXMLTools::writeEndElement()
{
    if (!m_document) {
        throw Error(xmlToolsSinDocumento());
    }
    if (m_currentNode == nullptr) {
        throw Error(QStringLiteral("No hay un elemento XML abierto."));
    }
    // Closing the root leaves a null current node, which is also what is returned. The tree itself
    // stays until the document is closed.
    m_currentNode = m_currentNode->parent();
    return m_currentNode;
}

void DmXMLTools::xmlEnd()
{
    if (!m_document) {
        throw Error(xmlToolsSinDocumento());
    }
    // An empty list adds no element at all. Two errors give one ERRORES element with two ERROR
    // children.
    const auto writeList = [this](const QStringList &messages, const QString &listName,
                                  const QString &itemName) {
        if (messages.isEmpty()) {
            return;
        }
        writeStartElement(listName);
        for (const QString &message : messages) {
            writeStartElement(itemName);
            writeString(message);
            writeEndElement();
        }
        writeEndElement();
    };
    // The lists go under whatever node is current, so the elements opened by the caller should be
    // closed by now for them to land in the root. If the root is closed already, a list with
    // messages makes writeStartElement throw.
    writeList(m_errores, QStringLiteral("ERRORES"), QStringLiteral("ERROR"));
    writeList(m_warnings, QStringLiteral("WARNINGS"), QStringLiteral("WARNING"));
    if (m_currentNode != nullptr) {
        writeEndElement();
    }
    // The lines have to be taken before the document is closed, since closing frees the tree.
    m_xml = m_document->lines();
    cierraDocumento();
}

XmlNode *DmXMLTools::nodoRequerido(XmlNode *nodo) const
{
    if (!m_document) {
        throw Error(xmlToolsSinDocumento());
    }
    if (nodo == nullptr) {
        throw Error(QStringLiteral("No se indicó el nodo XML."));
    }
    const XmlNode *root = nodo;
    // Climbs to the top and compares it with the open root, which tells a node of this document
    // from one of another. The depth limit keeps the climb within 255 steps.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (root != m_document->root()) {
        throw Error(QStringLiteral("El nodo XML no es del documento abierto."));
    }
    return nodo;
}

void DmXMLTools::cierraDocumento()
{
    // The current node points into the tree freed on the next line, so it is cleared along with
    // it.
    m_currentNode = nullptr;
    m_document.reset();
}

void DmXMLTools::abreTexto(const QString &text)
{
    // When parse throws, neither member has been assigned; as both callers close the document
    // first, none is then open.
    m_document = XmlDocument::parse(text);
    m_currentNode = m_document->root();
}

// ---- value texts ----

QString DmXMLTools::integerXML(int iValue)
{
    return QString::number(iValue);
}

QString DmXMLTools::timeXML(DateTime dReferencia, bool lForDisplay)
{
    // A day count that is not above zero is taken as no time at all and gives an empty text.
    if (!(dReferencia.days() > 0)) {
        return {};
    }
    return formatDateTime(lForDisplay ? QStringLiteral("hh:nn AM/PM") : QStringLiteral("hh:nn"), dReferencia,
                          xmlToolsSettings());
}

// ---- data sets ----

void DmXMLTools::revXMLBuildDataSet(XmlCursor &cursor, const QString &sTag, const QString &sName,
                                    int iRecCuantos, int iRecInicial, bool lForDisplay, bool lShowTotales)
{
    // Attribute names depend on the labels alone, so they are worked out once and reused for every
    // row.
    const int fieldCount = cursor.fieldCount();
    QStringList names;
    names.reserve(fieldCount);
    for (int f = 0; f < fieldCount; ++f) {
        names.append(nombreAtributoXML(cursor.displayLabel(f)));
    }
    xmlInit(sTag, QString());
    const FormatSettings ajustes = xmlToolsSettings();
    // The previous pointer is kept and put back by the guard, also when a row throws; otherwise it
    // would go on pointing at the local settings after this method ends.
    const FormatSettings *anteriores = t_xmlToolsAjustesDocumento;
    t_xmlToolsAjustesDocumento = &ajustes;
    const auto restaura = qScopeGuard([anteriores] { t_xmlToolsAjustesDocumento = anteriores; });
    // With distinct names each attribute is new to its element: no search among the others.
    QSet<QString> vistos;
    bool distintos = true;
    for (const QString &name : names) {
        if (!textoVacio(name)) {
            // Different labels can give the same name: "Año" and "Ano" both become "Ano". Then the
            // slower writeAttributeString is used, and the later field replaces the value of the
            // earlier one, where appending would repeat the attribute and break the XML. Blank
            // names are left out because they are not written.
            distintos = distintos && !vistos.contains(name);
            vistos.insert(name);
        }
    }

    const bool periodos = sTag == QLatin1String("PERIODOS");
    const bool montos = sTag == QLatin1String("MONTOS");
    const auto forceInt = [this](const QString &name) {
        // The list is optional; without it no field is forced to an integer.
        if (!m_atributosForceInt) {
            return false;
        }
        for (const QString &item : *m_atributosForceInt) {
            if (textosIguales(item, name)) {
                return true;
            }
        }
        return false;
    };
    const auto writeRow = [&] {
        writeStartElement(sName);
        // The guard closes the row's element even if a field throws, so the current node returns
        // to the parent of the row.
        const auto cierra = qScopeGuard([this] { writeEndElement(); });
        for (int f = 0; f < fieldCount; ++f) {
            const QString &name = names.at(f);
            if (textoVacio(name)) {
                continue;
            }
            QString value;
            // In a PERIODOS document the Nombre attribute is present but empty, whatever the field
            // holds.
            if (periodos && name == QLatin1String("Nombre")) {
                value.clear();
            } else if (forceInt(name) || (montos && name == QLatin1String("TipoSAT"))) {
                value = xmlToolsValorEntero(cursor, f);
            } else {
                value = xmlToolsValorTipado(cursor, f, lForDisplay, XmlToolsDestino::Documento);
            }
            value.remove(QLatin1Char('"'));
            if (distintos) {
                m_currentNode->appendNewAttribute(name, xmlToolsAnsi(value));
            } else {
                writeAttributeString(name, xmlToolsAnsi(value));
            }
        }
    };

    if (iRecInicial >= 0) {
        // Widened to 64 bits so that a large start plus a large count cannot overflow an int. A
        // start of 11 with a count of 10 gives 20, and rows 11 to 20 are written.
        const qint64 ultimo = qint64(iRecInicial) + iRecCuantos - 1;
        qint64 numero = 1;
        // A start of zero or more counts rows from the beginning of the cursor, the first being
        // number 1, and reads on to the end even after the last row wanted. A count of 0 writes
        // all of them.
        cursor.first();
        while (!cursor.eof()) {
            if (iRecCuantos == 0 || (numero >= iRecInicial && numero <= ultimo)) {
                writeRow();
            }
            ++numero;
            cursor.next();
        }
    } else {
        // With a negative start the cursor is not rewound: writing begins at its present row and
        // leaves it just after the last one written, so another call can go on from there.
        int escritos = 0;
        while (!cursor.eof() && (iRecCuantos == 0 || escritos < iRecCuantos)) {
            writeRow();
            ++escritos;
            cursor.next();
        }
    }

    // The number written is the iRecCuantos that was asked for, not a count of the rows. After
    // this the document is still open at its root, ready for more elements or for xmlEnd.
    if (lShowTotales) {
        writeStartElement(QStringLiteral("ReporteTotales"));
        writeStartElement(QStringLiteral("Registros"));
        writeInteger(iRecCuantos);
        writeEndElement();
        writeEndElement();
    }
}

QString DmXMLTools::rowToXMLNodeStr(const XmlCursor &cursor, const QString &sName, int nCampos,
                                    const QString &sAtributosExtra)
{
    // Builds only a start tag, as text and apart from any open document; the matching end tag is
    // up to the caller.
    xmlToolsRevisaNombre(sName);
    QString result = QLatin1Char('<') + sName + QLatin1Char(' ');
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. A negative
    // nCampos gives no fields, and one that is too large gives them all.
    const int count = std::clamp(nCampos, 0, std::max(cursor.fieldCount(), 0));
    for (int f = 0; f < count; ++f) {
        // The spaces are gone before the change of case, so only the first letter ends up as a
        // capital: "Fecha Alta" becomes "FechaAlta" and then "Fechaalta".
        const QString name = nombrePropioAtributo(reemplazaTexto(
            nombreAtributoXML(cursor.displayLabel(f)), QStringLiteral("ANIO"), QStringLiteral("Year"), true));
        if (textoVacio(name)) {
            continue;
        }
        // A label that begins with a digit, such as "1er Pago", fails here with a ValidationError
        // instead of giving a malformed tag.
        xmlToolsRevisaNombre(name);
        QString value = xmlToolsValorTipado(cursor, f, false, XmlToolsDestino::Etiqueta);
        // Quotes are removed rather than escaped, which is why the escaping below can leave them
        // out: A&B "x" is written as A&amp;B x.
        value.remove(QLatin1Char('"'));
        result += QLatin1Char(' ') + name + QStringLiteral("=\"") +
                  XmlNode::validText(xmlToolsEntidades(value, false)) + QStringLiteral("\" ");
    }
    // The extra attributes are added exactly as given, so they must already be escaped and must
    // not repeat a name written above.
    result += sAtributosExtra;
    result += QStringLiteral(">\n\r");
    return result;
}

QString DmXMLTools::nombreAtributoXML(const QString &displayLabel)
{
    QString name;
    name.reserve(displayLabel.size());
    for (const QChar c : displayLabel) {
        // The comparison uses the lower-case letter, so an accented capital also becomes a plain
        // small letter ("Á" gives "a"), while other letters keep their case. "Teléfono No."
        // becomes "TelefonoNo". A label made only of dropped characters gives an empty name, and
        // the callers skip that field.
        switch (c.toLower().unicode()) {
        case u' ':
        case u'<':
        case u'>':
        case u'-':
        case u'&':
        case u'!':
        case u'#':
        case u'.':
            break;
        case u'á':
            name += QLatin1Char('a');
            break;
        case u'é':
            name += QLatin1Char('e');
            break;
        case u'í':
            name += QLatin1Char('i');
            break;
        case u'ó':
            name += QLatin1Char('o');
            break;
        case u'ú':
        case u'ü':
            name += QLatin1Char('u');
            break;
        case u'ñ':
            name += QLatin1Char('n');
            break;
        default:
            name += c;
            break;
        }
    }
    return xmlToolsAnsi(xmlToolsEntidades(name, true));
}

QString DmXMLTools::nombrePropioAtributo(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // Everything is lowered first, so capitals inside a word do not survive: "FECHA ALTA"
        // becomes "Fecha Alta".
        result += c.toLower();
    }
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // Only a to z are raised, at the start or after a space; an accented first letter stays
        // small. Within that range the capital lies 32 below, as with "f" (102) and "F" (70).
        if ((i == 0 || result.at(i - 1) == QLatin1Char(' ')) && c >= QLatin1Char('a') &&
            c <= QLatin1Char('z')) {
            result[i] = QChar(c.unicode() - 32);
        }
    }
    return result;
}

} // namespace cardo
