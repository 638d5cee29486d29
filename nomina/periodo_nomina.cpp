/*
 * Gives the period-wide payroll data sets (day and hour exceptions, amounts, global exceptions,
 * paid receipts) their handlers, and decides whether a payroll process may start on the active
 * period. Once instalaPeriodo has assigned the handlers, the work runs through them: fetch, field
 * creation, checks, sending. The first two sets borrow handlers from the employee's own data sets
 * and add the typing of an employee number, which passes validation, then the change handler, then
 * beforePost. The grid openers set flags such as soloAltas and marcarRecibosPagados, which the
 * handlers read, so a flag must be set before its form opens. rechazoProceso only reads the period
 * and one setting, and returns a refusal or nothing.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/silent_abort.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <QScopeGuard>

#include <optional>
#include <utility>

namespace cardo {

namespace {

using namespace NominaNumeros;

// The key field of the employee in these data sets, built on the first call and then returned by
// reference, so the handlers share one string.
const QString &perCampoEmpleado()
{
    static const QString campo = QStringLiteral("CB_CODIGO");
    return campo;
}

// A row of the active period.
void perPonPeriodo(ClientDataSet &d, const DatosPeriodo &p)
{
    d.field(QStringLiteral("PE_YEAR")).setAsInteger(p.year);
    d.field(QStringLiteral("PE_TIPO")).setAsInteger(p.tipo);
    d.field(QStringLiteral("PE_NUMERO")).setAsInteger(p.numero);
}

// The employee's name is the grid's to show, not to type: read-only, written by the number's change.
void perNombreSoloLectura(ClientDataSet &d)
{
    // Both handles are taken once and the change handler keeps the name's pointer, so this must
    // run again whenever the fields are created anew. A data set without PRETTYNAME is left as it
    // was.
    Field *nombre = d.findField(QStringLiteral("PRETTYNAME"));
    Field &numero = d.field(QStringLiteral("CB_CODIGO"));
    if (nombre == nullptr) {
        return;
    }
    nombre->setReadOnly(true);
    // The handler already on the number is kept and wrapped, so this has to be called after the
    // data set assigns its own onChange. Assigned later, that handler would replace the wrapper
    // and would write the name while it is still read-only.
    auto cambio = numero.events().onChange;
    numero.events().onChange = [nombre, cambio](Field &f) {
        nombre->setReadOnly(false);
        // The lock returns on leaving the handler by any path, including an exception thrown by
        // the wrapped handler.
        const auto vuelve = qScopeGuard([nombre] { nombre->setReadOnly(true); });
        if (cambio) {
            cambio(f);
        }
    };
}

} // namespace

// Adds a calculated ERROR column that shows, row by row, the message errorDeFila finds. The column
// is created only when missing, so running it again on the same fields adds no duplicate, but
// onCalcFields is replaced each time.
void DmNomina::agregaColumnaError(VelaClientDataSet &d)
{
    if (d.findField(QStringLiteral("ERROR")) == nullptr) {
        d.addCalculatedField(QStringLiteral("ERROR"), FieldType::String, 255);
    }
    d.events().onCalcFields = [this](ClientDataSet &r) {
        if (Field *error = r.findField(QStringLiteral("ERROR"))) {
            error->setAsString(errorDeFila(r));
        }
    };
}

// The exceptions and amounts installers copy handlers out of cdsMovDiasHoras and cdsMovMontos at
// this moment, so those two must have theirs beforehand. A handler changed there later does not
// reach the copies.
void DmNomina::instalaPeriodo()
{
    instalaExcepciones();
    instalaExcepMontos();
    instalaExcepGlobales();
    instalaPagoRecibos();
    instalaPolizas();
}

// ---- Shared pieces ----

bool DmNomina::hayErroresFila() const
{
    return !m_erroresFila.isEmpty();
}

// The row is matched by the text of its key fields, listed in m_camposErroresFila, and not by its
// position, so a message stays with its row when the order changes. A row without an error gives
// an empty text, and with no errors at all the key is not even built.
QString DmNomina::errorDeFila(const ClientDataSet &fila) const
{
    return m_erroresFila.isEmpty() ? QString() : m_erroresFila.value(llaveTexto(fila, m_camposErroresFila));
}

// Returns the lookup that validaEmpleadoPeriodo left behind, to save a second search for the same
// employee. The stored result is taken out as it is read, so it serves one change only. It counts
// only for the same field and the same number: if 120 was validated and the field now holds 135,
// the employee is looked up again. The result may be null, which callers must handle.
ClientDataSet *DmNomina::empleadoDelCambio(const Field &f)
{
    // The check of the number, run just before in this write of the field, read the employee.
    const EmpleadoValidado validado = std::exchange(m_empleadoValidado, {});
    if (validado.campo == &f && validado.numero == f.asInteger()) {
        return validado.lookup;
    }
    return m_contexto.empleadoLookup ? m_contexto.empleadoLookup(f.asInteger()) : nullptr;
}

void DmNomina::validaEmpleadoPeriodo(Field &f)
{
    // Cleared before anything can throw: if the check below refuses the number, no earlier
    // employee is left for empleadoDelCambio to pick up.
    m_empleadoValidado = {};
    const int numero = f.asInteger();
    if (numero > 0) {
        // The braces evaluate the check before the assignment, so field, number and lookup are
        // stored together or not at all.
        m_empleadoValidado = {&f, numero, validaEmpleadoExcepcion(numero)};
    } else if (editandoGrid) {
        // Zero is refused at once only while a grid is being typed. In an edit form it gets
        // through here, and beforePost stops it when the row is saved.
        throw DataSetError(QStringLiteral("Número de Empleado Debe Ser Mayor a Cero"));
    }
}

// Opens a capture grid over a period data set and reloads that set if the form was accepted. While
// the form is open, soloAltas decides which rows the fetch asks for and editandoGrid makes the
// number's check stricter.
void DmNomina::conGridPeriodo(bool soloAltasGrid, const QString &forma, VelaClientDataSet &ds)
{
    soloAltas = soloAltasGrid;
    if (m_contexto.tipoLookupEmpleado) {
        m_contexto.tipoLookupEmpleado(1);
    }
    editandoGrid = true;
    bool aceptado = false;
    {
        // The inner block ends before the reload below, so by then the lookup type is back to 0
        // and editandoGrid is off, even if opening the form throws.
        const auto fin = qScopeGuard([this] {
            editandoGrid = false;
            if (m_contexto.tipoLookupEmpleado) {
                m_contexto.tipoLookupEmpleado(0);
            }
        });
        aceptado = m_contexto.abreForma && m_contexto.abreForma(forma);
    }
    // Has to come before refrescar: the fetch handler passes soloAltas to the server, and with the
    // flag still on the reload would ask for the grid's restricted rows and not for the whole
    // period.
    soloAltas = false;
    if (aceptado) {
        ds.refrescar();
    }
}

// The single-row counterpart of conGridPeriodo. It leaves soloAltas and editandoGrid alone and
// does not reload, as the form works on the row already loaded. The lookup type goes back to 0
// even when the form throws.
void DmNomina::abreEdicionPeriodo(const QString &forma)
{
    if (m_contexto.tipoLookupEmpleado) {
        m_contexto.tipoLookupEmpleado(1);
    }
    const auto fin = qScopeGuard([this] {
        if (m_contexto.tipoLookupEmpleado) {
            m_contexto.tipoLookupEmpleado(0);
        }
    });
    if (m_contexto.abreForma) {
        m_contexto.abreForma(forma);
    }
}

// ---- Day and hour exceptions of the period ----

void DmNomina::instalaExcepciones()
{
    VelaClientDataSet &ds = cdsExcepciones();
    VelaClientDataSet &empleadoDs = cdsMovDiasHoras();
    // The period is read at each fetch and not when the handler is installed, so a reload after
    // the user changes period brings the new one.
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(
            servidor().getDatosExcepciones(empresa(), p.year, p.tipo, p.numero, soloAltas).toByteArray());
    };
    // The fields, the carry-over and the checks of a row are those of the employee's exceptions.
    const VelaClientDataSet::Notify campos = empleadoDs.alCrearCampos;
    ds.alCrearCampos = [this, campos](VelaClientDataSet &d) {
        campos(d);
        // Assigned after campos has run, so that this check of the number replaces whatever the
        // employee's handler put on the field.
        d.field(perCampoEmpleado()).events().onValidate = [this](Field &f) { validaEmpleadoPeriodo(f); };
        agregaColumnaError(d);
        perNombreSoloLectura(d);
    };
    ds.events().beforeOpen = empleadoDs.events().beforeOpen;
    ds.events().afterPost = empleadoDs.events().afterPost;
    ds.alBorrar = empleadoDs.alBorrar;
    // Only the period is filled in. The employee stays empty, because in this data set the user
    // types it, and beforePost refuses the row while it is 0.
    ds.events().onNewRecord = [this](ClientDataSet &d) { perPonPeriodo(d, periodo()); };
    const auto revisa = empleadoDs.events().beforePost;
    // The order matters: an empty number is refused first, then the employee is validated if
    // needed, then the borrowed check runs with that employee's date range in place, and last the
    // row is stamped with the active period.
    ds.events().beforePost = [this, revisa](ClientDataSet &d) {
        const int numero = d.field(perCampoEmpleado()).asInteger();
        if (numero == 0) {
            throw DataSetError(QStringLiteral("Número De Empleado No Puede Quedar Vacío"));
        }
        // A row edited for another employee than the last one checked is checked again, which also
        // gives the range of its dates.
        if (d.state() != DataSetState::Insert && numero != m_nominaEmpleado.empleado) {
            validaEmpleadoExcepcion(numero);
        }
        // The borrowed handler was copied and may be empty; calling an empty one would throw.
        if (revisa) {
            revisa(d);
        }
        perPonPeriodo(d, periodo());
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        abreEdicionPeriodo(QStringLiteral("EditExcepDiasHoras"));
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { grabaExcepcionesDiasHoras(d); };
}

void DmNomina::editarGridDiasHoras(bool soloAltasGrid)
{
    conGridPeriodo(soloAltasGrid, QStringLiteral("GridDiasHoras"), cdsExcepciones());
}

// ---- Amount exceptions of the period ----

void DmNomina::instalaExcepMontos()
{
    VelaClientDataSet &ds = cdsExcepMontos();
    VelaClientDataSet &empleadoDs = cdsMovMontos();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(
            servidor().getDatosExcepMontos(empresa(), p.year, p.tipo, p.numero, soloAltas).toByteArray());
    };
    // The concept and reference checks, the concept's lookups and the sides are those of the
    // employee's amounts; the employee is typed here.
    const VelaClientDataSet::Notify campos = empleadoDs.alCrearCampos;
    ds.alCrearCampos = [this, campos](VelaClientDataSet &d) {
        campos(d);
        if (VelaClientDataSet *conceptos = catalogo("cdsConceptos")) {
            d.createLookup(*conceptos, QStringLiteral("CO_DESCRIP"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
        }
        for (const char *pesos : {"MO_MONTO", "MO_X_ISPT", "MO_IMP_CAL"}) {
            d.maskPesos(QString::fromLatin1(pesos));
        }
        // Validation and change work as a pair: the first stores the employee it read and the
        // second consumes it. Both are set after campos so that they replace the employee data
        // set's own, and before perNombreSoloLectura, which wraps the change handler.
        d.field(perCampoEmpleado()).events().onValidate = [this](Field &f) { validaEmpleadoPeriodo(f); };
        d.field(perCampoEmpleado()).events().onChange = [this](Field &f) { excepMontoEmpleadoCambio(f); };
        agregaColumnaError(d);
        perNombreSoloLectura(d);
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        perPonPeriodo(d, periodo());
        // Without a user callback the row is stamped with 0. An edited row is stamped again in
        // afterEdit, so US_CODIGO follows the last user who touched it.
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        d.field(QStringLiteral("MO_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("MO_PER_CAL")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("MO_REFEREN")).setAsString(QString());
        for (const char *monto : {"MO_PERCEPC", "MO_DEDUCCI", "MO_MONTO"}) {
            d.field(QString::fromLatin1(monto)).setAsCurrency(Currency());
        }
    };
    ds.events().afterEdit = [this](ClientDataSet &d) {
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    // Checks employee, concept and limits in that order, and the first failure stops the post.
    // Between them the typed amount is split into its two sides, so a refused limit leaves the
    // sides already written in the row, which stays in edit.
    ds.events().beforePost = [this](ClientDataSet &d) {
        if (d.field(perCampoEmpleado()).asInteger() == 0) {
            throw DataSetError(QStringLiteral("Número De Empleado No Puede Quedar Vacío"));
        }
        const int concepto = d.field(QStringLiteral("CO_NUMERO")).asInteger();
        if (concepto == 0) {
            throw DataSetError(QStringLiteral("Número De Concepto No Puede Quedar Vacío"));
        }
        const Currency monto = d.field(QStringLiteral("MO_MONTO")).asCurrency();
        const bool deduccion = conceptoEsDeduccion(d);
        // Exactly one side receives the amount and the other is set to zero, so changing the
        // concept of an existing row leaves nothing on the old side. For 500.00 under a deduction
        // concept, MO_DEDUCCI becomes 500.00 and MO_PERCEPC 0; under another concept it is the
        // reverse.
        d.field(QStringLiteral("MO_DEDUCCI")).setAsCurrency(deduccion ? monto : Currency());
        d.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(deduccion ? Currency() : monto);
        QString mensaje;
        bool preguntado = false;
        if (hayConflictoLimites(concepto, monto, mensaje, preguntado)) {
            // When preguntado comes back true the post ends without a further message; otherwise
            // the text in mensaje is raised as the error.
            if (preguntado) {
                throw SilentAbort();
            }
            throw DataSetError(mensaje);
        }
    };
    // Remembers the row just saved, so that excepMontoEmpleadoCambio can offer its concept, amount
    // and reference to the next employee typed. A row that failed its checks never gets here and
    // is not carried over.
    ds.events().afterPost = [this](ClientDataSet &d) {
        m_ultimoConcepto = d.field(QStringLiteral("CO_NUMERO")).asInteger();
        m_ultimoMonto = d.field(QStringLiteral("MO_MONTO")).asCurrency();
        m_ultimaReferencia = d.field(QStringLiteral("MO_REFEREN")).asString();
    };
    // The deletion is sent as soon as it is confirmed and does not wait for a later save.
    // Answering no leaves the row untouched.
    ds.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(QStringLiteral("¿ Desea Borrar Esta Excepción ?"))) {
            d.deleteRecord();
            d.enviar();
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) { abreEdicionPeriodo(QStringLiteral("EditExcepMontos")); };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { enviarMontos(d); };
}

// Fills the name and, on a row with no concept yet, repeats the last saved row. If concept 7 with
// 250.00 was just saved, typing the next employee number proposes 7 and 250.00 again, and the user
// only moves on. A number that finds no employee clears the name.
void DmNomina::excepMontoEmpleadoCambio(Field &f)
{
    ClientDataSet &r = f.dataSet();
    const int numero = f.asInteger();
    ClientDataSet *lookup = empleadoDelCambio(f);
    r.field(QStringLiteral("PRETTYNAME"))
        .setAsString(lookup != nullptr ? lookup->field(QStringLiteral("PRETTYNAME")).asString() : QString());
    // Nothing is carried over before the first saved row, nor onto a row that already has a
    // concept, so correcting the employee number does not overwrite what was typed.
    if (m_ultimoConcepto <= 0 || r.field(QStringLiteral("CO_NUMERO")).asInteger() != 0) {
        return;
    }
    const QString tipo = tipoPrestamoDeConcepto(m_ultimoConcepto);
    if (!tipo.isEmpty()) {
        // A loan's concept goes on only to an employee with a loan of that type, whose reference
        // the concept's check then fills.
        QString referencia;
        if (getReferenciaPrestamo(numero, tipo, referencia)) {
            r.field(QStringLiteral("CO_NUMERO")).setAsInteger(m_ultimoConcepto);
        }
    } else {
        // The concept goes first because writing it runs the concept's own check; the last
        // reference is written after that and so is the one that remains.
        r.field(QStringLiteral("CO_NUMERO")).setAsInteger(m_ultimoConcepto);
        r.field(QStringLiteral("MO_REFEREN")).setAsString(m_ultimaReferencia);
    }
    // The amount is carried over even when the loan's concept was not. Such a row still has
    // concept 0, which beforePost refuses until the user types one.
    r.field(QStringLiteral("MO_MONTO")).setAsCurrency(m_ultimoMonto);
}

void DmNomina::editarGridMontos(bool soloAltasGrid)
{
    conGridPeriodo(soloAltasGrid, QStringLiteral("GridExcepMontos"), cdsExcepMontos());
}

// ---- Global exceptions of the period ----

void DmNomina::instalaExcepGlobales()
{
    VelaClientDataSet &ds = cdsExcepGlobales();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(servidor().getDatosExcepGlobales(empresa(), p.year, p.tipo, p.numero).toByteArray());
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        if (VelaClientDataSet *conceptos = catalogo("cdsConceptos")) {
            // The catalogue is connected before the lookups are created on it. Without the
            // catalogue both lookups and the fixed list are skipped, since CO_TIPO is one of those
            // lookups.
            conceptos->conectar();
            d.createLookup(*conceptos, QStringLiteral("CO_DESCRIP"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
            d.createLookup(*conceptos, QStringLiteral("CO_TIPO"), QStringLiteral("CO_NUMERO"),
                           QStringLiteral("CO_NUMERO"), QStringLiteral("CO_TIPO"));
            d.listaFija(QStringLiteral("CO_TIPO"), ListasFijas::lfTipoConcepto);
        }
        d.maskPesos(QStringLiteral("MG_MONTO"));
        d.field(QStringLiteral("CO_NUMERO")).events().onValidate = [this](Field &) {
            QString mensaje;
            if (conceptoRestringido(mensaje)) {
                throw DataSetError(mensaje);
            }
        };
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        perPonPeriodo(d, periodo());
        d.field(QStringLiteral("MG_FIJO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency());
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    ds.events().afterEdit = [this](ClientDataSet &d) {
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    ds.events().beforePost = [this](ClientDataSet &d) { revisaExcepGlobal(d); };
    // A deleted row is sent at once through alEnviarDatos. The capture by reference holds because
    // ds is the data module's own data set, not a local object.
    ds.events().afterDelete = [&ds](ClientDataSet &) { ds.enviar(); };
    ds.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditExcepGlobales"));
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) {
        // Posts a row still being edited first, so that its changes enter the count and the delta.
        // With nothing changed the server is not called and no notice goes out.
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const OleVariant resultado = servidor().grabaExcepGlobales(empresa(), d.deltaNull(), errores);
        d.reconciliar(resultado);
        // The notice comes after the server's result has been reconciled, so whoever reloads
        // because of it does so once the save is over.
        avisa({kEntidadPeriodo, kEntidadNomina, kEntidadExcepGlobales});
    };
    ds.events().onReconcileError = &DmNomina::cdsReconcileError;
}

void DmNomina::revisaExcepGlobal(ClientDataSet &d)
{
    const bool fijo = d.field(QStringLiteral("MG_FIJO")).asString() == QLatin1String("S");
    // A formula exception keeps no amount: whatever was typed before MG_FIJO changed is reset to
    // zero, so a stale figure is not saved.
    if (!fijo) {
        d.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency());
    }
    // A formula exception has no amount of its own to hold against the concept's limits: only a
    // fixed amount is checked.
    if (fijo) {
        QString mensaje;
        bool preguntado = false;
        if (hayConflictoLimites(d.field(QStringLiteral("CO_NUMERO")).asInteger(),
                                d.field(QStringLiteral("MG_MONTO")).asCurrency(), mensaje, preguntado)) {
            if (preguntado) {
                throw SilentAbort();
            }
            throw DataSetError(mensaje);
        }
    }
    const DatosPeriodo p = periodo();
    // With a type chosen but no period number there is nothing to attach the exception to, so the
    // user is told and the post ends silently. Type -1 does not enter here, and so is not used to
    // look up a name for the message.
    if (p.tipo != -1 && p.numero == 0) {
        dsDialogoInformacion(QStringLiteral("Aviso"),
                             QStringLiteral("No se ha definido ningún período ") +
                                 obtieneElemento(ListasFijas::lfTipoPeriodo, p.tipo));
        throw SilentAbort();
    }
}

// Adds a global exception from outside its list. The data set is opened first if needed, because
// the new row takes its fields and defaults from the handlers that run on opening; if it is
// already active, it is not opened again.
void DmNomina::agregaExcepGlobales()
{
    if (VelaClientDataSet *conceptos = catalogo("cdsConceptos")) {
        conceptos->conectar();
    }
    VelaClientDataSet &ds = cdsExcepGlobales();
    if (!ds.isActive()) {
        ds.conectar();
    }
    ds.agregar();
}

// ---- Receipts paid ----

void DmNomina::instalaPagoRecibos()
{
    VelaClientDataSet &ds = cdsPagoRecibos();
    // Each opening starts from the default date. From then on afterPost replaces it with the date
    // of the last saved row: if the default is the 15th and the user changes one receipt to the
    // 20th, the next employee gets the 20th.
    ds.events().beforeOpen = [this](ClientDataSet &) {
        m_ultimoPagoRecibo = m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime();
    };
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const DatosPeriodo p = periodo();
        d.setData(servidor().getPagoRecibos(empresa(), p.year, p.tipo, p.numero, soloAltas).toByteArray());
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        // An empty date has two readings: on a row without an employee it shows blank, and on a
        // row with one it shows that the receipt is unpaid.
        d.field(QStringLiteral("NO_FEC_PAG")).events().onGetText = [](const Field &f, bool) {
            if (!f.asDateTime().isEmpty()) {
                return formatDateTime(QStringLiteral("dd/mmm/yy"), f.asDateTime());
            }
            return f.dataSet().field(perCampoEmpleado()).asInteger() < 1 ? QString()
                                                                         : QStringLiteral("Sin Pagar");
        };
        d.field(perCampoEmpleado()).events().onValidate = [this](Field &f) { validaEmpleadoRecibo(f); };
        d.field(perCampoEmpleado()).events().onChange = [this](Field &f) {
            ClientDataSet &r = f.dataSet();
            ClientDataSet *lookup =
                m_contexto.empleadoLookup ? m_contexto.empleadoLookup(f.asInteger()) : nullptr;
            r.field(QStringLiteral("PRETTYNAME"))
                .setAsString(lookup != nullptr ? lookup->field(QStringLiteral("PRETTYNAME")).asString()
                                               : QString());
            // The grid may keep the date read-only while recording receipts as not paid.
            Field &fecha = r.field(QStringLiteral("NO_FEC_PAG"));
            // The previous state is saved and restored, not simply set to read-only, because in
            // the paid mode the user may need to correct the date by hand.
            const bool soloLectura = fecha.isReadOnly();
            fecha.setReadOnly(false);
            const auto vuelve = qScopeGuard([&fecha, soloLectura] { fecha.setReadOnly(soloLectura); });
            // In the unpaid mode an empty date is written, which is what clears the payment when
            // the row is saved.
            fecha.setAsDateTime(marcarRecibosPagados ? m_ultimoPagoRecibo : DateTime());
            r.field(QStringLiteral("NO_USR_PAG")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        };
        perNombreSoloLectura(d);
    };
    ds.events().onNewRecord = [this](ClientDataSet &d) { perPonPeriodo(d, periodo()); };
    ds.events().beforePost = [this](ClientDataSet &d) {
        d.field(QStringLiteral("NO_USR_PAG")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    ds.events().afterPost = [this](ClientDataSet &d) {
        m_ultimoPagoRecibo = d.field(QStringLiteral("NO_FEC_PAG")).asDateTime();
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = 0;
        d.reconciliar(servidor().grabaPagoRecibos(empresa(), d.deltaNull(), errores));
        avisa({kEntidadNomina});
    };
    // The server's message is handed over with CB_CODIGO as the key field, so the failed row can
    // be identified by its employee.
    ds.events().onReconcileError = [&ds](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return ds.reconciliaError(row, kind, error, perCampoEmpleado(), error.message);
    };
}

// Accepts a number only if the employee exists, has a payroll record in the active period, and the
// receipt's state fits the mode. To mark as paid, an unpaid receipt passes and a paid one needs
// confirmation; to mark as unpaid, a paid one passes and an unpaid one is refused. Declining the
// confirmation rejects the number without an error message.
void DmNomina::validaEmpleadoRecibo(Field &f)
{
    const int numero = f.asInteger();
    ClientDataSet *lookup = m_contexto.empleadoLookup ? m_contexto.empleadoLookup(numero) : nullptr;
    if (lookup == nullptr || lookup->field(QStringLiteral("PRETTYNAME")).asString().isEmpty()) {
        throw DataSetError(QStringLiteral("No Existe el Empleado #%1").arg(numero));
    }
    const DatosPeriodo p = periodo();
    DateTime pagado;
    int usuario = 0;
    if (!servidor().validaNominaEmpleado(empresa(), numero, p.year, p.tipo, p.numero, pagado, usuario)) {
        throw DataSetError(
            QStringLiteral("El Empleado #%1 No Tiene Registro de Nomina Para El Periodo Activo").arg(numero));
    }
    if (marcarRecibosPagados && !pagado.isEmpty()) {
        if (!dsDialogoAdvertenciaConfirma(
                QStringLiteral("¡ Atención !"),
                QStringLiteral("El Recibo del Empleado #%1\r\nYa Fué Pagado El %2\r\n¿ "
                               "Desea Cambiar La Fecha ?")
                    .arg(numero)
                    .arg(formatDateTime(QStringLiteral("dd/mmm/yy"), pagado)))) {
            throw SilentAbort();
        }
    } else if (!marcarRecibosPagados && pagado.isEmpty()) {
        throw DataSetError(
            QStringLiteral("El Recibo del Empleado #%1 Ya Está Registrado Como NO Pagado").arg(numero));
    }
}

void DmNomina::editarGridPagoRecibos()
{
    // The setting is the inverse of the question: when it is on, the question starts proposing
    // "not paid". Without the callback it counts as off, and paid is proposed.
    const bool noPagadosDefault =
        m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalRecibosPagados);
    std::optional<bool> pagados =
        m_contexto.preguntaMarcarRecibos ? m_contexto.preguntaMarcarRecibos(!noPagadosDefault) : std::nullopt;
    // No answer means cancel, which is different from answering "not paid". It returns before any
    // flag has changed.
    if (!pagados.has_value()) {
        return;
    }
    marcarRecibosPagados = *pagados;
    soloAltas = true;
    // The flag is cleared on any exit, but marcarRecibosPagados keeps the chosen mode until the
    // next call sets it.
    const auto fin = qScopeGuard([this] { soloAltas = false; });
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("GridPagoRecibos"));
    }
}

// The checks of the period that the shell makes before a payroll process wizard opens, by process:
// its box's title, and what it refuses.
namespace {

// Names the set of checks and not the process, so several processes can share one: Calculada
// serves four rows of the table below.
enum class PerNomGuarda {
    Calcular,      // status 6 (posted in full)
    Afectar,       // the settlement simulation period, not calculated in full, posted in full
    Desafectar,    // the settlement simulation period, not posted
    Calculada,     // not calculated in full
    PagarPorFuera, // type and period; not calculated; posted in part or in full
    Liquidacion,   // type and period; posted
};

struct PerNomGuardaFila
{
    int proceso;
    PerNomGuarda guarda;
    const char *titulo;
    // The type-and-period check's own title, when it has one.
    const char *tituloTipo = nullptr;
};

// Keyed by process number, each appearing once. A process that is not listed has no check here and
// is let through. A new guard value also needs its case in the switch of rechazoProceso.
constexpr PerNomGuardaFila kPerNomGuardas[] = {
    {17, PerNomGuarda::Calcular, "Calcular Nómina"},
    {18, PerNomGuarda::Afectar, "Afectar Nómina "},
    {22, PerNomGuarda::Desafectar, "Desafectar Nómina "},
    {31, PerNomGuarda::Calculada, "Foliar Recibos de Nómina"},
    {59, PerNomGuarda::Calculada, "Re-Foliar Recibos de Nómina"},
    {58, PerNomGuarda::Calculada, "Importar Pago de Recibos"},
    {21, PerNomGuarda::Calculada, "Póliza Contable"},
    {26, PerNomGuarda::PagarPorFuera, "Pagos Por Fuera"},
    {28, PerNomGuarda::Liquidacion, "Liquidación Global", "Liquidación global"},
};

QString perNomStatusTexto(StatusPeriodo status)
{
    return obtieneElemento(ListasFijas::lfStatusPeriodo, int(status));
}

} // namespace

// Returns the first reason that stops the process, or nullopt when it may go on. It shows nothing
// itself: the caller gets the title, the text and a flag that is true for an error and false for a
// notice.
std::optional<RechazoProcesoNomina> DmNomina::rechazoProceso(int proceso) const
{
    const PerNomGuardaFila *fila = nullptr;
    for (const PerNomGuardaFila &f : kPerNomGuardas) {
        if (f.proceso == proceso) {
            fila = &f;
        }
    }
    if (fila == nullptr) {
        return std::nullopt;
    }
    const DatosPeriodo p = periodo();
    const int status = int(p.status);
    const QString titulo = QString::fromUtf8(fila->titulo);
    const auto informa = [&titulo](const QString &mensaje) {
        return RechazoProcesoNomina{false, titulo, mensaje};
    };
    // A company without a settlement simulation period keeps 0 in that setting.
    const int periodoSimulacion =
        m_contexto.globalEntero ? m_contexto.globalEntero(NominaNumeros::kGlobalPeriodoSimulacion) : 0;
    // The test against 0 is needed because a period not yet defined also has number 0: with the
    // setting at 0, equality alone would take it for the simulation period.
    const bool simulacion = periodoSimulacion > 0 && p.numero == periodoSimulacion;
    // These comparisons rely on the numeric order of StatusPeriodo: any status from
    // spCalculadaTotal up counts as calculated, posted ones included. Reordering the enumeration
    // would change what is refused.
    const bool calculada = status >= int(StatusPeriodo::spCalculadaTotal);
    const bool afectada = status >= int(StatusPeriodo::spAfectadaParcial);
    // Type and period: an invalid type is an error; a type without periods, a notice.
    if (fila->guarda == PerNomGuarda::PagarPorFuera || fila->guarda == PerNomGuarda::Liquidacion) {
        const bool liquida = fila->guarda == PerNomGuarda::Liquidacion;
        // The type is checked before the number because the second message looks up the type's
        // name, which needs a valid type.
        if (p.tipo == -1) {
            return RechazoProcesoNomina{
                true, fila->tituloTipo != nullptr ? QString::fromUtf8(fila->tituloTipo) : titulo,
                QStringLiteral("El tipo de nómina es invalido.")};
        }
        if (p.numero == 0) {
            // The settlements word the notice in lower case, the payments outside in capitals.
            return RechazoProcesoNomina{false, QStringLiteral("Aviso"),
                                        (liquida ? QStringLiteral("No se ha definido ningún período ")
                                                 : QStringLiteral("No Se Ha Definido Ningún Período ")) +
                                            obtieneElemento(ListasFijas::lfTipoPeriodo, p.tipo)};
        }
    }
    switch (fila->guarda) {
    case PerNomGuarda::Calcular:
        if (p.status == StatusPeriodo::spAfectadaTotal) {
            return informa(QStringLiteral("La Nómina No Puede Ser Calculada\r\nEl Status De La Nómina Es ") +
                           perNomStatusTexto(p.status));
        }
        break;
    case PerNomGuarda::Afectar:
        if (simulacion) {
            return informa(
                QStringLiteral("No se puede afectar este periodo especial de simulación de finiquitos"));
        }
        if (!calculada) {
            return informa(QStringLiteral("La Nómina No Ha Sido Calculada Completamente"));
        }
        // Only a full posting is refused; a period at spAfectadaParcial is not stopped by this
        // test, so the posting can be completed.
        if (p.status == StatusPeriodo::spAfectadaTotal) {
            return informa(QStringLiteral("La Nómina Ya Fué Afectada"));
        }
        break;
    case PerNomGuarda::Desafectar:
        if (simulacion) {
            return informa(
                QStringLiteral("No se puede desafectar este periodo especial de simulación de finiquitos"));
        }
        if (!afectada) {
            return informa(QStringLiteral("La Nómina No Ha Sido Afectada"));
        }
        break;
    case PerNomGuarda::Calculada:
        if (!calculada) {
            return informa(QStringLiteral("La Nómina No Ha Sido Calculada Completamente"));
        }
        break;
    case PerNomGuarda::PagarPorFuera:
        // A partial calculation is enough here, unlike the processes that require
        // spCalculadaTotal. Together with the next test, this leaves the statuses from
        // spCalculadaParcial up to just below spAfectadaParcial.
        if (status < int(StatusPeriodo::spCalculadaParcial)) {
            return informa(QStringLiteral("La Nómina No Ha Sido Calculada"));
        }
        if (afectada) {
            return informa(
                QStringLiteral("No Se Pueden Realizar Pagos X Fuera\r\nEl Status De La Nómina Es ") +
                perNomStatusTexto(p.status));
        }
        break;
    case PerNomGuarda::Liquidacion:
        // Settlement does not require a calculated payroll: beyond the type and period checks
        // above, only a posting, partial or full, stops it.
        if (afectada) {
            return informa(QStringLiteral("La Nómina Ya Está Afectada\r\nNo Se Puede Realizar El Proceso"));
        }
        break;
    }
    return std::nullopt;
}

} // namespace cardo
