#pragma once

#include "foundation/client_data_set.h"
#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The Fonacot payment schedule (process 210): a comma-separated file with a header line, one
// line per credit the server sent. TipoCedula 0 is the schedule of credits, any other the
// schedule by employee with the work centre and the issue month. Fields are joined with commas
// and never quoted, as the institute reads them; amounts always take a point. A row whose text
// holds a comma, a carriage return or a line feed (or a character neither code page has) is left
// out and named in the result. Lines are in the OEM code page (Windows-1252 for a line that it
// cannot hold), each ending in CR LF, and the file is written whole or not at all.
class CedulaFonacot final
{
public:
    // Writes the file of the parameter CedulaPago (cargo element 0) from the rows of element 1,
    // read from the packet itself in its order (cdsDataSet is only closed); the path goes to
    // rutaArchivoGenerado before the file is written. Returns the text of the result dialog: the
    // rows written and the file, or the failure to create or save it.
    static QString genera(const OleVariant &cargo, ClientDataSet &cdsDataSet, QString &rutaArchivoGenerado);
};

} // namespace cardo
