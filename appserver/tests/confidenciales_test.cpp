#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/campos_confidenciales.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_session_client.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/catalogos/catalogos_operations.h"
#include "server_api/consultas/consultas_operations.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/global/global_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/kiosco/kiosco_operations.h"
#include "server_api/labor/labor_operations.h"
#include "server_api/login/login_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/super/super_operations.h"
#include "server_api/tablas/tablas_operations.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"

#include <QJsonArray>
#include <QSqlField>
#include <QSqlRecord>
#include <QtEndian>

#include <map>
#include <memory>
#include <iostream>
#include <set>

namespace cardo {

namespace {

// The mark that every confidential column of the demo holds for these tests: no other value of the
// demo has it, so that a reply that carries it carries a confidential value.
constexpr double kCfMarcaNumero = 98765.43;

// The reads of the server: every operation of the client's tables whose name says that it reads
// ("Get...", and the processes' lists "...GetLista").
bool cfEsLectura(const ServerOperation &op)
{
    return QString(op.name).contains(QLatin1String("Get"));
}

bool cfBytesConMarca(const QByteArray &bytes, int profundidad = 0);

// Whether a data packet holds a mark in any of its values, nested packets included.
bool cfPaqueteConMarca(const QByteArray &bytes, int profundidad)
{
    ClientDataSet ds;
    try {
        ds.setData(bytes);
    } catch (const std::exception &) {
        return false;
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field &f = ds.fieldAt(i);
            if (f.isNull()) {
                continue;
            }
            if (f.def().type == FieldType::DataSet || isBlobType(f.def().type)) {
                if (cfBytesConMarca(f.asBytes(), profundidad + 1)) {
                    return true;
                }
                continue;
            }
            if (f.asString().contains(QLatin1String("98765.4"))) {
                return true;
            }
        }
    }
    return false;
}

// Whether the bytes hold a mark: as text, or in a data packet.
bool cfBytesConMarca(const QByteArray &bytes, int profundidad)
{
    if (bytes.contains("98765.43") || bytes.contains("98765,43")) {
        return true;
    }
    return profundidad < 4 &&
           bytes.startsWith("\x87\x67"
                            "CardoDP") &&
           cfPaqueteConMarca(bytes, profundidad);
}

bool cfValorConMarca(const QJsonValue &valor, int profundidad = 0)
{
    if (profundidad > 16) {
        return false;
    }
    if (valor.isDouble()) {
        return qAbs(valor.toDouble() - kCfMarcaNumero) < 0.005;
    }
    if (valor.isArray()) {
        for (const QJsonValue &v : valor.toArray()) {
            if (cfValorConMarca(v, profundidad + 1)) {
                return true;
            }
        }
        return false;
    }
    if (valor.isObject()) {
        const QJsonObject o = valor.toObject();
        // A variant object: a long byte array travels in pieces.
        if (o.contains(QLatin1String("Content"))) {
            try {
                const OleVariant v = jsonToOleVariant(o);
                if (v.isByteArray() && cfBytesConMarca(v.toByteArray())) {
                    return true;
                }
            } catch (const std::exception &) {
            }
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (cfValorConMarca(it.value(), profundidad + 1)) {
                return true;
            }
        }
        return false;
    }
    if (!valor.isString()) {
        return false;
    }
    const QString texto = valor.toString();
    if (cfBytesConMarca(texto.toUtf8())) {
        return true;
    }
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (bytes && cfBytesConMarca(*bytes)) {
        return true;
    }
    const QJsonDocument dentro = QJsonDocument::fromJson(texto.toUtf8());
    return (dentro.isObject() && cfValorConMarca(dentro.object(), profundidad + 1)) ||
           (dentro.isArray() && cfValorConMarca(dentro.array(), profundidad + 1));
}

// The client's operation tables, module by module.
struct CfModulo
{
    ServerModule modulo;
    std::span<const ServerOperation> (*operaciones)();
};

} // namespace

// The demo on each backend with every column that its dictionary marks confidential holding a
// mark, in every table that has such a column, and a session of ADMIN (who may see them) and one
// of USUARIO (whose group does not hold right 268).
class ConfidencialesTest : public ::testing::TestWithParam<AppserverBackend>
{
protected:
    void SetUp() override
    {
        AppServerOptions options;
        if (GetParam() == AppserverBackend::Postgres) {
            QString why;
            AppserverPgCluster *cluster = AppserverPgCluster::shared(&why);
            if (!cluster) {
                GTEST_SKIP() << "PostgreSQL backend skipped: " << why.toStdString();
            }
            options.databaseUrl = appserverTestInstalacionPg(*cluster, clock.now());
        } else {
            appserverTestCopiaInstalacion(dir.path(), clock.now());
            options.dataDir = dir.path();
        }
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.http.threads = 4;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        port = server->start();
        ASSERT_GT(port, 0);
        marcaConfidenciales();
        std::string falla;
        admin = AppserverSessionClient::loggedIn(port, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                                 "PC-ADMIN", &falla);
        ASSERT_TRUE(admin) << falla;
        usuario = AppserverSessionClient::loggedIn(port, QStringLiteral("USUARIO"),
                                                   appserverTestUsuarioClave(), "PC-USUARIO", &falla);
        ASSERT_TRUE(usuario) << falla;
        ASSERT_FALSE(server->rights().tieneDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                                   CamposConfidenciales::kDerecho,
                                                   CamposConfidenciales::kBit));
    }

    void marcaConfidenciales()
    {
        const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
        confidenciales = CamposConfidenciales::campos(demo);
        ASSERT_TRUE(confidenciales.contains(QStringLiteral("CB_SALARIO")));
        ASSERT_TRUE(confidenciales.contains(QStringLiteral("CB_SAL_INT")));
        ASSERT_TRUE(confidenciales.contains(QStringLiteral("CB_BAN_ELE")));
        for (const QString &tabla : demo.tables(QSql::Tables)) {
            const QSqlRecord registro = demo.record(tabla);
            for (int i = 0; i < registro.count(); ++i) {
                const QString columna = registro.fieldName(i).toUpper();
                if (!confidenciales.contains(columna)) {
                    continue;
                }
                // The number fits the texts too (as "98765.43"): the drivers do not always tell a
                // column's declared type.
                QSqlQuery q(demo);
                q.prepare(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabla, columna));
                q.addBindValue(kCfMarcaNumero);
                if (q.exec()) {
                    marcadas.insert(tabla.toUpper() + QLatin1Char('.') + columna);
                }
            }
        }
        ASSERT_TRUE(marcadas.contains(QStringLiteral("EMPLEADO.CB_SALARIO")));
        ASSERT_TRUE(marcadas.contains(QStringLiteral("KARDEX.CB_SALARIO")));
    }

    // The request of a read as the client writes it, with the values that reach the demo's data:
    // the company record of the session, an employee of the demo, the demo's year.
    QByteArray solicitud(const ServerOperation &op, ServerModule modulo, int usuarioNumero, int grupo) const
    {
        RestRequest request;
        const Envelope envelope = serverModuleInfo(modulo).envelope;
        for (const RequestMember &m : op.members) {
            const QString nombre(m.name);
            OleVariant valor;
            const bool registro = m.kind == MemberKind::Variant || m.kind == MemberKind::VariantArray;
            if (nombre == QLatin1String("Empresa") && registro) {
                valor = appserverTestEmpresa(QStringLiteral("DEMO"), usuarioNumero, grupo);
            } else if (m.kind == MemberKind::Integer) {
                valor = nombre.contains(QLatin1String("Year"), Qt::CaseInsensitive) ? OleVariant(2023)
                                                                                    : OleVariant(1);
            } else if (m.kind == MemberKind::Boolean) {
                valor = OleVariant(true);
            } else if (m.kind == MemberKind::Float || m.kind == MemberKind::FloatText) {
                valor = OleVariant(0.0);
            } else if (m.kind == MemberKind::Date) {
                valor = OleVariant(DateTime::fromQDate(QDate(2023, 11, 14)));
            } else if (m.kind == MemberKind::Text) {
                valor = OleVariant(QString());
            }
            switch (m.kind) {
            case MemberKind::Integer:
                request.addInteger(m.name, valor.toInt());
                break;
            case MemberKind::Text:
                request.addText(m.name, valor.toString());
                break;
            case MemberKind::Boolean:
                request.addBoolean(m.name, valor.toBool());
                break;
            case MemberKind::Float:
                request.addMember(m.name).number(0);
                break;
            case MemberKind::FloatText:
                request.addText(m.name, u"0");
                break;
            case MemberKind::Date:
                request.addText(m.name, dateToJson(valor.toDateTime()));
                break;
            default:
                // The company record as the variant it is; any other variant empty.
                oleVariantToJson(request.addMember(m.name), registro ? valor : OleVariant(),
                                 envelope == Envelope::B);
                break;
            }
        }
        request.finish();
        return request.body();
    }

    AppserverTestReply lee(AppserverSessionClient &cliente, ServerModule modulo, const ServerOperation &op,
                           int usuarioNumero, int grupo)
    {
        const ServerModuleInfo &info = serverModuleInfo(modulo);
        return cliente.postPath("/SistemaCardoAPI//" + QByteArray(info.libraryName.data()) + ".dll/cardo/" +
                                    QByteArray(info.applicationName.data()) + "/" +
                                    QByteArray(op.resource.data(), op.resource.size()),
                                solicitud(op, modulo, usuarioNumero, grupo));
    }

    testing::TempDir dir;
    AppserverTestClock clock;
    std::unique_ptr<AppServer> server;
    int port = 0;
    std::unique_ptr<AppserverSessionClient> admin;
    std::unique_ptr<AppserverSessionClient> usuario;
    QSet<QString> confidenciales;
    QSet<QString> marcadas;
};

// Every read of the client's tables, as the client writes it: the answers to USUARIO hold no
// value of a field that the dictionary marks confidential, while the same reads still answer
// them to ADMIN (the employee search and lookups, the employee record, the kardex, vacation,
// loan and savings histories among them).
TEST_P(ConfidencialesTest, noReadAnswersAConfidentialValueWithoutRight268)
{
    const CfModulo modulos[] = {
        {ServerModule::Login, &loginOperations},
        {ServerModule::Global, &globalOperations},
        {ServerModule::Consultas, &consultasOperations},
        {ServerModule::Tablas, &tablasOperations},
        {ServerModule::Sistema, &sistemaOperations},
        {ServerModule::ReporteadorDD, &reporteadorDDOperations},
        {ServerModule::Catalogos, &catalogosOperations},
        {ServerModule::Recursos, &recursosOperations},
        {ServerModule::Imss, &imssOperations},
        {ServerModule::DCalcNomina, &dcalcnominaOperations},
        {ServerModule::Asistencia, &asistenciaOperations},
        {ServerModule::Cafeteria, &cafeteriaOperations},
        {ServerModule::DAnualNomina, &danualnominaOperations},
        {ServerModule::Kiosco, &kioscoOperations},
        {ServerModule::Labor, &laborOperations},
        {ServerModule::Nomina, &nominaOperations},
        {ServerModule::Presupuestos, &presupuestosOperations},
        {ServerModule::Super, &superOperations},
        {ServerModule::TimbradoNomina, &timbradoNominaOperations},
        {ServerModule::TimbradoCatalogos, &timbradoCatalogosOperations},
        {ServerModule::TimbradoSistema, &timbradoSistemaOperations},
    };
    // USUARIO may use every read, so that none is closed to him by its own right alone.
    for (int numero = 1; numero < 1000; ++numero) {
        if (numero != CamposConfidenciales::kDerecho) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), numero,
                                           RightsTable::kTodosLosBits);
        }
    }
    std::set<std::string> conMarcaAdmin;
    std::set<std::string> conMarcaUsuario;
    int lecturas = 0;
    for (const CfModulo &m : modulos) {
        for (const ServerOperation &op : m.operaciones()) {
            if (!cfEsLectura(op)) {
                continue;
            }
            ++lecturas;
            const std::string nombre =
                std::string(serverModuleInfo(m.modulo).applicationName.data()) + "/" + op.name.data();
            const AppserverTestReply deAdmin = lee(*admin, m.modulo, op, 1, 1);
            if (qEnvironmentVariableIsSet("CF_DEBUG")) {
                std::cout << nombre << ": " << deAdmin.body.left(300).constData() << "\n";
            }
            if (cfValorConMarca(QJsonDocument::fromJson(deAdmin.body).object())) {
                conMarcaAdmin.insert(nombre);
            }
            const AppserverTestReply deUsuario = lee(*usuario, m.modulo, op, 2, DemoCompany::kGrupoUsuarios);
            if (cfValorConMarca(QJsonDocument::fromJson(deUsuario.body).object())) {
                conMarcaUsuario.insert(nombre);
            }
        }
    }
    EXPECT_GT(lecturas, 300);
    for (const char *road : {"login/GetEmpleadosBuscados", "login/GetEmpleadosBuscados_DevEx",
                             "login/GetEmpleado", "recursos/GetHisKardex", "recursos/GetHisVacacion",
                             "recursos/GetSaldosVacacion", "recursos/GetDatosSalario", "nomina/GetMontos"}) {
        EXPECT_TRUE(conMarcaAdmin.count(road)) << road << " answers ADMIN no confidential value";
    }
    // The reads whose screens show those fields by their own right, which USUARIO holds here.
    const std::set<std::string> conDerechoPropio = {"recursos/GetCreditoInfonavit",
                                                    "recursos/GetBancaElectronica"};
    for (const std::string &road : conMarcaUsuario) {
        if (!conDerechoPropio.count(road)) {
            ADD_FAILURE() << road << " answers a confidential value to a session without right 268";
        }
    }
    EXPECT_TRUE(conMarcaUsuario.count("recursos/GetCreditoInfonavit")) << "withheld what its own right shows";
    std::string todas;
    for (const std::string &road : conMarcaAdmin) {
        todas += road + " ";
    }
    std::cout << "reads with confidential values for ADMIN: " << todas << "\n";
}

// The free query checks right 268 itself: a user who holds the right of SQL (133) but not 268,
// sending the client's flag as true, gets no confidential column, by name, under an alias or in a
// condition, and "*" brings those columns null; with 268 the same texts answer them.
TEST_P(ConfidencialesTest, theFreeQueryChecksRight268ItselfWhateverTheClientsFlagSays)
{
    const QString demo = QStringLiteral("DEMO");
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, ConsultasFijas::kDerechoConsultaSQL,
                                   ConsultasFijas::kBitConsultaSQL);
    const auto consulta = [&](const QString &sql) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")),
                         appserverTestEmpresa(demo, 2, DemoCompany::kGrupoUsuarios), true);
        request.addText(QLatin1String("sSQL"), sql);
        request.addBoolean(QLatin1String("bDerechoCampoConfi"), true);
        return usuario->post(ServerModule::Consultas, "GetQueryGral", request);
    };
    const QString textos[] = {
        QStringLiteral("SELECT CB_CODIGO, CB_SALARIO FROM EMPLEADO"),
        QStringLiteral("SELECT CB_CODIGO, cb_sal_int AS S FROM EMPLEADO"),
        QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_SALARIO > 1000"),
        QStringLiteral("SELECT K.CB_FECHA, K.CB_SALARIO FROM KARDEX K"),
    };
    for (const bool con268 : {false, true}) {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, CamposConfidenciales::kDerecho,
                                       con268 ? CamposConfidenciales::kBit : 0);
        for (const QString &sql : textos) {
            SCOPED_TRACE(sql.toStdString() + (con268 ? " with 268" : " without 268"));
            const AppserverTestReply reply = consulta(sql);
            EXPECT_EQ(reply.error(), !con268) << reply.body.constData();
            if (!con268) {
                EXPECT_TRUE(reply.message().contains(QStringLiteral("confidencial")))
                    << reply.body.constData();
            }
        }
        // "*" is refused where the database tells each column read (SQLite), and elsewhere answers
        // the confidential columns null.
        const AppserverTestReply todo = consulta(QStringLiteral("SELECT * FROM EMPLEADO"));
        if (todo.error()) {
            EXPECT_FALSE(con268) << todo.body.constData();
            EXPECT_TRUE(todo.message().contains(QStringLiteral("confidencial"))) << todo.body.constData();
        }
        EXPECT_EQ(cfValorConMarca(QJsonDocument::fromJson(todo.body).object()), con268);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ConfidencialesTest,
                         ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres),
                         appserverBackendName);

} // namespace cardo
