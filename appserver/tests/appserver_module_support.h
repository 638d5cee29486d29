#pragma once

#include "appserver/app_server.h"
#include "appserver/recursos/demo_plantilla.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_test_support.h"
#include "foundation/cifrado.h"
#include "foundation/ole_variant.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/procesos/procesos_derechos.h"
#include "test_support/temp_dir.h"

#include <QCborArray>
#include <QCborValue>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace cardo {

// A data packet read back with the general CBOR reader, for checks: field names and types, and
// the rows as plain values (null, integer, double, Boolean, text, bytes).
struct AppserverTestPacket
{
    QStringList names;
    QList<int> types;
    QList<int> sizes;
    QList<QList<QVariant>> rows;

    int column(const QString &name) const { return int(names.indexOf(name)); }
    QVariant value(int row, const QString &name) const { return rows.at(row).at(column(name)); }
};

inline AppserverTestPacket appserverTestReadPacket(const QByteArray &bytes)
{
    AppserverTestPacket packet;
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes, &error);
    EXPECT_EQ(error.error, QCborError::NoError);
    const QCborArray top = root.toArray();
    EXPECT_EQ(top.size(), 7);
    EXPECT_EQ(top.at(0).toString(), QStringLiteral("CardoDP"));
    EXPECT_EQ(top.at(1).toInteger(), 1);
    EXPECT_EQ(top.at(2).toInteger(), 0);
    const QCborArray fields = top.at(4).toArray();
    const QCborArray rows = top.at(6).toArray();
    EXPECT_EQ(top.at(3).toInteger(), rows.size());
    QList<qint64> values(fields.size(), 0);
    QList<qint64> byteCounts(fields.size(), 0);
    for (const QCborValue &field : fields) {
        const QCborArray f = field.toArray();
        EXPECT_EQ(f.size(), 6);
        packet.names.append(f.at(0).toString());
        packet.types.append(int(f.at(1).toInteger()));
        packet.sizes.append(int(f.at(2).toInteger()));
    }
    for (const QCborValue &rowValue : rows) {
        const QCborArray row = rowValue.toArray();
        EXPECT_EQ(row.size(), fields.size());
        QList<QVariant> cells;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QCborValue cell = row.at(c);
            if (!cell.isNull()) {
                ++values[c];
            }
            if (cell.isString()) {
                byteCounts[c] += cell.toString().toUtf8().size();
            } else if (cell.isByteArray()) {
                byteCounts[c] += cell.toByteArray().size();
            }
            cells.append(cell.isNull() ? QVariant() : cell.toVariant());
        }
        packet.rows.append(cells);
    }
    for (qsizetype c = 0; c < fields.size(); ++c) {
        const QCborArray f = fields.at(c).toArray();
        EXPECT_EQ(f.at(4).toInteger(), values[c]) << packet.names[c].toStdString();
        EXPECT_EQ(f.at(5).toInteger(), byteCounts[c]) << packet.names[c].toStdString();
    }
    return packet;
}

// One reply of the server as a test reads it.
struct AppserverTestReply
{
    int status = 0;
    QByteArray body;
    std::string setCookie;
    QJsonObject envelope;

    bool error() const { return envelope.value(QStringLiteral("Error")) != QJsonValue(false); }
    QString message() const
    {
        const QJsonValue description = envelope.value(QStringLiteral("ErrorDescription"));
        return description.isString() ? description.toString()
                                      : envelope.value(QStringLiteral("Result")).toString();
    }
    // Envelope B: the "Result" object.
    QJsonObject result() const { return envelope.value(QStringLiteral("Result")).toObject(); }
    // Envelope A: the text of "Result" parsed again.
    QJsonValue resultA() const
    {
        const QJsonDocument inner =
            parseWireJson(envelope.value(QStringLiteral("Result")).toString().toUtf8());
        return inner.isArray() ? QJsonValue(inner.array()) : QJsonValue(inner.object());
    }
};

// A client of the server under test on loopback, holding the session cookie as the client's
// transport does: it keeps what a Set-Cookie gives and sends it with every later call.
class AppserverModuleClient final
{
public:
    // From another loopback address (127.0.0.2, ...) where one is given: a caller of its own.
    explicit AppserverModuleClient(int port, const std::string &desde = {})
        : m_client("127.0.0.1", port)
    {
        if (!desde.empty()) {
            m_client.set_interface(desde);
        }
        m_client.set_connection_timeout(5);
        m_client.set_read_timeout(60);
        m_client.set_write_timeout(60);
        // Without it each post that goes out in two writes waits for the delayed ACK (40 ms).
        m_client.set_tcp_nodelay(true);
    }

    // Posts the request to <base>//<Library>.dll/cardo/<application>/<resource>.
    AppserverTestReply post(ServerModule module, const char *resource, RestRequest &request)
    {
        request.finish();
        return postBody(module, resource, request.body());
    }

    AppserverTestReply postBody(ServerModule module, const char *resource, const QByteArray &body)
    {
        const ServerModuleInfo &info = serverModuleInfo(module);
        const std::string path = "/SistemaCardoAPI//" + std::string(info.libraryName.data()) + ".dll/cardo/" +
                                 std::string(info.applicationName.data()) + "/" + resource;
        httplib::Headers headers;
        if (!m_cookie.empty()) {
            headers.emplace("Cookie", m_cookie);
        }
        const auto result = m_client.Post(path.c_str(), headers, body.toStdString(), "application/json");
        AppserverTestReply reply;
        if (!result) {
            ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
            return reply;
        }
        reply.status = result->status;
        reply.body = QByteArray::fromStdString(result->body);
        reply.setCookie = result->get_header_value("Set-Cookie");
        for (const char byte : reply.body) {
            EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "the reply is not pure ASCII";
        }
        reply.envelope = parseWireJson(reply.body).object();
        if (!reply.setCookie.empty()) {
            const std::string pair = reply.setCookie.substr(0, reply.setCookie.find(';'));
            m_cookie = pair.substr(pair.find('=') + 1).empty() ? std::string() : pair;
        }
        return reply;
    }

    const std::string &cookie() const { return m_cookie; }
    void setCookie(std::string cookie) { m_cookie = std::move(cookie); }

private:
    httplib::Client m_client;
    std::string m_cookie;
};

// The login request as the client writes it: the password scrambled with the first key.
inline AppserverTestReply appserverTestLogin(AppserverModuleClient &client, const QString &usuario,
                                             const QString &clave, bool registrar = true,
                                             bool allowReentry = false,
                                             const QString &computadora = QStringLiteral("PC-PRUEBA"))
{
    RestRequest request;
    request.addText(QLatin1String("NombreCorto"), usuario);
    request.addText(QLatin1String("Clave"), cifraClave(clave));
    request.addText(QLatin1String("ComputerName"), computadora);
    request.addBoolean(QLatin1String("AllowReentry"), allowReentry);
    oleVariantToJson(request.addMember(QLatin1String("Datos")), OleVariant(), true);
    oleVariantToJson(request.addMember(QLatin1String("Autorizacion")), OleVariant(), true);
    request.addInteger(QLatin1String("Intentos"), 0);
    request.addBoolean(QLatin1String("lRegistrarIngresoLogin"), registrar);
    return client.post(ServerModule::Login, "usuariologin", request);
}

// The company record as the client builds it: eight elements, the code at 5, the session's
// user at 3 and group at 6, no database location or credentials.
inline OleVariant appserverTestEmpresa(const QString &codigo, int usuario, int grupo)
{
    return varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()),
                       OleVariant(usuario), OleVariant(QString()), OleVariant(codigo), OleVariant(grupo),
                       OleVariant(0)});
}

// Gives the group, in the demo company, the right of every process (the limited group's user of
// the demo holds none of them), for tests that run processes as that user.
inline void appserverTestDerechosProcesos(AppServer &server, int grupo = DemoCompany::kGrupoUsuarios)
{
    const QString empresa = QString::fromLatin1(DemoCompany::kCodigo);
    for (const DerechoProceso &d : kDerechosProcesos) {
        if (d.derecho != kSinDerechoProceso) {
            const int bits = d.bits == kCualquierBitProceso ? int(DerechoConsulta) : d.bits;
            server.rights().asignaDerecho(grupo, empresa, d.derecho,
                                          server.rights().derecho(grupo, empresa, d.derecho) | bits);
        }
    }
}

// Deletes the employees of a company that match the condition (all of them without one), with
// the rows of every table whose foreign key names the employee: the histories that hang from an
// employee would refuse the deletion otherwise.
inline void appserverTestBorraEmpleados(const QSqlDatabase &db, const QString &condicion = QString(),
                                        std::initializer_list<QVariant> valores = {})
{
    const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
    QStringList dependientes;
    if (SqlDialect::isPostgres(db)) {
        QSqlQuery referencias =
            sqlExec(db, QStringLiteral("SELECT DISTINCT upper(conrelid::regclass::text) FROM pg_constraint "
                                       "WHERE contype = 'f' AND confrelid = 'empleado'::regclass"));
        while (referencias.next()) {
            dependientes.append(referencias.value(0).toString());
        }
    } else {
        QSqlQuery tablas = sqlExec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tablas.next()) {
            const QString tabla = tablas.value(0).toString();
            QSqlQuery llaves = sqlExec(db, QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(tabla));
            while (llaves.next()) {
                if (llaves.value(2).toString().compare(QLatin1String("EMPLEADO"), Qt::CaseInsensitive) == 0) {
                    dependientes.append(tabla);
                    break;
                }
            }
        }
    }
    for (const QString &tabla : dependientes) {
        sqlExec(db,
                QStringLiteral("DELETE FROM %1 WHERE CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO%2)")
                    .arg(tabla, donde),
                valores);
    }
    sqlExec(db, QStringLiteral("DELETE FROM EMPLEADO") + donde, valores);
}

// The iteration count of the passwords that the tests' servers hash: under the sanitizers each
// hash and each login at the full count costs about half a second. AppServerDemo keeps the full
// count.
inline constexpr int kAppserverTestIteracionesClave = 1000;

// The files and folders under origen copied into destino, which may exist.
inline void appserverTestCopiaCarpeta(const QString &origen, const QString &destino)
{
    const QDir raiz(origen);
    QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString copia = QDir(destino).filePath(raiz.relativeFilePath(ruta));
        if (it.fileInfo().isDir()) {
            ASSERT_TRUE(QDir().mkpath(copia)) << copia.toStdString();
            ASSERT_TRUE(QFile::setPermissions(copia, it.fileInfo().permissions()));
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).absolutePath()));
            ASSERT_TRUE(QFile::copy(ruta, copia)) << copia.toStdString();
        }
    }
}

// What a first start leaves in the data folder (or, when databaseUrl is set, in those PostgreSQL
// databases): the schema, the demo company and its two users with the tests' passwords.
inline void appserverTestArrancaInstalacion(const QString &carpeta, const QString &databaseUrl,
                                            qint64 momento)
{
    AppServerOptions options;
    options.dataDir = carpeta;
    options.databaseUrl = databaseUrl;
    options.clock = [momento] { return momento; };
    options.demoDia = appserverTestDiaDemo(momento);
    options.adminPassword = appserverTestAdminClave();
    options.userPassword = appserverTestUsuarioClave();
    options.testPasswordIterations = kAppserverTestIteracionesClave;
    AppServer primera(std::move(options));
    if (primera.start() <= 0) {
        throw std::runtime_error("the template installation's server did not start");
    }
    primera.stop();
}

inline void appserverTestCreaInstalacion(const QString &carpeta, qint64 momento)
{
    appserverTestArrancaInstalacion(carpeta, {}, momento);
}

// A data folder whose only company, PLANTILLA, has the newest schema and no rows: the database
// that the tests' new SQLite companies are copied from.
inline void appserverTestCreaEmpresaVacia(const QString &carpeta, qint64 momento)
{
    ServerStorage storage(carpeta, [momento] { return momento; });
    storage.open();
    storage.creaEmpresa(QStringLiteral("PLANTILLA"), QStringLiteral("Plantilla"));
}

// The tests' templates, each made for one start time of the clock and copied into the folder of
// every test that needs one, so that a test pays for a copy and not for the migrations and the
// demo company. Under ctest the fixture cardo_plantillas_prueba makes those of the usual start
// time once for the whole run, in the folder that CARDO_TEST_PLANTILLAS names (see
// appserver/tests/plantillas_prueba.cpp); otherwise the first test of the process that asks
// makes them.
inline const std::pair<const char *, void (*)(const QString &, qint64)> kAppserverTestPlantillas[] = {
    {"instalacion", appserverTestCreaInstalacion},
    {"empresa", appserverTestCreaEmpresaVacia},
};

inline QString appserverTestNombrePlantilla(const char *clase, qint64 momento)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(clase)).arg(momento);
}

// The folder that crea makes once per process under the name nombre.
inline QString appserverTestPlantillaHecha(const QString &nombre,
                                           const std::function<void(const QString &)> &crea)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<QTemporaryDir>> hechas;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<QTemporaryDir> &hecha = hechas[nombre];
    if (hecha == nullptr) {
        auto nueva = std::make_unique<QTemporaryDir>();
        if (!nueva->isValid()) {
            throw std::runtime_error("no temporary folder for a test template");
        }
        crea(nueva->path());
        hecha = std::move(nueva);
    }
    return hecha->path();
}

inline QString appserverTestPlantilla(std::size_t clase, qint64 momento)
{
    const char *nombre = kAppserverTestPlantillas[clase].first;
    void (*crea)(const QString &, qint64) = kAppserverTestPlantillas[clase].second;
    const QString compartidas = qEnvironmentVariable("CARDO_TEST_PLANTILLAS");
    if (!compartidas.isEmpty()) {
        const QString ruta = QDir(compartidas).filePath(appserverTestNombrePlantilla(nombre, momento));
        if (QFileInfo::exists(ruta)) {
            return ruta;
        }
    }
    return appserverTestPlantillaHecha(appserverTestNombrePlantilla(nombre, momento),
                                       [crea, momento](const QString &carpeta) { crea(carpeta, momento); });
}

// The installation template copied file by file into a test's folder: a start over the copy
// finds its users and makes nothing again.
inline void appserverTestCopiaInstalacion(const QString &destino, qint64 momento)
{
    appserverTestCopiaCarpeta(appserverTestPlantilla(0, momento), destino);
}

// The URL of fresh databases of the test cluster that hold a copy of the installation made by a
// first start at that moment (made once per process), as appserverTestCopiaInstalacion's folder.
inline QString appserverTestInstalacionPg(AppserverPgCluster &cluster, qint64 momento)
{
    return cluster
        .copiedTarget(QStringLiteral("instalacion-%1").arg(momento),
                      [momento](const PostgresTarget &target) {
                          appserverTestArrancaInstalacion({}, target.display(), momento);
                      })
        .display();
}

// storage.creaEmpresa(codigo, nombre, hastaVersion), which starts from a copy of an empty company
// of that schema version (0: the newest) instead of applying every schema script again. On
// SQLite the newest version's template is shared by the run and an older one is made once per
// process; on PostgreSQL the newest version's company database is copied, made once per process.
inline void appserverTestCreaEmpresa(ServerStorage &storage, const QString &codigo, const QString &nombre,
                                     int hastaVersion = 0)
{
    AppserverPgCluster *cluster = storage.onPostgres() ? AppserverPgCluster::shared(nullptr) : nullptr;
    if (cluster != nullptr && hastaVersion == 0 && ServerStorage::codigoEmpresaValido(codigo) &&
        !storage.existeEmpresa(codigo)) {
        const qint64 momento = storage.clock()();
        cluster->copyCompany(
            QStringLiteral("empresa-%1").arg(momento),
            [momento](const PostgresTarget &target) {
                ServerStorage vacia(target, [momento] { return momento; });
                vacia.open();
                vacia.creaEmpresa(QStringLiteral("PLANTILLA"), QStringLiteral("Plantilla"));
            },
            QStringLiteral("PLANTILLA"), storage.postgres()->companyDatabase(codigo));
    }
    if (!storage.onPostgres() && ServerStorage::codigoEmpresaValido(codigo) &&
        !storage.existeEmpresa(codigo)) {
        const qint64 momento = storage.clock()();
        const QString carpeta = hastaVersion == 0
                                    ? appserverTestPlantilla(1, momento)
                                    : appserverTestPlantillaHecha(
                                          QStringLiteral("empresa-v%1-%2").arg(hastaVersion).arg(momento),
                                          [momento, hastaVersion](const QString &destino) {
                                              ServerStorage vieja(destino, [momento] { return momento; });
                                              vieja.open();
                                              vieja.creaEmpresa(QStringLiteral("PLANTILLA"),
                                                                QStringLiteral("Plantilla"), hastaVersion);
                                          });
        const QString plantilla = QDir(carpeta).filePath(QStringLiteral("empresas/plantilla.db"));
        const QString archivo =
            QDir(storage.dataDir()).filePath(QStringLiteral("empresas/%1.db").arg(codigo.toLower()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archivo).absolutePath()));
        ASSERT_TRUE(QFile::copy(plantilla, archivo)) << archivo.toStdString();
    }
    storage.creaEmpresa(codigo, nombre, hastaVersion);
}

// A server in process on a free loopback port over a fresh data folder with the demo company,
// whose two users have known passwords.
class AppserverModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (backend() == AppserverBackend::Postgres) {
            QString why;
            AppserverPgCluster *cluster = AppserverPgCluster::shared(&why);
            if (cluster == nullptr) {
                GTEST_SKIP() << "PostgreSQL backend skipped: " << why.toStdString();
            }
            m_databaseUrl = appserverTestInstalacionPg(*cluster, clock.now());
        } else {
            appserverTestCopiaInstalacion(dir.path(), clock.now());
        }
        server = std::make_unique<AppServer>(opciones());
        antesDeArrancar();
        port = server->start();
        ASSERT_GT(port, 0);
    }

    // The options of the test's server: its databases, clock, threads and first passwords. A
    // second server made with them serves the same databases.
    AppServerOptions opciones()
    {
        AppServerOptions options;
        if (!m_databaseUrl.isEmpty()) {
            options.databaseUrl = m_databaseUrl;
        } else {
            options.dataDir = dir.path();
        }
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.sessionIdleMs = 60 * 60 * 1000;
        options.http.threads = 4;
        options.http.keepAliveSeconds = 1;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        return options;
    }

    // Runs between making the server and starting it: where a test adds its own operations.
    virtual void antesDeArrancar() {}
    // The back end of the server's databases: SQLite files in dir, or a database of its own in
    // the shared throw-away PostgreSQL cluster (AppserverModuleBackendTest runs a test on both).
    virtual AppserverBackend backend() const { return AppserverBackend::Sqlite; }

    std::unique_ptr<AppserverModuleClient> client() { return std::make_unique<AppserverModuleClient>(port); }

    // Leaves the demo company with only the five employees that the session's tests know by
    // number (1, 2, 3, 5 and 8): the rest of the demo staff and every kardex row are taken out.
    void dejaEmpleadosConocidos()
    {
        const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
        sqlExec(demo, QStringLiteral("DELETE FROM KARDEX"));
        appserverTestBorraEmpleados(demo, QStringLiteral("CB_CODIGO >= ?"), {DemoPlantilla::kPrimerEmpleado});
    }

    // A client with a session of the user (ADMIN is 1 in group 1, USUARIO 2 in group 2).
    std::unique_ptr<AppserverModuleClient> loggedIn(const QString &usuario, const QString &clave)
    {
        auto c = client();
        const AppserverTestReply reply = appserverTestLogin(*c, usuario, clave);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toInt(), 4) << reply.body.constData();
        EXPECT_FALSE(c->cookie().empty());
        return c;
    }
    std::unique_ptr<AppserverModuleClient> admin()
    {
        return loggedIn(QStringLiteral("ADMIN"), appserverTestAdminClave());
    }
    std::unique_ptr<AppserverModuleClient> usuario()
    {
        return loggedIn(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    }

    static OleVariant demoAdmin() { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); }
    static OleVariant demoUsuario() { return appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2); }

    testing::TempDir dir;
    AppserverTestClock clock;
    std::unique_ptr<AppServer> server;
    int port = 0;

private:
    QString m_databaseUrl; // the PostgreSQL databases of the test; empty on SQLite (dir)
};

// The same server on each back end: a test of it runs once on SQLite and once on PostgreSQL
// (INSTANTIATE_TEST_SUITE_P with appserverBackends()), skipped where no cluster can start. A
// fixture that derives from it returns from its own SetUp when IsSkipped().
class AppserverModuleBackendTest : public AppserverModuleTest,
                                   public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    AppserverBackend backend() const override { return GetParam(); }
};

inline auto appserverBackends()
{
    return ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres);
}

} // namespace cardo
