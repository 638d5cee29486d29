#pragma once

#include <QString>

namespace cardo {

// The rows an AsciiExport walks: a data set seen as a cursor over its records in order.
class AsciiExportDataSet
{
public:
    virtual ~AsciiExportDataSet() = default;
    // The name that the export's error message gives.
    virtual QString name() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;
};

} // namespace cardo
