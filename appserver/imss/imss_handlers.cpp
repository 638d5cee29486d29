/*
 * Answers the requests about IMSS settlements: an employee's amounts, the movements, the totals by
 * registration, the risk premium, the changes of the 2009 decree, the Infonavit adjustment list
 * and the stamping of IDSE acknowledgements. ImssHandlers::operaciones turns the methods of one
 * shared ImssHandlerSet into operation rows. A settlement read asks exige for the right, builds
 * its filter from the request with liquidacion, reads one of the table definitions through the
 * read-only connection and writes the packet. The writes use the writable connection of the same
 * company.
 */
#include "appserver/imss/imss_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/error.h"
#include "server_api/procesos/procesos_derechos.h"

#include <QDate>

#include <cmath>

#include <memory>

namespace cardo {

namespace {

// Columns that imssTotalesDef appends as Float after its own list. LS_PARCIAL is here for its type
// and again in kImssCamposDecreto, because a user may change it.
const char *const kImssTotalesDinero[] = {
    "LS_EYM_FIJ", "LS_EYM_EXC", "LS_EYM_DIN", "LS_EYM_ESP", "LS_GUARDER", "LS_RIESGOS", "LS_INV_VID",
    "LS_SUB_IMS", "LS_ACT_IMS", "LS_REC_IMS", "LS_TOT_IMS", "LS_TOT_MES", "LS_FAC_ACT", "LS_FAC_REC",
    "LS_IMSS_OB", "LS_IMSS_PA", "LS_PARCIAL", "LS_RETIRO",  "LS_CES_VEJ", "LS_SUB_RET", "LS_ACT_RET",
    "LS_REC_RET", "LS_APO_VOL", "LS_TOT_RET", "LS_INF_NAC", "LS_INF_ACR", "LS_INF_AMO", "LS_SUB_INF",
    "LS_ACT_INF", "LS_REC_INF", "LS_TOT_INF"};

// The amounts of an employee's row. A column named here becomes part of the packets of every
// operation that reads imssEmpleadoDef.
const char *const kImssEmpleadoDinero[] = {
    "LE_TOT_IMS", "LE_TOT_RET", "LE_TOT_INF", "LE_EYM_FIJ", "LE_EYM_EXC", "LE_EYM_DIN",
    "LE_EYM_ESP", "LE_RIESGOS", "LE_INV_VID", "LE_GUARDER", "LE_IMSS_OB", "LE_IMSS_PA",
    "LE_APO_VOL", "LE_RETIRO",  "LE_CES_VEJ", "LE_INF_PAT", "LE_INF_AMO", "LE_ACUMULA",
    "LE_BIM_ANT", "LE_BIM_SIG", "LE_VA_PAGO", "LE_VA_GOZO", "LE_PROV"};

// The amounts of a movement, appended in the same way by imssMovimientosDef.
const char *const kImssMovimientoDinero[] = {"LM_BASE",    "LM_EYM_FIJ", "LM_EYM_EXC", "LM_EYM_DIN",
                                             "LM_EYM_ESP", "LM_RIESGOS", "LM_INV_VID", "LM_GUARDER",
                                             "LM_RETIRO",  "LM_CES_VEJ", "LM_INF_PAT", "LM_INF_AMO"};

// The only values of the employer totals that a user may change: those of the 2009 decree.
const char *const kImssCamposDecreto[] = {"LS_DES_20", "LS_FINAN", "LS_PARCIAL"};

// What identifies a settlement: registration, year, month and type. It is the whole key of
// LIQ_IMSS and the start of the key of LIQ_MOV.
QStringList imssLlaveLiquidacion()
{
    return {QStringLiteral("LS_PATRON"), QStringLiteral("LS_YEAR"), QStringLiteral("LS_MONTH"),
            QStringLiteral("LS_TIPO")};
}

// The totals of one registration for a period. This definition serves both the reads and the write
// of the decree values, so a change here affects what grabaIMSSDatosTot works with too.
TableDef imssTotalesDef()
{
    std::vector<TableColumn> c = {
        columna("LS_PATRON", FieldType::String, 6, true),  columna("LS_YEAR", FieldType::SmallInt, 0, true),
        columna("LS_MONTH", FieldType::SmallInt, 0, true), columna("LS_TIPO", FieldType::SmallInt, 0, true),
        columna("LS_STATUS", FieldType::SmallInt),         columna("LS_FEC_REC", FieldType::Date),
        columna("US_CODIGO", FieldType::Integer),          columna("LS_NUM_TRA", FieldType::Integer),
        columna("LS_DIAS_CO", FieldType::Integer),         columna("LS_DES_20", FieldType::String, 1),
        columna("LS_FINAN", FieldType::String, 1),         columna("LS_INF_NUM", FieldType::Integer),
        columna("LS_NUM_BIM", FieldType::Integer),         columna("LS_DIAS_BM", FieldType::Integer)};
    for (const char *dinero : kImssTotalesDinero) {
        c.push_back(columna(dinero, FieldType::Float));
    }
    TableDef def = tablaDef("LIQ_IMSS", std::move(c), imssLlaveLiquidacion());
    // Ties LS_PATRON to a registration that exists in RPATRON.
    def.references.push_back({QStringLiteral("FK_LIQ_IMSS_RPATRON"),
                              {QStringLiteral("LS_PATRON")},
                              QStringLiteral("RPATRON"),
                              {QStringLiteral("TB_CODIGO")}});
    return def;
}

// A subquery used as a column. It refers to LIQ_EMP by its full name, so the query around it must
// not give that table an alias. COALESCE is needed because joining text with NULL gives NULL, and
// an employee without a second surname would lose the whole name.
QString imssNombreEmpleado()
{
    return QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                          "FROM EMPLEADO E WHERE E.CB_CODIGO = LIQ_EMP.CB_CODIGO)");
}

// An employee's settlement amounts, with the employee's name and social-security number.
TableDef imssEmpleadoDef()
{
    // PRETTYNAME and CB_SEGSOC are not stored in LIQ_EMP: each carries the expression that looks
    // it up in EMPLEADO by the row's employee number.
    std::vector<TableColumn> c = {
        columna("CB_CODIGO", FieldType::Integer, 0, true),
        columna("LS_YEAR", FieldType::SmallInt, 0, true),
        columna("LS_MONTH", FieldType::SmallInt, 0, true),
        columna("LS_TIPO", FieldType::SmallInt, 0, true),
        columna("LS_PATRON", FieldType::String, 6),
        columna("PRETTYNAME", FieldType::String, 92, false, imssNombreEmpleado(), true),
        columna("CB_SEGSOC", FieldType::String, 30, false,
                QStringLiteral("(SELECT E.CB_SEGSOC FROM EMPLEADO E WHERE E.CB_CODIGO = LIQ_EMP.CB_CODIGO)"),
                true),
        columna("LE_DIAS_CO", FieldType::SmallInt),
        columna("LE_DIAS_BM", FieldType::SmallInt)};
    for (const char *dinero : kImssEmpleadoDinero) {
        c.push_back(columna(dinero, FieldType::Float));
    }
    // LS_PATRON is an ordinary column here and not part of the key, unlike in the other two
    // tables.
    TableDef def = tablaDef("LIQ_EMP", std::move(c),
                            {QStringLiteral("CB_CODIGO"), QStringLiteral("LS_YEAR"),
                             QStringLiteral("LS_MONTH"), QStringLiteral("LS_TIPO")});
    // The order for lists of many employees; leeEmpleado, which reads a single one, replaces it.
    def.orderBy = QStringLiteral("CB_CODIGO");
    return def;
}

// The movements behind the amounts of one employee in one settlement, listed by date.
TableDef imssMovimientosDef()
{
    std::vector<TableColumn> c = {columna("LS_PATRON", FieldType::String, 6, true),
                                  columna("LS_YEAR", FieldType::SmallInt, 0, true),
                                  columna("LS_MONTH", FieldType::SmallInt, 0, true),
                                  columna("LS_TIPO", FieldType::SmallInt, 0, true),
                                  columna("CB_CODIGO", FieldType::Integer, 0, true),
                                  columna("LM_FECHA", FieldType::Date, 0, true),
                                  columna("LM_CLAVE", FieldType::String, 2, true),
                                  columna("LM_DIAS", FieldType::SmallInt),
                                  columna("LM_LIC", FieldType::SmallInt),
                                  columna("LM_INCAPAC", FieldType::SmallInt),
                                  columna("LM_AUSENCI", FieldType::SmallInt)};
    for (const char *dinero : kImssMovimientoDinero) {
        c.push_back(columna(dinero, FieldType::Float));
    }
    // The settlement's key is extended by employee, date and LM_CLAVE. Two movements of an
    // employee on the same day are therefore told apart by LM_CLAVE, as the demo's 'MB' and '12'
    // would be.
    QStringList llave = imssLlaveLiquidacion();
    llave << QStringLiteral("CB_CODIGO") << QStringLiteral("LM_FECHA") << QStringLiteral("LM_CLAVE");
    TableDef def = tablaDef("LIQ_MOV", std::move(c), llave);
    def.orderBy = QStringLiteral("LM_FECHA, LM_CLAVE");
    return def;
}

// Gathers the three definitions for ImssHandlers::catalogo, which builds them once.
TableCatalog imssCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(imssTotalesDef());
    catalog.add(imssEmpleadoDef());
    catalog.add(imssMovimientosDef());
    return catalog;
}

// The methods behind the operation rows. An instance holds two references and nothing about a
// request, so one serves all the rows; the storage and the rights table must outlive every row
// that uses it.
class ImssHandlerSet final
{
public:
    ImssHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The monthly and the bimonthly reads share leeEmpleado and differ in the right they ask for.
    // Which period and type are read depends on the "Year", "Mes" and "Tipo" of the request, not
    // on the operation's name.
    void getIMSSDatosMen(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoDatosMensual});
        leeEmpleado(call, out);
    }

    // Also the employee's totals over every registration (an empty Patron) of the conciliation.
    void getIMSSDatosBim(OperationCall &call, JsonWriter &out)
    {
        // Either of the two rights is enough, since two screens use this read.
        exige(call, {ImssHandlers::kDerechoDatosBimestral, ImssHandlers::kDerechoConciliacion});
        leeEmpleado(call, out);
    }

    // Reads the movements of one employee, always within one registration, unlike the amounts
    // above.
    void getMovIMSSDatosMen(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoDatosMensual});
        leeMovimientos(call, out);
    }

    void getMovIMSSDatosBim(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoDatosBimestral});
        leeMovimientos(call, out);
    }

    // This read and the two history reads below return the same totals through leeTotales; each
    // screen has its own right.
    void getIMSSDatosTot(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoDatosTot});
        leeTotales(call, out);
    }

    void getIMSSHisMen(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoHisMensual});
        leeTotales(call, out);
    }

    void getIMSSHisBim(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoHisBimestral});
        leeTotales(call, out);
    }

    // The history's detail: all the employees of one settlement, where getMovIMSSDatosMen returns
    // the movements of a single one.
    void getMovIMSSHisMen(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoHisMensual});
        leeEmpleadosLiquidacion(call, out);
    }

    void getMovIMSSHisBim(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoHisBimestral});
        leeEmpleadosLiquidacion(call, out);
    }

    // This request names its members differently ("Empleado", "ImssYear", "ImssMes"), so it cannot
    // use liquidacion. The type is fixed at 0 and the registration is not filtered.
    void getDatosConciliaInfo(OperationCall &call, JsonWriter &out)
    {
        exige(call, {ImssHandlers::kDerechoConciliacion});
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("Empleado"))},
                       {QStringLiteral("LS_YEAR"), r.integer(QLatin1String("ImssYear"))},
                       {QStringLiteral("LS_MONTH"), r.integer(QLatin1String("ImssMes"))},
                       {QStringLiteral("LS_TIPO"), 0}};
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), imssEmpleadoDef(), read));
    }

    // The premium in force on the date: the registration's latest one that starts on or before it,
    // 0 without any.
    void getPrimaRiesgo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        // The descending order with LIMIT 1 picks the premium. With premiums starting on 1 March
        // 2024 and 1 March 2025, 10 February 2025 gets the first, and 1 March 2025 itself already
        // gets the second.
        const QVariant prima = sqlScalar(
            lectura(call),
            QStringLiteral(
                "SELECT RT_PRIMA FROM PRIESGO WHERE TB_CODIGO = ? AND RT_FECHA <= ? ORDER BY RT_FECHA DESC "
                "LIMIT 1"),
            {r.text(QLatin1String("Patron")), fecha});
        // The module's scalar answers travel as the "Result" member of the reply's object.
        out.beginObject()
            .name(QLatin1String("Result"))
            .number(prima.isValid() ? prima.toDouble() : 0.0)
            .endObject();
    }

    // Saves changes to the totals. The delta passes the rights check, gets the user's code, is
    // checked row by row against the decree's columns and is then applied; the reply reports the
    // rows that could not be saved.
    void grabaIMSSDatosTot(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const TableDef def = imssTotalesDef();
        // An empty delta is answered before any right is asked for or the database is opened.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        // The bits depend on what the delta does to its rows, so the right asked for follows from
        // the content of the request.
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 &&
            !m_rights.tieneDerecho(call.session->grupo, call.empresa, ImssHandlers::kDerechoDatosTot, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a cambiar los totales de IMSS")
                            .arg(call.operationName));
        }
        // Done before the rows are checked, which is why the check below has to accept US_CODIGO
        // although it is not a value of the decree.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // Takes two functions: the first gives the objection to a row, or an empty text if there
        // is none, and the second applies the rows it is handed.
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&delta](ColumnStore::Slot slot) -> QString {
                // The restriction to the decree's columns concerns modified rows; rows of another
                // status get no objection here.
                if (delta.status[slot] != DeltaStatus::Modified) {
                    return QString();
                }
                for (std::size_t f = 0; f < delta.fields.size(); ++f) {
                    const QString &nombre = delta.fields[f].name;
                    // Names are compared without regard to case, as the delta brings its own
                    // spelling of them.
                    bool decreto = nombre.compare(QLatin1String("US_CODIGO"), Qt::CaseInsensitive) == 0;
                    for (const char *campo : kImssCamposDecreto) {
                        decreto = decreto || nombre.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0;
                    }
                    // One changed column outside the decree is enough to refuse the row: a row
                    // that changes LS_FINAN and LS_TOT_IMS is refused as a whole. Such a column
                    // may be present as long as its value is unchanged.
                    if (!decreto && !delta.isUnchanged(slot, int(f))) {
                        return QStringLiteral("Sólo se pueden modificar los valores del Decreto 20%");
                    }
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, ImssHandlers::catalogo(), def, parte, options);
            });
        DeltaRequest::writeReconcile(out, result);
    }

    // The credits of the Infonavit adjustment: the employees that the filters keep and that hold a
    // credit, with what the two-month period's settlement charges and what payroll retained, when
    // they differ by more than the tolerance. The stand-in stores no earlier adjustments.
    // Process 166: the batch number and date of an IDSE acknowledgement go on the kardex
    // movements that it certifies: for each valid movement of the list, the movement of its type
    // (8 hire, 7 change, 2 termination) on its date of the employees with its NSS, under the
    // registration of the acknowledgement. Everything or nothing is written; the number stamped
    // is the answer.
    int validaMovimientosIDSE(OperationCall &call)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        // A parameter that the request does not bring becomes an empty variant, so that the checks
        // below can report it in their own words.
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QLatin1String(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        const QString lote = valor("LOTE_IDSE").toString().trimmed();
        const OleVariant fechaValor = valor("FECHA_IDSE");
        // A null or empty value is turned into an empty DateTime here instead of being converted,
        // and the check on fecha then refuses it with a clear message.
        const DateTime fecha =
            fechaValor.isNull() || fechaValor.isEmpty() ? DateTime() : fechaValor.toDateTime();
        const QString registro = valor("REG_PATRON").toString().trimmed();
        // The batch number has 1 to 11 characters, counted after trimming.
        if (lote.isEmpty() || lote.size() > 11) {
            throw Error(QString::fromUtf8("%1: el número de lote IDSE \"%2\" no es válido")
                            .arg(call.operationName, lote));
        }
        if (fecha.isEmpty() || !fecha.isValid()) {
            throw Error(QString::fromUtf8("%1: la constancia no trae una fecha de transmisión válida")
                            .arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Both sides are trimmed, so padding in the stored number does not matter. The query
        // returns the registration's code, which is what KARDEX holds in CB_PATRON; the number in
        // the acknowledgement would not match there.
        const QVariant patron = sqlScalar(
            db, QStringLiteral("SELECT TB_CODIGO FROM RPATRON WHERE TRIM(TB_NUMREG) = ?"), {registro});
        // An empty number is refused on its own account, because it could match a registration
        // whose number is blank.
        if (registro.isEmpty() || !patron.isValid()) {
            throw Error(QString::fromUtf8("%1: el registro patronal \"%2\" no es de la empresa")
                            .arg(call.operationName, registro));
        }
        ClientDataSet lista;
        const OleVariant paquete = r.variant(QLatin1String("Lista"));
        // Without a byte array the data set stays inactive, the loop is skipped and the count
        // remains 0.
        if (paquete.isByteArray()) {
            lista.setData(paquete.toByteArray());
        }
        // Opened after the parameters have been checked. The updates of all the movements belong
        // to it, so an error halfway through the list keeps the earlier ones from being committed.
        SqlTransaction transaccion(db);
        int certificados = 0;
        if (lista.isActive()) {
            // Looked up once, before the loop; the pointers then read the record on which the data
            // set stands. A list that lacks one of the four columns is refused before the first
            // update.
            Field *tipo = lista.findField(QStringLiteral("TIPO"));
            Field *nss = lista.findField(QStringLiteral("NSS"));
            Field *fechaMov = lista.findField(QStringLiteral("FECHA"));
            Field *valido = lista.findField(QStringLiteral("VALIDO"));
            if (tipo == nullptr || nss == nullptr || fechaMov == nullptr || valido == nullptr) {
                throw Error(
                    QString::fromUtf8("%1: la lista de movimientos no es válida").arg(call.operationName));
            }
            for (lista.first(); !lista.eof(); lista.next()) {
                // KARDEX stores the kind of movement as a word. Any other number gives an empty
                // text, and the movement is skipped below.
                const QString clase = tipo->asInteger() == 8   ? QStringLiteral("ALTA")
                                      : tipo->asInteger() == 7 ? QStringLiteral("CAMBIO")
                                      : tipo->asInteger() == 2 ? QStringLiteral("BAJA")
                                                               : QString();
                const QString numero = nss->asString().trimmed();
                // Such movements are passed over without an error, so one rejected or incomplete
                // line does not stop the rest of the acknowledgement.
                if (!valido->asBoolean() || clase.isEmpty() || numero.isEmpty() || fechaMov->isNull()) {
                    continue;
                }
                // Hyphens and blanks are removed from the stored number, so "12-34-56-7890-1" is
                // compared as "12345678901". The number from the list is only trimmed and has to
                // come without separators. If several employee records share the number, the
                // matching movements of all of them are stamped.
                QSqlQuery q = sqlExec(
                    db,
                    QStringLiteral("UPDATE KARDEX SET CB_LOT_IDS = ?, CB_FEC_IDS = ? WHERE CB_TIPO = ? AND "
                                   "CB_FECHA = ? AND CB_PATRON = ? AND CB_CODIGO IN (SELECT CB_CODIGO FROM "
                                   "EMPLEADO WHERE REPLACE(REPLACE(CB_SEGSOC, '-', ''), ' ', '') = ?)"),
                    {lote, fecha.toQDate(), clase, fechaMov->asDateTime().toQDate(), patron, numero});
                // Qt returns -1 when the number of rows is not known, and that must not lower the
                // count. A movement that matches nothing adds 0 and is no error.
                certificados += std::max(0, q.numRowsAffected());
            }
        }
        transaccion.commit();
        return certificados;
    }

    // Lists the employees whose charged and retained Infonavit amounts differ. It reads only: the
    // result is a packet, and the tolerance and filters come with the request's parameters.
    void ajusteRetInfonavitGetLista(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QLatin1String(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        const int year = valor("Year").toInt();
        const int bimestre = valor("Bimestre").toInt();
        // The range matters because the months are computed from it: bimester b covers months 2b -
        // 1 and 2b, so 3 gives May and June, and 7 would ask for months 13 and 14.
        if (bimestre < 1 || bimestre > 6) {
            throw Error(
                QString::fromUtf8("%1: el bimestre %2 no es válido").arg(call.operationName).arg(bimestre));
        }
        const double tolerancia = valor("Tolerancia").toDouble();
        const QSqlDatabase db = lectura(call);
        // The filters are resolved to a list of employee numbers first, and the rows of the query
        // are checked against it in the loop.
        const QList<int> empleados = ListaVerificacion::empleados(db, p, call.operationName);
        // addRow below fills these columns by position, so a column added or moved here has to
        // change there as well.
        DataPacketWriter w({{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                            {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                            {QStringLiteral("CB_INFCRED"), FieldType::String, 30},
                            {QStringLiteral("K_AMORTIZA"), FieldType::Float},
                            {QStringLiteral("K_ACUMULA"), FieldType::Float},
                            {QStringLiteral("K_OTROS_AJUSTES"), FieldType::Float},
                            {QStringLiteral("K_MONTO_AJUSTE"), FieldType::Float},
                            {QStringLiteral("K_SALDO"), FieldType::Float},
                            {QStringLiteral("LE_DIAS_BM"), FieldType::Integer},
                            {QStringLiteral("LE_PROV"), FieldType::Float}});
        // Amounts are summed over both months, but LE_DIAS_BM is taken from the closing month
        // alone, where the days of the whole bimester are kept. The inner join leaves out
        // employees without a settlement in the period, and the TRIM leaves out those whose credit
        // number is blank.
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral(
                "SELECT E.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
                "E.CB_NOMBRES, E.CB_INFCRED, SUM(COALESCE(L.LE_INF_AMO, 0)), "
                "SUM(COALESCE(L.LE_ACUMULA, 0)), MAX(CASE WHEN L.LS_MONTH = ? THEN L.LE_DIAS_BM END), "
                "SUM(COALESCE(L.LE_PROV, 0)) FROM EMPLEADO E JOIN LIQ_EMP L ON L.CB_CODIGO = "
                "E.CB_CODIGO WHERE TRIM(COALESCE(E.CB_INFCRED, '')) <> '' AND L.LS_YEAR = ? AND "
                "L.LS_MONTH IN (?, ?) AND L.LS_TIPO = 0 GROUP BY E.CB_CODIGO ORDER BY E.CB_CODIGO"),
            {bimestre * 2, year, bimestre * 2 - 1, bimestre * 2});
        while (q.next()) {
            if (!empleados.contains(q.value(0).toInt())) {
                continue;
            }
            const double amortiza = q.value(3).toDouble();
            const double retenido = q.value(4).toDouble();
            // Rounded to cents before the comparison, so that floating-point residue cannot exceed
            // a tolerance of 0. For 4016.70 charged and 3896.20 retained it is 120.50.
            const double ajuste = std::round((amortiza - retenido) * 100.0) / 100.0;
            // A difference equal to the tolerance is left out: 120.50 is listed with a tolerance
            // of 120 but not with 120.50. The absolute value keeps employees from whom too much
            // was retained, with a negative adjustment.
            if (std::abs(ajuste) <= tolerancia) {
                continue;
            }
            // The other adjustments are 0, so the balance equals the adjustment and the same value
            // fills both columns. The days are NULL when the closing month has no row, and 0 is
            // sent instead.
            w.addRow({q.value(0), q.value(1), q.value(2), amortiza, retenido, 0.0, ajuste, ajuste,
                      q.value(5).isNull() ? QVariant(0) : q.value(5), q.value(6)});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

private:
    // The connection for the reads. The two writing methods use m_storage.empresa instead, which
    // must not be replaced by this one.
    QSqlDatabase lectura(const OperationCall &call) { return m_storage.empresaSoloLectura(call.empresa); }

    // The consultation right of any of the screens that read the data.
    void exige(const OperationCall &call, std::initializer_list<int> derechos)
    {
        // The first right that the user's group holds in this company is enough. Without a session
        // none is tested and the error below is thrown, so a caller that returns from exige has a
        // session.
        for (const int derecho : derechos) {
            if (call.session &&
                m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, DerechoConsulta)) {
                return;
            }
        }
        throw Error(QString::fromUtf8("%1: el usuario no tiene derecho de consulta").arg(call.operationName));
    }

    // The filter that names a settlement. With conPatron the registration is always part of it, so
    // an empty "Patron" looks for rows with an empty code; without it, an empty "Patron" drops the
    // condition and rows of any registration match.
    static std::vector<std::pair<QString, QVariant>> liquidacion(const RequestReader &r, bool conPatron)
    {
        std::vector<std::pair<QString, QVariant>> equals = {
            {QStringLiteral("LS_YEAR"), r.integer(QLatin1String("Year"))},
            {QStringLiteral("LS_MONTH"), r.integer(QLatin1String("Mes"))},
            {QStringLiteral("LS_TIPO"), r.integer(QLatin1String("Tipo"))}};
        const QString patron = r.text(QLatin1String("Patron")).trimmed();
        if (conPatron || !patron.isEmpty()) {
            equals.emplace_back(QStringLiteral("LS_PATRON"), patron);
        }
        return equals;
    }

    void leeEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        // An empty registration is allowed here: the conciliation asks for the employee without
        // naming one.
        read.equals = liquidacion(r, false);
        read.equals.emplace_back(QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero")));
        TableDef def = imssEmpleadoDef();
        // The employee is the same in every row, so the order by number would say nothing; the
        // rows are sorted by registration instead. The change touches this local copy of the
        // definition only.
        def.orderBy = QStringLiteral("LS_PATRON");
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void leeMovimientos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        // Movements are stored by registration, so it always takes part in the filter, even when
        // the request leaves it empty.
        read.equals = liquidacion(r, true);
        read.equals.emplace_back(QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero")));
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(lectura(call), imssMovimientosDef(), read));
    }

    // Filters by all four columns of the key of LIQ_IMSS, so the packet holds at most one
    // settlement.
    void leeTotales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = liquidacion(r, true);
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), imssTotalesDef(), read));
    }

    // The same filter as leeTotales, but on the table of employees: one settlement gives a row for
    // each employee, ordered by number.
    void leeEmpleadosLiquidacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = liquidacion(r, true);
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), imssEmpleadoDef(), read));
    }

    // Not owned: both belong to the caller of ImssHandlers::operaciones.
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &ImssHandlers::catalogo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ guarantees that concurrent first calls build it once.
    static const TableCatalog catalog = imssCreaCatalogo();
    return catalog;
}

// Builds the module's operation rows. The adjustment and the IDSE validation are added one by one,
// as their rights come from the process tables; the remaining operations come from the table of
// method pointers.
std::vector<OperationRow> ImssHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Each row's function holds a copy of this pointer, so the set lives as long as the last of
    // the rows, well after this method has returned.
    auto h = std::make_shared<ImssHandlerSet>(storage, rights);
    using H = ImssHandlerSet;
    // Pairs each operation's public name with its method. To add an operation of this signature,
    // add an entry here; the loop at the end makes the row.
    const std::pair<const char *, void (H::*)(OperationCall &, JsonWriter &)> filas[] = {
        {"GetIMSSDatosMen", &H::getIMSSDatosMen},       {"GetIMSSDatosBim", &H::getIMSSDatosBim},
        {"GetMovIMSSDatosMen", &H::getMovIMSSDatosMen}, {"GetMovIMSSDatosBim", &H::getMovIMSSDatosBim},
        {"GetIMSSDatosTot", &H::getIMSSDatosTot},       {"GetIMSSHisMen", &H::getIMSSHisMen},
        {"GetIMSSHisBim", &H::getIMSSHisBim},           {"GetMovIMSSHisMen", &H::getMovIMSSHisMen},
        {"GetMovIMSSHisBim", &H::getMovIMSSHisBim},     {"GetDatosConciliaInfo", &H::getDatosConciliaInfo},
        {"GetPrimaRiesgo", &H::getPrimaRiesgo},         {"GrabaIMSSDatosTot", &H::grabaIMSSDatosTot},
    };
    std::vector<OperationRow> rows;
    // The adjustment's list, under the right of its process.
    const DerechoProceso *ajuste = derechoDeProceso(ImssHandlers::kProcesoAjusteRetInfonavit);
    rows.push_back({QStringLiteral("AjusteRetInfonavitGetLista"), Acceso::ConDerecho,
                    ajuste != nullptr ? ajuste->derecho : 0, ajuste != nullptr ? ajuste->bits : 0,
                    [h](OperationCall &call, JsonWriter &out) { h->ajusteRetInfonavitGetLista(call, out); },
                    true});
    // The IDSE validation stamps the kardex, then is recorded as every process is.
    if (const OperacionProceso *fila =
            ProcesosHandlers::busca(ServerModule::Imss, QStringLiteral("ValidarMovimientosIDSE"))) {
        if (const ServerOperation *cliente = ProcesosHandlers::operacionCliente(*fila)) {
            // Made once, here, and copied into the row's function. The function also keeps the
            // pointer fila, so what busca returns has to stay in place for as long as the rows are
            // used.
            OperationHandler registra = ProcesosHandlers::handler(storage, rights, *fila);
            RightsTable *derechos = &rights;
            rows.push_back({QLatin1String(cliente->resource), Acceso::ConSesion, 0, 0,
                            [h, registra, derechos, fila](OperationCall &call, JsonWriter &out) {
                                // The row itself asks for a session and no right (0, 0), so the
                                // right of the process is checked here, before anything is
                                // stamped.
                                if (!ProcesosHandlers::permitido(*derechos, fila->proceso, call)) {
                                    throw Error(textoSinDerecho());
                                }
                                // The stamping comes first: if it throws, registra is not reached
                                // and the process is not recorded.
                                h->validaMovimientosIDSE(call);
                                registra(call, out);
                            },
                            true});
        }
    }
    // These rows ask for a session alone. Where a method needs a right it asks for it itself,
    // since exige can accept one of several, which the single right of a row cannot express.
    for (const auto &fila : filas) {
        // A copy of the method pointer, so that the function does not refer to the local table,
        // which is gone once this method returns.
        const auto metodo = fila.second;
        rows.push_back({QString::fromLatin1(fila.first), Acceso::ConSesion, 0, 0,
                        [h, metodo](OperationCall &call, JsonWriter &out) { ((*h).*metodo)(call, out); },
                        true});
    }
    return rows;
}

} // namespace cardo
