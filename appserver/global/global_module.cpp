/*
 * Serves and saves a company's global settings, its limit date and the descriptions of its global
 * variables. tabla binds six operations to the methods of one shared handler object; the reads ask
 * for a session and the writes for a right. Settings and the limit date live in the same table,
 * GLOBALES, and are both written by globalUpsert, which records who saved them and when. Clients
 * address settings by position and the table by number, and numeroGlobal translates. Writes of
 * several rows run in a transaction that is committed before the reply is written.
 */
#include "appserver/global/global_module.h"

#include "appserver/consultas/conteo_servidor.h"

#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/globales_tabla.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The write reply of envelope A; the server rejects no row here, so "Reconcile" is "[]".
void globalWriteReply(JsonWriter &out, int errorCount)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errorCount);
    out.name(QLatin1String("Reconcile")).string(QLatin1String("[]"));
    out.endObject();
}

// Keeps one row per GL_CODIGO, which must be unique for ON CONFLICT to match. Saving a setting
// again overwrites its text, user and time, even when the text is the same.
void globalUpsert(const QSqlDatabase &db, int numero, const QString &texto, int usuario, qint64 now)
{
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO, GL_CAPTURA) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (GL_CODIGO) DO UPDATE SET GL_FORMULA = excluded.GL_FORMULA, "
                "US_CODIGO = excluded.US_CODIGO, GL_CAPTURA = excluded.GL_CAPTURA"),
            {numero, texto, usuario, now});
}

// A matrix cell as text; a cell that is not there, Null or Empty is the empty text.
QString globalCell(const OleVariant &matrix, int row, int column)
{
    // Tests the upper bounds alone, as the callers count from 0; with highBound(2) at 1, column 2
    // reads as empty text.
    if (row > matrix.highBound(1) || column > matrix.highBound(2)) {
        return {};
    }
    return varToStr(matrix.at(row, column));
}

// Holds nothing but the storage reference, so one object can serve the operations; the storage
// must outlive it.
class GlobalHandlers final
{
public:
    explicit GlobalHandlers(ServerStorage &storage)
        : m_storage(storage)
    {}

    void getGlobales(OperationCall &call, JsonWriter &out)
    {
        QHash<int, QString> stored;
        QSqlQuery query = sqlExec(m_storage.empresa(call.empresa),
                                  QStringLiteral("SELECT GL_CODIGO, GL_FORMULA FROM GLOBALES"));
        while (query.next()) {
            stored.insert(query.value(0).toInt(), query.value(1).toString());
        }
        // Runs from 0 to kNumGlobales, one slot more than there are settings: slot 0 holds an
        // empty text so that a setting's position is also its index.
        OleVariant valores = OleVariant::createArray(0, Globales::kNumGlobales, varVariant);
        valores.setAt(0, OleVariant(QString()));
        // A setting the company never stored is served as its default.
        for (int p = 1; p <= Globales::kNumGlobales; ++p) {
            const int numero = GlobalModule::numeroGlobal(p);
            valores.setAt(p, OleVariant(stored.value(numero, defectoGlobal(numero))));
        }
        varArrayToJson(out, valores);
    }

    void grabaGlobales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant delta = r.array(QLatin1String("Delta"));
        r.boolean(QLatin1String("ActualizaDiccion"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Read once, so the settings saved by one request carry the same time.
        const qint64 now = m_storage.clock()();
        SqlTransaction transaction(db);
        // Must be read before the first upsert; later the old criteria are gone and the comparison
        // below would find no difference.
        const QStringList criteriosAntes = ConteoServidor::columnasGuardadas(db);
        // Clips the client's array to the known positions: bounds of 0 to 3 give at most positions
        // 1 to 3, and slots beyond kNumGlobales are ignored.
        const int first = std::max(1, delta.lowBound());
        const int last = std::min(Globales::kNumGlobales, delta.highBound());
        for (int p = first; p <= last; ++p) {
            const OleVariant value = delta.at(p);
            // "NIL" (and a missing value) stands for a setting that does not change.
            if (value.isEmpty() || value.isNull()) {
                continue;
            }
            const QString texto = varToStr(value);
            if (texto == QLatin1String("NIL")) {
                continue;
            }
            globalUpsert(db, GlobalModule::numeroGlobal(p), texto, call.session->usuario, now);
        }
        // Other criteria make the budget's codes mean something else: it goes.
        if (ConteoServidor::columnasGuardadas(db) != criteriosAntes) {
            // Inside the same transaction as the settings, so both changes are saved or neither
            // is.
            ConteoServidor::borraPresupuesto(db);
        }
        transaction.commit();
        globalWriteReply(out, 0);
    }

    void getFechaLimite(OperationCall &call, JsonWriter &out)
    {
        QSqlQuery query = sqlExec(m_storage.empresa(call.empresa),
                                  QStringLiteral("SELECT GL_FORMULA, US_CODIGO, GL_CAPTURA FROM GLOBALES "
                                                 "WHERE GL_CODIGO = ?"),
                                  {GlobalModule::kGlobalFechaLimite});
        // These values are the answer when no limit date is stored: empty texts, user 0 and a
        // default DateTime.
        QString descripcion;
        QString fecha;
        int usuario = 0;
        DateTime cambio;
        if (query.next()) {
            fecha = query.value(0).toString();
            usuario = query.value(1).toInt();
            // Without a capture time the date and the user are still given, but the description
            // stays empty and the change time keeps its default.
            if (!query.value(2).isNull()) {
                const QDateTime when = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong());
                cambio = DateTime::fromQDateTime(when);
                descripcion = QStringLiteral("Fecha límite capturada el %1 por el usuario %2")
                                  .arg(when.toString(QStringLiteral("dd/MM/yyyy hh:mm")))
                                  .arg(usuario);
            }
        }
        oleVariantToJson(
            out,
            varArrayOf({OleVariant(descripcion), OleVariant(fecha), OleVariant(usuario), OleVariant(cambio)}),
            false);
    }

    void setFechaLimite(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const DateTime fecha = r.date(QLatin1String("Fecha"));
        // Day 0 stands for no date and is stored as an empty text; 15 March 2024 becomes 20240315.
        const QString texto =
            fecha.days() == 0 ? QString() : fecha.toQDate().toString(QStringLiteral("yyyyMMdd"));
        globalUpsert(m_storage.empresa(call.empresa), GlobalModule::kGlobalFechaLimite, texto,
                     call.session->usuario, m_storage.clock()());
        out.beginObject().name(QLatin1String("Response")).boolean(true).endObject();
    }

    void grabaDescripcionesGV(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant delta = r.matrix(QLatin1String("Delta"));
        r.boolean(QLatin1String("ActualizaDiccion"));
        // Columns count from 0, so a high bound of 1 means the two that are needed. Tested before
        // the transaction opens and anything is written.
        if (delta.highBound(2) < 1) {
            throw Error(
                QStringLiteral("Las descripciones de las variables globales deben traer el código y la "
                               "descripción"));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        // Rows past the fixed number are dropped; a shorter matrix leaves the stored rows after it
        // untouched.
        const int last = std::min(GlobalModule::kRenglonesDescripciones - 1, delta.highBound(1));
        for (int row = 0; row <= last; ++row) {
            bool ok = false;
            // Empty or non-numeric text leaves ok false, and the code then falls back to the row
            // counted from 1: row 4 gets 5.
            const int codigo = globalCell(delta, row, 0).trimmed().toInt(&ok);
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO GLOBAL_DESCRIP (GD_RENGLON, GD_CODIGO, GD_DESCRIP) VALUES (?, ?, ?) "
                        "ON CONFLICT (GD_RENGLON) DO UPDATE SET GD_CODIGO = excluded.GD_CODIGO, "
                        "GD_DESCRIP = excluded.GD_DESCRIP"),
                    {row, ok ? codigo : row + 1, globalCell(delta, row, 1).left(255)});
        }
        transaction.commit();
        globalWriteReply(out, 0);
    }

    void getDescripcionesGV(OperationCall &call, JsonWriter &out)
    {
        const int rows = GlobalModule::kRenglonesDescripciones;
        OleVariant matrix = OleVariant::createArray(0, rows - 1, 0, 1, varVariant);
        // Rows first get defaults, their number from 1 and an empty description, so those missing
        // from the table still reach the client.
        for (int row = 0; row < rows; ++row) {
            matrix.setAt(row, 0, OleVariant(QString::number(row + 1)));
            matrix.setAt(row, 1, OleVariant(QString()));
        }
        QSqlQuery query =
            sqlExec(m_storage.empresa(call.empresa),
                    QStringLiteral("SELECT GD_RENGLON, GD_CODIGO, GD_DESCRIP FROM GLOBAL_DESCRIP"));
        while (query.next()) {
            const int row = query.value(0).toInt();
            // A stored row outside the matrix is skipped, since it has no cell to go to.
            if (row >= 0 && row < rows) {
                matrix.setAt(row, 0, OleVariant(QString::number(query.value(1).toInt())));
                matrix.setAt(row, 1, OleVariant(query.value(2).toString()));
            }
        }
        varMatrixToJson(out, matrix);
    }

private:
    ServerStorage &m_storage;
};

} // namespace

int GlobalModule::numeroGlobal(int posicion)
{
    // The cardo:: prefix picks the free function; without it the method would call itself without
    // end.
    return cardo::numeroGlobal(posicion);
}

int GlobalModule::posicionGlobal(int numero)
{
    return cardo::posicionGlobal(numero);
}

ModuleTable GlobalModule::tabla(ServerStorage &storage)
{
    // The lambdas below keep copies of this pointer, so the handlers live as long as the
    // operations that use them.
    const auto handlers = std::make_shared<GlobalHandlers>(storage);
    using H = GlobalHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Global);
    const auto add = [&](const char *operation, Acceso acceso, int derecho, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), acceso, derecho, mascara,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetGlobales", Acceso::ConSesion, 0, 0, &H::getGlobales);
    add("globales", Acceso::ConDerecho, kDerechoGlobales, DerechoModifica, &H::grabaGlobales);
    add("GetFechaLimite", Acceso::ConSesion, 0, 0, &H::getFechaLimite);
    // Checked against a bit of its own, unlike the other two writes, which ask for
    // DerechoModifica.
    add("fechalimite", Acceso::ConDerecho, kDerechoFechaLimite, kBitFechaLimite, &H::setFechaLimite);
    add("descripcionesgv", Acceso::ConDerecho, kDerechoVariablesGlobales, DerechoModifica,
        &H::grabaDescripcionesGV);
    add("GetDescripcionesGV", Acceso::ConSesion, 0, 0, &H::getDescripcionesGV);
    return table;
}

} // namespace cardo
