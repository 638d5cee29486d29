/*
 * Fetches, checks and saves the cafeteria's meals and invitations and the gatehouse's records,
 * through handlers that the constructor hangs on the data sets. A set is filled from the server in
 * alAdquirirDatos, its fields get their formats and checks in alCrearCampos, and its changes go
 * back as a delta whose refused rows are reconciled. The screens take part through the callbacks
 * of m_ctx, each tested before use because it may be unset. The two capture grids share
 * m_soloAltas and the last values typed, which cambiaEmpleado carries into the next new row.
 */
#include "cafeteria/dm_cafeteria.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/cafeteria/api_cliente_cafeteria.h"

#include <QScopeGuard>

#include <algorithm>

namespace cardo {

namespace {

const QString kCafHoraVacia = QString::fromUtf8("Hora no puede quedar vacía");
const QString kCafComidasNegativas = QStringLiteral("El Número de Comidas Debe Ser Mayor o Igual a 0");
const QString kCafInvitaNegativas = QStringLiteral("El Número de Comidas Debe Ser Mayor a Igual a 0");
const QString kCafExtrasNegativas = QStringLiteral("El Número de Extras Debe Ser Mayor o Igual a 0");
const QString kCafTipoDiario = QStringLiteral("El Tipo de Comida debe ser un valor entre 1 a 9");
const QString kCafTipoCaptura = QStringLiteral("Tipo de Comidas Debe Ser Un Valor De 1 a 9");
const QString kCafEmpleadoCero = QStringLiteral("Número de Empleado Debe Ser Mayor a Cero");
const QString kCafNoExiste = QStringLiteral("No Existe el Empleado #");
const QString kCafEmpleadoVacio = QString::fromUtf8("Número de Empleado No Puede Quedar Vacío");
const QString kCafFechaVacia = QStringLiteral("Fecha de Registro No Puede Quedar Vacia");
const QString kCafFaltaCantidad = QStringLiteral("Falta La Cantidad De Comidas");
const QString kCafFaltaTipo = QStringLiteral("Falta Tipo de Comida");
const QString kCafHoraRegistroVacia = QStringLiteral("Hora de Registro No Puede Quedar Vacia");
const QString kCafTipoChecadaVacio = QStringLiteral("Tipo Checada No Puede Quedar Vacia");
// The markers are filled in order by the reconcile handler of m_comidas: employee, date, type.
const QString kCafComidaRepetida =
    QString::fromUtf8("La comida ya fué capturada.\r\nEmpleado: %1\r\nFecha: %2\r\nTipo: %3");
const QString kCafChecadaRepetida =
    QString::fromUtf8("Checada ya fué capturada.\r\nEmpleado: %1\r\nFecha: %2");
const QString kCafSinInvitadores =
    QStringLiteral("No se pueden agregar Invitaciones si no hay Invitadores seleccionados.");
const QString kCafErrorTurno = QStringLiteral("Error en Turno: ");
const QString kCafLlaveComidas = QStringLiteral("CB_CODIGO;CF_FECHA;CF_HORA");
const QString kCafLlaveCaseta = QStringLiteral("CB_CODIGO;AL_FECHA;AL_HORA");
// cafInvitaDespuesDeGrabar builds its list of values in this same order; a field added or moved
// here must be added or moved there.
const QString kCafLlaveInvita = QStringLiteral("IV_CODIGO;CF_FECHA;CF_HORA;CF_TIPO");

// For a field that the data set may not have: the result is null then, and the callers test it.
Field *cafCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.findField(QString::fromLatin1(nombre));
}

// For a field that the caller counts on; there is no null to test.
Field &cafField(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

// A missing field and a null one both read as 0. So an empty count passes a "less than 0" check,
// while an empty type fails the 1 to 9 range.
int cafEntero(ClientDataSet &ds, const char *nombre)
{
    const Field *f = cafCampo(ds, nombre);
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// A missing field and a null one both read as empty text, which lets the checks for blanks cover
// them too.
QString cafTexto(ClientDataSet &ds, const char *nombre)
{
    const Field *f = cafCampo(ds, nombre);
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

bool cafEditando(const ClientDataSet &ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

// Refuses the field with the message after asking its controls to take the focus.
[[noreturn]] void cafRechaza(Field &campo, const QString &mensaje)
{
    // The focus is asked for first, because the throw leaves the function.
    campo.focusControl();
    throw ValidationError(mensaje);
}

// A time field typed as hours and minutes: the text completed to four digits, and refused with the
// "Hora" range text when its hours reach the limit, its minutes 60, or it holds anything but digits.
void cafCampoHora(ClientDataSet &ds, const char *nombre, const QString &limite)
{
    // A data set without the field is left as it is.
    Field *hora = cafCampo(ds, nombre);
    if (hora == nullptr) {
        return;
    }
    hora->setEditMask(QStringLiteral("99:99;0"));
    // Just a complete time of four characters is shown through mascaraHora; a shorter one, or a
    // text asked for editing, is given as stored.
    hora->events().onGetText = [](const Field &f, bool mostrar) {
        const QString valor = f.isNull() ? QString() : f.asString();
        return mostrar && valor.size() == 4 ? mascaraHora(valor) : valor;
    };
    // A time pasted with its colon is taken as the digits around it.
    hora->events().onSetText = [](Field &f, const QString &texto) {
        // "12:30" becomes "1230" before it is completed, so the colon does not reach the stored
        // value.
        QString digitos = texto.trimmed();
        digitos.remove(QLatin1Char(':'));
        f.setAsString(normalizaHora(digitos));
    };
    // The limit is captured by value, since the handler runs long after this call has ended. Null
    // and blank times pass here; the data sets that need an hour refuse the blank in their
    // beforePost.
    hora->events().onValidate = [limite](Field &f) {
        if (f.isNull()) {
            return;
        }
        QString valor = f.asString();
        const QString mostrada = normalizaHora(valor);
        if (!mostrada.trimmed().isEmpty() && !horaValida(valor, limite)) {
            throw ValidationError(DmCafeteria::textoHoraInvalida(mostrada));
        }
    };
}

// "Entrada" for "S", "Salida" for any other value, nothing for none.
void cafCampoEntrada(ClientDataSet &ds)
{
    if (Field *entrada = cafCampo(ds, "AL_ENTRADA")) {
        // The stored letter is what comes back when the text is not for display; the words are for
        // the eye.
        entrada->events().onGetText = [](const Field &f, bool mostrar) {
            const QString valor = f.isNull() ? QString() : f.asString().trimmed();
            if (!mostrar || valor.isEmpty()) {
                return valor;
            }
            return valor == QLatin1String("S") ? QStringLiteral("Entrada") : QStringLiteral("Salida");
        };
        // The way back takes the letter or the word in any case: "s" and "Entrada" store "S",
        // "Salida" or any other text stores "N", and a blank clears the field.
        entrada->events().onSetText = [](Field &f, const QString &texto) {
            const QString valor = texto.trimmed().toUpper();
            if (valor.isEmpty()) {
                f.clear();
            } else {
                f.setAsString(valor == QLatin1String("S") || valor == QLatin1String("ENTRADA")
                                  ? QStringLiteral("S")
                                  : QStringLiteral("N"));
            }
        };
    }
}

} // namespace

void DmCafeteria::campoUsuario(ClientDataSet &ds)
{
    // Without the callback the field keeps showing its number. The handler tests it again when it
    // runs, because the destructor empties m_ctx while the data sets still exist.
    if (Field *usuario = cafCampo(ds, "US_CODIGO"); usuario != nullptr && m_ctx.nombreUsuario) {
        usuario->events().onGetText = [this](const Field &f, bool mostrar) {
            // For display, user 0 or null shows nothing; otherwise the number is given as text,
            // "0" for a null.
            const int numero = f.isNull() ? 0 : f.asInteger();
            if (!mostrar) {
                return QString::number(numero);
            }
            return numero == 0 || !m_ctx.nombreUsuario ? QString() : m_ctx.nombreUsuario(numero);
        };
    }
}

QString DmCafeteria::textoHoraInvalida(const QString &hora)
{
    // With "2575" the text reads: Hora "25:75" Inválida. A shorter value leaves the missing digits
    // out.
    return QString::fromUtf8("Hora \"%1:%2\" Inválida").arg(hora.left(2), hora.mid(2, 2));
}

DmCafeteria::DmCafeteria(ContextoCafeteria contexto)
    : m_ctx(std::move(contexto))
    , m_ultimoTipo(QStringLiteral("1"))
{
    m_cafDiarias.setName(QStringLiteral("cdsCafDiarias"));
    m_cafPeriodo.setName(QStringLiteral("cdsCafPeriodo"));
    m_cafInvita.setName(QStringLiteral("cdsCafInvita"));
    m_comidas.setName(QStringLiteral("cdsComidas"));
    m_cafPeriodoTotales.setName(QStringLiteral("cdsCafPeriodoTotales"));
    m_casDiarias.setName(QStringLiteral("cdsCasDiarias"));
    m_caseta.setName(QStringLiteral("cdsCaseta"));
    for (VelaClientDataSet *ds : {&m_cafDiarias, &m_cafPeriodo, &m_cafInvita, &m_comidas,
                                  &m_cafPeriodoTotales, &m_casDiarias, &m_caseta}) {
        ds->setOwnerName(QStringLiteral("dmCafeteria"));
    }
    // The handlers installed by these four calls capture this, so the object has to stay where it
    // was built for as long as its data sets are used.
    instalaComidas();
    instalaCafInvita();
    instalaCaptura();
    instalaCaseta();
}

// With m_ctx emptied, a handler that still runs during the destruction gets the fallbacks: no
// company, user 0, empty dates, no form opened.
DmCafeteria::~DmCafeteria()
{
    // The screens' hooks go first: a dialog they hold may still show one of the data sets.
    m_ctx = {};
}

const APIClienteCafeteria &DmCafeteria::servidor() const
{
    return APIClienteCafeteria::getSingleton();
}

// Like the three accessors after it, answers with an empty value when the screens gave no
// callback, so the handlers can call it without a test.
OleVariant DmCafeteria::empresa() const
{
    return m_ctx.empresa ? m_ctx.empresa() : OleVariant();
}

int DmCafeteria::usuario() const
{
    return m_ctx.usuario ? m_ctx.usuario() : 0;
}

DateTime DmCafeteria::fechaAsistencia() const
{
    return m_ctx.fechaAsistencia ? m_ctx.fechaAsistencia() : DateTime();
}

DateTime DmCafeteria::fechaDefault() const
{
    return m_ctx.fechaDefault ? m_ctx.fechaDefault() : DateTime();
}

void DmCafeteria::abre(const char *forma)
{
    if (m_ctx.abreForma) {
        m_ctx.abreForma(QString::fromLatin1(forma));
    }
}

// The save shared by the sets that differ just in the server method, passed as a pointer to
// member, and in the entity to announce.
void DmCafeteria::envia(VelaClientDataSet &ds, GrabaCafeteria graba, TipoEntidad entidad)
{
    // Closes a row still being edited so that it enters the delta. The beforePost checks run here,
    // and a refusal leaves by exception before anything is sent.
    ds.postData();
    if (ds.changeCount() <= 0) {
        return;
    }
    // Starts at the number of changes, which is above 0 here, so the save counts as complete only
    // if the server call brings it down to 0.
    int errores = ds.changeCount();
    const OleVariant resultado = (servidor().*graba)(empresa(), ds.deltaNull(), errores);
    // Reconciled whatever the count says; the change is announced afterwards, and not at all while
    // a row remains in error.
    ds.reconciliar(resultado);
    if (errores == 0) {
        avisa(entidad);
    }
}

void DmCafeteria::avisa(TipoEntidad entidad)
{
    if (m_ctx.avisaCambio) {
        m_ctx.avisaCambio({int(entidad)});
    }
}

// Marks as out of date the sets that depend on what changed. A new employee touches the day's
// meals, the period's meals and the gatehouse day; a new date touches the day's meals, the
// invitations and the gatehouse day; a new period touches the period's meals alone. The two
// capture grids are not marked here.
void DmCafeteria::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    const auto hay = [&entidades](TipoEntidad entidad) {
        return std::find(entidades.begin(), entidades.end(), int(entidad)) != entidades.end();
    };
    if (estado == TipoEstado::stEmpleado || hay(kEntidadComidas)) {
        m_cafDiarias.setDataChange();
        m_cafPeriodo.setDataChange();
    }
    if (estado == TipoEstado::stFecha) {
        m_cafDiarias.setDataChange();
        m_cafInvita.setDataChange();
    }
    if (estado == TipoEstado::stPeriodo) {
        m_cafPeriodo.setDataChange();
    }
    if (estado == TipoEstado::stEmpleado || estado == TipoEstado::stFecha || hay(kEntidadCaseta)) {
        m_casDiarias.setDataChange();
    }
}

// ---- Meals of the employee: the day and the period ----

void DmCafeteria::instalaComidas()
{
    // With no callback for the employee the server is asked for employee 0.
    m_cafDiarias.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidor()
                       .getCafDiarias(empresa(), m_ctx.empleado ? m_ctx.empleado() : 0, fechaAsistencia())
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    };
    m_cafDiarias.alCrearCampos = [this](VelaClientDataSet &ds) {
        // The limit is the first hour refused: "4759" is accepted and "4800" is not.
        cafCampoHora(ds, "CF_HORA", QStringLiteral("48"));
        campoUsuario(ds);
    };
    m_cafDiarias.alModificar = [this](VelaClientDataSet &) { abre("EditCafDiarias"); };
    // The defaults already satisfy beforePost: type 1, one meal, no extras and the hour "0000",
    // which is not blank.
    m_cafDiarias.events().onNewRecord = [this](ClientDataSet &ds) {
        cafField(ds, "CB_CODIGO").setAsInteger(m_ctx.empleado ? m_ctx.empleado() : 0);
        cafField(ds, "CF_FECHA").setAsDateTime(fechaAsistencia());
        cafField(ds, "CF_REG_EXT").setAsString(QStringLiteral("N"));
        cafField(ds, "CF_TIPO").setAsString(QStringLiteral("1"));
        cafField(ds, "CF_COMIDAS").setAsInteger(1);
        cafField(ds, "CF_HORA").setAsString(QStringLiteral("0000"));
        cafField(ds, "CF_EXTRAS").setAsInteger(0);
    };
    // Runs before the row is stored, and the first check that fails ends it by exception. A null
    // count reads as 0 and passes; a null type also reads as 0 and is refused.
    m_cafDiarias.events().beforePost = [this](ClientDataSet &ds) {
        if (cafEntero(ds, "CF_COMIDAS") < 0) {
            cafRechaza(cafField(ds, "CF_COMIDAS"), kCafComidasNegativas);
        }
        if (cafEntero(ds, "CF_EXTRAS") < 0) {
            cafRechaza(cafField(ds, "CF_EXTRAS"), kCafExtrasNegativas);
        }
        // Whoever saves the row becomes its user, whatever the field held before.
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
        const int tipo = cafEntero(ds, "CF_TIPO");
        if (tipo < 1 || tipo > 9) {
            cafRechaza(cafField(ds, "CF_TIPO"), kCafTipoDiario);
        }
        if (cafTexto(ds, "CF_HORA").trimmed().isEmpty()) {
            cafRechaza(cafField(ds, "CF_HORA"), kCafHoraVacia);
        }
        // A blank rule is stored as "0", the same value that the capture grid gives its new rows.
        if (cafTexto(ds, "CL_CODIGO").trimmed().isEmpty()) {
            cafField(ds, "CL_CODIGO").setAsString(QStringLiteral("0"));
        }
    };
    m_cafDiarias.alEnviarDatos = [this](VelaClientDataSet &ds) {
        envia(ds, &APIClienteCafeteria::grabaCafDiarias, kEntidadComidas);
    };
    // A deletion is sent at once, while a posted edit waits for enviar. The cast holds because
    // this handler is hung on m_cafDiarias, which is a VelaClientDataSet.
    m_cafDiarias.events().afterDelete = [](ClientDataSet &ds) {
        static_cast<VelaClientDataSet &>(ds).enviar();
    };
    m_cafDiarias.events().onReconcileError = &reconciliaErrorGeneral;

    m_cafPeriodo.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // Without an active period the dates are those of an empty DatosPeriodo.
        const DatosPeriodo periodo = m_ctx.periodoActivo ? m_ctx.periodoActivo() : DatosPeriodo{};
        OleVariant totales;
        ds.setData(servidor()
                       .getCafPeriodo(empresa(), m_ctx.empleado ? m_ctx.empleado() : 0, periodo.inicioAsis,
                                      periodo.finAsis, totales)
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CF_FECHA"));
        // The totals arrive in the same answer as the rows. When none come, the old ones are
        // emptied, so that the totals of another employee or period do not stay beside the new
        // rows.
        if (totales.isByteArray()) {
            m_cafPeriodoTotales.setData(totales.toByteArray());
        } else if (m_cafPeriodoTotales.isActive()) {
            m_cafPeriodoTotales.emptyDataSet();
        }
    };
    m_cafPeriodo.alCrearCampos = [this](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("CF_FECHA"));
        ds.maskTime(QStringLiteral("CF_HORA"));
        campoUsuario(ds);
    };
    m_cafPeriodo.events().onReconcileError = &reconciliaErrorGeneral;
}

// ---- Invitations ----

void DmCafeteria::instalaCafInvita()
{
    // Reads the invitations of the inviter held in m_invitador for the attendance date.
    m_cafInvita.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidor().getCafInvita(empresa(), m_invitador, fechaAsistencia()).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("IV_CODIGO"));
    };
    m_cafInvita.alCrearCampos = [this](VelaClientDataSet &ds) {
        // Invitations stay within one day: "2359" is the last time accepted, where the meals of
        // employees go up to "4759".
        cafCampoHora(ds, "CF_HORA", QStringLiteral("24"));
        campoUsuario(ds);
        // The description column exists only when the screens supply the list of inviters.
        if (VelaLookupDataSet *invitadores = m_ctx.invitadores ? m_ctx.invitadores() : nullptr) {
            ds.createSimpleLookup(*invitadores, QStringLiteral("IV_DESCRIP"), QStringLiteral("IV_CODIGO"));
        }
    };
    m_cafInvita.alModificar = [this](VelaClientDataSet &) { abre("EditCafInvita"); };
    m_cafInvita.events().onNewRecord = [this](ClientDataSet &ds) {
        VelaLookupDataSet *invitadores = m_ctx.invitadores ? m_ctx.invitadores() : nullptr;
        // Without an inviter chosen the row names none, which the server refuses.
        cafField(ds, "IV_CODIGO")
            .setAsInteger(invitadores != nullptr && invitadores->isActive() && !invitadores->isEmpty()
                              ? cafEntero(*invitadores, "IV_CODIGO")
                              : 0);
        cafField(ds, "CF_FECHA").setAsDateTime(fechaAsistencia());
        cafField(ds, "CF_TIPO").setAsString(QStringLiteral("1"));
        cafField(ds, "CF_COMIDAS").setAsInteger(1);
        cafField(ds, "CF_REG_EXT").setAsString(QStringLiteral("N"));
    };
    // A null count reads as 0 and passes both checks; the user is stamped last, on a row already
    // accepted.
    m_cafInvita.events().beforePost = [this](ClientDataSet &ds) {
        if (cafEntero(ds, "CF_COMIDAS") < 0) {
            cafRechaza(cafField(ds, "CF_COMIDAS"), kCafInvitaNegativas);
        }
        if (cafEntero(ds, "CF_EXTRAS") < 0) {
            cafRechaza(cafField(ds, "CF_EXTRAS"), kCafExtrasNegativas);
        }
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
    };
    // Posting and deleting both save straight away, so an invitation does not wait for a later
    // send.
    m_cafInvita.events().afterPost = [this](ClientDataSet &) { cafInvitaDespuesDeGrabar(); };
    m_cafInvita.events().afterDelete = [this](ClientDataSet &) { cafInvitaDespuesDeGrabar(); };
    // An insert refused for its foreign key is explained as a missing inviter and answered with
    // Cancel. Any other error, a foreign key on an update included, goes to the general dialog.
    m_cafInvita.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        if (kind == UpdateKind::Insert && esErrorLlaveForanea(e.message)) {
            dsDialogoError(QStringLiteral("Error al ") +
                               obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                           kCafSinInvitadores);
            return ReconcileAction::Cancel;
        }
        return reconciliaErrorGeneral(row, kind, e);
    };
}

void DmCafeteria::cafInvitaDespuesDeGrabar()
{
    VelaClientDataSet &ds = m_cafInvita;
    if (ds.changeCount() <= 0) {
        return;
    }
    // Passed because the call needs it; what decides here is the answer of reconciliar, not this
    // count.
    int errores = ds.changeCount();
    const OleVariant resultado = servidor().grabaCafInvita(empresa(), ds.deltaNull(), errores);
    // Stops without reading again if the reconciliation fails, which leaves the rows as they are
    // on screen, or if the deletion took the last row and there is no key to come back to.
    if (!ds.reconciliar(resultado) || ds.isEmpty()) {
        return;
    }
    // The key is copied before refrescar, which replaces the rows it is read from. After a
    // deletion it belongs to the row that the cursor moved to.
    const QList<OleVariant> llave{OleVariant(cafTexto(ds, "IV_CODIGO")),
                                  OleVariant(cafField(ds, "CF_FECHA").asDateTime()),
                                  OleVariant(cafTexto(ds, "CF_HORA")), OleVariant(cafTexto(ds, "CF_TIPO"))};
    ds.refrescar();
    bool encontrada = false;
    // A search that throws counts as a row not found; the invitation is saved by then, so the
    // cursor simply goes to the last row.
    try {
        encontrada = ds.locate(kCafLlaveInvita, llave);
    } catch (const Error &) {
        encontrada = false;
    }
    if (!encontrada) {
        ds.last();
    }
}

// ---- The meal capture grid ----

void DmCafeteria::validaEmpleado(Field &campo, bool advierteBaja)
{
    // A null reads as 0 and is refused with the same text as a number below 1.
    const int numero = campo.isNull() ? 0 : campo.asInteger();
    if (numero < 1) {
        throw ValidationError(kCafEmpleadoCero);
    }
    VelaLookupDataSet *empleados = m_ctx.empleados ? m_ctx.empleados() : nullptr;
    QString nombre;
    // Without a list of employees, or with a blank name, the number counts as nonexistent. The
    // lookup must come before the next step, which reads the activity and leaving date from the
    // row that it leaves current in the list.
    if (empleados == nullptr || !empleados->lookupKey(QString::number(numero), QString(), nombre) ||
        nombre.trimmed().isEmpty()) {
        throw ValidationError(kCafNoExiste + QString::number(numero));
    }
    // An inactive employee is accepted if advertenciaBaja answers yes; the leaving date goes to it
    // empty when there is none.
    if (advierteBaja && cafTexto(*empleados, "CB_ACTIVO") != QLatin1String("S")) {
        const Field *baja = cafCampo(*empleados, "CB_FEC_BAJ");
        if (!m_ctx.advertenciaBaja ||
            !m_ctx.advertenciaBaja(numero, nombre,
                                   baja != nullptr && !baja->isNull() ? baja->asDateTime() : DateTime())) {
            // Refuses the number without another message, since the user has just answered the
            // warning. With no callback to ask, the number is refused as well.
            throw SilentAbort();
        }
    }
}

// Puts the name beside the number and, on a new row, fills in the values of the last row posted.
// The flag comidas chooses between the CF_ fields of the meals and the AL_ fields of the
// gatehouse.
void DmCafeteria::cambiaEmpleado(Field &campo, bool comidas)
{
    ClientDataSet &ds = campo.dataSet();
    VelaLookupDataSet *empleados = m_ctx.empleados ? m_ctx.empleados() : nullptr;
    QString nombre;
    if (empleados != nullptr && !campo.isNull()) {
        empleados->lookupKey(QString::number(campo.asInteger()), QString(), nombre);
    }
    // Written even when the lookup finds nothing, so that the name of the former employee does not
    // stay in the row.
    if (Field *prettyName = cafCampo(ds, "PRETTYNAME")) {
        prettyName->setAsString(nombre);
    }
    Field &fecha = cafField(ds, comidas ? "CF_FECHA" : "AL_FECHA");
    // A date already present marks a row filled before: correcting its employee keeps the date,
    // hour, type and count that it had.
    if (!fecha.isNull() && !fecha.asDateTime().isEmpty()) {
        return;
    }
    // After a row posted at "1230" with type 2 and 3 meals, the next row gets that date, that
    // hour, type 2 and 3 meals as soon as its employee is entered. An empty last hour leaves the
    // hour alone.
    fecha.setAsDateTime(m_ultimaFecha);
    if (!m_ultimaHora.isEmpty()) {
        cafField(ds, comidas ? "CF_HORA" : "AL_HORA").setAsString(m_ultimaHora);
    }
    if (comidas) {
        cafField(ds, "CF_TIPO").setAsString(m_ultimoTipo);
        cafField(ds, "COMIDAS").setAsInteger(m_ultimaComidas);
    }
}

void DmCafeteria::instalaCaptura()
{
    m_comidas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidor().getComidas(empresa(), fechaAsistencia(), m_soloAltas).toByteArray());
    };
    // Each opening starts from the default date, type 1 and one meal; afterPost replaces them with
    // what the user last stored.
    m_comidas.events().beforeOpen = [this](ClientDataSet &) {
        m_ultimaFecha = fechaDefault();
        m_ultimoTipo = QStringLiteral("1");
        m_ultimaComidas = 1;
    };
    m_comidas.alCrearCampos = [this](VelaClientDataSet &ds) {
        cafCampoHora(ds, "CF_HORA", QStringLiteral("48"));
        ds.maskNumerico(QStringLiteral("COMIDAS"), QStringLiteral("#,0.00"));
        if (Field *empleado = cafCampo(ds, "CB_CODIGO")) {
            // With true the employee check also warns about an employee who has left, and the
            // change handler fills the meal fields.
            empleado->events().onValidate = [this](Field &f) { validaEmpleado(f, true); };
            empleado->events().onChange = [this](Field &f) { cambiaEmpleado(f, true); };
        }
        if (Field *tipo = cafCampo(ds, "CF_TIPO")) {
            // Checks the type as it is typed; beforePost is then left with the case of a type
            // never entered, which reads as 0.
            tipo->events().onValidate = [](Field &f) {
                const int valor = f.isNull() ? 0 : f.asInteger();
                if (valor < 1 || valor > 9) {
                    throw ValidationError(kCafTipoCaptura);
                }
            };
        }
    };
    // The date is left empty here: cambiaEmpleado takes an empty date as the sign of a new row and
    // fills the rest.
    m_comidas.events().onNewRecord = [this](ClientDataSet &ds) {
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
        cafField(ds, "CF_REG_EXT").setAsString(QStringLiteral("N"));
        // The rule of a captured meal is none, as the server would store it.
        cafField(ds, "CL_CODIGO").setAsString(QStringLiteral("0"));
    };
    m_comidas.events().afterEdit = [this](ClientDataSet &ds) {
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
    };
    // Follows the order employee, date, count, type, and stops at the first one missing. A count
    // of 0 is refused here, although the daily set accepts it.
    m_comidas.events().beforePost = [](ClientDataSet &ds) {
        if (cafEntero(ds, "CB_CODIGO") == 0) {
            cafRechaza(cafField(ds, "CB_CODIGO"), kCafEmpleadoVacio);
        }
        Field &fecha = cafField(ds, "CF_FECHA");
        if (fecha.isNull() || fecha.asDateTime().isEmpty()) {
            cafRechaza(fecha, kCafFechaVacia);
        }
        if (cafEntero(ds, "COMIDAS") <= 0) {
            cafRechaza(cafField(ds, "COMIDAS"), kCafFaltaCantidad);
        }
        if (cafEntero(ds, "CF_TIPO") == 0) {
            cafRechaza(cafField(ds, "CF_TIPO"), kCafFaltaTipo);
        }
    };
    // The values are remembered once the row is stored, so a refused row does not change what the
    // next one proposes.
    m_comidas.events().afterPost = [this](ClientDataSet &ds) {
        m_ultimaFecha = cafField(ds, "CF_FECHA").asDateTime();
        m_ultimaHora = cafTexto(ds, "CF_HORA");
        m_ultimoTipo = cafTexto(ds, "CF_TIPO");
        m_ultimaComidas = cafEntero(ds, "COMIDAS");
    };
    // The whole grid goes in one delta, deletions included, when the set is asked to send.
    m_comidas.alEnviarDatos = [this](VelaClientDataSet &ds) {
        envia(ds, &APIClienteCafeteria::grabaComidas, kEntidadComidas);
    };
    // A repeated key gets a text naming the employee, the date and the type; other errors keep
    // their usual text. The key fields go along so that reconciliaError can identify the row.
    m_comidas.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                 const ReconcileError &e) {
        const QString mensaje = esErrorLlavePrimaria(e.message)
                                    ? kCafComidaRepetida.arg(cafEntero(row, "CB_CODIGO"))
                                          .arg(fechaCorta(cafField(row, "CF_FECHA").asDateTime()))
                                          .arg(cafEntero(row, "CF_TIPO"))
                                    : mensajeErrorReconcilia(e);
        return m_comidas.reconciliaError(row, kind, e, kCafLlaveComidas, mensaje);
    };
}

// Copies the captured count of each row into the meals or into the extras. With comidas false, a
// row with COMIDAS 3 gets CF_EXTRAS 3, and its CF_COMIDAS becomes 0 if it was null and otherwise
// keeps its value.
void DmCafeteria::setClaseComidas(bool comidas)
{
    ClientDataSet::ControlsDisabled apagados(m_comidas);
    // The row being edited is posted first, so that its count takes part in the walk.
    m_comidas.postData();
    if (!m_comidas.isActive() || m_comidas.isEmpty()) {
        return;
    }
    // The fields are taken once: each one reads the current row, so they follow the cursor through
    // the loop.
    const Field &cuantas = cafField(m_comidas, "COMIDAS");
    Field &destino = cafField(m_comidas, comidas ? "CF_COMIDAS" : "CF_EXTRAS");
    Field &otra = cafField(m_comidas, comidas ? "CF_EXTRAS" : "CF_COMIDAS");
    for (m_comidas.first(); !m_comidas.eof(); m_comidas.next()) {
        // Every pass runs the set's own events: the user is stamped, the row checked and its
        // values remembered, so the next new row proposes those of the last row walked. A refused
        // row ends the walk by exception.
        m_comidas.edit();
        destino.setAsInteger(cuantas.isNull() ? 0 : cuantas.asInteger());
        if (otra.isNull()) {
            otra.setAsInteger(0);
        }
        m_comidas.post();
    }
}

void DmCafeteria::editarGridComidas(bool soloAltas)
{
    // Set before the form opens, because the grid's alAdquirirDatos reads it when it asks for the
    // rows.
    m_soloAltas = soloAltas;
    if (m_ctx.lookupComidas) {
        m_ctx.lookupComidas(true);
    }
    // Puts the lookup and the flag back on every way out, an exception from the form included.
    // That happens after abre returns, so the form must have read its rows by then.
    const auto restablece = qScopeGuard([this] {
        if (m_ctx.lookupComidas) {
            m_ctx.lookupComidas(false);
        }
        m_soloAltas = false;
    });
    abre("GridComidas");
}

// ---- Gatehouse ----

void DmCafeteria::instalaCaseta()
{
    m_casDiarias.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidor()
                       .getCasDiarias(empresa(), m_ctx.empleado ? m_ctx.empleado() : 0, fechaAsistencia())
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    };
    m_casDiarias.alCrearCampos = [this](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("AL_FECHA"));
        cafCampoHora(ds, "AL_HORA", QStringLiteral("48"));
        cafCampoEntrada(ds);
        campoUsuario(ds);
    };
    m_casDiarias.alModificar = [this](VelaClientDataSet &) { abre("EditCasDiarias"); };
    m_casDiarias.events().onNewRecord = [this](ClientDataSet &ds) {
        cafField(ds, "CB_CODIGO").setAsInteger(m_ctx.empleado ? m_ctx.empleado() : 0);
        cafField(ds, "AL_FECHA").setAsDateTime(fechaAsistencia());
        cafField(ds, "AL_ENTRADA").setAsString(QStringLiteral("S"));
    };
    // A record saved from this screen is stamped with the user and with AL_OK_MAN "S"; the hour is
    // then required, because onNewRecord proposes none.
    m_casDiarias.events().beforePost = [this](ClientDataSet &ds) {
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
        cafField(ds, "AL_OK_MAN").setAsString(QStringLiteral("S"));
        if (cafTexto(ds, "AL_HORA").trimmed().isEmpty()) {
            cafRechaza(cafField(ds, "AL_HORA"), kCafHoraRegistroVacia);
        }
    };
    // Shared by post and delete, so each change goes to the server at once, and a save without
    // errors announces kEntidadCaseta.
    const auto grabaDiarias = [this](ClientDataSet &) {
        envia(m_casDiarias, &APIClienteCafeteria::grabaCasDiarias, kEntidadCaseta);
    };
    m_casDiarias.events().afterPost = grabaDiarias;
    m_casDiarias.events().afterDelete = grabaDiarias;
    m_casDiarias.events().onReconcileError = &reconciliaErrorGeneral;

    m_caseta.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidor().getCaseta(empresa(), fechaAsistencia(), m_soloAltas).toByteArray());
    };
    // This grid has no type or count to propose, so just the date is reset.
    m_caseta.events().beforeOpen = [this](ClientDataSet &) { m_ultimaFecha = fechaDefault(); };
    m_caseta.alCrearCampos = [this](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("AL_FECHA"));
        cafCampoHora(ds, "AL_HORA", QStringLiteral("48"));
        cafCampoEntrada(ds);
        if (Field *empleado = cafCampo(ds, "CB_CODIGO")) {
            // With false an employee who has left is accepted without a warning, and the change
            // handler fills the AL_ fields with no type or count.
            empleado->events().onValidate = [this](Field &f) { validaEmpleado(f, false); };
            empleado->events().onChange = [this](Field &f) { cambiaEmpleado(f, false); };
        }
    };
    // As in the meal grid, the date stays empty so that cambiaEmpleado knows the row is new.
    m_caseta.events().onNewRecord = [this](ClientDataSet &ds) {
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
        cafField(ds, "AL_OK_MAN").setAsString(QStringLiteral("S"));
        cafField(ds, "AL_ENTRADA").setAsString(QStringLiteral("S"));
    };
    m_caseta.events().afterEdit = [this](ClientDataSet &ds) {
        cafField(ds, "US_CODIGO").setAsInteger(usuario());
    };
    // Stops at the first value missing, in the order employee, date, hour, entry or exit.
    m_caseta.events().beforePost = [](ClientDataSet &ds) {
        if (cafEntero(ds, "CB_CODIGO") == 0) {
            cafRechaza(cafField(ds, "CB_CODIGO"), kCafEmpleadoVacio);
        }
        Field &fecha = cafField(ds, "AL_FECHA");
        if (fecha.isNull() || fecha.asDateTime().isEmpty()) {
            cafRechaza(fecha, kCafFechaVacia);
        }
        if (cafTexto(ds, "AL_HORA").trimmed().isEmpty()) {
            cafRechaza(cafField(ds, "AL_HORA"), kCafHoraRegistroVacia);
        }
        if (cafTexto(ds, "AL_ENTRADA").trimmed().isEmpty()) {
            cafRechaza(cafField(ds, "AL_ENTRADA"), kCafTipoChecadaVacio);
        }
    };
    // The date and hour stored here are the ones that cambiaEmpleado proposes for the next row.
    m_caseta.events().afterPost = [this](ClientDataSet &ds) {
        m_ultimaFecha = cafField(ds, "AL_FECHA").asDateTime();
        m_ultimaHora = cafTexto(ds, "AL_HORA");
    };
    // A deletion goes with the grid's OK, together with its other changes.
    m_caseta.alEnviarDatos = [this](VelaClientDataSet &ds) {
        envia(ds, &APIClienteCafeteria::grabaCaseta, kEntidadCaseta);
    };
    // A repeated key is explained with the employee and the date; any other error keeps its usual
    // text.
    m_caseta.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                const ReconcileError &e) {
        const QString mensaje = esErrorLlavePrimaria(e.message)
                                    ? kCafChecadaRepetida.arg(cafEntero(row, "CB_CODIGO"))
                                          .arg(fechaCorta(cafField(row, "AL_FECHA").asDateTime()))
                                    : mensajeErrorReconcilia(e);
        return m_caseta.reconciliaError(row, kind, e, kCafLlaveCaseta, mensaje);
    };
}

void DmCafeteria::editarGridCaseta(bool soloAltas)
{
    // The same flag as the meal grid's, read by m_caseta when it fetches its rows and lowered
    // again once the form returns.
    m_soloAltas = soloAltas;
    const auto restablece = qScopeGuard([this] {
        if (m_ctx.lookupComidas) {
            m_ctx.lookupComidas(false);
        }
        m_soloAltas = false;
    });
    abre("GridCaseta");
}

// Goes in two steps, from the employee to the shift of that date and from the shift to its
// schedule. Without the first callback the second one gets an empty shift.
QString DmCafeteria::obtieneHorario(int empleado, DateTime fecha)
{
    const QString turno = m_ctx.turnoEmpleado ? m_ctx.turnoEmpleado(empleado, fecha) : QString();
    return m_ctx.horarioTurno ? m_ctx.horarioTurno(turno, fecha) : QString();
}

// Puts into the row the time that the employee's schedule sets for this tipo, and returns it. When
// there is none, the row is not touched and the result is empty.
QString DmCafeteria::getHoraEntSalEmp(ClientDataSet &dataSet, int empleado, DateTime fecha, int tipo)
{
    QString checada;
    // checada serves both outcomes: the time when the callback answers true, the text handed to
    // the error callback when it answers false.
    if (m_ctx.checadaPuntual && m_ctx.checadaPuntual(obtieneHorario(empleado, fecha), tipo, checada)) {
        return registrarCasetaPuntual(dataSet, checada);
    }
    if (m_ctx.error) {
        m_ctx.error(kCafErrorTurno, checada);
    }
    return QString();
}

// Leaves the row in edit, with the hour written but not posted; posting is up to the caller.
QString DmCafeteria::registrarCasetaPuntual(ClientDataSet &dataSet, const QString &hora)
{
    // A row already in edit or insert is used as it is, so that the values typed so far remain.
    if (!cafEditando(dataSet)) {
        dataSet.edit();
    }
    Field &campo = cafField(dataSet, "AL_HORA");
    campo.setAsString(normalizaHora(hora.trimmed()));
    // Read back from the field, so the caller gets the hour as it was stored, after normalizaHora,
    // and not the text it passed.
    return campo.asString();
}

} // namespace cardo
