/*
 * Calls the operations of a SOAP 1.1 service through libcurl and hands back the text of the
 * result, or raises an Error. The operations pass their name and parameters to llama, which checks
 * the address and the cancel flag, builds the envelope, takes the timeouts from the
 * WebServiceConfig, makes a blocking POST and gives the body to leeRespuesta. The config is shared
 * with the caller, who can raise a flag on it that the next call uses up. The cancel flag is
 * looked at before the request and again from libcurl's progress callback while it runs.
 */
#include "timbrado/timbres_fiscales_soap.h"

#include "foundation/error.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "server_api/core/curl_library.h"
#include "server_api/core/rest_http_client.h"
#include "session/vela_client_registry.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>

namespace cardo {

// Serves both as the namespace of the operation's element and as the start of the SOAPAction. It
// must end in the slash, because the operation's name is simply appended.
const QString TimbresFiscalesSoap::kNamespace = QStringLiteral("http://tempuri.org/");

namespace {

constexpr const char *kSoapEnv = "http://schemas.xmlsoap.org/soap/envelope/";

// Where a call's answer goes, and whether it was stopped.
struct SoapTransfer
{
    QByteArray cuerpo;
    // Tells an answer over the limit apart from other failed writes, which libcurl reports with
    // the same code.
    bool excedido = false;
    // Not owned; it must stay alive for the whole transfer. Null means that the call cannot be
    // cancelled.
    const std::atomic<bool> *cancelar = nullptr;
};

// libcurl's write callback, run once per block received. Returning fewer bytes than it was given
// makes libcurl abort the transfer.
size_t soapEscribe(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<SoapTransfer *>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body in memory never passes the limit. A block that lands
    // exactly on it is still taken.
    if (t->cuerpo.size() + qsizetype(bytes) > TimbresFiscalesSoap::kMaxRespuestaBytes) {
        t->excedido = true;
        return 0;
    }
    t->cuerpo.append(data, qsizetype(bytes));
    return bytes;
}

// libcurl's progress callback, which also runs while no data is moving, so a cancel is noticed
// even when the service is silent. A result other than 0 aborts the transfer with
// CURLE_ABORTED_BY_CALLBACK.
int soapProgreso(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *t = static_cast<const SoapTransfer *>(user);
    return t->cancelar != nullptr && t->cancelar->load() ? 1 : 0;
}

struct SoapCurlDeleter
{
    void operator()(CURL *c) const { curlLibrary().easyCleanup(c); }
};

struct SoapListaDeleter
{
    void operator()(curl_slist *l) const { curlLibrary().slistFreeAll(l); }
};

// The first direct child with that local name, whatever its prefix. A null parent gives null,
// which lets leeRespuesta chain lookups and check for a missing element once at the end.
const XmlNode *soapHijoLocal(const XmlNode *padre, const QString &nombre)
{
    for (int i = 0; padre != nullptr && i < padre->childCount(); ++i) {
        if (padre->child(i)->localName() == nombre) {
            return padre->child(i);
        }
    }
    return nullptr;
}

} // namespace

// Takes the settings as they are; the WebServiceConfig constructor is what replaces the unusable
// ones.
TimeoutsPaquete leeTimeoutsPaquete(const VelaClientRegistry &registry)
{
    return {registry.timbradoPaqueteTimeoutConnect(), registry.timbradoPaqueteTimeoutSend(),
            registry.timbradoPaqueteTimeoutReceive()};
}

// Each value is judged on its own: a connect of 0 with a send of 2000 gives the default connect
// and a send of 2000. The values are copied, so later changes to the registry do not reach this
// config.
WebServiceConfig::WebServiceConfig(TimeoutsPaquete paquete)
{
    const TimeoutsPaquete omision;
    m_paquete.connect = paquete.connect > 0 ? paquete.connect : omision.connect;
    m_paquete.send = paquete.send > 0 ? paquete.send : omision.send;
    m_paquete.receive = paquete.receive > 0 ? paquete.receive : omision.receive;
}

TimeoutsLlamada WebServiceConfig::antesDeLlamar()
{
    // Reads and lowers the flag in one atomic step, so of two calls running at once only one gets
    // the package timeouts.
    if (m_usarPaquete.exchange(false)) {
        // libcurl has one limit for the whole transfer, not one for each direction, so the two are
        // added: a send of 2000 and a receive of 3000 give 5000.
        return {long(m_paquete.connect), long(m_paquete.send) + long(m_paquete.receive)};
    }
    // An hour to connect and two hours in all, 7200000 ms.
    return {long(kUnaHoraMs), 2L * kUnaHoraMs};
}

// An empty endpoint falls back to the local machine, and a null config to a private one, so
// m_config is never null when llama uses it.
TimbresFiscalesSoap::TimbresFiscalesSoap(const QString &endpoint, std::shared_ptr<WebServiceConfig> config)
    : m_endpoint(endpoint.isEmpty() ? QStringLiteral("https://localhost/SellarioWS/timbres.asmx") : endpoint)
    , m_config(config ? std::move(config) : std::make_shared<WebServiceConfig>())
{}

TimbresFiscalesSoap::~TimbresFiscalesSoap() = default;

// The shared path of the operations whose only parameter is an element named xml. The document
// travels as escaped text, not as nested elements.
QString TimbresFiscalesSoap::llamaXml(QStringView operacion, const QString &xml)
{
    return llama(operacion.toString(), {{QStringLiteral("xml"), xml}});
}

QString TimbresFiscalesSoap::verificarVersion(const QString &version)
{
    // Digits are needed on both sides of the point: "1.5" and "-2" pass, while "1,5", ".5" and
    // "1." are refused before anything is sent.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!decimal.match(version).hasMatch()) {
        throw ValidationError(QStringLiteral("'%1' no es un número decimal válido").arg(version));
    }
    return llama(QStringLiteral("VerificarVersion"), {{QStringLiteral("version"), version}});
}

QString TimbresFiscalesSoap::verificarVersionXml(const QString &version)
{
    // The same rule as in verificarVersion; a change to one pattern belongs in the other too.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!decimal.match(version).hasMatch()) {
        throw ValidationError(QStringLiteral("'%1' no es un número decimal válido").arg(version));
    }
    return llama(QStringLiteral("VerificarVersionXml"), {{QStringLiteral("version"), version}});
}

bool TimbresFiscalesSoap::fielFileTest(const QString &certificado, const QString &llavePrivada)
{
    const QString r = llama(QStringLiteral("FIELFileTest"), {{QStringLiteral("certificado"), certificado},
                                                             {QStringLiteral("llavePrivada"), llavePrivada}})
                          .trimmed();
    // Takes both spellings of an XML boolean, the word and the digit. Anything else raises,
    // including the empty text that leeRespuesta gives for a missing result, so no answer is never
    // taken for a false.
    if (r.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || r == QLatin1String("1")) {
        return true;
    }
    if (r.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || r == QLatin1String("0")) {
        return false;
    }
    throw ConversionError(QStringLiteral("'%1' no es un valor booleano válido").arg(r));
}

QString TimbresFiscalesSoap::helloWorld()
{
    return llama(QStringLiteral("HelloWorld"), {});
}

QString TimbresFiscalesSoap::echo(const QString &value)
{
    return llama(QStringLiteral("Echo"), {{QStringLiteral("value"), value}});
}

// The timeouts are stored before the request is sent, so this also reports those of a call that
// failed. The lock matches the one in llama, as the two may run on different threads.
TimeoutsLlamada TimbresFiscalesSoap::timeoutsUltimaLlamada() const
{
    std::lock_guard guard(m_mutex);
    return m_ultima;
}

QByteArray TimbresFiscalesSoap::sobre(const QString &operacion, const std::vector<ParametroSoap> &parametros)
{
    QByteArray texto;
    QXmlStreamWriter w(&texto);
    w.writeStartDocument();
    // Written before the first element so that the prefix is declared on the Envelope and used by
    // the Body as well.
    w.writeNamespace(QString::fromLatin1(kSoapEnv), QStringLiteral("soap"));
    w.writeStartElement(QString::fromLatin1(kSoapEnv), QStringLiteral("Envelope"));
    w.writeStartElement(QString::fromLatin1(kSoapEnv), QStringLiteral("Body"));
    w.writeStartElement(operacion);
    // Must follow the start of the operation's element, while its tag is still open. The
    // parameters are written without a prefix and fall in this namespace.
    w.writeDefaultNamespace(kNamespace);
    for (const ParametroSoap &p : parametros) {
        // The writer escapes markup characters, so a parameter that is itself an XML document
        // arrives as text.
        w.writeTextElement(p.first, XmlNode::validText(p.second));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return texto;
}

QByteArray TimbresFiscalesSoap::soapAction(const QString &operacion)
{
    return '"' + (kNamespace + operacion).toUtf8() + '"';
}

// Checks in a fixed order: unreadable body, fault, status, then the result. The first that applies
// decides the message.
QString TimbresFiscalesSoap::leeRespuesta(const QString &operacion, const QByteArray &cuerpo, int status)
{
    std::unique_ptr<XmlDocument> doc;
    try {
        doc = XmlDocument::parse(QString::fromUtf8(cuerpo));
    } catch (const Error &e) {
        // With an error status, a body that is not XML is usually a server's error page; the
        // status says more than the parser's complaint.
        if (status < 200 || status > 299) {
            throw Error(QStringLiteral("El Sistema de Timbrado respondió: HTTP/1.1 %1").arg(status));
        }
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado a %1 no es un sobre SOAP: %2")
                        .arg(operacion, e.message()));
    }
    // A root other than Envelope leaves the body null. No fault is found then, and with a good
    // status it ends in the error about an answer that does not correspond.
    const XmlNode *body = doc->root()->localName() == QLatin1String("Envelope")
                              ? soapHijoLocal(doc->root(), QStringLiteral("Body"))
                              : nullptr;
    // Looked for before the status, because a SOAP fault normally comes with a 500 and its text
    // would otherwise be lost behind the number.
    if (const XmlNode *falla = soapHijoLocal(body, QStringLiteral("Fault"))) {
        const XmlNode *texto = soapHijoLocal(falla, QStringLiteral("faultstring"));
        // The service's text, cut to a message's length.
        constexpr qsizetype kMaxFalla = 2000;
        QString mensaje = texto == nullptr ? QString() : texto->text().trimmed();
        if (mensaje.size() > kMaxFalla) {
            mensaje = mensaje.left(kMaxFalla) + QStringLiteral("…");
        }
        // Covers both a fault without a faultstring and one that holds only blanks.
        throw Error(mensaje.isEmpty() ? QStringLiteral("El Sistema de Timbrado respondió un error sin texto.")
                                      : mensaje);
    }
    if (status < 200 || status > 299) {
        throw Error(QStringLiteral("El Sistema de Timbrado respondió: HTTP/1.1 %1").arg(status));
    }
    const XmlNode *respuesta = soapHijoLocal(body, operacion + QStringLiteral("Response"));
    const XmlNode *resultado = soapHijoLocal(respuesta, operacion + QStringLiteral("Result"));
    if (respuesta == nullptr) {
        throw Error(
            QStringLiteral("La respuesta del Sistema de Timbrado no corresponde a %1.").arg(operacion));
    }
    if (resultado == nullptr) {
        return {}; // an empty result: the service answered nothing
    }
    // An XML result is expected as escaped text, which has no child elements. Real children would
    // mean a structured answer that text() alone cannot represent.
    if (resultado->childCount() > 0) {
        throw Error(
            QStringLiteral("El resultado de %1 del Sistema de Timbrado no es un texto.").arg(operacion));
    }
    return resultado->text();
}

QString TimbresFiscalesSoap::llama(const QString &operacion, const std::vector<ParametroSoap> &parametros)
{
    const QUrl url(m_endpoint, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // The address is checked on every call, not in the constructor, so a bad setting only raises
    // once the client is used.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        throw Error(QStringLiteral("La dirección del Sistema de Timbrado no es válida: %1").arg(m_endpoint));
    }
    if (!RestHttpClient::credentialsAllowed(url)) {
        throw Error(QStringLiteral("El Sistema de Timbrado debe usarse por https: %1").arg(m_endpoint));
    }
    // Comes before antesDeLlamar on purpose of order: a call cancelled here, or refused for its
    // address above, leaves the package flag raised for the next one.
    if (m_cancelar != nullptr && m_cancelar->load()) {
        throw Error(QStringLiteral("Se canceló la llamada al Sistema de Timbrado."));
    }

    const CurlLibrary &lib = curlLibrary();
    const std::unique_ptr<CURL, SoapCurlDeleter> curl(lib.easyInit());
    if (!curl) {
        throw Error(QStringLiteral("No se pudo preparar la llamada al Sistema de Timbrado."));
    }
    // libcurl does not copy the POST body, so this local must live until easyPerform returns.
    const QByteArray cuerpo = sobre(operacion, parametros);
    const QByteArray direccion = m_endpoint.toUtf8();
    const QByteArray accion = QByteArrayLiteral("SOAPAction: ") + soapAction(operacion);
    std::unique_ptr<curl_slist, SoapListaDeleter> encabezados(
        lib.slistAppend(nullptr, "Content-Type: text/xml; charset=utf-8"));
    // Appending gives back the head of the list, so ownership leaves the pointer while the list
    // grows and returns to it at the end.
    curl_slist *lista = encabezados.release();
    lista = lib.slistAppend(lista, accion.constData());
    // A header name with nothing after the colon removes the header. Otherwise libcurl may ask for
    // a 100-continue on a larger body and wait for it before sending.
    lista = lib.slistAppend(lista, "Expect:");
    encabezados.reset(lista);

    const TimeoutsLlamada t = m_config->antesDeLlamar();
    {
        std::lock_guard guard(m_mutex);
        m_ultima = t;
    }
    SoapTransfer transfer;
    transfer.cancelar = m_cancelar;
    char errorTexto[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    lib.easySetopt(c, CURLOPT_URL, direccion.constData());
    lib.easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so the request never goes to an address that skipped the checks
    // above; it ends as an error with its 3xx status.
    lib.easySetopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(c, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
    // Keeps libcurl from using signals for its timeouts, which is needed when calls run on several
    // threads.
    lib.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(c, CURLOPT_PROXY, "");
    lib.easySetopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    lib.easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate be issued for the host being called, on top of having a
    // trusted issuer.
    lib.easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = m_caFile.toLocal8Bit();
    // Without a file, libcurl keeps its default authorities.
    if (!ca.isEmpty()) {
        lib.easySetopt(c, CURLOPT_CAINFO, ca.constData());
    }
    lib.easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, t.connectMs);
    lib.easySetopt(c, CURLOPT_TIMEOUT_MS, t.totalMs);
    lib.easySetopt(c, CURLOPT_POST, 1L);
    lib.easySetopt(c, CURLOPT_POSTFIELDS, cuerpo.constData());
    lib.easySetopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
    lib.easySetopt(c, CURLOPT_HTTPHEADER, encabezados.get());
    lib.easySetopt(c, CURLOPT_WRITEFUNCTION, &soapEscribe);
    lib.easySetopt(c, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves the progress callback uncalled unless this is 0, and a cancel would then go
    // unseen during the transfer.
    lib.easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(c, CURLOPT_XFERINFOFUNCTION, &soapProgreso);
    lib.easySetopt(c, CURLOPT_XFERINFODATA, &transfer);
    lib.easySetopt(c, CURLOPT_ERRORBUFFER, errorTexto);

    const CURLcode rc = lib.easyPerform(c);
    // Must come before the look at rc: stopping the write gives a write error, which the switch
    // below would report as a failure to connect.
    if (transfer.excedido) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado excede %1 MB.")
                        .arg(kMaxRespuestaBytes / (1024 * 1024)));
    }
    if (rc != CURLE_OK) {
        // The buffer starts empty, so a first byte of 0 means that libcurl left no detail and its
        // general text for the code is used.
        const QString detalle =
            errorTexto[0] != 0 ? QString::fromUtf8(errorTexto) : QString::fromUtf8(lib.easyStrerror(rc));
        switch (rc) {
        case CURLE_ABORTED_BY_CALLBACK:
            throw Error(QStringLiteral("Se canceló la llamada al Sistema de Timbrado."));
        case CURLE_OPERATION_TIMEDOUT:
            throw Error(QStringLiteral("Se agotó el tiempo de espera del Sistema de Timbrado (%1): %2")
                            .arg(m_endpoint, detalle));
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            throw Error(QStringLiteral("No se pudo verificar el certificado del Sistema de Timbrado (%1): %2")
                            .arg(m_endpoint, detalle));
        // An answer cut short also ends here, with the same message as a connection that could not
        // be made.
        default:
            throw Error(QStringLiteral("No se pudo conectar con el Sistema de Timbrado (%1): %2")
                            .arg(m_endpoint, detalle));
        }
    }
    long status = 0;
    lib.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return leeRespuesta(operacion, transfer.cuerpo, int(status));
}

QString urlTimbres(const QString &timbradoUrl)
{
    QString base = timbradoUrl.trimmed();
    if (base.isEmpty()) {
        return {};
    }
    // Removes every slash at the end, so a base ending in two still gives a single one before the
    // path.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + QStringLiteral("/SellarioWS/timbres.asmx");
}

std::shared_ptr<TimbresFiscalesSoap>
obtieneTimbresFiscalesSoapConfig(const QString &endpoint, const VelaClientRegistry &registry,
                                 std::shared_ptr<WebServiceConfig> &config)
{
    // Replaces whatever the caller's pointer held. The client keeps the same object, so a flag the
    // caller raises on it is seen by this client's next call.
    config = std::make_shared<WebServiceConfig>(leeTimeoutsPaquete(registry));
    return std::make_shared<TimbresFiscalesSoap>(endpoint, config);
}

} // namespace cardo
