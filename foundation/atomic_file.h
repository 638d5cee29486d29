#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace cardo {

// Writes the whole file or nothing: the bytes go to a temporary file next to the target, which
// replaces the target only once everything is on disk. Any failure leaves the old file as it was
// and raises an Error whose Spanish message names the file. With permissions given, the new file
// has them from its first byte (settings files are 0600 and must never be readable by others,
// not even for a moment); without them an existing file keeps its permissions.
void writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same for a content too large to hold in memory: the bytes of the file `source`, copied in
// pieces; a source that cannot be read leaves the old file as it was too.
void copyFileAtomically(const QString &source, const QString &path);

// The path of the entry `name` inside `folder`, for names that come from outside (an imported
// list, a packet, a user's text). A ValidationError refuses an empty name, an absolute name, a
// name with a ".." step, a NUL character, and a name that reaches an existing symbolic link
// (or a chain of them) leading out of the folder, or a dangling one. The check looks at the
// files as they are now; it protects against names, not against another process changing the
// folder afterwards.
QString safeChildPath(const QString &folder, const QString &name);

} // namespace cardo
