#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/conceptos.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/importa_conceptos.h"
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"
#include "catalogos/widgets/importa_conceptos_dialogo.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/os_utils.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/login/api_cliente_login.h"
#include "test_support/captura_skin.h"
#include "session/basico_cliente.h"
#include "ui/core/modal_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <deque>

namespace cardo {

static int g_conceptosE2eBeeps = 0;

static void conceptosE2eBeep()
{
    ++g_conceptosE2eBeeps;
}

// A payroll concept's life against the stand-in under the authorization of its changes: the
// administrator works in the session; the limited demo user and the administrator himself type
// their passwords into the authorization login, which the real session sends to the server.
class ConceptosE2eTest : public TablasEndToEndTest
{
protected:
    struct Tecleo
    {
        bool acepta;
        const char *usuario;
        QString clave;
    };

    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        catalogos.reset();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // The special concept permission (790) only where the test gives it.
        cc.tieneDerecho = [this](int indice, int) { return indice != 790 || especial; };
        cc.usuarioActivo = [this] { return InfoUsuario{.codigo = 1, .grupo = grupo}; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        g_conceptosE2eBeeps = 0;
        instalaManejadorAviso(&conceptosE2eBeep);
        ConceptosCatalogos::setSesion(*catalogos, SesionConceptos{});
        conectaSesionAutorizacion(*catalogos, cliente);
        AutorizacionConceptos &a = autorizacionConceptos(*catalogos);
        a.sesion.baseDatosPrueba = [this] { return prueba; };
        a.sesion.derechoUsuario = [this](const VelaParams &p) {
            return cliente.getDerechoUsuarioAutorizacionConcepto(catalogos->empresa(), p);
        };
        a.sesion.aprobar = [this](const VelaParams &p) {
            return cliente.aprobarAutorizacionNomina(catalogos->empresa(), p);
        };
        a.dialogoProduccion = [this](const PeticionAutorizacionConcepto &p) {
            peticiones.push_back(p);
            RespuestaAutorizacionConcepto r;
            if (!tecleos.empty()) {
                r.aceptado = tecleos.front().acepta;
                r.usuario = QString::fromLatin1(tecleos.front().usuario);
                r.clave = tecleos.front().clave;
                tecleos.pop_front();
            }
            return r;
        };
        // The session's names of users need a logged-in session of its own; the demo's two do.
        a.nombreUsuario = [](int usuario) {
            return usuario == 1 ? QStringLiteral("Administrador")
                                : QString::fromUtf8("Usuario de Demostración");
        };
        instalaAutorizacionConceptosVersiones(*catalogos);
    }
    void TearDown() override
    {
        instalaManejadorAviso(nullptr);
        TablasEndToEndTest::TearDown();
    }

    Field &campo(ClientDataSet &ds, const char *nombre) { return ds.field(QString::fromLatin1(nombre)); }
    QVariant enServidor(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), sql, valores);
    }
    int ultimaVersion(int concepto)
    {
        return enServidor(
                   QStringLiteral("SELECT COALESCE(MAX(KC_VERSION), 0) FROM KAR_CONCEP WHERE CO_NUMERO = ?"),
                   {concepto})
            .toInt();
    }
    // "AUTORIZADO|USAUTORIZA" of the concept's last version.
    QString aprobacion(int concepto)
    {
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT AUTORIZADO, USAUTORIZA FROM KAR_CONCEP WHERE CO_NUMERO = ? "
                                   "ORDER BY KC_VERSION DESC LIMIT 1"),
                    {concepto});
        return q.next() ? q.value(0).toString() + QLatin1Char('|') + q.value(1).toString()
                        : QStringLiteral("-");
    }
    void editaDetalle(int concepto)
    {
        VelaLookupDataSet &lista = catalogos->cdsConceptos();
        lista.conectar();
        ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(concepto)));
        VelaLookupDataSet &detalle = catalogos->cdsConceptoDetalle();
        detalle.refrescar();
        detalle.edit();
    }
    static QStringList textos(const DialogScript &script)
    {
        QStringList t;
        for (const ShownDialog &d : script.shown()) {
            t << d.titulo + QLatin1Char('|') + d.mensaje;
        }
        return t;
    }

    BasicoCliente cliente;
    bool prueba = false;
    bool especial = false;
    int grupo = 1;
    std::deque<Tecleo> tecleos;
    std::vector<PeticionAutorizacionConcepto> peticiones;
};

// In a production database: a note alone asks nothing; a change asks for the authorizer until
// one with the right logs in (a wrong password beeps, a user without the right is told so) and
// the server records him on the new version; three wrong passwords and a password to be changed
// abandon the save with nothing written; a new concept is authorized as well, reserved numbers
// and SAT types are refused before anyone is asked, and a deletion asks nothing.
TEST_F(ConceptosE2eTest, productionChangesAreAuthorizedAndApprovedByTheServer)
{
    const QString usuarioClave = appserverTestUsuarioClave();
    const QString adminClave = appserverTestAdminClave();
    VelaLookupDataSet &detalle = catalogos->cdsConceptoDetalle();

    // The note alone.
    editaDetalle(10);
    const int antes = ultimaVersion(10);
    campo(detalle, "CO_NOTA").setAsString(QStringLiteral("Se paga con la quincena"));
    detalle.post();
    EXPECT_TRUE(peticiones.empty());
    EXPECT_EQ(detalle.changeCount(), 0);
    EXPECT_EQ(aprobacion(10), QStringLiteral("N|0"));

    // A change: a wrong password, a user without the right, then the administrator.
    editaDetalle(10);
    campo(detalle, "CO_DESCRIP").setAsString(QStringLiteral("Premio de puntualidad 12%"));
    tecleos = {{true, "USUARIO", QStringLiteral("no-es")},
               {true, "USUARIO", usuarioClave},
               {true, "ADMIN", adminClave}};
    {
        DialogScript script;
        script.answer(mrOk);
        detalle.post();
        EXPECT_EQ(textos(script), QStringList{QString::fromUtf8(
                                      "Autorizar configuración de concepto|No se cuenta con derecho de "
                                      "acceso para Autorizar el cambio en el concepto de nómina.")});
    }
    ASSERT_EQ(peticiones.size(), 3u);
    EXPECT_EQ(peticiones[1].intento, 2);
    EXPECT_EQ(peticiones[1].respuestaAnterior, LogReply::lrAccessDenied);
    EXPECT_EQ(peticiones[2].respuestaAnterior, LogReply::lrOK);
    EXPECT_EQ(g_conceptosE2eBeeps, 1);
    EXPECT_EQ(detalle.changeCount(), 0);
    EXPECT_EQ(ultimaVersion(10), antes + 2);
    EXPECT_EQ(aprobacion(10), QStringLiteral("S|1"));
    EXPECT_EQ(catalogos->cdsConceptosVersion().field(QStringLiteral("AUTORIZADO")).displayText(),
              QString::fromUtf8("Sí"));

    // Three wrong passwords: the save is abandoned quietly, the row stays in edit.
    peticiones.clear();
    editaDetalle(10);
    campo(detalle, "CO_FORMULA").setAsString(QStringLiteral("SALARIO * 0.15"));
    tecleos = {{true, "ADMIN", QStringLiteral("uno")},
               {true, "ADMIN", QStringLiteral("dos")},
               {true, "ADMIN", QStringLiteral("tres")}};
    EXPECT_THROW(detalle.post(), SilentAbort);
    EXPECT_EQ(peticiones.size(), 3u);
    EXPECT_EQ(detalle.state(), DataSetState::Edit);
    EXPECT_EQ(ultimaVersion(10), antes + 2);

    // A password to be changed proves nothing more: refused with its box.
    peticiones.clear();
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_CAMBIA = 'S' WHERE US_CODIGO = 1"));
    tecleos = {{true, "ADMIN", adminClave}};
    {
        DialogScript script;
        script.answer(mrOk);
        EXPECT_THROW(detalle.post(), SilentAbort);
        EXPECT_EQ(textos(script),
                  QStringList{QString::fromUtf8("¡ Cambio De Clave Pendiente !|Debe Cambiar Su "
                                                "Clave De Acceso Antes De Autorizar Cambios")});
    }
    EXPECT_EQ(peticiones.size(), 1u);
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_CAMBIA = 'N' WHERE US_CODIGO = 1"));
    // Cancel ends it at once.
    peticiones.clear();
    tecleos = {{false, "", QString()}};
    EXPECT_THROW(detalle.post(), SilentAbort);
    EXPECT_EQ(peticiones.size(), 1u);
    detalle.cancel();
    EXPECT_EQ(ultimaVersion(10), antes + 2);

    // A new concept from the list, authorized and approved on its own first version.
    VelaLookupDataSet &lista = catalogos->cdsConceptos();
    lista.append();
    const int nuevo = campo(lista, "CO_NUMERO").asInteger();
    ASSERT_GT(nuevo, 0);
    ASSERT_LT(nuevo, 1000);
    campo(lista, "CO_DESCRIP").setAsString(QString::fromUtf8("Compensación por antigüedad"));
    // The SAT type is checked before anyone is asked.
    campo(lista, "CO_SAT_CLP").setAsInteger(1);
    peticiones.clear();
    try {
        lista.post();
        ADD_FAILURE() << "posted without a SAT type";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Tipo de Percepción/Deducción en Montos Positivos no puede "
                                                 "quedar vacío"));
    }
    EXPECT_TRUE(peticiones.empty());
    campo(lista, "CO_SAT_CLP").setAsInteger(0);
    tecleos = {{true, "ADMIN", adminClave}};
    lista.post();
    EXPECT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(lista.changeCount(), 0);
    EXPECT_EQ(ultimaVersion(nuevo), 1);
    EXPECT_EQ(aprobacion(nuevo), QStringLiteral("S|1"));

    // A reserved concept cannot be deleted; a user's concept is deleted without being asked.
    peticiones.clear();
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(1001)));
    EXPECT_THROW(lista.deleteRecord(), DataSetError);
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(nuevo)));
    lista.deleteRecord();
    EXPECT_TRUE(peticiones.empty());
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = ?"), {nuevo}).toInt(), 0);
}

// A request of approval that names a user whom this session did not verify is refused by the
// server and changes nothing, even right after a verified authorization.
TEST_F(ConceptosE2eTest, aForgedApprovalIsRefused)
{
    sqlExec(demo(), QStringLiteral("UPDATE KAR_CONCEP SET AUTORIZADO = 'N', USAUTORIZA = 0"));
    const int version = ultimaVersion(5);
    ASSERT_GT(version, 0);
    const auto aprueba = [&](int usuario) {
        VelaParams p;
        p.addInteger(QStringLiteral("KC_VERSION"), version);
        p.addInteger(QStringLiteral("CO_NUMERO"), 5);
        p.addInteger(QStringLiteral("USAUTORIZA"), usuario);
        const VelaParams r = cliente.aprobarAutorizacionNomina(catalogos->empresa(), p);
        return r.at(r.indexOf(QStringLiteral("ErrorCount"))).value.toInt();
    };
    EXPECT_EQ(aprueba(1), 1);
    EXPECT_EQ(cliente.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), true, false),
              LogReply::lrOK);
    EXPECT_EQ(aprueba(1), 1);
    EXPECT_EQ(aprueba(2), 1);
    EXPECT_EQ(aprobacion(5), QStringLiteral("N|0"));
}

// In a test database a change asks nothing and leaves its version pending; the concept dialog's
// button then authorizes it by hand through the version-list dialog, and the server approves it.
TEST_F(ConceptosE2eTest, testDatabaseApprovesByHand)
{
    prueba = true;
    VelaLookupDataSet &detalle = catalogos->cdsConceptoDetalle();
    editaDetalle(11);
    campo(detalle, "CO_DESCRIP").setAsString(QStringLiteral("Premio de asistencia mensual"));
    detalle.post();
    EXPECT_TRUE(peticiones.empty());
    const int version = ultimaVersion(11);
    EXPECT_EQ(aprobacion(11), QStringLiteral("N|0"));

    ModalScript modales;
    modales.answer([](QDialog &form) {
        form.findChild<QLineEdit *>(QStringLiteral("User"))->setText(QStringLiteral("ADMIN"));
        form.findChild<QLineEdit *>(QStringLiteral("PassWord"))->setText(appserverTestAdminClave());
        static_cast<VelaDlgModal &>(form).ok()->click();
    });
    ASSERT_TRUE(autorizarConceptoPruebas(*catalogos));
    EXPECT_EQ(catalogos->cdsConceptosVersion().field(QStringLiteral("KC_VERSION")).asInteger(), version);
    autorizarConceptoUsuario(*catalogos);
    EXPECT_EQ(aprobacion(11), QStringLiteral("S|1"));
    VelaClientDataSet &listado = catalogos->cdsListadoConceptosVersion();
    EXPECT_LE(listado.recordCount(), 5);
    listado.last();
    EXPECT_EQ(campo(listado, "KC_VERSION").asInteger(), version);
    EXPECT_EQ(campo(listado, "US_CODIGO").displayText(), QStringLiteral("Administrador"));
}

// Under concept security the limited user sees the concepts open to all and those of his group;
// with the add right he reads every concept; a new concept is numbered from the list, and a
// reserved one cannot be deleted.
TEST_F(ConceptosE2eTest, conceptSecurityShowsWhatTheGroupMayUse)
{
    prueba = true;
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'N'"));
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '1' WHERE CO_NUMERO = 1"));
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_ACC = 'S', CO_GPO_ACC = '3,2' WHERE CO_NUMERO = 2"));
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 144, DerechoConsulta);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    bool puedeAgregar = false;
    ContextoCatalogos contexto;
    contexto.empresa = [] { return demoUsuario(); };
    contexto.tieneDerecho = [&puedeAgregar](int indice, int bit) {
        return indice == 144 && bit == 2 && puedeAgregar;
    };
    DmCatalogos dm(std::move(contexto));
    autorizacionConceptos(dm).sesion.baseDatosPrueba = [] { return true; };

    VelaLookupDataSet &seguridad = dm.cdsConceptosSeguridad();
    seguridad.conectar();
    EXPECT_FALSE(seguridad.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    ASSERT_TRUE(seguridad.locate(QStringLiteral("CO_NUMERO"), OleVariant(2)));
    VelaLookupDataSet &detalle = dm.cdsConceptoSeguridadDetalle();
    detalle.refrescar();
    EXPECT_EQ(detalle.recordCount(), 1);
    EXPECT_EQ(campo(detalle, "CO_NUMERO").asInteger(), 2);
    EXPECT_EQ(campo(detalle, "CO_TIPO").displayText(), QString::fromUtf8("Percepción"));

    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 144,
                                   DerechoConsulta | DerechoAlta);
    puedeAgregar = true;
    seguridad.refrescar();
    EXPECT_EQ(seguridad.recordCount(), enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt());

    seguridad.append();
    const int nuevo = campo(seguridad, "CO_NUMERO").asInteger();
    EXPECT_EQ(
        nuevo,
        enServidor(QStringLiteral("SELECT MAX(CO_NUMERO) FROM CONCEPTO WHERE CO_NUMERO < 1000")).toInt() + 1);
    EXPECT_THROW(campo(seguridad, "CO_NUMERO").setAsInteger(1000), DataSetError);
    campo(seguridad, "CO_DESCRIP").setAsString(QString::fromUtf8("Bono de puntualidad anual"));
    seguridad.post();
    EXPECT_EQ(seguridad.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = ?"), {nuevo}).toString(),
        QString::fromUtf8("Bono de puntualidad anual"));
    EXPECT_TRUE(dm.cdsConceptosSeguridadLookUp().locate(QStringLiteral("CO_NUMERO"), OleVariant(nuevo)));
    ASSERT_TRUE(seguridad.locate(QStringLiteral("CO_NUMERO"), OleVariant(1002)));
    EXPECT_THROW(seguridad.deleteRecord(), DataSetError);
}

// An authorised-concepts file with four concepts: two that exist, one with a reserved identity
// and a new one; its version fields claim another authoriser.
static XmlDataPacket archivoAutorizados()
{
    XmlDataPacket p;
    for (const char *n :
         {"CO_NUMERO", "CO_DESCRIP", "CO_FORMULA", "KC_VERSION", "USAUTORIZA", "AUTORIZADO", "US_CODIGO"}) {
        p.fields.push_back({QString::fromLatin1(n), QStringLiteral("string"), 60});
    }
    const auto fila = [&p](const char *numero, const char *descripcion, const char *formula) {
        p.rows.push_back({QString::fromLatin1(numero), QString::fromUtf8(descripcion),
                          QString::fromLatin1(formula), QStringLiteral("77"), QStringLiteral("2"),
                          QStringLiteral("S"), QStringLiteral("2")});
    };
    fila("10", "Premio importado", "SALARIO * 0.2");
    fila("12", "Compensación importada", "SALARIO * 0.3");
    fila("1", "Sueldo importado", "SALARIO");
    fila("901", "Bono de montaña", "100");
    return p;
}

// "Todos" without the special permission: one login; a No skips only its concept, the reserved
// one is neither asked about nor written, the new one is written; the approval is the import's
// authoriser's, never the file's; the flags are restored.
TEST_F(ConceptosE2eTest, importingEveryConceptAsksPerConceptAndSkipsReserved)
{
    grupo = 2;
    const QString descripcion1 =
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 1")).toString();
    const QString descripcion10 =
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString();
    const int version12 = ultimaVersion(12);
    tecleos = {{true, "ADMIN", appserverTestAdminClave()}};
    std::vector<int> preguntados;
    int avisos = 0;
    PreguntasImportacion preguntas;
    preguntas.confirmaReservados = [] {
        ADD_FAILURE() << "asked without the permission";
        return true;
    };
    preguntas.avisaReservados = [&avisos] { ++avisos; };
    preguntas.sobreescribe = [&preguntados](int numero, const QString &, const QString &) {
        preguntados.push_back(numero);
        return numero == 10 ? RespuestaSobreescribe::No : RespuestaSobreescribe::Si;
    };
    const ResultadoImportacion r = importaConceptos(*catalogos, archivoAutorizados(), false, {}, preguntas);
    EXPECT_TRUE(r.autorizado);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(preguntados, (std::vector<int>{10, 12}));
    EXPECT_EQ(r.importados, (std::vector<int>{12, 901}));
    EXPECT_EQ(r.texto, QString::fromUtf8("Fueron importados 2 conceptos con éxito."));
    EXPECT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
              descripcion10);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 1")).toString(),
              descripcion1);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 12")).toString(),
              QString::fromUtf8("Compensación importada"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_FORMULA FROM CONCEPTO WHERE CO_NUMERO = 901")).toString(),
              QStringLiteral("100"));
    EXPECT_GT(ultimaVersion(12), version12);
    EXPECT_NE(ultimaVersion(12), 77) << "the file's version never reaches the record";
    EXPECT_EQ(aprobacion(12), QStringLiteral("S|1"));
    EXPECT_EQ(aprobacion(901), QStringLiteral("S|1"));
    EXPECT_FALSE(autorizacionConceptos(*catalogos).exportarConcepto);
    // The lists show what was imported once the import ends.
    VelaLookupDataSet &lista = catalogos->cdsConceptos();
    ASSERT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(12)));
    EXPECT_EQ(campo(lista, "CO_DESCRIP").asString(), QString::fromUtf8("Compensación importada"));
    EXPECT_TRUE(lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(901)));
    EXPECT_TRUE(catalogos->cdsConceptosLookUp().locate(QStringLiteral("CO_NUMERO"), OleVariant(901)));
}

// A file that gives a new concept twice: the second row is asked about as an existing concept
// and changes the first one's record, and each row's version is approved.
TEST_F(ConceptosE2eTest, aConceptRepeatedInTheFileIsWrittenThenChanged)
{
    grupo = 2;
    XmlDataPacket archivo;
    for (const char *n : {"CO_NUMERO", "CO_DESCRIP", "CO_FORMULA"}) {
        archivo.fields.push_back({QString::fromLatin1(n), QStringLiteral("string"), 60});
    }
    archivo.rows.push_back(
        {QStringLiteral("902"), QString::fromUtf8("Bono de montaña"), QStringLiteral("100")});
    archivo.rows.push_back(
        {QStringLiteral("902"), QString::fromUtf8("Bono de montaña anual"), QStringLiteral("200")});
    tecleos = {{true, "ADMIN", appserverTestAdminClave()}};
    QStringList actuales;
    PreguntasImportacion preguntas;
    preguntas.sobreescribe = [&actuales](int, const QString &actual, const QString &) {
        actuales << actual;
        return RespuestaSobreescribe::Si;
    };
    // A refused write would show its box or form: none may show.
    DialogScript cajas;
    ModalScript formas;
    const ResultadoImportacion r = importaConceptos(*catalogos, archivo, false, {}, preguntas);
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_TRUE(formas.shown().empty());
    EXPECT_EQ(r.importados, (std::vector<int>{902, 902}));
    EXPECT_EQ(actuales, QStringList{QString::fromUtf8("Bono de montaña")});
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CO_DESCRIP || '|' || CO_FORMULA FROM CONCEPTO WHERE CO_NUMERO = "
                                  "902"))
            .toString(),
        QString::fromUtf8("Bono de montaña anual|200"));
    EXPECT_EQ(ultimaVersion(902), 2);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_CONCEP WHERE CO_NUMERO = 902 AND "
                                        "AUTORIZADO = 'S' AND USAUTORIZA = 1"))
                  .toInt(),
              2);
    ASSERT_TRUE(catalogos->cdsConceptos().locate(QStringLiteral("CO_NUMERO"), OleVariant(902)));
    EXPECT_EQ(campo(catalogos->cdsConceptos(), "CO_DESCRIP").asString(),
              QString::fromUtf8("Bono de montaña anual"));
}

// "Algunos" with the permission: the selected rows in their order, reserved ones too, Yes to all
// ends the questions; a cancelled login imports nothing and leaves the number check active.
TEST_F(ConceptosE2eTest, importingSomeConceptsAndACancelledLogin)
{
    grupo = 2;
    especial = true;
    PreguntasImportacion preguntas;
    int confirmaciones = 0;
    preguntas.confirmaReservados = [&confirmaciones] { return ++confirmaciones > 0; };
    int preguntas_ = 0;
    preguntas.sobreescribe = [&preguntas_](int, const QString &, const QString &) {
        ++preguntas_;
        return RespuestaSobreescribe::SiATodos;
    };
    tecleos = {{false, "", QString()}};
    ResultadoImportacion r = importaConceptos(*catalogos, archivoAutorizados(), false, {}, preguntas);
    EXPECT_FALSE(r.autorizado);
    EXPECT_TRUE(r.importados.empty());
    EXPECT_EQ(preguntas_, 0);
    EXPECT_FALSE(enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = 901")).toBool());
    VelaLookupDataSet &lista = catalogos->cdsConceptos();
    lista.edit();
    EXPECT_THROW(campo(lista, "CO_NUMERO").setAsInteger(1000), DataSetError);
    lista.cancel();

    tecleos = {{true, "ADMIN", appserverTestAdminClave()}};
    r = importaConceptos(*catalogos, archivoAutorizados(), true, {2, 0}, preguntas);
    EXPECT_EQ(confirmaciones, 2);
    EXPECT_EQ(preguntas_, 1);
    EXPECT_EQ(r.importados, (std::vector<int>{1, 10}));
    EXPECT_EQ(r.texto, QString::fromUtf8("El concepto: #1 - Sueldo importado fue importado con éxito.\r\n"
                                         "El concepto: #10 - Premio importado fue importado con éxito."));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 1")).toString(),
              QStringLiteral("Sueldo importado"));

    r = importaConceptos(*catalogos, archivoAutorizados(), true, {}, preguntas);
    EXPECT_TRUE(r.importados.empty()) << "Algunos with nothing selected";
}

// The import dialog's boxes through the message seam. Without the permission: the reserved
// notice, one login, a question per existing concept with Yes, No and Yes to all (Yes to all the
// default); a No skips that concept alone, Yes to all ends the questions, the result box closes
// the dialog. With the permission a No to the reserved question closes it with nothing asked or
// written.
TEST_F(ConceptosE2eTest, theImportDialogAsksThroughItsBoxes)
{
    grupo = 2;
    const QString descripcion10 =
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString();
    XmlDataPacket archivo = archivoAutorizados();
    // One more existing concept, which the Yes to all covers.
    archivo.rows.push_back({QStringLiteral("61"), QString::fromUtf8("Aportación importada"),
                            QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("S"), QStringLiteral("2")});
    {
        tecleos = {{true, "ADMIN", appserverTestAdminClave()}};
        ImportarConceptos dialogo(*catalogos, archivo);
        EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8("Importar Conceptos de Nómina"));
        EXPECT_TRUE(dialogo.todos()->isChecked());
        EXPECT_EQ(dialogo.grid()->rowCount(), 5);
        dialogo.show();
        testing::capturaSiSePide(&dialogo, QStringLiteral("importar_conceptos"));
        DialogScript cajas;
        // The notice, No for #10, Yes to all for #12 (covering #61), the result.
        cajas.answer({mrOk, mrNo, mrYesToAll, mrOk});
        dialogo.ok()->click();
        EXPECT_EQ(cajas.pendingAnswers(), 0);
        ASSERT_EQ(cajas.shown().size(), 4u);
        const QString caption = QString::fromUtf8("Importar Conceptos de Nómina");
        for (const ShownDialog &d : cajas.shown()) {
            EXPECT_EQ(d.titulo, caption);
        }
        EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtWarning);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("No se importará información hacia los conceptos marcados \r\ncon "
                                    "identidad Reservada"));
        const ShownDialog &pregunta = cajas.shown()[1];
        EXPECT_EQ(pregunta.mensaje,
                  QString::fromUtf8("El catálogo ya contiene el concepto # 10.\r\nActual: %1\r\n"
                                    "Nuevo: Premio importado\r\n¿ Desea Sobreescribirlo ?")
                      .arg(descripcion10));
        EXPECT_EQ(pregunta.botones,
                  (std::vector<MsgDlgBtn>{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo, MsgDlgBtn::mbYesToAll}));
        EXPECT_EQ(pregunta.defaultBoton, MsgDlgBtn::mbYesToAll);
        EXPECT_TRUE(cajas.shown()[2].mensaje.startsWith(
            QString::fromUtf8("El catálogo ya contiene el concepto # 12.")));
        EXPECT_EQ(cajas.shown()[3].tipo, MsgDlgType::mtInformation);
        EXPECT_EQ(cajas.shown()[3].mensaje, QString::fromUtf8("Fueron importados 3 conceptos con éxito."));
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(peticiones.size(), 1u);
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
            descripcion10);
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 12")).toString(),
            QString::fromUtf8("Compensación importada"));
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 901")).toString(),
            QString::fromUtf8("Bono de montaña"));
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 61")).toString(),
            QString::fromUtf8("Aportación importada"));
        EXPECT_NE(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 1")).toString(),
            QStringLiteral("Sueldo importado"))
            << "a reserved identity is skipped without the permission";
        EXPECT_FALSE(autorizacionConceptos(*catalogos).exportarConcepto);
    }
    {
        especial = true;
        peticiones.clear();
        tecleos = {{true, "ADMIN", appserverTestAdminClave()}};
        ImportarConceptos dialogo(*catalogos, archivoAutorizados());
        dialogo.algunos()->setChecked(true);
        dialogo.grid()->selectRow(0);
        DialogScript cajas;
        cajas.answer(mrNo);
        dialogo.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QString::fromUtf8("Se importará la información hacia los conceptos aunque tengan\r\nidentidad "
                              "marcada como Reservada. ¿Desea continuar?"));
        EXPECT_EQ(cajas.shown()[0].defaultBoton, MsgDlgBtn::mbNo);
        EXPECT_TRUE(peticiones.empty()) << "no login after a No";
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
            descripcion10);
    }
}

} // namespace cardo
