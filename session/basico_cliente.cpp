/*
 * Keeps the state of a client session in step with the login server: who is logged in, which
 * company row is current, the record sent with company calls, the access rights and the settings.
 * A login fills the user row and its number; initCompany and findCompany then place the cursor of
 * the company list, setCompany copies that row into m_empresa, and cargaArregloDerechos loads the
 * rights of the user's group there. Several answers are read from the user and company cursors on
 * demand, so moving a cursor changes them. Failures of the login and settings calls end in
 * muestraExcepcion, while the company and pass-through queries let theirs reach the caller.
 */
#include "session/basico_cliente.h"

#include "session/login_anticipado.h"

#include "foundation/cifrado.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/os_utils.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/login/login_valores.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/crea_servidor_rest_api.h"
#include "session/vela_client_registry.h"

#include <QDir>
#include <QRandomGenerator>

namespace cardo {

namespace {

// Takes a reply of the login sent ahead; nothing when there is none for this call. The login goes
// once all its replies are taken or one was not.
template <typename Toma>
auto basicoTomaAnticipado(std::unique_ptr<LoginAnticipado> &anticipado, Toma toma)
    -> decltype(toma(*anticipado))
{
    // An empty optional sends the caller on to the server, so a session without a login sent ahead
    // takes the ordinary path.
    if (!anticipado) {
        return std::nullopt;
    }
    // The reply is taken before pendiente() is asked, because taking it can be what leaves nothing
    // pending. After the reset the shared pointer is empty and later calls go to the server.
    auto respuesta = toma(*anticipado);
    if (!anticipado->pendiente()) {
        anticipado.reset();
    }
    return respuesta;
}

const QString kBasicoCmCodigo = QStringLiteral("CM_CODIGO");
const QString kBasicoCmNombre = QStringLiteral("CM_NOMBRE");
const QString kBasicoUsCodigo = QStringLiteral("US_CODIGO");
const QString kBasicoGrCodigo = QStringLiteral("GR_CODIGO");

// The levels of a CM_NIVEL0 list, blanks around each dropped and empty items left out.
QStringList basicoNiveles(const QString &lista)
{
    // For example " 01, ,02 " gives "01" and "02". A text of blanks and commas gives no levels at
    // all, which the callers read as neither a single level nor several.
    QStringList niveles;
    for (const QString &item : lista.split(QLatin1Char(','))) {
        const QString nivel = item.trimmed();
        if (!nivel.isEmpty()) {
            niveles.append(nivel);
        }
    }
    return niveles;
}

// A column missing from the packet reads as an empty text, so the caller cannot tell it from an
// empty value.
QString basicoTexto(const ClientDataSet &dataSet, const QString &campo)
{
    const Field *field = dataSet.findField(campo);
    return field ? field->asString() : QString();
}

// A missing column and a null both read as 0, which for a user number, a group or a password
// minimum means none.
int basicoEntero(const ClientDataSet &dataSet, const QString &campo)
{
    const Field *field = dataSet.findField(campo);
    return field && !field->isNull() ? field->asInteger() : 0;
}

// A settings array of the server: one dimension with exactly `elementos` elements.
void basicoRevisaArreglo(const OleVariant &valores, int elementos, const char *nombre)
{
    // The bounds are asked only once the value is known to be an array of one dimension. The size
    // comes from both bounds, so 0 to 8 and 1 to 9 each count as nine elements (9 - 1 + 1).
    if (!valores.isArray() || valores.dimCount() != 1 ||
        valores.highBound() - valores.lowBound() + 1 != elementos) {
        throw Error(
            QStringLiteral("El arreglo de %1 que envió el servidor no es válido: debe tener %2 elementos")
                .arg(QString::fromUtf8(nombre))
                .arg(elementos));
    }
}

// The index counts from 0 whatever the low bound is: with bounds 1 to 9, index 0 reads at(1). The
// range is not checked here, so basicoRevisaArreglo has to run first.
OleVariant basicoElemento(const OleVariant &valores, int indice)
{
    return valores.at(valores.lowBound() + indice);
}

// Loads a user row packet into a data set, replacing what it held.
void basicoCargaPaquete(VelaClientDataSet &dataSet, const OleVariant &datos)
{
    // The type is checked before setData, so a reply of another type raises while the data set
    // still holds its former rows.
    if (!datos.isByteArray()) {
        throw Error(QStringLiteral("Los datos del usuario que envió el servidor no son válidos"));
    }
    dataSet.setData(datos.toByteArray());
}

} // namespace

BasicoCliente::BasicoCliente(QObject *parent)
    : QObject(parent)
{
    m_cdsUsuario.setName(QStringLiteral("cdsUsuario"));
    m_cdsCompany.setName(QStringLiteral("cdsCompany"));
    m_cdsUsuarioAutorizaConcepto.setName(QStringLiteral("cdsUsuarioAutorizaConcepto"));
}

// Defined here and not in the header because the header only declares LoginAnticipado, and the
// unique_ptr member needs the complete type to delete it.
BasicoCliente::~BasicoCliente() = default;

// Replaces the replies still waiting, if there were some; a null pointer makes the following calls
// ask the server.
void BasicoCliente::setLoginAnticipado(std::unique_ptr<LoginAnticipado> anticipado)
{
    m_loginAnticipado = std::move(anticipado);
}

// ---- Facades ----

APICliente *BasicoCliente::creaServidorRestApi(const QUuid &classId)
{
    // The namespace qualifier is needed: without it the name would find this same member and the
    // call would recurse without end.
    return cardo::creaServidorRestApi(classId);
}

APIClienteLogin &BasicoCliente::servidor() const
{
    return APIClienteLogin::getSingleton();
}

// ---- Company list and open company ----

int BasicoCliente::initCompany()
{
    // An open list that is not stale is kept, so repeated calls cost no server trip. The list
    // depends on m_usuario and m_tipoCompany, but a change of either does not by itself cause a
    // reload here.
    if (!m_cdsCompany.isActive() || m_cdsCompany.hayQueRefrescar()) {
        const OleVariant lista = servidor().getCompanys(m_usuario, int(m_tipoCompany));
        if (!lista.isByteArray()) {
            throw Error(QStringLiteral("La lista de empresas que envió el servidor no es válida"));
        }
        m_cdsCompany.setData(lista.toByteArray());
        // The index by name is set before first(), so a freshly loaded list starts at the first
        // company in name order.
        m_cdsCompany.setIndexFieldNames(kBasicoCmNombre);
        m_cdsCompany.first();
        m_cdsCompany.resetDataChange();
    }
    // The code is read before the filter is removed and located again afterwards, so the cursor
    // ends on the same company even if dropping the filter moves it. With the filter off,
    // recordCount covers the whole list.
    const QString codigo = compania();
    m_cdsCompany.setFiltered(false);
    findCompany(codigo);
    return m_cdsCompany.recordCount();
}

bool BasicoCliente::findCompany(const QString &codigo)
{
    // A closed list answers false without being searched. A hit moves the cursor, and with it what
    // compania(), confidencialidad() and setCompany() read.
    return m_cdsCompany.isActive() && m_cdsCompany.locate(kBasicoCmCodigo, QVariant(codigo));
}

OleVariant BasicoCliente::getEmpresas() const
{
    return servidor().getCompanys(0, 0);
}

DatosCompania BasicoCliente::getDatosEmpresaActiva() const
{
    if (!m_cdsCompany.isActive() || m_cdsCompany.isEmpty()) {
        return {};
    }
    return {basicoTexto(m_cdsCompany, kBasicoCmCodigo), basicoTexto(m_cdsCompany, kBasicoCmNombre)};
}

OleVariant BasicoCliente::buildEmpresa(const ClientDataSet &dataSet) const
{
    // The bounds run from 0 to kEmpresaElementos - 1, that is 0 to 7, one place for each position
    // of IndiceEmpresa. The order is a contract with the server, so a new element goes just before
    // kEmpresaElementos.
    OleVariant record = OleVariant::createArray(0, kEmpresaElementos - 1);
    record.setAt(kEmpresaDatos, OleVariant(basicoTexto(dataSet, QStringLiteral("CM_DATOS"))));
    record.setAt(kEmpresaUsuarioDb, OleVariant(basicoTexto(dataSet, QStringLiteral("CM_USRNAME"))));
    record.setAt(kEmpresaPasswordDb, OleVariant(basicoTexto(dataSet, QStringLiteral("CM_PASSWRD"))));
    // User, group and application come from the session and not from the row. They are the values
    // of this moment: after a login or a change of application the record stays as it was until it
    // is built again.
    record.setAt(kEmpresaUsuario, OleVariant(m_usuario));
    record.setAt(kEmpresaNivel0, OleVariant(basicoTexto(dataSet, QStringLiteral("CM_NIVEL0"))));
    record.setAt(kEmpresaCodigo, OleVariant(basicoTexto(dataSet, kBasicoCmCodigo)));
    record.setAt(kEmpresaGrupo, OleVariant(getGrupoActivo()));
    record.setAt(kEmpresaApplicationId, OleVariant(m_applicationID));
    return record;
}

OleVariant BasicoCliente::setCompany()
{
    // The names table is dropped here so that the next nombreUsuario asks again. checkVersion
    // passes through this method too, so it has the same effect.
    olvidaNombresUsuarios();
    m_empresa = buildEmpresa(m_cdsCompany);
    return m_empresa;
}

// Follows the cursor of the company list, whereas m_empresa stays as setCompany last built it;
// after moving the cursor the two can name different companies until setCompany runs again.
QString BasicoCliente::compania() const
{
    return m_cdsCompany.isActive() && !m_cdsCompany.isEmpty() ? basicoTexto(m_cdsCompany, kBasicoCmCodigo)
                                                              : QString();
}

// Does nothing at this level: a derived session may override it, and m_empresa and
// m_empresaAbierta keep their values.
void BasicoCliente::cierraEmpresa() {}

// ---- Confidentiality ----

QString BasicoCliente::confidencialidad() const
{
    // A closed or empty list gives the same empty text as a company without levels, so callers
    // that need to tell them apart must check compania() as well.
    return m_cdsCompany.isActive() && !m_cdsCompany.isEmpty()
               ? basicoTexto(m_cdsCompany, QStringLiteral("CM_NIVEL0"))
               : QString();
}

QString BasicoCliente::confidencialidadListaIN() const
{
    const QString niveles = confidencialidad();
    // A blank list gives an empty text instead of a condition, because an empty text is how
    // callers learn that there is no restriction.
    return niveles.trimmed().isEmpty() ? QString() : listaConfidencialidadIN(niveles);
}

QString BasicoCliente::confidencialidadDefault() const
{
    // Counts the cleaned levels and not the commas: "01," has one level and answers "01", while
    // "01,02" answers an empty text, the same as no levels. esMultipleConfidencialidad tells those
    // two cases apart.
    const QStringList niveles = basicoNiveles(confidencialidad());
    return niveles.size() == 1 ? niveles.first() : QString();
}

bool BasicoCliente::esMultipleConfidencialidad() const
{
    return basicoNiveles(confidencialidad()).size() > 1;
}

void BasicoCliente::setCacheLookup()
{
    VelaClientRegistry *registro = clientRegistry();
    if (!registro) {
        return;
    }
    // The company is set before the settings are read, since the cache flags and folders asked for
    // below are those of the open company.
    registro->setCompania(compania());
    if (registro->cacheActive()) {
        const QString titulo = QStringLiteral("Tablas Temporales");
        const QString noEncontro = QString::fromUtf8("No Se Encontró El Directorio: ");
        // The system folder matters only while its own cache is on. It is checked inside the
        // general cache's branch, so with the general cache off neither folder is looked at.
        if (registro->cacheSistemaActive() && !QDir(registro->cacheSistemaFolder()).exists()) {
            registro->setCacheSistemaActive(false);
            dsDialogoError(titulo, noEncontro + registro->cacheSistemaFolder() + QLatin1Char('\n') +
                                       QStringLiteral("Se Desactivaran Las Tablas Temporales de Sistema"));
        }
        if (!QDir(registro->cacheFolder()).exists()) {
            registro->setCacheActive(false);
            dsDialogoError(titulo, noEncontro + registro->cacheFolder() + QLatin1Char('\n') +
                                       QStringLiteral("Se Desactivaran Las Tablas Temporales"));
        }
    }
    // Copied after the folder checks, so the data sets see a cache just switched off as off. The
    // globals are shared by the data sets of the whole program and not just by this session's.
    // Without a registry they are left untouched.
    VelaDataSetGlobals &globales = VelaClientDataSet::globales();
    globales.cacheActivo = registro->cacheActive();
    globales.carpetaCache = registro->cacheFolder();
    globales.cacheSistemaActivo = registro->cacheSistemaActive();
    globales.carpetaCacheSistema = registro->cacheSistemaFolder();
}

QString BasicoCliente::construyeListaEmpleados(ClientDataSet &dataSet, const QString &filtro)
{
    // No rows is an error and not an empty text, because an empty condition would put no limit on
    // the employees.
    if (!dataSet.isActive() || dataSet.isEmpty()) {
        throw Error(QStringLiteral("Supervisor no Tiene Lista de Empleados"));
    }
    const Field &codigo = dataSet.field(QStringLiteral("CB_CODIGO"));
    QString resultado;
    QString lista;
    // Closes the list in progress into one IN group and starts a new one. With filtro "CB_CODIGO"
    // and codes 10 and 20 it adds "CB_CODIGO IN (10,20)"; a second group follows after " OR ". The
    // whole gets no outer parentheses, so a caller that joins it with AND must add them.
    const auto cierra = [&] {
        if (lista.isEmpty()) {
            return;
        }
        if (!resultado.isEmpty()) {
            resultado += QStringLiteral(" OR ");
        }
        resultado += filtro + QStringLiteral(" IN (") + lista + QLatin1Char(')');
        lista.clear();
    };
    {
        // The guard lives to the end of this block, so controls bound to the data set stay quiet
        // during both the walk and the return to the starting row.
        const ClientDataSet::ControlsDisabled sinControles(dataSet);
        // The code of the current row is remembered because the walk leaves the cursor at the end.
        // With a null code there is nothing to locate, and the cursor stays there.
        const QVariant actual = codigo.isNull() ? QVariant() : QVariant(codigo.asInteger());
        dataSet.first();
        while (!dataSet.eof()) {
            if (dataSet.recNo() % 1000 == 0) {
                cierra();
            }
            if (!lista.isEmpty()) {
                lista += QLatin1Char(',');
            }
            lista += codigo.asString();
            dataSet.next();
        }
        // Closes the last group, which the loop leaves open; without it the final codes would be
        // lost.
        cierra();
        if (actual.isValid()) {
            dataSet.locate(QStringLiteral("CB_CODIGO"), actual);
        }
    }
    return resultado;
}

// ---- Modes and versions ----

int BasicoCliente::getAppNumber() const
{
    // The order decides when several modes are on: m_modoCardoDevEx wins over m_modoCajaAhorro,
    // and that one over m_modoSuper. With the first and the last both on, the answer is 0.
    if (m_modoCardoDevEx) {
        return 0;
    }
    if (m_modoCajaAhorro) {
        return 1;
    }
    return m_modoSuper ? 2 : 3;
}

bool BasicoCliente::checkVersion()
{
    try {
        // The record has to be built first because the version is asked for with m_empresa. The
        // change stays even when the call then fails.
        setCompany();
        const VelaParams version = servidor().checkVersionDatos(m_empresa);
        const int actual = version.indexOf(QStringLiteral("VersionActual"));
        const int ultima = version.indexOf(QStringLiteral("VersionUltima"));
        if (actual < 0 || ultima < 0) {
            throw Error(QStringLiteral("La versión de la base de datos que envió el servidor no es válida"));
        }
        // Both values are read before either member is written, so the pair belongs to one reply.
        // With 450 against 460 the answer is false; with 460 against 460 it is true.
        const int versionActual = version.at(actual).value.toInt();
        const int versionUltima = version.at(ultima).value.toInt();
        m_versionDatos = versionActual;
        m_ultimaVersion = versionUltima;
    } catch (const std::exception &) {
        // The pair -1 and 0 makes the comparison below false. The failure is not shown, so the
        // caller has just the answer and versionDatos() to go by.
        m_versionDatos = -1;
        m_ultimaVersion = 0;
    }
    return m_versionDatos >= m_ultimaVersion;
}

bool BasicoCliente::validarConexionHTTP(bool &lLoop, bool &lSalirCardo, QString &sMensajeError,
                                        bool lModoBatch)
{
    lLoop = false;
    lSalirCardo = false;
    // Outside batch mode the message is left as the caller gave it.
    if (lModoBatch) {
        sMensajeError.clear();
    }
    return false;
}

// ---- Default date ----

DateTime BasicoCliente::fechaDefault() const
{
    // Until a date is written the day is worked out at each call, so a session left open past
    // midnight moves on to the new day.
    if (m_fechaEscrita) {
        return m_fechaDefault;
    }
    return DateTime::fromQDate(m_hoy ? m_hoy() : QDate::currentDate());
}

void BasicoCliente::setFechaDefault(DateTime value)
{
    // The trip through QDate drops the time of day, so two writes on the same day leave equal
    // dates.
    m_fechaDefault = DateTime::fromQDate(value.toQDate());
    m_fechaEscrita = true;
}

// ---- Pass-through calls ----

VelaParams BasicoCliente::getDatosActualizacionCliente(const VelaParams &parametros) const
{
    // A reply sent ahead is used just when tomaActualizacion gives one for these parameters. The
    // pointer is mutable because taking the reply changes it inside a const method.
    if (auto anticipada = basicoTomaAnticipado(
            m_loginAnticipado, [&](LoginAnticipado &a) { return a.tomaActualizacion(parametros); })) {
        return *anticipada;
    }
    return servidor().getDatosActualizacionCliente(parametros);
}

VelaParams BasicoCliente::aprobarAutorizacionNomina(const OleVariant &empresa, const VelaParams &params) const
{
    return servidor().aprobarConceptoNomina(empresa, params);
}

VelaParams BasicoCliente::getDerechoUsuarioAutorizacionConcepto(const OleVariant &empresa,
                                                                const VelaParams &params) const
{
    return servidor().getDerechoUsuarioAutorizacionConcepto(empresa, params);
}

void BasicoCliente::grabaLimiteTemperaturaTerminales(double temperatura)
{
    try {
        servidor().grabaLimiteTemperaturaTerminales(temperatura);
    } catch (const std::exception &error) {
        muestraExcepcion(error);
    }
}

// ---- User and login ----

LogReply BasicoCliente::getUsuario(const QString &sNombre, const QString &sClave, bool lAllowReentry,
                                   bool lRegistrarIngresoLogin)
{
    // The computer name is informative for this login, so failing to get it gives an empty name
    // and the login goes on.
    QString computadora;
    try {
        computadora = nombreComputadora();
    } catch (const Error &) {
        computadora.clear();
    }
    return getUsuario(sNombre, sClave, computadora, lAllowReentry, lRegistrarIngresoLogin);
}

LogReply BasicoCliente::getUsuario(const QString &sNombre, const QString &sClave, const QString &sComputer,
                                   bool lAllowReentry, bool lRegistrarIngresoLogin)
{
    LogReply respuesta = LogReply::lrNotFound;
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    try {
        // The reply sent ahead and the server call fill the same four variables, so everything
        // after this block treats both alike. The clave goes to the server through cifraClave, but
        // to the login sent ahead as typed.
        if (auto anticipada = basicoTomaAnticipado(m_loginAnticipado, [&](LoginAnticipado &a) {
                return a.tomaUsuarioLogin(sNombre, sClave, sComputer, lAllowReentry, intentos,
                                          lRegistrarIngresoLogin);
            })) {
            respuesta = anticipada->respuesta;
            datos = anticipada->datos;
            autorizacion = anticipada->autorizacion;
            intentos = anticipada->valor;
        } else {
            respuesta = servidor().usuarioLogin(sNombre, cifraClave(sClave), sComputer, lAllowReentry, datos,
                                                autorizacion, intentos, lRegistrarIngresoLogin);
        }
    } catch (const std::exception &error) {
        // A failed call takes the same path as a refused login: intentos returns to 0, and for the
        // session's own login sinUsuario removes the previous user below.
        muestraExcepcion(error);
        respuesta = LogReply::lrNotFound;
        intentos = 0;
    }
    m_datosSeguridad.passwordIntentos = intentos;
    // A password that must be changed or has expired still counts as entered: the session needs
    // the user's number and the password minimums for actualizaClaveUsuario. The caller must look
    // at the reply itself to ask for the new one.
    const bool exito = respuesta == LogReply::lrOK || respuesta == LogReply::lrChangePassword ||
                       respuesta == LogReply::lrExpiredPassword;
    if (lRegistrarIngresoLogin) {
        if (exito) {
            try {
                // The password is kept only after the row has loaded. If loading raises, the
                // session is left without a user and the caller gets lrNotFound, even though the
                // server had accepted the login.
                cargaUsuario(datos);
                m_passwordUsuario = sClave;
            } catch (const std::exception &error) {
                muestraExcepcion(error);
                sinUsuario();
                return LogReply::lrNotFound;
            }
        } else {
            sinUsuario();
        }
    } else if (exito) {
        try {
            // The row goes to its own data set, so m_cdsUsuario, m_usuario and the rights stay
            // with the session's user. A packet that does not load leaves the number at 0, meaning
            // nobody.
            basicoCargaPaquete(m_cdsUsuarioAutorizaConcepto, datos);
            m_usuarioConcepto = basicoEntero(m_cdsUsuarioAutorizaConcepto, kBasicoUsCodigo);
        } catch (const std::exception &error) {
            muestraExcepcion(error);
            m_usuarioConcepto = 0;
            return LogReply::lrNotFound;
        }
    }
    return respuesta;
}

// Sets just the number: the user row and the rights are not loaded here, so what depends on them,
// such as getGrupoActivo, still answers from the rows already held.
void BasicoCliente::setUsuario(int value)
{
    if (value < 1) {
        sinUsuario();
    } else {
        m_usuario = value;
    }
}

void BasicoCliente::sinUsuario()
{
    // Whatever the last user could do, nobody may do it now.
    m_usuario = 0;
    m_derechos.limpia();
    olvidaNombresUsuarios();
}

// Raises when the packet holds no usable user, and does not clear m_usuario itself; each caller
// must therefore answer a failure with sinUsuario, or the former number would remain.
void BasicoCliente::cargaUsuario(const OleVariant &datos)
{
    basicoCargaPaquete(m_cdsUsuario, datos);
    if (m_cdsUsuario.isEmpty() || !m_cdsUsuario.findField(kBasicoUsCodigo)) {
        // The packet has already replaced the former row, so the data set is closed to keep
        // getDatosUsuarioActivo and getGrupoActivo from reading it.
        m_cdsUsuario.close();
        throw Error(QStringLiteral("Los datos del usuario que envió el servidor no son válidos"));
    }
    m_usuario = basicoEntero(m_cdsUsuario, kBasicoUsCodigo);
    olvidaNombresUsuarios();
    // These limits share m_datosSeguridad with getSeguridad and setSeguridad, so the last of them
    // to run decides. A null or missing column gives 0, which turns that limit off.
    m_datosSeguridad.timeOut = basicoEntero(m_cdsUsuario, QStringLiteral("TIMEOUT"));
    m_datosSeguridad.passwordLongitud = basicoEntero(m_cdsUsuario, QStringLiteral("LIMITEPASS"));
    m_datosSeguridad.passwordLetras = basicoEntero(m_cdsUsuario, QStringLiteral("LETRASPASS"));
    m_datosSeguridad.passwordDigitos = basicoEntero(m_cdsUsuario, QStringLiteral("DIGITOPASS"));
}

LogReply BasicoCliente::loginActiveDirectory(bool lAllowReentry, int &tipo)
{
    LogReply respuesta = LogReply::lrNotFound;
    try {
        OleVariant datos;
        OleVariant autorizacion;
        // Unlike the login with a password, a computer name that cannot be read ends this login:
        // the error goes to the catch below and leaves no user.
        const QString computadora = nombreComputadora();
        const QString usuarioDominio = loggedOnUserNameEx();
        if (auto anticipada = basicoTomaAnticipado(m_loginAnticipado, [&](LoginAnticipado &a) {
                return a.tomaLoginAD(computadora, lAllowReentry, tipo, usuarioDominio);
            })) {
            respuesta = anticipada->respuesta;
            tipo = anticipada->valor;
            datos = anticipada->datos;
            autorizacion = anticipada->autorizacion;
        } else {
            respuesta =
                servidor().loginAD(computadora, lAllowReentry, tipo, datos, autorizacion, usuarioDominio);
        }
        // The number is checked before the cast so that m_tipoLogin keeps a known value. One
        // outside the range leaves the former type, though the caller still receives the number in
        // tipo.
        if (tipo >= int(TipoLogin::tlLoginCardo) && tipo <= int(TipoLogin::tlADLoginCardo)) {
            m_tipoLogin = TipoLogin(tipo);
        }
        // Just lrOK loads the user here; the replies about changing or expired passwords, which
        // getUsuario accepts, leave the session without one.
        if (respuesta == LogReply::lrOK) {
            cargaUsuario(datos);
        } else {
            sinUsuario();
        }
    } catch (const std::exception &error) {
        muestraExcepcion(error);
        sinUsuario();
        respuesta = LogReply::lrNotFound;
    }
    return respuesta;
}

QString BasicoCliente::loggedOnUserNameEx()
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty()) {
        usuario = qEnvironmentVariable("LOGNAME");
    }
    const QString dominio = qEnvironmentVariable("USERDOMAIN");
    QString nombre = dominio.isEmpty() ? usuario : dominio + QLatin1Char('\\') + usuario;
    return nombre.left(250);
}

// Nothing is caught here, so a computer name that cannot be read or a failing call reaches the
// caller, unlike in the login methods.
void BasicoCliente::usuarioBloquea(const QString &sNombre, int iIntentos)
{
    servidor().usuarioBloquea(sNombre, nombreComputadora(), iIntentos);
}

void BasicoCliente::usuarioLogout()
{
    if (m_usuario < 1) {
        return;
    }
    // The server is told first, while the number is still known. If the call raises, the data
    // sets, the user and the rights stay as they were and the logout can be tried again.
    servidor().usuarioLogout(m_usuario);
    m_cdsCompany.close();
    m_cdsUsuario.close();
    sinUsuario();
}

QString BasicoCliente::nombreUsuario(int usuario) const
{
    if (m_usuario < 1) {
        return {};
    }
    // An empty optional means the names were not asked for yet; a present but empty table means
    // they were asked for and there are none to give.
    if (!m_nombresUsuarios) {
        // The table is created before the call so that a failure leaves it present and empty.
        // Otherwise each row of a screen would ask the server again and show the same error.
        m_nombresUsuarios.emplace();
        try {
            const OleVariant datos = APIClienteSistema::getSingleton().getNombresUsuarios();
            if (!datos.isByteArray()) {
                throw Error(QStringLiteral("La lista de usuarios que envió el servidor no es válida"));
            }
            ClientDataSet nombres;
            nombres.setData(datos.toByteArray());
            const Field *codigo = nombres.findField(kBasicoUsCodigo);
            const Field *nombre = nombres.findField(QStringLiteral("US_NOMBRE"));
            if (codigo == nullptr || nombre == nullptr) {
                throw Error(QStringLiteral("La lista de usuarios que envió el servidor no es válida"));
            }
            // The two field pointers follow the cursor, so they are looked up once and give the
            // values of each row in turn. If a number came twice, the later row's name would stay.
            for (nombres.first(); !nombres.eof(); nombres.next()) {
                m_nombresUsuarios->insert(codigo->asInteger(), nombre->asString());
            }
        } catch (const std::exception &error) {
            m_nombresUsuarios->clear();
            muestraExcepcion(error);
        }
    }
    return m_nombresUsuarios->value(usuario);
}

InfoUsuario BasicoCliente::getDatosUsuarioActivo() const
{
    InfoUsuario info;
    if (!m_cdsUsuario.isActive() || m_cdsUsuario.isEmpty() || !m_cdsUsuario.findField(kBasicoUsCodigo)) {
        return info;
    }
    info.codigo = basicoEntero(m_cdsUsuario, kBasicoUsCodigo);
    info.nombreCorto = basicoTexto(m_cdsUsuario, QStringLiteral("US_CORTO"));
    info.nombre = basicoTexto(m_cdsUsuario, QStringLiteral("US_NOMBRE"));
    info.grupo = basicoEntero(m_cdsUsuario, kBasicoGrCodigo);
    const int nivel = basicoEntero(m_cdsUsuario, QStringLiteral("US_NIVEL"));
    // The level is checked before the cast, so a number outside the enumeration, such as -1,
    // becomes nuSinPrioridad instead of a value no switch expects.
    info.nivel = nivel >= 0 && nivel <= int(NivelUsuario::nuPrioridadMinima) ? NivelUsuario(nivel)
                                                                             : NivelUsuario::nuSinPrioridad;
    info.tieneArbol = basicoTexto(m_cdsUsuario, QStringLiteral("US_ARBOL")) == QLatin1String("S");
    info.loginAD = basicoTexto(m_cdsUsuario, QStringLiteral("LOGIN_AD")) == QLatin1String("S");
    info.grupoDescrip = basicoTexto(m_cdsUsuario, QStringLiteral("GRUPODESCRIP"));
    info.ultimaEntrada = basicoTexto(m_cdsUsuario, QStringLiteral("US_FEC_IN"));
    return info;
}

int BasicoCliente::getGrupoActivo() const
{
    // Nobody logged in belongs to no group: above all not to the administrators'.
    if (m_usuario < 1 || !m_cdsUsuario.isActive() || m_cdsUsuario.isEmpty()) {
        return 0;
    }
    // The group comes from the user row and not from m_usuario, and a null group reads as 0, which
    // cargaArregloDerechos turns into no rights.
    return basicoEntero(m_cdsUsuario, kBasicoGrCodigo);
}

OleVariant BasicoCliente::getAccesos() const
{
    return servidor().getAccesos(getGrupoActivo(), compania());
}

int BasicoCliente::getSegundosTimeout() const
{
    // timeOut is kept in minutes: 15 gives 900 seconds, and 0 gives 0, the same answer as for a
    // directory user.
    return getDatosUsuarioActivo().loginAD ? 0 : m_datosSeguridad.timeOut * 60;
}

bool BasicoCliente::validaCaracteresPassword(const QString &sClave, QString &sMensaje) const
{
    return validaCaracteresPassword(sClave, m_datosSeguridad.passwordLetras, m_datosSeguridad.passwordDigitos,
                                    sMensaje);
}

bool BasicoCliente::validaCaracteresPassword(const QString &sClave, int minLetras, int minDigitos,
                                             QString &sMensaje)
{
    const bool pideLetras = minLetras > 0;
    const bool pideDigitos = minDigitos > 0;
    // Without minimums any password passes, the empty one included. On this and the other
    // successful path sMensaje is left untouched, so it means something just after a false answer.
    if (!pideLetras && !pideDigitos) {
        return true;
    }
    int letras = 0;
    int digitos = 0;
    for (const QChar c : sClave) {
        // A character that is neither digit nor letter counts for neither minimum. With minimums
        // of 2 letters and 1 digit, "a1b" passes, while "a12" has one letter and fails.
        if (esDigito(c)) {
            ++digitos;
        } else if (esLetra(c)) {
            ++letras;
        }
    }
    const QString formato = QStringLiteral("Clave De Acceso Debe Incluir Por Lo Menos %1 %2");
    // Letters are checked first, so a password short of both gets the message about letters alone.
    if (pideLetras && letras < minLetras) {
        sMensaje = formato.arg(minLetras).arg(QStringLiteral("Letras"));
        return false;
    }
    if (pideDigitos && digitos < minDigitos) {
        sMensaje = formato.arg(minDigitos).arg(QString::fromUtf8("Dígitos"));
        return false;
    }
    return true;
}

void BasicoCliente::actualizaClaveUsuario(const QString &sAnterior, const QString &sClave)
{
    const int minimo = m_datosSeguridad.passwordLongitud;
    // The length comes first, then the kinds of characters, and the server is called only when
    // both pass. A minimum of 0 or less asks for no length.
    if (minimo >= 1 && sClave.size() < minimo) {
        throw ValidationError(
            QStringLiteral("Clave De Acceso Debe Tener Por Lo Menos %1 Caracteres").arg(minimo));
    }
    QString mensaje;
    if (!validaCaracteresPassword(sClave, mensaje)) {
        throw ValidationError(mensaje);
    }
    servidor().usuarioCambiaPswd(m_usuario, cifraClave(sAnterior), cifraClave(sClave));
    // Updated only after the server call has returned; if it raises, the session keeps the
    // password it had.
    m_passwordUsuario = sClave;
}

QString BasicoCliente::generaClaveTemporal()
{
    // The system generator draws from the operating system's random source, so there is no seed to
    // set and results cannot be repeated.
    QRandomGenerator *azar = QRandomGenerator::system();
    QString clave;
    for (int i = 0; i < 8; ++i) {
        // The kind is drawn before the character, so digits come up about a third of the time
        // although there are just ten of them. bounded(26) gives 0 to 25, from 'a' to 'z'. No kind
        // is guaranteed to appear in the eight characters.
        switch (azar->bounded(3)) {
        case 0:
            clave += QChar(u'a' + azar->bounded(26));
            break;
        case 1:
            clave += QChar(u'A' + azar->bounded(26));
            break;
        default:
            clave += QChar(u'0' + azar->bounded(10));
            break;
        }
    }
    return clave;
}

bool BasicoCliente::mandarClaveTemporal(const QString &sUsuario, const QString &sCorreoValidar)
{
    try {
        // The password is made inside the call and is neither kept nor returned, so the mail is
        // where the user learns it.
        return servidor().enviaClaveTemporal(sUsuario, cifraClave(generaClaveTemporal()), m_correoRemitente,
                                             QStringLiteral("Sistema CARDO-CambiarClave"), sCorreoValidar);
    } catch (const std::exception &error) {
        muestraExcepcion(error);
        return false;
    }
}

// ---- Settings kept on the server ----

DatosSeguridad BasicoCliente::leeSeguridad(const OleVariant &valores, const DatosSeguridad &base)
{
    basicoRevisaArreglo(valores, 9, "seguridad");
    const auto valor = [&](IndiceSeguridad indice) { return basicoElemento(valores, int(indice)).toInt(); };
    // Starting from a copy of base, a field that is not assigned below keeps its earlier value.
    // The record is returned whole, so a raise halfway leaves the caller's own record unchanged.
    DatosSeguridad datos = base;
    datos.passwordExpiracion = valor(IndiceSeguridad::PasswordExpiracion);
    datos.passwordLongitud = valor(IndiceSeguridad::PasswordLongitud);
    datos.passwordIntentos = valor(IndiceSeguridad::PasswordIntentos);
    datos.inactividad = valor(IndiceSeguridad::Inactividad);
    datos.timeOut = valor(IndiceSeguridad::TimeOut);
    datos.passwordLetras = valor(IndiceSeguridad::PasswordLetras);
    datos.passwordDigitos = valor(IndiceSeguridad::PasswordDigitos);
    datos.passwordLog = valor(IndiceSeguridad::PasswordLog);
    datos.usuarioTareasAutomaticas = valor(IndiceSeguridad::UsuarioTareasAutomaticas);
    return datos;
}

DatosNotificacionAdvertencia BasicoCliente::leeNotificacionAdvertencia(const OleVariant &valores)
{
    // The places are fixed by the server's array and read by number, so the size check comes
    // first: a shorter or longer array raises before a value is read.
    basicoRevisaArreglo(valores, 8, "notificación de advertencias");
    DatosNotificacionAdvertencia datos;
    datos.valor0 = basicoElemento(valores, 0).toBool();
    datos.servidorCorreos = varToStr(basicoElemento(valores, 1));
    datos.puertoSMTP = basicoElemento(valores, 2).toInt();
    datos.autentificacionCorreo = basicoElemento(valores, 3).toInt();
    datos.userID = varToStr(basicoElemento(valores, 4));
    datos.emailPSWD = varToStr(basicoElemento(valores, 5));
    datos.valor6 = basicoElemento(valores, 6).toBool();
    datos.valor7 = basicoElemento(valores, 7).toInt();
    return datos;
}

DatosServicioReportesCorreos BasicoCliente::leeServicioReportesCorreos(const OleVariant &valores)
{
    basicoRevisaArreglo(valores, 6, "servicio de reportes por correo");
    DatosServicioReportesCorreos datos;
    datos.directorioReportes = varToStr(basicoElemento(valores, 0));
    datos.directorioImagenes = varToStr(basicoElemento(valores, 1));
    datos.urlImagenes = varToStr(basicoElemento(valores, 2));
    datos.expiracionImagenes = basicoElemento(valores, 3).toInt();
    datos.recuperarpwsserviciocorreos = basicoElemento(valores, 4).toBool();
    datos.temperaturaMaximaTerminales = basicoElemento(valores, 5).toDouble();
    return datos;
}

bool BasicoCliente::getSeguridad()
{
    try {
        // The right side is evaluated completely before the assignment, so a failed call or a
        // malformed array leaves the record as it was.
        m_datosSeguridad = leeSeguridad(servidor().getSeguridad(), m_datosSeguridad);
        return true;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
        return false;
    }
}

void BasicoCliente::setSeguridad(const OleVariant &valores)
{
    try {
        // The array is read before it is sent, so one of the wrong shape never reaches the server,
        // and it is stored after the call, so the session does not keep settings the server did
        // not take. The other two setters follow the same order. m_empresa must already have been
        // built by setCompany.
        const DatosSeguridad datos = leeSeguridad(valores, m_datosSeguridad);
        servidor().setSeguridad(m_empresa, valores);
        m_datosSeguridad = datos;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
    }
}

bool BasicoCliente::getNotificacionAdvertencia()
{
    try {
        m_datosNotificacion = leeNotificacionAdvertencia(servidor().getNotificacionAdvertencia());
        return true;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
        return false;
    }
}

void BasicoCliente::setNotificacionAdvertencia(const OleVariant &valores)
{
    try {
        const DatosNotificacionAdvertencia datos = leeNotificacionAdvertencia(valores);
        servidor().setNotificacionAdvertencia(m_empresa, valores);
        m_datosNotificacion = datos;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
    }
}

bool BasicoCliente::getServicioReportesCorreos()
{
    try {
        const OleVariant valores = servidor().getServicioReportesCorreos();
        // The facade answers the number 0 when the user gave up in the connection dialog, which
        // has already told the problem.
        if (!valores.isArray() && valores == OleVariant(0)) {
            return false;
        }
        m_datosReportes = leeServicioReportesCorreos(valores);
        return true;
    } catch (const Error &error) {
        // This one failure is answered with false and no message; the other failures are shown as
        // in the other getters.
        if (!error.message().contains(QStringLiteral("Invalid Argument"))) {
            muestraExcepcion(error);
        }
        return false;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
        return false;
    }
}

void BasicoCliente::setServicioReportesCorreos(const OleVariant &valores)
{
    try {
        const DatosServicioReportesCorreos datos = leeServicioReportesCorreos(valores);
        servidor().setServicioReportesCorreos(m_empresa, valores);
        m_datosReportes = datos;
    } catch (const std::exception &error) {
        muestraExcepcion(error);
    }
}

// ---- Access rights ----

void BasicoCliente::cargaArregloDerechos()
{
    // The user is checked before the group so that a row left from an earlier session cannot give
    // rights. Group 1 gets everything, 0 or less gets nothing, and another group, say 5, asks the
    // server for its rights in the company under the cursor.
    if (m_usuario < 1) {
        m_derechos.limpia();
        return;
    }
    const int grupo = getGrupoActivo();
    if (grupo == 1) {
        m_derechos.todosLosDerechos();
        return;
    }
    if (grupo < 1) {
        m_derechos.limpia();
        return;
    }
    // getAccesos finishes before the table is touched, so if the call raises, the former rights
    // remain. The caller therefore has to treat a raise as rights not loaded.
    m_derechos.asignaAccesos(getAccesos());
}

// ---- Active values ----

QString BasicoCliente::getValorActivo(RDDValorActivo eValor) const
{
    return {};
}

void BasicoCliente::cargaActivosTodos(VelaParams &parametros) {}

// ---- Failures shown instead of raised ----

void BasicoCliente::muestraExcepcion(const Error &error) const
{
    // Const because queries such as nombreUsuario also report failures through it. The handler is
    // called directly, so whatever it raises would leave through the method that reported the
    // failure.
    if (m_manejadorExcepcion) {
        m_manejadorExcepcion(error);
    } else {
        dsMensajeError(error.message());
    }
}

void BasicoCliente::muestraExcepcion(const std::exception &error) const
{
    // The catch blocks mostly hold a std::exception, so the real type is recovered here and an
    // Error reaches the handler as the same object. Other exceptions are wrapped in a new Error,
    // with their text read as UTF-8.
    if (const auto *sistema = dynamic_cast<const Error *>(&error)) {
        muestraExcepcion(*sistema);
        return;
    }
    muestraExcepcion(Error(QString::fromUtf8(error.what())));
}

} // namespace cardo
