/*
 * Lists the reports a user may read, returns and saves their definitions, and keeps each user's
 * favourites. agregaTablas describes the tables and joins, and agregaOperaciones binds operation
 * names to the methods of one shared handler object, which holds nothing between calls but a
 * reference to the storage. List requests are narrowed by classification and confidentiality in
 * condicionLectura, requests for one report pass puedeLeer, and both end in lee, which turns a
 * table definition into SQL and a data packet. Saves run through graba: the header is checked,
 * numbered and written first, then its items, inside one transaction. The handlers look
 * definitions up by name, so those must be in the module's catalogue before an operation runs.
 */
#include "appserver/reporteadordd/reportes_dd.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/reporteadordd/reporteadordd_module.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QHash>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// Passed to the rights table together with DerechoConsulta. It is separate from the
// per-classification masks of derechoClasifi, and a confidential report needs both to be readable.
constexpr int kRddDerechoVerConfidencial = 268;
// Bits 0 to 14 set, so a test such as "mask & bit" succeeds for a right in that range without a
// row in R_ACC_CLAS.
constexpr int kRddTodosLosBits = 0x7FFF;

// The header columns that a definition stores, in packet order.
std::vector<TableColumn> rddColumnasEncabezado()
{
    // None of these columns names a source expression. That matters twice: rddJoinReporte prefixes
    // such columns with "R.", and sinNulos fills nulls only in them. A column added here is
    // therefore both read from and written to REPORTE.
    return {columna("RE_CODIGO", FieldType::Integer, 0, true),
            columna("RE_NOMBRE", FieldType::String, 30, true),
            columna("RE_TITULO", FieldType::String, 100),
            columna("RE_TIPO", FieldType::SmallInt, 0, true),
            columna("RE_ENTIDAD", FieldType::SmallInt, 0, true),
            columna("RE_CLASIFI", FieldType::Integer, 0, true),
            columna("RE_FECHA", FieldType::DateTime),
            columna("US_CODIGO", FieldType::Integer),
            columna("RE_CANDADO", FieldType::Integer),
            columna("RE_FILTRO", FieldType::String, 255),
            columna("QU_CODIGO", FieldType::String, 8),
            columna("RE_IFECHA", FieldType::Integer),
            columna("RE_SOLOT", FieldType::String, 1),
            columna("RE_VERTICA", FieldType::String, 1),
            columna("RE_PFILE", FieldType::Integer),
            columna("RE_ARCHIVO", FieldType::String, 255),
            columna("RE_CFECHA", FieldType::String, 10),
            columna("RE_REPORTE", FieldType::String, 255),
            columna("RE_PRINTER", FieldType::String, 255),
            columna("RE_COPIAS", FieldType::Integer),
            columna("RE_FONTNAM", FieldType::String, 255),
            columna("RE_FONTSIZ", FieldType::Integer),
            columna("RE_ANCHO", FieldType::Integer),
            columna("RE_ALTO", FieldType::Integer),
            columna("RE_RENESPA", FieldType::Integer),
            columna("RE_COLESPA", FieldType::Integer),
            columna("RE_HOJA", FieldType::Integer),
            columna("RE_GENERAL", FieldType::String, 255),
            columna("RE_COLNUM", FieldType::Integer),
            columna("RE_MAR_SUP", FieldType::Integer)};
}

// The left join keeps a report whose RE_ENTIDAD has no row in R_ENTIDAD; its E columns then come
// back null. The aliases R and E are fixed, because the conditions and source expressions in the
// rest of the code spell them out.
const char *const kRddFromReporte = "REPORTE R LEFT JOIN R_ENTIDAD E ON E.EN_CODIGO = R.RE_ENTIDAD";

// Builds a read definition over the join. A column without a source gets its own name qualified
// with R, so RE_NOMBRE becomes R.RE_NOMBRE, while one that has a source, such as E.EN_TABLA, keeps
// it. After this no column has an empty source, so sinNulos would fill nothing if it were given
// such a definition.
TableDef rddJoinReporte(const char *name, std::vector<TableColumn> columnas, const char *orderBy)
{
    TableDef def = tablaDef(name, std::move(columnas), {QStringLiteral("RE_CODIGO")});
    for (TableColumn &c : def.columns) {
        if (c.source.isEmpty()) {
            c.source = QStringLiteral("R.") + c.name;
        }
    }
    def.from = QString::fromLatin1(kRddFromReporte);
    def.orderBy = QString::fromLatin1(orderBy);
    return def;
}

// Read from the joined entity and marked read only, since REPORTE itself stores just the entity's
// code.
TableColumn rddTablaPrincipal()
{
    return columna("RE_TABLA", FieldType::String, 30, false, QStringLiteral("E.EN_TABLA"), true);
}

// The catalogue's rows. US_FAVORITO is the session's user where the report is one of its
// favourites (its first "?" is the user, the second the value given), and US_SUSCRITO where the
// user is subscribed to it (the same two "?" after those).
TableDef rddCatalogo()
{
    // The four "?" sit in the select list, ahead of those in the WHERE, so whoever runs this
    // definition must bind four user numbers first, as escribeCatalogo does. For user 7, a report
    // that is a favourite but has no subscription gives US_FAVORITO 7 and US_SUSCRITO 0. Another
    // column with a "?" needs its value added there too.
    return rddJoinReporte(
        "CATALOGO_REPORTES",
        {columna("RE_CODIGO", FieldType::Integer, 0, true), columna("RE_NOMBRE", FieldType::String, 30, true),
         columna("RE_TITULO", FieldType::String, 100), columna("RE_TIPO", FieldType::SmallInt, 0, true),
         columna("RE_ENTIDAD", FieldType::SmallInt, 0, true), rddTablaPrincipal(),
         columna("RE_CLASIFI", FieldType::Integer, 0, true), columna("RE_FECHA", FieldType::DateTime),
         columna("US_CODIGO", FieldType::Integer), columna("RE_CANDADO", FieldType::Integer),
         columna("RE_REPORTE", FieldType::String, 255), columna("RE_PFILE", FieldType::Integer),
         columna("US_FAVORITO", FieldType::Integer, 0, false,
                 QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM R_FAVORITO F WHERE F.RE_CODIGO = "
                                "R.RE_CODIGO AND F.US_CODIGO = ?) THEN ? ELSE 0 END"),
                 true),
         columna("US_SUSCRITO", FieldType::Integer, 0, false,
                 QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM SUSCRIP S WHERE S.RE_CODIGO = "
                                "R.RE_CODIGO AND S.US_CODIGO = ?) THEN ? ELSE 0 END"),
                 true)},
        "R.RE_NOMBRE");
}

// The first four columns form the key of an item, as agregaTablas declares it: two items of one
// report cannot share type, position and subposition. None has a source, so sinNulos covers the
// text and integer ones.
std::vector<TableColumn> rddColumnasCampo()
{
    return {columna("RE_CODIGO", FieldType::Integer, 0, true),
            columna("CR_TIPO", FieldType::SmallInt, 0, true),
            columna("CR_POSICIO", FieldType::Integer, 0, true),
            columna("CR_SUBPOS", FieldType::Integer, 0, true),
            columna("CR_TABLA", FieldType::SmallInt),
            columna("CR_TITULO", FieldType::String, 30),
            columna("CR_FORMULA", FieldType::String, 255),
            columna("CR_CLASIFI", FieldType::SmallInt),
            columna("CR_TFIELD", FieldType::SmallInt),
            columna("CR_REQUIER", FieldType::String, 255),
            columna("CR_CALC", FieldType::Integer),
            columna("CR_MASCARA", FieldType::String, 255),
            columna("CR_ANCHO", FieldType::Integer),
            columna("CR_OPER", FieldType::Integer),
            columna("CR_BOLD", FieldType::String, 1),
            columna("CR_ITALIC", FieldType::String, 1),
            columna("CR_SUBRAYA", FieldType::String, 1),
            columna("CR_STRIKE", FieldType::String, 1),
            columna("CR_ALINEA", FieldType::Integer),
            columna("CR_SHOW", FieldType::Integer),
            columna("CR_COLOR", FieldType::Integer),
            columna("CR_DESCRIP", FieldType::String, 30)};
}

// Finds a definition by the name under which agregaTablas added it, which may differ from the
// physical table, as with REPORTE_DEF. The result is a reference into the catalogue, so a caller
// that wants to alter a definition must copy it first, as graba does.
const TableDef &rddTabla(const char *name)
{
    return ReporteadorDDModule::catalogo().table(QString::fromLatin1(name));
}

// A report as stored, for the checks of a read or a write.
struct RddReporte
{
    // Stays false when the number has no row. The other members then keep their defaults, which
    // look like a real unlocked report of classification 0, so existe has to be tested before they
    // are used.
    bool existe = false;
    int clasifi = 0;
    int candado = 0;
    int usuario = 0;
    bool confidencial = false;
    QString nombre;
};

// One instance serves the registered operations. Everything that belongs to a request (session,
// company, parameters) arrives in the OperationCall, and no method stores any of it in the object.
class ReportesDDHandlers final
{
public:
    explicit ReportesDDHandlers(ServerStorage &storage)
        : m_storage(storage)
    {}

    // Lists the reports of the classifications the request names, less those the group may not
    // consult. An empty list here gives no rows, whereas getReportes takes an empty list as all
    // classifications.
    void getReportesTodos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QList<int> pedidas = clasificaciones(r, r.text(QLatin1String("sClasificaciones")));
        const bool confidencial = r.boolean(QLatin1String("lVerConfidencial"));
        escribeCatalogo(call, out, legibles(call, pedidas), confidencial, Seleccion::Todos);
    }

    void getReportes(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The request itself says which two codes stand for favourites and subscriptions.
        // iClasifActivo is compared with them to choose between a filter on the user's marks and
        // an ordinary classification.
        const int activa = r.integer(QLatin1String("iClasifActivo"));
        const int favoritos = r.integer(QLatin1String("iFavoritos"));
        const int suscripciones = r.integer(QLatin1String("iSuscripciones"));
        const QString lista = r.text(QLatin1String("sClasificaciones"));
        const bool confidencial = r.boolean(QLatin1String("lverConfidencial"));
        // An empty list is every classification the group may consult.
        QList<int> permitidas =
            legibles(call, lista.trimmed().isEmpty() ? todas(call) : clasificaciones(r, lista));
        // The user's favourites and subscriptions: the reports of those classifications the user
        // marked or is subscribed to.
        if (activa != favoritos && activa != suscripciones) {
            // An ordinary classification cuts the list down to itself or to nothing. With {2, 5}
            // permitted, activa 5 leaves {5}, while activa 9 leaves {}, which condicionLectura
            // turns into a condition that matches no row.
            permitidas = permitidas.contains(activa) ? QList<int>{activa} : QList<int>{};
        }
        // For favourites and subscriptions the whole permitted list is passed on, so a marked
        // report still drops out when the group may no longer consult its classification. If both
        // codes were equal, favourites would win, being tested first.
        escribeCatalogo(call, out, permitidas, confidencial,
                        activa == favoritos       ? Seleccion::Favoritos
                        : activa == suscripciones ? Seleccion::Suscripciones
                                                  : Seleccion::Todos);
    }

    void getLookUpReportes(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const bool confidencial = r.boolean(QLatin1String("lverConfidencial"));
        QStringList where;
        QVariantList valores;
        // LOOKUP_REPORTES has no "?" in its select list, so valores starts empty here, unlike in
        // escribeCatalogo.
        condicionLectura(call, legibles(call, todas(call)), confidencial, where, valores);
        DeltaRequest::writePacket(out, lee(call, rddTabla("LOOKUP_REPORTES"), where, valores));
    }

    void getEditReportes(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iReporte"));
        // The value read is not kept: the CampoRep of the answer is built from the stored items.
        r.variant(QLatin1String("CampoRep"));
        const bool legible = puedeLeer(call, numero);
        out.beginObject().name(QLatin1String("Result"));
        // An unreadable report is asked for as -1, so the answer keeps its shape, two packets with
        // their fields and no rows. The client cannot tell a report it may not see from one that
        // does not exist.
        DeltaRequest::writePacket(out, leeReporte(call, rddTabla("EDIT_REPORTE"), legible ? numero : -1));
        out.name(QLatin1String("CampoRep"));
        DeltaRequest::writePacket(out, leeReporte(call, rddTabla("CAMPOREP"), legible ? numero : -1));
        out.endObject();
    }

    void campoRepFiltros(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("Reporte"));
        // Gives the items alone, as a bare packet without the enclosing object of getEditReportes,
        // with the same -1 for a report that is missing or unreadable.
        DeltaRequest::writePacket(
            out, leeReporte(call, rddTabla("CAMPOREP"), puedeLeer(call, numero) ? numero : -1));
    }

    // 1 when the report is (now) one of the session user's favourites, 0 when the user may not read
    // it or it does not exist.
    void agregaFavoritos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iReporte"));
        int resultado = 0;
        if (puedeLeer(call, numero)) {
            const QSqlDatabase db = m_storage.empresa(call.empresa);
            SqlTransaction transaction(db);
            // Marking a report twice is not an error. When the pair of report and user is already
            // there the insert is skipped, which keeps the two-column key of R_FAVORITO from being
            // violated, and the answer is still 1.
            if (sqlScalar(
                    db,
                    QStringLiteral("SELECT COUNT(*) FROM R_FAVORITO WHERE RE_CODIGO = ? AND US_CODIGO = ?"),
                    {numero, usuario(call)})
                    .toInt() == 0) {
                sqlExec(db, QStringLiteral("INSERT INTO R_FAVORITO (RE_CODIGO, US_CODIGO) VALUES (?, ?)"),
                        {numero, usuario(call)});
            }
            transaction.commit();
            resultado = 1;
        }
        out.beginObject().name(QLatin1String("Result")).number(resultado).endObject();
    }

    void borraFavoritos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iReporte"));
        // No read check is needed to unmark: the condition on US_CODIGO confines the delete to the
        // caller's own mark. A user can thus drop a favourite that has since become unreadable,
        // and a mark that is not there simply deletes nothing.
        sqlExec(m_storage.empresa(call.empresa),
                QStringLiteral("DELETE FROM R_FAVORITO WHERE RE_CODIGO = ? AND US_CODIGO = ?"),
                {numero, usuario(call)});
        oleVariantToJson(out, OleVariant::null());
    }

    void borraReporte(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int numero = r.integer(QLatin1String("iReporte"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        const RddReporte guardado = reporte(db, numero);
        // A report the user may not read gets the same message as a missing one, so its existence
        // is not disclosed. Only for a readable report does exigeCambio go on to explain which
        // right or lock is in the way.
        if (!guardado.existe || !veReporte(call, guardado)) {
            throw Error(QStringLiteral("El reporte #%1 no existe").arg(numero));
        }
        exigeCambio(call, guardado, DerechoBaja, QStringLiteral("borrar"));
        borraDefinicion(db, numero);
        transaction.commit();
        oleVariantToJson(out, OleVariant::null());
    }

    void grabaReporte(OperationCall &call, JsonWriter &out)
    {
        // The last argument makes graba replace the stored items when the items delta brings new
        // rows only.
        graba(call, out, QLatin1String("oDelta"), QLatin1String("oCampoRep"), false);
    }

    void grabaPoliza(OperationCall &call, JsonWriter &out)
    {
        // Differs from grabaReporte in the member names and in the flag: here new items are added
        // beside the stored ones, and one that repeats a stored key makes the save fail.
        graba(call, out, QLatin1String("Delta"), QLatin1String("CampoRep"), true);
    }

private:
    // Without a session the user is 0, and esAdministrador, veConfidencial and derechoClasifi
    // likewise test the session before they dereference it.
    static int usuario(const OperationCall &call) { return call.session ? call.session->usuario : 0; }

    static bool esAdministrador(const OperationCall &call)
    {
        return call.session && call.session->grupo == RightsTable::kGrupoAdministradores;
    }

    bool veConfidencial(const OperationCall &call) const
    {
        RightsTable rights(m_storage);
        return call.session && rights.tieneDerecho(call.session->grupo, call.empresa,
                                                   kRddDerechoVerConfidencial, DerechoConsulta);
    }

    // The group's mask of every classification that has one; the administrators hold every bit.
    int derechoClasifi(const OperationCall &call, int clasifi)
    {
        // Administrators are answered before the table is read, so they hold the bits even for a
        // classification with no row in R_ACC_CLAS or one that does not exist.
        if (esAdministrador(call)) {
            return kRddTodosLosBits;
        }
        if (!call.session) {
            return 0;
        }
        // The aggregate always returns one row, and COALESCE turns "no mask for this group and
        // classification" into 0. A classification never assigned to the group therefore fails
        // every bit test.
        return sqlScalar(m_storage.empresa(call.empresa),
                         QStringLiteral(
                             "SELECT COALESCE(MAX(RA_DERECHO), 0) FROM R_ACC_CLAS WHERE GR_CODIGO = ? AND "
                             "RC_CODIGO = ?"),
                         {call.session->grupo, clasifi})
            .toInt();
    }

    // Every code in R_CLASIFI, without regard to rights; callers pass the result through legibles
    // before using it.
    QList<int> todas(const OperationCall &call)
    {
        QList<int> codigos;
        QSqlQuery q =
            sqlExec(m_storage.empresa(call.empresa), QStringLiteral("SELECT RC_CODIGO FROM R_CLASIFI"));
        while (q.next()) {
            codigos.append(q.value(0).toInt());
        }
        return codigos;
    }

    // The codes of a comma list; anything but whole numbers is refused.
    static QList<int> clasificaciones(const RequestReader &r, const QString &lista)
    {
        QList<int> codigos;
        // Empty pieces are skipped and repeats dropped, so "3,,5, 3" gives {3, 5}. A piece made
        // only of spaces is not empty to split; it trims to nothing, fails the conversion and
        // raises the error, as does "3,x".
        for (const QString &pieza : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int codigo = pieza.trimmed().toInt(&ok);
            if (!ok) {
                throw Error(QString::fromUtf8("%1: la lista de clasificaciones no es una lista de números")
                                .arg(r.operationName()));
            }
            if (!codigos.contains(codigo)) {
                codigos.append(codigo);
            }
        }
        return codigos;
    }

    // The classifications of the list that the group may consult.
    QList<int> legibles(const OperationCall &call, const QList<int> &pedidas)
    {
        // Keeps the order of the request. Except for administrators, each code costs one query on
        // R_ACC_CLAS.
        QList<int> permitidas;
        for (const int c : pedidas) {
            if ((derechoClasifi(call, c) & DerechoConsulta) != 0) {
                permitidas.append(c);
            }
        }
        return permitidas;
    }

    // Adds conditions to where and, in step, their values to valores. Values bind by position, so
    // what valores already holds must belong to "?" that come earlier in the statement. For {2, 5}
    // it adds "(R.RE_CLASIFI IN (?, ?))" and the values 2 and 5. The conditions use the alias R
    // and so fit only definitions built on the join.
    void condicionLectura(const OperationCall &call, const QList<int> &permitidas, bool confidencial,
                          QStringList &where, QVariantList &valores) const
    {
        // "IN ()" is not valid SQL, and leaving the condition out would show every report, so an
        // empty list becomes a condition that is always false.
        if (permitidas.isEmpty()) {
            where.append(QStringLiteral("(1 = 0)"));
        } else {
            QStringList marcas;
            for (const int c : permitidas) {
                marcas.append(QStringLiteral("?"));
                valores.append(c);
            }
            where.append(QStringLiteral("(R.RE_CLASIFI IN (%1))").arg(marcas.join(QStringLiteral(", "))));
        }
        // Confidential reports appear only if the client asks for them and the group holds the
        // right. Asking without the right raises no error; it just leaves them out.
        if (!(confidencial && veConfidencial(call))) {
            where.append(QStringLiteral("(R.RE_CONFIDE = 'N')"));
        }
    }

    enum class Seleccion { Todos, Favoritos, Suscripciones };

    void escribeCatalogo(const OperationCall &call, JsonWriter &out, const QList<int> &permitidas,
                         bool confidencial, Seleccion seleccion)
    {
        QStringList where;
        // These four belong to the US_FAVORITO and US_SUSCRITO expressions, two each, and must
        // come before the values of the WHERE. For user 7, classifications {2, 5} and favourites,
        // the complete list is 7, 7, 7, 7, 2, 5, 7.
        QVariantList valores{usuario(call), usuario(call), usuario(call), usuario(call)};
        condicionLectura(call, permitidas, confidencial, where, valores);
        if (seleccion == Seleccion::Favoritos) {
            where.append(
                QStringLiteral("(EXISTS (SELECT 1 FROM R_FAVORITO G WHERE G.RE_CODIGO = R.RE_CODIGO AND "
                               "G.US_CODIGO = ?))"));
            valores.append(usuario(call));
        } else if (seleccion == Seleccion::Suscripciones) {
            where.append(
                QStringLiteral("(EXISTS (SELECT 1 FROM SUSCRIP G WHERE G.RE_CODIGO = R.RE_CODIGO AND "
                               "G.US_CODIGO = ?))"));
            valores.append(usuario(call));
        }
        DeltaRequest::writePacket(out, lee(call, rddTabla("CATALOGO_REPORTES"), where, valores));
    }

    // The rows of a definition (its header or its items) of one report; none for -1.
    QByteArray leeReporte(const OperationCall &call, const TableDef &def, int numero)
    {
        // A definition with its own FROM reads REPORTE under the alias R, where the key has to be
        // qualified. CAMPOREP has no FROM, is read under its own name and knows no such alias.
        const QString columna =
            def.from.isEmpty() ? QStringLiteral("RE_CODIGO") : QStringLiteral("R.RE_CODIGO");
        return lee(call, def, {QStringLiteral("(%1 = ?)").arg(columna)}, {numero});
    }

    // Reads the rows of a definition into a packet. The order of def.columns governs everything:
    // the packet's fields, the select list and the columns handed to SqlRowReader all follow it.
    // The entries of where are joined with AND, so one that contains an OR must bring its own
    // parentheses.
    QByteArray lee(const OperationCall &call, const TableDef &def, const QStringList &where,
                   const QVariantList &valores)
    {
        std::vector<FieldDef> fields;
        QStringList select;
        for (const TableColumn &c : def.columns) {
            fields.push_back({c.name, c.type, c.size, c.required, c.readOnly});
            // The alias gives each expression the column's name in the result, so E.EN_TABLA
            // arrives as RE_TABLA.
            select.append(def.sourceOf(c) + QStringLiteral(" AS ") + c.name);
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(select.join(QStringLiteral(", ")), def.from.isEmpty() ? def.name : def.from);
        if (!where.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }
        // A definition without an order of its own is sorted by its key, so the ORDER BY is never
        // left empty as long as the definition has a key.
        sql += QStringLiteral(" ORDER BY ") +
               (def.orderBy.isEmpty() ? def.key.join(QStringLiteral(", ")) : def.orderBy);
        std::vector<int> key;
        for (const int k : def.keyPositions()) {
            key.push_back(k);
        }
        DataPacketWriter writer(std::move(fields), std::move(key));
        SqlRowReader::read(m_storage.empresa(call.empresa), sql, valores, def.columns, writer);
        return writer.packet();
    }

    static RddReporte reporte(const QSqlDatabase &db, int numero)
    {
        RddReporte r;
        QSqlQuery q =
            sqlExec(db,
                    QStringLiteral("SELECT RE_CLASIFI, RE_CANDADO, US_CODIGO, RE_CONFIDE, RE_NOMBRE FROM "
                                   "REPORTE WHERE RE_CODIGO = ?"),
                    {numero});
        // No row leaves the defaults, with existe false. Callers turn that into their own answer:
        // an error for writes, an empty result for reads.
        if (q.next()) {
            r.existe = true;
            r.clasifi = q.value(0).toInt();
            r.candado = q.value(1).toInt();
            r.usuario = q.value(2).toInt();
            r.confidencial = q.value(3).toString() == QLatin1String("S");
            r.nombre = q.value(4).toString();
        }
        return r;
    }

    // The classification's consult bit is always required. The confidentiality right is looked up
    // only for a confidential report, because the second test stops early for the others.
    bool veReporte(const OperationCall &call, const RddReporte &r)
    {
        return (derechoClasifi(call, r.clasifi) & DerechoConsulta) != 0 &&
               (!r.confidencial || veConfidencial(call));
    }

    bool puedeLeer(const OperationCall &call, int numero)
    {
        const RddReporte r = reporte(m_storage.empresa(call.empresa), numero);
        return r.existe && veReporte(call, r);
    }

    // The bit on the report's classification and the author lock; the report is readable.
    void exigeCambio(const OperationCall &call, const RddReporte &r, int bit, const QString &accion)
    {
        // The bit is tested on the classification the report has in the table, not on the one a
        // delta proposes; exigeClasifiDestino handles that one.
        if ((derechoClasifi(call, r.clasifi) & bit) == 0) {
            throw Error(QString::fromUtf8("No tiene derecho a %1 reportes de la clasificación #%2")
                            .arg(accion)
                            .arg(r.clasifi));
        }
        // A non-zero RE_CANDADO reserves changes to the user in US_CODIGO. With candado 1 and
        // author 4, user 4 passes, user 9 is refused even with the right on the classification,
        // and an administrator passes.
        if (r.candado != 0 && r.usuario != usuario(call) && !esAdministrador(call)) {
            throw Error(QString::fromUtf8("El reporte \"%1\" sólo lo puede cambiar su autor").arg(r.nombre));
        }
    }

    void exigeClasifiDestino(const OperationCall &call, int clasifi, int bit)
    {
        // Tested before the rights, so administrators are refused too: their full mask would let
        // them through the test below.
        if (clasifi == ReportesDD::kClasifiFavoritos || clasifi == ReportesDD::kClasifiSuscripciones) {
            throw Error(
                QString::fromUtf8("Un reporte no se puede guardar en la clasificación #%1").arg(clasifi));
        }
        if ((derechoClasifi(call, clasifi) & bit) == 0) {
            throw Error(QString::fromUtf8("No tiene derecho a guardar reportes en la clasificación #%1")
                            .arg(clasifi));
        }
    }

    // What hangs on a report: its items, favourites and subscriptions (a later report given the
    // same number starts without any).
    static void borraDependientes(const QSqlDatabase &db, int numero)
    {
        // A table name cannot be bound as a parameter, so it is put into the text from this fixed
        // list, while the number is bound. The caller supplies the transaction that keeps the
        // three deletes together.
        for (const char *tabla : {"CAMPOREP", "R_FAVORITO", "SUSCRIP"}) {
            sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE RE_CODIGO = ?").arg(QLatin1String(tabla)),
                    {numero});
        }
    }

    static void borraDefinicion(const QSqlDatabase &db, int numero)
    {
        // Dependents go before the header, so at no point do rows refer to a report already
        // deleted.
        borraDependientes(db, numero);
        sqlExec(db, QStringLiteral("DELETE FROM REPORTE WHERE RE_CODIGO = ?"), {numero});
    }

    static int entero(const PacketContent &delta, int campo, ColumnStore::Slot s)
    {
        // Reads the cell of exactly this slot, and a cell without a value counts as 0. For a
        // modified row, revisaEncabezado therefore points it at the slot that holds the old
        // values.
        return int(enteroDelPaquete(delta, campo, s).value_or(0));
    }

    static int enteroFinal(const PacketContent &delta, int campo, ColumnStore::Slot s)
    {
        // A negative index means the packet lacks the field, and that counts as 0 instead of
        // reading a column that is not there.
        return campo < 0 ? 0 : valorFinalDelPaquete(delta, campo, s).toInt();
    }

    static void ponEntero(PacketContent &delta, int campo, ColumnStore::Slot s, int valor,
                          const QString &operacion)
    {
        // The kind is checked before the cell is touched, because the field layout comes from the
        // client and setInt32 needs an integer column.
        if (campo < 0 || delta.rows.kind(campo) != StorageKind::Int32) {
            throw Error(QStringLiteral("%1: el número del reporte no es un entero").arg(operacion));
        }
        delta.rows.setInt32(campo, s, valor);
        if (!delta.unchanged.empty()) {
            // The flags form one flat array, row after row: with 22 fields, slot 2 and field 3
            // give 2 * 22 + 3 = 47. The flag is cleared because the cell now holds a value that
            // must count as changed. Packets without flags leave the array empty.
            delta.unchanged[std::size_t(s) * delta.fields.size() + std::size_t(campo)] = false;
        }
    }

    // A definition stores no nulls: an empty text of the client ('' in the table) or a number it left
    // unset (0) of a new or changed row is written as its column's default.
    static void sinNulos(PacketContent &delta, const TableDef &def)
    {
        std::vector<int> campos;
        for (std::size_t f = 0; f < delta.fields.size(); ++f) {
            // Only fields the definition knows and stores itself take part; those with a source,
            // such as EN_TABLA, belong to another table. Other storage kinds, a date for instance,
            // are left out and may stay null.
            const int c = def.column(delta.fields[f].name);
            const StorageKind kind = delta.rows.kind(int(f));
            if (c >= 0 && def.columns[std::size_t(c)].source.isEmpty() &&
                (kind == StorageKind::Text || kind == StorageKind::Int32)) {
                campos.push_back(int(f));
            }
        }
        // A text cell is rewritten only at the end of a store: the rows are copied one by one.
        ColumnStore filas = delta.rows.compacted({});
        // Every slot is copied, including those that need no filling, because status and the
        // unchanged flags are indexed by slot and must still match the new store.
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            const ColumnStore::Slot nueva = filas.appendSlotFrom(delta.rows, s);
            const DeltaStatus status = delta.status[s];
            if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                continue;
            }
            for (const int f : campos) {
                // A null in a modified row can mean "cleared" or "not touched". Only a cleared
                // cell is filled: an emptied RE_TITULO becomes '', while a RE_COPIAS flagged as
                // unchanged stays null here, so that a 0 does not replace the stored number.
                if (!filas.isNull(f, nueva) || delta.isUnchanged(s, f)) {
                    continue;
                }
                if (filas.kind(f) == StorageKind::Text) {
                    filas.setBytes(f, nueva, std::string_view());
                } else {
                    filas.setInt32(f, nueva, 0);
                }
            }
        }
        // The swap waits until the loop ends, since each appended row is copied out of the old
        // store.
        delta.rows = std::move(filas);
    }

    // The template of a report (RE_REPORTE) is a plain file name of the templates folder: no folder,
    // drive or "..". A quick print keeps its printer's port there, which is no file name.
    static void exigePlantillaSimple(const OperationCall &call, const PacketContent &encabezado,
                                     ColumnStore::Slot s)
    {
        constexpr int kTipoImpresionRapida = 5;
        const int fPlantilla = campoDelPaquete(encabezado, "RE_REPORTE");
        // With no RE_REPORTE in the packet there is nothing to check. If RE_TIPO is missing,
        // enteroFinal gives 0, which is not the exempt type, so the name is checked.
        if (fPlantilla < 0 ||
            enteroFinal(encabezado, campoDelPaquete(encabezado, "RE_TIPO"), s) == kTipoImpresionRapida) {
            return;
        }
        const QString plantilla = valorFinalDelPaquete(encabezado, fPlantilla, s).toString().trimmed();
        // A blank template is accepted as "none", although esNombreDePlantilla itself refuses an
        // empty name.
        if (!plantilla.isEmpty() && !ReportesDD::esNombreDePlantilla(plantilla)) {
            throw Error(
                QString::fromUtf8("%1: la plantilla «%2» no es válida: debe ser un nombre de archivo de la "
                                  "carpeta de plantillas, sin carpeta ni unidad")
                    .arg(call.operationName, plantilla.left(100)));
        }
    }

    // The header's rows checked against the rights and the lock; a new one numbered. Answers the
    // report's number (the request's when the header brings no row).
    int revisaEncabezado(const OperationCall &call, const QSqlDatabase &db, PacketContent &encabezado,
                         int numero)
    {
        // A save may bring items only. The request's number then stands, and grabaCampos does the
        // checks on rights and lock.
        if (encabezado.fields.empty() || encabezado.status.empty()) {
            return numero;
        }
        const int fCodigo = campoDelPaquete(encabezado, "RE_CODIGO");
        const int fClasifi = campoDelPaquete(encabezado, "RE_CLASIFI");
        if (fCodigo < 0 || fClasifi < 0) {
            throw Error(
                QStringLiteral("%1: el encabezado no trae RE_CODIGO y RE_CLASIFI").arg(call.operationName));
        }
        int filas = 0;
        for (ColumnStore::Slot s = 0; s < encabezado.rows.slotCount(); ++s) {
            const DeltaStatus status = encabezado.status[s];
            if (status == DeltaStatus::Original) {
                continue;
            }
            // Original rows are skipped above, since they only carry the old values of the change
            // that follows. A second change is refused because a single number is returned and the
            // items can belong to one report only.
            if (++filas > 1) {
                throw Error(QStringLiteral("%1: se graba un reporte a la vez").arg(call.operationName));
            }
            if (status == DeltaStatus::Inserted || status == DeltaStatus::Modified) {
                exigePlantillaSimple(call, encabezado, s);
            }
            if (status == DeltaStatus::Inserted) {
                exigeClasifiDestino(call, entero(encabezado, fClasifi, s), DerechoAlta);
                // The client's own number for a new report is ignored. An empty table gives 0 + 1
                // = 1, a highest number of 41 gives 42. The items receive the same number later in
                // grabaCampos.
                numero = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(RE_CODIGO), 0) + 1 FROM REPORTE"))
                             .toInt();
                ponEntero(encabezado, fCodigo, s, numero, call.operationName);
                continue;
            }
            // A modified row is preceded by the slot with its old values, so the number is taken
            // from there: with the change in slot 1, slot 0 is read. A deleted row carries its own
            // old values.
            const ColumnStore::Slot original = status == DeltaStatus::Modified && s > 0 ? s - 1 : s;
            numero = entero(encabezado, fCodigo, original);
            const RddReporte guardado = reporte(db, numero);
            if (!guardado.existe || !veReporte(call, guardado)) {
                throw Error(QStringLiteral("El reporte #%1 no existe").arg(numero));
            }
            if (status == DeltaStatus::Deleted) {
                exigeCambio(call, guardado, DerechoBaja, QStringLiteral("borrar"));
                // Only the dependents are removed here; the header row itself is deleted when
                // graba applies the delta.
                borraDependientes(db, numero);
                continue;
            }
            exigeCambio(call, guardado, DerechoModifica, QStringLiteral("modificar"));
            // Items, favourites and subscriptions refer to the report by number and would be left
            // behind by a change of it.
            if (enteroFinal(encabezado, fCodigo, s) != numero) {
                throw Error(QStringLiteral("%1: el número de un reporte no cambia").arg(call.operationName));
            }
            // Compared with the stored classification, not with the old value in the packet.
            // Moving a report from 3 to 8 thus takes the modify bit on both: on 3 through
            // exigeCambio, on 8 here.
            const int destino = enteroFinal(encabezado, fClasifi, s);
            if (destino != guardado.clasifi) {
                exigeClasifiDestino(call, destino, DerechoModifica);
            }
        }
        return numero;
    }

    // The items of the report numero: a delta of new rows only replaces them all; one that changes
    // or deletes rows is applied to the report's own rows.
    void grabaCampos(const OperationCall &call, const QSqlDatabase &db, PacketContent &campos, int numero,
                     bool reemplaza, const DeltaOptions &options)
    {
        // An empty delta leaves the stored items as they are; it does not mean "delete them all".
        if (campos.fields.empty() || campos.status.empty()) {
            return;
        }
        // Read again after the header was written on the same connection, so a report just
        // inserted is found and a changed classification counts with its new value. As the modify
        // bit is required here, a new report that brings items needs it besides the add bit. If
        // the header was deleted, items in the same request end in this error.
        const RddReporte guardado = reporte(db, numero);
        if (!guardado.existe || !veReporte(call, guardado)) {
            throw Error(QStringLiteral("El reporte #%1 no existe").arg(numero));
        }
        exigeCambio(call, guardado, DerechoModifica, QStringLiteral("modificar"));
        const int fCodigo = campoDelPaquete(campos, "RE_CODIGO");
        if (fCodigo < 0) {
            throw Error(QStringLiteral("%1: los campos no traen RE_CODIGO").arg(call.operationName));
        }
        // Stays true as long as no row refers to a stored item. It decides whether the delta is a
        // complete new set or a list of edits.
        bool soloNuevos = true;
        for (ColumnStore::Slot s = 0; s < campos.rows.slotCount(); ++s) {
            switch (campos.status[s]) {
            case DeltaStatus::Inserted:
                // The client cannot know the number of a report being created, so whatever it sent
                // is overwritten.
                ponEntero(campos, fCodigo, s, numero, call.operationName);
                break;
            case DeltaStatus::Original:
            case DeltaStatus::Deleted:
                soloNuevos = false;
                // Old and deleted rows are checked by their stored cell, modified ones by their
                // final value. Together this stops a delta for report 12 from changing items of
                // report 15 or moving an item there.
                if (entero(campos, fCodigo, s) != numero) {
                    throw Error(QStringLiteral("%1: los campos son de otro reporte").arg(call.operationName));
                }
                break;
            case DeltaStatus::Modified:
                soloNuevos = false;
                if (enteroFinal(campos, fCodigo, s) != numero) {
                    throw Error(QStringLiteral("%1: los campos son de otro reporte").arg(call.operationName));
                }
                break;
            case DeltaStatus::Unchanged:
                break;
            }
        }
        sinNulos(campos, rddTabla("CAMPOREP"));
        // The old items must go before the new ones are written, or equal keys would collide.
        // Three new rows against twelve stored ones leave three, but if one of the rows is a
        // modification nothing is cleared and the delta is applied row by row.
        if (reemplaza && soloNuevos) {
            sqlExec(db, QStringLiteral("DELETE FROM CAMPOREP WHERE RE_CODIGO = ?"), {numero});
        }
        const DeltaResult resultado =
            DeltaRequest::apply(db, ReporteadorDDModule::catalogo(), rddTabla("CAMPOREP"), campos, options);
        // One rejected item fails the whole save: the exception leaves graba before its commit, so
        // the header written moments earlier is not committed either.
        if (resultado.errorCount > 0) {
            throw Error(QString::fromUtf8("Los campos del reporte #%1 no se grabaron: se repite el tipo y la "
                                          "posición de alguno")
                            .arg(numero));
        }
    }

    // The common path of both save operations. Its order matters: the header is numbered before
    // the duplicate check, which excludes the report by that number, and written before its items,
    // whose checks read it back from the table.
    void graba(OperationCall &call, JsonWriter &out, QLatin1String miembroEncabezado,
               QLatin1String miembroCampos, bool poliza)
    {
        const RequestReader r(call.request, call.operationName);
        PacketContent encabezado = DeltaRequest::delta(r, miembroEncabezado);
        PacketContent campos = DeltaRequest::delta(r, miembroCampos);
        r.integer(QLatin1String("ErrorCount"));
        int numero = r.integer(QLatin1String("iReporte"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        // The transaction opened on the next line covers header and items together, so applying a
        // delta must not be treated as a unit of its own.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        // From here on numero is the report actually affected: the new number for an insert, the
        // stored one for a change, or the request's when no header row came.
        numero = revisaEncabezado(call, db, encabezado, numero);
        DeltaRequest::marcaUsuario(encabezado, usuario(call));
        sinNulos(encabezado, rddTabla("REPORTE_DEF"));
        const int fCodigo = campoDelPaquete(encabezado, "RE_CODIGO");
        const int fNombre = campoDelPaquete(encabezado, "RE_NOMBRE");
        // The write goes to the table itself, under whose name the statements and messages go.
        TableDef tabla = rddTabla("REPORTE_DEF");
        // This is a copy, so renaming it leaves the shared catalogue entry untouched.
        tabla.name = tabla.tablaBase();
        const DeltaResult resultado = DeltaRequest::applyExcept(
            encabezado,
            [&](ColumnStore::Slot s) -> QString {
                // A deleted row, or a packet without RE_NOMBRE, brings no name that could clash.
                // An empty text means there is no objection to the row.
                if (fNombre < 0 || encabezado.status[s] == DeltaStatus::Deleted) {
                    return QString();
                }
                const QString nombre = valorFinalDelPaquete(encabezado, fNombre, s).toString();
                // The comparison ignores case and leaves out the report itself. Renaming report 12
                // to "Ventas" is rejected if report 30 is called "VENTAS", but changing only the
                // case of its own name is allowed.
                if (sqlScalar(
                        db,
                        QStringLiteral("SELECT COUNT(*) FROM REPORTE WHERE UPPER(RE_NOMBRE) = UPPER(?) AND "
                                       "RE_CODIGO <> ?"),
                        {nombre, enteroFinal(encabezado, fCodigo, s)})
                        .toInt() > 0) {
                    // Takes the form of SQL Server's own duplicate-key error, although no
                    // statement has failed: the clash was found by the count above.
                    return QStringLiteral(
                               "Cannot insert duplicate key row in object 'dbo.REPORTE' with unique "
                               "index 'XAK1REPORTE'. The duplicate key value is (%1).")
                        .arg(nombre);
                }
                return QString();
            },
            [&](const PacketContent &parte) {
                return DeltaRequest::apply(db, ReporteadorDDModule::catalogo(), tabla, parte, options);
            });
        // Items are written only once the header has gone through without errors, and this is the
        // only branch that commits.
        if (resultado.errorCount == 0) {
            grabaCampos(call, db, campos, numero, !poliza, options);
            transaction.commit();
        } else {
            // Nothing was committed, so a number allotted to a new report does not exist. The
            // answer returns the number the client sent, with the row errors in Result.
            numero = r.integer(QLatin1String("iReporte"));
        }
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(resultado.errorCount);
        out.name(QLatin1String("iReporte")).number(numero);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, resultado);
        out.endObject();
    }

    // Not owned. The handlers live as long as the registered operations, so the storage has to
    // outlive them.
    ServerStorage &m_storage;
};

} // namespace

void ReportesDD::agregaTablas(TableCatalog &catalog)
{
    // The header as it is written (RE_CONFIDE is the server's), and as the editors read it, with the
    // main table's name.
    std::vector<TableColumn> edicion = rddColumnasEncabezado();
    // These read-only columns go into the write definition as well, so the packet a client read
    // through EDIT_REPORTE has its fields known when it comes back. Their source marks them as not
    // belonging to REPORTE.
    edicion.push_back(rddTablaPrincipal());
    edicion.push_back(columna("EN_TABLA", FieldType::String, 30, false, QStringLiteral("E.EN_TABLA"), true));
    edicion.push_back(columna("EN_NIVEL0", FieldType::String, 1, false, QStringLiteral("E.EN_NIVEL0"), true));
    TableDef escritura = tablaDef("REPORTE_DEF", edicion, {QStringLiteral("RE_CODIGO")});
    // The catalogue name differs from the physical table: REPORTE_DEF is the key for rddTabla,
    // REPORTE is where the rows go.
    escritura.tabla = QStringLiteral("REPORTE");
    catalog.add(escritura);
    // The column list is moved away here, so it must come after the write definition has taken its
    // copy.
    catalog.add(rddJoinReporte("EDIT_REPORTE", std::move(edicion), "R.RE_CODIGO"));
    catalog.add(rddCatalogo());
    // With the report's condition formula and its filter, which the journal process takes.
    TableDef lookup = rddJoinReporte(
        "LOOKUP_REPORTES",
        {columna("RE_CODIGO", FieldType::Integer, 0, true), columna("RE_NOMBRE", FieldType::String, 30, true),
         columna("RE_TIPO", FieldType::SmallInt, 0, true),
         columna("RE_ENTIDAD", FieldType::SmallInt, 0, true), rddTablaPrincipal(),
         columna("RE_CLASIFI", FieldType::Integer, 0, true), columna("QU_CODIGO", FieldType::String, 8),
         columna("QU_FILTRO", FieldType::String, 255, false, QStringLiteral("COALESCE(Q.QU_FILTRO, '')"),
                 true),
         columna("RE_FILTRO", FieldType::String, 255)},
        "R.RE_NOMBRE");
    // Replaces the FROM set by rddJoinReporte with one that also joins QUERYS, which the QU_FILTRO
    // column needs. A report without a condition still appears, with '' as its QU_FILTRO.
    lookup.from = QString::fromLatin1(kRddFromReporte) +
                  QStringLiteral(" LEFT JOIN QUERYS Q ON Q.QU_CODIGO = R.QU_CODIGO");
    catalog.add(lookup);
    TableDef campos = tablaDef("CAMPOREP", rddColumnasCampo(),
                               {QStringLiteral("RE_CODIGO"), QStringLiteral("CR_TIPO"),
                                QStringLiteral("CR_POSICIO"), QStringLiteral("CR_SUBPOS")});
    // RE_CODIGO is part of the key but not of the order, since items are read for one report at a
    // time.
    campos.orderBy = QStringLiteral("CR_TIPO, CR_POSICIO, CR_SUBPOS");
    catalog.add(campos);
    catalog.add(tablaDef("R_FAVORITO",
                         {columna("RE_CODIGO", FieldType::Integer, 0, true),
                          columna("US_CODIGO", FieldType::Integer, 0, true)},
                         {QStringLiteral("RE_CODIGO"), QStringLiteral("US_CODIGO")}));
}

void ReportesDD::agregaOperaciones(ModuleTable &table, ServerStorage &storage)
{
    // Each registered function holds a copy of this shared pointer, so the handler object lives
    // until the last of them is gone, well after this method has returned.
    const auto handlers = std::make_shared<ReportesDDHandlers>(storage);
    using H = ReportesDDHandlers;
    // Wraps a member function in a callable for the module's table. Every operation added this way
    // is registered as requiring a session.
    const auto add = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    // These names are the ones requests use. The parameter names read inside each handler belong
    // to the same contract, down to their case: lVerConfidencial here, lverConfidencial in the
    // next two.
    add("GetReportesTodos", &H::getReportesTodos);
    add("GetReportes", &H::getReportes);
    add("GetLookUpReportes", &H::getLookUpReportes);
    add("GetEditReportes", &H::getEditReportes);
    add("CampoRepFiltros", &H::campoRepFiltros);
    add("AgregaFavoritos", &H::agregaFavoritos);
    add("BorraFavoritos", &H::borraFavoritos);
    add("BorraReporte", &H::borraReporte);
    add("GrabaReporte", &H::grabaReporte);
    add("GrabaPoliza", &H::grabaPoliza);
}

// Accepts a bare file name, judged after trimming. "ventas.rpt" passes; "sub/ventas.rpt",
// "..\ventas.rpt" and "C:ventas.rpt" fail on their separator or colon.
bool ReportesDD::esNombreDePlantilla(const QString &nombre)
{
    const QString n = nombre.trimmed();
    // "." and ".." contain no forbidden character and would pass the loop below, yet they name
    // folders, so they are refused here. A name that merely starts with dots, such as "..a", is
    // accepted.
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : n) {
        // Both slashes are refused whatever the platform, the colon rules out drive prefixes, and
        // codes below 0x20 are control characters.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

} // namespace cardo
