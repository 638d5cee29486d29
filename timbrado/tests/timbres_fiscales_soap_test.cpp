/*
 * Runs the SOAP client and the file download against a ServicioTimbrado that the tests script
 * themselves. The SOAP tests queue an answer with programa, make the call, and compare the
 * returned text or the raised message, and in places the request that the service recorded. The
 * download tests publish a file under a name and then look at both the folder on disk and the
 * numbers the progress callback received. Services and folders are locals or fixture members, so
 * scripted answers and files do not pass from one test to the next.
 */
#include "timbrado/descarga_archivo.h"
#include "timbrado/timbres_fiscales_soap.h"

#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/error.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace cardo {

namespace {

// Sets all four fields, so a test states a fault, a status and a cut in one expression. With
// cortaEn at 40 the answer breaks off early; with nullopt it goes out whole.
ServicioTimbrado::Respuesta soapRespuesta(const QString &texto, const QString &falla, int estado,
                                          std::optional<qsizetype> cortaEn)
{
    ServicioTimbrado::Respuesta r;
    r.texto = texto;
    r.falla = falla;
    r.estado = estado;
    r.cortaEn = cortaEn;
    return r;
}

// Turns a raised Error into its message so that tests can compare plain strings. When nothing is
// raised it gives a fixed text that matches none of the expected messages, so a call that wrongly
// succeeds fails the comparison. Exceptions of other types go on to the test framework.
QString soapError(const std::function<void()> &llamada)
{
    try {
        llamada();
    } catch (const Error &e) {
        return e.message();
    }
    return QStringLiteral("(sin error)");
}

} // namespace

TEST(TimbresFiscalesSoap, sendsEachShapeOfRequestAsItsGoldenEnvelope)
{
    ServicioTimbrado servicio;
    TimbresFiscalesSoap cnx(servicio.endpoint(), std::make_shared<WebServiceConfig>());
    servicio.programa(QStringLiteral("TimbrarValidar"), QStringLiteral("<RESPUESTA/>"));
    servicio.programa(QStringLiteral("VerificarVersion"), QStringLiteral("2.5"));
    servicio.programa(QStringLiteral("FIELFileTest"), QStringLiteral("true"));
    servicio.programa(QStringLiteral("HelloWorld"), QStringLiteral("Hola"));
    // The answer holds a markup character and a non-ASCII letter, so it only matches if the client
    // both decodes UTF-8 and undoes the XML escaping.
    servicio.programa(QStringLiteral("Echo"), QStringLiteral("eco <ñ>"));

    // The comparison is byte by byte: the soap prefix is declared once on the Envelope, nothing
    // separates the elements, and the newline at the end comes from the XML writer closing the
    // document. Turning on indentation in the writer would fail every row.
    const char *inicio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const char *fin = "</soap:Body></soap:Envelope>\n";
    // The calls are stored as functions and run later in the loop, one per row, so that the last
    // request the service recorded is the one of the row being checked.
    const struct
    {
        const char *operacion;
        std::function<QString()> llamada;
        const char *sobre;
        const char *resultado;
    } casos[] = {
        {"TimbrarValidar",
         [&] {
             return cnx.timbrarValidar(QStringLiteral("<NOMINAS><NOMINA Nombre=\"Peña & Cía\"/></NOMINAS>"));
         },
         "<TimbrarValidar xmlns=\"http://tempuri.org/\"><xml>&lt;NOMINAS&gt;&lt;NOMINA Nombre=&quot;Peña "
         "&amp; "
         "Cía&quot;/&gt;&lt;/NOMINAS&gt;</xml></TimbrarValidar>",
         "<RESPUESTA/>"},
        {"VerificarVersion", [&] { return cnx.verificarVersion(QStringLiteral("1.5")); },
         "<VerificarVersion xmlns=\"http://tempuri.org/\"><version>1.5</version></VerificarVersion>", "2.5"},
        {"FIELFileTest",
         [&] {
             // The boolean goes back to text so that this row fits the same signature as the
             // others.
             return cnx.fielFileTest(QStringLiteral("MIIC"), QStringLiteral("KEY")) ? QStringLiteral("true")
                                                                                    : QStringLiteral("false");
         },
         "<FIELFileTest xmlns=\"http://tempuri.org/\"><certificado>MIIC</certificado><llavePrivada>KEY"
         "</llavePrivada></FIELFileTest>",
         "true"},
        {"HelloWorld", [&] { return cnx.helloWorld(); }, "<HelloWorld xmlns=\"http://tempuri.org/\"/>",
         "Hola"},
        {"Echo", [&] { return cnx.echo(QStringLiteral("x")); },
         "<Echo xmlns=\"http://tempuri.org/\"><value>x</value></Echo>", "eco <ñ>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        EXPECT_EQ(c.llamada(), QString::fromUtf8(c.resultado));
        // The client's calls block until the answer is in, so the newest recorded request belongs
        // to the call just made.
        const ServicioTimbrado::Peticion p = servicio.peticiones().back();
        EXPECT_EQ(p.cuerpo, QByteArray(inicio) + c.sobre + fin);
        // The double quotes are part of the header's value and are expected here too.
        EXPECT_EQ(p.soapAction,
                  QStringLiteral("\"http://tempuri.org/%1\"").arg(QString::fromLatin1(c.operacion)));
        EXPECT_EQ(p.contentType, QStringLiteral("text/xml; charset=utf-8"));
        EXPECT_EQ(p.ruta, QStringLiteral("/SellarioWS/timbres.asmx"));
        EXPECT_EQ(p.operacion, QString::fromLatin1(c.operacion));
    }
    EXPECT_EQ(cnx.contribuyenteValidar(QStringLiteral("<PROCESS/>")), ServicioTimbrado::respuestaVacia(1))
        << "an operation with nothing scripted answers an empty reply";
    // The comma is what fails: the client accepts only digits with a point, and raises before it
    // sends anything.
    EXPECT_TRUE(
        soapError([&] { cnx.verificarVersion(QStringLiteral("1,5")); }).contains(QStringLiteral("decimal")));
}

// Follows the package flag through its whole life: absent, raised, used up by one call, and raised
// on a different connection. The timeouts are read back from the client after each call instead of
// being measured.
TEST(TimbresFiscalesSoap, theCallAfterThePackageFlagTakesThePackageTimeouts)
{
    testing::TempDir dir;
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = dir.filePath(QStringLiteral("cliente.ini"));
    VelaClientRegistry registro(opciones);
    // Zero and a negative number cover both ways of missing the "greater than 0" rule. They have
    // to be set before the config is built, because the config copies them at that moment.
    registro.setTimbradoPaqueteTimeoutConnect(0);
    registro.setTimbradoPaqueteTimeoutSend(-7);
    registro.setTimbradoPaqueteTimeoutReceive(0);
    ServicioTimbrado servicio;
    std::shared_ptr<WebServiceConfig> config;
    const std::shared_ptr<TimbresFiscalesSoap> cnx =
        obtieneTimbresFiscalesSoapConfig(servicio.endpoint(), registro, config);
    // The client must hold the very object handed back through the reference; otherwise raising
    // the flag on it below would not touch this client's calls.
    ASSERT_EQ(cnx->config(), config);

    // The second number is the limit for the whole call, send plus receive: 120000 + 240000 =
    // 360000 ms.
    const TimeoutsLlamada paqueteOmision{30000, 120000 + 240000};
    const TimeoutsLlamada unaHora{3600000, 2 * 3600000};
    cnx->timbrarValidar(QStringLiteral("<a/>"));
    EXPECT_EQ(cnx->timeoutsUltimaLlamada(), unaHora) << "no flag: an hour";
    config->usarTimeoutsPaquete();
    cnx->timbrarValidar(QStringLiteral("<a/>"));
    EXPECT_EQ(cnx->timeoutsUltimaLlamada(), paqueteOmision) << "settings of 0 or less read as the defaults";
    EXPECT_FALSE(config->timeoutsPaqueteLevantado()) << "the call took the flag";
    cnx->timbrarValidar(QStringLiteral("<a/>"));
    EXPECT_EQ(cnx->timeoutsUltimaLlamada(), unaHora);

    // The first config already has its own copies, so these values reach only the config built
    // next.
    registro.setTimbradoPaqueteTimeoutConnect(1000);
    registro.setTimbradoPaqueteTimeoutSend(2000);
    registro.setTimbradoPaqueteTimeoutReceive(3000);
    std::shared_ptr<WebServiceConfig> otra;
    const std::shared_ptr<TimbresFiscalesSoap> segunda =
        obtieneTimbresFiscalesSoapConfig(servicio.endpoint(), registro, otra);
    // The flag is raised on the second config and the first client calls before the second one
    // does. If the flag were shared, that first call would use it up and report the package
    // timeouts.
    otra->usarTimeoutsPaquete();
    cnx->timbrarValidar(QStringLiteral("<a/>"));
    EXPECT_EQ(cnx->timeoutsUltimaLlamada(), unaHora) << "another connection's flag is not this one's";
    segunda->timbrarValidar(QStringLiteral("<a/>"));
    // 1000 to connect and 2000 + 3000 = 5000 in all. The outer parentheses keep the macro from
    // splitting the braces at the comma.
    EXPECT_EQ(segunda->timeoutsUltimaLlamada(), (TimeoutsLlamada{1000, 5000}));
}

TEST(TimbresFiscalesSoap, failuresRaiseTheirTexts)
{
    ServicioTimbrado servicio;
    // With a null config the client makes one of its own, so no flag is ever raised here and the
    // calls take the long timeouts.
    TimbresFiscalesSoap cnx(servicio.endpoint(), nullptr);
    const QString timbrar = QStringLiteral("TimbrarValidar");
    // The three answers wait in a queue for the same operation and are used in this order, one per
    // call. The rows of the table below must keep the same order.
    servicio.programa(
        timbrar, soapRespuesta(QString(), QStringLiteral("Cuenta sin saldo de timbres"), 200, std::nullopt));
    servicio.programa(timbrar, soapRespuesta(QStringLiteral("caído"), QString(), 503, std::nullopt));
    servicio.programa(timbrar, soapRespuesta(QStringLiteral("<RESPUESTA/>"), QString(), 200, 40));
    const struct
    {
        const char *caso;
        const char *texto;
    } casos[] = {
        {"a SOAP fault", "Cuenta sin saldo de timbres"},
        {"another status", "El Sistema de Timbrado respondió: HTTP/1.1 503"},
        {"an answer cut short", "No se pudo conectar con el Sistema de Timbrado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Only the beginning is compared, because the connection messages go on with the endpoint
        // and a detail text that varies.
        const QString e = soapError([&] { cnx.timbrarValidar(QStringLiteral("<NOMINAS/>")); });
        EXPECT_TRUE(e.startsWith(QString::fromUtf8(c.texto))) << e.toStdString();
    }

    // The request carries a password and the address is plain http to another host. The call has
    // to stop before sending, and its message may quote the address but not the request.
    const QString clave = QStringLiteral("<PASSWORD>s3creta</PASSWORD>");
    const QString enClaro = soapError([&] {
        TimbresFiscalesSoap(QStringLiteral("http://timbrado.example.com/x"), nullptr).timbrarValidar(clave);
    });
    EXPECT_TRUE(enClaro.startsWith(QStringLiteral("El Sistema de Timbrado debe usarse por https")))
        << enClaro.toStdString();
    EXPECT_FALSE(enClaro.contains(QStringLiteral("s3creta")));
    EXPECT_TRUE(soapError([&] {
                    // The address has a host, so it is the scheme alone that gets it refused.
                    TimbresFiscalesSoap(QStringLiteral("ftp://127.0.0.1/x"), nullptr).helloWorld();
                }).startsWith(QStringLiteral("La dirección del Sistema de Timbrado no es válida")));

    // The flag is already up when the call starts, which exercises the check made before any
    // connection; the unchanged request count proves it. The client keeps a pointer to the flag,
    // not its value.
    std::atomic<bool> cancelar = true;
    cnx.setCancelacion(&cancelar);
    const int antes = int(servicio.peticiones().size());
    EXPECT_EQ(soapError([&] { cnx.helloWorld(); }),
              QStringLiteral("Se canceló la llamada al Sistema de Timbrado."));
    EXPECT_EQ(int(servicio.peticiones().size()), antes) << "nothing sent";
}

// A fault of megabytes reaches the user as its beginning, cut to a message's length.
TEST(TimbresFiscalesSoap, aLongFaultTextIsCut)
{
    // The bytes go straight to leeRespuesta, so the size limit of a transfer plays no part. The
    // prefix is s instead of soap, which also shows that elements are found by local name.
    const QByteArray sobre =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
        "<faultcode>s:Server</faultcode><faultstring>Falla " +
        QByteArray(8 * 1024 * 1024, 'x') + "</faultstring></s:Fault></s:Body></s:Envelope>";
    try {
        TimbresFiscalesSoap::leeRespuesta(QStringLiteral("Timbrar"), sobre, 500);
        ADD_FAILURE() << "a fault reads as an answer";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falla xxx")));
        // 2000 characters of the fault plus the ellipsis.
        EXPECT_LE(e.message().size(), 2001);
    }
}

TEST(TimbresFiscalesSoap, aCancelAbortsTheCallInProgress)
{
    ServicioTimbrado servicio;
    TimbresFiscalesSoap cnx(servicio.endpoint(), nullptr);
    std::atomic<bool> cancelar = false;
    cnx.setCancelacion(&cancelar);
    // The service holds its answers back, so the call is certain to be waiting when the flag goes
    // up.
    servicio.retiene();
    // Waits until the service has a request in hand and only then cancels. Setting the flag
    // earlier would test the check before sending, not the one made during the transfer.
    std::thread productor([&] {
        while (servicio.retenidas() == 0) {
            std::this_thread::yield();
        }
        cancelar = true;
    });
    const QString e = soapError([&] { cnx.timbrarValidar(QStringLiteral("<NOMINAS/>")); });
    // The thread uses servicio and cancelar by reference, so it must end before they go. The
    // answers are let go only after the call has returned, so an answer cannot win over the
    // cancel.
    productor.join();
    servicio.libera();
    EXPECT_EQ(e, QStringLiteral("Se canceló la llamada al Sistema de Timbrado."));
}

TEST(TimbresFiscalesSoap, httpsWorksWithATrustedCertificateAndRefusesAnUntrustedOne)
{
    ServicioTimbrado::Opciones https;
    https.https = true;
    ServicioTimbrado servicio(https);
    ASSERT_TRUE(servicio.endpoint().startsWith(QStringLiteral("https://127.0.0.1:")));
    // No certificate file is given, so the service's own certificate has no known issuer. The
    // handshake fails before any HTTP is sent, hence the count of zero.
    TimbresFiscalesSoap desconfiado(servicio.endpoint(), nullptr);
    const QString e = soapError([&] { desconfiado.helloWorld(); });
    EXPECT_TRUE(e.startsWith(QStringLiteral("No se pudo verificar el certificado del Sistema de Timbrado")))
        << e.toStdString();
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("HelloWorld")), 0) << "nothing reached the service";

    testing::TempDir dir;
    dir.writeFile(QStringLiteral("ca.pem"), servicio.certificadoPem());
    TimbresFiscalesSoap confiado(servicio.endpoint(), nullptr);
    // Trust comes from naming the service's certificate as the authority; verification stays on.
    confiado.setCertificadosConfiables(dir.filePath(QStringLiteral("ca.pem")));
    servicio.programa(QStringLiteral("HelloWorld"), QStringLiteral("Hola"));
    EXPECT_EQ(confiado.helloWorld(), QStringLiteral("Hola"));
}

TEST(TimbresFiscalesSoap, theEndpointOfTheSetting)
{
    EXPECT_EQ(urlTimbres(QStringLiteral("https://t.example/")),
              QStringLiteral("https://t.example/SellarioWS/timbres.asmx"));
    // With or without the slash at the end, the result has exactly one. An empty setting stays
    // empty, which leaves the choice of a default to the client's constructor.
    EXPECT_EQ(urlTimbres(QStringLiteral("https://t.example")),
              QStringLiteral("https://t.example/SellarioWS/timbres.asmx"));
    EXPECT_EQ(urlTimbres(QString()), QString());
}

// A download into a folder of the test, with what the callback saw.
class DescargaArchivoTest : public ::testing::Test
{
protected:
    // The total and bytes read of the latest callback, and how many callbacks there were. A total
    // of 0 means the server gave no length.
    struct Visto
    {
        std::uint32_t total = 0;
        std::uint32_t leidos = 0;
        int llamadas = 0;
    };

    // Downloads the published nombre, always to the same file on disk. The callback returns false,
    // which stops the download, on the call whose number is pararTrasLlamadas: 1 stops at the
    // first. The count starts at 1, so -1 never matches and the download runs on.
    bool descarga(const QString &nombre, Visto &visto, int pararTrasLlamadas = -1)
    {
        return descargaArchivo(
            servicio.urlArchivo(nombre), destino(),
            [&visto, pararTrasLlamadas](const QString &archivo, std::uint32_t total, std::uint32_t leidos,
                                        std::uint32_t) {
                EXPECT_EQ(archivo, QStringLiteral("recibos.zip"));
                visto.total = total;
                visto.leidos = leidos;
                ++visto.llamadas;
                return visto.llamadas != pararTrasLlamadas;
            },
            QStringLiteral("recibos.zip"));
    }
    QString destino() const { return dir.filePath(QStringLiteral("recibos.zip")); }
    // Hidden files are listed too, so a partial file left behind under a dotted name would show.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    ServicioTimbrado servicio;
    testing::TempDir dir;
};

TEST_F(DescargaArchivoTest, keepsOnlyACompleteFile)
{
    QByteArray contenido;
    // The letters repeat every 26 bytes, so a block lost or out of order shows in the comparison.
    for (int i = 0; i < 100000; ++i) {
        contenido.append(char('a' + i % 26));
    }
    servicio.publicaArchivo(QStringLiteral("completo"), contenido);
    servicio.publicaArchivo(QStringLiteral("sin-longitud"), contenido, false);
    // Announces the full length but breaks off after 5000 bytes, so the client can tell that the
    // file is incomplete.
    servicio.publicaArchivo(QStringLiteral("corto"), contenido, true, 200, 5000);
    servicio.publicaArchivo(QStringLiteral("error"), QByteArrayLiteral("falla"), true, 500);

    Visto visto;
    ASSERT_TRUE(descarga(QStringLiteral("completo"), visto));
    EXPECT_EQ(dir.readFile(QStringLiteral("recibos.zip")), contenido);
    EXPECT_EQ(visto.total, 100000u);
    EXPECT_EQ(visto.leidos, 100000u);
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("recibos.zip")});

    // Without this the next check could pass on the file left by the first download.
    QFile::remove(destino());
    // The callback count must go back to zero, since the stop is decided by its number.
    visto = {};
    ASSERT_TRUE(descarga(QStringLiteral("sin-longitud"), visto));
    EXPECT_EQ(dir.readFile(QStringLiteral("recibos.zip")), contenido);
    EXPECT_EQ(visto.total, 0u) << "no Content-Length";

    const struct
    {
        const char *caso;
        const char *nombre;
        int pararTras;
    } fallos[] = {
        {"a 404", "no-existe", -1},
        {"a 500", "error", -1},
        {"a short read", "corto", -1},
        {"a cancel after the first block", "completo", 1},
    };
    for (const auto &f : fallos) {
        SCOPED_TRACE(f.caso);
        // Puts an earlier file in place on each round: a failed download must neither replace it
        // nor leave another file beside it.
        dir.writeFile(QStringLiteral("recibos.zip"), QByteArrayLiteral("el anterior"));
        visto = {};
        EXPECT_FALSE(descarga(QString::fromLatin1(f.nombre), visto, f.pararTras));
        EXPECT_EQ(dir.readFile(QStringLiteral("recibos.zip")), QByteArrayLiteral("el anterior"))
            << "the file that was there stays";
        EXPECT_EQ(archivos(), QStringList{QStringLiteral("recibos.zip")}) << "no partial file";
    }

    std::atomic<bool> cancelar = true;
    // Runs with no progress callback, so only the flag can stop it. The earlier file left by the
    // last round of the loop must survive.
    EXPECT_FALSE(descargaArchivo(servicio.urlArchivo(QStringLiteral("completo")), destino(), {},
                                 QStringLiteral("recibos.zip"), &cancelar));
    EXPECT_EQ(dir.readFile(QStringLiteral("recibos.zip")), QByteArrayLiteral("el anterior"));
}

TEST_F(DescargaArchivoTest, aServerThatCannotBeReachedOrAFileThatCannotBeWrittenRaises)
{
    servicio.publicaArchivo(QStringLiteral("completo"), QByteArrayLiteral("x"));
    // The folder does not exist. This raises, unlike a missing or incomplete file on the server,
    // which only gives false.
    EXPECT_THROW(descargaArchivo(servicio.urlArchivo(QStringLiteral("completo")),
                                 dir.filePath(QStringLiteral("no-hay/carpeta/recibos.zip")), {}, QString()),
                 Error);
    // A scheme that reads local files is refused, and the folder must still be empty afterwards.
    EXPECT_THROW(descargaArchivo(QStringLiteral("file:///etc/passwd"), destino(), {}, QString()), Error);
    EXPECT_TRUE(archivos().isEmpty());
}

} // namespace cardo
