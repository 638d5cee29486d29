/*
 * Builds a screen with the company's header and a grid of buttons, and runs the page behind a
 * pressed button. Pages are kept as factories in m_paginas: pulsa creates one, has abreGlobal
 * check the right and show it modally, destroys it and then reacts to a save. The constructor
 * registers the pages that need nothing beyond the settings module and the rights function; the
 * setters register the rest and so enable their buttons. The additional fields run from a function
 * of their own. Objects taken by reference must outlive the screen.
 */
#include "settings/widgets/sist_globales.h"

#include "foundation/widgets/vela_dialogo.h"
#include "session/derechos_acceso.h"
#include "settings/datos_sistema.h"
#include "settings/dm_base_global.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/campos_cfg.h"
#include "settings/widgets/global_dispositivos.h"
#include "settings/widgets/global_mis_datos.h"
#include "settings/widgets/global_asistencia.h"
#include "settings/widgets/global_bitacora.h"
#include "settings/widgets/global_bloqueo.h"
#include "settings/widgets/global_cafeteria.h"
#include "settings/widgets/global_capacitacion.h"
#include "settings/widgets/global_empleados.h"
#include "settings/widgets/global_enrolamiento_usuarios.h"
#include "settings/widgets/global_identificacion.h"
#include "settings/widgets/global_imss.h"
#include "settings/widgets/global_niveles.h"
#include "settings/widgets/global_nomina.h"
#include "settings/widgets/global_notificacion_advertencia.h"
#include "settings/widgets/global_recursos.h"
#include "settings/widgets/global_reportes_via_email.h"
#include "settings/widgets/global_seguridad.h"
#include "settings/widgets/global_supervisores.h"
#include "settings/widgets/global_timbrado.h"
#include "settings/widgets/global_variables.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kSistGlobalesCaption = "Globales de Empresa";
static const char *const kSistGlobalesSinDerechos = "No tiene derechos para consultar estos globales";
// The additional fields have no BaseGlobal page whose indexDerechos could be asked, so their right
// is named here.
static constexpr int kSistGlobalesDerechoCampos = 490;
static const char *const kSistGlobalesErrorCampos = "Error Al Leer Valores Globales";

struct SistGlobalesBotonTexto
{
    const char *caption;
    const char *hint; // the caption when null
};

// Rows are matched to Boton by position alone, so a new button needs its row at the same place in
// both. A row too many does not compile, but a missing one does and gives a button without text.
static const SistGlobalesBotonTexto kSistGlobalesBotones[SistGlobales::kNumBotones] = {
    {"Identificación", nullptr},
    {"Áreas", nullptr},
    {"Campos Adicionales", nullptr},
    {"Recursos Humanos", nullptr},
    {"Nómina", nullptr},
    {"Asistencia", nullptr},
    {"IMSS/INFONAVIT", nullptr},
    {"Capacitación", nullptr},
    {"Variables Globales", nullptr},
    {"Empleados", nullptr},
    {"Cafetería", nullptr},
    {"Supervisores", nullptr},
    {"Reportes Email", nullptr},
    {"Seguridad", nullptr},
    {"Bitácora", nullptr},
    {"Bloqueo de Asistencia", nullptr},
    {"Acceso a Sistema", nullptr},
    {"Lista de Dispositivos", nullptr},
    {"Var Eridu", nullptr},
    {"Timbrado de Nómina", "Global de timbrado de nómina"},
    {"Notificaciones", "Notificaciones y servicio de correos"},
};

// Makes the factory for a page that needs no more than the two common arguments. The settings
// module is held by reference and the rights function is copied, so the factory can be called long
// after this function has returned.
template <class Pagina>
static SistGlobales::CreaPagina sistGlobalesCrea(DmBaseGlobal &global,
                                                 const BaseGlobal::TieneDerecho &derecho)
{
    return [&global, derecho] { return std::make_unique<Pagina>(global, derecho); };
}

// The rights function is moved into the member, so the body has to read m_tieneDerecho and not the
// emptied parameter.
SistGlobales::SistGlobales(DmBaseGlobal &global, BaseGlobal::TieneDerecho tieneDerecho, QWidget *parent)
    : QWidget(parent)
    , m_global(global)
    , m_tieneDerecho(std::move(tieneDerecho))
{
    setObjectName(QStringLiteral("SistGlobales"));
    setWindowTitle(QString::fromUtf8(kSistGlobalesCaption));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto *encabezado = new QFrame(this);
    encabezado->setObjectName(QStringLiteral("Encabezado"));
    encabezado->setFrameShape(QFrame::StyledPanel);
    auto *rejilla = new QGridLayout(encabezado);
    // Adds one header row, label in column 0 and box in column 1. The label and the box get the
    // event filter too, because a double click on a child goes to that child first and not to the
    // header.
    const auto caja = [this, encabezado, rejilla](int fila, const char *caption, const char *nombre) {
        auto *etiqueta = new QLabel(QString::fromUtf8(caption), encabezado);
        auto *texto = new VelaTextBox(encabezado);
        texto->setObjectName(QString::fromLatin1(nombre));
        texto->setMinimumWidth(360);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(texto, fila, 1);
        etiqueta->installEventFilter(this);
        texto->installEventFilter(this);
        return texto;
    };
    m_razonSocial = caja(0, "Razón Social:", "RazonSocial");
    m_rfc = caja(1, "R.F.C.:", "RFC");
    m_infonavit = caja(2, "# INFONAVIT:", "Infonavit");
    rejilla->setColumnStretch(2, 1);
    encabezado->installEventFilter(this);
    raiz->addWidget(encabezado);

    // The bar sits 15 pixels from the left edge and 15 below the header.
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("BarraBotones"));
    auto *botones = new QGridLayout(barra);
    botones->setContentsMargins(15, 15, 15, 15);
    botones->setSpacing(8);
    constexpr int kColumnas = 7;
    // Buttons fill rows of seven: number 15, the attendance lock, goes to row 15 / 7 = 2 and
    // column 15 % 7 = 1. The 21 buttons make three full rows.
    for (int i = 0; i < kNumBotones; ++i) {
        const SistGlobalesBotonTexto &t = kSistGlobalesBotones[i];
        auto *b = new QPushButton(QString::fromUtf8(t.caption), barra);
        b->setObjectName(QStringLiteral("Boton%1").arg(i));
        b->setToolTip(QString::fromUtf8(t.hint != nullptr ? t.hint : t.caption));
        b->setMinimumSize(120, 56);
        // A button starts disabled and is enabled when setPagina or setCamposAdicionales gives it
        // something to run.
        b->setEnabled(false);
        botones->addWidget(b, i / kColumnas, i % kColumnas);
        // The index is captured by value, since the loop variable is gone when the click arrives.
        connect(b, &QPushButton::clicked, this, [this, i] { pulsa(Boton(i)); });
        m_botones[i] = b;
    }
    // The empty column after the last button takes the spare width, so the buttons stay together
    // at the left.
    botones->setColumnStretch(kColumnas, 1);
    barra->installEventFilter(this);
    raiz->addWidget(barra);
    raiz->addStretch(1);

    // These calls must follow the loop above, because setPagina writes to the button as well as to
    // the factory.
    setPagina(bIdentificacion, sistGlobalesCrea<GlobalIdentificacion>(m_global, m_tieneDerecho));
    setPagina(bAreas, sistGlobalesCrea<GlobalNiveles>(m_global, m_tieneDerecho));
    setPagina(bRecursosHumanos, sistGlobalesCrea<GlobalRecursos>(m_global, m_tieneDerecho));
    setPagina(bAsistencia, sistGlobalesCrea<GlobalAsistencia>(m_global, m_tieneDerecho));
    setPagina(bImss, sistGlobalesCrea<GlobalImss>(m_global, m_tieneDerecho));
    setPagina(bCapacitacion, sistGlobalesCrea<GlobalCapacitacion>(m_global, m_tieneDerecho));
    setPagina(bEmpleados, sistGlobalesCrea<GlobalEmpleados>(m_global, m_tieneDerecho));
    setPagina(bSupervisores, sistGlobalesCrea<GlobalSupervisores>(m_global, m_tieneDerecho));
    setPagina(bReportesEmail, sistGlobalesCrea<GlobalReportesViaEmail>(m_global, m_tieneDerecho));
    setPagina(bBitacora, sistGlobalesCrea<GlobalBitacora>(m_global, m_tieneDerecho));
    setPagina(bCafeteria, sistGlobalesCrea<GlobalCafeteria>(m_global, m_tieneDerecho));
    setPagina(bTimbrado, sistGlobalesCrea<GlobalTimbrado>(m_global, m_tieneDerecho));
}

// Replaces the factory registered before, if there was one. An empty function takes the page away
// and disables its button again.
void SistGlobales::setPagina(Boton boton, CreaPagina crea)
{
    m_paginas[boton] = std::move(crea);
    m_botones[boton]->setEnabled(bool(m_paginas[boton]));
}

// The year is fixed in the factory, so a new default year needs another call and then applies from
// the next opening of the page.
void SistGlobales::setYearDefault(int yearDefault)
{
    setPagina(bNomina, [this, yearDefault] {
        return std::make_unique<GlobalNomina>(m_global, m_tieneDerecho, yearDefault);
    });
}

void SistGlobales::setProcesaDescripciones(std::function<void(const OleVariant &)> procesa)
{
    setPagina(bVariablesGlobales, [this, procesa = std::move(procesa)] {
        return std::make_unique<GlobalVariables>(m_global, m_tieneDerecho, procesa);
    });
}

// alCambiarFecha is handed to the page itself. It is separate from the function of
// setAlCambiarBloqueo, which pulsa runs once the page has closed with a save.
void SistGlobales::setFuentesFechaLimite(EditFechaLimite::Fuentes fuentes,
                                         std::function<void()> alCambiarFecha)
{
    setPagina(bBloqueoAsistencia,
              [this, fuentes = std::move(fuentes), alCambiarFecha = std::move(alCambiarFecha)] {
                  auto pagina = std::make_unique<GlobalBloqueo>(m_global, m_tieneDerecho, fuentes);
                  pagina->setAlCambiarFechaLimite(alCambiarFecha);
                  return pagina;
              });
}

void SistGlobales::setRolesSistema(std::function<QList<QPair<QString, QString>>()> roles)
{
    setPagina(bAccesoSistema, [this, roles = std::move(roles)] {
        return std::make_unique<GlobalEnrolamientoUsuarios>(m_global, m_tieneDerecho, roles);
    });
}

void SistGlobales::setServidorSeguridad(ServidorSeguridad &servidor)
{
    setPagina(bSeguridad, [this, &servidor] {
        return std::make_unique<GlobalSeguridad>(m_global, m_tieneDerecho, servidor);
    });
}

// The role sources are passed on only when they can list roles; otherwise the page is left without
// them. The server is held by reference and used each time the page is created.
void SistGlobales::setServidorNotificaciones(ServidorNotificaciones &servidor,
                                             SistSuscripcionRolesNotificacion::Fuentes roles)
{
    setPagina(bNotificaciones, [this, &servidor, roles = std::move(roles)] {
        auto pagina = std::make_unique<GlobalNotificacionAdvertencia>(m_global, m_tieneDerecho, servidor);
        if (roles.listaRoles) {
            pagina->setFuentesRoles(roles);
        }
        return pagina;
    });
}

// This button has no entry in m_paginas, so its enabled state follows the function kept here.
void SistGlobales::setCamposAdicionales(std::function<void()> configura)
{
    m_camposAdicionales = std::move(configura);
    m_botones[bCamposAdicionales]->setEnabled(bool(m_camposAdicionales));
}

// Registers two ordinary pages and the additional fields, whose function loads the definitions
// anew on each press. A later call to setCamposAdicionales replaces that function.
void SistGlobales::setDatosSistema(DatosSistema &sistema, CampoEdit::EntidadLookup entidad,
                                   std::function<void()> alCambiarCampos)
{
    setPagina(bListaDispositivos, [this, &sistema] {
        return std::make_unique<GlobalDispositivos>(m_global, m_tieneDerecho, sistema);
    });
    setPagina(bVarEridu, [this, &sistema] {
        return std::make_unique<GlobalMisDatos>(m_global, m_tieneDerecho, sistema);
    });
    setCamposAdicionales([this, &sistema, entidad = std::move(entidad),
                          alCambiar = std::move(alCambiarCampos)] {
        ListaCampos campos;
        ListaClasificaciones clasificaciones;
        // Active group 1 counts as the administrator. Without a grupoActivo function the user is
        // treated as any other, and the empty function is not called.
        const bool administrador = sistema.contexto().grupoActivo && sistema.contexto().grupoActivo() == 1;
        try {
            // For other users this connection has to be made before the definitions are loaded.
            if (!administrador) {
                sistema.conectaGrupoAdAdmin();
            }
            sistema.cargaCamposAdicionales(campos, clasificaciones, false);
        } catch (const std::exception &error) {
            // After a failed load the configuration dialog is not opened, so nobody edits
            // half-loaded lists.
            dialogoExcepcion(windowTitle(), QString::fromUtf8(kSistGlobalesErrorCampos), error, 0);
            return;
        }
        // The dialog call stands first in the condition, so it is shown even when no alCambiar was
        // given.
        if (configuraCamposAdicionales(sistema, campos, clasificaciones, m_tieneDerecho, entidad) &&
            alCambiar) {
            alCambiar();
        }
        // The groups are refreshed whether or not the dialog saved. A failure is shown to the
        // user, but alCambiar has already run by then.
        if (!administrador) {
            try {
                sistema.cdsGruposAdic().refrescar();
            } catch (const std::exception &error) {
                dialogoExcepcion(windowTitle(), QString::fromUtf8(kSistGlobalesErrorCampos), error, 0);
            }
        }
    });
}

// The constructor leaves the boxes without values, so the owner calls this once the company's
// settings can be read. It is also called after a save of the identification page.
void SistGlobales::conecta()
{
    m_razonSocial->setValue(m_global.getGlobalString(1));
    m_rfc->setValue(m_global.getGlobalString(8));
    m_infonavit->setValue(m_global.getGlobalString(9));
}

int SistGlobales::abreGlobal(BaseGlobal &pagina)
{
    // A missing rights function refuses just as a missing right does. The answer is then
    // kCancelado, which pulsa handles like a page closed without saving.
    if (!m_tieneDerecho || !m_tieneDerecho(pagina.indexDerechos(), 1)) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSistGlobalesSinDerechos), 0);
        return BaseGlobal::kCancelado;
    }
    ejecutaModal(pagina);
    return pagina.lastAction();
}

void SistGlobales::pulsa(Boton b)
{
    // Has to come before the test of m_paginas, where this button has no factory and the press
    // would end without effect.
    if (b == bCamposAdicionales) {
        camposAdicionales();
        return;
    }
    // A disabled button sends no click, but pulsa is public and double clicks call it directly, so
    // an absent page is still possible here.
    if (!m_paginas[b]) {
        return;
    }
    // The result is kept outside the block so that the page is already destroyed when the header
    // is reloaded or an outside function runs.
    int resultado = 0;
    {
        const std::unique_ptr<BaseGlobal> pagina = m_paginas[b]();
        // The lookup function is given at each opening and not stored in the factories, so
        // setBuscaTabla may be called after the pages were registered.
        pagina->setBuscaTabla(m_buscaTabla);
        resultado = abreGlobal(*pagina);
    }
    if (resultado != BaseGlobal::kGuardado) {
        return;
    }
    // Only a saved page gets this far. The company's name or numbers may have changed, so the
    // header is read again; the other two cases tell the program, if it asked to be told.
    if (b == bIdentificacion) {
        conecta();
    } else if (b == bAreas && m_alCambiarNiveles) {
        m_alCambiarNiveles();
    } else if (b == bBloqueoAsistencia && m_alCambiarBloqueo) {
        m_alCambiarBloqueo();
    }
}

// The right is checked before the function runs, so the function handed in does not have to check
// whether the user may view the fields.
void SistGlobales::camposAdicionales()
{
    if (!m_tieneDerecho || !m_tieneDerecho(kSistGlobalesDerechoCampos, kBitConsulta)) {
        dialogoInformacion(windowTitle(), QString::fromUtf8(kSistGlobalesSinDerechos), 0);
        return;
    }
    if (m_camposAdicionales) {
        m_camposAdicionales();
    }
}

bool SistGlobales::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the header or the bar opens the identification page.
    if (event->type() == QEvent::MouseButtonDblClick) {
        pulsa(bIdentificacion);
        // Ends the event here; passed on, it could reach the screen's own double-click handler and
        // open the page a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Covers the empty area of the screen, where no filtered child receives the double click.
void SistGlobales::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    pulsa(bIdentificacion);
}

} // namespace cardo
