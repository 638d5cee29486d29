/*
 * Works out and checks the identifiers of the employee record that is open in the module: social
 * security check digit, R.F.C., C.U.R.P., account numbers and company e-mail. The calculations
 * read the current fields, throw a ValidationError if the data is not enough, and only then put
 * the record in edit mode and write the result. Account and e-mail checks ask the server and show
 * its message in a dialog. Methods that need the record get it through registro, which throws when
 * none is open; none of them posts the record.
 */
#include "recursos/identificadores_empleado.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/identificadores.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

namespace {

// Texts with %1 or %2 are templates; the marks are filled in where the message is raised.
const QString kIdeNssCorto = QString::fromUtf8(
    "Para Calcular el Dígito Verificador, el Número de Seguro Social debe tener 10 Dígitos");
const QString kIdeNssCalculado = QString::fromUtf8("El Dígito Verificador ya Está Calculado");
const QString kIdeNssIncorrecto =
    QString::fromUtf8("El Dígito Verificador del Número de Seguro Social no es correcto: para %1 es %2");
const QString kIdeNssLargo =
    QString::fromUtf8("El Número de Seguro Social no puede tener más de 11 Dígitos (tiene %1)");
const QString kIdeNssLetras = QString::fromUtf8("El Número de Seguro Social sólo puede tener dígitos");
const QString kIdeRfcFaltan =
    QString::fromUtf8("Para Calcular el R.F.C. se requieren el Nombre y la Fecha de Nacimiento");
const QString kIdeCurpFaltan = QString::fromUtf8(
    "Para Calcular la C.U.R.P. se requieren el Nombre, la Fecha de Nacimiento, el Sexo y la Entidad de "
    "Nacimiento");
const QString kIdeCuentaVacia =
    QString::fromUtf8("Número de %1 está vacío, captúrelo y presione de nuevo el botón para verificar que "
                      "no pertenezca a otro empleado");
const QString kIdeCuentaCorrecta =
    QString::fromUtf8("Número Correcto, no se tienen empleados que tengan ese número de %1");
const QString kIdeSinRegistro = QString::fromUtf8("No hay un registro de empleado abierto");

// The account fields and their names in messages.
struct IdeCuenta
{
    const char *campo;
    const char *nombre;
};
// Field names are plain ASCII and read as Latin-1, while the names for messages hold accents and
// must be read as UTF-8. A field missing from this table is rejected by validaBancaElectronica.
const IdeCuenta kIdeCuentas[] = {
    {"CB_BAN_ELE", "Banca Electrónica"},
    {"CB_CTA_GAS", "Cuenta de Tarjeta Gasolina"},
    {"CB_CTA_VAL", "Cuenta de Tarjeta Despensa"},
    {"CB_FONACOT", "Número FONACOT"},
};

// Null and empty both become an empty string, so a change from one to the other does not count as
// a change of value.
QString ideValor(const OleVariant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// The answer of an e-mail operation of the server: its "ERRROR" and "MENSAJE".
struct IdeRespuestaCorreo
{
    bool error = false;
    QString mensaje;
};

IdeRespuestaCorreo ideRespuestaCorreo(const OleVariant &valores)
{
    VelaParams respuesta;
    respuesta.setVarValues(valores);
    // The key is matched with three R's, as the server's answer spells it.
    const int e = respuesta.indexOf(QStringLiteral("ERRROR"));
    const int m = respuesta.indexOf(QStringLiteral("MENSAJE"));
    // An answer without the error flag can't be judged, so it throws instead of passing for a
    // success. A missing message is tolerated and read as empty.
    if (e < 0) {
        throw Error(QString::fromUtf8("La respuesta del servidor al correo empresarial no trae ERRROR"));
    }
    return {respuesta.at(e).value.toBool(), m < 0 ? QString() : ideValor(respuesta.at(m).value)};
}

} // namespace

IdentificadoresEmpleado::IdentificadoresEmpleado(DmRecursos &dm)
    : m_dm(dm)
{}

IdentificadoresEmpleado::~IdentificadoresEmpleado() = default;

// Ignores case, so "cb_fonacot" finds "Número FONACOT". An empty result means that the field is
// not an account field.
QString IdentificadoresEmpleado::nombreCuenta(const QString &campo)
{
    for (const IdeCuenta &c : kIdeCuentas) {
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(c.nombre);
        }
    }
    return QString();
}

// The single gate to the employee record: absent and closed data sets give the same error, so
// callers can use the reference without checking.
VelaClientDataSet &IdentificadoresEmpleado::registro() const
{
    VelaClientDataSet *ds = m_dm.cdsDatosEmpleado();
    if (ds == nullptr || !ds->isActive()) {
        throw Error(kIdeSinRegistro);
    }
    return *ds;
}

// Calling edit only when needed keeps changes the user has already typed in an open edit.
VelaClientDataSet &IdentificadoresEmpleado::registroEditable() const
{
    VelaClientDataSet &ds = registro();
    if (!ds.isEditing()) {
        ds.edit();
    }
    return ds;
}

// Only a number of exactly 10 digits gets through to the write. Characters are checked before
// length, so "12A" is reported for its letter and not for being short; blanks around the number
// are dropped, and an empty text is reported as short.
void IdentificadoresEmpleado::modificaDigitoVerificador(const QString &segSoc)
{
    const QString nss = segSoc.trimmed();
    for (const QChar c : nss) {
        // Compares with 0 to 9 directly, so digits of other scripts are refused too.
        if (c < u'0' || c > u'9') {
            throw ValidationError(kIdeNssLetras);
        }
    }
    if (nss.size() < 10) {
        throw ValidationError(kIdeNssCorto);
    }
    if (nss.size() > 11) {
        throw ValidationError(kIdeNssLargo.arg(nss.size()));
    }
    // Eleven digits end in a message either way and the record stays untouched: the last digit is
    // right and nothing is left to do, or it is wrong and the message shows the first 10 digits
    // with the digit expected.
    if (nss.size() == 11) {
        if (validaDigitoNSS(nss)) {
            throw ValidationError(kIdeNssCalculado);
        }
        throw ValidationError(kIdeNssIncorrecto.arg(nss.left(10), calculaDigitoNSS(nss)));
    }
    // Ten digits plus the calculated one give the 11 that are stored.
    const QString completo = nss + calculaDigitoNSS(nss);
    registroEditable().field(QStringLiteral("CB_SEGSOC")).setAsString(completo);
}

void IdentificadoresEmpleado::calculaRFC()
{
    VelaClientDataSet &ds = registro();
    // The cardo:: prefix is required: inside the class the plain name would find this method, not
    // the free function that does the calculation.
    const QString rfc = cardo::calculaRFC(ds.field(QStringLiteral("CB_APE_PAT")).asString(),
                                          ds.field(QStringLiteral("CB_APE_MAT")).asString(),
                                          ds.field(QStringLiteral("CB_NOMBRES")).asString(),
                                          ds.field(QStringLiteral("CB_FEC_NAC")).asDateTime());
    // Checked before registroEditable, so a failed calculation does not leave the record in edit
    // mode.
    if (rfc.isEmpty()) {
        throw ValidationError(kIdeRfcFaltan);
    }
    registroEditable().field(QStringLiteral("CB_RFC")).setAsString(rfc);
}

void IdentificadoresEmpleado::calculaCURP()
{
    VelaClientDataSet &ds = registro();
    const ContextoRecursos &c = m_dm.contexto();
    const QString entidad = ds.field(QStringLiteral("CB_ENT_NAC")).asString();
    // The state code comes from a session hook. Without the hook or with a blank birthplace it
    // stays empty and is passed on like that to the calculation.
    const QString estado = c.estadoCURP && !entidad.trimmed().isEmpty() ? c.estadoCURP(entidad) : QString();
    const QString curp = cardo::calculaCURP(ds.field(QStringLiteral("CB_APE_PAT")).asString(),
                                            ds.field(QStringLiteral("CB_APE_MAT")).asString(),
                                            ds.field(QStringLiteral("CB_NOMBRES")).asString(),
                                            ds.field(QStringLiteral("CB_FEC_NAC")).asDateTime(),
                                            ds.field(QStringLiteral("CB_SEXO")).asString(), estado);
    if (curp.isEmpty()) {
        throw ValidationError(kIdeCurpFaltan);
    }
    registroEditable().field(QStringLiteral("CB_CURP")).setAsString(curp);
}

// Meant for a button: the user gets a dialog for a blank number, for a number that is taken and
// for one that is free. A field outside the account table is a caller's mistake and throws
// instead.
void IdentificadoresEmpleado::validaBancaElectronica(const QString &titulo, const QString &banca,
                                                     const QString &campo)
{
    const QString nombre = nombreCuenta(campo);
    if (nombre.isEmpty()) {
        throw Error(QString::fromUtf8("%1 no es un campo de cuenta del empleado").arg(campo));
    }
    if (banca.trimmed().isEmpty()) {
        dsDialogoInformacion(titulo, kIdeCuentaVacia.arg(nombre));
        return;
    }
    // When the number is taken, the called method has already shown the error, so only the good
    // news is given here.
    if (!validacionForzadaCuenta(titulo, banca, campo)) {
        dsDialogoInformacion(titulo, kIdeCuentaCorrecta.arg(nombre));
    }
}

// True means that the number was found and the user has been told; false is silent. The employee's
// own number goes along with the query, and the server supplies the message.
bool IdentificadoresEmpleado::validacionForzadaCuenta(const QString &titulo, const QString &banca,
                                                      const QString &campo)
{
    const int empleado = registro().field(QStringLiteral("CB_CODIGO")).asInteger();
    QString mensaje;
    if (!m_dm.servidor().existeBancaElectronica(m_dm.empresa(), banca.trimmed(), empleado, mensaje, campo)) {
        return false;
    }
    dsDialogoError(titulo, mensaje);
    return true;
}

// Has three outcomes: false lets the caller go on, true reports an error already shown, and
// SilentAbort stops the operation.
bool IdentificadoresEmpleado::validarEmailEmpresarial(const QString &titulo, const QString &email)
{
    const Field &correo = registro().field(QStringLiteral("CB_E_INSTI"));
    // Compares the record's field with the value it had when read, not with the email argument, so
    // an address left as it was costs no server call.
    if (ideValor(correo.oldValue()) == ideValor(correo.value())) {
        return false;
    }
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("CB_CODIGO"),
                          registro().field(QStringLiteral("CB_CODIGO")).asInteger());
    parametros.addString(QStringLiteral("CB_E_INSTI"), email);
    parametros.addVariant(QStringLiteral("EMPRESA_EMPLEADO"), m_dm.empresa());
    const IdeRespuestaCorreo r = ideRespuestaCorreo(
        m_dm.servidor().validarEmailEmpresarialBidireccional(m_dm.empresa(), parametros.varValues()));
    if (r.error) {
        dsDialogoError(titulo, r.mensaje);
        return true;
    }
    // A message without the error flag also stops the save. It has just been shown, hence the
    // abort that carries no text of its own.
    if (!r.mensaje.isEmpty()) {
        dsDialogoError(titulo, r.mensaje);
        throw SilentAbort();
    }
    return false;
}

// A refusal by the server leaves as an Error with its message, so a normal return means the server
// flagged no error, and the value is false. The user number is sent as 0 when the session gives
// none.
bool IdentificadoresEmpleado::guardarEmailEmpresarial(const QString &email)
{
    VelaParams parametros;
    parametros.addInteger(QStringLiteral("CB_CODIGO"),
                          registro().field(QStringLiteral("CB_CODIGO")).asInteger());
    parametros.addInteger(QStringLiteral("USUARIO"), m_dm.contexto().usuario ? m_dm.contexto().usuario() : 0);
    parametros.addString(QStringLiteral("CB_E_INSTI"), email);
    const IdeRespuestaCorreo r = ideRespuestaCorreo(
        m_dm.servidor().guardarEmailEmpresarialBidireccional(m_dm.empresa(), parametros.varValues()));
    if (r.error) {
        throw Error(r.mensaje);
    }
    return r.error;
}

// The identifiers install no data set handlers: the pages and the hire form call them.
void instalaIdentificadoresEmpleado(DmRecursos &dm)
{
    // Keeps the signature shared with the other installers; the cast marks the parameter as unused
    // on purpose.
    static_cast<void>(dm);
}

} // namespace cardo
