#include "session/tests/sesion_e2e_support.h"

namespace cardo {

TEST_F(SesionEndToEndTest, logsInWithTheScrambledPasswordAndKeepsTheUsersData)
{
    ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK)
        << mostrados.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sesion.usuario(), 2);
    EXPECT_EQ(sesion.getGrupoActivo(), 2);
    EXPECT_EQ(sesion.passwordUsuario(), appserverTestUsuarioClave());
    EXPECT_EQ(sesion.getDatosUsuarioActivo().grupoDescrip, QStringLiteral("Usuarios"));
    // The password went out scrambled, never in clear.
    const QJsonObject login = forwarder->ultimo("/usuariologin");
    EXPECT_EQ(login.value(QStringLiteral("NombreCorto")).toString(), QStringLiteral("USUARIO"));
    EXPECT_NE(login.value(QStringLiteral("Clave")).toString(), appserverTestUsuarioClave());
    EXPECT_FALSE(login.value(QStringLiteral("Clave")).toString().isEmpty());
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionEndToEndTest, opensTheDemoCompanyAndSendsItsRecordWithTheNextCall)
{
    entraComoUsuario();
    ASSERT_EQ(sesion.initCompany(), 1);
    ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
    EXPECT_EQ(sesion.compania(), QStringLiteral("DEMO"));
    sesion.setApplicationID(3);
    sesion.setCompany();
    EXPECT_TRUE(sesion.checkVersion());

    // The record as it reached the server with that call.
    const QJsonObject version = forwarder->ultimo("/CheckVersionDatos");
    const QJsonObject empresa = version.value(QStringLiteral("Empresa")).toObject();
    ASSERT_FALSE(empresa.isEmpty()) << QJsonDocument(version).toJson().constData();
    const OleVariant enviado = jsonToOleVariant(empresa);
    ASSERT_TRUE(enviado.isArray());
    ASSERT_EQ(enviado.lowBound(), 0);
    ASSERT_EQ(enviado.highBound(), 7);
    const OleVariant esperado =
        varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()), OleVariant(2),
                    OleVariant(QString()), OleVariant(QStringLiteral("DEMO")), OleVariant(2), OleVariant(3)});
    EXPECT_EQ(enviado, esperado);
    for (const int i : {3, 6, 7}) {
        EXPECT_EQ(enviado.at(i).varType(), varInteger) << i;
    }
    for (const int i : {0, 1, 2, 4, 5}) {
        EXPECT_EQ(enviado.at(i).varType(), varOleStr) << i;
    }
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionEndToEndTest, loadsTheRightsOfTheGroupInTheCompanyAndTheSecuritySettings)
{
    entraComoUsuario();
    eligeDemo();
    // The rights of the user's group in the company, as the server keeps them.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 130, 1 | 2 | 8);
    sesion.cargaArregloDerechos();
    EXPECT_TRUE(sesion.derechos().tieneDerechoConsulta(1));
    EXPECT_TRUE(sesion.derechos().tieneDerecho(1, 16));
    EXPECT_FALSE(sesion.derechos().tieneDerecho(1, 2));
    EXPECT_TRUE(sesion.derechos().tieneDerecho(130, 8));
    EXPECT_FALSE(sesion.derechos().tieneDerecho(130, 4));
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(799));
    const QJsonObject accesos = forwarder->ultimo("/GetAccesos");
    EXPECT_EQ(accesos.value(QStringLiteral("Grupo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(accesos.value(QStringLiteral("Company")).toString(), QStringLiteral("DEMO"));

    // The security settings of the server.
    EXPECT_TRUE(sesion.getSeguridad()) << mostrados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionEndToEndTest, aLogoutLeavesNoUserAndNoRights)
{
    entraComoUsuario();
    eligeDemo();
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 130, 1 | 2 | 8);
    sesion.cargaArregloDerechos();
    ASSERT_TRUE(sesion.derechos().tieneAlgunDerecho(130));
    sesion.usuarioLogout();
    EXPECT_EQ(sesion.usuario(), 0);
    EXPECT_FALSE(sesion.cdsCompany().isActive());
    EXPECT_EQ(sesion.getGrupoActivo(), 0);
    // No rights survive the logout, even before the next load.
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(1));
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(130));
    sesion.cargaArregloDerechos();
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(1));
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionEndToEndTest, aRefusedLoginLeavesNobodyLoggedInAndTheAdministratorNeedsNoRightsCall)
{
    EXPECT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), QStringLiteral("equivocada"),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrAccessDenied);
    EXPECT_EQ(sesion.usuario(), 0);
    EXPECT_EQ(sesion.getGrupoActivo(), 0);

    ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK);
    EXPECT_EQ(sesion.getGrupoActivo(), 1);
    ASSERT_GE(sesion.initCompany(), 1);
    ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
    sesion.setCompany();
    sesion.cargaArregloDerechos();
    EXPECT_TRUE(forwarder->ultimo("/GetAccesos").isEmpty());
    EXPECT_TRUE(sesion.derechos().tieneDerecho(800, 16));
    // A refused login leaves nobody, and nobody has a right.
    EXPECT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), QStringLiteral("equivocada"),
                                QStringLiteral("PC-SESION"), true, true),
              LogReply::lrAccessDenied);
    EXPECT_EQ(sesion.usuario(), 0);
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(800));
}

TEST_F(SesionEndToEndTest, securitySettingsPasswordChangeAndTheNoticesToTheShell)
{
    QList<int> timeouts;
    QList<TipoEntidad> entidades;
    sesion.setAlCambiarTimeout([&](int segundos) { timeouts.append(segundos); });
    sesion.setAlCambiarEntidad([&](TipoEntidad entidad) { entidades.append(entidad); });

    // Logging out with nobody logged in sends nothing.
    sesion.usuarioLogout();
    EXPECT_TRUE(forwarder->ultimo("/UsuarioLogout").isEmpty());

    ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK);
    ASSERT_GE(sesion.initCompany(), 1);
    ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
    sesion.setCompany();
    // expiry, length, attempts, inactivity, time-out, letters, digits, log, automatic-tasks user
    const OleVariant valores =
        varArrayOf({OleVariant(0), OleVariant(6), OleVariant(4), OleVariant(0), OleVariant(15), OleVariant(2),
                    OleVariant(1), OleVariant(0), OleVariant(0)});
    sesion.setSeguridad(valores);
    ASSERT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sesion.datosSeguridad().timeOut, 15);
    EXPECT_EQ(sesion.getSegundosTimeout(), 900);
    EXPECT_EQ(timeouts, QList<int>({900}));
    EXPECT_EQ(jsonToOleVariant(forwarder->ultimo("/SetSeguridad").value(QStringLiteral("Empresa"))),
              sesion.empresa());

    // A new login of the user brings the rules of the user's row.
    sesion.usuarioLogout();
    ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK);
    EXPECT_EQ(sesion.datosSeguridad().passwordLongitud, 6);
    EXPECT_EQ(sesion.datosSeguridad().passwordLetras, 2);
    EXPECT_EQ(sesion.datosSeguridad().passwordDigitos, 1);
    EXPECT_EQ(sesion.datosSeguridad().passwordIntentos, 4);

    // The rules are checked before the server is asked.
    EXPECT_THROW(sesion.actualizaClaveUsuario(appserverTestUsuarioClave(), QStringLiteral("ab1")),
                 ValidationError);
    EXPECT_THROW(sesion.actualizaClaveUsuario(appserverTestUsuarioClave(), QStringLiteral("abcdefg")),
                 ValidationError);
    EXPECT_TRUE(forwarder->ultimo("/UsuarioCambiaPswd").isEmpty());
    EXPECT_TRUE(entidades.isEmpty());

    const QString nueva = QStringLiteral("nueva12345");
    sesion.actualizaClaveUsuario(appserverTestUsuarioClave(), nueva);
    EXPECT_EQ(sesion.passwordUsuario(), nueva);
    EXPECT_EQ(entidades, QList<TipoEntidad>({entidad::kUsuarios}));
    sesion.usuarioLogout();
    EXPECT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), nueva, QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK);
    sesion.usuarioLogout();
}

TEST_F(SesionEndToEndTest, theConceptAuthorisationLoginLeavesTheSessionUserAlone)
{
    ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                QStringLiteral("PC-SESION"), false, true),
              LogReply::lrOK);
    const LogReply respuesta = sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                                 QStringLiteral("PC-SESION"), true, false);
    EXPECT_EQ(sesion.usuario(), 2);
    EXPECT_EQ(sesion.getDatosUsuarioActivo().codigo, 2);
    EXPECT_EQ(sesion.passwordUsuario(), appserverTestUsuarioClave());
    ASSERT_EQ(respuesta, LogReply::lrOK);
    EXPECT_EQ(sesion.usuarioConcepto(), 1);
    sesion.usuarioLogout();
}

} // namespace cardo
