/*
 * Registers the tables, the joint read and the two saves of medical policies and their validities.
 * In both saves DeltaRequest::applyExcept asks a refusal function about the rows of the packet: an
 * empty text lets a row pass, any other text is its refusal, and servidor.apply writes what
 * passes. Validities come through GrabaVigencias, policies through the save registered under the
 * policies' catalogue number. That second save also clears the validities of policies that are
 * gone, inside one transaction.
 */
#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

namespace cardo {

namespace {

// How many employee policies of a kind (0 holders, 1 dependants) name a validity.
QString sgmConteo(int tipo)
{
    // The subquery refers to the outer row as POLIZA_VIG, so it works only in a SELECT that reads
    // that table under its own name. sgmConteo(0) ends in "E.EP_TIPO = 0)".
    return QStringLiteral("(SELECT COUNT(*) FROM EMP_POLIZA E WHERE E.PM_CODIGO = POLIZA_VIG.PM_CODIGO AND "
                          "E.PV_REFEREN = POLIZA_VIG.PV_REFEREN AND E.EP_TIPO = %1)")
        .arg(tipo);
}

// A policy or a validity that employee policies name is not deleted: the refusal is worded as
// the database's reference error, which the client recognises.
QString sgmRechazaBorrado(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s,
                          bool vigencia)
{
    // Inserted and modified rows pass here with an empty text; only a deletion can leave employee
    // policies without what they name.
    if (delta.status[s] != DeltaStatus::Deleted) {
        return {};
    }
    const QVariant poliza = valorDelPaquete(delta, campoDelPaquete(delta, "PM_CODIGO"), s);
    // vigencia decides how narrow the search is: code and reference for a validity, the code alone
    // for a policy. With validities A and B of policy P1 and one employee policy on P1/A, deleting
    // B passes, while deleting A or the whole of P1 is refused.
    const bool usada =
        vigencia
            ? sqlScalar(db, QStringLiteral("SELECT 1 FROM EMP_POLIZA WHERE PM_CODIGO = ? AND PV_REFEREN = ?"),
                        {poliza, valorDelPaquete(delta, campoDelPaquete(delta, "PV_REFEREN"), s)})
                  .isValid()
            : sqlScalar(db, QStringLiteral("SELECT 1 FROM EMP_POLIZA WHERE PM_CODIGO = ?"), {poliza})
                  .isValid();
    if (!usada) {
        return {};
    }
    return QStringLiteral(
        "The DELETE statement CONFLICTED WITH THE REFERENCE CONSTRAINT \"FK_EMP_POLIZA\". The "
        "conflict occurred in table \"EMP_POLIZA\".");
}

// A new or changed validity is checked here too, whatever the client checked: it names a
// reference of a policy that exists, and it ends after it starts.
QString sgmRechazaVigencia(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)
{
    // Deleted rows are left to sgmRechazaBorrado, which GrabaVigencias asks next.
    if (delta.status[s] != DeltaStatus::Inserted && delta.status[s] != DeltaStatus::Modified) {
        return {};
    }
    const auto valor = [&](const char *campo) {
        return valorFinalDelPaquete(delta, campoDelPaquete(delta, campo), s);
    };
    // A null reference reads as empty text and one of blanks is trimmed to nothing, so both are
    // refused.
    if (valor("PV_REFEREN").toString().trimmed().isEmpty()) {
        return QString::fromUtf8("Referencia No Puede Quedar Vacía");
    }
    const QString poliza = valor("PM_CODIGO").toString();
    // The search uses the code just as it came; only the message trims it.
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM POLIZA_MED WHERE PM_CODIGO = ?"), {poliza}).isValid()) {
        return QString::fromUtf8("No Existe la Póliza %1").arg(poliza.trimmed());
    }
    const QVariant inicio = valor("PV_FEC_INI");
    const QVariant fin = valor("PV_FEC_FIN");
    // The end must be strictly later: 1 January to 1 January is refused, 1 January to 2 January
    // passes. The null tests are needed because a null date sorts before every real one, so a
    // missing start would otherwise pass the comparison.
    if (inicio.isNull() || fin.isNull() || fin.toDate() <= inicio.toDate()) {
        return QStringLiteral("La Fecha Final de Vigencia debe ser Mayor a la Inicial");
    }
    return {};
}

} // namespace

// The medical insurance policies (POLIZA_MED) and their validities (POLIZA_VIG), each validity
// with the counts of the employee policies of holders and of dependants that name it. A
// policy's validities go with it; neither goes while employee policies name it.
void catalogosSegurosGastosMedicosTablas(TableCatalog &catalog)
{
    // PM_CODIGO alone is the key. POLIZA_VIG repeats it with the same type and length as the first
    // part of its own key, so the two definitions must change together.
    catalog.add(tablaDef(
        "POLIZA_MED",
        {columna("PM_CODIGO", FieldType::String, 8, true), columna("PM_NUMERO", FieldType::String, 30, true),
         columna("PM_DESCRIP", FieldType::String, 40, true), columna("PM_TIPO", FieldType::SmallInt, 0, true),
         columna("PM_ASEGURA", FieldType::String, 40), columna("PM_BROKER", FieldType::String, 40),
         columna("PM_TEL_BRK", FieldType::String, 30), columna("PM_NOM_CT1", FieldType::String, 40),
         columna("PM_COR_CT1", FieldType::String, 60), columna("PM_TEL1CT1", FieldType::String, 30),
         columna("PM_TEL2CT1", FieldType::String, 30), columna("PM_NOM_CT2", FieldType::String, 40),
         columna("PM_COR_CT2", FieldType::String, 60), columna("PM_TEL1CT2", FieldType::String, 30),
         columna("PM_TEL2CT2", FieldType::String, 30), columna("PM_OBSERVA", FieldType::Memo)},
        {QStringLiteral("PM_CODIGO")}));
    // PV_STITULA and PV_SDEPEND carry the subqueries of sgmConteo, which spell out this table's
    // name and both key fields; renaming any of them here means changing that text too.
    TableDef vigencias = tablaDef(
        "POLIZA_VIG",
        {columna("PM_CODIGO", FieldType::String, 8, true), columna("PV_REFEREN", FieldType::String, 20, true),
         columna("PV_FEC_INI", FieldType::Date, 0, true), columna("PV_FEC_FIN", FieldType::Date, 0, true),
         columna("PV_CFIJO", FieldType::Float), columna("PV_CONDIC", FieldType::Memo),
         columna("PV_TEXTO", FieldType::String, 30), columna("PV_NUMERO", FieldType::Float),
         columna("PV_STITULA", FieldType::Integer, 0, false, sgmConteo(0), true),
         columna("PV_SDEPEND", FieldType::Integer, 0, false, sgmConteo(1), true)},
        {QStringLiteral("PM_CODIGO"), QStringLiteral("PV_REFEREN")});
    // Sorted by start date within each policy, not by reference, so the validities of a policy are
    // listed in time order.
    vigencias.orderBy = QStringLiteral("PM_CODIGO, PV_FEC_INI");
    catalog.add(std::move(vigencias));
}

// The lambdas keep a reference to servidor, so it must outlive the operations and the save
// registered here.
void catalogosSegurosGastosMedicosOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    const DescriptorCatalogo &polizas = descriptorCatalogo(Cds::SegGastosMed);
    agregaOperacionCatalogos(
        tabla, "GetSeguroGastosMedicos", [&servidor](OperationCall &call, JsonWriter &out) {
            // The employees' policies read them too.
            catalogosRequiereConsulta(servidor, call, {descriptorCatalogo(Cds::SegGastosMed).derecho, 660});
            // One answer carries two packets, the validities under "Vigencias" and the policies
            // under "Result". Each name has to be written right before the read that supplies its
            // value.
            out.beginObject();
            out.name(QLatin1String("Vigencias"));
            servidor.read(call, out, QStringLiteral("POLIZA_VIG"));
            out.name(QLatin1String("Result"));
            servidor.read(call, out, QStringLiteral("POLIZA_MED"));
            out.endObject();
        });
    agregaOperacionCatalogos(tabla, "GrabaVigencias", [&servidor](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        // The client's count is read and dropped; the answer is built from the result of
        // applyExcept.
        r.integer(QLatin1String("ErrorCount"));
        // A change of a policy's validities modifies the policy.
        servidor.requireBits(call, descriptorCatalogo(Cds::SegGastosMed).derecho,
                             delta.status.empty() ? 0 : int(DerechoModifica));
        const QSqlDatabase db = servidor.db(call);
        DeltaRequest::writeReconcile(
            out, DeltaRequest::applyExcept(
                     delta,
                     [&](ColumnStore::Slot s) {
                         // The two checks look at different row states, so at most one of them has
                         // something to say: the first is empty for a deletion, the second for
                         // anything else. The final true makes the deletion check compare the
                         // reference as well as the policy.
                         const QString rechazo = sgmRechazaVigencia(db, delta, s);
                         return rechazo.isEmpty() ? sgmRechazaBorrado(db, delta, s, true) : rechazo;
                     },
                     [&](const PacketContent &d) {
                         return servidor.apply(call, QStringLiteral("POLIZA_VIG"), d);
                     }));
    });
    servidor.registraGrabado(polizas.numero, [&servidor](OperationCall &call, JsonWriter &out,
                                                         const DescriptorCatalogo &catalogo,
                                                         const PacketContent &delta) {
        const QSqlDatabase db = servidor.db(call);
        // Opened before the first write, so the deleted policies and their validities are
        // committed together; an exception in between leaves the commit unreached.
        SqlTransaction transaction(db);
        const DeltaResult result = DeltaRequest::applyExcept(
            delta, [&](ColumnStore::Slot s) { return sgmRechazaBorrado(db, delta, s, false); },
            [&](const PacketContent &d) {
                // The last argument accompanies the transaction already open here; GrabaVigencias
                // opens none and leaves it out.
                return servidor.apply(call, QString::fromLatin1(catalogo.tabla), d, true);
            });
        // Must follow the apply, since it finds validities by the absence of their policy. If the
        // packet deletes P1, which is in use, and P2, which is not, P1 is refused and keeps its
        // validities, while those of P2 go.
        sqlExec(db, QStringLiteral(
                        "DELETE FROM POLIZA_VIG WHERE PM_CODIGO NOT IN (SELECT PM_CODIGO FROM POLIZA_MED)"));
        transaction.commit();
        // Written after the commit, so the answer tells of rows that are already stored.
        DeltaRequest::writeReconcile(out, result);
    });
}

} // namespace cardo
