#include "timbrado/dm_timbrado.h"

#include "appserver/core/sql_exec.h"
#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/cifrado.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_observer.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "timbrado/descarga_archivo.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/peticion_ws.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/validador_rfc_timbrado.h"

#include <QRegularExpression>
#include <QUuid>
#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

namespace cardo {

// The boxes the module shows, with the answers the test gives.
class DialogosTimbradoPrueba final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &mensaje) override
    {
        // The question is noted before it is answered with confirma, so a test can play a user who
        // says no and still check that he was asked.
        vistos << QStringLiteral("atención: ") + mensaje;
        return confirma;
    }
    void mensajeError(const QString &mensaje) override { vistos << QStringLiteral("error: ") + mensaje; }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        // Caption and message are joined into one text with the kind of box in front, so a single
        // comparison checks all three and the order of the boxes.
        vistos << QStringLiteral("error %1: %2").arg(caption, mensaje);
    }
    // Answered no and not noted: this box leaves no trace in vistos, unlike the others.
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }
    void dialogoAdvertencia(const QString &caption, const QString &mensaje) override
    {
        vistos << QStringLiteral("advertencia %1: %2").arg(caption, mensaje);
    }
    QStringList vistos;
    bool confirma = true;
};

// Which field a check asked to focus.
class FocoTimbradoPrueba final : public DataSetObserver
{
public:
    void dataSetEvent(ClientDataSet &, const DataEventInfo &) override {}
    // Keeps just the last field asked for, so a test clears campo before each check it wants to
    // observe.
    void focusFieldRequested(ClientDataSet &, const Field &field) override { campo = field.fieldName(); }
    QString campo;
};

// The stamping module against the stand-in server: the demo's accounts PRUEBA (1001, with both
// legal entities registered under it) and NORTE (1002, unused).
class DmTimbradoTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        // Installed once the base fixture is up and taken out in TearDown() before it goes down,
        // because dialogos is a member of the fixture: a box shown later would reach an object
        // that no longer exists.
        DataSetDialogs::install(&dialogos);
    }
    void TearDown() override
    {
        DataSetDialogs::install(nullptr);
        SesionEndToEndTest::TearDown();
    }

    // Logs in, opens the demo and builds the module. It must run before anything that uses dm,
    // which is null until the last line here.
    void entra(const char *usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(QString::fromLatin1(usuario), clave, QStringLiteral("PC-TIMBRADO"), false,
                                    true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        // Loaded after the company is chosen; the tieneDerecho callback below asks the session for
        // these rights on each call.
        sesion.cargaArregloDerechos();
        ContextoTimbrado c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.usuario = [this] {
            return UsuarioEncabezado{.usuario = sesion.usuario(),
                                     .nombre = sesion.getDatosUsuarioActivo().nombre,
                                     .clienteSistema = 4127};
        };
        // Each notice is kept, repeats included, so that a test can check how many times the shell
        // was told and not just that it was.
        c.setDataChange = [this](int entidad) { cambios.push_back(entidad); };
        // Reads year and semana when the module asks, so a test may set them after entra(). The
        // year is 0 until a test takes one from periodoYear().
        c.periodoActivo = [this] {
            return PeriodoTimbradoActivo{.year = year, .tipo = 1, .numero = semana, .clasificacion = 1};
        };
        c.confidencialidad = [this] { return confidencialidad; };
        // True for one global alone, and just while porDias is set; any other global the module
        // asks about is answered false.
        c.globalBooleano = [this](int global) {
            return global == DmTimbrado::kGlobalFrecuenciaPorDias && porDias;
        };
        c.diasTipoPeriodo = [this](int) { return diasTipo; };
        dm = std::make_unique<DmTimbrado>(std::move(c));
    }

    QSqlDatabase demo() const { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The accounts as the server's system database holds them, in code order, to check what was
    // really saved and not what the data set shows. The password column is left out of the text.
    QStringList cuentasServidor() const
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(server->storage().sistema(),
                    QStringLiteral("SELECT CT_CODIGO, CT_DESCRIP, CT_ID FROM CUENTA_TIM ORDER BY CT_CODIGO"));
        while (q.next()) {
            filas << QStringLiteral("%1|%2|%3")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        }
        return filas;
    }

    // The earliest year with a week 2 of type 1, the period that semana also points to by default.
    // Without such a payroll it gives 0.
    int periodoYear() const
    {
        return sqlScalar(demo(), QStringLiteral(
                                     "SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 2"))
            .toInt();
    }

    static QStringList filas(ClientDataSet &ds, const QStringList &campos)
    {
        QStringList lista;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const QString &c : campos) {
                // The display text, not the stored value, so that columns with a text of their own
                // compare as the screens show them. The walk leaves the cursor at the end.
                valores << ds.field(c).displayText();
            }
            lista << valores.join(u'|');
        }
        return lista;
    }

    // The installation's settings with the stand-in service's address, as the module reads them.
    VelaClientRegistry &conServicio(const ServicioTimbrado &servicio)
    {
        // The settings file goes into the fixture's temporary folder, so no test reads or changes
        // the settings of the machine it runs on.
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = carpetaRegistro.filePath(QStringLiteral("cliente.ini"));
        registroTimbrado = std::make_unique<VelaClientRegistry>(opciones);
        registroTimbrado->setTimbradoUrl(servicio.origen());
        // The module gets a plain pointer each time it asks, so the object stays owned by the
        // fixture. The returned reference is good until another call replaces the registry.
        dm->contexto().registro = [this] { return registroTimbrado.get(); };
        return *registroTimbrado;
    }

    DialogosTimbradoPrueba dialogos;
    std::unique_ptr<DmTimbrado> dm;
    testing::TempDir carpetaRegistro;
    std::unique_ptr<VelaClientRegistry> registroTimbrado;
    std::vector<int> cambios;
    int year = 0;
    int semana = 2;
    QString confidencialidad;
    bool porDias = false;
    // Left empty for a period type whose days are not known, which is a different case from any
    // number of days.
    std::optional<int> diasTipo;
};

TEST_F(DmTimbradoTest, addsModifiesAndDeletesAccountsWithEachCheck)
{
    entra("ADMIN", appserverTestAdminClave());
    VelaLookupDataSet &cuentas = dm->cdsCuentasQuorix();
    cuentas.conectar();
    // The demo's own two accounts, PRUEBA and NORTE, which the later counts of the server's rows
    // start from.
    ASSERT_EQ(cuentas.recordCount(), 2);
    EXPECT_TRUE(cuentas.getRights(1));
    FocoTimbradoPrueba foco;
    cuentas.addObserver(&foco);

    // Each row breaks one rule and has the rest in order, so the message shows which check acted.
    // Blanks count as empty for the code and the password, a password that is not enciphered is
    // invalid, and the ID has to be above 0. The invalid password asks for no field, hence the
    // empty name.
    const struct
    {
        const char *codigo;
        QString password;
        int id;
        const char *error;
        const char *campo;
    } malas[] = {
        {"  ", cifraClave(QStringLiteral("x")), 5, "Código no puede quedar vacío", "CT_CODIGO"},
        {"NUEVA", QStringLiteral(" "), 5, "Contraseña no puede quedar vacía", "CT_PASSWRD"},
        {"NUEVA", QStringLiteral("zz"), 5, "Contraseña es inválida", ""},
        {"NUEVA", cifraClave(QStringLiteral("x")), 0, "Cuenta ID debe ser un número mayor a 0", "CT_ID"},
    };
    for (const auto &c : malas) {
        SCOPED_TRACE(c.error);
        // The observer remembers the last field, so without this the case that expects no focus
        // would see the one from the case before.
        foco.campo.clear();
        cuentas.append();
        cuentas.field(QStringLiteral("CT_CODIGO")).setAsString(QString::fromLatin1(c.codigo));
        cuentas.field(QStringLiteral("CT_PASSWRD")).setAsString(c.password);
        cuentas.field(QStringLiteral("CT_ID")).setAsInteger(c.id);
        try {
            cuentas.post();
            // ADD_FAILURE() does not leave the test, so the loop still reaches cancel() and the
            // other cases run.
            ADD_FAILURE() << "posted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        EXPECT_EQ(foco.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(cuentas.state(), DataSetState::Insert) << "the row stays to be mended";
        EXPECT_EQ(cuentas.field(QStringLiteral("CT_PASSWRD")).asString(), c.password) << "typed values kept";
        // The refused row is still in Insert; it is dropped here so that the next case begins with
        // a row of its own.
        cuentas.cancel();
    }
    // The observer is a local of this test, and the saves that follow no longer look at the focus.
    cuentas.removeObserver(&foco);

    cuentas.append();
    cuentas.field(QStringLiteral("CT_CODIGO")).setAsString(QStringLiteral("NUEVA"));
    cuentas.field(QStringLiteral("CT_DESCRIP")).setAsString(QStringLiteral("Nueva"));
    cuentas.field(QStringLiteral("CT_PASSWRD")).setAsString(QString::fromUtf16(kPasswordCuentaSinCifrar));
    cuentas.field(QStringLiteral("CT_ID")).setAsInteger(7);
    cuentas.enviar();
    EXPECT_EQ(cuentas.changeCount(), 0);
    // The row just inserted is changed and sent twice more without being read again: each update
    // has to start from the values of the save before it, or the server would not find the row as
    // described.
    cuentas.edit();
    cuentas.field(QStringLiteral("CT_DESCRIP")).setAsString(QStringLiteral("Cambiada"));
    cuentas.enviar();
    cuentas.edit();
    cuentas.field(QStringLiteral("CT_ID")).setAsInteger(8);
    cuentas.enviar();
    EXPECT_EQ(cuentasServidor(), (QStringList{QStringLiteral("NORTE|Cuenta de la región norte|1002"),
                                              QStringLiteral("NUEVA|Cambiada|8"),
                                              QStringLiteral("PRUEBA|Cuenta de pruebas del timbrado|1001")}))
        << "a second save of the same record works";

    // The legal entities are registered under PRUEBA: it stays, with the warning.
    ASSERT_TRUE(cuentas.locate(QStringLiteral("CT_CODIGO"), OleVariant(QStringLiteral("PRUEBA"))));
    // The count is made for the account the cursor is on, so the locate above comes first. PRUEBA
    // has both of the demo's legal entities.
    EXPECT_EQ(dm->getCountContribuyentes(), 2);
    cuentas.borrar();
    ASSERT_TRUE(cuentas.locate(QStringLiteral("CT_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    dialogos.confirma = false;
    cuentas.borrar();
    EXPECT_EQ(cuentasServidor().size(), 3) << "a cancelled confirmation deletes nothing";
    dialogos.confirma = true;
    cuentas.borrar();
    // Three boxes for three attempts: PRUEBA is refused with a warning and no question, NORTE is
    // asked about twice, declined the first time and confirmed the second.
    EXPECT_EQ(dialogos.vistos,
              (QStringList{QStringLiteral(
                               "advertencia Cuenta de Timbrado: No es posible borrar, existen contribuyentes "
                               "registrados a esta cuenta en el Sistema de Timbrado."),
                           QStringLiteral("atención: ¿Desea borrar este registro de Cuenta de Timbrado? "),
                           QStringLiteral("atención: ¿Desea borrar este registro de Cuenta de Timbrado? ")}));
    EXPECT_EQ(cuentasServidor(), (QStringList{QStringLiteral("NUEVA|Cambiada|8"),
                                              QStringLiteral("PRUEBA|Cuenta de pruebas del timbrado|1001")}));

    // A count that cannot be made forbids the deletion.
    dialogos.vistos.clear();
    ASSERT_TRUE(cuentas.locate(QStringLiteral("CT_CODIGO"), OleVariant(QStringLiteral("NUEVA"))));
    // An empty company makes the count's query fail on the server.
    dm->contexto().empresa = [] { return OleVariant(); };
    // A failed count has a value of its own and is not taken for 0, since 0 would mean that nobody
    // uses the account and would let it be deleted.
    EXPECT_EQ(dm->getCountContribuyentes(), DmTimbrado::kContribuyentesDesconocidos);
    cuentas.borrar();
    // The one box is the warning, not the question: the deletion stops before the user is asked,
    // and the server keeps its two accounts.
    EXPECT_EQ(dialogos.vistos.size(), 1);
    EXPECT_TRUE(dialogos.vistos.value(0).startsWith(QStringLiteral("advertencia")));
    EXPECT_EQ(cuentasServidor().size(), 2);
}

TEST_F(DmTimbradoTest, aDuplicateAccountComesBackAsTheServersKeyError)
{
    entra("ADMIN", appserverTestAdminClave());
    VelaLookupDataSet &cuentas = dm->cdsCuentasQuorix();
    cuentas.conectar();
    // Written straight to the server after the module read its accounts, so the module cannot know
    // of the duplicate and the refusal has to come from the server's key.
    sqlExec(server->storage().sistema(),
            QStringLiteral(
                "INSERT INTO CUENTA_TIM (CT_CODIGO, CT_DESCRIP, CT_ID, CT_PASSWRD) VALUES ('OTRA', 'Otra', "
                "3, 'x')"));
    cuentas.append();
    cuentas.field(QStringLiteral("CT_CODIGO")).setAsString(QStringLiteral("OTRA"));
    cuentas.field(QStringLiteral("CT_DESCRIP")).setAsString(QStringLiteral("Mía"));
    cuentas.field(QStringLiteral("CT_PASSWRD")).setAsString(cifraClave(QStringLiteral("clave")));
    cuentas.field(QStringLiteral("CT_ID")).setAsInteger(4);
    cuentas.enviar();
    // Keeping the change lets the user mend the code and send again without typing the row anew.
    EXPECT_EQ(cuentas.changeCount(), 1) << "the refused row stays pending";
    ASSERT_EQ(dialogos.vistos.size(), 1);
    EXPECT_TRUE(dialogos.vistos[0].contains(QStringLiteral("Código Ya Existe")))
        << dialogos.vistos[0].toStdString();
    // The description is still the first one, so the refused insert did not turn into an update of
    // the existing account.
    EXPECT_EQ(sqlScalar(server->storage().sistema(),
                        QStringLiteral("SELECT CT_DESCRIP FROM CUENTA_TIM WHERE CT_CODIGO = 'OTRA'"))
                  .toString(),
              QStringLiteral("Otra"));
}

TEST_F(DmTimbradoTest, aSessionWithoutTheAccountsRightIsRefusedByTheServer)
{
    entra("USUARIO", appserverTestUsuarioClave());
    VelaLookupDataSet &cuentas = dm->cdsCuentasQuorix();
    EXPECT_FALSE(cuentas.getRights(1));
    // The right is missing both ways: getRights() tells the screens, and the server refuses the
    // read even when the module asks for it regardless.
    try {
        cuentas.conectar();
        ADD_FAILURE() << "the accounts were read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("No tiene derecho"))) << e.message().toStdString();
    }
    // A save forged without the screen changes nothing either.
    VelaClientDataSet forjada;
    // A data set built by hand with two of the table's columns: posting it makes a delta that has
    // passed none of the module's checks.
    forjada.addFieldDef({.name = QStringLiteral("CT_CODIGO"), .type = FieldType::String, .size = 6});
    forjada.addFieldDef({.name = QStringLiteral("CT_ID"), .type = FieldType::Integer});
    forjada.createDataSet();
    forjada.append();
    forjada.field(QStringLiteral("CT_CODIGO")).setAsString(QStringLiteral("FORJA"));
    forjada.field(QStringLiteral("CT_ID")).setAsInteger(9);
    forjada.post();
    int errores = 0;
    // The delta goes to the server's interface directly, so the refusal can only be the server's
    // own. The count of 2 afterwards shows that nothing was stored.
    EXPECT_THROW(dm->serverSistemaTimbrado().grabaCuentasTimbrado(forjada.deltaNull(), errores), Error);
    EXPECT_EQ(cuentasServidor().size(), 2);
    // The general query is held to the same right, so this text cannot be used to learn how an
    // account is used.
    EXPECT_THROW(
        dm->consultaGeneral(QStringLiteral("select count(*) as CUANTOS from RSOCIAL where CT_CODIGO = "
                                           "'PRUEBA' and RS_CONTID > 0"),
                            QStringLiteral("Error")),
        Error)
        << "nor may it count an account's legal entities";
}

TEST_F(DmTimbradoTest, checksAndSavesLegalEntitiesAndTellsTheShell)
{
    entra("ADMIN", appserverTestAdminClave());
    VelaLookupDataSet &razones = dm->cdsRSocial();
    razones.conectar();
    ASSERT_TRUE(razones.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    EXPECT_EQ(razones.field(QStringLiteral("RS_KEY_PR")).asString(), QString()) << "the key never comes";
    EXPECT_EQ(razones.field(QStringLiteral("CT_CODIGO")).asString(), QStringLiteral("PRUEBA"));
    EXPECT_EQ(razones.field(QStringLiteral("RS_CONTID")).asInteger(), 25);
    EXPECT_FALSE(razones.getRights(1));

    // The subsidy is a fraction with 1.0 still accepted as its upper end: 1.01 and -0.01 fall just
    // outside on either side.
    const struct
    {
        double subsidio;
        bool acepta;
    } subsidios[] = {{1.01, false}, {-0.01, false}, {1.0, true}, {0.25, true}};
    for (const auto &c : subsidios) {
        SCOPED_TRACE(c.subsidio);
        razones.edit();
        razones.field(QStringLiteral("RS_SUBSID")).setAsFloat(c.subsidio);
        if (c.acepta) {
            // For legal entities post() alone saves on the server, whereas the accounts above wait
            // for enviar(). No change may be left pending afterwards.
            razones.post();
            EXPECT_EQ(razones.changeCount(), 0) << "saved at once";
            EXPECT_DOUBLE_EQ(
                sqlScalar(demo(), QStringLiteral("SELECT RS_SUBSID FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"))
                    .toDouble(),
                c.subsidio);
        } else {
            // The refused value is still in the row being edited, so it is cancelled before the
            // next case edits the same record.
            EXPECT_THROW(razones.post(), Error);
            razones.cancel();
        }
    }
    // Four values were tried and two were accepted, so there are two notices; a refused post tells
    // nobody.
    EXPECT_EQ(cambios, (std::vector<int>{279, 279})) << "the employer registrations hear of every save";
    // The client reads the key as empty, so a save that wrote back every column would erase it.
    // The length shows that the stored one survived two saves.
    EXPECT_GT(
        sqlScalar(demo(), QStringLiteral("SELECT LENGTH(RS_KEY_PR) FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"))
            .toInt(),
        100)
        << "the stored key of the seal is kept";

    // Without the seal the certificate goes.
    ASSERT_TRUE(razones.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    razones.edit();
    razones.field(QStringLiteral("RS_SERIAL")).setAsString(QStringLiteral("123"));
    razones.post();
    // The serial typed above is dropped by the post itself, and the certificate becomes a single
    // blank rather than an empty text, which is what a comparison with it has to expect.
    EXPECT_EQ(razones.field(QStringLiteral("RS_SERIAL")).asString(), QString());
    EXPECT_EQ(razones.field(QStringLiteral("RS_CERT")).asString(), QStringLiteral(" "));

    razones.append();
    // Only the name is filled in, so the missing code is what the message is about.
    razones.field(QStringLiteral("RS_NOMBRE")).setAsString(QStringLiteral("Sin código"));
    try {
        razones.post();
        ADD_FAILURE() << "posted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("El Código No Puede Quedar Vacío"));
    }
    razones.cancel();
}

TEST_F(DmTimbradoTest, writesTheHeaderOfTheLegalEntitysAccountAndTheLogWithoutItsPassword)
{
    entra("ADMIN", appserverTestAdminClave());
    dm->cdsCuentasQuorix().conectar();
    dm->cdsRSocial().conectar();
    ASSERT_TRUE(dm->cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    // The accounts' cursor is put on the first record and not searched: the header has to find the
    // account through the current legal entity, NORTE, which is registered under 1001.
    dm->cdsCuentasQuorix().first();
    const QString encabezado = dm->escribeEncabezado(26, 0, false);
    // The password is enciphered in the account and plain in the header. Each element ends in
    // \n\r, in that order.
    EXPECT_TRUE(
        encabezado.startsWith(QStringLiteral("<CUENTA_ID>1001</CUENTA_ID>\n\r<CUENTA_PASSWORD>Prueba2026"
                                             "</CUENTA_PASSWORD>\n\r")))
        << encabezado.toStdString();
    EXPECT_TRUE(encabezado.contains(QStringLiteral("<USUARIO_NOMBRE>Administrador</USUARIO_NOMBRE>")));

    // The log is given the whole request with its header, as after a failed call, so the password
    // is really in the text that the module has to strip.
    dm->escribeBitacoraCARDO(QStringLiteral("Sin conexión"), QStringLiteral("<PROCESS>\n\r") + encabezado +
                                                                 QStringLiteral("<DATA/></PROCESS>"));
    // The highest folio is the entry just written; the title has the module's own prefix before
    // the text it was given.
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT BE_TIPO, BE_TITULO, BE_TEXTO FROM BIT_EMPRESA ORDER BY "
                                       "BE_FOLIO DESC LIMIT 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Timbrado - Sin conexión"));
    // Only the password goes: the account's number is still there, so the entry can be tied to its
    // account.
    EXPECT_FALSE(q.value(2).toString().contains(QStringLiteral("Prueba2026")));
    EXPECT_TRUE(q.value(2).toString().contains(QStringLiteral("<CUENTA_ID>1001</CUENTA_ID>")));
}

TEST_F(DmTimbradoTest, givesThePeriodsStampingStatusPerLegalEntityAndInTotalAsTheSessionSeesIt)
{
    entra("ADMIN", appserverTestAdminClave());
    // The year is needed twice: the fixture's copy feeds the periodoActivo callback and dm->anio
    // is the module's own. Both are set to the same one.
    year = periodoYear();
    dm->anio = year;
    ASSERT_GT(year, 0);
    // With no description the period's name is made from the type's text, the number and the year,
    // as in "Semanal #2 del" and the year, which is what the loop below expects.
    sqlExec(demo(),
            QStringLiteral(
                "UPDATE PERIODO SET PE_DESCRIP = '' WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 2"),
            {year});
    // The session's period types, as it loads them with the company.
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, {QStringLiteral("1=Semanal")});
    // The list is shared beyond this test, so the guard removes it even when an assertion leaves
    // the test early; otherwise the next test would find these types.
    const auto sinTipos = qScopeGuard([] { destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo); });
    VelaClientDataSet &afectados = dm->dataSet(QStringLiteral("cdsPeriodosAfectados"));
    afectados.refrescar();
    const QStringList campos = {QStringLiteral("RS_CODIGO"),  QStringLiteral("Nombre"),
                                QStringLiteral("PE_NUM_EMP"), QStringLiteral("TIMBRADOS"),
                                QStringLiteral("PORTIMBRAR"), QStringLiteral("Frecuencia"),
                                QStringLiteral("PE_CON_STA"), QStringLiteral("PE_CON_FEC")};
    const QStringList porRazon = filas(afectados, campos);
    ASSERT_FALSE(porRazon.isEmpty());
    int timbrados = 0;
    int porTimbrar = 0;
    // The sums over the legal entities are gathered here to be compared with two other sources:
    // the total data set and the shell's status of the period.
    for (afectados.first(); !afectados.eof(); afectados.next()) {
        timbrados += afectados.field(QStringLiteral("TIMBRADOS")).asInteger();
        porTimbrar += afectados.field(QStringLiteral("PORTIMBRAR")).asInteger();
        EXPECT_EQ(afectados.field(QStringLiteral("Nombre")).asString(),
                  QStringLiteral("Semanal #2 del %1").arg(year));
        // State and date are checked by their display text: the state as words, and the date of a
        // period not yet reconciled as a blank.
        EXPECT_EQ(afectados.field(QStringLiteral("PE_CON_STA")).displayText(),
                  QStringLiteral("Por conciliar"));
        EXPECT_EQ(afectados.field(QStringLiteral("PE_CON_FEC")).displayText(), QString());
        EXPECT_EQ(afectados.field(QStringLiteral("Frecuencia")).asInteger(), 1);
    }
    // The columns worked out on arrival must not count as edits, or reading the list would leave
    // changes to be sent.
    EXPECT_EQ(afectados.changeCount(), 0);

    VelaClientDataSet &total = dm->dataSet(QStringLiteral("cdsPeriodosAfectadosTotal"));
    total.refrescar();
    // The total comes as one row for the period, whatever the number of legal entities in it.
    ASSERT_EQ(total.recordCount(), 1);
    EXPECT_EQ(total.field(QStringLiteral("PE_TIMBRADAS")).asInteger(), timbrados);
    EXPECT_EQ(total.field(QStringLiteral("PE_PORTIMBRAR")).asInteger(), porTimbrar);

    // The shell's stamping status of the period says the same.
    VelaParams pregunta;
    pregunta.addInteger(QStringLiteral("Anio"), year);
    pregunta.addInteger(QStringLiteral("Tipo"), 1);
    pregunta.addInteger(QStringLiteral("Numero"), 2);
    const VelaParams status = APIClienteLogin::getSingleton().getStatusTimbrado(sesion.empresa(), pregunta);
    // A name the server did not send gives -1, which tells it apart from a count of 0.
    const auto valor = [&status](const char *nombre) {
        const int i = status.indexOf(QLatin1String(nombre));
        return i < 0 ? -1 : status.at(i).value.toInt();
    };
    EXPECT_EQ(valor("Timbradas"), timbrados);
    // PORTIMBRAR covers two of the shell's counts: the payrolls not stamped and those whose
    // stamping is still pending.
    EXPECT_EQ(valor("Pendientes") + valor("TimbradoPendientes"), porTimbrar);
    // The demo's actual numbers, so that the comparisons above cannot hold just because every side
    // is 0.
    EXPECT_EQ(timbrados, 1);
    EXPECT_EQ(porTimbrar, 1);

    // The frequency from the type's days.
    porDias = true;
    // Days of the period type and the frequency code they lead to: 7 days give 1, 14 give 4, 17
    // give 5. Without days the answer is 1 again.
    const struct
    {
        std::optional<int> dias;
        int frecuencia;
    } frecuencias[] = {{14, 4}, {7, 1}, {1, 7}, {17, 5}, {11, 3}, {9, 2}, {std::nullopt, 1}};
    for (const auto &f : frecuencias) {
        // The callback reads this field on each call, so every case gets a fresh answer and no
        // earlier one is kept by the module.
        diasTipo = f.dias;
        EXPECT_EQ(dm->frecuenciaPago(), f.frecuencia);
    }

    VelaClientDataSet &listas = dm->cdsListasTimbrado();
    listas.refrescar();
    // The codes and texts come from the server as one list under the ID 600, in the order of their
    // values.
    EXPECT_EQ(filas(listas, {QStringLiteral("ID"), QStringLiteral("Valor"), QStringLiteral("Descripcion")}),
              (QStringList{QStringLiteral("600|0|Sin timbrar"), QStringLiteral("600|1|Timbrado pendiente"),
                           QStringLiteral("600|2|Timbrada"), QStringLiteral("600|3|Cancelación pendiente")}));

    // A failing status query ends the fetch with its text.
    dm->contexto().empresa = [] { return OleVariant(); };
    // The company was emptied above, so the query fails. The Error has to begin with what was
    // being read, which tells the user which step failed, and the reason follows.
    try {
        afectados.refrescar();
        ADD_FAILURE() << "fetched";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error al consultar periodos afectados: ")))
            << e.message().toStdString();
    }
}

// The single RFC check of the employee screens against the stand-in server and the stand-in
// stamping service.
TEST_F(DmTimbradoTest, checksOneRfcWithTheServiceAndTellsEachOutcome)
{
    entra("ADMIN", appserverTestAdminClave());
    ServicioTimbrado servicio;
    // The registry is held by reference because the last case empties its address while the same
    // validator goes on using it.
    VelaClientRegistry &registro = conServicio(servicio);
    RfcValidatorTimbrado validador(*dm);
    const QString rfcOp = QStringLiteral("RFCValidar");
    // Cuantos stays 1 even when no event is put in, so the outcome has to come from the EVENTO
    // elements themselves and not from the count.
    const auto respuesta = [](const char *bitacora, const char *salida) {
        return QStringLiteral(
                   "<RESPUESTA><BITACORA Cuantos=\"1\">%1</BITACORA><SALIDA>%2</SALIDA></RESPUESTA>")
            .arg(QString::fromUtf8(bitacora), QString::fromUtf8(salida));
    };
    // An empty dice means that the RFC is accepted. Without a guion the service answers from its
    // own taxpayers; with one it sends the text or the fault given. The cases also fix what is
    // told: the log's events each on a line, an error's detail, and its description when the
    // detail is blank.
    const struct
    {
        const char *caso;
        const char *rfc;
        std::optional<ServicioTimbrado::Respuesta> guion;
        const char *dice;
    } casos[] = {
        {"registered", "GAHM850101AB1", std::nullopt, ""},
        {"not registered", "XAXX010101000", std::nullopt, "RFCInvalido"},
        {"the service's events", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{
             .texto = respuesta("<EVENTO>Sin saldo</EVENTO><EVENTO>Cuenta vencida</EVENTO>", "")},
         "Sin saldo\r\nCuenta vencida\r\n"},
        {"an error's detail", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{
             .texto =
                 respuesta("", "<ERRORES><ERROR Orden=\"1\" Descripcion=\"d\" Detalle=\"Detalle del SAT\"/>"
                               "</ERRORES>")},
         "Detalle del SAT"},
        {"an error without detail", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{
             .texto = respuesta("", "<ERRORES><ERROR Orden=\"1\" Descripcion=\"Sin contrato\" Detalle=\" \"/>"
                                    "</ERRORES>")},
         "Sin contrato"},
        {"an empty log over several lines", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{
             .texto =
                 QStringLiteral("<RESPUESTA>\n  <BITACORA Cuantos=\"0\">\n    </BITACORA>\n  <SALIDA><RFCS>"
                                "<RFC Valido=\"true\">GAHM850101AB1</RFC></RFCS></SALIDA>\n</RESPUESTA>")},
         ""},
        {"another attribute first", "XAXX010101000",
         ServicioTimbrado::Respuesta{.texto = respuesta("", "<RFCS><RFC Problema=\"No inscrito\" "
                                                            "Valido=\"false\">XAXX010101000</RFC></RFCS>")},
         "RFCInvalido"},
        {"single quotes", "XAXX010101000",
         ServicioTimbrado::Respuesta{
             .texto = respuesta("", "<RFCS><RFC Valido='false'>XAXX010101000</RFC></RFCS>")},
         "RFCInvalido"},
        {"an empty answer", "GAHM850101AB1", ServicioTimbrado::Respuesta{.texto = QStringLiteral(" ")},
         "No hay conectividad con el Sistema de Timbrado. "},
        {"a SOAP fault", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{.falla = QStringLiteral("Servidor caído")},
         "No hay conectividad con el Sistema de Timbrado. "},
        {"a broken answer", "GAHM850101AB1",
         ServicioTimbrado::Respuesta{.texto = QStringLiteral("<RESPUESTA>")},
         "La respuesta del Sistema de Timbrado no es un documento XML válido: El texto XML no es válido "
         "(línea 1, "
         "columna 11): Premature end of document."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.guion) {
            // Scripted just before the call that uses it, so each answer meets its own case and
            // the unscripted ones are left to the service.
            servicio.programa(rfcOp, *c.guion);
        }
        EXPECT_EQ(validador.valida(QString::fromLatin1(c.rfc)), QString::fromUtf8(c.dice));
    }
    // One request per case, the faulty ones included: neither a SOAP fault nor an unreadable
    // answer is tried again.
    EXPECT_EQ(servicio.cuentaPeticiones(rfcOp), int(std::size(casos)));

    // The request: the first legal entity with a contributor number and its account's header, the
    // code escaped; the legal entities are left unfiltered.
    QString sError;
    const QString texto = dm->getPeticionEmpleadosRFC(cargaRFCSencillo(QStringLiteral("A&B<\"1")), sError);
    EXPECT_EQ(sError, QString());
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\r<PROCESS>\n\r"
                       "<CUENTA_ID>1001</CUENTA_ID>\n\r<CUENTA_PASSWORD>Prueba2026</CUENTA_PASSWORD>\n\r")))
        << texto.toStdString();
    // A single check belongs to no transaction, so the number is 0 and none is opened.
    EXPECT_TRUE(texto.contains(QStringLiteral("<TX_ID>0</TX_ID>\n\r<TX_INIT>false</TX_INIT>\n\r")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<CONT_ID>25</CONT_ID>\n\r"))) << texto.toStdString();
    EXPECT_TRUE(
        texto.endsWith(QStringLiteral("<DATA>\n\r<RFCS>\n\r<RFC>A&amp;B&lt;&quot;1</RFC>\n\r</RFCS>\n\r"
                                      "</DATA>\n\r</PROCESS>\n\r")))
        << texto.toStdString();
    // The same odd code sent for real: the service can read the request and finds the code not
    // registered, which it could not do if the markup had broken the document.
    EXPECT_EQ(validador.valida(QStringLiteral("A&B<\"1")), QStringLiteral("RFCInvalido"));
    // The text as the service received it. The code is escaped exactly once, so the SOAP
    // envelope's own escaping was added and undone around it.
    const QString enviada = servicio.peticiones().back().parametros.front().second;
    EXPECT_TRUE(enviada.contains(QStringLiteral("<RFC>A&amp;B&lt;&quot;1</RFC>"))) << enviada.toStdString();
    EXPECT_FALSE(dm->cdsRSocial().isFiltered());
    EXPECT_EQ(dm->cdsRSocial().recordCount(), 2);

    // No answer within the wait: given up, the request left to its worker.
    dm->esperaRfcMs = 50;
    // The service holds its answers until libera(), so the wait of 50 ms is sure to run out,
    // however fast the machine is.
    servicio.retiene();
    EXPECT_EQ(validador.valida(QStringLiteral("GAHM850101AB1")),
              QStringLiteral("No hay conectividad con el Sistema de Timbrado. "));
    // valida() has given up, but the worker still waits for this answer; releasing it lets the
    // worker end while the service, a local of this test, exists.
    servicio.libera();

    // No legal entity with a contributor number: nothing is sent with any account.
    const int enviadas = servicio.cuentaPeticiones(rfcOp);
    // Changed in the database only. The validator has to read the legal entities again to notice,
    // or it would still send with the number it used before.
    sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = 0"));
    EXPECT_EQ(validador.valida(QStringLiteral("GAHM850101AB1")), QStringLiteral("RSInvalido"));
    EXPECT_EQ(servicio.cuentaPeticiones(rfcOp), enviadas);
    EXPECT_FALSE(dm->cdsRSocial().isFiltered());

    // No address: the service is not looked for.
    registro.setTimbradoUrl(QString());
    // The reason is added after the general text, which ends in a blank of its own; that is why
    // two blanks stand between them.
    EXPECT_EQ(
        validador.valida(QStringLiteral("GAHM850101AB1")),
        QStringLiteral("No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado"));
}

} // namespace cardo

namespace cardo {

// The stamping screens' employee lookup and searches against the stand-in server.
TEST_F(DmTimbradoTest, looksUpAndSearchesEmployeesForStamping)
{
    entra("ADMIN", appserverTestAdminClave());
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT CB_APE_PAT, CB_RFC FROM EMPLEADO WHERE CB_CODIGO = 1"));
    ASSERT_TRUE(q.next());
    const QString paterno = q.value(0).toString();
    const QString rfc = q.value(1).toString();
    ASSERT_FALSE(paterno.isEmpty());

    VelaLookupDataSet &lookup = dm->cdsEmpleadoLookUpTimbrado();
    QString nombre;
    bool ok = false;
    // The blanks around the key are dropped before it is read as a number, so " 1 " finds employee
    // 1.
    lookup.onLookupKey(lookup, ok, QString(), QStringLiteral(" 1 "), nombre);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(nombre.contains(paterno)) << nombre.toStdString();
    ASSERT_EQ(lookup.recordCount(), 1);
    EXPECT_EQ(lookup.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    // A key that is no employee's number, or one the server does not find, finds no one and
    // leaves the lookup as it was.
    for (const char *llave : {"abc", "", "1x", "-1", "0", "99999"}) {
        SCOPED_TRACE(llave);
        QString descripcion = QStringLiteral("antes");
        // The flag starts true and the description filled, so the checks show that the call set
        // the first to false and left the second alone. The lookup must also keep the employee
        // found before.
        ok = true;
        lookup.onLookupKey(lookup, ok, QString(), QString::fromLatin1(llave), descripcion);
        EXPECT_FALSE(ok);
        EXPECT_EQ(descripcion, QStringLiteral("antes"));
        ASSERT_EQ(lookup.recordCount(), 1);
        EXPECT_EQ(lookup.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    }

    // Reading every number is enough for these searches, which ask whether employee 1 is among the
    // results and not in which place.
    const auto numeros = [](VelaClientDataSet &ds) {
        QList<int> lista;
        for (ds.first(); !ds.eof(); ds.next()) {
            lista << ds.field(QStringLiteral("CB_CODIGO")).asInteger();
        }
        return lista;
    };
    VelaClientDataSet resultado;
    // Six characters of the RFC in lower case: the quick search finds by a part of the value and
    // ignores case.
    dm->getEmpleadosBuscadosDevExTimbrado(rfc.left(6).toLower(), sesion.empresa(), resultado);
    EXPECT_TRUE(numeros(resultado).contains(1));
    dm->getEmpleadosBuscadosDevExTimbrado(QStringLiteral("Zz' OR 1=1 --"), sesion.empresa(), resultado);
    EXPECT_TRUE(numeros(resultado).isEmpty()) << "the hint is a text, never SQL";
    // The advanced search has one argument per criterion and the RFC is the fourth. The empty ones
    // must not narrow the result, or employee 1 would not come.
    dm->getEmpleadosBuscadosDevExTimbradoAvanzada(QString(), QString(), QString(), rfc, QString(), QString(),
                                                  sesion.empresa(), resultado);
    EXPECT_TRUE(numeros(resultado).contains(1));
    dm->getEmpleadosBuscadosDevExTimbradoAvanzada(QString(), QString(), QString(), QStringLiteral("ZZZZ"),
                                                  QString(), QString(), sesion.empresa(), resultado);
    EXPECT_TRUE(numeros(resultado).isEmpty());

    // The search goes through the screens' dialog; without one nothing is chosen.
    QString llave;
    nombre.clear();
    ok = true;
    // No dialog has been set in the context yet, so the search has nothing to choose with; ok was
    // true before and must come back false.
    lookup.onLookupSearch(lookup, ok, QString(), llave, nombre);
    EXPECT_FALSE(ok);
    dm->contexto().buscaEmpleadoTimbrado = [](VelaLookupDataSet &, const OleVariant &empresa,
                                              const QString &filtro, QString &numero, QString &elegido) {
        // The filter reaches the dialog as the lookup was given it.
        EXPECT_EQ(filtro, QStringLiteral("CB_ACTIVO = 'S'"));
        numero = QStringLiteral("2");
        elegido = QStringLiteral("Elegido");
        return true;
    };
    // What the dialog puts in its last two arguments comes back as the key and the name, and its
    // return value becomes ok.
    lookup.onLookupSearch(lookup, ok, QStringLiteral("CB_ACTIVO = 'S'"), llave, nombre);
    EXPECT_TRUE(ok);
    EXPECT_EQ(llave, QStringLiteral("2"));
    EXPECT_EQ(nombre, QStringLiteral("Elegido"));
}

} // namespace cardo

namespace cardo {

// The receipt-file and cancellation requests of a period of the status list, for the current
// legal entity's account.
TEST_F(DmTimbradoTest, writesTheReceiptFileAndCancellationRequestsOfAPeriod)
{
    entra("ADMIN", appserverTestAdminClave());
    year = periodoYear();
    dm->anio = year;
    // The status list builds the periods' names from this list of types, so it has to exist before
    // the refresh below.
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, {QStringLiteral("1=Semanal")});
    const auto sinTipos = qScopeGuard([] { destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo); });
    dm->cdsCuentasQuorix().conectar();
    dm->cdsRSocial().conectar();
    ASSERT_TRUE(dm->cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));

    // Without its period the request is not made, and the box says why.
    QStringList grupos{QStringLiteral("viejo")};
    // cdsPeriodosRecibos has no rows yet, so there is no period to ask for. The groups are emptied
    // as well, or a caller could pair old group names with a list of no requests.
    EXPECT_TRUE(dm->getPeriodoRecibos(true, grupos, 1, 0, nullptr).isEmpty());
    EXPECT_TRUE(grupos.isEmpty());
    ASSERT_FALSE(dialogos.vistos.isEmpty());
    EXPECT_TRUE(dialogos.vistos.back().startsWith(QStringLiteral(
        "error Exportación de Recibos: No hay información respecto a las nóminas seleccionadas ")))
        << dialogos.vistos.back().toStdString();

    VelaClientDataSet &afectados = dm->dataSet(QStringLiteral("cdsPeriodosAfectados"));
    afectados.refrescar();
    ASSERT_FALSE(afectados.isEmpty());
    // The receipt files and the cancellations each work on their own copy of the status list, so
    // that choosing a period for one does not move the other.
    for (const char *nombre : {"cdsPeriodosRecibos", "cdsPeriodosCancelar"}) {
        VelaClientDataSet &ds = dm->dataSet(QString::fromLatin1(nombre));
        ds.copiaDatos(afectados);
        // The current record of the copy is the period the request will be about.
        ds.first();
    }
    VelaClientDataSet empleados;
    empleados.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    empleados.addFieldDef({.name = QStringLiteral("CURP"), .type = FieldType::String, .size = 20});
    empleados.addFieldDef({.name = QStringLiteral("Grupo"), .type = FieldType::String, .size = 20});
    empleados.createDataSet();
    // The figures make the two ways of cutting differ: by size, 150 employees give 100 and 50; by
    // group, A has the first 120 and B the other 30.
    empleados.appendRecords(150, [&empleados](qsizetype i, bool) {
        empleados.fieldAt(0).setAsInteger(int(i) + 1);
        empleados.fieldAt(1).setAsString(QStringLiteral("CURP%1").arg(i + 1));
        empleados.fieldAt(2).setAsString(i < 120 ? QStringLiteral("A") : QStringLiteral("B"));
    });

    const QStringList recibos = dm->getPeriodoRecibos(true, grupos, 1, 1, &empleados);
    ASSERT_EQ(recibos.size(), 2) << "the installation's package size, 100 at the least";
    // Each entry names the range of its package by position: the second goes from 101 to the last
    // one, 150, and not to 200.
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("1-100"), QStringLiteral("101-150")}));
    EXPECT_TRUE(recibos[0].startsWith(QStringLiteral("<PROCESS>\n\r<CUENTA_ID>1001</CUENTA_ID>\n\r")))
        << recibos[0].toStdString();
    EXPECT_TRUE(recibos[0].contains(QStringLiteral("<TX_ID>0</TX_ID>\n\r<TX_INIT>false</TX_INIT>\n\r")));
    EXPECT_TRUE(recibos[0].contains(QStringLiteral("<DATA>\n\r<PERIODO  Year=\"%1\"").arg(year)))
        << recibos[0].toStdString();
    // The last package ends with the last employee and closes its elements, so the cut loses
    // nobody at the end.
    EXPECT_TRUE(recibos[1].contains(QStringLiteral("<NOMINA Numero=\"150\" />\r\n</NOMINAS>\r\n</PERIODO>")));
    // Group A has 120 employees and still goes in one package: here the group decides and the size
    // of 100 does not cut it again. The call also replaces the ranges left in grupos.
    EXPECT_EQ(dm->getPeriodoRecibos(false, grupos, 2, 0, &empleados).size(), 2);
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << "one package per group";

    // 44 and true come out as TX_ID and TX_INIT, where the receipt request above wrote 0 and
    // false.
    const QString cancela = dm->getPeriodoCancelar(true, 44, true, &empleados);
    EXPECT_TRUE(cancela.contains(QStringLiteral("<TX_ID>44</TX_ID>\n\r<TX_INIT>true</TX_INIT>\n\r")))
        << cancela.toStdString();
    // A cancellation names each payroll by its number and CURP, while the receipt request gives
    // the number alone.
    EXPECT_TRUE(cancela.contains(QStringLiteral("<NOMINA Numero=\"150\" CURP=\"CURP150\" />")));
    // With false as the first argument no payroll is listed, even though the employees are passed.
    EXPECT_FALSE(dm->getPeriodoCancelar(false, 44, true, &empleados).contains(QStringLiteral("<NOMINAS>")));
}

} // namespace cardo

namespace cardo {

// A payroll stamped end to end: the five demo reports of week 2 of BAJIO, the packages, the
// stand-in stamping service, the answers accumulated and the run recorded by the stand-in server.
class TimbradoNominaTest : public DmTimbradoTest
{
protected:
    // The order matters: entra() builds the module, its context gets the registry and the
    // launcher, the data sets are placed on BAJIO, and last the payrolls are made ready in the
    // database. The reports read them from there when they run.
    void prepara()
    {
        entra("ADMIN", appserverTestAdminClave());
        year = periodoYear();
        opciones.archivo = dir.filePath(QStringLiteral("cliente.ini"));
        registro = std::make_unique<VelaClientRegistry>(opciones);
        registro->setTimbradoUrl(servicio.origen());
        dm->contexto().registro = [this] { return registro.get(); };
        // Gives the session and the confidentiality settings alone. Which period and legal entity
        // to report on follows from the module's own data sets, placed below.
        dm->contexto().contextoReportes = [this] {
            ContextoReportesXML c;
            c.empresa = [this] { return sesion.empresa(); };
            c.cargaActivosTodos = [this](VelaParams &p) { sesion.cargaActivosTodos(p); };
            c.confidencialidad = [] { return QString(); };
            c.confidencialidadListaIN = [] { return QStringLiteral("()"); };
            c.considerarTransferidos = [] { return false; };
            return c;
        };
        // Takes the place of the shell's process launcher. It notes which process was asked for
        // and then records the list through the server at once, so the run is finished when
        // timbrarNomina() returns. Whatever the name, the same server call is made; the parameters
        // tell the server the rest.
        dm->contexto().arrancaProceso = [this](const QString &arrancador, const VelaParams &p,
                                               ClientDataSet &lista) {
            arrancados << arrancador;
            resultadoRun = APIClienteTimbradoNomina::getSingleton().timbrarNominasLista(
                sesion.empresa(), OleVariant::fromByteArray(lista.data()), p.varValues());
            return true;
        };
        dm->cdsCuentasQuorix().conectar();
        dm->cdsRSocial().conectar();
        ASSERT_TRUE(
            dm->cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
        VelaClientDataSet &afectados = dm->dataSet(QStringLiteral("cdsPeriodosAfectados"));
        afectados.refrescar();
        // Only rows of the status list can be chosen, so BAJIO must be among them for the week to
        // be stamped.
        ASSERT_TRUE(afectados.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
        VelaClientDataSet &periodos = dm->dataSet(QStringLiteral("cdsPeriodosTimbrar"));
        periodos.copiaDatos(afectados);
        // The copy has a cursor of its own; its current record is the period that the reports and
        // the packages are made for.
        ASSERT_TRUE(periodos.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
        // Week 2 of BAJIO back to pending; one employee's RFC is no registered taxpayer's.
        sqlExec(demo(),
                QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0, NO_FACUUID = NULL WHERE PE_YEAR = ? AND "
                               "PE_TIPO = 1 AND PE_NUMERO = 2"),
                {year});
        // Filters as the reports do, by status and legal entity, so that bajio holds the very
        // employees whose receipts are expected, in ascending order.
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN RPATRON R ON R.TB_CODIGO = "
                                   "N.CB_PATRON WHERE N.PE_YEAR = ? AND N.PE_TIPO = 1 AND N.PE_NUMERO = 2 "
                                   "AND N.NO_STATUS > 3 AND R.RS_CODIGO = 'BAJIO' ORDER BY N.CB_CODIGO"),
                    {year});
        while (q.next()) {
            bajio << q.value(0).toInt();
        }
        // One employee is about to be made unacceptable, so a second is needed for the run to
        // stamp anything.
        ASSERT_GE(bajio.size(), 2);
        // The service does not have this RFC among its taxpayers. The last employee's receipt will
        // therefore be refused while the others are stamped.
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_RFC = 'XAXX010101000' WHERE CB_CODIGO = ?"),
                {bajio.last()});
        // Week 2's amounts: a perception and a deduction per receipt.
        for (const int e : bajio) {
            for (const auto &[concepto, percepcion, deduccion] :
                 {std::tuple{1, 1500.5, 0.0}, std::tuple{51, 0.0, 120.25}}) {
                sqlExec(demo(),
                        QStringLiteral(
                            "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, "
                            "MO_REFEREN, MO_ACTIVO, MO_PER_CAL, MO_PERCEPC, MO_DEDUCCI, US_CODIGO) VALUES "
                            "(?, 1, 2, ?, ?, '', 'S', 'N', ?, ?, 1)"),
                        {year, e, concepto, percepcion, deduccion});
            }
        }
    }

    DmTimbrado::NotificaStatusReporte notificador()
    {
        // The four values in one text: title, description, detail and status. In these tests 4
        // goes with a report under way, 1 with one that ended and 2 with one that is missing or
        // empty.
        return [this](const QString &titulo, const QString &descripcion, const QString &detalle, int status) {
            avisos << QStringLiteral("%1|%2|%3|%4").arg(titulo, descripcion, detalle).arg(status);
        };
    }

    // Sends each request through the worker to the stand-in service and adds its answer to the
    // module's total, as the stamping wizard does.
    void envia(const QStringList &paquetes)
    {
        // Emptied first because each answer is added to the total: without this a second sending
        // would still carry the receipts and errors of the first.
        dm->respuestaQuorix = RespuestaStruct();
        // One worker serves all the packages, and each is waited for before the next is added, so
        // the answers are summed in the order of the packages.
        ManejadorPeticiones manejador(nullptr, OpcionesPeticiones::de(*registro));
        for (const QString &texto : paquetes) {
            auto peticion = std::make_shared<PeticionWS>();
            peticion->tipoPeticion = TipoPeticionWS::peticionTimbrado;
            peticion->sPeticion = texto;
            peticion->sURL = obtieneURLServicioTimbrado(*registro);
            peticion->lProceso = true;
            manejador.agregarPeticionWS(peticion);
            ASSERT_TRUE(esperaPeticion(manejador, *peticion));
            // The worker hands a failure back as a text and does not throw, so it has to be looked
            // at before the answer is read.
            ASSERT_TRUE(peticion->sError.isEmpty()) << peticion->sError.toStdString();
            acumulaRespuestaTimbrado(dm->respuestaQuorix, peticion->sRespuesta);
        }
        // Set once all the answers are in. They mark the total as the answer of a stamping, as
        // timbrarNomina() needs to record it.
        dm->respuestaQuorix.transaccion = TipoTransaccion::tTimbrar;
        dm->huboRespuestaQuorix = true;
    }

    VelaParams periodo() const
    {
        // The three values that name the period in the server's calls, always week 2 of type 1,
        // the one that prepara() made ready.
        VelaParams p;
        p.addInteger(QStringLiteral("PE_YEAR"), year);
        p.addInteger(QStringLiteral("PE_TIPO"), 1);
        p.addInteger(QStringLiteral("PE_NUMERO"), 2);
        return p;
    }

    // "employee:status" of week 2's payrolls of BAJIO, with the UUID when there is one.
    QStringList estados() const
    {
        QStringList l;
        for (const int e : bajio) {
            QSqlQuery q =
                sqlExec(demo(),
                        QStringLiteral("SELECT NO_TIMBRO, COALESCE(NO_FACUUID, '') FROM NOMINA WHERE PE_YEAR "
                                       "= ? AND PE_TIPO = 1 AND PE_NUMERO = 2 AND CB_CODIGO = ?"),
                        {year, e});
            q.next();
            // A stamped payroll reads like 12:2:uuid and one without folio like 12:0. A folio that
            // does not parse as a UUID is written out in full, so it shows up in a failed
            // comparison and cannot pass for a good one.
            l << QStringLiteral("%1:%2%3")
                     .arg(e)
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString().isEmpty() ? QString()
                          : QUuid::fromString(q.value(1).toString()).isNull()
                              ? QStringLiteral(":no es un UUID: ") + q.value(1).toString()
                              : QStringLiteral(":uuid"));
        }
        return l;
    }

    QStringList mensajesUltimoRun(int proceso) const
    {
        // The highest folio of the process is its latest run, so this is read right after the run
        // that a test wants to check.
        const int folio =
            sqlScalar(demo(), QStringLiteral("SELECT MAX(PC_FOLIO) FROM PROCESO WHERE PC_PROCESO = ?"),
                      {proceso})
                .toInt();
        QStringList l;
        // The first message of the run is left out and the rest keep their order, each with its
        // type in front of the text.
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT PM_TIPO, PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = ? AND "
                                   "PM_ORDEN > 1 ORDER BY PM_ORDEN"),
                    {folio});
        while (q.next()) {
            l << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
        }
        return l;
    }

    // One request of the kind through the worker to the stand-in service: its answer.
    QString pide(TipoPeticionWS tipo, const QString &texto)
    {
        // The same path as envia() for one request of any kind, but the answer is returned to the
        // test and the module's total stays untouched.
        ManejadorPeticiones manejador(nullptr, OpcionesPeticiones::de(*registro));
        auto peticion = std::make_shared<PeticionWS>();
        peticion->tipoPeticion = tipo;
        peticion->sPeticion = texto;
        peticion->sURL = obtieneURLServicioTimbrado(*registro);
        peticion->lProceso = true;
        manejador.agregarPeticionWS(peticion);
        EXPECT_TRUE(esperaPeticion(manejador, *peticion));
        EXPECT_TRUE(peticion->sError.isEmpty()) << peticion->sError.toStdString();
        return peticion->sRespuesta;
    }

    testing::TempDir dir;
    VelaClientRegistry::Opciones opciones;
    std::unique_ptr<VelaClientRegistry> registro;
    // Running since the fixture was made, so its address is known when prepara() writes it into
    // the registry.
    ServicioTimbrado servicio;
    // What the server returned for the last recorded run; the launcher callback fills it in, and
    // it is empty until then.
    OleVariant resultadoRun;
    QStringList arrancados;
    QStringList avisos;
    // Employee numbers of the week's payrolls in ascending order. After prepara() the last one is
    // the employee whose receipt the service refuses.
    QList<int> bajio;
};

TEST_F(TimbradoNominaTest, aPayrollIsStampedFromItsReportsToTheRecordedRun)
{
    prepara();
    ASSERT_TRUE(dm->getRecibosDataSet({}, notificador(), true, true, true, true))
        << dialogos.vistos.join(u'|').toStdString() << avisos.join(u'\n').toStdString();
    // Two notices per report, one at its start and one at its end, in the order the reports run.
    // The odd ones from 3 on are compared with themselves because their row counts depend on the
    // demo; what counts here is their place and the total of ten.
    EXPECT_EQ(avisos, (QStringList{
                          QStringLiteral("1.2 Timbrado de nómina|Procesando...||4"),
                          QStringLiteral("1.2 Timbrado de nómina|Terminó|(%1 Recibos ) |1").arg(bajio.size()),
                          QStringLiteral("1.2 Timbrado detalle concepto|Procesando...||4"),
                          avisos.value(3),
                          QStringLiteral("1.2 Timbrado tiempo extra|Procesando...||4"),
                          avisos.value(5),
                          QStringLiteral("1.2 Timbrado incapacidades|Procesando...||4"),
                          avisos.value(7),
                          QStringLiteral("1.2 Timbrado subcontratos|Procesando...||4"),
                          avisos.value(9),
                      }));
    EXPECT_TRUE(avisos.value(3).startsWith(QStringLiteral("1.2 Timbrado detalle concepto|Terminó|(")))
        << avisos.value(3).toStdString();
    // A report without rows among the details is no failure, so the run shows no box.
    EXPECT_TRUE(dialogos.vistos.isEmpty()) << dialogos.vistos.join(u'|').toStdString();

    VelaParams periodicidad;
    periodicidad.addInteger(QStringLiteral("PeriodicidadNomina"), 11);
    DmTimbrado::OpcionesRecibosTimbrado opciones{.detalle = true,
                                                 .incapacidades = true,
                                                 .tiempoExtra = true,
                                                 .subContratos = true,
                                                 .descripcion = QStringLiteral("Semana \"2\" & ajuste")};
    const QStringList paquetes = dm->getRecibosList(VelaParams(), periodicidad, opciones);
    ASSERT_EQ(paquetes.size(), 1) << "the installation's package size, 100 by default";
    // The periodicity 11 given above goes out as frequency 99: the value is translated, not
    // copied.
    EXPECT_TRUE(paquetes[0].contains(QStringLiteral(" Frecuencia=\"99\" ")))
        << paquetes[0].left(600).toStdString();
    // The description contains quotes and an ampersand, which would break the attribute if they
    // were not escaped.
    EXPECT_TRUE(paquetes[0].contains(
        QStringLiteral(" Desglosar=\"1\" Descrip=\"Semana &quot;2&quot; &amp; ajuste\" >")));
    for (const int e : bajio) {
        EXPECT_TRUE(paquetes[0].contains(QStringLiteral("<NOMINA Numero=\"%1\" ").arg(e))) << e;
    }
    // A package size below 100 is kept as set: the packages are the ceiling of receipts over size.
    registro->setTimbradoPaqueteSize(1);
    // With a size of 1 the number of packages equals the number of receipts, so fewer than two
    // would not tell this from the single package above.
    ASSERT_GE(bajio.size(), 2);
    const QStringList sueltos = dm->getRecibosList(VelaParams(), periodicidad, opciones);
    EXPECT_EQ(sueltos.size(), bajio.size());
    // The second package has one receipt alone: a package must not repeat those of the ones before
    // it.
    EXPECT_EQ(sueltos.value(1).count(QStringLiteral("<NOMINA Numero=")), 1);
    // The setting would last to the end of the test, where the second sending expects a single
    // package again.
    registro->setTimbradoPaqueteSize(100);

    envia(paquetes);
    // The service answers each receipt by itself: one refused RFC costs that receipt and not the
    // package.
    ASSERT_EQ(dm->respuestaQuorix.resultado.facturasDS->recordCount(), bajio.size() - 1);
    ASSERT_EQ(dm->respuestaQuorix.resultado.erroresDS->recordCount(), 1);
    ASSERT_TRUE(dm->timbrarNomina(periodo()));
    EXPECT_EQ(arrancados, QStringList{QStringLiteral("TimbrarNomina")});
    QStringList esperado;
    for (const int e : bajio) {
        // The refused payroll stays at 0 without a folio, as prepara() left it; the others go to 2
        // with the folio of the service.
        esperado << (e == bajio.last() ? QStringLiteral("%1:0").arg(e) : QStringLiteral("%1:2:uuid").arg(e));
    }
    EXPECT_EQ(estados(), esperado);
    // The messages go from the count of stamped receipts, through the refusal with its employee
    // and reason, to the service's own log. With three receipts the first would read 2 and the
    // last 3.
    EXPECT_EQ(mensajesUltimoRun(182),
              (QStringList{
                  QStringLiteral("0 Recibos timbrados: %1").arg(bajio.size() - 1),
                  QStringLiteral("2 Empleado %1: RFC no inscrito El RFC XAXX010101000 no está en la lista de "
                                 "contribuyentes")
                      .arg(bajio.last()),
                  QStringLiteral("4 Recibos recibidos %1 recibos en el paquete").arg(bajio.size()),
              }));
    EXPECT_TRUE(dm->respuestaQuorix.resultado.erroresDS->isEmpty()) << "the run empties the answer's errors";
    // The refused receipt is the run's error, counted as one: the wizard's result says so.
    EXPECT_EQ(resultadoRun.at(8).toInt(), 1);
    // One refused receipt is enough for the status of the whole run to be an error, although the
    // others were stamped and recorded.
    EXPECT_EQ(resultadoRun.at(1).toInt(), int(ProcessStatus::epsError));

    // The receipt-file request of the period fetches the stamped receipts' XML, each under the
    // folio its payroll keeps; the refused receipt is named as having none.
    VelaClientDataSet &recibosPeriodo = dm->dataSet(QStringLiteral("cdsPeriodosRecibos"));
    recibosPeriodo.copiaDatos(dm->dataSet(QStringLiteral("cdsPeriodosAfectados")));
    ASSERT_TRUE(recibosPeriodo.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    VelaClientDataSet empleados;
    // The CURP column is there but stays blank, as the receipt-file request names the payrolls by
    // number alone.
    empleados.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    empleados.addFieldDef({.name = QStringLiteral("CURP"), .type = FieldType::String, .size = 20});
    empleados.createDataSet();
    empleados.appendRecords(bajio.size(),
                            [&](qsizetype i, bool) { empleados.fieldAt(0).setAsInteger(bajio[i]); });
    QStringList grupos;
    const QStringList pedidos = dm->getPeriodoRecibos(true, grupos, 0, 0, &empleados);
    ASSERT_EQ(pedidos.size(), 1);
    // The answer holds no receipts, just the address and name of a file to fetch, plus the errors
    // of the receipts that have none.
    const RespuestaStruct archivos =
        leeRespuestaRecibos(pide(TipoPeticionWS::peticionTomarRecibosXML, pedidos[0]), false);
    ASSERT_FALSE(archivos.resultado.archivoUrl.isEmpty());
    ASSERT_EQ(archivos.resultado.erroresDS->recordCount(), 1);
    EXPECT_EQ(archivos.resultado.erroresDS->field(QStringLiteral("NUMERO")).asInteger(), bajio.last());
    // Saved under the name that the service gave it, inside the fixture's temporary folder.
    const QString local = dir.filePath(archivos.resultado.archivoNombre1);
    ASSERT_TRUE(descargaArchivo(archivos.resultado.archivoUrl, local, {}, archivos.resultado.archivoNombre1));
    QFile archivo(local);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(archivo.readAll());
    // The file itself states that it holds no real tax receipts, so it cannot be mistaken for one.
    EXPECT_TRUE(xml.contains(QStringLiteral("no es un CFDI"))) << xml.left(400).toStdString();
    // One RECIBO per stamped payroll; the refused one appears among the errors instead.
    EXPECT_EQ(xml.count(QStringLiteral("<RECIBO ")), bajio.size() - 1) << xml.left(400).toStdString();
    for (const int e : bajio.mid(0, bajio.size() - 1)) {
        // Read back from the payroll, so the check ties the service's file to what the run
        // recorded and not to the answer in memory.
        const QString folio =
            sqlScalar(demo(),
                      QStringLiteral("SELECT NO_FACUUID FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                     "PE_NUMERO = 2 AND CB_CODIGO = ?"),
                      {year, e})
                .toString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<RECIBO UUID=\"%1\"").arg(folio))) << e;
        EXPECT_TRUE(xml.contains(QStringLiteral("Numero=\"%1\"").arg(e))) << e;
    }
    // A receipt refused: the period is stamped in part, and says so.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT PE_TIMBRO FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                       "PE_NUMERO = 2"),
                        {year})
                  .toInt(),
              1);

    // Sent again with the first employee's RFC blank: the service refuses his receipt too.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_RFC = '' WHERE CB_CODIGO = ?"), {bajio.first()});
    // The reports have to run again, since the blank RFC is only in the database and the data sets
    // still hold the earlier receipts.
    ASSERT_TRUE(dm->getRecibosDataSet({}, notificador(), true, true, true, true));
    const QStringList otraVez = dm->getRecibosList(VelaParams(), periodicidad, opciones);
    ASSERT_EQ(otraVez.size(), 1);
    envia(otraVez);
    // Taken after envia(), which replaces the whole answer: a reference from before would point at
    // the errors of the first sending.
    ClientDataSet &rechazos = *dm->respuestaQuorix.resultado.erroresDS;
    QStringList motivos;
    for (rechazos.first(); !rechazos.eof(); rechazos.next()) {
        // All the fields of the error in one text, so the search does not depend on which of them
        // holds the reason or the employee.
        QStringList fila;
        for (int i = 0; i < rechazos.fieldCount(); ++i) {
            fila << rechazos.fieldAt(i).asString();
        }
        motivos << fila.join(u' ');
    }
    // Filtered by the reason, because the last employee's RFC is still refused for not being
    // registered and gives an error of its own.
    EXPECT_EQ(motivos.filter(QStringLiteral("no tiene RFC")).size(), 1) << motivos.join(u'\n').toStdString();
    EXPECT_TRUE(
        motivos.filter(QStringLiteral("no tiene RFC")).value(0).contains(QString::number(bajio.first())))
        << motivos.join(u'\n').toStdString();

    // Receipts without their number column give no request, and the box says which.
    dm->dataSet(QStringLiteral("cdsRecibosTimbrar")).fieldAt(0).setDisplayLabel(QStringLiteral("Empleado"));
    // The columns are found by their titles and not by position, so a report with the right data
    // under another title cannot be used.
    EXPECT_TRUE(dm->getRecibosList(VelaParams(), periodicidad, opciones).isEmpty());
    // The only box of the whole test: neither the refused receipts nor the empty detail reports
    // showed one.
    EXPECT_EQ(dialogos.vistos,
              QStringList{QStringLiteral(
                  "error Exportación de Recibos: No fue posible generar la información hacia el "
                  "Sistema de Timbrado debido a que el campo Numero no está definido en el "
                  "reporte 1.2 Timbrado de nómina")});
}

TEST_F(TimbradoNominaTest, inTestModeOnlyTheChosenEmployeesGoAndTheRunIs217)
{
    prepara();
    // Set before the reports run, because it changes what follows: the packages carry the test
    // mark and another process records the run.
    dm->timbradoPruebas = true;
    ClientDataSet timbrados;
    timbrados.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    timbrados.createDataSet();
    timbrados.append();
    timbrados.fieldAt(0).setAsInteger(bajio.first());
    timbrados.post();
    // The employees passed last limit the receipts report, so the rest of the week does not go to
    // the service.
    ASSERT_TRUE(dm->getRecibosDataSet({}, notificador(), false, false, false, false, &timbrados))
        << dialogos.vistos.join(u'|').toStdString();
    const int i = dm->parametros().indexOf(QStringLiteral("RangoLista"));
    // The list goes to the server as a condition inside parentheses of its own, so that it stays
    // whole when it is joined with others.
    EXPECT_EQ(dm->parametros().at(i).value.toString(),
              QStringLiteral("(NOMINA.CB_CODIGO IN (%1))").arg(bajio.first()));
    VelaClientDataSet &recibos = dm->dataSet(QStringLiteral("cdsRecibosTimbrar"));
    ASSERT_EQ(recibos.recordCount(), 1);
    EXPECT_EQ(recibos.fieldAt(0).asInteger(), bajio.first());
    const QStringList paquetes = dm->getRecibosList(VelaParams(), VelaParams(), {});
    ASSERT_EQ(paquetes.size(), 1);
    EXPECT_TRUE(paquetes[0].contains(QStringLiteral(" Prueba=\"1\"")));
    envia(paquetes);
    // The stamped receipts are put into the test-mode list before the run, in place of the step
    // that the screens would do.
    dm->dataSet(QStringLiteral("cdsPruebasFacturas")).copiaDatos(*dm->respuestaQuorix.resultado.facturasDS);
    ASSERT_TRUE(dm->timbrarNomina(periodo()));
    EXPECT_EQ(arrancados, QStringList{QStringLiteral("TimbrarNominaPruebas")});
    // The whole text has to match, so 8 comes without a folio: a test stamp leaves no UUID in the
    // payroll.
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:8").arg(bajio.first())))
        << estados().join(u'|').toStdString();
    // An employee who was not chosen keeps the 0 set by prepara().
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:0").arg(bajio[1])));

    // The pending moves of test mode: a cancellation asked of the test stamps.
    ASSERT_TRUE(dm->setEstatusEmpleadoNomina(DmTimbrado::estiCancelacionPendiente, periodo(), &timbrados));
    // The state asked for is the ordinary pending cancellation, yet the payroll goes from 8 to 9:
    // in test mode the states have numbers of their own, outside the 0 to 3 of real stamping.
    EXPECT_TRUE(estados().contains(QStringLiteral("%1:9").arg(bajio.first())))
        << estados().join(u'|').toStdString();
}

TEST_F(TimbradoNominaTest, aMissingOrEmptyReportStopsTheRunWithItsBoxAndLogEntry)
{
    prepara();
    // Renaming is enough to lose the report, as the module looks it up by its exact name.
    sqlExec(
        demo(),
        QStringLiteral(
            "UPDATE REPORTE SET RE_NOMBRE = 'Otro nombre' WHERE RE_NOMBRE = '1.2 Timbrado incapacidades'"));
    EXPECT_FALSE(dm->getRecibosDataSet({}, notificador(), false, true, false, false));
    // Entries 0 and 1 belong to the receipts report, which runs first and ends well. The missing
    // one gives a single notice, with no start before it.
    EXPECT_EQ(avisos.value(2),
              QStringLiteral("1.2 Timbrado incapacidades|No existe el reporte en la empresa||2"));
    EXPECT_EQ(dialogos.vistos,
              QStringList{QStringLiteral("error 1.2 Timbrado incapacidades: No se encontró el reporte de "
                                         "Incapacidades: 1.2 Timbrado incapacidades")});

    // No receipts: no box, the progress says so and the log keeps the report's query.
    avisos.clear();
    dialogos.vistos.clear();
    // The reports take payrolls with a status above 3, so with 1 the whole week drops out and the
    // receipts report has no rows.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET NO_STATUS = 1 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 2"),
        {year});
    EXPECT_FALSE(dm->getRecibosDataSet({}, notificador(), true, false, false, false));
    EXPECT_EQ(avisos.value(1),
              QStringLiteral("1.2 Timbrado de nómina|Sin Datos|El reporte no arrojó información.|2"));
    EXPECT_EQ(avisos.size(), 2) << "the detail does not run";
    QSqlQuery q = sqlExec(
        demo(), QStringLiteral("SELECT BE_TIPO, BE_TITULO, BE_TEXTO FROM BIT_EMPRESA ORDER BY BE_FOLIO "
                               "DESC LIMIT 1"));
    ASSERT_TRUE(q.next());
    // An empty report is logged with type 0, while a failed connection is logged with 2.
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Reporte de Timbrado Sin Registros"));
    EXPECT_FALSE(q.value(2).toString().isEmpty());
    // The receipts of the first attempt must not remain here, or the next package would be made
    // from them.
    EXPECT_TRUE(dm->dataSet(QStringLiteral("cdsRecibosTimbrar")).isEmpty());

    // A selection the server refuses stops before any report runs.
    avisos.clear();
    // The text closes its parenthesis and adds a condition that is true for everybody; accepted,
    // it would report on the whole payroll. The notice names the parameter that was refused.
    EXPECT_FALSE(dm->getRecibosDataSet({QStringLiteral("(CB_CODIGO IN (1)) OR 1=1"), {}, {}, {}},
                                       notificador(), false, false, false, false));
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("\"RangoLista\" no es válido")))
        << avisos.first().toStdString();
}

TEST(ConstruyeListaEmpleados, cutsTheEmployeesIntoListsOfAThousandJoinedByOr)
{
    // The cases sit around the limit: 1000 employees still fit in one list and 1001 need a second
    // with a single number. 2500 give two full lists and one of 500.
    const struct
    {
        int empleados;
        const char *cuentas;
    } casos[] = {{1, "1"}, {999, "999"}, {1000, "1000"}, {1001, "1000,1"}, {2500, "1000,1000,500"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empleados);
        ClientDataSet ds;
        ds.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
        ds.createDataSet();
        // The numbers run from 1 without gaps, so the first number of a later list tells how many
        // went before it.
        ds.appendRecords(c.empleados, [&ds](qsizetype i, bool) { ds.fieldAt(0).setAsInteger(int(i) + 1); });
        ds.setRecNo(1);
        const QString lista = DmTimbrado::construyeListaEmpleados(ds, QStringLiteral("NOMINA.CB_CODIGO"));
        const QStringList partes = lista.split(QStringLiteral(" OR "));
        QStringList cuentas;
        for (const QString &p : partes) {
            EXPECT_TRUE(p.startsWith(QStringLiteral("NOMINA.CB_CODIGO IN ("))) << p.left(40).toStdString();
            // A list of n numbers has n - 1 commas: the one for employee 1001 has none and counts
            // as 1.
            cuentas << QString::number(p.count(u',') + 1);
        }
        EXPECT_EQ(cuentas.join(u','), QString::fromLatin1(c.cuentas));
        // The second list begins with 1001, so the cut neither skips nor repeats an employee. A
        // list of one number closes right after it, hence the second form.
        if (partes.size() > 1) {
            EXPECT_TRUE(partes[1].startsWith(QStringLiteral("NOMINA.CB_CODIGO IN (1001,")) ||
                        partes[1] == QStringLiteral("NOMINA.CB_CODIGO IN (1001)"))
                << partes[1].left(40).toStdString();
        }
    }
    ClientDataSet ds;
    ds.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    ds.createDataSet();
    ds.appendRecords(20, [&ds](qsizetype i, bool) { ds.fieldAt(0).setAsInteger(int(i) + 1); });
    ds.setRecNo(7);
    DmTimbrado::construyeListaEmpleados(ds, QStringLiteral("F"));
    EXPECT_EQ(ds.recNo(), 7) << "the cursor comes back";
    ClientDataSet vacio;
    vacio.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    vacio.createDataSet();
    // Without employees there is no condition to write, and an empty text could be taken for "no
    // filter"; the call raises an Error instead.
    EXPECT_THROW(DmTimbrado::construyeListaEmpleados(vacio, QStringLiteral("X")), Error);
}

// A month's periods reconciled with the stand-in service and applied to the payrolls, the
// progress on this thread, the service's error handled through the parameters, and cancel.
TEST_F(DmTimbradoTest, reconcilesAMonthsPeriodAndAppliesItWithProgressOnTheScreensThread)
{
    entra("ADMIN", appserverTestAdminClave());
    ServicioTimbrado servicio;
    conServicio(servicio);
    const int anio = periodoYear();
    // One value of the demo for the period.
    const auto delPeriodo = [this, anio](const char *sql) {
        // Binds the year, type 1 and number 2 to the three marks of the query, in that order. With
        // no row it gives -1, which no count or state here can be.
        QSqlQuery q = sqlExec(demo(), QString::fromLatin1(sql), QVariantList{anio, 1, 2});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int nominas =
        delPeriodo("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?");
    ASSERT_GT(nominas, 0);
    dm->anioConciliacionTimbrado = anio;
    // The month is read from the period itself, so the list for that month is sure to contain the
    // week under test.
    dm->mesConciliacionTimbrado =
        delPeriodo("SELECT PE_MES FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?");

    // The month's periods, the week named by its type, number and year.
    VelaClientDataSet &periodos = dm->dataSet(QStringLiteral("cdsPeriodosXMesYear"));
    dm->leePeriodosConciliacion(periodos);
    // A period is found by type and number together, since a number alone repeats from one type to
    // another.
    ASSERT_TRUE(periodos.locate(QStringLiteral("PE_TIPO;PE_NUMERO"),
                                QList<OleVariant>{OleVariant(1), OleVariant(2)}));
    EXPECT_EQ(periodos.field(QStringLiteral("NOMBRE_PERIODO")).displayText(),
              QStringLiteral("%1 #2 del %2").arg(obtieneElemento(ListasFijas::lfTipoPeriodo, 1)).arg(anio));

    // The demo's first week waits with its reconciliation kept: applied, its payrolls are stamped.
    const auto semanaUno = [this, anio](const char *sql) {
        // Binds the year alone, as these queries write the type and number of week 1 themselves.
        QSqlQuery q = sqlExec(demo(), QString::fromLatin1(sql), QVariantList{anio});
        return q.next() ? q.value(0).toInt() : -1;
    };
    // State 1 is a period reconciled and waiting to be applied; applying it moves it to 2, as the
    // second week shows below.
    ASSERT_EQ(semanaUno("SELECT PE_CON_STA FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1"),
              1);
    const int deLaSemana =
        semanaUno("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1");
    // One kept row per payroll of the week, so the application has a folio for each of them.
    EXPECT_EQ(
        semanaUno(
            "SELECT COUNT(*) FROM TIMBRADO_CONCILIA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1"),
        deLaSemana);
    VelaParams primera;
    primera.addInteger(QStringLiteral("PE_YEAR"), anio);
    primera.addInteger(QStringLiteral("PE_TIPO"), 1);
    primera.addInteger(QStringLiteral("PE_NUMERO"), 1);
    // No progress callback is given, and the work must run without one. The application uses the
    // rows already kept.
    EXPECT_TRUE(dm->ejecutaConciliacion(
        dm->peticionConciliacion(TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado, primera, {}),
        nullptr));
    // All payrolls of the week and not just some: each one is at 2 and has its folio.
    EXPECT_EQ(semanaUno("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1 AND "
                        "NO_TIMBRO = 2 AND NO_FACUUID <> ''"),
              deLaSemana);

    VelaParams parametros;
    parametros.addInteger(QStringLiteral("PE_YEAR"), anio);
    parametros.addInteger(QStringLiteral("PE_TIPO"), 1);
    parametros.addInteger(QStringLiteral("PE_NUMERO"), 2);
    QStringList avisos;
    // Starts at -1, so that 100 can only have come from a notice that carried the data set.
    double conciliados = -1;
    // Runs one step and gives its result with the parameters it left. The notices are cleared
    // first, so that avisos holds those of this run alone.
    const auto corre = [&](TipoPeticionWS tipo, bool cancelar) {
        avisos.clear();
        auto p = dm->peticionConciliacion(
            tipo, parametros,
            [&](const QString &mensaje, int avance, VelaClientDataSet *datos, VelaParams *) {
                // The work is done elsewhere, but its notices have to arrive on the application's
                // own thread, since the screens that receive them may only be touched there.
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                avisos << QStringLiteral("%1|%2").arg(mensaje).arg(avance);
                // Not every notice brings the data set, hence the test for null; the row of the
                // week has to be found before its percentage is read.
                if (datos != nullptr && datos->locate(QStringLiteral("PE_TIPO;PE_NUMERO"),
                                                      QList<OleVariant>{OleVariant(1), OleVariant(2)})) {
                    conciliados = datos->field(QStringLiteral("PORC_CONCILIADOS")).asFloat();
                }
            });
        // Set before the step is run, so that cancelling is noticed before the first request and
        // not halfway.
        p->lCancelar = cancelar;
        const bool ok = dm->ejecutaConciliacion(p, nullptr);
        return std::pair{ok, p->oParamsConciliacion};
    };
    const auto estado = [&delPeriodo] {
        return delPeriodo(
            "SELECT PE_CON_STA FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?");
    };
    const auto timbradas = [&delPeriodo] {
        return delPeriodo(
            "SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND "
            "NO_TIMBRO = 2 AND NO_FACUUID <> ''");
    };
    // Every payroll is cleared, week 1 included, so that what is stamped afterwards comes from the
    // steps below.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0, NO_FACUUID = NULL"));

    // Reconciled: the service's payrolls kept, the period reconciled, the list refreshed.
    auto [concilio, despues] = corre(TipoPeticionWS::peticionConciliacionNominaTimbrado, false);
    EXPECT_TRUE(concilio) << avisos.join(u'\n').toStdString();
    EXPECT_EQ(avisos.last(),
              QString::fromUtf8("Conciliación terminada: %1 nóminas timbradas en el Sistema de Timbrado.|100")
                  .arg(nominas));
    EXPECT_EQ(avisos.first(), QString::fromUtf8("Generando petción XMl...|30"));
    // All the payrolls of the week are stamped at the service, which makes the percentage whole;
    // it is read from the refreshed list that the notice brought.
    EXPECT_EQ(conciliados, 100.0);
    // Reconciling and applying are two steps: the period goes to 1 here, while the payrolls are
    // still without folio.
    EXPECT_EQ(estado(), 1);
    EXPECT_EQ(timbradas(), 0) << "nothing applied yet";
    const QString enviada = servicio.peticiones().back().parametros.front().second;
    EXPECT_TRUE(enviada.contains(QStringLiteral("<PERIODO Year=\"%1\" Tipo=\"1\" Numero=\"2\" >").arg(anio)))
        << enviada.toStdString();

    // Applied: every payroll stamped with the service's folio.
    auto [aplico, aplicados] = corre(TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado, false);
    EXPECT_TRUE(aplico);
    // Applying gives just a start and an end notice. The list is compared whole, so an extra one
    // would show.
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8("Aplicando conciliación...|40"),
                                   QString::fromUtf8("Aplicación de conciliación terminada.|100")}));
    EXPECT_EQ(timbradas(), nominas);
    // State 2 closes the period: the same step run once more has nothing to apply and is refused.
    EXPECT_EQ(estado(), 2);
    // Nothing left to apply: refused, and said through the parameters.
    auto [otra, refusada] = corre(TipoPeticionWS::peticionAplicacionConciliacionNominaTimbrado, false);
    EXPECT_FALSE(otra);
    // The refusal is the last notice at 100, so a progress bar ends even when the step fails.
    EXPECT_EQ(avisos.last(), QString::fromUtf8("El periodo no tiene una conciliación por aplicar.|100"));

    // The service's error: handled by the server, its text in the parameters and the last notice.
    servicio.programa(
        QStringLiteral("ConciliarNominas"),
        QStringLiteral("<RESPUESTA><BITACORA/><SALIDA><ERRORES><ERROR ErrorID=\"55\" Descripcion=\"Sin "
                       "contrato\" Detalle=\" \"/></ERRORES></SALIDA></RESPUESTA>"));
    auto [fallo, conError] = corre(TipoPeticionWS::peticionConciliacionNominaTimbrado, false);
    EXPECT_FALSE(fallo);
    // The text is built from the ErrorID, 55, and not from the description that the service sent.
    // The same sentence goes out as the last notice.
    EXPECT_EQ(conError.at(conError.indexOf(QStringLiteral("ERRORES_MENSAJE"))).value.toString(),
              QString::fromUtf8("El Sistema de Timbrado respondió con el error 55."));
    EXPECT_EQ(avisos.last(), QString::fromUtf8("El Sistema de Timbrado respondió con el error 55.|100"));

    // Cancelled before it starts: one notice, nothing sent.
    const int enviadas = servicio.cuentaPeticiones(QStringLiteral("ConciliarNominas"));
    auto [cancelo, cancelados] = corre(TipoPeticionWS::peticionConciliacionNominaTimbrado, true);
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8("Cancelando conciliación...|0")}));
    // The service has received no further request of this kind, so cancelling beforehand really
    // kept it from being asked.
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("ConciliarNominas")), enviadas);
}

} // namespace cardo
