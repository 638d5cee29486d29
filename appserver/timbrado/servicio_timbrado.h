#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace cardo {

// A stand-in for the stamping web service: SOAP 1.1 on 127.0.0.1 at "/SellarioWS/timbres.asmx",
// over http or over https with a self-signed certificate made when it starts. Each operation
// answers the next reply scripted for it, else a RESPUESTA without events or errors (RFCValidar:
// each RFC of the request, registered when rfcInscrito says so; AuditarConceptosCARDO: the report
// kReporteAuditoria, served for download, in its ARCHIVO; ConciliarNominas: every payroll of the
// request as stamped; TimbrarNomina: a receipt whose RFC is blank or not registered refused, each
// other one stamped with a folio fiscal in the UUID form, its XML kept; PeriodoGetRecibosXML: a file
// with the kept XML of the request's receipts, an error for each one never stamped); on demand
// it answers a SOAP fault, another HTTP status or a body cut short, and it can hold every answer
// until released. It records every request, and serves files for downloads under "/archivos/".
class ServicioTimbrado final
{
public:
    // The namespace of the service's messages; every SOAPAction is it followed by the operation.
    static const QString kNamespace;
    static const QString kRuta;
    static const QString kReporteAuditoria;

    struct Opciones
    {
        bool https = false;
        // "127.0.0.1:0" picks a free port.
        QString direccion = QStringLiteral("127.0.0.1");
        int puerto = 0;
    };

    // What one request brought: the operation named by the envelope's body element, the
    // SOAPAction header, the parameters (name and text, in order) and the raw body.
    struct Peticion
    {
        QString operacion;
        QString soapAction;
        QString contentType;
        std::vector<std::pair<QString, QString>> parametros;
        QByteArray cuerpo;
        QString ruta;
        QString metodo;
    };

    // One scripted answer of an operation. By default the result element holds texto.
    struct Respuesta
    {
        QString texto{};
        // Not empty: a SOAP fault with this text (HTTP 500).
        QString falla{};
        // Another HTTP status, with texto as a plain body.
        int estado = 200;
        // The body sent only up to this many bytes while the header announces the whole.
        std::optional<qsizetype> cortaEn{};
    };

    explicit ServicioTimbrado(Opciones opciones);
    ServicioTimbrado()
        : ServicioTimbrado(Opciones())
    {}
    ~ServicioTimbrado();
    ServicioTimbrado(const ServicioTimbrado &) = delete;
    ServicioTimbrado &operator=(const ServicioTimbrado &) = delete;

    int puerto() const { return m_puerto; }
    // "http(s)://127.0.0.1:<port>": what the client's stamping address setting holds.
    QString origen() const;
    // origen() + kRuta.
    QString endpoint() const;
    // The certificate of the https service, PEM; empty over http.
    const QByteArray &certificadoPem() const { return m_certificadoPem; }

    // The next call of the operation answers this, then the later ones the next scripted or the
    // default.
    void programa(const QString &operacion, Respuesta respuesta);
    void programa(const QString &operacion, const QString &texto);
    // The answer of every call of the operation that has nothing scripted.
    void programaSiempre(const QString &operacion, Respuesta respuesta);

    // Holds every answer until libera(); a held request is already recorded.
    void retiene();
    void libera();
    // The number of requests waiting for libera().
    int retenidas() const;

    // A file for downloads, at "/archivos/<nombre>"; without longitud it goes chunked, with no
    // Content-Length; with estado another status; with cortaEn the body stops there.
    void publicaArchivo(const QString &nombre, const QByteArray &contenido, bool longitud = true,
                        int estado = 200, std::optional<qsizetype> cortaEn = std::nullopt);
    QString urlArchivo(const QString &nombre) const;

    std::vector<Peticion> peticiones() const;
    int cuentaPeticiones(const QString &operacion) const;

    // A reply without events or errors, with the outcome's TX_ID.
    static QString respuestaVacia(int txId = 1);
    // An audit's answer naming its report: SALIDA/ARCHIVO with Url and Nombre (escaped).
    static QString respuestaAuditoria(const QString &url, const QString &nombre);
    // Whether the service takes the RFC as a registered taxpayer's: the form of an RFC and none of
    // the generic ones (XAXX, XEXX).
    static bool rfcInscrito(const QString &rfc);

private:
    struct Archivo
    {
        QByteArray contenido;
        bool longitud = true;
        int estado = 200;
        std::optional<qsizetype> cortaEn{};
    };

    Respuesta siguiente(const QString &operacion, const QString &xml);
    static QString respuestaRfc(const QString &xml);
    // A stamping package's answer: an invoice per receipt (NOMINA element), but an error for a
    // receipt whose RFC is no registered taxpayer's, and a notice with the package's count. The XML
    // of each stamped receipt is kept for the receipt-file requests.
    QString respuestaTimbrado(const QString &xml, int txId);
    // A receipt-file request's answer: one file, served for download, holding the kept XML of every
    // receipt of the request's period (PERIODO Year, Tipo, Numero) and employees (NOMINA Numero; all
    // of the period when it names none); an error for each named employee without one.
    QString respuestaRecibosXml(const QString &xml, int txId);
    // A reconciliation's answer: every payroll of the request (NUMERO) as stamped, with the folio
    // it was sent with (UUID) or one of the service's.
    static QString respuestaConciliacion(const QString &xml, int txId);
    void esperaLiberacion();

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_puerto = -1;
    bool m_https = false;
    QByteArray m_certificadoPem;

    mutable std::mutex m_mutex;
    std::condition_variable m_liberado;
    bool m_retiene = false;
    bool m_detenido = false;
    int m_retenidas = 0;
    std::map<QString, std::vector<Respuesta>> m_guion;
    std::map<QString, Respuesta> m_siempre;
    std::map<QString, Archivo> m_archivos;
    // The XML of each stamped receipt by "year/type/number" of its period, then employee number.
    std::map<QString, std::map<int, QString>> m_recibosXml;
    std::vector<Peticion> m_peticiones;
    int m_txId = 0;
};

} // namespace cardo
