#include "appserver/sistema/bases_servidor.h"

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
    static QAtomicInteger<quint64> siguiente = 0;
    return QStringLiteral("bases-servidor-%1").arg(++siguiente);
}

double basesMegas(const QString &archivo)
{
    const QFileInfo info(archivo);
    return info.exists() ? double(info.size()) / (1024.0 * 1024.0) : 0.0;
}

} // namespace

BasesServidor::BasesServidor(ServerStorage &storage)
    : m_storage(storage)
{}

BasesServidor::Conexion::~Conexion()
{
    if (!m_nombre.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nombre);
    }
}

bool BasesServidor::nombreValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre.size() > 64) {
        return false;
    }
    const auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!letra(nombre.front())) {
        return false;
    }
    return std::all_of(nombre.begin(), nombre.end(),
                       [&](QChar c) { return letra(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

void BasesServidor::exigeSqlite() const
{
    if (m_storage.onPostgres()) {
        throw Error(QStringLiteral("Las herramientas de bases de datos requieren un servidor con SQLite"));
    }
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
    const QString codigo = nombre.toUpper();
    return m_storage.existeEmpresa(codigo) ? codigo : QString();
}

bool BasesServidor::esEmpresa(const QString &nombre) const
{
    return nombreValido(nombre) && !codigoEmpresa(nombre).isEmpty();
}

QString BasesServidor::archivo(const QString &nombre) const
{
    if (!nombreValido(nombre) || esEmpresa(nombre) || m_storage.onPostgres()) {
        return {};
    }
    return QDir(carpetaBases()).filePath(nombre.toLower() + QStringLiteral(".db"));
}

QStringList BasesServidor::nombres() const
{
    QStringList lista = m_storage.empresas();
    if (!m_storage.onPostgres()) {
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
    const QString file = archivo(nombre);
    return !file.isEmpty() && QFileInfo::exists(file);
}

std::unique_ptr<BasesServidor::Conexion> BasesServidor::abre(const QString &nombre)
{
    if (!existe(nombre)) {
        throw Error(QStringLiteral("La base de datos '%1' no existe en el servidor").arg(nombre.left(64)));
    }
    std::unique_ptr<Conexion> conexion(new Conexion);
    const QString codigo = codigoEmpresa(nombre);
    if (!codigo.isEmpty()) {
        conexion->m_db = m_storage.empresa(codigo);
        return conexion;
    }
    conexion->m_nombre = basesConexionNueva();
    conexion->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion->m_nombre);
    conexion->m_db.setDatabaseName(archivo(nombre));
    if (!conexion->m_db.open()) {
        throw Error(QStringLiteral("No se pudo abrir la base de datos '%1'").arg(nombre));
    }
    sqlExec(conexion->m_db, QStringLiteral("PRAGMA foreign_keys = ON"));
    return conexion;
}

void BasesServidor::crea(const QString &nombre)
{
    exigeSqlite();
    if (!nombreValido(nombre)) {
        throw Error(QStringLiteral("El nombre de base de datos '%1' no es válido: sólo letras, dígitos y "
                                   "'_', empezando con una letra")
                        .arg(nombre.left(64)));
    }
    if (existe(nombre)) {
        throw Error(QStringLiteral("Database '%1' already exists. Choose a different database name.")
                        .arg(nombre.toUpper()));
    }
    privateFolder(carpetaBases());
    const QString file = archivo(nombre);
    privateDatabaseFile(file);
    abre(nombre);
}

void BasesServidor::borra(const QString &nombre)
{
    const QString file = archivo(nombre);
    if (file.isEmpty()) {
        throw Error(QStringLiteral("La base de datos '%1' no se puede borrar").arg(nombre.left(64)));
    }
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file);
    olvidaCreada(nombre);
}

double BasesServidor::tamanoDatosMB(const QString &nombre) const
{
    if (!existe(nombre) || m_storage.onPostgres()) {
        return 0.0;
    }
    const QString codigo = codigoEmpresa(nombre);
    return basesMegas(
        codigo.isEmpty()
            ? archivo(nombre)
            : QDir(m_storage.dataDir()).filePath(QStringLiteral("empresas/%1.db").arg(codigo.toLower())));
}

double BasesServidor::tamanoLogMB(const QString &nombre) const
{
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
    QStringList lista;
    QSqlQuery query = sqlExec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', "
                                                 "'view') AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (query.next()) {
        lista.append(query.value(0).toString());
    }
    return lista;
}

bool BasesServidor::tieneTabla(const QSqlDatabase &db, const QString &tabla)
{
    return sqlScalar(db,
                     QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = ?"),
                     {tabla.toUpper()})
        .isValid();
}

void BasesServidor::anotaCreada(const QString &nombre)
{
    const std::lock_guard lock(m_mutex);
    m_creadas.insert(nombre.toUpper());
}

void BasesServidor::olvidaCreada(const QString &nombre)
{
    const std::lock_guard lock(m_mutex);
    m_creadas.erase(nombre.toUpper());
}

bool BasesServidor::esCreadaSinRegistro(const QString &nombre) const
{
    const std::lock_guard lock(m_mutex);
    return m_creadas.count(nombre.toUpper()) > 0;
}

} // namespace cardo
