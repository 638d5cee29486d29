/*
 * Reads and saves four kinds of per-user code lists in a company's database through one shared
 * path, steered by a small descriptor that gives the table, the code column, the request's user
 * member and the log word. Registered operations land on thin public methods that hand a
 * descriptor to lee or graba; the areas alone are read by a query of their own. A save reads the
 * request, checks the right and the user, reduces the delta to plain codes, and only then opens
 * the transaction that replaces the rows and adds a log row. The service keeps no state between
 * calls beyond its references to the storage and the rights.
 */
#include "appserver/sistema/listas_usuario_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

// The longest log text kept.
constexpr int kLisUsTextoMaximo = 4000;

// One list: its table, the column of its codes, the request's member of the user and the word of
// its log rows.
struct ListaUsuario
{
    // The table and column names are pasted into the SQL text, since identifiers cannot be bound,
    // so they must come from the constants below and never from a request.
    const char *tabla;
    const char *campo;
    const char *miembroUsuario;
    const char *bitacora;
    // When true, puede also accepts the right to add supervisors in place of the users' right.
    bool deSupervisor;
};

// The areas' requests name the user "Usuario"; those of the other three lists say "iUsuario".
constexpr ListaUsuario kLisUsAreas{"SUP_AREA", "CB_AREA", "Usuario", "AREAS", false};
constexpr ListaUsuario kLisUsCCosto{"SUP_CCOSTO", "CB_NIVEL", "iUsuario", "CCOSTO", false};
// This list has a save but no read among the operations registered below.
constexpr ListaUsuario kLisUsSupervisa{"SUPER", "CB_NIVEL", "iUsuario", "SUPERVISA", true};
constexpr ListaUsuario kLisUsSuperSuper{"SUP_SUPER", "CB_NIVEL", "iUsuario", "SUPER_SUPER", true};

// The list tables are keyed by user and code together, so a code stands at most once per user;
// codigosNuevos drops repeats before graba inserts for that reason.
TableCatalog listasUsuarioCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "SUP_AREA",
        {columna("US_CODIGO", FieldType::Integer, 0, true), columna("CB_AREA", FieldType::String, 6, true)},
        {QStringLiteral("US_CODIGO"), QStringLiteral("CB_AREA")}));
    for (const char *tabla : {"SUP_CCOSTO", "SUP_SUPER"}) {
        catalog.add(tablaDef(tabla,
                             {columna("US_CODIGO", FieldType::Integer, 0, true),
                              columna("CB_NIVEL", FieldType::String, 6, true)},
                             {QStringLiteral("US_CODIGO"), QStringLiteral("CB_NIVEL")}));
    }
    // BL_TEXTO has the same limit to which graba cuts the client's text, so a long text is
    // shortened instead of overflowing the column.
    catalog.add(tablaDef("BIT_LISTA_USUARIO",
                         {columna("BL_FOLIO", FieldType::Integer, 0, true),
                          columna("US_CODIGO", FieldType::Integer, 0, true),
                          columna("BL_LISTA", FieldType::String, 10, true),
                          columna("BL_TEXTO", FieldType::String, kLisUsTextoMaximo),
                          columna("BL_USUARIO", FieldType::Integer, 0, true)},
                         {QStringLiteral("BL_FOLIO")}));
    return catalog;
}

// Describes both the rows that lee selects and the fields of the empty reconcile packet. The order
// has to stay that of the SELECT in lee: user first, then code.
std::vector<TableColumn> lisUsColumnas(const ListaUsuario &lista)
{
    return {columna("US_CODIGO", FieldType::Integer, 0, true),
            columna(lista.campo, FieldType::String, 6, true)};
}

// Runs the query and packs its rows. The columns pair with the select list by position, not by
// name: getAreas selects TB_CODIGO and delivers it as CB_AREA.
QByteArray lisUsLee(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                    const std::vector<TableColumn> &columnas)
{
    std::vector<FieldDef> campos;
    for (const TableColumn &c : columnas) {
        campos.push_back({c.name, c.type, c.size, c.required, c.readOnly});
    }
    DataPacketWriter writer(std::move(campos), {});
    SqlRowReader::read(db, sql, valores, columnas, writer);
    return writer.packet();
}

class ListasUsuarioServicio final
{
public:
    ListasUsuarioServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getAreas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = usuarioLeido(call, r, kLisUsAreas);
        const std::vector<TableColumn> columnas = {columna("US_CODIGO", FieldType::Integer, 0, true),
                                                   columna("CB_AREA", FieldType::String, 6, true),
                                                   columna("TB_ELEMENT", FieldType::String, 30)};
        // The user is tested in the join and not in a WHERE, so areas that the user lacks stay in
        // the result with 0 as their user. With areas A1 and A2 and user 7 holding only A1, the
        // rows are (7, A1) and (0, A2).
        DeltaRequest::writePacket(
            out,
            lisUsLee(m_storage.empresaSoloLectura(call.empresa),
                     QStringLiteral("SELECT COALESCE(S.US_CODIGO, 0), A.TB_CODIGO, A.TB_ELEMENT FROM AREA A "
                                    "LEFT JOIN SUP_AREA S ON S.CB_AREA = A.TB_CODIGO AND S.US_CODIGO = ? "
                                    "ORDER BY A.TB_CODIGO"),
                     {usuario}, columnas));
    }

    void getCCosto(OperationCall &call, JsonWriter &out) { lee(call, out, kLisUsCCosto); }
    void getSuperSuper(OperationCall &call, JsonWriter &out) { lee(call, out, kLisUsSuperSuper); }

    // graba either replaces the whole list or throws, so there are no single refused rows to
    // report: the answer is always zero errors and an empty reconcile packet.
    void grabaAreas(OperationCall &call, JsonWriter &out)
    {
        graba(call, kLisUsAreas);
        DeltaRequest::writeReconcile(out, 0, reconcileVacio(kLisUsAreas));
    }

    void grabaSupervisores(OperationCall &call, JsonWriter &out)
    {
        graba(call, kLisUsSupervisa);
        DeltaRequest::writeReconcile(out, 0, reconcileVacio(kLisUsSupervisa));
    }

    void grabaSuperSuper(OperationCall &call, JsonWriter &out)
    {
        graba(call, kLisUsSuperSuper);
        DeltaRequest::writeReconcile(out, 0, reconcileVacio(kLisUsSuperSuper));
    }

    // Its answer is the reconcile packet alone.
    void grabaCCosto(OperationCall &call, JsonWriter &out)
    {
        graba(call, kLisUsCCosto);
        DeltaRequest::writePacket(out, reconcileVacio(kLisUsCCosto));
    }

private:
    // Builds a packet with the list's fields and no rows, which gives the client the structure
    // even though nothing was refused.
    static QByteArray reconcileVacio(const ListaUsuario &lista)
    {
        std::vector<FieldDef> campos;
        for (const TableColumn &c : lisUsColumnas(lista)) {
            campos.push_back({c.name, c.type, c.size});
        }
        return DataPacket::encodeReconcile(campos, {});
    }

    // The user is checked before the database is asked for. For the cost centres the text becomes
    // "SELECT US_CODIGO, CB_NIVEL FROM SUP_CCOSTO WHERE US_CODIGO = ? ORDER BY CB_NIVEL"; only the
    // user's number is bound.
    void lee(OperationCall &call, JsonWriter &out, const ListaUsuario &lista)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = usuarioLeido(call, r, lista);
        DeltaRequest::writePacket(
            out, lisUsLee(m_storage.empresaSoloLectura(call.empresa),
                          QStringLiteral("SELECT US_CODIGO, %1 FROM %2 WHERE US_CODIGO = ? ORDER BY %1")
                              .arg(QLatin1String(lista.campo), QLatin1String(lista.tabla)),
                          {usuario}, lisUsColumnas(lista)));
    }

    // The session's own lists, or another user's with the right to consult the users (or the
    // supervisors, for their lists).
    int usuarioLeido(const OperationCall &call, const RequestReader &r, const ListaUsuario &lista)
    {
        const int usuario = r.integer(QLatin1String(lista.miembroUsuario));
        // The rights are consulted only for somebody else's list; a session reading its own needs
        // none.
        if (usuario != call.session->usuario && !puede(call, lista, DerechoConsulta)) {
            sistemaNiega(call);
        }
        return usuario;
    }

    // Administrators pass without a lookup; other groups need the bits in the company of the call.
    // To save SUP_SUPER, the modify bit on either right is enough, while SUP_AREA accepts only the
    // users' right.
    bool puede(const OperationCall &call, const ListaUsuario &lista, int bits)
    {
        const Session &session = *call.session;
        if (session.grupo == RightsTable::kGrupoAdministradores) {
            return true;
        }
        return m_rights.tieneDerecho(session.grupo, call.empresa, SistemaModule::kDerechoUsuarios, bits) ||
               (lista.deSupervisor &&
                m_rights.tieneDerecho(session.grupo, call.empresa,
                                      ListasUsuarioHandlers::kDerechoAgregarSupervisor, bits));
    }

    // Replaces the user's list as a whole. The checks of the request, the right, the user and the
    // codes stand before the transaction, so a refusal by one of them leaves the stored list as it
    // was.
    void graba(const OperationCall &call, const ListaUsuario &lista)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String(lista.miembroUsuario));
        const QString texto = r.text(QLatin1String("sTexto"));
        const PacketContent delta = DeltaRequest::delta(r);
        if (!puede(call, lista, DerechoModifica)) {
            sistemaNiega(call);
        }
        sistemaExigeUsuarioVisible(m_storage, call, usuario);
        // No codes is a valid outcome: the DELETE below still runs and the user ends with an empty
        // list.
        const QStringList codigos = codigosNuevos(call, delta, lista);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Only area codes are looked up in their own table, and before the old rows are deleted.
        if (qstrcmp(lista.tabla, "SUP_AREA") == 0) {
            for (const QString &codigo : codigos) {
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM AREA WHERE TB_CODIGO = ?"), {codigo})
                         .isValid()) {
                    throw Error(QString::fromUtf8("No existe el área %1").arg(codigo));
                }
            }
        }
        // The delete, the inserts and the log row belong together: a list without its log row, or
        // half a list, must not be stored.
        SqlTransaction transaction(db);
        sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE US_CODIGO = ?").arg(QLatin1String(lista.tabla)),
                {usuario});
        for (const QString &codigo : codigos) {
            sqlExec(db,
                    QStringLiteral("INSERT INTO %1 (US_CODIGO, %2) VALUES (?, ?)")
                        .arg(QLatin1String(lista.tabla), QLatin1String(lista.campo)),
                    {usuario, codigo});
        }
        // COALESCE makes the first folio 1 when the log is still empty.
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(BL_FOLIO), 0) + 1 FROM BIT_LISTA_USUARIO"))
                .toInt();
        // US_CODIGO is the user whose list changed and BL_USUARIO the one who changed it; they
        // differ when somebody edits another user's list.
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO BIT_LISTA_USUARIO (BL_FOLIO, US_CODIGO, BL_LISTA, BL_TEXTO, BL_USUARIO) "
                    "VALUES (?, ?, ?, ?, ?)"),
                {folio, usuario, QLatin1String(lista.bitacora), texto.left(kLisUsTextoMaximo),
                 call.session->usuario});
        transaction.commit();
    }

    // The codes of the delta's new and changed rows, in their order and once each; a deleted row
    // is no code of the new list.
    static QStringList codigosNuevos(const OperationCall &call, const PacketContent &delta,
                                     const ListaUsuario &lista)
    {
        QStringList codigos;
        // An empty delta brings no fields at all, so it has to return before the column lookup,
        // which would refuse it.
        if (delta.fields.empty()) {
            return codigos;
        }
        const int campo = campoDelPaquete(delta, lista.campo);
        if (campo < 0) {
            throw Error(QStringLiteral("%1: la lista no trae la columna %2")
                            .arg(call.operationName, QLatin1String(lista.campo)));
        }
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[std::size_t(slot)];
            // Unchanged rows are skipped along with deleted ones, so a code that is to stay must
            // arrive as an inserted or modified row.
            if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                continue;
            }
            const QString codigo = valorFinalDelPaquete(delta, campo, slot).toString().trimmed();
            // Six is the width of the code columns in the catalogue. The code is already trimmed,
            // so blanks around it do not count; the message quotes at most 40 characters of it.
            if (codigo.size() > 6) {
                throw Error(
                    QString::fromUtf8("El código %1 es más largo de 6 caracteres").arg(codigo.left(40)));
            }
            // Rows "A1", " A1 ", "" and "B2" give the list A1, B2.
            if (!codigo.isEmpty() && !codigos.contains(codigo)) {
                codigos.append(codigo);
            }
        }
        return codigos;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const TableCatalog &ListasUsuarioHandlers::catalogo()
{
    static const TableCatalog catalog = listasUsuarioCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> ListasUsuarioHandlers::operacionesSistema(ServerStorage &storage,
                                                                    RightsTable &rights)
{
    using S = ListasUsuarioServicio;
    // The rows share one service object, which holds the storage and the rights by reference; both
    // must outlive the rows.
    std::vector<OperationRow> rows = filasConSesion(std::make_shared<S>(storage, rights),
                                                    {{"GetUsuarioAreas", &S::getAreas},
                                                     {"GrabaUsuarioAreas", &S::grabaAreas},
                                                     {"GetUsuarioCCosto", &S::getCCosto},
                                                     {"GrabaUsuarioCCosto", &S::grabaCCosto},
                                                     {"GrabaUsuariosSupervisores", &S::grabaSupervisores},
                                                     {"GetUsuarioSuperSuper", &S::getSuperSuper},
                                                     {"UsuariosSuperSuper", &S::grabaSuperSuper}});
    // The requests name the company by its record: the router resolves it against the session.
    for (OperationRow &row : rows) {
        row.empresa = true;
    }
    return rows;
}

} // namespace cardo
