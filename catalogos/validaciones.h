#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

class DmCatalogos;
class OleVariant;
class VelaClientDataSet;

// The process numbers whose start the payroll questions decide.
inline constexpr int kProcesoCalcular = 17;
inline constexpr int kProcesoCalcularNueva = 74;
inline constexpr int kProcesoAfectar = 18;
inline constexpr int kProcesoDesafectar = 22;

// The questions that other parts of the system ask the catalogs module before they act, and
// the loads of the concept identities and of the legal entities of the imported payment
// schedules. The answers come from the server: operations of the catalogue facade, or the fixed
// query texts of the database functions (their numbers always written as integers).

// May the process start now: false, after an error box naming the running process, while a
// payroll calculation, posting or unposting runs; false without a box when the server answers
// no row. A failed question raises "Error al revisar FN_RevisaProceso_Wizard: ...".
bool getValidarProceso(DmCatalogos &dm, int proceso);
// The pre-payroll of the active period changed after its calculation.
bool existeModificacionPreNomina(DmCatalogos &dm);
// Asks whether to go on when the active period (not a new one) has a changed pre-payroll; true
// to go on.
bool validaModificacionPreNomina(DmCatalogos &dm);
// What the shell asks before it opens a payroll process: for a calculation (17 or 74) the two
// calculations, for a posting posting and unposting, for an unposting the reverse, each stopping
// at the first refusal; then, before a calculation or a posting, the pre-payroll question. Any
// other process starts without questions.
bool validaInicioProcesoNomina(DmCatalogos &dm, int proceso);

// The concept has calculated or accumulated amounts.
bool validaConceptoCalculado(DmCatalogos &dm, int codigo);
// The numbers of the concepts whose configuration uses the condition go to conceptos; true when
// there are any.
bool validarCondicionEnConcepto(DmCatalogos &dm, const QString &codigo, QString &conceptos);
// The identity is found among the concept identities and may not be freely assigned (ID_P_EDIT
// is not "S"); a number below 1 is never reserved.
bool esIdentidadReservada(DmCatalogos &dm, int idNumero);
// The user holds the special concept permission (rights entry 790, bit 1) outside group 1.
bool esConceptoPermisoEspecial(DmCatalogos &dm);

// Loads cdsRSCedulasImportadas with the legal entities whose payment schedules were imported
// for the year and month, given as decimal texts; a text that is not an integer is refused
// before anything is asked. A failure raises "Error al consultar razones sociales: ...".
void getDatosRSCedulasImportadas(DmCatalogos &dm, const QString &year, const QString &month);

// Loads cdsIdentidadesLookUp with the identities that the concept may take.
void getIdentidadesLookup(DmCatalogos &dm, int concepto);
// New data sets with the exempt identities, the stamping identities and the identities by
// concept; the caller owns each.
std::unique_ptr<VelaClientDataSet> getIdentidadesExentas(DmCatalogos &dm);
std::unique_ptr<VelaClientDataSet> getIdentidadesTimbrado(DmCatalogos &dm);
std::unique_ptr<VelaClientDataSet> getIdentidadesXConcepto(DmCatalogos &dm);

// How the module reads a query text from the server (the rows of its answer as a data packet);
// tests give their own answers. By default the consultas module's GetQueryGralTodos.
void setConsultaValidaciones(DmCatalogos &dm, std::function<OleVariant(const QString &sql)> consulta);

} // namespace cardo
