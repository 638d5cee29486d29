#pragma once

#include "foundation/client_data_set.h"
#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The Fonacot payment schedule (process 210): a comma-separated file with a header line, one
// line per credit the server sent. TipoCedula 0 is the schedule of credits, any other the
// schedule by employee with the work centre and the issue month. Fields are joined with commas
// and never quoted, as the institute reads them.
class CedulaFonacot final
{
public:
    // Writes the file of the parameter CedulaPago (cargo element 0) from the rows of element 1;
    // the path goes to rutaArchivoGenerado before the file is written. Returns the text of the
    // result dialog.
    static QString genera(const OleVariant &cargo, ClientDataSet &cdsDataSet, QString &rutaArchivoGenerado);
};

} // namespace cardo
