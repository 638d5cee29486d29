/*
 * Checks how a ClientDataSet builds, keeps and finds its fields, and how it guards a unique key.
 * The shared helpers fill a small people table and a positions table and flatten one column to
 * text, so a whole walk over the rows can be compared with one literal string. Data then mostly
 * travels by packet: data() of one set goes into setData() of another, whose creation event adds
 * calculated and lookup fields and whose calculate event fills them. Every test builds its own
 * data sets, so no state passes between them and they can run in any order.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/field_name_key.h"
#include "foundation/silent_abort.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace cardo {

// The two tables are matched on purpose: of the four people, GER has two positions, AUX has one,
// XXX has none and the last person has no position code. A lookup over them therefore meets a
// duplicate, a single match, a miss and a null key. Changing a row here changes the expected
// strings in most of the tests below.
struct CdsFieldsTestKit
{
    // Defines the fields and opens the set before adding rows, so it needs a set without
    // definitions of its own. Rows are posted in code order 1 to 4, which the tests rely on when
    // they address a row by its number.
    static void people(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CB_PUESTO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
        ds.createDataSet();
        const struct
        {
            int code;
            const char *puesto;
            double salario;
        } rows[] = {
            {1, "GER", 100},
            {2, "AUX", 10.5},
            {3, "XXX", 7},
            {4, nullptr, 1},
        };
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(r.code);
            // The fourth person's position is left unassigned rather than set to an empty text, so
            // the field stays null and column() prints "~" for it.
            if (r.puesto) {
                ds.field(QStringLiteral("CB_PUESTO")).setAsString(QString::fromLatin1(r.puesto));
            }
            ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(r.salario);
            ds.post();
        }
    }

    static void positions(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("PU_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("PU_DESCRIP"), FieldType::String, 30});
        ds.createDataSet();
        // GER appears twice with different descriptions so that the tests can tell which row a
        // lookup picks. The order matters: "Gerente" has to come before "Otro gerente".
        const char *const rows[][2] = {{"AUX", "Auxiliar"}, {"GER", "Gerente"}, {"GER", "Otro gerente"}};
        for (const auto &r : rows) {
            ds.append();
            ds.field(QStringLiteral("PU_CODIGO")).setAsString(QString::fromLatin1(r[0]));
            ds.field(QStringLiteral("PU_DESCRIP")).setAsString(QString::fromLatin1(r[1]));
            ds.post();
        }
    }

    // Joins the field's value from every row with commas, writing "~" for null so that it can't be
    // mistaken for an empty text. It moves the cursor and leaves it past the last row, so a caller
    // that goes on to read or edit a row must position the set again first.
    static QString column(ClientDataSet &ds, const QString &name)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            const Field &f = ds.field(name);
            out << (f.isNull() ? QStringLiteral("~") : f.asString());
        }
        return out.join(QLatin1Char(','));
    }
};

TEST(ClientDataSetCalculated, areFilledPerRowAndNeverStored)
{
    ClientDataSet ds;
    CdsFieldsTestKit::people(ds);
    // Counts the runs of the calculate event, which is how the test sees whether a value was
    // computed again or reused.
    int calls = 0;
    ds.events().onCalcFields = [&calls](ClientDataSet &d) {
        ++calls;
        d.field(QStringLiteral("DOBLE")).setAsFloat(d.field(QStringLiteral("CB_SALARIO")).asFloat() * 2);
    };
    Field &twice = ds.addCalculatedField(QStringLiteral("DOBLE"), FieldType::Float);
    EXPECT_EQ(twice.fieldKind(), FieldKind::Calculated);
    // Twice the salaries 100, 10.5, 7 and 1.
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("DOBLE")), QStringLiteral("200,21,14,2"));
    // The count is taken after the walk so that the check below measures just the reads that
    // follow, without fixing how many calculations the walk itself needs.
    const int afterWalk = calls;
    ds.first();
    (void)twice.asFloat();
    (void)twice.asFloat();
    EXPECT_EQ(calls, afterWalk + 1); // one calculation per row read
    // Recalculated from the edit buffer as it changes.
    ds.edit();
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(4);
    // The unposted salary 4 already gives 8. After the cancel the stored 100 counts again and
    // gives 200.
    EXPECT_EQ(twice.asFloat(), 8);
    ds.cancel();
    EXPECT_EQ(twice.asFloat(), 200);
    // Only the calculate event may set them.
    ds.edit();
    // The set is in edit state here, so the refusal comes from the field being calculated and not
    // from the state of the set.
    EXPECT_THROW(twice.setAsFloat(1), DataSetError);
    ds.cancel();
    // The row index of displayText starts at 0, so 2 is the third row, with salary 7 and result
    // 14, although the cursor is elsewhere. setRecNo, used further down, starts at 1.
    EXPECT_EQ(twice.displayText(2), QStringLiteral("14"));
    // Not in packets nor deltas.
    ds.edit();
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(5);
    ds.post();
    // Three is the number of fields people() defines; DOBLE would be the fourth if it leaked into
    // a packet.
    EXPECT_EQ(DataPacket::decode(ds.data()).fields.size(), 3u);
    EXPECT_EQ(DataPacket::decode(ds.delta()).fields.size(), 3u);
    // The name clashes with DOBLE although the case differs. The next call uses a free name, so
    // there it is the Variant type that is refused.
    EXPECT_THROW(ds.addCalculatedField(QStringLiteral("doble"), FieldType::Float), DataSetError);
    EXPECT_THROW(ds.addCalculatedField(QStringLiteral("X"), FieldType::Variant), DataSetError);
}

// Loads data twice into a set whose fields come from the packet plus the creation event. The event
// must run for each load, because the calculated field of the earlier load is dropped.
TEST(ClientDataSetCalculated, fieldsAreMadeAgainForNewData)
{
    ClientDataSet source;
    CdsFieldsTestKit::people(source);
    ClientDataSet ds;
    int created = 0;
    ds.events().onCreateFields = [&created](ClientDataSet &d) {
        ++created;
        d.addCalculatedField(QStringLiteral("NOMBRE"), FieldType::String, 10);
        // The handler can reach CB_CODIGO because the packet's data fields already exist when the
        // event runs.
        d.field(QStringLiteral("CB_CODIGO")).setDisplayLabel(QStringLiteral("Número"));
    };
    ds.events().onCalcFields = [](ClientDataSet &d) {
        d.field(QStringLiteral("NOMBRE"))
            .setAsString(QStringLiteral("N") + d.field(QStringLiteral("CB_CODIGO")).asString());
    };
    ds.setData(source.data());
    ds.setData(source.data());
    EXPECT_EQ(created, 2);
    // Three data fields and one calculated field. If NOMBRE survived the first load, adding it
    // again would be refused as a duplicate name.
    EXPECT_EQ(ds.fieldCount(), 4);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).displayLabel(), QStringLiteral("Número"));
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("NOMBRE")), QStringLiteral("N1,N2,N3,N4"));
}

// A screen that titled and hid its columns once keeps them so when new data of the same fields
// arrives (a refresh, a recalculation): data, calculated and lookup fields alike. A field whose type
// or size changed, or a new one, starts afresh.
TEST(ClientDataSetFields, newDataOfTheSameFieldsKeepsTheirPresentation)
{
    // Declared before the set that looks into it, and so destroyed after it; the creation handler
    // below holds it by reference.
    ClientDataSet positions;
    CdsFieldsTestKit::positions(positions);
    ClientDataSet source;
    CdsFieldsTestKit::people(source);
    ClientDataSet ds;
    ds.events().onCreateFields = [&positions](ClientDataSet &d) {
        d.addCalculatedField(QStringLiteral("DOBLE"), FieldType::Float);
        d.addLookupField(QStringLiteral("PUESTO"), positions, QStringLiteral("CB_PUESTO"),
                         QStringLiteral("PU_CODIGO"), QStringLiteral("PU_DESCRIP"));
    };
    ds.setData(source.data());
    // Covers the three kinds of field: two data fields, one calculated and one lookup. One of them
    // is hidden, so that a visibility reset to visible would be noticed.
    const struct
    {
        const char *campo;
        const char *titulo;
        bool visible;
    } presentacion[] = {{"CB_CODIGO", "Número", true},
                        {"CB_PUESTO", "Código", false},
                        {"DOBLE", "Doble", true},
                        {"PUESTO", "Puesto", true}};
    // The presentation is set from outside the creation event. That way the second load can't get
    // it back by running the handler again; the set itself has to carry it over.
    for (const auto &p : presentacion) {
        Field &f = ds.field(QString::fromLatin1(p.campo));
        f.setDisplayLabel(QString::fromUtf8(p.titulo));
        f.setVisible(p.visible);
        f.setDisplayWidth(17);
        f.setEditMask(QStringLiteral("#0"));
    }
    ds.setData(source.data());
    for (const auto &p : presentacion) {
        SCOPED_TRACE(p.campo);
        // Fetched by name again, since the calculated and lookup fields are new objects after the
        // load.
        const Field &f = ds.field(QString::fromLatin1(p.campo));
        EXPECT_EQ(f.displayLabel(), QString::fromUtf8(p.titulo));
        EXPECT_EQ(f.isVisible(), p.visible);
        EXPECT_EQ(f.displayWidth(), 17);
        EXPECT_EQ(f.editMask(), QStringLiteral("#0"));
    }
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("PUESTO")), QStringLiteral("Gerente,Auxiliar,~,~"));
    // New definitions of another type start with the field's own presentation.
    ClientDataSet otro;
    // CB_CODIGO turns from Integer into String and so loses its title, falling back to the field
    // name. CB_PUESTO keeps type and size, String of 6, and with them its title and hidden state.
    otro.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::String, 8});
    otro.addFieldDef({QStringLiteral("CB_PUESTO"), FieldType::String, 6});
    otro.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
    otro.createDataSet();
    ds.setData(otro.data());
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).displayLabel(), QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).displayLabel(), QStringLiteral("Código"));
    EXPECT_FALSE(ds.field(QStringLiteral("CB_PUESTO")).isVisible());
}

// New data of the same fields keeps the data fields themselves, so that what is bound to them
// stays bound, but each reads the new rows and starts as a field made anew would (the packet's
// flags, no handlers, no tag); the calculated and lookup fields are made again by the creation
// event and read the new rows too. New data of other fields makes the fields anew.
TEST(ClientDataSetFields, newDataOfTheSameFieldsKeepsTheDataFieldsAsIfMadeAnew)
{
    ClientDataSet positions;
    CdsFieldsTestKit::positions(positions);
    ClientDataSet source;
    CdsFieldsTestKit::people(source);
    ClientDataSet ds;
    int creados = 0;
    ds.events().onCreateFields = [&](ClientDataSet &d) {
        ++creados;
        d.addCalculatedField(QStringLiteral("DOBLE"), FieldType::Float);
        d.addLookupField(QStringLiteral("PUESTO"), positions, QStringLiteral("CB_PUESTO"),
                         QStringLiteral("PU_CODIGO"), QStringLiteral("PU_DESCRIP"));
    };
    ds.events().onCalcFields = [](ClientDataSet &d) {
        d.field(QStringLiteral("DOBLE")).setAsFloat(2 * d.field(QStringLiteral("CB_SALARIO")).asFloat());
    };
    ds.setData(source.data());
    // Kept as a pointer across the next load to prove that the same object survives. The tag, the
    // required flag and the handler set on it below are what that load must clear.
    Field *puesto = &ds.field(QStringLiteral("CB_PUESTO"));
    puesto->setTag(7);
    puesto->setRequired(true);
    int cambios = 0;
    puesto->events().onChange = [&cambios](Field &) { ++cambios; };
    // The generation has to grow on a reload even though the data fields stay the same objects, so
    // an equal pointer doesn't mean that nothing was reloaded.
    const quint64 generacion = ds.generacionCampos();

    // The same fields with other rows: the second row's position and salary changed.
    source.setRecNo(2);
    source.edit();
    // Row 2 goes from AUX to GER and from 10.5 to 30, so the lookup must now show "Gerente" twice
    // and DOBLE must give 60 in second place.
    source.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("GER"));
    source.field(QStringLiteral("CB_SALARIO")).setAsFloat(30);
    source.post();
    ds.setData(source.data());
    EXPECT_EQ(creados, 2);
    EXPECT_GT(ds.generacionCampos(), generacion);
    // An ASSERT, because the following lines use the old pointer; had the field been replaced, the
    // test must stop before touching it. Asking in lower case also shows that the name is found
    // regardless of case.
    ASSERT_EQ(&ds.field(QStringLiteral("cb_puesto")), puesto);
    EXPECT_EQ(puesto->tag(), 0);
    EXPECT_FALSE(puesto->isRequired());
    EXPECT_EQ(ds.fieldCount(), 5);
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("CB_PUESTO")), QStringLiteral("GER,GER,XXX,~"));
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("PUESTO")), QStringLiteral("Gerente,Gerente,~,~"));
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("DOBLE")), QStringLiteral("200,60,14,2"));
    // The walks above left the cursor past the end. Row 1 holds GER, so writing AUX is a real
    // change that would fire a change handler still attached.
    ds.setRecNo(1);
    ds.edit();
    puesto->setAsString(QStringLiteral("AUX"));
    EXPECT_EQ(cambios, 0) << "the handler of the old data is gone";
    EXPECT_EQ(ds.field(QStringLiteral("PUESTO")).asString(), QStringLiteral("Auxiliar"));
    ds.cancel();

    // Another size, or one field more: every field made anew and read from the new packet.
    ClientDataSet otro;
    otro.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    // The size grows from 6 to 8 and the value stored below uses all eight characters. From this
    // load on the old pointer must not be used, as the fields are made anew.
    otro.addFieldDef({QStringLiteral("CB_PUESTO"), FieldType::String, 8});
    otro.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
    otro.addFieldDef({QStringLiteral("CB_NIVEL"), FieldType::Integer});
    otro.createDataSet();
    otro.append();
    otro.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    otro.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("AUXILIAR"));
    otro.field(QStringLiteral("CB_NIVEL")).setAsInteger(3);
    otro.post();
    ds.setData(otro.data());
    EXPECT_EQ(creados, 3);
    ASSERT_EQ(ds.fieldCount(), 6);
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).size(), 8);
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("AUXILIAR"));
    EXPECT_EQ(ds.field(QStringLiteral("CB_NIVEL")).asInteger(), 3);
    // Data fields come first in the order of their definitions, and the fields added by the
    // creation event follow, so DOBLE moves from index 3 to 4.
    EXPECT_EQ(ds.field(QStringLiteral("CB_NIVEL")).index(), 3);
    EXPECT_EQ(ds.field(QStringLiteral("DOBLE")).index(), 4);
}

// A packet read again with the very same bytes opens as its first reading did, whatever was done
// to the rows meanwhile: the rows posted, edited and deleted since, and those of another packet
// read in between, are gone, the creation event runs each time and no change is pending.
TEST(ClientDataSetFields, theSamePacketReadAgainGivesItsRowsAsTheFirstReadingDid)
{
    ClientDataSet source;
    CdsFieldsTestKit::people(source);
    // The bytes are taken before the deletion below, so this packet holds codes 1 to 4 and the
    // next one 2 to 4.
    const QByteArray paquete = source.data();
    source.first();
    source.deleteRecord();
    const QByteArray otro = source.data();

    ClientDataSet ds;
    int creados = 0;
    ds.events().onCreateFields = [&creados](ClientDataSet &d) {
        ++creados;
        d.addCalculatedField(QStringLiteral("DOBLE"), FieldType::Float);
    };
    ds.events().onCalcFields = [](ClientDataSet &d) {
        d.field(QStringLiteral("DOBLE")).setAsFloat(2 * d.field(QStringLiteral("CB_SALARIO")).asFloat());
    };
    // Edits the first row, deletes the last and appends code 9, so all three kinds of change are
    // pending before the next reading. Codes 1,2,3,4 become 1,2,3,9, and 2,3,4 become 2,3,9.
    const auto cambia = [](ClientDataSet &d) {
        d.first();
        d.edit();
        d.field(QStringLiteral("CB_SALARIO")).setAsFloat(55);
        d.post();
        d.last();
        d.deleteRecord();
        d.append();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
        d.post();
    };
    // The order mixes repeats of one packet with switches to the other and back, so that rows
    // remembered from an earlier reading would show up as wrong values. It ends with the full
    // packet, which the damaged packet check after the loop relies on.
    const std::vector<std::pair<const QByteArray *, const char *>> lecturas = {
        {&paquete, "1,2,3,4"}, {&paquete, "1,2,3,4"}, {&paquete, "1,2,3,4"}, {&otro, "2,3,4"},
        {&paquete, "1,2,3,4"}, {&paquete, "1,2,3,4"}, {&otro, "2,3,4"},      {&otro, "2,3,4"},
        {&otro, "2,3,4"},      {&paquete, "1,2,3,4"}};
    for (std::size_t i = 0; i < lecturas.size(); ++i) {
        SCOPED_TRACE(i);
        ds.setData(*lecturas[i].first);
        // One run per reading, repeats included: after the first reading, with i at 0, the count
        // is 1.
        EXPECT_EQ(creados, int(i) + 1);
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("CB_CODIGO")),
                  QLatin1String(lecturas[i].second));
        // Compares addresses, not contents, to tell which of the two packets was read and so which
        // values to expect.
        const bool todos = lecturas[i].first == &paquete;
        EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("CB_SALARIO")),
                  todos ? QStringLiteral("100,10.5,7,1") : QStringLiteral("10.5,7,1"));
        EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("DOBLE")),
                  todos ? QStringLiteral("200,21,14,2") : QStringLiteral("21,14,2"));
        // Done after the checks, so that the next reading has something to undo. The assertion
        // below makes sure that changes really were pending.
        cambia(ds);
        ASSERT_GT(ds.changeCount(), 0);
    }
    // A damaged packet between two readings changes nothing.
    QByteArray danado = paquete;
    danado.chop(3);
    EXPECT_THROW(ds.setData(danado), DataSetError);
    // These are the rows as the last pass of the loop left them, with code 9 in place of 4: the
    // failed load neither emptied the set nor brought the packet's rows back.
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("CB_CODIGO")), QStringLiteral("1,2,3,9"));
    ds.setData(paquete);
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("CB_CODIGO")), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ds.changeCount(), 0);
}

// The lookup field is added to a set that is already open, and its value is derived from the
// current row's key and the source's rows whenever it is read.
TEST(ClientDataSetLookup, showsTheFirstMatchingRowOfTheSource)
{
    ClientDataSet positions;
    CdsFieldsTestKit::positions(positions);
    ClientDataSet ds;
    CdsFieldsTestKit::people(ds);
    Field &descrip = ds.addLookupField(QStringLiteral("PUESTO"), positions, QStringLiteral("CB_PUESTO"),
                                       QStringLiteral("PU_CODIGO"), QStringLiteral("PU_DESCRIP"));
    EXPECT_TRUE(descrip.isReadOnly());
    // No type or size was passed when adding the field; both come from PU_DESCRIP, a String of 30.
    EXPECT_EQ(descrip.dataType(), FieldType::String);
    EXPECT_EQ(descrip.size(), 30);
    // GER matches two rows and the first one wins. XXX matches none and the last person has no
    // key; both give null, not an error.
    EXPECT_EQ(CdsFieldsTestKit::column(ds, QStringLiteral("PUESTO")), QStringLiteral("Gerente,Auxiliar,~,~"));
    // It follows the edit buffer and the source's changes.
    ds.setRecNo(3);
    ds.edit();
    ds.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("AUX"));
    EXPECT_EQ(descrip.asString(), QStringLiteral("Auxiliar"));
    // The set is being edited, so it is the read-only lookup field that refuses the write.
    EXPECT_THROW(descrip.setAsString(QStringLiteral("x")), DataSetError);
    ds.cancel();
    // The filter hides the first GER row, so the lookup lands on the second. The lookup thus sees
    // the source as filtered, and filtering a positions set also changes what other sets show from
    // it.
    positions.setFilter(QStringLiteral("PU_DESCRIP <> 'Gerente'"));
    positions.setFiltered(true);
    ds.first();
    EXPECT_EQ(descrip.asString(), QStringLiteral("Otro gerente"));
    // With its source closed the lookup reads as null instead of throwing.
    positions.close();
    EXPECT_TRUE(descrip.isNull());

    // An unknown result field is refused when the lookup is added, not later when it is read.
    EXPECT_THROW(ds.addLookupField(QStringLiteral("X"), positions, QStringLiteral("CB_PUESTO"),
                                   QStringLiteral("PU_CODIGO"), QStringLiteral("NO_EXISTE")),
                 DataSetError);
    // A lookup without a key field is accepted, unlike one with an unknown result field. It stays
    // unresolved: it names no result field and reads as null.
    Field &none = ds.addLookupField(QStringLiteral("SIN_LLAVE"), positions, QString(),
                                    QStringLiteral("PU_CODIGO"), QStringLiteral("PU_DESCRIP"));
    EXPECT_TRUE(none.lookupResultField().isEmpty());
    EXPECT_TRUE(none.isNull());
}

// A field kept by name follows the name when the data set is defined again with its fields in
// another order, and a name that is gone is refused as ClientDataSet::field refuses it.
TEST(ClientDataSetFields, aFieldByNameFollowsItsNameThroughNewDefinitions)
{
    ClientDataSet ds;
    // Closes the set and clears the old definitions before adding new ones, so each call leaves
    // exactly the given names, in the given order.
    auto define = [&ds](const QStringList &names) {
        ds.close();
        ds.clearFieldDefs();
        for (const QString &n : names) {
            ds.addFieldDef({n, FieldType::String, 10});
        }
        ds.createDataSet();
    };
    // Created before the set has any field, and without naming a set: the name is resolved at each
    // call of in().
    const FieldByName codigo(QStringLiteral("CODIGO"));
    define({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
    EXPECT_EQ(&codigo.in(ds), &ds.field(QStringLiteral("CODIGO")));
    EXPECT_EQ(codigo.in(ds).index(), 0);
    define({QStringLiteral("NOMBRE"), QStringLiteral("CODIGO")});
    EXPECT_EQ(&codigo.in(ds), &ds.field(QStringLiteral("CODIGO")));
    // The same object found the field at index 0 a moment ago, so a position remembered from then
    // would now give NOMBRE.
    EXPECT_EQ(codigo.in(ds).index(), 1);
    // New fields in the same places, and then another name where the field was.
    define({QStringLiteral("NOMBRE"), QStringLiteral("CODIGO")});
    EXPECT_EQ(&codigo.in(ds), &ds.field(QStringLiteral("CODIGO")));
    // Index 1, where CODIGO was, now belongs to CLAVE. A remembered place is good only if the
    // field found there still has the wanted name.
    define({QStringLiteral("CODIGO"), QStringLiteral("CLAVE")});
    EXPECT_EQ(codigo.in(ds).index(), 0);
    define({QStringLiteral("NOMBRE")});
    EXPECT_THROW(codigo.in(ds), DataSetError);
}

// Every pair differs in case alone, with accented letters and the sharp s among them, which
// folding limited to ASCII would miss.
TEST(ClientDataSetFields, aFieldIsFoundWhateverTheCaseOfItsNameAccentsIncluded)
{
    const struct
    {
        const char *name;
        const char *asked;
    } cases[] = {
        {"CB_CODIGO", "cb_codigo"}, {"Observaciones", "OBSERVACIONES"},
        {"AÑO_2", "año_2"},         {"Ñandú", "ÑANDÚ"},
        {"nivel_9", "Nivel_9"},     {"STRAẞE", "straße"},
    };
    ClientDataSet ds;
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // Ties foldedFieldName to Qt's own case folding, so that any shortcut it takes must give
        // the same result.
        EXPECT_EQ(foldedFieldName(name), name.toCaseFolded()) << c.name;
        ds.addFieldDef({name, FieldType::String, 10});
    }
    ds.createDataSet();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Field *f = ds.findField(QString::fromUtf8(cases[i].asked));
        ASSERT_NE(f, nullptr) << cases[i].asked;
        // The index shows that the right field was found, not just some field.
        EXPECT_EQ(f->index(), int(i));
    }
    // One letter longer than an existing name: a partial match doesn't count, and findField
    // answers null where field() would throw.
    EXPECT_EQ(ds.findField(QStringLiteral("CB_CODIGOS")), nullptr);
}

TEST(ClientDataSetKey, aDuplicateKeyIsRefusedThroughThePostErrorEvent)
{
    ClientDataSet ds;
    CdsFieldsTestKit::people(ds);
    // Set when the rows already exist; the check is seen at work on the posts that follow.
    ds.setUniqueKeyFields(QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(ds.uniqueKeyFields(), QStringLiteral("CB_CODIGO"));
    ds.append();
    // Code 2 already belongs to the second person.
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    try {
        ds.post();
        FAIL() << "posted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Key violation."));
    }
    // The refused row is still being inserted, with its values in place. That is why it can be
    // posted again below and finally corrected to 9 without a new append.
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    QString seen;
    ds.events().onPostError = [&seen](ClientDataSet &, const DataSetError &e, DataAction &action) {
        seen = e.message();
        // Choosing Abort changes what post() throws: SilentAbort instead of the DataSetError seen
        // without a handler. The handler still receives the original message.
        action = DataAction::Abort;
    };
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(seen, QStringLiteral("Key violation."));
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    ds.post();
    // Editing a row may keep its own key; the key travels in the packet.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(1);
    // The key of this row is unchanged, so the search for duplicates must leave out the row being
    // posted, or no existing row could be edited.
    ds.post();
    ClientDataSet copy;
    copy.setData(ds.data());
    EXPECT_EQ(copy.uniqueKeyFields(), QStringLiteral("CB_CODIGO"));
    // The last row is the one with code 9; giving it code 1 collides with the first row. The copy
    // never had its key set by hand, so the refusal comes from the key carried in the packet, and
    // without a handler it surfaces as DataSetError.
    copy.last();
    copy.edit();
    copy.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    EXPECT_THROW(copy.post(), DataSetError);
}

} // namespace cardo
