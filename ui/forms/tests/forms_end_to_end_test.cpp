/*
 * Runs the query screen, the edit dialog and the editable grid with real clicks and keystrokes,
 * then checks the outcome twice: in the client data set and by direct SQL on the server's EDOCIVIL
 * table. The fixture logs in and gives dm the two closures that fetch the table and send its
 * delta, so a form working on dm.cds reaches the tables API without knowing it. Modal forms and
 * message boxes are answered by scripts that must be filled before the call that opens them,
 * because that call returns after the form has closed. Expectations about an open form therefore
 * sit inside the scripted lambdas, and those about the final result follow the call. The checks
 * count from the five rows that the table starts with.
 */
#include "ui_forms_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/cifrado.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/cerrar_edicion.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace cardo {

// The lookup table of marital status (table 7) read and saved through the tables module of the
// stand-in server, by the administrator of the demo company; the client's rights are the test's.
class FormsEndToEndTest : public EndToEndTest
{
protected:
    // Shared by the read and the save closures. The SQL helpers name EDOCIVIL themselves, so
    // another number here would need other queries too.
    static constexpr int kTabla = 7;

    // The base fixture comes first because the login needs its server. A failed login is a fatal
    // failure, and googletest then skips the test body, so no test runs with dm's closures unset.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        instalaDialogosDataSet();
        OleVariant datos;
        OleVariant autorizacion;
        int intentos = 0;
        ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(
                      QStringLiteral("ADMIN"), cifraClave(appserverTestAdminClave()),
                      QStringLiteral("PC-FORMAS"), false, datos, autorizacion, intentos, true),
                  LogReply::lrOK);
        dm.adquiere = [](VelaClientDataSet &ds) {
            ds.setData(APIClienteTablas::getSingleton().getTabla(demoAdmin(), kTabla).toByteArray());
            // The client lets a duplicate code through, so that the server is the one to refuse it.
            ds.setUniqueKeyFields(QString());
        };
        // The error count stays in this closure; what the caller gets to work with is the returned
        // variant. The tests see a refusal through the message box and the rows still pending in
        // the data set.
        dm.graba = [](const OleVariant &delta) {
            int errores = 0;
            return APIClienteTablas::getSingleton().grabaTabla(demoAdmin(), kTabla, delta, errores);
        };
    }

    // Ends the rights object while the base fixture is still standing. From here on derechos is
    // null, so concede() must not be called.
    void TearDown() override
    {
        derechos.reset();
        EndToEndTest::TearDown();
    }

    // Pass the complete set of bits wanted, not just the new ones: the first test names
    // kBitConsulta again when it adds the other three. The bits are stored under the index of
    // FormsEditaTabla.
    void concede(int bits) { derechos->derechos.fijaDerecho(FormsEditaTabla::kIndice, bits); }

    // Goes straight to the database, so it proves what was saved and not what the client believes.
    // An absent row is expected to read as an empty string, which means that a blank description
    // cannot be told from a deleted row here. The code is pasted between quotes in the SQL; the
    // tests pass plain letters.
    QString enServidor(const QString &codigo)
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT TB_ELEMENT FROM EDOCIVIL WHERE TB_CODIGO = '%1'").arg(codigo))
            .toString();
    }
    int filasServidor() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EDOCIVIL")).toInt(); }

    // Casts the form handed over by the modal script. It uses EXPECT because googletest's ASSERT
    // macros return without a value, which a function returning a reference does not allow. A form
    // of another class is reported by its object name before the pointer is used.
    static FormsEditaTabla &edita(QDialog &form)
    {
        auto *dialogo = qobject_cast<FormsEditaTabla *>(&form);
        EXPECT_NE(dialogo, nullptr) << form.objectName().toStdString();
        return *dialogo;
    }

    // Replaces the text of a bound edit as the user does: select all, type.
    static void reescribe(VelaDBEdit *edit, const QString &texto)
    {
        formsActiva(edit);
        edit->setFocus(Qt::OtherFocusReason);
        // Without the selection the typed text would join the old value instead of replacing it.
        edit->selectAll();
        uiDataEscribe(edit, texto);
    }

    // Holds the data set that forms and tests share: a test can read dm.cds while a dialog is
    // editing it. The tests read dm.envios as the number of sends, so zero means that nothing went
    // to the server.
    FormsDmPrueba dm;
    // A pointer rather than a plain member, so that TearDown can end it before the base fixture is
    // taken down.
    std::unique_ptr<FormsDerechosPrueba> derechos = std::make_unique<FormsDerechosPrueba>();
};

// One row, code Z, goes through its whole life: the table counts 5 rows, 6 after the add, and 5
// again after the delete. The blocks depend on each other in that order, since the second and
// third locate the row that the first one added.
TEST_F(FormsEndToEndTest, queryScreenAddsModifiesAndDeletesOnlyWithTheRights)
{
    concede(kBitConsulta);
    FormsPantallaTabla pantalla;
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // Stays attached until the test ends, so the model's signals and indexes are also checked
    // during the later add, modify and delete.
    QAbstractItemModelTester tester(pantalla.grid()->model());
    testing::capturaSiSePide(&pantalla, QStringLiteral("base_grid_lectura"));
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 5);
    EXPECT_EQ(pantalla.encabezado()->texto1()->text(), QStringLiteral("Empleado: 1 PRUEBA"));

    {
        // Without the rights: information boxes with the screen's caption, nothing opened or sent.
        DialogScript boxes;
        boxes.answer({mrOk, mrOk, mrOk, mrOk});
        // Has no answers queued; it is here to record forms, and its empty list further down
        // proves that the refused actions opened none.
        ModalScript forms;
        pantalla.doInsert();
        pantalla.doEdit();
        pantalla.doDelete();
        pantalla.doExportar();
        // Fatal on purpose: the loop below indexes four entries, in the same order as the four
        // calls above.
        ASSERT_EQ(boxes.shown().size(), 4u);
        const char *const esperados[] = {
            "No Tiene Permiso Para Agregar Registros", "No Tiene Permiso Para Modificar Registros",
            "No Tiene Permiso Para Borrar Registros", "No Tiene Permiso Para Exportar Registros"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(boxes.shown()[i].mensaje, QString::fromUtf8(esperados[i]));
            EXPECT_EQ(boxes.shown()[i].titulo, QStringLiteral("Estado Civil"));
            EXPECT_EQ(boxes.shown()[i].tipo, MsgDlgType::mtInformation);
        }
        EXPECT_TRUE(forms.shown().empty());
    }
    EXPECT_EQ(dm.envios, 0);

    // The rights change while the screen is open and connected; the next doInsert() already obeys
    // them, with no new doConnect().
    concede(kBitConsulta | kBitAlta | kBitBaja | kBitModificacion);
    {
        // Add: the edit dialog opens inserting; OK sends and leaves it in browse mode with Salir.
        ModalScript forms;
        forms.answer([](QDialog &form) {
            FormsEditaTabla &d = edita(form);
            EXPECT_TRUE(d.insertando());
            // True until the first successful save; the check after the OK click shows it turned
            // false although the dialog is still open.
            EXPECT_TRUE(d.insertInicial());
            EXPECT_FALSE(d.barra()->exportar()->isVisible());
            reescribe(d.codigo(), QStringLiteral("Z"));
            reescribe(d.descripcion(), QStringLiteral("Separado(a)"));
            testing::capturaSiSePide(&d, QStringLiteral("base_edicion_insertando"));
            d.ok()->click();
            EXPECT_FALSE(d.editando());
            EXPECT_FALSE(d.insertInicial());
            EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Salir"));
            EXPECT_FALSE(d.ok()->isEnabled());
            testing::capturaSiSePide(&d, QStringLiteral("base_edicion_consulta"));
            // The same button has two roles. Once the row is saved there is nothing left to
            // cancel, so it reads Salir and this click closes the dialog.
            d.cancelar()->click();
        });
        pantalla.doInsert();
        // Shows that the dialog did open. Without this check, a doInsert() that opened nothing
        // would leave the lambda's expectations unrun.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(enServidor(QStringLiteral("Z")), QStringLiteral("Separado(a)"));
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 6);

    {
        // Modify through Enter on the grid's row: typing starts the edit.
        ASSERT_TRUE(dm.cds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("Z")));
        ModalScript forms;
        forms.answer([](QDialog &form) {
            FormsEditaTabla &d = edita(form);
            // Unlike the add, the dialog opens in browse mode; the typing in the next step is what
            // puts the data set into edit and turns Salir into Cancelar.
            EXPECT_FALSE(d.editando());
            reescribe(d.descripcion(), QStringLiteral("Separado"));
            EXPECT_TRUE(d.editando());
            EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Cancelar"));
            d.ok()->click();
            d.cancelar()->click();
        });
        pantalla.grid()->setFocus();
        uiDataTecla(pantalla.grid(), Qt::Key_Return);
        EXPECT_EQ(forms.shown().size(), 1u);
    }
    EXPECT_EQ(enServidor(QStringLiteral("Z")), QStringLiteral("Separado"));

    {
        // Delete asks the data set's question, then sends.
        ASSERT_TRUE(dm.cds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("Z")));
        DialogScript boxes;
        // For this question mrOk is the confirming answer: the row is gone from the server
        // afterwards.
        boxes.answer(mrOk);
        pantalla.doDelete();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    EXPECT_EQ(filasServidor(), 5);
    EXPECT_TRUE(enServidor(QStringLiteral("Z")).isEmpty());
    pantalla.doDisconnect();
}

// Needs no query screen: modificar() on the connected data set opens the dialog by itself. Code C
// holds "Casado(a)", and that text must survive the attempt to type over it.
TEST_F(FormsEndToEndTest, editDialogWithoutTheModifyRightNeverEdits)
{
    concede(kBitConsulta);
    dm.cds.conectar();
    ASSERT_TRUE(dm.cds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("C")));
    DialogScript boxes;
    // One answer per refusal. The boxes are compared further down in the order they appear:
    // modify, add, delete.
    boxes.answer({mrOk, mrOk, mrOk});
    ModalScript forms;
    forms.answer([](QDialog &form) {
        FormsEditaTabla &d = edita(form);
        reescribe(d.descripcion(), QStringLiteral("Otro"));
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(d.descripcion()->text(), QStringLiteral("Casado(a)"));
        uiDataTecla(d.descripcion(), Qt::Key_Insert, Qt::ControlModifier);
        uiDataTecla(d.descripcion(), Qt::Key_Insert, Qt::ShiftModifier);
        uiDataTecla(d.descripcion(), Qt::Key_Delete, Qt::ShiftModifier);
        // Ctrl+O is swallowed and does nothing.
        uiDataTecla(d.descripcion(), Qt::Key_O, Qt::ControlModifier);
        d.cancelar()->click();
    });
    // Blocks while the dialog runs, so the boxes and counters below are read after it has closed.
    dm.cds.modificar();
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No tiene permiso para Modificar registros"));
    EXPECT_EQ(boxes.shown()[1].mensaje, QStringLiteral("No tiene permiso para Agregar registros"));
    EXPECT_EQ(boxes.shown()[2].mensaje, QStringLiteral("No tiene permiso para Borrar registros"));
    EXPECT_EQ(dm.cds.changeCount(), 0);
    EXPECT_EQ(dm.envios, 0);
}

// Code S already belongs to "Soltero(a)". The new row passes the client and is refused by the
// server's primary key, which leaves the dialog open with the typed values for another try.
TEST_F(FormsEndToEndTest, aReconcileErrorKeepsTheEditDialogEditingTheFailedRow)
{
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    DialogScript boxes;
    boxes.answer(mrOk);
    ModalScript forms;
    forms.answer([this, &boxes](QDialog &form) {
        FormsEditaTabla &d = edita(form);
        reescribe(d.codigo(), QStringLiteral("S"));
        reescribe(d.descripcion(), QStringLiteral("Duplicado"));
        d.ok()->click();
        // A fatal failure inside the lambda leaves the lambda, not the test; it guards the index
        // into the list just below.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
        // The text comes from the database, so it is compared in upper case and by a fragment.
        EXPECT_TRUE(boxes.shown()[0].mensaje.toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY KEY")))
            << boxes.shown()[0].mensaje.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.editando());
        // The data set must stand on the refused row, not on the stored row S: both have the same
        // code, and the description "Duplicado" tells them apart.
        EXPECT_EQ(dm.cds.field(QStringLiteral("TB_CODIGO")).asString(), QStringLiteral("S"));
        EXPECT_EQ(dm.cds.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Duplicado"));
        EXPECT_EQ(d.descripcion()->text(), QStringLiteral("Duplicado"));
        EXPECT_TRUE(d.ok()->isEnabled());
        testing::capturaSiSePide(&d, QStringLiteral("base_edicion_rechazo"));

        // Corrected and sent again: saved, browse mode, still open.
        reescribe(d.codigo(), QStringLiteral("Q"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(dm.cds.changeCount(), 0);
        d.cancelar()->click();
    });
    dm.cds.agregar();
    EXPECT_EQ(enServidor(QStringLiteral("Q")), QStringLiteral("Duplicado"));
    // The refused attempt must not have touched the row that owned the code.
    EXPECT_EQ(enServidor(QStringLiteral("S")), QStringLiteral("Soltero(a)"));
}

TEST_F(FormsEndToEndTest, cancelAfterARejectedAddDiscardsEverythingAndCloses)
{
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    DialogScript boxes;
    boxes.answer(mrOk);
    ModalScript forms;
    forms.answer([](QDialog &form) {
        FormsEditaTabla &d = edita(form);
        reescribe(d.codigo(), QStringLiteral("S"));
        reescribe(d.descripcion(), QStringLiteral("Duplicado"));
        d.ok()->click();
        EXPECT_TRUE(d.editando());
        // One click does both things here: it drops the refused row and closes the dialog. Five
        // records on the client and five on the server confirm that nothing stayed behind.
        d.cancelar()->click();
        EXPECT_FALSE(d.isVisible());
    });
    dm.cds.agregar();
    EXPECT_EQ(dm.cds.changeCount(), 0);
    EXPECT_EQ(dm.cds.recordCount(), 5);
    EXPECT_EQ(filasServidor(), 5);
}

// Answers are used up in the order in which forms open: the edit dialog takes the first one, and
// its three close() calls take the three warnings while it is still running. The first close()
// meets No salir, the second a reject, and the third leaves without saving.
TEST_F(FormsEndToEndTest, closingWithUnsavedChangesAsksWhatToDo)
{
    concede(DerechosAcceso::kTodos);
    dm.cds.conectar();
    ASSERT_TRUE(dm.cds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("D")));
    ModalScript forms;
    // Stay ("No &salir"), stay (the warning's title bar), leave without saving.
    forms.answer([](QDialog &form) {
        FormsEditaTabla &d = edita(form);
        reescribe(d.descripcion(), QStringLiteral("Cambio"));
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.editando());
        d.close();
        EXPECT_TRUE(d.isVisible());
        // Esc is not the cancel key while editing.
        uiDataTecla(d.descripcion(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    forms.answer([](QDialog &warning) {
        auto *w = qobject_cast<CerrarEdicion *>(&warning);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Advertencia"));
        EXPECT_EQ(w->mensaje()->text(), QString::fromUtf8("¡¡¡ Existen datos pendientes de guardar !!!"));
        EXPECT_EQ(w->pregunta()->text(), QString::fromUtf8("¿ Qué desea hacer ?"));
        EXPECT_EQ(w->guardar()->text(), QStringLiteral("&Guardar y salir"));
        EXPECT_EQ(w->salirSinGuardar()->text(), QStringLiteral("Salir y &no guardar"));
        EXPECT_EQ(w->noSalir()->text(), QStringLiteral("No &salir"));
        // Keyboard focus exists only in an active window, so the check gives way where the
        // platform did not activate the warning.
        EXPECT_TRUE(w->guardar()->hasFocus() || !w->isActiveWindow());
        testing::capturaSiSePide(w, QStringLiteral("cerrar_edicion"));
        w->noSalir()->click();
    });
    forms.answer([](QDialog &warning) { warning.reject(); });
    forms.answer(
        [](QDialog &warning) { qobject_cast<CerrarEdicion *>(&warning)->salirSinGuardar()->click(); });
    dm.cds.modificar();
    // Zero means that the dialog and the three warnings each opened once, as scripted.
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(dm.cds.changeCount(), 0);
    EXPECT_EQ(dm.envios, 0);

    // Save and leave.
    ASSERT_TRUE(dm.cds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("D")));
    // "Cambio" was typed into this field before; the old value shows that leaving without saving
    // restored it. The same script object then takes two new answers for the second round.
    EXPECT_EQ(dm.cds.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Divorciado(a)"));
    forms.answer([](QDialog &form) {
        FormsEditaTabla &d = edita(form);
        reescribe(d.descripcion(), QStringLiteral("Divorciado"));
        // With Guardar y salir a single close() is enough: the row is saved and the dialog goes
        // away.
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    forms.answer([](QDialog &warning) { qobject_cast<CerrarEdicion *>(&warning)->guardar()->click(); });
    dm.cds.modificar();
    EXPECT_EQ(enServidor(QStringLiteral("D")), QStringLiteral("Divorciado"));
}

// Grants nothing through concede() and leaves indiceSiguiente alone, and the grid can still be
// edited. It then sends two changes together, of which the server takes one and refuses the other.
TEST_F(FormsEndToEndTest, editableGridSendsAllAndStaysOnTheRejectedRow)
{
    DialogScript boxes;
    // mrOk closes the server's error box; mrYes accepts the offer to leave after the correction.
    boxes.answer({mrOk, mrYes});
    ModalScript forms;
    // Lives outside the lambda because it is used in a query after the form is gone. It keeps the
    // code of whichever row sits second in the grid, so the test does not depend on the order of
    // the rows.
    QString limpiado;
    forms.answer([this, &boxes, &limpiado](QDialog &form) {
        auto *d = qobject_cast<FormsGridTabla *>(&form);
        ASSERT_NE(d, nullptr);
        QAbstractItemModelTester tester(d->grid()->model());
        EXPECT_EQ(d->grid()->model()->rowCount(), 5);
        EXPECT_FALSE(d->ok()->isEnabled());
        EXPECT_EQ(d->cancelar()->text(), QStringLiteral("&Salir"));
        testing::capturaSiSePide(d, QStringLiteral("base_grid_edicion"));

        // Enter moves from column to column and, after the last, to the next row.
        formsActiva(d);
        d->grid()->setFocus();
        d->grid()->setCurrentIndex(d->grid()->model()->index(0, 0));
        uiDataTecla(d->grid(), Qt::Key_Return);
        EXPECT_EQ(d->grid()->currentIndex().column(), 1);
        const int columnas = d->grid()->model()->columnCount();
        // Starts at 1 because one Enter was already spent. With 4 columns that leaves three
        // presses: to column 2, to column 3, and then to row 1, column 0.
        for (int c = 1; c < columnas; ++c) {
            uiDataTecla(d->grid(), Qt::Key_Return);
        }
        EXPECT_EQ(d->grid()->currentIndex().row(), 1);
        EXPECT_EQ(d->grid()->currentIndex().column(), 0);

        // Delete outside cell editing empties the cell and starts the edit.
        d->grid()->setCurrentIndex(d->grid()->model()->index(1, 2));
        uiDataTecla(d->grid(), Qt::Key_Delete);
        EXPECT_EQ(dm.cds.state(), DataSetState::Edit);
        EXPECT_TRUE(dm.cds.field(QStringLiteral("TB_INGLES")).asString().isEmpty());
        limpiado = dm.cds.field(QStringLiteral("TB_CODIGO")).asString();
        EXPECT_TRUE(d->ok()->isEnabled());
        EXPECT_EQ(d->cancelar()->text(), QStringLiteral("&Cancelar"));

        // Down on the last row appends one; it gets a code the server refuses.
        d->grid()->setCurrentIndex(d->grid()->model()->index(4, 0));
        uiDataTecla(d->grid(), Qt::Key_Down);
        EXPECT_EQ(dm.cds.state(), DataSetState::Insert);
        dm.cds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("C"));
        dm.cds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Repetido"));
        dm.cds.post();
        // Moves the cursor away from the new row. Finding "Repetido" as the current record after
        // the click then proves that the form went back to the refused row.
        dm.cds.first();
        d->ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->huboErrores());
        EXPECT_EQ(dm.cds.field(QStringLiteral("TB_ELEMENT")).asString(), QStringLiteral("Repetido"));
        // Two changes were sent, the emptied cell and the new row. One left means that the first
        // was accepted and is not sent again.
        EXPECT_EQ(dm.cds.changeCount(), 1);
        testing::capturaSiSePide(d, QStringLiteral("base_grid_edicion_rechazo"));

        // Corrected and sent: the dialog offers to leave, and Yes leaves.
        dm.cds.edit();
        dm.cds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("R"));
        dm.cds.post();
        d->ok()->click();
        uiDataProcesa();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(
            boxes.shown()[1].mensaje,
            QString::fromUtf8("Todos los errores han sido corregidos\r\ny los registros fueron grabados.\r\n"
                              "¿ Desea Salir ?"));
        EXPECT_EQ(boxes.shown()[1].titulo, QStringLiteral("Captura de Estado Civil"));
        EXPECT_FALSE(d->isVisible());
    });
    QPointer<FormsGridTabla> forma;
    abreGridEdicion(forma, OleVariant());
    // The pointer clears itself when the form is destroyed, so null shows that no form outlives
    // the call.
    EXPECT_TRUE(forma.isNull());
    EXPECT_EQ(enServidor(QStringLiteral("R")), QStringLiteral("Repetido"));
    EXPECT_EQ(enServidor(QStringLiteral("C")), QStringLiteral("Casado(a)"));
    // An empty code would match no row, and the last check would then pass without proving
    // anything.
    ASSERT_FALSE(limpiado.isEmpty());
    EXPECT_TRUE(
        sqlScalar(demo(),
                  QStringLiteral("SELECT TB_INGLES FROM EDOCIVIL WHERE TB_CODIGO = '%1'").arg(limpiado))
            .toString()
            .isEmpty());
}

// The counterpart of the edit dialog without rights: there the refusals bring up three boxes, here
// the same kinds of keys bring up none and leave the data set in browse mode.
TEST_F(FormsEndToEndTest, editableGridWithoutRightsRefusesSilently)
{
    concede(kBitConsulta);
    DialogScript boxes;
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto *d = qobject_cast<FormsGridTabla *>(&form);
        ASSERT_NE(d, nullptr);
        formsActiva(d);
        d->grid()->setFocus();
        d->grid()->setCurrentIndex(d->grid()->model()->index(1, 1));
        uiDataTecla(d->grid(), Qt::Key_Insert, Qt::ShiftModifier);
        uiDataTecla(d->grid(), Qt::Key_Delete, Qt::ShiftModifier);
        uiDataTecla(d->grid(), Qt::Key_Delete);
        uiDataTecla(d->grid(), Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(dm.cds.state(), DataSetState::Browse);
        EXPECT_EQ(dm.cds.recordCount(), 5);
        EXPECT_FALSE(d->grid()->model()->flags(d->grid()->model()->index(1, 1)) & Qt::ItemIsEditable);
        EXPECT_FALSE(d->barra()->agregar()->isEnabled());
        d->cancelar()->click();
    });
    // A static that has to be set before the form is opened, to tie the grid to the rights granted
    // above. It is put back to 0 afterwards because its value would carry over into grids opened
    // by later tests.
    FormsGridTabla::indiceSiguiente = FormsEditaTabla::kIndice;
    QPointer<FormsGridTabla> forma;
    abreGridEdicion(forma, OleVariant());
    FormsGridTabla::indiceSiguiente = 0;
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(dm.cds.changeCount(), 0);
}

TEST_F(FormsEndToEndTest, cancelOfTheEditableGridClosesOnlyWhenAskedTo)
{
    // The second argument of abreGridEdicion decides whether cancelling closes the form. Boolean
    // true does; an empty variant does not, and neither does the integer 1, so the type counts and
    // not just a nonzero value.
    const struct
    {
        const char *nombre;
        OleVariant general;
        bool cierra;
    } casos[] = {
        {"true", OleVariant(true), true}, {"empty", OleVariant(), false}, {"one", OleVariant(1), false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ModalScript forms;
        // Holding the case by reference is sound because the form opens and closes within the same
        // turn of the loop.
        forms.answer([this, &caso](QDialog &form) {
            auto *d = qobject_cast<FormsGridTabla *>(&form);
            ASSERT_NE(d, nullptr);
            dm.cds.first();
            dm.cds.edit();
            dm.cds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("X"));
            dm.cds.post();
            d->cancelar()->click();
            EXPECT_EQ(dm.cds.changeCount(), 0);
            EXPECT_EQ(d->isVisible(), !caso.cierra);
            // In the two cases that stay open the first click merely discarded the change. The
            // button now reads Salir and needs a second click, without which the call would not
            // return.
            if (d->isVisible()) {
                EXPECT_EQ(d->cancelar()->text(), QStringLiteral("&Salir"));
                d->cancelar()->click();
            }
        });
        QPointer<FormsGridTabla> forma;
        abreGridEdicion(forma, caso.general);
    }
    // Counts over the three turns together: a cancelled change is not sent in any of them.
    EXPECT_EQ(dm.envios, 0);
}

} // namespace cardo
