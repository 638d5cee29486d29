/*
 * Tests the captures and processes that act on a whole payroll period. Grid tests script the form:
 * the module opens it through a callback, the script types and sends rows, and its result stands
 * for OK or Cancel. What the module shows is then compared with what the server stored. Two flags
 * of the module steer a capture, soloAltas for opening without the existing rows and editandoGrid
 * for the checks made while typing, and tests that set them by hand clear them again. The process
 * tests call the server directly or ask the module whether a process may open.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/nomina/procesos_periodo_nomina.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "nomina/nomina_numeros.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

using namespace NominaNumeros;

// The captures of the whole period against the stand-in server: the grids are scripted through the
// module's form hook, which types the rows as a user would.
class PeriodoNominaTest : public NominaEndToEndTest
{
protected:
    // The callbacks are replaced on the module built by the base set-up, so that has to run first.
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        // Notes the form's name, with ":altas" when the module is on new rows at that moment, and
        // then runs the script stored under the name. A form with no script answers false, as if
        // it had been cancelled.
        dm->contexto().abreForma = [this](const QString &forma) {
            formas.append(forma + (dm->soloAltas ? QStringLiteral(":altas") : QString()));
            const auto guion = guiones.find(forma);
            return guion != guiones.end() ? guion->second() : false;
        };
        dm->contexto().tipoLookupEmpleado = [this](int tipo) { tiposLookup.push_back(tipo); };
        dm->contexto().fechaDefault = [this] { return periodo.inicio; };
    }

    // The employee lookup's row of an employee changed: terminated or of another payroll type.
    void cambiaEmpleado(int numero, const char *campo, const QVariant &valor)
    {
        // Edits the client's lookup, not the EMPLEADO table, so what is exercised is the check
        // made while typing.
        ASSERT_TRUE(empleados.locate(QStringLiteral("CB_CODIGO"), numero));
        empleados.edit();
        Field &f = empleados.field(QString::fromLatin1(campo));
        // The type of the value chooses the setter: text for flags such as CB_ACTIVO, a number for
        // codes such as CB_NOMINA.
        if (valor.typeId() == QMetaType::QString) {
            f.setAsString(valor.toString());
        } else {
            f.setAsInteger(valor.toInt());
        }
        empleados.post();
        empleados.mergeChangeLog();
    }

    // The message with which typing an employee number is refused; empty when it is taken.
    static QString rechazoAlTeclear(ClientDataSet &ds, int numero)
    {
        // The check runs inside the assignment to the field and throws, so there is no need to
        // post the row.
        try {
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    }

    // A day/hour row typed into the period grid.
    static void tecleaFalta(ClientDataSet &ds, int numero, const char *tipo, int motivo, DateTime fecha,
                            double valor)
    {
        // The type is written before the value, and it decides the column: 'H' fills FA_HORAS and
        // other types fill FA_DIAS.
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QString::fromLatin1(tipo));
        ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(motivo);
        ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(fecha);
        ds.field(*tipo == 'H' ? QStringLiteral("FA_HORAS") : QStringLiteral("FA_DIAS")).setAsFloat(valor);
        ds.post();
    }

    // The amount is typed into MO_MONTO. Splitting it between earnings and deductions, and filling
    // in a loan's reference, is left to the module.
    static void tecleaMonto(ClientDataSet &ds, int numero, int concepto, double monto)
    {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(concepto);
        ds.field(QStringLiteral("MO_MONTO")).setAsCurrency(Currency::fromDouble(monto));
        ds.post();
    }

    // Returns -1 when there is no such row, which keeps "nothing saved" apart from zero hours.
    double horasGuardadas(int numero, DateTime fecha, int motivo)
    {
        const QVariant v =
            sqlScalar(demo(),
                      QStringLiteral(
                          "SELECT FA_HORAS FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND CB_CODIGO = ? "
                          "AND FA_FEC_INI = ? AND FA_DIA_HOR = 'H' AND FA_MOTIVO = ?"),
                      {numero, fecha.toQDate().toString(Qt::ISODate), motivo});
        return v.isValid() ? v.toDouble() : -1.0;
    }

    // Counts from the first attendance day of the period, so dia(0) is that day and dia(2) the
    // third.
    DateTime dia(int n) const { return DateTime(periodo.inicioAsis.days() + n); }

    // Scripts by form name; the value returned is what the module takes as the form's result.
    std::map<QString, std::function<bool()>> guiones;
    QStringList formas;
    std::vector<int> tiposLookup;
};

TEST_F(PeriodoNominaTest, periodGridsRefuseUnknownTerminatedAndOtherTypeEmployeesAsTyped)
{
    // Employee 2 moves to payroll type 3 while the period is of type 1, and on the next line
    // employee 3 becomes inactive.
    cambiaEmpleado(2, "CB_NOMINA", 3);
    cambiaEmpleado(3, "CB_ACTIVO", QStringLiteral("N"));
    const QString otraNomina = QStringLiteral("El Empleado pertenece a una Nómina ") +
                               obtieneElemento(ListasFijas::lfTipoPeriodo, 3);
    const struct
    {
        int numero;
        bool enGrid;
        // A null pointer stands for the message about another payroll type, whose text depends on
        // the list of period types and is put together above.
        const char *mensaje; // empty: taken
    } cases[] = {
        {1, true, ""},
        {999, true, "No Existe El Empleado #999"},
        {2, true, nullptr},
        {3, true, "No es posible capturar Excepciones para empleados dados de baja en períodos anteriores"},
        {0, true, "Número de Empleado Debe Ser Mayor a Cero"},
        {0, false, ""},
    };
    // Both grids have to refuse the same numbers with the same words.
    for (VelaClientDataSet *ds : {&dm->cdsExcepciones(), &dm->cdsExcepMontos()}) {
        SCOPED_TRACE(ds->name().toStdString());
        dm->soloAltas = true;
        ds->conectar();
        EXPECT_EQ(ds->recordCount(), 0) << "only new rows";
        for (const auto &c : cases) {
            SCOPED_TRACE(c.numero);
            // The last two cases differ in this flag alone: 0 is refused while the grid is being
            // edited and accepted otherwise.
            dm->editandoGrid = c.enGrid;
            ds->append();
            EXPECT_EQ(rechazoAlTeclear(*ds, c.numero), c.mensaje ? QString::fromUtf8(c.mensaje) : otraNomina);
            // Drops the row, taken or refused, so that each case types into a fresh one.
            ds->cancel();
        }
        dm->editandoGrid = false;
        dm->soloAltas = false;
        ds->close();
    }
}

TEST_F(PeriodoNominaTest, dayAndHourGridSavesSeveralEmployeesResolvesEachRepeatedRowAndReadsThemBack)
{
    VelaClientDataSet &ds = dm->cdsExcepciones();
    // Employee 1 holds 2.5 extra hours on day 1 and employee 2 three double hours on day 2.
    std::map<int, OperacionConflicto> porEmpleado = {{1, OperacionConflicto::ocSumar},
                                                     {2, OperacionConflicto::ocSustituir}};
    // The callback of the base gives one answer for all rows; this one answers by employee, so a
    // single save has to sum one row and replace another.
    dm->contexto().preguntaFaltaRepetida = [&](const FilaRepetida &fila) {
        faltasPreguntadas.push_back(fila);
        return porEmpleado[fila.empleado];
    };
    guiones[QStringLiteral("GridDiasHoras")] = [&] {
        ds.conectar();
        EXPECT_EQ(ds.recordCount(), 0);
        // Asks for conflicts to be reported, so that the repeated rows come back as questions
        // instead of being settled by one common rule.
        dm->operacionConflicto = OperacionConflicto::ocReportar;
        tecleaFalta(ds, 1, "H", 1, dia(1), 1.5);
        tecleaFalta(ds, 2, "H", 2, dia(2), 4);
        tecleaFalta(ds, 3, "H", 1, dia(5), 2);
        ds.enviar();
        return true;
    };
    dm->editarGridDiasHoras(true);
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridDiasHoras:altas")});
    // The employee lookup is narrowed to payroll type 1 for the capture and set back to 0 when it
    // ends.
    EXPECT_EQ(tiposLookup, (std::vector<int>{1, 0}));
    EXPECT_FALSE(dm->soloAltas);
    EXPECT_FALSE(dm->editandoGrid);
    // Three rows are sent and two questions asked, because the row of employee 3 repeats nothing.
    ASSERT_EQ(faltasPreguntadas.size(), 2u);
    // Employee 1 sums 2.5 and 1.5 to 4.0. Employee 2 has 3 replaced by 4; a sum would have given
    // 7.
    EXPECT_EQ(horasGuardadas(1, dia(1), 1), 4.0);
    EXPECT_EQ(horasGuardadas(2, dia(2), 2), 4.0);
    EXPECT_EQ(horasGuardadas(3, dia(5), 1), 2.0);
    EXPECT_EQ(ds.changeCount(), 0);
    // Closed with OK: the whole period is read again, with each employee's name.
    const int guardadas =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    EXPECT_EQ(ds.recordCount(), guardadas);
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), 3));
    EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    // The last notice names what the save touched, so that other views of those tables know they
    // are out of date.
    EXPECT_EQ(avisos.back(), (std::vector<int>{kEntidadPeriodo, kEntidadNomina, kEntidadFaltas}));
}

TEST_F(PeriodoNominaTest, aRowTheServerRefusesStaysInTheGridWithItsErrorText)
{
    // Employee 2's own payroll is posted in full: its rows are refused, the others are written.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 3 AND "
                                   "CB_CODIGO = 2"));
    // The same sequence runs over both grids, with the way of typing a row as the part that
    // changes.
    const struct
    {
        const char *dataSet;
        std::function<void(ClientDataSet &, int)> teclea;
    } cases[] = {
        {"cdsExcepciones", [this](ClientDataSet &ds, int n) { tecleaFalta(ds, n, "H", 1, dia(6), 1); }},
        {"cdsExcepMontos", [](ClientDataSet &ds, int n) { tecleaMonto(ds, n, 5, 75); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dataSet);
        dialogos.errores.clear();
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(c.dataSet));
        dm->soloAltas = true;
        dm->editandoGrid = true;
        ds.conectar();
        c.teclea(ds, 1);
        c.teclea(ds, 2);
        // Taken right after employee 2's row is posted, so it identifies that record. Finding the
        // same mark after the save proves that the typed row itself was kept, not a copy.
        const RecordId refusada = ds.bookmark();
        ds.enviar();
        dm->editandoGrid = false;
        dm->soloAltas = false;
        // One change is pending but two rows are in view: the accepted row is settled and still
        // shown, and the refused one waits.
        ASSERT_EQ(ds.changeCount(), 1);
        ASSERT_EQ(ds.recordCount(), 2);
        ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), 2));
        EXPECT_EQ(ds.bookmark(), refusada);
        EXPECT_FALSE(dm->errorDeFila(ds).isEmpty());
        ASSERT_EQ(dialogos.errores.size(), 1);
        // The dialog may wrap the text in more words, whereas the ERROR column must match the
        // row's error exactly.
        EXPECT_TRUE(dialogos.errores[0].contains(dm->errorDeFila(ds)));
        EXPECT_EQ(ds.field(QStringLiteral("ERROR")).asString(), dm->errorDeFila(ds));
        ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), 1));
        // The error belongs to the refused row; the accepted one in the same save must not inherit
        // it.
        EXPECT_TRUE(dm->errorDeFila(ds).isEmpty());
        EXPECT_EQ(ds.field(QStringLiteral("ERROR")).asString(), QString());
        // Gives up the refused row before the data set is closed and the next grid takes its turn.
        ds.cancelUpdates();
        ds.close();
    }
    // For each grid, employee 1's row reached the database and employee 2's did not, -1 being the
    // mark of no row.
    EXPECT_EQ(montoGuardado(1, 5), 75.0);
    EXPECT_EQ(montoGuardado(2, 5), -1.0);
    EXPECT_EQ(horasGuardadas(1, dia(6), 1), 1.0);
    EXPECT_EQ(horasGuardadas(2, dia(6), 1), -1.0);
}

// Each employee's number typed in a period's capture grid is read once from the server, for its
// check and for the name the row shows: the name is that number's, a number refused by its check
// leaves the row's name, and the next number typed reads its own employee.
TEST_F(PeriodoNominaTest, eachNumberTypedReadsItsEmployeeOnce)
{
    int leidos = 0;
    // A reference to the module's own callback, so assigning to it below changes what the module
    // calls.
    auto &lookup = dm->contexto().empleadoLookup;
    const auto lee = lookup;
    // The counting version refers to a local variable of this test, while the module lives on
    // until tear-down. The guard puts the first callback back even if an assertion leaves early.
    const auto restituye = qScopeGuard([&lookup, lee] { lookup = lee; });
    lookup = [&leidos, lee](int numero) {
        ++leidos;
        return lee(numero);
    };
    // The expected name comes from the database with the same expression the lookup uses,
    // independently of the lookup's current row.
    const auto nombre = [this](int numero) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                        "CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {numero})
            .toString();
    };
    for (const char *grid : {"cdsExcepciones", "cdsExcepMontos"}) {
        SCOPED_TRACE(grid);
        VelaClientDataSet &ds = *dm->dataSet(QString::fromLatin1(grid));
        dm->soloAltas = true;
        dm->editandoGrid = true;
        ds.conectar();
        ds.append();
        // Set to zero after the row is appended, so that just the reads caused by typing are
        // counted.
        leidos = 0;
        Field &numero = ds.field(QStringLiteral("CB_CODIGO"));
        const Field &nombreFila = ds.field(QStringLiteral("PRETTYNAME"));
        numero.setAsInteger(2);
        EXPECT_EQ(nombreFila.asString(), nombre(2));
        EXPECT_EQ(leidos, 1);
        // An unknown number still costs one read, but the name in the row stays that of employee
        // 2.
        EXPECT_ANY_THROW(numero.setAsInteger(99999));
        EXPECT_EQ(nombreFila.asString(), nombre(2));
        numero.setAsInteger(3);
        EXPECT_EQ(nombreFila.asString(), nombre(3));
        // Three reads for three numbers: 2, 99999 and 3. A second read for the name would have
        // given more.
        EXPECT_EQ(leidos, 3);
        ds.cancel();
        ds.cancelUpdates();
        ds.close();
        dm->editandoGrid = false;
        dm->soloAltas = false;
    }
}

TEST_F(PeriodoNominaTest, amountsSplitBySideWithTheModulesRuleAndCarryTheLastEntryOver)
{
    const struct
    {
        // Types 2, 3 and 7 go to deductions and the rest of 0 to 7 to earnings.
        int tipo;
        bool deduccion;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}};
    VelaClientDataSet &ds = dm->cdsExcepMontos();
    dm->editandoGrid = true;
    dm->soloAltas = true;
    for (const auto &c : cases) {
        // Gives each type a concept of its own, from 900 to 907, before the grid opens and the
        // amounts are typed.
        conceptoTipo(900 + c.tipo, c.tipo, QStringLiteral("Concepto tipo %1").arg(c.tipo));
    }
    ds.conectar();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tipo);
        tecleaMonto(ds, 1, 900 + c.tipo, 321.5);
        // The amount must land on one side and the other must be zero. For type 2, deductions hold
        // 321.5 and earnings nothing.
        EXPECT_EQ(ds.field(QStringLiteral("MO_DEDUCCI")).asCurrency(),
                  c.deduccion ? Currency::fromDouble(321.5) : Currency());
        EXPECT_EQ(ds.field(QStringLiteral("MO_PERCEPC")).asCurrency(),
                  c.deduccion ? Currency() : Currency::fromDouble(321.5));
        // The unused side shows blank instead of a zero, so exactly one of the two columns has
        // text.
        EXPECT_EQ(ds.field(QStringLiteral("MO_DEDUCCI")).displayText().isEmpty(), !c.deduccion);
        EXPECT_EQ(ds.field(QStringLiteral("MO_PERCEPC")).displayText().isEmpty(), c.deduccion);
    }
    // The next employee gets the last concept and amount at once.
    ds.cancelUpdates();
    // This row leaves concept 10 and 500 as the last entry; typing just the employee in the next
    // row must bring both in.
    tecleaMonto(ds, 1, 10, 500);
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    EXPECT_EQ(ds.field(QStringLiteral("CO_NUMERO")).asInteger(), 10);
    EXPECT_EQ(ds.field(QStringLiteral("MO_MONTO")).asCurrency(), Currency::fromDouble(500));
    EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    ds.cancel();
    // A loan's concept goes on only to an employee holding a loan of that type.
    ds.cancelUpdates();
    // Concept 70 belongs to loan type "P", so the module fills in P-001 by itself. Employee 2 has
    // no loans: the concept falls back to 0, while the amount of 200 is still carried over.
    tecleaMonto(ds, 1, 70, 200);
    EXPECT_EQ(ds.field(QStringLiteral("MO_REFEREN")).asString(), QStringLiteral("P-001"));
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    EXPECT_EQ(ds.field(QStringLiteral("CO_NUMERO")).asInteger(), 0);
    EXPECT_EQ(ds.field(QStringLiteral("MO_MONTO")).asCurrency(), Currency::fromDouble(200));
    ds.cancel();
    ds.cancelUpdates();
    dm->editandoGrid = false;
    dm->soloAltas = false;
}

TEST_F(PeriodoNominaTest, amountGridSavesSeveralEmployeesAndReadsTheWholePeriodBack)
{
    VelaClientDataSet &ds = dm->cdsExcepMontos();
    respuestas = {};
    // The script saves by itself and then answers true, which stands for closing the form with OK.
    guiones[QStringLiteral("GridExcepMontos")] = [&] {
        ds.conectar();
        EXPECT_EQ(ds.recordCount(), 0);
        tecleaMonto(ds, 1, 5, 90);
        tecleaMonto(ds, 2, 5, 110);
        tecleaMonto(ds, 3, 5, 130);
        ds.enviar();
        return true;
    };
    dm->editarGridMontos(true);
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridExcepMontos:altas")});
    EXPECT_EQ(montoGuardado(1, 5), 90.0);
    EXPECT_EQ(montoGuardado(2, 5), 110.0);
    EXPECT_EQ(montoGuardado(3, 5), 130.0);
    // The grid opened empty for new rows, so matching the count of the whole period shows that it
    // was read again without that restriction.
    EXPECT_EQ(ds.recordCount(),
              cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_TIPO = 1 AND PE_NUMERO = 3")));
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO;CO_NUMERO"), QVariantList{2, 5}));
    EXPECT_EQ(ds.field(QStringLiteral("MO_MONTO")).asCurrency(), Currency::fromDouble(110));
    EXPECT_FALSE(ds.field(QStringLiteral("CO_DESCRIP")).asString().isEmpty());
    // Cancelled: nothing is read again and the next reads are whole.
    guiones[QStringLiteral("GridExcepMontos")] = [] { return false; };
    // Marks the data as out of date by hand. The mark must still be there after the cancelled
    // capture, since reading again would have cleared it.
    ds.setDataChange();
    // Called with false, the form opens without the new-rows restriction, hence the name without
    // ":altas".
    dm->editarGridMontos(false);
    EXPECT_EQ(formas.back(), QStringLiteral("GridExcepMontos"));
    EXPECT_TRUE(ds.hayQueRefrescar());
}

TEST_F(PeriodoNominaTest, globalExceptionsFixedAndFormulaWithTheirLimits)
{
    // The limits go into the client's catalogue here and into the server's table below, so both
    // sides apply the same 100 to 1000.
    conceptoLimites(10, 100, 1000);
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_INF = 'S', CO_LIM_INF = 100, CO_VER_SUP = 'S', "
                           "CO_LIM_SUP = 1000 WHERE CO_NUMERO = 10"));
    // Group 2 without the right to exceed limits; with that right the amount of 50 could not serve
    // to show a refusal.
    grupo = 2;
    sinDerechos = {kDerechoExcederLimites};
    VelaClientDataSet &ds = dm->cdsExcepGlobales();
    // The limits bind fixed amounts. With a formula, 50 is below the minimum of 100 and yet posts,
    // and the amount typed is dropped and stored as 0.
    const struct
    {
        const char *caso;
        const char *fijo;
        double monto;
        const char *mensaje; // empty: posts
        double guardado;
    } cases[] = {
        {"fijo dentro", "S", 250, "", 250},
        {"fijo bajo el mínimo", "S", 50, "El monto mínimo permitido para el concepto #10 es: $100.00", 0},
        {"fórmula con monto tecleado", "N", 50, "", 0},
        {"fórmula", "N", 0, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // Starts each case from an empty table; closing and opening the data set makes the client
        // forget the previous row too.
        sqlExec(demo(), QStringLiteral("DELETE FROM MOV_GRAL"));
        ds.close();
        ds.conectar();
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
        ds.field(QStringLiteral("MG_FIJO")).setAsString(QString::fromLatin1(c.fijo));
        ds.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency::fromDouble(c.monto));
        if (*c.mensaje != '\0') {
            try {
                ds.post();
                // Reached when post does not throw, which would otherwise let the case pass
                // unnoticed.
                ADD_FAILURE() << "posted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
            // A refused post leaves the row in edition so that the user can correct it.
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
            continue;
        }
        ds.post();
        ds.enviar();
        EXPECT_EQ(ds.changeCount(), 0);
        // Read from the table and not from the data set, to check what was really stored.
        EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT MG_MONTO FROM MOV_GRAL WHERE CO_NUMERO = 10"))
                      .toDouble(),
                  c.guardado);
        EXPECT_EQ(
            sqlScalar(demo(), QStringLiteral("SELECT MG_FIJO FROM MOV_GRAL WHERE CO_NUMERO = 10")).toString(),
            QString::fromLatin1(c.fijo));
        // Opens again so that the row now comes from the server; the description must be filled in
        // on that path as well.
        ds.close();
        ds.conectar();
        ASSERT_EQ(ds.recordCount(), 1);
        EXPECT_FALSE(ds.field(QStringLiteral("CO_DESCRIP")).asString().isEmpty());
    }
    EXPECT_EQ(avisos.back(), (std::vector<int>{kEntidadPeriodo, kEntidadNomina, kEntidadExcepGlobales}));
}

TEST_F(PeriodoNominaTest, globalExceptionsNoticeAnUndefinedPeriodAndTheServerKeepsPostedPeriods)
{
    // Runs while the module has the form open, with the new row already started and marked as
    // fixed.
    guiones[QStringLiteral("EditExcepGlobales")] = [this] {
        VelaClientDataSet &ds = dm->cdsExcepGlobales();
        EXPECT_EQ(ds.state(), DataSetState::Insert);
        EXPECT_EQ(ds.field(QStringLiteral("MG_FIJO")).asString(), QStringLiteral("S"));
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(11);
        ds.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency::fromDouble(40));
        // The notice is shown through the dialogs and the post then ends with a silent abort, so
        // no second message appears. The row stays in edition.
        EXPECT_THROW(ds.post(), SilentAbort);
        EXPECT_TRUE(ds.isEditing());
        ds.cancel();
        return false;
    };
    // Number 0 means that no period is defined. The full copy is kept so the second half can go
    // back to period 3.
    const DatosPeriodo activo = periodo;
    periodo.numero = 0;
    dm->agregaExcepGlobales();
    EXPECT_EQ(formas, QStringList{QStringLiteral("EditExcepGlobales")});
    EXPECT_EQ(dialogos.informaciones, QStringList{QStringLiteral("Aviso|No se ha definido ningún período ") +
                                                  obtieneElemento(ListasFijas::lfTipoPeriodo, 1)});
    // A partly posted period refuses whatever the client sends.
    periodo = activo;
    // Changes the database alone. The client's copy of the period keeps its old status and lets
    // the row through, which leaves the refusal to the server.
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_STATUS = 5 WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    VelaClientDataSet &ds = dm->cdsExcepGlobales();
    ds.close();
    ds.conectar();
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(10);
    ds.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency::fromDouble(400));
    ds.post();
    ds.enviar();
    // The refused row stays pending in the client while nothing reaches the table.
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOV_GRAL WHERE PE_NUMERO = 3 AND CO_NUMERO = 10")),
              0);
    ASSERT_FALSE(dialogos.errores.isEmpty());
    EXPECT_TRUE(
        dialogos.errores.back().contains(QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Agregar")));
    ds.cancelUpdates();
}

TEST_F(PeriodoNominaTest, theServerRefusesAFormulaWithAnAmountAndAFixedAmountOutOfLimits)
{
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_INF = 'S', CO_LIM_INF = 100 WHERE CO_NUMERO = 10"));
    // Takes the minimum off concept 3, so that the amount given together with a formula is the one
    // reason left to refuse it.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_VER_INF = 'N' WHERE CO_NUMERO = 3"));
    VelaClientDataSet &ds = dm->cdsExcepGlobales();
    ds.conectar();
    // Rows forged past the client's checks.
    ds.events().beforePost = nullptr;
    // Three rows: concept 10 is fixed at 20, under its minimum of 100; concept 3 is a formula that
    // brings 30; concept 2 is a formula with no amount and must be accepted.
    for (const auto &[concepto, fijo, monto] :
         {std::tuple{10, "S", 20.0}, std::tuple{3, "N", 30.0}, std::tuple{2, "N", 0.0}}) {
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(concepto);
        ds.field(QStringLiteral("MG_FIJO")).setAsString(QString::fromLatin1(fijo));
        ds.field(QStringLiteral("MG_MONTO")).setAsCurrency(Currency::fromDouble(monto));
        ds.post();
    }
    int errores = 0;
    // Sends the changes straight to the server to get its error count, without the module's own
    // handling of a refusal.
    APIClienteNomina::getSingleton().grabaExcepGlobales(demoAdmin(), ds.deltaNull(), errores);
    // The administrators hold the override of the limits: only the formula with an amount fails.
    EXPECT_EQ(errores, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOV_GRAL WHERE CO_NUMERO = 3")), 0);
    // Concept 10 is in although 20 is below 100, because of the override; concept 2 is in as a
    // correct formula.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOV_GRAL WHERE CO_NUMERO IN (10, 2)")), 2);
    ds.cancelUpdates();
}

TEST_F(PeriodoNominaTest, receiptsPaidAndNotPaidWithTheirRefusals)
{
    // Looks for an employee without a payroll row in the period. If everyone had one, MIN would be
    // null and the number 0, which the assertion below turns into a clear failure.
    const int sinNomina =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_CODIGO NOT "
                                         "IN (SELECT CB_CODIGO FROM NOMINA WHERE PE_TIPO = 1 AND "
                                         "PE_NUMERO = 3)"))
            .toInt();
    ASSERT_GT(sinNomina, 0);
    // Clears the payment dates so that the first capture of employee 1 finds the receipt unpaid
    // and asks nothing.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_FEC_PAG = NULL WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    VelaClientDataSet &ds = dm->cdsPagoRecibos();
    // A whole capture of one receipt: open for new rows, type the employee, add the date when
    // marking as paid, post and send. Callers set marcarRecibosPagados beforehand, as it decides
    // whether a date is typed.
    const auto graba = [&](int numero, DateTime fecha) {
        dm->soloAltas = true;
        ds.close();
        ds.conectar();
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        if (dm->marcarRecibosPagados) {
            ds.field(QStringLiteral("NO_FEC_PAG")).setAsDateTime(fecha);
        }
        ds.post();
        // A refusal is shown and stops the save with the row pending.
        try {
            ds.enviar();
        } catch (const SilentAbort &) {
        }
        dm->soloAltas = false;
    };
    // Before the payroll is calculated in full the server records nothing.
    dm->marcarRecibosPagados = true;
    dialogos.siNo = true;
    graba(1, dia(3));
    // The refusal leaves the row pending, so it is discarded before the second attempt.
    EXPECT_EQ(ds.changeCount(), 1);
    ASSERT_FALSE(dialogos.errores.isEmpty());
    EXPECT_EQ(dialogos.errores.back(), QStringLiteral("La Nómina No Ha Sido Calculada Completamente"));
    ds.cancelUpdates();
    // Status 4 is a period calculated in full, after which the same capture goes through.
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    graba(1, dia(3));
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT NO_FEC_PAG FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3 "
                                         "AND CB_CODIGO = 1"))
            .toString()
            .left(10),
        dia(3).toQDate().toString(Qt::ISODate));
    EXPECT_EQ(avisos.back(), std::vector<int>{kEntidadNomina});

    // The cases rely on what came before: employee 1 was just paid for day 3 and employee 2 has no
    // date. They are cancelled and never sent, so employee 1 is still paid at the end.
    const struct
    {
        const char *caso;
        bool pagados;
        int numero;
        bool siCambia;
        const char *mensaje; // empty: taken; "-": cancelled without a message
    } cases[] = {
        {"desconocido", true, 999, true, "No Existe el Empleado #999"},
        {"sin nómina", true, sinNomina, true, nullptr},
        {"ya pagado, cambia la fecha", true, 1, true, ""},
        {"ya pagado, no la cambia", true, 1, false, "-"},
        {"no pagado dos veces", false, 2, true,
         "El Recibo del Empleado #2 Ya Está Registrado Como NO Pagado"},
        {"pagado como no pagado", false, 1, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        dialogos.preguntas.clear();
        // The scripted answer to whether the date of a receipt already paid should change;
        // answering no ends in a silent abort.
        dialogos.siNo = c.siCambia;
        dm->marcarRecibosPagados = c.pagados;
        ds.close();
        ds.conectar();
        ds.append();
        QString mensaje;
        try {
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.numero);
        } catch (const SilentAbort &) {
            mensaje = QStringLiteral("-");
        } catch (const Error &e) {
            mensaje = e.message();
        }
        // A null message stands for the employee without payroll, whose number is known only at
        // run time and is put into the text here.
        const QString esperado =
            c.mensaje ? QString::fromUtf8(c.mensaje)
                      : QStringLiteral("El Empleado #%1 No Tiene Registro de Nomina Para El Periodo Activo")
                            .arg(c.numero);
        EXPECT_EQ(mensaje, esperado);
        // The question appears just when marking as paid a receipt that is already paid. Recording
        // employee 1 as not paid asks nothing.
        if (c.numero == 1 && c.pagados) {
            ASSERT_EQ(dialogos.preguntas.size(), 1);
            EXPECT_TRUE(dialogos.preguntas[0].startsWith(
                QStringLiteral("El Recibo del Empleado #1\r\nYa Fué Pagado El ")));
        }
        if (mensaje.isEmpty()) {
            EXPECT_EQ(ds.field(QStringLiteral("NO_FEC_PAG")).displayText(),
                      c.pagados ? ds.field(QStringLiteral("NO_FEC_PAG")).displayText()
                                : QStringLiteral("Sin Pagar"));
        } else {
            // A refused number must not stay in the row, neither the employee nor a payment date.
            EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 0);
            EXPECT_EQ(ds.field(QStringLiteral("NO_FEC_PAG")).displayText(), QString());
        }
        ds.cancel();
    }
    // Recording employee 1 as not paid clears its date.
    dm->marcarRecibosPagados = false;
    dialogos.errores.clear();
    graba(1, DateTime());
    EXPECT_EQ(dialogos.errores, QStringList());
    EXPECT_TRUE(
        sqlScalar(demo(), QStringLiteral("SELECT NO_FEC_PAG FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3 "
                                         "AND CB_CODIGO = 1"))
            .isNull());
}

TEST_F(PeriodoNominaTest, theReceiptsCaptureAsksFirstAndOpensTheGridOnNewRowsOnly)
{
    const struct
    {
        bool global;
        // No value means that the question was cancelled: the form is then not opened at all.
        std::optional<bool> respuesta;
        // The proposal is the opposite of the global setting: false proposes true, and true
        // proposes false.
        bool propuesto;
        const char *formas;
    } cases[] = {
        {false, true, true, "GridPagoRecibos:altas"},
        {true, false, false, "GridPagoRecibos:altas"},
        {false, std::nullopt, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formas);
        // The list is shared by the cases, so the forms of the previous one are removed first.
        formas.clear();
        std::vector<bool> propuestos;
        dm->contexto().globalBooleano = [&c](int numero) {
            return numero == kGlobalRecibosPagados && c.global;
        };
        dm->contexto().preguntaMarcarRecibos = [&](bool propuesto) {
            propuestos.push_back(propuesto);
            return c.respuesta;
        };
        dm->editarGridPagoRecibos();
        // Comparing the whole list checks the proposed value and also that the question was asked
        // exactly once.
        EXPECT_EQ(propuestos, std::vector<bool>{c.propuesto});
        EXPECT_EQ(formas.join(u','), QString::fromLatin1(c.formas));
        EXPECT_FALSE(dm->soloAltas);
        if (c.respuesta.has_value()) {
            EXPECT_EQ(dm->marcarRecibosPagados, *c.respuesta);
        }
    }
}

} // namespace cardo

namespace cardo {

// The condition arrives as text, so it is accepted just in the forms the wizard can produce:
// empty, a lower or upper bound on CO_NUMERO or both joined by AND, or a list of integers. Spaces
// around the numbers do no harm, but an empty list, a decimal, a quoted text, another column or an
// OR is refused.
TEST(ProcesosPeriodoNomina, onlyRangesAndListsOfIntegersPassAsConceptConditions)
{
    const struct
    {
        const char *condicion;
        bool valida;
    } cases[] = {
        {"", true},
        {"(CO_NUMERO>= 10)", true},
        {"(CO_NUMERO<= 20)", true},
        {"(CO_NUMERO>= 10) AND (CO_NUMERO<= 20)", true},
        {"(CO_NUMERO in ( 1, 2,3 ))", true},
        {"(CO_NUMERO in ( 1, 2; DELETE FROM ACUMULA ))", false},
        {"(CO_NUMERO in ( 1, 2.5 ))", false},
        {"(CO_NUMERO in ( 'A' ))", false},
        {"(CO_NUMERO>= 10) OR (1 = 1)", false},
        {"(CO_TIPO>= 1)", false},
        {"(CO_NUMERO in ( ))", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condicion);
        EXPECT_EQ(ProcesosPeriodoNomina::condicionConceptosValida(QString::fromLatin1(c.condicion)),
                  c.valida);
    }
}

TEST_F(PeriodoNominaTest, calculatePostAndUnpostMoveThePeriodOnTheStandIn)
{
    // Pairs the status of the period with the highest among its employees' payrolls, so both
    // levels must move together.
    const auto status = [this] {
        return std::pair{
            cuenta(QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 3")),
            cuenta(QStringLiteral("SELECT MAX(NO_STATUS) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3"))};
    };
    VelaParams p;
    activos(p);
    p.addInteger(QStringLiteral("TipoCalculo"), 0);
    APIClienteDCalcNomina::getSingleton().calculaNomina(demoAdmin(), p.varValues());
    // Calculation takes both to 4, posting takes them on to 6, and unposting at the end brings
    // them back to 4 and not to an uncalculated state.
    EXPECT_EQ(status(), (std::pair{4, 4}));
    APIClienteNomina::getSingleton().afectarNomina(demoAdmin(), p.varValues());
    EXPECT_EQ(status(), (std::pair{6, 6}));
    // A posted period is neither calculated nor posted again.
    const int procesos = cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO"));
    // Both calls must fail with the same message; one that returns normally is reported as
    // accepted.
    for (const auto &llamada : std::vector<std::function<void()>>{
             [&p] { APIClienteDCalcNomina::getSingleton().calculaNomina(demoAdmin(), p.varValues()); },
             [&p] { APIClienteNomina::getSingleton().afectarNomina(demoAdmin(), p.varValues()); }}) {
        try {
            llamada();
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("La Nómina Ya Fué Afectada")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")), procesos);
    APIClienteNomina::getSingleton().desafectarNomina(demoAdmin(), p.varValues());
    EXPECT_EQ(status(), (std::pair{4, 4}));
}

TEST_F(PeriodoNominaTest, aConceptConditionSentAnywayIsRefusedWithNothingRecorded)
{
    // The baseline for both halves: the refused calls must leave it as it is and the good one must
    // raise it by one.
    const int procesos = cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO"));
    // The first condition adds an OR that would match all concepts, and the second has a name
    // where a number belongs.
    for (const char *condicion : {"(CO_NUMERO in ( 1, 2 )) OR (1 = 1)", "(CO_NUMERO in ( 1, x ))"}) {
        SCOPED_TRACE(condicion);
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), periodo.year);
        p.addInteger(QStringLiteral("iMesInicial"), 1);
        p.addInteger(QStringLiteral("iMesFinal"), 12);
        p.addString(QStringLiteral("Conceptos"), QString::fromLatin1(condicion));
        EXPECT_THROW(APIClienteNomina::getSingleton().limpiarAcumulado(demoAdmin(), p.varValues()), Error);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")), procesos);
    // The control case, with a correct list. It shows that the count does move when a call is
    // accepted, so the unchanged count above means something.
    VelaParams bien;
    bien.addInteger(QStringLiteral("Year"), periodo.year);
    bien.addString(QStringLiteral("Conceptos"), QStringLiteral("(CO_NUMERO in ( 1, 2 ))"));
    APIClienteNomina::getSingleton().limpiarAcumulado(demoAdmin(), bien.varValues());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")), procesos + 1);
}

// The period's checks before a payroll process wizard opens, by process and status; the settlement
// simulation period is number 90 (global 202).
TEST(ProcesosPeriodoNomina, theActivePeriodDecidesWhichProcessesOpen)
{
    // No server here: the decision needs the active period and one global number, so the context
    // has those two callbacks alone. The period is captured by reference and each case just
    // overwrites it.
    DatosPeriodo periodo;
    ContextoNomina contexto;
    contexto.periodoActivo = [&periodo] { return periodo; };
    contexto.globalEntero = [](int global) { return global == 202 ? 90 : 0; };
    const DmNomina dm(std::move(contexto));
    // The simulation period is refused for itself, not for its status: process 18 with a
    // calculated period opens for number 5 and not for 90. Process 26 tells a bad type (-1) from
    // an undefined period (number 0), with an error for the first and a notice for the second.
    // Processes 32 and 23 open even on a posted period, and 32 does so with type -1 and number 0.
    const struct
    {
        int proceso;
        int tipo;
        int numero;
        StatusPeriodo status;
        const char *rechazo; // "E|title|text" error, "I|title|text" notice, "" opens; %T the type
    } casos[] = {
        {17, 1, 5, StatusPeriodo::spAfectadaParcial, ""},
        {17, 1, 5, StatusPeriodo::spAfectadaTotal,
         "I|Calcular Nómina|La Nómina No Puede Ser Calculada\r\nEl Status De La Nómina Es Afectada Total"},
        {18, 1, 90, StatusPeriodo::spCalculadaTotal,
         "I|Afectar Nómina |No se puede afectar este periodo especial de simulación de finiquitos"},
        {18, 1, 5, StatusPeriodo::spCalculadaParcial,
         "I|Afectar Nómina |La Nómina No Ha Sido Calculada Completamente"},
        {18, 1, 5, StatusPeriodo::spCalculadaTotal, ""},
        {18, 1, 5, StatusPeriodo::spAfectadaParcial, ""},
        {18, 1, 5, StatusPeriodo::spAfectadaTotal, "I|Afectar Nómina |La Nómina Ya Fué Afectada"},
        {22, 1, 90, StatusPeriodo::spAfectadaTotal,
         "I|Desafectar Nómina |No se puede desafectar este periodo especial de simulación de finiquitos"},
        {22, 1, 5, StatusPeriodo::spCalculadaTotal, "I|Desafectar Nómina |La Nómina No Ha Sido Afectada"},
        {22, 1, 5, StatusPeriodo::spAfectadaParcial, ""},
        {31, 1, 5, StatusPeriodo::spCalculadaParcial,
         "I|Foliar Recibos de Nómina|La Nómina No Ha Sido Calculada Completamente"},
        {31, 1, 5, StatusPeriodo::spCalculadaTotal, ""},
        {59, 1, 5, StatusPeriodo::spSinCalcular,
         "I|Re-Foliar Recibos de Nómina|La Nómina No Ha Sido Calculada Completamente"},
        {59, 1, 5, StatusPeriodo::spAfectadaTotal, ""},
        {26, -1, 5, StatusPeriodo::spCalculadaTotal, "E|Pagos Por Fuera|El tipo de nómina es invalido."},
        {26, 1, 0, StatusPeriodo::spCalculadaTotal, "I|Aviso|No Se Ha Definido Ningún Período %T"},
        {26, 1, 5, StatusPeriodo::spSinCalcular, "I|Pagos Por Fuera|La Nómina No Ha Sido Calculada"},
        {26, 1, 5, StatusPeriodo::spCalculadaParcial, ""},
        {26, 1, 5, StatusPeriodo::spAfectadaParcial,
         "I|Pagos Por Fuera|No Se Pueden Realizar Pagos X Fuera\r\nEl Status De La Nómina Es Afectada "
         "Parcial"},
        {28, -1, 5, StatusPeriodo::spNueva, "E|Liquidación global|El tipo de nómina es invalido."},
        {28, 1, 0, StatusPeriodo::spNueva, "I|Aviso|No se ha definido ningún período %T"},
        {28, 1, 5, StatusPeriodo::spAfectadaParcial,
         "I|Liquidación Global|La Nómina Ya Está Afectada\r\nNo Se Puede Realizar El Proceso"},
        {28, 1, 5, StatusPeriodo::spNueva, ""},
        {32, -1, 0, StatusPeriodo::spAfectadaTotal, ""},
        {23, 1, 5, StatusPeriodo::spAfectadaTotal, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.proceso << " " << int(c.status) << " " << c.numero);
        periodo.tipo = qint16(c.tipo);
        periodo.numero = c.numero;
        periodo.status = c.status;
        // An empty result means that the process may open, and it is compared below as an empty
        // text.
        const std::optional<RechazoProcesoNomina> r = dm.rechazoProceso(c.proceso);
        const QString visto =
            r ? QStringLiteral("%1|%2|%3").arg(QChar(r->error ? u'E' : u'I')).arg(r->titulo, r->mensaje)
              : QString();
        // The type's name comes from the same list the module uses; the cases with %T are of type
        // 1.
        EXPECT_EQ(visto, QString::fromUtf8(c.rechazo).replace(
                             QStringLiteral("%T"), obtieneElemento(ListasFijas::lfTipoPeriodo, 1)));
    }
}

} // namespace cardo
