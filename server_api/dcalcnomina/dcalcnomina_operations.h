#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the payroll-calculation module ("dcalcnomina", library "DCalcNominaAPI",
// envelope B): the payroll and pre-payroll calculation, the trace of a concept, the net-to-gross
// calculation, the time-card processes, the transfer of an employee, retroactive pay and the
// periods of a payroll simulation. After the company record every operation takes the values of a
// parameter list in "Parametros"; the processes answer with the process result, the variant array
// of the process protocol. GetPeriodosSimulacion writes its variants in the array form (see its
// facade method).

inline constexpr RequestMember kDCalcNominaParametrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kDCalcNominaCalculaNomina{
    QLatin1String("CalculaNomina"), QLatin1String("CalculaNomina"), kDCalcNominaParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kDCalcNominaRastreaConceptoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Rastreo"), MemberKind::Variant},
};
inline constexpr ServerOperation kDCalcNominaRastreaConcepto{
    QLatin1String("RastreaConcepto"), QLatin1String("RastreaConcepto"), kDCalcNominaRastreaConceptoMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kDCalcNominaCalculaNetoBruto{
    QLatin1String("CalculaNetoBruto"), QLatin1String("CalculaNetoBruto"), kDCalcNominaParametrosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kDCalcNominaCalculaPreNomina{
    QLatin1String("CalculaPreNomina"), QLatin1String("CalculaPreNomina"), kDCalcNominaParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kDCalcNominaPollMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant},
};
inline constexpr ServerOperation kDCalcNominaPoll{QLatin1String("Poll"), QLatin1String("Poll"),
                                                  kDCalcNominaPollMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaProcesarTarjetasPendientes{
    QLatin1String("ProcesarTarjetasPendientes"), QLatin1String("ProcesarTarjetasPendientes"),
    kDCalcNominaParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaRecalcularTarjetas{
    QLatin1String("RecalcularTarjetas"), QLatin1String("RecalcularTarjetas"), kDCalcNominaParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaRegistrosAutomaticos{
    QLatin1String("RegistrosAutomaticos"), QLatin1String("RegistrosAutomaticos"),
    kDCalcNominaParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kDCalcNominaTransferenciaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpresaDestino"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kDCalcNominaTransferencia{
    QLatin1String("Transferencia"), QLatin1String("Transferencia"), kDCalcNominaTransferenciaMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaCalculaRetroactivo{
    QLatin1String("CalculaRetroactivo"), QLatin1String("CalculaRetroactivo"), kDCalcNominaParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaCalculaRetroactivoGetLista{
    QLatin1String("CalculaRetroactivoGetLista"), QLatin1String("CalculaRetroactivoGetLista"),
    kDCalcNominaParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kDCalcNominaCalculaRetroactivoListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kDCalcNominaCalculaRetroactivoLista{
    QLatin1String("CalculaRetroactivoLista"), QLatin1String("CalculaRetroactivoLista"),
    kDCalcNominaCalculaRetroactivoListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kDCalcNominaGetPeriodosSimulacion{
    QLatin1String("GetPeriodosSimulacion"), QLatin1String("GetPeriodosSimulacion"),
    kDCalcNominaParametrosMembers, ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kDCalcNominaOperations[] = {
    kDCalcNominaCalculaNomina,
    kDCalcNominaRastreaConcepto,
    kDCalcNominaCalculaNetoBruto,
    kDCalcNominaCalculaPreNomina,
    kDCalcNominaPoll,
    kDCalcNominaProcesarTarjetasPendientes,
    kDCalcNominaRecalcularTarjetas,
    kDCalcNominaRegistrosAutomaticos,
    kDCalcNominaTransferencia,
    kDCalcNominaCalculaRetroactivo,
    kDCalcNominaCalculaRetroactivoGetLista,
    kDCalcNominaCalculaRetroactivoLista,
    kDCalcNominaGetPeriodosSimulacion,
};

inline std::span<const ServerOperation> dcalcnominaOperations()
{
    return kDCalcNominaOperations;
}

} // namespace cardo
