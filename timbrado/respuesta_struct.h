#pragma once

#include "foundation/date_time.h"
#include "foundation/vela_client_data_set.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cardo {

// What the stamping service answered, as the stamping module keeps it. Copying a record copies its
// texts and numbers; its data sets and its list of log events are shared with the copy.

// The kind of transaction an answer belongs to.
enum class TipoTransaccion {
    tNoDefinida = 0,
    tTomarManifiesto = 1,
    tRegistrar = 2,
    tTomarRegimen = 3,
    tCancelarRegistro = 4,
    tTimbrar = 5,
    tCancelarTimbrado = 6,
    tTomarRecibos = 7,
    tEnviarRecibos = 8,
    tConsultarSaldo = 9,
    tcConsultarEmpleadosConciliar = 10,
    tcEmpleadosValidacionRFC = 11,
};

using DataSetCompartido = std::shared_ptr<VelaClientDataSet>;

struct Bitacora final
{
    // The number of log events, as the service sent it.
    QString cuantos;
    QString contenido;
    // One event per line.
    std::shared_ptr<QStringList> eventos = std::make_shared<QStringList>();
};

struct Resultado final
{
    QString txId;
    int txIdi = 0;
    // "2": the service failed to carry out the transaction.
    QString txStatus;
    bool errores = false;
    // ORDEN, ERRORID, NUMERO, DESCRIPCION, DETALLE
    DataSetCompartido erroresDS = std::make_shared<VelaClientDataSet>();
    // AVICTEID, TIPOAVISOCLASE, AVISORESUMEN, AVISODETALLE
    DataSetCompartido avisosInformativoErrorDS = std::make_shared<VelaClientDataSet>();
    // NUMERO, ERRORID, DESCRIPCION, DETALLE
    DataSetCompartido avisosAdvertencias = std::make_shared<VelaClientDataSet>();
    // NUMERO, NOMBRE, SELLO, FACTURAID, FACTURAUUID, CURP
    DataSetCompartido facturasDS = std::make_shared<VelaClientDataSet>();
    QString archivoUrl;
    QString archivoNombre1;
    QString archivoUrl2;
    QString archivoNombre2;
    QString contenido;
    QString saldo;
    int cancelarStatus = 0;
    int cancelarConteo = 0;
    int cancelarFacturasConteo = 0;
    QString empresaRFC;
    QString empresaRazon;
    QString empresaRegimen;
    QString empresaRegimenes;
    DataSetCompartido sinEmailDS = std::make_shared<VelaClientDataSet>();
    int recibos = 0;
    int sinEmail = 0;
    int totalNominasConciliadas = 0;
};

// The service's instruction about collecting logs.
struct RecolectorLog final
{
    bool registrar = false;
    DateTime ultimoRegistro;
};

struct RespuestaStruct final
{
    Bitacora bitacora;
    Resultado resultado;
    TipoTransaccion transaccion = TipoTransaccion::tNoDefinida;
    RecolectorLog recolector;
};

// The result of one reconciliation request: the record read from the answer, its text, the
// account's balance (STATUS_DESC, SALDO_INI, CARGOS, ABONOS, SALDO_FIN; at most one row) and its
// movements (FechaHora, Descrip, RFC, Referencia, Cargo, Abono, Saldo).
struct RespuestaConciliacionTimbradoNomina final
{
    RespuestaStruct respuesta;
    QString respuestaXML;
    DataSetCompartido saldoDS = std::make_shared<VelaClientDataSet>();
    DataSetCompartido detalleDS = std::make_shared<VelaClientDataSet>();
    bool lHayRespuesta = false;
    // Why the service did not answer.
    QString sMensaje;
};

// How the stamping module's loading of the receipt reports tells a form where each report is.
class INotificarStatusReporte
{
public:
    virtual void notificarStatusReporte(const QString &titulo, const QString &descripcion,
                                        const QString &detalle, int statusOk, bool enable) = 0;

protected:
    ~INotificarStatusReporte() = default;
};

} // namespace cardo
