#pragma once

#include "foundation/datos_periodo.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/refresco_kardex.h"
#include "server_api/recursos/recursos_numeros.h"
#include "session/datos_sesion.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cardo {

class APIClienteRecursos;
class ConsultasEmpleado;
class DiasAsistencia;
class Field;
class GrabaEmpleadoRecursos;
class IdentificadoresEmpleado;
class KardexRecursos;
class NominaRecursos;
class SistemaRecursos;
class UsuariosEmpleado;

// What the employee records module needs from the session, the shell and the modules beside it.
// The shell fills it; the tests give their own. Every member may be left unset: it then answers
// nothing (0, false, an empty text or record, nullptr) or does nothing.
struct ContextoRecursos final
{
    // ---- The session ----
    // The company record sent with every call.
    std::function<OleVariant()> empresa;
    // The active employee, the default date and the user.
    std::function<int()> empleado;
    std::function<DateTime()> fechaDefault;
    std::function<int()> usuario;
    // The current date and time; unset: the clock's.
    std::function<DateTime()> ahora;
    // The access right (entry, bit); whether checking is off is the session's business.
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The active year, payroll type and period.
    std::function<int()> yearDefault;
    std::function<void(int)> setYearDefault;
    std::function<int()> periodoTipo;
    std::function<void(int)> setPeriodoTipo;
    std::function<bool(int)> setPeriodoNumero;
    std::function<DatosPeriodo()> periodoActivo;
    // The first period of a payroll type (the session's initial period of that type).
    std::function<int(int tipo)> periodoInicialTipoNomina;
    // The company's global settings by number.
    std::function<int(int)> globalEntero;
    std::function<bool(int)> globalBooleano;
    std::function<QString(int)> globalTexto;
    // A special project of the installation is on (peRecontrataciones, ...).
    std::function<bool(int)> proyectoEspecial;
    // The salary ranges of the tabulator apply.
    std::function<bool()> nordlake;
    // The company works with plazas.
    std::function<bool()> usaPlazas;
    // The user's confidentiality levels as a comma list (empty: none).
    std::function<QString()> confidencialidadUsuario;
    // The active employee as the screens show it, and its description.
    std::function<InfoEmpleado()> infoEmpleado;
    std::function<QString()> empleadoDescripcion;
    // The company record of the recruiting company.
    std::function<OleVariant()> empresaSeleccion;
    // The session's employee record and payroll types (not owned).
    std::function<VelaClientDataSet *()> cdsEmpleado;
    std::function<VelaLookupDataSet *()> cdsTPeriodos;
    // The description of an employee number through the session's employee lookup; false when
    // the employee does not exist.
    std::function<bool(int empleado, QString &descripcion)> empleadoLookup;
    // The session's employee lookup, on the row that empleadoLookup found last (not owned), and
    // its mode (a TipoLookupEmpleado) with the way back to the general mode.
    std::function<ClientDataSet *()> cdsEmpleadoLookup;
    std::function<void(int tipo)> setLookupEmpleado;
    std::function<void()> resetLookupEmpleado;
    // The session works in supervisor mode.
    std::function<bool()> modoSupervisor;
    // The hourglass cursor on (true) and back off (false), around the slow operations.
    std::function<void(bool)> cursorEspera;

    // ---- The shell ----
    std::function<void()> cargaEmpleadoActivos;
    std::function<void()> refrescaEmpleado;
    std::function<void()> cambiaEmpleadoActivos;
    std::function<void()> cambiaSistemaActivos;
    std::function<void()> cambiaPeriodoActivos;
    std::function<void()> reconectaFormaActiva;
    // Opens a dialog of the module by its name (FormaRecursos); true when it closed with OK.
    std::function<bool(const QString &forma)> abreForma;

    // ---- The modules beside it (not owned) ----
    // Loads the catalogs module's periods (cdsPeriodo) of a year and payroll type.
    std::function<void(int year, int tipo)> getDatosPeriodo;
    // The catalogs module's status filter of a period lookup (its name, on or off, and how the
    // lookup takes the filter): only the periods not posted, unless the user may pay in them.
    std::function<void(const QString &control, bool aplicar,
                       const std::function<void(const QString &)> &filtra)>
        aplicaFiltroStatusPeriodo;
    // A lookup of the tables module by name ("cdsMovKardex").
    std::function<VelaLookupDataSet *(const QString &nombre)> lookupTablas;
    // A data set of the catalogs module by name ("cdsPuestos", "cdsOtrasPer", "cdsClasifi",
    // "cdsConceptos", "cdsPeriodo").
    std::function<VelaClientDataSet *(const QString &nombre)> dataSetCatalogos;
    // The tables module's supervisor row of a position (name, paternal and maternal surname).
    std::function<void(const QString &nombre, const QString &paterno, const QString &materno)>
        agregarSupervisor;
    // The tables module's codes of a state (for the CURP) and of a schooling level.
    std::function<QString(const QString &estado)> estadoCURP;
    std::function<QString(int estudios)> codigoEstudio;
};

// Sort order of the kardex and loan histories.
enum class OrdenKardex { eokAscendente, eokDescendente };
// How the last insert of an employee failed.
enum class TipoErrorEmpleado { teNinguno, teLlavePrimaria };

// The module's own values that the screens and several of its parts share, with their values at
// creation.
struct EstadoRecursos final
{
    bool agregandoKardex = false;  // a kardex movement is being added, not modified
    bool cambiosMultiples = false; // the multiple-changes dialog is open
    int tabKardex = 0;             // the employee screens show their kardex page
    OrdenKardex ordenKardex = OrdenKardex::eokAscendente;
    OrdenKardex ordenPrestamo = OrdenKardex::eokAscendente;
    OleVariant otrosDatos;    // values the record does not hold, added to the employee save
    QString listaPercepFijas; // comma list of fixed perceptions sent with kardex and employee saves
    DateTime fechaReingreso;
    DateTime fechaIngreso;
    DateTime fechaAntiguedad;
    QString plazaPatron; // employer registration of the kardex row when its edit started
    TipoErrorEmpleado tipoErrorEmpleado = TipoErrorEmpleado::teNinguno;
    bool esAlta = false;         // the hire form is open
    bool desconectaVaca = false; // close the vacation history after the next employee save
    QString filtroEmpleado;      // employee filter of the module's lists
};

// The human-resources data module: the record and the histories of the active employee and a few
// module-wide capture grids and lists, read and written through the human-resources module of the
// server.
//
// The constructor makes the 80 data sets described in server_api/recursos/recursos_numeros.h from
// their descriptors (class, name, sort, lookup fields, the standard reconcile handler, the
// generic history write and the confirmed deletion where the descriptor asks for them), makes the
// module's parts (kardex, employee save, users, queries, identifiers), then runs the installers of
// recursos/instaladores.cpp: each part's own code lives in its own file with an install function.
// A new part adds its file and one line to the installers' table; it never edits this class.
//
// Every dialog opens through the context's abreForma with a FormaRecursos name; message boxes go
// through the message-dialog functions, whose test seam scripts the answers.
class DmRecursos final
{
public:
    static constexpr int kTagHisTools = 48;
    static constexpr int kEntidadTools = 158;
    static constexpr int kEntidadPrestamos = 57;

    explicit DmRecursos(ContextoRecursos contexto);
    ~DmRecursos();
    DmRecursos(const DmRecursos &) = delete;
    DmRecursos &operator=(const DmRecursos &) = delete;

    const ContextoRecursos &contexto() const { return m_contexto; }
    ContextoRecursos &contexto() { return m_contexto; }
    // The company record of the session, as every server call sends it.
    OleVariant empresa() const { return m_contexto.empresa ? m_contexto.empresa() : OleVariant(); }
    // The active employee (0 without one).
    int empleado() const { return m_contexto.empleado ? m_contexto.empleado() : 0; }
    // The human-resources facade of the session; asked again on every call.
    APIClienteRecursos &servidor() const;
    // Opens a dialog by its FormaRecursos name; false when none is installed or it was cancelled.
    bool abreForma(const char *forma) const;
    // Tells the shell the entities that a send changed.
    std::function<void(const std::vector<int> &)> avisaCambio;
    void avisa(const std::vector<int> &entidades) const;

    // Any data set of the module by its descriptor.
    VelaClientDataSet &dataSet(Rds rds) { return *m_dataSets[std::size_t(rds)]; }
    // A lookup data set (the descriptor says Lookup).
    VelaLookupDataSet &lookupDe(Rds rds);
    // Any data set by its name; nullptr when the module has none.
    VelaClientDataSet *dataSet(const QString &nombre);
    // The descriptor of one of the module's data sets; nullptr for a data set of another owner.
    const DescriptorRecursos *descriptor(const VelaClientDataSet &ds) const;

    // clang-format off
    VelaClientDataSet &cdsHisCursos() { return dataSet(Rds::HisCursos); }
    VelaClientDataSet &cdsHisPagosIMSS() { return dataSet(Rds::HisPagosIMSS); }
    VelaClientDataSet &cdsEmpAntesCur() { return dataSet(Rds::EmpAntesCur); }
    VelaClientDataSet &cdsEmpFoto() { return dataSet(Rds::EmpFoto); }
    VelaClientDataSet &cdsEmpParientes() { return dataSet(Rds::EmpParientes); }
    VelaClientDataSet &cdsHisAcumulados() { return dataSet(Rds::HisAcumulados); }
    VelaClientDataSet &cdsHisAhorros() { return dataSet(Rds::HisAhorros); }
    VelaClientDataSet &cdsHisCursosProg() { return dataSet(Rds::HisCursosProg); }
    VelaClientDataSet &cdsHisIncapaci() { return dataSet(Rds::HisIncapaci); }
    VelaClientDataSet &cdsHisNominas() { return dataSet(Rds::HisNominas); }
    VelaClientDataSet &cdsHisPermiso() { return dataSet(Rds::HisPermiso); }
    VelaClientDataSet &cdsHisPrestamos() { return dataSet(Rds::HisPrestamos); }
    VelaClientDataSet &cdsHisVacacion() { return dataSet(Rds::HisVacacion); }
    VelaClientDataSet &cdsIdentFoto() { return dataSet(Rds::IdentFoto); }
    VelaClientDataSet &cdsEmpPercepcion() { return dataSet(Rds::EmpPercepcion); }
    VelaClientDataSet &cdsPCarAbo() { return dataSet(Rds::PCarAbo); }
    VelaClientDataSet &cdsACarAbo() { return dataSet(Rds::ACarAbo); }
    VelaClientDataSet &cdsEmpAntesPto() { return dataSet(Rds::EmpAntesPto); }
    VelaClientDataSet &cdsHisKardex() { return dataSet(Rds::HisKardex); }
    VelaClientDataSet &cdsEditHisKardex() { return dataSet(Rds::EditHisKardex); }
    VelaClientDataSet &cdsKar_Fija() { return dataSet(Rds::Kar_Fija); }
    VelaClientDataSet &cdsEmpVacacion() { return dataSet(Rds::EmpVacacion); }
    VelaClientDataSet &cdsGridCursos() { return dataSet(Rds::GridCursos); }
    VelaClientDataSet &cdsHisTools() { return dataSet(Rds::HisTools); }
    VelaClientDataSet &cdsGridEmpTools() { return dataSet(Rds::GridEmpTools); }
    VelaClientDataSet &cdsGridGlobalTools() { return dataSet(Rds::GridGlobalTools); }
    VelaClientDataSet &cdsGridBackTools() { return dataSet(Rds::GridBackTools); }
    VelaClientDataSet &cdsGridIncapaci() { return dataSet(Rds::GridIncapaci); }
    VelaClientDataSet &cdsInfoEmp() { return dataSet(Rds::InfoEmp); }
    VelaClientDataSet &cdsBancaElec() { return dataSet(Rds::BancaElec); }
    VelaClientDataSet &cdsInfonavit() { return dataSet(Rds::Infonavit); }
    VelaClientDataSet &cdsGridPrestamos() { return dataSet(Rds::GridPrestamos); }
    VelaClientDataSet &cdsOrganigrama() { return dataSet(Rds::Organigrama); }
    VelaClientDataSet &cdsFotoOrganigrama() { return dataSet(Rds::FotoOrganigrama); }
    VelaClientDataSet &cdsInfoCandidato() { return dataSet(Rds::InfoCandidato); }
    VelaClientDataSet &cdsCursosProg() { return dataSet(Rds::CursosProg); }
    VelaClientDataSet &cdsSesion() { return dataSet(Rds::Sesion); }
    VelaClientDataSet &cdsInscritos() { return dataSet(Rds::Inscritos); }
    VelaClientDataSet &cdsAprobados() { return dataSet(Rds::Aprobados); }
    VelaClientDataSet &cdsListaAsistencia() { return dataSet(Rds::ListaAsistencia); }
    VelaClientDataSet &cdsReservasSesion() { return dataSet(Rds::ReservasSesion); }
    VelaClientDataSet &cdsReserva() { return dataSet(Rds::Reserva); }
    VelaClientDataSet &cdsCursosEmpleado() { return dataSet(Rds::CursosEmpleado); }
    VelaClientDataSet &cdsKarCertificaciones() { return dataSet(Rds::KarCertificaciones); }
    VelaClientDataSet &cdsPlanVacacion() { return dataSet(Rds::PlanVacacion); }
    VelaClientDataSet &cdsInscribirAlumnos() { return dataSet(Rds::InscribirAlumnos); }
    VelaClientDataSet &cdsPlazas() { return dataSet(Rds::Plazas); }
    VelaClientDataSet &cdsListaEmpPlazas() { return dataSet(Rds::ListaEmpPlazas); }
    VelaLookupDataSet &cdsPlazasLookup() { return lookupDe(Rds::PlazasLookup); }
    VelaLookupDataSet &cdsPlazasSearch() { return lookupDe(Rds::PlazasSearch); }
    VelaClientDataSet &cdsArbolPlazas() { return dataSet(Rds::ArbolPlazas); }
    VelaClientDataSet &cdsGridEmpCertific() { return dataSet(Rds::GridEmpCertific); }
    VelaClientDataSet &cdsGridGlobalCertific() { return dataSet(Rds::GridGlobalCertific); }
    VelaClientDataSet &cdsHisCerProg() { return dataSet(Rds::HisCerProg); }
    VelaClientDataSet &cdsHisCreInfonavit() { return dataSet(Rds::HisCreInfonavit); }
    VelaClientDataSet &cdsLookupInfonavit() { return dataSet(Rds::LookupInfonavit); }
    VelaClientDataSet &cdsTarjetasGasolina() { return dataSet(Rds::TarjetasGasolina); }
    VelaClientDataSet &cdsTarjetasDespensa() { return dataSet(Rds::TarjetasDespensa); }
    VelaClientDataSet &cdsDocumento() { return dataSet(Rds::Documento); }
    VelaClientDataSet &cdsHisPensionesAlimenticias() { return dataSet(Rds::HisPensionesAlimenticias); }
    VelaClientDataSet &cdsPorcPensiones() { return dataSet(Rds::PorcPensiones); }
    VelaClientDataSet &cdsHisSGM() { return dataSet(Rds::HisSGM); }
    VelaClientDataSet &cdsSaldoVacaciones() { return dataSet(Rds::SaldoVacaciones); }
    VelaClientDataSet &cdsSaldoVacacionesTotales() { return dataSet(Rds::SaldoVacacionesTotales); }
    VelaClientDataSet &cdsEmpPlaza() { return dataSet(Rds::EmpPlaza); }
    VelaClientDataSet &cdsListaConflicto() { return dataSet(Rds::ListaConflicto); }
    VelaClientDataSet &cdsHisCompeten() { return dataSet(Rds::HisCompeten); }
    VelaClientDataSet &cdsHisCompEvalua() { return dataSet(Rds::HisCompEvalua); }
    VelaClientDataSet &cdsPlanCapacitacion() { return dataSet(Rds::PlanCapacitacion); }
    VelaClientDataSet &cdsMatrizHabilidades() { return dataSet(Rds::MatrizHabilidades); }
    VelaClientDataSet &cdsEvaluacionSel() { return dataSet(Rds::EvaluacionSel); }
    VelaClientDataSet &cdsImagenes() { return dataSet(Rds::Imagenes); }
    VelaClientDataSet &cdsGetEmpleadosImagenes() { return dataSet(Rds::GetEmpleadosImagenes); }
    VelaClientDataSet &cdsDataSet() { return dataSet(Rds::DataSet); }
    VelaClientDataSet &cdsHisAcumuladosRS() { return dataSet(Rds::HisAcumuladosRS); }
    VelaClientDataSet &cdsMatrizCursos() { return dataSet(Rds::MatrizCursos); }
    VelaClientDataSet &cdsHistorialFonacot() { return dataSet(Rds::HistorialFonacot); }
    VelaClientDataSet &cdsHisVacacionSoloLectura() { return dataSet(Rds::HisVacacionSoloLectura); }
    VelaClientDataSet &cdsEmpleadosRFCXML() { return dataSet(Rds::EmpleadosRFCXML); }
    VelaClientDataSet &cdsEmpleadosRFCXMLErrores() { return dataSet(Rds::EmpleadosRFCXMLErrores); }
    // clang-format on

    // The employee master record of the session (the record the employee screens edit).
    VelaClientDataSet *cdsDatosEmpleado() const;

    // The module's parts.
    KardexRecursos &kardex() { return *m_kardex; }
    GrabaEmpleadoRecursos &grabaEmpleado() { return *m_grabaEmpleado; }
    UsuariosEmpleado &usuariosEmpleado() { return *m_usuariosEmpleado; }
    ConsultasEmpleado &consultas() { return *m_consultas; }
    IdentificadoresEmpleado &identificadores() { return *m_identificadores; }

    // The payroll and system modules as this module sees them (owned; nullptr until set).
    void setNomina(std::unique_ptr<NominaRecursos> nomina);
    NominaRecursos *nomina() const { return m_nomina.get(); }
    void setSistema(std::unique_ptr<SistemaRecursos> sistema);
    SistemaRecursos *sistema() const { return m_sistema.get(); }
    // The attendance module's day counts (owned; nullptr until set).
    void setDiasAsistencia(std::unique_ptr<DiasAsistencia> dias);
    DiasAsistencia *diasAsistencia() const { return m_diasAsistencia.get(); }

    // The kardex history must be read again.
    RefrescoKardex &refrescoKardex() { return m_refrescoKardex; }
    // The shared values of the module's parts.
    EstadoRecursos &estadoModulo() { return m_estadoModulo; }

    // The state that one part's code keeps in the module, made (value-initialised) on first use
    // and freed with the module. T is a struct of that part's file.
    template <class T> T &estado()
    {
        std::shared_ptr<void> &p = m_estados[std::type_index(typeid(T))];
        if (!p) {
            p = std::make_shared<T>();
        }
        return *static_cast<T *>(p.get());
    }

    // Flags the data sets that the entities (TipoEntidad numbers) or the kind of active value
    // concern; each fetches again on its next conectar().
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // ---- Shared handlers ----
    // The standard reconcile answer for a refused row (shown; cancel for a deletion, abort
    // otherwise).
    static ReconcileAction cdsReconcileError(ClientDataSet &row, UpdateKind kind,
                                             const ReconcileError &error);
    // Asks "¿ Desea Borrar Este Registro ?"; on OK deletes the current row and sends the data set.
    static void cdsAlBorrar(VelaClientDataSet &ds);
    // The generic history write: nothing without changes, else the delta through GrabaHistorial
    // under the data set's tag, then reconcile.
    void cdsHistorialAfterPost(VelaClientDataSet &ds);
    // The check of CB_CODIGO in capture grids: a number below 1, or one the session's employee
    // lookup does not know, is refused.
    void cdsGridCB_CODIGOValidate(Field &campo) const;
    // The payroll-type check: a type whose confidentiality shares no level with the user's is
    // refused; setting the stored value again is not checked. Attach it to a payroll-type field
    // with attachValidaTipoNomina, or call it from the field's own change handler.
    void validaTipoNomina(Field &campo) const;
    void attachValidaTipoNomina(Field &campo) const;
    // A lookup of the tables module, else of the catalogs module, by name, connected; nullptr when
    // neither has it.
    VelaLookupDataSet *lookupConectado(const char *nombre) const;

    // ---- The tools history ----
    // The tools catalogue (key TO_CODIGO, description TO_DESCRIP); not owned, nullptr for none.
    // The history is fetched again at its next connect so that its descriptions follow.
    void setToolsLookup(VelaLookupDataSet *tools);
    VelaLookupDataSet *toolsLookup() const { return m_tools; }
    // The sizes and the return reasons that the edit dialog of a history row offers; not owned.
    void setTallasLookup(VelaLookupDataSet *tallas) { m_tallas = tallas; }
    VelaLookupDataSet *tallasLookup() const { return m_tallas; }
    void setMotivosLookup(VelaLookupDataSet *motivos) { m_motivos = motivos; }
    VelaLookupDataSet *motivosLookup() const { return m_motivos; }

    // Opens the edit dialog of the current tools-history row (nothing without one).
    std::function<void()> abreEdicionHisTools;

    // Connects the tools catalogue, then the tools history of the active employee: fetched again
    // when it is stale or was fetched for another employee.
    void conectaHisTools();
    // The employee whose tools the history holds (0 before the first fetch).
    int empleadoHisTools() const { return m_empleadoHisTools; }

    OperacionConflicto operacion() const { return m_operacion; }
    int empleadoTools() const { return m_empleadoTools; }
    void setEmpleadoTools(int empleado) { m_empleadoTools = empleado; }

    // The tools reconcile routine for a refused row of any tool data set, starting from accion.
    ReconcileAction reconciliaTools(ClientDataSet &row, const ReconcileError &error, ReconcileAction accion);
    // Installs cdsHisTools (the installers' table runs it).
    void instalaHisTools();

private:
    void instala(VelaClientDataSet &ds, const DescriptorRecursos &descriptor);
    // The send of the tool data sets: re-sends while the user accepts the tool conflicts.
    void enviaTools(VelaClientDataSet &ds);

    ContextoRecursos m_contexto;
    std::array<std::unique_ptr<VelaClientDataSet>, std::size_t(Rds::Cuantos)> m_dataSets;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_estados;
    EstadoRecursos m_estadoModulo;
    RefrescoKardex m_refrescoKardex;
    std::unique_ptr<NominaRecursos> m_nomina;
    std::unique_ptr<SistemaRecursos> m_sistema;
    std::unique_ptr<DiasAsistencia> m_diasAsistencia;
    std::unique_ptr<KardexRecursos> m_kardex;
    std::unique_ptr<GrabaEmpleadoRecursos> m_grabaEmpleado;
    std::unique_ptr<UsuariosEmpleado> m_usuariosEmpleado;
    std::unique_ptr<ConsultasEmpleado> m_consultas;
    std::unique_ptr<IdentificadoresEmpleado> m_identificadores;
    VelaLookupDataSet *m_tools = nullptr;
    VelaLookupDataSet *m_tallas = nullptr;
    VelaLookupDataSet *m_motivos = nullptr;
    int m_empleadoHisTools = 0;
    int m_empleadoTools = 0;
    OperacionConflicto m_operacion = OperacionConflicto::ocReportar;
};

} // namespace cardo
