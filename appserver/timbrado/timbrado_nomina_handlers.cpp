/*
 * Lists the payrolls to stamp, moves their stamping status and records the outcome of a stamping
 * run. Requests pass through tnLee, which reads and checks the parameters, and tnNominas, which
 * turns them into the condition shared by the listing and the updates. For the two stamping
 * processes, revisa only reads and throws on bad input, while aplica changes the data and collects
 * messages; aplica does not repeat all of those checks. The employee list and its data set must
 * stay in step, because tnMueve walks both at once.
 */
#include "appserver/timbrado/timbrado_nomina_handlers.h"

#include "appserver/timbrado/conteo_timbrado.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/filtros_proceso.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace cardo {

namespace {

// Highest status a request may name; it is also the highest one that has a case in
// timbradoCuentaPeriodo, so the two have to grow together.
constexpr int kTnStatusMaximo = 10;
constexpr int kTnMensajeNormal = 0;
constexpr int kTnMensajeAdvertencia = 1;
constexpr int kTnMensajeError = 2;
constexpr int kTnMensajeAviso = 4;

// Returns the error and leaves the throw to the caller, so the compiler sees the flow end there.
// Both texts are replaced in a single pass, so a percent mark in the operation name is not
// expanded again.
Error tnRechazo(const QString &operacion, const char *parametro)
{
    return Error(
        QString::fromUtf8("%1: el parámetro \"%2\" no es válido").arg(operacion, QLatin1String(parametro)));
}

// A stamping call's parameters, read and checked once.
struct TnParametros
{
    // The full list is kept next to the parsed fields because the filters, the order and the
    // message packets are read from it later.
    VelaParams p;
    int year = 0;
    int tipo = 0;
    int numero = 0;
    // Empty means all the legal entities.
    QString razonSocial;
    int statusAnterior = 0;
    int statusNuevo = 0;
    bool pruebas = false;
};

// Reads a required integer, with both limits included. An absent parameter has its own message; a
// value that does not convert or lies out of range gets the general refusal. With limits 1 and
// 9999, 0 is refused and 9999 accepted.
int tnEntero(const VelaParams &p, const char *nombre, const QString &operacion, int minimo, int maximo)
{
    const int i = p.indexOf(QLatin1String(nombre));
    if (i < 0) {
        throw Error(QString::fromUtf8("%1: falta el parámetro \"%2\"").arg(operacion, QLatin1String(nombre)));
    }
    int n = 0;
    try {
        // The conversion error is replaced by one that names the operation and the parameter.
        n = p.at(i).value.toInt();
    } catch (const Error &) {
        throw tnRechazo(operacion, nombre);
    }
    if (n < minimo || n > maximo) {
        throw tnRechazo(operacion, nombre);
    }
    return n;
}

// Absent, null and empty all give an empty text, and so does one of blanks alone, through
// trimmed(). Callers should therefore test isEmpty().
QString tnTexto(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? QString()
                                                                      : p.at(i).value.toString().trimmed();
}

// Reads everything a stamping call needs or throws. StatusAnterior is required only with
// conStatusAnterior; otherwise it stays 0 and the parameter is not looked at.
TnParametros tnLee(const OleVariant &valores, const QString &operacion, bool conStatusAnterior)
{
    TnParametros r;
    try {
        r.p.setVarValues(valores);
    } catch (const Error &) {
        throw Error(QString::fromUtf8("%1: los parámetros no son una lista de parámetros").arg(operacion));
    }
    r.year = tnEntero(r.p, "Year", operacion, 1, 9999);
    // The period type may be 0, while year and number start at 1.
    r.tipo = tnEntero(r.p, "Tipo", operacion, 0, 9999);
    r.numero = tnEntero(r.p, "Numero", operacion, 1, 9999);
    r.statusNuevo = tnEntero(r.p, "StatusNuevo", operacion, 0, kTnStatusMaximo);
    r.statusAnterior = conStatusAnterior ? tnEntero(r.p, "StatusAnterior", operacion, 0, kTnStatusMaximo) : 0;
    r.razonSocial = tnTexto(r.p, "RazonSocial");
    const int i = r.p.indexOf(QStringLiteral("TimbradoPruebas"));
    r.pruebas = i >= 0 && !r.p.at(i).value.isNull() && r.p.at(i).value.toBool();
    return r;
}

// The legal entity must exist; empty: every one.
void tnRevisaRazonSocial(const QSqlDatabase &db, const TnParametros &p, const QString &operacion)
{
    // An empty code skips the query through the short circuit. An unknown code is refused here;
    // otherwise it would only show later as payrolls that are not found.
    if (!p.razonSocial.isEmpty() &&
        sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE RS_CODIGO = ?"), {p.razonSocial})
                .toInt() == 0) {
        throw tnRechazo(operacion, "RazonSocial");
    }
}

// The payrolls of the period and legal entity: the condition over NOMINA N and its values.
SqlCondition tnNominas(const TnParametros &p, const QString &tabla)
{
    // The text in tabla is a prefix, put before each NOMINA column: "N." gives N.PE_YEAR = ? for
    // the joined listing, and an empty one gives PE_YEAR = ? for the UPDATE, which has no alias.
    SqlCondition c{QStringLiteral("%1PE_YEAR = ? AND %1PE_TIPO = ? AND %1PE_NUMERO = ?").arg(tabla),
                   {p.year, p.tipo, p.numero}};
    if (!p.razonSocial.isEmpty()) {
        // The legal entity is reached through the employer registration in CB_PATRON. A subselect
        // is used instead of a join so that the same condition also fits an UPDATE. Its value goes
        // last, matching its placeholder.
        c.sql += QStringLiteral(" AND %1CB_PATRON IN (SELECT TB_CODIGO FROM RPATRON WHERE RS_CODIGO = ?)")
                     .arg(tabla);
        c.values << p.razonSocial;
    }
    return c;
}

// A packet of the request; null or absent gives an empty, inactive data set.
std::unique_ptr<ClientDataSet> tnPaquete(const OleVariant &valor, const QString &operacion,
                                         const char *miembro)
{
    auto ds = std::make_unique<ClientDataSet>();
    // Callers tell the absent case by isActive(). Bytes that cannot be loaded are an error
    // instead, naming the member they came in.
    if (valor.isNull() || valor.isEmpty() || (valor.isByteArray() && valor.toByteArray().isEmpty())) {
        return ds;
    }
    try {
        ds->setData(valor.toByteArray());
    } catch (const Error &) {
        throw Error(
            QString::fromUtf8("%1: \"%2\" no es un paquete de datos").arg(operacion, QLatin1String(miembro)));
    }
    return ds;
}

// Takes the first of these columns that exists, so "Empleado" wins when a list has several. The
// reference belongs to the data set and is valid only while that lives.
Field &tnCampoEmpleado(ClientDataSet &ds, const QString &operacion)
{
    for (const char *nombre : {"Empleado", "CB_CODIGO", "NUMERO"}) {
        if (Field *f = ds.findField(QLatin1String(nombre))) {
            return *f;
        }
    }
    throw Error(QString::fromUtf8("%1: la lista no tiene la columna del empleado").arg(operacion));
}

// The employees of a list, in its order; a number that is not one refuses the call.
std::vector<int> tnEmpleados(ClientDataSet &ds, const QString &operacion)
{
    // Gives exactly one number per row, duplicates included, which tnMueve relies on to walk the
    // rows alongside. The whole list is checked before the caller gets it, so one bad row refuses
    // the call before any payroll moves.
    std::vector<int> lista;
    if (!ds.isActive()) {
        return lista;
    }
    Field &campo = tnCampoEmpleado(ds, operacion);
    for (ds.first(); !ds.eof(); ds.next()) {
        int n = 0;
        try {
            n = campo.asInteger();
        } catch (const Error &) {
            throw Error(
                QString::fromUtf8("%1: \"%2\" no es un número de empleado").arg(operacion, campo.asString()));
        }
        // Zero and negative numbers convert well but are not employees, so they are refused with
        // the same message.
        if (n <= 0) {
            throw Error(
                QString::fromUtf8("%1: \"%2\" no es un número de empleado").arg(operacion, campo.asString()));
        }
        lista.push_back(n);
    }
    return lista;
}

// Moves each listed employee's payroll of the period; the numbers without one.
std::vector<int> tnMueve(const QSqlDatabase &db, const TnParametros &p, ClientDataSet &lista,
                         const std::vector<int> &empleados, bool conUuid)
{
    const SqlCondition nominas = tnNominas(p, QString());
    // Null when no UUID is wanted or the list lacks the column; the stored NO_FACUUID is then left
    // alone.
    Field *uuid = conUuid ? lista.findField(QStringLiteral("FACTURAUUID")) : nullptr;
    std::vector<int> sinNomina;
    // One transaction spans the whole list, and the commit comes only after the last employee. An
    // exception on the way leaves the function before the commit.
    SqlTransaction transaction(db);
    if (lista.isActive()) {
        // tnEmpleados has left the cursor past the last row. Without this rewind the UUIDs would
        // not be read from their own employees' rows.
        lista.first();
    }
    for (const int empleado : empleados) {
        // The values follow the placeholders: new status, UUID if any, employee, then the period's
        // condition. For employee 15 moving to status 2 without a UUID they are 2, 15, year, type,
        // number, and the legal entity when there is one.
        QVariantList valores{p.statusNuevo};
        QString sql = QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = ?");
        if (uuid != nullptr) {
            sql += QStringLiteral(", NO_FACUUID = ?");
            // The UUID comes from the current row of the data set, and is cut to 40 characters.
            valores << uuid->asString().left(40);
        }
        sql += QStringLiteral(" WHERE CB_CODIGO = ? AND ") + nominas.sql;
        valores << empleado;
        valores += nominas.values;
        // No affected row means that the employee has no payroll in this period and legal entity.
        // The number is collected and the others go on.
        if (sqlExec(db, sql, valores).numRowsAffected() == 0) {
            sinNomina.push_back(empleado);
        }
        // Advances with each employee, found or not, so that the next UUID belongs to the next
        // number.
        if (lista.isActive()) {
            lista.next();
        }
    }
    transaction.commit();
    return sinNomina;
}

// The rows of one of the answer's packets as messages of the run.
void tnMensajesDe(const TnParametros &p, const char *nombre, int tipo, std::vector<ProcesoMensaje> &mensajes)
{
    const int i = p.p.indexOf(QLatin1String(nombre));
    if (i < 0) {
        return;
    }
    // The operation is passed empty, so an error from here would not name it; revisa opens the
    // same packets earlier with the operation's name.
    const std::unique_ptr<ClientDataSet> ds = tnPaquete(p.p.at(i).value, QString(), nombre);
    if (!ds->isActive()) {
        return;
    }
    for (ds->first(); !ds->eof(); ds->next()) {
        QStringList partes;
        // The order of the columns is the order of the text. Those a packet lacks or leaves blank
        // are skipped, so one loop serves the three kinds of packet.
        for (const char *campo : {"NUMERO", "DESCRIPCION", "DETALLE", "AVISORESUMEN", "AVISODETALLE"}) {
            const Field *f = ds->findField(QLatin1String(campo));
            if (f != nullptr && !f->asString().trimmed().isEmpty()) {
                // The number becomes a lead-in: NUMERO 15 with DESCRIPCION "Sin registro" reads
                // "Empleado 15: Sin registro".
                partes << (qstrcmp(campo, "NUMERO") == 0 ? QStringLiteral("Empleado %1:").arg(f->asString())
                                                         : f->asString().trimmed());
            }
        }
        if (!partes.isEmpty()) {
            mensajes.push_back({tipo, partes.join(u' '), {}});
        }
    }
}

// The period's stamping status after a run, from its receipts as the stamping counts read them:
// "Timbrada" when none is left to stamp, "Timbrada Parcial" while some are; a period without a
// stamped receipt keeps its status.
void tnStatusPeriodo(const QSqlDatabase &db, const TnParametros &p)
{
    // The null strings lift both filters, so the whole period is counted even when the run was for
    // one legal entity. Entities still to stamp thus keep the period partial. It has to run after
    // the payrolls have moved.
    const ConteoTimbradoPeriodo c = timbradoCuentaPeriodo(db, p.year, p.tipo, p.numero, QString(), QString());
    if (c.timbradasTotal() == 0) {
        return;
    }
    // With 7 receipts stamped and 3 left the period gets 1; with none left it gets 2.
    const int status = c.pendientesTotal() == 0 ? 2 : 1;
    sqlExec(db,
            QStringLiteral(
                "UPDATE PERIODO SET PE_TIMBRO = ? WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
            {status, p.year, p.tipo, p.numero});
}

class TnServicio final
{
public:
    TnServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void timbrarNominasGetLista(OperationCall &call, JsonWriter &out)
    {
        requiere(call);
        const RequestReader r(call.request, call.operationName);
        const TnParametros p = tnLee(r.variant(QLatin1String("Parametros")), call.operationName, true);
        // The listing needs no more than the read-only connection; the method that changes
        // payrolls opens the normal one.
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        tnRevisaRazonSocial(db, p, call.operationName);
        const TableDef empleados = FiltrosProceso::empleados(db);
        const SqlCondition filtros = FiltrosProceso::condicion(p.p, call.operationName, empleados);
        const QStringList orden =
            FiltrosProceso::leeOrden(tnTexto(p.p, "Orden"), call.operationName, empleados);
        const SqlCondition nominas = tnNominas(p, QStringLiteral("N."));
        QString sql =
            QStringLiteral("SELECT N.CB_CODIGO, E.CB_APE_PAT, E.CB_APE_MAT, E.CB_NOMBRES, N.NO_TIMBRO FROM "
                           "NOMINA N JOIN EMPLEADO E ON E.CB_CODIGO = N.CB_CODIGO WHERE ") +
            nominas.sql + QStringLiteral(" AND N.NO_TIMBRO = ?");
        // The values are added in the order of the text: the period's condition, the previous
        // status, then the filters.
        QVariantList valores = nominas.values;
        valores << p.statusAnterior;
        if (!filtros.isEmpty()) {
            // The filters go inside a subselect over EMPLEADO, so a plain column name in them
            // resolves to that table and does not clash with the same name in NOMINA.
            sql += QStringLiteral(" AND N.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE ") +
                   filtros.sql + QLatin1Char(')');
            valores += filtros.values;
        }
        QStringList columnas;
        for (const QString &c : orden) {
            columnas << QStringLiteral("E.") + c;
        }
        // The employee number closes the sort, which settles ties between equal names and is the
        // whole order when none was asked for.
        columnas << QStringLiteral("N.CB_CODIGO");
        sql += QStringLiteral(" ORDER BY ") + columnas.join(QStringLiteral(", "));
        DataPacketWriter paquete({{QStringLiteral("Empleado"), FieldType::Integer},
                                  {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                  {QStringLiteral("NO_TIMBRO"), FieldType::Integer}});
        QSqlQuery q = sqlExec(db, sql, valores);
        while (q.next()) {
            // The name is put together as both surnames, a comma, and the given names.
            paquete.addRow({q.value(0),
                            q.value(1).toString() + u' ' + q.value(2).toString() + QStringLiteral(", ") +
                                q.value(3).toString(),
                            q.value(4)});
        }
        oleVariantToJson(out, OleVariant::fromByteArray(paquete.packet()));
    }

    void setEmpleadosPendienteTimbrado(OperationCall &call, JsonWriter &out)
    {
        requiere(call);
        const RequestReader r(call.request, call.operationName);
        const TnParametros p = tnLee(r.variant(QLatin1String("Parametros")), call.operationName, false);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        tnRevisaRazonSocial(db, p, call.operationName);
        const std::unique_ptr<ClientDataSet> lista =
            tnPaquete(r.variant(QLatin1String("Lista")), call.operationName, "Lista");
        const std::vector<int> empleados = tnEmpleados(*lista, call.operationName);
        // No UUID is touched here. Numbers without a payroll are passed over and do not change the
        // answer, which is true whenever nothing throws.
        tnMueve(db, p, *lista, empleados, false);
        oleVariantToJson(out, OleVariant(true));
    }

private:
    void requiere(const OperationCall &call)
    {
        // Both operations go by the right to the real stamping process; the company is tested
        // first, so an empty one is refused without asking for rights.
        if (call.empresa.isEmpty() ||
            !ProcesosHandlers::permitido(m_rights, TimbradoNominaHandlers::kProcesoTimbrarNomina, call)) {
            throw Error(textoSinDerecho());
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

bool tnEsTimbrado(int proceso)
{
    return proceso == TimbradoNominaHandlers::kProcesoTimbrarNomina ||
           proceso == TimbradoNominaHandlers::kProcesoTimbrarNominaPruebas;
}

} // namespace

std::vector<OperationRow> TimbradoNominaHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    std::vector<OperationRow> rows =
        filasConSesion(std::make_shared<TnServicio>(storage, rights),
                       {{"TimbrarNominasGetLista", &TnServicio::timbrarNominasGetLista},
                        {"SetEmpleadosPendienteTimbrado", &TnServicio::setEmpleadosPendienteTimbrado}});
    // Marks both operations as needing a company; their handlers open that company's database.
    for (OperationRow &row : rows) {
        row.empresa = true;
    }
    return rows;
}

void TimbradoNominaHandlers::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &valores, const OleVariant &lista,
                                    const QString &operacion)
{
    // Other processes pass through untouched, so the call can be made for any process number.
    if (!tnEsTimbrado(proceso)) {
        return;
    }
    const TnParametros p = tnLee(valores, operacion, true);
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    tnRevisaRazonSocial(db, p, operacion);
    // Called for its exceptions, like the calls after it: the results are dropped, and what
    // matters is that a faulty request stops before anything is written.
    FiltrosProceso::revisa(p.p, operacion, FiltrosProceso::empleados(db));
    const std::unique_ptr<ClientDataSet> facturas = tnPaquete(lista, operacion, "Lista");
    tnEmpleados(*facturas, operacion);
    // aplica reads these packets only after the payrolls have been committed. Opening them here
    // makes a malformed one refuse the run while nothing has changed yet.
    for (const char *nombre : {"Errores", "Advertencias", "Avisos"}) {
        const int i = p.p.indexOf(QLatin1String(nombre));
        if (i >= 0) {
            tnPaquete(p.p.at(i).value, operacion, nombre);
        }
    }
}

// Carries out the run: moves the payrolls, updates the period and gathers the messages. It does
// not look up the legal entity again, so an unknown one would match no payroll and turn each
// listed employee into a warning.
HechosProceso TimbradoNominaHandlers::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                             const OleVariant &valores, const OleVariant &lista)
{
    HechosProceso hechos;
    if (!tnEsTimbrado(proceso)) {
        return hechos;
    }
    const TnParametros p = tnLee(valores, QString(), true);
    const QSqlDatabase db = storage.empresa(empresa);
    const std::unique_ptr<ClientDataSet> facturas = tnPaquete(lista, QString(), "Lista");
    const std::vector<int> empleados = tnEmpleados(*facturas, QString());
    // Only the real process stores UUIDs and, just below, recalculates the period's status. A test
    // run changes the payrolls' NO_TIMBRO and nothing else.
    const std::vector<int> sinNomina = tnMueve(db, p, *facturas, empleados, proceso == kProcesoTimbrarNomina);
    if (proceso == kProcesoTimbrarNomina) {
        tnStatusPeriodo(db, p);
    }
    // Counts every listed number, while the message below leaves out those without a payroll. With
    // 10 listed and 2 not found, procesados is 10, the message says 8 and two warnings follow.
    hechos.procesados = int(empleados.size());
    hechos.mensajes.push_back({kTnMensajeNormal,
                               QString::fromUtf8("Recibos %1: %2")
                                   .arg(proceso == kProcesoTimbrarNomina ? QStringLiteral("timbrados")
                                                                         : QStringLiteral("de prueba"))
                                   .arg(empleados.size() - sinNomina.size()),
                               {}});
    for (const int empleado : sinNomina) {
        hechos.mensajes.push_back(
            {kTnMensajeAdvertencia,
             QString::fromUtf8("Empleado %1: no tiene nómina en el periodo; no aplicado").arg(empleado),
             {}});
    }
    // The answer's own messages come after the summary and the warnings for missing payrolls,
    // grouped by kind; an absent packet adds none.
    tnMensajesDe(p, "Errores", kTnMensajeError, hechos.mensajes);
    tnMensajesDe(p, "Advertencias", kTnMensajeAdvertencia, hechos.mensajes);
    tnMensajesDe(p, "Avisos", kTnMensajeAviso, hechos.mensajes);
    return hechos;
}

} // namespace cardo
