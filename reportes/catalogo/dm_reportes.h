#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/data_set_events.h"
#include "foundation/date_time.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "reportes/campo_master.h"
#include "reportes/condiciones_reporte.h"
#include "reportes/motor/reporte_forma.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cardo {

class CampoMaster;
class SQLAgenteClient;
class VelaParams;

// The report subscriptions that the system module keeps (its data set of one report's rows), as
// the report module reads and writes them.
class SuscripcionesReportes
{
public:
    virtual ~SuscripcionesReportes() = default;
    // Reads the subscriptions of the report.
    virtual void getReporteSuscrip(int reporte) = 0;
    // Writes the report's number into every subscription row held.
    virtual void asignaReporte(int reporte) = 0;
    // Adds a subscription of the user unless the user has one; true when rows are pending.
    virtual bool agregaSuscripciones(int usuario, int reporte, int frecuencia, bool enviaVacio) = 0;
    // Deletes the report's subscriptions and sends the change.
    virtual void borraSuscripciones(int reporte) = 0;
    // Sends the pending changes.
    virtual void grabaSuscrip() = 0;
    // Forgets the rows held, so that no other report's subscriptions are sent with a new one.
    virtual void vacia() = 0;
};

// A classification offered to the user: its name and code.
struct ClasificacionReporte final
{
    QString nombre;
    int codigo = 0;
};

// What the import options dialog shows and what it gives back.
struct DatosImportacion final
{
    QString empresa;
    QString usuario;
    QString fecha;
    QString nombreOriginal;
    QString tipo;
    QString tablaPrincipal;
    QString clasificacion;
    int clasifi = 0;
    // At most 30 characters.
    QString nombreNuevo;
    // The template shown, and whether it is offered for copying (importar) and may be changed.
    QString plantilla;
    bool importarPlantilla = false;
    bool plantillaHabilitada = false;

    // "DEFAULT.QR2" (also for an empty name) and "NO REQUIERE" are not offered; any other is.
    void ponPlantilla(const QString &nombre);
    void ponNombreNuevo(const QString &nombre) { nombreNuevo = nombre.left(30); }
};

// What the report data module reads of the session and the settings.
struct ContextoReportes final
{
    std::function<OleVariant()> empresa;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The logged-in user and the session's group (1 holds every right).
    std::function<int()> usuario;
    std::function<int()> grupo;
    // The moment stamped on a saved header.
    std::function<DateTime()> ahora;
    // The system module's subscriptions; nullptr where none are kept.
    SuscripcionesReportes *suscripciones = nullptr;
    // The import options dialog; true when the user accepts. Unset: every import is cancelled.
    std::function<bool(DatosImportacion &)> datosImport;
    // The open company as "code:name" and the logged-in user's full name, for an exported file.
    std::function<QString()> empresaTexto;
    std::function<QString()> nombreUsuarioActivo;
    // The parameters dialog over the values array and the number of parameters; true on OK.
    std::function<bool(OleVariant &valores, int cuenta)> capturaParametros;
    // The dictionary's tables: whether it knows one, and its title.
    std::function<bool(int entidad)> existeEntidad;
    std::function<QString(int entidad)> tituloEntidad;
    // The name of a user, for the "Modificó" column of the report lists.
    std::function<QString(int usuario)> nombreUsuario;
    // The templates folder (with its separator), or empty.
    std::function<QString()> dirPlantillas;
    // Every active value of the session, as the report runs send them.
    std::function<void(VelaParams &)> cargaActivosTodos;
    // The active values and dates that the filters of a report read; unset: none.
    std::function<ContextoReporte()> contextoFiltros;
    // Opens a report in the editor of its kind, read-only when asked; unset while this program has
    // no report editors.
    std::function<void(int reporte, TipoReporte tipo, bool soloLectura)> editaReporte;
    // The session's limits on a report's rows (confidentiality, the supervisors' employees);
    // unset: none.
    std::function<SesionConsultaReporte()> sesionConsulta;
};

// The report data module: the catalogue of the classifications the user may see, the definition
// being edited (its header and items), saves, deletions, favourites and subscriptions, the author
// lock, the editors by kind, the report choosers' list of one entity and kind, and printing the
// chosen form report for one record. The lists show the confidential reports only when the
// session may see confidential data; the server applies the same rules to every call.
class DmReportes final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDerechoVerConfidencial = 268;
    static constexpr int kDerechoSuscribirse = 527;
    static constexpr int kDerechoSuscribirUsuarios = 528;
    static constexpr int kClasifiFavoritos = 2147483647;
    static constexpr int kClasifiSuscripciones = 2147483646;

    // Opens the definition in cdsEditReporte in the editor of its kind.
    using Editor = std::function<void(DmReportes &dm, bool soloLectura, bool soloImpresion)>;

    explicit DmReportes(ContextoReportes contexto, QObject *parent = nullptr);
    ~DmReportes() override;

    ContextoReportes &contexto() { return m_contexto; }

    // The reports of entidadReporte() of kind tipoReporte(): RE_CODIGO, RE_NOMBRE, RE_FECHA, RE_TIPO
    // (shown as its kind's text), US_DESCRIP (the name of US_CODIGO), RE_REPORTE (the template).
    // modificar() opens the current report read-only in the editor of its kind.
    VelaClientDataSet &cdsEscogeReporte() { return m_escogeReporte; }
    int entidadReporte() const { return m_entidadReporte; }
    TipoReporte tipoReporte() const { return m_tipoReporte; }
    void setEntidadReporte(int entidad) { m_entidadReporte = entidad; }
    void setTipoReporte(TipoReporte tipo) { m_tipoReporte = tipo; }

    // The session may see confidential data (right 268).
    bool verConfidencial() const;

    // The reports of the company of that record (another than the open one, for its scheduled
    // sendings): number and name, by name.
    QList<QPair<int, QString>> listaReportesEmpresa(const OleVariant &registro) const;

    // Prints the report on the current row of cdsEscogeReporte as a form with the condition
    // (the record's key) as its only filter, to the preview; an empty condition prints the forms
    // of every row. A report without rows for it shows
    // "No Hay Registros que Cumplan con los Filtros Especificados"; false after any message.
    bool imprimeUnaForma(const QString &filtro);

    // Templates and logos asked of the server when they are not in the templates folder.
    FuentePlantillas fuentePlantillas() const;

    // ---- The catalogue ----
    // The reports of clasificacionesPermitidas(), by name, with RE_CLASIFI_DESC the name of each
    // one's classification.
    VelaClientDataSet &cdsReportes() { return m_reportes; }
    int clasifActivo() const { return m_clasifActivo; }
    void setClasifActivo(int clasifi) { m_clasifActivo = clasifi; }
    const std::vector<ClasificacionReporte> &clasificaciones() const { return m_clasificaciones; }
    void setClasificaciones(std::vector<ClasificacionReporte> c) { m_clasificaciones = std::move(c); }
    const std::vector<ClasificacionReporte> &clasificacionesPermitidas() const { return m_permitidas; }
    void setClasificacionesPermitidas(std::vector<ClasificacionReporte> c) { m_permitidas = std::move(c); }
    // The codes of clasificacionesPermitidas() as a comma list, in order.
    QString listaClasificacionesPermitidas() const;
    // The name of a classification: the virtual ones' texts, RC_NOMBRE of a known one (or
    // "Clasificación #%d" when blank), "Clasificación #%d no Existe" otherwise.
    QString obtieneClasificacion(int codigo) const;
    bool existeClasificacion(int codigo) const;
    bool realField(const QString &campo) const;
    // Re-reads the catalogue and stands on the edited report.
    void refrescaCatalogo();
    // Copies the edited header into the catalogue row that stands on it (no server call).
    void actualizaCatalogo();
    bool checaFavoritos() const { return m_clasifActivo == kClasifiFavoritos; }
    bool checaSuscripciones() const { return m_clasifActivo == kClasifiSuscripciones; }
    // The author lock of the catalogue row: group 1, an unlocked report, or its author.
    bool puedeAbrirCandado() const;
    bool estaEnClasifi(int reporte, const QString &campo) const;
    void modificaCampoReporte(const QString &campo, int valor);

    // ---- The definition being edited ----
    // The header (one row) and the items of the active report, read with leeDefinicion.
    VelaClientDataSet &cdsEditReporte() { return m_editReporte; }
    VelaClientDataSet &cdsCampoRep() { return m_campoRep; }
    int reporteActivo() const { return m_reporteActivo; }
    void setReporteActivo(int reporte) { m_reporteActivo = reporte; }
    // Reads the definition of the report and its subscriptions.
    void leeDefinicion(int reporte);
    // Appends a new header with the defaults of a new report (cdsEditReporte open first).
    void nuevaDefinicion();
    bool esPoliza() const;
    // Saves the edited definition (posting the header first); true when the server refused
    // nothing. A new report takes the number the server gives, and so do its subscriptions.
    bool grabaDefinicion();
    // The journals' save: a null item delta when the items did not change. New account rows take
    // the places after the last one held.
    bool grabaPoliza();
    // The concepts of the types in the mask (bit 1 << CO_TIPO) that no account row names yet, as
    // new account rows (CR_CALC the concept; CR_OPER 1 for deductions and the company's
    // contributions). The number of rows added.
    int llenaConceptos(ClientDataSet &conceptos, unsigned tipos);
    // Discards the pending changes of the items.
    void cancelaCuentasPoliza();
    // cdsEditReporte's send: the journal save for journals, grabaDefinicion otherwise.
    bool enviaDefinicion();
    // The edited definition stored again as a new report of the name given (at most 30).
    bool guardaComo(const QString &nombre);
    bool huboCambios() const { return m_huboCambios; }
    bool puedeSuscribirse() const { return m_puedeSuscribirse; }
    bool puedeSuscribirUsuarios() const { return m_puedeSuscribirUsuarios; }
    bool soloLectura() const { return m_soloLectura; }
    void setSoloLectura(bool on) { m_soloLectura = on; }
    bool soloImpresion() const { return m_soloImpresion; }
    void setSoloImpresion(bool on) { m_soloImpresion = on; }

    // The editor of each kind; a kind without one answers "Esta opción no ha sido implementada".
    void registraEditor(TipoReporte tipo, Editor editor);
    void editaReporte(TipoReporte tipo);

    // ---- Deletions, favourites, subscriptions ----
    // Deletes the report of the catalogue row.
    void borraReporte();
    // Deletes each report of the list, in order.
    void borraReportes(const QList<int> &codigos);
    void borraReporteDeFavoritos();
    void borraReportesDeFavoritos(const QList<int> &codigos);
    void borraReportesDeSuscripciones(const QList<int> &codigos);
    // The report of the data set's row among the user's favourites; one already there is not asked
    // for again.
    bool agregaFavoritos(ClientDataSet &reporte);
    bool agregaSuscripciones(ClientDataSet &reporte);

    // ---- The query of a report ----
    static constexpr int kMaxParametros = 10;
    // The parameter as a column of the description; its position goes to posAgente.
    static void agregaSQLColumnasParam(SQLAgenteClient &agente, CampoMaster &parametro);
    // Evaluates the parameters on the server into valores, an array 1..10 of [title, value, type]
    // (the column's formula with the dialog, else a test value by type), and with muestraDialogo
    // lets the user edit them. No parameters: true and ten empty places without a call. More than
    // ten: false, naming the report, without a call. A server refusal: false with its text in
    // error.
    bool evaluaParametros(SQLAgenteClient &agente, const QList<CampoMaster *> &parametros, QString &error,
                          OleVariant &valores, bool muestraDialogo);
    // The same for a run of the edited report: the description starts anew on its main table, and
    // the dialog shows (conDialogo, where the program has one) only when there are parameters.
    bool evaluaParametrosCorrida(SQLAgenteClient &agente, std::vector<CampoMaster> &parametros,
                                 QString &error, OleVariant &valores, bool conDialogo);
    // Has the server build and run the report's query into cdsResultados; true when it gave rows,
    // which are then sorted by the description's orders (unless totals only) while the parameters
    // take the values the server returned. Without rows the description and the parameters stay as
    // they were sent and error holds the server's explanation.
    bool construyeSQL(SQLAgenteClient &agente, QString &error, const QString &filtroFormula,
                      const QString &filtroDescrip, VelaParams &parametros, bool generaBitacora,
                      bool hayImagenes);
    VelaClientDataSet &cdsResultados() { return m_resultados; }
    // After a query with rows: the employees' photos and documents that its parameters ask for
    // ("GRABA_IMAGEN_DISCO" and "GRABA_DOCUMENTO_DISCO", the folder; the column of the employee's
    // number and the kind) are written into that folder, and the column takes each file's path
    // (empty where the employee has none).
    void procesaResultados(const VelaParams &parametros);
    // One photo or document of an employee, read by grabaArchivosEmpleado.
    VelaClientDataSet &cdsBlobs() { return m_blobs; }

    // ---- Definition files ----
    // Writes the catalogue row's report to the file; its template is offered for copying beside
    // it. False with the reason in error when the file cannot be written.
    bool exporta(const QString &archivo, QString &error);
    // Stores the file's report as a new report of the open company, after the options dialog.
    // True with the name the file gives in error; false with "El archivo de importación no es
    // válido" for a file that is not a definition (nothing stored), with nothing when cancelled
    // or refused by the server.
    bool importa(const QString &archivo, QString &error);
    // "Tabla #%d no Existe" for a table the dictionary does not know.
    QString obtieneEntidad(int entidad) const;

    // ---- Lists of reports ----
    // The reports of one classification for the report picker: clasifSuscrip() among the
    // classifications listed in clasificacionesSuscrip() (codes as a comma list), read again at its
    // next connection once closed.
    VelaClientDataSet &cdsSuscripReportes() { return m_suscripReportes; }
    int clasifSuscrip() const { return m_clasifSuscrip; }
    void setClasifSuscrip(int clasifi) { m_clasifSuscrip = clasifi; }
    const QString &clasificacionesSuscrip() const { return m_clasificacionesSuscrip; }
    void setClasificacionesSuscrip(const QString &lista) { m_clasificacionesSuscrip = lista; }
    // Every report: number, name, kind, main table; lookup "Reportes".
    VelaLookupDataSet &cdsLookupReportes() { return *m_lookupReportes; }
    // The items of codigoReporte(), for readers of its filters.
    VelaClientDataSet &cdsCampoRepFiltros() { return m_campoRepFiltros; }
    int codigoReporte() const { return m_codigoReporte; }
    void setCodigoReporte(int reporte) { m_codigoReporte = reporte; }
    // The filter items of the report read again from the server, each as [condition, Boolean,
    // entity] from index 1 (as the journal process takes them); Null when it has none.
    OleVariant filtrosReporte(int reporte);

private:
    void grabaArchivosEmpleado(const VelaParams &parametros, bool documentos);
    void leeEscogeReporte(VelaClientDataSet &ds);
    void creaCamposEscogeReporte(VelaClientDataSet &ds);
    void instalaCatalogo();
    void instalaDefinicion();
    bool grabaEncabezado(bool poliza);
    void llamaPorReporte(const std::function<void(int reporte)> &llamada);
    ReconcileAction reconciliaReporte(ClientDataSet &row, UpdateKind kind, const ReconcileError &error);
    OleVariant empresa() const;
    int usuario() const;
    bool ubicaEnCatalogo(int reporte);

    ContextoReportes m_contexto;
    VelaClientDataSet m_escogeReporte;
    int m_entidadReporte = 0;
    TipoReporte m_tipoReporte = TipoReporte::trListado;

    VelaClientDataSet m_reportes;
    VelaClientDataSet m_editReporte;
    VelaClientDataSet m_campoRep;
    VelaClientDataSet m_campoRepFiltros;
    VelaClientDataSet m_resultados;
    VelaClientDataSet m_blobs;
    VelaClientDataSet m_suscripReportes;
    int m_clasifSuscrip = 0;
    QString m_clasificacionesSuscrip;
    std::unique_ptr<VelaLookupDataSet> m_lookupReportes;
    int m_clasifActivo = 0;
    std::vector<ClasificacionReporte> m_clasificaciones;
    std::vector<ClasificacionReporte> m_permitidas;
    int m_reporteActivo = 0;
    int m_codigoReporte = 0;
    bool m_huboCambios = false;
    bool m_puedeSuscribirse = false;
    bool m_puedeSuscribirUsuarios = false;
    bool m_soloLectura = false;
    bool m_soloImpresion = false;
    std::map<TipoReporte, Editor> m_editores;
};

} // namespace cardo
