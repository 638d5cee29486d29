/*
 * Runs the report picker modally through escogeReporteLookup and works on it from a ModalScript
 * answer, which executes while that call is still waiting. What the picker lists is read from the
 * dataset it shares with the fixture, cdsSuscripReportes, rather than from the grid's cells. The
 * picker asks for the user's rights through a callback over a map in the fixture, so a test can
 * withdraw a right while the dialog is open. A pick comes back through the two reference
 * arguments.
 */
#include "reportes/widgets/forma_lookup_reporte.h"

#include "foundation/widgets/dialog_script.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The report picker over the demo company's catalogue (classification 4 "Empleados" holds the
// employees' reports, 2 the payroll's).
class FormaLookupReporteTest : public ListadoDemoTest
{
protected:
    ServiciosLookupReporte servicios()
    {
        ServiciosLookupReporte s;
        s.clasificaciones = [] {
            return QList<std::pair<QString, int>>{{QStringLiteral("Empleados"), 4},
                                                  {QString::fromUtf8("Nómina"), 2}};
        };
        // Looks the map up at the moment of the call, so a later change to derechos counts at
        // once; a classification that is not in it has no rights.
        s.derechosClasifi = [this](int clasifi) { return derechos.value(clasifi, 0); };
        return s;
    }

    // Walks the rows the dataset shows at that moment, in their order, so filters and searches
    // count. It leaves the cursor at the end, and a caller that needs a certain record must
    // position it again.
    QStringList nombres()
    {
        QStringList lista;
        ClientDataSet &ds = dm->cdsSuscripReportes();
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(ds.field(QStringLiteral("RE_NOMBRE")).asString());
        }
        return lista;
    }

    QStringList tipos()
    {
        QStringList lista;
        ClientDataSet &ds = dm->cdsSuscripReportes();
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(QString::number(ds.field(QStringLiteral("RE_TIPO")).asInteger()));
        }
        // Reduces the rows to the distinct types, sorted as text, so the result does not depend on
        // how the reports are ordered.
        lista.removeDuplicates();
        lista.sort();
        return lista;
    }

    // Rights as bits by classification: 0x1F sets the lowest five, 0 takes them all away.
    QMap<int, int> derechos{{4, 0x1F}, {2, 0x1F}};
};

TEST_F(FormaLookupReporteTest, listsAClassificationsListingsAndFormsByNameSearchesAndPicksWithEnter)
{
    int numero = 0;
    QString nombre;
    QString elegido;
    ModalScript script;
    script.answer([&](QDialog &form) {
        auto &f = static_cast<FormaLookupReporte &>(form);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccione el Reporte"));
        EXPECT_EQ(f.tablas()->currentText(), QStringLiteral("Empleados"));
        const QStringList todos = nombres();
        // An empty list would satisfy the order check below without proving anything.
        ASSERT_FALSE(todos.isEmpty());
        QStringList ordenados = todos;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(todos, ordenados) << "by name";
        EXPECT_EQ(tipos(), (QStringList{"0", "1"})) << "listings and forms only";
        testing::capturaSiSePide(&f, QStringLiteral("forma_lookup_reporte"));

        // A search in any case, and a quote that stays a character of the text.
        f.buscaNombre()->setText(QStringLiteral("emple"));
        EXPECT_TRUE(f.buscaBtn()->isChecked());
        ASSERT_FALSE(nombres().isEmpty());
        for (const QString &n : nombres()) {
            EXPECT_TRUE(n.contains(QStringLiteral("EMPLE"), Qt::CaseInsensitive)) << n.toStdString();
        }
        // If the quote closed the literal in the filter, the OR would let rows through; as plain
        // text it matches no name, and OK is disabled with nothing to pick.
        f.buscaNombre()->setText(QStringLiteral("x' OR 'a'='a"));
        EXPECT_TRUE(nombres().isEmpty());
        EXPECT_FALSE(f.ok()->isEnabled());
        // Emptying the text also releases the search button and brings back the full list.
        f.buscaNombre()->clear();
        EXPECT_FALSE(f.buscaBtn()->isChecked());
        EXPECT_EQ(nombres(), todos);

        // Nómina's reports, then a classification the user may not consult keeps them on screen.
        f.tablas()->setCurrentIndex(1);
        const QStringList nomina = nombres();
        EXPECT_FALSE(nomina.isEmpty());
        // Takes effect at the next choice of the classification, not on the list already shown.
        derechos[4] = 0;
        {
            DialogScript dialogos;
            // The message appears inside setCurrentIndex, so its answer must be waiting
            // beforehand.
            dialogos.answer(mrOk);
            f.tablas()->setCurrentIndex(0);
            ASSERT_EQ(dialogos.shown().size(), 1u);
            EXPECT_EQ(dialogos.shown()[0].mensaje,
                      QString::fromUtf8("Usuario no Tiene Derecho para Consultar en esta Clasificación"));
        }
        EXPECT_EQ(nombres(), nomina);

        f.grid()->setFocus();
        // The calls to nombres left the dataset at its end; selecting the first grid row brings it
        // to the record that Enter will pick, whose name is read next.
        f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
        elegido = dm->cdsSuscripReportes().field(QStringLiteral("RE_NOMBRE")).asString();
        QTest::keyClick(f.grid(), Qt::Key_Return);
    });
    // The script above runs inside this call, which returns true because Enter accepted a row.
    ASSERT_TRUE(escogeReporteLookup(*dm, servicios(), numero, nombre));
    EXPECT_EQ(nombre, elegido);
    EXPECT_GT(numero, 0);
    EXPECT_FALSE(dm->cdsSuscripReportes().isActive()) << "read again at its next connection";
}

// A caller's own filter (the quick prints only) replaces the listings and forms; a double click
// picks the row.
TEST_F(FormaLookupReporteTest, aCallersFilterReplacesTheListingsAndForms)
{
    const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
    // One statement takes the next free code and inserts the row. Type 5 is outside the picker's
    // usual 0 and 1, and classification 4 is the one shown first, so the test need not touch the
    // combo.
    sqlExec(base,
            QString::fromUtf8("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TIPO, RE_ENTIDAD, RE_CLASIFI) "
                              "SELECT MAX(RE_CODIGO) + 1, 'Gafete rápido', 5, 10, 4 FROM REPORTE"));
    // The new row took the highest code, so the maximum now identifies it.
    const int rapido = sqlScalar(base, QStringLiteral("SELECT MAX(RE_CODIGO) FROM REPORTE")).toInt();
    int numero = 0;
    QString nombre;
    ModalScript script;
    script.answer([&](QDialog &form) {
        auto &f = static_cast<FormaLookupReporte &>(form);
        EXPECT_EQ(nombres(), QStringList{QString::fromUtf8("Gafete rápido")});
        const QModelIndex fila = f.grid()->model()->index(0, 0);
        f.grid()->setCurrentIndex(fila);
        // The signal is emitted directly, without mouse events; the row is made current first, as
        // a real double click would do.
        emit f.grid()->doubleClicked(fila);
    });
    // The filter is the optional last argument; without it only types 0 and 1 are listed.
    EXPECT_TRUE(escogeReporteLookup(*dm, servicios(), numero, nombre, QStringLiteral("RE_TIPO = 5")));
    EXPECT_EQ(numero, rapido);
    EXPECT_EQ(nombre, QString::fromUtf8("Gafete rápido"));
}

} // namespace cardo
