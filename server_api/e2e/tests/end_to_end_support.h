#pragma once

#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "server_api/login/api_cliente_login.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>

namespace cardo {

// The stand-in server on a free loopback port over a fresh data folder (see AppserverModuleTest),
// with the module clients of this process pointed at it. Nothing asks the user: a failed call
// reaches the test as its exception. The session cookies of the process start and end empty.
class EndToEndTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_GT(port, 0);
        baseUrl = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
        setRestSettingsSource([url = baseUrl] {
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
        setConnectionProblemHandler({});
        SessionCookies::processWide().clear();
    }

    void TearDown() override
    {
        SessionCookies::processWide().clear();
        setRestSettingsSource({});
        if (server) {
            server->stop();
        }
    }

    QString origin() const { return SessionCookies::originOf(QUrl(baseUrl)); }
    bool haveSession() const { return !SessionCookies::processWide().cookies(origin()).empty(); }

    QSqlDatabase sistema() { return server->storage().sistema(); }
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    // The rows of a query on the demo company, each row its cells joined by "|".
    QStringList filas(const QString &sql) { return filasDe(demo(), sql); }
    // The same on any database of the server.
    static QStringList filasDe(const QSqlDatabase &db, const QString &sql)
    {
        QStringList r;
        QSqlQuery q = sqlExec(db, sql);
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas << q.value(i).toString();
            }
            r << celdas.join(u'|');
        }
        return r;
    }

    // Signs in through the login module's client, as the login dialog does.
    static void entraComo(const QString &usuario, const QString &clave)
    {
        OleVariant datos;
        OleVariant autorizacion;
        int intentos = 0;
        ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(usuario, cifraClave(clave),
                                                               QStringLiteral("PC-E2E"), false, datos,
                                                               autorizacion, intentos, true),
                  LogReply::lrOK);
    }

    // A data packet of a reply, loaded the way the client's screens load it.
    static void endToEndLoad(ClientDataSet &data, const OleVariant &packet)
    {
        ASSERT_TRUE(packet.isByteArray());
        data.setData(packet.toByteArray());
    }

    // A login through the login module's client that must be accepted; the session's cookie
    // then goes with every later call of this process.
    static void endToEndEntra(const QString &usuario, const QString &clave)
    {
        OleVariant datos;
        OleVariant autorizacion;
        int intentos = 0;
        ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(usuario, cifraClave(clave),
                                                               QStringLiteral("PC-E2E"), true, datos,
                                                               autorizacion, intentos, true),
                  LogReply::lrOK);
    }

    QString baseUrl;
};

// The same on each back end (see AppserverModuleBackendTest).
class EndToEndBackendTest : public EndToEndTest, public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    AppserverBackend backend() const override { return GetParam(); }
};

} // namespace cardo
