/*
 * Exercises the payroll calls for calculation, receipt numbering, period definition, concept
 * tracing and employee lists through the client API, and judges them by what they leave in the
 * database. Parameters are gathered in a VelaParams and sent through an API singleton; the result
 * is then read back with direct SQL, not taken from the client's word. The row count of PROCESO,
 * taken before and after a call, tells a recorded process from a refused one. Within a test the
 * steps build on one another's rows, so their order matters: renumbering needs the folios written
 * before it, and the message check needs the definition of weeks to be the latest process.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "nomina/tests/nomina_test_support.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/procesos/tipos_calculo.h"

#include <QDate>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cardo {

// What the stand-in does with the payroll processes of the period: it computes nothing, but
// checks the rights and the texts it is sent and leaves the rows the client depends on.
class ProcesosPeriodoNominaTest : public NominaEndToEndTest
{
protected:
    // Counts the whole table, whatever the process or its outcome. The tests therefore compare it
    // with an earlier reading and don't rely on an absolute number.
    int procesos() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")); }

    // "employee=folio" of the period's payrolls in that series, by employee.
    QStringList folios(int serie)
    {
        // This local list hides the inherited filas() helper inside the method. The series goes
        // into the column name through arg(), because a column name can't be a bound value, while
        // the year is bound.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT CB_CODIGO, NO_FOLIO_%1 FROM NOMINA WHERE PE_YEAR = ? AND "
                                   "PE_TIPO = 1 AND PE_NUMERO = 3 ORDER BY CB_CODIGO")
                        .arg(serie),
                    {periodo.year});
        while (q.next()) {
            filas << q.value(0).toString() + u'=' + q.value(1).toString();
        }
        return filas;
    }

    // Adds the filter texts and then lets activos() complete the same parameters. With no range
    // given the call reaches the three employees of the numbering test; a range narrows it through
    // RangoLista, where @TABLA stands in for the table name.
    void filtros(VelaParams &p, const QString &rango = QString())
    {
        p.addString(QStringLiteral("RangoLista"), rango);
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        activos(p);
    }
};

// The calculation kind's bit of right 86 decides on the server, whatever the client checked.
TEST_F(ProcesosPeriodoNominaTest, aCalculationKindWithoutItsBitIsRefused)
{
    // The group's value for this right is 2, so the loop below expects success just for the rows
    // whose bit equals 2 and a refusal for the others.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   kDerechoCalcularNomina, 2);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    for (const TipoCalculoNomina &fila : kTiposCalculoNomina) {
        SCOPED_TRACE(fila.texto);
        VelaParams p;
        filtros(p);
        p.addInteger(QStringLiteral("TipoCalculo"), fila.tipo);
        // Read again on each pass, since an accepted kind adds a row and would make a count taken
        // before the loop stale.
        const int antes = procesos();
        if (fila.bit == 2) {
            APIClienteDCalcNomina::getSingleton().calculaNomina(demoUsuario(), p.varValues());
            EXPECT_EQ(procesos(), antes + 1);
            continue;
        }
        // A try block is used in place of EXPECT_THROW because the message must also name the
        // refused kind. ADD_FAILURE doesn't throw, so after a wrong acceptance the process count
        // below is still checked.
        try {
            APIClienteDCalcNomina::getSingleton().calculaNomina(demoUsuario(), p.varValues());
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(
                e.message().contains(QString::fromUtf8("No Tiene Derecho para Calcular Nómina como %1")
                                         .arg(QString::fromUtf8(fila.texto))))
                << e.message().toStdString();
        }
        // The right has to be checked before the process is recorded: a refusal that came later
        // would leave a row here.
        EXPECT_EQ(procesos(), antes);
    }
    VelaParams fuera;
    filtros(fuera);
    fuera.addInteger(QStringLiteral("TipoCalculo"), 7);
    EXPECT_THROW(APIClienteDCalcNomina::getSingleton().calculaNomina(demoUsuario(), fuera.varValues()),
                 Error);
}

// Numbering writes the series' folios in its order for the employees of the filter; renumbering
// moves a block; a sort field outside the allow-list is refused with nothing recorded.
TEST_F(ProcesosPeriodoNominaTest, numberingWritesTheFoliosOfTheSeriesInItsOrder)
{
    // The net amounts are chosen so that their order differs from that of the employee numbers.
    // Descending, 300, 200 and 100 give employees 2, 3 and 1, hence folios 500, 501 and 502;
    // numbering by employee would give another result.
    for (const auto &[empleado, neto] : {std::pair{1, 100.0}, std::pair{2, 300.0}, std::pair{3, 200.0}}) {
        sqlExec(demo(),
                QStringLiteral(
                    "UPDATE NOMINA SET NO_NETO = ? WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 3 "
                    "AND CB_CODIGO = ?"),
                {neto, periodo.year, empleado});
    }
    VelaParams p;
    filtros(p);
    p.addInteger(QStringLiteral("Folio"), 1);
    p.addInteger(QStringLiteral("FolioInicial"), 500);
    p.addString(QStringLiteral("Formula"), QStringLiteral("NO_NETO"));
    // The employee number comes second to settle equal net amounts. No two amounts are equal here,
    // so the first field alone decides.
    p.addString(QStringLiteral("Orden"), QStringLiteral("NOMINA.NO_NETO DESC ,COLABORA.CB_CODIGO"));
    APIClienteNomina::getSingleton().foliarRecibos(demoAdmin(), p.varValues());
    EXPECT_EQ(folios(1),
              (QStringList{QStringLiteral("1=502"), QStringLiteral("2=500"), QStringLiteral("3=501")}));
    // The series also keeps its first and last folio: three receipts from 500 end at 500 + 3 - 1 =
    // 502.
    EXPECT_EQ(filas(QStringLiteral("SELECT FL_INICIAL, FL_FINAL FROM FOLIO_REC WHERE FL_CODIGO = 1")),
              QStringList{QStringLiteral("500|502")});

    // Only the employees of the range.
    VelaParams rango;
    // Employee 2 is left out and must not use up a number: 1 gets 10, 3 gets 11 and 2 stays at 0.
    // Series 2 is used so that the folios of series 1 remain for the renumbering below.
    filtros(rango, QStringLiteral("(@TABLA.CB_CODIGO in ( 1,3 ))"));
    rango.addInteger(QStringLiteral("Folio"), 2);
    rango.addInteger(QStringLiteral("FolioInicial"), 10);
    rango.addString(QStringLiteral("Orden"), QStringLiteral("CB_CODIGO"));
    APIClienteNomina::getSingleton().foliarRecibos(demoAdmin(), rango.varValues());
    EXPECT_EQ(folios(2),
              (QStringList{QStringLiteral("1=10"), QStringLiteral("2=0"), QStringLiteral("3=11")}));

    // The block 500 to 501 moves to start at 700, keeping its inner order: 500 becomes 700 and 501
    // becomes 701. Employee 1 holds 502, just outside the block, and keeps it. The series travels
    // as text in this call, whereas foliarRecibos takes it as an integer.
    VelaParams renumera;
    filtros(renumera);
    renumera.addString(QStringLiteral("Folio"), QStringLiteral("1"));
    renumera.addInteger(QStringLiteral("RenumerarDel"), 500);
    renumera.addInteger(QStringLiteral("RenumerarAl"), 501);
    renumera.addInteger(QStringLiteral("FolioInicial"), 700);
    APIClienteNomina::getSingleton().reFoliarRecibos(demoAdmin(), renumera.varValues());
    EXPECT_EQ(folios(1),
              (QStringList{QStringLiteral("1=502"), QStringLiteral("2=700"), QStringLiteral("3=701")}));

    const int antes = procesos();
    // The refused sort texts are, in turn, a second statement after the field, a subquery, two
    // directions for one field, and a plain column name that isn't on the list. The last shows
    // that a well-formed name is not enough.
    for (const char *orden : {"NO_NETO; DELETE FROM NOMINA", "(SELECT 1)", "NO_NETO ASC DESC", "CB_RFC"}) {
        SCOPED_TRACE(orden);
        VelaParams malo;
        filtros(malo);
        malo.addInteger(QStringLiteral("Folio"), 1);
        malo.addInteger(QStringLiteral("FolioInicial"), 1);
        malo.addString(QStringLiteral("Orden"), QString::fromLatin1(orden));
        EXPECT_THROW(APIClienteNomina::getSingleton().foliarRecibos(demoAdmin(), malo.varValues()), Error);
    }
    for (const int serie : {0, 6}) {
        VelaParams malo;
        filtros(malo);
        malo.addInteger(QStringLiteral("Folio"), serie);
        EXPECT_THROW(APIClienteNomina::getSingleton().foliarRecibos(demoAdmin(), malo.varValues()), Error);
    }
    EXPECT_EQ(procesos(), antes);
    // Series 1 must still hold the renumbered folios, so the refused calls didn't overwrite it
    // before failing.
    EXPECT_EQ(folios(1),
              (QStringList{QStringLiteral("1=502"), QStringLiteral("2=700"), QStringLiteral("3=701")}));
}

// Defining periods inserts the type's periods of the year; one that exists is kept and named in
// the process log.
TEST_F(ProcesosPeriodoNominaTest, definingPeriodsInsertsThemAndKeepsThoseThatExist)
{
    const int siguiente = periodo.year + 1;
    VelaParams p;
    p.addInteger(QStringLiteral("Tipo"), 4);
    p.addInteger(QStringLiteral("Clasifi"), 4);
    p.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(siguiente, 1, 1));
    // Moves the start of attendance five days before the start of the period: January 1 gives
    // December 27 of the year before, and December 1 gives November 26.
    p.addInteger(QStringLiteral("Dias"), 5);
    p.addInteger(QStringLiteral("PeriodoInicial"), 1);
    // Zero as the last period means up to the end of the year, which for this monthly type is
    // period 12.
    p.addInteger(QStringLiteral("PeriodoFinal"), 0);
    p.addInteger(QStringLiteral("Year"), siguiente);
    APIClienteNomina::getSingleton().definirPeriodos(demoAdmin(), p.varValues());
    const QStringList meses =
        filas(QStringLiteral("SELECT PE_NUMERO, PE_FEC_INI, PE_FEC_FIN, PE_ASI_INI, PE_MES FROM "
                             "PERIODO WHERE PE_TIPO = 4 AND PE_YEAR = %1 ORDER BY PE_NUMERO")
                  .arg(siguiente));
    // Stops the test on a wrong size, because front() and back() below are not valid on an empty
    // list.
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses.front(),
              QStringLiteral("1|%1-01-01|%1-01-31|%2-12-27|1").arg(siguiente).arg(periodo.year));
    EXPECT_EQ(meses.back(), QStringLiteral("12|%1-12-01|%1-12-31|%1-11-26|12").arg(siguiente));
    // Each month is the only period of its month, the twelfth of twelve in the year, its days all
    // the month's.
    EXPECT_EQ(filas(QStringLiteral("SELECT PE_POS_MES, PE_PER_MES, PE_PER_TOT, PE_DIAS_AC, PE_DIA_MES FROM "
                                   "PERIODO WHERE PE_TIPO = 4 AND PE_YEAR = %1 AND PE_NUMERO = 2")
                        .arg(siguiente))
                  .join(u','),
              QStringLiteral("1|1|12|%1|%1").arg(QDate(siguiente, 2, 1).daysInMonth()));
    // The demo's weeks: the third week of its year counted in its month.
    const QStringList tercera =
        filas(QStringLiteral("SELECT PE_POS_MES, PE_PER_MES, PE_PER_TOT, PE_DIAS_AC FROM PERIODO WHERE "
                             "PE_TIPO = 1 AND PE_YEAR = %1 AND PE_NUMERO = 3")
                  .arg(periodo.year));
    // Fatal as well, since the row is indexed next.
    ASSERT_EQ(tercera.size(), 1);
    const QStringList cifras = tercera[0].split(u'|');
    EXPECT_EQ(cifras.value(0).toInt(), 3) << tercera[0].toStdString();
    // A lower bound, because a month may hold four or five weeks depending on the year.
    EXPECT_GE(cifras.value(1).toInt(), 4) << tercera[0].toStdString();
    EXPECT_EQ(cifras.value(2).toInt(), 52) << tercera[0].toStdString();
    // Days accumulated up to and including the third week: 3 x 7 = 21.
    EXPECT_EQ(cifras.value(3).toInt(), 21) << tercera[0].toStdString();

    // Weekly 50 to 53 of the demo year: 50 to 52 exist.
    const QString antes =
        filas(QStringLiteral("SELECT PE_FEC_INI FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 50 "
                             "AND PE_YEAR = %1")
                  .arg(periodo.year))
            .join(u',');
    // Four weeks are asked for and three exist, so one row is added and the total goes from 52 to
    // 53.
    VelaParams semanas;
    semanas.addInteger(QStringLiteral("Tipo"), 1);
    semanas.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(periodo.year, 1, 1));
    semanas.addInteger(QStringLiteral("Dias"), 0);
    semanas.addInteger(QStringLiteral("PeriodoInicial"), 50);
    semanas.addInteger(QStringLiteral("PeriodoFinal"), 53);
    semanas.addInteger(QStringLiteral("Year"), periodo.year);
    APIClienteNomina::getSingleton().definirPeriodos(demoAdmin(), semanas.varValues());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_YEAR = %1")
                         .arg(periodo.year)),
              53);
    // Compares the start date with the one read before the call, to show that the existing week
    // was kept and not written anew.
    EXPECT_EQ(
        filas(QStringLiteral(
                  "SELECT PE_FEC_INI FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 50 AND PE_YEAR = %1")
                  .arg(periodo.year))
            .join(u','),
        antes);
    // The last entry of the list is taken as the latest process, so no other process may be
    // started between definirPeriodos and this reading. The list supplies the folio, and lee()
    // then fetches the record whose messages are examined.
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const std::vector<ProcesoRegistro> todos = recorder.lista({});
    ASSERT_FALSE(todos.empty());
    const std::optional<ProcesoRegistro> ultimo = recorder.lee(todos.back().folio);
    ASSERT_TRUE(ultimo.has_value());
    QStringList textos;
    for (const auto &m : ultimo->mensajes) {
        textos << m.texto;
    }
    EXPECT_TRUE(textos.contains(QString::fromUtf8("El periodo 51 ya existe: se conservó")))
        << textos.join(u'\n').toStdString();

    // A daily type, a start below one and an end before the start are refused with nothing recorded.
    const int registrados = procesos();
    // The tuples hold type, first period and last period. The zeros in last place aren't the
    // reason for refusal, since zero means the end of the year: the first tuple fails by its type,
    // the second by its start of 0 and the third because 3 comes before 5.
    for (const auto &[tipo, inicial, final] :
         {std::tuple{0, 1, 0}, std::tuple{4, 0, 0}, std::tuple{4, 5, 3}}) {
        VelaParams malo;
        malo.addInteger(QStringLiteral("Tipo"), tipo);
        malo.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(siguiente, 1, 1));
        malo.addInteger(QStringLiteral("PeriodoInicial"), inicial);
        malo.addInteger(QStringLiteral("PeriodoFinal"), final);
        malo.addInteger(QStringLiteral("Year"), siguiente + 1);
        EXPECT_THROW(APIClienteNomina::getSingleton().definirPeriodos(demoAdmin(), malo.varValues()), Error);
    }
    EXPECT_EQ(procesos(), registrados);

    // A type of a confidentiality level the company does not reach gets no periods, whatever the
    // client offered; a type of its own level does.
    sqlExec(server->storage().sistema(),
            QStringLiteral("UPDATE COMPANY SET CM_NIVEL0 = 'OPE' WHERE CM_CODIGO = 'DEMO'"));
    // Type 3 carries just CON, which doesn't match the company's OPE. Type 4 carries a
    // comma-separated list, and finding OPE among its levels is enough.
    sqlExec(demo(), QStringLiteral("UPDATE TPERIODO SET TP_NIVEL0 = 'CON' WHERE TP_TIPO = 3"));
    sqlExec(demo(), QStringLiteral("UPDATE TPERIODO SET TP_NIVEL0 = 'OPE,CON' WHERE TP_TIPO = 4"));
    // Read from the table so that the expected message follows the demo data.
    const QString descripcion =
        filas(QStringLiteral("SELECT TP_DESCRIP FROM TPERIODO WHERE TP_TIPO = 3")).join(u',');
    // Builds the same request for either type, so that the type is the sole difference between the
    // refused call and the accepted one.
    const auto quincenas = [&](int tipo) {
        VelaParams q;
        q.addInteger(QStringLiteral("Tipo"), tipo);
        q.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(siguiente + 1, 1, 1));
        q.addInteger(QStringLiteral("Dias"), 0);
        q.addInteger(QStringLiteral("PeriodoInicial"), 1);
        q.addInteger(QStringLiteral("PeriodoFinal"), 2);
        q.addInteger(QStringLiteral("Year"), siguiente + 1);
        return q.varValues();
    };
    try {
        APIClienteNomina::getSingleton().definirPeriodos(demoAdmin(), quincenas(3));
        ADD_FAILURE() << "a confidential type got its periods";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(
            QString::fromUtf8("No es posible definir periodos para el tipo de nómina: '%1' ")
                .arg(descripcion)))
            << error.message().toStdString();
    }
    EXPECT_EQ(procesos(), registrados);
    // Counts across all types of that year. Being zero here, the two rows counted after the next
    // call can come from type 4 alone.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = %1").arg(siguiente + 1)),
              0);
    APIClienteNomina::getSingleton().definirPeriodos(demoAdmin(), quincenas(4));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = %1").arg(siguiente + 1)),
              2);
}

// Checks that the trace comes back as text through its output argument, and that the two list
// calls honour the range and the user's right.
TEST_F(ProcesosPeriodoNominaTest, theTraceAnswersItsTextAndTheListsTheirEmployees)
{
    VelaParams p;
    filtros(p);
    p.addInteger(QStringLiteral("NumeroConcepto"), 51);
    // The description deliberately contains %1. If the server composed its text with successive
    // arg() calls, a later value could replace that mark; the check below requires it to arrive
    // untouched.
    p.addString(QStringLiteral("DesConcepto"), QStringLiteral("ISPT %1"));
    p.addString(QStringLiteral("Formula"), QStringLiteral("ISPT()"));
    p.addInteger(QStringLiteral("Empleado"), 2);
    p.addString(QStringLiteral("Nombre"), QString::fromUtf8("Hernández Ruiz, José"));
    OleVariant rastreo;
    APIClienteDCalcNomina::getSingleton().rastreaConcepto(demoAdmin(), p.varValues(), rastreo);
    const QString texto = rastreo.toString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Empleado: 2 Hernández Ruiz, José"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Concepto: 51 ISPT %1"))) << texto.toStdString();

    VelaParams lista;
    filtros(lista, QStringLiteral("(@TABLA.CB_CODIGO in ( 1,3 ))"));
    // Pointers to the two methods let one body test both; this needs them to share a signature.
    for (const auto &llamada :
         {&APIClienteNomina::pagarPorFueraGetLista, &APIClienteNomina::liquidacionGlobalGetLista}) {
        ClientDataSet ds;
        endToEndLoad(ds, (APIClienteNomina::getSingleton().*llamada)(demoAdmin(), lista.varValues()));
        QStringList numeros;
        for (ds.first(); !ds.eof(); ds.next()) {
            numeros << ds.field(QStringLiteral("CB_CODIGO")).asString();
        }
        // Compares the order as well as the content: employee 2 is outside the range and must be
        // missing, and 1 must come before 3.
        EXPECT_EQ(numeros, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }
    // A user whose group lacks the process's right gets no list.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 100, 0);
    // The administrator has just obtained a list with these same parameters, so the refusal that
    // follows is due to the user and not to the request.
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    EXPECT_THROW(APIClienteNomina::getSingleton().pagarPorFueraGetLista(demoUsuario(), lista.varValues()),
                 Error);
}

} // namespace cardo
