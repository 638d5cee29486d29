#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QSqlDatabase;

namespace cardo {

class RightsTable;
class ServerStorage;

// One line of a payroll movements file, read: the employee, the concept, the amount and the
// fourth field (the reference of a movement, the legal entity code of an accumulated amount),
// with what is wrong with it.
struct LineaMovimiento final
{
    int empleado = 0;
    int concepto = 0;
    double monto = 0;
    QString cuarto;
    QStringList errores;
};

// One line of a receipts-paid file, read.
struct LineaRecibo final
{
    int empleado = 0;
    QString digito;
    int tipo = 0;
    int numero = 0;
    QStringList errores;
};

// The payroll movements files as the stand-in server reads and writes them. Both layouts are
// those the client's movements export writes, so that an exported file imports back:
//
// - fixed width (format 0), 42 characters: employee in 1-9 and concept in 10-14, right-aligned
//   with blanks; amount in 15-32 with a point and 2 decimals ("-" and 14 integer digits for a
//   negative one); reference in 33-42, left-aligned. A shorter line is read as far as it goes;
//   the reference may be missing.
// - delimited (format 1): the same four fields separated by ","; the fourth in double quotes,
//   a quote inside it doubled; blanks around the numbers are allowed.
//
// The monthly accumulated file by legal entity has the same layouts with the legal entity's code
// in the fourth field. Decimal commas and grouping are refused, never guessed.
//
// The parse (ImportarMovimientosGetASCII) answers one row per line: RENGLON, CB_CODIGO, CO_NUMERO,
// MO_MONTO, MO_REFEREN, RS_CODIGO, NUM_ERROR (the number of problems) and DESC_ERROR (them all,
// joined by "; "). The import process (ImportarMovimientos, processes 24 and 202) checks each
// row again, since the client's rows are not trusted, and writes the amount exceptions of the
// period or the month's accumulated amounts with the operation asked for (0 replace, 1 add,
// 2 subtract); a row that fails is left out and named in the process log. The export
// (ExportarMovimientos, process 25) answers the period's captured amounts.
class MovimientosArchivo final
{
public:
    static constexpr int kProcesoImportar = 24;
    static constexpr int kProcesoExportar = 25;
    static constexpr int kProcesoAcumulados = 202;
    static constexpr int kLargoReferencia = 8;
    static constexpr int kLargoRazonSocial = 6;

    // Reads the fields of one line; only the checks a line can tell by itself.
    static LineaMovimiento leeLinea(const QString &linea, int formato, bool acumulados);
    // The parse of a packet of lines (the first text field of each row); errores gets the number
    // of rows with errors.
    static QByteArray analiza(const QSqlDatabase &db, const QByteArray &lineas, int formato, bool acumulados,
                              int &errores);

    // The parse operation; the processes are the process table's, completed by the two below.
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // Refuses a run that cannot write: a posted period, an unknown month. Nothing for the other
    // processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros);
    // Whether the import may pass the concepts' limits: it asks for it ("ExcederLimites") and the
    // session's group holds the right.
    static bool excedeLimites(RightsTable &rights, const OperationCall &call, const OleVariant &parametros);
    // Writes the rows of an import; what was left out, one line per row, for the log. excede: the
    // session's group holds the right to pass the concepts' limits and the request asked for it.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &datos, int usuario,
                              bool excede);
    // The packet that a process's output "Datos" carries: the period's movements for the export,
    // an empty QByteArray for the others.
    static QByteArray paqueteSalida(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &parametros);
};

// The receipts-paid file (process 58), in a layout of the stand-in's own, one receipt a line:
//
// - fixed width (format 0): employee in 1-9, right-aligned with blanks; the company's digit in 10
//   (a blank for a company without one); payroll type in 11-13 and period number in 14-16, both
//   right-aligned.
// - delimited (format 1): employee, digit, type and number separated by ","; the digit may be
//   quoted.
//
// A line is in error when it cannot be read, when its digit is not the company's ("DigitoEmpresa")
// or its period is not the one the run is for ("Tipo", "Numero"), or when the employee has no
// payroll in that period. The parse (ImportarPagoRecibosGetASCII) answers RENGLON, CB_CODIGO,
// CB_DIGITO, PE_TIPO, PE_NUMERO, NUM_ERROR and DESC_ERROR; the list (ImportarPagoRecibosGetLista)
// answers the employees of the error-free rows with their name and current payment date
// (CB_CODIGO, PRETTYNAME, NO_FEC_PAG); the process (ImportarPagoRecibosLista) records those
// payrolls as paid on "Fecha" by the session's user, or as not paid when "Pagado" is false.
class PagoRecibosArchivo final
{
public:
    static constexpr int kProceso = 58;

    static LineaRecibo leeLinea(const QString &linea, int formato);
    static QByteArray analiza(const QSqlDatabase &db, const QByteArray &lineas, const OleVariant &parametros,
                              int &errores);
    static QByteArray lista(const QSqlDatabase &db, const QByteArray &renglones,
                            const OleVariant &parametros);
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // Marks the payrolls of the rows; the rows left out, for the log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                              const OleVariant &datos, int usuario);
};

} // namespace cardo
