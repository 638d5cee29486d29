/*
 * Runs BorradorSua against a real SQLite file and compares the rows that are left. The fixture
 * writes four small tables through one Qt connection, the deleter reaches the same file through
 * ODBC, and another Qt connection reads the remaining IDs back as one line of text. The tests
 * cover what each choice deletes, that a failed delete changes nothing, which message a refusal
 * carries, and how values are placed in the connection text.
 */
#include "foundation/error.h"
#include "imss/borrador_sua.h"

#include "test_support/temp_dir.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace cardo {

// A SUA database with the four tables the cleaner touches, as a SQLite file reached through the
// SQLite ODBC driver. Rows carry an ID so that what remains reads as one text per table.
class BorradorSuaFixture : public testing::Test
{
protected:
    // The registration whose rows are to go. The sample rows of Z0000000009 reuse its worker
    // numbers, so a delete that matched by number alone would show up as a missing row.
    static constexpr const char *kPatron = "Y5412345101";

    void SetUp() override
    {
        // The dates straddle the edges of March 2021: m1 on the 31st is inside, m2 on 1 April is
        // outside. m3 and m4 share folio F1 across two months, m5 is the one movement of type 01,
        // and m7 with F2 lies wholly in February.
        ejecuta({
            "CREATE TABLE ASEGURA (ID TEXT, REG_PATR TEXT, NUM_AFIL TEXT)",
            "CREATE TABLE AFILIACION (ID TEXT, REG_PATR TEXT, NUM_AFIL TEXT)",
            "CREATE TABLE MOVTOS (ID TEXT, REG_PATR TEXT, NUM_AFIL TEXT, TIP_MOVS TEXT, FEC_INIC DATE, "
            "FOL_INC TEXT)",
            "CREATE TABLE INCAPACIDADES (ID TEXT, REG_PAT TEXT, NUM_AFI TEXT, FOL_INC TEXT)",
            "INSERT INTO ASEGURA VALUES ('a1', 'Y5412345101', '111'), ('a2', 'Z0000000009', '111')",
            "INSERT INTO AFILIACION VALUES ('f1', 'Y5412345101', '111'), ('f2', 'Z0000000009', '111')",
            "INSERT INTO MOVTOS VALUES "
            "('m1', 'Y5412345101', '111', '07', '2021-03-31', ''),"
            "('m2', 'Y5412345101', '111', '07', '2021-04-01', ''),"
            "('m3', 'Y5412345101', '222', '12', '2021-03-10', 'F1'),"
            "('m4', 'Y5412345101', '222', '12', '2021-04-05', 'F1'),"
            "('m5', 'Y5412345101', '222', '01', '2021-03-05', ''),"
            "('m6', 'Z0000000009', '111', '07', '2021-03-15', ''),"
            "('m7', 'Y5412345101', '333', '12', '2021-02-20', 'F2')",
            "INSERT INTO INCAPACIDADES VALUES ('i1', 'Y5412345101', '222', 'F1'),"
            "('i2', 'Y5412345101', '333', 'F2'), ('i3', 'Z0000000009', '222', 'F1')",
        });
    }

    // SetUp runs once per test, so a test that loops over several deletes calls this to start each
    // round from the full rows.
    void SetUpTablasDeNuevo()
    {
        ejecuta({"DROP TABLE IF EXISTS ASEGURA", "DROP TABLE IF EXISTS AFILIACION",
                 "DROP TABLE IF EXISTS MOVTOS", "DROP TABLE IF EXISTS INCAPACIDADES"});
        SetUp();
    }

    QString archivo() const { return dir.filePath(QStringLiteral("SUA.MDB")); }

    // Returns void because ASSERT_TRUE can only be used in a function without a result.
    void ejecuta(const std::vector<const char *> &sentencias)
    {
        const QString nombre = QStringLiteral("fixture_sua");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(archivo());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char *sql : sentencias) {
                ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
            }
        }
        // Qt wants no QSqlDatabase or QSqlQuery alive on a connection when it is removed; the
        // inner block above destroys both first.
        QSqlDatabase::removeDatabase(nombre);
    }

    // The IDs left in each table, "ASEGURA:a1,a2 AFILIACION:... MOVTOS:... INCAPACIDADES:...".
    QString quedan()
    {
        QStringList partes;
        const QString nombre = QStringLiteral("fixture_sua_lee");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(archivo());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char *tabla : {"ASEGURA", "AFILIACION", "MOVTOS", "INCAPACIDADES"}) {
                QStringList ids;
                // The order by ID makes the text comparable whatever order the rows are stored in;
                // an emptied table leaves just its name and the colon.
                q.exec(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(QString::fromLatin1(tabla)));
                while (q.next()) {
                    ids << q.value(0).toString();
                }
                partes << QString::fromLatin1(tabla) + QLatin1Char(':') + ids.join(QLatin1Char(','));
            }
        }
        QSqlDatabase::removeDatabase(nombre);
        return partes.join(QLatin1Char(' '));
    }

    BorradorSua borrador() const
    {
        return BorradorSua({QStringLiteral("Driver={SQLite3};Database=%1"), QString()});
    }

    // March 2021 is fixed here, and the folder is passed rather than the file, which must be
    // called SUA.MDB inside it.
    BorradoSua datos(bool empleados, BorrarMovimSUA movimientos) const
    {
        return BorradoSua{QString::fromLatin1(kPatron), empleados, movimientos, dir.path(), 2021, 3};
    }

    static constexpr const char *kTodo = "ASEGURA:a1,a2 AFILIACION:f1,f2 MOVTOS:m1,m2,m3,m4,m5,m6,m7 "
                                         "INCAPACIDADES:i1,i2,i3";

    testing::TempDir dir;
};

TEST_F(BorradorSuaFixture, eachChoiceDeletesItsRowsAndKeepsTheOthers)
{
    // With bsMes, m3 falls in March and takes its folio F1 along: i1 goes, and so does m4 although
    // it is dated in April. With bsTodo the month does not matter, yet m5 and all of INCAPACIDADES
    // stay. Deleting employees removes every row of the registration, m5 included, even though
    // bsMes is passed.
    const struct
    {
        const char *nombre;
        bool empleados;
        BorrarMovimSUA movimientos;
        const char *quedan;
    } casos[] = {
        {"empleados (sin mirar el mes)", true, BorrarMovimSUA::bsMes,
         "ASEGURA:a2 AFILIACION:f2 MOVTOS:m6 INCAPACIDADES:i3"},
        {"todos los movimientos", false, BorrarMovimSUA::bsTodo,
         "ASEGURA:a1,a2 AFILIACION:f1,f2 MOVTOS:m5,m6 INCAPACIDADES:i1,i2,i3"},
        {"solo lo del mes", false, BorrarMovimSUA::bsMes,
         "ASEGURA:a1,a2 AFILIACION:f1,f2 MOVTOS:m2,m5,m6,m7 INCAPACIDADES:i2,i3"},
        {"nada", false, BorrarMovimSUA::bsNinguno, kTodo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUpTablasDeNuevo();
        ASSERT_EQ(quedan(), QString::fromLatin1(kTodo));
        borrador().borrar(datos(c.empleados, c.movimientos));
        EXPECT_EQ(quedan(), QString::fromLatin1(c.quedan));
    }
}

TEST_F(BorradorSuaFixture, aFailureMidwayLeavesTheDatabaseAsItWas)
{
    // The trigger fires for each row deleted from INCAPACIDADES. ABORT undoes just the failing
    // statement in SQLite, so deletes already made in the other tables come back only if the whole
    // transaction is rolled back.
    ejecuta({"CREATE TRIGGER solo_lectura BEFORE DELETE ON INCAPACIDADES BEGIN "
             "SELECT RAISE(ABORT, 'base de datos de solo lectura'); END"});
    // Both choices delete from INCAPACIDADES and so reach the trigger. The tables are not rebuilt
    // between rounds, as the first must leave them whole.
    for (const bool empleados : {true, false}) {
        SCOPED_TRACE(empleados);
        try {
            borrador().borrar(datos(empleados, BorrarMovimSUA::bsMes));
            ADD_FAILURE() << "no falló";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("solo lectura")))
                << error.message().toStdString();
        }
        EXPECT_EQ(quedan(), QString::fromLatin1(kTodo));
    }
}

TEST_F(BorradorSuaFixture, refusesBeforeConnectingWithTheUsersMessage)
{
    // The first case has a blank registration and a missing folder at once; expecting the
    // registration message fixes the order of the checks. Two spaces count as blank.
    const struct
    {
        const char *nombre;
        QString patron;
        QString carpeta;
        QString mensaje;
    } casos[] = {
        {"registro en blanco", QStringLiteral("  "), QStringLiteral("/no/existe"),
         QString::fromUtf8("El Registro Patronal a borrar en SUA no puede quedar vacío")},
        {"sin carpeta", QString::fromLatin1(kPatron), QStringLiteral("/no/existe"),
         QStringLiteral("El Directorio %1 No Existe")
             .arg(QDir::toNativeSeparators(QStringLiteral("/no/existe")))},
        {"sin base de datos", QString::fromLatin1(kPatron), dir.filePath(QStringLiteral("vacia")),
         QStringLiteral("El Archivo De Datos De SUA No Existe")},
    };
    // Makes the third folder exist but without SUA.MDB, so that the missing file is reported and
    // not the folder.
    QDir(dir.path()).mkdir(QStringLiteral("vacia"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        BorradoSua d = datos(true, BorrarMovimSUA::bsNinguno);
        d.patron = c.patron;
        d.path = c.carpeta;
        try {
            borrador().borrar(d);
            ADD_FAILURE() << "no falló";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), c.mensaje);
        }
    }
    EXPECT_EQ(quedan(), QString::fromLatin1(kTodo));
}

TEST(BorradorSua, theConnectionTextKeepsEachValueInsideItsAttribute)
{
    // Inside braces a closing brace is doubled and a semicolon is plain text. The %2 within the
    // file name must survive as it is, not be replaced by the password.
    EXPECT_EQ(BorradorSua::cadenaConexion(QStringLiteral("Driver={X};DBQ={%1};PWD={%2}"),
                                          QStringLiteral("/sua/a;b}%2.mdb"), QStringLiteral("c}l;ave")),
              QStringLiteral("Driver={X};DBQ={/sua/a;b}}%2.mdb};PWD={c}}l;ave}"));
    EXPECT_EQ(BorradorSua::cadenaConexion(QStringLiteral("Driver={X};Database=%1"),
                                          QStringLiteral("/sua/SUA.MDB"), QString()),
              QStringLiteral("Driver={X};Database=/sua/SUA.MDB"));
    // Without braces a semicolon would end the value and start another attribute, so the text is
    // refused with an Error.
    EXPECT_THROW(BorradorSua::cadenaConexion(QStringLiteral("Driver={X};Database=%1;PWD=%2"),
                                             QStringLiteral("/sua/SUA.MDB"), QStringLiteral("x;DRIVER=otro")),
                 Error);
}

} // namespace cardo
