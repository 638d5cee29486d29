#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/search/busqueda_version.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include <functional>

namespace cardo {

// The SAT concept types, the payroll parameters, the fixed perceptions and the tools of the
// catalogs module against the stand-in server, with the widgets' dialogs installed.
class ParametrosCatalogosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // The visible column titles and the key column of a search's grid, in the grid's order.
    static QStringList parametrosTitulos(Busqueda &forma)
    {
        QStringList titulos;
        const auto *modelo = forma.grid()->tableModel();
        for (int visual = 0; visual < modelo->columnCount(); ++visual) {
            const int c = forma.grid()->horizontalHeader()->logicalIndex(visual);
            if (!forma.grid()->isColumnHidden(c)) {
                titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
            }
        }
        return titulos;
    }
    static QStringList parametrosCodigos(Busqueda &forma, const QString &llave)
    {
        QStringList codigos;
        const auto *modelo = forma.grid()->tableModel();
        const int c = modelo->columnOf(llave);
        for (int r = 0; r < modelo->rowCount(); ++r) {
            codigos.append(modelo->index(r, c).data().toString());
        }
        return codigos;
    }
};

// The SAT types' lookup search and the concepts' search are dialogs of their own with the
// "Número SAT" column; OK gives the chosen code with its description, Cancel leaves both as the
// caller gave them; the caller's filter narrows the rows and the data set comes back unfiltered.
TEST_F(ParametrosCatalogosTest, versionedSearchesShowTheSatNumber)
{
    VelaLookupDataSet &tipos = catalogos->cdsTiposSAT();
    tipos.conectar();
    const struct
    {
        const char *nombre;
        std::function<bool(QString &, QString &)> busca;
        const char *filtro;
        const char *escoge; // empty: Cancel
        const char *codigos;
        const char *codigo;
        const char *descripcion;
    } casos[] = {
        {.nombre = "BusquedaTipoSAT_Version_DevEx",
         .busca = [&](QString &c,
                      QString &d) { return tipos.search(QStringLiteral("TB_SAT_CLA = 2"), c, d); },
         .filtro = "TB_SAT_CLA = 2",
         .escoge = "D002",
         .codigos = "D001,D002,D004",
         .codigo = "D002",
         .descripcion = "ISR"},
        {.nombre = "BusquedaTipoSAT_Version_DevEx",
         .busca = [&](QString &c, QString &d) { return tipos.search(QString(), c, d); },
         .filtro = "",
         .escoge = "",
         .codigos = "001,002,019,D001,D002,D004,O002",
         .codigo = "XX",
         .descripcion = "antes"},
        {.nombre = "BusquedaConceptos_Version_DevEx",
         .busca =
             [&](QString &c, QString &d) {
                 return buscaConceptosVersion(tipos, QStringLiteral("TB_SAT_CLA = 4"), c, d);
             },
         .filtro = "TB_SAT_CLA = 4",
         .escoge = "O002",
         .codigos = "O002",
         .codigo = "O002",
         .descripcion = "Subsidio para el empleo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.filtro);
        ModalScript formas;
        formas.answer([&](QDialog &form) {
            auto *b = qobject_cast<BusquedaVersion *>(&form);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->windowTitle(), QString::fromUtf8("Búsqueda de Tipo de Concepto SAT"));
            EXPECT_EQ(parametrosTitulos(*b),
                      (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descripción"),
                                   QString::fromUtf8("Número SAT")}));
            EXPECT_EQ(parametrosCodigos(*b, QStringLiteral("TB_CODIGO")).join(u','),
                      QLatin1String(c.codigos));
            tablasCaptura(b, QStringLiteral("busqueda_") + QLatin1String(c.nombre));
            if (*c.escoge == '\0') {
                b->cancelar()->click();
                return;
            }
            ASSERT_TRUE(tipos.locate(QStringLiteral("TB_CODIGO"), QString::fromLatin1(c.escoge)));
            b->ok()->click();
        });
        QString codigo = QStringLiteral("XX");
        QString descripcion = QStringLiteral("antes");
        EXPECT_EQ(c.busca(codigo, descripcion), *c.escoge != '\0');
        ASSERT_EQ(formas.shown().size(), 1u);
        EXPECT_EQ(formas.shown()[0], QLatin1String(c.nombre));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_FALSE(tipos.isFiltered());
        EXPECT_TRUE(tipos.filter().isEmpty());
        EXPECT_EQ(tipos.recordCount(), 7);
    }
}

} // namespace cardo
