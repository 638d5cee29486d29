/*
 * Keeps the client's settings in one INI file addressed like the Windows registry, through a store
 * for the machine root and another for the user root. The constructor seeds the file, opens the
 * client's key in both and settles the write flags that the setters consult, so a setter without
 * write access drops its value with no error. Stored passwords pass through the cipher functions
 * at the end. The server settings are asked from the user through a dialog interface or derived
 * from older ones, and free functions create, lend out and destroy one global instance.
 */
#include "session/vela_client_registry.h"

#include "foundation/cifrado.h"
#include "foundation/text_utils.h"
#include "foundation/os_utils.h"
#include "session/url_servidor.h"
#include "session/vela_client_registry_config_ini.h"

#include <QStandardPaths>
#include <QtDebug>

#include <exception>
#include <memory>

namespace cardo {

namespace {

const QString kClientRegSistema = QStringLiteral("Sistema");
const QString kClientRegLastCompany = QStringLiteral("Last Company");
const QString kClientRegAccesos = QStringLiteral("Accesos Directos");

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals. It owns the instance and is null until creaClientRegistry runs.
std::unique_ptr<VelaClientRegistry> &clientRegGlobal()
{
    static std::unique_ptr<VelaClientRegistry> instance;
    return instance;
}

} // namespace

VelaClientRegistry::VelaClientRegistry()
    : VelaClientRegistry(Opciones())
{}

// Both stores work on the same file. Members are initialised in declaration order, so m_registry
// must stay declared before m_registryUser, which takes its file name from it.
VelaClientRegistry::VelaClientRegistry(const Opciones &opciones)
    : m_registry(opciones.archivo.isEmpty() ? rutaArchivoConfiguracion() : opciones.archivo)
    , m_registryUser(m_registry.fileName())
    , m_dialogos(opciones.dialogos)
    , m_timbradoUrl(opciones.timbradoUrl)
{
    // Serves as the source when the options carry none. A failed seeding is only remembered in the
    // flag, because it must not stop start-up; it becomes a warning further down.
    const RegistrySource sinRegistro;
    bool sembrado = true;
    try {
        configuraIniInicial(m_registry.fileName(), opciones.registro ? *opciones.registro : sinRegistro);
    } catch (const std::exception &) {
        sembrado = false;
    }

    m_registry.setRootKey(RegistryRoot::hkeyLocalMachine);
    m_registry.setLazyWrite(false);
    // Full access is tried first. If it is refused the key is opened for reading, so the getters
    // can still work while m_canWrite stays false.
    m_canWrite = m_registry.openKey(claveRegistroCliente(), true);
    if (!m_canWrite) {
        m_registry.openKeyReadOnly(claveRegistroCliente());
    }
    m_registryUser.setRootKey(RegistryRoot::hkeyCurrentUser);
    m_registryUser.setLazyWrite(false);
    m_canWriteUser = m_registryUser.openKey(claveRegistroCliente(), true);
    if (!m_canWriteUser) {
        m_registryUser.openKeyReadOnly(claveRegistroCliente());
    }

    // Start-up goes on whatever the file's state: the settings read what they can and writes
    // are dropped, so that no caller fails for a file that the user has already been told of.
    if (!m_registry.archivoLegible()) {
        // An unreadable file gets this message even if seeding failed as well, because then the
        // defaults apply rather than whatever could be read.
        m_avisoArchivo = QStringLiteral("No se puede leer el archivo de configuración:\n%1\n"
                                        "El sistema continúa con los valores predeterminados; los cambios "
                                        "de configuración no se guardarán.")
                             .arg(m_registry.fileName());
    } else if (!sembrado || !m_registry.archivoEscribible()) {
        m_avisoArchivo = QStringLiteral("No se puede escribir en el archivo de configuración:\n%1\n"
                                        "El sistema continúa con la configuración que pudo leer; los cambios "
                                        "de configuración no se guardarán.")
                             .arg(m_registry.fileName());
    }
    if (!m_avisoArchivo.isEmpty()) {
        // One warning switches off writing for both stores, whichever of them caused it. Clearing
        // m_canWriteUser also changes some reads: vsPresentacion, impresoraDefault, homeSistema
        // and getAccesoDirecto then answer with a fixed value instead of reading the file.
        m_archivoNoEscribible = true;
        m_canWrite = false;
        m_canWriteUser = false;
        qWarning().noquote() << m_avisoArchivo;
        if (m_dialogos) {
            m_dialogos->dialogoError(QStringLiteral("Archivo de Configuración"), m_avisoArchivo);
        }
    }
}

// ---- Server ---------------------------------------------------------------------------------

QString VelaClientRegistry::computerName() const
{
    return m_registry.readString(QString(), QStringLiteral("Server Computer Name"));
}

// The value is dropped silently when the constructor flagged the file, so a caller learns of it
// only by reading back. The other text setters of the machine store follow the same rule.
void VelaClientRegistry::setComputerName(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("Server Computer Name"), value);
    }
}

// Only the low byte counts, as the enum is based on quint8: a stored 257 reads as 1, conxHTTP. A
// missing value reads as 0, conxDCOM.
TipoConexion VelaClientRegistry::tipoConexion() const
{
    return TipoConexion(quint8(m_registry.readInteger(QString(), QStringLiteral("TipoConexion"), 0) & 0xFF));
}

void VelaClientRegistry::setTipoConexion(TipoConexion value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeInteger(QString(), QStringLiteral("TipoConexion"), int(value));
    }
}

// Gives the normalised address, which ends in the library name, while setUrl stores the text as
// received. Code that needs the stored form, such as initServidorAPI, reads the value directly.
QString VelaClientRegistry::url() const
{
    return normalizaUrlServidor(m_registry.readString(QString(), QStringLiteral("ServerURL")));
}

QString VelaClientRegistry::servidorName() const
{
    return tipoConexion() == TipoConexion::conxHTTP ? url() : computerName();
}

void VelaClientRegistry::setUrl(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerURL"), value);
    }
}

QString VelaClientRegistry::userName() const
{
    return m_registry.readString(QString(), QStringLiteral("ServerUserName"));
}

void VelaClientRegistry::setUserName(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerUserName"), value);
    }
}

QString VelaClientRegistry::password() const
{
    return descifraClaveIni(m_registry.readString(QString(), QStringLiteral("ServerPassword")));
}

void VelaClientRegistry::setPassword(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerPassword"), cifraClaveIni(value));
    }
}

QString VelaClientRegistry::urlRestful() const
{
    return m_registry.readString(QString(), QStringLiteral("ServerURL_RESTful"));
}

void VelaClientRegistry::setUrlRestful(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerURL_RESTful"), value);
    }
}

QString VelaClientRegistry::userNameRestful() const
{
    return decodificaValorIni(m_registry.readString(QString(), QStringLiteral("ServerUserName_RESTful")));
}

void VelaClientRegistry::setUserNameRestful(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerUserName_RESTful"), codificaValorIni(value));
    }
}

// Undoes the two steps of setPasswordRestful in reverse: first the INI encoding, then the cipher.
// ServerPassword has the cipher alone, so the two stored texts are not interchangeable.
QString VelaClientRegistry::passwordRestful() const
{
    return descifraClaveIni(
        decodificaValorIni(m_registry.readString(QString(), QStringLiteral("ServerPassword_RESTful"))));
}

void VelaClientRegistry::setPasswordRestful(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("ServerPassword_RESTful"),
                               codificaValorIni(cifraClaveIni(value)));
    }
}

// Answers 1 whatever the file holds; setUsarCardoApiRestful still writes its value, but this
// getter does not consult it.
int VelaClientRegistry::usarCardoApiRestful() const
{
    return 1;
}

void VelaClientRegistry::setUsarCardoApiRestful(int value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeInteger(QString(), QStringLiteral("UsarCardoApi_RESTful"), value);
    }
}

QString VelaClientRegistry::invocaApp() const
{
    return m_registry.readString(QString(), QStringLiteral("InvocaApp"));
}

void VelaClientRegistry::setInvocaApp(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("InvocaApp"), value);
    }
}

QString VelaClientRegistry::consolaUsuario() const
{
    return m_registry.readString(QString(), QStringLiteral("ConsolaUsuario"));
}

QString VelaClientRegistry::consolaContrasena() const
{
    return m_registry.readString(QString(), QStringLiteral("ConsolaClave"));
}

// ---- Stamping service -----------------------------------------------------------------------

QString VelaClientRegistry::timbradoUrl() const
{
    return m_registry.readString(QString(), QStringLiteral("TimbradoURL"), m_timbradoUrl);
}

void VelaClientRegistry::setTimbradoUrl(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("TimbradoURL"), value);
    }
}

QString VelaClientRegistry::recibosPath() const
{
    return m_registry.readString(QString(), QStringLiteral("TimbradoRecibosPath"),
                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void VelaClientRegistry::setRecibosPath(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("TimbradoRecibosPath"), value);
    }
}

// Treats zero and negative values like a missing one: with a default of 100, a stored 0 or -5
// gives 100. A setter can therefore store 0, but the next read returns the default.
int VelaClientRegistry::leeEnteroPositivo(const char *name, int defaultValue) const
{
    const int value = m_registry.readInteger(QString(), QLatin1String(name), defaultValue);
    return value <= 0 ? defaultValue : value;
}

// Tests m_canWrite, which is stricter than the m_archivoNoEscribible test of the text setters: a
// machine key that opened only for reading blocks these numbers even when the file raised no
// warning.
void VelaClientRegistry::escribeEnteroMaquina(const char *name, int value)
{
    if (m_canWrite) {
        m_registry.writeInteger(QString(), QLatin1String(name), value);
    }
}

int VelaClientRegistry::timbradoPaqueteSize() const
{
    return leeEnteroPositivo("TimbradoPaqueteSize", 100);
}

void VelaClientRegistry::setTimbradoPaqueteSize(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteSize", value);
}

int VelaClientRegistry::timbradoPaqueteTimeoutConnect() const
{
    return leeEnteroPositivo("TimbradoPaqueteTimeoutConnect", 30000);
}

void VelaClientRegistry::setTimbradoPaqueteTimeoutConnect(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteTimeoutConnect", value);
}

int VelaClientRegistry::timbradoPaqueteTimeoutSend() const
{
    return leeEnteroPositivo("TimbradoPaqueteTimeoutSend", 120000);
}

void VelaClientRegistry::setTimbradoPaqueteTimeoutSend(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteTimeoutSend", value);
}

int VelaClientRegistry::timbradoPaqueteTimeoutReceive() const
{
    return leeEnteroPositivo("TimbradoPaqueteTimeoutReceive", 240000);
}

void VelaClientRegistry::setTimbradoPaqueteTimeoutReceive(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteTimeoutReceive", value);
}

int VelaClientRegistry::timbradoPaqueteIntentos() const
{
    return leeEnteroPositivo("TimbradoPaqueteIntentos", 5);
}

void VelaClientRegistry::setTimbradoPaqueteIntentos(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteIntentos", value);
}

int VelaClientRegistry::timbradoPaqueteEspera() const
{
    return leeEnteroPositivo("TimbradoPaqueteEspera", 60000);
}

void VelaClientRegistry::setTimbradoPaqueteEspera(int value)
{
    escribeEnteroMaquina("TimbradoPaqueteEspera", value);
}

// With a default of 0 the positive-value rule folds missing, zero and negative ids into 0, so
// callers have a single value to test for.
int VelaClientRegistry::timbradoClienteId() const
{
    return leeEnteroPositivo("TimbradoClienteID", 0);
}

void VelaClientRegistry::setTimbradoClienteId(int value)
{
    escribeEnteroMaquina("TimbradoClienteID", value);
}

// ---- Cache ----------------------------------------------------------------------------------

bool VelaClientRegistry::cacheSistemaActive() const
{
    // The system cache has a fixed section. The company cache further down uses the same value
    // names in the section given by seccionCompania(), so the section is all that keeps the two
    // apart.
    return m_registry.readBool(kClientRegSistema, QStringLiteral("Files Cache Active"), false);
}

void VelaClientRegistry::setCacheSistemaActive(bool value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeBool(kClientRegSistema, QStringLiteral("Files Cache Active"), value);
    }
}

QString VelaClientRegistry::cacheSistemaFolder() const
{
    return m_registry.readString(kClientRegSistema, QStringLiteral("Files Cache Folder"));
}

void VelaClientRegistry::setCacheSistemaFolder(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(kClientRegSistema, QStringLiteral("Files Cache Folder"), value);
    }
}

// The section is asked for on each call, so the answer follows whatever seccionCompania() names at
// that moment.
bool VelaClientRegistry::cacheActive() const
{
    return m_registry.readBool(seccionCompania(), QStringLiteral("Files Cache Active"), false);
}

void VelaClientRegistry::setCacheActive(bool value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeBool(seccionCompania(), QStringLiteral("Files Cache Active"), value);
    }
}

QString VelaClientRegistry::cacheFolder() const
{
    return m_registry.readString(seccionCompania(), QStringLiteral("Files Cache Folder"));
}

void VelaClientRegistry::setCacheFolder(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(seccionCompania(), QStringLiteral("Files Cache Folder"), value);
    }
}

// A blank date is replaced by a Spanish phrase for display, so the result cannot be taken for a
// date without checking.
QString VelaClientRegistry::cacheFecha() const
{
    const QString fecha = m_registry.readString(seccionCompania(), QStringLiteral("Files Cache Fecha"));
    return textoVacio(fecha) ? QStringLiteral("No se Ha Refrescado") : fecha;
}

void VelaClientRegistry::setCacheFecha(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(seccionCompania(), QStringLiteral("Files Cache Fecha"), value);
    }
}

// ---- User -----------------------------------------------------------------------------------

QString VelaClientRegistry::vsPresentacion() const
{
    // Without write access the fixed "2020.0" is returned even if the file holds a value; with
    // access, a missing value gives "0".
    if (!m_canWriteUser) {
        return QStringLiteral("2020.0");
    }
    return m_registryUser.readString(QString(), QStringLiteral("VsPresentacion"), QStringLiteral("0"));
}

void VelaClientRegistry::setVsPresentacion(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(QString(), QStringLiteral("VsPresentacion"), value);
    }
}

int VelaClientRegistry::impresoraDefault() const
{
    if (!m_canWriteUser) {
        return 1;
    }
    return m_registryUser.readInteger(QString(), QStringLiteral("Impresora Default"), 1);
}

void VelaClientRegistry::setImpresoraDefault(int value)
{
    if (m_canWriteUser) {
        m_registryUser.writeInteger(QString(), QStringLiteral("Impresora Default"), value);
    }
}

// Reads regardless of m_canWriteUser, so a folder stored earlier is still used when the user key
// is read-only.
QString VelaClientRegistry::carpetaSalida() const
{
    return m_registryUser.readString(QString(), QStringLiteral("Carpeta Salida"), QString());
}

void VelaClientRegistry::setCarpetaSalida(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(QString(), QStringLiteral("Carpeta Salida"), value);
    }
}

QString VelaClientRegistry::impresoraSalida() const
{
    return m_registryUser.readString(QString(), QStringLiteral("Impresora Salida"), QString());
}

void VelaClientRegistry::setImpresoraSalida(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(QString(), QStringLiteral("Impresora Salida"), value);
    }
}

namespace {

// The journal accounts' structure has a section of its own, beside the client's.
QString seccionContabilix()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Vireo\\Contabilix");
}

} // namespace

QString VelaClientRegistry::estructuraCuenta() const
{
    return m_registryUser.readString(seccionContabilix(), QStringLiteral("Estructura"), QString());
}

void VelaClientRegistry::setEstructuraCuenta(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(seccionContabilix(), QStringLiteral("Estructura"), value);
    }
}

// The two fallbacks differ: a user key without write access gives false, while a writable one that
// lacks the value gives true.
bool VelaClientRegistry::homeSistema() const
{
    if (!m_canWriteUser) {
        return false;
    }
    return m_registryUser.readBool(QString(), QStringLiteral("vsHomeSistema"), true);
}

void VelaClientRegistry::setHomeSistema(bool value)
{
    if (m_canWriteUser) {
        m_registryUser.writeBool(QString(), QStringLiteral("vsHomeSistema"), value);
    }
}

int VelaClientRegistry::tipoNomina() const
{
    return m_registryUser.readInteger(seccionCompania(), QStringLiteral("Tipo de Nomina"), 1);
}

void VelaClientRegistry::setTipoNomina(int value)
{
    if (m_canWriteUser) {
        m_registryUser.writeInteger(seccionCompania(), QStringLiteral("Tipo de Nomina"), value);
    }
}

QString VelaClientRegistry::regPatronal() const
{
    return m_registryUser.readString(seccionCompania(), QStringLiteral("Registro Patronal"));
}

void VelaClientRegistry::setRegPatronal(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(seccionCompania(), QStringLiteral("Registro Patronal"), value);
    }
}

// The result is a template: %1 marks the database file and %2 its password, and nothing here fills
// them in. A stored text replaces the default whole, marks included.
QString VelaClientRegistry::suaConexion() const
{
    return m_registry.readString(
        QString(), QStringLiteral("SuaConexion"),
        QStringLiteral(
            "Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ={%1};Persist Security Info=False;"
            "PWD={%2}"));
}

void VelaClientRegistry::setSuaConexion(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("SuaConexion"), value);
    }
}

// The port is trimmed and upper-cased exactly as in setPuertoImpresion, so " lpt1 " and "LPT1"
// reach the same entry. If only one of the two methods changed this, saved ports would no longer
// be found.
QString VelaClientRegistry::puertoImpresion(const QString &puerto) const
{
    return m_registry.readString(QStringLiteral("Puertos de Impresion"), puerto.trimmed().toUpper(),
                                 QString());
}

void VelaClientRegistry::setPuertoImpresion(const QString &puerto, const QString &destino)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QStringLiteral("Puertos de Impresion"), puerto.trimmed().toUpper(), destino);
    }
}

QString VelaClientRegistry::suaPassword() const
{
    return descifraClaveIni(m_registry.readString(QString(), QStringLiteral("SuaPassword")));
}

void VelaClientRegistry::setSuaPassword(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("SuaPassword"), cifraClaveIni(value));
    }
}

QString VelaClientRegistry::filtroCursosProgramados() const
{
    return m_registryUser.readString(seccionCompania(), QStringLiteral("Filtro Cursos Programados"),
                                     QStringLiteral("1,2,3,4"));
}

QString VelaClientRegistry::gafeteAdministradorCafeteria() const
{
    return m_registry.readString(QString(), QStringLiteral("GafeteAdministradorCafeteria"),
                                 QStringLiteral("ADMN"));
}

QString VelaClientRegistry::lectorHuellasBiblioteca() const
{
    return m_registry.readString(QString(), QStringLiteral("LectorHuellasBiblioteca"), QString());
}

void VelaClientRegistry::setLectorHuellasBiblioteca(const QString &value)
{
    if (!m_archivoNoEscribible) {
        m_registry.writeString(QString(), QStringLiteral("LectorHuellasBiblioteca"), value);
    }
}

void VelaClientRegistry::setFiltroCursosProgramados(const QString &value)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(seccionCompania(), QStringLiteral("Filtro Cursos Programados"), value);
    }
}

// The user's number is the value name inside one shared section, so each user has a separate
// entry: user 7 reads the value named "7".
QString VelaClientRegistry::getLastEmpresa(int iUsuario) const
{
    return m_registryUser.readString(kClientRegLastCompany, QString::number(iUsuario));
}

void VelaClientRegistry::setLastEmpresa(int iUsuario, const QString &sEmpresa)
{
    if (m_canWriteUser) {
        m_registryUser.writeString(kClientRegLastCompany, QString::number(iUsuario), sEmpresa);
    }
}

// Shortcut 3 is stored as "AccesoDirecto3". The result -1 covers both a missing entry and a user
// key without write access, so a caller cannot tell the two apart.
int VelaClientRegistry::getAccesoDirecto(int numAcceso) const
{
    if (!m_canWriteUser) {
        return -1;
    }
    return m_registryUser.readInteger(kClientRegAccesos, QStringLiteral("AccesoDirecto%1").arg(numAcceso),
                                      -1);
}

void VelaClientRegistry::setAccesosDirecto(int numAcceso, int value)
{
    if (m_canWriteUser) {
        m_registryUser.writeInteger(kClientRegAccesos, QStringLiteral("AccesoDirecto%1").arg(numAcceso),
                                    value);
    }
}

// ---- Server configuration -------------------------------------------------------------------

bool VelaClientRegistry::initComputerName()
{
    // The client's key itself, where the server dialog stores the name: the store's current
    // section may be a sub-section left by an earlier read.
    if (m_registry.valueExists(m_registry.seccionIniOpen(), QStringLiteral("Server Computer Name"))) {
        return true;
    }
    if (m_canWrite) {
        return buscaServidor(true);
    }
    // Without write access the answers could not be kept, so the server dialog is not opened. The
    // caller gets false whether or not there is a dialog interface to show the error.
    if (m_dialogos) {
        m_dialogos->dialogoError(
            QStringLiteral("Acceso al Sistema"),
            QStringLiteral("No tiene configurado Acceso\nRequiere derechos de escritura en "
                           "Registry\npara realizar esta configuración"));
    }
    return false;
}

// Stores an address only while none is present and the machine key is writable, so one already
// configured is not replaced. With conxDCOM and the computer "\\SRV1\SQL", the host placed in it
// is "SRV1". ServerURL is read directly because url() would append the library name.
void VelaClientRegistry::initServidorAPI()
{
    const QString restful = urlRestful();
    const QString computer = computerName();
    const QString serverUrl = m_registry.readString(QString(), QStringLiteral("ServerURL"));
    if (!m_canWrite || textoLleno(restful)) {
        return;
    }
    setUrlRestful(urlRestfulDeServidorAnterior(tipoConexion(), serverUrl, computer));
}

// Gathers the current settings, passes them to the dialog and stores what they hold afterwards
// through the setters. The unnamed parameter has no effect. False means that nothing was stored,
// because there is no dialog interface or the dialog did not accept.
bool VelaClientRegistry::buscaServidor(bool)
{
    ConfiguracionServidor datos;
    datos.servidor = computerName();
    datos.connectionType = tipoConexion();
    datos.webPage = url();
    datos.webUser = userName();
    datos.webPassword = password();

    const QString restUrl = urlRestful();
    const QString restUser = userNameRestful();
    const QString restPassword = passwordRestful();
    // Older settings are proposed only when all three REST values are empty. A partly filled set
    // is shown as it stands, so a blank password beside a stored address stays blank.
    if (restUrl.isEmpty() && restUser.isEmpty() && restPassword.isEmpty()) {
        if (datos.connectionType != TipoConexion::conxDCOM) {
            // url() appends the library in exactly this spelling, so the case-sensitive search
            // finds it and the folder before it, final slash included, becomes the proposal.
            const qsizetype library = datos.webPage.indexOf(QLatin1String("CardoHTTPSrvr.dll"));
            datos.webPageRestful = library >= 0 ? datos.webPage.left(library) : datos.webPage;
            datos.webUserRestful = datos.webUser;
            datos.webPasswordRestful = datos.webPassword;
        } else {
            // From the computer "\\SRV1" only the scheme and "SRV1" are proposed, with no path.
            // The REST user and password are not filled in, unlike in the HTTP case.
            datos.webPageRestful = QStringLiteral("http://") + hostDeNombreComputadora(datos.servidor);
        }
    } else {
        datos.webPageRestful = restUrl;
        datos.webUserRestful = restUser;
        datos.webPasswordRestful = restPassword;
    }
    datos.webUsarCardoApiRestful = usarCardoApiRestful();

    if (!m_dialogos || !m_dialogos->configuraServidor(datos)) {
        return false;
    }
    setComputerName(datos.servidor);
    setTipoConexion(datos.connectionType);
    // This field was filled from url(), so accepting the dialog unchanged rewrites the stored
    // ServerURL in its normalised form.
    setUrl(datos.webPage);
    setUserName(datos.webUser);
    setPassword(datos.webPassword);
    setUrlRestful(datos.webPageRestful);
    setUserNameRestful(datos.webUserRestful);
    setPasswordRestful(datos.webPasswordRestful);
    setUsarCardoApiRestful(datos.webUsarCardoApiRestful);
    return true;
}

// ---- Unit procedures ------------------------------------------------------------------------

void creaClientRegistry(const VelaClientRegistry::Opciones &opciones)
{
    // The new object is complete before the old one is destroyed, so a constructor that throws
    // leaves the earlier instance in place. After a successful call, pointers obtained earlier
    // from clientRegistry() are dangling.
    clientRegGlobal() = std::make_unique<VelaClientRegistry>(opciones);
}

void destruyeClientRegistry()
{
    clientRegGlobal().reset();
}

// Lends the pointer and keeps the ownership. It is null before creaClientRegistry and after
// destruyeClientRegistry, so callers must allow for that.
VelaClientRegistry *clientRegistry()
{
    return clientRegGlobal().get();
}

// The key is looked up on every call, and descifraClaveIni has to find the same one: if it
// changes, passwords already stored no longer decipher to the original text.
QString cifraClaveIni(const QString &texto)
{
    return cifraConClave(texto, ClavesCifrado::current().cliente);
}

QString descifraClaveIni(const QString &texto)
{
    return descifraConClave(texto, ClavesCifrado::current().cliente);
}

} // namespace cardo
