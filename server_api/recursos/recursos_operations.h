#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the human-resources module ("recursos", library "RecursosAPI", envelope B):
// the employee record, its histories and kardex; the capture grids (courses, tools, disabilities,
// banking accounts, Infonavit credits, loans); training sessions, reservations and certifications;
// positions; documents, insurance, competencies and the other employee data; the global employee
// processes (each as a run on the parameter list, a run on a verified list and the list to
// verify); and the imports. Member names and their order are the server's, misspellings kept.

inline constexpr RequestMember kRecursosGetEmpPercepcionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("sTipo"), MemberKind::Text},
    {QLatin1String("dFechaMov"), MemberKind::Date},
};
inline constexpr ServerOperation kRecursosGetEmpPercepcion{
    QLatin1String("GetEmpPercepcion"), QLatin1String("GetEmpPercepcion"), kRecursosGetEmpPercepcionMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetIdentFotoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetIdentFoto{
    QLatin1String("GetIdentFoto"), QLatin1String("GetIdentFoto"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetEmpAntesCur{
    QLatin1String("GetEmpAntesCur"), QLatin1String("GetEmpAntesCur"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetEmpAntesPto{
    QLatin1String("GetEmpAntesPto"), QLatin1String("GetEmpAntesPto"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetEmpFoto{QLatin1String("GetEmpFoto"), QLatin1String("GetEmpFoto"),
                                                     kRecursosGetIdentFotoMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetEmpParientes{
    QLatin1String("GetEmpParientes"), QLatin1String("GetEmpParientes"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisAcumuladosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("Year"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetHisAcumulados{
    QLatin1String("GetHisAcumulados"), QLatin1String("GetHisAcumulados"), kRecursosGetHisAcumuladosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisAhorros{
    QLatin1String("GetHisAhorros"), QLatin1String("GetHisAhorros"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisCursos{
    QLatin1String("GetHisCursos"), QLatin1String("GetHisCursos"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisCursosProgMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("lFiltraCurso"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosGetHisCursosProg{
    QLatin1String("GetHisCursosProg"), QLatin1String("GetHisCursosProg"), kRecursosGetHisCursosProgMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisIncapaci{
    QLatin1String("GetHisIncapaci"), QLatin1String("GetHisIncapaci"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisKardex{
    QLatin1String("GetHisKardex"), QLatin1String("GetHisKardex"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisNominasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetHisNominas{
    QLatin1String("GetHisNominas"), QLatin1String("GetHisNominas"), kRecursosGetHisNominasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisPagosIMSS{
    QLatin1String("GetHisPagosIMSS"), QLatin1String("GetHisPagosIMSS"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisPermiso{
    QLatin1String("GetHisPermiso"), QLatin1String("GetHisPermiso"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetHisPrestamos{
    QLatin1String("GetHisPrestamos"), QLatin1String("GetHisPrestamos"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisVacacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("FechaRefe"), MemberKind::Date},
    {QLatin1String("DatosEmpleado"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGetHisVacacion{
    QLatin1String("GetHisVacacion"), QLatin1String("GetHisVacacion"), kRecursosGetHisVacacionMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetEditHisKardexMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("dFecha"), MemberKind::Date},
    {QLatin1String("sTipo"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetEditHisKardex{
    QLatin1String("GetEditHisKardex"), QLatin1String("GetEditHisKardex"), kRecursosGetEditHisKardexMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaHistorialMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaHistorial{
    QLatin1String("GrabaHistorial"), QLatin1String("GrabaHistorial"), kRecursosGrabaHistorialMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaHisVacacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ValidaInicio"), MemberKind::Boolean},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaHisVacacion{
    QLatin1String("GrabaHisVacacion"), QLatin1String("GrabaHisVacacion"), kRecursosGrabaHisVacacionMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaHisKardexMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("sFijas"), MemberKind::Text},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaHisKardex{
    QLatin1String("GrabaHisKardex"), QLatin1String("GrabaHisKardex"), kRecursosGrabaHisKardexMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaDatosEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("OtrosDatos"), MemberKind::Variant}, {QLatin1String("sFijas"), MemberKind::Text},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaDatosEmpleado{
    QLatin1String("GrabaDatosEmpleado"), QLatin1String("GrabaDatosEmpleado"),
    kRecursosGrabaDatosEmpleadoMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaEmpParientesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaEmpParientes{
    QLatin1String("GrabaEmpParientes"), QLatin1String("GrabaEmpParientes"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGrabaEmpAntesCur{
    QLatin1String("GrabaEmpAntesCur"), QLatin1String("GrabaEmpAntesCur"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGrabaEmpAntesPto{
    QLatin1String("GrabaEmpAntesPto"), QLatin1String("GrabaEmpAntesPto"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGrabaEmpFoto{
    QLatin1String("GrabaEmpFoto"), QLatin1String("GrabaEmpFoto"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosEmpresaOnlyMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGetLastNumeroEmpleado{
    QLatin1String("GetLastNumeroEmpleado"), QLatin1String("GetLastNumeroEmpleado"),
    kRecursosEmpresaOnlyMembers, ReplyShape::Scalar};

inline constexpr RequestMember kRecursosGetStatusMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Fecha"), MemberKind::Date},
};
inline constexpr ServerOperation kRecursosGetStatus{QLatin1String("GetStatus"), QLatin1String("GetStatus"),
                                                    kRecursosGetStatusMembers, ReplyShape::Scalar};

inline constexpr ServerOperation kRecursosGetEditKarFijas{
    QLatin1String("GetEditKarFijas"), QLatin1String("GetEditKarFijas"), kRecursosGetStatusMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaCambiosMultiplesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("OtrosDatos"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaCambiosMultiples{
    QLatin1String("GrabaCambiosMultiples"), QLatin1String("GrabaCambiosMultiples"),
    kRecursosGrabaCambiosMultiplesMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGrabaBorrarKardex{
    QLatin1String("GrabaBorrarKardex"), QLatin1String("GrabaBorrarKardex"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetSaldosVacacion{
    QLatin1String("GetSaldosVacacion"), QLatin1String("GetSaldosVacacion"), kRecursosGetStatusMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetDatosClasificacion{
    QLatin1String("GetDatosClasificacion"), QLatin1String("GetDatosClasificacion"), kRecursosGetStatusMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetDatosSalarioMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("FechaInicial"), MemberKind::Date},
    {QLatin1String("FechaFinal"), MemberKind::Date},
};
inline constexpr ServerOperation kRecursosGetDatosSalario{
    QLatin1String("GetDatosSalario"), QLatin1String("GetDatosSalario"), kRecursosGetDatosSalarioMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosParametrosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosValidaInformacion{
    QLatin1String("ValidaInformacion"), QLatin1String("ValidaInformacion"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetGridCursos{
    QLatin1String("GetGridCursos"), QLatin1String("GetGridCursos"), kRecursosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaGridCursos{
    QLatin1String("GrabaGridCursos"), QLatin1String("GrabaGridCursos"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosExisteBancaElectronicaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("Banca"), MemberKind::Text},
    {QLatin1String("Empleado"), MemberKind::Integer}, {QLatin1String("Mensaje"), MemberKind::Text},
    {QLatin1String("Campo"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosExisteBancaElectronica{
    QLatin1String("ExisteBancaElectronica"), QLatin1String("ExisteBancaElectronica"),
    kRecursosExisteBancaElectronicaMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetHisTools{
    QLatin1String("GetHisTools"), QLatin1String("GetHisTools"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaGridToolsMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaGridTools{
    QLatin1String("GrabaGridTools"), QLatin1String("GrabaGridTools"), kRecursosGrabaGridToolsMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetGridToolsMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Global"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosGetGridTools{
    QLatin1String("GetGridTools"), QLatin1String("GetGridTools"), kRecursosGetGridToolsMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetGridToolsBack{
    QLatin1String("GetGridToolsBack"), QLatin1String("GetGridToolsBack"), kRecursosGetIdentFotoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetGridIncapaciMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("SoloAltas"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosGetGridIncapaci{
    QLatin1String("GetGridIncapaci"), QLatin1String("GetGridIncapaci"), kRecursosGetGridIncapaciMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetBancaElectronicaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lSoloAltas"), MemberKind::Boolean},
    {QLatin1String("Campo"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetBancaElectronica{
    QLatin1String("GetBancaElectronica"), QLatin1String("GetBancaElectronica"),
    kRecursosGetBancaElectronicaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaBancaElectronicaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("Campo"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGrabaBancaElectronica{
    QLatin1String("GrabaBancaElectronica"), QLatin1String("GrabaBancaElectronica"),
    kRecursosGrabaBancaElectronicaMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetCreditoInfonavitMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("lSoloAltas"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosGetCreditoInfonavit{
    QLatin1String("GetCreditoInfonavit"), QLatin1String("GetCreditoInfonavit"),
    kRecursosGetCreditoInfonavitMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaCreditoInfonavit{
    QLatin1String("GrabaCreditoInfonavit"), QLatin1String("GrabaCreditoInfonavit"),
    kRecursosGrabaEmpParientesMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetGridPrestamos{
    QLatin1String("GetGridPrestamos"), QLatin1String("GetGridPrestamos"), kRecursosGetGridIncapaciMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaGridPrestamosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ForzarGrabarPrestamos"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosGrabaGridPrestamos{
    QLatin1String("GrabaGridPrestamos"), QLatin1String("GrabaGridPrestamos"),
    kRecursosGrabaGridPrestamosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetEmpOrganigramaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iPlaza"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetEmpOrganigrama{
    QLatin1String("GetEmpOrganigrama"), QLatin1String("GetEmpOrganigrama"), kRecursosGetEmpOrganigramaMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetEmpProgMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iEmpleado"), MemberKind::Integer},
    {QLatin1String("sCurso"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetEmpProg{QLatin1String("GetEmpProg"), QLatin1String("GetEmpProg"),
                                                     kRecursosGetEmpProgMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaEmpProg{
    QLatin1String("GrabaEmpProg"), QLatin1String("GrabaEmpProg"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosBorraCurIndivid{QLatin1String("BorraCurIndivid"),
                                                          QLatin1String("BorraCurIndivid"),
                                                          kRecursosGetEmpProgMembers, ReplyShape::None};

inline constexpr ServerOperation kRecursosGetSesiones{QLatin1String("GetSesiones"),
                                                      QLatin1String("GetSesiones"),
                                                      kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaSesionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iFolio"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaSesiones{
    QLatin1String("GrabaSesiones"), QLatin1String("GrabaSesiones"), kRecursosGrabaSesionesMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetAprobadosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Sesion"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetAprobados{
    QLatin1String("GetAprobados"), QLatin1String("GetAprobados"), kRecursosGetAprobadosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetInscritos{
    QLatin1String("GetInscritos"), QLatin1String("GetInscritos"), kRecursosGetAprobadosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetListaAsistenciaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Sesion"), MemberKind::Integer},
    {QLatin1String("Reserva"), MemberKind::Integer}, {QLatin1String("lRefrescar"), MemberKind::Boolean},
    {QLatin1String("sMensaje"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetListaAsistencia{
    QLatin1String("GetListaAsistencia"), QLatin1String("GetListaAsistencia"),
    kRecursosGetListaAsistenciaMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetReservasSesion{
    QLatin1String("GetReservasSesion"), QLatin1String("GetReservasSesion"), kRecursosGetAprobadosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetReservas{QLatin1String("GetReservas"),
                                                      QLatin1String("GetReservas"),
                                                      kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaReservasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iFolioReserva"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaReservas{
    QLatin1String("GrabaReservas"), QLatin1String("GrabaReservas"), kRecursosGrabaReservasMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaInscritosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaInscritos{
    QLatin1String("GrabaInscritos"), QLatin1String("GrabaInscritos"), kRecursosGrabaInscritosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGrabaListaAsistencia{
    QLatin1String("GrabaListaAsistencia"), QLatin1String("GrabaListaAsistencia"),
    kRecursosGrabaInscritosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetKarCertificacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("iEmpleado"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetKarCertificaciones{
    QLatin1String("GetKarCertificaciones"), QLatin1String("GetKarCertificaciones"),
    kRecursosGetKarCertificacionesMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosMostrarEmpleadosAInscribir{
    QLatin1String("MostrarEmpleadosAInscribir"), QLatin1String("MostrarEmpleadosAInscribir"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetGridCertificaciones{
    QLatin1String("GetGridCertificaciones"), QLatin1String("GetGridCertificaciones"),
    kRecursosGetGridToolsMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaGridCertificacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("iErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaGridCertificaciones{
    QLatin1String("GrabaGridCertificaciones"), QLatin1String("GrabaGridCertificaciones"),
    kRecursosGrabaGridCertificacionesMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetHisCertificaProgMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetHisCertificaProg{
    QLatin1String("GetHisCertificaProg"), QLatin1String("GetHisCertificaProg"),
    kRecursosGetHisCertificaProgMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetCertificacionesGlobalMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
    {QLatin1String("Certificacion"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetCertificacionesGlobal{
    QLatin1String("GetCertificacionesGlobal"), QLatin1String("GetCertificacionesGlobal"),
    kRecursosGetCertificacionesGlobalMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetAsistenciaCursoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Asistencia"), MemberKind::Integer},
    {QLatin1String("Grupo"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetAsistenciaCurso{
    QLatin1String("GetAsistenciaCurso"), QLatin1String("GetAsistenciaCurso"),
    kRecursosGetAsistenciaCursoMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetMatrizCursos{
    QLatin1String("GetMatrizCursos"), QLatin1String("GetMatrizCursos"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetMaxOrdenPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sPuesto"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetMaxOrdenPlazas{
    QLatin1String("GetMaxOrdenPlazas"), QLatin1String("GetMaxOrdenPlazas"), kRecursosGetMaxOrdenPlazasMembers,
    ReplyShape::Scalar};

inline constexpr ServerOperation kRecursosGetPlazas{QLatin1String("GetPlazas"), QLatin1String("GetPlazas"),
                                                    kRecursosEmpresaOnlyMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},    {QLatin1String("Delta"), MemberKind::Variant},
    {QLatin1String("dFechaPlaza"), MemberKind::Date},   {QLatin1String("Observaciones"), MemberKind::Text},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaPlazas{QLatin1String("GrabaPlazas"),
                                                      QLatin1String("GrabaPlazas"),
                                                      kRecursosGrabaPlazasMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetLookupPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Plaza"), MemberKind::Integer},
    {QLatin1String("Filtro"), MemberKind::Text},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGetLookupPlazas{
    QLatin1String("GetLookupPlazas"), QLatin1String("GetLookupPlazas"), kRecursosGetLookupPlazasMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetSearchPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Filtro"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetSearchPlazas{
    QLatin1String("GetSearchPlazas"), QLatin1String("GetSearchPlazas"), kRecursosGetSearchPlazasMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetArbolPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Plaza"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetArbolPlazas{
    QLatin1String("GetArbolPlazas"), QLatin1String("GetArbolPlazas"), kRecursosGetArbolPlazasMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetPlaza{QLatin1String("GetPlaza"), QLatin1String("GetPlaza"),
                                                   kRecursosGetArbolPlazasMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosBorrarPlazasMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Plazas"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosBorrarPlazas{QLatin1String("BorrarPlazas"),
                                                       QLatin1String("BorrarPlazas"),
                                                       kRecursosBorrarPlazasMembers, ReplyShape::Scalar};

inline constexpr ServerOperation kRecursosUpdPlazaSalTab{QLatin1String("UpdPlazaSalTab"),
                                                         QLatin1String("UpdPlazaSalTab"),
                                                         kRecursosEmpresaOnlyMembers, ReplyShape::Scalar};

inline constexpr RequestMember kRecursosGetPlazasFiltroMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sFiltro"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetPlazasFiltro{
    QLatin1String("GetPlazasFiltro"), QLatin1String("GetPlazasFiltro"), kRecursosGetPlazasFiltroMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosBuscaCandidatoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpresaSeleccion"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Encontrado"), MemberKind::Boolean},
};
inline constexpr ServerOperation kRecursosBuscaCandidato{
    QLatin1String("BuscaCandidato"), QLatin1String("BuscaCandidato"), kRecursosBuscaCandidatoMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaFotoCandidatoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpresaSeleccion"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Folio"), MemberKind::Integer},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaFotoCandidato{
    QLatin1String("GrabaFotoCandidato"), QLatin1String("GrabaFotoCandidato"),
    kRecursosGrabaFotoCandidatoMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetPlanVacacion{
    QLatin1String("GetPlanVacacion"), QLatin1String("GetPlanVacacion"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaPlanVacacion{
    QLatin1String("GrabaPlanVacacion"), QLatin1String("GrabaPlanVacacion"), kRecursosGrabaInscritosMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetPeriodoPlanVacacionMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},  {QLatin1String("iTipo"), MemberKind::Integer},
    {QLatin1String("dFechaPlan"), MemberKind::Date},  {QLatin1String("iYear"), MemberKind::Integer},
    {QLatin1String("iPeriodo"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetPeriodoPlanVacacion{
    QLatin1String("GetPeriodoPlanVacacion"), QLatin1String("GetPeriodoPlanVacacion"),
    kRecursosGetPeriodoPlanVacacionMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetHisCreInfonavit{
    QLatin1String("GetHisCreInfonavit"), QLatin1String("GetHisCreInfonavit"),
    kRecursosGetKarCertificacionesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGrabaPrestamosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},  {QLatin1String("GrabaPrestamo"), MemberKind::Boolean},
    {QLatin1String("Mensaje"), MemberKind::Text},    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGrabaPrestamos{
    QLatin1String("GrabaPrestamos"), QLatin1String("GrabaPrestamos"), kRecursosGrabaPrestamosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetDocumentos{
    QLatin1String("GetDocumentos"), QLatin1String("GetDocumentos"), kRecursosGetKarCertificacionesMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaDocumento{
    QLatin1String("GrabaDocumento"), QLatin1String("GrabaDocumento"), kRecursosGrabaEmpParientesMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetPensionesAlimenticias{
    QLatin1String("GetPensionesAlimenticias"), QLatin1String("GetPensionesAlimenticias"),
    kRecursosGetHisCertificaProgMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaPensionesAlimenticias{
    QLatin1String("GrabaPensionesAlimenticias"), QLatin1String("GrabaPensionesAlimenticias"),
    kRecursosGrabaInscritosMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetSegurosGastosMedicos{
    QLatin1String("GetSegurosGastosMedicos"), QLatin1String("GetSegurosGastosMedicos"),
    kRecursosGetHisCertificaProgMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaSegurosGastosMedicos{
    QLatin1String("GrabaSegurosGastosMedicos"), QLatin1String("GrabaSegurosGastosMedicos"),
    kRecursosGrabaInscritosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetSaldosVacacionesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Totales"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGetSaldosVacaciones{
    QLatin1String("GetSaldosVacaciones"), QLatin1String("GetSaldosVacaciones"),
    kRecursosGetSaldosVacacionesMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGrabaIncapacidadMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("oDelta"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
    {QLatin1String("ConflictoParams"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGrabaIncapacidad{
    QLatin1String("GrabaIncapacidad"), QLatin1String("GrabaIncapacidad"), kRecursosGrabaIncapacidadMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetMaxOrdenMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Poliza"), MemberKind::Text},
    {QLatin1String("Vigencia"), MemberKind::Text},
    {QLatin1String("Empleado"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosGetMaxOrden{QLatin1String("GetMaxOrden"),
                                                      QLatin1String("GetMaxOrden"),
                                                      kRecursosGetMaxOrdenMembers, ReplyShape::Scalar};

inline constexpr ServerOperation kRecursosGetCompetenciasEmp{
    QLatin1String("GetCompetenciasEmp"), QLatin1String("GetCompetenciasEmp"),
    kRecursosGetHisCertificaProgMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaCompetenciasEmp{
    QLatin1String("GrabaCompetenciasEmp"), QLatin1String("GrabaCompetenciasEmp"),
    kRecursosGrabaInscritosMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetEvaluaCompEmp{
    QLatin1String("GetEvaluaCompEmp"), QLatin1String("GetEvaluaCompEmp"), kRecursosGetHisCertificaProgMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGrabaEvaluaCompEmp{
    QLatin1String("GrabaEvaluaCompEmp"), QLatin1String("GrabaEvaluaCompEmp"), kRecursosGrabaInscritosMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosGetPlanCapacitacion{
    QLatin1String("GetPlanCapacitacion"), QLatin1String("GetPlanCapacitacion"),
    kRecursosGetHisCertificaProgMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetMatrizHabilidadesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Params"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosGetMatrizHabilidades{
    QLatin1String("GetMatrizHabilidades"), QLatin1String("GetMatrizHabilidades"),
    kRecursosGetMatrizHabilidadesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisAcumuladosRSMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("RazonSocial"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosGetHisAcumuladosRS{
    QLatin1String("GetHisAcumuladosRS"), QLatin1String("GetHisAcumuladosRS"),
    kRecursosGetHisAcumuladosRSMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosGetHisHistorialFonacotMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},         {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Referencia"), MemberKind::Text},         {QLatin1String("Suma"), MemberKind::FloatText},
    {QLatin1String("SumaRetencion"), MemberKind::FloatText},
};
inline constexpr ServerOperation kRecursosGetHisHistorialFonacot{
    QLatin1String("GetHisHistorialFonacot"), QLatin1String("GetHisHistorialFonacot"),
    kRecursosGetHisHistorialFonacotMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kRecursosGetHisVacacionAFechaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("EmpleadoNumero"), MemberKind::Integer},
    {QLatin1String("FechaRefe"), MemberKind::Date},
};
inline constexpr ServerOperation kRecursosGetHisVacacionAFecha{
    QLatin1String("GetHisVacacionAFecha"), QLatin1String("GetHisVacacionAFecha"),
    kRecursosGetHisVacacionAFechaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetUltimaNominaEmpleado{
    QLatin1String("GetUltimaNominaEmpleado"), QLatin1String("GetUltimaNominaEmpleado"),
    kRecursosGetStatusMembers, ReplyShape::Scalar};

inline constexpr RequestMember kRecursosGetExistenEmpleadosAltaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Fecha"), MemberKind::Date},
};
inline constexpr ServerOperation kRecursosGetExistenEmpleadosAlta{
    QLatin1String("GetExistenEmpleadosAlta"), QLatin1String("GetExistenEmpleadosAlta"),
    kRecursosGetExistenEmpleadosAltaMembers, ReplyShape::Scalar};

inline constexpr ServerOperation kRecursosValidarEmailEmpresarialBidireccional{
    QLatin1String("ValidarEmailEmpresarialBidireccional"),
    QLatin1String("ValidarEmailEmpresarialBidireccional"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGuardarEmailEmpresarialBidireccional{
    QLatin1String("GuardarEmailEmpresarialBidireccional"),
    QLatin1String("GuardarEmailEmpresarialBidireccional"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarBajas{QLatin1String("BorrarBajas"),
                                                      QLatin1String("BorrarBajas"),
                                                      kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosAplicarTabuladorGetLista{
    QLatin1String("AplicarTabuladorGetLista"), QLatin1String("AplicarTabuladorGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosAplicarTabuladorListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosAplicarTabuladorLista{
    QLatin1String("AplicarTabuladorLista"), QLatin1String("AplicarTabuladorLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosAplicarTabulador{
    QLatin1String("AplicarTabulador"), QLatin1String("AplicarTabulador"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosSalarioIntegradoLista{
    QLatin1String("SalarioIntegradoLista"), QLatin1String("SalarioIntegradoLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosSalarioIntegrado{
    QLatin1String("SalarioIntegrado"), QLatin1String("SalarioIntegrado"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosSalarioIntegradoGetLista{
    QLatin1String("SalarioIntegradoGetLista"), QLatin1String("SalarioIntegradoGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioSalario{
    QLatin1String("CambioSalario"), QLatin1String("CambioSalario"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioSalarioLista{
    QLatin1String("CambioSalarioLista"), QLatin1String("CambioSalarioLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioSalarioGetLista{
    QLatin1String("CambioSalarioGetLista"), QLatin1String("CambioSalarioGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosVacaciones{QLatin1String("Vacaciones"), QLatin1String("Vacaciones"),
                                                     kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosVacacionesLista{
    QLatin1String("VacacionesLista"), QLatin1String("VacacionesLista"), kRecursosAplicarTabuladorListaMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosVacacionesGetLista{
    QLatin1String("VacacionesGetLista"), QLatin1String("VacacionesGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEventos{QLatin1String("Eventos"), QLatin1String("Eventos"),
                                                  kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEventosLista{
    QLatin1String("EventosLista"), QLatin1String("EventosLista"), kRecursosAplicarTabuladorListaMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEventosGetLista{
    QLatin1String("EventosGetLista"), QLatin1String("EventosGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarKardex{
    QLatin1String("CancelarKardex"), QLatin1String("CancelarKardex"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarKardexLista{
    QLatin1String("CancelarKardexLista"), QLatin1String("CancelarKardexLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarKardexGetLista{
    QLatin1String("CancelarKardexGetLista"), QLatin1String("CancelarKardexGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarVacaciones{
    QLatin1String("CancelarVacaciones"), QLatin1String("CancelarVacaciones"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarVacacionesLista{
    QLatin1String("CancelarVacacionesLista"), QLatin1String("CancelarVacacionesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarVacacionesGetLista{
    QLatin1String("CancelarVacacionesGetLista"), QLatin1String("CancelarVacacionesGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosPromediarVariables{
    QLatin1String("PromediarVariables"), QLatin1String("PromediarVariables"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosPromediarVariablesGetLista{
    QLatin1String("PromediarVariablesGetLista"), QLatin1String("PromediarVariablesGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosPromediarVariablesLista{
    QLatin1String("PromediarVariablesLista"), QLatin1String("PromediarVariablesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCierreGlobalVacaciones{
    QLatin1String("CierreGlobalVacaciones"), QLatin1String("CierreGlobalVacaciones"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCierreGlobalVacacionesLista{
    QLatin1String("CierreGlobalVacacionesLista"), QLatin1String("CierreGlobalVacacionesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCierreGlobalVacacionesGetLista{
    QLatin1String("CierreGlobalVacacionesGetLista"), QLatin1String("CierreGlobalVacacionesGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEntregarHerramienta{
    QLatin1String("EntregarHerramienta"), QLatin1String("EntregarHerramienta"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEntregarHerramientaLista{
    QLatin1String("EntregarHerramientaLista"), QLatin1String("EntregarHerramientaLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEntregarHerramientaGetLista{
    QLatin1String("EntregarHerramientaGetLista"), QLatin1String("EntregarHerramientaGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarHerramientas{
    QLatin1String("BorrarHerramientas"), QLatin1String("BorrarHerramientas"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRegresarHerramienta{
    QLatin1String("RegresarHerramienta"), QLatin1String("RegresarHerramienta"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRegresarHerramientaLista{
    QLatin1String("RegresarHerramientaLista"), QLatin1String("RegresarHerramientaLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRegresarHerramientaGetLista{
    QLatin1String("RegresarHerramientaGetLista"), QLatin1String("RegresarHerramientaGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoTomado{QLatin1String("CursoTomado"),
                                                      QLatin1String("CursoTomado"),
                                                      kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoTomadoLista{
    QLatin1String("CursoTomadoLista"), QLatin1String("CursoTomadoLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoTomadoGetLista{
    QLatin1String("CursoTomadoGetLista"), QLatin1String("CursoTomadoGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRenumera{QLatin1String("Renumera"), QLatin1String("Renumera"),
                                                   kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRenumeraLista{
    QLatin1String("RenumeraLista"), QLatin1String("RenumeraLista"), kRecursosAplicarTabuladorListaMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRenumeraGetLista{
    QLatin1String("RenumeraGetLista"), QLatin1String("RenumeraGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosRenumeraValidaASCIIMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("ListaASCII"), MemberKind::Variant},
    {QLatin1String("ErrorCount"), MemberKind::Integer},
};
inline constexpr ServerOperation kRecursosRenumeraValidaASCII{
    QLatin1String("RenumeraValidaASCII"), QLatin1String("RenumeraValidaASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosPermisoGlobal{
    QLatin1String("PermisoGlobal"), QLatin1String("PermisoGlobal"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosPermisoGlobalLista{
    QLatin1String("PermisoGlobalLista"), QLatin1String("PermisoGlobalLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosPermisoGlobalGetLista{
    QLatin1String("PermisoGlobalGetLista"), QLatin1String("PermisoGlobalGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarCursoTomado{
    QLatin1String("BorrarCursoTomado"), QLatin1String("BorrarCursoTomado"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarCursoTomadoLista{
    QLatin1String("BorrarCursoTomadoLista"), QLatin1String("BorrarCursoTomadoLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarCursoTomadoGetLista{
    QLatin1String("BorrarCursoTomadoGetLista"), QLatin1String("BorrarCursoTomadoGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioMasivoTurnoGetLista{
    QLatin1String("CambioMasivoTurnoGetLista"), QLatin1String("CambioMasivoTurnoGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioMasivoTurnoLista{
    QLatin1String("CambioMasivoTurnoLista"), QLatin1String("CambioMasivoTurnoLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCambioMasivoTurno{
    QLatin1String("CambioMasivoTurno"), QLatin1String("CambioMasivoTurno"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelaCierreVacaciones{
    QLatin1String("CancelaCierreVacaciones"), QLatin1String("CancelaCierreVacaciones"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelaCierreVacacionesLista{
    QLatin1String("CancelaCierreVacacionesLista"), QLatin1String("CancelaCierreVacacionesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarCierreVacacionesGetLista{
    QLatin1String("CancelarCierreVacacionesGetLista"), QLatin1String("CancelarCierreVacacionesGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarPermisosGlobales{
    QLatin1String("CancelarPermisosGlobales"), QLatin1String("CancelarPermisosGlobales"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosCancelarPermisosGlobalesListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Lista"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosCancelarPermisosGlobalesLista{
    QLatin1String("CancelarPermisosGlobalesLista"), QLatin1String("CancelarPermisosGlobalesLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarPermisosGlobalesGetLista{
    QLatin1String("CancelarPermisosGlobalesGetLista"), QLatin1String("CancelarPermisosGlobalesGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRecalculaSaldosVaca{
    QLatin1String("RecalculaSaldosVaca"), QLatin1String("RecalculaSaldosVaca"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRecalculaSaldosVacaLista{
    QLatin1String("RecalculaSaldosVacaLista"), QLatin1String("RecalculaSaldosVacaLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRecalculaSaldosVacaGetLista{
    QLatin1String("RecalculaSaldosVacaGetLista"), QLatin1String("RecalculaSaldosVacaGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoProgGlobal{
    QLatin1String("CursoProgGlobal"), QLatin1String("CursoProgGlobal"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoProgGlobalLista{
    QLatin1String("CursoProgGlobalLista"), QLatin1String("CursoProgGlobalLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCursoProgGlobalGetLista{
    QLatin1String("CursoProgGlobalGetLista"), QLatin1String("CursoProgGlobalGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarCursoProgGlobal{
    QLatin1String("CancelarCursoProgGlobal"), QLatin1String("CancelarCursoProgGlobal"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarCursoProgGlobalLista{
    QLatin1String("CancelarCursoProgGlobalLista"), QLatin1String("CancelarCursoProgGlobalLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosCancelarCursoProgGlobalGetLista{
    QLatin1String("CancelarCursoProgGlobalGetLista"), QLatin1String("CancelarCursoProgGlobalGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRenovarSGMLista{
    QLatin1String("RenovarSGMLista"), QLatin1String("RenovarSGMLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosRenovarSGMGetLista{
    QLatin1String("RenovarSGMGetLista"), QLatin1String("RenovarSGMGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarSGMLista{
    QLatin1String("BorrarSGMLista"), QLatin1String("BorrarSGMLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosBorrarSGMGetLista{
    QLatin1String("BorrarSGMGetLista"), QLatin1String("BorrarSGMGetLista"), kRecursosParametrosMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosFoliarCapacitacionesSTPSGetLista{
    QLatin1String("FoliarCapacitacionesSTPSGetLista"), QLatin1String("FoliarCapacitacionesSTPSGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosFoliarCapacitacionesSTPS{
    QLatin1String("FoliarCapacitacionesSTPS"), QLatin1String("FoliarCapacitacionesSTPS"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosFoliarCapacitacionesSTPSLista{
    QLatin1String("FoliarCapacitacionesSTPSLista"), QLatin1String("FoliarCapacitacionesSTPSLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosRevisarDatosSTPSMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Errores"), MemberKind::Text},
};
inline constexpr ServerOperation kRecursosRevisarDatosSTPS{
    QLatin1String("RevisarDatosSTPS"), QLatin1String("RevisarDatosSTPS"), kRecursosRevisarDatosSTPSMembers,
    ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosVerificacionEmpleadosRFCGetLista{
    QLatin1String("VerificacionEmpleadosRFCGetLista"), QLatin1String("VerificacionEmpleadosRFCGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosValidacionEmpleadosRFCMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosValidacionEmpleadosRFC{
    QLatin1String("ValidacionEmpleadosRFC"), QLatin1String("ValidacionEmpleadosRFC"),
    kRecursosValidacionEmpleadosRFCMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEmpCambioSupervisoresGetLista{
    QLatin1String("EmpCambioSupervisoresGetLista"), QLatin1String("EmpCambioSupervisoresGetLista"),
    kRecursosParametrosMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosEmpCambioSupervisoresLista{
    QLatin1String("EmpCambioSupervisoresLista"), QLatin1String("EmpCambioSupervisoresLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarKardexGetASCII{
    QLatin1String("ImportarKardexGetASCII"), QLatin1String("ImportarKardexGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarKardexLista{
    QLatin1String("ImportarKardexLista"), QLatin1String("ImportarKardexLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarKardexGetLista{
    QLatin1String("ImportarKardexGetLista"), QLatin1String("ImportarKardexGetLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarAltasGetASCII{
    QLatin1String("ImportarAltasGetASCII"), QLatin1String("ImportarAltasGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarAltasValidaCatalogos{
    QLatin1String("ImportarAltasValidaCatalogos"), QLatin1String("ImportarAltasValidaCatalogos"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarAltasLista{
    QLatin1String("ImportarAltasLista"), QLatin1String("ImportarAltasLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarAsistenciaSesionesGetASCII{
    QLatin1String("ImportarAsistenciaSesionesGetASCII"), QLatin1String("ImportarAsistenciaSesionesGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarAsistenciaSesionesLista{
    QLatin1String("ImportarAsistenciaSesionesLista"), QLatin1String("ImportarAsistenciaSesionesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarAsistenciaSesionesGetLista{
    QLatin1String("ImportarAsistenciaSesionesGetLista"), QLatin1String("ImportarAsistenciaSesionesGetLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarAhorrosPrestamosGetASCII{
    QLatin1String("ImportarAhorrosPrestamosGetASCII"), QLatin1String("ImportarAhorrosPrestamosGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarAhorrosPrestamos{
    QLatin1String("ImportarAhorrosPrestamos"), QLatin1String("ImportarAhorrosPrestamos"),
    kRecursosValidacionEmpleadosRFCMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarSGMGetASCII{
    QLatin1String("ImportarSGMGetASCII"), QLatin1String("ImportarSGMGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarSGMLista{
    QLatin1String("ImportarSGMLista"), QLatin1String("ImportarSGMLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarSGMGetLista{
    QLatin1String("ImportarSGMGetLista"), QLatin1String("ImportarSGMGetLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarOrganigramaGetASCII{
    QLatin1String("ImportarOrganigramaGetASCII"), QLatin1String("ImportarOrganigramaGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarOrganigramaGetLista{
    QLatin1String("ImportarOrganigramaGetLista"), QLatin1String("ImportarOrganigramaGetLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kRecursosImportarOrganigramaListaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Employees"), MemberKind::Variant},
};
inline constexpr ServerOperation kRecursosImportarOrganigramaLista{
    QLatin1String("ImportarOrganigramaLista"), QLatin1String("ImportarOrganigramaLista"),
    kRecursosImportarOrganigramaListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosGetEmpleadosImagenes{
    QLatin1String("GetEmpleadosImagenes"), QLatin1String("GetEmpleadosImagenes"), kRecursosEmpresaOnlyMembers,
    ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarImagenesLista{
    QLatin1String("ImportarImagenesLista"), QLatin1String("ImportarImagenesLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarCorreoEmpresarialGetASCII{
    QLatin1String("ImportarCorreoEmpresarialGetASCII"), QLatin1String("ImportarCorreoEmpresarialGetASCII"),
    kRecursosRenumeraValidaASCIIMembers, ReplyShape::OutParameters};

inline constexpr ServerOperation kRecursosImportarCorreoEmpresarialLista{
    QLatin1String("ImportarCorreoEmpresarialLista"), QLatin1String("ImportarCorreoEmpresarialLista"),
    kRecursosAplicarTabuladorListaMembers, ReplyShape::FunctionValue};

inline constexpr ServerOperation kRecursosImportarCorreoEmpresarialGetLista{
    QLatin1String("ImportarCorreoEmpresarialGetLista"), QLatin1String("ImportarCorreoEmpresarialGetLista"),
    kRecursosCancelarPermisosGlobalesListaMembers, ReplyShape::FunctionValue};

// How many terminations (BAJA kardex rows) the employee has on the date, the date travelling as a date.
inline constexpr ServerOperation kRecursosGetBajasEnFecha{QLatin1String("GetBajasEnFecha"),
                                                          QLatin1String("GetBajasEnFecha"),
                                                          kRecursosGetStatusMembers, ReplyShape::Scalar};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kRecursosOperations[] = {
    kRecursosGetEmpPercepcion,
    kRecursosGetIdentFoto,
    kRecursosGetEmpAntesCur,
    kRecursosGetEmpAntesPto,
    kRecursosGetEmpFoto,
    kRecursosGetEmpParientes,
    kRecursosGetHisAcumulados,
    kRecursosGetHisAhorros,
    kRecursosGetHisCursos,
    kRecursosGetHisCursosProg,
    kRecursosGetHisIncapaci,
    kRecursosGetHisKardex,
    kRecursosGetHisNominas,
    kRecursosGetHisPagosIMSS,
    kRecursosGetHisPermiso,
    kRecursosGetHisPrestamos,
    kRecursosGetHisVacacion,
    kRecursosGetEditHisKardex,
    kRecursosGrabaHistorial,
    kRecursosGrabaHisVacacion,
    kRecursosGrabaHisKardex,
    kRecursosGrabaDatosEmpleado,
    kRecursosGrabaEmpParientes,
    kRecursosGrabaEmpAntesCur,
    kRecursosGrabaEmpAntesPto,
    kRecursosGrabaEmpFoto,
    kRecursosGetLastNumeroEmpleado,
    kRecursosGetStatus,
    kRecursosGetEditKarFijas,
    kRecursosGrabaCambiosMultiples,
    kRecursosGrabaBorrarKardex,
    kRecursosGetSaldosVacacion,
    kRecursosGetDatosClasificacion,
    kRecursosGetDatosSalario,
    kRecursosValidaInformacion,
    kRecursosGetGridCursos,
    kRecursosGrabaGridCursos,
    kRecursosExisteBancaElectronica,
    kRecursosGetHisTools,
    kRecursosGrabaGridTools,
    kRecursosGetGridTools,
    kRecursosGetGridToolsBack,
    kRecursosGetGridIncapaci,
    kRecursosGetBancaElectronica,
    kRecursosGrabaBancaElectronica,
    kRecursosGetCreditoInfonavit,
    kRecursosGrabaCreditoInfonavit,
    kRecursosGetGridPrestamos,
    kRecursosGrabaGridPrestamos,
    kRecursosGetEmpOrganigrama,
    kRecursosGetEmpProg,
    kRecursosGrabaEmpProg,
    kRecursosBorraCurIndivid,
    kRecursosGetSesiones,
    kRecursosGrabaSesiones,
    kRecursosGetAprobados,
    kRecursosGetInscritos,
    kRecursosGetListaAsistencia,
    kRecursosGetReservasSesion,
    kRecursosGetReservas,
    kRecursosGrabaReservas,
    kRecursosGrabaInscritos,
    kRecursosGrabaListaAsistencia,
    kRecursosGetKarCertificaciones,
    kRecursosMostrarEmpleadosAInscribir,
    kRecursosGetGridCertificaciones,
    kRecursosGrabaGridCertificaciones,
    kRecursosGetHisCertificaProg,
    kRecursosGetCertificacionesGlobal,
    kRecursosGetAsistenciaCurso,
    kRecursosGetMatrizCursos,
    kRecursosGetMaxOrdenPlazas,
    kRecursosGetPlazas,
    kRecursosGrabaPlazas,
    kRecursosGetLookupPlazas,
    kRecursosGetSearchPlazas,
    kRecursosGetArbolPlazas,
    kRecursosGetPlaza,
    kRecursosBorrarPlazas,
    kRecursosUpdPlazaSalTab,
    kRecursosGetPlazasFiltro,
    kRecursosBuscaCandidato,
    kRecursosGrabaFotoCandidato,
    kRecursosGetPlanVacacion,
    kRecursosGrabaPlanVacacion,
    kRecursosGetPeriodoPlanVacacion,
    kRecursosGetHisCreInfonavit,
    kRecursosGrabaPrestamos,
    kRecursosGetDocumentos,
    kRecursosGrabaDocumento,
    kRecursosGetPensionesAlimenticias,
    kRecursosGrabaPensionesAlimenticias,
    kRecursosGetSegurosGastosMedicos,
    kRecursosGrabaSegurosGastosMedicos,
    kRecursosGetSaldosVacaciones,
    kRecursosGrabaIncapacidad,
    kRecursosGetMaxOrden,
    kRecursosGetCompetenciasEmp,
    kRecursosGrabaCompetenciasEmp,
    kRecursosGetEvaluaCompEmp,
    kRecursosGrabaEvaluaCompEmp,
    kRecursosGetPlanCapacitacion,
    kRecursosGetMatrizHabilidades,
    kRecursosGetHisAcumuladosRS,
    kRecursosGetHisHistorialFonacot,
    kRecursosGetHisVacacionAFecha,
    kRecursosGetUltimaNominaEmpleado,
    kRecursosGetExistenEmpleadosAlta,
    kRecursosValidarEmailEmpresarialBidireccional,
    kRecursosGuardarEmailEmpresarialBidireccional,
    kRecursosBorrarBajas,
    kRecursosAplicarTabuladorGetLista,
    kRecursosAplicarTabuladorLista,
    kRecursosAplicarTabulador,
    kRecursosSalarioIntegradoLista,
    kRecursosSalarioIntegrado,
    kRecursosSalarioIntegradoGetLista,
    kRecursosCambioSalario,
    kRecursosCambioSalarioLista,
    kRecursosCambioSalarioGetLista,
    kRecursosVacaciones,
    kRecursosVacacionesLista,
    kRecursosVacacionesGetLista,
    kRecursosEventos,
    kRecursosEventosLista,
    kRecursosEventosGetLista,
    kRecursosCancelarKardex,
    kRecursosCancelarKardexLista,
    kRecursosCancelarKardexGetLista,
    kRecursosCancelarVacaciones,
    kRecursosCancelarVacacionesLista,
    kRecursosCancelarVacacionesGetLista,
    kRecursosPromediarVariables,
    kRecursosPromediarVariablesGetLista,
    kRecursosPromediarVariablesLista,
    kRecursosCierreGlobalVacaciones,
    kRecursosCierreGlobalVacacionesLista,
    kRecursosCierreGlobalVacacionesGetLista,
    kRecursosEntregarHerramienta,
    kRecursosEntregarHerramientaLista,
    kRecursosEntregarHerramientaGetLista,
    kRecursosBorrarHerramientas,
    kRecursosRegresarHerramienta,
    kRecursosRegresarHerramientaLista,
    kRecursosRegresarHerramientaGetLista,
    kRecursosCursoTomado,
    kRecursosCursoTomadoLista,
    kRecursosCursoTomadoGetLista,
    kRecursosRenumera,
    kRecursosRenumeraLista,
    kRecursosRenumeraGetLista,
    kRecursosRenumeraValidaASCII,
    kRecursosPermisoGlobal,
    kRecursosPermisoGlobalLista,
    kRecursosPermisoGlobalGetLista,
    kRecursosBorrarCursoTomado,
    kRecursosBorrarCursoTomadoLista,
    kRecursosBorrarCursoTomadoGetLista,
    kRecursosCambioMasivoTurnoGetLista,
    kRecursosCambioMasivoTurnoLista,
    kRecursosCambioMasivoTurno,
    kRecursosCancelaCierreVacaciones,
    kRecursosCancelaCierreVacacionesLista,
    kRecursosCancelarCierreVacacionesGetLista,
    kRecursosCancelarPermisosGlobales,
    kRecursosCancelarPermisosGlobalesLista,
    kRecursosCancelarPermisosGlobalesGetLista,
    kRecursosRecalculaSaldosVaca,
    kRecursosRecalculaSaldosVacaLista,
    kRecursosRecalculaSaldosVacaGetLista,
    kRecursosCursoProgGlobal,
    kRecursosCursoProgGlobalLista,
    kRecursosCursoProgGlobalGetLista,
    kRecursosCancelarCursoProgGlobal,
    kRecursosCancelarCursoProgGlobalLista,
    kRecursosCancelarCursoProgGlobalGetLista,
    kRecursosRenovarSGMLista,
    kRecursosRenovarSGMGetLista,
    kRecursosBorrarSGMLista,
    kRecursosBorrarSGMGetLista,
    kRecursosFoliarCapacitacionesSTPSGetLista,
    kRecursosFoliarCapacitacionesSTPS,
    kRecursosFoliarCapacitacionesSTPSLista,
    kRecursosRevisarDatosSTPS,
    kRecursosVerificacionEmpleadosRFCGetLista,
    kRecursosValidacionEmpleadosRFC,
    kRecursosEmpCambioSupervisoresGetLista,
    kRecursosEmpCambioSupervisoresLista,
    kRecursosImportarKardexGetASCII,
    kRecursosImportarKardexLista,
    kRecursosImportarKardexGetLista,
    kRecursosImportarAltasGetASCII,
    kRecursosImportarAltasValidaCatalogos,
    kRecursosImportarAltasLista,
    kRecursosImportarAsistenciaSesionesGetASCII,
    kRecursosImportarAsistenciaSesionesLista,
    kRecursosImportarAsistenciaSesionesGetLista,
    kRecursosImportarAhorrosPrestamosGetASCII,
    kRecursosImportarAhorrosPrestamos,
    kRecursosImportarSGMGetASCII,
    kRecursosImportarSGMLista,
    kRecursosImportarSGMGetLista,
    kRecursosImportarOrganigramaGetASCII,
    kRecursosImportarOrganigramaGetLista,
    kRecursosImportarOrganigramaLista,
    kRecursosGetEmpleadosImagenes,
    kRecursosImportarImagenesLista,
    kRecursosImportarCorreoEmpresarialGetASCII,
    kRecursosImportarCorreoEmpresarialLista,
    kRecursosImportarCorreoEmpresarialGetLista,
    kRecursosGetBajasEnFecha,
};

inline std::span<const ServerOperation> recursosOperations()
{
    return kRecursosOperations;
}

} // namespace cardo
