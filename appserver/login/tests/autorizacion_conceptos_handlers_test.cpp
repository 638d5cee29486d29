#include "appserver/login/autorizacion_conceptos_handlers.h"
#include "appserver/login/login_module.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

#include <functional>

namespace cardo {

// The approval of a concept version through HTTP: the limited demo user works in the session and
// the administrator (who holds every right) is the authorizer whose password the session checks.
class AutorizacionConceptosHandlersTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    static VelaParams pide(AppserverModuleClient &client, const char *operacion,
                           const std::function<void(VelaParams &)> &llena)
    {
        VelaParams params;
        llena(params);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), params.varValues(), true);
        const AppserverTestReply reply = client.post(ServerModule::Login, operacion, request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        VelaParams respuesta;
        respuesta.setVarValues(jsonToOleVariant(reply.result()));
        return respuesta;
    }

    static VelaParams aprueba(AppserverModuleClient &client, int version, int concepto, int usuario,
                              bool importacion = false)
    {
        return pide(client, "AprobarConceptoNomina", [&](VelaParams &p) {
            p.addInteger(QStringLiteral("KC_VERSION"), version);
            p.addInteger(QStringLiteral("CO_NUMERO"), concepto);
            p.addInteger(QStringLiteral("USAUTORIZA"), usuario);
            if (importacion) {
                p.addDateTime(QStringLiteral("FEC_AUTORI"), DateTime::fromQDate(QDate(2020, 1, 2)));
                p.addBoolean(QStringLiteral("IMPORTACION"), true);
            }
        });
    }

    static bool tieneDerecho(AppserverModuleClient &client, int usuario)
    {
        const VelaParams r = pide(client, "GetDerechoUsuarioAutorizacionConcepto",
                                  [&](VelaParams &p) { p.addInteger(QStringLiteral("US_CODIGO"), usuario); });
        EXPECT_EQ(r.at(r.indexOf(QStringLiteral("ErrorCount"))).value.toInt(), 0);
        return r.at(r.indexOf(QStringLiteral("TieneDerecho"))).value.toBool();
    }

    static QString error(const VelaParams &r)
    {
        return r.at(r.indexOf(QStringLiteral("ErrorCount"))).value.toInt() > 0
                   ? r.at(r.indexOf(QStringLiteral("MensajeError"))).value.toString()
                   : QString();
    }

    static int checaAutorizador(AppserverModuleClient &client, const QString &clave)
    {
        const AppserverTestReply reply = appserverTestLogin(client, QStringLiteral("ADMIN"), clave, false);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.setCookie.empty()) << "the check opened a session";
        return readReplyInteger(reply.result().value(QStringLiteral("Result")), QLatin1String("Result"));
    }

    // The version row of concept 1 as "AUTORIZADO|USAUTORIZA".
    QString estadoVersion(int version)
    {
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT AUTORIZADO, USAUTORIZA FROM KAR_CONCEP WHERE CO_NUMERO = 1 "
                                   "AND KC_VERSION = ?"),
                    {version});
        return q.next() ? q.value(0).toString() + QLatin1Char('|') + q.value(1).toString()
                        : QStringLiteral("-");
    }

    int ultimaVersion()
    {
        return sqlScalar(demo(), QStringLiteral("SELECT MAX(KC_VERSION) FROM KAR_CONCEP WHERE CO_NUMERO = 1"))
            .toInt();
    }
};

// Only the authorizer whose password this session checked approves: a request naming any user
// before the check, after a wrong password, after a password to be changed, or naming another
// user than the checked one, is refused and the version stays as it was.
TEST_F(AutorizacionConceptosHandlersTest, approvalTakesOnlyTheVerifiedAuthorizer)
{
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave()).error());
    sqlExec(demo(),
            QStringLiteral("UPDATE KAR_CONCEP SET AUTORIZADO = 'N', USAUTORIZA = 0 WHERE CO_NUMERO = 1"));
    const int version = ultimaVersion();
    ASSERT_GT(version, 0);

    EXPECT_FALSE(error(aprueba(*c, version, 1, 1)).isEmpty());
    EXPECT_FALSE(tieneDerecho(*c, 1));

    EXPECT_EQ(checaAutorizador(*c, QStringLiteral("equivocada")), LoginModule::lrAccessDenied);
    EXPECT_FALSE(error(aprueba(*c, version, 1, 1)).isEmpty());

    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE USUARIO SET US_CAMBIA = 'S' WHERE US_CODIGO = 1"));
    EXPECT_EQ(checaAutorizador(*c, appserverTestAdminClave()), LoginModule::lrChangePassword);
    EXPECT_FALSE(error(aprueba(*c, version, 1, 1)).isEmpty());
    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE USUARIO SET US_CAMBIA = 'N' WHERE US_CODIGO = 1"));
    EXPECT_EQ(estadoVersion(version), QStringLiteral("N|0"));

    EXPECT_EQ(checaAutorizador(*c, appserverTestAdminClave()), LoginModule::lrOK);
    EXPECT_TRUE(tieneDerecho(*c, 1));
    EXPECT_FALSE(tieneDerecho(*c, 2));
    EXPECT_FALSE(error(aprueba(*c, version, 1, 2)).isEmpty());
    EXPECT_EQ(estadoVersion(version), QStringLiteral("N|0"));

    // Another session gains nothing from this one's check.
    auto otro = client();
    ASSERT_FALSE(appserverTestLogin(*otro, QStringLiteral("USUARIO"), appserverTestUsuarioClave(), true, true,
                                    QStringLiteral("PC-OTRA"))
                     .error());
    EXPECT_FALSE(error(aprueba(*otro, version, 1, 1)).isEmpty());
    EXPECT_EQ(estadoVersion(version), QStringLiteral("N|0"));

    EXPECT_EQ(error(aprueba(*c, version, 1, 1)), QString());
    EXPECT_EQ(estadoVersion(version), QStringLiteral("S|1"));
    EXPECT_EQ(error(aprueba(*c, version + 1, 1, 1)),
              QStringLiteral("La versión %1 del concepto 1 no existe").arg(version + 1));
}

// The verified authoriser approves only the concept's latest version while it waits: an older
// version, or one approved already, is refused and keeps its approval as it was.
TEST_F(AutorizacionConceptosHandlersTest, approvalTakesOnlyTheLatestPendingVersion)
{
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave()).error());
    sqlExec(demo(),
            QStringLiteral("UPDATE KAR_CONCEP SET AUTORIZADO = 'N', USAUTORIZA = 0 WHERE CO_NUMERO = 1"));
    const int version = ultimaVersion();
    ASSERT_GT(version, 1) << "the demo's salary has an older version";
    EXPECT_EQ(checaAutorizador(*c, appserverTestAdminClave()), LoginModule::lrOK);
    const QString cerrada = QString::fromUtf8("La versión %1 del concepto 1 no es la última pendiente de "
                                              "autorizar: no se aprobó");
    EXPECT_EQ(error(aprueba(*c, version - 1, 1, 1)), cerrada.arg(version - 1));
    EXPECT_EQ(estadoVersion(version - 1), QStringLiteral("N|0"));
    EXPECT_EQ(error(aprueba(*c, version, 1, 1)), QString());
    sqlExec(demo(),
            QStringLiteral("UPDATE KAR_CONCEP SET USAUTORIZA = 2 WHERE CO_NUMERO = 1 AND KC_VERSION = ?"),
            {version});
    EXPECT_EQ(error(aprueba(*c, version, 1, 1)), cerrada.arg(version));
    EXPECT_EQ(estadoVersion(version), QStringLiteral("S|2"));
}

// An imported approval needs the same check, and records the checked authorizer at the server's
// time, not the user and date that the file claims; an authorizer whose group lost the right is
// refused.
TEST_F(AutorizacionConceptosHandlersTest, importedApprovalRecordsTheVerifiedAuthorizer)
{
    auto c = client();
    ASSERT_FALSE(appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave()).error());
    sqlExec(demo(),
            QStringLiteral("UPDATE KAR_CONCEP SET AUTORIZADO = 'N', USAUTORIZA = 0 WHERE CO_NUMERO = 1"));
    const int version = ultimaVersion();
    EXPECT_FALSE(error(aprueba(*c, version, 1, 99, true)).isEmpty());
    EXPECT_EQ(estadoVersion(version), QStringLiteral("N|0"));

    // The limited user checks his own password: his group lacks the right.
    const AppserverTestReply propio =
        appserverTestLogin(*c, QStringLiteral("USUARIO"), appserverTestUsuarioClave(), false);
    ASSERT_FALSE(propio.error());
    EXPECT_FALSE(tieneDerecho(*c, 2));
    EXPECT_FALSE(error(aprueba(*c, version, 1, 2)).isEmpty());
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   AutorizacionConceptosHandlers::kDerechoConceptos,
                                   AutorizacionConceptosHandlers::kBitAutorizaConceptos);
    EXPECT_TRUE(tieneDerecho(*c, 2));
    EXPECT_EQ(error(aprueba(*c, version, 1, 99, true)), QString());
    EXPECT_EQ(estadoVersion(version), QStringLiteral("S|2"));
    const QDateTime fecha =
        sqlScalar(demo(),
                  QStringLiteral("SELECT FEC_AUTORI FROM KAR_CONCEP WHERE CO_NUMERO = 1 AND KC_VERSION = ?"),
                  {version})
            .toDateTime();
    EXPECT_NE(fecha.date(), QDate(2020, 1, 2));
}

} // namespace cardo
