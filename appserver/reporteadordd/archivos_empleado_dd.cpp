/*
 * Answers the three file questions of a report run: an employee's photo, an employee's document
 * with its extension, and the company's templates folder. agregaOperaciones builds one handlers
 * object and adds an entry per question to the module's table, each with its access rule and the
 * method to run. A call opens the database of the call's company through the shared storage, looks
 * up by the values of the request and writes JSON straight to the writer. Nothing is kept between
 * calls.
 */
#include "appserver/reporteadordd/archivos_empleado_dd.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/table_catalog.h"

#include <memory>

namespace cardo {

namespace {

constexpr int kAedGlobalDirPlantillas = 61;
// The bit asked of the right for the photo and the document; an operation that needs only a
// session carries 0 instead.
constexpr int kAedBitConsulta = 1;

class ArchivosEmpleadoHandlers final
{
public:
    explicit ArchivosEmpleadoHandlers(ServerStorage &storage)
        : m_storage(storage)
    {}

    // The photo in CampoBlob; no row when the employee has none of that kind.
    void getFoto(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The client sees the field as CampoBlob while the table's column is IM_BLOB, so a change
        // to either name belongs in this definition.
        TableDef def =
            tablaDef("IMAGEN",
                     {columna("CB_CODIGO", FieldType::Integer, 0, true),
                      columna("IM_TIPO", FieldType::String, 6, true),
                      columna("CampoBlob", FieldType::Blob, 0, false, QStringLiteral("IM_BLOB"), true)},
                     {QStringLiteral("CB_CODIGO"), QStringLiteral("IM_TIPO")});
        TableRead read;
        // The two values cover the whole key, employee and kind. The kind loses its outer spaces
        // before it is compared.
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))},
                       {QStringLiteral("IM_TIPO"), r.text(QLatin1String("Tipo")).trimmed()}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresa(call.empresa), def, read));
    }

    // The document in DO_BLOB, and its extension in "Extension" (empty when there is none).
    void getDocumento(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QString tipo = r.text(QLatin1String("Tipo")).trimmed();
        // The value is read and dropped: the extension in the answer comes from DO_EXT, not from
        // the request.
        r.text(QLatin1String("Extension"));
        TableDef def =
            tablaDef("DOCUMENTO",
                     {columna("CB_CODIGO", FieldType::Integer, 0, true),
                      columna("DO_TIPO", FieldType::String, 10, true), columna("DO_BLOB", FieldType::Blob),
                      columna("DO_EXT", FieldType::String, 10)},
                     {QStringLiteral("CB_CODIGO"), QStringLiteral("DO_TIPO")});
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}, {QStringLiteral("DO_TIPO"), tipo}};
        read.operationName = call.operationName;
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // A query of its own, because the extension also goes back as plain text beside the
        // packet. Without a row the value is invalid and the answer carries an empty string.
        const QVariant extension =
            sqlScalar(db, QStringLiteral("SELECT DO_EXT FROM DOCUMENTO WHERE CB_CODIGO = ? AND DO_TIPO = ?"),
                      {empleado, tipo});
        // The packet becomes the value of "Result", so the name goes right before it and the
        // object stays open until "Extension" is written.
        out.beginObject().name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, def, read));
        out.name(QLatin1String("Extension"))
            .string(extension.isValid() ? extension.toString().trimmed() : QString());
        out.endObject();
    }

    void directorioPlantillas(OperationCall &call, JsonWriter &out)
    {
        const QVariant carpeta = sqlScalar(
            m_storage.empresa(call.empresa),
            QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"), {kAedGlobalDirPlantillas});
        out.beginObject()
            .name(QLatin1String("Result"))
            .string(carpeta.isValid() ? carpeta.toString().trimmed() : QString())
            .endObject();
    }

private:
    ServerStorage &m_storage;
};

} // namespace

void ArchivosEmpleadoDD::agregaOperaciones(ModuleTable &table, ServerStorage &storage)
{
    // Each stored lambda holds a copy of this pointer, so the handlers live as long as the table's
    // entries. They hold the storage by reference only, so it has to outlive the table.
    const auto handlers = std::make_shared<ArchivosEmpleadoHandlers>(storage);
    using H = ArchivosEmpleadoHandlers;
    const auto add = [&](const char *operation, Acceso acceso, int derecho,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), acceso, derecho,
             acceso == Acceso::ConDerecho ? kAedBitConsulta : 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetFoto", Acceso::ConDerecho, kDerechoImagenes, &H::getFoto);
    add("GetDocumento", Acceso::ConDerecho, kDerechoDocumentos, &H::getDocumento);
    add("DirectorioPlantillas", Acceso::ConSesion, 0, &H::directorioPlantillas);
}

} // namespace cardo
