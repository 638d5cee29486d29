/*
 * Builds a small window holding five deliberate layout and text faults and checks that
 * revisaPantalla reports those five and nothing more. It then mends each fault on the same live
 * widgets and expects an empty list. The window is shown before the loose label is placed and the
 * column is narrowed, because the review judges the geometry as it stands at the call.
 */
#include "ui/forms/tests/revision_pantalla.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/tests/ui_data_test_support.h"
#include "ui/data/vela_grid.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

// A small screen with one fault of each kind that the review of the registered screens looks
// for; mended one by one, the review finds nothing.
TEST(RevisionPantalla, findsRawTitlesUnknownCodesAndCutWidgets)
{
    ClientDataSet ds;
    uiDataLlenaEmpleados(ds, {QStringLiteral("1|Álvarez Ana|2019-01-15|800|0800|S")});
    QWidget pantalla;
    pantalla.setObjectName(QStringLiteral("Pantalla"));
    auto *vertical = new QVBoxLayout(&pantalla);
    auto *grid = new VelaGrid(&pantalla);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setDataSet(&ds);
    vertical->addWidget(grid);
    auto *estado = new QLabel(QStringLiteral("???"), &pantalla);
    estado->setObjectName(QStringLiteral("estado"));
    vertical->addWidget(estado);
    auto *boton = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), &pantalla);
    boton->setObjectName(QStringLiteral("calendario"));
    // Narrower than the caption needs, so the layout cannot give the button its size hint.
    boton->setFixedWidth(40);
    vertical->addWidget(boton);
    // Left out of the layout on purpose, so that the position given by hand stays.
    auto *suelto = new QLabel(QStringLiteral("Fuera"), &pantalla);
    suelto->setObjectName(QStringLiteral("suelto"));
    pantalla.resize(500, 300);
    pantalla.show();
    // Reaches x = 480 + 60 = 540 in a window 500 wide.
    suelto->setGeometry(480, 10, 60, 20);
    for (int c = 0; c < ds.fieldCount(); ++c) {
        if (ds.fieldAt(c).isVisible()) {
            ds.fieldAt(c).setDisplayLabel(QStringLiteral("Título %1").arg(c));
        }
    }
    // Comes after the loop, which would otherwise overwrite it; this is the only visible title
    // left equal to its field name.
    ds.field(QStringLiteral("PRETTYNAME")).setDisplayLabel(QStringLiteral("PRETTYNAME"));
    const int nombre = grid->tableModel()->columnOf(QStringLiteral("PRETTYNAME"));
    grid->horizontalHeader()->headerDataChanged(Qt::Horizontal, 0, ds.fieldCount() - 1);
    grid->setColumnWidth(0, 12);

    const QStringList problemas = revisaPantalla(pantalla);
    const auto halla = [&problemas](const QString &parte) {
        return std::any_of(problemas.begin(), problemas.end(),
                           [&](const QString &p) { return p.contains(parte); });
    };
    EXPECT_TRUE(halla(QStringLiteral("Pantalla/grid: columna con el nombre del campo PRETTYNAME")))
        << problemas.join(u'\n').toStdString();
    EXPECT_TRUE(halla(QStringLiteral("Pantalla/grid: título cortado \"Título 0\"")));
    EXPECT_TRUE(halla(QStringLiteral("Pantalla/estado: \"???\"")));
    EXPECT_TRUE(halla(QStringLiteral("Pantalla/calendario: cortado")));
    EXPECT_TRUE(halla(QStringLiteral("Pantalla/suelto: se sale de su contenedor")));
    // The exact count also catches false reports about the sound widgets.
    EXPECT_EQ(problemas.size(), 5) << problemas.join(u'\n').toStdString();

    ds.field(QStringLiteral("PRETTYNAME")).setDisplayLabel(QStringLiteral("Nombre Completo"));
    grid->horizontalHeader()->headerDataChanged(Qt::Horizontal, nombre, nombre);
    grid->resizeColumnsToContents();
    estado->setText(QStringLiteral("Activo"));
    // setFixedWidth set both limits to 40, so both must be lifted.
    boton->setMinimumWidth(0);
    boton->setMaximumWidth(QWIDGETSIZE_MAX);
    suelto->setGeometry(10, 10, 60, 20);
    // Applies the new limits at once, since the review reads geometry without waiting for events.
    pantalla.layout()->activate();
    EXPECT_EQ(revisaPantalla(pantalla), QStringList());
}

} // namespace cardo
