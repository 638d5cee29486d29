#include "settings/widgets/controles_globales.h"

#include "foundation/date_utils.h"
#include "foundation/number_format.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "settings/widgets/vela_radio_group.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_hora.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace cardo {

// A form with one control of every kind that takes part, each bound to a setting of a type it
// takes.
class ControlesGlobalesTest : public ::testing::Test
{
protected:
    // Sets the number before any load, because the load finds a control's setting through it. The
    // control is a child of forma, which deletes it, so callers only borrow the pointer. A numero
    // of 0 leaves the control without a setting.
    template <class C> C *agrega(int numero)
    {
        auto *c = new C(&forma);
        setNumeroGlobal(c, numero);
        forma.layout()->addWidget(c);
        return c;
    }
    // Passing forma to the constructor installs the layout in it and makes forma its owner. agrega
    // uses forma.layout() unchecked, so this has to run before the first control is added.
    void SetUp() override { new QVBoxLayout(&forma); }

    // Members are destroyed in reverse order, so forma and its controls are gone before global is.
    GlobalesMemoriaPaginas global;
    QWidget forma;
    // Filled by the load and needed again by the save, so each test hands the same list to both
    // calls.
    VelaParams parametros;
};

// Takes 18 settings through a full round trip: stored text to control, a new value in the control,
// then the text that is sent.
TEST_F(ControlesGlobalesTest, eachKindShowsAndReturnsItsSetting)
{
    // Float settings are text written with the current decimal separator, so the served values are
    // built with it; a fixed point would tie the test to one locale.
    const QString sep = FormatSettings::current().decimalSeparator;
    global.sirve(41, QStringLiteral("S"));                   // check box, Boolean
    global.sirve(168, QStringLiteral("P"));                  // key combo, text key
    global.sirve(127, QStringLiteral("1"));                  // key combo, integer position
    global.sirve(125, QStringLiteral("2"));                  // combo box, integer position
    global.sirve(179, QStringLiteral("ACME"));               // key lookup, text key
    global.sirve(62, QStringLiteral("15"));                  // key lookup, integer key
    // A leap day, so the year, month and day must all be read correctly to give 2024-02-29.
    global.sirve(68, QStringLiteral("20240229"));            // date edit
    global.sirve(2, QStringLiteral("0830"));                 // time edit, text
    global.sirve(73, QStringLiteral("12"));                  // number edit, integer
    global.sirve(39, QStringLiteral("0") + sep + "5");       // number edit, float
    global.sirve(1, QStringLiteral("Demo S.A."));            // line edit, text
    global.sirve(40, QStringLiteral("3"));                   // line edit, integer
    global.sirve(43, QStringLiteral("1") + sep + "25");      // line edit, float
    global.sirve(80, QStringLiteral("Manufactura\nligera")); // memo
    global.sirve(42, QStringLiteral("S"));                   // radio button
    global.sirve(326, QStringLiteral("1"));                  // radio group
    global.sirve(8, QStringLiteral("DEM010101AAA"));         // text box
    global.sirve(9, QStringLiteral("Rico"));                 // rich text as memo
    global.conectar();

    auto *check = agrega<QCheckBox>(41);
    auto *llave = agrega<VelaKeyCombo>(168);
    // Entries are key=text. The stored P selects the third one, and the combo then displays only
    // the part after the equals sign.
    llave->setLista({QStringLiteral("N=No validar"), QStringLiteral("S=Validar con advertencia"),
                     QStringLiteral("P=Validar impidiendo alta")});
    auto *lista = agrega<VelaKeyCombo>(127);
    lista->setListaFija(ListasFijas::lfValorDiasVacaciones);
    auto *combo = agrega<QComboBox>(125);
    // Positions count from 0, so the stored 2 is the third entry. The entries are added before the
    // load so that this position exists when it is selected.
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto *lookupTexto = agrega<VelaKeyLookup>(179);
    auto *lookupEntero = agrega<VelaKeyLookup>(62);
    auto *fecha = agrega<VelaFecha>(68);
    auto *hora = agrega<VelaHora>(2);
    auto *entero = agrega<VelaNumero>(73);
    entero->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    auto *real = agrega<VelaNumero>(39);
    real->setMascaraNumerica(MascaraNumerica::mnPesos);
    auto *texto = agrega<VelaEdit>(1);
    auto *textoEntero = agrega<QLineEdit>(40);
    auto *textoReal = agrega<QLineEdit>(43);
    auto *memo = agrega<QPlainTextEdit>(80);
    auto *radio = agrega<QRadioButton>(42);
    auto *grupo = agrega<VelaRadioGroup>(326);
    grupo->setItems({QStringLiteral("Veces SMGDF"), QStringLiteral("Veces UMA")});
    auto *caja = agrega<VelaTextBox>(8);
    auto *rico = agrega<QTextEdit>(9);

    cargaControles(global, parametros, forma);
    // One entry for each numbered control. Setting 41 was added to the form first and is entry 0.
    EXPECT_EQ(parametros.count(), 18);
    EXPECT_EQ(parametros.at(0).name, QStringLiteral("41"));
    EXPECT_EQ(parametros.at(0).fieldType, FieldType::Boolean);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(llave->currentText(), QStringLiteral("Validar impidiendo alta"));
    EXPECT_EQ(lista->valor(), 1);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(lookupTexto->llave(), QStringLiteral("ACME"));
    EXPECT_EQ(lookupEntero->valor(), 15);
    EXPECT_EQ(fecha->value(), DateTime::encodeDate(2024, 2, 29));
    EXPECT_EQ(hora->value(), QStringLiteral("0830"));
    EXPECT_EQ(entero->valorEntero(), 12);
    EXPECT_EQ(real->value(), 0.5);
    EXPECT_EQ(texto->text(), QStringLiteral("Demo S.A."));
    EXPECT_EQ(textoEntero->text(), QStringLiteral("3"));
    EXPECT_EQ(textoReal->text(), QStringLiteral("1") + sep + "25");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Manufactura\nligera"));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(grupo->itemIndex(), 1);
    EXPECT_EQ(caja->value(), QStringLiteral("DEM010101AAA"));
    EXPECT_EQ(rico->toPlainText(), QStringLiteral("Rico"));

    // Every control except caja now gets a value different from the loaded one, so a value sent
    // back unchanged would fail the checks below.
    check->setChecked(false);
    llave->setLlave(QStringLiteral("S"));
    lista->setValor(0);
    combo->setCurrentIndex(0);
    lookupTexto->setLlave(QStringLiteral("OTRA"));
    lookupEntero->setValor(7);
    fecha->setValue(DateTime::encodeDate(2025, 12, 31));
    hora->setValue(QStringLiteral("1745"));
    entero->setValue(30);
    real->setValue(2.75);
    texto->setText(QStringLiteral("Otra S.A."));
    // The blanks must not reach the setting: the text is read as an integer and goes out as 9.
    textoEntero->setText(QStringLiteral(" 9 "));
    textoReal->setText(QStringLiteral("no es número"));
    memo->setPlainText(QStringLiteral("Servicios"));
    // Qt won't uncheck the checked button among several auto-exclusive siblings. This works
    // because radio is the only radio button added directly to forma.
    radio->setChecked(false);
    grupo->setItemIndex(0);
    rico->setPlainText(QStringLiteral("Pobre"));
    descargaControles(global, parametros, forma, false);

    // All values travel in a single batch, not one per control. The assertion stops the test here,
    // since the checks below read that batch.
    ASSERT_EQ(global.enviados.size(), 1);
    EXPECT_EQ(global.enviado(41), QStringLiteral("N"));
    EXPECT_EQ(global.enviado(168), QStringLiteral("S"));
    EXPECT_EQ(global.enviado(127), QStringLiteral("0"));
    EXPECT_EQ(global.enviado(125), QStringLiteral("0"));
    EXPECT_EQ(global.enviado(179), QStringLiteral("OTRA"));
    EXPECT_EQ(global.enviado(62), QStringLiteral("7"));
    EXPECT_EQ(global.enviado(68), QStringLiteral("20251231"));
    EXPECT_EQ(global.enviado(2), QStringLiteral("1745"));
    EXPECT_EQ(global.enviado(73), QStringLiteral("30"));
    EXPECT_EQ(global.enviado(39), floatToStr(2.75));
    EXPECT_EQ(global.enviado(1), QStringLiteral("Otra S.A."));
    EXPECT_EQ(global.enviado(40), QStringLiteral("9"));
    EXPECT_EQ(global.enviado(43), QStringLiteral("0")); // not a number reads as 0
    EXPECT_EQ(global.enviado(80), QStringLiteral("Servicios"));
    EXPECT_EQ(global.enviado(42), QStringLiteral("N"));
    EXPECT_EQ(global.enviado(326), QStringLiteral("0"));
    // An unchanged setting still has an entry in the batch, with NIL in place of its value.
    EXPECT_EQ(global.enviado(8), QStringLiteral("NIL")); // the text box was not changed
    EXPECT_EQ(global.enviado(9), QStringLiteral("Pobre"));
    // The saved value can be read from global at once, without loading again.
    EXPECT_EQ(global.getGlobalInteger(73), 30);
}

// Pairs controls with settings of a type they don't take: a check box with text, a combo with a
// date, a line edit with a Boolean. Neither the load nor the save may act on them.
TEST_F(ControlesGlobalesTest, aKindThatDoesNotTakeTheTypeIsLeftAlone)
{
    global.sirve(1, QStringLiteral("Demo"));
    global.sirve(68, QStringLiteral("20240101"));
    global.sirve(41, QStringLiteral("S"));
    global.conectar();
    auto *checkEnTexto = agrega<QCheckBox>(1);
    // Set before the load as a marker: if the load touched the control, the state checked
    // afterwards could differ.
    checkEnTexto->setChecked(true);
    auto *comboEnFecha = agrega<QComboBox>(68);
    comboEnFecha->addItems({QStringLiteral("a"), QStringLiteral("b")});
    comboEnFecha->setCurrentIndex(1);
    auto *editEnBooleano = agrega<QLineEdit>(41);
    editEnBooleano->setText(QStringLiteral("sin cambio"));
    auto *sinNumero = agrega<QLineEdit>(0);
    auto *otroControl = agrega<QWidget>(2);
    cargaControles(global, parametros, forma);
    // The three mismatched settings are still listed. The control with number 0 and the plain
    // QWidget add nothing, though the latter carries number 2.
    EXPECT_EQ(parametros.count(), 3);
    EXPECT_TRUE(checkEnTexto->isChecked());
    EXPECT_EQ(comboEnFecha->currentIndex(), 1);
    EXPECT_EQ(editEnBooleano->text(), QStringLiteral("sin cambio"));
    EXPECT_TRUE(sinNumero->text().isEmpty());
    Q_UNUSED(otroControl);

    checkEnTexto->setChecked(false);
    comboEnFecha->setCurrentIndex(0);
    descargaControles(global, parametros, forma, false);
    // Two controls were altered after the load, yet no change is counted.
    EXPECT_EQ(global.cambiosEnviados(), 0);
}

// A number kept in a text setting (a factor sent as the edit shows it): the text that reads as a
// number is shown and the number's text saved; a text that is no number leaves the edit's value.
TEST_F(ControlesGlobalesTest, aNumberEditTakesATextSettingAsItsNumber)
{
    const QString sep = FormatSettings::current().decimalSeparator;
    global.sirve(2051, QStringLiteral("30") + sep + "4");
    global.sirve(2013, QStringLiteral("no es número"));
    global.conectar();
    auto *factor = agrega<VelaNumero>(2051);
    factor->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    auto *otro = agrega<VelaNumero>(2013);
    // A value set beforehand shows that the unreadable text neither clears the edit nor turns it
    // into 0.
    otro->setValue(7.5);
    cargaControles(global, parametros, forma);
    // 30.4 has no exact binary form, so equality requires the text to be parsed to the same double
    // as the literal.
    EXPECT_EQ(factor->value(), 30.4);
    EXPECT_EQ(otro->value(), 7.5);
    factor->setValue(30.42);
    descargaControles(global, parametros, forma, false);
    EXPECT_EQ(global.enviado(2051), QStringLiteral("30") + sep + "42");
    // otro was not edited after the load, yet 7.5 is sent, because it differs from the stored
    // text. The difference from the setting decides, not whether the user typed.
    EXPECT_EQ(global.enviado(2013), floatToStr(7.5));
    EXPECT_EQ(global.getGlobalString(2051), QStringLiteral("30") + sep + "42");
}

TEST_F(ControlesGlobalesTest, twoControlsOfOneSettingSaveTheLaterOne)
{
    global.sirve(1, QStringLiteral("Demo"));
    global.conectar();
    auto *primero = agrega<QLineEdit>(1);
    auto *segundo = agrega<QLineEdit>(1);
    cargaControles(global, parametros, forma);
    // Both controls share one entry, as the list is kept by setting and not by control.
    EXPECT_EQ(parametros.count(), 1);
    EXPECT_EQ(primero->text(), QStringLiteral("Demo"));
    EXPECT_EQ(segundo->text(), QStringLiteral("Demo"));
    primero->setText(QStringLiteral("Primero"));
    segundo->setText(QStringLiteral("Segundo"));
    // Both texts differ from Demo, and the control added later wins: Primero is replaced by
    // Segundo. The final argument travels with the batch and is what actualizaDiccion records.
    descargaControles(global, parametros, forma, true);
    EXPECT_EQ(global.enviado(1), QStringLiteral("Segundo"));
    EXPECT_TRUE(global.actualizaDiccion.last());
}

// 400 is a gap and not the upper limit, as 2051 is accepted in another test. The valid control
// comes first on the form, so filling controls while still checking numbers would already have
// changed it to Demo. All numbers must therefore be checked before the first control is written.
TEST_F(ControlesGlobalesTest, aNumberOutsideTheCatalogueIsAnErrorAndChangesNothing)
{
    global.sirve(1, QStringLiteral("Demo"));
    global.conectar();
    auto *bueno = agrega<QLineEdit>(1);
    bueno->setText(QStringLiteral("antes"));
    agrega<QLineEdit>(400);
    EXPECT_THROW(cargaControles(global, parametros, forma), Error);
    EXPECT_EQ(bueno->text(), QStringLiteral("antes"));
    EXPECT_EQ(parametros.count(), 0);
}

// With no numbered controls there is no batch at all, not even an empty one.
TEST_F(ControlesGlobalesTest, anEmptyFormSendsNothing)
{
    cargaControles(global, parametros, forma);
    descargaControles(global, parametros, forma, false);
    EXPECT_TRUE(global.enviados.isEmpty());
}

} // namespace cardo
