#pragma once

#include "server_api/codec/json_writer.h"

#include <QByteArray>
#include <QLatin1String>
#include <QStringList>
#include <QStringView>

namespace cardo {

// The body of one server operation: a JSON object with one member per parameter, named after the
// parameter and in the order in which they are added. Plain parameters have their adders; a
// value in one of the variant encodings is written through the writer that addMember returns.
class RestRequest final
{
public:
    RestRequest();

    // An integer goes out as a JSON string holding its decimal digits.
    RestRequest &addInteger(QLatin1String name, qint64 value);
    RestRequest &addText(QLatin1String name, QStringView value);
    RestRequest &addBoolean(QLatin1String name, bool value);
    // The writer placed for the value of a new member: the caller writes exactly one value.
    JsonWriter &addMember(QLatin1String name);

    // The member names in order, as added.
    const QStringList &memberNames() const { return m_names; }

    // Closes the object; nothing may be added afterwards. Called again, it does nothing.
    void finish();
    // The compact, pure-ASCII body; the object must be finished.
    const QByteArray &body() const;

private:
    JsonWriter m_writer;
    QStringList m_names;
};

} // namespace cardo
