#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the IMSS module ("imss", library "ImssAPI", envelope B): the settlement reads
// of an employer registration (Year, Mes, Tipo, for an employee EmpleadoNumero, and Patron), the
// save of the settlement totals, the IMSS processes (with the parameter list in "Parametros",
// answered with the process result), the risk premium of a registration and the Infonavit
// conciliation data of an employee. Tipo is the settlement type: 0 ordinary, 1 late,
// 2 complementary.

inline constexpr RequestMember kImssGetIMSSDatosBimMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Mes"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("Patron"), MemberKind::Text},
};
inline constexpr ServerOperation kImssGetIMSSDatosBim{QLatin1String("GetIMSSDatosBim"),
                                                      QLatin1String("GetIMSSDatosBim"),
                                                      kImssGetIMSSDatosBimMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetMovIMSSDatosBim{
    QLatin1String("GetMovIMSSDatosBim"), QLatin1String("GetMovIMSSDatosBim"), kImssGetIMSSDatosBimMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetIMSSDatosMen{QLatin1String("GetIMSSDatosMen"),
                                                      QLatin1String("GetIMSSDatosMen"),
                                                      kImssGetIMSSDatosBimMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetMovIMSSDatosMen{
    QLatin1String("GetMovIMSSDatosMen"), QLatin1String("GetMovIMSSDatosMen"), kImssGetIMSSDatosBimMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kImssGetIMSSDatosTotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Mes"), MemberKind::Integer},     {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("Patron"), MemberKind::Text},
};
inline constexpr ServerOperation kImssGetIMSSDatosTot{QLatin1String("GetIMSSDatosTot"),
                                                      QLatin1String("GetIMSSDatosTot"),
                                                      kImssGetIMSSDatosTotMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetIMSSHisMen{QLatin1String("GetIMSSHisMen"),
                                                    QLatin1String("GetIMSSHisMen"),
                                                    kImssGetIMSSDatosTotMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetMovIMSSHisMen{
    QLatin1String("GetMovIMSSHisMen"), QLatin1String("GetMovIMSSHisMen"), kImssGetIMSSDatosTotMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetIMSSHisBim{QLatin1String("GetIMSSHisBim"),
                                                    QLatin1String("GetIMSSHisBim"),
                                                    kImssGetIMSSDatosTotMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssGetMovIMSSHisBim{
    QLatin1String("GetMovIMSSHisBim"), QLatin1String("GetMovIMSSHisBim"), kImssGetIMSSDatosTotMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kImssGrabaIMSSDatosTotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kImssGrabaIMSSDatosTot{
    QLatin1String("GrabaIMSSDatosTot"), QLatin1String("GrabaIMSSDatosTot"), kImssGrabaIMSSDatosTotMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kImssParametrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kImssCalcularTasaINFONAVIT{
    QLatin1String("CalcularTasaINFONAVIT"), QLatin1String("CalcularTasaINFONAVIT"), kImssParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssCalcularPagosIMSS{QLatin1String("CalcularPagosIMSS"),
                                                        QLatin1String("CalcularPagosIMSS"),
                                                        kImssParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssCalcularRecargosIMSS{QLatin1String("CalcularRecargosIMSS"),
                                                           QLatin1String("CalcularRecargosIMSS"),
                                                           kImssParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssRevisarSUA{QLatin1String("RevisarSUA"), QLatin1String("RevisarSUA"),
                                                 kImssParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kImssExportarSUAMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},   {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Empleados"), MemberKind::Variant}, {QLatin1String("Movimientos"), MemberKind::Variant},
    {QLatin1String("Infonavit"), MemberKind::Variant}, {QLatin1String("Incapacidades"), MemberKind::Variant},
};
inline constexpr ServerOperation kImssExportarSUA{QLatin1String("ExportarSUA"), QLatin1String("ExportarSUA"),
                                                  kImssExportarSUAMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kImssGetPrimaRiesgoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Patron"), MemberKind::Text},
};
inline constexpr ServerOperation kImssGetPrimaRiesgo{QLatin1String("GetPrimaRiesgo"),
                                                     QLatin1String("GetPrimaRiesgo"),
                                                     kImssGetPrimaRiesgoMembers, ReplyShape::Scalar};

inline constexpr RequestMember kImssCalcularPrimaRiesgoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kImssCalcularPrimaRiesgo{
    QLatin1String("CalcularPrimaRiesgo"), QLatin1String("CalcularPrimaRiesgo"),
    kImssCalcularPrimaRiesgoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kImssGetDatosConciliaInfoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("ImssYear"), MemberKind::Integer},
    {QLatin1String("ImssMes"), MemberKind::Integer},
    {QLatin1String("Empleado"), MemberKind::Integer},
};
inline constexpr ServerOperation kImssGetDatosConciliaInfo{
    QLatin1String("GetDatosConciliaInfo"), QLatin1String("GetDatosConciliaInfo"),
    kImssGetDatosConciliaInfoMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssAjusteRetInfonavit{QLatin1String("AjusteRetInfonavit"),
                                                         QLatin1String("AjusteRetInfonavit"),
                                                         kImssParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssAjusteRetInfonavitGetLista{
    QLatin1String("AjusteRetInfonavitGetLista"), QLatin1String("AjusteRetInfonavitGetLista"),
    kImssParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kImssAjusteRetInfonavitListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kImssAjusteRetInfonavitLista{
    QLatin1String("AjusteRetInfonavitLista"), QLatin1String("AjusteRetInfonavitLista"),
    kImssAjusteRetInfonavitListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kImssValidarMovimientosIDSE{
    QLatin1String("ValidarMovimientosIDSE"), QLatin1String("ValidarMovimientosIDSE"),
    kImssAjusteRetInfonavitListaMembers, ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kImssOperations[] = {
    kImssGetIMSSDatosBim,
    kImssGetMovIMSSDatosBim,
    kImssGetIMSSDatosMen,
    kImssGetMovIMSSDatosMen,
    kImssGetIMSSDatosTot,
    kImssGetIMSSHisMen,
    kImssGetMovIMSSHisMen,
    kImssGetIMSSHisBim,
    kImssGetMovIMSSHisBim,
    kImssGrabaIMSSDatosTot,
    kImssCalcularTasaINFONAVIT,
    kImssCalcularPagosIMSS,
    kImssCalcularRecargosIMSS,
    kImssRevisarSUA,
    kImssExportarSUA,
    kImssGetPrimaRiesgo,
    kImssCalcularPrimaRiesgo,
    kImssGetDatosConciliaInfo,
    kImssAjusteRetInfonavit,
    kImssAjusteRetInfonavitGetLista,
    kImssAjusteRetInfonavitLista,
    kImssValidarMovimientosIDSE,
};

inline std::span<const ServerOperation> imssOperations()
{
    return kImssOperations;
}

} // namespace cardo
