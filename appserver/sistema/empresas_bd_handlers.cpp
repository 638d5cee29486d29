/*
 * Serves the operations that read and save the company registry (COMPANY) and the catalogue of
 * databases (DB_INFO), both in the system database. A table of operations checks the session's
 * right and hands each call to one shared service object. The two saves go the same way: decode
 * the delta, demand the rights its changes need, build a function that refuses single rows, fill
 * in defaults, apply the accepted rows together with some extra statements in one transaction, and
 * answer with the refused rows. New and deleted companies reach the storage's registry after that
 * transaction has been committed.
 */
#include "appserver/sistema/empresas_bd_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/schema_migrator.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/reporteadordd/reporteadordd_module.h"
#include "appserver/sistema/bases_servidor.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/sistema_module.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QSet>
#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace cardo {

namespace {

// The company kinds by their codes, in the order of their numbers (CM_TIPO).
const char *const kEbdTiposEmpresa[] = {"3DATOS", "3RECLUTA", "3VISITA", "3OTRO", "3PRUEBA", "3PRESUP"};

// CM_TIPO follows the kind's code that the screens write.
QString ebdTipoDeControl()
{
    // Builds CASE CM_CONTROL WHEN '3DATOS' THEN 0 WHEN '3RECLUTA' THEN 1 and so on. The position
    // in the array is the number that gets stored, so reordering the array would renumber the
    // companies. An empty or null code falls to the ELSE and counts as 0. The codes are constants
    // of this file, which is why they can be quoted straight into the text.
    QString sql = QStringLiteral("CASE CM_CONTROL");
    for (int i = 0; i < int(std::size(kEbdTiposEmpresa)); ++i) {
        sql += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(kEbdTiposEmpresa[i])).arg(i);
    }
    return sql + QStringLiteral(" ELSE 0 END");
}

// Defines DB_INFO for writing, DB_INFO_LISTA for reading and COMPANY for both. A column that is
// given an SQL expression is read from that expression and not from a stored column of its name.
TableCatalog ebdCreaCatalogo()
{
    TableCatalog catalog;
    // The password of an entry is written by the save alone, from the value that a row brings.
    TableDef bd = tablaDef(
        "DB_INFO",
        {columna("DB_CODIGO", FieldType::String, 10, true), columna("DB_DESCRIP", FieldType::String, 50),
         columna("DB_DATOS", FieldType::String, 255, true), columna("DB_USRNAME", FieldType::String, 30),
         columna("DB_PASSWRD", FieldType::String, 255, false, {}, true),
         columna("DB_TIPO", FieldType::SmallInt), columna("DB_USRDFLT", FieldType::String, 1),
         columna("DB_ESPC", FieldType::String, 1),
         // What the server finds in each database when the catalogue is read; never written.
         columna("DB_VERSION", FieldType::Integer, 0, false, QStringLiteral("0"), true),
         columna("DB_EMPLEADOS", FieldType::Integer, 0, false, QStringLiteral("0"), true),
         columna("DB_SIZE", FieldType::Float, 0, false, QStringLiteral("0"), true),
         columna("DB_OK", FieldType::String, 1, false, QStringLiteral("'N'"), true),
         columna("DB_ERROR", FieldType::String, 255, false, QStringLiteral("''"), true)},
        {QStringLiteral("DB_CODIGO")});
    // The entries as they are read: no password leaves the server.
    TableDef lista = bd;
    // The list starts as a copy of bd, so a column added there appears in both definitions; it has
    // its own name but still reads from the DB_INFO table.
    lista.name = QStringLiteral("DB_INFO_LISTA");
    lista.from = QStringLiteral("DB_INFO");
    // The reference points into lista.columns, so it must be used before lista is moved into the
    // catalogue. Reads give an empty text in place of the password, and the field is left editable
    // so that a new password can come back in a delta.
    TableColumn &clave = lista.columns[std::size_t(lista.column(QStringLiteral("DB_PASSWRD")))];
    clave.source = QStringLiteral("''");
    clave.readOnly = false;
    catalog.add(std::move(bd));
    catalog.add(std::move(lista));

    // A company's location is its entry's; its credentials never leave the server. The kind's
    // number is the server's, from the kind's code.
    TableDef empresa = tablaDef(
        "COMPANY",
        {columna("CM_CODIGO", FieldType::String, 10, true), columna("CM_NOMBRE", FieldType::String, 50, true),
         columna("CM_ALIAS", FieldType::String, 30),
         columna("CM_DATOS", FieldType::String, 255, false,
                 QStringLiteral("(SELECT D.DB_DATOS FROM DB_INFO D WHERE D.DB_CODIGO = COMPANY.DB_CODIGO)")),
         columna("CM_USRNAME", FieldType::String, 30, false, QStringLiteral("''")),
         columna("CM_PASSWRD", FieldType::String, 30, false, QStringLiteral("''")),
         columna("CM_NIVEL0", FieldType::String, 255), columna("CM_CONTROL", FieldType::String, 10),
         columna("CM_CTRL_RL", FieldType::String, 30), columna("CM_DIGITO", FieldType::String, 1),
         columna("CM_USACAFE", FieldType::String, 1), columna("CM_USACASE", FieldType::String, 1),
         columna("CM_EMPATE", FieldType::Integer), columna("CM_KCLASIFI", FieldType::Integer),
         columna("CM_ACUMULA", FieldType::String, 10), columna("DB_CODIGO", FieldType::String, 10),
         columna("CM_TIPO", FieldType::SmallInt, 0, false, {}, true),
         columna("CM_ACTIVO", FieldType::String, 1)},
        {QStringLiteral("CM_CODIGO")});
    empresa.references.push_back({QStringLiteral("FK_COMPANY_DB_INFO"),
                                  {QStringLiteral("DB_CODIGO")},
                                  QStringLiteral("DB_INFO"),
                                  {QStringLiteral("DB_CODIGO")}});
    catalog.add(std::move(empresa));
    return catalog;
}

QString ebdTexto(const PacketContent &delta, const std::vector<SistemaSlot> &originales, int field,
                 SistemaSlot slot)
{
    // A negative index means that the delta lacks the field, and it reads as an empty text. A
    // required field that is absent is therefore refused like an empty one; a caller that must
    // tell the two apart tests the index as well, as grabaEmpresas does with control.
    return field < 0 ? QString() : sistemaValorNuevo(delta, originales, field, slot).toString().trimmed();
}

// The record ids of the rows that an apply refused.
QSet<quint64> ebdRechazados(const DeltaResult &result)
{
    // The reconcile data is itself a packet: it holds the refused rows under the record ids they
    // had in the delta, which is what lets the callers compare them with delta.recordIds.
    const PacketContent refused = DataPacket::decode(result.reconcile);
    return QSet<quint64>(refused.recordIds.begin(), refused.recordIds.end());
}

// One instance serves all the calls, so nothing that belongs to a call may be kept in it. It holds
// references, and the storage and the rights table must outlive the operation rows that use it.
class EmpresasBDServicio final
{
public:
    EmpresasBDServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // ---- Companies ----

    void getEmpresasSistema(OperationCall &call, JsonWriter &out)
    {
        // The value is read and dropped: the group that counts is the session's, not the one that
        // the request names.
        RequestReader(call.request, call.operationName).integer(QLatin1String("GrupoActivo"));
        // A copy, because its from is changed below and the catalogue is shared by all calls.
        TableDef def = EmpresasBDHandlers::catalogo().table(QStringLiteral("COMPANY"));
        // Another group sees the companies it may enter; their codes are the registry's, made of
        // capitals, digits and "_" only.
        if (call.session->grupo != RightsTable::kGrupoAdministradores) {
            QStringList codigos;
            for (const QString &codigo : m_storage.empresas()) {
                // The codes go into the SQL text between quotes, so the validity test has to come
                // first: a code with an apostrophe would end the literal early.
                if (ServerStorage::codigoEmpresaValido(codigo) &&
                    m_rights.accesoEmpresa(call.session->grupo, codigo)) {
                    codigos.append(QLatin1Char('\'') + codigo + QLatin1Char('\''));
                }
            }
            // The subquery keeps the alias COMPANY because the expression behind CM_DATOS refers
            // to COMPANY.DB_CODIGO. With A1 and B2 allowed the condition is CM_CODIGO IN
            // ('A1','B2'); with no company allowed it is IN (NULL), which matches no row, so the
            // client gets an empty packet and not an error.
            def.from = QStringLiteral("(SELECT * FROM COMPANY WHERE CM_CODIGO IN (%1)) COMPANY")
                           .arg(codigos.isEmpty() ? QStringLiteral("NULL") : codigos.join(u','));
        }
        sistemaEscribePaquete(out, DataSetOperations::readTable(m_storage.sistema(), def));
    }

    void grabaEmpresas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const TableCatalog &catalogo = EmpresasBDHandlers::catalogo();
        const TableDef &table = catalogo.table(QStringLiteral("COMPANY"));
        // A delta without fields carries no change, so it is answered before the rights to change
        // anything are asked for.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, table);
            return;
        }
        // This looks at the delta as a whole: a group that may edit but not delete has the entire
        // save refused when one row is a deletion.
        sistemaExigeDerecho(m_rights, call, SistemaModule::kDerechoEmpresas,
                            DataSetOperations::bitsNeeded(delta));
        const Session &session = *call.session;
        // A save cannot do without the code. The other fields give -1 when the delta lacks them,
        // and the checks below allow for that.
        const int codigo = sistemaCampoExigido(delta, "CM_CODIGO", table.name);
        const int base = campoDelPaquete(delta, "DB_CODIGO");
        const int acumula = campoDelPaquete(delta, "CM_ACUMULA");
        const int control = campoDelPaquete(delta, "CM_CONTROL");
        // Links each modified row to the slot that holds its values before the change; cells that
        // were left untouched are read from there.
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, table.name);
        // Returns the message that refuses a row, or an empty text to accept it. Access to the
        // company is tested first; deletions then leave, because the checks after them are about
        // new values, which a deleted row does not have.
        const auto rechazo = [&](SistemaSlot slot) -> QString {
            const DeltaStatus status = delta.status[slot];
            // The code as it was before the save: a modified row has it in its original's slot, an
            // inserted or deleted row in its own.
            const QString antes = status == DeltaStatus::Modified
                                      ? sistemaCelda(delta, codigo, originales[slot]).toString().trimmed()
                                      : sistemaCelda(delta, codigo, slot).toString().trimmed();
            // A company that is being added has no access rights to ask about yet, so insertions
            // are exempt.
            if (status != DeltaStatus::Inserted && session.grupo != RightsTable::kGrupoAdministradores &&
                !m_rights.accesoEmpresa(session.grupo, antes)) {
                return QStringLiteral("No tiene acceso a la empresa %1").arg(antes.left(40));
            }
            if (status == DeltaStatus::Deleted) {
                return antes == session.empresa
                           ? QStringLiteral(
                                 "No se puede borrar la empresa %1: es la empresa en la que trabaja")
                                 .arg(antes)
                           : QString();
            }
            // When a modified row leaves the code alone this gives the original value, so changing
            // just the name of DEMO compares DEMO with DEMO below and passes.
            const QString nuevo = ebdTexto(delta, originales, codigo, slot);
            if (nuevo.isEmpty()) {
                return QStringLiteral("El código de la empresa no puede quedar vacío");
            }
            if (!ServerStorage::codigoEmpresaValido(nuevo)) {
                return QStringLiteral("El código de empresa %1 no es válido: sólo mayúsculas, dígitos y '_', "
                                      "hasta 10")
                    .arg(nuevo.left(40));
            }
            // The registry and the access rights know a company by its code, and the loop after
            // the save follows insertions and deletions only, so a changed code would reach
            // neither of them.
            if (status == DeltaStatus::Modified && nuevo != antes) {
                return QStringLiteral("El código de la empresa %1 no se puede cambiar").arg(antes);
            }
            if (ebdTexto(delta, originales, base, slot).isEmpty()) {
                return QStringLiteral("Base de datos no puede quedar vacío");
            }
            const QString tipo = ebdTexto(delta, originales, control, slot);
            // An empty kind passes and gets the number 0. An unknown text is refused because the
            // CASE of ebdTipoDeControl would turn it into 0 too, without telling anyone.
            if (control >= 0 && !tipo.isEmpty() &&
                std::none_of(std::begin(kEbdTiposEmpresa), std::end(kEbdTiposEmpresa),
                             [&](const char *t) { return tipo == QLatin1String(t); })) {
                return QStringLiteral("El tipo de empresa %1 no es válido").arg(tipo.left(20));
            }
            return revisaAcumula(nuevo, ebdTexto(delta, originales, acumula, slot));
        };

        // The defaults go into the copy that is applied. The function rechazo receives slots of
        // that copy but looks them up in delta, so both must keep the same rows in the same slots.
        const PacketContent conDefaults = sistemaConDefaults(delta, {{"CM_NIVEL0", QString()},
                                                                     {"CM_ACTIVO", QStringLiteral("S")},
                                                                     {"CM_ALIAS", QString()},
                                                                     {"CM_USACAFE", QStringLiteral("N")},
                                                                     {"CM_USACASE", QStringLiteral("N")}});
        const DeltaResult result =
            aplica(table, conDefaults, rechazo, [](const QSqlDatabase &db, const DeltaResult &) {
                // Both places of %1 receive the same CASE, so the statement goes over the whole
                // table but writes just the rows whose number no longer fits their kind: a company
                // changed from 3DATOS to 3PRUEBA goes from 0 to 4. It shares the delta's
                // transaction, so kind and number change together.
                sqlExec(db, QStringLiteral("UPDATE COMPANY SET CM_TIPO = %1 WHERE CM_TIPO <> %1")
                                .arg(ebdTipoDeControl()));
            });

        // The registry follows: a new company gets its database, a deleted one is forgotten.
        const QSet<quint64> rechazados = ebdRechazados(result);
        // The transaction is committed by now, so a failure inside aplica leaves the registry as
        // it was.
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            // A refused insertion must not be registered, nor a company whose deletion was refused
            // forgotten. Modified rows are skipped because their code cannot have changed.
            if (rechazados.contains(delta.recordIds[slot]) ||
                (status != DeltaStatus::Inserted && status != DeltaStatus::Deleted)) {
                continue;
            }
            const QString empresa = sistemaCelda(delta, codigo, slot).toString().trimmed();
            if (status == DeltaStatus::Inserted) {
                m_storage.registraEmpresa(empresa);
            } else {
                m_storage.olvidaEmpresa(empresa);
            }
        }
        DeltaRequest::writeReconcile(out, result);
    }

    // ---- The database catalogue ----

    void consultaConfBD(OperationCall &call, JsonWriter &out)
    {
        // Tipo is read but does not filter: the list holds the entries of all types.
        RequestReader(call.request, call.operationName).integer(QLatin1String("Tipo"));
        const TableDef &lista = EmpresasBDHandlers::catalogo().table(QStringLiteral("DB_INFO_LISTA"));
        // The field list comes from the definition while the rows are filled by position, so the
        // two must stay in step: 7 values selected, the password inserted as the fifth and 5 facts
        // appended make the 13 columns of DB_INFO_LISTA. A column added to the definition needs
        // its value here too.
        std::vector<FieldDef> campos;
        for (const TableColumn &c : lista.columns) {
            campos.push_back({c.name, c.type, c.size, c.required, c.readOnly});
        }
        DataPacketWriter writer(std::move(campos), {0});
        QSqlQuery query =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT DB_CODIGO, DB_DESCRIP, DB_DATOS, DB_USRNAME, DB_TIPO, "
                                   "DB_USRDFLT, DB_ESPC FROM DB_INFO ORDER BY DB_CODIGO"));
        // The rows are collected and the query is finished before the databases are visited, so no
        // cursor stays open on the system database while hechosDe opens others and runs queries of
        // its own.
        std::vector<std::vector<QVariant>> filas;
        while (query.next()) {
            std::vector<QVariant> fila;
            for (int i = 0; i < 7; ++i) {
                fila.push_back(query.value(i));
            }
            // The password is not even selected; an empty text takes its place at index 4 and
            // moves DB_TIPO, DB_USRDFLT and DB_ESPC to 5, 6 and 7.
            fila.insert(fila.begin() + 4, QString());
            filas.push_back(std::move(fila));
        }
        query.finish();
        for (std::vector<QVariant> &fila : filas) {
            // Index 2 is DB_DATOS, which lies before the inserted password and so has not moved.
            const Hechos h = hechosDe(fila[2].toString());
            fila.insert(fila.end(), {h.version, h.empleados, h.tamano,
                                     h.ok ? QStringLiteral("S") : QStringLiteral("N"), h.error.left(255)});
            writer.addRow(fila);
        }
        sistemaEscribePaquete(out, writer.packet());
    }

    // What the catalogue shows of one database: its structure version (a company's), employees,
    // size, and whether it could be reached.
    struct Hechos
    {
        int version = 0;
        int empleados = 0;
        double tamano = 0;
        // Set as the last step of hechosDe, so a failure halfway shows "N" even when some of the
        // figures are already filled in.
        bool ok = false;
        QString error;
    };

    Hechos hechosDe(const QString &ubicacion)
    {
        Hechos h;
        // A location is the server's name, a dot and the database's name. The server part is
        // compared without regard to case, and the rest is trimmed and put in capitals before the
        // lookup: if the server were called SRV, "srv.demo" would look for DEMO.
        const QString prefijo = QLatin1String(ServerStorage::kServidorLocal) + QLatin1Char('.');
        if (!ubicacion.startsWith(prefijo, Qt::CaseInsensitive)) {
            h.error = QStringLiteral("El servidor de %1 no es este servidor").arg(ubicacion.left(60));
            return h;
        }
        const QString nombre = ubicacion.mid(prefijo.size()).trimmed().toUpper();
        BasesServidor bases(m_storage);
        if (!bases.existe(nombre)) {
            h.error = QStringLiteral("La base de datos '%1' no existe en el servidor").arg(nombre.left(64));
            return h;
        }
        // A failure while the database is opened or read ends up as the text of its own row, so
        // one damaged database does not cost the client the whole list.
        try {
            // Owns the connection until the end of the try block; the queries below run on it and
            // must not outlive it.
            const std::unique_ptr<BasesServidor::Conexion> conexion = bases.abre(nombre);
            if (bases.esEmpresa(nombre)) {
                h.version = m_storage.versionEmpresa(nombre);
            } else if (BasesServidor::tieneTabla(conexion->db(), QStringLiteral("EMPLEADO"))) {
                // A database of the companies' structure that no company opens yet (one the
                // wizard just built): the version of the structure it holds.
                static const SchemaMigrator estructura(
                    SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/empresa")));
                // The migrator is static, so the scripts are loaded for the first database that
                // gets here and reused for later ones.
                h.version = estructura.currentVersion(conexion->db());
            }
            // A company's database counts its active employees; another kind, its collaborators.
            if (BasesServidor::tieneTabla(conexion->db(), QStringLiteral("EMPLEADO"))) {
                h.empleados = sqlScalar(conexion->db(),
                                        QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S'"))
                                  .toInt();
            } else if (BasesServidor::tieneTabla(conexion->db(), QStringLiteral("COLABORA"))) {
                h.empleados =
                    sqlScalar(conexion->db(), QStringLiteral("SELECT COUNT(*) FROM COLABORA")).toInt();
            }
            // Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
            h.tamano = std::round(bases.tamanoDatosMB(nombre) * 100) / 100;
            h.ok = true;
        } catch (const std::exception &e) {
            h.error = QString::fromUtf8(e.what());
        }
        return h;
    }

    // The delta does not write the password, which the definition marks as read-only. Three loops
    // follow it in the same transaction: they write the passwords that were brought, log the new
    // entries and clear the password of entries that return to the default login. The clearing
    // comes last and has to spare what the first loop wrote.
    void grabaBD(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        // The client's count is read and dropped; the answer carries the one that this save
        // produces.
        r.integer(QLatin1String("ErrorCount"));
        const TableCatalog &catalogo = EmpresasBDHandlers::catalogo();
        const TableDef &table = catalogo.table(QStringLiteral("DB_INFO"));
        if (delta.fields.empty()) {
            // The empty answer has the shape of the list that the client reads, not that of the
            // table that is written.
            DeltaRequest::writeNothingToSave(out, catalogo.table(QStringLiteral("DB_INFO_LISTA")));
            return;
        }
        sistemaExigeDerecho(m_rights, call, EmpresasBDHandlers::kDerechoBasesDatos,
                            DataSetOperations::bitsNeeded(delta));
        const int codigo = sistemaCampoExigido(delta, "DB_CODIGO", table.name);
        const int datos = campoDelPaquete(delta, "DB_DATOS");
        const int clave = campoDelPaquete(delta, "DB_PASSWRD");
        const int porDefecto = campoDelPaquete(delta, "DB_USRDFLT");
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, table.name);
        const auto rechazo = [&](SistemaSlot slot) -> QString {
            if (delta.status[slot] == DeltaStatus::Deleted) {
                return {};
            }
            // Taken without trimming so that the test for spaces also sees those at the ends: " A"
            // is refused as containing a space, while a code of nothing but spaces is told to be
            // empty.
            const QString nuevo = sistemaValorNuevo(delta, originales, codigo, slot).toString();
            if (nuevo.trimmed().isEmpty()) {
                return QStringLiteral("Código no puede quedar vacío");
            }
            if (nuevo.contains(u' ')) {
                return QStringLiteral("Código de base de datos no puede contener espacios");
            }
            if (ebdTexto(delta, originales, datos, slot).isEmpty()) {
                return QStringLiteral("Ubicación no puede quedar vacío");
            }
            return {};
        };

        const PacketContent conDefaults = sistemaConDefaults(delta, {{"DB_DESCRIP", QString()},
                                                                     {"DB_USRNAME", QString()},
                                                                     {"DB_TIPO", 0},
                                                                     {"DB_USRDFLT", QStringLiteral("S")},
                                                                     {"DB_ESPC", QStringLiteral("N")}});
        // A password is written when a row brings one of its own: a new row's, or a changed one.
        const DeltaResult result =
            aplica(table, conDefaults, rechazo, [&](const QSqlDatabase &db, const DeltaResult &aplicado) {
                const QSet<quint64> rechazados = ebdRechazados(aplicado);
                for (SistemaSlot slot = 0; clave >= 0 && slot < delta.rows.slotCount(); ++slot) {
                    const DeltaStatus status = delta.status[slot];
                    // The list sends the password as an empty text, so writing it for each
                    // modified row would wipe the stored one whenever someone edits a description.
                    // A modified row therefore counts only when the password cell itself changed.
                    const bool trae = status == DeltaStatus::Inserted ||
                                      (status == DeltaStatus::Modified && !delta.isUnchanged(slot, clave));
                    // The UPDATE goes by code, so a refused insertion that repeats an existing
                    // code would otherwise put its password on the entry that already has that
                    // code.
                    if (!trae || rechazados.contains(delta.recordIds[slot])) {
                        continue;
                    }
                    // The delta has been applied by now, so the row is found under its new code.
                    // The password is cut to the 255 characters of its column.
                    sqlExec(db, QStringLiteral("UPDATE DB_INFO SET DB_PASSWRD = ? WHERE DB_CODIGO = ?"),
                            {sistemaCelda(delta, clave, slot).toString().left(255),
                             sistemaValorNuevo(delta, originales, codigo, slot)});
                }
                // The system log keeps a line for each database added.
                for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                    if (delta.status[slot] == DeltaStatus::Inserted &&
                        !rechazados.contains(delta.recordIds[slot])) {
                        // Written on the same connection and before the commit, so the log has no
                        // line for a database whose save did not go through.
                        sistemaBitacora(m_storage, db, SistemaModule::kClaseBitacoraNinguna,
                                        call.session->usuario,
                                        QStringLiteral("Base de datos agregada: %1")
                                            .arg(sistemaCelda(delta, codigo, slot).toString().trimmed()));
                    }
                }
                // An entry put back on the system's default login keeps no password of its own.
                for (SistemaSlot slot = 0; porDefecto >= 0 && slot < delta.rows.slotCount(); ++slot) {
                    const DeltaStatus status = delta.status[slot];
                    // True for a change to "S" made in this save; an entry that already was on the
                    // default login is left alone.
                    const bool vuelve = status == DeltaStatus::Modified &&
                                        !delta.isUnchanged(slot, porDefecto) &&
                                        ebdTexto(delta, originales, porDefecto, slot) == QLatin1String("S");
                    // A password that comes in the same row wins over the clearing: it was written
                    // by the first loop and stays.
                    const bool traeClave = clave >= 0 && !delta.isUnchanged(slot, clave) &&
                                           !ebdTexto(delta, originales, clave, slot).isEmpty();
                    if (!vuelve || traeClave || rechazados.contains(delta.recordIds[slot])) {
                        continue;
                    }
                    sqlExec(db, QStringLiteral("UPDATE DB_INFO SET DB_PASSWRD = '' WHERE DB_CODIGO = ?"),
                            {sistemaValorNuevo(delta, originales, codigo, slot)});
                }
            });

        // A location that another entry has: the client recognises the unique key by its name.
        const QSqlDatabase db = m_storage.sistema();
        // This comes after the commit, so the query inside sees the table as the save left it. The
        // function gives the message that replaces a refused row's own, or nullopt when it has
        // none to offer.
        const QByteArray reconcile = sistemaReconcileLlaveUnica(
            result, delta, [&](SistemaSlot fila, const QString &mensaje) -> std::optional<QString> {
                if (datos < 0 || !mensaje.contains(QLatin1String("PRIMARY KEY"))) {
                    return std::nullopt;
                }
                const QString ubicacion = sistemaValorNuevo(delta, originales, datos, fila).toString();
                const QString propio = sistemaValorNuevo(delta, originales, codigo, fila).toString();
                // The message of the failed key does not tell whether the code or the location is
                // the repeated one, so the table is asked: the key XAK_DB_INFO_DATOS is named only
                // when an entry with another code has this location.
                if (!sqlScalar(db,
                               QStringLiteral("SELECT 1 FROM DB_INFO WHERE DB_DATOS = ? AND DB_CODIGO <> ?"),
                               {ubicacion, propio})
                         .isValid()) {
                    return std::nullopt;
                }
                return sistemaMensajeLlaveUnica(QStringLiteral("XAK_DB_INFO_DATOS"),
                                                QStringLiteral("DB_INFO"), ubicacion);
            });
        // The count is still that of the save; what changed is the packet of refused rows, with
        // its messages replaced.
        DeltaRequest::writeReconcile(out, result.errorCount, reconcile);
    }

    // ---- The server and its databases ----

    void getServer(OperationCall &, JsonWriter &out)
    {
        // The same name, followed by a dot, is the prefix that hechosDe and validarBDEmpleados
        // require of a location.
        out.beginObject().name(QLatin1String("Result")).string(QLatin1String(ServerStorage::kServidorLocal));
        out.endObject();
    }

    // This server has no SQL users of its own: its databases are reached with its own files.
    void getSQLUserName(OperationCall &, JsonWriter &out)
    {
        out.beginObject().name(QLatin1String("Result")).string(QString()).endObject();
    }

    void getBasesDatos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // Here CM_DATOS must be the server's name alone; with a database after it the comparison
        // below fails and the call ends in an error.
        const QString servidor = r.text(QLatin1String("CM_DATOS")).trimmed();
        // The user and the password are read and dropped: they play no part in the listing.
        r.text(QLatin1String("CM_USRNAME"));
        r.text(QLatin1String("CM_PASSWRD"));
        if (servidor.compare(QLatin1String(ServerStorage::kServidorLocal), Qt::CaseInsensitive) != 0) {
            throw Error(QStringLiteral("No se pudo conectar con el servidor %1").arg(servidor.left(60)));
        }
        DataPacketWriter writer({{QStringLiteral("NAME"), FieldType::String, 128}}, {});
        const QStringList nombres = BasesServidor(m_storage).nombres();
        for (const QString &nombre : std::as_const(nombres)) {
            writer.addRow({nombre});
        }
        sistemaEscribePaquete(out, writer.packet());
    }

    // The check of a company database before its entry is saved: it must be a database of this
    // server, and no other entry may have its location.
    void validarBDEmpleados(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString codigo = r.text(QLatin1String("Codigo")).trimmed();
        const QString ubicacion = r.text(QLatin1String("Ubicacion")).trimmed();
        // The message is an output that the request also carries; what came in is ignored and the
        // text is built anew below.
        r.text(QLatin1String("Mensaje"));
        QString mensaje;
        // Leaving out the entry's own code lets an existing entry be checked with the location it
        // already has, without a clash with itself.
        const QVariant otra =
            sqlScalar(m_storage.sistema(),
                      QStringLiteral("SELECT DB_CODIGO FROM DB_INFO WHERE DB_DATOS = ? AND DB_CODIGO <> ?"),
                      {ubicacion, codigo});
        const QString prefijo = QLatin1String(ServerStorage::kServidorLocal) + QLatin1Char('.');
        // A location without this server's prefix leaves the name empty, and the second test below
        // then reports it as a database that does not exist. A clash with another entry is
        // reported before that.
        const QString nombre =
            ubicacion.startsWith(prefijo, Qt::CaseInsensitive) ? ubicacion.mid(prefijo.size()) : QString();
        if (otra.isValid()) {
            mensaje = QStringLiteral("La ubicación %1 ya se encuentra asignada a la base de datos %2")
                          .arg(ubicacion.left(255), otra.toString());
        } else if (nombre.isEmpty() || !BasesServidor(m_storage).existe(nombre)) {
            mensaje = QStringLiteral("La base de datos %1 no existe en el servidor %2")
                          .arg(ubicacion.left(255), QLatin1String(ServerStorage::kServidorLocal));
        }
        out.beginObject();
        out.name(QLatin1String("Mensaje")).string(mensaje);
        // The result is true in both cases; the verdict is the message, which is empty when the
        // location can be used.
        out.name(QLatin1String("Result")).boolean(true);
        out.endObject();
    }

    // The report classifications of the record's company, in their order, for the company dialog's
    // restriction of classifications.
    void getClasifiEmpresa(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The record is only taken off the request here: the company it names is already in
        // call.empresa, because this operation's row has its empresa flag set.
        r.array(QLatin1String("Empresa"));
        TableRead read;
        read.operationName = call.operationName;
        sistemaEscribePaquete(out,
                              DataSetOperations::readTable(
                                  m_storage.empresa(call.empresa),
                                  ReporteadorDDModule::catalogo().table(QStringLiteral("R_CLASIFI")), read));
    }

    // Gives every user group the consult right on each entity of the company's data dictionary
    // (only on the entities where it has none when SoloEntidadesNuevas). The company is the one
    // of the code; the destination's location and credentials count for nothing.
    void prendeDerechosEntidades(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString empresa = r.text(QLatin1String("Empresas")).trimmed();
        r.variant(QLatin1String("Destino"));
        r.boolean(QLatin1String("Bitacora"));
        // Besides the company's code this is the one parameter with an effect; the others are read
        // and dropped.
        const bool soloNuevas = r.boolean(QLatin1String("SoloEntidadesNuevas"));
        r.integer(QLatin1String("ErrorCount"));
        // The operation's row asks for the consult right alone, and this call writes rights, so it
        // demands the right to add as well.
        sistemaExigeDerecho(m_rights, call, SistemaModule::kDerechoEmpresas, DerechoAlta);
        // Existence and access are both settled before the company's database is opened for
        // writing.
        if (!m_storage.existeEmpresa(empresa)) {
            throw Error(QStringLiteral("La empresa %1 no existe").arg(empresa.left(40)));
        }
        if (call.session->grupo != RightsTable::kGrupoAdministradores &&
            !m_rights.accesoEmpresa(call.session->grupo, empresa)) {
            throw Error(QStringLiteral("No tiene acceso a la empresa %1").arg(empresa.left(40)));
        }
        // Group 1 is left out and gets no rows here. The groups are in the system database and
        // their rights in the company's, so the numbers are collected first and then applied over
        // the other connection.
        QList<int> grupos;
        QSqlQuery query =
            sqlExec(m_storage.sistema(), QStringLiteral("SELECT GR_CODIGO FROM GRUPO WHERE GR_CODIGO <> 1"));
        while (query.next()) {
            grupos.append(query.value(0).toInt());
        }
        query.finish();
        const QSqlDatabase db = m_storage.empresa(empresa);
        SqlTransaction transaction(db);
        for (const int grupo : std::as_const(grupos)) {
            // Lifts to 1 the rows that hold 0 and leaves higher values as they are: with rights 0
            // and 3 on two entities, the group ends with 1 and 3. When soloNuevas is set, a stored
            // 0 stays 0, because a row exists and the entity is not new to the group.
            if (!soloNuevas) {
                sqlExec(db,
                        QStringLiteral(
                            "UPDATE R_ACC_ENT SET RE_DERECHO = 1 WHERE GR_CODIGO = ? AND RE_DERECHO = 0"),
                        {grupo});
            }
            // The group is bound twice, as the value to insert and in the NOT EXISTS. That test
            // keeps existing rows from being duplicated, so a second run adds nothing.
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) SELECT ?, E.EN_CODIGO, 1 "
                        "FROM R_ENTIDAD E WHERE NOT EXISTS (SELECT 1 FROM R_ACC_ENT A WHERE A.GR_CODIGO "
                        "= ? AND A.EN_CODIGO = E.EN_CODIGO)"),
                    {grupo, grupo});
        }
        transaction.commit();
        out.beginObject();
        // A fixed zero: the checks above leave by exception, so a call that gets this far has no
        // errors to count.
        out.name(QLatin1String("ErrorCount")).number(0);
        out.name(QLatin1String("Result"));
        oleVariantToJson(out, OleVariant::null());
        out.endObject();
    }

private:
    // A delta applied to a table of the system database without the rows that rechazo refuses,
    // with what despues writes besides, in one transaction.
    DeltaResult aplica(const TableDef &table, const PacketContent &delta,
                       const std::function<QString(SistemaSlot)> &rechazo,
                       const std::function<void(const QSqlDatabase &, const DeltaResult &)> &despues)
    {
        const QSqlDatabase db = m_storage.sistema();
        SqlTransaction transaction(db);
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        // Tells applyDelta that a transaction is already open around it, since the one above must
        // also cover what despues writes.
        options.inTransaction = true;
        const DeltaResult result = DeltaRequest::applyExcept(delta, rechazo, [&](const PacketContent &parte) {
            return DataSetOperations::applyDelta(db, EmpresasBDHandlers::catalogo(), table, parte, options);
        });
        // Runs before the commit and receives the result, so it can skip refused rows; an
        // exception thrown in it keeps the delta from being committed too.
        despues(db, result);
        transaction.commit();
        return result;
    }

    // The accumulating company of a company: another registered company that does not
    // accumulate back into it.
    QString revisaAcumula(const QString &empresa, const QString &acumula)
    {
        // An empty code means that the company accumulates into no other, so there is nothing to
        // check.
        if (acumula.isEmpty()) {
            return {};
        }
        if (acumula == empresa) {
            return QStringLiteral("Código de empresa acumuladora debe ser diferente al código de empresa");
        }
        QSqlQuery query =
            sqlExec(m_storage.sistema(), QStringLiteral("SELECT CM_ACUMULA FROM COMPANY WHERE CM_CODIGO = ?"),
                    {acumula});
        if (!query.next()) {
            return QStringLiteral("La empresa acumuladora %1 no existe").arg(acumula.left(40));
        }
        // If NORTE already accumulates into CENTRAL, naming NORTE as the accumulating company of
        // CENTRAL is refused here, as the two would feed each other.
        if (query.value(0).toString().trimmed() == empresa) {
            return QStringLiteral("La empresa acumuladora %1 acumula en la empresa %2").arg(acumula, empresa);
        }
        return {};
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &EmpresasBDHandlers::catalogo()
{
    // Built on the first call and kept for the life of the program. It is handed out as a constant
    // reference, so code that needs a variant of a table copies the definition first.
    static const TableCatalog catalog = ebdCreaCatalogo();
    return catalog;
}

std::vector<OperationRow> EmpresasBDHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // Each handler below captures this pointer, so the service lives for as long as one of the
    // rows does.
    const auto servicio = std::make_shared<EmpresasBDServicio>(storage, rights);
    using S = EmpresasBDServicio;
    std::vector<OperationRow> rows;
    // Every row needs a session; the right it names is checked for the session's group in the
    // session's company (the administrators hold it without a company), and the saves also need
    // the bits of the changes they carry.
    const auto add = [&](const char *operation, int derecho,
                         void (S::*method)(OperationCall &, JsonWriter &)) {
        rows.push_back(
            {QString::fromLatin1(operation), Acceso::ConSesion, derecho, DerechoConsulta,
             [servicio, method, derecho, permisos = &rights](OperationCall &call, JsonWriter &out) {
                 // Checked before the method is entered, so a method only asks for rights beyond
                 // consulting. The rights table is captured by its address, not copied, and
                 // changes made to it later count here.
                 sistemaExigeDerecho(*permisos, call, derecho, DerechoConsulta);
                 ((*servicio).*method)(call, out);
             },
             false});
    };
    add("GetEmpresasSistema", SistemaModule::kDerechoEmpresas, &S::getEmpresasSistema);
    add("GrabaEmpresas", SistemaModule::kDerechoEmpresas, &S::grabaEmpresas);
    add("ConsultaConfBD", kDerechoBasesDatos, &S::consultaConfBD);
    add("GrabaBD", kDerechoBasesDatos, &S::grabaBD);
    add("GetServer", kDerechoBasesDatos, &S::getServer);
    add("GetSQLUserName", kDerechoBasesDatos, &S::getSQLUserName);
    add("GetBasesDatos", kDerechoBasesDatos, &S::getBasesDatos);
    add("ValidarBDEmpleados", kDerechoBasesDatos, &S::validarBDEmpleados);
    add("PrendeDerechosEntidades", SistemaModule::kDerechoEmpresas, &S::prendeDerechosEntidades);
    // In the company of the record it brings.
    add("GetClasifiEmpresa", SistemaModule::kDerechoEmpresas, &S::getClasifiEmpresa);
    // Marks the row that was added last, so this line must directly follow the add of
    // GetClasifiEmpresa; another add in between would receive the flag in its place.
    rows.back().empresa = true;
    return rows;
}

} // namespace cardo
