#pragma once

#include "foundation/vela_client_data_set.h"

#include <QString>

#include <functional>

namespace cardo {

// A code table: each row has a key (code) and a description, optionally an active flag ("S")
// and a confidentiality level. The key-lookup controls turn a typed code into its description
// through it, learn whether the code is inactive or hidden, and open the search dialog over it.
class VelaLookupDataSet : public VelaClientDataSet
{
public:
    using DescriptionEvent = std::function<void(VelaLookupDataSet &, QString &description)>;
    using LookupKeyEvent = std::function<void(VelaLookupDataSet &, bool &ok, const QString &filter,
                                              const QString &key, QString &description)>;
    using SearchEvent = std::function<void(VelaLookupDataSet &, bool &ok, const QString &filter, QString &key,
                                           QString &description)>;
    using RightsEvent = std::function<void(VelaClientDataSet &, int right, bool &hasRights)>;

    // The table's display name ("Empleados"), for captions and messages.
    const QString &lookupName() const { return m_lookupName; }
    void setLookupName(const QString &name) { m_lookupName = name; }
    const QString &lookupDescriptionField() const { return m_descriptionField; }
    void setLookupDescriptionField(const QString &name) { m_descriptionField = name; }
    const QString &lookupKeyField() const { return m_keyField; }
    void setLookupKeyField(const QString &name) { m_keyField = name; }
    // Empty when the table has no such field.
    const QString &lookupActivoField() const { return m_activoField; }
    void setLookupActivoField(const QString &name) { m_activoField = name; }
    const QString &lookupConfidenField() const { return m_confidenField; }
    void setLookupConfidenField(const QString &name) { m_confidenField = name; }

    // Replaces the description of the current row.
    DescriptionEvent onLookupDescription;
    // Replaces the whole key lookup (a table the server searches, for instance).
    LookupKeyEvent onLookupKey;
    // Replaces the search dialog.
    SearchEvent onLookupSearch;
    // Answers whether the user holds a right on the table.
    RightsEvent onGetRights;

    // The key field's size when the data set is open and has it; 0 otherwise.
    int lookupKeyFieldSize() const;

    // onGetRights (starting from false) when assigned, else true.
    bool getRights(int right);
    // The consult right.
    bool puedeConsultar();

    // The description of the current row.
    QString getDescription();
    // The description of a code; empty when the code is not found.
    QString getDescripcion(const QString &codigo);
    // Moves to the row of the key (a text for a text key, else its integer value, 0 when it is
    // not a number), with filter applied for the search and removed afterwards; true when found,
    // with its description and flags. When not found the description is left as it was.
    bool lookupKey(const QString &key, const QString &filter, QString &description, bool &active,
                   bool &confidential);
    bool lookupKey(const QString &key, const QString &filter, QString &description);
    // The current row is active: always, unless the table has an active field and inactive codes
    // are checked; then exactly when the field holds "S".
    bool getIsActive();
    // The current row's level shares no item with the user's levels (neither being empty).
    bool getIsConfidential();

    // The search dialog (or onLookupSearch) over the table: true on OK with the chosen code and
    // its description. The short forms show only active rows and apply confidentiality.
    bool search(const QString &filter, QString &key, QString &description);
    bool search(const QString &filter, QString &key, QString &description, bool soloActivos,
                bool usarConfidencialidad);
    bool searchDevEx(const QString &filter, QString &key, QString &description);
    bool searchDevEx(const QString &filter, QString &key, QString &description, bool soloActivos,
                     bool usarConfidencialidad);

private:
    QString m_lookupName;
    QString m_descriptionField;
    QString m_keyField;
    QString m_activoField;
    QString m_confidenField;
};

} // namespace cardo
