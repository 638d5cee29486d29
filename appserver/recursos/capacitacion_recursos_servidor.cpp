/*
 * Serves the training side of human resources: individual course schedules, sessions with their
 * enrolment and attendance, room reservations, course history and certifications. Requests reach
 * the handlers through the rows built in operaciones; plain reads go through lee on the read-only
 * connection, and table saves mostly go through graba, which checks the right, applies the delta
 * and refreshes the session counters in one transaction. Tables declared here are looked up first
 * and those of CatalogosModule second, so SESION and KARCURSO are handled like the local ones. The
 * schedule and candidate lists are SQL joined to the position matrices, narrowed by an
 * organisational unit that a global setting selects. Dates that fall due are worked out in C++
 * after the query, not in the SQL.
 */
#include "appserver/recursos/capacitacion_recursos_servidor.h"

#include "appserver/catalogos/capacitacion_servidor.h"
#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_anidado.h"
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

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// Builds a correlated subquery, so alias must be the name by which the enclosing query knows the
// table that owns CB_CODIGO. The COALESCE matters because concatenating a NULL would make the
// whole name NULL. With surname A, no second surname and first name B the result is "A , B", the
// space before the comma included.
QString capNombre(const char *alias)
{
    return QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                          "FROM EMPLEADO E WHERE E.CB_CODIGO = %1.CB_CODIGO)")
        .arg(QLatin1String(alias));
}

// Covers single-column keys only: both column lists get exactly one entry, columna on the child
// side paired with llave in padre.
TableReference capRef(const char *nombre, const QString &columna, const char *padre, const QString &llave)
{
    return {QString::fromLatin1(nombre), {columna}, QString::fromLatin1(padre), {llave}};
}

// Declares the tables that this class adds to those of CatalogosModule. A column with a fifth
// argument is computed by that SQL text, not stored. These subqueries name the outer row by its
// table name (INSCRITO.CB_CODIGO, RESERVA.AL_CODIGO), so they resolve only in a query that selects
// from the table without giving it another alias.
TableCatalog capCreaCatalogo()
{
    TableCatalog catalog;
    TableDef inscrito = tablaDef(
        "INSCRITO",
        {columna("SE_FOLIO", FieldType::Integer, 0, true), columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, capNombre("INSCRITO")),
         columna("IC_STATUS", FieldType::SmallInt), columna("IC_FEC_INS", FieldType::Date),
         columna("IC_HOR_INS", FieldType::String, 4), columna("IC_FEC_BAJ", FieldType::Date),
         columna("IC_EVA_1", FieldType::Float), columna("IC_EVA_2", FieldType::Float),
         columna("IC_EVA_3", FieldType::Float), columna("IC_EVA_FIN", FieldType::Float),
         columna("IC_COMENTA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("SE_FOLIO"), QStringLiteral("CB_CODIGO")});
    // The parents SESION and EMPLEADO are named by text only; neither is declared in this
    // catalogue.
    inscrito.references.push_back(
        capRef("FK_INSCRITO_SESION", QStringLiteral("SE_FOLIO"), "SESION", QStringLiteral("SE_FOLIO")));
    inscrito.references.push_back(
        capRef("FK_INSCRITO_EMPLEADO", QStringLiteral("CB_CODIGO"), "EMPLEADO", QStringLiteral("CB_CODIGO")));
    catalog.add(std::move(inscrito));
    TableDef prog = tablaDef(
        "EMP_PROG",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("CU_CODIGO", FieldType::String, 6, true),
         columna("EP_PORDIAS", FieldType::String, 1), columna("EP_DIAS", FieldType::Integer),
         columna("EP_FECHA", FieldType::Date), columna("EP_OPCIONA", FieldType::String, 1),
         columna("EP_GLOBAL", FieldType::String, 1)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("CU_CODIGO")});
    prog.references.push_back(
        capRef("FK_EMP_PROG_CURSO", QStringLiteral("CU_CODIGO"), "CURSO", QStringLiteral("CU_CODIGO")));
    catalog.add(std::move(prog));
    // CONFLICTO counts the other reservations of the same room that share both a day and a stretch
    // of hours. Days compare inclusively and hours strictly, so on one day 0900-1000 and 1000-1100
    // do not clash, while 0900-1030 and 1000-1100 do. Hours are four-character text compared as
    // text, which orders correctly only when zero-padded. ASISTENCIA counts the attendance rows of
    // the reservation, whether or not they are marked as attended.
    TableDef reserva = tablaDef(
        "RESERVA",
        {columna("RV_FOLIO", FieldType::Integer, 0, true), columna("RV_ORDEN", FieldType::String, 30, true),
         columna("AL_CODIGO", FieldType::String, 6, true), columna("MA_CODIGO", FieldType::String, 6),
         columna("SE_FOLIO", FieldType::Integer), columna("RV_FEC_INI", FieldType::Date, 0, true),
         columna("RV_FEC_FIN", FieldType::Date, 0, true), columna("RV_HOR_INI", FieldType::String, 4),
         columna("RV_HOR_FIN", FieldType::String, 4), columna("RV_TIPO", FieldType::SmallInt),
         columna("RV_RESUMEN", FieldType::String, 50), columna("RV_DETALLE", FieldType::String, 255),
         columna("RV_LISTA", FieldType::String, 1), columna("RV_FEC_RES", FieldType::Date),
         columna("RV_HOR_RES", FieldType::String, 4), columna("US_CODIGO", FieldType::Integer),
         columna(QStringLiteral("AL_NOMBRE"), FieldType::String, 50, false,
                 QStringLiteral("(SELECT A.AL_NOMBRE FROM AULA A WHERE A.AL_CODIGO = RESERVA.AL_CODIGO)")),
         columna(
             QStringLiteral("CONFLICTO"), FieldType::Integer, 0, false,
             QStringLiteral("(SELECT COUNT(*) FROM RESERVA O WHERE O.AL_CODIGO = RESERVA.AL_CODIGO AND "
                            "O.RV_FOLIO <> RESERVA.RV_FOLIO AND O.RV_FEC_INI <= RESERVA.RV_FEC_FIN AND "
                            "O.RV_FEC_FIN >= RESERVA.RV_FEC_INI AND O.RV_HOR_INI < RESERVA.RV_HOR_FIN AND "
                            "O.RV_HOR_FIN > RESERVA.RV_HOR_INI)")),
         columna(QStringLiteral("ASISTENCIA"), FieldType::Integer, 0, false,
                 QStringLiteral("(SELECT COUNT(*) FROM CUR_ASIS S WHERE S.RV_FOLIO = RESERVA.RV_FOLIO)"))},
        {QStringLiteral("RV_FOLIO")});
    // The folio comes last to give reservations that start on the same day at the same hour a
    // fixed order.
    reserva.orderBy = QStringLiteral("RV_FEC_INI, RV_HOR_INI, RV_FOLIO");
    reserva.references.push_back(
        capRef("FK_RESERVA_AULA", QStringLiteral("AL_CODIGO"), "AULA", QStringLiteral("AL_CODIGO")));
    catalog.add(std::move(reserva));
    // The key joins session, reservation and employee, so an employee has one attendance row per
    // reservation, and the marks here belong to that reservation, not to the session as a whole.
    TableDef asistencia = tablaDef(
        "CUR_ASIS",
        {columna("SE_FOLIO", FieldType::Integer, 0, true), columna("RV_FOLIO", FieldType::Integer, 0, true),
         columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, capNombre("CUR_ASIS")),
         columna("CS_ASISTIO", FieldType::String, 1), columna("CS_EVA_1", FieldType::Float),
         columna("CS_EVA_2", FieldType::Float), columna("CS_EVA_3", FieldType::Float),
         columna("CS_EVA_FIN", FieldType::Float)},
        {QStringLiteral("SE_FOLIO"), QStringLiteral("RV_FOLIO"), QStringLiteral("CB_CODIGO")});
    asistencia.references.push_back(
        capRef("FK_CUR_ASIS_EMPLEADO", QStringLiteral("CB_CODIGO"), "EMPLEADO", QStringLiteral("CB_CODIGO")));
    catalog.add(std::move(asistencia));
    // The date is part of the key, so a renewal is a further row and the history stays. The
    // due-date queries rely on this when they take the row with the greatest KI_FEC_CER as the
    // current one.
    TableDef certificacion =
        tablaDef("KAR_CERT",
                 {columna("CB_CODIGO", FieldType::Integer, 0, true),
                  columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, capNombre("KAR_CERT")),
                  columna("CI_CODIGO", FieldType::String, 6, true),
                  columna(QStringLiteral("CI_NOMBRE"), FieldType::String, 50, false,
                          QStringLiteral(
                              "(SELECT C.CI_NOMBRE FROM CERTIFIC C WHERE C.CI_CODIGO = KAR_CERT.CI_CODIGO)")),
                  columna("KI_FEC_CER", FieldType::Date, 0, true), columna("KI_APROBO", FieldType::String, 1),
                  columna("KI_RENOVAR", FieldType::Integer), columna("KI_OBSERVA", FieldType::String, 255),
                  columna("US_CODIGO", FieldType::Integer)},
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("CI_CODIGO"), QStringLiteral("KI_FEC_CER")});
    certificacion.references.push_back(
        capRef("FK_KAR_CERT_EMPLEADO", QStringLiteral("CB_CODIGO"), "EMPLEADO", QStringLiteral("CB_CODIGO")));
    certificacion.references.push_back(
        capRef("FK_KAR_CERT_CERTIFIC", QStringLiteral("CI_CODIGO"), "CERTIFIC", QStringLiteral("CI_CODIGO")));
    catalog.add(std::move(certificacion));
    return catalog;
}

// Looks in the local catalogue first and falls back to the one of CatalogosModule, which is how
// lee and graba can name SESION or KARCURSO. The reference points into a catalogue and not to a
// copy, so callers may keep using it after the call.
const TableDef &capTabla(const char *nombre)
{
    const QString n = QLatin1String(nombre);
    if (const TableDef *t = CapacitacionRecursosServidor::catalogo().find(n)) {
        return *t;
    }
    return CatalogosModule::catalogo().table(n);
}

// Must make the same choice as capTabla, because DeltaRequest::apply receives the results of both
// and the table has to belong to the catalogue passed with it.
const TableCatalog &capCatalogoDe(const char *nombre)
{
    return CapacitacionRecursosServidor::catalogo().find(QLatin1String(nombre)) != nullptr
               ? CapacitacionRecursosServidor::catalogo()
               : CatalogosModule::catalogo();
}

VelaParams capParametros(const RequestReader &r)
{
    return r.parametros();
}

// A parameter that the request doesn't carry comes back as an empty OleVariant, so the typed
// readers below treat absent, empty and null alike.
OleVariant capParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? OleVariant() : p.at(i).value;
}

// Absent, empty and null all give 0, so a caller can't tell them from a 0 that was sent. The
// callers suit this: they take a session only when it is above 0, and an unmatched MOSTRAR selects
// the default list.
int capEnteroParam(const VelaParams &p, const char *nombre)
{
    const OleVariant v = capParametro(p, nombre);
    return v.isEmpty() || v.isNull() ? 0 : v.toInt();
}

// The text is trimmed, so a value made of blanks counts as no filter when the caller tests
// isEmpty().
QString capTextoParam(const VelaParams &p, const char *nombre)
{
    const OleVariant v = capParametro(p, nombre);
    return v.isEmpty() || v.isNull() ? QString() : v.toString().trimmed();
}

// The default DateTime returned for a missing date is the same value that getReservas passes as {}
// to filtroFechas for the side it leaves out.
DateTime capFechaParam(const VelaParams &p, const char *nombre)
{
    const OleVariant v = capParametro(p, nombre);
    return v.isEmpty() || v.isNull() ? DateTime() : v.toDateTime();
}

// The setting is stored as text. A missing row, a blank or a text that isn't a whole number all
// end as 0, for which columnaUnidad has no column, so the matrices then apply by position alone.
int capGlobal(const QSqlDatabase &db, int numero)
{
    const QVariant v =
        sqlScalar(db, QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
    return v.isValid() ? v.toString().trimmed().toInt() : 0;
}

// The condition under which a matrix entry (alias M, units table U with its code column) applies
// to the employee E: every employee of the position, or those of the listed units.
QString capCondicionUnidad(int unidad, const char *lista, const char *unidades, const char *llave,
                           const char *codigo)
{
    // The column name can't be a bound value, so it is put into the SQL text. It comes from the
    // fixed names of columnaUnidad, chosen by a number, and the stored setting itself never enters
    // the query.
    const QString columna = CapacitacionRecursosServidor::columnaUnidad(unidad);
    if (columna.isEmpty()) {
        // Callers place the result after an AND, so it has to be a true condition and not an empty
        // text. Without a unit, each entry of the position applies, whatever its list flag says.
        return QStringLiteral("1 = 1");
    }
    // For unit 4 and the course matrix this gives (M.EN_LISTA = 'N' OR EXISTS (... ENT_NIVEL U ...
    // U.ET_CODIGO = E.CB_NIVEL2)). An entry whose list flag is NULL behaves like a listed one: the
    // first test is not true, so only the EXISTS can let it through. The enclosing query must use
    // the aliases M and E.
    return QStringLiteral("(M.%1 = 'N' OR EXISTS (SELECT 1 FROM %2 U WHERE U.%3 = M.%3 AND U.PU_CODIGO = "
                          "M.PU_CODIGO AND U.%4 = E.%5))")
        .arg(QLatin1String(lista), QLatin1String(unidades), QLatin1String(llave), QLatin1String(codigo),
             columna);
}

// NULL becomes an invalid QDate, and callers test isValid() before they add days or compare.
QDate capFecha(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// One method for each operation, all with the signature that operaciones registers. The object
// keeps no state between calls: what a request needs is read from its OperationCall, and the two
// members are references, so the storage and the rights table must outlive it.
class CapacitacionRecursosHandlers final
{
public:
    CapacitacionRecursosHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // ---- Individual schedule ----
    void getEmpProg(OperationCall &call, JsonWriter &out)
    {
        // Employee and course together are the whole key of EMP_PROG, so this reads a single
        // schedule entry, not the employee's list.
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "EMP_PROG",
            {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("iEmpleado"))},
             {QStringLiteral("CU_CODIGO"), r.text(QLatin1String("sCurso"))}});
    }

    void grabaEmpProg(OperationCall &call, JsonWriter &out)
    {
        grabaTabla(call, out, QLatin1String("oDelta"), "EMP_PROG",
                   CapacitacionRecursosServidor::kDerechoCursosProg);
    }

    void borraCurIndivid(OperationCall &call, JsonWriter &out)
    {
        // Deletes by key without a delta, so the right can't be derived from the changes and the
        // delete bit is asked for outright. The number of rows removed is not looked at: a course
        // that wasn't scheduled gives the same empty object as one that was.
        const RequestReader r(call.request, call.operationName);
        exige(call, CapacitacionRecursosServidor::kDerechoCursosProg, DerechoBaja);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        sqlExec(db, QStringLiteral("DELETE FROM EMP_PROG WHERE CB_CODIGO = ? AND CU_CODIGO = ?"),
                {r.integer(QLatin1String("iEmpleado")), r.text(QLatin1String("sCurso"))});
        transaction.commit();
        out.beginObject().endObject();
    }

    // ---- Sessions and enrolment ----
    void getSesiones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = capParametros(r);
        // Each filter is added only when the request gives it. The two dates both bound
        // SE_FEC_INI, so a session is chosen by its start alone, unlike getReservas, which looks
        // for spans that cross.
        TableRead lectura;
        const QString curso = capTextoParam(p, "Curso");
        const QString maestro = capTextoParam(p, "Maestro");
        if (!curso.isEmpty()) {
            lectura.equals.push_back({QStringLiteral("CU_CODIGO"), curso});
        }
        if (!maestro.isEmpty()) {
            lectura.equals.push_back({QStringLiteral("MA_CODIGO"), maestro});
        }
        lectura.filter = CapacitacionServidor::filtroFechas(QStringLiteral("SE_FEC_INI"),
                                                            capFechaParam(p, "FechaIniSesion"),
                                                            capFechaParam(p, "FechaFinSesion"));
        lee(call, out, "SESION", lectura);
    }

    void grabaSesiones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        // The values sent for iFolio and ErrorCount are read and dropped; the members of the same
        // names in the answer come from the save itself.
        r.integer(QLatin1String("iFolio"));
        r.integer(QLatin1String("ErrorCount"));
        // The right is checked before the writable connection is requested and the transaction
        // opened, so a refused save touches nothing.
        exige(call, CapacitacionServidor::kDerechoSesiones, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        int folio = 0;
        // The counters are the server's: whatever the client sends, they follow the rows.
        const DeltaResult result = CapacitacionServidor::grabaSesiones(db, call, delta, folio);
        // Runs after the rows are written, because it counts them, and before the commit, so that
        // a session and its counters become visible together.
        actualizaContadores(db);
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("iFolio")).number(folio);
        out.name(QLatin1String("ErrorCount")).number(result.errorCount);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, result);
        out.endObject();
    }

    void getInscritos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "INSCRITO", {{QStringLiteral("SE_FOLIO"), r.integer(QLatin1String("Sesion"))}});
    }

    void grabaInscritos(OperationCall &call, JsonWriter &out)
    {
        // graba recounts SE_INSCRITO in the same transaction as the enrolment change, so the
        // client has no counter to send.
        grabaTabla(call, out, QLatin1String("Delta"), "INSCRITO", CapacitacionServidor::kDerechoSesiones);
    }

    void getAprobados(OperationCall &call, JsonWriter &out)
    {
        // Approval has no flag of its own here: a KARCURSO row that carries the session's folio is
        // what counts as approved, the same rule by which actualizaContadores fills SE_APROBADO.
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "KARCURSO", {{QStringLiteral("SE_FOLIO"), r.integer(QLatin1String("Sesion"))}});
    }

    // The employees enrolled in the session who attended at least the number of its reservations
    // asked (0: all of them).
    void getAsistenciaCurso(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int minimo = r.integer(QLatin1String("Asistencia"));
        const int grupo = r.integer(QLatin1String("Grupo"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // With 5 reservations, Asistencia 0 requires 5 attendances and Asistencia 3 requires 3. A
        // negative number is treated like 0. A session without reservations requires 0, so
        // everyone enrolled is returned.
        const int requeridas =
            minimo > 0
                ? minimo
                : sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM RESERVA WHERE SE_FOLIO = ?"), {grupo})
                      .toInt();
        // The attendance count is written twice because a WHERE clause can't use a value computed
        // in the select list. Only rows with CS_ASISTIO = 'S' count, so the rows that
        // getListaAsistencia adds with 'N' don't help an employee reach the minimum.
        DeltaRequest::writePacket(
            out,
            CapacitacionServidor::leeConsulta(
                db, {columna("CB_CODIGO", FieldType::Integer), columna("ASISTENCIAS", FieldType::Integer)},
                QStringLiteral("SELECT I.CB_CODIGO, (SELECT COUNT(*) FROM CUR_ASIS A WHERE A.SE_FOLIO = "
                               "I.SE_FOLIO AND A.CB_CODIGO = I.CB_CODIGO AND A.CS_ASISTIO = 'S') FROM "
                               "INSCRITO I WHERE I.SE_FOLIO = ? AND (SELECT COUNT(*) FROM CUR_ASIS A WHERE "
                               "A.SE_FOLIO = I.SE_FOLIO AND A.CB_CODIGO = I.CB_CODIGO AND A.CS_ASISTIO = "
                               "'S') >= ? ORDER BY I.CB_CODIGO"),
                {grupo, requeridas}));
    }

    // The employees offered for the session, narrowed by the employee filter of the request (the
    // range or list, the condition and the formula, each read with the filter grammar and bound),
    // each with the session course's prerequisites it has taken (KC_TOMADOS, a comma list) so that
    // the client checks a whole list against one read of the prerequisites.
    void mostrarEmpleadosAInscribir(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = capParametros(r);
        // The session may arrive under either name; Sesion wins when it is above 0, otherwise
        // GRUPO is used. If neither is given the folio is 0.
        const int sesion =
            capEnteroParam(p, "Sesion") > 0 ? capEnteroParam(p, "Sesion") : capEnteroParam(p, "GRUPO");
        // Selects one of the three lists of sqlEmpleadosAInscribir; a value that matches neither
        // named constant gives the position matrix's candidates.
        const int mostrar = capEnteroParam(p, "MOSTRAR");
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int unidad = capGlobal(db, CapacitacionRecursosServidor::kGlobalUnidadCursos);
        // The filter is rebuilt with just three parameters, under the names that FiltrosProceso
        // reads, so the other parameters of the request don't take part in the condition.
        VelaParams filtros;
        QString rango = capTextoParam(p, "RangoLista");
        // The list form of the enrolment filter starts with "@"; alone it means no list.
        if (rango.startsWith(QLatin1Char('@'))) {
            // "@12,15" becomes "12,15", and "@" alone becomes an empty text, hence no list.
            rango = rango.mid(1).trimmed();
        }
        filtros.addString(QStringLiteral("RangoLista"), rango);
        filtros.addString(QStringLiteral("Condicion"), capTextoParam(p, "Condicion"));
        filtros.addString(QStringLiteral("Filtro"), capTextoParam(p, "Filtro"));
        const SqlCondition condicion =
            FiltrosProceso::condicion(filtros, call.operationName, FiltrosProceso::empleados(db));
        // The candidate query is wrapped as C so that one employee condition fits all three lists.
        // The condition is evaluated in its own SELECT over EMPLEADO, where plain column names
        // resolve without clashing with those of the matrix or the session.
        QString sql = QStringLiteral("SELECT C.* FROM (%1) C")
                          .arg(CapacitacionRecursosServidor::sqlEmpleadosAInscribir(unidad, mostrar));
        // Values are bound by position. Each list has exactly two placeholders, both for the
        // session, and they stand before those of the filter, so the filter's values have to be
        // appended after them.
        QVariantList valores{sesion, sesion};
        if (!condicion.sql.isEmpty()) {
            sql += QStringLiteral(" WHERE C.CB_CODIGO IN (SELECT CB_CODIGO FROM EMPLEADO WHERE %1)")
                       .arg(condicion.sql);
            valores += condicion.values;
        }
        // The order inside a derived table isn't guaranteed to reach the outer query, so it is
        // stated again here.
        sql += QStringLiteral(" ORDER BY C.CB_CODIGO");
        QHash<int, QStringList> tomados;
        // One read collects the prerequisites taken by all employees, instead of a query for each
        // candidate. In CUR_PRE, CU_CODIGO is the course and CP_CURSO the one required before it.
        // DISTINCT keeps a prerequisite taken twice from appearing twice, and the ORDER BY sorts
        // the codes within each employee's list.
        QSqlQuery previos = sqlExec(
            db,
            QStringLiteral("SELECT DISTINCT K.CB_CODIGO, K.CU_CODIGO FROM KARCURSO K JOIN CUR_PRE P ON "
                           "P.CP_CURSO = K.CU_CODIGO JOIN SESION S ON S.CU_CODIGO = P.CU_CODIGO WHERE "
                           "S.SE_FOLIO = ? ORDER BY K.CB_CODIGO, K.CU_CODIGO"),
            {sesion});
        while (previos.next()) {
            tomados[previos.value(0).toInt()].append(previos.value(1).toString());
        }
        TableDef def;
        def.name = QStringLiteral("CANDIDATOS");
        def.columns = {columna("CB_CODIGO", FieldType::Integer), columna("PRETTYNAME", FieldType::String, 92),
                       columna("CB_PUESTO", FieldType::String, 6),
                       columna("EN_OPCIONA", FieldType::String, 1),
                       columna("KC_TOMADOS", FieldType::String, 255)};
        // The rows are written by position: query columns 0 to 3 are employee, name, position and
        // the optional flag, and the fifth value comes from tomados. The three candidate lists
        // must therefore keep the same four columns in the same order.
        DataPacketWriter writer(DeltaAnidado::campos(def));
        QSqlQuery q = sqlExec(db, sql, valores);
        while (q.next()) {
            const int empleado = q.value(0).toInt();
            // An employee who has taken none of the prerequisites isn't in the hash; value() then
            // gives an empty list, which joins to an empty text.
            writer.addRow({empleado, q.value(1), q.value(2), q.value(3),
                           tomados.value(empleado).join(QLatin1Char(','))});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // ---- Course history ----
    void getHisCursos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "KARCURSO",
            {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))}});
    }

    void getGridCursos(OperationCall &call, JsonWriter &out)
    {
        // No employee is expected to have the number -1, so the packet carries the columns of
        // KARCURSO without rows: an empty grid whose changes come back through grabaGridCursos.
        lee(call, out, "KARCURSO", {{QStringLiteral("CB_CODIGO"), -1}});
    }

    // Course records of any employees (the history, the global grid and a session's approved
    // list); the approved counters of the sessions follow, in the same transaction.
    void grabaGridCursos(OperationCall &call, JsonWriter &out)
    {
        grabaTabla(call, out, QLatin1String("oDelta"), "KARCURSO",
                   CapacitacionRecursosServidor::kDerechoHisCursos);
    }

    // The scheduled courses of the employee: the matrix's for the position (by unit when programmed
    // so) and the individual ones, each with the last date the course was taken and the next due.
    void getHisCursosProg(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        r.boolean(QLatin1String("lFiltraCurso"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int unidad = capGlobal(db, CapacitacionRecursosServidor::kGlobalUnidadCursos);
        // The last record of the course taken by the employee gives the revision, hours, evaluation
        // and teacher shown beside the dates.
        const auto ultimo = [](const char *columna, const char *alias) {
            return QStringLiteral(
                       "(SELECT K.%1 FROM KARCURSO K WHERE K.CB_CODIGO = E.CB_CODIGO AND K.CU_CODIGO = "
                       "%2.CU_CODIGO ORDER BY K.KC_FEC_TOM DESC LIMIT 1)")
                .arg(QLatin1String(columna), QLatin1String(alias));
        };
        // Expands to five select columns: course name, revision, hours, evaluation and teacher.
        // They become columns 9 to 13 of the query, which the row loop below reads by number, so
        // adding or moving one here shifts those indexes.
        const auto detalle = [&ultimo](const char *alias) {
            return QStringLiteral(
                       "(SELECT C.CU_NOMBRE FROM CURSO C WHERE C.CU_CODIGO = %1.CU_CODIGO), %2, %3, %4, %5")
                .arg(QLatin1String(alias), ultimo("KC_REVISIO", alias), ultimo("KC_HORAS", alias),
                     ultimo("KC_EVALUA", alias), ultimo("MA_CODIGO", alias));
        };
        // The first half reads the position's matrix, the second the individual schedule, and both
        // must keep the same 14 columns in the same order. Column 4 is a fixed date, filled only
        // for individual entries with EP_PORDIAS = 'N'. An individual row counts as manual unless
        // EP_GLOBAL is 'S'. UNION ALL keeps a course twice when it is in both halves, and ORDER BY
        // 2 sorts the combined rows by course code.
        const QString sql =
            QStringLiteral(
                "SELECT E.CB_CODIGO, M.CU_CODIGO, E.CB_FEC_ANT, M.EN_DIAS, NULL, M.EN_OPCIONA, 'N', "
                "(SELECT MAX(K.KC_FEC_TOM) FROM KARCURSO K WHERE K.CB_CODIGO = E.CB_CODIGO AND K.CU_CODIGO = "
                "M.CU_CODIGO), 'N', %2 FROM EMPLEADO E JOIN ENTRENA M ON M.PU_CODIGO = E.CB_PUESTO WHERE "
                "E.CB_CODIGO = ? AND %1 UNION ALL SELECT E.CB_CODIGO, P.CU_CODIGO, E.CB_FEC_ANT, P.EP_DIAS, "
                "CASE "
                "WHEN P.EP_PORDIAS = 'N' THEN P.EP_FECHA END, P.EP_OPCIONA, CASE WHEN COALESCE(P.EP_GLOBAL, "
                "'N') = "
                "'S' THEN 'N' ELSE 'S' END, (SELECT MAX(K.KC_FEC_TOM) FROM KARCURSO K WHERE K.CB_CODIGO = "
                "E.CB_CODIGO AND K.CU_CODIGO = P.CU_CODIGO), COALESCE(P.EP_GLOBAL, 'N'), %3 FROM EMPLEADO E "
                "JOIN "
                "EMP_PROG P ON P.CB_CODIGO = E.CB_CODIGO WHERE E.CB_CODIGO = ? ORDER BY 2")
                .arg(capCondicionUnidad(unidad, "EN_LISTA", "ENT_NIVEL", "CU_CODIGO", "ET_CODIGO"),
                     detalle("M"), detalle("P"));
        // This is the order of the packet, not of the query: the seniority date, the days and the
        // fixed date are used to compute KC_FEC_PRO and are not sent themselves.
        const std::vector<TableColumn> columnas = {
            columna("CB_CODIGO", FieldType::Integer),   columna("CU_CODIGO", FieldType::String, 6),
            columna("KC_FEC_PRO", FieldType::Date),     columna("KC_FEC_TOM", FieldType::Date),
            columna("KC_PROXIMO", FieldType::Date),     columna("EN_OPCIONA", FieldType::String, 1),
            columna("CP_MANUAL", FieldType::String, 1), columna("EP_GLOBAL", FieldType::String, 1),
            columna("NOMBRE", FieldType::String, 100),  columna("KC_REVISIO", FieldType::String, 10),
            columna("KC_HORAS", FieldType::Float),      columna("KC_EVALUA", FieldType::Float),
            columna("MA_CODIGO", FieldType::String, 6)};
        TableDef def;
        def.name = QStringLiteral("PROGRAMADOS");
        def.columns = columnas;
        DataPacketWriter writer(DeltaAnidado::campos(def));
        // The employee is bound twice, once for each half of the union.
        QSqlQuery q = sqlExec(db, sql, {empleado, empleado});
        while (q.next()) {
            const QDate antiguedad = capFecha(q.value(2));
            const QDate fija = capFecha(q.value(4));
            // A fixed date wins; otherwise the days run from the employee's seniority date.
            // Seniority on 1 March 2024 with 30 days gives 31 March 2024. Missing days read as 0
            // and give the seniority date itself; with neither date there is none to show.
            const QDate programada =
                fija.isValid() ? fija
                               : (antiguedad.isValid() ? antiguedad.addDays(q.value(3).toInt()) : QDate());
            const QDate tomado = capFecha(q.value(7));
            // Packet dates travel as day numbers; an invalid date must become a null QVariant
            // instead of a number.
            const auto dias = [](const QDate &d) {
                return d.isValid() ? QVariant(DateTime::fromQDate(d).days()) : QVariant();
            };
            // The next date is given only while the course has never been taken. Once there is a
            // record, KC_PROXIMO stays null, while KC_FEC_PRO still shows the scheduled date.
            writer.addRow({q.value(0), q.value(1), dias(programada), dias(tomado),
                           dias(tomado.isValid() ? QDate() : programada), q.value(5), q.value(6), q.value(8),
                           q.value(9), q.value(10), q.value(11), q.value(12), q.value(13)});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // ---- Reservations and attendance ----
    void getReservas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = capParametros(r);
        TableRead lectura;
        const int sesion = capEnteroParam(p, "FolioSesion");
        const QString aula = capTextoParam(p, "Aula");
        // A folio of 0 is what capEnteroParam returns for a missing session, so it means
        // reservations of all sessions.
        if (sesion > 0) {
            lectura.equals.push_back({QStringLiteral("SE_FOLIO"), sesion});
        }
        if (!aula.isEmpty()) {
            lectura.equals.push_back({QStringLiteral("AL_CODIGO"), aula});
        }
        // The reservations that cross the span: they end after it starts and start before it ends.
        QStringList partes;
        // Each side of the span tests the opposite end of the reservation. One from 10 to 14 May
        // is found for a span of 12 to 20 May, because it ends after the 12th and starts before
        // the 20th, though it began before the span. A side without a date gives an empty text and
        // is left out below.
        const QString desde = CapacitacionServidor::filtroFechas(QStringLiteral("RV_FEC_FIN"),
                                                                 capFechaParam(p, "FechaIniReserva"), {});
        const QString hasta = CapacitacionServidor::filtroFechas(QStringLiteral("RV_FEC_INI"), {},
                                                                 capFechaParam(p, "FechaFinReserva"));
        for (const QString &parte : {desde, hasta}) {
            if (!parte.isEmpty()) {
                partes.append(parte);
            }
        }
        lectura.filter = partes.join(QStringLiteral(" AND "));
        lee(call, out, "RESERVA", lectura);
    }

    void getReservasSesion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "RESERVA", {{QStringLiteral("SE_FOLIO"), r.integer(QLatin1String("Sesion"))}});
    }

    // New reservations take the next folio (the last one goes back in iFolioReserva); a deleted
    // reservation takes its attendance with it.
    void grabaReservas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("iFolioReserva"));
        r.integer(QLatin1String("ErrorCount"));
        exige(call, CapacitacionRecursosServidor::kDerechoReservas, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Stays 0 in the answer when no new reservation needed a folio.
        int folioNuevo = 0;
        DeltaOptions options;
        options.database = call.empresa;
        // This method opens the transaction itself, as graba does, because the numbering, the
        // removal of attendance and the delta have to be committed together. The session counters
        // aren't refreshed, since they depend on INSCRITO and KARCURSO and not on reservations.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        // A delta without fields has no RV_FOLIO to look up; it skips the numbering and goes
        // straight to apply.
        if (!delta.fields.empty()) {
            DeltaRequest::marcaUsuario(delta, call.session->usuario);
            const int fFolio = campoDelPaquete(delta, "RV_FOLIO");
            // Without the folio column new rows couldn't be numbered and the attendance of deleted
            // ones couldn't be found, so the save is refused before it writes.
            if (fFolio < 0) {
                throw Error(QStringLiteral("%1: la reservación no trae RV_FOLIO").arg(call.operationName));
            }
            // The highest folio is read once and then counted up in memory, because the new rows
            // of this delta aren't in the table yet. From 41, two new reservations get 42 and 43,
            // and iFolioReserva returns 43. An empty table starts at 1.
            int siguiente =
                sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(RV_FOLIO), 0) FROM RESERVA")).toInt();
            for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
                // Only new rows whose folio is missing, 0 or negative are numbered; a positive
                // folio sent by the client is kept. The number is written into the delta, so apply
                // stores it like any other value.
                if (delta.status[s] == DeltaStatus::Inserted &&
                    enteroDelPaquete(delta, fFolio, s).value_or(0) <= 0) {
                    delta.rows.setInt32(fFolio, s, ++siguiente);
                    folioNuevo = siguiente;
                }
                // Attendance rows hang from the reservation's folio, so they are removed before
                // apply deletes the reservation. A missing folio reads as 0.
                if (delta.status[s] == DeltaStatus::Deleted) {
                    sqlExec(db, QStringLiteral("DELETE FROM CUR_ASIS WHERE RV_FOLIO = ?"),
                            {enteroDelPaquete(delta, fFolio, s).value_or(0)});
                }
            }
        }
        const DeltaResult result =
            DeltaRequest::apply(db, capCatalogoDe("RESERVA"), capTabla("RESERVA"), delta, options);
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("iFolioReserva")).number(folioNuevo);
        out.name(QLatin1String("ErrorCount")).number(result.errorCount);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, result);
        out.endObject();
    }

    // The attendance of a reservation of the session; with lRefrescar the enrolled employees who
    // have no row yet are added to it (not attended), and the message says how many.
    void getListaAsistencia(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int sesion = r.integer(QLatin1String("Sesion"));
        const int reserva = r.integer(QLatin1String("Reserva"));
        const bool refrescar = r.boolean(QLatin1String("lRefrescar"));
        QString mensaje;
        if (refrescar) {
            // The operation is registered as a read, so the right checked for it covers only
            // consulting. Refreshing inserts rows and therefore asks for the add bit as well, on
            // the writable connection.
            exige(call, CapacitacionServidor::kDerechoSesiones, DerechoAlta);
            const QSqlDatabase db = m_storage.empresa(call.empresa);
            SqlTransaction transaction(db);
            // The insert below takes the employees from the session and the folio from the request
            // without relating them. This check keeps a session's employees from being listed
            // under another session's reservation.
            if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM RESERVA WHERE RV_FOLIO = ? AND SE_FOLIO = ?"),
                           {reserva, sesion})
                     .isValid()) {
                throw Error(
                    QString::fromUtf8("La reservación %1 no es del grupo %2").arg(reserva).arg(sesion));
            }
            // The values are bound in the order of the text: the reservation for the new rows, the
            // session, and the reservation again for the test of existing rows. Enrolments with
            // IC_STATUS 1 are left out, and so are those with a NULL status, since NULL <> 1 isn't
            // true. With 9 eligible and 7 already listed, 2 are added; a second refresh adds none
            // and leaves the message empty.
            QSqlQuery q = sqlExec(
                db,
                QStringLiteral(
                    "INSERT INTO CUR_ASIS (SE_FOLIO, RV_FOLIO, CB_CODIGO, CS_ASISTIO, CS_EVA_1, "
                    "CS_EVA_2, CS_EVA_3, CS_EVA_FIN) SELECT I.SE_FOLIO, ?, I.CB_CODIGO, 'N', 0, 0, 0, 0 "
                    "FROM INSCRITO I WHERE I.SE_FOLIO = ? AND I.IC_STATUS <> 1 AND NOT EXISTS "
                    "(SELECT 1 FROM CUR_ASIS A WHERE A.SE_FOLIO = I.SE_FOLIO AND A.RV_FOLIO = ? AND "
                    "A.CB_CODIGO = I.CB_CODIGO)"),
                {reserva, sesion, reserva});
            const int agregados = q.numRowsAffected();
            // Committed before the list is read, because that read goes through empresaSoloLectura
            // and not through this transaction's connection.
            transaction.commit();
            if (agregados > 0) {
                mensaje =
                    QString::fromUtf8("Se agregaron %1 empleado(s) inscrito(s) a la lista").arg(agregados);
            }
        }
        // The list is returned with or without a refresh; sMensaje is empty unless rows were
        // added.
        TableRead lectura;
        lectura.equals = {{QStringLiteral("SE_FOLIO"), sesion}, {QStringLiteral("RV_FOLIO"), reserva}};
        lectura.operationName = call.operationName;
        out.beginObject();
        out.name(QLatin1String("sMensaje")).string(mensaje);
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               capTabla("CUR_ASIS"), lectura));
        out.endObject();
    }

    void grabaListaAsistencia(OperationCall &call, JsonWriter &out)
    {
        grabaTabla(call, out, QLatin1String("Delta"), "CUR_ASIS", CapacitacionServidor::kDerechoSesiones);
    }

    // ---- Certifications ----
    void getKarCertificaciones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        lee(call, out, "KAR_CERT", {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("iEmpleado"))}});
    }

    void getGridCertificaciones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.boolean(QLatin1String("Global"));
        // As in getGridCursos, -1 asks for the columns without rows, here for capturing
        // certifications.
        lee(call, out, "KAR_CERT", {{QStringLiteral("CB_CODIGO"), -1}});
    }

    void grabaGridCertificaciones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("iErrorCount"));
        // Calls graba directly instead of grabaTabla, because this operation names its counter
        // iErrorCount in both the request and the answer.
        const DeltaResult result =
            graba(call, delta, "KAR_CERT", CapacitacionRecursosServidor::kDerechoKarCertificaciones);
        out.beginObject();
        out.name(QLatin1String("iErrorCount")).number(result.errorCount);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, result);
        out.endObject();
    }

    // The scheduled certifications of the employee from the position's matrix, each with its
    // last certification and the date it is due.
    void getHisCertificaProg(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        const int unidad = capGlobal(db, CapacitacionRecursosServidor::kGlobalUnidadCertificaciones);
        // Columns 3 and 4 give the date for an employee never certified, columns 6 and 7 the one
        // for an employee who was. The last date and its KI_RENOVAR come from separate subqueries
        // that agree because both take the greatest KI_FEC_CER. The join with CERTIFIC is an inner
        // one, so an entry whose certification isn't in that table doesn't appear.
        const QString sql =
            QStringLiteral(
                "SELECT E.CB_CODIGO, M.CI_CODIGO, C.CI_NOMBRE, E.CB_FEC_ANT, M.PC_DIAS, M.PC_OPCIONA, "
                "(SELECT "
                "MAX(K.KI_FEC_CER) FROM KAR_CERT K WHERE K.CB_CODIGO = E.CB_CODIGO AND K.CI_CODIGO = "
                "M.CI_CODIGO), (SELECT K.KI_RENOVAR FROM KAR_CERT K WHERE K.CB_CODIGO = E.CB_CODIGO AND "
                "K.CI_CODIGO = M.CI_CODIGO ORDER BY K.KI_FEC_CER DESC LIMIT 1) FROM EMPLEADO E JOIN CERT_PTO "
                "M "
                "ON M.PU_CODIGO = E.CB_PUESTO JOIN CERTIFIC C ON C.CI_CODIGO = M.CI_CODIGO WHERE E.CB_CODIGO "
                "= "
                "? AND %1 ORDER BY M.CI_CODIGO")
                .arg(capCondicionUnidad(unidad, "PC_LISTA", "CER_NIVEL", "CI_CODIGO", "CN_CODIGO"));
        TableDef def;
        def.name = QStringLiteral("PROGRAMADAS");
        def.columns = {
            columna("CB_CODIGO", FieldType::Integer),    columna("CI_CODIGO", FieldType::String, 6),
            columna("CI_NOMBRE", FieldType::String, 50), columna("KI_FEC_PRO", FieldType::Date),
            columna("KI_FEC_TOM", FieldType::Date),      columna("PC_OPCIONA", FieldType::String, 1)};
        DataPacketWriter writer(DeltaAnidado::campos(def));
        QSqlQuery q = sqlExec(db, sql, {empleado});
        while (q.next()) {
            const QDate tomada = capFecha(q.value(6));
            const QDate antiguedad = capFecha(q.value(3));
            QDate programada;
            // A certified employee is due KI_RENOVAR days after the last certification: 1 February
            // 2024 with 365 gives 31 January 2025. A renewal of 0 means nothing further is due, so
            // the date stays null. Someone never certified is due PC_DIAS after the seniority
            // date. certificacionesGlobal repeats this rule, and a change in one has to be made in
            // the other for the two lists to agree.
            if (tomada.isValid()) {
                const int renovar = q.value(7).toInt();
                programada = renovar > 0 ? tomada.addDays(renovar) : QDate();
            } else if (antiguedad.isValid()) {
                programada = antiguedad.addDays(q.value(4).toInt());
            }
            const auto dias = [](const QDate &d) {
                return d.isValid() ? QVariant(DateTime::fromQDate(d).days()) : QVariant();
            };
            writer.addRow({q.value(0), q.value(1), q.value(2), dias(programada), dias(tomada), q.value(5)});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    void getCertificacionesGlobal(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const DateTime fecha = r.date(QLatin1String("Fecha"));
        const QString certificacion = r.text(QLatin1String("Certificacion"));
        DeltaRequest::writePacket(out, CapacitacionRecursosServidor::certificacionesGlobal(
                                           m_storage.empresaSoloLectura(call.empresa), certificacion, fecha));
    }

private:
    // Throws when the session's group lacks the right, so callers run it before they open a
    // transaction. With no bits to check it lets the call pass, which is the case of a delta for
    // which bitsNeeded returns 0.
    void exige(const OperationCall &call, int derecho, int bits) const
    {
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa, derecho, bits)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a grabar estos datos")
                            .arg(call.operationName));
        }
    }

    // Short form for reads that filter by equality alone; the operation name and the connection
    // are settled in the overload below.
    void lee(OperationCall &call, JsonWriter &out, const char *tabla,
             std::vector<std::pair<QString, QVariant>> iguales) const
    {
        TableRead lectura;
        lectura.equals = std::move(iguales);
        lee(call, out, tabla, lectura);
    }

    // The read is taken by value, so setting the operation name changes this copy and not the
    // caller's. All reads made through here use the read-only connection.
    void lee(OperationCall &call, JsonWriter &out, const char *tabla, TableRead lectura) const
    {
        lectura.operationName = call.operationName;
        DeltaRequest::writePacket(out,
                                  DataSetOperations::readTable(m_storage.empresaSoloLectura(call.empresa),
                                                               capTabla(tabla), lectura));
    }

    // The operations don't agree on the name of the member that carries the delta ("oDelta" or
    // "Delta"), so it is passed in. The ErrorCount of the request is read but not used; the answer
    // is built from the save's result.
    void grabaTabla(OperationCall &call, JsonWriter &out, QLatin1String miembro, const char *tabla,
                    int derecho)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent delta = DeltaRequest::delta(r, miembro);
        r.integer(QLatin1String("ErrorCount"));
        DeltaRequest::writeReconcile(out, graba(call, delta, tabla, derecho));
    }

    // The common path of table saves: check the right, mark the user, apply the delta, recount,
    // commit. If a step throws, commit isn't reached.
    DeltaResult graba(const OperationCall &call, PacketContent &delta, const char *tabla, int derecho)
    {
        exige(call, derecho, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // With no fields there are no columns to mark and no rows to count, so apply is called
        // without a transaction opened here and with inTransaction left at its default.
        if (delta.fields.empty()) {
            return DeltaRequest::apply(db, capCatalogoDe(tabla), capTabla(tabla), delta, options);
        }
        // The user comes from the session and is put into the delta before apply, so what is
        // stored doesn't depend on the user that the client sent.
        DeltaRequest::marcaUsuario(delta, call.session->usuario);
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const DeltaResult result =
            DeltaRequest::apply(db, capCatalogoDe(tabla), capTabla(tabla), delta, options);
        // Called for every table saved here, though only INSCRITO and KARCURSO feed the counters;
        // for the others the update normally finds no session that differs.
        actualizaContadores(db);
        transaction.commit();
        return result;
    }

    // The enrolled and approved counters of every session, from its rows.
    static void actualizaContadores(const QSqlDatabase &db)
    {
        // The WHERE repeats the counts so that only sessions whose counters are out of step are
        // written. A NULL counter compares as -1, which no count can equal, so a session with a
        // NULL counter and no enrolments gets 0. Counting from the rows each time also corrects a
        // counter that was wrong before this save.
        sqlExec(db,
                QStringLiteral(
                    "UPDATE SESION SET SE_INSCRITO = (SELECT COUNT(*) FROM INSCRITO I WHERE I.SE_FOLIO = "
                    "SESION.SE_FOLIO), SE_APROBADO = (SELECT COUNT(*) FROM KARCURSO K WHERE K.SE_FOLIO = "
                    "SESION.SE_FOLIO) WHERE COALESCE(SE_INSCRITO, -1) <> (SELECT COUNT(*) FROM INSCRITO I "
                    "WHERE I.SE_FOLIO = SESION.SE_FOLIO) OR COALESCE(SE_APROBADO, -1) <> (SELECT COUNT(*) "
                    "FROM KARCURSO K WHERE K.SE_FOLIO = SESION.SE_FOLIO)"));
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &CapacitacionRecursosServidor::catalogo()
{
    // Built on the first call and kept for the rest of the program, which is what lets capTabla
    // hand out references into it.
    static const TableCatalog catalog = capCreaCatalogo();
    return catalog;
}

// Maps the unit number of the global settings to the EMPLEADO column that the unit lists are
// compared with. An empty result means no unit, and capCondicionUnidad depends on that to drop the
// condition.
QString CapacitacionRecursosServidor::columnaUnidad(int unidad)
{
    if (unidad == 1) {
        return QStringLiteral("CB_CLASIFI");
    }
    if (unidad == 2) {
        return QStringLiteral("CB_TURNO");
    }
    // The levels start at unit 3, so 3 gives CB_NIVEL1 and 11 gives CB_NIVEL9; 0, negative numbers
    // and those from 12 up fall through to the empty name.
    if (unidad >= 3 && unidad <= 11) {
        return QStringLiteral("CB_NIVEL%1").arg(unidad - 2);
    }
    return QString();
}

// Whatever the list, the text returned keeps one contract with mostrarEmpleadosAInscribir: four
// columns (employee, name, position, optional flag) and two placeholders, both bound to the
// session folio. Only active employees who aren't yet enrolled in the session are offered.
QString CapacitacionRecursosServidor::sqlEmpleadosAInscribir(int unidad, int mostrar)
{
    const QString nombre =
        QStringLiteral("E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES");
    const QString noInscrito = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM INSCRITO I WHERE I.SE_FOLIO = ? AND I.CB_CODIGO = E.CB_CODIGO)");
    // Offers those who were enrolled in another session of the same course and have no KARCURSO
    // row for that session. If sessions 7 and 9 give one course, asking for 9 brings the employees
    // of 7 without a record from it. A record from a third session doesn't take the employee off
    // the list.
    if (mostrar == kMostrarReprobados) {
        return QStringLiteral(
                   "SELECT E.CB_CODIGO, %1, E.CB_PUESTO, 'S' FROM EMPLEADO E WHERE E.CB_ACTIVO = 'S' AND "
                   "EXISTS (SELECT 1 FROM SESION S JOIN SESION O ON O.CU_CODIGO = S.CU_CODIGO AND O.SE_FOLIO "
                   "<> S.SE_FOLIO JOIN INSCRITO A ON A.SE_FOLIO = O.SE_FOLIO WHERE S.SE_FOLIO = ? AND "
                   "A.CB_CODIGO = E.CB_CODIGO AND NOT EXISTS (SELECT 1 FROM KARCURSO K WHERE K.SE_FOLIO = "
                   "O.SE_FOLIO AND K.CB_CODIGO = E.CB_CODIGO)) AND %2 ORDER BY E.CB_CODIGO")
            .arg(nombre, noInscrito);
    }
    // The test ? > 0 keeps the number of placeholders at two, as in the other lists, and makes a
    // request without a session return nobody.
    if (mostrar == kMostrarTodos) {
        return QStringLiteral(
                   "SELECT E.CB_CODIGO, %1, E.CB_PUESTO, 'S' FROM EMPLEADO E WHERE E.CB_ACTIVO = 'S' "
                   "AND ? > 0 AND %2 ORDER BY E.CB_CODIGO")
            .arg(nombre, noInscrito);
    }
    // Candidates come from the matrix: the employees whose position has the session's course,
    // limited by unit when one is set. The optional flag is the matrix entry's own here, while the
    // other lists give a fixed 'S'.
    return QStringLiteral(
               "SELECT E.CB_CODIGO, %1, E.CB_PUESTO, M.EN_OPCIONA FROM SESION S JOIN ENTRENA M ON "
               "M.CU_CODIGO = S.CU_CODIGO JOIN EMPLEADO E ON E.CB_PUESTO = M.PU_CODIGO WHERE S.SE_FOLIO "
               "= ? AND E.CB_ACTIVO = 'S' AND %2 AND %3 ORDER BY E.CB_CODIGO")
        .arg(nombre, capCondicionUnidad(unidad, "EN_LISTA", "ENT_NIVEL", "CU_CODIGO", "ET_CODIGO"),
             noInscrito);
}

// The counterpart of the query in getHisCertificaProg: the certification is fixed by the only
// placeholder and the active employees vary. Column numbers matter to certificacionesGlobal, which
// reads 2 and 3 for the first due date and 4 and 5 for a renewal.
QString CapacitacionRecursosServidor::sqlCertificacionesGlobal(int unidad)
{
    return QStringLiteral(
               "SELECT E.CB_CODIGO, E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || "
               "E.CB_NOMBRES, "
               "E.CB_FEC_ANT, M.PC_DIAS, (SELECT MAX(K.KI_FEC_CER) FROM KAR_CERT K WHERE K.CB_CODIGO = "
               "E.CB_CODIGO AND K.CI_CODIGO = M.CI_CODIGO), (SELECT K.KI_RENOVAR FROM KAR_CERT K WHERE "
               "K.CB_CODIGO = E.CB_CODIGO AND K.CI_CODIGO = M.CI_CODIGO ORDER BY K.KI_FEC_CER DESC LIMIT 1) "
               "FROM "
               "CERT_PTO M JOIN EMPLEADO E ON E.CB_PUESTO = M.PU_CODIGO WHERE M.CI_CODIGO = ? AND "
               "E.CB_ACTIVO = "
               "'S' AND %1 ORDER BY E.CB_CODIGO")
        .arg(capCondicionUnidad(unidad, "PC_LISTA", "CER_NIVEL", "CI_CODIGO", "CN_CODIGO"));
}

// Lists the employees whose certification falls due by fecha, including those never certified. The
// due date is computed for each row and filtered here, so the query reads all employees to whom
// the matrix entry applies.
QByteArray CapacitacionRecursosServidor::certificacionesGlobal(const QSqlDatabase &db,
                                                               const QString &certificacion, DateTime fecha)
{
    const int unidad = capGlobal(db, kGlobalUnidadCertificaciones);
    TableDef def;
    def.name = QStringLiteral("VENCIDAS");
    def.columns = {columna("CB_CODIGO", FieldType::Integer), columna("PRETTYNAME", FieldType::String, 92),
                   columna("CI_CODIGO", FieldType::String, 6), columna("KI_FEC_PRO", FieldType::Date)};
    DataPacketWriter writer(DeltaAnidado::campos(def));
    // An empty date leaves hasta invalid, which removes the limit: each employee with a due date
    // is then listed, however far ahead it lies.
    const QDate hasta = fecha.isEmpty() ? QDate() : fecha.toQDate();
    QSqlQuery q = sqlExec(db, sqlCertificacionesGlobal(unidad), {certificacion});
    while (q.next()) {
        const QDate ultima = capFecha(q.value(4));
        QDate vence;
        if (ultima.isValid()) {
            const int renovar = q.value(5).toInt();
            vence = renovar > 0 ? ultima.addDays(renovar) : QDate();
        } else if (const QDate antiguedad = capFecha(q.value(2)); antiguedad.isValid()) {
            vence = antiguedad.addDays(q.value(3).toInt());
        }
        // The limit is inclusive: for 15 June, a certification due on the 15th is listed and one
        // due on the 16th isn't. Employees without a due date are skipped even when there is no
        // limit, for example those whose last certification has a renewal of 0.
        if (!vence.isValid() || (hasta.isValid() && vence > hasta)) {
            continue;
        }
        writer.addRow({q.value(0), q.value(1), certificacion, DateTime::fromQDate(vence).days()});
    }
    return writer.packet();
}

// Reads are registered with the right they need. Saves are registered with just a session and
// right 0, because the bits depend on the changes in the delta and are known only once the handler
// has read it. A new save must therefore call exige itself, directly or through graba.
std::vector<OperationRow> CapacitacionRecursosServidor::operaciones(ServerStorage &storage,
                                                                    RightsTable &rights)
{
    using H = CapacitacionRecursosHandlers;
    // All rows share this one handler object, which is possible because it keeps no data of a
    // particular call.
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    const int sesiones = CapacitacionServidor::kDerechoSesiones;
    filas.agrega("GetEmpProg", Acceso::ConDerecho, kDerechoCursosProg, &H::getEmpProg);
    filas.agrega("GetHisCursosProg", Acceso::ConDerecho, kDerechoCursosProg, &H::getHisCursosProg);
    filas.agrega("GetSesiones", Acceso::ConDerecho, sesiones, &H::getSesiones);
    filas.agrega("GetInscritos", Acceso::ConDerecho, sesiones, &H::getInscritos);
    filas.agrega("GetAprobados", Acceso::ConDerecho, sesiones, &H::getAprobados);
    filas.agrega("GetAsistenciaCurso", Acceso::ConDerecho, sesiones, &H::getAsistenciaCurso);
    filas.agrega("MostrarEmpleadosAInscribir", Acceso::ConDerecho, sesiones, &H::mostrarEmpleadosAInscribir);
    filas.agrega("GetReservasSesion", Acceso::ConDerecho, sesiones, &H::getReservasSesion);
    // Registered with the read right; the extra right to add rows is checked in the handler when
    // lRefrescar is set.
    filas.agrega("GetListaAsistencia", Acceso::ConDerecho, sesiones, &H::getListaAsistencia);
    filas.agrega("GetHisCursos", Acceso::ConDerecho, kDerechoHisCursos, &H::getHisCursos);
    filas.agrega("GetGridCursos", Acceso::ConDerecho, kDerechoHisCursos, &H::getGridCursos);
    filas.agrega("GetReservas", Acceso::ConDerecho, kDerechoReservas, &H::getReservas);
    filas.agrega("GetKarCertificaciones", Acceso::ConDerecho, kDerechoKarCertificaciones,
                 &H::getKarCertificaciones);
    filas.agrega("GetGridCertificaciones", Acceso::ConDerecho, kDerechoKarCertificaciones,
                 &H::getGridCertificaciones);
    filas.agrega("GetCertificacionesGlobal", Acceso::ConDerecho, kDerechoKarCertificaciones,
                 &H::getCertificacionesGlobal);
    filas.agrega("GetHisCertificaProg", Acceso::ConDerecho, kDerechoCertificacionesProg,
                 &H::getHisCertificaProg);
    // The saves check the bits of the changes they carry.
    filas.agrega("GrabaEmpProg", Acceso::ConSesion, 0, &H::grabaEmpProg);
    // Carries no delta, so the handler asks for the delete bit explicitly.
    filas.agrega("BorraCurIndivid", Acceso::ConSesion, 0, &H::borraCurIndivid);
    filas.agrega("GrabaSesiones", Acceso::ConSesion, 0, &H::grabaSesiones);
    filas.agrega("GrabaInscritos", Acceso::ConSesion, 0, &H::grabaInscritos);
    filas.agrega("GrabaGridCursos", Acceso::ConSesion, 0, &H::grabaGridCursos);
    filas.agrega("GrabaReservas", Acceso::ConSesion, 0, &H::grabaReservas);
    filas.agrega("GrabaListaAsistencia", Acceso::ConSesion, 0, &H::grabaListaAsistencia);
    filas.agrega("GrabaGridCertificaciones", Acceso::ConSesion, 0, &H::grabaGridCertificaciones);
    return filas.filas();
}

} // namespace cardo
