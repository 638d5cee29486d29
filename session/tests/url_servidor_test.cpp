#include "session/url_servidor.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(UrlServidor, hostOfAnAddressWithOrWithoutScheme)
{
    const struct
    {
        const char *url;
        const char *host;
    } cases[] = {
        {"http://srv.empresa.mx/cardo/CardoHTTPSrvr.dll", "srv.empresa.mx"},
        {"https://srv:8443/cardo/", "srv:8443"},
        {"http://srv", "srv"},
        {"srv/cardo/CardoHTTPSrvr.dll", "srv"},
        {"srv/CardoHTTPSrvr.dll", "srv"},
        {"  srv  ", "srv"},
        {"//srv/cardo", "srv"},
        {"http://usuario@srv/x", "srv"},
        {"http://srv?x=1", "srv"},
        {"CardoHTTPSrvr.dll", ""},
        {"cardo.DLL", ""},
        {"http:///x", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(hostDeUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.host));
    }
}

TEST(UrlServidor, hostOfAComputerName)
{
    const struct
    {
        const char *name;
        const char *host;
    } cases[] = {
        {"SERVIDOR", "SERVIDOR"},
        {"\\\\SERVIDOR", "SERVIDOR"},
        {"\\\\SERVIDOR\\", "SERVIDOR"},
        {"SERVIDOR\\SQLEXPRESS", "SERVIDOR"},
        {" \\\\SERVIDOR\\SQLEXPRESS ", "SERVIDOR"},
        {"\\\\", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostDeNombreComputadora(QString::fromLatin1(c.name)), QString::fromLatin1(c.host));
    }
}

TEST(UrlServidor, restAddressOfAnOlderInstallation)
{
    const struct
    {
        TipoConexion tipo;
        const char *serverUrl;
        const char *computer;
        const char *rest;
    } cases[] = {
        {TipoConexion::conxHTTP, "http://srv/cardo/CardoHTTPSrvr.dll", "", "https://srv/SistemaCardoAPI/"},
        {TipoConexion::conxHTTP, "srv/cardo/CardoHTTPSrvr.dll", "", "https://srv/SistemaCardoAPI/"},
        {TipoConexion::conxHTTP, "srv/CardoHTTPSrvr.dll", "OTRO", "https://srv/SistemaCardoAPI/"},
        {TipoConexion::conxHTTP, "CardoHTTPSrvr.dll", "OTRO", "http://localhost/SistemaCardoAPI/"},
        {TipoConexion::conxHTTP, "", "", "http://localhost/SistemaCardoAPI/"},
        {TipoConexion(7), "http://srv/x.dll", "", "https://srv/SistemaCardoAPI/"},
        {TipoConexion::conxDCOM, "http://srv/x.dll", "\\\\SERVIDOR", "http://SERVIDOR/SistemaCardoAPI/"},
        {TipoConexion::conxDCOM, "", "SERVIDOR\\SQL", "http://SERVIDOR/SistemaCardoAPI/"},
        {TipoConexion::conxDCOM, "http://srv/x.dll", "  ", "http://localhost/SistemaCardoAPI/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.serverUrl) + " / " + c.computer);
        EXPECT_EQ(urlRestfulDeServidorAnterior(c.tipo, QString::fromLatin1(c.serverUrl),
                                               QString::fromLatin1(c.computer)),
                  QString::fromLatin1(c.rest));
    }
}

TEST(UrlServidor, storedAddressNamesTheServerLibrary)
{
    const struct
    {
        const char *stored;
        const char *url;
    } cases[] = {
        {"http://srv/cardo/Otro.dll", "http://srv/cardo/CardoHTTPSrvr.dll"},
        {"http://srv/cardo/Otro.dll/extra", "http://srv/cardo/CardoHTTPSrvr.dll"},
        {"http://srv/cardo/CARDO.DLL", "http://srv/cardo/CardoHTTPSrvr.dll"},
        {"http://srv/cardo", "http://srv/cardo/CardoHTTPSrvr.dll"},
        {"http://srv/cardo/", "http://srv/cardo/CardoHTTPSrvr.dll"},
        {"CardoHTTPSrvr.dll", "CardoHTTPSrvr.dll"},
        {"", "CardoHTTPSrvr.dll"},
        {"   ", "CardoHTTPSrvr.dll"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(normalizaUrlServidor(QString::fromLatin1(c.stored)), QString::fromLatin1(c.url));
    }
}

} // namespace cardo
