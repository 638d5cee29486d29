#pragma once

#include "session/client_registry_dialogos.h"
#include "session/registry_root.h"
#include "session/registry_source.h"
#include "session/tipo_conexion.h"
#include "session/vela_ini_file_cliente.h"

#include <QString>

namespace cardo {

// The client's station and user settings: how to reach the application server, the local
// data-set cache, the last company of each user, the user's shortcuts and presentation flags and
// the tuning of the stamping service. They live in the settings file, in the client's key under
// the machine root (the machine store) and under the user root (the user store). A missing
// setting is never an error: every read has its default.
//
// Creating an object seeds the file first. When the file cannot be read or written, creation
// still succeeds: the settings read what they can, the problem is told once (avisoArchivo(), and
// the error box when dialogs are given), and writes are dropped instead of failing every caller.
//
// One object per thread: the main window's lives in clientRegistry(); code on another thread
// creates its own for each use, without dialogs.
class VelaClientRegistry final
{
public:
    struct Opciones
    {
        QString archivo;                            // empty: the per-user settings file
        const RegistrySource *registro = nullptr;   // the first run's source; null: none
        ClientRegistryDialogos *dialogos = nullptr; // not owned; null: no dialog is shown
        QString timbradoUrl;                        // the installation's stamping-service address
    };

    VelaClientRegistry();
    explicit VelaClientRegistry(const Opciones &opciones);
    VelaClientRegistry(const VelaClientRegistry &) = delete;
    VelaClientRegistry &operator=(const VelaClientRegistry &) = delete;

    // The server, machine store. Written always.
    QString computerName() const;
    void setComputerName(const QString &value);
    TipoConexion tipoConexion() const;
    void setTipoConexion(TipoConexion value);
    // The stored address as the older HTTP access uses it, ending in "CardoHTTPSrvr.dll".
    QString url() const;
    void setUrl(const QString &value);
    // The server as the dialogs name it: its address when the connection is HTTP, else the
    // computer name.
    QString servidorName() const;
    QString userName() const;
    void setUserName(const QString &value);
    // Kept scrambled in the file.
    QString password() const;
    void setPassword(const QString &value);
    QString urlRestful() const;
    void setUrlRestful(const QString &value);
    QString userNameRestful() const;
    void setUserNameRestful(const QString &value);
    // Kept scrambled in the file.
    QString passwordRestful() const;
    void setPasswordRestful(const QString &value);
    // Always 1: the REST access is the only one, whatever is stored.
    int usarCardoApiRestful() const;
    void setUsarCardoApiRestful(int value);
    QString invocaApp() const;
    void setInvocaApp(const QString &value);
    QString consolaUsuario() const;
    QString consolaContrasena() const;

    // The stamping service, machine store.
    QString timbradoUrl() const;
    void setTimbradoUrl(const QString &value);
    // Default: the user's documents folder.
    QString recibosPath() const;
    void setRecibosPath(const QString &value);
    // A stored value of 0 or less reads as the default. Written only when the store is writable.
    int timbradoPaqueteSize() const;
    void setTimbradoPaqueteSize(int value);
    int timbradoPaqueteTimeoutConnect() const;
    void setTimbradoPaqueteTimeoutConnect(int value);
    int timbradoPaqueteTimeoutSend() const;
    void setTimbradoPaqueteTimeoutSend(int value);
    int timbradoPaqueteTimeoutReceive() const;
    void setTimbradoPaqueteTimeoutReceive(int value);
    int timbradoPaqueteIntentos() const;
    void setTimbradoPaqueteIntentos(int value);
    int timbradoPaqueteEspera() const;
    void setTimbradoPaqueteEspera(int value);
    // The installation's customer number at the stamping service, sent in every request's
    // header; 0 when it was never set.
    int timbradoClienteId() const;
    void setTimbradoClienteId(int value);

    // The data-set cache, machine store: the system's in "Sistema", the company's in the
    // company's sub-section (the client's key itself while no company is set).
    bool cacheSistemaActive() const;
    void setCacheSistemaActive(bool value);
    QString cacheSistemaFolder() const;
    void setCacheSistemaFolder(const QString &value);
    bool cacheActive() const;
    void setCacheActive(bool value);
    QString cacheFolder() const;
    void setCacheFolder(const QString &value);
    // A blank value reads as "No se Ha Refrescado".
    QString cacheFecha() const;
    void setCacheFecha(const QString &value);

    // The user store; written only when it is writable.
    QString vsPresentacion() const;
    void setVsPresentacion(const QString &value);
    int impresoraDefault() const;
    void setImpresoraDefault(int value);
    // The folder of the last exported or printed file (empty: none yet).
    QString carpetaSalida() const;
    void setCarpetaSalida(const QString &value);
    // The print dialog's last choice: a print queue, or "PDF".
    QString impresoraSalida() const;
    void setImpresoraSalida(const QString &value);
    // The account structure of the journal configuration, in the user store's section
    // "Software\Vireo\Contabilix" (empty when never kept).
    QString estructuraCuenta() const;
    void setEstructuraCuenta(const QString &value);
    bool homeSistema() const;
    void setHomeSistema(bool value);
    int tipoNomina() const;
    void setTipoNomina(int value);
    QString regPatronal() const;
    // The SUA program's database, machine store: the ODBC connection text ("%1" the database
    // file, "%2" the password; the Access driver by default) and its password, scrambled in the
    // file and empty by default.
    QString suaConexion() const;
    void setSuaConexion(const QString &value);
    QString suaPassword() const;
    void setSuaPassword(const QString &value);
    // What a quick print's port name ("LPT1" to "LPT3", "COM1" to "COM3") writes to, machine
    // store: a device path, or the name of a print queue that takes the bytes raw; empty: not
    // assigned.
    QString puertoImpresion(const QString &puerto) const;
    void setPuertoImpresion(const QString &puerto, const QString &destino);
    void setRegPatronal(const QString &value);
    QString filtroCursosProgramados() const;
    // The administrator's badge that a new cafeteria station configuration proposes.
    QString gafeteAdministradorCafeteria() const;
    // The absolute path of the fingerprint reader's library (empty: none installed).
    QString lectorHuellasBiblioteca() const;
    void setLectorHuellasBiblioteca(const QString &value);
    void setFiltroCursosProgramados(const QString &value);
    QString getLastEmpresa(int iUsuario) const;
    void setLastEmpresa(int iUsuario, const QString &sEmpresa);
    int getAccesoDirecto(int numAcceso) const;
    void setAccesosDirecto(int numAcceso, int value);

    bool canWrite() const { return m_canWrite; }
    bool canWriteUser() const { return m_canWriteUser; }
    void setCompania(const QString &compania) { m_compania = compania; }
    RegistryRoot registryRoot() const { return m_registry.rootKey(); }
    QString registryKey() const { return m_registry.currentPath(); }
    // What went wrong with the settings file at creation; empty when nothing did.
    const QString &avisoArchivo() const { return m_avisoArchivo; }

    // Whether the server is configured; when not, asks for it with the server settings dialog
    // (or tells that it cannot be configured without write access).
    bool initComputerName();
    // Derives the REST address of an older installation when none is stored.
    void initServidorAPI();
    // Shows the server settings dialog; on OK stores what it returns. lInitVirtual has no effect.
    bool buscaServidor(bool lInitVirtual);

private:
    QString seccionCompania() const { return m_compania; }
    int leeEnteroPositivo(const char *name, int defaultValue) const;
    void escribeEnteroMaquina(const char *name, int value);

    VelaIniFileCliente m_registry;
    VelaIniFileCliente m_registryUser;
    ClientRegistryDialogos *m_dialogos = nullptr;
    QString m_timbradoUrl;
    QString m_compania;
    QString m_avisoArchivo;
    bool m_canWrite = false;
    bool m_canWriteUser = false;
    bool m_archivoNoEscribible = false;
};

// The main window's settings object: created with the window, freed with it. Main thread only.
void creaClientRegistry(const VelaClientRegistry::Opciones &opciones = {});
void destruyeClientRegistry();
// Null before creaClientRegistry and after destruyeClientRegistry.
VelaClientRegistry *clientRegistry();

// The scrambler of the server passwords in the settings file, with the client-settings key;
// the REST transport reads the stored REST password with the same key.
QString cifraClaveIni(const QString &texto);
QString descifraClaveIni(const QString &texto);

} // namespace cardo
