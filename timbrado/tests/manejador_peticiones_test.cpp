/*
 * Checks how ManejadorPeticiones runs queued requests on a worker, from stamping and cancelling
 * calls to PDF merges, downloads and payroll reconciliation. A test scripts the answers in
 * ServicioTimbrado, fills a PeticionWS, queues it with agregarPeticionWS and reads its fields once
 * esperaPeticion reports it finished, so the request object carries input, result, error and
 * callbacks. Answers, callbacks and options are set before the request is queued, because the
 * worker may take it at once. Where timing matters, the service holds its calls (retiene, libera)
 * or EsperaGrabada holds a pause, and esperaHasta waits for that state before the test acts.
 */
#include "timbrado/manejador_peticiones.h"

#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "test_support/temp_dir.h"
#include "timbrado/pdf_merge.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/tests/pdf_recibo_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace cardo {

namespace {

using Tipo = TipoPeticionWS;

// Pauses that take no time: each one is recorded and returns at once, unless the test asks it to
// wait, as the real one would, until something wakes it.
class EsperaGrabada final : public EsperaPeticiones
{
public:
    // Runs on the worker in place of the real pause. With retener off it returns without waiting,
    // so a 60000 ms retry pause costs the test nothing.
    void espera(std::unique_lock<std::mutex> &lock, std::condition_variable &condicion, int ms,
                const std::function<bool()> &despierta) override
    {
        // Waits of 200 ms go to the base class and are not recorded, which keeps them out of the
        // list that the retry test compares with its expected pauses.
        if (ms == 200) {
            EsperaPeticiones::espera(lock, condicion, ms, despierta);
            return;
        }
        pausas.push_back(ms);
        // Set before blocking, so a test may see true just before the wait begins. A wake-up in
        // that gap is not lost, since wait checks the predicate before it sleeps.
        enPausa = true;
        if (retener) {
            // There is no time limit here: ms is ignored and only despierta turning true ends the
            // wait. A test that sets retener must therefore cancel the request or stop the
            // manager.
            condicion.wait(lock, despierta);
        }
    }
    // Written by the worker; read by the test once the request is finished.
    std::vector<int> pausas;
    // Atomic because the test polls it while the worker writes it. Nothing in this class sets it
    // back to false, so a test that waits for a second pause has to clear it first.
    std::atomic<bool> enPausa = false;
    // A plain bool read by the worker, so it is set before the object is handed to a manager.
    bool retener = false;
};

// Builds a request that is ready to queue. The shared pointer matters: the test and the worker
// both hold the request, and either may be the last to let it go.
std::shared_ptr<PeticionWS> peticion(Tipo tipo, const QString &url,
                                     const QString &texto = QStringLiteral("<PROCESS/>"))
{
    auto p = std::make_shared<PeticionWS>();
    p->tipoPeticion = tipo;
    p->sURL = url;
    p->sPeticion = texto;
    // Marks the request as pending from the start; the queue order test reads it as still true on
    // a request that is waiting its turn.
    p->lProceso = true;
    return p;
}

// A scripted answer with only the failure text set; its texto stays at the default.
ServicioTimbrado::Respuesta falla(const QString &texto)
{
    ServicioTimbrado::Respuesta r;
    r.falla = texto;
    return r;
}

// A well-formed answer without events or errors, told apart by its number: respuestaTx(101) gives
// TX_ID="101", so a test can tell which answer reached which request.
QString respuestaTx(int tx)
{
    return QStringLiteral(
               "<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" Errores=\"false\"/></RESPUESTA>")
        .arg(tx);
}

// Polls until the condition holds, processing the main thread's events meanwhile so that work
// queued to that thread can run. It has no time limit, so the condition must be one that is sure
// to come true.
void esperaHasta(const std::function<bool()> &condicion)
{
    while (!condicion()) {
        QCoreApplication::processEvents();
        std::this_thread::yield();
    }
}

} // namespace

// Sends one request of each listed kind through the same manager and checks both ends: the
// operation and parameter the service received, and the answer stored in the request.
TEST(ManejadorPeticiones, everySoapKindAnswersIntoItsRequest)
{
    // Declared before the manager, so it is destroyed after it and is still there while the
    // manager shuts down.
    ServicioTimbrado servicio;
    ManejadorPeticiones manejador(nullptr);
    const struct
    {
        Tipo tipo;
        const char *operacion;
    } casos[] = {
        {Tipo::peticionTimbrado, "TimbrarValidar"},
        {Tipo::peticionCancelarTimbrado, "CancelarTimbre"},
        {Tipo::peticionTomarRecibosPDF, "PeriodoGetRecibosImpresos"},
        {Tipo::peticionTomarRecibosXML, "PeriodoGetRecibosXML"},
        {Tipo::peticionCancelarTimbradoAsincrono, "CancelarTimbreInit"},
        {Tipo::peticionCancelarTimbradoAsincronoStatus, "CancelarTimbreStatus"},
        {Tipo::peticionAuditoriaConceptosTimbrado, "AuditarConceptosCARDO"},
        {Tipo::peticionRFCValidar, "RFCValidar"},
        {Tipo::peticionRFCEmpleados, "RFCValidar"},
    };
    // Each turn uses a new number, 101 for the first kind up to 109 for the last, in both the
    // request and the answer. A value left over from an earlier turn would fail the comparison.
    int tx = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        const QString operacion = QString::fromLatin1(c.operacion);
        servicio.programa(operacion, respuestaTx(++tx));
        auto p = peticion(c.tipo, servicio.endpoint(), QStringLiteral("<PROCESS>%1</PROCESS>").arg(tx));
        // Both fields start with old text, so the checks below also prove that a successful call
        // replaces the answer and clears the error.
        p->sRespuesta = QStringLiteral("anterior");
        p->sError = QStringLiteral("anterior");
        manejador.agregarPeticionWS(p);
        ASSERT_TRUE(esperaPeticion(manejador, *p));
        EXPECT_EQ(p->sError, QString());
        EXPECT_EQ(p->sRespuesta, respuestaTx(tx));
        EXPECT_EQ(leeRespuestaTimbrado(p->sRespuesta, false).resultado.txIdi, tx);
        // The last entry belongs to this turn because each request is finished before the next is
        // queued.
        const ServicioTimbrado::Peticion enviada = servicio.peticiones().back();
        EXPECT_EQ(enviada.operacion, operacion);
        ASSERT_EQ(enviada.parametros.size(), 1u);
        EXPECT_EQ(enviada.parametros[0].second, QStringLiteral("<PROCESS>%1</PROCESS>").arg(tx));
    }
}

// Queues two merges and a download on one manager. None of them carries a service endpoint; the
// download takes its address from sArchivoOrigen.
TEST(ManejadorPeticiones, mergesAndDownloadsWithoutTheService)
{
    testing::TempDir dir;
    ServicioTimbrado servicio;
    ManejadorPeticiones manejador(nullptr);
    QStringList pdfs;
    for (const char *nombre : {"r1.pdf", "r2.pdf"}) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testing::pdfReciboPrueba(QString::fromLatin1(nombre)));
        pdfs << ruta;
    }
    auto une = peticion(Tipo::peticionMergePDF, QString());
    une->slGrupoPDF = pdfs;
    // This folder does not exist in the test. Only the file name is expected to count: the result
    // is looked for as Recibos.pdf in the folder of the first source file.
    une->sArchivoDestino = QStringLiteral("/otra/carpeta/Recibos.pdf");
    manejador.agregarPeticionWS(une);
    // slGrupoPDF is left empty, which must end in an error text and not in an empty PDF.
    auto vacia = peticion(Tipo::peticionMergePDF, QString());
    manejador.agregarPeticionWS(vacia);
    servicio.publicaArchivo(QStringLiteral("recibos.zip"), QByteArray(5000, 'z'));
    auto baja = peticion(Tipo::peticionDownloadFile, QString());
    baja->sArchivoOrigen = servicio.urlArchivo(QStringLiteral("recibos.zip"));
    baja->sLocalFile = dir.filePath(QStringLiteral("bajado.zip"));
    // The name the progress callback is expected to report, separate from sLocalFile, the path
    // where the bytes are written.
    baja->sArchivoDestino = QStringLiteral("recibos.zip");
    QStringList nombres;
    baja->aCallback = [&nombres](const QString &nombre, std::uint32_t, std::uint32_t, std::uint32_t) {
        nombres << nombre;
        return true;
    };
    manejador.agregarPeticionWS(baja);
    // Waiting for the last request is enough: one manager runs its queue in order, so both merges
    // have ended by then.
    ASSERT_TRUE(esperaPeticion(manejador, *baja));

    EXPECT_TRUE(une->lResultadoMerge) << une->sError.toStdString();
    // Two pages in the result, from two source receipts, show that neither was dropped.
    EXPECT_EQ(paginasPDF(dir.filePath(QStringLiteral("Recibos.pdf"))), 2) << "next to the first file";
    EXPECT_FALSE(vacia->lResultadoMerge);
    // The connectivity prefix is part of the text even for this local failure, so it does not
    // prove that a call was made.
    EXPECT_EQ(vacia->sError, kSinConectividadTimbrado + QStringLiteral("No hay archivos PDF que unir."));
    EXPECT_TRUE(baja->lResultadoDownload);
    EXPECT_EQ(QFileInfo(baja->sLocalFile).size(), 5000);
    ASSERT_FALSE(nombres.isEmpty());
    EXPECT_EQ(nombres.front(), QStringLiteral("recibos.zip"));
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 0);
}

// Holds the service so that the queue can be looked at while calls are in flight: requests of one
// manager run one by one, while two managers run side by side.
TEST(ManejadorPeticiones, runsOneManagersRequestsInQueueOrderAndTwoManagersNeverCross)
{
    ServicioTimbrado servicio;
    // Two answers for the same operation are handed out in the order they were programmed, so
    // numbers 1 and 2 show which request was sent first.
    servicio.programa(QStringLiteral("CancelarTimbre"), respuestaTx(1));
    servicio.programa(QStringLiteral("CancelarTimbre"), respuestaTx(2));
    servicio.programa(QStringLiteral("PeriodoGetRecibosXML"), respuestaTx(3));
    servicio.retiene();
    ManejadorPeticiones uno(nullptr);
    ManejadorPeticiones otro(nullptr);
    auto primera = peticion(Tipo::peticionCancelarTimbrado, servicio.endpoint(), QStringLiteral("<P>1</P>"));
    auto segunda = peticion(Tipo::peticionCancelarTimbrado, servicio.endpoint(), QStringLiteral("<P>2</P>"));
    auto ajena = peticion(Tipo::peticionTomarRecibosXML, servicio.endpoint(), QStringLiteral("<P>3</P>"));
    uno.agregarPeticionWS(primera);
    uno.agregarPeticionWS(segunda);
    otro.agregarPeticionWS(ajena);
    // Two held calls means one from each manager. Had uno sent both of its requests there would be
    // three, and the count of CancelarTimbre below would be 2.
    esperaHasta([&] { return servicio.retenidas() == 2; });
    EXPECT_TRUE(segunda->lProceso);
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("CancelarTimbre")), 1)
        << "the second waits for the first";
    servicio.libera();
    // The later request is awaited first on purpose; the earlier one must already be finished, so
    // its own wait has nothing left to do.
    ASSERT_TRUE(esperaPeticion(uno, *segunda));
    ASSERT_TRUE(esperaPeticion(uno, *primera));
    ASSERT_TRUE(esperaPeticion(otro, *ajena));
    EXPECT_EQ(primera->sRespuesta, respuestaTx(1));
    EXPECT_EQ(segunda->sRespuesta, respuestaTx(2));
    EXPECT_EQ(ajena->sRespuesta, respuestaTx(3));
    // The answers alone would not show the order of sending, so the parameters the service
    // recorded are compared as well.
    QStringList cancelaciones;
    for (const ServicioTimbrado::Peticion &p : servicio.peticiones()) {
        if (p.operacion == QLatin1String("CancelarTimbre")) {
            cancelaciones << p.parametros[0].second;
        }
    }
    EXPECT_EQ(cancelaciones, (QStringList{QStringLiteral("<P>1</P>"), QStringLiteral("<P>2</P>")}));
}

// Covers three ways to end without a result: the service reports a failure, it answers with no
// text, or the request is refused because of its address.
TEST(ManejadorPeticiones, aFailingCallEndsWithTheConnectivityTextAndItsMessage)
{
    ServicioTimbrado servicio;
    servicio.programa(QStringLiteral("CancelarTimbre"), falla(QStringLiteral("Servicio caído")));
    servicio.programa(QStringLiteral("RFCValidar"), QString());
    ManejadorPeticiones manejador(nullptr);
    auto p = peticion(Tipo::peticionCancelarTimbrado, servicio.endpoint());
    auto vacia = peticion(Tipo::peticionRFCValidar, servicio.endpoint());
    // Uses plain http towards a host other than the test service, and is expected to end with an
    // error that names the address.
    auto lejana = peticion(Tipo::peticionRFCValidar,
                           QStringLiteral("http://timbrado.example.mx/SellarioWS/timbres.asmx"));
    manejador.agregarPeticionWS(p);
    manejador.agregarPeticionWS(vacia);
    manejador.agregarPeticionWS(lejana);
    ASSERT_TRUE(esperaPeticion(manejador, *lejana));
    // A failed call leaves the answer empty and puts the service's own message after the
    // connectivity prefix in sError.
    EXPECT_EQ(p->sRespuesta, QString());
    EXPECT_TRUE(p->sError.startsWith(kSinConectividadTimbrado)) << p->sError.toStdString();
    EXPECT_TRUE(p->sError.contains(QStringLiteral("Servicio caído"))) << p->sError.toStdString();
    // No connectivity prefix here, unlike the other two: the service was reached and did reply,
    // only without content.
    EXPECT_EQ(vacia->sError, QStringLiteral("El Sistema de Timbrado no envió respuesta."))
        << "an empty answer is never taken for a result";
    EXPECT_EQ(lejana->sError,
              kSinConectividadTimbrado + QStringLiteral("El Sistema de Timbrado debe usarse por https: "
                                                        "http://timbrado.example.mx/SellarioWS/timbres.asmx"))
        << "the account's password never travels in the clear to another machine";
}

TEST(ManejadorPeticiones, aStopAbortsTheCallWaitingOnTheService)
{
    ServicioTimbrado servicio;
    servicio.retiene();
    ManejadorPeticiones manejador(nullptr);
    auto p = peticion(Tipo::peticionRFCValidar, servicio.endpoint());
    manejador.agregarPeticionWS(p);
    // Makes sure that stop meets a call already in flight and not a request still in the queue.
    esperaHasta([&] { return servicio.retenidas() == 1; });
    manejador.stop();
    ASSERT_TRUE(esperaPeticion(manejador, *p));
    EXPECT_EQ(p->sRespuesta, QString());
    EXPECT_EQ(p->sError,
              kSinConectividadTimbrado + QStringLiteral("Se canceló la llamada al Sistema de Timbrado."));
    // Released only after the checks, so the request cannot have ended through an answer from the
    // service.
    servicio.libera();
}

// A stamping package is sent once with TimbrarValidar. If that fails, up to intentos further sends
// use Timbrar, each after one pause of esperaMs, until one brings an answer.
TEST(ManejadorPeticiones, retriesAStampingPackageWithTimbrarAfterEachPause)
{
    const ServicioTimbrado::Respuesta kFalla1 = falla(QStringLiteral("f1"));
    const ServicioTimbrado::Respuesta kFalla2 = falla(QStringLiteral("f2"));
    // Neither texto nor falla is set, so this stands for a reply without content; the sequence
    // must treat it as a reason to go on retrying.
    ServicioTimbrado::Respuesta vacia;
    ServicioTimbrado::Respuesta buena;
    buena.texto = respuestaTx(9);
    const QString reintento = QStringLiteral("Reintento de timbrado %1 en 60 segundos...");
    const QString enviando = QStringLiteral("Enviando Recibos...");
    const struct
    {
        const char *caso;
        // An upper limit, not a fixed count: the second row allows 5 retries but stops after 3,
        // when the good answer arrives.
        int intentos;
        std::vector<ServicioTimbrado::Respuesta> timbrar;
        bool cancelada;
        QString respuesta;
        // The last failure text seen. In the second row it stays f1 next to a good answer, because
        // neither the empty reply nor the success replaces it; a filled sError alone therefore
        // does not mean that the package failed.
        QString error;
        // Each retry gives two texts and the sequence one more "Enviando Recibos...", so 3 retries
        // make 3 + 3 + 1 = 7 messages. A request cancelled before sending gives none.
        QStringList mensajes;
        int llamadasTimbrar;
    } casos[] = {
        {"sin reintentos",
         0,
         {},
         false,
         QString(),
         kSinConectividadTimbrado + QStringLiteral("f0"),
         {enviando},
         0},
        {"una falla y una respuesta vacía antes de la buena",
         5,
         {kFalla1, vacia, buena},
         false,
         respuestaTx(9),
         kSinConectividadTimbrado + QStringLiteral("f1"),
         {reintento.arg(1), enviando, reintento.arg(2), enviando, reintento.arg(3), enviando, enviando},
         3},
        {"todas fallan",
         2,
         {kFalla1, kFalla2},
         false,
         QString(),
         kSinConectividadTimbrado + QStringLiteral("f2"),
         {reintento.arg(1), enviando, reintento.arg(2), enviando, enviando},
         2},
        {"cancelada antes de enviar", 3, {}, true, QString(), QString(), {}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new service for each row, so its call counts start at zero and no unused answer
        // carries over.
        ServicioTimbrado servicio;
        servicio.programa(QStringLiteral("TimbrarValidar"), falla(QStringLiteral("f0")));
        for (const ServicioTimbrado::Respuesta &r : c.timbrar) {
            servicio.programa(QStringLiteral("Timbrar"), r);
        }
        auto espera = std::make_shared<EsperaGrabada>();
        OpcionesPeticiones opciones;
        opciones.intentos = c.intentos;
        // The notice shows this in seconds: 60000 ms appears as "60 segundos".
        opciones.esperaMs = 60000;
        // Three different values, so the check on the last call can tell how they combine: connect
        // stays 1000, while send and receive are added, 2000 + 3000 = 5000.
        opciones.timeouts = {.connect = 1000, .send = 2000, .receive = 3000};
        opciones.espera = espera;
        ManejadorPeticiones manejador(nullptr, opciones);
        auto p = peticion(Tipo::peticionTimbrado, servicio.endpoint());
        // Set before queueing, so the worker finds the request cancelled when it takes it and
        // sends nothing, not even TimbrarValidar.
        p->lCancelar = c.cancelada;
        QStringList mensajes;
        p->aCallbackMensaje = [&mensajes](const QString &m) { mensajes << m; };
        manejador.agregarPeticionWS(p);
        ASSERT_TRUE(esperaPeticion(manejador, *p));
        EXPECT_EQ(p->sRespuesta, c.respuesta);
        EXPECT_EQ(p->sError, c.error);
        EXPECT_EQ(mensajes, c.mensajes);
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), c.cancelada ? 0 : 1);
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("Timbrar")), c.llamadasTimbrar);
        // One recorded pause for each Timbrar call: two retries must give exactly {60000, 60000},
        // with no pause after the last one.
        EXPECT_EQ(espera->pausas, std::vector<int>(std::size_t(c.llamadasTimbrar), 60000));
        // With at least one retry the last call on the connection was a Timbrar, so its time-outs
        // are the ones read here.
        if (c.llamadasTimbrar > 0) {
            EXPECT_EQ(p->cnxSoap->timeoutsUltimaLlamada(), (TimeoutsLlamada{1000, 5000}))
                << "each retry goes with the package time-outs";
        }
    }
}

// Stops a retry sequence in mid-pause, first by cancelling the request and then by stopping the
// manager, and checks that no Timbrar follows in either case.
TEST(ManejadorPeticiones, aCancelDuringARetryPauseEndsTheSequenceAndTheWorker)
{
    ServicioTimbrado servicio;
    servicio.programa(QStringLiteral("TimbrarValidar"), falla(QStringLiteral("f0")));
    auto espera = std::make_shared<EsperaGrabada>();
    espera->retener = true;
    OpcionesPeticiones opciones;
    opciones.intentos = 5;
    opciones.esperaMs = 60000;
    opciones.espera = espera;
    // Taken before the manager exists and compared after it is gone. The count is shared by all
    // managers, so the difference is what matters, not the value.
    const int vivos = ManejadorPeticiones::trabajadoresVivos();
    {
        ManejadorPeticiones manejador(nullptr, opciones);
        auto p = peticion(Tipo::peticionTimbrado, servicio.endpoint());
        QStringList mensajes;
        p->aCallbackMensaje = [&mensajes](const QString &m) { mensajes << m; };
        manejador.agregarPeticionWS(p);
        // The cancel has to arrive while the worker is inside the pause; sooner, it would test the
        // check made before sending.
        esperaHasta([&] { return espera->enPausa.load(); });
        manejador.cancela(*p);
        ASSERT_TRUE(esperaPeticion(manejador, *p));
        // The sending text still appears once after the cancelled pause, though no Timbrar is
        // sent, so this text is not proof of a call.
        EXPECT_EQ(mensajes, (QStringList{QStringLiteral("Reintento de timbrado 1 en 60 segundos..."),
                                         QStringLiteral("Enviando Recibos...")}));
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("Timbrar")), 0);
        // Cancelling adds no text of its own: the failure that led to the retry remains.
        EXPECT_EQ(p->sError, kSinConectividadTimbrado + QStringLiteral("f0"));

        // A stop wakes a pause as well.
        auto otra = peticion(Tipo::peticionTimbrado, servicio.endpoint());
        // The first f0 was used up by the first request, so this one needs its own failure to
        // reach a pause.
        servicio.programa(QStringLiteral("TimbrarValidar"), falla(QStringLiteral("f0")));
        // Still true from the first pause. Without this reset the wait below would return at once
        // and the stop could come before the second pause.
        espera->enPausa = false;
        manejador.agregarPeticionWS(otra);
        esperaHasta([&] { return espera->enPausa.load(); });
        manejador.stop();
        ASSERT_TRUE(esperaPeticion(manejador, *otra));
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("Timbrar")), 0);
    }
    EXPECT_EQ(ManejadorPeticiones::trabajadoresVivos(), vivos) << "nothing left running";
}

// Follows the ownership of a request whose caller gives up: the test drops it and the manager is
// destroyed while the service still holds the call.
TEST(ManejadorPeticiones, anAbandonedRequestIsFinishedAndFreedByItsWorker)
{
    ServicioTimbrado servicio;
    servicio.retiene();
    const int vivos = ManejadorPeticiones::trabajadoresVivos();
    // A weak pointer watches the request without keeping it alive; it expires when the last real
    // owner lets go.
    std::weak_ptr<PeticionWS> abandonada;
    {
        // Held by pointer so that the manager can be destroyed at a chosen moment, with the call
        // still in flight.
        auto manejador = std::make_unique<ManejadorPeticiones>(nullptr);
        auto p = peticion(Tipo::peticionRFCValidar, servicio.endpoint());
        abandonada = p;
        manejador->agregarPeticionWS(p);
        esperaHasta([&] { return servicio.retenidas() == 1; });
        // The short limit runs out because the service holds the call. The wait then returns false
        // and leaves the request marked as cancelled.
        EXPECT_FALSE(esperaPeticion(*manejador, *p, 1));
        EXPECT_TRUE(p->lCancelar);
        // The destructor returns while the call is still held, so it does not wait for a busy
        // worker to finish.
        manejador.reset();
    }
    EXPECT_FALSE(abandonada.expired()) << "the worker still holds it";
    servicio.libera();
    // Once the call is released, two things must follow: the request is freed and the worker count
    // returns to its starting value. They may happen a moment apart, so both are polled together.
    esperaHasta([&] { return abandonada.expired() && ManejadorPeticiones::trabajadoresVivos() == vivos; });
}

// A manager starts one worker in its constructor. Both counts are read directly, without polling,
// so an idle worker must be gone by the time the destructor returns.
TEST(ManejadorPeticiones, anIdleManagerEndsAtOnce)
{
    const int vivos = ManejadorPeticiones::trabajadoresVivos();
    {
        ManejadorPeticiones manejador(nullptr);
        EXPECT_EQ(ManejadorPeticiones::trabajadoresVivos(), vivos + 1);
    }
    EXPECT_EQ(ManejadorPeticiones::trabajadoresVivos(), vivos);
}

} // namespace cardo

namespace cardo {

namespace {

// The server operations of a reconciliation as a test gives them: each records its call and the
// thread it ran on, and answers as asked.
struct ConciliacionGuion
{
    // The value the start operation returns. Like aplica it is copied when operaciones() is
    // called, so later changes have no effect; manejaError, erroresMensaje and falloDatos are read
    // at each call.
    bool inicia = true;
    bool aplica = true;
    bool manejaError = true;
    QString erroresMensaje;
    bool falloDatos = false;
    // Written by the worker; read once the request is finished.
    QStringList llamadas;
    // Once true it stays true, so a single operation on the main thread is enough to fail the
    // check.
    bool enHiloPrincipal = false;

    // Builds the operations as lambdas that keep a pointer to this object, so it must outlive each
    // request that uses them.
    std::shared_ptr<OperacionesConciliacion> operaciones()
    {
        auto op = std::make_shared<OperacionesConciliacion>();
        const auto anota = [this](const QString &llamada) {
            llamadas << llamada;
            enHiloPrincipal =
                enHiloPrincipal || QThread::currentThread() == QCoreApplication::instance()->thread();
        };
        op->obtenerXMLEmpleados = [anota](VelaParams &) { anota(QStringLiteral("empleados")); };
        op->peticionConciliacionNube = [anota](VelaParams &) {
            anota(QStringLiteral("petición"));
            return QStringLiteral("<PROCESS><DATA/></PROCESS>");
        };
        // Makes the start and apply operations, which differ only in the name they record and the
        // result they return. The message parameter is added even when it is empty.
        const auto resultado = [this, anota](const char *nombre, bool ok) {
            return [this, anota, nombre, ok](VelaParams &params) {
                anota(QString::fromLatin1(nombre));
                params.addString(QStringLiteral("ERRORES_MENSAJE"), erroresMensaje);
                return ok;
            };
        };
        op->iniciarConciliacion = resultado("inicia", inicia);
        op->aplicarConciliacion = resultado("aplica", aplica);
        // Records the code it was given, so the expected call list shows which error was raised:
        // "error 55" for a row with ErrorID 55, "error 81012" when no payroll came back.
        op->manejarErrorNube = [this, anota](VelaParams &params) {
            anota(QStringLiteral("error ") +
                  params.at(params.indexOf(QStringLiteral("CodigoError"))).value.toString());
            params.addString(QStringLiteral("ERRORES_MENSAJE"), erroresMensaje);
            return manejaError;
        };
        op->datosUpdate = [this, anota](VelaParams &) -> QByteArray {
            // Recorded before the throw, so a failing refresh still shows "datos" among the calls.
            anota(QStringLiteral("datos"));
            if (falloDatos) {
                throw Error(QStringLiteral("No se leyeron los periodos"));
            }
            VelaClientDataSet ds;
            ds.addFieldDef({.name = QStringLiteral("PE_NUMERO"), .type = FieldType::Integer});
            ds.createDataSet();
            // Two rows, numbered 1 and 2. Their count is the "2" that ends the last notice when
            // the refreshed data reaches the callback.
            ds.appendRecords(2, [&ds](qsizetype i, bool) { ds.fieldAt(0).setAsInteger(int(i) + 1); });
            return ds.data();
        };
        return op;
    }
};

} // namespace

// Runs each row as a full reconciliation or application, comparing the notices sent to the screen,
// the order of the server operations, the thread each ran on and the final error parameter.
TEST(ManejadorPeticiones, reconcilesAndAppliesThroughTheServerOperationsWithProgressOnTheMainThread)
{
    ServicioTimbrado servicio;
    const QString op = QStringLiteral("ConciliarNominas");
    // Puts an XML declaration before the answer so that the first row can check that it is removed
    // before the XML is kept.
    const auto answer = [](const char *cuerpo) {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><RESPUESTA>%1</RESPUESTA>")
            .arg(QString::fromUtf8(cuerpo));
    };
    const struct
    {
        const char *caso;
        Tipo tipo;
        // Empty for the application rows, which use only the server operations and make no call to
        // the service.
        std::optional<ServicioTimbrado::Respuesta> guion;
        std::function<void(ConciliacionGuion &)> prepara;
        // Expected notices joined by ";", each as message|progress|rows, with "-" when no data set
        // is passed. In the first row "Conciliación terminada.|100|2" means finished, 100 percent,
        // two refreshed records.
        const char *avisos;
        // The path taken. An answer with payrolls leads to "inicia", one without them or with an
        // error row to "error", and one with service events to neither. The refresh "datos"
        // follows unless the start was refused or the call itself failed.
        const char *llamadas;
        // After "error" this depends on what that operation returned: true ends without error,
        // false with one, and the data is refreshed in both cases.
        bool error;
    } casos[] = {
        {"two payrolls reconciled", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{
             .texto = answer("<BITACORA/><SALIDA><NOMINAS><NOMINA/><NOMINA/></NOMINAS></SALIDA>")},
         [](ConciliacionGuion &) {},
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;"
         "Conciliando periodo de nómina...|80|-;Conciliación terminada.|100|2",
         "empleados,petición,inicia,datos", false},
        {"the server's own message", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.texto =
                                         answer("<BITACORA/><SALIDA><NOMINAS><NOMINA/></NOMINAS></SALIDA>")},
         [](ConciliacionGuion &g) { g.erroresMensaje = QStringLiteral("3 periodos conciliados"); },
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;"
         "Conciliando periodo de nómina...|80|-;3 periodos conciliados|100|2",
         "empleados,petición,inicia,datos", false},
        {"no payroll reconciled", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.texto = answer("<BITACORA/><SALIDA/>")}, [](ConciliacionGuion &) {},
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;"
         "Conciliando periodo de nómina...|80|-;Conciliación terminada.|100|2",
         "empleados,petición,error 81012,datos", false},
        {"the start refused", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.texto =
                                         answer("<BITACORA/><SALIDA><NOMINAS><NOMINA/></NOMINAS></SALIDA>")},
         [](ConciliacionGuion &g) {
             // A refused start ends the run: its message becomes the last notice, no refresh is
             // made and the data set is null.
             g.inicia = false;
             g.erroresMensaje = QStringLiteral("Periodo cerrado");
         },
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;"
         "Conciliando periodo de nómina...|80|-;Periodo cerrado|100|-",
         "empleados,petición,inicia", true},
        {"the refresh failing", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.texto =
                                         answer("<BITACORA/><SALIDA><NOMINAS><NOMINA/></NOMINAS></SALIDA>")},
         [](ConciliacionGuion &g) { g.falloDatos = true; },
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;"
         "Conciliando periodo de nómina...|80|-;No se leyeron los periodos|100|-",
         "empleados,petición,inicia,datos", true},
        {"the service's events", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{
             .texto = answer("<BITACORA Cuantos=\"1\"><EVENTO>Sin saldo</EVENTO></BITACORA>"
                             "<RESULTADO TX_ID=\"1\" Errores=\"true\"/>")},
         [](ConciliacionGuion &) {},
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;Sin saldo\r\n|100|-",
         "empleados,petición", true},
        {"an error row", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.texto = answer("<BITACORA/><SALIDA><ERRORES><ERROR ErrorID=\"55\" "
                                                     "Descripcion=\"d\" Detalle=\" \"/></ERRORES></SALIDA>")},
         [](ConciliacionGuion &g) { g.manejaError = false; },
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;|100|2",
         "empleados,petición,error 55,datos", true},
        {"a failing call", Tipo::peticionConciliacionNominaTimbrado,
         ServicioTimbrado::Respuesta{.falla = QStringLiteral("Caído")}, [](ConciliacionGuion &) {},
         "Generando petción XMl...|30|-;Envio de petición sistema de timbrado...|60|-;No hay conectividad "
         "con el "
         "Servidor de Timbrado \r\nVerifique conectividad hacia el Internet, contacte a su administrador de "
         "sistemas.|100|-",
         "empleados,petición", true},
        {"applied", Tipo::peticionAplicacionConciliacionNominaTimbrado, std::nullopt,
         [](ConciliacionGuion &) {},
         "Aplicando conciliación...|40|-;Aplicación de conciliación terminada.|100|2", "aplica,datos", false},
        {"the application refused", Tipo::peticionAplicacionConciliacionNominaTimbrado, std::nullopt,
         [](ConciliacionGuion &g) {
             // The same holds for the application: the refusal text is the last notice and "datos"
             // is never called.
             g.aplica = false;
             g.erroresMensaje = QStringLiteral("Sin permiso");
         },
         "Aplicando conciliación...|40|-;Sin permiso|100|-", "aplica", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ConciliacionGuion guion;
        // Must run before operaciones() below, because inicia and aplica are copied there.
        c.prepara(guion);
        if (c.guion) {
            servicio.programa(op, *c.guion);
        }
        // The service is shared by all rows, so its count keeps growing; only the difference after
        // this point belongs to the row.
        const int enviadas = servicio.cuentaPeticiones(op);
        ManejadorPeticiones manejador(nullptr);
        auto p = peticion(c.tipo, servicio.endpoint());
        p->operacionesConciliacion = guion.operaciones();
        // A marker value: the callback looks for the 7 in each notice, which shows that the
        // caller's parameters travel through the whole run.
        p->oParamsConciliacion.addInteger(QStringLiteral("RSocial"), 7);
        QStringList avisos;
        bool fueraDelPrincipal = false;
        // Captures locals by reference, which holds because the request is awaited before they go
        // out of scope.
        p->aCallbackActualizacion = [&](const QString &mensaje, int avance, VelaClientDataSet *datos,
                                        VelaParams *params) {
            fueraDelPrincipal =
                fueraDelPrincipal || QThread::currentThread() != QCoreApplication::instance()->thread();
            EXPECT_EQ(params->at(params->indexOf(QStringLiteral("RSocial"))).value.toInt(), 7);
            avisos << QStringLiteral("%1|%2|%3")
                          .arg(mensaje)
                          .arg(avance)
                          .arg(datos == nullptr ? QStringLiteral("-")
                                                : QString::number(datos->recordCount()));
        };
        manejador.agregarPeticionWS(p);
        ASSERT_TRUE(esperaPeticion(manejador, *p));
        EXPECT_EQ(avisos.join(u';'), QString::fromUtf8(c.avisos));
        EXPECT_EQ(guion.llamadas.join(u','), QString::fromUtf8(c.llamadas));
        EXPECT_FALSE(guion.enHiloPrincipal) << "the server operations run on the worker";
        EXPECT_FALSE(fueraDelPrincipal) << "the progress reaches the screen on its own thread";
        const VelaParams &params = p->oParamsConciliacion;
        EXPECT_EQ(params.at(params.indexOf(QStringLiteral("ERROR_CONCILIACION"))).value.toBool(), c.error);
        EXPECT_EQ(p->sError, QString()) << "a reconciliation's failures go to its parameters";
        EXPECT_EQ(servicio.cuentaPeticiones(op) - enviadas,
                  c.tipo == Tipo::peticionConciliacionNominaTimbrado ? 1 : 0);
        // Turned into a std::string so that the text is compared; with two char pointers == would
        // compare addresses.
        if (std::string(c.caso) == "two payrolls reconciled") {
            const QString xml =
                params.at(params.indexOf(QStringLiteral("XML_CONCILIACION_NUBE"))).value.toString();
            EXPECT_TRUE(xml.startsWith(QStringLiteral("<RESPUESTA>"))) << "the declaration taken out";
        }
    }

    // Cancelled before it starts: one notice, nothing sent, no operation called.
    for (const auto &[tipo, aviso] :
         {std::pair{Tipo::peticionConciliacionNominaTimbrado, "Cancelando conciliación...|0"},
          std::pair{Tipo::peticionAplicacionConciliacionNominaTimbrado,
                    "Cancelando aplicación de conciliación...|0"}}) {
        // Left at its defaults, since no operation should be reached and its call list has to stay
        // empty.
        ConciliacionGuion guion;
        const int enviadas = servicio.cuentaPeticiones(op);
        ManejadorPeticiones manejador(nullptr);
        auto p = peticion(tipo, servicio.endpoint());
        p->operacionesConciliacion = guion.operaciones();
        // Set before queueing, so the worker sees the cancel when it takes the request; the only
        // notice has progress 0.
        p->lCancelar = true;
        QStringList avisos;
        p->aCallbackActualizacion = [&avisos](const QString &mensaje, int avance, VelaClientDataSet *,
                                              VelaParams *) {
            avisos << QStringLiteral("%1|%2").arg(mensaje).arg(avance);
        };
        manejador.agregarPeticionWS(p);
        ASSERT_TRUE(esperaPeticion(manejador, *p));
        EXPECT_EQ(avisos.join(u';'), QString::fromUtf8(aviso));
        EXPECT_TRUE(guion.llamadas.isEmpty());
        EXPECT_EQ(servicio.cuentaPeticiones(op), enviadas);
    }
}

} // namespace cardo
