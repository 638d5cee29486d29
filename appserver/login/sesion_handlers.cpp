/*
 * Answers a client's read queries on the employees, periods, period types and employer registers
 * of a company, and fills an empty company with demo rows. The two table builders bind operation
 * names to methods of a shared SesionHandlerSet. A handler reads its arguments from the request,
 * opens the call's company through db, and gets a packet from DataSetOperations::readTable. The
 * packet goes out either bare, through writePacket, or beside a found flag, through writeFound.
 * The steps to a previous or next row all rest on one query builder, vecino.
 */
#include "appserver/login/sesion_handlers.h"

#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_filter.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/table_catalog.h"
#include "appserver/demo_fecha.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>

namespace cardo {

namespace {

const QLatin1String kSesionResult("Result");
const QLatin1String kSesionDatos("Datos");

// The short employee record, which the searches return and whose columns the sNavega filter is
// parsed against. A single employee is read with the definition from KardexHandlers instead.
TableDef sesionEmpleadoDef()
{
    TableDef def;
    def.name = QStringLiteral("EMPLEADO");
    def.key = QStringList{QStringLiteral("CB_CODIGO")};
    def.columns = {
        columna("CB_CODIGO", FieldType::Integer, 0, true),
        columna("CB_APE_PAT", FieldType::String, 30, true),
        columna("CB_APE_MAT", FieldType::String, 30),
        columna("CB_NOMBRES", FieldType::String, 30, true),
        columna("PRETTYNAME", FieldType::String, 92, false,
                QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES)"),
                true),
        columna("CB_ACTIVO", FieldType::String, 1, true),
        columna("CB_FEC_ING", FieldType::Date),
        columna("CB_FEC_ANT", FieldType::Date),
        columna("CB_FEC_BAJ", FieldType::Date),
        columna("CB_RECONTR", FieldType::String, 1, true),
        columna("CB_FEC_NAC", FieldType::Date),
        columna("CB_SEXO", FieldType::String, 1),
        columna("CB_RFC", FieldType::String, 30),
        columna("CB_CURP", FieldType::String, 30),
        columna("CB_SEGSOC", FieldType::String, 30),
        columna("CB_NIVEL0", FieldType::String, 6),
        columna("CB_NOMINA", FieldType::SmallInt, 0, true),
        columna("CB_PATRON", FieldType::String, 6),
        columna("CB_SALARIO", FieldType::Float),
    };
    return def;
}

// The key takes all three columns because numbers start again in each year and type: week 1 and
// half-month 1 of the same year are different rows.
TableDef sesionPeriodoDef()
{
    TableDef def;
    def.name = QStringLiteral("PERIODO");
    def.key = QStringList{QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO")};
    def.columns = {
        columna("PE_YEAR", FieldType::SmallInt, 0, true),
        columna("PE_TIPO", FieldType::SmallInt, 0, true),
        columna("PE_NUMERO", FieldType::SmallInt, 0, true),
        columna("PE_DESCRIP", FieldType::String, 30),
        columna("PE_FEC_INI", FieldType::Date),
        columna("PE_FEC_FIN", FieldType::Date),
        columna("PE_FEC_PAG", FieldType::Date),
        columna("PE_ASI_INI", FieldType::Date),
        columna("PE_ASI_FIN", FieldType::Date),
        columna("PE_DIAS", FieldType::SmallInt, 0, true),
        columna("PE_STATUS", FieldType::SmallInt, 0, true),
        columna("PE_USO", FieldType::SmallInt, 0, true),
        columna("PE_MES", FieldType::SmallInt, 0, true),
        columna("PE_SOLO_EX", FieldType::String, 1, true),
        columna("PE_INC_BAJ", FieldType::String, 1, true),
        columna("PE_TIM_CHK", FieldType::String, 1, true),
        columna("PE_TIMBRO", FieldType::SmallInt, 0, true),
        columna("PE_NUM_EMP", FieldType::Integer, 0, true),
    };
    return def;
}

TableDef sesionTPeriodoDef()
{
    TableDef def;
    def.name = QStringLiteral("TPERIODO");
    def.key = QStringList{QStringLiteral("TP_TIPO")};
    def.columns = {
        columna("TP_TIPO", FieldType::SmallInt, 0, true),
        columna("TP_DESCRIP", FieldType::String, 30, true),
        columna("TP_NIVEL0", FieldType::String, 255),
        columna("TP_CLAS", FieldType::SmallInt, 0, true),
    };
    return def;
}

TableDef sesionRPatronDef()
{
    TableDef def;
    def.name = QStringLiteral("RPATRON");
    def.key = QStringList{QStringLiteral("TB_CODIGO")};
    def.columns = {
        columna("TB_CODIGO", FieldType::String, 6, true),
        columna("TB_ELEMENT", FieldType::String, 30, true),
        columna("TB_NUMREG", FieldType::String, 20),
        columna("TB_NIVEL0", FieldType::String, 6),
    };
    return def;
}

// A constant of the filter grammar: the text between quotes, its quotes doubled.
QString sesionConstante(const QString &texto)
{
    // Turns O'Neil into 'O''Neil'. Without the doubling, an apostrophe in a surname would end the
    // constant early and leave the rest to be read as filter syntax.
    QString escaped = texto;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Holds only the storage reference and table definitions built once, and no handler changes them,
// so one set can serve all its operations. The storage must outlive the set, which keeps a
// reference and not a copy.
class SesionHandlerSet final
{
public:
    explicit SesionHandlerSet(ServerStorage &storage)
        : m_storage(storage)
        , m_empleado(sesionEmpleadoDef())
        , m_registro(KardexHandlers::empleadoDef())
        , m_periodo(sesionPeriodoDef())
        , m_tperiodo(sesionTPeriodoDef())
        , m_rpatron(sesionRPatronDef())
    {}

    // The whole table goes out as a bare packet, without a found flag; getPatrones works the same
    // way.
    void getTipoPeriodo(OperationCall &call, JsonWriter &out)
    {
        writePacket(out, DataSetOperations::readTable(db(call), m_tperiodo));
    }

    void getPatrones(OperationCall &call, JsonWriter &out)
    {
        writePacket(out, DataSetOperations::readTable(db(call), m_rpatron));
    }

    void getEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("Empleado"));
        // An unknown number is not an error here: the client gets found as false and the empty
        // packet.
        writeFound(out, empleado(db(call), numero, call.operationName));
    }

    void getLookupEmpleado(OperationCall &call, JsonWriter &out)
    {
        // Every kind of lookup accepts every employee of the company here.
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("Empleado"));
        // Read and dropped: the value does not change the answer.
        r.integer(QLatin1String("TipoLookup"));
        writeFound(out, empleado(db(call), numero, call.operationName));
    }

    // Each pair of previous and next operations shares one method; the flag chooses the direction,
    // true for the next row.
    void getEmpleadoAnterior(OperationCall &call, JsonWriter &out) { vecinoEmpleado(call, out, false); }
    void getEmpleadoSiguiente(OperationCall &call, JsonWriter &out) { vecinoEmpleado(call, out, true); }
    void getNominaAnterior(OperationCall &call, JsonWriter &out) { vecinoNomina(call, out, false); }
    void getNominaSiguiente(OperationCall &call, JsonWriter &out) { vecinoNomina(call, out, true); }

    void getEmpleadosBuscados(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        QStringList condiciones;
        // Adds a condition for a member only when it holds text after trimming. The wildcard
        // stands only at the end, so the column must begin with the text. The value goes through
        // textoPlano and the column through FOLD, so that both sides are compared in the same
        // form. Both markers are filled by one arg call, so a %1 typed by the user is not taken
        // for a marker.
        const auto agrega = [&](const char *member, const char *columna) {
            const QString valor = textoPlano(r.text(QLatin1String(member)).trimmed());
            if (!valor.isEmpty()) {
                condiciones.append(
                    QStringLiteral("FOLD(%1) LIKE %2")
                        .arg(QLatin1String(columna), sesionConstante(valor + QLatin1Char('%'))));
            }
        };
        agrega("sPaterno", "CB_APE_PAT");
        agrega("sMaterno", "CB_APE_MAT");
        agrega("sNombre", "CB_NOMBRES");
        agrega("sRFC", "CB_RFC");
        agrega("sNSS", "CB_SEGSOC");
        r.text(QLatin1String("sBanca"));
        TableRead read;
        // The conditions add up: a paternal surname and a name given together must both match the
        // same employee. When no member has text the filter is an empty string.
        read.filter = condiciones.join(QStringLiteral(" AND "));
        read.operationName = call.operationName;
        writePacket(out, DataSetOperations::readTable(db(call), m_empleado, read));
    }

    void getEmpleadosBuscadosDevEx(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // Each word of the hint, in any order, in a surname, the names or the RFC, without regard
        // to accents or case: "pena jose" finds "Peña Ibáñez, José".
        const QStringList palabras =
            textoPlano(r.text(QLatin1String("sPista"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        TableRead read;
        read.operationName = call.operationName;
        QStringList condiciones;
        // One bracketed group per word, joined by AND below: "pena jose" gives two groups, and an
        // employee must satisfy both, each in whichever column fits. The brackets keep the OR of
        // one word from mixing with the AND between words. The single arg call puts the same
        // pattern in all four places.
        for (const QString &palabra : palabras) {
            const QString patron = sesionConstante(QLatin1Char('%') + palabra + QLatin1Char('%'));
            condiciones.append(QStringLiteral("(FOLD(CB_APE_PAT) LIKE %1 OR FOLD(CB_APE_MAT) LIKE %1 OR "
                                              "FOLD(CB_NOMBRES) LIKE %1 OR UPPER(CB_RFC) LIKE %1)")
                                   .arg(patron));
        }
        read.filter = condiciones.join(QStringLiteral(" AND "));
        writePacket(out, DataSetOperations::readTable(db(call), m_empleado, read));
    }

    // The first period of the year and type that is not fully applied; when every one is, the
    // last one; an empty packet when the type has no period in the year.
    void getPeriodoInicial(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("Year"));
        const int tipo = r.integer(QLatin1String("Tipo"));
        const QSqlDatabase base = db(call);
        // With periods 1 to 3 at status 6 and period 4 at 0 this gives 4. Numbers from 1000 on are
        // left out here and in the fallback below.
        QVariant numero = sqlScalar(base,
                                    QStringLiteral("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND "
                                                   "PE_TIPO = ? AND PE_STATUS < 6 AND PE_NUMERO < 1000"),
                                    {year, tipo});
        // MIN over no rows still returns one row holding NULL, so a missing result and a NULL one
        // are both checked.
        if (!numero.isValid() || numero.isNull()) {
            numero = sqlScalar(base,
                               QStringLiteral("SELECT MAX(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND "
                                              "PE_TIPO = ? AND PE_NUMERO < 1000"),
                               {year, tipo});
        }
        // When both queries come back empty, -1 is asked for as a number that names no period,
        // which gives the empty packet with its columns instead of an error.
        const int encontrado = numero.isValid() && !numero.isNull() ? numero.toInt() : -1;
        writePacket(out, periodo(base, year, tipo, encontrado));
    }

    void getPeriodo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("Year"));
        const int tipo = r.integer(QLatin1String("Tipo"));
        const int numero = r.integer(QLatin1String("Numero"));
        const QSqlDatabase base = db(call);
        // The packet is only bytes at this point, so whether the period exists is asked apart. The
        // selected 1 carries no data: a valid value means that a row was there.
        const bool existe =
            sqlScalar(base,
                      QStringLiteral("SELECT 1 FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                     "AND PE_NUMERO = ?"),
                      {year, tipo, numero})
                .isValid();
        writeFound(out, {existe, periodo(base, year, tipo, existe ? numero : -1)});
    }

    void getPeriodoAnterior(OperationCall &call, JsonWriter &out) { vecinoPeriodo(call, out, false); }
    void getPeriodoSiguiente(OperationCall &call, JsonWriter &out) { vecinoPeriodo(call, out, true); }

private:
    // A reply with its flag. The packet is filled even when found is false, so writeFound has one
    // to send in either case.
    struct Encontrado
    {
        bool found = false;
        QByteArray packet;
    };

    // The handlers reach the database only through here, which picks the company from the call;
    // llenaDemo, which writes, uses storage.empresa instead.
    QSqlDatabase db(const OperationCall &call) { return m_storage.empresaSoloLectura(call.empresa); }

    static void writePacket(JsonWriter &out, const QByteArray &packet)
    {
        oleVariantToJson(out, OleVariant::fromByteArray(packet), true);
    }

    static void writeFound(JsonWriter &out, const Encontrado &encontrado)
    {
        // Writes one object with the packet under Datos and the flag under Result, in that order.
        out.beginObject();
        out.name(kSesionDatos);
        oleVariantToJson(out, OleVariant::fromByteArray(encontrado.packet), true);
        out.name(kSesionResult).boolean(encontrado.found);
        out.endObject();
    }

    // The packet of one employee, the whole record; with a number that names none, the empty
    // packet of the table.
    Encontrado empleado(const QSqlDatabase &base, int numero, const QString &operationName) const
    {
        // Reads with m_registro, the wider definition, and not with the short record of the
        // searches. The flag comes from a second query by the same number. The callers that found
        // no neighbour pass -1 on purpose, to get the empty packet and a false flag.
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), numero}};
        read.operationName = operationName;
        Encontrado e;
        e.packet = DataSetOperations::readTable(base, m_registro, read);
        e.found =
            sqlScalar(base, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {numero}).isValid();
        return e;
    }

    QByteArray periodo(const QSqlDatabase &base, int year, int tipo, int numero) const
    {
        TableRead read;
        read.equals = {{QStringLiteral("PE_YEAR"), year},
                       {QStringLiteral("PE_TIPO"), tipo},
                       {QStringLiteral("PE_NUMERO"), numero}};
        return DataSetOperations::readTable(base, m_periodo, read);
    }

    // The nearest number above (or below) the given one among the rows that the condition and
    // the bound values select; std::nullopt when there is none.
    static std::optional<int> vecino(const QSqlDatabase &base, const QString &tabla, const QString &columna,
                                     const QString &condicion, QVariantList valores, int numero,
                                     bool siguiente)
    {
        // The next number is the MIN of those above, the previous one the MAX of those below:
        // among 1, 2, 3, 5 and 8, from 3 the next is 5 and the previous 2. The starting number is
        // only compared, so it need not exist. Table and column names cannot be bound, so they go
        // into the text; the callers pass fixed ones.
        QString sql = QStringLiteral("SELECT %1(%2) FROM %3 WHERE %2 %4 ?")
                          .arg(siguiente ? QStringLiteral("MIN") : QStringLiteral("MAX"), columna, tabla,
                               siguiente ? QStringLiteral(">") : QStringLiteral("<"));
        if (!condicion.isEmpty()) {
            // Appended after arg has run, so a percent sign inside the condition is left as it is.
            sql += QStringLiteral(" AND ") + condicion;
        }
        // The comparison with the number comes first in the SQL, ahead of the condition's own
        // markers, so its value must be bound first. Appending it instead would shift every value
        // by one place.
        valores.prepend(numero);
        QSqlQuery query = sqlPrepare(base, sql);
        for (int i = 0; i < valores.size(); ++i) {
            query.bindValue(i, valores.at(i));
        }
        sqlRun(query);
        // MIN or MAX over no rows gives a single NULL row, so reaching the end of the list shows
        // as a NULL and not as a missing row.
        if (!query.next() || query.value(0).isNull()) {
            return std::nullopt;
        }
        return query.value(0).toInt();
    }

    void vecinoEmpleado(OperationCall &call, JsonWriter &out, bool siguiente)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("Empleado"));
        // The client's navigation filter is parsed against the short record and split into SQL and
        // values, which vecino binds. The step therefore skips employees outside the filter, even
        // when the starting one is outside it too.
        const SqlCondition filtro =
            SqlFilter::parse(r.text(QLatin1String("sNavega")), m_empleado, call.operationName);
        const QSqlDatabase base = db(call);
        const std::optional<int> otro = vecino(base, QStringLiteral("EMPLEADO"), QStringLiteral("CB_CODIGO"),
                                               filtro.sql, filtro.values, numero, siguiente);
        writeFound(out, otro ? empleado(base, *otro, call.operationName) : empleado(base, -1, {}));
    }

    void vecinoNomina(OperationCall &call, JsonWriter &out, bool siguiente)
    {
        const RequestReader r(call.request, call.operationName);
        VelaParams parametros;
        parametros.setVarValues(r.variant(QLatin1String("Parametros")));
        // The index is checked before at() is called, so a parameter the client left out ends in
        // an error that names it and the operation, and not in a read at -1.
        const auto entero = [&](const char *name) {
            const int i = parametros.indexOf(QString::fromLatin1(name));
            if (i < 0) {
                throw Error(QStringLiteral("Falta el parámetro %1 en %2")
                                .arg(QString::fromLatin1(name), call.operationName));
            }
            return parametros.at(i).value.toInt();
        };
        const int year = entero("Year");
        const int tipo = entero("Tipo");
        const int numero = entero("Numero");
        const int empleadoActual = entero("Empleado");
        const QSqlDatabase base = db(call);
        // Walks the employees that have a NOMINA row in this period, not all those of the company.
        // In the demo's active week these are 1, 2 and 3: after 1 comes 2, and after 3 there is
        // none.
        const std::optional<int> otro =
            vecino(base, QStringLiteral("NOMINA"), QStringLiteral("CB_CODIGO"),
                   QStringLiteral("PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"), {year, tipo, numero},
                   empleadoActual, siguiente);
        // What goes back is the record of the employee found, not the payroll row.
        writeFound(out, otro ? empleado(base, *otro, call.operationName) : empleado(base, -1, {}));
    }

    void vecinoPeriodo(OperationCall &call, JsonWriter &out, bool siguiente)
    {
        const RequestReader r(call.request, call.operationName);
        const int year = r.integer(QLatin1String("Year"));
        const int tipo = r.integer(QLatin1String("Tipo"));
        const int numero = r.integer(QLatin1String("Numero"));
        const QSqlDatabase base = db(call);
        // The step stays inside the year and type: from the last period of a year, next gives
        // found as false and an empty packet, and does not go on to the following year.
        const std::optional<int> otro =
            vecino(base, QStringLiteral("PERIODO"), QStringLiteral("PE_NUMERO"),
                   QStringLiteral("PE_YEAR = ? AND PE_TIPO = ?"), {year, tipo}, numero, siguiente);
        writeFound(out, {otro.has_value(), periodo(base, year, tipo, otro.value_or(-1))});
    }

    ServerStorage &m_storage;
    const TableDef m_empleado;
    // The wider employee definition, used by empleado alone.
    const TableDef m_registro;
    const TableDef m_periodo;
    const TableDef m_tperiodo;
    const TableDef m_rpatron;
};

} // namespace

void SesionHandlers::llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // One employee is enough to leave the company as it is, so calling this again adds nothing and
    // real rows are never mixed with demo ones.
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt() > 0) {
        return;
    }
    const int year = hoy.year();
    // Opened after the check and committed at the very end, so that the rows go in together. The
    // check counts employees only: a company left half filled would be taken for a complete one on
    // the next call.
    SqlTransaction transaction(base);
    const auto fecha = [](int y, int m, int d) { return QDate(y, m, d).toString(Qt::ISODate); };
    sqlExec(base, QStringLiteral("INSERT INTO RPATRON (TB_CODIGO, TB_ELEMENT, TB_NUMREG) VALUES (?, ?, ?)"),
            {QStringLiteral("1"), QStringLiteral("Registro matriz"), QStringLiteral("Y1234567101")});
    sqlExec(base, QStringLiteral("INSERT INTO RPATRON (TB_CODIGO, TB_ELEMENT, TB_NUMREG) VALUES (?, ?, ?)"),
            {QStringLiteral("2"), QStringLiteral("Registro sucursal"), QStringLiteral("Y7654321109")});
    struct DemoEmpleado
    {
        int numero;
        const char *paterno;
        const char *materno;
        const char *nombres;
        bool activo;
        int nomina;
        const char *sexo;
    };
    const DemoEmpleado empleados[] = {
        {1, "García", "López", "María", true, 1, "F"},  {2, "Hernández", "Ruiz", "José", true, 1, "M"},
        {3, "Martínez", "Soto", "Ana", true, 1, "F"},   {5, "Pérez", "Díaz", "Luis", false, 1, "M"},
        {8, "Ramírez", "Vega", "Carmen", true, 3, "F"},
    };
    // 300.00 a day, or the general minimum wage in force on the day when it is higher.
    const double salario = std::max(300.0, DemoFecha::salarioMinimo(base, hoy.hoy()));
    // The number also sets the hiring month, 1 + numero: employee 8 starts on 1 September three
    // years back. A demo number above 11 would give no valid month. Those who are not active get
    // 30 June of last year as their leaving date, the others NULL. All belong to register '1',
    // inserted above.
    for (const DemoEmpleado &e : empleados) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_APE_MAT, CB_NOMBRES, CB_ACTIVO, "
                           "CB_FEC_ING, CB_FEC_ANT, CB_FEC_BAJ, CB_RECONTR, CB_SEXO, CB_NOMINA, CB_PATRON, "
                           "CB_SALARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, '1', ?)"),
            {e.numero, QString::fromUtf8(e.paterno), QString::fromUtf8(e.materno),
             QString::fromUtf8(e.nombres), e.activo ? QStringLiteral("S") : QStringLiteral("N"),
             fecha(year - 3, 1 + e.numero, 1), fecha(year - 3, 1 + e.numero, 1),
             e.activo ? QVariant() : QVariant(fecha(year - 1, 6, 30)), QString::fromLatin1(e.sexo), e.nomina,
             salario});
    }
    // The last day serves also as the pay date and as the end of attendance. Both ends count in
    // PE_DIAS: Monday to Sunday is 6 days apart, plus 1 makes 7. The month is that of the first
    // day, so a week that starts on 30 January belongs to January.
    const auto periodo = [&](int y, int tipo, int numero, const QDate &inicio, const QDate &fin, int status) {
        sqlExec(base,
                QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_DESCRIP, PE_FEC_INI, "
                               "PE_FEC_FIN, PE_FEC_PAG, PE_ASI_INI, PE_ASI_FIN, PE_DIAS, PE_STATUS, PE_MES) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {y, tipo, numero, QStringLiteral("Periodo %1").arg(numero), inicio.toString(Qt::ISODate),
                 fin.toString(Qt::ISODate), fin.toString(Qt::ISODate), inicio.toString(Qt::ISODate),
                 fin.toString(Qt::ISODate), int(inicio.daysTo(fin) + 1), status, inicio.month()});
    };
    // The weeks of every year the demo's weeks touch (the two posted before the active one and
    // the one after it): those before the active week posted.
    const SemanaDemo activa = hoy.activa();
    // Usually one year, but two near New Year: with week 2 active, two weeks back falls in the
    // year before, so that whole year is filled as well.
    for (int y = hoy.semana(-2).year; y <= hoy.semana(1).year; ++y) {
        const QDate primerLunes = DemoFecha::primerLunes(y);
        for (int numero = 1; numero <= DemoFecha::semanasDelAnio(y); ++numero) {
            // Week 3 starts 14 days after the first Monday of the year.
            const QDate inicio = primerLunes.addDays(7 * (numero - 1));
            // The years are compared first; by number alone, week 52 of last year would count as
            // later than an active week 2. Status 6 on the weeks before leaves the active one as
            // the first below 6, which is what getPeriodoInicial looks for.
            const bool antes = y < activa.year || (y == activa.year && numero < activa.numero);
            periodo(y, 1, numero, inicio, inicio.addDays(6), antes ? 6 : 0);
        }
        PeriodosHandlers::llenaAcumulados(base, y, 1);
    }
    // Two periods a month, 24 a year. The division drops the remainder: 3 and 4 both give
    // February, the odd one from the 1st to the 15th, the even one from the 16th to the last day,
    // 28 or 29. All have status 0, so the initial period of this type is number 1.
    for (int numero = 1; numero <= 24; ++numero) {
        const QDate inicio(year, (numero + 1) / 2, numero % 2 == 1 ? 1 : 16);
        const QDate fin = numero % 2 == 1 ? QDate(year, inicio.month(), 15)
                                          : QDate(year, inicio.month(), inicio.daysInMonth());
        periodo(year, 3, numero, inicio, fin, 0);
    }
    PeriodosHandlers::llenaAcumulados(base, year, 3);
    // The active employees of type 1 inserted above. These rows give the previous and next payroll
    // operations something to walk through.
    for (const int numero : {1, 2, 3}) {
        sqlExec(
            base,
            QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO) VALUES (?, 1, ?, ?)"),
            {activa.year, activa.numero, numero});
    }
    transaction.commit();
}

// Offers two searches and the lookup under the names this group of operations uses, with a handler
// set of its own. The methods are the same ones that tabla binds, so a change to one of them shows
// in both tables.
std::vector<OperationRow> SesionHandlers::operacionesEmpleadosTimbrado(ServerStorage &storage)
{
    const auto handlers = std::make_shared<SesionHandlerSet>(storage);
    using H = SesionHandlerSet;
    std::vector<OperationRow> filas;
    // The list compiles only while every pair has the same type, so a method added here must have
    // the same signature as the others.
    for (const auto &[operacion, metodo] :
         {std::pair{"GetLookupEmpleado", &H::getLookupEmpleado},
          std::pair{"GetEmpleadosBuscados_DevExTimbrado", &H::getEmpleadosBuscadosDevEx},
          std::pair{"GetEmpleadosBuscados_DevExTimbradoAvanzada", &H::getEmpleadosBuscados}}) {
        filas.push_back(
            {QString::fromLatin1(operacion), Acceso::ConSesion, 0, 0,
             [handlers, m = metodo](OperationCall &call, JsonWriter &out) { ((*handlers).*m)(call, out); },
             true});
    }
    return filas;
}

// Builds the Login module's rows. The local pointer to the handler set ends with this call, but
// each row's lambda holds a copy; the storage is held by reference and must live as long as the
// table is used.
ModuleTable SesionHandlers::tabla(ServerStorage &storage)
{
    const auto handlers = std::make_shared<SesionHandlerSet>(storage);
    ModuleTable table = ModuleTable::of(ServerModule::Login);
    using H = SesionHandlerSet;
    // Gives each operation the same access, Acceso::ConSesion, and differs only in name and
    // method. To add an operation, write a method with this signature in SesionHandlerSet and one
    // more line below.
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetTipoPeriodo", &H::getTipoPeriodo);
    add("GetPatrones", &H::getPatrones);
    add("getempleado", &H::getEmpleado);
    add("GetEmpleadoAnterior", &H::getEmpleadoAnterior);
    add("GetEmpleadoSiguiente", &H::getEmpleadoSiguiente);
    add("GetLookupEmpleado", &H::getLookupEmpleado);
    add("GetEmpleadosBuscados", &H::getEmpleadosBuscados);
    add("getempleadosbuscadosdevex", &H::getEmpleadosBuscadosDevEx);
    add("GetPeriodoInicial", &H::getPeriodoInicial);
    add("GetPeriodo", &H::getPeriodo);
    add("GetPeriodoAnterior", &H::getPeriodoAnterior);
    add("GetPeriodoSiguiente", &H::getPeriodoSiguiente);
    add("GetNominaAnterior", &H::getNominaAnterior);
    add("GetNominaSiguiente", &H::getNominaSiguiente);
    return table;
}

} // namespace cardo
