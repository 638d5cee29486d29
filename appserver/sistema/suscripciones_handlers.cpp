/*
 * Reads and saves report subscriptions, the rows of SUSCRIP in a company's database that join a
 * user to a report. Two reads, by user and by report, share one helper and differ in how they
 * treat the rights: the first refuses the call, the second narrows the rows. The save checks every
 * changed row against the session's user before it applies the delta, then answers with the
 * reconcile packet. The table definition serves the reads, the save and the catalog alike, so a
 * column changed there affects them all.
 */
#include "appserver/sistema/suscripciones_handlers.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/error.h"

#include <memory>

namespace cardo {

namespace {

TableDef suscripTabla()
{
    // RE_NOMBRE is computed by a subquery on REPORTE for each row read, and is null when the
    // report no longer exists. The key of user and report allows one subscription per pair.
    TableDef def = tablaDef(
        "SUSCRIP",
        {columna("US_CODIGO", FieldType::Integer, 0, true), columna("RE_CODIGO", FieldType::Integer, 0, true),
         columna("RE_NOMBRE", FieldType::String, 30, false,
                 QStringLiteral("(SELECT R.RE_NOMBRE FROM REPORTE R WHERE R.RE_CODIGO = "
                                "SUSCRIP.RE_CODIGO)")),
         columna("SU_FRECUEN", FieldType::SmallInt), columna("SU_ENVIAR", FieldType::SmallInt),
         columna("SU_VACIO", FieldType::SmallInt)},
        {QStringLiteral("US_CODIGO"), QStringLiteral("RE_CODIGO")});
    def.orderBy = QStringLiteral("US_CODIGO, RE_CODIGO");
    return def;
}

class SuscripcionesServicio final
{
public:
    SuscripcionesServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // Own subscriptions need no right. For another user, either the right to subscribe others or
    // the users' right opens the read; the latter does not count for saving.
    void getUsuarioSuscrip(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int usuario = r.integer(QLatin1String("Usuario"));
        if (usuario != call.session->usuario && !tiene(call, SuscripcionesHandlers::kDerechoSuscribirOtros) &&
            !tiene(call, SuscripcionesHandlers::kDerechoUsuarios)) {
            sistemaNiega(call);
        }
        lee(call, out, {{QStringLiteral("US_CODIGO"), usuario}});
    }

    void getReporteSuscrip(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        std::vector<std::pair<QString, QVariant>> iguales = {
            {QStringLiteral("RE_CODIGO"), r.integer(QLatin1String("iReporte"))}};
        // Without this right the call is not refused: a second equality restricts it to the
        // session's user. User 7 asking for report 12 then sees at most the row (7, 12).
        if (!tiene(call, SuscripcionesHandlers::kDerechoSuscribirOtros)) {
            iguales.emplace_back(QStringLiteral("US_CODIGO"), call.session->usuario);
        }
        lee(call, out, std::move(iguales));
    }

    // Each row is of the user it names, whatever user the request says it saves for.
    void grabaUsuarioSuscrip(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const PacketContent delta = DeltaRequest::delta(r);
        r.integer(QLatin1String("ErrorCount"));
        r.integer(QLatin1String("Usuario"));
        const TableDef def = suscripTabla();
        // A delta without fields has no US_CODIGO column to look up, so this case must be answered
        // before the lookup below.
        if (delta.fields.empty()) {
            DeltaRequest::writeNothingToSave(out, def);
            return;
        }
        const int campo = sistemaCampoExigido(delta, "US_CODIGO", def.name);
        const std::vector<SistemaSlot> originales = sistemaOriginales(delta, def.name);
        // The right to subscribe others also covers the session's own rows, so either one is
        // enough for those.
        const bool propio = tiene(call, SuscripcionesHandlers::kDerechoSuscribirse) ||
                            tiene(call, SuscripcionesHandlers::kDerechoSuscribirOtros);
        // The whole delta is checked before the first write, so one forbidden row refuses the
        // request with nothing saved. Slots marked Original carry the earlier values of a modified
        // row and are read through it, not as changes of their own.
        for (SistemaSlot slot = 0; slot < delta.rows.slotCount(); ++slot) {
            if (delta.status[slot] == DeltaStatus::Original) {
                continue;
            }
            // A changed row is of the user it had and of the one it gets.
            const bool cambiada = delta.status[slot] == DeltaStatus::Modified;
            const QVariant antes = sistemaCelda(delta, campo, cambiada ? originales[slot] : slot);
            // An added or deleted row has one user, which is simply checked twice. For a modified
            // row the old and new users are both checked: if user 7 changes a row from 7 to 9, the
            // first passes with the own right but the second needs the right over others. A null
            // user counts as another's, so it cannot slip through as the session's own.
            for (const QVariant &usuario :
                 {antes, cambiada ? sistemaValorNuevo(delta, originales, campo, slot) : antes}) {
                const bool deOtro = usuario.isNull() || usuario.toInt() != call.session->usuario;
                if (deOtro ? !tiene(call, SuscripcionesHandlers::kDerechoSuscribirOtros) : !propio) {
                    sistemaNiega(call);
                }
            }
        }
        DeltaOptions options;
        options.database = call.empresa;
        // The delta passed on carries 0 as the default for the frequency, sending and empty-report
        // columns. The write goes to the database of the call's company, the same one named in the
        // options.
        DeltaRequest::writeReconcile(
            out,
            DeltaRequest::apply(
                m_storage.empresa(call.empresa), SuscripcionesHandlers::catalogo(), def,
                sistemaConDefaults(delta, {{"SU_FRECUEN", 0}, {"SU_ENVIAR", 0}, {"SU_VACIO", 0}}), options));
    }

private:
    bool tiene(const OperationCall &call, int derecho) const
    {
        return sistemaTieneDerecho(m_rights, *call.session, derecho, DerechoConsulta);
    }

    // Does no rights check of its own: callers must have refused the call or narrowed the
    // equalities first.
    void lee(const OperationCall &call, JsonWriter &out, std::vector<std::pair<QString, QVariant>> iguales)
    {
        TableRead read;
        read.equals = std::move(iguales);
        read.operationName = call.operationName;
        DeltaRequest::writePacket(
            out, DataSetOperations::readTable(m_storage.empresa(call.empresa), suscripTabla(), read));
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &SuscripcionesHandlers::catalogo()
{
    static const TableCatalog catalog = [] {
        TableCatalog c;
        c.add(suscripTabla());
        return c;
    }();
    return catalog;
}

std::vector<OperationRow> SuscripcionesHandlers::operacionesSistema(ServerStorage &storage,
                                                                    RightsTable &rights)
{
    using S = SuscripcionesServicio;
    std::vector<OperationRow> filas = filasConSesion(std::make_shared<S>(storage, rights),
                                                     {{"GetUsuarioSuscrip", &S::getUsuarioSuscrip},
                                                      {"GetReporteSuscrip", &S::getReporteSuscrip},
                                                      {"GrabaUsuarioSuscrip", &S::grabaUsuarioSuscrip}});
    // Every request carries the company record.
    for (OperationRow &fila : filas) {
        fila.empresa = true;
    }
    return filas;
}

} // namespace cardo
