#pragma once

#include <QString>

namespace cardo {

class ClientDataSet;

// The fields of a report's header as its editors and runs read and write them by name: a field
// that is missing or null reads as empty (or the number given); a write of the value held
// changes nothing, any other puts the header into edit first.
QString textoEncabezado(const ClientDataSet &encabezado, const char *campo);
int enteroEncabezado(const ClientDataSet &encabezado, const char *campo, int siNo = 0);
void ponEncabezado(ClientDataSet &encabezado, const char *campo, const QString &valor);

} // namespace cardo
