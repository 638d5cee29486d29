#pragma once

#include <QString>

class QToolBox;
class QTreeWidget;

namespace cardo {

// The state of the text searches over the navigation, one for the whole program: the search box
// of the main window, the tree search dialog and the tree editor share it. Main thread only.
struct EstadoBusquedaArbol final
{
    QString ultimaBusquedaGrupo;
    int contadorBusquedaGrupo = 0;
    int ultimoGrupoBuscado = 0;
    QString ultimaBusquedaArbol;
    int contadorBusquedaArbol = 0;
};

EstadoBusquedaArbol &estadoBusquedaArbol();

// A text with its accents and signs replaced by plain letters, in capitals: the form in which
// captions and search texts are compared.
QString normalizaBusqueda(const QString &texto);

void inicializaBusquedaGrupo();
void inicializaBusquedaArbol();

// True when the group's caption contains the text; the group then becomes the active one.
bool buscaGrupo(QToolBox *barra, int grupo, const QString &texto);
// When nothing was found: the information box that says so, titled with caption.
void avisaNoEncontrado(bool encontrado, const QString &caption, const QString &texto);
// Finds the next node of the tree whose caption contains the text, after the selected node when
// the text is the one searched last. Without a match it says so and starts over next time.
bool buscaNodoArbol(QTreeWidget *arbol, const QString &caption, const QString &texto);
// The same inside one group's tree, without any box: a match in a collapsed group makes that
// group the active one and answers true without selecting the node.
bool buscaNodoGrupo(QToolBox *barra, int grupo, QTreeWidget *arbol, const QString &texto);
// The tree search dialog on a tree, shown modally.
void muestraBusquedaArbol(QTreeWidget *arbol, const QString &caption);

} // namespace cardo
