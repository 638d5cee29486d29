/*
 * Sends each global settings operation to the server and turns the reply into the caller's value.
 * An operation opens its own DMBaseAPI client, passes a descriptor with the arguments in the order
 * of its members, and decodes with the function that suits the descriptor's reply shape. The class
 * declares no fields: the read that reuses an earlier reply keeps it in an object that the caller
 * owns.
 */
#include "server_api/global/api_cliente_global.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/global/global_operations.h"

namespace cardo {

// The instance is built on the first call, and C++ guarantees a single construction even when
// threads race for it.
APIClienteGlobal &APIClienteGlobal::getSingleton()
{
    static APIClienteGlobal facade;
    return facade;
}

OleVariant APIClienteGlobal::getGlobales(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeVariantArray(callOperation(client, kGlobalGetGlobales, {empresa}), varOleStr);
}

OleVariant APIClienteGlobal::getGlobales(const OleVariant &empresa, GlobalesLeidos &anterior) const
{
    DMBaseAPI client(module());
    // Takes the raw reply so that it can be compared before any decoding. The isEmpty test keeps a
    // new GlobalesLeidos from counting as a match.
    QByteArray respuesta = postOperation(client, kGlobalGetGlobales, {empresa});
    if (!anterior.respuesta.isEmpty() && respuesta == anterior.respuesta) {
        return anterior.valores;
    }
    // Cleared before decoding: if that throws, no old pair is left behind. The bytes are moved in
    // only after they have been decoded.
    anterior = {};
    OleVariant valores =
        decodeVariantArray(openOperationReply(client, kGlobalGetGlobales, respuesta), varOleStr);
    anterior = {std::move(respuesta), valores};
    return valores;
}

OleVariant APIClienteGlobal::grabaGlobales(const OleVariant &empresa, const OleVariant &oDelta,
                                           bool lActualizaDiccion, int &errorCount) const
{
    DMBaseAPI client(module());
    const WriteResult written =
        decodeWriteReply(callOperation(client, kGlobalGrabaGlobales, {empresa, oDelta, lActualizaDiccion}));
    // Reached only when the reply was decoded, so a failed call leaves the caller's count as it
    // was.
    errorCount = written.errorCount;
    return written.reconcile;
}

OleVariant APIClienteGlobal::getFechaLimite(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kGlobalGetFechaLimite, {empresa}));
}

bool APIClienteGlobal::setFechaLimite(const OleVariant &empresa, DateTime fecha) const
{
    DMBaseAPI client(module());
    return decodeBooleanMember(callOperation(client, kGlobalSetFechaLimite, {empresa, fecha}), "Response");
}

OleVariant APIClienteGlobal::grabaDescripcionesGV(const OleVariant &empresa, const OleVariant &oDelta,
                                                  bool lActualizaDiccion, int &errorCount) const
{
    DMBaseAPI client(module());
    const WriteResult written = decodeWriteReply(
        callOperation(client, kGlobalGrabaDescripcionesGV, {empresa, oDelta, lActualizaDiccion}));
    errorCount = written.errorCount;
    return written.reconcile;
}

OleVariant APIClienteGlobal::getDescripcionesGV(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeMatrix(callOperation(client, kGlobalGetDescripcionesGV, {empresa}));
}

} // namespace cardo
