#include "recursos/dm_recursos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <optional>

namespace cardo {

namespace {

const QString kRecursosActivo = QStringLiteral("S");

QString recursosFecha(const Field &f)
{
    return formatDateTime(QStringLiteral("dd/mmm/yy"), f.asDateTime());
}

QString recursosTexto(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

int recursosEntero(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

QString recursosFechaDe(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? QString() : recursosFecha(*f);
}

} // namespace

DmRecursos::DmRecursos(ContextoRecursos contexto)
    : m_contexto(std::move(contexto))
{
    instalaHisTools();
}

DmRecursos::~DmRecursos()
{
    // The lookup fields point into the tools catalogue, which may go first.
    m_hisTools.close();
}

APIClienteRecursos &DmRecursos::servidor() const
{
    return APIClienteRecursos::getSingleton();
}

void DmRecursos::setToolsLookup(VelaLookupDataSet *tools)
{
    if (tools == m_tools) {
        return;
    }
    m_tools = tools;
    if (m_hisTools.isActive()) {
        m_hisTools.close();
    }
    m_hisTools.setDataChange();
}

void DmRecursos::instalaHisTools()
{
    VelaClientDataSet &ds = m_hisTools;
    ds.setName(QStringLiteral("cdsHisTools"));
    ds.setOwnerName(QStringLiteral("dmRecursos"));
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const int empleado = m_contexto.empleado ? m_contexto.empleado() : 0;
        const OleVariant datos = servidor().getHisTools(m_contexto.empresa(), empleado);
        d.setData(datos.toByteArray());
        // The server judges duplicate deliveries: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        m_empleadoHisTools = empleado;
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KT_FEC_INI"));
        d.maskFecha(QStringLiteral("KT_FEC_FIN"));
        if (m_tools != nullptr && m_tools->isActive()) {
            d.createSimpleLookup(*m_tools, QStringLiteral("TO_DESCRIP"), QStringLiteral("TO_CODIGO"));
        } else {
            // No catalogue yet: the column is there, empty.
            d.createCalculated(QStringLiteral("TO_DESCRIP"), FieldType::String, 30);
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        if (abreEdicionHisTools) {
            abreEdicionHisTools();
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { enviaTools(d); };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(m_contexto.empleado ? m_contexto.empleado() : 0);
        d.field(QStringLiteral("KT_FEC_INI"))
            .setAsDateTime(m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime());
        if (m_tools != nullptr && m_tools->isActive() && !m_tools->isEmpty()) {
            d.field(QStringLiteral("TO_CODIGO"))
                .setAsString(m_tools->field(m_tools->lookupKeyField()).asString());
        }
        d.field(QStringLiteral("KT_ACTIVO")).setAsString(kRecursosActivo);
        d.field(QStringLiteral("KT_REFEREN")).setAsString(QString());
    };
    ds.events().beforePost = [this](ClientDataSet &d) {
        if (d.field(QStringLiteral("CB_CODIGO")).asInteger() < 1) {
            throw DataSetError(QString::fromUtf8("No puede quedar vacio el Número de Empleado"));
        }
        if (d.field(QStringLiteral("KT_ACTIVO")).asString() == kRecursosActivo) {
            d.field(QStringLiteral("KT_FEC_FIN")).clear();
            d.field(QStringLiteral("KT_MOT_FIN")).setAsString(QString());
        }
        // A reference left blank is the empty reference of the tool's key, never a missing one.
        Field &referencia = d.field(QStringLiteral("KT_REFEREN"));
        if (referencia.isNull()) {
            referencia.setAsString(QString());
        }
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    ds.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    ds.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        const ReconcileAction accion = reconciliaTools(
            row, error, kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort);
        if (accion == ReconcileAction::Abort) {
            m_operacion = OperacionConflicto::ocReportar;
        }
        return accion;
    };
}

void DmRecursos::conectaHisTools()
{
    if (m_tools != nullptr) {
        m_tools->conectar();
    }
    const int empleado = m_contexto.empleado ? m_contexto.empleado() : 0;
    if (m_hisTools.isActive() && empleado != m_empleadoHisTools) {
        m_hisTools.setDataChange();
    }
    m_hisTools.conectar();
}

void DmRecursos::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    bool herramientas = false;
    if (entidades.empty()) {
        herramientas = estado == TipoEstado::stEmpleado;
    }
    for (const int entidad : entidades) {
        herramientas = herramientas || entidad == kEntidadTools;
    }
    if (herramientas) {
        m_hisTools.setDataChange();
    }
}

ReconcileAction DmRecursos::reconciliaTools(ClientDataSet &row, const ReconcileError &error,
                                            ReconcileAction accion)
{
    if (error.message.contains(QLatin1String("Prestada"))) {
        if (dsDialogoAdvertenciaConfirma(QStringLiteral("Advertencia"),
                                         error.message + QStringLiteral("\r\n\r\n") +
                                             QString::fromUtf8("¿ Desea Continuar ?"))) {
            m_operacion = OperacionConflicto::ocIgnorar;
            return ReconcileAction::Correct;
        }
        return accion;
    }
    QString mensaje;
    if (!esErrorLlavePrimaria(error.message)) {
        mensaje = mensajeErrorReconcilia(error);
    } else if (error.message.contains(QLatin1String("KAR_TOOL"))) {
        mensaje = QString::fromUtf8("¡ Esta Herramienta ya fué Entregada !\r\nEmpleado: %1\r\nHerramienta: "
                                    "%2\r\nFecha: %3\r\nReferencia: %4")
                      .arg(recursosEntero(row, "CB_CODIGO"))
                      .arg(recursosTexto(row, "TO_CODIGO"), recursosFechaDe(row, "KT_FEC_INI"),
                           recursosTexto(row, "KT_REFEREN"));
    } else {
        const QString que = error.message.contains(QLatin1String("PCAR_ABO")) ? QStringLiteral("Cargo")
                                                                              : QString::fromUtf8("Préstamo");
        mensaje = QString::fromUtf8("¡ Error al Registrar %1!\r\nEmpleado: %2\r\nHerramienta: %3\r\nFecha "
                                    "Devolución: %4\r\nMot. Devolución: %5")
                      .arg(que)
                      .arg(recursosEntero(row, "CB_CODIGO"))
                      .arg(recursosTexto(row, "TO_CODIGO"), recursosFechaDe(row, "KT_FEC_FIN"),
                           recursosTexto(row, "KT_MOT_FIN"));
    }
    dsDialogoError(QStringLiteral("Error"), mensaje);
    return accion;
}

void DmRecursos::enviaTools(VelaClientDataSet &ds)
{
    ds.postData();
    if (ds.changeCount() == 0) {
        return;
    }
    m_operacion = OperacionConflicto::ocReportar;
    int reconciliados = 0;
    const ReconcileOutcome outcome = servidor().grabaGridTools(
        m_contexto.empresa(), VelaParams(), ds.deltaNull(),
        [this, &ds, &reconciliados](const OleVariant &reconcile, int) -> std::optional<OleVariant> {
            ++reconciliados;
            if (ds.reconciliar(reconcile) || m_operacion == OperacionConflicto::ocReportar) {
                return std::nullopt;
            }
            return ds.deltaNull();
        });
    // The last answer that no choice took (all accepted, or the same refusal twice) is applied here.
    if (reconciliados < outcome.sends) {
        ds.reconciliar(outcome.reconcile);
    }
    if (avisaCambio) {
        avisaCambio({kEntidadTools, kEntidadPrestamos});
    }
}

} // namespace cardo
