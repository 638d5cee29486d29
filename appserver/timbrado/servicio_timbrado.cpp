/*
 * Answers SOAP posts over HTTP or HTTPS with scripted or built-in replies, and serves files for
 * download. Each post is parsed, recorded, held while the service is told to hold, and then
 * answered by siguiente(), which prefers a queued reply, then a standing one, then one built from
 * the request. Stamping keeps its receipts, and a later request for them packs them into a file
 * that the GET route delivers. The HTTP library runs handlers on its own threads, so the record,
 * the scripts, the files, the receipts and the hold state are shared under m_mutex.
 */
#include "appserver/timbrado/servicio_timbrado.h"

#include "foundation/error.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>
#include <QXmlStreamWriter>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>

namespace cardo {

const QString ServicioTimbrado::kNamespace = QStringLiteral("http://tempuri.org/");
const QString ServicioTimbrado::kReporteAuditoria = QStringLiteral("auditoria_conceptos.xlsx");
// Used both to register the POST route and to build endpoint(), so the two stay in step.
const QString ServicioTimbrado::kRuta = QStringLiteral("/SellarioWS/timbres.asmx");

namespace {

constexpr const char *kSoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

// The envelope of an answer: the operation's Response element with its Result, or a fault.
std::string servicioTimbradoSobre(const QString &operacion, const ServicioTimbrado::Respuesta &r)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartDocument();
    // Written before the first element, so the declaration lands on Envelope and the soap prefix
    // also serves Body and Fault.
    w.writeNamespace(QString::fromLatin1(kSoapEnvelope), QStringLiteral("soap"));
    w.writeStartElement(QString::fromLatin1(kSoapEnvelope), QStringLiteral("Envelope"));
    w.writeStartElement(QString::fromLatin1(kSoapEnvelope), QStringLiteral("Body"));
    if (!r.falla.isEmpty()) {
        w.writeStartElement(QString::fromLatin1(kSoapEnvelope), QStringLiteral("Fault"));
        // SOAP 1.1 leaves faultcode and faultstring without a namespace, unlike the Fault around
        // them.
        w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("soap:Server"));
        w.writeTextElement(QStringLiteral("faultstring"), r.falla);
        w.writeEndElement();
    } else {
        w.writeStartElement(operacion + QStringLiteral("Response"));
        // Must come right after the start of the Response element, while its tag is still open;
        // Result then inherits the namespace.
        w.writeDefaultNamespace(ServicioTimbrado::kNamespace);
        // The reply's XML is escaped here and travels as the text of Result, not as child
        // elements.
        w.writeTextElement(operacion + QStringLiteral("Result"), r.texto);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return texto.toStdString();
}

// The operation and its parameters from a request's envelope; the operation stays empty when the
// body is not one.
void servicioTimbradoLeeSobre(ServicioTimbrado::Peticion &p)
{
    try {
        const std::unique_ptr<XmlDocument> doc = XmlDocument::parse(QString::fromUtf8(p.cuerpo));
        const XmlNode *body = doc->root()->firstChild(QStringLiteral("Body"));
        // The first child of Body names the operation and that child's own children are its
        // parameters, kept in order because the POST handler takes the first one as the request's
        // XML.
        const XmlNode *op = body != nullptr && body->childCount() > 0 ? body->child(0) : nullptr;
        if (op == nullptr) {
            return;
        }
        p.operacion = op->localName();
        for (int i = 0; i < op->childCount(); ++i) {
            p.parametros.emplace_back(op->child(i)->localName(), op->child(i)->text());
        }
    } catch (const Error &) {
        // A body that does not parse ends with no operation, which the POST handler turns into a
        // 400 after recording the request.
        p.operacion.clear();
    }
}

struct ServicioTimbradoCertificado
{
    // Both are owned here and released by the destructor, also when creation fails halfway; the
    // OpenSSL free functions accept null.
    X509 *cert = nullptr;
    EVP_PKEY *key = nullptr;
    ~ServicioTimbradoCertificado()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// A self-signed certificate for 127.0.0.1, valid from an hour ago for a day: trusted by nobody
// unless given as a CA file.
void servicioTimbradoCreaCertificado(ServicioTimbradoCertificado &c, QByteArray &pem)
{
    c.key = EVP_EC_gen("P-256");
    c.cert = X509_new();
    if (c.key == nullptr || c.cert == nullptr) {
        throw std::runtime_error("no key or certificate for the stamping stand-in");
    }
    // The field counts from zero, so 2 means version 3, the one that allows the extensions added
    // below.
    X509_set_version(c.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.cert), 1);
    // Offsets in seconds from now; starting an hour back tolerates a client whose clock runs a
    // little behind.
    X509_gmtime_adj(X509_getm_notBefore(c.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.cert), 24 * 3600);
    X509_set_pubkey(c.cert, c.key);
    X509_NAME *name = X509_get_subject_name(c.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, and the certificate is signed below with its own key:
    // that makes it self-signed.
    X509_set_issuer_name(c.cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, c.cert, c.cert, nullptr, nullptr, 0);
    // Clients compare the address they connect to with the alternative name, so the IP entry is
    // needed besides the CN. CA:TRUE lets a client load this same certificate as its trusted root.
    for (const auto &[nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        X509_add_ext(c.cert, ext, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields and extensions; a change
    // after it would invalidate the certificate.
    X509_sign(c.cert, c.key, EVP_sha256());
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, c.cert);
    char *datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    // datos points into the BIO's own memory, so the bytes are copied out before the BIO is freed.
    pem = QByteArray(datos, qsizetype(n));
    BIO_free(bio);
}

// Sends a body in one of three ways: cut short at cortaEn bytes, chunked without a Content-Length,
// or whole with its length. A cut takes precedence over longitud. The first two hand the library a
// callback that runs after this function has returned, so the body lives in a shared pointer the
// callback holds.
void servicioTimbradoEnvia(httplib::Response &res, std::string cuerpo, const char *tipo,
                           std::optional<qsizetype> cortaEn, bool longitud)
{
    if (cortaEn) {
        const auto todo = std::make_shared<std::string>(std::move(cuerpo));
        const std::size_t corte = std::min<std::size_t>(std::size_t(*cortaEn), todo->size());
        // The full size is announced but only the first part is sent. With 100 bytes and a cut at
        // 40, the first call writes 40 and the next, at offset 40, returns false, leaving the
        // client 60 bytes short. A cut at or past the end sends the whole body.
        res.set_content_provider(todo->size(), tipo,
                                 [todo, corte](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                                     if (offset < corte) {
                                         sink.write(todo->data() + offset, corte - offset);
                                         return true;
                                     }
                                     return false; // the connection closes short of the length
                                 });
    } else if (!longitud) {
        const auto todo = std::make_shared<std::string>(std::move(cuerpo));
        // Each call sends up to 4096 bytes from the offset: a body of 10000 goes as 4096, 4096 and
        // 1808, and the next call ends it with done().
        res.set_chunked_content_provider(tipo, [todo](std::size_t offset, httplib::DataSink &sink) {
            if (offset < todo->size()) {
                sink.write(todo->data() + offset, std::min<std::size_t>(4096, todo->size() - offset));
            } else {
                sink.done();
            }
            return true;
        });
    } else {
        res.set_content(std::move(cuerpo), tipo);
    }
}

// The attributes of an element's opening text, by upper-cased name.
QHash<QString, QString> servicioTimbradoAtributos(const QString &texto)
{
    // Takes double-quoted values as they stand, without undoing XML escapes. If a name comes
    // twice, in whatever case, the last value wins.
    static const QRegularExpression atributo(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)=\"([^\"]*)\""));
    QHash<QString, QString> valores;
    for (const QRegularExpressionMatch &a : atributo.globalMatch(texto)) {
        valores.insert(a.captured(1).toUpper(), a.captured(2));
    }
    return valores;
}

// The request's period as "year/type/number"; empty when it names none.
QString servicioTimbradoPeriodo(const QString &xml)
{
    // The blank required after the name keeps a longer tag such as PERIODOS from matching.
    static const QRegularExpression periodo(QStringLiteral("<PERIODO\\s([^>]*)>"));
    const QRegularExpressionMatch m = periodo.match(xml);
    if (!m.hasMatch()) {
        return QString();
    }
    const QHash<QString, QString> v = servicioTimbradoAtributos(m.captured(1));
    // Going through integers gives one key for equal periods: YEAR="2024" TIPO="1" NUMERO="05"
    // becomes "2024/1/5". A missing or non-numeric attribute counts as 0. Stamping stores receipts
    // under this key and the receipts request looks them up by it.
    return QStringLiteral("%1/%2/%3")
        .arg(v.value(QStringLiteral("YEAR")).toInt())
        .arg(v.value(QStringLiteral("TIPO")).toInt())
        .arg(v.value(QStringLiteral("NUMERO")).toInt());
}

} // namespace

ServicioTimbrado::ServicioTimbrado(Opciones opciones)
    : m_https(opciones.https)
{
    if (m_https) {
        ServicioTimbradoCertificado c;
        servicioTimbradoCreaCertificado(c, m_certificadoPem);
        // The SSL context takes its own references to the certificate and key, so c can release
        // its own at the end of this block.
        m_server = std::make_unique<httplib::SSLServer>(c.cert, c.key);
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    m_server->set_tcp_nodelay(true);
    // In seconds: an idle kept-alive connection soon frees its worker thread, which the shutdown
    // has to wait for.
    m_server->set_keep_alive_timeout(1);
    // 64 MiB; the library refuses larger bodies before the handler sees them.
    m_server->set_payload_max_length(64 * 1024 * 1024);

    m_server->Post(kRuta.toStdString(), [this](const httplib::Request &req, httplib::Response &res) {
        Peticion p;
        p.metodo = QString::fromStdString(req.method);
        p.ruta = QString::fromStdString(req.path);
        p.soapAction = QString::fromStdString(req.get_header_value("SOAPAction"));
        p.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
        p.cuerpo = QByteArray::fromStdString(req.body);
        servicioTimbradoLeeSobre(p);
        // The operation and the first parameter are copied out now, because p is moved into the
        // record below.
        const QString operacion = p.operacion;
        const QString xml = p.parametros.empty() ? QString() : p.parametros.front().second;
        {
            std::lock_guard guard(m_mutex);
            m_peticiones.push_back(std::move(p));
        }
        // Called with the guard already released, since it locks m_mutex itself. The request is
        // recorded before the wait, so peticiones() shows it while it is still held.
        esperaLiberacion();
        if (operacion.isEmpty()) {
            res.status = 400;
            res.set_content("not a SOAP request", "text/plain");
            return;
        }
        // The reply is chosen after the hold, so one programmed while the request was waiting is
        // still used.
        const Respuesta r = siguiente(operacion, xml);
        // Any status but 200 sends the text bare, with no envelope, as a failing web server would.
        if (r.estado != 200) {
            res.status = r.estado;
            servicioTimbradoEnvia(res, r.texto.toStdString(), "text/plain; charset=utf-8", r.cortaEn, true);
            return;
        }
        // Over HTTP, a SOAP 1.1 fault goes with status 500, its envelope still in the body.
        res.status = r.falla.isEmpty() ? 200 : 500;
        servicioTimbradoEnvia(res, servicioTimbradoSobre(operacion, r), "text/xml; charset=utf-8", r.cortaEn,
                              true);
    });
    // The name is a single path segment. The file is copied under the lock, so publishing it again
    // during the hold does not change this answer; an unknown name gets its 404 at once, without
    // being held.
    m_server->Get(R"(/archivos/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
        const QString nombre = QString::fromStdString(req.matches[1]);
        Archivo a;
        {
            std::lock_guard guard(m_mutex);
            Peticion p;
            p.metodo = QString::fromStdString(req.method);
            p.ruta = QString::fromStdString(req.path);
            m_peticiones.push_back(std::move(p));
            const auto it = m_archivos.find(nombre);
            if (it == m_archivos.end()) {
                res.status = 404;
                res.set_content("Not Found", "text/plain");
                return;
            }
            a = it->second;
        }
        esperaLiberacion();
        res.status = a.estado;
        servicioTimbradoEnvia(res, a.contenido.toStdString(), "application/octet-stream", a.cortaEn,
                              a.longitud);
    });

    // Port 0 lets the system pick a free one, which m_puerto then keeps; a failed bind gives -1 in
    // both cases.
    m_puerto =
        opciones.puerto == 0
            ? m_server->bind_to_any_port(opciones.direccion.toStdString())
            : (m_server->bind_to_port(opciones.direccion.toStdString(), opciones.puerto) ? opciones.puerto
                                                                                         : -1);
    // Thrown before the thread starts: unwinding with a joinable std::thread would terminate the
    // process.
    if (m_puerto <= 0) {
        throw Error(QStringLiteral("El servicio de timbrado no pudo escuchar en %1:%2")
                        .arg(opciones.direccion)
                        .arg(opciones.puerto));
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits up to 5 seconds (500 times 10 ms) for the accept loop, because the library's stop()
    // acts on a server that is already running.
    for (int i = 0; i < 500 && !m_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Held handlers are released first, since the listening thread cannot finish while a worker is
// still waiting. m_detenido keeps later arrivals from waiting. Then the server is stopped and its
// thread joined, before the members it uses are destroyed.
ServicioTimbrado::~ServicioTimbrado()
{
    {
        std::lock_guard guard(m_mutex);
        m_detenido = true;
        m_retiene = false;
    }
    m_liberado.notify_all();
    m_server->stop();
    m_thread.join();
}

// Takes no lock, and must not: siguiente() reaches it through urlArchivo() with m_mutex already
// held. The scheme and port it reads are fixed once the constructor has finished.
QString ServicioTimbrado::origen() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_puerto);
}

QString ServicioTimbrado::endpoint() const
{
    return origen() + kRuta;
}

// Queues a reply to be used once. Replies for the same operation go out in the order they were
// programmed, one per request.
void ServicioTimbrado::programa(const QString &operacion, Respuesta respuesta)
{
    std::lock_guard guard(m_mutex);
    m_guion[operacion].push_back(std::move(respuesta));
}

// Shorthand for a reply with just its text, all else at the defaults of Respuesta. It does not
// lock, as the overload it calls does.
void ServicioTimbrado::programa(const QString &operacion, const QString &texto)
{
    Respuesta r;
    r.texto = texto;
    programa(operacion, std::move(r));
}

// Sets the reply used whenever the operation's queue is empty. It is not used up, and a second
// call replaces it.
void ServicioTimbrado::programaSiempre(const QString &operacion, Respuesta respuesta)
{
    std::lock_guard guard(m_mutex);
    m_siempre[operacion] = std::move(respuesta);
}

// From here on, requests are recorded but wait for their answer until libera() or the destructor.
void ServicioTimbrado::retiene()
{
    std::lock_guard guard(m_mutex);
    m_retiene = true;
}

void ServicioTimbrado::libera()
{
    {
        std::lock_guard guard(m_mutex);
        m_retiene = false;
    }
    // Notified after the lock is released, so the woken handlers can take the mutex straight away.
    m_liberado.notify_all();
}

// The handlers now inside esperaLiberacion(); a caller can poll it to know that a request has
// arrived and is being held.
int ServicioTimbrado::retenidas() const
{
    std::lock_guard guard(m_mutex);
    return m_retenidas;
}

// Returns at once when nothing is being held. Otherwise the wait gives up m_mutex while it sleeps,
// which lets libera(), programa() and other requests go on.
void ServicioTimbrado::esperaLiberacion()
{
    std::unique_lock lock(m_mutex);
    ++m_retenidas;
    // Handlers already held that wake up here check the condition again and go back to sleep.
    m_liberado.notify_all();
    m_liberado.wait(lock, [this] { return !m_retiene || m_detenido; });
    --m_retenidas;
}

// Publishes or replaces a file under its name, along with how it is delivered: the status, whether
// the length is announced, and the byte where the transfer breaks off, if any.
void ServicioTimbrado::publicaArchivo(const QString &nombre, const QByteArray &contenido, bool longitud,
                                      int estado, std::optional<qsizetype> cortaEn)
{
    std::lock_guard guard(m_mutex);
    m_archivos[nombre] = Archivo{contenido, longitud, estado, cortaEn};
}

QString ServicioTimbrado::urlArchivo(const QString &nombre) const
{
    return origen() + QStringLiteral("/archivos/") + nombre;
}

// Returns a copy, so the caller can go through it while new requests are being recorded.
std::vector<ServicioTimbrado::Peticion> ServicioTimbrado::peticiones() const
{
    std::lock_guard guard(m_mutex);
    return m_peticiones;
}

// Downloads and unreadable posts are recorded with an empty operation, so they do not count
// towards a named one.
int ServicioTimbrado::cuentaPeticiones(const QString &operacion) const
{
    std::lock_guard guard(m_mutex);
    int n = 0;
    for (const Peticion &p : m_peticiones) {
        n += p.operacion == operacion ? 1 : 0;
    }
    return n;
}

// Holds m_mutex to the end. The builders it calls read and write m_recibosXml and m_archivos
// relying on that lock, so they must not call public methods that take it again.
ServicioTimbrado::Respuesta ServicioTimbrado::siguiente(const QString &operacion, const QString &xml)
{
    std::lock_guard guard(m_mutex);
    auto it = m_guion.find(operacion);
    if (it != m_guion.end() && !it->second.empty()) {
        // Moved out before the erase, which destroys the queue's front element.
        Respuesta r = std::move(it->second.front());
        it->second.erase(it->second.begin());
        return r;
    }
    const auto s = m_siempre.find(operacion);
    if (s != m_siempre.end()) {
        return s->second;
    }
    Respuesta r;
    if (operacion == QLatin1String("AuditarConceptosCARDO")) {
        // The audit's report, served for its download.
        m_archivos[kReporteAuditoria] =
            Archivo{QByteArrayLiteral("PK\x03\x04 reporte de auditoria"), true, 200, std::nullopt};
        r.texto = respuestaAuditoria(urlArchivo(kReporteAuditoria), kReporteAuditoria);
        return r;
    }
    if (operacion == QLatin1String("ConciliarNominas")) {
        // The transaction number advances just for built-in replies that carry it; a scripted
        // reply leaves it as it was.
        r.texto = respuestaConciliacion(xml, ++m_txId);
        return r;
    }
    if (operacion == QLatin1String("RFCValidar")) {
        r.texto = respuestaRfc(xml);
    } else if (operacion == QLatin1String("TimbrarValidar") || operacion == QLatin1String("Timbrar")) {
        r.texto = respuestaTimbrado(xml, ++m_txId);
    } else if (operacion == QLatin1String("PeriodoGetRecibosXML")) {
        r.texto = respuestaRecibosXml(xml, ++m_txId);
    } else {
        // An operation with no reply of its own still succeeds, with an empty SALIDA.
        r.texto = respuestaVacia(++m_txId);
    }
    return r;
}

// Gives back each payroll of the request that has a numeric NUMERO, with the folio it came with or
// a made-up one. None is reported as unknown to the service; that case has to be scripted.
QString ServicioTimbrado::respuestaConciliacion(const QString &xml, int txId)
{
    // The word boundary rejects the enclosing NOMINAS element, where an S follows the name.
    static const QRegularExpression nomina(QStringLiteral("<NOMINA\\b[^>]*>"));
    static const QRegularExpression numero(QStringLiteral("\\bNUMERO=\"(\\d+)\""));
    static const QRegularExpression uuid(QStringLiteral("\\bUUID=\"([^\"]*)\""));
    QString nominas;
    for (const QRegularExpressionMatch &m : nomina.globalMatch(xml)) {
        const QRegularExpressionMatch n = numero.match(m.captured(0));
        if (!n.hasMatch()) {
            continue;
        }
        // A missing UUID and an empty one both give an empty capture, so both get a folio made
        // from the number: 42 becomes 5A7E0000-0000-4000-8000-000000000042, the same on each call.
        QString folio = uuid.match(m.captured(0)).captured(1);
        if (folio.isEmpty()) {
            folio = QStringLiteral("5A7E0000-0000-4000-8000-%1")
                        .arg(n.captured(1).toInt(), 12, 10, QLatin1Char('0'));
        }
        nominas +=
            QStringLiteral("<NOMINA Numero=\"%1\" UUID=\"%2\"/>").arg(n.captured(1), folio.toHtmlEscaped());
    }
    return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" TX_STATUS=\"1\" "
                          "Errores=\"false\"/><SALIDA><NOMINAS>%2</NOMINAS></SALIDA></RESPUESTA>")
        .arg(txId)
        .arg(nominas);
}

QString ServicioTimbrado::respuestaAuditoria(const QString &url, const QString &nombre)
{
    // The address and the name go into attributes, so they are escaped.
    return QStringLiteral(
               "<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"1\" TX_STATUS=\"1\" "
               "Errores=\"false\"/><SALIDA><ARCHIVO Url=\"%1\" Nombre=\"%2\"/></SALIDA></RESPUESTA>")
        .arg(url.toHtmlEscaped(), nombre.toHtmlEscaped());
}

QString ServicioTimbrado::respuestaRfc(const QString &xml)
{
    static const QRegularExpression rfc(QStringLiteral("<RFC>([^<]*)</RFC>"));
    QString salida;
    // One verdict per RFC, in the order of the request; a repeated one is answered again, and a
    // request without any gets an empty RFCS.
    for (const QRegularExpressionMatch &m : rfc.globalMatch(xml)) {
        const QString codigo = m.captured(1);
        const bool inscrito = rfcInscrito(codigo);
        salida +=
            QStringLiteral("<RFC Valido=\"%1\" Problema=\"%2\">%3</RFC>")
                .arg(inscrito ? QStringLiteral("true") : QStringLiteral("false"),
                     inscrito ? QString() : QStringLiteral("El RFC no está en la lista de contribuyentes"),
                     codigo);
    }
    return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><SALIDA><RFCS>%1</RFCS></SALIDA></RESPUESTA>")
        .arg(salida);
}

// Stamps the receipts of a packet one by one: each ends either as a FACTURA with its folio, also
// kept for respuestaRecibosXml(), or as an ERROR. A refused receipt does not stop the rest.
QString ServicioTimbrado::respuestaTimbrado(const QString &xml, int txId)
{
    static const QRegularExpression nomina(QStringLiteral("<NOMINA\\s([^>]*)>"));
    const QString periodo = servicioTimbradoPeriodo(xml);
    QString facturas;
    QString errores;
    int recibos = 0;
    for (const QRegularExpressionMatch &m : nomina.globalMatch(xml)) {
        QString atributos = m.captured(1).trimmed();
        // In a self-closing tag the capture includes the final slash. It is cut off because the
        // attributes are later put back into a new NOMINA element that adds its own.
        if (atributos.endsWith(u'/')) {
            atributos.chop(1);
        }
        const QHash<QString, QString> valores = servicioTimbradoAtributos(atributos);
        const QString numero = valores.value(QStringLiteral("NUMERO"));
        const QString rfc = valores.value(QStringLiteral("RFC"));
        // Refused receipts count too, so Orden is the receipt's position in the packet, starting
        // at 1.
        ++recibos;
        // Error 302 is for an RFC attribute that is present but blank; a receipt without the
        // attribute fails the next check instead, with 301.
        if (valores.contains(QStringLiteral("RFC")) && rfc.trimmed().isEmpty()) {
            errores +=
                QStringLiteral("<ERROR Orden=\"%1\" ErrorID=\"302\" NominaNumero=\"%2\" Descripcion=\"RFC "
                               "faltante\" Detalle=\"El empleado %3 no tiene RFC\"/>")
                    .arg(recibos)
                    .arg(numero, valores.value(QStringLiteral("NOMBRE")));
            continue;
        }
        if (!rfcInscrito(rfc)) {
            errores +=
                QStringLiteral("<ERROR Orden=\"%1\" ErrorID=\"301\" NominaNumero=\"%2\" Descripcion=\"RFC no "
                               "inscrito\" Detalle=\"El RFC %3 no está en la lista de contribuyentes\"/>")
                    .arg(recibos)
                    .arg(numero, rfc);
            continue;
        }
        // A folio fiscal in the form of a real one, the same for the same run and receipt.
        const QString folio =
            QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c2b8e-3d4a-4c5e-9f70-1a2b3c4d5e6f}")),
                                QStringLiteral("%1/%2").arg(txId).arg(numero))
                .toString(QUuid::WithoutBraces)
                .toUpper();
        // FacturaID joins run and position: the second receipt of run 3 gets 3002. Ids of
        // different runs stay apart in packets of up to 1000 receipts.
        facturas += QStringLiteral("<FACTURA Numero=\"%1\" Nombre=\"%2\" FacturaID=\"%3\" "
                                   "FacturaUUID=\"%4\"/>")
                        .arg(numero, valores.value(QStringLiteral("NOMBRE")))
                        .arg(txId * 1000 + recibos)
                        .arg(folio);
        // The receipt as this service keeps it: the data it was sent, under the folio; a later
        // stamp of the same receipt replaces it. The attributes go as they came (escaped).
        m_recibosXml[periodo][numero.toInt()] =
            QStringLiteral("<RECIBO UUID=\"%1\" Periodo=\"%2\" Aviso=\"Documento del servicio de timbrado de "
                           "prueba: no es un CFDI ni tiene validez fiscal\"><NOMINA %3/></RECIBO>")
                .arg(folio, periodo, atributos);
    }
    // TX_STATUS stays at 1 even when receipts were refused, so a caller has to look in ERRORES.
    // The run's number fills both TX_ID and AviCteID.
    return QStringLiteral(
               "<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" TX_STATUS=\"1\" "
               "Errores=\"false\"/><SALIDA><FACTURAS Conteo=\"%2\">%3</FACTURAS><ERRORES>%4</ERRORES>"
               "<AVISOS><AVISO TipoAvisoID=\"2\" AviCteID=\"%1\" AvisoResumen=\"Recibos recibidos\" "
               "AvisoDetalle=\"%5 recibos en el paquete\"/></AVISOS></SALIDA></RESPUESTA>")
        .arg(txId)
        .arg(recibos)
        .arg(facturas, errores)
        .arg(recibos);
}

QString ServicioTimbrado::respuestaRecibosXml(const QString &xml, int txId)
{
    static const QRegularExpression nomina(QStringLiteral("<NOMINA\\s([^>]*)>"));
    const QString periodo = servicioTimbradoPeriodo(xml);
    // A period with nothing stamped gets an empty map here, so each receipt asked for ends as an
    // error. The receipts last as long as this object.
    const std::map<int, QString> &kept = m_recibosXml[periodo];
    std::vector<int> pedidos;
    for (const QRegularExpressionMatch &m : nomina.globalMatch(xml)) {
        pedidos.push_back(servicioTimbradoAtributos(m.captured(1)).value(QStringLiteral("NUMERO")).toInt());
    }
    // A request that names no payroll asks for all those kept for the period, in ascending order
    // of number.
    if (pedidos.empty()) {
        for (const auto &[empleado, texto] : kept) {
            pedidos.push_back(empleado);
        }
    }
    QString recibos;
    QString errores;
    int orden = 0;
    for (const int empleado : pedidos) {
        const auto it = kept.find(empleado);
        if (it == kept.end()) {
            // Orden numbers the errors here, not the receipts of the request as it does when
            // stamping.
            errores += QStringLiteral("<ERROR Orden=\"%1\" ErrorID=\"310\" NominaNumero=\"%2\" "
                                      "Descripcion=\"Sin recibo timbrado\" Detalle=\"El empleado %2 no tiene "
                                      "recibo timbrado en el periodo %3\"/>")
                           .arg(++orden)
                           .arg(empleado)
                           .arg(periodo);
        } else {
            recibos += it->second;
        }
    }
    QString salida = QStringLiteral("<ERRORES>%1</ERRORES>").arg(errores);
    // Without any receipt found there is no file and no ARCHIVO element, just the errors.
    if (!recibos.isEmpty()) {
        // For period 2024/1/5 and run 7 the name is recibos_2024_1_5_7.xml. The slashes have to go
        // because the download route takes a single path segment, and the run number keeps earlier
        // files from being replaced.
        const QString nombre =
            QStringLiteral("recibos_%1_%2.xml").arg(QString(periodo).replace(u'/', u'_')).arg(txId);
        // Stored directly rather than with publicaArchivo(), which would lock m_mutex a second
        // time.
        m_archivos[nombre] = Archivo{(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RECIBOS>") +
                                      recibos + QStringLiteral("</RECIBOS>"))
                                         .toUtf8(),
                                     true, 200, std::nullopt};
        salida = QStringLiteral("<ARCHIVO Url=\"%1\" Nombre=\"%2\"/>")
                     .arg(urlArchivo(nombre).toHtmlEscaped(), nombre.toHtmlEscaped()) +
                 salida;
    }
    return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" TX_STATUS=\"1\" "
                          "Errores=\"false\"/><SALIDA>%2</SALIDA></RESPUESTA>")
        .arg(txId)
        .arg(salida);
}

// Checks form alone: 3 or 4 capital letters, 6 digits and 3 letters or digits, 12 or 13 characters
// in all. The digits are not checked as a date. Generic RFCs such as XAXX010101000 have a valid
// form, so they are refused by their prefix.
bool ServicioTimbrado::rfcInscrito(const QString &rfc)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z&Ñ]{3,4}[0-9]{6}[A-Z0-9]{3}$"));
    return forma.match(rfc).hasMatch() && !rfc.startsWith(QLatin1String("XAXX")) &&
           !rfc.startsWith(QLatin1String("XEXX"));
}

QString ServicioTimbrado::respuestaVacia(int txId)
{
    return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" TX_STATUS=\"1\" "
                          "Errores=\"false\"/><SALIDA/></RESPUESTA>")
        .arg(txId);
}

} // namespace cardo
