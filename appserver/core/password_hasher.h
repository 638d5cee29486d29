#pragma once

#include <QByteArray>
#include <QString>

namespace cardo {

// A password as the system database keeps it: never the password, only its PBKDF2-HMAC-SHA256
// key with the user's own random salt and the iteration count used.
struct ClaveGuardada
{
    QByteArray hash;
    QByteArray salt;
    int iterations = 0;
};

// Salted password hashing for the users of the application server.
class PasswordHasher final
{
public:
    static constexpr int kIteraciones = 120'000;
    static constexpr int kIteracionesMinimas = 100'000;
    static constexpr int kIteracionesMaximas = 10'000'000;

    // A new salt of 16 random bytes from the system's generator and the key of the password's
    // UTF-8 bytes. An iteration count below the minimum or above the maximum is refused.
    static ClaveGuardada hash(const QString &password, int iterations = kIteraciones);
    // As hash(), at any count from 1 up to the maximum: only for the users of the tests' servers
    // (AppServerOptions::testPasswordIterations), since under the sanitizers each hash and each
    // login at the full count costs about half a second.
    static ClaveGuardada hashDePrueba(const QString &password, int iterations);

    // Whether the password gives the stored key; the keys are compared in constant time. A
    // stored value with an iteration count below 1 or above the maximum, without salt or with a
    // key of another length never matches.
    static bool verify(const QString &password, const ClaveGuardada &stored);

    // Equality of two byte strings in a time that depends only on their lengths.
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

    // PBKDF2 with HMAC-SHA256 (RFC 8018), keyLength bytes.
    static QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                                   int keyLength);
};

} // namespace cardo
