/*
 * Holds the groups of additional fields in a vector and answers lookups, removals and duplicate
 * checks by scanning it from the front. Lookup and removal match the code exactly, while the
 * duplicate check ignores case. cargar sorts the vector itself, so indexes and references taken
 * before it may then point at another group.
 */
#include "settings/lista_clasificaciones.h"

#include <algorithm>

namespace cardo {

bool Clasificacion::antesQue(const Clasificacion &otra) const
{
    if (posicion != otra.posicion) {
        return posicion < otra.posicion;
    }
    return nombre.compare(otra.nombre, Qt::CaseInsensitive) < 0;
}

void ListaClasificaciones::assign(const ListaClasificaciones &source)
{
    // Without this, clear would empty the source as well, since both are the same list.
    if (&source == this) {
        return;
    }
    clear();
    for (const Clasificacion &c : source.m_clasificaciones) {
        add(c.codigo, c.nombre, c.posicion, c.derecho);
    }
}

Clasificacion &ListaClasificaciones::add(const QString &codigo, const QString &nombre, quint16 posicion,
                                         int derecho)
{
    // Nothing here rejects a repeated code. The reference returned holds only until the vector
    // next grows.
    m_clasificaciones.push_back({codigo, nombre, posicion, derecho});
    return m_clasificaciones.back();
}

Clasificacion *ListaClasificaciones::busca(const QString &codigo)
{
    for (Clasificacion &c : m_clasificaciones) {
        if (c.codigo == codigo) {
            return &c;
        }
    }
    return nullptr;
}

const Clasificacion *ListaClasificaciones::busca(const QString &codigo) const
{
    // The search modifies nothing, and its result goes out as const again.
    return const_cast<ListaClasificaciones *>(this)->busca(codigo);
}

void ListaClasificaciones::borrar(const QString &codigo)
{
    const auto it = std::find_if(m_clasificaciones.begin(), m_clasificaciones.end(),
                                 [&codigo](const Clasificacion &c) { return c.codigo == codigo; });
    if (it != m_clasificaciones.end()) {
        m_clasificaciones.erase(it);
    }
}

bool ListaClasificaciones::repetido(const QString &codigo, const QString &nombre,
                                    const Clasificacion &original) const
{
    const auto igual = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const Clasificacion &c : m_clasificaciones) {
        // Editing A1/Ventas into A1/Compras skips A1 itself, but a group B2/compras makes it
        // repeated.
        const bool esOriginal = igual(c.codigo, original.codigo) || igual(c.nombre, original.nombre);
        if (!esOriginal && (igual(c.codigo, codigo) || igual(c.nombre, nombre))) {
            return true;
        }
    }
    return false;
}

QStringList ListaClasificaciones::cargar()
{
    // Stable, so groups equal in position and name keep their relative order.
    std::stable_sort(m_clasificaciones.begin(), m_clasificaciones.end(),
                     [](const Clasificacion &a, const Clasificacion &b) { return a.antesQue(b); });
    QStringList codigos;
    for (const Clasificacion &c : m_clasificaciones) {
        codigos.append(c.codigo);
    }
    return codigos;
}

} // namespace cardo
