#include "appserver/core/password_hasher.h"

#include "foundation/error.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>

namespace cardo {

namespace {

constexpr int kPwhSaltBytes = 16;
constexpr int kPwhKeyBytes = 32;

} // namespace

QByteArray PasswordHasher::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                                        int keyLength)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations,
                                              quint64(keyLength));
}

ClaveGuardada PasswordHasher::hash(const QString &password, int iterations)
{
    if (iterations < kIteracionesMinimas || iterations > kIteracionesMaximas) {
        throw ValidationError(
            QStringLiteral("Número de iteraciones inválido para la clave: %1").arg(iterations));
    }
    ClaveGuardada stored;
    std::array<quint32, kPwhSaltBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    stored.salt = QByteArray(reinterpret_cast<const char *>(words.data()), kPwhSaltBytes);
    stored.iterations = iterations;
    stored.hash = pbkdf2Sha256(password.toUtf8(), stored.salt, iterations, kPwhKeyBytes);
    return stored;
}

bool PasswordHasher::verify(const QString &password, const ClaveGuardada &stored)
{
    if (stored.iterations < 1 || stored.iterations > kIteracionesMaximas || stored.salt.isEmpty() ||
        stored.hash.size() != kPwhKeyBytes) {
        return false;
    }
    const QByteArray key = pbkdf2Sha256(password.toUtf8(), stored.salt, stored.iterations, kPwhKeyBytes);
    return constantTimeEquals(key, stored.hash);
}

bool PasswordHasher::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace cardo
