#pragma once

#include "foundation/ole_variant.h"

#include <QtGlobal>

#include <array>

namespace cardo {

// The bits of a right's mask that every protected object shares. An object may give the higher
// bits a meaning of its own; those are named with the object's right number in its module.
enum BitDerecho : int {
    kBitConsulta = 1,
    kBitAlta = 2,
    kBitBaja = 4,
    kBitModificacion = 8,
    kBitImpresion = 16,
};

// The access rights of the logged-in user in the open company: one bit mask per protected object
// (a screen, an action, a feature), indexed 1 to 800 with the numbers of the server's rights
// catalogue. Every check reads the table and never calls the server; the session loads it when a
// company opens. It fails closed: an index outside the table, an empty table or a table that could
// not be loaded gives no right.
class DerechosAcceso final
{
public:
    static constexpr int kPrimerIndice = 1;
    static constexpr int kUltimoIndice = 800;
    // Every right (the 15 low bits).
    static constexpr int kTodos = 32767;

    DerechosAcceso() { m_entradas.fill(0); }

    // The mask's bit is set at a valid index.
    bool tieneDerecho(int indice, int bit) const;
    bool tieneDerechoConsulta(int indice) const { return tieneDerecho(indice, kBitConsulta); }
    // Any bit of the 16-bit mask is set at a valid index (the sign bit counts like the others).
    bool tieneAlgunDerecho(int indice) const;
    // A mask the caller already holds has the bit.
    static bool revisaBitDerecho(int valor, int bit) { return (valor & bit) != 0; }

    // The mask at the index as a signed 16-bit value; 0 outside the table.
    int derecho(int indice) const;
    // Both entries take the union of their masks; nothing when either index is outside the table.
    void uneDerechos(int indice1, int indice2);
    // The value cut to 16 bits; an index outside the table is ignored.
    void fijaDerecho(int indice, int valor);

    // Every entry 0 (no right at all).
    void limpia() { m_entradas.fill(0); }
    // Every entry kTodos.
    void todosLosDerechos() { m_entradas.fill(qint16(kTodos)); }
    // Replaces the table with the server's rights reply: Null gives no right; otherwise a
    // one-dimensional array whose bounds hold 1 to 800 and whose elements are integers, each cut
    // to 16 bits. Any other reply raises an Error and leaves the table as it was.
    void asignaAccesos(const OleVariant &accesos);

private:
    static bool indiceValido(int indice) { return indice >= kPrimerIndice && indice <= kUltimoIndice; }

    std::array<qint16, kUltimoIndice> m_entradas;
};

} // namespace cardo
