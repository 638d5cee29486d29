/*
 * Checks a model that turns flat rows of a data set into a two-level pivot: positions at the top,
 * employees beneath them, one column per competence or course, and totals along both edges. Each
 * test fills the data set with llena, builds and loads the model with crea, then compares rows of
 * text, codes, colours or the exported table. The model shows what carga last read, so a refilled
 * data set must be loaded again. Expected percentages are worked out from the few source rows
 * given in each test.
 */
#include "ui/data/modelo_pivote.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QAbstractItemModelTester>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// A pivot of employee-competence rows: "position|number|name|code|competence|weight|level".
class ModeloPivoteTest : public ::testing::Test
{
protected:
    void llena(const QStringList &filas)
    {
        // Closing and clearing the definitions first lets a test call this again to replace all
        // rows, as the filter test does. An empty list leaves an open data set with no records.
        ds.close();
        ds.clearFieldDefs();
        for (const char *campo : {"PU_DESCRIP", "PRETTYNAME", "CC_CODIGO", "CC_ELEMENT", "NC_DESCRIP"}) {
            ds.addFieldDef({QString::fromLatin1(campo), FieldType::String, 60});
        }
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PC_PESO"), FieldType::Float});
        ds.createDataSet();
        for (const QString &fila : filas) {
            // Each text must have seven parts, as they are taken by position; a shorter one would
            // fail in at().
            const QStringList p = fila.split(QLatin1Char('|'));
            ds.append();
            ds.field(QStringLiteral("PU_DESCRIP")).setAsString(p.at(0));
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(p.at(1).toInt());
            // The row label carries the number in front of the name, so number 7 reads "7 :Vera".
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(p.at(1) + QStringLiteral(" :") + p.at(2));
            ds.field(QStringLiteral("CC_CODIGO")).setAsString(p.at(3));
            ds.field(QStringLiteral("CC_ELEMENT")).setAsString(p.at(4));
            ds.field(QStringLiteral("PC_PESO")).setAsFloat(p.at(5).toDouble());
            ds.field(QStringLiteral("NC_DESCRIP")).setAsString(p.at(6));
            ds.post();
        }
        ds.mergeChangeLog();
    }

    static ConfigPivote config(ConfigPivote::Resumen resumen)
    {
        ConfigPivote c;
        c.campoGrupo = QStringLiteral("PU_DESCRIP");
        c.campoRenglon = QStringLiteral("PRETTYNAME");
        c.campoCodigoRenglon = QStringLiteral("CB_CODIGO");
        c.campoColumna = QStringLiteral("CC_ELEMENT");
        c.campoCodigoColumna = QStringLiteral("CC_CODIGO");
        c.campoValor = QStringLiteral("PC_PESO");
        c.resumen = resumen;
        c.tituloGrupo = QStringLiteral("Puesto");
        c.tituloRenglon = QStringLiteral("Nombre Empleado");
        c.filtros = {{QStringLiteral("NC_DESCRIP"), QStringLiteral("Nivel Competencia")}};
        // The status picks the entry of the colour list below: 0 gives status 1 (red), 1 or more
        // gives 2 (green), and anything between gives 0, whose colour is unset.
        c.estatus = [](double valor, bool, int) { return valor == 0 ? 1 : valor >= 1 ? 2 : 0; };
        c.colores = {QColor(), QColor(0xF7, 0x92, 0x8C), QColor(0xB8, 0xFF, 0x9F)};
        return c;
    }

    void crea(ConfigPivote::Resumen resumen = ConfigPivote::Resumen::Porcentaje)
    {
        modelo = std::make_unique<ModeloPivote>(config(resumen));
        // The tester is attached while the model is still empty, so the load itself is checked as
        // well. The data set must be filled before this call.
        tester = std::make_unique<QAbstractItemModelTester>(
            modelo.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        modelo->carga(ds);
    }

    // A row's texts joined by "|", the row text first.
    QString fila(int renglon, const QModelIndex &padre = {}) const
    {
        // Without a parent this reads a position or the grand total; with a position's index it
        // reads one of its employees.
        QStringList t;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            t << modelo->index(renglon, c, padre).data().toString();
        }
        return t.join(QLatin1Char('|'));
    }
    QStringList encabezados() const
    {
        QStringList t;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            t << modelo->headerData(c, Qt::Horizontal).toString();
        }
        return t;
    }

    ClientDataSet ds;
    std::unique_ptr<ModeloPivote> modelo;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Groups and columns by text, employees by the sum of their numbers; each cell the percentage of
// its rows, the totals over the rows beneath; two competences of one name are two columns, each
// cell keeping both codes.
TEST_F(ModeloPivoteTest, layoutTotalsAndCodes)
{
    llena({
        QStringLiteral("Supervisor|7|Vera|SEG|Seguridad|1|Básico"),
        QStringLiteral("Supervisor|7|Vera|LID|Liderazgo|0|Básico"),
        QStringLiteral("Almacenista|3|Cruz|SEG|Seguridad|0|Básico"),
        QStringLiteral("Almacenista|3|Cruz|SEG2|Seguridad|1|Experto"),
        QStringLiteral("Almacenista|2|Ávila|SEG|Seguridad|1|Experto"),
        QStringLiteral("Almacenista|2|Ávila|SEG|Seguridad|0|Básico"),
    });
    crea();
    // Columns are ordered by their text, so Liderazgo comes first although SEG is read first. SEG
    // and SEG2 share a text and still get a column each, because the code tells them apart.
    EXPECT_EQ(encabezados(), (QStringList{QStringLiteral("Puesto / Nombre Empleado"),
                                          QStringLiteral("Liderazgo"), QStringLiteral("Seguridad"),
                                          QStringLiteral("Seguridad"), QStringLiteral("Total")}));
    // Two positions plus the grand total row.
    ASSERT_EQ(modelo->rowCount(), 3);
    const QModelIndex almacen = modelo->index(0, 0);
    const QModelIndex supervisor = modelo->index(1, 0);
    // Ávila's two rows of one competence make 50; Cruz (3 + 3 = 6) after Ávila (2 + 2 = 4).
    EXPECT_EQ(fila(0, almacen), QStringLiteral("2 :Ávila||50||50.00%"));
    EXPECT_EQ(fila(1, almacen), QStringLiteral("3 :Cruz||0|100|50.00%"));
    // Totals are taken from the source rows, not from the percentages beneath: Seguridad has 0, 1
    // and 0, hence 33.33%, where averaging the cells 50 and 0 would give 25. The empty first cell
    // means no rows, which differs from 0.
    EXPECT_EQ(fila(0), QStringLiteral("Almacenista||33.33%|100.00%|50.00%"));
    EXPECT_EQ(fila(0, supervisor), QStringLiteral("7 :Vera|0|100||50.00%"));
    // Over all positions SEG has 1, 0, 1 and 0, which is 50%, and the six rows together hold three
    // ones, again 50%.
    EXPECT_EQ(fila(2), QStringLiteral("Total|0.00%|50.00%|100.00%|50.00%"));
    // Both codes of each cell, whatever the texts shown.
    const QStringList codigos = [&] {
        QStringList out;
        for (int c = 1; c <= 3; ++c) {
            // The employee in row 1 has no rows for LID, yet that empty cell still answers with
            // both codes.
            const QModelIndex i = modelo->index(1, c, almacen);
            out << QStringLiteral("%1:%2")
                       .arg(i.data(ModeloPivote::RolCodigoRenglon).toInt())
                       .arg(i.data(ModeloPivote::RolCodigoColumna).toString());
        }
        return out;
    }();
    EXPECT_EQ(codigos,
              (QStringList{QStringLiteral("3:LID"), QStringLiteral("3:SEG"), QStringLiteral("3:SEG2")}));
    EXPECT_EQ(modelo->indiceCelda(3, QStringLiteral("SEG2")), modelo->index(1, 3, almacen));
    // A code that matches no column gives an invalid index, so callers have to check it.
    EXPECT_FALSE(modelo->indiceCelda(3, QStringLiteral("NADA")).isValid());
    // Colours of the statuses: red at 0, green from 1; none for an empty cell or a grand total.
    const auto color = [](const QModelIndex &i) { return i.data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(color(modelo->index(1, 2, almacen)), QColor(0xF7, 0x92, 0x8C));
    EXPECT_EQ(color(modelo->index(1, 3, almacen)), QColor(0xB8, 0xFF, 0x9F));
    // This cell shows 50 and is green; the fraction 0.5 would have given status 0 and no colour.
    EXPECT_EQ(color(modelo->index(0, 2, almacen)), QColor(0xB8, 0xFF, 0x9F));
    EXPECT_FALSE(color(modelo->index(0, 1, almacen)).isValid());
    // A position's total is coloured like a cell, while the total row and the total column are
    // not.
    EXPECT_EQ(color(modelo->index(0, 3)), QColor(0xB8, 0xFF, 0x9F));
    EXPECT_FALSE(color(modelo->index(2, 3)).isValid());
    EXPECT_FALSE(color(modelo->index(1, 4, almacen)).isValid());
    EXPECT_TRUE(modelo->index(0, 2).data(ModeloPivote::RolEsTotal).toBool());
    EXPECT_FALSE(modelo->index(1, 2, almacen).data(ModeloPivote::RolEsTotal).toBool());
    EXPECT_TRUE(modelo->index(1, 4, almacen).data(ModeloPivote::RolEsGranTotal).toBool());
}

// A filter keeps the rows of its value only; its values are those of every row read.
TEST_F(ModeloPivoteTest, filterFieldsNarrowTheRows)
{
    llena({
        QStringLiteral("Supervisor|7|Vera|SEG|Seguridad|1|Básico"),
        QStringLiteral("Almacenista|3|Cruz|SEG|Seguridad|0|Experto"),
    });
    crea();
    EXPECT_EQ(modelo->valoresFiltro(0), (QStringList{QStringLiteral("Básico"), QStringLiteral("Experto")}));
    modelo->eligeFiltro(0, QStringLiteral("Experto"));
    // One position is left, plus the grand total.
    ASSERT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(fila(0), QStringLiteral("Almacenista|0.00%|0.00%"));
    // The choices still include the value filtered out, otherwise a user could not switch from one
    // value to another.
    EXPECT_EQ(modelo->valoresFiltro(0).size(), 2);
    modelo->eligeFiltro(0, QString());
    EXPECT_EQ(modelo->rowCount(), 3);
    // A value that the new rows lack is dropped.
    modelo->eligeFiltro(0, QStringLiteral("Experto"));
    llena({QStringLiteral("Supervisor|7|Vera|SEG|Seguridad|1|Básico")});
    modelo->carga(ds);
    // Were the old choice kept, no new row would match it and the table would come out empty.
    // Instead the one position and the total are shown.
    EXPECT_EQ(modelo->filtroElegido(0), QString());
    EXPECT_EQ(modelo->rowCount(), 2);
    llena({});
    modelo->carga(ds);
    // With no source rows there is not even a grand total row.
    EXPECT_EQ(modelo->rowCount(), 0);
}

// A share (courses taken): an employee's cell as a whole number, totals as percentages; the
// expanded table holds every employee under its position, each position's total and the grand total.
TEST_F(ModeloPivoteTest, shareSummaryAndExpandedTable)
{
    llena({
        QStringLiteral("Supervisor|7|Vera|C1|Curso uno|1|x"),
        QStringLiteral("Supervisor|8|Ríos|C1|Curso uno|0|x"),
        QStringLiteral("Supervisor|8|Ríos|C2|Curso dos|1|x"),
    });
    crea(ConfigPivote::Resumen::Proporcion);
    const QModelIndex sup = modelo->index(0, 0);
    EXPECT_EQ(fila(0, sup), QStringLiteral("7 :Vera||1|100.00%"));
    EXPECT_EQ(fila(1, sup), QStringLiteral("8 :Ríos|1|0|50.00%"));
    // Curso uno has 1 and 0, so 50%; Curso dos has a single 1, so 100%; all three rows together
    // give 2 of 3, or 66.67%.
    EXPECT_EQ(fila(0), QStringLiteral("Supervisor|100.00%|50.00%|66.67%"));
    const auto tabla = modelo->tablaExpandida();
    // One heading row, two employees, the position's total and the grand total.
    ASSERT_EQ(tabla.size(), 5u);
    QStringList lineas;
    for (const auto &f : tabla) {
        QStringList t;
        for (const QVariant &v : f) {
            t << v.toString();
        }
        lineas << t.join(QLatin1Char('|'));
    }
    // Unlike the tree, the table has separate columns for position and employee and repeats the
    // position on every line. With a single position, its total and the grand total carry the same
    // figures.
    EXPECT_EQ(lineas, (QStringList{
                          QStringLiteral("Puesto|Nombre Empleado|Curso dos|Curso uno|Total"),
                          QStringLiteral("Supervisor|7 :Vera||1|100.00%"),
                          QStringLiteral("Supervisor|8 :Ríos|1|0|50.00%"),
                          QStringLiteral("Supervisor Total||100.00%|50.00%|66.67%"),
                          QStringLiteral("Total||100.00%|50.00%|66.67%"),
                      }));
    // The cell shown as 1 is kept as a number, so whoever takes the table can calculate with it
    // instead of parsing text.
    EXPECT_EQ(tabla[1][3].typeId(), QMetaType::Double);
}

} // namespace cardo
