/*
 * Keeps the entity titles of the data dictionary for the whole process and maps headcount criteria
 * to entity numbers. A load builds a complete map from the rows and swaps it into one table behind
 * a read-write lock; title reads take that lock for reading. Before the first load titles are
 * empty, so a choice list filled that early holds bare prefixes such as "0=" and must be filled
 * again afterwards.
 */
#include "foundation/tipo_entidad.h"

#include "foundation/text_utils.h"

#include <QHash>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

#include <limits>

namespace cardo {

// The title table holds only the loaded titles; every other entity of the 16-bit range reads
// the "does not exist" text once a load has happened, as if all 65 536 entries were filled.
struct TipoEntidadTitulos
{
    QReadWriteLock lock;
    QHash<TipoEntidad, QString> titulos;
    bool cargada = false;
};

static TipoEntidadTitulos &tipoEntidadTitulos()
{
    static TipoEntidadTitulos table;
    return table;
}

bool buscaEnArreglo(TipoEntidad entidad, const ListaEntidades &lista)
{
    return lista.contains(entidad);
}

bool enArreglo(TipoEntidad entidad, const ListaEntidades &lista)
{
    return buscaEnArreglo(entidad, lista);
}

bool regresaVerdadero(TipoEntidad)
{
    return true;
}

TipoEntidad entidadDeCampoConteo(CamposConteo campo)
{
    switch (campo) {
    case CamposConteo::coPuesto:
        return entidad::kPuestos;
    case CamposConteo::coTurno:
        return entidad::kTurnos;
    case CamposConteo::coClasifi:
        return entidad::kClasificaciones;
    case CamposConteo::coConfidencial:
        return entidad::kNivelesConfidencialidad;
    case CamposConteo::coNivel1:
    case CamposConteo::coNivel2:
    case CamposConteo::coNivel3:
    case CamposConteo::coNivel4:
    case CamposConteo::coNivel5:
    case CamposConteo::coNivel6:
    case CamposConteo::coNivel7:
    case CamposConteo::coNivel8:
    case CamposConteo::coNivel9:
        // The sum gives the documented numbers only while coNivel1 to coNivel9 keep the values 5
        // to 13: 5 + 36 = 41 (kNivel1) and 13 + 36 = 49 (kNivel9).
        return TipoEntidad(int(campo) + 36);
    case CamposConteo::coNinguno:
        break;
    }
    return -1;
}

void cargaTitulosEntidades(const QList<FilaEntidad> &filas)
{
    // Built before the lock is taken, so readers wait only for the swap; the old map is freed
    // after the lock is released.
    QHash<TipoEntidad, QString> titulos;
    titulos.reserve(filas.size());
    for (const FilaEntidad &fila : filas) {
        // Tested before the narrowing cast: a code of 65537 would otherwise become 1 and take the
        // title of entity 1.
        if (fila.codigo < std::numeric_limits<TipoEntidad>::min() ||
            fila.codigo > std::numeric_limits<TipoEntidad>::max()) {
            continue;
        }
        const auto codigo = TipoEntidad(fila.codigo);
        // With duplicate codes the last row wins.
        titulos.insert(codigo,
                       textoVacio(fila.titulo) ? QStringLiteral("Tabla #%1").arg(codigo) : fila.titulo);
    }
    TipoEntidadTitulos &table = tipoEntidadTitulos();
    QWriteLocker locker(&table.lock);
    table.titulos.swap(titulos);
    // Set even for an empty list, after which every entity reads as not existing instead of as
    // empty text.
    table.cargada = true;
}

QString tituloEntidad(TipoEntidad entidad)
{
    TipoEntidadTitulos &table = tipoEntidadTitulos();
    QReadLocker locker(&table.lock);
    if (!table.cargada) {
        return QString();
    }
    const auto found = table.titulos.constFind(entidad);
    if (found != table.titulos.constEnd()) {
        return *found;
    }
    return QStringLiteral("La Tabla #%1 no Existe").arg(entidad);
}

void llenaListaCodigosTexto(QStringList &lista)
{
    lista = QStringList{
        QStringLiteral("0=%1").arg(tituloEntidad(entidad::kNominas)),
        QStringLiteral("1=%1").arg(tituloEntidad(entidad::kAsistencia)),
        QStringLiteral("2=%1").arg(tituloEntidad(entidad::kTablaPrincipal144)),
    };
}

} // namespace cardo
