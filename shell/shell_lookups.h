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
    // entry, or whose data module this program does not have yet (motivoSinLookup says which).
    VelaLookupDataSet *getLookUpDataSet(int entidad) const;
    // Why an entity has no lookup here: empty when it has one.
    QString motivoSinLookup(int entidad) const;

    // The three searches of their own (entities 10, 54 and 300): true when the entity is one of
    // them, with encontrado the dialog's answer. Other entities: false, nothing touched.
    bool buscaDialogoEspecial(VelaLookupDataSet &dataSet, int entidad, const QString &filtro, QString &llave,
                              QString &descripcion, bool &encontrado);
    // The search over an entity's codes: true when the user picked a row (key and description
    // updated). An entity without a lookup says so and answers false.
    bool buscaDialogo(int entidad, const QString &filtro, QString &llave, QString &descripcion);

private:
    DataModules &m_dm;
};

} // namespace cardo
