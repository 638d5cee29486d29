/*
 * Defines the shift, schedule and holiday tables and serves the three operations that read them.
 * The operations are handed out as rows that tie a name and its access to a method of one shared
 * handler object. Each method ends in the same private read, which takes the table definition from
 * the catalogue, reads the company's storage and writes the packet. Shifts and schedules carry
 * their right in the row, while holidays are checked in the handler, because the entry depends on
 * the shift code in the request.
 */
#include "appserver/catalogos/turnos_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

// Builds the definitions that lee looks up by table name. The flag TU_FESTIVO is an SQL expression
// instead of a stored column; its subquery names TURNO.TU_CODIGO in full because FESTIVO has a
// column of the same name, and without the prefix each holiday row would be compared with itself.
TableCatalog turnosCreaCatalogo()
{
    // Kept in a vector, not written out inside tablaDef, so that the columns of the seven days can
    // be added by loops.
    std::vector<TableColumn> turno = {
        columna("TU_CODIGO", FieldType::String, 6, true),
        columna("TU_DESCRIP", FieldType::String, 30, true),
        columna("TU_INGLES", FieldType::String, 30),
        columna("TU_NUMERO", FieldType::Float),
        columna("TU_TEXTO", FieldType::String, 30),
        columna("TU_ACTIVO", FieldType::String, 1, true),
        columna("TU_NIVEL0", FieldType::String, 6),
        columna("TU_DIAS", FieldType::Integer, 0, true),
        columna("TU_JORNADA", FieldType::Float, 0, true),
        columna("TU_DOBLES", FieldType::Float, 0, true),
        columna("TU_DOMINGO", FieldType::Float, 0, true),
        columna("TU_HORARIO", FieldType::SmallInt, 0, true),
        columna("TU_TIP_JOR", FieldType::SmallInt, 0, true),
    };
    // Adds TU_TIP_1 to TU_TIP_7. The schedules have a loop of their own, so the seven types come
    // together before the seven schedules instead of alternating day by day.
    for (int dia = 1; dia <= 7; ++dia) {
        turno.push_back(columna(QStringLiteral("TU_TIP_%1").arg(dia), FieldType::SmallInt, 0, true));
    }
    for (int dia = 1; dia <= 7; ++dia) {
        // Has the type and length of HO_CODIGO, the key of HORARIO; a longer schedule code would
        // need both widened together.
        turno.push_back(columna(QStringLiteral("TU_HOR_%1").arg(dia), FieldType::String, 6));
    }
    turno.push_back(columna("TU_VACA_HA", FieldType::Float, 0, true));
    turno.push_back(columna("TU_VACA_SA", FieldType::Float, 0, true));
    turno.push_back(columna("TU_VACA_DE", FieldType::Float, 0, true));
    // Read from the holiday rows and never written; not read-only for the client, which shows
    // the flag of a shift whose first holiday it just saved before it fetches the shifts again.
    turno.push_back(
        columna("TU_FESTIVO", FieldType::String, 1, false,
                QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM FESTIVO WHERE FESTIVO.TU_CODIGO = "
                               "TURNO.TU_CODIGO) THEN 'S' ELSE 'N' END")));
    turno.push_back(columna("TU_RIT_PAT", FieldType::Memo));
    turno.push_back(columna("TU_RIT_INI", FieldType::Date));

    TableCatalog catalog;
    // The vector is moved into the definition, so nothing may use turno after this line.
    catalog.add(tablaDef("TURNO", std::move(turno), {QStringLiteral("TU_CODIGO")}));
    // Clock times are texts of four characters, such as 2200 for HO_INTIME, while lengths of work
    // such as HO_JORNADA are numbers, 7.5 for instance.
    catalog.add(tablaDef("HORARIO",
                         {
                             columna("HO_CODIGO", FieldType::String, 6, true),
                             columna("HO_DESCRIP", FieldType::String, 30, true),
                             columna("HO_INGLES", FieldType::String, 30),
                             columna("HO_NUMERO", FieldType::Float),
                             columna("HO_TEXTO", FieldType::String, 30),
                             columna("HO_TIPO", FieldType::SmallInt, 0, true),
                             columna("HO_ACTIVO", FieldType::String, 1, true),
                             columna("HO_INTIME", FieldType::String, 4, true),
                             columna("HO_IN_TEMP", FieldType::Integer, 0, true),
                             columna("HO_IN_TARD", FieldType::Integer, 0, true),
                             columna("HO_PARES", FieldType::String, 1, true),
                             columna("HO_OUTTIME", FieldType::String, 4, true),
                             columna("HO_OU_TEMP", FieldType::Integer, 0, true),
                             columna("HO_OU_TARD", FieldType::Integer, 0, true),
                             columna("HO_LASTOUT", FieldType::String, 4, true),
                             columna("HO_JORNADA", FieldType::Float, 0, true),
                             columna("HO_DOBLES", FieldType::Float, 0, true),
                             columna("HO_EXT_FIJ", FieldType::Float, 0, true),
                             columna("HO_COMER", FieldType::Integer, 0, true),
                             columna("HO_MIN_EAT", FieldType::Integer, 0, true),
                             columna("HO_CHK_EAT", FieldType::String, 1, true),
                             columna("HO_IGN_EAT", FieldType::String, 1, true),
                             columna("HO_ADD_EAT", FieldType::String, 1, true),
                             columna("HO_OUT_EAT", FieldType::String, 4),
                             columna("HO_IN_EAT", FieldType::String, 4),
                             columna("HO_OUT_BRK", FieldType::String, 4),
                             columna("HO_IN_BRK", FieldType::String, 4),
                             columna("HO_EXT_COM", FieldType::Integer, 0, true),
                             columna("HO_EXT_MIN", FieldType::Integer, 0, true),
                             columna("HO_TIP_JT", FieldType::Float, 0, true),
                             columna("HO_NIVEL0", FieldType::String, 255),
                         },
                         {QStringLiteral("HO_CODIGO")}));
    // The year is part of the key, so a shift can have the same day twice: month 3, day 21 with
    // year 0 for every year, and again with year 2023 for that year alone.
    catalog.add(tablaDef("FESTIVO",
                         {
                             columna("TU_CODIGO", FieldType::String, 6, true),
                             columna("FE_MES", FieldType::SmallInt, 0, true),
                             columna("FE_DIA", FieldType::SmallInt, 0, true),
                             columna("FE_YEAR", FieldType::SmallInt, 0, true),
                             columna("FE_TIPO", FieldType::SmallInt, 0, true),
                             columna("FE_CAMBIO", FieldType::Date),
                             columna("FE_DESCRIP", FieldType::String, 30),
                         },
                         {QStringLiteral("TU_CODIGO"), QStringLiteral("FE_MES"), QStringLiteral("FE_DIA"),
                          QStringLiteral("FE_YEAR")}));
    return catalog;
}

// Holds no state of a request, only the two references, so one object can serve all three
// operations. The storage and the rights table are not owned and must outlive the operation rows,
// which keep this object alive.
class TurnosHandlerSet final
{
public:
    TurnosHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // No check here: the right to consult is declared in the operation's row, so a new row for
    // this method must declare it too.
    void getTurnos(OperationCall &call, JsonWriter &out) { lee(call, out, QStringLiteral("TURNO"), {}); }
    void getHorarios(OperationCall &call, JsonWriter &out) { lee(call, out, QStringLiteral("HORARIO"), {}); }

    // Reads the shift code first, because the code decides which rights entry is asked. The check
    // comes before the table is touched, so a refused user gets the error and no rows.
    void getFestTurno(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString turno = r.text(QLatin1String("sTurnoFestivo"));
        const int vigencia = r.integer(QLatin1String("iVigencia"));
        // The operation's row names no entry, which makes this the one place where the right to
        // these holidays is asked.
        if (!m_rights.tieneDerecho(call.session->grupo, call.empresa, TurnosHandlers::derechoFestivos(turno),
                                   DerechoConsulta)) {
            throw Error(QStringLiteral("%1: el usuario no tiene derecho a consultar estos festivos")
                            .arg(call.operationName));
        }
        TableRead read;
        read.operationName = call.operationName;
        // The shift code is the client's text, so it goes in as a value to compare and not as part
        // of the filter below. For MAT and 2023 the read asks for TU_CODIGO equal to MAT and the
        // filter becomes FE_YEAR = 0 OR FE_YEAR = 2023; a validity of 0 leaves just the holidays
        // of every year.
        read.equals.emplace_back(QStringLiteral("TU_CODIGO"), turno);
        // Both numbers are the server's own text: the validity year was read as an integer.
        read.filter = QStringLiteral("FE_YEAR = 0 OR FE_YEAR = %1").arg(vigencia);
        lee(call, out, QStringLiteral("FESTIVO"), read);
    }

private:
    // Takes the read by value, so it can fill in the operation name without changing the caller's
    // copy, and callers with no conditions can pass empty braces. The table name must be one that
    // the catalogue defines.
    void lee(OperationCall &call, JsonWriter &out, const QString &tabla, TableRead read)
    {
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.empresa(call.empresa),
                                                                    TurnosHandlers::catalogo().table(tabla),
                                                                    read));
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// The comparison is exact, so any code other than the general one falls under the entry of the
// shift holidays, even if no such shift exists.
int TurnosHandlers::derechoFestivos(const QString &turno)
{
    return turno == QLatin1String(kTurnoGeneral) ? kDerechoFestivosGenerales : kDerechoFestivosTurno;
}

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers. The language makes this initialization happen once even when several threads arrive
// together.
const TableCatalog &TurnosHandlers::catalogo()
{
    static const TableCatalog catalog = turnosCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> TurnosHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Shared because the rows outlive this function: each one holds a copy of the pointer, and the
    // object goes away with the last of them.
    const auto handlers = std::make_shared<TurnosHandlerSet>(storage, rights);
    using H = TurnosHandlerSet;
    std::vector<OperationRow> rows;
    // Works out the bits from the access: a row with ConDerecho asks for DerechoConsulta, and any
    // other gets 0. GetTurnos thus gets kDerechoTurnos with the consult bit, and GetFestTurno gets
    // 0 for both.
    const auto add = [&](const char *operation, Acceso acceso, int derecho,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        // The function captures the pointer and the method by value; a reference to either would
        // dangle once this function returns.
        rows.push_back(
            {QString::fromLatin1(operation), acceso, derecho,
             acceso == Acceso::ConDerecho ? int(DerechoConsulta) : 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetTurnos", Acceso::ConDerecho, kDerechoTurnos, &H::getTurnos);
    add("GetHorarios", Acceso::ConDerecho, kDerechoHorarios, &H::getHorarios);
    // The right depends on the list asked for: the handler checks it.
    add("GetFestTurno", Acceso::ConSesion, 0, &H::getFestTurno);
    return rows;
}

} // namespace cardo
