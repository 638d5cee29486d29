/*
 * Serves the system module's operations on companies, user groups, users, the groups' rights and
 * the users' navigation trees. SistemaModule::tabla binds operation names to methods of one shared
 * SistemaHandlers object and has the declared right checked before the method runs. Reads narrow
 * their rows to the groups and companies that the session may see. Saves decode a delta, throw
 * when a row goes beyond the session's scope, rewrite the cells that the server owns where there
 * are any, apply the result against a definition from the static catalogues and answer with the
 * refused rows. Those catalogues are built once and shared, so a definition that must vary by
 * session or company is changed in a copy.
 */
#include "appserver/sistema/sistema_module.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/sistema/actualiza_bds_handlers.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/password_hasher.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "appserver/login/login_module.h"
#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cardo {

namespace {

// The columns of a user as the administration screens read and write them. The password goes
// out empty (it is kept only as a hash, which never leaves the server) and whether the user is
// inside the system comes from its sessions. The client edits both, but as columns with a
// source of their own neither is ever written from a row.
std::vector<TableColumn> sistemaColumnasUsuario()
{
    // Both USUARIO and USUARIO_LISTA are built from this list, so a column added here is written
    // by the saves and also goes out to the clients that read users. A column that must stay on
    // the server belongs beside the stored password in sistemaCreaCatalogo, where only USUARIO
    // gets it.
    return {
        columna("US_CODIGO", FieldType::Integer, 0, true),
        columna("US_CORTO", FieldType::String, 15, true),
        columna("US_NOMBRE", FieldType::String, 50, true),
        columna("US_PASSWRD", FieldType::String, 255, false, QStringLiteral("''")),
        columna("US_CAMBIA", FieldType::String, 1, true),
        columna("GR_CODIGO", FieldType::Integer, 0, true),
        columna("US_NIVEL", FieldType::SmallInt, 0, true),
        columna("US_BLOQUEA", FieldType::String, 1, true),
        columna("US_ACTIVO", FieldType::String, 1, true),
        columna("US_DENTRO", FieldType::String, 1, false,
                QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM SESION S WHERE S.US_CODIGO = "
                               "USUARIO.US_CODIGO) THEN 'S' ELSE 'N' END")),
        columna("US_EMAIL", FieldType::String, 255),
        columna("US_DOMAIN", FieldType::String, 100),
        columna("US_LUGAR", FieldType::String, 30),
        columna("US_FORMATO", FieldType::SmallInt),
        columna("CM_CODIGO", FieldType::String, 10),
        columna("CB_CODIGO", FieldType::Integer),
        columna("US_JEFE", FieldType::Integer),
        columna("US_PORTAL", FieldType::String, 1),
        columna("US_ES_EMP", FieldType::String, 1),
        columna("US_USA_QTZ", FieldType::String, 1),
        columna("US_A_CARDO", FieldType::String, 1),
        columna("US_ARBOL", FieldType::String, 1),
        columna("US_FORMA", FieldType::Integer),
        columna("US_FEC_PWD", FieldType::Date),
        columna("US_FEC_OUT", FieldType::DateTime),
    };
}

// The stored password of a user: written from the password that a row brings, never read out.
const char *const kSistemaCamposClave[] = {"US_CLAVE_HASH", "US_CLAVE_SAL", "US_CLAVE_ITER"};

// Builds the definitions of the system database's tables, which catalogo() keeps in a static.
// Reads and applies take names, keys and references from here, so a column that is not listed,
// such as US_FEC_CLAVE, is out of a delta's reach and is written by a statement of its own.
TableCatalog sistemaCreaCatalogo()
{
    TableCatalog catalog;

    // GR_PADRE makes the groups a tree, but no reference is declared for it here: the rules of the
    // tree are kept by revisaArbolGrupos before a save is applied.
    TableDef grupo;
    grupo.name = QStringLiteral("GRUPO");
    grupo.columns = {columna("GR_CODIGO", FieldType::Integer, 0, true),
                     columna("GR_DESCRIP", FieldType::String, 30, true),
                     columna("GR_PADRE", FieldType::Integer), columna("GR_A_SUPER", FieldType::String, 1)};
    grupo.key = QStringList{QStringLiteral("GR_CODIGO")};
    catalog.add(std::move(grupo));

    // Users as they are written: the columns of the screens and the stored password.
    TableDef usuario;
    usuario.name = QStringLiteral("USUARIO");
    usuario.columns = sistemaColumnasUsuario();
    // The three columns keep the order of kSistemaCamposClave: hash, salt, iterations.
    // grabaUsuarios adds its fields in that order and finds their values by position, so the
    // array, these lines and the vectors built there must change together.
    usuario.columns.push_back(columna(kSistemaCamposClave[0], FieldType::String, 128, true));
    usuario.columns.push_back(columna(kSistemaCamposClave[1], FieldType::String, 64, true));
    usuario.columns.push_back(columna(kSistemaCamposClave[2], FieldType::Integer, 0, true));
    usuario.key = QStringList{QStringLiteral("US_CODIGO")};
    usuario.references.push_back({QStringLiteral("FK_USUARIO_GRUPO"),
                                  {QStringLiteral("GR_CODIGO")},
                                  QStringLiteral("GRUPO"),
                                  {QStringLiteral("GR_CODIGO")}});
    catalog.add(std::move(usuario));

    // Users as they are read: the same columns without the stored password.
    TableDef lista;
    lista.name = QStringLiteral("USUARIO_LISTA");
    lista.columns = sistemaColumnasUsuario();
    lista.key = QStringList{QStringLiteral("US_CODIGO")};
    // The definition has a name of its own but reads the rows of USUARIO. The source is the
    // physical table's name because the US_DENTRO expression refers to USUARIO.US_CODIGO.
    lista.from = QStringLiteral("USUARIO");
    catalog.add(std::move(lista));

    // The rights of a group in a company. Deleting a group takes its rights along, so the
    // reference to the groups is left to the database.
    TableDef acceso;
    acceso.name = QStringLiteral("ACCESO");
    acceso.columns = {columna("GR_CODIGO", FieldType::Integer, 0, true),
                      columna("CM_CODIGO", FieldType::String, 10, true),
                      columna("AX_NUMERO", FieldType::Integer, 0, true),
                      columna("AX_DERECHO", FieldType::Integer, 0, true)};
    // One row per group, company and right number. The same group can therefore hold different
    // bits of one right in two companies.
    acceso.key =
        QStringList{QStringLiteral("GR_CODIGO"), QStringLiteral("CM_CODIGO"), QStringLiteral("AX_NUMERO")};
    acceso.references.push_back({QStringLiteral("FK_ACCESO_COMPANY"),
                                 {QStringLiteral("CM_CODIGO")},
                                 QStringLiteral("COMPANY"),
                                 {QStringLiteral("CM_CODIGO")}});
    catalog.add(std::move(acceso));

    // The navigation tree of a user; it goes with the user when the user is deleted.
    TableDef arbol;
    arbol.name = QStringLiteral("ARBOL");
    arbol.columns = {columna("US_CODIGO", FieldType::Integer, 0, true),
                     columna("AB_EXE", FieldType::Integer, 0, true),
                     columna("AB_ORDEN", FieldType::Integer, 0, true),
                     columna("AB_NIVEL", FieldType::SmallInt),
                     columna("AB_NODO", FieldType::Integer),
                     columna("AB_DESCRIP", FieldType::String, 60)};
    // A user has a separate tree for each AB_EXE, with AB_ORDEN telling its nodes apart. That is
    // why reads and saves of a tree need both the user and the AB_EXE number.
    arbol.key =
        QStringList{QStringLiteral("US_CODIGO"), QStringLiteral("AB_EXE"), QStringLiteral("AB_ORDEN")};
    catalog.add(std::move(arbol));
    return catalog;
}

// Integers of the server's own (never text of a request) as an SQL list; an empty list
// matches nothing.
QString sistemaListaEnteros(const QList<int> &values)
{
    // An empty pair of parentheses after IN is not valid SQL in common engines, whereas IN (NULL)
    // is true for no row. With values, 3 and 7 give the text "3, 7".
    if (values.isEmpty()) {
        return QStringLiteral("NULL");
    }
    QStringList texts;
    for (const int v : values) {
        texts.append(QString::number(v));
    }
    return texts.join(QStringLiteral(", "));
}

// A row of COMPANY on its way from empresas() to paqueteEmpresas(). The members are filled by
// position from the query's columns, so their order must stay that of the SELECT: code, name,
// CM_NIVEL0, kind.
struct SistemaEmpresa
{
    QString codigo;
    QString nombre;
    QString nivel0;
    int tipo = 0;
};

// One object serves the calls of this module's handlers. Its members are the storage, the rights
// and the settings, and nothing of a request is kept in them: what belongs to a call lives in the
// method's locals and in OperationCall.
class SistemaHandlers final
{
public:
    SistemaHandlers(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_settings(storage)
    {}

    // Gives a yes or no, for handlers that choose rows by right or join several conditions. exige,
    // below, throws instead and so ends the operation.
    bool tiene(const Session &session, int derecho, int bits)
    {
        return sistemaTieneDerecho(m_rights, session, derecho, bits);
    }

    void exige(const OperationCall &call, int derecho, int bits)
    {
        sistemaExigeDerecho(m_rights, call, derecho, bits);
    }

    // ---- Companies ----

    void getEmpresas(OperationCall &call, JsonWriter &out)
    {
        // No groups and no pairs are passed on, so the packet has the plain company columns
        // without ACCESOS. Companies that the session's group may not enter have been dropped by
        // empresas().
        const RequestReader r(call.request, call.operationName);
        const int tipo = r.integer(QLatin1String("Tipo"));
        r.integer(QLatin1String("GrupoActivo")); // the session's group counts, not this one
        sistemaEscribePaquete(out, paqueteEmpresas(empresas(*call.session, tipo, true), {}, false));
    }

    void getEmpresasAccesos(OperationCall &call, JsonWriter &out)
    {
        // One group without pairs gives one row per company, with ACCESOS holding that group's
        // count. The visibility test waits for the existence test because a group that is not
        // stored yet is in nobody's list of visible groups and would be refused.
        const RequestReader r(call.request, call.operationName);
        const int tipo = r.integer(QLatin1String("Tipo"));
        const int grupo = r.integer(QLatin1String("Grupo"));
        // A group being added is in no table yet: it has rights in no company.
        const bool existe =
            sqlScalar(m_storage.sistema(), QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"), {grupo})
                .isValid();
        if (existe) {
            exigeGrupoVisible(call, grupo);
        }
        sistemaEscribePaquete(out, paqueteEmpresas(empresas(*call.session, tipo, true), {grupo}, false));
    }

    // The companies and groups of the rights editor for a group other than the administrators:
    // its own group when it may give rights to it, and the groups below it when it may give
    // rights to others, each in every company of the kind that it may enter.
    void getEmpresasAccesosGruposAcceso(OperationCall &call, JsonWriter &out)
    {
        // The arguments come packed in Parametros. A name that is missing reads as an empty text,
        // which differs from "S", so a flag that was not sent counts as not asked for.
        const RequestReader r(call.request, call.operationName);
        VelaParams params;
        params.setVarValues(r.variant(QLatin1String("Parametros")));
        const auto texto = [&](const char *name) {
            const int i = params.indexOf(QLatin1String(name));
            return i < 0 ? QString() : params.at(i).value.toString().trimmed().toUpper();
        };
        // Without TIPO_COMPANY the kind is 0 and only companies of kind 0 are listed; every kind
        // is asked for with -1, as empresas() reads it.
        const int i = params.indexOf(QStringLiteral("TIPO_COMPANY"));
        const int tipo = i < 0 ? 0 : params.at(i).value.toInt();
        const Session &session = *call.session;
        // The client's flag and the session's right must both hold. The flag can leave groups out
        // of the list, but it cannot bring in any that the right does not cover.
        const bool otros = texto("ASIGNA_DERECHOS_OTROS_GRUPOS") == QLatin1String("S") &&
                           tiene(session, SistemaModule::kDerechoGrupos, SistemaModule::kDerechosOtrosGrupos);
        const bool propio =
            texto("ASIGNA_DERECHOS_GRUPO_PROPIO") == QLatin1String("S") &&
            tiene(session, SistemaModule::kDerechoGrupos, SistemaModule::kDerechosGrupoPropio);
        // For a session of group 5 that sees 5, 8 and 9, propio alone gives {5}, otros alone gives
        // {8, 9} and both give the three. With neither the list is empty, and the packet still
        // goes out with its columns and no rows, because pares is set.
        QList<int> grupos;
        for (const int g : gruposVisibles(session)) {
            if ((g == session.grupo && propio) || (g != session.grupo && otros)) {
                grupos.append(g);
            }
        }
        sistemaEscribePaquete(out, paqueteEmpresas(empresas(session, tipo, true), grupos, true));
    }

    // The groups and companies whose rights the administrators may copy to a group: every other
    // group (with its rights held), in every company of the kind.
    void getGruposAccesos(OperationCall &call, JsonWriter &out)
    {
        // The candidates start from the groups visible to the session, so a session outside the
        // administrators is offered only groups of its own branch. The group that receives the
        // copy is left out, and so is the administrators' group, which has no rows of rights to
        // copy.
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("iGrupo"));
        r.text(QLatin1String("sCompany"));
        const int tipo = r.integer(QLatin1String("iTipo"));
        const Session &session = *call.session;
        QList<int> grupos;
        for (const int g : gruposVisibles(session)) {
            if (g != grupo && g != RightsTable::kGrupoAdministradores) {
                grupos.append(g);
            }
        }
        sistemaEscribePaquete(out, paqueteEmpresas(empresas(session, tipo, true), grupos, true));
    }

    // ---- Groups ----

    void getGrupos(OperationCall &call, JsonWriter &out)
    {
        // The group sent by the client is read but does not choose the rows: leeDeGrupos filters
        // by the session's group.
        RequestReader(call.request, call.operationName).integer(QLatin1String("Grupo"));
        sistemaEscribePaquete(out, leeDeGrupos(*call.session, QStringLiteral("GRUPO")));
    }

    // Works with two kinds of refusal. A row outside the session's scope, or one that touches the
    // identity of the administrators' group, throws and nothing is saved. A row that would break
    // the tree of groups is only set aside with a message, and the remaining rows are still
    // applied.
    void grabaGrupos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("iUsuario")); // the session's user writes
        r.integer(QLatin1String("ErrorCount"));
        const TableDef &table = SistemaModule::catalogo().table(QStringLiteral("GRUPO"));
        // A delta without fields has nothing to check or apply. The answer is given here because
        // sistemaCampoExigido, further down, would refuse it for lacking GR_CODIGO.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, table);
            return;
        }
        // The operation's entry in tabla asks only for the right to consult. The bits for what the
        // delta really does are known once it is decoded, so they are demanded here, before its
        // rows are looked at.
        exige(call, SistemaModule::kDerechoGrupos, DataSetOperations::bitsNeeded(delta));
        const Session &session = *call.session;
        const int codigo = sistemaCampoExigido(delta, "GR_CODIGO", table.name);
        // GR_PADRE is optional and its position is negative when the delta does not carry it, so
        // each use tests for that. GR_CODIGO is required, since no row could be placed in the tree
        // without it.
        const int padre = campoDelPaquete(delta, "GR_PADRE");
        const QList<int> visibles = gruposVisibles(session);
        const bool administrador = session.grupo == RightsTable::kGrupoAdministradores;
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, table.name);
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            // An Original slot only holds the old values of a modified row. It is examined through
            // originales when the loop reaches that Modified row, so it needs no turn of its own.
            if (status == DeltaStatus::Original) {
                continue;
            }
            // The slot with the values before the change: the paired original for a modified row,
            // the row itself for a deleted one. An inserted row has no earlier values, which is
            // why the uses below test its status first.
            const SistemaSlot antes = status == DeltaStatus::Modified ? originales[slot] : slot;
            // The administrators' group keeps its number: every right hangs on it.
            const bool eraAdministradores =
                status != DeltaStatus::Inserted &&
                sistemaCelda(delta, codigo, antes).toInt() == RightsTable::kGrupoAdministradores;
            // Changing only the description of group 1 passes, since its number is 1 before and
            // after. Renumbering it from 1 to 7, or deleting it, throws, and this holds for the
            // administrators too because the test comes before their exemption.
            if (eraAdministradores && (status == DeltaStatus::Deleted ||
                                       sistemaValorNuevo(delta, originales, codigo, slot).toInt() !=
                                           RightsTable::kGrupoAdministradores)) {
                throw Error(
                    QStringLiteral("%1: el grupo de administradores no se puede borrar ni cambiar de número")
                        .arg(call.operationName));
            }
            if (administrador) {
                continue;
            }
            // Another group changes only the groups below it, and puts new ones below itself
            // or them.
            bool permitido = true;
            // The group as it was must lie below the session's. Its own group is in visibles, so
            // it has to be excluded explicitly: a session cannot edit or delete the group it
            // belongs to.
            if (status != DeltaStatus::Inserted && antes != ColumnStore::kNoSlot) {
                const int g = sistemaCelda(delta, codigo, antes).toInt();
                permitido = g != session.grupo && visibles.contains(g);
            }
            // The row is judged again as it will be left. For a session of group 5 that sees 5, 8
            // and 9, a new group 12 is accepted under 5 or 8, refused under 3, which is outside
            // the branch, and refused under 12, which is itself.
            if (status != DeltaStatus::Deleted) {
                const int g = sistemaValorNuevo(delta, originales, codigo, slot).toInt();
                const int p = padre < 0 ? 0 : sistemaValorNuevo(delta, originales, padre, slot).toInt();
                permitido = permitido && g != session.grupo && visibles.contains(p) && p != g;
                // Outside the administrators a group keeps its number, even inside the branch:
                // users and rights refer to a group by GR_CODIGO. Renumbering 8 to 10 is therefore
                // refused though both the old group and the parent are visible.
                if (status == DeltaStatus::Modified && g != sistemaCelda(delta, codigo, antes).toInt()) {
                    permitido = false;
                }
            }
            if (!permitido) {
                throw Error(textoSinDerecho());
            }
        }
        // Runs after the scope checks, so it works on rows that the session may touch, and it
        // returns messages by slot instead of throwing.
        const std::map<SistemaSlot, QString> rechazos = revisaArbolGrupos(delta, originales, codigo, padre);
        // This must run before the apply. Once the rows are stored, nothing would tell the groups
        // just added from those that were there already.
        const QVariantList altas = sistemaAltasNuevas(m_storage.sistema(), QStringLiteral("GRUPO"),
                                                      QStringLiteral("GR_CODIGO"), delta, codigo);
        // The first function gives the refusal of a slot, where an empty text lets the row
        // through; the second applies the part of the delta that remains. The result covers both,
        // so the client gets the tree refusals and the database refusals in a single answer.
        const DeltaResult result = DeltaRequest::applyExcept(
            delta,
            [&](SistemaSlot slot) {
                const auto rechazo = rechazos.find(slot);
                return rechazo == rechazos.end() ? QString() : rechazo->second;
            },
            [&](const PacketContent &parte) { return aplicaEnSistema(table, parte); });
        bitacoraAltas(session, SistemaModule::kClaseBitacoraGrupos,
                      QStringLiteral("SELECT GR_DESCRIP FROM GRUPO WHERE GR_CODIGO = ?"), altas,
                      QStringLiteral("Grupo agregado: %1"));
        DeltaRequest::writeReconcile(out, result);
    }

    // Asked before a group is deleted: whether supervisors are related to it (users of the group
    // with supervised areas in a company), or, without bValidarUsSupervisores, users or
    // supervisors. sCompany names one company; empty, every registered company.
    void supervisoresRelacionadosGrupo(OperationCall &call, JsonWriter &out)
    {
        // Answers yes or no without changing anything. The cheap conditions come first, and a
        // company's database is opened only while the answer is still open.
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("iGrupo"));
        const QString company = r.text(QLatin1String("sCompany")).trimmed();
        const bool soloSupervisores = r.boolean(QLatin1String("bValidarUsSupervisores"));
        exigeGrupoVisible(call, grupo);
        QList<int> usuarios;
        QSqlQuery query =
            sqlExec(m_storage.sistema(), QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE GR_CODIGO = ?"),
                    {grupo});
        while (query.next()) {
            usuarios.append(query.value(0).toInt());
        }
        query.finish();
        // When supervisors alone are not the question, having one user is enough, and the loop
        // below stops at its first turn without opening a company.
        bool relacionados = !soloSupervisores && !usuarios.isEmpty();
        const QStringList empresas = company.isEmpty() ? m_storage.empresas() : QStringList{company};
        for (const QString &empresa : empresas) {
            if (relacionados || usuarios.isEmpty()) {
                break;
            }
            // A company that is not registered is passed over, so naming one gives a negative
            // answer and not an error. The test comes before the database is opened.
            if (!m_storage.existeEmpresa(empresa)) {
                continue;
            }
            // The list cannot be empty here, because the loop has already ended for a group
            // without users. Users 21 and 34 give IN (21, 34), and one matching row in one company
            // settles the answer.
            relacionados = sqlScalar(m_storage.empresa(empresa),
                                     QStringLiteral("SELECT 1 FROM SUPER WHERE US_CODIGO IN (%1)")
                                         .arg(sistemaListaEnteros(usuarios)))
                               .isValid();
        }
        out.beginObject().name(QLatin1String("Result")).boolean(relacionados).endObject();
    }

    // ---- Users ----

    void getUsuarios(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.integer(QLatin1String("Longitud"));
        r.integer(QLatin1String("Grupo"));
        r.boolean(QLatin1String("BlockSistema"));
        // The packet is read before the reply object is begun, so a failure in the read happens
        // while nothing of the reply has been written. The values that the request brings do not
        // shape the answer: the rows follow the session, and the length and the block follow the
        // settings.
        const QByteArray packet = leeDeGrupos(*call.session, QStringLiteral("USUARIO_LISTA"));
        out.beginObject();
        out.name(QLatin1String("Longitud")).number(m_settings.reglasSeguridad().passwordLongitud);
        out.name(QLatin1String("BlockSistema")).boolean(m_settings.sistemaBloqueado());
        out.name(QLatin1String("Result"));
        sistemaEscribePaquete(out, packet);
        out.endObject();
    }

    void getNuevoUsuario(OperationCall &, JsonWriter &out)
    {
        // With no users the proposal is 1; with 41 as the highest code it is 42. Gaps left by
        // deleted users below the highest code are not filled. Nothing is stored here, so the
        // number is taken only when GrabaUsuarios saves the row.
        const int nuevo = sqlScalar(m_storage.sistema(),
                                    QStringLiteral("SELECT COALESCE(MAX(US_CODIGO), 0) + 1 FROM USUARIO"))
                              .toInt();
        out.beginObject().name(QLatin1String("Result")).number(nuevo).endObject();
    }

    // Saves users in stages whose order matters. Rights and scope are checked on the client's
    // delta, the new passwords are hashed, a second delta with normalised names and the
    // stored-password columns is built and applied, and then the password dates, the log and the
    // refusal texts are settled. The client's own delta is kept beside the rewritten one because
    // the answer is given in its fields.
    void grabaUsuarios(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("iUsuario")); // the session's user writes
        r.integer(QLatin1String("ErrorCount"));
        // The reply to an empty delta uses the reading definition, which does not have the
        // stored-password columns.
        const TableDef &lista = SistemaModule::catalogo().table(QStringLiteral("USUARIO_LISTA"));
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, lista);
            return;
        }
        exige(call, SistemaModule::kDerechoUsuarios, DataSetOperations::bitsNeeded(delta));
        const QString tabla = QStringLiteral("USUARIO");
        // The hash, salt and iterations are computed here from US_PASSWRD. A delta that brings one
        // of them is refused whole; otherwise the client could choose the stored value itself and
        // pass by the password rules.
        for (const char *campo : kSistemaCamposClave) {
            if (campoDelPaquete(delta, campo) >= 0) {
                throw Error(
                    QStringLiteral("El campo %1 no es de la tabla %2").arg(QLatin1String(campo), tabla));
            }
        }
        const int codigo = sistemaCampoExigido(delta, "US_CODIGO", tabla);
        const int grupo = sistemaCampoExigido(delta, "GR_CODIGO", tabla);
        // These fields may be missing from the delta. Their positions are then negative, and the
        // steps below test for that before reading a cell.
        const int corto = campoDelPaquete(delta, "US_CORTO");
        const int dominio = campoDelPaquete(delta, "US_DOMAIN");
        const int compania = campoDelPaquete(delta, "CM_CODIGO");
        const int empleado = campoDelPaquete(delta, "CB_CODIGO");
        const int clave = campoDelPaquete(delta, "US_PASSWRD");
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, tabla);
        // Both checks throw for the whole delta and come before the hashing and the apply, so a
        // forbidden row leaves no partial save behind.
        revisaUsuarios(call, delta, originales, codigo, grupo);
        revisaEmpleadosUsuarios(call, delta, originales, compania, empleado);

        // The stored passwords of the rows that the delta finds by their original values: the
        // apply checks that those rows still hold them.
        QHash<int, std::vector<QVariant>> guardadas;
        // Old values are looked up by the user's code, and a code that is no longer in the table
        // gets no entry. The result serves the rewrite below, which fills the stored-password
        // cells of these rows from it.
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            if (status == DeltaStatus::Original || status == DeltaStatus::Deleted) {
                const int usuario = sistemaCelda(delta, codigo, slot).toInt();
                QSqlQuery query = sqlExec(m_storage.sistema(),
                                          QStringLiteral("SELECT US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER "
                                                         "FROM USUARIO WHERE US_CODIGO = ?"),
                                          {usuario});
                if (query.next()) {
                    guardadas.insert(usuario, {query.value(0).toString(), query.value(1).toString(),
                                               query.value(2).toInt()});
                }
            }
        }
        // A new password meets the security settings, as at the login's change: a user that may
        // enter the desktop system needs one, any other only when it brings one.
        const int aCardo = campoDelPaquete(delta, "US_A_CARDO");
        const ReglasSeguridad reglas = m_settings.reglasSeguridad();
        // One entry per slot, holding hash, salt and iterations in that order. An empty entry
        // means that the row brings no new password, and both the rewrite and the update of
        // US_FEC_CLAVE rely on that meaning.
        std::vector<std::vector<QVariant>> nuevas(delta.rows.slotCount());
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            // A new row always gets a stored password, even if the delta lacks US_PASSWRD, because
            // the three columns are required in USUARIO. A modified row gets one only when its
            // password cell was really changed, so editing an e-mail leaves the password alone.
            const bool cambia =
                status == DeltaStatus::Inserted ||
                (status == DeltaStatus::Modified && clave >= 0 && !delta.isUnchanged(slot, clave));
            if (cambia) {
                // The cell carries the password in ciphered form. The rules and the hash need the
                // text itself, so it is deciphered first, and a missing field counts as an empty
                // password.
                const QString cifrada = clave >= 0 ? sistemaCelda(delta, clave, slot).toString() : QString();
                const QString nueva = descifraClave(cifrada);
                // Only an "N" in US_A_CARDO lifts the demand for a password. A new user with "N"
                // and no password is not put to the rules; with "S", or without the field, the
                // empty text is put to them. A password that does come is checked in either case.
                const bool entra =
                    aCardo < 0 || sistemaCelda(delta, aCardo, slot).toString() != QLatin1String("N");
                if (entra || !nueva.isEmpty()) {
                    LoginModule::revisaReglasClave(nueva, reglas);
                }
                // Hexadecimal takes two characters per byte, so the column sizes of 128 and 64
                // have room for a hash of 64 bytes and a salt of 32. The iterations are stored
                // with them because the hash depends on their number.
                const ClaveGuardada hash = m_storage.hashClave(nueva);
                nuevas[slot] = {QString::fromLatin1(hash.hash.toHex()),
                                QString::fromLatin1(hash.salt.toHex()), hash.iterations};
            }
        }
        // The added fields start right after the client's own. In a delta of 10 fields the hash is
        // field 10, the salt 11 and the iterations 12, and field - base gives 0, 1 or 2 as the
        // position in the stored values.
        const int base = int(delta.fields.size());
        const PacketContent escrito = sistemaReescribe(
            delta,
            {{QLatin1String(kSistemaCamposClave[0]), FieldType::String, 128},
             {QLatin1String(kSistemaCamposClave[1]), FieldType::String, 64},
             {QLatin1String(kSistemaCamposClave[2]), FieldType::Integer}},
            [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
                // Decides each cell in order: names first, then the client's other cells
                // untouched, then the stored-password columns. The password cases depend on the
                // slot's status, and an inserted row has been served from nuevas before the last
                // one.
                const DeltaStatus status = delta.status[slot];
                // Short names are kept trimmed and in upper case, the original values included,
                // so that a row read before a name was normalised is still found; so are the
                // domain names, which the unique index compares as they are stored.
                if ((field == corto || field == dominio) &&
                    !(status == DeltaStatus::Modified && delta.isUnchanged(slot, field)) &&
                    !delta.rows.isNull(field, slot)) {
                    // An unchanged cell never gets here, since giving it a value would turn it
                    // into a change. A null is left as null and does not become an empty name.
                    return SistemaCeldaNueva{
                        UserDirectory::normalizaNombre(sistemaCelda(delta, field, slot).toString()), false};
                }
                if (field < base) {
                    return std::nullopt;
                }
                const std::size_t k = std::size_t(field - base);
                if (!nuevas[slot].empty()) {
                    return SistemaCeldaNueva{nuevas[slot][k], false};
                }
                // A modified row without a new password marks the three columns as unchanged, so
                // the apply does not overwrite the stored ones with nulls.
                if (status == DeltaStatus::Modified) {
                    return SistemaCeldaNueva{QVariant(), true};
                }
                // Old values and deleted rows remain. They carry what the table held a moment ago,
                // so a password changed meanwhile by someone else makes the row differ from its
                // old values. A user that was not found gets nulls.
                const auto guardada = guardadas.constFind(sistemaCelda(delta, codigo, slot).toInt());
                return SistemaCeldaNueva{guardada == guardadas.cend() ? QVariant() : guardada->at(k), false};
            });

        // Taken from the client's delta before the apply, for the same reason as in grabaGrupos:
        // afterwards the added users could not be told from the earlier ones.
        const QVariantList altas =
            sistemaAltasNuevas(m_storage.sistema(), tabla, QStringLiteral("US_CODIGO"), delta, codigo);
        const DeltaResult result = aplicaEnSistema(SistemaModule::catalogo().table(tabla), escrito);
        // A password that an administrator gives (a new user's, or a reset) starts its term now: it
        // is not reported expired at its first login. The row found by its new hash was stored.
        const qint64 ahora = m_storage.clock()();
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (!nuevas[slot].empty()) {
                // A refused row did not store its new hash, so the condition on US_CLAVE_HASH
                // matches nothing and its old date stays. The code is the one that the row ends
                // with, since a modified row may have changed it.
                sqlExec(m_storage.sistema(),
                        QStringLiteral("UPDATE USUARIO SET US_FEC_CLAVE = ? WHERE US_CODIGO = ? AND "
                                       "US_CLAVE_HASH = ?"),
                        {ahora, sistemaValorNuevo(delta, originales, codigo, slot), nuevas[slot][0]});
            }
        }
        bitacoraAltas(*call.session, SistemaModule::kClaseBitacoraUsuarios,
                      QStringLiteral("SELECT US_CORTO FROM USUARIO WHERE US_CODIGO = ?"), altas,
                      QStringLiteral("Usuario agregado: %1"));
        // A short name that another user has: the client recognises the unique key by its name.
        // A domain name or an employee that another user has is said in the client's words.
        const QByteArray reconcile = sistemaReconcileLlaveUnica(
            result, delta, [&](SistemaSlot fila, const QString &mensaje) -> std::optional<QString> {
                // The text already speaks of a unique key, so it is kept as it is. The searches
                // below are for refusals that came in other words.
                if (mensaje.contains(QLatin1String("duplicate key value"))) {
                    return std::nullopt;
                }
                // The searches leave out the row's own user. Without that, user 12, refused for
                // some unrelated reason, would be found as the holder of its own short name and be
                // told that the name is repeated.
                const int usuario = sistemaValorNuevo(delta, originales, codigo, fila).toInt();
                const auto otro = [&](const char *condicion, const QVariantList &valores) {
                    QVariantList params = valores;
                    params.append(usuario);
                    QSqlQuery query =
                        sqlExec(m_storage.sistema(),
                                QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE %1 AND US_CODIGO <> ?")
                                    .arg(QLatin1String(condicion)),
                                params);
                    return query.next() ? query.value(0) : QVariant();
                };
                // The three causes are tried in the order short name, domain name, employee, and
                // the first one found gives the message. The names are normalised as the rewrite
                // did, so they are compared in the form in which they are stored.
                if (corto >= 0) {
                    const QString nombre = UserDirectory::normalizaNombre(
                        sistemaValorNuevo(delta, originales, corto, fila).toString());
                    if (otro("US_CORTO = ?", {nombre}).isValid()) {
                        return sistemaMensajeLlaveUnica(QStringLiteral("XAK1USUARIO"),
                                                        QStringLiteral("USUARIO"), nombre);
                    }
                }
                if (dominio >= 0) {
                    const QString nombre = UserDirectory::normalizaNombre(
                        sistemaValorNuevo(delta, originales, dominio, fila).toString());
                    // An empty domain name is not a repetition: several users may have none.
                    if (!nombre.isEmpty() && otro("US_DOMAIN = ?", {nombre}).isValid()) {
                        return QString::fromUtf8("El Usuario del Dominio: %1 está repetido").arg(nombre);
                    }
                }
                if (compania >= 0 && empleado >= 0) {
                    // Only a positive number is an assigned employee, the same limit that
                    // revisaEmpleadosUsuarios applies. Two users without an employee therefore do
                    // not clash, even with the same company.
                    const int numero = sistemaValorNuevo(delta, originales, empleado, fila).toInt();
                    const QVariant asignado =
                        otro("CM_CODIGO = ? AND CB_CODIGO = ?",
                             {sistemaValorNuevo(delta, originales, compania, fila).toString(), numero});
                    if (numero > 0 && asignado.isValid()) {
                        return QStringLiteral("El Empleado %1 ya esta asignado al Usuario #%2")
                            .arg(numero)
                            .arg(asignado.toInt());
                    }
                }
                return std::nullopt;
            });
        // The count comes from the apply and the rows from the reworded reconcile: changing a text
        // does not change how many rows were refused.
        DeltaRequest::writeReconcile(out, result.errorCount, reconcile);
    }

    // ---- Rights of a group in a company ----

    void getAccesos(OperationCall &call, JsonWriter &out)
    {
        // Two separate conditions guard the read: the session must administer the group's rights,
        // and its own group must be able to enter the company. Either one alone is not enough.
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("iGrupo"));
        const QString company = r.text(QLatin1String("sCompany")).trimmed();
        exigeAdministraDerechos(call, grupo);
        if (!m_rights.accesoEmpresa(call.session->grupo, company)) {
            // The name comes from the request, so the message repeats at most its first 40
            // characters.
            throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(company.left(40)));
        }
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("GR_CODIGO"), grupo}, {QStringLiteral("CM_CODIGO"), company}};
        sistemaEscribePaquete(
            out, DataSetOperations::readTable(
                     m_storage.sistema(), SistemaModule::catalogo().table(QStringLiteral("ACCESO")), read));
    }

    // Checks the rows one by one but refuses the whole delta at the first that the session may not
    // write. The apply and the entry in BITACORA then share one transaction, which is why this
    // method does not use aplicaEnSistema.
    void grabaAccesos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        // Why: the change's description and audit text; who: the session's user, whatever the
        // parameters say.
        VelaParams params;
        // A missing or empty oParams is accepted. The parameters then stay empty and the texts of
        // the log entry are empty too.
        if (const OleVariant valores = r.variant(QLatin1String("oParams"));
            !valores.isNull() && !valores.isEmpty()) {
            params.setVarValues(valores);
        }
        r.integer(QLatin1String("ErrorCount"));
        const TableDef &table = SistemaModule::catalogo().table(QStringLiteral("ACCESO"));
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, table);
            return;
        }
        const int grupo = sistemaCampoExigido(delta, "GR_CODIGO", table.name);
        const int company = sistemaCampoExigido(delta, "CM_CODIGO", table.name);
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, table.name);
        const Session &session = *call.session;
        const QList<int> visibles = gruposVisibles(session);
        // Original slots are not skipped here. A modified row is judged by its new group and
        // company in its own turn and by its old ones in the turn of its original, so a right
        // cannot be moved into or out of a group or company that is closed to the session.
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const QVariant g = sistemaValorNuevo(delta, originales, grupo, slot);
            const QString c = sistemaValorNuevo(delta, originales, company, slot).toString();
            // The administrators' group holds every right without rows of its own.
            if (g.toInt() == RightsTable::kGrupoAdministradores ||
                (delta.status[slot] == DeltaStatus::Modified &&
                 sistemaCelda(delta, grupo, originales[slot]).toInt() ==
                     RightsTable::kGrupoAdministradores)) {
                throw Error(QStringLiteral(
                    "¡ El Grupo 1 Tiene Todos Los Derechos: No Se Permite Cambiarle Accesos !"));
            }
            if (session.grupo == RightsTable::kGrupoAdministradores) {
                continue;
            }
            // Rights to its own group and to the groups below it, each with its bit of the
            // groups' right, in the companies that the group may enter.
            const int bit = g.toInt() == session.grupo ? SistemaModule::kDerechosGrupoPropio
                                                       : SistemaModule::kDerechosOtrosGrupos;
            if (g.isNull() || !visibles.contains(g.toInt()) ||
                !tiene(session, SistemaModule::kDerechoGrupos, bit) ||
                !m_rights.accesoEmpresa(session.grupo, c)) {
                throw Error(textoSinDerecho());
            }
        }
        // The rights and their audit entry are written together, or neither.
        const QSqlDatabase db = m_storage.sistema();
        // The transaction is opened here and announced with inTransaction, so applyDelta works
        // inside it. The commit comes after the log entry: a failure between the two leaves
        // neither.
        SqlTransaction transaction(db);
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        options.inTransaction = true;
        const DeltaResult result =
            DataSetOperations::applyDelta(db, SistemaModule::catalogo(), table, delta, options);
        if (result.errorCount < int(delta.rows.slotCount())) {
            const auto texto = [&params](const char *nombre) {
                const int i = params.indexOf(QLatin1String(nombre));
                return i < 0 ? QString() : params.at(i).value.toString();
            };
            // One reading of the clock gives both date and time, so an entry made around midnight
            // cannot join the date of one day to the hour of the other. The description is cut to
            // 255 characters, while the long text goes whole into BI_DATA.
            const QDateTime ahora = QDateTime::fromMSecsSinceEpoch(m_storage.clock()());
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO BITACORA (BI_FECHA, BI_HORA, BI_TIPO, BI_CLASE, US_CODIGO, BI_TEXTO, "
                        "BI_FEC_MOV, BI_NUMERO, BI_DATA) VALUES (?, ?, 0, ?, ?, ?, ?, 0, ?)"),
                    {ahora.date().toString(Qt::ISODate), ahora.time().toString(QStringLiteral("HH:mm:ss")),
                     SistemaModule::kClaseBitacoraDerechos, session.usuario, texto("Descripcion").left(255),
                     ahora.date().toString(Qt::ISODate), texto("TextoBitacora")});
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    }

    // ---- Rights on the additional-data groups, in the record's company ----

    void getDerechosAdicionales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("Grupo"));
        exigeAdministraDerechos(call, grupo);
        sistemaEscribePaquete(out, leeAdicionales(call.empresa, grupo));
    }

    // Every additional group gets a row of the group's rights (none granted) where it has none,
    // so that each node of the rights editor has its row key.
    void grabaBaseAdicionales(OperationCall &call, JsonWriter &out)
    {
        // Can be repeated without effect: a group that already has its rows gets none added, and
        // the answer is true in both cases. The new rows carry GX_DERECHO 0, so they prepare the
        // editor without granting anything.
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("GrupoUsuarios"));
        // A write of rights like the others: the groups' right with its bit for this group.
        sistemaExigeAsignarDerechos(m_storage, m_rights, call, grupo);
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        QSqlQuery faltan =
            sqlExec(db,
                    QStringLiteral("SELECT G.GX_CODIGO FROM GRUPO_AD G WHERE NOT EXISTS (SELECT 1 FROM "
                                   "ACCESO_AD A WHERE A.GR_CODIGO = ? AND A.GX_CODIGO = G.GX_CODIGO) "
                                   "ORDER BY G.GX_POSICIO, G.GX_CODIGO"),
                    {grupo});
        // The codes are gathered and the query is finished before the inserts begin, because the
        // inserts change ACCESO_AD, the table that the query reads.
        QStringList codigos;
        while (faltan.next()) {
            codigos.append(faltan.value(0).toString());
        }
        faltan.finish();
        // New keys continue from the highest one, inside the same transaction as the inserts. If
        // the highest is 120 and three groups are missing, they get 121, 122 and 123 in the order
        // of GX_POSICIO; an empty table starts at 1.
        int llave = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(LLAVE), 0) FROM ACCESO_AD")).toInt();
        for (const QString &codigo : std::as_const(codigos)) {
            sqlExec(
                db,
                QStringLiteral(
                    "INSERT INTO ACCESO_AD (GR_CODIGO, GX_CODIGO, LLAVE, GX_DERECHO) VALUES (?, ?, ?, 0)"),
                {grupo, codigo, ++llave});
        }
        transaction.commit();
        out.beginObject().name(QLatin1String("Result")).boolean(true).endObject();
    }

    // The rights of a group on the additional groups: the administrators' group takes no rows, a
    // group gives rights to itself with its right's own bit and to the groups below it with the
    // other groups' bit, every row is of the request's group, and a new row gets its key here.
    void grabaAccesosAdicionales(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int grupo = r.integer(QLatin1String("Grupo"));
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        // The definition is a copy made for this company, kept in a local for the length of the
        // call, whereas the other saves refer to the static catalogue directly.
        const TableDef table = tablaAdicionales(call.empresa);
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, table);
            return;
        }
        sistemaExigeAsignarDerechos(m_storage, m_rights, call, grupo);
        const int campoGrupo = sistemaCampoExigido(delta, "GR_CODIGO", table.name);
        const int campoLlave = campoDelPaquete(delta, "LLAVE");
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, table.name);
        // The right was checked for the group named in the request, so the rows must be of that
        // same group. Otherwise a session could name a group that it administers and send rows of
        // another.
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (sistemaValorNuevo(delta, originales, campoGrupo, slot).toInt() != grupo) {
                throw Error(QStringLiteral("%1: los cambios son de otro grupo").arg(call.operationName));
            }
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        int llave = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(LLAVE), 0) FROM ACCESO_AD")).toInt();
        std::vector<FieldDef> agregados;
        int llaveEscrita = campoLlave;
        // A delta with the fields GR_CODIGO, GX_CODIGO and GX_DERECHO gets LLAVE as a fourth
        // field, at position 3. When the client sends LLAVE its own column is used and nothing is
        // added.
        if (llaveEscrita < 0) {
            agregados.push_back({QStringLiteral("LLAVE"), FieldType::Integer});
            llaveEscrita = int(delta.fields.size());
        }
        // Keys are handed out by slot before the rewrite, so the rewrite only looks them up and
        // does not depend on the order in which it is asked for cells. The zeros of the other
        // slots are never read.
        std::vector<int> nuevas(std::size_t(delta.rows.slotCount()), 0);
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Inserted) {
                nuevas[std::size_t(slot)] = ++llave;
            }
        }
        const PacketContent escrito = sistemaReescribe(
            delta, agregados, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
                // Only the key of an inserted row is replaced, whatever the client put there. The
                // remaining cells go through as they came.
                if (field != llaveEscrita || delta.status[slot] != DeltaStatus::Inserted) {
                    return std::nullopt;
                }
                return SistemaCeldaNueva{nuevas[std::size_t(slot)], false};
            });
        DeltaOptions options;
        options.database = call.empresa;
        const DeltaResult result =
            DataSetOperations::applyDelta(db, SistemaModule::catalogoEmpresa(), table, escrito, options);
        // The refusals are reported over the client's fields, so a LLAVE column that was added
        // here does not appear in an answer to a client that did not send one.
        DeltaRequest::writeReconcile(out, result.errorCount, sistemaReconcile(result, delta.fields));
    }

    // ---- The navigation tree of a user ----

    void getUsuarioArbolApp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        const int exe = r.integer(QLatin1String("iExe"));
        // For another user two things are needed: the right to consult users and that the user's
        // group be visible to the session.
        if (usuario != call.session->usuario) {
            exige(call, SistemaModule::kDerechoUsuarios, DerechoConsulta);
            exigeUsuarioVisible(call, usuario);
        }
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("US_CODIGO"), usuario}, {QStringLiteral("AB_EXE"), exe}};
        sistemaEscribePaquete(
            out, DataSetOperations::readTable(
                     m_storage.sistema(), SistemaModule::catalogo().table(QStringLiteral("ARBOL")), read));
    }

    void grabaArbolApp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("iUsuario"));
        const int exe = r.integer(QLatin1String("iExe"));
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const TableDef &table = SistemaModule::catalogo().table(QStringLiteral("ARBOL"));
        // The user must exist even for an empty delta, because this comes before the early answer.
        // For the session's own user only the existence is checked; the right to modify users has
        // been demanded already through tabla.
        exigeUsuarioVisible(call, usuario);
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, table);
            return;
        }
        // Every row belongs to the tree that the request names, whatever the rows say.
        std::vector<FieldDef> agregados;
        int campoUsuario = campoDelPaquete(delta, "US_CODIGO");
        int campoExe = campoDelPaquete(delta, "AB_EXE");
        // Positions are given to the missing fields as they are added. A delta of 4 fields with
        // neither of them gets US_CODIGO at 4 and AB_EXE at 5; if only AB_EXE is missing it takes
        // 4 and US_CODIGO stays where the client put it.
        int siguiente = int(delta.fields.size());
        if (campoUsuario < 0) {
            agregados.push_back({QStringLiteral("US_CODIGO"), FieldType::Integer});
            campoUsuario = siguiente++;
        }
        if (campoExe < 0) {
            agregados.push_back({QStringLiteral("AB_EXE"), FieldType::Integer});
            campoExe = siguiente++;
        }
        const PacketContent escrito = sistemaReescribe(
            delta, agregados, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
                if (field != campoUsuario && field != campoExe) {
                    return std::nullopt;
                }
                // Original rows get the request's user and AB_EXE too, so the apply looks for the
                // old row in this tree only. In the modified row both are marked unchanged, which
                // means that a save cannot move a node to another user's tree.
                return SistemaCeldaNueva{field == campoUsuario ? usuario : exe,
                                         delta.status[slot] == DeltaStatus::Modified};
            });
        const DeltaResult result = aplicaEnSistema(table, escrito);
        DeltaRequest::writeReconcile(out, result.errorCount, sistemaReconcile(result, delta.fields));
    }

private:
    // The additional-data rights as the company's rows, with the company's code (a registry code:
    // capitals, digits and "_" only) in each row.
    static TableDef tablaAdicionales(const QString &empresa)
    {
        return tablaDeEmpresa(SistemaModule::catalogoEmpresa().table(QStringLiteral("ACCESO_AD")), empresa);
    }

    QByteArray leeAdicionales(const QString &empresa, int grupo)
    {
        TableRead read;
        // The filter needs only the group: the company is already chosen by the database that is
        // opened.
        read.equals = {{QStringLiteral("GR_CODIGO"), grupo}};
        return DataSetOperations::readTable(m_storage.empresa(empresa), tablaAdicionales(empresa), read);
    }

    // A delta applied to a table of the system database, in one transaction.
    DeltaResult aplicaEnSistema(const TableDef &table, const PacketContent &delta)
    {
        // inTransaction is left at its default because no other write has to stand or fall with
        // this one. A save that adds a write of its own has to open the transaction itself, as
        // grabaAccesos does.
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        return DataSetOperations::applyDelta(m_storage.sistema(), SistemaModule::catalogo(), table, delta,
                                             options);
    }

    // The system log's line of each record that a save added: its name read back by the query.
    void bitacoraAltas(const Session &session, int clase, const QString &nombre, const QVariantList &altas,
                       const QString &texto)
    {
        // nombre is a query with one parameter, the key, and texto has a %1 for the name it finds.
        // A row that the save refused is not in the table, so its query gives nothing and it gets
        // no line in the log.
        for (const QVariant &alta : altas) {
            const QVariant guardado = sqlScalar(m_storage.sistema(), nombre, {alta});
            if (guardado.isValid()) {
                sistemaBitacora(m_storage, m_storage.sistema(), clase, session.usuario,
                                texto.arg(guardado.toString().trimmed()));
            }
        }
    }

    QList<int> gruposVisibles(const Session &session) { return sistemaGruposVisibles(m_storage, session); }

    // A group's rights are read, to edit them or to copy them to another group, only by a session
    // that may give rights to that group: the same pairs that the copy chooser lists for it.
    void exigeAdministraDerechos(const OperationCall &call, int grupo)
    {
        if (!sistemaAdministraDerechos(m_storage, m_rights, *call.session, grupo)) {
            sistemaNiega(call);
        }
    }

    // The refusals of a save of groups that would break the tree of groups: every group but the
    // administrators' hangs from a group that exists, never from itself or from a group below it;
    // the administrators' group stays the root, and a group with groups below it is not deleted.
    // A refused row leaves the tree as it was, and the other rows are checked again without it.
    std::map<SistemaSlot, QString> revisaArbolGrupos(const PacketContent &delta,
                                                     const std::vector<SistemaSlot> &originales, int codigo,
                                                     int padre)
    {
        // The stored tree as group and parent, with 0 for no parent. It is read once and stays as
        // it is; each round below works on a copy of it.
        QHash<int, int> guardados;
        QSqlQuery query = sqlExec(m_storage.sistema(),
                                  QStringLiteral("SELECT GR_CODIGO, COALESCE(GR_PADRE, 0) FROM GRUPO"));
        while (query.next()) {
            guardados.insert(query.value(0).toInt(), query.value(1).toInt());
        }
        query.finish();
        // The code that the group has in the stored tree, which for a renumbered group differs
        // from the one it will have.
        const auto anterior = [&](SistemaSlot slot) {
            return sistemaCelda(delta, codigo,
                                delta.status[slot] == DeltaStatus::Modified ? originales[slot] : slot)
                .toInt();
        };
        // Without GR_PADRE in the delta a modified group keeps its stored parent, so changing only
        // a description passes. A new group then has parent 0 and is refused for having no parent.
        const auto padreNuevo = [&](SistemaSlot slot) {
            if (padre < 0) {
                return delta.status[slot] == DeltaStatus::Modified ? guardados.value(anterior(slot)) : 0;
            }
            return sistemaValorNuevo(delta, originales, padre, slot).toInt();
        };
        std::map<SistemaSlot, QString> rechazos;
        // Take 5 under 1 and 8 under 5, and a delta that deletes 5 and moves 8 under a missing 99.
        // Round one refuses the move only. Round two puts 8 back under 5, so the deletion is
        // refused too, and round three finds nothing new. A refused row is not looked at again, so
        // the rounds end.
        for (bool otraVuelta = true; otraVuelta;) {
            otraVuelta = false;
            QHash<int, int> arbol = guardados;
            // Old codes leave the tree before new ones enter. If 8 becomes 9 and 9 becomes 10 in
            // one delta, a single pass would insert 9 for the first row and then remove it again
            // for the second.
            for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                if (status != DeltaStatus::Original && status != DeltaStatus::Inserted &&
                    !rechazos.count(slot)) {
                    arbol.remove(anterior(slot));
                }
            }
            for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                if ((status == DeltaStatus::Inserted || status == DeltaStatus::Modified) &&
                    !rechazos.count(slot)) {
                    arbol.insert(sistemaValorNuevo(delta, originales, codigo, slot).toInt(),
                                 padreNuevo(slot));
                }
            }
            // The rows are tested against the whole tree that the save would leave and not against
            // a half-changed one. The order in which the client sent them therefore does not
            // matter: a new group may come before its equally new parent.
            for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                const DeltaStatus status = delta.status[slot];
                if (status == DeltaStatus::Original || rechazos.count(slot)) {
                    continue;
                }
                const QString rechazo =
                    status == DeltaStatus::Deleted
                        ? rechazoBorrarGrupo(arbol, anterior(slot))
                        : rechazoPadreGrupo(arbol, sistemaValorNuevo(delta, originales, codigo, slot).toInt(),
                                            padreNuevo(slot));
                if (!rechazo.isEmpty()) {
                    // The refusal is recorded but the tree of this round is left alone. The next
                    // round rebuilds it without this row and tests the others again.
                    rechazos.emplace(slot, rechazo);
                    otraVuelta = true;
                }
            }
        }
        return rechazos;
    }

    // The tree received no longer has the groups that the same save deletes, so a whole branch can
    // go at once: deleting 5 together with its only child 8 finds nobody left under 5.
    static QString rechazoBorrarGrupo(const QHash<int, int> &arbol, int grupo)
    {
        for (auto it = arbol.cbegin(); it != arbol.cend(); ++it) {
            if (it.value() == grupo && it.key() != grupo) {
                return QStringLiteral(
                    "No es posible eliminar el Grupo de usuario porque tiene grupos subordinados");
            }
        }
        return {};
    }

    // Gives the reason why a group may not hang from a parent, or an empty text when it may. The
    // tests go from the particular to the general, so the most precise message wins, and the walk
    // up the tree is reached only with a parent that exists.
    static QString rechazoPadreGrupo(const QHash<int, int> &arbol, int grupo, int padre)
    {
        if (grupo == RightsTable::kGrupoAdministradores) {
            return padre == 0 ? QString()
                              : QStringLiteral(
                                    "El grupo de administradores no puede quedar subordinado a otro grupo");
        }
        if (padre == grupo) {
            return QStringLiteral(
                "¡ El Código Del Grupo No Puede Ser Igual Al Código del Grupo Subordinado !");
        }
        if (padre == 0) {
            return QStringLiteral("¡ El Código Del Grupo Subordinado No Puede Quedar Vacio !");
        }
        if (!arbol.contains(padre)) {
            return QStringLiteral("El grupo subordinado %1 no existe").arg(padre);
        }
        // Climbs from the new parent to the root looking for the group itself. With 8 under 5,
        // moving 5 under 8 starts at 8, steps to 5 and is refused. The count of turns ends the
        // climb if the tree holds a loop that does not pass through the group, and a code that is
        // not in the tree reads as 0 and ends it too.
        int paso = padre;
        for (qsizetype vueltas = 0; paso != 0 && vueltas <= arbol.size(); ++vueltas) {
            if (paso == grupo) {
                return QStringLiteral(
                           "El grupo %1 no puede quedar subordinado al grupo %2, que depende de él")
                    .arg(grupo)
                    .arg(padre);
            }
            paso = arbol.value(paso, 0);
        }
        return {};
    }

    void exigeGrupoVisible(const OperationCall &call, int grupo)
    {
        if (!gruposVisibles(*call.session).contains(grupo)) {
            throw Error(textoSinDerecho());
        }
    }

    void exigeUsuarioVisible(const OperationCall &call, int usuario)
    {
        // No row means that the user does not exist, which is reported apart from a refusal. The
        // session's own user passes without looking at its group.
        const QVariant grupo =
            sqlScalar(m_storage.sistema(),
                      QStringLiteral("SELECT GR_CODIGO FROM USUARIO WHERE US_CODIGO = ?"), {usuario});
        if (!grupo.isValid()) {
            throw Error(QStringLiteral("%1: el usuario %2 no existe").arg(call.operationName).arg(usuario));
        }
        if (usuario != call.session->usuario) {
            exigeGrupoVisible(call, grupo.toInt());
        }
    }

    // A non-administrator changes only users of its own group and the groups below it, keeps
    // them there, and changes its own user only with the right's bit for that.
    void revisaUsuarios(const OperationCall &call, const PacketContent &delta,
                        const std::vector<SistemaSlot> &originales, int codigo, int grupo)
    {
        const Session &session = *call.session;
        if (session.grupo == RightsTable::kGrupoAdministradores) {
            return;
        }
        const QList<int> visibles = gruposVisibles(session);
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            bool permitido = true;
            // Modified users are judged on both sides. For a session that sees 5, 8 and 9, a move
            // from 8 to 9 passes, one from 8 to 3 fails on the new value, and one from 3 to 8
            // fails here, on the original.
            if (status == DeltaStatus::Original) {
                permitido = visibles.contains(sistemaCelda(delta, grupo, slot).toInt());
                if (sistemaCelda(delta, codigo, slot).toInt() == session.usuario) {
                    permitido = permitido && tiene(session, SistemaModule::kDerechoUsuarios,
                                                   SistemaModule::kModificaSuUsuario);
                }
            } else {
                // Covers new, modified and deleted rows. A null group is refused explicitly,
                // because toInt would turn it into 0.
                const QVariant g = sistemaValorNuevo(delta, originales, grupo, slot);
                permitido = !g.isNull() && visibles.contains(g.toInt());
            }
            if (!permitido) {
                throw Error(textoSinDerecho());
            }
        }
    }

    // A user is linked only to an employee that exists in a company the session may enter.
    void revisaEmpleadosUsuarios(const OperationCall &call, const PacketContent &delta,
                                 const std::vector<SistemaSlot> &originales, int compania, int empleado)
    {
        if (compania < 0 && empleado < 0) {
            return;
        }
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
                continue;
            }
            // A row whose company and employee stay the same is not checked. A user linked to a
            // company that is closed to the session can thus still be edited in its other fields.
            const bool cambia = status == DeltaStatus::Inserted ||
                                (compania >= 0 && !delta.isUnchanged(slot, compania)) ||
                                (empleado >= 0 && !delta.isUnchanged(slot, empleado));
            const QString empresa =
                compania < 0 ? QString()
                             : sistemaValorNuevo(delta, originales, compania, slot).toString().trimmed();
            const int numero =
                empleado < 0 ? 0 : sistemaValorNuevo(delta, originales, empleado, slot).toInt();
            // Half a link is no link: without a company, or with an employee number of 0 or less,
            // there is no employee to look for.
            if (!cambia || empresa.isEmpty() || numero <= 0) {
                continue;
            }
            // The registry is asked before the rights and before a connection is opened. An
            // unknown company and a forbidden one give the same message.
            if (!m_storage.existeEmpresa(empresa) || !m_rights.accesoEmpresa(call.session->grupo, empresa)) {
                throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(empresa.left(40)));
            }
            if (!sqlScalar(m_storage.empresaSoloLectura(empresa),
                           QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {numero})
                     .isValid()) {
                throw Error(
                    QStringLiteral("No existe el empleado %1 en la empresa %2").arg(numero).arg(empresa));
            }
        }
    }

    QByteArray leeDeGrupos(const Session &session, const QString &tabla)
    {
        return SistemaModule::leeDeGrupos(m_storage, session, tabla);
    }

    std::vector<SistemaEmpresa> empresas(const Session &session, std::optional<int> tipo, bool soloActivas)
    {
        // A kind of -1 stands for every kind.
        QSqlQuery query =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT CM_CODIGO, CM_NOMBRE, CM_NIVEL0, CM_TIPO FROM COMPANY "
                                   "WHERE (CM_ACTIVO = 'S' OR ? = 0) AND (CM_TIPO = ? OR ? = -1) "
                                   "ORDER BY CM_NOMBRE, CM_CODIGO"),
                    {soloActivas ? 1 : 0, tipo.value_or(-1), tipo.value_or(-1)});
        // The rows are all taken and the query finished before the rights are asked for, company
        // by company. The order by name is kept in the result.
        std::vector<SistemaEmpresa> todas;
        while (query.next()) {
            todas.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toInt()});
        }
        query.finish();
        std::vector<SistemaEmpresa> result;
        for (SistemaEmpresa &e : todas) {
            if (m_rights.accesoEmpresa(session.grupo, e.codigo)) {
                result.push_back(std::move(e));
            }
        }
        return result;
    }

    // The companies as the client's company lists read them. No database location or credential
    // ever leaves the server: those fields go out empty. With groups, ACCESOS counts the rights
    // that each group holds in each company (one row per company, or per group and company when
    // pares is set, with the group's number and name).
    QByteArray paqueteEmpresas(const std::vector<SistemaEmpresa> &lista, const QList<int> &grupos, bool pares)
    {
        // The order of the fields is a contract with fila and with the values pushed after it:
        // eight company columns at positions 0 to 7, then ACCESOS at 8, GR_CODIGO at 9 and
        // GR_DESCRIP at 10. A column added here needs its value at the same place in the rows.
        std::vector<FieldDef> fields = {{QStringLiteral("CM_CODIGO"), FieldType::String, 10, true},
                                        {QStringLiteral("CM_NOMBRE"), FieldType::String, 50},
                                        {QStringLiteral("CM_DATOS"), FieldType::String, 255},
                                        {QStringLiteral("CM_USRNAME"), FieldType::String, 30},
                                        {QStringLiteral("CM_PASSWRD"), FieldType::String, 30},
                                        {QStringLiteral("CM_NIVEL0"), FieldType::String, 255},
                                        {QStringLiteral("CM_TIPO"), FieldType::SmallInt},
                                        {QStringLiteral("CM_BD_ID"), FieldType::String, 16}};
        // With pairs the extra columns are declared even when no group is left, so the client
        // receives a packet with its usual columns and no rows.
        const bool conAccesos = !grupos.isEmpty() || pares;
        if (conAccesos) {
            fields.push_back({QStringLiteral("ACCESOS"), FieldType::Integer});
        }
        if (pares) {
            fields.push_back({QStringLiteral("GR_CODIGO"), FieldType::Integer});
            fields.push_back({QStringLiteral("GR_DESCRIP"), FieldType::String, 30});
        }
        // Position 0 is CM_CODIGO. It is handed to the writer only when each company has a single
        // row; with pairs the same code is repeated for every group.
        DataPacketWriter writer(std::move(fields), pares ? std::vector<int>{} : std::vector<int>{0});
        // The group's rows in the company less those that grant nothing (ACCESO_SIN_DERECHO): two
        // counts of index entries, where counting the rows that grant something read every row.
        const auto accesos = [&](int grupo, const QString &empresa) {
            // With 120 rows of which 30 have AX_DERECHO 0, the result is 90. A group without rows
            // in the company gives 0.
            return sqlScalar(
                       m_storage.sistema(),
                       QStringLiteral("SELECT (SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = ? AND "
                                      "CM_CODIGO = ?) - (SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = ? "
                                      "AND CM_CODIGO = ? AND AX_DERECHO = 0)"),
                       {grupo, empresa, grupo, empresa})
                .toInt();
        };
        const auto fila = [](const SistemaEmpresa &e) {
            return std::vector<QVariant>{e.codigo,  e.nombre, QString(), QString(),
                                         QString(), e.nivel0, e.tipo,    Router::llaveBaseDatos(e.codigo)};
        };
        if (!pares) {
            for (const SistemaEmpresa &e : lista) {
                std::vector<QVariant> row = fila(e);
                if (conAccesos) {
                    // Without pairs there is one count per row, so only the first group of the
                    // list is used.
                    row.push_back(accesos(grupos.front(), e.codigo));
                }
                writer.addRow(row);
            }
            return writer.packet();
        }
        // Two groups and three companies give six rows, those of a group together. The group's
        // name is read once per group, outside the inner loop.
        for (const int grupo : grupos) {
            const QString descripcion =
                sqlScalar(m_storage.sistema(),
                          QStringLiteral("SELECT GR_DESCRIP FROM GRUPO WHERE GR_CODIGO = ?"), {grupo})
                    .toString();
            for (const SistemaEmpresa &e : lista) {
                std::vector<QVariant> row = fila(e);
                row.push_back(accesos(grupo, e.codigo));
                row.push_back(grupo);
                row.push_back(descripcion);
                writer.addRow(row);
            }
        }
        return writer.packet();
    }

    // The storage and the rights are referred to and not owned, so both must outlive the
    // ModuleTable whose functions hold this object.
    ServerStorage &m_storage;
    RightsTable &m_rights;
    SystemSettings m_settings;
};

} // namespace

// Reads a catalogue table narrowed to the groups that the session sees. The table needs a
// GR_CODIGO column for the filter, and the definition is a copy because its source is changed for
// this session alone.
QByteArray SistemaModule::leeDeGrupos(ServerStorage &storage, const Session &session, const QString &tabla)
{
    TableDef def = catalogo().table(tabla);
    const QString fuente = def.from.isEmpty() ? def.name : def.from;
    if (session.grupo != RightsTable::kGrupoAdministradores) {
        // The filtered rows take the name of the table they come from. For groups 5 and 8,
        // USUARIO_LISTA reads from (SELECT * FROM USUARIO WHERE GR_CODIGO IN (5, 8)) USUARIO, and
        // expressions such as the one for US_DENTRO, which name USUARIO, still find their table.
        def.from = QStringLiteral("(SELECT * FROM %1 WHERE GR_CODIGO IN (%2)) %1")
                       .arg(fuente, sistemaListaEnteros(sistemaGruposVisibles(storage, session)));
    } else if (def.from.isEmpty()) {
        def.from = fuente;
    }
    return DataSetOperations::readTable(storage.sistema(), def);
}

// Definitions of the tables that live in each company's database. CM_CODIGO has a source of its
// own here and is no stored column; tablaAdicionales makes the copy that carries the company's
// code. A row is identified by group and additional group, while LLAVE is an extra number that the
// server assigns.
const TableCatalog &SistemaModule::catalogoEmpresa()
{
    static const TableCatalog catalog = [] {
        TableCatalog c;
        c.add(tablaDef(
            "ACCESO_AD",
            {columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("''")),
             columna("GR_CODIGO", FieldType::Integer, 0, true), columna("LLAVE", FieldType::Integer),
             columna("GX_CODIGO", FieldType::String, 6, true), columna("GX_DERECHO", FieldType::Integer)},
            {QStringLiteral("GR_CODIGO"), QStringLiteral("GX_CODIGO")}));
        return c;
    }();
    return catalog;
}

// The catalogue is built at the first call and lives until the program ends, so handlers may keep
// references to its definitions. C++ makes that first construction happen once, even with several
// threads.
const TableCatalog &SistemaModule::catalogo()
{
    static const TableCatalog catalog = sistemaCreaCatalogo();
    return catalog;
}

// Builds the table of operations of the module. Each function registered below holds a share of
// the one handlers object, which lives as long as any of them does.
ModuleTable SistemaModule::tabla(ServerStorage &storage, RightsTable &rights)
{
    const auto handlers = std::make_shared<SistemaHandlers>(storage, rights);
    using H = SistemaHandlers;
    ModuleTable table = ModuleTable::of(ServerModule::Sistema);
    // Every row needs a session; the right that a row names is checked here, for the session's
    // group in the session's company (the administrators hold it without a company).
    const auto add = [&](const char *operation, int derecho, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        // The right is demanded before the method is called, so a handler needs to check only what
        // depends on the contents of its request. The final false is the empresa mark, which
        // addEmpresa sets for its own operations.
        table.operations.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, derecho, mascara,
             [handlers, method, derecho, mascara](OperationCall &call, JsonWriter &out) {
                 handlers->exige(call, derecho, mascara);
                 ((*handlers).*method)(call, out);
             },
             false});
    };
    // No particular right is named: the list is limited by the companies that the session's group
    // may enter.
    add("GetEmpresas", 0, 0, &H::getEmpresas);
    add("GetEmpresasAccesos", kDerechoGrupos, DerechoConsulta, &H::getEmpresasAccesos);
    add("GetEmpresasAccesosGruposAcceso", kDerechoGrupos, DerechoConsulta,
        &H::getEmpresasAccesosGruposAcceso);
    add("GetGruposAccesos", kDerechoGrupos, DerechoConsulta, &H::getGruposAccesos);
    add("GetGrupos", kDerechoGrupos, DerechoConsulta, &H::getGrupos);
    // The writes check the bits of the changes that they carry.
    add("GrabaGrupos", kDerechoGrupos, DerechoConsulta, &H::grabaGrupos);
    add("SupervisoresRelacionadosGrupo", kDerechoGrupos, DerechoConsulta, &H::supervisoresRelacionadosGrupo);
    add("GetUsuarios", kDerechoUsuarios, DerechoConsulta, &H::getUsuarios);
    // The next code serves only to add a user, so it asks for the right to add and not just to
    // consult.
    add("GetNuevoUsuario", kDerechoUsuarios, DerechoAlta, &H::getNuevoUsuario);
    add("GrabaUsuarios", kDerechoUsuarios, DerechoConsulta, &H::grabaUsuarios);
    add("GetAccesos", kDerechoGrupos, DerechoConsulta, &H::getAccesos);
    // The rights on the additional groups work in the company of the record they bring.
    const auto addEmpresa = [&](const char *operation, void (H::*method)(OperationCall &, JsonWriter &)) {
        add(operation, kDerechoGrupos, DerechoConsulta, method);
        // back() is the operation that add has just appended, so this line must follow that call
        // directly.
        table.operations.back().empresa = true;
    };
    addEmpresa("GetDerechosAdicionales", &H::getDerechosAdicionales);
    addEmpresa("GrabaBaseAdicionales", &H::grabaBaseAdicionales);
    addEmpresa("GrabaAccesosAdicionales", &H::grabaAccesosAdicionales);
    // The entry asks for the right to modify groups, and the handler then asks for the bit of the
    // own group or of the other groups for each row, unless the session is of the administrators.
    add("GrabaAccesos", kDerechoGrupos, DerechoModifica, &H::grabaAccesos);
    // Reading one's own tree needs only the session; the handler checks another user's.
    add("GetUsuarioArbolApp", 0, 0, &H::getUsuarioArbolApp);
    add("GrabaArbolApp", kDerechoUsuarios, DerechoModifica, &H::grabaArbolApp);
    // These operations have their own handlers but join the same table, so they are served under
    // the same module as the ones above.
    ActualizaBDsHandlers::agrega(table, storage, rights);
    return table;
}

} // namespace cardo
