#include "appserver/recursos/historiales_servidor.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_anidado.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace cardo {

namespace {

const QString kHisNombreEmpleado = QStringLiteral(
    "(SELECT E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES FROM EMPLEADO E "
    "WHERE E.CB_CODIGO = EMPLEADO.CB_CODIGO)");

std::vector<TableColumn> hisColumnasAcumula(bool conRazon)
{
    std::vector<TableColumn> c = {columna("CB_CODIGO", FieldType::Integer, 0, true),
                                  columna("AC_YEAR", FieldType::SmallInt, 0, true),
                                  columna("CO_NUMERO", FieldType::SmallInt, 0, true)};
    if (conRazon) {
        c.push_back(columna("RS_CODIGO", FieldType::String, 6, true));
    }
    for (int mes = 1; mes <= 13; ++mes) {
        c.push_back(columna(QStringLiteral("AC_MES_%1").arg(mes, 2, 10, QLatin1Char('0')), FieldType::Float));
    }
    c.push_back(columna("AC_ANUAL", FieldType::Float));
    return c;
}

TableCatalog hisCreaCatalogo()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "NOMINA",
        {columna("PE_YEAR", FieldType::SmallInt, 0, true), columna("PE_TIPO", FieldType::SmallInt, 0, true),
         columna("PE_NUMERO", FieldType::SmallInt, 0, true),
         columna("CB_CODIGO", FieldType::Integer, 0, true), columna("NO_HORAS", FieldType::Float),
         columna("NO_EXTRAS", FieldType::Float), columna("NO_PERCEPC", FieldType::Float),
         columna("NO_DEDUCCI", FieldType::Float), columna("NO_NETO", FieldType::Float),
         columna("NO_FEC_PAG", FieldType::Date), columna("NO_USR_PAG", FieldType::Integer)},
        {QStringLiteral("PE_YEAR"), QStringLiteral("PE_TIPO"), QStringLiteral("PE_NUMERO"),
         QStringLiteral("CB_CODIGO")}));
    catalog.add(tablaDef(
        "LIQ_EMP",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("LS_YEAR", FieldType::SmallInt, 0, true),
         columna("LS_MONTH", FieldType::SmallInt, 0, true), columna("LS_TIPO", FieldType::SmallInt, 0, true),
         columna("LE_TOT_IMS", FieldType::Float), columna("LE_TOT_RET", FieldType::Float),
         columna("LE_TOT_INF", FieldType::Float)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("LS_YEAR"), QStringLiteral("LS_MONTH"),
         QStringLiteral("LS_TIPO")}));
    catalog.add(
        tablaDef("ACUMULA", hisColumnasAcumula(false),
                 {QStringLiteral("CB_CODIGO"), QStringLiteral("AC_YEAR"), QStringLiteral("CO_NUMERO")}));
    catalog.add(tablaDef("ACUMULA_RS", hisColumnasAcumula(true),
                         {QStringLiteral("CB_CODIGO"), QStringLiteral("AC_YEAR"), QStringLiteral("CO_NUMERO"),
                          QStringLiteral("RS_CODIGO")}));
    catalog.add(tablaDef(
        "KARINF",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("KI_FECHA", FieldType::Date, 0, true),
         columna("KI_TIPO", FieldType::SmallInt, 0, true), columna("KI_FEC_SUA", FieldType::Date),
         columna("KI_CAPTURA", FieldType::Date), columna("KI_COMENTA", FieldType::String, 40),
         columna("KI_NOTA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer),
         columna("CB_INFTIPO", FieldType::SmallInt), columna("CB_INFCRED", FieldType::String, 30),
         columna("CB_INFTASA", FieldType::Float), columna("CB_INFDISM", FieldType::String, 1),
         columna("CB_INF_ANT", FieldType::Date), columna("KI_D_BLOB", FieldType::Blob),
         columna("KI_D_EXT", FieldType::String, 10), columna("KI_D_NOM", FieldType::String, 60)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("KI_FECHA"), QStringLiteral("KI_TIPO")}));
    TableColumn detalle = columna("qryDetail", FieldType::DataSet);
    detalle.source = QStringLiteral("NULL");
    catalog.add(tablaDef(
        "PEN_ALIM",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("PS_ORDEN", FieldType::SmallInt, 0, true),
         columna("PS_FECHA", FieldType::Date), columna("PS_EXPEDIE", FieldType::String, 30),
         columna("PS_FIJA", FieldType::Currency), columna("PS_ACTIVA", FieldType::String, 1),
         columna("PS_BENEFIC", FieldType::String, 100, true), columna("PS_B_DOM", FieldType::String, 255),
         columna("PS_B_EMAIL", FieldType::String, 255), columna("PS_B_TEL", FieldType::String, 30),
         columna("PS_CTA_1", FieldType::String, 30), columna("PS_BANCO_1", FieldType::String, 30),
         columna("PS_CTA_2", FieldType::String, 30), columna("PS_BANCO_2", FieldType::String, 30),
         columna("PS_OBSERVA", FieldType::String, 255), columna("US_CODIGO", FieldType::Integer), detalle},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PS_ORDEN")}));
    catalog.add(tablaDef(
        "PEN_PORCEN",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("PS_ORDEN", FieldType::SmallInt, 0, true),
         columna("TP_CODIGO", FieldType::String, 6, true), columna("PP_PORCENT", FieldType::Float)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("PS_ORDEN"), QStringLiteral("TP_CODIGO")}));
    return catalog;
}

// The slot that holds a field's value in a change: a modified row leaves unchanged fields to its
// original values.
ColumnStore::Slot hisDe(const PacketContent &d, int field, ColumnStore::Slot original, ColumnStore::Slot slot)
{
    return original != ColumnStore::kNoSlot && d.isUnchanged(slot, field) ? original : slot;
}

std::optional<qint64> hisEntero(const PacketContent &d, int field, ColumnStore::Slot slot)
{
    if (field < 0 || d.rows.isNull(field, slot)) {
        return std::nullopt;
    }
    switch (d.rows.kind(field)) {
    case StorageKind::Int32:
        return d.rows.int32At(field, slot);
    case StorageKind::Int64:
        return d.rows.int64At(field, slot);
    case StorageKind::Double:
        return qint64(d.rows.doubleAt(field, slot));
    default:
        return std::nullopt;
    }
}

std::optional<double> hisReal(const PacketContent &d, int field, ColumnStore::Slot slot)
{
    if (field < 0 || d.rows.isNull(field, slot)) {
        return std::nullopt;
    }
    switch (d.rows.kind(field)) {
    case StorageKind::Int32:
        return d.rows.int32At(field, slot);
    case StorageKind::Int64:
        return double(d.rows.int64At(field, slot));
    case StorageKind::Double:
        return d.rows.doubleAt(field, slot);
    default:
        return std::nullopt;
    }
}

QString hisTexto(const PacketContent &d, int field, ColumnStore::Slot slot)
{
    if (field < 0 || d.rows.isNull(field, slot) || d.rows.kind(field) != StorageKind::Text) {
        return QString();
    }
    const std::string_view bytes = d.rows.bytesAt(field, slot);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool hisExisteEmpleado(const QSqlDatabase &db, qint64 empleado)
{
    return sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado}).isValid();
}

class HistorialesHandlerSet final
{
public:
    HistorialesHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getHisNominas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))},
                       {QStringLiteral("PE_YEAR"), r.integer(QLatin1String("Year"))},
                       {QStringLiteral("PE_TIPO"), r.integer(QLatin1String("Tipo"))}};
        TableDef def = tabla("NOMINA");
        def.orderBy = QStringLiteral("PE_NUMERO");
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void getHisPagosIMSS(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))}};
        TableDef def = tabla("LIQ_EMP");
        def.orderBy = QStringLiteral("LS_YEAR, LS_MONTH, LS_TIPO");
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void getHisAcumuladosRS(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("EmpleadoNumero"))},
                       {QStringLiteral("AC_YEAR"), r.integer(QLatin1String("Year"))}};
        const QString razon = r.text(QLatin1String("RazonSocial")).trimmed();
        if (!razon.isEmpty()) {
            read.equals.push_back({QStringLiteral("RS_CODIGO"), razon});
        }
        TableDef def = tabla("ACUMULA_RS");
        def.orderBy = QStringLiteral("CO_NUMERO, RS_CODIGO");
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void getHisCreInfonavit(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableRead read;
        read.operationName = call.operationName;
        read.equals = {{QStringLiteral("CB_CODIGO"), r.integer(QLatin1String("iEmpleado"))}};
        TableDef def = tabla("KARINF");
        def.orderBy = QStringLiteral("KI_FECHA, KI_TIPO");
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    void getCreditoInfonavit(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        TableDef def = creditoDef(r.boolean(QLatin1String("lSoloAltas")));
        TableRead read;
        read.operationName = call.operationName;
        DeltaRequest::writePacket(out, DataSetOperations::readTable(lectura(call), def, read));
    }

    // The grid's rows that changed write the employee's Infonavit fields; a row of an employee
    // that does not exist or is not active, a negative discount value and a credit number that
    // another employee holds are refused. Deleted rows leave the employee as it is.
    void grabaCreditoInfonavit(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                HistorialesServidor::kDerechoInfonavit, DerechoModifica)) {
            throw Error(QString::fromUtf8("%1: el usuario no tiene derecho a modificar el crédito Infonavit")
                            .arg(call.operationName));
        }
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, creditoDef(false));
            return;
        }
        static const char *const kCampos[] = {"CB_INFTIPO", "CB_INFCRED", "CB_INFTASA", "CB_INF_OLD",
                                              "CB_INFMANT", "CB_INF_INI", "CB_INF_ANT"};
        const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
        if (fEmpleado < 0) {
            throw Error(
                QStringLiteral("%1: el paquete de cambios no trae CB_CODIGO").arg(call.operationName));
        }
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        SqlTransaction transaction(db);
        std::vector<ReconcileEntry> refused;
        ColumnStore::Slot original = ColumnStore::kNoSlot;
        for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            const DeltaStatus status = delta.status[slot];
            if (status == DeltaStatus::Original) {
                original = slot;
                continue;
            }
            const ColumnStore::Slot base = original;
            original = ColumnStore::kNoSlot;
            if (status == DeltaStatus::Deleted) {
                continue;
            }
            const std::optional<qint64> empleado =
                hisEntero(delta, fEmpleado, hisDe(delta, fEmpleado, base, slot));
            const auto rechaza = [&](const QString &mensaje) {
                refused.push_back({status, delta.recordIds[slot], mensaje, QString()});
            };
            if (!empleado || !hisExisteEmpleado(db, *empleado)) {
                rechaza(QStringLiteral("El empleado %1 no existe").arg(empleado.value_or(0)));
                continue;
            }
            if (sqlScalar(db, QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = ?"),
                          {*empleado})
                    .toString() != QLatin1String("S")) {
                rechaza(QString::fromUtf8("El empleado %1 está dado de baja").arg(*empleado));
                continue;
            }
            QStringList asignaciones;
            std::vector<QVariant> valores;
            std::optional<QString> error;
            for (const char *campo : kCampos) {
                const int f = campoDelPaquete(delta, campo);
                if (f < 0 || (base != ColumnStore::kNoSlot && delta.isUnchanged(slot, f))) {
                    continue;
                }
                QVariant valor;
                const QLatin1String nombre(campo);
                if (delta.fields[std::size_t(f)].type == FieldType::String) {
                    valor = delta.rows.isNull(f, slot) ? QVariant()
                                                       : QVariant(hisTexto(delta, f, slot).trimmed());
                } else if (delta.fields[std::size_t(f)].type == FieldType::Date ||
                           delta.fields[std::size_t(f)].type == FieldType::DateTime) {
                    const std::optional<double> dias = hisReal(delta, f, slot);
                    valor = !dias || *dias == 0 ? QVariant() : QVariant(DateTime(*dias).toQDate());
                } else {
                    const std::optional<double> numero = hisReal(delta, f, slot);
                    if (numero && *numero < 0) {
                        error = QString::fromUtf8("El valor del descuento no puede ser negativo");
                    }
                    valor = numero ? QVariant(*numero) : QVariant(0.0);
                }
                if (nombre == QLatin1String("CB_INFCRED") && !valor.toString().isEmpty()) {
                    const QVariant otro = sqlScalar(
                        db,
                        QStringLiteral(
                            "SELECT CB_CODIGO FROM EMPLEADO WHERE TRIM(CB_INFCRED) = ? AND CB_CODIGO <> ?"),
                        {valor.toString(), *empleado});
                    if (otro.isValid()) {
                        error = QString::fromUtf8("El crédito %1 ya lo tiene el empleado %2")
                                    .arg(valor.toString(), otro.toString());
                    }
                }
                asignaciones.append(QStringLiteral("%1 = ?").arg(nombre));
                valores.push_back(valor);
            }
            if (error) {
                rechaza(*error);
                continue;
            }
            if (asignaciones.isEmpty()) {
                continue;
            }
            valores.push_back(*empleado);
            QSqlQuery cambio = sqlPrepare(
                db,
                QStringLiteral("UPDATE EMPLEADO SET %1 WHERE CB_CODIGO = ?").arg(asignaciones.join(u',')));
            for (const QVariant &v : valores) {
                cambio.addBindValue(v);
            }
            sqlRun(cambio);
            // A credit without a discount kind is no credit; any other kind is an active one.
            sqlExec(db,
                    QStringLiteral(
                        "UPDATE EMPLEADO SET CB_INFACT = CASE WHEN COALESCE(CB_INFTIPO, 0) = 0 THEN 'N' "
                        "ELSE 'S' END WHERE CB_CODIGO = ?"),
                    {*empleado});
        }
        transaction.commit();
        DeltaRequest::writeReconcile(out, int(refused.size()),
                                     DataPacket::encodeReconcile(delta.fields, refused));
    }

    // True when the employee was paid in a payroll of a period that began on the date or before.
    void getUltimaNominaEmpleado(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const bool hay =
            sqlScalar(
                lectura(call),
                QStringLiteral("SELECT 1 FROM NOMINA N JOIN PERIODO P ON P.PE_YEAR = N.PE_YEAR AND "
                               "P.PE_TIPO = N.PE_TIPO AND P.PE_NUMERO = N.PE_NUMERO WHERE N.CB_CODIGO = ? "
                               "AND (P.PE_FEC_INI IS NULL OR P.PE_FEC_INI <= ?)"),
                {empleado, fecha})
                .isValid();
        out.beginObject().name(QLatin1String("Result")).boolean(hay).endObject();
    }

    void getPensionesAlimenticias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        const QSqlDatabase db = lectura(call);
        const TableDef &pension = tabla("PEN_ALIM");
        const TableDef &porcentaje = tabla("PEN_PORCEN");
        DataPacketWriter writer(DeltaAnidado::campos(pension, DeltaAnidado::campos(porcentaje)),
                                pension.keyPositions());
        QStringList columnas;
        for (const TableColumn &c : pension.columns) {
            columnas.append(pension.sourceOf(c));
        }
        QSqlQuery q = sqlExec(db,
                              QStringLiteral("SELECT %1 FROM PEN_ALIM WHERE CB_CODIGO = ? ORDER BY PS_ORDEN")
                                  .arg(columnas.join(u',')),
                              {empleado});
        while (q.next()) {
            std::vector<QVariant> fila;
            for (int i = 0; i < int(pension.columns.size()); ++i) {
                const TableColumn &c = pension.columns[std::size_t(i)];
                const QVariant v = q.value(i);
                if (c.type == FieldType::DataSet) {
                    TableRead read;
                    read.equals = {{QStringLiteral("CB_CODIGO"), empleado},
                                   {QStringLiteral("PS_ORDEN"), q.value(1)}};
                    fila.emplace_back(DataSetOperations::readTable(db, porcentaje, read));
                } else if (v.isNull()) {
                    fila.emplace_back();
                } else if (c.type == FieldType::Float || c.type == FieldType::Currency) {
                    fila.emplace_back(v.toDouble());
                } else if (c.type == FieldType::Date) {
                    fila.emplace_back(
                        DateTime::fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate)).days());
                } else if (c.type == FieldType::String) {
                    fila.emplace_back(v.toString());
                } else {
                    fila.emplace_back(v.toLongLong());
                }
            }
            writer.addRow(fila);
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    void grabaPensionesAlimenticias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r, QLatin1String("Delta"));
        r.integer(QLatin1String("ErrorCount"));
        const int bits = DataSetOperations::bitsNeeded(delta);
        if (bits != 0 && !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                HistorialesServidor::kDerechoPensiones, bits)) {
            throw Error(
                QString::fromUtf8("%1: el usuario no tiene derecho a modificar las pensiones alimenticias")
                    .arg(call.operationName));
        }
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, tabla("PEN_ALIM"));
            return;
        }
        DeltaRequest::writeReconcile(out, grabaPensiones(call, delta));
    }

private:
    static const TableDef &tabla(const char *nombre)
    {
        return HistorialesServidor::catalogo().table(QString::fromLatin1(nombre));
    }

    QSqlDatabase lectura(const OperationCall &call) { return m_storage.empresaSoloLectura(call.empresa); }

    // The rows of the Infonavit grid: the employee with its credit fields and the same fields as
    // read, which tell the client which rows the user changed.
    static TableDef creditoDef(bool soloActivos)
    {
        TableDef def;
        def.name = QStringLiteral("EMPLEADO");
        def.key = QStringList{QStringLiteral("CB_CODIGO")};
        def.columns = {
            columna("CB_CODIGO", FieldType::Integer, 0, true),
            columna("PRETTYNAME", FieldType::String, 92, false, kHisNombreEmpleado, true),
            columna("CB_INFTIPO", FieldType::SmallInt),
            columna("CB_INFCRED", FieldType::String, 30),
            columna("CB_INFTASA", FieldType::Float),
            columna("CB_INF_OLD", FieldType::Float),
            columna("CB_INFMANT", FieldType::String, 1),
            columna("CB_INF_INI", FieldType::Date),
            columna("CB_INF_ANT", FieldType::Date),
            columna("TIPO_OLD", FieldType::SmallInt, 0, false, QStringLiteral("CB_INFTIPO"), true),
            columna("CRED_OLD", FieldType::String, 30, false, QStringLiteral("CB_INFCRED"), true),
            columna("TASA_OLD", FieldType::Float, 0, false, QStringLiteral("CB_INFTASA"), true),
            columna("TASA_ANT", FieldType::Float, 0, false, QStringLiteral("CB_INF_OLD"), true),
            columna("MANT_OLD", FieldType::String, 1, false, QStringLiteral("CB_INFMANT"), true),
            columna("FECHA_OLD", FieldType::Date, 0, false, QStringLiteral("CB_INF_INI"), true),
        };
        if (soloActivos) {
            def.from = QStringLiteral("(SELECT * FROM EMPLEADO WHERE CB_ACTIVO = 'S') EMPLEADO");
        }
        return def;
    }

    // Each pension change with its percentage rows as one unit under a savepoint of the one
    // transaction: a refused pension keeps none of its rows. A deleted pension takes its
    // percentage rows; at the end no percentage row of the employees touched may be left without
    // its pension, or nothing is written.
    DeltaResult grabaPensiones(const OperationCall &call, const PacketContent &delta)
    {
        const TableCatalog &catalog = HistorialesServidor::catalogo();
        const TableDef &pension = catalog.table(QStringLiteral("PEN_ALIM"));
        const TableDef &porcentaje = catalog.table(QStringLiteral("PEN_PORCEN"));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        DeltaOptions options;
        options.database = call.empresa;
        options.inTransaction = true;
        const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
        const int fOrden = campoDelPaquete(delta, "PS_ORDEN");
        const int fBeneficiario = campoDelPaquete(delta, "PS_BENEFIC");
        const int fUsuario = campoDelPaquete(delta, "US_CODIGO");
        const int fDetalle = campoDelPaquete(delta, "qryDetail");
        if (fEmpleado < 0 || fOrden < 0) {
            throw Error(QStringLiteral("%1: el paquete de cambios no trae CB_CODIGO y PS_ORDEN")
                            .arg(call.operationName));
        }
        PacketContent cambios = delta;
        if (fUsuario >= 0 && cambios.rows.kind(fUsuario) == StorageKind::Int32) {
            for (ColumnStore::Slot s = 0; s < cambios.rows.slotCount(); ++s) {
                if (cambios.status[s] == DeltaStatus::Inserted ||
                    cambios.status[s] == DeltaStatus::Modified) {
                    cambios.rows.setInt32(fUsuario, s, call.session->usuario);
                    if (!cambios.unchanged.empty()) {
                        cambios.unchanged[std::size_t(s) * cambios.fields.size() + std::size_t(fUsuario)] =
                            false;
                    }
                }
            }
        }
        SqlTransaction transaction(db);
        QSet<qint64> empleados;
        std::vector<ReconcileEntry> refused;
        // The deleted pensions first, so that their orders are free for the pensions that move down.
        std::vector<std::pair<ColumnStore::Slot, ColumnStore::Slot>> orden;
        for (int pasada = 0; pasada < 2; ++pasada) {
            ColumnStore::Slot original = ColumnStore::kNoSlot;
            for (ColumnStore::Slot slot = 0; slot < cambios.rows.slotCount(); ++slot) {
                const DeltaStatus status = cambios.status[slot];
                if (status == DeltaStatus::Original) {
                    original = slot;
                    continue;
                }
                if ((status == DeltaStatus::Deleted) == (pasada == 0)) {
                    orden.emplace_back(original, slot);
                }
                original = ColumnStore::kNoSlot;
            }
        }
        for (const auto &[base, slot] : orden) {
            const DeltaStatus status = cambios.status[slot];
            const std::optional<qint64> empleado =
                hisEntero(cambios, fEmpleado,
                          status == DeltaStatus::Deleted ? slot : hisDe(cambios, fEmpleado, base, slot));
            std::optional<QString> error;
            if (!empleado || !hisExisteEmpleado(db, *empleado)) {
                error = QStringLiteral("El empleado %1 no existe").arg(empleado.value_or(0));
            } else {
                empleados.insert(*empleado);
            }
            if (!error && status != DeltaStatus::Deleted && fBeneficiario >= 0 &&
                hisTexto(cambios, fBeneficiario, hisDe(cambios, fBeneficiario, base, slot))
                    .trimmed()
                    .isEmpty()) {
                error = QString::fromUtf8("Nombre del Beneficiario No Puede Quedar Vacío");
            }
            PacketContent detalle;
            if (!error && status != DeltaStatus::Deleted && fDetalle >= 0 &&
                !cambios.rows.isNull(fDetalle, slot) && !cambios.isUnchanged(slot, fDetalle)) {
                const std::string_view cell = cambios.rows.bytesAt(fDetalle, slot);
                detalle = DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size())));
                error = revisaPorcentajes(
                    detalle, hisEntero(cambios, fOrden, hisDe(cambios, fOrden, base, slot)).value_or(0),
                    *empleado);
            }
            sqlExec(db, QStringLiteral("SAVEPOINT CARDO_PENSION"));
            if (!error) {
                const DeltaResult result = DataSetOperations::applyDelta(
                    db, catalog, pension, DeltaAnidado::unCambio(cambios, base, slot), options);
                if (result.errorCount > 0) {
                    error = DeltaAnidado::primerMensaje(result);
                }
            }
            if (!error && status == DeltaStatus::Deleted) {
                sqlExec(db, QStringLiteral("DELETE FROM PEN_PORCEN WHERE CB_CODIGO = ? AND PS_ORDEN = ?"),
                        {*empleado, hisEntero(cambios, fOrden, slot).value_or(0)});
            }
            if (!error && detalle.kind == PacketKind::Delta && detalle.rows.slotCount() > 0) {
                const DeltaResult result =
                    DataSetOperations::applyDelta(db, catalog, porcentaje, detalle, options);
                if (result.errorCount > 0) {
                    error = DeltaAnidado::primerMensaje(result);
                }
            }
            if (error) {
                sqlExec(db, QStringLiteral("ROLLBACK TO SAVEPOINT CARDO_PENSION"));
                refused.push_back({status, cambios.recordIds[slot], *error, QString()});
            }
            sqlExec(db, QStringLiteral("RELEASE SAVEPOINT CARDO_PENSION"));
        }
        for (const qint64 empleado : empleados) {
            const QVariant huerfano = sqlScalar(
                db,
                QStringLiteral(
                    "SELECT P.PS_ORDEN FROM PEN_PORCEN P WHERE P.CB_CODIGO = ? AND NOT EXISTS (SELECT 1 "
                    "FROM PEN_ALIM A WHERE A.CB_CODIGO = P.CB_CODIGO AND A.PS_ORDEN = P.PS_ORDEN)"),
                {empleado});
            if (huerfano.isValid()) {
                throw Error(
                    QString::fromUtf8("%1: los porcentajes de la pensión %2 del empleado %3 quedarían sin su "
                                      "pensión; no se grabó nada")
                        .arg(call.operationName, huerfano.toString())
                        .arg(empleado));
            }
        }
        transaction.commit();
        return {int(refused.size()), DataPacket::encodeReconcile(delta.fields, refused)};
    }

    // The percentage rows of one pension: each belongs to the pension's order and employee, names
    // a pension type that exists and holds a percentage from 0 to 100.
    std::optional<QString> revisaPorcentajes(const PacketContent &detalle, qint64 orden,
                                             qint64 empleado) const
    {
        if (detalle.kind != PacketKind::Delta) {
            return std::nullopt;
        }
        const int fOrden = campoDelPaquete(detalle, "PS_ORDEN");
        const int fEmpleado = campoDelPaquete(detalle, "CB_CODIGO");
        const int fTipo = campoDelPaquete(detalle, "TP_CODIGO");
        const int fPorcentaje = campoDelPaquete(detalle, "PP_PORCENT");
        ColumnStore::Slot original = ColumnStore::kNoSlot;
        for (ColumnStore::Slot slot = 0; slot < detalle.rows.slotCount(); ++slot) {
            const DeltaStatus status = detalle.status[slot];
            if (status == DeltaStatus::Original) {
                original = slot;
                continue;
            }
            const ColumnStore::Slot base = original;
            original = ColumnStore::kNoSlot;
            if (status == DeltaStatus::Deleted) {
                continue;
            }
            if (hisEntero(detalle, fOrden, hisDe(detalle, fOrden, base, slot)) != orden ||
                hisEntero(detalle, fEmpleado, hisDe(detalle, fEmpleado, base, slot)) != empleado) {
                return QString::fromUtf8("Un porcentaje no corresponde a la pensión %1 del empleado %2")
                    .arg(orden)
                    .arg(empleado);
            }
            const QString tipo = hisTexto(detalle, fTipo, hisDe(detalle, fTipo, base, slot)).trimmed();
            if (tipo.isEmpty()) {
                return QString::fromUtf8("Código No Puede Quedar Vacío");
            }
            const std::optional<double> porcentaje =
                hisReal(detalle, fPorcentaje, hisDe(detalle, fPorcentaje, base, slot));
            if (porcentaje && (*porcentaje < 0 || *porcentaje > 100)) {
                return QString::fromUtf8("El porcentaje de la pensión debe estar entre 0 y 100");
            }
        }
        return std::nullopt;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &HistorialesServidor::catalogo()
{
    static const TableCatalog catalog = hisCreaCatalogo();
    return catalog;
}

QString HistorialesServidor::revisaInfonavit(const QSqlDatabase &db, const PacketContent &delta)
{
    const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
    const int fTipo = campoDelPaquete(delta, "KI_TIPO");
    const int fTasa = campoDelPaquete(delta, "CB_INFTASA");
    ColumnStore::Slot original = ColumnStore::kNoSlot;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        if (status == DeltaStatus::Original) {
            original = slot;
            continue;
        }
        const ColumnStore::Slot base = original;
        original = ColumnStore::kNoSlot;
        if (status == DeltaStatus::Deleted) {
            continue;
        }
        const std::optional<qint64> empleado =
            hisEntero(delta, fEmpleado, hisDe(delta, fEmpleado, base, slot));
        if (!empleado || !hisExisteEmpleado(db, *empleado)) {
            return QStringLiteral("El empleado %1 no existe").arg(empleado.value_or(0));
        }
        const qint64 tipo = hisEntero(delta, fTipo, hisDe(delta, fTipo, base, slot)).value_or(-1);
        if (tipo < 0 || tipo > 5) {
            return QString::fromUtf8("El tipo de movimiento de Infonavit %1 no existe").arg(tipo);
        }
        if (hisReal(delta, fTasa, hisDe(delta, fTasa, base, slot)).value_or(0) < 0) {
            return QString::fromUtf8("El valor del crédito debe ser mayor a 0");
        }
    }
    return QString();
}

void HistorialesServidor::sincronizaInfonavit(const QSqlDatabase &db, const PacketContent &delta)
{
    const int fEmpleado = campoDelPaquete(delta, "CB_CODIGO");
    QSet<qint64> empleados;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (const std::optional<qint64> e = hisEntero(delta, fEmpleado, slot)) {
            empleados.insert(*e);
        }
    }
    for (const qint64 empleado : empleados) {
        QSqlQuery ultimo =
            sqlExec(db,
                    QStringLiteral("SELECT CB_INFTIPO, CB_INFCRED, CB_INFTASA, CB_INFDISM, CB_INF_ANT "
                                   "FROM KARINF WHERE CB_CODIGO = ? ORDER BY KI_FECHA DESC, KI_TIPO "
                                   "DESC LIMIT 1"),
                    {empleado});
        if (!ultimo.next()) {
            sqlExec(db,
                    QStringLiteral("UPDATE EMPLEADO SET CB_INFTIPO = 0, CB_INFCRED = NULL, CB_INFTASA = 0, "
                                   "CB_INFDISM = 'N', CB_INF_INI = NULL, CB_INF_ANT = NULL, CB_INFACT = 'N' "
                                   "WHERE CB_CODIGO = ?"),
                    {empleado});
            continue;
        }
        const QVariant inicio = sqlScalar(
            db, QStringLiteral("SELECT MAX(KI_FECHA) FROM KARINF WHERE CB_CODIGO = ? AND KI_TIPO = 0"),
            {empleado});
        const QVariant estado = sqlScalar(
            db,
            QStringLiteral("SELECT KI_TIPO FROM KARINF WHERE CB_CODIGO = ? AND KI_TIPO <= 2 ORDER BY "
                           "KI_FECHA DESC, KI_TIPO DESC LIMIT 1"),
            {empleado});
        const bool activo = estado.isValid() && estado.toInt() != 1;
        sqlExec(db,
                QStringLiteral(
                    "UPDATE EMPLEADO SET CB_INFTIPO = ?, CB_INFCRED = ?, CB_INFTASA = ?, CB_INFDISM = ?, "
                    "CB_INF_ANT = ?, CB_INF_INI = ?, CB_INFACT = ? WHERE CB_CODIGO = ?"),
                {ultimo.value(0), ultimo.value(1), ultimo.value(2), ultimo.value(3), ultimo.value(4),
                 inicio.isNull() ? QVariant() : inicio, activo ? QStringLiteral("S") : QStringLiteral("N"),
                 empleado});
    }
}

std::vector<OperationRow> HistorialesServidor::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = HistorialesHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetHisNominas", Acceso::ConDerecho, kDerechoNominas, &H::getHisNominas);
    filas.agrega("GetHisPagosIMSS", Acceso::ConDerecho, kDerechoPagosIMSS, &H::getHisPagosIMSS);
    filas.agrega("GetHisAcumuladosRS", Acceso::ConDerecho, kDerechoAcumulados, &H::getHisAcumuladosRS);
    filas.agrega("GetHisCreInfonavit", Acceso::ConDerecho, kDerechoInfonavit, &H::getHisCreInfonavit);
    filas.agrega("GetCreditoInfonavit", Acceso::ConDerecho, kDerechoInfonavit, &H::getCreditoInfonavit);
    // The credits' grid shows and edits the employees' credit numbers.
    filas.muestraConfidenciales();
    filas.agrega("GrabaCreditoInfonavit", Acceso::ConSesion, 0, &H::grabaCreditoInfonavit);
    filas.agrega("GetUltimaNominaEmpleado", Acceso::ConDerecho, kDerechoNominas, &H::getUltimaNominaEmpleado);
    filas.agrega("GetPensionesAlimenticias", Acceso::ConDerecho, kDerechoPensiones,
                 &H::getPensionesAlimenticias);
    filas.agrega("GrabaPensionesAlimenticias", Acceso::ConSesion, 0, &H::grabaPensionesAlimenticias);
    return filas.filas();
}

} // namespace cardo
