/*
 * Describes five small tables to the table catalogue and registers the operations that read and
 * write them. The first function declares columns and keys; the second adds handlers that hand the
 * call and a table name to the shared server object, which reads or applies the changes. The names
 * used by the handlers must therefore be those declared in the first function. Four reads take
 * table and right from the catalogue descriptors, while the establishments use their own
 * constants. Only the gatehouse rules register a save handler here, to stamp the user before the
 * changes are applied.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"

namespace cardo {

// The small catalogues around the employees' groups: events (EVENTO, catalogue 8), the
// cafeteria's rules (CAFREGLA, 19), the gatehouse's rules (ACCREGLA, 28), the journal types
// (POL_TIPO, 32) and the establishments (ESTABLEC). Each read needs the consult bit of its
// catalogue's right; the first four are written by GrabaCatalogo under theirs. The establishments
// have no rights entry of their data set: they are read and written (GrabaEstablecimientos) under
// the entry of their dialog. A gatehouse rule always records the session's user as the one who
// saved it, whatever the client wrote.

namespace {

// Used for both the read and the save; it must match the name under which the table is declared
// below.
const QString kEventosEstablecimientos = QStringLiteral("ESTABLEC");

} // namespace

void catalogosEventosTablas(TableCatalog &catalog)
{
    // Kept in a variable because the columns are added in three steps: these, the block of codes,
    // and the ones with types of their own. Numeric columns pass a size of 0 only where the
    // argument after it is needed.
    std::vector<TableColumn> evento = {columna("EV_CODIGO", FieldType::String, 10, true),
                                       columna("EV_DESCRIP", FieldType::String, 30),
                                       columna("EV_ACTIVO", FieldType::String, 1, true),
                                       columna("EV_PRIORID", FieldType::SmallInt, 0, true),
                                       columna("EV_INCLUYE", FieldType::SmallInt, 0, true),
                                       columna("EV_ANT_INI", FieldType::Integer, 0, true),
                                       columna("EV_ANT_FIN", FieldType::Integer, 0, true),
                                       columna("EV_QUERY", FieldType::String, 8),
                                       columna("EV_FILTRO", FieldType::String, 255),
                                       columna("EV_CONTRAT", FieldType::String, 6),
                                       columna("EV_FEC_CON", FieldType::String, 1, true),
                                       columna("EV_TABULA", FieldType::String, 1, true),
                                       columna("EV_AUTOSAL", FieldType::String, 1, true),
                                       columna("EV_BAJA", FieldType::String, 1, true),
                                       columna("EV_ALTA", FieldType::String, 1, true),
                                       columna("EV_M_ANTIG", FieldType::String, 1, true),
                                       columna("EV_M_SVAC", FieldType::String, 1, true),
                                       columna("EV_M_TVAC", FieldType::SmallInt, 0, true),
                                       columna("EV_CAMBNOM", FieldType::String, 1, true),
                                       columna("EV_TIPNOM", FieldType::SmallInt),
                                       columna("EV_NOMTIPO", FieldType::SmallInt)};
    // The changes an event applies: codes of the catalogues and tables, formulas and dates.
    for (const char *codigo :
         {"EV_PUESTO",  "EV_CLASIFI", "EV_TABLASS", "EV_KARDEX",  "EV_TURNO",   "EV_NIVEL1",
          "EV_NIVEL2",  "EV_NIVEL3",  "EV_NIVEL4",  "EV_NIVEL5",  "EV_NIVEL6",  "EV_NIVEL7",
          "EV_NIVEL8",  "EV_NIVEL9",  "EV_NIVEL10", "EV_NIVEL11", "EV_NIVEL12", "EV_OTRAS_1",
          "EV_OTRAS_2", "EV_OTRAS_3", "EV_OTRAS_4", "EV_OTRAS_5", "EV_MOT_BAJ", "EV_PATRON"}) {
        // The codes share one shape, text of 6, so a new code of that length only needs its name
        // in the list above.
        evento.push_back(columna(codigo, FieldType::String, 6));
    }
    // Text of 255 like EV_FORMULA and not a number, because the salary change is given as an
    // expression.
    evento.push_back(columna("EV_SALARIO", FieldType::String, 255));
    evento.push_back(columna("EV_FEC_BSS", FieldType::Date));
    evento.push_back(columna("EV_NOMYEAR", FieldType::SmallInt));
    evento.push_back(columna("EV_NOMNUME", FieldType::SmallInt));
    evento.push_back(columna("EV_CAMPO", FieldType::String, 10));
    evento.push_back(columna("EV_FORMULA", FieldType::String, 255));
    // The column list is moved out here, so any further column has to be added before this call.
    catalog.add(tablaDef("EVENTO", std::move(evento), {QStringLiteral("EV_CODIGO")}));
    // The key is an integer here and in the gatehouse rules, unlike the text keys of the other
    // three tables.
    catalog.add(tablaDef(
        "CAFREGLA",
        {columna("CL_CODIGO", FieldType::Integer, 0, true), columna("CL_LETRERO", FieldType::String, 30),
         columna("CL_ACTIVO", FieldType::String, 1, true), columna("CL_LIMITE", FieldType::Float),
         columna("CL_TOTAL", FieldType::String, 255), columna("QU_CODIGO", FieldType::String, 8),
         columna("CL_FILTRO", FieldType::String, 255), columna("CL_TIPOS", FieldType::String, 255),
         columna("CL_EXTRAS", FieldType::String, 255)},
        {QStringLiteral("CL_CODIGO")}));
    // US_CODIGO is part of the table like any other column, but on saving its value comes from the
    // session, through the handler registered at the end of the operations.
    catalog.add(tablaDef(
        "ACCREGLA",
        {columna("AE_CODIGO", FieldType::Integer, 0, true), columna("AE_LETRERO", FieldType::String, 30),
         columna("AE_ACTIVO", FieldType::String, 1, true), columna("AE_TIPO", FieldType::SmallInt, 0, true),
         columna("AE_SEVERI", FieldType::SmallInt, 0, true), columna("QU_CODIGO", FieldType::String, 8),
         columna("AE_FORMULA", FieldType::String, 255), columna("AE_FILTRO", FieldType::String, 255),
         columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("AE_CODIGO")}));
    // The outside and inside numbers of the address are text of 10, so that values with letters
    // fit.
    catalog.add(tablaDef(
        "ESTABLEC",
        {columna("ES_CODIGO", FieldType::String, 6, true), columna("ES_ELEMENT", FieldType::String, 30, true),
         columna("ES_ACTIVO", FieldType::String, 1, true), columna("ES_INGLES", FieldType::String, 30),
         columna("ES_NUMERO", FieldType::Float), columna("ES_TEXTO", FieldType::String, 30),
         columna("ES_CALLE", FieldType::String, 50), columna("ES_NUMEXT", FieldType::String, 10),
         columna("ES_NUMINT", FieldType::String, 10), columna("ES_COLONIA", FieldType::String, 50),
         columna("ES_CIUDAD", FieldType::String, 50), columna("ES_ENTIDAD", FieldType::String, 6),
         columna("ES_CODPOST", FieldType::String, 8)},
        {QStringLiteral("ES_CODIGO")}));
    catalog.add(tablaDef(
        "POL_TIPO",
        {columna("PT_CODIGO", FieldType::String, 6, true), columna("PT_NOMBRE", FieldType::String, 30, true),
         columna("PT_INGLES", FieldType::String, 30), columna("PT_NUMERO", FieldType::Float),
         columna("PT_TEXTO", FieldType::String, 30), columna("PT_REPORTE", FieldType::Integer, 0, true)},
        {QStringLiteral("PT_CODIGO")}));
}

// The handlers keep a reference to servidor, not a copy, so it must outlive the operations added
// to tabla.
void catalogosEventosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Pairs the public name of each read with its catalogue. Nothing else is listed, because the
    // table and the right come from the descriptor: GetEventos leads to Cds::Eventos, and from
    // there to its table and its right.
    const struct
    {
        const char *operacion;
        Cds cds;
    } lecturas[] = {
        {"GetEventos", Cds::Eventos},
        {"GetReglas", Cds::Reglas},
        {"GetAccReglas", Cds::AccReglas},
        {"GetTiposPoliza", Cds::TiposPoliza},
    };
    for (const auto &l : lecturas) {
        const DescriptorCatalogo &d = descriptorCatalogo(l.cds);
        // Captured by value in the handler, which runs long after this loop variable is gone.
        const QString nombre = QString::fromLatin1(d.tabla);
        tabla.operations.push_back(
            {QString::fromLatin1(l.operacion), Acceso::ConDerecho, d.derecho, DerechoConsulta,
             [&servidor, nombre](OperationCall &call, JsonWriter &out) { servidor.read(call, out, nombre); },
             true});
    }
    tabla.operations.push_back({QStringLiteral("GetEstablecimientos"), Acceso::ConDerecho,
                                kDerechoEstablecimientos, DerechoConsulta,
                                [&servidor](OperationCall &call, JsonWriter &out) {
                                    servidor.read(call, out, kEventosEstablecimientos);
                                },
                                true});
    // No right is given at registration: the bits to ask for depend on what the delta holds, so
    // the handler checks them itself.
    agregaOperacionCatalogos(
        tabla, "GrabaEstablecimientos", [&servidor](OperationCall &call, JsonWriter &out) {
            const RequestReader r(call.request, call.operationName);
            const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
            // The value is not used; the errors in the answer come from applying the delta.
            r.integer(QLatin1String("ErrorCount"));
            // Has to stand between decoding and applying: the bits are worked out from the decoded
            // changes, and a user without them must be stopped before the table is touched.
            servidor.requireBits(call, kDerechoEstablecimientos, DataSetOperations::bitsNeeded(delta));
            DeltaRequest::writeReconcile(out, servidor.apply(call, kEventosEstablecimientos, delta));
        });
    // Registered under the catalogue's number, with a delta that arrives already decoded. The
    // right is not checked in the handler; that belongs to GrabaCatalogo.
    servidor.registraGrabado(descriptorCatalogo(Cds::AccReglas).numero,
                             [&servidor](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                 // The incoming delta is const, so the stamp goes on a copy, and
                                 // that copy is what must be applied. Passing the original on
                                 // would store the user that the client sent.
                                 PacketContent marcado = delta;
                                 DeltaRequest::marcaUsuario(marcado, call.session->usuario);
                                 DeltaRequest::writeReconcile(
                                     out, servidor.apply(call, QString::fromLatin1(catalogo.tabla), marcado));
                             });
}

} // namespace cardo
