#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QSqlQuery>

namespace cardo {

// The costing catalogues: groups (COSTEO_GRUPO, catalogue 60), criteria (COSTEO_CRITERIO, 61) and
// the payroll concepts of each pair of group and criterion (COSTEO_CONCEPTO, 62). Each read asks
// the consult right of its catalogue's entry; the writes go through GrabaCatalogo.
//
// A group's identifier (GpoCostoID) is the server's: a new group comes without it and the write
// gives it the next free number; the client never changes it. A group or criterion that is gone
// takes its concept rows along in the same transaction.
void catalogosCosteoTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef("COSTEO_GRUPO",
                         {columna("GpoCostoID", FieldType::Integer, 0, false, {}, true),
                          columna("GpoCostoCodigo", FieldType::String, 10, true),
                          columna("GpoCostoNombre", FieldType::String, 50),
                          columna("GpoCostoActivo", FieldType::String, 1, true)},
                         {QStringLiteral("GpoCostoCodigo")}));
    catalog.add(tablaDef("COSTEO_CRITERIO",
                         {columna("CritCostoID", FieldType::Integer, 0, true),
                          columna("CritCostoNombre", FieldType::String, 50, true),
                          columna("CritCostoActivo", FieldType::String, 1, true)},
                         {QStringLiteral("CritCostoID")}));
    TableDef conceptos =
        tablaDef("COSTEO_CONCEPTO",
                 {columna("GpoCostoID", FieldType::Integer, 0, true),
                  columna("GpoCostoCodigo", FieldType::String, 10, false,
                          QStringLiteral("(SELECT G.GpoCostoCodigo FROM COSTEO_GRUPO G WHERE G.GpoCostoID = "
                                         "COSTEO_CONCEPTO.GpoCostoID)"),
                          true),
                  columna("GpoCostoNombre", FieldType::String, 50, false,
                          QStringLiteral("(SELECT G.GpoCostoNombre FROM COSTEO_GRUPO G WHERE G.GpoCostoID = "
                                         "COSTEO_CONCEPTO.GpoCostoID)"),
                          true),
                  columna("CritCostoID", FieldType::Integer, 0, true),
                  columna("CO_NUMERO", FieldType::Integer, 0, true)},
                 {QStringLiteral("GpoCostoID"), QStringLiteral("CritCostoID"), QStringLiteral("CO_NUMERO")});
    catalog.add(std::move(conceptos));
}

namespace {

constexpr int kCosteoDerechoGrupos = descriptorCatalogo(Cds::CosteoGrupos).derecho;
constexpr int kCosteoDerechoCriterios = descriptorCatalogo(Cds::CosteoCriterios).derecho;
constexpr int kCosteoDerechoConceptos = descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).derecho;

// The concepts offered for a group and criterion: every active concept numbered from 1, and any
// other that the pair already holds; Encendido is 1 for those the pair holds.
QByteArray costeoDisponibles(const QSqlDatabase &db, const QString &grupo, int criterio)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("CO_DESCRIP"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("CO_TIPO"), FieldType::SmallInt});
    ds.addFieldDef({QStringLiteral("CO_ACTIVO"), FieldType::String, 1});
    ds.addFieldDef({QStringLiteral("Encendido"), FieldType::Integer});
    ds.createDataSet();
    QSqlQuery q =
        sqlExec(db,
                QStringLiteral(
                    "SELECT C.CO_NUMERO, C.CO_DESCRIP, C.CO_TIPO, C.CO_ACTIVO, (SELECT COUNT(*) FROM "
                    "COSTEO_CONCEPTO X JOIN COSTEO_GRUPO G ON G.GpoCostoID = X.GpoCostoID WHERE "
                    "X.CO_NUMERO = C.CO_NUMERO AND G.GpoCostoCodigo = ? AND X.CritCostoID = ?) FROM CONCEPTO "
                    "C WHERE C.CO_NUMERO >= 1 ORDER BY C.CO_NUMERO"),
                {grupo, criterio});
    while (q.next()) {
        const int encendido = q.value(4).toInt() > 0 ? 1 : 0;
        if (encendido == 0 && q.value(3).toString() != QLatin1String("S")) {
            continue;
        }
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(q.value(0).toInt());
        ds.field(QStringLiteral("CO_DESCRIP")).setAsString(q.value(1).toString());
        ds.field(QStringLiteral("CO_TIPO")).setAsInteger(q.value(2).toInt());
        ds.field(QStringLiteral("CO_ACTIVO")).setAsString(q.value(3).toString());
        ds.field(QStringLiteral("Encendido")).setAsInteger(encendido);
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

// The rows of the concepts whose group or criterion is gone.
void costeoBorraHuerfanos(const QSqlDatabase &db)
{
    sqlExec(db, QStringLiteral("DELETE FROM COSTEO_CONCEPTO WHERE GpoCostoID NOT IN (SELECT GpoCostoID FROM "
                               "COSTEO_GRUPO WHERE GpoCostoID IS NOT NULL) OR CritCostoID NOT IN (SELECT "
                               "CritCostoID FROM COSTEO_CRITERIO)"));
}

// The groups that came without an identifier get the next free ones, in code order.
void costeoAsignaIdentificadores(const QSqlDatabase &db)
{
    QSqlQuery nuevos = sqlExec(
        db, QStringLiteral(
                "SELECT GpoCostoCodigo FROM COSTEO_GRUPO WHERE GpoCostoID IS NULL ORDER BY GpoCostoCodigo"));
    QStringList codigos;
    while (nuevos.next()) {
        codigos << nuevos.value(0).toString();
    }
    for (const QString &codigo : codigos) {
        sqlExec(
            db,
            QStringLiteral("UPDATE COSTEO_GRUPO SET GpoCostoID = (SELECT COALESCE(MAX(GpoCostoID), 0) + 1 "
                           "FROM COSTEO_GRUPO) WHERE GpoCostoCodigo = ?"),
            {codigo});
    }
}

// Why a concept row of the delta may not be written, empty when it may: a new or changed row
// must name a group and a criterion that exist.
QString costeoRechazoConcepto(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)
{
    if (delta.status[s] != DeltaStatus::Inserted && delta.status[s] != DeltaStatus::Modified) {
        return {};
    }
    const auto valor = [&](const char *nombre) -> QVariant {
        const int campo = campoDelPaquete(delta, nombre);
        if (campo < 0) {
            return {};
        }
        // An unchanged field of a modified row is the original's, which precedes it.
        const ColumnStore::Slot de =
            delta.status[s] == DeltaStatus::Modified && delta.isUnchanged(s, campo) && s > 0 ? s - 1 : s;
        return delta.rows.isNull(campo, de) ? QVariant() : QVariant(delta.rows.int32At(campo, de));
    };
    const QVariant grupo = valor("GpoCostoID");
    const QVariant criterio = valor("CritCostoID");
    if (!grupo.isValid() ||
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM COSTEO_GRUPO WHERE GpoCostoID = ?"), {grupo})
             .isValid()) {
        return QString::fromUtf8("El Grupo de Costeo no existe");
    }
    if (!criterio.isValid() ||
        !sqlScalar(db, QStringLiteral("SELECT 1 FROM COSTEO_CRITERIO WHERE CritCostoID = ?"), {criterio})
             .isValid()) {
        return QString::fromUtf8("El Criterio de Costeo no existe");
    }
    return {};
}

} // namespace

void catalogosCosteoOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    const auto lectura = [&servidor, &tabla](const char *operacion, const char *nombre, int derecho) {
        const QString t = QString::fromLatin1(nombre);
        agregaOperacionCatalogos(tabla, operacion,
                                 [&servidor, t, derecho](OperationCall &call, JsonWriter &out) {
                                     servidor.requireBits(call, derecho, int(DerechoConsulta));
                                     servidor.read(call, out, t);
                                 });
    };
    lectura("GetCosteoGrupos", "COSTEO_GRUPO", kCosteoDerechoGrupos);
    lectura("GetCosteoCriterios", "COSTEO_CRITERIO", kCosteoDerechoCriterios);
    lectura("GetCosteoCriteriosGrupos", "COSTEO_CONCEPTO", kCosteoDerechoConceptos);
    agregaOperacionCatalogos(
        tabla, "GetCosteoConceptosDisponibles", [&servidor](OperationCall &call, JsonWriter &out) {
            const RequestReader r(call.request, call.operationName);
            const QString grupo = r.text(QLatin1String("Grupo"));
            const int criterio = r.integer(QLatin1String("Criterio"));
            servidor.requireBits(call, kCosteoDerechoConceptos, int(DerechoConsulta));
            DeltaRequest::writePacket(out, costeoDisponibles(servidor.db(call), grupo, criterio));
        });
    // Groups: the new ones get their identifiers; the concept rows of a deleted group go with it.
    servidor.registraGrabado(descriptorCatalogo(Cds::CosteoGrupos).numero,
                             grabadoConPasos(servidor, [](const QSqlDatabase &db) {
                                 costeoAsignaIdentificadores(db);
                                 costeoBorraHuerfanos(db);
                             }));
    servidor.registraGrabado(descriptorCatalogo(Cds::CosteoCriterios).numero,
                             grabadoConPasos(servidor, &costeoBorraHuerfanos));
    servidor.registraGrabado(descriptorCatalogo(Cds::CosteoCriteriosPorConcepto).numero,
                             grabadoConRechazo(servidor, &costeoRechazoConcepto));
}

CatalogosServidor::Grabado grabadoConPasos(CatalogosServidor &servidor,
                                           std::function<void(const QSqlDatabase &db)> despues)
{
    return [&servidor, despues = std::move(despues)](OperationCall &call, JsonWriter &out,
                                                     const DescriptorCatalogo &catalogo,
                                                     const PacketContent &delta) {
        const QSqlDatabase db = servidor.db(call);
        SqlTransaction transaction(db);
        const DeltaResult result = servidor.apply(call, QString::fromLatin1(catalogo.tabla), delta, true);
        despues(db);
        transaction.commit();
        DeltaRequest::writeReconcile(out, result);
    };
}

CatalogosServidor::Grabado grabadoConRechazo(
    CatalogosServidor &servidor,
    std::function<QString(const QSqlDatabase &db, const PacketContent &delta, ColumnStore::Slot s)> rechazo)
{
    return [&servidor, rechazo = std::move(rechazo)](OperationCall &call, JsonWriter &out,
                                                     const DescriptorCatalogo &catalogo,
                                                     const PacketContent &delta) {
        const QSqlDatabase db = servidor.db(call);
        DeltaRequest::writeReconcile(
            out, DeltaRequest::applyExcept(
                     delta, [&](ColumnStore::Slot s) { return rechazo(db, delta, s); },
                     [&](const PacketContent &d) {
                         return servidor.apply(call, QString::fromLatin1(catalogo.tabla), d);
                     }));
    };
}

} // namespace cardo
