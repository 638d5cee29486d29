/*
 * Fixes the text keys that tie a request for a dialog to the code that opens it. Each key is an
 * inline constant, so the files that include this header share one definition, and kTodas gathers
 * the same constants in declaration order for code that has to walk through them. Nothing here
 * runs or keeps state.
 */
#pragma once

namespace cardo {

// The names of the dialogs that the employee records module opens through its one hook
// (ContextoRecursos::abreForma). The widgets map each name to its dialog; tests script them.
namespace FormaRecursos {
// The text is what both sides must agree on, so changing it without the code that maps the names
// breaks the match while everything still compiles. Compare these names as strings, not as
// pointers, because an equal literal elsewhere may have another address.
inline constexpr char kKardexAlta[] = "KardexAlta";
inline constexpr char kKardexBaja[] = "KardexBaja";
inline constexpr char kKardexCambio[] = "KardexCambio";
inline constexpr char kKardexPuesto[] = "KardexPuesto";
inline constexpr char kKardexTurno[] = "KardexTurno";
inline constexpr char kKardexArea[] = "KardexArea";
inline constexpr char kKardexRenova[] = "KardexRenova";
inline constexpr char kKardexPresta[] = "KardexPresta";
inline constexpr char kKardexPlaza[] = "KardexPlaza";
inline constexpr char kKardexTipoNomina[] = "KardexTipoNomina";
inline constexpr char kKardexVarios[] = "KardexVarios";
inline constexpr char kKardexGeneral[] = "KardexGeneral";
inline constexpr char kKardexReingreso[] = "KardexReingreso";
inline constexpr char kEditHisVacacion[] = "EditHisVacacion";
// Read-only viewing has a name of its own, so the choice between editing and viewing is made by
// the name asked for.
inline constexpr char kEditHisVacacionSoloLectura[] = "EditHisVacacionSoloLectura";
inline constexpr char kEditHisCierre[] = "EditHisCierre";
inline constexpr char kRegPlanVacacion[] = "RegPlanVacacion";
inline constexpr char kEditPlanVacacion[] = "EditPlanVacacion";
inline constexpr char kEditHisPermiso[] = "EditHisPermiso";
inline constexpr char kEditHisIncapaci[] = "EditHisIncapaci";
inline constexpr char kSaldaVacaciones[] = "SaldaVacaciones";
inline constexpr char kGridInfoAlta[] = "GridInfoAlta";
inline constexpr char kCandidatosGridShow[] = "CandidatosGridShow";
// Money histories, account grids, Infonavit credit and alimony pensions.
inline constexpr char kEditHisNominas[] = "EditHisNominas";
inline constexpr char kEditHisAcumulados[] = "EditHisAcumulados";
// The one key whose text is not simply its constant without the k: it has an underscore before RS.
// Deriving the text from the constant's name would miss it.
inline constexpr char kEditHisAcumuladosRS[] = "EditHisAcumulados_RS";
inline constexpr char kBancaElectronica[] = "BancaElectronica";
inline constexpr char kTarjetasDespensa[] = "TarjetasDespensa";
inline constexpr char kTarjetasGasolina[] = "TarjetasGasolina";
inline constexpr char kEditHisCreInfonavit[] = "EditHisCreInfonavit";
inline constexpr char kGridInfonavit[] = "GridInfonavit";
inline constexpr char kEditHisPensionAlimenticia[] = "EditHisPensionAlimenticia";
// Medical insurance and competencies.
inline constexpr char kEditHisSeguroGastosMedicos[] = "EditHisSeguroGastosMedicos";
inline constexpr char kEditHisCompetencia[] = "EditHisCompetencia";
// A new name must also be added to kTodas below, which is filled by hand; the compiler does not
// notice an omission, and code that walks the list would pass over that dialog. The array takes
// its length from its entries, so there is no count to update.
inline constexpr char kEditHisEvaluaComp[] = "EditHisEvaluaComp";

// Every name above, for the widgets' table and its check.
inline constexpr const char *kTodas[] = {
    kKardexAlta,
    kKardexBaja,
    kKardexCambio,
    kKardexPuesto,
    kKardexTurno,
    kKardexArea,
    kKardexRenova,
    kKardexPresta,
    kKardexPlaza,
    kKardexTipoNomina,
    kKardexVarios,
    kKardexGeneral,
    kKardexReingreso,
    kEditHisVacacion,
    kEditHisVacacionSoloLectura,
    kEditHisCierre,
    kRegPlanVacacion,
    kEditPlanVacacion,
    kEditHisPermiso,
    kEditHisIncapaci,
    kSaldaVacaciones,
    kGridInfoAlta,
    kCandidatosGridShow,
    kEditHisNominas,
    kEditHisAcumulados,
    kEditHisAcumuladosRS,
    kBancaElectronica,
    kTarjetasDespensa,
    kTarjetasGasolina,
    kEditHisCreInfonavit,
    kGridInfonavit,
    kEditHisPensionAlimenticia,
    kEditHisSeguroGastosMedicos,
    kEditHisCompetencia,
    kEditHisEvaluaComp,
};
} // namespace FormaRecursos

} // namespace cardo
