#pragma once

#include "foundation/xml_data_packet.h"

namespace cardo {

class ClientDataSet;

// A data set as an XML table file and back: the fields with their types (i2, i4, i8, r8, fixed,
// string with its width, date, dateTime, time, boolean, bin.hex for blobs and memo texts as
// strings), the rows with their values in the packet's text forms.
XmlDataPacket xmlDeDataSet(ClientDataSet &ds);
// The same file written to the device row by row, without the packet in memory.
void escribeXmlDeDataSet(ClientDataSet &ds, QIODevice &destino);
// Replaces the data set's fields and rows by the packet's, each value converted to its field's
// type; a value that its type cannot read raises a ValidationError naming the row and the field,
// and leaves the data set as it was.
void xmlADataSet(const XmlDataPacket &xml, ClientDataSet &ds);

} // namespace cardo
