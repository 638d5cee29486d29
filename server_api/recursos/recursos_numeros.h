#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace cardo {

// The two classes of the employee records module's data sets: a plain data set
// (VelaClientDataSet) or a lookup that key-lookup controls and search dialogs use
// (VelaLookupDataSet).
enum class TipoRecursos { Plain, Lookup };

// The data sets of the employee records module, in the order of kDescriptoresRecursos (cdsX is
// Rds::X).
enum class Rds : int {
    HisCursos,
    HisPagosIMSS,
    EmpAntesCur,
    EmpFoto,
    EmpParientes,
    HisAcumulados,
    HisAhorros,
    HisCursosProg,
    HisIncapaci,
    HisNominas,
    HisPermiso,
    HisPrestamos,
    HisVacacion,
    IdentFoto,
    EmpPercepcion,
    PCarAbo,
    ACarAbo,
    EmpAntesPto,
    HisKardex,
    EditHisKardex,
    Kar_Fija,
    EmpVacacion,
    GridCursos,
    HisTools,
    GridEmpTools,
    GridGlobalTools,
    GridBackTools,
    GridIncapaci,
    InfoEmp,
    BancaElec,
    Infonavit,
    GridPrestamos,
    Organigrama,
    FotoOrganigrama,
    InfoCandidato,
    CursosProg,
    Sesion,
    Inscritos,
    Aprobados,
    ListaAsistencia,
    ReservasSesion,
    Reserva,
    CursosEmpleado,
    KarCertificaciones,
    PlanVacacion,
    InscribirAlumnos,
    Plazas,
    ListaEmpPlazas,
    PlazasLookup,
    PlazasSearch,
    ArbolPlazas,
    GridEmpCertific,
    GridGlobalCertific,
    HisCerProg,
    HisCreInfonavit,
    LookupInfonavit,
    TarjetasGasolina,
    TarjetasDespensa,
    Documento,
    HisPensionesAlimenticias,
    PorcPensiones,
    HisSGM,
    SaldoVacaciones,
    SaldoVacacionesTotales,
    EmpPlaza,
    ListaConflicto,
    HisCompeten,
    HisCompEvalua,
    PlanCapacitacion,
    MatrizHabilidades,
    EvaluacionSel,
    Imagenes,
    GetEmpleadosImagenes,
    DataSet,
    HisAcumuladosRS,
    MatrizCursos,
    HistorialFonacot,
    HisVacacionSoloLectura,
    EmpleadosRFCXML,
    EmpleadosRFCXMLErrores,
    Cuantos
};

// One data set of the employee records module, written once for the client and the stand-in
// server.
// rds, dataSet: its place in Rds and its name.
// tipo: plain or lookup.
// tag: the history number that the generic history write (GrabaHistorial) sends, or the grid
//   number passed to the server; 0 for none. Several data sets share a number.
// indice: the index fields it is sorted by ("A;B"; "" for none).
// lookupName, campoLlave, campoDescripcion: what a lookup shows (lookups only).
// reconciliaStd: a refused row goes through the standard reconcile handler.
// historialAlGrabar, historialAlBorrar: each post, each deletion is written at once through the
//   generic history write under tag.
// confirmaBorrar: a deletion asks for confirmation, then sends.
// obtiene, envia: the names of the server operations that fetch and send it ("" for none).
struct DescriptorRecursos final
{
    Rds rds = Rds::Cuantos;
    const char *dataSet = "";
    TipoRecursos tipo = TipoRecursos::Plain;
    int tag = 0;
    const char *indice = "";
    const char *lookupName = "";
    const char *campoLlave = "";
    const char *campoDescripcion = "";
    bool reconciliaStd = false;
    bool historialAlGrabar = false;
    bool historialAlBorrar = false;
    bool confirmaBorrar = false;
    const char *obtiene = "";
    const char *envia = "";
};

// Every data set of the employee records module, in the order the data module declares them.
// clang-format off
inline constexpr DescriptorRecursos kDescriptoresRecursos[] = {
    {.rds = Rds::HisCursos, .dataSet = "cdsHisCursos", .tag = 9, .indice = "KC_FEC_TOM", .reconciliaStd = true, .confirmaBorrar = true, .obtiene = "GetHisCursos", .envia = "GrabaGridCursos"},
    {.rds = Rds::HisPagosIMSS, .dataSet = "cdsHisPagosIMSS", .tag = 14, .indice = "LS_YEAR", .reconciliaStd = true, .obtiene = "GetHisPagosIMSS"},
    {.rds = Rds::EmpAntesCur, .dataSet = "cdsEmpAntesCur", .indice = "AR_FOLIO", .reconciliaStd = true, .obtiene = "GetEmpAntesCur"},
    {.rds = Rds::EmpFoto, .dataSet = "cdsEmpFoto", .indice = "IM_TIPO", .reconciliaStd = true, .obtiene = "GetEmpFoto"},
    {.rds = Rds::EmpParientes, .dataSet = "cdsEmpParientes", .indice = "PA_RELACIO", .reconciliaStd = true, .obtiene = "GetEmpParientes"},
    {.rds = Rds::HisAcumulados, .dataSet = "cdsHisAcumulados", .tag = 7, .indice = "CO_NUMERO", .reconciliaStd = true, .historialAlGrabar = true, .historialAlBorrar = true, .obtiene = "GetHisAcumulados", .envia = "GrabaHistorial"},
    {.rds = Rds::HisAhorros, .dataSet = "cdsHisAhorros", .tag = 8, .indice = "AH_TIPO", .reconciliaStd = true, .historialAlBorrar = true, .obtiene = "GetHisAhorros", .envia = "GrabaHistorial"},
    {.rds = Rds::HisCursosProg, .dataSet = "cdsHisCursosProg", .tag = 1, .indice = "KC_FEC_TOM", .reconciliaStd = true, .historialAlGrabar = true, .historialAlBorrar = true, .obtiene = "GetHisCursosProg", .envia = "GrabaHistorial"},
    {.rds = Rds::HisIncapaci, .dataSet = "cdsHisIncapaci", .tag = 11, .indice = "IN_FEC_INI", .obtiene = "GetHisIncapaci", .envia = "GrabaIncapacidad"},
    {.rds = Rds::HisNominas, .dataSet = "cdsHisNominas", .tag = 13, .indice = "PE_NUMERO", .reconciliaStd = true, .obtiene = "GetHisNominas", .envia = "GrabaHistorial"},
    {.rds = Rds::HisPermiso, .dataSet = "cdsHisPermiso", .tag = 15, .indice = "PM_FEC_INI", .obtiene = "GetHisPermiso", .envia = "GrabaHistorial"},
    {.rds = Rds::HisPrestamos, .dataSet = "cdsHisPrestamos", .tag = 16, .historialAlBorrar = true, .obtiene = "GetHisPrestamos", .envia = "GrabaPrestamos"},
    {.rds = Rds::HisVacacion, .dataSet = "cdsHisVacacion", .tag = 17, .indice = "VA_FEC_INI", .reconciliaStd = true, .obtiene = "GetHisVacacion", .envia = "GrabaHisVacacion"},
    {.rds = Rds::IdentFoto, .dataSet = "cdsIdentFoto", .indice = "IM_TIPO", .reconciliaStd = true, .obtiene = "GetIdentFoto"},
    {.rds = Rds::EmpPercepcion, .dataSet = "cdsEmpPercepcion", .indice = "KF_FOLIO", .reconciliaStd = true, .obtiene = "GetEmpPercepcion"},
    {.rds = Rds::PCarAbo, .dataSet = "cdsPCarAbo", .indice = "CR_FECHA", .reconciliaStd = true},
    {.rds = Rds::ACarAbo, .dataSet = "cdsACarAbo", .indice = "CR_FECHA", .reconciliaStd = true},
    {.rds = Rds::EmpAntesPto, .dataSet = "cdsEmpAntesPto", .indice = "AP_FOLIO", .reconciliaStd = true, .obtiene = "GetEmpAntesPto"},
    {.rds = Rds::HisKardex, .dataSet = "cdsHisKardex", .indice = "CB_FECHA;CB_NIVEL", .reconciliaStd = true, .obtiene = "GetHisKardex", .envia = "GrabaBorrarKardex"},
    {.rds = Rds::EditHisKardex, .dataSet = "cdsEditHisKardex", .tag = 18, .indice = "CB_FECHA", .reconciliaStd = true, .obtiene = "GetEditHisKardex", .envia = "GrabaHisKardex"},
    {.rds = Rds::Kar_Fija, .dataSet = "cdsKar_Fija", .tag = 18, .indice = "KF_FOLIO", .obtiene = "GetEditKarFijas"},
    {.rds = Rds::EmpVacacion, .dataSet = "cdsEmpVacacion"},
    {.rds = Rds::GridCursos, .dataSet = "cdsGridCursos", .obtiene = "GetGridCursos", .envia = "GrabaGridCursos"},
    {.rds = Rds::HisTools, .dataSet = "cdsHisTools", .tag = 48, .obtiene = "GetHisTools", .envia = "GrabaGridTools"},
    {.rds = Rds::GridEmpTools, .dataSet = "cdsGridEmpTools", .tag = 49, .obtiene = "GetGridTools", .envia = "GrabaGridTools"},
    {.rds = Rds::GridGlobalTools, .dataSet = "cdsGridGlobalTools", .tag = 50, .obtiene = "GetGridTools", .envia = "GrabaGridTools"},
    {.rds = Rds::GridBackTools, .dataSet = "cdsGridBackTools", .tag = 51, .obtiene = "GetGridToolsBack", .envia = "GrabaGridTools"},
    {.rds = Rds::GridIncapaci, .dataSet = "cdsGridIncapaci", .tag = 11, .obtiene = "GetGridIncapaci", .envia = "GrabaIncapacidad"},
    {.rds = Rds::InfoEmp, .dataSet = "cdsInfoEmp", .obtiene = "ValidaInformacion"},
    {.rds = Rds::BancaElec, .dataSet = "cdsBancaElec", .obtiene = "GetBancaElectronica", .envia = "GrabaBancaElectronica"},
    {.rds = Rds::Infonavit, .dataSet = "cdsInfonavit", .obtiene = "GetCreditoInfonavit", .envia = "GrabaCreditoInfonavit"},
    {.rds = Rds::GridPrestamos, .dataSet = "cdsGridPrestamos", .tag = 11, .obtiene = "GetGridPrestamos", .envia = "GrabaGridPrestamos"},
    {.rds = Rds::Organigrama, .dataSet = "cdsOrganigrama"},
    {.rds = Rds::FotoOrganigrama, .dataSet = "cdsFotoOrganigrama", .obtiene = "GetIdentFoto"},
    {.rds = Rds::InfoCandidato, .dataSet = "cdsInfoCandidato", .obtiene = "BuscaCandidato"},
    {.rds = Rds::CursosProg, .dataSet = "cdsCursosProg", .indice = "CB_CODIGO", .reconciliaStd = true, .envia = "GrabaEmpProg"},
    {.rds = Rds::Sesion, .dataSet = "cdsSesion", .reconciliaStd = true, .envia = "GrabaSesiones"},
    {.rds = Rds::Inscritos, .dataSet = "cdsInscritos", .obtiene = "GetInscritos", .envia = "GrabaInscritos"},
    {.rds = Rds::Aprobados, .dataSet = "cdsAprobados", .indice = "CB_CODIGO", .obtiene = "GetAprobados", .envia = "GrabaGridCursos"},
    {.rds = Rds::ListaAsistencia, .dataSet = "cdsListaAsistencia", .indice = "CB_CODIGO", .reconciliaStd = true, .envia = "GrabaListaAsistencia"},
    {.rds = Rds::ReservasSesion, .dataSet = "cdsReservasSesion", .reconciliaStd = true, .obtiene = "GetReservasSesion"},
    {.rds = Rds::Reserva, .dataSet = "cdsReserva", .reconciliaStd = true, .envia = "GrabaReservas"},
    {.rds = Rds::CursosEmpleado, .dataSet = "cdsCursosEmpleado", .tag = 9, .indice = "KC_FEC_TOM", .reconciliaStd = true},
    {.rds = Rds::KarCertificaciones, .dataSet = "cdsKarCertificaciones", .tag = 95, .reconciliaStd = true, .obtiene = "GetKarCertificaciones", .envia = "GrabaHistorial"},
    {.rds = Rds::PlanVacacion, .dataSet = "cdsPlanVacacion", .envia = "GrabaPlanVacacion"},
    {.rds = Rds::InscribirAlumnos, .dataSet = "cdsInscribirAlumnos"},
    {.rds = Rds::Plazas, .dataSet = "cdsPlazas", .indice = "PL_ORDEN", .reconciliaStd = true},
    {.rds = Rds::ListaEmpPlazas, .dataSet = "cdsListaEmpPlazas"},
    {.rds = Rds::PlazasLookup, .dataSet = "cdsPlazasLookup", .tipo = TipoRecursos::Lookup, .indice = "PU_CODIGO;PL_NOMBRE", .lookupName = "Plazas", .campoLlave = "PL_FOLIO", .campoDescripcion = "PL_NOMBRE"},
    {.rds = Rds::PlazasSearch, .dataSet = "cdsPlazasSearch", .tipo = TipoRecursos::Lookup, .indice = "PU_CODIGO;PL_NOMBRE", .lookupName = "Plazas", .campoLlave = "PL_FOLIO", .campoDescripcion = "PL_NOMBRE"},
    {.rds = Rds::ArbolPlazas, .dataSet = "cdsArbolPlazas", .obtiene = "GetArbolPlazas"},
    {.rds = Rds::GridEmpCertific, .dataSet = "cdsGridEmpCertific", .tag = 49, .obtiene = "GetGridCertificaciones", .envia = "GrabaGridCertificaciones"},
    {.rds = Rds::GridGlobalCertific, .dataSet = "cdsGridGlobalCertific", .tag = 49, .obtiene = "GetGridCertificaciones", .envia = "GrabaGridCertificaciones"},
    {.rds = Rds::HisCerProg, .dataSet = "cdsHisCerProg", .tag = 1, .indice = "KI_FEC_TOM", .reconciliaStd = true, .obtiene = "GetHisCertificaProg"},
    {.rds = Rds::HisCreInfonavit, .dataSet = "cdsHisCreInfonavit", .tag = 131, .indice = "KI_FECHA", .reconciliaStd = true, .obtiene = "GetHisCreInfonavit", .envia = "GrabaHistorial"},
    {.rds = Rds::LookupInfonavit, .dataSet = "cdsLookupInfonavit"},
    {.rds = Rds::TarjetasGasolina, .dataSet = "cdsTarjetasGasolina", .obtiene = "GetBancaElectronica", .envia = "GrabaBancaElectronica"},
    {.rds = Rds::TarjetasDespensa, .dataSet = "cdsTarjetasDespensa", .obtiene = "GetBancaElectronica", .envia = "GrabaBancaElectronica"},
    {.rds = Rds::Documento, .dataSet = "cdsDocumento", .obtiene = "GetDocumentos", .envia = "GrabaDocumento"},
    {.rds = Rds::HisPensionesAlimenticias, .dataSet = "cdsHisPensionesAlimenticias", .tag = 131, .indice = "PS_ORDEN", .reconciliaStd = true, .obtiene = "GetPensionesAlimenticias", .envia = "GrabaPensionesAlimenticias"},
    {.rds = Rds::PorcPensiones, .dataSet = "cdsPorcPensiones"},
    {.rds = Rds::HisSGM, .dataSet = "cdsHisSGM", .tag = 131, .reconciliaStd = true, .obtiene = "GetSegurosGastosMedicos", .envia = "GrabaSegurosGastosMedicos"},
    {.rds = Rds::SaldoVacaciones, .dataSet = "cdsSaldoVacaciones", .tag = 17, .obtiene = "GetSaldosVacaciones"},
    {.rds = Rds::SaldoVacacionesTotales, .dataSet = "cdsSaldoVacacionesTotales", .tag = 17},
    {.rds = Rds::EmpPlaza, .dataSet = "cdsEmpPlaza", .obtiene = "GetPlazas"},
    {.rds = Rds::ListaConflicto, .dataSet = "cdsListaConflicto"},
    {.rds = Rds::HisCompeten, .dataSet = "cdsHisCompeten", .tag = 131, .obtiene = "GetCompetenciasEmp", .envia = "GrabaCompetenciasEmp"},
    {.rds = Rds::HisCompEvalua, .dataSet = "cdsHisCompEvalua", .tag = 131, .obtiene = "GetEvaluaCompEmp", .envia = "GrabaEvaluaCompEmp"},
    {.rds = Rds::PlanCapacitacion, .dataSet = "cdsPlanCapacitacion", .tag = 131, .reconciliaStd = true, .obtiene = "GetPlanCapacitacion"},
    {.rds = Rds::MatrizHabilidades, .dataSet = "cdsMatrizHabilidades", .tag = 131, .reconciliaStd = true, .obtiene = "GetMatrizHabilidades"},
    {.rds = Rds::EvaluacionSel, .dataSet = "cdsEvaluacionSel"},
    {.rds = Rds::Imagenes, .dataSet = "cdsImagenes"},
    {.rds = Rds::GetEmpleadosImagenes, .dataSet = "cdsGetEmpleadosImagenes", .indice = "CB_CODIGO", .obtiene = "GetEmpleadosImagenes"},
    {.rds = Rds::DataSet, .dataSet = "cdsDataSet"},
    {.rds = Rds::HisAcumuladosRS, .dataSet = "cdsHisAcumuladosRS", .tag = 185, .indice = "CO_NUMERO", .obtiene = "GetHisAcumuladosRS"},
    {.rds = Rds::MatrizCursos, .dataSet = "cdsMatrizCursos", .tag = 131, .reconciliaStd = true, .obtiene = "GetMatrizCursos"},
    {.rds = Rds::HistorialFonacot, .dataSet = "cdsHistorialFonacot", .tag = 16, .obtiene = "GetHisHistorialFonacot"},
    {.rds = Rds::HisVacacionSoloLectura, .dataSet = "cdsHisVacacionSoloLectura", .tag = 17, .indice = "VA_FEC_INI", .reconciliaStd = true, .envia = "GrabaHisVacacion"},
    {.rds = Rds::EmpleadosRFCXML, .dataSet = "cdsEmpleadosRFCXML", .indice = "CB_CODIGO", .obtiene = "VerificacionEmpleadosRFCGetLista"},
    {.rds = Rds::EmpleadosRFCXMLErrores, .dataSet = "cdsEmpleadosRFCXMLErrores"},
};
// clang-format on

static_assert(std::size(kDescriptoresRecursos) == std::size_t(Rds::Cuantos));

// Every row sits at its own place: the descriptor of Rds::X is kDescriptoresRecursos[X].
constexpr bool recursosEnOrden()
{
    for (std::size_t i = 0; i < std::size(kDescriptoresRecursos); ++i) {
        if (std::size_t(kDescriptoresRecursos[i].rds) != i) {
            return false;
        }
    }
    return true;
}
static_assert(recursosEnOrden());

constexpr const DescriptorRecursos &descriptorRecursos(Rds rds)
{
    return kDescriptoresRecursos[std::size_t(rds)];
}

constexpr std::span<const DescriptorRecursos> descriptoresRecursos()
{
    return kDescriptoresRecursos;
}

// The data set of a name ("cdsHisKardex"); nullptr when the module has none.
constexpr const DescriptorRecursos *descriptorRecursos(std::string_view dataSet)
{
    for (const DescriptorRecursos &d : kDescriptoresRecursos) {
        if (dataSet == d.dataSet) {
            return &d;
        }
    }
    return nullptr;
}

// The first data set of a tag (history or grid number); nullptr for 0 or a number no data set
// carries.
constexpr const DescriptorRecursos *descriptorRecursosPorTag(int tag)
{
    if (tag <= 0) {
        return nullptr;
    }
    for (const DescriptorRecursos &d : kDescriptoresRecursos) {
        if (d.tag == tag) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace cardo
