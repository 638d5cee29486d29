/*
 * Exercises a code table's lookup features: the active and confidential flags of its current row,
 * finding a code with its description, the handlers that can take over, and the search dialog. The
 * tests of the fixture start from the same three rows, and one builds a second table with an
 * integer key. The flags are read from the row the cursor stands on, so a test first moves there
 * with locate or lookupKey. Two settings shared through VelaClientDataSet::globales() decide how
 * the flags are judged, so the fixture clears them before and after each test. VldsFlags and
 * VldsLookup are aliases of one fixture and only group the tests by name.
 */
#include "foundation/vela_lookup_data_set.h"

#include "foundation/data_set_error.h"
#include "foundation/lookup_search_dialog.h"

#include <gtest/gtest.h>

namespace cardo {

// A code table with an active flag and a confidentiality level.
class VldsFixture : public ::testing::Test
{
protected:
    // The names of the key, description, active and level fields are set before createTempDataset
    // builds the table. The globals are cleared first because they outlive the fixture object: a
    // validaActivos left on elsewhere would change what getIsActive answers here.
    void SetUp() override
    {
        VelaClientDataSet::limpiaGlobales();
        m_table.setName(QStringLiteral("cdsPuestos"));
        m_table.setLookupName(QStringLiteral("Puestos"));
        m_table.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        m_table.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        m_table.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
        m_table.setLookupConfidenField(QStringLiteral("TB_NIVEL0"));
        m_table.addStringField(QStringLiteral("TB_CODIGO"), 6);
        m_table.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        m_table.addStringField(QStringLiteral("TB_ACTIVO"), 1);
        m_table.addStringField(QStringLiteral("TB_NIVEL0"), 10);
        m_table.createTempDataset();
        // The rows are chosen to differ in their flags: A1 is active and has no level, B2 is
        // inactive with level 2, and C3 has a lower-case "s" with level 1. The tests rely on these
        // values and on the order, since B2 is expected as record 2.
        add(QStringLiteral("A1"), QStringLiteral("Gerente"), QStringLiteral("S"), QString());
        add(QStringLiteral("B2"), QStringLiteral("Cajero"), QStringLiteral("N"), QStringLiteral("2"));
        add(QStringLiteral("C3"), QStringLiteral("Chofer"), QStringLiteral("s"), QStringLiteral("1"));
    }
    void TearDown() override { VelaClientDataSet::limpiaGlobales(); }

    // Appends one row and posts it at once, so the row is complete in the table before the next
    // append starts.
    void add(const QString &code, const QString &name, const QString &activo, const QString &nivel)
    {
        m_table.append();
        m_table.field(QStringLiteral("TB_CODIGO")).setAsString(code);
        m_table.field(QStringLiteral("TB_ELEMENT")).setAsString(name);
        m_table.field(QStringLiteral("TB_ACTIVO")).setAsString(activo);
        m_table.field(QStringLiteral("TB_NIVEL0")).setAsString(nivel);
        m_table.post();
    }

    VelaLookupDataSet m_table;
};

using VldsFlags = VldsFixture;
using VldsLookup = VldsFixture;

// With validaActivos off, the flag field is not taken into account and B2 counts as active in
// spite of its "N". With it on, only an upper-case "S" counts, which is why C3 with "s" is
// expected to be inactive.
TEST_F(VldsFlags, everyRowIsActiveUnlessInactiveCodesAreChecked)
{
    const struct
    {
        const char *code;
        bool active;
    } cases[] = {{"A1", true}, {"B2", false}, {"C3", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // An ASSERT rather than an EXPECT, because the flags belong to the current row: if the
        // code were not found, the checks below would judge some other row.
        ASSERT_TRUE(m_table.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.code)));
        VelaClientDataSet::globales().validaActivos = false;
        EXPECT_TRUE(m_table.getIsActive());
        VelaClientDataSet::globales().validaActivos = true;
        EXPECT_EQ(m_table.getIsActive(), c.active);
    }
    // The loop ends on C3 with validaActivos still on, so the edit applies to that row. An active
    // field without a value counts as inactive, while a table with no active field name has
    // nothing to check and its row is active again.
    m_table.edit();
    m_table.field(QStringLiteral("TB_ACTIVO")).clear();
    m_table.post();
    EXPECT_FALSE(m_table.getIsActive());
    m_table.setLookupActivoField(QString());
    EXPECT_TRUE(m_table.getIsActive());
}

// The user's levels are a comma-separated list whose entries are compared without surrounding
// spaces. B2 has level 2, so "1,3" makes it confidential and " 3 , 2 " does not. A row without a
// level (A1) is not confidential, and an empty user list turns the check off, as B2 with "" shows.
TEST_F(VldsFlags, aRowIsConfidentialWhenItsLevelIsNotAmongTheUsersLevels)
{
    const struct
    {
        const char *code;
        const char *user;
        bool confidential;
    } cases[] = {
        {"B2", "1,3", true}, {"B2", "2,3", false}, {"B2", " 3 , 2 ", false}, {"A1", "1,3", false},
        {"B2", "", false},   {"C3", "1", false},   {"C3", "2", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.user);
        VelaClientDataSet::globales().nivelesConfidencialidad = QString::fromLatin1(c.user);
        ASSERT_TRUE(m_table.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.code)));
        EXPECT_EQ(m_table.getIsConfidential(), c.confidential);
    }
    // A level field that is named but does not exist raises an error instead of answering false.
    // The user list is filled here because an empty one switches the check off.
    m_table.setLookupConfidenField(QStringLiteral("NO_EXISTE"));
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("1");
    EXPECT_THROW(m_table.getIsConfidential(), DataSetError);
}

TEST_F(VldsLookup, findsTheCodeWithItsDescriptionAndFlags)
{
    VelaClientDataSet::globales().validaActivos = true;
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("1");
    QString description = QStringLiteral("antes");
    bool active = false;
    bool confidential = false;
    EXPECT_TRUE(m_table.lookupKey(QStringLiteral("B2"), QString(), description, active, confidential));
    EXPECT_EQ(description, QStringLiteral("Cajero"));
    EXPECT_FALSE(active);
    EXPECT_TRUE(confidential);
    // A successful lookup leaves the cursor on the row it found, and records count from 1, so B2
    // is number 2.
    EXPECT_EQ(m_table.recNo(), 2);

    // Not found: the description stays, the flags start over.
    description = QStringLiteral("antes");
    // Codes are compared with their case, so "b2" does not find B2. The call before left active
    // false and confidential true, the opposite of what is expected now, so these checks would
    // catch flags that were merely left alone.
    EXPECT_FALSE(m_table.lookupKey(QStringLiteral("b2"), QString(), description, active, confidential));
    EXPECT_EQ(description, QStringLiteral("antes"));
    EXPECT_TRUE(active);
    EXPECT_FALSE(confidential);

    EXPECT_EQ(m_table.getDescripcion(QStringLiteral("C3")), QStringLiteral("Chofer"));
    // A code that is not found gives an empty description here, since there is no earlier text of
    // the caller to keep.
    EXPECT_EQ(m_table.getDescripcion(QStringLiteral("ZZ")), QString());
    EXPECT_EQ(m_table.lookupKeyFieldSize(), 6);

    // An unknown key field makes the lookup fail quietly with false and a size of 0, unlike the
    // unknown level field, which raises. Before this change the size was 6, the width declared for
    // TB_CODIGO.
    m_table.setLookupKeyField(QStringLiteral("NO_EXISTE"));
    description = QStringLiteral("antes");
    EXPECT_FALSE(m_table.lookupKey(QStringLiteral("A1"), QString(), description));
    EXPECT_EQ(description, QStringLiteral("antes"));
    EXPECT_EQ(m_table.lookupKeyFieldSize(), 0);
}

TEST_F(VldsLookup, aFilterAppliesToTheSearchOnlyAndIsRemovedAfterwards)
{
    QString description;
    // B2 exists but holds "N" in TB_ACTIVO, so the filter hides it from the search. The count of 3
    // afterwards shows that all rows are visible again.
    EXPECT_FALSE(m_table.lookupKey(QStringLiteral("B2"), QStringLiteral("TB_ACTIVO = 'S'"), description));
    EXPECT_FALSE(m_table.isFiltered());
    EXPECT_TRUE(m_table.filter().isEmpty());
    EXPECT_EQ(m_table.recordCount(), 3);

    EXPECT_TRUE(m_table.lookupKey(QStringLiteral("C3"), QStringLiteral("TB_NIVEL0 <> ''"), description));
    EXPECT_EQ(description, QStringLiteral("Chofer"));
    EXPECT_FALSE(m_table.isFiltered());
    // Removing the filter must not move the cursor: callers read further fields of the row that
    // was found, so it has to remain on C3.
    EXPECT_EQ(m_table.field(QStringLiteral("TB_CODIGO")).asString(), QStringLiteral("C3"));

    // A filter that does not parse raises and still leaves the table unfiltered.
    EXPECT_THROW(m_table.lookupKey(QStringLiteral("C3"), QStringLiteral("TB_CODIGO = "), description),
                 DataSetError);
    EXPECT_FALSE(m_table.isFiltered());
    EXPECT_TRUE(m_table.filter().isEmpty());
    // The clean-up must also hold when the filter raises, otherwise the controls bound to the
    // table would stay disabled after the error.
    EXPECT_FALSE(m_table.controlsDisabled());
}

TEST_F(VldsLookup, anIntegerKeyIsLookedUpByTheNumberOfTheText)
{
    // A separate table is needed because the key field of the fixture is a string, and only a
    // numeric key shows the conversion of the text.
    VelaLookupDataSet table;
    table.setLookupKeyField(QStringLiteral("TP_CODIGO"));
    table.setLookupDescriptionField(QStringLiteral("TP_NOMBRE"));
    table.addIntegerField(QStringLiteral("TP_CODIGO"));
    table.addStringField(QStringLiteral("TP_NOMBRE"), 20);
    table.createTempDataset();
    const struct
    {
        int code;
        const char *name;
    } rows[] = {{0, "Cero"}, {7, "Siete"}};
    for (const auto &r : rows) {
        table.append();
        table.field(QStringLiteral("TP_CODIGO")).setAsInteger(r.code);
        table.field(QStringLiteral("TP_NOMBRE")).setAsString(QString::fromLatin1(r.name));
        table.post();
    }
    // The key text is turned into a number first, so "007" and "7" both find 7. Text that gives no
    // integer is looked up as 0: "abc" and "99999999999", which is above the 32-bit limit of
    // 2147483647, both find the row "Cero". The number 8 is valid but has no row, so the lookup
    // fails and the description stays empty.
    const struct
    {
        const char *key;
        bool found;
        const char *description;
    } cases[] = {
        {"007", true, "Siete"}, {"7", true, "Siete"},          {"abc", true, "Cero"},
        {"8", false, ""},       {"99999999999", true, "Cero"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        QString description;
        EXPECT_EQ(table.lookupKey(QString::fromLatin1(c.key), QString(), description), c.found);
        EXPECT_EQ(description, QString::fromLatin1(c.description));
    }
}

TEST_F(VldsLookup, handlersReplaceTheDescriptionTheLookupAndTheRights)
{
    // The description handler runs with the table already on the row that was found, so it can
    // build its text from the fields: for A1 it reads "A1" and returns "A1!".
    m_table.onLookupDescription = [](VelaLookupDataSet &ds, QString &d) {
        d = ds.field(QStringLiteral("TB_CODIGO")).asString() + QStringLiteral("!");
    };
    EXPECT_EQ(m_table.getDescripcion(QStringLiteral("A1")), QStringLiteral("A1!"));

    // This handler takes the place of the search itself. "X" is not in the table and is still
    // found, and the filter "F" reaches the handler as plain text without being applied.
    m_table.onLookupKey = [](VelaLookupDataSet &, bool &ok, const QString &filter, const QString &key,
                             QString &d) {
        ok = key == QLatin1String("X");
        d = filter;
    };
    QString description;
    bool active = false;
    bool confidential = true;
    EXPECT_TRUE(
        m_table.lookupKey(QStringLiteral("X"), QStringLiteral("F"), description, active, confidential));
    EXPECT_EQ(description, QStringLiteral("F"));
    // Both variables were set to the opposite beforehand, so this shows that the flags get their
    // starting values, active and not confidential, even when a handler answers the lookup.
    EXPECT_TRUE(active);
    EXPECT_FALSE(confidential);

    // Without a rights handler consulting is allowed. With one, puedeConsultar asks it for right
    // 1, and getRights passes on its answer for whichever right is asked, here a refusal for 2.
    EXPECT_TRUE(m_table.puedeConsultar());
    int asked = -1;
    m_table.onGetRights = [&asked](VelaClientDataSet &, int right, bool &has) {
        asked = right;
        has = right == 1;
    };
    EXPECT_TRUE(m_table.puedeConsultar());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_table.getRights(2));
}

// Records the calls a search makes to the dialog.
class VldsTestSearch final : public LookupSearchDialog
{
public:
    // The object registers its own address as the dialog and removes it on destruction, so the
    // dialog is in place just as long as the variable lives. Copying is forbidden because the end
    // of a copy would also remove the registration.
    VldsTestSearch() { LookupSearchDialog::install(this); }
    ~VldsTestSearch() override { LookupSearchDialog::install(nullptr); }
    VldsTestSearch(const VldsTestSearch &) = delete;
    VldsTestSearch &operator=(const VldsTestSearch &) = delete;

    // Notes the call before it changes anything, so the record holds the key as it came in.
    // "F|A1|111" stands for filter F, key A1 and the three switches in parameter order. The key
    // and description are written only when the answer is true, as for a user who picked a row.
    bool muestraBusqueda(VelaLookupDataSet &, const QString &filtro, QString &llave, QString &descripcion,
                         bool mostrarModificar, bool soloActivos, bool usarConfidencialidad) override
    {
        calls << QStringLiteral("%1|%2|%3%4%5")
                     .arg(filtro, llave)
                     .arg(int(mostrarModificar))
                     .arg(int(soloActivos))
                     .arg(int(usarConfidencialidad));
        if (answer) {
            llave = QStringLiteral("C3");
            descripcion = QStringLiteral("Chofer");
        }
        return answer;
    }

    bool answer = true;
    QStringList calls;
};

TEST_F(VldsLookup, searchAndSearchDevExOpenTheSameDialog)
{
    QString key = QStringLiteral("A1");
    QString description;
    // No dialog is installed at this point, so the search gives false and leaves the key alone.
    EXPECT_FALSE(m_table.search(QString(), key, description));
    EXPECT_EQ(key, QStringLiteral("A1"));

    VldsTestSearch dialog;
    EXPECT_TRUE(m_table.search(QStringLiteral("F"), key, description));
    // The search above replaced the key with C3, so it is set back to let both entry points be
    // called with the same input.
    key = QStringLiteral("A1");
    EXPECT_TRUE(m_table.searchDevEx(QStringLiteral("F"), key, description));
    EXPECT_EQ(key, QStringLiteral("C3"));
    EXPECT_EQ(description, QStringLiteral("Chofer"));
    // The key is still C3 from the last search and is recorded as such. The false arrives as
    // soloActivos, the middle digit of "101", and the defaults in the first two calls gave 1
    // there.
    EXPECT_TRUE(m_table.search(QStringLiteral("F"), key, description, false, true));
    EXPECT_TRUE(m_table.searchDevEx(QStringLiteral("F"), key, description, false, true));
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("F|A1|111"), QStringLiteral("F|A1|111"),
                                         QStringLiteral("F|C3|101"), QStringLiteral("F|C3|101")}));

    dialog.answer = false;
    key = QStringLiteral("B2");
    description = QStringLiteral("sin cambio");
    EXPECT_FALSE(m_table.searchDevEx(QString(), key, description));
    EXPECT_EQ(key, QStringLiteral("B2"));
    EXPECT_EQ(description, QStringLiteral("sin cambio"));

    // A search handler comes before the dialog. The dialog would still answer false, yet both
    // searches succeed with key Z, and the record stays at 5 calls: the four above and the
    // cancelled one.
    m_table.onLookupSearch = [](VelaLookupDataSet &, bool &ok, const QString &, QString &k, QString &) {
        k = QStringLiteral("Z");
        ok = true;
    };
    EXPECT_TRUE(m_table.search(QString(), key, description));
    EXPECT_TRUE(m_table.searchDevEx(QString(), key, description, true, false));
    EXPECT_EQ(key, QStringLiteral("Z"));
    EXPECT_EQ(dialog.calls.size(), 5);
}

} // namespace cardo
