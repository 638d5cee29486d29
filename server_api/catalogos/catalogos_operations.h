/*
 * Describes the remote operations of the catalogs module as constants: the name of each, the
 * members its request carries with their kinds, and the shape in which its reply is read. Where an
 * operation has a request of its own, the member list stands just before it; operations with an
 * identical request share one list, so changing a shared list changes each of its users. At the
 * end the constants are gathered into one array that a function hands out as a view. Nothing here
 * sends or decodes anything; it is data built on the types of the included codec header.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the catalogs module ("catalogos", library "CatalogosAPI", envelope B): the
// general catalogues, the training catalogues, the payroll concepts with their SAT types and
// identities, and the position profiles, job valuation and competencies. Every row begins with the company
// record "Empresa"; member names are the server's (the deltas of GrabaMatrizCetifica, GrabaEstablecimientos,
// GrabaVigencias and GrabaCostosTablaAmort are "Delta", all others "oDelta"). Var and out parameters are sent
// with their current values, out variants empty.

inline constexpr RequestMember kCatalogosEmpresaOnlyMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
// The name is given twice, and in every operation here the two texts are equal, so a rename has to
// change both. The member list has to be declared above the operation that uses it.
inline constexpr ServerOperation kCatalogosGetPuestos{
    QLatin1String("GetPuestos"), QLatin1String("GetPuestos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// The common pattern for reading a catalogue: only the company record goes out and the rows come
// back as the function's value. The request has no filter, so narrowing the rows is left to the
// caller.
inline constexpr ServerOperation kCatalogosGetTurnos{QLatin1String("GetTurnos"), QLatin1String("GetTurnos"),
                                                     kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetCursos{QLatin1String("GetCursos"), QLatin1String("GetCursos"),
                                                     kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetCalendario{
    QLatin1String("GetCalendario"), QLatin1String("GetCalendario"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetClasifi{
    QLatin1String("GetClasifi"), QLatin1String("GetClasifi"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetCondiciones{
    QLatin1String("GetCondiciones"), QLatin1String("GetCondiciones"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetContratos{
    QLatin1String("GetContratos"), QLatin1String("GetContratos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetEventos{
    QLatin1String("GetEventos"), QLatin1String("GetEventos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Names with a prefix show their kind: s for Text, i for Integer and, further down, l for Boolean
// and d for Date. The kind beside the name is what counts, because other members have no prefix,
// such as Grupo (Text) and Criterio (Integer).
inline constexpr RequestMember kCatalogosGetFestTurnoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sTurnoFestivo"), MemberKind::Text},
    {QLatin1String("iVigencia"), MemberKind::Integer},
};
// The reply belongs to one pair of sTurnoFestivo and iVigencia, so a change of either value calls
// for a new request.
inline constexpr ServerOperation kCatalogosGetFestTurno{
    QLatin1String("GetFestTurno"), QLatin1String("GetFestTurno"), kCatalogosGetFestTurnoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetFolios{QLatin1String("GetFolios"), QLatin1String("GetFolios"),
                                                     kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetHorarios{
    QLatin1String("GetHorarios"), QLatin1String("GetHorarios"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// One read operation stands here for NOMPARAM, while two data sets describe that table,
// cdsNomParam and cdsNomParamLookUp.
inline constexpr ServerOperation kCatalogosGetNomParam{
    QLatin1String("GetNomParam"), QLatin1String("GetNomParam"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetRPatron{
    QLatin1String("GetRPatron"), QLatin1String("GetRPatron"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetInvitadores{
    QLatin1String("GetInvitadores"), QLatin1String("GetInvitadores"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetReglas{QLatin1String("GetReglas"), QLatin1String("GetReglas"),
                                                     kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// The descriptor table has no data set called cdsPrestaciones, so an operation name cannot be
// built by putting Get before the rest of a data set's name.
inline constexpr ServerOperation kCatalogosGetPrestaciones{
    QLatin1String("GetPrestaciones"), QLatin1String("GetPrestaciones"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Year and type limit the reply, but no period number is sent, so picking a single period is done
// on the rows received.
inline constexpr RequestMember kCatalogosGetPeriodosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iTipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetPeriodos{
    QLatin1String("GetPeriodos"), QLatin1String("GetPeriodos"), kCatalogosGetPeriodosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetOtrasPer{
    QLatin1String("GetOtrasPer"), QLatin1String("GetOtrasPer"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetMaestros{
    QLatin1String("GetMaestros"), QLatin1String("GetMaestros"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// The flag stands before the code here, while GetMatrizCertifica has its flag last; values filled
// by position have to follow the list in use.
inline constexpr RequestMember kCatalogosGetMatrizMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lCurso"), MemberKind::Boolean},
    {QLatin1String("sCodigo"), MemberKind::Text},
};
// Reads the part of the matrix chosen by flag and code. The save below sends the flag again but
// not the code, so a code that the server needs has to be in the delta.
inline constexpr ServerOperation kCatalogosGetMatriz{QLatin1String("GetMatriz"), QLatin1String("GetMatriz"),
                                                     kCatalogosGetMatrizMembers, ReplyShape::FunctionValue};

// ErrorCount goes out with its current value and comes back changed, so a count left over from an
// earlier save would be sent along.
inline constexpr RequestMember kCatalogosGrabaMatrizMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lCurso"), MemberKind::Boolean},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// The save answers through its out parameters. Declared as a FunctionValue, it would leave the
// caller without the error count.
inline constexpr ServerOperation kCatalogosGrabaMatriz{
    QLatin1String("GrabaMatriz"), QLatin1String("GrabaMatriz"), kCatalogosGrabaMatrizMembers,
    ReplyShape::OutParameters};

// iCatalogo is the numero of the data set's descriptor and the one member that says which
// catalogue the delta belongs to: 23 for cdsTools, 4 for cdsClasifi. A wrong number aims the same
// rows at another catalogue.
inline constexpr RequestMember kCatalogosGrabaCatalogoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iCatalogo"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// The generic write that the flags enviaAlGrabar and enviaAlBorrar speak of. A data set with
// numero 0 has nothing to put in iCatalogo and needs another operation.
inline constexpr ServerOperation kCatalogosGrabaCatalogo{
    QLatin1String("GrabaCatalogo"), QLatin1String("GrabaCatalogo"), kCatalogosGrabaCatalogoMembers,
    ReplyShape::OutParameters};

// Reads the whole catalogue of tools. GetHerramientas further down has a similar name but takes a
// code, so the two cannot be exchanged.
inline constexpr ServerOperation kCatalogosGetTools{QLatin1String("GetTools"), QLatin1String("GetTools"),
                                                    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// GetHerramientas and GetHistRev use this list as well, so a member added for one of them would be
// sent by all three.
inline constexpr RequestMember kCatalogosGetPercepFijasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sCodigo"), MemberKind::Text},
};
inline constexpr ServerOperation kCatalogosGetPercepFijas{
    QLatin1String("GetPercepFijas"), QLatin1String("GetPercepFijas"), kCatalogosGetPercepFijasMembers,
    ReplyShape::FunctionValue};

// sCodigo stands between the delta and the count, unlike in the read, where it follows the company
// record directly. GrabaHerramientas shares this list.
inline constexpr RequestMember kCatalogosGrabaPercepFijasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("sCodigo"), MemberKind::Text},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// GrabaCatalogo has no member for sCodigo, so it cannot replace this operation even though
// cdsPercepFijas carries number 24.
inline constexpr ServerOperation kCatalogosGrabaPercepFijas{
    QLatin1String("GrabaPercepFijas"), QLatin1String("GrabaPercepFijas"), kCatalogosGrabaPercepFijasMembers,
    ReplyShape::OutParameters};

// The request equals that of GetPercepFijas, so the operation's name alone decides which rows come
// back.
inline constexpr ServerOperation kCatalogosGetHerramientas{
    QLatin1String("GetHerramientas"), QLatin1String("GetHerramientas"), kCatalogosGetPercepFijasMembers,
    ReplyShape::FunctionValue};

// Reading and saving form a pair on sCodigo; saving with another code would send the delta under a
// code it was not read with.
inline constexpr ServerOperation kCatalogosGrabaHerramientas{
    QLatin1String("GrabaHerramientas"), QLatin1String("GrabaHerramientas"), kCatalogosGrabaPercepFijasMembers,
    ReplyShape::OutParameters};

// The one request of the module with Date members. The list marks nothing as optional, so a search
// by folio still has to give values to the code and both dates.
inline constexpr RequestMember kCatalogosGetSesionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("sCodigo"), MemberKind::Text},
    {QLatin1String("dFechaIni"), MemberKind::Date},  {QLatin1String("dFechaFin"), MemberKind::Date},
    {QLatin1String("iFolio"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetSesiones{
    QLatin1String("GetSesiones"), QLatin1String("GetSesiones"), kCatalogosGetSesionesMembers,
    ReplyShape::FunctionValue};

// Carries two deltas, oDelta and oKCDelta, with a count for each, ErrorCount and ErrorKCCount.
// Test both: one can be 0 while the other is not.
inline constexpr RequestMember kCatalogosGrabaSesionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},      {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oKCDelta"), MemberKind::Variant},     {QLatin1String("iFolio"), MemberKind::Integer},
    {QLatin1String("iOperacion"), MemberKind::Integer},   {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorKCCount"), MemberKind::Integer}, {QLatin1String("Valor"), MemberKind::Variant},
};
// The two deltas travel in a single call, so a caller with changes in only one of them still has
// to fill the other member.
inline constexpr ServerOperation kCatalogosGrabaSesiones{
    QLatin1String("GrabaSesiones"), QLatin1String("GrabaSesiones"), kCatalogosGrabaSesionesMembers,
    ReplyShape::OutParameters};

// The session is given by an Integer, so it needs its number before its rows can be asked for.
inline constexpr RequestMember kCatalogosGetHisCursosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iSesion"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetHisCursos{
    QLatin1String("GetHisCursos"), QLatin1String("GetHisCursos"), kCatalogosGetHisCursosMembers,
    ReplyShape::FunctionValue};

// Not to be confused with GetReglas: cdsReglas has number 19 and table CAFREGLA, cdsAccReglas
// number 28 and table ACCREGLA.
inline constexpr ServerOperation kCatalogosGetAccReglas{
    QLatin1String("GetAccReglas"), QLatin1String("GetAccReglas"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetAulas{QLatin1String("GetAulas"), QLatin1String("GetAulas"),
                                                    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// Has the same kinds as the list of GetPercepFijas, but the text member has a name of its own, so
// that list cannot be reused.
inline constexpr RequestMember kCatalogosGetPrerequisitosCursoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sPrerequisitosCurso"), MemberKind::Text},
};
inline constexpr ServerOperation kCatalogosGetPrerequisitosCurso{
    QLatin1String("GetPrerequisitosCurso"), QLatin1String("GetPrerequisitosCurso"),
    kCatalogosGetPrerequisitosCursoMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetCertificaciones{
    QLatin1String("GetCertificaciones"), QLatin1String("GetCertificaciones"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetTiposPoliza{
    QLatin1String("GetTiposPoliza"), QLatin1String("GetTiposPoliza"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Lists the types of period, which cdsTPeriodos keys by TP_TIPO. The periods themselves come from
// GetPeriodos, whose request needs a type.
inline constexpr ServerOperation kCatalogosGetTPeriodos{
    QLatin1String("GetTPeriodos"), QLatin1String("GetTPeriodos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetProvCap{
    QLatin1String("GetProvCap"), QLatin1String("GetProvCap"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// The list of GrabaEstablecimientos has the same shape but calls its delta Delta. Exchanging the
// two lists compiles and sends the delta under the wrong name.
inline constexpr RequestMember kCatalogosGrabaMaestrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// Differs from the generic write only by having no iCatalogo, although cdsMaestros does carry a
// number, 13.
inline constexpr ServerOperation kCatalogosGrabaMaestros{
    QLatin1String("GrabaMaestros"), QLatin1String("GrabaMaestros"), kCatalogosGrabaMaestrosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kCatalogosGetRSocial{
    QLatin1String("GetRSocial"), QLatin1String("GetRSocial"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Cetifica is the server's spelling and is kept in the operation's name too, while the read is
// called GetMatrizCertifica. Changing the spelling on this side alone would ask for a name the
// server does not have.
inline constexpr RequestMember kCatalogosGrabaMatrizCetificaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lCertificacion"), MemberKind::Boolean},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// Sends a flag and a delta without a code, as GrabaMatriz does, but under other member names, so
// the two cannot share a list.
inline constexpr ServerOperation kCatalogosGrabaMatrizCetifica{
    QLatin1String("GrabaMatrizCetifica"), QLatin1String("GrabaMatrizCetifica"),
    kCatalogosGrabaMatrizCetificaMembers, ReplyShape::OutParameters};

// The flag is called lMatriz here and lCertificacion in the save. A caller that does both has to
// fill each one under its own name.
inline constexpr RequestMember kCatalogosGetMatrizCertificaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sCodigo"), MemberKind::Text},
    {QLatin1String("lMatriz"), MemberKind::Boolean},
};
inline constexpr ServerOperation kCatalogosGetMatrizCertifica{
    QLatin1String("GetMatrizCertifica"), QLatin1String("GetMatrizCertifica"),
    kCatalogosGetMatrizCertificaMembers, ReplyShape::FunctionValue};

// cdsHistRev has numero 0, so no generic write goes with this read.
inline constexpr ServerOperation kCatalogosGetHistRev{
    QLatin1String("GetHistRev"), QLatin1String("GetHistRev"), kCatalogosGetPercepFijasMembers,
    ReplyShape::FunctionValue};

// oDeltaH, ErrorCountH and oHResult belong to a second set of rows, next to oDelta and ErrorCount
// for the main one. An ErrorCount of 0 therefore says nothing about ErrorCountH.
inline constexpr RequestMember kCatalogosGrabaCursosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},     {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oDeltaH"), MemberKind::Variant},     {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorCountH"), MemberKind::Integer}, {QLatin1String("oHResult"), MemberKind::Variant},
};
inline constexpr ServerOperation kCatalogosGrabaCursos{
    QLatin1String("GrabaCursos"), QLatin1String("GrabaCursos"), kCatalogosGrabaCursosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kCatalogosGetReglasPrestamo{
    QLatin1String("GetReglasPrestamo"), QLatin1String("GetReglasPrestamo"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Codigo is an Integer, whereas sCodigo in other lists is Text. ValidaConceptoCalculado reuses
// this list, so name and kind have to keep suiting both operations.
inline constexpr RequestMember kCatalogosGetPrestamoPorReglaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Codigo"), MemberKind::Integer},
};
// Answers for one rule per call, so selecting another rule needs another request.
inline constexpr ServerOperation kCatalogosGetPrestamoPorRegla{
    QLatin1String("GetPrestamoPorRegla"), QLatin1String("GetPrestamoPorRegla"),
    kCatalogosGetPrestamoPorReglaMembers, ReplyShape::FunctionValue};

// The server reads these rows under rights entry 620, kDerechoEstablecimientos, which the
// descriptor row does not show.
inline constexpr ServerOperation kCatalogosGetEstablecimientos{
    QLatin1String("GetEstablecimientos"), QLatin1String("GetEstablecimientos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Four saves use this list: this one, GrabaVigencias, GrabaCostosTablaAmort and
// GrabaMatrizPerfComp. When one of them needs a further member, give it a list of its own; a
// member added here would go out with all four.
inline constexpr RequestMember kCatalogosGrabaEstablecimientosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// cdsEstablecimientos has number 55, but this request has no iCatalogo, so the number is not sent.
inline constexpr ServerOperation kCatalogosGrabaEstablecimientos{
    QLatin1String("GrabaEstablecimientos"), QLatin1String("GrabaEstablecimientos"),
    kCatalogosGrabaEstablecimientosMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kCatalogosGetTiposPension{
    QLatin1String("GetTiposPension"), QLatin1String("GetTiposPension"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Vigencias is an out parameter: it leaves empty and comes back filled. It still has to be listed,
// because the request carries the out parameters too.
inline constexpr RequestMember kCatalogosGetSeguroGastosMedicosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Vigencias"), MemberKind::Variant},
};
// A read with the reply shape of a save, because it returns Vigencias besides the policies. Read
// as a FunctionValue, the reply would leave Vigencias unused.
inline constexpr ServerOperation kCatalogosGetSeguroGastosMedicos{
    QLatin1String("GetSeguroGastosMedicos"), QLatin1String("GetSeguroGastosMedicos"),
    kCatalogosGetSeguroGastosMedicosMembers, ReplyShape::OutParameters};

// Carries the Vigencias delta alone. No member names a policy, so the rows have to hold the key of
// theirs.
inline constexpr ServerOperation kCatalogosGrabaVigencias{
    QLatin1String("GrabaVigencias"), QLatin1String("GrabaVigencias"), kCatalogosGrabaEstablecimientosMembers,
    ReplyShape::OutParameters};

// This operation, GetCosteoGrupos and GetCosteoCriteriosGrupos have identical requests and reply
// shapes, so taking the wrong constant shows up neither when compiling nor in the member list.
inline constexpr ServerOperation kCatalogosGetCosteoCriterios{
    QLatin1String("GetCosteoCriterios"), QLatin1String("GetCosteoCriterios"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetCosteoGrupos{
    QLatin1String("GetCosteoGrupos"), QLatin1String("GetCosteoGrupos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Takes neither group nor criterion, so filtering by one of them is left to the caller.
inline constexpr ServerOperation kCatalogosGetCosteoCriteriosGrupos{
    QLatin1String("GetCosteoCriteriosGrupos"), QLatin1String("GetCosteoCriteriosGrupos"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// The concepts on offer depend on group and criterion together, one Text and one Integer, so both
// have to be chosen before the request is made.
inline constexpr RequestMember kCatalogosGetCosteoConceptosDisponiblesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Text},
    {QLatin1String("Criterio"), MemberKind::Integer},
};
// cdsConceptosDisponibles has numero 0, so its rows are not saved through the generic write.
inline constexpr ServerOperation kCatalogosGetCosteoConceptosDisponibles{
    QLatin1String("GetCosteoConceptosDisponibles"), QLatin1String("GetCosteoConceptosDisponibles"),
    kCatalogosGetCosteoConceptosDisponiblesMembers, ReplyShape::FunctionValue};

// Costos plays the part that Vigencias plays for the policies: an out Variant, sent empty, that
// brings the second data set.
inline constexpr RequestMember kCatalogosGetTablasAmortizacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Costos"), MemberKind::Variant},
};
// One reply fills two data sets, the tables and their costs; load both from the same reply so that
// they match.
inline constexpr ServerOperation kCatalogosGetTablasAmortizacion{
    QLatin1String("GetTablasAmortizacion"), QLatin1String("GetTablasAmortizacion"),
    kCatalogosGetTablasAmortizacionMembers, ReplyShape::OutParameters};

// Sends the costs alone. cdsCostosAmortizacion has number 64, but there is no member for it here.
inline constexpr ServerOperation kCatalogosGrabaCostosTablaAmort{
    QLatin1String("GrabaCostosTablaAmort"), QLatin1String("GrabaCostosTablaAmort"),
    kCatalogosGrabaEstablecimientosMembers, ReplyShape::OutParameters};

// GetConceptosBasico sends the same request and has the same reply shape, so the choice of
// constant alone decides which of the two reads is made.
inline constexpr ServerOperation kCatalogosGetConceptos{
    QLatin1String("GetConceptos"), QLatin1String("GetConceptos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetGruposConceptos{
    QLatin1String("GetGruposConceptos"), QLatin1String("GetGruposConceptos"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetTiposSAT{
    QLatin1String("GetTiposSAT"), QLatin1String("GetTiposSAT"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Tipo and Numero are both Integer and stand side by side, so exchanging them is not caught by the
// kind; Tipo comes first.
inline constexpr RequestMember kCatalogosSetPrioridadConceptoNominaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("Numero"), MemberKind::Integer},
};
// Sets a value although its reply shape is that of a read. There is no ErrorCount, so the outcome
// has to be taken from the returned value.
inline constexpr ServerOperation kCatalogosSetPrioridadConceptoNomina{
    QLatin1String("SetPrioridadConceptoNomina"), QLatin1String("SetPrioridadConceptoNomina"),
    kCatalogosSetPrioridadConceptoNominaMembers, ReplyShape::FunctionValue};

// Sends no concept number and so covers the list; the operations whose names end in Detalle take
// one number each.
inline constexpr ServerOperation kCatalogosGetConceptosBasico{
    QLatin1String("GetConceptosBasico"), QLatin1String("GetConceptosBasico"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Three detail reads share this list: the plain one, the Rediza one and the Seguridad one. The
// number goes as iNumeroConcepto here and as iConcepto in GetIdentidadesLookup, so those two lists
// cannot be merged.
inline constexpr RequestMember kCatalogosGetConceptoDetalleMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iNumeroConcepto"), MemberKind::Integer},
};
// Brings one concept per call. cdsConceptoDetalle shares number 5 with cdsConceptos, so a generic
// write of either goes to the same catalogue.
inline constexpr ServerOperation kCatalogosGetConceptoDetalle{
    QLatin1String("GetConceptoDetalle"), QLatin1String("GetConceptoDetalle"),
    kCatalogosGetConceptoDetalleMembers, ReplyShape::FunctionValue};

// Rediza is written the same way in GetConceptoRedizaDetalle; both are names of the server and
// have to match letter for letter.
inline constexpr ServerOperation kCatalogosGetConceptosRedizaBasico{
    QLatin1String("GetConceptosRedizaBasico"), QLatin1String("GetConceptosRedizaBasico"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetConceptosSeguridadBasico{
    QLatin1String("GetConceptosSeguridadBasico"), QLatin1String("GetConceptosSeguridadBasico"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetConceptoRedizaDetalle{
    QLatin1String("GetConceptoRedizaDetalle"), QLatin1String("GetConceptoRedizaDetalle"),
    kCatalogosGetConceptoDetalleMembers, ReplyShape::FunctionValue};

// The plain, Rediza and Seguridad detail reads have the same members and reply shape. A basic list
// paired with the detail of another variant compiles and sends a valid request, so keep the
// variants together in the caller.
inline constexpr ServerOperation kCatalogosGetConceptoSeguridadDetalle{
    QLatin1String("GetConceptoSeguridadDetalle"), QLatin1String("GetConceptoSeguridadDetalle"),
    kCatalogosGetConceptoDetalleMembers, ReplyShape::FunctionValue};

// One of the two operations with a Scalar reply: the answer is a single value, so it must not go
// to code that loads rows.
inline constexpr ServerOperation kCatalogosValidaConceptoCalculado{
    QLatin1String("ValidaConceptoCalculado"), QLatin1String("ValidaConceptoCalculado"),
    kCatalogosGetPrestamoPorReglaMembers, ReplyShape::Scalar};

// CodigoCondicion is Text, while Codigo in the check above is an Integer, so the two checks need
// separate lists.
inline constexpr RequestMember kCatalogosValidarCondicionEnConceptosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("CodigoCondicion"), MemberKind::Text},
};
// Takes the condition and no concept number, so one answer stands for the concepts as a whole.
inline constexpr ServerOperation kCatalogosValidarCondicionEnConceptos{
    QLatin1String("ValidarCondicionEnConceptos"), QLatin1String("ValidarCondicionEnConceptos"),
    kCatalogosValidarCondicionEnConceptosMembers, ReplyShape::Scalar};

// GetVistaIdentidades, GetIdentidadesExento and GetIdentidadesTimbrado send the same request as
// this one. They are still separate server methods, and only GetIdentidadesLookup narrows by
// concept.
inline constexpr ServerOperation kCatalogosGetIdentidades{
    QLatin1String("GetIdentidades"), QLatin1String("GetIdentidades"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetVistaIdentidades{
    QLatin1String("GetVistaIdentidades"), QLatin1String("GetVistaIdentidades"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetIdentidadesExento{
    QLatin1String("GetIdentidadesExento"), QLatin1String("GetIdentidadesExento"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetIdentidadesTimbrado{
    QLatin1String("GetIdentidadesTimbrado"), QLatin1String("GetIdentidadesTimbrado"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// The rows belong to one concept, so a lookup filled for one has to be read again for the next.
inline constexpr RequestMember kCatalogosGetIdentidadesLookupMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iConcepto"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetIdentidadesLookup{
    QLatin1String("GetIdentidadesLookup"), QLatin1String("GetIdentidadesLookup"),
    kCatalogosGetIdentidadesLookupMembers, ReplyShape::FunctionValue};

// Sections are read all together and their fields one section at a time, so load the sections
// first to have a value for sSeccion.
inline constexpr ServerOperation kCatalogosGetSeccionesPerfil{
    QLatin1String("GetSeccionesPerfil"), QLatin1String("GetSeccionesPerfil"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kCatalogosGetCamposPerfilMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sSeccion"), MemberKind::Text},
};
inline constexpr ServerOperation kCatalogosGetCamposPerfil{
    QLatin1String("GetCamposPerfil"), QLatin1String("GetCamposPerfil"), kCatalogosGetCamposPerfilMembers,
    ReplyShape::FunctionValue};

// iFolio stands after ErrorCount and both are Integer, so exchanging the last two is not caught by
// the kind. GrabaCamposPerfil uses the list as well.
inline constexpr RequestMember kCatalogosGrabaSeccionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("iFolio"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGrabaSeccion{
    QLatin1String("GrabaSeccion"), QLatin1String("GrabaSeccion"), kCatalogosGrabaSeccionMembers,
    ReplyShape::OutParameters};

// Sections and fields have numbers 35 and 36, but neither save sends one: the operation's name
// tells them apart, and iFolio is a member the generic write does not have.
inline constexpr ServerOperation kCatalogosGrabaCamposPerfil{
    QLatin1String("GrabaCamposPerfil"), QLatin1String("GrabaCamposPerfil"), kCatalogosGrabaSeccionMembers,
    ReplyShape::OutParameters};

// iCatalogo takes the descriptor's numero, such as 43 for cdsValFactores. The two orders are
// neighbours of the same kind: moving a row from 3 to 2 sends iActual 3 and iNuevo 2, and
// exchanging them asks for the opposite move.
inline constexpr RequestMember kCatalogosCambiaOrdenMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("iCatalogo"), MemberKind::Integer},
    {QLatin1String("iActual"), MemberKind::Integer}, {QLatin1String("iNuevo"), MemberKind::Integer},
    {QLatin1String("sCodigo"), MemberKind::Text},    {QLatin1String("sClasifi"), MemberKind::Text},
};
// No delta is involved, so the call by itself does not touch the local rows; they show the new
// order once they are changed or read again.
inline constexpr ServerOperation kCatalogosCambiaOrden{
    QLatin1String("CambiaOrden"), QLatin1String("CambiaOrden"), kCatalogosCambiaOrdenMembers,
    ReplyShape::FunctionValue};

// Takes no position code, whereas GetPerfiles needs one in sPuesto; the names are close, but the
// requests differ.
inline constexpr ServerOperation kCatalogosGetPerfilesPuesto{
    QLatin1String("GetPerfilesPuesto"), QLatin1String("GetPerfilesPuesto"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// GetDescPerfil uses this list too, so the same sPuesto reads both parts for one position.
inline constexpr RequestMember kCatalogosGetPerfilesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sPuesto"), MemberKind::Text},
};
inline constexpr ServerOperation kCatalogosGetPerfiles{
    QLatin1String("GetPerfiles"), QLatin1String("GetPerfiles"), kCatalogosGetPerfilesMembers,
    ReplyShape::FunctionValue};

// Source first, then destination. Both are Text, so only name and order keep a copy from running
// the wrong way.
inline constexpr RequestMember kCatalogosCopiarPerfilMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sFuente"), MemberKind::Text},
    {QLatin1String("sDestino"), MemberKind::Text},
};
// Changes data and yet answers as a FunctionValue without an ErrorCount, as CambiaOrden does. The
// reply shape follows how the method answers, not whether it reads or writes.
inline constexpr ServerOperation kCatalogosCopiarPerfil{
    QLatin1String("CopiarPerfil"), QLatin1String("CopiarPerfil"), kCatalogosCopiarPerfilMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetDescPerfil{
    QLatin1String("GetDescPerfil"), QLatin1String("GetDescPerfil"), kCatalogosGetPerfilesMembers,
    ReplyShape::FunctionValue};

// sCampos and iOrden go along with the usual company record, delta and count, so this save cannot
// borrow the shorter lists.
inline constexpr RequestMember kCatalogosGrabaDescPerfilMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("sCampos"), MemberKind::Text},    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("iOrden"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGrabaDescPerfil{
    QLatin1String("GrabaDescPerfil"), QLatin1String("GrabaDescPerfil"), kCatalogosGrabaDescPerfilMembers,
    ReplyShape::OutParameters};

// The start of a chain: templates need no key, factors and subfactors need the template in
// iPlantilla, and levels need the template and iOrden. Load them in that order, since each later
// request asks for a value chosen before.
inline constexpr ServerOperation kCatalogosGetValPlantilla{
    QLatin1String("GetValPlantilla"), QLatin1String("GetValPlantilla"), kCatalogosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

// Used for factors and subfactors. Subfactors are asked for by template and not by factor, so one
// reply can hold those of several factors.
inline constexpr RequestMember kCatalogosGetValFactoresMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iPlantilla"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetValFactores{
    QLatin1String("GetValFactores"), QLatin1String("GetValFactores"), kCatalogosGetValFactoresMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kCatalogosGetValSubFactores{
    QLatin1String("GetValSubFactores"), QLatin1String("GetValSubFactores"), kCatalogosGetValFactoresMembers,
    ReplyShape::FunctionValue};

// Levels are found by two numbers, template first and then iOrden; both are Integer, so an
// exchange is not caught by the kind.
inline constexpr RequestMember kCatalogosGetValNivelesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iPlantilla"), MemberKind::Integer},
    {QLatin1String("iOrden"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGetValNiveles{
    QLatin1String("GetValNiveles"), QLatin1String("GetValNiveles"), kCatalogosGetValNivelesMembers,
    ReplyShape::FunctionValue};

// The members of GrabaCatalogo with iFolio added at the end. The valuation data sets have
// different numbers, 43 for the factors and 45 for the subfactors, so iCatalogo has to come from
// the data set being saved.
inline constexpr RequestMember kCatalogosGrabaCamposValMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("iCatalogo"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},  {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("iFolio"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosGrabaCamposVal{
    QLatin1String("GrabaCamposVal"), QLatin1String("GrabaCamposVal"), kCatalogosGrabaCamposValMembers,
    ReplyShape::OutParameters};

// Parametros packs the search values into one Variant, so their number, order and kinds are not
// visible in this list and a mistake in them is not caught here.
inline constexpr RequestMember kCatalogosParametrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kCatalogosGetValuaciones{
    QLatin1String("GetValuaciones"), QLatin1String("GetValuaciones"), kCatalogosParametrosMembers,
    ReplyShape::FunctionValue};

// Adding a valuation needs the template in iPlantilla; GrabaValuacion has no such member, so the
// template is given when the valuation is added.
inline constexpr RequestMember kCatalogosAgregaValuacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer}, {QLatin1String("iFolio"), MemberKind::Integer},
    {QLatin1String("iPlantilla"), MemberKind::Integer},
};
inline constexpr ServerOperation kCatalogosAgregaValuacion{
    QLatin1String("AgregaValuacion"), QLatin1String("AgregaValuacion"), kCatalogosAgregaValuacionMembers,
    ReplyShape::OutParameters};

// The second delta is oPDelta and its count PErrorCount. Compare ErrorKCCount in GrabaSesiones and
// ErrorCountH in GrabaCursos: the second counts follow no common pattern, so copy these names and
// do not build them.
inline constexpr RequestMember kCatalogosGrabaValuacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oPDelta"), MemberKind::Variant},    {QLatin1String("iFolio"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer}, {QLatin1String("PErrorCount"), MemberKind::Integer},
    {QLatin1String("Valor"), MemberKind::Variant},
};
// The two deltas go in one call, so the save went through as a whole only if ErrorCount and
// PErrorCount both come back as 0.
inline constexpr ServerOperation kCatalogosGrabaValuacion{
    QLatin1String("GrabaValuacion"), QLatin1String("GrabaValuacion"), kCatalogosGrabaValuacionMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kCatalogosGetValPuntosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iValuacion"), MemberKind::Integer},
};
// cdsValPuntos has numero 0 and no table, so these rows are not written through the generic
// operation.
inline constexpr ServerOperation kCatalogosGetValPuntos{
    QLatin1String("GetValPuntos"), QLatin1String("GetValPuntos"), kCatalogosGetValPuntosMembers,
    ReplyShape::FunctionValue};

// Differs from the list of GetValuaciones only by ErrorCount. They have to stay separate, or the
// read would send a count it does not declare.
inline constexpr RequestMember kCatalogosCopiaValuacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// Answers differently from CopiarPerfil: an ErrorCount through out parameters here, a function
// value there, so the two copies cannot share their error handling.
inline constexpr ServerOperation kCatalogosCopiaValuacion{
    QLatin1String("CopiaValuacion"), QLatin1String("CopiaValuacion"), kCatalogosCopiaValuacionMembers,
    ReplyShape::OutParameters};

// Three out Variants follow the company record, each sent empty. They all have the same kind, so
// load every detail data set from the member with its own name.
inline constexpr RequestMember kCatalogosGetCompetenciasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oRevisiones"), MemberKind::Variant},
    {QLatin1String("oNiveles"), MemberKind::Variant},
    {QLatin1String("oCursos"), MemberKind::Variant},
};
// Competencies and their three details come in one reply, so refreshing one of them reads all four
// again.
inline constexpr ServerOperation kCatalogosGetCompetencias{
    QLatin1String("GetCompetencias"), QLatin1String("GetCompetencias"), kCatalogosGetCompetenciasMembers,
    ReplyShape::OutParameters};

// Tipo is a Variant here, while the Tipo of SetPrioridadConceptoNomina is an Integer; an equal
// name does not mean an equal kind.
inline constexpr RequestMember kCatalogosGetCatPerfilesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Tipo"), MemberKind::Variant},
    {QLatin1String("oRevisiones"), MemberKind::Variant},
    {QLatin1String("oPtoGpoComp"), MemberKind::Variant},
};
// OutParameters is needed because oRevisiones and oPtoGpoComp come back beside the groups; a
// FunctionValue would leave those two unread.
inline constexpr ServerOperation kCatalogosGetCatPerfiles{
    QLatin1String("GetCatPerfiles"), QLatin1String("GetCatPerfiles"), kCatalogosGetCatPerfilesMembers,
    ReplyShape::OutParameters};

// Twelve members: the company record, four deltas (Delta, Niveles, Cursos, Revisiones), three
// results (NivelesRes, CursosRes, RevisionesRes) and four counts. ErrorCount goes with Delta, and
// ErrorNiv, ErrorCur and ErrorRev with the details. The main delta is called Delta, not oDelta.
inline constexpr RequestMember kCatalogosGrabaCompetenciasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},       {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("Niveles"), MemberKind::Variant},       {QLatin1String("Cursos"), MemberKind::Variant},
    {QLatin1String("Revisiones"), MemberKind::Variant},    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("NivelesRes"), MemberKind::Variant},    {QLatin1String("CursosRes"), MemberKind::Variant},
    {QLatin1String("RevisionesRes"), MemberKind::Variant}, {QLatin1String("ErrorNiv"), MemberKind::Integer},
    {QLatin1String("ErrorCur"), MemberKind::Integer},      {QLatin1String("ErrorRev"), MemberKind::Integer},
};
// All four counts have to be tested: when the competency is accepted and one of its levels is
// refused, ErrorCount is 0 and only ErrorNiv shows the refusal.
inline constexpr ServerOperation kCatalogosGrabaCompetencias{
    QLatin1String("GrabaCompetencias"), QLatin1String("GrabaCompetencias"),
    kCatalogosGrabaCompetenciasMembers, ReplyShape::OutParameters};

// oRevisiones carries the changes out and oRevisionesR the result back. The names differ by one
// letter and the kind is the same, so exchanging them would send the empty result in place of the
// changes.
inline constexpr RequestMember kCatalogosGrabaCPerfilesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},     {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("oRevisiones"), MemberKind::Variant}, {QLatin1String("oRevisionesR"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},  {QLatin1String("ErrorCountR"), MemberKind::Integer},
};
// cdsCatPerfiles carries number 56, but the request has no iCatalogo, so that shared number plays
// no part in this save.
inline constexpr ServerOperation kCatalogosGrabaCPerfiles{
    QLatin1String("GrabaCPerfiles"), QLatin1String("GrabaCPerfiles"), kCatalogosGrabaCPerfilesMembers,
    ReplyShape::OutParameters};

// No key is sent, so the matrix comes in one piece and not slice by slice as with GetMatriz.
inline constexpr ServerOperation kCatalogosGetMatrizPerfilComps{
    QLatin1String("GetMatrizPerfilComps"), QLatin1String("GetMatrizPerfilComps"),
    kCatalogosEmpresaOnlyMembers, ReplyShape::FunctionValue};

// The read says PerfilComps and the save PerfComp, so one name cannot be derived from the other.
// The delta goes out as Delta, through the list shared with the establishments.
inline constexpr ServerOperation kCatalogosGrabaMatrizPerfComp{
    QLatin1String("GrabaMatrizPerfComp"), QLatin1String("GrabaMatrizPerfComp"),
    kCatalogosGrabaEstablecimientosMembers, ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kCatalogosOperations[] = {
    kCatalogosGetPuestos,
    kCatalogosGetTurnos,
    kCatalogosGetCursos,
    kCatalogosGetCalendario,
    kCatalogosGetClasifi,
    kCatalogosGetCondiciones,
    kCatalogosGetContratos,
    kCatalogosGetEventos,
    kCatalogosGetFestTurno,
    kCatalogosGetFolios,
    kCatalogosGetHorarios,
    kCatalogosGetNomParam,
    kCatalogosGetRPatron,
    kCatalogosGetInvitadores,
    kCatalogosGetReglas,
    kCatalogosGetPrestaciones,
    kCatalogosGetPeriodos,
    kCatalogosGetOtrasPer,
    kCatalogosGetMaestros,
    kCatalogosGetMatriz,
    kCatalogosGrabaMatriz,
    kCatalogosGrabaCatalogo,
    kCatalogosGetTools,
    kCatalogosGetPercepFijas,
    kCatalogosGrabaPercepFijas,
    kCatalogosGetHerramientas,
    kCatalogosGrabaHerramientas,
    kCatalogosGetSesiones,
    kCatalogosGrabaSesiones,
    kCatalogosGetHisCursos,
    kCatalogosGetAccReglas,
    kCatalogosGetAulas,
    kCatalogosGetPrerequisitosCurso,
    kCatalogosGetCertificaciones,
    kCatalogosGetTiposPoliza,
    kCatalogosGetTPeriodos,
    kCatalogosGetProvCap,
    kCatalogosGrabaMaestros,
    kCatalogosGetRSocial,
    kCatalogosGrabaMatrizCetifica,
    kCatalogosGetMatrizCertifica,
    kCatalogosGetHistRev,
    kCatalogosGrabaCursos,
    kCatalogosGetReglasPrestamo,
    kCatalogosGetPrestamoPorRegla,
    kCatalogosGetEstablecimientos,
    kCatalogosGrabaEstablecimientos,
    kCatalogosGetTiposPension,
    kCatalogosGetSeguroGastosMedicos,
    kCatalogosGrabaVigencias,
    kCatalogosGetCosteoCriterios,
    kCatalogosGetCosteoGrupos,
    kCatalogosGetCosteoCriteriosGrupos,
    kCatalogosGetCosteoConceptosDisponibles,
    kCatalogosGetTablasAmortizacion,
    kCatalogosGrabaCostosTablaAmort,
    kCatalogosGetConceptos,
    kCatalogosGetGruposConceptos,
    kCatalogosGetTiposSAT,
    kCatalogosSetPrioridadConceptoNomina,
    kCatalogosGetConceptosBasico,
    kCatalogosGetConceptoDetalle,
    kCatalogosGetConceptosRedizaBasico,
    kCatalogosGetConceptosSeguridadBasico,
    kCatalogosGetConceptoRedizaDetalle,
    kCatalogosGetConceptoSeguridadDetalle,
    kCatalogosValidaConceptoCalculado,
    kCatalogosValidarCondicionEnConceptos,
    kCatalogosGetIdentidades,
    kCatalogosGetVistaIdentidades,
    kCatalogosGetIdentidadesExento,
    kCatalogosGetIdentidadesTimbrado,
    kCatalogosGetIdentidadesLookup,
    kCatalogosGetSeccionesPerfil,
    kCatalogosGetCamposPerfil,
    kCatalogosGrabaSeccion,
    kCatalogosGrabaCamposPerfil,
    kCatalogosCambiaOrden,
    kCatalogosGetPerfilesPuesto,
    kCatalogosGetPerfiles,
    kCatalogosCopiarPerfil,
    kCatalogosGetDescPerfil,
    kCatalogosGrabaDescPerfil,
    kCatalogosGetValPlantilla,
    kCatalogosGetValFactores,
    kCatalogosGetValSubFactores,
    kCatalogosGetValNiveles,
    kCatalogosGrabaCamposVal,
    kCatalogosGetValuaciones,
    kCatalogosAgregaValuacion,
    kCatalogosGrabaValuacion,
    kCatalogosGetValPuntos,
    kCatalogosCopiaValuacion,
    kCatalogosGetCompetencias,
    kCatalogosGetCatPerfiles,
    kCatalogosGrabaCompetencias,
    kCatalogosGrabaCPerfiles,
    kCatalogosGetMatrizPerfilComps,
    kCatalogosGrabaMatrizPerfComp,
};

// Covers what the array lists and nothing else: an operation declared above but left out of the
// array still compiles and is not found through this view. Add a new one in both places.
inline std::span<const ServerOperation> catalogosOperations()
{
    // The array holds copies of the named constants, so identify an element by its operation name
    // and not by its address. The array has static storage, which lets a caller keep the view.
    return kCatalogosOperations;
}

} // namespace cardo
