#pragma once

#include "foundation/client_data_set.h"
#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The files that some processes leave on the workstation once they ended OK. The server sends
// the rows (a data packet) or a text in the run's cargo; these writers decide the layout, write
// the file new (an existing one is replaced) and return the text shown in the result dialog.
// Layout files go through the ASCII exporter, in the OEM code page with CR LF line ends.
class ExportaProcesos final
{
public:
    // Payroll movements (process 25): parameters Archivo and Formato (0 fixed, 1 comma-separated);
    // employee and concept numbers padded with blanks, the amount as 000000000000000.00, the
    // reference as text. The lines are written from the packet itself: cdsDataSet is left closed.
    static QString exportaMovimientosNomina(const OleVariant &parametros, const OleVariant &datos,
                                            ClientDataSet &cdsDataSet);
    // Clock punches (196 from the field WS_MIENT, 197 from CHECADA_RELOJ) to the file the wizard
    // chose: each punch left-aligned in 31 characters.
    static QString exportaChecadas(int proceso, const QString &archivo, const OleVariant &datos,
                                   ClientDataSet &cdsDataSet);
    // A text saved as lines in the workstation's ANSI code page, CR LF after each line.
    static void guardaTexto(const QString &archivo, const QString &texto);
    // Counts in messages: "#,###,###,###,##0".
    static QString cuentaTexto(int cuenta);
};

} // namespace cardo
