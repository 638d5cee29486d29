#pragma once

#include "foundation/date_time.h"

#include <QString>
#include <QStringList>

namespace cardo {

// One process header row of the server's process list, as its fields come.
struct RenglonProceso
{
    QString letra;  // PC_ERROR: "A" running, "N" OK, "C" cancelled, any other an error
    int maximo = 0; // PC_MAXIMO
    int paso = 0;   // PC_PASO
    DateTime fechaInicio;
    QString horaInicio; // "hh:mm:ss"
    DateTime fechaFin;
    QString horaFin;
    QString params; // PC_PARAMS, items separated by "|"
};

// The calculated columns that the process list and the log viewer show for a header row.
struct ColumnasProceso
{
    QString avance; // PC_AVANCE "#0.# %"
    QString tiempo; // PC_TIEMPO
    QString falta;  // PC_FALTA: the estimated time left of a running process
    QString status; // PC_STATUS
    QString inicio; // PC_INICIO "hh:nn:ss AM/PM dd/mmm/yyyy"
    QString fin;    // PC_FIN
    QString speed;  // PC_SPEED
    QString param;  // PC_PARAM: one parameter per line
};

// The derived columns of the process list and the process filter list of its screen.
class CalculosProceso final
{
public:
    static ColumnasProceso calcula(const RenglonProceso &renglon);
    // The items per minute of a run ("300 / min"); empty without a duration or items.
    static QString velocidadProcesoTexto(int maximo, DateTime inicio, DateTime fin);
    // The process numbers that this client lists.
    static bool procesoCliente(int proceso);
    // "0=Todos", then "number=title" for the client's processes sorted by title, a repeated
    // title (ignoring case) listed once, for its lowest number.
    static QStringList llenaListaProcesos();
};

} // namespace cardo
