#pragma once

#include "foundation/ascii_export_data_set.h"
#include "foundation/client_data_set.h"

namespace cardo {

// A client data set walked by the ASCII exporter: its records in their current order.
class AsciiClienteDataSet final : public AsciiExportDataSet
{
public:
    AsciiClienteDataSet(ClientDataSet &dataSet, QString nombre)
        : m_dataSet(dataSet)
        , m_nombre(std::move(nombre))
    {}

    QString name() const override { return m_nombre; }
    void open() override {}
    void close() override {}
    void first() override { m_dataSet.first(); }
    void next() override { m_dataSet.next(); }
    bool eof() const override { return m_dataSet.eof(); }
    int recordCount() const override { return m_dataSet.recordCount(); }

    ClientDataSet &dataSet() const { return m_dataSet; }

private:
    ClientDataSet &m_dataSet;
    QString m_nombre;
};

} // namespace cardo
