/*
 * Defines the tables of the system database that these screens edit and builds the operation rows
 * that read and save them. Plain catalogues share one path: a small service object per table
 * checks the right, reads the table or applies the client's delta, and writes the packet.
 * Operations with rules of their own have free functions that follow the same order of right,
 * request, storage and answer. Both kinds work on storage.sistema(), and their rows refer to the
 * storage and rights objects without owning them, so those two must outlive the rows.
 */
#include "appserver/sistema/catalogos_sistema_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/globales_sistema_handlers.h"
#include "appserver/sistema/grupos_terminales_handlers.h"
#include "appserver/sistema/lectura_bitacora.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/terminales_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/catalogo_derechos.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace cardo {

namespace {

// Builds the definitions that reads and deltas are checked and written against; catalogo() runs it
// once and keeps the result. The last argument of columna is not a key marker: TE_CODIGO of
// TERM_SOLICITUD has it set while the key, given apart in the list that closes each tablaDef, is
// TS_FOLIO alone.
TableCatalog catsisCreaCatalogo()
{
    TableCatalog catalog;
    std::vector<TableColumn> impresora = {columna("PI_NOMBRE", FieldType::String, 30, true)};
    // Sixteen text columns of equal width, so a new one takes just its name in this list.
    for (const char *secuencia :
         {"PI_CHAR_10", "PI_CHAR_12", "PI_CHAR_17", "PI_UNDE_ON", "PI_UNDE_OF", "PI_BOLD_ON", "PI_BOLD_OF",
          "PI_ITAL_ON", "PI_ITAL_OF", "PI_EJECT", "PI_RESET", "PI_6_LINES", "PI_8_LINES", "PI_LANDSCA",
          "PI_EXTRA_1", "PI_EXTRA_2"}) {
        impresora.push_back(columna(secuencia, FieldType::String, 50));
    }
    catalog.add(tablaDef("PRINTER", std::move(impresora), {QStringLiteral("PI_NOMBRE")}));
    // The key takes in all the columns except PO_LINX, so two punches that differ only in PO_LINX
    // are the same row and cannot both be stored.
    catalog.add(tablaDef(
        "POLL",
        {columna("PO_LINX", FieldType::String, 30), columna("PO_EMPRESA", FieldType::String, 1, true),
         columna("PO_NUMERO", FieldType::Integer, 0, true), columna("PO_LETRA", FieldType::String, 1, true),
         columna("PO_FECHA", FieldType::Date, 0, true), columna("PO_HORA", FieldType::String, 4, true)},
        {QStringLiteral("PO_EMPRESA"), QStringLiteral("PO_NUMERO"), QStringLiteral("PO_LETRA"),
         QStringLiteral("PO_FECHA"), QStringLiteral("PO_HORA")}));
    std::vector<TableColumn> config = {columna("CF_NOMBRE", FieldType::String, 30, true),
                                       columna("DI_TIPO", FieldType::SmallInt, 0, true),
                                       columna("CF_TIP_COM", FieldType::Integer)};
    // Yields CF_TCOM_1 to CF_TCOM_9; the loop starts at 1 because the number is part of the column
    // name.
    for (int i = 1; i <= 9; ++i) {
        config.push_back(columna(QStringLiteral("CF_TCOM_%1").arg(i), FieldType::String, 30));
    }
    for (const char *bandera : {"CF_FOTO", "CF_COM", "CF_SIG_COM", "CF_TECLADO", "CF_PRE_TIP", "CF_PRE_QTY",
                                "CF_REINICI", "CF_A_PRINT", "CF_A_CANC"}) {
        config.push_back(columna(bandera, FieldType::String, 1));
    }
    // The names deduce to const char * whatever their length, so the tuples are of one type and
    // can stand in one braced list. The width is 0 for the numeric columns and has to be written,
    // since leaving it out would change the tuple's type.
    for (const auto &[nombre, tipo, ancho] :
         {std::tuple{"CF_GAFETE", FieldType::String, 10}, std::tuple{"CF_CLAVE", FieldType::String, 30},
          std::tuple{"CF_BANNER", FieldType::String, 100}, std::tuple{"CF_VELOCI", FieldType::Integer, 0},
          std::tuple{"CF_T_ESP", FieldType::Integer, 0}, std::tuple{"CF_CHECK_S", FieldType::SmallInt, 0},
          std::tuple{"CF_DEF_COM", FieldType::String, 10}, std::tuple{"CF_DEF_CRE", FieldType::String, 1},
          std::tuple{"CF_CAMBIOS", FieldType::String, 1}}) {
        config.push_back(columna(nombre, tipo, ancho));
    }
    // CAF_CONFIG and CAF_CALEND both begin their keys with CF_NOMBRE and DI_TIPO.
    // catsisGetConfigCafeteria relies on this to read the two with one condition, so these columns
    // must keep the same names in both tables.
    catalog.add(
        tablaDef("CAF_CONFIG", std::move(config), {QStringLiteral("CF_NOMBRE"), QStringLiteral("DI_TIPO")}));
    // SEMANA and HORA complete the key: a station can have many rows, but one action for a given
    // pair of them.
    catalog.add(tablaDef("CAF_CALEND",
                         {columna("CF_NOMBRE", FieldType::String, 30, true),
                          columna("DI_TIPO", FieldType::SmallInt, 0, true),
                          columna("SEMANA", FieldType::SmallInt, 0, true),
                          columna("HORA", FieldType::String, 4, true), columna("ACCION", FieldType::SmallInt),
                          columna("CONTADOR", FieldType::String, 1), columna("SYNC", FieldType::String, 1)},
                         {QStringLiteral("CF_NOMBRE"), QStringLiteral("DI_TIPO"), QStringLiteral("SEMANA"),
                          QStringLiteral("HORA")}));
    catalog.add(
        tablaDef("TERMINAL",
                 {columna("TE_CODIGO", FieldType::Integer, 0, true),
                  columna("TE_NOMBRE", FieldType::String, 60), columna("TE_ACTIVO", FieldType::String, 1),
                  columna("TE_APP", FieldType::SmallInt), columna("TE_BEAT", FieldType::DateTime),
                  columna("TE_TER_HOR", FieldType::DateTime), columna("TE_ZONA", FieldType::String, 60),
                  columna("TE_ID", FieldType::SmallInt), columna("TE_XML", FieldType::Memo),
                  columna("TE_TEXTO", FieldType::String, 30), columna("TE_NUMERO", FieldType::Float),
                  columna("TE_ZONA_ES", FieldType::String, 60), columna("TE_MAC", FieldType::String, 60),
                  columna("TE_IP", FieldType::String, 30), columna("TE_VERSION", FieldType::String, 30),
                  columna("TE_HUELLAS", FieldType::Integer), columna("STATUS", FieldType::SmallInt)},
                 {QStringLiteral("TE_CODIGO")}));
    catalog.add(
        tablaDef("MENSAJE",
                 {columna("DM_CODIGO", FieldType::Integer, 0, true),
                  columna("DM_MENSAJE", FieldType::String, 100), columna("DM_ACTIVO", FieldType::String, 1),
                  columna("DM_ORDEN", FieldType::Integer), columna("DM_SLEEP", FieldType::Integer)},
                 {QStringLiteral("DM_CODIGO")}));
    // The pair of codes is the key, so a message is tied to a terminal at most once and its TM_
    // columns belong to that pair.
    catalog.add(
        tablaDef("TERM_MSG",
                 {columna("TE_CODIGO", FieldType::Integer, 0, true),
                  columna("DM_CODIGO", FieldType::Integer, 0, true), columna("TM_NEXT", FieldType::Date),
                  columna("TM_NEXTHOR", FieldType::Integer), columna("TM_ULTIMA", FieldType::DateTime),
                  columna("TM_SLEEP", FieldType::Integer), columna("TM_NEXTXHR", FieldType::String, 1)},
                 {QStringLiteral("TE_CODIGO"), QStringLiteral("DM_CODIGO")}));
    // TE_CODIGO does not always name a row of TERMINAL: catsisReiniciaTerminal also stores -1 and
    // -2 here, which a foreign key to TERMINAL would refuse. That function inserts with its own
    // SQL, so a change of column or width here must be repeated there.
    catalog.add(tablaDef(
        "TERM_SOLICITUD",
        {columna("TS_FOLIO", FieldType::Integer, 0, true), columna("TE_CODIGO", FieldType::Integer, 0, true),
         columna("CM_CODIGO", FieldType::String, 10), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("TS_FOLIO")}));
    catalog.add(tablaDef("ROL_NOTIFICA",
                         {columna("CM_CODIGO", FieldType::String, 10, true),
                          columna("RO_CODIGO", FieldType::String, 6, true),
                          columna("RS_ACTIVO", FieldType::String, 1),
                          columna("RS_VACIO", FieldType::SmallInt), columna("RS_US_CHG", FieldType::Integer)},
                         {QStringLiteral("CM_CODIGO"), QStringLiteral("RO_CODIGO")}));
    return catalog;
}

// The company that a request names by its code (Folio): the session's only.
QString catsisEmpresaFolio(const OperationCall &call, const RequestReader &r)
{
    // An empty code is refused before the comparison, so it can never match a session whose
    // company is empty too. The comparison ignores case and outer blanks: with the session in
    // DEMO, " demo " is accepted. The error quotes at most ten characters of what the client sent.
    const QString folio = r.text(QLatin1String("Folio")).trimmed();
    if (folio.isEmpty() || folio.compare(call.session->empresa, Qt::CaseInsensitive) != 0) {
        throw Error(QStringLiteral("%1: la empresa %2 no es la de la sesión")
                        .arg(call.operationName, folio.left(10)));
    }
    // Returns the session's spelling and not the client's, so the conditions and messages built
    // from it do not vary with how the request wrote the code.
    return call.session->empresa;
}

// The roles that receive the company's e-mail notifications.
void catsisGetRolesNotificacion(RightsTable &rights, ServerStorage &storage, OperationCall &call,
                                JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoNotificaciones, DerechoConsulta);
    const RequestReader r(call.request, call.operationName);
    TableRead read;
    // The condition comes from the checked company, so a request cannot reach the roles of another
    // one by naming it.
    read.equals = {{QStringLiteral("CM_CODIGO"), catsisEmpresaFolio(call, r)}};
    read.operationName = call.operationName;
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(
                 storage.sistema(),
                 CatalogosSistemaHandlers::catalogo().table(QStringLiteral("ROL_NOTIFICA")), read));
}

// Their save: every row is of the session's company and of the session's user's change.
void catsisGrabaRolesNotificacion(RightsTable &rights, ServerStorage &storage, OperationCall &call,
                                  JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoNotificaciones, DerechoModifica);
    const RequestReader r(call.request, call.operationName);
    const PacketContent delta = DeltaRequest::delta(r);
    // Read from the request but not used: the count that the client gets back comes from applying
    // the delta.
    r.integer(QLatin1String("ErrorCount"));
    // Comes before the test for an empty delta, so a wrong company is refused even when there is
    // nothing to save.
    const QString empresa = catsisEmpresaFolio(call, r);
    const TableDef &def = CatalogosSistemaHandlers::catalogo().table(QStringLiteral("ROL_NOTIFICA"));
    // A packet without columns means no changes. It has to be answered here, because the lookup of
    // CM_CODIGO just after demands that the column be present.
    if (delta.fields.empty()) {
        DeltaRequest::writeNothingToSave(out, def);
        return;
    }
    const int campoEmpresa = sistemaCampoExigido(delta, "CM_CODIGO", def.name);
    // Looks at the slots of every status, deleted and original ones included, and before anything
    // is written, so a single row of another company refuses the whole save. Null cells are passed
    // over.
    for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const QVariant codigo = sistemaCelda(delta, campoEmpresa, slot);
        if (!codigo.isNull() && codigo.toString().compare(empresa, Qt::CaseInsensitive) != 0) {
            throw Error(
                QStringLiteral("%1: los roles deben ser de la empresa %2").arg(call.operationName, empresa));
        }
    }
    // Puts the session's user in RS_US_CHG over whatever the client sent, so the change cannot be
    // signed with another user's number.
    const int campoUsuario = campoDelPaquete(delta, "RS_US_CHG");
    const PacketContent escrito =
        sistemaReescribe(delta, {}, [&](SistemaSlot slot, int field) -> std::optional<SistemaCeldaNueva> {
            // Cells of other columns are left as they came, and so are original and deleted rows,
            // which store no new values and so have no change to sign.
            if (field != campoUsuario || delta.status[slot] == DeltaStatus::Original ||
                delta.status[slot] == DeltaStatus::Deleted) {
                return std::nullopt;
            }
            return SistemaCeldaNueva{call.session->usuario, false};
        });
    DeltaOptions options;
    options.database = QStringLiteral("COMPARTE");
    // The defaults are laid over the rewritten delta, not the one received, so the row that is
    // stored has both the session's user and the values for RS_ACTIVO and RS_VACIO.
    DeltaRequest::writeReconcile(
        out,
        DeltaRequest::apply(
            storage.sistema(), CatalogosSistemaHandlers::catalogo(), def,
            sistemaConDefaults(escrito, {{"RS_ACTIVO", QStringLiteral("S")}, {"RS_VACIO", 0}}), options));
}

// A request left for the terminals: one terminal's templates, every terminal's (-1) or a diagnosis
// of all of them (-2), under the session's user.
void catsisReiniciaTerminal(RightsTable &rights, ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoTerminales, DerechoModifica);
    const RequestReader r(call.request, call.operationName);
    const int terminal = r.integer(QLatin1String("Terminal"));
    // Cut to ten characters, the width of CM_CODIGO in TERM_SOLICITUD.
    const QString empresa = r.text(QLatin1String("Empresa")).trimmed().left(10);
    const QSqlDatabase db = storage.sistema();
    // Codes -1 and -2 pass without a lookup because they stand for groups of terminals. A positive
    // code must exist in TERMINAL; 0 and anything below -2 are refused. So -1 goes on, 0 and -3
    // fail at once, and 7 depends on the query, which runs for positive codes alone.
    if (terminal < -2 || terminal == 0 ||
        (terminal > 0 &&
         !sqlScalar(db, QStringLiteral("SELECT 1 FROM TERMINAL WHERE TE_CODIGO = ?"), {terminal})
              .isValid())) {
        throw Error(QStringLiteral("%1: la terminal %2 no existe").arg(call.operationName).arg(terminal));
    }
    // Opened before the folio is worked out, so that reading the highest folio and inserting the
    // next one belong to the same transaction.
    SqlTransaction transaction(db);
    // The next folio is one above the highest stored: 41 gives 42, and an empty table gives 1.
    // Without COALESCE the empty table would yield NULL, which toInt() turns into 0.
    const int folio =
        sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(TS_FOLIO), 0) + 1 FROM TERM_SOLICITUD")).toInt();
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO TERM_SOLICITUD (TS_FOLIO, TE_CODIGO, CM_CODIGO, US_CODIGO) VALUES (?, ?, ?, ?)"),
            {folio, terminal, empresa, call.session->usuario});
    transaction.commit();
    // The answer is an empty object: the client learns that the request was stored, not its folio.
    // It is written after the commit, so a failed insert never gets this far.
    out.beginObject().endObject();
}

// ---- Cafeteria stations ----

// A station's configuration and its calendar, read together.
void catsisGetConfigCafeteria(RightsTable &rights, ServerStorage &storage, OperationCall &call,
                              JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoDispositivos, DerechoConsulta);
    const RequestReader r(call.request, call.operationName);
    const QString estacion = r.text(QLatin1String("Identificador")).trimmed();
    // The request's own Calendario is read and dropped; the answer carries a Calendario built from
    // the table.
    r.variant(QLatin1String("Calendario"));
    const TableCatalog &c = CatalogosSistemaHandlers::catalogo();
    TableRead read;
    // DI_TIPO 1 marks the cafeteria stations, and the same value is used in the list of stations
    // and in the update of DISPOSIT. The name alone would not do, since the type is part of the
    // key.
    read.equals = {{QStringLiteral("CF_NOMBRE"), estacion}, {QStringLiteral("DI_TIPO"), 1}};
    read.operationName = call.operationName;
    out.beginObject();
    out.name(QLatin1String("Calendario"));
    // One condition serves both reads, as CAF_CALEND and CAF_CONFIG name the station with the same
    // two columns. Each packet has to be written right after its name, because both go straight to
    // the same writer.
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(storage.sistema(), c.table(QStringLiteral("CAF_CALEND")), read));
    out.name(QLatin1String("Result"));
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(storage.sistema(), c.table(QStringLiteral("CAF_CONFIG")), read));
    out.endObject();
}

// The configuration's and the calendar's changes in one transaction, under the right of the
// cafeteria configuration; a station whose configuration is stored is marked configured.
void catsisGrabaConfigCafeteria(RightsTable &rights, ServerStorage &storage, OperationCall &call,
                                JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoDispositivos,
                        CatalogosSistemaHandlers::kBitConfiguraCafeteria);
    const RequestReader r(call.request, call.operationName);
    // Two deltas travel in the request: the configuration under the reader's default name and the
    // calendar as oCalend. Both are taken before the transaction opens, so a request that cannot
    // be read fails without having touched the database.
    const PacketContent config = DeltaRequest::delta(r);
    const PacketContent calendario = DeltaRequest::delta(r, QLatin1String("oCalend"));
    r.integer(QLatin1String("ErrorCount"));
    r.integer(QLatin1String("ErrorCalendCount"));
    r.variant(QLatin1String("Valor"));
    const TableCatalog &c = CatalogosSistemaHandlers::catalogo();
    const QSqlDatabase db = storage.sistema();
    DeltaOptions options;
    options.database = QStringLiteral("COMPARTE");
    // The transaction is opened here and not by each apply, so that the configuration, the
    // calendar and the mark in DISPOSIT are committed together.
    options.inTransaction = true;
    SqlTransaction transaction(db);
    // Either half may come without columns when the user changed just the other one. That half
    // then counts zero errors and answers with an empty packet of its table, so the answer has the
    // same shape in all cases.
    const auto aplica = [&](const PacketContent &delta, const char *tabla) {
        return delta.fields.empty()
                   ? DeltaResult{0, DeltaRequest::emptyPacket(c.table(QString::fromLatin1(tabla)))}
                   : DeltaRequest::apply(db, c, c.table(QString::fromLatin1(tabla)), delta, options);
    };
    const DeltaResult resultadoConfig = aplica(config, "CAF_CONFIG");
    // A row without its action switches to the first meal type.
    const DeltaResult resultadoCalendario =
        aplica(sistemaConDefaults(calendario, {{"ACCION", 0}}), "CAF_CALEND");
    // Must come after the configuration is applied and inside the same transaction, so that it
    // sees the rows just stored. It covers all the stations of type 1 and not just the saved one;
    // repeating it on a station already marked changes nothing. The filter of
    // GetSistListEstaciones depends on this STATUS.
    sqlExec(db, QStringLiteral(
                    "UPDATE DISPOSIT SET STATUS = 1 WHERE DI_TIPO = 1 AND EXISTS (SELECT 1 FROM CAF_CONFIG C "
                    "WHERE C.CF_NOMBRE = DISPOSIT.DI_NOMBRE AND C.DI_TIPO = 1)"));
    // The commit does not look at the error counts, which are reported to the client in the
    // answer; what skips it is an exception thrown earlier.
    transaction.commit();
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(resultadoConfig.errorCount);
    out.name(QLatin1String("ErrorCalendCount")).number(resultadoCalendario.errorCount);
    // Valor brings back the calendar's outcome and Result the configuration's, each with its own
    // count above. Swapping them would hand the client the rows of the wrong table.
    out.name(QLatin1String("Valor"));
    DeltaRequest::writeAnswer(out, resultadoCalendario);
    out.name(QLatin1String("Result"));
    DeltaRequest::writeAnswer(out, resultadoConfig);
    out.endObject();
}

// The cafeteria stations of the device catalogue; with the filter, those whose configuration is
// stored.
void catsisGetSistListEstaciones(RightsTable &rights, ServerStorage &storage, OperationCall &call,
                                 JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoDispositivos, DerechoConsulta);
    const RequestReader r(call.request, call.operationName);
    const bool filtro = r.boolean(QLatin1String("Filtro"));
    TableRead read;
    read.equals = {{QStringLiteral("DI_TIPO"), 1}};
    // STATUS is 1 for the stations that catsisGrabaConfigCafeteria found with a stored
    // configuration, so the filter needs no join with CAF_CONFIG. Without the filter, stations of
    // any STATUS are listed.
    if (filtro) {
        read.equals.emplace_back(QStringLiteral("STATUS"), 1);
    }
    read.operationName = call.operationName;
    DeltaRequest::writePacket(
        out, DataSetOperations::readTable(
                 storage.sistema(),
                 GlobalesSistemaHandlers::catalogoSistema().table(QStringLiteral("DISPOSIT")), read));
}

// The entries of the system log that the log screen's filters keep (leeBitacora).
void catsisGetBitacora(RightsTable &rights, ServerStorage &storage, OperationCall &call, JsonWriter &out)
{
    sistemaExigeDerecho(rights, call, CatalogosSistemaHandlers::kDerechoBitacora, DerechoConsulta);
    const RequestReader r(call.request, call.operationName);
    // The filters go on as the client sent them, in a variant; choosing Bitacora::Sistema is what
    // makes the shared reader work on this log.
    DeltaRequest::writePacket(out, leeBitacora(storage.sistema(), Bitacora::Sistema,
                                               r.variant(QLatin1String("Parametros")), call.operationName));
}

// The numbers of the access rights with their captions, the module they are under (the caption of
// the top of their branch) and the element they belong to, each number once, from the fixed
// catalogue of rights that the screens test.
void catsisGetAccArbol(RightsTable &, ServerStorage &, OperationCall &call, JsonWriter &out)
{
    // Asks for no right of its own and does not touch the database: the rows come from a catalogue
    // that is the same for all the companies, so Empresa is read and dropped.
    RequestReader(call.request, call.operationName).variant(QLatin1String("Empresa"));
    DataPacketWriter writer({{QStringLiteral("AX_NUMERO"), FieldType::Integer, 0, true},
                             {QStringLiteral("AA_DESCRIP"), FieldType::String, 60},
                             {QStringLiteral("MO_NOMBRE"), FieldType::String, 40},
                             {QStringLiteral("AA_SOURCE"), FieldType::String, 50},
                             {QStringLiteral("FILTRO_DES"), FieldType::String, 110}},
                            {0});
    // Holds the captions from the top of the branch down to the row last visited, one for each
    // level. This needs the catalogue to list a parent before its children, with levels that start
    // at 0 and go down one at a time.
    std::vector<QString> ramas;
    std::set<int> vistos;
    for (const FilaCatalogoDerechos &fila : catalogoDerechos()) {
        const QString caption = QString::fromUtf8(fila.caption);
        // Cuts the path back to the row's ancestors. With A at level 0, B at 1, C at 2 and D at 1,
        // C finds A and B, so its module is A and its source B. D then cuts the path to A, which
        // is both its module and its source. A row at level 0 finds nothing and is its own module.
        ramas.resize(std::size_t(fila.nivel));
        const QString modulo = ramas.empty() ? caption : ramas.front();
        const QString fuente = ramas.empty() ? caption : ramas.back();
        // Comes before the rows are skipped: a heading without a number, or a repeated one, gives
        // no row but must still be on the path for its children.
        ramas.push_back(caption);
        // The number is entered in the set only when it is positive. When a number appears in
        // several branches, the first one met gives the caption and the module.
        if (fila.numero <= 0 || !vistos.insert(fila.numero).second) {
            continue;
        }
        // FILTRO_DES joins module and caption, as in "A: D" for the example above, and shows the
        // caption once when both are equal.
        writer.addRow({fila.numero, caption, modulo, fuente,
                       modulo == caption ? caption : modulo + QStringLiteral(": ") + caption});
    }
    DeltaRequest::writePacket(out, writer.packet());
}

// One catalogue of the system database under the right of its screen.
class CatalogoSistemaServicio final
{
public:
    // Keeps references to the storage, the rights and the table catalogue, so the three must
    // outlive the service. Either function pointer may be null, which leaves the delta or the
    // filter as it came.
    CatalogoSistemaServicio(ServerStorage &storage, RightsTable &rights, const TableCatalog &catalog,
                            const char *tabla, int derecho, std::vector<int> derechosLectura,
                            PacketContent (*prepara)(const PacketContent &),
                            void (*filtra)(TableRead &, const QString &))
        : m_storage(storage)
        , m_rights(rights)
        , m_catalog(catalog)
        , m_tabla(QString::fromLatin1(tabla))
        , m_derecho(derecho)
        , m_derechosLectura(std::move(derechosLectura))
        , m_prepara(prepara)
        , m_filtra(filtra)
    {}

    // The table's own right is enough, and so is the right to consult any of the listed screens.
    // With an empty list none_of is true, so the own right decides alone. A request without Filtro
    // reads the table with no condition.
    void lee(OperationCall &call, JsonWriter &out)
    {
        if (!sistemaTieneDerecho(m_rights, *call.session, m_derecho, DerechoConsulta) &&
            std::none_of(m_derechosLectura.begin(), m_derechosLectura.end(), [&](int derecho) {
                return sistemaTieneDerecho(m_rights, *call.session, derecho, DerechoConsulta);
            })) {
            sistemaNiega(call);
        }
        TableRead read;
        read.operationName = call.operationName;
        // A screen's filter goes through the filter grammar, over the table's columns.
        if (call.request.contains(QLatin1String("Filtro"))) {
            const QString filtro =
                RequestReader(call.request, call.operationName).text(QLatin1String("Filtro")).trimmed();
            // A screen's own function gets the text even when it is empty and decides itself what
            // that means for the read.
            if (m_filtra != nullptr) {
                m_filtra(read, filtro);
            } else {
                read.filter = filtro;
            }
        }
        DeltaRequest::writePacket(out, DataSetOperations::readTable(m_storage.sistema(), tabla(), read));
    }

    // Saves under the table's own right alone: the rights in m_derechosLectura open the reading
    // and count for nothing here. The delta has to be read first, because the bits to ask for
    // depend on what its rows do.
    void graba(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        // The terminals' saves name their user: the session's is the one that counts.
        if (call.request.contains(QLatin1String("UsuarioTerminal"))) {
            r.integer(QLatin1String("UsuarioTerminal"));
        }
        // Nothing is written for a packet without columns, so it is answered before any right is
        // asked for.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, tabla());
            return;
        }
        // Worked out from the delta as the client sent it, before m_prepara completes it, and
        // asked for before anything is applied.
        sistemaExigeDerecho(m_rights, call, m_derecho, DataSetOperations::bitsNeeded(delta));
        DeltaOptions options;
        options.database = QStringLiteral("SISTEMA");
        DeltaRequest::writeReconcile(out, DeltaRequest::apply(m_storage.sistema(), m_catalog, tabla(),
                                                              m_prepara ? m_prepara(delta) : delta, options));
    }

private:
    // Looked up by name on each use, so m_tabla must name a table of the catalogue given with it.
    const TableDef &tabla() const { return m_catalog.table(m_tabla); }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    const TableCatalog &m_catalog;
    QString m_tabla;
    int m_derecho;
    // Other screens' rights that may read the catalogue too.
    std::vector<int> m_derechosLectura;
    // The delta as it is applied (null: as it came).
    PacketContent (*m_prepara)(const PacketContent &);
    // The screen's filter made into the read's condition (null: the filter grammar's).
    void (*m_filtra)(TableRead &, const QString &);
};

// A punch typed without its time clock is of none.
PacketContent catsisPollConDefaults(const PacketContent &delta)
{
    // Handed to the service as its prepara function, so it runs once the right to save has been
    // granted and touches neither reads nor empty saves.
    return sistemaConDefaults(delta, {{"PO_LINX", QStringLiteral("")}});
}

} // namespace

const TableCatalog &CatalogosSistemaHandlers::catalogo()
{
    // Built on the first call, which the language makes safe between threads, and kept until the
    // program ends. The services hold references to it, so it must not become a temporary or be
    // rebuilt.
    static const TableCatalog catalog = catsisCreaCatalogo();
    return catalog;
}

// Returns twenty rows: eight with a function of their own, then a read and a save for each of six
// catalogues. The rows ask just for a session; the rights are tested when an operation runs, by
// its function or by the service.
std::vector<OperationRow> CatalogosSistemaHandlers::operacionesSistema(ServerStorage &storage,
                                                                       RightsTable &rights)
{
    using S = CatalogoSistemaServicio;
    std::vector<OperationRow> rows;
    // The device catalogue is the table of the settings page that assigns devices to a company,
    // which reads it under its own right.
    const struct
    {
        const char *lee;
        const char *graba;
        // A reference, since a catalogue may come from this class or from GlobalesSistemaHandlers;
        // whichever is used must live as long as the rows.
        const TableCatalog &catalog;
        const char *tabla;
        int derecho;
        std::vector<int> derechosLectura;
        PacketContent (*prepara)(const PacketContent &);
        void (*filtra)(TableRead &, const QString &);
        // The company record that the operation brings, checked by the router.
        bool empresa;
    } catalogos[] = {
        {"GetImpresoras",
         "GrabaImpresoras",
         catalogo(),
         "PRINTER",
         kDerechoImpresoras,
         {},
         nullptr,
         nullptr,
         false},
        {"GetPoll",
         "GrabaPoll",
         catalogo(),
         "POLL",
         kDerechoPoll,
         {},
         &catsisPollConDefaults,
         nullptr,
         false},
        // The terminals are looked up by the screens of the messages, the groups and the log.
        {"ConsultaTerminal",
         "GrabaTerminal",
         catalogo(),
         "TERMINAL",
         kDerechoTerminales,
         {kDerechoMensajesPorTerminal, GruposTerminalesHandlers::kDerechoTermPorGrupo,
          GruposTerminalesHandlers::kDerechoBitacoraBio},
         nullptr,
         &TerminalesHandlers::filtraTerminales,
         false},
        {"ConsultaMensaje",
         "GrabaMensaje",
         catalogo(),
         "MENSAJE",
         kDerechoMensajes,
         {kDerechoMensajesPorTerminal},
         nullptr,
         nullptr,
         false},
        {"ConsultaMensajeTerminal",
         "GrabaMensajeTerminal",
         catalogo(),
         "TERM_MSG",
         kDerechoMensajesPorTerminal,
         {},
         nullptr,
         nullptr,
         false},
        {"GetSistLstDispositivos",
         "GrabaSistLstDispositivos",
         GlobalesSistemaHandlers::catalogoSistema(),
         "DISPOSIT",
         kDerechoDispositivos,
         {GlobalesSistemaHandlers::kDerechoDispositivos},
         nullptr,
         nullptr,
         true},
    };
    const struct
    {
        const char *operacion;
        void (*handler)(RightsTable &, ServerStorage &, OperationCall &, JsonWriter &);
        // Set for each operation on its own and not by pairs: the cafeteria configuration is saved
        // with the company record but read without it, and the notification roles are the other
        // way round.
        bool empresa;
    } propias[] = {
        {"GetBitacora", &catsisGetBitacora, true},
        {"GetAccArbol", &catsisGetAccArbol, true},
        {"GetConfigCafeteria", &catsisGetConfigCafeteria, false},
        {"GrabaConfigCafeteria", &catsisGrabaConfigCafeteria, true},
        {"GetSistListEstaciones", &catsisGetSistListEstaciones, false},
        {"ReiniciaTerminal", &catsisReiniciaTerminal, false},
        {"GetRolesNotificacionEmail", &catsisGetRolesNotificacion, true},
        {"GrabaRolesNotificacionEmail", &catsisGrabaRolesNotificacion, false},
    };
    for (const auto &p : propias) {
        // The function pointer is copied into the lambda, because the table it comes from is local
        // and is gone when the operation is called. Storage and rights are captured by reference
        // and belong to the caller.
        rows.push_back({QString::fromLatin1(p.operacion), Acceso::ConSesion, 0, 0,
                        [&storage, &rights, handler = p.handler](OperationCall &call, JsonWriter &out) {
                            handler(rights, storage, call, out);
                        },
                        p.empresa});
    }
    for (const auto &c : catalogos) {
        // One service serves both the read and the save of a catalogue. The two lambdas share its
        // ownership, so it lives until the last row that uses it is destroyed.
        const auto servicio = std::make_shared<S>(storage, rights, c.catalog, c.tabla, c.derecho,
                                                  c.derechosLectura, c.prepara, c.filtra);
        // lee and graba have the same signature, which lets both pairs stand in one list and be
        // called through the same kind of member pointer. That pointer is copied for the lambda,
        // since the list ends with the loop.
        for (const auto &fila : {std::pair{c.lee, &S::lee}, std::pair{c.graba, &S::graba}}) {
            const auto metodo = fila.second;
            rows.push_back({QString::fromLatin1(fila.first), Acceso::ConSesion, 0, 0,
                            [servicio, metodo](OperationCall &call, JsonWriter &out) {
                                ((*servicio).*metodo)(call, out);
                            },
                            c.empresa});
        }
    }
    return rows;
}

} // namespace cardo
