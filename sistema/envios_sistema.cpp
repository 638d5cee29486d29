// The scheduled report sendings: the tasks of the open company with their users and roles, the
// requests for an immediate sending, the sendings' log and their e-mails.

#include "foundation/date_format.h"
#include "foundation/error.h"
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

// Returns 0 for a missing or null field, so a data set without a task or request number gives 0 to
// the server calls that use it.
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
            // The handler changes the displayed text only; the value stays as it was. The date
            // compared, 30 December 1899, is day zero of these date values, which would otherwise
            // show as a real date.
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

// The number comes from the company's list or the administrator's, according to the flag that the
// two alModificar hooks set. The member lists and the requests for a sending go through here, so
// the flag must be right before any of them is used.
int DmSistema::tareaActual() const
{
    return enviosEntero(m_envioProgramadoXEmpresa ? m_enviosEmpresa : m_tareas, "CA_FOLIO");
}

// Gives the data sets of the sendings their names and hooks; no data is read here. The hooks run
// later and ask contexto() at that moment, so they follow the company and group then in force.
// Some hooks are copied from one data set to another, so the source must be assigned first.
void DmSistema::instalaEnvios()
{
    nombra(m_tareas, "cdsSistTareaCalendario");
    m_tareas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // Without a grupoActivo function the group sent is 0. The same rule applies to the
        // company's list below.
        ds.setData(servidorSistema()
                       .getTareaCalendario(contexto().empresa(),
                                           contexto().grupoActivo ? contexto().grupoActivo() : 0)
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CA_FOLIO"));
    };
    // Shared by both task lists. Each field is looked for before it is dressed, so an answer
    // without some of these columns still opens.
    const auto camposTareas = [this](VelaClientDataSet &ds) {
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
            // The lookup field is added only if the data does not bring it already and its key
            // column is present. The source is connected first, so the names are there to be
            // found.
            if (ds.findField(QString::fromLatin1(nombre)) == nullptr &&
                ds.findField(QString::fromLatin1(llave)) != nullptr) {
                fuente->conectar();
                ds.createSimpleLookup(*fuente, QString::fromLatin1(nombre), QString::fromLatin1(llave));
            }
        }
    };
    m_tareas.alCrearCampos = camposTareas;
    // Starting values of a new task, which the company's list also takes. The hour is stored as
    // four digits, so 14:05 becomes "1405".
    m_tareas.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("CA_FREC")).setAsInteger(1);
        ds.field(QStringLiteral("CA_HORA")).setAsString(ahora().time().toString(QStringLiteral("HHmm")));
        // descargaMiembros reads this flag later: "S" gives its rows 0 in the _VACIO field, and
        // another value gives 1.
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
        // With no changes the server is not called. What the server answers is reconciled with the
        // data set, so rejected rows are dealt with there.
        if (ds.changeCount() > 0) {
            int errores = 0;
            ds.reconciliar(servidorSistema().grabaCalendario(ds.deltaNull(), errores));
        }
    };
    enviaAlBorrar(m_tareas);
    // Editing a sending opens its wizard on the administrator's list.
    m_tareas.alModificar = [this](VelaClientDataSet &) {
        // The flag is set before the wizard opens, because tareaActual must already answer from
        // this list while the wizard works.
        m_envioProgramadoXEmpresa = false;
        if (contexto().abreEdicion) {
            contexto().abreEdicion(QStringLiteral("WizSistCalendarioReportes"));
        }
        // The company's list can show the same task, so it is read again if it is open; a closed
        // one is left closed.
        if (m_enviosEmpresa.isActive()) {
            m_enviosEmpresa.refrescar();
        }
    };

    nombra(m_enviosEmpresa, "cdsEnviosProgramadosEmpresa");
    m_enviosEmpresa.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getTareaCalendarioEmpresa(contexto().empresa(),
                                                  contexto().grupoActivo ? contexto().grupoActivo() : 0)
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CA_FOLIO"));
    };
    m_enviosEmpresa.alCrearCampos = camposTareas;
    // Both copies take the handlers as they are at this moment. Assigning a new one to m_tareas
    // further down would not reach m_enviosEmpresa. The copied hooks work on the data set they
    // receive, so they serve both lists.
    m_enviosEmpresa.events().onNewRecord = m_tareas.events().onNewRecord;
    m_enviosEmpresa.alEnviarDatos = m_tareas.alEnviarDatos;
    enviaAlBorrar(m_enviosEmpresa);
    m_enviosEmpresa.alModificar = [this](VelaClientDataSet &) {
        m_envioProgramadoXEmpresa = true;
        if (contexto().abreEdicion) {
            contexto().abreEdicion(QStringLiteral("WizSistCalendarioReportes"));
        }
    };

    nombra(m_suscripCalendario, "cdsSuscripCalendarioReportes");
    m_suscripCalendario.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        bool ok = false;
        // The report code is kept as text. " 12 " gives 12, while an empty or non-numeric text
        // asks the server for report 0.
        const int reporte = codigoReporte.trimmed().toInt(&ok);
        ds.setData(servidorSistema()
                       .getSuscripcionesCalendarioReportes(contexto().empresa(), ok ? reporte : 0)
                       .toByteArray());
    };
    m_suscripCalendario.alCrearCampos = [](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("CA_FREC")) != nullptr) {
            ds.listaFija(QStringLiteral("CA_FREC"), ListasFijas::lfEmailFrecuencia);
        }
    };
    nombra(m_suscripUsuarioCalendario, "cdsSuscripUsuarioCalendario");
    // Reads the subscriptions of the user on whom the users list is positioned, so that list has
    // to be on the right row before this one is loaded.
    m_suscripUsuarioCalendario.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getUsuarioSuscripCalendarioReporte(contexto().empresa(), usuarioPosicionado())
                       .toByteArray());
    };
    m_suscripUsuarioCalendario.alCrearCampos = m_suscripCalendario.alCrearCampos;

    // Installs the same read and save on the members of a task, users or roles. The usuarios flag
    // is captured by value because the hooks outlive this call. The task is asked for each time
    // they run, so after a change of task the data set must be refreshed before it is edited.
    const auto miembros = [this](VelaClientDataSet &ds, const char *nombre, bool usuarios) {
        nombra(ds, nombre);
        ds.alAdquirirDatos = [this, usuarios](VelaClientDataSet &d) {
            const APIClienteSistema &s = servidorSistema();
            d.setData((usuarios ? s.getTareaUsuario(contexto().empresa(), tareaActual())
                                : s.getTareaRoles(contexto().empresa(), tareaActual()))
                          .toByteArray());
        };
        ds.alEnviarDatos = [this, usuarios](VelaClientDataSet &d) {
            // Saving unchanged members does not reach the server, which lets descargaMiembros call
            // enviar without checking first.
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
        // The second argument is fixed here, whereas m_tareas passes the active group, so this
        // list does not vary with the group.
        ds.setData(servidorSistema().getTareaCalendario(contexto().empresa(), 1).toByteArray());
    };

    nombra(m_solicitudes, "cdsSistSolicitudEnvios");
    // No read hook is installed for the requests: their rows come from refrescarSolicitudEnvios,
    // which needs the parameters of the query. The report log works the same way.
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
        // Pairs each coded column with the fixed list that gives its texts; a column absent from
        // the data is skipped.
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

// Brings the stored members of the current task into line with the listed ones, then sends all the
// changes at once. lineas and activos run in parallel: activos[i] tells whether the member in
// lineas[i] is ticked. prefijo forms the field names, so "RU" gives RU_ACTIVO, RU_VACIO and
// RU_US_CHG.
void DmSistema::descargaMiembros(VelaClientDataSet &ds, const char *codigo, const char *prefijo,
                                 const QStringList &lineas, const QList<bool> &activos)
{
    // Read first, so that the comparison is made with the rows of the task now current and not
    // with those of one opened earlier.
    ds.refrescar();
    VelaClientDataSet &tarea = tareaEnCurso();
    // RU_VACIO belongs to the task, and it is used for the roles too, whatever the prefix.
    const int vacio = tarea.field(QStringLiteral("RU_VACIO")).asString() == QLatin1String("S") ? 0 : 1;
    const int folio = tareaActual();
    // The change is the session's user's, whoever the users list is positioned on.
    const int quien = contexto().usuario ? contexto().usuario() : 0;
    const QString campo = QString::fromLatin1(codigo);
    const QString p = QString::fromLatin1(prefijo);
    // Each listed member gets its row; the rows of members that the list did not show (an
    // inactive user while only the active ones were listed) stay as they are.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        // The key is the text before the first equals sign, trimmed: "12 = Ventas (VTA)" gives
        // "12". It has to match the format that cargaListaUsuariosCalendario writes.
        const QString clave = lineas[i].section(QLatin1Char('='), 0, 0).trimmed();
        // A line without a matching entry in activos counts as not ticked.
        const QString activo = i < activos.size() && activos[i] ? QStringLiteral("S") : QStringLiteral("N");
        bool hay = false;
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.field(campo).asString().trimmed() == clave) {
                hay = true;
                // Leaving the loop here keeps the data set on the row found, which is the one that
                // the edit below changes.
                break;
            }
        }
        if (hay) {
            // A row already in the wanted state is not touched, so it keeps the user of its last
            // change and adds nothing to the send.
            if (ds.field(p + QStringLiteral("_ACTIVO")).asString() == activo) {
                continue;
            }
            ds.edit();
        } else {
            // A member without a row gets one even when it is not ticked, with "N" in its active
            // field. A key repeated in the list finds the row added the first time, so it makes no
            // second one.
            ds.append();
            ds.field(campo).setAsString(clave);
            ds.field(QStringLiteral("CA_FOLIO")).setAsInteger(folio);
        }
        ds.field(p + QStringLiteral("_ACTIVO")).setAsString(activo);
        ds.field(p + QStringLiteral("_VACIO")).setAsInteger(vacio);
        ds.field(p + QStringLiteral("_US_CHG")).setAsInteger(quien);
        ds.post();
    }
    ds.enviar();
}

// US_CODIGO is the key of these rows, and it is compared as text with the key cut from the line.
void DmSistema::descargaListaUsuariosCalendario(const QStringList &lineas, const QList<bool> &activos)
{
    descargaMiembros(m_tareaUsuarios, "US_CODIGO", "RU", lineas, activos);
}

void DmSistema::descargaListaRolesCalendario(const QStringList &lineas, const QList<bool> &activos)
{
    descargaMiembros(m_tareaRoles, "RO_CODIGO", "RS", lineas, activos);
}

// Asks the server to send the current task now and returns the message it leaves, empty if it
// leaves none. The list of requests is not read again here; refrescarSolicitudEnvios does that.
QString DmSistema::insertarSolicitudEnvio()
{
    QString mensaje;
    VelaClientDataSet &tarea = tareaEnCurso();
    servidorSistema().agregarSolicitudEnvioProgramado(tareaActual(), enviosEntero(tarea, "CA_REPORT"),
                                                      tarea.field(QStringLiteral("CA_NOMBRE")).asString(),
                                                      mensaje);
    // The task names are read again at their next use.
    m_tareasLookup.setDataChange();
    return mensaje;
}

// Acts on the row where the list of requests is positioned. The row keeps its old status on screen
// until the list is read again.
QString DmSistema::cancelarSolicitudEnvio()
{
    QString mensaje;
    servidorSistema().cancelarEnvio(enviosEntero(m_solicitudes, "CAL_FOLIO"), mensaje);
    return mensaje;
}

void DmSistema::refrescarSolicitudEnvios(const VelaParams &parametros)
{
    // The field hook connects the task names only when it has to create the lookup field.
    // Connecting them here as well covers the other case, such as names marked as changed by
    // insertarSolicitudEnvio.
    m_tareasLookup.conectar();
    m_solicitudes.setData(
        servidorSistema().getSolicitudEnvio(contexto().empresa(), parametros.varValues()).toByteArray());
}

void DmSistema::refrescarBitacoraReportes(const VelaParams &parametros)
{
    m_bitacoraReportes.setData(
        servidorSistema().getBitacoraReportes(contexto().empresa(), parametros.varValues()).toByteArray());
}

// Fills the same data set that m_envioEmail loads through its own hook. That hook takes no
// parameters, so loading through it replaces these results with the company's general list.
void DmSistema::refrescarBitacoraCorreos(const VelaParams &parametros)
{
    m_envioEmail.setData(
        servidorSistema().getBitacoraCorreos(contexto().empresa(), parametros.varValues()).toByteArray());
}

// Turns an Error into a false result with its message in error; exceptions of other types still
// reach the caller. On success error is cleared, so an old message does not remain. The data the
// server returns is not used.
bool DmSistema::agregarTareaCalendarioReportes(const VelaParams &parametros, QString &error)
{
    try {
        OleVariant datos;
        servidorSistema().grabaTareaCalendario(contexto().empresa(), parametros.varValues(), datos);
    } catch (const Error &e) {
        error = e.message();
        return false;
    }
    error.clear();
    return true;
}

// Returns the count that the server leaves in quedan, which starts at 0. A failure of the call is
// not caught here.
int DmSistema::eliminarUsuariosRolesCalendario(int tipo, int folio, int usuario, const QString &rol)
{
    int quedan = 0;
    servidorSistema().borrarUsuarioRolCalendario(contexto().empresa(), folio, usuario, rol, tipo, quedan);
    return quedan;
}

// Builds one line per user, such as "12 = Ventas (VTA)". The code goes first and is trimmed
// because descargaMiembros takes it back from the line when the list is saved.
QStringList DmSistema::cargaListaUsuariosCalendario(bool soloActivos)
{
    VelaLookupDataSet &usuarios = cdsUsuarios();
    usuarios.conectar();
    QStringList lineas;
    for (usuarios.first(); !usuarios.eof(); usuarios.next()) {
        const Field *activo = usuarios.findField(QStringLiteral("US_ACTIVO"));
        // A user is left out only when asked for active ones and the field says "N". With another
        // value, or without the field, the user is listed.
        if (soloActivos && activo != nullptr && activo->asString() == QLatin1String("N")) {
            continue;
        }
        lineas << usuarios.field(QStringLiteral("US_CODIGO")).asString().trimmed() + QStringLiteral(" = ") +
                      usuarios.field(QStringLiteral("US_NOMBRE")).asString() + QStringLiteral(" (") +
                      usuarios.field(QStringLiteral("US_CORTO")).asString().trimmed() + QLatin1Char(')');
    }
    return lineas;
}

QStringList DmSistema::cargaListaRoles()
{
    return listaRolesNotificacion();
}

} // namespace cardo
