/*
 * Describes, as compile-time data, how to build each request of the system module and how to read
 * its reply. An array of RequestMember gives the parameters of one operation, and the
 * ServerOperation after it binds that array to the operation's name, the resource and the shape of
 * the reply. The table at the end gathers copies of these constants, and sistemaOperations() hands
 * it out as a read-only view. All of it is constant, so there is no shared state to guard and no
 * order of calls. A new operation has to be entered twice, as its own constant and as a line of
 * the table, since one left out of the table still compiles.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the system module ("sistema", library "SistemaAPI", envelope B): the data
// that all companies share (companies, user groups, users, printers, rights, roles, confidentiality
// levels, subscriptions, the system log), terminals and biometrics, the registry and the tools of
// the company databases, scheduled sending, and the administration data of the open company.
//
// Each row lists the members in the order in which they are sent, letter for letter as the server
// spells them. As a rule the resource is the operation's name and the members are its parameters;
// the rows that depart from that say so beside them.

// ---- Companies, groups, printers, users and rights ----

inline constexpr RequestMember kSistemaGetEmpresasMembers[] = {
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("GrupoActivo"), MemberKind::Integer},
};
// The first string is the operation's name and the second the resource. They are equal here, but
// GrabaUsuariosSuperSuper further down goes to the resource UsuariosSuperSuper, so both are
// written out. Both have the same type, and swapping them in a row where they differ would still
// compile.
inline constexpr ServerOperation kSistemaGetEmpresas{QLatin1String("GetEmpresas"),
                                                     QLatin1String("GetEmpresas"), kSistemaGetEmpresasMembers,
                                                     ReplyShape::FunctionValue};

// The usual form of a write in this module: the changes travel as a variant in oDelta, with a
// counter in ErrorCount. The counter looks like a pure result, but being listed here makes it part
// of the request, so dropping it would change what is sent.
inline constexpr RequestMember kSistemaGrabaEmpresasMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
// The reply is read as out parameters, which leaves room for the counter beside the result. The
// remark on GrabaUsuariosSuperSuper below shows such a reply, "Result" followed by "ErrorCount".
inline constexpr ServerOperation kSistemaGrabaEmpresas{
    QLatin1String("GrabaEmpresas"), QLatin1String("GrabaEmpresas"), kSistemaGrabaEmpresasMembers,
    ReplyShape::OutParameters};

// Grupo is a number in this row, while in the terminal operations, such as ConsultaTermPorGrupo, a
// member of the same name is text. The kind belongs to the row and cannot be deduced from the
// member's name.
inline constexpr RequestMember kSistemaGetGruposMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetGrupos{QLatin1String("GetGrupos"), QLatin1String("GetGrupos"),
                                                   kSistemaGetGruposMembers, ReplyShape::FunctionValue};

// Compared with GrabaEmpresas, the number iUsuario is inserted between the changes and the
// counter, not added at the end. GrabaUsuarios has the same three members in the same order.
inline constexpr RequestMember kSistemaGrabaGruposMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaGrupos{QLatin1String("GrabaGrupos"),
                                                     QLatin1String("GrabaGrupos"), kSistemaGrabaGruposMembers,
                                                     ReplyShape::OutParameters};

// An operation without parameters gets empty braces in place of a member array, so no array is
// declared for it. The position must still be filled, because the reply shape is the fourth value.
inline constexpr ServerOperation kSistemaGetImpresoras{
    QLatin1String("GetImpresoras"), QLatin1String("GetImpresoras"), {}, ReplyShape::FunctionValue};

// Equal in content to the members of GrabaEmpresas but kept as an array of its own, so a parameter
// added to one of the two operations does not reach the other.
inline constexpr RequestMember kSistemaGrabaImpresorasMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaImpresoras{
    QLatin1String("GrabaImpresoras"), QLatin1String("GrabaImpresoras"), kSistemaGrabaImpresorasMembers,
    ReplyShape::OutParameters};

// The reply shape does not tell which members are sent. Longitud and BlockSistema are listed, so
// they go out with the request although this operation answers in out parameters.
inline constexpr RequestMember kSistemaGetUsuariosMembers[] = {
    {QLatin1String("Longitud"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("BlockSistema"), MemberKind::Boolean},
};
// A read that answers in out parameters, where GetEmpresas and GetGrupos above return a function
// value. Reply handling copied from those two would look for the wrong shape.
inline constexpr ServerOperation kSistemaGetUsuarios{QLatin1String("GetUsuarios"),
                                                     QLatin1String("GetUsuarios"), kSistemaGetUsuariosMembers,
                                                     ReplyShape::OutParameters};

// The group that GetUsuarios takes as a filter has no place in the write: beside the changes and
// the counter, iUsuario is the one number that goes out.
inline constexpr RequestMember kSistemaGrabaUsuariosMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaUsuarios{
    QLatin1String("GrabaUsuarios"), QLatin1String("GrabaUsuarios"), kSistemaGrabaUsuariosMembers,
    ReplyShape::OutParameters};

// The number and name of every user, for the screens that show who changed a row; any session
// may read it, and it carries nothing else about a user.
inline constexpr ServerOperation kSistemaGetNombresUsuarios{
    QLatin1String("GetNombresUsuarios"), QLatin1String("GetNombresUsuarios"), {}, ReplyShape::FunctionValue};

// An empty request does not imply a function value: GetImpresoras takes nothing and returns one,
// while this operation takes nothing and answers in out parameters.
inline constexpr ServerOperation kSistemaGetNuevoUsuario{
    QLatin1String("GetNuevoUsuario"), QLatin1String("GetNuevoUsuario"), {}, ReplyShape::OutParameters};

// Both members are integers, so their kinds cannot reveal a swap. For user 7 and group 2 the
// request must carry Usuario 7 and then Grupo 2.
inline constexpr RequestMember kSistemaSuspendeUsuariosMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaSuspendeUsuarios{
    QLatin1String("SuspendeUsuarios"), QLatin1String("SuspendeUsuarios"), kSistemaSuspendeUsuariosMembers,
    ReplyShape::FunctionValue};

// The same pair in the same order as in SuspendeUsuarios, so the numbers that suspend can be
// passed unchanged to activate. The resource is what tells the two requests apart.
inline constexpr RequestMember kSistemaActivaUsuariosMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaActivaUsuarios{
    QLatin1String("ActivaUsuarios"), QLatin1String("ActivaUsuarios"), kSistemaActivaUsuariosMembers,
    ReplyShape::FunctionValue};

// The company goes out as a variant holding its record, not as a code. GetAccesos just below takes
// a text in sCompany instead, so the two forms must not be exchanged between these rows.
inline constexpr RequestMember kSistemaGetUsuarioSupervisoresMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioSupervisores{
    QLatin1String("GetUsuarioSupervisores"), QLatin1String("GetUsuarioSupervisores"),
    kSistemaGetUsuarioSupervisoresMembers, ReplyShape::FunctionValue};

// The prefix letters are part of the server's spelling. GetGrupos calls its member Grupo and this
// operation iGrupo, both integers, so the arrays cannot be shared or brought to one style.
inline constexpr RequestMember kSistemaGetAccesosMembers[] = {
    {QLatin1String("iGrupo"), MemberKind::Integer},
    {QLatin1String("sCompany"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetAccesos{QLatin1String("GetAccesos"), QLatin1String("GetAccesos"),
                                                    kSistemaGetAccesosMembers, ReplyShape::FunctionValue};

// What the write needs besides the changes is packed into the variant oParams, which stands where
// GrabaGrupos has the plain number iUsuario. The fields inside oParams are not described by this
// row and are settled where the variant is built.
inline constexpr RequestMember kSistemaGrabaAccesosMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oParams"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaAccesos{QLatin1String("GrabaAccesos"),
                                                      QLatin1String("GrabaAccesos"),
                                                      kSistemaGrabaAccesosMembers, ReplyShape::OutParameters};

// Starts like GetAccesos and adds iTipo after the company. The two integers stand on either side
// of the text, and exchanging iGrupo and iTipo would still satisfy the kinds.
inline constexpr RequestMember kSistemaGetGruposAccesosMembers[] = {
    {QLatin1String("iGrupo"), MemberKind::Integer},
    {QLatin1String("sCompany"), MemberKind::Text},
    {QLatin1String("iTipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetGruposAccesos{
    QLatin1String("GetGruposAccesos"), QLatin1String("GetGruposAccesos"), kSistemaGetGruposAccesosMembers,
    ReplyShape::FunctionValue};

// Tipo leads as in GetEmpresas, but the second member is spelled Grupo here and GrupoActivo there.
// An array copied from that row would send a name that does not belong to this operation.
inline constexpr RequestMember kSistemaGetEmpresasAccesosMembers[] = {
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetEmpresasAccesos{
    QLatin1String("GetEmpresasAccesos"), QLatin1String("GetEmpresasAccesos"),
    kSistemaGetEmpresasAccesosMembers, ReplyShape::FunctionValue};

// The read takes no filter of any kind, so a caller that wants part of the data has to select it
// after the reply has arrived.
inline constexpr ServerOperation kSistemaGetPoll{
    QLatin1String("GetPoll"), QLatin1String("GetPoll"), {}, ReplyShape::FunctionValue};

// Neither this write nor GetPoll names a company or a user, in keeping with data that all
// companies share. The subscription operations below do send the company record.
inline constexpr RequestMember kSistemaGrabaPollMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaPoll{QLatin1String("GrabaPoll"), QLatin1String("GrabaPoll"),
                                                   kSistemaGrabaPollMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kSistemaGetNivel0{
    QLatin1String("GetNivel0"), QLatin1String("GetNivel0"), {}, ReplyShape::FunctionValue};

// As with GrabaPoll, the request has just the changes and the counter, so what identifies a row
// has to be found inside oDelta.
inline constexpr RequestMember kSistemaGrabaNivel0Members[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaNivel0{QLatin1String("GrabaNivel0"),
                                                     QLatin1String("GrabaNivel0"), kSistemaGrabaNivel0Members,
                                                     ReplyShape::OutParameters};

// The user is spelled Usuario here, while GetUsuarioSupervisores above, with the same kinds in the
// same order, spells it iUsuario.
inline constexpr RequestMember kSistemaGetUsuarioSuscripMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Usuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioSuscrip{
    QLatin1String("GetUsuarioSuscrip"), QLatin1String("GetUsuarioSuscrip"), kSistemaGetUsuarioSuscripMembers,
    ReplyShape::FunctionValue};

// The counter is not the last member: Usuario follows it. Code that fills the values by position
// has to put the user fourth, after ErrorCount, and not second as in GrabaUsuarioAreas below.
inline constexpr RequestMember kSistemaGrabaUsuarioSuscripMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("Usuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaUsuarioSuscrip{
    QLatin1String("GrabaUsuarioSuscrip"), QLatin1String("GrabaUsuarioSuscrip"),
    kSistemaGrabaUsuarioSuscripMembers, ReplyShape::OutParameters};

// The report number is iReporte in this row, but Reporte in GetSuscripcionesCalendarioReportes,
// although both follow the company record and both are integers.
inline constexpr RequestMember kSistemaGetReporteSuscripMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iReporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetReporteSuscrip{
    QLatin1String("GetReporteSuscrip"), QLatin1String("GetReporteSuscrip"), kSistemaGetReporteSuscripMembers,
    ReplyShape::FunctionValue};

// The request has the same form as that of GetUsuarioSuscrip, with the same names and kinds.
// Choosing the wrong constant would therefore give a well-formed request for other data.
inline constexpr RequestMember kSistemaGetUsuarioAreasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Usuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioAreas{
    QLatin1String("GetUsuarioAreas"), QLatin1String("GetUsuarioAreas"), kSistemaGetUsuarioAreasMembers,
    ReplyShape::FunctionValue};

// The entries run from left to right and then down: Empresa, Usuario, oDelta, ErrorCount, sTexto.
// The two-column layout has no effect on the order, but reading it by columns would give a wrong
// one.
inline constexpr RequestMember kSistemaGrabaUsuarioAreasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},  {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("sTexto"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGrabaUsuarioAreas{
    QLatin1String("GrabaUsuarioAreas"), QLatin1String("GrabaUsuarioAreas"), kSistemaGrabaUsuarioAreasMembers,
    ReplyShape::OutParameters};

// oCamposAdic is sent with the company although this is a read, and the answer is looked for in
// out parameters. Removing the member because it seems to be a result would change the request.
inline constexpr RequestMember kSistemaGetGruposAdicMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oCamposAdic"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetGruposAdic{
    QLatin1String("GetGruposAdic"), QLatin1String("GetGruposAdic"), kSistemaGetGruposAdicMembers,
    ReplyShape::OutParameters};

// One call carries two sets of changes, oDelta and oDeltaCampos, and two counters, ErrorCount and
// ErrorCampos. Both deltas come before both counters, so the request does not alternate between a
// delta and its counter. CamposResult closes the request.
inline constexpr RequestMember kSistemaGrabaGruposAdicMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oDeltaCampos"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorCampos"), MemberKind::Integer},
    {QLatin1String("CamposResult"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGrabaGruposAdic{
    QLatin1String("GrabaGruposAdic"), QLatin1String("GrabaGruposAdic"), kSistemaGrabaGruposAdicMembers,
    ReplyShape::OutParameters};

// What to delete is described inside Parametros, so this row neither shows nor checks those
// conditions. A mistake in them has to be caught where the variant is built.
inline constexpr RequestMember kSistemaBorrarBitacoraMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The deletion still returns a function value that the caller can read, unlike EliminaHuellas
// further down, whose shape is None.
inline constexpr ServerOperation kSistemaBorrarBitacora{
    QLatin1String("BorrarBitacora"), QLatin1String("BorrarBitacora"), kSistemaBorrarBitacoraMembers,
    ReplyShape::FunctionValue};

// The same two members as BorrarBitacora, with the same kinds and the same reply shape. The name
// and resource are all that separates reading the log from deleting it, so take care when copying
// one row to make the other.
inline constexpr RequestMember kSistemaGetBitacoraMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetBitacora{QLatin1String("GetBitacora"),
                                                     QLatin1String("GetBitacora"), kSistemaGetBitacoraMembers,
                                                     ReplyShape::FunctionValue};

// The one parameter is a variant that goes out with the request, although the reply is read as out
// parameters. No company is named beside it.
inline constexpr RequestMember kSistemaActualizaNumeroTarjetaMembers[] = {
    {QLatin1String("Bitacora"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaActualizaNumeroTarjeta{
    QLatin1String("ActualizaNumeroTarjeta"), QLatin1String("ActualizaNumeroTarjeta"),
    kSistemaActualizaNumeroTarjetaMembers, ReplyShape::OutParameters};

// Equal to the members of ActualizaNumeroTarjeta. The two updates differ in the resource alone, so
// the wrong constant would start the other one without any mismatch in the parameters.
inline constexpr RequestMember kSistemaActualizaNumeroGafeteMembers[] = {
    {QLatin1String("Bitacora"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaActualizaNumeroGafete{
    QLatin1String("ActualizaNumeroGafete"), QLatin1String("ActualizaNumeroGafete"),
    kSistemaActualizaNumeroGafeteMembers, ReplyShape::OutParameters};

// The whole list is requested, with no company or user to narrow it. The roles of a single user
// come from GetUserRoles, which takes both.
inline constexpr ServerOperation kSistemaGetRoles{
    QLatin1String("GetRoles"), QLatin1String("GetRoles"), {}, ReplyShape::FunctionValue};

// A role is identified by text and not by a number, and the changes are called Delta, without the
// leading o of oDelta. Usuarios and Modelos travel in the same call as variants of their own,
// ahead of the counter.
inline constexpr RequestMember kSistemaGrabaRolesMembers[] = {
    {QLatin1String("Rol"), MemberKind::Text},           {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("Usuarios"), MemberKind::Variant},   {QLatin1String("Modelos"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaRoles{QLatin1String("GrabaRoles"), QLatin1String("GrabaRoles"),
                                                    kSistemaGrabaRolesMembers, ReplyShape::OutParameters};

// Datos is part of the request and not the place of the answer: the reply is a function value, so
// nothing is read back under that name.
inline constexpr RequestMember kSistemaGetDatosEmpleadoUsuarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetDatosEmpleadoUsuario{
    QLatin1String("GetDatosEmpleadoUsuario"), QLatin1String("GetDatosEmpleadoUsuario"),
    kSistemaGetDatosEmpleadoUsuarioMembers, ReplyShape::FunctionValue};

// ---- Roles, enrolment, additional rights and devices ----

inline constexpr RequestMember kSistemaGetUserRolesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
};
// The read is spelled GetUserRoles and the write GrabaUsuarioRoles, so neither name can be formed
// from the other by changing the verb.
inline constexpr ServerOperation kSistemaGetUserRoles{QLatin1String("GetUserRoles"),
                                                      QLatin1String("GetUserRoles"),
                                                      kSistemaGetUserRolesMembers, ReplyShape::FunctionValue};

// Two user numbers stand side by side, iUsuario first and iUsuarioLog second. Since both are
// integers, a swap passes unnoticed: for the values 15 and 3 the request must hold iUsuario 15 and
// iUsuarioLog 3. The company that GetUserRoles asks for is not sent here.
inline constexpr RequestMember kSistemaGrabaUsuarioRolesMembers[] = {
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("iUsuarioLog"), MemberKind::Integer},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaUsuarioRoles{
    QLatin1String("GrabaUsuarioRoles"), QLatin1String("GrabaUsuarioRoles"), kSistemaGrabaUsuarioRolesMembers,
    ReplyShape::OutParameters};

// Rol is text, as in GrabaRoles, and Modelos again goes out as a variant. That member is sent even
// though this operation reads, and the answer arrives in out parameters.
inline constexpr RequestMember kSistemaGetUsuariosRolMembers[] = {
    {QLatin1String("Rol"), MemberKind::Text},
    {QLatin1String("Modelos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetUsuariosRol{
    QLatin1String("GetUsuariosRol"), QLatin1String("GetUsuariosRol"), kSistemaGetUsuariosRolMembers,
    ReplyShape::OutParameters};

// The company is spelled oEmpresa here and is still a variant. The user comes before the employee,
// and as both are integers the order has to be respected by whoever fills them in.
inline constexpr RequestMember kSistemaGrabaEmpleadoUsuarioMembers[] = {
    {QLatin1String("oEmpresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("iEmpleado"), MemberKind::Integer},
};
// A write without a delta or a counter: the user and the employee are passed directly as numbers.
// It therefore returns a function value and not the out parameters of the delta writes around it.
inline constexpr ServerOperation kSistemaGrabaEmpleadoUsuario{
    QLatin1String("GrabaEmpleadoUsuario"), QLatin1String("GrabaEmpleadoUsuario"),
    kSistemaGrabaEmpleadoUsuarioMembers, ReplyShape::FunctionValue};

// The changes go out as Delta without a counter, which sets this write apart from
// GrabaAccesosAdicionales below, where Delta is followed by ErrorCount.
inline constexpr RequestMember kSistemaActualizaUsuariosEmpresaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Delta"), MemberKind::Variant},
};
// With the shape None there is no value to read, so the reply gives a caller no count of rejected
// rows.
inline constexpr ServerOperation kSistemaActualizaUsuariosEmpresa{
    QLatin1String("ActualizaUsuariosEmpresa"), QLatin1String("ActualizaUsuariosEmpresa"),
    kSistemaActualizaUsuariosEmpresaMembers, ReplyShape::None};

inline constexpr RequestMember kSistemaGetClasifiEmpresaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetClasifiEmpresa{
    QLatin1String("GetClasifiEmpresa"), QLatin1String("GetClasifiEmpresa"), kSistemaGetClasifiEmpresaMembers,
    ReplyShape::FunctionValue};

// The user group is a number, sent after the company record. GrabaAccesosAdicionales starts with
// the same two members, so the pair that reads the rights also addresses the write.
inline constexpr RequestMember kSistemaGetDerechosAdicionalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetDerechosAdicionales{
    QLatin1String("GetDerechosAdicionales"), QLatin1String("GetDerechosAdicionales"),
    kSistemaGetDerechosAdicionalesMembers, ReplyShape::FunctionValue};

// This write belongs with GetDerechosAdicionales although the names differ, one speaking of
// Derechos and the other of Accesos. After the shared company and group come the changes and the
// counter.
inline constexpr RequestMember kSistemaGrabaAccesosAdicionalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaAccesosAdicionales{
    QLatin1String("GrabaAccesosAdicionales"), QLatin1String("GrabaAccesosAdicionales"),
    kSistemaGrabaAccesosAdicionalesMembers, ReplyShape::OutParameters};

// Neither a user nor a group is sent, so as far as the request goes the tree can differ by company
// and by nothing else.
inline constexpr RequestMember kSistemaGetAccArbolMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetAccArbol{QLatin1String("GetAccArbol"),
                                                     QLatin1String("GetAccArbol"), kSistemaGetAccArbolMembers,
                                                     ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGetSistLstDispositivosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetSistLstDispositivos{
    QLatin1String("GetSistLstDispositivos"), QLatin1String("GetSistLstDispositivos"),
    kSistemaGetSistLstDispositivosMembers, ReplyShape::FunctionValue};

// The same three members as GrabaGlobalLstDispositivos below. The resource decides which of the
// two lists receives the changes, so the wrong constant would send a valid request to the other
// list.
inline constexpr RequestMember kSistemaGrabaSistLstDispositivosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaSistLstDispositivos{
    QLatin1String("GrabaSistLstDispositivos"), QLatin1String("GrabaSistLstDispositivos"),
    kSistemaGrabaSistLstDispositivosMembers, ReplyShape::OutParameters};

// GetSistLstDispositivos sends the company and returns one function value. This operation also
// sends two variants, Disponibles and then Asignados, and answers in out parameters, so the two
// reads cannot share their reply handling.
inline constexpr RequestMember kSistemaGetGlobalLstDispositivosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Disponibles"), MemberKind::Variant},
    {QLatin1String("Asignados"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetGlobalLstDispositivos{
    QLatin1String("GetGlobalLstDispositivos"), QLatin1String("GetGlobalLstDispositivos"),
    kSistemaGetGlobalLstDispositivosMembers, ReplyShape::OutParameters};

// The changes go back in a single oDelta, although the read deals with the two variants
// Disponibles and Asignados.
inline constexpr RequestMember kSistemaGrabaGlobalLstDispositivosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaGlobalLstDispositivos{
    QLatin1String("GrabaGlobalLstDispositivos"), QLatin1String("GrabaGlobalLstDispositivos"),
    kSistemaGrabaGlobalLstDispositivosMembers, ReplyShape::OutParameters};

// The members carry the prefix o in this row and lose it in EnrolamientoMasivo below. Copying one
// array over the other would change both names while the kinds still matched.
inline constexpr RequestMember kSistemaEnrolamientoMasivoGetListaMembers[] = {
    {QLatin1String("oEmpresa"), MemberKind::Variant},
    {QLatin1String("oParametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEnrolamientoMasivoGetLista{
    QLatin1String("EnrolamientoMasivoGetLista"), QLatin1String("EnrolamientoMasivoGetLista"),
    kSistemaEnrolamientoMasivoGetListaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaEnrolamientoMasivoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The company and the parameters are sent again, and the list obtained from
// EnrolamientoMasivoGetLista has no member of its own. A selection made from that list would have
// to travel inside Parametros.
inline constexpr ServerOperation kSistemaEnrolamientoMasivo{
    QLatin1String("EnrolamientoMasivo"), QLatin1String("EnrolamientoMasivo"),
    kSistemaEnrolamientoMasivoMembers, ReplyShape::FunctionValue};

// The spelling is mixed: oEmpresa has the prefix and Parametros does not. Read by rows, the
// counter is the fourth member and the Boolean LoginAD comes after it, so the counter does not
// close the request.
inline constexpr RequestMember kSistemaImportarEnrolamientoMasivoGetASCIIMembers[] = {
    {QLatin1String("oEmpresa"), MemberKind::Variant},   {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant}, {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("LoginAD"), MemberKind::Boolean},
};
// Reading the text and importing the rows are two operations with different replies. This one
// answers in out parameters, while ImportarEnrolamientoMasivo returns a function value.
inline constexpr ServerOperation kSistemaImportarEnrolamientoMasivoGetASCII{
    QLatin1String("ImportarEnrolamientoMasivoGetASCII"), QLatin1String("ImportarEnrolamientoMasivoGetASCII"),
    kSistemaImportarEnrolamientoMasivoGetASCIIMembers, ReplyShape::OutParameters};

// Datos takes the last place, after the parameters, and there is no counter. ListaASCII and
// LoginAD belong to the GetASCII operation and are not repeated here.
inline constexpr RequestMember kSistemaImportarEnrolamientoMasivoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaImportarEnrolamientoMasivo{
    QLatin1String("ImportarEnrolamientoMasivo"), QLatin1String("ImportarEnrolamientoMasivo"),
    kSistemaImportarEnrolamientoMasivoMembers, ReplyShape::FunctionValue};

// The company record as a bare variant array, the parameters as a bare parameter list.
inline constexpr RequestMember kSistemaEnrolamientoUsuarioSuperMasivoGetListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
// The member names equal those of EnrolamientoMasivo, but the kinds are VariantArray and
// ParameterList in place of Variant. Setting them to Variant would keep the names right and still
// change the form of both values.
inline constexpr ServerOperation kSistemaEnrolamientoUsuarioSuperMasivoGetLista{
    QLatin1String("EnrolamientoUsuarioSuperMasivoGetLista"),
    QLatin1String("EnrolamientoUsuarioSuperMasivoGetLista"),
    kSistemaEnrolamientoUsuarioSuperMasivoGetListaMembers, ReplyShape::FunctionValue};

// As above.
inline constexpr RequestMember kSistemaEnrolamientoUsuarioSuperMasivoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
inline constexpr ServerOperation kSistemaEnrolamientoUsuarioSuperMasivo{
    QLatin1String("EnrolamientoUsuarioSuperMasivo"), QLatin1String("EnrolamientoUsuarioSuperMasivo"),
    kSistemaEnrolamientoUsuarioSuperMasivoMembers, ReplyShape::FunctionValue};

// ---- Terminals and biometrics ----

inline constexpr RequestMember kSistemaConsultaBitacoraBiometricaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// No company is sent as a member, so a limit by company, date or terminal can only be expressed
// inside Parametros.
inline constexpr ServerOperation kSistemaConsultaBitacoraBiometrica{
    QLatin1String("ConsultaBitacoraBiometrica"), QLatin1String("ConsultaBitacoraBiometrica"),
    kSistemaConsultaBitacoraBiometricaMembers, ReplyShape::FunctionValue};

// The same single member as in ConsultaBitacoraBiometrica. A variant built for the query also has
// the right form for the purge, and the resource alone decides whether the log is read or cleared.
inline constexpr RequestMember kSistemaDepuraBitacoraBiometricaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaDepuraBitacoraBiometrica{
    QLatin1String("DepuraBitacoraBiometrica"), QLatin1String("DepuraBitacoraBiometrica"),
    kSistemaDepuraBitacoraBiometricaMembers, ReplyShape::FunctionValue};

// The request names no company, just as BiometricosSesion::obtenMaxIdBio passes nothing to the
// client, so the number is not asked for one company. Though it is a single number, it comes back
// as an out parameter.
inline constexpr ServerOperation kSistemaObtenIdBioMaximo{
    QLatin1String("ObtenIdBioMaximo"), QLatin1String("ObtenIdBioMaximo"), {}, ReplyShape::OutParameters};

// The order is that in which BiometricosSesion::actualizaIdBio hands its values to the client. For
// inviter 12 with number 45 and group "A" these are the company code, 0, 45, "A", 12 and the
// confidentiality list. The employee is 0 for an inviter, and an Id of 0 removes the number and
// the group.
inline constexpr RequestMember kSistemaActualizaIdBioMembers[] = {
    {QLatin1String("CodigoEmpresaLocal"), MemberKind::Text},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Id"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Text},
    {QLatin1String("Invitador"), MemberKind::Integer},
    {QLatin1String("Confidencialidad"), MemberKind::Text},
};
// The reply is read as out parameters, even though BiometricosSesion::actualizaIdBio gives its own
// caller a single bool.
inline constexpr ServerOperation kSistemaActualizaIdBio{
    QLatin1String("ActualizaIdBio"), QLatin1String("ActualizaIdBio"), kSistemaActualizaIdBioMembers,
    ReplyShape::OutParameters};

// EmpleadosBiometricosGetLista below takes the same two members and has the same reply shape. The
// two lists are told apart by the resource, not by a flag in the request.
inline constexpr RequestMember kSistemaEmpleadosSinBiometricosGetListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEmpleadosSinBiometricosGetLista{
    QLatin1String("EmpleadosSinBiometricosGetLista"), QLatin1String("EmpleadosSinBiometricosGetLista"),
    kSistemaEmpleadosSinBiometricosGetListaMembers, ReplyShape::FunctionValue};

// The assignment exists in two forms. This one leaves the choice of people to Parametros, while
// AsignaNumBiometricosLista sends a list of its own.
inline constexpr RequestMember kSistemaAsignaNumBiometricosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaAsignaNumBiometricos{
    QLatin1String("AsignaNumBiometricos"), QLatin1String("AsignaNumBiometricos"),
    kSistemaAsignaNumBiometricosMembers, ReplyShape::FunctionValue};

// Lista stands between the company and the parameters. The array is therefore not the shorter form
// with one member added at the end, and code that fills it by position has to move Parametros to
// third place.
inline constexpr RequestMember kSistemaAsignaNumBiometricosListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaAsignaNumBiometricosLista{
    QLatin1String("AsignaNumBiometricosLista"), QLatin1String("AsignaNumBiometricosLista"),
    kSistemaAsignaNumBiometricosListaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaEmpleadosBiometricosGetListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEmpleadosBiometricosGetLista{
    QLatin1String("EmpleadosBiometricosGetLista"), QLatin1String("EmpleadosBiometricosGetLista"),
    kSistemaEmpleadosBiometricosGetListaMembers, ReplyShape::FunctionValue};

// The terminal group follows the same scheme as the biometric number: this form sends just the
// parameters, and AsignaGrupoTerminalesLista adds an explicit list.
inline constexpr RequestMember kSistemaAsignaGrupoTerminalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaAsignaGrupoTerminales{
    QLatin1String("AsignaGrupoTerminales"), QLatin1String("AsignaGrupoTerminales"),
    kSistemaAsignaGrupoTerminalesMembers, ReplyShape::FunctionValue};

// The members match those of AsignaNumBiometricosLista in name, kind and order, with the list
// again in second place. The group to be assigned has no member of its own, so it can only travel
// inside the variants.
inline constexpr RequestMember kSistemaAsignaGrupoTerminalesListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaAsignaGrupoTerminalesLista{
    QLatin1String("AsignaGrupoTerminalesLista"), QLatin1String("AsignaGrupoTerminalesLista"),
    kSistemaAsignaGrupoTerminalesListaMembers, ReplyShape::FunctionValue};

// The groups are read for a company, but GrabaSistListaGrupos below writes them without naming
// one.
inline constexpr RequestMember kSistemaConsultaListaGruposMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaConsultaListaGrupos{
    QLatin1String("ConsultaListaGrupos"), QLatin1String("ConsultaListaGrupos"),
    kSistemaConsultaListaGruposMembers, ReplyShape::FunctionValue};

// UsuarioTerminal, an integer, sits between the changes and the counter. GrabaTermPorGrupo,
// GrabaMensaje, GrabaMensajeTerminal and GrabaTerminal repeat this pattern, and the name differs
// from the iUsuario that GrabaGrupos has in the same place.
inline constexpr RequestMember kSistemaGrabaSistListaGruposMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaSistListaGrupos{
    QLatin1String("GrabaSistListaGrupos"), QLatin1String("GrabaSistListaGrupos"),
    kSistemaGrabaSistListaGruposMembers, ReplyShape::OutParameters};

// Only the group code goes out, without a company, so the question concerns the group as such and
// not its members in the open company.
inline constexpr RequestMember kSistemaExisteEmpleadoEnGrupoMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaExisteEmpleadoEnGrupo{
    QLatin1String("ExisteEmpleadoEnGrupo"), QLatin1String("ExisteEmpleadoEnGrupo"),
    kSistemaExisteEmpleadoEnGrupoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaConsultaTermPorGrupoMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Text},
};
// The request is the same as that of ExisteEmpleadoEnGrupo, but the reply is a function value and
// not out parameters.
inline constexpr ServerOperation kSistemaConsultaTermPorGrupo{
    QLatin1String("ConsultaTermPorGrupo"), QLatin1String("ConsultaTermPorGrupo"),
    kSistemaConsultaTermPorGrupoMembers, ReplyShape::FunctionValue};

// This write takes the changes as a delta and has a counter. GrabaListaTermPorGrupo below changes
// the same relation from plain texts and has neither.
inline constexpr RequestMember kSistemaGrabaTermPorGrupoMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaTermPorGrupo{
    QLatin1String("GrabaTermPorGrupo"), QLatin1String("GrabaTermPorGrupo"), kSistemaGrabaTermPorGrupoMembers,
    ReplyShape::OutParameters};

// Terminales and SinTerminales are texts and not variants, and they stand at opposite ends of the
// request with the user and the group between them. Terminales, Grupo and SinTerminales are all of
// kind Text, so a mix-up among them is not caught by the kinds.
inline constexpr RequestMember kSistemaGrabaListaTermPorGrupoMembers[] = {
    {QLatin1String("Terminales"), MemberKind::Text},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Text},
    {QLatin1String("SinTerminales"), MemberKind::Text},
};
// Nothing is returned to the caller, in contrast with GrabaTermPorGrupo, whose out parameters have
// room for a counter. A caller that needs to see the outcome has to read the group again with
// ConsultaTermPorGrupo.
inline constexpr ServerOperation kSistemaGrabaListaTermPorGrupo{
    QLatin1String("GrabaListaTermPorGrupo"), QLatin1String("GrabaListaTermPorGrupo"),
    kSistemaGrabaListaTermPorGrupoMembers, ReplyShape::None};

// Filtro is a single text here, as in ConsultaMensajeTerminal and ConsultaTerminal.
// GetSistListEstaciones further down also has a member called Filtro, but there it is a Boolean.
inline constexpr RequestMember kSistemaConsultaMensajeMembers[] = {
    {QLatin1String("Filtro"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaConsultaMensaje{
    QLatin1String("ConsultaMensaje"), QLatin1String("ConsultaMensaje"), kSistemaConsultaMensajeMembers,
    ReplyShape::FunctionValue};

// The text that filters the read is not repeated in the write, so the rows concerned have to be
// identified by oDelta itself.
inline constexpr RequestMember kSistemaGrabaMensajeMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaMensaje{QLatin1String("GrabaMensaje"),
                                                      QLatin1String("GrabaMensaje"),
                                                      kSistemaGrabaMensajeMembers, ReplyShape::OutParameters};

// Equal in form to ConsultaMensaje. Messages and the messages of a terminal are two resources, so
// a filter text meant for one would be accepted in form by the other.
inline constexpr RequestMember kSistemaConsultaMensajeTerminalMembers[] = {
    {QLatin1String("Filtro"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaConsultaMensajeTerminal{
    QLatin1String("ConsultaMensajeTerminal"), QLatin1String("ConsultaMensajeTerminal"),
    kSistemaConsultaMensajeTerminalMembers, ReplyShape::FunctionValue};

// The same three members as GrabaMensaje, so a delta taken from ConsultaMensajeTerminal has to be
// paired with this constant by the caller. The row has nothing that would reveal a mix-up.
inline constexpr RequestMember kSistemaGrabaMensajeTerminalMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaMensajeTerminal{
    QLatin1String("GrabaMensajeTerminal"), QLatin1String("GrabaMensajeTerminal"),
    kSistemaGrabaMensajeTerminalMembers, ReplyShape::OutParameters};

// The terminals are selected by a text, while ReiniciaTerminal below addresses one terminal by its
// number.
inline constexpr RequestMember kSistemaConsultaTerminalMembers[] = {
    {QLatin1String("Filtro"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaConsultaTerminal{
    QLatin1String("ConsultaTerminal"), QLatin1String("ConsultaTerminal"), kSistemaConsultaTerminalMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGrabaTerminalMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaTerminal{
    QLatin1String("GrabaTerminal"), QLatin1String("GrabaTerminal"), kSistemaGrabaTerminalMembers,
    ReplyShape::OutParameters};

// An import in place of a delta: Parametros leads, the terminal user keeps the second place it has
// in GrabaTerminal, and the variant Bitacora stands where that write has its counter.
inline constexpr RequestMember kSistemaImportaTerminalesMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("UsuarioTerminal"), MemberKind::Integer},
    {QLatin1String("Bitacora"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaImportaTerminales{
    QLatin1String("ImportaTerminales"), QLatin1String("ImportaTerminales"), kSistemaImportaTerminalesMembers,
    ReplyShape::OutParameters};

// The company comes second and as a text, while many rows start with the company record as a
// variant. The terminal number leads.
inline constexpr RequestMember kSistemaReiniciaTerminalMembers[] = {
    {QLatin1String("Terminal"), MemberKind::Integer},
    {QLatin1String("Empresa"), MemberKind::Text},
};
// The shape None means that no status comes back as a value, so a caller cannot read from the
// reply that the terminal has started again.
inline constexpr ServerOperation kSistemaReiniciaTerminal{QLatin1String("ReiniciaTerminal"),
                                                          QLatin1String("ReiniciaTerminal"),
                                                          kSistemaReiniciaTerminalMembers, ReplyShape::None};

// This operation and the next two send nothing but the variant Parametros. They differ in the
// reply: ObtieneTemplates and ReportaHuella return a function value, and InsertaHuella returns
// nothing.
inline constexpr RequestMember kSistemaObtieneTemplatesMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaObtieneTemplates{
    QLatin1String("ObtieneTemplates"), QLatin1String("ObtieneTemplates"), kSistemaObtieneTemplatesMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaReportaHuellaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaReportaHuella{
    QLatin1String("ReportaHuella"), QLatin1String("ReportaHuella"), kSistemaReportaHuellaMembers,
    ReplyShape::FunctionValue};

// The employee and the template have no members of their own, unlike the values of EliminaHuellas
// below. The row therefore cannot show which fields the insertion needs inside Parametros.
inline constexpr RequestMember kSistemaInsertaHuellaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaInsertaHuella{QLatin1String("InsertaHuella"),
                                                       QLatin1String("InsertaHuella"),
                                                       kSistemaInsertaHuellaMembers, ReplyShape::None};

// The order is that in which BiometricosSesion::eliminaHuella calls the client, not that of its
// own parameters, because the logged user goes before Tipo. With user 5, eliminaHuella(120, 0, 2)
// gives the company code, 120, 0, 5, 2, which concerns the face of employee 120. The four integers
// in a row make a swap easy to miss.
inline constexpr RequestMember kSistemaEliminaHuellasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Text},      {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Invitador"), MemberKind::Integer}, {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
// The shape None agrees with the void result of BiometricosSesion::eliminaHuella. Neither tells
// the caller how many templates were deleted.
inline constexpr ServerOperation kSistemaEliminaHuellas{QLatin1String("EliminaHuellas"),
                                                        QLatin1String("EliminaHuellas"),
                                                        kSistemaEliminaHuellasMembers, ReplyShape::None};

// The employee comes first and the company code second, the reverse of EliminaHuellas just above.
// There is no member for an inviter, so the question can be put for an employee alone.
inline constexpr RequestMember kSistemaExisteHuellaRegistradaMembers[] = {
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Empresa"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaExisteHuellaRegistrada{
    QLatin1String("ExisteHuellaRegistrada"), QLatin1String("ExisteHuellaRegistrada"),
    kSistemaExisteHuellaRegistradaMembers, ReplyShape::OutParameters};

// ---- Databases and supervisors ----

inline constexpr RequestMember kSistemaConsultaConfBDMembers[] = {
    {QLatin1String("Tipo"), MemberKind::Integer},
};
// The integer Tipo is the whole selection. No server, account or password is asked for, unlike
// GetBasesDatos below.
inline constexpr ServerOperation kSistemaConsultaConfBD{
    QLatin1String("ConsultaConfBD"), QLatin1String("ConsultaConfBD"), kSistemaConsultaConfBDMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGrabaBDMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaBD{QLatin1String("GrabaBD"), QLatin1String("GrabaBD"),
                                                 kSistemaGrabaBDMembers, ReplyShape::OutParameters};

// This is GetEmpresas without its leading Tipo. GrupoActivo moves to the first place, which
// matters to code that fills the values by position.
inline constexpr RequestMember kSistemaGetEmpresasSistemaMembers[] = {
    {QLatin1String("GrupoActivo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetEmpresasSistema{
    QLatin1String("GetEmpresasSistema"), QLatin1String("GetEmpresasSistema"),
    kSistemaGetEmpresasSistemaMembers, ReplyShape::FunctionValue};

// These names are in capitals with underscores, and the last one is spelled CM_PASSWRD, without
// the O. GetTablasBD takes three texts as well, but calls them BaseDatosUbicacion, Usuario and
// Password.
inline constexpr RequestMember kSistemaGetBasesDatosMembers[] = {
    {QLatin1String("CM_DATOS"), MemberKind::Text},
    {QLatin1String("CM_USRNAME"), MemberKind::Text},
    {QLatin1String("CM_PASSWRD"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetBasesDatos{
    QLatin1String("GetBasesDatos"), QLatin1String("GetBasesDatos"), kSistemaGetBasesDatosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kSistemaGetServer{
    QLatin1String("GetServer"), QLatin1String("GetServer"), {}, ReplyShape::OutParameters};

inline constexpr ServerOperation kSistemaGetSQLUserName{
    QLatin1String("GetSQLUserName"), QLatin1String("GetSQLUserName"), {}, ReplyShape::OutParameters};

// GetServer and GetSQLUserName also take nothing, but they answer in out parameters, while this
// one returns a function value. The shape has to be looked up for each of the three.
inline constexpr ServerOperation kSistemaGetPathSQLServer{
    QLatin1String("GetPathSQLServer"), QLatin1String("GetPathSQLServer"), {}, ReplyShape::FunctionValue};

// The database is named by the single text BaseDatos, without a connection or an account, so the
// caller does not choose how it is reached.
inline constexpr RequestMember kSistemaEsBDEmpleadosMembers[] = {
    {QLatin1String("BaseDatos"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaEsBDEmpleados{
    QLatin1String("EsBDEmpleados"), QLatin1String("EsBDEmpleados"), kSistemaEsBDEmpleadosMembers,
    ReplyShape::OutParameters};

// The check takes Ubicacion, where EsBDEmpleados takes BaseDatos. Both are texts, so a value of
// the wrong sort fits the kind and the member's name is the one hint at what is expected.
inline constexpr RequestMember kSistemaEsBDAgregadaMembers[] = {
    {QLatin1String("Ubicacion"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaEsBDAgregada{QLatin1String("EsBDAgregada"),
                                                      QLatin1String("EsBDAgregada"),
                                                      kSistemaEsBDAgregadaMembers, ReplyShape::OutParameters};

// The negative is part of the operation's name. The row does nothing to turn the answer round, so
// whoever reads the reply has to bear the No in mind.
inline constexpr RequestMember kSistemaNoEsBDSeleccionVisitantesMembers[] = {
    {QLatin1String("BaseDatos"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaNoEsBDSeleccionVisitantes{
    QLatin1String("NoEsBDSeleccionVisitantes"), QLatin1String("NoEsBDSeleccionVisitantes"),
    kSistemaNoEsBDSeleccionVisitantesMembers, ReplyShape::OutParameters};

// Mensaje goes out with the request although its name suggests an answer. ConectarseServidor,
// AgregarSolicitudEnvioProgramado and CancelarEnvio also send it, again as the last member.
inline constexpr RequestMember kSistemaValidarBDEmpleadosMembers[] = {
    {QLatin1String("Codigo"), MemberKind::Text},
    {QLatin1String("Ubicacion"), MemberKind::Text},
    {QLatin1String("Mensaje"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaValidarBDEmpleados{
    QLatin1String("ValidarBDEmpleados"), QLatin1String("ValidarBDEmpleados"),
    kSistemaValidarBDEmpleadosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaCrearBDEmpleadosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The creation takes one packed variant and answers in out parameters. CrearEstructuraBD and the
// Crea... operations of the next section have the same form, so the resource is what marks the
// step.
inline constexpr ServerOperation kSistemaCrearBDEmpleados{
    QLatin1String("CrearBDEmpleados"), QLatin1String("CrearBDEmpleados"), kSistemaCrearBDEmpleadosMembers,
    ReplyShape::OutParameters};

// ValidarBDEmpleados spells out the code and the location as members, but this registration packs
// its values into Parametros, so a missing field does not show in the row.
inline constexpr RequestMember kSistemaEmpGrabarDBSistemaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEmpGrabarDBSistema{
    QLatin1String("EmpGrabarDBSistema"), QLatin1String("EmpGrabarDBSistema"),
    kSistemaEmpGrabarDBSistemaMembers, ReplyShape::OutParameters};

// The capitals and the underscore of GrabaDB_INFO are the server's, and the constant repeats them,
// so one search finds the name in both places.
inline constexpr RequestMember kSistemaGrabaDB_INFOMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGrabaDB_INFO{QLatin1String("GrabaDB_INFO"),
                                                      QLatin1String("GrabaDB_INFO"),
                                                      kSistemaGrabaDB_INFOMembers, ReplyShape::OutParameters};

// The connection is passed as one text. The tools below, from GetLogicalName to ShrinkDB, also
// begin with a text called Conexion, while GetConexion and the size queries call it Conn.
inline constexpr RequestMember kSistemaConectarseServidorMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},
    {QLatin1String("Mensaje"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaConectarseServidor{
    QLatin1String("ConectarseServidor"), QLatin1String("ConectarseServidor"),
    kSistemaConectarseServidorMembers, ReplyShape::OutParameters};

// Read by rows, the order is Conn, Database, Datos, UserName, Password. All five are texts and the
// names mix two languages, so neither the kind nor the style helps to find a misplaced value.
inline constexpr RequestMember kSistemaGetConexionMembers[] = {
    {QLatin1String("Conn"), MemberKind::Text},     {QLatin1String("Database"), MemberKind::Text},
    {QLatin1String("Datos"), MemberKind::Text},    {QLatin1String("UserName"), MemberKind::Text},
    {QLatin1String("Password"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetConexion{QLatin1String("GetConexion"),
                                                     QLatin1String("GetConexion"), kSistemaGetConexionMembers,
                                                     ReplyShape::OutParameters};

// The integer Tipo comes after the two texts, so one call asks for one sort of name. A caller that
// needs names of two sorts has to call twice.
inline constexpr RequestMember kSistemaGetLogicalNameMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},
    {QLatin1String("Nombre"), MemberKind::Text},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetLogicalName{
    QLatin1String("GetLogicalName"), QLatin1String("GetLogicalName"), kSistemaGetLogicalNameMembers,
    ReplyShape::OutParameters};

// All four members are texts, so nothing but the name separates Origen from Destino. Exchanging
// them would still make a valid request, with the source and the target turned round.
inline constexpr RequestMember kSistemaBackupDBMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},
    {QLatin1String("Origen"), MemberKind::Text},
    {QLatin1String("Destino"), MemberKind::Text},
    {QLatin1String("Ruta"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaBackupDB{QLatin1String("BackupDB"), QLatin1String("BackupDB"),
                                                  kSistemaBackupDBMembers, ReplyShape::OutParameters};

// The first three members are those of BackupDB. Two pairs follow, each with the name before its
// path: DataName and PathDataName, then LogName and PathLogName. Read across the rows, since the
// two-column layout splits both pairs.
inline constexpr RequestMember kSistemaRestoreDBMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},     {QLatin1String("Origen"), MemberKind::Text},
    {QLatin1String("Destino"), MemberKind::Text},      {QLatin1String("DataName"), MemberKind::Text},
    {QLatin1String("PathDataName"), MemberKind::Text}, {QLatin1String("LogName"), MemberKind::Text},
    {QLatin1String("PathLogName"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaRestoreDB{QLatin1String("RestoreDB"), QLatin1String("RestoreDB"),
                                                   kSistemaRestoreDBMembers, ReplyShape::OutParameters};

// The table stands before the database here. An argument order carried over from ShrinkDB, where
// Database follows the connection directly, would put the database's name into Tabla, and both are
// texts.
inline constexpr RequestMember kSistemaDepurarTablaMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},
    {QLatin1String("Tabla"), MemberKind::Text},
    {QLatin1String("Database"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaDepurarTabla{QLatin1String("DepurarTabla"),
                                                      QLatin1String("DepurarTabla"),
                                                      kSistemaDepurarTablaMembers, ReplyShape::OutParameters};

// No table and no target size are sent, so the call concerns the database as a whole and leaves
// the amount to the server.
inline constexpr RequestMember kSistemaShrinkDBMembers[] = {
    {QLatin1String("Conexion"), MemberKind::Text},
    {QLatin1String("Database"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaShrinkDB{QLatin1String("ShrinkDB"), QLatin1String("ShrinkDB"),
                                                  kSistemaShrinkDBMembers, ReplyShape::OutParameters};

// Conn is listed without any condition, so the connection text has its place in the request
// whatever bUsarConexion says. The flag follows it as a Boolean.
inline constexpr RequestMember kSistemaGetDBSizeMembers[] = {
    {QLatin1String("Conn"), MemberKind::Text},
    {QLatin1String("Database"), MemberKind::Text},
    {QLatin1String("bUsarConexion"), MemberKind::Boolean},
};
inline constexpr ServerOperation kSistemaGetDBSize{QLatin1String("GetDBSize"), QLatin1String("GetDBSize"),
                                                   kSistemaGetDBSizeMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaGetDataLogSizeMembers[] = {
    {QLatin1String("Conn"), MemberKind::Text},
    {QLatin1String("Database"), MemberKind::Text},
    {QLatin1String("bUsarConexion"), MemberKind::Boolean},
};
// The request equals that of GetDBSize, yet the reply is a function value and not out parameters.
// Reply handling copied from one to the other would not fit.
inline constexpr ServerOperation kSistemaGetDataLogSize{
    QLatin1String("GetDataLogSize"), QLatin1String("GetDataLogSize"), kSistemaGetDataLogSizeMembers,
    ReplyShape::FunctionValue};

// A resource in lower case; the company code goes out as "CodigoEmpresa".
inline constexpr RequestMember kSistemaGetGruposSupervisoresMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("CodigoEmpresa"), MemberKind::Text},
};
// The two strings differ in case alone. Code that took the first one for the resource would ask
// for GetGruposSupervisores, and a comparison that ignores case would not reveal the mistake.
inline constexpr ServerOperation kSistemaGetGruposSupervisores{
    QLatin1String("GetGruposSupervisores"), QLatin1String("getgrupossupervisores"),
    kSistemaGetGruposSupervisoresMembers, ReplyShape::FunctionValue};

// The members equal those of GetUsuarioSupervisores in the first section, and the reply shape is
// the same, so the difference between the two relations lies in the resource.
inline constexpr RequestMember kSistemaGetUsuarioSuperSuperMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioSuperSuper{
    QLatin1String("GetUsuarioSuperSuper"), QLatin1String("GetUsuarioSuperSuper"),
    kSistemaGetUsuarioSuperSuperMembers, ReplyShape::FunctionValue};

// The counter is third, with the user and a text after it. GrabaUsuarioAreas has members of the
// same kinds, but puts the user second, so the two writes must not be filled by the same
// positional code.
inline constexpr RequestMember kSistemaGrabaUsuariosSupervisoresMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer}, {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("sTexto"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGrabaUsuariosSupervisores{
    QLatin1String("GrabaUsuariosSupervisores"), QLatin1String("GrabaUsuariosSupervisores"),
    kSistemaGrabaUsuariosSupervisoresMembers, ReplyShape::OutParameters};

// Another resource, and no counter is sent; the reply holds "Result", then "ErrorCount".
inline constexpr RequestMember kSistemaGrabaUsuariosSuperSuperMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("sTexto"), MemberKind::Text},
};
// OutParameters must stay although the request lists no counter, because the counter exists in the
// reply alone. The member list gives no hint of it.
inline constexpr ServerOperation kSistemaGrabaUsuariosSuperSuper{
    QLatin1String("GrabaUsuariosSuperSuper"), QLatin1String("UsuariosSuperSuper"),
    kSistemaGrabaUsuariosSuperSuperMembers, ReplyShape::OutParameters};

// The centres are read with iUsuario in second place, while the write below puts the user fourth,
// after the changes and the counter.
inline constexpr RequestMember kSistemaGetUsuarioCCostoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iUsuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioCCosto{
    QLatin1String("GetUsuarioCCosto"), QLatin1String("GetUsuarioCCosto"), kSistemaGetUsuarioCCostoMembers,
    ReplyShape::FunctionValue};

// The counter is sent and not read back: the whole "Result" object is the reconcile packet.
inline constexpr RequestMember kSistemaGrabaUsuarioCCostoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer}, {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("sTexto"), MemberKind::Text},        {QLatin1String("sNombreCosteo"), MemberKind::Text},
};
// The first five members are those of GrabaUsuariosSupervisores, followed by sNombreCosteo, but
// the reply is a function value. Changing it to OutParameters to match that row would make the
// reader look for a counter in what is a packet as a whole.
inline constexpr ServerOperation kSistemaGrabaUsuarioCCosto{
    QLatin1String("GrabaUsuarioCCosto"), QLatin1String("GrabaUsuarioCCosto"),
    kSistemaGrabaUsuarioCCostoMembers, ReplyShape::FunctionValue};

// ---- Database creation, patches and table import ----

inline constexpr RequestMember kSistemaEsBDSeleccionMembers[] = {
    {QLatin1String("BaseDatos"), MemberKind::Text},
};
// The question has the same form as EsBDEmpleados in the section above: one text BaseDatos goes
// out, and the answer is read from out parameters.
inline constexpr ServerOperation kSistemaEsBDSeleccion{
    QLatin1String("EsBDSeleccion"), QLatin1String("EsBDSeleccion"), kSistemaEsBDSeleccionMembers,
    ReplyShape::OutParameters};

// A second check with a negative in its name, beside NoEsBDSeleccionVisitantes. It takes the same
// BaseDatos text, so either constant would accept the other's argument.
inline constexpr RequestMember kSistemaNoEsBDCardoVisitantesMembers[] = {
    {QLatin1String("BaseDatos"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaNoEsBDCardoVisitantes{
    QLatin1String("NoEsBDCardoVisitantes"), QLatin1String("NoEsBDCardoVisitantes"),
    kSistemaNoEsBDCardoVisitantesMembers, ReplyShape::OutParameters};

// The record is looked up by a code and not by a database name, so the value passed to
// EsBDSeleccion is of another sort than the one expected here.
inline constexpr RequestMember kSistemaExisteBD_DBINFOMembers[] = {
    {QLatin1String("Codigo"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaExisteBD_DBINFO{
    QLatin1String("ExisteBD_DBINFO"), QLatin1String("ExisteBD_DBINFO"), kSistemaExisteBD_DBINFOMembers,
    ReplyShape::OutParameters};

// Nothing is sent, so the question cannot be narrowed to one database or company. CreaEspeciales
// below does take parameters.
inline constexpr ServerOperation kSistemaExistenEspeciales{
    QLatin1String("ExistenEspeciales"), QLatin1String("ExistenEspeciales"), {}, ReplyShape::OutParameters};

// The code is spelled DB_CODIGO here and Codigo in ExisteBD_DBINFO. The operations' names differ
// as well, DB_INFO with an underscore and DBINFO without one, and each spelling has to be kept as
// it stands.
inline constexpr RequestMember kSistemaGetBDFromDB_INFOMembers[] = {
    {QLatin1String("DB_CODIGO"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetBDFromDB_INFO{
    QLatin1String("GetBDFromDB_INFO"), QLatin1String("GetBDFromDB_INFO"), kSistemaGetBDFromDB_INFOMembers,
    ReplyShape::OutParameters};

// From here to EjecutaMotorPatch each operation sends the single variant Parametros and answers in
// out parameters. Their rows differ in nothing but the name and the resource, which makes a copied
// row with an old resource easy to overlook.
inline constexpr RequestMember kSistemaCrearEstructuraBDMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCrearEstructuraBD{
    QLatin1String("CrearEstructuraBD"), QLatin1String("CrearEstructuraBD"), kSistemaCrearEstructuraBDMembers,
    ReplyShape::OutParameters};

// The initial, suggested and dictionary data are three separate calls. Nothing in these rows ties
// them to CrearEstructuraBD or to each other, so their sequence is up to the caller.
inline constexpr RequestMember kSistemaCreaInicialesTablaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCreaInicialesTabla{
    QLatin1String("CreaInicialesTabla"), QLatin1String("CreaInicialesTabla"),
    kSistemaCreaInicialesTablaMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaCreaSugeridosTablaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCreaSugeridosTabla{
    QLatin1String("CreaSugeridosTabla"), QLatin1String("CreaSugeridosTabla"),
    kSistemaCreaSugeridosTablaMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaCreaDiccionarioTablaMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCreaDiccionarioTabla{
    QLatin1String("CreaDiccionarioTabla"), QLatin1String("CreaDiccionarioTabla"),
    kSistemaCreaDiccionarioTablaMembers, ReplyShape::OutParameters};

// Unlike the three calls above, this one has no Tabla in its name. Parametros is still the one
// member, so any narrowing of the work has to be stated inside it.
inline constexpr RequestMember kSistemaCreaEspecialesMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCreaEspeciales{
    QLatin1String("CreaEspeciales"), QLatin1String("CreaEspeciales"), kSistemaCreaEspecialesMembers,
    ReplyShape::OutParameters};

// PrepararPresupuestos, CatalogosPresupuestos, EmpleadosPresupuestos and OptimizarPresupuestos are
// listed one after the other, but the table does not chain them. A caller has to issue each one
// and look at its out parameters before going on.
inline constexpr RequestMember kSistemaPrepararPresupuestosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaPrepararPresupuestos{
    QLatin1String("PrepararPresupuestos"), QLatin1String("PrepararPresupuestos"),
    kSistemaPrepararPresupuestosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaCatalogosPresupuestosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCatalogosPresupuestos{
    QLatin1String("CatalogosPresupuestos"), QLatin1String("CatalogosPresupuestos"),
    kSistemaCatalogosPresupuestosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaEmpleadosPresupuestosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEmpleadosPresupuestos{
    QLatin1String("EmpleadosPresupuestos"), QLatin1String("EmpleadosPresupuestos"),
    kSistemaEmpleadosPresupuestosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaOptimizarPresupuestosMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaOptimizarPresupuestos{
    QLatin1String("OptimizarPresupuestos"), QLatin1String("OptimizarPresupuestos"),
    kSistemaOptimizarPresupuestosMembers, ReplyShape::OutParameters};

// The patch run is started with one variant, and the row has no member for a counter or a message.
// What the run reports is to be looked for in the out parameters.
inline constexpr RequestMember kSistemaEjecutaMotorPatchMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaEjecutaMotorPatch{
    QLatin1String("EjecutaMotorPatch"), QLatin1String("EjecutaMotorPatch"), kSistemaEjecutaMotorPatchMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaGetMotorPatchAvanceMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// Progress is asked for by a call of its own. It comes back as a function value, while
// EjecutaMotorPatch answers in out parameters, so the two replies need separate handling.
inline constexpr ServerOperation kSistemaGetMotorPatchAvance{
    QLatin1String("GetMotorPatchAvance"), QLatin1String("GetMotorPatchAvance"),
    kSistemaGetMotorPatchAvanceMembers, ReplyShape::FunctionValue};

// The request has the same form as that of ConsultaConfBD, a single integer Tipo. The row sets no
// range for it, so a valid value has to come from the caller.
inline constexpr RequestMember kSistemaConsultaActualizarBDsMembers[] = {
    {QLatin1String("Tipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaConsultaActualizarBDs{
    QLatin1String("ConsultaActualizarBDs"), QLatin1String("ConsultaActualizarBDs"),
    kSistemaConsultaActualizarBDsMembers, ReplyShape::FunctionValue};

// Usuario is a text here and stands beside Password, as the account for the database. In the user
// operations, such as SuspendeUsuarios, a member of the same name is the user's number.
inline constexpr RequestMember kSistemaGetTablasBDMembers[] = {
    {QLatin1String("BaseDatosUbicacion"), MemberKind::Text},
    {QLatin1String("Usuario"), MemberKind::Text},
    {QLatin1String("Password"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetTablasBD{QLatin1String("GetTablasBD"),
                                                     QLatin1String("GetTablasBD"), kSistemaGetTablasBDMembers,
                                                     ReplyShape::FunctionValue};

// The three texts of GetTablasBD come first and the table is added at the end, so the connection
// values can be reused unchanged once a table has been picked from that list.
inline constexpr RequestMember kSistemaGetCamposTablaMembers[] = {
    {QLatin1String("BaseDatosUbicacion"), MemberKind::Text},
    {QLatin1String("Usuario"), MemberKind::Text},
    {QLatin1String("Password"), MemberKind::Text},
    {QLatin1String("Tabla"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetCamposTabla{
    QLatin1String("GetCamposTabla"), QLatin1String("GetCamposTabla"), kSistemaGetCamposTablaMembers,
    ReplyShape::FunctionValue};

// The same four members in the same order as GetCamposTabla, so one set of arguments serves to ask
// first for the fields and then for the key fields.
inline constexpr RequestMember kSistemaGetCamposLlaveTablaMembers[] = {
    {QLatin1String("BaseDatosUbicacion"), MemberKind::Text},
    {QLatin1String("Usuario"), MemberKind::Text},
    {QLatin1String("Password"), MemberKind::Text},
    {QLatin1String("Tabla"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetCamposLlaveTabla{
    QLatin1String("GetCamposLlaveTabla"), QLatin1String("GetCamposLlaveTabla"),
    kSistemaGetCamposLlaveTablaMembers, ReplyShape::FunctionValue};

// This query reaches the table through the company record, not through a location, an account and
// a password, so it suits the open company and not a foreign database.
inline constexpr RequestMember kSistemaGetTablaInfoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Tabla"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetTablaInfo{QLatin1String("GetTablaInfo"),
                                                      QLatin1String("GetTablaInfo"),
                                                      kSistemaGetTablaInfoMembers, ReplyShape::FunctionValue};

// The tables to import have no member of their own, so the choice travels inside Parametros. The
// CSV import below, by contrast, has a separate member for its rows.
inline constexpr RequestMember kSistemaImportarTablasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaImportarTablas{
    QLatin1String("ImportarTablas"), QLatin1String("ImportarTablas"), kSistemaImportarTablasMembers,
    ReplyShape::FunctionValue};

// The CSV import is split in two. This operation takes ListaASCII in third place, with a counter
// after it, and ImportarTablaCSVLista then takes Lista in second place without a counter.
inline constexpr RequestMember kSistemaImportarTablaCSVGetASCIIMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaImportarTablaCSVGetASCII{
    QLatin1String("ImportarTablaCSVGetASCII"), QLatin1String("ImportarTablaCSVGetASCII"),
    kSistemaImportarTablaCSVGetASCIIMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaImportarTablaCSVListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The reply is a function value, while the GetASCII step answers in out parameters, so the two
// steps of one import are read differently.
inline constexpr ServerOperation kSistemaImportarTablaCSVLista{
    QLatin1String("ImportarTablaCSVLista"), QLatin1String("ImportarTablaCSVLista"),
    kSistemaImportarTablaCSVListaMembers, ReplyShape::FunctionValue};

// ---- Scheduled sending, e-mail and notifications ----

inline constexpr RequestMember kSistemaGetTareaCalendarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetTareaCalendario{
    QLatin1String("GetTareaCalendario"), QLatin1String("GetTareaCalendario"),
    kSistemaGetTareaCalendarioMembers, ReplyShape::FunctionValue};

// The members equal those of GetTareaCalendario, and so does the reply shape. The narrower scope
// suggested by the name comes from the resource and not from an extra parameter.
inline constexpr RequestMember kSistemaGetTareaCalendarioEmpresaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetTareaCalendarioEmpresa{
    QLatin1String("GetTareaCalendarioEmpresa"), QLatin1String("GetTareaCalendarioEmpresa"),
    kSistemaGetTareaCalendarioEmpresaMembers, ReplyShape::FunctionValue};

// Both calendar reads send the company record and a group, but this write sends neither, so what
// places a row has to be inside oDelta.
inline constexpr RequestMember kSistemaGrabaCalendarioMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaCalendario{
    QLatin1String("GrabaCalendario"), QLatin1String("GrabaCalendario"), kSistemaGrabaCalendarioMembers,
    ReplyShape::OutParameters};

// A task is saved without a delta or a counter. Its values are spread over Parametros and Datos,
// and the outcome is read from out parameters.
inline constexpr RequestMember kSistemaGrabaTareaCalendarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGrabaTareaCalendario{
    QLatin1String("GrabaTareaCalendario"), QLatin1String("GrabaTareaCalendario"),
    kSistemaGrabaTareaCalendarioMembers, ReplyShape::OutParameters};

// Folio selects the task by number. The same member addresses GetTareaRoles and the two writes
// GrabaTareaUsuario and GrabaTareaRoles, though its position changes in the writes.
inline constexpr RequestMember kSistemaGetTareaUsuarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetTareaUsuario{
    QLatin1String("GetTareaUsuario"), QLatin1String("GetTareaUsuario"), kSistemaGetTareaUsuarioMembers,
    ReplyShape::FunctionValue};

// Folio comes last, after the counter, and the company record that the read needs is left out.
// Here ErrorCount and Folio are neighbouring integers, so a counter of 0 and a task 31 must go out
// as 0 and then 31.
inline constexpr RequestMember kSistemaGrabaTareaUsuarioMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaTareaUsuario{
    QLatin1String("GrabaTareaUsuario"), QLatin1String("GrabaTareaUsuario"), kSistemaGrabaTareaUsuarioMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kSistemaGetTareaRolesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetTareaRoles{
    QLatin1String("GetTareaRoles"), QLatin1String("GetTareaRoles"), kSistemaGetTareaRolesMembers,
    ReplyShape::FunctionValue};

// The same three members as GrabaTareaUsuario. A delta of roles sent with that constant would be
// well formed, so the caller has to pair each delta with its own operation.
inline constexpr RequestMember kSistemaGrabaTareaRolesMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("Folio"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaTareaRoles{
    QLatin1String("GrabaTareaRoles"), QLatin1String("GrabaTareaRoles"), kSistemaGrabaTareaRolesMembers,
    ReplyShape::OutParameters};

// The user code, an integer, and the role code, a text, are both listed, so a request has a place
// for both whichever of them is meant. The counter is spelled iErrorCount in this row, and code
// that looks for the usual ErrorCount would not find it.
inline constexpr RequestMember kSistemaBorrarUsuarioRolCalendarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Integer},
    {QLatin1String("iUsCodigo"), MemberKind::Integer},
    {QLatin1String("sRoCodigo"), MemberKind::Text},
    {QLatin1String("iTipoOperacion"), MemberKind::Integer},
    {QLatin1String("iErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaBorrarUsuarioRolCalendario{
    QLatin1String("BorrarUsuarioRolCalendario"), QLatin1String("BorrarUsuarioRolCalendario"),
    kSistemaBorrarUsuarioRolCalendarioMembers, ReplyShape::OutParameters};

// The subscriptions are selected by report. GetUsuarioSuscripCalendarioReporte below selects them
// by user, and since both members are integers, a number passed to the wrong one is not noticed by
// its kind.
inline constexpr RequestMember kSistemaGetSuscripcionesCalendarioReportesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Reporte"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetSuscripcionesCalendarioReportes{
    QLatin1String("GetSuscripcionesCalendarioReportes"), QLatin1String("GetSuscripcionesCalendarioReportes"),
    kSistemaGetSuscripcionesCalendarioReportesMembers, ReplyShape::FunctionValue};

// The same company and Usuario as in GetUsuarioSuscrip of the first section, so the two kinds of
// subscription of one user can be read with the same arguments.
inline constexpr RequestMember kSistemaGetUsuarioSuscripCalendarioReporteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Usuario"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetUsuarioSuscripCalendarioReporte{
    QLatin1String("GetUsuarioSuscripCalendarioReporte"), QLatin1String("GetUsuarioSuscripCalendarioReporte"),
    kSistemaGetUsuarioSuscripCalendarioReporteMembers, ReplyShape::FunctionValue};

// No company record is sent with the request for a delivery. The task and the report are numbers,
// the task first, and Nombre and Mensaje are texts, the message last.
inline constexpr RequestMember kSistemaAgregarSolicitudEnvioProgramadoMembers[] = {
    {QLatin1String("Folio"), MemberKind::Integer},
    {QLatin1String("Reporte"), MemberKind::Integer},
    {QLatin1String("Nombre"), MemberKind::Text},
    {QLatin1String("Mensaje"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaAgregarSolicitudEnvioProgramado{
    QLatin1String("AgregarSolicitudEnvioProgramado"), QLatin1String("AgregarSolicitudEnvioProgramado"),
    kSistemaAgregarSolicitudEnvioProgramadoMembers, ReplyShape::OutParameters};

// A delivery is cancelled by its number alone. The report and the name given to
// AgregarSolicitudEnvioProgramado are not repeated, but Mensaje again goes out with the request.
inline constexpr RequestMember kSistemaCancelarEnvioMembers[] = {
    {QLatin1String("Folio"), MemberKind::Integer},
    {QLatin1String("Mensaje"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaCancelarEnvio{
    QLatin1String("CancelarEnvio"), QLatin1String("CancelarEnvio"), kSistemaCancelarEnvioMembers,
    ReplyShape::OutParameters};

// This query and the two log queries after it have the same members and the same reply shape.
// Their conditions are packed into Parametros, so the rows do not show in what way the three
// filters differ.
inline constexpr RequestMember kSistemaGetSolicitudEnvioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetSolicitudEnvio{
    QLatin1String("GetSolicitudEnvio"), QLatin1String("GetSolicitudEnvio"), kSistemaGetSolicitudEnvioMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGetBitacoraReportesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetBitacoraReportes{
    QLatin1String("GetBitacoraReportes"), QLatin1String("GetBitacoraReportes"),
    kSistemaGetBitacoraReportesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGetBitacoraCorreosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetBitacoraCorreos{
    QLatin1String("GetBitacoraCorreos"), QLatin1String("GetBitacoraCorreos"),
    kSistemaGetBitacoraCorreosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kSistemaGetSistEnvioEmailMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetSistEnvioEmail{
    QLatin1String("GetSistEnvioEmail"), QLatin1String("GetSistEnvioEmail"), kSistemaGetSistEnvioEmailMembers,
    ReplyShape::FunctionValue};

// Folio is a text here, while the calendar operations above send a member of the same name as an
// integer. Making the two alike would change the form of the value on the wire.
inline constexpr RequestMember kSistemaGetRolesNotificacionEmailMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Folio"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetRolesNotificacionEmail{
    QLatin1String("GetRolesNotificacionEmail"), QLatin1String("GetRolesNotificacionEmail"),
    kSistemaGetRolesNotificacionEmailMembers, ReplyShape::FunctionValue};

// The order is that of GrabaTareaRoles, changes, counter and then Folio, but Folio keeps the text
// kind of the matching read.
inline constexpr RequestMember kSistemaGrabaRolesNotificacionEmailMembers[] = {
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("Folio"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGrabaRolesNotificacionEmail{
    QLatin1String("GrabaRolesNotificacionEmail"), QLatin1String("GrabaRolesNotificacionEmail"),
    kSistemaGrabaRolesNotificacionEmailMembers, ReplyShape::OutParameters};

// The company record and the parameters in their bare forms; the "Result" object is
// the answer's parameter list in its bare form.
inline constexpr RequestMember kSistemaValidarEmailEmpresarialBidireccionalMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
inline constexpr ServerOperation kSistemaValidarEmailEmpresarialBidireccional{
    QLatin1String("ValidarEmailEmpresarialBidireccional"),
    QLatin1String("ValidarEmailEmpresarialBidireccional"),
    kSistemaValidarEmailEmpresarialBidireccionalMembers, ReplyShape::FunctionValue};

// As above.
inline constexpr RequestMember kSistemaGuardarEmailEmpresarialBidireccionalMembers[] = {
    {QLatin1String("Empresa"), MemberKind::VariantArray},
    {QLatin1String("Parametros"), MemberKind::ParameterList},
};
// Validating and saving take the same two members in two separate calls. Nothing in this row makes
// the saving depend on an earlier validation, so that sequence rests with the caller.
inline constexpr ServerOperation kSistemaGuardarEmailEmpresarialBidireccional{
    QLatin1String("GuardarEmailEmpresarialBidireccional"),
    QLatin1String("GuardarEmailEmpresarialBidireccional"),
    kSistemaGuardarEmailEmpresarialBidireccionalMembers, ReplyShape::FunctionValue};

// The ordinary Variant kinds return here. Copying the bare kinds of the two operations above would
// keep both names and change the form of both values.
inline constexpr RequestMember kSistemaGetEmailEmpleadoColaboraMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetEmailEmpleadoColabora{
    QLatin1String("GetEmailEmpleadoColabora"), QLatin1String("GetEmailEmpleadoColabora"),
    kSistemaGetEmailEmpleadoColaboraMembers, ReplyShape::FunctionValue};

// ---- Application tree, cafeteria, supervisors, test cases and other services ----

inline constexpr RequestMember kSistemaGetUsuarioArbolAppMembers[] = {
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("iExe"), MemberKind::Integer},
};
// The tree is selected by two integers, iUsuario and then iExe, with no company beside them, so
// one user has one tree per iExe value as far as the request can tell.
inline constexpr ServerOperation kSistemaGetUsuarioArbolApp{
    QLatin1String("GetUsuarioArbolApp"), QLatin1String("GetUsuarioArbolApp"),
    kSistemaGetUsuarioArbolAppMembers, ReplyShape::FunctionValue};

// The pair that reads the tree comes first and in the same order, followed by the changes and the
// counter. Using another pair here than in GetUsuarioArbolApp would write the changes to another
// tree.
inline constexpr RequestMember kSistemaGrabaArbolAppMembers[] = {
    {QLatin1String("iUsuario"), MemberKind::Integer},
    {QLatin1String("iExe"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaArbolApp{
    QLatin1String("GrabaArbolApp"), QLatin1String("GrabaArbolApp"), kSistemaGrabaArbolAppMembers,
    ReplyShape::OutParameters};

// Empresas is plural and a text, so several companies have to share one string, and no company
// record is sent. Bitacora is a Boolean in this row, while ActualizaNumeroTarjeta sends a variant
// under that name. It stands next to another Boolean, so a swap of the two flags would pass
// unnoticed.
inline constexpr RequestMember kSistemaPrendeDerechosEntidadesMembers[] = {
    {QLatin1String("Empresas"), MemberKind::Text},
    {QLatin1String("Destino"), MemberKind::Variant},
    {QLatin1String("Bitacora"), MemberKind::Boolean},
    {QLatin1String("SoloEntidadesNuevas"), MemberKind::Boolean},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaPrendeDerechosEntidades{
    QLatin1String("PrendeDerechosEntidades"), QLatin1String("PrendeDerechosEntidades"),
    kSistemaPrendeDerechosEntidadesMembers, ReplyShape::OutParameters};

// In contrast with GetEmpresasAccesos, which sends Tipo and Grupo as two integers, this operation
// packs its conditions into one variant.
inline constexpr RequestMember kSistemaGetEmpresasAccesosGruposAccesoMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetEmpresasAccesosGruposAcceso{
    QLatin1String("GetEmpresasAccesosGruposAcceso"), QLatin1String("GetEmpresasAccesosGruposAcceso"),
    kSistemaGetEmpresasAccesosGruposAccesoMembers, ReplyShape::FunctionValue};

// The write carries no changes and no counter, just the company and a user group, so the server
// works out the rows by itself. The group is spelled GrupoUsuarios here, not Grupo.
inline constexpr RequestMember kSistemaGrabaBaseAdicionalesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("GrupoUsuarios"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGrabaBaseAdicionales{
    QLatin1String("GrabaBaseAdicionales"), QLatin1String("GrabaBaseAdicionales"),
    kSistemaGrabaBaseAdicionalesMembers, ReplyShape::OutParameters};

// The first two members are those of GetAccesos, the group number and the company as a text. The
// Boolean after them is sent with the call, so the caller decides on that validation each time.
inline constexpr RequestMember kSistemaSupervisoresRelacionadosGrupoMembers[] = {
    {QLatin1String("iGrupo"), MemberKind::Integer},
    {QLatin1String("sCompany"), MemberKind::Text},
    {QLatin1String("bValidarUsSupervisores"), MemberKind::Boolean},
};
inline constexpr ServerOperation kSistemaSupervisoresRelacionadosGrupo{
    QLatin1String("SupervisoresRelacionadosGrupo"), QLatin1String("SupervisoresRelacionadosGrupo"),
    kSistemaSupervisoresRelacionadosGrupoMembers, ReplyShape::OutParameters};

// Neither out parameter is sent; the company record goes out as a bare variant array.
inline constexpr RequestMember kSistemaGetUsuariosSupervisorMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("Empresa"), MemberKind::VariantArray},
};
// The shape describes the reply and not the request, so OutParameters is right although neither of
// them is listed among the members. Empresa also follows Grupo here, the reverse of
// GetTareaCalendario.
inline constexpr ServerOperation kSistemaGetUsuariosSupervisor{
    QLatin1String("GetUsuariosSupervisor"), QLatin1String("GetUsuariosSupervisor"),
    kSistemaGetUsuariosSupervisorMembers, ReplyShape::OutParameters};

// The user is called UserId in this row, where others say Usuario or iUsuario, and the company
// follows as a text and not as a record.
inline constexpr RequestMember kSistemaGetUserConfidencialidadMembers[] = {
    {QLatin1String("UserId"), MemberKind::Integer},
    {QLatin1String("Empresa"), MemberKind::Text},
};
inline constexpr ServerOperation kSistemaGetUserConfidencialidad{
    QLatin1String("GetUserConfidencialidad"), QLatin1String("GetUserConfidencialidad"),
    kSistemaGetUserConfidencialidadMembers, ReplyShape::FunctionValue};

// The company is a variant here, while ExisteHuellaRegistrada takes it as a text and in second
// place. Three integers follow, Empleado, Biometrico and Tipo, and their order is all that keeps
// an employee number apart from a biometric one.
inline constexpr RequestMember kSistemaCantidadHuellaRegistradaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Biometrico"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaCantidadHuellaRegistrada{
    QLatin1String("CantidadHuellaRegistrada"), QLatin1String("CantidadHuellaRegistrada"),
    kSistemaCantidadHuellaRegistradaMembers, ReplyShape::OutParameters};

// Datos goes out as the third variant although the operation extracts records, and the answer is
// read from out parameters. The three members are the same as in GrabaTareaCalendario.
inline constexpr RequestMember kSistemaExtraerChecadasBitTermMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaExtraerChecadasBitTerm{
    QLatin1String("ExtraerChecadasBitTerm"), QLatin1String("ExtraerChecadasBitTerm"),
    kSistemaExtraerChecadasBitTermMembers, ReplyShape::OutParameters};

// The same members and reply shape as ExtraerChecadasBitTerm. All three are variants, so an
// exchange of Parametros and Datos would not be caught by their kinds.
inline constexpr RequestMember kSistemaGeneraRelojMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGeneraReloj{QLatin1String("GeneraReloj"),
                                                     QLatin1String("GeneraReloj"), kSistemaGeneraRelojMembers,
                                                     ReplyShape::OutParameters};

// The configuration is selected by a text, without the company record that GrabaConfigCafeteria
// sends. Calendario is also part of the request, though this is a read.
inline constexpr RequestMember kSistemaGetConfigCafeteriaMembers[] = {
    {QLatin1String("Identificador"), MemberKind::Text},
    {QLatin1String("Calendario"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetConfigCafeteria{
    QLatin1String("GetConfigCafeteria"), QLatin1String("GetConfigCafeteria"),
    kSistemaGetConfigCafeteriaMembers, ReplyShape::OutParameters};

// Two sets of changes travel together, as in GrabaGruposAdic: oDelta and oCalend first, then
// ErrorCount and ErrorCalendCount in the same order. The calendar is spelled oCalend here and
// Calendario in the read. Valor closes the request.
inline constexpr RequestMember kSistemaGrabaConfigCafeteriaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("oCalend"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ErrorCalendCount"), MemberKind::Integer},
    {QLatin1String("Valor"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGrabaConfigCafeteria{
    QLatin1String("GrabaConfigCafeteria"), QLatin1String("GrabaConfigCafeteria"),
    kSistemaGrabaConfigCafeteriaMembers, ReplyShape::OutParameters};

// The source and the target of the copy have no members of their own, so both have to be given
// inside Parametros.
inline constexpr RequestMember kSistemaCopiarConfiguracionCafeteriaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaCopiarConfiguracionCafeteria{
    QLatin1String("CopiarConfiguracionCafeteria"), QLatin1String("CopiarConfiguracionCafeteria"),
    kSistemaCopiarConfiguracionCafeteriaMembers, ReplyShape::FunctionValue};

// The filter, a variant, goes out as a JSON Boolean.
inline constexpr RequestMember kSistemaGetSistListEstacionesMembers[] = {
    {QLatin1String("Filtro"), MemberKind::Boolean},
};
inline constexpr ServerOperation kSistemaGetSistListEstaciones{
    QLatin1String("GetSistListEstaciones"), QLatin1String("GetSistListEstaciones"),
    kSistemaGetSistListEstacionesMembers, ReplyShape::FunctionValue};

// The members match those of ImportarTablaCSVGetASCII in name, kind and order, and this import is
// divided into the same two steps. The resource decides whether the text is treated as a table or
// as employees of a supervisor.
inline constexpr RequestMember kSistemaImportarEmpSupervisorGetASCIIMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaImportarEmpSupervisorGetASCII{
    QLatin1String("ImportarEmpSupervisorGetASCII"), QLatin1String("ImportarEmpSupervisorGetASCII"),
    kSistemaImportarEmpSupervisorGetASCIIMembers, ReplyShape::OutParameters};

// Lista takes second place, ahead of the parameters, and no counter is sent. The text of the first
// step, ListaASCII, stood third, so the arguments of that step cannot be reused by position.
inline constexpr RequestMember kSistemaImportarEmpSupervisorListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaImportarEmpSupervisorLista{
    QLatin1String("ImportarEmpSupervisorLista"), QLatin1String("ImportarEmpSupervisorLista"),
    kSistemaImportarEmpSupervisorListaMembers, ReplyShape::FunctionValue};

// The company closes the request here and is spelled oEmpresa. sGafete is sent as well, although
// the operation is named for getting a new one, and the result is read from out parameters.
inline constexpr RequestMember kSistemaGetNuevoGafeteMembers[] = {
    {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("sGafete"), MemberKind::Text},
    {QLatin1String("oEmpresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetNuevoGafete{
    QLatin1String("GetNuevoGafete"), QLatin1String("GetNuevoGafete"), kSistemaGetNuevoGafeteMembers,
    ReplyShape::OutParameters};

// Unlike ActualizaNumeroTarjeta, which sends Bitacora alone, this update starts with the company
// record and has a text sMensaje before the log. Both of these go out with the request even if
// they look like results.
inline constexpr RequestMember kSistemaActualizarTarjetaB2Members[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sMensaje"), MemberKind::Text},
    {QLatin1String("Bitacora"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaActualizarTarjetaB2{
    QLatin1String("ActualizarTarjetaB2"), QLatin1String("ActualizarTarjetaB2"),
    kSistemaActualizarTarjetaB2Members, ReplyShape::OutParameters};

// The data set is asked for one employee by number. Despite being a read, it comes back in out
// parameters and not as a function value.
inline constexpr RequestMember kSistemaObtenerDatasetReporteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaObtenerDatasetReporte{
    QLatin1String("ObtenerDatasetReporte"), QLatin1String("ObtenerDatasetReporte"),
    kSistemaObtenerDatasetReporteMembers, ReplyShape::OutParameters};

// Three pairs of a read and a write follow, for test cases, their events and scenarios. The reads
// return a function value and the writes answer in out parameters.
inline constexpr RequestMember kSistemaGetCasosPruebaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetCasosPrueba{
    QLatin1String("GetCasosPrueba"), QLatin1String("GetCasosPrueba"), kSistemaGetCasosPruebaMembers,
    ReplyShape::FunctionValue};

// The counter is not sent, only read back.
inline constexpr RequestMember kSistemaGrabaCasosPruebaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
};
// Adding ErrorCount to the members to match GrabaEmpresas would send a value that this operation
// does not take. The counter still arrives, because the shape is OutParameters.
inline constexpr ServerOperation kSistemaGrabaCasosPrueba{
    QLatin1String("GrabaCasosPrueba"), QLatin1String("GrabaCasosPrueba"), kSistemaGrabaCasosPruebaMembers,
    ReplyShape::OutParameters};

// The events are read for one test case, selected by iPruebaID, whose ending in capitals is part
// of the name.
inline constexpr RequestMember kSistemaGetEventosCasoPruebasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iPruebaID"), MemberKind::Integer},
};
inline constexpr ServerOperation kSistemaGetEventosCasoPruebas{
    QLatin1String("GetEventosCasoPruebas"), QLatin1String("GetEventosCasoPruebas"),
    kSistemaGetEventosCasoPruebasMembers, ReplyShape::FunctionValue};

// The counter is not sent, only read back.
inline constexpr RequestMember kSistemaGrabaEventosCasoPruebasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
};
// The test case that selects the events in the read is not a member of the write, so nothing
// outside oDelta tells which case the changed rows belong to.
inline constexpr ServerOperation kSistemaGrabaEventosCasoPruebas{
    QLatin1String("GrabaEventosCasoPruebas"), QLatin1String("GrabaEventosCasoPruebas"),
    kSistemaGrabaEventosCasoPruebasMembers, ReplyShape::OutParameters};

// The scenarios are read by company alone, as GetCasosPrueba does, with no test case to narrow
// them.
inline constexpr RequestMember kSistemaGetEscenariosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kSistemaGetEscenarios{
    QLatin1String("GetEscenarios"), QLatin1String("GetEscenarios"), kSistemaGetEscenariosMembers,
    ReplyShape::FunctionValue};

// The counter is not sent, only read back.
inline constexpr RequestMember kSistemaGrabaEscenariosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
};
// The last constant of the module is also the last line of the table below. An operation added
// after it has to be appended there too, or code that walks the table will not meet it.
inline constexpr ServerOperation kSistemaGrabaEscenarios{
    QLatin1String("GrabaEscenarios"), QLatin1String("GrabaEscenarios"), kSistemaGrabaEscenariosMembers,
    ReplyShape::OutParameters};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kSistemaOperations[] = {
    kSistemaGetEmpresas,
    kSistemaGrabaEmpresas,
    kSistemaGetGrupos,
    kSistemaGrabaGrupos,
    kSistemaGetImpresoras,
    kSistemaGrabaImpresoras,
    kSistemaGetUsuarios,
    kSistemaGrabaUsuarios,
    kSistemaGetNombresUsuarios,
    kSistemaGetNuevoUsuario,
    kSistemaSuspendeUsuarios,
    kSistemaActivaUsuarios,
    kSistemaGetUsuarioSupervisores,
    kSistemaGetAccesos,
    kSistemaGrabaAccesos,
    kSistemaGetGruposAccesos,
    kSistemaGetEmpresasAccesos,
    kSistemaGetPoll,
    kSistemaGrabaPoll,
    kSistemaGetNivel0,
    kSistemaGrabaNivel0,
    kSistemaGetUsuarioSuscrip,
    kSistemaGrabaUsuarioSuscrip,
    kSistemaGetReporteSuscrip,
    kSistemaGetUsuarioAreas,
    kSistemaGrabaUsuarioAreas,
    kSistemaGetGruposAdic,
    kSistemaGrabaGruposAdic,
    kSistemaBorrarBitacora,
    kSistemaGetBitacora,
    kSistemaActualizaNumeroTarjeta,
    kSistemaActualizaNumeroGafete,
    kSistemaGetRoles,
    kSistemaGrabaRoles,
    kSistemaGetDatosEmpleadoUsuario,
    kSistemaGetUserRoles,
    kSistemaGrabaUsuarioRoles,
    kSistemaGetUsuariosRol,
    kSistemaGrabaEmpleadoUsuario,
    kSistemaActualizaUsuariosEmpresa,
    kSistemaGetClasifiEmpresa,
    kSistemaGetDerechosAdicionales,
    kSistemaGrabaAccesosAdicionales,
    kSistemaGetAccArbol,
    kSistemaGetSistLstDispositivos,
    kSistemaGrabaSistLstDispositivos,
    kSistemaGetGlobalLstDispositivos,
    kSistemaGrabaGlobalLstDispositivos,
    kSistemaEnrolamientoMasivoGetLista,
    kSistemaEnrolamientoMasivo,
    kSistemaImportarEnrolamientoMasivoGetASCII,
    kSistemaImportarEnrolamientoMasivo,
    kSistemaEnrolamientoUsuarioSuperMasivoGetLista,
    kSistemaEnrolamientoUsuarioSuperMasivo,
    kSistemaConsultaBitacoraBiometrica,
    kSistemaDepuraBitacoraBiometrica,
    kSistemaObtenIdBioMaximo,
    kSistemaActualizaIdBio,
    kSistemaEmpleadosSinBiometricosGetLista,
    kSistemaAsignaNumBiometricos,
    kSistemaAsignaNumBiometricosLista,
    kSistemaEmpleadosBiometricosGetLista,
    kSistemaAsignaGrupoTerminales,
    kSistemaAsignaGrupoTerminalesLista,
    kSistemaConsultaListaGrupos,
    kSistemaGrabaSistListaGrupos,
    kSistemaExisteEmpleadoEnGrupo,
    kSistemaConsultaTermPorGrupo,
    kSistemaGrabaTermPorGrupo,
    kSistemaGrabaListaTermPorGrupo,
    kSistemaConsultaMensaje,
    kSistemaGrabaMensaje,
    kSistemaConsultaMensajeTerminal,
    kSistemaGrabaMensajeTerminal,
    kSistemaConsultaTerminal,
    kSistemaGrabaTerminal,
    kSistemaImportaTerminales,
    kSistemaReiniciaTerminal,
    kSistemaObtieneTemplates,
    kSistemaReportaHuella,
    kSistemaInsertaHuella,
    kSistemaEliminaHuellas,
    kSistemaExisteHuellaRegistrada,
    kSistemaConsultaConfBD,
    kSistemaGrabaBD,
    kSistemaGetEmpresasSistema,
    kSistemaGetBasesDatos,
    kSistemaGetServer,
    kSistemaGetSQLUserName,
    kSistemaGetPathSQLServer,
    kSistemaEsBDEmpleados,
    kSistemaEsBDAgregada,
    kSistemaNoEsBDSeleccionVisitantes,
    kSistemaValidarBDEmpleados,
    kSistemaCrearBDEmpleados,
    kSistemaEmpGrabarDBSistema,
    kSistemaGrabaDB_INFO,
    kSistemaConectarseServidor,
    kSistemaGetConexion,
    kSistemaGetLogicalName,
    kSistemaBackupDB,
    kSistemaRestoreDB,
    kSistemaDepurarTabla,
    kSistemaShrinkDB,
    kSistemaGetDBSize,
    kSistemaGetDataLogSize,
    kSistemaGetGruposSupervisores,
    kSistemaGetUsuarioSuperSuper,
    kSistemaGrabaUsuariosSupervisores,
    kSistemaGrabaUsuariosSuperSuper,
    kSistemaGetUsuarioCCosto,
    kSistemaGrabaUsuarioCCosto,
    kSistemaEsBDSeleccion,
    kSistemaNoEsBDCardoVisitantes,
    kSistemaExisteBD_DBINFO,
    kSistemaExistenEspeciales,
    kSistemaGetBDFromDB_INFO,
    kSistemaCrearEstructuraBD,
    kSistemaCreaInicialesTabla,
    kSistemaCreaSugeridosTabla,
    kSistemaCreaDiccionarioTabla,
    kSistemaCreaEspeciales,
    kSistemaPrepararPresupuestos,
    kSistemaCatalogosPresupuestos,
    kSistemaEmpleadosPresupuestos,
    kSistemaOptimizarPresupuestos,
    kSistemaEjecutaMotorPatch,
    kSistemaGetMotorPatchAvance,
    kSistemaConsultaActualizarBDs,
    kSistemaGetTablasBD,
    kSistemaGetCamposTabla,
    kSistemaGetCamposLlaveTabla,
    kSistemaGetTablaInfo,
    kSistemaImportarTablas,
    kSistemaImportarTablaCSVGetASCII,
    kSistemaImportarTablaCSVLista,
    kSistemaGetTareaCalendario,
    kSistemaGetTareaCalendarioEmpresa,
    kSistemaGrabaCalendario,
    kSistemaGrabaTareaCalendario,
    kSistemaGetTareaUsuario,
    kSistemaGrabaTareaUsuario,
    kSistemaGetTareaRoles,
    kSistemaGrabaTareaRoles,
    kSistemaBorrarUsuarioRolCalendario,
    kSistemaGetSuscripcionesCalendarioReportes,
    kSistemaGetUsuarioSuscripCalendarioReporte,
    kSistemaAgregarSolicitudEnvioProgramado,
    kSistemaCancelarEnvio,
    kSistemaGetSolicitudEnvio,
    kSistemaGetBitacoraReportes,
    kSistemaGetBitacoraCorreos,
    kSistemaGetSistEnvioEmail,
    kSistemaGetRolesNotificacionEmail,
    kSistemaGrabaRolesNotificacionEmail,
    kSistemaValidarEmailEmpresarialBidireccional,
    kSistemaGuardarEmailEmpresarialBidireccional,
    kSistemaGetEmailEmpleadoColabora,
    kSistemaGetUsuarioArbolApp,
    kSistemaGrabaArbolApp,
    kSistemaPrendeDerechosEntidades,
    kSistemaGetEmpresasAccesosGruposAcceso,
    kSistemaGrabaBaseAdicionales,
    kSistemaSupervisoresRelacionadosGrupo,
    kSistemaGetUsuariosSupervisor,
    kSistemaGetUserConfidencialidad,
    kSistemaCantidadHuellaRegistrada,
    kSistemaExtraerChecadasBitTerm,
    kSistemaGeneraReloj,
    kSistemaGetConfigCafeteria,
    kSistemaGrabaConfigCafeteria,
    kSistemaCopiarConfiguracionCafeteria,
    kSistemaGetSistListEstaciones,
    kSistemaImportarEmpSupervisorGetASCII,
    kSistemaImportarEmpSupervisorLista,
    kSistemaGetNuevoGafete,
    kSistemaActualizarTarjetaB2,
    kSistemaObtenerDatasetReporte,
    kSistemaGetCasosPrueba,
    kSistemaGrabaCasosPrueba,
    kSistemaGetEventosCasoPruebas,
    kSistemaGrabaEventosCasoPruebas,
    kSistemaGetEscenarios,
    kSistemaGrabaEscenarios,
};

// Gives callers the table without copying it. The view stays valid for the whole run, as the array
// has static storage, and its rows cannot be changed through it. The rows are copies of the
// constants above: row 0 equals kSistemaGetEmpresas but lies at another address, so operations
// must not be compared by pointer.
inline std::span<const ServerOperation> sistemaOperations()
{
    // The array converts to a span that takes its length from the array's bound, so a row added to
    // the table is counted without a number to update.
    return kSistemaOperations;
}

} // namespace cardo
