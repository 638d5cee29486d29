/*
 * Checks the import-list operations at two levels: their table against the rows the client reads,
 * and the static functions that turn text lines into packets. The parse and list tests flatten
 * whole packets to text with one helper, so column names, column order and row order all count in
 * the comparison. The employee number read from a line is checked through both packets and then on
 * its own with edge cases.
 */
#include "appserver/procesos/listas_importacion.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/tests/appserver_test_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <gtest/gtest.h>

#include <set>

namespace cardo {

// Every row of a packet, its fields joined with "|".
QStringList listasImportacionTestRenglones(const QByteArray &packet)
{
    ClientDataSet ds;
    ds.setData(packet);
    QStringList renglones;
    QStringList nombres;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        nombres << ds.fieldAt(i).fieldName();
    }
    // The names go in before the rows, so a packet without rows still yields one entry.
    renglones << nombres.join(u'|');
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            valores << ds.fieldAt(i).asString();
        }
        renglones << valores.join(u'|');
    }
    return renglones;
}

// Each operation names a row of the client's table that carries lines and, for a parse, the
// error count the answer gives back; none is listed twice nor among the process operations.
TEST(ListasImportacionTabla, everyOperationMatchesTheClientsRow)
{
    std::set<std::pair<int, QString>> vistas;
    for (const OperacionListaImportacion &fila : ListasImportacion::operaciones()) {
        SCOPED_TRACE(fila.operacion);
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente({fila.modulo, fila.operacion, 0});
        // Stops the test here on a missing row, because the checks below dereference the pointer.
        ASSERT_NE(cliente, nullptr);
        EXPECT_TRUE(vistas.insert({int(fila.modulo), QLatin1String(fila.operacion)}).second);
        EXPECT_EQ(ProcesosHandlers::busca(fila.modulo, QLatin1String(fila.operacion)), nullptr);
        bool lista = false;
        bool errores = false;
        for (const RequestMember &member : cliente->members) {
            // Either member name counts as carrying the lines; the flag stays true once one is
            // found.
            lista =
                lista || member.name == QLatin1String("ListaASCII") || member.name == QLatin1String("Lista");
            errores = errores || member.name == QLatin1String("ErrorCount");
        }
        EXPECT_TRUE(lista);
        // Compared for equality, so an operation that is not a parse fails if its request has an
        // ErrorCount.
        EXPECT_EQ(errores, fila.tipo == TipoListaImportacion::Analiza);
        EXPECT_EQ(cliente->reply, fila.tipo == TipoListaImportacion::Analiza ? ReplyShape::OutParameters
                                                                             : ReplyShape::FunctionValue);
    }
}

TEST(ListasImportacion, parseMarksOnlyBlankLinesAndCountsThem)
{
    // Starts at -1 to show that the parse sets the count instead of adding to it: two errors added
    // to -1 would give 1.
    int errores = -1;
    const QStringList renglones = listasImportacionTestRenglones(ListasImportacion::analiza(
        appserverTestLineas({QStringLiteral("12,20260301,A"), QString(), QStringLiteral("   "),
                             QStringLiteral("x,1"), QString::fromUtf8(" 7 ,Peña")}),
        errores));
    // The empty line and the line of three spaces make 2. "x,1" has no employee number, yet it is
    // no error and keeps code 0.
    EXPECT_EQ(errores, 2);
    // RENGLON counts from 1, and TEXTO keeps the line as it came: " 7 ,Peña" gives code 7 with its
    // spaces still in the text.
    EXPECT_EQ(renglones, (QStringList{
                             QStringLiteral("RENGLON|CB_CODIGO|TEXTO|NUM_ERROR|DESC_ERROR"),
                             QStringLiteral("1|12|12,20260301,A|0|"),
                             QString::fromUtf8("2|0||1|Renglón vacío"),
                             QString::fromUtf8("3|0|   |1|Renglón vacío"),
                             QStringLiteral("4|0|x,1|0|"),
                             QString::fromUtf8("5|7| 7 ,Peña|0|"),
                         }));

    errores = -1;
    EXPECT_EQ(listasImportacionTestRenglones(ListasImportacion::analiza(appserverTestLineas({}), errores)),
              QStringList{QStringLiteral("RENGLON|CB_CODIGO|TEXTO|NUM_ERROR|DESC_ERROR")});
    EXPECT_EQ(errores, 0);
}

TEST(ListasImportacion, importListGivesBackItsRowsWithTheEmployeeNumber)
{
    // Parsed rows keep their number; rows without one get it from their first text field.
    int errores = 0;
    const QByteArray analizado = ListasImportacion::analiza(
        appserverTestLineas({QStringLiteral("5,a"), QStringLiteral("b")}), errores);
    EXPECT_EQ(listasImportacionTestRenglones(ListasImportacion::lista(analizado)),
              listasImportacionTestRenglones(analizado));
    // For plain lines the text before the first comma decides: "31,x" gives 31, while "nombre,32"
    // gives 0 although a number follows.
    EXPECT_EQ(listasImportacionTestRenglones(ListasImportacion::lista(
                  appserverTestLineas({QStringLiteral("31,x"), QStringLiteral("nombre,32")}))),
              (QStringList{QStringLiteral("Renglon|CB_CODIGO"), QStringLiteral("31,x|31"),
                           QStringLiteral("nombre,32|0")}));
}

TEST(ListasImportacion, employeeNumberOfALine)
{
    // The first field must be a whole integer once trimmed. "1.5" and a number too large for an
    // int both give 0, as an empty line does, but a negative number is accepted.
    const struct
    {
        const char *linea;
        int codigo;
    } cases[] = {
        {"15,a", 15}, {" 15 ,a", 15}, {"15", 15},           {"", 0},
        {"a,15", 0},  {"1.5,x", 0},   {"99999999999,x", 0}, {"-3,x", -3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.linea);
        EXPECT_EQ(ListasImportacion::codigoDeLinea(QString::fromLatin1(c.linea)), c.codigo);
    }
}

} // namespace cardo
