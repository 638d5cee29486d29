#include "server_api/recursos/plazas_borrado.h"

#include "foundation/error.h"
#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

int PlazasBorrado::cuentaFolios(const QString &plazas)
{
    const QString invalida =
        QString::fromUtf8("La lista de plazas a borrar no es válida: \"%1\"").arg(plazas.left(80));
    if (plazas.isEmpty()) {
        throw Error(invalida);
    }
    int folios = 0;
    for (const QStringView folio : QStringView(plazas).split(u',')) {
        bool numero = false;
        const int valor = folio.toInt(&numero);
        // toInt accepts a sign and blanks; a folio is written with digits only.
        bool digitos = !folio.isEmpty();
        for (const QChar c : folio) {
            digitos = digitos && c >= u'0' && c <= u'9';
        }
        if (!numero || !digitos || valor <= 0) {
            throw Error(invalida);
        }
        ++folios;
    }
    return folios;
}

bool PlazasBorrado::borraTodas(const APIClienteRecursos &recursos, const OleVariant &empresa,
                               const QString &plazas)
{
    const int enviadas = cuentaFolios(plazas);
    return recursos.borrarPlazas(empresa, plazas) == enviadas;
}

} // namespace cardo
