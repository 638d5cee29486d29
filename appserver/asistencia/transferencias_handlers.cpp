#include "appserver/asistencia/transferencias_handlers.h"

#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/asistencia/transferencias_costeo.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/filas_handlers.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace cardo {

namespace {

const char *const kTrHSinNivel = "El Nivel de Organigrama para Costeo no ha sido definido.";
const char *const kTrHNombre = "(E.CB_APE_PAT || ' ' || COALESCE(E.CB_APE_MAT, '') || ', ' || E.CB_NOMBRES)";
constexpr int kTrHLargoTexto = 30;

QString trHIso(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString(Qt::ISODate) : QString();
}

QDate trHFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant trHDias(const QVariant &iso)
{
    const QDate fecha = trHFecha(iso);
    return fecha.isValid() ? QVariant(double(DateTime::fromQDate(fecha).days())) : QVariant();
}

OleVariant trHValor(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? p.at(i).value : OleVariant();
}

QString trHTexto(const VelaParams &p, const char *nombre)
{
    return trHValor(p, nombre).toString().trimmed().toUpper();
}

QDate trHFechaParametro(const VelaParams &p, const char *nombre)
{
    const OleVariant valor = trHValor(p, nombre);
    if (valor.isNull() || valor.isEmpty()) {
        return {};
    }
    const DateTime fecha = valor.toDateTime();
    return fecha.isEmpty() ? QDate() : fecha.toQDate();
}

int trHEntero(const VelaParams &p, const char *nombre, int vacio)
{
    const OleVariant valor = trHValor(p, nombre);
    return valor.isNull() || valor.isEmpty() ? vacio : valor.toInt();
}

QSqlQuery trHEjecuta(const QSqlDatabase &db, const QString &sentencia, const QVariantList &valores)
{
    QSqlQuery q = sqlPrepare(db, sentencia);
    for (int i = 0; i < valores.size(); ++i) {
        q.bindValue(i, valores[i]);
    }
    sqlRun(q);
    return q;
}

// The cost level's number; refuses a company without one.
int trHNivel(const QSqlDatabase &db)
{
    const int nivel = TransferenciasCosteo::nivelCosteo(db);
    if (nivel < 1 || nivel > 9) {
        throw Error(QString::fromUtf8(kTrHSinNivel));
    }
    return nivel;
}

QVariant trHDelta(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified ? valorFinalDelPaquete(delta, i, slot)
                                                       : valorDelPaquete(delta, i, slot);
}

QVariant trHAnterior(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    if (i < 0) {
        return {};
    }
    return delta.status[slot] == DeltaStatus::Modified && slot > 0 ? valorDelPaquete(delta, i, slot - 1)
                                                                   : valorDelPaquete(delta, i, slot);
}

bool trHCambio(const PacketContent &delta, const char *campo, ColumnStore::Slot slot)
{
    const int i = campoDelPaquete(delta, campo);
    return i >= 0 && delta.status[slot] == DeltaStatus::Modified && !delta.isUnchanged(slot, i) &&
           valorDelPaquete(delta, i, slot) != trHAnterior(delta, campo, slot);
}

class TransferenciasHandlerSet final
{
public:
    TransferenciasHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void getCosteoTransferencias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        DeltaRequest::writePacket(out, lista(db, p));
    }

    void grabaCosteoTransferencias(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        const VelaParams p = r.parametros();
        r.integer(QLatin1String("ErrorCount"));
        exigeBitsGrabar(m_rights, call, TransferenciasHandlers::kDerechoTransferencias,
                        DataSetOperations::bitsNeeded(delta));
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        const int nivel = trHNivel(db);
        AsistenciaHandlers::grabaPorRenglon(
            db, delta, [&](ColumnStore::Slot slot) { return grabaRenglon(db, call, delta, slot, nivel); },
            out, QLatin1String("ErrorCount"),
            [&](JsonWriter &w) {
                w.name(QLatin1String("ResultData"));
                DeltaRequest::writePacket(w, lista(db, p));
            });
    }

private:
    static QByteArray lista(const QSqlDatabase &db, const VelaParams &p)
    {
        const int nivel = trHNivel(db);
        QStringList donde;
        QVariantList valores;
        const QDate inicio = trHFechaParametro(p, "FechaIni");
        const QDate fin = trHFechaParametro(p, "FechaFin");
        if (inicio.isValid()) {
            donde << QStringLiteral("SUBSTR(T.AU_FECHA, 1, 10) >= ?");
            valores << trHIso(inicio);
        }
        if (fin.isValid()) {
            donde << QStringLiteral("SUBSTR(T.AU_FECHA, 1, 10) <= ?");
            valores << trHIso(fin);
        }
        for (const auto &[parametro, columna] :
             {std::pair{"CCOrigen", "T.CC_ORIGEN"}, std::pair{"CCDestino", "T.CC_DESTINO"},
              std::pair{"Motivo", "T.TR_MOTIVO"}}) {
            const QString clave = trHTexto(p, parametro);
            if (!clave.isEmpty()) {
                donde << QStringLiteral("%1 = ?").arg(QLatin1String(columna));
                valores << clave;
            }
        }
        const int tipo = trHEntero(p, "Tipo", -1);
        if (tipo >= 0) {
            donde << QStringLiteral("T.TR_TIPO = ?");
            valores << tipo;
        }
        const int globales = trHEntero(p, "Globales", -1);
        if (globales >= 0) {
            donde << QStringLiteral("T.TR_GLOBAL = ?");
            valores << (globales == 1 ? QStringLiteral("S") : QStringLiteral("N"));
        }
        const int status = trHEntero(p, "Status", -1);
        if (status >= 0) {
            donde << QStringLiteral("T.TR_STATUS = ?");
            valores << status;
        }
        const QString asistencia = QStringLiteral(
            "(CASE WHEN T.TR_TIPO = 1 THEN COALESCE(A.AU_EXTRAS, 0) ELSE COALESCE(A.AU_HORAS, 0) END)");
        if (trHValor(p, "SoloNegativos").toBool()) {
            donde << QStringLiteral("T.TR_HORAS > %1").arg(asistencia);
        }
        // The list's columns in the screen's order, each with its expression over TRANSFER T, the
        // employee E, the day's card A and the level's table N.
        struct Columna
        {
            const char *campo;
            FieldType tipo;
            int largo;
            const char *expresion;
        };
        const QString nombre = QString::fromLatin1(kTrHNombre);
        const Columna columnas[] = {
            {"AU_FECHA", FieldType::Date, 0, "T.AU_FECHA"},
            {"CB_CODIGO", FieldType::Integer, 0, "T.CB_CODIGO"},
            {"PRETTYNAME", FieldType::String, 92, nullptr},
            {"CC_ORIGEN", FieldType::String, 6, "T.CC_ORIGEN"},
            {"CC_CODIGO", FieldType::String, 6, "T.CC_DESTINO"},
            {"TR_HORAS", FieldType::Float, 0, "T.TR_HORAS"},
            {"ASIS_HORAS", FieldType::Float, 0, nullptr},
            {"TR_TIPO", FieldType::Integer, 0, "T.TR_TIPO"},
            {"TR_MOTIVO", FieldType::String, 6, "T.TR_MOTIVO"},
            {"TR_STATUS", FieldType::Integer, 0, "T.TR_STATUS"},
            {"US_CODIGO", FieldType::Integer, 0, "T.US_CODIGO"},
            {"TR_APRUEBA", FieldType::Integer, 0, "T.TR_APRUEBA"},
            {"TR_GLOBAL", FieldType::String, 1, "T.TR_GLOBAL"},
            {"CC_DESCRIP", FieldType::String, 30, "COALESCE(N.TB_ELEMENT, '')"},
            {"TR_NUMERO", FieldType::Integer, 0, "T.TR_FOLIO"},
            {"TR_TEXTO", FieldType::String, kTrHLargoTexto, "T.TR_TEXTO"},
            {"US_DESCRIP", FieldType::String, 50, "''"},
            {"TR_FECHA", FieldType::Date, 0, "T.TR_FECHA"},
            {"US_APRUEBA", FieldType::String, 50, "''"},
            {"TR_FEC_APR", FieldType::Date, 0, "T.TR_FEC_APR"},
            {"TR_TXT_APR", FieldType::String, kTrHLargoTexto, "T.TR_TXT_APR"},
            {"AU_HORAS", FieldType::Float, 0, "COALESCE(A.AU_HORAS, 0)"},
            {"AU_EXTRAS", FieldType::Float, 0, "COALESCE(A.AU_EXTRAS, 0)"},
        };
        std::vector<FieldDef> campos;
        QStringList select;
        for (const Columna &c : columnas) {
            campos.push_back({QString::fromLatin1(c.campo), c.tipo, c.largo});
            const QString campo = QLatin1String(c.campo);
            select << (campo == QLatin1String("PRETTYNAME")   ? nombre
                       : campo == QLatin1String("ASIS_HORAS") ? asistencia
                                                              : QString::fromLatin1(c.expresion));
        }
        DataPacketWriter writer(std::move(campos), {0, 1});
        // The level's table is this server's own name, never the client's text.
        QSqlQuery q = trHEjecuta(
            db,
            QStringLiteral(
                "SELECT %1 FROM TRANSFER T JOIN EMPLEADO E ON E.CB_CODIGO = T.CB_CODIGO LEFT JOIN "
                "AUSENCIA_NOM A ON A.CB_CODIGO = T.CB_CODIGO AND SUBSTR(A.AU_FECHA, 1, 10) = "
                "SUBSTR(T.AU_FECHA, 1, 10) LEFT JOIN NIVEL%2 N ON N.TB_CODIGO = T.CC_ORIGEN%3 ORDER BY "
                "T.AU_FECHA, T.CB_CODIGO, T.TR_FOLIO")
                .arg(select.join(QStringLiteral(", ")))
                .arg(nivel)
                .arg(donde.isEmpty() ? QString()
                                     : QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "))),
            valores);
        while (q.next()) {
            std::vector<QVariant> fila;
            for (int i = 0; i < int(std::size(columnas)); ++i) {
                const QVariant v = q.value(i);
                switch (columnas[i].tipo) {
                case FieldType::Date:
                    fila.push_back(trHDias(v));
                    break;
                case FieldType::Integer:
                    fila.push_back(v.toInt());
                    break;
                case FieldType::Float:
                    fila.push_back(v.toDouble());
                    break;
                default:
                    fila.push_back(v.toString());
                    break;
                }
            }
            writer.addRow(fila);
        }
        return writer.packet();
    }

    static bool existeClave(const QSqlDatabase &db, const QString &tabla, const QString &clave)
    {
        return sqlScalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE TB_CODIGO = ?").arg(tabla), {clave})
            .isValid();
    }

    // Writes one changed row; the reason when it refuses it.
    QString grabaRenglon(const QSqlDatabase &db, const OperationCall &call, const PacketContent &delta,
                         ColumnStore::Slot slot, int nivel) const
    {
        const DeltaStatus status = delta.status[slot];
        const int usuario = call.session->usuario;
        const QString hoy = trHIso(QDate::currentDate());
        const qint64 folio = trHAnterior(delta, "TR_NUMERO", slot).toLongLong();
        QString empleadoAnterior;
        QString fechaAnterior;
        if (status != DeltaStatus::Inserted) {
            // The stored row decides what is being changed or deleted, never the client's copy.
            QSqlQuery q = sqlExec(
                db, QStringLiteral("SELECT CB_CODIGO, AU_FECHA FROM TRANSFER WHERE TR_FOLIO = ?"), {folio});
            if (!q.next()) {
                return QStringLiteral("La transferencia %1 ya no existe").arg(folio);
            }
            empleadoAnterior = q.value(0).toString();
            fechaAnterior = trHIso(trHFecha(q.value(1)));
            const QString rechazo = AsistenciaHandlers::rechazoTarjeta(
                db, m_rights, call, trHFecha(q.value(1)), q.value(0).toInt());
            if (!rechazo.isEmpty()) {
                return rechazo;
            }
        }
        if (status == DeltaStatus::Deleted) {
            sqlExec(db, QStringLiteral("DELETE FROM TRANSFER WHERE TR_FOLIO = ?"), {folio});
            return QString();
        }
        const int empleado = trHDelta(delta, "CB_CODIGO", slot).toInt();
        const QDate fecha = trHFecha(trHDelta(delta, "AU_FECHA", slot));
        const double horas = trHDelta(delta, "TR_HORAS", slot).toDouble();
        // The table's texts are NOT NULL: an empty one goes as "".
        const auto clave = [&](const char *campo) {
            const QString t = trHDelta(delta, campo, slot).toString().trimmed().toUpper();
            return t.isNull() ? QStringLiteral("") : t;
        };
        const QString destino = clave("CC_CODIGO");
        const QString motivo = clave("TR_MOTIVO");
        QString origen = clave("CC_ORIGEN");
        const int tipo = trHDelta(delta, "TR_TIPO", slot).toInt();
        const int estado = trHDelta(delta, "TR_STATUS", slot).toInt();
        if (empleado <= 0) {
            return QStringLiteral("El número de Empleado no puede quedar en cero");
        }
        QSqlQuery empleadoRow = sqlExec(
            db,
            QStringLiteral("SELECT COALESCE(CB_NIVEL%1, '') FROM EMPLEADO WHERE CB_CODIGO = ?").arg(nivel),
            {empleado});
        if (!empleadoRow.next()) {
            return QStringLiteral("No Existe el Empleado #%1").arg(empleado);
        }
        if (!fecha.isValid()) {
            return QStringLiteral("Fecha es Inválida");
        }
        if (horas <= 0) {
            return QStringLiteral("El valor de horas no puede quedar en cero");
        }
        if (tipo < 0 || tipo > 1) {
            return QStringLiteral("Tipo de horas inválido: %1").arg(tipo);
        }
        if (estado < 0 || estado > 2) {
            return QStringLiteral("Status de transferencia inválido: %1").arg(estado);
        }
        const QString tabla = QStringLiteral("NIVEL%1").arg(nivel);
        if (destino.isEmpty() || !existeClave(db, tabla, destino)) {
            return QStringLiteral("El destino %1 no existe en el nivel de costeo").arg(destino);
        }
        if (origen.isEmpty()) {
            origen = empleadoRow.value(0).toString();
        } else if (!existeClave(db, tabla, origen)) {
            return QStringLiteral("El origen %1 no existe en el nivel de costeo").arg(origen);
        }
        if (!motivo.isEmpty() && !existeClave(db, QStringLiteral("MOT_TRANSFER"), motivo)) {
            return QStringLiteral("El motivo %1 no existe").arg(motivo);
        }
        if (status == DeltaStatus::Inserted || trHIso(fecha) != fechaAnterior ||
            QString::number(empleado) != empleadoAnterior) {
            const QString rechazo = AsistenciaHandlers::rechazoTarjeta(db, m_rights, call, fecha, empleado);
            if (!rechazo.isEmpty()) {
                return rechazo;
            }
        }
        const auto texto = [&](const char *campo) {
            const QString t = trHDelta(delta, campo, slot).toString().trimmed().left(kTrHLargoTexto);
            return t.isNull() ? QStringLiteral("") : t;
        };
        const QVariant fechaStatus = estado == 0 ? QVariant() : QVariant(hoy);
        if (status == DeltaStatus::Inserted) {
            const QString global = QStringLiteral("N");
            trHEjecuta(
                db,
                QStringLiteral(
                    "INSERT INTO TRANSFER (TR_FOLIO, CB_CODIGO, AU_FECHA, CC_ORIGEN, CC_DESTINO, TR_HORAS, "
                    "TR_TIPO, TR_MOTIVO, TR_TEXTO, TR_STATUS, TR_GLOBAL, US_CODIGO, TR_FECHA, "
                    "TR_APRUEBA, TR_FEC_APR, TR_TXT_APR) VALUES ((SELECT COALESCE(MAX(TR_FOLIO), 0) + 1 FROM "
                    "TRANSFER), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?)"),
                {empleado, trHIso(fecha), origen, destino, horas, tipo, motivo, texto("TR_TEXTO"), estado,
                 global, usuario, hoy, usuario, fechaStatus, texto("TR_TXT_APR")});
            return QString();
        }
        QStringList sets{QStringLiteral("CB_CODIGO = ?"),  QStringLiteral("AU_FECHA = ?"),
                         QStringLiteral("CC_ORIGEN = ?"),  QStringLiteral("CC_DESTINO = ?"),
                         QStringLiteral("TR_HORAS = ?"),   QStringLiteral("TR_TIPO = ?"),
                         QStringLiteral("TR_MOTIVO = ?"),  QStringLiteral("TR_TEXTO = ?"),
                         QStringLiteral("TR_TXT_APR = ?"), QStringLiteral("TR_STATUS = ?")};
        QVariantList valores{empleado,          trHIso(fecha),       origen, destino, horas, tipo, motivo,
                             texto("TR_TEXTO"), texto("TR_TXT_APR"), estado};
        bool capturaCambio = false;
        for (const char *campo : {"TR_HORAS", "CC_CODIGO", "TR_MOTIVO", "TR_TIPO", "CB_CODIGO", "AU_FECHA"}) {
            capturaCambio = capturaCambio || trHCambio(delta, campo, slot);
        }
        if (capturaCambio) {
            sets << QStringLiteral("US_CODIGO = ?") << QStringLiteral("TR_FECHA = ?");
            valores << usuario << hoy;
        }
        if (trHCambio(delta, "TR_STATUS", slot)) {
            sets << QStringLiteral("TR_APRUEBA = ?") << QStringLiteral("TR_FEC_APR = ?");
            valores << usuario << fechaStatus;
        }
        valores << folio;
        trHEjecuta(
            db,
            QStringLiteral("UPDATE TRANSFER SET %1 WHERE TR_FOLIO = ?").arg(sets.join(QStringLiteral(", "))),
            valores);
        return QString();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

std::vector<OperationRow> TransferenciasHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    using H = TransferenciasHandlerSet;
    FilasDeHandlers<H> filas(std::make_shared<H>(storage, rights));
    filas.agrega("GetCosteoTransferencias", Acceso::ConDerecho, kDerechoTransferencias,
                 &H::getCosteoTransferencias);
    filas.agrega("GrabaCosteoTransferencias", Acceso::ConDerecho, kDerechoTransferencias,
                 &H::grabaCosteoTransferencias);
    return filas.filas();
}

} // namespace cardo
