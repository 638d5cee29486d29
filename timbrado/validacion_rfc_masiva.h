#pragma once

#include "timbrado/respuesta_struct.h"

#include <QString>

#include <functional>
#include <optional>

namespace cardo {

class ClientDataSet;
class VelaClientDataSet;
class DmTimbrado;
class ILogBitacora;
enum class TipoPeticionWS;

// The RFC elements of the rows desde to hasta - 1 of the list (its cursor moves along), back to
// back inside RFCS, each trimmed and escaped, a blank one empty; avance once per row.
QString loteRfc(ClientDataSet &empleados, int desde, int hasta, const std::function<void()> &avance);

// The first error row of an answer: its DETALLE, or its DESCRIPCION when the detail is blank.
QString primerErrorRespuesta(VelaClientDataSet &errores);

// Why an answer of the service failed: its log's events, each followed by a line break, when it
// reports errors; else its first error row (primerErrorRespuesta); nullopt when it did not fail.
std::optional<QString> fallaDeRespuesta(const RespuestaStruct &respuesta);

// A request of the service around its data: the iso-8859-1 declaration, PROCESS, the header, and
// in DATA the data without the first UTF-8 declaration and then the first plain one.
QString peticionConDatos(const QString &encabezado, const QString &datos);

// Sends a request of that kind to the service, made by construye once the service's address is
// known, and waits for the answer, at most limiteMs (0: as long as it takes; a request given up
// on is left to its worker). The answer's text, blank when none came; nullopt, with the reason in
// sError, when there is no service address or construye left a reason in sError.
std::optional<QString> enviaPeticionServicio(DmTimbrado &dm, TipoPeticionWS tipo,
                                             const std::function<QString(QString &sError)> &construye,
                                             QString &sError, ILogBitacora *forma, int limiteMs);

// The RFC check's answer: the log and outcome as the short answers have them, and in erroresDS one
// row per SALIDA/RFCS/RFC: CB_RFC (the element's text), ERROR (the attribute Valido as sent),
// DESCRIPCION (Problema), CB_NOMBRE and CB_CODIGO (of the first employee of empleados with that RFC,
// when given; its position is kept), VALIDO ("Si" only when Valido is exactly "true", else "No"). avance is
// called once per code read. An error row of the service (SALIDA/ERRORES) is no result: its detail (or
// description) joins the log's events and the answer counts as failed. A text that is not an answer raises
// its Error.
RespuestaStruct leeRespuestaRFC(const QString &respuesta, ClientDataSet *empleados,
                                const std::function<void()> &avance);

} // namespace cardo
