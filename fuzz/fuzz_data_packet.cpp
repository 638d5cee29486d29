// The data packet decoder and the data set behind it: any bytes either load or raise a
// cardo::Error, and a packet that loads comes out again as one that loads to the same packet,
// nested data set rows included.
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void fuzzReadEveryField(cardo::ClientDataSet &ds, int depth)
{
    int rows = 0;
    for (ds.first(); !ds.eof() && rows < 200; ds.next(), ++rows) {
        for (int f = 0; f < ds.fieldCount(); ++f) {
            cardo::Field &field = ds.fieldAt(f);
            if (field.dataType() == cardo::FieldType::DataSet) {
                if (depth < 3) {
                    cardo::ClientDataSet detail;
                    detail.setDataSetField(&field);
                    fuzzReadEveryField(detail, depth + 1);
                }
                continue;
            }
            (void)field.asString();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)cardo::DataPacket::decode(bytes);
    } catch (const cardo::Error &) {
    }
    QByteArray again;
    try {
        cardo::ClientDataSet ds;
        ds.setData(bytes);
        fuzzReadEveryField(ds, 0);
        again = ds.data();
    } catch (const cardo::Error &) {
        return 0;
    }
    cardo::ClientDataSet copy;
    copy.setData(again); // a packet that the data set wrote must load: no catch here
    if (copy.data() != again) {
        std::abort();
    }
    return 0;
}
