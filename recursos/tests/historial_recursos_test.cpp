#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/recursos/historial_handlers.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "recursos/tests/recursos_test_support.h"

namespace cardo {

// The generic history write against the stand-in server: the loans history of the active
// employee, whose deletions are written at once under its history number.
class HistorialRecursosTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        for (const char *referencia : {"A-1", "A-2"}) {
            sqlExec(
                demo(),
                QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_MONTO, PR_SALDO) "
                               "VALUES (4, 'A', ?, 1500, 1500)"),
                {QString::fromLatin1(referencia)});
        }
    }

    // The loans of employee 4 (who has no others) as the history holds them.
    void cargaPrestamos(VelaClientDataSet &ds)
    {
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), 4}};
        const TableDef *tabla = HistorialHandlers::catalogo().find(QStringLiteral("PRESTAMO"));
        ASSERT_NE(tabla, nullptr);
        ds.close();
        ds.setData(DataSetOperations::readTable(demo(), *tabla, read));
    }
};

// A deletion reaches the server under the loans' history number; a post that left nothing
// pending makes no call; a number the server writes no history under is refused with its number.
TEST_F(HistorialRecursosTest, deletionsAreWrittenUnderTheHistoryNumber)
{
    VelaClientDataSet &ds = dm->cdsHisPrestamos();
    cargaPrestamos(ds);
    ASSERT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.locate(QStringLiteral("PR_REFEREN"), QStringLiteral("A-1")));
    ds.deleteRecord();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = 4")), 1);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PR_REFEREN FROM PRESTAMO WHERE CB_CODIGO = 4")),
              QStringLiteral("A-2"));
    EXPECT_NO_THROW(dm->cdsHistorialAfterPost(ds));

    // The scheduled courses' history with rows of the loans' shape: only its number matters here.
    VelaClientDataSet &cursos = dm->cdsHisCursosProg();
    cursos.setIndexFieldNames(QString());
    cargaPrestamos(cursos);
    cursos.first();
    try {
        cursos.deleteRecord();
        FAIL() << "the scheduled courses' history was written";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("el historial 1 no se graba")))
            << e.message().toStdString();
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = 4")), 1);
}

} // namespace cardo
