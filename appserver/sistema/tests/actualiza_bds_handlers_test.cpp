/*
 * Checks the listing and the patching of company databases through HTTP requests to the system
 * module. The fixture adds a company database one version behind the newest, and its two helpers
 * send the listing and the patch request. One test follows a successful update from the listing to
 * the process record it leaves; the other goes through the refusals and reads the stored version
 * afterwards to see that nothing moved. Both compare with versions taken from the storage at run
 * time, so a new script needs no change here.
 */
#include "appserver/sistema/actualiza_bds_handlers.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

namespace cardo {

// The update of the company databases through the system module: a database left one script
// behind is listed with its version and brought to the newest one; the refusals change nothing.
class ActualizaBDsHandlersTest : public AppserverModuleTest
{
protected:
    // Runs after the base fixture has started the server, whose storage it needs. The size is
    // asserted first because the index size() - 2 would wrap around on a list with fewer than two
    // versions.
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        const std::vector<int> versiones = ServerStorage::versionesEmpresa();
        ASSERT_GE(versiones.size(), 2u);
        penultima = versiones[versiones.size() - 2];
        ultima = versiones.back();
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("ANTERIOR"),
                                 QStringLiteral("Empresa anterior"), penultima);
    }

    static AppserverTestReply actBDsConsulta(AppserverModuleClient &client)
    {
        RestRequest request;
        request.addInteger(QLatin1String("Tipo"), 0);
        return client.post(ServerModule::Sistema, "ConsultaActualizarBDs", request);
    }

    // The parameters travel as a variant array inside the member Parametros. A version of 0 names
    // no particular target: the tests that send it expect the newest one.
    static AppserverTestReply actBDsEjecuta(AppserverModuleClient &client, const QString &codigo,
                                            int version = 0)
    {
        VelaParams parametros;
        parametros.addBoolean(QStringLiteral("DB_APLICAPATCH"), true);
        parametros.addString(QStringLiteral("DB_CODIGO"), codigo);
        parametros.addInteger(QStringLiteral("DB_APLICAVERSION"), version);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), parametros.varValues(), true);
        return client.post(ServerModule::Sistema, "EjecutaMotorPatch", request);
    }

    // The last two versions the storage knows, read anew for each test: the one ANTERIOR starts at
    // and the one it should reach.
    int penultima = 0;
    int ultima = 0;
};

TEST_F(ActualizaBDsHandlersTest, listsEveryDatabaseAndBringsOneUpToTheNewestVersion)
{
    auto admin = this->admin();
    const AppserverTestReply lista = actBDsConsulta(*admin);
    ASSERT_FALSE(lista.error()) << lista.body.constData();
    const AppserverTestPacket antes = appserverTestReadPacket(
        jsonToOleVariant(lista.envelope.value(QStringLiteral("Result"))).toByteArray());
    // Two databases are expected, the fixture's and the demo's, and the row numbers below rely on
    // their order: ANTERIOR is row 0 and DEMO row 1.
    ASSERT_EQ(antes.rows.size(), 2);
    EXPECT_EQ(antes.names.first(), QStringLiteral("DB_APLICAPATCH"));
    EXPECT_EQ(antes.value(0, QStringLiteral("DB_CODIGO")).toString(), QStringLiteral("ANTERIOR"));
    EXPECT_EQ(antes.value(0, QStringLiteral("DB_DESCRIP")).toString(), QStringLiteral("Empresa anterior"));
    EXPECT_EQ(antes.value(0, QStringLiteral("DB_VERSION")).toInt(), penultima);
    EXPECT_EQ(antes.value(0, QStringLiteral("DB_APLICAVERSION")).toInt(), ultima);
    EXPECT_EQ(antes.value(1, QStringLiteral("DB_CODIGO")).toString(), QStringLiteral("DEMO"));
    EXPECT_EQ(antes.value(1, QStringLiteral("DB_VERSION")).toInt(), ultima);

    // The code is sent in lower case on purpose: the update has to find the database registered as
    // ANTERIOR.
    const AppserverTestReply reply = actBDsEjecuta(*admin, QStringLiteral("anterior"));
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_TRUE(reply.result().value(QStringLiteral("Result")).toBool());
    VelaParams devueltos;
    devueltos.setVarValues(jsonToOleVariant(reply.result().value(QStringLiteral("Parametros"))));
    // Looks a returned parameter up by name. indexOf gives a negative number for a missing one,
    // and the lambda then returns a default OleVariant instead of indexing with it.
    const auto valor = [&devueltos](const char *nombre) {
        const int i = devueltos.indexOf(QLatin1String(nombre));
        return i < 0 ? OleVariant() : devueltos.at(i).value;
    };
    EXPECT_EQ(valor("DB_VERSION").toInt(), ultima);
    EXPECT_EQ(valor("PRO_ERRORES").toInt(), 0);
    EXPECT_EQ(valor("PRO_ADVERTENCIAS").toInt(), 0);
    EXPECT_TRUE(valor("DB_APLICAPATCH").toBool());
    // The version is read from the storage as well, so the reply's own DB_VERSION is not the only
    // evidence of the update.
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), ultima);
    // DB_PROCESO in the reply is the number under which the run was recorded in the company's own
    // process log. It is read back to check the kind of process and its final status.
    const std::optional<ProcesoRegistro> registro =
        ProcessRecorder(server->storage(), QStringLiteral("ANTERIOR")).lee(valor("DB_PROCESO").toInt());
    ASSERT_TRUE(registro.has_value());
    EXPECT_EQ(registro->proceso, ActualizaBDsHandlers::kProcesoPatch);
    EXPECT_EQ(registro->status, ProcessStatus::epsOK);

    // A database already at the newest version stays there.
    ASSERT_FALSE(actBDsEjecuta(*admin, QStringLiteral("DEMO")).error());
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("DEMO")), ultima);
}

TEST_F(ActualizaBDsHandlersTest, refusesWithoutTheRightAnUnknownDatabaseOrVersion)
{
    // A second outdated company, which the limited user does not enter; the last part of the test
    // needs it.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("AJENA"), QStringLiteral("Ajena"), penultima);
    auto admin = this->admin();
    auto usuario = this->usuario();
    // The limited user chooses the demo company first, so the refusals that follow concern the
    // right and not a session without a company.
    RestRequest version;
    oleVariantToJson(version.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    ASSERT_FALSE(usuario->post(ServerModule::Login, "CheckVersionDatos", version).error());

    EXPECT_EQ(actBDsConsulta(*usuario).message(), QString::fromUtf8("No tiene derecho para esta operación"));
    // Each row differs from a valid request in one respect: the session, the code or the version.
    // The last message holds %1 because the newest version is known only at run time; the loop
    // puts it in before comparing.
    const struct
    {
        bool administrador;
        const char *codigo;
        int version;
        const char *mensaje;
    } casos[] = {
        {false, "ANTERIOR", 0, "No tiene derecho para esta operación"},
        {true, "NOEXISTE", 0, "La base de datos 'NOEXISTE' no está registrada"},
        {true, "", 0, "La base de datos '' no está registrada"},
        {true, "ANTERIOR", 99999, "La versión 99999 no existe; la más reciente es %1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        const AppserverTestReply reply =
            actBDsEjecuta(c.administrador ? *admin : *usuario, QString::fromLatin1(c.codigo), c.version);
        EXPECT_TRUE(reply.error());
        EXPECT_EQ(reply.message(),
                  QString::fromUtf8(c.mensaje).replace(QStringLiteral("%1"), QString::number(ultima)));
    }
    // Two of the four refused requests named ANTERIOR, so its version shows whether either of them
    // ran a script.
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), penultima);

    // With the right in its company, a user updates only the databases of the companies it enters.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), ActualizaBDsHandlers::kDerechoActualizarBDs, 1);
    EXPECT_FALSE(actBDsConsulta(*usuario).error());
    EXPECT_EQ(actBDsEjecuta(*usuario, QStringLiteral("AJENA")).message(),
              QString::fromUtf8("No tiene derecho para esta operación"));
    // The refusal has to come before any script runs, so AJENA is still at its starting version.
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("AJENA")), penultima);
    EXPECT_FALSE(actBDsEjecuta(*usuario, QStringLiteral("DEMO")).error());
}

} // namespace cardo
