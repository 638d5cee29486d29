#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the catalogs module. Empresa is the session's company record; the reads return
// data packets and the saves the reconcile packet of the rows that the server refused, with their
// number in the error counts. Out variants are cleared before the call; var and out integers go
// out with the caller's value and come back with the server's. A call that the server refuses
// leaves every var and out parameter as it went out.
class APIClienteCatalogos final : public APICliente
{
public:
    static APIClienteCatalogos &getSingleton();

    OleVariant getPuestos(const OleVariant &empresa) const;
    OleVariant getTurnos(const OleVariant &empresa) const;
    OleVariant getCursos(const OleVariant &empresa) const;
    OleVariant getCalendario(const OleVariant &empresa) const;
    OleVariant getClasifi(const OleVariant &empresa) const;
    OleVariant getCondiciones(const OleVariant &empresa) const;
    OleVariant getContratos(const OleVariant &empresa) const;
    OleVariant getEventos(const OleVariant &empresa) const;
    OleVariant getFestTurno(const OleVariant &empresa, const QString &sTurnoFestivo, int iVigencia) const;
    OleVariant getFolios(const OleVariant &empresa) const;
    OleVariant getHorarios(const OleVariant &empresa) const;
    OleVariant getNomParam(const OleVariant &empresa) const;
    OleVariant getRPatron(const OleVariant &empresa) const;
    OleVariant getInvitadores(const OleVariant &empresa) const;
    OleVariant getReglas(const OleVariant &empresa) const;
    OleVariant getPrestaciones(const OleVariant &empresa) const;
    OleVariant getPeriodos(const OleVariant &empresa, int iYear, int iTipo) const;
    OleVariant getOtrasPer(const OleVariant &empresa) const;
    OleVariant getMaestros(const OleVariant &empresa) const;
    OleVariant getMatriz(const OleVariant &empresa, bool lCurso, const QString &sCodigo) const;
    OleVariant grabaMatriz(const OleVariant &empresa, bool lCurso, const OleVariant &oDelta,
                           int &errorCount) const;
    OleVariant grabaCatalogo(const OleVariant &empresa, int iCatalogo, const OleVariant &oDelta,
                             int &errorCount) const;
    OleVariant getTools(const OleVariant &empresa) const;
    OleVariant getPercepFijas(const OleVariant &empresa, const QString &sCodigo) const;
    OleVariant grabaPercepFijas(const OleVariant &empresa, const OleVariant &oDelta, const QString &sCodigo,
                                int &errorCount) const;
    OleVariant getHerramientas(const OleVariant &empresa, const QString &sCodigo) const;
    OleVariant grabaHerramientas(const OleVariant &empresa, const OleVariant &oDelta, const QString &sCodigo,
                                 int &errorCount) const;
    OleVariant getSesiones(const OleVariant &empresa, const QString &sCodigo, DateTime dFechaIni,
                           DateTime dFechaFin, int iFolio) const;
    OleVariant grabaSesiones(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oKCDelta,
                             int &iFolio, int iOperacion, int &errorCount, int &errorKCCount,
                             OleVariant &valor) const;
    OleVariant getHisCursos(const OleVariant &empresa, int iSesion) const;
    OleVariant getAccReglas(const OleVariant &empresa) const;
    OleVariant getAulas(const OleVariant &empresa) const;
    OleVariant getPrerequisitosCurso(const OleVariant &empresa, const QString &sPrerequisitosCurso) const;
    OleVariant getCertificaciones(const OleVariant &empresa) const;
    OleVariant getTiposPoliza(const OleVariant &empresa) const;
    OleVariant getTPeriodos(const OleVariant &empresa) const;
    OleVariant getProvCap(const OleVariant &empresa) const;
    OleVariant grabaMaestros(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant getRSocial(const OleVariant &empresa) const;
    OleVariant grabaMatrizCetifica(const OleVariant &empresa, bool lCertificacion, const OleVariant &delta,
                                   int &errorCount) const;
    OleVariant getMatrizCertifica(const OleVariant &empresa, const QString &sCodigo, bool lMatriz) const;
    OleVariant getHistRev(const OleVariant &empresa, const QString &sCodigo) const;
    OleVariant grabaCursos(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oDeltaH,
                           int &errorCount, int &errorCountH, OleVariant &oHResult) const;
    OleVariant getReglasPrestamo(const OleVariant &empresa) const;
    OleVariant getPrestamoPorRegla(const OleVariant &empresa, int codigo) const;
    OleVariant getEstablecimientos(const OleVariant &empresa) const;
    OleVariant grabaEstablecimientos(const OleVariant &empresa, const OleVariant &delta,
                                     int &errorCount) const;
    OleVariant getTiposPension(const OleVariant &empresa) const;
    OleVariant getSeguroGastosMedicos(const OleVariant &empresa, OleVariant &vigencias) const;
    OleVariant grabaVigencias(const OleVariant &empresa, const OleVariant &delta, int &errorCount) const;
    OleVariant getCosteoCriterios(const OleVariant &empresa) const;
    OleVariant getCosteoGrupos(const OleVariant &empresa) const;
    OleVariant getCosteoCriteriosGrupos(const OleVariant &empresa) const;
    OleVariant getCosteoConceptosDisponibles(const OleVariant &empresa, const QString &grupo,
                                             int criterio) const;
    OleVariant getTablasAmortizacion(const OleVariant &empresa, OleVariant &costos) const;
    OleVariant grabaCostosTablaAmort(const OleVariant &empresa, const OleVariant &delta,
                                     int &errorCount) const;
    OleVariant getConceptos(const OleVariant &empresa) const;
    OleVariant getGruposConceptos(const OleVariant &empresa) const;
    OleVariant getTiposSAT(const OleVariant &empresa) const;
    OleVariant setPrioridadConceptoNomina(const OleVariant &empresa, int tipo, int numero) const;
    OleVariant getConceptosBasico(const OleVariant &empresa) const;
    OleVariant getConceptoDetalle(const OleVariant &empresa, int iNumeroConcepto) const;
    OleVariant getConceptosRedizaBasico(const OleVariant &empresa) const;
    OleVariant getConceptosSeguridadBasico(const OleVariant &empresa) const;
    OleVariant getConceptoRedizaDetalle(const OleVariant &empresa, int iNumeroConcepto) const;
    OleVariant getConceptoSeguridadDetalle(const OleVariant &empresa, int iNumeroConcepto) const;
    bool validaConceptoCalculado(const OleVariant &empresa, int iCodigo) const;
    QString validarCondicionEnConceptos(const OleVariant &empresa, const QString &codigoCondicion) const;
    OleVariant getIdentidades(const OleVariant &empresa) const;
    OleVariant getVistaIdentidades(const OleVariant &empresa) const;
    OleVariant getIdentidadesExento(const OleVariant &empresa) const;
    OleVariant getIdentidadesTimbrado(const OleVariant &empresa) const;
    OleVariant getIdentidadesLookup(const OleVariant &empresa, int concepto) const;
    OleVariant getSeccionesPerfil(const OleVariant &empresa) const;
    OleVariant getCamposPerfil(const OleVariant &empresa, const QString &sSeccion) const;
    OleVariant grabaSeccion(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                            int &iFolio) const;
    OleVariant grabaCamposPerfil(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                 int &iFolio) const;
    OleVariant cambiaOrden(const OleVariant &empresa, int iCatalogo, int iActual, int iNuevo,
                           const QString &sCodigo, const QString &sClasifi) const;
    OleVariant getPerfilesPuesto(const OleVariant &empresa) const;
    OleVariant getPerfiles(const OleVariant &empresa, const QString &sPuesto) const;
    OleVariant copiarPerfil(const OleVariant &empresa, const QString &sFuente, const QString &sDestino) const;
    OleVariant getDescPerfil(const OleVariant &empresa, const QString &sPuesto) const;
    OleVariant grabaDescPerfil(const OleVariant &empresa, const OleVariant &oDelta, const QString &sCampos,
                               int &errorCount, int &iOrden) const;
    OleVariant getValPlantilla(const OleVariant &empresa) const;
    OleVariant getValFactores(const OleVariant &empresa, int iPlantilla) const;
    OleVariant getValSubFactores(const OleVariant &empresa, int iPlantilla) const;
    OleVariant getValNiveles(const OleVariant &empresa, int iPlantilla, int iOrden) const;
    OleVariant grabaCamposVal(const OleVariant &empresa, int iCatalogo, const OleVariant &oDelta,
                              int &errorCount, int &iFolio) const;
    OleVariant getValuaciones(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant agregaValuacion(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                               int &iFolio, int iPlantilla) const;
    OleVariant grabaValuacion(const OleVariant &empresa, const OleVariant &oDelta, const OleVariant &oPDelta,
                              int &iFolio, int &errorCount, int &pErrorCount, OleVariant &valor) const;
    OleVariant getValPuntos(const OleVariant &empresa, int iValuacion) const;
    int copiaValuacion(const OleVariant &empresa, const OleVariant &parametros, int &errorCount) const;
    OleVariant getCompetencias(const OleVariant &empresa, OleVariant &oRevisiones, OleVariant &oNiveles,
                               OleVariant &oCursos) const;
    OleVariant getCatPerfiles(const OleVariant &empresa, const OleVariant &tipo, OleVariant &oRevisiones,
                              OleVariant &oPtoGpoComp) const;
    OleVariant grabaCompetencias(const OleVariant &empresa, const OleVariant &delta,
                                 const OleVariant &niveles, const OleVariant &cursos,
                                 const OleVariant &revisiones, int &errorCount, OleVariant &nivelesRes,
                                 OleVariant &cursosRes, OleVariant &revisionesRes, int &errorNiv,
                                 int &errorCur, int &errorRev) const;
    OleVariant grabaCPerfiles(const OleVariant &empresa, const OleVariant &delta,
                              const OleVariant &oRevisiones, OleVariant &oRevisionesR, int &errorCount,
                              int &errorCountR) const;
    OleVariant getMatrizPerfilComps(const OleVariant &empresa) const;
    OleVariant grabaMatrizPerfComp(const OleVariant &empresa, const OleVariant &delta, int &errorCount) const;

private:
    APIClienteCatalogos()
        : APICliente(ServerModule::Catalogos)
    {}
};

} // namespace cardo
