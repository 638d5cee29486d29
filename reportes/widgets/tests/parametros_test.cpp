/*
 * Checks the report parameter dialog through capturaParametros, which takes an array of rows and a
 * count, shows the form and writes typed values back into the same array. Each row is itself an
 * array of title, value and type. ModalScript supplies the action that works the open form, and
 * DialogScript answers and records the message boxes, so both are set up before the call that
 * needs them. Rows count from 1 in the array, while control() and etiqueta() count from 0: row 5
 * is control(4).
 */
#include "reportes/widgets/parametros.h"

#include "foundation/enumeraciones.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// Builds one row with indexes 1 to 3. Values go in as text whatever the type, so "1.5" with
// tgFloat starts as a string and only comes back as a number once the dialog is accepted.
OleVariant parametroReporte(const char *titulo, const OleVariant &valor, TipoGlobal tipo)
{
    OleVariant p = OleVariant::createArray(1, 3);
    p.setAt(1, QString::fromUtf8(titulo));
    p.setAt(2, valor);
    p.setAt(3, int(tipo));
    return p;
}

// The catalogue's array of ten with the parameters of a payroll listing.
OleVariant parametrosNomina()
{
    // Rows 1 to 7 are filled and 8 to 10 stay unset, which is why the callers pass 7 as the count.
    OleVariant params = OleVariant::createArray(1, 10);
    params.setAt(1, parametroReporte("¿Sólo activos?", OleVariant("N"), TipoGlobal::tgBooleano));
    params.setAt(2, parametroReporte("Fecha de corte", OleVariant("31/01/2021"), TipoGlobal::tgFecha));
    params.setAt(3, parametroReporte("Fecha de baja", OleVariant(""), TipoGlobal::tgFecha));
    params.setAt(4, parametroReporte("Departamento", OleVariant("Ventas"), TipoGlobal::tgTexto));
    params.setAt(5, parametroReporte("Factor de ajuste", OleVariant("1.5"), TipoGlobal::tgFloat));
    params.setAt(6, parametroReporte("Año", OleVariant("2021"), TipoGlobal::tgNumero));
    params.setAt(7, parametroReporte("Observaciones", OleVariant(""), TipoGlobal::tgMemo));
    return params;
}

} // namespace

TEST(Parametros, everyTypeGetsItsControlAndComesBackTyped)
{
    OleVariant params = parametrosNomina();
    // A copy to compare with later, since the call changes params in place.
    const OleVariant original = params;
    DialogScript mensajes;
    // No message is expected in this run. The loop after the call turns any that did appear into a
    // failure showing its text.
    mensajes.answer({mrOk, mrOk, mrOk});
    ModalScript script;
    script.answer([](QDialog &dialogo) {
        auto &forma = static_cast<Parametros &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QString::fromUtf8("Parámetros del Reporte"));
        EXPECT_EQ(forma.etiqueta(0)->text(), QString::fromUtf8("¿Sólo activos?:"));
        auto *activos = qobject_cast<QCheckBox *>(forma.control(0));
        // ASSERT returns from the lambda only, not from the test, so after a failure here the OK
        // click below is never reached.
        ASSERT_NE(activos, nullptr);
        EXPECT_FALSE(activos->isChecked()) << "N starts unticked";
        auto *corte = qobject_cast<VelaFecha *>(forma.control(1));
        ASSERT_NE(corte, nullptr);
        // The text is read day first: "31/01/2021" is 31 January.
        EXPECT_EQ(corte->value(), DateTime::fromQDate(QDate(2021, 1, 31)));
        EXPECT_TRUE(qobject_cast<VelaFecha *>(forma.control(2))->isNull()) << "an empty default date";
        // The width depends on the type: 200 for the text row, 100 for the decimal one.
        EXPECT_EQ(qobject_cast<QLineEdit *>(forma.control(3))->width(), 200);
        EXPECT_EQ(qobject_cast<QLineEdit *>(forma.control(4))->width(), 100);
        EXPECT_EQ(forma.control(6), nullptr) << "a memo has only its label";
        EXPECT_NE(forma.etiqueta(6), nullptr);
        qobject_cast<QLineEdit *>(forma.control(3))->setText(QString::fromUtf8("Producción"));
        qobject_cast<QLineEdit *>(forma.control(5))->setText(QStringLiteral("2022"));
        testing::capturaSiSePide(&forma, QStringLiteral("parametros_reporte"));
        forma.ok()->click();
    });
    const bool aceptado = capturaParametros(params, 7);
    // Comes before the assertion on the result, so that a refused run still tells why.
    for (const ShownDialog &m : mensajes.shown()) {
        ADD_FAILURE() << m.mensaje.toStdString();
    }
    ASSERT_TRUE(aceptado);
    // The values now have the type of their row: "N" became false, "1.5" the number 1.5, and the
    // edited year 2022.0, a floating value although its row is tgNumero.
    EXPECT_EQ(params.at(1).at(2), OleVariant(false));
    EXPECT_EQ(params.at(2).at(2).toDateTime(), DateTime::fromQDate(QDate(2021, 1, 31)));
    EXPECT_TRUE(params.at(3).at(2).toDateTime().isEmpty());
    EXPECT_EQ(params.at(4).at(2), OleVariant(QString::fromUtf8("Producción")));
    EXPECT_EQ(params.at(5).at(2), OleVariant(1.5));
    EXPECT_EQ(params.at(6).at(2), OleVariant(2022.0));
    EXPECT_TRUE(params.at(7).at(2).isEmpty()) << "a memo returns no value";
    // Titles and types have to come through unchanged, as only the second element of a row is
    // written.
    EXPECT_EQ(params.at(1).at(1), original.at(1).at(1));
    EXPECT_EQ(params.at(6).at(3), original.at(6).at(3));
    EXPECT_EQ(params.at(8), original.at(8)) << "the rows past the count are untouched";

    OleVariant sinCambio = original;
    // The same script serves a second dialog. It edits a field before cancelling, so an edit that
    // leaked into the array would show.
    script.answer([](QDialog &dialogo) {
        qobject_cast<QLineEdit *>(static_cast<Parametros &>(dialogo).control(3))
            ->setText(QStringLiteral("x"));
        static_cast<Parametros &>(dialogo).cancelar()->click();
    });
    EXPECT_FALSE(capturaParametros(sinCambio, 7));
    EXPECT_EQ(sinCambio, original) << "Cancel leaves the caller's array";
}

// OK is pressed three times on one open form: with letters in a number, with 31 February, and with
// everything valid. The first two each give one message and leave the form open.
TEST(Parametros, badInputIsRefusedAndTheDialogKeepsTheOtherValues)
{
    OleVariant params = parametrosNomina();
    ModalScript script;
    DialogScript mensajes;
    mensajes.answer({mrOk, mrOk});
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Parametros &>(dialogo);
        auto *departamento = qobject_cast<QLineEdit *>(forma.control(3));
        auto *factor = qobject_cast<QLineEdit *>(forma.control(4));
        auto *corte = qobject_cast<VelaFecha *>(forma.control(1));
        // A valid edit made before the first refusal. It must still be there afterwards and reach
        // the array at the end.
        departamento->setText(QStringLiteral("Almacén"));
        factor->setText(QStringLiteral("abc"));
        forma.ok()->click();
        EXPECT_TRUE(forma.isVisible()) << "letters in a number";
        EXPECT_EQ(departamento->text(), QStringLiteral("Almacén"));
        EXPECT_EQ(factor->text(), QStringLiteral("abc"));
        factor->setText(QStringLiteral("2.5"));
        corte->setFocus();
        corte->setTexto(QStringLiteral("31/02/2021"));
        forma.ok()->click();
        EXPECT_TRUE(forma.isVisible()) << "an impossible date";
        EXPECT_EQ(factor->text(), QStringLiteral("2.5"));
        corte->setTexto(QStringLiteral("28/02/2021"));
        forma.ok()->click();
    });
    ASSERT_TRUE(capturaParametros(params, 7));
    ASSERT_EQ(mensajes.shown().size(), 2u);
    EXPECT_EQ(mensajes.shown()[0].mensaje,
              QString::fromUtf8("El parámetro «Factor de ajuste» es un número: «abc» no lo es"));
    // Only the start of the message is compared, and the full text is printed if it differs.
    EXPECT_TRUE(mensajes.shown()[1].mensaje.startsWith(
        QString::fromUtf8("La fecha del parámetro «Fecha de corte» no es válida")))
        << mensajes.shown()[1].mensaje.toStdString();
    EXPECT_EQ(params.at(5).at(2), OleVariant(2.5));
    EXPECT_EQ(params.at(2).at(2).toDateTime(), DateTime::fromQDate(QDate(2021, 2, 28)));
    EXPECT_EQ(params.at(4).at(2), OleVariant(QStringLiteral("Almacén")));
}

TEST(Parametros, aRowThatCannotBeBuiltStopsTheRun)
{
    OleVariant params = parametrosNomina();
    // A plain string where a row array is expected, so there is no title, value or type to take
    // from it.
    params.setAt(3, OleVariant("no es un parámetro"));
    const OleVariant original = params;
    DialogScript mensajes;
    mensajes.answer(mrOk);
    ModalScript script; // the dialog must not open: no action is scripted
    EXPECT_FALSE(capturaParametros(params, 7));
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(
        mensajes.shown()[0].mensaje,
        QString::fromUtf8("El parámetro 3 del reporte no se puede mostrar: no tiene título, valor y tipo"));
    EXPECT_EQ(params, original);
    // Together with the unchanged array this shows that the bad row is found before any form
    // opens, even though rows 1 and 2 are good.
    EXPECT_TRUE(script.shown().empty());

    // Eleven unset rows with a count of eleven. Only the refusal is checked here, not which
    // message goes with it.
    OleVariant once = OleVariant::createArray(1, 11);
    mensajes.answer(mrOk);
    EXPECT_FALSE(capturaParametros(once, 11));
}

// Each row takes 20 pixels after a top margin of 10, with 80 more below the rows. Ten rows give 10
// + 200 + 80 = 290, and the tenth label sits at 10 + 180 = 190.
TEST(Parametros, theHeightFollowsTheRows)
{
    OleVariant params = OleVariant::createArray(1, 10);
    for (int i = 1; i <= 10; ++i) {
        params.setAt(i, parametroReporte("Texto", OleVariant("a"), TipoGlobal::tgTexto));
    }
    Parametros forma;
    // The rows are built from what setParams stored, so it has to be called first.
    forma.setParams(params, 10);
    forma.construyeRenglones();
    EXPECT_EQ(forma.height(), 10 + 10 * 20 + 80);
    EXPECT_EQ(forma.etiqueta(9)->y(), 10 + 9 * 20);
}

} // namespace cardo
