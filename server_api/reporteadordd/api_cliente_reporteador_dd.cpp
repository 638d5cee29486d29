#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"

namespace cardo {

namespace {

// The writes: the delta out with the counter, "ErrorCount" and the reconcile packet back.
OleVariant rddWrite(const OperationReply &opened, int &errorCount)
{
    const ReplyMembers reply(opened);
    return resultadoGrabacion(reply, errorCount);
}

// The report writes read the report's number between the two.
OleVariant rddWriteReport(const OperationReply &opened, int &errorCount, int &iReporte)
{
    const ReplyMembers reply(opened);
    errorCount = reply.integer("ErrorCount");
    iReporte = reply.integer("iReporte");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

} // namespace

APIClienteReporteadorDD &APIClienteReporteadorDD::getSingleton()
{
    static APIClienteReporteadorDD facade;
    return facade;
}

// ---- Reading operations and actions ----

OleVariant APIClienteReporteadorDD::getListaFunciones(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetListaFunciones, {empresa}));
}

OleVariant APIClienteReporteadorDD::getListaGlobal(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetListaGlobal, {empresa}));
}

OleVariant APIClienteReporteadorDD::getDiccionario(const OleVariant &empresa, bool lverConfidencial,
                                                   const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kReporteadorDDGetDiccionario, {empresa, lverConfidencial, filtro}));
}

OleVariant APIClienteReporteadorDD::getListaClasifi(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetListaClasifi, {empresa}));
}

OleVariant APIClienteReporteadorDD::getTablasPorClasifi(const OleVariant &empresa, int clasifi) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetTablasPorClasifi, {empresa, clasifi}));
}

OleVariant APIClienteReporteadorDD::getRelaciones(const OleVariant &empresa, int entidad) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetRelaciones, {empresa, entidad}));
}

OleVariant APIClienteReporteadorDD::camposPorTabla(const OleVariant &empresa, int entidad) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDCamposPorTabla, {empresa, entidad}));
}

OleVariant APIClienteReporteadorDD::getDerechosClasifi(const OleVariant &empresa, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetDerechosClasifi, {empresa, grupo}));
}

OleVariant APIClienteReporteadorDD::getDatosDefault(const OleVariant &empresa, int entidad) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetDatosDefault, {empresa, entidad}));
}

OleVariant APIClienteReporteadorDD::getDerechosEntidades(const OleVariant &empresa, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetDerechosEntidades, {empresa, grupo}));
}

OleVariant APIClienteReporteadorDD::getListasFijas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetListasFijas, {empresa}));
}

OleVariant APIClienteReporteadorDD::entidadesPorModulo(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDEntidadesPorModulo, {empresa}));
}

OleVariant APIClienteReporteadorDD::getModulos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetModulos, {empresa}));
}

OleVariant APIClienteReporteadorDD::getListasFijasValores(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetListasFijasValores, {empresa}));
}

OleVariant APIClienteReporteadorDD::getEntidades(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetEntidades, {empresa}));
}

OleVariant APIClienteReporteadorDD::getReportes(const OleVariant &empresa, int iClasifActivo, int iFavoritos,
                                                int iSuscripciones, const QString &sClasificaciones,
                                                bool lverConfidencial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(
        client, kReporteadorDDGetReportes,
        {empresa, iClasifActivo, iFavoritos, iSuscripciones, sClasificaciones, lverConfidencial}));
}

OleVariant APIClienteReporteadorDD::getLookUpReportes(const OleVariant &empresa, bool lverConfidencial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kReporteadorDDGetLookUpReportes, {empresa, lverConfidencial}));
}

OleVariant APIClienteReporteadorDD::getEscogeReporte(const OleVariant &empresa, int entidad, int tipo,
                                                     bool lverConfidencial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kReporteadorDDGetEscogeReporte, {empresa, entidad, tipo, lverConfidencial}));
}

OleVariant APIClienteReporteadorDD::campoRepFiltros(const OleVariant &empresa, int reporte) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDCampoRepFiltros, {empresa, reporte}));
}

OleVariant APIClienteReporteadorDD::borraReporte(const OleVariant &empresa, int iReporte) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDBorraReporte, {empresa, iReporte}));
}

OleVariant APIClienteReporteadorDD::borraFavoritos(const OleVariant &empresa, int iReporte) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDBorraFavoritos, {empresa, iReporte}));
}

OleVariant APIClienteReporteadorDD::getPlantilla(const QString &nombre) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetPlantilla, {nombre}));
}

OleVariant APIClienteReporteadorDD::getFoto(const OleVariant &empresa, int empleado,
                                            const QString &tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kReporteadorDDGetFoto, {empresa, empleado, tipo}));
}

OleVariant APIClienteReporteadorDD::getReportesTodos(const OleVariant &empresa,
                                                     const QString &sClasificaciones,
                                                     bool lVerConfidencial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kReporteadorDDGetReportesTodos, {empresa, sClasificaciones, lVerConfidencial}));
}

// ---- Writing operations ----

OleVariant APIClienteReporteadorDD::grabaDiccion(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    return rddWrite(callOperation(client, kReporteadorDDGrabaDiccion, {empresa, oDelta, errorCount}),
                    errorCount);
}

OleVariant APIClienteReporteadorDD::grabaAccesosEntidad(const OleVariant &empresa, int grupo,
                                                        const OleVariant &delta, int &errorCount) const
{
    DMBaseAPI client(module());
    return rddWrite(
        callOperation(client, kReporteadorDDGrabaAccesosEntidad, {empresa, grupo, delta, errorCount}),
        errorCount);
}

OleVariant APIClienteReporteadorDD::grabaAccesosClasifi(const OleVariant &empresa, int grupo,
                                                        const OleVariant &delta, int &errorCount) const
{
    DMBaseAPI client(module());
    return rddWrite(
        callOperation(client, kReporteadorDDGrabaAccesosClasifi, {empresa, grupo, delta, errorCount}),
        errorCount);
}

OleVariant APIClienteReporteadorDD::grabaReporte(const OleVariant &empresa, const OleVariant &oDelta,
                                                 const OleVariant &oCampoRep, int &errorCount,
                                                 int &iReporte) const
{
    DMBaseAPI client(module());
    return rddWriteReport(
        callOperation(client, kReporteadorDDGrabaReporte, {empresa, oDelta, oCampoRep, errorCount, iReporte}),
        errorCount, iReporte);
}

OleVariant APIClienteReporteadorDD::grabaPoliza(const OleVariant &empresa, const OleVariant &delta,
                                                const OleVariant &campoRep, int &errorCount,
                                                int &iReporte) const
{
    DMBaseAPI client(module());
    return rddWriteReport(
        callOperation(client, kReporteadorDDGrabaPoliza, {empresa, delta, campoRep, errorCount, iReporte}),
        errorCount, iReporte);
}

// ---- Other operations ----

bool APIClienteReporteadorDD::pruebaFormula(const OleVariant &empresa, const OleVariant &parametros,
                                            QString &formula, int entidad, const OleVariant &paramsRep) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kReporteadorDDPruebaFormula,
                                           {empresa, parametros, formula, entidad, paramsRep}));
    formula = reply.text("Formula");
    return reply.boolean("Result");
}

OleVariant APIClienteReporteadorDD::getTablaGenerica(const OleVariant &empresa, int entidad,
                                                     QString &sDatosLookup) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDGetTablaGenerica, {empresa, entidad, sDatosLookup}));
    sDatosLookup = reply.text("sDatosLookup");
    return reply.variant("Result");
}

OleVariant APIClienteReporteadorDD::getEditReportes(const OleVariant &empresa, int iReporte,
                                                    OleVariant &campoRep) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDGetEditReportes, {empresa, iReporte, campoRep}));
    campoRep = reply.variant("CampoRep");
    return reply.variant("Result");
}

int APIClienteReporteadorDD::agregaFavoritos(const OleVariant &empresa, int iReporte) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kReporteadorDDAgregaFavoritos, {empresa, iReporte}));
    return reply.integer("Result");
}

OleVariant APIClienteReporteadorDD::generaSQL(const OleVariant &empresa, OleVariant &agenteSQL,
                                              OleVariant &parametros, QString &error) const
{
    error.clear();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDGeneraSQL, {empresa, agenteSQL, parametros, error}));
    agenteSQL = reply.variant("AgenteSQL");
    parametros = reply.variant("Parametros");
    error = reply.text("Error");
    return reply.variant("Result");
}

bool APIClienteReporteadorDD::evaluaParam(const OleVariant &empresa, OleVariant &agenteSQL,
                                          const OleVariant &parametros, QString &error) const
{
    error.clear();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDEvaluaParam, {empresa, agenteSQL, parametros, error}));
    error = reply.text("Error");
    const bool evaluated = reply.boolean("Result");
    agenteSQL = reply.variant("AgenteSQL");
    return evaluated;
}

QString APIClienteReporteadorDD::directorioPlantillas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kReporteadorDDDirectorioPlantillas, {empresa}));
    return reply.text("Result");
}

bool APIClienteReporteadorDD::sqlValido(const OleVariant &empresa, const QString &formula, int entidad,
                                        QString &msgError) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDSQLValido, {empresa, formula, entidad, msgError}));
    msgError = reply.text("MsgError");
    return reply.boolean("Result");
}

OleVariant APIClienteReporteadorDD::getDocumento(const OleVariant &empresa, int empleado, const QString &tipo,
                                                 QString &extension) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kReporteadorDDGetDocumento, {empresa, empleado, tipo, extension}));
    extension = reply.text("Extension");
    return reply.variant("Result");
}

} // namespace cardo
