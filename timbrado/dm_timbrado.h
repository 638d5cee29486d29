#pragma once

#include "foundation/ascii_log.h"
#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "timbrado/dm_reportes_xml.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/peticion_ws.h"
#include "timbrado/respuesta_struct.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cardo {

class APIClienteTimbradoCatalogos;
class APIClienteTimbradoNomina;
class APIClienteTimbradoSistema;
class ILogBitacora;
class VelaClientRegistry;

// The session's active period: year, type, number and the type's classification (0 daily to 5
// ten-day).
struct PeriodoTimbradoActivo final
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
    int clasificacion = 0;
};

// What the stamping data module reads of the session and the shell.
struct ContextoTimbrado final
{
    std::function<PeriodoTimbradoActivo()> periodoActivo;
    // The session's confidentiality list ("A,D"; empty: every level).
    std::function<QString()> confidencialidad;
    std::function<bool(int global)> globalBooleano;
    // The days of a period type of the catalogue; none when the catalogue lacks the type.
    std::function<std::optional<int>(int tipo)> diasTipoPeriodo;
    std::function<OleVariant()> empresa;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // The user and the installation, as the request header names them.
    std::function<UsuarioEncabezado()> usuario;
    // The shell's refresh of what depends on an entity (the legal entities: 279).
    std::function<void(int entidad)> setDataChange;
    // The edit dialogs that the stamping screens install; none: the modify does nothing.
    std::function<void(VelaClientDataSet &cuentas)> abreEdicionCuenta;
    // The stamping employee search over the employee lookup, with the company record and the
    // filter: true when the user chose one, with its number and name. None: nothing is chosen.
    std::function<bool(VelaLookupDataSet &empleados, const OleVariant &empresa, const QString &filtro,
                       QString &numero, QString &nombre)>
        buscaEmpleadoTimbrado;
    // The installation's settings: the service's address and the worker's options; none (or no
    // address): the service is never reached.
    std::function<const VelaClientRegistry *()> registro;
    // Payroll stamping: what the receipt reports read of the session (the stamping module fills in
    // the period, the legal entity and the chosen employees); none: no report runs.
    std::function<ContextoReportesXML()> contextoReportes;
    // Starts the stamping run's process ("TimbrarNomina", "TimbrarNominaPruebas") with its
    // parameters and list; none: nothing is recorded.
    std::function<bool(const QString &arrancador, const VelaParams &parametros, ClientDataSet &lista)>
        arrancaProceso;
};

// The stamping module's data: the legal entities registered with the stamping service, the
// installation's accounts at the service, the data sets that the stamping screens and wizards show
// and fill, the state that one stamping run carries from screen to screen, and the entry writer of
// the company's stamping log.
class DmTimbrado final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDerechoCuentasTimbrado = 737;
    static constexpr int kCatalogoRazonesSociales = 49;
    static constexpr int kEntidadRazonesSociales = 279;
    // What the count of an account's registered legal entities gives when the query fails: a
    // deletion is then refused.
    static constexpr int kContribuyentesDesconocidos = 9999;
    // The company setting that takes a period's payment frequency from its type's days.
    static constexpr int kGlobalFrecuenciaPorDias = 263;

    explicit DmTimbrado(ContextoTimbrado contexto, QObject *parent = nullptr);
    ~DmTimbrado() override;
    DmTimbrado(const DmTimbrado &) = delete;
    DmTimbrado &operator=(const DmTimbrado &) = delete;

    ContextoTimbrado &contexto() { return m_ctx; }

    // Every data set of the module by its component name ("cdsRecibosTimbrar"); an unknown name
    // raises an Error.
    VelaClientDataSet &dataSet(const QString &nombre);
    QStringList nombresDataSets() const;

    VelaLookupDataSet &cdsRSocial() { return lookup(QStringLiteral("cdsRSocial")); }
    VelaLookupDataSet &cdsCuentasQuorix() { return lookup(QStringLiteral("cdsCuentasQuorix")); }
    VelaLookupDataSet &cdsTiposSAT() { return lookup(QStringLiteral("cdsTiposSAT")); }
    VelaLookupDataSet &cdsEmpleadoLookUpTimbrado()
    {
        return lookup(QStringLiteral("cdsEmpleadoLookUpTimbrado"));
    }
    VelaClientDataSet &cdsListasTimbrado() { return dataSet(QStringLiteral("cdsListasTimbrado")); }
    VelaClientDataSet &cdsArchivosDescargados() { return dataSet(QStringLiteral("cdsArchivosDescargados")); }
    VelaClientDataSet &cdsAscii() { return dataSet(QStringLiteral("cdsAscii")); }
    VelaClientDataSet &cdsAuditoriaConceptosTimbradoXML()
    {
        return dataSet(QStringLiteral("cdsAuditoriaConceptosTimbradoXML"));
    }

    // The parameters of the stamping operations (values are added or replaced by name and kept
    // between runs) and the extra ones sent with every save of legal entities.
    VelaParams &parametros() { return m_parametros; }
    VelaParams &parametrosRazonSocial() { return m_parametrosRazonSocial; }

    RespuestaStruct respuestaQuorix;
    bool huboRespuestaQuorix = false;
    bool todosEmpleados = false;
    bool timbradoPruebas = false;
    DateTime fechaPagoTimbrado;
    QString avisoDetalle;
    QString avisoURL;
    int anio = 0;
    int tipoNomina = 0;
    int periodoNomina = 0;
    bool manual = false;
    bool verificacion = false;
    bool recibosImpresos = false;
    bool recibosXML = false;
    QString folderGenerador;
    QString carpetaRecibos;
    QString archivo;
    int formatoFecha = 0;
    // The mass RFC check: the employees of its list already sent.
    int ultimoEmpleadoRFC = 0;
    // Offered to the wizards; the module neither opens nor writes it.
    AsciiLog &bitacora() { return m_bitacora; }

    const APIClienteTimbradoCatalogos &serverCatalogosTimbrado() const;
    const APIClienteTimbradoSistema &serverSistemaTimbrado() const;
    const APIClienteTimbradoNomina &serverNominaTimbrado() const;

    // One entry of the company's log, kind 2: "Timbrado - " and the error as its title, the request
    // without its password as its description. A failed write is not reported.
    void escribeBitacoraCARDO(const QString &sError, const QString &sDetalle);

    // The legal entities registered with the service under the current account; 9999 when the
    // count fails.
    int getCountContribuyentes();

    // The header of a request for the current legal entity (its account positioned first).
    QString escribeEncabezado(int contribuyente, int transaccion, bool inicio);
    QString escribeEncabezadoCorto(int contribuyente, int transaccion);

    // The payment frequency of the active period type, as the stamping requests code it.
    int frecuenciaPago() const;

    // The rows of the general query as a data packet; a failure raises "<prefix>: <message>".
    QByteArray consultaGeneral(const QString &sql, const QString &prefijoError) const;

    // The search dialogs' results: ds emptied (its fields too) and filled with the server's
    // answer for the hint, or for the last names, name, RFC, social-security number and bank
    // account.
    void getEmpleadosBuscadosDevExTimbrado(const QString &pista, const OleVariant &empresa,
                                           VelaClientDataSet &ds);
    void getEmpleadosBuscadosDevExTimbradoAvanzada(const QString &paterno, const QString &materno,
                                                   const QString &nombre, const QString &rfc,
                                                   const QString &nss, const QString &banca,
                                                   const OleVariant &empresa, VelaClientDataSet &ds);
    // The employee lookup's key lookup: a key that is not a number finds no one and asks the server
    // nothing; a number the server finds becomes the lookup's one row, with its name.
    bool buscaEmpleadoPorNumero(const QString &llave, QString &descripcion);

    // The cancellation request for the cdsPeriodosCancelar row and the current legal entity, with
    // the employees' list (Empleado, CURP) only when filtrar and empleados has rows. Without its
    // period, or when the text cannot be made, the box says why and the text is empty: a partial
    // request is never given.
    QString getPeriodoCancelar(bool filtrar, int txId, bool txInit, ClientDataSet *empleados);
    // The receipt-file requests for the cdsPeriodosRecibos row, one per package, and their labels;
    // tipoBusqueda 0 writes each employee with the CURP, another value with the number alone.
    // Packages take the installation's package size (at least 100) but for group packages without
    // usoPaquetes (30000). A failure shows its box and gives no request.
    QStringList getPeriodoRecibos(bool usoPaquetes, QStringList &grupos, int tipoPaquetes, int tipoBusqueda,
                                  ClientDataSet *empleados);

    // The RFC check's request around a payload of RFC elements, for the first legal entity with a
    // contributor number (its account's header). Without one, sError is kRSInvalido and no text is
    // made: a request is never sent with an account that no legal entity of it holds. A request
    // that cannot be made leaves its reason in sError.
    QString getPeticionEmpleadosRFC(const QString &xmlEmpleadosRFC, QString &sError);
    // Checks one RFC with the service, waiting at most esperaRfcMs for the answer. True when the
    // service answered without errors (sError then empty, or kRFCInvalido when it does not know the
    // RFC); false with the reason in sError otherwise.
    bool lanzaPeticionWSRFCValidar(QString &sError, const QString &rfc, ILogBitacora *forma);
    static constexpr int kEsperaRfcMs = 2600;
    int esperaRfcMs = kEsperaRfcMs;

    // Payroll stamping: the request packages.
    struct OpcionesRecibosTimbrado final
    {
        bool detalle = false;
        bool incapacidades = false;
        bool tiempoExtra = false;
        bool subContratos = false;
        // The run's description, written on the period ("Descrip"); blank: none.
        QString descripcion;
        // The period's payment date becomes "FechaAjuste" of the parameters.
        bool ajustaPago = false;
    };
    // One request text per package of the installation's package size (at least 100) for the
    // receipts of cdsRecibosTimbrar and the first cdsPeriodosTimbrar row, with the rows of the
    // asked details of exactly each package's receipts. The period takes "FechaAjuste" (when
    // ajustaPago) and the frequency of "PeriodicidadNomina" of periodicidad; the original period
    // of "OriginalYear", "OriginalTipo" and "OriginalNumero" when parametros holds all three. A
    // run that cannot be built whole shows the box "Exportación de Recibos" with the reason and
    // gives no request.
    QStringList getRecibosList(const VelaParams &parametros, const VelaParams &periodicidad,
                               const OpcionesRecibosTimbrado &opciones);

    // Payroll stamping: the receipt data sets, the selection, the run and the status moves.
    // The progress of one report: title, description, detail and status (4 running, 1 finished,
    // 2 failed).
    using NotificaStatusReporte = std::function<void(const QString &titulo, const QString &descripcion,
                                                     const QString &detalle, int status)>;
    static constexpr int kStatusReporteTermino = 1;
    static constexpr int kStatusReporteFallo = 2;
    static constexpr int kStatusReporteProcesando = 4;
    // The stamping statuses of a payroll (NOMINA.NO_TIMBRO).
    enum StatusTimbrado {
        estiPendiente = 0,
        estiTimbradoParcial = 1,
        estiTimbrado = 2,
        estiTimbradoPendiente = 3,
        estiCancelacionPendiente = 4,
        estiTimbradoPendienteLimpiar = 5,
        estiCancelacionPendienteLimpiar = 6,
        estiNoAplica = 7,
        estiTimbradoPruebas = 8,
        estiTimbradoPruebasPendiente = 9,
        estiTimbradoPruebasLimpiar = 10,
    };
    // Fills the receipt data sets from the five stamping reports for the current cdsRSocial and
    // cdsPeriodosTimbrar rows: the receipts, then each asked detail in the order detail, overtime,
    // disabilities, subcontracting, while each succeeds. empleados holds the range list, condition,
    // filter and order of the selection (all blank but the order: every employee); in test mode
    // the range list is the employees of timbrados (column Empleado), in chunks of 1000. A missing
    // report, or an empty receipts or detail report, stops with its box (and, when empty, a log
    // entry with the report's query) and false.
    bool getRecibosDataSet(const QStringList &empleados, const NotificaStatusReporte &notifica, bool detalle,
                           bool incapacidades, bool tiempoExtra, bool subContratos,
                           const ClientDataSet *timbrados = nullptr);
    // The server's employees of the selection in parametros, into cdsEmpleadosTimbrar.
    void timbrarNominaGetLista();
    // Records the run (process 182, or 217 in test mode) with the answer's invoices, errors,
    // warnings and notices; only after a stamping answer or in test mode. periodo holds PE_YEAR,
    // PE_TIPO and PE_NUMERO.
    bool timbrarNomina(const VelaParams &periodo);
    // Moves the payrolls of cdsRecibosTimbrar (3, 5) or of timbrados (4, 6) to the new status.
    bool setEstatusEmpleadoNomina(int estatusNuevo, const VelaParams &periodo,
                                  const ClientDataSet *timbrados = nullptr);
    // "F IN (1,...,1000) OR F IN (1001,...)" over the Empleado column of ds, chunks of 1000;
    // raises "No hay recibos por timbrar" for an empty one. The cursor comes back.
    static QString construyeListaEmpleados(ClientDataSet &ds, const QString &filtro);
    // The code of a report of the catalogue by its name (case ignored); 0 when there is none.
    int codigoReportePorNombre(const QString &nombre);

    // ---- The mass RFC check, the concept audit and the payroll reconciliation ----

    // The mass RFC check sends the employees' RFCs in batches of at most rfcPorLote codes.
    static constexpr int kRfcPorLote = 1000;
    int rfcPorLote = kRfcPorLote;
    // The next batch of the mass RFC check: the RFC elements of up to rfcPorLote employees of the
    // list, from the first one not sent yet (ultimoEmpleadoRFC, which the batch advances), back to
    // back inside RFCS and escaped; a blank RFC gives an empty element; avance is called once per
    // employee. False with the reason when no legal entity has a contributor number.
    bool obtieneRFCEmpleados(QString &sXML, QString &sError, ClientDataSet &empleados,
                             const std::function<void()> &avance);
    // Sends one batch and reads its answer (leeRespuestaRFC over empleados), waiting as long as the
    // service takes. False with the reason when the service cannot be reached, does not answer or
    // answers errors.
    bool lanzaPeticionWSEmpleadosRFC(const QString &sXML, QString &sError, RespuestaStruct &respuesta,
                                     ClientDataSet *empleados, const std::function<void()> &avance,
                                     ILogBitacora *forma);

    // The concepts' stamping configuration, from the server into cdsAuditoriaConceptosTimbradoXML:
    // its row's ConceptosXML. False when no row came (sError as it was) or the call failed (its
    // message).
    bool obtieneInformacionConceptosTimbrado(QString &sXML, QString &sError);
    // The audit request around the concepts XML, for the current legal entity (its account's
    // header). A request that cannot be made gives the text made so far and its reason in sError.
    QString getPeticionAuditoriaConceptoNube(const QString &sXMLAuditoria, QString &sError);
    // Sends the audit and reads the answer into respuesta, waiting as long as the service takes.
    // False with the reason when the service cannot be reached, does not answer or answers errors.
    bool lanzaPeticionWSAuditoriaConceptos(const QString &sXML, QString &sError, RespuestaStruct &respuesta,
                                           ILogBitacora *forma);
    // Downloads the audit's report from url into carpeta as nombre, "(2) nombre", "(3) nombre"...
    // when the name is taken; the saved file's path, or empty with the reason in sError. Only a
    // base name is taken (no folder, "/", "\" or ".."), and only an address of the stamping
    // service's host with its scheme, or https.
    QString descargaArchivoAuditoria(const QString &url, const QString &carpeta, const QString &nombre,
                                     QString &sError, ILogBitacora *forma);

    // The reconciliation's choice: the year, month and legal entity of the periods to reconcile.
    int anioConciliacionTimbrado = 0;
    int mesConciliacionTimbrado = 0;
    QString razonSocialConciliacionTimbrado;
    // The periods of that month for that legal entity, as the server gives them (the parameters
    // are not read).
    QByteArray getDatosUpdateConciliacionTimbrado();
    // Reads them into the data set of the period lists (cdsPeriodosXMesYear,
    // cdsTimbradoConciliaGetPeriodos, cdsPeriodosXMesYearAProcesar): the type and the stamping
    // status as texts, NOMBRE_PERIODO as "<type> #<number> del <year>", the percentage of reconciled
    // payrolls as a rate.
    void leePeriodosConciliacion(VelaClientDataSet &ds);
    // The server operations of a reconciliation, for the stamping worker: made here, on the screen's
    // thread, with private copies of the company record, the current legal entity's request header
    // and the month's choice, so that on the worker they touch no data set of the module and show
    // nothing. The employees to reconcile travel from the first operation to the request text in
    // the operations' own state.
    std::shared_ptr<OperacionesConciliacion> operacionesConciliacion();
    // A reconciliation (kind 8) or its application (kind 9) of the period the parameters name
    // ("PE_YEAR", "PE_TIPO", "PE_NUMERO"), ready to queue: the operations above, the service's
    // endpoint, the progress callback (called on this thread).
    std::shared_ptr<PeticionWS> peticionConciliacion(TipoPeticionWS tipo, const VelaParams &parametros,
                                                     ProgressConciliacionTimbradoCallback avance);
    // Queues it and waits; the request's parameters then hold the server's results and
    // "ERROR_CONCILIACION". True when that is false.
    bool ejecutaConciliacion(const std::shared_ptr<PeticionWS> &peticion, ILogBitacora *forma);

private:
    VelaLookupDataSet &lookup(const QString &nombre);
    void creaDataSets();
    void conectaCuentas();
    void conectaRazonesSociales();
    void conectaCampos();
    void conectaPeriodos();
    void conectaEmpleados();
    // The stamping status of the active period, per legal entity and in total.
    void leePeriodosAfectados(VelaClientDataSet &ds);
    void leePeriodosAfectadosTotal(VelaClientDataSet &ds);
    // Sends the legal entities' pending changes and reconciles them; true when none was refused.
    bool grabaRazonesSociales();
    // The period (PE_YEAR, PE_TIPO, PE_NUMERO), legal entity and an empty selection into parametros.
    void asignaPeriodoTimbrado(const VelaParams &periodo);

    ContextoTimbrado m_ctx;
    std::map<QString, std::unique_ptr<VelaClientDataSet>> m_dataSets;
    VelaParams m_parametros;
    VelaParams m_parametrosRazonSocial;
    AsciiLog m_bitacora;
    bool m_grabandoRazones = false;
};

} // namespace cardo
