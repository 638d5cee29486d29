#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <set>

namespace cardo {

class ServerStorage;

// The databases that this server holds as a database server does: every registered company's
// database (named by the company's code) and the databases that the add-database tools made,
// each a SQLite file "bases/<name>.db" under the data folder (on PostgreSQL a database of the
// server named "<system database>_bd_<name>"). Names are letters, digits and "_",
// starting with a letter, compared ignoring case and shown in capitals; no other text from a
// request ever becomes a path. The backups of the copy tool live in "respaldos/" beside them.
class BasesServidor final
{
public:
    explicit BasesServidor(ServerStorage &storage);

    // A letter, then letters, digits and "_", 64 characters at most.
    static bool nombreValido(const QString &nombre);

    // Every database of the server, in order of name.
    QStringList nombres() const;
    bool existe(const QString &nombre) const;
    // The database of a registered company: the tools never remove, restore over or purge it.
    bool esEmpresa(const QString &nombre) const;

    // A connection to one database for the length of one call; the tools' own databases get a
    // connection of their own, a company's database the storage's connection of the thread.
    class Conexion final
    {
    public:
        Conexion(const Conexion &) = delete;
        Conexion &operator=(const Conexion &) = delete;
        ~Conexion();
        const QSqlDatabase &db() const { return m_db; }

    private:
        friend class BasesServidor;
        Conexion() = default;
        QString m_nombre;
        QSqlDatabase m_db;
    };
    std::unique_ptr<Conexion> abre(const QString &nombre);

    // Refuses a name that is not valid or not free for a new database.
    void exigeNombreNuevo(const QString &nombre) const;
    // A new, empty database; the name must be valid and free.
    void crea(const QString &nombre);
    // Removes one of the tools' databases (never a company's).
    void borra(const QString &nombre);
    // The file of one of the tools' databases (empty for a company's).
    QString archivo(const QString &nombre) const;

    // Sizes of the data file and of its write-ahead log, in megabytes.
    double tamanoDatosMB(const QString &nombre) const;
    double tamanoLogMB(const QString &nombre) const;

    // The folder of the backups, and the file of a backup by the database name it holds.
    QString carpetaRespaldos() const;
    QString archivoRespaldo(const QString &nombre) const;

    // The tables of a database, and whether it holds one.
    static QStringList tablas(const QSqlDatabase &db);
    static bool tieneTabla(const QSqlDatabase &db, const QString &tabla);

    // What a run of the tools has made and not yet registered: such a database is dropped when a
    // later step of its chain fails, so that its name never blocks a retry.
    void anotaCreada(const QString &nombre);
    void olvidaCreada(const QString &nombre);
    bool esCreadaSinRegistro(const QString &nombre) const;

    // On PostgreSQL: the server's name of one of its databases (a company's, or
    // "<system database>_bd_<name>" for the tools' own).
    QString basePostgres(const QString &nombre) const;
    // On PostgreSQL: the database that holds the copy tool's backup of that name.
    QString respaldoPostgres(const QString &nombre) const;

private:
    QString prefijoPostgres() const;
    QStringList basesPostgres() const;
    QString carpetaBases() const;
    QString codigoEmpresa(const QString &nombre) const;

    ServerStorage &m_storage;
    mutable std::mutex m_mutex;
    std::set<QString> m_creadas;
};

} // namespace cardo
