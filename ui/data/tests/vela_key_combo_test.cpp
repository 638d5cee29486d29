#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_key_combo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui_data_test_support.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

TEST(KeyCombo, aMonthComboCountsFromItsOffset)
{
    auto *combo = new VelaKeyCombo;
    combo->setListaFija(ListasFijas::lfMeses);
    combo->setOffset(1);
    UiDataVentana ventana(combo);
    ASSERT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Enero"));
    EXPECT_EQ(combo->valor(), 0) << "nothing is chosen at first";

    QSignalSpy cambio(combo, &VelaKeyCombo::cambio);
    ventana.enfoca(combo);
    for (int i = 0; i < 3; ++i) {
        uiDataTecla(combo, Qt::Key_Down);
    }
    EXPECT_EQ(combo->valor(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Marzo"));
    EXPECT_EQ(combo->descripcion(), QStringLiteral("Marzo")) << "a fixed list's description is its text";
    EXPECT_EQ(cambio.count(), 3);

    for (int v : {0, 13, -5}) {
        combo->setValor(v);
        EXPECT_EQ(combo->valor(), 3) << v;
    }
    EXPECT_EQ(cambio.count(), 3) << "a value outside the items raises nothing";

    int leido = -1;
    QObject::connect(combo, &VelaKeyCombo::cambio, combo, [&] { leido = combo->valor(); });
    combo->setValor(12);
    EXPECT_EQ(leido, 12) << "the change is told after the item is chosen";

    combo->setLista({QStringLiteral("1=Uno")});
    EXPECT_EQ(combo->count(), 12) << "lista is ignored while a fixed list is set";
    EXPECT_TRUE(combo->lista().isEmpty());
    EXPECT_EQ(combo->llave(), QString());
    combo->setCurrentIndex(-1);
    EXPECT_EQ(combo->descripcion(), QString()) << "nothing chosen, no description";
}

TEST(KeyCombo, keysAndDescriptionsComeFromLista)
{
    VelaKeyCombo combo;
    QSignalSpy cambio(&combo, &VelaKeyCombo::cambio);
    combo.setLista({QStringLiteral("A=Activo"), QStringLiteral("B=Baja"), QStringLiteral("7=Siete"),
                    QStringLiteral("A=Otro"), QStringLiteral("sinIgual")});
    const QStringList items = {QStringLiteral("Activo"), QStringLiteral("Baja"), QStringLiteral("Siete"),
                               QStringLiteral("Activo"), QString()};
    QStringList vistos;
    for (int i = 0; i < combo.count(); ++i) {
        vistos << combo.itemText(i);
    }
    EXPECT_EQ(vistos, items) << "a repeated key shows the description of its first entry";
    EXPECT_EQ(combo.llave(), QString());
    EXPECT_EQ(combo.descripcion(), QString());
    EXPECT_EQ(combo.valor(), -1);

    const struct
    {
        const char *llave;
        int valor;
        const char *descripcion;
        int entero;
    } cases[] = {{"B", 1, "Baja", 0}, {"7", 2, "Siete", 7}, {"A", 0, "Activo", 0}, {"Z", 0, "Activo", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.llave);
        combo.setLlave(QString::fromLatin1(c.llave));
        EXPECT_EQ(combo.valor(), c.valor);
        EXPECT_EQ(combo.descripcion(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(combo.llaveEntero(), c.entero);
    }
    EXPECT_EQ(cambio.count(), 3) << "an unknown key changes nothing";
    combo.setLlaveEntero(7);
    EXPECT_EQ(combo.valor(), 2);
    EXPECT_EQ(combo.getLlaves(-1), QString());
    EXPECT_EQ(combo.getLlaves(99), QString());
}

TEST(KeyCombo, hidingBlankTextsKeepsTheCodesAsKeys)
{
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo,
                         {QStringLiteral("1=Semanal"), QStringLiteral("2= "), QStringLiteral("3=Quincenal"),
                          QStringLiteral("sinTexto")});
    const struct
    {
        ListasFijas lista;
        QStringList items;
        QStringList llaves;
    } cases[] = {
        {ListasFijas::lfTipoPeriodo, {QStringLiteral("Semanal"), QStringLiteral("Quincenal")}, {"1", "3"}},
        {ListasFijas::lfExtFormato,
         {QStringLiteral("TXT"), QStringLiteral("TXT"), QStringLiteral("HTML")},
         {"1", "2", "3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.lista));
        VelaKeyCombo combo;
        combo.setEsconderVacios(true);
        combo.setListaFija(c.lista);
        for (qsizetype i = 0; i < c.llaves.size(); ++i) {
            EXPECT_EQ(combo.itemText(int(i)), c.items.at(i));
            combo.setValor(int(i));
            EXPECT_EQ(combo.llave(), c.llaves.at(i));
        }
    }
    VelaKeyCombo sinEsconder;
    sinEsconder.setListaFija(ListasFijas::lfExtFormato);
    EXPECT_EQ(sinEsconder.itemText(0), QString());
    EXPECT_TRUE(sinEsconder.lista().isEmpty());
    sinEsconder.setEsconderVacios(true);
    EXPECT_EQ(sinEsconder.itemText(0), QStringLiteral("TXT")) << "the fixed list is loaded again";
    destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
}

TEST(KeyCombo, anOptionalComboIsClearedByDelete)
{
    const struct
    {
        bool opcional;
        Qt::Key tecla;
        int valor;
    } cases[] = {{true, Qt::Key_Delete, 0}, {true, Qt::Key_Backspace, 0}, {false, Qt::Key_Delete, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tecla);
        auto *combo = new VelaKeyCombo;
        combo->setListaFija(ListasFijas::lfMeses);
        combo->setOffset(1);
        combo->setOpcional(c.opcional);
        UiDataVentana ventana(combo);
        combo->setValor(4);
        QSignalSpy cambio(combo, &VelaKeyCombo::cambio);
        ventana.enfoca(combo);
        uiDataTecla(combo, c.tecla);
        EXPECT_EQ(combo->valor(), c.valor);
        EXPECT_EQ(cambio.count(), c.opcional ? 1 : 0);
        if (c.opcional) {
            EXPECT_EQ(combo->currentText(), QString());
            EXPECT_EQ(combo->llave(), QString());
        }
    }
}

// A record with a number and a key text for the bound combos.
class DbKeyComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addFieldDef({QStringLiteral("MES"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("STATUS"), FieldType::String, 2});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
        ds.createDataSet();
        const struct
        {
            int mes;
            const char *status;
        } filas[] = {{2, "B"}, {13, "X"}, {0, ""}};
        for (const auto &f : filas) {
            ds.append();
            if (f.mes != 0) {
                ds.field(QStringLiteral("MES")).setAsInteger(f.mes);
                ds.field(QStringLiteral("STATUS")).setAsString(QString::fromLatin1(f.status));
            }
            ds.post();
        }
        ds.mergeChangeLog();
        ds.first();
        fuente.setDataSet(&ds);
    }

    ClientDataSet ds;
    DataSource fuente;
};

TEST_F(DbKeyComboTest, fieldTypesAreCheckedWithTheirTexts)
{
    const struct
    {
        bool numerica;
        const char *campo;
        const char *texto;
    } cases[] = {
        {true, "STATUS",
         "TVelaDBKeyComboBox.DataField can only be connected to columns of type Integer, SmallInt, Word"},
        {false, "MES", "TVelaDBKeyComboBox.DataField can only be connected to columns of type String"},
        {true, "FECHA",
         "TVelaDBKeyComboBox.DataField can only be connected to columns of type Integer, SmallInt, Word"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo);
        VelaDBKeyCombo combo;
        combo.setLlaveNumerica(c.numerica);
        combo.setDataSource(&fuente);
        try {
            combo.setDataField(QString::fromLatin1(c.campo));
            ADD_FAILURE() << "no error";
        } catch (const InvalidFieldTypeError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        }
    }
}

TEST_F(DbKeyComboTest, aNumericComboShowsThePositionAndWritesTheChoice)
{
    auto *combo = new VelaDBKeyCombo;
    combo->setListaFija(ListasFijas::lfMeses);
    combo->setOffset(1);
    combo->setDataSource(&fuente);
    combo->setDataField(QStringLiteral("MES"));
    UiDataVentana ventana(combo);
    const char *const vistos[] = {"Febrero", "", ""};
    for (const char *visto : vistos) {
        SCOPED_TRACE(visto);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(visto))
            << "a value outside the items shows nothing";
        ds.next();
    }
    ds.first();
    ventana.enfoca(combo);
    uiDataTecla(combo, Qt::Key_Down);
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "a change puts the record in edit mode";
    EXPECT_EQ(combo->currentText(), QStringLiteral("Marzo"));
    ventana.enfoca(ventana.siguiente());
    EXPECT_EQ(ds.field(QStringLiteral("MES")).asInteger(), 3) << "leaving writes the record";
    ds.cancel();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Febrero"));

    combo->setReadOnly(true);
    ventana.enfoca(combo);
    uiDataTecla(combo, Qt::Key_Down);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Febrero")) << "a change the record refuses is undone";
}

TEST_F(DbKeyComboTest, aKeyComboFindsTheTrimmedKeyAndWritesIt)
{
    auto *combo = new VelaDBKeyCombo;
    combo->setLlaveNumerica(false);
    combo->setLista({QStringLiteral("A=Activo"), QStringLiteral(" B=Baja")});
    combo->setDataSource(&fuente);
    combo->setDataField(QStringLiteral("STATUS"));
    UiDataVentana ventana(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Baja"));
    ds.next();
    EXPECT_EQ(combo->currentIndex(), -1) << "a key that is not in the list shows nothing";
    ds.first();
    ventana.enfoca(combo);
    uiDataTecla(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Activo"));
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).asString(), QStringLiteral("A"));
}

// The session's payroll types are "type=name" lines: the combo shows the names and reads and
// writes the type, also where the types are not the items' positions.
TEST_F(DbKeyComboTest, aSessionListShowsNamesAndWritesTheType)
{
    const std::optional<QStringList> antes = listaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
    const auto restaura = qScopeGuard([&] {
        if (antes) {
            creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, *antes);
        } else {
            destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
        }
    });
    QStringList tipos;
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14}) {
        tipos.append(QStringLiteral("%1=Tipo %1").arg(t));
    }
    creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo, tipos);
    auto *combo = new VelaDBKeyCombo;
    combo->setListaFija(ListasFijas::lfTipoPeriodo);
    combo->setDataSource(&fuente);
    combo->setDataField(QStringLiteral("MES"));
    UiDataVentana ventana(combo);
    EXPECT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tipo 2"));
    ds.next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tipo 13")) << "the type, not the position";
    ventana.enfoca(combo);
    uiDataTecla(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tipo 14"));
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("MES")).asInteger(), 14);
    ds.first();
    combo->setCurrentIndex(3);
    emit combo->activated(3);
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("MES")).asInteger(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tipo 3"));
}

} // namespace cardo
