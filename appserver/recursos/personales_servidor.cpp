/*
 * Serves the reads and writes of an employee's personal records from a table of record families.
 * operaciones turns each entry of kPerFamilias into two operation rows, whose lambdas call perLee
 * or perGraba with that entry. Both look the table up in the catalogue that catalogo builds on
 * first use, so a family's table name has to exist there. Reads use the company's read-only
 * connection; writes check the rights for the changes in the delta, then the employees of new
 * rows, and answer with a reconcile packet. Two further operations stand outside the families.
 */
#include "appserver/recursos/personales_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/procesos/lista_verificacion.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

// The last argument of each tablaDef names the key columns. CB_CODIGO comes first in all of them,
// and perLee filters on that column, so a table added for a new family needs it too.
TableCatalog perCreaCatalogo()
{
    TableCatalog catalog;
    // The key is employee plus IM_TIPO, so an employee holds one image of each type.
    TableDef imagen = tablaDef(
        "IMAGEN",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("IM_TIPO", FieldType::String, 6, true),
         columna("IM_BLOB", FieldType::Blob), columna("IM_OBSERVA", FieldType::String, 50)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("IM_TIPO")});
    catalog.add(imagen);
    // PA_FOLIO completes the key because an employee can have several relatives with the same
    // PA_RELACIO: two rows of relation 3 are told apart by folios 1 and 2.
    catalog.add(tablaDef(
        "PARIENTE",
        {columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna("PA_RELACIO", FieldType::SmallInt, 0, true),
         columna("PA_FOLIO", FieldType::SmallInt, 0, true), columna("PA_NOMBRES", FieldType::String, 30),
         columna("PA_APE_PAT", FieldType::String, 30), columna("PA_APE_MAT", FieldType::String, 30),
         columna("PA_NOMBRE", FieldType::String, 92), columna("PA_SEXO", FieldType::String, 1),
         columna("PA_FEC_NAC", FieldType::Date), columna("PA_BENEFIC", FieldType::String, 1),
         columna("PA_PORCENT", FieldType::Float), columna("PA_TRABAJA", FieldType::Integer),
         columna("PA_NUMERO", FieldType::Float), columna("PA_TEXTO", FieldType::String, 30)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PA_RELACIO"), QStringLiteral("PA_FOLIO")}));
    // AR_FOLIO numbers the courses within the employee: employee 10 can have folios 1 and 2 while
    // employee 20 uses folio 1 again.
    catalog.add(
        tablaDef("ANTESCUR",
                 {columna("CB_CODIGO", FieldType::Integer, 0, true),
                  columna("AR_FOLIO", FieldType::SmallInt, 0, true), columna("AR_FECHA", FieldType::Date),
                  columna("AR_CURSO", FieldType::String, 40), columna("AR_LUGAR", FieldType::String, 40)},
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("AR_FOLIO")}));
    catalog.add(tablaDef(
        "ANTESPTO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AP_FOLIO", FieldType::SmallInt, 0, true),
         columna("AP_FEC_INI", FieldType::Date), columna("AP_FEC_FIN", FieldType::Date),
         columna("AP_EMPRESA", FieldType::String, 40), columna("AP_PUESTO", FieldType::String, 40)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("AP_FOLIO")}));
    catalog.add(tablaDef(
        "DOCUMENTO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("DO_TIPO", FieldType::String, 10, true),
         columna("DO_NOMBRE", FieldType::String, 60), columna("DO_BLOB", FieldType::Blob),
         columna("DO_EXT", FieldType::String, 10), columna("DO_OBSERVA", FieldType::String, 255)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("DO_TIPO")}));
    return catalog;
}

// One record family: its read and write operations, its table and rights entry.
struct PerFamilia
{
    const char *lee;
    const char *graba;
    // Has to match a table name in perCreaCatalogo, where both handlers look it up.
    const char *tabla;
    // Request member that carries the employee number in the read. It differs by family, iEmpleado
    // for the documents and EmpleadoNumero for the others. The write does not use it: there the
    // employee comes from the delta's CB_CODIGO.
    const char *miembroEmpleado;
    // Used twice: on the read's operation row together with DerechoConsulta, and in perGraba
    // together with the bits the delta needs.
    int derecho;
};

// The lambdas made in operaciones keep pointers to these entries, so the array needs static
// storage; as a plain local of a function it would leave them dangling.
const PerFamilia kPerFamilias[] = {
    {.lee = "GetEmpFoto",
     .graba = "GrabaEmpFoto",
     .tabla = "IMAGEN",
     .miembroEmpleado = "EmpleadoNumero",
     .derecho = PersonalesServidor::kDerechoImagenes},
    {.lee = "GetEmpParientes",
     .graba = "GrabaEmpParientes",
     .tabla = "PARIENTE",
     .miembroEmpleado = "EmpleadoNumero",
     .derecho = PersonalesServidor::kDerechoParientes},
    {.lee = "GetEmpAntesCur",
     .graba = "GrabaEmpAntesCur",
     .tabla = "ANTESCUR",
     .miembroEmpleado = "EmpleadoNumero",
     .derecho = PersonalesServidor::kDerechoAntesCur},
    {.lee = "GetEmpAntesPto",
     .graba = "GrabaEmpAntesPto",
     .tabla = "ANTESPTO",
     .miembroEmpleado = "EmpleadoNumero",
     .derecho = PersonalesServidor::kDerechoAntesPto},
    {.lee = "GetDocumentos",
     .graba = "GrabaDocumento",
     .tabla = "DOCUMENTO",
     .miembroEmpleado = "iEmpleado",
     .derecho = PersonalesServidor::kDerechoDocumentos},
};

// Turns the employee number of the request into an equality on CB_CODIGO and writes out the packet
// of readTable as it comes.
void perLee(ServerStorage &storage, const PerFamilia &f, OperationCall &call, JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    TableRead read;
    read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String(f.miembroEmpleado))}};
    read.operationName = call.operationName;
    DeltaRequest::writePacket(out, DataSetOperations::readTable(
                                       storage.empresaSoloLectura(call.empresa),
                                       PersonalesServidor::catalogo().table(QLatin1String(f.tabla)), read));
}

// Applies a client's delta to the family's table. The rights are checked before the writable
// connection is taken, and new rows are screened before the rest reaches DeltaRequest::apply.
void perGraba(ServerStorage &storage, RightsTable &rights, const PerFamilia &f, OperationCall &call,
              JsonWriter &out)
{
    const RequestReader r(call.request, call.operationName);
    PacketContent delta = DeltaRequest::delta(r);
    r.integer(QLatin1String("ErrorCount"));
    // The bits follow from the kinds of change in the delta, so a user who may add but not delete
    // is refused once it carries a deletion. When no bits are needed the rights are not consulted.
    const int bits = DataSetOperations::bitsNeeded(delta);
    if (bits != 0 && !rights.tieneDerecho(call.session->grupo, call.empresa, f.derecho, bits)) {
        throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a grabar estos registros")
                        .arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    const TableDef &tabla = PersonalesServidor::catalogo().table(QLatin1String(f.tabla));
    DeltaOptions options;
    options.database = call.empresa;
    const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
    DeltaRequest::writeReconcile(
        out,
        DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot s) -> QString {
                // Returning no text lets the row through; just the inserted rows go on to the
                // employee lookup.
                if (delta.status[s] != DeltaStatus::Inserted) {
                    return QString();
                }
                // A missing employee number counts as 0 and goes through the same lookup, so the
                // refusal then names employee #0.
                const int empleado = int(enteroDelPaquete(delta, fEmpleado, s).value_or(0));
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                         .isValid()) {
                    return QStringLiteral("No Existe el Empleado #%1").arg(empleado);
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                // parte is what remains of the delta after the rows refused above.
                return DeltaRequest::apply(db, PersonalesServidor::catalogo(), tabla, parte, options);
            }));
}

} // namespace

const TableCatalog &PersonalesServidor::catalogo()
{
    // Built on the first call and shared afterwards; C++ guards this initialisation against
    // concurrent first calls.
    static const TableCatalog catalog = perCreaCatalogo();
    return catalog;
}

// The returned rows hold plain pointers to storage and rights, so both must outlive them.
std::vector<OperationRow> PersonalesServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    std::vector<OperationRow> rows;
    for (const PerFamilia &f : kPerFamilias) {
        // Points at the entry in kPerFamilias itself, so it stays valid after this method returns.
        const PerFamilia *familia = &f;
        rows.push_back({QString::fromLatin1(f.lee), Acceso::ConDerecho, f.derecho, DerechoConsulta,
                        [almacen, familia](OperationCall &call, JsonWriter &out) {
                            perLee(*almacen, *familia, call, out);
                        },
                        true});
        // The writes check the bits of the changes they carry.
        rows.push_back({QString::fromLatin1(f.graba), Acceso::ConSesion, 0, 0,
                        [almacen, derechos, familia](OperationCall &call, JsonWriter &out) {
                            perGraba(*almacen, *derechos, *familia, call, out);
                        },
                        true});
    }
    // The employees to which images may be imported: every employee of the company.
    rows.push_back(
        {QStringLiteral("GetEmpleadosImagenes"), Acceso::ConDerecho, kDerechoImagenes, DerechoAlta,
         [almacen](OperationCall &call, JsonWriter &out) {
             // PRETTYNAME is computed by the query. COALESCE is needed because joining a NULL with
             // || makes the whole name NULL; with no CB_APE_MAT, surname A and name C give "A ,
             // C".
             TableDef def =
                 tablaDef("EMPLEADO",
                          {columna("CB_CODIGO", FieldType::Integer, 0, true),
                           columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false,
                                   QStringLiteral("CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                                  "CB_NOMBRES"),
                                   true)},
                          {QStringLiteral("CB_CODIGO")});
             // Neither equals nor filter is set, so the read covers the whole table.
             TableRead read;
             read.operationName = call.operationName;
             DeltaRequest::writePacket(
                 out, DataSetOperations::readTable(almacen->empresaSoloLectura(call.empresa), def, read));
         },
         true});
    rows.push_back(ListaVerificacion::operacion(storage, "CambioMasivoTurnoGetLista"));
    return rows;
}

} // namespace cardo
