#pragma once

#include "timbrado/respuesta_struct.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace cardo {

class XmlNode;

// The readers of the stamping service's answers into a RespuestaStruct. An answer is
//   RESPUESTA / BITACORA (Cuantos) / EVENTO* (Orden, ID, Detalle; text)
//             / RESULTADO (TX_ID, TX_STATUS, Errores)
//             / SALIDA / ERRORES / ERROR* (Orden, ErrorID, NominaNumero, Descripcion, Detalle, URL)
//                      / ADVERTENCIAS / ADVERTENCIA* (..., Resumen, ...)
//                      / AVISOS / AVISO* (TipoAvisoID, AviCteID, TipoAvisoClase, AvisoResumen, ...)
//                      / FACTURAS (Conteo) / FACTURA* (Numero, Nombre, FacturaID, FacturaSello,
//                                                     FacturaUUID, CURP)
//                      / SALDO_ACTUAL, STATUS, CONTEO (texts), LOG (Registrar, UltimoRegistro)
//                      / ARCHIVO* (Url, Nombre) / EMAILS (Recibos, SinEmail) / SINEMAIL / NOMINA*
// A text that is not a whole, well-formed RESPUESTA document with its BITACORA, or a TX_ID that
// is not an integer, raises an Error; a record is returned only when the whole answer was read.

// The elements reached from node by a path of child names separated by "/", in document order.
std::vector<const XmlNode *> seleccionaNodos(const XmlNode *node, QStringView path);
// Their texts, joined.
QString textoNodos(const XmlNode *node, QStringView path);

// Stamping and cancellation answers.
RespuestaStruct leeRespuestaTimbrado(const QString &respuesta, bool cancelacion);
// Answers that deliver receipt files, and the short answers of the RFC validation and the audit.
RespuestaStruct leeRespuestaRecibos(const QString &respuesta, bool conEmails);
// A payroll reconciliation's answer: errors and events as the stamping answers have them, the
// outcome and the number of reconciled payrolls (SALIDA/NOMINAS/NOMINA).
RespuestaStruct leeRespuestaConciliacion(const QString &respuesta);
// Its balance (SALIDA/STATUS_DESC, SALDO_INI, CARGOS, ABONOS, SALDO_FIN; a row only when the status
// is not blank) and movements (SALIDA/MOVS/MOV) into the result's two data sets, made anew. A
// balance figure that is not an integer raises its error.
void leeSaldoMovimientos(const QString &respuesta, RespuestaConciliacionTimbradoNomina &resultado);
// Adds one package's answer to the total of a run of several packages.
void acumulaRespuesta(RespuestaStruct &total, const RespuestaStruct &paquete);
// Reads one package's stamping answer straight into the run's total: what
// acumulaRespuesta(total, leeRespuestaTimbrado(respuesta, false)) leaves in it, without making the
// package's own data sets, but a notice whose AVICTEID the total already holds is not added again.
// Answers the package's TX_STATUS. An answer the reader refuses raises its error with the total
// untouched.
QString acumulaRespuestaTimbrado(RespuestaStruct &total, const QString &respuesta);

} // namespace cardo
