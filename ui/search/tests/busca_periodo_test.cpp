/*
 * Runs the period and position pickers against small in-memory tables. A lambda queued in
 * ModalScript plays the user inside the dialog that the later picker call opens, so it has to be
 * queued before that call. The lambda and the test share the table, which is how moving the
 * table's cursor inside the lambda selects a row. What the call returns and writes to its output
 * strings is checked afterwards.
 */
#include "ui/search/busca_periodo.h"
#include "ui/search/busca_plazas.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

TEST(BuscaPeriodo, startsOnTheNumberAndReturnsTheChosenPeriod)
{
    VelaLookupDataSet periodos;
    periodos.setLookupKeyField(QStringLiteral("PE_NUMERO"));
    periodos.setLookupDescriptionField(QStringLiteral("PE_DESCRIP"));
    periodos.addIntegerField(QStringLiteral("PE_NUMERO"));
    periodos.addStringField(QStringLiteral("PE_DESCRIP"), 30);
    periodos.addIntegerField(QStringLiteral("PE_YEAR"));
    periodos.createTempDataset();
    // Only period 3 gets year 2020, so the filter PE_YEAR = 2021 leaves 0, 1 and 2, the three rows
    // expected in filas.
    for (int n : {0, 1, 2, 3}) {
        periodos.append();
        periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(n);
        periodos.field(QStringLiteral("PE_DESCRIP")).setAsString(QStringLiteral("Semana %1").arg(n));
        periodos.field(QStringLiteral("PE_YEAR")).setAsInteger(n == 3 ? 2020 : 2021);
        periodos.post();
    }
    ModalScript script;
    // Both start at -1, which no row holds, so the checks fail if the lambda never runs.
    int inicial = -1;
    int filas = -1;
    script.answer([&](QDialog &dialogo) {
        auto &b = static_cast<BuscaPeriodo &>(dialogo);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Buscar Un Período de Nómina"));
        inicial = periodos.field(QStringLiteral("PE_NUMERO")).asInteger();
        filas = b.grid()->tableModel()->rowCount();
        // The picker opened on period 1, taken from numero. One step forward makes 2 the chosen
        // row.
        periodos.next();
        b.ok()->click();
    });
    script.answer([&](QDialog &dialogo) {
        // This call has no filter, so the first row is period 0. Accepting it must make the call
        // return false.
        periodos.first();
        static_cast<BuscaPeriodo &>(dialogo).ok()->click(); // period 0: not a choice
    });
    script.answer([&](QDialog &dialogo) { static_cast<BuscaPeriodo &>(dialogo).cancelar()->click(); });
    QString numero = QStringLiteral("1");
    QString descripcion;
    ASSERT_TRUE(buscaPeriodo(periodos, QStringLiteral("PE_YEAR = 2021"), numero, descripcion));
    EXPECT_EQ(inicial, 1);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(numero, QStringLiteral("2"));
    EXPECT_EQ(descripcion, QStringLiteral("Semana 2"));
    // The filter given to the call must not outlive it.
    EXPECT_FALSE(periodos.isFiltered());
    EXPECT_FALSE(buscaPeriodo(periodos, QString(), numero, descripcion));
    EXPECT_FALSE(buscaPeriodo(periodos, QString(), numero, descripcion));
    // Neither the refused period 0 nor the cancel may overwrite the result of the first call.
    EXPECT_EQ(numero, QStringLiteral("2"));
}

TEST(BuscaPlazas, showsTheJobAndPositionNumber)
{
    VelaLookupDataSet plazas;
    plazas.setLookupName(QStringLiteral("Plazas"));
    plazas.setLookupKeyField(QStringLiteral("PL_FOLIO"));
    plazas.setLookupDescriptionField(QStringLiteral("PL_NOMBRE"));
    plazas.addIntegerField(QStringLiteral("PL_FOLIO"));
    plazas.addStringField(QStringLiteral("PL_NOMBRE"), 30);
    plazas.addStringField(QStringLiteral("PU_CODIGO"), 6);
    plazas.addIntegerField(QStringLiteral("PL_ORDEN"));
    // A fifth field, while four headers are expected below: the grid has to hide a column.
    plazas.addStringField(QStringLiteral("PL_OTRO"), 6);
    plazas.createTempDataset();
    plazas.append();
    plazas.field(QStringLiteral("PL_FOLIO")).setAsInteger(7);
    plazas.field(QStringLiteral("PL_NOMBRE")).setAsString(QStringLiteral("Cajero 1"));
    plazas.post();
    ModalScript script;
    QStringList columnas;
    script.answer([&](QDialog &dialogo) {
        auto &b = static_cast<BuscaPlazas &>(dialogo);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Búsqueda de plazas"));
        DataSetTableModel *modelo = b.grid()->tableModel();
        for (int c = 0; c < modelo->columnCount(); ++c) {
            // The model still counts hidden columns, so the grid is asked which ones show.
            if (!b.grid()->isColumnHidden(c)) {
                columnas.append(modelo->headerData(c, Qt::Horizontal).toString());
            }
        }
        EXPECT_TRUE(b.modificar()->isHidden());
        b.ok()->click();
    });
    QString codigo;
    QString descripcion;
    ASSERT_TRUE(buscaPlaza(plazas, QString(), codigo, descripcion));
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"),
                                     QStringLiteral("Puesto"), QStringLiteral("# Plaza")}));
    // The integer key 7 comes back as text.
    EXPECT_EQ(codigo, QStringLiteral("7"));
    EXPECT_EQ(descripcion, QStringLiteral("Cajero 1"));
}

} // namespace cardo
