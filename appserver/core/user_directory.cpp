/*
 * Keeps users and groups in the system database and answers lookups and logins from it. Writes
 * turn the plain password into a hash, a salt and an iteration count through the storage, and keep
 * the two byte strings as hex text. The reads share one SELECT, whose column order the row readers
 * rely on by index. Short names go through one normalising function both when stored and when
 * searched, so the two sides compare in the same form.
 */
#include "appserver/core/user_directory.h"

#include "appserver/core/password_hasher.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

#include <QSqlQuery>

namespace cardo {

namespace {

// The readers below take columns by position, 0 to 9, so a column added or moved here must be
// matched there. The text ends in a space because callers append their WHERE straight to it.
const QString &userdirSelect()
{
    static const QString select =
        QStringLiteral("SELECT US_CODIGO, US_CORTO, US_NOMBRE, GR_CODIGO, US_ACTIVO, "
                       "US_BLOQUEA, US_CAMBIA, US_CLAVE_HASH, US_CLAVE_SAL, "
                       "US_CLAVE_ITER FROM USUARIO ");
    return select;
}

Usuario userdirRead(const QSqlQuery &query)
{
    Usuario usuario;
    usuario.codigo = query.value(0).toInt();
    usuario.corto = query.value(1).toString();
    usuario.nombre = query.value(2).toString();
    usuario.grupo = query.value(3).toInt();
    // Flags are stored as S or N; a value other than an exact S, NULL included, reads as false.
    usuario.activo = query.value(4).toString() == QLatin1String("S");
    usuario.bloqueado = query.value(5).toString() == QLatin1String("S");
    usuario.cambiaClave = query.value(6).toString() == QLatin1String("S");
    return usuario;
}

// Kept apart from userdirRead, so the hash reaches autentica alone and is no part of the Usuario
// handed to callers.
ClaveGuardada userdirReadClave(const QSqlQuery &query)
{
    ClaveGuardada clave;
    clave.hash = QByteArray::fromHex(query.value(7).toString().toLatin1());
    clave.salt = QByteArray::fromHex(query.value(8).toString().toLatin1());
    clave.iterations = query.value(9).toInt();
    return clave;
}

QString userdirFlag(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

UserDirectory::UserDirectory(ServerStorage &storage)
    : m_storage(storage)
{}

QString UserDirectory::normalizaNombre(const QString &corto)
{
    return corto.trimmed().toUpper();
}

void UserDirectory::agregaGrupo(int codigo, const QString &descripcion)
{
    sqlExec(m_storage.sistema(), QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP) VALUES (?, ?)"),
            {codigo, descripcion});
}

void UserDirectory::agregaUsuario(const Usuario &usuario, const QString &clave)
{
    const ClaveGuardada hash = m_storage.hashClave(clave);
    sqlExec(m_storage.sistema(),
            QStringLiteral(
                "INSERT INTO USUARIO (US_CODIGO, US_CORTO, US_NOMBRE, GR_CODIGO, US_ACTIVO, US_BLOQUEA, "
                "US_CAMBIA, US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {usuario.codigo, normalizaNombre(usuario.corto), usuario.nombre, usuario.grupo,
             userdirFlag(usuario.activo), userdirFlag(usuario.bloqueado), userdirFlag(usuario.cambiaClave),
             QString::fromLatin1(hash.hash.toHex()), QString::fromLatin1(hash.salt.toHex()),
             hash.iterations});
}

// Hash, salt and iterations are replaced together, as a hash can only be checked with the values
// it was made with. US_CAMBIA stays as it was.
void UserDirectory::cambiaClave(int usuario, const QString &clave)
{
    const ClaveGuardada hash = m_storage.hashClave(clave);
    sqlExec(m_storage.sistema(),
            QStringLiteral("UPDATE USUARIO SET US_CLAVE_HASH = ?, US_CLAVE_SAL = ?, US_CLAVE_ITER = ? "
                           "WHERE US_CODIGO = ?"),
            {QString::fromLatin1(hash.hash.toHex()), QString::fromLatin1(hash.salt.toHex()), hash.iterations,
             usuario});
}

std::optional<Usuario> UserDirectory::usuario(int codigo)
{
    QSqlQuery query =
        sqlExec(m_storage.sistema(), userdirSelect() + QStringLiteral("WHERE US_CODIGO = ?"), {codigo});
    if (!query.next()) {
        return std::nullopt;
    }
    return userdirRead(query);
}

std::optional<Usuario> UserDirectory::usuarioPorNombre(const QString &corto)
{
    QSqlQuery query = sqlExec(m_storage.sistema(), userdirSelect() + QStringLiteral("WHERE US_CORTO = ?"),
                              {normalizaNombre(corto)});
    if (!query.next()) {
        return std::nullopt;
    }
    return userdirRead(query);
}

// Matches name and password only: activo and bloqueado come back as stored, for the caller to
// judge.
std::optional<Usuario> UserDirectory::autentica(const QString &corto, const QString &clave)
{
    QSqlQuery query = sqlExec(m_storage.sistema(), userdirSelect() + QStringLiteral("WHERE US_CORTO = ?"),
                              {normalizaNombre(corto)});
    if (!query.next()) {
        // Made once, on the first unknown name, and kept. The verdict of the check against it is
        // dropped, as only its work matters.
        static const ClaveGuardada nadie = PasswordHasher::hash(QStringLiteral("-"));
        PasswordHasher::verify(clave, nadie);
        return std::nullopt;
    }
    const Usuario usuario = userdirRead(query);
    const ClaveGuardada guardada = userdirReadClave(query);
    // The row is already copied out, so the statement is released before the hash check runs.
    query.finish();
    if (!PasswordHasher::verify(clave, guardada)) {
        return std::nullopt;
    }
    return usuario;
}

} // namespace cardo
