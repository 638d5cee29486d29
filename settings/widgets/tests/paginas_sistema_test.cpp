/*
 * Drives the settings dialogs for devices, self-service data and additional fields through their
 * own widgets, then checks the outcome both on screen and in the tables by plain SQL. The base
 * fixture signs in, connects the shared global data module and hands out a context of lambdas from
 * which a test builds its DatosSistema; the pages work over that object. A derived fixture clears
 * the additional-field definitions first. Modal forms and messages are answered by a ModalScript
 * or DialogScript, which must be in place before the call that opens them. Saved values are read
 * back through a newly built DatosSistema, so nothing left in memory by the saving page can
 * satisfy the check.
 */
#include "settings/widgets/campos_cfg.h"
#include "settings/widgets/edit_clasificacion.h"
#include "settings/widgets/global_dispositivos.h"
#include "settings/widgets/global_mis_datos.h"
#include "settings/widgets/sist_globales.h"
#include "settings/widgets/vela_db_check_sn.h"

#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/derechos_acceso.h"
#include "settings/datos_sistema.h"
#include "settings/dm_global.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace cardo {

// The settings pages that keep their data in the system data, against the stand-in server in
// this process, signed in as the administrator of the demo company.
class PaginasSistemaTest : public EndToEndTest
{
protected:
    // The order counts: the base set-up comes first, then the sign-in, and the global module is
    // connected last, so a test body starts with a session and a connected module.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // Fills the object that tieneDerecho() consults, so pages built with that function open
        // without restrictions. A test about a missing right passes its own lambda instead.
        derechos.todosLosDerechos();
        global = std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [] { return demoAdmin(); });
        global->conectar();
    }

    // Fixed answers to what DatosSistema asks about the session: company DEMO, active group 1 and
    // false for every global boolean. It is returned by value, so a test can replace one entry in
    // its copy, as the one for group 2 does.
    static ContextoSistema contexto()
    {
        ContextoSistema c;
        c.empresa = [] { return demoAdmin(); };
        c.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
        c.grupoActivo = [] { return 1; };
        c.globalBooleano = [](int) { return false; };
        return c;
    }

    // The lambda captures this and reads the live derechos member, so a change of rights is seen
    // at the next call and the function must not outlive the fixture.
    BaseGlobal::TieneDerecho tieneDerecho()
    {
        return [this](int indice, int bit) { return derechos.tieneDerecho(indice, bit); };
    }

    // The rows of a query as "a|b|c" lines joined with ";".
    static QString paginasSistemaFilas(const QSqlDatabase &db, const QString &sql)
    {
        // A row holding DEMO, KIOSCO1 and 4 becomes "DEMO|KIOSCO1|4". No rows give an empty
        // string, and so does a single row whose one column is NULL or empty, so use COUNT(*)
        // where that difference matters. The rows come in the order of the query; a check over
        // several rows needs its own ORDER BY.
        QSqlQuery q = sqlExec(db, sql);
        QStringList filas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                valores.append(q.value(i).toString());
            }
            filas.append(valores.join(QLatin1Char('|')));
        }
        return filas.join(QLatin1Char(';'));
    }

    // Joins the item texts in list order, so one comparison covers content, order and number of
    // items. An empty list gives an empty string.
    static QString paginasSistemaTextos(const QListWidget *lista)
    {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i) {
            textos.append(lista->item(i)->text());
        }
        return textos.join(QLatin1Char('|'));
    }

    // Leaves five known devices and no assignments, whatever the demo data held. Type 0 shows on
    // tab 0, type 1 on tab 1 and type 4 on tab 3; type 3 is there to prove that a device without a
    // tab is left out.
    void siembraDispositivos()
    {
        // These devices only: the demo's stations and gatehouse go.
        for (const char *tabla : {"CAF_CALEND", "CAF_CONFIG", "DISXCOM", "DISPOSIT"}) {
            // DISPOSIT is emptied last, after the tables named before it, so that no assignment in
            // DISXCOM is left pointing at a deleted device. A table name can't be a bound
            // parameter, hence the text substitution.
            sqlExec(sistema(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        for (const char *fila : {"'RELOJ1', 0, 'Reloj de entrada', 0", "'RELOJ2', 0, 'Reloj de planta', 0",
                                 "'CAF01', 1, 'Comedor', 2", "'OTRO1', 3, 'Otro equipo', 0",
                                 "'KIOSCO1', 4, 'Kiosco del comedor', 0"}) {
            // Each entry is a ready piece of SQL with its own quotes, in the order of the column
            // list: name, type, description, status.
            sqlExec(
                sistema(),
                QStringLiteral("INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS) VALUES (%1)")
                    .arg(QString::fromLatin1(fila)));
        }
    }

    // Read through the function from tieneDerecho() whenever a page asks for a right.
    DerechosAcceso derechos;
    // Held by pointer because it is built in SetUp(), after the sign-in. The pages receive a
    // reference to it; being locals of the test body, they are gone before the fixture releases
    // it.
    std::unique_ptr<DmGlobal> global;
};

// Three rounds over the same tables: assign a device, save without changes, take the device back.
// Each round has its own data object and page in an inner scope, so what a later round shows must
// have come from the database.
TEST_F(PaginasSistemaTest, devicesMovedToTheAssignedListAreSavedAndReadBack)
{
    siembraDispositivos();
    // Expected texts of both lists on one tab. Tabs that a call leaves out are not checked.
    struct Caso
    {
        int tab;
        const char *disponibles;
        const char *asignados;
    };
    const auto revisa = [](const GlobalDispositivos &pagina, std::initializer_list<Caso> casos) {
        for (const Caso &c : casos) {
            // Puts the tab index in the failure output; the expectations sit on the same lines for
            // every case, so without it the failing tab would be unknown.
            SCOPED_TRACE(c.tab);
            EXPECT_EQ(paginasSistemaTextos(pagina.disponibles(c.tab)), QString::fromUtf8(c.disponibles));
            EXPECT_EQ(paginasSistemaTextos(pagina.asignados(c.tab)), QString::fromUtf8(c.asignados));
        }
    };
    {
        DatosSistema datos(contexto());
        GlobalDispositivos pagina(*global, tieneDerecho(), datos);
        pagina.show();
        EXPECT_EQ(pagina.paginas()->currentIndex(), 0);
        EXPECT_EQ(pagina.paginas()->tabText(4), QStringLiteral("Var Eridu"));
        // Type 3 has no tab: OTRO1 is nowhere.
        revisa(pagina, {{0, "RELOJ1=Reloj de entrada|RELOJ2=Reloj de planta", ""},
                        {1, "CAF01=Comedor", ""},
                        {2, "", ""},
                        {3, "KIOSCO1=Kiosco del comedor", ""},
                        {4, "", ""}});
        // The row is selected first because the button moves the selected device. Button names
        // count from one and tabs from zero, so Escoger4 belongs to tab 3. The click works
        // although tab 0 is the current one: click() needs an enabled button, not a visible one.
        pagina.disponibles(3)->setCurrentRow(0);
        pagina.findChild<QAbstractButton *>(QStringLiteral("Escoger4"))->click();
        revisa(pagina, {{3, "", "KIOSCO1=Kiosco del comedor"}});
        pagina.ok()->click();
        EXPECT_EQ(pagina.lastAction(), BaseGlobal::kGuardado);
        EXPECT_FALSE(pagina.isVisible());
    }
    // The row carries the company code from the context and the device's own type, 4, not the
    // index of its tab, 3.
    EXPECT_EQ(
        paginasSistemaFilas(sistema(), QStringLiteral("SELECT CM_CODIGO, DI_NOMBRE, DI_TIPO FROM DISXCOM")),
        QStringLiteral("DEMO|KIOSCO1|4"));
    {
        DatosSistema datos(contexto());
        GlobalDispositivos pagina(*global, tieneDerecho(), datos);
        pagina.show();
        // No clock assigned: the company keeps using them all.
        revisa(pagina, {{0, "RELOJ1=Reloj de entrada|RELOJ2=Reloj de planta", ""},
                        {3, "", "KIOSCO1=Kiosco del comedor"}});
        // Saved again as it is: the assignment stays.
        pagina.ok()->click();
        EXPECT_EQ(pagina.lastAction(), BaseGlobal::kGuardado);
    }
    // Still exactly one row: a save that inserted the assignment again would give two, joined with
    // ";".
    EXPECT_EQ(
        paginasSistemaFilas(sistema(), QStringLiteral("SELECT CM_CODIGO, DI_NOMBRE, DI_TIPO FROM DISXCOM")),
        QStringLiteral("DEMO|KIOSCO1|4"));
    {
        DatosSistema datos(contexto());
        GlobalDispositivos pagina(*global, tieneDerecho(), datos);
        pagina.show();
        pagina.asignados(3)->setCurrentRow(0);
        pagina.findChild<QAbstractButton *>(QStringLiteral("Rechazar4"))->click();
        pagina.ok()->click();
        EXPECT_EQ(pagina.lastAction(), BaseGlobal::kGuardado);
    }
    EXPECT_EQ(paginasSistemaFilas(sistema(), QStringLiteral("SELECT DI_NOMBRE FROM DISXCOM")), QString());
}

// Goes past the page and sends a hand-made delta, so that the check under test is the one on the
// server.
TEST_F(PaginasSistemaTest, theServerRefusesAnAssignmentOfAnotherCompany)
{
    siembraDispositivos();
    DatosSistema datos(contexto());
    // Loads the device lists before the row is appended to the assigned ones.
    datos.getListaDispositivos();
    VelaClientDataSet &asignados = datos.cdsLstDispAsignados();
    asignados.append();
    asignados.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("OTRA"));
    asignados.field(QStringLiteral("DI_NOMBRE")).setAsString(QStringLiteral("RELOJ1"));
    asignados.field(QStringLiteral("DI_TIPO")).setAsInteger(0);
    asignados.post();
    int errores = 0;
    try {
        // The refusal is expected as an Error, so reaching the line after the call is the failure.
        // The value of errores is not looked at.
        APIClienteSistema::getSingleton().grabaGlobalLstDispositivos(demoAdmin(), asignados.deltaNull(),
                                                                     errores);
        ADD_FAILURE() << "accepted";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("deben ser de la empresa DEMO")))
            << error.message().toStdString();
    }
    // The seeding left the table empty, so zero means that the refused row was not stored.
    EXPECT_EQ(paginasSistemaFilas(sistema(), QStringLiteral("SELECT COUNT(*) FROM DISXCOM")),
              QStringLiteral("0"));
}

TEST_F(PaginasSistemaTest, anAssignedDeviceMissingFromTheCatalogueStopsTheLoading)
{
    siembraDispositivos();
    DatosSistema datos(contexto());
    // Read now, the catalogue in memory holds just the seeded devices. RELOJ9 is inserted
    // afterwards, so the assignment names a device the catalogue lacks; loaded after the inserts,
    // it would know RELOJ9 and there would be no message to test.
    datos.cdsSistLstDispositivos().conectar();
    // A device that the catalogue read before does not know.
    sqlExec(sistema(),
            QStringLiteral(
                "INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP) VALUES ('RELOJ9', 0, 'Nuevo')"));
    sqlExec(
        sistema(),
        QStringLiteral("INSERT INTO DISXCOM (CM_CODIGO, DI_NOMBRE, DI_TIPO) VALUES ('DEMO', 'RELOJ9', 0)"));
    // In place before the page is built and shown, since the message comes up while the page
    // loads.
    DialogScript script;
    script.answer(mrOk);
    GlobalDispositivos pagina(*global, tieneDerecho(), datos);
    pagina.show();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.contains(QString::fromUtf8("No se encontró DispositivoRELOJ9")))
        << script.shown()[0].mensaje.toStdString();
    // The unknown device does not reach the list, even though its row exists in DISXCOM.
    EXPECT_EQ(pagina.asignados(0)->count(), 0);
}

TEST_F(PaginasSistemaTest, selfServiceChangesAreSavedAndReadBack)
{
    {
        DatosSistema datos(contexto());
        GlobalMisDatos pagina(*global, tieneDerecho(), datos);
        pagina.show();
        EXPECT_EQ(pagina.windowTitle(), QString::fromUtf8("Configuración Var Eridu"));
        EXPECT_TRUE(pagina.empresa()->count() > 0);
        EXPECT_EQ(pagina.limite()->value(), 60.0);
        // Key events go to the field as a user's would, so the window is made active, the focus is
        // set and the pending events are processed before any typing.
        QApplication::setActiveWindow(&pagina);
        pagina.limite()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // With the old text selected, the keys replace it: 60 becomes 90 rather than having 90
        // typed into it.
        pagina.limite()->selectAll();
        QTest::keyClicks(pagina.limite(), QStringLiteral("90"));
        // Takes the focus away from the limit, so that its focus-out handling has run before the
        // page is saved.
        pagina.raiz()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // The box starts unchecked, so one click turns it on; the table then holds S in
        // KW_GET_NIP.
        pagina.pedirNip()->click();
        pagina.raiz()->setText(QStringLiteral("https://kiosco.demo/"));
        // The carousel's pages are changed through the dataset instead of the grid. It belongs to
        // the same data object as the page, so the OK button saves these changes along with the
        // widgets.
        VelaClientDataSet &info = datos.cdsCarruselesInfo();
        ASSERT_EQ(info.recordCount(), 1);
        info.edit();
        info.field(QStringLiteral("KI_URL")).setAsString(QStringLiteral("https://intranet.demo/avisos"));
        info.field(QStringLiteral("KI_REFRESH")).setAsString(QStringLiteral("S"));
        info.post();
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
    }
    EXPECT_EQ(
        paginasSistemaFilas(
            sistema(), QStringLiteral("SELECT KW_TIM_DAT, KW_GET_NIP FROM KSHOW WHERE KW_CODIGO = 'MDATOS'")),
        QStringLiteral("90|S"));
    EXPECT_EQ(
        paginasSistemaFilas(sistema(), QStringLiteral("SELECT KI_ORDEN, KI_URL, KI_REFRESH FROM KSHOWINF")),
        QStringLiteral("1|https://intranet.demo/avisos|S"));
    // A second data object and page, reading from the server. The root address is verified here,
    // as the queries above do not cover it.
    DatosSistema datos(contexto());
    GlobalMisDatos pagina(*global, tieneDerecho(), datos);
    pagina.show();
    EXPECT_EQ(pagina.limite()->value(), 90.0);
    EXPECT_TRUE(pagina.pedirNip()->isChecked());
    EXPECT_EQ(pagina.raiz()->text(), QStringLiteral("https://kiosco.demo/"));
    EXPECT_EQ(datos.cdsCarruselesInfo().field(QStringLiteral("KI_URL")).asString(),
              QStringLiteral("https://intranet.demo/avisos"));
}

TEST_F(PaginasSistemaTest, aLowerCaseRefreshIsRefusedAndNothingIsSaved)
{
    DatosSistema datos(contexto());
    GlobalMisDatos pagina(*global, tieneDerecho(), datos);
    pagina.show();
    pagina.raiz()->setText(QStringLiteral("https://otro/"));
    // The record is left in edit mode, without post(): the OK click meets the pending change, and
    // the single message is raised during that click.
    VelaClientDataSet &info = datos.cdsCarruselesInfo();
    info.edit();
    info.field(QStringLiteral("KI_REFRESH")).setAsString(QStringLiteral("s"));
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.contains(
        QString::fromUtf8("El valor de Refrescar sólo puede ser 'S' ó 'N' mayúsculas")))
        << script.shown()[0].mensaje.toStdString();
    EXPECT_TRUE(pagina.isVisible());
    // The stored N is untouched, and the page stays open for the user to correct the letter.
    EXPECT_EQ(paginasSistemaFilas(sistema(), QStringLiteral("SELECT KI_REFRESH FROM KSHOWINF")),
              QStringLiteral("N"));
    // Code 52 holds the root address. Although the new address was acceptable in itself, it was
    // not stored either: one refused value holds back the whole page. The empty text stands for no
    // row or for an empty value.
    EXPECT_EQ(
        paginasSistemaFilas(sistema(), QStringLiteral("SELECT KG_VALOR FROM KGLOBAL WHERE KG_CODIGO = 52")),
        QString());
}

TEST_F(PaginasSistemaTest, cancellingDiscardsThePagesAndAThirdPageCannotBeAdded)
{
    DatosSistema datos(contexto());
    // Taken outside the inner block because the dataset belongs to datos and is examined again
    // after the page is gone.
    VelaClientDataSet &info = datos.cdsCarruselesInfo();
    {
        GlobalMisDatos pagina(*global, tieneDerecho(), datos);
        pagina.show();
        info.edit();
        info.field(QStringLiteral("KI_URL")).setAsString(QStringLiteral("https://descartada/"));
        info.post();
        info.append();
        // The new record is numbered by the dataset itself: with one page present, the appended
        // one gets 2.
        EXPECT_EQ(info.field(QStringLiteral("KI_ORDEN")).asInteger(), 2);
        info.post();
        // Two pages is the limit. The third append is stopped by an exception and the count stays
        // at 2.
        EXPECT_THROW(info.append(), SilentAbort);
        EXPECT_EQ(info.recordCount(), 2);
        // Both changes were already posted to the dataset, so cancelling has to undo posted
        // records and not just an open edit: the address goes back to empty and the second page
        // disappears.
        pagina.cancelar()->click();
        EXPECT_EQ(pagina.lastAction(), BaseGlobal::kCancelado);
    }
    EXPECT_EQ(info.recordCount(), 1);
    EXPECT_EQ(info.field(QStringLiteral("KI_URL")).asString(), QString());
    EXPECT_EQ(paginasSistemaFilas(sistema(), QStringLiteral("SELECT KI_ORDEN, KI_URL FROM KSHOWINF")),
              QStringLiteral("1|"));
}

TEST_F(PaginasSistemaTest, withoutTheSelfServiceCarouselTheUserIsToldAndTheRootAddressStillShows)
{
    sqlExec(sistema(), QStringLiteral("DELETE FROM KSHOWINF"));
    sqlExec(sistema(), QStringLiteral("DELETE FROM KSHOW"));
    // The root address lives in KGLOBAL, apart from the carousel tables, which is why it can still
    // be shown when those are empty.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO KGLOBAL (KG_CODIGO, KG_VALOR) VALUES (52, 'http://raiz/')"));
    DatosSistema datos(contexto());
    DialogScript script;
    script.answer(mrOk);
    GlobalMisDatos pagina(*global, tieneDerecho(), datos);
    pagina.show();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Configuración de Var Eridu"));
    // The whole text is compared, spacing and punctuation included, so any rewording of the
    // message must be made here too.
    EXPECT_EQ(script.shown()[0].mensaje,
              QString::fromUtf8(
                  "La configuración de Var Eridu no está inicializada , favor de inicializar Datos de "
                  "Comparte en CardoCFG"));
    // With no carousel to show, the dataset is left closed. Code that uses it after this message
    // has to allow for that.
    EXPECT_FALSE(datos.cdsCarruseles().isActive());
    EXPECT_EQ(pagina.raiz()->text(), QStringLiteral("http://raiz/"));
}

// ---- Additional fields ----

class CamposCfgTest : public PaginasSistemaTest
{
protected:
    // A company that has not used its additional fields yet: no group, every column free.
    void SetUp() override
    {
        PaginasSistemaTest::SetUp();
        sqlExec(demo(), QStringLiteral("DELETE FROM GRUPO_AD"));
        // The rows of CAMPO_AD stay; just their use is cleared. An empty GX_CODIGO marks a column
        // as free, and the queries in these tests count used fields by that rule.
        sqlExec(demo(), QStringLiteral("UPDATE CAMPO_AD SET GX_CODIGO = '', CX_TITULO = '', CX_POSICIO = 0, "
                                       "CX_DEFAULT = ''"));
    }

    // Chooses the available field of that column through the field dialog, which the action
    // answers.
    static void camposCfgEscoge(CamposCfg &dlg, const QString &columna)
    {
        // Items are matched by the column name kept as their object, not by the visible text. If
        // no item matches, the selection stays as it was and escoger() acts on that, so the name
        // must be one that is still available.
        VelaSmartListBox *lista = dlg.lbDisponibles();
        for (int i = 0; i < lista->count(); ++i) {
            if (VelaSmartListBox::objeto(lista->item(i)).toString() == columna) {
                lista->setCurrentRow(i);
                break;
            }
        }
        dlg.smartLists()->escoger();
    }

    // Builds the action that fills in and accepts the field dialog. The texts are captured by
    // value, as the action runs later; excede is a plain pointer, so its target must outlive the
    // dialog. The cast is unchecked: use it just where the next modal form is a CampoEdit.
    static ModalScript::Action camposCfgCampo(const QString &letrero, const QString &valor,
                                              bool *excede = nullptr)
    {
        return [letrero, valor, excede](QDialog &form) {
            auto &e = static_cast<CampoEdit &>(form);
            // Read before the OK click, because isVisible() is false for every child once the
            // dialog has closed.
            if (excede != nullptr) {
                *excede = e.excede()->isVisible();
            }
            e.letrero()->setText(letrero);
            e.formulaTexto()->setText(valor);
            e.ok()->click();
        };
    }

    // The dialog over the stored definitions, shown.
    static void camposCfgAbre(DatosSistema &datos, CamposCfg &dlg)
    {
        // Loads straight into the dialog's own lists, and does so before show(), so that they are
        // full when the dialog appears.
        datos.cargaCamposAdicionales(dlg.campos(), dlg.clasificaciones(), false);
        dlg.show();
    }

    // The script lives for the length of the click, which comes back once the form has closed, so
    // the group is already in the dialog on return.
    static void camposCfgAgregaGrupo(CamposCfg &dlg, const QString &codigo, const QString &nombre)
    {
        ModalScript script;
        script.answer([codigo, nombre](QDialog &form) {
            auto &e = static_cast<EditClasificacion &>(form);
            e.codigo()->setText(codigo);
            e.descripcion()->setText(nombre);
            e.ok()->click();
        });
        dlg.boton("btnAgregarGrupo")->click();
    }
};

TEST_F(CamposCfgTest, aConfiguredFieldIsSavedAndReadBack)
{
    {
        DatosSistema datos(contexto());
        ListaCampos campos;
        ListaClasificaciones grupos;
        datos.cargaCamposAdicionales(campos, grupos, false);
        // The count covers all the columns, used or free, which is why it is 72 both here and
        // after one of them has been configured.
        EXPECT_EQ(campos.count(), 72);
        EXPECT_EQ(grupos.count(), 0);
        CamposCfg dlg(datos, tieneDerecho(), {});
        dlg.campos() = campos;
        dlg.clasificaciones() = grupos;
        dlg.show();
        EXPECT_EQ(dlg.lbDisponibles()->count(), 72);
        {
            // No classification yet: the choice is refused.
            DialogScript mensajes;
            mensajes.answer(mrOk);
            // No ModalScript is set up because the field dialog must not open: without a group to
            // hold the field, a message is the whole answer.
            camposCfgEscoge(dlg, QStringLiteral("CB_G_TEX_1"));
            ASSERT_EQ(mensajes.shown().size(), 1u);
            EXPECT_EQ(mensajes.shown()[0].mensaje,
                      QString::fromUtf8("Se tiene que dar de Alta por lo Menos una Clasificación"));
            EXPECT_EQ(dlg.lbDisponibles()->count(), 72);
        }
        camposCfgAgregaGrupo(dlg, QStringLiteral("PERS"), QStringLiteral("Personales"));
        ASSERT_EQ(dlg.lbGrupos()->count(), 1);
        {
            ModalScript script;
            script.answer(camposCfgCampo(QStringLiteral("Talla de camisa"), QStringLiteral("M")));
            camposCfgEscoge(dlg, QStringLiteral("CB_G_TEX_1"));
        }
        // A chosen field shows its caption followed by its kind and number, so column CB_G_TEX_1
        // reads "( Texto # 1 )". It leaves the available list, which drops from 72 to 71.
        EXPECT_EQ(paginasSistemaTextos(dlg.lbEscogidos()), QStringLiteral("Talla de camisa ( Texto # 1 )"));
        EXPECT_EQ(dlg.lbDisponibles()->count(), 71);
        // No message is expected. The queued answer lets an unexpected one be closed, so the test
        // fails with its text instead of waiting.
        DialogScript mensajes;
        mensajes.answer(mrOk);
        dlg.ok()->click();
        // The text after << is evaluated just when the expectation fails, so at(0) is not called
        // on an empty list.
        EXPECT_TRUE(mensajes.shown().empty()) << mensajes.shown().at(0).mensaje.toStdString();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(
        paginasSistemaFilas(demo(), QStringLiteral("SELECT GX_CODIGO, GX_TITULO, GX_POSICIO FROM GRUPO_AD")),
        QStringLiteral("PERS|Personales|1"));
    // The filter leaves the one used column. It is first in its group, its default is M and, as
    // the dialog did not mark it as required, CX_OBLIGA is N.
    EXPECT_EQ(paginasSistemaFilas(
                  demo(), QStringLiteral("SELECT GX_CODIGO, CX_TITULO, CX_POSICIO, CX_DEFAULT, CX_OBLIGA "
                                         "FROM CAMPO_AD WHERE GX_CODIGO <> ''")),
              QStringLiteral("PERS|Talla de camisa|1|M|N"));
    DatosSistema datos(contexto());
    ListaCampos campos;
    ListaClasificaciones grupos;
    datos.cargaCamposAdicionales(campos, grupos, false);
    ASSERT_EQ(grupos.count(), 1);
    // For the active group 1, a group created in the dialog is loaded with complete rights.
    EXPECT_EQ(grupos.at(0).derecho, DatosSistema::kDerechosCompletos);
    const CampoAdicional *campo = campos.getCampoPorField(QStringLiteral("CB_G_TEX_1"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->clasificacion, QStringLiteral("PERS"));
    EXPECT_EQ(campo->letrero, QStringLiteral("Talla de camisa"));
    EXPECT_EQ(campo->valorDefault, QStringLiteral("M"));
    EXPECT_EQ(campos.count(), 72);

    // A second save over the stored definitions renames the group and keeps the field.
    CamposCfg dlg(datos, tieneDerecho(), {});
    dlg.campos() = campos;
    dlg.clasificaciones() = grupos;
    dlg.show();
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            auto &e = static_cast<EditClasificacion &>(form);
            // The code of an existing group can't be edited. The fields refer to their group by
            // it, so a rename changes the title alone.
            EXPECT_TRUE(e.codigo()->isReadOnly());
            e.descripcion()->setText(QStringLiteral("Datos personales"));
            e.ok()->click();
        });
        dlg.boton("btnModificarGrupo")->click();
    }
    DialogScript mensajes;
    mensajes.answer(mrOk);
    dlg.ok()->click();
    EXPECT_TRUE(mensajes.shown().empty()) << mensajes.shown().at(0).mensaje.toStdString();
    EXPECT_EQ(paginasSistemaFilas(demo(), QStringLiteral("SELECT GX_CODIGO, GX_TITULO FROM GRUPO_AD")),
              QStringLiteral("PERS|Datos personales"));
    EXPECT_EQ(paginasSistemaFilas(demo(),
                                  QStringLiteral("SELECT CX_NOMBRE FROM CAMPO_AD WHERE GX_CODIGO = 'PERS'")),
              QStringLiteral("CB_G_TEX_1"));
    // Saving over existing definitions neither adds nor drops rows: there is still one for each
    // column.
    EXPECT_EQ(paginasSistemaFilas(demo(), QStringLiteral("SELECT COUNT(*) FROM CAMPO_AD")),
              QStringLiteral("72"));
}

TEST_F(CamposCfgTest, aFieldWithoutCaptionIsRefusedAndNothingIsSaved)
{
    DatosSistema datos(contexto());
    CamposCfg dlg(datos, tieneDerecho(), {});
    camposCfgAbre(datos, dlg);
    camposCfgAgregaGrupo(dlg, QStringLiteral("PERS"), QStringLiteral("Personales"));
    {
        // Both scripts are needed at once, because the message comes up on top of the open field
        // form.
        DialogScript mensajes;
        mensajes.answer(mrOk);
        ModalScript script;
        script.answer([](QDialog &form) {
            auto &e = static_cast<CampoEdit &>(form);
            // Blanks alone count as no caption.
            e.letrero()->setText(QStringLiteral("   "));
            e.ok()->click();
            // The refusal leaves the form open, so the action has to cancel it; otherwise the call
            // that opened it would not return.
            EXPECT_TRUE(e.isVisible());
            e.cancelar()->click();
        });
        camposCfgEscoge(dlg, QStringLiteral("CB_G_TEX_1"));
        ASSERT_EQ(mensajes.shown().size(), 1u);
        EXPECT_EQ(mensajes.shown()[0].titulo, QStringLiteral("Propiedades del Campo"));
        EXPECT_EQ(mensajes.shown()[0].mensaje, QString::fromUtf8("Debe Especificarse Descripción del Campo"));
    }
    // Cancelled: the field stays available and unused.
    EXPECT_EQ(dlg.lbEscogidos()->count(), 0);
    EXPECT_EQ(dlg.lbDisponibles()->count(), 72);
    EXPECT_FALSE(dlg.campos().getCampoPorField(QStringLiteral("CB_G_TEX_1"))->capturar());
    dlg.cancelar()->click();
    EXPECT_EQ(paginasSistemaFilas(demo(), QStringLiteral("SELECT COUNT(*) FROM GRUPO_AD")),
              QStringLiteral("0"));
    EXPECT_EQ(
        paginasSistemaFilas(demo(), QStringLiteral("SELECT COUNT(*) FROM CAMPO_AD WHERE GX_CODIGO <> ''")),
        QStringLiteral("0"));
}

TEST_F(CamposCfgTest, theFourteenthFieldOfAGroupWarnsThatItDoesNotFit)
{
    DatosSistema datos(contexto());
    CamposCfg dlg(datos, tieneDerecho(), {});
    camposCfgAbre(datos, dlg);
    camposCfgAgregaGrupo(dlg, QStringLiteral("PERS"), QStringLiteral("Personales"));
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(i);
        // Starts as true so that the first thirteen rounds also prove that the action ran: had it
        // not written the value, the comparison below would fail.
        bool excede = true;
        ModalScript script;
        script.answer(camposCfgCampo(QStringLiteral("Campo %1").arg(i), QString(), &excede));
        // Column names keep one length: below ten an underscore takes the place of the first
        // digit, so 9 gives CB_G_TEX_9 and 10 gives CB_G_TEX10.
        camposCfgEscoge(dlg, (i < 10 ? QStringLiteral("CB_G_TEX_%1") : QStringLiteral("CB_G_TEX%1")).arg(i));
        // Thirteen fields fit in a group. The warning appears in the dialog of the fourteenth,
        // which is still accepted, as the final count of 14 shows.
        EXPECT_EQ(excede, i == 14);
    }
    EXPECT_EQ(dlg.lbEscogidos()->count(), 14);
}

TEST_F(CamposCfgTest, deletingTheOnlyClassificationReturnsItsFields)
{
    DatosSistema datos(contexto());
    CamposCfg dlg(datos, tieneDerecho(), {});
    camposCfgAbre(datos, dlg);
    camposCfgAgregaGrupo(dlg, QStringLiteral("PERS"), QStringLiteral("Personales"));
    {
        ModalScript script;
        script.answer(camposCfgCampo(QStringLiteral("Talla"), QString()));
        camposCfgEscoge(dlg, QStringLiteral("CB_G_TEX_2"));
    }
    DialogScript mensajes;
    // Deleting asks for confirmation, and the answer is yes. The group's field then returns to the
    // available list, bringing it from 71 back to 72.
    mensajes.answer(mrYes);
    dlg.boton("btnBorrarGrupo")->click();
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(mensajes.shown()[0].titulo, QString::fromUtf8("¡ Atención !"));
    EXPECT_EQ(mensajes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Esta Clasificación ?"));
    EXPECT_EQ(dlg.lbGrupos()->count(), 0);
    // With no groups left there is no current row, and the delete button is disabled to match.
    EXPECT_EQ(dlg.lbGrupos()->currentRow(), -1);
    EXPECT_EQ(dlg.lbEscogidos()->count(), 0);
    EXPECT_EQ(dlg.lbDisponibles()->count(), 72);
    EXPECT_FALSE(dlg.boton("btnBorrarGrupo")->isEnabled());
}

TEST_F(CamposCfgTest, withoutTheModifyRightOnlyTheExitButtonShows)
{
    DatosSistema datos(contexto());
    // Grants a single bit of the dialog's right and refuses everything else, the right to modify
    // included. Nothing is loaded, since the buttons depend on the rights alone.
    CamposCfg dlg(datos, [](int indice, int bit) { return indice == CamposCfg::kDerecho && bit == 1; }, {});
    dlg.show();
    EXPECT_FALSE(dlg.ok()->isVisible());
    EXPECT_EQ(dlg.cancelar()->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(dlg.cancelar()->toolTip(), QStringLiteral("Cerrar Pantalla y Salir"));
}

// A session of a group other than the administrators' configures over the definitions read
// again when the configuration opens: a group another session added since they were last read
// is there, with every right.
TEST_F(CamposCfgTest, anotherGroupConfiguresOverTheDefinitionsReadAgain)
{
    ContextoSistema c = contexto();
    c.grupoActivo = [] { return 2; };
    DatosSistema datos(c);
    ListaCampos campos;
    ListaClasificaciones grupos;
    // Read while the table is empty, so the data object starts from definitions without groups.
    // The insert below goes straight to the database, as another session's would, and the dialog
    // can show it just by reading again.
    datos.cargaCamposAdicionales(campos, grupos, true);
    ASSERT_EQ(grupos.count(), 0);
    sqlExec(demo(), QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) "
                                   "VALUES ('NUEVO', 'Nuevo grupo', 1)"));
    SistGlobales s(*global, tieneDerecho());
    s.setDatosSistema(datos, {});
    QString mostrados;
    int derecho = -1;
    ModalScript forms;
    // Capturing by reference is fine, as the action runs within the click below. The values are
    // copied out here because the dialog is closed before the checks. The cast by reference throws
    // if some other form opens.
    forms.answer([&](QDialog &d) {
        auto &dlg = dynamic_cast<CamposCfg &>(d);
        mostrados = paginasSistemaTextos(dlg.lbGrupos());
        derecho = dlg.clasificaciones().count() > 0 ? dlg.clasificaciones().at(0).derecho : -1;
        dlg.cancelar()->click();
    });
    s.boton(SistGlobales::bCamposAdicionales)->click();
    EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("CamposCfg")});
    EXPECT_EQ(mostrados, QStringLiteral("Nuevo grupo"));
    EXPECT_EQ(derecho, DatosSistema::kDerechosCompletos);
}

TEST_F(PaginasSistemaTest, classificationDialogRefusesEmptyAndRepeatedData)
{
    ListaClasificaciones grupos;
    grupos.add(QStringLiteral("PERS"), QStringLiteral("Personales"), 1, 61);
    // The third and fourth cases each match the stored group in one value, differing just in
    // letter case: "personales" under another code, "pers" under another name. Either match is
    // enough for a refusal.
    const struct
    {
        const char *codigo;
        const char *nombre;
        const char *mensaje; // null: accepted
    } casos[] = {
        {"", "Otra", "Código No Puede Quedar Vacío"},
        {"OTRA", "  ", "La Descripción No Puede Quedar Vacía"},
        {"OTRA", "personales", "Existe Otro Grupo Con Los Mismos Datos"},
        {"pers", "Otra", "Existe Otro Grupo Con Los Mismos Datos"},
        {"otra", "Otra", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        Clasificacion nueva;
        EditClasificacion dlg;
        dlg.setEsAlta(true);
        // The dialog is given pointers and writes the accepted data through them, so nueva is
        // declared before dlg and outlives it.
        dlg.setClasificacion(&nueva);
        dlg.setClasificaciones(&grupos);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Agregar Clasificación"));
        dlg.codigo()->setText(QString::fromUtf8(c.codigo));
        dlg.descripcion()->setText(QString::fromUtf8(c.nombre));
        DialogScript mensajes;
        // An answer is queued just for the cases that expect a message.
        if (c.mensaje != nullptr) {
            mensajes.answer(mrOk);
        }
        dlg.ok()->click();
        if (c.mensaje == nullptr) {
            EXPECT_TRUE(mensajes.shown().empty());
            // The code typed as "otra" is stored in capitals, while the name keeps its letters as
            // typed.
            EXPECT_EQ(nueva.codigo, QStringLiteral("OTRA"));
            EXPECT_EQ(nueva.nombre, QStringLiteral("Otra"));
        } else {
            ASSERT_EQ(mensajes.shown().size(), 1u);
            EXPECT_EQ(mensajes.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_TRUE(dlg.isVisible());
            // A refusal leaves the caller's object unwritten as well as the dialog open.
            EXPECT_TRUE(nueva.codigo.isEmpty());
        }
    }
}

TEST_F(PaginasSistemaTest, theSystemPagesButtonsAreEnabledOnceTheSystemDataIsGiven)
{
    DatosSistema datos(contexto());
    SistGlobales pantalla(*global, tieneDerecho());
    for (const SistGlobales::Boton b :
         {SistGlobales::bListaDispositivos, SistGlobales::bVarEridu, SistGlobales::bCamposAdicionales}) {
        EXPECT_FALSE(pantalla.boton(b)->isEnabled());
    }
    // The screen can exist before the system data does. Its three buttons that need that data stay
    // disabled until this call supplies it.
    pantalla.setDatosSistema(datos, {});
    for (const SistGlobales::Boton b :
         {SistGlobales::bListaDispositivos, SistGlobales::bVarEridu, SistGlobales::bCamposAdicionales}) {
        EXPECT_TRUE(pantalla.boton(b)->isEnabled());
    }
}

} // namespace cardo
