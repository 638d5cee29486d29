#pragma once

#include <QString>

namespace cardo {

// The text with every character removed that a search does not take: only digits, the basic
// Latin letters, "_", the accented letters of Spanish names and blanks stay, in their order.
QString limpiaTextoBusqueda(const QString &texto);

// An employee search text split at its "+" signs: name, first and second surname.
struct PartesBusquedaEmpleado final
{
    bool porNombre = false; // the text had a "+": a search by name and surnames
    QString nombre;
    QString apellidoPaterno;
    QString apellidoMaterno;
};

// "JUAN+PÉREZ+LÓPEZ" is a name search; the second surname takes everything after the second "+"
// (without further "+"); a text without "+" is a free-text search with the three parts empty.
PartesBusquedaEmpleado separaTextoBusqueda(const QString &texto);

} // namespace cardo
