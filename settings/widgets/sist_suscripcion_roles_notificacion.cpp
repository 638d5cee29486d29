/*
 * Shows a modal list of roles with check boxes and hands the chosen flags to a save function.
 * Every real showing reloads the list through carga, which combines the role lines with the stored
 * subscriptions, and resets the search. Row order ties the parts together: row i of the list
 * widget, line i of m_lista and flag i sent to graba belong to the same role. Changes of a check
 * update the OK button, and OK closes the dialog only when saving did not throw.
 */
#include "settings/widgets/sist_suscripcion_roles_notificacion.h"

#include "foundation/widgets/vela_dialogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cardo {

static const char *const kRolesNotifCaption = "Roles a los que se le enviara la notificación de timbrado";
static const char *const kRolesNotifBusqueda = "Búsqueda de Roles";
static const char *const kRolesNotifNoHay = "¡ No hay un rol con esos datos !";
static const char *const kRolesNotifNoHayOtro = "¡ No hay otro rol con esos datos !";

SistSuscripcionRolesNotificacion::SistSuscripcionRolesNotificacion(Fuentes fuentes, QWidget *parent)
    : VelaDlgModal(parent)
    , m_fuentes(std::move(fuentes))
{
    setObjectName(QStringLiteral("SistSuscripcionRolesNotificacion"));
    setWindowTitle(QString::fromUtf8(kRolesNotifCaption));
    auto *col = new QVBoxLayout(areaCliente());
    auto *encabezado = new QHBoxLayout;
    m_izquierda = new QLabel(areaCliente());
    m_derecha = new QLabel(areaCliente());
    m_derecha->setObjectName(QStringLiteral("Empresa"));
    m_derecha->setMinimumWidth(220);
    m_derecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    encabezado->addWidget(m_izquierda);
    encabezado->addStretch(1);
    encabezado->addWidget(m_derecha);
    col->addLayout(encabezado);
    auto *buscaFila = new QHBoxLayout;
    buscaFila->addWidget(new QLabel(QStringLiteral("Busca:"), areaCliente()));
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("Busca"));
    buscaFila->addWidget(m_busca, 1);
    auto *buscar = new QPushButton(QStringLiteral("..."), areaCliente());
    buscar->setObjectName(QStringLiteral("Buscar"));
    buscar->setToolTip(QStringLiteral("Buscar"));
    buscar->setFixedWidth(28);
    buscaFila->addWidget(buscar);
    col->addLayout(buscaFila);
    m_roles = new QListWidget(areaCliente());
    m_roles->setObjectName(QStringLiteral("Roles"));
    m_roles->setMinimumSize(380, 220);
    col->addWidget(m_roles, 1);
    auto *prender = new QPushButton(QStringLiteral("&Prender Todos"), panelBotones());
    prender->setObjectName(QStringLiteral("PrenderTodos"));
    prender->setToolTip(QStringLiteral("Seleccionar Todos"));
    auto *apagar = new QPushButton(QStringLiteral("&Apagar Todos"), panelBotones());
    apagar->setObjectName(QStringLiteral("ApagarTodos"));
    apagar->setToolTip(QStringLiteral("Deshabilitar Todos"));
    // The two buttons go in front of those the base dialog already placed in its panel.
    if (auto *botones = qobject_cast<QHBoxLayout *>(panelBotones()->layout())) {
        botones->insertWidget(0, prender);
        botones->insertWidget(1, apagar);
    }
    // OK has to save before it closes. With the base's direct accept still connected, the dialog
    // would close even when graba fails.
    disconnect(ok(), &QPushButton::clicked, this, &VelaDlgModal::accept);
    connect(ok(), &QPushButton::clicked, this, [this] { alAceptar(); });
    connect(prender, &QPushButton::clicked, this, [this] { prendeTodos(); });
    connect(apagar, &QPushButton::clicked, this, [this] { apagaTodos(); });
    connect(buscar, &QPushButton::clicked, this, [this] { busca(); });
    // Fires for each changed check, which is why the bulk operations block the list's signals.
    connect(m_roles, &QListWidget::itemChanged, this, [this] { alCambiarMarca(); });
}

void SistSuscripcionRolesNotificacion::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. Reloading then would throw away the checks the user has already changed.
    if (event->spontaneous()) {
        return;
    }
    m_izquierda->clear();
    m_derecha->setText(m_fuentes.empresa);
    try {
        carga();
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
    }
    // OK starts disabled even when stored subscriptions are checked. It has to follow carga, and
    // the first change of a check decides the button anew.
    ok()->setEnabled(false);
    m_roles->setFocus();
    // Forgets the last search, so that the next one starts at the top of the reloaded list.
    m_ultimoTexto.clear();
    m_posUltimo = -1;
}

void SistSuscripcionRolesNotificacion::carga()
{
    // A source that was not given counts as an empty list.
    m_lista = m_fuentes.listaRoles ? m_fuentes.listaRoles() : QStringList();
    const QList<QPair<QString, QString>> suscripciones =
        m_fuentes.suscripciones ? m_fuentes.suscripciones() : QList<QPair<QString, QString>>();
    // Setting the checks while loading would otherwise call alCambiarMarca for the rows.
    const QSignalBlocker bloqueo(m_roles);
    m_roles->clear();
    for (const QString &linea : m_lista) {
        auto *item = new QListWidgetItem(linea, m_roles);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        // The code is what stands before the first equals sign, without spaces: "TIM = Timbrado"
        // gives "TIM". A line without the sign is taken whole.
        const QString codigo = linea.section(QLatin1Char('='), 0, 0).trimmed();
        for (const auto &[rol, activo] : suscripciones) {
            // Codes are compared without outer spaces. The loop does not stop at a match, so with
            // two subscriptions for one role the last one decides; a value other than "S" leaves
            // the role unchecked.
            if (rol.trimmed() == codigo) {
                item->setCheckState(activo == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
}

bool SistSuscripcionRolesNotificacion::hayMarcados() const
{
    for (int i = 0; i < m_roles->count(); ++i) {
        if (m_roles->item(i)->checkState() == Qt::Checked) {
            return true;
        }
    }
    return false;
}

void SistSuscripcionRolesNotificacion::alCambiarMarca()
{
    // Counts the list as a whole, since unchecking one role must leave OK enabled while another is
    // still checked.
    ok()->setEnabled(hayMarcados());
}

void SistSuscripcionRolesNotificacion::prendeTodos()
{
    {
        // Without the blocker each row would make alCambiarMarca scan the list again. OK is set
        // once, after the loop.
        const QSignalBlocker bloqueo(m_roles);
        for (int i = 0; i < m_roles->count(); ++i) {
            m_roles->item(i)->setCheckState(Qt::Checked);
        }
    }
    ok()->setEnabled(true);
}

void SistSuscripcionRolesNotificacion::apagaTodos()
{
    {
        // As the signals are blocked, OK has to be disabled by hand below.
        const QSignalBlocker bloqueo(m_roles);
        for (int i = 0; i < m_roles->count(); ++i) {
            m_roles->item(i)->setCheckState(Qt::Unchecked);
        }
    }
    ok()->setEnabled(false);
}

// Finds the next role whose line contains the text, regardless of case. With five roles and a
// match in row 2 alone, the first press selects row 2 and sets m_posUltimo to 3; the second finds
// nothing from row 3 on, says there is no other and sets it to 0; the third finds row 2 again.
void SistSuscripcionRolesNotificacion::busca()
{
    const QString texto = m_busca->text();
    if (!texto.trimmed().isEmpty() && m_posUltimo < m_roles->count()) {
        const QString buscado = texto.toUpper();
        // A different text starts again at the top; the same text goes on after the last match.
        if (buscado != m_ultimoTexto) {
            m_ultimoTexto = buscado;
            m_posUltimo = 0;
        }
        for (int i = qMax(0, m_posUltimo); i < m_roles->count(); ++i) {
            if (m_roles->item(i)->text().toUpper().contains(buscado)) {
                m_roles->setCurrentRow(i);
                m_posUltimo = i + 1;
                return;
            }
        }
    }
    if (m_posUltimo >= 0 && m_posUltimo < m_roles->count()) {
        m_roles->item(m_posUltimo)->setSelected(false);
    }
    // A position below 1 means that this text has had no match since the search last began at the
    // top, so the message says "no role" and not "no other role".
    dialogoInformacion(QString::fromUtf8(kRolesNotifBusqueda),
                       QString::fromUtf8(m_posUltimo < 1 ? kRolesNotifNoHay : kRolesNotifNoHayOtro), 0);
    m_busca->setFocus();
    m_busca->selectAll();
    m_posUltimo = 0;
}

void SistSuscripcionRolesNotificacion::alAceptar()
{
    // The flags are collected in row order because graba pairs them with m_lista by index.
    QList<bool> activos;
    for (int i = 0; i < m_roles->count(); ++i) {
        activos.append(m_roles->item(i)->checkState() == Qt::Checked);
    }
    try {
        if (m_fuentes.graba) {
            m_fuentes.graba(m_lista, activos);
        }
    } catch (const std::exception &error) {
        dialogoError(windowTitle(), QString::fromUtf8(error.what()), 0);
        // The dialog stays open with its checks as they were, so the user can try again or cancel.
        return;
    }
    done(mrOk);
}

} // namespace cardo
