/*
 * Lists the scheduled sendings of one report in a tree and starts the work on them. The report,
 * the chosen folio and the edit mode travel through fields of the shared system module, set before
 * an editor is opened by its class name. The handlers that work on an existing sending turn the
 * current node into a dataset row through localiza, act on the folio found there, and rebuild the
 * whole tree with refresca. Selection changes and rebuilds both lead to actualizaBotones, which
 * decides what is enabled.
 */
#include "reportes/widgets/pagina_envios_reporte.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/widgets/arbol_calendario_reportes.h"
#include "sistema/dm_sistema.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

QPushButton *perBoton(const QString &texto, const QString &ayuda, const char *nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    return b;
}

} // namespace

PaginaEnviosReporte::PaginaEnviosReporte(DmSistema &dm, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("pEnviosProgramados"));
    auto *columna = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QString::fromUtf8("Envíos programados"), this);
    columna->addWidget(grupo);
    auto *filas = new QVBoxLayout(grupo);
    auto *barra = new QHBoxLayout;
    m_agregar = perBoton(QStringLiteral("Agregar"), QString::fromUtf8("Agregar envíos programados"),
                         "btnAgregarEnviosProgram", grupo);
    m_editar = perBoton(QStringLiteral("Editar"), QString::fromUtf8("Editar un envío programado"),
                        "btnEditarEnvioProgramado", grupo);
    m_roles = perBoton(QStringLiteral("Roles"), QString::fromUtf8("Asignar roles a envíos programados"),
                       "btnAsignarRoles", grupo);
    m_usuarios =
        perBoton(QStringLiteral("Usuarios"), QString::fromUtf8("Asignar usuarios a envíos programados"),
                 "btnAsignarUsuarios", grupo);
    m_eliminar =
        perBoton(QStringLiteral("Eliminar"), QString::fromUtf8("Eliminar envíos programados o asignaciones"),
                 "btnEliminarCalendarizaciones", grupo);
    m_expandir =
        perBoton(QStringLiteral("Expandir"), QString::fromUtf8("Expandir el árbol"), "Expander", grupo);
    m_compactar =
        perBoton(QStringLiteral("Compactar"), QString::fromUtf8("Compactar el árbol"), "Compactar", grupo);
    for (QPushButton *b : {m_agregar, m_editar, m_roles, m_usuarios, m_eliminar, m_expandir, m_compactar}) {
        barra->addWidget(b);
    }
    barra->addStretch();
    filas->addLayout(barra);
    m_arbol = new QTreeWidget(grupo);
    m_arbol->setObjectName(QStringLiteral("Arbol"));
    m_arbol->setHeaderHidden(true);
    filas->addWidget(m_arbol, 1);
    connect(m_agregar, &QPushButton::clicked, this, [this] { agregarClick(); });
    connect(m_editar, &QPushButton::clicked, this, [this] { editarClick(); });
    connect(m_roles, &QPushButton::clicked, this, [this] { miembrosClick(false); });
    connect(m_usuarios, &QPushButton::clicked, this, [this] { miembrosClick(true); });
    connect(m_eliminar, &QPushButton::clicked, this, [this] { eliminarClick(); });
    connect(m_expandir, &QPushButton::clicked, this,
            [this] { ArbolCalendarioReportes::expande(*m_arbol, false); });
    // Collapsing can hide the current node inside its sending, so the first sending becomes
    // current and the buttons follow a visible node.
    connect(m_compactar, &QPushButton::clicked, this, [this] {
        ArbolCalendarioReportes::expande(*m_arbol, true);
        if (m_arbol->topLevelItemCount() > 0) {
            m_arbol->setCurrentItem(m_arbol->topLevelItem(0));
        }
    });
    connect(m_arbol, &QTreeWidget::currentItemChanged, this, [this] { actualizaBotones(); });
    // No item is current yet and m_nuevo starts true, so this first pass turns off all seven
    // buttons and the tree until muestraReporte runs.
    actualizaBotones();
}

// The module's report fields are set before refresca, which reloads a dataset of that same module.
// An Error from the reload passes to the caller; calling again with nuevo true skips the dataset
// and leaves an empty, disabled page.
void PaginaEnviosReporte::muestraReporte(int reporte, const QString &nombre, bool nuevo)
{
    m_nuevo = nuevo;
    m_dm.codigoReporte = nuevo ? QString() : QString::number(reporte);
    m_dm.nombreReporte = nombre;
    refresca();
}

// The old nodes are destroyed here, so a QTreeWidgetItem pointer taken before this call must not
// be used after it.
void PaginaEnviosReporte::refresca()
{
    m_arbol->clear();
    if (!m_nuevo) {
        VelaClientDataSet &ds = m_dm.cdsSuscripCalendarioReportes();
        ds.refrescar();
        ds.first();
        // The callback gives the tree the number of members of a folio: with kCuentaCalendario the
        // call counts, although its name speaks of removing.
        ArbolCalendarioReportes::llena(*m_arbol, ds, [this](int folio) {
            return m_dm.eliminarUsuariosRolesCalendario(DmSistema::kCuentaCalendario, folio);
        });
    }
    actualizaBotones();
}

// A report that is not new allows adding, a tree with nodes allows expanding and collapsing, and a
// current node allows the rest. With two sendings and no selection, Agregar, Expandir and
// Compactar are on and the other four are off.
void PaginaEnviosReporte::actualizaBotones()
{
    const bool hay = !m_nuevo && m_arbol->topLevelItemCount() > 0;
    const bool elegido = hay && m_arbol->currentItem() != nullptr;
    m_agregar->setEnabled(!m_nuevo);
    for (QPushButton *b : {m_editar, m_roles, m_usuarios, m_eliminar}) {
        b->setEnabled(elegido);
    }
    m_expandir->setEnabled(hay);
    m_compactar->setEnabled(hay);
    m_arbol->setEnabled(!m_nuevo);
}

// A node without an order reads as 0, because toInt on an empty variant gives 0, and the loop
// climbs to the nearest ancestor that has one. A null node gives false. On success the dataset
// stays on the row found, and the callers read its fields from there.
bool PaginaEnviosReporte::localiza(QTreeWidgetItem *nodo)
{
    while (nodo != nullptr && nodo->data(0, ArbolCalendarioReportes::kRolOrden).toInt() == 0) {
        nodo = nodo->parent();
    }
    return nodo != nullptr && m_dm.cdsSuscripCalendarioReportes().locate(
                                  QStringLiteral("ORDEN"),
                                  OleVariant(nodo->data(0, ArbolCalendarioReportes::kRolOrden).toInt()));
}

void PaginaEnviosReporte::abre(const QString &clase)
{
    if (m_dm.contexto().abreEdicion) {
        m_dm.contexto().abreEdicion(clase);
    }
}

// Both fields must be reset here because editarClick leaves its own folio and mode in the module.
void PaginaEnviosReporte::agregarClick()
{
    m_dm.folioCalendario = 0;
    m_dm.editarCalendario = false;
    m_dm.cdsSistTareaCalendario().conectar();
    abre(QStringLiteral("WizSuscripcionReportes"));
    refresca();
}

// A folder node is refused here even though localiza could climb to its sending; the members and
// delete handlers do accept the climb.
void PaginaEnviosReporte::editarClick()
{
    QTreeWidgetItem *nodo = m_arbol->currentItem();
    if (nodo == nullptr || nodo->data(0, ArbolCalendarioReportes::kRolOrden).toInt() == 0 ||
        !localiza(nodo)) {
        return;
    }
    m_dm.editarCalendario = true;
    m_dm.folioCalendario = m_dm.cdsSuscripCalendarioReportes().field(QStringLiteral("CA_FOLIO")).asInteger();
    abre(QStringLiteral("WizSuscripcionReportes"));
    refresca();
}

// Two datasets are involved: the folio read from the tree's row positions the task dataset on the
// same sending before the assignment editor opens. If either search fails, nothing opens.
void PaginaEnviosReporte::miembrosClick(bool deUsuarios)
{
    if (!localiza(m_arbol->currentItem())) {
        return;
    }
    const int folio = m_dm.cdsSuscripCalendarioReportes().field(QStringLiteral("CA_FOLIO")).asInteger();
    VelaClientDataSet &tareas = m_dm.cdsSistTareaCalendario();
    tareas.conectar();
    if (!tareas.locate(QStringLiteral("CA_FOLIO"), OleVariant(folio))) {
        return;
    }
    m_dm.setEnvioProgramadoXEmpresa(false);
    abre(deUsuarios ? QStringLiteral("SistSuscripcionUsuarios") : QStringLiteral("SistSuscripcionRoles"));
    m_dm.setEnvioProgramadoXEmpresa(true);
    refresca();
}

// The node and its row decide what is removed: a top-level node is the sending itself, a row with
// a user and no role is a user's assignment, and a row with a role is a role's. User 12 with a
// blank role removes user 12; role ADM removes the role even if the row also carries a user. A
// lower node with neither does nothing.
void PaginaEnviosReporte::eliminarClick()
{
    QTreeWidgetItem *nodo = m_arbol->currentItem();
    if (nodo == nullptr || !localiza(nodo)) {
        return;
    }
    const ClientDataSet &fila = m_dm.cdsSuscripCalendarioReportes();
    const int folio = fila.field(QStringLiteral("CA_FOLIO")).asInteger();
    const int usuario = fila.field(QStringLiteral("US_CODIGO")).asInteger();
    // Trimmed so that a code made of padding blanks counts as no role in the tests below.
    const QString rol = fila.field(QStringLiteral("RO_CODIGO")).asString().trimmed();
    const QString envio = fila.field(QStringLiteral("CA_NOMBRE")).asString();
    const QString titulo = window()->windowTitle();
    try {
        if (nodo->parent() == nullptr) {
            if (m_dm.eliminarUsuariosRolesCalendario(DmSistema::kCuentaCalendario, folio) > 0) {
                dialogoAdvertencia(
                    titulo,
                    QString::fromUtf8("No es posible eliminar este envío programado, aún tiene "
                                      "asignados usuarios/roles."),
                    0, MsgDlgBtn::mbOK);
                return;
            }
            VelaClientDataSet &tareas = m_dm.cdsSistTareaCalendario();
            tareas.conectar();
            if (tareas.locate(QStringLiteral("CA_FOLIO"), OleVariant(folio))) {
                tareas.borrar();
            }
        } else if (usuario > 0 && rol.isEmpty()) {
            if (!dialogoConfirma(
                    QString::fromUtf8("Eliminación de Usuarios en Envío Programado"),
                    QString::fromUtf8("¿ Desea eliminar la asignación del usuario %1 en el envío "
                                      "programado %2 ?")
                        .arg(fila.field(QStringLiteral("US_NOMBRE")).asString(), envio),
                    0, MsgDlgBtn::mbYes)) {
                return;
            }
            m_dm.eliminarUsuariosRolesCalendario(DmSistema::kQuitaUsuarioCalendario, folio, usuario);
        } else if (!rol.isEmpty()) {
            if (!dialogoConfirma(QString::fromUtf8("Eliminación de Roles en Envío Programado"),
                                 QString::fromUtf8("¿ Desea eliminar la asignación del rol %1 en el envío "
                                                   "programado %2 ?")
                                     .arg(fila.field(QStringLiteral("RO_NOMBRE")).asString(), envio),
                                 0, MsgDlgBtn::mbYes)) {
                return;
            }
            m_dm.eliminarUsuariosRolesCalendario(DmSistema::kQuitaRolCalendario, folio, 0, rol);
        } else {
            return;
        }
    } catch (const Error &e) {
        // The server's refusal is shown; nothing was removed.
        dialogoError(titulo, e.message(), 0);
    }
    // Reached after a caught Error too, so the tree is reloaded either way; a declined question
    // returns earlier and leaves the tree as it was.
    refresca();
}

} // namespace cardo
