#include "server_api/recursos/plazas_borrado_aviso.h"

#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/plazas_borrado.h"

namespace cardo {

QString PlazasBorradoAviso::mensajeIncompleto(int borradas, int enviadas)
{
    if (borradas > enviadas) {
        return QString::fromUtf8(
                   "Se borraron %1 plazas y se pidió borrar %2. Se leyó de nuevo el árbol de plazas.")
            .arg(borradas)
            .arg(enviadas);
    }
    return QString::fromUtf8(
               "No se borraron todas las plazas: se borraron %1 de %2. Se leyó de nuevo el árbol de "
               "plazas.")
        .arg(std::max(borradas, 0))
        .arg(enviadas);
}

std::optional<QString> PlazasBorradoAviso::borra(const APIClienteRecursos &recursos,
                                                 const OleVariant &empresa, const QString &plazas,
                                                 const std::function<void()> &releeArbol, int *cuantas)
{
    const int enviadas = PlazasBorrado::cuentaFolios(plazas);
    const int borradas = recursos.borrarPlazas(empresa, plazas);
    if (cuantas != nullptr) {
        *cuantas = borradas;
    }
    if (borradas == enviadas) {
        return std::nullopt;
    }
    if (releeArbol) {
        releeArbol();
    }
    return mensajeIncompleto(borradas, enviadas);
}

} // namespace cardo
