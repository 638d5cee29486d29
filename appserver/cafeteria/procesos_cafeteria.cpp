#include "appserver/cafeteria/procesos_cafeteria.h"

#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QDate>

namespace cardo {

namespace {

// One meal of the parameters for each employee; the employees that already have a meal at that
// date and time keep theirs.
void pcComidasGrupales(ServerStorage &storage, const OperationCall &call, const VelaParams &p,
                       const QList<int> &empleados)
{
    const QDate fecha = fechaParametro(p, "Fecha");
    QString hora = valorParametro(p, "Hora").toString().trimmed();
    const int tipo = valorParametro(p, "TipoComida").toInt();
    const int cantidad = valorParametro(p, "Cantidad").toInt();
    const QString reloj = valorParametro(p, "Reloj").toString().trimmed().left(4);
    if (!fecha.isValid()) {
        throw Error(QStringLiteral("%1: falta la fecha del registro").arg(call.operationName));
    }
    if (!horaValida(hora, QStringLiteral("48"))) {
        throw Error(QString::fromUtf8("%1: la hora del registro no es válida").arg(call.operationName));
    }
    if (tipo < 1 || tipo > 9) {
        throw Error(
            QStringLiteral("%1: el tipo de comida debe ser un valor entre 1 a 9").arg(call.operationName));
    }
    if (cantidad <= 0) {
        throw Error(QStringLiteral("%1: la cantidad debe de ser mayor que cero").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    SqlTransaction transaction(db);
    for (const int empleado : empleados) {
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS, CF_EXTRAS, "
                    "CF_RELOJ, US_CODIGO, CL_CODIGO, CF_REG_EXT) SELECT ?, ?, ?, ?, ?, 0, ?, ?, '0', 'N' "
                    "WHERE NOT EXISTS (SELECT 1 FROM CAF_COME WHERE CB_CODIGO = ? AND CF_FECHA = ? AND "
                    "CF_HORA = ?)"),
                {empleado, fecha.toString(Qt::ISODate), hora, tipo, cantidad, reloj, call.session->usuario,
                 empleado, fecha.toString(Qt::ISODate), hora});
    }
    transaction.commit();
}

void pcCorregirFechas(ServerStorage &storage, const OperationCall &call, const VelaParams &p)
{
    const QDate actual = fechaParametro(p, "FechaActual");
    const QDate nueva = fechaParametro(p, "FechaNueva");
    const int corregir = valorParametro(p, "Corregir").toInt();
    if (!actual.isValid() || !nueva.isValid() || actual == nueva) {
        throw Error(
            QStringLiteral("%1: la fecha actual y la nueva deben ser diferentes").arg(call.operationName));
    }
    if (corregir < 0 || corregir > 2) {
        throw Error(QStringLiteral("%1: no se sabe qué corregir").arg(call.operationName));
    }
    const QSqlDatabase db = storage.empresa(call.empresa);
    const QString de = actual.toString(Qt::ISODate);
    const QString a = nueva.toString(Qt::ISODate);
    QList<int> empleados;
    if (corregir != 2) {
        empleados = ListaVerificacion::empleados(db, p, call.operationName);
    }
    SqlTransaction transaction(db);
    for (const int empleado : empleados) {
        sqlExec(
            db,
            QStringLiteral("UPDATE CAF_COME SET CF_FECHA = ? WHERE CB_CODIGO = ? AND CF_FECHA = ? AND NOT "
                           "EXISTS (SELECT 1 FROM CAF_COME C WHERE C.CB_CODIGO = CAF_COME.CB_CODIGO AND "
                           "C.CF_FECHA = ? AND C.CF_HORA = CAF_COME.CF_HORA)"),
            {a, empleado, de, a});
    }
    if (corregir != 1) {
        sqlExec(db,
                QStringLiteral(
                    "UPDATE CAF_INV SET CF_FECHA = ? WHERE CF_FECHA = ? AND NOT EXISTS (SELECT 1 FROM "
                    "CAF_INV C WHERE C.IV_CODIGO = CAF_INV.IV_CODIGO AND C.CF_FECHA = ? AND C.CF_HORA = "
                    "CAF_INV.CF_HORA AND C.CF_TIPO = CAF_INV.CF_TIPO)"),
                {a, de, a});
    }
    transaction.commit();
}

void pcEmpresaAbierta(const OperationCall &call)
{
    if (call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
}

} // namespace

void ProcesosCafeteria::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    const auto envuelve = [&](const char *operacion, auto aplica) {
        const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Cafeteria, QString::fromLatin1(operacion));
        const ServerOperation *cliente =
            fila != nullptr ? ProcesosHandlers::operacionCliente(*fila) : nullptr;
        if (cliente == nullptr || ProcesosHandlers::tieneFila(router, ServerModule::Cafeteria, *cliente)) {
            return;
        }
        const int proceso = fila->proceso;
        OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila);
        ProcesosHandlers::agregaFila(
            router, ServerModule::Cafeteria, *cliente,
            [almacen, derechos, proceso, registra, aplica](OperationCall &call, JsonWriter &out) {
                pcEmpresaAbierta(call);
                if (!ProcesosHandlers::permitido(*derechos, proceso, call)) {
                    throw Error(
                        QStringLiteral("No tiene derecho para la operación %1").arg(call.operationName));
                }
                aplica(*almacen, call);
                registra(call, out);
            });
    };
    envuelve("ComidasGrupales", [](ServerStorage &s, const OperationCall &call) {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        pcComidasGrupales(
            s, call, p,
            ListaVerificacion::empleados(s.empresaSoloLectura(call.empresa), p, call.operationName));
    });
    envuelve("ComidasGrupalesLista", [](ServerStorage &s, const OperationCall &call) {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        // A list of punch lines (the file mode) is only recorded: its layout belongs to the stations.
        if (!valorParametro(p, "GenerarChecadas").toBool()) {
            return;
        }
        pcComidasGrupales(s, call, p,
                          ListaVerificacion::empleadosDeLista(s.empresaSoloLectura(call.empresa), p,
                                                              r.variant(QLatin1String("Lista")),
                                                              call.operationName));
    });
    envuelve("CorregirFechasCafe", [](ServerStorage &s, const OperationCall &call) {
        const RequestReader r(call.request, call.operationName);
        pcCorregirFechas(s, call, r.parametros());
    });
}

} // namespace cardo
