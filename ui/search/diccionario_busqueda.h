#pragma once

#include "reportes/diccion_record.h"

#include <QList>
#include <QString>

#include <utility>

namespace cardo {

class ClientDataSet;
class DmBaseDiccionario;

// The field search's view of the report data dictionary: the entities offered for an entity
// (itself and, when asked, those related to it), the fields that match a text, and the fields of
// one entity. Every read is the dictionary module's, which keeps a main table's fields, relations
// and defaults until another table is asked for.
class DiccionarioBusqueda
{
public:
    explicit DiccionarioBusqueda(DmBaseDiccionario &diccionario);
    virtual ~DiccionarioBusqueda() = default;

    // The entity codes offered: the entity first, then its related entities when conRelaciones.
    virtual QList<int> entidades(int entidad, bool conRelaciones) const;
    // One line per entity offered, its table name, ": " and its title, with its code.
    virtual QList<std::pair<int, QString>> listaTablas(int entidad, bool todos, bool conRelaciones) const;
    // The fields whose name (porNombre) or title or keywords hold the text, over the entities
    // offered; rows with EN_CODIGO, EN_TABLA, AT_CAMPO, AT_TITULO and the field's data.
    virtual void buscarCampo(int entidad, const QString &texto, bool porNombre, bool todos,
                             bool conRelaciones, ClientDataSet &destino) const;
    // The fields of one entity; with descripciones only the coded fields (lookup or fixed list).
    virtual void datosTabla(int entidad, bool todos, bool descripciones, ClientDataSet &destino) const;

    // The field of the current row of one of those data sets.
    static DiccionRecord llenaDiccionRecord(const ClientDataSet &fila, const QString &tabla);

private:
    DmBaseDiccionario *m_diccionario; // not owned
};

} // namespace cardo
