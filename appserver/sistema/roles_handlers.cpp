/*
 * Serves the reads and saves of roles and their members over ROL, USER_ROL and USUARIO in the
 * system database. An operation reads its parameters, checks the session's rights and which users
 * it may see, runs its SQL and writes a packet or a reconcile as JSON. Role codes are trimmed and
 * put in upper case on the way in, so that comparisons and lookups use one form. Refusals are
 * thrown as errors, and both saves commit only after their last statement.
 */
#include "appserver/sistema/roles_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>
#include <set>

namespace cardo {

namespace {

// A field that the packet lacks has a negative index and gives a null string, so callers can treat
// a missing field and an empty value alike.
QString rolTexto(const PacketContent &p, int campo, ColumnStore::Slot slot)
{
    return campo < 0 ? QString() : valorFinalDelPaquete(p, campo, slot).toString().trimmed();
}

// Holds nothing but references, so the storage and the rights table must outlive the instances
// that the operation rows use.
class RolesServicio final
{
public:
    RolesServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Members whose group the session does not see are left out of the answer without an error, so
    // the list may be shorter than the role's real membership. A role that does not exist gives an
    // empty packet.
    void getUsuariosRol(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString rol = r.text(QLatin1String("Rol")).trimmed().toUpper();
        exige(call, RolesHandlers::kDerechoRoles, DerechoConsulta);
        const QList<int> visibles = sistemaGruposVisibles(m_storage, *call.session);
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT R.US_CODIGO, U.US_NOMBRE, U.GR_CODIGO FROM USER_ROL R JOIN "
                                   "USUARIO U ON U.US_CODIGO = R.US_CODIGO WHERE R.RO_CODIGO = ? ORDER BY "
                                   "R.US_CODIGO"),
                    {rol});
        DataPacketWriter w({{QStringLiteral("RO_CODIGO"), FieldType::String, 6},
                            {QStringLiteral("US_CODIGO"), FieldType::Integer},
                            {QStringLiteral("US_NOMBRE"), FieldType::String, 50}});
        while (q.next()) {
            // The third column of the query, the user's group, serves only this filter and is not
            // sent.
            if (visibles.contains(q.value(2).toInt())) {
                w.addRow({rol, q.value(0).toInt(), q.value(1).toString()});
            }
        }
        q.finish();
        out.beginObject();
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, w.packet());
        out.name(QLatin1String("Modelos"));
        oleVariantToJson(out, OleVariant::null(), true);
        out.endObject();
    }

    // Works in two parts under one transaction: first the changes to the catalogue, then the
    // member list. Either may be missing: a delta without fields skips the first, and a null or
    // empty "Usuarios" leaves the members as they are. The right to consult is asked in every
    // case, and each part then asks for its own bits.
    void grabaRoles(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString rol = r.text(QLatin1String("Rol")).trimmed().toUpper();
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        const OleVariant usuarios = r.variant(QLatin1String("Usuarios"));
        exige(call, RolesHandlers::kDerechoRoles, DerechoConsulta);
        const QSqlDatabase db = m_storage.sistema();
        SqlTransaction transaction(db);
        // Becomes true when the delta deletes the role that the operation names. Its member list
        // is then ignored, because the lookup of the role further down would refuse it.
        bool borrado = false;
        if (!delta.fields.empty()) {
            const int codigo = campoDelPaquete(delta, "RO_CODIGO");
            const int nombre = campoDelPaquete(delta, "RO_NOMBRE");
            const int descrip = campoDelPaquete(delta, "RO_DESCRIP");
            const int nivel = campoDelPaquete(delta, "RO_NIVEL");
            // Rights are asked row by row, so a delta that both inserts and deletes needs both
            // bits. Rows of a status other than inserted, modified or deleted are passed over.
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[std::size_t(slot)];
                const QString este = rolTexto(delta, codigo, slot).toUpper();
                if (status == DeltaStatus::Inserted || status == DeltaStatus::Modified) {
                    exige(call, RolesHandlers::kDerechoRoles,
                          status == DeltaStatus::Inserted ? DerechoAlta : DerechoModifica);
                    // Six characters is also the width that the packets here declare for
                    // RO_CODIGO.
                    if (este.isEmpty() || este.size() > 6) {
                        throw Error(QString::fromUtf8("El código del rol no es válido"));
                    }
                    // An inserted or modified row must carry the code given in "Rol", since the
                    // member list below is stored under that same code.
                    if (este != rol) {
                        throw Error(
                            QStringLiteral("El rol %1 no es el rol %2 de la operación").arg(este, rol));
                    }
                    const QString nom = rolTexto(delta, nombre, slot);
                    if (nom.isEmpty()) {
                        throw Error(
                            QString::fromUtf8("El nombre del rol %1 no puede quedar vacío").arg(este));
                    }
                    QString desc = rolTexto(delta, descrip, slot);
                    // A null QString is bound as NULL, while an empty one is bound as empty text,
                    // so the difference matters here.
                    if (desc.isNull()) {
                        desc = QStringLiteral(""); // the column is never null
                    }
                    // A level that is missing from the packet or null is stored as 0.
                    const QVariant niv = nivel < 0 ? QVariant(0) : valorFinalDelPaquete(delta, nivel, slot);
                    if (status == DeltaStatus::Inserted) {
                        // Looked up first so that the error can name the role. The lookup uses the
                        // same connection as the insert, so a code repeated within one delta is
                        // found as well.
                        if (sqlScalar(db, QStringLiteral("SELECT 1 FROM ROL WHERE RO_CODIGO = ?"), {este})
                                .isValid()) {
                            throw Error(QStringLiteral("El rol %1 ya existe").arg(este));
                        }
                        sqlExec(db,
                                QStringLiteral(
                                    "INSERT INTO ROL (RO_CODIGO, RO_NOMBRE, RO_DESCRIP, RO_NIVEL) VALUES "
                                    "(?, ?, ?, ?)"),
                                {este, nom.left(50), desc.left(255), niv.isNull() ? 0 : niv.toInt()});
                    } else {
                        // The code is the key of the update and is not among the columns set, so a
                        // role keeps its code for life.
                        sqlExec(
                            db,
                            QStringLiteral("UPDATE ROL SET RO_NOMBRE = ?, RO_DESCRIP = ?, RO_NIVEL = ? WHERE "
                                           "RO_CODIGO = ?"),
                            {nom.left(50), desc.left(255), niv.isNull() ? 0 : niv.toInt(), este});
                    }
                } else if (status == DeltaStatus::Deleted) {
                    exige(call, RolesHandlers::kDerechoRoles, DerechoBaja);
                    // The memberships go before the role itself, so that no USER_ROL row is left
                    // naming a deleted role.
                    sqlExec(db, QStringLiteral("DELETE FROM USER_ROL WHERE RO_CODIGO = ?"), {este});
                    sqlExec(db, QStringLiteral("DELETE FROM ROL WHERE RO_CODIGO = ?"), {este});
                    borrado = borrado || este == rol;
                }
            }
        }
        if (!borrado && !usuarios.isNull() && !usuarios.isEmpty()) {
            // Either bit is enough, because the member list may come with a new role or with an
            // existing one.
            exige(call, RolesHandlers::kDerechoRoles, DerechoModifica | DerechoAlta, true);
            // This runs after the delta has been applied in the same transaction, so a role
            // inserted a moment ago is found.
            if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM ROL WHERE RO_CODIGO = ?"), {rol}).isValid()) {
                throw Error(QStringLiteral("No existe el rol %1").arg(rol.left(40)));
            }
            // The whole list is checked before the DELETE, so a list with a user that the session
            // cannot see is refused before a membership is removed.
            const std::set<int> miembros = miembrosVisibles(call, usuarios);
            // The members that the session cannot see are not its to remove.
            QStringList grupos;
            for (const int g : sistemaGruposVisibles(m_storage, *call.session)) {
                grupos.append(QString::number(g));
            }
            // The group codes are integers written as text: groups 3 and 7 give IN (3, 7). With no
            // groups the list is NULL, which matches no row and keeps the statement well formed.
            sqlExec(db,
                    QStringLiteral(
                        "DELETE FROM USER_ROL WHERE RO_CODIGO = ? AND US_CODIGO IN (SELECT US_CODIGO FROM "
                        "USUARIO WHERE GR_CODIGO IN (%1))")
                        .arg(grupos.isEmpty() ? QStringLiteral("NULL") : grupos.join(QStringLiteral(", "))),
                    {rol});
            // These inserts cannot repeat a membership: each user in the set is visible, so an
            // earlier row was deleted just above, and the set holds each user once.
            for (const int u : miembros) {
                sqlExec(db, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                        {u, rol});
            }
        }
        transaction.commit();
        // Reports zero errors and no refused rows, since a failure leaves through an exception and
        // never gets here.
        DeltaRequest::writeReconcile(out, 0, reconcileVacio());
    }

    // A session may read its own roles without a right. For another user it needs the right to
    // consult users, and that user must be in a group it sees.
    void getUserRoles(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        if (usuario != call.session->usuario) {
            exige(call, SistemaModule::kDerechoUsuarios, DerechoConsulta);
            exigeVisible(call, usuario);
        }
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT RO_CODIGO FROM USER_ROL WHERE US_CODIGO = ? ORDER BY RO_CODIGO"),
                    {usuario});
        DataPacketWriter w({{QStringLiteral("US_CODIGO"), FieldType::Integer},
                            {QStringLiteral("RO_CODIGO"), FieldType::String, 6}});
        while (q.next()) {
            w.addRow({usuario, q.value(0).toString()});
        }
        q.finish();
        DeltaRequest::writePacket(out, w.packet());
    }

    // The roles in the delta replace the user's whole set, they are not merged into it. Only
    // inserted and modified rows count, so a role that comes with another status is not kept, and
    // a delta without such rows leaves the user with no roles.
    void grabaUsuarioRoles(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        r.integer(QLatin1String("iUsuarioLog")); // the session's user counts
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        exige(call, SistemaModule::kDerechoUsuarios, DerechoModifica);
        exigeVisible(call, usuario);
        QStringList roles;
        if (!delta.fields.empty()) {
            const int campo = campoDelPaquete(delta, "RO_CODIGO");
            for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[std::size_t(slot)];
                const QString rol = rolTexto(delta, campo, slot).toUpper();
                // Repeats are dropped after trimming and upper case: "adm" and " ADM" give a
                // single ADM, so the insert below runs once for it.
                if ((status == DeltaStatus::Inserted || status == DeltaStatus::Modified) && !rol.isEmpty() &&
                    !roles.contains(rol)) {
                    roles.append(rol);
                }
            }
        }
        const QSqlDatabase db = m_storage.sistema();
        // Every role is looked up before the transaction opens, so an unknown one ends the save
        // with nothing changed.
        for (const QString &rol : roles) {
            if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM ROL WHERE RO_CODIGO = ?"), {rol}).isValid()) {
                throw Error(QStringLiteral("No existe el rol %1").arg(rol.left(40)));
            }
        }
        SqlTransaction transaction(db);
        sqlExec(db, QStringLiteral("DELETE FROM USER_ROL WHERE US_CODIGO = ?"), {usuario});
        for (const QString &rol : roles) {
            sqlExec(db, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                    {usuario, rol});
        }
        transaction.commit();
        std::vector<FieldDef> campos = {{QStringLiteral("US_CODIGO"), FieldType::Integer},
                                        {QStringLiteral("RO_CODIGO"), FieldType::String, 6}};
        DeltaRequest::writeReconcile(out, 0, DataPacket::encodeReconcile(campos, {}));
    }

private:
    // A reconcile with no entries still describes its fields, here those of the role catalogue.
    static QByteArray reconcileVacio()
    {
        std::vector<FieldDef> campos = {{QStringLiteral("RO_CODIGO"), FieldType::String, 6},
                                        {QStringLiteral("RO_NOMBRE"), FieldType::String, 50},
                                        {QStringLiteral("RO_DESCRIP"), FieldType::String, 255},
                                        {QStringLiteral("RO_NIVEL"), FieldType::Integer}};
        return DataPacket::encodeReconcile(campos, {});
    }

    // The session's right: with cualquiera, any of the bits will do.
    void exige(const OperationCall &call, int derecho, int bits, bool cualquiera = false)
    {
        // Administrators pass before the rights are consulted. A refusal is thrown, so code after
        // a call to this method runs only with the right granted.
        const Session &session = *call.session;
        if (session.grupo == RightsTable::kGrupoAdministradores) {
            return;
        }
        bool tiene = false;
        if (cualquiera) {
            // Asks for each wanted bit alone and stops asking once one is granted: for
            // DerechoModifica | DerechoAlta there are at most two lookups.
            for (const int bit :
                 {int(DerechoConsulta), int(DerechoAlta), int(DerechoBaja), int(DerechoModifica)}) {
                tiene = tiene || ((bits & bit) != 0 && sistemaTieneDerecho(m_rights, session, derecho, bit));
            }
        } else {
            tiene = sistemaTieneDerecho(m_rights, session, derecho, bits);
        }
        if (!tiene) {
            sistemaNiega(call);
        }
    }

    void exigeVisible(const OperationCall &call, int usuario)
    {
        sistemaExigeUsuarioVisible(m_storage, call, usuario);
    }

    // The users of a member list, each one that the session sees.
    std::set<int> miembrosVisibles(const OperationCall &call, const OleVariant &usuarios)
    {
        std::set<int> miembros;
        // The list travels as the bytes of an encoded packet, so another kind of value is refused
        // before decoding.
        if (!usuarios.isByteArray()) {
            throw Error(QString::fromUtf8("%1: la lista de usuarios no es válida").arg(call.operationName));
        }
        const PacketContent lista = DataPacket::decode(usuarios.toByteArray());
        const int campo = campoDelPaquete(lista, "US_CODIGO");
        // A packet with no rows may lack the field: it means a role without members, and the save
        // then removes those that the session sees.
        if (campo < 0 && lista.rows.slotCount() > 0) {
            throw Error(QString::fromUtf8("%1: la lista de usuarios no es válida").arg(call.operationName));
        }
        for (ColumnStore::Slot slot = 0; slot < lista.rows.slotCount(); ++slot) {
            const std::optional<qint64> u = enteroDelPaquete(lista, campo, slot);
            // Null and non-positive codes are skipped. The others must be visible, and one hidden
            // user refuses the whole list.
            if (u && *u > 0) {
                exigeVisible(call, int(*u));
                miembros.insert(int(*u));
            }
        }
        return miembros;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// The two groups of rows get separate service instances. They share only the storage and the
// rights table, so nothing depends on which one serves a call.
std::vector<OperationRow> RolesHandlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using S = RolesServicio;
    std::vector<OperationRow> rows =
        filasConSesion(std::make_shared<S>(storage, rights), {{"GetUsuariosRol", &S::getUsuariosRol},
                                                              {"GrabaRoles", &S::grabaRoles},
                                                              {"GrabaUsuarioRoles", &S::grabaUsuarioRoles}});
    // The user's roles name the company by its record: the router resolves it against the session.
    std::vector<OperationRow> enEmpresa =
        filasConSesion(std::make_shared<S>(storage, rights), {{"GetUserRoles", &S::getUserRoles}});
    // Marks the row before moving it, since it must not be used through this list afterwards.
    for (OperationRow &row : enEmpresa) {
        row.empresa = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace cardo
