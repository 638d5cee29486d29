/*
 * Installs the handlers that fetch, check and save the authorizations, their approval, the
 * temporary schedules and the temporary classifications. A fetch handler loads the server's packet
 * into its data set, field handlers fill in and check values as the user types, and the send
 * handler passes the pending changes to the server and reconciles the reply. The fetch handlers
 * read members such as m_soloAltas, m_fechaGridAuto and the schedule range when they run, so those
 * must be set before a refresh. Refusals leave the handlers as exceptions: ValidationError carries
 * a message, SilentAbort none. After a save, avisa tells the rest of the program which entities
 * changed.
 */
#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "asistencia/tools_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/asistencia/api_cliente_asistencia.h"

#include <QScopeGuard>

#include <algorithm>

namespace cardo {

namespace {

using namespace AsistenciaNumeros;

// The result may be nullptr, and callers test it, so a packet without an optional column still
// works. Columns that a rule depends on are read with field() instead.
Field *autCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.findField(QString::fromLatin1(nombre));
}

// The kind text of an authorization kind (5 to 12); empty for any other.
QString autTextoTipo(int tipo)
{
    // The fixed list starts at the first kind, so the kind less 5 is its position: 5 gives element
    // 0, 7 gives element 2 and 12 gives element 7. A new row holds kind 0, which falls outside the
    // range and shows as blank.
    return tipo >= 5 && tipo <= 12 ? obtieneElemento(ListasFijas::lfAutorizaChecadas, tipo - 5) : QString();
}

// Changes only what is shown: the field keeps its integer, which the rules and the server calls go
// on using.
void autTipoComoTexto(ClientDataSet &ds, const char *campo)
{
    if (Field *f = autCampo(ds, campo)) {
        f->setAlignment(FieldAlignment::Left);
        f->events().onGetText = [](const Field &t, bool) { return autTextoTipo(t.asInteger()); };
    }
}

// The packet of a reply, or nothing when the server sent none.
void autCargaPaquete(VelaClientDataSet &ds, const OleVariant &paquete, const QString &que)
{
    // The check comes before setData, so a reply without a packet leaves the data set's present
    // contents alone. The text in que completes the message and brings its own article, as in "las
    // autorizaciones".
    if (!paquete.isByteArray()) {
        throw Error(QStringLiteral("El servidor no devolvió %1").arg(que));
    }
    ds.setData(paquete.toByteArray());
}

} // namespace

// "Capturado Por" and "Aprobadas Por" show the names of the row's two users.
void DmAsistencia::camposNombreUsuario(VelaClientDataSet &d)
{
    // Each pair gives the column that shows a name and the column that holds that user's number.
    static const std::pair<const char *, const char *> kNombres[] = {{"US_DESCRIP", "US_CODIGO"},
                                                                     {"US_DES_OK", "US_COD_OK"}};
    for (const auto &par : kNombres) {
        Field *nombre = autCampo(d, par.first);
        // Both columns must be there. Three data sets share this method, and one that lacks a pair
        // simply goes without that name.
        if (nombre == nullptr || autCampo(d, par.second) == nullptr) {
            continue;
        }
        nombre->setReadOnly(true);
        // The handler runs long after this loop has ended, so it captures its own copy of the
        // column name.
        const QString numero = QString::fromLatin1(par.second);
        nombre->events().onGetText = [this, numero](const Field &campo, bool) {
            // The number is read from the row each time the text is asked for, so the name follows
            // a change of approver without being stored. Zero and negative numbers show as blank,
            // which covers both an unapproved row and the -1 that the temporary classifications
            // write.
            const Field *u = campo.dataSet().findField(numero);
            const int usuario = u != nullptr ? u->asInteger() : 0;
            return usuario > 0 && m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario) : QString();
        };
    }
}

bool DmAsistencia::validarMotivoAutorizacion(const QString &codigo, int tipo) const
{
    const QString motivo = codigo.trimmed().toUpper();
    if (motivo.isEmpty()) {
        return true;
    }
    // A table that is absent or closed refuses a code that is not empty, since nothing can vouch
    // for it. The search leaves the lookup standing on the motive found, and its kind is read from
    // there.
    VelaLookupDataSet *motivos = lookup(QStringLiteral("cdsMotAuto"));
    if (motivos == nullptr || !motivos->isActive() ||
        !motivos->locate(QStringLiteral("TB_CODIGO"), OleVariant(motivo))) {
        return false;
    }
    const Field *t = motivos->findField(QStringLiteral("TB_TIPO"));
    // A table without the TB_TIPO column counts as serving every kind. With the column, a motive
    // of TB_TIPO 2 fits authorization kind 7 and no other, because 2 + 5 = 7.
    const int tipoMotivo = t != nullptr ? t->asInteger() : -1;
    return tipoMotivo == -1 || tipo == tipoMotivo + 5;
}

// Fills a row with the remembered values, which are those of the last row posted or the ones set
// on opening. The motive is written after the kind because the check on CH_RELOJ reads CH_TIPO
// from the same row; in the other order it would be judged against the old kind.
void DmAsistencia::defaultsAutorizacion(ClientDataSet &ds)
{
    ds.field(QStringLiteral("AU_FECHA")).setAsDateTime(m_autoFecha);
    ds.field(QStringLiteral("CH_TIPO")).setAsInteger(m_autoTipo);
    ds.field(QStringLiteral("HORAS")).setAsFloat(m_autoHoras);
    ds.field(QStringLiteral("CH_RELOJ")).setAsString(m_autoMotivo);
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
}

void DmAsistencia::instalaAutorizaciones()
{
    VelaClientDataSet &autorizaciones = cdsAutorizaciones();
    // Each opening forgets the values of the last row posted and starts again from kind 7, one
    // hour, no motive and the attendance date.
    autorizaciones.events().beforeOpen = [this](ClientDataSet &) {
        m_autoFecha = fechaAsistencia();
        m_autoTipo = 7;
        m_autoHoras = 1;
        m_autoMotivo.clear();
    };
    autorizaciones.alAdquirirDatos = [this](VelaClientDataSet &d) {
        // m_soloAltas is read at the moment of the fetch, so a change to it shows only after the
        // next refresh.
        autCargaPaquete(d, servidor().getAutorizaciones(empresa(), fechaAsistencia(), m_soloAltas),
                        QStringLiteral("las autorizaciones"));
    };
    autorizaciones.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("AU_FECHA"));
        d.maskHoras(QStringLiteral("HORAS"));
        d.maskHoras(QStringLiteral("CH_HOR_DES"));
        autTipoComoTexto(d, "CH_TIPO");
        camposNombreUsuario(d);
        if (Field *f = autCampo(d, "CB_CODIGO")) {
            f->events().onValidate = [this](Field &campo) {
                const int numero = campo.asInteger();
                if (numero < 1) {
                    throw ValidationError(QStringLiteral("Número de Empleado Debe Ser Mayor a Cero"));
                }
                QString nombre;
                // Without a lookup in the context, any positive number is accepted here.
                if (m_contexto.empleadoLookup && !m_contexto.empleadoLookup(numero, nombre)) {
                    throw ValidationError(QStringLiteral("No Existe el Empleado #") +
                                          QString::number(numero));
                }
            };
            f->events().onChange = [this](Field &campo) {
                ClientDataSet &ds = campo.dataSet();
                QString descripcion;
                if (Field *nombre = autCampo(ds, "PRETTYNAME");
                    nombre != nullptr && m_contexto.empleadoLookup &&
                    m_contexto.empleadoLookup(campo.asInteger(), descripcion)) {
                    nombre->setAsString(descripcion);
                }
                // A date of zero days marks a row that has not been filled yet. Only then do the
                // defaults go in, so correcting the employee number later does not overwrite the
                // date, kind, hours and motive already typed.
                if (ds.field(QStringLiteral("AU_FECHA")).asDateTime().days() == 0) {
                    defaultsAutorizacion(ds);
                }
                ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
            };
        }
        if (Field *f = autCampo(d, "CH_RELOJ")) {
            // CH_RELOJ holds the motive code in these rows. Its check depends on the kind, so the
            // CH_TIPO handler has to look at the motive again when the kind changes.
            f->events().onValidate = [this](Field &campo) {
                const int tipo = campo.dataSet().field(QStringLiteral("CH_TIPO")).asInteger();
                if (!validarMotivoAutorizacion(campo.asString(), tipo)) {
                    throw ValidationError(QStringLiteral("El Motivo de Autorización es Inválido: ") +
                                          campo.asString());
                }
            };
            f->events().onChange = [this](Field &campo) {
                ClientDataSet &ds = campo.dataSet();
                // The description is a copy kept in the row, so it has to be rewritten with each
                // change of code. An empty code or a missing table blanks it.
                if (Field *descripcion = autCampo(ds, "MOTIVOAUTO")) {
                    VelaLookupDataSet *motivos = lookup(QStringLiteral("cdsMotAuto"));
                    const QString motivo = campo.asString().trimmed().toUpper();
                    descripcion->setAsString(
                        motivo.isEmpty() || motivos == nullptr ? QString() : motivos->getDescripcion(motivo));
                }
                ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
            };
        }
        // A change of kind, date or hours is the user's; a motive that no longer fits goes.
        for (const char *nombre : {"CH_TIPO", "AU_FECHA", "HORAS"}) {
            if (Field *f = autCampo(d, nombre)) {
                f->events().onChange = [this](Field &campo) {
                    ClientDataSet &ds = campo.dataSet();
                    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
                    Field &motivo = ds.field(QStringLiteral("CH_RELOJ"));
                    // For example, a motive with TB_TIPO 2 is kept while the kind is 7 and cleared
                    // when the kind becomes 8. Clearing cannot be refused in turn, because an
                    // empty code passes the check.
                    if (!validarMotivoAutorizacion(motivo.asString(),
                                                   ds.field(QStringLiteral("CH_TIPO")).asInteger())) {
                        motivo.setAsString(QString());
                    }
                };
            }
        }
        if (Field *f = autCampo(d, "CH_HOR_DES")) {
            // Whoever types the approved hours becomes the row's approver.
            f->events().onChange = [this](Field &campo) {
                campo.dataSet().field(QStringLiteral("US_COD_OK")).setAsInteger(usuario());
            };
        }
    };
    // A new row starts with kind 0 and zero hours, both of which beforePost refuses, so it cannot
    // be saved untouched. The date is left unset on purpose of the CB_CODIGO handler, which takes
    // an empty date as its cue to fill in the defaults.
    autorizaciones.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
        for (const char *flag : {"CH_SISTEMA", "CH_GLOBAL", "CH_IGNORAR"}) {
            if (Field *f = autCampo(ds, flag)) {
                f->setAsString(QStringLiteral("N"));
            }
        }
        ds.field(QStringLiteral("CH_TIPO")).setAsInteger(0);
        for (const char *hora : {"CH_H_REAL", "CH_H_AJUS"}) {
            if (Field *f = autCampo(ds, hora)) {
                f->setAsString(QStringLiteral("----"));
            }
        }
        ds.field(QStringLiteral("HORAS")).setAsFloat(0);
        ds.field(QStringLiteral("US_COD_OK")).setAsInteger(0);
    };
    // Remembers the row just posted, so that the next one starts from it: after 2 hours of kind 8,
    // the next row proposes 2 hours of kind 8 with the same date and motive.
    autorizaciones.events().afterPost = [this](ClientDataSet &ds) {
        m_autoFecha = ds.field(QStringLiteral("AU_FECHA")).asDateTime();
        m_autoTipo = ds.field(QStringLiteral("CH_TIPO")).asInteger();
        m_autoHoras = ds.field(QStringLiteral("HORAS")).asFloat();
        m_autoMotivo = ds.field(QStringLiteral("CH_RELOJ")).asString();
    };
    // Asks the gate before the user types anything. The gate has already shown its message when it
    // refuses, so the abort is silent; with no gate set, the edit goes ahead.
    autorizaciones.events().beforeEdit = [this](ClientDataSet &ds) {
        if (m_contexto.puedeCambiarTarjeta &&
            !m_contexto.puedeCambiarTarjeta(ds.field(QStringLiteral("AU_FECHA")).asDateTime(),
                                            ds.field(QStringLiteral("CB_CODIGO")).asInteger())) {
            throw SilentAbort();
        }
    };
    autorizaciones.events().beforeDelete = [this](ClientDataSet &ds) { puedeCambiarTarjetaBeforePost(ds); };
    autorizaciones.events().beforePost = [this](ClientDataSet &ds) {
        // The gate is asked again at this point because the row may now carry another date or
        // employee than the one beforeEdit asked about, and a new row has not been through
        // beforeEdit at all.
        if (m_contexto.puedeCambiarTarjeta &&
            !m_contexto.puedeCambiarTarjeta(ds.field(QStringLiteral("AU_FECHA")).asDateTime(),
                                            ds.field(QStringLiteral("CB_CODIGO")).asInteger())) {
            throw SilentAbort();
        }
        // Puts the user on the field at fault and throws, which stops the post. It does not
        // return, so the checks below run in order and the first failure is the one reported.
        const auto refusa = [&ds](const char *campo, const char *mensaje) {
            ds.field(QString::fromLatin1(campo)).focusControl();
            throw ValidationError(QString::fromUtf8(mensaje));
        };
        if (ds.field(QStringLiteral("CB_CODIGO")).asInteger() == 0) {
            refusa("CB_CODIGO", "Número de Empleado no Puede Quedar Vacío");
        }
        if (ds.field(QStringLiteral("AU_FECHA")).asDateTime().days() == 0) {
            refusa("AU_FECHA", "Fecha de Autorización no Puede quedar Vacia");
        }
        const double horas = ds.field(QStringLiteral("HORAS")).asFloat();
        // Written as a negation so that a value that is not a number is refused along with zero
        // and negative hours.
        if (!(horas > 0)) {
            refusa("HORAS", "Horas de Autorización Deben Ser Mayor a Cero");
        }
        const int tipo = ds.field(QStringLiteral("CH_TIPO")).asInteger();
        if (tipo == 0) {
            refusa("CH_TIPO", "Tipo de Autorización no Puede Quedar Vacío");
        }
        QString mensaje;
        Field &motivo = ds.field(QStringLiteral("CH_RELOJ"));
        // faltaMotivoAutorizacion works with kind indexes 0 to 7, hence the subtraction: kind 7 is
        // asked about as index 2. It also writes the message that is thrown.
        if (faltaMotivoAutorizacion(tipo - 5, horas, motivo.asString(), mensaje)) {
            motivo.focusControl();
            throw ValidationError(mensaje);
        }
        // Marks the row as touched in this session of the grid. The filter in
        // editarGridAutorizaciones relies on the mark to keep such a row in view.
        if (Field *cambio = autCampo(ds, "CAMBIO")) {
            cambio->setAsInteger(1);
        }
    };
    // A confirmed deletion is sent at once, together with whatever else is pending in the data
    // set. Declining leaves everything as it was.
    autorizaciones.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(QStringLiteral("¿ Desea Borrar Esta Autorización ?"))) {
            d.deleteRecord();
            d.enviar();
        }
    };
    autorizaciones.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditAutorizaciones"));
        }
    };
    autorizaciones.events().onReconcileError = [this](ClientDataSet &row, UpdateKind,
                                                      const ReconcileError &e) {
        return autorizacionesReconcileError(row, e);
    };
    autorizaciones.alEnviarDatos = [this](VelaClientDataSet &d) { grabaAutorizaciones(d); };
}

// Each pass sends what is pending; a repeated authorization that the user adds or replaces travels
// again with its OPERACION. The passes stop once nothing is left, or when a pass corrected nothing
// and left as many changes pending as before: those rows keep what was typed, their errors shown.
void DmAsistencia::grabaAutorizaciones(VelaClientDataSet &d)
{
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int pendientes = d.changeCount();
    bool reconciliado = false;
    for (;;) {
        // autorizacionesReconcileError raises this counter from inside reconciliar, so it must
        // start at zero in each pass for the test below to tell whether this pass mended anything.
        m_correcciones = 0;
        int errores = d.changeCount();
        OleVariant repetidas;
        // The delta is taken anew in each pass, because the rows corrected in the one before now
        // carry an OPERACION.
        const OleVariant resultado = servidor().grabaAutorizaciones(empresa(), d.deltaNull(), errores,
                                                                    repetidas, int(m_operacionConflicto));
        // The stored authorizations must be loaded before reconciliar, whose error handler looks
        // up the old hours in them. When the server sends none, the rows of an earlier pass are
        // emptied so that they cannot be matched by mistake.
        if (repetidas.isByteArray()) {
            cdsErrores().setData(repetidas.toByteArray());
        } else if (cdsErrores().isActive()) {
            cdsErrores().emptyDataSet();
        }
        reconciliado = d.reconciliar(resultado);
        if (reconciliado) {
            break;
        }
        const int quedan = d.changeCount();
        // Say 3 rows are refused and the user replaces one: 1 correction, 3 pending, so another
        // pass runs. If the server takes that row, 2 remain, fewer than 3, and a third pass runs.
        // It corrects nothing and still leaves 2, so the loop ends.
        if (m_correcciones == 0 && quedan >= pendientes) {
            break;
        }
        pendientes = quedan;
    }
    if (reconciliado) {
        avisa({kEntidadAusencia, kEntidadChecadas, kEntidadPeriodo});
    }
}

// Handles one refused row while reconciliar runs. A repeated key is put to the user, whose answer
// is written into the row for the next pass; other errors are shown. Both paths can return
// Correct, but only an answered repetition raises m_correcciones, and that is how
// grabaAutorizaciones tells a mended row from one that merely stays pending.
ReconcileAction DmAsistencia::autorizacionesReconcileError(ClientDataSet &row, const ReconcileError &error)
{
    const int empleadoRow = row.field(QStringLiteral("CB_CODIGO")).asInteger();
    const DateTime fecha = row.field(QStringLiteral("AU_FECHA")).asDateTime();
    const int tipo = row.field(QStringLiteral("CH_TIPO")).asInteger();
    Field *operacion = autCampo(row, "OPERACION");
    // An OPERACION of 2 or 3 means that the user has already answered for this row. A second key
    // error then goes to the error message instead of asking the same question in every pass.
    const bool yaCorregida = operacion != nullptr && operacion->asInteger() >= 2;
    if (esErrorLlavePrimaria(error.message) && !yaCorregida) {
        AutorizacionRepetida repetida;
        repetida.empleado = empleadoRow;
        repetida.fecha = fecha;
        repetida.tipo = autTextoTipo(tipo);
        repetida.nuevo = row.field(QStringLiteral("HORAS")).asFloat();
        VelaClientDataSet &errores = cdsErrores();
        if (errores.isActive()) {
            // Employee, date and kind together identify the stored authorization. If none matches,
            // the old hours, approved hours and approver stay at 0 in the question.
            for (errores.first(); !errores.eof(); errores.next()) {
                if (errores.field(QStringLiteral("CB_CODIGO")).asInteger() == empleadoRow &&
                    errores.field(QStringLiteral("AU_FECHA")).asDateTime() == fecha &&
                    errores.field(QStringLiteral("CH_TIPO")).asInteger() == tipo) {
                    repetida.anterior = errores.field(QStringLiteral("HORAS")).asFloat();
                    repetida.aprobadas = errores.field(QStringLiteral("CH_HOR_DES")).asFloat();
                    repetida.usuarioAprobo = errores.field(QStringLiteral("US_COD_OK")).asInteger();
                    break;
                }
            }
        }
        const int respuesta = m_contexto.autorizacionRepetida ? m_contexto.autorizacionRepetida(repetida) : 1;
        // Any answer other than add or replace gives up the typed change and keeps the stored
        // authorization. The same happens without an OPERACION column, since the answer would have
        // no way to reach the server.
        if ((respuesta != 2 && respuesta != 3) || operacion == nullptr) {
            return ReconcileAction::Cancel;
        }
        // The hours travel as typed: the server adds them to the stored ones once.
        row.edit();
        // The answer's own number is what the server receives: 2 to add, 3 to replace.
        operacion->setAsInteger(respuesta);
        row.post();
        ++m_correcciones;
        m_cambioAutorizacion = true;
        return ReconcileAction::Correct;
    }
    QString mensaje = error.message;
    if (!error.context.isEmpty()) {
        mensaje += QStringLiteral("; ") + error.context;
    }
    // This refusal is recognised by its text, and only then are the employee and the date added,
    // so that the user can tell which row it concerns.
    if (error.message.contains(QStringLiteral(" Pre-Nómina Autorizada"))) {
        mensaje += QStringLiteral("\nEmpleado: %1\nFecha: %2").arg(empleadoRow).arg(fechaCorta(fecha));
    }
    dsDialogoError(QStringLiteral("Error al Grabar Autorizaciones"), mensaje);
    // The refused row stays pending with what was typed, so that the user can mend it.
    return ReconcileAction::Correct;
}

void DmAsistencia::editarGridAutorizaciones(bool soloAltas)
{
    m_soloAltas = soloAltas;
    VelaClientDataSet &autorizaciones = cdsAutorizaciones();
    // Only users who lack the approval right, while approval is on, get the reduced view. Showing
    // additions alone needs no filter, because the fetch already asks for that.
    const bool filtra = aprobarPrendido() && !tieneDerechoAprobar() && !soloAltas;
    // Runs however the method ends, exceptions included. m_soloAltas goes back to false before the
    // refresh because the fetch reads it; the data set is thus left with the full, unfiltered list
    // of the date.
    const auto fin = qScopeGuard([this, filtra] {
        VelaClientDataSet &a = cdsAutorizaciones();
        if (filtra) {
            a.setFiltered(false);
            a.setFilter(QString());
        }
        m_soloAltas = false;
        a.refrescar();
    });
    autorizaciones.refrescar();
    if (filtra) {
        // A row approved by user 7 is hidden, yet it stays visible once it has been posted here,
        // since beforePost sets its CAMBIO to 1.
        autorizaciones.setFilter(QStringLiteral("( US_COD_OK = 0 ) or ( CAMBIO = 1 )"));
        autorizaciones.setFiltered(true);
    }
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("GridAutorizaciones"));
    }
}

// ---- Approval ----

void DmAsistencia::editarGridAprobarAutorizaciones()
{
    // Each opening starts from the attendance date. It is set before the dialog opens because the
    // fetch of the approval rows uses it.
    m_fechaGridAuto = fechaAsistencia();
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("GridAutorizacionesXAprobar"));
    }
}

void DmAsistencia::instalaAutoXAprobar()
{
    VelaClientDataSet &aprobar = cdsAutoXAprobar();
    aprobar.alAdquirirDatos = [this](VelaClientDataSet &d) {
        autCargaPaquete(d, servidor().getAutoXAprobar(empresa(), m_fechaGridAuto, true),
                        QStringLiteral("las autorizaciones por aprobar"));
    };
    aprobar.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskHoras(QStringLiteral("CH_HORAS"));
        d.maskHoras(QStringLiteral("CH_HOR_DES"));
        autTipoComoTexto(d, "CH_TIPO");
        camposNombreUsuario(d);
    };
    aprobar.events().beforePost = [this](ClientDataSet &ds) {
        const DateTime fecha = ds.field(QStringLiteral("AU_FECHA")).asDateTime();
        // Only a mass approval may skip the gate, and only for dates it has already asked about. A
        // row posted by hand is always asked for.
        const bool revisada =
            m_aprobandoTodas &&
            std::find(m_fechasRevisadas.begin(), m_fechasRevisadas.end(), fecha) != m_fechasRevisadas.end();
        if (!revisada) {
            puedeCambiarTarjetaBeforePost(ds);
        }
        // The approver follows from the approved hours: 1.5 hours posted by user 12 store 12, and
        // 0 hours store 0. This keeps US_COD_OK usable as the sign of approval that aprobarTodas
        // tests.
        ds.field(QStringLiteral("US_COD_OK"))
            .setAsInteger(ds.field(QStringLiteral("CH_HOR_DES")).asFloat() != 0 ? usuario() : 0);
    };
    aprobar.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, false);
    };
    aprobar.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = d.changeCount();
        d.reconciliar(servidor().grabaAutoXAprobar(empresa(), d.deltaNull(), errores));
        avisa({kEntidadAusencia, kEntidadChecadas, kEntidadPeriodo});
    };
}

int DmAsistencia::aprobarTodas(bool aprobar, const QString &tipo, const QString &supervisor,
                               const QString &estado)
{
    VelaClientDataSet &ds = cdsAutoXAprobar();
    if (!ds.isActive() || ds.isEmpty()) {
        dsDialogoError(QStringLiteral("Autorizaciones Por Aprobar"),
                       QStringLiteral("¡ No Hay Autorizaciones Por Aprobar/Desaprobar !"));
        return 0;
    }
    ds.disableControls();
    // The position, filter and index belong to the grid that is open on this data set, so they are
    // noted before the loop disturbs them.
    const RecordId marca = ds.bookmark();
    const QString filtro = ds.filter();
    const bool filtrado = ds.isFiltered();
    const QString indice = ds.indexFieldNames();
    m_aprobandoTodas = true;
    m_fechasRevisadas.clear();
    // Restores the view on every way out, even when a post throws. The bookmark comes after the
    // filter and index, as the row must be found in the restored view, and the controls are
    // enabled last so that the screen does not follow the steps between.
    const auto fin = qScopeGuard([&] {
        m_aprobandoTodas = false;
        m_fechasRevisadas.clear();
        ds.setIndexFieldNames(indice);
        ds.setFilter(filtro);
        ds.setFiltered(filtrado);
        if (ds.bookmarkValid(marca)) {
            ds.gotoBookmark(marca);
        }
        ds.enableControls();
    });
    // Posting changes the approved hours and the approver. With a filter or an index on those
    // columns, a row could vanish or move while the loop stands on it and others would be skipped,
    // so both are taken off. The caller's choices come in as parameters instead.
    ds.setFiltered(false);
    ds.setIndexFieldNames(QString());
    std::vector<DateTime> negadas;
    int cambiadas = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        const int aprobo = ds.field(QStringLiteral("US_COD_OK")).asInteger();
        // Approving passes over rows that already have an approver, so hours someone approved
        // earlier are not raised to the full amount.
        const bool candidata = aprobar ? aprobo == 0 : aprobo > 0;
        // This condition is combined with the direction: approving with estado "2" can change
        // rows, while approving with another non-empty key changes none, because that key asks for
        // approved rows and those are not candidates.
        if (!candidata || (!tipo.isEmpty() && tipo != ds.field(QStringLiteral("CH_TIPO")).asString()) ||
            (!supervisor.isEmpty() && supervisor != ds.field(QStringLiteral("CB_NIVEL")).asString()) ||
            (!estado.isEmpty() && (estado == QStringLiteral("2") ? aprobo != 0 : aprobo <= 0))) {
            continue;
        }
        const DateTime fecha = ds.field(QStringLiteral("AU_FECHA")).asDateTime();
        // A refused date is remembered too; otherwise the gate would show its message again for
        // each further row of that day.
        if (std::find(negadas.begin(), negadas.end(), fecha) != negadas.end()) {
            continue;
        }
        // One question of the gate per date; the server still checks each card.
        if (std::find(m_fechasRevisadas.begin(), m_fechasRevisadas.end(), fecha) == m_fechasRevisadas.end()) {
            // The question is about the day as a whole, so employee 0 is passed instead of the
            // row's employee.
            if (m_contexto.puedeCambiarTarjeta && !m_contexto.puedeCambiarTarjeta(fecha, 0)) {
                negadas.push_back(fecha);
                continue;
            }
            // beforePost looks for the date in this list. Without the entry, the post below would
            // ask the gate a second time.
            m_fechasRevisadas.push_back(fecha);
        }
        if (!ds.isEditing()) {
            ds.edit();
        }
        // With CH_HORAS at 2.5, approving writes 2.5 and disapproving writes 0. The approver is
        // not set here: beforePost derives it from this value.
        ds.field(QStringLiteral("CH_HOR_DES"))
            .setAsFloat(aprobar ? ds.field(QStringLiteral("CH_HORAS")).asFloat() : 0.0);
        // The change is posted to the data set and stays pending; this method does not send it to
        // the server.
        ds.post();
        ++cambiadas;
    }
    return cambiadas;
}

// ---- Temporary schedules ----

void DmAsistencia::editarGridHorarioTemp()
{
    // The dialog works on copies, so cancelling it keeps the range of the last time.
    DateTime inicio = m_horarioTempInicio;
    DateTime final = m_horarioTempFin;
    // With no range chosen yet, the attendance date is proposed as both ends.
    if (inicio.days() == 0) {
        inicio = fechaAsistencia();
        final = fechaAsistencia();
    }
    if (!m_contexto.rangoHorarioTemp || !m_contexto.rangoHorarioTemp(inicio, final)) {
        return;
    }
    // The range must be stored before the form opens, since the fetch of the schedules reads these
    // members.
    m_horarioTempInicio = inicio;
    m_horarioTempFin = final;
    if (m_contexto.abreForma) {
        m_contexto.abreForma(QStringLiteral("GridHorarioTemp"));
    }
}

void DmAsistencia::instalaHorarioTemp()
{
    VelaClientDataSet &temporal = cdsHorarioTemp();
    temporal.alAdquirirDatos = [this](VelaClientDataSet &d) {
        autCargaPaquete(
            d, servidor().getHorarioTemp(empresa(), empleado(), m_horarioTempInicio, m_horarioTempFin),
            QStringLiteral("los horarios temporales"));
    };
    temporal.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("AU_FECHA"));
        d.maskHoras(QStringLiteral("AU_HORASCK"));
        d.listaFija(QStringLiteral("AU_STATUS"), ListasFijas::lfStatusAusencia);
        if (Field *f = autCampo(d, "HO_CODIGO")) {
            f->events().onValidate = [this](Field &campo) { validaHorario(campo.asString().trimmed()); };
            f->events().onChange = [this](Field &campo) {
                ClientDataSet *horarios = m_contexto.horarios ? m_contexto.horarios() : nullptr;
                Field *descripcion = autCampo(campo.dataSet(), "HO_DESCRIP");
                // The description is copied only when the schedules are open and contain the code,
                // which is looked up without its surrounding spaces.
                if (descripcion != nullptr && horarios != nullptr && horarios->isActive() &&
                    horarios->locate(QStringLiteral("HO_CODIGO"), OleVariant(campo.asString().trimmed()))) {
                    descripcion->setAsString(horarios->field(QStringLiteral("HO_DESCRIP")).asString());
                }
                hoCodigoChange(campo);
            };
        }
        if (Field *f = autCampo(d, "AU_STATUS")) {
            f->events().onChange = [this](Field &campo) { hoCodigoChange(campo); };
        }
    };
    temporal.events().beforePost = [this](ClientDataSet &ds) {
        // The rows were fetched for the active employee, so the gate is asked about that employee
        // and takes only the date from the row.
        if (m_contexto.puedeCambiarTarjeta &&
            !m_contexto.puedeCambiarTarjeta(ds.field(QStringLiteral("AU_FECHA")).asDateTime(), empleado())) {
            throw SilentAbort();
        }
        Field &horario = ds.field(QStringLiteral("HO_CODIGO"));
        if (horario.asString().trimmed().isEmpty()) {
            horario.focusControl();
            throw ValidationError(QStringLiteral("Código de Horario no Puede Quedar Vacío"));
        }
    };
    temporal.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        const QString mensaje = esErrorLlavePrimaria(e.message)
                                    ? QStringLiteral("La Tarjeta Ya Existía\nFecha: %1")
                                          .arg(fechaCorta(row.field(QStringLiteral("AU_FECHA")).asDateTime()))
                                    : mensajeErrorReconcilia(e);
        dsDialogoError(QStringLiteral("Error al Grabar Horario Temporal"), mensaje);
        // A refused deletion is cancelled, which brings the row back. For other changes the
        // reconcile stops at the first error, leaving the change pending.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    };
    // Adding and deleting do nothing in this data set: its rows are the ones the server returned
    // for the chosen range, and the user can only change them.
    temporal.alAgregar = [](VelaClientDataSet &) {};
    temporal.alBorrar = [](VelaClientDataSet &) {};
    temporal.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errores = d.changeCount();
        // The other modules are told only when the server took all the changes.
        if (d.reconciliar(servidor().grabaHorarioTemp(empresa(), d.deltaNull(), errores))) {
            avisa({kEntidadAusencia, kEntidadPeriodo});
        }
    };
}

// The temporary classifications of the attendance date, for every employee.
void DmAsistencia::instalaClasifiTemp()
{
    VelaClientDataSet &clasifi = cdsClasifiTemp();
    clasifi.alAdquirirDatos = [this](VelaClientDataSet &d) {
        autCargaPaquete(d, servidor().getClasificacionTemp(empresa(), fechaAsistencia(), QString(), false),
                        QStringLiteral("las clasificaciones temporales"));
    };
    clasifi.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("AU_FECHA"));
        camposNombreUsuario(d);
        if (Field *f = autCampo(d, "CB_CODIGO")) {
            f->events().onChange = [this](Field &campo) {
                Field *nombre = autCampo(campo.dataSet(), "PRETTYNAME");
                if (nombre == nullptr) {
                    return;
                }
                QString texto;
                // An unknown employee, or no lookup at all, blanks the name, so that the row does
                // not keep the name of the employee typed before.
                if (!m_contexto.empleadoLookup || !m_contexto.empleadoLookup(campo.asInteger(), texto)) {
                    texto.clear();
                }
                nombre->setAsString(texto);
            };
        }
    };
    // Proposes the attendance date and the active employee; the user may type another number
    // before posting.
    clasifi.events().onNewRecord = [this](ClientDataSet &ds) {
        if (Field *f = autCampo(ds, "AU_FECHA")) {
            f->setAsDateTime(fechaAsistencia());
        }
        if (Field *f = autCampo(ds, "CB_CODIGO")) {
            f->setAsInteger(empleado());
        }
    };
    clasifi.events().beforePost = [this](ClientDataSet &ds) {
        Field &numero = ds.field(QStringLiteral("CB_CODIGO"));
        if (numero.asInteger() <= 0) {
            numero.focusControl();
            throw ValidationError(QStringLiteral("Número de Empleado Debe Ser Mayor a Cero"));
        }
        if (Field *f = autCampo(ds, "US_CODIGO")) {
            f->setAsInteger(usuario());
        }
        // Each post writes -1 as the approver, replacing any earlier value. Since names are looked
        // up only for numbers above 0, the approver's name shows as blank.
        if (Field *f = autCampo(ds, "US_COD_OK")) {
            f->setAsInteger(-1);
        }
    };
    clasifi.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        return cdsReconcileError(row, kind, e, false);
    };
    clasifi.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditClasifTemporal"));
        }
    };
    // A deletion is sent at once, without waiting for a save. The captured reference stays valid
    // because the data set is owned by this module and the handler lives inside it.
    clasifi.events().afterDelete = [&clasifi](ClientDataSet &) { clasifi.enviar(); };
    clasifi.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        // The count goes in as the number of pending changes, at least 1 at this point, and the
        // call can overwrite it. The notice below needs it to come back as 0 as well as a complete
        // reconcile.
        int errores = d.changeCount();
        const OleVariant resultado = servidor().grabaClasificacionTemp(empresa(), d.deltaNull(), errores);
        if (d.reconciliar(resultado) && errores == 0) {
            avisa({kEntidadClasifiTemp});
        }
    };
}

} // namespace cardo
