/*
 * Drives the tool history screen and its edit dialog as a user would, and checks the outcome in
 * the widgets, in the shared client data set and in the KAR_TOOL table. The base fixture turns
 * grid rows and titles into strings and can deliver boots through the dialog; the derived one
 * keeps a connected, visible screen for employee 2. The dialogs are modal, so a test queues its
 * answer in a ModalScript or DialogScript before the call that opens them, and the answer runs
 * inside that call. Server queries come after the dialog has closed.
 */
#include "recursos/tests/recursos_test_support.h"

#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/tablas/check_tabla.h"
#include "recursos/widgets/edit_his_tools.h"
#include "recursos/widgets/his_tools.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace cardo {

class HisToolsTest : public RecursosEndToEndTest
{
protected:
    static EditHisTools &dialogo(QDialog &form)
    {
        auto *d = qobject_cast<EditHisTools *>(&form);
        EXPECT_NE(d, nullptr) << form.objectName().toStdString();
        return *d;
    }

    // The grid's rows as the user reads them, in the screen's column order.
    static QStringList renglones(const HisTools &p)
    {
        QStringList filas;
        const auto *m = p.grid()->model();
        const QHeaderView *h = p.grid()->horizontalHeader();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celdas;
            for (int v = 0; v < m->columnCount(); ++v) {
                // The loop counts visual positions, and logicalIndex turns each one into the
                // model's column. Reading column v directly would give the model's order, which
                // differs as soon as a header section has been moved.
                celdas.append(m->data(m->index(r, h->logicalIndex(v))).toString());
            }
            // Empty cells keep their separator, so a row without reference reads "BOTAS|Botas de
            // seguridad||27|S" and a value in the wrong column is noticed.
            filas.append(celdas.join(u'|'));
        }
        return filas;
    }

    // Delivers boots to the active employee through the screen's dialog.
    void entregaBotas(HisTools &pantalla)
    {
        // The answer has to be queued before doInsert, because that call does not return until the
        // dialog has been closed.
        ModalScript forms;
        forms.answer([](QDialog &form) {
            EditHisTools &d = dialogo(form);
            testing::reescribeTexto(d.herramienta()->editLlave(), QStringLiteral("BOTAS"));
            testing::reescribeTexto(d.referencia(), QStringLiteral("B-7"));
            d.ok()->click();
            // OK saves the row and ends the editing; this second click is what leaves the dialog.
            d.cancelar()->click();
        });
        // The row goes to the active employee while the count below asks for employee 2, so the
        // helper needs employee 2 to be active. A count of exactly 1 also shows that this employee
        // held no boots before.
        pantalla.doInsert();
        ASSERT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 2 AND "
                                                "TO_CODIGO = 'BOTAS'")),
                  1);
    }

    // Titles are read through the same visual order as the rows, so the two can be compared
    // position by position.
    static QStringList titulos(const HisTools &p)
    {
        QStringList t;
        const auto *m = p.grid()->model();
        const QHeaderView *h = p.grid()->horizontalHeader();
        for (int v = 0; v < m->columnCount(); ++v) {
            t.append(m->headerData(h->logicalIndex(v), Qt::Horizontal).toString());
        }
        return t;
    }
};

// The screen shows the active employee's tools with the employee in its header, and shows the
// next employee's when the active one changes and the shell reconnects it.
TEST_F(HisToolsTest, screenFollowsTheActiveEmployee)
{
    HisTools pantalla(*dm);
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Historial de Herramienta"));
    EXPECT_EQ(pantalla.indexDerechos(), 287);
    EXPECT_EQ(pantalla.property("helpCtx").toInt(), 10138);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // The tester stays attached to the model while the loop below replaces its rows, and so also
    // checks that the model announces those changes consistently.
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(titulos(pantalla),
              QString::fromUtf8("Fecha|Código|Descripción|Referencia|Talla|Activo").split(u'|'));
    // The row counts go from three to two to none, so rows left over from the previous employee
    // would show up in the next comparison. Employee 136 covers the empty history, where the
    // header must still name the employee.
    const struct
    {
        int empleado;
        QStringList filas;
    } cases[] = {
        {1,
         {QStringLiteral("09/Ene/2023|BOTAS|Botas de seguridad||27|S"),
          QStringLiteral("09/Ene/2023|CASCO|Casco|C-001||S"),
          QString::fromUtf8("02/Mar/2023|LENTES|Lentes de protección|||N")}},
        {3,
         {QStringLiteral("20/Abr/2023|GUANTE|Guantes||G|N"),
          QStringLiteral("20/Abr/2023|TALADR|Taladro|T-003||S")}},
        {136, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.empleado);
        // The number is set before reConnect, which then reloads both the rows and the header for
        // it.
        empleado = c.empleado;
        pantalla.reConnect();
        EXPECT_EQ(renglones(pantalla), c.filas);
        EXPECT_EQ(pantalla.encabezado()->texto1()->text(),
                  QStringLiteral("%1: Empleado de prueba").arg(c.empleado));
        if (c.empleado == 1) {
            testing::capturaSiSePide(&pantalla, QStringLiteral("his_tools"));
        }
    }
    pantalla.doDisconnect();
}

// The screen of employee 2, connected and shown, for the tests of its edit dialog.
class HisToolsEdicionTest : public HisToolsTest
{
protected:
    // The base set-up comes first because the screen is built on its data module, and the employee
    // is chosen before doConnect so that the first load already brings the rows of employee 2. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        HisToolsTest::SetUp();
        empleado = 2;
        pantalla = std::make_unique<HisTools>(*dm);
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
    }
    // The screen holds a reference to the data module, so it is disconnected and destroyed before
    // the base class tears down. The check for null covers a set-up that stopped before the screen
    // was built, since TearDown runs in that case too.
    void TearDown() override
    {
        if (pantalla) {
            pantalla->doDisconnect();
            pantalla.reset();
        }
        HisToolsTest::TearDown();
    }

    std::unique_ptr<HisTools> pantalla;
};

// A delivery through the screen's dialog: the return fields stay off, and the row reaches the
// server and the grid.
TEST_F(HisToolsEdicionTest, aDeliveryIsSavedThroughTheDialog)
{
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            EditHisTools &d = dialogo(form);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Entrega de Herramienta"));
            EXPECT_TRUE(d.insertando());
            // A tool that is being delivered has not come back yet, so its return date and reason
            // cannot be filled in.
            EXPECT_FALSE(d.fechaFin()->isEnabled());
            EXPECT_FALSE(d.motivo()->isEnabled());
            testing::reescribeTexto(d.herramienta()->editLlave(), QStringLiteral("BOTAS"));
            testing::reescribeTexto(d.referencia(), QStringLiteral("B-7"));
            testing::reescribeTexto(d.talla()->editLlave(), QStringLiteral("G"));
            // The text typed has 47 characters and 40 of them reach the server: the saved comment
            // ends at the "n" of "número".
            testing::reescribeTexto(d.comenta(),
                                    QString::fromUtf8("Con casquillo de acero inoxidable, par número 7"));
            testing::capturaSiSePide(&d, QStringLiteral("edit_his_tools"));
            d.ok()->click();
            EXPECT_FALSE(d.editando());
            d.cancelar()->click();
        });
        pantalla->doInsert();
        // Proves that the dialog did open. Without this check the expectations inside the answer
        // could be skipped unnoticed.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    // The test types no delivery date, so the 2027-07-01 read back is the one the new row was
    // given by itself.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT KT_REFEREN || '/' || KT_TALLA || '/' || KT_COMENTA || '/' || "
                                  "KT_FEC_INI FROM KAR_TOOL WHERE CB_CODIGO = 2 AND TO_CODIGO = 'BOTAS'")),
        QString::fromUtf8("B-7/G/Con casquillo de acero inoxidable, par n/2027-07-01"));
    // Employee 2 starts with two rows; the third is the new delivery.
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), 3);
}

// Checking "Regresó" enables the date and the reason and proposes them; unchecking it clears the
// return on save.
TEST_F(HisToolsEdicionTest, aReturnIsSavedAndUndoneThroughItsCheck)
{
    entregaBotas(*pantalla);
    // The dialog edits the record on which this shared data set stands, so both blocks below
    // locate BOTAS before calling doEdit.
    VelaClientDataSet &ds = dm->cdsHisTools();
    {
        // The return: checking "Regresó" enables the date and the reason and proposes them.
        ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("BOTAS")));
        ModalScript forms;
        forms.answer([this](QDialog &form) {
            EditHisTools &d = dialogo(form);
            EXPECT_FALSE(d.fechaFin()->isEnabled());
            // Qt gives keyboard focus to widgets of the active window, so the dialog is made
            // active before its check box is clicked.
            QApplication::setActiveWindow(&d);
            d.regreso()->click();
            // The click alone puts the record in edit; no field has been typed in yet.
            EXPECT_TRUE(d.editando());
            EXPECT_TRUE(d.fechaFin()->isEnabled());
            EXPECT_TRUE(d.motivo()->isEnabled());
            EXPECT_EQ(dm->cdsHisTools().field(QStringLiteral("KT_FEC_FIN")).asDateTime(),
                      DateTime::encodeDate(2027, 7, 1));
            EXPECT_EQ(d.motivo()->llave(), QStringLiteral("DESG"));
            // Replacing the proposed DESG lets the query below tell a typed reason from the
            // proposed one.
            testing::reescribeTexto(d.motivo()->editLlave(), QStringLiteral("EXTRAV"));
            testing::capturaSiSePide(&d, QStringLiteral("edit_his_tools_regreso"));
            d.ok()->click();
            EXPECT_FALSE(d.editando());
            d.cancelar()->click();
        });
        pantalla->doEdit();
    }
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT KT_ACTIVO || '/' || KT_FEC_FIN || '/' || KT_MOT_FIN FROM KAR_TOOL "
                                  "WHERE CB_CODIGO = 2 AND TO_CODIGO = 'BOTAS'")),
        QStringLiteral("N/2027-07-01/EXTRAV"));

    {
        // Held again: the return is cleared on save.
        ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("BOTAS")));
        ModalScript forms;
        forms.answer([](QDialog &form) {
            EditHisTools &d = dialogo(form);
            EXPECT_TRUE(d.fechaFin()->isEnabled());
            QApplication::setActiveWindow(&d);
            // The box was loaded checked, so this click unchecks it. The fields are disabled at
            // once, and the query after the dialog checks that the stored values are gone too.
            d.regreso()->click();
            EXPECT_FALSE(d.fechaFin()->isEnabled());
            d.ok()->click();
            d.cancelar()->click();
        });
        pantalla->doEdit();
    }
    // In SQL, joining text with NULL gives NULL, so without COALESCE a cleared return would wipe
    // out the whole result. A null date reads as "-", which makes the expected text "S/-/".
    EXPECT_EQ(enServidor(QStringLiteral("SELECT KT_ACTIVO || '/' || COALESCE(KT_FEC_FIN, '-') || '/' || "
                                        "COALESCE(KT_MOT_FIN, '') FROM KAR_TOOL WHERE CB_CODIGO = 2 AND "
                                        "TO_CODIGO = 'BOTAS'")),
              QStringLiteral("S/-/"));
}

// A delivery refused by the server is shown with its text while the dialog stays editing the row,
// and nothing is left pending or saved.
TEST_F(HisToolsEdicionTest, aRefusedDeliveryKeepsTheDialogEditing)
{
    VelaClientDataSet &ds = dm->cdsHisTools();
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 2"));
    {
        // The same tool on the same date with the same reference: refused, the dialog keeps it.
        DialogScript boxes;
        // The error box opens inside the click on OK, so its answer is queued before the dialog's
        // own script starts.
        boxes.answer(mrOk);
        ModalScript forms;
        forms.answer([this, &boxes](QDialog &form) {
            EditHisTools &d = dialogo(form);
            testing::reescribeTexto(d.herramienta()->editLlave(), QStringLiteral("UNIF"));
            testing::reescribeTexto(d.referencia(), QStringLiteral("U-014"));
            // The date is moved to that of a delivery employee 2 already has, so employee, tool,
            // date and reference all coincide. With the date proposed for a new row they would
            // not.
            dm->cdsHisTools()
                .field(QStringLiteral("KT_FEC_INI"))
                .setAsDateTime(DateTime::encodeDate(2023, 2, 1));
            d.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
            EXPECT_EQ(
                boxes.shown()[0].mensaje,
                QString::fromUtf8("¡ Esta Herramienta ya fué Entregada !\r\nEmpleado: 2\r\nHerramienta: "
                                  "UNIF\r\nFecha: 01/Feb/23\r\nReferencia: U-014"));
            // The refused row is still open for correction; it is the click on Cancel below that
            // discards it.
            EXPECT_TRUE(d.editando());
            testing::capturaSiSePide(&d, QStringLiteral("edit_his_tools_rechazo"));
            d.cancelar()->click();
        });
        pantalla->doInsert();
    }
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 2")), antes);
}

// Deleting asks first and takes the row from the server and the grid.
TEST_F(HisToolsEdicionTest, aDeleteAsksAndRemovesTheRow)
{
    entregaBotas(*pantalla);
    VelaClientDataSet &ds = dm->cdsHisTools();
    ASSERT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 2")), 3);
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("BOTAS")));
        DialogScript boxes;
        // mrOk accepts the question that doDelete asks before it removes anything.
        boxes.answer(mrOk);
        pantalla->doDelete();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    // Back to the two rows employee 2 had before the boots, on the server and in the grid alike.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 2")), 2);
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), 2);
}
} // namespace cardo
