/*
 * Wires behaviour into the module's loan and savings data sets: loading, derived amounts, row
 * checks, saving and the handling of refused rows. The install step hangs handlers on the data
 * sets; from then on control comes from their events, so typing an amount, posting a row or
 * sending changes is what runs the calculations. Opening loans or savings links their nested
 * charges and credits to a detail data set, whose sums feed the parent's balance when the parent
 * is posted. Saving goes through the server, and refused rows come back to the reconcile handlers,
 * which talk to the save routine through flags and messages in the shared EstadoPrestamos. That
 * state lives in the module, because the objects of the class are short-lived views over it.
 */
#include "recursos/prestamos_ahorros.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/dm_recursos.h"
#include "recursos/grids_captura.h"
#include "recursos/instaladores.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const QString kPaTipo = QStringLiteral("PR_TIPO");
const QString kPaReferencia = QStringLiteral("PR_REFEREN");
// alCambiarMonto compares an upper-cased field name with these constants, so the names of the
// amount fields have to stay in upper case or their branch is not taken.
const QString kPaMontoS = QStringLiteral("PR_MONTO_S");
const QString kPaTasa = QStringLiteral("PR_TASA");
const QString kPaMeses = QStringLiteral("PR_MESES");
const QString kPaInteres = QStringLiteral("PR_INTERES");
const QString kPaMonto = QStringLiteral("PR_MONTO");
const QString kPaPagos = QStringLiteral("PR_PAGOS");
const QString kPaPagPer = QStringLiteral("PR_PAG_PER");
const QString kPaFormula = QStringLiteral("PR_FORMULA");
const QString kPaStatus = QStringLiteral("PR_STATUS");
const QString kPaSaldo = QStringLiteral("PR_SALDO");
const QString kPaSaldoI = QStringLiteral("PR_SALDO_I");
const QString kPaCargo = QStringLiteral("CR_CARGO");
const QString kPaAbono = QStringLiteral("CR_ABONO");
// The nested field of a loan or savings row that carries its charges and credits; ligaDetalle
// binds a detail data set to it.
const QString kPaDetalle = QStringLiteral("qryDetail");

QString paCargoAbonoMayorCero()
{
    return QStringLiteral("Cargo\\Abono debe ser Mayor a Cero");
}

// A field's value as an amount; 0 for a field the row does not have or a null one.
Currency paMonto(const ClientDataSet &ds, const QString &campo)
{
    const Field *f = ds.findField(campo);
    return f == nullptr || f->isNull() ? Currency() : f->asCurrency();
}

// A field the row lacks is skipped without an error, so the same handler can serve packets with
// and without the total columns.
void paPonMonto(ClientDataSet &ds, const QString &campo, Currency valor)
{
    if (Field *f = ds.findField(campo)) {
        f->setAsCurrency(valor);
    }
}

// A missing field reads as an empty text, which esPrestamoFonacot takes as not matching.
QString paTexto(const ClientDataSet &ds, const QString &campo)
{
    const Field *f = ds.findField(campo);
    return f == nullptr ? QString() : f->asString();
}

// Half away from zero of a / b, for b > 0.
qint64 paDivideRedondeando(__int128 a, __int128 b)
{
    // Integer division cuts toward zero and the remainder keeps the sign of a, so the correction
    // goes outward: -5 / 2 gives q = -2 and r = -1, 2 * 1 >= 2 holds, and the result is -3. The
    // result has to fit in 64 bits after the division.
    __int128 q = a / b;
    const __int128 r = a % b;
    if (2 * (r < 0 ? -r : r) >= b) {
        q += a < 0 ? -1 : 1;
    }
    return qint64(q);
}

// The key under which a refused grid row's message is kept in rechazosGrid. Writer, reader and
// remover must build it here: type and reference are trimmed, so padding does not make two keys of
// one loan. Employee 15, type "A " and reference "001" give "15|A|001".
QString paLlaveGrid(const ClientDataSet &row)
{
    const Field *empleado = row.findField(QStringLiteral("CB_CODIGO"));
    // The two texts go in through one arg call, which replaces both places at once; chained calls
    // would also replace a "%3" that came inside the type.
    return QStringLiteral("%1|%2|%3")
        .arg(empleado == nullptr ? 0 : empleado->asInteger())
        .arg(paTexto(row, kPaTipo).trimmed(), paTexto(row, kPaReferencia).trimmed());
}

// The employee, type and reference that name a loan in messages.
QString paEncabezado(const ClientDataSet &row)
{
    const Field *empleado = row.findField(QStringLiteral("CB_CODIGO"));
    return QStringLiteral("Empleado: %1\r\nTipo: %2\r\nReferencia: %3")
        .arg(empleado == nullptr ? 0 : empleado->asInteger())
        .arg(paTexto(row, kPaTipo), paTexto(row, kPaReferencia));
}

} // namespace

void instalaPrestamosAhorros(DmRecursos &dm)
{
    // The object dies at the end of this statement. The handlers it installs hold either a copy of
    // it or a reference to the module, so they stay valid as long as the module does; capturing a
    // plain this would leave them dangling.
    PrestamosAhorros(dm).instala();
}

// Each view reaches the same EstadoPrestamos through the module, which is how a flag set in a
// reconcile handler is seen by the save that is still running.
EstadoPrestamos &PrestamosAhorros::estado() const
{
    return m_dm.estado<EstadoPrestamos>();
}

// Simple interest with the rate as a percentage for each month: 1000.00 at 2 for 12 months gives
// 1000 * 2 * 12 / 100 = 240.00. Rate and months become fixed-point first, so the arithmetic is on
// integers and rounding happens once, at the final division.
Currency PrestamosAhorros::interes(Currency montoSolicitado, double tasa, double meses)
{
    // The first operand is widened so that the whole product is worked out in 128 bits. It carries
    // three scale factors; the division below takes out two, leaving a raw amount, and the 100
    // turns the percentage into a fraction.
    const __int128 producto = __int128(montoSolicitado.raw()) * Currency::fromDouble(tasa).raw() *
                              Currency::fromDouble(meses).raw();
    return Currency::fromRaw(
        paDivideRedondeando(producto, __int128(Currency::kScale) * Currency::kScale * 100));
}

// Part payments are cut off, not rounded: 1.3 months at 4 payments a month is 5.2 and gives 5.
// Going through the fixed-point value keeps a binary fraction such as 2.9999999 from losing a
// payment.
int PrestamosAhorros::numeroPagos(double meses, int pagosPorMes)
{
    return int(Currency::fromDouble(meses).raw() * pagosPorMes / Currency::kScale);
}

// Rounded to whole cents, halves away from zero, so the payments need not add up to the amount:
// 1000.00 in 3 payments gives 333.33 each, 999.99 in all. Fewer than one payment gives zero, which
// also keeps the division from a zero divisor.
Currency PrestamosAhorros::pagoPorPeriodo(Currency monto, int pagos)
{
    if (pagos < 1) {
        return Currency();
    }
    const qint64 centavos = Currency::kScale / 100;
    // Dividing by the payments times the raw units of a cent yields a count of cents; multiplying
    // back returns it to the raw scale.
    return Currency::fromRaw(paDivideRedondeando(monto.raw(), __int128(pagos) * centavos) * centavos);
}

QString PrestamosAhorros::textoFormula(Currency pago)
{
    return formatFixedCurr(pago, 2, false);
}

// A cancelled loan keeps its status. Otherwise the balance decides, measured in the direction of
// the amount: amount 500 with balance 0 or -20 is settled, with balance 100 it is active.
int PrestamosAhorros::statusAjustado(int status, Currency monto, Currency saldo)
{
    if (status == kStatusCancelado) {
        return status;
    }
    if (monto >= Currency()) {
        return saldo <= Currency() ? kStatusSaldado : kStatusActivo;
    }
    // With a negative amount the signs are mirrored: amount -500 is still active at balance -200
    // and settled once the balance reaches zero or goes above it.
    return saldo >= Currency() ? kStatusSaldado : kStatusActivo;
}

// A setting whose hook is not installed counts as off, and tieneDerecho likewise takes a missing
// hook as no right.
bool PrestamosAhorros::global(int numero) const
{
    const auto &c = m_dm.contexto();
    return c.globalBooleano && c.globalBooleano(numero);
}

bool PrestamosAhorros::tieneDerecho(int indice, int bit) const
{
    const auto &c = m_dm.contexto();
    return c.tieneDerecho && c.tieneDerecho(indice, bit);
}

bool PrestamosAhorros::esPrestamoFonacot(const QString &tipo) const
{
    const auto &c = m_dm.contexto();
    const QString fonacot = c.globalTexto ? c.globalTexto(kGlobalTipoFonacot) : QString();
    // Without the emptiness test, a loan whose type is still blank would match a company that has
    // no such type configured.
    return !fonacot.isEmpty() && tipo == fonacot;
}

// Loans for which this holds are left out of the balance calculation and the status adjustment,
// and show a text in place of amount and balance. Both the setting and the type must agree.
bool PrestamosAhorros::esFonacotCedula(const QString &tipo) const
{
    return global(kGlobalCedulaFonacot) && esPrestamoFonacot(tipo);
}

// Payments a month for the current employee's payroll type, used to turn the months of a loan into
// a number of payments. The clasificacionNomina hook has precedence; without it the class is
// looked up in cdsTPeriodos.
int PrestamosAhorros::pagosPorMes() const
{
    const VelaClientDataSet *empleado = m_dm.cdsDatosEmpleado();
    const Field *nomina = empleado != nullptr && empleado->isActive()
                              ? empleado->findField(QStringLiteral("CB_NOMINA"))
                              : nullptr;
    // With no employee open, or no such field, the search goes on with payroll type 0.
    const int tipo = nomina == nullptr ? 0 : nomina->asInteger();
    int clasificacion = -1;
    if (estado().clasificacionNomina) {
        clasificacion = estado().clasificacionNomina(tipo);
    } else if (VelaLookupDataSet *tipos =
                   m_dm.contexto().cdsTPeriodos ? m_dm.contexto().cdsTPeriodos() : nullptr;
               tipos != nullptr && tipos->isActive() &&
               tipos->locate(QStringLiteral("TP_TIPO"), OleVariant(tipo))) {
        const Field *clas = tipos->findField(QStringLiteral("TP_CLAS"));
        clasificacion = clas == nullptr ? -1 : clas->asInteger();
    }
    // A class that could not be found stays at -1 and, like any value outside 0 to 5, falls to the
    // default of 4 payments.
    switch (clasificacion) {
    case 0:
        return 30;
    case 1:
        return 4;
    case 2:
    case 3:
        return 2;
    case 4:
        return 1;
    case 5:
        return 3;
    default:
        return 4;
    }
}

// Writes into the row, so it has to run while the row is being edited, and after PR_SALDO has its
// new value. The user is told just when the status really changes.
void PrestamosAhorros::ajustaStatusPrestamo(ClientDataSet &ds) const
{
    Field &status = ds.field(kPaStatus);
    const int antes = status.asInteger();
    if (antes == kStatusCancelado || esFonacotCedula(paTexto(ds, kPaTipo))) {
        return;
    }
    const int nuevo = statusAjustado(antes, paMonto(ds, kPaMonto), paMonto(ds, kPaSaldo));
    if (nuevo != antes) {
        status.setAsInteger(nuevo);
        dsDialogoInformacion(QString::fromUtf8("Préstamos"),
                             QString::fromUtf8("El Status del Préstamo se Ajustó a : ") +
                                 obtieneElemento(ListasFijas::lfStatusPrestamo, nuevo));
    }
}

// Totals the detail rows for the parent's beforePost. A closed detail gives zero for both sums.
// The walk moves the detail's cursor.
void PrestamosAhorros::sumaCargosAbonos(ClientDataSet &ds, const QString &campoCargo,
                                        const QString &campoAbono, Currency &cargos, Currency &abonos)
{
    cargos = Currency();
    abonos = Currency();
    if (!ds.isActive()) {
        return;
    }
    // The row still being typed is posted first so that it enters the sums. Its own beforePost may
    // throw, and that exception then stops the parent's post too.
    if (ds.isEditing()) {
        ds.post();
    }
    const ClientDataSet::ControlsDisabled sinControles(ds);
    ds.first();
    while (!ds.eof()) {
        cargos += paMonto(ds, campoCargo);
        abonos += paMonto(ds, campoAbono);
        ds.next();
    }
}

// Refuses a value that would leave neither side of the pair above zero. With a charge of 100 and
// no credit, typing 0 in the charge is refused; typing 50 in the credit passes, and
// cambiaCargoAbono then clears the charge.
void PrestamosAhorros::validaCargoAbono(Field &campo, const QString &pareja)
{
    const Field &otro = campo.dataSet().field(pareja);
    const Currency valor = campo.isNull() ? Currency() : campo.asCurrency();
    const Currency valorOtro = otro.isNull() ? Currency() : otro.asCurrency();
    if (valor <= Currency() && valorOtro <= Currency()) {
        throw DataSetError(paCargoAbonoMayorCero());
    }
}

// Keeps a row either a charge or a credit: a positive value in one clears the other. Zero,
// negative or null values leave the other untouched.
void PrestamosAhorros::cambiaCargoAbono(Field &campo, const QString &pareja)
{
    Field &otro = campo.dataSet().field(pareja);
    // Both handlers of the partner are taken off while it is cleared, so that writing the zero
    // does not start the same check and change from the other side. The guard puts them back even
    // when the assignment throws.
    auto suspendido = std::exchange(otro.events().onChange, nullptr);
    auto suspendidoValida = std::exchange(otro.events().onValidate, nullptr);
    const auto restaura = qScopeGuard([&otro, &suspendido, &suspendidoValida] {
        otro.events().onChange = std::move(suspendido);
        otro.events().onValidate = std::move(suspendidoValida);
    });
    if (!campo.isNull() && campo.asCurrency() > Currency()) {
        otro.setAsCurrency(Currency());
    }
}

// For the module's current employee the loans come from cdsHisPrestamos, connected if needed; for
// another one they are read straight from the server, leaving the module's own data set as it was.
void PrestamosAhorros::getPrestamos(ClientDataSet &destino, int empleado)
{
    if (empleado == m_dm.empleado()) {
        VelaClientDataSet &his = m_dm.cdsHisPrestamos();
        his.conectar();
        destino.setData(his.data());
        return;
    }
    destino.setData(m_dm.servidor().getHisPrestamos(m_dm.empresa(), empleado).toByteArray());
}

void PrestamosAhorros::editarGridPrestamos()
{
    EstadoPrestamos &e = estado();
    const auto &c = m_dm.contexto();
    // The carried-over values start afresh with each opening of the grid, so the first new row
    // does not inherit from an earlier session; its date is the default one.
    e.anterior = DatosPrestamoAnterior();
    e.anterior.fecha = c.fechaDefault ? c.fechaDefault() : DateTime();
    e.tipoGrid.clear();
    {
        // The employee lookup mode lasts for this block, so it has ended by the time the active
        // form reconnects below.
        const ModoLookupEmpleado modo(m_dm.estado<GridsCaptura>(), TipoLookupEmpleado::eLookEmpGeneral);
        abreGridRecursos(m_dm, GridRecursos::kGridPrestamos, OleVariant(true));
    }
    if (c.reconectaFormaActiva) {
        c.reconectaFormaActiva();
    }
}

// The message of the last refusal for the grid's current row, found by its key; empty when the
// grid is closed or empty, or when the row was not refused.
QString PrestamosAhorros::mensajeRenglonGrid() const
{
    VelaClientDataSet &grid = m_dm.cdsGridPrestamos();
    if (!grid.isActive() || grid.isEmpty()) {
        return QString();
    }
    return estado().rechazosGrid.value(paLlaveGrid(grid));
}

OleVariant PrestamosAhorros::parametros() const
{
    return estado().parametrosActivos ? estado().parametrosActivos() : VelaParams().varValues();
}

// Detail rows are posted along with the loans before counting, so that edits still on screen are
// part of what is sent. With nothing changed the server is not called and pases stays at 0.
void PrestamosAhorros::enviaPrestamos(VelaClientDataSet &ds)
{
    EstadoPrestamos &e = estado();
    VelaClientDataSet &detalle = m_dm.cdsPCarAbo();
    ds.postData();
    if (detalle.isActive()) {
        detalle.postData();
    }
    e.pases = 0;
    if (ds.changeCount() == 0) {
        return;
    }
    // The consent to override covers this one save; left set, it would send later refusals to the
    // general handler in reconciliaPrestamo.
    const auto fin = qScopeGuard([&e] { e.validarReglas = false; });
    const OleVariant valores = parametros();
    // Two passes at most: the second only when the user agreed to record a refused loan anyway.
    for (const bool sinPoliticas : {false, true}) {
        // validarReglas is set by reconciliaPrestamo, which runs inside reconciliar at the end of
        // the first pass. Unless the user agreed there and changes are still pending, there is no
        // second call.
        if (sinPoliticas && (!e.validarReglas || ds.changeCount() == 0)) {
            break;
        }
        int errores = 0;
        const OleVariant respuesta = m_dm.servidor().grabaPrestamos(m_dm.empresa(), valores, ds.deltaNull(),
                                                                    sinPoliticas, e.mensajePrestamo, errores);
        ++e.pases;
        if (ds.reconciliar(respuesta)) {
            break;
        }
    }
}

// Chooses how a refused loan is shown. The general handler takes it when the policies are off,
// when there is no policy message, or when validarReglas is already set, so a refusal in the
// second pass cannot ask for the override again.
ReconcileAction PrestamosAhorros::reconciliaPrestamo(ClientDataSet &row, UpdateKind kind,
                                                     const ReconcileError &error)
{
    EstadoPrestamos &e = estado();
    if (!global(kGlobalValidaPoliticas) || e.validarReglas || e.mensajePrestamo.isEmpty()) {
        return reconciliaErrorGeneral(row, kind, error);
    }
    if (tieneDerecho(kDerechoPrestamos, kPrestamoSinReglas)) {
        const ReconcileAction accion = reconciliaErrorPrestamo(row, kind, error, e.mensajePrestamo);
        // Correct is the user's answer to record the loan anyway; this flag is what lets
        // enviaPrestamos make its second pass. Users without the right get the notice below and
        // leave the flag alone.
        e.validarReglas = accion == ReconcileAction::Correct;
        return accion;
    }
    return reconciliaErrorPrestamoAviso(row, kind, error, e.mensajePrestamo);
}

void PrestamosAhorros::enviaGridPrestamos(VelaClientDataSet &ds)
{
    EstadoPrestamos &e = estado();
    ds.postData();
    // Pruning comes before the count, so the count and the delta both reflect the pruned grid.
    podaGridCaptura(ds);
    e.pases = 0;
    if (ds.changeCount() == 0) {
        return;
    }
    // A request to force the save lasts for one sending; the next one must ask again.
    const auto fin = qScopeGuard([&e] {
        e.forzarGrabarPrestamos = false;
        e.validarReglas = false;
    });
    // Messages of the previous save are dropped before sending, so what remains afterwards are the
    // refusals of this one.
    e.rechazosGrid.clear();
    const OleVariant valores = parametros();
    int errores = 0;
    // One pass: the rules are overridden only as the grid asked and the user's right allows; a
    // refused row stays pending with its message for the user to correct, and is not sent again
    // until the next save.
    const bool forzar = e.forzarGrabarPrestamos && tieneDerecho(kDerechoPrestamos, kPrestamoSinReglas);
    const OleVariant respuesta =
        m_dm.servidor().grabaGridPrestamos(m_dm.empresa(), ds.deltaNull(), valores, errores, forzar);
    ++e.pases;
    ds.reconciliar(respuesta);
    // The change notice for loans goes out when the server reports no errors at all; a partly
    // refused grid does not send it.
    if (errores == 0) {
        m_dm.avisa({DmRecursos::kEntidadPrestamos});
    }
}

// Shows the refusal and files it under the row's key for mensajeRenglonGrid. A duplicate key has
// its own text; other errors list the reconcile message under the loan's heading. Returning
// Correct does not start another pass here, since the grid sends once.
ReconcileAction PrestamosAhorros::reconciliaGridPrestamo(ClientDataSet &row, UpdateKind,
                                                         const ReconcileError &error)
{
    EstadoPrestamos &e = estado();
    e.validarReglas = false;
    const QString encabezado = paEncabezado(row);
    if (esErrorLlavePrimaria(error.message)) {
        e.mensajePrestamo = QString::fromUtf8("Este Préstamo Ya Fué Registrado.\r\n") + encabezado;
    } else {
        e.mensajePrestamo = QStringLiteral("El Préstamo no cumple con los siguientes requisitos\r\n") +
                            encabezado + QStringLiteral("\r\n") + mensajeErrorReconcilia(error);
    }
    dsDialogoError(QStringLiteral("Error"), e.mensajePrestamo);
    e.rechazosGrid.insert(paLlaveGrid(row), e.mensajePrestamo);
    return ReconcileAction::Correct;
}

void PrestamosAhorros::instala()
{
    instalaPrestamos();
    instalaAhorros();
    instalaGrid();
    instalaFonacot();
}

// The amounts recalculate as a chain, each assignment firing the handler of the next field:
// requested amount, rate or months set the interest, interest sets the amount, and the amount sets
// the payment. With 1000.00 at 2 for 12 months and 2 payments a month, interest is 240.00, the
// amount 1240.00, payments 24 and each payment 51.67. Loans of the Fonacot type are left as typed.
void PrestamosAhorros::alCambiarMonto(Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    if (esPrestamoFonacot(paTexto(d, kPaTipo))) {
        return;
    }
    const QString nombre = campo.fieldName().toUpper();
    const double meses = d.field(kPaMeses).asFloat();
    if (nombre == kPaMontoS || nombre == kPaTasa || nombre == kPaMeses) {
        d.field(kPaInteres).setAsCurrency(interes(paMonto(d, kPaMontoS), d.field(kPaTasa).asFloat(), meses));
        if (nombre == kPaMeses) {
            // Changing the number of payments fires this method again through PR_PAGOS, which
            // recalculates the payment with the new count.
            d.field(kPaPagos).setAsInteger(numeroPagos(meses, pagosPorMes()));
        }
    } else if (nombre == kPaInteres) {
        d.field(kPaMonto).setAsCurrency(paMonto(d, kPaMontoS) + paMonto(d, kPaInteres));
    } else if (nombre == kPaMonto || nombre == kPaPagos) {
        const int pagos = d.field(kPaPagos).asInteger();
        // With no payments the payment becomes zero and the formula keeps its previous text.
        if (pagos < 1) {
            d.field(kPaPagPer).setAsCurrency(Currency());
            return;
        }
        const Currency pago = pagoPorPeriodo(paMonto(d, kPaMonto), pagos);
        d.field(kPaPagPer).setAsCurrency(pago);
        d.field(kPaFormula).setAsString(textoFormula(paMonto(d, kPaPagPer)));
    }
}

void PrestamosAhorros::ligaDetalle(ClientDataSet &maestro, VelaClientDataSet &detalle, const char *campoTipo,
                                   bool conReferencia)
{
    // Rows read without their charges and credits (a packet of the plain table) have none.
    Field *anidado = maestro.findField(kPaDetalle);
    if (anidado == nullptr) {
        detalle.setDataSetField(nullptr);
        return;
    }
    // A detail already bound to this master is not bound again; its handlers are installed anew
    // either way.
    if (detalle.masterDataSet() != &maestro) {
        detalle.setDataSetField(anidado);
    }
    instalaDetalle(detalle, campoTipo, conReferencia);
}

// Shared by both details. The type field's name differs between them, and just the loans also
// carry the reference in their key. Does nothing on a closed detail, so it has to follow the
// binding.
void PrestamosAhorros::instalaDetalle(ClientDataSet &detalle, const char *campoTipo, bool conReferencia)
{
    if (!detalle.isActive()) {
        return;
    }
    DmRecursos &dm = m_dm;
    for (const QString &campo : {kPaCargo, kPaAbono}) {
        if (Field *f = detalle.findField(campo)) {
            const QString pareja = campo == kPaCargo ? kPaAbono : kPaCargo;
            // The check runs as the value is typed, so that a refused value gives the old one back.
            f->events().onValidate = [pareja](Field &c) { validaCargoAbono(c, pareja); };
            f->events().onChange = [pareja](Field &c) { cambiaCargoAbono(c, pareja); };
        }
    }
    const QString tipo = QLatin1String(campoTipo);
    // A new row takes its key from the parent it hangs from, so the parent's type and reference
    // should be filled in before charges are added.
    detalle.events().onNewRecord = [&dm, tipo, conReferencia](ClientDataSet &d) {
        const auto &c = dm.contexto();
        ClientDataSet *maestro = d.masterDataSet();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        if (maestro != nullptr) {
            d.field(tipo).setAsString(paTexto(*maestro, tipo));
            if (conReferencia) {
                d.field(kPaReferencia).setAsString(paTexto(*maestro, kPaReferencia));
            }
        }
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        d.field(QStringLiteral("CR_FECHA")).setAsDateTime(hoy);
        d.field(QStringLiteral("CR_CAPTURA")).setAsDateTime(hoy);
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
    };
    // The pair is checked again here because onValidate runs when a value is assigned: a new row
    // in which neither amount was touched would otherwise be stored. A zero date counts as empty,
    // like a null one.
    detalle.events().beforePost = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        const Field &fecha = d.field(QStringLiteral("CR_FECHA"));
        if (fecha.isNull() || fecha.asDateTime().days() == 0) {
            throw DataSetError(QString::fromUtf8("Fecha no puede quedar vacía"));
        }
        if (paMonto(d, kPaCargo) <= Currency() && paMonto(d, kPaAbono) <= Currency()) {
            throw DataSetError(paCargoAbonoMayorCero());
        }
    };
    // Deleting a detail row changes the sums, so a parent that is just being browsed is put into
    // edit; its later post recalculates the balance. A parent already being edited or inserted
    // needs nothing.
    detalle.events().afterDelete = [](ClientDataSet &d) {
        ClientDataSet *maestro = d.masterDataSet();
        if (maestro != nullptr && maestro->state() == DataSetState::Browse) {
            maestro->edit();
        }
    };
}

void PrestamosAhorros::instalaPrestamos()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &p = dm.cdsHisPrestamos();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const auto &c = dm.contexto();
        if (c.lookupTablas) {
            if (VelaLookupDataSet *tipos = c.lookupTablas(QStringLiteral("cdsTPresta"))) {
                tipos->conectar();
            }
        }
        d.setData(dm.servidor().getHisPrestamos(dm.empresa(), dm.empleado()).toByteArray());
        d.setUniqueKeyFields(QString());
    };
    p.alCrearCampos = [*this](VelaClientDataSet &d) {
        d.listaFija(kPaStatus, ListasFijas::lfStatusPrestamo);
        if (d.findField(QStringLiteral("CM_PRESTA")) != nullptr) {
            d.listaFija(QStringLiteral("CM_PRESTA"), ListasFijas::lfTiposdePrestamo);
        }
        d.maskFecha(QStringLiteral("PR_FECHA"));
        for (const QString &campo : {kPaMontoS, kPaTasa, kPaMeses, kPaInteres, kPaMonto, kPaPagos}) {
            if (Field *f = d.findField(campo)) {
                // The copy held by the lambda is const, so a new view is made from it to call a
                // method that is not; it is cheap, as it holds just the module reference.
                f->events().onChange = [*this](Field &c) { PrestamosAhorros(m_dm).alCambiarMonto(c); };
            }
        }
        d.field(kPaTipo).events().onChange = [*this](Field &c) {
            const auto &ctx = m_dm.contexto();
            VelaLookupDataSet *tipos =
                ctx.lookupTablas ? ctx.lookupTablas(QStringLiteral("cdsTPresta")) : nullptr;
            if (tipos == nullptr) {
                return;
            }
            tipos->conectar();
            if (tipos->locate(QStringLiteral("TB_CODIGO"), OleVariant(c.asString()))) {
                if (const Field *tasa = tipos->findField(QStringLiteral("TB_TASA1"))) {
                    // Setting the rate starts the interest chain of alCambiarMonto. The type has
                    // already changed by then, so the Fonacot exception there looks at the new
                    // type. An unknown type leaves the rate alone.
                    c.dataSet().field(kPaTasa).setAsFloat(tasa->asFloat());
                }
            }
        };
        for (const QString &campo : {kPaSaldo, kPaMonto}) {
            // This changes the displayed text and not the stored value; a null amount is shown as
            // zero.
            d.field(campo).events().onGetText = [*this](const Field &f, bool) {
                if (PrestamosAhorros(m_dm).esFonacotCedula(paTexto(f.dataSet(), kPaTipo))) {
                    return QStringLiteral("No aplica");
                }
                return formatCurr(QStringLiteral("#,0.00"), f.isNull() ? Currency() : f.asCurrency());
            };
        }
    };
    p.events().afterOpen = [&dm](ClientDataSet &d) {
        PrestamosAhorros(dm).ligaDetalle(d, dm.cdsPCarAbo(), "PR_TIPO", true);
    };
    p.events().onNewRecord = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        for (const char *campo : {"PR_CARGOS", "PR_ABONOS", "PR_SALDO_I", "PR_TOTAL", "PR_SALDO"}) {
            paPonMonto(d, QLatin1String(campo), Currency());
        }
        d.field(QStringLiteral("PR_NUMERO")).setAsInteger(0);
        d.field(kPaStatus).setAsInteger(kStatusActivo);
        d.field(QStringLiteral("PR_FECHA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        d.field(kPaReferencia).setAsString(QString());
    };
    p.events().beforeDelete = [&dm](ClientDataSet &) {
        VelaClientDataSet &detalle = dm.cdsPCarAbo();
        if (!detalle.isActive()) {
            return;
        }
        detalle.first();
        // Each deletion brings another row under the cursor, so the loop runs until the detail is
        // empty instead of stepping with next.
        while (!detalle.isEmpty()) {
            detalle.deleteRecord();
        }
    };
    // The order matters: required keys first, then the sums, which may post a detail row, then the
    // balance, and the status last because it is judged from that balance.
    p.events().beforePost = [*this](ClientDataSet &d) {
        Field &tipo = d.field(kPaTipo);
        if (tipo.asString().trimmed().isEmpty()) {
            tipo.focusControl();
            throw DataSetError(QString::fromUtf8("El Código del Préstamo no Puede quedar Vacio"));
        }
        Field &referencia = d.field(kPaReferencia);
        if (referencia.asString().trimmed().isEmpty()) {
            referencia.focusControl();
            throw DataSetError(QString::fromUtf8("La Referencia no puede quedar vacía"));
        }
        Currency cargos;
        Currency abonos;
        sumaCargosAbonos(m_dm.cdsPCarAbo(), kPaCargo, kPaAbono, cargos, abonos);
        const bool cedula = esFonacotCedula(tipo.asString());
        const auto &c = m_dm.contexto();
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        if (!cedula) {
            paPonMonto(d, QStringLiteral("PR_ABONOS"), abonos);
            paPonMonto(d, QStringLiteral("PR_CARGOS"), cargos);
            // PR_CARGOS raises what is owed and PR_ABONOS lowers it: amount 1240, initial balance
            // 200, PR_TOTAL 300, credits 50 and charges 10 leave 1240 - 200 - 300 - 50 + 10 = 700.
            paPonMonto(d, kPaSaldo,
                       paMonto(d, kPaMonto) - paMonto(d, kPaSaldoI) - paMonto(d, QStringLiteral("PR_TOTAL")) -
                           abonos + cargos);
        }
        // This check is needed because ajustaStatusPrestamo leaves such loans alone, so a settled
        // status chosen by hand would pass unchanged.
        if (cedula && d.field(kPaStatus).asInteger() == kStatusSaldado) {
            d.field(kPaStatus).focusControl();
            throw DataSetError(
                QString::fromUtf8("No es posible saldar un préstamo Fonacot cuando está activo \r\n "
                                  "el mecanismo para administrar préstamos por cédula mensual."));
        }
        ajustaStatusPrestamo(d);
    };
    // Cancelling the parent also discards the pending changes of its detail, which would otherwise
    // stay without the edit they belonged to.
    p.events().afterCancel = [&dm](ClientDataSet &) {
        if (dm.cdsPCarAbo().isActive()) {
            dm.cdsPCarAbo().cancelUpdates();
        }
    };
    const auto errorAlGrabar = [](ClientDataSet &, const DataSetError &error, DataAction &accion) {
        dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
        accion = DataAction::Abort;
    };
    p.events().onPostError = errorAlGrabar;
    p.alEnviarDatos = [*this](VelaClientDataSet &d) { PrestamosAhorros(m_dm).enviaPrestamos(d); };
    p.events().onReconcileError = [*this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return PrestamosAhorros(m_dm).reconciliaPrestamo(row, kind, error);
    };
    p.alModificar = [*this](VelaClientDataSet &) {
        if (estado().abreEdicionPrestamo) {
            estado().abreEdicionPrestamo();
        }
    };
    // The savings get their post error handler here, not in instalaAhorros, so both install steps
    // are needed for them.
    dm.cdsHisAhorros().events().onPostError = errorAlGrabar;
}

void PrestamosAhorros::instalaAhorros()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &a = dm.cdsHisAhorros();
    a.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const auto &c = dm.contexto();
        if (c.lookupTablas) {
            if (VelaLookupDataSet *tipos = c.lookupTablas(QStringLiteral("cdsTAhorro"))) {
                tipos->conectar();
            }
        }
        d.setData(dm.servidor().getHisAhorros(dm.empresa(), dm.empleado()).toByteArray());
        d.setUniqueKeyFields(QString());
    };
    a.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("AH_STATUS"), ListasFijas::lfStatusAhorro);
        d.maskPesos(QStringLiteral("AH_SALDO"));
        d.maskFecha(QStringLiteral("AH_FECHA"));
    };
    a.events().afterOpen = [&dm](ClientDataSet &d) {
        // Savings are linked by type alone, without a reference.
        PrestamosAhorros(dm).ligaDetalle(d, dm.cdsACarAbo(), "AH_TIPO", false);
    };
    a.events().onNewRecord = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        for (const char *campo : {"AH_CARGOS", "AH_ABONOS", "AH_SALDO_I", "AH_TOTAL", "AH_SALDO"}) {
            paPonMonto(d, QLatin1String(campo), Currency());
        }
        d.field(QStringLiteral("AH_NUMERO")).setAsInteger(0);
        d.field(QStringLiteral("AH_STATUS")).setAsInteger(0);
        d.field(QStringLiteral("AH_FECHA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
    };
    a.events().beforeDelete = [&dm](ClientDataSet &) {
        VelaClientDataSet &detalle = dm.cdsACarAbo();
        if (!detalle.isActive()) {
            return;
        }
        detalle.first();
        while (!detalle.isEmpty()) {
            detalle.deleteRecord();
        }
    };
    // Same sequence as for loans, but with no reference to check and no status adjustment.
    a.events().beforePost = [&dm](ClientDataSet &d) {
        Field &tipo = d.field(QStringLiteral("AH_TIPO"));
        if (tipo.asString().trimmed().isEmpty()) {
            tipo.focusControl();
            throw DataSetError(QString::fromUtf8("El Código del Ahorro no Puede quedar Vacio"));
        }
        Currency cargos;
        Currency abonos;
        sumaCargosAbonos(dm.cdsACarAbo(), kPaCargo, kPaAbono, cargos, abonos);
        const auto &c = dm.contexto();
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        paPonMonto(d, QStringLiteral("AH_ABONOS"), abonos);
        paPonMonto(d, QStringLiteral("AH_CARGOS"), cargos);
        // The signs are the reverse of a loan's, since credits add to savings: initial 100,
        // AH_TOTAL 500, credits 50 and charges 20 give 630.
        paPonMonto(d, QStringLiteral("AH_SALDO"),
                   paMonto(d, QStringLiteral("AH_SALDO_I")) + paMonto(d, QStringLiteral("AH_TOTAL")) +
                       abonos - cargos);
    };
    a.events().afterCancel = [&dm](ClientDataSet &) {
        if (dm.cdsACarAbo().isActive()) {
            dm.cdsACarAbo().cancelUpdates();
        }
    };
    // Savings have no policy pass of their own: once parent and detail are posted, pending changes
    // go to the module's cdsHistorialAfterPost.
    a.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (dm.cdsACarAbo().isActive()) {
            dm.cdsACarAbo().postData();
        }
        if (d.changeCount() > 0) {
            dm.cdsHistorialAfterPost(d);
        }
    };
    a.alModificar = [*this](VelaClientDataSet &) {
        if (estado().abreEdicionAhorro) {
            estado().abreEdicionAhorro();
        }
    };
}

void PrestamosAhorros::instalaGrid()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &g = dm.cdsGridPrestamos();
    g.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        // A grid that is already open is emptied in place, keeping its fields and handlers,
        // without another call to the server.
        if (d.isActive()) {
            d.emptyDataSet();
            return;
        }
        d.setData(dm.servidor().getGridPrestamos(dm.empresa(), true).toByteArray());
        d.setUniqueKeyFields(QString());
    };
    g.alCrearCampos = [*this](VelaClientDataSet &d) {
        d.listaFija(kPaStatus, ListasFijas::lfStatusPrestamo);
        d.maskFecha(QStringLiteral("PR_FECHA"));
        for (const QString &campo : {kPaMonto, kPaSaldoI, kPaSaldo}) {
            d.maskPesos(campo);
        }
        Field &empleado = d.field(QStringLiteral("CB_CODIGO"));
        empleado.events().onValidate = [*this](Field &f) { m_dm.cdsGridCB_CODIGOValidate(f); };
        empleado.events().onChange = [*this](Field &f) {
            ClientDataSet &row = f.dataSet();
            QString descripcion;
            const auto &c = m_dm.contexto();
            if (c.empleadoLookup && c.empleadoLookup(f.asInteger(), descripcion)) {
                row.field(QStringLiteral("PRETTYNAME")).setAsString(descripcion);
            }
            // A newly inserted row takes over the values of the last posted one when its employee
            // is entered. An existing row whose employee is corrected keeps its own values.
            if (row.state() != DataSetState::Insert) {
                return;
            }
            const DatosPrestamoAnterior &a = estado().anterior;
            row.field(kPaReferencia).setAsString(a.referencia);
            row.field(QStringLiteral("PR_FECHA")).setAsDateTime(a.fecha);
            row.field(kPaStatus).setAsInteger(a.status);
            row.field(kPaMonto).setAsCurrency(a.monto);
            row.field(kPaSaldoI).setAsCurrency(a.saldoInicial);
            row.field(kPaFormula).setAsString(a.formula);
        };
    };
    // The type is not among the carried-over values; it comes from tipoGrid, when one is set, as
    // soon as the row is created.
    g.events().onNewRecord = [*this](ClientDataSet &d) {
        const QString &tipo = estado().tipoGrid;
        if (!tipo.isEmpty()) {
            d.field(kPaTipo).setAsString(tipo);
        }
    };
    g.events().beforePost = [*this](ClientDataSet &d) {
        if (d.field(QStringLiteral("CB_CODIGO")).asInteger() < 1) {
            throw DataSetError(QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero"));
        }
        const Field &fecha = d.field(QStringLiteral("PR_FECHA"));
        if (fecha.isNull() || fecha.asDateTime().days() == 0) {
            throw DataSetError(QString::fromUtf8("Falta Especificar Fecha de Inicio del Préstamo"));
        }
        if (d.field(kPaReferencia).asString().trimmed().isEmpty()) {
            throw DataSetError(QString::fromUtf8("La Referencia no puede quedar vacía"));
        }
        const auto &c = m_dm.contexto();
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
        // Grid rows have no charges or credits, so the balance is amount less initial balance:
        // 1200 - 200 = 1000. It must be set before the status is adjusted from it.
        paPonMonto(d, kPaSaldo, paMonto(d, kPaMonto) - paMonto(d, kPaSaldoI));
        ajustaStatusPrestamo(d);
        // A corrected row is no longer the one the server refused.
        estado().rechazosGrid.remove(paLlaveGrid(d));
    };
    // Remembers the row just accepted as the pattern for the next new one. Doing it after the post
    // means a row refused by beforePost never becomes the pattern.
    g.events().afterPost = [*this](ClientDataSet &d) {
        DatosPrestamoAnterior &a = estado().anterior;
        a.referencia = paTexto(d, kPaReferencia);
        a.fecha = d.field(QStringLiteral("PR_FECHA")).asDateTime();
        a.status = d.field(kPaStatus).asInteger();
        a.monto = paMonto(d, kPaMonto);
        a.saldoInicial = paMonto(d, kPaSaldoI);
        a.formula = paTexto(d, kPaFormula);
    };
    g.alEnviarDatos = [*this](VelaClientDataSet &d) { PrestamosAhorros(m_dm).enviaGridPrestamos(d); };
    g.events().onReconcileError = [*this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return PrestamosAhorros(m_dm).reconciliaGridPrestamo(row, kind, error);
    };
}

void PrestamosAhorros::instalaFonacot()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &f = dm.cdsHistorialFonacot();
    f.alAdquirirDatos = [*this, &dm](VelaClientDataSet &d) {
        EstadoPrestamos &e = estado();
        // The sums are cleared before anything else, so a loan still being inserted, for which
        // nothing is read, does not show the totals of the loan seen before.
        e.sumaPagosFonacot = Currency();
        e.sumaPagosRetencion = Currency();
        VelaClientDataSet &prestamos = dm.cdsHisPrestamos();
        if (prestamos.state() == DataSetState::Insert) {
            return;
        }
        const QString referencia =
            prestamos.isActive() && !prestamos.isEmpty() ? paTexto(prestamos, kPaReferencia) : QString();
        double suma = 0;
        double retencion = 0;
        d.setData(dm.servidor()
                      .getHisHistorialFonacot(dm.empresa(), dm.empleado(), referencia, suma, retencion)
                      .toByteArray());
        // The server hands the totals over as floating-point numbers; they are turned into
        // fixed-point amounts before being kept.
        e.sumaPagosFonacot = Currency::fromDouble(suma);
        e.sumaPagosRetencion = Currency::fromDouble(retencion);
    };
    f.alCrearCampos = [](VelaClientDataSet &d) {
        d.field(QStringLiteral("PF_MES")).events().onGetText = [](const Field &campo, bool) {
            // The stored month counts from 1 and the list from 0: month 3 shows element 2.
            return obtieneElemento(ListasFijas::lfMeses, campo.asInteger() - 1);
        };
        d.maskPesos(QStringLiteral("PF_PAGO"));
        d.maskPesos(QStringLiteral("PF_NOMINA"));
    };
}

} // namespace cardo
