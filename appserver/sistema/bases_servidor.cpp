/*
 * Turns a database name into the place where the server keeps it, and opens, creates, drops and
 * measures databases there. A name is first matched against the registered companies; one that is
 * not a company's goes to a file under "bases" on SQLite or to a prefixed database on PostgreSQL.
 * The lookups accept a name in either case, since places are built from the lowered name and lists
 * from the capitals. The set of databases made but not yet registered is the one mutable state,
 * kept in memory under a mutex; crea does not fill it, while borra takes the name out.
 */
#include "appserver/sistema/bases_servidor.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/private_files.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace cardo {

namespace {

QString basesConexionNueva()
{
    // Qt keeps connections in a registry for the whole process, and adding one under a name in use
    // replaces it. The atomic counter gives each opening its own name ("bases-servidor-1",
    // "bases-servidor-2"), even when two threads open the same database at once.
    static QAtomicInteger<quint64> siguiente = 0;
    return QStringLiteral("bases-servidor-%1").arg(++siguiente);
}

double basesMegas(const QString &archivo)
{
    const QFileInfo info(archivo);
    // A file that is not there counts as 0, which is the usual case of a write-ahead log; 3145728
    // bytes give 3.0.
    return info.exists() ? double(info.size()) / (1024.0 * 1024.0) : 0.0;
}

} // namespace

BasesServidor::BasesServidor(ServerStorage &storage)
    : m_storage(storage)
{}

BasesServidor::Conexion::~Conexion()
{
    // An empty m_nombre marks a connection borrowed from the storage, which has to stay open for
    // its other users. For an own one, m_db must let go of the connection before removeDatabase,
    // or Qt warns that it is still in use.
    if (!m_nombre.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nombre);
    }
}

bool BasesServidor::nombreValido(const QString &nombre)
{
    // The empty name must leave here, because front() below needs at least one character.
    if (nombre.isEmpty() || nombre.size() > 64) {
        return false;
    }
    // Plain ASCII ranges instead of QChar::isLetter, which would let accented letters through into
    // file names and quoted identifiers. "Ventas_2" passes; "2Ventas" and "año" do not.
    const auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!letra(nombre.front())) {
        return false;
    }
    return std::all_of(nombre.begin(), nombre.end(),
                       [&](QChar c) { return letra(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

QString BasesServidor::basePostgres(const QString &nombre) const
{
    // Companies go first because their databases follow another naming rule. With a system
    // database "cardo", the name "Ventas" of no company gives "cardo_bd_ventas". The name is not
    // checked here, so callers validate it before using the result in SQL.
    const QString codigo = codigoEmpresa(nombre);
    if (!codigo.isEmpty()) {
        return m_storage.postgres()->companyDatabase(codigo);
    }
    return prefijoPostgres() + nombre.toLower();
}

QString BasesServidor::respaldoPostgres(const QString &nombre) const
{
    const QString base = m_storage.postgres()->database + QStringLiteral("_respaldo_") + nombre.toLower();
    // PostgreSQL cuts identifiers at 63 bytes, so two long names could end up as the same
    // database; a longer name is refused instead.
    if (!nombreValido(nombre) || base.size() > 63) {
        throw Error(QStringLiteral("El archivo de respaldo no es válido"));
    }
    return base;
}

QString BasesServidor::prefijoPostgres() const
{
    return m_storage.postgres()->database + QStringLiteral("_bd_");
}

QStringList BasesServidor::basesPostgres() const
{
    QStringList lista;
    // The prefix is compared with substr and not with LIKE, where each "_" of the prefix would
    // match any character.
    QSqlQuery q = sqlExec(m_storage.sistema(),
                          QStringLiteral("SELECT datname FROM pg_database WHERE substr(datname, 1, ?) = ?"),
                          {int(prefijoPostgres().size()), prefijoPostgres()});
    while (q.next()) {
        const QString nombre = q.value(0).toString().mid(prefijoPostgres().size()).toUpper();
        // A database that merely shares the prefix, such as one whose remainder starts with a
        // digit, is left out, so the list holds only names that the other methods accept.
        if (nombreValido(nombre)) {
            lista.append(nombre);
        }
    }
    return lista;
}

QString BasesServidor::carpetaBases() const
{
    return QDir(m_storage.dataDir()).filePath(QStringLiteral("bases"));
}

QString BasesServidor::carpetaRespaldos() const
{
    return QDir(m_storage.dataDir()).filePath(QStringLiteral("respaldos"));
}

QString BasesServidor::archivoRespaldo(const QString &nombre) const
{
    if (!nombreValido(nombre)) {
        throw Error(QStringLiteral("El nombre de base de datos '%1' no es válido").arg(nombre.left(64)));
    }
    return QDir(carpetaRespaldos()).filePath(nombre.toLower() + QStringLiteral(".bak"));
}

QString BasesServidor::codigoEmpresa(const QString &nombre) const
{
    // The storage is asked with the code in capitals; an empty result means that the name is no
    // company's, and callers branch on that.
    const QString codigo = nombre.toUpper();
    return m_storage.existeEmpresa(codigo) ? codigo : QString();
}

bool BasesServidor::esEmpresa(const QString &nombre) const
{
    return nombreValido(nombre) && !codigoEmpresa(nombre).isEmpty();
}

// The empty result is also a refusal: borra relies on it to keep away from company files and
// malformed names.
QString BasesServidor::archivo(const QString &nombre) const
{
    // On PostgreSQL every database is one of the server's: there is no file.
    if (!nombreValido(nombre) || esEmpresa(nombre) || m_storage.onPostgres()) {
        return {};
    }
    return QDir(carpetaBases()).filePath(nombre.toLower() + QStringLiteral(".db"));
}

QStringList BasesServidor::nombres() const
{
    QStringList lista = m_storage.empresas();
    if (m_storage.onPostgres()) {
        for (const QString &nombre : basesPostgres()) {
            if (!lista.contains(nombre)) {
                lista.append(nombre);
            }
        }
    } else {
        // Only names ending in ".db" match, so the "-wal" and "-shm" files beside them are not
        // listed. "ventas.db" loses three characters and becomes "VENTAS"; a name that a company
        // already uses is not repeated.
        const QStringList archivos =
            QDir(carpetaBases()).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        for (const QString &a : archivos) {
            const QString nombre = a.chopped(3).toUpper();
            if (nombreValido(nombre) && !lista.contains(nombre)) {
                lista.append(nombre);
            }
        }
    }
    lista.sort();
    return lista;
}

bool BasesServidor::existe(const QString &nombre) const
{
    if (!nombreValido(nombre)) {
        return false;
    }
    if (esEmpresa(nombre)) {
        return true;
    }
    if (m_storage.onPostgres()) {
        return basesPostgres().contains(nombre.toUpper());
    }
    const QString file = archivo(nombre);
    return !file.isEmpty() && QFileInfo::exists(file);
}

std::unique_ptr<BasesServidor::Conexion> BasesServidor::abre(const QString &nombre)
{
    // This check must come before the opening: SQLite creates a missing file when it opens it, so
    // a mistyped name would leave an empty database behind.
    if (!existe(nombre)) {
        throw Error(QStringLiteral("La base de datos '%1' no existe en el servidor").arg(nombre.left(64)));
    }
    std::unique_ptr<Conexion> conexion(new Conexion);
    const QString codigo = codigoEmpresa(nombre);
    if (!codigo.isEmpty()) {
        // m_nombre stays empty here, which tells the destructor to leave the storage's connection
        // open.
        conexion->m_db = m_storage.empresa(codigo);
        return conexion;
    }
    // The name is set before the connection is added, so that when open() fails and throws, the
    // destructor still removes it from Qt's registry.
    conexion->m_nombre = basesConexionNueva();
    if (m_storage.onPostgres()) {
        conexion->m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion->m_nombre);
        m_storage.postgres()->withDatabase(basePostgres(nombre)).configure(conexion->m_db);
        if (!conexion->m_db.open()) {
            throw Error(QStringLiteral("No se pudo abrir la base de datos '%1'").arg(nombre));
        }
        return conexion;
    }
    conexion->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion->m_nombre);
    conexion->m_db.setDatabaseName(archivo(nombre));
    if (!conexion->m_db.open()) {
        throw Error(QStringLiteral("No se pudo abrir la base de datos '%1'").arg(nombre));
    }
    // SQLite enforces foreign keys per connection and leaves them off by default, so every opening
    // has to turn them on.
    sqlExec(conexion->m_db, QStringLiteral("PRAGMA foreign_keys = ON"));
    return conexion;
}

void BasesServidor::exigeNombreNuevo(const QString &nombre) const
{
    if (!nombreValido(nombre)) {
        throw Error(QStringLiteral("El nombre de base de datos '%1' no es válido: sólo letras, dígitos y "
                                   "'_', empezando con una letra")
                        .arg(nombre.left(64)));
    }
    if (existe(nombre)) {
        throw Error(QStringLiteral("Database '%1' already exists. Choose a different database name.")
                        .arg(nombre.toUpper()));
    }
    // At this point the name is free and so no company's, which means that basePostgres puts the
    // prefix before it. A prefix "cardo_bd_" of 9 characters leaves 54 for the name.
    if (m_storage.onPostgres() && basePostgres(nombre).size() > 63) {
        throw Error(QStringLiteral("El nombre de base de datos '%1' es demasiado largo para este servidor: "
                                   "cabe en %2 caracteres")
                        .arg(nombre.left(64))
                        .arg(63 - prefijoPostgres().size()));
    }
}

void BasesServidor::crea(const QString &nombre)
{
    exigeNombreNuevo(nombre);
    if (m_storage.onPostgres()) {
        m_storage.postgres()->createDatabaseIfMissing(basePostgres(nombre));
        return;
    }
    privateFolder(carpetaBases());
    const QString file = archivo(nombre);
    privateDatabaseFile(file);
    // abre refuses a database whose file does not exist, so this comes after the file is prepared.
    // The connection returned is closed at the end of the statement; a failure to open shows here
    // and not at the first use.
    abre(nombre);
}

void BasesServidor::borra(const QString &nombre)
{
    if (m_storage.onPostgres()) {
        // basePostgres would answer a company's real database, so this test is what keeps the DROP
        // below away from it.
        if (!nombreValido(nombre) || esEmpresa(nombre)) {
            throw Error(QStringLiteral("La base de datos '%1' no se puede borrar").arg(nombre.left(64)));
        }
        // The name was checked: letters, digits and "_" only.
        m_storage.postgres()->runOnMaintenance(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(basePostgres(nombre)));
        olvidaCreada(nombre);
        return;
    }
    const QString file = archivo(nombre);
    if (file.isEmpty()) {
        throw Error(QStringLiteral("La base de datos '%1' no se puede borrar").arg(nombre.left(64)));
    }
    // SQLite keeps these two beside the database in write-ahead mode; left behind, they would lie
    // next to a later database of the same name. Either may be missing.
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file);
    olvidaCreada(nombre);
}

double BasesServidor::tamanoDatosMB(const QString &nombre) const
{
    // pg_database_size raises an error for an unknown database, so a missing one is answered as 0
    // beforehand.
    if (!existe(nombre)) {
        return 0.0;
    }
    if (m_storage.onPostgres()) {
        return sqlScalar(m_storage.sistema(), QStringLiteral("SELECT pg_database_size(?)"),
                         {basePostgres(nombre)})
                   .toDouble() /
               (1024.0 * 1024.0);
    }
    // archivo is empty for a company, so its file under "empresas" is named here.
    const QString codigo = codigoEmpresa(nombre);
    return basesMegas(
        codigo.isEmpty()
            ? archivo(nombre)
            : QDir(m_storage.dataDir()).filePath(QStringLiteral("empresas/%1.db").arg(codigo.toLower())));
}

double BasesServidor::tamanoLogMB(const QString &nombre) const
{
    // PostgreSQL keeps one write-ahead log for the whole server, none per database.
    if (!existe(nombre) || m_storage.onPostgres()) {
        return 0.0;
    }
    const QString codigo = codigoEmpresa(nombre);
    const QString datos =
        codigo.isEmpty()
            ? archivo(nombre)
            : QDir(m_storage.dataDir()).filePath(QStringLiteral("empresas/%1.db").arg(codigo.toLower()));
    return basesMegas(datos + QStringLiteral("-wal"));
}

QStringList BasesServidor::tablas(const QSqlDatabase &db)
{
    return SqlDialect::tables(db);
}

bool BasesServidor::tieneTabla(const QSqlDatabase &db, const QString &tabla)
{
    const QStringList lista = SqlDialect::tables(db);
    return std::any_of(lista.begin(), lista.end(),
                       [&](const QString &t) { return t.compare(tabla, Qt::CaseInsensitive) == 0; });
}

void BasesServidor::anotaCreada(const QString &nombre)
{
    const std::lock_guard lock(m_mutex);
    // Kept in capitals, so that "Ventas" and "VENTAS" are one entry.
    m_creadas.insert(nombre.toUpper());
}

void BasesServidor::olvidaCreada(const QString &nombre)
{
    const std::lock_guard lock(m_mutex);
    // Erasing a name that was not noted does nothing, so borra can call this for every database it
    // drops.
    m_creadas.erase(nombre.toUpper());
}

bool BasesServidor::esCreadaSinRegistro(const QString &nombre) const
{
    const std::lock_guard lock(m_mutex);
    return m_creadas.count(nombre.toUpper()) > 0;
}

} // namespace cardo
