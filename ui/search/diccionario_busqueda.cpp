/*
 * Runs dictionary searches on a DmBaseDiccionario and copies the rows they leave in its data sets
 * to the caller's. The caller thus keeps its rows when a later search refills the source. The
 * dictionary is held by pointer, so it must outlive this object.
 */
#include "ui/search/diccionario_busqueda.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "reportes/campo_master.h"
#include "reportes/diccionario/dm_diccionario.h"

namespace cardo {

namespace {

// The rows a dictionary data set shows, with its filter, for a grid of the dialog.
void dbCopia(VelaClientDataSet &origen, ClientDataSet &destino)
{
    // The old filter is switched off before the data changes, and the new one goes on last, when
    // rows, index and filter text are in place.
    destino.setFiltered(false);
    destino.setData(origen.data());
    destino.setIndexFieldNames(origen.indexFieldNames());
    destino.setFilter(origen.filter());
    destino.setFiltered(origen.isFiltered());
}

} // namespace

DiccionarioBusqueda::DiccionarioBusqueda(DmBaseDiccionario &diccionario)
    : m_diccionario(&diccionario)
{}

QList<int> DiccionarioBusqueda::entidades(int entidad, bool conRelaciones) const
{
    QList<int> codigos;
    for (const auto &[codigo, texto] : m_diccionario->getListaTablas(entidad, true, conRelaciones)) {
        codigos.append(codigo);
    }
    // The entity asked for is put in front when the list lacks it, so the result is not empty.
    if (!codigos.contains(entidad)) {
        codigos.prepend(entidad);
    }
    return codigos;
}

QList<std::pair<int, QString>> DiccionarioBusqueda::listaTablas(int entidad, bool todos,
                                                                bool conRelaciones) const
{
    return m_diccionario->getListaTablas(entidad, todos, conRelaciones);
}

void DiccionarioBusqueda::buscarCampo(int entidad, const QString &texto, bool porNombre, bool todos,
                                      bool conRelaciones, ClientDataSet &destino) const
{
    m_diccionario->buscarCampo(entidad, texto.trimmed(), porNombre, todos, conRelaciones);
    dbCopia(m_diccionario->cdsBuscaPorCampo(), destino);
}

void DiccionarioBusqueda::datosTabla(int entidad, bool todos, bool descripciones,
                                     ClientDataSet &destino) const
{
    m_diccionario->getListaDatosTablas(entidad, todos, descripciones);
    dbCopia(m_diccionario->cdsBuscaPorTabla(), destino);
}

DiccionRecord DiccionarioBusqueda::llenaDiccionRecord(const ClientDataSet &fila, const QString &tabla)
{
    // The qualified name calls the free function; unqualified, the lookup would stop at this
    // method.
    DiccionRecord r = cardo::llenaDiccionRecord(fila);
    // tabla is used when the row has no EN_TABLA column; a column that is present wins even if it
    // is empty.
    if (fila.findField(QStringLiteral("EN_TABLA")) == nullptr) {
        r.tabla = tabla;
    }
    if (r.tcorto.isEmpty()) {
        r.tcorto = r.titulo;
    }
    return r;
}

} // namespace cardo
