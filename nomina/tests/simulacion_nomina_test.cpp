/*
 * Runs the continuous payroll simulation, DmCalculoNominaContinua, against a server faked in
 * memory and compares the calls it makes, and often their order, with the expected ones. The
 * fixture plays both session and database: crea() ties the context's callbacks to its members and
 * hands the engine a Servidor that answers from the same members and writes each logged call into
 * llamadas and each company log entry into bitacora. A test sets the members, builds the engine,
 * runs it with parametros() and reads the lists back. Since the state lives in the fixture and not
 * in the engine, members changed between two runs take effect on the same engine, and lists keep
 * growing until the test clears them.
 */
#include "nomina/simulacion_nomina.h"

#include "appserver/core/delta_request.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace cardo {

namespace {

// Packs columns and rows the way the fake server returns tables: it fills a temporary data set and
// hands back its encoded content. With no rows the packet still carries the column definitions,
// which the callers use to answer "nothing found".
QByteArray simTestPaquete(const std::vector<FieldDef> &campos,
                          const std::vector<std::vector<OleVariant>> &filas)
{
    ClientDataSet ds;
    for (const FieldDef &c : campos) {
        ds.addFieldDef(c);
    }
    ds.createDataSet();
    for (const auto &fila : filas) {
        ds.append();
        // Values go to columns by position, and the loop ends with the row, so a short row leaves
        // its last columns unset; the leave, disability and vacation histories rely on this. A row
        // longer than the column list makes campos.at() throw.
        for (std::size_t i = 0; i < fila.size(); ++i) {
            ds.field(campos.at(i).name).setValue(fila.at(i));
        }
        ds.post();
    }
    return ds.data();
}

// Looks a parameter up by name and gives an empty variant when it is absent. A missing parameter
// and an empty one therefore read the same in the call log: the operation followed by a blank and
// nothing else.
OleVariant simTestValor(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

// These texts are the first word of each logged process call. The tests compare against them and
// put them in falla, so renaming one here without changing the expectations breaks both the
// comparisons and the failure injection.
const char *simTestNombre(OperacionSimulacion o)
{
    using O = OperacionSimulacion;
    // There is no default case, so that a compiler which warns about unhandled enumerators can
    // point at an operation added later. Until it gets a name it would be logged as "?".
    switch (o) {
    case O::CalcularAguinaldo:
        return "CalcularAguinaldo";
    case O::PagarAguinaldo:
        return "PagarAguinaldo";
    case O::CalcularPTU:
        return "CalcularPTU";
    case O::PTUPago:
        return "PTUPago";
    case O::DesafectarNomina:
        return "DesafectarNomina";
    case O::AfectarNomina:
        return "AfectarNomina";
    case O::LiquidacionGlobal:
        return "LiquidacionGlobal";
    case O::CalculaPreNomina:
        return "CalculaPreNomina";
    case O::CalculaNomina:
        return "CalculaNomina";
    case O::RegistrosAutomaticos:
        return "RegistrosAutomaticos";
    case O::BorrarTarjetas:
        return "BorrarTarjetas";
    }
    return "?";
}

// The employee record's columns, and with `kardex` those of the kardex edit set.
std::vector<FieldDef> simTestCamposKardex(bool kardex)
{
    // The order matters: setEmpleado in crea() fills the record by position, six values for these
    // columns and then eighteen for the strings of the next loop. A column inserted here without a
    // value at the same place there shifts all the values after it.
    std::vector<FieldDef> campos = {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                    {QStringLiteral("CB_ACTIVO"), FieldType::String, 1},
                                    {QStringLiteral("CB_FEC_BAJ"), FieldType::Date},
                                    {QStringLiteral("CB_SALARIO"), FieldType::Float},
                                    {QStringLiteral("CB_PER_VAR"), FieldType::Float},
                                    {QStringLiteral("CB_NOMINA"), FieldType::SmallInt}};
    for (const char *campo : {"CB_AUTOSAL", "CB_CLASIFI", "CB_CONTRAT", "CB_TURNO", "CB_MOT_BAJ", "CB_PATRON",
                              "CB_PUESTO", "CB_TABLASS", "CB_ZONA_GE", "CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3",
                              "CB_NIVEL4", "CB_NIVEL5", "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8", "CB_NIVEL9"}) {
        campos.push_back({QString::fromLatin1(campo), FieldType::String, 6});
    }
    // The kardex columns are appended after the shared ones, so the positions used for the
    // employee record stay as they are. CB_NOTA, CB_TIPO and the CB_NOM columns exist just in this
    // longer form.
    if (kardex) {
        for (const char *campo : {"CB_FECHA", "CB_FECHA_2", "CB_FEC_ING", "CB_FEC_ANT", "CB_FEC_CON"}) {
            campos.push_back({QString::fromLatin1(campo), FieldType::Date});
        }
        for (const char *campo : {"CB_REINGRE", "CB_GLOBAL"}) {
            campos.push_back({QString::fromLatin1(campo), FieldType::String, 1});
        }
        campos.push_back({QStringLiteral("CB_TIPO"), FieldType::String, 6});
        campos.push_back({QStringLiteral("CB_NOTA"), FieldType::String, 60});
        for (const char *campo : {"CB_NOMYEAR", "CB_NOMTIPO", "CB_NOMNUME"}) {
            campos.push_back({QString::fromLatin1(campo), FieldType::SmallInt});
        }
        campos.push_back({QStringLiteral("CB_RECONTR"), FieldType::String, 1});
        campos.push_back({QStringLiteral("US_CODIGO"), FieldType::Integer});
    }
    return campos;
}

} // namespace

// A server that answers from the test's tables and keeps every call as "Operation t/n key=value".
// The session's period status follows the calls: posting makes it 6, unposting 4.
class SimulacionNominaTest : public ::testing::Test
{
protected:
    // Holds nothing but a reference to the fixture, so every engine built by crea() goes on with
    // the same call log and the same failure switches. The engine owns its server, and the fixture
    // has to outlive both; the tests ensure that by keeping the engine local to the test body.
    class Servidor final : public ServidorSimulacion
    {
    public:
        explicit Servidor(SimulacionNominaTest &t)
            : m_t(t)
        {}
        // One scenario, whose months count from 0: 0 to 11 of 2025 gives events running from
        // 2025-01-01 to 2025-12-31 in the expected rows. The run's own MesInicial and MesFinal in
        // parametros() count from 1 instead.
        OleVariant getEscenarios() override
        {
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("EscenarioCodigo"), FieldType::String, 10},
                                {QStringLiteral("EscenarioYear"), FieldType::String, 4},
                                {QStringLiteral("EscenarioMesIni"), FieldType::SmallInt},
                                {QStringLiteral("EscenarioMesFin"), FieldType::SmallInt}},
                               {{OleVariant(QStringLiteral("ESC")), OleVariant(QStringLiteral("2025")),
                                 OleVariant(0), OleVariant(11)}}));
        }
        OleVariant getCasosPrueba() override
        {
            std::vector<std::vector<OleVariant>> filas;
            // Each pair in casos becomes a case of scenario ESC. The remark "Presupuesto" matters
            // as well, because the expected leave, kardex and vacation rows carry it in their note
            // column.
            for (const auto &[caso, empleado] : m_t.casos) {
                filas.push_back({OleVariant(caso), OleVariant(QStringLiteral("ESC")), OleVariant(empleado),
                                 OleVariant(QStringLiteral("Presupuesto"))});
            }
            // A case of a different scenario is always mixed in. The engine has to filter by
            // scenario itself: if it did not, employee 77 would turn up in the expected lists such
            // as "( 3,5 )".
            filas.push_back(
                {OleVariant(99), OleVariant(QStringLiteral("OTRO")), OleVariant(77), OleVariant(QString())});
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("PruebaCasoID"), FieldType::Integer},
                                {QStringLiteral("EscenarioCodigo"), FieldType::String, 10},
                                {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                {QStringLiteral("PruebaComenta"), FieldType::String, 60}},
                               filas));
        }
        OleVariant getEventosCasoPruebas(int caso) override
        {
            std::vector<std::vector<OleVariant>> filas;
            // Only the events of the requested case are returned, and a case without any gets an
            // empty table. Start and end day are both 0, which the tests expect to mean from the
            // scenario's first day to its last. PSG reappears as the incidence of leaves and
            // disabilities, REN as the reason of a termination.
            for (const auto &[c, tipo, subTipo] : m_t.eventos) {
                if (c == caso) {
                    filas.push_back({OleVariant(tipo), OleVariant(subTipo), OleVariant(0), OleVariant(0),
                                     OleVariant(2), OleVariant(QStringLiteral("S")),
                                     OleVariant(QStringLiteral("S")), OleVariant(QStringLiteral("N")),
                                     OleVariant(QStringLiteral("N")), OleVariant(QStringLiteral("PSG")),
                                     OleVariant(QStringLiteral("REN"))});
                }
            }
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("EventoTipo"), FieldType::SmallInt},
                                {QStringLiteral("EventoSubTipo"), FieldType::SmallInt},
                                {QStringLiteral("EventoDiaInicio"), FieldType::Integer},
                                {QStringLiteral("EventoDiaFin"), FieldType::Integer},
                                {QStringLiteral("EventoHoras"), FieldType::Integer},
                                {QStringLiteral("EventoCHEntra"), FieldType::String, 1},
                                {QStringLiteral("EventoCHSalida"), FieldType::String, 1},
                                {QStringLiteral("EventoCHSabado"), FieldType::String, 1},
                                {QStringLiteral("EventoCHDomingo"), FieldType::String, 1},
                                {QStringLiteral("EventoIncidencia"), FieldType::String, 6},
                                {QStringLiteral("EventoMotivo"), FieldType::String, 6}},
                               filas));
        }
        // Serves all the fixture's periods whatever months the parameters ask for, so nothing is
        // narrowed on this side. The rows keep the order of periodos, which mixes payroll types as
        // the calendar would.
        OleVariant getPeriodosSimulacion(const VelaParams &) override
        {
            std::vector<std::vector<OleVariant>> filas;
            for (const auto &[tipo, numero, mes, posicion] : m_t.periodos) {
                filas.push_back(
                    {OleVariant(tipo), OleVariant(numero), OleVariant(mes), OleVariant(posicion)});
            }
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                                {QStringLiteral("PE_NUMERO"), FieldType::SmallInt},
                                {QStringLiteral("PE_MES"), FieldType::SmallInt},
                                {QStringLiteral("PE_POS_MES"), FieldType::SmallInt}},
                               filas));
        }
        void proceso(OperacionSimulacion operacion, const VelaParams &p) override
        {
            // The period is taken from the session and not from the parameters, so the log shows
            // which period was active when the call arrived. An engine that called before
            // switching the period would be logged under the previous one.
            const QString periodo = QStringLiteral("%1/%2").arg(m_t.tipo).arg(m_t.numero);
            QString linea = QString::fromLatin1(simTestNombre(operacion));
            // Bonus, profit sharing, punches and card deletion are logged without a period, since
            // the session's period says nothing about them. This is also why the tests find the
            // period of a bonus by looking at the calls that come after it.
            if (operacion != OperacionSimulacion::CalcularAguinaldo &&
                operacion != OperacionSimulacion::PagarAguinaldo &&
                operacion != OperacionSimulacion::CalcularPTU && operacion != OperacionSimulacion::PTUPago &&
                operacion != OperacionSimulacion::RegistrosAutomaticos &&
                operacion != OperacionSimulacion::BorrarTarjetas) {
                linea += u' ' + periodo;
            }
            // These four operations also log their employee list. With an empty list the line ends
            // in a blank, which the whole-company test expects literally as "RegistrosAutomaticos
            // ".
            if (operacion == OperacionSimulacion::CalculaNomina ||
                operacion == OperacionSimulacion::AfectarNomina ||
                operacion == OperacionSimulacion::RegistrosAutomaticos ||
                operacion == OperacionSimulacion::LiquidacionGlobal) {
                linea += QStringLiteral(" %1").arg(simTestValor(p, "RangoLista").toString());
            }
            // The call is logged before the failure is raised, so a refused call can still be seen
            // in llamadas.
            m_t.llamadas << linea;
            // The first two words identify the call to fail: "CalculaNomina 1/9" hits that one
            // period, while "CalcularAguinaldo" has no second word and is matched alone. The
            // default empty text matches nothing, because a logged line has at least the
            // operation's name.
            if (m_t.falla.first == linea.section(u' ', 0, 1)) {
                throw Error(m_t.falla.second);
            }
            // The status changes after the failure check, so a posting that fails leaves the
            // period as it was. The engine reads the value back through statusPeriodo to decide
            // whether a period must be unposted before it is rebuilt.
            if (operacion == OperacionSimulacion::AfectarNomina) {
                m_t.status[{m_t.tipo, m_t.numero}] = 6;
            } else if (operacion == OperacionSimulacion::DesafectarNomina) {
                m_t.status[{m_t.tipo, m_t.numero}] = 4;
            }
        }
        // Builds the line from its own arguments instead of the session, so a deletion aimed at
        // another period would show. The period stays the second word, where llamadasDe() looks
        // for it, and the year and the filter follow.
        void borraNomina(int, DateTime, int year, int tipo, int numero, const QString &filtro) override
        {
            m_t.llamadas
                << QStringLiteral("BorraNomina %1/%2 %3 %4").arg(tipo).arg(numero).arg(year).arg(filtro);
        }
        // Title and description are joined by "|" into one string, so a test can compare a whole
        // entry and pick entries by a word of the title.
        void bitacora(const QString &titulo, const QString &descripcion) override
        {
            m_t.bitacora << titulo + u'|' + descripcion;
        }
        OleVariant getHisPermiso() override
        {
            // The history already holds a leave of employee 9, with just its first three columns
            // filled. It is there to show that a save sends the new row alone: the expected leave
            // rows name employees 3 and 5.
            return OleVariant::fromByteArray(simTestPaquete(
                {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                 {QStringLiteral("PM_FEC_INI"), FieldType::Date},
                 {QStringLiteral("PM_DIAS"), FieldType::Integer},
                 {QStringLiteral("PM_FEC_FIN"), FieldType::Date},
                 {QStringLiteral("PM_CLASIFI"), FieldType::SmallInt},
                 {QStringLiteral("PM_COMENTA"), FieldType::String, 60},
                 {QStringLiteral("PM_CAPTURA"), FieldType::Date},
                 {QStringLiteral("US_CODIGO"), FieldType::SmallInt},
                 {QStringLiteral("PM_TIPO"), FieldType::String, 6},
                 {QStringLiteral("PM_NUMERO"), FieldType::String, 8}},
                {{OleVariant(9), OleVariant(DateTime::fromQDate(QDate(2025, 1, 1))), OleVariant(1)}}));
        }
        OleVariant grabaHistorial(int tipo, const OleVariant &delta, int &) override
        {
            const QString filas = filasInsertadas(delta, {"CB_CODIGO", "PM_FEC_INI", "PM_DIAS", "PM_FEC_FIN",
                                                          "PM_CLASIFI", "PM_TIPO", "PM_COMENTA"});
            // Logged before the refusal, like a process call. The text starts with the history
            // kind, so "GrabaHistorial 15 3 ..." is kind 15 for employee 3.
            m_t.llamadas << QStringLiteral("GrabaHistorial %1 ").arg(tipo) + filas;
            if (!m_t.fallaPermiso.isEmpty()) {
                throw Error(m_t.fallaPermiso);
            }
            return OleVariant::null();
        }
        // Reading the history is logged too, which lets the disability test prove that an employee
        // who was not found is not even looked up.
        OleVariant getHisIncapaci(int empleado) override
        {
            m_t.llamadas << QStringLiteral("GetHisIncapaci %1").arg(empleado);
            // The end date is the start plus the days and is not itself counted: 3 days from March
            // 1 end on March 4. The rows the engine writes follow the same rule, 364 days from
            // 2025-01-01 giving 2025-12-31.
            const auto fecha = [](int dia) { return OleVariant(DateTime::fromQDate(QDate(2024, 3, dia))); };
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                {QStringLiteral("IN_FEC_INI"), FieldType::Date},
                                {QStringLiteral("IN_DIAS"), FieldType::Integer},
                                {QStringLiteral("IN_FEC_FIN"), FieldType::Date},
                                {QStringLiteral("IN_SUA_INI"), FieldType::Date},
                                {QStringLiteral("IN_SUA_FIN"), FieldType::Date},
                                {QStringLiteral("IN_TIPO"), FieldType::String, 6},
                                {QStringLiteral("IN_FIN"), FieldType::SmallInt},
                                {QStringLiteral("IN_TASA_IP"), FieldType::Float},
                                {QStringLiteral("IN_NUMERO"), FieldType::String, 8},
                                {QStringLiteral("IN_COMENTA"), FieldType::String, 50},
                                {QStringLiteral("IN_CAPTURA"), FieldType::Date},
                                {QStringLiteral("US_CODIGO"), FieldType::Integer}},
                               {{OleVariant(empleado), fecha(1), OleVariant(3), fecha(4), fecha(1), fecha(4),
                                 OleVariant(QStringLiteral("EG"))}}));
        }
        OleVariant grabaIncapacidad(const OleVariant &delta, int &, const OleVariant &conflicto) override
        {
            // The conflict list travels as a packet of its own, so it is decoded and its row count
            // goes into the log. The test expects "conflictos=0", a well-formed but empty table.
            ClientDataSet lista;
            lista.setData(conflicto.toByteArray());
            m_t.llamadas << QStringLiteral("GrabaIncapacidad ") +
                                filasInsertadas(delta,
                                                {"CB_CODIGO", "IN_FEC_INI", "IN_DIAS", "IN_FEC_FIN",
                                                 "IN_SUA_FIN", "IN_TIPO", "IN_CAPTURA", "IN_TASA_IP"}) +
                                QStringLiteral(" conflictos=%1").arg(lista.recordCount());
            if (!m_t.fallaPermiso.isEmpty()) {
                throw Error(m_t.fallaPermiso);
            }
            return OleVariant::null();
        }
        // The edit set comes back with all its columns and no rows, so whatever a saved kardex row
        // contains was put there by the engine, either from the event or from the employee's
        // record.
        OleVariant getEditHisKardex(int empleado) override
        {
            m_t.llamadas << QStringLiteral("GetEditHisKardex %1").arg(empleado);
            return OleVariant::fromByteArray(simTestPaquete(simTestCamposKardex(true), {}));
        }
        OleVariant getEditKarFijas(int empleado, DateTime) override
        {
            // The blank code in the middle is deliberate. The saves are expected to receive
            // "DESP,VALE", so blank codes have to be dropped before joining, without leaving an
            // empty place between the commas.
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                {QStringLiteral("KF_CODIGO"), FieldType::String, 6}},
                               {{OleVariant(empleado), OleVariant(QStringLiteral("DESP"))},
                                {OleVariant(empleado), OleVariant(QString())},
                                {OleVariant(empleado), OleVariant(QStringLiteral("VALE"))}}));
        }
        OleVariant grabaHisKardex(const OleVariant &delta, const QString &fijas, int &) override
        {
            // The kardex type decides which columns are logged, because a termination and a
            // re-hire are judged by different ones. The comparison covers all inserted rows at
            // once: two terminations in a single save would read "BAJA;BAJA" and fall through to
            // the other form, which would make the test fail.
            if (filasInsertadas(delta, {"CB_TIPO"}) == QLatin1String("BAJA")) {
                m_t.llamadas << QStringLiteral("GrabaHisKardex ") +
                                    filasInsertadas(delta,
                                                    {"CB_CODIGO", "CB_TIPO", "CB_FECHA", "CB_FECHA_2",
                                                     "CB_MOT_BAJ", "CB_NOMYEAR", "CB_NOMTIPO", "CB_NOMNUME",
                                                     "CB_RECONTR", "CB_GLOBAL", "US_CODIGO", "CB_NOTA"}) +
                                    u' ' + fijas;
                // Only terminations answer to fallaPermiso here; a re-hire is accepted whatever
                // that member holds.
                if (!m_t.fallaPermiso.isEmpty()) {
                    throw Error(m_t.fallaPermiso);
                }
                return OleVariant::null();
            }
            // For a re-hire the columns show what was copied from the record (CB_PUESTO,
            // CB_NIVEL9) beside what was set afresh (the dates, CB_REINGRE, CB_PER_VAR).
            m_t.llamadas << QStringLiteral("GrabaHisKardex ") +
                                filasInsertadas(delta, {"CB_CODIGO", "CB_TIPO", "CB_FECHA", "CB_FEC_ING",
                                                        "CB_REINGRE", "CB_PUESTO", "CB_NIVEL9", "CB_PER_VAR",
                                                        "CB_NOTA"}) +
                                u' ' + fijas;
            return OleVariant::null();
        }
        OleVariant getPeriodoFecha(int tipo, DateTime fecha) override
        {
            m_t.llamadas << QStringLiteral("GetPeriodoFecha %1 %2")
                                .arg(tipo)
                                .arg(fecha.toQDate().toString(Qt::ISODate));
            // The failure comes before the rows are built, so a read that fails and a read that
            // finds no period stay two different situations, each with its own text in the company
            // log.
            if (!m_t.fallaPeriodo.isEmpty()) {
                throw Error(m_t.fallaPeriodo);
            }
            std::vector<std::vector<OleVariant>> filas;
            if (m_t.conPeriodo) {
                // The period number is the ISO week of the date, so it depends on the date asked
                // for: 2025-01-01 falls in week 1, which yields year 2025 and number 1 in the
                // expected rows. A later date would yield another number and fail the comparison.
                filas.push_back({OleVariant(2025), OleVariant(fecha.toQDate().weekNumber())});
            }
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                                {QStringLiteral("PE_NUMERO"), FieldType::SmallInt}},
                               filas));
        }
        // Returns a count, not rows: 0 lets the termination go on and 1 stands for one already
        // registered on that date. The date is logged in ISO form so the test can check that it
        // arrives as a real date.
        int getBajasEnFecha(int empleado, DateTime fecha) override
        {
            m_t.llamadas << QStringLiteral("GetBajasEnFecha %1 %2")
                                .arg(empleado)
                                .arg(fecha.toQDate().toString(Qt::ISODate));
            if (!m_t.fallaBajas.isEmpty()) {
                throw Error(m_t.fallaBajas);
            }
            return m_t.bajasEnFecha;
        }
        OleVariant getHisVacacion(int empleado, DateTime) override
        {
            m_t.llamadas << QStringLiteral("GetHisVacacion %1").arg(empleado);
            // These first four columns are the ones the sample row fills by position; the loops
            // that follow append the rest, which stay unset in that row. New columns therefore
            // belong after VA_TIPO.
            std::vector<FieldDef> campos = {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                            {QStringLiteral("VA_FEC_INI"), FieldType::Date},
                                            {QStringLiteral("VA_FEC_FIN"), FieldType::Date},
                                            {QStringLiteral("VA_TIPO"), FieldType::SmallInt},
                                            {QStringLiteral("CB_TABLASS"), FieldType::String, 1},
                                            {QStringLiteral("VA_COMENTA"), FieldType::String, 50},
                                            {QStringLiteral("VA_CAPTURA"), FieldType::Date},
                                            {QStringLiteral("US_CODIGO"), FieldType::Integer}};
            for (const char *campo : {"VA_GOZO", "VA_PAGO", "VA_P_PRIMA", "CB_SALARIO", "VA_TASA_PR",
                                      "VA_MONTO", "VA_SEVEN", "VA_PRIMA", "VA_OTROS", "VA_TOTAL"}) {
                campos.push_back({QString::fromLatin1(campo), FieldType::Float});
            }
            for (const char *campo : {"VA_NOMYEAR", "VA_NOMTIPO", "VA_NOMNUME"}) {
                campos.push_back({QString::fromLatin1(campo), FieldType::SmallInt});
            }
            for (const char *campo : {"VA_GLOBAL", "VA_AJUSTE"}) {
                campos.push_back({QString::fromLatin1(campo), FieldType::String, 1});
            }
            campos.push_back({QStringLiteral("VA_PERIODO"), FieldType::String, 30});
            // An earlier vacation, which the save must not send again.
            return OleVariant::fromByteArray(simTestPaquete(
                campos, {{OleVariant(empleado), OleVariant(DateTime::fromQDate(QDate(2024, 7, 1))),
                          OleVariant(DateTime::fromQDate(QDate(2024, 7, 8))), OleVariant(1)}}));
        }
        OleVariant getSaldosVacacion(int, DateTime) override
        {
            // Days, table, salary, premium rate, the seventh day paid, no seven sixths.
            return varArrayOf({OleVariant(12.0), OleVariant(12.0), OleVariant(QStringLiteral("L")),
                               OleVariant(400.0), OleVariant(25.0), OleVariant(true), OleVariant(false)});
        }
        // Logs the inputs of the calculation together with its results, so a wrong amount can be
        // traced to the days, the salary or the rate. A refused save is logged before it throws.
        OleVariant grabaHisVacacion(const OleVariant &delta, int &) override
        {
            m_t.llamadas << QStringLiteral("GrabaHisVacacion ") +
                                filasInsertadas(delta, {"CB_CODIGO", "VA_FEC_INI", "VA_FEC_FIN", "VA_TIPO",
                                                        "VA_GOZO", "VA_PAGO", "VA_P_PRIMA", "VA_NOMYEAR",
                                                        "VA_NOMTIPO", "VA_NOMNUME", "CB_TABLASS", "CB_SALARIO",
                                                        "VA_TASA_PR", "VA_MONTO", "VA_SEVEN", "VA_PRIMA",
                                                        "VA_TOTAL", "VA_GLOBAL", "VA_COMENTA"});
            if (!m_t.fallaPermiso.isEmpty()) {
                throw Error(m_t.fallaPermiso);
            }
            return OleVariant::null();
        }
        OleVariant getIncidencias() override
        {
            // Counts the reads so a test can check that the table is fetched once and reused. The
            // 2 beside PSG is the class expected in the saved leaves; PCG carries -1 and is not
            // used by the sample events.
            ++m_t.lecturasIncidencias;
            return OleVariant::fromByteArray(
                simTestPaquete({{QStringLiteral("TB_CODIGO"), FieldType::String, 6},
                                {QStringLiteral("TB_PERMISO"), FieldType::SmallInt}},
                               {{OleVariant(QStringLiteral("PSG")), OleVariant(2)},
                                {OleVariant(QStringLiteral("PCG")), OleVariant(-1)}}));
        }

    private:
        // The inserted rows of a delta, their columns' values joined by blanks, rows by ";".
        static QString filasInsertadas(const OleVariant &delta, std::initializer_list<const char *> campos)
        {
            // Decodes the change packet directly instead of loading it into a data set, because
            // the state of each row, inserted or not, is what matters here.
            const PacketContent d = DataPacket::decode(delta.toByteArray());
            QStringList filas;
            for (ColumnStore::Slot slot = 0; slot < d.rows.slotCount(); ++slot) {
                // Rows that came from the server are skipped, so the text shows what a save adds.
                // An empty result means the delta held no new row.
                if (d.status[slot] != DeltaStatus::Inserted) {
                    continue;
                }
                QStringList columnas;
                for (const char *campo : campos) {
                    // The final value of the column is used, after all edits to the new row. Dates
                    // are written in ISO form so the expectations do not depend on the locale; an
                    // unset value becomes an empty text and leaves two blanks in a row.
                    const QVariant v = valorFinalDelPaquete(d, campoDelPaquete(d, campo), slot);
                    columnas << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                : v.toString());
                }
                filas << columnas.join(u' ');
            }
            return filas.join(u';');
        }
        SimulacionNominaTest &m_t;
    };

    // Builds a fresh engine on the current fixture. The callbacks capture the fixture itself and
    // not copies of its members, so a test may change a member after this call and the engine will
    // see it at its next question.
    std::unique_ptr<DmCalculoNominaContinua> crea()
    {
        ContextoSimulacion c;
        c.yearDefault = [this] { return year; };
        c.setYearDefault = [this](int y) { year = y; };
        // The engine moves from period to period through this callback. Status, period name,
        // active values and the logged process calls all follow from the pair set here, so it has
        // to be called before any of them is used.
        c.setPeriodo = [this](int t, int n) {
            tipo = t;
            numero = n;
        };
        // Looking up a period that was not seen before inserts it with status 0, which is neither
        // of the values set by posting and unposting. Periods thus start as not posted unless a
        // test seeds them.
        c.statusPeriodo = [this] { return status[{tipo, numero}]; };
        c.nombrePeriodo = [this] { return QStringLiteral("%1/%2").arg(tipo).arg(numero); };
        c.cargaActivos = [this](VelaParams &p) {
            p.addInteger(QStringLiteral("Year"), year);
            p.addInteger(QStringLiteral("Tipo"), tipo);
            p.addInteger(QStringLiteral("Numero"), numero);
        };
        c.usuario = [] { return 1; };
        c.setEmpleado = [this](int empleado) {
            // Employee 5 stands for one that does not exist. The answer is false and registro
            // keeps the record of the employee loaded before, so the caller has to check the
            // answer before reading registroEmpleado.
            if (empleado == 5) {
                return false;
            }
            // The employees above 8 have left: 9 on the scenario's first day, the others a month before.
            const bool baja = empleado > 8;
            const DateTime fecha =
                DateTime::fromQDate(empleado == 9 ? QDate(2025, 1, 1) : QDate(2024, 12, 1));
            // The first six values match the first six columns of simTestCamposKardex. The
            // termination date stays empty for an active employee, and the 35.0 in CB_PER_VAR is
            // what the re-hire test later expects to see replaced by 0.
            std::vector<OleVariant> fila = {OleVariant(empleado),
                                            OleVariant(baja ? QStringLiteral("N") : QStringLiteral("S")),
                                            baja ? OleVariant(fecha) : OleVariant(),
                                            OleVariant(410.5),
                                            OleVariant(35.0),
                                            OleVariant(1)};
            // One value for each of the eighteen string columns, in the same order. OPER lands in
            // CB_PUESTO and PLANTA in CB_NIVEL9, the two that the re-hire test looks for.
            for (const char *valor : {"S", "A1", "P", "T8", "REN", "1", "OPER", "LEY", "A", "N1", "N2", "N3",
                                      "N4", "N5", "N6", "N7", "N8", "PLANTA"}) {
                fila.push_back(OleVariant(QString::fromLatin1(valor)));
            }
            // Each employee gets a new data set and the old one is destroyed, so a pointer
            // obtained from registroEmpleado is valid only until the next successful setEmpleado.
            registro = std::make_unique<ClientDataSet>();
            registro->setData(simTestPaquete(simTestCamposKardex(false), {fila}));
            return true;
        };
        c.registroEmpleado = [this]() -> const ClientDataSet * { return registro.get(); };
        // A fixed date instead of today's keeps the results repeatable. It reappears as the
        // capture date 2025-06-30 of the saved disability.
        c.fechaDefault = [] { return DateTime::fromQDate(QDate(2025, 6, 30)); };
        // Grants bits of right 30 and refuses every other right. With the default mask 1, asking
        // for bit 1 succeeds and asking for bit 2 fails.
        c.tieneDerecho = [this](int indice, int bit) { return indice == 30 && (derechoBaja & bit) != 0; };
        c.nombreEmpresa = [] { return QStringLiteral("Empresa de Demostración"); };
        // Keeps the message and answers with respuesta, which is No by default. A test that does
        // not expect a question can thus check that preguntas stayed empty.
        c.confirma = [this](const QString &, const QString &mensaje) {
            preguntas << mensaje;
            return respuesta;
        };
        c.muestraError = [this](const QString &, const QString &mensaje) { errores << mensaje; };
        return std::make_unique<DmCalculoNominaContinua>(std::move(c), std::make_unique<Servidor>(*this));
    }

    // Parameters of a run over 2025, by default the whole year. Range, condition and filter are
    // empty so that the employees come from the scenario's cases alone. The bonus and profit
    // sharing switches are read from the fixture at the time of the call, so they must be set
    // before it.
    VelaParams parametros(int mesIni = 1, int mesFin = 12) const
    {
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QString());
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addInteger(QStringLiteral("Year"), 2025);
        p.addInteger(QStringLiteral("MesInicial"), mesIni);
        p.addInteger(QStringLiteral("MesFinal"), mesFin);
        p.addBoolean(QStringLiteral("CalcularAguinaldo"), aguinaldo);
        p.addInteger(QStringLiteral("MesAguinaldo"), 12);
        p.addInteger(QStringLiteral("PeriodoAguinaldo"), 1);
        p.addBoolean(QStringLiteral("CalcularPTU"), ptu);
        p.addInteger(QStringLiteral("MesPTU"), 5);
        p.addInteger(QStringLiteral("PeriodoPTU"), periodoPTU);
        p.addString(QStringLiteral("Escenario"), QStringLiteral("ESC"));
        return p;
    }

    // The calls of one period, without the period.
    QStringList llamadasDe(const QString &periodo) const
    {
        QStringList propias;
        for (const QString &l : llamadas) {
            // The period is the second word of a line. Calls logged without one have nothing, a
            // list or an employee there and do not match. Taking it out turns "BorraNomina 1/1
            // 2025 (...)" into "BorraNomina 2025 (...)", so the same expectation serves several
            // periods.
            if (l.section(u' ', 1, 1) == periodo) {
                propias << l.section(u' ', 0, 0) +
                               (l.section(u' ', 2).isEmpty() ? QString() : u' ' + l.section(u' ', 2));
            }
        }
        return propias;
    }

    // Differs on purpose from the 2025 of the parameters: a run switches the session to the
    // simulated year, and a test can tell that it was put back because this value returns.
    int year = 2026;
    int tipo = 1;
    int numero = 1;
    bool aguinaldo = false;
    bool ptu = false;
    int periodoPTU = 1; // 0 the first period of the month, 1 the last
    bool respuesta = false;
    // Status by payroll type and number. It survives from run to run, so a second run meets the
    // periods posted by the first and has to unpost them, unless the test clears the map.
    std::map<std::pair<int, int>, int> status;
    // Case number and employee. Employee 0 makes a case that names nobody, and 5 one whose
    // employee is not found.
    std::vector<std::pair<int, int>> casos = {{1, 3}, {2, 5}};
    // Case number, event type and subtype. By default employee 3 gets an event of type 0, which
    // leads to automatic punches, and employee 5 one of type 8 with subtype 1, which leads to a
    // settlement in each period.
    std::vector<std::tuple<int, int, int>> eventos = {{1, 0, 0}, {2, 8, 1}};
    // type, number, month, position in the month
    std::vector<std::tuple<int, int, int, int>> periodos = {{1, 1, 1, 1},  {1, 2, 1, 2},   {3, 1, 1, 1},
                                                            {1, 5, 2, 1},  {1, 52, 12, 1}, {1, 53, 12, 2},
                                                            {3, 24, 12, 1}};
    // The call that must fail, as the first one or two words of its logged line, and the message
    // it fails with.
    std::pair<QString, QString> falla;
    // Shared by several saves in spite of its name: leaves, disabilities, terminations and
    // vacations are all refused with this text while it is not empty.
    QString fallaPermiso;
    QString fallaPeriodo;
    QString fallaBajas;
    bool conPeriodo = true;
    int bajasEnFecha = 0;
    int derechoBaja = 1; // the mask of the termination right (30)
    std::unique_ptr<ClientDataSet> registro;
    int lecturasIncidencias = 0;
    QStringList llamadas;
    QStringList bitacora;
    QStringList preguntas;
    QStringList errores;
};

TEST_F(SimulacionNominaTest, everyPeriodIsRebuiltOnlyForTheScenariosEmployeesAndPosted)
{
    status[{1, 2}] = 6; // posted by an earlier run
    aguinaldo = true;
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    const QString lista = QStringLiteral("(@TABLA.CB_CODIGO in ( 3,5 ))");
    // Punches come first, before any period is touched, and only for the employee whose event asks
    // for them. The payroll steps below use both employees of the scenario.
    EXPECT_EQ(llamadas.at(0), QStringLiteral("RegistrosAutomaticos (@TABLA.CB_CODIGO in ( 3 ))"));
    // The order is the point of this check: old results are deleted, the settlement is requested,
    // then the payroll is prepared, calculated and posted. The settlement names employee 5 alone,
    // the other steps both or none.
    EXPECT_EQ(llamadasDe(QStringLiteral("1/1")),
              (QStringList{QStringLiteral("BorraNomina 2025 (CB_CODIGO in ( 3,5 ))"),
                           QStringLiteral("LiquidacionGlobal (@TABLA.CB_CODIGO in ( 5 ))"),
                           QStringLiteral("CalculaPreNomina"), QStringLiteral("CalculaNomina ") + lista,
                           QStringLiteral("AfectarNomina ") + lista}));
    // Posted before: unposted first, then deleted like any other.
    EXPECT_EQ(llamadasDe(QStringLiteral("1/2")).mid(0, 2),
              (QStringList{QStringLiteral("DesafectarNomina"),
                           QStringLiteral("BorraNomina 2025 (CB_CODIGO in ( 3,5 ))")}));
    // Includes 1/2, which began as posted: it went down to 4 when it was unposted and has to end
    // at 6 again like the others.
    for (const auto &[t, n, m, pos] : periodos) {
        EXPECT_EQ(status[std::pair(t, n)], 6) << t << "/" << n;
    }
    // The bonus of December after the last period of each payroll type.
    QStringList aguinaldos;
    for (int i = 0; i < llamadas.size(); ++i) {
        if (llamadas.at(i) == QLatin1String("CalcularAguinaldo")) {
            // The bonus calls carry no period, so it is read from the line two places further on,
            // past the calculation and the payment. That line belongs to the period handled next,
            // which ties the bonus to 1/53 and 3/24.
            aguinaldos << llamadas.at(i + 2).section(u' ', 1, 1);
        }
    }
    EXPECT_EQ(aguinaldos, (QStringList{QStringLiteral("1/53"), QStringLiteral("3/24")}));
    EXPECT_EQ(year, 2026);
    // The scenario names employees, so the run has no reason to ask about touching the whole
    // company.
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_GT(motor->contador(), 0);
}

TEST_F(SimulacionNominaTest, aFailingStepSkipsTheRestOfItsPeriodAndTheWalkGoesOn)
{
    periodos = {{1, 9, 3, 1}, {1, 14, 4, 1}};
    // The same step fails twice with different messages. An invalid formula is shown and makes the
    // result ConErrores; the message about a payroll without employees is taken as a normal
    // situation, with no error shown. In both cases 1/9 is not posted and 1/14 is.
    const struct
    {
        const char *falla;
        const char *mensaje;
        DmCalculoNominaContinua::Resultado resultado;
        int errores;
    } casosFalla[] = {
        {"CalculaNomina 1/9", "Fórmula inválida", DmCalculoNominaContinua::Resultado::ConErrores, 1},
        {"CalculaNomina 1/9", "No Hay Empleados En La Nómina", DmCalculoNominaContinua::Resultado::Correcto,
         0},
    };
    for (const auto &c : casosFalla) {
        SCOPED_TRACE(c.mensaje);
        // The lists and the status belong to the fixture, so without clearing them the second case
        // would also see the calls and errors of the first.
        llamadas.clear();
        errores.clear();
        status.clear();
        falla = {QString::fromUtf8(c.falla), QString::fromUtf8(c.mensaje)};
        auto motor = crea();
        EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(3, 4), {}, {}), c.resultado);
        EXPECT_EQ(errores.size(), c.errores);
        EXPECT_FALSE(llamadasDe(QStringLiteral("1/9")).join(u',').contains(QLatin1String("AfectarNomina")));
        EXPECT_TRUE(llamadasDe(QStringLiteral("1/14")).join(u',').contains(QLatin1String("AfectarNomina")));
    }
}

TEST_F(SimulacionNominaTest, aFailingBonusEndsTheRunAndRestoresTheYear)
{
    aguinaldo = true;
    // The bonus is logged without a period, so its name alone selects the failure. Unlike a
    // failing payroll step, this one is not confined to its period: the result is Fallido, the
    // message is kept in error(), and 3/24 gets no calls.
    falla = {QStringLiteral("CalcularAguinaldo"), QStringLiteral("Sin fórmula de aguinaldo")};
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Fallido);
    EXPECT_EQ(motor->error(), QString::fromUtf8("Sin fórmula de aguinaldo"));
    EXPECT_TRUE(llamadasDe(QStringLiteral("3/24")).isEmpty());
    // The year has to be restored on the failure path as well; otherwise the session would stay in
    // 2025 after an aborted run.
    EXPECT_EQ(year, 2026);
    EXPECT_FALSE(motor->enCurso());
}

// Driven one step at a time: the callback's No ends the run at that step, nothing more reaches
// the server, and the run is reported as cancelled.
TEST_F(SimulacionNominaTest, aCancelStopsWithinOneStepAndIsReportedAsCancelled)
{
    auto motor = crea();
    bool seguir = true;
    QStringList mensajes;
    // The callback answers with the current value of seguir, captured by reference, so the test
    // can turn the answer to No between two steps.
    motor->setOnCallBack([&](const QString &mensaje, int, bool &continuar) {
        mensajes << mensaje;
        continuar = seguir;
    });
    bool terminoAvisado = false;
    motor->setOnCallBackEnd([&](const QString &) { terminoAvisado = true; });
    motor->inicia(parametros(), {}, {});
    ASSERT_TRUE(motor->enCurso());
    // Advances until the calculation of 1/5 has been announced. The loop also ends if the run
    // finishes early, which is why the next line requires that it is still in progress.
    while (motor->avanza() && !mensajes.contains(QStringLiteral("Calculando Nómina: 1/5"))) {
    }
    ASSERT_TRUE(motor->enCurso());
    // The count is taken before the answer changes, so any call made by the next step would show
    // as a difference.
    const int antes = int(llamadas.size());
    seguir = false;
    EXPECT_FALSE(motor->avanza());
    EXPECT_FALSE(motor->enCurso());
    EXPECT_EQ(motor->resultado(), DmCalculoNominaContinua::Resultado::Cancelado);
    EXPECT_EQ(int(llamadas.size()), antes);
    EXPECT_TRUE(terminoAvisado);
    // Advancing a run that has ended is allowed and simply answers false again; it does not start
    // a new one.
    EXPECT_FALSE(motor->avanza());
    EXPECT_TRUE(llamadasDe(QStringLiteral("1/52")).isEmpty());
    EXPECT_EQ(year, 2026);
}

// A callback that never sets its answer does not stop the run.
TEST_F(SimulacionNominaTest, aCallbackThatSaysNothingLetsTheRunGoOn)
{
    periodos = {{1, 1, 1, 1}};
    auto motor = crea();
    // The lambda leaves its reference argument untouched, so the value it keeps is the one the
    // engine put there before the call. That value has to mean "go on".
    motor->setOnCallBack([](const QString &, int, bool &) {});
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(1, 1), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    EXPECT_TRUE(llamadasDe(QStringLiteral("1/1")).join(u',').contains(QLatin1String("AfectarNomina")));
}

// A scenario that names nobody would rebuild every payroll of the company: asked first, naming it;
// No deletes nothing and registers no punches.
TEST_F(SimulacionNominaTest, aScenarioNamingNobodyAsksBeforeTouchingTheWholeCompany)
{
    // Employee 0 leaves the list of employees empty, and an empty list means no restriction. The
    // event is still there, so the punches too would be registered for everyone.
    casos = {{1, 0}};
    eventos = {{1, 0, 0}};
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si);
        respuesta = si;
        llamadas.clear();
        preguntas.clear();
        auto motor = crea();
        const auto resultado = motor->simularCalculoNominaContinua(parametros(1, 1), {}, {});
        // Exactly one question, and an assertion that stops the test here, because the next line
        // reads the first element.
        ASSERT_EQ(preguntas.size(), 1);
        EXPECT_TRUE(preguntas.at(0).contains(QString::fromUtf8("Empresa de Demostración")));
        if (si) {
            EXPECT_EQ(resultado, DmCalculoNominaContinua::Resultado::Correcto);
            // Both expected texts end in a blank: the employee list and the filter are empty,
            // which is what makes the calls apply to the whole company.
            EXPECT_EQ(llamadas.at(0), QStringLiteral("RegistrosAutomaticos "));
            EXPECT_TRUE(llamadas.contains(QStringLiteral("BorraNomina 1/1 2025 ")));
        } else {
            EXPECT_EQ(resultado, DmCalculoNominaContinua::Resultado::Cancelado);
            EXPECT_TRUE(llamadas.isEmpty());
        }
    }
}

TEST_F(SimulacionNominaTest, noPeriodsIsAnErrorAndMonth13HasItsText)
{
    periodos.clear();
    auto motor = crea();
    // The lack of periods is noticed before anything is sent: the event in the default data would
    // otherwise have produced punches, yet the call log stays empty.
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::ConErrores);
    EXPECT_EQ(errores, QStringList{QStringLiteral("No hay periodos de nómina definidos")});
    EXPECT_TRUE(llamadas.isEmpty());
    // Months run from 1 to 13, the last one having no name of its own. The values just outside, 0
    // and 14, give an empty text instead of an error.
    EXPECT_EQ(DmCalculoNominaContinua::textoMes(1), QStringLiteral("Enero"));
    EXPECT_EQ(DmCalculoNominaContinua::textoMes(13), QStringLiteral("Mes 13"));
    EXPECT_EQ(DmCalculoNominaContinua::textoMes(14), QString());
    EXPECT_EQ(DmCalculoNominaContinua::textoMes(0), QString());
}

} // namespace cardo

namespace cardo {

// A leave event writes one new row through the leaves history (kind 15): the whole days of the
// event (to the end of the scenario's last month when it names no end), the class of its
// incidence; a failing save goes to the company log under the employee and the walk goes on.
TEST_F(SimulacionNominaTest, aLeaveEventWritesOnlyItsRowAndAFailingSaveIsLogged)
{
    // Three cases cover an employee that exists, a case without employee and employee 5, whom
    // setEmpleado would reject. The leave is written for 5 all the same, so this event does not
    // depend on loading the employee.
    casos = {{1, 3}, {2, 0}, {3, 5}};
    eventos = {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}};
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    const QStringList grabados = llamadas.filter(QStringLiteral("GrabaHistorial"));
    // The case that names nobody writes nothing.
    EXPECT_EQ(
        grabados,
        (QStringList{QStringLiteral("GrabaHistorial 15 3 2025-01-01 364 2025-12-31 2 PSG Presupuesto"),
                     QStringLiteral("GrabaHistorial 15 5 2025-01-01 364 2025-12-31 2 PSG Presupuesto")}));
    // Two leaves were saved with one read of the incidences, so the table is kept for the run. The
    // check stands before the second run, which may read it again.
    EXPECT_EQ(lecturasIncidencias, 1);
    EXPECT_TRUE(bitacora.filter(QStringLiteral("Permisos")).isEmpty());

    llamadas.clear();
    // The same engine is used again and picks up the refusal, since its server reads the fixture.
    // bitacora is not cleared, but the check above has shown that it holds no leave entry yet.
    fallaPermiso = QStringLiteral("Ya existe un permiso en esas fechas");
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    EXPECT_EQ(bitacora.filter(QStringLiteral("Permisos")),
              (QStringList{QStringLiteral("Simulación de calculo de nómina - Permisos Empleado #3|Error Al "
                                          "Agregar Permiso: Ya existe un permiso en esas fechas"),
                           QStringLiteral("Simulación de calculo de nómina - Permisos Empleado #5|Error Al "
                                          "Agregar Permiso: Ya existe un permiso en esas fechas")}));
    // One posting for each of the seven default periods: the refused leaves did not stop or
    // shorten the walk.
    EXPECT_EQ(llamadas.filter(QStringLiteral("AfectarNomina")).size(), 7);
}

} // namespace cardo

namespace cardo {

// A disability event is saved for an employee found in the session, with the event's whole days,
// the same dates for the social security and an empty conflict list; one not found writes
// nothing and logs nothing; a failing send goes to the company log under the employee.
TEST_F(SimulacionNominaTest, aDisabilityEventIsSavedOnlyForAnEmployeeThatIsThere)
{
    // Employee 3 exists, 5 is not found and the last case names nobody, so a single save is
    // expected from three events.
    casos = {{1, 3}, {2, 5}, {3, 0}};
    eventos = {{1, 5, 0}, {2, 5, 0}, {3, 5, 0}};
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    // The filter catches both the history read and the save. In the saved line, 364 days are
    // followed by the end date and the social security end date, then the type PSG, the session's
    // default date as capture date, rate 0 and no conflicts. The older disability in the history
    // is absent because it is not a new row.
    EXPECT_EQ(llamadas.filter(QStringLiteral("Incapaci")),
              (QStringList{
                  QStringLiteral("GetHisIncapaci 3"),
                  QStringLiteral("GrabaIncapacidad 3 2025-01-01 364 2025-12-31 2025-12-31 PSG 2025-06-30 0 "
                                 "conflictos=0")}));
    EXPECT_TRUE(bitacora.filter(QStringLiteral("Incapacidades")).isEmpty());

    llamadas.clear();
    fallaPermiso = QStringLiteral("La incapacidad se encima con otra");
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    // There is one entry, for employee 3. Employee 5 never reaches the save, so the refusal cannot
    // be logged for that case.
    EXPECT_EQ(bitacora.filter(QStringLiteral("Incapacidades")),
              (QStringList{QStringLiteral("Simulación de calculo de nómina - Incapacidades Empleado #3|La "
                                          "incapacidad se encima con otra")}));
    EXPECT_EQ(llamadas.filter(QStringLiteral("AfectarNomina")).size(), 7);
}

} // namespace cardo

namespace cardo {

// Profit sharing is calculated and paid in its month, before the first or the last period of
// that month of each payroll type, and in no other month.
TEST_F(SimulacionNominaTest, profitSharingRunsInItsMonthBeforeTheChosenPeriodOfEachType)
{
    // April and June are there to show that other months are left alone. May has two periods for
    // each of the types 1 and 3, so first and last can be told apart.
    periodos = {{1, 18, 4, 1}, {1, 19, 5, 1}, {1, 20, 5, 2}, {3, 9, 5, 1}, {3, 10, 5, 2}, {1, 23, 6, 1}};
    ptu = true;
    for (const auto &[posicion, esperados] :
         {std::pair{0, QStringList{QStringLiteral("1/19"), QStringLiteral("3/9")}},
          std::pair{1, QStringList{QStringLiteral("1/20"), QStringLiteral("3/10")}}}) {
        periodoPTU = posicion;
        llamadas.clear();
        status.clear();
        auto motor = crea();
        EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
                  DmCalculoNominaContinua::Resultado::Correcto);
        QStringList antes;
        // The bound leaves room for the two lines read after the calculation. The payment must
        // come directly behind it, and the line after that shows the period about to be rebuilt:
        // with periodoPTU 0 this gives 1/19 and 3/9, with 1 it gives 1/20 and 3/10.
        for (int i = 0; i + 2 < llamadas.size(); ++i) {
            if (llamadas.at(i) == QLatin1String("CalcularPTU")) {
                EXPECT_EQ(llamadas.at(i + 1), QStringLiteral("PTUPago"));
                antes << llamadas.at(i + 2).section(u' ', 1, 1);
            }
        }
        EXPECT_EQ(antes, esperados) << posicion;
    }
}

} // namespace cardo

namespace cardo {

// A re-hire event: refused into the company log for an active employee and for one whose
// termination is not before the re-hire date; otherwise one "ALTA" kardex row copied from the
// employee's record, with the fixed perceptions, and no variable perceptions outside the two months
// of the termination.
TEST_F(SimulacionNominaTest, aRehireIsRefusedIntoTheLogOrWritesOneAltaRow)
{
    // Employee 3 is active, 9 left on the very day of the re-hire, 10 left a month earlier and 5
    // does not exist. Only 10 meets the conditions; equal dates count as too late.
    casos = {{1, 3}, {2, 9}, {3, 10}, {4, 5}};
    eventos = {{1, 7, 0}, {2, 7, 0}, {3, 7, 0}, {4, 7, 0}};
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    EXPECT_EQ(
        bitacora.filter(QStringLiteral("Ingreso")),
        (QStringList{
            QStringLiteral("Simulación de calculo de nómina - Ingreso Empleado #3|El empleado [3] "
                           "esta activo, Seleccionar otro empleado."),
            QString::fromUtf8("Simulación de calculo de nómina - Ingreso Empleado #9|Fecha de reingreso "
                              "[01/Ene/25] no puede ser anterior a fecha de actual de baja [01/Ene/25]. "
                              "Revisar información")}));
    // The edit set is requested for employee 10 alone, so the refusals happen before any kardex
    // data is read. In the row, OPER and PLANTA come from the record, while the 0 replaces the
    // record's variable perceptions of 35.
    EXPECT_EQ(llamadas.filter(QStringLiteral("HisKardex")),
              (QStringList{
                  QStringLiteral("GetEditHisKardex 10"),
                  QStringLiteral("GrabaHisKardex 10 ALTA 2025-01-01 2025-01-01 S OPER PLANTA 0 Presupuesto "
                                 "DESP,VALE")}));
    EXPECT_EQ(llamadas.filter(QStringLiteral("AfectarNomina")).size(), 7);
}

} // namespace cardo

namespace cardo {

// A termination event needs the "Baja" bit of right 30 (another bit of that right is not enough).
// For an employee that is there, without a termination on the date, it writes one BAJA kardex row
// in the ordinary period of its date; a termination already there, no period holding the date, a
// failing read or a refused save goes to the company log, writes nothing, and the walk goes on.
TEST_F(SimulacionNominaTest, aTerminationNeedsTheBajaRightAndWritesOneBajaRowInThePeriodOfItsDate)
{
    // Employee 3 carries the settlement subtype and 5 does not, so each period requests one
    // settlement whether or not a termination can be written.
    casos = {{1, 3}, {2, 5}};
    eventos = {{1, 8, 1}, {2, 8, 0}};
    const QString titulo = QString::fromUtf8("Simulación de calculo de nómina - Baja");
    const QString ausente =
        titulo + QString::fromUtf8(" Empleado #5|Empleado 5 no existe en Sistema CARDO, no se puede realizar "
                                   "proceso de baja.");
    const QString propio = titulo + QStringLiteral(" Empleado #3|");
    // The line reads as employee, type, both dates, reason, then 2025 1 1 as year, payroll type
    // and number of the period, then S and N for CB_RECONTR and CB_GLOBAL, user 1, the case's
    // remark and the fixed perceptions.
    const QString grabada = QStringLiteral(
        "GrabaHisKardex 3 BAJA 2025-01-01 2025-01-01 REN 2025 1 1 S N 1 Presupuesto DESP,VALE");
    // Each case changes one condition and keeps the rest favourable. Without the right the entry
    // names no employee and appears once per event, since the right is checked before the employee
    // is loaded; in the other cases employee 5 adds its own entry after that of 3.
    const struct
    {
        const char *caso;
        int derecho;
        int bajas;
        bool periodo;
        const char *fallaPeriodo;
        const char *fallaBajas;
        const char *fallaGrabar;
        QStringList bitacora;
    } casosBaja[] = {
        {"written", 1, 0, true, "", "", "", {ausente}},
        {"another bit of the right",
         2 | 4 | 8,
         0,
         true,
         "",
         "",
         "",
         {titulo + QStringLiteral("|Usuario sin derecho en Sistema CARDO para agregar baja."),
          titulo + QStringLiteral("|Usuario sin derecho en Sistema CARDO para agregar baja.")}},
        {"already terminated that day",
         1,
         1,
         true,
         "",
         "",
         "",
         {propio +
              QString::fromUtf8("Existe un registro de baja para el empleado en la fecha 01/Ene/25, no se "
                                "puede realizar proceso de baja."),
          ausente}},
        {"no period",
         1,
         0,
         false,
         "",
         "",
         "",
         {propio + QString::fromUtf8("No se encontró un período de nómina en la fecha 01/Ene/25."), ausente}},
        {"period read fails",
         1,
         0,
         true,
         "Tabla bloqueada",
         "",
         "",
         {propio + QString::fromUtf8("Error al consultar el período: Tabla bloqueada"), ausente}},
        {"kardex read fails",
         1,
         0,
         true,
         "",
         "Tabla bloqueada",
         "",
         {propio + QStringLiteral("Error al consultar kardex del empleado: Tabla bloqueada."), ausente}},
        {"save refused",
         1,
         0,
         true,
         "",
         "",
         "La baja es anterior al ingreso",
         {propio + QStringLiteral("Error al procesar la baja: La baja es anterior al ingreso."), ausente}},
    };
    // Every member that the table controls is set anew on each pass, so no case inherits a failure
    // or a missing period from the one before.
    for (const auto &c : casosBaja) {
        SCOPED_TRACE(c.caso);
        llamadas.clear();
        bitacora.clear();
        status.clear();
        derechoBaja = c.derecho;
        bajasEnFecha = c.bajas;
        conPeriodo = c.periodo;
        fallaPeriodo = QString::fromUtf8(c.fallaPeriodo);
        fallaBajas = QString::fromUtf8(c.fallaBajas);
        fallaPermiso = QString::fromUtf8(c.fallaGrabar);
        auto motor = crea();
        EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
                  DmCalculoNominaContinua::Resultado::Correcto);
        EXPECT_EQ(bitacora, c.bitacora);
        const bool conDerecho = (c.derecho & 1) != 0;
        // The date travels as a date, for the employee's own payroll type.
        EXPECT_EQ(llamadas.contains(QStringLiteral("GetBajasEnFecha 3 2025-01-01")), conDerecho);
        // The checks run in a fixed order: right, terminations on the date, period, save. The
        // period is asked for only when the terminations were read and none was found. Comparing
        // the first character with 0 tests for an empty C string.
        EXPECT_EQ(llamadas.contains(QStringLiteral("GetPeriodoFecha 1 2025-01-01")),
                  conDerecho && c.bajas == 0 && *c.fallaBajas == 0);
        // A refused save is not part of this condition, because the server logs the call before
        // refusing it: the line is present in "save refused" although the termination was
        // rejected.
        const bool escribe =
            conDerecho && c.bajas == 0 && c.periodo && *c.fallaPeriodo == 0 && *c.fallaBajas == 0;
        EXPECT_EQ(llamadas.filter(QStringLiteral("GrabaHisKardex")),
                  escribe ? QStringList{grabada} : QStringList{});
        // The settlement of the case with a settlement subtype is requested in every period all the same.
        EXPECT_EQ(llamadas.filter(QStringLiteral("LiquidacionGlobal")).size(), 7);
        EXPECT_EQ(llamadas.filter(QStringLiteral("AfectarNomina")).size(), 7);
    }
}

// A vacation event writes one vacation row from the event's start to its end date itself, the whole
// days between them enjoyed and paid in the ordinary period of the start, with the salary, table
// and premium rate of the balances of that date and the amounts they give; an employee that is not
// there, no period holding the start or a refused save goes to the company log.
TEST_F(SimulacionNominaTest, aVacationEventWritesOneRowPaidInThePeriodOfItsStart)
{
    // The amounts for employee 3 follow from the balances: 364 days at 400 give 145600, the
    // seventh day adds a sixth of that, 24266.67, and 25 % of 364 is 91 premium days, which at 400
    // give 36400. The sum is 206266.67.
    casos = {{1, 3}, {2, 5}, {3, 0}};
    eventos = {{1, 6, 0}, {2, 6, 0}, {3, 6, 0}};
    const QString titulo = QString::fromUtf8("Simulación de calculo de nómina - Vacaciones Empleado #");
    const QString ausente = titulo + QString::fromUtf8("5|Empleado 5 no existe en Sistema CARDO, no se puede "
                                                       "agregar la vacación.");
    auto motor = crea();
    EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
              DmCalculoNominaContinua::Resultado::Correcto);
    // 364 days at 400 with the seventh day; 25 % of the days paid are premium days, 91 at 400.
    EXPECT_EQ(llamadas.filter(QStringLiteral("GrabaHisVacacion")),
              QStringList{QStringLiteral("GrabaHisVacacion 3 2025-01-01 2025-12-31 1 364 364 91 2025 1 1 L 400 "
                                         "25 145600 24266.67 36400 206266.67 N Presupuesto")});
    // Only the missing employee is logged; the case that names nobody passes without an entry.
    EXPECT_EQ(bitacora, QStringList{ausente});

    // The first pass has no period and no refusal, the second a period and a refused save, so each
    // pass meets a single obstacle. The engine is the one from above, which reads the changed
    // members through its callbacks and server.
    for (const bool sinPeriodo : {true, false}) {
        SCOPED_TRACE(sinPeriodo);
        llamadas.clear();
        bitacora.clear();
        status.clear();
        conPeriodo = !sinPeriodo;
        fallaPermiso = sinPeriodo ? QString() : QStringLiteral("Ya hay vacaciones en esas fechas");
        EXPECT_EQ(motor->simularCalculoNominaContinua(parametros(), {}, {}),
                  DmCalculoNominaContinua::Resultado::Correcto);
        EXPECT_EQ(
            bitacora,
            (QStringList{titulo + (sinPeriodo ? QString::fromUtf8("3|No se encontró un período de nómina en "
                                                                  "la fecha 01/Ene/25.")
                                              : QStringLiteral("3|Error al agregar vacacion: Ya hay "
                                                               "vacaciones en esas fechas")),
                         ausente}));
        // Without a period the save is not attempted. A refused one still counts as one call,
        // because it is logged before the error is thrown.
        EXPECT_EQ(llamadas.filter(QStringLiteral("GrabaHisVacacion")).size(), sinPeriodo ? 0 : 1);
        EXPECT_EQ(llamadas.filter(QStringLiteral("AfectarNomina")).size(), 7);
    }
}

} // namespace cardo
