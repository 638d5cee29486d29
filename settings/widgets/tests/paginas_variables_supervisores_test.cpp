/*
 * Tests two settings pages, one for variable values with their descriptions and one for supervisor
 * settings, against an in-memory store of globals. Each test builds a page over the fixture's
 * store and rights, edits child widgets found by object name, and presses OK. The results are read
 * back from the store, from a callback that collects the sent descriptions, and from the scripted
 * message boxes. Answers are queued before the click that opens a box, since the click runs the
 * whole save.
 */
#include "settings/widgets/global_supervisores.h"
#include "settings/widgets/global_variables.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

class PaginasVariablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        // Bounds come in low/high pairs: rows 0 to 13 and columns 0 to 1, code then text. Row 9,
        // for example, holds 109 and "Variable 9".
        memoria.descripciones = OleVariant::createArray(0, 13, 0, 1);
        for (int i = 0; i < 14; ++i) {
            memoria.descripciones.setAt(i, 0, OleVariant(100 + i));
            memoria.descripciones.setAt(i, 1, OleVariant(QStringLiteral("Variable %1").arg(i)));
        }
    }
    template <class W> static W *hijo(QWidget &pagina, const QString &nombre)
    {
        W *w = pagina.findChild<W *>(nombre);
        // ASSERT_ macros only compile in functions returning void, so a missing child is reported
        // by name and null is returned.
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    static void captura(QWidget &pagina, const QString &nombre) { testing::capturaSiSePide(&pagina, nombre); }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
};

TEST_F(PaginasVariablesTest, globalVariablesSaveTheValuesAndSendTheDescriptions)
{
    // Declared before the page because the page's callback holds a reference to it.
    QList<OleVariant> enviadas;
    GlobalVariables pagina(memoria, derechosPaginasDePrueba(derechos),
                           [&enviadas](const OleVariant &m) { enviadas.append(m); });
    pagina.show();
    captura(pagina, QStringLiteral("Variables"));
    EXPECT_EQ(hijo<QLineEdit>(pagina, QStringLiteral("Descripcion0"))->text(), QStringLiteral("Variable 0"));
    EXPECT_EQ(hijo<QLineEdit>(pagina, QStringLiteral("Descripcion12"))->text(),
              QStringLiteral("Variable 12"));
    hijo<VelaNumero>(pagina, QStringLiteral("Global85"))->setValue(12.5);
    hijo<QLineEdit>(pagina, QStringLiteral("Global88"))->setText(QStringLiteral("Planta norte"));
    hijo<QLineEdit>(pagina, QStringLiteral("Descripcion9"))->setText(QStringLiteral("Bono de puntualidad"));
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(memoria.getGlobalReal(85), 12.5);
    EXPECT_EQ(memoria.enviado(88), QStringLiteral("Planta norte"));
    ASSERT_EQ(enviadas.size(), 1);
    const OleVariant &m = enviadas[0];
    // The sent array has the same 14 rows but a third column, and row 13 goes out empty although
    // "Variable 13" was loaded; the edited row 9 keeps its code 109.
    EXPECT_EQ(m.highBound(1), 13);
    EXPECT_EQ(m.highBound(2), 2);
    EXPECT_EQ(m.at(9, 0).toString(), QStringLiteral("109"));
    EXPECT_EQ(m.at(9, 1).toString(), QStringLiteral("Bono de puntualidad"));
    EXPECT_EQ(m.at(12, 1).toString(), QStringLiteral("Variable 12"));
    EXPECT_TRUE(m.at(13, 1).isEmpty());
}

TEST_F(PaginasVariablesTest, theDescriptionsAreSentEvenWhenTheSettingsAreRefused)
{
    // With a write error set up, the page shows one box and stays open, yet the descriptions have
    // still gone out once.
    memoria.erroresAlGrabar = 1;
    memoria.descripciones = OleVariant(); // a failed load leaves the edits empty, silently
    QList<OleVariant> enviadas;
    GlobalVariables pagina(memoria, derechosPaginasDePrueba(derechos),
                           [&enviadas](const OleVariant &m) { enviadas.append(m); });
    DialogScript script;
    script.answer(mrOk);
    pagina.show();
    EXPECT_TRUE(hijo<QLineEdit>(pagina, QStringLiteral("Descripcion0"))->text().isEmpty());
    hijo<QLineEdit>(pagina, QStringLiteral("Descripcion0"))->setText(QStringLiteral("Nueva"));
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(pagina.isVisible());
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].at(0, 1).toString(), QStringLiteral("Nueva"));
}

TEST_F(PaginasVariablesTest, supervisorsAskForARestartAfterTheChangesTheProgramReadsAtStart)
{
    memoria.sirve(13, QStringLiteral("Planta"));
    memoria.sirve(14, QStringLiteral("Área"));
    memoria.sirve(15, QStringLiteral("Línea"));
    memoria.conectar();
    const QString nivel =
        QString::fromUtf8("Se Requiere Salir de Sistema Cardo Para que el Programa\r\nSupervisores "
                          "Refleje el Cambio en el Nivel de Organigrama");
    const QString costeo = QString::fromUtf8(
        "Se requiere salir de Sistema Cardo para reflejar \r\nel cambio en el Nivel de Costeo");
    const QString enrolamiento =
        QString::fromUtf8("Se Requiere Salir de Sistema Cardo para que se \r\nreflejen los cambios al uso de "
                          "Enrolamiento de Supervisores");
    // Every case saves into the same store, so each later one starts from the values the one
    // before it saved. Going from level 0 to 1 together with costing 0 to 3 gives only the level
    // message; then 3 to 2 gives the costing one. The last two rows are equal: the first switches
    // enrolment on and asks for a restart, the second changes nothing and stays silent. Returning
    // from level 2 to 0 is silent as well.
    const struct
    {
        int nivel;
        int costeo;
        bool enrolamiento;
        QString mensaje;
    } casos[] = {
        {2, 0, false, nivel},  {0, 0, false, QString()},   {1, 3, false, nivel},
        {1, 2, false, costeo}, {1, 2, true, enrolamiento}, {1, 2, true, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.nivel << " " << c.costeo << " " << c.enrolamiento);
        GlobalSupervisores pagina(memoria, derechosPaginasDePrueba(derechos));
        pagina.show();
        // Three level names were served, and the combo offers one entry more, so indexes 0 to 3
        // exist.
        ASSERT_EQ(hijo<QComboBox>(pagina, QStringLiteral("Global120"))->count(), 4);
        EXPECT_TRUE(hijo<QWidget>(pagina, QStringLiteral("FechaLimite"))->isHidden());
        hijo<QComboBox>(pagina, QStringLiteral("Global120"))->setCurrentIndex(c.nivel);
        hijo<QComboBox>(pagina, QStringLiteral("Global294"))->setCurrentIndex(c.costeo);
        hijo<QCheckBox>(pagina, QStringLiteral("Global288"))->setChecked(c.enrolamiento);
        DialogScript script;
        if (!c.mensaje.isEmpty()) {
            script.answer(mrOk);
        }
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
        ASSERT_EQ(script.shown().size(), c.mensaje.isEmpty() ? 0u : 1u);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(script.shown()[0].mensaje, c.mensaje);
            EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Supervisores"));
        }
    }
}

TEST_F(PaginasVariablesTest, supervisorsRefuseAFormulaThatDoesNotCompile)
{
    GlobalSupervisores pagina(memoria, derechosPaginasDePrueba(derechos));
    QStringList probadas;
    // The check receives the formula by reference and, on failure, overwrites it with the error
    // text, which the page then shows as its message.
    pagina.setPruebaFormula([&probadas](QString &formula) {
        probadas.append(formula);
        if (formula.contains(QLatin1String("??"))) {
            formula = QStringLiteral("Error de sintaxis en la posición 4");
            return false;
        }
        return true;
    });
    pagina.show();
    captura(pagina, QStringLiteral("Supervisores"));
    auto *formula = hijo<QPlainTextEdit>(pagina, QStringLiteral("Global345"));
    formula->setPlainText(QStringLiteral("CB_??"));
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("Error de sintaxis en la posición 4"));
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_TRUE(memoria.enviados.isEmpty());

    // A blank formula lets the page close without being tried, so the list of tried formulas still
    // holds only the first one.
    formula->setPlainText(QStringLiteral("   "));
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(probadas, QStringList{QStringLiteral("CB_??")});
}

} // namespace cardo
