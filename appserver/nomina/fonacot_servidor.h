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

// One line of a credit schedule, read: the fields of either layout, with what is wrong with it.
struct LineaCedula final
{
    QString noFonacot;
    QString rfc;
    QString nombre;
    QString credito;
    double retencion = 0;
    int claveEmpleado = 0;
    int plazo = 0;
    int pagadas = 0;
    QString reubicado;
    int noCt = 0;
    int anio = 0;
    int mes = 0;
    QString noSs;
    int creditos = 0;
    QStringList errores;
};

// The credit institute's monthly cycle on the stand-in server: the schedules imported, the
// month's payment calculation and the files that go back.
//
// The schedule is a comma-separated file whose first line is a header; the client sends every
// other line. Two layouts (TipoArchivo 1 and 2):
//
// - per credit: No_FONACOT, RFC, NOMBRE, No_CREDITO, RETENCION_MENSUAL, CLAVE_EMPLEADO, PLAZO and,
//   optionally, CUOTAS_PAGADAS and REUBICADO;
// - per worker: NO_CT, ANIO_EMISION, MES_EMISION, NO_FONACOT, RFC, NO_SS, NOMBRE, CLAVE_EMPLEADO,
//   CTD_CREDITOS, RETENCION_MENSUAL and, optionally, REUBICADO. The year and month of every line
//   must be those of the run.
//
// A field in double quotes may hold commas (a quote inside it doubled). Amounts take a point and
// no grouping; a decimal comma is refused, never guessed. The credit number becomes the loan's
// reference (at most 8 characters); in the per-worker layout the loan's reference is the last 8
// characters of the worker's number.
//
// The parse (ImportarCedulasFonacotGetASCII) answers one row per line with RENGLON (the line of
// the file, counting the header), the fields, CB_CODIGO (the employee who holds the creditor's
// number, 0 when none), NUM_ERROR and DESC_ERROR. VerificarEmpleadosCedulaFonacot answers the
// creditors of error-free rows that no employee holds, with suggestions. The import (process 209)
// checks every row again, ties the chosen creditors to their employees (every row of the
// assignments is checked: one employee, one creditor), and writes the loans (PRESTAMO), the
// month's schedule of each loan (PRE_FON_MES), the schedule's lines (PCED_FON) and header
// (PCED_ENC), and the import's summary and unprocessed rows (FON_IMPORTA, FON_IMPORTA_DET).
//
// The month's calculation (FON_TOT, status 0 to 3) is closed (2 to 3) and opened (3 to 2) only
// through GrabaTotalesFonacot with bits 8 and 16 of its right; deleting it takes bit 2 and a month
// that is not closed. A closed month refuses the import, the adjustment and its cancellation, the
// payment calculation and the deletion of a schedule, whatever the client sends.
class FonacotServidor final
{
public:
    static constexpr int kDerechoTotales = 589;
    static constexpr int kDerechoEmpleado = 590;
    static constexpr int kBitBorrar = 2;
    static constexpr int kBitCerrar = 8;
    static constexpr int kBitAbrir = 16;
    static constexpr int kProcesoAjuste = 134;
    static constexpr int kProcesoPago = 135;
    static constexpr int kProcesoCancelacion = 198;
    static constexpr int kProcesoImportar = 209;
    static constexpr int kProcesoCedulaPago = 210;
    static constexpr int kProcesoEliminar = 211;
    static constexpr int kStatusCerrado = 3;
    static constexpr int kStatusCalculado = 2;
    static constexpr int kLargoReferencia = 8;
    // The global setting that names the loan type of the credits.
    static constexpr int kGlobalTipoPrestamo = 211;

    // The fields of one data line of a layout (1 per credit, 2 per worker); only what the line
    // tells by itself. year and mes: those of the run, which a per-worker line must carry.
    static LineaCedula leeLinea(const QString &linea, int tipoArchivo, int year, int mes);
    // The parse of a packet of lines (the first text field of each row); errores gets the number
    // of rows with errors.
    static QByteArray analiza(const QSqlDatabase &db, const QByteArray &lineas, const OleVariant &parametros,
                              int &errores);
    // The creditors of the parsed rows that no employee holds, with the suggested employees.
    static QByteArray verificaEmpleados(const QSqlDatabase &db, const QByteArray &renglones);

    // The status of the month's calculation (0 when it was never calculated).
    static int status(const QSqlDatabase &db, int year, int mes);
    // The layout (0 per credit, 1 per worker) of the schedule imported for the month and legal
    // entity (empty: for all of them); -1 when none.
    static int tipoCedula(const QSqlDatabase &db, int year, int mes, const QString &razonSocial);
    // The schedule's lines, and those of them whose loan already had payroll deductions.
    static int conteo(const QSqlDatabase &db, int year, int mes, const QString &razonSocial);
    static int conteoAfectado(const QSqlDatabase &db, int year, int mes, const QString &razonSocial);

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // Refuses a run that may not go: a closed month, an incompatible earlier schedule, nothing to
    // delete or deductions made. Nothing for the other processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const OleVariant &datos);
    // Does the run's work; what it did and what it left out, for the log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &datos, int usuario);
    // The payment schedule's rows for process 210, in the layout of the schedule imported; an
    // empty QByteArray for the other processes.
    static QByteArray paqueteSalida(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &parametros);
};

} // namespace cardo
