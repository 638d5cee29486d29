/*
 * Drives the dictionary field's dialog in a signed-in session: a test puts the dictionary dataset
 * on one field, modifies it, and works on the dialog that the modification opens. The data module
 * reaches the dialog through a callback in its context, which runs it modally, so the test's steps
 * are queued in a ModalScript before the dataset is told to modify. Stored results are read by SQL
 * from R_ATRIBUTO, past the client dataset, so a change kept only in memory does not pass.
 */
#include "reportes/widgets/edit_diccion.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/forms/edicion_comun.h"
#include "ui/tablas/check_tabla.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The dictionary field's dialog, opened by modifying the dictionary's current field, against the
// stand-in server.
class EditDiccionTest : public SesionEndToEndTest
{
protected:
    // Login, company and rights come in this order before the data module is built, because its
    // context answers every question from the session. A failed login ends the set-up here with dm
    // still null, and the messages shown so far explain why.
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                    QStringLiteral("PC-DICCION"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        sesion.cargaArregloDerechos();
        ContextoDiccionario c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        c.usuario = [this] { return sesion.usuario(); };
        // dm is still null when this lambda is made; it is dereferenced only when a field is
        // modified, after the assignment below.
        c.editaCampo = [this] {
            EditDiccion dialogo(*dm);
            ejecutaModal(dialogo);
        };
        dm = std::make_unique<DmDiccionario>(c);
        // This hook lives outside the fixture and captures it, so TearDown has to empty it or it
        // would outlive the session it reads.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return sesion.derechos().tieneDerecho(indice, bit);
        };
    }
    void TearDown() override
    {
        // The hook and the data module go first: both hold lambdas over the session, which the
        // base class takes down last.
        ServiciosForma::actuales().tieneDerecho = {};
        dm.reset();
        SesionEndToEndTest::TearDown();
    }

    // Modifies the field of the dictionary through its dialog, with the step on the open dialog.
    void editaCampo(int entidad, const char *campo, const std::function<void(EditDiccion &)> &paso)
    {
        VelaClientDataSet &ds = dm->cdsDiccion();
        dm->conectaDiccion();
        // Table code and field name together make the key; the same field name can stand under
        // another table.
        ASSERT_TRUE(
            ds.locate(QStringLiteral("EN_CODIGO;AT_CAMPO"),
                      QList<OleVariant>{OleVariant(entidad), OleVariant(QString::fromLatin1(campo))}));
        // The answer must be queued before modificar, which does not return until the modal dialog
        // has closed.
        ModalScript forms;
        forms.answer([&](QDialog &d) {
            auto *dialogo = qobject_cast<EditDiccion *>(&d);
            ASSERT_NE(dialogo, nullptr);
            paso(*dialogo);
            // Ends the modal loop once the step is over, so that modificar below can return.
            dialogo->reject();
        });
        ds.modificar();
        // Without this check a modification that opened no dialog would pass, with none of the
        // step's expectations run.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    // The column is put into the SQL text because a placeholder can stand only for a value; the
    // two key values are bound. An invalid QVariant means that no row has the key.
    QVariant guardado(const char *columna, int entidad, const char *campo)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT %1 FROM R_ATRIBUTO WHERE EN_CODIGO = ? AND AT_CAMPO = ?")
                             .arg(QLatin1String(columna)),
                         {entidad, QString::fromLatin1(campo)});
    }

    static void escribe(EditDiccion &d, const char *control, const QString &texto)
    {
        auto *edit = d.findChild<VelaDBEdit *>(QLatin1String(control));
        ASSERT_NE(edit, nullptr) << control;
        testing::reescribeTexto(edit, texto);
        // Delivers events still queued by the typing before the caller goes on, for example to
        // click OK.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<DmDiccionario> dm;
};

TEST_F(EditDiccionTest, aFieldIsEditedAndSavedTwiceAndItsTableChosenInTheCombo)
{
    editaCampo(10, "CB_RFC", [&](EditDiccion &d) {
        ComboTablasDiccion *tabla = d.tabla();
        // Watches the combo's model for the rest of the step and reports inconsistent indexes or
        // signals.
        QAbstractItemModelTester tester(tabla->model());
        // One row for each 16-bit signed code, so row = code + 32768: row 0 is code -32768, and
        // code 59 is row 32827. Codes without a table still have a row, with a text that says so.
        EXPECT_EQ(tabla->count(), 65536);
        EXPECT_EQ(tabla->codigo(), 10);
        EXPECT_EQ(tabla->currentText(), tituloEntidad(10));
        EXPECT_EQ(tabla->itemText(0), QStringLiteral("La Tabla #-32768 no Existe"));
        EXPECT_EQ(tabla->itemText(59 + 32768), QStringLiteral("Puestos"));
        testing::capturaSiSePide(&d, QStringLiteral("edit_diccion"));

        // A first change: the description and the keywords.
        escribe(d, "DI_TITULO", QStringLiteral("Registro federal"));
        escribe(d, "DI_CLAVES", QStringLiteral("RFC FISCAL"));
        d.ok()->click();

        EXPECT_EQ(guardado("AT_TITULO", 10, "CB_RFC").toString(), QStringLiteral("Registro federal"));
        EXPECT_EQ(guardado("AT_CLAVES", 10, "CB_RFC").toString(), QStringLiteral("RFC FISCAL"));

        // A second change of the same field in the open dialog: confidential, and another table.
        d.findChild<CheckTabla *>(QStringLiteral("DI_CONFI"))->click();
        tabla->setCurrentIndex(59 + 32768);
        // Changing the index in code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        emit tabla->activated(tabla->currentIndex());
        d.ok()->click();
        // The table is part of the key, so the row has moved: nothing is left under 10, and the
        // row under 59 still has the title of the first save.
        EXPECT_FALSE(guardado("AT_TITULO", 10, "CB_RFC").isValid());
        EXPECT_EQ(guardado("AT_CONFIDE", 59, "CB_RFC").toString(), QStringLiteral("S"));
        EXPECT_EQ(guardado("AT_TITULO", 59, "CB_RFC").toString(), QStringLiteral("Registro federal"));
        // No change is left pending in the client dataset after the second save.
        EXPECT_EQ(dm->cdsDiccion().changeCount(), 0);
        EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(u'\n').toStdString();
    });
}

TEST_F(EditDiccionTest, fieldsAreNeitherAddedNorDeletedHere)
{
    const int antes = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                QStringLiteral("SELECT COUNT(*) FROM R_ATRIBUTO"))
                          .toInt();
    editaCampo(10, "CB_RFC", [&](EditDiccion &d) {
        DialogScript cajas;
        // Two answers, one for the message of each refused operation, queued before either is
        // called.
        cajas.answer({mrOk, mrOk});
        d.doInsert();
        d.doDelete();
        ASSERT_EQ(cajas.shown().size(), 2U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("No Se Puede Agregar Al Diccionario De Datos"));
        EXPECT_EQ(cajas.shown().at(1).mensaje,
                  QStringLiteral("No Se Puede Borrar En El Diccionario De Datos"));
        // The refused insertion must not leave the dialog in its editing state.
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT COUNT(*) FROM R_ATRIBUTO"))
                  .toInt(),
              antes);
}

} // namespace cardo
