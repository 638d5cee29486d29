#pragma once

#include "foundation/datos_periodo.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "session/datos_sesion.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cardo {

class DmBaseDiccionario;

class APIClienteCatalogos;

// What the catalogs module needs from the session: the company record sent with every call and
// the access rights. The shell fills it; the tests give their own.
struct ContextoCatalogos final
{
    std::function<OleVariant()> empresa;
    // The report data dictionary (the fields that a receipts' order names); nullptr where none.
    std::function<DmBaseDiccionario *()> diccionario;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The session's active period (the navigation's pre-payroll and stamping questions).
    std::function<DatosPeriodo()> periodoActivo;
    // The information box with a caption; unset: nothing is shown.
    std::function<void(const QString &caption, const QString &mensaje)> dialogoInformacion;
    // The hourglass cursor on (true) and back off (false), around the slow operations.
    std::function<void(bool)> cursorEspera;
    // The logged user (number, group, level); unset: nobody, who holds no exception.
    std::function<InfoUsuario()> usuarioActivo;
    // The session's default date.
    std::function<DateTime()> fechaDefault;
};

// How a document kept in a row's blob field goes to and from files: the widgets layer installs
// its routines (allow-listed types, private files); without them nothing is opened or loaded.
struct DocumentosCatalogos final
{
    // Writes the blob to a temporary file of its extension and opens it; the file's name or "".
    std::function<QString(ClientDataSet &, const QString &campoBlob, const QString &campoExtension)> abre;
    // Loads the file into the blob and its upper-case extension into the extension field.
    std::function<bool(ClientDataSet &, const QString &archivo, const QString &campoBlob,
                       const QString &campoExtension)>
        carga;
};

// The hourglass cursor of the context while the object lives (none when the context has none).
class EsperaCatalogos final
{
public:
    explicit EsperaCatalogos(const ContextoCatalogos &contexto)
        : m_contexto(contexto)
    {
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(true);
        }
    }
    ~EsperaCatalogos()
    {
        if (m_contexto.cursorEspera) {
            m_contexto.cursorEspera(false);
        }
    }
    EsperaCatalogos(const EsperaCatalogos &) = delete;
    EsperaCatalogos &operator=(const EsperaCatalogos &) = delete;

private:
    const ContextoCatalogos &m_contexto;
};

class NavegacionCatalogos;

// One cost row of the quotation table being edited: its 1-based place when the list was built
// and its age range.
struct CostoSGM final
{
    int indice = 0;
    int edadInicial = 0;
    int edadFin = 0;
};

// The company's catalogues: the 90 data sets described in server_api/catalogos/catalogos_numeros.h,
// each fetched from the server module "catalogos" and written back through it.
//
// The constructor makes every data set from its descriptor (class, name, lookup fields, cache,
// rights handler, reconcile and post-error handlers, the empty-key check and the generic write
// where the descriptor asks for them), then runs the installers of catalogos/instaladores.cpp:
// each catalogue's own code lives in its own file (catalogos/periodos.cpp, turnos.cpp, ...) with
// an install function that sets its fetch, defaults, checks and send, and keeps its state in a
// struct of its own reached through estado<T>(). A new catalogue adds its file and one line to
// the installers' table; it never needs to edit this class.
//
// Every edit dialog, this module's and those of other modules (periods, shifts, inviters, fixed
// perceptions), opens through abreEdicion with the data set's name: the widgets install it, tests
// install scripted stand-ins. Documents go through the routines in documentos.
class DmCatalogos final
{
public:
    explicit DmCatalogos(ContextoCatalogos contexto);
    ~DmCatalogos();
    DmCatalogos(const DmCatalogos &) = delete;
    DmCatalogos &operator=(const DmCatalogos &) = delete;

    const ContextoCatalogos &contexto() const { return m_contexto; }
    // The company record of the session, as every server call sends it.
    OleVariant empresa() const { return m_contexto.empresa ? m_contexto.empresa() : OleVariant(); }
    // The catalogue facade of the session; asked again on every call.
    APIClienteCatalogos &servidorCatalogos() const;

    // Opens the edit dialog of a data set by its name (installed by the widgets).
    std::function<void(const QString &dataSet)> abreEdicion;
    // The audit of the concepts' stamping configuration (installed by the stamping screens); unset:
    // the concepts screen's "Auditar configuración" stays disabled.
    std::function<void()> auditaConceptos;

    // Any data set of the module by its descriptor.
    VelaClientDataSet &dataSet(Cds cds) { return *m_dataSets[std::size_t(cds)]; }
    // A lookup data set (the descriptor says Lookup).
    VelaLookupDataSet &lookupDe(Cds cds);
    // A plain data set (the descriptor says Plain).
    VelaClientDataSet &dataSetDe(Cds cds) { return dataSet(cds); }

    // clang-format off
    VelaLookupDataSet &cdsPuestos() { return lookupDe(Cds::Puestos); }
    VelaLookupDataSet &cdsTurnos() { return lookupDe(Cds::Turnos); }
    VelaLookupDataSet &cdsCursos() { return lookupDe(Cds::Cursos); }
    VelaLookupDataSet &cdsNomParam() { return lookupDe(Cds::NomParam); }
    VelaLookupDataSet &cdsClasifi() { return lookupDe(Cds::Clasifi); }
    VelaLookupDataSet &cdsConceptos() { return lookupDe(Cds::Conceptos); }
    VelaLookupDataSet &cdsCondiciones() { return lookupDe(Cds::Condiciones); }
    VelaLookupDataSet &cdsContratos() { return lookupDe(Cds::Contratos); }
    VelaLookupDataSet &cdsEventos() { return lookupDe(Cds::Eventos); }
    VelaClientDataSet &cdsCalendario() { return dataSetDe(Cds::Calendario); }
    VelaLookupDataSet &cdsFestTurno() { return lookupDe(Cds::FestTurno); }
    VelaLookupDataSet &cdsFolios() { return lookupDe(Cds::Folios); }
    VelaLookupDataSet &cdsHorarios() { return lookupDe(Cds::Horarios); }
    VelaLookupDataSet &cdsInvitadores() { return lookupDe(Cds::Invitadores); }
    VelaLookupDataSet &cdsReglas() { return lookupDe(Cds::Reglas); }
    VelaLookupDataSet &cdsOtrasPer() { return lookupDe(Cds::OtrasPer); }
    VelaLookupDataSet &cdsMaestros() { return lookupDe(Cds::Maestros); }
    VelaClientDataSet &cdsMatrizCurso() { return dataSetDe(Cds::MatrizCurso); }
    VelaLookupDataSet &cdsOrdFolios() { return lookupDe(Cds::OrdFolios); }
    VelaClientDataSet &cdsEntNivel() { return dataSetDe(Cds::EntNivel); }
    VelaLookupDataSet &cdsRPatron() { return lookupDe(Cds::RPatron); }
    VelaLookupDataSet &cdsSSocial() { return lookupDe(Cds::SSocial); }
    VelaLookupDataSet &cdsPrestaci() { return lookupDe(Cds::Prestaci); }
    VelaLookupDataSet &cdsPRiesgo() { return lookupDe(Cds::PRiesgo); }
    VelaLookupDataSet &cdsPeriodo() { return lookupDe(Cds::Periodo); }
    VelaLookupDataSet &cdsConceptosLookUp() { return lookupDe(Cds::ConceptosLookUp); }
    VelaLookupDataSet &cdsNomParamLookUp() { return lookupDe(Cds::NomParamLookUp); }
    VelaLookupDataSet &cdsTools() { return lookupDe(Cds::Tools); }
    VelaClientDataSet &cdsPercepFijas() { return dataSetDe(Cds::PercepFijas); }
    VelaLookupDataSet &cdsAreas() { return lookupDe(Cds::Areas); }
    VelaLookupDataSet &cdsPuestosLookup() { return lookupDe(Cds::PuestosLookup); }
    VelaClientDataSet &cdsPtoTools() { return dataSetDe(Cds::PtoTools); }
    VelaLookupDataSet &cdsSesiones() { return lookupDe(Cds::Sesiones); }
    VelaClientDataSet &cdsHisCursos() { return dataSetDe(Cds::HisCursos); }
    VelaLookupDataSet &cdsAccReglas() { return lookupDe(Cds::AccReglas); }
    VelaLookupDataSet &cdsAulas() { return lookupDe(Cds::Aulas); }
    VelaClientDataSet &cdsPrerequisitosCurso() { return dataSetDe(Cds::PrerequisitosCurso); }
    VelaLookupDataSet &cdsCertificaciones() { return lookupDe(Cds::Certificaciones); }
    VelaLookupDataSet &cdsTiposPoliza() { return lookupDe(Cds::TiposPoliza); }
    VelaLookupDataSet &cdsTPeriodos() { return lookupDe(Cds::TPeriodos); }
    VelaClientDataSet &cdsCamposPerfil() { return dataSetDe(Cds::CamposPerfil); }
    VelaLookupDataSet &cdsSeccionesPerfil() { return lookupDe(Cds::SeccionesPerfil); }
    VelaLookupDataSet &cdsPerfilesPuesto() { return lookupDe(Cds::PerfilesPuesto); }
    VelaClientDataSet &cdsPerfiles() { return dataSetDe(Cds::Perfiles); }
    VelaClientDataSet &cdsDescPerfil() { return dataSetDe(Cds::DescPerfil); }
    VelaLookupDataSet &cdsProvCap() { return lookupDe(Cds::ProvCap); }
    VelaLookupDataSet &cdsValPlantilla() { return lookupDe(Cds::ValPlantilla); }
    VelaLookupDataSet &cdsValFactores() { return lookupDe(Cds::ValFactores); }
    VelaLookupDataSet &cdsSubfactores() { return lookupDe(Cds::Subfactores); }
    VelaLookupDataSet &cdsValNiveles() { return lookupDe(Cds::ValNiveles); }
    VelaClientDataSet &cdsValuaciones() { return dataSetDe(Cds::Valuaciones); }
    VelaClientDataSet &cdsValPuntos() { return dataSetDe(Cds::ValPuntos); }
    VelaLookupDataSet &cdsPuntosNivel() { return lookupDe(Cds::PuntosNivel); }
    VelaLookupDataSet &cdsPeriodoOtro() { return lookupDe(Cds::PeriodoOtro); }
    VelaClientDataSet &cdsTemp() { return dataSetDe(Cds::Temp); }
    VelaLookupDataSet &cdsRSocial() { return lookupDe(Cds::RSocial); }
    VelaClientDataSet &cdsMatrizCertificPuesto() { return dataSetDe(Cds::MatrizCertificPuesto); }
    VelaClientDataSet &cdsCerNivel() { return dataSetDe(Cds::CerNivel); }
    VelaLookupDataSet &cdsReglaPrestamo() { return lookupDe(Cds::ReglaPrestamo); }
    VelaClientDataSet &cdsPrestaXRegla() { return dataSetDe(Cds::PrestaXRegla); }
    VelaLookupDataSet &cdsHistRev() { return lookupDe(Cds::HistRev); }
    VelaLookupDataSet &cdsPeriodoAd() { return lookupDe(Cds::PeriodoAd); }
    VelaLookupDataSet &cdsEstablecimientos() { return lookupDe(Cds::Establecimientos); }
    VelaLookupDataSet &cdsTiposPension() { return lookupDe(Cds::TiposPension); }
    VelaLookupDataSet &cdsSegGastosMed() { return lookupDe(Cds::SegGastosMed); }
    VelaLookupDataSet &cdsVigenciasSGM() { return lookupDe(Cds::VigenciasSGM); }
    VelaLookupDataSet &cdsCosteoGrupos() { return lookupDe(Cds::CosteoGrupos); }
    VelaLookupDataSet &cdsCosteoCriterios() { return lookupDe(Cds::CosteoCriterios); }
    VelaClientDataSet &cdsCosteoCriteriosPorConcepto() { return dataSetDe(Cds::CosteoCriteriosPorConcepto); }
    VelaLookupDataSet &cdsConceptosDisponibles() { return lookupDe(Cds::ConceptosDisponibles); }
    VelaLookupDataSet &cdsTablasAmortizacion() { return lookupDe(Cds::TablasAmortizacion); }
    VelaLookupDataSet &cdsCostosAmortizacion() { return lookupDe(Cds::CostosAmortizacion); }
    VelaLookupDataSet &cdsCompetencias() { return lookupDe(Cds::Competencias); }
    VelaClientDataSet &cdsCompRevisiones() { return dataSetDe(Cds::CompRevisiones); }
    VelaClientDataSet &cdsCompCursos() { return dataSetDe(Cds::CompCursos); }
    VelaLookupDataSet &cdsCatPerfiles() { return lookupDe(Cds::CatPerfiles); }
    VelaClientDataSet &cdsRevPerfiles() { return dataSetDe(Cds::RevPerfiles); }
    VelaClientDataSet &cdsMatPerfilComps() { return dataSetDe(Cds::MatPerfilComps); }
    VelaLookupDataSet &cdsCompNiveles() { return lookupDe(Cds::CompNiveles); }
    VelaClientDataSet &cdsGpoCompPuesto() { return dataSetDe(Cds::GpoCompPuesto); }
    VelaLookupDataSet &cdsConceptosSeguridad() { return lookupDe(Cds::ConceptosSeguridad); }
    VelaLookupDataSet &cdsConceptosSeguridadLookUp() { return lookupDe(Cds::ConceptosSeguridadLookUp); }
    VelaLookupDataSet &cdsTiposSAT() { return lookupDe(Cds::TiposSAT); }
    VelaLookupDataSet &cdsConceptosPrioridades() { return lookupDe(Cds::ConceptosPrioridades); }
    VelaClientDataSet &cdsRSCedulasImportadas() { return dataSetDe(Cds::RSCedulasImportadas); }
    VelaClientDataSet &cdsConceptosVersion() { return dataSetDe(Cds::ConceptosVersion); }
    VelaClientDataSet &cdsListadoConceptosVersion() { return dataSetDe(Cds::ListadoConceptosVersion); }
    VelaLookupDataSet &cdsConceptoDetalle() { return lookupDe(Cds::ConceptoDetalle); }
    VelaLookupDataSet &cdsIdentidadesLookUp() { return lookupDe(Cds::IdentidadesLookUp); }
    VelaLookupDataSet &cdsConceptoSeguridadDetalle() { return lookupDe(Cds::ConceptoSeguridadDetalle); }
    // clang-format on

    // A lookup data set by its name ("cdsTools"); nullptr when the module has none of that name
    // or it is a plain data set.
    VelaLookupDataSet *lookup(const QString &nombre);
    // Any data set by its name; nullptr when the module has none.
    VelaClientDataSet *dataSet(const QString &nombre);
    // The descriptor of one of the module's data sets; nullptr for a data set of another owner.
    const DescriptorCatalogo *descriptor(const VelaClientDataSet &ds) const;

    // The state that one catalogue's code keeps in the module, made (value-initialised) on first
    // use and freed with the module. T is a struct of that catalogue's file.
    template <class T> T &estado()
    {
        std::shared_ptr<void> &p = m_estados[std::type_index(typeid(T))];
        if (!p) {
            p = std::make_shared<T>();
        }
        return *static_cast<T *>(p.get());
    }

    // Refuses a key that is empty or blank with "El Código No Puede Quedar Vacío".
    static void validaCodigo(ClientDataSet &dataSet, const QString &campo);
    static void validaCodigo(const Field &campo);
    // A memo left blank while editing (not inserting) a row is stored as one blank, so the
    // server keeps a value there. A null memo (never written, or emptied by the user) stays null.
    static void validaMemoField(ClientDataSet &dataSet, const QString &campo);
    // The row message of a refused row: "¡ Código Ya Existe !" for a primary or unique key
    // violation, else the message and its context.
    static QString textoErrorReconcilia(const ReconcileError &error);

    // Marks stale the data sets that the changed entities (TipoEntidad numbers) or the state of
    // the active screen touch; each refetches on its next conectar().
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // Moves the current row of an ordered catalogue (profile sections and fields, profile
    // descriptions, valuation factors, subfactors and levels, loan rules) one place up or down
    // through the server's CambiaOrden, refreshes it and stands on the moved row; the row's order
    // number afterwards. At either end of the list an information box says so and nothing is
    // sent. Another data set or direction shows "Operación No Válida".
    int subeBajaOrden(SubeBaja accion, VelaClientDataSet &dataSet, const QString &codigo,
                      const QString &perfil);

    // The navigation conditions, the stamping counts and the pre-payroll question that the main
    // window's band shows; made and freed with the module.
    NavegacionCatalogos &navegacion() { return *m_navegacion; }

    // The document of the payroll concept in cdsConceptoDetalle (CO_D_BLOB, CO_D_EXT, CO_D_NOM).
    DocumentosCatalogos documentos;
    void abreDocumento();
    void borraDocumento();
    bool cargaDocumento(const QString &archivo, const QString &observaciones, bool encimarArchivo);

    // The generic write of a catalogue: nothing without pending changes, else its delta through
    // GrabaCatalogo under the descriptor's number, then reconcile. True when nothing remains
    // pending. A data set without a catalogue number is refused (never silently not sent).
    bool grabaCatalogo(VelaClientDataSet &ds);
    // Sends the data set at once unless it is already sending: the after-post and after-delete
    // handler of the catalogues that write each change as it is made.
    static void enviaAlMomento(ClientDataSet &ds);

    // The age ranges of the quotation table being edited: made when its dialog shows, rebuilt
    // after every posted or deleted cost row, released when the dialog closes.
    void creaListaCostoSGM();
    void liberaListaCostoSGM();
    void llenarListaCostosSGM();
    const std::optional<std::vector<CostoSGM>> &listaCostoSGM() const { return m_listaCostoSGM; }

private:
    void instala(VelaClientDataSet &ds, const DescriptorCatalogo &catalogo);

    ContextoCatalogos m_contexto;
    std::array<std::unique_ptr<VelaClientDataSet>, std::size_t(Cds::Cuantos)> m_dataSets;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_estados;
    std::unique_ptr<NavegacionCatalogos> m_navegacion;
    std::optional<std::vector<CostoSGM>> m_listaCostoSGM;
};

} // namespace cardo
