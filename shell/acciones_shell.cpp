/*
 * Turns the rows of the action table into QActions and keeps their state in step with the user's
 * rights, the open company and the targets that exist. The constructor builds one Entrada per row;
 * later passes change its enabled value and leave it to aplica to combine that with disponible and
 * write the result to the QAction. The rights passes run when their caller asks, while actualiza
 * overwrites the value of the rows that have an update handler. A trigger ends in ejecuta, which
 * refreshes such a row, checks it again and then opens its screen, wizard or command. The
 * registered wizards are shared by all instances.
 */
#include "shell/acciones_shell.h"

#include "session/derechos_acceso.h"
#include "shell/forma_consulta.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <exception>

namespace cardo {

const QString AccionesShell::kHintSinImplementar = QStringLiteral("Esta opción no ha sido implementada");

namespace {

QHash<QString, AccionesShell::Wizard> &accionesShellWizards()
{
    // Built on the first call, so wizards can be registered from static initializers or before an
    // AccionesShell exists.
    static QHash<QString, AccionesShell::Wizard> wizards;
    return wizards;
}

// The clean-up actions that the follow-up pass enables with their consult right and an open company.
const char *const kAccionesShellSistema[] = {
    "_Sist_BorrarBajas",
    "_Sist_BorrarNominas",
    "_Sist_BorrarTimbradoNominas",
    "_Sist_Borrar_Tarjetas",
    "_Sist_Borrar_POLL",
    "_Sist_Borrar_Bitacora",
    "_Sist_Borrar_Herramientas",
    "_Sist_Actualizar_NumeroTarjeta",
    "_Sis_Actualizar_NumeroGafete",
};

} // namespace

AccionesShell::AccionesShell(DestinosAccionesShell destinos, QWidget *ventana)
    : QObject(ventana)
    , m_destinos(std::move(destinos))
    , m_ventana(ventana)
{
    const std::vector<AccionShellInfo> &tabla = accionesShellTabla();
    m_entradas.reserve(tabla.size());
    for (const AccionShellInfo &info : tabla) {
        Entrada e;
        // Points into the table rather than copying the row, so the table must stay unchanged
        // while this object lives.
        e.info = &info;
        e.hint = QString::fromUtf8(info.hint);
        if (info.destino == DestinoAccion::Forma) {
            e.forma = formaConsultaPorNombre(QString::fromLatin1(info.objetivo));
        }
        e.accion = new QAction(QString::fromUtf8(info.caption), ventana);
        e.accion->setObjectName(QString::fromLatin1(info.nombre));
        e.accion->setProperty("categoria", QString::fromLatin1(info.categoria));
        if (info.shortcut[0] != '\0') {
            e.accion->setShortcut(QKeySequence::fromString(QString::fromLatin1(info.shortcut)));
        }
        if (info.ocultaInicio) {
            e.accion->setVisible(false);
        }
        // An action that sits in no menu or bar still needs a widget for its shortcut to work;
        // adding it to the window gives it one.
        if (ventana) {
            ventana->addAction(e.accion);
        }
        // The size before the push_back is the position the entry is about to take: the first row
        // gets 0, the second 1.
        m_indice.insert(e.accion->objectName(), m_entradas.size());
        m_acciones.push_back(e.accion);
        m_entradas.push_back(std::move(e));
    }
    // Connected in a second loop, once the vector is complete. The lambda keeps the index and
    // looks the entry up when triggered, so it doesn't depend on where the entry lay during
    // construction.
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        connect(m_entradas[i].accion, &QAction::triggered, this, [this, i] { ejecuta(m_entradas[i]); });
        aplica(m_entradas[i]);
    }
}

AccionesShell::~AccionesShell() = default;

void AccionesShell::registraWizard(const QString &proceso, Wizard muestra)
{
    // A second registration for the same process replaces the first. Actions that exist already
    // don't change their look here; they do at the next pass that reaches aplica.
    accionesShellWizards().insert(proceso, std::move(muestra));
}

void AccionesShell::olvidaWizards()
{
    accionesShellWizards().clear();
}

// Null for an unknown name. The pointer stays good because m_entradas gets no new elements after
// the constructor.
AccionesShell::Entrada *AccionesShell::entrada(const QString &nombre)
{
    const auto it = m_indice.constFind(nombre);
    return it == m_indice.cend() ? nullptr : &m_entradas[*it];
}

const AccionesShell::Entrada *AccionesShell::entrada(const QString &nombre) const
{
    const auto it = m_indice.constFind(nombre);
    return it == m_indice.cend() ? nullptr : &m_entradas[*it];
}

QAction *AccionesShell::accion(const QString &nombre) const
{
    const Entrada *e = entrada(nombre);
    return e ? e->accion : nullptr;
}

void AccionesShell::setComando(const QString &accion, std::function<void()> ejecuta)
{
    // An unknown name is ignored. An empty function makes the action unavailable again, since
    // disponible tests the stored command.
    if (Entrada *e = entrada(accion)) {
        e->comando = std::move(ejecuta);
        aplica(*e);
    }
}

int AccionesShell::formaDe(const Entrada &e) const
{
    return e.forma;
}

bool AccionesShell::disponible(const Entrada &e) const
{
    switch (e.info->destino) {
    case DestinoAccion::Ninguno:
        return true;
    case DestinoAccion::Forma: {
        const int forma = formaDe(e);
        // Both functions must be set: ejecuta calls abreForma without a test of its own and relies
        // on this answer.
        return forma >= 0 && m_destinos.formaDisponible && m_destinos.formaDisponible(forma) &&
               m_destinos.abreForma;
    }
    case DestinoAccion::Proceso: {
        const QString proceso = QString::fromLatin1(e.info->objetivo);
        // For a process with no entry, value() gives an empty function, which counts as false. A
        // wizard registered here wins over the launcher's, the same order that ejecuta follows.
        if (accionesShellWizards().value(proceso)) {
            return true;
        }
        return m_destinos.procesoDisponible && m_destinos.muestraProceso &&
               m_destinos.procesoDisponible(proceso);
    }
    case DestinoAccion::Comando:
        return bool(e.comando);
    }
    return false;
}

bool AccionesShell::disponible(const QString &nombre) const
{
    const Entrada *e = entrada(nombre);
    return e && disponible(*e);
}

void AccionesShell::aplica(Entrada &e)
{
    // The rule's value stays in e.enabled even when the target is missing. With enabled true and
    // no target the action is disabled and shows kHintSinImplementar; once the target appears, the
    // next call enables it and brings back its own hint.
    const bool hay = disponible(e);
    e.accion->setEnabled(e.enabled && hay);
    const QString hint = hay ? e.hint : kHintSinImplementar;
    e.accion->setToolTip(hint);
    e.accion->setStatusTip(hint);
}

void AccionesShell::setEnabledRegla(const QString &nombre, bool enabled)
{
    if (Entrada *e = entrada(nombre)) {
        e->enabled = enabled;
        aplica(*e);
    }
}

// A rights function that is not set counts as no right. The company condition is applied last and
// to all tests alike: a Consulta rule with abierta set gives false while no company is open, even
// if the right is held.
bool AccionesShell::evaluaRegla(const ReglaAccion &regla, const ContextoDerechosShell &contexto)
{
    bool valor = false;
    switch (regla.prueba) {
    case ReglaAccion::Prueba::Consulta:
        valor = contexto.tieneDerecho && contexto.tieneDerecho(regla.indice, kBitConsulta);
        break;
    case ReglaAccion::Prueba::Bit:
        valor = contexto.tieneDerecho && contexto.tieneDerecho(regla.indice, regla.bit);
        break;
    case ReglaAccion::Prueba::AlgunDerecho:
        valor = contexto.tieneAlgunDerecho && contexto.tieneAlgunDerecho(regla.indice);
        break;
    case ReglaAccion::Prueba::Forma: {
        const FormaConsultaInfo info =
            getFormaConsultaInfo(formaConsultaPorNombre(QString::fromLatin1(regla.forma)));
        valor = contexto.tieneDerecho && contexto.tieneDerecho(info.indexDerechos, kBitConsulta);
        break;
    }
    case ReglaAccion::Prueba::Nunca:
        valor = false;
        break;
    }
    return valor && (!regla.abierta || contexto.empresaAbierta);
}

void AccionesShell::cargaVista()
{
    if (Entrada *e = entrada(QStringLiteral("_A_ListaProcesos"))) {
        e->accion->setText(QStringLiteral("Bi&tácora de Procesos"));
        // The hint is changed in the entry, not on the QAction, because aplica rewrites the tips
        // from the entry each time it runs.
        e->hint = QStringLiteral("Mostrar Bitácora de Procesos");
        aplica(*e);
    }
    if (QAction *a = accion(QStringLiteral("_E_BuscarEmpleado"))) {
        a->setText(QString());
    }
}

void AccionesShell::prendeApagaAcciones(const ContextoDerechosShell &contexto)
{
    // Kept for ejecuta. Until this pass has run, a row with a derechoEjecutar above 0 does not
    // execute.
    m_tieneDerecho = contexto.tieneDerecho;
    for (Entrada &e : m_entradas) {
        const ReglaAccion &regla = e.info->regla;
        if (regla.efecto == ReglaAccion::Efecto::Enabled) {
            e.enabled = evaluaRegla(regla, contexto);
        } else if (regla.efecto == ReglaAccion::Efecto::Visible) {
            // Visibility goes straight to the QAction and is not stored in the entry; e.enabled
            // keeps its earlier value.
            e.accion->setVisible(evaluaRegla(regla, contexto));
        }
        // The targets built since the last pass count too.
        aplica(e);
    }
    // The approval button shows only when approval is switched on; only then its right counts.
    if (QAction *aprobar = accion(QStringLiteral("_Asi_AutorizacionesXAprobar"))) {
        aprobar->setVisible(contexto.aprobarPrendido);
        if (contexto.aprobarPrendido) {
            setEnabledRegla(aprobar->objectName(),
                            contexto.tieneDerecho && contexto.tieneDerecho(399, kBitConsulta));
        }
    }
    // With job positions the position change replaces the shift, area and multiple changes.
    if (QAction *plaza = accion(QStringLiteral("_Emp_Cambio_plaza"))) {
        plaza->setVisible(contexto.usaPlazas);
    }
    for (const char *nombre : {"_Emp_Cambio_Turno", "_Emp_Cambio_Area", "_Emp_Cambios_Multiples"}) {
        if (QAction *a = accion(QString::fromLatin1(nombre))) {
            a->setVisible(!contexto.usaPlazas);
        }
    }
}

void AccionesShell::prendeApagaAccionesSistema(const ContextoDerechosShell &contexto)
{
    for (const char *nombre : kAccionesShellSistema) {
        if (Entrada *e = entrada(QString::fromLatin1(nombre))) {
            // Takes just the entry index from the row's rule and ignores its test, effect and
            // abierta flag: here the consult bit and an open company are both required.
            e->enabled = contexto.tieneDerecho &&
                         contexto.tieneDerecho(e->info->regla.indice, kBitConsulta) &&
                         contexto.empresaAbierta;
            aplica(*e);
        }
    }
}

void AccionesShell::ajustaCaptionsSubsidio(int year)
{
    // The year 2007 still gets the "Crédito" captions; 2008 is the first with the subsidy ones.
    const bool credito = year < 2008;
    const struct
    {
        const char *accion;
        const char *credito;
        const char *subsidio;
    } captions[] = {
        {"_Per_CreditoAplicadoMensual", "Crédito Aplicado Mensual", "SUBE Aplicado Mensual"},
        {"_Per_CalcularDeclaracion", "Declaración de Crédito al Salario",
         "Declaración de Subsidio al Empleo"},
        {"_Per_ImprimirDeclaracion", "Imprimir Declaración de Crédito al Salario",
         "Imprimir Declaración de Subsidio al Empleo"},
    };
    for (const auto &c : captions) {
        if (QAction *a = accion(QString::fromLatin1(c.accion))) {
            a->setText(QString::fromUtf8(credito ? c.credito : c.subsidio));
        }
    }
}

void AccionesShell::actualizaUna(Entrada &e, const EstadoAccionesShell &estado)
{
    switch (e.info->actualiza) {
    case ActualizaAccion::Ninguna:
        // Returns without aplica, so the value left by the rights pass stands.
        return;
    case ActualizaAccion::HayEmpresaAbierta:
        e.enabled = estado.empresaAbierta;
        break;
    case ActualizaAccion::HayFormaAbierta:
        e.enabled = estado.hayFormas;
        break;
    case ActualizaAccion::FormaBuscaCodigo:
        e.enabled = estado.hayFormas && estado.formaBuscaCodigo;
        break;
    case ActualizaAccion::EmpleadoPrimero:
        e.enabled = estado.empresaAbierta && estado.empleadoDown;
        break;
    case ActualizaAccion::EmpleadoUltimo:
        e.enabled = estado.empresaAbierta && estado.empleadoUp;
        break;
    case ActualizaAccion::PeriodoAnterior:
        e.enabled = estado.empresaAbierta && estado.periodoDown;
        break;
    case ActualizaAccion::PeriodoSiguiente:
        e.enabled = estado.empresaAbierta && estado.periodoUp;
        break;
    case ActualizaAccion::CambiaServidor:
        e.enabled = estado.cambiaServidor;
        break;
    }
    aplica(e);
}

void AccionesShell::actualiza()
{
    // The state is read once for the whole pass, so all rows see the same snapshot. Without an
    // estado function every flag is false, which disables the rows that have a handler.
    const EstadoAccionesShell estado = m_destinos.estado ? m_destinos.estado() : EstadoAccionesShell{};
    for (Entrada &e : m_entradas) {
        actualizaUna(e, estado);
    }
}

void AccionesShell::ejecuta(Entrada &e)
{
    try {
        // The state may have changed since the last refresh, for instance after the employee list
        // reached its end, so the row is evaluated afresh before the test below.
        if (e.info->actualiza != ActualizaAccion::Ninguna) {
            actualizaUna(e, m_destinos.estado ? m_destinos.estado() : EstadoAccionesShell{});
        }
        if (!e.accion->isEnabled() || !disponible(e)) {
            return;
        }
        if (e.info->derechoEjecutar > 0 &&
            !(m_tieneDerecho && m_tieneDerecho(e.info->derechoEjecutar, kBitConsulta))) {
            return;
        }
        switch (e.info->destino) {
        case DestinoAccion::Ninguno:
            break;
        case DestinoAccion::Forma:
            m_destinos.abreForma(formaDe(e));
            break;
        case DestinoAccion::Proceso: {
            const QString proceso = QString::fromLatin1(e.info->objetivo);
            // value() returns a copy, so the wizard stays alive while it runs, even if the
            // registry is changed or emptied meanwhile.
            if (const Wizard muestra = accionesShellWizards().value(proceso)) {
                muestra(m_ventana);
            } else {
                m_destinos.muestraProceso(proceso);
            }
            break;
        }
        case DestinoAccion::Comando: {
            // Runs a copy, because the command may call setComando for its own action and so
            // replace the function that is being executed.
            const std::function<void()> comando = e.comando;
            comando();
            break;
        }
        }
    } catch (const std::exception &error) {
        // Exceptions derived from std::exception stop here instead of travelling through Qt's
        // signal delivery; without a handler they end silently.
        if (m_destinos.manejaError) {
            m_destinos.manejaError(error);
        }
    }
}

} // namespace cardo
