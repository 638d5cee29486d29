#pragma once

#include "foundation/ole_variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace cardo {

class APIClienteRecursos;

// What the org chart does with the answer to the deletion of a branch of plazas. When the server
// deleted exactly the plazas sent, the caller removes the branch from its tree. Otherwise the
// tree no longer says what the server holds: it is read again, and the user is told that not all
// the plazas were deleted.
class PlazasBorradoAviso final
{
public:
    // The user's message for a deletion of a different number of plazas than the folios sent:
    // "No se borraron todas las plazas: se borraron 1 de 3. Se leyó de nuevo el árbol de plazas."
    // (a count below 0 reads as 0; a count above the folios sent has its own wording).
    static QString mensajeIncompleto(int borradas, int enviadas);

    // Sends the list, checked as PlazasBorrado::cuentaFolios checks it (a list that it refuses is
    // not sent). With every plaza deleted it returns nothing. Otherwise it calls releeArbol, which
    // reads the tree again, and returns mensajeIncompleto for the caller to show. A failed call
    // raises its error and reads nothing. The number that the server deleted goes to borradas
    // when it is given.
    static std::optional<QString> borra(const APIClienteRecursos &recursos, const OleVariant &empresa,
                                        const QString &plazas, const std::function<void()> &releeArbol,
                                        int *borradas = nullptr);
};

} // namespace cardo
