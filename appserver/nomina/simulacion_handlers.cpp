/*
 * Answers the requests of the payroll simulation: its three catalogues (scenarios, cases and
 * events), the periods a run covers and the entries it leaves in the company log. Each public
 * function but catalogo() builds the operation rows of one module over a SimHandlerSet of its own,
 * which holds the storage and, for the catalogues, the rights table. A catalogue read passes
 * exigeLectura and then lee; a save passes graba, which checks the rights, fills the defaults,
 * numbers the new rows and applies the changes, in that order. The periods and the log are served
 * without the rights table, so their access rests on what their operation row declares.
 */
#include "appserver/nomina/simulacion_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlQuery>

#include <map>
#include <memory>
#include <utility>

namespace cardo {

namespace {

// The same definition serves the read, the save and the catalogue, so a column changed here
// changes all three. The user types the scenario's code: graba gets no column to number for this
// table.
TableDef simEscenariosDef()
{
    TableDef def = tablaDef(
        "ESCENARIO",
        {columna("EscenarioCodigo", FieldType::String, 10, true),
         columna("EscenarioDesc", FieldType::String, 60), columna("EscenarioYear", FieldType::String, 4),
         columna("EscenarioMesIni", FieldType::SmallInt), columna("EscenarioMesFin", FieldType::SmallInt),
         columna("EscenarioNumero", FieldType::Float), columna("EscenarioTexto", FieldType::String, 30),
         columna("EscenarioIngles", FieldType::String, 30)},
        {QStringLiteral("EscenarioCodigo")});
    def.orderBy = QStringLiteral("EscenarioCodigo");
    return def;
}

// EscenarioCodigo holds the key of the scenario the case belongs to, so its type and width must
// stay those of simEscenariosDef (a text of 10).
TableDef simCasosDef()
{
    TableDef def =
        tablaDef("CASO_PRUEBA",
                 {columna("PruebaCasoID", FieldType::Integer, 0, true),
                  columna("EscenarioCodigo", FieldType::String, 10, true),
                  columna("PruebaDesc", FieldType::String, 60),
                  columna("PruebaComenta", FieldType::String, 255), columna("CB_CODIGO", FieldType::Integer)},
                 {QStringLiteral("PruebaCasoID")});
    // Numbers given by numeraNuevos grow, so the order by key is also the order in which those
    // cases were added.
    def.orderBy = QStringLiteral("PruebaCasoID");
    return def;
}

// PruebaCasoID ties the event to its case and is the column by which getEventosCasoPruebas
// filters. The four EventoCH columns are one-character flags that a new row gets as "N".
TableDef simEventosDef()
{
    TableDef def = tablaDef(
        "EVENTO_CASO",
        {columna("EventoID", FieldType::Integer, 0, true),
         columna("PruebaCasoID", FieldType::Integer, 0, true), columna("EventoTipo", FieldType::SmallInt),
         columna("EventoSubTipo", FieldType::SmallInt), columna("EventoDiaInicio", FieldType::Integer),
         columna("EventoDiaFin", FieldType::Integer), columna("EventoHoras", FieldType::Integer),
         columna("EventoIncidencia", FieldType::String, 6), columna("EventoMotivo", FieldType::String, 6),
         columna("EventoCHEntra", FieldType::String, 1), columna("EventoCHSalida", FieldType::String, 1),
         columna("EventoCHSabado", FieldType::String, 1), columna("EventoCHDomingo", FieldType::String, 1)},
        {QStringLiteral("EventoID")});
    def.orderBy = QStringLiteral("EventoID");
    return def;
}

// The widths matter to crearBitacora, which writes this table with its own INSERT and cuts the
// date to 19 characters and the title to 255 to fit them.
TableDef simBitacoraDef()
{
    return tablaDef("BIT_EMPRESA",
                    {columna("BE_FOLIO", FieldType::Integer, 0, true),
                     columna("BE_TIPO", FieldType::SmallInt), columna("BE_FECHA", FieldType::String, 19),
                     columna("US_CODIGO", FieldType::Integer), columna("BE_TITULO", FieldType::String, 255),
                     columna("BE_TEXTO", FieldType::Memo)},
                    {QStringLiteral("BE_FOLIO")});
}

// Built once, by catalogo(), and handed to DeltaRequest::apply with each save. A new table of this
// module has to be added here as well as given its definition.
TableCatalog simCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(simEscenariosDef());
    catalog.add(simCasosDef());
    catalog.add(simEventosDef());
    catalog.add(simBitacoraDef());
    return catalog;
}

class SimHandlerSet final
{
public:
    // Without a rights table the catalogue reads are refused, and so are the saves that carry
    // changes: exigeLectura and graba take the null pointer as no right. Only the handlers that
    // never look at it may be registered that way.
    explicit SimHandlerSet(ServerStorage &storage, RightsTable *rights = nullptr)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The catalogues are read by the simulation and by their own screens: either right will do.
    void getEscenarios(OperationCall &call, JsonWriter &out)
    {
        exigeLectura(call);
        lee(call, out, simEscenariosDef(), {});
    }
    void getCasosPrueba(OperationCall &call, JsonWriter &out)
    {
        exigeLectura(call);
        // No filter: the cases of every scenario travel together, each with its EscenarioCodigo.
        lee(call, out, simCasosDef(), {});
    }
    void getEventosCasoPruebas(OperationCall &call, JsonWriter &out)
    {
        exigeLectura(call);
        const RequestReader r(call.request, call.operationName);
        // Only the events of the case in "iPruebaID" are read; a case without events answers a
        // packet with no rows.
        lee(call, out, simEventosDef(),
            {{QStringLiteral("PruebaCasoID"), r.integer(QLatin1String("iPruebaID"))}});
    }
    // The cells that a new row leaves empty take the tables' defaults.
    void grabaEscenarios(OperationCall &call, JsonWriter &out)
    {
        // No column is named for numbering, so the code stays as the client sent it. The default
        // first month of 0 could not be passed on as it stands to getPeriodosSimulacion, which
        // refuses a month below 1.
        graba(call, out, simEscenariosDef(), [](const PacketContent &delta) {
            return sistemaConDefaults(delta, {{"EscenarioDesc", QStringLiteral("")},
                                              {"EscenarioYear", QStringLiteral("")},
                                              {"EscenarioMesIni", 0},
                                              {"EscenarioMesFin", 11}});
        });
    }
    // The budgets module's save of the same scenarios: its request also carries the counter.
    void grabaEscenariosPresupuestos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.integer(QLatin1String("ErrorCount"));
        grabaEscenarios(call, out);
    }
    void grabaCasosPrueba(OperationCall &call, JsonWriter &out)
    {
        // Naming "PruebaCasoID" makes graba number the new cases. The defaults leave that column
        // alone, so an empty number is still empty when numeraNuevos looks at it.
        graba(
            call, out, simCasosDef(),
            [](const PacketContent &delta) {
                return sistemaConDefaults(delta, {{"PruebaDesc", QStringLiteral("")},
                                                  {"PruebaComenta", QStringLiteral("")},
                                                  {"CB_CODIGO", 0}});
            },
            "PruebaCasoID");
    }
    void grabaEventosCasoPruebas(OperationCall &call, JsonWriter &out)
    {
        graba(
            call, out, simEventosDef(),
            [](const PacketContent &delta) {
                // Each column except the two identifiers has a default, so a new event may arrive
                // with little more than its case. PruebaCasoID gets none, because an event cannot
                // be given a case by default.
                return sistemaConDefaults(delta, {{"EventoTipo", 0},
                                                  {"EventoSubTipo", 0},
                                                  {"EventoDiaInicio", 0},
                                                  {"EventoDiaFin", 0},
                                                  {"EventoHoras", 0},
                                                  {"EventoIncidencia", QStringLiteral("")},
                                                  {"EventoMotivo", QStringLiteral("")},
                                                  {"EventoCHEntra", QStringLiteral("N")},
                                                  {"EventoCHSalida", QStringLiteral("N")},
                                                  {"EventoCHSabado", QStringLiteral("N")},
                                                  {"EventoCHDomingo", QStringLiteral("N")}});
            },
            "EventoID");
    }

    // The ordinary periods of "Year" whose month lies between "MesInicial" and "MesFinal" (13 is
    // the thirteenth month), of the payroll types with employees, ordered by month, type and number.
    void getPeriodosSimulacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        const int year = valorParametro(p, "Year").toInt();
        const int mesIni = valorParametro(p, "MesInicial").toInt();
        const int mesFin = valorParametro(p, "MesFinal").toInt();
        // toInt gives 0 for a value that is not a number, and each of the three is refused at 0:
        // the year and the first month directly, the last month for lying below the first. The
        // first month needs no upper limit of its own, since it cannot pass the last, which stops
        // at 13.
        if (year <= 0 || mesIni < 1 || mesFin > 13 || mesFin < mesIni) {
            throw Error(QString::fromUtf8("%1: el año o los meses de la simulación no son válidos")
                            .arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // EXISTS keeps one row per period however many employees its type has, where a join would
        // repeat it. CB_ACTIVO is not looked at, so a type whose employees are all inactive still
        // counts. The positions counted below depend on this ORDER BY.
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT P.PE_YEAR, P.PE_TIPO, P.PE_NUMERO, P.PE_MES, P.PE_DESCRIP, "
                                   "P.PE_STATUS FROM PERIODO P WHERE P.PE_YEAR = ? AND P.PE_USO = 0 AND "
                                   "P.PE_MES BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM EMPLEADO E "
                                   "WHERE E.CB_NOMINA = P.PE_TIPO) ORDER BY P.PE_MES, P.PE_TIPO, "
                                   "P.PE_NUMERO"),
                    {year, mesIni, mesFin});
        DataPacketWriter w({{QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                            {QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                            {QStringLiteral("PE_NUMERO"), FieldType::SmallInt},
                            {QStringLiteral("PE_MES"), FieldType::SmallInt},
                            {QStringLiteral("PE_POS_MES"), FieldType::SmallInt},
                            {QStringLiteral("PE_DESCRIP"), FieldType::String, 30},
                            {QStringLiteral("PE_STATUS"), FieldType::SmallInt}});
        // Counts the periods seen so far of each month and payroll type; a new pair starts at 0,
        // so its first period gets 1. With type 1 holding periods 40 and 41 in month 10 and type 2
        // holding 19, the positions are 1, 2 and 1.
        std::map<std::pair<int, int>, int> posiciones;
        while (q.next()) {
            const int posicion = ++posiciones[{q.value(3).toInt(), q.value(1).toInt()}];
            // The position goes in fifth, after PE_MES, so from there on the packet's columns run
            // one ahead of the query's: q.value(4) fills PE_DESCRIP. The order must match the list
            // given to the writer.
            w.addRow({q.value(0), q.value(1), q.value(2), q.value(3), posicion, q.value(4), q.value(5)});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // The ordinary period of "iTipo" that holds "dFecha": one row of PE_YEAR and PE_NUMERO, none when no
    // period does.
    void getPeriodoFecha(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int tipo = r.integer(QLatin1String("iTipo"));
        const QDate fecha = r.date(QLatin1String("dFecha")).toQDate();
        DataPacketWriter w({{QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                            {QStringLiteral("PE_NUMERO"), FieldType::SmallInt}});
        // Filled by ordinarioDeFecha and used only when it returns true; otherwise the packet goes
        // out with its columns and no row.
        int year = 0;
        int numero = 0;
        if (PeriodosHandlers::ordinarioDeFecha(m_storage.empresaSoloLectura(call.empresa), tipo, fecha, year,
                                               numero)) {
            w.addRow({year, numero});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // One entry of the company log: "Titulo" and "Descripcion" of the request's parameters.
    void crearBitacora(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p;
        p.setVarValues(r.variant(QLatin1String("Parametros")));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // The folio is the table's key. COALESCE turns the null maximum of an empty log into 0, so
        // the first entry gets 1.
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(BE_FOLIO), 0) + 1 FROM BIT_EMPRESA")).toInt();
        // The UTC time in ISO form ends in "Z", as in 2041-10-07T12:00:00Z; the first 19
        // characters leave that letter out and fill BE_FECHA exactly. The description is not cut,
        // its column being a memo.
        sqlExec(db,
                QStringLiteral("INSERT INTO BIT_EMPRESA (BE_FOLIO, BE_TIPO, BE_FECHA, US_CODIGO, BE_TITULO, "
                               "BE_TEXTO) VALUES (?, ?, ?, ?, ?, ?)"),
                {folio, r.integer(QLatin1String("Tipo")),
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODate).left(19), call.session->usuario,
                 valorParametro(p, "Titulo").toString().left(255),
                 valorParametro(p, "Descripcion").toString()});
        out.null();
    }

private:
    void exigeLectura(const OperationCall &call)
    {
        const int grupo = call.session->grupo;
        // The null test comes first because both later tests use the pointer. The refusal needs
        // both rights to fail, so holding one of them is enough.
        if (m_rights == nullptr ||
            (!m_rights->tieneDerecho(grupo, call.empresa, SimulacionHandlers::kDerechoSimulacion,
                                     DerechoConsulta) &&
             !m_rights->tieneDerecho(grupo, call.empresa, SimulacionHandlers::kDerechoEscenarios,
                                     DerechoConsulta))) {
            throw Error(textoSinDerecho());
        }
    }

    // A catalogue's changes under the scenarios' right, with the bits of what they carry.
    // A new case or event is numbered by the server: its own number (none, or below 1) becomes the
    // next of the table, row by row; the client reads the rows again after each save.
    PacketContent numeraNuevos(const OperationCall &call, const TableDef &def, const PacketContent &delta,
                               const char *numerado)
    {
        // A table without a numbered column, or a packet that does not carry it, gives -1 and goes
        // on unchanged.
        const int field = numerado != nullptr ? campoDelPaquete(delta, numerado) : -1;
        if (field < 0) {
            return delta;
        }
        // The maximum is read once and counted up in memory, so several new rows in one packet get
        // different numbers. Names cannot be bound as parameters; both come from this file's
        // definitions and calls, not from the request.
        int siguiente =
            sqlScalar(
                m_storage.empresa(call.empresa),
                QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(numerado), def.name))
                .toInt();
        return sistemaReescribe(delta, {}, [&](SistemaSlot slot, int f) -> std::optional<SistemaCeldaNueva> {
            // Only the numbered cell of an inserted row is rewritten, and only when it is null or
            // not above 0. With a maximum of 12, new rows numbered null, 7 and -1 become 13, 7 and
            // 14. Changed and deleted rows keep their number, which is what identifies them.
            if (f != field || delta.status[slot] != DeltaStatus::Inserted ||
                (!delta.rows.isNull(f, slot) && sistemaCelda(delta, f, slot).toInt() > 0)) {
                return std::nullopt;
            }
            return SistemaCeldaNueva{++siguiente, false};
        });
    }

    void graba(OperationCall &call, JsonWriter &out, const TableDef &def,
               PacketContent (*conDefaults)(const PacketContent &), const char *numerado = nullptr)
    {
        const RequestReader r(call.request, call.operationName);
        // The counter only comes back.
        const PacketContent delta = DeltaRequest::delta(r);
        // A packet without fields has nothing to write, so it is answered before the rights are
        // looked at.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        if (m_rights == nullptr) {
            throw Error(textoSinDerecho());
        }
        // The bits come from the delta as the client sent it: inserting, changing and deleting
        // each ask for their own, and consultation is asked for as well. This precedes
        // numeraNuevos, so a refused save does not reach the table.
        exigeBitsGrabar(*m_rights, call, SimulacionHandlers::kDerechoEscenarios,
                        DataSetOperations::bitsNeeded(delta) | DerechoConsulta);
        DeltaOptions options;
        options.database = call.empresa;
        // Defaults first, numbers second, then the write. The outcome returns to the client as a
        // reconcile packet.
        DeltaRequest::writeReconcile(
            out, DeltaRequest::apply(m_storage.empresa(call.empresa), SimulacionHandlers::catalogo(), def,
                                     numeraNuevos(call, def, conDefaults(delta), numerado), options));
    }

    // Each pair of "iguales" is a column and the value it must equal; an empty list reads the
    // whole table. Rights are not checked here, so the caller must have called exigeLectura.
    void lee(const OperationCall &call, JsonWriter &out, const TableDef &def,
             std::vector<std::pair<QString, QVariant>> iguales)
    {
        TableRead read;
        read.equals = std::move(iguales);
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read));
    }

    ServerStorage &m_storage;
    // Null in the sets built for the periods and for the log, which do not consult it.
    RightsTable *m_rights;
};

} // namespace

// The rows are called long after this function returns, hence a shared handler set and not a local
// one. They ask only for a session because a row names a single right, while these reads accept
// either of two.
std::vector<OperationRow> SimulacionHandlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using H = SimHandlerSet;
    // Each handler checks its right: the reads take the simulation's or the scenarios', the saves
    // the scenarios' bits.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, &rights));
    filas.agrega("GetEscenarios", Acceso::ConSesion, 0, &H::getEscenarios);
    filas.agrega("GetCasosPrueba", Acceso::ConSesion, 0, &H::getCasosPrueba);
    filas.agrega("GetEventosCasoPruebas", Acceso::ConSesion, 0, &H::getEventosCasoPruebas);
    filas.agrega("GrabaEscenarios", Acceso::ConSesion, 0, &H::grabaEscenarios);
    filas.agrega("GrabaCasosPrueba", Acceso::ConSesion, 0, &H::grabaCasosPrueba);
    filas.agrega("GrabaEventosCasoPruebas", Acceso::ConSesion, 0, &H::grabaEventosCasoPruebas);
    return filas.filas();
}

std::vector<OperationRow> SimulacionHandlers::operacionesPresupuestos(ServerStorage &storage,
                                                                      RightsTable &rights)
{
    using H = SimHandlerSet;
    // The save checks the scenarios' bits.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, &rights));
    filas.agrega("GrabaEscenarios", Acceso::ConSesion, 0, &H::grabaEscenariosPresupuestos);
    return filas.filas();
}

std::vector<OperationRow> SimulacionHandlers::operacionesCalculo(ServerStorage &storage, RightsTable &)
{
    using H = SimHandlerSet;
    // No rights table is handed over: the row itself names the simulation's right, and the handler
    // makes no check of its own.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage));
    filas.agrega("GetPeriodosSimulacion", Acceso::ConDerecho, kDerechoSimulacion, &H::getPeriodosSimulacion);
    return filas.filas();
}

std::vector<OperationRow> SimulacionHandlers::operacionesNomina(ServerStorage &storage)
{
    using H = SimHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage));
    filas.agrega("GetPeriodoFecha", Acceso::ConDerecho, kDerechoSimulacion, &H::getPeriodoFecha);
    return filas.filas();
}

std::vector<OperationRow> SimulacionHandlers::operacionesBitacora(ServerStorage &storage)
{
    using H = SimHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage));
    // Any open session may write to the log; the handler takes the user's number from that
    // session.
    filas.agrega("crearbitacora", Acceso::ConSesion, 0, &H::crearBitacora);
    return filas.filas();
}

const TableCatalog &SimulacionHandlers::catalogo()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // its callers.
    static const TableCatalog catalog = simCreaCatalogo();
    return catalog;
}

} // namespace cardo
