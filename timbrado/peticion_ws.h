#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_params.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace cardo {

class TimbresFiscalesSoap;
class WebServiceConfig;
class VelaClientDataSet;

// What a request asks the stamping worker to do. The numbers are those of the stamping module.
enum class TipoPeticionWS {
    peticionTimbrado = 0,
    peticionCancelarTimbrado = 1,
    peticionTomarRecibosPDF = 2,
    peticionTomarRecibosXML = 3,
    peticionMergePDF = 4,
    peticionDownloadFile = 5,
    peticionCancelarTimbradoAsincrono = 6,
    peticionCancelarTimbradoAsincronoStatus = 7,
    peticionConciliacionNominaTimbrado = 8,
    peticionAplicacionConciliacionNominaTimbrado = 9,
    peticionAuditoriaConceptosTimbrado = 10,
    peticionRFCValidar = 11,
    peticionRFCEmpleados = 12,
};

// Download progress after every block: the name given by the producer, the size the server
// announced (0 when it gave none), the bytes read so far and the tick count at the start; false
// stops the download.
using ProgressCallback = std::function<bool(const QString &fileName, std::uint32_t totalSize,
                                            std::uint32_t totalRead, std::uint32_t startTime)>;
// A status text for the user, called on the worker's thread.
using ProgressPaqueteCallback = std::function<void(const QString &mensaje)>;
// Progress and result of a reconciliation, called on the producer's (main) thread with a copy of
// the parameters as they were at that step and, after a refresh, the new update data set (else
// nullptr); both live only for the call.
using ProgressConciliacionTimbradoCallback = std::function<void(
    const QString &mensaje, int avance, VelaClientDataSet *dataSetUpdate, VelaParams *params)>;

// The server operations of a payroll reconciliation, called on the worker's thread with the
// reconciliation's parameters, into which they write the server's results ("ERRORES_MENSAJE"
// among them). They touch no data set and show nothing. The booleans say whether the server did it;
// datosUpdate gives the data packet of the screen's update data set or raises its error.
struct OperacionesConciliacion final
{
    std::function<void(VelaParams &)> obtenerXMLEmpleados;
    std::function<QString(VelaParams &)> peticionConciliacionNube;
    std::function<bool(VelaParams &)> iniciarConciliacion;
    std::function<bool(VelaParams &)> aplicarConciliacion;
    std::function<bool(VelaParams &)> manejarErrorNube;
    std::function<QByteArray(VelaParams &)> datosUpdate;
};

// One job of the stamping worker: a call to the stamping service, a merge of receipt PDFs or a
// download. The producer fills it, queues it and waits for lProceso to clear; the worker clears
// sRespuesta and sError when it takes it, writes its outputs and clears lProceso last. The two
// flags are the only fields both threads touch while the worker holds the request.
struct PeticionWS final
{
    TipoPeticionWS tipoPeticion = TipoPeticionWS::peticionTimbrado;
    // The connection the worker makes for every kind but the merge and the download.
    std::shared_ptr<TimbresFiscalesSoap> cnxSoap;
    DateTime dFechaHora;
    int iEmpleado = 0;
    QString sPeticion;
    QString sRespuesta;
    QString sError;
    QString sURL;
    // Merge: the name of the merged file; download: the name passed to the progress callback.
    QString sArchivoDestino;
    // Download: the address of the file.
    QString sArchivoOrigen;
    // Download: where the file goes.
    QString sLocalFile;
    // Merge: the files, in page order.
    QStringList slGrupoPDF;
    bool lResultadoMerge = false;
    bool lResultadoDownload = false;
    // The first call of the request takes the package time-outs (WebServiceConfig): the worker
    // raises the flag of the connection it makes.
    bool lTimeoutsPaquete = false;
    std::atomic<bool> lProceso = false;
    std::atomic<bool> lCancelar = false;
    ProgressCallback aCallback;
    ProgressPaqueteCallback aCallbackMensaje;
    ProgressConciliacionTimbradoCallback aCallbackActualizacion;
    std::shared_ptr<WebServiceConfig> wsConfig;
    // Reconciliation: its parameters (the worker's own while it holds the request), its server
    // operations and, in sURL, the service's endpoint (empty: no stamping address).
    VelaParams oParamsConciliacion;
    std::shared_ptr<OperacionesConciliacion> operacionesConciliacion;
};

// Where the stamping worker writes what the server's process log should keep. Forms pass
// themselves; the two operations may do nothing.
class ILogBitacora
{
public:
    virtual void escribirBitacoraLog(const QString &mensaje) = 0;
    virtual void escribirBitacoraError(const QString &mensaje) = 0;

protected:
    ~ILogBitacora() = default;
};

// Suspends the calling thread for the given milliseconds; when cancelar is given and becomes
// true the wait ends at once. True when the whole time passed, false when the cancel ended it
// (also when it was already set).
bool esperaMilisegundos(int ms, const std::atomic<bool> *cancelar = nullptr);

} // namespace cardo
