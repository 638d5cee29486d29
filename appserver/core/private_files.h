#pragma once

#include <QString>

namespace cardo {

// The data folder holds password hashes, session-token hashes and the companies' payroll: only
// the account that runs the server may read it, whatever the umask of whoever starts it. The
// folders are made 0700 and the database files 0600 before SQLite opens them; SQLite gives a
// database's -wal and -shm files the mode of the database file, and those already there are
// set as well. Failures are StorageErrors.
void privateFolder(const QString &path);
void privateDatabaseFile(const QString &path);

} // namespace cardo
