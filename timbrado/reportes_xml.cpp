#include "timbrado/reportes_xml.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"

#include <QHash>

#include <optional>

namespace cardo {

int XmlCursorDataSet::fieldCount() const
{
    return m_dataSet.fieldCount();
}

QString XmlCursorDataSet::displayLabel(int field) const
{
    return m_dataSet.fieldAt(field).displayLabel();
}

FieldType XmlCursorDataSet::dataType(int field) const
{
    return m_dataSet.fieldAt(field).dataType();
}

QString XmlCursorDataSet::displayText(int field) const
{
    return m_dataSet.fieldAt(field).displayText();
}

QString XmlCursorDataSet::text(int field) const
{
    return m_dataSet.fieldAt(field).asString();
}

OleVariant XmlCursorDataSet::value(int field) const
{
    return m_dataSet.fieldAt(field).value();
}

void XmlCursorDataSet::first()
{
    m_dataSet.first();
}

void XmlCursorDataSet::next()
{
    m_dataSet.next();
}

bool XmlCursorDataSet::eof() const
{
    return m_dataSet.eof();
}

void revisaAtributosXML(const ClientDataSet &dataSet, const QString &contexto)
{
    QHash<QString, QString> vistos;
    for (int f = 0; f < dataSet.fieldCount(); ++f) {
        const QString etiqueta = dataSet.fieldAt(f).displayLabel();
        const QString nombre = DmXMLTools::nombreAtributoXML(etiqueta);
        if (nombre.trimmed().isEmpty()) {
            continue;
        }
        const auto it = vistos.constFind(nombre);
        if (it != vistos.constEnd()) {
            throw Error(
                QStringLiteral("%1: las columnas \"%2\" y \"%3\" dan el mismo atributo XML \"%4\"; cambie el "
                               "título de una de ellas.")
                    .arg(contexto, it.value(), etiqueta, nombre));
        }
        vistos.insert(nombre, etiqueta);
    }
}

namespace {

// The document's text without its declaration, and without the line break that followed it: the
// lines after it, each ended by CR LF.
QString reportesXmlTexto(DmXMLTools &tools)
{
    tools.xmlEnd();
    const QStringList &lineas = tools.xml();
    const qsizetype primera = !lineas.isEmpty() && lineas.first() == tools.xmlSetupTag() ? 1 : 0;
    qsizetype largo = 0;
    for (qsizetype i = primera; i < lineas.size(); ++i) {
        largo += lineas.at(i).size() + 2;
    }
    QString texto;
    texto.reserve(largo);
    for (qsizetype i = primera; i < lineas.size(); ++i) {
        texto += lineas.at(i);
        texto += QLatin1String("\r\n");
    }
    return texto;
}

// The rows of a data set at the given positions of its view (0-based), in the list's order.
class XmlCursorFilas final : public XmlCursor
{
public:
    XmlCursorFilas(ClientDataSet &dataSet, const std::vector<int> &filas)
        : m_dataSet(dataSet)
        , m_filas(filas)
        , m_campos(dataSet)
    {}

    int fieldCount() const override { return m_campos.fieldCount(); }
    QString displayLabel(int field) const override { return m_campos.displayLabel(field); }
    FieldType dataType(int field) const override { return m_campos.dataType(field); }
    QString displayText(int field) const override { return m_campos.displayText(field); }
    QString text(int field) const override { return m_campos.text(field); }
    OleVariant value(int field) const override { return m_campos.value(field); }
    void first() override { mueve(0); }
    void next() override { mueve(m_actual + 1); }
    bool eof() const override { return m_actual >= m_filas.size(); }

private:
    void mueve(std::size_t i)
    {
        m_actual = i;
        if (i < m_filas.size()) {
            m_dataSet.setRecNo(m_filas[i] + 1);
        }
    }

    ClientDataSet &m_dataSet;
    const std::vector<int> &m_filas;
    XmlCursorDataSet m_campos;
    std::size_t m_actual = 0;
};

QString reportesXmlEscribe(ClientDataSet &dataSet, XmlCursor &cursor, const QString &sTag,
                           const QString &sName, int cuantos, int inicial, std::optional<QStringList> enteros)
{
    revisaAtributosXML(dataSet, sTag);
    DmXMLTools tools;
    if (enteros) {
        enteros->sort(Qt::CaseInsensitive);
        tools.setAtributosForceInt(std::move(enteros));
    }
    const ClientDataSet::ControlsDisabled sinControles(dataSet);
    tools.revXMLBuildDataSet(cursor, sTag, sName, cuantos, inicial, false, false);
    return reportesXmlTexto(tools);
}

QString reportesXmlEscribe(ClientDataSet *dataSet, const QString &sTag, const QString &sName, int cuantos,
                           int inicial, std::optional<QStringList> enteros)
{
    if (dataSet == nullptr) {
        return {};
    }
    XmlCursorDataSet cursor(*dataSet);
    return reportesXmlEscribe(*dataSet, cursor, sTag, sName, cuantos, inicial, std::move(enteros));
}

} // namespace

QString obtieneXMLDataSet(ClientDataSet *dataSet, const QString &sTag, const QString &sName)
{
    return reportesXmlEscribe(dataSet, sTag, sName, 0, 0, std::nullopt);
}

QString obtieneXMLDataSetCuantos(ClientDataSet *dataSet, const QString &sTag, const QString &sName,
                                 int iRecCuantos)
{
    return reportesXmlEscribe(dataSet, sTag, sName, iRecCuantos, -1, std::nullopt);
}

QString obtieneXMLDataSetEnteros(ClientDataSet *dataSet, const QString &sTag, const QString &sName,
                                 QStringList lista)
{
    return reportesXmlEscribe(dataSet, sTag, sName, 0, 0, std::move(lista));
}

QString obtieneXMLFilas(ClientDataSet &dataSet, const std::vector<int> &filas, const QString &sTag,
                        const QString &sName, std::optional<QStringList> enteros)
{
    XmlCursorFilas cursor(dataSet, filas);
    return reportesXmlEscribe(dataSet, cursor, sTag, sName, 0, 0, std::move(enteros));
}

} // namespace cardo
