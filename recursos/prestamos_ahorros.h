#pragma once

#include "foundation/currency.h"
#include "foundation/data_set_events.h"
#include "foundation/date_time.h"
#include "foundation/ole_variant.h"

#include <QHash>
#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class Field;
class VelaClientDataSet;

// The values of the last row posted in the loan capture grid, the start of the next new row.
struct DatosPrestamoAnterior final
{
    QString referencia;
    DateTime fecha;
    int status = 0;
    Currency monto;
    Currency saldoInicial;
    QString formula;
};

// What the loans and savings keep in the module between calls (dm.estado<EstadoPrestamos>()).
struct EstadoPrestamos final
{
    // The user agreed to record a loan that breaks the loan-granting policies (one save's life).
    bool validarReglas = false;
    // The unmet requirements of the last refused loan.
    QString mensajePrestamo;
    // The capture grid records loans that break the policies (its radio group, for a user holding
    // the right; one save's life).
    bool forzarGrabarPrestamos = false;
    // The Fonacot schedule and payroll retentions of the current loan.
    Currency sumaPagosFonacot;
    Currency sumaPagosRetencion;
    DatosPrestamoAnterior anterior;
    // The loan type chosen above the capture grid: a new row starts with it, so that a row typed
    // after the choice is one logged change (its insert) and a refused row stays one pending
    // change; OK still gives every row the type.
    QString tipoGrid;
    // The rows of the capture grid that the server refused, by "employee|type|reference", with
    // the message shown for each; they stay pending for the user to correct or discard.
    QHash<QString, QString> rechazosGrid;
    // How many times the last save of a loan data set went to the server.
    int pases = 0;

    // ---- Hooks of the employee screens and the session ----
    // The edit dialogs of a loan and of a savings account.
    std::function<void()> abreEdicionPrestamo;
    std::function<void()> abreEdicionAhorro;
    // The period classification of a payroll type (the session's list of period types);
    // unset: the classification field TP_CLAS of the session's period types.
    std::function<int(int tipoNomina)> clasificacionNomina;
    // The session's active values as the parameter list of the loan saves; unset: none.
    std::function<OleVariant()> parametrosActivos;
};

// The loans and savings of the active employee (cdsHisPrestamos with cdsPCarAbo, cdsHisAhorros
// with cdsACarAbo), the loan capture grid (cdsGridPrestamos), the Fonacot schedule
// (cdsHistorialFonacot) and the loan rules of the client: the arithmetic of a loan while the user
// types, the balance and status before a post, the charge-or-credit rule of the detail rows and
// the save that lets an authorised user record a loan that breaks a policy (a second pass after
// asking for the single loan, the grid's choice sent with its one pass for the capture grid).
//
// Every amount is fixed point (Currency, four decimals): the interest and the total keep four
// decimals, the amount per payment (and the payroll formula that repeats it) is rounded to cents,
// and the balance, computed from the total, absorbs what the rounded payments leave over.
// A view over the module: its state is dm.estado<EstadoPrestamos>().
class PrestamosAhorros final
{
public:
    static constexpr int kGlobalTipoFonacot = 211;
    static constexpr int kGlobalCedulaFonacot = 328;
    static constexpr int kGlobalValidaPoliticas = 246;
    static constexpr int kDerechoPrestamos = 25;
    static constexpr int kPrestamoSinReglas = 32; // on kDerechoPrestamos
    static constexpr int kStatusActivo = 0;
    static constexpr int kStatusCancelado = 1;
    static constexpr int kStatusSaldado = 2;

    explicit PrestamosAhorros(DmRecursos &dm)
        : m_dm(dm)
    {}

    EstadoPrestamos &estado() const;

    // ---- The arithmetic ----
    // The interest of a loan: the amount times the monthly rate (percent) times the months, to
    // four decimals (half away from zero).
    static Currency interes(Currency montoSolicitado, double tasa, double meses);
    // The payments of a loan: the whole part of the months times the payments a month.
    static int numeroPagos(double meses, int pagosPorMes);
    // The amount per payment, rounded to cents; 0 without payments.
    static Currency pagoPorPeriodo(Currency monto, int pagos);
    // The text of the payroll formula for an amount per payment.
    static QString textoFormula(Currency pago);
    // The status of a loan for its amount and balance (a cancelled loan keeps its status).
    static int statusAjustado(int status, Currency monto, Currency saldo);

    bool esPrestamoFonacot(const QString &tipo) const;
    // A Fonacot loan administered by the monthly schedule (setting 328 on).
    bool esFonacotCedula(const QString &tipo) const;
    int pagosPorMes() const;

    // Recomputes PR_STATUS of the current row of a loan data set, with the information box when it
    // changes; a cancelled or a scheduled Fonacot loan is left alone.
    void ajustaStatusPrestamo(ClientDataSet &ds) const;
    // The sums of two fields over every row of a data set.
    static void sumaCargosAbonos(ClientDataSet &ds, const QString &campoCargo, const QString &campoAbono,
                                 Currency &cargos, Currency &abonos);
    // Keep a charge and a credit of one detail row exclusive: a value typed that leaves the row
    // with neither is refused, and a positive one sets the other to 0.
    static void validaCargoAbono(Field &campo, const QString &pareja);
    static void cambiaCargoAbono(Field &campo, const QString &pareja);

    // The loans of an employee into a data set: the history's when it is the active employee.
    void getPrestamos(ClientDataSet &destino, int empleado);
    // Opens the loan capture grid with the employee lookup in its general kind, restored
    // whatever happens, then asks the shell to reconnect the active screen.
    void editarGridPrestamos();
    // The message of the current grid row that the server refused; empty when none.
    QString mensajeRenglonGrid() const;

    // The saves.
    void enviaPrestamos(VelaClientDataSet &ds);
    void enviaGridPrestamos(VelaClientDataSet &ds);
    ReconcileAction reconciliaPrestamo(ClientDataSet &row, UpdateKind kind, const ReconcileError &error);
    ReconcileAction reconciliaGridPrestamo(ClientDataSet &row, UpdateKind kind, const ReconcileError &error);

    void instala();

private:
    void instalaPrestamos();
    void instalaAhorros();
    void instalaGrid();
    void instalaFonacot();
    // After the loans or savings open: the charges and credits follow their nested rows.
    void ligaDetalle(ClientDataSet &maestro, VelaClientDataSet &detalle, const char *campoTipo,
                     bool conReferencia);
    void instalaDetalle(ClientDataSet &detalle, const char *campoTipo, bool conReferencia);
    void alCambiarMonto(Field &campo);
    OleVariant parametros() const;
    bool global(int numero) const;
    bool tieneDerecho(int indice, int bit) const;

    DmRecursos &m_dm;
};

} // namespace cardo
