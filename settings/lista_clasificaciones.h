#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// One group of additional employee fields, shown as one tab of the employee's additional data.
struct Clasificacion final
{
    QString codigo;
    QString nombre;
    quint16 posicion = 0;
    int derecho = 0x7FFFFFFF;

    bool puedeModificar() const { return (derecho & 8) != 0; }
    bool puedeImprimir() const { return (derecho & 16) != 0; }
    // Pages go by position, then by name ignoring case.
    bool antesQue(const Clasificacion &otra) const;
};

// The groups of additional fields of a company, kept in the order they were added; cargar gives
// them by position.
class ListaClasificaciones final
{
public:
    int count() const { return int(m_clasificaciones.size()); }
    void clear() { m_clasificaciones.clear(); }
    // Becomes a copy of the groups of source.
    void assign(const ListaClasificaciones &source);
    Clasificacion &add(const QString &codigo, const QString &nombre, quint16 posicion, int derecho);
    // nullptr when there is none with that code.
    Clasificacion *busca(const QString &codigo);
    const Clasificacion *busca(const QString &codigo) const;
    const Clasificacion &at(int i) const { return m_clasificaciones.at(std::size_t(i)); }
    // Removes the first group with that code.
    void borrar(const QString &codigo);
    // True when a group other than the one of original (same code or same name, case ignored)
    // has this code or this name.
    bool repetido(const QString &codigo, const QString &nombre, const Clasificacion &original) const;
    // Sorts the groups by position, then name, and gives their codes in that order.
    QStringList cargar();

private:
    std::vector<Clasificacion> m_clasificaciones;
};

} // namespace cardo
