/*
 * Serves the loan and savings operations of an employee: reading loans and savings with their
 * charges, the monthly payment history of a loan, the empty capture grid, and the two saves. Each
 * operation row forwards a call to one shared handler object, which parses the request and reads
 * through a catalogue of table definitions built once. Both saves meet in one routine that checks
 * rights, loads the active loan rules, looks up the employees, and then checks and writes the rows
 * in a single transaction. New loans accepted earlier in a save are remembered, so later rows of
 * the same employee are checked against them too.
 */
#include "appserver/recursos/prestamos_servidor.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace cardo {

namespace {

const QLatin1String kPresResult("Result");
const QLatin1String kPresMensaje("Mensaje");
const QLatin1String kPresErrorCount("ErrorCount");
const QString kPresDetalle = QStringLiteral("qryDetail");

// A computed column, not a stored one: the subquery is tied to PRESTAMO.CB_CODIGO, so it works
// only in a statement that reads PRESTAMO under its own name. COALESCE is needed because joining
// with a null gives null: surnames A and M with name B give "A M, B", and with M null the result
// is "A , B" instead of no name at all.
const QString kPresNombre =
    QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                   "E.CB_NOMBRES FROM EMPLEADO E WHERE E.CB_CODIGO = PRESTAMO.CB_CODIGO)");

// The placeholder for the nested detail rows. The master table has no such column, so its SQL
// source is the constant NULL, and the column is there to give the packet a field in which the
// charges of each master row can travel.
TableColumn presDetalle()
{
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    detalle.source = QStringLiteral("NULL");
    return detalle;
}

// Describes the five tables to the generic readers and appliers. The key lists matter most: they
// identify the row to update or delete, and the leading key columns of each charge table are the
// ones that link it to its loan or saving.
TableCatalog presCreaCatalogo()
{
    TableCatalog catalog;
    TableDef prestamo =
        tablaDef("PRESTAMO",
                 {columna("CB_CODIGO", FieldType::Integer, 0, true),
                  columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, kPresNombre),
                  columna("PR_TIPO", FieldType::String, 1, true),
                  columna("PR_REFEREN", FieldType::String, 8, true),
                  columna("PR_FECHA", FieldType::Date),
                  columna("PR_NUMERO", FieldType::Integer),
                  columna("PR_STATUS", FieldType::SmallInt, 0, true),
                  columna("PR_FORMULA", FieldType::String, 255),
                  columna("PR_MONTO_S", FieldType::Currency),
                  columna("PR_TASA", FieldType::Float),
                  columna("PR_MESES", FieldType::Float),
                  columna("PR_INTERES", FieldType::Currency),
                  columna("PR_MONTO", FieldType::Currency, 0, true),
                  columna("PR_PAGOS", FieldType::Integer),
                  columna("PR_PAG_PER", FieldType::Currency),
                  columna("PR_SALDO_I", FieldType::Currency, 0, true),
                  columna("PR_TOTAL", FieldType::Currency),
                  columna("PR_ABONOS", FieldType::Currency),
                  columna("PR_CARGOS", FieldType::Currency),
                  columna("PR_SALDO", FieldType::Currency, 0, true),
                  columna("PR_SUB_CTA", FieldType::String, 30),
                  columna("PR_OBSERVA", FieldType::String, 255),
                  columna("PR_FON_MOT", FieldType::SmallInt),
                  columna("CM_PRESTA", FieldType::SmallInt),
                  columna("US_CODIGO", FieldType::Integer, 0, true),
                  presDetalle()},
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("PR_TIPO"), QStringLiteral("PR_REFEREN")});
    // Sets the order in which an employee's loans are listed: by date first, with type and
    // reference settling loans of the same day.
    prestamo.orderBy = QStringLiteral("PR_FECHA, PR_TIPO, PR_REFEREN");
    catalog.add(prestamo);
    // The key is the loan's own three columns plus CR_FECHA, so under this definition a loan has
    // one charge row per date. The first three columns must match the link given in
    // getHisPrestamos.
    TableDef pcarabo = tablaDef(
        "PCAR_ABO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("PR_TIPO", FieldType::String, 1, true),
         columna("PR_REFEREN", FieldType::String, 8, true), columna("CR_FECHA", FieldType::Date, 0, true),
         columna("CR_CAPTURA", FieldType::Date), columna("CR_CARGO", FieldType::Currency),
         columna("CR_ABONO", FieldType::Currency), columna("CR_OBSERVA", FieldType::String, 50),
         columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PR_TIPO"), QStringLiteral("PR_REFEREN"),
         QStringLiteral("CR_FECHA")});
    catalog.add(pcarabo);
    // Savings are keyed by employee and type alone, without a reference, so an employee has one
    // saving of each type. That is why the link to ACAR_ABO has two columns where the loans need
    // three.
    TableDef ahorro = tablaDef(
        "AHORRO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AH_TIPO", FieldType::String, 1, true),
         columna("AH_FECHA", FieldType::Date), columna("AH_NUMERO", FieldType::Integer),
         columna("AH_STATUS", FieldType::SmallInt, 0, true), columna("AH_FORMULA", FieldType::String, 255),
         columna("AH_SALDO_I", FieldType::Currency), columna("AH_TOTAL", FieldType::Currency),
         columna("AH_ABONOS", FieldType::Currency), columna("AH_CARGOS", FieldType::Currency),
         columna("AH_SALDO", FieldType::Currency), columna("AH_SUB_CTA", FieldType::String, 30),
         columna("US_CODIGO", FieldType::Integer), presDetalle()},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("AH_TIPO")});
    catalog.add(ahorro);
    catalog.add(tablaDef(
        "ACAR_ABO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("AH_TIPO", FieldType::String, 1, true),
         columna("CR_FECHA", FieldType::Date, 0, true), columna("CR_CAPTURA", FieldType::Date),
         columna("CR_CARGO", FieldType::Currency), columna("CR_ABONO", FieldType::Currency),
         columna("CR_OBSERVA", FieldType::String, 50), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("AH_TIPO"), QStringLiteral("CR_FECHA")}));
    // These monthly rows carry no loan type: they are found by employee and reference, and the
    // year and month complete the key.
    TableDef fonacot = tablaDef(
        "PRE_FON_MES",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("PR_REFEREN", FieldType::String, 8, true),
         columna("PF_YEAR", FieldType::SmallInt, 0, true), columna("PF_MES", FieldType::SmallInt, 0, true),
         columna("PF_PAGO", FieldType::Currency), columna("PF_NOMINA", FieldType::Currency)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PR_REFEREN"), QStringLiteral("PF_YEAR"),
         QStringLiteral("PF_MES")});
    catalog.add(fonacot);
    return catalog;
}

// A text, integer or date cell of a delta; nullopt when null or of another kind.
std::optional<QString> presTexto(const PacketContent &p, int f, ColumnStore::Slot s)
{
    // A negative field index means the packet lacks the column, and kNoSlot means there is no such
    // row. Both must be ruled out before the rows are touched, as neither can be used as an index.
    if (f < 0 || s == ColumnStore::kNoSlot || p.rows.isNull(f, s) || p.rows.kind(f) != StorageKind::Text) {
        return std::nullopt;
    }
    const std::string_view bytes = p.rows.bytesAt(f, s);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Accepts both integer widths, so callers needn't know which one the packet used for a column. A
// missing column, a null and a cell of another kind all come back as nullopt, which the callers
// turn into 0.
std::optional<qint64> presEntero(const PacketContent &p, int f, ColumnStore::Slot s)
{
    if (f < 0 || s == ColumnStore::kNoSlot || p.rows.isNull(f, s)) {
        return std::nullopt;
    }
    switch (p.rows.kind(f)) {
    case StorageKind::Int32:
        return p.rows.int32At(f, s);
    case StorageKind::Int64:
        return p.rows.int64At(f, s);
    default:
        return std::nullopt;
    }
}

// As presEntero, but it takes doubles as well and widens integers to double. The loan date is read
// through it, as a day number that DateTime then turns into a calendar date.
std::optional<double> presNumero(const PacketContent &p, int f, ColumnStore::Slot s)
{
    if (f < 0 || s == ColumnStore::kNoSlot || p.rows.isNull(f, s)) {
        return std::nullopt;
    }
    switch (p.rows.kind(f)) {
    case StorageKind::Double:
        return p.rows.doubleAt(f, s);
    case StorageKind::Int32:
        return double(p.rows.int32At(f, s));
    case StorageKind::Int64:
        return double(p.rows.int64At(f, s));
    default:
        return std::nullopt;
    }
}

// An amount as a decimal text with its four decimals, exactly.
QString presTextoMonto(Currency monto)
{
    // The magnitude is taken in unsigned arithmetic because negating the lowest qint64 as a signed
    // number would overflow.
    const qint64 raw = monto.raw();
    const quint64 magnitud = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // The sign is written on its own since the whole part may be 0 and would lose it. With a scale
    // of 10000, raw 12345 gives "1.2345" and raw -50 gives "-0.0050"; the padding to four digits
    // keeps that from reading "-0.50".
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitud / quint64(Currency::kScale))
        .arg(magnitud % quint64(Currency::kScale), 4, 10, QLatin1Char('0'));
}

// One active rule of the loan-rules catalogue, as far as it is checked here.
struct PresRegla
{
    QString letrero;
    // How many loans the employee may hold under this rule, the new one included; 0 or less means
    // no limit.
    int limite = 0;
    std::optional<Currency> tope; // only a ceiling that is a plain number
    bool soloActivos = true;      // which loans count towards the limit
    bool lista = false;           // the rule covers only the listed loan types
    int statusEmpleado = 0;       // 0 active employees, 1 inactive ones, 2 all
    // Bounds of seniority in days, from the employee's seniority date to the loan's date, both
    // inclusive. With both at 0 seniority isn't looked at; an upper bound of 0 leaves the range
    // open at the top.
    int antiguedadIni = 0;
    int antiguedadFin = 0;
    QSet<QString> tipos;

    // A rule that isn't restricted to a list covers every type, whatever tipos holds. A restricted
    // rule with no listed types covers none.
    bool cubre(const QString &tipo) const { return !lista || tipos.contains(tipo); }
};

// What a new loan is checked with.
struct PresNuevo
{
    int empleado = 0;
    QString tipo;
    QString referencia;
    int status = 0;
    Currency monto;
    QDate fecha;
};

// Keeps no state between calls beyond the two references, which must outlive it. What a save needs
// to remember, such as employees looked up and loans accepted, lives in local objects of graba.
class PrestamosHandlerSet final
{
public:
    PrestamosHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Answers the loans of one employee with their charges nested by date. The three link columns
    // are the full key of PRESTAMO, so each charge falls under exactly one loan.
    void getHisPrestamos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        DeltaRequest::writePacket(out, anidado(m_storage.empresaSoloLectura(call.empresa), "PRESTAMO",
                                               "PCAR_ABO", {"CB_CODIGO", "PR_TIPO", "PR_REFEREN"}, empleado,
                                               QStringLiteral("CR_FECHA")));
    }

    void getHisAhorros(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        DeltaRequest::writePacket(out,
                                  anidado(m_storage.empresaSoloLectura(call.empresa), "AHORRO", "ACAR_ABO",
                                          {"CB_CODIGO", "AH_TIPO"}, empleado, QStringLiteral("CR_FECHA")));
    }

    // Runs two reads with the same filter: one builds the packet of monthly rows, the other adds
    // up the payments and the payroll amounts. The totals are sent as decimal text, so they don't
    // pass through a floating-point number on their way out.
    void getHisHistorialFonacot(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QString referencia = r.text(QLatin1String("Referencia"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}, {QStringLiteral("PR_REFEREN"), referencia}};
        read.operationName = call.operationName;
        const QByteArray packet = DataSetOperations::readTable(
            db, PrestamosServidor::catalogo().table(QStringLiteral("PRE_FON_MES")), read);
        // Summed as amounts, each column value back to its exact amount first.
        Currency suma;
        Currency retencion;
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral(
                        "SELECT PF_PAGO, PF_NOMINA FROM PRE_FON_MES WHERE CB_CODIGO = ? AND PR_REFEREN = ?"),
                    {empleado, referencia});
        while (q.next()) {
            // A null or a value that can't be turned into an amount adds zero, so one such month
            // doesn't spoil the total. Converting before adding keeps rounding errors of doubles
            // from piling up over the months.
            suma += q.value(0).isNull() ? Currency()
                                        : monedaDeColumna(q.value(0).toDouble()).value_or(Currency());
            retencion += q.value(1).isNull() ? Currency()
                                             : monedaDeColumna(q.value(1).toDouble()).value_or(Currency());
        }
        out.beginObject();
        out.name(QLatin1String("Suma")).string(presTextoMonto(suma));
        out.name(QLatin1String("SumaRetencion")).string(presTextoMonto(retencion));
        out.name(kPresResult);
        DeltaRequest::writePacket(out, packet);
        out.endObject();
    }

    void getGridPrestamos(OperationCall &call, JsonWriter &out)
    {
        // A capture grid of new loans: it starts with no rows, whatever employees it may take.
        const RequestReader r(call.request, call.operationName);
        r.boolean(QLatin1String("SoloAltas"));
        const TableDef &def = PrestamosServidor::catalogo().table(QStringLiteral("PRESTAMO"));
        // The order here is the order of the fields in the packet. Each name must exist in
        // PRESTAMO, because its index is used below without a check. qryDetail is left out, and a
        // delta without that field is what graba treats as coming from the grid.
        static const QStringList kGrid = {
            QStringLiteral("CB_CODIGO"),  QStringLiteral("PRETTYNAME"), QStringLiteral("PR_TIPO"),
            QStringLiteral("PR_REFEREN"), QStringLiteral("PR_FECHA"),   QStringLiteral("PR_STATUS"),
            QStringLiteral("PR_MONTO"),   QStringLiteral("PR_SALDO_I"), QStringLiteral("PR_SALDO"),
            QStringLiteral("PR_FORMULA"), QStringLiteral("US_CODIGO")};
        std::vector<FieldDef> fields;
        std::vector<int> key;
        for (const QString &nombre : kGrid) {
            const TableColumn &c = def.columns[std::size_t(def.column(nombre))];
            // The packet's key is given as positions in this field list, not in the table, so the
            // position is taken just before the field is added. CB_CODIGO, PR_TIPO and PR_REFEREN
            // end up as 0, 2 and 3.
            if (def.key.contains(nombre)) {
                key.push_back(int(fields.size()));
            }
            fields.push_back({c.name, c.type, c.size, c.required, false});
        }
        DeltaRequest::writePacket(out, DataPacketWriter(std::move(fields), std::move(key)).packet());
    }

    // Saves the capture grid through graba and answers with the reconcile packet only. The joined
    // rule messages are not part of this answer, unlike that of grabaPrestamos.
    void grabaGridPrestamos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.variant(QLatin1String("Parametros"));
        r.integer(kPresErrorCount);
        const bool forzar = r.boolean(QLatin1String("ForzarGrabarPrestamos"));
        QString mensaje;
        DeltaRequest::writeReconcile(out, graba(call, delta, forzar, mensaje));
    }

    // Saves loans through graba and answers an object with the error count, the messages of the
    // broken rules and the result. The request's own message and error count are read but don't
    // feed the answer: both are produced afresh by the save.
    void grabaPrestamos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Parametros"));
        PacketContent delta = DeltaRequest::delta(r);
        const bool forzar = r.boolean(QLatin1String("GrabaPrestamo"));
        r.text(kPresMensaje);
        r.integer(kPresErrorCount);
        QString mensaje;
        const DeltaResult result = graba(call, delta, forzar, mensaje);
        out.beginObject();
        out.name(kPresErrorCount).number(result.errorCount);
        out.name(kPresMensaje).string(mensaje);
        out.name(kPresResult);
        DeltaRequest::writeAnswer(out, result);
        out.endObject();
    }

private:
    // The rows of one employee of a master table, each with its detail rows nested in the order given.
    static QByteArray anidado(const QSqlDatabase &db, const char *maestroNombre, const char *detalleNombre,
                              std::initializer_list<const char *> liga, int empleado,
                              const QString &ordenDetalle)
    {
        // A copy, because the order is changed for this read only and the catalogue's definition
        // is shared by all calls.
        TableDef detalle = PrestamosServidor::catalogo().table(QLatin1String(detalleNombre));
        detalle.orderBy = ordenDetalle;
        QStringList columnas;
        for (const char *l : liga) {
            columnas.append(QLatin1String(l));
        }
        return DeltaAnidado::lee(db, PrestamosServidor::catalogo().table(QLatin1String(maestroNombre)),
                                 detalle, columnas, QStringLiteral("CB_CODIGO"), empleado);
    }

    // Tells whether the installation checks its loan rules at all. The setting counts as on only
    // when its text, without surrounding blanks, is exactly "S"; no value or any other text turns
    // the rules off.
    bool reglasActivas(const QSqlDatabase &db) const
    {
        const QVariant v =
            sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                      {PrestamosServidor::kGlobalValidaReglas});
        return v.isValid() && v.toString().trimmed() == QLatin1String("S");
    }

    // Loads the active rules with their loan types, in the order in which their messages will be
    // shown. The order doesn't change which loans are refused, since reglasRotas goes through all
    // of them without stopping at the first broken one.
    static std::vector<PresRegla> leeReglas(const QSqlDatabase &db)
    {
        std::vector<PresRegla> reglas;
        QSqlQuery q =
            sqlExec(db, QStringLiteral("SELECT RP_CODIGO, RP_LETRERO, RP_LIMITE, RP_TOPE, RP_PRE_STS, "
                                       "RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN FROM REGLAPREST "
                                       "WHERE RP_ACTIVO = 'S' ORDER BY RP_ORDEN, RP_CODIGO"));
        while (q.next()) {
            PresRegla regla;
            regla.letrero = q.value(1).toString();
            regla.limite = q.value(2).toInt();
            bool ok = false;
            // The ceiling is stored as text. "5000.50" becomes a ceiling of that amount, while a
            // blank or an expression such as "2*X" doesn't parse and leaves tope empty, so the
            // rule sets no ceiling here.
            const double tope = q.value(3).toString().trimmed().toDouble(&ok);
            Currency techo;
            if (ok && Currency::tryFromDouble(tope, techo)) {
                regla.tope = techo;
            }
            regla.soloActivos = q.value(4).toInt() == 0;
            regla.lista = q.value(5).toString() == QLatin1String("S");
            regla.statusEmpleado = q.value(6).toInt();
            regla.antiguedadIni = q.value(7).toInt();
            regla.antiguedadFin = q.value(8).toInt();
            // The types are read for every rule, even one not restricted to a list; cubre ignores
            // them in that case.
            QSqlQuery t = sqlExec(db, QStringLiteral("SELECT TB_CODIGO FROM PRESTAXREG WHERE RP_CODIGO = ?"),
                                  {q.value(0)});
            while (t.next()) {
                regla.tipos.insert(t.value(0).toString());
            }
            reglas.push_back(std::move(regla));
        }
        return reglas;
    }

    // The statements that check the new loans of one save, each prepared once for all its rows,
    // and the employees already looked up (the save writes loans only, never an employee).
    struct PresConsultas
    {
        struct Empleado
        {
            bool existe = false;
            bool activo = false;
            QDate antiguedad;
        };

        explicit PresConsultas(const QSqlDatabase &db)
            : db(db)
        {}

        // Prepares the statement on first use and afterwards only binds new values and runs it
        // again. Once q is filled the text in sentencia is ignored, so each optional must always
        // be paired with the same statement. The values are bound by position from 0, in the order
        // of the question marks. The caller reads the returned query and finishes it before the
        // next run.
        QSqlQuery &corre(std::optional<QSqlQuery> &q, const char *sentencia,
                         std::initializer_list<QVariant> valores)
        {
            if (!q) {
                q = sqlPrepare(db, QString::fromLatin1(sentencia));
            }
            int i = 0;
            for (const QVariant &v : valores) {
                q->bindValue(i++, v);
            }
            sqlRun(*q);
            return *q;
        }

        // The loan of an employee already in the table, as the rules look at it.
        struct Tenido
        {
            QString tipo;
            QString referencia;
            int status = 0;
        };

        // Runs a statement over the employee numbers given (sorted, each once) a few hundred at
        // a time; the numbers are integers written into its "IN" list.
        template <typename Fila>
        void porEmpleados(const std::vector<int> &numeros, const char *sentencia, const Fila &fila)
        {
            // Keeps the length of each statement bounded however many employees a save brings.
            // With 1200 numbers it runs three statements, for the positions 0 to 499, 500 to 999
            // and 1000 to 1199; with none it runs nothing.
            constexpr std::size_t kPorSentencia = 500;
            for (std::size_t desde = 0; desde < numeros.size(); desde += kPorSentencia) {
                const std::size_t hasta = std::min(numeros.size(), desde + kPorSentencia);
                QString lista;
                for (std::size_t i = desde; i < hasta; ++i) {
                    if (i > desde) {
                        lista += u',';
                    }
                    lista += QString::number(numeros[i]);
                }
                QSqlQuery q = sqlExec(db, QString::fromLatin1(sentencia).arg(lista));
                while (q.next()) {
                    fila(q);
                }
            }
        }

        // The employees of a save read together, so that each row's check finds its employee
        // already looked up.
        void leeEmpleados(const std::vector<int> &numeros)
        {
            // Every number gets an entry first, with existe false. An employee that the read
            // doesn't find is thus remembered as missing, and empleado() won't ask the database
            // for it again.
            for (const int n : numeros) {
                empleados.insert(n, Empleado());
            }
            porEmpleados(numeros,
                         "SELECT CB_CODIGO, CB_ACTIVO, CB_FEC_ANT FROM EMPLEADO WHERE CB_CODIGO IN (%1)",
                         [this](const QSqlQuery &q) {
                             Empleado &e = empleados[q.value(0).toInt()];
                             e.existe = true;
                             e.activo = q.value(1).toString() == QLatin1String("S");
                             e.antiguedad = q.value(2).toDate();
                         });
        }

        // The loans those employees hold, read together for a save whose rows are all checked
        // before any is written; the rules then look at them instead of asking row by row.
        void leePrestamos(const std::vector<int> &numeros)
        {
            // Set even if no loan is found. From here on an employee without an entry in prestamos
            // is one who holds no loans, not one who hasn't been read, so numeros must cover every
            // employee that will be checked.
            prestamosLeidos = true;
            porEmpleados(
                numeros,
                "SELECT CB_CODIGO, PR_TIPO, PR_REFEREN, PR_STATUS FROM PRESTAMO WHERE CB_CODIGO IN (%1)",
                [this](const QSqlQuery &q) {
                    prestamos[q.value(0).toInt()].push_back(
                        {q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
                });
        }

        // Looks first among the employees read together and falls back to a single query, whose
        // answer is kept, found or not. The reference points into the hash and may stop being
        // valid at the next insertion, so copy what you need before looking up another employee.
        const Empleado &empleado(int numero)
        {
            const auto it = empleados.constFind(numero);
            if (it != empleados.constEnd()) {
                return *it;
            }
            QSqlQuery &q = corre(datosEmpleado,
                                 "SELECT CB_ACTIVO, CB_FEC_ANT FROM EMPLEADO WHERE CB_CODIGO = ?", {numero});
            Empleado e;
            if (q.next()) {
                e.existe = true;
                e.activo = q.value(0).toString() == QLatin1String("S");
                e.antiguedad = q.value(1).toDate();
            }
            // Releases the result, so the prepared statement can be run again for the next
            // employee.
            q.finish();
            return *empleados.insert(numero, e);
        }

        QSqlDatabase db;
        QHash<int, Empleado> empleados;
        // Chooses between the two ways of checking: true makes the rules look at the loans in
        // memory, false makes them query the table for each row.
        bool prestamosLeidos = false;
        QHash<int, std::vector<Tenido>> prestamos;
        // One prepared statement per question, empty until corre first needs it.
        std::optional<QSqlQuery> datosEmpleado;
        std::optional<QSqlQuery> activoDelTipo;
        std::optional<QSqlQuery> delEmpleado;
    };

    // The loans of the employee that a rule counts, besides the one being checked.
    static int prestamosQueCuentan(PresConsultas &consultas, const PresRegla &regla, const PresNuevo &n)
    {
        // Both branches must count alike: leave out the loan with the same type and reference as
        // the new one, take the types the rule covers and, if the rule asks for it, only the loans
        // with status 0. A change to one has to be made in the other.
        int cuantos = 0;
        if (consultas.prestamosLeidos) {
            const auto tiene = consultas.prestamos.constFind(n.empleado);
            if (tiene == consultas.prestamos.constEnd()) {
                return 0;
            }
            for (const PresConsultas::Tenido &t : *tiene) {
                if (!(t.tipo == n.tipo && t.referencia == n.referencia) && regla.cubre(t.tipo) &&
                    (!regla.soloActivos || t.status == 0)) {
                    ++cuantos;
                }
            }
            return cuantos;
        }
        // The query leaves the filters of the rule out, so a single prepared statement serves
        // every rule; type and status are then tested on each row.
        QSqlQuery &q = consultas.corre(consultas.delEmpleado,
                                       "SELECT PR_TIPO, PR_STATUS FROM PRESTAMO WHERE CB_CODIGO = ? AND NOT "
                                       "(PR_TIPO = ? AND PR_REFEREN = ?)",
                                       {n.empleado, n.tipo, n.referencia});
        while (q.next()) {
            if (regla.cubre(q.value(0).toString()) && (!regla.soloActivos || q.value(1).toInt() == 0)) {
                ++cuantos;
            }
        }
        q.finish();
        return cuantos;
    }

    // The messages of the rules that a new loan breaks; nuevos holds the new loans of the same
    // employee in the same save already accepted, which count as loans held.
    static QStringList reglasRotas(PresConsultas &consultas, const std::vector<PresRegla> &reglas,
                                   const PresNuevo &n, const std::vector<PresNuevo> &nuevos)
    {
        QStringList faltas;
        const PresConsultas::Empleado &e = consultas.empleado(n.empleado);
        // A missing employee gives no messages here, so an empty list alone doesn't mean that the
        // loan is good. The caller checks existence first and refuses the row with its own
        // message.
        if (!e.existe) {
            return faltas;
        }
        const bool activo = e.activo;
        const QDate antiguedad = e.antiguedad;
        // This check and the one for a second active loan of the same type don't come from the
        // rules table: they apply even when reglas is empty because the rules are turned off. Only
        // a forced save avoids them, by not calling this method.
        if (!activo) {
            faltas.append(QString::fromUtf8("El empleado %1 está dado de baja").arg(n.empleado));
        }
        // Compares with the loans accepted earlier in this save. Refused rows never get into
        // nuevos, so they don't stand in the way of a later row.
        const auto mismoTipoActivo = [&n](const PresNuevo &o) {
            return o.empleado == n.empleado && o.tipo == n.tipo && o.status == 0;
        };
        // The same question put to the loans already stored, from memory or by query. The loan's
        // own reference is left out so that it can't clash with itself.
        const auto activoEnTabla = [&consultas, &n] {
            if (consultas.prestamosLeidos) {
                const auto tiene = consultas.prestamos.constFind(n.empleado);
                return tiene != consultas.prestamos.constEnd() &&
                       std::any_of(tiene->begin(), tiene->end(), [&n](const PresConsultas::Tenido &t) {
                           return t.tipo == n.tipo && t.status == 0 && t.referencia != n.referencia;
                       });
            }
            QSqlQuery &q = consultas.corre(consultas.activoDelTipo,
                                           "SELECT 1 FROM PRESTAMO WHERE CB_CODIGO = ? AND PR_TIPO = ? AND "
                                           "PR_STATUS = 0 AND PR_REFEREN <> ? LIMIT 1",
                                           {n.empleado, n.tipo, n.referencia});
            const bool hay = q.next();
            q.finish();
            return hay;
        };
        // Only a loan that is itself active (status 0) can clash. The loans of this save are
        // looked at first, and the table is consulted only if they show no clash.
        if (n.status == 0 &&
            (std::any_of(nuevos.begin(), nuevos.end(), mismoTipoActivo) || activoEnTabla())) {
            faltas.append(QString::fromUtf8("El empleado %1 ya tiene un préstamo activo del tipo %2")
                              .arg(n.empleado)
                              .arg(n.tipo));
        }
        for (const PresRegla &regla : reglas) {
            if (!regla.cubre(n.tipo)) {
                continue;
            }
            bool rota = (regla.statusEmpleado == 0 && !activo) || (regla.statusEmpleado == 1 && activo);
            // Seniority is skipped if either date is missing. With bounds 90 and 0, a loan made 59
            // days after the seniority date breaks the rule, while one made at 90 days or any time
            // later passes.
            if ((regla.antiguedadIni > 0 || regla.antiguedadFin > 0) && antiguedad.isValid() &&
                n.fecha.isValid()) {
                const qint64 dias = antiguedad.daysTo(n.fecha);
                rota = rota || dias < regla.antiguedadIni ||
                       (regla.antiguedadFin > 0 && dias > regla.antiguedadFin);
            }
            if (regla.limite > 0) {
                int cuantos = prestamosQueCuentan(consultas, regla, n);
                for (const PresNuevo &o : nuevos) {
                    cuantos += o.empleado == n.empleado && regla.cubre(o.tipo) &&
                                       (!regla.soloActivos || o.status == 0)
                                   ? 1
                                   : 0;
                }
                // The 1 is the loan being checked. With a limit of 2, one counted loan in the
                // table and one accepted earlier in this save, 2 + 1 = 3 is over the limit and the
                // rule is broken; with just one of them, 2 is allowed.
                rota = rota || cuantos + 1 > regla.limite;
            }
            // An amount equal to the ceiling passes. However many of its conditions fail, a rule
            // adds its message once.
            rota = rota || (regla.tope && n.monto > *regla.tope);
            if (rota) {
                faltas.append(regla.letrero);
            }
        }
        return faltas;
    }

    // Applies the loans of a delta with their nested charges and credits, each loan with its rows
    // as one unit, in one transaction; new loans are checked first.
    DeltaResult graba(const OperationCall &call, PacketContent &delta, bool forzarPedido, QString &mensaje)
    {
        // The rights depend on what the delta does, so they are checked here and not by the
        // operation row, which asks for no more than a session. This comes before any database is
        // opened.
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                PrestamosServidor::kDerechoPrestamos, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a grabar préstamos")
                            .arg(call.operationName));
        }
        // Asking to skip the rules isn't enough: the user also needs the right for it. Without
        // that right the request isn't refused; the save simply goes on with the checks in force.
        const bool forzar = forzarPedido && m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                                  PrestamosServidor::kDerechoPrestamos,
                                                                  PrestamosServidor::kPrestamoSinReglas);
        const TableDef &prestamo = PrestamosServidor::catalogo().table(QStringLiteral("PRESTAMO"));
        // A delta with no fields has no columns to look up or rules to apply, so it goes straight
        // to the general apply.
        if (delta.fields.empty()) {
            DeltaOptions options;
            options.database = call.empresa;
            return DeltaRequest::apply(m_storage.empresa(call.empresa), PrestamosServidor::catalogo(),
                                       prestamo, delta, options);
        }
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // The list stays empty both when the save is forced and when the rules are turned off. The
        // difference is kept in forzar, which previo tests itself.
        const std::vector<PresRegla> reglas =
            !forzar && reglasActivas(db) ? leeReglas(db) : std::vector<PresRegla>();
        // An index is negative when the delta lacks the column. The pres readers then give
        // nullopt, and the row is checked with 0, an empty text or no date in its place.
        const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
        const int fTipo = campoDelPaquete(delta, "PR_TIPO");
        const int fReferencia = campoDelPaquete(delta, "PR_REFEREN");
        const int fStatus = campoDelPaquete(delta, "PR_STATUS");
        const int fMonto = campoDelPaquete(delta, "PR_MONTO");
        const int fFecha = campoDelPaquete(delta, "PR_FECHA");
        // The accepted new loans by employee: a row is checked against its employee's only.
        QHash<int, std::vector<PresNuevo>> nuevos;
        QStringList mensajes;
        PresConsultas consultas(db);
        // The check run for each row, shared by both ways of saving: nullopt lets the row through,
        // a text refuses it with that message. Only inserted rows are checked; changes and
        // deletions pass. It captures local variables by reference, so it can't be kept beyond
        // this call.
        const DeltaAnidado::Previo previo = [&](const PacketContent &d, ColumnStore::Slot,
                                                ColumnStore::Slot slot) -> std::optional<QString> {
            if (d.status[slot] != DeltaStatus::Inserted) {
                return std::nullopt;
            }
            PresNuevo n;
            n.empleado = int(presEntero(d, fEmpleado, slot).value_or(0));
            // Tested before forzar on purpose: a forced save may ignore the rules, but it still
            // can't record a loan for an employee who doesn't exist.
            if (!consultas.empleado(n.empleado).existe) {
                return QStringLiteral("El empleado %1 no existe").arg(n.empleado);
            }
            // A save that overrides the rules records every loan whatever they say: its rules are
            // not read at all.
            if (forzar) {
                return std::nullopt;
            }
            n.tipo = presTexto(d, fTipo, slot).value_or(QString());
            n.referencia = presTexto(d, fReferencia, slot).value_or(QString());
            n.status = int(presEntero(d, fStatus, slot).value_or(0));
            n.monto = monedaDelPaquete(d, fMonto, slot).value_or(Currency());
            if (const std::optional<double> f = presNumero(d, fFecha, slot)) {
                n.fecha = DateTime(*f).toQDate();
            }
            // A loan is added to this list only after passing every check, so the ones that follow
            // count it. Two active loans of one type for the same employee in one save therefore
            // let the first in and refuse the second.
            std::vector<PresNuevo> &delEmpleado = nuevos[n.empleado];
            const QStringList faltas = reglasRotas(consultas, reglas, n, delEmpleado);
            if (!faltas.isEmpty()) {
                mensajes.append(faltas);
                return faltas.join(QLatin1Char('\n'));
            }
            delEmpleado.push_back(std::move(n));
            return std::nullopt;
        };
        DeltaOptions options;
        options.database = call.empresa;
        // Tells the appliers that a transaction is already open: the one started on the next line,
        // which covers the reads, the writes and the clean-up of charges.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        // The employees of the new loans, read together inside the save's transaction.
        std::vector<int> numeros;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Inserted) {
                numeros.push_back(int(presEntero(delta, fEmpleado, slot).value_or(0)));
            }
        }
        // porEmpleados expects each number once, and a save may bring several loans for one
        // employee: 7, 3, 7 becomes 3, 7.
        std::sort(numeros.begin(), numeros.end());
        numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
        consultas.leeEmpleados(numeros);
        DeltaResult result;
        // The presence of the nested field decides the path. Without it the rows come from a flat
        // grid and can be checked as a block; with it each loan has to be applied together with
        // its charges.
        if (campoDelPaquete(delta, "qryDetail") < 0) {
            // Must run before anything is written, since the rules need the loans as they stood
            // before this save. A forced save skips it because previo returns before any rule is
            // looked at.
            if (!forzar) {
                consultas.leePrestamos(numeros);
            }
            // The capture grid's loans carry no charges: every row is checked before any is written
            // and the good ones go together, so that a rule counts this save's loans once (from
            // the rows checked before it), never again as rows already in the table.
            result = DeltaRequest::applyExcept(
                delta,
                [&](ColumnStore::Slot slot) {
                    // A modified row is stored right after the row with its original values, so
                    // its original is the slot before; an inserted or deleted row has none.
                    const ColumnStore::Slot original = delta.status[slot] == DeltaStatus::Modified && slot > 0
                                                           ? slot - 1
                                                           : ColumnStore::kNoSlot;
                    // Here an empty text means that the row is accepted, so previo's nullopt is
                    // turned into one.
                    return previo(delta, original, slot).value_or(QString());
                },
                [&](const PacketContent &parte) {
                    return DataSetOperations::applyDelta(db, PrestamosServidor::catalogo(), prestamo, parte,
                                                         options);
                });
        } else {
            // On this path the stored loans aren't read beforehand, so prestamosLeidos stays false
            // and the checks ask the table through the prepared statements.
            result = DeltaAnidado::aplica(db, PrestamosServidor::catalogo(), prestamo,
                                          PrestamosServidor::catalogo().table(QStringLiteral("PCAR_ABO")),
                                          delta, options, previo);
        }
        // The charges and credits of a deleted loan go with it.
        sqlExec(db, QStringLiteral("DELETE FROM PCAR_ABO WHERE NOT EXISTS (SELECT 1 FROM PRESTAMO P WHERE "
                                   "P.CB_CODIGO = PCAR_ABO.CB_CODIGO AND P.PR_TIPO = PCAR_ABO.PR_TIPO AND "
                                   "P.PR_REFEREN = PCAR_ABO.PR_REFEREN)"));
        // Comes after the clean-up, so the loans and the removal of their charges take effect
        // together. An error thrown earlier leaves this line unreached, and the save isn't
        // committed.
        transaction.commit();
        // Holds the messages of all refused loans, one per line, in the order in which the rows
        // were checked. It is empty if no rule was broken.
        mensaje = mensajes.join(QLatin1Char('\n'));
        return result;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &PrestamosServidor::catalogo()
{
    // Built on first use and kept until the program ends, so the references to its tables that the
    // handlers take stay valid. C++ guarantees that simultaneous first calls build it only once.
    static const TableCatalog catalog = presCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> PrestamosServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Each row's function holds a share of this object, so it lives as long as any of the rows
    // does. It keeps plain references to storage and rights, which must therefore outlive the
    // rows.
    const auto handlers = std::make_shared<PrestamosHandlerSet>(storage, rights);
    using H = PrestamosHandlerSet;
    std::vector<OperationRow> rows;
    const auto add = [&](const char *operation, Acceso acceso, int derecho, int bits,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        // Wraps the method in a function with the common signature, so all the operations can sit
        // in one list although they are members of a class.
        rows.push_back(
            {QString::fromLatin1(operation), acceso, derecho, bits,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetHisPrestamos", Acceso::ConDerecho, kDerechoPrestamos, DerechoConsulta, &H::getHisPrestamos);
    add("GetHisHistorialFonacot", Acceso::ConDerecho, kDerechoPrestamos, DerechoConsulta,
        &H::getHisHistorialFonacot);
    add("GetHisAhorros", Acceso::ConDerecho, kDerechoAhorros, DerechoConsulta, &H::getHisAhorros);
    add("GetGridPrestamos", Acceso::ConDerecho, kDerechoPrestamos, DerechoConsulta, &H::getGridPrestamos);
    // The saves check the bits of the changes they carry.
    add("GrabaGridPrestamos", Acceso::ConSesion, 0, 0, &H::grabaGridPrestamos);
    // No right is named in the row because the one needed isn't known until the delta is read:
    // inserting, changing and deleting ask for different bits, which graba works out.
    add("GrabaPrestamos", Acceso::ConSesion, 0, 0, &H::grabaPrestamos);
    return rows;
}

} // namespace cardo
