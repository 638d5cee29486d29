/*
 * Checks the formula builder from its text helpers up to the complete dialog with its choosers.
 * The helper test calls plain functions with tables of cases, while the fixture tests open the
 * dialog and answer it, and the dialogs it opens in turn, through ModalScript and DialogScript.
 * The fixture supplies small data sets of globals and concepts and a stand-alone formula check
 * that records each call in pruebas. Answers are used in the order the dialogs open, so a script
 * must list them in the order in which the builder's buttons are clicked.
 */
#include "ui/search/construye_formula.h"
#include "ui/search/escoge_acumulado.h"
#include "ui/search/escoge_funcion.h"
#include "ui/search/escoge_global.h"
#include "ui/search/formula_textos.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace cardo {

// These helpers need neither a dialog nor the data sets, so they run without the fixture.
TEST(FormulaTextos, composeTheReferencesOfTheBuilder)
{
    const struct
    {
        const char *formula;
        int caret;
        const char *referencia;
        const char *texto;
        int caretFinal;
    } inserciones[] = {
        {"C( 1 )+C( 2 )", 6, "Global( 5 )", "C( 1 ) Global( 5 )+C( 2 )", 18},
        {"", 0, "A( 12,2 )", " A( 12,2 )", 10},
        {"ABC", 3, "   ", "ABC", 3},
        {"ABC", 99, "X", "ABC X", 5},
    };
    for (const auto &c : inserciones) {
        SCOPED_TRACE(c.texto);
        const FormulaInsertada r =
            insertaEnFormula(QString::fromUtf8(c.formula), c.caret, QString::fromUtf8(c.referencia));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.caret, c.caretFinal);
    }
    EXPECT_EQ(textoAcumuladoFormula(12, 2), QStringLiteral("A( 12,2 )"));
    EXPECT_EQ(textoConceptoFormula(7), QStringLiteral("C( 7 )"));
    EXPECT_EQ(textoGlobalFormula(QStringLiteral("42")), QStringLiteral("Global( 42 )"));

    const struct
    {
        const char *texto;
        const char *filtro;
    } busquedas[] = {
        {"SAL", "(DI_NOMBRE LIKE '%SAL%' or DI_TITULO LIKE '%SAL%' or  DI_CLAVES LIKE '%SAL%')"},
        {"ABCDEFGHI", "(DI_NOMBRE LIKE 'ABCDEFGHI%' or DI_TITULO LIKE '%ABCDEFGHI%' or  DI_CLAVES LIKE "
                      "'%ABCDEFGHI%')"},
        {"ABCDEFGHIJKL", "(DI_NOMBRE LIKE 'ABCDEFGHIJ' or DI_TITULO LIKE '%ABCDEFGHIJKL%' or  DI_CLAVES LIKE "
                         "'%ABCDEFGHIJKL%')"},
        {"O'X", "(DI_NOMBRE LIKE '%O''X%' or DI_TITULO LIKE '%O''X%' or  DI_CLAVES LIKE '%O''X%')"},
    };
    for (const auto &c : busquedas) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(filtroBuscaFuncion(QString::fromUtf8(c.texto)), QString::fromUtf8(c.filtro));
    }
    // The name is trimmed before the parentheses are added. The ten-character name below comes
    // back without them.
    EXPECT_EQ(claveAyudaFuncion(QStringLiteral(" SUMA ")), QStringLiteral("SUMA()"));
    EXPECT_EQ(claveAyudaFuncion(QStringLiteral("ABCDEFGHIJ")), QStringLiteral("ABCDEFGHIJ"));
    // Position 9 is just behind the opening parenthesis, and the function before it is still
    // found. In the next case the caret is inside the word, and the underscore and digit count as
    // part of it.
    EXPECT_EQ(palabraEnCursor(QStringLiteral("1 + SUMA( X"), 9, QString()), QStringLiteral("SUMA"));
    EXPECT_EQ(palabraEnCursor(QStringLiteral("SUMA_2"), 2, QString()), QStringLiteral("SUMA_2"));
    EXPECT_EQ(palabraEnCursor(QStringLiteral("A B"), 2, QStringLiteral("B")), QStringLiteral("B"));
}

class ConstruyeFormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globales.addStringField(QStringLiteral("GL_CODIGO"), 6);
        globales.addStringField(QStringLiteral("GL_DESCRIP"), 30);
        globales.addIntegerField(QStringLiteral("GL_TIPO"));
        globales.createTempDataset();
        // The two globals differ in GL_TIPO, so filtering by type 4 leaves just global 9.
        agregaGlobal(QStringLiteral("5"), QStringLiteral("Salario mínimo"), 1);
        agregaGlobal(QStringLiteral("9"), QStringLiteral("Nombre de la empresa"), 4);
        conceptos.addIntegerField(QStringLiteral("CO_NUMERO"));
        conceptos.addStringField(QStringLiteral("CO_DESCRIP"), 30);
        conceptos.addIntegerField(QStringLiteral("CO_TIPO"));
        conceptos.createTempDataset();
        for (int n : {1, 12}) {
            conceptos.append();
            conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(n);
            conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Concepto %1").arg(n));
            // Concept 1 gets type 0 and concept 12 type 1, so the concept chooser, which shows
            // types above 0, offers just the second.
            conceptos.field(QStringLiteral("CO_TIPO")).setAsInteger(n == 1 ? 0 : 1);
            conceptos.post();
        }
        FuentesFormula fuentes;
        // Plain pointers to the fixture's members; TearDown clears the sources before those
        // members are destroyed.
        fuentes.globales = &globales;
        fuentes.conceptos = &conceptos;
        fuentes.prueba = [this](QString &formula, int entidad, TipoEvaluador, const QStringList *) {
            // Recorded before the verdict, so failed checks count as well. The form is
            // text@entity, for example 1 ?@5.
            pruebas.append(formula + QLatin1Char('@') + QString::number(entidad));
            if (formula.contains(QLatin1Char('?'))) {
                // The message travels back through the formula argument itself, so a caller that
                // wants to keep its text has to pass a copy.
                formula = QStringLiteral("Error de sintaxis");
                return false;
            }
            return true;
        };
        ConstruyeFormula::setFuentes(std::move(fuentes));
    }
    void TearDown() override { ConstruyeFormula::setFuentes({}); }
    void agregaGlobal(const QString &codigo, const QString &descripcion, int tipo)
    {
        globales.append();
        globales.field(QStringLiteral("GL_CODIGO")).setAsString(codigo);
        globales.field(QStringLiteral("GL_DESCRIP")).setAsString(descripcion);
        globales.field(QStringLiteral("GL_TIPO")).setAsInteger(tipo);
        globales.post();
    }
    static void caretEn(ConstruyeFormula &forma, int posicion)
    {
        QTextCursor cursor = forma.memo()->textCursor();
        cursor.setPosition(posicion);
        // textCursor returns a copy; moving it has no effect on the memo until it is set again.
        forma.memo()->setTextCursor(cursor);
    }

    VelaClientDataSet globales;
    VelaClientDataSet conceptos;
    QStringList pruebas;
};

TEST_F(ConstruyeFormulaTest, insertsChosenReferencesAtTheCaret)
{
    ModalScript script;
    // Stays active while its clicks open the choosers, and each of those takes the next answer
    // below: global, accumulated, concept, then the cancelled global.
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFormula &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QStringLiteral("Constructor de Fórmulas"));
        EXPECT_FALSE(forma.boton("ParamBtn_DevEx")->isEnabled()) << "entity 10 has no payroll parameters";
        EXPECT_EQ(forma.memo()->textCursor().position(), 6) << "the caret starts where the caller's edit was";
        forma.boton("GlobalBtn_DevEx")->click();
        EXPECT_EQ(forma.memo()->toPlainText(), QStringLiteral("C( 1 ) Global( 9 )+C( 2 )"));
        EXPECT_EQ(forma.memo()->textCursor().position(), 18);
        forma.boton("AcumuladoBtn_DevEx")->click();
        // Moves the caret to the front, so the concept lands before C( 1 ) and brings its leading
        // space to the start of the formula.
        caretEn(forma, 0);
        forma.boton("ConceptoBtn_DevEx")->click();
        forma.boton("GlobalBtn_DevEx")->click(); // cancelled: nothing inserted
        forma.ok()->click();
    });
    script.answer([](QDialog &dialogo) {
        auto &escoge = static_cast<EscogeGlobal &>(dialogo);
        EXPECT_EQ(escoge.windowTitle(), QStringLiteral("Escoge Global"));
        escoge.tipoDato()->setCurrentIndex(4);
        // Changing the index from code does not emit activated, so the signal is sent by hand to
        // apply the type filter.
        emit escoge.tipoDato()->activated(4);
        EXPECT_EQ(escoge.grid()->tableModel()->rowCount(), 1) << "only the texts";
        QTest::keyClick(escoge.grid(), Qt::Key_Return);
    });
    script.answer([](QDialog &dialogo) {
        auto &escoge = static_cast<EscogeAcumulado &>(dialogo);
        // The last row is concept 12, and Tipo2 supplies the second number, which together give A(
        // 12,2 ).
        escoge.grid()->dataSet()->last();
        escoge.findChild<QRadioButton *>(QStringLiteral("Tipo2"))->click();
        escoge.ok()->click();
    });
    script.answer([](QDialog &dialogo) {
        auto &escoge = static_cast<EscogeGrid &>(dialogo);
        EXPECT_EQ(escoge.windowTitle(), QStringLiteral("Escoge Concepto"));
        EXPECT_EQ(escoge.grid()->tableModel()->rowCount(), 1) << "only concepts of a type above 0";
        escoge.ok()->click();
    });
    script.answer([](QDialog &dialogo) { static_cast<EscogeGrid &>(dialogo).cancelar()->click(); });
    const QString formula = construyeFormula(10, QStringLiteral("C( 1 )+C( 2 )"), 6, TipoEvaluador::evBase);
    EXPECT_EQ(formula, QStringLiteral(" C( 12 )C( 1 ) Global( 9 ) A( 12,2 )+C( 2 )"));
    // The choosers work on the shared data sets, so a filter left behind would hide rows from the
    // next user of them.
    EXPECT_FALSE(globales.isFiltered()) << "the global chooser removes its filter on close";
    EXPECT_FALSE(conceptos.isFiltered());
}

TEST_F(ConstruyeFormulaTest, testsAndLimitsTheFormula)
{
    DialogScript cajas;
    // One answer per message box, in order: the error text, then the length question refused, then
    // the same question accepted.
    cajas.answer({mrOk, mrNo, mrYes});
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFormula &>(dialogo);
        EXPECT_TRUE(forma.boton("ParamBtn_DevEx")->isEnabled());
        forma.memo()->setPlainText(QStringLiteral("   "));
        forma.probar();
        EXPECT_TRUE(pruebas.isEmpty()) << "a blank formula passes without the server";
        forma.memo()->setPlainText(QStringLiteral("1 ?"));
        forma.probar();
        EXPECT_TRUE(forma.errorImg()->isVisibleTo(&forma));
        EXPECT_FALSE(forma.okImg()->isVisibleTo(&forma));
        EXPECT_EQ(forma.memo()->toPlainText(), QStringLiteral("1 ?")) << "the memo keeps the text";
        forma.memo()->setPlainText(QString(254, QLatin1Char('x')));
        // setPlainText leaves the caret at the start. From the end, y becomes character 255 and z
        // is refused.
        forma.memo()->moveCursor(QTextCursor::End);
        QTest::keyClicks(forma.memo(), QStringLiteral("yz"));
        EXPECT_EQ(forma.memo()->toPlainText().size(), 255) << "typing stops at 255";
        // The typing limit does not hold for inserted text: with the separating space this adds 12
        // characters, giving 267, and so makes the OK button ask.
        forma.insertaTexto(QStringLiteral("Global( 5 )"));
        forma.ok()->click(); // No: the dialog stays
        EXPECT_TRUE(forma.isVisible());
        forma.ok()->click(); // Yes: cut
    });
    const QString formula = construyeFormula(5, QStringLiteral("1"), 0, TipoEvaluador::evNomina);
    // A single entry shows that neither the blank formula nor the two OK clicks reached the check.
    EXPECT_EQ(pruebas, QStringList{QStringLiteral("1 ?@5")});
    ASSERT_EQ(cajas.shown().size(), 3U);
    EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("Error de sintaxis"));
    EXPECT_EQ(
        cajas.shown().at(1).mensaje,
        QStringLiteral("La longitud de la fórmula excede los 255 caracteres.\n¿ Desea que se recorte la "
                       "fórmula automáticamente en este momento ?"));
    // The cut keeps the first 255 characters, 254 x and the typed y, and so removes exactly the
    // inserted reference.
    EXPECT_EQ(formula, QString(255, QLatin1Char('x')).left(254) + QLatin1Char('y'));
}

TEST_F(ConstruyeFormulaTest, withoutTheCutALongFormulaComesBackWholeAndCancelKeepsTheOld)
{
    ModalScript script;
    script.answer([](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFormula &>(dialogo);
        forma.memo()->setPlainText(QString(300, QLatin1Char('x')));
        forma.memo()->moveCursor(QTextCursor::End);
        // Here typing beyond 255 is accepted, giving 301 characters, and OK closes without a
        // length question.
        QTest::keyClicks(forma.memo(), QStringLiteral("y"));
        forma.ok()->click();
    });
    script.answer([](QDialog &dialogo) {
        auto &forma = static_cast<ConstruyeFormula &>(dialogo);
        forma.memo()->setPlainText(QStringLiteral("otra"));
        QTest::keyClick(forma.memo(), Qt::Key_Escape);
    });
    EXPECT_EQ(construyeFormulaSinTruncar(10, QString(), 0, TipoEvaluador::evBase),
              QString(300, QLatin1Char('x')) + QLatin1Char('y'));
    QString vieja = QStringLiteral("vieja");
    // Unlike editaFiltro, a cancelled editaFormula leaves the caller's text as it was.
    EXPECT_FALSE(editaFormula(10, vieja, 0, TipoEvaluador::evBase));
    EXPECT_EQ(vieja, QStringLiteral("vieja"));
}

} // namespace cardo
