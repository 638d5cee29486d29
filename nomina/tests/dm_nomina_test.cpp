/*
 * Checks the payroll data module at two levels. The plain cases build a DmNomina on a
 * ContextoNomina filled by hand and need no server, while the NominaEndToEndTest cases use the
 * fixture's dm, which works against a server and a demo company database. There a case usually
 * opens a data set, edits a row so that its field and post rules run, sends it, and then reads the
 * result back with SQL. The fixture's members are shared in both directions: the test sets values
 * such as periodo, empleado, grupo or respuestaBorrar before a call, and reads dialogos, avisos,
 * borrados or nuevosPeriodos after it. Tables of cases run in order, so a case that leaves rows or
 * a login behind affects the ones after it.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/rights_table.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "nomina/nomina_numeros.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <gtest/gtest.h>

#include <map>

namespace cardo {

using namespace NominaNumeros;

// ---- Texts and notices, without the server ----

TEST(DmNominaTextos, statusTextsFollowTheirListsAndLeaveUnknownCodesEmpty)
{
    // The two lists of texts end at different codes, so one code can have a text in one and none
    // in the other: 7 is empty as a period status but "No Aplica" as a stamping status. Codes 9
    // and 10 share one stamping text, and 11 and 40 lie outside both lists, where the answer is an
    // empty text.
    const struct
    {
        int valor;
        const char *periodo;
        const char *timbrado;
    } cases[] = {
        {0, "Nueva", "Pendiente"},
        {2, "Sin Calcular", "Timbrada"},
        {5, "Afectada Parcial", "Pendiente"},
        {6, "Afectada Total", "Timbrada"},
        {7, "", "No Aplica"},
        {9, "", "Pruebas pendiente"},
        {10, "", "Pruebas pendiente"},
        {11, "", ""},
        {40, "", ""},
    };
    for (const auto &c : cases) {
        // The expectations are shared by all rows of the table, so the trace is what tells which
        // code failed.
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(DmNomina::textoStatusPeriodo(c.valor), QString::fromUtf8(c.periodo));
        EXPECT_EQ(DmNomina::textoStatusTimbrado(c.valor), QString::fromUtf8(c.timbrado));
    }
}

TEST(DmNominaTextos, userTextsAndHourConversions)
{
    ContextoNomina c;
    c.nombreUsuario = [](int u) { return u == 3 ? QStringLiteral("Jesús Ávila") : QString(); };
    DmNomina dm(std::move(c));
    // User code 0 gives no text at all, not "0=". A known code gives the code, an equals sign and
    // the name, accents kept.
    EXPECT_EQ(dm.textoUsuario(0), QString());
    EXPECT_EQ(dm.textoUsuario(3), QStringLiteral("3=Jesús Ávila"));
    EXPECT_EQ(DmNomina::horasDeMinutos(90), 1.5);
    EXPECT_EQ(DmNomina::minutosDeHoras(1.5), 90);
    // Halves go to the even minute.
    EXPECT_EQ(DmNomina::minutosDeHoras(2.5 / 60.0), 2);
    // 2.5 minutes went down to 2 and 3.5 goes up to 4, so the pair rules out both truncation and
    // rounding every half up.
    EXPECT_EQ(DmNomina::minutosDeHoras(3.5 / 60.0), 4);
    // The loop covers 0 to 7 so that the types that are not deductions are checked as well as 2, 3
    // and 7. Type 7 matters again further down, where a concept of that type must keep its amount
    // on the deduction side.
    for (int tipo = 0; tipo <= 7; ++tipo) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(DmNomina::conceptoEsDeduccion(tipo), tipo == 2 || tipo == 3 || tipo == 7);
    }
}

TEST(DmNominaAvisos, noticesMarkExactlyTheirDataSetsStale)
{
    // These fifteen data sets depend on both the active employee and the active period. Three of
    // the cases below start from this list and add their own: a change of employee adds two
    // Fonacot sets, a change of period adds the totals and the policies, and a notice about the
    // period entity adds the totals alone.
    const QStringList empleado = {"cdsDatosAsist",    "cdsExcepciones",       "cdsExcepMontos",
                                  "cdsExcepGlobales", "cdsMovMontos",         "cdsMontos",
                                  "cdsSimulaMontos",  "cdsDatosClasifi",      "cdsSimulaGlobales",
                                  "cdsSimulaTotales", "cdsSimulaLiquidacion", "cdsSimGlobalTotales",
                                  "cdsMovDiasHoras",  "cdsDatosNomina",       "cdsPagoRecibos"};
    // Each row sends either a list of changed entities or a change of session state, never both,
    // so that a mark can be traced to one cause. The last row shows that the two differ: a notice
    // about the employee entity marks nothing, while making another employee active marks
    // seventeen data sets.
    const struct
    {
        std::vector<int> entidades;
        TipoEstado estado;
        QStringList marcados;
    } cases[] = {
        {{}, TipoEstado::stEmpleado, empleado + QStringList{"cdsFonEmp", "cdsFoncre"}},
        {{}, TipoEstado::stPeriodo, empleado + QStringList{"cdsTotales", "cdsPolizas"}},
        {{kEntidadPeriodo}, TipoEstado::stNinguno, empleado + QStringList{"cdsTotales"}},
        {{kEntidadFaltas},
         TipoEstado::stNinguno,
         {"cdsExcepciones", "cdsMovDiasHoras", "cdsDatosNomina", "cdsDatosAsist"}},
        {{kEntidadMovimien}, TipoEstado::stNinguno, {"cdsExcepMontos", "cdsMovMontos", "cdsMontos"}},
        {{kEntidadAsistencia}, TipoEstado::stNinguno, {"cdsDatosAsist"}},
        {{kEntidadDeclaracion}, TipoEstado::stNinguno, {"cdsDeclaracionesAnuales"}},
        {{kEntidadFonacot},
         TipoEstado::stNinguno,
         {"cdsFonTot", "cdsFonEmp", "cdsFoncre", "cdsFonTotDetalle", "cdsFonTotDiferencias", "cdsFonTotRs"}},
        {{},
         TipoEstado::stRazonSocial,
         {"cdsFonTot", "cdsFonEmp", "cdsFoncre", "cdsFonTotDetalle", "cdsFonTotDiferencias", "cdsFonTotRs"}},
        {{kEntidadEmpleado}, TipoEstado::stNinguno, {}},
    };
    for (const auto &c : cases) {
        // A new module for each case, because stale marks stay on the data sets and would be
        // counted again in the next case.
        DmNomina dm{ContextoNomina()};
        dm.notifyDataChange(c.entidades, c.estado);
        QStringList marcados;
        // This list is wider than the expected ones: cdsMovDatosAsist and cdsDetalleImportacion
        // appear in no case, so they catch a notice that marks too much. A data set left out of
        // this list is not checked at all, so a new one has to be added here.
        for (
            const char *nombre :
            {"cdsDatosNomina",          "cdsTotales",           "cdsMovDiasHoras",     "cdsExcepciones",
             "cdsDatosAsist",           "cdsMovDatosAsist",     "cdsMontos",           "cdsMovMontos",
             "cdsExcepMontos",          "cdsExcepGlobales",     "cdsDatosClasifi",     "cdsSimulaMontos",
             "cdsSimulaTotales",        "cdsSimulaGlobales",    "cdsSimGlobalTotales", "cdsSimulaLiquidacion",
             "cdsPagoRecibos",          "cdsPolizas",           "cdsFonTot",           "cdsFonTotRs",
             "cdsFonTotDetalle",        "cdsFonTotDiferencias", "cdsFonEmp",           "cdsFoncre",
             "cdsDeclaracionesAnuales", "cdsDetalleImportacion"}) {
            if (dm.dataSet(QString::fromLatin1(nombre))->hayQueRefrescar()) {
                marcados.append(QString::fromLatin1(nombre));
            }
        }
        QStringList esperados = c.marcados;
        // Both lists are sorted because the order in which data sets are marked is not part of the
        // rule.
        esperados.sort();
        marcados.sort();
        EXPECT_EQ(marcados, esperados) << int(c.estado);
    }
}

// ---- The stored values of repeated rows ----

TEST(DmNominaConflictos, eachRepeatedRowFindsTheStoredValueOfItsOwnKey)
{
    // The server's ErrorData keys its rows with its own types and spacing; a key repeated in it
    // answers with its last row, and a row without a stored one reads 0.
    const QString campos = QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN");
    // The keys match once the spaces around the reference are ignored: "  P-7 " here finds "P-7"
    // in the answer, and "P 1" finds "P 1 " while keeping its inner space. A null and an empty
    // reference are the same key, so employee 3 with "" finds the row sent with null. Employee 4
    // has no stored row and must read 0.
    const struct
    {
        int empleado;
        int concepto;
        const char *referencia; // nullptr: null
        double guardado;        // < 0: not in ErrorData
    } cases[] = {
        {1, 1, nullptr, 10}, {1, 2, "  P-7 ", 20}, {2, 1, "Ñú", 30},  {2, 2, "P 1", 40},
        {3, 5, "", 50},      {4, 1, "X", -1},      {-12, 0, "Z", 60},
    };
    VelaClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::SmallInt, 0});
    ds.addFieldDef({QStringLiteral("MO_REFEREN"), FieldType::String, 8});
    ds.addFieldDef({QStringLiteral("OPERACION"), FieldType::SmallInt, 0});
    ds.createDataSet();
    // The log is merged while the data set is still empty, so the rows appended next are its
    // pending inserts and make up the delta that the save sends.
    ds.mergeChangeLog();
    for (const auto &c : cases) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.empleado);
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(c.concepto);
        if (c.referencia != nullptr) {
            ds.field(QStringLiteral("MO_REFEREN")).setAsString(QString::fromUtf8(c.referencia));
        }
        ds.post();
    }
    DmNomina dm{ContextoNomina()};
    std::map<int, Currency> leidos; // by employee * 10 + concept
    // The save is driven by two callbacks. The first receives the delta and returns the reconcile
    // packet, filling in the error count and the stored rows. The second is called for each
    // refused repeated row and decides what becomes of it. The last argument names the fields that
    // form the key.
    dm.grabaConConflicto(
        ds, VelaParams(),
        [&](const VelaParams &, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            const PacketContent p = DataPacket::decode(delta.toByteArray());
            std::vector<ReconcileEntry> refused;
            for (std::size_t i = 0; i < p.recordIds.size(); ++i) {
                // Each row is refused as an insert that breaks a primary key, which is the kind of
                // refusal the module treats as a repeated row and asks about. The record id ties
                // the refusal to its row in the delta.
                refused.push_back({DeltaStatus::Inserted, p.recordIds[i],
                                   QStringLiteral("Violation of PRIMARY KEY constraint 'PK_MOVIMIEN'."),
                                   QString()});
            }
            DataPacketWriter errores({{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                      {QStringLiteral("CO_NUMERO"), FieldType::Integer, 0},
                                      {QStringLiteral("MO_REFEREN"), FieldType::String, 10},
                                      {QStringLiteral("MO_MONTO"), FieldType::Currency, 0}});
            // A null pointer makes a null cell instead of an empty text, so that both forms of a
            // missing reference can be sent.
            const auto fila = [&errores](int empleado, int concepto, const char *referencia, double monto) {
                const PacketCell celdas[] = {PacketCell::ofInteger(empleado), PacketCell::ofInteger(concepto),
                                             referencia != nullptr ? PacketCell::ofBytes(referencia)
                                                                   : PacketCell(),
                                             PacketCell::ofCurrency(Currency::fromDouble(monto))};
                errores.addRow(celdas, 4);
            };
            fila(1, 1, "", 99); // replaced by the row after it
            fila(1, 1, nullptr, 10);
            fila(1, 2, "P-7", 20);
            fila(2, 1, " Ñú", 30);
            fila(2, 2, "P 1 ", 40);
            fila(3, 5, nullptr, 50);
            fila(-12, 0, "Z", 60);
            fila(-1, 20, "Z", 70); // not the key above, whose digits it shares
            errorData = OleVariant::fromByteArray(errores.packet());
            errorCount = int(refused.size());
            return OleVariant::fromByteArray(DataPacket::encodeReconcile(p.fields, refused));
        },
        [&](ClientDataSet &row) {
            // Turns the two numbers into one map key: employee 1 with concept 2 gives 12, employee
            // -12 with concept 0 gives -120. The seven rows give seven different keys because the
            // concepts used here are all below 10.
            const int clave = row.field(QStringLiteral("CB_CODIGO")).asInteger() * 10 +
                              row.field(QStringLiteral("CO_NUMERO")).asInteger();
            leidos[clave] = dm.valorAnterior(row, campos);
            // The stored value can be asked for with the row itself or with the key text made from
            // it, and both ways have to agree.
            EXPECT_EQ(leidos[clave], dm.valorAnterior(DmNomina::llaveTexto(row, campos))) << clave;
            // An ignored row is not sent again, so the save ends after one round although the
            // first callback would refuse everything each time.
            return OperacionConflicto::ocIgnorar;
        },
        campos);
    // Checks that every row was asked about before the map is read. The loop below uses
    // operator[], which creates a zero for a missing key, so without this check the row that
    // expects 0 would pass even if it had never been asked.
    ASSERT_EQ(leidos.size(), std::size(cases));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.empleado * 10 + c.concepto);
        EXPECT_EQ(leidos[c.empleado * 10 + c.concepto],
                  Currency::fromDouble(c.guardado < 0 ? 0 : c.guardado));
    }
}

// The ErrorData's fields are found whatever the case of their names, with the amount in
// FA_VALOR when there is no MO_MONTO, and the save's data set of errors holds its rows as sent.
TEST(DmNominaConflictos, theStoredValuesAreFoundByNameWhateverItsCase)
{
    const QString campos = QStringLiteral("CB_CODIGO;FA_MOTIVO");
    VelaClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0});
    ds.addFieldDef({QStringLiteral("FA_MOTIVO"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("OPERACION"), FieldType::SmallInt, 0});
    ds.createDataSet();
    ds.mergeChangeLog();
    for (int empleado = 1; empleado <= 3; ++empleado) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        ds.field(QStringLiteral("FA_MOTIVO")).setAsString(QStringLiteral("M%1").arg(empleado));
        ds.post();
    }
    DmNomina dm{ContextoNomina()};
    std::map<int, Currency> leidos;
    dm.grabaConConflicto(
        ds, VelaParams(),
        [&](const VelaParams &, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            const PacketContent p = DataPacket::decode(delta.toByteArray());
            std::vector<ReconcileEntry> refused;
            for (const quint64 id : p.recordIds) {
                refused.push_back({DeltaStatus::Inserted, id,
                                   QStringLiteral("Violation of PRIMARY KEY constraint 'PK_FALTAS'."),
                                   QString()});
            }
            // The motive comes first, the employee as a text, the amount last.
            DataPacketWriter errores({{QStringLiteral("fa_Motivo"), FieldType::String, 4},
                                      {QStringLiteral("cb_codigo"), FieldType::String, 6},
                                      {QStringLiteral("fa_valor"), FieldType::Currency, 0}});
            // Stored rows are sent for employees 1 and 3 only, with amounts 1 * 1.5 = 1.5 and 3 *
            // 1.5 = 4.5. Employee 2 is refused like the others but has no stored row, so its value
            // must be 0 and not that of a neighbour.
            for (const int empleado : {1, 3}) {
                const QByteArray motivo = QStringLiteral("M%1").arg(empleado).toUtf8();
                const QByteArray codigo = QByteArray::number(empleado);
                // The employee number travels as text here, while the data set holds it as an
                // integer, so the match cannot depend on the field types being equal.
                const PacketCell celdas[] = {PacketCell::ofBytes(motivo.constData()),
                                             PacketCell::ofBytes(codigo.constData()),
                                             PacketCell::ofCurrency(Currency::fromDouble(empleado * 1.5))};
                errores.addRow(celdas, 3);
            }
            errorData = OleVariant::fromByteArray(errores.packet());
            errorCount = int(refused.size());
            return OleVariant::fromByteArray(DataPacket::encodeReconcile(p.fields, refused));
        },
        [&](ClientDataSet &row) {
            leidos[row.field(QStringLiteral("CB_CODIGO")).asInteger()] = dm.valorAnterior(row, campos);
            return OperacionConflicto::ocIgnorar;
        },
        campos);
    EXPECT_EQ(leidos, (std::map<int, Currency>{
                          {1, Currency::fromDouble(1.5)}, {2, Currency()}, {3, Currency::fromDouble(4.5)}}));
    VelaClientDataSet &errores = dm.cdsErrores();
    ASSERT_EQ(errores.recordCount(), 2);
    // The data set of errors is left past its last row with that row still current, which is why
    // the two reads below give employee 3.
    EXPECT_TRUE(errores.eof());
    EXPECT_EQ(errores.field(QStringLiteral("CB_CODIGO")).asString(), QStringLiteral("3"));
    EXPECT_EQ(errores.field(QStringLiteral("FA_VALOR")).asCurrency(), Currency::fromDouble(4.5));
}

// ---- The period checks ----

TEST(DmNominaChecks, postedPeriodsRefuseWithTheOperationNamed)
{
    DatosPeriodo periodo;
    ContextoNomina c;
    // The period is captured by reference, so changing it in the loop changes what the module
    // reads on its next check without building a new module.
    c.periodoActivo = [&periodo] { return periodo; };
    DmNomina dm(std::move(c));
    for (int status = 0; status <= 6; ++status) {
        for (const bool parcial : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(status).arg(parcial).toStdString());
            periodo.status = StatusPeriodo(status);
            // A starting text shows that an accepted check leaves the message as it was and does
            // not clear it.
            QString mensaje = QStringLiteral("antes");
            // The last argument of the check lets a partly posted period through. Status 5 is
            // refused when parcial is false and accepted when it is true, while status 6 is
            // refused either way.
            const bool refusa = parcial ? status == 6 : status >= 5;
            EXPECT_EQ(dm.validaAfectada(mensaje, true, QStringLiteral("Agregar"), parcial), !refusa);
            EXPECT_EQ(mensaje, refusa ? QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Agregar")
                                      : QStringLiteral("antes"));
        }
    }
}

TEST(DmNominaChecks, terminatedEmployeesInOrdinaryAndSpecialPeriods)
{
    const QString base = QStringLiteral("No es posible capturar Excepciones para empleados dados de baja");
    const QString anteriores = base + QStringLiteral(" en períodos anteriores");
    // The active period is of year 2027 and type 1. In an ordinary period a terminated employee is
    // accepted when the last payroll is of the same type and not earlier: with period 5 active,
    // numbers 5 and 8 pass and 4 does not, and period 1 of 2028 passes because the year counts
    // first. The same number in another type is refused.
    const struct
    {
        const char *caso;
        int numero;
        UsoPeriodo uso;
        // In a special period this flag alone lets the employee in, even with a last payroll in
        // 2026. Without it, and without terminated employees included, just the very same period
        // is accepted: 5 passes and 4 does not.
        bool soloEx;
        bool incluyeBajas;
        const char *activo;
        int nomYear, nomTipo, nomNume;
        // For a special period that includes terminated employees, the year of the last payroll
        // decides and not the termination date. Both such rows have a termination in 2027, but the
        // one whose last payroll is of 2026 is refused.
        int yearBaja;
        QString mensaje; // empty: accepted
    } cases[] = {
        {"activo", 5, UsoPeriodo::upOrdinaria, false, false, "S", 0, 0, 0, 0, {}},
        {"su última nómina", 5, UsoPeriodo::upOrdinaria, false, false, "N", 2027, 1, 5, 2027, {}},
        {"una nómina posterior", 5, UsoPeriodo::upOrdinaria, false, false, "N", 2027, 1, 8, 2027, {}},
        {"baja anterior", 5, UsoPeriodo::upOrdinaria, false, false, "N", 2027, 1, 4, 2027, anteriores},
        {"otro tipo", 5, UsoPeriodo::upOrdinaria, false, false, "N", 2027, 3, 5, 2027, anteriores},
        {"año siguiente", 5, UsoPeriodo::upOrdinaria, false, false, "N", 2028, 1, 1, 2028, {}},
        {"especial sólo excepciones", 5, UsoPeriodo::upEspecial, true, false, "N", 2026, 1, 1, 2026, {}},
        {"especial con bajas del año", 5, UsoPeriodo::upEspecial, false, true, "N", 2027, 1, 2, 2027, {}},
        {"especial con bajas de otro año", 5, UsoPeriodo::upEspecial, false, true, "N", 2026, 1, 2, 2027,
         anteriores},
        {"especial el mismo período", 5, UsoPeriodo::upEspecial, false, false, "N", 2027, 1, 5, 2027, {}},
        {"especial otro período", 5, UsoPeriodo::upEspecial, false, false, "N", 2027, 1, 4, 2027, anteriores},
        {"sobre el límite sin bajas", 200, UsoPeriodo::upEspecial, false, false, "N", 2027, 1, 5, 2027, base},
        {"sobre el límite con bajas", 200, UsoPeriodo::upEspecial, false, true, "N", 2027, 1, 5, 2027, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        DatosPeriodo periodo;
        periodo.year = 2027;
        periodo.tipo = 1;
        periodo.numero = c.numero;
        periodo.uso = c.uso;
        periodo.soloExcepciones = c.soloEx;
        periodo.incluyeBajas = c.incluyeBajas;
        ContextoNomina ctx;
        ctx.periodoActivo = [periodo] { return periodo; };
        // The limit is 200 and the period under test is number 200, so reaching the limit already
        // counts. From there on a period that does not include terminated employees refuses them
        // all with the shorter message, which says nothing of earlier periods.
        ctx.globalEntero = [](int global) { return global == kGlobalLimiteOrdinarias ? 200 : 0; };
        DmNomina dm(std::move(ctx));
        ClientDataSet emp;
        nominaTestEmpleado(emp, 9, QString::fromLatin1(c.activo), 1, c.nomYear, c.nomTipo, c.nomNume,
                           c.yearBaja > 0 ? DateTime::encodeDate(c.yearBaja, 3, 1) : DateTime(), DateTime());
        QString mensaje;
        // The answer is true when the employee is refused, the opposite sense of the valida
        // checks, so an expected message goes together with true.
        EXPECT_EQ(dm.bajaNominaAnterior(emp, mensaje), !c.mensaje.isEmpty());
        EXPECT_EQ(mensaje, c.mensaje);
    }
}

// ---- Against the stand-in server ----

TEST_F(NominaEndToEndTest, payrollTypeChangesInsideThePeriodSetTheExceptionsRange)
{
    const DateTime inicio = periodo.inicio;
    // Day 1 is the start itself, so day 4 is the start plus 3.
    const DateTime dia4 = DateTime(inicio.days() + 3);
    // Employee 3 left weekly payroll for the fortnightly one on day 4; employee 2 came into it then.
    // The scenario writes their payroll-type history itself: every movement the demo holds from a
    // month before the period on carries the employee's type of its day, so it goes.
    sqlExec(demo(),
            QStringLiteral(
                "DELETE FROM KARDEX WHERE CB_CODIGO IN (2, 3) AND (CB_TIPO = 'TIPNOM' OR CB_FECHA >= ?)"),
            {DateTime(inicio.days() - 30).toQDate().toString(Qt::ISODate)});
    // The two histories mirror each other. Employee 3 has type 1 from thirty days before the
    // period and type 3 from day 4, and employee 2 has 3 and then 1. As the period is of type 1,
    // the first belongs to it until day 3 and the second from day 4 on.
    kardexTipoNomina(3, DateTime(inicio.days() - 30), 1);
    kardexTipoNomina(3, dia4, 3);
    kardexTipoNomina(2, DateTime(inicio.days() - 30), 3);
    kardexTipoNomina(2, dia4, 1);
    // The range is cut at the change of type: whoever left keeps the attendance start and ends on
    // the day before the change, and whoever came in starts on the day of the change and keeps the
    // attendance end. An employee who was never in the type is refused and is left with the whole
    // range.
    const struct
    {
        const char *caso;
        int empleado;
        int tipo;
        DateTime cambio;
        QString mensaje;
        DateTime desde;
        DateTime hasta;
    } cases[] = {
        {"salió del tipo", 3, 3, dia4, {}, periodo.inicioAsis, DateTime(dia4.days() - 1)},
        {"entró al tipo", 2, 1, dia4, {}, dia4, periodo.finAsis},
        {"nunca estuvo", 8, 3, DateTime(inicio.days() - 100),
         QStringLiteral("El Empleado pertenece a una Nómina ") +
             obtieneElemento(ListasFijas::lfTipoPeriodo, 3),
         periodo.inicioAsis, periodo.finAsis},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        ClientDataSet emp;
        nominaTestEmpleado(emp, c.empleado, QStringLiteral("S"), c.tipo, 0, 0, 0, DateTime(), c.cambio);
        QString mensaje;
        // The call does two things: it answers whether the employee falls outside the payroll
        // type, and it sets the date range kept in nominaEmpleado. The tests of day and hour
        // exceptions below call it first because of that range.
        EXPECT_EQ(dm->tipoNominaDiferente(emp, mensaje), !c.mensaje.isEmpty());
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(dm->nominaEmpleado().fecNominaInicio.days(), c.desde.days());
        EXPECT_EQ(dm->nominaEmpleado().fecNominaFin.days(), c.hasta.days());
    }
}

TEST_F(NominaEndToEndTest, theEmployeesOwnPostedPayrollRefusesExceptions)
{
    QString mensaje;
    // Employee 0 stands for no employee and passes. Employee 2 passes as well until its payroll
    // row is posted below, so the later refusal comes from the status alone.
    EXPECT_TRUE(dm->validaStatusEmpleado(0, mensaje));
    EXPECT_TRUE(dm->validaStatusEmpleado(2, mensaje));
    // Only this employee's payroll row is posted. The period itself is left as it was, so the
    // refusal cannot come from the check on the status of the period.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE CB_CODIGO = 2 AND PE_YEAR = ? AND "
                           "PE_TIPO = 1 AND PE_NUMERO = 3"),
            {periodo.year});
    // The two spaces after the name belong to the expected text, so a change in how the name is
    // put together would show here.
    EXPECT_FALSE(dm->validaStatusEmpleado(2, mensaje));
    EXPECT_EQ(mensaje,
              QStringLiteral("No es posible realizar excepciones para el empleado 2: Hernández Ruiz, José  "
                             "ya está afectado en el periodo."));
    // The calculation says it in its own words.
    empleado = 2;
    EXPECT_FALSE(dm->calculaNominaEmpleado(mensaje));
    EXPECT_EQ(mensaje,
              QStringLiteral("¡ Se Encontró Un Error !\r\nLa Nómina ya fué Afectada.\r\nNo se puede volver a "
                             "Calcular"));
}

TEST_F(NominaEndToEndTest, dayAndHourRulesRefuseWithTheirMessagesAndKeepTheRowInEdit)
{
    empleado = 3;
    VelaClientDataSet &ds = dm->cdsMovDiasHoras();
    ds.conectar();
    ClientDataSet emp;
    nominaTestEmpleado(emp, 3, QStringLiteral("S"), 1, 0, 0, 0, DateTime(), DateTime());
    QString nada;
    // Called here for the range it sets as much as for its answer. This employee has stayed in the
    // payroll type, so the exceptions below are measured against the whole attendance range of the
    // period.
    ASSERT_FALSE(dm->tipoNominaDiferente(emp, nada));
    const double ini = periodo.inicioAsis.days();
    const double fin = periodo.finAsis.days();
    // An exception of several days covers its first day, so it ends on date + days - 1. Three days
    // from fin - 2 end exactly on fin and pass, while three from fin - 1 end a day late and are
    // refused. Motive 12 turns the rule round and must stay clear of the range: three days from
    // ini - 2 end on ini and are refused, three from ini - 3 end the day before it and pass.
    const struct
    {
        const char *caso;
        const char *tipo;
        // The motive decides which values may be zero. For days, motive 0 needs both a date and a
        // number of days, while 9 accepts zero days. For hours, motive 1 accepts zero and 10 does
        // not. Motive 3 cannot be captured as a day exception at all.
        int motivo;
        double fecha; // 0: none
        double dias;
        double horas;
        const char *mensaje; // empty: posts
    } cases[] = {
        {"motivo no capturable", "D", 3, ini, 1, 0,
         "No se Permite Capturar Motivo de Falta Día de este Tipo"},
        {"injustificada sin fecha", "D", 0, 0, 1, 0, "Fecha No Puede Quedar Vacía Para Este Tipo de Falta"},
        {"injustificada sin días", "D", 0, ini, 0, 0, "Número De Días No Puede Ser Cero"},
        {"asistencia sin días", "D", 9, ini + 1, 0, 0, ""},
        {"extras sin horas", "H", 1, ini + 1, 0, 0, ""},
        {"permiso sin horas", "H", 10, ini + 1, 0, 0, "Número De Horas No Puede Ser Cero"},
        {"antes del inicio", "D", 0, ini - 1, 1, 0,
         "La Fecha De Inicio No Puede Ser Anterior Al Inicio De la Nómina"},
        {"tres días que terminan en el fin", "D", 0, fin - 2, 3, 0, ""},
        {"tres días desde dos antes del fin", "D", 0, fin - 1, 3, 0,
         "Fecha + Días No Puede Ser Superior Al Fin De la Nómina"},
        {"ajuste dentro del rango", "D", 12, ini + 1, 1, 0,
         "Fecha + Días No Puede Quedar Dentro del Rango de Fechas de Nómina"},
        {"ajuste que toca el inicio", "D", 12, ini - 2, 3, 0,
         "Fecha + Días No Puede Quedar Dentro del Rango de Fechas de Nómina"},
        {"ajuste que termina el día antes", "D", 12, ini - 3, 3, 0, ""},
        {"horas fuera del rango", "H", 2, fin + 1, 0, 2,
         "Fecha Debe Quedar Dentro del Rango de Fechas de Nómina"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        ds.append();
        ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QString::fromLatin1(c.tipo));
        ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(c.motivo);
        ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(c.fecha));
        ds.field(QStringLiteral("FA_DIAS")).setAsFloat(c.dias);
        ds.field(QStringLiteral("FA_HORAS")).setAsFloat(c.horas);
        if (*c.mensaje == '\0') {
            EXPECT_NO_THROW(ds.post());
            EXPECT_FALSE(ds.isEditing());
            // Takes the posted row out again, so the next case starts from the same rows and
            // cannot meet this one.
            ds.revertRecord();
        } else {
            try {
                ds.post();
                ADD_FAILURE() << "posted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
            // A refused post leaves the row in edit with what was typed, so that the user can
            // correct it. The cancel that follows is what ends the edit before the next case.
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
        }
    }
    ds.cancelUpdates();
}

TEST_F(NominaEndToEndTest, aNewRowCarriesTheLastKindMotiveAndAmount)
{
    empleado = 3;
    VelaClientDataSet &ds = dm->cdsMovDiasHoras();
    ds.conectar();
    ClientDataSet emp;
    nominaTestEmpleado(emp, 3, QStringLiteral("S"), 1, 0, 0, 0, DateTime(), DateTime());
    QString nada;
    dm->tipoNominaDiferente(emp, nada);
    ds.append();
    ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("H"));
    ds.field(QStringLiteral("FA_HORAS")).setAsFloat(2);
    // Five days into the range on purpose. The next row must begin on the first day of the range,
    // so a date wrongly carried over from this one would show.
    ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(periodo.inicioAsis.days() + 5));
    ds.post();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("FA_DIA_HOR")).asString(), QStringLiteral("H"));
    // No motive was typed in the first row, so this 1 comes from the module's own rules and not
    // from the test.
    EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("FA_HORAS")).asFloat(), 2.0);
    ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("D"));
    EXPECT_EQ(ds.field(QStringLiteral("FA_MOTIVO")).asInteger(), 1); // the motive stays when it is set
    // Changing the kind from hours to days swaps the amounts: the days start at 1 and the 2
    // carried hours return to 0, so a row does not hold both.
    EXPECT_EQ(ds.field(QStringLiteral("FA_DIAS")).asFloat(), 1.0);
    EXPECT_EQ(ds.field(QStringLiteral("FA_HORAS")).asFloat(), 0.0);
    // Hours leave the date of the last day exception in place.
    EXPECT_EQ(ds.field(QStringLiteral("FA_FEC_INI")).asDateTime().days(), periodo.inicioAsis.days());
    ds.cancel();
    ds.cancelUpdates();
}

TEST_F(NominaEndToEndTest, amountLimitsCompareInFixedPointAndTheOverrideAsks)
{
    VelaClientDataSet &ds = dm->cdsMovMontos();
    ds.conectar();
    conceptoLimites(3, 100.0, 500.0);
    // Both limits are inclusive: 100.00 and 500.00 post, while one cent beyond either is refused.
    // The last two rows use the same 99.99 with the right to exceed, where the user's answer to
    // the question decides.
    const struct
    {
        const char *caso;
        double monto;
        bool excede;
        bool respuesta;      // the override question's Yes
        const char *mensaje; // empty: posts; "-": declined without a message
    } cases[] = {
        {"en el mínimo", 100.0, false, false, ""},
        {"un centavo abajo", 99.99, false, false,
         "El monto mínimo permitido para el concepto #3 es: $100.00"},
        {"en el máximo", 500.0, false, false, ""},
        {"un centavo arriba", 500.01, false, false,
         "El monto máximo permitido para el concepto #3 es: $500.00"},
        {"con derecho, sí", 99.99, true, true, ""},
        {"con derecho, no", 99.99, true, false, "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // The fixture lists the rights that are missing, so an empty list means that the user
        // holds the override and will be asked.
        sinDerechos = c.excede ? std::vector<int>{} : std::vector<int>{kDerechoExcederLimites};
        dialogos.siNo = c.respuesta;
        dialogos.preguntas.clear();
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
        ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(c.monto));
        if (*c.mensaje == '\0') {
            EXPECT_NO_THROW(ds.post());
            ds.revertRecord();
        } else if (*c.mensaje == '-') {
            // Declining the question ends the post with a silent abort, because the user has
            // already seen a box and needs no second message. The row stays in edit, so the amount
            // can be changed.
            EXPECT_THROW(ds.post(), SilentAbort);
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
        } else {
            try {
                ds.post();
                ADD_FAILURE() << "posted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
            ds.cancel();
        }
        // Without the right there is no question, just the refusal. With it the question is asked
        // exactly once for a post.
        EXPECT_EQ(dialogos.preguntas.size(), c.excede ? 1 : 0);
        if (c.excede) {
            EXPECT_EQ(dialogos.preguntas.value(0),
                      QStringLiteral(
                          "El monto mínino permitido para el concepto #3 es: $100.00 \r\n¿ Desea Registrar "
                          "la Excepción ?"));
        }
    }
    ds.cancelUpdates();
}

TEST_F(NominaEndToEndTest, amountSidesConceptsGroupsAndLoanReferences)
{
    VelaClientDataSet &ds = dm->cdsMovMontos();
    ds.conectar();
    // Type 7 is one of the types that count as deductions, which the amounts typed for concept 13
    // below rely on.
    conceptoTipo(13, 7, QStringLiteral("Resultado de prueba"));
    // Only groups 12 and 22 may use this concept. Group 2 is then tested because its digit occurs
    // in both numbers: the list has to be compared number by number and not searched as text.
    // Group 1 is not listed either, yet it passes.
    conceptoGrupos(11, QStringLiteral("12,22"));
    // Concept numbers run from 1 to 999, so 0 and 1000 are refused for their range, and 998 is
    // within it but does not exist. An inactive concept and a loan concept for which the employee
    // has no loan have messages of their own.
    const struct
    {
        const char *caso;
        int concepto;
        int grupo;
        const char *mensaje;
    } cases[] = {
        {"cero", 0, 1, "Número de Concepto Debe Ser Mayor a Cero"},
        {"mil", 1000, 1, "Número de Concepto Debe Ser Menor a 1000"},
        {"no existe", 998, 1, "No Existe el Concepto de Nómina #998"},
        {"inactivo", 12, 1, "No Está activo el Concepto de Nómina #12"},
        {"grupo 1 nunca restringido", 11, 1, ""},
        {"grupo 2 restringido", 11, 2,
         "No tiene permisos para capturar excepciones al concepto #11 - Premio de "
         "asistencia"},
        {"grupo 22 permitido", 11, 22, ""},
        {"préstamo sin préstamo del tipo", 74, 1,
         "El Empleado no Contiene Ningún Préstamo Asociado al Concepto 74"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        grupo = c.grupo;
        ds.append();
        if (*c.mensaje == '\0') {
            // The concept is checked when the field is set and not at post, so the error appears
            // while the row is still being typed and no post is needed in this loop.
            EXPECT_NO_THROW(ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(c.concepto));
        } else {
            try {
                ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(c.concepto);
                ADD_FAILURE() << "accepted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
        }
        ds.cancel();
    }
    // Back to the unrestricted group, so that the group rule does not interfere with the amounts
    // and loans tested next.
    grupo = 1;
    // A results concept is a deduction: its amount stays on the deduction side.
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(13);
    ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(40));
    ds.field(QStringLiteral("MO_DEDUCCI")).setAsCurrency(Currency::fromDouble(40));
    // Both sides were given 40, and only the deduction keeps it. If the other side kept its amount
    // too, the concept would be counted twice.
    EXPECT_TRUE(ds.field(QStringLiteral("MO_PERCEPC")).asCurrency().isZero());
    EXPECT_EQ(ds.field(QStringLiteral("MO_DEDUCCI")).asCurrency(), Currency::fromDouble(40));
    // A zero amount is shown as blank and not as "0.00", so the side that is not used looks empty
    // in the grid.
    EXPECT_EQ(ds.field(QStringLiteral("MO_PERCEPC")).displayText(), QString());
    EXPECT_EQ(ds.field(QStringLiteral("MO_DEDUCCI")).displayText(), QStringLiteral("40.00"));
    ds.cancel();
    // The loan concept takes the employee's loan reference; an apostrophe or an unknown reference is refused.
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(70);
    // Setting the concept is enough to fill in the reference of the loan the employee has of that
    // kind, with nothing typed in this field.
    EXPECT_EQ(ds.field(QStringLiteral("MO_REFEREN")).asString(), QStringLiteral("P-001"));
    EXPECT_THROW(ds.field(QStringLiteral("MO_REFEREN")).setAsString(QStringLiteral("O'Brien")), DataSetError);
    try {
        ds.field(QStringLiteral("MO_REFEREN")).setAsString(QStringLiteral("X-9"));
        ADD_FAILURE() << "accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("El Empleado no Contiene Ningún Préstamo Tipo \"P\" con la Referencia \"X-9\""));
    }
    ds.cancel();
    ds.cancelUpdates();
}

// The repeated-row loop: stored rows appear on the server after the read; each answer travels
// with its own row and the server applies it to that row alone.
TEST_F(NominaEndToEndTest, repeatedAmountsCarryTheirOwnAnswer)
{
    VelaClientDataSet &ds = dm->cdsMovMontos();
    ds.conectar();
    // The final amounts follow from each answer: concept 2 adds up to 100 + 50 = 150, concept 3 is
    // replaced by 30, and concept 5 keeps its stored 200. Concept 1 has no stored row, so it is
    // inserted as typed and its answer is not used.
    const struct
    {
        int concepto;
        double guardado; // 0: not stored
        double nuevo;
        OperacionConflicto respuesta;
        double final;
    } cases[] = {
        {2, 100.0, 50.0, OperacionConflicto::ocSumar, 150.0},
        {3, 80.0, 30.0, OperacionConflicto::ocSustituir, 30.0},
        {5, 200.0, 70.0, OperacionConflicto::ocIgnorar, 200.0},
        {1, 0.0, 90.0, OperacionConflicto::ocReportar, 90.0},
    };
    for (const auto &c : cases) {
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(c.concepto);
        ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(c.nuevo));
        ds.post();
        // The stored row is inserted behind the module's back, after its data set was opened and
        // the new row posted locally. The module therefore cannot know of it until the server
        // refuses the insert.
        if (c.guardado > 0) {
            sqlExec(
                demo(),
                QStringLiteral(
                    "INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                    "MO_PERCEPC) VALUES (?, 1, 3, 1, ?, '', ?)"),
                {periodo.year, c.concepto, c.guardado});
            respuestas[c.concepto] = c.respuesta;
        }
    }
    std::vector<std::vector<std::pair<int, int>>> enviadas; // per send: (concept, OPERACION; -1 null)
    VelaParams parametros;
    dm->operacionConflicto = OperacionConflicto::ocReportar;
    dm->grabaConConflicto(
        ds, parametros,
        [&](const VelaParams &p, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            enviadas.push_back(operacionesDelDelta(delta));
            // The parameters arrive as a constant reference, so they are copied before the active
            // period's values are added. The save itself passes on what it was given and does not
            // add them.
            VelaParams completos = p;
            activos(completos);
            return APIClienteNomina::getSingleton().grabaMovMontos(demoAdmin(), completos.varValues(), delta,
                                                                   errorCount, errorData);
        },
        [&](ClientDataSet &row) {
            const int concepto = row.field(QStringLiteral("CO_NUMERO")).asInteger();
            preguntados.push_back(concepto);
            EXPECT_EQ(dm->valorAnterior(
                          DmNomina::llaveTexto(row, QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"))),
                      Currency::fromDouble(concepto == 2   ? 100
                                           : concepto == 3 ? 80
                                                           : 200));
            // The lookup throws for a concept without a stored row, so asking about concept 1
            // would make the test fail.
            return respuestas.at(concepto);
        },
        QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"));
    // All rows are settled, including the ignored one, so nothing is left pending that a later
    // save would send again.
    EXPECT_EQ(ds.changeCount(), 0);
    // Each repeated row was asked once; the second send carried each row's own answer.
    EXPECT_EQ(preguntados, (std::vector<int>{2, 3, 5}));
    ASSERT_EQ(enviadas.size(), 2u);
    // The first send carries the four rows in the order they were typed, with no operation set,
    // because nobody has been asked yet.
    EXPECT_EQ(enviadas[0], (std::vector<std::pair<int, int>>{{2, -1}, {3, -1}, {5, -1}, {1, -1}}));
    // The second send holds only the rows that still need work, each with the code of its own
    // answer. Concept 5 was ignored and concept 1 was already stored in the first round, so
    // neither travels again.
    EXPECT_EQ(enviadas[1], (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.concepto);
        EXPECT_EQ(montoGuardado(1, c.concepto), c.final);
    }
}

TEST_F(NominaEndToEndTest, savingAmountsNamesTheEntitiesOnceAndNothingWithoutChanges)
{
    VelaClientDataSet &ds = dm->cdsMovMontos();
    ds.conectar();
    // With no pending changes, sending must not announce anything, or other screens would read
    // their data again for nothing.
    dm->enviarMontos(ds);
    EXPECT_TRUE(avisos.empty());
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(2);
    ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(321.5));
    // The row is still being typed at this point. The call has to post it and then send it, as the
    // amount found on the server below shows.
    dm->escribeMontos(OperacionConflicto::ocReportar);
    ASSERT_EQ(avisos.size(), 1u);
    // One save gives one notice that names the three entities together, so whoever listens
    // refreshes once and not three times.
    EXPECT_EQ(avisos[0], (std::vector<int>{kEntidadPeriodo, kEntidadNomina, kEntidadMovimien}));
    EXPECT_EQ(montoGuardado(1, 2), 321.5);
    // The stored row carries the code of the user who saved it, although the test never sets that
    // field.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT US_CODIGO FROM MOVIMIEN WHERE CB_CODIGO = 1 AND CO_NUMERO = 2")),
              1);
}

TEST_F(NominaEndToEndTest, aRefusalOtherThanARepeatedRowKeepsTheTypedRowAndStops)
{
    VelaClientDataSet &ds = dm->cdsMovMontos();
    ds.conectar();
    ds.append();
    ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(2);
    ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(45));
    ds.post();
    // Another user posted the payroll meanwhile.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE CB_CODIGO = 1 AND PE_YEAR = ? AND "
                           "PE_TIPO = 1 AND PE_NUMERO = 3"),
            {periodo.year});
    int envios = 0;
    // The second callback would answer with a sum, which leads to another send. A count of one
    // send therefore shows that a refusal of another kind was not taken for a repeated row.
    dm->grabaConConflicto(
        ds, VelaParams(),
        [&](const VelaParams &p, const OleVariant &delta, int &errorCount, OleVariant &errorData) {
            ++envios;
            VelaParams completos = p;
            activos(completos);
            return APIClienteNomina::getSingleton().grabaMovMontos(demoAdmin(), completos.varValues(), delta,
                                                                   errorCount, errorData);
        },
        [](ClientDataSet &) { return OperacionConflicto::ocSumar; },
        QStringLiteral("CB_CODIGO;CO_NUMERO;MO_REFEREN"));
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(dialogos.errores,
              QStringList{QStringLiteral("La nómina del empleado 1 ya está afectada en el período")});
    // The typed amount is still there, pending.
    EXPECT_GT(ds.changeCount(), 0);
    // The save may have moved the cursor, so the typed row is looked up again before its amount is
    // read.
    ASSERT_TRUE(ds.locate(QStringLiteral("CO_NUMERO"), 2));
    EXPECT_EQ(ds.field(QStringLiteral("MO_PERCEPC")).asCurrency(), Currency::fromDouble(45));
    // An amount of -1 is the answer of montoGuardado when there is no such row, as distinct from a
    // stored zero.
    EXPECT_EQ(montoGuardado(1, 2), -1.0);
}

// The server decides whatever the delta says.
TEST_F(NominaEndToEndTest, forgedDeltasAndUnheldOverridesChangeNothing)
{
    // A row of posted week 1 and an amount above its limit, built by hand.
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_VER_SUP = 'S', CO_LIM_SUP = 100 WHERE CO_NUMERO = 5"));
    // The last two rows send the same claim to exceed the limit, once by a user who holds the
    // right and once by one who does not. The claim changes nothing in the second case. The
    // ordinary user's row must stay last, because the login it makes is not undone.
    const struct
    {
        const char *caso;
        int numero;
        int concepto;
        double monto;
        bool excede;
        bool comoUsuario;
        const char *mensaje;
    } cases[] = {
        {"período afectado", 1, 2, 10, false, false, "Nómina Ya Fué Afectada, No Se Puede Modificar"},
        {"fuera de límite", 3, 5, 150, false, false,
         "El monto máximo permitido para el concepto #5 es: 100.00"},
        {"límite con derecho", 3, 5, 150, true, false, ""},
        {"límite sin derecho", 3, 5, 160, true, true,
         "El monto máximo permitido para el concepto #5 es: 100.00"},
    };
    RightsTable derechos(server->storage());
    // Gives user 2 access to the amounts, so that the last case is refused for the limit and not
    // for lack of access to the operation itself.
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), kDerechoMontos, 15);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // The delta is built directly, so none of the module's field or post rules runs on it and
        // the answer is the server's alone.
        const OleVariant delta = deltaMonto(c.numero, c.concepto, c.monto);
        if (c.comoUsuario) {
            // The cookies of the earlier session are dropped before the login, so the call that
            // follows cannot go out as the administrator.
            SessionCookies::processWide().clear();
            entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        }
        VelaParams p;
        p.addBoolean(QStringLiteral("ExcederLimites"), c.excede);
        p.addInteger(QStringLiteral("Operacion"), 0);
        int errores = 0;
        OleVariant errorData;
        const OleVariant resultado = APIClienteNomina::getSingleton().grabaMovMontos(
            c.comoUsuario ? demoUsuario() : demoAdmin(), p.varValues(), delta, errores, errorData);
        const PacketContent reconcile = DataPacket::decode(resultado.toByteArray());
        if (*c.mensaje == '\0') {
            EXPECT_EQ(errores, 0);
            EXPECT_EQ(montoGuardado(1, c.concepto, c.numero), c.monto);
            // The accepted amount is removed at once. The next case uses the same period and
            // concept, and with this row left behind it would meet a repeated key and its check
            // that nothing was stored would fail.
            sqlExec(demo(), QStringLiteral("DELETE FROM MOVIMIEN WHERE CB_CODIGO = 1 AND CO_NUMERO = ?"),
                    {c.concepto});
        } else {
            EXPECT_EQ(errores, 1);
            // A refusal comes back as a message inside the reconcile packet together with the
            // error count, and not as an exception.
            ASSERT_EQ(reconcile.messages.size(), 1u);
            EXPECT_EQ(reconcile.messages[0], QString::fromUtf8(c.mensaje));
            EXPECT_EQ(montoGuardado(1, c.concepto, c.numero), -1.0);
        }
    }
}

TEST_F(NominaEndToEndTest, deletingTheActivePayroll)
{
    // A posted period is refused before anything is asked.
    periodo.status = StatusPeriodo::spAfectadaTotal;
    // The argument true means the session's active period. The test of the periods catalogue
    // passes false, and the current row of the catalogue is used instead.
    dm->borrarNominaActiva(true);
    EXPECT_EQ(dialogos.informaciones,
              QStringList{QStringLiteral("Borrar Nómina|Nómina Ya Fué Afectada, No Se Puede Borrar")});
    // The list of questions is still empty, so the posted status was checked before the user was
    // asked what to delete.
    EXPECT_TRUE(borrados.isEmpty());
    periodo.status = StatusPeriodo::spSinCalcular;
    periodo.numeroEmpleados = 3;
    // Records only: the period stays and the shell re-reads it.
    respuestaBorrar = BorraNominaRespuesta::bnInit;
    dm->borrarNominaActiva(true);
    ASSERT_EQ(borrados.size(), 1);
    EXPECT_TRUE(borrados[0].startsWith(QStringLiteral("El Período\r\n")));
    EXPECT_TRUE(
        borrados[0].contains(QStringLiteral("de la Nómina de 3 Empleados\r\nStatus Actual: Sin Calcular")));
    // The first answer clears the payrolls and their amounts for the period, while the row of the
    // period itself remains.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 1);
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{kEntidadPeriodo}}));
    EXPECT_TRUE(nuevosPeriodos.empty());
    // The definition: the session moves to another period.
    respuestaBorrar = BorraNominaRespuesta::bnBorrar;
    dm->borrarNominaActiva(true);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 0);
    // Once the definition is gone, the shell is given the type and number of the deleted period,
    // here type 1 and number 3, so that it can choose another one. Clearing the records alone did
    // not call it.
    EXPECT_EQ(nuevosPeriodos, (std::vector<std::pair<int, int>>{{1, 3}}));
    // Cancelling calls nothing.
    respuestaBorrar = BorraNominaRespuesta::bnCancelar;
    // Period 3 no longer exists by now, so the cancelled deletion is tried on period 4, which must
    // still be there afterwards.
    periodo.numero = 4;
    dm->borrarNominaActiva(true);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 4")), 1);
}

// The day cards of the pre-payroll: the hours against the schedule's, the extras as their sum, the
// incidence of a working day without hours, the hours not worked and a locked time card.
TEST_F(NominaEndToEndTest, dayCardRules)
{
    bool bloqueada = false;
    // The amount is held with four decimals, so the raw 80000 is a schedule of 8 hours. The late
    // hours and the hours not worked below are all measured against that 8.
    dm->contexto().jornadaHorario = [](const QString &horario) {
        return horario == QLatin1String("MAT") ? Currency::fromRaw(80000) : Currency();
    };
    // The setting is returned with a trailing space on purpose: the card must take "SH" without
    // it, or later comparisons with the code would not match.
    dm->contexto().globalTexto = [](int global) {
        return global == kGlobalIncidenciaSinHoras ? QStringLiteral("SH ") : QString();
    };
    // The flag is captured by reference, so the card can be locked near the end of the test
    // without replacing the callback.
    dm->contexto().puedeCambiarTarjeta = [&bloqueada](DateTime, int) { return !bloqueada; };
    VelaClientDataSet &tarjetas = dm->cdsMovDatosAsist();
    // Opening the header opens the day cards as well, which the next line checks. The cards are
    // not opened on their own here.
    dm->cdsDatosAsist().conectar();
    ASSERT_TRUE(tarjetas.isActive());
    // Stops on a card with the schedule for which the callback answers 8 hours. For any other
    // schedule it answers zero and the figures below would not hold.
    ASSERT_TRUE(tarjetas.locate(QStringLiteral("HO_CODIGO"), QStringLiteral("MAT")));
    const auto campo = [&tarjetas](const char *nombre) -> Field & {
        return tarjetas.field(QString::fromLatin1(nombre));
    };

    struct Caso
    {
        int status;
        double horas;
        double tardes;
        const char *tipo;
    };
    // On a working day 6 hours leave 8 - 6 = 2 late hours and the incidence "RE". No hours at all
    // is an absence, "FI", with no late hours. The 7.99995 case is short by less than the fourth
    // decimal and counts as the full 8. With status 2 the same 6 hours give neither, because the
    // day is not a working one.
    for (const Caso &c : {Caso{0, 6, 2, "RE"}, Caso{0, 0, 0, "FI"}, Caso{0, 8, 0, ""},
                          Caso{0, 7.99995, 0, ""}, Caso{2, 6, 0, ""}}) {
        SCOPED_TRACE(c.horas);
        tarjetas.edit();
        EXPECT_TRUE(dm->cdsDatosAsist().isEditing()); // the header carries the pending change
        campo("AU_STATUS").setAsInteger(c.status);
        // Filled with a code the rules do not produce, so that an incidence left empty proves it
        // was cleared. The status is set before the hours because the rule runs when the hours are
        // set.
        campo("AU_TIPO").setAsString(QStringLiteral("XX"));
        campo("AU_HORAS").setAsFloat(c.horas);
        EXPECT_DOUBLE_EQ(campo("AU_TARDES").asFloat(), c.tardes);
        EXPECT_EQ(campo("AU_TIPO").asString(), QString::fromLatin1(c.tipo));
        tarjetas.cancel();
    }

    // Rest-day hours worked clear "FSS" on a day that is not a working day, and only there.
    tarjetas.edit();
    campo("AU_STATUS").setAsInteger(1);
    campo("AU_TIPO").setAsString(QStringLiteral("FSS"));
    campo("AU_DES_TRA").setAsFloat(4);
    EXPECT_EQ(campo("AU_TIPO").asString(), QString());
    // The same steps are repeated with the status of a working day, where "FSS" has to survive.
    campo("AU_STATUS").setAsInteger(0);
    campo("AU_TIPO").setAsString(QStringLiteral("FSS"));
    campo("AU_DES_TRA").setAsFloat(3);
    EXPECT_EQ(campo("AU_TIPO").asString(), QStringLiteral("FSS"));
    tarjetas.cancel();

    // The extras are always the doubles and triples.
    tarjetas.edit();
    campo("AU_DOBLES").setAsFloat(1.5);
    campo("AU_TRIPLES").setAsFloat(0.5);
    EXPECT_DOUBLE_EQ(campo("AU_EXTRAS").asFloat(), 2.0);

    // Posted with no hours at all, a working day takes the incidence of the setting; with hours
    // again it loses it, and the hours short of the schedule are the hours not worked.
    campo("AU_STATUS").setAsInteger(0);
    campo("AU_TIPODIA").setAsInteger(0);
    // Every kind of hours is set to zero, because any that remained would count as hours on the
    // day and keep the incidence of the setting from being applied.
    campo("AU_DOBLES").setAsFloat(0);
    campo("AU_TRIPLES").setAsFloat(0);
    campo("AU_PER_SG").setAsFloat(0);
    campo("AU_HORAS").setAsFloat(0);
    campo("AU_TIPO").setAsString(QString());
    // Cleared so that the code found after the post must have been written by the post.
    campo("US_CODIGO").setAsInteger(0);
    tarjetas.post();
    EXPECT_EQ(campo("AU_TIPO").asString(), QStringLiteral("SH"));
    // A day without any hours is covered by its incidence, so it has no hours not worked. The
    // figure appears once the day has some hours.
    EXPECT_DOUBLE_EQ(campo("AU_HORASNT").asFloat(), 0.0);
    EXPECT_EQ(campo("US_CODIGO").asInteger(), 1);
    tarjetas.edit();
    campo("AU_PER_SG").setAsFloat(2);
    campo("AU_TIPO").setAsString(QStringLiteral("SH"));
    tarjetas.post();
    EXPECT_EQ(campo("AU_TIPO").asString(), QString());
    // The 2 hours just added are enough to take the incidence away, but they do not count as
    // worked time, so the whole schedule is missing: 8 - 0 = 8.
    EXPECT_DOUBLE_EQ(campo("AU_HORASNT").asFloat(), 8.0);
    tarjetas.edit();
    campo("AU_HORAS").setAsFloat(6);
    campo("AU_TIPODIA").setAsInteger(2);
    tarjetas.post();
    EXPECT_DOUBLE_EQ(campo("AU_HORASNT").asFloat(), 0.0); // not a normal day
    tarjetas.edit();
    campo("AU_TIPODIA").setAsInteger(0);
    tarjetas.post();
    // The same 6 hours gave zero a moment ago on another kind of day. Back on a normal day they
    // are 2 short of the schedule.
    EXPECT_DOUBLE_EQ(campo("AU_HORASNT").asFloat(), 2.0);

    // A locked card keeps nothing of the edit and says nothing of its own.
    const int cambios = tarjetas.changeCount();
    bloqueada = true;
    tarjetas.edit();
    campo("AU_HORAS").setAsFloat(3);
    EXPECT_THROW(tarjetas.post(), SilentAbort);
    // Unlike the refusals of exceptions and amounts, which leave the row in edit, this one drops
    // the edit altogether and the card shows its earlier 6 hours again.
    EXPECT_EQ(tarjetas.state(), DataSetState::Browse);
    EXPECT_DOUBLE_EQ(campo("AU_HORAS").asFloat(), 6.0);
    EXPECT_EQ(tarjetas.changeCount(), cambios);
    EXPECT_TRUE(dialogos.informaciones.isEmpty());

    // Cards come only from the server.
    EXPECT_THROW(tarjetas.append(), SilentAbort);
    // Editing a card had put the header into edit as well, so it is cancelled along with the
    // pending cards.
    dm->cdsDatosAsist().cancel();
    tarjetas.cancelUpdates();
}

// The periods catalogue deletes the payroll of its current row: a posted one is refused, the
// definition of another period leaves the catalogue and the session where they were, and only
// the records of the active one leave the period and tell the shell.
TEST_F(NominaEndToEndTest, deletingThePayrollOfTheCataloguesPeriod)
{
    VelaClientDataSet periodos;
    periodos.addFieldDef({QStringLiteral("PE_YEAR"), FieldType::SmallInt, 0});
    periodos.addFieldDef({QStringLiteral("PE_TIPO"), FieldType::SmallInt, 0});
    periodos.addFieldDef({QStringLiteral("PE_NUMERO"), FieldType::SmallInt, 0});
    periodos.addFieldDef({QStringLiteral("PE_FEC_INI"), FieldType::Date, 0});
    periodos.addFieldDef({QStringLiteral("PE_FEC_FIN"), FieldType::Date, 0});
    periodos.addFieldDef({QStringLiteral("PE_STATUS"), FieldType::SmallInt, 0});
    periodos.addFieldDef({QStringLiteral("PE_NUM_EMP"), FieldType::Integer, 0});
    periodos.createDataSet();
    // Three periods of the same type: 1 is fully posted, 3 is the session's active one and 4 is
    // another one, both with status 0. The three deletions below use one each.
    for (const auto &[numero, status] : {std::pair{1, 6}, std::pair{3, 0}, std::pair{4, 0}}) {
        periodos.append();
        periodos.field(QStringLiteral("PE_YEAR")).setAsInteger(periodo.year);
        periodos.field(QStringLiteral("PE_TIPO")).setAsInteger(1);
        periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(numero);
        periodos.field(QStringLiteral("PE_FEC_INI")).setAsDateTime(periodo.inicio);
        periodos.field(QStringLiteral("PE_FEC_FIN")).setAsDateTime(periodo.fin);
        periodos.field(QStringLiteral("PE_STATUS")).setAsInteger(status);
        periodos.post();
    }
    // After the merge the rows look as if they had been read from the server. That is what gives
    // meaning to the later check that the deletion leaves no change pending.
    periodos.mergeChangeLog();
    auto anterior = dm->contexto().dataSetCatalogos;
    // Only the periods catalogue is replaced. Other names still go to the earlier callback, which
    // is copied first because the assignment overwrites it.
    dm->contexto().dataSetCatalogos = [&periodos, anterior](const QString &nombre) {
        return nombre == QLatin1String("cdsPeriodo") ? &periodos : anterior(nombre);
    };
    const auto enServidor = [this](int numero) {
        return cuenta(
            QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = %1").arg(numero));
    };

    ASSERT_TRUE(periodos.locate(QStringLiteral("PE_NUMERO"), 1));
    respuestaBorrar = BorraNominaRespuesta::bnBorrar;
    dm->borrarNominaActiva(false);
    EXPECT_EQ(dialogos.informaciones,
              QStringList{QStringLiteral("Borrar Nómina|Nómina Ya Fué Afectada, No Se Puede Borrar")});
    EXPECT_TRUE(borrados.isEmpty());
    EXPECT_EQ(enServidor(1), 1);

    ASSERT_TRUE(periodos.locate(QStringLiteral("PE_NUMERO"), 4));
    dm->borrarNominaActiva(false);
    ASSERT_EQ(borrados.size(), 1);
    // The status in the question comes from the catalogue's row and not from the session's active
    // period.
    EXPECT_TRUE(borrados[0].endsWith(QStringLiteral("Status Actual: Nueva"))) << borrados[0].toStdString();
    EXPECT_EQ(enServidor(4), 0);
    // The row leaves the local catalogue without being recorded as a change. The server has
    // already deleted the period, and a pending deletion would send it a second time.
    EXPECT_FALSE(periodos.locate(QStringLiteral("PE_NUMERO"), 4));
    EXPECT_EQ(periodos.changeCount(), 0);
    // Period 4 is not the active one, so the session stays where it is and no notice goes out.
    EXPECT_TRUE(nuevosPeriodos.empty());
    EXPECT_TRUE(avisos.empty());

    ASSERT_TRUE(periodos.locate(QStringLiteral("PE_NUMERO"), 3));
    respuestaBorrar = BorraNominaRespuesta::bnInit;
    dm->borrarNominaActiva(false);
    EXPECT_EQ(enServidor(3), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 0);
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{kEntidadPeriodo}}));
    // The catalogue is closed because its row no longer matches the server, and has to be opened
    // again before it is used.
    EXPECT_FALSE(periodos.isActive());
    EXPECT_TRUE(nuevosPeriodos.empty());
}

TEST_F(NominaEndToEndTest, theServerRefusesToDeleteAPostedPeriodWhateverTheClientAsks)
{
    try {
        // The filter asks for one employee only, and the server still refuses, since the status of
        // the period comes before the filter.
        APIClienteNomina::getSingleton().borraNomina(demoAdmin(), 1, DateTime(), periodo.year, 1, 1, true,
                                                     QStringLiteral("CB_CODIGO = 1"));
        ADD_FAILURE() << "deleted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nómina Ya Fué Afectada, No Se Puede Borrar")));
    }
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 1")), 0);
    // A filter is parsed, never spliced.
    EXPECT_THROW(APIClienteNomina::getSingleton().borraNomina(demoAdmin(), 1, DateTime(), periodo.year, 1, 3,
                                                              true, QStringLiteral("1=1; DROP TABLE NOMINA")),
                 Error);
    // This valid filter runs after the malformed one. The period had three payrolls, so finding
    // two afterwards shows both that this call removed just one and that the refused call had
    // removed none.
    APIClienteNomina::getSingleton().borraNomina(demoAdmin(), 1, DateTime(), periodo.year, 1, 3, true,
                                                 QStringLiteral("CB_CODIGO = 2"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_NUMERO = 3 AND CB_CODIGO = 2")),
              0);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_NUMERO = 3 AND CB_CODIGO = 1")),
              0);
}

TEST_F(NominaEndToEndTest, repeatedExceptionsAndTheDemoRowsReadBack)
{
    VelaClientDataSet &ds = dm->cdsMovDiasHoras();
    ds.conectar();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(dm->cdsDatosNomina().field(QStringLiteral("NO_STATUS")).displayText(),
              QStringLiteral("Sin Calcular"));
    ClientDataSet emp;
    nominaTestEmpleado(emp, 1, QStringLiteral("S"), 1, 0, 0, 0, DateTime(), DateTime());
    QString nada;
    dm->tipoNominaDiferente(emp, nada);
    // 1.5 extra hours on the fifth day, while another user stores 2.5 on the same day.
    ds.append();
    ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("H"));
    ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(1);
    ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(periodo.inicioAsis.days() + 4));
    ds.field(QStringLiteral("FA_HORAS")).setAsFloat(1.5);
    ds.post();
    // Stored after the local post and before the send, so the conflict comes to light on the
    // server, as it would with two users at work.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO FALTAS (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, FA_FEC_INI, FA_DIA_HOR, "
                       "FA_MOTIVO, FA_HORAS) VALUES (?, 1, 3, 1, ?, 'H', 1, 2.5)"),
        {periodo.year, periodo.inicioAsis.toQDate().addDays(4).toString(Qt::ISODate)});
    respuestaFalta = OperacionConflicto::ocSumar;
    // One call does the whole round: it sends, asks about the repeated row, sends again with the
    // answer and reads the data set anew. The sum of the stored 2.5 and the typed 1.5 is the 4.0
    // checked below.
    ds.enviar();
    ASSERT_EQ(faltasPreguntadas.size(), 1u);
    // The question receives both figures, so the user can see what is stored next to what was
    // typed.
    EXPECT_EQ(faltasPreguntadas[0].anterior, Currency::fromDouble(2.5));
    EXPECT_EQ(faltasPreguntadas[0].nuevo, Currency::fromDouble(1.5));
    EXPECT_EQ(faltasPreguntadas[0].tipo, QStringLiteral("Horas Extras"));
    EXPECT_TRUE(dm->conflictoFaltas);
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT FA_HORAS FROM FALTAS WHERE CB_CODIGO = 1 AND FA_DIA_HOR = 'H' "
                                       "AND FA_FEC_INI = ?"),
                        {periodo.inicioAsis.toQDate().addDays(4).toString(Qt::ISODate)})
                  .toDouble(),
              4.0);
    // Re-read after the save.
    EXPECT_FALSE(ds.hayQueRefrescar());
    // The notice sent by the save names the exceptions entity, which marks this very data set as
    // stale. It is read again within the save and so ends up neither stale nor with changes.
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{kEntidadPeriodo, kEntidadNomina, kEntidadFaltas}}));
}

TEST_F(NominaEndToEndTest, totalsByConfidentialityLevelAndTheClassification)
{
    VelaClientDataSet &totales = dm->cdsTotales();
    periodo.numero = 1;
    totales.conectar();
    EXPECT_EQ(totales.field(QStringLiteral("PE_STATUS")).displayText(), QStringLiteral("Afectada Total"));
    EXPECT_EQ(totales.field(QStringLiteral("PE_TIMBRO")).displayText(), QStringLiteral("Timbrada"));
    const int todos = totales.field(QStringLiteral("PE_NUM_EMP")).asInteger();
    EXPECT_GT(todos, 0);
    EXPECT_GT(totales.field(QStringLiteral("PE_TOT_NET")).asCurrency(), Currency());
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL0 = 'DIR' WHERE CB_CODIGO = 1"));
    dm->nivelConfidencialidad = QStringLiteral("DIR");
    // The data set is already open, so a new level has no effect until it is read again. Only
    // employee 1 was given this level, which brings the count down to 1.
    totales.refrescar();
    EXPECT_EQ(totales.field(QStringLiteral("PE_NUM_EMP")).asInteger(), 1);
    // The level is compared as a plain value: no employee has this text as a level, so the count
    // is 0 and not the total for everyone.
    dm->nivelConfidencialidad = QStringLiteral("X' OR '1'='1");
    totales.refrescar();
    EXPECT_EQ(totales.field(QStringLiteral("PE_NUM_EMP")).asInteger(), 0);
    periodo.numero = 3;
    dm->cdsDatosClasifi().conectar();
    EXPECT_EQ(dm->cdsDatosClasifi().recordCount(), 1);
    EXPECT_EQ(dm->cdsDatosClasifi().field(QStringLiteral("NO_PAGO")).displayText(),
              QStringLiteral("Deposito en Cuenta"));
    // The display has the same form as the text of a user elsewhere, the code, an equals sign and
    // the name, with the name taken from the system database.
    EXPECT_EQ(dm->cdsDatosClasifi().field(QStringLiteral("US_CODIGO")).displayText(),
              QStringLiteral("1=") +
                  sqlScalar(sistema(), QStringLiteral("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = 1"))
                      .toString());
}

} // namespace cardo

namespace cardo {

// The calculation of one employee is recorded and marks that payroll calculated; a posted one stays.
TEST_F(NominaEndToEndTest, theOneEmployeeCalculationMarksItsPayrollCalculated)
{
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE CB_CODIGO = 3 AND PE_TIPO = 1 AND "
                                   "PE_NUMERO = 3"));
    // Employee 3 is already posted when the calculation is requested. The request itself must not
    // fail for that employee, but it must not change the status either.
    for (const int numero : {2, 3}) {
        VelaParams p;
        activos(p);
        p.addString(QStringLiteral("Filtro"), QStringLiteral("CB_CODIGO = %1").arg(numero));
        p.addInteger(QStringLiteral("TipoCalculo"), 0);
        APIClienteDCalcNomina::getSingleton().calculaNomina(demoAdmin(), p.varValues());
    }
    const auto status = [this](int numero) {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT NO_STATUS FROM NOMINA WHERE CB_CODIGO = ? AND PE_TIPO = 1 AND "
                                  "PE_NUMERO = 3"),
                   {numero})
            .toInt();
    };
    // Three outcomes from two requests: employee 1 was not named in a filter and keeps 2, employee
    // 2 goes to 4, and employee 3 keeps the posted 6.
    EXPECT_EQ(status(1), 2);
    EXPECT_EQ(status(2), 4);
    EXPECT_EQ(status(3), 6);
    // Both requests are recorded in the list of processes, including the one that left the posted
    // payroll as it was.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = 17")), 2);
}

} // namespace cardo

namespace cardo {

// The yearly declarations, the last Fonacot import's detail and the stamped-range question, read
// from the demo company; the import detail only with the Fonacot right.
TEST_F(NominaEndToEndTest, declarationsImportDetailAndTheStampedRange)
{
    VelaClientDataSet &declaraciones = dm->cdsDeclaracionesAnuales();
    declaraciones.conectar();
    EXPECT_EQ(declaraciones.recordCount(), 3);
    ASSERT_TRUE(declaraciones.locate(QStringLiteral("TD_YEAR"), periodo.year - 1));
    EXPECT_EQ(declaraciones.field(QStringLiteral("TD_STATUS")).asInteger(), 1);
    EXPECT_FALSE(declaraciones.locate(QStringLiteral("TD_YEAR"), periodo.year));

    // A leftover text, so that the read is seen to replace it and not merely to fill an empty one.
    dm->detalleImportacion = QStringLiteral("anterior");
    VelaClientDataSet &detalle = dm->cdsDetalleImportacion();
    detalle.conectar();
    EXPECT_EQ(detalle.recordCount(), 2);
    EXPECT_EQ(detalle.field(QStringLiteral("Nombre")).asString(),
              QStringLiteral("María Guadalupe Martínez Ríos"));
    EXPECT_TRUE(dm->detalleImportacion.contains(QStringLiteral("Total de créditos")));
    // A newer import replaces the detail, also with an empty text and no rows.
    sqlExec(demo(), QStringLiteral("INSERT INTO FON_IMPORTA (FI_FOLIO, FI_YEAR, FI_MES, FI_DETALLE) VALUES "
                                   "(2, 2026, 2, '')"));
    // The new import has a higher folio and neither text nor rows. Both parts must be emptied, or
    // the creditors of the earlier import would appear under the newer one.
    detalle.refrescar();
    EXPECT_EQ(detalle.recordCount(), 0);
    EXPECT_TRUE(dm->detalleImportacion.isEmpty());

    // Weeks 1 and 2 are stamped, week 3 is not; a reversed range reads the same periods.
    const struct
    {
        int inicial;
        int final_;
        int tipo;
        bool timbradas;
    } rangos[] = {{1, 2, 1, true}, {2, 1, 1, true}, {3, 5, 1, false}, {1, 2, 4, false}};
    // The first two ranges hold the same weeks in either order, and both count as stamped. The
    // third begins at week 3, which is not stamped, and the last asks about a payroll type with no
    // stamped periods in that range.
    for (const auto &r : rangos) {
        SCOPED_TRACE(r.inicial);
        EXPECT_EQ(dm->validaPeriodoNomina(periodo.year, r.tipo, r.inicial, r.final_), r.timbradas);
    }

    // Without right 589 the creditors of the import stay on the server.
    SessionCookies::processWide().clear();
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    QString texto;
    // The user is logged in but has no Fonacot right yet, so the refusal is about the right and
    // not about the session.
    EXPECT_THROW(APIClienteNomina::getSingleton().getDetalleImportacion(demoUsuario(), texto), Error);
    // The right is given while the session is open and the next call succeeds without a new login,
    // so the server checks the rights at each call.
    RightsTable(server->storage()).asignaDerecho(2, QStringLiteral("DEMO"), kDerechoFonacot, 1);
    EXPECT_NO_THROW(APIClienteNomina::getSingleton().getDetalleImportacion(demoUsuario(), texto));
}

} // namespace cardo
