#pragma once

#include "session/ini_file.h"
#include "session/registry_root.h"
#include "session/registry_source.h"

#include <QString>

namespace cardo {

// "Software\Vireo\CardoWin\Client": the client's key, under the machine and the user roots.
QString claveRegistroCliente();

// Prepares the settings file each time a client settings object is created. On the first run
// (no file yet) it copies the registry trees "Software\Vireo" of the current user and of the
// machine into the file; on every run it fills in the connection defaults of the three
// application keys and the user defaults of the client's key, leaving present values alone.
//
// An older installation's server address is carried over: a missing REST address is derived from
// "ServerURL" or "Server Computer Name" before the local default is used. The client's user
// section is always written, so that its settings can be saved on a system whose registry brings
// none.
//
// The copy skips what it cannot read or write. The defaults step is not guarded: when a missing
// default cannot be written, construction fails with the file's write error.
class VelaClientRegistryConfigIni final
{
public:
    // lLecturaRegistry has no effect; it is kept for callers written against the older signature.
    explicit VelaClientRegistryConfigIni(const QString &fileName,
                                         const RegistrySource &registro = RegistrySource(),
                                         bool lLecturaRegistry = true);

    IniFile &iniFile() { return m_iniFile; }

    // Copies one registry key with all its sub-keys, depth first: the sub-keys in the order
    // listed, then the key's own values.
    void outputRegKey(const RegistrySource &registro, RegistryRoot root, const QString &path);
    // The key's values as texts, into the section root prefix + path under the same names.
    void processValueNames(const RegistrySource &registro, RegistryRoot root, const QString &path);
    void configuracionInicial();
    // The eight connection defaults of "HKEY_LOCAL_MACHINE\" + sPathRegistry, those missing only.
    void configuracionInicialPorAplicacion(const QString &sPathRegistry);

private:
    IniFile m_iniFile;
};

// Seeds the settings file, as every client settings object does first: the per-user file from
// an empty registry, or the given file from the given registry.
void configuraIniInicial();
void configuraIniInicial(const QString &fileName, const RegistrySource &registro = RegistrySource());

} // namespace cardo
