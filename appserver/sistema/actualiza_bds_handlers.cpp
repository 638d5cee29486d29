/*
 * Lists the company databases with their versions, brings one up to a newer version and reports
 * how far that has got. agrega builds a single ActualizaBDsServicio that the three handlers share,
 * so that avance, called by another request, can read what ejecuta writes while it is still
 * running. The two meet in m_avances, guarded by m_mutex and keyed by database code and run mark.
 * ejecuta also logs the run through ProcessRecorder, and closes the log entry before it closes the
 * progress entry. The test hooks live in a static value with its own mutex, and each request works
 * on a copy of them.
 */
#include "appserver/sistema/actualiza_bds_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QHash>
#include <QSqlQuery>

#include <map>
#include <memory>
#include <mutex>

namespace cardo {

namespace {

// A static inside the function is built on first use, so it is ready even for a call made while
// other static objects are still being initialised.
std::mutex &actBDsPruebasMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out the shared value itself, so callers must hold actBDsPruebasMutex while they use the
// reference.
ActualizaBDsHandlers::Pruebas &actBDsPruebas()
{
    static ActualizaBDsHandlers::Pruebas pruebas;
    return pruebas;
}

// Gives a copy, so the hooks run after the lock is released: one that blocks, such as a slow
// trasPaso, does not hold up setPruebas or other requests.
ActualizaBDsHandlers::Pruebas actBDsPruebasActuales()
{
    const std::lock_guard lock(actBDsPruebasMutex());
    return actBDsPruebas();
}

// One update as its progress reads it.
struct AvancePatch
{
    // These defaults are what avance answers for a run it does not find: folio 0, step 0 of 0,
    // open.
    qint64 folio = 0;
    int paso = 0;
    int maximo = 0;
    bool abierta = true;
    // Why a run ended before its result: a start refused or a step that failed.
    QString mensaje;
};

// Keeps references to the storage and the rights table, which must outlive the handlers that hold
// this object.
class ActualizaBDsServicio final
{
public:
    ActualizaBDsServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Reads call.session without a check, so it may be called only from operations that require a
    // session. It throws when the right is missing and returns nothing otherwise.
    void exigeDerecho(const OperationCall &call) const
    {
        const Session &session = *call.session;
        if (session.grupo == RightsTable::kGrupoAdministradores) {
            return;
        }
        // The right is looked up by group and company, so a session without a company is refused
        // before the lookup.
        if (session.empresa.isEmpty() ||
            !m_rights.tieneDerecho(session.grupo, session.empresa,
                                   ActualizaBDsHandlers::kDerechoActualizarBDs, DerechoConsulta)) {
            throw Error(textoSinDerecho());
        }
    }

    // One row per registered company database, by code.
    void consulta(OperationCall &call, JsonWriter &out)
    {
        exigeDerecho(call);
        // Tipo is read but does not narrow the list.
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
        // The rows are copied and the query finished before the storage is asked about each
        // company, so no cursor stays open on the system database during that work.
        std::vector<Base> bases;
        while (query.next()) {
            bases.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt()});
        }
        query.finish();
        for (const Base &b : bases) {
            // A company that is registered but whose database does not exist gets no row.
            if (!m_storage.existeEmpresa(b.codigo)) {
                continue;
            }
            // DB_VERSION is what the database has now and DB_APLICAVERSION the newest this server
            // can apply; the row comes unmarked, with DB_APLICAPATCH false.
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
        // The code is put in upper case because it becomes part of the key in m_avances, and
        // avance builds its key the same way. With different rules a poll would not find its run.
        const int iCodigo = parametros.indexOf(QStringLiteral("DB_CODIGO"));
        const QString codigo =
            iCodigo < 0 ? QString() : parametros.at(iCodigo).value.toString().trimmed().toUpper();
        const Session &session = *call.session;
        if (codigo.isEmpty() || !m_storage.existeEmpresa(codigo)) {
            throw Error(QStringLiteral("La base de datos '%1' no está registrada").arg(codigo));
        }
        // The right to the update screen is not enough: the group must also be able to enter this
        // company.
        if (!m_rights.accesoEmpresa(session.grupo, codigo)) {
            throw Error(textoSinDerecho());
        }
        const int ultima = ServerStorage::ultimaVersionEmpresa();
        const int iVersion = parametros.indexOf(QStringLiteral("DB_APLICAVERSION"));
        // Without the parameter this is 0, which below means "up to the newest version".
        const int pedida = iVersion < 0 ? 0 : parametros.at(iVersion).value.toInt();
        if (pedida > ultima) {
            throw Error(
                QStringLiteral("La versión %1 no existe; la más reciente es %2").arg(pedida).arg(ultima));
        }
        const Pruebas pruebas = actBDsPruebasActuales();
        // Runs of one database that bring no PC_CORRIDA have an empty mark and so share one
        // progress entry, each replacing the one before.
        const QString corrida = textoDe(parametros, "PC_CORRIDA");
        // Replaces the whole entry, so a poll sees the folio, step and total of the same moment.
        const auto anota = [&](const AvancePatch &avance) {
            const std::lock_guard lock(m_mutex);
            m_avances[{codigo, corrida}] = avance;
        };
        // Changes only the state and the message; the folio and the steps reached stay as last
        // noted.
        const auto cierra = [&](const QString &mensaje) {
            const std::lock_guard lock(m_mutex);
            AvancePatch &avance = m_avances[{codigo, corrida}];
            avance.abierta = false;
            avance.mensaje = mensaje;
        };
        // A refused start is noted as closed, with its text and no folio, before the exception
        // goes on; otherwise polls would go on reading the run as open.
        if (pruebas.alIniciar) {
            try {
                pruebas.alIniciar(codigo);
            } catch (const std::exception &e) {
                const auto *propio = dynamic_cast<const Error *>(&e);
                anota(
                    {.abierta = false, .mensaje = propio ? propio->message() : QString::fromUtf8(e.what())});
                throw;
            }
        }
        const int antes = m_storage.versionEmpresa(codigo);
        const int hasta = pedida > 0 ? pedida : ultima;
        std::vector<int> pasos;
        for (const int v : ServerStorage::versionesEmpresa()) {
            // With the database at version 3 and scripts for 1 to 6, pedida 5 gives steps 4 and 5,
            // and pedida 0 gives 4, 5 and 6. With pedida 2 there are no steps, but the run is
            // still logged and the version stays 3.
            if (v > antes && v <= hasta) {
                pasos.push_back(v);
            }
        }
        ProcessRecorder recorder(m_storage, codigo);
        const qint64 folio = recorder.inicia(ActualizaBDsHandlers::kProcesoPatch, session.usuario);
        AvancePatch avance;
        avance.folio = folio;
        avance.maximo = int(pasos.size());
        // Noted before the first step, so that a poll can already show the folio and "0 of n".
        anota(avance);
        int despues = antes;
        int errores = 0;
        int advertencias = 0;
        try {
            for (const int v : pasos) {
                // One call for each version rather than one for all, because progress can only be
                // published between calls.
                despues = m_storage.actualizaEmpresa(codigo, v);
                ++avance.paso;
                anota(avance);
                if (pruebas.trasPaso) {
                    pruebas.trasPaso(codigo, avance.paso, avance.maximo);
                }
            }
            // The second argument keeps the kinds of message apart: 0 for this summary, 1 for
            // warnings, 2 for errors and 3 for the failure that stops a run.
            recorder.agregaMensaje(folio, 0,
                                   QString::fromUtf8("Base de datos %1: estructura de la versión %2 a la %3")
                                       .arg(codigo)
                                       .arg(antes)
                                       .arg(despues));
            // Both counts come from the test hooks and are 0 when none is set.
            errores = pruebas.errores ? pruebas.errores(codigo) : 0;
            advertencias = pruebas.advertencias ? pruebas.advertencias(codigo) : 0;
            for (int i = 0; i < errores; ++i) {
                recorder.agregaMensaje(folio, 2, QStringLiteral("Error %1 de la actualización").arg(i + 1));
            }
            for (int i = 0; i < advertencias; ++i) {
                recorder.agregaMensaje(folio, 1,
                                       QStringLiteral("Advertencia %1 de la actualización").arg(i + 1));
            }
        } catch (const std::exception &e) {
            // An Error holds its text as a QString; any other exception has only what(), read here
            // as UTF-8.
            const auto *propio = dynamic_cast<const Error *>(&e);
            const QString mensaje = propio ? propio->message() : QString::fromUtf8(e.what());
            recorder.agregaMensaje(folio, 3, mensaje);
            recorder.termina(folio, ProcessStatus::epsError);
            // The log is finished first, so a poll that finds the run closed can rely on the log
            // entry being complete. The exception then goes on, and the caller gets an error
            // instead of the parameters.
            cierra(mensaje);
            throw;
        }
        // The steps stay with the run in the log once the database holds their columns.
        if (despues >= ServerStorage::ultimaVersionEmpresa()) {
            // A run that stops short of the newest version skips this: with 6 as the newest, an
            // update to 5 leaves its steps only in m_avances.
            sqlExec(m_storage.empresa(codigo),
                    QStringLiteral("UPDATE PROCESO SET PC_PASO = ?, PC_MAXIMO = ? WHERE PC_FOLIO = ?"),
                    {avance.paso, avance.maximo, folio});
        }
        // Recorded errors mark the process as failed in the log, but the answer still has Result
        // true; the client learns of them from PRO_ERRORES.
        recorder.termina(folio, errores > 0 ? ProcessStatus::epsError : ProcessStatus::epsOK);
        cierra({});

        // The answer is the list that came in with the results added, so the client gets its own
        // parameters back too.
        parametros.addInteger(QStringLiteral("DB_VERSION"), despues);
        parametros.addInteger(QStringLiteral("PRO_ERRORES"), errores);
        parametros.addInteger(QStringLiteral("PRO_ADVERTENCIAS"), advertencias);
        parametros.addInteger(QStringLiteral("DB_PROCESO"), int(folio));
        out.beginObject();
        out.name(QLatin1String("Parametros"));
        oleVariantToJson(out, parametros.varValues());
        out.name(QLatin1String("Result")).boolean(true);
        out.endObject();
    }

    // The progress of a database's update: one row with the folio, the steps done of all and
    // "A" while the run is open. A run that has not begun yet reads as open with no folio.
    void avance(OperationCall &call, JsonWriter &out)
    {
        exigeDerecho(call);
        const VelaParams parametros = RequestReader(call.request, call.operationName).parametros();
        const QString codigo = textoDe(parametros, "DB_CODIGO").toUpper();
        // An unknown database and one that the group may not enter get the same text.
        if (codigo.isEmpty() || !m_storage.existeEmpresa(codigo) ||
            !m_rights.accesoEmpresa(call.session->grupo, codigo)) {
            throw Error(QStringLiteral("La base de datos '%1' no está registrada").arg(codigo.left(20)));
        }
        // The hook may throw, which makes this poll fail without touching the run.
        if (const Pruebas pruebas = actBDsPruebasActuales(); pruebas.alAvance) {
            pruebas.alAvance(codigo);
        }
        AvancePatch avance;
        {
            // The entry is copied under the lock and the packet built after it, so a poll delays
            // the running update only for the copy.
            const std::lock_guard lock(m_mutex);
            const auto it = m_avances.find({codigo, textoDe(parametros, "PC_CORRIDA")});
            if (it != m_avances.end()) {
                avance = it->second;
            }
        }
        DataPacketWriter writer({{QStringLiteral("PC_NUMERO"), FieldType::Integer},
                                 {QStringLiteral("PC_PASO"), FieldType::Integer},
                                 {QStringLiteral("PC_MAXIMO"), FieldType::Integer},
                                 {QStringLiteral("PC_ERROR"), FieldType::String, 1},
                                 {QStringLiteral("PC_MENSAJE"), FieldType::String, 255}});
        // The message is cut to the 255 characters that the column declares.
        writer.addRow({avance.folio, avance.paso, avance.maximo,
                       avance.abierta ? QStringLiteral("A") : QStringLiteral("N"), avance.mensaje.left(255)});
        oleVariantToJson(out, OleVariant::fromByteArray(writer.packet()), true);
    }

private:
    using Pruebas = ActualizaBDsHandlers::Pruebas;

    // A parameter that is missing reads as an empty text, the same as one that is blank.
    static QString textoDe(const VelaParams &parametros, const char *nombre)
    {
        const int i = parametros.indexOf(QLatin1String(nombre));
        return i < 0 ? QString() : parametros.at(i).value.toString().trimmed();
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    // Guards m_avances only; the hooks have their own mutex.
    std::mutex m_mutex;
    // The runs of this server's life by database code and run mark.
    std::map<std::pair<QString, QString>, AvancePatch> m_avances;
};

} // namespace

void ActualizaBDsHandlers::setPruebas(Pruebas pruebas)
{
    // An empty Pruebas takes the hooks away again.
    const std::lock_guard lock(actBDsPruebasMutex());
    actBDsPruebas() = std::move(pruebas);
}

void ActualizaBDsHandlers::agrega(ModuleTable &tabla, ServerStorage &storage, RightsTable &rights)
{
    // Each handler holds a share of the same service, which lives as long as any of them. With one
    // service for each row, avance would look into a map that ejecuta never fills.
    const auto servicio = std::make_shared<ActualizaBDsServicio>(storage, rights);
    // ConSesion asks only for a session; the right itself is checked by exigeDerecho inside each
    // operation, because administrators pass there without a company.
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
