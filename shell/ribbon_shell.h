#pragma once

#include "shell/acciones_shell.h"
#include "shell/ribbon_shell_tabla.h"

#include <QTabWidget>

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
// for the usage counters.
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
    QToolButton *menu(const QString &nombre) const;
    QToolButton *boton(const QString &nombre) const;
    // The key tips of the tabs (Alt, then a tab's letter; or Alt with the letter).
    AtajosRibbon &atajos() const { return *m_atajos; }

    // The tabs and menus after the rights pass of the actions; global 212 hides the IMSS tab.
    void prendeApaga(const ContextoDerechosShell &contexto, bool ocultaIMSS);
    // No company open: the module tabs hidden, the system tab only for administrators.
    void sinEmpresa(bool administrador);
    // A drop-down menu is enabled when one of its items' actions is enabled and visible.
    void prendeApagaSubitem(QToolButton *menu);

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
    };

    void construye();
    // The group of the rows inicio to fin - 1 of the item table.
    void construyeGrupo(std::size_t inicio, std::size_t fin);
    void sincroniza(Item &item);
    void setTabVisible(const QString &nombre, bool visible);

    AccionesShell &m_acciones;
    std::vector<Item> m_items;
    std::vector<QToolButton *> m_menus;
    AtajosRibbon *m_atajos = nullptr;
};

} // namespace cardo
