/*
 * Serves the plazas of a company: listing them, walking the reporting tree, deleting them,
 * refreshing their salaries and saving a client's delta. operaciones binds each operation name to
 * a method of one shared PlazasHandlerSet, and most reads end in lee, which runs a table
 * definition with a filter on the read-only connection. The save is the involved path: in one
 * transaction it numbers new plazas, applies the rows, checks the whole chart, records movements,
 * updates EMPLEADO and, where the company runs by plazas, writes to the kardex. CB_CODIGO 0 marks
 * a vacant plaza and PL_REPORTA 0 the top of the chart.
 */
#include "appserver/recursos/plazas_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/kardex_handlers.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The GL_CODIGO of the row in GLOBALES that plzUsaPlazas reads.
const int kPlzGlobalUsaPlazas = 128;

// Correlated subquery: it refers to PLAZA by name, so it works only in a select whose table is
// PLAZA under that very name. A vacant plaza matches no employee and gets a NULL name. COALESCE
// stops a NULL CB_APE_MAT from turning the whole name into NULL.
const QString kPlzNombreTitular =
    QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                   "FROM EMPLEADO E WHERE E.CB_CODIGO = PLAZA.CB_CODIGO)");
const QString kPlzDescripcionPuesto =
    QStringLiteral("(SELECT P.PU_DESCRIP FROM PUESTO P WHERE P.PU_CODIGO = PLAZA.PU_CODIGO)");

// Whether the company runs by plazas: each employee bound to his plaza, whose hiring data are his.
bool plzUsaPlazas(const QSqlDatabase &db)
{
    // The setting is free text, so it is trimmed and upper-cased before the comparison: " si "
    // counts as yes. A missing row or any text outside the four below means no.
    const QString valor = sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                                    {kPlzGlobalUsaPlazas})
                              .toString()
                              .trimmed()
                              .toUpper();
    return valor == QLatin1String("S") || valor == QLatin1String("SI") || valor == QLatin1String("TRUE") ||
           valor == QLatin1String("1");
}

// The employee placed in a plaza takes its job, classification, shift, employer registration and
// levels through a PLAZA movement of his kardex on the day of the change; a movement of that day
// already there takes them instead.
void plzMovimientoPlaza(const QSqlDatabase &db, int empleado, int folio, const QDate &dia,
                        const QString &observaciones, int usuario)
{
    // columnas and destino run in parallel: the value read from position n of the first is stored
    // under position n of the second. A column added to one needs its partner at the same position
    // in the other.
    QStringList columnas{QStringLiteral("PU_CODIGO"), QStringLiteral("PL_CLASIFI"),
                         QStringLiteral("PL_TURNO"), QStringLiteral("PL_PATRON")};
    QStringList destino{QStringLiteral("CB_PUESTO"), QStringLiteral("CB_CLASIFI"), QStringLiteral("CB_TURNO"),
                        QStringLiteral("CB_PATRON")};
    // Levels 1 to 9 are passed on; PL_NIVEL0, which the table also has, is not.
    for (int n = 1; n <= 9; ++n) {
        columnas.append(QStringLiteral("PL_NIVEL%1").arg(n));
        destino.append(QStringLiteral("CB_NIVEL%1").arg(n));
    }
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral("SELECT %1 FROM PLAZA WHERE PL_FOLIO = ?").arg(columnas.join(QStringLiteral(", "))),
        {folio});
    // Without a plaza of that folio there is nothing to hand over, and the kardex stays as it is.
    if (!q.next()) {
        return;
    }
    QHash<QString, QVariant> cambios;
    cambios.insert(QStringLiteral("CB_PLAZA"), folio);
    for (int n = 0; n < columnas.size(); ++n) {
        const QString valor = q.value(n).toString().trimmed();
        // A blank in the plaza is left out of the changes, so it does not overwrite the employee's
        // value with an empty one. CB_PLAZA is set in any case.
        if (!valor.isEmpty()) {
            cambios.insert(destino.at(n), valor);
        }
    }
    // Closes the select before the writes that follow on the same connection.
    q.finish();
    const QString tipo = QStringLiteral("PLAZA");
    const QString comenta = QStringLiteral("Plaza #%1").arg(folio);
    // A true result means the movement was written and the work is done. Otherwise the code goes
    // on to update the PLAZA movement that the employee already has on that day.
    if (KardexHandlers::escribeMovimiento(db, empleado, tipo, dia, comenta, observaciones, usuario,
                                          cambios)) {
        return;
    }
    QStringList asignaciones;
    std::vector<QVariant> valores;
    // The hash has no fixed order, so names and values are collected in the same pass; that keeps
    // the nth placeholder matched to the nth value.
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        asignaciones.append(it.key() + QStringLiteral(" = ?"));
        valores.push_back(it.value());
    }
    QSqlQuery u =
        sqlPrepare(db, QStringLiteral("UPDATE KARDEX SET %1 WHERE CB_CODIGO = ? AND CB_FECHA = ? AND "
                                      "CB_TIPO = ?")
                           .arg(asignaciones.join(QStringLiteral(", "))));
    // Binding is by position: first the values of the SET list, then the three keys of the WHERE
    // clause in the order they appear there.
    for (const QVariant &v : valores) {
        u.addBindValue(v);
    }
    u.addBindValue(empleado);
    u.addBindValue(dia);
    u.addBindValue(tipo);
    sqlRun(u);
    // The update above went straight to KARDEX, so the employee has to be synchronised from it
    // afterwards.
    KardexHandlers::sincronizaEmpleado(db, empleado);
}

// The levels here run from 0 to 9, ten columns, and are generated because they differ in nothing
// but the number.
std::vector<TableColumn> plzColumnas()
{
    std::vector<TableColumn> c = {
        columna("PL_FOLIO", FieldType::Integer, 0, true),  columna("PL_ORDEN", FieldType::Integer),
        columna("PL_NOMBRE", FieldType::String, 30, true), columna("PL_CODIGO", FieldType::String, 20),
        columna("PU_CODIGO", FieldType::String, 6, true),  columna("CB_CODIGO", FieldType::Integer),
        columna("PL_REPORTA", FieldType::Integer),         columna("PL_TIREP", FieldType::SmallInt),
        columna("PL_TIPO", FieldType::SmallInt),           columna("PL_ZONA_GE", FieldType::String, 1),
        columna("PL_FEC_INI", FieldType::Date, 0, true),   columna("PL_FEC_FIN", FieldType::Date),
        columna("PL_CLASIFI", FieldType::String, 6),       columna("PL_TURNO", FieldType::String, 6),
        columna("PL_PATRON", FieldType::String, 6),
    };
    for (int n = 0; n <= 9; ++n) {
        c.push_back(columna(QStringLiteral("PL_NIVEL%1").arg(n), FieldType::String, 6));
    }
    c.push_back(columna("PL_NOMINA", FieldType::SmallInt));
    c.push_back(columna("PL_TABULA", FieldType::String, 1));
    c.push_back(columna("PL_SALARIO", FieldType::Float));
    c.push_back(columna("US_CODIGO", FieldType::Integer));
    return c;
}

TableCatalog plzCreaCatalogo()
{
    TableCatalog catalog;
    TableDef plaza = tablaDef("PLAZA", plzColumnas(), {QStringLiteral("PL_FOLIO")});
    // The folio breaks ties between plazas with the same PL_ORDEN, which keeps the order of a read
    // stable. plzConNombres copies this definition and inherits the order.
    plaza.orderBy = QStringLiteral("PL_ORDEN, PL_FOLIO");
    catalog.add(plaza);
    // PM_FOLIO counts within each plaza, hence the key of two columns; grabaPlazas assigns the
    // numbers.
    catalog.add(tablaDef(
        "PLAZA_MOV",
        {columna("PL_FOLIO", FieldType::Integer, 0, true), columna("PM_FOLIO", FieldType::Integer, 0, true),
         columna("PM_FECHA", FieldType::Date), columna("CB_CODIGO", FieldType::Integer),
         columna("PM_OBSERVA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("PL_FOLIO"), QStringLiteral("PM_FOLIO")}));
    return catalog;
}

// The plaza's columns with the holder's name and the position's description, read only: the
// lookup, search, tree and org-chart packets.
TableDef plzConNombres()
{
    // Works on a copy, so the two computed columns do not enter the definition that the save
    // applies deltas to.
    TableDef def = PlazasServidor::catalogo().table(QStringLiteral("PLAZA"));
    def.name = QStringLiteral("PLAZA");
    def.columns.push_back(
        columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, kPlzNombreTitular, true));
    def.columns.push_back(
        columna(QStringLiteral("PU_DESCRIP"), FieldType::String, 30, false, kPlzDescripcionPuesto, true));
    return def;
}

// Turns folios into a filter: 3 and 8 give "PL_FOLIO IN (3,8)". An empty list would give "IN ()",
// so callers pass at least one folio; getPlaza passes exactly one, and rama returns at least its
// root.
QString plzFiltroFolios(const QList<int> &folios)
{
    QStringList textos;
    for (const int f : folios) {
        textos.append(QString::number(f));
    }
    return QStringLiteral("PL_FOLIO IN (%1)").arg(textos.join(QLatin1Char(',')));
}

// Holds the handlers together with the two definitions they read by: m_plaza, the bare table, also
// used for saving, and m_conNombres, which adds the names. It keeps references to the storage and
// the rights, so both must outlive it.
class PlazasHandlerSet final
{
public:
    PlazasHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_plaza(PlazasServidor::catalogo().table(QStringLiteral("PLAZA")))
        , m_conNombres(plzConNombres())
    {}

    void getPlazas(OperationCall &call, JsonWriter &out)
    {
        // The plazas with a holder: who holds which plaza.
        lee(call, out, m_conNombres, QStringLiteral("CB_CODIGO > 0"));
    }

    void getPlaza(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int plaza = r.integer(QLatin1String("Plaza"));
        lee(call, out, m_plaza, plzFiltroFolios({plaza}));
    }

    void getPlazasFiltro(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, m_plaza, r.text(QLatin1String("sFiltro")));
    }

    void getSearchPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, m_conNombres, r.text(QLatin1String("Filtro")));
    }

    void getLookupPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int plaza = r.integer(QLatin1String("Plaza"));
        const QString filtro = r.text(QLatin1String("Filtro"));
        TableRead read;
        // The folio and the client's filter both apply, so a plaza that exists but falls outside
        // the filter counts as not found.
        read.equals = {{QStringLiteral("PL_FOLIO"), plaza}};
        read.filter = filtro;
        read.operationName = call.operationName;
        const QByteArray packet =
            DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), m_conNombres, read);
        // The packet is decoded just to see whether it holds a row; what goes out under "Datos" is
        // the packet as it was read, also when "Result" is false.
        const bool encontrado = DataPacket::decode(packet).rows.slotCount() > 0;
        out.beginObject();
        out.name(QLatin1String("Result")).boolean(encontrado);
        out.name(QLatin1String("Datos"));
        DeltaRequest::writePacket(out, packet);
        out.endObject();
    }

    void getMaxOrdenPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // Gives the highest order in use for the job, not the next free one; a job without plazas
        // gives 0.
        const QVariant v =
            sqlScalar(m_storage.empresaSoloLectura(call.empresa),
                      QStringLiteral("SELECT COALESCE(MAX(PL_ORDEN), 0) FROM PLAZA WHERE PU_CODIGO = ?"),
                      {r.text(QLatin1String("sPuesto"))});
        out.beginObject().name(QLatin1String("Result")).number(v.toInt()).endObject();
    }

    void getArbolPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int plaza = r.integer(QLatin1String("Plaza"));
        // A negative plaza asks for the whole chart, without a filter. Plaza 0 takes the other
        // path: rama starts from 0 and so reaches the plazas that report to 0, with all that hangs
        // from them.
        if (plaza < 0) {
            lee(call, out, m_conNombres, QString());
            return;
        }
        lee(call, out, m_conNombres,
            plzFiltroFolios(rama(m_storage.empresaSoloLectura(call.empresa), {plaza})));
    }

    void getEmpOrganigrama(OperationCall &call, JsonWriter &out)
    {
        // The plazas that report to the plaza directly (its direct subordinates, the plaza not
        // among them).
        const RequestReader r(call.request, call.operationName);
        const int plaza = r.integer(QLatin1String("iPlaza"));
        lee(call, out, m_conNombres, QStringLiteral("PL_REPORTA = %1").arg(plaza));
    }

    // Deletes those of the listed plazas that can go and answers with their number. The others are
    // passed over without an error, so the result can be lower than the length of the list.
    void borrarPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const std::vector<int> folios =
            PlazasServidor::foliosDeLista(r.text(QLatin1String("Plazas")), call.operationName);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        // A plaza goes when it is vacant and nothing that stays reports to it.
        QSet<int> borrables;
        // A folio that does not exist gives an invalid value and is left out, and a folio listed
        // twice enters the set once.
        for (const int f : folios) {
            const QVariant titular =
                sqlScalar(db, QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = ?"), {f});
            if (titular.isValid() && titular.toInt() == 0) {
                borrables.insert(f);
            }
        }
        // Taking one plaza out can hold back its boss, so the passes repeat until one changes
        // nothing. Say 5 and 6 are listed, 6 reports to 5, and 7, not listed, reports to 6. Plaza
        // 6 is held back by 7, and then 5 by 6, so nothing is deleted. If 5 is visited before 6 it
        // survives the first pass and drops out in the second.
        for (bool cambio = true; cambio;) {
            cambio = false;
            for (auto it = borrables.begin(); it != borrables.end();) {
                QSqlQuery q =
                    sqlExec(db, QStringLiteral("SELECT PL_FOLIO FROM PLAZA WHERE PL_REPORTA = ?"), {*it});
                bool retenida = false;
                while (q.next()) {
                    retenida = retenida || !borrables.contains(q.value(0).toInt());
                }
                if (retenida) {
                    // erase returns the next element, so the iterator advances here or in the else
                    // branch, not in the loop header.
                    it = borrables.erase(it);
                    cambio = true;
                } else {
                    ++it;
                }
            }
        }
        for (const int f : std::as_const(borrables)) {
            // The movements go before their plaza, so no row of PLAZA_MOV is left pointing at a
            // folio that is gone.
            sqlExec(db, QStringLiteral("DELETE FROM PLAZA_MOV WHERE PL_FOLIO = ?"), {f});
            sqlExec(db, QStringLiteral("DELETE FROM PLAZA WHERE PL_FOLIO = ?"), {f});
        }
        transaction.commit();
        out.beginObject().name(QLatin1String("Result")).number(int(borrables.size())).endObject();
    }

    void updPlazaSalTab(OperationCall &call, JsonWriter &out)
    {
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        // Touches just the plazas marked PL_TABULA = 'S'. A classification that is missing from
        // CLASIFI, or has no salary there, sets PL_SALARIO to 0 because of the COALESCE.
        QSqlQuery q =
            sqlExec(db, QStringLiteral("UPDATE PLAZA SET PL_SALARIO = COALESCE((SELECT C.TB_SALARIO FROM "
                                       "CLASIFI C WHERE C.TB_CODIGO = PLAZA.PL_CLASIFI), 0) WHERE "
                                       "PL_TABULA = 'S'"));
        const int cuantas = q.numRowsAffected();
        transaction.commit();
        out.beginObject()
            .name(QLatin1String("Result"))
            .string(QString::fromUtf8("Se aplicó el tabulador de salarios a %1 plaza(s)").arg(cuantas))
            .endObject();
    }

    // Saves a client's delta and everything that follows from it. The order is fixed: the holders
    // before the change are noted before the rows are applied, the consistency check sees the
    // finished table, and movements are recorded once it has passed. An error thrown on the way
    // leaves before the commit.
    void grabaPlazas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        const DateTime fecha = r.date(QLatin1String("dFechaPlaza"));
        const QString observaciones = r.text(QLatin1String("Observaciones"));
        r.integer(QLatin1String("ErrorCount"));
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 &&
            !m_rights.tieneDerecho(call.session->grupo, call.empresa, PlazasServidor::kDerechoPlazas, bits)) {
            throw Error(
                QString::fromUtf8("%1: el usuario no tiene derecho a grabar plazas").arg(call.operationName));
        }
        DeltaOptions options;
        options.database = call.empresa;
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // A delta without fields has no columns to look up, so it goes straight to apply for its
        // reply and skips the steps below.
        if (delta.fields.empty()) {
            DeltaRequest::writeReconcile(
                out, DeltaRequest::apply(db, PlazasServidor::catalogo(), m_plaza, delta, options));
            return;
        }
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        // The transaction opened here has to span apply and the steps after it, so apply is told
        // that one is already running.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const int fFolio = campoDelPaquete(delta, "PL_FOLIO");
        const int fTitular = campoDelPaquete(delta, "CB_CODIGO");
        if (fFolio < 0) {
            throw Error(QStringLiteral("%1: la plaza no trae PL_FOLIO").arg(call.operationName));
        }
        // New plazas without a folio get the next ones.
        int siguiente = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(PL_FOLIO), 0) FROM PLAZA")).toInt();
        // Folios of the inserted and modified plazas. Deleted rows are not collected, since they
        // need neither a movement nor a comparison of holders.
        QList<int> tocadas;
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            if (delta.status[s] == DeltaStatus::Inserted &&
                enteroDelPaquete(delta, fFolio, s).value_or(0) <= 0) {
                // Written into the delta itself, so that apply inserts the row with this folio.
                delta.rows.setInt32(fFolio, s, ++siguiente);
            }
            if (delta.status[s] == DeltaStatus::Inserted) {
                tocadas.append(int(enteroDelPaquete(delta, fFolio, s).value_or(0)));
            } else if (delta.status[s] == DeltaStatus::Modified) {
                // A modified row carries its folio only when it changed: the original row before it
                // has it.
                std::optional<qint64> folio = enteroDelPaquete(delta, fFolio, s);
                if (!folio && s > 0) {
                    folio = enteroDelPaquete(delta, fFolio, s - 1);
                }
                tocadas.append(int(folio.value_or(0)));
            }
        }
        // Has to be read before apply, which overwrites the holders. A plaza that is about to be
        // inserted has no row yet and gets 0, as if vacant.
        QHash<int, int> titularAntes;
        for (const int folio : std::as_const(tocadas)) {
            titularAntes.insert(
                folio,
                sqlScalar(db, QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = ?"), {folio})
                    .toInt());
        }
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot s) -> QString {
                // A row without a holder value counts as 0 and passes. A change that does not
                // touch the holder is therefore saved even if that employee has since become
                // inactive.
                const int titular = int(enteroDelPaquete(delta, fTitular, s).value_or(0));
                if (titular <= 0 || delta.status[s] == DeltaStatus::Deleted) {
                    return QString();
                }
                const QVariant activo = sqlScalar(
                    db, QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = ?"), {titular});
                if (!activo.isValid()) {
                    return QStringLiteral("No Existe el Empleado #%1").arg(titular);
                }
                if (activo.toString() != QLatin1String("S")) {
                    return QString::fromUtf8("El Empleado # %1 está dado de baja").arg(titular);
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, PlazasServidor::catalogo(), m_plaza, parte, options);
            });
        // Turns the NULLs that the applied rows may leave into the values the other queries
        // compare with: a NULL holder would not be found as 0, and a NULL boss would not be read
        // as the top. It covers the whole table, not just the saved rows.
        sqlExec(db, QStringLiteral(
                        "UPDATE PLAZA SET CB_CODIGO = COALESCE(CB_CODIGO, 0), PL_REPORTA = "
                        "COALESCE(PL_REPORTA, 0), PL_FEC_FIN = COALESCE(PL_FEC_FIN, '1899-12-30') WHERE "
                        "CB_CODIGO IS NULL OR PL_REPORTA IS NULL OR PL_FEC_FIN IS NULL"));
        // Checked after all rows are in, because a change can be valid only as a whole: when two
        // plazas swap holders, an employee sits in both until the second row is applied.
        revisaConsistencia(db, call.operationName);
        for (const int folio : std::as_const(tocadas)) {
            const QVariant titular =
                sqlScalar(db, QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = ?"), {folio});
            // The plaza may be absent, for instance when its new row was refused above; then no
            // movement is recorded.
            if (!titular.isValid()) {
                continue;
            }
            // The next number within this plaza: 1 for its first movement, 4 after movement 3.
            const int mov = sqlScalar(db,
                                      QStringLiteral("SELECT COALESCE(MAX(PM_FOLIO), 0) FROM PLAZA_MOV WHERE "
                                                     "PL_FOLIO = ?"),
                                      {folio})
                                .toInt() +
                            1;
            // The movement stores the holder as it stands after the save, whether or not it
            // changed. Without a date in the request PM_FECHA stays NULL; the current day is not
            // put in its place.
            sqlExec(
                db,
                QStringLiteral("INSERT INTO PLAZA_MOV (PL_FOLIO, PM_FOLIO, PM_FECHA, CB_CODIGO, PM_OBSERVA, "
                               "US_CODIGO) VALUES (?, ?, ?, ?, ?, ?)"),
                {folio, mov, fecha.isEmpty() ? QVariant() : QVariant(fecha.toQDate()), titular, observaciones,
                 call.session->usuario});
        }
        // Rebuilds the link from employee to plaza out of PLAZA, with 0 for an employee who holds
        // none, which also clears the previous holder of a plaza. The check above leaves at most
        // one plaza per employee, so MIN just picks that one. The WHERE clause limits the update
        // to links that differ.
        sqlExec(db, QStringLiteral(
                        "UPDATE EMPLEADO SET CB_PLAZA = COALESCE((SELECT MIN(P.PL_FOLIO) FROM PLAZA P "
                        "WHERE P.CB_CODIGO = EMPLEADO.CB_CODIGO), 0) WHERE CB_PLAZA <> COALESCE((SELECT "
                        "MIN(P.PL_FOLIO) FROM PLAZA P WHERE P.CB_CODIGO = EMPLEADO.CB_CODIGO), 0)"));
        if (plzUsaPlazas(db)) {
            // Unlike PLAZA_MOV, the kardex movement needs a day, so an empty date falls back to
            // the storage clock's current date in UTC.
            const QDate dia = fecha.isEmpty()
                                  ? QDateTime::fromMSecsSinceEpoch(m_storage.clock()(), Qt::UTC).date()
                                  : fecha.toQDate();
            for (const int folio : std::as_const(tocadas)) {
                const int titular =
                    sqlScalar(db, QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = ?"), {folio})
                        .toInt();
                // Only a new holder gets a movement. With 0 before and 25 now, employee 25 gets
                // one; 25 before and after gives none, and neither does 25 replaced by 0, since a
                // vacant plaza has nobody to write for.
                if (titular > 0 && titular != titularAntes.value(folio)) {
                    plzMovimientoPlaza(db, titular, folio, dia, observaciones, call.session->usuario);
                }
            }
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

private:
    // The common end of the plain reads. An empty filter reads the whole table, which
    // getArbolPlazas relies on for the full chart.
    void lee(OperationCall &call, JsonWriter &out, const TableDef &def, const QString &filtro) const
    {
        TableRead read;
        read.filter = filtro;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa), def, read));
    }

    // The plazas given and every plaza below them.
    static QList<int> rama(const QSqlDatabase &db, const QList<int> &raices)
    {
        // Maps each boss to the plazas that report to it, built from one read of the table so that
        // the walk needs no query per level.
        QMultiHash<int, int> hijos;
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT PL_FOLIO, PL_REPORTA FROM PLAZA"));
        while (q.next()) {
            hijos.insert(q.value(1).toInt(), q.value(0).toInt());
        }
        QList<int> resultado;
        QSet<int> vistas;
        QList<int> pendientes = raices;
        // Walks breadth first: the roots, then their direct reports, and so on down. With 2 and 3
        // under 1 and 4 under 2, starting from 1 gives 1, then 2 and 3 in either order, then 4.
        while (!pendientes.isEmpty()) {
            const int f = pendientes.takeFirst();
            // A plaza already visited is skipped, so a loop in the reporting lines cannot keep the
            // walk going forever.
            if (vistas.contains(f)) {
                continue;
            }
            vistas.insert(f);
            resultado.append(f);
            pendientes.append(hijos.values(f));
        }
        return resultado;
    }

    // After a save: one plaza per holder, and reporting lines that end at the top.
    static void revisaConsistencia(const QSqlDatabase &db, const QString &operationName)
    {
        // Vacant plazas share holder 0 and are left out by CB_CODIGO > 0; otherwise two vacancies
        // would look like one employee with two plazas.
        const QVariant doble =
            sqlScalar(db, QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE CB_CODIGO > 0 GROUP "
                                         "BY CB_CODIGO HAVING COUNT(*) > 1"));
        if (doble.isValid()) {
            throw Error(QStringLiteral("Empleado ya tiene asignada plaza"));
        }
        QHash<int, int> reporta;
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT PL_FOLIO, PL_REPORTA FROM PLAZA"));
        while (q.next()) {
            reporta.insert(q.value(0).toInt(), q.value(1).toInt());
        }
        // Climbs from each plaza to the top and keeps the folios passed in camino. A chain 5, 3,
        // 1, 0 ends well. If 3 reports to 5 and 5 to 3, the climb from 3 meets 3 again and is
        // refused; a plaza that reports to itself is caught at the first step.
        for (auto it = reporta.cbegin(); it != reporta.cend(); ++it) {
            QSet<int> camino{it.key()};
            for (int jefe = it.value(); jefe != 0; jefe = reporta.value(jefe)) {
                // Has to come before the next climb: reporta.value gives 0 for an unknown folio,
                // so without this test a missing boss would pass for the top of the chart.
                if (!reporta.contains(jefe)) {
                    throw Error(QStringLiteral("%1: la plaza %2 reporta a la plaza %3, que no existe")
                                    .arg(operationName)
                                    .arg(it.key())
                                    .arg(jefe));
                }
                if (camino.contains(jefe)) {
                    throw Error(
                        QString::fromUtf8("La plaza %1 no puede reportar a sí misma ni a una plaza que "
                                          "depende de ella")
                            .arg(it.key()));
                }
                camino.insert(jefe);
            }
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableDef m_plaza;
    const TableDef m_conNombres;
};

} // namespace

const TableCatalog &PlazasServidor::catalogo()
{
    static const TableCatalog catalog = plzCreaCatalogo();
    return catalog;
}

// Reads a list such as "3,15" strictly: one bad part refuses the whole list, including an empty
// part, a space, a sign or a 0. Splitting an empty text gives one empty part, so an empty list is
// refused too and the result holds at least one folio.
std::vector<int> PlazasServidor::foliosDeLista(const QString &plazas, const QString &operationName)
{
    std::vector<int> folios;
    const QStringList partes = plazas.split(QLatin1Char(','));
    for (const QString &parte : partes) {
        // Nine digits at most keep the number within int, since 999999999 is below 2147483647.
        bool ok = parte.size() <= 9 && !parte.isEmpty();
        for (const QChar c : parte) {
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }
        const int folio = ok ? parte.toInt(&ok) : 0;
        if (!ok || folio <= 0) {
            // The message quotes the first 60 characters of the list, which bounds its length.
            throw Error(QString::fromUtf8("%1: la lista de plazas no es válida: %2")
                            .arg(operationName, plazas.left(60)));
        }
        folios.push_back(folio);
    }
    return folios;
}

std::vector<OperationRow> PlazasServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Each row's lambda holds a share of this object, so it lives as long as any of the rows does,
    // past the end of this method.
    const auto handlers = std::make_shared<PlazasHandlerSet>(storage, rights);
    using H = PlazasHandlerSet;
    std::vector<OperationRow> rows;
    // The rights entry is filled in only for operations checked by right; one that asks just for a
    // session gets 0 there and has to check for itself, as grabaPlazas does.
    const auto add = [&](const char *operation, Acceso acceso, int bits,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        rows.push_back(
            {QString::fromLatin1(operation), acceso, acceso == Acceso::ConDerecho ? kDerechoPlazas : 0, bits,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetPlazas", Acceso::ConDerecho, DerechoConsulta, &H::getPlazas);
    add("GetPlaza", Acceso::ConDerecho, DerechoConsulta, &H::getPlaza);
    add("GetPlazasFiltro", Acceso::ConDerecho, DerechoConsulta, &H::getPlazasFiltro);
    add("GetSearchPlazas", Acceso::ConDerecho, DerechoConsulta, &H::getSearchPlazas);
    add("GetLookupPlazas", Acceso::ConDerecho, DerechoConsulta, &H::getLookupPlazas);
    add("GetMaxOrdenPlazas", Acceso::ConDerecho, DerechoConsulta, &H::getMaxOrdenPlazas);
    add("GetArbolPlazas", Acceso::ConDerecho, DerechoConsulta, &H::getArbolPlazas);
    add("GetEmpOrganigrama", Acceso::ConDerecho, DerechoConsulta, &H::getEmpOrganigrama);
    add("BorrarPlazas", Acceso::ConDerecho, DerechoBaja, &H::borrarPlazas);
    add("UpdPlazaSalTab", Acceso::ConDerecho, DerechoModifica, &H::updPlazaSalTab);
    // The save checks the bits of the changes it carries.
    add("GrabaPlazas", Acceso::ConSesion, 0, &H::grabaPlazas);
    return rows;
}

} // namespace cardo
