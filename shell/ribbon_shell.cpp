/*
 * Builds the ribbon in two stages and then keeps it in step with the actions. The constructor
 * reads the item table once into lists of tabs, groups, items and menus, without making a button;
 * the widgets of a tab follow when it becomes current or when one of its buttons or menus is asked
 * for by name. From then on each change of an action is passed to its button or menu entry and to
 * the visibility of its group. Positions tie the lists together: an item has the index of its
 * table row, and a tab has the same index in the widget and in the tab list. The rights pass sets
 * tab visibility and the enabled state of the menus, which is remembered for tabs not yet built.
 */
#include "shell/ribbon_shell.h"

#include "session/derechos_acceso.h"
#include "shell/atajos_ribbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace cardo {

namespace {

// Drop-down menus stack in columns of this many small buttons.
constexpr int kRibbonMenusPorColumna = 3;
// A group with more buttons than this shows the ones after the first three as small buttons.
constexpr int kRibbonGrandesPorGrupo = 5;
// Counts only in groups over the limit above: with 5 direct buttons all are large, with 6 the
// first three are large and the other three small.
constexpr int kRibbonGrandesSiempre = 3;

// The tabs that sinEmpresa hides. TabSistema is not among them because it can show without an open
// company, and tabs named neither here nor there keep their visibility.
const char *const kRibbonTabsModulos[] = {"TabEmpleado",   "TabExpediente", "TabCapacitacion",
                                          "TabAsistencia", "TabNomina",     "TabIMSS"};

// Compares the text, not the pointers, so equal names from different literals match. Two nulls
// count as equal; null and an empty string do not.
bool ribbonIgual(const char *a, const char *b)
{
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && qstrcmp(a, b) == 0);
}

// A large button shows a long caption on two lines, split at the space nearest its middle.
QString ribbonDosLineas(const QString &caption)
{
    // The & that marks the mnemonic is not drawn, so it is left out of the length test; the split
    // below works on the caption with its & so that the mnemonic survives.
    QString limpio = caption;
    limpio.remove(u'&');
    if (limpio.trimmed().size() <= 12) {
        return caption;
    }
    const QString texto = caption.trimmed();
    int mejor = -1;
    for (int i = 0; i < texto.size(); ++i) {
        // The strict comparison keeps the earlier space on a tie. In "Registro de turnos", 18
        // characters with the middle at 9, the spaces at 8 and 11 lie 1 and 2 away, so the result
        // is "Registro" over "de turnos". A caption without a space stays on one line.
        if (texto.at(i) == u' ' &&
            (mejor < 0 || qAbs(i - texto.size() / 2) < qAbs(mejor - texto.size() / 2))) {
            mejor = i;
        }
    }
    if (mejor < 0) {
        return caption;
    }
    return texto.left(mejor) + u'\n' + texto.mid(mejor + 1);
}

// The name of a toolbar button: its own, or its action's.
QString ribbonNombreBoton(const RibbonItemInfo &fila)
{
    return fila.nombre ? QString::fromLatin1(fila.nombre)
                       : QStringLiteral("btn") + QString::fromLatin1(fila.accion);
}

} // namespace

// The order matters: construye() fills the lists before currentChanged is connected, so the signal
// that adding the first page sends cannot start a tab whose groups are still unknown. The direct
// construyeTab call covers the case where the chosen tab was current already and no signal came.
RibbonShell::RibbonShell(AccionesShell &acciones, QWidget *parent)
    : QTabWidget(parent)
    , m_acciones(acciones)
{
    setObjectName(QStringLiteral("DevEx_ShellRibbon"));
    setAttribute(Qt::WA_StyledBackground, true);
    setDocumentMode(true);
    setUsesScrollButtons(true);
    construye();
    // A tab's buttons are made before it first paints; styling them all at start would cost the
    // start of the program more than the whole of the first tab.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { construyeTab(index); });
    setCurrentWidget(tab(QStringLiteral("TabEditar")));
    construyeTab(currentIndex());
    m_atajos = new AtajosRibbon(this);
}

void RibbonShell::construye()
{
    for (const RibbonTabInfo &t : ribbonTabsTabla()) {
        auto *pagina = new QWidget(this);
        pagina->setObjectName(QString::fromLatin1(t.nombre));
        pagina->setProperty("keyTip", QString(QLatin1Char(t.keyTip)));
        pagina->setProperty("ribbonPagina", true);
        auto *layout = new QHBoxLayout(pagina);
        layout->setContentsMargins(4, 3, 4, 1);
        layout->setSpacing(0);
        // This stretch stays the last entry of the page layout; construyeGrupo inserts each group
        // in front of it, which keeps the groups at the left.
        layout->addStretch(1);
        addTab(pagina, QString::fromUtf8(t.caption));
        // Pushed in step with addTab, so one index serves both QTabWidget and m_tabs. Moving or
        // removing a page would break that pairing.
        m_tabs.push_back(Tab{pagina, {}, false});
    }
    // The items, their groups and their menus are known from the table; their widgets come with
    // their tab.
    const std::vector<RibbonItemInfo> &filas = ribbonItemsTabla();
    // Sized once and not resized afterwards: the connections keep plain indices into this vector,
    // and the same index selects the table row.
    m_items.resize(filas.size());
    std::size_t inicio = 0;
    while (inicio < filas.size()) {
        const RibbonItemInfo &primera = filas[inicio];
        std::size_t fin = inicio;
        // Extends the run while tab and toolbar stay the same. If rows 0 to 3 agree and row 4
        // differs, the group is the pair (0, 4) and the next one starts at 4. The first row
        // matches itself, so the outer loop advances each time. A toolbar that returns after
        // another one forms a new group.
        while (fin < filas.size() && ribbonIgual(filas[fin].tab, primera.tab) &&
               ribbonIgual(filas[fin].barra, primera.barra)) {
            ++fin;
        }
        const int tabIndice = indiceTab(QString::fromLatin1(primera.tab));
        Q_ASSERT(tabIndice >= 0);
        Tab &t = m_tabs[std::size_t(tabIndice)];
        const int grupoIndice = int(t.grupos.size());
        t.grupos.emplace_back(inicio, fin);
        for (std::size_t i = inicio; i < fin; ++i) {
            Item &item = m_items[i];
            item.info = &filas[i];
            item.tab = tabIndice;
            item.grupoIndice = grupoIndice;
            item.accion = m_acciones.accion(QString::fromLatin1(filas[i].accion));
            Q_ASSERT(item.accion);
            const QString caption = QString::fromUtf8(filas[i].caption);
            // Stored only when it differs from the action's text. An empty caption makes the item
            // follow later changes of that text.
            if (item.accion && caption != item.accion->text()) {
                item.caption = caption;
            }
            if (filas[i].hint) {
                item.hint = QString::fromUtf8(filas[i].hint);
            }
            if (filas[i].menu != nullptr) {
                // Consecutive rows of a group with the same menu name share one menu.
                const QString menuNombre = QString::fromLatin1(filas[i].menuNombre);
                // A menu continues only from the row directly before, within the same group. Rows
                // with menus A, A, none, A thus give two Menu entries of the same name, the second
                // for the last row.
                if (m_menus.empty() || i == inicio || m_items[i - 1].menu < 0 ||
                    m_menus.back().nombre != menuNombre) {
                    m_menus.push_back(Menu{menuNombre, tabIndice, true, nullptr});
                }
                item.menu = int(m_menus.size()) - 1;
            }
        }
        inicio = fin;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (QAction *a = m_items[i].accion) {
            // changed() does not tell which property changed, so the whole item is refreshed. The
            // connection exists before the tab is built; until then sincroniza returns without
            // doing anything.
            connect(a, &QAction::changed, this, [this, i] { sincroniza(m_items[i]); });
        }
    }
}

// Returns at once for a tab already built and for an index out of range, such as the -1 QTabWidget
// reports when it has no current tab. Callers can therefore call it without checking first.
void RibbonShell::construyeTab(int tab)
{
    if (tab < 0 || tab >= int(m_tabs.size()) || m_tabs[std::size_t(tab)].construida) {
        return;
    }
    Tab &t = m_tabs[std::size_t(tab)];
    t.construida = true;
    // The page may be showing already: its groups are made hidden and shown once complete, so
    // that nothing is laid out half made.
    for (const auto &[inicio, fin] : t.grupos) {
        construyeGrupo(inicio, fin);
    }
    // Runs after all groups exist. Items are brought up to date before their group, because
    // sincronizaGrupo is what shows the container that construyeGrupo left hidden.
    for (std::size_t g = 0; g < t.grupos.size(); ++g) {
        for (std::size_t i = t.grupos[g].first; i < t.grupos[g].second; ++i) {
            sincronizaItem(m_items[i]);
        }
        sincronizaGrupo(tab, int(g));
    }
    // Applies the state prendeApagaSubitem may have worked out while this tab had no buttons;
    // without it those menus would start enabled regardless.
    for (Menu &m : m_menus) {
        if (m.tab == tab && m.boton) {
            m.boton->setEnabled(m.habilitado);
        }
    }
}

// Needs m_items and m_menus filled by construye() and a range that is one whole group, since
// toolbar name, group caption and page are taken from its first row. It creates and connects the
// widgets but leaves item texts, hints and states to sincronizaItem.
void RibbonShell::construyeGrupo(std::size_t inicio, std::size_t fin)
{
    const std::vector<RibbonItemInfo> &filas = ribbonItemsTabla();
    const RibbonItemInfo &primera = filas[inicio];
    QWidget *pagina = m_tabs[std::size_t(m_items[inicio].tab)].pagina;
    auto *paginaLayout = static_cast<QHBoxLayout *>(pagina->layout());
    // The group and the line after it hide together when none of its items shows.
    auto *contenedor = new QWidget(pagina);
    contenedor->hide();
    contenedor->setObjectName(QString::fromLatin1(primera.barra) + QStringLiteral("_Grupo"));
    auto *contenedorLayout = new QHBoxLayout(contenedor);
    contenedorLayout->setContentsMargins(0, 0, 0, 0);
    contenedorLayout->setSpacing(0);
    auto *grupo = new QFrame(contenedor);
    grupo->setObjectName(QString::fromLatin1(primera.barra));
    grupo->setProperty("ribbonGrupo", true);
    contenedorLayout->addWidget(grupo);
    auto *linea = new QFrame(contenedor);
    linea->setObjectName(QStringLiteral("RibbonSeparador"));
    linea->setFrameShape(QFrame::VLine);
    contenedorLayout->addWidget(linea);
    auto *grupoLayout = new QVBoxLayout(grupo);
    grupoLayout->setContentsMargins(2, 1, 2, 0);
    grupoLayout->setSpacing(1);
    auto *botones = new QHBoxLayout;
    botones->setSpacing(0);
    grupoLayout->addLayout(botones);
    grupoLayout->addStretch(1);
    auto *caption = new QLabel(QString::fromUtf8(primera.grupo), grupo);
    caption->setObjectName(QStringLiteral("RibbonGrupoCaption"));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grupoLayout->addWidget(caption);
    // count() - 1 is the position of the trailing stretch, so groups line up in table order.
    paginaLayout->insertWidget(paginaLayout->count() - 1, contenedor);

    int directos = 0;
    for (std::size_t i = inicio; i < fin; ++i) {
        // Only direct buttons count towards the size limit; menu rows do not turn a group's
        // buttons small.
        directos += filas[i].menu == nullptr ? 1 : 0;
        m_items[i].grupo = contenedor;
    }
    // As on a toolbar: the large buttons, then the small ones, then the drop-down menus; small
    // buttons and menus stack in columns.
    QVBoxLayout *columna = nullptr;
    // Opens a new column when there is none or the current one is full: four small buttons give a
    // column of three and a column of one.
    auto enColumna = [&columna, botones](QWidget *w) {
        if (!columna || columna->count() >= kRibbonMenusPorColumna) {
            columna = new QVBoxLayout;
            columna->setSpacing(1);
            botones->addLayout(columna);
        }
        columna->addWidget(w);
    };
    // Two passes over the same rows, large buttons first, because the layout takes widgets in the
    // order they are added. n restarts at 0 in each pass, so both passes sort every row the same
    // way.
    for (const bool grandes : {true, false}) {
        int n = 0;
        for (std::size_t i = inicio; i < fin; ++i) {
            const RibbonItemInfo &fila = filas[i];
            if (fila.menu != nullptr) {
                continue;
            }
            // With 7 direct buttons the first three see n as 0, 1 and 2 and become large, and the
            // other four become small. Up to the limit the first condition decides alone and n is
            // not touched.
            const bool grande = directos <= kRibbonGrandesPorGrupo || n++ < kRibbonGrandesSiempre;
            if (grande != grandes) {
                continue;
            }
            Item &item = m_items[i];
            auto *boton = new QToolButton(grupo);
            boton->setObjectName(ribbonNombreBoton(fila));
            boton->setProperty("ribbonGrande", grande);
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setAutoRaise(true);
            if (grande) {
                boton->setMinimumHeight(58);
                boton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
                botones->addWidget(boton);
            } else {
                boton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                enColumna(boton);
            }
            const int index = int(i);
            // Captures the row number instead of a pointer to the item. The number is announced
            // before the action is triggered, so listeners hear of the use before its effects.
            connect(boton, &QToolButton::clicked, this, [this, index] {
                emit itemUsado(index);
                if (QAction *a = m_items[std::size_t(index)].accion) {
                    a->trigger();
                }
            });
            item.boton = boton;
        }
        // Makes the menus below start a column of their own instead of filling up the last column
        // of small buttons.
        columna = nullptr;
    }
    for (std::size_t i = inicio; i < fin; ++i) {
        const RibbonItemInfo &fila = filas[i];
        if (fila.menu == nullptr) {
            continue;
        }
        Item &item = m_items[i];
        Menu &menu = m_menus[std::size_t(item.menu)];
        // The first row of a menu creates its button and list and supplies the caption; the
        // following rows find the button and only add their entries.
        if (!menu.boton) {
            auto *boton = new QToolButton(grupo);
            boton->setObjectName(menu.nombre);
            boton->setText(QString::fromUtf8(fila.menu));
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setPopupMode(QToolButton::InstantPopup);
            boton->setAutoRaise(true);
            boton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            auto *lista = new QMenu(boton);
            lista->setObjectName(menu.nombre + QStringLiteral("_Lista"));
            boton->setMenu(lista);
            enColumna(boton);
            menu.boton = boton;
        }
        QMenu *lista = menu.boton->menu();
        if (fila.separador) {
            // A titled separator: the platform style draws a section as a bare line.
            auto *seccion = new QWidgetAction(lista);
            auto *titulo = new QLabel(QString::fromUtf8(fila.separador), lista);
            titulo->setObjectName(QStringLiteral("RibbonMenuSeccion"));
            seccion->setDefaultWidget(titulo);
            // Disabled so that the title cannot be chosen like an entry.
            seccion->setEnabled(false);
            lista->addAction(seccion);
        }
        // Created without text; sincronizaItem fills it in when construyeTab has made all groups
        // of the tab.
        QAction *entrada = lista->addAction(QString());
        entrada->setObjectName(QStringLiteral("item") + QString::fromLatin1(fila.accion));
        const int index = int(i);
        connect(entrada, &QAction::triggered, this, [this, index] {
            emit itemUsado(index);
            if (QAction *a = m_items[std::size_t(index)].accion) {
                a->trigger();
            }
        });
        item.entrada = entrada;
    }
}

// Entry point for a single change after construction. The group is refreshed too, because showing
// or hiding one item can change whether the group has anything left to show.
void RibbonShell::sincroniza(Item &item)
{
    if (!item.accion || !item.grupo) {
        // Not made yet: its tab reads the action's state when it is.
        return;
    }
    sincronizaItem(item);
    sincronizaGrupo(item.tab, item.grupoIndice);
}

QString RibbonShell::textoItem(const Item &item)
{
    return item.caption.isEmpty() && item.accion ? item.accion->text() : item.caption;
}

void RibbonShell::sincronizaItem(Item &item)
{
    const QString texto = textoItem(item);
    // The item's own hint normally wins, but an action whose tooltip equals kHintSinImplementar
    // shows that text in its place.
    const QString hint = item.hint.isEmpty() || item.accion->toolTip() == AccionesShell::kHintSinImplementar
                             ? item.accion->toolTip()
                             : item.hint;
    if (item.boton) {
        // ribbonGrande was set when the button was made, so only large buttons get their caption
        // split over two lines.
        item.boton->setText(item.boton->property("ribbonGrande").toBool() ? ribbonDosLineas(texto) : texto);
        item.boton->setToolTip(hint);
        item.boton->setEnabled(item.accion->isEnabled());
        item.boton->setVisible(item.accion->isVisible());
    } else if (item.entrada) {
        item.entrada->setText(texto);
        item.entrada->setToolTip(hint);
        item.entrada->setStatusTip(hint);
        item.entrada->setEnabled(item.accion->isEnabled());
        item.entrada->setVisible(item.accion->isVisible());
    }
}

void RibbonShell::sincronizaGrupo(int tab, int grupo)
{
    const auto &[inicio, fin] = m_tabs[std::size_t(tab)].grupos[std::size_t(grupo)];
    bool grupoVisible = false;
    for (std::size_t i = inicio; i < fin; ++i) {
        // Asks the action and not the button, since a widget on a page that is not showing reports
        // itself as not visible. A disabled action still counts as visible here.
        if (m_items[i].accion && m_items[i].accion->isVisible()) {
            grupoVisible = true;
            break;
        }
    }
    // All rows of the group hold the same container, so the first row's pointer stands for the
    // group.
    m_items[inicio].grupo->setVisible(grupoVisible);
}

QAction *RibbonShell::accionItem(int index) const
{
    return index >= 0 && index < numItems() ? m_items[std::size_t(index)].accion : nullptr;
}

bool RibbonShell::cuentaItem(int index) const
{
    // accionItem returns null for an index out of range, so the list is read only at a valid
    // position.
    return accionItem(index) != nullptr && m_items[std::size_t(index)].info->cuenta;
}

bool RibbonShell::itemUsable(int index) const
{
    const QAction *a = accionItem(index);
    return a && a->isEnabled() && a->isVisible();
}

QString RibbonShell::captionItem(int index) const
{
    if (index < 0 || index >= numItems()) {
        return {};
    }
    return textoItem(m_items[std::size_t(index)]);
}

// Scans in display order, so an action bound to several items yields the first of them. The
// comparison is exact.
int RibbonShell::itemDeAccion(const QString &accion) const
{
    for (int i = 0; i < numItems(); ++i) {
        if (QLatin1String(m_items[std::size_t(i)].info->accion) == accion) {
            return i;
        }
    }
    return -1;
}

// Finds a page by the object name construye() gave it. Hidden tabs are found too, since hiding
// leaves a tab in the count and does not shift the others.
int RibbonShell::indiceTab(const QString &nombre) const
{
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->objectName() == nombre) {
            return i;
        }
    }
    return -1;
}

QWidget *RibbonShell::tab(const QString &nombre) const
{
    const int i = indiceTab(nombre);
    return i < 0 ? nullptr : widget(i);
}

bool RibbonShell::tabVisible(const QString &nombre) const
{
    const int i = indiceTab(nombre);
    return i >= 0 && isTabVisible(i);
}

bool RibbonShell::tabConstruida(const QString &nombre) const
{
    const int i = indiceTab(nombre);
    return i >= 0 && m_tabs[std::size_t(i)].construida;
}

void RibbonShell::setTabVisible(const QString &nombre, bool visible)
{
    const int i = indiceTab(nombre);
    if (i >= 0) {
        // The qualified name is needed because the overload taking a tab name hides the one of the
        // base class.
        QTabWidget::setTabVisible(i, visible);
    }
}

QToolButton *RibbonShell::menu(const QString &nombre)
{
    for (Menu &m : m_menus) {
        if (m.nombre == nombre) {
            // Building the tab sets the boton of this very entry and does not resize m_menus, so
            // the reference stays valid and the button can be returned. Among menus of equal name
            // the first is returned.
            construyeTab(m.tab);
            return m.boton;
        }
    }
    return nullptr;
}

QToolButton *RibbonShell::boton(const QString &nombre)
{
    for (Item &item : m_items) {
        // Rows of drop-down menus are skipped, as their entries are actions and not tool buttons.
        // The name is the row's own or "btn" followed by the action name.
        if (item.info->menu == nullptr && ribbonNombreBoton(*item.info) == nombre) {
            construyeTab(item.tab);
            return item.boton;
        }
    }
    return nullptr;
}

// Judges by the actions alone, so it works for tabs not yet built. The loop does not stop at the
// first match: menus sharing the name are each evaluated from their own items. An unknown name
// changes nothing.
void RibbonShell::prendeApagaSubitem(const QString &nombre)
{
    for (std::size_t m = 0; m < m_menus.size(); ++m) {
        Menu &menu = m_menus[m];
        if (menu.nombre != nombre) {
            continue;
        }
        bool enabled = false;
        for (const Item &item : m_items) {
            if (item.menu == int(m) && item.accion && item.accion->isVisible() && item.accion->isEnabled()) {
                enabled = true;
                break;
            }
        }
        menu.habilitado = enabled;
        if (menu.boton) {
            menu.boton->setEnabled(enabled);
        }
    }
}

// Must run after the actions have their final enabled and visible state, because the menus at the
// end are evaluated from it. For the module tabs either of two consult rights is enough, but a
// company must be open; TabSistema needs only one of its two rights.
void RibbonShell::prendeApaga(const ContextoDerechosShell &contexto, bool ocultaIMSS)
{
    auto consulta = [&contexto](int indice) {
        // If tieneDerecho is not set, every query answers no and the tabs that depend on rights
        // are hidden.
        return contexto.tieneDerecho && contexto.tieneDerecho(indice, kBitConsulta);
    };
    const bool abierta = contexto.empresaAbierta;
    const bool empleados = (consulta(28) || consulta(43)) && abierta;
    setTabVisible(QStringLiteral("TabEmpleado"), empleados);
    setTabVisible(QStringLiteral("TabExpediente"), empleados);
    setTabVisible(QStringLiteral("TabCapacitacion"), empleados);
    setTabVisible(QStringLiteral("TabAsistencia"), (consulta(58) || consulta(61)) && abierta);
    setTabVisible(QStringLiteral("TabNomina"), (consulta(79) || consulta(85)) && abierta);
    setTabVisible(QStringLiteral("TabIMSS"), (consulta(120) || consulta(123)) && abierta && !ocultaIMSS);
    setTabVisible(QStringLiteral("TabSistema"), consulta(207) || consulta(210));

    const int puesto = itemDeAccion(QStringLiteral("_Emp_Cambio_Puesto"));
    if (puesto >= 0) {
        Item &item = m_items[std::size_t(puesto)];
        item.caption = contexto.usaPlazas ? QStringLiteral("Clasificación") : QStringLiteral("P&uesto");
        item.hint = contexto.usaPlazas ? QStringLiteral("Cambiar clasificación a este empleado")
                                       : QStringLiteral("Cambiar puesto a este empleado");
        // Changing the item's own caption and hint sends no signal from the action, so a button
        // already made has to be refreshed here.
        sincroniza(item);
    }
    for (const char *nombre : ribbonMenusEvaluados()) {
        prendeApagaSubitem(QString::fromLatin1(nombre));
    }
}

// TabSistema follows the argument here and not the consult rights used by prendeApaga, so
// whichever of the two ran last decides its visibility.
void RibbonShell::sinEmpresa(bool administrador)
{
    for (const char *nombre : kRibbonTabsModulos) {
        setTabVisible(QString::fromLatin1(nombre), false);
    }
    setTabVisible(QStringLiteral("TabSistema"), administrador);
}

} // namespace cardo
