#pragma once

#include <QString>

namespace cardo {

class DataModules;
class VelaLookupDataSet;

// Where the lookup of an entity lives: the data module and the name of its data set.
struct LookupEntidad final
{
    const char *modulo = nullptr; // "dmTablas"; nullptr: the entity has no lookup of its own
    const char *dataSet = nullptr;
};

// The main window's lookups by entity number: the data set of a code table that filter builders,
// reports and wizards know only by its entity, and the search dialog over it. The employee,
// payroll-period and access-rights entities have searches of their own.
class ShellLookups final
{
public:
    explicit ShellLookups(DataModules &dm)
        : m_dm(dm)
    {}

    // The table of entities that have a lookup data set in a data module.
    static LookupEntidad entradaLookup(int entidad);
    // The data module's own data set of the entity (not a copy); nullptr for an entity without an
    // entry.
    VelaLookupDataSet *getLookUpDataSet(int entidad) const;
    // The data dictionary's general lookup, pointed at the entity: when it held another entity
    // it is closed, so that its next connection reads this entity's codes.
    VelaLookupDataSet &getLookUpDataSetGeneral(int entidad) const;

    // The three searches of their own (entities 10, 54 and 300): true when the entity is one of
    // them, with encontrado the dialog's answer. Other entities: false, nothing touched.
    bool buscaDialogoEspecial(VelaLookupDataSet &dataSet, int entidad, const QString &filtro, QString &llave,
                              QString &descripcion, bool &encontrado);
    // The search over an entity's codes (its own lookup, else the general one): true when the user
    // picked a row (key and description updated).
    bool buscaDialogo(int entidad, const QString &filtro, QString &llave, QString &descripcion);

private:
    DataModules &m_dm;
};

} // namespace cardo
