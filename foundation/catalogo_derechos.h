#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace cardo {

// Which companies see a row of the rights catalogue: every one, only those that use job positions
// (plazas), or only those that do not.
enum class PlazasDerecho : unsigned char { Siempre, ConPlazas, SinPlazas };

// One element of the fixed catalogue of access rights: its level in the tree (0 at the top), its
// number (the index of the session's rights table that screens and processes test, and the number
// under which a group's mask is stored) and its caption. Its right children are either standard
// letters ("C" Consultar, "A" Agregar, "B" Borrar, "M" Modificar, "I" Imprimir, in the order
// shown) or, for the elements with special permissions, every right child's caption in order,
// separated by "|". The element of the additional-data groups is built from the company's groups.
struct FilaCatalogoDerechos
{
    int nivel = 0;
    int numero = 0;
    const char *caption = "";
    const char *derechos = "";
    bool especiales = false;
    PlazasDerecho plazas = PlazasDerecho::Siempre;
    bool adicionales = false;
};

// The fixed catalogue, in the order of the tree.
std::span<const FilaCatalogoDerechos> catalogoDerechos();

// The element numbers whose mask is a flag (1 or 0) or, for those counted by position, the bits of
// their children by place; both hold in the screens tree, the flags also in the additional-data
// tree.
bool esNumeroBandera(int numero);
bool esNumeroPosicional(int numero);
// The bit of a right child of the screens tree by its caption: the table of special permissions,
// then the standard bits of "Agregar", "Borrar", "Modificar" and "Imprimir"; 0 for anything else.
int bitDeCaptionPantallas(QStringView caption);
// The standard bits alone.
int bitEstandar(QStringView caption);
// The captions that head a group of processes, registrations or reports in the screens tree.
bool esTituloPantallas(QStringView caption);
// One of the five standard captions.
bool esCaptionEstandar(QStringView caption);

// The refusal of an operation that the session's group may not do, in the words of the rights
// tree: the element's caption and, for a mask of one bit, the caption of that right. Without an
// element of that number (0: the operation has no right of its own) it says no more than that.
QString textoSinDerecho(int numero = 0, int mascara = 0);

} // namespace cardo
