#include "appserver/sistema/actualiza_bds_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

class ActualizaBDsServicio final
{
public:
    ActualizaBDsServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void exigeDerecho(const OperationCall &call) const
    {
        const Session &session = *call.session;
        if (session.grupo == RightsTable::kGrupoAdministradores) {
            return;
        }
        if (session.empresa.isEmpty() ||
            !m_rights.tieneDerecho(session.grupo, session.empresa,
                                   ActualizaBDsHandlers::kDerechoActualizarBDs, DerechoConsulta)) {
            throw Error(QStringLiteral("No tiene derecho para la operación %1").arg(call.operationName));
        }
    }

    // One row per registered company database, by code.
    void consulta(OperationCall &call, JsonWriter &out)
    {
        exigeDerecho(call);
        RequestReader(call.request, call.operationName).integer(QLatin1String("Tipo"));
        const int ultima = ServerStorage::ultimaVersionEmpresa();
        // In the order in which the screen shows them; the last three it only reads.
        DataPacketWriter writer({{QStringLiteral("DB_APLICAPATCH"), FieldType::Boolean},
                                 {QStringLiteral("DB_CODIGO"), FieldType::String, 10, true},
                                 {QStringLiteral("DB_DESCRIP"), FieldType::String, 50},
                                 {QStringLiteral("DB_TIPO"), FieldType::SmallInt},
                                 {QStringLiteral("DB_VERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICAVERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICADICCIONARIO"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAREPORTES"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAESPECIALES"), FieldType::Boolean},
                                 {QStringLiteral("DB_STATUS"), FieldType::String, 255},
                                 {QStringLiteral("DB_PROCESO"), FieldType::Integer},
                                 {QStringLiteral("DB_VERSIONESPATCH"), FieldType::String, 255},
                                 {QStringLiteral("DB_ESPC"), FieldType::String, 1},
                                 {QStringLiteral("DB_AVANCE"), FieldType::Float}},
                                {1});
        QSqlQuery query =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT CM_CODIGO, CM_NOMBRE, CM_TIPO FROM COMPANY ORDER BY CM_CODIGO"));
        struct Base
        {
            QString codigo;
            QString nombre;
            int tipo;
        };
        std::vector<Base> bases;
        while (query.next()) {
            bases.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt()});
        }
        query.finish();
        for (const Base &b : bases) {
            if (!m_storage.existeEmpresa(b.codigo)) {
                continue;
            }
            writer.addRow({false, b.codigo, b.nombre, b.tipo, m_storage.versionEmpresa(b.codigo), ultima,
                           false, false, false, QString(), 0, QString::number(ultima), QStringLiteral("N"),
                           0.0});
        }
        oleVariantToJson(out, OleVariant::fromByteArray(writer.packet()), true);
    }

    void ejecuta(OperationCall &call, JsonWriter &out)
    {
        exigeDerecho(call);
        VelaParams parametros;
        parametros.setVarValues(
            RequestReader(call.request, call.operationName).variant(QLatin1String("Parametros")));
        const int iCodigo = parametros.indexOf(QStringLiteral("DB_CODIGO"));
        const QString codigo =
            iCodigo < 0 ? QString() : parametros.at(iCodigo).value.toString().trimmed().toUpper();
        const Session &session = *call.session;
        if (codigo.isEmpty() || !m_storage.existeEmpresa(codigo)) {
            throw Error(QStringLiteral("La base de datos '%1' no está registrada").arg(codigo));
        }
        if (!m_rights.accesoEmpresa(session.grupo, codigo)) {
            throw Error(QStringLiteral("No tiene derecho para la operación %1").arg(call.operationName));
        }
        const int ultima = ServerStorage::ultimaVersionEmpresa();
        const int iVersion = parametros.indexOf(QStringLiteral("DB_APLICAVERSION"));
        const int pedida = iVersion < 0 ? 0 : parametros.at(iVersion).value.toInt();
        if (pedida > ultima) {
            throw Error(
                QStringLiteral("La versión %1 no existe; la más reciente es %2").arg(pedida).arg(ultima));
        }
        const int antes = m_storage.versionEmpresa(codigo);
        const int despues = m_storage.actualizaEmpresa(codigo, pedida > 0 ? pedida : ultima);

        ProcessRecorder recorder(m_storage, codigo);
        const qint64 folio = recorder.inicia(ActualizaBDsHandlers::kProcesoPatch, session.usuario);
        recorder.agregaMensaje(folio, 0,
                               QString::fromUtf8("Base de datos %1: estructura de la versión %2 a la %3")
                                   .arg(codigo)
                                   .arg(antes)
                                   .arg(despues));
        recorder.termina(folio, ProcessStatus::epsOK);

        parametros.addInteger(QStringLiteral("DB_VERSION"), despues);
        parametros.addInteger(QStringLiteral("PRO_ERRORES"), 0);
        parametros.addInteger(QStringLiteral("PRO_ADVERTENCIAS"), 0);
        parametros.addInteger(QStringLiteral("DB_PROCESO"), int(folio));
        out.beginObject();
        out.name(QLatin1String("Parametros"));
        oleVariantToJson(out, parametros.varValues());
        out.name(QLatin1String("Result")).boolean(true);
        out.endObject();
    }

    // The progress of a database's update: one row with how far its structure is towards the
    // newest version. This server's update runs whole within its call, so no row is ever still
    // running ("A").
    void avance(OperationCall &call, JsonWriter &out)
    {
        exigeDerecho(call);
        const VelaParams parametros = RequestReader(call.request, call.operationName).parametros();
        const int iCodigo = parametros.indexOf(QStringLiteral("DB_CODIGO"));
        const QString codigo =
            iCodigo < 0 ? QString() : parametros.at(iCodigo).value.toString().trimmed().toUpper();
        if (codigo.isEmpty() || !m_storage.existeEmpresa(codigo) ||
            !m_rights.accesoEmpresa(call.session->grupo, codigo)) {
            throw Error(QStringLiteral("La base de datos '%1' no está registrada").arg(codigo.left(20)));
        }
        const int version = m_storage.versionEmpresa(codigo);
        const int ultima = ServerStorage::ultimaVersionEmpresa();
        DataPacketWriter writer({{QStringLiteral("DB_CODIGO"), FieldType::String, 10},
                                 {QStringLiteral("PC_AVANCE"), FieldType::Float},
                                 {QStringLiteral("PC_ERROR"), FieldType::String, 1},
                                 {QStringLiteral("PC_MENSAJE"), FieldType::String, 255}});
        writer.addRow({codigo, ultima > 0 ? 100.0 * version / ultima : 100.0, QStringLiteral("N"),
                       QString::fromUtf8("Versión %1 de %2").arg(version).arg(ultima)});
        oleVariantToJson(out, OleVariant::fromByteArray(writer.packet()), true);
    }

private:
    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

void ActualizaBDsHandlers::agrega(ModuleTable &tabla, ServerStorage &storage, RightsTable &rights)
{
    const auto servicio = std::make_shared<ActualizaBDsServicio>(storage, rights);
    tabla.operations.push_back(
        {QStringLiteral("ConsultaActualizarBDs"), Acceso::ConSesion, kDerechoActualizarBDs, DerechoConsulta,
         [servicio](OperationCall &call, JsonWriter &out) { servicio->consulta(call, out); }, false});
    tabla.operations.push_back(
        {QStringLiteral("EjecutaMotorPatch"), Acceso::ConSesion, kDerechoActualizarBDs, DerechoConsulta,
         [servicio](OperationCall &call, JsonWriter &out) { servicio->ejecuta(call, out); }, false});
    tabla.operations.push_back(
        {QStringLiteral("GetMotorPatchAvance"), Acceso::ConSesion, kDerechoActualizarBDs, DerechoConsulta,
         [servicio](OperationCall &call, JsonWriter &out) { servicio->avance(call, out); }, false});
}

} // namespace cardo
