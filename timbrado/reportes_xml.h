#pragma once

#include "foundation/xml_cursor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cardo {

class ClientDataSet;

// A data set seen by the XML tools: its fields in order, its rows from the current one.
class XmlCursorDataSet final : public XmlCursor
{
public:
    explicit XmlCursorDataSet(ClientDataSet &dataSet)
        : m_dataSet(dataSet)
    {}

    int fieldCount() const override;
    QString displayLabel(int field) const override;
    FieldType dataType(int field) const override;
    QString displayText(int field) const override;
    QString text(int field) const override;
    OleVariant value(int field) const override;
    void first() override;
    void next() override;
    bool eof() const override;

private:
    ClientDataSet &m_dataSet;
};

// Raises an Error naming both columns when two display labels of the data set give the same
// attribute name (DmXMLTools::nombreAtributoXML): the element would carry the attribute twice,
// which is not XML.
void revisaAtributosXML(const ClientDataSet &dataSet, const QString &contexto);

// The rows of a data set as the XML fragment of a stamping request: the root sTag with one
// element sName per row, one attribute per field named by its display label, with the value
// rules of DmXMLTools; the text without its XML declaration. Empty for a missing data set. Two
// labels that give the same attribute name raise an Error.

// Every row, from the first.
QString obtieneXMLDataSet(ClientDataSet *dataSet, const QString &sTag, const QString &sName);
// From the current row on, at most iRecCuantos rows (all when 0); the cursor ends after the last
// row written, so that successive calls cut the rows into packages.
QString obtieneXMLDataSetCuantos(ClientDataSet *dataSet, const QString &sTag, const QString &sName,
                                 int iRecCuantos);
// Every row, with the attributes of the list written as whole numbers.
QString obtieneXMLDataSetEnteros(ClientDataSet *dataSet, const QString &sTag, const QString &sName,
                                 QStringList lista);
// The rows at these positions of the data set's view (from 0), in the list's order, with the
// attributes of enteros (when given) written as whole numbers.
QString obtieneXMLFilas(ClientDataSet &dataSet, const std::vector<int> &filas, const QString &sTag,
                        const QString &sName, std::optional<QStringList> enteros);

} // namespace cardo
