// The scheduled report sendings: the tasks of the open company with their users and roles, the
// requests for an immediate sending, the sendings' log and their e-mails.

#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDate>
#include <QTime>

#include <initializer_list>
#include <tuple>

namespace cardo {

namespace {

int enviosEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// The moments of the tasks, requests and e-mails: the day with the month's name and a 12-hour
// time, empty for the zero date and while the value is edited.
void enviosMomentos(ClientDataSet &ds, std::initializer_list<const char *> campos)
{
    for (const char *campo : campos) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->events().onGetText = [](const Field &c, bool mostrar) {
                if (!mostrar || c.isNull() || c.asDateTime().toQDate() == QDate(1899, 12, 30)) {
                    return QString();
                }
                return formatDateTime(QStringLiteral("dd/mmmmm/yyyy hh:nn:ss AM/PM"), c.asDateTime());
            };
        }
    }
}

} // namespace

int DmSistema::tareaActual() const
{
    return enviosEntero(m_tareas, "CA_FOLIO");
}

void DmSistema::instalaEnvios()
{
    nombra(m_tareas, "cdsSistTareaCalendario");
    m_tareas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getTareaCalendario(contexto().empresa(),
                                           contexto().grupoActivo ? contexto().grupoActivo() : 0)
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CA_FOLIO"));
    };
    m_tareas.alCrearCampos = [this](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("CA_FREC")) != nullptr) {
            ds.listaFija(QStringLiteral("CA_FREC"), ListasFijas::lfEmailFrecuencia);
        }
        enviosMomentos(ds, {"CA_NX_FEC", "CA_ULT_FEC", "CA_FECHA"});
        if (ds.findField(QStringLiteral("CA_CAPTURA")) != nullptr) {
            ds.maskFecha(QStringLiteral("CA_CAPTURA"));
        }
        // Who changed the task and its company, by name.
        for (const auto &[nombre, llave, fuente] :
             {std::tuple{"US_DESCRIP", "CA_US_CHG", &cdsUsuariosLookup()},
              std::tuple{"CM_NOMBRE", "CM_CODIGO", &cdsEmpresas()}}) {
            if (ds.findField(QString::fromLatin1(nombre)) == nullptr &&
                ds.findField(QString::fromLatin1(llave)) != nullptr) {
                fuente->conectar();
                ds.createSimpleLookup(*fuente, QString::fromLatin1(nombre), QString::fromLatin1(llave));
            }
        }
    };
    m_tareas.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("CA_FREC")).setAsInteger(1);
        ds.field(QStringLiteral("CA_HORA"))
            .setAsString(QTime::currentTime().toString(QStringLiteral("HHmm")));
        ds.field(QStringLiteral("RU_VACIO")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("CA_FECHA")).setValue(OleVariant(DateTime::fromQDate(m_hoy())));
        ds.field(QStringLiteral("CA_RECUR")).setAsInteger(1);
        ds.field(QStringLiteral("CA_ACTIVO")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(empresaAbierta());
        // The server gives the task its number when it is saved.
        ds.field(QStringLiteral("CA_FOLIO")).setAsInteger(0);
    };
    // The saves send what is pending, without posting an edit in progress.
    m_tareas.alEnviarDatos = [this](VelaClientDataSet &ds) {
        if (ds.changeCount() > 0) {
            int errores = 0;
            ds.reconciliar(servidorSistema().grabaCalendario(ds.deltaNull(), errores));
        }
    };
    enviaAlBorrar(m_tareas);

    const auto miembros = [this](VelaClientDataSet &ds, const char *nombre, bool usuarios) {
        nombra(ds, nombre);
        ds.alAdquirirDatos = [this, usuarios](VelaClientDataSet &d) {
            const APIClienteSistema &s = servidorSistema();
            d.setData((usuarios ? s.getTareaUsuario(contexto().empresa(), tareaActual())
                                : s.getTareaRoles(contexto().empresa(), tareaActual()))
                          .toByteArray());
        };
        ds.alEnviarDatos = [this, usuarios](VelaClientDataSet &d) {
            if (d.changeCount() == 0) {
                return;
            }
            int errores = 0;
            const APIClienteSistema &s = servidorSistema();
            d.reconciliar(usuarios ? s.grabaTareaUsuario(d.deltaNull(), errores, tareaActual())
                                   : s.grabaTareaRoles(d.deltaNull(), errores, tareaActual()));
        };
    };
    miembros(m_tareaUsuarios, "cdsSistTareaUsuario", true);
    miembros(m_tareaRoles, "cdsSistTareaRoles", false);

    // Every task of the company by its number, for the names of the requests' tasks.
    nombra(m_tareasLookup, "cdsSistTareaCalendarioLookup");
    m_tareasLookup.setLookupName(QStringLiteral("Calendario Tareas"));
    m_tareasLookup.setLookupKeyField(QStringLiteral("CA_FOLIO"));
    m_tareasLookup.setLookupDescriptionField(QStringLiteral("CA_NOMBRE"));
    m_tareasLookup.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getTareaCalendario(contexto().empresa(), 1).toByteArray());
    };

    nombra(m_solicitudes, "cdsSistSolicitudEnvios");
    m_solicitudes.alCrearCampos = [this](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("CAL_ESTATUS")) != nullptr) {
            ds.listaFija(QStringLiteral("CAL_ESTATUS"), ListasFijas::lfSolicitudEnvios);
        }
        enviosMomentos(ds, {"CAL_INICIO", "CAL_FIN", "CAL_FECHA"});
        if (ds.findField(QStringLiteral("CA_NOMBRE")) == nullptr &&
            ds.findField(QStringLiteral("CA_FOLIO")) != nullptr) {
            m_tareasLookup.conectar();
            ds.createSimpleLookup(m_tareasLookup, QStringLiteral("CA_NOMBRE"), QStringLiteral("CA_FOLIO"));
        }
    };
    nombra(m_envioEmail, "cdsSistEnvioEmail");
    m_envioEmail.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getSistEnvioEmail(contexto().empresa()).toByteArray());
    };
    m_envioEmail.alCrearCampos = [](VelaClientDataSet &ds) {
        for (const auto &[campo, lista] : {std::pair{"EE_STATUS", ListasFijas::lfEVCorreoStatus},
                                           std::pair{"EE_SUBTYPE", ListasFijas::lfEmailType}}) {
            if (ds.findField(QString::fromLatin1(campo)) != nullptr) {
                ds.listaFija(QString::fromLatin1(campo), lista);
            }
        }
        enviosMomentos(ds, {"EE_FEC_IN", "EE_FEC_OUT"});
    };
    editaCon(m_envioEmail, "EditSistSolicitudReportes");
    nombra(m_bitacoraReportes, "cdsBitacoraReportes");
    m_bitacoraReportes.alCrearCampos = [](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("BI_TIPO")) != nullptr) {
            ds.listaFija(QStringLiteral("BI_TIPO"), ListasFijas::lfTipoBitacora);
        }
        if (ds.findField(QStringLiteral("BI_FECHA")) != nullptr) {
            ds.maskFecha(QStringLiteral("BI_FECHA"));
        }
    };
}

void DmSistema::descargaMiembros(VelaClientDataSet &ds, const char *codigo, const char *prefijo,
                                 const QStringList &lineas, const QList<bool> &activos)
{
    ds.conectar();
    const int vacio = m_tareas.field(QStringLiteral("RU_VACIO")).asString() == QLatin1String("S") ? 0 : 1;
    const int tarea = tareaActual();
    const int quien = usuarioPosicionado();
    while (!ds.isEmpty()) {
        ds.first();
        ds.deleteRecord();
    }
    const QString p = QString::fromLatin1(prefijo);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        ds.append();
        ds.field(QString::fromLatin1(codigo))
            .setAsString(lineas[i].section(QLatin1Char('='), 0, 0).trimmed());
        ds.field(QStringLiteral("CA_FOLIO")).setAsInteger(tarea);
        ds.field(p + QStringLiteral("_ACTIVO"))
            .setAsString(i < activos.size() && activos[i] ? QStringLiteral("S") : QStringLiteral("N"));
        ds.field(p + QStringLiteral("_VACIO")).setAsInteger(vacio);
        ds.field(p + QStringLiteral("_US_CHG")).setAsInteger(quien);
        ds.post();
    }
    ds.enviar();
}

void DmSistema::descargaListaUsuariosCalendario(const QStringList &lineas, const QList<bool> &activos)
{
    descargaMiembros(m_tareaUsuarios, "US_CODIGO", "RU", lineas, activos);
}

void DmSistema::descargaListaRolesCalendario(const QStringList &lineas, const QList<bool> &activos)
{
    descargaMiembros(m_tareaRoles, "RO_CODIGO", "RS", lineas, activos);
}

QString DmSistema::insertarSolicitudEnvio()
{
    QString mensaje;
    servidorSistema().agregarSolicitudEnvioProgramado(tareaActual(), enviosEntero(m_tareas, "CA_REPORT"),
                                                      QString(), mensaje);
    // The task names are read again at their next use.
    m_tareasLookup.setDataChange();
    return mensaje;
}

QString DmSistema::cancelarSolicitudEnvio()
{
    QString mensaje;
    servidorSistema().cancelarEnvio(enviosEntero(m_solicitudes, "CAL_FOLIO"), mensaje);
    return mensaje;
}

void DmSistema::refrescarSolicitudEnvios(const VelaParams &parametros)
{
    m_tareasLookup.conectar();
    m_solicitudes.setData(
        servidorSistema().getSolicitudEnvio(contexto().empresa(), parametros.varValues()).toByteArray());
}

void DmSistema::refrescarBitacoraReportes(const VelaParams &parametros)
{
    m_bitacoraReportes.setData(
        servidorSistema().getBitacoraReportes(contexto().empresa(), parametros.varValues()).toByteArray());
}

void DmSistema::refrescarBitacoraCorreos(const VelaParams &parametros)
{
    m_envioEmail.setData(
        servidorSistema().getBitacoraCorreos(contexto().empresa(), parametros.varValues()).toByteArray());
}

} // namespace cardo
