/*
 * Drives the data-bound edit, date, number, time and text box controls against in-memory data sets
 * and checks both directions of the binding. A DataSource sits between them: row moves and field
 * changes travel through it to the control, and typed values travel back to the field, at once for
 * a date, on leaving the focus for a number or time, and at the latest when the record is posted.
 * The tests therefore depend on the order of typing, focus moves, post and cancel. Controls placed
 * in a UiDataVentana belong to that window, which goes away before the data set and source
 * declared ahead of it.
 */
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_hora.h"
#include "foundation/currency.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui_data_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace cardo {

// Gives each test two employees and a source already attached to them. The data set is declared
// before the source, so the source is destroyed first and never outlives the data it points to.
class VelaDbControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rows keep the order written here, not code order: the test starts on code 3 (Pérez
        // Luis), and next() moves to code 1 (Álvarez Ana).
        uiDataLlenaEmpleados(ds, {
                                     QStringLiteral("3|Pérez Luis|2020-03-05|1234.5|0930|S"),
                                     QStringLiteral("1|Álvarez Ana|2019-01-15|800|0800|N"),
                                 });
        source.setDataSet(&ds);
    }

    ClientDataSet ds;
    DataSource source;
};

// Binds four controls to a field of the wrong type and compares the whole message, since the texts
// differ by control in the types they list and in whether they name the type found.
TEST_F(VelaDbControlsTest, fieldTypesAreCheckedWithTheirTexts)
{
    const struct
    {
        const char *campo;
        std::function<void(const QString &)> bind;
        const char *texto;
    } cases[] = {
        {"PRETTYNAME",
         [this](const QString &f) {
             // The control is local to the lambda, so it is destroyed as the exception leaves
             // setDataField and no half-bound control stays attached to the source for the next
             // case.
             VelaDBFecha c;
             c.setDataSource(&source);
             c.setDataField(f);
         },
         "TVelaDBFecha.DataField can only be connected to columns of type Date, DateTime"},
        {"PRETTYNAME",
         [this](const QString &f) {
             VelaDBNumero c;
             c.setDataSource(&source);
             // Here the message goes on to report the type met: PRETTYNAME is a string field,
             // hence "ftString (Ordinal 1)" on a second line.
             c.setDataField(f);
         },
         "TVelaDBNumero.DataField can only be connected to columns of type Integer, SmallInt, Word, AutoInc, "
         "Float, BCD, FMTBcd.\nReturned field type was ftString (Ordinal 1)"},
        {"CB_CODIGO",
         [this](const QString &f) {
             VelaDBHora c;
             c.setDataSource(&source);
             c.setDataField(f);
         },
         "TVelaDBHora.DataField can only be connected to columns of type String"},
        {"CB_FEC_ING",
         [this](const QString &f) {
             VelaDBEdit c;
             c.setDataSource(&source);
             c.setDataField(f);
         },
         "TVelaDBEdit.DataField can only be connected to columns of type String"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        try {
            c.bind(QString::fromLatin1(c.campo));
            // Reached only when the binding is accepted. An exception of another type is not
            // caught here, and GoogleTest reports it as a failure of the test.
            ADD_FAILURE() << "no error";
        } catch (const InvalidFieldTypeError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        }
    }
}

TEST_F(VelaDbControlsTest, editFollowsTheRowAndWritesBeforeThePost)
{
    auto *edit = new VelaDBEdit;
    edit->setDataSource(&source);
    // The spaces around the name are deliberate: the control has to find PRETTYNAME in spite of
    // them.
    edit->setDataField(QStringLiteral(" PRETTYNAME "));
    UiDataVentana ventana(edit);
    EXPECT_EQ(edit->value(), QStringLiteral("Pérez Luis"));
    // The limit comes from the field's size, declared as 30 in the employee data set, and not from
    // the control.
    EXPECT_EQ(edit->maxLength(), 30);
    ds.next();
    EXPECT_EQ(edit->value(), QStringLiteral("Álvarez Ana"));

    ventana.enfoca(edit);
    // End puts the caret after the text without selecting it. A plain insertion would then give
    // "Álvarez AnaX"; the lone "X" expected below shows that entering edit mode selected the old
    // text before the key was applied.
    uiDataTecla(edit, Qt::Key_End);
    uiDataEscribe(edit, QStringLiteral("X"));
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "the first key puts the record in edit mode";
    EXPECT_EQ(edit->value(), QStringLiteral("X")) << "entering edit mode selects the text";
    edit->selectAll();
    // Typed over the selection one key at a time. The apostrophe is dropped and the typing goes
    // on, so the Ñ after it still arrives.
    uiDataEscribe(edit, QStringLiteral("Álvarez Ana O'Ñ"));
    EXPECT_EQ(edit->value(), QStringLiteral("Álvarez Ana OÑ")) << "the apostrophe is refused";
    EXPECT_EQ(ds.field(QStringLiteral("PRETTYNAME")).asString(), QStringLiteral("Álvarez Ana"))
        << "leaving the text in the edit does not write it yet";
    // The post makes the control hand over its pending text first, so the text reaches the field
    // although the focus never left the edit.
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("PRETTYNAME")).asString(), QStringLiteral("Álvarez Ana OÑ"));

    // A change of the data set reaches the control.
    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Otra"));
    EXPECT_EQ(edit->value(), QStringLiteral("Otra"));
    // Cancel drops "Otra" and returns to the last posted text, which the control must show without
    // any call on it.
    ds.cancel();
    EXPECT_EQ(edit->value(), QStringLiteral("Álvarez Ana OÑ"));

    // New data of the same fields (a refresh) keeps the control on its field, showing the new
    // row; new data where the field has another size binds it to the new field.
    Field *campo = edit->field();
    ClientDataSet otra;
    uiDataLlenaEmpleados(otra, {QStringLiteral("5|Soto Eva|2021-01-01|900|0700|S")});
    ds.setData(otra.data());
    EXPECT_EQ(edit->field(), campo);
    EXPECT_EQ(edit->value(), QStringLiteral("Soto Eva"));
    // Rebuilds the second data set with PRETTYNAME alone, 40 long instead of 30, so that loading
    // it changes the field's definition as well as the row.
    otra.close();
    otra.clearFieldDefs();
    otra.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 40});
    otra.createDataSet();
    otra.append();
    otra.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Ruiz Eva"));
    otra.post();
    ds.setData(otra.data());
    // The old pointer is not compared here, as this load may replace the field. The new size and
    // the control's limit, both 40, show that the binding was renewed.
    ASSERT_NE(edit->field(), nullptr);
    EXPECT_EQ(edit->field()->size(), 40);
    EXPECT_EQ(edit->maxLength(), 40);
    EXPECT_EQ(edit->value(), QStringLiteral("Ruiz Eva"));
}

// While a save that closes its window holds the source back, the controls write what they hold
// into the row and hear nothing else: neither the post, its new state nor what the server's answer
// puts in the row. Told afterwards (the window stays open), they and the form hear the whole state;
// with nothing held back there is nothing to tell.
TEST_F(VelaDbControlsTest, aSaveThatClosesItsWindowHasTheControlsWriteTheRowAndHearNothingElse)
{
    auto *edit = new VelaDBEdit;
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("PRETTYNAME"));
    UiDataVentana ventana(edit);
    // Collects the states the source announces, in order, so the test can tell silence from a
    // repeated notice.
    std::vector<DataSetState> estados;
    QObject::connect(&source, &DataSource::stateChanged,
                     [&estados](DataSetState s) { estados.push_back(s); });
    const auto teclea = [&](const QString &texto) {
        ventana.enfoca(edit);
        edit->selectAll();
        uiDataEscribe(edit, texto);
        ASSERT_EQ(ds.state(), DataSetState::Edit);
        // Typing itself moves the data set to Edit and is announced, so the list is emptied here;
        // what it holds afterwards comes from the save alone.
        estados.clear();
    };

    teclea(QStringLiteral("Nuevo"));
    {
        // The source is held back for as long as this object lives; the inner braces end that time
        // before the checks on the control.
        DataSource::HastaGrabar hasta(source);
        ds.post();
        // The server's answer, merged into the row.
        ds.edit();
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Del servidor"));
        ds.post();
    }
    // The row now holds "Del servidor", yet the control still shows what was typed, because the
    // merge took place while the source was held back.
    EXPECT_EQ(edit->value(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(estados.empty());
    ds.cancel();
    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Otra vez"));
    EXPECT_EQ(edit->value(), QStringLiteral("Otra vez")) << "the source hears again once the save is over";
    ds.cancel();

    teclea(QStringLiteral("Rechazado"));
    {
        DataSource::HastaGrabar hasta(source);
        ds.post();
        // Checked while still held back: the control's text reaches the row during the post even
        // though notices are stopped.
        EXPECT_EQ(ds.field(QStringLiteral("PRETTYNAME")).asString(), QStringLiteral("Rechazado"));
        ds.edit();
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Como quedó"));
        // Told inside the scope, the control catches up with the row as it stands. The list then
        // holds a single Edit, the state at that moment, without the Browse the post passed
        // through.
        hasta.anuncia();
        EXPECT_EQ(edit->value(), QStringLiteral("Como quedó"));
        EXPECT_EQ(estados, std::vector<DataSetState>{DataSetState::Edit});
    }
    ds.cancel();

    estados.clear();
    {
        DataSource::HastaGrabar hasta(source);
        // No change took place since the object was made, so announcing must not emit a state, not
        // even the current one.
        hasta.anuncia();
    }
    EXPECT_TRUE(estados.empty());
}

TEST_F(VelaDbControlsTest, codeFieldsRefuseTheCodeCharacters)
{
    // The fixture's data set is rebuilt with one code field and no rows while the source stays
    // attached, so the control binds to an empty data set.
    ds.close();
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("PU_CODIGO"), FieldType::String, 6});
    ds.createDataSet();
    auto *edit = new VelaDBEdit;
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("PU_CODIGO"));
    UiDataVentana ventana(edit);
    EXPECT_TRUE(edit->esCampoCodigo());
    ventana.enfoca(edit);
    // The dot and both parentheses are refused and the rest is kept, so "A.B(1)" ends as "AB1".
    uiDataEscribe(edit, QStringLiteral("A.B(1)"));
    EXPECT_EQ(edit->value(), QStringLiteral("AB1"));
    // With no row to edit, the first accepted key starts a new record, so the state is Insert
    // where a data set with rows would give Edit.
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("PU_CODIGO")).asString(), QStringLiteral("AB1"));
}

TEST_F(VelaDbControlsTest, confirmationBeforeTheFirstChange)
{
    auto *edit = new VelaDBEdit;
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("PRETTYNAME"));
    edit->setConfirmEdit(true);
    UiDataVentana ventana(edit);
    ventana.enfoca(edit);
    DialogScript script;
    // Answers are used in order, one for each box: the first key is met with Cancel and the second
    // with OK. They must be queued before typing, as the box opens in the middle of the key's
    // handling.
    script.answer({mrCancel, mrOk});
    uiDataEscribe(edit, QStringLiteral("X"));
    // A cancelled confirmation loses the key altogether: the data set stays in Browse and the
    // control keeps the field's text.
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(edit->value(), QStringLiteral("Pérez Luis"));
    uiDataEscribe(edit, QStringLiteral("Y"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    // One box per attempt. Asserting the count first keeps the indexing below within the list.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("¿ Desea Cambiar Este Código ?"));
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("¡ Atención !"));
}

TEST_F(VelaDbControlsTest, dateChangesReachTheFieldAtOnce)
{
    auto *fecha = new VelaDBFecha;
    fecha->setDataSource(&source);
    fecha->setDataField(QStringLiteral("CB_FEC_ING"));
    UiDataVentana ventana(fecha);
    EXPECT_EQ(fecha->value(), DateTime::fromQDate(QDate(2020, 3, 5)));
    int avisos = 0;
    QObject::connect(fecha, &VelaFecha::valueChanged, [&avisos] { ++avisos; });
    // Moving to the other row changes the date from 5 March 2020 to 15 January 2019, and the
    // control must signal that once, not once for each notice from the source.
    ds.next();
    EXPECT_EQ(fecha->value(), DateTime::fromQDate(QDate(2019, 1, 15)));
    EXPECT_EQ(avisos, 1);

    ventana.enfoca(fecha);
    // Up adds one day, 15 to 16 January. The field is read back with the focus still in the
    // control and before any post, which is what sets the date apart from the number and time
    // controls.
    uiDataTecla(fecha, Qt::Key_Up);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.field(QStringLiteral("CB_FEC_ING")).asDateTime(), DateTime::fromQDate(QDate(2019, 1, 16)));
    ds.post();
    ds.edit();
    // A cleared field has to show as an empty date in the control, not as the last date shown.
    ds.field(QStringLiteral("CB_FEC_ING")).clear();
    EXPECT_TRUE(fecha->isNull());
    ds.cancel();
}

TEST_F(VelaDbControlsTest, numberIsWrittenWhenTheFocusLeaves)
{
    ds.field(QStringLiteral("CB_SALARIO"));
    auto *numero = new VelaDBNumero;
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    numero->setDataSource(&source);
    numero->setDataField(QStringLiteral("CB_SALARIO"));
    UiDataVentana ventana(numero);
    EXPECT_DOUBLE_EQ(numero->value(), 1234.5);
    ventana.enfoca(numero);
    // Typed without selecting first: the result of 250.75 shows that the new digits replace the
    // 1,234.50 displayed when the focus came in.
    uiDataEscribe(numero, QStringLiteral("250.75"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    // Leaving the focus is what writes here; the field is checked before the post so that the post
    // cannot be what did it.
    ventana.enfoca(ventana.siguiente());
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("CB_SALARIO")).asFloat(), 250.75);
    ds.post();

    // One digit typed and the record posted with the focus still in the control: the digit is kept.
    ventana.enfoca(numero);
    numero->selectAll();
    uiDataEscribe(numero, QStringLiteral("7"));
    ds.post();
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("CB_SALARIO")).asFloat(), 7.0);

    // An integer field takes the value rounded, halves to even.
    numero->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    // The same control is bound to another field of the same row, so it must drop the salary and
    // show the code, 3.
    numero->setDataField(QStringLiteral("CB_CODIGO"));
    EXPECT_DOUBLE_EQ(numero->value(), 3.0);
    ventana.enfoca(numero);
    uiDataEscribe(numero, QStringLiteral("2.5"));
    ds.post();
    // 2.5 lies halfway between 2 and 3 and goes to the even one, 2; rounding halves up would give
    // 3.
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);

    // A decimal field that allows Null shows and takes the empty value.
    ds.edit();
    // The field is emptied and posted while the control is bound elsewhere, so the null has to be
    // read at the new binding and not from a change notice.
    ds.field(QStringLiteral("CB_SALARIO")).clear();
    ds.post();
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    numero->setDataField(QStringLiteral("CB_SALARIO"));
    EXPECT_TRUE(numero->isNull());
}

// A number the field refuses (an inactive concept, say) is told once when the focus leaves: the
// control keeps the focus and goes back to the field's value, so later moves of the focus bring
// no new box and the record keeps what it held; a valid number typed then is written.
TEST_F(VelaDbControlsTest, aRefusedNumberIsToldOnceAndTheFieldKeepsItsValue)
{
    // The refusal comes from the field's own validation event, which throws when the code is 7, so
    // the control meets it at the moment it writes the value.
    ds.field(QStringLiteral("CB_CODIGO")).events().onValidate = [](Field &f) {
        if (f.asInteger() == 7) {
            throw Error(QStringLiteral("No Está activo el Concepto de Nómina #7"));
        }
    };
    auto *numero = new VelaDBNumero;
    numero->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    numero->setDataSource(&source);
    numero->setDataField(QStringLiteral("CB_CODIGO"));
    UiDataVentana ventana(numero);
    DialogScript cajas;
    // Room for the boxes a repeated refusal would bring: the test counts them, it never waits.
    cajas.answer({mrOk, mrOk, mrOk, mrOk, mrOk, mrOk});
    ventana.enfoca(numero);
    numero->selectAll();
    uiDataEscribe(numero, QStringLiteral("7"));
    ventana.enfoca(ventana.siguiente());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("No Está activo el Concepto de Nómina #7"));
    // The focus had already been sent to the neighbour, so the control has to take it back, and it
    // shows the stored 3 instead of the refused 7.
    EXPECT_TRUE(numero->hasFocus());
    EXPECT_DOUBLE_EQ(numero->value(), 3.0);
    // Three more round trips out of and into the control. If it still held 7, each departure would
    // try to write it and open another box; the count after the loop must stay at one.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        ventana.enfoca(ventana.siguiente());
        ventana.enfoca(numero);
    }
    ventana.enfoca(ventana.siguiente());
    EXPECT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
    ventana.enfoca(numero);
    numero->selectAll();
    // 9 passes the handler, which shows that the earlier refusal left the control able to write.
    uiDataEscribe(numero, QStringLiteral("9"));
    ventana.enfoca(ventana.siguiente());
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 9);
    EXPECT_EQ(cajas.shown().size(), 1U);
}

// A money field is edited as a number and written back in its four-decimal fixed point.
TEST(VelaDbNumeroMoneda, aCurrencyFieldTakesTheTypedAmountExactly)
{
    ClientDataSet dinero;
    dinero.addFieldDef({QStringLiteral("MO_PERCEPC"), FieldType::Currency, 0});
    dinero.createDataSet();
    dinero.append();
    // The raw amount counts ten-thousandths: 15000 is 1.5, the value the control shows below.
    dinero.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromRaw(15000));
    dinero.post();
    DataSource fuente;
    fuente.setDataSet(&dinero);
    auto *numero = new VelaDBNumero;
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    numero->setDataSource(&fuente);
    numero->setDataField(QStringLiteral("MO_PERCEPC"));
    UiDataVentana ventana(numero);
    EXPECT_DOUBLE_EQ(numero->value(), 1.5);
    ventana.enfoca(numero);
    uiDataEscribe(numero, QStringLiteral("250.75"));
    ventana.enfoca(ventana.siguiente());
    // Compared in raw units so that no floating-point rounding can hide: 250.75 times 10,000 is
    // 2,507,500.
    EXPECT_EQ(dinero.field(QStringLiteral("MO_PERCEPC")).asCurrency(), Currency::fromRaw(2507500));
    dinero.post();
}

// A field with a get-text handler shows the handler's text while the control is idle, and its
// value while the user types in it.
TEST_F(VelaDbControlsTest, aNumberShowsTheDisplayTextOfItsFieldsHandler)
{
    Field &salario = ds.field(QStringLiteral("CB_SALARIO"));
    // Doubles the value so that the handler's text cannot be mistaken for the field's own: 1234.5
    // shows as "2469.00 al día", and 100 as "200.00 al día".
    salario.events().onGetText = [](const Field &f, bool) {
        return QStringLiteral("%1 al día").arg(f.asFloat() * 2, 0, 'f', 2);
    };
    auto *numero = new VelaDBNumero;
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    numero->setDataSource(&source);
    numero->setDataField(QStringLiteral("CB_SALARIO"));
    UiDataVentana ventana(numero);
    EXPECT_EQ(numero->text(), QStringLiteral("2469.00 al día"));
    ds.edit();
    salario.setAsFloat(100);
    EXPECT_EQ(numero->text(), QStringLiteral("200.00 al día"));
    // On entering, the control must swap the handler's text for the real number, 100; reading back
    // the displayed 200.00 would write a doubled salary.
    ventana.enfoca(numero);
    EXPECT_DOUBLE_EQ(numero->value(), 100.0);
    EXPECT_FALSE(numero->text().contains(QStringLiteral("al día")));
    ventana.enfoca(ventana.siguiente());
    EXPECT_EQ(numero->text(), QStringLiteral("200.00 al día"));
    ds.cancel();
    // Without the handler, the value in the kind's format.
    salario.events().onGetText = nullptr;
    // Taking the handler away is not a change of the field, so the name is emptied and set again
    // to make the control read its text afresh.
    numero->setDataField(QString());
    numero->setDataField(QStringLiteral("CB_SALARIO"));
    EXPECT_EQ(numero->text(), QStringLiteral("1,234.50"));
}

TEST_F(VelaDbControlsTest, timeIsCompletedAndWritten)
{
    auto *hora = new VelaDBHora;
    hora->setDataSource(&source);
    hora->setDataField(QStringLiteral("CB_CHECA"));
    int revisiones = 0;
    // Counts the checks and returns false, leaving the hour and other arguments as they came. The
    // count tells the values the user typed from those loaded out of the field.
    hora->setCheckTime([&revisiones](int &, int &, int &) {
        ++revisiones;
        return false;
    });
    UiDataVentana ventana(hora);
    EXPECT_EQ(hora->value(), QStringLiteral("0930"));
    ds.next();
    EXPECT_EQ(hora->value(), QStringLiteral("0800"));
    EXPECT_EQ(revisiones, 0) << "values read from the field are not checked";
    ventana.enfoca(hora);
    // Starting from "0800", these keys leave only a 7 in place. When the focus leaves, the control
    // completes it to "0700" and writes that to the field.
    uiDataTecla(hora, Qt::Key_Home);
    uiDataEscribe(hora, QStringLiteral("7"));
    uiDataTecla(hora, Qt::Key_Delete);
    uiDataTecla(hora, Qt::Key_Delete);
    uiDataTecla(hora, Qt::Key_Delete);
    ventana.enfoca(ventana.siguiente());
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CHECA")).asString(), QStringLiteral("0700"));
    // One check for the whole entry, although it took several keys, and none for the two rows
    // shown before.
    EXPECT_EQ(revisiones, 1);
    ds.post();
}

TEST_F(VelaDbControlsTest, textBoxFormatsByType)
{
    // Used without a window: the text is read from value(), so the box never has to be shown.
    VelaDBTextBox caja;
    caja.setObjectName(QStringLiteral("Caja"));
    caja.setDataSource(&source);
    const struct
    {
        const char *campo;
        const char *texto;
    } cases[] = {
        {"PRETTYNAME", "Pérez Luis"},     {"CB_CODIGO", "3"},          {"CB_ACTIVO", "S"},
        {"CB_SALARIO", "      1,234.50"}, {"CB_FEC_ING", "05/Mar/20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo);
        caja.setDataField(QString::fromLatin1(c.campo));
        EXPECT_EQ(caja.value(), QString::fromUtf8(c.texto));
    }
    ds.next();
    caja.setDataField(QStringLiteral("CB_ACTIVO"));
    EXPECT_EQ(caja.value(), QStringLiteral("N"));
    // The handler receives the text already formatted for the field's type and changes it in
    // place, so "N" becomes "<N>". It takes effect at once, without a move to another row.
    caja.setOnGetText(
        [](const Field &, QString &texto, bool) { texto = QStringLiteral("<") + texto + QLatin1Char('>'); });
    EXPECT_EQ(caja.value(), QStringLiteral("<N>"));

    ds.close();
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("FOTO"), FieldType::Blob});
    ds.createDataSet();
    // Removed before binding to the blob, so that its text is compared without the angle brackets.
    caja.setOnGetText({});
    caja.setDataField(QStringLiteral("FOTO"));
    // A blob has no text form here, so the box shows its own object name and the type instead; the
    // name "Caja" is the one set at the start of the test.
    EXPECT_EQ(caja.value(), QStringLiteral("¿Caja? ftBlob"));
}

// A box over a lookup field shows the description of the key just typed, without waiting for the
// row to change: the lookup follows the field it is read from.
TEST(VelaDbTextBoxLookup, aLookupFollowsTheKeyTypedInTheRow)
{
    // Declared before the data set that looks into it, because that one keeps referring to it and
    // must be destroyed first.
    VelaLookupDataSet conceptos;
    conceptos.setName(QStringLiteral("cdsConceptos"));
    conceptos.setLookupKeyField(QStringLiteral("CO_NUMERO"));
    conceptos.setLookupDescriptionField(QStringLiteral("CO_DESCRIP"));
    conceptos.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    conceptos.addStringField(QStringLiteral("CO_DESCRIP"), 30);
    conceptos.createTempDataset();
    for (const auto &[numero, descripcion] : {std::pair{1, "Sueldo"}, std::pair{2, "Horas extras dobles"}}) {
        conceptos.append();
        conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
        conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        conceptos.post();
    }
    VelaClientDataSet montos;
    // Assigned before init() and the creation of the data set, so that the lookup field is there
    // when the boxes bind to it by name.
    montos.alCrearCampos = [&conceptos](VelaClientDataSet &d) {
        d.createSimpleLookup(conceptos, QStringLiteral("DESCRIPCION"), QStringLiteral("CO_NUMERO"));
    };
    montos.init();
    montos.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
    montos.addFieldDef({QStringLiteral("MO_PERCEPC"), FieldType::Float});
    montos.createTempDataset();
    DataSource fuente;
    fuente.setDataSet(&montos);
    VelaDBTextBox descripcion;
    descripcion.setDataSource(&fuente);
    descripcion.setDataField(QStringLiteral("DESCRIPCION"));
    VelaDBTextBox monto;
    monto.setDataSource(&fuente);
    monto.setDataField(QStringLiteral("MO_PERCEPC"));
    montos.append();
    montos.field(QStringLiteral("MO_PERCEPC")).setAsFloat(5);
    // The row is not posted between the two keys: 2 must bring "Horas extras dobles" and 1 must
    // bring "Sueldo" while the record is still being inserted.
    montos.field(QStringLiteral("CO_NUMERO")).setAsInteger(2);
    EXPECT_EQ(descripcion.value(), QStringLiteral("Horas extras dobles"));
    montos.field(QStringLiteral("CO_NUMERO")).setAsInteger(1);
    EXPECT_EQ(descripcion.value(), QStringLiteral("Sueldo"));
    // A data field still shows only its own value.
    EXPECT_EQ(monto.textoCampo(), monto.value());
}

// A null field stays null through an edit of another field, whatever its control shows, so the
// row's delta carries only the field changed; a text or date the user empties writes null where
// the field allows it and an empty text where it is required.
TEST(VelaDbControlsNulos, aNullStaysNullAndAnEmptiedValueBecomesNull)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    FieldDef nombreDef{QStringLiteral("NOMBRE"), FieldType::String, 30};
    // The one required text field, to set against NOTA: both are emptied later, but this one has
    // to end as empty text and not as null.
    nombreDef.required = true;
    ds.addFieldDef(nombreDef);
    ds.addFieldDef({QStringLiteral("NOTA"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    ds.addFieldDef({QStringLiteral("HORA"), FieldType::String, 4});
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setAsInteger(1);
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Ana"));
    ds.post();
    // Makes the new row part of the base data, so that the delta read later describes the edit
    // alone and not the insertion.
    ds.mergeChangeLog();
    DataSource source;
    source.setDataSet(&ds);
    auto *nombre = new VelaDBEdit;
    auto *nota = new VelaDBEdit;
    auto *fecha = new VelaDBFecha;
    auto *hora = new VelaDBHora;
    // The window takes a single control, so the four share this container, which passes to the
    // window and is deleted with it together with them.
    auto *caja = new QWidget;
    auto *layout = new QVBoxLayout(caja);
    const struct
    {
        QWidget *control;
        const char *campo;
    } enlaces[] = {{nombre, "NOMBRE"}, {nota, "NOTA"}, {fecha, "FECHA"}, {hora, "HORA"}};
    for (const auto &e : enlaces) {
        layout->addWidget(e.control);
    }
    nombre->setDataSource(&source);
    nombre->setDataField(QStringLiteral("NOMBRE"));
    nota->setDataSource(&source);
    nota->setDataField(QStringLiteral("NOTA"));
    fecha->setDataSource(&source);
    fecha->setDataField(QStringLiteral("FECHA"));
    hora->setDataSource(&source);
    hora->setDataField(QStringLiteral("HORA"));
    UiDataVentana ventana(caja);

    // Every control flagged as changed, as a control that shows its value again does.
    ds.edit();
    nombre->setText(QStringLiteral("Ana María"));
    nota->setText(QString());
    hora->setText(QString());
    fecha->setValue(DateTime());
    ds.post();
    for (const auto &e : enlaces) {
        SCOPED_TRACE(e.campo);
        if (QLatin1String(e.campo) != QLatin1String("NOMBRE")) {
            EXPECT_TRUE(ds.field(QString::fromLatin1(e.campo)).isNull());
        }
    }
    const PacketContent delta = DataPacket::decode(ds.delta());
    // One edited record takes two delta rows, the record as it was and the change, so the loop
    // looks at row 1. Every field there except NOMBRE must be marked unchanged.
    ASSERT_EQ(delta.status.size(), 2u);
    for (int f = 0; f < int(delta.fields.size()); ++f) {
        EXPECT_EQ(delta.isUnchanged(1, f), delta.fields[std::size_t(f)].name != QLatin1String("NOMBRE"))
            << delta.fields[std::size_t(f)].name.toStdString();
    }
    ds.mergeChangeLog();

    // Typed, then emptied by the user.
    ds.edit();
    // Gives the note and date real values first, so that emptying them below is a true change and
    // not null written over null.
    nota->setText(QStringLiteral("Alta"));
    fecha->setValue(DateTime::encodeDate(2024, 5, 1));
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("NOTA")).asString(), QStringLiteral("Alta"));
    ds.edit();
    nota->setText(QString());
    fecha->setValue(DateTime());
    nombre->setText(QString());
    ds.post();
    EXPECT_TRUE(ds.field(QStringLiteral("NOTA")).isNull());
    EXPECT_TRUE(ds.field(QStringLiteral("FECHA")).isNull());
    // An empty text and a null both read as an empty string, so isNull() is checked apart from the
    // text.
    EXPECT_FALSE(ds.field(QStringLiteral("NOMBRE")).isNull());
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QString());
}

} // namespace cardo
