/*
 * Checks the search by one field that moves the caller's data set to the record found. A plain
 * data set is searched through Buscador, a text box with a notice for codes that don't exist,
 * while a lookup table goes through the Busqueda grid instead. ModalScript answers those forms and
 * DialogScript answers message boxes. The outcome is read from the data set's current row, because
 * the calls' results aren't used.
 */
#include "ui/search/buscador.h"
#include "ui/search/busqueda.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/core/sonido.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// Three jobs, rebuilt for each test. GER stands before GEN, so the partial key "ge" has two
// candidates and must stop at the first in table order.
class BuscadorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        puestos.addStringField(QStringLiteral("PU_CODIGO"), 6);
        puestos.addIntegerField(QStringLiteral("PU_NUMERO"));
        puestos.createTempDataset();
        const std::pair<const char *, int> filas[] = {{"CAJ", 0}, {"GER", 12}, {"GEN", 345}};
        for (const auto &[codigo, numero] : filas) {
            puestos.append();
            puestos.field(QStringLiteral("PU_CODIGO")).setAsString(QString::fromLatin1(codigo));
            puestos.field(QStringLiteral("PU_NUMERO")).setAsInteger(numero);
            puestos.post();
        }
        // Appending leaves the cursor on the last row added. Going back to CAJ means that landing
        // on GER later proves the search moved it.
        puestos.first();
    }
    VelaClientDataSet puestos;
};

TEST_F(BuscadorTest, findsByPartialKeyAndStaysOpenWhenNotFound)
{
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &b = static_cast<Buscador &>(dialogo);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Buscar Puestos"));
        // The check compares against this earlier count, so sounds made before it don't matter.
        const quint64 sonidos = sonidosEmitidos();
        QTest::keyClicks(b.codigo(), QStringLiteral("x'y"));
        EXPECT_EQ(b.codigo()->text(), QStringLiteral("xy")) << "an apostrophe is dropped";
        // No code starts with "xy", so OK must keep the form open, show the notice and sound once.
        b.ok()->click();
        EXPECT_TRUE(b.isVisible());
        EXPECT_FALSE(b.noExiste()->isHidden());
        EXPECT_EQ(sonidosEmitidos(), sonidos + 1);
        b.codigo()->clear();
        QTest::keyClicks(b.codigo(), QStringLiteral("ge"));
        EXPECT_TRUE(b.noExiste()->isHidden()) << "typing hides the notice";
        b.ok()->click();
    });
    buscaRegistro(QString::fromUtf8("Código"), QStringLiteral("Puestos"), QStringLiteral("PU_CODIGO"),
                  puestos);
    EXPECT_EQ(puestos.field(QStringLiteral("PU_CODIGO")).asString(), QStringLiteral("GER"));

    script.answer([&](QDialog &dialogo) {
        auto &b = static_cast<Buscador &>(dialogo);
        QTest::keyClicks(b.codigo(), QStringLiteral("1234567"));
        EXPECT_EQ(b.codigo()->text(), QStringLiteral("12345")) << "five digits at most";
        b.codigo()->clear();
        // The cursor is on GER from the first search. Number 0 belongs to CAJ, so ending there
        // shows that the empty text was looked up as 0.
        b.ok()->click(); // an empty text looks up 0
    });
    buscaRegistroEntero(QString::fromUtf8("Número"), QStringLiteral("Puestos"), QStringLiteral("PU_NUMERO"),
                        puestos);
    EXPECT_EQ(puestos.field(QStringLiteral("PU_CODIGO")).asString(), QStringLiteral("CAJ"));
}

TEST_F(BuscadorTest, anEmptyDataSetOnlyTellsAndACodeTableIsSearchedOnACopy)
{
    VelaClientDataSet vacio;
    vacio.addStringField(QStringLiteral("PU_CODIGO"), 6);
    vacio.createTempDataset();
    DialogScript cajas;
    // Only a message box is answered here, since an empty data set must not open the search form.
    cajas.answer(mrOk);
    buscaRegistro(QString::fromUtf8("Código"), QStringLiteral("Puestos"), QStringLiteral("PU_CODIGO"), vacio);
    // Asserted, not just expected, because at(0) below needs an element.
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Búsqueda de Código"));
    EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("No Hay Datos Para Buscar"));

    VelaLookupDataSet tabla;
    tabla.setLookupName(QStringLiteral("Turnos"));
    tabla.setLookupKeyField(QStringLiteral("TU_CODIGO"));
    tabla.setLookupDescriptionField(QStringLiteral("TU_DESCRIP"));
    tabla.addStringField(QStringLiteral("TU_CODIGO"), 6);
    tabla.addStringField(QStringLiteral("TU_DESCRIP"), 30);
    tabla.createTempDataset();
    for (const char *c : {"DIA", "NOC"}) {
        tabla.append();
        tabla.field(QStringLiteral("TU_CODIGO")).setAsString(QString::fromLatin1(c));
        tabla.field(QStringLiteral("TU_DESCRIP")).setAsString(QString::fromLatin1(c).toLower());
        tabla.post();
    }
    // Starts on DIA, so that NOC at the end can only come from the choice made in the dialog.
    tabla.first();
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &b = static_cast<Busqueda &>(dialogo);
        EXPECT_NE(b.dataset(), &tabla) << "the search runs on a copy";
        // Moves the copy's cursor alone. Accepting has to carry the choice over to tabla, which is
        // checked by its code after the call.
        b.dataset()->last();
        b.ok()->click();
    });
    // The integer variant is called with a text key: for a lookup table the row is chosen in the
    // grid, and no number is typed.
    buscaRegistroEntero(QString::fromUtf8("Código"), QStringLiteral("Turnos"), QStringLiteral("TU_CODIGO"),
                        tabla);
    EXPECT_EQ(tabla.field(QStringLiteral("TU_CODIGO")).asString(), QStringLiteral("NOC"));
    EXPECT_FALSE(tabla.isFiltered());
}

} // namespace cardo
