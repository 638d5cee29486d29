/*
 * Checks and writes the HR process runs whose numbers prEscribe accepts. revisa refuses a run that
 * lacks its date or leave type; aplica does not repeat those checks, so a caller runs revisa
 * first. aplica rebuilds the list from the run's parameters, skips the employees the client left
 * out and hands each remaining row to prMovimiento, prVacacion or prPermiso. These return nothing
 * when the row was written and a log line when the employee was left alone, and aplica gathers the
 * lines under a count. The list is read and the rows are written inside one transaction, committed
 * after the last row.
 */
#include "appserver/recursos/procesos_recursos.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/parametros_proceso.h"
#include "appserver/recursos/ausencias_servidor.h"
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "appserver/recursos/vacaciones_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QDateTime>
#include <QSet>

#include <vector>

namespace cardo {

namespace {

using PrFila = QHash<QString, QVariant>;

constexpr int kPrIntegrado = 1;
constexpr int kPrCambioSalario = 2;
constexpr int kPrVariables = 3;
constexpr int kPrVacaciones = 4;
constexpr int kPrTabulador = 5;
constexpr int kPrEventos = 6;
constexpr int kPrPermisos = 80;

const QLatin1String kPrCambio("CAMBIO");

// Gate shared by revisa and aplica: a number outside it gets no checks and an empty log. A number
// added here also needs its date in prFechaRequerida and a look at the switch of aplica, whose
// default branch writes a CAMBIO movement.
bool prEscribe(int proceso)
{
    switch (proceso) {
    case kPrIntegrado:
    case kPrCambioSalario:
    case kPrVariables:
    case kPrVacaciones:
    case kPrTabulador:
    case kPrEventos:
    case kPrPermisos:
        return true;
    default:
        return false;
    }
}

// Trimming makes a text of blanks count as empty, which the "TipoPermiso" check and the fallback
// for "Descripcion" rely on.
QString prTexto(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toString().trimmed();
}

double prNumero(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toDouble();
}

bool prBooleano(const VelaParams &p, const char *nombre)
{
    return valorParametro(p, nombre).toBool();
}

// A date column of a list row (a day number, as the list packets carry it).
QDate prDiaDeFila(const PrFila &fila, const char *campo)
{
    const QVariant valor = fila.value(QLatin1String(campo));
    // A null cell must become an invalid date, which prPermiso can test for; converted as a number
    // it would turn into day 0, a real date.
    return valor.isNull() ? QDate() : DateTime(valor.toDouble()).toQDate();
}

// For messages only: the statements bind the QDate itself. An invalid date gives an empty text.
QString prFechaTexto(const QDate &fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// The date a run of the process needs, by parameter name.
const char *prFechaRequerida(int proceso, const VelaParams &p)
{
    switch (proceso) {
    case kPrIntegrado:
    case kPrCambioSalario:
    case kPrVariables:
    case kPrTabulador:
        return "Fecha";
    case kPrEventos:
        return "FechaRegistro";
    case kPrVacaciones:
        // The same choice that prVacacion makes for the start date, so the date checked by revisa
        // is the one written. Change both together.
        return prBooleano(p, "ProcesoVaca") ? "FechaInicial" : "FechaReferencia";
    case kPrPermisos:
        return "FechaIni";
    default:
        // Reached only for a number that prEscribe refuses; revisa still tests for null before it
        // uses the name.
        return nullptr;
    }
}

// The employee numbers of the list the client sent back; none when it sent none.
std::optional<QSet<int>> prElegidos(const OleVariant &lista, const QString &operacion)
{
    // No list and an empty list differ: without a list the result is nullopt and aplica keeps each
    // row, while a list with no rows gives an empty set and aplica writes nothing.
    if (!lista.isByteArray()) {
        return std::nullopt;
    }
    ClientDataSet filas;
    filas.setData(lista.toByteArray());
    const Field *codigo = filas.findField(QStringLiteral("CB_CODIGO"));
    if (codigo == nullptr) {
        throw Error(QStringLiteral("%1: la lista no trae el empleado").arg(operacion));
    }
    // The field follows the current record as the loop advances. Repeated employees collapse: rows
    // 12, 15, 15 give the set 12, 15.
    QSet<int> elegidos;
    for (filas.first(); !filas.eof(); filas.next()) {
        elegidos.insert(codigo->asInteger());
    }
    return elegidos;
}

QString prNoAplicado(int empleado, const QString &motivo)
{
    // The reason goes in last, so a percent sign followed by a digit inside it is not taken for a
    // placeholder.
    return QString::fromUtf8("Empleado %1 no aplicado: %2").arg(empleado).arg(motivo);
}

// The salary movement of processes 1, 2, 3 and 5: what the list changed, over the record.
QHash<QString, QVariant> prCambiosSalario(int proceso, const PrFila &fila, const VelaParams &p)
{
    // Marks the movement as part of a global run, as the 'S' in VA_GLOBAL and PM_GLOBAL does for
    // vacations and leaves.
    QHash<QString, QVariant> cambios{{QStringLiteral("CB_GLOBAL"), QStringLiteral("S")}};
    const QDate aviso = fechaParametro(p, "Fecha2");
    // The notice date is optional: without a valid one the column is left out of the changes
    // instead of being sent as null.
    if (aviso.isValid()) {
        cambios.insert(QStringLiteral("CB_FECHA_2"), aviso);
    }
    switch (proceso) {
    case kPrIntegrado: {
        const QVariant antiguedad = fila.value(QStringLiteral("CB_FEC_ANT"));
        // The seniority date may arrive as a date or as text. Text is cut to its first ten
        // characters so that a value with a time still parses: "2015-03-01T00:00:00" is read as
        // 2015-03-01.
        const QDate desde = antiguedad.typeId() == QMetaType::QDate
                                ? antiguedad.toDate()
                                : QDate::fromString(antiguedad.toString().left(10), Qt::ISODate);
        // The factor is worked out here from the seniority date up to "Fecha"; the other processes
        // copy their new amount from a column of the row.
        cambios.insert(QStringLiteral("CB_FAC_INT"),
                       ListasProcesosRecursos::factorLegal(desde, fechaParametro(p, "Fecha")));
        break;
    }
    case kPrCambioSalario:
        cambios.insert(QStringLiteral("CB_SALARIO"), fila.value(QStringLiteral("NUEVO_SAL")));
        break;
    case kPrVariables:
        cambios.insert(QStringLiteral("CB_PER_VAR"), fila.value(QStringLiteral("NUEVA_PERC")));
        break;
    case kPrTabulador:
        cambios.insert(QStringLiteral("CB_SALARIO"), fila.value(QStringLiteral("SAL_CLASIF")));
        break;
    default:
        break;
    }
    return cambios;
}

// One movement of the kardex; the log line when it is not written.
std::optional<QString> prMovimiento(const QSqlDatabase &db, int empleado, const QString &tipo,
                                    const QDate &fecha, const QString &comenta, const QString &nota,
                                    int usuario, const QHash<QString, QVariant> &cambios)
{
    // A false result is reported as a movement of that type already standing on that date; the run
    // goes on with the next employee.
    if (KardexHandlers::escribeMovimiento(db, empleado, tipo, fecha, comenta, nota, usuario, cambios)) {
        return std::nullopt;
    }
    return prNoAplicado(
        empleado, QString::fromUtf8("ya tiene un movimiento %1 con fecha %2").arg(tipo, prFechaTexto(fecha)));
}

// With "ProcesoVaca" the vacation runs from "FechaInicial" to "FechaFinal"; without it start and
// return are both "FechaReferencia", so the row pays balances and spans no days. The day counts
// come from the list row in both cases.
std::optional<QString> prVacacion(const QSqlDatabase &db, int empleado, const PrFila &fila,
                                  const VelaParams &p, const QDate &captura, int usuario)
{
    const bool agrega = prBooleano(p, "ProcesoVaca");
    const QDate inicio = agrega ? fechaParametro(p, "FechaInicial") : fechaParametro(p, "FechaReferencia");
    const QDate regreso = agrega ? fechaParametro(p, "FechaFinal") : inicio;
    const double gozo = fila.value(QStringLiteral("CB_TOT_GOZ")).toDouble();
    const double pago = fila.value(QStringLiteral("CB_TOT_PAG")).toDouble();
    const double prima = fila.value(QStringLiteral("CB_TOT_PV")).toDouble();
    // A row is refused only when the four amounts are zero: 0 days taken, 0 paid, 0 premium and 0
    // in "Otros". Half a day in one of them is enough to go on.
    if (gozo == 0 && pago == 0 && prima == 0 && prNumero(p, "Otros") == 0) {
        return prNoAplicado(empleado, QString::fromUtf8("no hay días que registrar"));
    }
    // Compares the start date alone, among rows of the type inserted below. The query runs on the
    // run's own connection, so it also finds a vacation written earlier in this run and a repeated
    // employee is not written twice.
    if (sqlScalar(
            db,
            QStringLiteral("SELECT 1 FROM VACACION WHERE CB_CODIGO = ? AND VA_FEC_INI = ? AND VA_TIPO = 1"),
            {empleado, inicio})
            .isValid()) {
        return prNoAplicado(empleado,
                            QString::fromUtf8("ya tiene vacaciones con fecha %1").arg(prFechaTexto(inicio)));
    }
    // Selecting from EMPLEADO copies the salary and the first letter of CB_TABLASS as they stand
    // at this moment. The bound values follow the order of the question marks: the start date
    // comes first and the employee, used by the WHERE, last. An invalid return date is replaced by
    // the start date.
    sqlExec(
        db,
        QStringLiteral(
            "INSERT INTO VACACION (CB_CODIGO, VA_FEC_INI, VA_TIPO, VA_FEC_FIN, VA_GOZO, VA_PAGO, VA_P_PRIMA, "
            "CB_SALARIO, CB_TABLASS, VA_OTROS, VA_NOMYEAR, VA_NOMTIPO, VA_NOMNUME, VA_GLOBAL, VA_PERIODO, "
            "VA_COMENTA, VA_CAPTURA, US_CODIGO) SELECT CB_CODIGO, ?, 1, ?, ?, ?, ?, COALESCE(CB_SALARIO, 0), "
            "SUBSTR(COALESCE(CB_TABLASS, ''), 1, 1), ?, ?, ?, ?, 'S', ?, ?, ?, ? FROM EMPLEADO WHERE "
            "CB_CODIGO = ?"),
        {inicio, regreso.isValid() ? regreso : inicio, gozo, pago, prima, agrega ? prNumero(p, "Otros") : 0.0,
         int(prNumero(p, "YearNomina")), int(prNumero(p, "TipoNomina")), int(prNumero(p, "NumeroNomina")),
         prTexto(p, "Periodo").left(30), prTexto(p, "Observaciones").left(50), captura, usuario, empleado});
    // Has to come after the insert, on the same connection, so that the new row is visible before
    // the commit.
    VacacionesServidor::sincroniza(db, empleado);
    return std::nullopt;
}

// Dates and days come from the list row; class, type, reference and notes are the same for the
// whole run and come from the parameters.
std::optional<QString> prPermiso(const QSqlDatabase &db, int empleado, const PrFila &fila,
                                 const VelaParams &p, const QDate &captura, int usuario)
{
    const QDate inicio = prDiaDeFila(fila, "PM_FEC_INI");
    const QDate regreso = prDiaDeFila(fila, "PM_FEC_FIN");
    const double dias = fila.value(QStringLiteral("PM_DIAS")).toDouble();
    // The return date is the first day back, so it must be later than the start: 10 March to 10
    // March is refused, 10 March to 11 March is a leave of one day.
    if (dias <= 0 || !regreso.isValid() || regreso <= inicio) {
        return prNoAplicado(empleado, QString::fromUtf8("el permiso no tiene días"));
    }
    // Two leaves clash when each starts before the other's return. Against a new leave from the
    // 5th to the 8th, one from the 1st to the 5th passes, since 5 > 5 is false, and one from the
    // 1st to the 6th is refused.
    if (sqlScalar(
            db,
            QStringLiteral("SELECT 1 FROM PERMISO WHERE CB_CODIGO = ? AND PM_FEC_INI < ? AND PM_FEC_FIN > ?"),
            {empleado, regreso, inicio})
            .isValid()) {
        return prNoAplicado(empleado, QString::fromUtf8("ya tiene un permiso entre el %1 y el %2")
                                          .arg(prFechaTexto(inicio), prFechaTexto(regreso)));
    }
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO PERMISO (CB_CODIGO, PM_FEC_INI, PM_DIAS, PM_FEC_FIN, PM_CLASIFI, PM_TIPO, "
                "PM_NUMERO, PM_COMENTA, PM_GLOBAL, PM_CAPTURA, US_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, "
                "?, 'S', ?, ?)"),
            {empleado, inicio, dias, regreso, int(prNumero(p, "Clase")), prTexto(p, "TipoPermiso").left(6),
             prTexto(p, "Referencia").left(8), prTexto(p, "Observaciones").left(50), captura, usuario});
    AusenciasServidor::sincronizaKardex(db, empleado, false);
    return std::nullopt;
}

} // namespace

void ProcesosRecursos::revisa(ServerStorage &, const QString &, int proceso, const OleVariant &parametros,
                              const QString &operacion)
{
    if (!prEscribe(proceso)) {
        return;
    }
    const VelaParams p = parametrosProceso(parametros);
    const char *fecha = prFechaRequerida(proceso, p);
    // The message names the missing parameter itself: process 6 without its date reports
    // "FechaRegistro".
    if (fecha != nullptr && !fechaParametro(p, fecha).isValid()) {
        throw Error(QString::fromUtf8("%1: falta la fecha \"%2\"").arg(operacion, QLatin1String(fecha)));
    }
    if (proceso == kPrPermisos && prTexto(p, "TipoPermiso").isEmpty()) {
        throw Error(QString::fromUtf8("%1: falta el tipo de permiso").arg(operacion));
    }
}

QStringList ProcesosRecursos::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                     const OleVariant &parametros, const OleVariant &lista, int usuario,
                                     const QString &operacion)
{
    if (!prEscribe(proceso)) {
        return {};
    }
    const VelaParams p = parametrosProceso(parametros);
    const QSqlDatabase db = storage.empresa(empresa);
    const std::optional<QSet<int>> elegidos = prElegidos(lista, operacion);
    // Taken once, as the UTC day of the storage's clock, so the vacations and leaves of a run
    // share one capture date.
    const QDate captura = QDateTime::fromMSecsSinceEpoch(storage.clock()(), Qt::UTC).date();
    SqlTransaction transaction(db);
    // The rows are built again from the parameters. The client's list only chooses employees;
    // amounts it may carry are not used.
    const std::optional<std::vector<PrFila>> filas =
        ListasProcesosRecursos::filas(db, proceso, parametros, operacion);
    QStringList log;
    int escritos = 0;
    // When filas gives no value the loop has nothing to do: the run still commits and the log
    // reads "Empleados aplicados: 0".
    for (const PrFila &fila : filas.value_or(std::vector<PrFila>())) {
        const int empleado = fila.value(QStringLiteral("CB_CODIGO")).toInt();
        if (elegidos && !elegidos->contains(empleado)) {
            continue;
        }
        std::optional<QString> rechazo;
        switch (proceso) {
        case kPrVacaciones:
            rechazo = prVacacion(db, empleado, fila, p, captura, usuario);
            break;
        case kPrPermisos:
            rechazo = prPermiso(db, empleado, fila, p, captura, usuario);
            break;
        case kPrEventos: {
            const QString tipo = fila.value(QStringLiteral("TV_KARDEX")).toString().trimmed();
            const QString evento = fila.value(QStringLiteral("EV_CODIGO")).toString().trimmed();
            // Without a kardex type or an event code there is no movement to write. The break
            // leaves the switch, not the loop, so the refusal still reaches the log below.
            if (tipo.isEmpty() || evento.isEmpty()) {
                rechazo = prNoAplicado(empleado, QString::fromUtf8("no hay un evento que aplicar"));
                break;
            }
            const QString descripcion = prTexto(p, "Descripcion");
            // TV_FECHA of the row dates the movement. With a blank "Descripcion" the comment is
            // made from the code: event BONO gives "Evento BONO".
            rechazo =
                prMovimiento(db, empleado, tipo, prDiaDeFila(fila, "TV_FECHA"),
                             descripcion.isEmpty() ? QString::fromUtf8("Evento %1").arg(evento) : descripcion,
                             prTexto(p, "Observaciones"), usuario,
                             {{QStringLiteral("CB_GLOBAL"), QStringLiteral("S")},
                              {QStringLiteral("CB_SALARIO"), fila.value(QStringLiteral("TV_SALARIO"))}});
            break;
        }
        // Processes 1, 2, 3 and 5 arrive here, since prEscribe let no other number through. They
        // differ only in the column that prCambiosSalario fills.
        default:
            rechazo =
                prMovimiento(db, empleado, kPrCambio, fechaParametro(p, "Fecha"), prTexto(p, "Descripcion"),
                             prTexto(p, "Observaciones"), usuario, prCambiosSalario(proceso, fila, p));
            break;
        }
        // A refusal does not stop the run. Of three employees with one refused, the log reads
        // "Empleados aplicados: 2" and then the line of the third.
        if (rechazo) {
            log.append(*rechazo);
        } else {
            ++escritos;
        }
    }
    transaction.commit();
    log.prepend(QString::fromUtf8("Empleados aplicados: %1").arg(escritos));
    return log;
}

} // namespace cardo
