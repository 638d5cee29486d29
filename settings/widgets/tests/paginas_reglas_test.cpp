/*
 * Checks the rules that the attendance, IMSS and payroll pages apply over settings held in memory:
 * limits tested on ok, defaults, and controls that enable one another. A refused ok shows a
 * scripted message, keeps the page open and records no request; an accepted one closes the page
 * and leaves a request to inspect. The tests that save in a loop build a new page for each case
 * and clear enviados first, since memoria is shared by the rounds.
 */
#include "settings/widgets/global_asistencia.h"
#include "settings/widgets/global_imss.h"
#include "settings/widgets/global_nomina.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "settings/widgets/vela_radio_group.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

class PaginasReglasTest : public ::testing::Test
{
protected:
    void SetUp() override { derechos.todosLosDerechos(); }
    // Looks a control up by type as well as by name, so a wrong W gives null just as a missing
    // number does; QWidget fits where the type does not matter. The failure is recorded, but the
    // null still reaches the caller.
    template <class W> static W *global(QWidget &pagina, int numero)
    {
        W *w = pagina.findChild<W *>(QStringLiteral("Global%1").arg(numero));
        EXPECT_NE(w, nullptr) << numero;
        return w;
    }
    // Index of the selected tab, read after a refusal to see which tab the page leaves in front of
    // the user.
    static int tab(QWidget &pagina)
    {
        return pagina.findChild<QTabWidget *>(QStringLiteral("Paginas"))->currentIndex();
    }
    static void capturaTabs(QWidget &pagina, const QString &nombre)
    {
        testing::capturaPestanasSiSePide(&pagina, pagina.findChild<QTabWidget *>(QStringLiteral("Paginas")),
                                         nombre);
    }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
};

// The prefix must be shorter than the code length in 183. With 6 served, five letters pass, while
// six, the equal length, and seven are refused and leave the page on tab 2.
TEST_F(PaginasReglasTest, attendanceChecksThePrefixAgainstTheCodeLength)
{
    memoria.sirve(183, QStringLiteral("6"));
    memoria.conectar();
    const struct
    {
        const char *prefijo;
        bool aceptado;
    } casos[] = {{"ABCDE", true}, {"ABCDEF", false}, {"ABCDEFG", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prefijo);
        memoria.enviados.clear();
        GlobalAsistencia pagina(memoria, derechosPaginasDePrueba(derechos));
        pagina.show();
        global<QLineEdit>(pagina, 184)->setText(QString::fromLatin1(c.prefijo));
        DialogScript script;
        // An answer is queued only where a refusal is expected, as an accepted save has no dialog
        // to use it.
        if (!c.aceptado) {
            script.answer(mrOk);
        }
        pagina.ok()->click();
        EXPECT_EQ(pagina.isVisible(), !c.aceptado);
        EXPECT_EQ(memoria.enviados.size(), c.aceptado ? 1 : 0);
        if (!c.aceptado) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("¡ Error En Prefijo !"));
            EXPECT_EQ(script.shown()[0].mensaje,
                      QString::fromUtf8("La Longitud Del Prefijo Debe Ser Menor Que La Longitud Del Código"));
            EXPECT_EQ(tab(pagina), 2);
        }
    }
}

TEST_F(PaginasReglasTest, attendanceRefusesANegativeVacationLead)
{
    memoria.sirve(183, QStringLiteral("8"));
    memoria.conectar();
    GlobalAsistencia pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.show();
    // Starts on tab 1, so that ending on tab 0 shows that the page changed tab by itself.
    pagina.findChild<QTabWidget *>(QStringLiteral("Paginas"))->setCurrentIndex(1);
    global<VelaNumero>(pagina, 210)->setValue(-1);
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("¡ Error en aplicar plan de vacaciones!"));
    EXPECT_EQ(
        script.shown()[0].mensaje,
        QString::fromUtf8("El número de período anticipado para revisar plan de vacaciones, debe ser mayor o "
                          "igual a cero"));
    EXPECT_EQ(tab(pagina), 0);
    EXPECT_TRUE(memoria.enviados.isEmpty());
    EXPECT_TRUE(pagina.isVisible());
}

// No length is served for 183, so the page puts 6 in and sends it on ok though nobody typed it.
// The boxes are linked: 75 governs 207, 74 governs 240 and 241, and 243 governs 244. With 74 and
// 243 served as "S", their dependents start enabled, while 207 starts disabled.
TEST_F(PaginasReglasTest, attendanceDefaultsTheCodeLengthAndLinksItsBoxes)
{
    memoria.sirve(243, QStringLiteral("S"));
    memoria.sirve(244, QStringLiteral("S"));
    memoria.sirve(74, QStringLiteral("S"));
    memoria.conectar();
    GlobalAsistencia pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.show();
    capturaTabs(pagina, QStringLiteral("Asistencia"));
    EXPECT_EQ(global<VelaNumero>(pagina, 183)->valorEntero(), 6);
    EXPECT_FALSE(global<QCheckBox>(pagina, 207)->isEnabled());
    EXPECT_TRUE(global<QCheckBox>(pagina, 240)->isEnabled());
    EXPECT_TRUE(global<QCheckBox>(pagina, 241)->isEnabled());
    EXPECT_TRUE(global<QCheckBox>(pagina, 244)->isEnabled());
    EXPECT_TRUE(pagina.findChild<QCheckBox *>(QStringLiteral("SumarJornadas"))->isHidden());

    global<QCheckBox>(pagina, 75)->click();
    EXPECT_TRUE(global<QCheckBox>(pagina, 207)->isEnabled());
    global<QCheckBox>(pagina, 74)->click();
    EXPECT_FALSE(global<QCheckBox>(pagina, 240)->isEnabled());
    EXPECT_FALSE(global<QCheckBox>(pagina, 241)->isEnabled());
    // Switching 243 off does more than disable 244: it also clears it, which is why the save sends
    // "N" for 244 after it was served as "S".
    global<QCheckBox>(pagina, 243)->click();
    EXPECT_FALSE(global<QCheckBox>(pagina, 244)->isChecked());
    EXPECT_FALSE(global<QCheckBox>(pagina, 244)->isEnabled());

    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(memoria.enviado(183), QStringLiteral("6"));
    EXPECT_EQ(memoria.enviado(244), QStringLiteral("N"));
    EXPECT_EQ(memoria.enviado(75), QStringLiteral("S"));
}

// The length is tested on ok, not while typing: the field takes "12", and the refusal comes before
// a request is made.
TEST_F(PaginasReglasTest, imssTakesASingleDigitUmaCreditValue)
{
    const struct
    {
        const char *valor;
        bool aceptado;
    } casos[] = {{"3", true}, {"12", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        memoria.enviados.clear();
        GlobalImss pagina(memoria, derechosPaginasDePrueba(derechos));
        pagina.show();
        global<QLineEdit>(pagina, 327)->setText(QString::fromLatin1(c.valor));
        DialogScript script;
        if (!c.aceptado) {
            script.answer(mrOk);
        }
        pagina.ok()->click();
        EXPECT_EQ(pagina.isVisible(), !c.aceptado);
        if (c.aceptado) {
            EXPECT_EQ(memoria.enviado(327), QStringLiteral("3"));
        } else {
            EXPECT_TRUE(memoria.enviados.isEmpty());
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("IMSS/INFONAVIT"));
            EXPECT_EQ(script.shown()[0].mensaje,
                      QString::fromUtf8("El valor del tipo de crédito UMA tiene que ser de un solo dígito."));
        }
    }
}

TEST_F(PaginasReglasTest, imssAppendsChosenConceptsAndFollowsItsBoxes)
{
    memoria.sirve(326, QStringLiteral("1"));
    memoria.conectar();
    GlobalImss pagina(memoria, derechosPaginasDePrueba(derechos));
    // A function that returns a concept at once takes the place of the chooser; the argument it
    // gets is ignored here. Further down, an empty optional stands for a chooser left without a
    // choice, which must leave the text as it is.
    pagina.setBuscaConcepto([](int) { return std::optional<int>(15); });
    pagina.show();
    capturaTabs(pagina, QStringLiteral("Imss"));
    auto *conceptos = global<QLineEdit>(pagina, 230);
    pagina.findChild<QPushButton *>(QStringLiteral("AgregarConcepto"))->click();
    EXPECT_EQ(conceptos->text(), QStringLiteral("15"));
    conceptos->setText(QStringLiteral("3"));
    pagina.agregaConcepto();
    // A chosen number goes after the present text with a comma, so 3 and 15 give "3,15"; the empty
    // field above got its number without one.
    EXPECT_EQ(conceptos->text(), QStringLiteral("3,15"));
    pagina.setBuscaConcepto([](int) { return std::optional<int>(); });
    pagina.agregaConcepto();
    EXPECT_EQ(conceptos->text(), QStringLiteral("3,15"));

    EXPECT_EQ(global<VelaKeyCombo>(pagina, 159)->currentIndex(), 0);
    EXPECT_EQ(global<VelaKeyCombo>(pagina, 340)->currentIndex(), 0);
    EXPECT_EQ(global<VelaNumero>(pagina, 70)->mascaraNumerica(), MascaraNumerica::mnVecesUMA);
    // Setting 326 decides the unit of 70: with the served 1 the mask is in UMA, and button 0
    // switches it to SMGDF at once, before anything is saved.
    global<VelaRadioGroup>(pagina, 326)->boton(0)->click();
    EXPECT_EQ(global<VelaNumero>(pagina, 70)->mascaraNumerica(), MascaraNumerica::mnVecesSMGDF);
    EXPECT_FALSE(global<QWidget>(pagina, 204)->isEnabled());
    global<QCheckBox>(pagina, 203)->click();
    EXPECT_TRUE(global<QWidget>(pagina, 204)->isEnabled());
    auto *creditos = pagina.findChild<QGroupBox *>(QStringLiteral("GrupoCreditos"));
    EXPECT_FALSE(creditos->isEnabled());
    global<QCheckBox>(pagina, 332)->click();
    EXPECT_TRUE(creditos->isEnabled());
    EXPECT_TRUE(global<QWidget>(pagina, 68)->isHidden());

    pagina.ok()->click();
    EXPECT_EQ(memoria.enviado(230), QStringLiteral("3,15"));
    EXPECT_EQ(memoria.enviado(326), QStringLiteral("0"));
    EXPECT_EQ(memoria.enviado(159), QStringLiteral("NIL")); // the first entry is the value 0 it had
}

// The limit in 213 has to lie from 100 to 999; 99 and 1000 fall just outside, and 100 touches the
// lower end. With a limit of 150, a simulation period in 202 of 120 is refused and 150 itself
// passes. A period of 0 passes as well, so it is not held to that minimum.
TEST_F(PaginasReglasTest, payrollChecksTheSimulationPeriodAndTheLimit)
{
    const QString rango =
        QString::fromUtf8(" El límite de nóminas ordinarias debe estar en el rango de 100 a 999");
    const struct
    {
        int limite;
        int simulacion;
        // Null for an accepted case; otherwise a tag that selects which message is expected, not
        // the message itself.
        const char *error;
    } casos[] = {
        {99, 0, "limite"},        {1000, 0, "limite"}, {100, 0, nullptr},
        {150, 120, "simulacion"}, {150, 150, nullptr}, {150, 0, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.limite << " " << c.simulacion);
        memoria.enviados.clear();
        GlobalNomina pagina(memoria, derechosPaginasDePrueba(derechos), 2024);
        pagina.show();
        global<VelaNumero>(pagina, 213)->setValue(c.limite);
        global<VelaNumero>(pagina, 202)->setValue(c.simulacion);
        DialogScript script;
        if (c.error != nullptr) {
            script.answer(mrOk);
        }
        pagina.ok()->click();
        EXPECT_EQ(pagina.isVisible(), c.error != nullptr);
        EXPECT_EQ(memoria.enviados.size(), c.error != nullptr ? 0 : 1);
        if (c.error != nullptr) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Nómina"));
            EXPECT_EQ(
                script.shown()[0].mensaje,
                QLatin1String(c.error) == QLatin1String("limite")
                    ? rango
                    : QString::fromUtf8(" El número de período de simulación de finiquitos debe ser mayor o "
                                        "igual a 150 "));
            EXPECT_EQ(tab(pagina), 0);
        } else {
            EXPECT_EQ(memoria.getGlobalInteger(213), c.limite);
        }
    }
}

// The message about 328 belongs to a click by the user, not to the loading that ticks the box from
// the served "S". The first click clears the box and brings the text about switching off; the
// second ticks it again and brings the one about switching on.
TEST_F(PaginasReglasTest, payrollTellsAboutTheMonthlyScheduleOnlyWhenTheUserChangesIt)
{
    memoria.sirve(328, QStringLiteral("S"));
    memoria.sirve(213, QStringLiteral("100"));
    memoria.conectar();
    GlobalNomina pagina(memoria, derechosPaginasDePrueba(derechos), 2024);
    {
        // A script of its own for show(), without answers, so that a message during loading is
        // caught here and does not mix with those of the clicks.
        DialogScript script;
        pagina.show();
        EXPECT_TRUE(script.shown().empty());
    }
    capturaTabs(pagina, QStringLiteral("Nomina"));
    EXPECT_TRUE(global<QCheckBox>(pagina, 328)->isChecked());
    DialogScript script;
    script.answer({mrOk, mrOk});
    global<QCheckBox>(pagina, 328)->click();
    global<QCheckBox>(pagina, 328)->click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].mensaje.startsWith(QStringLiteral("Al desactivar este mecanismo")));
    EXPECT_TRUE(script.shown()[1].mensaje.startsWith(QStringLiteral("Una vez activado este mecanismo")));
    EXPECT_EQ(script.shown()[1].tipo, MsgDlgType::mtInformation);
}

// The year passed to the constructor chooses the wording: 2007 still gives I.S.P.T. and the salary
// credit, 2008 gives I.S.R. and the employment subsidy. The labels are read without showing the
// page, so they are already set when it has been built.
TEST_F(PaginasReglasTest, payrollNamesTheTaxConceptsByTheDefaultYear)
{
    const struct
    {
        int year;
        const char *isr;
        const char *credito;
        const char *separar;
    } casos[] = {
        {2007, "I.S.P.T.:", "Crédito al salario:", "Separar crédito al salario:"},
        {2008, "I.S.R.:", "Subsidio al Empleo:", "Separar Subsidio al Empleo:"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.year);
        GlobalNomina pagina(memoria, derechosPaginasDePrueba(derechos), c.year);
        // Finds the label beside a setting's control. The parent widget's layout may be an outer
        // one that merely holds the form, and then the cast gives null, or it may be a form
        // without this field. In both cases the search goes over the page's forms for the one that
        // has a label for the control.
        const auto etiqueta = [&pagina](int numero) {
            QWidget *w = pagina.findChild<QWidget *>(QStringLiteral("Global%1").arg(numero));
            auto *forma = qobject_cast<QFormLayout *>(w->parentWidget()->layout());
            if (forma == nullptr || forma->labelForField(w) == nullptr) {
                for (QFormLayout *otra : pagina.findChildren<QFormLayout *>()) {
                    if (otra->labelForField(w) != nullptr) {
                        forma = otra;
                    }
                }
            }
            return qobject_cast<QLabel *>(forma->labelForField(w))->text();
        };
        EXPECT_EQ(etiqueta(50), QString::fromUtf8(c.isr));
        EXPECT_EQ(etiqueta(51), QString::fromUtf8(c.credito));
        EXPECT_EQ(etiqueta(54), QString::fromUtf8(c.separar));
        EXPECT_TRUE(pagina.findChild<QGroupBox *>(QStringLiteral("MontoAdicional"))->isHidden());
    }
}

} // namespace cardo
