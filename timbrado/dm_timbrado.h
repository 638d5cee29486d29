#pragma once

#include "foundation/ascii_log.h"
#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "timbrado/dm_reportes_xml.h"
#include "timbrado/encabezado_timbrado.h"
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
    int ultimoEmpleadoRFC = 0;
    QByteArray rfcBook;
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
    // "F IN (1,...,999) OR F IN (1000,...)" over the Empleado column of ds, chunks of 1000 (the
    // first 999); raises "No hay recibos por timbrar" for an empty one. The cursor comes back.
    static QString construyeListaEmpleados(ClientDataSet &ds, const QString &filtro);
    // The code of a report of the catalogue by its name (case ignored); 0 when there is none.
    int codigoReportePorNombre(const QString &nombre);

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
