#include "ui/search/busqueda.h"
#include "ui/search/busqueda_lookup.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

class BusquedaLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
        agrega(QStringLiteral("C3"), QStringLiteral("Chofer"), QStringLiteral("s"), QStringLiteral("1"));
        agrega(QStringLiteral("CA"), QStringLiteral("Cajera auxiliar"), QStringLiteral("S"), QString());
        tabla.first();
        BusquedaLookup::instala();
    }
    void TearDown() override
    {
        LookupSearchDialog::install(nullptr);
        VelaClientDataSet::limpiaGlobales();
    }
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
        const int columna = modelo->columnOf(QStringLiteral("TB_CODIGO"));
        QStringList codigos;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            codigos.append(modelo->index(r, columna).data().toString());
        }
        return codigos.join(QLatin1Char(','));
    }
    static void buscaTexto(Busqueda &forma, const QString &texto)
    {
        forma.pista()->setFocus();
        QTest::keyClicks(forma.pista(), texto);
        QTest::keyClick(forma.pista(), Qt::Key_Return);
    }

    VelaLookupDataSet tabla;
};

TEST_F(BusquedaLookupTest, filterTextJoinsCallerFilterTextAndActiveConditions)
{
    VelaLookupDataSet enteros;
    enteros.setLookupKeyField(QStringLiteral("TB_NUMERO"));
    enteros.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    enteros.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
    enteros.addIntegerField(QStringLiteral("TB_NUMERO"));
    enteros.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    enteros.createTempDataset();
    const struct
    {
        VelaLookupDataSet *tabla;
        const char *filtro;
        const char *texto;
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
        buscaTexto(forma, QStringLiteral("c"));
        visto = codigosVisibles(forma);
        // Many matches: by key C3 and CA, by name (contains "C") none else among the active.
        forma.mostrarActivos()->click();
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("B2,C3,CA")) << "B2 Cajero matches by name";
        forma.pista()->clear();
        buscaTexto(forma, QStringLiteral("auxil"));
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("CA")) << "by name alone";
        forma.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    QString codigo;
    QString descripcion = QStringLiteral("sin cambio");
    ASSERT_TRUE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, true, false));
    EXPECT_EQ(visto, QStringLiteral("C3,CA"));
    EXPECT_EQ(codigo, QStringLiteral("CA"));
    EXPECT_EQ(descripcion, QStringLiteral("Cajera auxiliar"));
    EXPECT_FALSE(tabla.isFiltered()) << "closing leaves the table unfiltered";
    EXPECT_TRUE(tabla.filter().isEmpty());
    EXPECT_EQ(tabla.recordCount(), 4);
}

TEST_F(BusquedaLookupTest, noMatchAndCancelLeaveTheCallersValues)
{
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        buscaTexto(forma, QStringLiteral("zzz"));
        EXPECT_EQ(codigosVisibles(forma), QString());
        forma.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo = QStringLiteral("A1");
    QString descripcion = QStringLiteral("Gerente");
    EXPECT_FALSE(tabla.search(QString(), codigo, descripcion));
    EXPECT_EQ(codigo, QStringLiteral("A1"));
    EXPECT_EQ(descripcion, QStringLiteral("Gerente"));
    EXPECT_FALSE(tabla.isFiltered());
}

TEST_F(BusquedaLookupTest, startsOnTheCodeAndHonoursConfidentialityAndCallerFilter)
{
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("2");
    ModalScript script;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        EXPECT_EQ(codigosVisibles(forma), QStringLiteral("A1,B2,CA")) << "C3 belongs to another level";
        EXPECT_TRUE(forma.mostrarActivos()->isHidden()) << "the caller's filter names the active field";
        EXPECT_EQ(tabla.field(QStringLiteral("TB_CODIGO")).asString(), QStringLiteral("B2"));
        QTest::keyClick(forma.grid(), Qt::Key_Return);
    });
    QString codigo = QStringLiteral("B2");
    QString descripcion;
    ASSERT_TRUE(
        muestraBusqueda(tabla, QStringLiteral("TB_ACTIVO <> 'X'"), codigo, descripcion, true, true, true));
    EXPECT_EQ(codigo, QStringLiteral("B2")) << "Enter in the grid takes the current row";
    EXPECT_EQ(descripcion, QStringLiteral("Cajero"));
}

TEST_F(BusquedaLookupTest, aBadSearchTextShowsTheErrorAndLeavesTheTableUnfiltered)
{
    ModalScript script;
    DialogScript cajas;
    cajas.answer(mrOk);
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<Busqueda &>(dialogo);
        forma.setFiltro(QStringLiteral("NO_EXISTE = 1"));
        forma.pista()->setText(QStringLiteral("A"));
        forma.aplicaFiltro();
        EXPECT_FALSE(tabla.isFiltered());
        forma.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    QString codigo;
    QString descripcion;
    EXPECT_FALSE(muestraBusqueda(tabla, QString(), codigo, descripcion, false, false, false));
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().at(0).tipo, MsgDlgType::mtError);
}

} // namespace cardo
