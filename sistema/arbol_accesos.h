#pragma once

#include "sistema/dm_base_sistema.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cardo {

// How a node of a rights tree turns its ticks into a mask: a grouping node and a flag node are 1
// or 0, a bit node sums the bits of its ticked right children, a flag node by position the bits of
// its ticked children by their place.
enum class TipoNodoAcceso { Bit, Bandera, BanderaPosicional, Agrupador };

// One node of a rights tree: an element with its rights number, a right child (which carries the
// tree's lowest number, so that only elements lie strictly between the tree's bounds), a module
// heading of the entities tree (-1), or an additional-data group (9999 plus its row's key).
struct NodoAcceso
{
    QString caption;
    int numero = 0;
    int nivel = 0;
    int padre = -1;
    // One past the last node of its subtree: the nodes are kept in tree order.
    int fin = 0;
    bool prendido = false;
    bool elemento = false;
    // The code of an additional-data group.
    QString clave;
    std::vector<int> hijos;
};

// A tree of access rights without a window: built element by element from the fixed catalogue or
// from the company's data, ticked up and down, and turned into masks and back. The additional-data
// subtree lives inside the screens tree but follows the rules of its own store.
class ArbolAccesos final
{
public:
    explicit ArbolAccesos(ArbolDerechos arbol);

    ArbolDerechos arbol() const { return m_arbol; }
    // The module names that head the entities tree ("< Sin Módulo >" always does).
    void setTitulosModulos(QSet<QString> titulos)
    {
        m_titulosModulos = std::move(titulos);
        m_formas.clear();
    }

    void limpia();
    // Appends an element after the last one added, at its level (0 at the top), and makes it the
    // last one; a level that does not fit raises the builder's error.
    int agregaElemento(int nivel, int numero, const QString &caption);
    // Appends a right child to the last element added.
    int agregaDerecho(const QString &caption);
    void agregaConsultar() { agregaDerecho(QStringLiteral("Consultar")); }
    void agregaAgregar() { agregaDerecho(QStringLiteral("Agregar")); }
    void agregaBorrar() { agregaDerecho(QStringLiteral("Borrar")); }
    void agregaModificar() { agregaDerecho(QStringLiteral("Modificar")); }
    void agregaImprimir() { agregaDerecho(QStringLiteral("Imprimir")); }

    int size() const { return int(m_nodos.size()); }
    const NodoAcceso &nodo(int i) const { return m_nodos[std::size_t(i)]; }
    NodoAcceso &nodo(int i) { return m_nodos[std::size_t(i)]; }
    std::vector<int> raices() const;
    // The first node whose number is this one, or -1.
    int buscaNumero(int numero) const;
    // The first node with this path of captions from the top, or -1.
    int buscaRuta(const QStringList &ruta) const;

    // The nodes from primero up to, not including, fin follow the additional-data store's rules.
    void setRangoAdicionales(int primero, int fin)
    {
        m_adicionalesDesde = primero;
        m_adicionalesHasta = fin;
        m_formas.clear();
    }
    int adicionalesDesde() const { return m_adicionalesDesde; }
    int adicionalesHasta() const { return m_adicionalesHasta; }
    bool hayAdicionales() const { return m_adicionalesDesde >= 0 && m_adicionalesHasta > m_adicionalesDesde; }
    // The store whose rules a node follows.
    ArbolDerechos reglasDe(int i) const;

    // The bounds of a store's numbers (exclusive): only elements lie between them.
    static int numeroMinimo(ArbolDerechos arbol);
    static int numeroMaximo(ArbolDerechos arbol);
    // A node whose number lies strictly between the bounds of the store being saved.
    bool esDerechoGuardado(int i, ArbolDerechos actual) const;

    TipoNodoAcceso tipoNodo(int i) const;
    // The bit of a child of node i: its place among the children for a flag node by position,
    // else its caption's bit in the node's store.
    int bitDeHijo(int i, int hijo) const;
    qint16 derechoNodo(int i) const;
    void fijaDerechoNodo(int i, qint16 mascara);
    // The audit's words for a mask of node i; "Ningún Derecho" when nothing is granted.
    QString textoDerecho(int i, qint16 mascara) const;
    // The same words appended to destino.
    void agregaTextoDerecho(QString &destino, int i, qint16 mascara) const;
    // The most characters that the words of any mask of node i take.
    qsizetype largoMaximoTexto(int i) const { return forma(i).largoTexto; }
    // The same words written from p on, with room for largoMaximoTexto(i); returns their end.
    char16_t *escribeTextoDerecho(char16_t *p, int i, qint16 mascara) const;
    // The characters of the node's path joined with "-" up to, not including, its own caption.
    qsizetype largoAncestros(int i) const { return forma(i).ancestros; }
    // The node's path joined with "-" (largoAncestros(i) plus its caption) written from p on;
    // returns its end.
    char16_t *escribeRuta(char16_t *p, int i) const;
    // The printout's legend of the node's special rights: "bit+1=caption" lines, CR LF between.
    QString leyenda(int i) const;
    QStringList ruta(int i) const;

    // Sets the mask of every element from desde up to, not including, hasta (-1: the end).
    void cargaDerechos(const std::function<qint16(int numero)> &busca, int desde = 0, int hasta = -1);
    // Toggles a node: its subtree takes its new state; ticked, every ancestor is ticked; unticked,
    // every ancestor left without a ticked child is unticked.
    void cambiaNodo(int i);
    void fijaEstadoArbol(bool prendido);
    // Ticks each module heading of the entities tree when an entity below it is ticked.
    void actualizaModulos();

private:
    // What a node's masks and words depend on, worked out once for every node after the tree
    // last changed (a save and a load ask for it node by node, child by child).
    struct FormaNodo
    {
        TipoNodoAcceso tipo = TipoNodoAcceso::Bit;
        // The bit that the node stands for among its parent's children.
        int bit = 0;
        // A flag node whose first child is a heading: its words are "S" or "N".
        bool primeroEsTitulo = false;
        qsizetype largoTexto = 0;
        qsizetype ancestros = 0;
    };
    const FormaNodo &forma(int i) const
    {
        if (m_formas.size() != m_nodos.size()) {
            construyeFormas();
        }
        return m_formas[std::size_t(i)];
    }
    void construyeFormas() const;
    TipoNodoAcceso calculaTipoNodo(int i) const;
    bool esTitulo(int i, const QString &caption) const;
    // The bit of a child by its caption in the store of node i.
    int bitDeCaption(int i, int hijo) const;
    // The bit of the k-th child of node i, a node of this kind.
    int bitEnLugar(int i, std::size_t k, TipoNodoAcceso tipo) const;
    int agrega(int padre, int nivel, int numero, const QString &caption, bool elemento);

    ArbolDerechos m_arbol;
    std::vector<NodoAcceso> m_nodos;
    int m_elemento = -1;
    int m_adicionalesDesde = -1;
    int m_adicionalesHasta = -1;
    QSet<QString> m_titulosModulos;
    // Emptied by every change of the nodes, the store ranges or the module headings.
    mutable std::vector<FormaNodo> m_formas;
};

// An additional-data group as the rights tree shows it: its code, title, place and the key of the
// group's stored row (0 when it has none yet).
struct GrupoAdicionalAcceso
{
    QString codigo;
    QString titulo;
    int posicion = 0;
    int llave = 0;
};

// A report classification or a dictionary entity with its module, as the report trees list them.
struct ClasificacionAcceso
{
    int codigo = 0;
    QString nombre;
};
struct EntidadAcceso
{
    int modulo = 0;
    QString nombreModulo;
    int codigo = 0;
    QString titulo;
    QString tabla;
};

// The screens tree from the fixed catalogue: the rows of the company's kind (with or without job
// positions) and, at the place of the additional-data element, the company's groups (none: no
// element).
void construyeArbolPantallas(ArbolAccesos &arbol, bool usaPlazas,
                             const std::vector<GrupoAdicionalAcceso> &grupos);
// The groups ordered by their place, each with its consult, modify and print rights, below the
// element "Adicionales" at level 2; the subtree's range follows the store of those groups.
void agregaAdicionales(ArbolAccesos &arbol, std::vector<GrupoAdicionalAcceso> grupos);
void construyeArbolClasificaciones(ArbolAccesos &arbol,
                                   const std::vector<ClasificacionAcceso> &clasificaciones);
// A module heading (-1) each time the module changes, then its entities at level 1.
// Every name of the dictionary's module list heads the tree too.
void construyeArbolEntidades(ArbolAccesos &arbol, const std::vector<EntidadAcceso> &entidades,
                             QSet<QString> modulos = {});

} // namespace cardo
