/*
 * Exercises the grid search over lookup tables, from the filter text it builds to the row it
 * returns and the form it keeps between openings. Tests open it through muestraBusqueda or through
 * the table's own search, and a lambda queued beforehand in ModalScript types, clicks and reads
 * the grid while the form shows. The form filters the caller's own table, so several tests also
 * check that the table comes back unfiltered. The globals, the installed search dialog and the
 * kept form outlive a single call, which is why the fixture resets the first two around each test.
 */
#include "ui/search/busqueda.h"
#include "ui/search/busqueda_lookup.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// Holds a four-row table picked so that the active flag, the confidentiality level, the key prefix
// and the name each select a different set of rows.
class BusquedaLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are static and shared by all data sets. Clearing them here and in TearDown
        // keeps the level set by one test from hiding rows in another.
        VelaClientDataSet::limpiaGlobales();
        tabla.setLookupName(QStringLiteral("Puestos"));
        tabla.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tabla.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        tabla.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
        tabla.setLookupConfidenField(QStringLiteral("TB_NIVEL0"));
        tabla.addStringField(QStringLiteral("TB_CODIGO"), 6);
        tabla.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        tabla.addStringField(QStringLiteral("TB_ACTIVO"), 1);
        tabla.addStringField(QStringLiteral("TB_NIVEL0"), 10);
        tabla.createTempDataset();
        agrega(QStringLiteral("A1"), QStringLiteral("Gerente"), QStringLiteral("S"), QString());
        agrega(QStringLiteral("B2"), QStringLiteral("Cajero"), QStringLiteral("N"), QString());
        // The lower-case "s" must count as active too. This is also the one row with a level, so
        // it is the one that disappears for a user of level 2.
        agrega(QStringLiteral("C3"), QStringLiteral("Chofer"), QStringLiteral("s"), QStringLiteral("1"));
        agrega(QStringLiteral("CA"), QStringLiteral("Cajera auxiliar"), QStringLiteral("S"), QString());
        tabla.first();
        // Makes the table's own search() open this dialog; noMatchAndCancelLeaveTheCallersValues
        // relies on it.
        BusquedaLookup::instala();
    }
    void TearDown() override
    {
        // Undoes instala(), so no later test finds the dialog still installed.
        LookupSearchDialog::install(nullptr);
        VelaClientDataSet::limpiaGlobales();
    }
    // Adds one row and posts it. The cursor stays on the new row, so a caller that needs the first
    // row must go there itself.
    void agrega(const QString &codigo, const QString &nombre, const QString &activo, const QString &nivel)
    {
        tabla.append();
        tabla.field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
        tabla.field(QStringLiteral("TB_ELEMENT")).setAsString(nombre);
        tabla.field(QStringLiteral("TB_ACTIVO")).setAsString(activo);
        tabla.field(QStringLiteral("TB_NIVEL0")).setAsString(nivel);
        tabla.post();
    }
    // The codes the grid shows, joined by ",".
    static QString codigosVisibles(Busqueda &forma)
    {
        DataSetTableModel *modelo = forma.grid()->tableModel();
        // Looked up by name, because the key isn't at the same position in every table: the Turnos
        // table below holds it second.
        const int columna = modelo->columnOf(forma.dataset()->lookupKeyField());
        QStringList codigos;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            codigos.append(modelo->index(r, columna).data().toString());
        }
        return codigos.join(QLatin1Char(','));
    }
    // Types at the cursor and presses Return to run the search. It doesn't clear the box, so a
    // second search in the same form needs pista()->clear() first, or "auxil" after "c" would
    // become "cauxil".
    static void buscaTexto(Busqueda &forma, const QString &texto)
    {
        forma.pista()->setFocus();
        QTest::keyClicks(forma.pista(), texto);
        QTest::keyClick(forma.pista(), Qt::Key_Return);
    }

    VelaLookupDataSet tabla;
};

// Compares the exact filter string, without opening a form. The order is fixed: the caller's
// filter, then the text condition, then the active condition, joined by AND, with empty parts left
// out.
TEST_F(BusquedaLookupTest, filterTextJoinsCallerFilterTextAndActiveConditions)
{
    // An integer key changes the key condition from a prefix match to equality. The name is still
    // matched anywhere in the text.
    VelaLookupDataSet enteros;
    enteros.setLookupKeyField(QStringLiteral("TB_NUMERO"));
    enteros.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    enteros.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
    enteros.addIntegerField(QStringLiteral("TB_NUMERO"));
    enteros.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    enteros.createTempDataset();
    // With a text key, "caj" is upper-cased and gives 'CAJ%' for the key and '%CAJ%' for the name.
    // The quote in "o'b" is doubled so that it stays inside the literal. With an integer key, "12"
    // gives TB_NUMERO = 12, while "abc" is no number and falls back to iDefault, 0 or -1.
    const struct
    {
        VelaLookupDataSet *tabla;
        const char *filtro;
        const char *texto;
        // Adds the active condition, which accepts both 'S' and 's'. An empty search text still
        // adds its LIKE condition, with bare wildcards.
        bool activos;
        int iDefault;
        const char *esperado;
    } casos[] = {
        {&tabla, "", "caj", false, 0,
         "( UPPER( TB_CODIGO ) like 'CAJ%' OR  UPPER( TB_ELEMENT ) like '%CAJ%')"},
        {&tabla, "(TB_NIVEL0 = '1')", "", true, 0,
         "(TB_NIVEL0 = '1') AND ( UPPER( TB_CODIGO ) like '%' OR  UPPER( TB_ELEMENT ) like '%%') AND "
         "(TB_ACTIVO='S' OR TB_ACTIVO='s')"},
        {&tabla, "", "o'b", false, 0,
         "( UPPER( TB_CODIGO ) like 'O''B%' OR  UPPER( TB_ELEMENT ) like '%O''B%')"},
        {&enteros, "", "12", false, 0, "(TB_NUMERO = 12 OR  UPPER( TB_ELEMENT ) like '%12%')"},
        {&enteros, "", "abc", false, 0, "(TB_NUMERO = 0 OR  UPPER( TB_ELEMENT ) like '%ABC%')"},
        {&enteros, "", "abc", false, -1, "(TB_NUMERO = -1 OR  UPPER( TB_ELEMENT ) like '%ABC%')"},
    };
    for (const auto &c : casos) {
        // Names the failing case by its expected text, since the cases share one EXPECT_EQ.
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(Busqueda::textoFiltro(*c.tabla, QString::fromUtf8(c.filtro), QString::fromUtf8(c.texto),
                                        c.activos, c.iDefault),
                  QString::fromUtf8(c.esperado));
    }
}

TEST_F(BusquedaLookupTest, searchesByKeyAndByNameAndReturnsTheChosenRow)
{
    ModalScript script;
    QString visto;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QStringLiteral("Búsqueda de Puestos"));
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("A1,C3,CA")) << "active rows only";
        EXPECT_FALSE(forma.mostrarActivos()->isHidden());
        // Matches C3 and CA by key. B2 "Cajero" also contains a "c", but it is inactive and must
        // stay out until the active box is clicked.
        buscaTexto(forma, QStringLiteral("c"));
        // Kept for a check after the call, because the click that follows changes the rows.
        visto = codigosVisibles(forma);
        // Many matches: by key C3 and CA, by name (contains "C") none else among the active.
        forma.mostrarActivos()->click();
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("B2,C3,CA")) << "B2 Cajero matches by name";
        // Without this the next text would be added to the "c" already in the box.
        forma.pista()->clear();
        buscaTexto(forma, QStringLiteral("auxil"));
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("CA")) << "by name alone";
        // CA is the only row left, so it is the current row that OK returns.
        forma.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    QString codigo;
    // A marker that a successful search must replace.
    QString descripcion = QStringLiteral("sin cambio");
    // The middle one of the three flags asks for active rows only. Here it hides B2 at the start.
    ASSERT_TRUE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, true, false));
    EXPECT_EQ(visto, QStringLiteral("C3,CA"));
    EXPECT_EQ(codigo, QStringLiteral("CA"));
    EXPECT_EQ(descripcion, QStringLiteral("Cajera auxiliar"));
    EXPECT_FALSE(tabla.isFiltered()) << "closing leaves the table unfiltered";
    EXPECT_TRUE(tabla.filter().isEmpty());
    // All four rows are back, including the one the active condition had hidden.
    EXPECT_EQ(tabla.recordCount(), 4);
}

TEST_F(BusquedaLookupTest, noMatchAndCancelLeaveTheCallersValues)
{
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        buscaTexto(forma, QStringLiteral("zzz"));
        // No visible rows join to an empty string.
        EXPECT_EQ(codigosVisibles(forma), QString());
        forma.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo = QStringLiteral("A1");
    QString descripcion = QStringLiteral("Gerente");
    // Opens the form through the table itself, which works because SetUp installed it. Cancel
    // returns false and must leave both strings as they were.
    EXPECT_FALSE(tabla.search(QString(), codigo, descripcion));
    EXPECT_EQ(codigo, QStringLiteral("A1"));
    EXPECT_EQ(descripcion, QStringLiteral("Gerente"));
    EXPECT_FALSE(tabla.isFiltered());
}

TEST_F(BusquedaLookupTest, startsOnTheCodeAndHonoursConfidentialityAndCallerFilter)
{
    // The user may see level 2. C3 carries level 1 and is hidden, while the rows with an empty
    // level stay visible.
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("2");
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("A1,B2,CA")) << "C3 belongs to another level";
        EXPECT_TRUE(forma.mostrarActivos()->isHidden()) << "the caller's filter names the active field";
        // The cursor must start on the code passed in, not on the first row, A1.
        EXPECT_EQ(tabla.field(QStringLiteral("TB_CODIGO")).asString(), QStringLiteral("B2"));
        // Return in the grid accepts the row, just as OK would. In the search box the same key
        // runs the search instead.
        QTest::keyClick(forma.grid(), Qt::Key_Return);
    });
    QString codigo = QStringLiteral("B2");
    QString descripcion;
    // The filter holds for all four rows. Its purpose is to name TB_ACTIVO: that hides the active
    // box and leaves the flag in the filter to the caller, so the inactive B2 stays in the list
    // even though active rows were asked for.
    ASSERT_TRUE(
        muestraBusqueda(tabla, QStringLiteral("TB_ACTIVO <> 'X'"), codigo, descripcion, true, true, true));
    EXPECT_EQ(codigo, QStringLiteral("B2")) << "Enter in the grid takes the current row";
    EXPECT_EQ(descripcion, QStringLiteral("Cajero"));
}

TEST_F(BusquedaLookupTest, aBadSearchTextShowsTheErrorAndLeavesTheTableUnfiltered)
{
    ModalScript script;
    DialogScript cajas;
    // One answer for the one error box expected when the filter fails.
    cajas.answer(mrOk);
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        // The table has no field of this name, so applying the filter must fail.
        forma.setFiltro(QStringLiteral("NO_EXISTE = 1"));
        forma.pista()->setText(QStringLiteral("A"));
        forma.aplicaFiltro();
        // The failed filter must be taken off again, and the form must stay usable, as the Cancel
        // click that follows needs it.
        EXPECT_FALSE(tabla.isFiltered());
        forma.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo;
    QString descripcion;
    EXPECT_FALSE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, false, false));
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).tipo, MsgDlgType::mtError);
}

// Opens the search three times: on tabla with active rows only, on tabla with all rows, and on
// another table. The form is reused, so its text, rows, title and columns must be renewed at each
// opening.
TEST_F(BusquedaLookupTest, aSecondOpeningShowsTheCurrentRowsOfItsOwnTableWithoutTheFormerSearch)
{
    VelaLookupDataSet turnos;
    turnos.setLookupName(QStringLiteral("Turnos"));
    turnos.setLookupKeyField(QStringLiteral("TU_CODIGO"));
    turnos.setLookupDescriptionField(QStringLiteral("TU_DESCRIP"));
    // The description is added before the code on purpose, so that field order and the expected
    // column order differ.
    turnos.addStringField(QStringLiteral("TU_DESCRIP"), 30);
    turnos.addStringField(QStringLiteral("TU_CODIGO"), 6);
    turnos.createTempDataset();
    turnos.append();
    turnos.field(QStringLiteral("TU_CODIGO")).setAsString(QStringLiteral("M"));
    turnos.field(QStringLiteral("TU_DESCRIP")).setAsString(QStringLiteral("Matutino"));
    turnos.post();
    // What one opening showed, copied out while the form was up. The copies are needed because the
    // next opening changes the same widgets.
    struct Vista
    {
        // QPointer turns null when the form is destroyed, so the test can ask later whether it
        // still exists.
        QPointer<Busqueda> forma;
        QString titulo;
        QString pista;
        QString codigos;
        QString columnas; // the titles the grid shows, left to right
    };
    std::vector<Vista> vistas;
    ModalScript script;
    // Must run before an answer types or clicks, or it would record the search instead of the
    // state at opening.
    const auto mira = [&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        QStringList columnas;
        const QHeaderView &titulos = *forma.grid()->horizontalHeader();
        for (int v = 0; v < titulos.count(); ++v) {
            // v is a position on screen and c the model column shown there. They differ once a
            // section has been moved, so the titles are read in screen order and the hidden test
            // uses c.
            const int c = titulos.logicalIndex(v);
            if (!titulos.isSectionHidden(c)) {
                columnas.append(forma.grid()->model()->headerData(c, Qt::Horizontal).toString());
            }
        }
        vistas.push_back({&forma, forma.windowTitle(), forma.pista()->text(), codigosVisibles(forma),
                          columnas.join(u',')});
    };
    script.answer([&](QDialog &dialogo) {
        mira(dialogo);
        auto &forma = static_cast<Busqueda &>(dialogo);
        // Leaves a text and a narrowed grid behind when cancelled. The second opening must show
        // neither.
        buscaTexto(forma, QStringLiteral("auxil"));
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("CA"));
        forma.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo;
    QString descripcion;
    EXPECT_FALSE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, true, false));
    // A row added between the two openings, and the second over the whole table.
    agrega(QStringLiteral("D4"), QStringLiteral("Despachador"), QStringLiteral("N"), QString());
    script.answer([&](QDialog &dialogo) {
        mira(dialogo);
        static_cast<Busqueda &>(dialogo).findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    ASSERT_TRUE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, false, false));
    script.answer([&](QDialog &dialogo) {
        mira(dialogo);
        static_cast<Busqueda &>(dialogo).findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    // Asks for active rows on a table that names no active field. Its single row must still be
    // shown.
    ASSERT_TRUE(muestraBusqueda(turnos, QString(), codigo, descripcion, false, true, false));
    EXPECT_EQ(codigo, QStringLiteral("M"));
    EXPECT_EQ(descripcion, QStringLiteral("Matutino"));
    ASSERT_EQ(vistas.size(), 3U);
    // The "auxil" typed in the first opening is gone.
    EXPECT_EQ(vistas[1].pista, QString());
    EXPECT_EQ(vistas[1].codigos, QStringLiteral("A1,B2,C3,CA,D4"));
    EXPECT_EQ(vistas[1].titulo, QStringLiteral("Búsqueda de Puestos"));
    EXPECT_EQ(vistas[2].codigos, QStringLiteral("M"));
    EXPECT_EQ(vistas[2].titulo, QStringLiteral("Búsqueda de Turnos"));
    // The code first, though the table holds it after the description.
    EXPECT_EQ(vistas[1].columnas, QStringLiteral("Código,Descripción"));
    EXPECT_EQ(vistas[2].columnas, QStringLiteral("Código,Descripción"));
    EXPECT_EQ(turnos.recordCount(), 1);
    EXPECT_FALSE(tabla.isFiltered());
    // The same form serves the openings, and goes with the session's kept forms.
    ASSERT_FALSE(vistas[0].forma.isNull());
    // The first and third openings used one and the same form, although the tables differ.
    EXPECT_EQ(vistas[0].forma, vistas[2].forma);
    // Destroys the kept forms, so it comes last, when no search is open and the pointers have been
    // compared.
    liberaFormasDeAplicacion();
    EXPECT_TRUE(vistas[0].forma.isNull());
}

// Nests one search inside another. The kept form is in use by the outer search, so the inner one
// needs a form of its own, or it would replace the rows the outer user is looking at.
TEST_F(BusquedaLookupTest, aSearchOpenedWhileOneShowsIsAFormOfItsOwnAndLeavesTheFirstOnItsRows)
{
    // Uses the same field names as tabla, so the two can be told apart only by their codes: X9
    // occurs in this table alone.
    VelaLookupDataSet otra;
    otra.setLookupName(QStringLiteral("Clasificaciones"));
    otra.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    otra.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    otra.addStringField(QStringLiteral("TB_CODIGO"), 6);
    otra.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    otra.createTempDataset();
    otra.append();
    otra.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("X9"));
    otra.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Eventual"));
    otra.post();
    ModalScript script;
    // Set inside the answers and compared only as addresses once the calls have returned.
    Busqueda *primera = nullptr;
    Busqueda *segunda = nullptr;
    QString adentro;
    QString despues;
    QString codigoAdentro;
    script.answer([&](QDialog &dialogo) {
        primera = &static_cast<Busqueda &>(dialogo);
        // Queued from within the first answer, just before the call that opens the inner form. It
        // runs during that call, while the outer answer is still on the stack, so the locals it
        // captures by reference are alive.
        script.answer([&](QDialog &d) {
            segunda = &static_cast<Busqueda &>(d);
            adentro = codigosVisibles(*segunda);
            segunda->findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        QString descripcion;
        EXPECT_TRUE(muestraBusqueda(otra, QString(), codigoAdentro, descripcion, false, false, false));
        // Read after the inner form has closed and before the outer one does. The outer grid must
        // still list its active rows.
        despues = codigosVisibles(*primera);
        primera->findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo;
    QString descripcion;
    EXPECT_FALSE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, true, false));
    // Two distinct forms were open at once.
    EXPECT_NE(primera, segunda);
    EXPECT_EQ(adentro, QStringLiteral("X9"));
    EXPECT_EQ(codigoAdentro, QStringLiteral("X9"));
    EXPECT_EQ(despues, QStringLiteral("A1,C3,CA"));
    // Both answers were used, so the inner form really opened.
    EXPECT_EQ(script.pendingAnswers(), 0);
}

} // namespace cardo
