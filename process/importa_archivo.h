#pragma once

#include "foundation/code_page.h"

#include <QString>

namespace cardo {

class ClientDataSet;

// The data-set work of the import wizards: a text file read into a data set one line per row,
// the rows the server marked with errors taken out or shown alone.
class ImportaArchivo final
{
public:
    // Creates the data set anew from its field definitions and appends one row per line of the
    // file, in file order, the line in the first field. Raises "Archivo No Existe" for a missing
    // file and the reader's message for one that cannot be read; a line longer than a text
    // field's size is refused with its number rather than cut short. The lines are decoded from
    // the code page given.
    static void cargaArchivoEnDataSet(ClientDataSet &dataSet, const QString &archivo,
                                      CodePage codePage = CodePage::Windows1252);
    // Deletes every row whose NUM_ERROR is 1 or more; ends on the first row.
    static void borraRenglonesConError(ClientDataSet &dataSet);
    // Shows only the rows with errors (true) or all of them (false).
    static void filtraErrores(ClientDataSet &dataSet, bool filtrar);
};

} // namespace cardo
