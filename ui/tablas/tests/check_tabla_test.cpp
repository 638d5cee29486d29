#include "ui/tablas/check_tabla.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/data/data_source.h"

#include <gtest/gtest.h>

namespace cardo {

// One flag of three rows ("N", "S" and none), shown by a check box through a data source.
class CheckTablaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addFieldDef(FieldDef{QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ds.addFieldDef(FieldDef{QStringLiteral("TB_ACTIVO"), FieldType::String, 1});
        ds.createDataSet();
        for (const char *valor : {"N", "S", ""}) {
            ds.append();
            ds.field(QStringLiteral("TB_CODIGO")).setAsString(QString::number(ds.recordCount()));
            if (*valor != '\0') {
                ds.field(QStringLiteral("TB_ACTIVO")).setAsString(QString::fromLatin1(valor));
            }
            ds.post();
        }
        ds.mergeChangeLog();
        fuente.setDataSet(&ds);
        check.setDataSource(&fuente);
        check.setDataField(QStringLiteral("TB_ACTIVO"));
    }
    void TearDown() override { check.setDataSource(nullptr); }

    ClientDataSet ds;
    DataSource fuente;
    CheckTabla check{QStringLiteral("Activo")};
};

// A click on a row that is not being edited puts it in edit and is what the row keeps; a data
// source that does not start edits shows the row's value again.
TEST_F(CheckTablaTest, aClickOnARowNotInEditIsKept)
{
    const struct
    {
        const char *caso;
        int renglon;
        bool autoEdit;
        bool antes;
        bool despues;
        const char *valor;
        DataSetState estado;
    } casos[] = {
        {"unchecked row", 0, true, false, true, "S", DataSetState::Edit},
        {"checked row", 1, true, true, false, "N", DataSetState::Edit},
        {"row without a value", 2, true, false, true, "S", DataSetState::Edit},
        {"no automatic edit", 0, false, false, false, "N", DataSetState::Browse},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DialogScript cajas;
        ds.cancel();
        fuente.setAutoEdit(c.autoEdit);
        ds.first();
        ds.moveBy(c.renglon);
        EXPECT_EQ(check.isChecked(), c.antes);
        check.click();
        EXPECT_EQ(check.isChecked(), c.despues);
        EXPECT_EQ(ds.state(), c.estado);
        if (c.estado == DataSetState::Edit) {
            EXPECT_EQ(ds.field(QStringLiteral("TB_ACTIVO")).asString(), QString::fromLatin1(c.valor));
            // A second click while editing turns it back.
            check.click();
            EXPECT_EQ(check.isChecked(), c.antes);
            EXPECT_EQ(ds.field(QStringLiteral("TB_ACTIVO")).asString(),
                      QString::fromLatin1(c.antes ? "S" : "N"));
        }
        EXPECT_TRUE(cajas.shown().empty());
    }
}

} // namespace cardo
