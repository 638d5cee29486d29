#include "appserver/core/rights_table.h"
#include "appserver/demo_company.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/biometricos_handlers.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/tests/sello_sat_prueba.h"

namespace cardo {

// The legal entities' and inviters' reads and the biometric registrations, through HTTP with the
// demo's users.
class RazonesInvitadoresTest : public AppserverModuleTest
{
protected:
    static AppserverTestReply lee(AppserverModuleClient &client, const char *operation,
                                  const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operation, request);
    }

    static AppserverTestReply registra(AppserverModuleClient &client, int invitador, int id,
                                       const char *grupo, const char *empresa = "DEMO", int empleado = 0)
    {
        RestRequest request;
        request.addText(QLatin1String("CodigoEmpresaLocal"), QString::fromLatin1(empresa));
        request.addInteger(QLatin1String("Empleado"), empleado);
        request.addInteger(QLatin1String("Id"), id);
        request.addText(QLatin1String("Grupo"), QString::fromLatin1(grupo));
        request.addInteger(QLatin1String("Invitador"), invitador);
        request.addText(QLatin1String("Confidencialidad"), QStringView());
        return client.post(ServerModule::Sistema, "ActualizaIdBio", request);
    }

    static int siguiente(AppserverModuleClient &client)
    {
        RestRequest request;
        const AppserverTestReply reply = client.post(ServerModule::Sistema, "ObtenIdBioMaximo", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return reply.result().value(QStringLiteral("Result")).toInt();
    }

    // The registrations of the system database as "inviter=id/group", by inviter.
    QStringList registros()
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                    QStringLiteral("SELECT IV_CODIGO, ID_NUMERO, GP_CODIGO FROM EMP_BIO ORDER BY IV_CODIGO"));
        while (q.next()) {
            filas << QStringLiteral("%1=%2/%3")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString());
        }
        return filas;
    }
};

// The demo's inviters who are employees carry the names of their employees' records.
TEST_F(RazonesInvitadoresTest, theDemosInvitersWhoAreEmployeesCarryTheirEmployeesNames)
{
    QSqlQuery q =
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("SELECT I.IV_NOMBRE, E.CB_NOMBRES, E.CB_APE_PAT, E.CB_APE_MAT FROM INVITA I "
                               "JOIN EMPLEADO E ON E.CB_CODIGO = I.CB_CODIGO"));
    int ligados = 0;
    while (q.next()) {
        ++ligados;
        EXPECT_EQ(q.value(0).toString(),
                  QStringLiteral("%1 %2 %3")
                      .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
    }
    EXPECT_GE(ligados, 2);
}

// The read carries every legal entity with a flag for its key, never the key itself.
TEST_F(RazonesInvitadoresTest, legalEntitiesAreReadWithoutTheirPrivateKey)
{
    auto usuario = this->usuario();
    const AppserverTestReply reply = lee(*usuario, "GetRSocial", demoUsuario());
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet ds;
    ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    QStringList filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        filas << ds.field(QStringLiteral("RS_CODIGO")).asString() + u'/' +
                     ds.field(QStringLiteral("RS_SELLO")).asString() + u'/' +
                     ds.field(QStringLiteral("RS_LLAVE")).asString() + u'/' +
                     ds.field(QStringLiteral("RS_KEY_PR")).asString();
    }
    EXPECT_EQ(filas, (QStringList{QStringLiteral("BAJIO/S/S/"), QStringLiteral("NORTE/N/N/")}));
    const QByteArray paquete = jsonToOleVariant(reply.result()).toByteArray();
    EXPECT_FALSE(paquete.contains("PRIVATE KEY"));
    EXPECT_TRUE(paquete.contains("BEGIN CERTIFICATE"));
    // The stored key is the encrypted one.
    const QString guardada =
        sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                  QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"))
            .toString();
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----")));

    auto anonimo = client();
    EXPECT_TRUE(lee(*anonimo, "GetRSocial", demoUsuario()).error());
    EXPECT_TRUE(lee(*anonimo, "GetInvitadores", demoUsuario()).error());
    const AppserverTestReply invitadores = lee(*usuario, "GetInvitadores", demoUsuario());
    ASSERT_FALSE(invitadores.error()) << invitadores.body.constData();
    ClientDataSet iv;
    iv.setData(jsonToOleVariant(invitadores.result()).toByteArray());
    EXPECT_EQ(iv.recordCount(), 4);
}

// An identifier belongs to one person; a freed one is never proposed again; a stale registration
// of an identifier that someone else holds changes nothing.
TEST_F(RazonesInvitadoresTest, biometricIdentifiersAreUniqueAndNeverReused)
{
    auto admin = this->admin();
    ASSERT_FALSE(lee(*admin, "GetInvitadores", demoAdmin()).error());
    EXPECT_EQ(siguiente(*admin), 1);
    const struct
    {
        const char *paso;
        int invitador;
        int empleado; // the employee an inviter is does not make his registration another one
        int id;
        const char *grupo;
        bool registrado;
        QStringList registros;
        int siguiente;
    } pasos[] = {
        {"el 3 toma el 1", 3, 5, 1, "COM", true, {QStringLiteral("3=1/COM")}, 2},
        {"el 4 no toma el 1 del 3", 4, 0, 1, "COM", false, {QStringLiteral("3=1/COM")}, 2},
        {"el 4 toma el 2", 4, 0, 2, "CAF", true, {QStringLiteral("3=1/COM"), QStringLiteral("4=2/CAF")}, 3},
        {"el 3 cambia al 7", 3, 0, 7, "COM", true, {QStringLiteral("3=7/COM"), QStringLiteral("4=2/CAF")}, 8},
        {"el 4 cambia de grupo",
         4,
         0,
         2,
         "COM",
         true,
         {QStringLiteral("3=7/COM"), QStringLiteral("4=2/COM")},
         8},
        {"el 3 queda sin registro", 3, 5, 0, "", true, {QStringLiteral("4=2/COM")}, 8},
        {"el 1 libre no se propone", 4, 0, 0, "", true, {}, 8},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        const AppserverTestReply reply = registra(*admin, p.invitador, p.id, p.grupo, "DEMO", p.empleado);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toBool(), p.registrado);
        EXPECT_EQ(registros(), p.registros);
        EXPECT_EQ(siguiente(*admin), p.siguiente);
    }
    // Another company's code, an identifier without a group, and a negative one are refused.
    EXPECT_TRUE(registra(*admin, 3, 9, "COM", "OTRA").error());
    EXPECT_TRUE(registra(*admin, 3, 9, "").error());
    EXPECT_TRUE(registra(*admin, 3, -2, "COM").error());
    EXPECT_EQ(registros(), QStringList());
}

// Fingerprints go only for the person named. An inviter's registration and fingerprints need the
// inviters' right to add or modify; registering an identifier or changing a standing identity also
// its bit 2048, deleting a standing identity's fingerprints its bit 8192 (or 2048, whose change
// takes them); what a deleted inviter, or one saved without an identifier, left behind goes with the
// write right alone (deleting, for the deleted one); a call that changes nothing needs no bit.
TEST_F(RazonesInvitadoresTest, fingerprintsOfOnePersonGoAndInvitersNeedTheirBits)
{
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    // Inviter 99 was deleted and left his registration and a fingerprint behind.
    const auto prepara = [&db] {
        sqlExec(db, QStringLiteral("DELETE FROM HUELLAGTI"));
        sqlExec(db, QStringLiteral("DELETE FROM EMP_BIO"));
        const struct
        {
            int folio;
            int empleado;
            int invitador;
        } huellas[] = {{1, 0, 3}, {2, 0, 3}, {3, 0, 4}, {4, 3, 0}, {5, 0, 99}};
        for (const auto &h : huellas) {
            sqlExec(
                db,
                QStringLiteral("INSERT INTO HUELLAGTI (HU_FOLIO, CB_CODIGO, IV_CODIGO, US_CODIGO, HU_TIPO, "
                               "HU_INDICE, HU_HUELLA) VALUES (?, ?, ?, 0, 1, 1, NULL)"),
                {h.folio, h.empleado, h.invitador});
        }
        sqlExec(db, QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                                   "(0, 3, 1, 'COM'), (0, 99, 5, 'COM')"));
        sqlExec(db, QStringLiteral("UPDATE INVITA SET IV_ID_BIO = 1, IV_ID_GPO = 'COM' WHERE IV_CODIGO = 3"));
    };
    const auto elimina = [](AppserverModuleClient &client, int invitador) {
        RestRequest request;
        request.addText(QLatin1String("Empresa"), QStringLiteral("DEMO"));
        request.addInteger(QLatin1String("Empleado"), 0);
        request.addInteger(QLatin1String("Invitador"), invitador);
        request.addInteger(QLatin1String("Usuario"), 0);
        request.addInteger(QLatin1String("Tipo"), 1);
        return client.post(ServerModule::Sistema, "EliminaHuellas", request);
    };
    const auto folios = [&db] {
        QStringList f;
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT HU_FOLIO FROM HUELLAGTI ORDER BY HU_FOLIO"));
        while (q.next()) {
            f << q.value(0).toString();
        }
        return f.join(u',');
    };

    const struct
    {
        const char *caso;
        int mascara;
        bool igual;    // inviter 3 registered again as he is
        bool cambia;   // inviter 3 takes identifier 2
        bool huellas;  // inviter 3's fingerprints deleted
        bool limpieza; // the deleted inviter's registration and fingerprints removed
        QStringList registros;
        const char *folios;
    } casos[] = {
        {"sólo consulta",
         DerechoConsulta,
         false,
         false,
         false,
         false,
         {QStringLiteral("3=1/COM"), QStringLiteral("99=5/COM")},
         "1,2,3,4,5"},
        {"modificar sin bits",
         DerechoConsulta | DerechoModifica,
         true,
         false,
         false,
         true,
         {QStringLiteral("3=1/COM")},
         "1,2,3,4"},
        {"identidad biométrica",
         DerechoModifica | kBitInvitadorBiometrico,
         true,
         true,
         true,
         true,
         {QStringLiteral("3=2/COM")},
         "3,4"},
        {"borrar huellas",
         DerechoAlta | kBitInvitadorBorrarHuellas,
         true,
         false,
         true,
         true,
         {QStringLiteral("3=1/COM")},
         "3,4"},
        {"sólo borrar",
         DerechoConsulta | DerechoBaja,
         false,
         false,
         false,
         true,
         {QStringLiteral("3=1/COM")},
         "1,2,3,4"},
    };
    auto usuario = this->usuario();
    ASSERT_FALSE(lee(*usuario, "GetInvitadores", demoUsuario()).error());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        prepara();
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                       BiometricosHandlers::kDerechoInvitadores, c.mascara);
        EXPECT_EQ(!registra(*usuario, 3, 1, "COM").error(), c.igual);
        EXPECT_EQ(!registra(*usuario, 3, 2, "COM").error(), c.cambia);
        EXPECT_EQ(!elimina(*usuario, 3).error(), c.huellas);
        const bool limpia = !registra(*usuario, 99, 0, "").error();
        EXPECT_EQ(limpia && !elimina(*usuario, 99).error(), c.limpieza);
        EXPECT_EQ(registros(), c.registros);
        EXPECT_EQ(folios(), QString::fromLatin1(c.folios));
    }
    // Inviter 3 saved without his identifier (his employee changed): his registration and
    // fingerprints follow the row with the right to modify alone, but a new identifier does not.
    prepara();
    sqlExec(db, QStringLiteral("UPDATE INVITA SET IV_ID_BIO = 0, IV_ID_GPO = '' WHERE IV_CODIGO = 3"));
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   BiometricosHandlers::kDerechoInvitadores, DerechoModifica);
    EXPECT_TRUE(registra(*usuario, 3, 2, "COM").error());
    EXPECT_FALSE(registra(*usuario, 3, 0, "").error());
    EXPECT_FALSE(elimina(*usuario, 3).error());
    EXPECT_EQ(registros(), QStringList{QStringLiteral("99=5/COM")});
    EXPECT_EQ(folios(), QStringLiteral("3,4,5"));
}

// The count of a person's fingerprints works in the company of the request's record; an inviter's
// needs the inviters' right to consult, an employee's the badge page's. The terminal groups are those of the
// session's company.
TEST_F(RazonesInvitadoresTest, fingerprintCountsAndTerminalGroups)
{
    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));
    const struct
    {
        int folio;
        int empleado;
        int invitador;
        int usuario;
    } huellas[] = {{1, 0, 3, 0}, {2, 0, 3, 0}, {3, 0, 4, 0}, {4, 3, 0, 0}, {5, 0, 3, 7}};
    for (const auto &h : huellas) {
        sqlExec(db,
                QStringLiteral("INSERT INTO HUELLAGTI (HU_FOLIO, CB_CODIGO, IV_CODIGO, US_CODIGO, HU_TIPO, "
                               "HU_INDICE, HU_HUELLA) VALUES (?, ?, ?, ?, 1, 1, NULL)"),
                {h.folio, h.empleado, h.invitador, h.usuario});
    }
    const auto cuenta = [](AppserverModuleClient &client, const OleVariant &empresa, int empleado, int tipo) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("Empleado"), empleado);
        request.addInteger(QLatin1String("Biometrico"), 1);
        request.addInteger(QLatin1String("Tipo"), tipo);
        return client.post(ServerModule::Sistema, "CantidadHuellaRegistrada", request);
    };
    const auto grupos = [](AppserverModuleClient &client, const char *empresa) {
        RestRequest request;
        request.addText(QLatin1String("Empresa"), QString::fromLatin1(empresa));
        return client.post(ServerModule::Sistema, "ConsultaListaGrupos", request);
    };
    auto usuario = this->usuario();
    ASSERT_FALSE(lee(*usuario, "GetInvitadores", demoUsuario()).error());
    const struct
    {
        const char *caso;
        int mascara;
        int empleado;
        int tipo;
        int cantidad; // -1: refused
    } casos[] = {
        {"un invitador", DerechoConsulta, 0, 3, 2},
        {"el invitador, sea quien sea su empleado", DerechoConsulta, 5, 3, 2},
        {"otro invitador", DerechoConsulta, 0, 4, 1},
        {"un empleado", DerechoConsulta, 3, 0, 1},
        {"nadie", DerechoConsulta, 0, 0, -1},
        {"un invitador sin consultar", DerechoModifica | kBitInvitadorBiometrico, 0, 3, -1},
    };
    // An employee's count needs the badge page's right to consult.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   BiometricosHandlers::kDerechoGafete, DerechoConsulta);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                       BiometricosHandlers::kDerechoInvitadores, c.mascara);
        const AppserverTestReply reply = cuenta(*usuario, demoUsuario(), c.empleado, c.tipo);
        ASSERT_EQ(reply.error(), c.cantidad < 0) << reply.body.constData();
        if (c.cantidad >= 0) {
            EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toInt(), c.cantidad);
        }
    }
    // The record of another user is not the session's.
    EXPECT_TRUE(cuenta(*usuario, demoAdmin(), 0, 3).error());
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   BiometricosHandlers::kDerechoGafete, 0);
    EXPECT_TRUE(cuenta(*usuario, demoUsuario(), 3, 0).error());

    const AppserverTestReply lista = grupos(*usuario, "DEMO");
    ASSERT_FALSE(lista.error()) << lista.body.constData();
    ClientDataSet ds;
    ds.setData(jsonToOleVariant(lista.result()).toByteArray());
    QStringList codigos;
    for (ds.first(); !ds.eof(); ds.next()) {
        codigos << ds.field(QStringLiteral("GP_CODIGO")).asString();
    }
    EXPECT_EQ(codigos.size(), 4);
    EXPECT_TRUE(codigos.contains(QStringLiteral("COMEDO")));
    // As the client sends it: the code in a variant.
    RestRequest comoVariante;
    oleVariantToJson(comoVariante.addMember(QLatin1String("Empresa")), OleVariant(QStringLiteral("DEMO")),
                     true);
    const AppserverTestReply variante =
        usuario->post(ServerModule::Sistema, "ConsultaListaGrupos", comoVariante);
    ASSERT_FALSE(variante.error()) << variante.body.constData();
    EXPECT_EQ(jsonToOleVariant(variante.result()).toByteArray(),
              jsonToOleVariant(lista.result()).toByteArray());
    EXPECT_TRUE(grupos(*usuario, "OTRA").error());
    EXPECT_TRUE(grupos(*client(), "DEMO").error());
}

// A save of legal entities needs their right, never carries a key in the clear, and keeps the
// stored key when it leaves RS_KEY_PR alone.
TEST_F(RazonesInvitadoresTest, legalEntitySavesKeepTheKeyEncrypted)
{
    const auto graba = [](AppserverModuleClient &client, const OleVariant &empresa, const QByteArray &delta) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(Cds::RSocial).numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    };
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const QString llave =
        sqlScalar(demo, QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'")).toString();
    const auto edita = [](AppserverModuleClient &client, const OleVariant &empresa, const char *campo,
                          const QString &valor) {
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(lee(client, "GetRSocial", empresa).result()).toByteArray());
        EXPECT_TRUE(ds.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
        ds.edit();
        ds.field(QString::fromLatin1(campo)).setAsString(valor);
        ds.post();
        return ds.delta();
    };
    auto usuario = this->usuario();
    const AppserverTestReply sinDerecho =
        graba(*usuario, demoUsuario(), edita(*usuario, demoUsuario(), "RS_NOMBRE", QStringLiteral("X")));
    EXPECT_TRUE(sinDerecho.message().contains(QStringLiteral("derecho"))) << sinDerecho.body.constData();

    auto admin = this->admin();
    const AppserverTestReply enClaro =
        graba(*admin, demoAdmin(),
              edita(*admin, demoAdmin(), "RS_KEY_PR",
                    QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n")));
    ASSERT_FALSE(enClaro.error()) << enClaro.body.constData();
    EXPECT_EQ(enClaro.result().value(QStringLiteral("ErrorCount")).toInt(), 1) << enClaro.body.constData();
    const AppserverTestReply nombre = graba(
        *admin, demoAdmin(), edita(*admin, demoAdmin(), "RS_NOMBRE", QStringLiteral("Bajío Comercial")));
    ASSERT_FALSE(nombre.error()) << nombre.body.constData();
    EXPECT_EQ(
        sqlScalar(demo, QStringLiteral("SELECT RS_NOMBRE FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'")).toString(),
        QString::fromUtf8("Bajío Comercial"));
    EXPECT_EQ(
        sqlScalar(demo, QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'")).toString(),
        llave);
}

// A seal that a save brings is checked on the server against its own day (the test clock's,
// 14/11/2023): the row is refused with the reason and the rows beside it are kept.
TEST_F(RazonesInvitadoresTest, aSavedSealMustBeReadableEncryptedAndInForce)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    auto admin = this->admin();
    const auto enVigor = [](QDate desde, QDate hasta, bool cifrada = true) {
        OpcionesSelloPrueba o;
        o.desde = desde;
        o.hasta = hasta;
        o.cifrada = cifrada;
        o.pem = true;
        return generaSelloPrueba(o);
    };
    const SelloPrueba bueno = enVigor(QDate(2023, 1, 1), QDate(2024, 12, 31));
    const struct
    {
        const char *caso;
        SelloPrueba par;
        const char *mensaje; // part of the row's refusal; nullptr: kept
    } casos[] = {
        {"en vigor", bueno, nullptr},
        {"vencido", enVigor(QDate(2020, 1, 1), QDate(2023, 11, 12)), "no está vigente al 14/11/2023"},
        {"aún no vigente", enVigor(QDate(2023, 11, 17), QDate(2027, 1, 1)), "su vigencia va del 17/11/2023"},
        {"llave en claro", enVigor(QDate(2023, 1, 1), QDate(2024, 12, 31), false), "no viene cifrada"},
        {"certificado dañado",
         {bueno.llave, bueno.certificado.left(bueno.certificado.size() / 2)},
         "no se puede leer"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString codigo = QStringLiteral("RS%1").arg(++n);
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(lee(*admin, "GetRSocial", demoAdmin()).result()).toByteArray());
        ds.append();
        ds.field(QStringLiteral("RS_CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("RS_NOMBRE")).setAsString(QString::fromUtf8("Razón de prueba"));
        ds.field(QStringLiteral("RS_SELLO")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("RS_CERT")).setAsString(QString::fromLatin1(c.par.certificado));
        ds.field(QStringLiteral("RS_KEY_PR")).setAsString(QString::fromLatin1(c.par.llave));
        ds.post();
        // A second row, without a seal, goes in the same save.
        ds.append();
        ds.field(QStringLiteral("RS_CODIGO")).setAsString(codigo + u'B');
        ds.field(QStringLiteral("RS_NOMBRE")).setAsString(QStringLiteral("Sin sello"));
        ds.field(QStringLiteral("RS_SELLO")).setAsString(QStringLiteral("N"));
        ds.post();
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(Cds::RSocial).numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        const AppserverTestReply reply = admin->post(ServerModule::Catalogos, "GrabaCatalogo", request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        const PacketContent reconcile = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        const auto cuenta = [&](const QString &cod) {
            return sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE RS_CODIGO = ?"), {cod})
                .toInt();
        };
        EXPECT_EQ(cuenta(codigo + u'B'), 1);
        if (c.mensaje == nullptr) {
            EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 0)
                << reply.body.constData();
            EXPECT_EQ(cuenta(codigo), 1);
            continue;
        }
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 1);
        ASSERT_EQ(reconcile.messages.size(), 1u);
        EXPECT_TRUE(reconcile.messages[0].contains(QString::fromUtf8(c.mensaje)))
            << reconcile.messages[0].toStdString();
        EXPECT_EQ(cuenta(codigo), 0);
    }
}

} // namespace cardo
