/*
 * Tests the subscribers' page of the listing editor, from the rights at sign-in to the rows left
 * in SUSCRIP. The fixture's entra sets the rights, builds the data modules one upon the other and
 * ends in abre, which opens report 5 and finds the page. A test then clicks and chooses like a
 * user, reads the page through lista and propiedades, and the stored rows through enServidor. The
 * page holds its changes until the report is saved, whereas the tool bar's button stores at once.
 * Rows sown with siembra must be there before the editor opens to be listed.
 */
#include "reportes/widgets/pagina_suscripciones_reporte.h"

#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/widgets/listados.h"
#include "reportes/widgets/pagina_envios_reporte.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/forms/cerrar_edicion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

// The listing editor's page "Suscripciones" over the demo's active employees' listing (report 5,
// classification 4) against the stand-in server: the administrator (user 1) or the demo's user
// (user 2, group 2) with the rights each test gives on both sides.
class SuscripcionesReporteTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // Sends the datasets' boxes to the recorder of the fixture for the length of the test;
        // TearDown passes null to take it out again before the fixture and the recorder go.
        DataSetDialogs::install(&cajas);
    }

    void TearDown() override
    {
        // Reverse order of use: the editor works on the reports' module, whose context has a bare
        // pointer to suscripciones, and that one refers to dmSistema.
        editor.reset();
        reportes.reset();
        suscripciones.reset();
        dmSistema.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Signs in and opens the report's editor; derechos are the session's rights on the client and,
    // for user 2, on the server too (the administrators hold every one).
    void entra(int usuario, QSet<int> conDerechos)
    {
        derechos = std::move(conDerechos);
        if (usuario == 1) {
            endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        } else {
            // Writes 0 as well as 1, so a second sign-in within the same test also takes back the
            // rights given by the first.
            for (const int numero :
                 {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios, 204}) {
                server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero,
                                               derechos.contains(numero) ? 1 : 0);
            }
            // The classification's bits the client is told, on the server too (the demo's users
            // only consult and print).
            sqlExec(
                demo(),
                QStringLiteral("UPDATE R_ACC_CLAS SET RA_DERECHO = ? WHERE GR_CODIGO = 2 AND RC_CODIGO = 4"),
                {mascara});
            endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        }
        dmSistema = creaDmSistemaPrueba(usuario, usuario);
        suscripciones = std::make_unique<SuscripcionesSistema>(*dmSistema);
        ContextoReportes c;
        c.empresa = [usuario] { return appserverTestEmpresa(QStringLiteral("DEMO"), usuario, usuario); };
        // The bit is ignored: a right in the set counts as held in full.
        c.tieneDerecho = [this](int indice, int) { return derechos.contains(indice); };
        c.usuario = [usuario] { return usuario; };
        // User and group share their number in this setup (user 2 is in group 2), so one value
        // serves both.
        c.grupo = [usuario] { return usuario; };
        // A set moment keeps the results independent of the day and hour of the run.
        c.ahora = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30))); };
        // Lent, not handed over: the fixture keeps the object alive longer than the module.
        c.suscripciones = suscripciones.get();
        reportes = std::make_unique<DmReportes>(c);
        // The allowed and the active classification are set before connecting, so the catalogue is
        // loaded for them. Report 5 is then made the current record, and the assertion stops here
        // if it isn't in the list.
        reportes->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}});
        reportes->setClasifActivo(4);
        reportes->cdsReportes().conectar();
        ASSERT_TRUE(reportes->cdsReportes().locate(QStringLiteral("RE_CODIGO"), OleVariant(5)));
        // Any classification other than 4 gets no rights. mascara is read on each call, but the
        // server gets its copy at sign-in, so a test changes it before entra.
        servicios.derechosClasifi = [this](int clasifi) { return clasifi == 4 ? mascara : 0; };
        // The editor asks this factory for the page and takes over its ownership; the fixture just
        // keeps a plain pointer to it.
        servicios.paginaSuscripciones = [this](QWidget *padre) -> std::unique_ptr<PaginaEditorExterna> {
            return std::make_unique<PaginaSuscripcionesReporte>(*reportes, *dmSistema, padre);
        };
        // The users' search chooses the user named in elegido.
        dmSistema->cdsUsuarios().onLookupSearch = [this](VelaLookupDataSet &, bool &ok, const QString &,
                                                         QString &llave, QString &) {
            // Read when the search runs, so a test sets elegido right before it clicks the add
            // button. Setting ok to true stands for a user who confirmed the choice.
            llave = QString::number(elegido);
            ok = true;
        };
        abre();
    }

    // Opens report 5 afresh. The old editor goes first, since it works on the definition that is
    // about to be read again; changes not saved in it are lost.
    void abre()
    {
        editor.reset();
        reportes->leeDefinicion(5);
        editor = std::make_unique<Listados>(*reportes, servicios, ServiciosListados{});
        editor->resize(900, 620);
        editor->show();
        // Null when the editor has no such page or it is of another class, which is why tests
        // assert it before use.
        pagina = dynamic_cast<PaginaSuscripcionesReporte *>(editor->pagina(PaginaEditor::peSuscripciones));
        if (pagina != nullptr) {
            editor->paginas()->setCurrentWidget(pagina);
        }
    }

    // Needs a page; the order is that of the widget's rows, so an index here is also a row for
    // setCurrentRow.
    QStringList lista() const
    {
        QStringList titulos;
        for (int i = 0; i < pagina->suscritos()->count(); ++i) {
            titulos << pagina->suscritos()->item(i)->text();
        }
        return titulos;
    }

    // The subscriber's properties as shown: frequency, when empty, address, format.
    QStringList propiedades(int fila) const
    {
        // The fields show the current subscriber, so reading them changes the selection. Whoever
        // edits afterwards has to choose the row again.
        pagina->suscritos()->setCurrentRow(fila);
        return {pagina->frecuencia()->currentText(), pagina->vacio()->currentText(), pagina->email()->text(),
                pagina->formato()->text()};
    }

    // Clicks the button; the messages of the boxes it showed, each answered with the answer given.
    static QStringList pulsa(QPushButton *boton, ModalResult respuesta = mrOk)
    {
        DialogScript script;
        // Just one answer is queued. A click that shows no box leaves it unused and returns an
        // empty list, which is how the tests check for silence.
        script.answer(respuesta);
        boton->click();
        QStringList vistas;
        for (const ShownDialog &d : script.shown()) {
            vistas << d.mensaje;
        }
        return vistas;
    }

    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand after the index is in place.
    static void elige(QComboBox *combo, int indice)
    {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // A row reads user|report|frequency|when empty: "2|5|1|0" is user 2 on report 5 with frequency
    // 1 and 0 in SU_VACIO. The order by user keeps comparisons stable.
    QStringList enServidor()
    {
        return filas(QStringLiteral("SELECT US_CODIGO, RE_CODIGO, SU_FRECUEN, SU_VACIO FROM "
                                    "SUSCRIP WHERE RE_CODIGO = 5 ORDER BY US_CODIGO"));
    }

    // Goes straight to the database, past the page and the rights, for subscriptions that exist
    // before the session starts.
    void siembra(int usuario, int frecuencia, int vacio)
    {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO SUSCRIP (US_CODIGO, RE_CODIGO, SU_FRECUEN, SU_ENVIAR, SU_VACIO) "
                               "VALUES (?, 5, ?, 0, ?)"),
                {usuario, frecuencia, vacio});
    }

    CajasSistemaPrueba cajas;
    QSet<int> derechos;
    // 31 is 11111, five bits set. The case with 17 (10001) keeps just the first and the last.
    int mascara = 31;
    int elegido = 0;
    ServiciosEditorReportes servicios;
    std::unique_ptr<DmSistema> dmSistema;
    std::unique_ptr<SuscripcionesSistema> suscripciones;
    std::unique_ptr<DmReportes> reportes;
    std::unique_ptr<Listados> editor;
    // Not owned: it lives and dies with editor, so it has to be fetched again after each new one.
    PaginaSuscripcionesReporte *pagina = nullptr;
};

TEST_F(SuscripcionesReporteTest, subscribingOneselfWithTheRightStoresTheRowAndListsTheUser)
{
    entra(2, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios, 204});
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(lista().isEmpty());
    ASSERT_TRUE(editor->suscribirseBtn()->isVisible());
    ASSERT_TRUE(editor->suscribirseBtn()->isEnabled());
    EXPECT_EQ(pulsa(editor->suscribirseBtn()),
              QStringList{QStringLiteral("Reporte \"Empleados activos\" Agregado a Mis Suscripciones")});
    // The button's subscription starts with frequency 0 and 0 for an empty report.
    EXPECT_EQ(enServidor(), QStringList{QStringLiteral("2|5|0|0")});
    EXPECT_EQ(lista(), QStringList{QString::fromUtf8("Usuario de Demostración")});
    EXPECT_FALSE(editor->ok()->isEnabled()) << "the subscription was stored at once";
    // Adding oneself again through the users' search adds nothing, and says nothing.
    elegido = 2;
    EXPECT_TRUE(pulsa(pagina->agregaUsuario()).isEmpty());
    EXPECT_EQ(lista().size(), 1);
    EXPECT_FALSE(editor->ok()->isEnabled());
}

TEST_F(SuscripcionesReporteTest, withoutTheRightNobodySubscribesOrRemovesOneself)
{
    // The removal needs an existing subscription of one's own, so one is stored before signing in.
    siembra(2, 1, 0);
    // Without the right to subscribe oneself; then with it but without the classification's
    // modify bit, where only the tool bar's button is refused.
    const struct
    {
        const char *caso;
        QSet<int> derechos;
        int mascara;
        // Whether the page's own buttons are expected to refuse as well; when false, just the tool
        // bar's button is checked.
        bool pagina;
    } casos[] = {
        {"sin derecho propio", {DmReportes::kDerechoSuscribirUsuarios, 204}, 31, true},
        {"sin modificar la clasificación",
         {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios, 204},
         17,
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        mascara = c.mascara;
        entra(2, c.derechos);
        ASSERT_NE(pagina, nullptr);
        EXPECT_FALSE(editor->suscribirseBtn()->isEnabled());
        if (!c.pagina) {
            continue;
        }
        const QStringList mensaje{
            QString::fromUtf8("El Usuario no tiene los suficientes derechos para suscribirse o borrar su "
                              "sucripción")};
        ASSERT_EQ(lista(), QStringList{QString::fromUtf8("Usuario de Demostración")});
        pagina->suscritos()->setCurrentRow(0);
        EXPECT_EQ(pulsa(pagina->borraUsuario()), mensaje);
        EXPECT_EQ(lista().size(), 1);
        // With the row still there, adding the user would be passed over silently as a duplicate.
        // It is removed and the editor reopened so that the missing right is what stops the
        // adding.
        sqlExec(demo(), QStringLiteral("DELETE FROM SUSCRIP"));
        abre();
        elegido = 2;
        EXPECT_EQ(pulsa(pagina->agregaUsuario()), mensaje);
        EXPECT_TRUE(lista().isEmpty());
        EXPECT_FALSE(editor->ok()->isEnabled());
        // Puts the row back for the next case, and for the check after the loop that nothing else
        // changed.
        siembra(2, 1, 0);
    }
    EXPECT_EQ(enServidor(), QStringList{QStringLiteral("2|5|1|0")});
    // Straight to the server, without either right not even one's own subscription is stored.
    entra(2, {204});
    EXPECT_FALSE(editor->suscribirseBtn()->isEnabled());
    // Report 6 and direct calls leave the page and its checks aside. Adding works on the client's
    // data alone and succeeds; the refusal comes on saving, as an exception, and no row is left.
    dmSistema->getReporteSuscrip(6);
    EXPECT_TRUE(dmSistema->agregaSuscripciones(2, 6, 0, 0));
    EXPECT_THROW(dmSistema->grabaSuscrip(), Error);
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM SUSCRIP WHERE RE_CODIGO = 6")).isEmpty());
}

TEST_F(SuscripcionesReporteTest, subscribersAreSavedWithTheReportAndComeBackOnReopening)
{
    siembra(1, 2, 0);
    // No user has the number 99, so this row plays the subscriber whose user is gone.
    siembra(99, 3, 1);
    entra(1, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios});
    ASSERT_NE(pagina, nullptr);
    // A subscriber whose user is gone is listed as unknown, without address.
    EXPECT_EQ(lista(),
              (QStringList{QStringLiteral("Administrador"), QStringLiteral("<Usuario desconocido>")}));
    EXPECT_EQ(propiedades(1),
              (QStringList{QStringLiteral("Por Hora"), QString::fromUtf8("NO Enviar Notificación"), QString(),
                           QStringLiteral("Formato HTML")}));
    // A user already listed is refused silently, and nothing changes.
    elegido = 1;
    EXPECT_TRUE(pulsa(pagina->agregaUsuario()).isEmpty());
    EXPECT_EQ(lista().size(), 2);
    EXPECT_FALSE(editor->ok()->isEnabled());

    // The demo's user is added with the last frequency, then edited; the administrator's
    // frequency changes; the unknown one is removed after its question.
    elegido = 2;
    EXPECT_TRUE(pulsa(pagina->agregaUsuario()).isEmpty());
    ASSERT_EQ(lista().size(), 3);
    // The new subscriber goes to the end of the list and becomes current, so the two choices that
    // follow apply to this user without selecting the row.
    EXPECT_EQ(pagina->suscritos()->currentRow(), 2);
    EXPECT_TRUE(editor->ok()->isEnabled());
    elige(pagina->frecuencia(), 1);
    elige(pagina->vacio(), 1);
    pagina->suscritos()->setCurrentRow(0);
    // The index chosen in the combo is the number stored: 4 here comes back as "1|5|4|0" after
    // saving.
    elige(pagina->frecuencia(), 4);
    pagina->suscritos()->setCurrentRow(1);
    // The same removal twice: No leaves the three subscribers in place, Yes takes out the one at
    // row 1.
    EXPECT_EQ(pulsa(pagina->borraUsuario(), mrNo).size(), 1u);
    EXPECT_EQ(lista().size(), 3) << "answered No";
    EXPECT_EQ(pulsa(pagina->borraUsuario(), mrYes),
              QStringList{QString::fromUtf8("¿ Desea Borrar la Suscripción del Usuario ?")});
    EXPECT_EQ(lista(),
              (QStringList{QStringLiteral("Administrador"), QString::fromUtf8("Usuario de Demostración")}));
    EXPECT_EQ(enServidor().size(), 2) << "nothing is sent before the report is saved";

    ASSERT_TRUE(editor->grabar());
    // One save carries the three kinds of change: the row of user 1 altered from 2 to 4, that of
    // user 2 added and that of user 99 removed.
    EXPECT_EQ(enServidor(), (QStringList{QStringLiteral("1|5|4|0"), QStringLiteral("2|5|1|1")}));
    // A second save keeps the same rows.
    pagina->suscritos()->setCurrentRow(1);
    // Saves again in the same editor: the row already stored must be updated from 1 to 2, neither
    // repeated nor lost.
    elige(pagina->frecuencia(), 2);
    ASSERT_TRUE(editor->grabar());
    EXPECT_EQ(enServidor(), (QStringList{QStringLiteral("1|5|4|0"), QStringLiteral("2|5|2|1")}));

    abre();
    testing::capturaSiSePide(editor.get(), QStringLiteral("suscripciones_reporte"));
    EXPECT_EQ(lista(),
              (QStringList{QStringLiteral("Administrador"), QString::fromUtf8("Usuario de Demostración")}));
    // mid(0, 2) keeps the frequency and the text for an empty report, leaving out address and
    // format.
    EXPECT_EQ(propiedades(0).mid(0, 2),
              (QStringList{QStringLiteral("Especial"), QString::fromUtf8("Enviar Notificación")}));
    EXPECT_EQ(propiedades(1).mid(0, 2),
              (QStringList{QStringLiteral("Mensual"), QString::fromUtf8("NO Enviar Notificación")}));
    EXPECT_EQ(pagina->envios()->arbol()->topLevelItemCount(), 1) << "the report's sending shows below";
}

TEST_F(SuscripcionesReporteTest, aNewReportHasTheSubscribersDisabledUntilItIsSaved)
{
    entra(1, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios});
    // abre would read report 5 again, so the steps for a new report are done here by hand. The
    // editor goes before the dataset it works on is closed, and the active report is set to 0
    // before that dataset connects and the new definition begins.
    editor.reset();
    reportes->cdsEditReporte().close();
    reportes->setReporteActivo(0);
    reportes->cdsEditReporte().conectar();
    reportes->nuevaDefinicion();
    reportes->cdsEditReporte().field(QStringLiteral("RE_ENTIDAD")).setAsInteger(10);
    editor = std::make_unique<Listados>(*reportes, servicios, ServiciosListados{});
    editor->show();
    // The former pointer died with the first editor.
    pagina = dynamic_cast<PaginaSuscripcionesReporte *>(editor->pagina(PaginaEditor::peSuscripciones));
    ASSERT_NE(pagina, nullptr);
    EXPECT_FALSE(pagina->agregaUsuario()->isEnabled());
    EXPECT_FALSE(pagina->suscritos()->isEnabled());
    EXPECT_FALSE(editor->suscribirseBtn()->isEnabled());
    ASSERT_TRUE(editor->grabar());
    // The same editor and page come to life on saving, without being reopened.
    EXPECT_TRUE(pagina->agregaUsuario()->isEnabled());
    EXPECT_TRUE(editor->suscribirseBtn()->isEnabled());
}

TEST_F(SuscripcionesReporteTest, theCatalogueMarksTheUsersSubscriptionsAndADeletedReportTakesThemAlong)
{
    siembra(2, 0, 0);
    entra(1, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios});
    // Refreshes first, because the mark is computed with the catalogue and would otherwise be the
    // one from before the save. It also leaves the cursor on the report asked for.
    const auto suscrito = [this](int reporte) {
        reportes->cdsReportes().refrescar();
        EXPECT_TRUE(reportes->cdsReportes().locate(QStringLiteral("RE_CODIGO"), OleVariant(reporte)));
        return reportes->cdsReportes().field(QStringLiteral("US_SUSCRITO")).asInteger();
    };
    // The row sown belongs to user 2 while user 1 is signed in.
    EXPECT_EQ(suscrito(5), 0) << "another user's subscription";
    elegido = 1;
    pulsa(pagina->agregaUsuario());
    ASSERT_TRUE(editor->grabar());
    EXPECT_EQ(suscrito(5), 1);
    EXPECT_EQ(suscrito(6), 0);
    editor.reset();
    // The last call to suscrito left the cursor on report 6; the deletion acts on the current
    // record, so report 5 has to be located again.
    ASSERT_TRUE(reportes->cdsReportes().locate(QStringLiteral("RE_CODIGO"), OleVariant(5)));
    reportes->borraReporte();
    // Both subscriptions go with the report, that of user 1 and that of user 2.
    EXPECT_TRUE(enServidor().isEmpty());
}

TEST_F(SuscripcionesReporteTest, withoutTheUsersTheServersRefusalShowsAndTheSubscribersAreKept)
{
    siembra(2, 1, 0);
    // Created before signing in because the box appears while the editor opens. It stays to the
    // end, so the count after saving would show a second refusal.
    DialogScript script;
    script.answer(mrOk);
    entra(2, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.contains(QStringLiteral("derecho")))
        << script.shown()[0].mensaje.toStdString();
    // The row sown exists on the server but could not be read, so the empty list means unknown,
    // not without subscribers.
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_FALSE(pagina->agregaUsuario()->isEnabled());
    EXPECT_TRUE(editor->suscribirseBtn()->isEnabled());
    // Nor may this session read the sendings: none are offered.
    EXPECT_FALSE(pagina->envios()->agregar()->isEnabled());
    editor->marcaCambio();
    ASSERT_TRUE(editor->grabar());
    EXPECT_EQ(script.shown().size(), 1u) << "the refusal is told once";
    // Saving must not take the unread list for an empty one: the stored row survives.
    EXPECT_EQ(enServidor(), QStringList{QStringLiteral("2|5|1|0")});
}

TEST_F(SuscripcionesReporteTest, leavingWithoutSavingSendsNoneOfThePagesChanges)
{
    siembra(2, 1, 0);
    entra(1, {DmReportes::kDerechoSuscribirse, DmReportes::kDerechoSuscribirUsuarios});
    pagina->suscritos()->setCurrentRow(0);
    // Removes the subscriber on the page; the row in the database stays until a save.
    pulsa(pagina->borraUsuario(), mrYes);
    ASSERT_TRUE(lista().isEmpty());
    ModalScript script;
    // Answers the question on closing by pressing the button that leaves without saving.
    script.answer([](QDialog &d) { qobject_cast<CerrarEdicion *>(&d)->salirSinGuardar()->click(); });
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    // A subscription stored later from elsewhere does not take the discarded removal along.
    dmSistema->grabaSuscrip();
    EXPECT_EQ(enServidor(), QStringList{QStringLiteral("2|5|1|0")});
}

} // namespace cardo
