#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the report data dictionary module ("reporteadordd", library
// "ReporteadorDDAPI", envelope B): the dictionary's entities, fields, relations and value lists,
// group rights, formula and SQL checks, and the report catalogue. The confidentiality flag is
// "lverConfidencial" everywhere but in GetReportesTodos, which spells it "lVerConfidencial";
// GetPlantilla is the only operation without the company record.

inline constexpr RequestMember kReporteadorDDGetListaFuncionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetListaFunciones{
    QLatin1String("GetListaFunciones"), QLatin1String("GetListaFunciones"),
    kReporteadorDDGetListaFuncionesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetListaGlobalMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetListaGlobal{
    QLatin1String("GetListaGlobal"), QLatin1String("GetListaGlobal"), kReporteadorDDGetListaGlobalMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetDiccionarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lverConfidencial"), MemberKind::Boolean},
    {QLatin1String("Filtro"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGetDiccionario{
    QLatin1String("GetDiccionario"), QLatin1String("GetDiccionario"), kReporteadorDDGetDiccionarioMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetListaClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetListaClasifi{
    QLatin1String("GetListaClasifi"), QLatin1String("GetListaClasifi"), kReporteadorDDGetListaClasifiMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetTablasPorClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Clasifi"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGetTablasPorClasifi{
    QLatin1String("GetTablasPorClasifi"), QLatin1String("GetTablasPorClasifi"),
    kReporteadorDDGetTablasPorClasifiMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetRelacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Entidad"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGetRelaciones{
    QLatin1String("GetRelaciones"), QLatin1String("GetRelaciones"), kReporteadorDDGetRelacionesMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDCamposPorTablaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Entidad"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDCamposPorTabla{
    QLatin1String("CamposPorTabla"), QLatin1String("CamposPorTabla"), kReporteadorDDCamposPorTablaMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetDerechosClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGetDerechosClasifi{
    QLatin1String("GetDerechosClasifi"), QLatin1String("GetDerechosClasifi"),
    kReporteadorDDGetDerechosClasifiMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetDatosDefaultMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Entidad"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGetDatosDefault{
    QLatin1String("GetDatosDefault"), QLatin1String("GetDatosDefault"), kReporteadorDDGetDatosDefaultMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetDerechosEntidadesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGetDerechosEntidades{
    QLatin1String("GetDerechosEntidades"), QLatin1String("GetDerechosEntidades"),
    kReporteadorDDGetDerechosEntidadesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetListasFijasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetListasFijas{
    QLatin1String("GetListasFijas"), QLatin1String("GetListasFijas"), kReporteadorDDGetListasFijasMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDEntidadesPorModuloMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDEntidadesPorModulo{
    QLatin1String("EntidadesPorModulo"), QLatin1String("EntidadesPorModulo"),
    kReporteadorDDEntidadesPorModuloMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetModulosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetModulos{
    QLatin1String("GetModulos"), QLatin1String("GetModulos"), kReporteadorDDGetModulosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetListasFijasValoresMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetListasFijasValores{
    QLatin1String("GetListasFijasValores"), QLatin1String("GetListasFijasValores"),
    kReporteadorDDGetListasFijasValoresMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetEntidadesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetEntidades{
    QLatin1String("GetEntidades"), QLatin1String("GetEntidades"), kReporteadorDDGetEntidadesMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetReportesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iClasifActivo"), MemberKind::Integer},
    {QLatin1String("iFavoritos"), MemberKind::Integer},
    {QLatin1String("iSuscripciones"), MemberKind::Integer},
    {QLatin1String("sClasificaciones"), MemberKind::Text},
    {QLatin1String("lverConfidencial"), MemberKind::Boolean},
};
inline constexpr ServerOperation kReporteadorDDGetReportes{
    QLatin1String("GetReportes"), QLatin1String("GetReportes"), kReporteadorDDGetReportesMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetLookUpReportesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lverConfidencial"), MemberKind::Boolean},
};
inline constexpr ServerOperation kReporteadorDDGetLookUpReportes{
    QLatin1String("GetLookUpReportes"), QLatin1String("GetLookUpReportes"),
    kReporteadorDDGetLookUpReportesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetEscogeReporteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Entidad"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("lverConfidencial"), MemberKind::Boolean},
};
inline constexpr ServerOperation kReporteadorDDGetEscogeReporte{
    QLatin1String("GetEscogeReporte"), QLatin1String("GetEscogeReporte"),
    kReporteadorDDGetEscogeReporteMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDCampoRepFiltrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Reporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDCampoRepFiltros{
    QLatin1String("CampoRepFiltros"), QLatin1String("CampoRepFiltros"), kReporteadorDDCampoRepFiltrosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDBorraReporteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDBorraReporte{
    QLatin1String("BorraReporte"), QLatin1String("BorraReporte"), kReporteadorDDBorraReporteMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDBorraFavoritosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDBorraFavoritos{
    QLatin1String("BorraFavoritos"), QLatin1String("BorraFavoritos"), kReporteadorDDBorraFavoritosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetPlantillaMembers[] = {
    {QLatin1String("Nombre"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGetPlantilla{
    QLatin1String("GetPlantilla"), QLatin1String("GetPlantilla"), kReporteadorDDGetPlantillaMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetFotoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGetFoto{QLatin1String("GetFoto"), QLatin1String("GetFoto"),
                                                       kReporteadorDDGetFotoMembers,
                                                       ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGetReportesTodosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sClasificaciones"), MemberKind::Text},
    {QLatin1String("lVerConfidencial"), MemberKind::Boolean},
};
inline constexpr ServerOperation kReporteadorDDGetReportesTodos{
    QLatin1String("GetReportesTodos"), QLatin1String("GetReportesTodos"),
    kReporteadorDDGetReportesTodosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kReporteadorDDGrabaDiccionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGrabaDiccion{
    QLatin1String("GrabaDiccion"), QLatin1String("GrabaDiccion"), kReporteadorDDGrabaDiccionMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGrabaAccesosEntidadMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGrabaAccesosEntidad{
    QLatin1String("GrabaAccesosEntidad"), QLatin1String("GrabaAccesosEntidad"),
    kReporteadorDDGrabaAccesosEntidadMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGrabaAccesosClasifiMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGrabaAccesosClasifi{
    QLatin1String("GrabaAccesosClasifi"), QLatin1String("GrabaAccesosClasifi"),
    kReporteadorDDGrabaAccesosClasifiMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGrabaReporteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oCampoRep"), MemberKind::Variant}, {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGrabaReporte{
    QLatin1String("GrabaReporte"), QLatin1String("GrabaReporte"), kReporteadorDDGrabaReporteMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGrabaPolizaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("CampoRep"), MemberKind::Variant}, {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDGrabaPoliza{
    QLatin1String("GrabaPoliza"), QLatin1String("GrabaPoliza"), kReporteadorDDGrabaPolizaMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDPruebaFormulaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Formula"), MemberKind::Text},      {QLatin1String("Entidad"), MemberKind::Integer},
    {QLatin1String("ParamsRep"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDPruebaFormula{
    QLatin1String("PruebaFormula"), QLatin1String("PruebaFormula"), kReporteadorDDPruebaFormulaMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGetTablaGenericaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Entidad"), MemberKind::Integer},
    {QLatin1String("sDatosLookup"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGetTablaGenerica{
    QLatin1String("GetTablaGenerica"), QLatin1String("GetTablaGenerica"),
    kReporteadorDDGetTablaGenericaMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGetEditReportesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iReporte"), MemberKind::Integer},
    {QLatin1String("CampoRep"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDGetEditReportes{
    QLatin1String("GetEditReportes"), QLatin1String("GetEditReportes"), kReporteadorDDGetEditReportesMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDAgregaFavoritosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kReporteadorDDAgregaFavoritos{
    QLatin1String("AgregaFavoritos"), QLatin1String("AgregaFavoritos"), kReporteadorDDAgregaFavoritosMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGeneraSQLMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("AgenteSQL"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Error"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGeneraSQL{
    QLatin1String("GeneraSQL"), QLatin1String("GeneraSQL"), kReporteadorDDGeneraSQLMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDEvaluaParamMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("AgenteSQL"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Error"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDEvaluaParam{
    QLatin1String("EvaluaParam"), QLatin1String("EvaluaParam"), kReporteadorDDEvaluaParamMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDDirectorioPlantillasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kReporteadorDDDirectorioPlantillas{
    QLatin1String("DirectorioPlantillas"), QLatin1String("DirectorioPlantillas"),
    kReporteadorDDDirectorioPlantillasMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDSQLValidoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Formula"), MemberKind::Text},
    {QLatin1String("Entidad"), MemberKind::Integer},
    {QLatin1String("MsgError"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDSQLValido{
    QLatin1String("SQLValido"), QLatin1String("SQLValido"), kReporteadorDDSQLValidoMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kReporteadorDDGetDocumentoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Text},
    {QLatin1String("Extension"), MemberKind::Text},
};
inline constexpr ServerOperation kReporteadorDDGetDocumento{
    QLatin1String("GetDocumento"), QLatin1String("GetDocumento"), kReporteadorDDGetDocumentoMembers,
    ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kReporteadorDDOperations[] = {
    kReporteadorDDGetListaFunciones,
    kReporteadorDDGetListaGlobal,
    kReporteadorDDGetDiccionario,
    kReporteadorDDGetListaClasifi,
    kReporteadorDDGetTablasPorClasifi,
    kReporteadorDDGetRelaciones,
    kReporteadorDDCamposPorTabla,
    kReporteadorDDGetDerechosClasifi,
    kReporteadorDDGetDatosDefault,
    kReporteadorDDGetDerechosEntidades,
    kReporteadorDDGetListasFijas,
    kReporteadorDDEntidadesPorModulo,
    kReporteadorDDGetModulos,
    kReporteadorDDGetListasFijasValores,
    kReporteadorDDGetEntidades,
    kReporteadorDDGetReportes,
    kReporteadorDDGetLookUpReportes,
    kReporteadorDDGetEscogeReporte,
    kReporteadorDDCampoRepFiltros,
    kReporteadorDDBorraReporte,
    kReporteadorDDBorraFavoritos,
    kReporteadorDDGetPlantilla,
    kReporteadorDDGetFoto,
    kReporteadorDDGetReportesTodos,
    kReporteadorDDGrabaDiccion,
    kReporteadorDDGrabaAccesosEntidad,
    kReporteadorDDGrabaAccesosClasifi,
    kReporteadorDDGrabaReporte,
    kReporteadorDDGrabaPoliza,
    kReporteadorDDPruebaFormula,
    kReporteadorDDGetTablaGenerica,
    kReporteadorDDGetEditReportes,
    kReporteadorDDAgregaFavoritos,
    kReporteadorDDGeneraSQL,
    kReporteadorDDEvaluaParam,
    kReporteadorDDDirectorioPlantillas,
    kReporteadorDDSQLValido,
    kReporteadorDDGetDocumento,
};

inline std::span<const ServerOperation> reporteadorDDOperations()
{
    return kReporteadorDDOperations;
}

} // namespace cardo
