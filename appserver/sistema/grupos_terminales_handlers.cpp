#include "appserver/sistema/grupos_terminales_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/biometricos_handlers.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QSqlQuery>

#include <functional>
#include <memory>
#include <set>

namespace cardo {

namespace {

TableCatalog gruposTermCatalogoEmpresa()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "TERM_GPO",
        {columna("TE_CODIGO", FieldType::Integer, 0, true), columna("GP_CODIGO", FieldType::String, 6, true)},
        {QStringLiteral("TE_CODIGO"), QStringLiteral("GP_CODIGO")}));
    return catalog;
}

TableCatalog gruposTermCatalogoSistema()
{
    TableCatalog catalog;
    catalog.add(tablaDef(
        "BITACORA_BIO",
        {columna("WS_FOLIO", FieldType::Integer, 0, true), columna("WS_FECHA", FieldType::DateTime, 0, true),
         columna("CM_CODIGO", FieldType::String, 10, true), columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna("TE_CODIGO", FieldType::Integer, 0, true),
         columna("WS_MENSAJE", FieldType::String, 255, true), columna("WS_CHECADA", FieldType::String, 30)},
        {QStringLiteral("WS_FOLIO")}));
    return catalog;
}

// The codes of a list joined by ",": each a whole number, blanks around it allowed.
std::set<int> gruposTermCodigos(const OperationCall &call, const QString &lista)
{
    std::set<int> codigos;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok) {
            throw Error(QStringLiteral("%1: «%2» no es un número de terminal")
                            .arg(call.operationName, parte.trimmed().left(20)));
        }
        codigos.insert(codigo);
    }
    return codigos;
}

class GruposTerminalesServicio final
{
public:
    GruposTerminalesServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // The company's groups, saved under the groups screen's right; a group that a person's
    // registration names is not deleted.
    void grabaGrupos(OperationCall &call, JsonWriter &out)
    {
        const QString empresa = empresaDeLaSesion(call);
        grabaEnEmpresa(
            call, out, BiometricosHandlers::catalogo(), tablaGrupos(empresa),
            GruposTerminalesHandlers::kDerechoGrupos, [this, &empresa](const PacketContent &delta) {
                const int campo = sistemaCampoExigido(delta, "GP_CODIGO", QStringLiteral("GRUPOTERM"));
                for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                    if (delta.status[slot] == DeltaStatus::Deleted &&
                        enUso(empresa, sistemaCelda(delta, campo, slot).toString())) {
                        throw Error(QStringLiteral("No se puede eliminar el grupo ya que está "
                                                   "relacionado a un(os) empleado(s)"));
                    }
                }
            });
    }

    // Whether a person's registration names the group.
    void existeEmpleadoEnGrupo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString grupo = r.text(QLatin1String("Grupo")).trimmed();
        const QString empresa = empresaDeLaSesion(call);
        sistemaExigeDerecho(m_rights, call, GruposTerminalesHandlers::kDerechoGrupos, DerechoConsulta);
        out.beginObject().name(QLatin1String("Result")).boolean(enUso(empresa, grupo)).endObject();
    }

    void consultaTermPorGrupo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString grupo = r.text(QLatin1String("Grupo")).trimmed();
        const QString empresa = empresaDeLaSesion(call);
        exigeLecturaMiembros(call);
        TableRead read;
        read.equals = {{QStringLiteral("GP_CODIGO"), grupo}};
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresa(empresa), tablaMiembros(), read));
    }

    void grabaTermPorGrupo(OperationCall &call, JsonWriter &out)
    {
        grabaEnEmpresa(call, out, catalogoEmpresa(), tablaMiembros(),
                       GruposTerminalesHandlers::kDerechoTermPorGrupo,
                       [this, &call](const PacketContent &delta) {
                           const int campo = sistemaCampoExigido(delta, "TE_CODIGO", tablaMiembros().name);
                           for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
                               const QVariant terminal = sistemaCelda(delta, campo, slot);
                               if (delta.status[slot] != DeltaStatus::Deleted && !terminal.isNull()) {
                                   exigeTerminal(call, terminal.toInt());
                               }
                           }
                       });
    }

    // The terminals of the first list join the group and those of the second leave it, together.
    void grabaListaTermPorGrupo(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const std::set<int> dentro = gruposTermCodigos(call, r.text(QLatin1String("Terminales")));
        r.integer(QLatin1String("UsuarioTerminal"));
        const QString grupo = r.text(QLatin1String("Grupo")).trimmed();
        const std::set<int> fuera = gruposTermCodigos(call, r.text(QLatin1String("SinTerminales")));
        const QString empresa = empresaDeLaSesion(call);
        sistemaExigeDerecho(m_rights, call, GruposTerminalesHandlers::kDerechoTermPorGrupo, DerechoModifica);
        const QSqlDatabase db = m_storage.empresa(empresa);
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM GRUPOTERM WHERE GP_CODIGO = ?"), {grupo})
                 .isValid()) {
            throw Error(QStringLiteral("El grupo de terminales «%1» no existe").arg(grupo.left(6)));
        }
        for (const int terminal : dentro) {
            if (fuera.count(terminal) != 0) {
                throw Error(
                    QStringLiteral("La terminal %1 no puede estar dentro y fuera del grupo").arg(terminal));
            }
            exigeTerminal(call, terminal);
        }
        SqlTransaction transaction(db);
        for (const int terminal : fuera) {
            sqlExec(db, QStringLiteral("DELETE FROM TERM_GPO WHERE TE_CODIGO = ? AND GP_CODIGO = ?"),
                    {terminal, grupo});
        }
        for (const int terminal : dentro) {
            sqlExec(db,
                    QStringLiteral("INSERT INTO TERM_GPO (TE_CODIGO, GP_CODIGO) SELECT ?, ? WHERE NOT EXISTS "
                                   "(SELECT 1 FROM TERM_GPO WHERE TE_CODIGO = ? AND GP_CODIGO = ?)"),
                    {terminal, grupo, terminal, grupo});
        }
        transaction.commit();
        out.beginObject().endObject();
    }

    // The log between two dates (both days whole), newest first; the company, the terminal and
    // the words of the message narrow it when given.
    void consultaBitacora(OperationCall &call, JsonWriter &out)
    {
        sistemaExigeDerecho(m_rights, call, GruposTerminalesHandlers::kDerechoBitacoraBio, DerechoConsulta);
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = r.parametros();
        const auto valor = [&p](const char *nombre) {
            const int i = p.indexOf(QString::fromLatin1(nombre));
            return i < 0 ? OleVariant() : p.at(i).value;
        };
        const auto fecha = [&](const char *nombre) {
            const OleVariant v = valor(nombre);
            const QDate d = v.isNull() || v.isEmpty() ? QDate() : v.toDateTime().toQDate();
            if (!d.isValid()) {
                throw Error(
                    QStringLiteral("%1: falta la fecha %2").arg(call.operationName, QLatin1String(nombre)));
            }
            return d;
        };
        const QDate inicio = fecha("FechaInicio");
        const QDate fin = fecha("FechaFin");
        QString sql =
            QStringLiteral("SELECT WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, WS_MENSAJE, "
                           "WS_CHECADA FROM BITACORA_BIO WHERE WS_FECHA >= ? AND WS_FECHA < ?");
        QVariantList valores = {QDateTime(inicio, QTime(0, 0)), QDateTime(fin.addDays(1), QTime(0, 0))};
        // The administrators read every company's entries; any other group, its session's company's.
        QString empresa = valor("Empresa").toString().trimmed();
        if (call.session->grupo != RightsTable::kGrupoAdministradores) {
            if (!empresa.isEmpty() && empresa.compare(call.session->empresa, Qt::CaseInsensitive) != 0) {
                throw Error(QStringLiteral("No tiene derecho a la bitácora biométrica de la empresa %1")
                                .arg(empresa.left(10)));
            }
            empresa = call.session->empresa;
        }
        if (!empresa.isEmpty()) {
            sql += QStringLiteral(" AND CM_CODIGO = ?");
            valores.append(empresa.left(10));
        }
        if (const QString terminal = valor("Terminal").toString().trimmed(); !terminal.isEmpty()) {
            bool ok = false;
            const int codigo = terminal.toInt(&ok);
            if (!ok) {
                throw Error(QStringLiteral("«%1» no es un número de terminal").arg(terminal.left(20)));
            }
            sql += QStringLiteral(" AND TE_CODIGO = ?");
            valores.append(codigo);
        }
        if (QString palabras = valor("Mensaje").toString().trimmed(); !palabras.isEmpty()) {
            palabras.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                .replace(QLatin1Char('%'), QLatin1String("\\%"))
                .replace(QLatin1Char('_'), QLatin1String("\\_"));
            sql += QStringLiteral(" AND WS_MENSAJE LIKE ? ESCAPE '\\'");
            valores.append(QLatin1Char('%') + palabras + QLatin1Char('%'));
        }
        sql += QStringLiteral(" ORDER BY WS_FECHA DESC, WS_FOLIO DESC");
        DataPacketWriter writer({{QStringLiteral("WS_FOLIO"), FieldType::Integer},
                                 {QStringLiteral("WS_FECHA"), FieldType::DateTime},
                                 {QStringLiteral("CM_CODIGO"), FieldType::String, 10},
                                 {QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                 {QStringLiteral("TE_CODIGO"), FieldType::Integer},
                                 {QStringLiteral("WS_MENSAJE"), FieldType::String, 255},
                                 {QStringLiteral("WS_CHECADA"), FieldType::String, 30},
                                 {QStringLiteral("CH_RELOJ"), FieldType::String, 10}},
                                {0});
        QSqlQuery q = sqlExec(m_storage.sistema(), sql, valores);
        while (q.next()) {
            const QDateTime momento = q.value(1).toDateTime();
            writer.addRow({q.value(0),
                           momento.isValid() ? QVariant(DateTime::fromQDateTime(momento).days()) : QVariant(),
                           q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
                           q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toString())});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

private:
    static const TableCatalog &catalogoEmpresa() { return GruposTerminalesHandlers::catalogoEmpresa(); }
    static const TableDef &tablaMiembros() { return catalogoEmpresa().table(QStringLiteral("TERM_GPO")); }
    static TableDef tablaGrupos(const QString &empresa)
    {
        return tablaDeEmpresa(BiometricosHandlers::catalogo().table(QStringLiteral("GRUPOTERM")), empresa);
    }

    // A delta of a table of the session's company under a right's bits for its changes, its rows
    // checked first (revisa may be empty).
    void grabaEnEmpresa(OperationCall &call, JsonWriter &out, const TableCatalog &catalogo,
                        const TableDef &def, int derecho,
                        const std::function<void(const PacketContent &)> &revisa)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("UsuarioTerminal"));
        r.integer(QLatin1String("ErrorCount"));
        const QString empresa = empresaDeLaSesion(call);
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        sistemaExigeDerecho(m_rights, call, derecho, DataSetOperations::bitsNeeded(delta));
        if (revisa) {
            revisa(delta);
        }
        DeltaOptions options;
        options.database = empresa;
        DeltaRequest::writeReconcile(
            out, DeltaRequest::apply(m_storage.empresa(empresa), catalogo, def, delta, options));
    }

    static QString empresaDeLaSesion(const OperationCall &call)
    {
        if (call.session->empresa.isEmpty()) {
            throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
        }
        return call.session->empresa;
    }

    // The memberships are read under the membership screen's right or the groups'.
    void exigeLecturaMiembros(const OperationCall &call)
    {
        if (!sistemaTieneDerecho(m_rights, *call.session, GruposTerminalesHandlers::kDerechoTermPorGrupo,
                                 DerechoConsulta) &&
            !sistemaTieneDerecho(m_rights, *call.session, GruposTerminalesHandlers::kDerechoGrupos,
                                 DerechoConsulta)) {
            sistemaNiega(call);
        }
    }

    // Whether a person's registration names the group.
    bool enUso(const QString &empresa, const QString &grupo)
    {
        return sqlScalar(m_storage.empresa(empresa),
                         QStringLiteral("SELECT 1 FROM EMP_BIO WHERE GP_CODIGO = ?"), {grupo.trimmed()})
            .isValid();
    }

    void exigeTerminal(const OperationCall &call, int terminal)
    {
        if (!sqlScalar(m_storage.sistema(), QStringLiteral("SELECT 1 FROM TERMINAL WHERE TE_CODIGO = ?"),
                       {terminal})
                 .isValid()) {
            throw Error(QStringLiteral("%1: la terminal %2 no existe").arg(call.operationName).arg(terminal));
        }
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &GruposTerminalesHandlers::catalogoEmpresa()
{
    static const TableCatalog catalog = gruposTermCatalogoEmpresa();
    return catalog;
}

const TableCatalog &GruposTerminalesHandlers::catalogoSistema()
{
    static const TableCatalog catalog = gruposTermCatalogoSistema();
    return catalog;
}

std::vector<OperationRow> GruposTerminalesHandlers::operacionesSistema(ServerStorage &storage,
                                                                       RightsTable &rights)
{
    using S = GruposTerminalesServicio;
    return filasConSesion(std::make_shared<S>(storage, rights),
                          {{"GrabaSistListaGrupos", &S::grabaGrupos},
                           {"ExisteEmpleadoEnGrupo", &S::existeEmpleadoEnGrupo},
                           {"ConsultaTermPorGrupo", &S::consultaTermPorGrupo},
                           {"GrabaTermPorGrupo", &S::grabaTermPorGrupo},
                           {"GrabaListaTermPorGrupo", &S::grabaListaTermPorGrupo},
                           {"ConsultaBitacoraBiometrica", &S::consultaBitacora}});
}

} // namespace cardo
