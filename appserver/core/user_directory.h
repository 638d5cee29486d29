#pragma once

#include <QString>

#include <optional>

namespace cardo {

class ServerStorage;

// A user of the system as the server knows it (table USUARIO), without the password.
struct Usuario
{
    int codigo = 0;
    QString corto;
    QString nombre;
    int grupo = 0;
    bool activo = true;
    bool bloqueado = false;
    bool cambiaClave = false;
};

// Users and groups of the system database, with their passwords kept as salted hashes.
// Short names are kept trimmed and in upper case, so that a login finds them in any case.
class UserDirectory final
{
public:
    explicit UserDirectory(ServerStorage &storage);

    void agregaGrupo(int codigo, const QString &descripcion);
    void agregaUsuario(const Usuario &usuario, const QString &clave);
    void cambiaClave(int usuario, const QString &clave);

    std::optional<Usuario> usuario(int codigo);
    std::optional<Usuario> usuarioPorNombre(const QString &corto);

    // The user whose short name and password match. An unknown name costs as much time as a
    // wrong password, so that an answer does not tell which names exist.
    std::optional<Usuario> autentica(const QString &corto, const QString &clave);

    static QString normalizaNombre(const QString &corto);

private:
    ServerStorage &m_storage;
};

} // namespace cardo
