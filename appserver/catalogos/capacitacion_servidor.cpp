/*
 * Declares the tables of the training catalogues and answers their operations, from the plain
 * reads to the saves that touch several tables. catalogosCapacitacionTablas fills the table
 * catalogue, and catalogosCapacitacionOperaciones ties operation names to one shared
 * CapacitacionHandlers, which finds its tables in that catalogue. A save decodes its delta, checks
 * the rights for the changes in it, lets a check refuse single rows with a message and applies the
 * rest. Where two deltas depend on each other, the parent goes first in the same transaction,
 * because its refused rows decide which child rows are refused.
 */
#include "appserver/catalogos/capacitacion_servidor.h"

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace cardo {

// The training catalogues of the module "catalogos": courses (CURSO) with their revision history
// (CUR_REV), prerequisites (CUR_PRE) and calendar (CALCURSO), teachers (MAESTRO), providers (PROV_CAP),
// classrooms (AULA), the sessions (SESION) with their course records (KARCURSO), the certification catalogue
// (CERTIFIC) and the matrices of courses (ENTRENA, units in ENT_NIVEL) and certifications
// (CERT_PTO, units in CER_NIVEL) per position.

namespace {

const QString kCapDetalle = QStringLiteral("qryDetail");

// Builds the nested column that holds the units of a matrix entry. Its source is the literal NULL
// because the entry's own table stores no such column; the units live in ENT_NIVEL or CER_NIVEL,
// and DeltaAnidado is given both tables to read and save them together.
TableColumn capDetalle()
{
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    detalle.source = QStringLiteral("NULL");
    return detalle;
}

// Twelve columns in a fixed order: classification, shift and position codes, then CB_NIVEL1 to
// CB_NIVEL9. KARCURSO places them between SE_FOLIO and US_CODIGO.
std::vector<TableColumn> capClasificacion()
{
    std::vector<TableColumn> c = {columna("CB_CLASIFI", FieldType::String, 6),
                                  columna("CB_TURNO", FieldType::String, 6),
                                  columna("CB_PUESTO", FieldType::String, 6)};
    for (int n = 1; n <= 9; ++n) {
        c.push_back(columna(QStringLiteral("CB_NIVEL%1").arg(n), FieldType::String, 6));
    }
    return c;
}

// The columns and the parent's key pair up by position, so both lists must have the same length
// and order. The names may differ: CP_CURSO of CUR_PRE points at CU_CODIGO of CURSO.
TableReference capReferencia(const char *nombre, QStringList columnas, const char *padre, QStringList llave)
{
    return {QString::fromLatin1(nombre), std::move(columnas), QString::fromLatin1(padre), std::move(llave)};
}

// A correlated subquery: it names KARCURSO in its own condition, so it works just in a select that
// reads that table under its plain name. In SQL a null operand makes the whole concatenation null,
// which is why the second surname goes through COALESCE; a null CB_APE_PAT or CB_NOMBRES would
// still give a null name.
const QString kCapNombreEmpleado =
    QStringLiteral("(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES "
                   "FROM EMPLEADO E WHERE E.CB_CODIGO = KARCURSO.CB_CODIGO)");

// The text a delta row ends with in a field (its original's when unchanged); empty when null.
QString capTextoFinal(const PacketContent &delta, int campo, ColumnStore::Slot s)
{
    // The value is trimmed because callers compare it as a code, in sets and in the prerequisite
    // links, where a padded code would count as a different one.
    const QVariant v = valorFinalDelPaquete(delta, campo, s);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The slots of a delta whose rows a result refused.
QSet<ColumnStore::Slot> capSlotsRechazados(const PacketContent &delta, const DeltaResult &result)
{
    // The reconcile packet is a separate packet with its own rows, so a refused row is traced back
    // to the delta by record id and not by position.
    QSet<quint64> ids;
    // With no errors there is nothing to look up, so the reconcile bytes are not decoded and the
    // answer is an empty set.
    if (result.errorCount > 0) {
        const PacketContent refused = DataPacket::decode(result.reconcile);
        for (const quint64 id : refused.recordIds) {
            ids.insert(id);
        }
    }
    QSet<ColumnStore::Slot> filas;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        // The size test keeps a slot beyond the list of record ids from being read; such a slot is
        // never reported as refused.
        if (s < delta.recordIds.size() && ids.contains(delta.recordIds[s])) {
            filas.insert(s);
        }
    }
    return filas;
}

// Joins two reconcile results of the same delta fields into one.
DeltaResult capUne(const PacketContent &delta, const DeltaResult &a, const DeltaResult &b)
{
    // A side without errors adds nothing, so the other is returned as it is, without decoding and
    // encoding again. When neither has errors the answer is b.
    if (a.errorCount == 0) {
        return b;
    }
    if (b.errorCount == 0) {
        return a;
    }
    // Both sides have errors, so their entries are put one after the other, those of a first. With
    // two entries in a and one in b the joined packet has three, and a record refused on both
    // sides appears twice.
    std::vector<ReconcileEntry> todos;
    for (const DeltaResult *r : {&a, &b}) {
        const PacketContent refused = DataPacket::decode(r->reconcile);
        for (std::size_t k = 0; k < refused.recordIds.size(); ++k) {
            todos.push_back(
                {refused.status[k], refused.recordIds[k], refused.messages[k], refused.contexts[k]});
        }
    }
    // The count comes from the entries gathered, so it agrees with the rows of the packet. The
    // packet is encoded with the fields of the delta, hence both results must come from that same
    // delta.
    return {int(todos.size()), DataPacket::encodeReconcile(delta.fields, todos)};
}

} // namespace

// Runs a free query and returns its rows as a packet. The table definition is a throwaway: it
// exists so that DeltaAnidado::campos can derive the packet's fields from the columns. The same
// column list drives the reader, so it must describe what the query selects. The values are passed
// apart from the SQL text.
QByteArray CapacitacionServidor::leeConsulta(const QSqlDatabase &db, const std::vector<TableColumn> &columnas,
                                             const QString &sql, const QVariantList &valores)
{
    TableDef def;
    def.name = QStringLiteral("CONSULTA");
    def.columns = columnas;
    DataPacketWriter writer(DeltaAnidado::campos(def));
    SqlRowReader::read(db, sql, valores, columnas, writer);
    return writer.packet();
}

// Tells whether adding "curso requires requerido" would close a loop, by walking the existing
// links from requerido. With B requiring C and C requiring A, the question "may A require B"
// visits B, then C, then A, which is the course itself, so the answer is true. The new link must
// not be in requiere yet.
bool CapacitacionServidor::cicloPrerequisitos(const QMultiHash<QString, QString> &requiere,
                                              const QString &curso, const QString &requerido)
{
    // A course that requires itself is the shortest cycle and needs no links to prove it.
    if (curso == requerido) {
        return true;
    }
    // A cycle when the course is among what the required course requires, directly or not.
    QSet<QString> vistos;
    // The walk starts at the required course, since a loop through the new link has to come back
    // from there.
    QStringList pendientes{requerido};
    while (!pendientes.isEmpty()) {
        // Taking the last one makes the walk depth first. The order has no effect on the answer,
        // which depends on whether the course is reachable.
        const QString c = pendientes.takeLast();
        if (c == curso) {
            return true;
        }
        // Without this test, a loop already present in the links would keep the walk going
        // forever. It also means that a course reached by two paths is expanded once.
        if (vistos.contains(c)) {
            continue;
        }
        vistos.insert(c);
        pendientes.append(requiere.values(c));
    }
    return false;
}

// Adds the definitions that the reads and saves below look up by name. Those that need references
// or an order are built in a local first, completed and then moved into the catalogue, so nothing
// may use the local after the add.
void catalogosCapacitacionTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "MAESTRO",
        {columna("MA_CODIGO", FieldType::String, 6, true), columna("MA_NOMBRE", FieldType::String, 50, true),
         columna("MA_CEDULA", FieldType::String, 30), columna("MA_RFC", FieldType::String, 30),
         columna("MA_NUMERO", FieldType::Float), columna("MA_TEXTO", FieldType::String, 30),
         columna("MA_EMPRESA", FieldType::String, 50), columna("MA_DIRECCI", FieldType::String, 50),
         columna("MA_CIUDAD", FieldType::String, 30), columna("MA_TEL", FieldType::String, 30),
         columna("PC_CODIGO", FieldType::String, 6), columna("MA_ACTIVO", FieldType::String, 1),
         columna("MA_IMAGEN", FieldType::Blob), columna("MA_TAGENTE", FieldType::SmallInt),
         columna("MA_NAGENTE", FieldType::String, 30)},
        {QStringLiteral("MA_CODIGO")}));
    catalog.add(tablaDef(
        "CURSO",
        {columna("CU_CODIGO", FieldType::String, 6, true), columna("CU_NOMBRE", FieldType::String, 50, true),
         columna("CU_FOLIO", FieldType::String, 10),       columna("CU_DESCRIP", FieldType::String, 80),
         columna("CU_ACTIVO", FieldType::String, 1),       columna("CU_REVISIO", FieldType::String, 10),
         columna("CU_FEC_REV", FieldType::Date),           columna("CU_HORAS", FieldType::Float),
         columna("CU_COSTO1", FieldType::Float),           columna("CU_COSTO2", FieldType::Float),
         columna("CU_COSTO3", FieldType::Float),           columna("MA_CODIGO", FieldType::String, 6),
         columna("CU_STPS", FieldType::String, 1),         columna("CU_OBJETIV", FieldType::SmallInt),
         columna("CU_MODALID", FieldType::SmallInt),       columna("CU_TEXTO1", FieldType::String, 255),
         columna("CU_TEXTO2", FieldType::String, 255),     columna("CU_INGLES", FieldType::String, 50),
         columna("CU_NUMERO", FieldType::Float),           columna("CU_TEXTO", FieldType::String, 30),
         columna("CU_CLASIFI", FieldType::String, 6),      columna("CU_CLASE", FieldType::String, 6),
         columna("CU_DOCUM", FieldType::String, 255),      columna("AT_CODIGO", FieldType::String, 6)},
        {QStringLiteral("CU_CODIGO")}));
    // The key is course plus revision, so two courses can use the same revision code while one
    // course cannot repeat it.
    TableDef revision =
        tablaDef("CUR_REV",
                 {columna("CU_CODIGO", FieldType::String, 6, true),
                  columna("CH_REVISIO", FieldType::String, 10, true), columna("CH_FECHA", FieldType::Date),
                  columna("US_CODIGO", FieldType::Integer), columna("CH_OBSERVA", FieldType::String, 255)},
                 {QStringLiteral("CU_CODIGO"), QStringLiteral("CH_REVISIO")});
    revision.references.push_back(capReferencia("FK_CUR_REV_CURSO", {QStringLiteral("CU_CODIGO")}, "CURSO",
                                                {QStringLiteral("CU_CODIGO")}));
    // Revisions are listed by date; the revision code settles the order of those made on the same
    // day.
    revision.orderBy = QStringLiteral("CH_FECHA, CH_REVISIO");
    catalog.add(std::move(revision));
    // Both columns form the key: a course can be scheduled on many dates, but once on a given
    // date.
    TableDef calendario = tablaDef(
        "CALCURSO",
        {columna("CU_CODIGO", FieldType::String, 6, true), columna("CC_FECHA", FieldType::Date, 0, true)},
        {QStringLiteral("CU_CODIGO"), QStringLiteral("CC_FECHA")});
    calendario.references.push_back(capReferencia("FK_CALCURSO_CURSO", {QStringLiteral("CU_CODIGO")}, "CURSO",
                                                  {QStringLiteral("CU_CODIGO")}));
    calendario.orderBy = QStringLiteral("CU_CODIGO, CC_FECHA");
    catalog.add(std::move(calendario));
    TableDef prerequisito = tablaDef(
        "CUR_PRE",
        {columna("CU_CODIGO", FieldType::String, 6, true), columna("CP_CURSO", FieldType::String, 6, true),
         columna("CP_OPCIONA", FieldType::String, 1), columna("CP_COMENTA", FieldType::String, 255)},
        {QStringLiteral("CU_CODIGO"), QStringLiteral("CP_CURSO")});
    // CUR_PRE points at CURSO twice, once for the course that has the prerequisite and once for
    // the course required. The deletion of a course has to look at both directions, which
    // grabaCursos does by clearing the first and refusing on the second.
    prerequisito.references.push_back(capReferencia("FK_CUR_PRE_CURSO", {QStringLiteral("CU_CODIGO")},
                                                    "CURSO", {QStringLiteral("CU_CODIGO")}));
    prerequisito.references.push_back(capReferencia("FK_CUR_PRE_REQUERIDO", {QStringLiteral("CP_CURSO")},
                                                    "CURSO", {QStringLiteral("CU_CODIGO")}));
    catalog.add(std::move(prerequisito));
    catalog.add(tablaDef(
        "PROV_CAP",
        {columna("PC_CODIGO", FieldType::String, 6, true), columna("PC_NOMBRE", FieldType::String, 50, true),
         columna("PC_DIRECCI", FieldType::String, 50), columna("PC_CIUDAD", FieldType::String, 30),
         columna("PC_ESTADO", FieldType::String, 6), columna("PC_PAIS", FieldType::String, 30),
         columna("PC_CODPOST", FieldType::String, 8), columna("PC_RFC", FieldType::String, 30),
         columna("PC_CONTACT", FieldType::String, 50), columna("PC_TEL", FieldType::String, 30),
         columna("PC_FAX", FieldType::String, 30), columna("PC_EMAIL", FieldType::String, 50),
         columna("PC_WEB", FieldType::String, 50), columna("PC_NUMERO", FieldType::Float),
         columna("PC_TEXTO", FieldType::String, 30), columna("PC_ACTIVO", FieldType::String, 1)},
        {QStringLiteral("PC_CODIGO")}));
    catalog.add(tablaDef(
        "AULA",
        {columna("AL_CODIGO", FieldType::String, 6, true), columna("AL_NOMBRE", FieldType::String, 50, true),
         columna("AL_DESCRIP", FieldType::String, 255), columna("AL_CUPO", FieldType::Integer),
         columna("AL_NUMERO", FieldType::Float), columna("AL_TEXTO", FieldType::String, 30),
         columna("AL_INGLES", FieldType::String, 50), columna("AL_ACTIVA", FieldType::String, 1)},
        {QStringLiteral("AL_CODIGO")}));
    // The folio alone is the key. The client need not choose it: a new session that arrives
    // without a positive folio gets one in CapacitacionServidor::grabaSesiones before the row is
    // applied.
    TableDef sesion = tablaDef("SESION",
                               {columna("SE_FOLIO", FieldType::Integer, 0, true),
                                columna("CU_CODIGO", FieldType::String, 6, true),
                                columna("SE_REVISIO", FieldType::String, 10),
                                columna("MA_CODIGO", FieldType::String, 6),
                                columna("SE_FEC_INI", FieldType::Date, 0, true),
                                columna("SE_FEC_FIN", FieldType::Date, 0, true),
                                columna("SE_HOR_INI", FieldType::String, 4),
                                columna("SE_HOR_FIN", FieldType::String, 4),
                                columna("SE_HORAS", FieldType::Float),
                                columna("SE_CUPO", FieldType::Integer),
                                columna("SE_COSTO1", FieldType::Float),
                                columna("SE_COSTO2", FieldType::Float),
                                columna("SE_COSTO3", FieldType::Float),
                                columna("SE_EST", FieldType::String, 6),
                                columna("SE_STATUS", FieldType::SmallInt),
                                columna("SE_INSCRITO", FieldType::Integer),
                                columna("SE_APROBADO", FieldType::Integer),
                                columna("US_CODIGO", FieldType::Integer),
                                columna("SE_LUGAR", FieldType::String, 50),
                                columna("SE_COMENTA", FieldType::String, 50)},
                               {QStringLiteral("SE_FOLIO")});
    sesion.references.push_back(capReferencia("FK_SESION_CURSO", {QStringLiteral("CU_CODIGO")}, "CURSO",
                                              {QStringLiteral("CU_CODIGO")}));
    catalog.add(std::move(sesion));
    // The columns are gathered in a vector because the twelve classification columns are inserted
    // midway, before the last three.
    std::vector<TableColumn> kc = {
        columna("CB_CODIGO", FieldType::Integer, 0, true),
        columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, kCapNombreEmpleado),
        columna("CU_CODIGO", FieldType::String, 6, true),
        columna("KC_FEC_TOM", FieldType::Date, 0, true),
        columna("KC_FEC_FIN", FieldType::Date),
        columna("KC_HORAS", FieldType::Float),
        columna("KC_EVALUA", FieldType::Float),
        columna("KC_REVISIO", FieldType::String, 10),
        columna("KC_EST", FieldType::String, 6),
        columna("MA_CODIGO", FieldType::String, 6),
        columna("SE_FOLIO", FieldType::Integer),
    };
    for (TableColumn &c : capClasificacion()) {
        kc.push_back(std::move(c));
    }
    kc.push_back(columna("US_CODIGO", FieldType::Integer));
    kc.push_back(columna("KC_GLOBAL", FieldType::String, 1));
    kc.push_back(columna("KC_FOLIO", FieldType::Integer));
    // The key is employee, course and date taken. The session folio is outside it, so an employee
    // has at most one record of a course on a date, whichever session it came from.
    TableDef karcurso =
        tablaDef("KARCURSO", std::move(kc),
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("CU_CODIGO"), QStringLiteral("KC_FEC_TOM")});
    karcurso.references.push_back(capReferencia("FK_KARCURSO_EMPLEADO", {QStringLiteral("CB_CODIGO")},
                                                "EMPLEADO", {QStringLiteral("CB_CODIGO")}));
    karcurso.references.push_back(capReferencia("FK_KARCURSO_CURSO", {QStringLiteral("CU_CODIGO")}, "CURSO",
                                                {QStringLiteral("CU_CODIGO")}));
    karcurso.orderBy = QStringLiteral("KC_FEC_TOM, CB_CODIGO, CU_CODIGO");
    catalog.add(std::move(karcurso));
    // An entry of the matrix is one course for one position; the nested column added at the end
    // carries its units.
    catalog.add(tablaDef(
        "ENTRENA",
        {columna("CU_CODIGO", FieldType::String, 6, true), columna("PU_CODIGO", FieldType::String, 6, true),
         columna("EN_DIAS", FieldType::Integer), columna("EN_OPCIONA", FieldType::String, 1),
         columna("EN_LISTA", FieldType::String, 1), columna("EN_REPROG", FieldType::String, 1), capDetalle()},
        {QStringLiteral("CU_CODIGO"), QStringLiteral("PU_CODIGO")}));
    // The first two key columns repeat the key of the ENTRENA entry. They link a unit to its
    // entry, both in the nested read and in the clean-up after a save.
    catalog.add(tablaDef(
        "ENT_NIVEL",
        {columna("CU_CODIGO", FieldType::String, 6, true), columna("PU_CODIGO", FieldType::String, 6, true),
         columna("ET_CODIGO", FieldType::String, 6, true)},
        {QStringLiteral("CU_CODIGO"), QStringLiteral("PU_CODIGO"), QStringLiteral("ET_CODIGO")}));
    catalog.add(tablaDef(
        "CERTIFIC",
        {columna("CI_CODIGO", FieldType::String, 6, true), columna("CI_NOMBRE", FieldType::String, 50, true),
         columna("CI_ACTIVO", FieldType::String, 1), columna("CI_RENOVAR", FieldType::Integer),
         columna("CI_DETALLE", FieldType::String, 255), columna("CI_RESUMEN", FieldType::String, 255),
         columna("CI_NUMERO", FieldType::Float), columna("CI_TEXTO", FieldType::String, 30),
         columna("CI_INGLES", FieldType::String, 50)},
        {QStringLiteral("CI_CODIGO")}));
    // Built like ENTRENA, with the certification in the place of the course, so that grabaMatrizDe
    // can serve both matrices with just the table and key names changed.
    catalog.add(tablaDef("CERT_PTO",
                         {columna("CI_CODIGO", FieldType::String, 6, true),
                          columna("PU_CODIGO", FieldType::String, 6, true),
                          columna("PC_DIAS", FieldType::Integer), columna("PC_OPCIONA", FieldType::String, 1),
                          columna("PC_LISTA", FieldType::String, 1), capDetalle()},
                         {QStringLiteral("CI_CODIGO"), QStringLiteral("PU_CODIGO")}));
    // It repeats the key of its CERT_PTO entry and adds the unit code, so a unit appears once per
    // entry.
    catalog.add(tablaDef(
        "CER_NIVEL",
        {columna("CI_CODIGO", FieldType::String, 6, true), columna("PU_CODIGO", FieldType::String, 6, true),
         columna("CN_CODIGO", FieldType::String, 6, true)},
        {QStringLiteral("CI_CODIGO"), QStringLiteral("PU_CODIGO"), QStringLiteral("CN_CODIGO")}));
}

namespace {

// The methods behind the operations. The object keeps no state between calls other than the
// reference to the server; what a call needs is read from its request.
class CapacitacionHandlers final
{
public:
    explicit CapacitacionHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    // Returns a reference into the module's shared catalogue, so no definition is copied. The name
    // must be one that was added there.
    static const TableDef &tabla(const char *nombre)
    {
        return CatalogosModule::catalogo().table(QLatin1String(nombre));
    }

    // This read and the five that follow pass just the table name: they take no filter from the
    // request.
    void getCursos(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("CURSO"));
    }
    void getMaestros(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("MAESTRO"));
    }
    void getProvCap(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("PROV_CAP"));
    }
    void getAulas(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("AULA"));
    }
    void getCalendario(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("CALCURSO"));
    }
    void getCertificaciones(OperationCall &call, JsonWriter &out)
    {
        m_servidor.read(call, out, QStringLiteral("CERTIFIC"));
    }

    // The code is used as it comes, even when empty: an empty sCodigo still filters by course and
    // does not widen the read to the revisions of all courses.
    void getHistRev(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        lectura.equals = {{QStringLiteral("CU_CODIGO"), r.text(QLatin1String("sCodigo"))}};
        m_servidor.read(call, out, QStringLiteral("CUR_REV"), lectura);
    }

    // Filters by CU_CODIGO, so the answer is what the course requires. The courses that require it
    // would be found through CP_CURSO instead.
    void getPrerequisitosCurso(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        lectura.equals = {{QStringLiteral("CU_CODIGO"), r.text(QLatin1String("sPrerequisitosCurso"))}};
        m_servidor.read(call, out, QStringLiteral("CUR_PRE"), lectura);
    }

    // A course and its revisions in one transaction. The revisions of a course that was refused
    // are refused with it (the revisions of a new course whose code exists never reach the course
    // of that code); a course that the history, sessions, schedules, matrices or other courses'
    // prerequisites name is not deleted; a deleted course takes its revisions and its own
    // prerequisites with it.
    void grabaCursos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent cursos = DeltaRequest::delta(r, QLatin1String("oDelta"));
        // Not const like the course delta, because marcaUsuario writes the session's user into
        // these rows before they are saved.
        PacketContent revisiones = DeltaRequest::delta(r, QLatin1String("oDeltaH"));
        // The counts sent by the client are read and dropped; those of the answer come from the
        // two results.
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorCountH"));
        // The bits of both deltas are joined, so a request that changes nothing but revisions is
        // checked as well. This comes before the transaction opens and before anything is written.
        m_servidor.requireBits(call, CapacitacionServidor::kDerechoCursos,
                               DataSetOperations::bitsNeeded(cursos) |
                                   DataSetOperations::bitsNeeded(revisiones));
        DeltaRequest::marcaUsuario(revisiones, call.session->usuario);
        const QSqlDatabase db = m_servidor.db(call);
        DeltaOptions options;
        options.database = call.empresa;
        // The transaction opened below covers several statements and two applies, so the options
        // tell apply that one is already running.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const int fCurso = campoDelPaquete(cursos, "CU_CODIGO");
        QSet<QString> borrados;
        // applyExcept takes two functions: the first gives the reason to refuse a slot, or an
        // empty text to let it pass, and the second applies what passed. The first also fills
        // borrados, which the second reads, so the checks have to run before the apply.
        const DeltaResult rCursos = DeltaRequest::applyExcept(
            cursos,
            [&](ColumnStore::Slot s) -> QString {
                // The usage rule concerns deletions; inserted and changed courses pass straight to
                // the apply.
                if (cursos.status[s] != DeltaStatus::Deleted) {
                    return QString();
                }
                const QString codigo = capTextoFinal(cursos, fCurso, s);
                if (cursoEnUso(db, codigo)) {
                    return QString::fromUtf8("El curso %1 tiene historial, sesiones, programación o es "
                                             "prerequisito de otro curso: no se puede borrar")
                        .arg(codigo);
                }
                // Reached just by deletions that passed the usage test, so the revisions and
                // prerequisites of a course still in use are left alone.
                borrados.insert(codigo);
                return QString();
            },
            [&](const PacketContent &parte) {
                // These rows point at the course, so they go before it; in the other order the
                // references of CUR_REV and CUR_PRE would stand in the way of the deletion.
                for (const QString &codigo : std::as_const(borrados)) {
                    sqlExec(db, QStringLiteral("DELETE FROM CUR_REV WHERE CU_CODIGO = ?"), {codigo});
                    sqlExec(db, QStringLiteral("DELETE FROM CUR_PRE WHERE CU_CODIGO = ?"), {codigo});
                }
                return DeltaRequest::apply(db, CatalogosModule::catalogo(), tabla("CURSO"), parte, options);
            });
        // Holds the codes of the refused courses, since a revision in the other delta is tied to
        // its course by code and not by slot.
        QSet<QString> rechazados;
        for (const ColumnStore::Slot s : capSlotsRechazados(cursos, rCursos)) {
            rechazados.insert(capTextoFinal(cursos, fCurso, s));
            // A changed record takes two slots, the original and then the new values. Both codes
            // are kept: if a course renamed from A to B is refused, the revisions sent under A and
            // those sent under B are refused too.
            if (s > 0 && cursos.status[s] == DeltaStatus::Modified) {
                rechazados.insert(capTextoFinal(cursos, fCurso, s - 1));
            }
        }
        const int fRevCurso = campoDelPaquete(revisiones, "CU_CODIGO");
        const DeltaResult rRevisiones = DeltaRequest::applyExcept(
            revisiones,
            [&](ColumnStore::Slot s) -> QString {
                const QString codigo = capTextoFinal(revisiones, fRevCurso, s);
                if (rechazados.contains(codigo)) {
                    return QString::fromUtf8("El curso %1 no se grabó: su revisión tampoco").arg(codigo);
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, CatalogosModule::catalogo(), tabla("CUR_REV"), parte, options);
            });
        // The commit also happens when some rows were refused. A refusal affects its own row and
        // those that depend on it, while the accepted rows are kept.
        transaction.commit();
        out.beginObject();
        // The members without H speak of the courses and those with H of the revisions; Result
        // carries the reconcile of the courses.
        out.name(QLatin1String("ErrorCount")).number(rCursos.errorCount);
        out.name(QLatin1String("ErrorCountH")).number(rRevisiones.errorCount);
        out.name(QLatin1String("oHResult"));
        DeltaRequest::writeAnswer(out, rRevisiones);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, rCursos);
        out.endObject();
    }

    // A single table with no rows depending on each other, so there is no transaction here: the
    // server's own apply does the save once the rights are checked.
    void grabaMaestros(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        m_servidor.requireBits(call, CapacitacionServidor::kDerechoMaestros,
                               DataSetOperations::bitsNeeded(delta));
        DeltaRequest::writeReconcile(out, m_servidor.apply(call, QStringLiteral("MAESTRO"), delta));
    }

    // A prerequisite that closes a cycle (the course is required, directly or through others, by
    // the course it requires) or names the course itself is refused; the rows of one delta are
    // checked in their order, each against the stored ones and those accepted before it.
    void grabaPrerequisitos(OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                            const PacketContent &delta)
    {
        const QSqlDatabase db = m_servidor.db(call);
        DeltaOptions options;
        options.database = call.empresa;
        options.inTransaction = true;
        SqlTransaction transaction(db);
        // All stored links are loaded, not just those of the courses in the delta, because a cycle
        // can pass through courses that the delta does not mention.
        QMultiHash<QString, QString> requiere;
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT CU_CODIGO, CP_CURSO FROM CUR_PRE"));
        while (q.next()) {
            requiere.insert(q.value(0).toString(), q.value(1).toString());
        }
        const int fCurso = campoDelPaquete(delta, "CU_CODIGO");
        const int fRequerido = campoDelPaquete(delta, "CP_CURSO");
        // A changed row's former link no longer counts.
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            // The former links are removed in a pass of their own, before any row is checked. A
            // delta that drops "A requires B" and adds "B requires A" is thus accepted in either
            // row order.
            if (delta.status[s] == DeltaStatus::Deleted ||
                (delta.status[s] == DeltaStatus::Modified && s > 0)) {
                // A deleted row holds its old link in its own slot, while a changed row has it in
                // the slot before. Changing "A requires B" to "A requires C" removes the pair A, B
                // here, and the pair A, C is added once it passes the check.
                const ColumnStore::Slot o = delta.status[s] == DeltaStatus::Deleted ? s : s - 1;
                requiere.remove(capTextoFinal(delta, fCurso, o), capTextoFinal(delta, fRequerido, o));
            }
        }
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](ColumnStore::Slot s) -> QString {
                // Removing a link cannot create a cycle, and its pair has already left the map.
                if (delta.status[s] == DeltaStatus::Deleted) {
                    return QString();
                }
                const QString curso = capTextoFinal(delta, fCurso, s);
                const QString requerido = capTextoFinal(delta, fRequerido, s);
                // The map holds the links accepted so far. If one delta adds "A requires B" and
                // then "B requires A", the first passes, and the second is refused because the
                // walk from A reaches B.
                if (CapacitacionServidor::cicloPrerequisitos(requiere, curso, requerido)) {
                    return curso == requerido
                               ? QStringLiteral("Un curso no puede ser prerequisito de el mismo")
                               : QString::fromUtf8("El curso %1 ya es prerequisito de %2: no puede "
                                                   "requerirlo")
                                     .arg(curso, requerido);
                }
                // Added just after the row is accepted, so a refused link never counts against the
                // rows that follow.
                requiere.insert(curso, requerido);
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, CatalogosModule::catalogo(), tabla(catalogo.tabla), parte,
                                           options);
            });
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // Reads either one session by its folio or a list by course and dates.
    void getSesiones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString curso = r.text(QLatin1String("sCodigo"));
        const DateTime inicio = r.date(QLatin1String("dFechaIni"));
        const DateTime fin = r.date(QLatin1String("dFechaFin"));
        const int folio = r.integer(QLatin1String("iFolio"));
        TableRead lectura;
        // A positive folio identifies one session, so the course and the dates of the request are
        // ignored in that case.
        if (folio > 0) {
            lectura.equals = {{QStringLiteral("SE_FOLIO"), folio}};
        } else {
            // An empty course means no filter by course, unlike in getHistRev; the dates still
            // apply.
            if (!curso.isEmpty()) {
                lectura.equals = {{QStringLiteral("CU_CODIGO"), curso}};
            }
            // Both limits are compared with the start date. A session that began before dFechaIni
            // is left out even if it ends after it.
            lectura.filter = CapacitacionServidor::filtroFechas(QStringLiteral("SE_FEC_INI"), inicio, fin);
        }
        m_servidor.read(call, out, QStringLiteral("SESION"), lectura);
    }

    void getHisCursos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead lectura;
        // A session not saved yet has no records (those captured outside a session have folio 0).
        const int sesion = r.integer(QLatin1String("iSesion"));
        // The folios handed out start at 1, so -1 matches no session. Passing 0 on would bring the
        // records captured outside any session instead of an empty list.
        lectura.equals = {{QStringLiteral("SE_FOLIO"), sesion > 0 ? sesion : -1}};
        m_servidor.read(call, out, QStringLiteral("KARCURSO"), lectura);
    }

    // The sessions and the course records of the current one, in one transaction. A new session
    // takes the next folio, which goes back in iFolio, and the new course records are written
    // under it; the course records of a refused session are refused with it.
    void grabaSesiones(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent sesiones = DeltaRequest::delta(r, QLatin1String("oDelta"));
        PacketContent registros = DeltaRequest::delta(r, QLatin1String("oKCDelta"));
        // These four values are read and dropped. The iFolio of the answer is the one assigned in
        // this save, not the one received.
        r.integer(QLatin1String("iFolio"));
        r.integer(QLatin1String("iOperacion"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorKCCount"));
        // The rights for sessions also cover the course records sent with them, so the bits of
        // both deltas are asked of the same right.
        m_servidor.requireBits(call, CapacitacionServidor::kDerechoSesiones,
                               DataSetOperations::bitsNeeded(sesiones) |
                                   DataSetOperations::bitsNeeded(registros));
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        int folioNuevo = 0;
        // The sessions go first because the second call needs their outcome: the folio given to
        // the new session and the rows refused. This call also writes the new folios into
        // sesiones, which is then passed on in that state.
        const DeltaResult rSesiones = CapacitacionServidor::grabaSesiones(db, call, sesiones, folioNuevo);
        const DeltaResult rRegistros =
            CapacitacionServidor::grabaRegistrosSesion(db, call, sesiones, rSesiones, folioNuevo, registros);
        transaction.commit();
        out.beginObject();
        // Zero when no session of the delta needed a folio.
        out.name(QLatin1String("iFolio")).number(folioNuevo);
        out.name(QLatin1String("ErrorCount")).number(rSesiones.errorCount);
        out.name(QLatin1String("ErrorKCCount")).number(rRegistros.errorCount);
        // Valor carries the reconcile of the course records and Result that of the sessions.
        out.name(QLatin1String("Valor"));
        DeltaRequest::writeAnswer(out, rRegistros);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, rSesiones);
        out.endObject();
    }

    // One table read from two sides: with lCurso the code is a course and the answer its
    // positions, without it the code is a position and the answer its courses. In both cases the
    // units come nested, linked by the two key columns.
    void getMatriz(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const bool porCurso = r.boolean(QLatin1String("lCurso"));
        DeltaRequest::writePacket(
            out, DeltaAnidado::lee(m_servidor.db(call), tabla("ENTRENA"), tabla("ENT_NIVEL"),
                                   {QStringLiteral("CU_CODIGO"), QStringLiteral("PU_CODIGO")},
                                   porCurso ? QStringLiteral("CU_CODIGO") : QStringLiteral("PU_CODIGO"),
                                   r.text(QLatin1String("sCodigo"))));
    }

    // The same reading over the certification tables, with lMatriz choosing whether the code is a
    // certification or a position.
    void getMatrizCertifica(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const bool porCertificacion = r.boolean(QLatin1String("lMatriz"));
        DeltaRequest::writePacket(
            out,
            DeltaAnidado::lee(m_servidor.db(call), tabla("CERT_PTO"), tabla("CER_NIVEL"),
                              {QStringLiteral("CI_CODIGO"), QStringLiteral("PU_CODIGO")},
                              porCertificacion ? QStringLiteral("CI_CODIGO") : QStringLiteral("PU_CODIGO"),
                              r.text(QLatin1String("sCodigo"))));
    }

    // The shared save gets what differs between the matrices: the request member with the delta,
    // the right, the two tables and the first key column.
    void grabaMatriz(OperationCall &call, JsonWriter &out)
    {
        grabaMatrizDe(call, out, QLatin1String("oDelta"), CapacitacionServidor::kDerechoCursos, "ENTRENA",
                      "ENT_NIVEL", "CU_CODIGO");
    }

    // Here the delta travels in the member Delta and not oDelta; grabaMatrizDe also uses that name
    // to know which flag the request carries.
    void grabaMatrizCetifica(OperationCall &call, JsonWriter &out)
    {
        grabaMatrizDe(call, out, QLatin1String("Delta"), CapacitacionServidor::kDerechoCertificaciones,
                      "CERT_PTO", "CER_NIVEL", "CI_CODIGO");
    }

private:
    // Asks the tables one by one and stops at the first that names the course. In CUR_PRE it looks
    // at CP_CURSO, so the course's own prerequisites do not block its deletion, while being
    // required by another course does.
    static bool cursoEnUso(const QSqlDatabase &db, const QString &codigo)
    {
        for (const char *sql :
             {"SELECT 1 FROM KARCURSO WHERE CU_CODIGO = ?", "SELECT 1 FROM SESION WHERE CU_CODIGO = ?",
              "SELECT 1 FROM EMP_PROG WHERE CU_CODIGO = ?", "SELECT 1 FROM ENTRENA WHERE CU_CODIGO = ?",
              "SELECT 1 FROM CUR_PRE WHERE CP_CURSO = ?"}) {
            // The queries select a constant, so a valid value means that at least one row exists,
            // whatever it contains.
            if (sqlScalar(db, QString::fromLatin1(sql), {codigo}).isValid()) {
                return true;
            }
        }
        return false;
    }

    // An entry of a matrix with its units as one unit of the save; the units of a deleted entry
    // go with it, in the same transaction.
    void grabaMatrizDe(OperationCall &call, JsonWriter &out, QLatin1String miembro, int derecho,
                       const char *maestro, const char *detalle, const char *llave)
    {
        const RequestReader r(call.request, call.operationName);
        // The flag has a different name in each request, so it is chosen by the name of the delta
        // member. Its value is dropped, because a save does not depend on the side from which the
        // matrix was viewed.
        r.boolean(QLatin1String(miembro == QLatin1String("Delta") ? "lCertificacion" : "lCurso"));
        const PacketContent delta = DeltaRequest::delta(r, miembro);
        r.integer(QLatin1String("ErrorCount"));
        m_servidor.requireBits(call, derecho, DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_servidor.db(call);
        // A request without a delta is answered here, before the transaction and before any lookup
        // of fields; the entry table is passed for building that answer.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, tabla(maestro));
            return;
        }
        DeltaOptions options;
        options.database = call.empresa;
        options.inTransaction = true;
        SqlTransaction transaction(db);
        // Entries and their units are applied together from the nested delta, so a unit is saved
        // along with the entry it belongs to.
        const DeltaResult result = DeltaAnidado::aplica(db, CatalogosModule::catalogo(), tabla(maestro),
                                                        tabla(detalle), delta, options);
        // Only a deleted entry, or one whose key changed, leaves units without their entry: a save
        // of new entries alone does not read the whole units table.
        const bool quitaEntradas =
            std::any_of(delta.status.cbegin(), delta.status.cend(), [](DeltaStatus status) {
                return status == DeltaStatus::Deleted || status == DeltaStatus::Modified;
            });
        // It has to run after the apply, since it compares the units with the entries as they
        // stand once the delta is in.
        if (quitaEntradas) {
            // For ENTRENA it deletes the ENT_NIVEL rows for which no ENTRENA row has the same
            // CU_CODIGO and PU_CODIGO. It covers the whole units table and not just the keys of
            // this delta. PU_CODIGO is written out because both matrices share it, while the other
            // key column is a parameter.
            sqlExec(db, QStringLiteral(
                            "DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 M WHERE M.%3 = %1.%3 AND "
                            "M.PU_CODIGO = %1.PU_CODIGO)")
                            .arg(QLatin1String(detalle), QLatin1String(maestro), QLatin1String(llave)));
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // Held by reference and not owned, so the server must outlive the handlers.
    CatalogosServidor &m_servidor;
};

} // namespace

// Builds the condition for a range of dates with both ends included. An empty date leaves its side
// open, and two empty dates give an empty text, that is, no condition. The column goes into the
// SQL as it is, so it must be a column name and not a value from a request.
QString CapacitacionServidor::filtroFechas(const QString &columna, DateTime inicio, DateTime fin)
{
    QStringList partes;
    if (!inicio.isEmpty()) {
        partes.append(QStringLiteral("%1 >= '%2'").arg(columna, inicio.toQDate().toString(Qt::ISODate)));
    }
    if (!fin.isEmpty()) {
        partes.append(QStringLiteral("%1 <= '%2'").arg(columna, fin.toQDate().toString(Qt::ISODate)));
    }
    return partes.join(QStringLiteral(" AND "));
}

// Numbers the new sessions, clears what hangs from the deleted ones and applies the delta. It
// neither opens nor commits a transaction, though it tells apply that one is running, so the
// caller must hold it. On return sesiones contains the assigned folios, and folioNuevo the last of
// them or 0.
DeltaResult CapacitacionServidor::grabaSesiones(const QSqlDatabase &db, const OperationCall &call,
                                                PacketContent &sesiones, int &folioNuevo)
{
    DeltaOptions options;
    options.database = call.empresa;
    options.inTransaction = true;
    const TableDef &sesion = CatalogosModule::catalogo().table(QStringLiteral("SESION"));
    folioNuevo = 0;
    // An empty delta has no fields to look up, so it goes straight to apply, which gives a result
    // of the usual form; folioNuevo stays at 0.
    if (sesiones.fields.empty()) {
        return DeltaRequest::apply(db, CatalogosModule::catalogo(), sesion, sesiones, options);
    }
    DeltaRequest::marcaUsuario(sesiones, call.session->usuario);
    const int fFolio = campoDelPaquete(sesiones, "SE_FOLIO");
    // Without the column there would be nowhere to write a new folio nor any way to know which
    // session is deleted, so the save stops before touching the tables.
    if (fFolio < 0) {
        throw Error(QStringLiteral("%1: la sesión no trae SE_FOLIO").arg(call.operationName));
    }
    // COALESCE turns the null maximum of an empty table into 0, so the first session gets folio 1.
    int siguiente = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(SE_FOLIO), 0) FROM SESION")).toInt();
    for (ColumnStore::Slot s = 0; s < sesiones.rows.slotCount(); ++s) {
        // A new row that brings a positive folio keeps it; a null, zero or negative one is
        // replaced. With 41 as the highest stored folio, two such rows get 42 and 43, and
        // folioNuevo ends as 43.
        if (sesiones.status[s] == DeltaStatus::Inserted &&
            enteroDelPaquete(sesiones, fFolio, s).value_or(0) <= 0) {
            sesiones.rows.setInt32(fFolio, s, ++siguiente);
            folioNuevo = siguiente;
        }
    }
    const int fFolioSesion = fFolio;
    // The folios are collected first and cleared afterwards, as a set, so that a repeated folio is
    // handled once.
    QSet<int> borradas;
    for (ColumnStore::Slot s = 0; s < sesiones.rows.slotCount(); ++s) {
        if (sesiones.status[s] == DeltaStatus::Deleted) {
            borradas.insert(int(enteroDelPaquete(sesiones, fFolioSesion, s).value_or(0)));
        }
    }
    // A deleted session takes its enrolment, attendance and the link of its reservations; its
    // course records stay in the employees' history.
    for (const int folio : std::as_const(borradas)) {
        sqlExec(db, QStringLiteral("DELETE FROM CUR_ASIS WHERE SE_FOLIO = ?"), {folio});
        sqlExec(db, QStringLiteral("DELETE FROM INSCRITO WHERE SE_FOLIO = ?"), {folio});
        // The reservation itself is kept; it is just released from the session by setting its
        // folio to 0, the value for no session.
        sqlExec(db, QStringLiteral("UPDATE RESERVA SET SE_FOLIO = 0 WHERE SE_FOLIO = ?"), {folio});
    }
    return DeltaRequest::apply(db, CatalogosModule::catalogo(), sesion, sesiones, options);
}

// Saves the course records that came with the sessions. It must follow grabaSesiones in the same
// transaction and receive the very delta that was numbered there, because the refused sessions are
// recognised by the folios written in it.
DeltaResult CapacitacionServidor::grabaRegistrosSesion(const QSqlDatabase &db, const OperationCall &call,
                                                       const PacketContent &sesiones,
                                                       const DeltaResult &rSesiones, int folioNuevo,
                                                       PacketContent &registros)
{
    DeltaOptions options;
    options.database = call.empresa;
    options.inTransaction = true;
    const TableDef &karcurso = CatalogosModule::catalogo().table(QStringLiteral("KARCURSO"));
    if (registros.fields.empty()) {
        return DeltaRequest::apply(db, CatalogosModule::catalogo(), karcurso, registros, options);
    }
    DeltaRequest::marcaUsuario(registros, call.session->usuario);
    QSet<int> refusedFolios;
    const int fFolio = campoDelPaquete(sesiones, "SE_FOLIO");
    // Slots are turned into folios because a course record refers to its session by folio. A
    // refused new session appears here under the number it was assigned, not under the one the
    // client sent.
    for (const ColumnStore::Slot s : capSlotsRechazados(sesiones, rSesiones)) {
        refusedFolios.insert(int(enteroDelPaquete(sesiones, fFolio, s).value_or(0)));
    }
    const bool nuevaRechazada = folioNuevo > 0 && refusedFolios.contains(folioNuevo);
    const int fRegFolio = campoDelPaquete(registros, "SE_FOLIO");
    // The new records are put under the new session if it was saved. If it was refused they keep
    // their folio of zero or less, which is how the check below recognises them.
    if (fRegFolio >= 0 && folioNuevo > 0 && !nuevaRechazada) {
        for (ColumnStore::Slot s = 0; s < registros.rows.slotCount(); ++s) {
            // Just new records without a folio are filled in. Changed or deleted ones, and those
            // that already name a session, keep what they carry.
            if (registros.status[s] == DeltaStatus::Inserted &&
                enteroDelPaquete(registros, fRegFolio, s).value_or(0) <= 0) {
                registros.rows.setInt32(fRegFolio, s, folioNuevo);
            }
        }
    }
    return DeltaRequest::applyExcept(
        registros,
        [&](ColumnStore::Slot s) -> QString {
            const int folio = int(enteroDelPaquete(registros, fRegFolio, s).value_or(0));
            // Two cases are refused: a record without a folio when the new session was refused,
            // and a record that names a refused session. If 42 was assigned and refused, a record
            // with 0 falls in the first and one with 42 in the second. A record with 0 passes when
            // no new session was refused.
            if ((folio <= 0 && nuevaRechazada) || (folio > 0 && refusedFolios.contains(folio))) {
                return QString::fromUtf8("La sesión no se grabó: sus cursos tampoco");
            }
            return QString();
        },
        [&](const PacketContent &parte) {
            return DeltaRequest::apply(db, CatalogosModule::catalogo(), karcurso, parte, options);
        });
}

// Gives code outside this source access to the helper, which is local to it.
DeltaResult CapacitacionServidor::une(const PacketContent &delta, const DeltaResult &a, const DeltaResult &b)
{
    return capUne(delta, a, b);
}

// Like une, it opens the local helper to other callers; the slots returned refer to the delta
// passed in, so they are of no use with another.
QSet<ColumnStore::Slot> CapacitacionServidor::rechazados(const PacketContent &delta,
                                                         const DeltaResult &result)
{
    return capSlotsRechazados(delta, result);
}

void catalogosCapacitacionOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // One set of handlers serves all the operations. The functions registered below each hold a
    // copy of the shared pointer, so the object lives as long as any of them, well after this
    // function returns.
    const auto handlers = std::make_shared<CapacitacionHandlers>(servidor);
    using H = CapacitacionHandlers;
    // Registers a read: the operation carries its right and asks for consultation, so the
    // permission is declared in the table and the read methods make no check of their own.
    const auto lee = [&](const char *operacion, int derecho,
                         void (H::*metodo)(OperationCall &, JsonWriter &)) {
        tabla.operations.push_back(
            {QString::fromLatin1(operacion), Acceso::ConDerecho, derecho, DerechoConsulta,
             [handlers, metodo](OperationCall &call, JsonWriter &out) { ((*handlers).*metodo)(call, out); },
             true});
    };
    // Registers a save without naming a right, because what is needed depends on the delta:
    // inserting, changing and deleting ask for different bits, known once the request is decoded.
    const auto graba = [&](const char *operacion, void (H::*metodo)(OperationCall &, JsonWriter &)) {
        agregaOperacionCatalogos(tabla, operacion, [handlers, metodo](OperationCall &call, JsonWriter &out) {
            ((*handlers).*metodo)(call, out);
        });
    };
    using S = CapacitacionServidor;
    lee("GetCursos", S::kDerechoCursos, &H::getCursos);
    lee("GetHistRev", S::kDerechoCursos, &H::getHistRev);
    lee("GetPrerequisitosCurso", S::kDerechoCursos, &H::getPrerequisitosCurso);
    lee("GetMaestros", S::kDerechoMaestros, &H::getMaestros);
    lee("GetProvCap", S::kDerechoProveedores, &H::getProvCap);
    lee("GetAulas", S::kDerechoAulas, &H::getAulas);
    lee("GetCalendario", S::kDerechoCalendario, &H::getCalendario);
    lee("GetCertificaciones", S::kDerechoCertificaciones, &H::getCertificaciones);
    lee("GetSesiones", S::kDerechoSesiones, &H::getSesiones);
    lee("GetHisCursos", S::kDerechoSesiones, &H::getHisCursos);
    // The matrix of courses is read under the right of the courses, the same one that grabaMatriz
    // asks for when saving.
    lee("GetMatriz", S::kDerechoCursos, &H::getMatriz);
    lee("GetMatrizCertifica", S::kDerechoCertificaciones, &H::getMatrizCertifica);
    // The saves check the bits of the changes they carry.
    graba("GrabaCursos", &H::grabaCursos);
    graba("GrabaMaestros", &H::grabaMaestros);
    graba("GrabaSesiones", &H::grabaSesiones);
    graba("GrabaMatriz", &H::grabaMatriz);
    graba("GrabaMatrizCetifica", &H::grabaMatrizCetifica);
    // The prerequisites have no save operation of their own here. The handler is registered under
    // the number of their catalogue and receives the delta already decoded, which puts the cycle
    // check in the path of that catalogue's save.
    servidor.registraGrabado(
        descriptorCatalogo(Cds::PrerequisitosCurso).numero,
        [handlers](OperationCall &call, JsonWriter &out, const DescriptorCatalogo &catalogo,
                   const PacketContent &delta) { handlers->grabaPrerequisitos(call, out, catalogo, delta); });
}

} // namespace cardo
