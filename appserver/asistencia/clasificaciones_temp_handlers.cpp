/*
 * Reads and saves the rows of CLASITMP for one date, moving them between the table and data
 * packets. A read turns the request's date and employee list into one query and fills a packet
 * whose columns follow kCtCampos. A save takes a delta, demands the rights its changes need and
 * hands each changed row to grabaRenglon, which answers an empty text when it wrote the row, or
 * the reason it refused it. The ct helpers pick a field's old or new value out of the delta for
 * those checks.
 */
#include "appserver/asistencia/clasificaciones_temp_handlers.h"

#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace cardo {

namespace {

// SQL for the full name, with EMPLEADO aliased as E. A NULL second surname would make the whole
// concatenation NULL, so it becomes an empty text: Ruiz and Ana give "Ruiz , Ana".
const char *const kCtNombre = "(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES)";

// The classification fields in their column order, with the bit of entry 409 that opens each, and
// the catalog (table, code and active columns) that its codes must be in.
struct CampoClasifi
{
    const char *campo;
    const char *nombre;
    int bit;
    const char *tabla;
    const char *codigo;
    const char *activo;
};

// The order fixes the positions of the columns in both the SELECT and the packet, which the read
// matches by index. Each bit is a single power of two: level n has 8 shifted left n - 1 places, so
// level 9 is 8 x 256 = 2048.
const CampoClasifi kCtCampos[] = {
    {"CB_PUESTO", "el puesto", 1, "PUESTO", "PU_CODIGO", "PU_ACTIVO"},
    {"CB_CLASIFI", "la clasificación", 2, "CLASIFI", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_TURNO", "el turno", 4, "TURNO", "TU_CODIGO", "TU_ACTIVO"},
    {"CB_NIVEL1", "el nivel 1", 8, "NIVEL1", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL2", "el nivel 2", 16, "NIVEL2", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL3", "el nivel 3", 32, "NIVEL3", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL4", "el nivel 4", 64, "NIVEL4", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL5", "el nivel 5", 128, "NIVEL5", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL6", "el nivel 6", 256, "NIVEL6", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL7", "el nivel 7", 512, "NIVEL7", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL8", "el nivel 8", 1024, "NIVEL8", "TB_CODIGO", "TB_ACTIVO"},
    {"CB_NIVEL9", "el nivel 9", 2048, "NIVEL9", "TB_CODIGO", "TB_ACTIVO"},
};

// A statement with a list of values bound by position.
QSqlQuery ctEjecuta(const QSqlDatabase &db, const QString &statement, const QVariantList &valores)
{
    QSqlQuery q = sqlPrepare(db, statement);
    for (int i = 0; i < valores.size(); ++i) {
        q.bindValue(i, valores[i]);
    }
    sqlRun(q);
    return q;
}

QString ctIso(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

// Accepts a date, a date with time or a text. Of a text the first ten characters count, so
// 2024-03-05T00:00:00 reads as 2024-03-05; an unreadable one gives an invalid date, which the save
// refuses when it inserts or updates.
QDate ctFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The value a field has after the change. A field that the packet does not carry gives an invalid
// QVariant, which the callers read as 0, an empty text or an invalid date.
QVariant ctValor(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified ? valorFinalDelPaquete(delta, i, slot)
                                                       : valorDelPaquete(delta, i, slot);
}

// The value before the change. A modified row comes right after the row with its original values,
// so those are read at slot - 1, and the slot > 0 test keeps the first row from reaching before
// the start. Other rows hold just their own values.
QVariant ctAnterior(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified && slot > 0 ? valorDelPaquete(delta, i, slot - 1)
                                                                   : valorDelPaquete(delta, i, slot);
}

// Decides whether a field's right and catalog code are checked at all. On an insert a nonblank
// value counts as a change. On a modification the trimmed texts must differ too, so "A1 " to "A1"
// is no change, while "a1" to "A1" is one.
bool ctCambio(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return false;
    }
    if (delta.status[slot] == DeltaStatus::Inserted) {
        return !delta.rows.isNull(i, slot) && !valorDelPaquete(delta, i, slot).toString().trimmed().isEmpty();
    }
    return delta.status[slot] == DeltaStatus::Modified && !delta.isUnchanged(slot, i) &&
           ctAnterior(delta, campo, slot).toString().trimmed() !=
               valorFinalDelPaquete(delta, i, slot).toString().trimmed();
}

class ClasificacionesTempHandlerSet final
{
public:
    ClasificacionesTempHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Answers the classifications of one date for the listed employees or, with an empty list, for
    // everyone. With SoloAltas it runs no query and answers the columns without rows, though the
    // list is still validated.
    void getClasificacionTemp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QDate fecha = r.date(QLatin1String("Fecha")).toQDate();
        const QString empleados = r.text(QLatin1String("Empleados")).trimmed();
        const bool soloAltas = r.boolean(QLatin1String("SoloAltas"));
        // Only numbers reach the query, each as a bound value.
        QVariantList valores{ctIso(fecha)};
        // Holds one question mark for each number added to valores after the date. The list "12,
        // 7" gives two marks and the values date, 12, 7, in the order the query's text asks for
        // them.
        QStringList marcas;
        for (const QString &parte : empleados.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int numero = parte.trimmed().toInt(&ok);
            if (!ok || numero <= 0) {
                throw Error(QStringLiteral("Lista de empleados inválida: %1").arg(parte.trimmed()));
            }
            valores << numero;
            marcas << QStringLiteral("?");
        }
        std::vector<FieldDef> campos = {{QStringLiteral("CB_CODIGO"), FieldType::Integer, 0},
                                        {QStringLiteral("PRETTYNAME"), FieldType::String, 92},
                                        {QStringLiteral("AU_FECHA"), FieldType::Date, 0}};
        QStringList columnas;
        for (const CampoClasifi &c : kCtCampos) {
            campos.push_back({QString::fromLatin1(c.campo), FieldType::String, 6});
            columnas << QStringLiteral("T.") + QLatin1String(c.campo);
        }
        campos.push_back({QStringLiteral("US_CODIGO"), FieldType::Integer, 0});
        campos.push_back({QStringLiteral("US_DESCRIP"), FieldType::String, 50});
        campos.push_back({QStringLiteral("US_COD_OK"), FieldType::Integer, 0});
        campos.push_back({QStringLiteral("US_DES_OK"), FieldType::String, 50});
        // Positions 0 and 2 are CB_CODIGO and AU_FECHA, the pair by which the save finds a row.
        DataPacketWriter writer(std::move(campos), {0, 2});
        if (!soloAltas) {
            const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
            QSqlQuery q = ctEjecuta(
                db,
                QStringLiteral(
                    "SELECT T.CB_CODIGO, %1, T.AU_FECHA, %2, T.US_CODIGO, T.US_COD_OK FROM CLASITMP T "
                    "JOIN EMPLEADO E ON E.CB_CODIGO = T.CB_CODIGO WHERE T.AU_FECHA = ?%3 ORDER BY "
                    "T.CB_CODIGO")
                    .arg(QLatin1String(kCtNombre), columnas.join(QStringLiteral(", ")),
                         marcas.isEmpty() ? QString()
                                          : QStringLiteral(" AND T.CB_CODIGO IN (%1)")
                                                .arg(marcas.join(QStringLiteral(", ")))),
                valores);
            // With twelve fields the codes are values 3 to 14 of the query, US_CODIGO is 15 and
            // US_COD_OK is 16. The packet also has a description after each user, so the empty
            // texts added below keep US_COD_OK under its column, 17.
            const int n = int(std::size(kCtCampos));
            while (q.next()) {
                std::vector<QVariant> fila{q.value(0).toInt(), q.value(1).toString(),
                                           DateTime::fromQDate(ctFecha(q.value(2))).days()};
                for (int i = 0; i < n; ++i) {
                    fila.push_back(q.value(3 + i).toString());
                }
                fila.push_back(q.value(3 + n).toInt());
                fila.emplace_back(QString());
                fila.push_back(q.value(4 + n).toInt());
                fila.emplace_back(QString());
                writer.addRow(fila);
            }
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // Checks entry 408 for the kinds of change in the delta before it opens the company's
    // database. The rights to single fields wait for grabaRenglon, where it is known which fields
    // changed.
    void grabaClasificacionTemp(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        exigeBitsGrabar(m_rights, call, ClasificacionesTempHandlers::kDerechoClasifiTemp,
                        DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        // Each changed row is judged on its own, and an empty answer from the lambda means that it
        // was accepted.
        AsistenciaHandlers::grabaPorRenglon(
            db, delta, [&](ColumnStore::Slot slot) { return grabaRenglon(db, call, delta, slot); }, out);
    }

private:
    bool puedeCampo(const OperationCall &call, int bit) const
    {
        return m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                     ClasificacionesTempHandlers::kDerechoCampos, bit);
    }

    // Writes one changed row; the reason when it refuses it.
    QString grabaRenglon(const QSqlDatabase &db, const OperationCall &call, const PacketContent &delta,
                         ColumnStore::Slot slot) const
    {
        const DeltaStatus status = delta.status[slot];
        const int anterior = ctAnterior(delta, "CB_CODIGO", slot).toInt();
        const QDate fechaAnterior = ctFecha(ctAnterior(delta, "AU_FECHA", slot));
        if (status == DeltaStatus::Deleted) {
            // A delete goes by the key the row had and asks nothing of entry 409, since it returns
            // before the fields are looked at.
            sqlExec(db, QStringLiteral("DELETE FROM CLASITMP WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                    {anterior, ctIso(fechaAnterior)});
            return QString();
        }
        const int empleado = ctValor(delta, "CB_CODIGO", slot).toInt();
        const QDate fecha = ctFecha(ctValor(delta, "AU_FECHA", slot));
        if (empleado <= 0) {
            return QStringLiteral("Número de Empleado Debe Ser Mayor a Cero");
        }
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                 .isValid()) {
            return QStringLiteral("No Existe el Empleado #%1").arg(empleado);
        }
        if (!fecha.isValid()) {
            return QStringLiteral("La fecha de la clasificación no puede quedar vacía");
        }
        // With the key fixed, the update below can search by the new key and still find the old
        // row.
        if (status == DeltaStatus::Modified && (empleado != anterior || fecha != fechaAnterior)) {
            return QStringLiteral("El empleado y la fecha de una clasificación temporal no cambian");
        }
        QVariantList valores;
        QStringList asignaciones;
        // All twelve columns are gathered for writing, but just the changed ones need their right
        // and an active catalog code. A row can thus keep a code that was deactivated after it was
        // captured.
        for (const CampoClasifi &c : kCtCampos) {
            const QString codigo = ctValor(delta, c.campo, slot).toString().trimmed().toUpper();
            if (ctCambio(delta, c.campo, slot)) {
                if (!puedeCampo(call, c.bit)) {
                    return QStringLiteral("No tiene derecho a cambiar %1").arg(QString::fromUtf8(c.nombre));
                }
                // The table and columns are this server's own names, never the client's text.
                if (!codigo.isEmpty() &&
                    !sqlScalar(
                         db,
                         QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = 'S'")
                             .arg(QLatin1String(c.tabla), QLatin1String(c.codigo), QLatin1String(c.activo)),
                         {codigo})
                         .isValid()) {
                    return QStringLiteral("El código %1 de %2 no existe o no está activo")
                        .arg(codigo, QString::fromUtf8(c.nombre));
                }
            }
            asignaciones << QLatin1String(c.campo);
            // An empty code is stored as an empty text, never as NULL.
            valores << (codigo.isEmpty() ? QStringLiteral("") : codigo);
        }
        const int usuario = call.session->usuario;
        if (status == DeltaStatus::Inserted) {
            if (sqlScalar(db, QStringLiteral("SELECT 1 FROM CLASITMP WHERE CB_CODIGO = ? AND AU_FECHA = ?"),
                          {empleado, ctIso(fecha)})
                    .isValid()) {
                return QStringLiteral(
                    "Violation of PRIMARY KEY constraint 'PK_CLASITMP'. Cannot insert duplicate "
                    "key in object 'CLASITMP'.");
            }
            QStringList marcas;
            for (qsizetype i = 0; i < asignaciones.size(); ++i) {
                marcas << QStringLiteral("?");
            }
            // These follow the twelve codes in the order of the INSERT, 12 + 3 = 15 bound values;
            // US_COD_OK is a literal.
            valores << empleado << ctIso(fecha) << usuario;
            ctEjecuta(
                db,
                QStringLiteral("INSERT INTO CLASITMP (%1, CB_CODIGO, AU_FECHA, US_CODIGO, US_COD_OK) VALUES "
                               "(%2, ?, ?, ?, -1)")
                    .arg(asignaciones.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                valores);
            return QString();
        }
        QStringList sets;
        for (const QString &campo : asignaciones) {
            sets << campo + QStringLiteral(" = ?");
        }
        // The user comes before the key here, because its question mark is in the SET and the
        // key's are in the WHERE. An update puts US_COD_OK back to -1, as in a new row.
        valores << usuario << empleado << ctIso(fecha);
        ctEjecuta(
            db,
            QStringLiteral("UPDATE CLASITMP SET %1, US_CODIGO = ?, US_COD_OK = -1 WHERE CB_CODIGO = ? AND "
                           "AU_FECHA = ?")
                .arg(sets.join(QStringLiteral(", "))),
            valores);
        return QString();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

// Both operations share one handler set, which keeps references, so the storage and the rights
// table must outlive the rows returned.
std::vector<OperationRow> ClasificacionesTempHandlers::operaciones(ServerStorage &storage,
                                                                   RightsTable &rights)
{
    using H = ClasificacionesTempHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetClasificacionTemp", Acceso::ConDerecho, kDerechoClasifiTemp, &H::getClasificacionTemp);
    filas.agrega("GrabaClasificacionTemp", Acceso::ConDerecho, kDerechoClasifiTemp,
                 &H::grabaClasificacionTemp);
    return filas.filas();
}

} // namespace cardo
