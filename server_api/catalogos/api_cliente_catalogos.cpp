/*
 * Implements the catalogue facade: each method sends one operation to the server module through a
 * DMBaseAPI of its own and decodes the reply. Plain reads return what decodeFunctionValue makes of
 * the answer. Saves send a delta with the caller's error count; those with one count and one
 * packet finish in resultadoGrabacion, while those with more outputs read each member by name and
 * then pass every count with its packet to compruebaGrabacion. Parameters that are outputs only
 * are emptied before the request, and var parameters are sent with their current value and
 * replaced from the reply.
 */
#include "server_api/catalogos/api_cliente_catalogos.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/catalogos/catalogos_operations.h"

namespace cardo {

// The static is constructed by the first caller, once even under concurrent first calls, and the
// reference stays valid until the program exits.
APIClienteCatalogos &APIClienteCatalogos::getSingleton()
{
    static APIClienteCatalogos facade;
    return facade;
}

// The pattern of every read that needs the company alone. The client is a local, so it is
// destroyed on return and also when the call or the decoding throws; nothing is cached, and
// calling again asks the server again.
OleVariant APIClienteCatalogos::getPuestos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPuestos, {empresa}));
}

OleVariant APIClienteCatalogos::getTurnos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTurnos, {empresa}));
}

OleVariant APIClienteCatalogos::getCursos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCursos, {empresa}));
}

OleVariant APIClienteCatalogos::getCalendario(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCalendario, {empresa}));
}

OleVariant APIClienteCatalogos::getClasifi(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetClasifi, {empresa}));
}

OleVariant APIClienteCatalogos::getCondiciones(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCondiciones, {empresa}));
}

OleVariant APIClienteCatalogos::getContratos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetContratos, {empresa}));
}

OleVariant APIClienteCatalogos::getEventos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetEventos, {empresa}));
}

// The value list has no names, so position alone ties sTurnoFestivo and iVigencia to the members
// of the request. Keep the order when a parameter is added.
OleVariant APIClienteCatalogos::getFestTurno(const OleVariant &empresa, const QString &sTurnoFestivo,
                                             int iVigencia) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetFestTurno, {empresa, sTurnoFestivo, iVigencia}));
}

OleVariant APIClienteCatalogos::getFolios(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetFolios, {empresa}));
}

OleVariant APIClienteCatalogos::getHorarios(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetHorarios, {empresa}));
}

OleVariant APIClienteCatalogos::getNomParam(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetNomParam, {empresa}));
}

OleVariant APIClienteCatalogos::getRPatron(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetRPatron, {empresa}));
}

OleVariant APIClienteCatalogos::getInvitadores(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetInvitadores, {empresa}));
}

OleVariant APIClienteCatalogos::getReglas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetReglas, {empresa}));
}

OleVariant APIClienteCatalogos::getPrestaciones(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPrestaciones, {empresa}));
}

// Year and type are both integers, so exchanging them compiles without a warning.
// getPeriodos(empresa, 2024, 1) sends 2024 and then 1, and neither value is checked here.
OleVariant APIClienteCatalogos::getPeriodos(const OleVariant &empresa, int iYear, int iTipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPeriodos, {empresa, iYear, iTipo}));
}

OleVariant APIClienteCatalogos::getOtrasPer(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetOtrasPer, {empresa}));
}

OleVariant APIClienteCatalogos::getMaestros(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetMaestros, {empresa}));
}

// The flag goes before the code here, whereas getMatrizCertifica takes the code first and its flag
// last.
OleVariant APIClienteCatalogos::getMatriz(const OleVariant &empresa, bool lCurso,
                                          const QString &sCodigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetMatriz, {empresa, lCurso, sCodigo}));
}

// lCurso is sent again with the changes, because the delta is passed on unread and this method
// can't tell from it which of the two views it belongs to.
OleVariant APIClienteCatalogos::grabaMatriz(const OleVariant &empresa, bool lCurso, const OleVariant &oDelta,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaMatriz, {empresa, lCurso, oDelta, errorCount}));
    // errorCount is passed by reference and receives the count of the reply. This short form fits
    // a save whose only outputs are that count and the returned packet.
    return resultadoGrabacion(reply, errorCount);
}

// One method saves several catalogues, and iCatalogo tells the server which one. The number is
// passed on as given, so it has to match the catalogue that the delta was made from; no check here
// would notice a mismatch.
OleVariant APIClienteCatalogos::grabaCatalogo(const OleVariant &empresa, int iCatalogo,
                                              const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCatalogo, {empresa, iCatalogo, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getTools(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTools, {empresa}));
}

OleVariant APIClienteCatalogos::getPercepFijas(const OleVariant &empresa, const QString &sCodigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPercepFijas, {empresa, sCodigo}));
}

// The code follows the delta here, while grabaCatalogo and grabaMatriz put their selector before
// it. The value list keeps the order of the parameters, with the count last.
OleVariant APIClienteCatalogos::grabaPercepFijas(const OleVariant &empresa, const OleVariant &oDelta,
                                                 const QString &sCodigo, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaPercepFijas, {empresa, oDelta, sCodigo, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getHerramientas(const OleVariant &empresa, const QString &sCodigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetHerramientas, {empresa, sCodigo}));
}

OleVariant APIClienteCatalogos::grabaHerramientas(const OleVariant &empresa, const OleVariant &oDelta,
                                                  const QString &sCodigo, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaHerramientas, {empresa, oDelta, sCodigo, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The two dates have the same type and are sent as given: they are neither compared nor swapped,
// so a start later than the end reaches the server unchanged.
OleVariant APIClienteCatalogos::getSesiones(const OleVariant &empresa, const QString &sCodigo,
                                            DateTime dFechaIni, DateTime dFechaFin, int iFolio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetSesiones, {empresa, sCodigo, dFechaIni, dFechaFin, iFolio}));
}

// Saves two deltas in one request and returns two outcomes. errorCount belongs to oDelta and the
// returned packet; errorKCCount belongs to oKCDelta and the packet in valor. iFolio goes out with
// the caller's value and comes back with the server's, while iOperacion is only sent.
OleVariant APIClienteCatalogos::grabaSesiones(const OleVariant &empresa, const OleVariant &oDelta,
                                              const OleVariant &oKCDelta, int &iFolio, int iOperacion,
                                              int &errorCount, int &errorKCCount, OleVariant &valor) const
{
    // Clears what an earlier save left in valor, so that it isn't sent. valor must be a different
    // object from empresa, oDelta and oKCDelta: these are references, and reusing the variable of
    // oKCDelta would empty that delta before it is sent.
    valor = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaSesiones,
                      {empresa, oDelta, oKCDelta, iFolio, iOperacion, errorCount, errorKCCount, valor}));
    // All members are read into the caller's variables before either check runs. A check that
    // throws therefore leaves the new folio, both counts and valor visible to the caller, though
    // the returned packet is lost.
    iFolio = reply.integer("iFolio");
    errorCount = reply.integer("ErrorCount");
    errorKCCount = reply.integer("ErrorKCCount");
    valor = reply.variant("Valor");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    // The second count is checked against its own packet. With errorCount 0 and errorKCCount 2 it
    // is valor that has to account for the 2, so checking against resultado would look at the
    // wrong save.
    compruebaGrabacion(errorKCCount, valor);
    return resultado;
}

// The session is named by an integer, passed on without a range check; zero or a negative number
// is sent like any other.
OleVariant APIClienteCatalogos::getHisCursos(const OleVariant &empresa, int iSesion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetHisCursos, {empresa, iSesion}));
}

OleVariant APIClienteCatalogos::getAccReglas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetAccReglas, {empresa}));
}

OleVariant APIClienteCatalogos::getAulas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetAulas, {empresa}));
}

OleVariant APIClienteCatalogos::getPrerequisitosCurso(const OleVariant &empresa,
                                                      const QString &sPrerequisitosCurso) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetPrerequisitosCurso, {empresa, sPrerequisitosCurso}));
}

OleVariant APIClienteCatalogos::getCertificaciones(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCertificaciones, {empresa}));
}

OleVariant APIClienteCatalogos::getTiposPoliza(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTiposPoliza, {empresa}));
}

OleVariant APIClienteCatalogos::getTPeriodos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTPeriodos, {empresa}));
}

OleVariant APIClienteCatalogos::getProvCap(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetProvCap, {empresa}));
}

// This save has an operation of its own, so no catalogue number is passed as in grabaCatalogo.
OleVariant APIClienteCatalogos::grabaMaestros(const OleVariant &empresa, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosGrabaMaestros, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getRSocial(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetRSocial, {empresa}));
}

// Like grabaMatriz, it sends the flag before the delta, because the delta is not examined here to
// learn which side of the matrix it changes.
OleVariant APIClienteCatalogos::grabaMatrizCetifica(const OleVariant &empresa, bool lCertificacion,
                                                    const OleVariant &delta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaMatrizCetifica, {empresa, lCertificacion, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// lMatriz comes last, after the code. The order differs from getMatriz, so a call can't be copied
// from one to the other by changing the name alone.
OleVariant APIClienteCatalogos::getMatrizCertifica(const OleVariant &empresa, const QString &sCodigo,
                                                   bool lMatriz) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetMatrizCertifica, {empresa, sCodigo, lMatriz}));
}

OleVariant APIClienteCatalogos::getHistRev(const OleVariant &empresa, const QString &sCodigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetHistRev, {empresa, sCodigo}));
}

// Saves a main delta and a second one, oDeltaH, in a single request. The H parameters belong
// together: errorCountH counts for oDeltaH and oHResult carries its packet, while errorCount goes
// with the returned one.
OleVariant APIClienteCatalogos::grabaCursos(const OleVariant &empresa, const OleVariant &oDelta,
                                            const OleVariant &oDeltaH, int &errorCount, int &errorCountH,
                                            OleVariant &oHResult) const
{
    // Emptied first, so the request carries an empty variant and a call that throws leaves no
    // packet of an earlier save behind. Don't pass the same variable as oDeltaH, which would be
    // emptied before it is sent.
    oHResult = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosGrabaCursos,
                                           {empresa, oDelta, oDeltaH, errorCount, errorCountH, oHResult}));
    // The outputs are assigned before the checks, so a caller that catches an exception from a
    // check can still read both counts and oHResult.
    errorCount = reply.integer("ErrorCount");
    errorCountH = reply.integer("ErrorCountH");
    oHResult = reply.variant("oHResult");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    // Runs only when the first check returns. If that one throws, the second pair has been handed
    // to the caller but not checked.
    compruebaGrabacion(errorCountH, oHResult);
    return resultado;
}

OleVariant APIClienteCatalogos::getReglasPrestamo(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetReglasPrestamo, {empresa}));
}

// The code is an integer here, unlike the text codes that most other lookups of this class take.
OleVariant APIClienteCatalogos::getPrestamoPorRegla(const OleVariant &empresa, int codigo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPrestamoPorRegla, {empresa, codigo}));
}

OleVariant APIClienteCatalogos::getEstablecimientos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetEstablecimientos, {empresa}));
}

OleVariant APIClienteCatalogos::grabaEstablecimientos(const OleVariant &empresa, const OleVariant &delta,
                                                      int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaEstablecimientos, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getTiposPension(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTiposPension, {empresa}));
}

// One request fetches two packets: the main one is returned and the second is stored in vigencias.
OleVariant APIClienteCatalogos::getSeguroGastosMedicos(const OleVariant &empresa, OleVariant &vigencias) const
{
    // The request has a place for this output, so it is sent empty and not with the caller's old
    // contents. If the call throws, vigencias stays empty, and stale rows can't be taken for new
    // ones.
    vigencias = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosGetSeguroGastosMedicos, {empresa, vigencias}));
    // Replaced before Result is read; should that second read throw, the caller already holds the
    // new vigencias without a main packet.
    vigencias = reply.variant("Vigencias");
    return reply.variant("Result");
}

OleVariant APIClienteCatalogos::grabaVigencias(const OleVariant &empresa, const OleVariant &delta,
                                               int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosGrabaVigencias, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getCosteoCriterios(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCosteoCriterios, {empresa}));
}

OleVariant APIClienteCatalogos::getCosteoGrupos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCosteoGrupos, {empresa}));
}

OleVariant APIClienteCatalogos::getCosteoCriteriosGrupos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCosteoCriteriosGrupos, {empresa}));
}

// The group is text and the criterion a number, sent in that order after the company. Neither is
// looked up or checked before the request.
OleVariant APIClienteCatalogos::getCosteoConceptosDisponibles(const OleVariant &empresa, const QString &grupo,
                                                              int criterio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetCosteoConceptosDisponibles, {empresa, grupo, criterio}));
}

// Works like getSeguroGastosMedicos: the returned packet and costos come from the same reply, so
// the two belong to one call and should be used together.
OleVariant APIClienteCatalogos::getTablasAmortizacion(const OleVariant &empresa, OleVariant &costos) const
{
    // costos must not be the variable that holds empresa, since it is emptied before empresa is
    // copied into the request.
    costos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosGetTablasAmortizacion, {empresa, costos}));
    costos = reply.variant("Costos");
    return reply.variant("Result");
}

OleVariant APIClienteCatalogos::grabaCostosTablaAmort(const OleVariant &empresa, const OleVariant &delta,
                                                      int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCostosTablaAmort, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteCatalogos::getConceptos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetConceptos, {empresa}));
}

OleVariant APIClienteCatalogos::getGruposConceptos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetGruposConceptos, {empresa}));
}

OleVariant APIClienteCatalogos::getTiposSAT(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetTiposSAT, {empresa}));
}

// Although it changes data, this call has no delta and no error count. Its outcome is the decoded
// function value, so none of the save checks run and the caller has to look at what is returned.
// tipo and numero are both integers; their order is the only thing that tells them apart.
OleVariant APIClienteCatalogos::setPrioridadConceptoNomina(const OleVariant &empresa, int tipo,
                                                           int numero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosSetPrioridadConceptoNomina, {empresa, tipo, numero}));
}

OleVariant APIClienteCatalogos::getConceptosBasico(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetConceptosBasico, {empresa}));
}

// Asks for a single concept by its number. getConceptoRedizaDetalle and
// getConceptoSeguridadDetalle take the same arguments but send other operations, so choosing the
// wrong one of the three compiles and still sends a valid-looking request.
OleVariant APIClienteCatalogos::getConceptoDetalle(const OleVariant &empresa, int iNumeroConcepto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetConceptoDetalle, {empresa, iNumeroConcepto}));
}

OleVariant APIClienteCatalogos::getConceptosRedizaBasico(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetConceptosRedizaBasico, {empresa}));
}

OleVariant APIClienteCatalogos::getConceptosSeguridadBasico(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetConceptosSeguridadBasico, {empresa}));
}

OleVariant APIClienteCatalogos::getConceptoRedizaDetalle(const OleVariant &empresa, int iNumeroConcepto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetConceptoRedizaDetalle, {empresa, iNumeroConcepto}));
}

OleVariant APIClienteCatalogos::getConceptoSeguridadDetalle(const OleVariant &empresa,
                                                            int iNumeroConcepto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kCatalogosGetConceptoSeguridadDetalle, {empresa, iNumeroConcepto}));
}

// Uses ReplyMembers because it needs a bool and not a variant. The answer is whatever Result
// holds: no default is supplied here, and the method does not turn an exception into false.
bool APIClienteCatalogos::validaConceptoCalculado(const OleVariant &empresa, int iCodigo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kCatalogosValidaConceptoCalculado, {empresa, iCodigo}));
    return reply.boolean("Result");
}

// Hands back the text of Result exactly as it is read. It draws no verdict from it, so the caller
// decides whether the text allows the condition to be used.
QString APIClienteCatalogos::validarCondicionEnConceptos(const OleVariant &empresa,
                                                         const QString &codigoCondicion) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosValidarCondicionEnConceptos, {empresa, codigoCondicion}));
    return reply.text("Result");
}

OleVariant APIClienteCatalogos::getIdentidades(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetIdentidades, {empresa}));
}

OleVariant APIClienteCatalogos::getVistaIdentidades(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetVistaIdentidades, {empresa}));
}

OleVariant APIClienteCatalogos::getIdentidadesExento(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetIdentidadesExento, {empresa}));
}

OleVariant APIClienteCatalogos::getIdentidadesTimbrado(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetIdentidadesTimbrado, {empresa}));
}

// The concept number narrows the lookup and is sent even when it is 0; there is no special case
// here that leaves it out.
OleVariant APIClienteCatalogos::getIdentidadesLookup(const OleVariant &empresa, int concepto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetIdentidadesLookup, {empresa, concepto}));
}

OleVariant APIClienteCatalogos::getSeccionesPerfil(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetSeccionesPerfil, {empresa}));
}

OleVariant APIClienteCatalogos::getCamposPerfil(const OleVariant &empresa, const QString &sSeccion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetCamposPerfil, {empresa, sSeccion}));
}

// Saves a delta and also exchanges a folio: iFolio is sent with the caller's value and replaced by
// the one in the reply. resultadoGrabacion returns only the count and the packet, so the members
// are read one by one here.
OleVariant APIClienteCatalogos::grabaSeccion(const OleVariant &empresa, const OleVariant &oDelta,
                                             int &errorCount, int &iFolio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaSeccion, {empresa, oDelta, errorCount, iFolio}));
    errorCount = reply.integer("ErrorCount");
    // Assigned before the check, so the caller has the server's folio even when the check throws.
    // A caller that needs its old number after a failure must keep a copy.
    iFolio = reply.integer("iFolio");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// Takes the same outputs in the same order as grabaSeccion; the two differ in the operation sent,
// so a change to how the folio is handled belongs in both.
OleVariant APIClienteCatalogos::grabaCamposPerfil(const OleVariant &empresa, const OleVariant &oDelta,
                                                  int &errorCount, int &iFolio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCamposPerfil, {empresa, oDelta, errorCount, iFolio}));
    errorCount = reply.integer("ErrorCount");
    iFolio = reply.integer("iFolio");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// Sends a move as two positions, the current one first: from position 5 to 2 is iActual 5 and
// iNuevo 2. Exchanging them compiles and asks for the opposite move. Both codes are always sent,
// whichever catalogue iCatalogo names, and the outcome is a plain function value without an error
// count.
OleVariant APIClienteCatalogos::cambiaOrden(const OleVariant &empresa, int iCatalogo, int iActual, int iNuevo,
                                            const QString &sCodigo, const QString &sClasifi) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosCambiaOrden,
                                             {empresa, iCatalogo, iActual, iNuevo, sCodigo, sClasifi}));
}

OleVariant APIClienteCatalogos::getPerfilesPuesto(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPerfilesPuesto, {empresa}));
}

OleVariant APIClienteCatalogos::getPerfiles(const OleVariant &empresa, const QString &sPuesto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetPerfiles, {empresa, sPuesto}));
}

// The source comes first and the destination second. Both are text, so a swap isn't caught by the
// compiler and would ask the server to copy the other way.
OleVariant APIClienteCatalogos::copiarPerfil(const OleVariant &empresa, const QString &sFuente,
                                             const QString &sDestino) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosCopiarPerfil, {empresa, sFuente, sDestino}));
}

OleVariant APIClienteCatalogos::getDescPerfil(const OleVariant &empresa, const QString &sPuesto) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetDescPerfil, {empresa, sPuesto}));
}

// sCampos travels between the delta and the count. iOrden is a var parameter like the folio of
// grabaSeccion: the caller's value goes out and the reply's value replaces it.
OleVariant APIClienteCatalogos::grabaDescPerfil(const OleVariant &empresa, const OleVariant &oDelta,
                                                const QString &sCampos, int &errorCount, int &iOrden) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaDescPerfil, {empresa, oDelta, sCampos, errorCount, iOrden}));
    errorCount = reply.integer("ErrorCount");
    iOrden = reply.integer("iOrden");
    OleVariant resultado = reply.variant("Result");
    // The check comes after iOrden has been stored, and resultado is returned only when it passes.
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

OleVariant APIClienteCatalogos::getValPlantilla(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValPlantilla, {empresa}));
}

OleVariant APIClienteCatalogos::getValFactores(const OleVariant &empresa, int iPlantilla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValFactores, {empresa, iPlantilla}));
}

OleVariant APIClienteCatalogos::getValSubFactores(const OleVariant &empresa, int iPlantilla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValSubFactores, {empresa, iPlantilla}));
}

// Levels are addressed by two integers, the template and then the order within it.
// getValNiveles(empresa, 3, 1) asks for template 3, order 1; the reverse would ask for template 1,
// order 3.
OleVariant APIClienteCatalogos::getValNiveles(const OleVariant &empresa, int iPlantilla, int iOrden) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValNiveles, {empresa, iPlantilla, iOrden}));
}

// Combines the catalogue number of grabaCatalogo with the folio of grabaSeccion. iCatalogo is only
// sent; errorCount and iFolio are sent and then replaced.
OleVariant APIClienteCatalogos::grabaCamposVal(const OleVariant &empresa, int iCatalogo,
                                               const OleVariant &oDelta, int &errorCount, int &iFolio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCamposVal, {empresa, iCatalogo, oDelta, errorCount, iFolio}));
    errorCount = reply.integer("ErrorCount");
    iFolio = reply.integer("iFolio");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// The filter is a single variant that is passed on unopened, so its names and types are a matter
// between the caller and the server.
OleVariant APIClienteCatalogos::getValuaciones(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValuaciones, {empresa, parametros}));
}

// iPlantilla stands last in the list, after the two var parameters, and is only sent. iFolio goes
// out with the caller's value and holds the server's folio afterwards.
OleVariant APIClienteCatalogos::agregaValuacion(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount, int &iFolio, int iPlantilla) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosAgregaValuacion, {empresa, oDelta, errorCount, iFolio, iPlantilla}));
    errorCount = reply.integer("ErrorCount");
    iFolio = reply.integer("iFolio");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// Saves a valuation and a second delta together. errorCount and the returned packet answer oDelta;
// pErrorCount and valor answer oPDelta. The folio precedes both counts in the request, whereas
// agregaValuacion sends it after its count, and as all are integers the compiler would not notice
// a mix-up.
OleVariant APIClienteCatalogos::grabaValuacion(const OleVariant &empresa, const OleVariant &oDelta,
                                               const OleVariant &oPDelta, int &iFolio, int &errorCount,
                                               int &pErrorCount, OleVariant &valor) const
{
    // Makes valor a pure output. If the caller passed the variable of oPDelta here, the second
    // delta would be emptied before it is sent.
    valor = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaValuacion,
                      {empresa, oDelta, oPDelta, iFolio, errorCount, pErrorCount, valor}));
    // Every output is stored before the first check, so after a failed check the caller can see
    // the folio and which of the two counts is not zero.
    iFolio = reply.integer("iFolio");
    errorCount = reply.integer("ErrorCount");
    pErrorCount = reply.integer("PErrorCount");
    valor = reply.variant("Valor");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    // valor holds the packet of the second delta and is therefore the one to set against
    // pErrorCount.
    compruebaGrabacion(pErrorCount, valor);
    return resultado;
}

OleVariant APIClienteCatalogos::getValPuntos(const OleVariant &empresa, int iValuacion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetValPuntos, {empresa, iValuacion}));
}

// The result is a number and not a packet, so there is nothing to hand to compruebaGrabacion. A
// count above zero does not raise an error here; the caller must look at errorCount as well as at
// the returned value.
int APIClienteCatalogos::copiaValuacion(const OleVariant &empresa, const OleVariant &parametros,
                                        int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosCopiaValuacion, {empresa, parametros, errorCount}));
    // The count is stored before Result is read, so it is already the server's if that second read
    // throws.
    errorCount = reply.integer("ErrorCount");
    return reply.integer("Result");
}

// Brings four packets in one reply: the returned one and the three outputs. One request keeps them
// from being read at different moments, as separate calls would.
OleVariant APIClienteCatalogos::getCompetencias(const OleVariant &empresa, OleVariant &oRevisiones,
                                                OleVariant &oNiveles, OleVariant &oCursos) const
{
    // All three are emptied before the call, so a failure can't leave packets of an earlier read
    // next to empty ones. They must be three different variables: a shared one would end with the
    // packet that is read last, oCursos.
    oRevisiones = OleVariant();
    oNiveles = OleVariant();
    oCursos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGetCompetencias, {empresa, oRevisiones, oNiveles, oCursos}));
    oRevisiones = reply.variant("oRevisiones");
    oNiveles = reply.variant("oNiveles");
    oCursos = reply.variant("oCursos");
    return reply.variant("Result");
}

// tipo is a variant that is only sent, although it stands beside two variants that are outputs.
// Only oRevisiones and oPtoGpoComp are emptied and refilled.
OleVariant APIClienteCatalogos::getCatPerfiles(const OleVariant &empresa, const OleVariant &tipo,
                                               OleVariant &oRevisiones, OleVariant &oPtoGpoComp) const
{
    oRevisiones = OleVariant();
    oPtoGpoComp = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGetCatPerfiles, {empresa, tipo, oRevisiones, oPtoGpoComp}));
    oRevisiones = reply.variant("oRevisiones");
    oPtoGpoComp = reply.variant("oPtoGpoComp");
    return reply.variant("Result");
}

// Saves a main delta and three dependent ones in a single request, with a count and a packet for
// each. The pairs are errorCount with the returned packet, errorNiv with nivelesRes, errorCur with
// cursosRes and errorRev with revisionesRes. The parameter list groups the three packets and then
// the three counts, so a pair does not stand side by side.
OleVariant APIClienteCatalogos::grabaCompetencias(const OleVariant &empresa, const OleVariant &delta,
                                                  const OleVariant &niveles, const OleVariant &cursos,
                                                  const OleVariant &revisiones, int &errorCount,
                                                  OleVariant &nivelesRes, OleVariant &cursosRes,
                                                  OleVariant &revisionesRes, int &errorNiv, int &errorCur,
                                                  int &errorRev) const
{
    // The three result packets go out empty. None of them may share a variable with the delta it
    // answers: nivelesRes in place of niveles, for instance, would wipe the level changes before
    // they are sent.
    nivelesRes = OleVariant();
    cursosRes = OleVariant();
    revisionesRes = OleVariant();
    DMBaseAPI client(module());
    // Twelve values are matched by position. After the company come the four deltas, then the main
    // count, the three packets and the three remaining counts.
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCompetencias,
                      {empresa, delta, niveles, cursos, revisiones, errorCount, nivelesRes, cursosRes,
                       revisionesRes, errorNiv, errorCur, errorRev}));
    // The reads follow the order of the request, and all of them finish before the checks. If one
    // read throws, the outputs before it are new and those after it still hold what they had when
    // the call was sent.
    errorCount = reply.integer("ErrorCount");
    nivelesRes = reply.variant("NivelesRes");
    cursosRes = reply.variant("CursosRes");
    revisionesRes = reply.variant("RevisionesRes");
    errorNiv = reply.integer("ErrorNiv");
    errorCur = reply.integer("ErrorCur");
    errorRev = reply.integer("ErrorRev");
    OleVariant resultado = reply.variant("Result");
    // The main delta is checked first, so its failure is the one reported when several parts fail.
    // With errorCount 0, errorNiv 2 and errorCur 1, the first check gets 0 and the next gets 2
    // with nivelesRes; if that one throws, cursosRes and revisionesRes are not checked, but their
    // counts are already with the caller.
    compruebaGrabacion(errorCount, resultado);
    compruebaGrabacion(errorNiv, nivelesRes);
    compruebaGrabacion(errorCur, cursosRes);
    compruebaGrabacion(errorRev, revisionesRes);
    return resultado;
}

// Saves the profiles and their revisions together. oRevisionesR comes before both counts in the
// request, unlike grabaCursos, where the second packet comes last; the value list below keeps that
// order.
OleVariant APIClienteCatalogos::grabaCPerfiles(const OleVariant &empresa, const OleVariant &delta,
                                               const OleVariant &oRevisiones, OleVariant &oRevisionesR,
                                               int &errorCount, int &errorCountR) const
{
    // oRevisionesR is the answer to oRevisiones and needs its own variable. The names differ by
    // one letter, and passing one object for both would send no revisions.
    oRevisionesR = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaCPerfiles,
                      {empresa, delta, oRevisiones, oRevisionesR, errorCount, errorCountR}));
    oRevisionesR = reply.variant("oRevisionesR");
    errorCount = reply.integer("ErrorCount");
    errorCountR = reply.integer("ErrorCountR");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    // Sets the revision count against the revision packet. By now both counts have been stored, so
    // a caller that catches an exception can tell from them which half had errors.
    compruebaGrabacion(errorCountR, oRevisionesR);
    return resultado;
}

OleVariant APIClienteCatalogos::getMatrizPerfilComps(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kCatalogosGetMatrizPerfilComps, {empresa}));
}

// A save with one count and one packet, so it ends in resultadoGrabacion; no flag or code goes
// with the delta, in contrast to grabaMatriz and grabaMatrizCetifica.
OleVariant APIClienteCatalogos::grabaMatrizPerfComp(const OleVariant &empresa, const OleVariant &delta,
                                                    int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kCatalogosGrabaMatrizPerfComp, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

} // namespace cardo
