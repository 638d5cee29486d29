/*
 * Drives the system data module against a test server and checks both what the client shows and
 * what reaches the tables of the system and demo company databases. The fixture empties the tables
 * involved, installs a recorder for message boxes and signs in as administrator; a test then edits
 * a data set, sends it with enviar and compares rows read back by SQL. Signing in again replaces
 * the data module, so data sets must be fetched from dm anew afterwards. Masks granted to the
 * limited user's group last for the rest of the test, which is why a right is withdrawn by passing
 * 0.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/kiosco/api_cliente_kiosco.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/presupuestos/api_cliente_presupuestos.h"
#include "sistema/dm_sistema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cardo {

// The boxes of the catalogues' data sets: the attention question answered as told, every box
// recorded.
class CatalogosSistemaCajas final : public DataSetDialogs
{
public:
    // The answer is set through confirma before the call, and the prefix lets a test tell a
    // question from an error in the record.
    bool dialogoAtencion(const QString &mensaje) override
    {
        vistas.append(QStringLiteral("Atención: ") + mensaje);
        return confirma;
    }
    void mensajeError(const QString &mensaje) override { vistas.append(mensaje); }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    // Accepts without adding to vistas, so an empty record there says nothing about boxes of this
    // kind.
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return true; }
    void dialogoAdvertencia(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    // Grows during the whole test; a step that compares the full list after earlier boxes has to
    // clear it first.
    QStringList vistas;
    bool confirma = true;
};

// The printers, the device catalogue and the pending punches of the system module against the
// stand-in server.
class CatalogosSistemaTest : public EndToEndTest
{
protected:
    // The base class goes first because the statements below already use its databases. The
    // recorder is in place before the module is created, so a box raised while signing in would be
    // recorded as well.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // The catalogue's own rows only: the demo's stations and gatehouse, printers, pending
        // punches, system log and scheduled sendings go.
        for (const char *tabla :
             {"CAF_CALEND", "CAF_CONFIG", "DISXCOM", "DISPOSIT", "PRINTER", "POLL", "BITACORA", "CALENDARIO",
              "CAL_USUARIO", "CAL_ROL", "CAL_SOLICITUD", "CAL_BITACORA", "CAL_EMAIL"}) {
            sqlExec(sistema(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        // Of the demo's terminals, the two the tests below know, without their schedule, groups,
        // heartbeat or the rest of the day's log.
        for (const char *limpia :
             {"DELETE FROM TERM_MSG", "DELETE FROM TERMINAL WHERE TE_CODIGO > 2",
              "UPDATE TERMINAL SET TE_BEAT = NULL", "DELETE FROM BITACORA_BIO WHERE WS_FOLIO > 3"}) {
            sqlExec(sistema(), QString::fromLatin1(limpia));
        }
        sqlExec(demo(), QStringLiteral("DELETE FROM TERM_GPO"));
        DataSetDialogs::install(&cajas);
        creaModulo(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1);
    }

    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the module goes while the server is
        // still there, and the recorder is uninstalled because it is a member of this fixture and
        // the installed pointer would otherwise outlive it.
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Signs in and builds a new data module for that user. The old one is destroyed first, so no
    // data set carries rows read under another user's rights into the next step.
    void creaModulo(const QString &nombre, const QString &clave, int usuario, int grupo)
    {
        dm.reset();
        endToEndEntra(nombre, clave);
        ContextoAdministracion c;
        // These functions are kept by the module after this method has returned, so user and group
        // are captured by value; a reference to the parameters would dangle.
        c.empresa = [usuario, grupo] { return appserverTestEmpresa(QStringLiteral("DEMO"), usuario, grupo); };
        c.grupoActivo = [grupo] { return grupo; };
        c.usuario = [usuario] { return usuario; };
        // The callback grants everything, so a refusal that a test meets does not come from it.
        c.tieneDerecho = [](int, int) { return true; };
        // No form is opened: the class name is noted, and the tests compare that list after
        // modificar.
        c.abreEdicion = [this](const QString &clase) { ediciones.append(clase); };
        ContextoSistema datos;
        datos.empresa = c.empresa;
        datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
        datos.grupoActivo = c.grupoActivo;
        datos.globalBooleano = [](int) { return false; };
        dm = std::make_unique<DmSistema>(std::move(c), std::move(datos));
        // A fixed day makes the dates that new rows take by default comparable with constants.
        dm->setHoy([] { return QDate(2026, 3, 9); });
        // The session works in the company once a call names it, as it does when a company opens.
        OleVariant campos;
        APIClienteSistema::getSingleton().getGruposAdic(
            appserverTestEmpresa(QStringLiteral("DEMO"), usuario, grupo), campos);
    }

    // The limited user of the demo, whose group holds the masks given in the demo company.
    void entraComoUsuario(std::initializer_list<std::pair<int, int>> derechos)
    {
        // Writes to group 2, the one the sign-in below uses, and does so before signing in. A
        // number left out of the list keeps the mask from an earlier call in the same test.
        for (const auto &[numero, mascara] : derechos) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero, mascara);
        }
        creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    }

    // Returns the message of a refused post, or an empty text when the row was accepted. After a
    // refusal the row is still being edited, so callers go on to correct its fields and post
    // again. Errors of other types pass through and fail the test.
    static QString alGrabar(ClientDataSet &ds)
    {
        try {
            ds.post();
        } catch (const DataSetError &error) {
            return error.message();
        }
        return {};
    }

    // Each row comes back as one text with its columns joined by bars, and an empty column leaves
    // nothing between two bars.
    QStringList enSistema(const char *sql) { return filasDe(sistema(), QString::fromLatin1(sql)); }

    CatalogosSistemaCajas cajas;
    std::unique_ptr<DmSistema> dm;
    QStringList ediciones;
};

TEST_F(CatalogosSistemaTest, printersAreAddedChangedAndDeletedAndARefusedRowKeepsItsValues)
{
    VelaClientDataSet &ds = dm->cdsImpresoras();
    ds.conectar();
    EXPECT_TRUE(ds.isEmpty());
    ds.append();
    ds.field(QStringLiteral("PI_NOMBRE")).setAsString(QStringLiteral("EPSON FX"));
    ds.field(QStringLiteral("PI_CHAR_17")).setAsString(QStringLiteral("#27,#15"));
    ds.field(QStringLiteral("PI_EJECT")).setAsString(QStringLiteral("#12"));
    // The row has not been posted yet, so enviar has to do that as well; a change count of 0 then
    // means that nothing was left behind.
    ds.enviar();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(enSistema("SELECT PI_NOMBRE, PI_CHAR_17, PI_EJECT FROM PRINTER"),
              QStringList{QStringLiteral("EPSON FX|#27,#15|#12")});

    ds.edit();
    ds.field(QStringLiteral("PI_EJECT")).setAsString(QStringLiteral("#12#13"));
    ds.enviar();
    // Runs after the send, with the cursor still on the printer, and must ask for the edit form by
    // its class name.
    ds.modificar();
    EXPECT_EQ(ediciones, QStringList{QStringLiteral("EditImpresoras")});

    // A printer that another user added meanwhile is refused and stays pending with what was typed.
    sqlExec(sistema(), QStringLiteral("INSERT INTO PRINTER (PI_NOMBRE, PI_RESET) VALUES ('LASER', '#27E')"));
    ds.append();
    ds.field(QStringLiteral("PI_NOMBRE")).setAsString(QStringLiteral("LASER"));
    ds.field(QStringLiteral("PI_RESET")).setAsString(QStringLiteral("#27@"));
    ds.enviar();
    // A refused row does not throw: it shows a box and stays in the change log. Both are checked,
    // since the user needs the typed values to correct them.
    EXPECT_GT(ds.changeCount(), 0);
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("PI_RESET")).asString(), QStringLiteral("#27@"));
    // The third column is empty for the first printer because it was given no reset sequence, and
    // LASER still holds what the other user stored.
    EXPECT_EQ(enSistema("SELECT PI_NOMBRE, PI_EJECT, PI_RESET FROM PRINTER ORDER BY 1"),
              (QStringList{QStringLiteral("EPSON FX|#12#13|"), QStringLiteral("LASER||#27E")}));
    // Removes the refused insertion, which would otherwise still be pending when the deletion
    // below sends its changes.
    ds.cancelUpdates();
    sqlExec(sistema(), QStringLiteral("DELETE FROM PRINTER WHERE PI_NOMBRE = 'LASER'"));

    // A deletion goes at once; a fresh read finds nothing.
    ASSERT_TRUE(ds.locate(QStringLiteral("PI_NOMBRE"), OleVariant(QStringLiteral("EPSON FX"))));
    ds.borrar();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(enSistema("SELECT PI_NOMBRE FROM PRINTER").isEmpty());
    ds.refrescar();
    EXPECT_TRUE(ds.isEmpty());
}

TEST_F(CatalogosSistemaTest, eachCatalogueReadsAndSavesOnlyWithItsScreensRight)
{
    sqlExec(sistema(), QStringLiteral("INSERT INTO PRINTER (PI_NOMBRE) VALUES ('LASER')"));
    sqlExec(sistema(), QStringLiteral("INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS) "
                                      "VALUES ('RELOJ1', 0, 'Entrada', 0)"));
    const struct
    {
        const char *nombre;
        // A function instead of a reference, because each sign-in in the loop builds a new module
        // and the data set must come from the current one.
        VelaClientDataSet &(*ds)(DmSistema &);
        int derecho;
        const char *campo;
        const char *tabla;
    } casos[] = {
        {"impresoras", [](DmSistema &d) -> VelaClientDataSet & { return d.cdsImpresoras(); }, 249,
         "PI_NOMBRE", "SELECT PI_NOMBRE FROM PRINTER ORDER BY 1"},
        {"dispositivos", [](DmSistema &d) -> VelaClientDataSet & { return d.cdsSistLstDispositivos(); }, 608,
         "DI_NOMBRE", "SELECT DI_NOMBRE FROM DISPOSIT ORDER BY 1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList antes = enSistema(c.tabla);
        // Without the right nothing is read.
        entraComoUsuario({{c.derecho, 0}});
        // The first of three steps on the same right: with mask 0 reading already fails, with
        // consulting alone the send fails, and with the modify bit both succeed.
        EXPECT_THROW(c.ds(*dm).conectar(), Error);
        // Consulting alone reads, and a change is refused whole.
        entraComoUsuario({{c.derecho, DerechoConsulta}});
        VelaClientDataSet &ds = c.ds(*dm);
        ds.conectar();
        ASSERT_EQ(ds.recordCount(), 1);
        ds.edit();
        ds.field(QLatin1String(c.campo)).setAsString(QStringLiteral("OTRO"));
        // Posting works without the right, as it changes the local copy alone; the refusal comes
        // with the send. Unlike a refused row, a missing right throws.
        ds.post();
        EXPECT_THROW(ds.enviar(), Error);
        EXPECT_EQ(enSistema(c.tabla), antes);
        // With the modify bit it goes through.
        entraComoUsuario({{c.derecho, DerechoConsulta | DerechoModifica}});
        c.ds(*dm).conectar();
        c.ds(*dm).edit();
        c.ds(*dm).field(QLatin1String(c.campo)).setAsString(QStringLiteral("OTRO"));
        c.ds(*dm).enviar();
        EXPECT_EQ(enSistema(c.tabla), QStringList{QStringLiteral("OTRO")});
    }
    // The company's device assignment page reads the catalogue under its own right.
    entraComoUsuario({{608, 0}, {609, DerechoConsulta}});
    dm->cdsSistLstDispositivos().conectar();
    EXPECT_EQ(dm->cdsSistLstDispositivos().recordCount(), 1);
}

TEST_F(CatalogosSistemaTest, aDevicesStatusFollowsItsKindAndItsDeletionAsksTheRightQuestion)
{
    VelaClientDataSet &ds = dm->cdsSistLstDispositivos();
    ds.conectar();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("DI_TIPO")).asInteger(), 0);
    EXPECT_EQ(alGrabar(ds), QStringLiteral("Identificador no puede quedar vacío"));
    // The refused row is still in insertion, so the missing values are filled in without a second
    // append.
    ds.field(QStringLiteral("DI_NOMBRE")).setAsString(QStringLiteral("CAF01"));
    ds.field(QStringLiteral("DI_DESCRIP")).setAsString(QStringLiteral("Comedor"));
    // STATUS depends on the kind when the row is posted: the 1 typed for a clock becomes 0, and
    // once the kind changes to 1 it turns into 2, shown as "No Configurada".
    ds.field(QStringLiteral("STATUS")).setAsInteger(1);
    ASSERT_EQ(alGrabar(ds), QString());
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).asInteger(), 0) << "only a cafeteria has a status";
    EXPECT_EQ(ds.field(QStringLiteral("DI_TIPO")).displayText(), QStringLiteral("Reloj Checador"));
    ds.edit();
    ds.field(QStringLiteral("DI_TIPO")).setAsInteger(1);
    ASSERT_EQ(alGrabar(ds), QString());
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).displayText(), QStringLiteral("No Configurada"));
    ds.enviar();
    EXPECT_EQ(enSistema("SELECT DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS FROM DISPOSIT"),
              QStringList{QStringLiteral("CAF01|1|Comedor|2")});

    // Its configuration saved, the station is configured here and nothing more is sent.
    dm->actualizaStatus();
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).asInteger(), 1);
    EXPECT_EQ(ds.changeCount(), 0);

    // The configured station asks the long question; refused, nothing goes.
    cajas.confirma = false;
    // The row has status 1 here, which selects the question for a configured station. With the
    // answer no, the record must stay in the data set too.
    ds.borrar();
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral("Atención: ") + DmSistema::preguntaBorraCafeteria()});
    EXPECT_EQ(ds.recordCount(), 1);
    // Not configured, the short one; confirmed, the deletion goes at once.
    ds.edit();
    ds.field(QStringLiteral("STATUS")).setAsInteger(2);
    ds.post();
    // Folds the edited status into the base rows, so the change counts as already known and the
    // deletion below has no edit to send along.
    ds.mergeChangeLog();
    cajas.vistas.clear();
    cajas.confirma = true;
    ds.borrar();
    EXPECT_EQ(cajas.vistas,
              QStringList{QStringLiteral("Atención: ") + DmSistema::preguntaBorraDispositivo()});
    EXPECT_TRUE(enSistema("SELECT DI_NOMBRE FROM DISPOSIT").isEmpty());
    // The data set is empty by now, and modificar still asks for the form.
    ds.modificar();
    EXPECT_EQ(ediciones, QStringList{QStringLiteral("EditSistLstDispositivos")});
}

TEST_F(CatalogosSistemaTest, aPendingPunchTakesTheCompanysDigitAndNeedsANumberAndATime)
{
    // The digit is set before the module reads the companies, because that list is kept: the later
    // change to 4 is not seen until cdsEmpresas is refreshed.
    sqlExec(sistema(), QStringLiteral("UPDATE COMPANY SET CM_DIGITO = '3' WHERE CM_CODIGO = 'DEMO'"));
    VelaClientDataSet &ds = dm->cdsPoll();
    ds.conectar();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("PO_EMPRESA")).asString(), QStringLiteral("3"));
    EXPECT_EQ(ds.field(QStringLiteral("PO_LETRA")).asString(), QStringLiteral("A"));
    EXPECT_EQ(ds.field(QStringLiteral("PO_FECHA")).asDateTime().toQDate(), QDate(2026, 3, 9));
    // The number is checked ahead of the hour; with both missing, this is the message that
    // appears.
    EXPECT_EQ(alGrabar(ds), QStringLiteral("Número Debe Ser Mayor a 0"));
    ds.field(QStringLiteral("PO_NUMERO")).setAsInteger(7);
    // Blanks count as empty, so two spaces are refused just like no hour at all.
    ds.field(QStringLiteral("PO_HORA")).setAsString(QStringLiteral("  "));
    EXPECT_EQ(alGrabar(ds), QStringLiteral("La Hora De La Checada No Puede Quedar Vacía"));
    ds.field(QStringLiteral("PO_HORA")).setAsString(QStringLiteral("0805"));
    ds.enviar();
    EXPECT_EQ(ds.changeCount(), 0);
    // The leading bar is the empty PO_LINX, which a punch typed by hand does not fill.
    EXPECT_EQ(enSistema("SELECT PO_LINX, PO_EMPRESA, PO_NUMERO, PO_LETRA, PO_HORA FROM POLL"),
              QStringList{QStringLiteral("|3|7|A|0805")});
    ds.refrescar();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("PO_FECHA")).asDateTime().toQDate(), QDate(2026, 3, 9));
    ds.borrar();
    EXPECT_TRUE(enSistema("SELECT PO_NUMERO FROM POLL").isEmpty());
    // The digit comes from the companies list as read again.
    sqlExec(sistema(), QStringLiteral("UPDATE COMPANY SET CM_DIGITO = '4' WHERE CM_CODIGO = 'DEMO'"));
    dm->cdsEmpresas().refrescar();
    EXPECT_EQ(dm->getDigitoEmpresa(), QStringLiteral("4"));
}

// Runs each address through three ways in: the page row, the global root address and direct calls
// to the server. An accepted address must be stored as typed; a refused one must leave both tables
// as they were. The empty text is valid, while a scheme with no host is not.
TEST_F(CatalogosSistemaTest, theKioskKeepsOnlyWebAddressesOnTheClientAndOnTheServer)
{
    DatosSistema &datos = dm->datos();
    VelaClientDataSet &paginas = datos.cdsCarruselesInfo();
    paginas.conectar();
    ASSERT_EQ(paginas.recordCount(), 1);
    const APIClienteKiosco &kiosco = APIClienteKiosco::getSingleton();
    const struct
    {
        const char *direccion;
        bool aceptada;
    } casos[] = {
        {"https://kiosco.demo/inicio", true},
        {"http://10.0.0.5:8080/menu", true},
        {"", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://kiosco.demo/", false},
        {"https://", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direccion);
        const QString direccion = QString::fromUtf8(c.direccion);
        paginas.edit();
        paginas.field(QStringLiteral("KI_URL")).setAsString(direccion);
        EXPECT_EQ(alGrabar(paginas), c.aceptada
                                         ? QString()
                                         : QStringLiteral("La página web debe ser una dirección http:// "
                                                          "o https://"));
        // Leaves the edit that a refused post keeps open, so that the next address starts from a
        // browsing data set.
        paginas.cancel();
        const QStringList antes = enSistema("SELECT KG_CODIGO, KG_VALOR FROM KGLOBAL ORDER BY 1");
        if (c.aceptada) {
            datos.grabaGlobalRaizKiosco(direccion);
            EXPECT_EQ(datos.getGlobalRaizKiosco(), direccion);
            continue;
        }
        EXPECT_THROW(datos.grabaGlobalRaizKiosco(direccion), Error);
        // The same values sent around the client's checks change nothing either.
        OleVariant globales = kiosco.getGlobales();
        // Takes the globals the server has just given and replaces a single value, so nothing but
        // the address can be the reason for the refusal.
        globales.setAt(DatosSistema::kGlobalRaizKiosco, OleVariant(direccion));
        int errores = 0;
        EXPECT_THROW(kiosco.grabaGlobales(globales, errores), Error);
        EXPECT_EQ(enSistema("SELECT KG_CODIGO, KG_VALOR FROM KGLOBAL ORDER BY 1"), antes);
        VelaClientDataSet forjadas;
        forjadas.setData(paginas.data());
        forjadas.edit();
        forjadas.field(QStringLiteral("KI_URL")).setAsString(direccion);
        // Without this handler the post goes through unchecked and the address travels to the
        // server inside the data.
        forjadas.events().beforePost = nullptr;
        forjadas.post();
        OleVariant info;
        int erroresInfo = 0;
        EXPECT_THROW(kiosco.grabaCarruseles(OleVariant::null(), OleVariant::fromByteArray(forjadas.data()),
                                            QStringLiteral("MDATOS"), info, errores, erroresInfo),
                     Error);
        // The pages accepted earlier were posted but not sent, so the table still holds its one
        // page with an empty address.
        EXPECT_EQ(enSistema("SELECT KI_ORDEN, KI_URL FROM KSHOWINF"), QStringList{QStringLiteral("1|")});
    }
}

TEST_F(CatalogosSistemaTest, aCarouselThatCameWithMorePagesTakesNoMore)
{
    DatosSistema &datos = dm->datos();
    VelaClientDataSet &paginas = datos.cdsCarruselesInfo();
    paginas.conectar();
    paginas.append();
    ASSERT_EQ(alGrabar(paginas), QString());
    ASSERT_EQ(paginas.recordCount(), 2);
    // The stored page and the new one make two, and a third is stopped by an abort that shows no
    // box. The state matters as much as the exception: an insertion left open would be a third
    // page after all.
    EXPECT_THROW(paginas.append(), SilentAbort);
    EXPECT_EQ(paginas.state(), DataSetState::Browse);
    paginas.cancelUpdates();
    // Pages 2 and 3 are written directly, which gives a carousel of three. A limit that compared
    // with exactly two would let a fourth one in.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO KSHOWINF (KW_CODIGO, KI_ORDEN, KI_URL, KI_TIMEOUT, "
                           "KI_REFRESH) VALUES ('MDATOS', 2, '', 5, 'N'), ('MDATOS', 3, '', 5, 'N')"));
    paginas.refrescar();
    ASSERT_EQ(paginas.recordCount(), 3);
    EXPECT_THROW(paginas.append(), SilentAbort);
    EXPECT_EQ(paginas.state(), DataSetState::Browse);
    EXPECT_EQ(paginas.recordCount(), 3);
    EXPECT_TRUE(cajas.vistas.isEmpty());
}

TEST_F(CatalogosSistemaTest, scenariosCasesAndEventsAreSavedAndReadBackUnderTheScenariosRight)
{
    // 787 is set to 0 to show that 784 alone is enough for scenarios, test cases and events.
    entraComoUsuario({{784, DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica}, {787, 0}});
    VelaLookupDataSet &escenarios = dm->cdsEscenario();
    escenarios.conectar();
    escenarios.append();
    // Months count from zero, so a new scenario runs from 0 to 11, the whole year; 4 is shown
    // below as "Mayo".
    EXPECT_EQ(escenarios.field(QStringLiteral("EscenarioMesIni")).asInteger(), 0);
    EXPECT_EQ(escenarios.field(QStringLiteral("EscenarioMesFin")).asInteger(), 11);
    EXPECT_EQ(alGrabar(escenarios), QStringLiteral("El código no puede quedar vacío"));
    escenarios.field(QStringLiteral("EscenarioCodigo")).setAsString(QStringLiteral("E24"));
    escenarios.field(QStringLiteral("EscenarioYear")).setAsInteger(2024);
    escenarios.field(QStringLiteral("EscenarioMesIni")).setAsInteger(5);
    escenarios.field(QStringLiteral("EscenarioMesFin")).setAsInteger(4);
    EXPECT_EQ(alGrabar(escenarios), QStringLiteral("El mes inicial no puede ser mayor al mes final"));
    // Equal months are allowed: with 5 to 4 the post fails, with 4 to 4 it passes.
    escenarios.field(QStringLiteral("EscenarioMesIni")).setAsInteger(4);
    ASSERT_EQ(alGrabar(escenarios), QString());
    EXPECT_EQ(escenarios.field(QStringLiteral("EscenarioMesIni")).displayText(), QStringLiteral("Mayo"));
    escenarios.enviar();
    EXPECT_EQ(escenarios.changeCount(), 0);
    escenarios.edit();
    // Also sets the start that the event dates are counted from later on: 2 is March.
    escenarios.field(QStringLiteral("EscenarioMesIni")).setAsInteger(2);
    escenarios.enviar();
    EXPECT_EQ(escenarios.changeCount(), 0);
    // The budgets module saves the same scenarios under the same right.
    escenarios.edit();
    escenarios.field(QStringLiteral("EscenarioDesc")).setAsString(QStringLiteral("Presupuesto 2024"));
    escenarios.post();
    // Starts at -1 so that the 0 checked after the call must have been written by it.
    int errores = -1;
    APIClientePresupuestos::getSingleton().grabaEscenarios(appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2),
                                                           OleVariant::fromByteArray(escenarios.delta()),
                                                           errores);
    EXPECT_EQ(errores, 0);
    // The delta was sent by hand, so the data set still regards the edit as pending; merging it
    // keeps a later send from carrying it again.
    escenarios.mergeChangeLog();
    EXPECT_EQ(filasDe(demo(), QStringLiteral("SELECT EscenarioDesc, EscenarioMesIni FROM ESCENARIO WHERE "
                                             "EscenarioCodigo = 'E24'")),
              QStringList{QStringLiteral("Presupuesto 2024|2")});

    // The case refers to the scenario by code, and the events below refer to the case, so the
    // three are saved in that order.
    VelaLookupDataSet &casos = dm->cdsCasosPrueba();
    casos.conectar();
    casos.append();
    casos.field(QStringLiteral("PruebaCasoID")).setAsInteger(901);
    casos.field(QStringLiteral("EscenarioCodigo")).setAsString(QStringLiteral("E24"));
    casos.field(QStringLiteral("PruebaDesc")).setAsString(QStringLiteral("Faltas de marzo"));
    casos.enviar();
    EXPECT_EQ(casos.changeCount(), 0);

    VelaLookupDataSet &eventos = dm->cdsEventosCasoPruebas();
    eventos.conectar();
    const struct
    {
        int id, tipo, inicio, fin;
        const char *banderas; // entry, exit, Saturday, Sunday
        const char *mensaje;
    } eventosEscritos[] = {
        {901, 0, 0, 31, "NNNN", "Debe seleccionar una opción de checadas."},
        {901, 0, 0, 31, "NNSN", "Debe seleccionar una opción de checadas Entrada ó Salida."},
        {901, 0, 0, 31, "SNSN", ""},
        {902, 3, 5, 0, "NNNN", ""},
    };
    for (const auto &f : eventosEscritos) {
        SCOPED_TRACE(f.mensaje);
        // Only a row that was accepted returns the set to browsing. After a refusal the next case
        // refills the same open row, so four cases leave two events, 901 and 902.
        if (eventos.state() == DataSetState::Browse) {
            eventos.append();
            EXPECT_EQ(eventos.field(QStringLiteral("EventoCHSabado")).displayText(), QStringLiteral("No"));
        }
        eventos.field(QStringLiteral("EventoID")).setAsInteger(f.id);
        eventos.field(QStringLiteral("PruebaCasoID")).setAsInteger(901);
        eventos.field(QStringLiteral("EventoTipo")).setAsInteger(f.tipo);
        eventos.field(QStringLiteral("EventoDiaInicio")).setAsInteger(f.inicio);
        eventos.field(QStringLiteral("EventoDiaFin")).setAsInteger(f.fin);
        const char *const banderas[] = {"EventoCHEntra", "EventoCHSalida", "EventoCHSabado",
                                        "EventoCHDomingo"};
        // The letters fill the flags by position: "NNSN" sets Saturday alone, which is refused
        // because neither entry nor exit is chosen.
        for (int i = 0; i < 4; ++i) {
            eventos.field(QLatin1String(banderas[i])).setAsString(QString(QLatin1Char(f.banderas[i])));
        }
        EXPECT_EQ(alGrabar(eventos), QString::fromUtf8(f.mensaje));
    }
    eventos.enviar();
    EXPECT_EQ(eventos.changeCount(), 0);

    // Read back: the dates count from the scenario's first month; an open end is its last day.
    escenarios.refrescar();
    casos.refrescar();
    ASSERT_TRUE(escenarios.locate(QStringLiteral("EscenarioCodigo"), OleVariant(QStringLiteral("E24"))));
    ASSERT_TRUE(casos.locate(QStringLiteral("PruebaCasoID"), OleVariant(901)));
    eventos.refrescar();
    ASSERT_EQ(eventos.recordCount(), 2);
    QStringList fechas;
    for (eventos.first(); !eventos.eof(); eventos.next()) {
        fechas << eventos.field(QStringLiteral("EventoTipo")).displayText() + QLatin1Char(' ') +
                      eventos.field(QStringLiteral("EventoFechaInicio")).asString() + QLatin1Char('-') +
                      eventos.field(QStringLiteral("EventoFechaFin")).asString() + QLatin1Char(' ') +
                      eventos.field(QStringLiteral("EventoCHEntra")).displayText();
    }
    // The day is an offset from 1 March 2024: 0 gives 1 March, 5 gives 6 March and 31 gives 1
    // April. An end of 0 means open and becomes 31 May, the last day of final month 4.
    EXPECT_EQ(fechas, (QStringList{QStringLiteral("Checadas automáticas 01/Mar/2024-01/Abr/2024 Sí"),
                                   QStringLiteral("Faltas 06/Mar/2024-31/May/2024 No")}));
    escenarios.edit();
    escenarios.field(QStringLiteral("EscenarioMesIni")).setAsInteger(0);
    escenarios.post();
    // With the start moved to January, day 59 is 31 + 28 days after 1 January, which is 29
    // February in the leap year 2024. The scenario is posted but not sent, so the calculation uses
    // the local row, and the edit is dropped right after.
    EXPECT_EQ(dm->calcularFecha(59, 1), QStringLiteral("29/Feb/2024"));
    escenarios.cancelUpdates();

    // A test case that another user added meanwhile is named as such.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO CASO_PRUEBA (PruebaCasoID, EscenarioCodigo) VALUES (902, 'E24')"));
    casos.append();
    casos.field(QStringLiteral("PruebaCasoID")).setAsInteger(902);
    casos.field(QStringLiteral("EscenarioCodigo")).setAsString(QStringLiteral("E24"));
    // Cleared so that the comparison below sees the box of this refusal alone.
    cajas.vistas.clear();
    casos.enviar();
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral("Error al Agregar: ¡ Caso de prueba ya existe !")});
    EXPECT_GT(casos.changeCount(), 0);
    casos.cancelUpdates();

    // A deleted event goes at once and the events are read again.
    ASSERT_TRUE(eventos.locate(QStringLiteral("EventoID"), OleVariant(902)));
    eventos.borrar();
    EXPECT_EQ(eventos.recordCount(), 1);
    // The case and its other event are untouched: the deletion reached event 902 and nothing more.
    EXPECT_EQ(filas(QStringLiteral("SELECT EventoID FROM EVENTO_CASO WHERE PruebaCasoID = 901")),
              QStringList{QStringLiteral("901")});

    // Without the scenarios' bits the catalogue is read by the simulation's right alone, and no
    // change is taken.
    entraComoUsuario({{784, 0}, {787, DerechoConsulta}});
    dm->cdsCasosPrueba().conectar();
    ASSERT_TRUE(dm->cdsCasosPrueba().locate(QStringLiteral("PruebaCasoID"), OleVariant(901)));
    dm->cdsCasosPrueba().edit();
    dm->cdsCasosPrueba().field(QStringLiteral("PruebaDesc")).setAsString(QStringLiteral("Otro"));
    EXPECT_THROW(dm->cdsCasosPrueba().enviar(), Error);
    EXPECT_EQ(filas(QStringLiteral("SELECT PruebaDesc FROM CASO_PRUEBA WHERE PruebaCasoID = 901")),
              QStringList{QStringLiteral("Faltas de marzo")});
    entraComoUsuario({{784, 0}, {787, 0}});
    EXPECT_THROW(dm->cdsEscenario().conectar(), Error);
}

// Three entries are enough to tell the filters apart, because the captured date and the movement
// date put different ones inside March. An entry captured on 1 April has a movement on 3 March,
// and one captured on 5 March has its movement in February.
TEST_F(CatalogosSistemaTest, theSystemLogIsReadThroughItsFiltersAndOnlyWithItsRight)
{
    for (const char *fila :
         {"(1, '2026-03-02', '09:00:00', 0, 1, 'Alta de usuario', 'Detalle', '2026-03-01')",
          "(2, '2026-03-05', '10:30:00', 2, 5, 'Terminal sin respuesta', '', '2026-02-20')",
          "(1, '2026-04-01', '11:00:00', 1, 5, 'Terminal reiniciada', '', '2026-03-03')"}) {
        sqlExec(sistema(),
                QStringLiteral("INSERT INTO BITACORA (US_CODIGO, BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, "
                               "BI_TEXTO, BI_DATA, BI_FEC_MOV) VALUES ") +
                    QLatin1String(fila));
    }
    // Reads the log for March and returns text, type and class as displayed. A type of -1 and a
    // class or user of 0 do not filter. FechaCaptura decides which of the two dates the range
    // applies to: true finds the entries of 2 and 5 March, false those whose movement was on 1 and
    // 3 March.
    const auto lee = [this](int tipo, int clase, int usuario, bool captura) {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), tipo);
        p.addInteger(QStringLiteral("Clase"), clase);
        p.addInteger(QStringLiteral("Usuario"), usuario);
        p.addBoolean(QStringLiteral("FechaCaptura"), captura);
        p.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(QDate(2026, 3, 1)));
        p.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(QDate(2026, 3, 31)));
        p.addInteger(QStringLiteral("NumProceso"), -1);
        dm->refrescarBitacora(p);
        QStringList filas;
        VelaClientDataSet &ds = dm->cdsBitacora();
        for (ds.first(); !ds.eof(); ds.next()) {
            filas << ds.field(QStringLiteral("BI_TEXTO")).asString() + QLatin1Char('|') +
                         ds.field(QStringLiteral("BI_TIPO")).displayText() + QLatin1Char('|') +
                         ds.field(QStringLiteral("BI_CLASE")).displayText();
        }
        return filas;
    };
    const struct
    {
        int tipo, clase, usuario;
        bool captura;
        QStringList filas;
    } casos[] = {
        {-1,
         0,
         0,
         true,
         {QStringLiteral("Terminal sin respuesta|Error|Sistema - Catálogos Terminales Vrx"),
          QStringLiteral("Alta de usuario|Normal|Sistema - Catálogo de Usuarios")}},
        {-1,
         0,
         0,
         false,
         {QStringLiteral("Terminal reiniciada|Advertencia|Sistema - Catálogos Terminales Vrx"),
          QStringLiteral("Alta de usuario|Normal|Sistema - Catálogo de Usuarios")}},
        {2, 0, 0, true, {QStringLiteral("Terminal sin respuesta|Error|Sistema - Catálogos Terminales Vrx")}},
        {-1, 1, 0, true, {QStringLiteral("Alta de usuario|Normal|Sistema - Catálogo de Usuarios")}},
        {-1, 0, 2, true, {QStringLiteral("Terminal sin respuesta|Error|Sistema - Catálogos Terminales Vrx")}},
        {0, 5, 0, true, {}},
    };
    for (const auto &c : casos) {
        // The trace is a single number, 200 for type 2 with no class or user. The first two cases
        // both show -100, because the capture flag is not part of it.
        SCOPED_TRACE(c.tipo * 100 + c.clase * 10 + c.usuario);
        EXPECT_EQ(lee(c.tipo, c.clase, c.usuario, c.captura), c.filas);
    }
    dm->cdsBitacora().modificar();
    EXPECT_EQ(ediciones, QStringList{QStringLiteral("EditBitacoraSistema")});
    entraComoUsuario({{526, 0}});
    // The lambda reads through dm at the time of the call, so it works on the module of the user
    // who has just signed in.
    EXPECT_THROW(lee(-1, 0, 0, true), Error);
    entraComoUsuario({{526, DerechoConsulta}});
    EXPECT_EQ(lee(-1, 1, 0, true).size(), 1);
}

TEST_F(CatalogosSistemaTest, aUsersTreeIsSavedUnderTheUserItWasReadFor)
{
    // This number ends up in AB_EXE of the saved row; the module asks for it through a function,
    // so it is set before the tree is read.
    dm->setAppNumber([] { return 1; });
    // Fixes the owner of the tree as user 2. The row appended below names no user, so the send has
    // to supply the one remembered here.
    dm->getArbolUsuario(2);
    VelaClientDataSet &arbol = dm->cdsArbol();
    arbol.append();
    arbol.field(QStringLiteral("AB_ORDEN")).setAsInteger(1);
    arbol.field(QStringLiteral("AB_NIVEL")).setAsInteger(0);
    arbol.field(QStringLiteral("AB_NODO")).setAsInteger(28);
    arbol.field(QStringLiteral("AB_DESCRIP")).setAsString(QStringLiteral("Mis pantallas"));
    arbol.post();
    // The users screen on another user changes nothing about whose tree this is.
    dm->cdsUsuarios().conectar();
    // Moves the users' cursor to user 1, the wrong owner. If the send took the user from this
    // screen, the row would come out under 1 instead of 2.
    ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), OleVariant(1)));
    arbol.enviar();
    EXPECT_EQ(arbol.changeCount(), 0);
    EXPECT_EQ(
        enSistema(
            "SELECT US_CODIGO, AB_EXE, AB_NODO, AB_DESCRIP FROM ARBOL WHERE AB_DESCRIP = 'Mis pantallas'"),
        QStringList{QStringLiteral("2|1|28|Mis pantallas")});
}

// The configuration window's three controls, as it hands them to the data module while it is open.
class CatalogosSistemaControles final : public DmSistema::ControlesCafeteria
{
public:
    int velocidad() const override { return m_velocidad; }
    QString tipoComida() const override { return m_tipo; }
    bool usaTeclado() const override { return m_teclado; }
    int m_velocidad = 7;
    // A text, as the control gives it: "3" is stored in CF_TIP_COM, while the "x" set later in the
    // test cannot be turned into a number.
    QString m_tipo = QStringLiteral("3");
    bool m_teclado = false;
};

// Follows one station from no configuration to deletion. The configuration is the row that gets
// sent, and the calendar travels with it, so the calendar has no send of its own here. The
// device's status changes to configured as part of the same save.
TEST_F(CatalogosSistemaTest, aStationsConfigurationAndCalendarAreReadAndSavedTogether)
{
    sqlExec(sistema(), QStringLiteral("INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS) "
                                      "VALUES ('CAF01', 1, 'Comedor', 2)"));
    VelaClientDataSet &dispositivos = dm->cdsSistLstDispositivos();
    dispositivos.conectar();
    ASSERT_TRUE(dispositivos.locate(QStringLiteral("DI_NOMBRE"), OleVariant(QStringLiteral("CAF01"))));
    // Selects the station for both data sets, so it comes before the refresh; the new
    // configuration row also takes its CF_NOMBRE from it.
    dm->setCafIdentificador(QStringLiteral("CAF01"));
    VelaClientDataSet &config = dm->cdsConfiguracionCafeteria();
    VelaClientDataSet &calendario = dm->cdsCalendarioCafeteria();
    config.refrescar();
    ASSERT_TRUE(config.isEmpty());
    config.append();
    EXPECT_EQ(config.field(QStringLiteral("CF_NOMBRE")).asString(), QStringLiteral("CAF01"));
    EXPECT_EQ(config.field(QStringLiteral("CF_TCOM_9")).asString(), QStringLiteral("Tipo de Comida #9"));
    // One below the limit, then exactly on it: 2 seconds are refused and 3 are accepted.
    config.field(QStringLiteral("CF_T_ESP")).setAsInteger(2);
    EXPECT_EQ(alGrabar(config),
              QStringLiteral("El valor para limpiar pantalla no debe ser menor a 3 segundos"));
    config.field(QStringLiteral("CF_T_ESP")).setAsInteger(3);
    config.field(QStringLiteral("CF_TCOM_1")).setAsString(QStringLiteral("Desayuno"));

    // The hours as typed, on the Wednesday rows.
    dm->setSemanaCalendario(3);
    // Hours are completed to four digits: "9" becomes 0900 and "730" becomes 0730. They may run
    // past midnight, so 4730 stands, while 4800 and 1260 exceed the hours or the minutes.
    const struct
    {
        const char *tecleado;
        const char *guardado; // empty: refused
        int accion;
    } horas[] = {
        {"9", "0900", 0}, {"730", "0730", 12}, {"4730", "4730", 9}, {"4800", "", 0}, {"1260", "", 0},
    };
    QStringList refusals;
    for (const auto &h : horas) {
        SCOPED_TRACE(h.tecleado);
        calendario.append();
        try {
            // setText goes through the same conversion as typing, and a wrong hour is refused
            // right there, before any post.
            calendario.field(QStringLiteral("HORA")).setText(QString::fromLatin1(h.tecleado));
        } catch (const DataSetError &error) {
            refusals << error.message();
            // Drops the row that was appended for the refused hour; it would otherwise stay open
            // without one.
            calendario.cancel();
            continue;
        }
        calendario.field(QStringLiteral("ACCION")).setAsInteger(h.accion);
        calendario.post();
        EXPECT_EQ(calendario.field(QStringLiteral("HORA")).asString(), QString::fromLatin1(h.guardado));
        EXPECT_EQ(calendario.field(QStringLiteral("SEMANA")).asInteger(), 3);
    }
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Hora \"48:00\" Inválida"),
                                     QStringLiteral("Hora \"12:60\" Inválida")}));
    ASSERT_TRUE(calendario.locate(QStringLiteral("HORA"), OleVariant(QStringLiteral("0900"))));
    // Action 0 shows the name typed for the first meal type, although the configuration has not
    // been saved yet, so the calendar reads it from the open row.
    EXPECT_EQ(calendario.field(QStringLiteral("ACCION")).displayText(), QStringLiteral("Desayuno"));
    EXPECT_EQ(calendario.field(QStringLiteral("HORA")).displayText(), QStringLiteral("09:00"));
    EXPECT_EQ(calendario.field(QStringLiteral("SYNC")).displayText(), QStringLiteral("No"));
    ASSERT_TRUE(calendario.locate(QStringLiteral("HORA"), OleVariant(QStringLiteral("0730"))));
    EXPECT_EQ(calendario.field(QStringLiteral("ACCION")).displayText(),
              QStringLiteral("DesActivar Validación"));

    // The window's values go with the post while it is open.
    CatalogosSistemaControles controles;
    // The module is handed the address of a local object, which has to be taken back before the
    // test ends. Taking it back also marks the window as closed for the sends that follow.
    dm->setControlesCafeteria(&controles);
    // One send for both data sets: the change counts of the configuration and of the calendar must
    // both reach 0.
    config.enviar();
    dm->setControlesCafeteria(nullptr);
    EXPECT_EQ(config.changeCount(), 0);
    EXPECT_EQ(calendario.changeCount(), 0);
    // 7, 3 and N come from the controls object and were not set in the row, which shows that they
    // are fetched while the configuration is being posted.
    EXPECT_EQ(
        enSistema("SELECT CF_NOMBRE, CF_TCOM_1, CF_T_ESP, CF_VELOCI, CF_TIP_COM, CF_TECLADO, CF_CAMBIOS "
                  "FROM CAF_CONFIG"),
        QStringList{QStringLiteral("CAF01|Desayuno|3|7|3|N|S")});
    // No row was left by the two refused hours, and CONTADOR and SYNC were stored as N without
    // being typed.
    EXPECT_EQ(enSistema("SELECT SEMANA, HORA, ACCION, CONTADOR, SYNC FROM CAF_CALEND ORDER BY HORA"),
              (QStringList{QStringLiteral("3|0730|12|N|N"), QStringLiteral("3|0900|0|N|N"),
                           QStringLiteral("3|4730|9|N|N")}));
    EXPECT_EQ(enSistema("SELECT STATUS FROM DISPOSIT WHERE DI_NOMBRE = 'CAF01'"),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(dm->cargaEstacionesConfiguradas(), QStringList{QStringLiteral("CAF01")});

    // Only the calendar changes, with the window closed: the row's own values stand.
    dm->setSemanaCalendario(0);
    EXPECT_TRUE(calendario.isEmpty()) << "the whole week's rows only";
    calendario.append();
    calendario.field(QStringLiteral("HORA")).setText(QStringLiteral("1400"));
    // A small letter is accepted and stored as a capital S.
    calendario.field(QStringLiteral("SYNC")).setText(QStringLiteral("s"));
    calendario.post();
    // Posting a calendar row puts the configuration into editing. Without that the configuration
    // would have no change of its own and its send might have nothing to start from.
    EXPECT_NE(config.state(), DataSetState::Browse);
    config.enviar();
    EXPECT_EQ(enSistema("SELECT SEMANA, HORA, SYNC FROM CAF_CALEND WHERE SEMANA = 0"),
              QStringList{QStringLiteral("0|1400|S")});
    // With no controls set, the post leaves these three columns as they were stored the first
    // time.
    EXPECT_EQ(enSistema("SELECT CF_VELOCI, CF_TIP_COM, CF_TECLADO FROM CAF_CONFIG"),
              QStringList{QStringLiteral("7|3|N")});
    dm->quitaFiltro();
    // Three rows of day 3 and the new one of day 0.
    EXPECT_EQ(calendario.recordCount(), 4);

    // A typed meal type that is not a number stops the post.
    controles.m_tipo = QStringLiteral("x");
    dm->setControlesCafeteria(&controles);
    config.edit();
    // Any message will do here, since the conversion failure is what matters and not its wording;
    // the cancel then gives up the edit.
    EXPECT_FALSE(alGrabar(config).isEmpty());
    config.cancel();
    dm->setControlesCafeteria(nullptr);

    // Without the configuration's bit nothing is written.
    entraComoUsuario({{608, DerechoConsulta | DerechoModifica}});
    // The new module knows nothing of the station chosen before, so it is named again ahead of the
    // read.
    dm->setCafIdentificador(QStringLiteral("CAF01"));
    dm->cdsConfiguracionCafeteria().refrescar();
    ASSERT_EQ(dm->cdsConfiguracionCafeteria().recordCount(), 1);
    dm->cdsConfiguracionCafeteria().edit();
    dm->cdsConfiguracionCafeteria().field(QStringLiteral("CF_BANNER")).setAsString(QStringLiteral("Otro"));
    EXPECT_THROW(dm->cdsConfiguracionCafeteria().enviar(), Error);
    EXPECT_EQ(enSistema("SELECT CF_BANNER FROM CAF_CONFIG"),
              QStringList{QStringLiteral("Vireo, S.A. de C.V.")});

    // The station's deletion takes its configuration and calendar with it.
    creaModulo(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1);
    dm->cdsSistLstDispositivos().conectar();
    ASSERT_TRUE(dm->cdsSistLstDispositivos().locate(QStringLiteral("DI_NOMBRE"),
                                                    OleVariant(QStringLiteral("CAF01"))));
    // Goes through because the recorder answers yes by default. Configuration and calendar are not
    // touched by the client here, so their rows must go as part of the deletion.
    dm->cdsSistLstDispositivos().borrar();
    EXPECT_TRUE(enSistema("SELECT CF_NOMBRE FROM CAF_CONFIG").isEmpty());
    EXPECT_TRUE(enSistema("SELECT CF_NOMBRE FROM CAF_CALEND").isEmpty());
}

// The fingerprint reader's library: it takes every finger but those it is told it has, and keeps
// what each template file held when it loaded it.
class CatalogosSistemaLector final : public DmSistema::LectorHuellas
{
public:
    // 0 means that the reader already has the finger, 1 that it still has to be loaded. The key
    // joins biometric number and finger, so "31_2" is finger 2 of number 31.
    int revisaDedo(int idBiometrico, int indice) override
    {
        return tiene.contains(QStringLiteral("%1_%2").arg(idBiometrico).arg(indice)) ? 0 : 1;
    }
    void cargaPlantilla(const QString &archivo) override
    {
        // The contents are kept now because the file does not last: after each load the test finds
        // just temp.tem in the folder.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
        // The template must not be readable by group or others while it lies on disk, so the
        // intersection of the permissions has to be empty.
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions());
        cargadas << QFileInfo(archivo).fileName() + QLatin1Char('=') + QString::fromLatin1(f.readAll());
    }
    QStringList tiene;
    QStringList cargadas;
};

TEST_F(CatalogosSistemaTest, templatesComeOnlyForWhatTheComputerLacksAndLeaveNoFileBehind)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The folder is set before the reader starts, so every file lands in a directory that is
    // removed when the test ends.
    dm->setCarpetaHuellas(carpeta.path());
    dm->setComputadora([] { return QStringLiteral("PC-ENROLA"); });
    // Numbers 31 and 32 are now taken, so offering 31 to another employee must fail. Taking the
    // free 40 makes 41 the next proposal.
    sqlExec(demo(), QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                                   "(3, 0, 31, 'COM'), (5, 0, 32, 'COM')"));
    // A number that another person holds is refused; a free one is taken and the next proposed.
    EXPECT_FALSE(dm->actualizaIdBioRepetido(8, 31, QStringLiteral("COM"), 0));
    EXPECT_TRUE(dm->actualizaIdBioRepetido(8, 40, QStringLiteral("COM"), 0));
    EXPECT_EQ(dm->obtenMaxIdBio(), 41);
    // Leaves two badges to count from. The next one is 99: "0098" counts as 98 and the result has
    // no leading zeros, while "A120" is not a number and is passed over, as it would otherwise
    // lead to 121.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_GAFETE = CASE CB_CODIGO WHEN 1 THEN '0098' WHEN 2 "
                                   "THEN 'A120' ELSE NULL END"));
    EXPECT_EQ(dm->getNuevoGafete(3, QString()), QStringLiteral("99"));
    EXPECT_THROW(dm->getNuevoGafete(999, QString()), Error);
    dm->insertaHuella(3, 1, QByteArrayLiteral("indice derecho"), 0);
    dm->insertaHuella(3, 2, QByteArrayLiteral("medio"), 0);
    dm->insertaHuella(5, 1, QByteArrayLiteral("otro empleado"), 0);
    // Three templates are stored, and the one of employee 5 is not counted here.
    EXPECT_EQ(dm->cantidadHuellaEmpleado(3, 31, 0), 2);

    dm->iniciaLector();
    const QString local = dm->archivoTemporalBio();
    EXPECT_EQ(QFileInfo(local).dir().path(), carpeta.filePath(QStringLiteral("huellas")));
    EXPECT_EQ(QFileInfo(QFileInfo(local).path()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Lists the folder anew on each call, so it can be used after every load to show that the
    // written templates are gone.
    const auto archivos = [&local] {
        return QDir(QFileInfo(local).path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});

    CatalogosSistemaLector lector;
    // Finger 2 is said to be in the reader already, so of the two templates of number 31 just the
    // first is loaded and counted.
    lector.tiene = {QStringLiteral("31_2")};
    dm->setIdBiometrico(31);
    EXPECT_EQ(dm->cargaHuellas(lector), 1);
    EXPECT_EQ(lector.cargadas, QStringList{QStringLiteral("31_1.tem=indice derecho")});
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});
    // Only what the computer took is reported; the next load brings the rest alone.
    lector.tiene.clear();
    lector.cargadas.clear();
    EXPECT_EQ(dm->cargaHuellas(lector), 1);
    EXPECT_EQ(lector.cargadas, QStringList{QStringLiteral("31_2.tem=medio")});
    lector.cargadas.clear();
    EXPECT_EQ(dm->cargaHuellas(lector), 0);
    EXPECT_EQ(dm->cdsHuellaVrx().recordCount(), 1) << "the other employee's template only";
    EXPECT_TRUE(dm->huellasReportadas().isEmpty());

    // A reload starts clean.
    dm->recargaHuellas();
    // The reload removes the working file as well, so the reader has to be started again before
    // the next load. Both templates then come back, which shows that the earlier reports were
    // forgotten.
    EXPECT_FALSE(QFile::exists(local));
    dm->iniciaLector();
    EXPECT_EQ(dm->cargaHuellas(lector), 2);
    EXPECT_EQ(lector.cargadas.size(), 2);
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});

    // A text that is not Base64 is refused and nothing is stored.
    VelaParams p;
    p.addString(QStringLiteral("Empresa"), QStringLiteral("DEMO"));
    p.addInteger(QStringLiteral("Empleado"), 3);
    p.addInteger(QStringLiteral("Dedo"), 3);
    p.addString(QStringLiteral("Huella"), QStringLiteral("no es base 64!"));
    p.addInteger(QStringLiteral("Invitador"), 0);
    try {
        APIClienteSistema::getSingleton().insertaHuella(p.varValues());
        // Reached when no exception comes. The try block is used instead of EXPECT_THROW because
        // the text of the message is checked too.
        ADD_FAILURE() << "accepted";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("no es un texto Base64 válido")))
            << error.message().toStdString();
    }
    EXPECT_EQ(dm->cantidadHuellaEmpleado(3, 31, 0), 2);

    // The face goes alone, the fingerprints alone.
    dm->insertaHuella(3, 11, QByteArrayLiteral("rostro"), 0);
    EXPECT_EQ(dm->cantidadHuellaEmpleado(3, 31, 0), 3);
    dm->eliminaHuella(3, 0, 2);
    EXPECT_EQ(dm->cantidadHuellaEmpleado(3, 31, 0), 2);
    dm->eliminaHuella(3, 0, 1);
    EXPECT_EQ(dm->cantidadHuellaEmpleado(3, 31, 0), 0);
    EXPECT_EQ(dm->cantidadHuellaEmpleado(5, 32, 0), 1);

    // An employee's templates need the badge page's right.
    entraComoUsuario({{770, 0}});
    EXPECT_THROW(dm->cantidadHuellaEmpleado(5, 32, 0), Error);
    entraComoUsuario({{770, DerechoConsulta}});
    EXPECT_EQ(dm->cantidadHuellaEmpleado(5, 32, 0), 1);
    // Consulting is enough to count the templates but not to remove them, and the count after the
    // refusal must be the same.
    EXPECT_THROW(dm->eliminaHuella(5, 0, 1), Error);
    EXPECT_EQ(dm->cantidadHuellaEmpleado(5, 32, 0), 1);
}

TEST_F(CatalogosSistemaTest, terminalsShowTheirValuesTakeRequestsAndScheduleMessages)
{
    VelaLookupDataSet &terminales = dm->cdsTerminales();
    terminales.conectar();
    QStringList filas;
    for (terminales.first(); !terminales.eof(); terminales.next()) {
        QStringList celdas;
        // The displayed texts are collected, not the stored codes, so the application, the zone
        // and the kind of device appear by name. The heartbeat was set to null in SetUp and shows
        // as nothing.
        for (const char *campo : {"TE_CODIGO", "TE_APP", "TE_ZONA", "TE_ID", "TE_BEAT"}) {
            celdas << terminales.field(QString::fromLatin1(campo)).displayText();
        }
        filas << celdas.join(u'|');
    }
    EXPECT_EQ(
        filas,
        (QStringList{
            QStringLiteral("1|Asistencia|(GMT-06:00) Guadalajara, Mexico City, Monterrey|Huella digital|"),
            QStringLiteral("2|Cafetería|(GMT-06:00) Guadalajara, Mexico City, Monterrey|Reconocimiento "
                           "facial|")}));
    // Adding by hand is answered with a warning and no exception, so the row count is what proves
    // that no terminal was added.
    terminales.agregar();
    EXPECT_EQ(cajas.vistas,
              QStringList{QStringLiteral("Advertencia: No se puede agregar terminales por este medio")});
    EXPECT_EQ(terminales.recordCount(), 2);
    // The filter goes with one fetch only.
    dm->setFiltroTerminal(QStringLiteral("TE_CODIGO = 2"));
    terminales.refrescar();
    EXPECT_EQ(terminales.recordCount(), 1);
    terminales.refrescar();
    EXPECT_EQ(terminales.recordCount(), 2);
    // The refresh has put the cursor back on the first terminal, which is why the name is looked
    // up under code 1.
    terminales.edit();
    terminales.field(QStringLiteral("TE_NOMBRE")).setAsString(QStringLiteral("Entrada Norte"));
    terminales.enviar();
    EXPECT_EQ(enSistema("SELECT TE_NOMBRE FROM TERMINAL WHERE TE_CODIGO = 1"),
              QStringList{QStringLiteral("Entrada Norte")});

    // Requests for the terminals carry the session's user; an unknown terminal is refused.
    dm->reiniciaTerminales(1);
    // -1 names no single terminal and is stored as it is, whereas 99 is checked against the list
    // and refused without leaving a row.
    dm->reiniciaTerminales(-1);
    EXPECT_THROW(dm->reiniciaTerminales(99), Error);
    EXPECT_EQ(enSistema("SELECT TE_CODIGO, CM_CODIGO, US_CODIGO FROM TERM_SOLICITUD ORDER BY TS_FOLIO"),
              (QStringList{QStringLiteral("1|DEMO|1"), QStringLiteral("-1|DEMO|1")}));

    VelaLookupDataSet &mensajes = dm->cdsMensajes();
    mensajes.conectar();
    mensajes.append();
    EXPECT_EQ(mensajes.field(QStringLiteral("DM_ACTIVO")).asString(), QStringLiteral("S"));
    EXPECT_EQ(alGrabar(mensajes), QStringLiteral("El código no puede quedar vacío"));
    mensajes.cancel();

    // Chosen before the messages are read, because new rows take their TE_CODIGO from this text.
    dm->setTerminalSeleccionada(QStringLiteral("2"));
    VelaClientDataSet &programados = dm->cdsMensajesPorTerminal();
    programados.conectar();
    programados.append();
    EXPECT_EQ(programados.field(QStringLiteral("TE_CODIGO")).asInteger(), 2);
    EXPECT_EQ(programados.field(QStringLiteral("TM_NEXT")).asDateTime().toQDate(), QDate(2026, 3, 9));
    EXPECT_EQ(alGrabar(programados), QStringLiteral("Es necesario especificar un mensaje"));
    programados.field(QStringLiteral("DM_CODIGO")).setAsInteger(2);
    // The hour is stored as a plain number, so 09:30 is 930 and the leading zero exists in the
    // display alone.
    programados.field(QStringLiteral("TM_NEXTHOR")).setAsInteger(930);
    ASSERT_EQ(alGrabar(programados), QString());
    // The wording is not typed: it follows from the message code when the row is posted.
    EXPECT_EQ(programados.field(QStringLiteral("DM_MENSAJE")).asString(),
              QStringLiteral("Recuerde checar su salida"));
    EXPECT_EQ(programados.field(QStringLiteral("TM_NEXTHOR")).displayText(), QStringLiteral("09:30"));
    EXPECT_TRUE(programados.field(QStringLiteral("TM_ULTIMA")).displayText().isEmpty());
    programados.enviar();
    EXPECT_EQ(enSistema("SELECT TE_CODIGO, DM_CODIGO, TM_NEXT, TM_NEXTHOR FROM TERM_MSG"),
              QStringList{QStringLiteral("2|2|2026-03-09|930")});
    // Padding to four digits comes before the colon is placed, so "0" is midnight and shows as
    // 00:00, while an empty text stays empty and does not turn into midnight.
    for (const auto &[valor, texto] : {std::pair{"930", "09:30"}, std::pair{"0", "00:00"},
                                       std::pair{"1745", "17:45"}, std::pair{"", ""}}) {
        EXPECT_EQ(DmSistema::textoHoraMensaje(QString::fromLatin1(valor)), QString::fromLatin1(texto))
            << valor;
    }

    // Without the terminals' right to modify no request is left.
    entraComoUsuario({{667, DerechoConsulta}});
    EXPECT_THROW(dm->reiniciaTerminales(1), Error);
    // The two requests made by the administrator are still the only ones.
    EXPECT_EQ(enSistema("SELECT COUNT(*) FROM TERM_SOLICITUD"), QStringList{QStringLiteral("2")});
}

TEST_F(CatalogosSistemaTest, subscriptionsAreOfEachRowsUserAndOthersNeedTheirRight)
{
    // Rows of user, report, frequency and the SU_VACIO value, ordered by user and report so that
    // the comparisons do not depend on the order of saving.
    const auto suscritos = [this] {
        return filas(
            QStringLiteral("SELECT US_CODIGO, RE_CODIGO, SU_FRECUEN, SU_VACIO FROM SUSCRIP ORDER BY 1, 2"));
    };
    dm->cargaSuscripUsuario(2);
    VelaClientDataSet &ds = dm->cdsSuscrip();
    EXPECT_TRUE(ds.isEmpty());
    // Opened just to see the default frequency and cancelled, so the save below does not carry an
    // empty row.
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("SU_FRECUEN")).displayText(), QStringLiteral("Diario"));
    ds.cancel();
    // The arguments are user, report, frequency and the empty-report value, as the stored row
    // 2|1|2|1 shows; frequency 2 reads "Mensual".
    EXPECT_TRUE(dm->agregaSuscripciones(2, 1, 2, 1));
    dm->grabaSuscrip();
    EXPECT_EQ(suscritos(), QStringList{QStringLiteral("2|1|2|1")});
    dm->cargaSuscripUsuario(2);
    EXPECT_EQ(ds.field(QStringLiteral("RE_NOMBRE")).asString(), QStringLiteral("Constancia de empleo"));
    EXPECT_EQ(ds.field(QStringLiteral("SU_FRECUEN")).displayText(), QStringLiteral("Mensual"));

    // From a report: a user who has a row adds nothing; another takes the last frequency.
    dm->getReporteSuscrip(1);
    // The result tells whether a row was added. User 2 already has report 1, so it is false, and
    // the row keeps the values it had.
    EXPECT_FALSE(dm->agregaSuscripciones(2, 1));
    // Given no frequency, the new row repeats the 2 used last, while SU_VACIO falls back to 0.
    EXPECT_TRUE(dm->agregaSuscripciones(1, 1));
    // The users screen on another user does not change whose rows these are.
    dm->cdsUsuarios().conectar();
    ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), OleVariant(2)));
    dm->grabaSuscrip();
    EXPECT_EQ(suscritos(), (QStringList{QStringLiteral("1|1|2|0"), QStringLiteral("2|1|2|1")}));

    // A user who may subscribe only himself sees and saves his own rows alone.
    entraComoUsuario({{527, DerechoConsulta}, {528, 0}, {204, 0}});
    dm->getReporteSuscrip(1);
    // The report has two subscribers by now, and this user is given his own row alone.
    ASSERT_EQ(dm->cdsSuscrip().recordCount(), 1);
    EXPECT_EQ(dm->cdsSuscrip().field(QStringLiteral("US_CODIGO")).asInteger(), 2);
    EXPECT_THROW(dm->cargaSuscripUsuario(1), Error);
    // Adding another user works locally, as the right is checked when the rows are saved. The
    // refused row is then dropped so that it does not weigh on the next steps.
    EXPECT_TRUE(dm->agregaSuscripciones(1, 2, 0, 0));
    EXPECT_THROW(dm->grabaSuscrip(), Error);
    dm->cdsSuscrip().cancelUpdates();
    EXPECT_EQ(suscritos().size(), 2);
    // The argument is the report. It goes to the database without a save, and of the two
    // subscribers of report 1 just the signed-in user's row is removed.
    dm->borraSuscripciones(1);
    EXPECT_EQ(suscritos(), QStringList{QStringLiteral("1|1|2|0")});
    dm->borraSuscripciones(3);
    EXPECT_EQ(suscritos().size(), 1);
    // Without either right not even his own.
    entraComoUsuario({{527, 0}});
    dm->getReporteSuscrip(2);
    EXPECT_TRUE(dm->agregaSuscripciones(2, 2, 0, 0));
    EXPECT_THROW(dm->grabaSuscrip(), Error);
    EXPECT_EQ(suscritos().size(), 1);
}

TEST_F(CatalogosSistemaTest, theCompanysNotificationRolesAreTheListsLinesUnderThePagesRight)
{
    const QStringList lineas = dm->listaRolesNotificacion();
    ASSERT_GE(lineas.size(), 2);
    EXPECT_TRUE(lineas.contains(QStringLiteral("RH = Recursos Humanos")));
    // The two lists run in parallel: each flag belongs to the line at the same place and becomes S
    // or N.
    dm->descargaListaRolesNotificacionEmail(lineas.mid(0, 2), {true, false});
    // The code is what stands before the equals sign, without the blanks around it. Taking it from
    // the list keeps the test independent of the order in which the roles come.
    const QString primero = lineas[0].section(u'=', 0, 0).trimmed();
    const QString segundo = lineas[1].section(u'=', 0, 0).trimmed();
    EXPECT_EQ(dm->rolesNotificacion(), (QList<QPair<QString, QString>>{{primero, QStringLiteral("S")},
                                                                       {segundo, QStringLiteral("N")}}));
    const auto guardados = [this] {
        // Descending order puts S before N, so the active role is first. The last column is the
        // user who made the change.
        return enSistema(
            "SELECT CM_CODIGO, RO_CODIGO, RS_ACTIVO, RS_US_CHG FROM ROL_NOTIFICA ORDER BY RS_ACTIVO DESC");
    };
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("DEMO|%1|S|1").arg(primero),
                                        QStringLiteral("DEMO|%1|N|1").arg(segundo)}));
    // Sent again with one role: the other goes.
    dm->descargaListaRolesNotificacionEmail(lineas.mid(1, 1), {true});
    EXPECT_EQ(guardados(), QStringList{QStringLiteral("DEMO|%1|S|1").arg(segundo)});

    entraComoUsuario({{748, DerechoConsulta}});
    EXPECT_EQ(dm->rolesNotificacion().size(), 1);
    EXPECT_THROW(dm->descargaListaRolesNotificacionEmail(lineas.mid(0, 1), {true}), Error);
    EXPECT_EQ(guardados(), QStringList{QStringLiteral("DEMO|%1|S|1").arg(segundo)});
}

TEST_F(CatalogosSistemaTest, aScheduledSendingTakesItsUsersAndRolesAndARequestIsMadeCancelledAndLogged)
{
    VelaClientDataSet &tareas = dm->cdsSistTareaCalendario();
    tareas.conectar();
    tareas.append();
    // The first values come from the module before anything is typed: weekly, the active company
    // and the fixed day.
    EXPECT_EQ(tareas.field(QStringLiteral("CA_FREC")).displayText(), QStringLiteral("Semanal"));
    EXPECT_EQ(tareas.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    EXPECT_EQ(tareas.field(QStringLiteral("CA_FECHA")).asDateTime().toQDate(), QDate(2026, 3, 9));
    tareas.field(QStringLiteral("CA_FOLIO")).setAsInteger(1);
    tareas.field(QStringLiteral("CA_NOMBRE")).setAsString(QStringLiteral("Constancias"));
    tareas.field(QStringLiteral("CA_REPORT")).setAsInteger(1);
    tareas.field(QStringLiteral("RU_VACIO")).setAsString(QStringLiteral("N"));
    tareas.post();
    tareas.enviar();
    ASSERT_EQ(tareas.changeCount(), 0);
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, CA_NOMBRE, CM_CODIGO, CA_FREC, CA_ACTIVO FROM CALENDARIO"),
              QStringList{QStringLiteral("1|Constancias|DEMO|1|S")});

    // The module knows the sending from the current row of cdsSistTareaCalendario. Each line is
    // read up to its equals sign, so the text after it may differ, as it does in the second
    // download.
    dm->descargaListaUsuariosCalendario(
        {QStringLiteral("1 = Administrador (ADMIN)"), QStringLiteral("2 = Usuario")}, {true, false});
    dm->descargaListaRolesCalendario({QStringLiteral("RH = Recursos Humanos")}, {true});
    EXPECT_EQ(
        enSistema("SELECT CA_FOLIO, US_CODIGO, RU_ACTIVO, RU_VACIO FROM CAL_USUARIO ORDER BY US_CODIGO"),
        (QStringList{QStringLiteral("1|1|S|1"), QStringLiteral("1|2|N|1")}));
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, RO_CODIGO, RS_ACTIVO FROM CAL_ROL"),
              QStringList{QStringLiteral("1|RH|S")});
    // Downloaded again, the listed members change and the one the list left out stays.
    dm->descargaListaUsuariosCalendario({QStringLiteral("2 = Usuario")}, {true});
    EXPECT_EQ(enSistema("SELECT US_CODIGO, RU_ACTIVO FROM CAL_USUARIO ORDER BY US_CODIGO"),
              (QStringList{QStringLiteral("1|S"), QStringLiteral("2|S")}));

    // An immediate sending is requested (an empty message is its success), cancelled once, and
    // both are in the log.
    EXPECT_EQ(dm->insertarSolicitudEnvio(), QString());
    // Left empty on purpose: a read without parameters must still bring the one request.
    VelaParams p;
    dm->refrescarSolicitudEnvios(p);
    ASSERT_EQ(dm->cdsSistSolicitudEnvios().recordCount(), 1);
    EXPECT_EQ(dm->cdsSistSolicitudEnvios().field(QStringLiteral("CAL_ESTATUS")).displayText(),
              QStringLiteral("Pendiente"));
    EXPECT_EQ(dm->cdsSistSolicitudEnvios().field(QStringLiteral("CA_NOMBRE")).asString(),
              QStringLiteral("Constancias"));
    EXPECT_EQ(dm->cancelarSolicitudEnvio(), QString());
    // A second cancellation does not throw: the refusal comes back as a text, just as the empty
    // text stands for success.
    EXPECT_EQ(dm->cancelarSolicitudEnvio(),
              QStringLiteral("La solicitud de envío 1 ya no se puede cancelar"));
    dm->refrescarSolicitudEnvios(p);
    EXPECT_EQ(dm->cdsSistSolicitudEnvios().field(QStringLiteral("CAL_ESTATUS")).displayText(),
              QStringLiteral("Cancelado"));
    dm->refrescarBitacoraReportes(p);
    QStringList textos;
    // There is no call to first(), so the loop relies on the refresh having left the cursor on the
    // first entry.
    for (VelaClientDataSet &b = dm->cdsBitacoraReportes(); !b.eof(); b.next()) {
        textos << b.field(QStringLiteral("BI_TEXTO")).asString() + QLatin1Char('|') +
                      b.field(QStringLiteral("BI_TIPO")).displayText();
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Solicitud de envío 1 registrada|Normal"),
                                   QStringLiteral("Solicitud de envío 1 cancelada|Normal")}));

    // Without the sendings' right nothing is read or requested.
    entraComoUsuario({{755, 0}});
    EXPECT_THROW(dm->cdsSistTareaCalendario().conectar(), Error);
    // Goes to the server without the module, so the refusal seen is the server's own.
    EXPECT_THROW(APIClienteSistema::getSingleton().getTareaUsuario(
                     appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2), 1),
                 Error);
    QString mensaje;
    EXPECT_THROW(APIClienteSistema::getSingleton().agregarSolicitudEnvioProgramado(1, 1, QString(), mensaje),
                 Error);
    // The request cancelled above is still counted, as cancelling changes its status and keeps the
    // row.
    EXPECT_EQ(enSistema("SELECT COUNT(*) FROM CAL_SOLICITUD"), QStringList{QStringLiteral("1")});
}

} // namespace cardo

namespace cardo {

TEST_F(CatalogosSistemaTest, terminalGroupsKeepTheirTerminalsAndAGroupInUseStays)
{
    VelaLookupDataSet &grupos = dm->cdsListaGrupos();
    grupos.conectar();
    ASSERT_TRUE(grupos.locate(QStringLiteral("GP_CODIGO"), OleVariant(QStringLiteral("PLANTA"))));
    EXPECT_EQ(grupos.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    grupos.append();
    EXPECT_EQ(alGrabar(grupos), QStringLiteral("El código no puede quedar vacío"));
    grupos.field(QStringLiteral("GP_CODIGO")).setAsString(QStringLiteral("NORTE"));
    grupos.field(QStringLiteral("GP_DESCRIP")).setAsString(QStringLiteral("Nave norte"));
    ASSERT_EQ(alGrabar(grupos), QString());
    // The company is filled in when the row is posted; the test types code and description and
    // nothing else.
    EXPECT_EQ(grupos.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    grupos.enviar();
    EXPECT_EQ(filas("SELECT GP_DESCRIP FROM GRUPOTERM WHERE GP_CODIGO = 'NORTE'"),
              QStringList{QStringLiteral("Nave norte")});
    // A group that another user added meanwhile is refused, and stays pending with what was typed
    // and the focus on its code.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO GRUPOTERM (GP_CODIGO, GP_DESCRIP) VALUES ('SUR', 'Nave sur')"));
    grupos.append();
    grupos.field(QStringLiteral("GP_CODIGO")).setAsString(QStringLiteral("SUR"));
    grupos.field(QStringLiteral("GP_DESCRIP")).setAsString(QStringLiteral("Otra nave sur"));
    grupos.enviar();
    EXPECT_GT(grupos.changeCount(), 0);
    EXPECT_EQ(cajas.vistas.size(), 1);
    EXPECT_EQ(grupos.field(QStringLiteral("GP_DESCRIP")).asString(), QStringLiteral("Otra nave sur"));
    EXPECT_EQ(filas("SELECT GP_DESCRIP FROM GRUPOTERM WHERE GP_CODIGO = 'SUR'"),
              QStringList{QStringLiteral("Nave sur")});
    grupos.cancelUpdates();
    // Read again so that the group written directly to the table is in the list for the steps
    // below.
    grupos.refrescar();

    // The group screen's check list: every terminal as "code=name", those of the group ticked.
    QStringList lista;
    dm->cargaListaTerminales(lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("1=Entrada Planta"), QStringLiteral("2=Comedor")}));
    // The second argument lists the terminals to put in the group and the third those to take out.
    // After "1,2" and then "2" with "1" removed, terminal 2 alone is left.
    dm->grabaListaTerminales(QStringLiteral("NORTE"), QStringLiteral("1,2"), QString());
    dm->grabaListaTerminales(QStringLiteral("NORTE"), QStringLiteral("2"), QStringLiteral("1"));
    // An unknown terminal, a wrong separator and an unknown group each throw. The single row
    // checked after them shows that the valid 2 in these lists did not lead to a partial change.
    EXPECT_THROW(dm->grabaListaTerminales(QStringLiteral("NORTE"), QStringLiteral("2,99"), QString()), Error);
    EXPECT_THROW(dm->grabaListaTerminales(QStringLiteral("NORTE"), QStringLiteral("2;1"), QString()), Error);
    EXPECT_THROW(dm->grabaListaTerminales(QStringLiteral("NADA"), QStringLiteral("2"), QString()), Error);
    EXPECT_EQ(filas("SELECT TE_CODIGO, GP_CODIGO FROM TERM_GPO"), QStringList{QStringLiteral("2|NORTE")});
    // The members are read for this group, so it has to be named before the data set is opened.
    dm->setGrupoDeTerm(QStringLiteral("NORTE"));
    VelaClientDataSet &miembros = dm->cdsTermPorGrupo();
    miembros.conectar();
    ASSERT_EQ(miembros.recordCount(), 1);
    EXPECT_EQ(miembros.field(QStringLiteral("TE_CODIGO")).displayText(), QStringLiteral("Comedor"));
    EXPECT_EQ(miembros.field(QStringLiteral("GP_CODIGO")).displayText(), QStringLiteral("Nave norte"));
    // A line needs a numeric code, an equals sign and a name to be found; "2" alone and
    // "x=Comedor" give false instead of an error, and terminal 1 is well formed but not in the
    // group.
    for (const auto &[linea, dentro] :
         {std::pair{"2=Comedor", true}, std::pair{"1=Entrada Planta", false}, std::pair{"2", false},
          std::pair{"Comedor", false}, std::pair{"x=Comedor", false}}) {
        EXPECT_EQ(dm->dentroListaTerminales(QStringLiteral("NORTE"), QString::fromLatin1(linea)), dentro)
            << linea;
    }
    EXPECT_FALSE(dm->dentroListaTerminales(QStringLiteral("PLANTA"), QStringLiteral("2=Comedor")));
    // A membership row of an unknown terminal is refused whole.
    miembros.append();
    miembros.field(QStringLiteral("TE_CODIGO")).setAsInteger(99);
    miembros.field(QStringLiteral("GP_CODIGO")).setAsString(QStringLiteral("NORTE"));
    miembros.post();
    // The row can be posted locally because the terminal is checked on sending; it is cancelled
    // afterwards so that it does not stay pending.
    EXPECT_THROW(miembros.enviar(), Error);
    miembros.cancelUpdates();

    // A group that a registration names stays; a free one goes with its terminals.
    sqlExec(demo(), QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                                   "(3, 0, 31, 'PLANTA')"));
    ASSERT_TRUE(grupos.locate(QStringLiteral("GP_CODIGO"), OleVariant(QStringLiteral("PLANTA"))));
    try {
        // A group in use ends in an exception with its own text, which the user sees instead of a
        // deletion.
        grupos.borrar();
        ADD_FAILURE() << "deleted";
    } catch (const DataSetError &error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("No se puede eliminar el grupo ya que está relacionado a un(os) empleado(s)"));
    }
    // The server refuses it too, whatever the client checked.
    {
        // A bare data set filled with the same rows has none of the module's handlers, so the
        // deletion gets into its delta and the server has to judge it.
        VelaClientDataSet borrado;
        borrado.setData(grupos.data());
        ASSERT_TRUE(borrado.locate(QStringLiteral("GP_CODIGO"), OleVariant(QStringLiteral("PLANTA"))));
        borrado.deleteRecord();
        int errores = 0;
        try {
            APIClienteSistema::getSingleton().grabaSistListaGrupos(borrado.deltaNull(), 1, errores);
            ADD_FAILURE() << "deleted";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("relacionado a un(os) empleado(s)")))
                << error.message().toStdString();
        }
    }
    EXPECT_EQ(filas("SELECT COUNT(*) FROM GRUPOTERM WHERE GP_CODIGO = 'PLANTA'"),
              QStringList{QStringLiteral("1")});
    ASSERT_TRUE(grupos.locate(QStringLiteral("GP_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    grupos.borrar();
    EXPECT_EQ(filas("SELECT COUNT(*) FROM GRUPOTERM WHERE GP_CODIGO = 'NORTE'"),
              QStringList{QStringLiteral("0")});
    // The membership of terminal 2 went together with its group, without a separate call.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TERM_GPO"), QStringList{QStringLiteral("0")});

    // The groups and their terminals each need their screen's right.
    entraComoUsuario({{651, DerechoConsulta}, {652, DerechoConsulta}});
    dm->cdsListaGrupos().conectar();
    ASSERT_TRUE(
        dm->cdsListaGrupos().locate(QStringLiteral("GP_CODIGO"), OleVariant(QStringLiteral("OFICIN"))));
    dm->cdsListaGrupos().edit();
    dm->cdsListaGrupos().field(QStringLiteral("GP_DESCRIP")).setAsString(QStringLiteral("Otra"));
    EXPECT_THROW(dm->cdsListaGrupos().enviar(), Error);
    // Gives up the refused edit, so the next refusal can be put down to the terminals alone.
    dm->cdsListaGrupos().cancelUpdates();
    EXPECT_THROW(dm->grabaListaTerminales(QStringLiteral("OFICIN"), QStringLiteral("1"), QString()), Error);
    EXPECT_EQ(filas("SELECT GP_DESCRIP FROM GRUPOTERM WHERE GP_CODIGO = 'OFICIN'"),
              QStringList{QStringLiteral("Oficinas corporativas")});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM TERM_GPO"), QStringList{QStringLiteral("0")});
}

TEST_F(CatalogosSistemaTest, theBiometricLogIsReadThroughItsParametersAndOnlyWithItsRight)
{
    // Reads from 2 March up to the given day and returns folio and moment, newest first. The end
    // day counts in full: with 2 March as both ends, the entry of 13:05 is included.
    const auto lee = [this](const char *empresa, const char *terminal, const char *mensaje, QDate fin) {
        VelaParams p;
        p.addDate(QStringLiteral("FechaInicio"), DateTime::fromQDate(QDate(2026, 3, 2)));
        p.addDate(QStringLiteral("FechaFin"), DateTime::fromQDate(fin));
        p.addString(QStringLiteral("Empresa"), QString::fromLatin1(empresa));
        p.addString(QStringLiteral("Terminal"), QString::fromLatin1(terminal));
        p.addString(QStringLiteral("Mensaje"), QString::fromUtf8(mensaje));
        dm->cargaBitacora(p);
        QStringList filas;
        VelaClientDataSet &ds = dm->cdsBitacoraBio();
        for (ds.first(); !ds.eof(); ds.next()) {
            filas << ds.field(QStringLiteral("WS_FOLIO")).asString() + QLatin1Char('|') +
                         ds.field(QStringLiteral("WS_FECHA"))
                             .asDateTime()
                             .toQDateTime()
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        }
        return filas;
    };
    const struct
    {
        const char *empresa;
        const char *terminal;
        const char *mensaje;
        QDate fin;
        QStringList folios;
    } casos[] = {
        {"",
         "",
         "",
         QDate(2026, 3, 2),
         {QStringLiteral("3|2026-03-02 13:05"), QStringLiteral("2|2026-03-02 08:05"),
          QStringLiteral("1|2026-03-02 07:05")}},
        {"DEMO",
         "1",
         "",
         QDate(2026, 3, 2),
         {QStringLiteral("2|2026-03-02 08:05"), QStringLiteral("1|2026-03-02 07:05")}},
        {"",
         "",
         "registrada",
         QDate(2026, 3, 2),
         {QStringLiteral("3|2026-03-02 13:05"), QStringLiteral("1|2026-03-02 07:05")}},
        // The words are words: "_" and "%" stand for themselves.
        {"", "", "%", QDate(2026, 3, 2), {}},
        {"", "", "Huella_no", QDate(2026, 3, 2), {}},
        {"OTRA", "", "", QDate(2026, 3, 2), {}},
        {"", "", "", QDate(2026, 3, 1), {}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(lee(c.empresa, c.terminal, c.mensaje, c.fin), c.folios)
            << c.empresa << "/" << c.terminal << "/" << c.mensaje;
    }
    // The terminal travels as text but has to be a number; a word is an error and not just a
    // filter that finds nothing.
    EXPECT_THROW(lee("", "uno", "", QDate(2026, 3, 2)), Error);
    // Another company's entries are the administrators' alone.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, WS_MENSAJE) VALUES "
                           "(9, ?, 'OTRA', 'Ajena')"),
            {QDateTime(QDate(2026, 3, 2), QTime(6, 0))});
    EXPECT_EQ(lee("OTRA", "", "", QDate(2026, 3, 2)), QStringList{QStringLiteral("9|2026-03-02 06:00")});
    entraComoUsuario({{643, DerechoConsulta}});
    // Four entries lie in the range by now. With no company named, the limited user gets the three
    // of his own company, and naming the other one throws.
    EXPECT_EQ(lee("", "", "", QDate(2026, 3, 2)).size(), 3);
    EXPECT_THROW(lee("OTRA", "", "", QDate(2026, 3, 2)), Error);
    entraComoUsuario({{643, 0}});
    EXPECT_THROW(lee("", "", "", QDate(2026, 3, 2)), Error);
}

} // namespace cardo

namespace cardo {

TEST_F(CatalogosSistemaTest, newTasksTakeTheServersNumbersAndShowTheirMomentsAndNames)
{
    VelaClientDataSet &tareas = dm->cdsSistTareaCalendario();
    tareas.conectar();
    // A folio of 0 leaves the field untouched. The 77 typed for the second task is not kept: both
    // are sent together and come out as 1 and 2.
    for (const auto &[nombre, folio] : {std::pair{"Nómina", 0}, std::pair{"Constancias", 77}}) {
        tareas.append();
        tareas.field(QStringLiteral("CA_NOMBRE")).setAsString(QString::fromUtf8(nombre));
        tareas.field(QStringLiteral("CA_REPORT")).setAsInteger(1);
        if (folio != 0) {
            tareas.field(QStringLiteral("CA_FOLIO")).setAsInteger(folio);
        }
        tareas.post();
    }
    tareas.enviar();
    ASSERT_EQ(tareas.changeCount(), 0);
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, CA_NOMBRE FROM CALENDARIO ORDER BY CA_FOLIO"),
              (QStringList{QStringLiteral("1|Nómina"), QStringLiteral("2|Constancias")}));
    // The rows hold the numbers they were given: a second save of one goes to its task.
    ASSERT_TRUE(tareas.locate(QStringLiteral("CA_FOLIO"), OleVariant(2)));
    EXPECT_EQ(tareas.field(QStringLiteral("CA_NOMBRE")).asString(), QStringLiteral("Constancias"));
    tareas.edit();
    tareas.field(QStringLiteral("CA_DESCRIP")).setAsString(QStringLiteral("Cada mes"));
    tareas.post();
    tareas.enviar();
    ASSERT_EQ(tareas.changeCount(), 0);
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, CA_DESCRIP FROM CALENDARIO WHERE CA_DESCRIP <> ''"),
              QStringList{QStringLiteral("2|Cada mes")});

    // The moments show the day with its month's name and a 12-hour time, the zero date nothing;
    // who changed the task and its company show by name.
    sqlExec(sistema(),
            QStringLiteral("UPDATE CALENDARIO SET CA_NX_FEC = ?, CA_ULT_FEC = ? WHERE CA_FOLIO = 2"),
            {QDateTime(QDate(2026, 3, 9), QTime(14, 5)), QDateTime(QDate(1899, 12, 30), QTime(8, 0))});
    tareas.refrescar();
    ASSERT_TRUE(tareas.locate(QStringLiteral("CA_FOLIO"), OleVariant(2)));
    EXPECT_EQ(tareas.field(QStringLiteral("CA_NX_FEC")).displayText(),
              QStringLiteral("09/Marzo/2026 02:05:00 PM"));
    // The text offered for editing is empty although the field has a value to show.
    EXPECT_TRUE(tareas.field(QStringLiteral("CA_NX_FEC")).editText().isEmpty());
    EXPECT_TRUE(tareas.field(QStringLiteral("CA_ULT_FEC")).displayText().isEmpty());
    EXPECT_EQ(tareas.field(QStringLiteral("US_DESCRIP")).asString(),
              enSistema("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = 1").value(0));
    EXPECT_EQ(tareas.field(QStringLiteral("CM_NOMBRE")).asString(),
              QStringLiteral("Empresa de Demostración, S.A. de C.V."));
}

} // namespace cardo

namespace cardo {

TEST_F(CatalogosSistemaTest, theSendingsEmailsShowTheirStatusKindAndMomentsOfTheCompanyAlone)
{
    // A second company with its own sending and mail, so that the lists have something to leave
    // out. The mail has no company column in this statement and is tied to one through its
    // sending.
    sqlExec(sistema(), QStringLiteral("INSERT INTO COMPANY (CM_CODIGO, CM_NOMBRE) VALUES ('OTRA', 'Otra')"));
    sqlExec(sistema(), QStringLiteral("INSERT INTO CALENDARIO (CA_FOLIO, CA_NOMBRE, CM_CODIGO) VALUES "
                                      "(1, 'Nómina', 'DEMO'), (2, 'Ajena', 'OTRA')"));
    sqlExec(sistema(),
            QStringLiteral(
                "INSERT INTO CAL_EMAIL (EE_FOLIO, CA_FOLIO, EE_TO, EE_SUBTYPE, EE_STATUS, EE_FEC_IN, "
                "EE_FEC_OUT) VALUES (1, 1, 'rh@demo.mx', 1, 2, ?, NULL), (2, 2, 'x@otra.mx', 0, 1, ?, ?)"),
            {QDateTime(QDate(2026, 3, 9), QTime(9, 30)), QDateTime(QDate(2026, 3, 9), QTime(9, 0)),
             QDateTime(QDate(2026, 3, 9), QTime(9, 1))});
    const auto correos = [this] {
        QStringList filas;
        VelaClientDataSet &ds = dm->cdsSistEnvioEmail();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (const char *campo : {"EE_TO", "EE_STATUS", "EE_SUBTYPE", "EE_FEC_IN", "EE_FEC_OUT"}) {
                celdas << ds.field(QString::fromLatin1(campo)).displayText();
            }
            filas << celdas.join(u'|');
        }
        return filas;
    };
    // Status 2 reads "Error Al Enviar" and subtype 1 reads "HTML"; the line ends in a bar because
    // the mail has no moment of leaving.
    const QStringList esperados{QStringLiteral("rh@demo.mx|Error Al Enviar|HTML|09/Marzo/2026 09:30:00 AM|")};
    dm->cdsSistEnvioEmail().conectar();
    EXPECT_EQ(correos(), esperados);
    // The second way to the same list, with no parameters, must apply the same limit to the
    // company.
    dm->refrescarBitacoraCorreos(VelaParams());
    EXPECT_EQ(correos(), esperados);
    entraComoUsuario({{755, 0}});
    EXPECT_THROW(dm->cdsSistEnvioEmail().conectar(), Error);
}

} // namespace cardo

namespace cardo {

namespace {

// The parameter list of a sending as the wizards build it.
VelaParams envioParametros(int folio, const QString &nombre, int suscribir, int frecuencia = 1)
{
    // Folio 0 asks for a new sending and any other number changes that one; suscribir names the
    // user to subscribe, with 0 for none. A caller changes a single value by adding the same name
    // again, since the later value is the one that counts.
    VelaParams p;
    p.addInteger(QStringLiteral("Folio"), folio);
    p.addString(QStringLiteral("Nombre"), nombre);
    p.addString(QStringLiteral("Descripcion"), nombre);
    p.addString(QStringLiteral("Empresa"), QStringLiteral("DEMO"));
    p.addString(QStringLiteral("Activo"), QStringLiteral("S"));
    p.addInteger(QStringLiteral("ReporteEmpleados"), 0);
    p.addString(QStringLiteral("Reportes"), QStringLiteral("5"));
    p.addString(QStringLiteral("SalidaArchivo"), QString());
    p.addInteger(QStringLiteral("Salida"), 0);
    p.addString(QStringLiteral("Evaluar"), QStringLiteral("S"));
    p.addInteger(QStringLiteral("Usuario"), 1);
    p.addInteger(QStringLiteral("SuscribirUsuario"), suscribir);
    p.addDate(QStringLiteral("FechaModifico"), DateTime::fromQDate(QDate(2026, 3, 9)));
    p.addDateTime(QStringLiteral("FechaInicio"),
                  DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 9), QTime(7, 30))));
    p.addString(QStringLiteral("Hora"), QStringLiteral("0730"));
    p.addInteger(QStringLiteral("Frecuencia"), frecuencia);
    p.addInteger(QStringLiteral("Recurrencia"), 2);
    p.addString(QStringLiteral("Meses"), QString());
    p.addString(QStringLiteral("DiasMes"), QString());
    p.addString(QStringLiteral("SemanaMes"), QString());
    p.addString(QStringLiteral("Dias"), QStringLiteral("2,4"));
    p.addInteger(QStringLiteral("TipoMes"), 0);
    // The zero date stands for no special date.
    p.addDate(QStringLiteral("FechaEspecial"), DateTime::fromQDate(QDate(1899, 12, 30)));
    p.addString(QStringLiteral("EnvioNotificacion"), QStringLiteral("N"));
    return p;
}

} // namespace

TEST_F(CatalogosSistemaTest, aWizardsSendingIsStoredWithItsUserAndItsMembersMakeTheReportsTree)
{
    QString error;
    // Folio 0 must come back as number 1 in the emptied table, with user 2 as its one active
    // member.
    ASSERT_TRUE(dm->agregarTareaCalendarioReportes(envioParametros(0, QStringLiteral("Activos"), 2), error))
        << error.toStdString();
    EXPECT_EQ(
        enSistema("SELECT CA_FOLIO, CA_NOMBRE, CA_REPORT, CA_FREC, CA_HORA, CA_RECUR, CA_DOWS, CA_MES_ON, "
                  "RU_VACIO, CA_US_CHG FROM CALENDARIO"),
        QStringList{QStringLiteral("1|Activos|5|1|0730|2|2,4|0|N|1")});
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, US_CODIGO, RU_ACTIVO FROM CAL_USUARIO"),
              QStringList{QStringLiteral("1|2|S")});
    // Stored again under its number, the same sending changes.
    VelaParams otra = envioParametros(1, QStringLiteral("Activos lunes"), 0);
    // Takes the place of the "2,4" that the helper put in, as the stored "2" confirms.
    otra.addString(QStringLiteral("Dias"), QStringLiteral("2"));
    ASSERT_TRUE(dm->agregarTareaCalendarioReportes(otra, error)) << error.toStdString();
    EXPECT_EQ(enSistema("SELECT CA_FOLIO, CA_NOMBRE, CA_DOWS FROM CALENDARIO"),
              QStringList{QStringLiteral("1|Activos lunes|2")});
    // A list the sending cannot hold is refused with the server's message, nothing stored.
    VelaParams mala = envioParametros(0, QStringLiteral("Mala"), 0);
    // The list is refused because of the 9. The error text must quote the whole list, and the
    // count shows that the sending itself was not stored without its days.
    mala.addString(QStringLiteral("Dias"), QStringLiteral("2,9"));
    EXPECT_FALSE(dm->agregarTareaCalendarioReportes(mala, error));
    EXPECT_TRUE(error.contains(QStringLiteral("2,9"))) << error.toStdString();
    EXPECT_EQ(enSistema("SELECT COUNT(*) FROM CALENDARIO"), QStringList{QStringLiteral("1")});

    // A role with its users and a direct user: the rows of the report's tree.
    dm->cdsSistTareaCalendario().conectar();
    ASSERT_TRUE(dm->cdsSistTareaCalendario().locate(QStringLiteral("CA_FOLIO"), OleVariant(1)));
    // Adds the role beside user 2, who was subscribed by the wizard, so the sending has two
    // members.
    dm->descargaListaRolesCalendario({QStringLiteral("RH = Recursos Humanos")}, {true});
    // In this mode nothing is removed and the members are counted: one user and one role make 2.
    // The removing modes further down return how many are left.
    EXPECT_EQ(dm->eliminarUsuariosRolesCalendario(DmSistema::kCuentaCalendario, 1), 2);
    // The tree is read for this report, the same 5 that the helper puts in Reportes.
    dm->codigoReporte = QStringLiteral("5");
    VelaClientDataSet &arbol = dm->cdsSuscripCalendarioReportes();
    arbol.refrescar();
    QStringList filas;
    for (arbol.first(); !arbol.eof(); arbol.next()) {
        QStringList celdas;
        for (const char *campo : {"ORDEN", "CA_FOLIO", "CA_FREC", "RO_CODIGO", "US_CODIGO"}) {
            celdas << arbol.field(QString::fromLatin1(campo)).displayText();
        }
        filas << celdas.join(u'|');
    }
    const QStringList rh =
        enSistema("SELECT US_CODIGO FROM USER_ROL WHERE RO_CODIGO = 'RH' ORDER BY US_CODIGO");
    // Without at least one user in the role, the comparison below would say nothing about how a
    // role is spread over its users.
    ASSERT_FALSE(rh.isEmpty());
    // The direct user comes first with an empty role, then the users of the role in order of code.
    // The number is the current size plus one, so the first of them gets 2.
    QStringList esperadas{QStringLiteral("1|1|Semanal||2")};
    for (const QString &u : rh) {
        esperadas << QStringLiteral("%1|1|Semanal|RH|%2").arg(esperadas.size() + 1).arg(u);
    }
    EXPECT_EQ(filas, esperadas);
    // Removing the user and the role leaves the sending without members.
    EXPECT_EQ(dm->eliminarUsuariosRolesCalendario(DmSistema::kQuitaUsuarioCalendario, 1, 2), 1);
    EXPECT_EQ(dm->eliminarUsuariosRolesCalendario(DmSistema::kQuitaRolCalendario, 1, 0, QStringLiteral("RH")),
              0);
    arbol.refrescar();
    // The sending keeps one row with user 0, so it can still be seen in the tree with no members.
    EXPECT_EQ(arbol.recordCount(), 1);
    EXPECT_EQ(arbol.field(QStringLiteral("US_CODIGO")).asInteger(), 0);
}

// Each case lacks one particular bit and tries one write, and the state of the three tables must
// be the same afterwards. The last part is the counterpart: a write that succeeds because the
// missing bit comes from another right.
TEST_F(CatalogosSistemaTest, theSendingsWritesAreRefusedWithoutTheirRightsAndChangeNothing)
{
    constexpr int kDerechoEmpresasPrueba = SistemaModule::kDerechoEmpresas;
    QString error;
    ASSERT_TRUE(dm->agregarTareaCalendarioReportes(envioParametros(0, QStringLiteral("Activos"), 1), error));
    const auto estado = [this] {
        // The letters U and R mark the table a line came from, so a user and a role row cannot be
        // mistaken for each other in the joined list.
        return enSistema("SELECT CA_FOLIO, CA_NOMBRE FROM CALENDARIO") +
               enSistema("SELECT 'U', US_CODIGO, RU_ACTIVO FROM CAL_USUARIO") +
               enSistema("SELECT 'R', RO_CODIGO FROM CAL_ROL");
    };
    const QStringList antes = estado();
    const struct
    {
        const char *caso;
        std::initializer_list<std::pair<int, int>> derechos;
        // Takes the module as an argument, because the sign-in of each case builds a new one after
        // this table was written.
        std::function<void(DmSistema &)> escritura;
    } casos[] = {
        {"a new sending without the add bit",
         {{755, DerechoConsulta | DerechoModifica}},
         [](DmSistema &d) {
             QString e;
             if (!d.agregarTareaCalendarioReportes(envioParametros(0, QStringLiteral("Otra"), 0), e)) {
                 // The wizard's call reports a refusal through its result and a text. Turning that
                 // into an Error lets one EXPECT_THROW serve all the cases.
                 throw Error(e);
             }
         }},
        {"a changed sending without the change bit",
         {{755, DerechoConsulta | DerechoAlta}},
         [](DmSistema &d) {
             QString e;
             if (!d.agregarTareaCalendarioReportes(envioParametros(1, QStringLiteral("Otra"), 0), e)) {
                 throw Error(e);
             }
         }},
        {"another user subscribed by the wizard without the right to subscribe others",
         {{755, DerechoConsulta | DerechoAlta}},
         [](DmSistema &d) {
             QString e;
             // The add bit is there, so the reason left is user 1, who is not the one signed in.
             // Nothing may be stored at all, neither the member nor the sending.
             if (!d.agregarTareaCalendarioReportes(envioParametros(0, QStringLiteral("Otra"), 1), e)) {
                 throw Error(e);
             }
         }},
        {"users without bit 64",
         {{755, DerechoConsulta | 32}, {528, DerechoConsulta}},
         [](DmSistema &d) {
             d.cdsSistTareaCalendario().conectar();
             // 528 is granted here, so the refusal can be put down to bit 64 alone.
             d.descargaListaUsuariosCalendario({QStringLiteral("2 = Usuario")}, {true});
         }},
        {"roles without bit 32",
         {{755, DerechoConsulta | 64}},
         [](DmSistema &d) {
             d.cdsSistTareaCalendario().conectar();
             d.descargaListaRolesCalendario({QStringLiteral("RH = Recursos Humanos")}, {true});
         }},
        {"another user with bit 64 but without the right to subscribe others",
         {{755, DerechoConsulta | 64}},
         [](DmSistema &d) {
             d.cdsSistTareaCalendario().conectar();
             d.descargaListaUsuariosCalendario({QStringLiteral("1 = Administrador")}, {false});
         }},
        {"a member removed without its bit",
         {{755, DerechoConsulta | 32}},
         [](DmSistema &d) { d.eliminarUsuariosRolesCalendario(DmSistema::kQuitaUsuarioCalendario, 1, 1); }},
    };
    // The list of sendings shows who changed each and its company: the users' and companies' names.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 204, DerechoConsulta);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), kDerechoEmpresasPrueba, DerechoConsulta);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Masks outlive a sign-in, so the three rights used by the cases are cleared first;
        // otherwise one case could pass on a bit granted by the one before.
        for (const int numero : {528, 755, 763}) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero, 0);
        }
        entraComoUsuario(c.derechos);
        EXPECT_THROW(c.escritura(*dm), Error);
        EXPECT_EQ(estado(), antes);
    }
    // The company sendings' right gives the members' bits too.
    for (const int numero : {528, 755, 763}) {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero, 0);
    }
    // Bit 64 is missing in 755 and present in 763. 528 stays at 0, which does not matter here
    // since the user adds himself.
    entraComoUsuario({{755, DerechoConsulta}, {763, 64}});
    dm->cdsSistTareaCalendario().conectar();
    dm->descargaListaUsuariosCalendario({QStringLiteral("2 = Usuario")}, {true});
    // The last column is the user who made the change: the first row keeps the administrator, and
    // the new one has the limited user.
    EXPECT_EQ(enSistema("SELECT US_CODIGO, RU_ACTIVO, RU_US_CHG FROM CAL_USUARIO ORDER BY US_CODIGO"),
              (QStringList{QStringLiteral("1|S|1"), QStringLiteral("2|S|2")}));
}

} // namespace cardo
