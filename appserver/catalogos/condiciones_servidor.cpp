#include "appserver/catalogos/catalogos_module.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

namespace {

const char *const kCondLockText = "Usuario No Puede Modificar/Borrar Esta Condición";
const char *const kCondNivelText =
    "El Nivel Que Tiene Como Usuario\nNo Le Permite Modificar/Borrar Esta Condición !!!";
const char *const kCondDuenoText = "La condición se graba a nombre del usuario de la sesión";
const char *const kCondConceptoText = "Condición Configurada en Concepto de Nómina\n(Concepto(s): %1)";

// The columns of a payroll concept that may name a condition: the condition itself and the
// formulas. A column that the company's table lacks is skipped.
const char *const kCondColumnasConcepto[] = {"CO_QUERY",  "CO_FORMULA", "CO_FRM_ALT",
                                             "CO_X_ISPT", "CO_IMP_CAL", "CO_RECIBO"};

QVariant condValor(const PacketContent &delta, ColumnStore::Slot s, int campo)
{
    if (campo < 0 || delta.rows.isNull(campo, s)) {
        return {};
    }
    switch (delta.rows.kind(campo)) {
    case StorageKind::Int32:
        return int(delta.rows.int32At(campo, s));
    case StorageKind::Int64:
        return qlonglong(delta.rows.int64At(campo, s));
    case StorageKind::Double:
        return delta.rows.doubleAt(campo, s);
    case StorageKind::Bool:
        return delta.rows.boolAt(campo, s);
    case StorageKind::Text:
    case StorageKind::Bytes:
        break;
    }
    const std::string_view bytes = delta.rows.bytesAt(campo, s);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

int condCampo(const PacketContent &delta, const char *nombre)
{
    for (std::size_t i = 0; i < delta.fields.size(); ++i) {
        if (delta.fields[i].name.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

// Why the session may not change or delete a stored condition, empty when it may: outside the
// administrators' group a condition locked by another owner is refused, and for everybody one
// that requires a higher level (a lower number) than the user's.
QString condRechazoGuardada(const QSqlDatabase &db, const Session &session, int nivelUsuario,
                            const QString &codigo)
{
    QSqlQuery query =
        sqlExec(db, QStringLiteral("SELECT QU_CANDADO, US_CODIGO, QU_NIVEL FROM QUERYS WHERE QU_CODIGO = ?"),
                {codigo});
    if (!query.next()) {
        return {};
    }
    if (session.grupo != RightsTable::kGrupoAdministradores &&
        query.value(0).toString() == QLatin1String("S") && query.value(1).toInt() != session.usuario) {
        return QString::fromUtf8(kCondLockText);
    }
    const int nivel = query.value(2).toInt();
    if (nivel > 0 && nivel < nivelUsuario) {
        return QString::fromUtf8(kCondNivelText);
    }
    return {};
}

QString condConceptos(const QSqlDatabase &db, const QString &codigo);

// The conditions are written under the owner and level rules, checked here against the stored
// rows, and always in the name of the session's user.
DeltaResult condGraba(CatalogosServidor &servidor, OperationCall &call, const QString &tabla,
                      const PacketContent &delta)
{
    if (delta.fields.empty()) {
        return servidor.apply(call, tabla, delta);
    }
    const QSqlDatabase db = servidor.db(call);
    const Session &session = *call.session;
    const int nivelUsuario =
        sqlScalar(servidor.storage().sistema(),
                  QStringLiteral("SELECT US_NIVEL FROM USUARIO WHERE US_CODIGO = ?"), {session.usuario})
            .toInt();
    const int codigo = condCampo(delta, "QU_CODIGO");
    const int dueno = condCampo(delta, "US_CODIGO");
    return DeltaRequest::applyExcept(
        delta,
        [&](ColumnStore::Slot s) {
            const DeltaStatus status = delta.status[s];
            if (status == DeltaStatus::Modified || status == DeltaStatus::Deleted) {
                // The original row of a modified one precedes it.
                const ColumnStore::Slot original = status == DeltaStatus::Modified && s > 0 ? s - 1 : s;
                const QString guardado = condValor(delta, original, codigo).toString();
                const QString rechazo = condRechazoGuardada(db, session, nivelUsuario, guardado);
                if (!rechazo.isEmpty()) {
                    return rechazo;
                }
                // One that payroll concepts use is never deleted, and changed only with the
                // concepts' modify right.
                const QString conceptos = condConceptos(db, guardado);
                if (!conceptos.isEmpty() &&
                    (status == DeltaStatus::Deleted ||
                     !servidor.tieneBits(call, descriptorCatalogo(Cds::Conceptos).derecho,
                                         DerechoModifica))) {
                    return QString::fromUtf8(kCondConceptoText).arg(conceptos);
                }
                if (status == DeltaStatus::Deleted) {
                    return QString();
                }
            }
            const ColumnStore::Slot nuevo =
                status == DeltaStatus::Modified && s > 0 && delta.isUnchanged(s, dueno) ? s - 1 : s;
            const QVariant usuario = condValor(delta, nuevo, dueno);
            if (!usuario.isValid() || usuario.toInt() != session.usuario) {
                return QString::fromUtf8(kCondDuenoText);
            }
            return QString();
        },
        [&](const PacketContent &d) { return servidor.apply(call, tabla, d); });
}

// The numbers of the concepts whose condition or formulas name the condition, as a list
// "1,5,20"; empty when none does.
QString condConceptos(const QSqlDatabase &db, const QString &codigo)
{
    const QSqlRecord registro = SqlDialect::record(db, QStringLiteral("CONCEPTO"));
    QStringList columnas;
    for (const char *c : kCondColumnasConcepto) {
        if (registro.indexOf(QLatin1String(c)) >= 0) {
            columnas.append(QString::fromLatin1(c));
        }
    }
    const QString buscado = codigo.trimmed();
    if (columnas.isEmpty() || buscado.isEmpty()) {
        return {};
    }
    const QRegularExpression palabra(
        QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])").arg(QRegularExpression::escape(buscado)),
        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery query = sqlExec(
        db, QStringLiteral("SELECT CO_NUMERO, %1 FROM CONCEPTO ORDER BY CO_NUMERO").arg(columnas.join(u',')));
    QStringList numeros;
    while (query.next()) {
        for (int i = 0; i < columnas.size(); ++i) {
            const QString texto = query.value(i + 1).toString();
            const bool nombra = columnas.at(i) == QLatin1String("CO_QUERY")
                                    ? texto.trimmed().compare(buscado, Qt::CaseInsensitive) == 0
                                    : palabra.match(texto).hasMatch();
            if (nombra) {
                numeros.append(QString::number(query.value(0).toInt()));
                break;
            }
        }
    }
    return numeros.join(u',');
}

} // namespace

// The conditions (QUERYS), the employee classifications and the contract types.
void catalogosCondicionesTablas(TableCatalog &catalog)
{
    catalog.add(tablaDef(
        "QUERYS",
        {columna("QU_CODIGO", FieldType::String, 8, true), columna("QU_DESCRIP", FieldType::String, 40, true),
         columna("QU_FILTRO", FieldType::String, 255), columna("QU_NIVEL", FieldType::SmallInt, 0, true),
         columna("QU_NAVEGA", FieldType::String, 1, true), columna("QU_ORDEN", FieldType::SmallInt, 0, true),
         columna("QU_CANDADO", FieldType::String, 1, true),
         columna("US_CODIGO", FieldType::Integer, 0, true)},
        {QStringLiteral("QU_CODIGO")}));
    catalog.add(tablaDef(
        "CLASIFI",
        {columna("TB_CODIGO", FieldType::String, 6, true), columna("TB_ELEMENT", FieldType::String, 30, true),
         columna("TB_ACTIVO", FieldType::String, 1, true), columna("TB_NIVEL0", FieldType::String, 6),
         columna("TB_SALARIO", FieldType::Float, 0, true), columna("TB_INGLES", FieldType::String, 30),
         columna("TB_NUMERO", FieldType::Float), columna("TB_TEXTO", FieldType::String, 30),
         columna("TB_SUB_CTA", FieldType::String, 30), columna("TB_OP1", FieldType::String, 6),
         columna("TB_OP2", FieldType::String, 6), columna("TB_OP3", FieldType::String, 6),
         columna("TB_OP4", FieldType::String, 6), columna("TB_OP5", FieldType::String, 6)},
        {QStringLiteral("TB_CODIGO")}));
    catalog.add(tablaDef(
        "CONTRATO",
        {columna("TB_CODIGO", FieldType::String, 6, true), columna("TB_ELEMENT", FieldType::String, 30, true),
         columna("TB_ACTIVO", FieldType::String, 1, true), columna("TB_NIVEL0", FieldType::String, 6),
         columna("TB_DIAS", FieldType::Integer), columna("TB_INGLES", FieldType::String, 30),
         columna("TB_NUMERO", FieldType::Float), columna("TB_TEXTO", FieldType::String, 30),
         columna("TB_SAT_CON", FieldType::String, 6)},
        {QStringLiteral("TB_CODIGO")}));
}

void catalogosCondicionesOperaciones(CatalogosServidor &servidor, ModuleTable &tabla)
{
    // Every user walks the navigation, so the list of conditions needs only a session; so do the
    // lookups of classifications and contracts that the employee screens show.
    agregaOperacionCatalogos(tabla, "GetCondiciones", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("QUERYS"));
    });
    agregaOperacionCatalogos(tabla, "GetClasifi", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("CLASIFI"));
    });
    agregaOperacionCatalogos(tabla, "GetContratos", [&servidor](OperationCall &call, JsonWriter &out) {
        servidor.read(call, out, QStringLiteral("CONTRATO"));
    });
    // Which concepts use a condition: asked before a condition is changed or deleted.
    agregaOperacionCatalogos(
        tabla, "ValidarCondicionEnConceptos", [&servidor](OperationCall &call, JsonWriter &out) {
            const RequestReader r(call.request, call.operationName);
            catalogosRequiereLectura(servidor, call, descriptorCatalogo(Cds::Condiciones).derecho);
            const QString codigo = r.text(QLatin1String("CodigoCondicion"));
            out.beginObject()
                .name(QLatin1String("Result"))
                .string(condConceptos(servidor.db(call), codigo))
                .endObject();
        });
    servidor.registraGrabado(descriptorCatalogo(Cds::Condiciones).numero,
                             [&servidor](OperationCall &call, JsonWriter &out,
                                         const DescriptorCatalogo &catalogo, const PacketContent &delta) {
                                 DeltaRequest::writeReconcile(
                                     out,
                                     condGraba(servidor, call, QString::fromLatin1(catalogo.tabla), delta));
                             });
}

} // namespace cardo
