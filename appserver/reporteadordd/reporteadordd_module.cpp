/*
 * Serves the report builder: its data dictionary, the rights of groups over it, and the runs of
 * its reports. One catalog of table definitions, built on first use, describes the tables and
 * joins; the read handlers pick a definition by name, add equalities or a filter and answer the
 * rows as a packet, and the write handlers apply the request's delta after checking the session.
 * Report runs, parameter values, formula tests and lookups go to a GeneraReporte made for the
 * call, with rights taken from the session and a turn of the session's quota held meanwhile. The
 * operation table at the end binds each wire name to its handler, and all the bound handlers share
 * one object.
 */
#include "appserver/reporteadordd/reporteadordd_module.h"

#include "appserver/consultas/consulta_cupos.h"
#include "appserver/consultas/consultas_fijas.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/reporteadordd/genera_reporte.h"
#include "appserver/reporteadordd/archivos_empleado_dd.h"
#include "appserver/reporteadordd/reportes_dd.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace cardo {

namespace {

// Adds an optional order to what tablaDef builds. Without orderBy the definition keeps whatever
// order tablaDef gave it, so a null pointer never reaches fromLatin1 here.
TableDef ddDef(const char *name, std::vector<TableColumn> columns, QStringList key,
               const char *orderBy = nullptr)
{
    TableDef def = tablaDef(name, std::move(columns), std::move(key));
    if (orderBy != nullptr) {
        def.orderBy = QString::fromLatin1(orderBy);
    }
    return def;
}

// A read over a join: the table's own columns taken from the alias.
TableDef ddJoin(const char *name, const TableDef &base, const char *alias, const char *from,
                const char *orderBy)
{
    // Works on a copy, so one base can feed several joins: the key and the column types come from
    // the base, and only the name, the sources, the FROM and the order change.
    TableDef def = base;
    def.name = QString::fromLatin1(name);
    for (TableColumn &c : def.columns) {
        // Only columns without a source take the alias. With alias A, AT_CAMPO becomes A.AT_CAMPO,
        // while EN_TITULO, declared with E.EN_TITULO, stays as it is. The prefix is needed because
        // the joined tables share names: EN_CODIGO alone would be ambiguous between R_ATRIBUTO and
        // R_ENTIDAD.
        if (c.source.isEmpty()) {
            c.source = QString::fromLatin1(alias) + QLatin1Char('.') + c.name;
        }
    }
    def.from = QString::fromLatin1(from);
    def.orderBy = QString::fromLatin1(orderBy);
    return def;
}

// The value a confidentiality column must have for its row to be shown to everyone. Reads compare
// for equality with it, so a row with any other mark counts as confidential.
const QString kDdConfidencial = QStringLiteral("N");

// Builds every definition that the handlers look up by name. Plain tables go in under their own
// names; reads over joins go in under names that are not tables, which is why they need a FROM of
// their own. The names here must match the literals the handlers pass, since nothing ties the two
// together at compile time.
TableCatalog ddCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(ddDef("R_CLASIFI",
                      {columna("RC_CODIGO", FieldType::Integer, 0, true),
                       columna("RC_NOMBRE", FieldType::String, 40, true),
                       columna("RC_ORDEN", FieldType::Integer, 0, true)},
                      {QStringLiteral("RC_CODIGO")}, "RC_ORDEN, RC_CODIGO"));
    catalog.add(ddDef("R_MODULO",
                      {columna("MO_CODIGO", FieldType::Integer, 0, true),
                       columna("MO_NOMBRE", FieldType::String, 40, true),
                       columna("MO_ORDEN", FieldType::Integer, 0, true)},
                      {QStringLiteral("MO_CODIGO")}, "MO_ORDEN, MO_CODIGO"));
    const TableDef entidad = ddDef(
        "R_ENTIDAD",
        {columna("EN_CODIGO", FieldType::Integer, 0, true), columna("EN_TABLA", FieldType::String, 30, true),
         columna("EN_TITULO", FieldType::String, 60, true), columna("EN_DESCRIP", FieldType::String, 255),
         columna("RC_CODIGO", FieldType::Integer), columna("EN_CONFIDE", FieldType::FixedChar, 1, true),
         columna("EN_ATDESC", FieldType::String, 255), columna("EN_PRIMARY", FieldType::String, 255),
         columna("EN_ALIAS", FieldType::Integer), columna("EN_ACTIVO", FieldType::String, 1),
         columna("EN_NIVEL0", FieldType::String, 1), columna("EN_VERSION", FieldType::Integer),
         columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("EN_CODIGO")});
    catalog.add(entidad);
    // Only a base for the join that follows and not in the catalog itself. The two key columns get
    // the alias M there, and the three of the entity already name E as their source.
    TableDef porModulo = ddDef("R_MOD_ENT",
                               {columna("MO_CODIGO", FieldType::Integer, 0, true),
                                columna("EN_CODIGO", FieldType::Integer, 0, true),
                                columna("EN_TABLA", FieldType::String, 30, false, "E.EN_TABLA", true),
                                columna("EN_TITULO", FieldType::String, 60, false, "E.EN_TITULO", true),
                                columna("EN_CONFIDE", FieldType::FixedChar, 1, false, "E.EN_CONFIDE", true)},
                               {QStringLiteral("MO_CODIGO"), QStringLiteral("EN_CODIGO")});
    catalog.add(ddJoin("ENTIDADES_MODULO", porModulo, "M",
                       "R_MOD_ENT M JOIN R_ENTIDAD E ON E.EN_CODIGO = M.EN_CODIGO",
                       "M.MO_CODIGO, E.EN_TITULO"));
    catalog.add(ddDef("R_LISTA",
                      {columna("LV_CODIGO", FieldType::Integer, 0, true),
                       columna("LV_NOMBRE", FieldType::String, 40, true)},
                      {QStringLiteral("LV_CODIGO")}));
    catalog.add(ddDef("R_LISTA_VAL",
                      {columna("LV_CODIGO", FieldType::Integer, 0, true),
                       columna("VL_CODIGO", FieldType::Integer, 0, true),
                       columna("VL_DESCRIP", FieldType::String, 60, true)},
                      {QStringLiteral("LV_CODIGO"), QStringLiteral("VL_CODIGO")}));
    // One list for both the plain R_ATRIBUTO and the wider dictionary reads, so a column added
    // here appears in all of them, in the same position.
    const std::vector<TableColumn> atributo = {columna("EN_CODIGO", FieldType::Integer, 0, true),
                                               columna("AT_CAMPO", FieldType::String, 30, true),
                                               columna("AT_TITULO", FieldType::String, 60, true),
                                               columna("AT_TIPO", FieldType::SmallInt, 0, true),
                                               columna("AT_ANCHO", FieldType::SmallInt, 0, true),
                                               columna("AT_MASCARA", FieldType::String, 30),
                                               columna("AT_ENTIDAD", FieldType::Integer),
                                               columna("AT_LISTA", FieldType::Integer),
                                               columna("AT_CONFIDE", FieldType::FixedChar, 1, true),
                                               columna("AT_ORDEN", FieldType::SmallInt, 0, true),
                                               columna("AT_TRANGO", FieldType::SmallInt, 0, true),
                                               columna("AT_VALORAC", FieldType::SmallInt, 0, true),
                                               columna("AT_FILTRO", FieldType::SmallInt, 0, true),
                                               columna("AT_TCORTO", FieldType::String, 30),
                                               columna("AT_TOTAL", FieldType::SmallInt, 0, true),
                                               columna("AT_CLAVES", FieldType::String, 255)};
    const QStringList llaveAtributo{QStringLiteral("EN_CODIGO"), QStringLiteral("AT_CAMPO")};
    catalog.add(ddDef("R_ATRIBUTO", atributo, llaveAtributo, "AT_ORDEN, AT_CAMPO"));
    // The dictionary as the client edits it: the fields with the names of their entities, the
    // number of their fixed list and the description formula of the entity they look up.
    std::vector<TableColumn> diccion = atributo;
    diccion.push_back(columna("EN_TABLA", FieldType::String, 30, false, "E.EN_TABLA", true));
    diccion.push_back(columna("EN_TITULO", FieldType::String, 60, false, "E.EN_TITULO", true));
    diccion.push_back(columna("EN_CONFIDE", FieldType::FixedChar, 1, false, "E.EN_CONFIDE", true));
    // The same value as AT_LISTA under a second name, the one that R_LISTA and R_LISTA_VAL use for
    // their key.
    diccion.push_back(columna("LV_CODIGO", FieldType::Integer, 0, false, "A.AT_LISTA", true));
    diccion.push_back(columna("EN_ATDESC", FieldType::String, 255, false, "L.EN_ATDESC", true));
    const TableDef diccionario = ddDef("DICCION", diccion, llaveAtributo);
    // R_ENTIDAD enters twice: E is the entity that owns the field, L the one the field looks up
    // through AT_ENTIDAD. L needs the LEFT JOIN, because a field that looks nothing up has no row
    // there and an inner join would drop it from the dictionary; its EN_ATDESC comes as null
    // instead.
    const char *const diccionFrom = "R_ATRIBUTO A JOIN R_ENTIDAD E ON E.EN_CODIGO = A.EN_CODIGO "
                                    "LEFT JOIN R_ENTIDAD L ON L.EN_CODIGO = A.AT_ENTIDAD";
    // Sorted by entity first, since this read spans the whole dictionary.
    catalog.add(ddJoin("DICCIONARIO", diccionario, "A", diccionFrom, "A.EN_CODIGO, A.AT_ORDEN, A.AT_CAMPO"));
    // The same columns and join as DICCIONARIO, kept apart as the starting point of
    // camposPorTabla, which adds a column and replaces the order on its own copy.
    catalog.add(ddJoin("CAMPOS_TABLA", diccionario, "A", diccionFrom, "A.AT_ORDEN, A.AT_CAMPO"));
    // The definition grabaDiccion writes through. It has the same columns as the DICCIONARIO read,
    // joined ones included, but R_ATRIBUTO as its base table, and no alias, because it is made
    // from the definition before ddJoin.
    TableDef escritura = diccionario;
    escritura.name = QStringLiteral("DICCION_ATRIBUTO");
    escritura.tabla = QStringLiteral("R_ATRIBUTO");
    catalog.add(escritura);
    // The key is the ordered pair of entities, so a relation has a direction: a row from 10 to 12
    // makes 12 a related table of 10 and says nothing about 10 seen from 12.
    catalog.add(ddDef("R_RELACION",
                      {columna("EN_CODIGO", FieldType::Integer, 0, true),
                       columna("RL_ENTIDAD", FieldType::Integer, 0, true),
                       columna("RL_CAMPOS", FieldType::String, 255, true),
                       columna("RL_INNER", FieldType::FixedChar, 1, true)},
                      {QStringLiteral("EN_CODIGO"), QStringLiteral("RL_ENTIDAD")}));
    const TableDef defaults = ddDef(
        "R_DEFAULT",
        {columna("EN_CODIGO", FieldType::Integer, 0, true), columna("TIPO", FieldType::SmallInt, 0, true),
         columna("RD_ORDEN", FieldType::SmallInt, 0, true), columna("RD_ENTIDAD", FieldType::Integer),
         columna("AT_CAMPO", FieldType::String, 30, true)},
        {QStringLiteral("EN_CODIGO"), QStringLiteral("TIPO"), QStringLiteral("RD_ORDEN")}, "TIPO, RD_ORDEN");
    catalog.add(defaults);
    // The defaults as a new report reads them: the main table, the kind, and the field with its
    // own table (the main table's when none is stored).
    TableDef datosDefault = ddDef(
        "DATOS_DEFAULT",
        {columna("TABLAPRINCIPAL", FieldType::Integer, 0, true, "EN_CODIGO", true),
         columna("TIPO", FieldType::SmallInt, 0, true), columna("RD_ORDEN", FieldType::SmallInt, 0, true),
         columna("EN_CODIGO", FieldType::Integer, 0, true, "COALESCE(RD_ENTIDAD, EN_CODIGO)", true),
         columna("AT_CAMPO", FieldType::String, 30, true)},
        {QStringLiteral("TABLAPRINCIPAL"), QStringLiteral("TIPO"), QStringLiteral("RD_ORDEN")},
        "TIPO, RD_ORDEN");
    // DATOS_DEFAULT is not a table, so the FROM has to name the real one. EN_CODIGO changes
    // meaning in this read: a stored row with EN_CODIGO 10 and RD_ENTIDAD 12 comes out as
    // TABLAPRINCIPAL 10 and EN_CODIGO 12, and with a null RD_ENTIDAD as 10 and 10.
    datosDefault.from = QStringLiteral("R_DEFAULT");
    catalog.add(datosDefault);
    // The rights of a group, with the names of what they are on; the company is the database's
    // own (tablaDeEmpresa).
    const TableDef accEnt = ddDef("R_ACC_ENT",
                                  {columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("''")),
                                   columna("GR_CODIGO", FieldType::Integer, 0, true),
                                   columna("EN_CODIGO", FieldType::Integer, 0, true),
                                   columna("RE_DERECHO", FieldType::Integer, 0, true),
                                   columna("EN_TITULO", FieldType::String, 60, false, "E.EN_TITULO", true)},
                                  {QStringLiteral("GR_CODIGO"), QStringLiteral("EN_CODIGO")});
    // Registered under the table's name for grabaAccesosEntidad to write; the join after it is the
    // version that getDerechosEntidades reads, with the titles. CM_CODIGO has a source of its own,
    // so ddJoin does not give it the alias of a table column.
    catalog.add(accEnt);
    catalog.add(ddJoin("DERECHOS_ENTIDAD", accEnt, "A",
                       "R_ACC_ENT A JOIN R_ENTIDAD E ON E.EN_CODIGO = A.EN_CODIGO", "E.EN_TITULO"));
    const TableDef accClas = ddDef("R_ACC_CLAS",
                                   {columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("''")),
                                    columna("GR_CODIGO", FieldType::Integer, 0, true),
                                    columna("RC_CODIGO", FieldType::Integer, 0, true),
                                    columna("RA_DERECHO", FieldType::Integer, 0, true),
                                    columna("RC_NOMBRE", FieldType::String, 40, false, "C.RC_NOMBRE", true)},
                                   {QStringLiteral("GR_CODIGO"), QStringLiteral("RC_CODIGO")});
    // The same pair as for entities: the plain definition for writing, and the join for reading,
    // sorted as the classifications themselves are.
    catalog.add(accClas);
    catalog.add(ddJoin("DERECHOS_CLASIFI", accClas, "A",
                       "R_ACC_CLAS A JOIN R_CLASIFI C ON C.RC_CODIGO = A.RC_CODIGO",
                       "C.RC_ORDEN, C.RC_CODIGO"));
    // The report definitions, and the reports' list of the choosers with their entity's table.
    const TableDef reporte = ddDef(
        "REPORTE",
        {columna("RE_CODIGO", FieldType::Integer, 0, true), columna("RE_NOMBRE", FieldType::String, 30, true),
         columna("RE_TITULO", FieldType::String, 100, true), columna("RE_TIPO", FieldType::SmallInt, 0, true),
         columna("RE_ENTIDAD", FieldType::SmallInt, 0, true),
         columna("RE_CLASIFI", FieldType::Integer, 0, true), columna("RE_FECHA", FieldType::DateTime),
         columna("US_CODIGO", FieldType::Integer, 0, true),
         columna("RE_CANDADO", FieldType::Integer, 0, true),
         columna("RE_FILTRO", FieldType::String, 255, true), columna("QU_CODIGO", FieldType::String, 8, true),
         columna("RE_SOLOT", FieldType::FixedChar, 1, true), columna("RE_PFILE", FieldType::Integer, 0, true),
         columna("RE_ARCHIVO", FieldType::String, 255, true),
         columna("RE_REPORTE", FieldType::String, 255, true),
         columna("RE_PRINTER", FieldType::String, 255, true),
         columna("RE_COPIAS", FieldType::Integer, 0, true),
         columna("RE_CONFIDE", FieldType::FixedChar, 1, true),
         columna("RE_TABLA", FieldType::String, 30, false, "E.EN_TABLA", true)},
        {QStringLiteral("RE_CODIGO")}, "RE_CODIGO");
    // The LEFT JOIN keeps a report whose RE_ENTIDAD has no row in the dictionary; it is listed
    // with a null RE_TABLA instead of vanishing from the choosers.
    catalog.add(ddJoin("ESCOGE_REPORTE", reporte, "R",
                       "REPORTE R LEFT JOIN R_ENTIDAD E ON E.EN_CODIGO = R.RE_ENTIDAD", "R.RE_NOMBRE"));
    ReportesDD::agregaTablas(catalog);
    return catalog;
}

// Every handler has the same signature so that the operation table can bind it through a member
// pointer. One instance serves all calls, so what belongs to a call stays in locals and never in a
// member.
class ReporteadorDDHandlers final
{
public:
    ReporteadorDDHandlers(ServerStorage &storage, ConsultaCupos &cupos)
        : m_storage(storage)
        , m_cupos(cupos)
    {}

    // A row needs both marks clear: a field that is not confidential itself still stays out when
    // its entity is. Asking for the confidential ones has an effect only in an administrator's
    // session, as lectura decides.
    void getDiccionario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read = lectura(call, r.boolean(QLatin1String("lverConfidencial")),
                                 {QStringLiteral("AT_CONFIDE"), QStringLiteral("EN_CONFIDE")});
        // The client's text goes into the read's filter, beside the equalities that lectura has
        // already set, and does not replace them.
        read.filter = r.text(QLatin1String("Filtro"));
        write(call, out, QStringLiteral("DICCIONARIO"), read);
    }

    // The request carries no flag for confidential data, so the call passes true and the session
    // alone decides: administrators get every entity, the rest only those marked with
    // kDdConfidencial.
    void getEntidades(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("R_ENTIDAD"), lectura(call, true, {QStringLiteral("EN_CONFIDE")}));
    }

    void getTablasPorClasifi(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read = lectura(call, true, {QStringLiteral("EN_CONFIDE")});
        // Classification 0 asks for the tables of every classification.
        if (const int clasifi = r.integer(QLatin1String("Clasifi")); clasifi != 0) {
            // With Clasifi 3 the read adds RC_CODIGO = 3 to the confidentiality equality. An
            // entity whose RC_CODIGO is null equals no number, so it comes only when 0 is asked
            // for.
            read.equals.push_back({QStringLiteral("RC_CODIGO"), clasifi});
        }
        write(call, out, QStringLiteral("R_ENTIDAD"), read);
    }

    // Answers the entities of all the modules in one packet, each row with its MO_CODIGO, so an
    // entity that belongs to two modules comes twice.
    void entidadesPorModulo(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("ENTIDADES_MODULO"),
              lectura(call, true, {QStringLiteral("EN_CONFIDE")}));
    }

    // The fields of a main table and of the tables related to it, the main table's first, each
    // row with the main table's code in TABLAPRINCIPAL.
    void camposPorTabla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int entidad = r.integer(QLatin1String("Entidad"));
        // The main table opens the list, so the list is never empty and the IN below is valid even
        // for an entity without relations.
        QStringList codigos{QString::number(entidad)};
        QSqlQuery relaciones = sqlExec(m_storage.empresa(call.empresa),
                                       QStringLiteral("SELECT RL_ENTIDAD FROM R_RELACION WHERE EN_CODIGO = ? "
                                                      "ORDER BY RL_ENTIDAD"),
                                       {entidad});
        while (relaciones.next()) {
            const QString otra = QString::number(relaciones.value(0).toInt());
            // Keeps a code from entering twice, which also covers an entity related to itself. For
            // main table 10 with relations to 10 and 12 the list ends as 10,12.
            if (!codigos.contains(otra)) {
                codigos.append(otra);
            }
        }
        // Releases the statement before the next read on the company's database.
        relaciones.finish();
        // A copy on purpose: the catalog is shared by all calls, and the column and the order
        // added below hold the code of this request's entity.
        TableDef campos = ReporteadorDDModule::catalogo().table(QStringLiteral("CAMPOS_TABLA"));
        // The column's source is the number itself, so every row carries the same constant,
        // related tables' rows included, and the client can tell which main table the list was
        // made for.
        campos.columns.insert(campos.columns.begin(), columna("TABLAPRINCIPAL", FieldType::Integer, 0, false,
                                                              QString::number(entidad), true));
        // The CASE puts the main table ahead of lower codes. For 10 related to 4 and 12, the order
        // by code alone would give 4, 10, 12; this one gives 10, 4, 12, each table's fields by
        // AT_ORDEN and then by name.
        campos.orderBy =
            QStringLiteral("CASE WHEN A.EN_CODIGO = %1 THEN 0 ELSE 1 END, A.EN_CODIGO, A.AT_ORDEN, "
                           "A.AT_CAMPO")
                .arg(entidad);
        TableRead read = lectura(call, true, {QStringLiteral("AT_CONFIDE")});
        // The codes all come from integers, so the text holds nothing but digits and commas.
        read.filter = QStringLiteral("EN_CODIGO IN (%1)").arg(codigos.join(QLatin1Char(',')));
        read.operationName = call.operationName;
        // Reads directly instead of through write, which would look the definition up by name and
        // lose the column and order added above.
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresa(call.empresa), campos, read));
    }

    // R_RELACION has no confidentiality column, so the list is empty and every session reads the
    // relations of the entity it names.
    void getRelaciones(OperationCall &call, JsonWriter &out)
    {
        porEntidad(call, out, QStringLiteral("R_RELACION"), {});
    }

    void getDatosDefault(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read = lectura(call, true, {});
        // Filters on TABLAPRINCIPAL because in this read EN_CODIGO is the field's own table.
        // Filtering on EN_CODIGO would lose the defaults taken from related tables and bring in
        // other reports' defaults.
        read.equals.push_back({QStringLiteral("TABLAPRINCIPAL"), r.integer(QLatin1String("Entidad"))});
        write(call, out, QStringLiteral("DATOS_DEFAULT"), read);
    }

    // This list and the three after it are the same for every session: the read is empty, with
    // neither filter nor confidentiality, and write fills in the operation name.
    void getListaClasifi(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("R_CLASIFI"), {});
    }
    void getModulos(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("R_MODULO"), {});
    }
    void getListasFijas(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("R_LISTA"), {});
    }
    void getListasFijasValores(OperationCall &call, JsonWriter &out)
    {
        write(call, out, QStringLiteral("R_LISTA_VAL"), {});
    }

    void getDerechosEntidades(OperationCall &call, JsonWriter &out)
    {
        derechos(call, out, QStringLiteral("DERECHOS_ENTIDAD"));
    }
    void getDerechosClasifi(OperationCall &call, JsonWriter &out)
    {
        derechos(call, out, QStringLiteral("DERECHOS_CLASIFI"));
    }

    // The delta is read first, but nothing is written until the session proves to be an
    // administrator's. The last argument is false, so an inserted field is a plain insert and does
    // not replace one with the same entity and name.
    void grabaDiccion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("oDelta"));
        r.integer(QLatin1String("ErrorCount"));
        soloAdministradores(call);
        apply(call, out, QStringLiteral("DICCION_ATRIBUTO"), delta, false);
    }

    void grabaAccesosEntidad(OperationCall &call, JsonWriter &out)
    {
        grabaDerechos(call, out, QStringLiteral("R_ACC_ENT"));
    }
    // Whether a formula is a valid filter over the fields of an entity: the text goes through the
    // filter grammar over the entity's dictionary fields and nothing runs. An empty text is
    // valid; an entity without fields accepts none.
    void sqlValido(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString formula = r.text(QLatin1String("Formula"));
        const int entidad = r.integer(QLatin1String("Entidad"));
        // A definition that exists only for this call: the filter grammar checks names and types
        // against it, so it needs columns but no key, FROM or catalog entry.
        TableDef campos;
        campos.name = QStringLiteral("ENTIDAD_%1").arg(entidad);
        QSqlQuery query = sqlExec(m_storage.empresa(call.empresa),
                                  QStringLiteral("SELECT AT_CAMPO, AT_TIPO, AT_ANCHO FROM R_ATRIBUTO "
                                                 "WHERE EN_CODIGO = ? ORDER BY AT_ORDEN, AT_CAMPO"),
                                  {entidad});
        while (query.next()) {
            campos.columns.push_back(columna(query.value(0).toString(), tipoAtributo(query.value(1).toInt()),
                                             query.value(2).toInt()));
        }
        query.finish();
        // The employees' entity also knows every column of the company's employee record (the
        // demo dictionary lists none of them).
        if (entidad == kEntidadEmpleados) {
            // Takes the column names and types from the database's own record of the table, so
            // columns added to EMPLEADO are known here without touching the dictionary.
            const QSqlRecord registro =
                SqlDialect::record(m_storage.empresa(call.empresa), QStringLiteral("EMPLEADO"));
            for (int i = 0; i < registro.count(); ++i) {
                // Upper case, to match the dictionary's names: PostgreSQL folds unquoted names to
                // lower case, and the driver reports them that way.
                const QString nombre = registro.fieldName(i).toUpper();
                // A column already listed by the dictionary keeps the dictionary's type and width;
                // only the missing ones are added, so no name appears twice.
                if (campos.column(nombre) < 0) {
                    campos.columns.push_back(columna(nombre, tipoColumna(registro.field(i).metaType())));
                }
            }
        }
        QString error;
        // An invalid formula is an answer here and not a failure, so the parser's Error becomes
        // MsgError with Result false. The queries above stay outside the try: a database error
        // still fails the call and is not reported as a bad formula. What parse returns is not
        // kept, as only its success matters.
        try {
            SqlFilter::parse(formula, campos, call.operationName);
        } catch (const Error &e) {
            error = e.message();
        }
        out.beginObject()
            .name(QLatin1String("Result"))
            .boolean(error.isEmpty())
            .name(QLatin1String("MsgError"))
            .string(error)
            .endObject();
    }

    // The reports of one entity and kind for the choosers; the confidential ones only when the
    // caller asks for them and the session may see confidential data.
    void getEscogeReporte(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int entidad = r.integer(QLatin1String("Entidad"));
        const int tipo = r.integer(QLatin1String("Tipo"));
        const bool pide = r.boolean(QLatin1String("lverConfidencial"));
        TableRead read;
        read.equals.push_back({QStringLiteral("RE_ENTIDAD"), entidad});
        read.equals.push_back({QStringLiteral("RE_TIPO"), tipo});
        // Unlike lectura, this goes by the right to see confidential data and not by being an
        // administrator. A caller who asks without the right gets no error, only the list without
        // the confidential reports.
        if (!(pide && veConfidencial(call))) {
            read.equals.push_back({QStringLiteral("RE_CONFIDE"), kDdConfidencial});
        }
        write(call, out, QStringLiteral("ESCOGE_REPORTE"), read);
    }

    void grabaAccesosClasifi(OperationCall &call, JsonWriter &out)
    {
        grabaDerechos(call, out, QStringLiteral("R_ACC_CLAS"));
    }

    // A report's rows from its query description. The request's "Error" is only echoed.
    void generaSQL(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant agente = r.variant(QLatin1String("AgenteSQL"));
        const VelaParams parametros = r.parametros();
        r.text(QLatin1String("Error"));
        // The generator gets both connections of the same company, the normal one and the
        // read-only one, along with the rights worked out for this session.
        GeneraReporte generador(m_storage.empresa(call.empresa), m_storage.empresaSoloLectura(call.empresa),
                                sesionReporte(call, parametros), call.operationName);
        // Not used again by name: it is a local so that it lasts until the method returns,
        // covering both the run and the writing of the reply. It is taken after the arguments are
        // read, so a request that fails to parse does not get this far.
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        const GeneraReporte::Respuesta respuesta = generador.generaSQL(agente, parametros);
        // The reply starts only when the run is over. If generaSQL throws, nothing has been
        // written yet and no half object is left in the writer.
        out.beginObject().name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, respuesta.datos);
        out.name(QLatin1String("AgenteSQL"));
        oleVariantToJson(out, respuesta.agente);
        out.name(QLatin1String("Parametros"));
        oleVariantToJson(out, parametros.varValues());
        out.name(QLatin1String("Error")).string(QString());
        out.endObject();
    }

    // The values of a report's parameters, each as the constant of its column.
    // A template or logo of the company by its name, never by a path: the name is only a key of
    // the blob table.
    void getPlantilla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString nombre = r.text(QLatin1String("Nombre")).trimmed();
        // This operation is registered without the company requirement that the others have, so an
        // empty company can arrive here and must be stopped before its database is asked for.
        if (call.empresa.isEmpty()) {
            throw Error(QStringLiteral("No hay una empresa activa"));
        }
        // The name is trimmed, put in upper case and bound as a value, so " Logo " finds a
        // template stored as LOGO. If names differ only in case, the first row the database
        // returns is the one sent.
        QSqlQuery query =
            sqlExec(m_storage.empresa(call.empresa),
                    QStringLiteral("SELECT RP_DATOS FROM R_PLANTILLA WHERE UPPER(RP_NOMBRE) = ?"),
                    {nombre.toUpper()});
        if (!query.next()) {
            throw Error(QStringLiteral("La Plantilla \"%1\" no Existe en el servidor").arg(nombre));
        }
        // The reply is the bare variant with the bytes, not an object with named parts as in the
        // report operations.
        oleVariantToJson(out, OleVariant::fromByteArray(query.value(0).toByteArray()));
    }

    void evaluaParam(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant agente = r.variant(QLatin1String("AgenteSQL"));
        const VelaParams parametros = r.parametros();
        r.text(QLatin1String("Error"));
        // The parameters matter here only through sesionReporte, where VerConfidencial may narrow
        // the rights; the evaluation itself receives just the description.
        GeneraReporte generador(m_storage.empresa(call.empresa), m_storage.empresaSoloLectura(call.empresa),
                                sesionReporte(call, parametros), call.operationName);
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        const GeneraReporte::Respuesta respuesta = generador.evaluaParam(agente);
        // A parameter that cannot be evaluated is not an exception: Result is false, Error brings
        // the reasons, and the description is sent back either way.
        out.beginObject().name(QLatin1String("Result")).boolean(respuesta.evaluado);
        out.name(QLatin1String("AgenteSQL"));
        oleVariantToJson(out, respuesta.agente);
        out.name(QLatin1String("Error")).string(respuesta.error);
        out.endObject();
    }

    // A formula tested over an entity as a report column would read it, with the session's
    // rights; "Formula" comes back with its value or the reason it fails. The parameter values
    // are the client's active values and report parameters, which the stand-in's formulas do
    // not name.
    void pruebaFormula(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams parametros = r.parametros();
        const QString formula = r.text(QLatin1String("Formula"));
        const int entidad = r.integer(QLatin1String("Entidad"));
        r.variant(QLatin1String("ParamsRep"));
        GeneraReporte generador(m_storage.empresa(call.empresa), m_storage.empresaSoloLectura(call.empresa),
                                sesionReporte(call, parametros), call.operationName);
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        // The formula's own failure comes back in the reply as evaluado false. The Formula field
        // then holds the reason instead of a value, so the client has to look at Result before
        // using the text.
        const GeneraReporte::Respuesta respuesta = generador.pruebaFormula(entidad, formula);
        out.beginObject()
            .name(QLatin1String("Formula"))
            .string(respuesta.evaluado ? respuesta.texto : respuesta.error)
            .name(QLatin1String("Result"))
            .boolean(respuesta.evaluado)
            .endObject();
    }

    // The codes of an entity's table for the general lookup; the request's "sDatosLookup" is
    // only echoed back filled in.
    void getTablaGenerica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int entidad = r.integer(QLatin1String("Entidad"));
        r.text(QLatin1String("sDatosLookup"));
        // With an empty parameter list nothing can narrow the session, so confidential data
        // depends only on the session's right.
        GeneraReporte generador(m_storage.empresa(call.empresa), m_storage.empresaSoloLectura(call.empresa),
                                sesionReporte(call, {}), call.operationName);
        const ConsultaCupos::Turno turno = m_cupos.toma(call.sessionToken);
        const GeneraReporte::Respuesta respuesta = generador.tablaGenerica(entidad);
        out.beginObject().name(QLatin1String("sDatosLookup")).string(respuesta.texto);
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, respuesta.datos);
        out.endObject();
    }

    // The functions that the stand-in's formulas may use: the SQL functions that both of its
    // databases know, inside a formula that begins with "@".
    void getListaFunciones(OperationCall &, JsonWriter &out)
    {
        static const struct
        {
            const char *nombre;
            const char *titulo;
            const char *claves;
        } funciones[] = {
            {"ABS", "Valor absoluto", "ABSOLUTO NUMERO SIGNO"},
            {"COALESCE", "Primer valor no nulo", "NULO VACIO DEFAULT OMISION"},
            {"LENGTH", "Longitud de un texto", "LARGO LONGITUD CARACTERES TEXTO"},
            {"LOWER", "Texto en minúsculas", "MINUSCULAS TEXTO"},
            {"NULLIF", "Nulo cuando son iguales", "NULO IGUAL COMPARA"},
            {"REPLACE", "Reemplaza en un texto", "REEMPLAZA CAMBIA SUSTITUYE TEXTO"},
            {"ROUND", "Redondea un número", "REDONDEO DECIMALES NUMERO"},
            {"SUBSTR", "Parte de un texto", "SUBCADENA PARTE EXTRAE TEXTO"},
            {"TRIM", "Texto sin espacios", "ESPACIOS BLANCOS RECORTA TEXTO"},
            {"UPPER", "Texto en mayúsculas", "MAYUSCULAS TEXTO"},
        };
        // The widths bind the table above: a new function needs a name of at most 10 characters, a
        // title of at most 30 and keywords of at most 255. The longest name now is COALESCE, with
        // 8.
        DataPacketWriter writer({{QStringLiteral("DI_NOMBRE"), FieldType::String, 10},
                                 {QStringLiteral("DI_TITULO"), FieldType::String, 30},
                                 {QStringLiteral("DI_CLAVES"), FieldType::String, 255}});
        for (const auto &f : funciones) {
            // The titles have accented letters and are decoded as UTF-8; read as Latin-1 each
            // accent would turn into two characters. The names are plain ASCII, where both
            // decodings agree.
            writer.addRow(
                {QString::fromLatin1(f.nombre), QString::fromUtf8(f.titulo), QString::fromUtf8(f.claves)});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // The global variables that formulas name ("Global( n )"): the ten numbers and three texts,
    // each with the description the company gave it (the variables' descriptions, rows 0 to 12),
    // never with its value.
    void getListaGlobal(OperationCall &call, JsonWriter &out)
    {
        // Ten numbers and three texts make thirteen entries, the same thirteen rows, 0 to 12, that
        // the query limits itself to. The position in these arrays picks the description's row, so
        // reordering them, or adding a number, shifts the descriptions of everything that follows.
        static constexpr int numeros[] = {47, 48, 49, 56, 57, 58, 59, 60, 84, 85};
        static constexpr int textos[] = {86, 87, 88};
        QHash<int, QString> descripciones;
        QSqlQuery query = sqlExec(
            m_storage.empresa(call.empresa),
            QStringLiteral("SELECT GD_RENGLON, GD_DESCRIP FROM GLOBAL_DESCRIP WHERE GD_RENGLON < 13"));
        while (query.next()) {
            // Keyed by row number, so the query needs no order and a missing row is simply an
            // empty description later.
            descripciones.insert(query.value(0).toInt(), query.value(1).toString().trimmed());
        }
        query.finish();
        DataPacketWriter writer({{QStringLiteral("GL_CODIGO"), FieldType::Integer},
                                 {QStringLiteral("GL_DESCRIP"), FieldType::String, 255},
                                 {QStringLiteral("GL_TIPO"), FieldType::SmallInt}});
        int renglon = 0;
        // Each call takes the next row of descriptions through the shared counter. Code 56 is the
        // fourth number, so it reads row 3 and without a description is shown as "Número global
        // #4". Code 86 comes after the ten numbers, so it reads row 10 and falls back to "Texto
        // global #1". A description of only blanks was trimmed to nothing and also falls back.
        const auto agrega = [&](int codigo, int n, const char *nombre, TipoGlobal tipo) {
            const QString descripcion = descripciones.value(renglon++);
            writer.addRow({codigo,
                           descripcion.isEmpty()
                               ? QString::fromUtf8("%1 #%2").arg(QString::fromUtf8(nombre)).arg(n)
                               : descripcion,
                           int(tipo)});
        };
        for (std::size_t i = 0; i < std::size(numeros); ++i) {
            agrega(numeros[i], int(i) + 1, "Número global", TipoGlobal::tgFloat);
        }
        // Must come after the numbers: the counter has reached 10 by now, the row where the texts'
        // descriptions begin, while the number shown starts again at 1.
        for (std::size_t i = 0; i < std::size(textos); ++i) {
            agrega(textos[i], int(i) + 1, "Texto global", TipoGlobal::tgTexto);
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

private:
    static constexpr int kDerechoVerConfidencial = 268;

    // Identity and rights come from the session; the run's "VerConfidencial" can only narrow them.
    SesionReporte sesionReporte(const OperationCall &call, const VelaParams &parametros) const
    {
        // Starts from the structure's defaults, all without rights, so a call without a session
        // ends with group 0 and every permission false.
        SesionReporte sesion;
        sesion.grupo = call.session ? call.session->grupo : 0;
        sesion.administrador = esAdministrador(call);
        sesion.verConfidencial = veConfidencial(call);
        sesion.consultaLibre =
            call.session && RightsTable(m_storage).tieneDerecho(call.session->grupo, call.empresa,
                                                                ConsultasFijas::kDerechoConsultaSQL,
                                                                ConsultasFijas::kBitConsultaSQL);
        // Only an explicit false changes anything. With the right, a true, a null or a missing
        // parameter leaves it on and a false turns it off; without the right, a true does not
        // grant it. The index is negative when the parameter is absent, hence the check before at.
        const int i = parametros.indexOf(QStringLiteral("VerConfidencial"));
        if (i >= 0 && !parametros.at(i).value.isNull() && !parametros.at(i).value.toBool()) {
            sesion.verConfidencial = false;
        }
        return sesion;
    }

    // The session's right to see confidential data in the company.
    bool veConfidencial(const OperationCall &call) const
    {
        // The session is tested before its group is read, so a call without one simply sees
        // nothing confidential.
        RightsTable rights(m_storage);
        return call.session && rights.tieneDerecho(call.session->grupo, call.empresa, kDerechoVerConfidencial,
                                                   DerechoConsulta);
    }

    static constexpr int kEntidadEmpleados = 10;

    // Turns the driver's column types into the packet's. Types not listed, such as booleans and
    // times, are treated as text, so a filter over such a column is checked as one over a string.
    static FieldType tipoColumna(QMetaType tipo)
    {
        switch (tipo.id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return FieldType::Integer;
        case QMetaType::Double:
            return FieldType::Float;
        case QMetaType::QDate:
            return FieldType::Date;
        case QMetaType::QDateTime:
            return FieldType::DateTime;
        default:
            return FieldType::String;
        }
    }

    // The dictionary's field types (the reports' value types): 1 number with decimals, 2 integer,
    // 3 date; any other is compared as text.
    static FieldType tipoAtributo(int tipo)
    {
        switch (tipo) {
        case 1:
            return FieldType::Float;
        case 2:
            return FieldType::Integer;
        case 3:
            return FieldType::Date;
        default:
            return FieldType::String;
        }
    }

    // Being an administrator means belonging to one fixed group and does not go through the rights
    // table; without a session the answer is false.
    static bool esAdministrador(const OperationCall &call)
    {
        return call.session && call.session->grupo == RightsTable::kGrupoAdministradores;
    }

    // Throws instead of returning a value, so a handler has to call it before its first write. The
    // message starts with the operation's name.
    static void soloAdministradores(const OperationCall &call)
    {
        if (!esAdministrador(call)) {
            throw Error(
                QStringLiteral("%1: sólo los administradores pueden modificar el diccionario o sus derechos")
                    .arg(call.operationName));
        }
    }

    // A read that leaves out the confidential entries unless the caller asks for them and is
    // an administrator.
    static TableRead lectura(const OperationCall &call, bool pideConfidencial, const QStringList &columnas)
    {
        TableRead read;
        read.operationName = call.operationName;
        // Both conditions are needed to lift the restriction: an administrator who does not ask
        // for confidential entries is restricted like anyone else. Each listed column adds its own
        // equality, so a row must pass all of them. With an empty list the flag has no effect.
        if (!(pideConfidencial && esAdministrador(call))) {
            for (const QString &c : columnas) {
                read.equals.push_back({c, kDdConfidencial});
            }
        }
        return read;
    }

    void porEntidad(OperationCall &call, JsonWriter &out, const QString &tabla,
                    const QStringList &confidenciales)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read = lectura(call, true, confidenciales);
        read.equals.push_back({QStringLiteral("EN_CODIGO"), r.integer(QLatin1String("Entidad"))});
        write(call, out, tabla, read);
    }

    void derechos(OperationCall &call, JsonWriter &out, const QString &tabla)
    {
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("Grupo"));
        // A session reads its own group's rights on classifications (the report explorer shows
        // what they allow); any other group's only a session that administers them.
        if (!(tabla == QLatin1String("DERECHOS_CLASIFI") && call.session && call.session->grupo == grupo)) {
            RightsTable rights(m_storage);
            // The session is tested first because the next term dereferences it. No return follows
            // the refusal, so it depends on sistemaNiega throwing; if that ever returned, the read
            // below would go ahead.
            if (!call.session || !sistemaAdministraDerechos(m_storage, rights, *call.session, grupo)) {
                sistemaNiega(call);
            }
        }
        TableRead read;
        read.operationName = call.operationName;
        read.equals.push_back({QStringLiteral("GR_CODIGO"), grupo});
        // Does not use write, because tablaDeEmpresa first adapts the definition to the company of
        // the call and write takes the definition straight from the catalog.
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(
                     m_storage.empresa(call.empresa),
                     tablaDeEmpresa(ReporteadorDDModule::catalogo().table(tabla), call.empresa), read));
    }

    // The order matters: permission is checked for the group in the request, then the rows are
    // checked to be of that same group, and only then is anything written. Without the second
    // step, permission over group 5 would let through rows of group 7.
    void grabaDerechos(OperationCall &call, JsonWriter &out, const QString &tabla)
    {
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("Grupo"));
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        // The group's own bit of the groups' right, or the other groups' bit, as for the screens'
        // rights; the administrators' group takes no rows.
        RightsTable rights(m_storage);
        sistemaExigeAsignarDerechos(m_storage, rights, call, grupo);
        soloDelGrupo(call, delta, grupo);
        apply(call, out, tabla, delta, true);
    }

    // Every group that the delta's rows name must be the request's.
    static void soloDelGrupo(const OperationCall &call, const PacketContent &delta, int grupo)
    {
        const int field = campoDelPaquete(delta, "GR_CODIGO");
        if (field < 0) {
            return; // refused by the delta's apply: the key is missing
        }
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            // A null names no group, and a modified row whose GR_CODIGO is unchanged brings no new
            // one, so neither is compared. A modified row that moves to another group is compared,
            // and so is any row of another status that has a value.
            if (delta.rows.isNull(field, s) ||
                (delta.status[s] == DeltaStatus::Modified && delta.isUnchanged(s, field))) {
                continue;
            }
            const StorageKind kind = delta.rows.kind(field);
            // A column that is neither of the two integer kinds gives a value that can never
            // match: for group 5 it yields 6 and the delta is refused. The conversion to 64 bits
            // comes before the addition, so the largest int does not overflow.
            const qint64 value = kind == StorageKind::Int32   ? delta.rows.int32At(field, s)
                                 : kind == StorageKind::Int64 ? delta.rows.int64At(field, s)
                                                              : qint64(grupo) + 1;
            if (value != grupo) {
                throw Error(QStringLiteral("%1: los cambios son de otro grupo").arg(call.operationName));
            }
        }
    }

    // The common path of the reads whose definition comes unchanged from the catalog. The read is
    // taken by value, so callers may pass an empty one and the operation name is set here on the
    // copy.
    void write(OperationCall &call, JsonWriter &out, const QString &tabla, TableRead read)
    {
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresa(call.empresa),
                                              ReporteadorDDModule::catalogo().table(tabla), read));
    }

    void apply(OperationCall &call, JsonWriter &out, const QString &tabla, const PacketContent &delta,
               bool replaces)
    {
        const TableCatalog &catalog = ReporteadorDDModule::catalogo();
        // The write goes to the table itself, under whose name the statements and messages go.
        TableDef target = catalog.table(tabla);
        // Renames a copy, not the catalog's entry. For DICCION_ATRIBUTO the statements and
        // messages then speak of R_ATRIBUTO, which is the table that exists.
        target.name = target.tablaBase();
        DeltaOptions options;
        options.database = call.empresa;
        // True for the rights tables, where what counts is the final right of a group on an entity
        // or classification, so granting one that is already stored overwrites it. False for the
        // dictionary.
        options.insertReplaces = replaces;
        DeltaRequest::writeReconcile(
            out, DeltaRequest::apply(m_storage.empresa(call.empresa), catalog, target, delta, options));
    }

    // Held by reference and not owned: the storage and the quotas must outlive the operation
    // table, whose functions keep this object alive.
    ServerStorage &m_storage;
    ConsultaCupos &m_cupos;
};

} // namespace

const TableCatalog &ReporteadorDDModule::catalogo()
{
    // Built on the first call and kept until the program ends, so references to its definitions
    // stay valid. The language makes this initialisation run once even when several threads arrive
    // together, and being const it can then be shared without a lock.
    static const TableCatalog catalog = ddCreaCatalogo();
    return catalog;
}

ModuleTable ReporteadorDDModule::tabla(ServerStorage &storage, ConsultaCupos &cupos)
{
    // Each registered function holds a copy of this pointer, so the handlers live as long as any
    // operation of the table does, well past the return of this method.
    const auto handlers = std::make_shared<ReporteadorDDHandlers>(storage, cupos);
    using H = ReporteadorDDHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::ReporteadorDD);
    // Wraps a member pointer into the function the table stores. Every operation added this way
    // needs a session and, by the final true, the company record.
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    // The text is the name by which the request finds the operation, so a change in it breaks the
    // callers even though everything still compiles. The method beside it may be renamed freely.
    add("GetDiccionario", &H::getDiccionario);
    add("GetListaClasifi", &H::getListaClasifi);
    add("GetTablasPorClasifi", &H::getTablasPorClasifi);
    add("GetRelaciones", &H::getRelaciones);
    add("CamposPorTabla", &H::camposPorTabla);
    add("GetDerechosClasifi", &H::getDerechosClasifi);
    add("GetDatosDefault", &H::getDatosDefault);
    add("GetDerechosEntidades", &H::getDerechosEntidades);
    add("GetListasFijas", &H::getListasFijas);
    add("EntidadesPorModulo", &H::entidadesPorModulo);
    add("GetModulos", &H::getModulos);
    add("GetListasFijasValores", &H::getListasFijasValores);
    add("GetEntidades", &H::getEntidades);
    add("GrabaDiccion", &H::grabaDiccion);
    add("GrabaAccesosEntidad", &H::grabaAccesosEntidad);
    add("GrabaAccesosClasifi", &H::grabaAccesosClasifi);
    add("SQLValido", &H::sqlValido);
    add("GeneraSQL", &H::generaSQL);
    add("EvaluaParam", &H::evaluaParam);
    add("GetEscogeReporte", &H::getEscogeReporte);
    add("PruebaFormula", &H::pruebaFormula);
    add("GetTablaGenerica", &H::getTablaGenerica);
    add("GetListaFunciones", &H::getListaFunciones);
    add("GetListaGlobal", &H::getListaGlobal);
    // The report definitions and the employees' files add their own operations to this same table,
    // with their own handlers over the same storage.
    ReportesDD::agregaOperaciones(table, storage);
    ArchivosEmpleadoDD::agregaOperaciones(table, storage);
    // The only operation without the company record: the session's company is the one.
    table.operations.push_back(
        {QStringLiteral("GetPlantilla"), Acceso::ConSesion, 0, 0,
         [handlers](OperationCall &call, JsonWriter &out) { handlers->getPlantilla(call, out); }, false});
    return table;
}

} // namespace cardo
