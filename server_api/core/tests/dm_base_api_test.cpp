/*
 * Pins the rules that shape a request before it is sent: how addresses are built from the stored
 * base, how long a long database step may wait, and which addresses may receive the user's
 * credentials. Each test runs a table of cases through the code under test and traces the current
 * case, so a failure names the row.
 */
#include "server_api/core/dm_base_api.h"
#include "server_api/core/rest_http_client.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(DMBaseAPI, buildsRequestUrlsFromTheBaseUrl)
{
    const struct
    {
        const char *stored;
        ServerModule module;
        const char *resource;
        const char *url;
    } cases[] = {
        {"", ServerModule::Global, "GetGlobales",
         "http://localhost/SistemaCardoAPI//GlobalAPI.dll/cardo/global/GetGlobales"},
        {"   ", ServerModule::Global, "GetGlobales",
         "http://localhost/SistemaCardoAPI//GlobalAPI.dll/cardo/global/GetGlobales"},
        {"\t \r\n", ServerModule::Tablas, "GetTabla",
         "http://localhost/SistemaCardoAPI//TablasAPI.dll/cardo/tablas/GetTabla"},
        {"https://srv.example/Cardo", ServerModule::Login, "GetUsuarios",
         "https://srv.example/Cardo/LoginAPI.dll/cardo/login/GetUsuarios"},
        {"https://srv.example/Cardo/", ServerModule::TimbradoCatalogos, "globales",
         "https://srv.example/Cardo//TimbradoCatalogosAPI.dll/cardo/TimbradoCatalogos/globales"},
        // The stored value is used as stored: blanks around an address are not removed.
        {" http://x/", ServerModule::Labor, "Op", " http://x//LaborAPI.dll/cardo/labor/Op"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        RestSettings settings;
        settings.serverUrl = QString::fromLatin1(c.stored);
        const DMBaseAPI module(c.module, settings);
        EXPECT_EQ(module.resourceUrl(QLatin1String(c.resource)).toStdString(), c.url);
        // Compares addresses: the module must refer to the shared table entry, not to a copy of
        // it.
        EXPECT_EQ(&module.moduleInfo(), &serverModuleInfo(c.module));
    }
}

TEST(DMBaseAPI, joinsPathsWithOneSlash)
{
    // The join acts as if at most one slash came off each side before one was put between: "a//"
    // and "b" become "a//b". An empty side adds no slash.
    const struct
    {
        const char *left, *right, *joined;
    } cases[] = {
        {"a", "b", "a/b"},    {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a/b"},
        {"a//", "b", "a//b"}, {"", "b", "b"},     {"a", "", "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(
            DMBaseAPI::joinUrlPath(QString::fromLatin1(c.left), QString::fromLatin1(c.right)).toStdString(),
            c.joined);
    }
    // engineUrlFor does not join this way: the slash of the base stays and another follows.
    EXPECT_EQ(
        DMBaseAPI::engineUrlFor(QStringLiteral("http://h/base/"), QLatin1String("GlobalAPI")).toStdString(),
        "http://h/base//GlobalAPI.dll/cardo");
}

// A long database step waits an hour at the least; a longer configured wait, and everything
// else of the settings, are kept.
TEST(RestSettings, aLongDatabaseStepWaitsAnHourAtTheLeast)
{
    // The total wait is the larger of the configured one and 3'600'000 ms: 60'000 is raised,
    // 7'200'000 stays.
    const struct
    {
        int configured;
        int used;
    } cases[] = {
        {RestSettings::kDefaultTotalTimeoutMs, 3'600'000},
        {60'000, 3'600'000},
        {3'600'000, 3'600'000},
        {7'200'000, 7'200'000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.configured);
        RestSettings settings;
        settings.serverUrl = QStringLiteral("http://127.0.0.1:8080/");
        settings.credentials = {QStringLiteral("u"), QStringLiteral("p")};
        settings.connectTimeoutMs = 2'000;
        settings.totalTimeoutMs = c.configured;
        const RestSettings largo = longStepSettings(settings);
        EXPECT_EQ(largo.totalTimeoutMs, c.used);
        EXPECT_EQ(largo.connectTimeoutMs, 2'000);
        EXPECT_EQ(largo.serverUrl, settings.serverUrl);
        EXPECT_EQ(largo.credentials.password, QStringLiteral("p"));
    }
}

TEST(RestHttpClient, sendsCredentialsOnlyWhereTheyAreSafe)
{
    // Over https the host does not matter; over http it must be the machine itself: localhost in
    // upper or lower case, a 127.x.x.x address or ::1. The near misses count most: comparing only
    // the start of the host would let "127.0.0.1.srv.example" through. Plain ftp is refused even
    // for localhost.
    const struct
    {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://srv.example/Cardo/", true},
        {"HTTPS://srv.example:8443/", true},
        {"http://localhost/SistemaCardoAPI/", true},
        {"http://LOCALHOST:8080/", true},
        {"http://127.0.0.1:1234/", true},
        {"http://127.200.3.4/", true},
        {"http://[::1]:80/", true},
        {"http://srv.example/Cardo/", false},
        {"http://192.168.1.10/", false},
        {"http://128.0.0.1/", false},
        {"http://localhost.srv.example/", false},
        {"http://127.0.0.1.srv.example/", false},
        {"http://[::2]/", false},
        {"ftp://localhost/", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(RestHttpClient::credentialsAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
}

} // namespace cardo
