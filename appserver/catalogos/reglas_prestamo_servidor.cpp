#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QSqlQuery>

namespace cardo {

// The loan rules (REGLAPREST, catalogue 52) and the loan types each rule applies to (PRESTAXREG,
// 53), both under the rules' rights entry. A rule's place in its list (RP_ORDEN) is the server's:
// a new rule goes to the end, the list keeps its numbers from 1 without gaps after every write,
// and CambiaOrden moves a rule. A rule that is gone takes its loan types along in the same
// transaction; a loan type must exist (TPRESTA) and belong to a rule that exists.
void catalogosReglasPrestamoTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "REGLAPREST",
        {columna("RP_CODIGO", FieldType::Integer, 0, true),
         columna("RP_LETRERO", FieldType::String, 255, true),
         columna("RP_ACTIVO", FieldType::String, 1, true), columna("RP_LIMITE", FieldType::Integer, 0, true),
         columna("RP_TOPE", FieldType::String, 255), columna("RP_VAL_FEC", FieldType::String, 1, true),
         columna("RP_PRE_STS", FieldType::SmallInt, 0, true), columna("RP_LISTA", FieldType::String, 1, true),
         columna("RP_EMP_STS", FieldType::SmallInt, 0, true),
         columna("RP_ANT_INI", FieldType::Integer, 0, true),
         columna("RP_ANT_FIN", FieldType::Integer, 0, true), columna("QU_CODIGO", FieldType::String, 8),
         columna("RP_FILTRO", FieldType::String, 255),
         columna("RP_ORDEN", FieldType::Integer, 0, false, {}, true)},
        {QStringLiteral("RP_CODIGO")}));
    TableDef tipos = tablaDef(
        "PRESTAXREG",
        {columna("RP_CODIGO", FieldType::Integer, 0, true), columna("TB_CODIGO", FieldType::String, 1, true)},
        {QStringLiteral("RP_CODIGO"), QStringLiteral("TB_CODIGO")});
    catalog.add(std::move(tipos));
}

namespace {

// The rules' list from 1 without gaps: new rules (no place yet) after the others, by code.
void reglasPrestamoRenumera(const QSqlDatabase &db)
{
    QSqlQuery nuevas = sqlExec(
        db, QStringLiteral("SELECT RP_CODIGO FROM REGLAPREST WHERE RP_ORDEN IS NULL ORDER BY RP_CODIGO"));
    QVariantList codigos;
    while (nuevas.next()) {
        codigos << nuevas.value(0);
    }
    for (const QVariant &codigo : codigos) {
        sqlExec(db,
                QStringLiteral("UPDATE REGLAPREST SET RP_ORDEN = (SELECT COALESCE(MAX(RP_ORDEN), 0) + 1 FROM "
                               "REGLAPREST) WHERE RP_CODIGO = ?"),
                {codigo});
    }
    if (sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM REGLAPREST")).toInt() > 0) {
        CatalogosModule::ListaOrdenada lista;
        lista.tabla = &CatalogosModule::catalogo().table(QStringLiteral("REGLAPREST"));
        lista.campoOrden = QStringLiteral("RP_ORDEN");
        CatalogosModule::cambiaOrden(db, lista, 1, 1);
    }
}

// Why a new loan type of a rule may not be written, empty when it may.
QString reglasPrestamoRechazoTipo(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)
{
    const int regla = campoDelPaquete(delta, "RP_CODIGO");
    const int tipo = campoDelPaquete(delta, "TB_CODIGO");
    if (delta.status[s] != DeltaStatus::Inserted || regla < 0 || tipo < 0 || delta.rows.isNull(regla, s) ||
        delta.rows.isNull(tipo, s)) {
        return {};
    }
    const std::string_view v = delta.rows.bytesAt(tipo, s);
    const QString codigo = QString::fromUtf8(v.data(), qsizetype(v.size()));
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM REGLAPREST WHERE RP_CODIGO = ?"),
                   {delta.rows.int32At(regla, s)})
             .isValid()) {
        return QString::fromUtf8("La Regla de Préstamo %1 no existe").arg(delta.rows.int32At(regla, s));
    }
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM TPRESTA WHERE TB_CODIGO = ?"), {codigo}).isValid()) {
        return QString::fromUtf8("El Tipo de Préstamo %1 no existe").arg(codigo);
    }
    return {};
}

} // namespace

void catalogosReglasPrestamoOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    constexpr int kDerecho = descriptorCatalogo(Cds::ReglaPrestamo).derecho;
    agregaOperacionCatalogos(tabla, "GetReglasPrestamo", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.requireBits(call, kDerecho, int(DerechoConsulta));
        servidor.read(call, out, QStringLiteral("REGLAPREST"));
    });
    agregaOperacionCatalogos(tabla, "GetPrestamoPorRegla", [&servidor](OperationCall &call, JsonWriter &out) {
        const RequestReader r(call.request, call.operationName);
        const int codigo = r.integer(QLatin1String("Codigo"));
        servidor.requireBits(call, kDerecho, int(DerechoConsulta));
        TableRead lectura;
        lectura.equals = {{QStringLiteral("RP_CODIGO"), codigo}};
        servidor.read(call, out, QStringLiteral("PRESTAXREG"), lectura);
    });
    servidor.registraGrabado(descriptorCatalogo(Cds::ReglaPrestamo).numero,
                             grabadoConPasos(servidor, [](const QSqlDatabase &db) {
                                 sqlExec(db, QStringLiteral("DELETE FROM PRESTAXREG WHERE RP_CODIGO NOT IN "
                                                            "(SELECT RP_CODIGO FROM REGLAPREST)"));
                                 reglasPrestamoRenumera(db);
                             }));
    // A loan type that the lookup table does not hold, or of a rule that does not exist, is refused
    // on its own row.
    servidor.registraGrabado(descriptorCatalogo(Cds::PrestaXRegla).numero,
                             grabadoConRechazo(servidor, &reglasPrestamoRechazoTipo));
}

} // namespace cardo
