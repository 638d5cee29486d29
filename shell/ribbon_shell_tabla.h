#pragma once

#include <vector>

namespace cardo {

// A tab of the ribbon: its name, caption and key tip, and whether the rights pass decides its
// visibility (the others are always shown).
struct RibbonTabInfo final
{
    const char *nombre;
    const char *caption;
    char keyTip;
    bool porDerechos;
};

// One item of the ribbon, in display order. Consecutive rows of the same tab and toolbar form a
// group; consecutive rows of a group with the same menu form one drop-down menu, whose items may
// open with a titled separator. The caption is the ribbon's: where it differs from the action's
// caption the item keeps it as its own. Items named in the usage counters' exclusion list are
// never counted.
struct RibbonItemInfo final
{
    const char *tab;
    const char *grupo;      // the group caption; empty: the toolbar's caption
    const char *barra;      // the toolbar's name
    const char *menu;       // the drop-down menu's caption; null: a button of the toolbar
    const char *menuNombre; // the drop-down menu's name
    const char *separador;  // a titled separator before the item; null: none
    const char *caption;
    const char *accion;
    const char *nombre = nullptr; // the item's own name, where something looks it up
    bool cuenta = true;           // counted in the usage counters
    const char *hint = nullptr;   // the item's own hint
};

const std::vector<RibbonTabInfo> &ribbonTabsTabla();
const std::vector<RibbonItemInfo> &ribbonItemsTabla();
// The drop-down menus whose Enabled the rights pass sets from their items.
const std::vector<const char *> &ribbonMenusEvaluados();

} // namespace cardo
