/*
 * Serves the reads and saves of CAF_COME, CAF_INV and ACCESLOG through one catalogue that
 * describes their columns, keys and references. The operation list ties an operation name and a
 * right to a method of one shared handler set. Reads turn the request into an equality filter, or
 * into SQL with bound values, and run on the read-only connection of the company. Saves meet in a
 * single routine that works out the needed bits from the delta as it came, checks them, stamps the
 * user, fills defaults and only then applies the rows and writes the reconcile.
 */
#include "appserver/cafeteria/cafeteria_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace cardo {

namespace {

// The employee's full name of a row of the table given (server text).
QString cafNombreEmpleado(const char *tabla)
{
    // COALESCE covers an employee without a second surname: in standard SQL one null operand would
    // make the whole concatenation null and the name would vanish. The subquery is correlated by
    // the table's own name (for example CAF_COME.CB_CODIGO), so the outer query must read that
    // table without an alias.
    return QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                          "FROM EMPLEADO E WHERE E.CB_CODIGO = %1.CB_CODIGO)")
        .arg(QLatin1String(tabla));
}

// The columns that every meal row has, after its owner's.
std::vector<TableColumn> cafColumnasComida()
{
    // The order counts: cafCreaCatalogo inserts further columns among these by position, so adding
    // or moving one here means checking the offsets there.
    return {columna("CF_FECHA", FieldType::Date, 0, true),    columna("CF_HORA", FieldType::String, 4, true),
            columna("CF_TIPO", FieldType::SmallInt, 0, true), columna("CF_COMIDAS", FieldType::SmallInt),
            columna("CF_EXTRAS", FieldType::SmallInt),        columna("CF_RELOJ", FieldType::String, 4),
            columna("US_CODIGO", FieldType::Integer),         columna("CL_CODIGO", FieldType::String, 6),
            columna("CF_REG_EXT", FieldType::String, 1)};
}

// CAF_COME and ACCESLOG both point to EMPLEADO by CB_CODIGO, so only the constraint's name varies
// between them.
TableReference cafReferenciaEmpleado(const char *nombre)
{
    return {QString::fromLatin1(nombre),
            {QStringLiteral("CB_CODIGO")},
            QStringLiteral("EMPLEADO"),
            {QStringLiteral("CB_CODIGO")}};
}

// Builds the three definitions from scratch; catalogo() calls it once and keeps the result.
TableCatalog cafCreaCatalogo()
{
    TableCatalog catalog;
    std::vector<TableColumn> comidas{columna("CB_CODIGO", FieldType::Integer, 0, true)};
    // The loop keeps the returned vector alive until it ends, so its columns can be moved out
    // instead of copied.
    for (TableColumn &c : cafColumnasComida()) {
        comidas.push_back(std::move(c));
    }
    // The capture grid reads the employee's name and the count typed, which the client copies into
    // the meals or the extras before it sends them; neither is ever written.
    comidas.insert(comidas.begin() + 1,
                   columna("PRETTYNAME", FieldType::String, 92, false, cafNombreEmpleado("CAF_COME")));
    // The offset already counts PRETTYNAME: CB_CODIGO is 0, PRETTYNAME 1, the five columns from
    // CF_FECHA to CF_EXTRAS are 2 to 6, and COMIDAS lands at 7, just before CF_RELOJ. On a read it
    // repeats the value of CF_COMIDAS.
    comidas.insert(comidas.begin() + 7,
                   columna("COMIDAS", FieldType::Integer, 0, false, QStringLiteral("CF_COMIDAS")));
    // CF_TIPO is not in the key, so an employee has one meal at most for a date and time, whatever
    // its type. The group processes test for an existing meal by the same three columns.
    TableDef come =
        tablaDef("CAF_COME", std::move(comidas),
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("CF_FECHA"), QStringLiteral("CF_HORA")});
    come.references = {cafReferenciaEmpleado("FK_CAF_COME_COLABORA")};
    come.orderBy = QStringLiteral("CF_FECHA, CF_HORA, CF_TIPO");
    catalog.add(std::move(come));

    std::vector<TableColumn> invitaciones{columna("IV_CODIGO", FieldType::Integer, 0, true)};
    for (TableColumn &c : cafColumnasComida()) {
        invitaciones.push_back(std::move(c));
    }
    // Here the type is part of the key, so one inviter can have rows of types 1 and 2 at the same
    // date and time.
    TableDef inv = tablaDef("CAF_INV", std::move(invitaciones),
                            {QStringLiteral("IV_CODIGO"), QStringLiteral("CF_FECHA"),
                             QStringLiteral("CF_HORA"), QStringLiteral("CF_TIPO")});
    inv.references = {{QStringLiteral("FK_CAF_INV_INVITA"),
                       {QStringLiteral("IV_CODIGO")},
                       QStringLiteral("INVITA"),
                       {QStringLiteral("IV_CODIGO")}}};
    // The date is left out of the order because getCafInvita reads a single day.
    inv.orderBy = QStringLiteral("CF_HORA, CF_TIPO");
    catalog.add(std::move(inv));

    // The key has no AL_ENTRADA: an entry and an exit of one employee in the same minute would
    // collide.
    TableDef acceslog = tablaDef(
        "ACCESLOG",
        {columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna("PRETTYNAME", FieldType::String, 92, false, cafNombreEmpleado("ACCESLOG")),
         columna("AL_FECHA", FieldType::Date, 0, true), columna("AL_HORA", FieldType::String, 4, true),
         columna("AL_ENTRADA", FieldType::String, 1, true), columna("AL_CASETA", FieldType::String, 4),
         columna("AE_CODIGO", FieldType::Integer), columna("AL_COMENT", FieldType::String, 50),
         columna("AL_OK_MAN", FieldType::String, 1), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("AL_FECHA"), QStringLiteral("AL_HORA")});
    acceslog.references = {cafReferenciaEmpleado("FK_ACCESLOG_COLABORA")};
    acceslog.orderBy = QStringLiteral("AL_FECHA, AL_HORA");
    catalog.add(std::move(acceslog));
    return catalog;
}

// Gives the date as text, 5 March 2024 as "2024-03-05". In this form the order of the texts is the
// order of the days, which suits the range of getCafPeriodo. An invalid date gives an empty text.
QString cafIso(const DateTime &fecha)
{
    return fecha.toQDate().toString(Qt::ISODate);
}

// Keeps no state between calls beyond the two references, so one instance can serve all the
// operations; what a call needs is read from its own request.
class CafeteriaHandlerSet final
{
public:
    CafeteriaHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getCafDiarias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        leeDeEmpleado(call, out, "CAF_COME", "CF_FECHA", r.integer(QLatin1String("Empleado")),
                      r.date(QLatin1String("dFecha")));
    }

    void getCasDiarias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        leeDeEmpleado(call, out, "ACCESLOG", "AL_FECHA", r.integer(QLatin1String("Empleado")),
                      r.date(QLatin1String("dFecha")));
    }

    // Has its own filter because the rows belong to an inviter, IV_CODIGO, while leeDeEmpleado
    // filters by CB_CODIGO.
    void getCafInvita(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.equals = {{QStringLiteral("IV_CODIGO"), r.integer(QLatin1String("Invitador"))},
                       {QStringLiteral("CF_FECHA"), cafIso(r.date(QLatin1String("dFecha")))}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out,
            DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), tabla("CAF_INV"), read));
    }

    // The meals of an employee between two dates, with the totals of each meal type.
    void getCafPeriodo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QString inicio = cafIso(r.date(QLatin1String("dFechaIni")));
        const QString fin = cafIso(r.date(QLatin1String("dFechaFin")));
        // The value read here is not used: the Totales of the answer come from the second query
        // below.
        r.variant(QLatin1String("Totales"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const TableDef &come = tabla("CAF_COME");
        QStringList select;
        std::vector<FieldDef> campos;
        // The select list, the packet's fields and the columns given to the reader all follow the
        // catalogue's order, so value n of a row belongs to field n. sourceOf supplies the
        // expression of a computed column such as PRETTYNAME, and the alias gives it back its
        // name.
        for (const TableColumn &c : come.columns) {
            select << come.sourceOf(c) + QStringLiteral(" AS ") + c.name;
            campos.push_back({c.name, c.type, c.size});
        }
        DataPacketWriter comidas(std::move(campos), {0, 1, 2});
        // Both ends of the range are included, so equal start and end dates give the meals of that
        // one day.
        SqlRowReader::read(db,
                           QStringLiteral("SELECT %1 FROM CAF_COME WHERE CB_CODIGO = ? AND CF_FECHA >= ? AND "
                                          "CF_FECHA <= ? ORDER BY CF_FECHA, CF_HORA, CF_TIPO")
                               .arg(select.join(QStringLiteral(", "))),
                           {empleado, inicio, fin}, come.columns, comidas);
        const std::vector<TableColumn> columnasTotales{columna("CF_TIPO", FieldType::SmallInt),
                                                       columna("CF_COMIDAS", FieldType::Integer),
                                                       columna("CF_EXTRAS", FieldType::Integer)};
        DataPacketWriter totales({{QStringLiteral("CF_TIPO"), FieldType::SmallInt},
                                  {QStringLiteral("CF_COMIDAS"), FieldType::Integer},
                                  {QStringLiteral("CF_EXTRAS"), FieldType::Integer}},
                                 {0});
        // Takes the same employee and dates as the query above, so the totals match the rows sent.
        // Two meals of type 1 with counts 1 and 2 give one row, type 1 with 3; a type without
        // meals in the range has no row.
        SqlRowReader::read(
            db,
            QStringLiteral("SELECT CF_TIPO, SUM(CF_COMIDAS), SUM(CF_EXTRAS) FROM CAF_COME WHERE "
                           "CB_CODIGO = ? AND CF_FECHA >= ? AND CF_FECHA <= ? GROUP BY CF_TIPO "
                           "ORDER BY CF_TIPO"),
            {empleado, inicio, fin}, columnasTotales, totales);
        // The answer is begun after both queries have finished, so an error in either of them
        // leaves no half-written object.
        out.beginObject();
        out.name(QLatin1String("Totales"));
        DeltaRequest::writePacket(out, totales.packet());
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, comidas.packet());
        out.endObject();
    }

    // The rows of a capture grid: none while it only adds, otherwise those of the day.
    void getComidas(OperationCall &call, JsonWriter &out) { leeCaptura(call, out, "CAF_COME", "CF_FECHA"); }
    void getCaseta(OperationCall &call, JsonWriter &out) { leeCaptura(call, out, "ACCESLOG", "AL_FECHA"); }

    void grabaCafDiarias(OperationCall &call, JsonWriter &out)
    {
        graba(call, out, "CAF_COME", CafeteriaHandlers::kDerechoCafDiarias, 0);
    }
    void grabaCafInvita(OperationCall &call, JsonWriter &out)
    {
        graba(call, out, "CAF_INV", CafeteriaHandlers::kDerechoCafInvita, 0);
    }
    // Gives the daily meals' right as second right: graba asks it for changes and deletes of
    // stored rows, while the grid's own right is the one the operation is registered with.
    void grabaComidas(OperationCall &call, JsonWriter &out)
    {
        graba(call, out, "CAF_COME", CafeteriaHandlers::kDerechoGridComidas,
              CafeteriaHandlers::kDerechoCafDiarias);
    }
    void grabaCasDiarias(OperationCall &call, JsonWriter &out)
    {
        graba(call, out, "ACCESLOG", CafeteriaHandlers::kDerechoCasDiarias, 0);
    }
    void grabaCaseta(OperationCall &call, JsonWriter &out)
    {
        graba(call, out, "ACCESLOG", CafeteriaHandlers::kDerechoGridCaseta,
              CafeteriaHandlers::kDerechoCasDiarias);
    }

private:
    // The reference points into the catalogue's static object, so callers may keep it for the
    // whole call.
    static const TableDef &tabla(const char *nombre)
    {
        return CafeteriaHandlers::catalogo().table(QString::fromLatin1(nombre));
    }

    // The date column is a parameter because the meals call it CF_FECHA and the punches AL_FECHA;
    // the rest of the filter is the same.
    void leeDeEmpleado(const OperationCall &call, JsonWriter &out, const char *nombre, const char *campoFecha,
                       int empleado, const DateTime &fecha)
    {
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado},
                       {QString::fromLatin1(campoFecha), cafIso(fecha)}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(
                                           m_storage.empresaSoloLectura(call.empresa), tabla(nombre), read));
    }

    void leeCaptura(const OperationCall &call, JsonWriter &out, const char *nombre, const char *campoFecha)
    {
        const RequestReader r(call.request, call.operationName);
        const DateTime fecha = r.date(QLatin1String("Fecha"));
        const bool soloAltas = r.boolean(QLatin1String("lSoloAltas"));
        const TableDef &def = tabla(nombre);
        // A grid that only adds still needs the columns to build its rows, so it gets the
        // definition without data, and no connection is asked for.
        if (soloAltas) {
            DeltaRequest::writePacket(out, DeltaRequest::emptyPacket(def));
            return;
        }
        TableRead read;
        // The date is the only condition, so the grid gets the rows of all employees on that day.
        read.equals = {{QString::fromLatin1(campoFecha), cafIso(fecha)}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read));
    }

    // A delta of the table under its right's bits; a capture grid's changes of stored rows also
    // under those of the daily screen's right (derechoFilas).
    void graba(OperationCall &call, JsonWriter &out, const char *nombre, int derecho, int derechoFilas)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const TableDef &def = tabla(nombre);
        // A delta without fields carries no rows: it is answered here, before any rights bit is
        // asked and without asking for the writable connection.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        // Taken before the user and the defaults are put in, so the bits depend only on what the
        // client wants to add, change or delete.
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (derechoFilas != 0) {
            // The add bit is masked out because new rows of a grid need no right of the daily
            // screen. A delta with one new row and one changed row asks that right for the change
            // alone.
            exigeBitsGrabar(m_rights, call, derechoFilas, bits & ~int(DerechoAlta));
        } else {
            exigeBitsGrabar(m_rights, call, derecho, bits);
        }
        // Must come before apply, since the stamped delta is what gets stored; a user number sent
        // by the client does not survive it.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        // The counts, rule and flags that a new row leaves empty take the table's defaults.
        if (QString::fromLatin1(nombre) == QLatin1String("ACCESLOG")) {
            // The punches have none of the CF_ columns, so they need their own list; the two meal
            // tables share the other one.
            sistemaPonDefaults(delta, {{"AL_OK_MAN", QStringLiteral("N")}});
        } else {
            sistemaPonDefaults(delta, {{"CF_COMIDAS", 0},
                                       {"CF_EXTRAS", 0},
                                       {"CL_CODIGO", QStringLiteral("0")},
                                       {"CF_REG_EXT", QStringLiteral("N")}});
        }
        DeltaOptions options;
        options.database = call.empresa;
        // This is the one place in the class that asks for the writable connection; the reads all
        // use empresaSoloLectura.
        DeltaRequest::writeReconcile(out,
                                     DeltaRequest::apply(m_storage.empresa(call.empresa),
                                                         CafeteriaHandlers::catalogo(), def, delta, options));
    }

    // Neither object is owned: both must outlive the handler set.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// The local static is built on the first call, once even if several threads arrive together, and
// lives until the program ends. The references that tabla hands out depend on that.
const TableCatalog &CafeteriaHandlers::catalogo()
{
    static const TableCatalog catalog = cafCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> CafeteriaHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = CafeteriaHandlerSet;
    // The shared pointer lets the set live on after this function returns, for as long as
    // something holds a copy of it.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    // Registers each operation with Acceso::ConDerecho, so a right goes with every row. The lambda
    // holds filas by reference and must not leave this function.
    const auto agrega = [&filas](const char *operacion, int derecho, FilasDeHandlers<H>::Metodo metodo) {
        filas.agrega(operacion, Acceso::ConDerecho, derecho, metodo);
    };
    agrega("GetCafDiarias", kDerechoCafDiarias, &H::getCafDiarias);
    agrega("GrabaCafDiarias", kDerechoCafDiarias, &H::grabaCafDiarias);
    agrega("GetCafPeriodo", kDerechoCafPeriodo, &H::getCafPeriodo);
    agrega("GetCafInvita", kDerechoCafInvita, &H::getCafInvita);
    agrega("GrabaCafInvita", kDerechoCafInvita, &H::grabaCafInvita);
    // A grid's read and save are listed under the grid's right, not the daily screen's; graba
    // brings in the latter where stored rows are touched.
    agrega("GetComidas", kDerechoGridComidas, &H::getComidas);
    agrega("GrabaComidas", kDerechoGridComidas, &H::grabaComidas);
    agrega("GetCasDiarias", kDerechoCasDiarias, &H::getCasDiarias);
    agrega("GrabaCasDiarias", kDerechoCasDiarias, &H::grabaCasDiarias);
    agrega("GetCaseta", kDerechoGridCaseta, &H::getCaseta);
    agrega("GrabaCaseta", kDerechoGridCaseta, &H::grabaCaseta);
    return filas.filas();
}

} // namespace cardo
