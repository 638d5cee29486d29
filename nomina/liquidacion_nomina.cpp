// The settlement of a leaving employee and the severance simulations of the payroll data module:
// the proposal read for a termination date, its save with the savings and loan questions, the
// simulation's approval, application and deletion, and the global simulations' reads and deletes.
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <QDate>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace cardo {

namespace {

using namespace NominaNumeros;

// These literals hold accented letters in UTF-8, so they must be converted with QString::fromUtf8;
// a Latin-1 conversion would garble them.
const char *const kLiqCaption = "Liquidación de Empleado";
const char *const kLiqPreguntaBaja = "¿ Desea Efectuar la Baja de Este Empleado ?";
const char *const kSimCaption = "Simulación de Finiquitos";

QString liqCampoTexto(const ClientDataSet &ds, const char *campo)
{
    // A missing field, a closed dataset and an empty one all give an empty text, so callers need
    // no checks of their own.
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && ds.isActive() && !ds.isEmpty() ? f->asString() : QString();
}

int liqCampoEntero(const ClientDataSet &ds, const char *campo)
{
    // The 0 returned for a missing field or row cannot be told apart from a stored 0.
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && ds.isActive() && !ds.isEmpty() ? f->asInteger() : 0;
}

// Asks, row after row, whether each savings fund or loan whose type says "Saldar Preguntando" is
// settled in this payroll; the answers become the rows' data, not pending changes.
void liqPreguntaSaldos(VelaClientDataSet &ds, const char *titulo, const std::function<QString()> &texto,
                       const char *campoSaldo)
{
    // A closed dataset is left alone entirely, without the merge at the end.
    if (!ds.isActive()) {
        return;
    }
    const Field *liquida = ds.findField(QStringLiteral("TB_LIQUIDA"));
    if (liquida != nullptr) {
        // The field pointer and the texto callback both read the current row, so moving the cursor
        // is enough to make each question name the right fund or loan.
        for (ds.first(); !ds.eof(); ds.next()) {
            // 2 is the "Saldar Preguntando" type; rows of other types keep the SALDAR value they
            // came with.
            if (liquida->asInteger() != 2) {
                continue;
            }
            const QString mensaje =
                texto() + u'\n' +
                DmNomina::textoSaldo(ds.field(QString::fromLatin1(campoSaldo)).asCurrency());
            const bool saldar = dsDialogoConfirmaSiNo(QString::fromUtf8(titulo), mensaje, true);
            ds.edit();
            ds.field(QStringLiteral("SALDAR"))
                .setAsString(saldar ? QStringLiteral("S") : QStringLiteral("N"));
            ds.post();
        }
    }
    // Runs even when TB_LIQUIDA is missing and nothing was asked, so an open dataset leaves here
    // without pending changes.
    ds.mergeChangeLog();
}

void liqFormato(VelaClientDataSet &d, std::initializer_list<const char *> campos, const QString &formato)
{
    // Fields the server did not return are skipped, so one list of names can serve results with
    // different columns.
    for (const char *campo : campos) {
        if (Field *f = d.findField(QString::fromLatin1(campo))) {
            f->setDisplayFormat(formato);
        }
    }
}

} // namespace

// ---- Settlements ----

void DmNomina::instalaLiquidacion()
{
    // Real and simulated settlements share the three handlers; the flag and the form name are
    // captured by value because they must outlive the loop. Modifying refreshes the proposal and
    // opens the form, and sending saves it.
    for (const bool simulacion : {false, true}) {
        VelaClientDataSet &ds = simulacion ? cdsSimulaLiquidacion() : cdsLiquidacion();
        const QString forma =
            simulacion ? QStringLiteral("EditSimulaLiquidacion") : QStringLiteral("EditLiquidacion");
        ds.alAdquirirDatos = [this, simulacion](VelaClientDataSet &d) { obtieneLiquidacion(d, simulacion); };
        ds.alModificar = [this, forma](VelaClientDataSet &d) { editaLiquidacion(d, forma); };
        ds.alEnviarDatos = [this, simulacion](VelaClientDataSet &d) { enviaLiquidacion(d, simulacion); };
    }
}

bool DmNomina::empleadoActivo() const
{
    VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
    // Only an explicit "N" means the employee has left. Without an employee dataset, or with an
    // empty one, the answer is active, so a false result proves that the dataset exists.
    return emp == nullptr || liqCampoTexto(*emp, "CB_ACTIVO") != QLatin1String("N");
}

int DmNomina::tipoNominaActivo() const
{
    VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
    // Gives 0 when there is no employee dataset or no row, and that 0 is then sent on as the
    // payroll type.
    return emp != nullptr ? liqCampoEntero(*emp, "CB_NOMINA") : 0;
}

int DmNomina::periodoSimulacion() const
{
    // The simulation period is one global number; it is combined with the employee's payroll type
    // and, in several calls, the active year.
    return m_contexto.globalEntero ? m_contexto.globalEntero(kGlobalPeriodoSimulacion) : 0;
}

void DmNomina::obtieneLiquidacion(VelaClientDataSet &ds, bool simulacion)
{
    VelaParams p;
    if (m_contexto.cargaActivosTodos) {
        m_contexto.cargaActivosTodos(p);
    }
    // The proposal is calculated for this date, so whoever refreshes the dataset must set
    // fechaBajaLiquidacion first.
    p.addDate(QStringLiteral("FechaBaja"), fechaBajaLiquidacion);
    // A simulation is calculated against its own period and the employee's payroll type, which a
    // real settlement does not send here.
    if (simulacion) {
        p.addInteger(QStringLiteral("Tipo"), tipoNominaActivo());
        p.addInteger(QStringLiteral("Numero"), periodoSimulacion());
    }
    // Stays at its default value when the employee dataset is closed, empty or lacks the hire date
    // field.
    DateTime ingreso;
    if (VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
        emp != nullptr && emp->isActive() && !emp->isEmpty()) {
        if (const Field *f = emp->findField(QStringLiteral("CB_FEC_ING"))) {
            ingreso = f->asDateTime();
        }
    }
    OleVariant ahorros;
    OleVariant prestamos;
    // One call returns three results: the settlement itself, and the savings and loans through the
    // two output arguments. The three datasets therefore describe the same calculation and should
    // be replaced together.
    const OleVariant datos =
        servidor().getLiquidacion(empresa(), empleado(), p.varValues(), ahorros, prestamos, ingreso);
    ds.setData(datos.toByteArray());
    cdsAhorros().setData(ahorros.toByteArray());
    cdsPrestamos().setData(prestamos.toByteArray());
    avisa({kEntidadPeriodo, kEntidadNomina});
}

void DmNomina::editaLiquidacion(VelaClientDataSet &ds, const QString &forma)
{
    // Refreshing comes first because the question below depends on a flag that arrives with the
    // new proposal.
    ds.refrescar();
    const Field *existe = ds.findField(QStringLiteral("NO_EXISTE_LIQ"));
    // NO_EXISTE_LIQ is negative: false means a settlement is already there, and only then is the
    // user asked. Without the field or without rows the form opens straight away.
    if (existe != nullptr && !ds.isEmpty() && !existe->asBoolean() &&
        !dsDialogoErrorConfirma(
            QStringLiteral("Liquidación"),
            QString::fromUtf8("El Empleado Ya Fué Liquidado. ¿ Desea Calcularle Otra Liquidación ?"))) {
        return;
    }
    if (m_contexto.abreForma) {
        m_contexto.abreForma(forma);
    }
}

void DmNomina::enviaLiquidacion(VelaClientDataSet &ds, bool simulacion)
{
    VelaParams p;
    if (m_contexto.cargaActivosPeriodo) {
        m_contexto.cargaActivosPeriodo(p);
    }
    if (simulacion) {
        p.addInteger(QStringLiteral("Tipo"), tipoNominaActivo());
        p.addInteger(QStringLiteral("Numero"), periodoSimulacion());
    }
    VelaClientDataSet &ahorros = cdsAhorros();
    // The questions come before the save because the answers are written into the SALDAR field of
    // the rows that are sent. The dataset is captured by reference, so the text follows the row
    // being asked about.
    liqPreguntaSaldos(
        ahorros, "Saldar Ahorro",
        [&ahorros] {
            return QStringLiteral("¿Desea Saldar el Ahorro : \n[ ") +
                   ahorros.field(QStringLiteral("AH_TIPO")).asString() + u'=' +
                   ahorros.field(QStringLiteral("TB_ELEMENT")).asString() + QStringLiteral(" ] ?");
        },
        "AH_SALDO");
    VelaClientDataSet &prestamos = cdsPrestamos();
    liqPreguntaSaldos(
        prestamos, "Saldar Préstamo",
        [&prestamos] {
            return QString::fromUtf8("¿Desea Saldar el Préstamo : \n[ ") +
                   prestamos.field(QStringLiteral("PR_TIPO")).asString() + u'=' +
                   prestamos.field(QStringLiteral("TB_ELEMENT")).asString() +
                   QStringLiteral("\nReferencia: ") +
                   prestamos.field(QStringLiteral("PR_REFEREN")).asString() + QStringLiteral("\n ] ?");
        },
        "PR_SALDO");
    // An edit still open in the form is posted now; otherwise its values would be missing from the
    // data sent.
    if (ds.isEditing()) {
        ds.post();
    }
    // The save sends full rows rather than a delta, so the edits are folded into the data and no
    // longer count as pending.
    ds.mergeChangeLog();
    const auto datos = [](VelaClientDataSet &d) {
        // A dataset that was never opened is sent as null, which keeps it distinct from an open
        // one without rows.
        return d.isActive() ? OleVariant::fromByteArray(d.data()) : OleVariant::null();
    };
    // Settlement, savings and loans go in a single call, together with the answers given above.
    servidor().grabaLiquidacion(empresa(), p.varValues(), datos(ds), datos(ahorros), datos(prestamos));
    avisa({kEntidadPeriodo, kEntidadNomina, kEntidadMovimien, kEntidadFaltas});
}

QString DmNomina::textoSaldo(Currency monto)
{
    // The balance counts with four decimals, rounded.
    const Currency redondo = Currency::fromDouble(std::round(monto.toDouble() * 10000.0) / 10000.0);
    // The sign is judged after rounding. A balance of -1250.50 reads as "Devolución: $1,250.50",
    // while -0.00004 rounds to zero and reads as a deduction of $0.00.
    const bool devolucion = redondo < Currency();
    return (devolucion ? QString::fromUtf8("Devolución: ") : QString::fromUtf8("Deducción: ")) +
           formatCurr(QStringLiteral("$#,0.00"), devolucion ? -redondo : redondo);
}

bool DmNomina::cambiaFechaBaja(VelaClientDataSet &ds, DateTime fecha)
{
    // Only the whole day counts: 45000.25 and 45000.75 are the same date, so nothing is
    // recalculated and the result is false.
    if (std::floor(fecha.days()) == std::floor(fechaBajaLiquidacion.days())) {
        return false;
    }
    // The question appears only when there is something to lose, either an open edit or posted
    // changes.
    if ((ds.isEditing() || ds.changeCount() > 0) &&
        !dsDialogoConfirmaSiNo(
            QStringLiteral("Liquidación"),
            QString::fromUtf8("Al cambiar la fecha de baja se calcula de nuevo la liquidación y "
                              "se pierden los cambios capturados.\n¿ Desea Continuar ?"),
            false)) {
        return false;
    }
    // The open edit is dropped before the refresh replaces the rows beneath it.
    if (ds.isEditing()) {
        ds.cancel();
    }
    // Must be set before the refresh, since obtieneLiquidacion sends this date to the server.
    fechaBajaLiquidacion = fecha;
    ds.refrescar();
    return true;
}

void DmNomina::preguntaBaja(const QString &caption)
{
    // The order matters: an inactive employee or a user without the right is not asked at all. The
    // callback is tested last, so the question can appear even where no callback is set.
    if (empleadoActivo() && tieneDerecho(kDerechoBajaEmpleado, 1) &&
        dsDialogoConfirmaSiNo(caption, QString::fromUtf8(kLiqPreguntaBaja), true) && m_contexto.agregaBaja) {
        m_contexto.agregaBaja();
        // The termination may have been abandoned in agregaBaja, so the status is read again and
        // the credit suspension follows only when the employee is now inactive.
        if (!empleadoActivo() && m_contexto.bajaSuspensionCredito) {
            m_contexto.bajaSuspensionCredito();
        }
    }
}

void DmNomina::iniciaLiquidacion(VelaClientDataSet &ds)
{
    // Asked before the wait cursor is shown, because the user still has to answer; it may also
    // change the status tested below.
    preguntaBaja(QString::fromUtf8(kLiqCaption));
    if (m_contexto.cursorEspera) {
        m_contexto.cursorEspera(true);
    }
    // The guard restores the cursor on every way out, including an exception from the server call.
    const auto restaura = qScopeGuard([this] {
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(false);
        }
    });
    // An employee still active gets the default date as a proposal; one who has left gets the
    // termination date on record.
    if (empleadoActivo()) {
        fechaBajaLiquidacion = m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime();
    } else {
        // The callback and its result need no check here: empleadoActivo returns false only when
        // both exist and the row says "N".
        VelaClientDataSet *emp = m_contexto.cdsEmpleado();
        fechaBajaLiquidacion = emp->field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
    }
    // Leads to editaLiquidacion, whose refresh uses the date just set.
    ds.modificar();
}

void DmNomina::liquidaEmpleadoActivo()
{
    // Comes before preguntaBaja, so a validation that throws stops the process before the user is
    // asked anything.
    validaLiquidaEmpleadoActivo();
    iniciaLiquidacion(cdsLiquidacion());
}

void DmNomina::simulaLiquidacion()
{
    // Follows the same path as the real settlement, but without the validation of the active
    // employee.
    iniciaLiquidacion(cdsSimulaLiquidacion());
}

void DmNomina::aplicarLiquidacion()
{
    // Refreshes and opens the form directly instead of going through modificar, so the question
    // about an existing settlement is not asked. The date used is whatever fechaBajaLiquidacion
    // already holds.
    cdsLiquidacion().refrescar();
    aplicandoBaja = true;
    // The flag holds only while abreForma runs and is cleared even if the form throws.
    const auto fin = qScopeGuard([this] { aplicandoBaja = false; });
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("EditLiquidacion"));
    }
}

void DmNomina::aplicaFiniquito()
{
    const QString caption = QString::fromUtf8(kSimCaption);
    const QString status = obtieneElemento(ListasFijas::lfStatusSimFiniquitos, statusSimulacionActual());
    if (!dsDialogoConfirmaSiNo(
            caption,
            QString::fromUtf8("El finiquito con status %1 será copiado a la Nómina de Baja del "
                              "Empleado.\n¿Desea continuar?")
                .arg(status),
            false)) {
        return;
    }
    // Applying needs an employee who has left, so the termination is offered here before the
    // status is tested.
    preguntaBaja(QString::fromUtf8(kLiqCaption));
    // Brings in the termination just recorded; both the status and the CB_NOM fields sent below
    // come from this dataset.
    if (m_contexto.releeEmpleado) {
        m_contexto.releeEmpleado();
    }
    VelaClientDataSet *emp = m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
    // Reached with an active employee when the termination was declined, not allowed or abandoned;
    // nothing has been copied yet.
    if (emp == nullptr || empleadoActivo()) {
        const QString nombre = emp != nullptr ? liqCampoTexto(*emp, "PRETTYNAME") : QString();
        dsDialogoError(caption,
                       QStringLiteral("El empleado %1:%2 no esta dado de baja\nNo se puede aplicar la "
                                      "Simulación de Finiquitos")
                           .arg(empleado())
                           .arg(nombre));
        return;
    }
    QString mensaje;
    // mensaje is written only when the period is missing, so it is read only on this branch.
    if (!existePeriodoSimulacion(mensaje, QStringLiteral("Aplicar finiquito"))) {
        dsDialogoError(caption, mensaje);
        return;
    }
    VelaParams p;
    // Year, Tipo and Numero name the target, the payroll of the employee's termination. The three
    // parameters ending in Finiquito name the source, the simulation period the amounts come from.
    p.addInteger(QStringLiteral("Year"), liqCampoEntero(*emp, "CB_NOMYEAR"));
    p.addInteger(QStringLiteral("Tipo"), liqCampoEntero(*emp, "CB_NOMTIPO"));
    p.addInteger(QStringLiteral("Numero"), liqCampoEntero(*emp, "CB_NOMNUME"));
    p.addInteger(QStringLiteral("YearFiniquito"), periodo().year);
    p.addInteger(QStringLiteral("TipoFiniquito"), tipoNominaActivo());
    p.addInteger(QStringLiteral("NumeroFiniquito"), periodoSimulacion());
    p.addInteger(QStringLiteral("Empleado"), empleado());
    servidor().aplicaFiniquito(empresa(), p.varValues());
    avisa({kEntidadPeriodo, kEntidadNomina});
}

// ---- Severance simulations ----

bool DmNomina::requiereAprobacionRH() const
{
    // Without the callback the result is false, which means that no approval is required.
    return m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalRequiereAprobacion);
}

bool DmNomina::derechoSoloAplicarGlobal() const
{
    // True for a user who can do no more than apply. The settlement right rules it out at once; so
    // does the approval right, but only while approval is required. With approval switched off, a
    // user lacking the settlement right gets true even if holding the approval right.
    if (tieneDerecho(kDerechoSimulaTotales, kBitSimTotLiquidacion)) {
        return false;
    }
    return !requiereAprobacionRH() || !tieneDerecho(kDerechoSimulaTotales, kBitSimTotAprobar);
}

bool DmNomina::derechoSoloAplicarIndividual() const
{
    // Same rule as derechoSoloAplicarGlobal, tested on the rights for a single employee's
    // simulation.
    if (tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpLiquidacion)) {
        return false;
    }
    return !requiereAprobacionRH() || !tieneDerecho(kDerechoSimulaEmpleado, kBitSimEmpAprobar);
}

bool DmNomina::existePeriodoSimulacion(QString &mensaje, const QString &operacion)
{
    const int tipo = tipoNominaActivo();
    // Loads the periods of the active year and this payroll type first, because the search below
    // looks by number alone.
    if (m_contexto.getDatosPeriodo) {
        m_contexto.getDatosPeriodo(periodo().year, tipo);
    }
    VelaClientDataSet *periodos = catalogo("cdsPeriodo");
    // A successful search also leaves the period catalogue standing on the simulation period.
    if (periodos != nullptr && periodos->isActive() &&
        periodos->locate(QStringLiteral("PE_NUMERO"), periodoSimulacion())) {
        return true;
    }
    mensaje =
        QStringLiteral("No se tiene definido el periodo para simulación de finiquitos \npara los periodos "
                       "de tipo %1,\nno se puede %2")
            .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, tipo), operacion);
    return false;
}

int DmNomina::statusSimulacionActual()
{
    // 0 is both the value procesaDesAprobacion writes and the answer when no totals are loaded.
    return liqCampoEntero(cdsSimulaTotales(), "NO_APROBA");
}

void DmNomina::instalaSimulaciones()
{
    cdsSimulaMontos().alAdquirirDatos = [this](VelaClientDataSet &d) {
        OleVariant totales;
        d.setData(servidor()
                      .getMovMontos(empresa(), empleado(), periodo().year, tipoNominaActivo(),
                                    periodoSimulacion(), totales)
                      .toByteArray());
        // The totals come along with the amounts, and this method gives cdsSimulaTotales no fetch
        // handler; refreshing the amounts is what renews them.
        cdsSimulaTotales().setData(totales.toByteArray());
    };
    cdsSimulaMontos().setIndexFieldNames(QStringLiteral("CO_NUMERO"));
    cdsSimulaMontos().alCrearCampos = [this](VelaClientDataSet &d) {
        if (VelaClientDataSet *conceptos = catalogo("cdsConceptos")) {
            // The concept catalogue is connected before the lookups, so that they have rows to
            // search.
            conceptos->conectar();
            d.createLookup(*conceptos, QStringLiteral("DESCRIPCION"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
            d.createLookup(*conceptos, QStringLiteral("CO_TIPO"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_TIPO"));
            // Has to follow the lookup that creates CO_TIPO, since it works on that field.
            d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
        }
        liqFormato(d, {"MO_PERCEPC", "MO_DEDUCCI", "MO_X_ISPT", "MO_IMP_CAL"}, QStringLiteral("#,0.00"));
    };
    // A new amount belongs to the simulation payroll of the employee's own payroll type.
    cdsSimulaMontos().events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("PE_YEAR")).setAsInteger(periodo().year);
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado());
        d.field(QStringLiteral("MO_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("MO_PER_CAL")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("MO_REFEREN")).setAsString(QString());
    };
    // Period number and payroll type are set at each post, for new and edited rows alike, and
    // replace whatever the row carried.
    cdsSimulaMontos().events().beforePost = [this](ClientDataSet &d) {
        d.field(QStringLiteral("PE_NUMERO")).setAsInteger(periodoSimulacion());
        d.field(QStringLiteral("PE_TIPO")).setAsInteger(tipoNominaActivo());
    };
    cdsSimulaMontos().events().onReconcileError = &DmNomina::cdsReconcileError;
    const auto abreMonto = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditMontosSimulacion"));
        }
    };
    cdsSimulaMontos().alAgregar = [abreMonto](VelaClientDataSet &d) {
        // The new row is added before the form opens, so the form starts on it instead of on an
        // existing amount.
        d.append();
        abreMonto(d);
    };
    cdsSimulaMontos().alModificar = abreMonto;
    cdsSimulaMontos().alEnviarDatos = [this](VelaClientDataSet &d) {
        grabaCaptura(
            d,
            [this](VelaParams &p) {
                // Names the simulation payroll being saved, with the same period number and type
                // that beforePost writes into the rows.
                p.addInteger(QStringLiteral("Year"), periodo().year);
                p.addInteger(QStringLiteral("Tipo"), tipoNominaActivo());
                p.addInteger(QStringLiteral("Numero"), periodoSimulacion());
            },
            [this](const VelaParams &p, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
                return servidor().grabaMovMontos(empresa(), p.varValues(), delta, errorCount, errorData);
            },
            [this](ClientDataSet &row) { return resuelveMontoRepetido(row); },
            QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"),
            {kEntidadPeriodo, kEntidadNomina, kEntidadMovimien},
            [this](VelaParams &p) {
                // Tells the server whether this user holds the right to exceed limits; the flag is
                // worked out at the time of the save.
                p.addBoolean(QStringLiteral("ExcederLimites"),
                             tieneDerecho(kDerechoExcederLimites, kBitConsulta));
            });
    };
    // Totals and approval grid both hold payroll header rows, so approvals, their withdrawal and
    // deletions are saved by the same method.
    cdsSimulaTotales().alEnviarDatos = [this](VelaClientDataSet &d) { grabaEncabezadoSimulacion(d); };
    cdsGridAprobados().alEnviarDatos = [this](VelaClientDataSet &d) { grabaEncabezadoSimulacion(d); };
    // Copied into the handlers that use it, because this local is gone when they run; year and
    // number are still read afresh at each call.
    const auto anioYNumero = [this] {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), periodo().year);
        p.addInteger(QStringLiteral("Numero"), periodoSimulacion());
        return p;
    };
    cdsSimulaGlobales().alAdquirirDatos = [this, anioYNumero](VelaClientDataSet &d) {
        d.setData(servidor().getSimulacionesGlobales(empresa(), anioYNumero().varValues()).toByteArray());
    };
    cdsSimGlobalTotales().alAdquirirDatos = [this](VelaClientDataSet &d) {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), periodo().year);
        // filtroSimulacion is read at fetch time, so a new filter takes effect with the next
        // refresh.
        p.addInteger(QStringLiteral("Filtro"), filtroSimulacion);
        p.addInteger(QStringLiteral("Numero"), periodoSimulacion());
        OleVariant movimientos;
        d.setData(servidor().getTotalesConceptos(empresa(), p.varValues(), movimientos).toByteArray());
        // Movements per concept arrive in the same answer as the totals; refreshing the totals
        // replaces both and keeps them in step.
        cdsSimGlobalesMovimien().setData(movimientos.toByteArray());
    };
    cdsSimulaGlobales().alCrearCampos = [](VelaClientDataSet &d) {
        if (Field *f = d.findField(QStringLiteral("NO_STATUS"))) {
            f->events().onGetText = [](const Field &c, bool) {
                return DmNomina::textoStatusPeriodo(c.asInteger());
            };
        }
        if (d.findField(QStringLiteral("NO_APROBA")) != nullptr) {
            d.listaFija(QStringLiteral("NO_APROBA"), ListasFijas::lfStatusSimFiniquitos);
        }
        if (Field *f = d.findField(QStringLiteral("CB_FEC_ANT"))) {
            // For display the date becomes the seniority up to today; when the text is asked for
            // other than for display, the date itself is returned.
            f->events().onGetText = [](const Field &c, bool display) {
                return display
                           ? antiguedadEnTexto(c.asDateTime(), DateTime::fromQDate(QDate::currentDate()), 1)
                           : c.asString();
            };
        }
        if (Field *f = d.findField(QStringLiteral("CB_ACTIVO"))) {
            // An empty dataset shows a blank instead of "No". The handler holds a reference to the
            // dataset, so it must not outlive it.
            f->events().onGetText = [&d](const Field &c, bool) {
                if (d.isEmpty()) {
                    return QString();
                }
                return c.asString() == QLatin1String("S") ? QString::fromUtf8("Sí") : QStringLiteral("No");
            };
        }
        liqFormato(d, {"NO_NETO", "NO_DEDUCCI", "NO_PERCEPC", "CB_SALARIO"}, QStringLiteral("#,0.00"));
        liqFormato(d, {"NO_FEC_LIQ"}, QStringLiteral("dd/mm/yyyy"));
    };
    cdsSimGlobalTotales().alCrearCampos = [](VelaClientDataSet &d) {
        liqFormato(d,
                   {"PERCEPCIONES", "DEDUCCIONES", "NETO", "ISPT_SUM", "MENS_SUM", "CAL_SUM", "IMP_CAL_SUM",
                    "PER_MEN_SUM", "PER_CAL_SUM", "TOT_PRE_SUM", "PER_ISN_SUM"},
                   QStringLiteral("#,0.00"));
    };
    cdsSimGlobalesMovimien().alCrearCampos = [](VelaClientDataSet &d) {
        liqFormato(d, {"PERCEPCIONES", "DEDUCCIONES", "IMPUESTOS_CAL", "IMPUESTOS_ISPT"},
                   QStringLiteral("#,0.00"));
        if (d.findField(QStringLiteral("CO_TIPO")) != nullptr) {
            d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
        }
    };
    // The dialog draws the approval as a check image: its text stays empty.
    cdsGridAprobados().alCrearCampos = [](VelaClientDataSet &d) {
        if (Field *f = d.findField(QStringLiteral("NO_APROBA"))) {
            f->events().onGetText = [](const Field &, bool) { return QString(); };
        }
    };
    cdsGridAprobados().alAdquirirDatos = [this, anioYNumero](VelaClientDataSet &d) {
        d.setData(servidor().getSimulacionesAprobar(empresa(), anioYNumero().varValues()).toByteArray());
    };
}

void DmNomina::grabaEncabezadoSimulacion(VelaClientDataSet &ds)
{
    // Posting first turns an open edit into a counted change; without it the next check could
    // return and lose the edit.
    if (ds.isEditing()) {
        ds.post();
    }
    if (ds.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant respuesta =
        servidor().grabaNomina(empresa(), OleVariant::fromByteArray(ds.delta()), errores);
    // Listeners hear of the change only when reconciliar accepts the server's answer.
    if (ds.reconciliar(respuesta)) {
        avisa({kEntidadNomina});
    }
}

void DmNomina::procesaAprobacion()
{
    VelaClientDataSet &ds = cdsSimulaTotales();
    // Expects a loaded simulation in cdsSimulaTotales. The value 1 is posted locally and then
    // saved through grabaEncabezadoSimulacion.
    ds.edit();
    ds.field(QStringLiteral("NO_APROBA")).setAsInteger(1);
    ds.post();
    ds.enviar();
}

void DmNomina::procesaDesAprobacion()
{
    VelaClientDataSet &ds = cdsSimulaTotales();
    ds.edit();
    // Takes the approval back by writing 0, along the same path as procesaAprobacion.
    ds.field(QStringLiteral("NO_APROBA")).setAsInteger(0);
    ds.post();
    ds.enviar();
}

void DmNomina::borrarFiniquito()
{
    VelaClientDataSet &ds = cdsSimulaTotales();
    if (ds.isActive() && !ds.isEmpty()) {
        // Removes the header row locally and lets the send carry the deletion to the server; with
        // nothing loaded the call does nothing.
        ds.deleteRecord();
        ds.enviar();
    }
}

void DmNomina::borrarFiniquitosGlobales()
{
    VelaClientDataSet &ds = cdsSimulaGlobales();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    if (m_contexto.cursorEspera) {
        m_contexto.cursorEspera(true);
    }
    // Several server calls may follow, and the guard restores the cursor even if one of them
    // throws.
    const auto restaura = qScopeGuard([this] {
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(false);
        }
    });
    // One deletion per period: the filter takes every global simulation of the period at once.
    const std::vector<std::tuple<int, int, int>> periodos = periodosDeSimulaciones(ds);
    const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
    const DateTime fecha = m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime();
    // The calls are separate, so if one throws, the periods already handled stay deleted and the
    // rest are not attempted.
    for (const auto &[year, tipo, numero] : periodos) {
        servidor().borraNomina(empresa(), usuario, fecha, year, tipo, numero, true,
                               QStringLiteral(" NO_GLOBAL = 'S' "));
    }
}

std::vector<std::tuple<int, int, int>> DmNomina::periodosDeSimulaciones(ClientDataSet &simulaciones)
{
    std::vector<std::tuple<int, int, int>> periodos;
    if (!simulaciones.isActive()) {
        return periodos;
    }
    // Walks the dataset itself, so the caller's cursor ends after the last row.
    for (simulaciones.first(); !simulaciones.eof(); simulaciones.next()) {
        const std::tuple<int, int, int> periodo{simulaciones.field(QStringLiteral("PE_YEAR")).asInteger(),
                                                simulaciones.field(QStringLiteral("PE_TIPO")).asInteger(),
                                                simulaciones.field(QStringLiteral("PE_NUMERO")).asInteger()};
        // Keeps the first appearance of each year, type and number. Rows (2024, 1, 5), (2024, 1,
        // 5) and (2024, 2, 5) give two entries, and so two deletions instead of three.
        if (std::find(periodos.begin(), periodos.end(), periodo) == periodos.end()) {
            periodos.push_back(periodo);
        }
    }
    return periodos;
}

void DmNomina::borrarFiniquitoGlobal()
{
    VelaClientDataSet &ds = cdsSimulaGlobales();
    if (!ds.isActive() || ds.isEmpty()) {
        return;
    }
    // Taken from the selected row of the list, not from the active employee, who may be someone
    // else.
    const int empleadoFila = ds.field(QStringLiteral("CB_CODIGO")).asInteger();
    // The employee condition narrows the period's deletion to one person: with code 1234 the
    // filter ends in CB_CODIGO = 1234. Without it every global simulation of the period would go.
    servidor().borraNomina(empresa(), m_contexto.usuario ? m_contexto.usuario() : 0,
                           m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime(),
                           ds.field(QStringLiteral("PE_YEAR")).asInteger(),
                           ds.field(QStringLiteral("PE_TIPO")).asInteger(),
                           ds.field(QStringLiteral("PE_NUMERO")).asInteger(), true,
                           QStringLiteral(" NO_GLOBAL = 'S' and CB_CODIGO = %1 ").arg(empleadoFila));
    // The deletion was made on the server alone, so the list is read again to drop the row.
    ds.refrescar();
}

} // namespace cardo
