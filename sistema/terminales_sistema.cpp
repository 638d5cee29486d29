// The biometric terminals, the messages they show and the messages scheduled on each, with the
// requests left for the terminals.

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDate>

#include <utility>

namespace cardo {

namespace {

// The time zones that terminals report, by their stored identifier, with the names shown.
const char *const kTermZonas[][2] = {
    {"Eastern Standard Time", "(GMT-05:00) Eastern Time (US & Canada)"},
    {"Central Standard Time", "(GMT-06:00) Central Time (US & Canada)"},
    {"Central Standard Time (Mexico)", "(GMT-06:00) Guadalajara, Mexico City, Monterrey"},
    {"Mountain Standard Time (Mexico)", "(GMT-07:00) Chihuahua, La Paz, Mazatlan"},
    {"Mountain Standard Time", "(GMT-07:00) Mountain Time (US & Canada)"},
    {"Pacific Standard Time", "(GMT-08:00) Pacific Time (US & Canada)"},
    {"Pacific Standard Time (Mexico)", "(GMT-08:00) Baja California"},
};

// A date or moment shows empty when it holds none.
void termSinFechaNula(ClientDataSet &ds, const char *campo)
{
    if (Field *f = ds.findField(QString::fromLatin1(campo))) {
        f->events().onGetText = [](const Field &c, bool) {
            if (c.isNull() || c.asDateTime().days() == 0) {
                return QString();
            }
            return c.dataType() == FieldType::Date ? dateToStr(c.asDateTime())
                                                   : dateTimeToStr(c.asDateTime());
        };
    }
}

} // namespace

QString DmSistema::textoHoraMensaje(const QString &valor)
{
    if (valor.trimmed().isEmpty()) {
        return {};
    }
    const QString hora = QStringLiteral("%1").arg(valor.trimmed().toInt(), 4, 10, QLatin1Char('0'));
    return hora.left(2) + QLatin1Char(':') + hora.mid(2, 2);
}

QString DmSistema::tomaFiltroTerminal()
{
    return std::exchange(m_filtroTerminal, QString());
}

void DmSistema::reiniciaTerminales(int terminal)
{
    servidorSistema().reiniciaTerminal(terminal, empresaAbierta());
}

void DmSistema::instalaTerminales()
{
    const auto usuario = [this] { return contexto().usuario ? contexto().usuario() : 0; };
    const auto grabaCon = [usuario](VelaClientDataSet &ds, const char *foco,
                                    OleVariant (APIClienteSistema::*graba)(const OleVariant &, int, int &)
                                        const,
                                    const APIClienteSistema &servidor) {
        if (!grabaCambios(ds, [&](const OleVariant &delta,
                                  int &errores) { return (servidor.*graba)(delta, usuario(), errores); }) &&
            foco != nullptr) {
            ds.focusField(ds.field(QString::fromLatin1(foco)));
        }
    };
    const auto sinDerechos = [](VelaClientDataSet &, int, bool &tiene) { tiene = false; };

    // m_terminales is named and looked up in the constructor.
    m_terminales.onGetRights = sinDerechos;
    m_terminales.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaTerminal(tomaFiltroTerminal()).toByteArray());
    };
    m_terminales.alAgregar = [](VelaClientDataSet &) {
        dsDialogoAdvertencia(QStringLiteral("Advertencia"),
                             QStringLiteral("No se puede agregar terminales por este medio"));
    };
    editaCon(m_terminales, "EditTerminales");
    m_terminales.alCrearCampos = [](VelaClientDataSet &ds) {
        if (Field *app = ds.findField(QStringLiteral("TE_APP"))) {
            app->events().onGetText = [](const Field &f, bool) {
                static const char *const kApps[] = {"Asistencia", "Cafetería", "Acceso"};
                const int valor = f.isNull() ? 0 : f.asInteger();
                return valor >= 1 && valor <= 3 ? QString::fromUtf8(kApps[valor - 1]) : QString();
            };
        }
        termSinFechaNula(ds, "TE_BEAT");
        termSinFechaNula(ds, "TE_TER_HOR");
        if (Field *zona = ds.findField(QStringLiteral("TE_ZONA"))) {
            zona->events().onGetText = [](const Field &f, bool) {
                const QString valor = f.isNull() ? QString() : f.asString();
                for (const auto &z : kTermZonas) {
                    if (valor == QLatin1String(z[0])) {
                        return QString::fromLatin1(z[1]);
                    }
                }
                return valor;
            };
        }
        // The state of the terminal's connection as the server last saw it.
        if (Field *estado = ds.findField(QStringLiteral("STATUS"))) {
            estado->events().onGetText = [](const Field &f, bool) {
                const int valor = f.isNull() ? -1 : f.asInteger();
                return valor == 1   ? QStringLiteral("Conectada")
                       : valor == 0 ? QString::fromUtf8("Sin conexión")
                                    : QString();
            };
        }
        if (ds.findField(QStringLiteral("TE_ID")) != nullptr) {
            ds.listaFija(QStringLiteral("TE_ID"), ListasFijas::lfIdTerminales);
        }
    };
    m_terminales.alEnviarDatos = [this, grabaCon](VelaClientDataSet &ds) {
        grabaCon(ds, "TE_NOMBRE", &APIClienteSistema::grabaTerminal, servidorSistema());
    };
    enviaAlBorrar(m_terminales);

    nombra(m_mensajes, "cdsMensajes");
    m_mensajes.setLookupName(QStringLiteral("Mensajes"));
    m_mensajes.setLookupKeyField(QStringLiteral("DM_CODIGO"));
    m_mensajes.setLookupDescriptionField(QStringLiteral("DM_MENSAJE"));
    m_mensajes.onGetRights = sinDerechos;
    m_mensajes.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaMensaje(tomaFiltroTerminal()).toByteArray());
    };
    m_mensajes.events().onNewRecord = [](ClientDataSet &ds) {
        ds.field(QStringLiteral("DM_ACTIVO")).setAsString(QStringLiteral("S"));
    };
    m_mensajes.events().beforePost = [](ClientDataSet &ds) {
        Field &codigo = ds.field(QStringLiteral("DM_CODIGO"));
        if (codigo.isNull() || codigo.asInteger() < 1) {
            ds.focusField(codigo);
            throw DataSetError(QStringLiteral("El código no puede quedar vacío"));
        }
    };
    editaCon(m_mensajes, "EditMensajes");
    m_mensajes.alEnviarDatos = [this, grabaCon](VelaClientDataSet &ds) {
        grabaCon(ds, "DM_CODIGO", &APIClienteSistema::grabaMensaje, servidorSistema());
    };
    enviaAlBorrar(m_mensajes);

    nombra(m_mensajesPorTerminal, "cdsMensajesPorTerminal");
    m_mensajesPorTerminal.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaMensajeTerminal(tomaFiltroTerminal()).toByteArray());
    };
    m_mensajesPorTerminal.alCrearCampos = [this](VelaClientDataSet &ds) {
        // The messages' lookup reads the catalogue whole; a pending filter waits for its own fetch.
        const QString pendiente = tomaFiltroTerminal();
        m_mensajes.conectar();
        m_filtroTerminal = pendiente;
        if (ds.findField(QStringLiteral("DM_MENSAJE")) == nullptr) {
            ds.createSimpleLookup(m_mensajes, QStringLiteral("DM_MENSAJE"), QStringLiteral("DM_CODIGO"));
        }
        termSinFechaNula(ds, "TM_NEXT");
        termSinFechaNula(ds, "TM_ULTIMA");
        if (Field *porHora = ds.findField(QStringLiteral("TM_NEXTXHR"))) {
            porHora->events().onGetText = [](const Field &f, bool) {
                return f.isNull()                           ? QString()
                       : f.asString() == QLatin1String("S") ? QString::fromUtf8("Sí")
                                                            : QStringLiteral("No");
            };
        }
        if (Field *hora = ds.findField(QStringLiteral("TM_NEXTHOR"))) {
            hora->events().onGetText = [](const Field &f, bool) {
                return f.isNull() ? QString() : textoHoraMensaje(f.asString());
            };
        }
    };
    m_mensajesPorTerminal.events().onNewRecord = [this](ClientDataSet &ds) {
        if (!m_terminalSeleccionada.trimmed().isEmpty()) {
            ds.field(QStringLiteral("TE_CODIGO")).setAsString(m_terminalSeleccionada);
        }
        ds.field(QStringLiteral("TM_NEXT")).setValue(OleVariant(DateTime::fromQDate(m_hoy())));
    };
    m_mensajesPorTerminal.events().beforePost = [](ClientDataSet &ds) {
        for (const auto &[campo, mensaje] : {std::pair{"TE_CODIGO", "Es necesario especificar una terminal"},
                                             std::pair{"DM_CODIGO", "Es necesario especificar un mensaje"}}) {
            Field &f = ds.field(QString::fromLatin1(campo));
            if (f.isNull() || f.asString().trimmed().isEmpty()) {
                ds.focusField(f);
                throw DataSetError(QString::fromLatin1(mensaje));
            }
        }
    };
    editaCon(m_mensajesPorTerminal, "EditMensajesPorTerminal");
    m_mensajesPorTerminal.alEnviarDatos = [this, grabaCon](VelaClientDataSet &ds) {
        grabaCon(ds, "DM_CODIGO", &APIClienteSistema::grabaMensajeTerminal, servidorSistema());
    };
    enviaAlBorrar(m_mensajesPorTerminal);

    nombra(m_listaGrupos, "cdsListaGrupos");
    m_listaGrupos.setLookupName(QStringLiteral("Lista de Grupos"));
    m_listaGrupos.setLookupKeyField(QStringLiteral("GP_CODIGO"));
    m_listaGrupos.setLookupDescriptionField(QStringLiteral("GP_DESCRIP"));
    m_listaGrupos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaListaGrupos(OleVariant(empresaAbierta())).toByteArray());
    };
    m_listaGrupos.events().beforePost = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(empresaAbierta());
        Field &codigo = ds.field(QStringLiteral("GP_CODIGO"));
        if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
            ds.focusField(codigo);
            throw DataSetError(QStringLiteral("El código no puede quedar vacío"));
        }
    };
    m_listaGrupos.events().beforeDelete = [this](ClientDataSet &ds) {
        if (servidorSistema().existeEmpleadoEnGrupo(ds.field(QStringLiteral("GP_CODIGO")).asString())) {
            throw DataSetError(
                QStringLiteral("No se puede eliminar el grupo ya que está relacionado a un(os) empleado(s)"));
        }
    };
    editaCon(m_listaGrupos, "EditSistListaGrupos");
    m_listaGrupos.alEnviarDatos = [this, grabaCon](VelaClientDataSet &ds) {
        grabaCon(ds, "GP_CODIGO", &APIClienteSistema::grabaSistListaGrupos, servidorSistema());
    };
    enviaAlBorrar(m_listaGrupos);

    nombra(m_termPorGrupo, "cdsTermPorGrupo");
    m_termPorGrupo.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaTermPorGrupo(m_grupoDeTerm).toByteArray());
    };
    m_termPorGrupo.alCrearCampos = [this](VelaClientDataSet &ds) {
        for (const auto &[campo, lookup] :
             {std::pair{"TE_CODIGO", &m_terminales}, std::pair{"GP_CODIGO", &m_listaGrupos}}) {
            if (Field *f = ds.findField(QString::fromLatin1(campo))) {
                f->events().onGetText = [fuente = lookup](const Field &c, bool) {
                    return c.isNull() ? QString() : descripcionOCodigo(*fuente, c.asString());
                };
            }
        }
    };
    m_termPorGrupo.alEnviarDatos = [this, grabaCon](VelaClientDataSet &ds) {
        grabaCon(ds, nullptr, &APIClienteSistema::grabaTermPorGrupo, servidorSistema());
    };
    enviaAlBorrar(m_termPorGrupo);

    nombra(m_bitacoraBio, "cdsBitacoraBio");
    m_bitacoraBio.alCrearCampos = [](VelaClientDataSet &ds) { termSinFechaNula(ds, "WS_FECHA"); };
    editaCon(m_bitacoraBio, "EditBitacoraRegBio");
}

QString DmSistema::descripcionOCodigo(VelaLookupDataSet &lookup, const QString &codigo)
{
    lookup.conectar();
    const QString descripcion = lookup.getDescripcion(codigo);
    return descripcion.isEmpty() ? codigo : descripcion;
}

void DmSistema::cargaListaTerminales(QStringList &lista)
{
    lista.clear();
    m_terminales.conectar();
    for (m_terminales.first(); !m_terminales.eof(); m_terminales.next()) {
        lista.append(m_terminales.field(QStringLiteral("TE_CODIGO")).asString() + QLatin1Char('=') +
                     m_terminales.field(QStringLiteral("TE_NOMBRE")).asString());
    }
    m_terminales.setFilter(QString());
    m_terminales.setFiltered(false);
}

bool DmSistema::dentroListaTerminales(const QString &grupo, const QString &terminal)
{
    // A line without "=" names no terminal, and neither does a code that is not a number.
    const qsizetype igual = terminal.indexOf(QLatin1Char('='));
    bool numero = false;
    const int codigo = igual < 0 ? 0 : terminal.left(igual).trimmed().toInt(&numero);
    return numero && m_termPorGrupo.locate(QStringLiteral("TE_CODIGO;GP_CODIGO"),
                                           QList<OleVariant>{OleVariant(codigo), OleVariant(grupo)});
}

void DmSistema::grabaListaTerminales(const QString &grupo, const QString &terminales,
                                     const QString &sinTerminales)
{
    servidorSistema().grabaListaTermPorGrupo(terminales, contexto().usuario ? contexto().usuario() : 0, grupo,
                                             sinTerminales);
}

void DmSistema::cargaBitacora(const VelaParams &parametros)
{
    m_bitacoraBio.setData(servidorSistema().consultaBitacoraBiometrica(parametros.varValues()).toByteArray());
}

} // namespace cardo
