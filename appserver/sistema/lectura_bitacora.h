#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace cardo {

class OleVariant;

// Which log a read is of: the system log (system database) or a company's log, which adds the
// employee and the process number of each entry.
enum class Bitacora : unsigned char { Sistema, Empresa };

// The entries of a log that the log screens' filters keep, as a data packet: the dates of capture
// ("FechaCaptura" true) or of the change between "FechaInicial" and "FechaFinal", and the kind,
// class, user, employee and process when given ("Tipo" -1, "Clase" 0, "Usuario" 0, "Empleado" 0
// and "NumProceso" -1 keep all), newest first. The parameters are read as values and every value
// is bound; a missing date is refused with the operation's name.
QByteArray leeBitacora(const QSqlDatabase &db, Bitacora bitacora, const OleVariant &parametros,
                       const QString &operacion);

} // namespace cardo
