#include "appserver/sistema/calendario_reportes_handlers.h"
#include "appserver/sistema/proximo_envio.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/envios_handlers.h"
#include "appserver/sistema/sistema_comun.h"
#include "appserver/sistema/suscripciones_handlers.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include <map>
#include <memory>

namespace cardo {

namespace {

constexpr int kCalQuitaUsuario = 1;
constexpr int kCalQuitaRol = 2;
constexpr int kCalCuenta = 3;

// A text of the list; a missing one is the empty text (the columns take no nulls).
QString calTexto(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? QStringLiteral("")
                                                                      : p.at(i).value.toString();
}

int calEntero(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? 0 : p.at(i).value.toInt();
}

// A date of the list, null when it is missing or the zero date.
QVariant calFecha(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    if (i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty()) {
        return {};
    }
    const QDateTime momento = p.at(i).value.toDateTime().toQDateTime();
    if (!momento.isValid() || momento.date() == QDate(1899, 12, 30)) {
        return {};
    }
    return momento;
}

// A comma list of numbers within the bounds, without blanks; anything else is refused.
QString calLista(const VelaParams &p, const char *nombre, int menor, int mayor, const QString &operacion)
{
    const QString texto = calTexto(p, nombre).trimmed();
    if (texto.isEmpty()) {
        return QStringLiteral("");
    }
    QStringList numeros;
    for (const QString &parte : texto.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (!ok || n < menor || n > mayor) {
            throw Error(QStringLiteral("%1: la lista %2 \"%3\" no es válida")
                            .arg(operacion, QString::fromLatin1(nombre), texto));
        }
        numeros << QString::number(n);
    }
    return numeros.join(QLatin1Char(','));
}

class CalendarioReportesServicio final
{
public:
    CalendarioReportesServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The sending of the wizard's parameter list: a new one (folio 0) takes the next number; the
    // chosen user, when there is one, is subscribed to it.
    void grabaTareaCalendario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Empresa"));
        const VelaParams p = r.parametros();
        const QString empresa = empresaDeSesion(call);
        int folio = calEntero(p, "Folio");
        sistemaExigeDerecho(m_rights, call, EnviosHandlers::kDerechoEnvios,
                            folio > 0 ? DerechoModifica : DerechoAlta);
        const QString suya = calTexto(p, "Empresa").trimmed();
        if (suya.compare(empresa, Qt::CaseInsensitive) != 0) {
            throw Error(
                QStringLiteral("%1: el envío debe ser de la empresa %2").arg(call.operationName, empresa));
        }
        const QString nombre = calTexto(p, "Nombre").trimmed();
        if (nombre.isEmpty()) {
            throw Error(QStringLiteral("%1: el nombre del envío no puede ir vacío").arg(call.operationName));
        }
        const int reporte = calEntero(p, "Reportes");
        if (reporte <= 0) {
            throw Error(QStringLiteral("%1: no hay ningún reporte seleccionado").arg(call.operationName));
        }
        const int frecuencia = calEntero(p, "Frecuencia");
        if (frecuencia < 0 || frecuencia > 4) {
            throw Error(
                QStringLiteral("%1: la frecuencia %2 no existe").arg(call.operationName).arg(frecuencia));
        }
        const QString hora = calTexto(p, "Hora").trimmed();
        static const QRegularExpression kHora(QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9]$"));
        if (!kHora.match(hora).hasMatch()) {
            throw Error(QStringLiteral("%1: la hora \"%2\" es inválida").arg(call.operationName, hora));
        }
        const int suscribir = calEntero(p, "SuscribirUsuario");
        if (suscribir > 0) {
            if (suscribir != call.session->usuario &&
                !sistemaTieneDerecho(m_rights, *call.session, SuscripcionesHandlers::kDerechoSuscribirOtros,
                                     DerechoConsulta)) {
                sistemaNiega(call);
            }
            sistemaExigeUsuarioVisible(m_storage, call, suscribir);
        }
        const QString op = call.operationName;
        // The next run, from the calendar: its first moment from now on.
        CalendarioEnvio calendario;
        calendario.frecuencia = frecuencia;
        calendario.hora = hora;
        calendario.inicio = calFecha(p, "FechaInicio").toDateTime().date();
        if (!calendario.inicio.isValid()) {
            calendario.inicio = ahora().date();
        }
        calendario.repeticion = calEntero(p, "Recurrencia");
        calendario.dias = calLista(p, "Dias", 1, 7, op);
        calendario.tipoMes = calEntero(p, "TipoMes");
        calendario.semanasMes = calLista(p, "SemanaMes", 0, 4, op);
        calendario.meses = calLista(p, "Meses", 1, 12, op);
        calendario.diasMes = calLista(p, "DiasMes", 0, 31, op);
        calendario.especial = calFecha(p, "FechaEspecial").toDateTime().date();
        const QDateTime proximo = proximoEnvio(calendario, ahora());
        QVariantList valores = {
            nombre,
            calTexto(p, "Descripcion"),
            reporte,
            empresa,
            frecuencia,
            hora,
            calFecha(p, "FechaInicio"),
            calEntero(p, "Recurrencia"),
            calEntero(p, "ReporteEmpleados"),
            calTexto(p, "Activo") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S"),
            calTexto(p, "EnvioNotificacion") == QLatin1String("N") ? QStringLiteral("N")
                                                                   : QStringLiteral("S"),
            call.session->usuario,
            ahora().date(),
            proximo.isValid() ? QVariant(proximo) : QVariant(),
            calLista(p, "Dias", 1, 7, op),
            QString::number(calEntero(p, "TipoMes")),
            calLista(p, "SemanaMes", 0, 4, op),
            calLista(p, "Meses", 1, 12, op),
            calLista(p, "DiasMes", 0, 31, op),
            calEntero(p, "Salida") == 1 ? 1 : 0,
            calEntero(p, "Salida") == 1 ? calTexto(p, "SalidaArchivo").trimmed() : QStringLiteral(""),
            calFecha(p, "FechaEspecial"),
        };
        for (QVariant &v : valores) {
            if (v.typeId() == QMetaType::QString && v.toString().isNull()) {
                v = QStringLiteral("");
            }
        }
        const QSqlDatabase db = m_storage.sistema();
        SqlTransaction transaction(db);
        const QString columnas = QStringLiteral(
            "CA_NOMBRE, CA_DESCRIP, CA_REPORT, CM_CODIGO, CA_FREC, CA_HORA, CA_FECHA, CA_RECUR, CA_REPEMP, "
            "CA_ACTIVO, RU_VACIO, CA_US_CHG, CA_CAPTURA, CA_NX_FEC, CA_DOWS, CA_MES_ON, CA_MESWEEK, "
            "CA_MESES, "
            "CA_MESDIAS, CA_TSALIDA, CA_FSALIDA, CA_FEC_ESP");
        if (folio > 0) {
            exigeTarea(call, db, folio);
            QString asignaciones;
            for (const QString &c : columnas.split(QStringLiteral(", "))) {
                asignaciones +=
                    (asignaciones.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
            }
            QVariantList conFolio = valores;
            conFolio << folio;
            sqlExec(db, QStringLiteral("UPDATE CALENDARIO SET %1 WHERE CA_FOLIO = ?").arg(asignaciones),
                    conFolio);
        } else {
            folio = sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(CA_FOLIO), 0) + 1 FROM CALENDARIO"))
                        .toInt();
            QVariantList conFolio = {folio};
            conFolio << valores;
            sqlExec(db,
                    QStringLiteral("INSERT INTO CALENDARIO (CA_FOLIO, %1) VALUES (?%2)")
                        .arg(columnas, QStringLiteral(", ?").repeated(int(valores.size()))),
                    conFolio);
        }
        if (suscribir > 0) {
            sqlExec(db, QStringLiteral("DELETE FROM CAL_USUARIO WHERE CA_FOLIO = ? AND US_CODIGO = ?"),
                    {folio, suscribir});
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO CAL_USUARIO (CA_FOLIO, US_CODIGO, RU_ACTIVO, RU_VACIO, RU_US_CHG) "
                        "VALUES (?, ?, 'S', ?, ?)"),
                    {folio, suscribir, calTexto(p, "EnvioNotificacion") == QLatin1String("N") ? 1 : 0,
                     call.session->usuario});
        }
        transaction.commit();
        out.beginObject().name(QLatin1String("Result"));
        oleVariantToJson(out, OleVariant(folio), true);
        out.name(QLatin1String("Datos"));
        oleVariantToJson(out, OleVariant(), true);
        out.endObject();
    }

    // Kind 1 removes a user, 2 a role, 3 only counts; the answer is the count of the active
    // members that the sending keeps.
    void borrarUsuarioRolCalendario(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Empresa"));
        const int folio = r.integer(QLatin1String("Folio"));
        const int usuario = r.integer(QLatin1String("iUsCodigo"));
        const QString rol = r.text(QLatin1String("sRoCodigo")).trimmed();
        const int tipo = r.integer(QLatin1String("iTipoOperacion"));
        r.integer(QLatin1String("iErrorCount"));
        if (tipo != kCalQuitaUsuario && tipo != kCalQuitaRol && tipo != kCalCuenta) {
            throw Error(QStringLiteral("%1: la operación %2 no existe").arg(call.operationName).arg(tipo));
        }
        const QSqlDatabase db = m_storage.sistema();
        if (tipo == kCalCuenta) {
            sistemaExigeDerecho(m_rights, call, EnviosHandlers::kDerechoEnvios, DerechoConsulta);
        } else if (!CalendarioReportesHandlers::puedeMiembros(m_rights, call,
                                                              tipo == kCalQuitaUsuario
                                                                  ? CalendarioReportesHandlers::kBitUsuarios
                                                                  : CalendarioReportesHandlers::kBitRoles)) {
            sistemaNiega(call);
        }
        exigeTarea(call, db, folio);
        if (tipo == kCalQuitaUsuario) {
            sqlExec(db, QStringLiteral("DELETE FROM CAL_USUARIO WHERE CA_FOLIO = ? AND US_CODIGO = ?"),
                    {folio, usuario});
        } else if (tipo == kCalQuitaRol) {
            sqlExec(db, QStringLiteral("DELETE FROM CAL_ROL WHERE CA_FOLIO = ? AND RO_CODIGO = ?"),
                    {folio, rol});
        }
        const int quedan =
            sqlScalar(db,
                      QStringLiteral(
                          "SELECT (SELECT COUNT(*) FROM CAL_USUARIO WHERE CA_FOLIO = ? AND RU_ACTIVO = "
                          "'S') + (SELECT COUNT(*) FROM CAL_ROL WHERE CA_FOLIO = ? AND RS_ACTIVO = 'S')"),
                      {folio, folio})
                .toInt();
        out.beginObject().name(QLatin1String("iErrorCount")).number(quedan).endObject();
    }

    // One row per active member of each sending of the report, by sending: its direct users
    // first, then each role with its users (a role without users, one row); a sending without
    // members, one row of its own. ORDEN numbers the rows from 1.
    void getSuscripcionesCalendarioReportes(OperationCall &call, JsonWriter &out)
    {
        sistemaExigeDerecho(m_rights, call, EnviosHandlers::kDerechoEnvios, DerechoConsulta);
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Empresa"));
        const int reporte = r.integer(QLatin1String("Reporte"));
        const QSqlDatabase db = m_storage.sistema();
        DataPacketWriter w({{QStringLiteral("ORDEN"), FieldType::Integer, 0, true},
                            {QStringLiteral("CA_FOLIO"), FieldType::Integer},
                            {QStringLiteral("CA_NOMBRE"), FieldType::String, 50},
                            {QStringLiteral("CA_FREC"), FieldType::SmallInt},
                            {QStringLiteral("RO_CODIGO"), FieldType::String, 6},
                            {QStringLiteral("RO_NOMBRE"), FieldType::String, 50},
                            {QStringLiteral("US_CODIGO"), FieldType::Integer},
                            {QStringLiteral("US_NOMBRE"), FieldType::String, 50},
                            {QStringLiteral("US_EMAIL"), FieldType::String, 255}},
                           {0});
        int orden = 0;
        QSqlQuery tareas = sqlExec(db,
                                   QStringLiteral("SELECT CA_FOLIO, CA_NOMBRE, CA_FREC FROM CALENDARIO WHERE "
                                                  "CM_CODIGO = ? AND CA_REPORT = ? ORDER BY CA_FOLIO"),
                                   {empresaDeSesion(call), reporte});
        while (tareas.next()) {
            const QVariant folio = tareas.value(0);
            const auto fila = [&](const QVariant &rol, const QVariant &rolNombre, const QSqlQuery *u) {
                w.addRow({++orden, folio, tareas.value(1), tareas.value(2), rol, rolNombre,
                          u != nullptr ? u->value(0) : QVariant(0), u != nullptr ? u->value(1) : QVariant(),
                          u != nullptr ? u->value(2) : QVariant()});
            };
            const int antes = orden;
            QSqlQuery directos =
                sqlExec(db,
                        QStringLiteral("SELECT U.US_CODIGO, U.US_NOMBRE, U.US_EMAIL FROM CAL_USUARIO C JOIN "
                                       "USUARIO U ON U.US_CODIGO = C.US_CODIGO WHERE C.CA_FOLIO = ? AND "
                                       "C.RU_ACTIVO = 'S' ORDER BY U.US_CODIGO"),
                        {folio});
            while (directos.next()) {
                fila(QString(), QString(), &directos);
            }
            QSqlQuery roles =
                sqlExec(db,
                        QStringLiteral("SELECT C.RO_CODIGO, R.RO_NOMBRE FROM CAL_ROL C JOIN ROL R ON "
                                       "R.RO_CODIGO = C.RO_CODIGO WHERE C.CA_FOLIO = ? AND "
                                       "C.RS_ACTIVO = 'S' ORDER BY C.RO_CODIGO"),
                        {folio});
            while (roles.next()) {
                QSqlQuery suyos =
                    sqlExec(db,
                            QStringLiteral("SELECT U.US_CODIGO, U.US_NOMBRE, U.US_EMAIL FROM USER_ROL "
                                           "X JOIN USUARIO U ON U.US_CODIGO = X.US_CODIGO WHERE "
                                           "X.RO_CODIGO = ? ORDER BY U.US_CODIGO"),
                            {roles.value(0)});
                bool alguno = false;
                while (suyos.next()) {
                    alguno = true;
                    fila(roles.value(0), roles.value(1), &suyos);
                }
                if (!alguno) {
                    fila(roles.value(0), roles.value(1), nullptr);
                }
            }
            if (orden == antes) {
                fila(QString(), QString(), nullptr);
            }
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // The company's sendings to which the user is subscribed, with their reports' names.
    void getUsuarioSuscripCalendarioReporte(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        r.variant(QLatin1String("Empresa"));
        const int usuario = r.integer(QLatin1String("Usuario"));
        if (usuario != call.session->usuario &&
            !sistemaTieneDerecho(m_rights, *call.session, SuscripcionesHandlers::kDerechoSuscribirOtros,
                                 DerechoConsulta) &&
            !sistemaTieneDerecho(m_rights, *call.session, SuscripcionesHandlers::kDerechoUsuarios,
                                 DerechoConsulta)) {
            sistemaNiega(call);
        }
        const std::map<int, QString> nombres = nombresReportes(call);
        DataPacketWriter w({{QStringLiteral("CA_FOLIO"), FieldType::Integer, 0, true},
                            {QStringLiteral("CA_NOMBRE"), FieldType::String, 50},
                            {QStringLiteral("CA_REPORT"), FieldType::Integer},
                            {QStringLiteral("RE_NOMBRE"), FieldType::String, 100},
                            {QStringLiteral("CA_FREC"), FieldType::SmallInt}},
                           {0});
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT C.CA_FOLIO, C.CA_NOMBRE, C.CA_REPORT, C.CA_FREC FROM CALENDARIO C "
                                   "JOIN CAL_USUARIO U ON U.CA_FOLIO = C.CA_FOLIO WHERE C.CM_CODIGO = ? "
                                   "AND U.US_CODIGO = ? AND U.RU_ACTIVO = 'S' ORDER BY C.CA_FOLIO"),
                    {empresaDeSesion(call), usuario});
        while (q.next()) {
            const auto n = nombres.find(q.value(2).toInt());
            w.addRow(
                {q.value(0), q.value(1), q.value(2), n == nombres.end() ? QString() : n->second, q.value(3)});
        }
        DeltaRequest::writePacket(out, w.packet());
    }

    // The company's sendings, each with its report's name.
    void getTareaCalendarioEmpresa(OperationCall &call, JsonWriter &out)
    {
        sistemaExigeDerecho(m_rights, call, EnviosHandlers::kDerechoEnvios, DerechoConsulta);
        RequestReader(call.request, call.operationName).integer(QLatin1String("Grupo"));
        const TableDef &def = EnviosHandlers::catalogo().table(QStringLiteral("CALENDARIO"));
        std::vector<FieldDef> campos;
        QStringList columnas;
        for (const TableColumn &c : def.columns) {
            campos.push_back({c.name, c.type, c.size, c.required});
            columnas << c.name;
        }
        campos.push_back({QStringLiteral("RE_NOMBRE"), FieldType::String, 100});
        const std::map<int, QString> nombres = nombresReportes(call);
        const int reporte = def.column(QStringLiteral("CA_REPORT"));
        DataPacketWriter w(campos, {def.column(QStringLiteral("CA_FOLIO"))});
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT %1 FROM CALENDARIO WHERE CM_CODIGO = ? ORDER BY CA_FOLIO")
                        .arg(columnas.join(QStringLiteral(", "))),
                    {empresaDeSesion(call)});
        while (q.next()) {
            std::vector<QVariant> fila;
            for (int i = 0; i < int(columnas.size()); ++i) {
                fila.push_back(SqlRowReader::columnValue(def.columns[std::size_t(i)], q.value(i)));
            }
            const auto n = nombres.find(q.value(reporte).toInt());
            fila.emplace_back(n == nombres.end() ? QString() : n->second);
            w.addRow(fila);
        }
        DeltaRequest::writePacket(out, w.packet());
    }

private:
    static QString empresaDeSesion(const OperationCall &call)
    {
        return EnviosHandlers::empresaDeSesion(call);
    }

    static void exigeTarea(const OperationCall &call, const QSqlDatabase &db, int tarea)
    {
        EnviosHandlers::exigeTarea(call, db, tarea);
    }

    std::map<int, QString> nombresReportes(const OperationCall &call)
    {
        std::map<int, QString> nombres;
        QSqlQuery q = sqlExec(m_storage.empresaSoloLectura(empresaDeSesion(call)),
                              QStringLiteral("SELECT RE_CODIGO, RE_NOMBRE FROM REPORTE"));
        while (q.next()) {
            nombres[q.value(0).toInt()] = q.value(1).toString();
        }
        return nombres;
    }

    QDateTime ahora() const { return QDateTime::fromMSecsSinceEpoch(m_storage.clock()()); }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

bool CalendarioReportesHandlers::puedeMiembros(RightsTable &rights, const OperationCall &call, int bit)
{
    return sistemaTieneDerecho(rights, *call.session, EnviosHandlers::kDerechoEnvios, bit) ||
           sistemaTieneDerecho(rights, *call.session, kDerechoEnviosEmpresa, bit);
}

std::vector<OperationRow> CalendarioReportesHandlers::operacionesSistema(ServerStorage &storage,
                                                                         RightsTable &rights)
{
    using S = CalendarioReportesServicio;
    std::vector<OperationRow> filas =
        filasConSesion(std::make_shared<S>(storage, rights),
                       {{"GrabaTareaCalendario", &S::grabaTareaCalendario},
                        {"BorrarUsuarioRolCalendario", &S::borrarUsuarioRolCalendario},
                        {"GetSuscripcionesCalendarioReportes", &S::getSuscripcionesCalendarioReportes},
                        {"GetUsuarioSuscripCalendarioReporte", &S::getUsuarioSuscripCalendarioReporte},
                        {"GetTareaCalendarioEmpresa", &S::getTareaCalendarioEmpresa}});
    // Every operation carries the company record.
    for (OperationRow &fila : filas) {
        fila.empresa = true;
    }
    return filas;
}

} // namespace cardo
