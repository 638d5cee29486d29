/*
 * Drives the dictionary's field search as a user would and checks the record or the formula text
 * its callers get back. Each test queues handlers in a ModalScript first, then calls a search
 * function that opens a modal dialog; a handler types, clicks and closes it, and only then does
 * the call return its result. Handlers run in the order they were queued, so the calls must follow
 * that order. The last test passes the chosen fields on to the filter builder.
 */
#include "ui/search/busca_campos.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "ui/search/diccionario_busqueda.h"

#include "ui/search/construye_filtro.h"
#include "ui/search/tests/ui_search_e2e_support.h"
#include "ui/search/vela_smart_list_box.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/sonido.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace cardo {

class BuscaCamposE2eTest : public UiSearchE2eTest
{
protected:
    // The base SetUp comes first because the callbacks ask its session for the company, rights and
    // group when they are called.
    void SetUp() override
    {
        UiSearchE2eTest::SetUp();
        ContextoDiccionario contexto;
        contexto.empresa = [this] { return sesion.empresa(); };
        contexto.tieneDerecho = [this](int indice, int bit) {
            return sesion.derechos().tieneDerecho(indice, bit);
        };
        contexto.grupo = [this] { return sesion.getGrupoActivo(); };
        dm = std::make_unique<DmDiccionario>(contexto);
        diccionario = std::make_unique<DiccionarioBusqueda>(*dm);
    }
    void TearDown() override
    {
        // Reverse order of creation: diccionario was built on dm, and dm's callbacks read the base
        // class's session, so both go before its TearDown.
        diccionario.reset();
        dm.reset();
        UiSearchE2eTest::TearDown();
    }
    // Gives the grid's rows in order as "entity.field", for example "2.TB_CODIGO,1.TB_CODIGO", and
    // an empty string for a grid without rows, so one comparison checks content and order.
    static QString filas(VelaGrid *grid)
    {
        DataSetTableModel *modelo = grid->tableModel();
        QStringList t;
        const int tabla = modelo->columnOf(QStringLiteral("EN_CODIGO"));
        const int campo = modelo->columnOf(QStringLiteral("AT_CAMPO"));
        for (int r = 0; r < modelo->rowCount(); ++r) {
            t.append(modelo->index(r, tabla).data().toString() + QLatin1Char('.') +
                     modelo->index(r, campo).data().toString());
        }
        return t.join(QLatin1Char(','));
    }
    static void busca(BuscaCampos &forma, const QString &texto)
    {
        // Clearing first keeps the text of the last search from joining the new one; Return, not a
        // button, starts the search.
        forma.nombreEdit()->clear();
        QTest::keyClicks(forma.nombreEdit(), texto);
        QTest::keyClick(forma.nombreEdit(), Qt::Key_Return);
    }

    std::unique_ptr<DmDiccionario> dm;
    std::unique_ptr<DiccionarioBusqueda> diccionario;
};

TEST_F(BuscaCamposE2eTest, findsFieldsByNameAndByTitleAndReturnsTheChosenOne)
{
    ModalScript script;
    QStringList vistos;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaCampos &>(dialogo);
        EXPECT_EQ(forma.windowTitle(), QStringLiteral("Diccionario de Datos"));
        EXPECT_FALSE(forma.buscarBtn()->isEnabled());
        busca(forma, QStringLiteral("estado"));
        vistos.append(filas(forma.gridPorCampo())); // by title, the related entity too
        EXPECT_TRUE(forma.isVisible()) << "Enter in the text searches";
        forma.porNombre()->click();
        busca(forma, QStringLiteral("tb_c"));
        vistos.append(filas(forma.gridPorCampo())); // by name
        // The counter is read just before the search, so only the sound of the empty result is
        // counted, whatever was emitted earlier.
        const quint64 sonidos = sonidosEmitidos();
        busca(forma, QStringLiteral("zzz"));
        vistos.append(filas(forma.gridPorCampo())); // no match
        EXPECT_EQ(sonidosEmitidos(), sonidos + 1);
        // No row is selected here: ok takes the row the search left current, TB_ENTIDAD of
        // MUNICIPIO.
        busca(forma, QStringLiteral("tb_ent"));
        forma.ok()->click();
    });
    // The dialog opens inside this call and the handler above runs in it, so vistos is filled by
    // the time it returns. Its size is asserted before at() reads it.
    const DiccionRecord campo = buscaCampoDiccionario(*diccionario, 2, false, true);
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_EQ(vistos.at(0), QStringLiteral("1.TB_ELEMENT,2.TB_ENTIDAD"));
    EXPECT_EQ(vistos.at(1), QStringLiteral("2.TB_CODIGO,1.TB_CODIGO,1.TB_CURP")) << "by field name";
    EXPECT_EQ(vistos.at(2), QString());
    EXPECT_EQ(campo.clasifi, 2);
    EXPECT_EQ(campo.tabla, QStringLiteral("MUNICIPIO"));
    EXPECT_EQ(campo.nombre, QStringLiteral("TB_ENTIDAD"));
    EXPECT_EQ(campo.trango, 1) << "a code of another entity";
    EXPECT_EQ(campo.numero, 1);
}

TEST_F(BuscaCamposE2eTest, browsesTheFieldsOfAnEntityAndCancelGivesNoField)
{
    ModalScript script;
    QStringList lineas;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaCampos &>(dialogo);
        for (int i = 0; i < forma.entidadesCombo()->count(); ++i) {
            lineas.append(forma.entidadesCombo()->itemText(i));
        }
        EXPECT_FALSE(forma.findChild<QGroupBox *>(QStringLiteral("rgMostrar"))->isHidden())
            << "every field: codes or descriptions";
        forma.paginas()->setCurrentIndex(1);
        // Item 1 is ENTIDAD, so the fields listed are no longer those of entity 2 and the result
        // below is named after ENTIDAD.
        forma.entidadesCombo()->setCurrentIndex(1);
        DataSetTableModel *modelo = forma.gridPorTabla()->tableModel();
        const int campo = modelo->columnOf(QStringLiteral("AT_CAMPO"));
        // The row is looked for by field name, so the test does not depend on the order of the
        // entity's fields.
        for (int r = 0; r < modelo->rowCount(); ++r) {
            if (modelo->index(r, campo).data().toString() == QLatin1String("TB_ELEMENT")) {
                forma.gridPorTabla()->setCurrentIndex(modelo->index(r, 0));
            }
        }
        forma.ok()->click();
    });
    script.answer([](QDialog &dialogo) {
        auto &forma = static_cast<BuscaCampos &>(dialogo);
        EXPECT_EQ(forma.entidad(), 2) << "entity -1 keeps the last one";
        EXPECT_TRUE(forma.findChild<QGroupBox *>(QStringLiteral("rgMostrar"))->isHidden());
        busca(forma, QStringLiteral("zzz"));
        forma.ok()->click(); // nothing found: no field, closed as cancelled
    });
    EXPECT_EQ(escogeCampoFormula(*diccionario, 2, true), QStringLiteral("ENTIDAD.TB_ELEMENT"));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("MUNICIPIO: Municipios"),
                                   QStringLiteral("ENTIDAD  : Estados del país")}));
    // Passing -1 relies on the call before it: the dialog opens on entity 2, MUNICIPIO, although
    // the first one was closed with ENTIDAD chosen.
    EXPECT_TRUE(buscaCampoDiccionario(*diccionario, -1, false, false).vacio());
}

// The employees of the demo company's report dictionary, as a report's field search and filter
// builder show them: the entity with its related ones, the fields found by name, and the chosen
// fields as filter items of their kind (pictured with CARDO_CAPTURAS).
TEST_F(BuscaCamposE2eTest, theDemoDictionaryGivesTheEmployeesFieldsAndTheirFilters)
{
    ModalScript script;
    QStringList lineas;
    QString encontrados;
    script.answer([&](QDialog &dialogo) {
        auto &forma = static_cast<BuscaCampos &>(dialogo);
        for (int i = 0; i < forma.entidadesCombo()->count(); ++i) {
            lineas.append(forma.entidadesCombo()->itemText(i));
        }
        forma.porNombre()->click();
        busca(forma, QStringLiteral("cb_fec"));
        encontrados = filas(forma.gridPorCampo());
        // Row 0 is picked on purpose: the checks below expect it to be CB_FEC_ING, a date field.
        forma.gridPorCampo()->setCurrentIndex(forma.gridPorCampo()->tableModel()->index(0, 0));
        forma.resize(forma.sizeHint().expandedTo(QSize(640, 420)));
        testing::capturaPestanasSiSePide(&forma, forma.paginas(), QStringLiteral("busca_campos_demo"));
        // Back to the page of the field search before ok, so that the row chosen there is the one
        // returned.
        forma.paginas()->setCurrentIndex(0);
        forma.ok()->click();
    });
    script.answer([](QDialog &dialogo) {
        auto &forma = static_cast<BuscaCampos &>(dialogo);
        forma.porNombre()->click();
        busca(forma, QStringLiteral("cb_puesto"));
        forma.ok()->click();
    });
    // The first call takes the handler that searches "cb_fec", the second the one for "cb_puesto";
    // swapping the calls would swap the records.
    const DiccionRecord ingreso = buscaCampoDiccionario(*diccionario, 10, false, true);
    const DiccionRecord puesto = buscaCampoDiccionario(*diccionario, 10, false, true);
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.at(0), QStringLiteral("COLABORA : Empleados"));
    EXPECT_TRUE(lineas.contains(QStringLiteral("PUESTO   : Puestos"))) << lineas.join(u',').toStdString();
    EXPECT_TRUE(encontrados.contains(QStringLiteral("10.CB_FEC_ING"))) << encontrados.toStdString();
    EXPECT_TRUE(encontrados.contains(QStringLiteral("10.CB_FEC_NAC"))) << encontrados.toStdString();
    EXPECT_EQ(ingreso.tabla, QStringLiteral("COLABORA"));
    EXPECT_EQ(ingreso.nombre, QStringLiteral("CB_FEC_ING"));
    EXPECT_EQ(ingreso.tfield, TipoGlobal::tgFecha);
    EXPECT_EQ(puesto.nombre, QStringLiteral("CB_PUESTO"));
    EXPECT_EQ(puesto.trango, 1) << "a code of the positions";

    ConstruyeFiltro filtro;
    ASSERT_TRUE(filtro.agregaCampo(puesto));
    ASSERT_TRUE(filtro.agregaCampo(ingreso));
    EXPECT_EQ(filtro.lbFiltro()->count(), 2);
    // Items keep the order in which they were added: row 0 is the CB_PUESTO code and opens the
    // entity range panel, row 1 is the CB_FEC_ING date and opens the dates panel.
    filtro.lbFiltro()->setCurrentRow(0);
    filtro.show();
    EXPECT_FALSE(filtro.panel(TipoRango::rRangoEntidad)->isHidden()) << "a code: range, list or entity";
    testing::capturaSiSePide(&filtro, QStringLiteral("construye_filtro_demo_puesto"));
    filtro.lbFiltro()->setCurrentRow(1);
    EXPECT_FALSE(filtro.panel(TipoRango::rFechas)->isHidden());
    testing::capturaSiSePide(&filtro, QStringLiteral("construye_filtro_demo_fecha"));
}

} // namespace cardo
