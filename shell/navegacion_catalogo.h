#pragma once

#include "shell/arbol_mgr.h"

#include <QString>

#include <functional>

namespace cardo {

// A navigation-bar group: its caption and its rights entry (the group number itself).
struct GrupoInfo final
{
    QString caption;
    int indexDerechos = 0;
};

// What the builders need to know of the session and the company besides the rights.
struct NavegacionContexto
{
    bool empresaAbierta = false;
    std::function<bool(int indice)> consulta;            // consult right on a rights entry
    std::function<bool(int indice)> algunDerecho;        // any right on a rights entry
    int numNiveles = 0;                                  // organisation levels of the company
    std::function<QString(int nivel)> nombreNivel;       // 1 to 9
    std::function<QString(int entidad)> nombreAdicional; // additional tables, entities 19-22, 223-232
    bool supervisores = false;                           // the Consultas group shows "Supervisores"
};

// The group numbers of the navigation bar, in its order; 9999 is the classic tree.
constexpr int kGruposNavBar[] = {1, 53, 69, 112, 471, 129, 134, 164, 201, 9999};
constexpr int kGrupoArbolClasico = 9999;
constexpr int kDerechosSinteticos = 0x7FFF;

// A node number that is not in the catalogue gives a folder with an empty caption and rights 0.
NodoInfo getNodoInfo(int nodo, const NavegacionContexto &contexto = {});
GrupoInfo getGrupoInfo(int grupo);

// The classic tree: every group as a top folder (only "Sistema" while no company is open).
void creaArbolDefault(ArbolMgr &mgr, const NavegacionContexto &contexto);
// The tree of one navigation-bar group (its entries one level up); empty for other numbers.
void creaArbolGrupo(ArbolMgr &mgr, int grupo, const NavegacionContexto &contexto);
// The tree used while no company is open.
void creaArbolSistema(ArbolMgr &mgr, const NavegacionContexto &contexto);
// Any right at all on one of the nine standard groups.
bool tieneDerechoAlgunGrupo(const NavegacionContexto &contexto);
// The folder "No tiene derechos" at the top.
void agregaSinDerechos(ArbolMgr &mgr);
// Gives every node of the tree that carries a catalogue number (above 0) its catalogue caption
// again, computed captions computed anew; the stored tree is not touched.
void restauraNombresArbol(QTreeWidget &arbol, const NavegacionContexto &contexto);

} // namespace cardo
