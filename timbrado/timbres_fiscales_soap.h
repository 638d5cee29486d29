#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace cardo {

class VelaClientRegistry;

// The package settings of the stamping calls, in milliseconds (0 or less reads as the default).
struct TimeoutsPaquete final
{
    int connect = 30000;
    int send = 120000;
    int receive = 240000;
};

TimeoutsPaquete leeTimeoutsPaquete(const VelaClientRegistry &registry);

// The time-outs of one HTTP call as set on its handle: the connect time-out and the bound of the
// whole transfer (sending the request, then waiting for the answer).
struct TimeoutsLlamada final
{
    long connectMs = 0;
    long totalMs = 0;
    friend bool operator==(const TimeoutsLlamada &, const TimeoutsLlamada &) = default;
};

// The settings of one service connection. Code about to send a package of receipts raises the
// one-shot package flag; the next call through this connection then takes the package settings
// and clears it, and every other call takes one hour for each time-out. The flag belongs to the
// connection, so calls on other connections and threads never see it.
class WebServiceConfig final
{
public:
    static constexpr int kUnaHoraMs = 3600000;

    explicit WebServiceConfig(TimeoutsPaquete paquete = {});

    void usarTimeoutsPaquete() { m_usarPaquete = true; }
    bool timeoutsPaqueteLevantado() const { return m_usarPaquete; }
    // What the next call uses; clears the flag.
    TimeoutsLlamada antesDeLlamar();

private:
    TimeoutsPaquete m_paquete;
    std::atomic<bool> m_usarPaquete = false;
};

// One parameter of an operation: its element name and its text.
using ParametroSoap = std::pair<QString, QString>;

// The client side of the stamping web service: SOAP 1.1, document/literal, UTF-8, one POST per
// operation with the SOAPAction the namespace followed by the operation's name; every text
// travels as UTF-8. Each call is one libcurl handle with the time-outs its WebServiceConfig gives,
// TLS verification on, no redirects and a bound on the answer. An address that is not https is
// accepted only for this machine (the request documents carry the account's password). Failures
// raise an Error: no connection, a time-out, a certificate that does not verify, a SOAP fault
// (its text), another status, an answer that is not the operation's.
class TimbresFiscalesSoap
{
public:
    static const QString kNamespace;
    static constexpr qsizetype kMaxRespuestaBytes = 64 * 1024 * 1024;

    // endpoint: the full address of the service (urlTimbres of the settings). An empty one is
    // the service's default address.
    TimbresFiscalesSoap(const QString &endpoint, std::shared_ptr<WebServiceConfig> config);
    virtual ~TimbresFiscalesSoap();
    TimbresFiscalesSoap(const TimbresFiscalesSoap &) = delete;
    TimbresFiscalesSoap &operator=(const TimbresFiscalesSoap &) = delete;

    const QString &endpoint() const { return m_endpoint; }
    const std::shared_ptr<WebServiceConfig> &config() const { return m_config; }

    // The operations; a decimal travels as its text ("1.5").
    QString verificarVersion(const QString &version);
    QString contribuyenteGetManifiesto(const QString &xml)
    {
        return llamaXml(u"ContribuyenteGetManifiesto", xml);
    }
    QString contribuyenteAgregar(const QString &xml) { return llamaXml(u"ContribuyenteAgregar", xml); }
    QString contribuyenteCancelar(const QString &xml) { return llamaXml(u"ContribuyenteCancelar", xml); }
    QString contribuyenteConsultar(const QString &xml) { return llamaXml(u"ContribuyenteConsultar", xml); }
    QString contribuyenteActualizar(const QString &xml) { return llamaXml(u"ContribuyenteActualizar", xml); }
    QString timbrar(const QString &xml) { return llamaXml(u"Timbrar", xml); }
    QString cancelarTimbre(const QString &xml) { return llamaXml(u"CancelarTimbre", xml); }
    QString periodoGetRecibosImpresos(const QString &xml)
    {
        return llamaXml(u"PeriodoGetRecibosImpresos", xml);
    }
    QString periodoGetRecibosXML(const QString &xml) { return llamaXml(u"PeriodoGetRecibosXML", xml); }
    QString periodoEnviarCorreos(const QString &xml) { return llamaXml(u"PeriodoEnviarCorreos", xml); }
    bool fielFileTest(const QString &certificado, const QString &llavePrivada);
    QString helloWorld();
    QString echo(const QString &value);
    QString cuentaConsultaSaldo(const QString &xml) { return llamaXml(u"CuentaConsultaSaldo", xml); }
    QString facturaGetUUID(const QString &xml) { return llamaXml(u"FacturaGetUUID", xml); }
    QString cancelarTimbreInit(const QString &xml) { return llamaXml(u"CancelarTimbreInit", xml); }
    QString cancelarTimbreStatus(const QString &xml) { return llamaXml(u"CancelarTimbreStatus", xml); }
    QString contribuyenteValidar(const QString &xml) { return llamaXml(u"ContribuyenteValidar", xml); }
    QString verificarVersionXml(const QString &version);
    QString conciliarNominas(const QString &xml) { return llamaXml(u"ConciliarNominas", xml); }
    QString auditarConceptosCARDO(const QString &xml) { return llamaXml(u"AuditarConceptosCARDO", xml); }
    QString rfcValidar(const QString &xml) { return llamaXml(u"RFCValidar", xml); }
    QString contribuyenteAvisosGet(const QString &xml) { return llamaXml(u"ContribuyenteAvisosGet", xml); }
    QString timbrarValidar(const QString &xml) { return llamaXml(u"TimbrarValidar", xml); }

    // A flag that, once true, aborts the call in progress (and refuses the next ones).
    void setCancelacion(const std::atomic<bool> *cancelar) { m_cancelar = cancelar; }
    // A file of certificates trusted besides the system's (an installation's own authority).
    void setCertificadosConfiables(const QString &archivoPem) { m_caFile = archivoPem; }
    // The time-outs set on the handle of the last call made.
    TimeoutsLlamada timeoutsUltimaLlamada() const;

    // The request's envelope, as sent.
    static QByteArray sobre(const QString &operacion, const std::vector<ParametroSoap> &parametros);
    static QByteArray soapAction(const QString &operacion);
    // The text of the operation's Result element; a fault raises its text.
    static QString leeRespuesta(const QString &operacion, const QByteArray &cuerpo, int status);

protected:
    // Sends one operation and answers the text of its Result element. Tests of the callers put a
    // scripted service here.
    virtual QString llama(const QString &operacion, const std::vector<ParametroSoap> &parametros);

private:
    QString llamaXml(QStringView operacion, const QString &xml);

    QString m_endpoint;
    std::shared_ptr<WebServiceConfig> m_config;
    const std::atomic<bool> *m_cancelar = nullptr;
    QString m_caFile;
    mutable std::mutex m_mutex;
    TimeoutsLlamada m_ultima;
};

// The endpoint of the stamping address setting: the address without its trailing "/" followed
// by "/SellarioWS/timbres.asmx"; empty for an empty setting.
QString urlTimbres(const QString &timbradoUrl);

// A connection to the endpoint with a settings object of its own, read from the settings store.
std::shared_ptr<TimbresFiscalesSoap>
obtieneTimbresFiscalesSoapConfig(const QString &endpoint, const VelaClientRegistry &registry,
                                 std::shared_ptr<WebServiceConfig> &config);

} // namespace cardo
