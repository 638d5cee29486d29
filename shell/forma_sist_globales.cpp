/*
 * Docks the SistGlobales widget in a screen and wires it to the data modules and the session. The
 * constructor does all the wiring, mostly through callbacks that the widget can call later;
 * conectaDatos and refrescaDatos then only forward to it. The screen owns the two session servers
 * that the widget works on.
 */
#include "shell/forma_sist_globales.h"

#include "foundation/widgets/atrapa_error.h"
#include "recursos/widgets/emp_alta.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "settings/widgets/servidor_notificaciones_sesion.h"
#include "settings/widgets/servidor_seguridad_sesion.h"
#include "settings/widgets/sist_globales.h"
#include "shell/banda_valores_activos.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"

#include <QVBoxLayout>

namespace cardo {

FormaSistGlobales::FormaSistGlobales(DataModules &dm, std::function<VelaLookupDataSet *(int entidad)> lookup,
                                     std::function<void()> alCambiarBloqueo,
                                     std::function<void()> reconstruyeNavegacion, QWidget *parent)
    : BaseConsulta(parent)
{
    setObjectName(clase());
    DmCliente &cliente = dm.cliente();
    m_sistGlobales = new SistGlobales(
        dm.global(), [&cliente](int indice, int bit) { return cliente.derechos().tieneDerecho(indice, bit); },
        areaCliente());
    setWindowTitle(m_sistGlobales->windowTitle());
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sistGlobales);
    // Saved additional fields: the system module reads them again (the hire's defaults and the
    // navigation's captions come from it), the kept employee dialogs are built again over them,
    // the dictionary takes their captions and the navigation is rebuilt.
    DmDiccionario &diccionario = dm.diccionario();
    DmSistema &modelo = dm.dmSistema();
    // The callback runs long after this constructor has returned, so it holds the modules by
    // reference, which must outlive the screen, and its own copy of reconstruyeNavegacion. That
    // copy leaves the parameter usable for setAlCambiarNiveles below.
    m_sistGlobales->setDatosSistema(
        dm.sistema(), std::move(lookup), [&diccionario, &modelo, reconstruyeNavegacion] {
            atrapaError(QStringLiteral("Campos Adicionales"), [&modelo] { modelo.leeAdicionales(); });
            liberaFormasCamposAdicionales();
            diccionario.cambioGlobales();
            // Calling an empty std::function throws std::bad_function_call, so a screen built
            // without this callback skips the step.
            if (reconstruyeNavegacion) {
                reconstruyeNavegacion();
            }
        });
    m_sistGlobales->setAlCambiarNiveles(reconstruyeNavegacion);
    DmTablas &tablas = dm.tablas();
    m_sistGlobales->setBuscaTabla([&tablas](const QString &dataSet) { return tablas.lookup(dataSet); });
    // Read once, while the screen is built, like the company name below; the lists of roles are
    // fetched through callbacks whenever the widget asks.
    m_sistGlobales->setYearDefault(cliente.yearDefault());
    DmSistema &sistema = dm.dmSistema();
    m_notificaciones = std::make_unique<ServidorNotificacionesSesion>(
        cliente, [&sistema] { sistema.notifyDataChange({DmSistema::kEntidadTerminales}); });
    m_sistGlobales->setServidorNotificaciones(
        *m_notificaciones, {.listaRoles = [&sistema] { return sistema.listaRolesNotificacion(); },
                            .suscripciones = [&sistema] { return sistema.rolesNotificacion(); },
                            .graba =
                                [&sistema](const QStringList &lineas, const QList<bool> &activos) {
                                    sistema.descargaListaRolesNotificacionEmail(lineas, activos);
                                },
                            .empresa = cliente.getDatosEmpresaActiva().nombre});
    m_seguridad = std::make_unique<ServidorSeguridadSesion>(cliente);
    m_sistGlobales->setServidorSeguridad(*m_seguridad);
    DmGlobal &global = dm.global();
    m_sistGlobales->setProcesaDescripciones(
        [&global](const OleVariant &descripciones) { global.procesaDescripcionesGV(descripciones); });
    m_sistGlobales->setFuentesFechaLimite(BandaValoresActivos::fuentesFechaLimite(global, cliente),
                                          alCambiarBloqueo);
    m_sistGlobales->setAlCambiarBloqueo(alCambiarBloqueo);
    m_sistGlobales->setRolesSistema([&sistema] { return sistema.listaRoles(); });
}

// Members are destroyed before the QWidget base deletes its children. Without the explicit delete,
// m_sistGlobales, a child of the client area, would outlive m_notificaciones and m_seguridad,
// which it received by reference. Deleting a child also removes it from its parent, so it is not
// deleted twice.
FormaSistGlobales::~FormaSistGlobales()
{
    // The pages go before the session's notification values they work on.
    delete m_sistGlobales;
}

void FormaSistGlobales::conectaDatos()
{
    m_sistGlobales->conecta();
}

void FormaSistGlobales::refrescaDatos()
{
    m_sistGlobales->refresca();
}

} // namespace cardo
