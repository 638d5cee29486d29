/*
 * Binds the payroll operation names to process numbers and answers each call from a recorded run.
 * The table keeps one lambda per operation, and these lambdas share a single function that starts
 * the run, adds its message, ends it, reads it back and writes the answer. The list operation is
 * delegated to ListaVerificacion instead.
 */
#include "appserver/procesos_handlers.h"

#include "appserver/lista_verificacion.h"
#include "appserver/process_recorder.h"
#include "appserver/server_storage.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>

namespace cardo {

namespace {

DateTime procesosHandlersFecha(qint64 msecs)
{
    return DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(msecs));
}

// Records one run of the process and writes its result array.
void procesosHandlersRegistra(ServerStorage &storage, const OperationCall &call, int proceso,
                              JsonWriter &out)
{
    // Checked before the recorder is made, since the session is dereferenced below and the run is
    // stored under the company.
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    ProcessRecorder recorder(storage, call.empresa);
    const qint64 folio = recorder.inicia(proceso, call.session->usuario);
    recorder.agregaMensaje(folio, 0, QStringLiteral("Proceso registrado por el servidor"));
    recorder.termina(folio, ProcessStatus::epsOK);
    // Read back so that the status, times and message count in the answer are those of the stored
    // record.
    const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
    if (!registro) {
        throw Error(QStringLiteral("%1: no se registró el proceso").arg(call.operationName));
    }
    // The reader finds each value by position, so the twelve entries must keep their order. An
    // absent end time is answered with the start time.
    const OleVariant resultado = varArrayOf({
        OleVariant(int(folio)),
        OleVariant(int(registro->status)),
        OleVariant(proceso),
        OleVariant(0),
        OleVariant(0),
        OleVariant(0),
        OleVariant(procesosHandlersFecha(registro->inicio)),
        OleVariant(procesosHandlersFecha(registro->fin.value_or(registro->inicio))),
        OleVariant(0),
        OleVariant(0),
        OleVariant(int(registro->mensajes.size())),
        OleVariant(0),
    });
    oleVariantToJson(out, resultado);
}

} // namespace

ModuleTable ProcesosHandlers::tabla(ServerStorage &storage)
{
    ModuleTable table = ModuleTable::of(ServerModule::DCalcNomina);
    // The lambdas run after this function returns, so they copy this pointer; the storage must
    // outlive the table.
    ServerStorage *const almacen = &storage;
    const auto add = [&](const char *operation, int proceso) {
        table.operations.push_back({QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
                                    [almacen, proceso](OperationCall &call, JsonWriter &out) {
                                        procesosHandlersRegistra(*almacen, call, proceso, out);
                                    },
                                    true});
    };
    add("CalculaNomina", 17);
    add("CalculaPreNomina", 12);
    // Both retroactive operations record process 81, so the process number alone does not tell
    // them apart in the log.
    add("CalculaRetroactivo", 81);
    add("CalculaRetroactivoLista", 81);
    table.operations.push_back(ListaVerificacion::operacion(storage, "CalculaRetroactivoGetLista"));
    return table;
}

} // namespace cardo
