/*
 * Checks, with no server running, that the catalogue descriptors agree with the table catalog, and
 * that cambiaOrden renumbers a list correctly. The second test builds its own table in an SQLite
 * database in memory and passes its definition through ListaOrdenada.
 */
#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/sql_exec.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace cardo {

// Every catalogue number that GrabaCatalogo writes names a table of the module's catalog and a
// rights entry: no write goes unchecked.
TEST(CatalogosGrabables, everyWritableCatalogueHasItsTableAndRightsEntry)
{
    int grabables = 0;
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        // A null answer means that the number is not writable; such a catalogue is skipped and
        // needs neither table nor right here.
        const DescriptorCatalogo *g = CatalogosModule::catalogoGrabable(d.numero);
        if (g == nullptr) {
            continue;
        }
        ++grabables;
        SCOPED_TRACE(g->dataSet);
        EXPECT_EQ(g->numero, d.numero);
        EXPECT_NE(CatalogosModule::catalogo().find(QString::fromLatin1(g->tabla)), nullptr);
        EXPECT_GT(g->derecho, 0);
    }
    // Keeps the loop from passing by skipping every descriptor.
    EXPECT_GE(grabables, 3);
    // The positions are the one catalogue written under number 0.
    EXPECT_EQ(CatalogosModule::catalogoGrabable(0), &descriptorCatalogo(Cds::Puestos));
    EXPECT_EQ(CatalogosModule::catalogoGrabable(-1), nullptr);
    EXPECT_EQ(CatalogosModule::catalogoGrabable(9999), nullptr);
}

// A move renumbers the list from 1 without gaps and leaves the rows of other lists alone; a
// place outside the list is refused and changes nothing.
TEST(CatalogosOrden, cambiaOrdenKeepsTheListWithoutGaps)
{
    // A random name keeps this connection apart from others in the process. The inner block
    // destroys the database handle and its queries before removeDatabase, which needs the
    // connection to be out of use.
    const QString conexion = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        TableDef t;
        t.name = QStringLiteral("SECCION_CAMPO");
        t.columns = {columna("DT_CODIGO", FieldType::String, 6, true),
                     columna("DF_CAMPO", FieldType::String, 10, true),
                     columna("DF_ORDEN", FieldType::Integer, 0, true)};
        t.key = QStringList{QStringLiteral("DT_CODIGO"), QStringLiteral("DF_CAMPO")};
        CatalogosModule::ListaOrdenada lista;
        // The list keeps a pointer to t, so t must live as long as lista is used.
        lista.tabla = &t;
        lista.campoOrden = QStringLiteral("DF_ORDEN");
        lista.grupo = {{QStringLiteral("DT_CODIGO"), QStringLiteral("S1")}};
        // Gives a section as one text of field and number in list order: "A2B5C6D9" is A at 2, B
        // at 5, C at 6 and D at 9.
        const auto orden = [&db](const char *seccion) {
            QString campos;
            QSqlQuery q =
                sqlExec(db,
                        QStringLiteral("SELECT DF_CAMPO, DF_ORDEN FROM SECCION_CAMPO WHERE DT_CODIGO = ? "
                                       "ORDER BY DF_ORDEN"),
                        {QString::fromLatin1(seccion)});
            while (q.next()) {
                campos += q.value(0).toString() + q.value(1).toString();
            }
            return campos;
        };
        // actual and nuevo are places in the list, not stored numbers. In 2 to 3 the second row is
        // B, stored as 5, and it lands after C: A1C2B3D4. The move 3 to 3 shifts nothing yet still
        // closes the gaps, while 0 and 5 lie outside the four places.
        const struct
        {
            int actual;
            int nuevo;
            const char *despues; // empty: refused
        } casos[] = {
            {2, 3, "A1C2B3D4"}, {2, 1, "B1A2C3D4"}, {1, 4, "B1C2D3A4"}, {4, 1, "D1A2B3C4"},
            {3, 3, "A1B2C3D4"}, {0, 1, ""},         {1, 5, ""},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(std::to_string(c.actual) + " -> " + std::to_string(c.nuevo));
            // Rebuilt for each case, so that no move starts from the result of the one before.
            sqlExec(db, QStringLiteral("DROP TABLE IF EXISTS SECCION_CAMPO"));
            // SQLite checks UNIQUE row by row, so a renumbering that gives two rows of a section
            // the same number even for a moment fails here.
            sqlExec(db, QStringLiteral(
                            "CREATE TABLE SECCION_CAMPO (DT_CODIGO TEXT NOT NULL, DF_CAMPO TEXT NOT NULL, "
                            "DF_ORDEN INTEGER NOT NULL, PRIMARY KEY (DT_CODIGO, DF_CAMPO), "
                            "UNIQUE (DT_CODIGO, DF_ORDEN))"));
            // A list with gaps, and another list with the same numbers.
            sqlExec(db, QStringLiteral(
                            "INSERT INTO SECCION_CAMPO VALUES ('S1','A',2), ('S1','B',5), ('S1','C',6), "
                            "('S1','D',9), ('S2','A',1), ('S2','B',2)"));
            if (*c.despues == '\0') {
                EXPECT_ANY_THROW(CatalogosModule::cambiaOrden(db, lista, c.actual, c.nuevo));
                // The gaps must survive a refusal, which shows that not even the renumbering was
                // done.
                EXPECT_EQ(orden("S1"), QStringLiteral("A2B5C6D9"));
            } else {
                CatalogosModule::cambiaOrden(db, lista, c.actual, c.nuevo);
                EXPECT_EQ(orden("S1"), QString::fromLatin1(c.despues));
            }
            EXPECT_EQ(orden("S2"), QStringLiteral("A1B2"));
        }
    }
    QSqlDatabase::removeDatabase(conexion);
}

} // namespace cardo
