/*
 * Compares the payrolls a company holds as stamped with those the stamping service holds, one
 * period at a time, and then corrects the company's side. Calls reach one shared
 * ConciliacionServidor through the rows that operaciones builds. Two operations list periods and
 * payrolls; inicia stores the service's answer in TIMBRADO_CONCILIA and marks the period
 * reconciled; aplica works only from that state, carries the stored rows into NOMINA and moves the
 * period on. manejaError can reach the same reconciled state with no stored rows. llenaDemo
 * prepares stored rows for one demo period.
 */
#include "appserver/timbrado/conciliacion_handlers.h"

#include "appserver/demo_fecha.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <functional>

namespace cardo {

namespace {

constexpr int kConSinConciliar = 0;
// Values of PERIODO.PE_CON_STA: inicia and manejaError write 1, aplica requires 1 and writes 2.
constexpr int kConConciliado = 1;
constexpr int kConAplicado = 2;
// Values of NOMINA.NO_TIMBRO that aplica writes: 0 together with a NULL folio, 2 together with the
// folio the service reported.
constexpr int kTimbroPendiente = 0;
constexpr int kTimbroTimbrado = 2;

struct PeriodoConcilia
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
};

// An Error from setVarValues is replaced by one that names the operation, so the client learns
// which call was malformed.
VelaParams conParametros(const OleVariant &valores, const QString &operacion)
{
    VelaParams p;
    try {
        p.setVarValues(valores);
    } catch (const Error &) {
        throw Error(QString::fromUtf8("%1: los parámetros no son una lista de parámetros").arg(operacion));
    }
    return p;
}

// Reads a required whole number. A parameter that is absent, empty, null or not convertible ends
// in the same Error, which names the operation and the parameter, so no caller goes on with a
// made-up 0.
int conEntero(const VelaParams &p, const char *nombre, const QString &operacion)
{
    const int i = p.indexOf(QLatin1String(nombre));
    if (i >= 0 && !p.at(i).value.isEmpty() && !p.at(i).value.isNull()) {
        try {
            return p.at(i).value.toInt();
        } catch (const Error &) {
            // Not a number: refused below.
        }
    }
    throw Error(QString::fromUtf8("%1: falta el parámetro %2").arg(operacion, QLatin1String(nombre)));
}

// Unlike conEntero, this accepts an absent parameter and returns an empty string for it.
QString conTexto(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? QString() : p.at(i).value.toString();
}

PeriodoConcilia conPeriodo(const VelaParams &p, const QString &operacion)
{
    return {conEntero(p, "PE_YEAR", operacion), conEntero(p, "PE_TIPO", operacion),
            conEntero(p, "PE_NUMERO", operacion)};
}

// The first value of the statement's first row; invalid without one.
QVariant escalar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = sqlExec(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

// A fiscal folio of the stand-in service for a payroll it stamped.
QString folioDelServicio(int empleado)
{
    // The number is padded with zeros to twelve digits: employee 12 gives
    // 5A7E0000-0000-4000-8000-000000000012. The same employee gets the same folio every time.
    return QStringLiteral("5A7E0000-0000-4000-8000-%1").arg(empleado, 12, 10, QLatin1Char('0'));
}

// Values bind by position, so this order has to match PE_YEAR, PE_TIPO, PE_NUMERO in each
// statement that uses it. Callers put further values before or after it.
QVariantList llave(const PeriodoConcilia &p)
{
    return {p.year, p.tipo, p.numero};
}

// Raises an Error when the period does not exist. Without this check an UPDATE or DELETE on an
// unknown period would touch no rows and look like success.
void exigePeriodo(const QSqlDatabase &db, const PeriodoConcilia &p, const QString &operacion)
{
    if (!escalar(db,
                 QStringLiteral("SELECT 1 FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                 llave(p))
             .isValid()) {
        throw Error(QString::fromUtf8("%1: no existe el periodo %2 #%3 del %4")
                        .arg(operacion)
                        .arg(p.tipo)
                        .arg(p.numero)
                        .arg(p.year));
    }
}

// The answer of an operation with out parameters: the list as it is now, and the result.
void respondeParametros(JsonWriter &out, const char *miembro, const VelaParams &p, bool resultado)
{
    // A refusal sent through here is an ordinary reply: Result is false and the reason travels in
    // ERRORES_MENSAJE inside the list.
    out.beginObject();
    out.name(QLatin1String(miembro));
    oleVariantToJson(out, p.varValues());
    out.name(QLatin1String("Result")).boolean(resultado);
    out.endObject();
}

// Keeps nothing between calls except the storage reference; what one operation leaves for the next
// is in TIMBRADO_CONCILIA and in PE_CON_STA.
class ConciliacionServidor final
{
public:
    explicit ConciliacionServidor(ServerStorage &storage)
        : m_storage(storage)
    {}

    // The periods of the month with payrolls of the legal entity (all when it is blank).
    void periodos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("iYear"));
        const int mes = r.integer(QLatin1String("iMes"));
        const QString razon = r.text(QLatin1String("sRsCodigo")).trimmed();
        DataPacketWriter writer({{QStringLiteral("PE_TIPO"), FieldType::SmallInt},
                                 {QStringLiteral("PE_NUMERO"), FieldType::SmallInt},
                                 {QStringLiteral("PE_YEAR"), FieldType::SmallInt},
                                 {QStringLiteral("PE_TIMBRO"), FieldType::SmallInt},
                                 {QStringLiteral("NOMBRE_PERIODO"), FieldType::String, 60},
                                 {QStringLiteral("PORC_CONCILIADOS"), FieldType::Float},
                                 {QStringLiteral("PE_CON_STA"), FieldType::SmallInt},
                                 {QStringLiteral("PE_CON_FEC"), FieldType::Date}},
                                {0, 1, 2});
        // The legal entity is matched through NOMINA.CB_PATRON and RPATRON, and only decides which
        // periods are listed; both counts still cover all payrolls of the period. The extra
        // condition and its bound value depend on the same test of razon, so placeholders and
        // values stay equal in number.
        QSqlQuery q = sqlExec(
            m_storage.empresaSoloLectura(call.empresa),
            QStringLiteral(
                "SELECT P.PE_TIPO, P.PE_NUMERO, P.PE_YEAR, P.PE_TIMBRO, P.PE_CON_STA, P.PE_CON_FEC, "
                "(SELECT COUNT(*) FROM NOMINA N WHERE N.PE_YEAR = P.PE_YEAR AND N.PE_TIPO = P.PE_TIPO AND "
                "N.PE_NUMERO = P.PE_NUMERO), "
                "(SELECT COUNT(*) FROM TIMBRADO_CONCILIA C WHERE C.PE_YEAR = P.PE_YEAR AND C.PE_TIPO = "
                "P.PE_TIPO AND C.PE_NUMERO = P.PE_NUMERO) "
                "FROM PERIODO P WHERE P.PE_YEAR = ? AND P.PE_MES = ? AND EXISTS (SELECT 1 FROM NOMINA N "
                "LEFT JOIN RPATRON R ON R.TB_CODIGO = N.CB_PATRON WHERE N.PE_YEAR = P.PE_YEAR AND N.PE_TIPO "
                "= "
                "P.PE_TIPO AND N.PE_NUMERO = P.PE_NUMERO%1) ORDER BY P.PE_TIPO, P.PE_NUMERO")
                .arg(razon.isEmpty() ? QString() : QStringLiteral(" AND R.RS_CODIGO = ?")),
            razon.isEmpty() ? QVariantList{year, mes} : QVariantList{year, mes, razon});
        while (q.next()) {
            const int nominas = q.value(6).toInt();
            // Only the first ten characters, the ISO date, are parsed; without a valid date the
            // cell goes out null.
            const QDate fecha = QDate::fromString(q.value(5).toString().left(10), Qt::ISODate);
            // The percentage is the share of payrolls with a kept row: 3 kept of 4 gives 100.0 * 3
            // / 4 = 75. Starting with 100.0 keeps the division from being cut to a whole number,
            // and a period with no payrolls gives 0.
            writer.addRow({q.value(0), q.value(1), q.value(2), q.value(3), QString(),
                           nominas > 0 ? 100.0 * q.value(7).toInt() / nominas : 0.0, q.value(4),
                           fecha.isValid() ? QVariant(DateTime::fromQDate(fecha).days()) : QVariant()});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // The payrolls of the period: the employee and the fiscal folio the company holds.
    void empleados(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant valores = r.variant(QLatin1String("Params"));
        const PeriodoConcilia p = conPeriodo(conParametros(valores, call.operationName), call.operationName);
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        exigePeriodo(db, p, call.operationName);
        DataPacketWriter writer({{QStringLiteral("NUMERO"), FieldType::Integer},
                                 {QStringLiteral("UUID"), FieldType::String, 40},
                                 {QStringLiteral("TIMBRO"), FieldType::SmallInt}},
                                {0});
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT CB_CODIGO, NO_FACUUID, NO_TIMBRO FROM NOMINA WHERE PE_YEAR = ? "
                                   "AND PE_TIPO = ? AND PE_NUMERO = ? ORDER BY CB_CODIGO"),
                    llave(p));
        while (q.next()) {
            writer.addRow({q.value(0), q.value(1).toString(), q.value(2)});
        }
        out.beginObject();
        out.name(QLatin1String("Params"));
        // The list goes back as it came. The payrolls travel in Result, while XML and Error are
        // sent empty.
        oleVariantToJson(out, valores);
        out.name(QLatin1String("XML")).string(QString());
        out.name(QLatin1String("Error")).string(QString());
        out.name(QLatin1String("Result"));
        oleVariantToJson(out, OleVariant::fromByteArray(writer.packet()), true);
        out.endObject();
    }

    // Keeps what the service holds of the period (XML_CONCILIACION_NUBE) and marks it reconciled.
    void inicia(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p = conParametros(r.variant(QLatin1String("Parametros")), call.operationName);
        const PeriodoConcilia periodo = conPeriodo(p, call.operationName);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        exigePeriodo(db, periodo, call.operationName);
        // Parsed before anything is written, so an unreadable answer leaves the earlier
        // reconciliation and the state of the period as they were.
        std::unique_ptr<XmlDocument> respuesta;
        try {
            respuesta = XmlDocument::parse(conTexto(p, "XML_CONCILIACION_NUBE"));
        } catch (const Error &) {
            p.addString(QStringLiteral("ERRORES_MENSAJE"),
                        QString::fromUtf8("La respuesta del Sistema de Timbrado no se pudo leer."));
            respondeParametros(out, "Parametros", p, false);
            return;
        }
        std::vector<std::pair<int, QString>> timbradas;
        // Collects NOMINA elements at any depth below the root; a std::function is used because
        // the lambda has to call itself. An element whose Numero is not a number or whose UUID is
        // blank is passed over, but its children are still visited.
        std::function<void(const XmlNode *)> recorre = [&](const XmlNode *n) {
            for (int c = 0; c < n->childCount(); ++c) {
                const XmlNode *hijo = n->child(c);
                if (hijo->name() == QLatin1String("NOMINA")) {
                    bool ok = false;
                    const int numero =
                        hijo->attribute(QStringLiteral("Numero")).value_or(QString()).toInt(&ok);
                    const QString uuid =
                        hijo->attribute(QStringLiteral("UUID")).value_or(QString()).trimmed();
                    if (ok && !uuid.isEmpty()) {
                        timbradas.emplace_back(numero, uuid.left(40));
                    }
                }
                recorre(hijo);
            }
        };
        recorre(respuesta->root());
        // A new run replaces the rows of the previous one. The delete, the inserts and the new
        // state are committed together, so the period is not marked reconciled over half-filled
        // rows.
        SqlTransaction transaccion(db);
        sqlExec(db,
                QStringLiteral(
                    "DELETE FROM TIMBRADO_CONCILIA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                llave(periodo));
        int conocidas = 0;
        QSet<int> vistas;
        for (const auto &[numero, uuid] : timbradas) {
            // The first element of an employee wins. aplica reads TC_UUID with a subquery that has
            // to yield a single value, so one employee must not get two rows.
            if (vistas.contains(numero)) {
                continue;
            }
            vistas.insert(numero);
            QVariantList valores = llave(periodo);
            valores << numero;
            // Employees without a payroll in this period are left out and not counted. With 5, 5
            // and 9 in the answer and only 5 in NOMINA, one row is stored and the message says 1.
            if (!escalar(db,
                         QStringLiteral(
                             "SELECT 1 FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? "
                             "AND CB_CODIGO = ?"),
                         valores)
                     .isValid()) {
                continue;
            }
            valores << uuid;
            sqlExec(db,
                    QStringLiteral("INSERT INTO TIMBRADO_CONCILIA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, "
                                   "TC_UUID) VALUES (?, ?, ?, ?, ?)"),
                    valores);
            ++conocidas;
        }
        // This also brings an already applied period back to the reconciled state, so that aplica
        // can run again with the new rows.
        marcaPeriodo(db, periodo, kConConciliado);
        transaccion.commit();
        p.addString(
            QStringLiteral("ERRORES_MENSAJE"),
            QString::fromUtf8("Conciliación terminada: %1 nóminas timbradas en el Sistema de Timbrado.")
                .arg(conocidas));
        respondeParametros(out, "Parametros", p, true);
    }

    // Brings the payrolls in line with the kept reconciliation.
    void aplica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p = conParametros(r.variant(QLatin1String("Parametros")), call.operationName);
        const PeriodoConcilia periodo = conPeriodo(p, call.operationName);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        exigePeriodo(db, periodo, call.operationName);
        const int estado =
            escalar(db,
                    QStringLiteral("SELECT PE_CON_STA FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                   "PE_NUMERO = ?"),
                    llave(periodo))
                .toInt();
        // The state becomes 2 at the end of this method, so a second call without a new
        // reconciliation is answered here with false. A NULL state reads as 0 and is refused too.
        if (estado != kConConciliado) {
            p.addString(QStringLiteral("ERRORES_MENSAJE"),
                        QString::fromUtf8("El periodo no tiene una conciliación por aplicar."));
            respondeParametros(out, "Parametros", p, false);
            return;
        }
        SqlTransaction transaccion(db);
        QVariantList valores = llave(periodo);
        // The two updates split the period's payrolls between them. With payrolls 1, 2 and 3 and
        // kept rows for 1 and 3, this one sets 2 to pending and clears its folio; the next marks 1
        // and 3 as stamped with the kept folios. If no rows were kept, every payroll of the period
        // becomes pending.
        sqlExec(db,
                QStringLiteral(
                    "UPDATE NOMINA SET NO_TIMBRO = ?, NO_FACUUID = NULL WHERE PE_YEAR = ? AND PE_TIPO = ? "
                    "AND PE_NUMERO = ? AND CB_CODIGO NOT IN (SELECT CB_CODIGO FROM TIMBRADO_CONCILIA "
                    "WHERE PE_YEAR = NOMINA.PE_YEAR AND PE_TIPO = NOMINA.PE_TIPO AND PE_NUMERO = "
                    "NOMINA.PE_NUMERO)"),
                QVariantList{kTimbroPendiente} + valores);
        sqlExec(db,
                QStringLiteral(
                    "UPDATE NOMINA SET NO_TIMBRO = ?, NO_FACUUID = (SELECT TC_UUID FROM TIMBRADO_CONCILIA C "
                    "WHERE C.PE_YEAR = NOMINA.PE_YEAR AND C.PE_TIPO = NOMINA.PE_TIPO AND C.PE_NUMERO = "
                    "NOMINA.PE_NUMERO AND C.CB_CODIGO = NOMINA.CB_CODIGO) WHERE PE_YEAR = ? AND PE_TIPO "
                    "= ? AND PE_NUMERO = ? AND CB_CODIGO IN (SELECT CB_CODIGO FROM TIMBRADO_CONCILIA "
                    "WHERE PE_YEAR = NOMINA.PE_YEAR AND PE_TIPO = NOMINA.PE_TIPO AND PE_NUMERO = "
                    "NOMINA.PE_NUMERO)"),
                QVariantList{kTimbroTimbrado} + valores);
        marcaPeriodo(db, periodo, kConAplicado);
        transaccion.commit();
        respondeParametros(out, "Parametros", p, true);
    }

    // The service's error codes: none reconciled leaves the period without stamped payrolls.
    void manejaError(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams p = conParametros(r.variant(QLatin1String("Params")), call.operationName);
        const int codigo = conTexto(p, "CodigoError").toInt();
        // Having no stamped payrolls is a valid outcome here, not a failure: the kept rows are
        // deleted and the period counts as reconciled, so a later aplica sets all its payrolls to
        // pending.
        if (codigo == ConciliacionHandlers::kErrorSinNominas) {
            const PeriodoConcilia periodo = conPeriodo(p, call.operationName);
            const QSqlDatabase db = m_storage.empresa(call.empresa);
            exigePeriodo(db, periodo, call.operationName);
            SqlTransaction transaccion(db);
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM TIMBRADO_CONCILIA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                    llave(periodo));
            marcaPeriodo(db, periodo, kConConciliado);
            transaccion.commit();
            p.addString(QStringLiteral("ERRORES_MENSAJE"),
                        QString::fromUtf8("El Sistema de Timbrado no tiene nóminas timbradas del periodo."));
            respondeParametros(out, "Params", p, true);
            return;
        }
        // Any other code changes nothing in the database, and the period's parameters are not
        // read.
        p.addString(QStringLiteral("ERRORES_MENSAJE"),
                    QString::fromUtf8("El Sistema de Timbrado respondió con el error %1.").arg(codigo));
        respondeParametros(out, "Params", p, false);
    }

private:
    // Sets the state and the date of the change, as ISO text that periodos can read back. Callers
    // run it inside their own transaction, so state and rows change together.
    static void marcaPeriodo(const QSqlDatabase &db, const PeriodoConcilia &p, int estado)
    {
        QVariantList valores{estado, QDate::currentDate().toString(Qt::ISODate)};
        valores += llave(p);
        sqlExec(db,
                QStringLiteral(
                    "UPDATE PERIODO SET PE_CON_STA = ?, PE_CON_FEC = ? WHERE PE_YEAR = ? AND PE_TIPO = ? "
                    "AND PE_NUMERO = ?"),
                valores);
    }

    ServerStorage &m_storage;
};

} // namespace

std::vector<OperationRow> ConciliacionHandlers::operaciones(ServerStorage &storage)
{
    // The functions in the rows share this object, which lives as long as one of them does. It
    // keeps a reference to storage, so storage has to outlive the rows.
    const auto servidor = std::make_shared<ConciliacionServidor>(storage);
    using S = ConciliacionServidor;
    std::vector<OperationRow> filas;
    for (const auto &[operacion, metodo, empresa] :
         {std::tuple{"ObtenerPeriodosAConciliarTimbrado", &S::periodos, true},
          std::tuple{"ObtenerXMLEmpleadosAConciliarTimbrado", &S::empleados, true},
          std::tuple{"IniciarConciliacionTimbradoPeriodos", &S::inicia, false},
          std::tuple{"AplicarConciliacionTimbradoPeriodos", &S::aplica, false},
          std::tuple{"TimbradoConcilia_ManejarErrorNube", &S::manejaError, true}}) {
        // m is a copy of the member pointer, because metodo refers to an element of the list
        // above, which is gone once the loop ends.
        filas.push_back(
            {QString::fromLatin1(operacion), Acceso::ConDerecho, kDerechoTimbrar, 1,
             [servidor, m = metodo](OperationCall &call, JsonWriter &out) { ((*servidor).*m)(call, out); },
             empresa});
    }
    return filas;
}

void ConciliacionHandlers::llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // Rows of any period count, so the demo rows are not added to a company that already has a
    // reconciliation.
    if (escalar(base, QStringLiteral("SELECT COUNT(*) FROM TIMBRADO_CONCILIA"), {}).toInt() > 0) {
        return;
    }
    SqlTransaction transaccion(base);
    std::vector<QVariantList> filas;
    QSqlQuery q =
        sqlExec(base,
                QStringLiteral("SELECT PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_FACUUID FROM NOMINA "
                               "WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
                {hoy.semana(-2).year, hoy.semana(-2).numero});
    while (q.next()) {
        const QString folio = q.value(4).toString().trimmed();
        // A payroll without a folio gets one built from its employee number, so each payroll of
        // the week ends up with a kept row.
        filas.push_back({q.value(0), q.value(1), q.value(2), q.value(3),
                         folio.isEmpty() ? folioDelServicio(q.value(3).toInt()) : folio});
    }
    for (const QVariantList &fila : filas) {
        sqlExec(base,
                QStringLiteral(
                    "INSERT INTO TIMBRADO_CONCILIA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, TC_UUID) VALUES "
                    "(?, ?, ?, ?, ?)"),
                fila);
    }
    // State 1 is kConConciliado, so aplica accepts the period. Only a period still in state 0 is
    // changed, and its date is copied from PE_FEC_FIN instead of being today's.
    sqlExec(base,
            QStringLiteral("UPDATE PERIODO SET PE_CON_STA = 1, PE_CON_FEC = PE_FEC_FIN WHERE PE_YEAR = ? AND "
                           "PE_TIPO = 1 AND PE_NUMERO = ? AND PE_CON_STA = 0"),
            {hoy.semana(-2).year, hoy.semana(-2).numero});
    transaccion.commit();
}

} // namespace cardo
