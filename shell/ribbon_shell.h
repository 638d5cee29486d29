#pragma once

#include "shell/acciones_shell.h"
#include "shell/ribbon_shell_tabla.h"

#include <QTabWidget>

#include <utility>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace cardo {

class AtajosRibbon;

// The main window's ribbon: one tab per module, each with groups of tool buttons and drop-down
// menus, every item bound to one action of the window's action list. An item shows its action's
// state (a disabled action greys it, a hidden one hides it) and its caption and hint unless it has
// its own. The items are numbered in display order; a click on one is announced with its number
// for the usage counters. A tab's buttons and menus are made when the tab first shows or when one
// of them is looked up; until then its items keep their state in their actions and in the ribbon's
// own lists, and every question about an item is answered from those.
class RibbonShell final : public QTabWidget
{
    Q_OBJECT
public:
    RibbonShell(AccionesShell &acciones, QWidget *parent = nullptr);

    int numItems() const { return int(m_items.size()); }
    QAction *accionItem(int index) const;
    // Counted in the usage counters (bound to an action and not in the exclusion list).
    bool cuentaItem(int index) const;
    // Its action is enabled and visible.
    bool itemUsable(int index) const;
    // The caption the item shows.
    QString captionItem(int index) const;
    // The first item bound to the action; -1 when none.
    int itemDeAccion(const QString &accion) const;

    QWidget *tab(const QString &nombre) const;
    bool tabVisible(const QString &nombre) const;
    // The drop-down menu or the toolbar button of that name, its tab made first; null when none.
    QToolButton *menu(const QString &nombre);
    QToolButton *boton(const QString &nombre);
    // Whether the buttons of that tab have been made.
    bool tabConstruida(const QString &nombre) const;
    // The key tips of the tabs (Alt, then a tab's letter; or Alt with the letter).
    AtajosRibbon &atajos() const { return *m_atajos; }

    // The tabs and menus after the rights pass of the actions; global 212 hides the IMSS tab.
    void prendeApaga(const ContextoDerechosShell &contexto, bool ocultaIMSS);
    // No company open: the module tabs hidden, the system tab only for administrators.
    void sinEmpresa(bool administrador);
    // A drop-down menu is enabled when one of its items' actions is enabled and visible.
    void prendeApagaSubitem(const QString &menu);

signals:
    void itemUsado(int index);

private:
    struct Item
    {
        const RibbonItemInfo *info = nullptr;
        QAction *accion = nullptr;
        QToolButton *boton = nullptr; // a button of the toolbar
        QAction *entrada = nullptr;   // an item of a drop-down menu
        QWidget *grupo = nullptr;     // its group with the line after it
        QString caption;              // its own caption; empty: the action's
        QString hint;                 // its own hint; empty: the action's
        int menu = -1;                // its drop-down menu in m_menus; -1: a button of the toolbar
        int tab = -1;                 // its tab in m_tabs
        int grupoIndice = -1;         // its group in the tab's list
    };
    struct Menu
    {
        QString nombre;
        int tab = -1;
        bool habilitado = true;
        QToolButton *boton = nullptr;
    };
    struct Tab
    {
        QWidget *pagina = nullptr;
        // The rows of the item table of each of its groups, first and one past the last.
        std::vector<std::pair<std::size_t, std::size_t>> grupos;
        bool construida = false;
    };

    void construye();
    // Makes the buttons and menus of the tab at that index, once.
    void construyeTab(int tab);
    // The group of the rows inicio to fin - 1 of the item table.
    void construyeGrupo(std::size_t inicio, std::size_t fin);
    void sincroniza(Item &item);
    void sincronizaItem(Item &item);
    static QString textoItem(const Item &item);
    void sincronizaGrupo(int tab, int grupo);
    void setTabVisible(const QString &nombre, bool visible);
    int indiceTab(const QString &nombre) const;

    AccionesShell &m_acciones;
    std::vector<Item> m_items;
    std::vector<Menu> m_menus;
    std::vector<Tab> m_tabs;
    AtajosRibbon *m_atajos = nullptr;
};

} // namespace cardo
