/*
 * Resolves a code to its row, description and flags, and opens the search over the table. An
 * assigned handler takes the place of the built-in step: onLookupKey and onLookupSearch return
 * before the table's own lookup or the dialog is reached. The built-in lookupKey works on the data
 * set's own cursor and filter, then reads getDescription, getIsActive and getIsConfidential from
 * the row it landed on. Those three therefore depend on the cursor standing on the wanted row when
 * they are called.
 */
#include "foundation/vela_lookup_data_set.h"

#include "foundation/error.h"
#include "foundation/lookup_search_dialog.h"
#include "foundation/text_utils.h"

namespace cardo {

int VelaLookupDataSet::lookupKeyFieldSize() const
{
    if (!isActive()) {
        return 0;
    }
    const Field *f = findField(m_keyField);
    return f == nullptr ? 0 : f->size();
}

bool VelaLookupDataSet::getRights(int right)
{
    if (!onGetRights) {
        return true;
    }
    // A handler that leaves the answer untouched denies the right; having no handler grants it.
    bool hasRights = false;
    onGetRights(*this, right, hasRights);
    return hasRights;
}

bool VelaLookupDataSet::puedeConsultar()
{
    return getRights(1);
}

QString VelaLookupDataSet::getDescription()
{
    if (onLookupDescription) {
        QString description;
        onLookupDescription(*this, description);
        return description;
    }
    if (!m_descriptionField.isEmpty()) {
        return field(m_descriptionField).asString();
    }
    return QString();
}

QString VelaLookupDataSet::getDescripcion(const QString &codigo)
{
    // The built-in lookup leaves the cursor on the row it finds, so asking for a description also
    // moves the table.
    QString description;
    if (!lookupKey(codigo, QString(), description)) {
        return QString();
    }
    return description;
}

bool VelaLookupDataSet::lookupKey(const QString &key, const QString &filter, QString &description,
                                  bool &active, bool &confidential)
{
    // Set before the handler runs because onLookupKey has no way to report the flags: a code it
    // finds is always active and not confidential.
    active = true;
    confidential = false;
    if (onLookupKey) {
        bool ok = false;
        onLookupKey(*this, ok, filter, key, description);
        return ok;
    }
    const ControlsDisabled disabled(*this);
    const Field *keyField = findField(m_keyField);
    if (keyField == nullptr) {
        return false;
    }
    // With an empty filter the data set's current filter stays in force, and the search runs under
    // it.
    const bool filtering = !filter.isEmpty();
    bool found = false;
    try {
        if (filtering) {
            setFiltered(false);
            setFilter(filter);
            setFiltered(true);
        }
        try {
            found = keyField->isTextField() ? locate(m_keyField, QVariant(key))
                                            : locate(m_keyField, QVariant(textoAEntero(key)));
        } catch (const ConversionError &) {
            // A number the key field cannot hold is no code of the table.
            found = false;
        }
        // The flags and the description come from the current row, so they are read before the
        // filter is taken off.
        if (found) {
            description = getDescription();
            active = getIsActive();
            confidential = getIsConfidential();
        }
    } catch (...) {
        // A bad filter or a failing description leaves the table unfiltered, as a finished
        // lookup does.
        if (filtering) {
            setFiltered(false);
            setFilter(QString());
        }
        throw;
    }
    if (filtering) {
        // The row is remembered while the filter is still on, then sought again in the unfiltered
        // table. The table ends with no filter text, whatever filter it had before the call.
        const RecordId saved = isEmpty() ? kNoRecord : bookmark();
        setFiltered(false);
        setFilter(QString());
        if (saved != kNoRecord && bookmarkValid(saved)) {
            gotoBookmark(saved);
        }
    }
    return found;
}

bool VelaLookupDataSet::lookupKey(const QString &key, const QString &filter, QString &description)
{
    bool active = true;
    bool confidential = false;
    return lookupKey(key, filter, description, active, confidential);
}

bool VelaLookupDataSet::getIsActive()
{
    if (m_activoField.isEmpty() || !globales().validaActivos) {
        return true;
    }
    // The match is exact: "s" or a blank counts as inactive.
    return field(m_activoField).asString() == QLatin1String("S");
}

bool VelaLookupDataSet::getIsConfidential()
{
    const QString &niveles = globales().nivelesConfidencialidad;
    if (textoVacio(m_confidenField) || textoVacio(niveles)) {
        return false;
    }
    const QString level = field(m_confidenField).asString().trimmed();
    if (level.isEmpty()) {
        return false;
    }
    // For a user with levels 1 and 2, a row of level 2 is open and a row of level 3 is
    // confidential.
    return !listasSeIntersectan(level, niveles.trimmed());
}

bool VelaLookupDataSet::search(const QString &filter, QString &key, QString &description)
{
    return search(filter, key, description, true, true);
}

bool VelaLookupDataSet::search(const QString &filter, QString &key, QString &description, bool soloActivos,
                               bool usarConfidencialidad)
{
    // The handler is not told of soloActivos or usarConfidencialidad; those two reach the dialog
    // alone.
    if (onLookupSearch) {
        bool ok = false;
        onLookupSearch(*this, ok, filter, key, description);
        return ok;
    }
    LookupSearchDialog *dialog = LookupSearchDialog::current();
    // With no dialog installed the answer is the same as a cancelled search, and key and
    // description stay as they were.
    if (dialog == nullptr) {
        return false;
    }
    return dialog->muestraBusqueda(*this, filter, key, description, true, soloActivos, usarConfidencialidad);
}

bool VelaLookupDataSet::searchDevEx(const QString &filter, QString &key, QString &description)
{
    return search(filter, key, description);
}

bool VelaLookupDataSet::searchDevEx(const QString &filter, QString &key, QString &description,
                                    bool soloActivos, bool usarConfidencialidad)
{
    return search(filter, key, description, soloActivos, usarConfidencialidad);
}

} // namespace cardo
