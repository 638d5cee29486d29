/*
 * Lists the employees whose severance simulation can be applied, and applies a chosen set of them
 * one by one. Both paths draw candidates from the same helper, which crosses the simulations that
 * are ready with the employees that the wizard's filters keep. The run uses the list sent by the
 * client if there is one and falls back on that helper if not. The checks and the copying are left
 * to FiniquitosHandlers::aplicaSimulacion, whose errors become log lines.
 */
#include "appserver/nomina/finiquitos_globales.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/nomina/finiquitos_handlers.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/parametros_proceso.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QSet>
#include <QSqlQuery>

namespace cardo {

namespace {

// The candidates of the year that the filters keep, in number order.
QList<int> finGloCandidatos(const QSqlDatabase &db, const VelaParams &p, const QString &operacion)
{
    const QList<int> porAplicar = FiniquitosHandlers::simulacionesPorAplicar(
        db, valorParametro(p, "Year").toInt(), valorParametro(p, "ReEnviarAplicadas").toBool());
    const QList<int> filtrados = ListaVerificacion::empleados(db, p, operacion);
    // The set only answers membership; the result follows the order of porAplicar, which its query
    // sorts by employee number.
    const QSet<int> conservados(filtrados.begin(), filtrados.end());
    QList<int> numeros;
    for (const int n : porAplicar) {
        if (conservados.contains(n)) {
            numeros.append(n);
        }
    }
    return numeros;
}

QString finGloNombre(const QSqlDatabase &db, int empleado)
{
    return sqlScalar(
               db,
               QStringLiteral("SELECT CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES "
                              "FROM EMPLEADO WHERE CB_CODIGO = ?"),
               {empleado})
        .toString();
}

} // namespace

OperationRow FiniquitosGlobales::operacionLista(ServerStorage &storage)
{
    return ListaVerificacion::operacion(
        storage, "AplicacionGlobalFiniquitosGetLista", kDerecho, kBitAplicar,
        [](ServerStorage &almacen, const OperationCall &call, const VelaParams &p) {
            const QSqlDatabase db = almacen.empresaSoloLectura(call.empresa);
            DataPacketWriter w({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                {QStringLiteral("PRETTYNAME"), FieldType::String, 92}});
            for (const int n : finGloCandidatos(db, p, call.operationName)) {
                w.addRow({n, finGloNombre(db, n)});
            }
            return w.packet();
        });
}

QStringList FiniquitosGlobales::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                       const OleVariant &parametros, const OleVariant &lista, int usuario)
{
    if (proceso != kProceso) {
        return {};
    }
    const VelaParams p = parametrosProceso(parametros);
    const QSqlDatabase db = storage.empresa(empresa);
    const int year = valorParametro(p, "Year").toInt();
    const bool reenviar = valorParametro(p, "ReEnviarAplicadas").toBool();
    QList<int> numeros;
    if (lista.isByteArray()) {
        ClientDataSet filas;
        filas.setData(lista.toByteArray());
        const Field &codigo = filas.field(QStringLiteral("CB_CODIGO"));
        for (filas.first(); !filas.eof(); filas.next()) {
            // A number repeated in the list is kept once, so an employee is neither applied nor
            // counted twice.
            if (!numeros.contains(codigo.asInteger())) {
                numeros.append(codigo.asInteger());
            }
        }
    } else {
        numeros = finGloCandidatos(db, p, QStringLiteral("AplicacionGlobalFiniquitos"));
    }
    QStringList lineas;
    int aplicados = 0;
    for (const int n : numeros) {
        // Each employee is applied in a transaction of its own, so an Error for one is logged and
        // the loop goes on, leaving the earlier ones applied.
        try {
            FiniquitosHandlers::aplicaSimulacion(db, n, year, usuario, reenviar);
            ++aplicados;
            lineas.append(QString::fromUtf8("Finiquito aplicado al empleado %1").arg(n));
        } catch (const Error &error) {
            lineas.append(
                QString::fromUtf8("Finiquito no aplicado al empleado %1: %2").arg(n).arg(error.message()));
        }
    }
    // The total counts the employees attempted, refused ones included: three attempts with one
    // refusal give "2 finiquitos aplicados de 3".
    lineas.append(QString::fromUtf8("%1 finiquitos aplicados de %2").arg(aplicados).arg(numeros.size()));
    return lineas;
}

} // namespace cardo
