/*
 * Takes a payroll period through stamping: runs the XML reports into data sets, builds request
 * packets from those rows, starts the stamping process and sets employee statuses on the server.
 * getRecibosDataSet fills the receipt data sets that getRecibosList and setEstatusEmpleadoNomina
 * read later, so it has to run before them. The methods share m_parametros and write over each
 * other's values in it, while timbradoPruebas changes the employee filter, the statuses and the
 * data sets used. The report and packet steps show an Error and return false or an empty list;
 * timbrarNomina and setEstatusEmpleadoNomina let it reach their caller.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_tools.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/paquetes_timbrado.h"
#include "timbrado/reportes_xml.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"

#include <QScopeGuard>

#include <algorithm>

namespace cardo {

namespace {

// Packet size used when the context gives no registry to read it from.
constexpr int kPaqueteTimbradoDefault = 100;
constexpr int kCamposPeriodoTimbrado = 9;

const QString kTituloExportacionRecibos = QStringLiteral("Exportación de Recibos");

void avisaErrorTimbrado(const QString &titulo, const QString &texto)
{
    // With no current dialogs object the message is dropped, so callers also report the failure
    // through their return value.
    if (DataSetDialogs *cajas = DataSetDialogs::current()) {
        cajas->dialogoError(titulo, texto);
    }
}

// A parameter that is missing, null or empty gives nullopt in all three cases, so callers test
// only for presence.
std::optional<OleVariant> parametro(const VelaParams &params, const QString &nombre)
{
    const int i = params.indexOf(nombre);
    if (i < 0 || params.at(i).value.isNull() || params.at(i).value.isEmpty()) {
        return std::nullopt;
    }
    return params.at(i).value;
}

// One of the stamping reports and where its result goes.
struct PasoReporteTimbrado
{
    // The report's name serves three ends: it is the key codigoReportePorNombre looks up, the
    // title of the dialogs and the title of the progress notices.
    const char16_t *reporte;
    const char *dataSet;
    // The word of its messages ("Tiempo Extra").
    const char *palabra;
};

// The steps are told apart by address, not by content. getRecibosDataSet compares a reference with
// these constants, so a copy of one would no longer be recognised as that step.
const PasoReporteTimbrado kPasoRecibos{kReporteRecibosTimbrado, "cdsRecibosTimbrar", "Timbrado de Nómina"};
const PasoReporteTimbrado kPasoDetalle{kReporteDetalleTimbrado, "cdsRecibosDetalleTimbrar", "Detalle"};
const PasoReporteTimbrado kPasoTiempoExtra{kReporteTiempoExtraTimbrado, "cdsRecibosTiempoExtra",
                                           "Tiempo Extra"};
const PasoReporteTimbrado kPasoIncapacidades{kReporteIncapacidadesTimbrado, "cdsRecibosIncapacidades",
                                             "Incapacidades"};
const PasoReporteTimbrado kPasoSubContratos{kReporteSubContratosTimbrado, "cdsRecibosSubContratos",
                                            "SubContratos"};

// Makes a quoted SQL literal, doubling the inner quotes so that the text can't end the literal
// early: O'Neil becomes 'O''Neil'.
QString comillasReporte(const QString &texto)
{
    QString doble = texto;
    doble.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doble + u'\'';
}

// The rows of a report's result with their labels.
void copiaResultado(VelaClientDataSet &destino, VelaClientDataSet &resultado)
{
    destino.close();
    destino.copiaDatos(resultado);
    // Labels are copied by position, up to the shorter of the two field counts.
    // setEstatusEmpleadoNomina finds the employee number column by its label, so the labels must
    // come along with the rows.
    for (int f = 0; f < resultado.fieldCount() && f < destino.fieldCount(); ++f) {
        destino.fieldAt(f).setDisplayLabel(resultado.fieldAt(f).displayLabel());
    }
    destino.first();
}

// A closed data set stays closed; only an open one loses its rows.
void vaciaSiAbierto(VelaClientDataSet &ds)
{
    if (ds.isActive()) {
        ds.emptyDataSet();
    }
}

} // namespace

// Turns the Empleado column into an SQL condition on the column named by filtro, such as "X IN
// (4,7,9)". A closed or empty data set throws, so an empty condition, which would select everyone,
// never comes back.
QString DmTimbrado::construyeListaEmpleados(ClientDataSet &ds, const QString &filtro)
{
    const ClientDataSet::ControlsDisabled sinControles(ds);
    if (!ds.isActive() || ds.isEmpty()) {
        throw Error(QStringLiteral("No hay recibos por timbrar"));
    }
    Field &empleado = ds.field(QStringLiteral("Empleado"));
    // The walk moves the cursor, so the caller's row is kept here and restored at the end if the
    // bookmark is still valid.
    const RecordId regreso = ds.bookmark();
    QString resultado;
    QString trozo;
    // Closes the current group and joins it to the earlier ones with OR. The " OR " is added only
    // when a group already exists, so the text never starts with it.
    const auto cierra = [&] {
        if (!trozo.trimmed().isEmpty()) {
            if (!resultado.isEmpty()) {
                resultado += QStringLiteral(" OR ");
            }
            resultado += filtro + QStringLiteral(" IN (") + trozo + u')';
        }
        trozo.clear();
    };
    int enTrozo = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        // An IN list holds at most 1000 numbers. The check comes before the row is added: with
        // 2001 employees, rows 1001 and 2001 each close a full group, and the result has groups of
        // 1000, 1000 and 1.
        if (enTrozo == 1000) {
            cierra();
            enTrozo = 0;
        }
        ++enTrozo;
        if (!trozo.isEmpty()) {
            trozo += u',';
        }
        trozo += QString::number(empleado.asInteger());
    }
    // The last group is still open when the loop ends; without this call its employees would be
    // lost.
    cierra();
    if (ds.bookmarkValid(regreso)) {
        ds.gotoBookmark(regreso);
    }
    return resultado;
}

// Prepares the parameters and the employee filter, then runs the receipts report and the optional
// ones, leaving each result in its own data set. It returns false at the first step that fails,
// and data sets filled before that step keep their rows.
bool DmTimbrado::getRecibosDataSet(const QStringList &empleados, const NotificaStatusReporte &notifica,
                                   bool detalle, bool incapacidades, bool tiempoExtra, bool subContratos,
                                   const ClientDataSet *timbrados)
{
    const auto avisa = [&notifica](const QString &titulo, const QString &descripcion,
                                   const QString &detalleTexto, int status) {
        // The notification callback may be empty, and calling an empty one would throw.
        if (notifica) {
            notifica(titulo, descripcion, detalleTexto, status);
        }
    };
    VelaClientDataSet &periodos = dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    VelaClientDataSet &empleadosTimbrar = dataSet(QStringLiteral("cdsEmpleadosTimbrar"));
    // The employee list serves only this run and is emptied on every way out. The report filter
    // below reads it, so it must keep its rows until the last step has finished.
    const auto alFinal = qScopeGuard([&empleadosTimbrar] { vaciaSiAbierto(empleadosTimbrar); });
    QStringList seleccion = empleados;
    // Padding to four entries lets the code below index 0 to 3 (employee list, condition, filter,
    // order) even when the caller passes fewer.
    while (seleccion.size() < 4) {
        seleccion << QString();
    }
    PeriodoTimbrado periodo;
    QString razonSocial;
    // An Error from the period, the company fields, the test list or the server call ends here: it
    // is reported under the receipts report's title, and no report runs.
    try {
        if (!periodos.isActive() || periodos.isEmpty()) {
            throw Error(QStringLiteral("No se ha elegido el periodo."));
        }
        razonSocial = cdsRSocial().field(QStringLiteral("RS_CODIGO")).asString();
        periodo = PeriodoTimbrado{periodos.field(QStringLiteral("Tipo")).asInteger(),
                                  periodos.field(QStringLiteral("Year")).asInteger(),
                                  periodos.field(QStringLiteral("Numero")).asInteger()};
        // In test mode only the chosen employees are stamped, whatever the other filters say.
        if (timbradoPruebas) {
            if (timbrados == nullptr) {
                throw Error(QStringLiteral("No hay recibos por timbrar"));
            }
            // The outer parentheses keep the OR groups together as one condition if it is combined
            // with others. For employees 4 and 7 the entry becomes "(NOMINA.CB_CODIGO IN (4,7))".
            seleccion[0] = u'(' +
                           construyeListaEmpleados(const_cast<ClientDataSet &>(*timbrados),
                                                   QStringLiteral("NOMINA.CB_CODIGO")) +
                           u')';
        }
        // The order entry is left out of this test because sorting doesn't narrow the employees.
        // In test mode entry 0 has just been filled, so this is false there.
        todosEmpleados = seleccion[0].trimmed().isEmpty() && seleccion[1].trimmed().isEmpty() &&
                         seleccion[2].trimmed().isEmpty();
        m_parametros.addInteger(QStringLiteral("Year"), periodo.year);
        m_parametros.addInteger(QStringLiteral("Tipo"), periodo.tipo);
        m_parametros.addInteger(QStringLiteral("Numero"), periodo.numero);
        m_parametros.addInteger(QStringLiteral("StatusAnterior"), estiPendiente);
        m_parametros.addInteger(QStringLiteral("StatusNuevo"), estiTimbrado);
        m_parametros.addInteger(QStringLiteral("ContribuyenteID"),
                                cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger());
        m_parametros.addString(QStringLiteral("RazonSocial"), razonSocial);
        m_parametros.addString(QStringLiteral("RangoLista"), seleccion[0]);
        m_parametros.addString(QStringLiteral("Condicion"), seleccion[1]);
        m_parametros.addString(QStringLiteral("Filtro"), seleccion[2]);
        m_parametros.addString(QStringLiteral("Orden"), seleccion[3]);
        // The server call sends m_parametros, so it comes after all the values above are set. With
        // no filter the list isn't fetched, and the reports get no employee filter either.
        if (!todosEmpleados) {
            timbrarNominaGetLista();
        }
    } catch (const Error &e) {
        const QString titulo = QString::fromUtf16(kReporteRecibosTimbrado);
        avisa(titulo, QStringLiteral("Error"), e.message(), kStatusReporteFallo);
        avisaErrorTimbrado(titulo, e.message());
        return false;
    }
    if (!m_ctx.contextoReportes) {
        const QString titulo = QString::fromUtf16(kReporteRecibosTimbrado);
        avisa(titulo, QStringLiteral("Error"), QStringLiteral("No se encontró el reporte."),
              kStatusReporteFallo);
        avisaErrorTimbrado(titulo,
                           QStringLiteral("No se encontró el reporte de Timbrado de Nómina: %1").arg(titulo));
        return false;
    }
    ContextoReportesXML contexto = m_ctx.contextoReportes();
    // The period and the company are captured by value, so the reports keep the ones chosen at the
    // start even if the data sets move to another row meanwhile.
    contexto.periodoActivo = [periodo] { return periodo; };
    contexto.razonSocial = [razonSocial] { return razonSocial; };
    if (todosEmpleados) {
        contexto.filtroEmpleados = nullptr;
    } else {
        // The condition is built anew for each column name the reports ask for. The list is
        // captured by reference, and an empty one makes construyeListaEmpleados throw.
        contexto.filtroEmpleados = [&empleadosTimbrar](const QString &columna) {
            return construyeListaEmpleados(empleadosTimbrar, columna);
        };
    }
    DmReportesXML generador(std::move(contexto));

    // A step that must give rows (the receipts, the detail) or one that may give none.
    const auto corre = [&](const PasoReporteTimbrado &paso, bool obligatorio) {
        const QString titulo = QString::fromUtf16(paso.reporte);
        const QString palabra = QString::fromUtf8(paso.palabra);
        VelaClientDataSet &destino = dataSet(QString::fromLatin1(paso.dataSet));
        // Old rows go before the report is even looked up, so a missing or failed report can't
        // leave the previous run's rows in place.
        vaciaSiAbierto(destino);
        const int codigo = codigoReportePorNombre(titulo);
        // A missing report stops the run even for a step that may give no rows: asking for
        // overtime needs the report to exist, though it may come back empty.
        if (codigo < 1) {
            avisa(titulo,
                  &paso == &kPasoRecibos        ? QStringLiteral("Error")
                  : &paso == &kPasoSubContratos ? QStringLiteral("No existe")
                                                : QStringLiteral("No existe el reporte en la empresa"),
                  &paso == &kPasoRecibos ? QStringLiteral("No se encontró el reporte.") : QString(),
                  kStatusReporteFallo);
            avisaErrorTimbrado(titulo,
                               QStringLiteral("No se encontró el reporte de %1: %2").arg(palabra, titulo));
            return false;
        }
        avisa(titulo, QStringLiteral("Procesando..."), QString(), kStatusReporteProcesando);
        try {
            QString nombre;
            int filas = 0;
            const bool corrio =
                generador.procesarToleraVacio(QStringLiteral("ReporteNominas"), codigo, nombre, filas);
            // A run the server refused is a failure, never "no rows".
            if (!generador.errorServidor().isEmpty()) {
                throw Error(generador.errorServidor());
            }
            // With no rows the destination stays as it was emptied above.
            if (corrio && filas > 0) {
                copiaResultado(destino, generador.resultado());
            }
            // Receipts and detail must have rows. With 0 rows both send a failure status and stop
            // the run, though the notice for the detail reads "Terminó".
            if (obligatorio && filas == 0) {
                const bool recibos = &paso == &kPasoRecibos;
                avisa(titulo, recibos ? QStringLiteral("Sin Datos") : QStringLiteral("Terminó"),
                      recibos ? QStringLiteral("El reporte no arrojó información.")
                              : QStringLiteral("(sin movimientos)"),
                      kStatusReporteFallo);
                VelaParams entrada;
                entrada.addString(QStringLiteral("Titulo"),
                                  recibos ? QStringLiteral("Reporte de Timbrado Sin Registros")
                                          : QStringLiteral("Reporte de Timbrado Detalle Sin Registros"));
                // The log entry carries the SQL that gave no rows, taken from the generator while
                // it still holds this report's query.
                entrada.addMemo(QStringLiteral("Descripcion"), generador.sqlAgente().sql().join(u'\n'));
                try {
                    serverSistemaTimbrado().crearBitacora(m_ctx.empresa(), 0, entrada.varValues());
                } catch (const Error &) {
                    // The log helps the support; the run stops either way.
                }
                return false;
            }
            if (&paso == &kPasoRecibos) {
                avisa(titulo, QStringLiteral("Terminó"), QStringLiteral("(%1 Recibos ) ").arg(filas),
                      kStatusReporteTermino);
            } else if (&paso == &kPasoDetalle) {
                avisa(titulo, QStringLiteral("Terminó"), QStringLiteral("(%1 movimentos ) ").arg(filas),
                      kStatusReporteTermino);
            } else {
                avisa(titulo, QStringLiteral("Terminó"),
                      filas == 0 ? QStringLiteral("(Sin registros ) ")
                                 : QStringLiteral("(%1 registros ) ").arg(filas),
                      kStatusReporteTermino);
            }
            // An optional step succeeds with or without rows; a mandatory one only if rows really
            // reached its data set.
            return destino.isActive() && !destino.isEmpty() ? true : !obligatorio;
        } catch (const Error &e) {
            avisa(titulo, QStringLiteral("Error"), e.message(), kStatusReporteFallo);
            avisaErrorTimbrado(
                titulo, QStringLiteral("Error al consultar el reporte de %1: %2").arg(palabra, e.message()));
            return false;
        }
    };

    // The receipts report runs on every call, and each later step needs both its flag and the
    // success of those before it. If the detail fails, for example, overtime, incapacities and
    // subcontracts aren't tried.
    bool ok = corre(kPasoRecibos, true);
    if (ok && detalle) {
        ok = corre(kPasoDetalle, true);
    }
    if (ok && tiempoExtra) {
        ok = corre(kPasoTiempoExtra, false);
    }
    if (ok && incapacidades) {
        ok = corre(kPasoIncapacidades, false);
    }
    if (ok && subContratos) {
        ok = corre(kPasoSubContratos, false);
    }
    return ok;
}

// Finds a report's code by name, ignoring case. No match gives 0, and so does a failed query after
// showing its own message; the caller takes anything below 1 as not found.
int DmTimbrado::codigoReportePorNombre(const QString &nombre)
{
    try {
        ClientDataSet ds;
        ds.setData(consultaGeneral(
            QStringLiteral("select RE_CODIGO from REPORTE where UPPER( RE_NOMBRE ) = UPPER( %1)")
                .arg(comillasReporte(nombre)),
            QStringLiteral("No existe el reporte")));
        if (ds.isEmpty()) {
            return 0;
        }
        ds.first();
        return ds.field(QStringLiteral("RE_CODIGO")).asInteger();
    } catch (const Error &) {
        avisaErrorTimbrado(QStringLiteral("No existe el reporte"),
                           QStringLiteral("No existe un Reporte Configurado como ") + nombre);
        return 0;
    }
}

void DmTimbrado::timbrarNominaGetLista()
{
    VelaClientDataSet &ds = dataSet(QStringLiteral("cdsEmpleadosTimbrar"));
    // The previous list is closed before the server's packet for the current m_parametros is
    // loaded.
    ds.close();
    ds.setData(serverNominaTimbrado()
                   .timbrarNominasGetLista(m_ctx.empresa(), m_parametros.varValues())
                   .toByteArray());
}

// Writes the period and the company into m_parametros and blanks the three employee filters, so
// those left by getRecibosDataSet don't go along with the next request. Other entries, such as
// Orden, stay as they were.
void DmTimbrado::asignaPeriodoTimbrado(const VelaParams &periodo)
{
    const auto valor = [&periodo](const char *nombre) {
        const int i = periodo.indexOf(QLatin1String(nombre));
        // A missing key throws instead of counting as 0, which would point the request at another
        // period.
        if (i < 0) {
            throw Error(QStringLiteral("Falta el parámetro %1 del periodo").arg(QLatin1String(nombre)));
        }
        return periodo.at(i).value.toInt();
    };
    m_parametros.addInteger(QStringLiteral("Year"), valor("PE_YEAR"));
    m_parametros.addInteger(QStringLiteral("Tipo"), valor("PE_TIPO"));
    m_parametros.addInteger(QStringLiteral("Numero"), valor("PE_NUMERO"));
    m_parametros.addString(QStringLiteral("RazonSocial"),
                           cdsRSocial().field(QStringLiteral("RS_CODIGO")).asString());
    m_parametros.addInteger(QStringLiteral("ContribuyenteID"),
                            cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger());
    m_parametros.addString(QStringLiteral("RangoLista"), QString());
    m_parametros.addString(QStringLiteral("Condicion"), QString());
    m_parametros.addString(QStringLiteral("Filtro"), QString());
}

// Gathers the last response's errors, warnings and notices with the period into m_parametros and
// hands them to the process starter along with the invoice list. The result is what the starter
// returns, or false if there is no starter or no list.
bool DmTimbrado::timbrarNomina(const VelaParams &periodo)
{
    // The guard covers each return and an Error thrown on the way. The error rows are read into
    // the parameters before it fires, so the process still gets them.
    const auto vaciaErrores = qScopeGuard([this] {
        if (respuestaQuorix.resultado.erroresDS && respuestaQuorix.resultado.erroresDS->isActive()) {
            respuestaQuorix.resultado.erroresDS->emptyDataSet();
        }
    });
    // Outside test mode, only a response to a stamping transaction goes on; test mode skips this
    // check.
    if (respuestaQuorix.transaccion != TipoTransaccion::tTimbrar && !timbradoPruebas) {
        return false;
    }
    asignaPeriodoTimbrado(periodo);
    // A data set that is absent or closed travels as an empty blob, so the three blob parameters
    // are set in either case.
    const auto datos = [](ClientDataSet *ds) {
        return ds != nullptr && ds->isActive() ? ds->data() : QByteArray();
    };
    ClientDataSet *lista = nullptr;
    // Test mode takes its four data sets from the cdsPruebas group and moves receipts from
    // estiPendiente to estiTimbradoPruebas. Otherwise they come from respuestaQuorix and the new
    // status is estiTimbrado.
    if (timbradoPruebas) {
        m_parametros.addBoolean(QStringLiteral("TimbradoPruebas"), true);
        m_parametros.addInteger(QStringLiteral("StatusAnterior"), estiPendiente);
        m_parametros.addInteger(QStringLiteral("StatusNuevo"), estiTimbradoPruebas);
        m_parametros.addBlob(QStringLiteral("Errores"),
                             datos(&dataSet(QStringLiteral("cdsPruebasFErrores"))));
        m_parametros.addBlob(QStringLiteral("Advertencias"),
                             datos(&dataSet(QStringLiteral("cdsPruebasAdvertencias"))));
        m_parametros.addBlob(QStringLiteral("Avisos"), datos(&dataSet(QStringLiteral("cdsPruebasAvisos"))));
        lista = &dataSet(QStringLiteral("cdsPruebasFacturas"));
    } else {
        m_parametros.addBoolean(QStringLiteral("TimbradoPruebas"), false);
        m_parametros.addInteger(QStringLiteral("StatusAnterior"), estiPendiente);
        m_parametros.addInteger(QStringLiteral("StatusNuevo"), estiTimbrado);
        m_parametros.addBlob(QStringLiteral("Errores"), datos(respuestaQuorix.resultado.erroresDS.get()));
        m_parametros.addBlob(QStringLiteral("Advertencias"),
                             datos(respuestaQuorix.resultado.avisosAdvertencias.get()));
        m_parametros.addBlob(QStringLiteral("Avisos"),
                             datos(respuestaQuorix.resultado.avisosInformativoErrorDS.get()));
        lista = respuestaQuorix.resultado.facturasDS.get();
    }
    m_parametros.addDateTime(QStringLiteral("FECHA_PAGO_TIMBRADO"), fechaPagoTimbrado);
    m_parametros.addString(QStringLiteral("AvisoCDSMensaje"), avisoDetalle);
    m_parametros.addString(QStringLiteral("AvisoCDSURL"), avisoURL);
    m_parametros.addBoolean(QStringLiteral("ValidarTimbradoNomina"), true);
    if (!m_ctx.arrancaProceso || lista == nullptr) {
        return false;
    }
    // The starter gets an open data set even when the response brought no invoices: a closed list
    // is created empty, with NUMERO as its only column.
    if (!lista->isActive()) {
        lista->addFieldDef({.name = QStringLiteral("NUMERO"), .type = FieldType::Integer});
        lista->createDataSet();
    }
    return m_ctx.arrancaProceso(timbradoPruebas ? QStringLiteral("TimbrarNominaPruebas")
                                                : QStringLiteral("TimbrarNomina"),
                                m_parametros, *lista);
}

// Sends the server a list of employee numbers with the old and new status. estatusNuevo also
// decides where the numbers come from: receipts for the stamping statuses, timbrados for the
// cancellation ones.
bool DmTimbrado::setEstatusEmpleadoNomina(int estatusNuevo, const VelaParams &periodo,
                                          const ClientDataSet *timbrados)
{
    asignaPeriodoTimbrado(periodo);
    m_parametros.addBoolean(QStringLiteral("TimbradoPruebas"), timbradoPruebas);
    m_parametros.addBoolean(QStringLiteral("RESPUESTA_TIMBRADO"), huboRespuestaQuorix);
    // Outside test mode both values stay equal to estatusNuevo; only the switch below makes them
    // differ.
    int anterior = estatusNuevo;
    int nuevo = estatusNuevo;
    if (timbradoPruebas) {
        // Test mode maps the requested status to a pair of its own. estiTimbradoPendiente, for
        // example, sends estiPendiente as the old status and estiTimbradoPruebas as the new one.
        // estiTimbradoPendienteLimpiar has no case and takes the default pair.
        switch (estatusNuevo) {
        case estiCancelacionPendiente:
            anterior = estiTimbradoPruebas;
            nuevo = estiTimbradoPruebasPendiente;
            break;
        case estiCancelacionPendienteLimpiar:
            anterior = estiTimbradoPruebasLimpiar;
            nuevo = estiPendiente;
            break;
        case estiTimbradoPendiente:
            anterior = estiPendiente;
            nuevo = estiTimbradoPruebas;
            break;
        default:
            anterior = estiTimbradoPruebasPendiente;
            nuevo = estiPendiente;
            break;
        }
    }
    m_parametros.addInteger(QStringLiteral("StatusAnterior"), anterior);
    m_parametros.addInteger(QStringLiteral("StatusNuevo"), nuevo);
    // The employees travel as a list of numbers, whatever columns their data set has.
    ClientDataSet lista;
    lista.addFieldDef({.name = QStringLiteral("Empleado"), .type = FieldType::Integer});
    lista.createDataSet();
    // Copies one number per source row, repeated ones included. The source's cursor is left at the
    // end, not put back.
    const auto agrega = [&lista](ClientDataSet &origen, Field &numero) {
        const ClientDataSet::ControlsDisabled sinControles(origen);
        for (origen.first(); !origen.eof(); origen.next()) {
            lista.append();
            lista.fieldAt(0).setAsInteger(numero.asInteger());
            lista.post();
        }
    };
    VelaClientDataSet &recibos = dataSet(QStringLiteral("cdsRecibosTimbrar"));
    // The choice tests the status as requested, not the mapped pair, so test mode picks the same
    // source as real stamping.
    if ((estatusNuevo == estiTimbradoPendiente || estatusNuevo == estiTimbradoPendienteLimpiar) &&
        recibos.isActive()) {
        Field *numero = nullptr;
        for (int f = 0; f < recibos.fieldCount() && numero == nullptr; ++f) {
            // The column is known by its display label, in any case, because its field name
            // depends on the report. The first match wins, and with none the method throws before
            // anything is sent.
            if (recibos.fieldAt(f).displayLabel().toUpper() == QLatin1String("NUMERO")) {
                numero = &recibos.fieldAt(f);
            }
        }
        if (numero == nullptr) {
            throw Error(QStringLiteral("Numero no está definido en el reporte ") +
                        QString::fromUtf16(kReporteRecibosTimbrado));
        }
        agrega(recibos, *numero);
    } else if ((estatusNuevo == estiCancelacionPendiente ||
                estatusNuevo == estiCancelacionPendienteLimpiar) &&
               timbrados != nullptr && timbrados->isActive()) {
        ClientDataSet &origen = const_cast<ClientDataSet &>(*timbrados);
        agrega(origen, origen.field(QStringLiteral("Empleado")));
    } else {
        // Any other status, or a source that is closed or absent, counts as success without a call
        // to the server, though m_parametros has already changed.
        return true;
    }
    lista.mergeChangeLog();
    serverNominaTimbrado().setEmpleadosPendienteTimbrado(
        m_ctx.empresa(), OleVariant::fromByteArray(lista.data()), m_parametros.varValues());
    return true;
}

// Builds the request packets from the period row, the receipts and the sections asked for. An
// empty list means either that there was nothing to send or that an error has already been shown.
QStringList DmTimbrado::getRecibosList(const VelaParams &parametros, const VelaParams &periodicidad,
                                       const OpcionesRecibosTimbrado &opciones)
{
    VelaClientDataSet &periodos = dataSet(QStringLiteral("cdsPeriodosTimbrar"));
    VelaClientDataSet &recibos = dataSet(QStringLiteral("cdsRecibosTimbrar"));
    if (!periodos.isActive() || periodos.isEmpty() || !recibos.isActive() || recibos.isEmpty()) {
        return {};
    }
    QString encabezado;
    QString periodo;
    try {
        periodos.first();
        encabezado = escribeEncabezado(cdsRSocial().field(QStringLiteral("RS_CONTID")).asInteger(), 0, false);
        const std::optional<OleVariant> ajuste = parametro(parametros, QStringLiteral("FechaAjuste"));
        const std::optional<OleVariant> frecuencia =
            parametro(periodicidad, QStringLiteral("PeriodicidadNomina"));
        // The row is edited only when there is something to change: a payment date needs both the
        // option and the parameter, a frequency only its parameter. The change is posted to the
        // shared period data set and stays there after the call.
        if ((opciones.ajustaPago && ajuste) || frecuencia) {
            periodos.edit();
            if (opciones.ajustaPago && ajuste) {
                periodos.field(QStringLiteral("Pago")).setAsDateTime(ajuste->toDateTime());
            }
            if (frecuencia) {
                periodos.field(QStringLiteral("Frecuencia"))
                    .setAsInteger(frecuenciaTimbrado(frecuencia->toInt()));
            }
            periodos.post();
        }
        std::optional<PeriodoOriginal> original;
        const auto year = parametro(parametros, QStringLiteral("OriginalYear"));
        const auto tipo = parametro(parametros, QStringLiteral("OriginalTipo"));
        const auto numero = parametro(parametros, QStringLiteral("OriginalNumero"));
        // The original period counts only when year, type and number are all present; with two of
        // the three it is left out.
        if (year && tipo && numero) {
            original = PeriodoOriginal{year->toInt(), tipo->toInt(), numero->toInt()};
        }
        // The XML is made after the edit above, so it carries the adjusted payment date and
        // frequency.
        periodo = DmXMLTools::rowToXMLNodeStr(
            XmlCursorDataSet(periodos), QStringLiteral("PERIODO"), kCamposPeriodoTimbrado,
            atributosPeriodoTimbrado(opciones.detalle, timbradoPruebas, opciones.descripcion, original));
    } catch (const Error &e) {
        avisaErrorTimbrado(kTituloExportacionRecibos,
                           QStringLiteral("No hay información respecto a las nóminas seleccionadas ") +
                               e.message());
        return {};
    }

    std::vector<SeccionPaquete> secciones;
    // Adds a section only if it was asked for. The section holds a pointer to the module's data
    // set rather than a copy, and its last two flags are always opposites.
    const auto agrega = [&](bool pedida, const char *nombre, const char *lista, const char *elemento,
                            const char16_t *reporte, std::optional<QStringList> enteros, bool detalle) {
        if (pedida) {
            secciones.push_back({&dataSet(QString::fromLatin1(nombre)), QString::fromLatin1(lista),
                                 QString::fromLatin1(elemento), QString::fromUtf16(reporte),
                                 std::move(enteros), detalle, !detalle});
        }
    };
    // The detail section passes no list of integer fields; the other three name theirs. Sections
    // go to the packet builder in the order of these calls.
    agrega(opciones.detalle, "cdsRecibosDetalleTimbrar", "MONTOS", "MONTO", kReporteDetalleTimbrado,
           std::nullopt, true);
    agrega(opciones.incapacidades, "cdsRecibosIncapacidades", "INCAPACIDADES", "INCAPACIDAD",
           kReporteIncapacidadesTimbrado,
           QStringList{QStringLiteral("Tipo"), QStringLiteral("Dias"), QStringLiteral("Numero")}, false);
    agrega(opciones.tiempoExtra, "cdsRecibosTiempoExtra", "EXTRAS", "EXTRA", kReporteTiempoExtraTimbrado,
           QStringList{QStringLiteral("DiasDoble"), QStringLiteral("HorasDoble"),
                       QStringLiteral("DiasTriple"), QStringLiteral("HorasTriple"), QStringLiteral("Numero")},
           false);
    agrega(opciones.subContratos, "cdsRecibosSubContratos", "SUBCONTRATOS", "SUBCONTRATO",
           kReporteSubContratosTimbrado,
           QStringList{QStringLiteral("Numero"), QStringLiteral("RFC"), QStringLiteral("Tiempo")}, false);

    const VelaClientRegistry *registro = m_ctx.registro ? m_ctx.registro() : nullptr;
    const int tamano = registro != nullptr ? leeTimbradoPaqueteSize(*registro) : kPaqueteTimbradoDefault;
    PaquetesTimbrado paquetes = construyePaquetesTimbrado(encabezado, periodo, recibos, secciones, tamano);
    // The receipts return to their first row whether or not the packets could be built.
    recibos.first();
    // On an error no packet is returned, not even those already built, so a partial set can't be
    // sent.
    if (!paquetes.error.isEmpty()) {
        avisaErrorTimbrado(kTituloExportacionRecibos, paquetes.error);
        return {};
    }
    return paquetes.peticiones;
}

} // namespace cardo
