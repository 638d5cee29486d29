/*
 * Runs the concept authorization dialogs without a server: login, rights, user names and dataset
 * loads are lambdas that answer fixed values and record what they were asked. A test queues
 * closures in a ModalScript before it makes the modal call, and a closure then receives the dialog
 * as it opens, checks it and presses a button. The modal call blocks until the dialogs are done,
 * so closures write what they see into captured locals, which the test compares after the call
 * returns. Two tests go through the module's loop of attempts; the other two open the dialog
 * directly.
 */
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/autorizacion_conceptos_versiones.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The test database's authorization through its dialog: three wrong passwords, each dialog
// refusing OK until both texts are typed, the wrong-password label from the second one on, and
// the version list shown read-only in its columns.
TEST(AutorizacionConceptosVersiones, threeWrongPasswordsThroughTheDialog)
{
    DmCatalogos dm{ContextoCatalogos{}};
    VcdsTestDialogs boxes;
    // This state belongs to dm, so the lambdas assigned through the reference are the ones
    // autorizarConceptoPruebas(dm) finds when it runs further down.
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    instalaAutorizacionConceptosVersiones(dm);
    int logins = 0;
    QStringList tecleados;
    // Refuses whatever is typed and records it as user/password, for instance "ADMIN/uno", so one
    // list comparison checks texts, order and number of logins.
    a.sesion.login = [&](const QString &usuario, const QString &clave) {
        ++logins;
        tecleados << usuario + QLatin1Char('/') + clave;
        return LogReply::lrNotFound;
    };
    // With 0 here the loop still gives three attempts, as the three logins at the end show; the
    // production test answers 5.
    a.sesion.passwordIntentos = [] { return 0; };
    a.sesion.servidorName = [] {
        return QStringLiteral("https://nomina.ejemplo.mx/cardo/CardoHTTPSrvr.dll");
    };
    // Code 1 gives the first name and any other code the second. The rows below have 1 as
    // authorizer and 2 as author, so the name in a cell tells which field it came from.
    a.nombreUsuario = [](int usuario) {
        return usuario == 1 ? QStringLiteral("Administrador") : QString::fromUtf8("José Núñez");
    };
    // Loads the dataset in memory when it asks for its data. The fields are added before
    // createTempDataset, which builds the structure the row is then appended to.
    dm.cdsConceptosVersion().alAdquirirDatos = [](VelaClientDataSet &d) {
        d.init();
        d.addIntegerField(QStringLiteral("CO_NUMERO"));
        d.addStringField(QStringLiteral("CO_DESCRIP"), 30);
        d.addIntegerField(QStringLiteral("KC_VERSION"));
        d.createTempDataset();
        d.append();
        d.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
        d.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Premio de puntualidad"));
        d.field(QStringLiteral("KC_VERSION")).setAsInteger(3);
        d.post();
    };
    // The version list: three versions of the same concept, with both the author and the
    // authorizer in the row.
    dm.cdsListadoConceptosVersion().alAdquirirDatos = [](VelaClientDataSet &d) {
        d.init();
        d.addStringField(QStringLiteral("CO_DESCRIP"), 30);
        d.addIntegerField(QStringLiteral("KC_VERSION"));
        d.addStringField(QStringLiteral("CO_FORMULA"), 255);
        d.addStringField(QStringLiteral("CO_X_ISPT"), 255);
        d.addDateTimeField(QStringLiteral("US_FEC_MOD"));
        d.addIntegerField(QStringLiteral("US_CODIGO"));
        d.addIntegerField(QStringLiteral("USAUTORIZA"));
        d.addStringField(QStringLiteral("AUTORIZADO"), 1);
        d.createTempDataset();
        // Row index is v - 1. For v = 2 the row has formula "SALARIO * 0.1 * 2", the second day of
        // the month, authorizer 1 and "S"; v = 3 is the pending one, with authorizer 0 and "N".
        for (int v = 1; v <= 3; ++v) {
            d.append();
            d.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Premio de puntualidad"));
            d.field(QStringLiteral("KC_VERSION")).setAsInteger(v);
            d.field(QStringLiteral("CO_FORMULA")).setAsString(QStringLiteral("SALARIO * 0.1 * %1").arg(v));
            d.field(QStringLiteral("CO_X_ISPT")).setAsString(QStringLiteral("0"));
            d.field(QStringLiteral("US_FEC_MOD")).setAsDateTime(DateTime::fromQDate(QDate(2026, 11, v)));
            d.field(QStringLiteral("US_CODIGO")).setAsInteger(2);
            d.field(QStringLiteral("USAUTORIZA")).setAsInteger(v < 3 ? 1 : 0);
            d.field(QStringLiteral("AUTORIZADO"))
                .setAsString(v < 3 ? QStringLiteral("S") : QStringLiteral("N"));
            d.post();
        }
    };

    ModalScript modales;
    // One entry for each dialog in the order they open: whether the wrong-password label was
    // showing.
    std::vector<bool> etiquetas;
    // The first dialog: OK with nothing typed, then with the user alone, stays open on the empty
    // edit; with both it closes.
    modales.answer([&](QDialog &form) {
        auto &d = static_cast<AutorizacionConceptosVersiones &>(form);
        auto *user = form.findChild<QLineEdit *>(QStringLiteral("User"));
        auto *password = form.findChild<QLineEdit *>(QStringLiteral("PassWord"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        // isVisibleTo asks whether the label itself is hidden inside the form, whatever the state
        // of the window on screen.
        etiquetas.push_back(
            form.findChild<QLabel *>(QStringLiteral("lblRespuestaLogin"))->isVisibleTo(&form));
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("CO_DESCRIP"))->text(),
                  QStringLiteral("Premio de puntualidad"));
        // The version comes from KC_VERSION in the single row of cdsConceptosVersion.
        EXPECT_EQ(d.versionConceptoAutorizar(), 3);
        EXPECT_EQ(d.servidorName(), QStringLiteral("https://nomina.ejemplo.mx/cardo/CardoHTTPSrvr.dll"));
        EXPECT_EQ(d.ok()->text(), QStringLiteral("&Autorizar"));

        auto *grid = form.findChild<VelaGrid *>(QStringLiteral("GridVersiones"));
        // The tester keeps watching the model's indexes and signals until this closure ends, so
        // the clicks below are covered too.
        QAbstractItemModelTester tester(grid->model());
        QStringList titulos;
        QHeaderView *h = grid->horizontalHeader();
        // Goes by visual position and maps it to the model's column, so the titles come out in the
        // order the user sees. The dataset has eight fields and seven titles are expected:
        // USAUTORIZA gets none, its name being shown under "Usuario".
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (!h->isSectionHidden(c)) {
                titulos << grid->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        EXPECT_EQ(titulos.join(QLatin1Char('|')),
                  QString::fromUtf8("Versión|Descripción|Formula|Exento ISPT|Modificado|Usuario|Autorizado"));
        EXPECT_FALSE(h->sectionsClickable());
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
        // An authorized version names its authorizer, another its author.
        const int usuario = grid->tableModel()->columnOf(QStringLiteral("US_CODIGO"));
        // Row 0 is version 1, written by user 2 and authorized by user 1, so it must show the
        // authorizer. Row 2 is version 3, still marked "N".
        EXPECT_EQ(grid->model()->index(0, usuario).data().toString(), QStringLiteral("Administrador"));
        EXPECT_EQ(grid->model()->index(2, usuario).data().toString(), QString::fromUtf8("José Núñez"));

        // Both edits are empty, so OK is refused and the focus lands on the user. The refused
        // clicks never reach the login: tecleados ends with a single entry for this dialog.
        d.ok()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), user);
        // With the user filled in, the next refusal must move the focus on to the password.
        user->setText(QStringLiteral("ADMIN"));
        d.ok()->click();
        EXPECT_EQ(form.focusWidget(), password);
        password->setText(QStringLiteral("uno"));
        d.ok()->click();
    });
    // The second and third attempts. clave is captured by value because the closures run after
    // this loop has ended.
    for (const char *clave : {"dos", "tres"}) {
        modales.answer([&, clave](QDialog &form) {
            auto &d = static_cast<AutorizacionConceptosVersiones &>(form);
            etiquetas.push_back(
                form.findChild<QLabel *>(QStringLiteral("lblRespuestaLogin"))->isVisibleTo(&form));
            form.findChild<QLineEdit *>(QStringLiteral("User"))->setText(QStringLiteral("ADMIN"));
            form.findChild<QLineEdit *>(QStringLiteral("PassWord"))->setText(QString::fromLatin1(clave));
            // The capture comes before the click, which closes the dialog.
            testing::capturaSiSePide(&form, QStringLiteral("catalogos_autorizacion_conceptos_versiones"));
            d.ok()->click();
        });
    }
    // Blocks while the three dialogs open and are answered; it returns false because no login was
    // accepted.
    EXPECT_FALSE(autorizarConceptoPruebas(dm));
    // Zero pending answers means all three closures ran, and so did the checks inside them.
    EXPECT_EQ(modales.pendingAnswers(), 0);
    EXPECT_EQ(logins, 3);
    EXPECT_EQ(tecleados, QStringList({"ADMIN/uno", "ADMIN/dos", "ADMIN/tres"}));
    EXPECT_EQ(etiquetas, std::vector<bool>({false, true, true}));
}

// The label follows the previous reply from the second attempt on; Cancel always closes.
TEST(AutorizacionConceptosVersiones, labelFollowsThePreviousReply)
{
    // Attempt number, previous reply and expected label. The same lrNotFound hides the label on
    // attempt 1 and shows it on attempt 2; a lockout, an expired password or a failure keep it
    // hidden on attempt 2, since the label speaks of wrong credentials.
    const struct
    {
        int intento;
        LogReply anterior;
        bool visible;
    } casos[] = {
        {1, LogReply::lrNotFound, false},        {2, LogReply::lrNotFound, true},
        {2, LogReply::lrAccessDenied, true},     {2, LogReply::lrLockedOut, false},
        {2, LogReply::lrExpiredPassword, false}, {2, LogReply::lrFailure, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.anterior));
        // A script per case, so an answer left over from one case cannot serve the next one's
        // dialog.
        ModalScript modales;
        bool visible = false;
        modales.answer([&](QDialog &form) {
            visible = form.findChild<QLabel *>(QStringLiteral("lblRespuestaLogin"))->isVisibleTo(&form);
            static_cast<VelaDlgModal &>(form).cancelar()->click();
        });
        // The request goes straight to the dialog, with no DmCatalogos and no loop, so the attempt
        // number and the previous reply can be set freely.
        PeticionAutorizacionConcepto p;
        p.intento = c.intento;
        p.respuestaAnterior = c.anterior;
        EXPECT_FALSE(muestraAutorizacionConceptosVersiones(p).aceptado);
        EXPECT_EQ(visible, c.visible);
    }
}

// The server's name is read from its source when the dialog is created and again when it shows,
// so a setting changed in between is the one the dialog holds; without a source it is empty.
TEST(AutorizacionConceptosVersiones, readsTheServerNameOnCreateAndOnShow)
{
    // The source captures this variable by reference; assigning it later changes the answer
    // without installing the source again.
    QString servidor = QStringLiteral("https://nomina.ejemplo.mx/cardo/CardoHTTPSrvr.dll");
    AutorizacionConceptosVersiones forma;
    EXPECT_EQ(forma.servidorName(), QString());
    // Installing the source reads it at once: the name is there before the dialog has been shown.
    forma.setFuenteServidorName([&servidor] { return servidor; });
    EXPECT_EQ(forma.servidorName(), servidor);

    // Changed between creation and showing. Only a second reading on show can bring this value
    // into the dialog.
    servidor = QString::fromUtf8("SERVIDOR-MONTERREY");
    ModalScript modales;
    QString alMostrar;
    modales.answer([&](QDialog &form) {
        alMostrar = static_cast<AutorizacionConceptosVersiones &>(form).servidorName();
        static_cast<VelaDlgModal &>(form).cancelar()->click();
    });
    EXPECT_EQ(ejecutaModal(forma), mrCancel);
    EXPECT_EQ(alMostrar, QStringLiteral("SERVIDOR-MONTERREY"));
}

// The production dialog through the module's loop: it explains why it asks, refuses OK until both
// texts are typed, shows the red label after a wrong password but not after a valid login of a
// user without the right (whose refusal the module shows), and Cancel ends the loop with nobody
// left to approve and the session's user untouched.
TEST(AutorizacionConceptosProduccion, wrongPasswordNoRightAndCancel)
{
    DmCatalogos dm{ContextoCatalogos{}};
    VcdsTestDialogs boxes;
    instalaAutorizacionConceptosVersiones(dm);
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    // Starts at -1, a value nothing below assigns, so the 0 expected at the end must have been
    // written by the module.
    int autorizador = -1;
    const int sesion = 5;
    QStringList tecleados;
    a.sesion.usuario = [&] { return sesion; };
    a.sesion.usuarioConcepto = [&] { return autorizador; };
    a.sesion.setUsuarioConcepto = [&](int u) { autorizador = u; };
    // Five attempts are allowed and three dialogs appear, so it is Cancel that ends the loop, not
    // the limit.
    a.sesion.passwordIntentos = [] { return 5; };
    // Accepts the password "buena" alone. A valid login also leaves user 7 as the approver before
    // it replies lrOK, which the module must undo once the right is refused.
    a.sesion.login = [&](const QString &usuario, const QString &clave) {
        tecleados << usuario + QLatin1Char('/') + clave;
        if (clave != QLatin1String("buena")) {
            return LogReply::lrNotFound;
        }
        autorizador = 7;
        return LogReply::lrOK;
    };
    // The query itself succeeds, with ErrorCount 0, and the answer is that the user lacks the
    // right; that is a refusal, not a failure.
    a.sesion.derechoUsuario = [](const VelaParams &) {
        VelaParams r;
        r.addInteger(QStringLiteral("ErrorCount"), 0);
        r.addBoolean(QStringLiteral("TieneDerecho"), false);
        return r;
    };
    // Both datasets get a structure with no rows, so this path runs without concept data.
    for (VelaClientDataSet *ds : {&dm.cdsConceptosVersion(), &dm.cdsListadoConceptosVersion()}) {
        ds->alAdquirirDatos = [](VelaClientDataSet &d) {
            d.init();
            d.addIntegerField(QStringLiteral("KC_VERSION"));
            d.createTempDataset();
        };
    }
    ModalScript modales;
    std::vector<bool> etiquetas;
    // Queues the answer for one dialog and returns; the closure runs later, when that dialog
    // opens. That is why clave is copied while the test's locals are captured by reference.
    const auto teclea = [&](const char *clave) {
        modales.answer([&, clave](QDialog &form) {
            auto *d = qobject_cast<AutorizacionConceptosProduccion *>(&form);
            ASSERT_NE(d, nullptr) << form.metaObject()->className();
            etiquetas.push_back(d->respuesta()->isVisibleTo(d));
            // A dialog opens with no user in it, the second one too, although the first was given
            // "SUPERVISOR".
            EXPECT_EQ(d->userName(), QString());
            EXPECT_EQ(
                d->findChild<QLabel *>(QStringLiteral("PanelSuperior"))->text(),
                QString::fromUtf8("Se realizaron cambios en la configuración del concepto, para\n"
                                  "autorizar los cambios el usuario autorizado debe ingresar sus datos:"));
            auto *user = d->findChild<QLineEdit *>(QStringLiteral("User"));
            auto *password = d->findChild<QLineEdit *>(QStringLiteral("PassWord"));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            EXPECT_EQ(d->ok()->text(), QStringLiteral("&Autorizar"));
            // With the user alone, OK must leave the dialog open and move to the password.
            user->setText(QStringLiteral("SUPERVISOR"));
            d->ok()->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), password);
            password->setText(QString::fromLatin1(clave));
            testing::capturaSiSePide(d, QStringLiteral("catalogos_autorizacion_produccion"));
            d->ok()->click();
        });
    };
    // "mala" is a wrong password, so the second dialog shows the label. "buena" logs in but lacks
    // the right, so the third opens without it: false, true, false.
    teclea("mala");
    teclea("buena");
    modales.answer([&](QDialog &form) {
        auto *d = qobject_cast<AutorizacionConceptosProduccion *>(&form);
        ASSERT_NE(d, nullptr);
        etiquetas.push_back(d->respuesta()->isVisibleTo(d));
        // Both edits are still empty here; Cancel closes without asking for them, unlike OK.
        d->cancelar()->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(autorizarConcepto(dm, TipoDialogoAutorizacion::Produccion));
    EXPECT_EQ(modales.pendingAnswers(), 0);
    EXPECT_EQ(tecleados, QStringList({"SUPERVISOR/mala", "SUPERVISOR/buena"}));
    EXPECT_EQ(etiquetas, std::vector<bool>({false, true, false}));
    // The login had set 7; the module put it back to 0 through setUsuarioConcepto.
    EXPECT_EQ(autorizador, 0);
    EXPECT_EQ(a.sesion.usuario(), sesion);
    // The refusal of the user without the right is the module's box.
    EXPECT_EQ(boxes.shown.filter(QString::fromUtf8("derecho de acceso para Autorizar")).size(), 1);
}

} // namespace cardo
