/*
 * Serves the competencies, the competency groups and the matrix that joins them: it defines their
 * tables, reads them as packets and saves their deltas. A save with details checks the rights,
 * opens one transaction, applies the master rows, and then applies the details except those whose
 * master was refused. Refused rows are carried in the results and do not stop the commit, so the
 * accepted rows are kept. The master's result has to exist before its details are applied, since
 * the refused codes are taken from it. The handlers keep no state between calls and work through
 * the shared CatalogosServidor.
 */
#include "appserver/catalogos/capacitacion_servidor.h"
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"

#include <QSet>

#include <vector>

namespace cardo {

namespace {

// Entries of the rights table. Each save checks its own entry, while the reads hand over all three
// together.
constexpr int kCompDerechoCompetencias = 678;
constexpr int kCompDerechoGrupos = 677;
constexpr int kCompDerechoMatriz = 682;

// Describes a reference of one column to a key of one column: the constraint's name, the column of
// the table that holds it, the table referred to and its key.
TableReference compReferencia(const char *nombre, const char *columna, const char *padre, const char *llave)
{
    return {QString::fromLatin1(nombre),
            {QString::fromLatin1(columna)},
            QString::fromLatin1(padre),
            {QString::fromLatin1(llave)}};
}

// The text a delta row ends with in a field; empty when null.
QString compTextoFinal(const PacketContent &delta, int campo, ColumnStore::Slot s)
{
    // A negative campo also gives empty text. The trimming makes codes of masters and details
    // comparable as plain text.
    return campo < 0 ? QString() : valorFinalDelPaquete(delta, campo, s).toString().trimmed();
}

// The codes of the masters that a result refused (a modified row's original goes with it).
QSet<QString> compRechazados(const PacketContent &delta, const DeltaResult &result, const char *campoLlave)
{
    QSet<QString> codigos;
    const int f = campoDelPaquete(delta, campoLlave);
    for (const ColumnStore::Slot s : CapacitacionServidor::rechazados(delta, result)) {
        codigos.insert(compTextoFinal(delta, f, s));
        // A modified row takes two slots, the original just before the changed one. If a change of
        // code from A to B is refused, with A in slot 4 and B in slot 5, both A and B enter the
        // set, and details under either code are held back.
        if (s > 0 && delta.status[s] == DeltaStatus::Modified) {
            codigos.insert(compTextoFinal(delta, f, s - 1));
        }
    }
    return codigos;
}

// The master tables go through their own save methods, while aplicaDetalle(), escribeTabla() and
// escribeResultado() do the part that the competencies and the groups have in common.
class CompetenciasHandlers final
{
public:
    explicit CompetenciasHandlers(CatalogosServidor &servidor)
        : m_servidor(servidor)
    {}

    // The competencies are read by their own catalogue, the groups', the matrix and the
    // positions' screens.
    void requiereLectura(const OperationCall &call)
    {
        catalogosRequiereConsulta(m_servidor, call,
                                  {kCompDerechoCompetencias, kCompDerechoGrupos, kCompDerechoMatriz});
    }

    // A competency with its levels, courses and revisions in one call.
    void getCompetencias(OperationCall &call, JsonWriter &out)
    {
        requiereLectura(call);
        const QSqlDatabase db = m_servidor.db(call);
        out.beginObject();
        // The four tables are read whole; the details belong to their competency by CC_CODIGO.
        escribeTabla(db, out, "oRevisiones", "COMP_REV");
        escribeTabla(db, out, "oNiveles", "COMP_NIV");
        escribeTabla(db, out, "oCursos", "COMP_CUR");
        escribeTabla(db, out, "Result", "COMPETEN");
        out.endObject();
    }

    // The groups (of one type when Tipo names one) with their revisions and the positions' groups.
    void getCatPerfiles(OperationCall &call, JsonWriter &out)
    {
        requiereLectura(call);
        const RequestReader r(call.request, call.operationName);
        const OleVariant vTipo = r.variant(QLatin1String("Tipo"));
        // A missing, null or blank Tipo all end as empty text, which means no filter.
        const QString tipo = vTipo.isEmpty() || vTipo.isNull() ? QString() : vTipo.toString().trimmed();
        TableRead grupos;
        if (!tipo.isEmpty()) {
            // The filter reaches CPERFIL alone: the revisions and the positions' groups below are
            // sent for all types, so they can name groups that Result leaves out.
            grupos.equals = {{QStringLiteral("TB_CODIGO"), tipo}};
        }
        const QSqlDatabase db = m_servidor.db(call);
        out.beginObject();
        escribeTabla(db, out, "oRevisiones", "REV_PERF");
        escribeTabla(db, out, "oPtoGpoComp", "PTO_GPOCOMP");
        escribeTabla(db, out, "Result", "CPERFIL", grupos);
        out.endObject();
    }

    // A competency and its three details in one transaction. The details of a competency that was
    // refused are refused with it; a deleted competency takes its own details along, and one that
    // the matrix or an employee's records name stays, refused under the constraint's name.
    void grabaCompetencias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent competencias = DeltaRequest::delta(r, QLatin1String("Delta"));
        const PacketContent niveles = DeltaRequest::delta(r, QLatin1String("Niveles"));
        const PacketContent cursos = DeltaRequest::delta(r, QLatin1String("Cursos"));
        // The one packet that is not const, because marcaUsuario() below receives it together with
        // the session's user.
        PacketContent revisiones = DeltaRequest::delta(r, QLatin1String("Revisiones"));
        for (const char *m : {"ErrorCount", "ErrorNiv", "ErrorCur", "ErrorRev"}) {
            r.integer(QLatin1String(m));
        }
        // The competencies ask for the bits of their own changes, and a row in any of the details
        // adds the modify bit. A save that only adds a level to an existing competency thus needs
        // just the modify bit.
        int bits = DataSetOperations::bitsNeeded(competencias);
        // The cast gives the three pointers one type; a braced list of mixed pointer types would
        // not compile in this loop.
        for (const PacketContent *d : {&niveles, &cursos, static_cast<const PacketContent *>(&revisiones)}) {
            if (d->rows.slotCount() > 0) {
                bits |= DerechoModifica;
            }
        }
        m_servidor.requireBits(call, kCompDerechoCompetencias, bits);
        // Done before the apply, so that the revisions are written as marked.
        DeltaRequest::marcaUsuario(revisiones, call.session->usuario);
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        // The employees' records of a competency live in another module's tables: a deletion
        // that they name is refused here under their constraint's name.
        const int fCodigo = campoDelPaquete(competencias, "CC_CODIGO");
        // The first function gives the reason to hold a row back, or empty text to let it through;
        // the second applies what is left. Only deletions are examined, so new and changed
        // competencies go straight to the apply.
        const DeltaResult rCompetencias = DeltaRequest::applyExcept(
            competencias,
            [&](ColumnStore::Slot s) -> QString {
                if (competencias.status[s] != DeltaStatus::Deleted) {
                    return {};
                }
                // The code is taken as the packet holds it and is bound to each of the queries
                // below.
                const QVariant codigo = valorDelPaquete(competencias, fCodigo, s);
                // The matrix's own reference is reported by the apply, first.
                if (sqlScalar(db, QStringLiteral("SELECT 1 FROM MAT_PERF WHERE CC_CODIGO = ?"), {codigo})
                        .isValid()) {
                    return {};
                }
                // The tables are asked in this order and the first hit decides: a competency named
                // in both is refused under C_EMP_COMP.
                for (const auto &[tabla, restriccion] :
                     {std::pair{"EMP_COMPET", "C_EMP_COMP"}, std::pair{"EMP_EVALUA", "C_EVA_COMP"}}) {
                    if (sqlScalar(
                            db,
                            QStringLiteral("SELECT 1 FROM %1 WHERE CC_CODIGO = ?").arg(QLatin1String(tabla)),
                            {codigo})
                            .isValid()) {
                        // Worded after SQL Server's own message for a broken reference, with the
                        // constraint and the table in quotes, so this refusal reads like one from
                        // the database. For EMP_EVALUA the names are C_EVA_COMP and EMP_EVALUA.
                        return QStringLiteral("The DELETE statement CONFLICTED WITH THE REFERENCE CONSTRAINT "
                                              "\"%1\". The conflict occurred in table \"%2\".")
                            .arg(QLatin1String(restriccion), QLatin1String(tabla));
                    }
                }
                return {};
            },
            [&](const PacketContent &d) {
                return m_servidor.apply(call, QStringLiteral("COMPETEN"), d, true);
            });
        // Holds the codes refused by the check above as well as those refused by the database, as
        // both are in the result. The three details share this set.
        const QSet<QString> rechazados = compRechazados(competencias, rCompetencias, "CC_CODIGO");
        const DeltaResult rNiveles = aplicaDetalle(call, "COMP_NIV", niveles, rechazados, "CC_CODIGO");
        const DeltaResult rCursos = aplicaDetalle(call, "COMP_CUR", cursos, rechazados, "CC_CODIGO");
        const DeltaResult rRevisiones = aplicaDetalle(call, "COMP_REV", revisiones, rechazados, "CC_CODIGO");
        // Reached with refused rows too. An exception before this point skips it, and then nothing
        // of the four packets is committed.
        transaction.commit();
        out.beginObject();
        // Each packet has its own count, so a refusal among the levels shows in ErrorNiv and does
        // not raise the count of the competencies.
        out.name(QLatin1String("ErrorCount")).number(rCompetencias.errorCount);
        out.name(QLatin1String("ErrorNiv")).number(rNiveles.errorCount);
        out.name(QLatin1String("ErrorCur")).number(rCursos.errorCount);
        out.name(QLatin1String("ErrorRev")).number(rRevisiones.errorCount);
        escribeResultado(out, "NivelesRes", rNiveles);
        escribeResultado(out, "CursosRes", rCursos);
        escribeResultado(out, "RevisionesRes", rRevisiones);
        escribeResultado(out, "Result", rCompetencias);
        out.endObject();
    }

    // A group and its revisions in one transaction, as the competencies.
    void grabaCPerfiles(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent grupos = DeltaRequest::delta(r, QLatin1String("Delta"));
        PacketContent revisiones = DeltaRequest::delta(r, QLatin1String("oRevisiones"));
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("ErrorCountR"));
        // A change in the revisions counts as a modification of the group, even when the packet of
        // groups is empty.
        m_servidor.requireBits(call, kCompDerechoGrupos,
                               DataSetOperations::bitsNeeded(grupos) |
                                   (revisiones.rows.slotCount() > 0 ? DerechoModifica : 0));
        DeltaRequest::marcaUsuario(revisiones, call.session->usuario);
        const QSqlDatabase db = m_servidor.db(call);
        SqlTransaction transaction(db);
        // No check goes before this apply, unlike with the competencies: the tables here that name
        // a group, MAT_PERF and PTO_GPOCOMP, declare their references in this module's catalog.
        const DeltaResult rGrupos = m_servidor.apply(call, QStringLiteral("CPERFIL"), grupos, true);
        // The refused groups are worked out from rGrupos, so this call cannot move above the apply
        // of the groups.
        const DeltaResult rRevisiones = aplicaDetalle(
            call, "REV_PERF", revisiones, compRechazados(grupos, rGrupos, "CP_CODIGO"), "CP_CODIGO");
        transaction.commit();
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(rGrupos.errorCount);
        out.name(QLatin1String("ErrorCountR")).number(rRevisiones.errorCount);
        escribeResultado(out, "oRevisionesR", rRevisiones);
        escribeResultado(out, "Result", rGrupos);
        out.endObject();
    }

    // The rows carry the three computed columns of MAT_PERF besides the stored ones, so the names
    // need no second read.
    void getMatriz(OperationCall &call, JsonWriter &out)
    {
        requiereLectura(call);
        m_servidor.read(call, out, QStringLiteral("MAT_PERF"));
    }

    // A single table is written, so no transaction is opened here and apply() is called with its
    // default of none open.
    void grabaMatriz(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        m_servidor.requireBits(call, kCompDerechoMatriz, DataSetOperations::bitsNeeded(delta));
        DeltaRequest::writeReconcile(out, m_servidor.apply(call, QStringLiteral("MAT_PERF"), delta));
    }

private:
    // Writes one named member of an object that the caller has opened. The connection comes from
    // the caller, so the tables of one answer are read through the same one.
    void escribeTabla(const QSqlDatabase &db, JsonWriter &out, const char *miembro, const char *tabla,
                      const TableRead &lectura = {})
    {
        out.name(QLatin1String(miembro));
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(db, CatalogosModule::catalogo().table(QLatin1String(tabla)),
                                              lectura));
    }

    // Writes the result under its name only; the callers write the error counts as members of
    // their own.
    static void escribeResultado(JsonWriter &out, const char *miembro, const DeltaResult &result)
    {
        out.name(QLatin1String(miembro));
        DeltaRequest::writeAnswer(out, result);
    }

    // Applies a detail inside the caller's open transaction and holds back the rows whose master
    // is in rechazados. If X was refused and Y accepted, the levels of X come back with the
    // message below and those of Y are written.
    DeltaResult aplicaDetalle(OperationCall &call, const char *tabla, const PacketContent &detalle,
                              const QSet<QString> &rechazados, const char *campoLlave)
    {
        // An empty packet goes straight to the apply, which still provides a result for the
        // answer; there are no rows whose code could be looked up.
        if (detalle.rows.slotCount() == 0) {
            return m_servidor.apply(call, QLatin1String(tabla), detalle, true);
        }
        const int f = campoDelPaquete(detalle, campoLlave);
        return DeltaRequest::applyExcept(
            detalle,
            [&](ColumnStore::Slot s) -> QString {
                // Read with the same function that filled the set, so that both sides are trimmed
                // alike.
                const QString codigo = compTextoFinal(detalle, f, s);
                return rechazados.contains(codigo)
                           ? QString::fromUtf8("%1 no se grabó: su detalle tampoco").arg(codigo)
                           : QString();
            },
            [&](const PacketContent &parte) {
                return m_servidor.apply(call, QLatin1String(tabla), parte, true);
            });
    }

    CatalogosServidor &m_servidor;
};

} // namespace

// The competencies with their levels, courses and revisions, the competency groups with their
// revisions, the matrix of the competencies each group requires and the groups of the positions.
// The revisions come latest first.
void catalogosCompetenciasTablas(TableCatalog &catalog)
{
    // CC_CODIGO is the column by which the levels, courses, revisions and matrix rows below name
    // their competency.
    catalog.add(tablaDef(
        "COMPETEN",
        {columna("CC_CODIGO", FieldType::String, 6, true), columna("CC_ELEMENT", FieldType::String, 40, true),
         columna("TB_CODIGO", FieldType::String, 6), columna("CC_ACTIVO", FieldType::String, 1),
         columna("CC_DETALLE", FieldType::Memo), columna("CC_NUMERO", FieldType::Float),
         columna("CC_INGLES", FieldType::String, 40), columna("CC_TEXTO", FieldType::String, 40),
         columna("TN_CODIGO", FieldType::String, 6)},
        {QStringLiteral("CC_CODIGO")}));
    // The level's number is part of the key, so a competency has each level once; the matrix looks
    // up NC_DESCRIP by this same pair.
    TableDef niveles = tablaDef("COMP_NIV",
                                {columna("CC_CODIGO", FieldType::String, 6, true),
                                 columna("NC_NIVEL", FieldType::Integer, 0, true),
                                 columna("NC_DESCRIP", FieldType::String, 40, true)},
                                {QStringLiteral("CC_CODIGO"), QStringLiteral("NC_NIVEL")});
    niveles.orderBy = QStringLiteral("CC_CODIGO, NC_NIVEL");
    catalog.add(std::move(niveles));
    TableDef cursos = tablaDef("COMP_CUR",
                               {columna("CC_CODIGO", FieldType::String, 6, true),
                                columna("CU_CODIGO", FieldType::String, 6, true),
                                columna("CC_ORDEN", FieldType::Integer, 0, true)},
                               {QStringLiteral("CC_CODIGO"), QStringLiteral("CU_CODIGO")});
    // The parent CURSO is not among the tables added by this function.
    cursos.references.push_back(compReferencia("C_COMP_CURSO", "CU_CODIGO", "CURSO", "CU_CODIGO"));
    // Sorted within a competency by CC_ORDEN, which is not part of the key, so the courses come in
    // their set order and not by code.
    cursos.orderBy = QStringLiteral("CC_CODIGO, CC_ORDEN");
    catalog.add(std::move(cursos));
    TableDef revisiones = tablaDef(
        "COMP_REV",
        {columna("CC_CODIGO", FieldType::String, 6, true), columna("RC_REVISIO", FieldType::String, 10, true),
         columna("RC_FEC_INI", FieldType::Date, 0, true), columna("RC_FEC_FIN", FieldType::Date),
         columna("RC_OBSERVA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("CC_CODIGO"), QStringLiteral("RC_REVISIO")});
    // The start date descends within each competency, so its first row is the revision that starts
    // last.
    revisiones.orderBy = QStringLiteral("CC_CODIGO, RC_FEC_INI DESC");
    catalog.add(std::move(revisiones));
    catalog.add(tablaDef(
        "CPERFIL",
        {columna("CP_CODIGO", FieldType::String, 6, true), columna("CP_ELEMENT", FieldType::String, 40, true),
         columna("TB_CODIGO", FieldType::String, 6), columna("CP_ACTIVO", FieldType::String, 1),
         columna("CP_DETALLE", FieldType::Memo), columna("CP_NUMERO", FieldType::Float),
         columna("CP_INGLES", FieldType::String, 40), columna("CP_TEXTO", FieldType::String, 40)},
        {QStringLiteral("CP_CODIGO")}));
    // Built like COMP_REV, with the group's code as the master key; grabaCPerfiles() matches
    // refused groups to these rows by CP_CODIGO.
    TableDef revPerfiles = tablaDef(
        "REV_PERF",
        {columna("CP_CODIGO", FieldType::String, 6, true), columna("RP_REVISIO", FieldType::String, 10, true),
         columna("RP_FEC_INI", FieldType::Date, 0, true), columna("RP_FEC_FIN", FieldType::Date),
         columna("RP_OBSERVA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("CP_CODIGO"), QStringLiteral("RP_REVISIO")});
    revPerfiles.orderBy = QStringLiteral("CP_CODIGO, RP_FEC_INI DESC");
    catalog.add(std::move(revPerfiles));
    // The key is the group and the competency, without the level, so a group requires a competency
    // at one level only. The last three columns are subqueries and must each give one value: MAX
    // picks one when two revisions of a group start on the same date, so of "01" and "02" it shows
    // "02". A row without RP_FEC_INI matches no revision and shows null.
    TableDef matriz = tablaDef("MAT_PERF",
                               {columna("CP_CODIGO", FieldType::String, 6, true),
                                columna("CC_CODIGO", FieldType::String, 6, true),
                                columna("NC_NIVEL", FieldType::Integer, 0, true),
                                columna("PC_PESO", FieldType::Float), columna("RP_FEC_INI", FieldType::Date),
                                // What the matrix shows of each row, read with it: the competency's
                                // name (whatever the competencies' screen filters), the level's
                                // description and the group's revision of the row's date.
                                columna("CC_ELEMENT", FieldType::String, 40, false,
                                        QStringLiteral("(SELECT C.CC_ELEMENT FROM COMPETEN C WHERE "
                                                       "C.CC_CODIGO = MAT_PERF.CC_CODIGO)"),
                                        true),
                                columna("NC_DESCRIP", FieldType::String, 40, false,
                                        QStringLiteral("(SELECT N.NC_DESCRIP FROM COMP_NIV N WHERE "
                                                       "N.CC_CODIGO = MAT_PERF.CC_CODIGO AND N.NC_NIVEL = "
                                                       "MAT_PERF.NC_NIVEL)"),
                                        true),
                                columna("RP_REVISIO", FieldType::String, 10, false,
                                        QStringLiteral("(SELECT MAX(R.RP_REVISIO) FROM REV_PERF R WHERE "
                                                       "R.CP_CODIGO = MAT_PERF.CP_CODIGO AND R.RP_FEC_INI = "
                                                       "MAT_PERF.RP_FEC_INI)"),
                                        true)},
                               {QStringLiteral("CP_CODIGO"), QStringLiteral("CC_CODIGO")});
    // This is the reference that grabaCompetencias() leaves to the apply when the matrix names a
    // competency to be deleted.
    matriz.references.push_back(compReferencia("C_PER_COMP", "CC_CODIGO", "COMPETEN", "CC_CODIGO"));
    matriz.references.push_back(compReferencia("C_PER_COMP_GPO", "CP_CODIGO", "CPERFIL", "CP_CODIGO"));
    matriz.orderBy = QStringLiteral("CP_CODIGO, CC_CODIGO");
    catalog.add(std::move(matriz));
    TableDef puestos = tablaDef(
        "PTO_GPOCOMP",
        {columna("PU_CODIGO", FieldType::String, 6, true), columna("CP_CODIGO", FieldType::String, 6, true),
         columna("PP_PESO", FieldType::Float), columna("PP_ACTIVO", FieldType::String, 1),
         columna("PP_FEC_REG", FieldType::Date), columna("US_CODIGO", FieldType::Integer)},
        {QStringLiteral("PU_CODIGO"), QStringLiteral("CP_CODIGO")});
    // Only the group is tied by a reference here; none is declared for PU_CODIGO.
    puestos.references.push_back(compReferencia("C_PERF_PTO", "CP_CODIGO", "CPERFIL", "CP_CODIGO"));
    puestos.orderBy = QStringLiteral("PU_CODIGO, CP_CODIGO");
    catalog.add(std::move(puestos));
}

// Creates the handlers and ties the operation names that the client calls to their methods. The
// names are part of the protocol and need not match the methods, as with GetMatrizPerfilComps and
// getMatriz.
void catalogosCompetenciasOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Each registered operation keeps a share of this object, which lives as long as they do. It
    // holds only a reference to servidor, which must therefore outlive the operations.
    const auto handlers = std::make_shared<CompetenciasHandlers>(servidor);
    using H = CompetenciasHandlers;
    agregaOperacionesCatalogos<H>(tabla, handlers,
                                  {
                                      {"GetCompetencias", &H::getCompetencias},
                                      {"GetCatPerfiles", &H::getCatPerfiles},
                                      {"GrabaCompetencias", &H::grabaCompetencias},
                                      {"GrabaCPerfiles", &H::grabaCPerfiles},
                                      {"GetMatrizPerfilComps", &H::getMatriz},
                                      {"GrabaMatrizPerfComp", &H::grabaMatriz},
                                  });
}

} // namespace cardo
