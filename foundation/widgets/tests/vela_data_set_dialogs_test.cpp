/*
 * Runs the data set layer's dialog functions against scripted answers and checks what each box
 * showed. The install call comes first, because the functions reach the message dialog through the
 * installed DataSetDialogs. DialogScript then hands out one answer per box and records the box, so
 * the order of the calls fixes both the answer and the index in the record.
 */
#include "foundation/widgets/vela_data_set_dialogs.h"

#include "foundation/widgets/dialog_script.h"

#include <gtest/gtest.h>

namespace cardo {

// Every box of the data set layer reaches the message dialog with its kind, buttons, default and
// no help, and answers as the pressed button says.
TEST(VelaDataSetDialogs, theDataSetLayerShowsItsBoxesThroughTheMessageDialog)
{
    instalaDialogosDataSet();
    ASSERT_NE(DataSetDialogs::current(), nullptr);
    using B = MsgDlgBtn;
    DialogScript script;
    // Answers go out in call order: the first mrOk makes the first question true, and mrCancel
    // makes its repeat false.
    script.answer({mrOk, mrCancel, mrOk, mrOk, mrOk, mrCancel});

    EXPECT_TRUE(dsDialogoAtencion(QStringLiteral("¿ Borrar ?")));
    EXPECT_FALSE(dsDialogoAtencion(QStringLiteral("¿ Borrar ?")));
    dsMensajeError(QStringLiteral("Falló"));
    dsDialogoError(QStringLiteral("Empleados"), QStringLiteral("No se pudo"));
    EXPECT_TRUE(dsDialogoAdvertenciaConfirma(QStringLiteral("Aviso"), QStringLiteral("¿ Seguir ?")));
    EXPECT_FALSE(dsDialogoAdvertenciaConfirma(QStringLiteral("Aviso"), QStringLiteral("¿ Seguir ?")));

    const auto &shown = script.shown();
    ASSERT_EQ(shown.size(), 6U);
    // Records 1 and 5 are left out because they repeat the calls of 0 and 4 with another answer.
    const struct
    {
        size_t i;
        MsgDlgType tipo;
        const char *mensaje;
        std::vector<B> botones;
        B defecto;
    } cases[] = {
        {0, MsgDlgType::mtWarning, "¿ Borrar ?", {B::mbOK, B::mbCancel}, B::mbCancel},
        {2, MsgDlgType::mtError, "Falló", {B::mbOK}, B::mbOK},
        {3, MsgDlgType::mtError, "No se pudo", {B::mbOK}, B::mbOK},
        {4, MsgDlgType::mtWarning, "¿ Seguir ?", {B::mbOK, B::mbCancel}, B::mbOK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mensaje);
        const ShownDialog &d = shown.at(c.i);
        EXPECT_EQ(d.tipo, c.tipo);
        EXPECT_EQ(d.mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(d.botones, c.botones);
        EXPECT_EQ(d.defaultBoton, c.defecto);
        EXPECT_EQ(d.helpCtx, 0);
    }
    EXPECT_EQ(shown.at(0).titulo, QStringLiteral("¡ Atención !"));
    EXPECT_EQ(shown.at(3).titulo, QStringLiteral("Empleados"));
    EXPECT_EQ(shown.at(4).titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(shown.at(2).titulo, QStringLiteral("Error")) << "no caption: the error kind's own title";
    // The installed object is global state, so it is removed before other tests run.
    DataSetDialogs::install(nullptr);
}

} // namespace cardo
