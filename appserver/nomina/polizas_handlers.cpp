/*
 * Lists, deletes and generates the journals of a payroll period, each a header in POL_HEAD with
 * its entries in POLIZA. The client operations read headers and delete them; entries are written
 * by aplica, which totals MOVIMIEN by concept and replaces the journal in one transaction. revisa
 * checks a run beforehand without writing, through the same period and filter functions that
 * aplica uses, so both accept the same input. Both return at once when the process number is not
 * kProceso.
 */
#include "appserver/nomina/polizas_handlers.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/filtros_proceso.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

namespace {

// The lowest PE_STATUS of a period from which a journal can be made.
constexpr int kPolStatusCalculada = 4;
// Stored in PH_STATUS when a run yields no entries; a run with entries stores 0.
constexpr int kPolStatusConError = 1;
// The CO_TIPO whose total goes to PO_ABONO; the other types go to PO_CARGO.
constexpr int kPolTipoDeduccion = 2;
// These texts hold accented letters as UTF-8 bytes, so they are turned into QString with fromUtf8.
const char *const kPolSinCalcular = "La Nómina No Ha Sido Calculada Completamente";
const char *const kPolNoModificar = "No se puede modificar el encabezado de la póliza";

// Finds a parameter by name in the variant list. A list that is not an array and a name that is
// absent both give a default OleVariant, so callers that need the value must test it themselves.
OleVariant polParametro(const OleVariant &parametros, const char *nombre)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

TableDef polHeadDef()
{
    // The subquery names the outer table in full, so this definition has to be read from POL_HEAD
    // without an alias. All four columns are compared; without PT_CODIGO the count would mix the
    // entries of the period's other journals.
    const QString mismaPoliza =
        QStringLiteral("P.PE_YEAR = POL_HEAD.PE_YEAR AND P.PE_TIPO = POL_HEAD.PE_TIPO AND "
                       "P.PE_NUMERO = POL_HEAD.PE_NUMERO AND P.PT_CODIGO = "
                       "POL_HEAD.PT_CODIGO");
    // PT_NOMBRE and POL_MOVS are computed on reading. A header whose type is gone from POL_TIPO is
    // still listed, with a NULL name, and a journal without entries counts 0.
    TableDef def = tablaDef(
        "POL_HEAD",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true), columna("PT_CODIGO", FieldType::String, 6, true),
         columna(
             "PT_NOMBRE", FieldType::String, 30, false,
             QStringLiteral("(SELECT T.PT_NOMBRE FROM POL_TIPO T WHERE T.PT_CODIGO = POL_HEAD.PT_CODIGO)")),
         columna("PH_FECHA", FieldType::Date), columna("PH_HORA", FieldType::String, 8),
         columna("US_CODIGO", FieldType::Integer), columna("PH_VECES", FieldType::Integer),
         columna("POL_MOVS", FieldType::Integer, 0, false,
                 QStringLiteral("(SELECT COUNT(*) FROM POLIZA P WHERE %1)").arg(mismaPoliza)),
         columna("PH_STATUS", FieldType::SmallInt), columna("PH_REPORTE", FieldType::Integer)},
        {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
         QStringLiteral("PT_CODIGO")});
    def.orderBy = QStringLiteral("PT_CODIGO");
    return def;
}

// The key is the header's four columns plus PO_NUMERO, since entry numbers start again at 1 in
// each journal.
TableDef polLineasDef()
{
    return tablaDef(
        "POLIZA",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true), columna("PT_CODIGO", FieldType::String, 6, true),
         columna("PO_NUMERO", FieldType::Integer, 0, true), columna("PO_CUENTA", FieldType::String, 30),
         columna("PO_COMENTA", FieldType::String, 60), columna("PO_CARGO", FieldType::Float),
         columna("PO_ABONO", FieldType::Float)},
        {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
         QStringLiteral("PT_CODIGO"), QStringLiteral("PO_NUMERO")});
}

TableCatalog polCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(polHeadDef());
    catalog.add(polLineasDef());
    return catalog;
}

// The periods of the journal: the run's and those of "RangoNominas" (a comma list of numbers).
QList<int> polPeriodos(const OleVariant &parametros, const QString &operationName)
{
    // The run's own number comes first and repeats are dropped: number 5 with the range "5, 6,7"
    // gives 5, 6, 7.
    QList<int> periodos = {polParametro(parametros, "Numero").toInt()};
    const QString rango = polParametro(parametros, "RangoNominas").toString().trimmed();
    if (rango.isEmpty()) {
        return periodos;
    }
    for (const QString &item : rango.split(u',')) {
        // An empty item is not a number, so "5,,6" is refused whole instead of being read as two
        // periods. Negative numbers are refused too, while 0 passes.
        bool ok = false;
        const int numero = item.trimmed().toInt(&ok);
        if (!ok || numero < 0) {
            throw Error(QString::fromUtf8("%1: los números de período no son válidos").arg(operationName));
        }
        if (!periodos.contains(numero)) {
            periodos << numero;
        }
    }
    return periodos;
}

// The columns that a format's filter items may name: the employee's, bare or as the dictionary
// names them (COLABORA.), and the payroll's of the journal's period (NOMINA.), each as the
// statement's aliases E and N give it.
TableDef polColumnasFiltros(const QSqlDatabase &db)
{
    TableDef t;
    t.name = QStringLiteral("FILTROS_POLIZA");
    t.key = QStringList{QStringLiteral("CB_CODIGO")};
    // Text columns get a length of 255 and the others 0; the source is the aliased column that
    // replaces the name in the SQL.
    const auto agrega = [&t](const QString &nombre, FieldType tipo, const QString &fuente) {
        t.columns.push_back(
            TableColumn::of(nombre, tipo, tipo == FieldType::String ? 255 : 0, false, fuente));
    };
    // Both spellings lead to the same source: X and COLABORA.X become E.X.
    for (const TableColumn &c : FiltrosProceso::empleados(db).columns) {
        agrega(c.name, c.type, QStringLiteral("E.") + c.name);
        agrega(QStringLiteral("COLABORA.") + c.name, c.type, QStringLiteral("E.") + c.name);
    }
    // The payroll's columns are taken from the database's own description of NOMINA, so a column
    // added there can be filtered without a change here. They are offered only with their prefix,
    // which keeps shared names such as CB_CODIGO for the employee.
    const QSqlRecord nomina = SqlDialect::record(db, QStringLiteral("NOMINA"));
    for (int i = 0; i < nomina.count(); ++i) {
        const QString nombre = nomina.fieldName(i).toUpper();
        const int tipo = nomina.field(i).metaType().id();
        // Doubles become Float and both integer sizes Integer; whatever is left, dates included,
        // is handled as String.
        agrega(QStringLiteral("NOMINA.") + nombre,
               tipo == QMetaType::Double                               ? FieldType::Float
               : tipo == QMetaType::Int || tipo == QMetaType::LongLong ? FieldType::Integer
                                                                       : FieldType::String,
               QStringLiteral("N.") + nombre);
    }
    return t;
}

// The employees a journal adds up: the bound condition over the employee table of the format's
// condition, its filter and the run's employee filters; and that of the format's filter items
// (each [SQL condition, Boolean, entity]) over the employee and the period's payroll.
struct PolCondiciones
{
    // Goes into a subquery over EMPLEADO that declares no alias.
    SqlCondition empleados;
    // Uses the aliases E and N, so it fits only the subquery of aplica that declares both.
    SqlCondition filtros;
};

// Called by revisa for its errors and by aplica for its result, so a malformed filter is refused
// before the run by the same code that would later use it.
PolCondiciones polCondicion(const QSqlDatabase &db, const OleVariant &parametros, const OleVariant &filtros,
                            const QString &operationName)
{
    VelaParams p;
    if (parametros.isArray()) {
        p.setVarValues(parametros);
    }
    PolCondiciones condiciones;
    condiciones.empleados = FiltrosProceso::condicion(p, operationName, FiltrosProceso::empleados(db));
    // Without filter items the second condition stays empty, and aplica then adds no subquery for
    // it.
    if (filtros.isNull() || filtros.isEmpty()) {
        return condiciones;
    }
    if (!filtros.isArray() || filtros.dimCount() != 1) {
        throw Error(QString::fromUtf8("%1: los filtros del formato no son una lista").arg(operationName));
    }
    const TableDef columnas = polColumnasFiltros(db);
    QStringList partes;
    // The array's own bounds are used, as a variant array need not start at 0.
    for (int i = filtros.lowBound(); i <= filtros.highBound(); ++i) {
        const OleVariant item = filtros.at(i);
        if (!item.isArray() || item.dimCount() != 1) {
            throw Error(
                QString::fromUtf8("%1: el filtro %2 del formato no es válido").arg(operationName).arg(i));
        }
        // The item's first element is the condition's text. It is parsed against the known columns
        // and becomes SQL with its values kept apart.
        const SqlCondition parte =
            SqlFilter::parse(item.at(item.lowBound()).toString(), columnas, operationName);
        // The text and its values are added in the same step, so the marks of the joined SQL stay
        // in the order of the values.
        if (!parte.isEmpty()) {
            partes << parte.sql;
            condiciones.filtros.values << parte.values;
        }
    }
    // Items are combined with AND: two of them give "(first AND second)". If they all parsed to
    // nothing, the SQL stays empty and does not filter.
    condiciones.filtros.sql =
        partes.isEmpty() ? QString() : QStringLiteral("(") + partes.join(QStringLiteral(" AND ")) + u')';
    return condiciones;
}

class PolizasHandlerSet final
{
public:
    PolizasHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The period arrives inside the variant list "Parametros" and not as separate request fields,
    // so it is decoded before the conditions are built.
    void getDatosPoliza(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant parametros = jsonToOleVariant(call.request.value(QLatin1String("Parametros")));
        TableRead read;
        read.equals = {{QStringLiteral("PE_YEAR"), polParametro(parametros, "Year").toInt()},
                       {QStringLiteral("PE_TIPO"), polParametro(parametros, "Tipo").toInt()},
                       {QStringLiteral("PE_NUMERO"), polParametro(parametros, "Numero").toInt()}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_cabeza, read));
    }

    void grabaDatosPoliza(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBitsGrabar(m_rights, call, PolizasHandlers::kDerechoPolizas,
                        DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // Leaves before the transaction is opened, since there is nothing to write.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(out, DeltaRequest::apply(db, m_catalogo, m_cabeza, delta, options));
            return;
        }
        // Headers and entries must go together, so the transaction is opened here and
        // inTransaction tells apply that one is already under way. The later DELETE looks for
        // entries without a header, so it has to run after apply; it covers the company's whole
        // POLIZA table, not just the journals in the delta.
        SqlTransaction transaction(db);
        options.inTransaction = true;
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&delta](ColumnStore::Slot slot) {
                // A journal header is the process's: it is deleted, never written by hand.
                return delta.status[slot] == DeltaStatus::Deleted ? QString()
                                                                  : QString::fromUtf8(kPolNoModificar);
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, m_catalogo, m_cabeza, parte, options);
            });
        // The entries of the headers that are gone go with them.
        sqlExec(db, QStringLiteral(
                        "DELETE FROM POLIZA WHERE NOT EXISTS (SELECT 1 FROM POL_HEAD H WHERE H.PE_YEAR = "
                        "POLIZA.PE_YEAR AND H.PE_TIPO = POLIZA.PE_TIPO AND H.PE_NUMERO = "
                        "POLIZA.PE_NUMERO AND H.PT_CODIGO = POLIZA.PT_CODIGO)"));
        // Refused rows do not prevent the commit: the deletions that were accepted stand, and the
        // refusals travel in the result.
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableDef m_cabeza = polHeadDef();
    const TableCatalog m_catalogo = polCreaCatalogo();
};

} // namespace

const TableCatalog &PolizasHandlers::catalogo()
{
    static const TableCatalog catalog = polCreaCatalogo();
    return catalog;
}

// Offers just the reading and the deletion of headers. Generating a journal is not a row here: it
// goes through revisa and aplica, which take a process number.
std::vector<OperationRow> PolizasHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = PolizasHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetDatosPoliza", Acceso::ConDerecho, kDerechoPolizas, &H::getDatosPoliza);
    filas.agrega("GrabaDatosPoliza", Acceso::ConDerecho, kDerechoPolizas, &H::grabaDatosPoliza);
    return filas.filas();
}

// Throws at the first check that fails: period status, journal type, list of periods, then
// filters. It uses a read-only connection.
void PolizasHandlers::revisa(ServerStorage &storage, const QString &empresa, int proceso,
                             const OleVariant &parametros, const OleVariant &filtros,
                             const QString &operationName)
{
    if (proceso != kProceso) {
        return;
    }
    const QSqlDatabase db = storage.empresaSoloLectura(empresa);
    const QVariant status = sqlScalar(
        db,
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {polParametro(parametros, "Year").toInt(), polParametro(parametros, "Tipo").toInt(),
         polParametro(parametros, "Numero").toInt()});
    // A period that is not found gives an invalid value and is refused with the same words as one
    // below status 4.
    if (!status.isValid() || status.toInt() < kPolStatusCalculada) {
        throw Error(QString::fromUtf8(kPolSinCalcular));
    }
    const QString tipo = polParametro(parametros, "CodigoTipo").toString().trimmed();
    // The query selects a constant, so a valid value means that the type exists. The message shows
    // at most six characters, the width of PT_CODIGO.
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM POL_TIPO WHERE PT_CODIGO = ?"), {tipo}).isValid()) {
        throw Error(
            QString::fromUtf8("%1: el tipo de póliza '%2' no existe").arg(operationName, tipo.left(6)));
    }
    // The results of these two calls are dropped; they are made for the errors they raise. aplica
    // builds the same values again.
    polPeriodos(parametros, operationName);
    polCondicion(db, parametros, filtros, operationName);
}

// Returns the run's warnings: an empty list means that entries were written, or that the process
// is not this one.
QStringList PolizasHandlers::aplica(ServerStorage &storage, const QString &empresa, int proceso,
                                    const OleVariant &parametros, const OleVariant &filtros, int usuario,
                                    const QString &operationName)
{
    if (proceso != kProceso) {
        return {};
    }
    const int year = polParametro(parametros, "Year").toInt();
    const int tipo = polParametro(parametros, "Tipo").toInt();
    const int numero = polParametro(parametros, "Numero").toInt();
    const QString poliza = polParametro(parametros, "CodigoTipo").toString().trimmed();
    const QSqlDatabase db = storage.empresa(empresa);
    const PolCondiciones condiciones = polCondicion(db, parametros, filtros, operationName);
    QStringList marcas;
    // Values are gathered in the order of the statement's marks: year, type, periods, employee
    // condition, filter items. Moving a clause means moving its values as well.
    QVariantList valores = {year, tipo};
    // One mark per period: 5 and 6 give "?, ?" in the IN list, and 5 and 6 follow year and type in
    // the values.
    for (const int periodo : polPeriodos(parametros, operationName)) {
        marcas << QStringLiteral("?");
        valores << periodo;
    }
    // Grouping is by concept number alone, so the description and type pass through MAX to be
    // selectable. The inner join leaves out amounts whose concept is not in CONCEPTO.
    QString sentencia =
        QStringLiteral(
            "SELECT M.CO_NUMERO, MAX(C.CO_DESCRIP), MAX(C.CO_TIPO), SUM(M.MO_PERCEPC + M.MO_DEDUCCI) FROM "
            "MOVIMIEN M JOIN CONCEPTO C ON C.CO_NUMERO = M.CO_NUMERO WHERE M.PE_YEAR = ? AND M.PE_TIPO = ? "
            "AND M.PE_NUMERO IN (%1)")
            .arg(marcas.join(QStringLiteral(", ")));
    if (!condiciones.empleados.isEmpty()) {
        sentencia += QStringLiteral(" AND M.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE %1)")
                         .arg(condiciones.empleados.sql);
        valores << condiciones.empleados.values;
    }
    // The payroll is matched on M's own period, so with several periods each amount is tested
    // against the payroll it belongs to. The LEFT JOIN keeps employees without a payroll there,
    // with N's columns NULL.
    if (!condiciones.filtros.isEmpty()) {
        sentencia +=
            QStringLiteral(" AND M.CB_CODIGO IN (SELECT E.CB_CODIGO FROM EMPLEADO E LEFT JOIN NOMINA N "
                           "ON N.PE_YEAR = M.PE_YEAR AND N.PE_TIPO = M.PE_TIPO AND N.PE_NUMERO = "
                           "M.PE_NUMERO AND N.CB_CODIGO = E.CB_CODIGO WHERE %1)")
                .arg(condiciones.filtros.sql);
        valores << condiciones.filtros.values;
    }
    sentencia += QStringLiteral(" GROUP BY M.CO_NUMERO ORDER BY M.CO_NUMERO");
    QSqlQuery q = sqlPrepare(db, sentencia);
    for (int i = 0; i < valores.size(); ++i) {
        q.bindValue(i, valores.at(i));
    }
    sqlRun(q);
    // One concept's total, placed on one side with 0 on the other.
    struct Asiento
    {
        int concepto;
        QString descripcion;
        double cargo;
        double abono;
    };
    // The totals are read into memory in full before the transaction starts, so the rewrite does
    // not depend on an open cursor.
    std::vector<Asiento> asientos;
    while (q.next()) {
        // A total of 200 for a concept of type 2 gives cargo 0 and abono 200; with another type it
        // gives cargo 200 and abono 0.
        const double monto = q.value(3).toDouble();
        const bool deduccion = q.value(2).toInt() == kPolTipoDeduccion;
        asientos.push_back(
            {q.value(0).toInt(), q.value(1).toString(), deduccion ? 0.0 : monto, deduccion ? monto : 0.0});
    }
    // From here the old journal is removed and the new one written as a unit, so a failure midway
    // does not leave a header without its entries.
    SqlTransaction transaction(db);
    // Must be read before the header is deleted below, or the count of runs would start over.
    const QVariant veces =
        sqlScalar(db,
                  QStringLiteral("SELECT PH_VECES FROM POL_HEAD WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                 "PE_NUMERO = ? AND PT_CODIGO = ?"),
                  {year, tipo, numero, poliza});
    // Entries are deleted before their header, so they are not left without one between the two
    // statements.
    sqlExec(db,
            QStringLiteral(
                "DELETE FROM POLIZA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND PT_CODIGO = ?"),
            {year, tipo, numero, poliza});
    sqlExec(db,
            QStringLiteral(
                "DELETE FROM POL_HEAD WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? AND PT_CODIGO = ?"),
            {year, tipo, numero, poliza});
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    // The header is stored under the run's own number, also when the totals cover more periods.
    // PH_VECES is 1 the first time and then grows by one, so a stored 3 becomes 4.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO POL_HEAD (PE_YEAR, PE_TIPO, PE_NUMERO, PT_CODIGO, PH_FECHA, PH_HORA, US_CODIGO, "
                "PH_VECES, PH_STATUS, PH_REPORTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {year, tipo, numero, poliza, ahora.date().toString(Qt::ISODate),
             ahora.time().toString(QStringLiteral("HH:mm:ss")), usuario,
             veces.isValid() ? veces.toInt() + 1 : 1, asientos.empty() ? kPolStatusConError : 0,
             polParametro(parametros, "CodigoReporte").toInt()});
    int renglon = 0;
    for (const Asiento &a : asientos) {
        // Entries are numbered from 1 in concept order, the order of the query. The concept's
        // number serves as the account, and the description is cut to the 60 characters of
        // PO_COMENTA.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO POLIZA (PE_YEAR, PE_TIPO, PE_NUMERO, PT_CODIGO, PO_NUMERO, PO_CUENTA, "
                    "PO_COMENTA, PO_CARGO, PO_ABONO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {year, tipo, numero, poliza, ++renglon, QString::number(a.concepto), a.descripcion.left(60),
                 a.cargo, a.abono});
    }
    transaction.commit();
    // Reported after the commit, so the header marked with the error status stays stored and the
    // caller receives the warning as text, not as an exception.
    if (asientos.empty()) {
        return {
            QString::fromUtf8("La póliza %1 no tiene asientos: ningún empleado del filtro tiene montos en el "
                              "período")
                .arg(poliza)};
    }
    return {};
}

} // namespace cardo
