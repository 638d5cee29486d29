/*
 * Drives the supervisor's level editor over a four-row in-memory data set and checks what can be
 * ticked, how search and filter narrow the table, and what the buttons hand back. The form talks
 * to its caller only through the callbacks in Servicios, which here bump counters of the fixture.
 * SetUp fills the list before the form is built, and the ticks are read back from the same list
 * after OK.
 */
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "sistema/widgets/sist_edit_niveles_supervisor.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The levels of a supervisor over an enrolment list: its own, free, another supervisor's and an
// inactive element.
class SistEditNivelesSupervisorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lista.addFieldDef({QStringLiteral("Codigo"), FieldType::String, 25});
        lista.addFieldDef({QStringLiteral("Supervisor"), FieldType::String, 255});
        for (const char *campo : {"Equipo", "Enabled", "Activo"}) {
            lista.addFieldDef({QLatin1String(campo), FieldType::Boolean});
        }
        lista.createDataSet();
        const struct
        {
            const char *codigo;
            const char *nombre;
            bool equipo, enabled, activo;
        } filas[] = {{"PROD", "Producción Norte", true, true, true},
                     {"VTAS", "Ventas", false, true, true},
                     {"ADM", "Administración", false, false, true},
                     {"VIEJO", "Producción vieja", false, true, false}};
        for (const auto &f : filas) {
            lista.append();
            lista.field(QStringLiteral("Codigo")).setAsString(QLatin1String(f.codigo));
            lista.field(QStringLiteral("Supervisor")).setAsString(QString::fromUtf8(f.nombre));
            lista.field(QStringLiteral("Equipo")).setAsBoolean(f.equipo);
            lista.field(QStringLiteral("Enabled")).setAsBoolean(f.enabled);
            lista.field(QStringLiteral("Activo")).setAsBoolean(f.activo);
            lista.post();
        }
        // Folds the appended rows into the base data. Otherwise they would still count as pending
        // changes, and the changeCount() of 0 expected after OK would say nothing about the ticks.
        lista.mergeChangeLog();
    }

    ClientDataSet lista;
    int aceptados = 0;
    int cancelados = 0;
    int agregados = 0;
};

TEST_F(SistEditNivelesSupervisorTest, anotherSupervisorsElementCannotBeTickedAndOkKeepsTheTicks)
{
    SistEditNivelesSupervisor::Servicios s;
    s.aceptado = [this] { ++aceptados; };
    s.cancelado = [this] { ++cancelados; };
    s.puedeAgregarRegistro = [] { return true; };
    s.agregaRegistro = [this] { ++agregados; };
    SistEditNivelesSupervisor forma(lista, false, std::move(s));
    forma.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    EXPECT_TRUE(forma.soloActivos()->isChecked());
    // VIEJO is missing because its Activo is false and the active-only box starts ticked. The row
    // numbers used below count these three visible rows.
    EXPECT_EQ(forma.visibles(), (QStringList{"PROD", "VTAS", "ADM"}));
    EXPECT_TRUE(forma.agregaRegistro()->isEnabled());
    EXPECT_FALSE(forma.tabla()->item(2, 2)->flags().testFlag(Qt::ItemIsEnabled)) << "greyed";
    // Row 2 is ADM, whose Enabled is false, so marca refuses and returns false. Ticking VTAS and
    // unticking PROD are both accepted, which leaves VTAS alone.
    EXPECT_FALSE(forma.marca(2, true));
    EXPECT_TRUE(forma.marca(1, true));
    EXPECT_TRUE(forma.marca(0, false));
    EXPECT_EQ(forma.asignados(), QStringList{"VTAS"});
    testing::capturaSiSePide(&forma, QStringLiteral("sist_niveles_supervisor"));
    // The search finds the name however it is written, and the code.
    const struct
    {
        const char *texto;
        bool soloActivos;
        QStringList visibles;
    } casos[] = {{"producción", true, {"PROD"}},
                 {"PRODUCCIÓN", false, {"PROD", "VIEJO"}},
                 {"Ventas", true, {"VTAS"}},
                 {"adm", true, {"ADM"}},
                 {"'%", true, {}}};
    for (const auto &c : casos) {
        // Both the box and the text are set in each case, so no case depends on the one before.
        forma.soloActivos()->setChecked(c.soloActivos);
        forma.busca()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(forma.visibles(), c.visibles) << c.texto;
    }
    forma.agregaRegistro()->click();
    EXPECT_EQ(agregados, 1);
    // The last search still hides every row here, so the ticks must survive being filtered out of
    // the table.
    forma.ok()->click();
    EXPECT_EQ(aceptados, 1);
    EXPECT_EQ(lista.changeCount(), 0);
    ASSERT_TRUE(lista.locate(QStringLiteral("Codigo"), QStringLiteral("VTAS")));
    EXPECT_TRUE(lista.field(QStringLiteral("Equipo")).asBoolean());
    ASSERT_TRUE(lista.locate(QStringLiteral("Codigo"), QStringLiteral("ADM")));
    EXPECT_FALSE(lista.field(QStringLiteral("Equipo")).asBoolean());
}

TEST_F(SistEditNivelesSupervisorTest, theSupervisorsOfSupervisorsListHasNoAddButtonAndCancelRebuilds)
{
    SistEditNivelesSupervisor::Servicios s;
    s.cancelado = [this] { ++cancelados; };
    SistEditNivelesSupervisor forma(lista, true, std::move(s));
    forma.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    // isVisible() is false for any child of a form not yet shown, so this means something only
    // after the wait above.
    EXPECT_FALSE(forma.agregaRegistro()->isVisible());
    forma.cancelar()->click();
    EXPECT_EQ(cancelados, 1);
}

} // namespace cardo
