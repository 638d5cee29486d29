/*
 * Runs HR batch processes over HTTP in the steps of their wizards: ask for a verification list,
 * remove rows from it, send it back to the run, then compare the tables with what the list
 * promised. The fixture supplies the request builder, the kardex reads and the row counts these
 * checks share, and reads the DEMO database directly beside the server. Later tests cover
 * numbering, course records and a file import, where each step starts from the rows the previous
 * one left. Several tests also count PROCESO rows, so that a refused run is seen to leave no
 * trace.
 */
#include "appserver/recursos/procesos_recursos.h"

#include "appserver/core/sql_exec.h"
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <cmath>
#include <functional>

namespace cardo {

namespace {

// One HR process as its wizard runs it: the verification list, then the run with the list.
struct CasoProceso
{
    // Goes into the failure trace, since all the processes run inside one test.
    const char *nombre;
    const char *getLista;
    const char *aplica;
    // Fills the wizard's own parameters for the case's date. The same set serves both the list
    // request and the run, so the two always work on equal terms.
    std::function<void(VelaParams &, const QDate &)> parametros;
    // What the run must have left for one employee's list row.
    std::function<void(const QSqlDatabase &, AppserverModuleClient &, ClientDataSet &lista, const QDate &)>
        revisa;
};

// Rounds to two decimals, with halves away from zero: 104.936 becomes 10493.6, then 10494, then
// 104.94.
double centavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

} // namespace

// The HR processes write, on apply, exactly the rows of their verification lists: for a list of
// two employees out of three that the filter keeps, the kardex read (GetHisKardex) and the
// histories show the two new rows with the list's figures and the third employee is untouched.
class ProcesosRecursosTest : public AppserverModuleTest
{
protected:
    // Gives the tests the company's storage directly, to prepare rows and to check results without
    // passing through the operations under test.
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // A null lista leaves the Lista member out altogether, which is how the runs that work from
    // their filter alone are called. That differs from sending a list with no rows, which the
    // import test also does.
    static AppserverTestReply llama(AppserverModuleClient &c, const char *operacion, const VelaParams &p,
                                    const QByteArray *lista = nullptr)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        if (lista != nullptr) {
            oleVariantToJson(request.addMember(QLatin1String("Lista")), OleVariant::fromByteArray(*lista),
                             true);
        }
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c.post(ServerModule::Recursos, operacion, request);
    }

    // The kardex rows of an employee as the kardex screen reads them.
    static void kardex(AppserverModuleClient &c, int empleado, ClientDataSet &filas)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addInteger(QLatin1String("EmpleadoNumero"), empleado);
        const AppserverTestReply reply = c.post(ServerModule::Recursos, "GetHisKardex", request);
        // A fatal assertion returns from this helper only, not from the test. After a failed read
        // filas is left unloaded by this call.
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        filas.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
    }

    // The kardex row of an employee of that type and date as GetHisKardex gives it; false without one.
    static bool movimiento(AppserverModuleClient &c, int empleado, const QString &tipo, const QDate &fecha,
                           ClientDataSet &filas)
    {
        // On true, filas stays positioned on the matching row, and callers read its fields
        // straight away. On false it has run to the end and has no current row. The rows are
        // fetched again on each call, so the answer reflects the latest run.
        kardex(c, empleado, filas);
        for (filas.first(); !filas.eof(); filas.next()) {
            // The type is trimmed so that a padded code still matches, and only the day of
            // CB_FECHA is compared.
            if (filas.field(QStringLiteral("CB_TIPO")).asString().trimmed() == tipo &&
                filas.field(QStringLiteral("CB_FECHA")).asDateTime().toQDate() == fecha) {
                return true;
            }
        }
        return false;
    }

    // The first column of a query's rows, as text.
    QStringList columna(const QString &sql)
    {
        QStringList filas;
        QSqlQuery r = sqlExec(demo(), sql);
        while (r.next()) {
            filas << r.value(0).toString();
        }
        return filas;
    }

    int cuenta(const char *tabla, int empleado)
    {
        // The table name is put into the text because a placeholder can stand for a value but not
        // for a table; the employee number is bound.
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = ?").arg(QLatin1String(tabla)),
                   {empleado})
            .toInt();
    }

    // The employee's record follows a salary row: the integrated salary is the salary times the
    // row's factor plus the variable part.
    void revisaIntegrado(int empleado, const ClientDataSet &fila)
    {
        // Compares the employee's record with a kardex row that the caller has already positioned.
        // The factor is taken from that row and not worked out here, so this checks that the two
        // agree and that the integrated salary follows from them.
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_SALARIO, CB_PER_VAR, CB_FAC_INT, CB_SAL_INT FROM "
                                             "EMPLEADO WHERE CB_CODIGO = ?"),
                              {empleado});
        ASSERT_TRUE(q.next());
        const double salario = fila.field(QStringLiteral("CB_SALARIO")).asFloat();
        const double variable = fila.field(QStringLiteral("CB_PER_VAR")).asFloat();
        const double factor = fila.field(QStringLiteral("CB_FAC_INT")).asFloat();
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), salario) << empleado;
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), variable) << empleado;
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), factor) << empleado;
        // For a salary of 100.00, a factor of 1.0493 and a variable part of 10.00 the record must
        // hold 114.93. The product is rounded to cents first, and the tolerance of 0.001 absorbs
        // only floating point noise.
        EXPECT_NEAR(q.value(3).toDouble(), centavos(salario * factor + variable), 0.001) << empleado;
    }
};

TEST_F(ProcesosRecursosTest, eachProcessWritesTheRowsOfItsListForTheEmployeesKept)
{
    const auto c = admin();
    // One year past the latest kardex row, so every date the cases use lies after all the
    // movements the employees already have.
    const QDate fecha =
        sqlScalar(demo(), QStringLiteral("SELECT MAX(CB_FECHA) FROM KARDEX")).toDate().addYears(1);
    ASSERT_TRUE(fecha.isValid());
    // The salary processes: a CAMBIO on the date with the list's figure, the rest from the record.
    const auto salario = [this](const char *columna, const char *campo) {
        // Returns a checker that remembers which list column must equal which kardex column. Both
        // pointers are captured by value because the checker outlives the call that makes it; they
        // point to string literals, which last for the whole program.
        return [this, columna, campo](const QSqlDatabase &, AppserverModuleClient &cliente,
                                      ClientDataSet &lista, const QDate &dia) {
            const int empleado = lista.field(QStringLiteral("CB_CODIGO")).asInteger();
            ClientDataSet fila;
            ASSERT_TRUE(movimiento(cliente, empleado, QStringLiteral("CAMBIO"), dia, fila)) << empleado;
            // A null columna skips the comparison of figures but keeps the other checks, for a
            // process whose list has no column that maps to one in the kardex row.
            if (columna != nullptr) {
                EXPECT_DOUBLE_EQ(fila.field(QLatin1String(campo)).asFloat(),
                                 lista.field(QLatin1String(columna)).asFloat())
                    << empleado;
            }
            // The row must carry the global mark "S", the mark of a movement written by a batch
            // process.
            EXPECT_EQ(fila.field(QStringLiteral("CB_GLOBAL")).asString(), QStringLiteral("S"));
            revisaIntegrado(empleado, fila);
        };
    };
    const CasoProceso casos[] = {
        {"integrado", "SalarioIntegradoGetLista", "SalarioIntegradoLista",
         [](VelaParams &p, const QDate &dia) {
             p.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(dia));
             p.addString(QStringLiteral("Descripcion"), QStringLiteral("Recálculo"));
         },
         [this, &salario](const QSqlDatabase &db, AppserverModuleClient &cliente, ClientDataSet &lista,
                          const QDate &dia) {
             // The list's NUEVO_INT is an integrated salary, so it is compared with CB_SAL_INT in
             // the employee's record and no column is handed to the common checker.
             salario(nullptr, nullptr)(db, cliente, lista, dia);
             const double nuevo = lista.field(QStringLiteral("NUEVO_INT")).asFloat();
             EXPECT_NEAR(sqlScalar(demo(),
                                   QStringLiteral("SELECT CB_SAL_INT FROM EMPLEADO WHERE CB_CODIGO = ?"),
                                   {lista.field(QStringLiteral("CB_CODIGO")).asInteger()})
                             .toDouble(),
                         nuevo, 0.001);
         }},
        {"cambio de salario", "CambioSalarioGetLista", "CambioSalarioLista",
         [](VelaParams &p, const QDate &dia) {
             p.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(dia));
             // Two days after Fecha, so that the check on CB_FECHA_2 can tell the second date from
             // the first.
             p.addDate(QStringLiteral("Fecha2"), DateTime::fromQDate(dia.addDays(2)));
             // With TipoAumento 1 the rate acts as a percentage: a CB_SALARIO of 200.00 must be
             // listed with a NUEVO_SAL of 220.00, as the check with the factor 1.1 requires.
             p.addFloat(QStringLiteral("Tasa"), 10.0);
             p.addInteger(QStringLiteral("TipoAumento"), 1);
         },
         [&salario](const QSqlDatabase &db, AppserverModuleClient &cliente, ClientDataSet &lista,
                    const QDate &dia) {
             salario("NUEVO_SAL", "CB_SALARIO")(db, cliente, lista, dia);
             ClientDataSet fila;
             // Reads the row again because the common checker keeps its own dataset. The call is
             // made for its effect of leaving fila on the CAMBIO row.
             movimiento(cliente, lista.field(QStringLiteral("CB_CODIGO")).asInteger(),
                        QStringLiteral("CAMBIO"), dia, fila);
             EXPECT_EQ(fila.field(QStringLiteral("CB_FECHA_2")).asDateTime().toQDate(), dia.addDays(2));
             // Both figures come from the list row, so this checks the calculation of the list
             // itself; the step before compared the list with what was written.
             EXPECT_NEAR(lista.field(QStringLiteral("NUEVO_SAL")).asFloat(),
                         centavos(lista.field(QStringLiteral("CB_SALARIO")).asFloat() * 1.1), 0.001);
         }},
        {"variables", "PromediarVariablesGetLista", "PromediarVariablesLista",
         [](VelaParams &p, const QDate &dia) {
             // The date is the only parameter of its own. The common checker is used as it stands,
             // matching NUEVA_PERC with the variable part in the kardex row.
             p.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(dia));
         },
         salario("NUEVA_PERC", "CB_PER_VAR")},
        {"tabulador", "AplicarTabuladorGetLista", "AplicarTabuladorLista",
         [](VelaParams &p, const QDate &dia) {
             // Here SAL_CLASIF, the salary the list proposes, must become CB_SALARIO in the kardex
             // row and then in the employee's record.
             p.addDate(QStringLiteral("Fecha"), DateTime::fromQDate(dia));
         },
         salario("SAL_CLASIF", "CB_SALARIO")},
        {"eventos", "EventosGetLista", "EventosLista",
         [](VelaParams &p, const QDate &dia) {
             // Reference and registration date are the same day, which is why the list's TV_FECHA
             // is later expected to equal dia.
             p.addDate(QStringLiteral("FechaReferencia"), DateTime::fromQDate(dia));
             p.addDate(QStringLiteral("FechaRegistro"), DateTime::fromQDate(dia));
             // The event code carries its own quotes inside the text, so the parameter already has
             // the form of a list of quoted values.
             p.addString(QStringLiteral("ListaEventos"), QStringLiteral("'CAMTUR'"));
         },
         [](const QSqlDatabase &, AppserverModuleClient &cliente, ClientDataSet &lista, const QDate &dia) {
             const int empleado = lista.field(QStringLiteral("CB_CODIGO")).asInteger();
             ClientDataSet fila;
             // The type and date to look for come from the list row itself, since the kind of
             // movement depends on the event and not on the process.
             ASSERT_TRUE(movimiento(cliente, empleado, lista.field(QStringLiteral("TV_KARDEX")).asString(),
                                    lista.field(QStringLiteral("TV_FECHA")).asDateTime().toQDate(), fila));
             EXPECT_EQ(lista.field(QStringLiteral("TV_FECHA")).asDateTime().toQDate(), dia);
             EXPECT_DOUBLE_EQ(fila.field(QStringLiteral("CB_SALARIO")).asFloat(),
                              lista.field(QStringLiteral("TV_SALARIO")).asFloat());
         }},
        {"vacaciones", "VacacionesGetLista", "VacacionesLista",
         [](VelaParams &p, const QDate &dia) {
             p.addBoolean(QStringLiteral("ProcesoVaca"), true);
             p.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(dia));
             p.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(dia.addDays(4)));
             // The three Saldar flags are off, so the amounts given beside them apply. The 3.0 of
             // Gozados differs from the 4.0 of the other two, and a mix-up between it and either
             // of them would show.
             p.addBoolean(QStringLiteral("SaldarGozados"), false);
             p.addFloat(QStringLiteral("Gozados"), 3.0);
             p.addBoolean(QStringLiteral("SaldarPagados"), false);
             p.addFloat(QStringLiteral("Pagados"), 4.0);
             p.addBoolean(QStringLiteral("SaldarPrima"), false);
             p.addFloat(QStringLiteral("PrimaPagados"), 4.0);
             p.addString(QStringLiteral("Observaciones"), QStringLiteral("Vacaciones de invierno"));
         },
         [](const QSqlDatabase &db, AppserverModuleClient &cliente, ClientDataSet &lista, const QDate &dia) {
             const int empleado = lista.field(QStringLiteral("CB_CODIGO")).asInteger();
             // Checks that the list took Gozados from the parameters before the stored row is
             // compared with the list; otherwise both could agree on a wrong figure.
             EXPECT_DOUBLE_EQ(lista.field(QStringLiteral("CB_TOT_GOZ")).asFloat(), 3.0);
             // Looks up the vacation by employee, start date and VA_TIPO 1, so other kinds of row
             // in VACACION on the same day are not picked up.
             QSqlQuery q =
                 sqlExec(db,
                         QStringLiteral("SELECT VA_GOZO, VA_PAGO, VA_P_PRIMA, VA_FEC_FIN, VA_GLOBAL FROM "
                                        "VACACION WHERE CB_CODIGO = ? AND VA_FEC_INI = ? AND VA_TIPO = 1"),
                         {empleado, dia});
             ASSERT_TRUE(q.next()) << empleado;
             EXPECT_DOUBLE_EQ(q.value(0).toDouble(), lista.field(QStringLiteral("CB_TOT_GOZ")).asFloat());
             EXPECT_DOUBLE_EQ(q.value(1).toDouble(), lista.field(QStringLiteral("CB_TOT_PAG")).asFloat());
             EXPECT_DOUBLE_EQ(q.value(2).toDouble(), lista.field(QStringLiteral("CB_TOT_PV")).asFloat());
             // The end date is stored as given in FechaFinal, four days after the start, although
             // Gozados is 3.
             EXPECT_EQ(q.value(3).toDate(), dia.addDays(4));
             ClientDataSet fila;
             // The process must leave two traces: the row in VACACION and a VACA movement in the
             // kardex on the start date.
             EXPECT_TRUE(movimiento(cliente, empleado, QStringLiteral("VACA"), dia, fila));
         }},
        {"permisos", "PermisoGlobalGetLista", "PermisoGlobalLista",
         [](VelaParams &p, const QDate &dia) {
             p.addDate(QStringLiteral("FechaIni"), DateTime::fromQDate(dia));
             // The end date is not a parameter here. The list works it out from the start and the
             // days, and the check takes PM_FEC_FIN from the list instead of repeating the
             // calculation.
             p.addInteger(QStringLiteral("Dias"), 2);
             p.addInteger(QStringLiteral("Clase"), 0);
             p.addString(QStringLiteral("TipoPermiso"), QStringLiteral("PCG"));
             p.addString(QStringLiteral("Referencia"), QStringLiteral("G-1"));
         },
         [](const QSqlDatabase &db, AppserverModuleClient &cliente, ClientDataSet &lista, const QDate &dia) {
             const int empleado = lista.field(QStringLiteral("CB_CODIGO")).asInteger();
             QSqlQuery q =
                 sqlExec(db,
                         QStringLiteral("SELECT PM_DIAS, PM_FEC_FIN, PM_TIPO, PM_NUMERO FROM PERMISO "
                                        "WHERE CB_CODIGO = ? AND PM_FEC_INI = ?"),
                         {empleado, dia});
             ASSERT_TRUE(q.next()) << empleado;
             EXPECT_DOUBLE_EQ(q.value(0).toDouble(), lista.field(QStringLiteral("PM_DIAS")).asFloat());
             EXPECT_EQ(q.value(1).toDate(), lista.field(QStringLiteral("PM_FEC_FIN")).asDateTime().toQDate());
             // PM_TIPO is compared with the literal sent as TipoPermiso, since this value comes
             // from the parameters and not from the list.
             EXPECT_EQ(q.value(2).toString(), QStringLiteral("PCG"));
             ClientDataSet fila;
             EXPECT_TRUE(movimiento(cliente, empleado, QStringLiteral("PERM"), dia, fila));
         }},
    };
    // The counter spaces the cases ten days apart: the first runs on fecha, the seventh on fecha
    // plus 60. The furthest a case reaches past its own date is four days, so the ranges cannot
    // overlap. A new case with a longer span needs wider spacing.
    int k = 0;
    for (const CasoProceso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case on its own date, so that no run meets another's rows.
        const QDate dia = fecha.addDays(10 * k++);
        VelaParams p;
        // The filter names employees 1, 2 and 3, and the checks below depend on it: three rows in
        // the list, employee 3 to be dropped, employee 1 to be counted again after the second run.
        p.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 1,2,3 ))"));
        caso.parametros(p, dia);
        const AppserverTestReply reply = llama(*c, caso.getLista, p);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet lista;
        lista.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        // Stops here when the filter or the process leaves somebody out, because the later steps
        // assume that all three employees are present.
        ASSERT_EQ(lista.recordCount(), 3);
        // The user takes employee 3 off the list.
        ASSERT_TRUE(lista.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
        // The deletion is merged into the data before the packet is taken, so what is sent holds
        // the two remaining rows and no pending change for employee 3.
        lista.deleteRecord();
        lista.mergeChangeLog();
        // Taken after the list was requested and before the run, in all three tables that the
        // processes may write, so a stray row for employee 3 shows whichever process is running.
        const int kardex3 = cuenta("KARDEX", 3);
        const int vacaciones3 = cuenta("VACACION", 3);
        const int permisos3 = cuenta("PERMISO", 3);
        // Kept in a variable because the same packet is sent again for the repeated run.
        const QByteArray enviada = lista.data();
        const AppserverTestReply run = llama(*c, caso.aplica, p, &enviada);
        ASSERT_FALSE(run.error()) << run.body.constData();
        // Each checker reads the employee and the figures from the current row of lista. It must
        // not move the cursor, or this loop would skip or repeat rows.
        for (lista.first(); !lista.eof(); lista.next()) {
            caso.revisa(demo(), *c, lista, dia);
        }
        EXPECT_EQ(cuenta("KARDEX", 3), kardex3);
        EXPECT_EQ(cuenta("VACACION", 3), vacaciones3);
        EXPECT_EQ(cuenta("PERMISO", 3), permisos3);
        // A second run meets the rows of the first: nothing doubles, each employee is named.
        const int kardex1 = cuenta("KARDEX", 1);
        // The repeated run must answer without an error as a whole, even though the rows it would
        // write are already there.
        const AppserverTestReply otra = llama(*c, caso.aplica, p, &enviada);
        ASSERT_FALSE(otra.error()) << otra.body.constData();
        EXPECT_EQ(cuenta("KARDEX", 1), kardex1);
    }
}

// The numbering of a period's training records: its list has a row per record, and the records
// the list sent back keeps get consecutive control numbers by date from the first number, a later run goes on
// after the last one, the restart numbers the whole period again from 1, and a run without a valid first
// number or period is refused; the review gives the findings of the year as CSV text.
TEST_F(ProcesosRecursosTest, lasCapacitacionesSeFolianYSeRevisanParaLaStps)
{
    const auto c = admin();
    // folios() reads all records from 2030 on, so rows already there would appear in the expected
    // texts. Clearing them leaves just the five inserted next.
    sqlExec(demo(), QStringLiteral("DELETE FROM KARCURSO WHERE KC_FEC_TOM >= '2030-01-01'"));
    // Four records fall in 2031 and one, MON01, on the last day of 2030, a day outside the period.
    // They are inserted out of date order so that numbering by date can be told from numbering by
    // insertion. The empty KC_EST of employee 1's PRI01 record feeds the review at the end.
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, SE_FOLIO, "
                "KC_EST) VALUES (1, 'SEG01', '2031-03-02', 8, 90, 0, 'E1'), (2, 'SEG01', "
                "'2031-03-01', 8, 90, 0, 'E1'), (1, 'PRI01', '2031-05-10', 8, 90, 0, ''), (3, "
                "'PRI01', '2031-02-01', 8, 90, 0, 'E1'), (1, 'MON01', '2030-12-31', 8, 90, 0, 'E1')"));
    // Only this record gets a revision, so the list must show R3 in one row and an empty last
    // field in the others.
    sqlExec(demo(),
            QStringLiteral("UPDATE KARCURSO SET KC_REVISIO = 'R3' WHERE CB_CODIGO = 2 AND CU_CODIGO = "
                           "'SEG01' AND KC_FEC_TOM = '2031-03-01'"));
    const auto folios = [this] {
        // Prints each record as employee/course=number in date order, with a missing number shown
        // as 0. The whole state of the numbering can then be compared as one line of text.
        return columna(QStringLiteral("SELECT CB_CODIGO || '/' || CU_CODIGO || '=' || COALESCE(KC_FOLIO, 0) "
                                      "FROM KARCURSO WHERE KC_FEC_TOM >= '2030-01-01' ORDER BY KC_FEC_TOM"))
            .join(u' ');
    };
    // The two arguments are what the scenarios vary: the first number and whether the numbering
    // restarts. The period stays fixed at the year 2031.
    const auto parametros = [](int folioInicial, bool reinicio) {
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 1,2,3 ))"));
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addDate(QStringLiteral("FechaInicio"), DateTime::encodeDate(2031, 1, 1));
        p.addDate(QStringLiteral("FechaFin"), DateTime::encodeDate(2031, 12, 31));
        p.addInteger(QStringLiteral("FolioInicial"), folioInicial);
        p.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(2032, 1, 15));
        p.addBoolean(QStringLiteral("ReinicioFolio"), reinicio);
        return p;
    };
    {
        const AppserverTestReply reply = llama(*c, "FoliarCapacitacionesSTPSGetLista", parametros(5, false));
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet lista;
        lista.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        // A row per record the run would number, with its course, date taken and revision.
        QStringList filas;
        // The name is reduced to "nombre" or nothing, so the test asks that it be filled without
        // depending on the employee's actual name.
        for (lista.first(); !lista.eof(); lista.next()) {
            filas << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(lista.field(QStringLiteral("CB_CODIGO")).asInteger())
                         .arg(lista.field(QStringLiteral("PRETTYNAME")).asString().isEmpty() ? "" : "nombre")
                         .arg(lista.field(QStringLiteral("CU_CODIGO")).asString())
                         .arg(lista.field(QStringLiteral("KC_FEC_TOM"))
                                  .asDateTime()
                                  .toQDate()
                                  .toString(Qt::ISODate))
                         .arg(lista.field(QStringLiteral("KC_REVISIO")).asString());
        }
        // The rows come in the order the run would number them, by date taken from 1 February to
        // 10 May; the record of 31 December 2030 is absent.
        EXPECT_EQ(filas, (QStringList{QStringLiteral("3/nombre/PRI01/2031-02-01/"),
                                      QStringLiteral("2/nombre/SEG01/2031-03-01/R3"),
                                      QStringLiteral("1/nombre/SEG01/2031-03-02/"),
                                      QStringLiteral("1/nombre/PRI01/2031-05-10/")}));
        // The user leaves out employee 3 and one record of employee 1.
        ASSERT_TRUE(lista.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
        // Employee 3 has one record in the list, so the employee number is enough to find it.
        // Employee 1 has two, and the next search needs the course as well to take out PRI01 and
        // keep SEG01.
        lista.deleteRecord();
        ASSERT_TRUE(lista.locate(QStringLiteral("CB_CODIGO;CU_CODIGO"),
                                 QList<OleVariant>{OleVariant(1), OleVariant(QStringLiteral("PRI01"))}));
        lista.deleteRecord();
        lista.mergeChangeLog();
        const QByteArray enviada = lista.data();
        const AppserverTestReply run =
            llama(*c, "FoliarCapacitacionesSTPSLista", parametros(5, false), &enviada);
        ASSERT_FALSE(run.error()) << run.body.constData();
    }
    // Numbering starts at 5 and follows the dates: employee 2 took the course on 1 March and gets
    // 5, employee 1 on 2 March and gets 6. The two records removed from the list stay at 0, and so
    // does the one outside the period.
    EXPECT_EQ(folios(), QStringLiteral("1/MON01=0 3/PRI01=0 2/SEG01=5 1/SEG01=6 1/PRI01=0"));
    // Runs on the filter without a list, so the records left out before now enter. The requested
    // first number 1 gives way to the highest one in use, 6: the February record gets 7 and the
    // May one 8, while 5 and 6 stay as they were.
    ASSERT_FALSE(llama(*c, "FoliarCapacitacionesSTPS", parametros(1, false)).error());
    EXPECT_EQ(folios(), QStringLiteral("1/MON01=0 3/PRI01=7 2/SEG01=5 1/SEG01=6 1/PRI01=8"));
    // With the restart the existing numbers are discarded and the four records of the period
    // receive 1 to 4 by date. MON01 still stays at 0.
    ASSERT_FALSE(llama(*c, "FoliarCapacitacionesSTPS", parametros(1, true)).error());
    EXPECT_EQ(folios(), QStringLiteral("1/MON01=0 3/PRI01=1 2/SEG01=2 1/SEG01=3 1/PRI01=4"));
    // Counted before the refused run. The count and the folios are compared afterwards, so the
    // refusal must come before the process is recorded and before the restart clears any number.
    const int procesos = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    const AppserverTestReply cero = llama(*c, "FoliarCapacitacionesSTPS", parametros(0, true));
    ASSERT_TRUE(cero.error());
    EXPECT_TRUE(cero.body.contains("El folio inicial debe de tener un valor igual o mayor a 1"))
        << cero.body.constData();
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), procesos);
    EXPECT_EQ(folios(), QStringLiteral("1/MON01=0 3/PRI01=1 2/SEG01=2 1/SEG01=3 1/PRI01=4"));

    // Employee 2 is left with an empty CURP and the other two get a filled one, so the review must
    // report a missing CURP once.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_CURP = CASE CB_CODIGO WHEN 2 THEN '' ELSE "
                                   "'XAXX010101HDFXXX09' END WHERE CB_CODIGO IN (1, 2, 3)"));
    VelaParams revision;
    revision.addString(QStringLiteral("RangoLista"), QString());
    revision.addString(QStringLiteral("Condicion"), QString());
    revision.addString(QStringLiteral("Filtro"), QString());
    revision.addInteger(QStringLiteral("Year"), 2031);
    revision.addBoolean(QStringLiteral("Establecimiento"), true);
    // The name is sent as the wizard would send it, but the findings come back as text in the
    // result. The path must not exist afterwards, which shows that the server did not write the
    // file.
    revision.addString(QStringLiteral("Archivo"), QStringLiteral("/tmp/no-se-abre.csv"));
    const AppserverTestReply revisa = llama(*c, "RevisarDatosSTPS", revision);
    ASSERT_FALSE(revisa.error()) << revisa.body.constData();
    const QStringList lineas = revisa.envelope.value(QStringLiteral("Result"))
                                   .toObject()
                                   .value(QStringLiteral("Errores"))
                                   .toString()
                                   .split(QStringLiteral("\r\n"));
    // Makes sure there is a heading and at least two findings before the first line is read.
    ASSERT_GT(lineas.size(), 2) << revisa.body.constData();
    EXPECT_EQ(lineas.front(), QString::fromUtf8("Tipo,Clave,Nombre,Observación"));
    EXPECT_TRUE(
        lineas.contains(QStringLiteral("Curso,PRI01,Primeros auxilios,Sin clave de registro ante la STPS")))
        << lineas.join(u'\n').toStdString();
    // This is the record inserted with an empty KC_EST; the other three of 2031 have E1.
    EXPECT_TRUE(lineas.contains(QStringLiteral("Curso tomado,1,PRI01 2031-05-10,Sin establecimiento")));
    EXPECT_EQ(lineas.filter(QStringLiteral("Sin CURP")).size(), 1);
    EXPECT_TRUE(
        lineas.filter(QStringLiteral("Sin CURP")).front().startsWith(QStringLiteral("Empleado,2,\"")));
    // MON01 was taken on the last day of 2030, so the review of 2031 must not mention it in any
    // line.
    EXPECT_FALSE(lineas.join(u'\n').contains(QStringLiteral("MON01")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/no-se-abre.csv")));
    VelaParams antiguo;
    antiguo.addString(QStringLiteral("RangoLista"), QString());
    antiguo.addString(QStringLiteral("Condicion"), QString());
    antiguo.addString(QStringLiteral("Filtro"), QString());
    // The year 1900 must be refused with a message, not answered with an empty review.
    antiguo.addInteger(QStringLiteral("Year"), 1900);
    antiguo.addBoolean(QStringLiteral("Establecimiento"), false);
    const AppserverTestReply refusal = llama(*c, "RevisarDatosSTPS", antiguo);
    ASSERT_TRUE(refusal.error());
    // The envelope is written out again as JSON and read as UTF-8, so the accented text can be
    // searched whatever escapes the reply body used.
    EXPECT_TRUE(QString::fromUtf8(QJsonDocument(refusal.envelope).toJson())
                    .contains(QString::fromUtf8("El año no es válido")))
        << refusal.body.constData();
}

// The global course wizards: the course taken is written for the employees kept, globally, and
// its cancelling removes only the global records; the global programming is written and
// cancelled the same way, leaving a course programmed by hand.
TEST_F(ProcesosRecursosTest, losCursosGlobalesSeEscribenYSeCancelan)
{
    const auto c = admin();
    // Plays one wizard: request the list, drop employee 3, send back the rest. A failed assertion
    // leaves the lambda but not the test, so the checks after the call still run.
    const auto corre = [&](const char *getLista, const char *aplica, const VelaParams &p) {
        const AppserverTestReply reply = llama(*c, getLista, p);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet lista;
        lista.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        // Three rows are expected from the cancelling lists too, even though employee 3 was
        // dropped when the course was assigned. Those lists follow the filter and not the records
        // that exist.
        ASSERT_EQ(lista.recordCount(), 3);
        ASSERT_TRUE(lista.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
        lista.deleteRecord();
        lista.mergeChangeLog();
        const QByteArray enviada = lista.data();
        const AppserverTestReply run = llama(*c, aplica, p, &enviada);
        ASSERT_FALSE(run.error()) << run.body.constData();
    };
    // Counts the records of a course on 3 February 2031, the Inicio used below. The date is fixed
    // in the query, so changing one means changing the other.
    const auto cursos = [this](const char *curso) {
        return sqlScalar(
                   demo(),
                   QStringLiteral(
                       "SELECT COUNT(*) FROM KARCURSO WHERE CU_CODIGO = ? AND KC_FEC_TOM = '2031-02-03'"),
                   {QString::fromLatin1(curso)})
            .toInt();
    };
    // A record of employee 2 entered by hand on the same course and date stays.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                           "SE_FOLIO) VALUES (2, 'PRI01', '2031-02-03', 8, 70, 0)"));
    // The same parameters serve the assignment and its cancelling. Hours, score and revision
    // differ from the manual record of employee 2, so it can be seen which record is which.
    VelaParams p;
    p.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 1,2,3 ))"));
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addString(QStringLiteral("Curso"), QStringLiteral("PRI01"));
    p.addString(QStringLiteral("Revision"), QStringLiteral("R7"));
    p.addString(QStringLiteral("Maestro"), QString());
    p.addDate(QStringLiteral("Inicio"), DateTime::encodeDate(2031, 2, 3));
    p.addDate(QStringLiteral("Final"), DateTime::encodeDate(2031, 2, 4));
    p.addFloat(QStringLiteral("Evaluacion"), 88);
    p.addFloat(QStringLiteral("Horas"), 6);
    corre("CursoTomadoGetLista", "CursoTomadoLista", p);
    // One record is new, for employee 1, and one is the manual record of employee 2. The run
    // neither added a second one for employee 2 nor wrote one for employee 3.
    EXPECT_EQ(cursos("PRI01"), 2);
    // Joins three columns into one text to check that hours and revision come from the parameters
    // and that the record is marked as global with "S".
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT KC_HORAS || '/' || KC_REVISIO || '/' || KC_GLOBAL FROM KARCURSO "
                                 "WHERE CB_CODIGO = 1 AND CU_CODIGO = 'PRI01' AND KC_FEC_TOM = '2031-02-03'"))
            .toString(),
        QStringLiteral("6.0/R7/S"));
    // Employee 2 is in the list sent back, yet the record keyed in by hand survives. What decides
    // the deletion is the global mark on the record, not the presence of the employee in the list.
    corre("BorrarCursoTomadoGetLista", "BorrarCursoTomadoLista", p);
    EXPECT_EQ(cursos("PRI01"), 1);
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT CB_CODIGO FROM KARCURSO WHERE CU_CODIGO = 'PRI01' AND KC_FEC_TOM = "
                                 "'2031-02-03'"))
            .toInt(),
        2);

    // Removes the programming of this course for everybody, so that programados() shows just what
    // the test itself creates.
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_PROG WHERE CU_CODIGO = 'CAL01'"));
    // Both flags are "N" here while the global run writes "S" in both. If the run overwrote this
    // row, its text would no longer be "2/N/N".
    sqlExec(demo(),
            QStringLiteral("INSERT INTO EMP_PROG (CB_CODIGO, CU_CODIGO, EP_PORDIAS, EP_DIAS, EP_FECHA, "
                           "EP_OPCIONA, EP_GLOBAL) VALUES (2, 'CAL01', 'S', 30, NULL, 'N', 'N')"));
    VelaParams q;
    q.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 1,2,3 ))"));
    q.addString(QStringLiteral("Condicion"), QString());
    q.addString(QStringLiteral("Filtro"), QString());
    q.addString(QStringLiteral("CodigoCurso"), QStringLiteral("CAL01"));
    q.addDate(QStringLiteral("dFecha"), DateTime::encodeDate(2031, 5, 1));
    // The optional mark travels as the text "S" rather than as a boolean, and it must arrive in
    // EP_OPCIONA.
    q.addString(QStringLiteral("chbOpcional"), QStringLiteral("S"));
    // Prints employee/global/optional per row in employee order, so one comparison covers both who
    // is programmed and how.
    const auto programados = [this] {
        QStringList filas;
        QSqlQuery r =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO || '/' || EP_GLOBAL || '/' || EP_OPCIONA FROM "
                                           "EMP_PROG WHERE CU_CODIGO = 'CAL01' ORDER BY CB_CODIGO"));
        while (r.next()) {
            filas << r.value(0).toString();
        }
        return filas;
    };
    corre("CursoProgGlobalGetLista", "CursoProgGlobalLista", q);
    // Employee 1 gets a global, optional row. Employee 2 already had the course and keeps the
    // manual one unchanged, without a duplicate.
    EXPECT_EQ(programados(), (QStringList{QStringLiteral("1/S/S"), QStringLiteral("2/N/N")}));
    // Cancelling takes away the global row of employee 1 and leaves the manual one, although
    // employee 2 was also in the list.
    corre("CancelarCursoProgGlobalGetLista", "CancelarCursoProgGlobalLista", q);
    EXPECT_EQ(programados(), QStringList{QStringLiteral("2/N/N")});
}

TEST_F(ProcesosRecursosTest, aRunWithoutItsDateIsRefusedBeforeItIsRecorded)
{
    const auto c = admin();
    // The whole tables are counted, not one employee's rows, because this run is not limited to
    // any employee.
    const int kardex = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX")).toInt();
    const int procesos = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    VelaParams p;
    // Rate and type are valid and only Fecha is left out, so the refusal can have no other cause
    // among these parameters.
    p.addFloat(QStringLiteral("Tasa"), 10.0);
    p.addInteger(QStringLiteral("TipoAumento"), 1);
    const AppserverTestReply reply = llama(*c, "CambioSalario", p);
    ASSERT_TRUE(reply.error());
    // The message must name the missing parameter, so that the user knows what to fill in.
    EXPECT_TRUE(reply.message().contains(QStringLiteral("Fecha"))) << reply.message().toStdString();
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX")).toInt(), kardex);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), procesos);
}

// The legal minimum factor grows with the years of service: 12 vacation days in the first year,
// 14 in the second, 20 in the fifth, 22 from the sixth.
TEST(FactorLegalTest, theFactorFollowsTheYearOfService)
{
    // The anniversary on 15 March is the boundary. On 14 March 2021 the employee is still in the
    // first year with 1.0493; a day later the second year begins with 1.0507. On 15 March 2024
    // four years are complete, so the fifth year's 1.0548 applies.
    const QDate ingreso(2020, 3, 15);
    const struct
    {
        QDate fecha;
        double factor;
    } casos[] = {
        {QDate(2020, 6, 1), 1.0493},  {QDate(2021, 3, 14), 1.0493}, {QDate(2021, 3, 15), 1.0507},
        {QDate(2024, 3, 15), 1.0548}, {QDate(2025, 3, 15), 1.0562}, {QDate(), 1.0493},
    };
    // An invalid date counts as the first year and gives 1.0493. Exact equality works because the
    // factor comes back with four decimals; two more vacation days add 0.0014, as from 1.0548 to
    // 1.0562.
    for (const auto &caso : casos) {
        EXPECT_DOUBLE_EQ(ListasProcesosRecursos::factorLegal(ingreso, caso.fecha), caso.factor)
            << caso.fecha.toString(Qt::ISODate).toStdString();
    }
}

// The import of courses taken, as its wizard runs it (the file's lines parsed, listed, then run):
// the parse names each bad line with its reason before the run (a line repeating an earlier one's
// course too) and the list keeps the others with the employee's name and group; each line run gives
// its employee the group's course record and the group's approved count follows; a second parse of
// the same file finds every line recorded; the run checks each line again and logs one that went
// bad meanwhile; a parse or run without its lines or format is refused before the run is recorded.
TEST_F(ProcesosRecursosTest, losCursosTomadosSeImportanDeUnArchivoYLosRenglonesMalosSeReportan)
{
    const auto c = admin();
    // Clears the two groups that the test uses as its own, first the course records that refer to
    // them and then the groups, so that the counts and texts below start from nothing.
    sqlExec(demo(), QStringLiteral("DELETE FROM KARCURSO WHERE SE_FOLIO IN (9001, 9002)"));
    sqlExec(demo(), QStringLiteral("DELETE FROM SESION WHERE SE_FOLIO IN (9001, 9002)"));
    // Group 9001 has every one of these columns filled, while 9002 has neither teacher nor
    // establishment. Between them they show how full and empty values of a group pass to the
    // course record.
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO SESION (SE_FOLIO, CU_CODIGO, SE_REVISIO, MA_CODIGO, SE_FEC_INI, "
                "SE_FEC_FIN, SE_HORAS, SE_EST) VALUES (9001, 'SEG01', 'R2', 'ING01', '2032-04-01', "
                "'2032-04-02', 8, 'E1'), (9002, 'PRI01', 'R1', '', '2032-05-03', '2032-05-03', 4, '')"));
    // Archivo is only a name here; the lines themselves travel in the request. Formato 1 is the
    // delimited layout and 0 the fixed one, and 7 is used below as a value that must be refused.
    const auto parametros = [](int formato) {
        VelaParams p;
        p.addString(QStringLiteral("Archivo"), QStringLiteral("/tmp/GRUPOS.DAT"));
        p.addInteger(QStringLiteral("Formato"), formato);
        return p;
    };
    // The run's log after the line that records it.
    const auto bitacora = [this] {
        // The highest PC_FOLIO is taken as the latest run, so this has to be called before another
        // process starts. The entry with the lowest PM_ORDEN is skipped. Each text begins with
        // PM_TIPO, which is 0 for the summary and 1 for a line that was not applied.
        return columna(
            QStringLiteral("SELECT PM_TIPO || ' ' || PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = "
                           "(SELECT MAX(PC_FOLIO) FROM PROCESO) AND PM_ORDEN > (SELECT MIN(PM_ORDEN) "
                           "FROM PROCESO_MSG M WHERE M.PC_FOLIO = PROCESO_MSG.PC_FOLIO) ORDER BY "
                           "PM_ORDEN"));
    };
    const auto analiza = [&](int formato, const QStringList &lineas) {
        // This request is built apart from llama because it carries ListaASCII and ErrorCount.
        // ErrorCount is sent as 0 and returns in the result with the number of bad lines.
        RestRequest pide;
        oleVariantToJson(pide.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(pide.addMember(QLatin1String("Parametros")), parametros(formato).varValues(), true);
        oleVariantToJson(pide.addMember(QLatin1String("ListaASCII")),
                         OleVariant::fromByteArray(appserverTestLineas(lineas)), true);
        pide.addInteger(QLatin1String("ErrorCount"), 0);
        return c->post(ServerModule::Recursos, "ImportarAsistenciaSesionesGetASCII", pide);
    };
    // The parse's errors as "line employee group: reason" and the list's rows as "employee|name|group",
    // each in the wizard's order; then the run of the list.
    struct Importacion
    {
        // The count as the server reports it, kept apart from errores, which is gathered from the
        // rows. A default of 0 stands when the reply has no count.
        int cuenta = 0;
        QStringList errores;
        QStringList lista;
        QStringList log;
    };
    const auto importa = [&](int formato, const QStringList &lineas) {
        Importacion i;
        // Uses EXPECT and not ASSERT throughout, since the fatal assertions of GoogleTest need a
        // function that returns void and this lambda returns its findings.
        const AppserverTestReply leido = analiza(formato, lineas);
        EXPECT_FALSE(leido.error()) << leido.body.constData();
        i.cuenta = leido.result().value(QStringLiteral("ErrorCount")).toInt();
        // The parsed packet goes to the list step untouched, bad rows included. It is the server
        // that has to leave them out of the list.
        const QByteArray renglones =
            jsonToOleVariant(leido.result().value(QStringLiteral("Result"))).toByteArray();
        ClientDataSet filas;
        filas.setData(renglones);
        for (filas.first(); !filas.eof(); filas.next()) {
            // A NUM_ERROR above 0 marks a bad line; good lines are in the same dataset and are
            // passed over here.
            if (filas.field(QStringLiteral("NUM_ERROR")).asInteger() > 0) {
                i.errores << QStringLiteral("%1 %2 %3: %4")
                                 .arg(filas.field(QStringLiteral("RENGLON")).asInteger())
                                 .arg(filas.field(QStringLiteral("CB_CODIGO")).asInteger())
                                 .arg(filas.field(QStringLiteral("SE_SESION")).asInteger())
                                 .arg(filas.field(QStringLiteral("DESC_ERROR")).asString());
            }
        }
        const AppserverTestReply lista =
            llama(*c, "ImportarAsistenciaSesionesGetLista", parametros(formato), &renglones);
        EXPECT_FALSE(lista.error()) << lista.body.constData();
        // The list goes to the run exactly as received, with no row taken off by the user.
        const QByteArray enviada =
            jsonToOleVariant(lista.envelope.value(QStringLiteral("Result"))).toByteArray();
        ClientDataSet verificada;
        verificada.setData(enviada);
        for (verificada.first(); !verificada.eof(); verificada.next()) {
            i.lista << QStringLiteral("%1|%2|%3")
                           .arg(verificada.field(QStringLiteral("CB_CODIGO")).asInteger())
                           .arg(verificada.field(QStringLiteral("PRETTYNAME")).asString())
                           .arg(verificada.field(QStringLiteral("SE_FOLIO")).asInteger());
        }
        const AppserverTestReply run =
            llama(*c, "ImportarAsistenciaSesionesLista", parametros(formato), &enviada);
        EXPECT_FALSE(run.error()) << run.body.constData();
        // Read right after the run, while it is still the latest process.
        i.log = bitacora();
        return i;
    };
    const auto nombre = [this](int empleado) {
        // Builds the name as PRETTYNAME is expected to show it: surnames, a comma, then first
        // names. A missing second surname becomes an empty text, since joining with a null would
        // make the whole result null.
        return sqlScalar(demo(),
                         QStringLiteral("SELECT CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                        "CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString();
    };
    const auto cursos = [this] {
        // One text of ten fields per record, ordered by group and employee. The columns that may
        // be null are turned into empty text, which shows as two slashes in a row.
        return columna(QStringLiteral(
            "SELECT CB_CODIGO || '/' || CU_CODIGO || '/' || KC_FEC_TOM || '/' || KC_FEC_FIN || '/' || "
            "KC_HORAS "
            "|| '/' || KC_EVALUA || '/' || COALESCE(MA_CODIGO, '') || '/' || COALESCE(KC_REVISIO, '') || '/' "
            "|| "
            "COALESCE(KC_EST, '') || '/' || SE_FOLIO FROM KARCURSO WHERE SE_FOLIO IN (9001, 9002) ORDER BY "
            "SE_FOLIO, CB_CODIGO"));
    };
    const auto aprobados = [this](int grupo) {
        // Reads the approved count stored in the group itself, so the test sees whether the run
        // updated it and does not count the records on its own.
        return sqlScalar(demo(), QStringLiteral("SELECT SE_APROBADO FROM SESION WHERE SE_FOLIO = ?"), {grupo})
            .toInt();
    };

    const QStringList delimitado{
        QStringLiteral("1,9001,95.5"), QStringLiteral("2, 9001"),     QStringLiteral("99999,9001,80"),
        QStringLiteral("3,9999,80"),   QStringLiteral("3,9001,-5"),   QStringLiteral("abc,9001"),
        QStringLiteral("1,9001,90"),   QStringLiteral("3,9001,70,1"), QStringLiteral("3,9001,x"),
        QStringLiteral("3,9001,88"),
    };
    const Importacion primera = importa(1, delimitado);
    // Ten lines less the three good ones.
    EXPECT_EQ(primera.cuenta, 7);
    EXPECT_EQ(
        primera.errores,
        (QStringList{
            QString::fromUtf8("3 99999 9001: el empleado 99999 no existe"),
            QString::fromUtf8("4 3 9999: el grupo 9999 no existe"),
            QString::fromUtf8("5 3 9001: la evaluación \"-5\" no es válida"),
            QString::fromUtf8("6 0 0: el número de empleado \"abc\" no es válido"),
            QString::fromUtf8("7 1 9001: el renglón 1 ya registra al empleado 1 el curso SEG01 en esa fecha"),
            QString::fromUtf8("8 0 0: El renglón tiene 4 campos; se esperaban 3"),
            QString::fromUtf8("9 3 9001: la evaluación \"x\" no es válida"),
        }));
    EXPECT_EQ(primera.lista, (QStringList{QStringLiteral("1|%1|9001").arg(nombre(1)),
                                          QStringLiteral("2|%1|9001").arg(nombre(2)),
                                          QStringLiteral("3|%1|9001").arg(nombre(3))}));
    EXPECT_EQ(primera.log, QStringList{QString::fromUtf8("0 Cursos tomados importados: 3")});
    const QStringList esperados{
        QStringLiteral("1/SEG01/2032-04-01/2032-04-02/8.0/95.5/ING01/R2/E1/9001"),
        QStringLiteral("2/SEG01/2032-04-01/2032-04-02/8.0/0.0/ING01/R2/E1/9001"),
        QStringLiteral("3/SEG01/2032-04-01/2032-04-02/8.0/88.0/ING01/R2/E1/9001"),
    };
    EXPECT_EQ(cursos(), esperados);
    // All three count as approved, including the one with a score of 0.0.
    EXPECT_EQ(aprobados(9001), 3);

    // The same file again: the parse finds every line recorded, nothing is run twice.
    const Importacion otra = importa(1, delimitado);
    // The seven bad lines fail again and the three good ones now find their course recorded, which
    // makes ten.
    EXPECT_EQ(otra.cuenta, 10);
    EXPECT_TRUE(otra.errores.contains(
        QString::fromUtf8("1 1 9001: el empleado 1 ya tiene el curso SEG01 en esa fecha")))
        << otra.errores.join(u'\n').toStdString();
    EXPECT_TRUE(otra.lista.isEmpty());
    // The wizard's run with an empty list is accepted and logged as a run that imported 0, unlike
    // the run further down that sends no list at all.
    EXPECT_EQ(otra.log, QStringList{QString::fromUtf8("0 Cursos tomados importados: 0")});
    EXPECT_EQ(cursos(), esperados);

    // Fixed length: employee in 9 characters, group in 9, evaluation in 10.
    const Importacion fija =
        importa(0, {QStringLiteral("%1%2%3").arg(2, 9).arg(9002, 9).arg(QStringLiteral("70"), 10),
                    QStringLiteral("%1%2").arg(3, 9).arg(0, 9)});
    // arg with a width pads on the left, which gives the fixed columns. The second line ends after
    // the group, so the missing score is no obstacle; it fails because 0 is not valid as a group
    // number, a different reason from a group that does not exist.
    EXPECT_EQ(fija.errores, QStringList{QString::fromUtf8("2 3 0: el grupo \"0\" no es válido")});
    EXPECT_EQ(fija.log, QStringList{QString::fromUtf8("0 Cursos tomados importados: 1")});
    // Group 9002 has no teacher and no establishment, so both places are empty in the text: one
    // before R1 and one after it.
    EXPECT_TRUE(cursos().contains(QStringLiteral("2/PRI01/2032-05-03/2032-05-03/4.0/70.0//R1//9002")))
        << cursos().join(u'\n').toStdString();
    EXPECT_EQ(aprobados(9002), 1);

    // The run checks each line again: one recorded meanwhile, or whose group is gone, is logged and
    // writes nothing.
    const QByteArray directas = appserverTestLineas({QStringLiteral("1,9001,90"), QStringLiteral("5,9999")});
    // Sends raw lines straight to the run, without the parse or the list, so the run alone has to
    // find what is wrong with them. Employee 1 already has the course of group 9001, and group
    // 9999 does not exist.
    const AppserverTestReply directa = llama(*c, "ImportarAsistenciaSesionesLista", parametros(1), &directas);
    EXPECT_FALSE(directa.error()) << directa.body.constData();
    // The first arg call fills the line number and the second the reason.
    const QString malo = QStringLiteral("1 Renglón %1 no aplicado: %2");
    // The reply is not an error even though nothing could be applied. The summary comes first with
    // 0 imported, followed by one entry per rejected line in file order.
    EXPECT_EQ(
        bitacora(),
        (QStringList{QString::fromUtf8("0 Cursos tomados importados: 0"),
                     malo.arg(1).arg(QString::fromUtf8("el empleado 1 ya tiene el curso SEG01 en esa fecha")),
                     malo.arg(2).arg(QString::fromUtf8("el grupo 9999 no existe"))}));

    // Refused before the run is recorded: a format outside the list, a run without its lines; the
    // parse refuses a format outside the list too.
    const int procesos = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    // A good line for a group that exists and an employee who has no record in it, so the refusal
    // can be due only to the format.
    const QByteArray lineas = appserverTestLineas({QStringLiteral("3,9002,90")});
    const AppserverTestReply formato = llama(*c, "ImportarAsistenciaSesionesLista", parametros(7), &lineas);
    ASSERT_TRUE(formato.error());
    // The searched text stops just before the accented letter, so the match does not depend on how
    // the body encodes it.
    EXPECT_TRUE(formato.body.contains("el formato ASCII no es v")) << formato.body.constData();
    // The format is valid this time and the Lista member is missing, which must be refused rather
    // than treated as a list with no lines.
    const AppserverTestReply sinLista = llama(*c, "ImportarAsistenciaSesionesLista", parametros(1));
    ASSERT_TRUE(sinLista.error());
    EXPECT_TRUE(sinLista.body.contains("no se recibi")) << sinLista.body.constData();
    const AppserverTestReply parseFormato = analiza(7, {QStringLiteral("3,9002,90")});
    ASSERT_TRUE(parseFormato.error());
    EXPECT_TRUE(parseFormato.body.contains("el formato ASCII no es v")) << parseFormato.body.constData();
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), procesos);
    // Three records of group 9001 and one of 9002; the rejected and refused requests added none.
    EXPECT_EQ(cursos().size(), 4);
}

} // namespace cardo
