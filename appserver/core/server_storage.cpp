/*
 * Keeps the system database and one database per company, as SQLite files or on PostgreSQL, and
 * hands out connections to them by key. open() comes first: it migrates the system database, reads
 * the company codes from it, and opens and migrates each company. m_empresas holds the codes of
 * the companies in service; m_registryMutex guards it, and a code goes in only after abreEmpresa()
 * has succeeded. empresa() and empresaSoloLectura() ask that set before giving a connection.
 * Whether m_postgres is set decides the backend throughout.
 */
#include "appserver/core/server_storage.h"

#include "appserver/core/private_files.h"
#include "appserver/core/schema_migrator.h"
#include "appserver/core/schema_nombres_anteriores.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"

#include <QDir>

#include <algorithm>

#include <mutex>

// Resources of a static library must be registered by hand (outside any namespace).
static void storageInitSchemaResources()
{
    // Must run before either migrator is first used. Each migrator loads its scripts once, and a
    // folder not yet registered would give an empty list that it would then keep.
    Q_INIT_RESOURCE(schema);
}

namespace cardo {

namespace {

const QString &storageSistemaKey()
{
    static const QString key = QStringLiteral("sistema");
    return key;
}

// A second key for the same PostgreSQL database as "sistema". With SQLite it is not registered,
// and sistemaAdelantado() answers sistema() instead.
const QString &storageAdelantadoKey()
{
    static const QString key = QStringLiteral("sistema/adelantado");
    return key;
}

// The prefixes keep a company's two entries apart from each other and from the system's: company
// EMP1 has "empresa/EMP1" and "lectura/EMP1".
QString storageEmpresaKey(const QString &codigo)
{
    return QStringLiteral("empresa/") + codigo;
}

QString storageLecturaKey(const QString &codigo)
{
    return QStringLiteral("lectura/") + codigo;
}

template <std::size_t N>
std::vector<SchemaLegacyName> storageLegacy(const EsquemaNombreAnterior (&nombres)[N])
{
    std::vector<SchemaLegacyName> legacy;
    for (const EsquemaNombreAnterior &n : nombres) {
        legacy.push_back({n.version, QString::fromLatin1(n.nombre)});
    }
    return legacy;
}

// Built at the first call and shared by every ServerStorage in the process. If a script is
// refused, the exception leaves the static unbuilt and the next call loads again.
const SchemaMigrator &storageSistemaMigrator()
{
    static const SchemaMigrator migrator(
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/sistema")),
        storageLegacy(kEsquemaSistemaAnteriores));
    return migrator;
}

const SchemaMigrator &storageEmpresaMigrator()
{
    static const SchemaMigrator migrator(
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/empresa")),
        storageLegacy(kEsquemaEmpresaAnteriores));
    return migrator;
}

} // namespace

ServerStorage::ServerStorage(QString dataDir, ServerClock clock)
    : m_dataDir(std::move(dataDir))
    , m_clock(std::move(clock))
{
    storageInitSchemaResources();
}

ServerStorage::ServerStorage(PostgresTarget postgres, ServerClock clock)
    : m_postgres(std::move(postgres))
    , m_clock(std::move(clock))
{
    storageInitSchemaResources();
}

// A count above 0 selects the test hash with that many iterations; 0 selects the normal one.
ClaveGuardada ServerStorage::hashClave(const QString &clave) const
{
    return m_iteracionesClavePrueba > 0 ? PasswordHasher::hashDePrueba(clave, m_iteracionesClavePrueba)
                                        : PasswordHasher::hash(clave);
}

void ServerStorage::open()
{
    if (m_postgres) {
        m_postgres->createDatabaseIfMissing(m_postgres->database);
        m_connections.addPostgresDatabase(storageSistemaKey(), *m_postgres);
        m_connections.addPostgresDatabase(storageAdelantadoKey(), *m_postgres);
    } else {
        const QDir dir(m_dataDir);
        // The folders come before the files in them, and the database file is prepared before a
        // connection is registered for it.
        privateFolder(m_dataDir);
        privateFolder(dir.filePath(QStringLiteral("empresas")));
        privateDatabaseFile(dir.filePath(QStringLiteral("sistema.db")));
        m_connections.addSqliteDatabase(storageSistemaKey(), dir.filePath(QStringLiteral("sistema.db")));
    }
    // A new database has no COMPANY table until the scripts have run, so this goes before the
    // query below.
    storageSistemaMigrator().migrate(sistema(), m_clock());

    QStringList codigos;
    QSqlQuery query = sqlExec(sistema(), QStringLiteral("SELECT CM_CODIGO FROM COMPANY ORDER BY CM_CODIGO"));
    while (query.next()) {
        codigos.append(query.value(0).toString());
    }
    for (const QString &codigo : std::as_const(codigos)) {
        // The code becomes part of a file or database name, so it is checked before it is used as
        // one. A single invalid code stops open() with an error.
        if (!codigoEmpresaValido(codigo)) {
            throw StorageError(
                QStringLiteral("El registro de empresas tiene un código inválido: %1").arg(codigo));
        }
        abreEmpresa(codigo);
        // Locked only for the insert: opening and migrating can take long, and readers of the
        // registry need not wait for it.
        std::unique_lock lock(m_registryMutex);
        m_empresas.insert(codigo);
    }
}

// Creates the database if needed, migrates it and registers its two entries, the ordinary one and
// the one for reading. It neither checks the code nor adds it to m_empresas; the callers do both,
// the check before and the insert after.
void ServerStorage::abreEmpresa(const QString &codigo, int hastaVersion)
{
    const QString key = storageEmpresaKey(codigo);
    if (m_postgres) {
        const PostgresTarget target = m_postgres->withDatabase(m_postgres->companyDatabase(codigo));
        target.createDatabaseIfMissing(target.database);
        m_connections.addPostgresDatabase(key, target);
        storageEmpresaMigrator().migrate(m_connections.connection(key), m_clock(), hastaVersion);
        PostgresTarget lectura = target;
        // The role is prepared through the ordinary connection, once the schema is in place, and
        // only the reading entry uses it.
        lectura.role = PostgresTarget::preparaRolConsulta(m_connections.connection(key), target.database);
        m_connections.addPostgresDatabase(storageLecturaKey(codigo), lectura, true);
        return;
    }
    // Valid codes have no lower-case letters, so lowering them cannot make two companies share a
    // file: EMP_1 is empresas/emp_1.db.
    const QString file = QDir(m_dataDir).filePath(QStringLiteral("empresas/%1.db").arg(codigo.toLower()));
    privateDatabaseFile(file);
    m_connections.addSqliteDatabase(key, file);
    storageEmpresaMigrator().migrate(m_connections.connection(key), m_clock(), hastaVersion);
    m_connections.addSqliteDatabase(storageLecturaKey(codigo), file, true);
}

QSqlDatabase ServerStorage::sistema()
{
    return m_connections.connection(storageSistemaKey());
}

SqlRetenida ServerStorage::sistemaRetenida(const QString &statement)
{
    return m_connections.retenida(sistema(), statement);
}

QSqlDatabase ServerStorage::sistemaAdelantado()
{
    return m_postgres ? m_connections.connection(storageAdelantadoKey()) : sistema();
}

// Only a registered code gets a connection; a company that was forgotten or never opened is an
// error here, even if its database exists.
QSqlDatabase ServerStorage::empresa(const QString &codigo)
{
    if (!existeEmpresa(codigo)) {
        throw StorageError(QStringLiteral("La empresa %1 no existe").arg(codigo));
    }
    return m_connections.connection(storageEmpresaKey(codigo));
}

QSqlDatabase ServerStorage::empresaSoloLectura(const QString &codigo)
{
    if (!existeEmpresa(codigo)) {
        throw StorageError(QStringLiteral("La empresa %1 no existe").arg(codigo));
    }
    return m_connections.connection(storageLecturaKey(codigo));
}

int ServerStorage::versionEmpresa(const QString &codigo)
{
    return storageEmpresaMigrator().currentVersion(empresa(codigo));
}

int ServerStorage::ultimaVersionEmpresa()
{
    // Registers the resources itself, so the answer does not depend on a ServerStorage having been
    // built before.
    storageInitSchemaResources();
    return storageEmpresaMigrator().newestVersion();
}

// Answers the version the database ends up with, which may be above hastaVersion: nothing is
// undone, so one at version 12 asked for 5 stays at 12.
int ServerStorage::actualizaEmpresa(const QString &codigo, int hastaVersion)
{
    const QSqlDatabase db = empresa(codigo);
    storageEmpresaMigrator().migrate(db, m_clock(), hastaVersion);
    return storageEmpresaMigrator().currentVersion(db);
}

std::vector<int> ServerStorage::versionesEmpresa()
{
    storageInitSchemaResources();
    return storageEmpresaMigrator().versions();
}

bool ServerStorage::existeEmpresa(const QString &codigo) const
{
    std::shared_lock lock(m_registryMutex);
    return m_empresas.contains(codigo);
}

// Answers a sorted copy, so the caller can walk it without holding the lock.
QStringList ServerStorage::empresas() const
{
    std::shared_lock lock(m_registryMutex);
    QStringList codigos(m_empresas.begin(), m_empresas.end());
    codigos.sort();
    return codigos;
}

// The order matters: the database is opened and migrated first, then the rows are written, and the
// registry comes last. A failure on the way leaves the company out of m_empresas, so empresa()
// keeps refusing it. The row in COMPANY is what open() finds at the next start.
void ServerStorage::creaEmpresa(const QString &codigo, const QString &nombre, int hastaVersion)
{
    if (!codigoEmpresaValido(codigo)) {
        throw StorageError(QStringLiteral("El código de empresa %1 no es válido").arg(codigo));
    }
    if (existeEmpresa(codigo)) {
        throw StorageError(QStringLiteral("La empresa %1 ya existe").arg(codigo));
    }
    abreEmpresa(codigo, hastaVersion);
    // The company's database is an entry of the catalogue of its own code, on this server.
    if (!sqlScalar(sistema(), QStringLiteral("SELECT 1 FROM DB_INFO WHERE DB_CODIGO = ?"), {codigo})
             .isValid()) {
        // An entry that already has this code is kept with its own description and location. The
        // description takes the first 50 characters of the name, while COMPANY gets the name
        // whole.
        sqlExec(sistema(),
                QStringLiteral("INSERT INTO DB_INFO (DB_CODIGO, DB_DESCRIP, DB_DATOS) VALUES (?, ?, ?)"),
                {codigo, nombre.left(50), ubicacionLocal(codigo)});
    }
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO COMPANY (CM_CODIGO, CM_NOMBRE, DB_CODIGO) VALUES (?, ?, ?)"),
            {codigo, nombre, codigo});
    std::unique_lock lock(m_registryMutex);
    m_empresas.insert(codigo);
}

// Puts a company in service without writing to COMPANY or DB_INFO. A code already registered is
// left alone, where creaEmpresa() would throw.
void ServerStorage::registraEmpresa(const QString &codigo)
{
    if (!codigoEmpresaValido(codigo)) {
        throw StorageError(QStringLiteral("El código de empresa %1 no es válido").arg(codigo));
    }
    if (existeEmpresa(codigo)) {
        return;
    }
    abreEmpresa(codigo);
    std::unique_lock lock(m_registryMutex);
    m_empresas.insert(codigo);
}

// Removes the code from the registry only. The database, its connection entries and its rows stay,
// so open() would take the company up again while COMPANY still lists it.
void ServerStorage::olvidaEmpresa(const QString &codigo)
{
    std::unique_lock lock(m_registryMutex);
    m_empresas.remove(codigo);
}

QString ServerStorage::ubicacionLocal(const QString &baseDatos)
{
    return QLatin1String(kServidorLocal) + QLatin1Char('.') + baseDatos;
}

// Accepts 1 to 10 characters from A-Z, 0-9 and underscore: "ABC_01" passes, "abc" and "A-1" do
// not. A valid code therefore has no dot, slash or quote to upset the names built from it.
bool ServerStorage::codigoEmpresaValido(const QString &codigo)
{
    if (codigo.isEmpty() || codigo.size() > 10) {
        return false;
    }
    return std::all_of(codigo.begin(), codigo.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

} // namespace cardo
