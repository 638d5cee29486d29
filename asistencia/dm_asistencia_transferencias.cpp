/*
 * Wires the cost transfer data set of the attendance module: loading its rows, showing and
 * validating its fields, filling in new records and sending changes to the server.
 * instalaTransferencias hangs all this on the data set as handlers, so later control comes from
 * data set events, not from direct calls. Changing the employee or the date leads to
 * calculaCentroCostoOrigen, which asks centroCostoOrigen where the hours come from. Handlers share
 * members that hold the last query parameters, the values of the last posted transfer and whether
 * an addition is under way.
 */
#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_tools.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/asistencia/api_cliente_asistencia.h"

#include <QDate>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

// Number handed to globalEntero; the value that comes back picks which of the levels 1 to 9 is the
// cost level.
constexpr int kTraGlobalNivelCosteo = 294;
// Zero is the one status that clears the approval date; the TR_STATUS change handler stamps the
// date for any other value.
constexpr int kTraStatusPorAprobar = 0;
constexpr int kTraStatusAprobada = 1;

// These texts hold accented letters and are decoded with fromUtf8 where they are used; fromLatin1,
// which serves for the plain field names, would garble them.
const char *const kTraNoExisteEmpleado = "No Existe el Empleado #";
const char *const kTraFechaInvalida = "Fecha es Inválida";
const char *const kTraHorasCero = "El valor de horas no puede quedar en cero";
const char *const kTraDestinoVacio = "El %1 no puede quedar vacío";
const char *const kTraEmpleadoCero = "El número de Empleado no puede quedar en cero";
const char *const kTraBorrar = "¿ Desea Borrar Esta Transferencia ?";

// Gives null when the data set lacks the field, so callers can skip optional columns. Code that
// cannot go on without a column uses ds.field instead.
Field *traCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.findField(QString::fromLatin1(nombre));
}

// "<key>=<description>", the key alone without a description; empty for an empty key.
QString traClave(VelaLookupDataSet *lookup, const QString &clave)
{
    const QString llave = clave.trimmed();
    if (llave.isEmpty()) {
        return QString();
    }
    // A null lookup and a key without description end alike, with the bare key: "A1" shows as
    // "A1", or as "A1=Training" when the table describes it.
    const QString descripcion = lookup != nullptr ? lookup->getDescripcion(llave).trimmed() : QString();
    return descripcion.isEmpty() ? llave : llave + u'=' + descripcion;
}

// Bridges a level number known only at run time to the separate members of the classification. A
// number outside 1 to 9 gives an empty string, the same as a level without value.
QString traNivel(const DatosClasificacion &d, int nivel)
{
    switch (nivel) {
    case 1:
        return d.nivel1;
    case 2:
        return d.nivel2;
    case 3:
        return d.nivel3;
    case 4:
        return d.nivel4;
    case 5:
        return d.nivel5;
    case 6:
        return d.nivel6;
    case 7:
        return d.nivel7;
    case 8:
        return d.nivel8;
    case 9:
        return d.nivel9;
    default:
        return QString();
    }
}

} // namespace

// The context may supply its own date; the system date is used only when it does not. Capture and
// approval stamps all go through here, so they agree on the day.
DateTime DmAsistencia::hoy() const
{
    return m_contexto.hoy ? m_contexto.hoy() : DateTime::fromQDate(QDate::currentDate());
}

// The parameters are kept because reloading, saving and deleting send them to the server again.
void DmAsistencia::obtieneTransferencias(const VelaParams &parametros)
{
    // The reload handler passes the member itself, so the copy is skipped when source and target
    // are the same object.
    if (&parametros != &m_parametrosTransferencias) {
        m_parametrosTransferencias = parametros;
    }
    VelaClientDataSet &ds = cdsCosteoTransferencias();
    const OleVariant paquete =
        servidor().getCosteoTransferencias(empresa(), m_parametrosTransferencias.varValues());
    // Checked before setData, so a failed answer raises an error and leaves the rows already
    // loaded in place.
    if (!paquete.isByteArray()) {
        throw Error(QStringLiteral("El servidor no devolvió las transferencias"));
    }
    ds.setData(paquete.toByteArray());
    // Freshly loaded rows must not count as pending changes, since alEnviarDatos decides by
    // changeCount whether there is anything to send.
    ds.resetDataChange();
}

// Tries three sources in order and returns the first that answers: the employee's record, the card
// of that day, then the classification by date. An empty result means no cost level is set up, the
// employee number is not positive, or no source knew. It moves the cursor of the employee data set
// and reloads the card lookup data set, so callers must not count on either staying put.
QString DmAsistencia::centroCostoOrigen(int empleado, DateTime fecha)
{
    const int nivel = m_contexto.globalEntero ? m_contexto.globalEntero(kTraGlobalNivelCosteo) : 0;
    if (nivel < 1 || nivel > 9 || empleado <= 0) {
        return QString();
    }
    // Level 3 reads CB_NIVEL3; the range check above keeps the name within CB_NIVEL1 to CB_NIVEL9.
    const QString campoNivel = QStringLiteral("CB_NIVEL%1").arg(nivel);
    // The employee's record answers for dates on or after its levels last changed.
    if (VelaLookupDataSet *empleados = m_contexto.empleados ? m_contexto.empleados() : nullptr;
        empleados != nullptr && empleados->isActive()) {
        const Field *cambio = empleados->findField(QStringLiteral("CB_FEC_NIV"));
        const Field *valor = empleados->findField(campoNivel);
        // The order of the conditions matters: locate must come before the date test, because
        // cambio reads whichever row is current. With levels changed on day 100, a transfer of day
        // 120 takes the record's level, while one of day 90 goes on to the card. A level found
        // here is returned even when blank.
        if (cambio != nullptr && valor != nullptr &&
            empleados->locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado)) &&
            cambio->asDateTime().days() <= fecha.days()) {
            return valor->asString();
        }
    }
    // Else that day's card, when the user may read cards and the card carries its levels.
    VelaClientDataSet &tarjeta = cdsCosteoTarjetaLookup();
    OleVariant checadas;
    // Without the right to daily cards the server is not asked; the empty variant fails the
    // isByteArray test below and the search moves on to the history.
    const bool leeTarjetas = !m_contexto.tieneDerecho || m_contexto.tieneDerecho(kDerechoTarjetaDiaria, 1);
    const OleVariant paquete =
        leeTarjetas ? servidor().getTarjeta(empresa(), empleado, fecha, checadas) : OleVariant();
    if (paquete.isByteArray()) {
        tarjeta.setData(paquete.toByteArray());
        if (tarjeta.recordCount() > 0) {
            // A card written without its levels says nothing of the origin.
            if (const Field *f = tarjeta.findField(campoNivel);
                f != nullptr && !f->asString().trimmed().isEmpty()) {
                return f->asString();
            }
        }
    }
    // Else the classification the history gives for the date.
    return m_contexto.datosClasificacion ? traNivel(m_contexto.datosClasificacion(empleado, fecha), nivel)
                                         : QString();
}

// Fills CC_ORIGEN and, if present, CC_DESCRIP from the row's employee and date. Called from the
// change handlers of both fields, since either can move the origin.
void DmAsistencia::calculaCentroCostoOrigen(ClientDataSet &ds)
{
    const Field &numero = ds.field(QStringLiteral("CB_CODIGO"));
    const Field &fecha = ds.field(QStringLiteral("AU_FECHA"));
    // While a record is being filled in, employee and date arrive one at a time; the first to
    // arrive leaves the origin alone and the second computes it.
    if (numero.asInteger() <= 0 || (fecha.isNull() && ds.state() == DataSetState::Insert)) {
        return;
    }
    const QString origen = centroCostoOrigen(numero.asInteger(), fecha.asDateTime());
    ds.field(QStringLiteral("CC_ORIGEN")).setAsString(origen);
    if (Field *descripcion = traCampo(ds, "CC_DESCRIP")) {
        VelaLookupDataSet *tabla = m_contexto.tablaCosteo ? m_contexto.tablaCosteo(false) : nullptr;
        // A blank origin also blanks the description, so the text of the previous employee does
        // not linger.
        descripcion->setAsString(
            tabla != nullptr && !origen.trimmed().isEmpty() ? tabla->getDescripcion(origen) : QString());
    }
}

// Only installs handlers; no data is read until the data set asks for it. Field handlers are set
// inside alCrearCampos because they need the fields to exist.
void DmAsistencia::instalaTransferencias()
{
    VelaClientDataSet &trans = cdsCosteoTransferencias();
    trans.alAdquirirDatos = [this](VelaClientDataSet &) {
        obtieneTransferencias(m_parametrosTransferencias);
    };
    trans.alCrearCampos = [this](VelaClientDataSet &d) {
        // A company without a cost level cannot show its transfers.
        VelaLookupDataSet *tabla = m_contexto.tablaCosteo ? m_contexto.tablaCosteo(true) : nullptr;
        // Connected before the rows are shown, because the CC_DESCRIP text below looks up its
        // descriptions in this table.
        if (tabla != nullptr) {
            tabla->conectar();
        }
        d.listaFija(QStringLiteral("TR_TIPO"), ListasFijas::lfTipoHoraTransferenciaCosteo);
        d.listaFija(QStringLiteral("TR_STATUS"), ListasFijas::lfStatusTransCosteo);
        d.maskFecha(QStringLiteral("AU_FECHA"));
        d.maskFecha(QStringLiteral("TR_FECHA"));
        d.maskFecha(QStringLiteral("TR_FEC_APR"));
        for (const char *horas : {"AU_HORAS", "AU_EXTRAS", "TR_HORAS", "ASIS_HORAS"}) {
            d.maskHoras(QString::fromLatin1(horas));
        }
        if (Field *f = traCampo(d, "CC_DESCRIP")) {
            // The text shown comes from the row's own CC_ORIGEN; the stored description is the
            // fallback. The handler keeps the table pointer obtained when the fields were created,
            // so that table has to outlive it.
            f->events().onGetText = [tabla](const Field &campo, bool) {
                const Field *origen = campo.dataSet().findField(QStringLiteral("CC_ORIGEN"));
                const QString clave = origen != nullptr ? origen->asString().trimmed() : QString();
                const QString descripcion =
                    tabla != nullptr && !clave.isEmpty() ? tabla->getDescripcion(clave) : QString();
                return descripcion.isEmpty() ? campo.asString() : descripcion;
            };
        }
        if (Field *f = traCampo(d, "TR_MOTIVO")) {
            f->setAlignment(FieldAlignment::Left);
            f->events().onGetText = [this](const Field &campo, bool) {
                return traClave(lookup(QStringLiteral("cdsMotivoTransfer")), campo.asString());
            };
        }
        // Sets up a pair of columns, a user number and the name that goes with it. The inner
        // handlers outlive this lambda, hence campoNumero is a copied QString and they capture by
        // value.
        const auto usuarios = [this](const char *numero, const char *nombre) {
            const QString campoNumero = QString::fromLatin1(numero);
            if (Field *f = traCampo(cdsCosteoTransferencias(), numero)) {
                f->setAlignment(FieldAlignment::Left);
                f->events().onGetText = [this](const Field &campo, bool) {
                    const int usuario = campo.asInteger();
                    // Zero stands for no user and shows blank. User 7 shows as "7=name", or as "7"
                    // when no name is found.
                    if (usuario == 0) {
                        return QString();
                    }
                    const QString n =
                        m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario).trimmed() : QString();
                    return n.isEmpty() ? QString::number(usuario)
                                       : QStringLiteral("%1=%2").arg(usuario).arg(n);
                };
            }
            if (Field *f = traCampo(cdsCosteoTransferencias(), nombre)) {
                // The name is worked out from the number in the same row, so typing over it would
                // have no effect on what is shown.
                f->setReadOnly(true);
                f->events().onGetText = [this, campoNumero](const Field &campo, bool) {
                    const Field *u = campo.dataSet().findField(campoNumero);
                    const int usuario = u != nullptr ? u->asInteger() : 0;
                    return usuario > 0 && m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario)
                                                                   : QString();
                };
            }
        };
        usuarios("US_CODIGO", "US_DESCRIP");
        usuarios("TR_APRUEBA", "US_APRUEBA");
        if (Field *f = traCampo(d, "CB_CODIGO")) {
            f->events().onValidate = [this](Field &campo) {
                const int numero = campo.asInteger();
                QString nombre;
                // Zero passes here and is refused later, in beforePost, so the field can be left
                // empty while the rest is captured. Without an empleadoLookup callback the number
                // is not checked against anything.
                if (numero > 0 && m_contexto.empleadoLookup && !m_contexto.empleadoLookup(numero, nombre)) {
                    throw ValidationError(QString::fromUtf8(kTraNoExisteEmpleado) + QString::number(numero));
                }
            };
            f->events().onChange = [this](Field &campo) {
                ClientDataSet &ds = campo.dataSet();
                QString nombre;
                // PRETTYNAME keeps its previous text when the lookup does not find the number; the
                // origin is recalculated either way.
                if (Field *n = traCampo(ds, "PRETTYNAME");
                    n != nullptr && m_contexto.empleadoLookup &&
                    m_contexto.empleadoLookup(campo.asInteger(), nombre)) {
                    n->setAsString(nombre);
                }
                calculaCentroCostoOrigen(ds);
            };
        }
        if (Field *f = traCampo(d, "AU_FECHA")) {
            f->events().onValidate = [](Field &campo) {
                // Day number zero is treated as a missing date, just like null.
                if (campo.isNull() || campo.asDateTime().days() == 0) {
                    throw ValidationError(QString::fromUtf8(kTraFechaInvalida));
                }
            };
            f->events().onChange = [this](Field &campo) { calculaCentroCostoOrigen(campo.dataSet()); };
        }
        if (Field *f = traCampo(d, "TR_STATUS")) {
            // Keeps the approval date in step with the status: back to 0 clears it, any other
            // status stamps today. The approver is written later, in beforePost.
            f->events().onChange = [this](Field &campo) {
                Field *fecha = traCampo(campo.dataSet(), "TR_FEC_APR");
                if (fecha == nullptr) {
                    return;
                }
                if (campo.asInteger() == kTraStatusPorAprobar) {
                    fecha->clear();
                } else {
                    fecha->setAsDateTime(hoy());
                }
            };
        }
    };
    // The flag tells alEnviarDatos that a new record is being sent. Posting does not clear it;
    // only a cancel or a send that returns rows does, so a retry after a failed send still counts
    // as an addition.
    trans.events().beforeInsert = [this](ClientDataSet &) { m_agregandoTransferencia = true; };
    trans.events().afterCancel = [this](ClientDataSet &) { m_agregandoTransferencia = false; };
    trans.events().onNewRecord = [this](ClientDataSet &ds) {
        // New records repeat the values of the last posted one, for capturing a series quickly.
        // Before the first post the date is the start of the active period, or the attendance date
        // when that start is empty.
        DateTime fecha = m_transFecha;
        if (!m_hayUltimaTransferencia) {
            fecha = m_contexto.periodoActivo ? m_contexto.periodoActivo().inicio : DateTime();
            if (fecha.days() == 0) {
                fecha = fechaAsistencia();
            }
        }
        ds.field(QStringLiteral("AU_FECHA")).setAsDateTime(fecha);
        ds.field(QStringLiteral("TR_TIPO")).setAsInteger(m_transTipo);
        ds.field(QStringLiteral("TR_HORAS")).setAsFloat(m_transHoras);
        ds.field(QStringLiteral("CC_CODIGO")).setAsString(m_transDestino);
        ds.field(QStringLiteral("TR_MOTIVO")).setAsString(m_transMotivo);
        ds.field(QStringLiteral("TR_NUMERO")).setAsInteger(0);
        ds.field(QStringLiteral("TR_TEXTO")).setAsString(QString());
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
        ds.field(QStringLiteral("TR_FECHA")).setAsDateTime(hoy());
        ds.field(QStringLiteral("TR_GLOBAL")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("TR_APRUEBA")).setAsInteger(usuario());
        // A transfer starts out approved, with the same user as author and approver and today as
        // both dates.
        ds.field(QStringLiteral("TR_STATUS")).setAsInteger(kTraStatusAprobada);
        ds.field(QStringLiteral("TR_FEC_APR")).setAsDateTime(hoy());
        ds.field(QStringLiteral("TR_TXT_APR")).setAsString(QString());
    };
    trans.events().beforePost = [this](ClientDataSet &ds) {
        Field &horas = ds.field(QStringLiteral("TR_HORAS"));
        // Each check moves the focus to the offending field before throwing, so the user lands on
        // what has to be corrected. The throw stops the post.
        if (horas.asFloat() == 0) {
            horas.focusControl();
            throw ValidationError(QString::fromUtf8(kTraHorasCero));
        }
        Field &destino = ds.field(QStringLiteral("CC_CODIGO"));
        if (destino.asString().trimmed().isEmpty()) {
            destino.focusControl();
            const QString nombre = m_contexto.nombreCosteo ? m_contexto.nombreCosteo() : QString();
            throw ValidationError(QString::fromUtf8(kTraDestinoVacio).arg(nombre));
        }
        Field &numero = ds.field(QStringLiteral("CB_CODIGO"));
        if (numero.asInteger() == 0) {
            numero.focusControl();
            throw ValidationError(QString::fromUtf8(kTraEmpleadoCero));
        }
        // Author and approver are tracked apart. Changing only TR_STATUS from 0 to 1 rewrites
        // TR_APRUEBA and leaves US_CODIGO and TR_FECHA as they were; changing the hours does the
        // opposite.
        bool capturaCambio = false;
        for (const char *campo : {"TR_HORAS", "CC_CODIGO", "TR_MOTIVO", "TR_TIPO", "CB_CODIGO", "AU_FECHA"}) {
            capturaCambio = capturaCambio || campoCambio(ds.field(QString::fromLatin1(campo)));
        }
        if (capturaCambio) {
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
            ds.field(QStringLiteral("TR_FECHA")).setAsDateTime(hoy());
        }
        if (campoCambio(ds.field(QStringLiteral("TR_STATUS")))) {
            ds.field(QStringLiteral("TR_APRUEBA")).setAsInteger(usuario());
        }
    };
    trans.events().afterPost = [this](ClientDataSet &ds) {
        // Runs for edits as well as additions, and at the local post, before the server has
        // answered. These values feed the defaults of the next new record.
        m_hayUltimaTransferencia = true;
        m_transFecha = ds.field(QStringLiteral("AU_FECHA")).asDateTime();
        m_transTipo = ds.field(QStringLiteral("TR_TIPO")).asInteger();
        m_transHoras = ds.field(QStringLiteral("TR_HORAS")).asFloat();
        m_transMotivo = ds.field(QStringLiteral("TR_MOTIVO")).asString();
        m_transDestino = ds.field(QStringLiteral("CC_CODIGO")).asString();
    };
    trans.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, false);
    };
    trans.alAgregar = [this](VelaClientDataSet &d) {
        // The append comes first so that onNewRecord has filled in the defaults by the time the
        // form opens.
        d.append();
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditCosteoTransferencias"));
        }
    };
    trans.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditCosteoTransferencias"));
        }
    };
    trans.alBorrar = [this](VelaClientDataSet &d) {
        if (!dsDialogoAtencion(QString::fromUtf8(kTraBorrar))) {
            return;
        }
        // The deletion goes to the server at once, without waiting for a separate save. Declining
        // the dialog leaves the row and the pending changes untouched.
        d.deleteRecord();
        OleVariant resultado;
        int errores = d.changeCount();
        const OleVariant reconcile = servidor().grabaCosteoTransferencias(
            empresa(), d.deltaNull(), m_parametrosTransferencias.varValues(), resultado, errores);
        d.reconciliar(reconcile);
    };
    trans.alEnviarDatos = [this](VelaClientDataSet &d) {
        // Closes any edit in progress so that it enters the delta; counting changes before this
        // would miss it.
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        // Noted now because setData below replaces the rows, and the employee is needed afterwards
        // to find the place again.
        m_lastEmpleadoTransferencia = d.field(QStringLiteral("CB_CODIGO")).asInteger();
        OleVariant resultado;
        int errores = d.changeCount();
        const OleVariant reconcile = servidor().grabaCosteoTransferencias(
            empresa(), d.deltaNull(), m_parametrosTransferencias.varValues(), resultado, errores);
        // The error count goes in as the number of pending changes and must come back as zero. On
        // failure nobody is notified and the addition flag stays as it was.
        if (!d.reconciliar(reconcile) || errores != 0) {
            return;
        }
        if (m_agregandoTransferencia && resultado.isByteArray()) {
            d.setData(resultado.toByteArray());
            d.resetDataChange();
            // Cleared before append, whose beforeInsert raises it again for the next record.
            // Clearing it afterwards would make that next record look like an edit, and capture
            // would not go on to another.
            m_agregandoTransferencia = false;
            d.locate(QStringLiteral("CB_CODIGO"), OleVariant(m_lastEmpleadoTransferencia));
            d.append();
        }
        avisa({kEntidadTransferencias});
    };
}

} // namespace cardo
