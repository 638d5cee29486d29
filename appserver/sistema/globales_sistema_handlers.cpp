/*
 * Serves the operations on devices, additional fields, and the kiosk's globals, carousels and
 * PINs. Two handler classes hold the methods, and two registration functions pair each operation's
 * name with a right, a mask and a method. A call reads its arguments through RequestReader, works
 * on the system or the company database, and writes its answer as JSON. The table catalogs
 * describe the columns and keys that the generic reads and delta saves follow. Saves that touch
 * several tables or rows with their own SQL share one transaction, so an exception before the
 * commit leaves it uncommitted. The handlers keep references to the storage and the rights table,
 * which must outlive the registered operations.
 */
#include "appserver/sistema/globales_sistema_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/shell_tools.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The kiosk's global value of its root address.
constexpr int kGsRaizKiosco = 52;

// Describes the tables of the system database: devices, their assignment to companies, carousels
// and their pages. A device is identified by name and type together, so the same DI_NOMBRE may
// appear under two values of DI_TIPO.
TableCatalog gsCreaCatalogoSistema()
{
    TableCatalog catalog;
    TableDef disposit;
    disposit.name = QStringLiteral("DISPOSIT");
    disposit.columns = {
        columna("DI_NOMBRE", FieldType::String, 30, true),  columna("DI_TIPO", FieldType::SmallInt, 0, true),
        columna("DI_DESCRIP", FieldType::String, 60, true), columna("DI_IP", FieldType::String, 50),
        columna("STATUS", FieldType::SmallInt, 0, true),    columna("DI_NOTA", FieldType::Memo)};
    disposit.key = QStringList{QStringLiteral("DI_NOMBRE"), QStringLiteral("DI_TIPO")};
    catalog.add(std::move(disposit));

    TableDef disxcom;
    disxcom.name = QStringLiteral("DISXCOM");
    disxcom.columns = {columna("CM_CODIGO", FieldType::String, 10, true),
                       columna("DI_NOMBRE", FieldType::String, 30, true),
                       columna("DI_TIPO", FieldType::SmallInt, 0, true)};
    // The company is part of the key, so one device can be assigned to several companies, once to
    // each.
    disxcom.key =
        QStringList{QStringLiteral("CM_CODIGO"), QStringLiteral("DI_NOMBRE"), QStringLiteral("DI_TIPO")};
    // The two column lists pair up by position, so they must keep the same order. CM_CODIGO stays
    // out because a device row carries no company.
    disxcom.references = {{QStringLiteral("FK_DISXCOM_DISPOSIT"),
                           QStringList{QStringLiteral("DI_NOMBRE"), QStringLiteral("DI_TIPO")},
                           QStringLiteral("DISPOSIT"),
                           QStringList{QStringLiteral("DI_NOMBRE"), QStringLiteral("DI_TIPO")}}};
    catalog.add(std::move(disxcom));

    TableDef kshow;
    kshow.name = QStringLiteral("KSHOW");
    kshow.columns = {
        columna("KW_CODIGO", FieldType::String, 10, true), columna("KW_NOMBRE", FieldType::String, 50, true),
        columna("CM_CODIGO", FieldType::String, 10), columna("KW_TIM_DAT", FieldType::Integer, 0, true),
        columna("KW_GET_NIP", FieldType::String, 1, true)};
    kshow.key = QStringList{QStringLiteral("KW_CODIGO")};
    catalog.add(std::move(kshow));

    TableDef kshowinf;
    kshowinf.name = QStringLiteral("KSHOWINF");
    kshowinf.columns = {
        columna("KW_CODIGO", FieldType::String, 10, true), columna("KI_ORDEN", FieldType::Integer, 0, true),
        columna("KI_URL", FieldType::String, 255), columna("KI_TIMEOUT", FieldType::Integer, 0, true),
        columna("KI_REFRESH", FieldType::String, 1, true)};
    // Within a carousel KI_ORDEN identifies the page, so two pages of one carousel cannot share a
    // number.
    kshowinf.key = QStringList{QStringLiteral("KW_CODIGO"), QStringLiteral("KI_ORDEN")};
    catalog.add(std::move(kshowinf));
    return catalog;
}

TableCatalog gsCreaCatalogoEmpresa()
{
    TableCatalog catalog;
    TableDef grupos;
    grupos.name = QStringLiteral("GRUPO_AD");
    // GX_DERECHO is the rights of the reader's group on the group, never stored with it.
    grupos.columns = {columna("GX_CODIGO", FieldType::String, 6, true),
                      columna("GX_TITULO", FieldType::String, 50, true),
                      columna("GX_POSICIO", FieldType::SmallInt, 0, true),
                      columna("GX_DERECHO", FieldType::Integer, 0, false, QStringLiteral("0"), true)};
    grupos.key = QStringList{QStringLiteral("GX_CODIGO")};
    // The code breaks ties between groups that have the same position, which keeps the order
    // stable.
    grupos.orderBy = QStringLiteral("GX_POSICIO, GX_CODIGO");
    catalog.add(std::move(grupos));

    TableDef campos;
    campos.name = QStringLiteral("CAMPO_AD");
    campos.columns = {columna("CX_NOMBRE", FieldType::String, 10, true),
                      columna("GX_CODIGO", FieldType::String, 6, true),
                      columna("CX_TITULO", FieldType::String, 30, true),
                      columna("CX_POSICIO", FieldType::SmallInt, 0, true),
                      columna("CX_DEFAULT", FieldType::String, 255, true),
                      columna("CX_MOSTRAR", FieldType::SmallInt, 0, true),
                      columna("CX_TIPO", FieldType::SmallInt, 0, true),
                      columna("CX_ENTIDAD", FieldType::SmallInt, 0, true),
                      columna("CX_OBLIGA", FieldType::String, 1, true)};
    // The name alone is the key, so a field belongs to one group at a time and changes group
    // through its GX_CODIGO.
    campos.key = QStringList{QStringLiteral("CX_NOMBRE")};
    catalog.add(std::move(campos));
    return catalog;
}

// A cell of a packet as text or as an integer; a null cell is empty or 0.
QString gsTexto(const PacketContent &p, int field, ColumnStore::Slot slot)
{
    // A negative index means that the packet lacks the column, so the test must come before the
    // cell is touched. Callers can therefore pass the result of campoDelPaquete unchecked when a
    // missing column may count as an empty one.
    if (field < 0 || p.rows.isNull(field, slot)) {
        return {};
    }
    switch (p.rows.kind(field)) {
    case StorageKind::Text: {
        // The view only points into the packet's storage; fromUtf8 makes the copy that outlives
        // it.
        const std::string_view bytes = p.rows.bytesAt(field, slot);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    case StorageKind::Int32:
        return QString::number(p.rows.int32At(field, slot));
    case StorageKind::Int64:
        return QString::number(p.rows.int64At(field, slot));
    case StorageKind::Double:
        return QString::number(p.rows.doubleAt(field, slot));
    default:
        return {};
    }
}

// The kiosk shows only web pages: an address is an http or https link, or none.
void gsExigeDireccion(const QString &operacion, const QString &texto)
{
    const QString direccion = texto.trimmed();
    // Strict parsing keeps QUrl from repairing a malformed address before it is judged.
    // Surrounding blanks are dropped for this check only, and the callers store the text they
    // received.
    if (!direccion.isEmpty() && !esLigaWeb(QUrl(direccion, QUrl::StrictMode))) {
        throw Error(
            QStringLiteral("%1: la dirección %2 no es http:// ni https://").arg(operacion, direccion));
    }
}

// Reads numbers whatever the column's storage: a double loses its fraction (2.9 gives 2), and
// other kinds go through gsTexto, so the text "12" gives 12 and a text that is no number gives 0.
qint64 gsEntero(const PacketContent &p, int field, ColumnStore::Slot slot)
{
    if (field < 0 || p.rows.isNull(field, slot)) {
        return 0;
    }
    switch (p.rows.kind(field)) {
    case StorageKind::Int32:
        return p.rows.int32At(field, slot);
    case StorageKind::Int64:
        return p.rows.int64At(field, slot);
    case StorageKind::Double:
        return qint64(p.rows.doubleAt(field, slot));
    default:
        return gsTexto(p, field, slot).toLongLong();
    }
}

// Holds no state of a call, only the two references, so one instance serves all the operations
// registered by operacionesSistema.
class GlobalesSistemaSistema final
{
public:
    GlobalesSistemaSistema(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Answers with two packets: the devices the session's company can still add and those it
    // already has. Both arguments are read but their values are not used; the answer reuses their
    // names.
    void getGlobalLstDispositivos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Disponibles"));
        r.variant(QLatin1String("Asignados"));
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoSistema();
        // The devices that the company does not use yet; the company is bound.
        QSqlQuery query =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS FROM DISPOSIT D "
                                   "WHERE NOT EXISTS (SELECT 1 FROM DISXCOM X WHERE X.CM_CODIGO = ? "
                                   "AND X.DI_NOMBRE = D.DI_NOMBRE AND X.DI_TIPO = D.DI_TIPO) "
                                   "ORDER BY DI_TIPO, DI_NOMBRE"),
                    {call.empresa});
        const TableDef &def = c.table(QStringLiteral("DISPOSIT"));
        std::vector<FieldDef> fields;
        // These names must follow the order of the SELECT, because the rows below are filled by
        // position. Types and sizes come from the catalog, so each name must exist there.
        for (const char *nombre : {"DI_NOMBRE", "DI_TIPO", "DI_DESCRIP", "STATUS"}) {
            const TableColumn &col = def.columns[std::size_t(def.column(QLatin1String(nombre)))];
            FieldDef f;
            f.name = col.name;
            f.type = col.type;
            f.size = col.size;
            fields.push_back(f);
        }
        // Positions 0 and 1 are DI_NOMBRE and DI_TIPO, the pair that identifies a device.
        DataPacketWriter disponibles(std::move(fields), {0, 1});
        while (query.next()) {
            disponibles.addRow(
                {query.value(0), query.value(1).toInt(), query.value(2), query.value(3).toInt()});
        }
        TableRead asignados;
        asignados.equals = {{QStringLiteral("CM_CODIGO"), call.empresa}};
        asignados.operationName = call.operationName;
        out.beginObject();
        out.name(QLatin1String("Disponibles"));
        DeltaRequest::writePacket(out, disponibles.packet());
        out.name(QLatin1String("Asignados"));
        DeltaRequest::writePacket(
            out,
            DataSetOperations::readTable(m_storage.sistema(), c.table(QStringLiteral("DISXCOM")), asignados));
        out.name(QLatin1String("Result"));
        oleVariantToJson(out, OleVariant::null());
        out.endObject();
    }

    // Applies the client's changes to the assignments, after checking that they name the session's
    // company.
    void grabaGlobalLstDispositivos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const int empresa = campoDelPaquete(delta, "CM_CODIGO");
        // The whole delta is examined before anything is applied, so a single row that names
        // another company refuses the entire save.
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            if (empresa >= 0 && !delta.rows.isNull(empresa, s) &&
                gsTexto(delta, empresa, s) != call.empresa) {
                throw Error(QStringLiteral("%1: los dispositivos asignados deben ser de la empresa %2")
                                .arg(call.operationName, call.empresa));
            }
        }
        DeltaOptions options;
        options.database = call.empresa;
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoSistema();
        DeltaRequest::writeReconcile(
            out,
            DeltaRequest::apply(m_storage.sistema(), c, c.table(QStringLiteral("DISXCOM")), delta, options));
    }

    // Returns the field definitions under "oCamposAdic" and their groups under "Result". The
    // groups also carry the caller's rights in GX_DERECHO, a number computed here for each call.
    void getGruposAdic(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("oCamposAdic"));
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoEmpresa();
        // The rights of the session's group on the additional fields: all of them for the
        // administrators, otherwise its bits on the configuration's right.
        const int grupo = call.session->grupo;
        int derecho = 0;
        if (grupo == 1) {
            derecho = 0xFFFF;
        } else {
            // Tests the 16 bits from 1 to 0x8000 one by one, the same range that 0xFFFF covers for
            // group 1. A group holding bits 1 and 4 ends with 5. The variable is an int, so the
            // last shift gives 0x10000 and ends the loop.
            for (int bit = 1; bit <= 0x8000; bit <<= 1) {
                if (m_rights.tieneDerecho(grupo, call.empresa,
                                          GlobalesSistemaHandlers::kDerechoCamposAdicionales, bit)) {
                    derecho |= bit;
                }
            }
        }
        // This has to be a copy: the catalog is a single object shared by all calls, and the
        // rights written into the column's source belong to this session only.
        TableDef grupos = c.table(QStringLiteral("GRUPO_AD"));
        grupos.columns[std::size_t(grupos.column(QStringLiteral("GX_DERECHO")))].source =
            QString::number(derecho);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        out.beginObject();
        out.name(QLatin1String("oCamposAdic"));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, c.table(QStringLiteral("CAMPO_AD"))));
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, DataSetOperations::readTable(db, grupos));
        out.endObject();
    }

    // Saves groups and fields together. The groups go first, so that a field can name in GX_CODIGO
    // a group added by the same request.
    void grabaGruposAdic(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent grupos = DeltaRequest::delta(r);
        const PacketContent campos = DeltaRequest::delta(r, QLatin1String("oDeltaCampos"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorCampos"));
        r.variant(QLatin1String("CamposResult"));
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoEmpresa();
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        options.insertReplaces = true;
        // Goes with the SqlTransaction below, which spans both applies; the commit comes only
        // after the second one.
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const DeltaResult rGrupos =
            DeltaRequest::apply(db, c, c.table(QStringLiteral("GRUPO_AD")), grupos, options);
        const DeltaResult rCampos =
            DeltaRequest::apply(db, c, c.table(QStringLiteral("CAMPO_AD")), campos, options);
        // Reached whenever neither apply throws, whatever their error counts say. The client
        // learns of the rejected rows from the two counts and the two answers.
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(rGrupos.errorCount);
        out.name(QLatin1String("ErrorCampos")).number(rCampos.errorCount);
        out.name(QLatin1String("CamposResult"));
        DeltaRequest::writeAnswer(out, rCampos);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, rGrupos);
        out.endObject();
    }

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

// Needs no rights table, since none of its methods asks for further rights. As in the other class,
// one instance serves all its operations.
class GlobalesSistemaKiosco final
{
public:
    explicit GlobalesSistemaKiosco(ServerStorage &storage)
        : m_storage(storage)
    {}

    // Returns the globals as one array of fixed length in which the index is KG_CODIGO. The order
    // in which the rows arrive does not matter, so the query asks for none.
    void getGlobales(OperationCall &, JsonWriter &out)
    {
        OleVariant valores = varArrayCreate({0, GlobalesSistemaHandlers::kGlobalesKiosco - 1}, varVariant);
        // Filling the array first gives an empty text, not a null, to each code that has no row.
        for (int i = 0; i < GlobalesSistemaHandlers::kGlobalesKiosco; ++i) {
            valores.setAt(i, OleVariant(QString()));
        }
        QSqlQuery query =
            sqlExec(m_storage.sistema(), QStringLiteral("SELECT KG_CODIGO, KG_VALOR FROM KGLOBAL"), {});
        while (query.next()) {
            // A stored code outside the array's bounds is skipped, as there is no element to hold
            // it.
            const int i = query.value(0).toInt();
            if (i >= 0 && i < GlobalesSistemaHandlers::kGlobalesKiosco) {
                valores.setAt(i, OleVariant(query.value(1).toString()));
            }
        }
        out.beginObject().name(QLatin1String("Result"));
        varArrayToJson(out, valores);
        out.endObject();
    }

    // Clears the kiosk PIN of the employee of the company: "Result" is 1 when the employee exists
    // (its PIN, if any, is gone), 0 when the company has no such employee.
    void reseteaPassword(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant empleados = r.variant(QLatin1String("Empleados"));
        bool ok = false;
        // An array leaves ok false and is refused below. Otherwise the value may come as a number
        // or as text: " 123 " gives 123, while "12a" or a number too large for an int clears ok.
        const int empleado = empleados.isArray() ? 0 : varToStr(empleados).trimmed().toInt(&ok);
        if (!ok || empleado <= 0) {
            throw Error(QString::fromUtf8("%1: el número de empleado no es válido").arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        int hecho = 0;
        // The employee is looked up first because the DELETE alone could not tell a missing
        // employee from one without a PIN. For the latter it removes nothing and the answer is
        // still 1.
        if (sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                .toInt() > 0) {
            sqlExec(db, QStringLiteral("DELETE FROM KIOSCO_NIP WHERE CB_CODIGO = ?"), {empleado});
            hecho = 1;
        }
        out.beginObject().name(QLatin1String("Result")).number(hecho).endObject();
    }

    // Stores the globals by their position in the array. Codes beyond the end of a shorter array
    // keep the values they had.
    void grabaGlobales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant valores = r.array(QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        // The difference of the bounds is the last offset, so the test asks whether element 52
        // exists. Bounds 0 to 52 give 52 and the address is checked; 0 to 51 give 51 and there is
        // none to check. A bad address throws before the transaction starts.
        if (valores.isArray() && valores.highBound() - valores.lowBound() >= kGsRaizKiosco) {
            gsExigeDireccion(call.operationName, varToStr(valores.at(valores.lowBound() + kGsRaizKiosco)));
        }
        const QSqlDatabase db = m_storage.sistema();
        SqlTransaction transaction(db);
        if (valores.isArray()) {
            for (int i = valores.lowBound();
                 i <= valores.highBound() && i < GlobalesSistemaHandlers::kGlobalesKiosco; ++i) {
                // The upsert inserts a code seen for the first time and overwrites one already
                // stored, so no previous read is needed. The code is the offset from the lower
                // bound, and the value is cut to 255 characters.
                sqlExec(db,
                        QStringLiteral("INSERT INTO KGLOBAL (KG_CODIGO, KG_VALOR) VALUES (?, ?) ON CONFLICT "
                                       "(KG_CODIGO) DO UPDATE SET KG_VALOR = excluded.KG_VALOR"),
                        {i - valores.lowBound(), varToStr(valores.at(i)).left(255)});
            }
        }
        transaction.commit();
        out.beginObject();
        // A constant: this method counts no errors by row, and its "Result" is an empty array.
        out.name(QLatin1String("ErrorCount")).number(0);
        out.name(QLatin1String("Result")).beginArray().endArray();
        out.endObject();
    }

    // The request chooses the table by number, but only the carousels' number is accepted; the
    // rest end in an error before the database is read.
    void getTabla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int tabla = r.integer(QLatin1String("Tabla"));
        if (tabla != GlobalesSistemaHandlers::kTablaCarruseles) {
            throw Error(QStringLiteral("%1: la tabla %2 no existe").arg(call.operationName).arg(tabla));
        }
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoSistema();
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.sistema(), c.table(QStringLiteral("KSHOW"))));
    }

    // Returns the pages of one carousel. An unknown code is not an error here, since the filter
    // then simply matches no rows.
    void getCarruselesInfo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.equals = {{QStringLiteral("KW_CODIGO"), r.text(QLatin1String("Codigo"))}};
        read.operationName = call.operationName;
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoSistema();
        DeltaRequest::writePacket(out, DataSetOperations::readTable(
                                           m_storage.sistema(), c.table(QStringLiteral("KSHOWINF")), read));
    }

    // Saves the changes to the carousels and, when pages are sent, replaces all the pages of the
    // one named by "Codigo". Both parts share a transaction, so a refused page also keeps the
    // carousel changes from being committed.
    void grabaCarruseles(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        const OleVariant paginas = r.variant(QLatin1String("DeltaCarruselInfo"));
        const QString codigo = r.text(QLatin1String("Codigo")).trimmed();
        r.variant(QLatin1String("CarruselInfo"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorCountInfo"));
        const TableCatalog &c = GlobalesSistemaHandlers::catalogoSistema();
        const QSqlDatabase db = m_storage.sistema();
        DeltaOptions options;
        options.database = QStringLiteral("COMPARTE");
        options.inTransaction = true;
        SqlTransaction transaction(db);
        const DeltaResult resultado =
            DeltaRequest::apply(db, c, c.table(QStringLiteral("KSHOW")), delta, options);
        // No bytes means that the pages are left as stored. That differs from a packet that
        // decodes to zero rows, which goes on to the DELETE and leaves the carousel without pages.
        if (paginas.isByteArray() && !paginas.toByteArray().isEmpty()) {
            // Must run after the delta is applied and on the same connection, so that it sees a
            // carousel created by this request. It also stops the pages of a carousel that the
            // delta has just deleted.
            QSqlQuery existe =
                sqlExec(db, QStringLiteral("SELECT 1 FROM KSHOW WHERE KW_CODIGO = ?"), {codigo});
            if (!existe.next()) {
                throw Error(QStringLiteral("%1: el carrusel %2 no existe").arg(call.operationName, codigo));
            }
            const PacketContent p = DataPacket::decode(paginas.toByteArray());
            // Only KI_ORDEN is demanded outright, being part of the key. Without KI_URL the
            // address is empty and without KI_TIMEOUT the time is 0, but without KI_REFRESH the
            // first row fails the S or N check.
            const int orden = campoDelPaquete(p, "KI_ORDEN");
            const int url = campoDelPaquete(p, "KI_URL");
            const int timeout = campoDelPaquete(p, "KI_TIMEOUT");
            const int refresh = campoDelPaquete(p, "KI_REFRESH");
            if (orden < 0) {
                throw Error(
                    QStringLiteral("%1: las páginas del carrusel no traen KI_ORDEN").arg(call.operationName));
            }
            // The old pages go first so that the new ones can reuse their KI_ORDEN numbers. A page
            // absent from the packet is thereby deleted.
            sqlExec(db, QStringLiteral("DELETE FROM KSHOWINF WHERE KW_CODIGO = ?"), {codigo});
            for (ColumnStore::Slot s = 0; s < p.rows.slotCount(); ++s) {
                gsExigeDireccion(call.operationName, gsTexto(p, url, s));
                const QString refrescar = gsTexto(p, refresh, s);
                // The comparison is exact: "s", a blank or a null cell is refused. The exception
                // leaves the DELETE above uncommitted.
                if (refrescar != QLatin1String("S") && refrescar != QLatin1String("N")) {
                    throw Error(
                        QString::fromUtf8("El valor de Refrescar sólo puede ser 'S' ó 'N' mayúsculas"));
                }
                // The carousel's code comes from the request and not from the packet's rows, so
                // the pages are all stored under the code checked above.
                sqlExec(db,
                        QStringLiteral(
                            "INSERT INTO KSHOWINF (KW_CODIGO, KI_ORDEN, KI_URL, KI_TIMEOUT, KI_REFRESH) "
                            "VALUES (?, ?, ?, ?, ?)"),
                        {codigo, gsEntero(p, orden, s), gsTexto(p, url, s).left(255), gsEntero(p, timeout, s),
                         refrescar});
            }
        }
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("CarruselInfo"));
        oleVariantToJson(out, OleVariant::null());
        out.name(QLatin1String("ErrorCount")).number(resultado.errorCount);
        // Pages are never counted as errors: a bad one throws and ends the call. Only the
        // carousels' delta reports a count.
        out.name(QLatin1String("ErrorCountInfo")).number(0);
        out.name(QLatin1String("Result"));
        DeltaRequest::writeAnswer(out, resultado);
        out.endObject();
    }

private:
    ServerStorage &m_storage;
};

} // namespace

// Built on the first call and kept until the program ends, so callers may hold references to its
// tables. C++ guarantees that concurrent first calls build it only once.
const TableCatalog &GlobalesSistemaHandlers::catalogoSistema()
{
    static const TableCatalog catalog = gsCreaCatalogoSistema();
    return catalog;
}

// Kept apart from the system catalog because its tables are read and saved through the company's
// connection.
const TableCatalog &GlobalesSistemaHandlers::catalogoEmpresa()
{
    static const TableCatalog catalog = gsCreaCatalogoEmpresa();
    return catalog;
}

std::vector<OperationRow> GlobalesSistemaHandlers::operacionesSistema(ServerStorage &storage,
                                                                      RightsTable &rights)
{
    // Each lambda below copies this pointer, so the handlers live as long as some row that calls
    // them.
    const auto handlers = std::make_shared<GlobalesSistemaSistema>(storage, rights);
    using H = GlobalesSistemaSistema;
    std::vector<OperationRow> rows;
    const auto add = [&](const char *operation, int derecho, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        // The lambda captures the method pointer by value because the parameters of add are gone
        // when the operation runs. The final flag is true in the rows whose method uses
        // call.empresa, here and in tablaKiosco.
        rows.push_back(
            {QString::fromLatin1(operation), Acceso::ConDerecho, derecho, mascara,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("GetGlobalLstDispositivos", kDerechoDispositivos, DerechoConsulta, &H::getGlobalLstDispositivos);
    add("GrabaGlobalLstDispositivos", kDerechoDispositivos, DerechoModifica, &H::grabaGlobalLstDispositivos);
    // Has to remain the third row added, because rows[2] below replaces its access kind by
    // position. With access by session, the zeros for right and mask demand nothing.
    add("GetGruposAdic", 0, 0, &H::getGruposAdic);
    add("GrabaGruposAdic", kDerechoCamposAdicionales, DerechoModifica, &H::grabaGruposAdic);
    // Reading the definitions needs only a session: every employee screen shows them.
    rows[2].acceso = Acceso::ConSesion;
    return rows;
}

// Builds the kiosk module's table. The operations added through the helper share one right and
// differ in the bit they need, one for reading and another for saving.
ModuleTable GlobalesSistemaHandlers::tablaKiosco(ServerStorage &storage)
{
    const auto handlers = std::make_shared<GlobalesSistemaKiosco>(storage);
    using H = GlobalesSistemaKiosco;
    ModuleTable table = ModuleTable::of(ServerModule::Kiosco);
    const auto add = [&](const char *operation, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        // The flag is false because these methods work on the system database and do not read
        // call.empresa.
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConDerecho, kDerechoMisDatos, mascara,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             false});
    };
    add("GetGlobales", DerechoConsulta, &H::getGlobales);
    add("GrabaGlobales", DerechoModifica, &H::grabaGlobales);
    add("GetTabla", DerechoConsulta, &H::getTabla);
    add("GetCarruselesInfo", DerechoConsulta, &H::getCarruselesInfo);
    add("GrabaCarruseles", DerechoModifica, &H::grabaCarruseles);
    // The PIN reset has a right of its own and works on the company's employees.
    table.operations.push_back(
        {QStringLiteral("ReseteaPassword"), Acceso::ConDerecho, GlobalesSistemaHandlers::kDerechoBorrarNIP,
         GlobalesSistemaHandlers::kBitBorrarNIP,
         [handlers](OperationCall &call, JsonWriter &out) { handlers->reseteaPassword(call, out); }, true});
    return table;
}

} // namespace cardo
