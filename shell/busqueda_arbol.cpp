/*
 * Finds tree nodes and tool box groups whose caption contains a text, ignoring case and accents. A
 * tree search flattens the tree, picks a start from the current item and the last text searched,
 * and selects the first match from there on. That text and the hit counters live in one state
 * shared by all trees, so a search must be reset before it starts afresh with the same text.
 * muestraBusquedaArbol does so and then opens the dialog that drives buscaNodoArbol.
 */
#include "shell/busqueda_arbol.h"

#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "shell/busca_arbol.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPointer>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace cardo {

namespace {

const QString kBusquedaArbolNoHay = QStringLiteral("No hay %1 Forma que contenga la palabra \r\n< %2 >");

// Lists parents before their children, top to bottom, including nodes inside collapsed branches.
std::vector<QTreeWidgetItem *> busquedaArbolNodos(QTreeWidget *arbol)
{
    std::vector<QTreeWidgetItem *> nodos;
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
        nodos.push_back(*it);
    }
    return nodos;
}

// The index of the node where a search of the (normalised) text starts; the last search's text
// is kept and reset when the text changed or nothing is selected.
std::size_t busquedaArbolInicio(QTreeWidget *arbol, const std::vector<QTreeWidgetItem *> &nodos,
                                const QString &texto)
{
    EstadoBusquedaArbol &estado = estadoBusquedaArbol();
    QTreeWidgetItem *actual = arbol->currentItem();
    // Going on depends on the tree's current item, not a stored index, so a click on another node
    // moves the start. With node 3 current the search starts at 4; with the last node current it
    // starts past the end and finds nothing.
    if (actual != nullptr && texto == estado.ultimaBusquedaArbol) {
        for (std::size_t i = 0; i < nodos.size(); ++i) {
            if (nodos[i] == actual) {
                return i + 1;
            }
        }
    }
    // The reset also clears the stored text, so the new text has to be stored after it.
    inicializaBusquedaArbol();
    estado.ultimaBusquedaArbol = texto;
    return 0;
}

// The counter goes up with each hit, which lets a later miss say "otra" instead of "ninguna".
void busquedaArbolSelecciona(QTreeWidget *arbol, QTreeWidgetItem *nodo)
{
    ++estadoBusquedaArbol().contadorBusquedaArbol;
    arbol->setCurrentItem(nodo);
    arbol->scrollToItem(nodo);
    arbol->setFocus(Qt::OtherFocusReason);
}

} // namespace

EstadoBusquedaArbol &estadoBusquedaArbol()
{
    static EstadoBusquedaArbol estado;
    return estado;
}

QString normalizaBusqueda(const QString &texto)
{
    // The accent table knows the lower-case letters only: capitals with accents ("Área",
    // "Árbol Clásico") would otherwise never match a text typed without them.
    return quitaAcentos(texto.toLower()).toUpper();
}

void inicializaBusquedaGrupo()
{
    estadoBusquedaArbol().ultimaBusquedaGrupo.clear();
    estadoBusquedaArbol().ultimoGrupoBuscado = 0;
}

void inicializaBusquedaArbol()
{
    estadoBusquedaArbol().ultimaBusquedaArbol.clear();
    estadoBusquedaArbol().contadorBusquedaArbol = 0;
}

// Tests the title of this one group and opens its page on a match. An index outside the box gives
// false.
bool buscaGrupo(QToolBox *barra, int grupo, const QString &texto)
{
    const QString buscado = normalizaBusqueda(texto);
    if (barra == nullptr || grupo < 0 || grupo >= barra->count()) {
        return false;
    }
    if (normalizaBusqueda(barra->itemText(grupo)).contains(buscado)) {
        barra->setCurrentIndex(grupo);
        return true;
    }
    return false;
}

void avisaNoEncontrado(bool encontrado, const QString &caption, const QString &texto)
{
    if (!encontrado) {
        const QString cual = estadoBusquedaArbol().contadorBusquedaGrupo != 0 ? QStringLiteral("otra")
                                                                              : QStringLiteral("ninguna");
        dialogoInformacion(caption, kBusquedaArbolNoHay.arg(cual, normalizaBusqueda(texto)), 0);
    }
}

bool buscaNodoArbol(QTreeWidget *arbol, const QString &caption, const QString &texto)
{
    if (arbol == nullptr || arbol->topLevelItemCount() == 0) {
        return false;
    }
    const QString buscado = normalizaBusqueda(texto);
    const std::vector<QTreeWidgetItem *> nodos = busquedaArbolNodos(arbol);
    const std::size_t inicio = busquedaArbolInicio(arbol, nodos, buscado);
    arbol->setProperty("muestraSeleccion", true);
    for (std::size_t i = inicio; i < nodos.size(); ++i) {
        if (normalizaBusqueda(nodos[i]->text(0)).contains(buscado)) {
            busquedaArbolSelecciona(arbol, nodos[i]);
            return true;
        }
    }
    arbol->setProperty("muestraSeleccion", false);
    const QString cual =
        estadoBusquedaArbol().contadorBusquedaArbol != 0 ? QStringLiteral("otra") : QStringLiteral("ninguna");
    // The word is chosen before the reset clears the counter. With two matches, the third press
    // reports "otra", and the fourth starts again at the first node because the stored text is now
    // empty.
    dialogoInformacion(caption, kBusquedaArbolNoHay.arg(cual, buscado), 0);
    inicializaBusquedaArbol();
    return false;
}

bool buscaNodoGrupo(QToolBox *barra, int grupo, QTreeWidget *arbol, const QString &texto)
{
    if (arbol == nullptr || arbol->topLevelItemCount() == 0) {
        return false;
    }
    const QString buscado = normalizaBusqueda(texto);
    const std::vector<QTreeWidgetItem *> nodos = busquedaArbolNodos(arbol);
    const std::size_t inicio = busquedaArbolInicio(arbol, nodos, buscado);
    arbol->setProperty("muestraSeleccion", true);
    bool enColapsado = false;
    // A group of the bar is expanded while it is the current page.
    const bool grupoValido = barra != nullptr && grupo >= 0 && grupo < barra->count();
    // Read before the loop, since setCurrentIndex below would make the group look expanded from
    // the start. A match in a collapsed group therefore only opens its page and returns true, with
    // no node selected.
    const bool expandido = grupoValido && barra->currentIndex() == grupo;
    for (std::size_t i = inicio; i < nodos.size(); ++i) {
        if (!normalizaBusqueda(nodos[i]->text(0)).contains(buscado) || !grupoValido ||
            !barra->isItemEnabled(grupo)) {
            continue;
        }
        barra->setCurrentIndex(grupo);
        if (expandido) {
            busquedaArbolSelecciona(arbol, nodos[i]);
            return true;
        }
        enColapsado = true;
    }
    arbol->setProperty("muestraSeleccion", false);
    return enColapsado;
}

void muestraBusquedaArbol(QTreeWidget *arbol, const QString &caption)
{
    // One dialog without a parent serves every tree, so tree and caption are set at each opening.
    // The QPointer turns null if the dialog is destroyed, and a new one is then created.
    static QPointer<BuscaArbol> dialogo;
    if (dialogo.isNull()) {
        dialogo = new BuscaArbol();
        registraFormaDeAplicacion(dialogo.data());
    }
    // Without this, reopening with the same text would go on after the current node instead of
    // starting at the top.
    inicializaBusquedaArbol();
    dialogo->setArbol(arbol);
    dialogo->setCaption(caption);
    ejecutaModal(*dialogo);
}

} // namespace cardo
