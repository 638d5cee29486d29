/*
 * Tests the SQL query screen at two levels: the static check that refuses a text by its wording,
 * and the form driven through its buttons against a server with the demo company. The fixture's
 * entra signs in, hands the session's company and rights to a DmReportes and builds the form on
 * top, so a test calls it before touching the form. From there a test types into the memo, clicks,
 * and reads the outcome from the grid, the history, the recorded dialogs and the server's call
 * count.
 */
#include "reportes/widgets/query_gral.h"

#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// Calls the static function without form or session. An empty result means the text may be sent;
// QString compares null and empty as equal, so the two aren't told apart here. Empty and blank
// texts pass too.
TEST(QueryGralRechazo, theClientRefusesWhatIsPlainlyNotOneSelect)
{
    const QString soporte = QString::fromUtf8("Comando no soportado.");
    const QString soloSelect = QString::fromUtf8("Script Inválido: Solo puede utilizar un comando SELECT.");
    // The check goes by words, not by SQL meaning: a keyword inside a quoted literal ('DELETE',
    // 'exec') or inside a column name (CB_TABLE) is enough for a refusal. Which of the two
    // messages comes out differs from text to text, so each row states its own.
    const struct
    {
        const char *texto;
        QString rechazo;
    } cases[] = {
        {"select cb_codigo from colabora", QString()},
        {"\n   \n  SELECT 1", QString()},
        {"", QString()},
        {"   ", QString()},
        {"-- comentario\nSELECT 1", soporte},
        {"WITH x AS (SELECT 1) SELECT * FROM x", soporte},
        {"SELECT 1;\nUPDATE EMPLEADO SET CB_SALARIO = 0", soporte},
        {"SELECT 1 FROM T WHERE X = 'DELETE'", soporte},
        {"select 1; drop table colabora", soloSelect},
        {"SELECT CB_TABLE FROM COLABORA", soloSelect},
        {"SELECT 1 FROM t; insert into t values (1)", soloSelect},
        {"select 1 from x where y = 'exec'", soloSelect},
        {"select update_x from t", soloSelect}, // the underscore splits the name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(QueryGral::rechazo(QString::fromUtf8(c.texto)), c.rechazo);
    }
}

// The screen against the stand-in server.
class QueryGralTest : public SesionEndToEndTest
{
protected:
    // Has to return void, since googletest's ASSERT_ macros leave the function with a plain
    // return.
    void entra(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-SQL"), false, true), LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        ContextoReportes c;
        // The lambdas ask the session at the moment of the call instead of copying its answer, so
        // the module follows whatever the session holds then.
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        dm = std::make_unique<DmReportes>(c);
        forma = std::make_unique<QueryGral>(*dm);
        forma->resize(900, 600);
        forma->show();
        ASSERT_TRUE(forma->doConnect());
        // Attached after the connection, it watches the grid's model through the later queries,
        // resets and clears of the test.
        tester = std::make_unique<QAbstractItemModelTester>(forma->grid()->tableModel());
    }
    void TearDown() override
    {
        // The test bodies install hooks that capture their local variables by reference; those are
        // gone by now, so the hook is dropped first. Then each object goes before the one it works
        // on: tester, form, data module, and the session last.
        setDialogoArchivoPrueba({});
        tester.reset();
        forma.reset();
        dm.reset();
        SesionEndToEndTest::TearDown();
    }

    void escribe(const char *sql) { forma->memo()->setPlainText(QString::fromUtf8(sql)); }

    // sqlite_master has a row for each table, index, view and trigger, so creating or dropping any
    // of these in the company's database moves the number.
    int tablas()
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))
            .toInt();
    }

    std::unique_ptr<DmReportes> dm;
    std::unique_ptr<QueryGral> forma;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(QueryGralTest, runsASelectKeepsItsHistoryAndItsFiles)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    // Lives to the end of the test. No box may appear before the refused statement, which is why
    // exactly one is expected there.
    DialogScript script;
    escribe("select cb_codigo, cb_ape_pat from colabora where cb_codigo <= 3 order by cb_codigo");
    forma->ejecutaBtn()->click();
    ASSERT_TRUE(script.shown().empty()) << script.shown().front().mensaje.toStdString();
    DataSetTableModel *modelo = forma->grid()->tableModel();
    EXPECT_EQ(modelo->rowCount(), 3);
    // The statement was typed in lower case, yet the column's title is expected in upper case.
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(modelo->index(0, 0).data().toString(), QStringLiteral("1"));
    testing::capturaSiSePide(forma.get(), QStringLiteral("query_gral"));

    // The same statement twice is one entry; the arrows walk the history.
    forma->ejecutaBtn()->click();
    EXPECT_EQ(forma->historia().size(), 1u);
    EXPECT_FALSE(forma->anteriorBtn()->isEnabled());
    EXPECT_FALSE(forma->siguienteBtn()->isEnabled());
    escribe("SELECT COUNT(*) AS CUANTOS FROM COLABORA");
    forma->ejecutaBtn()->click();
    EXPECT_EQ(forma->historia().size(), 2u);
    EXPECT_TRUE(forma->anteriorBtn()->isEnabled());
    EXPECT_FALSE(forma->siguienteBtn()->isEnabled());
    forma->anteriorBtn()->click();
    EXPECT_TRUE(forma->memo()->toPlainText().startsWith(QStringLiteral("select cb_codigo")));
    EXPECT_FALSE(forma->anteriorBtn()->isEnabled()) << "on the first entry";
    EXPECT_TRUE(forma->siguienteBtn()->isEnabled());
    forma->siguienteBtn()->click();
    // Positions count from 0, so 1 is the second of the two entries.
    EXPECT_EQ(forma->listaActiva(), 1);
    // A refused statement goes into the history too, and nothing goes to the server.
    const int llamadas = forwarder->cuenta("GetQueryGral");
    escribe("SELECT 1; DROP TABLE COLABORA");
    script.answer(mrOk);
    forma->ejecutaBtn()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().back().titulo, QStringLiteral("Consultas por SQL"));
    EXPECT_EQ(script.shown().back().mensaje,
              QString::fromUtf8("Script Inválido: Solo puede utilizar un comando SELECT."));
    EXPECT_EQ(forwarder->cuenta("GetQueryGral"), llamadas);
    EXPECT_EQ(forma->historia().size(), 3u);

    // ".SQL" files: saved as typed and read back; a cancelled dialog changes nothing.
    testing::TempDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("Consulta.SQL"));
    std::vector<PedidoArchivo> pedidos;
    // The same answer serves saving and opening: accepted, with one path. What the save button
    // writes is therefore what the open button reads back.
    setDialogoArchivoPrueba([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return RespuestaArchivo{true, archivo, 1};
    });
    escribe("SELECT CB_NOMBRES\nFROM COLABORA");
    forma->guardaBtn()->click();
    EXPECT_EQ(carpeta.readFile(QStringLiteral("Consulta.SQL")),
              QByteArray("SELECT CB_NOMBRES\nFROM COLABORA"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].extension, QStringLiteral("SQL"));
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Archivo de SQL|*.SQL|Otros|*.*"));
    // Just the ending is compared, which leaves room for a folder before the name.
    EXPECT_TRUE(pedidos[0].nombre.endsWith(QStringLiteral("Query1")));
    forma->nuevoBtn()->click();
    EXPECT_TRUE(forma->memo()->toPlainText().isEmpty());
    // A new query drops the columns of the last result as well, not merely its rows.
    EXPECT_EQ(forma->grid()->tableModel()->columnCount(), 0);
    forma->abreBtn()->click();
    EXPECT_EQ(forma->memo()->toPlainText(), QStringLiteral("SELECT CB_NOMBRES\nFROM COLABORA"));
    setDialogoArchivoPrueba([](const PedidoArchivo &) { return RespuestaArchivo{}; });
    // Differs from the file's content, so an unwanted read would show in the memo.
    escribe("SELECT 2");
    forma->abreBtn()->click();
    EXPECT_EQ(forma->memo()->toPlainText(), QStringLiteral("SELECT 2"));
}

// What passes the client's list is the server's to decide: several statements, SELECT ... INTO, an
// attached database, a pragma, and a query beyond the caps are refused there and change nothing.
TEST_F(QueryGralTest, theServerDecidesWhatTheClientLetsThrough)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const int antes = tablas();
    // The last query has no end of its own: N yields 1, 2, 3 and so on without a condition, so a
    // cap has to stop it. It sits inside a FROM because a text beginning with WITH is already
    // refused by the client.
    const struct
    {
        const char *sql;
        const char *mensaje;
    } cases[] = {
        {"SELECT 1; SELECT 2", "consulta"},
        {"SELECT * INTO COPIA FROM COLABORA", "consulta"},
        {"SELECT 1; ATTACH DATABASE '/tmp/x.db' AS x", "consulta"},
        {"SELECT 1; PRAGMA writable_schema = 1", "consulta"},
        {"SELECT A.X FROM (WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N) SELECT X FROM N) "
         "A",
         "agregue condiciones"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        // Without this the box checked below could come from the client's own refusal.
        ASSERT_EQ(QueryGral::rechazo(QString::fromUtf8(c.sql)), QString()) << "the client lets it through";
        // A new script per case starts with no boxes, so the count of one belongs to this
        // statement.
        DialogScript script;
        script.answer(mrOk);
        escribe(c.sql);
        forma->ejecutaBtn()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(
            script.shown()[0].mensaje.startsWith(QString::fromUtf8("Error al ejecutar la consulta.")));
        EXPECT_TRUE(script.shown()[0].mensaje.contains(QString::fromUtf8(c.mensaje)))
            << script.shown()[0].mensaje.toStdString();
        EXPECT_EQ(tablas(), antes);
    }
}

// The static check sees just the text, which is acceptable here; the refusal for lack of the right
// arrives as the server's error, and the grid stays without rows.
TEST_F(QueryGralTest, withoutRight133TheServerRefusesTheQuery)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DialogScript script;
    script.answer(mrOk);
    escribe("SELECT CB_CODIGO FROM COLABORA");
    forma->ejecutaBtn()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.contains(QString::fromUtf8("No tiene derecho a la Consulta SQL")))
        << script.shown()[0].mensaje.toStdString();
    EXPECT_EQ(forma->grid()->tableModel()->rowCount(), 0);
    testing::capturaSiSePide(forma.get(), QStringLiteral("query_gral_sin_derecho"));
}

} // namespace cardo
