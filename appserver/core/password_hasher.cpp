/*
 * Turns a password into a stored PBKDF2 key and checks a password against one. hash() adds only
 * the lower bound on the iterations and hands over to hashDePrueba(), which draws the salt and
 * derives the key. verify() derives again with the salt and count of the stored record and leaves
 * the comparison to constantTimeEquals(). Nothing is kept between calls, so each record must carry
 * its own salt and count.
 */
#include "appserver/core/password_hasher.h"

#include "foundation/error.h"

#include <QRandomGenerator>

#include <array>

#include <openssl/evp.h>

namespace cardo {

namespace {

// Must stay a multiple of sizeof(quint32), since the salt is drawn in whole words: 16 / 4 gives 4.
constexpr int kPwhSaltBytes = 16;
constexpr int kPwhKeyBytes = 32;

[[noreturn]] void pwhRefusedIterations(int iterations)
{
    throw ValidationError(QStringLiteral("Número de iteraciones inválido para la clave: %1").arg(iterations));
}

} // namespace

// PBKDF2-HMAC-SHA256 of the crypto library: the same derivation (RFC 8018) at the speed of its
// hash, whose rounds need no allocation at all.
QByteArray PasswordHasher::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                                        int keyLength)
{
    // Answers an empty key rather than throwing; hashDePrueba() and verify() check the count
    // before they come here.
    if (iterations < 1 || keyLength < 1) {
        return {};
    }
    QByteArray derived(keyLength, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), keyLength,
                          reinterpret_cast<unsigned char *>(derived.data())) != 1) {
        throw Error(QStringLiteral("No se pudo derivar la clave"));
    }
    return derived;
}

ClaveGuardada PasswordHasher::hash(const QString &password, int iterations)
{
    if (iterations < kIteracionesMinimas) {
        pwhRefusedIterations(iterations);
    }
    return hashDePrueba(password, iterations);
}

ClaveGuardada PasswordHasher::hashDePrueba(const QString &password, int iterations)
{
    if (iterations < 1 || iterations > kIteracionesMaximas) {
        pwhRefusedIterations(iterations);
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
    // Checked before deriving, because the stored count sets the cost: a damaged record with a
    // huge count would hold the thread.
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
    // No early exit: a differing bit stays set in the OR, so the place of the first difference
    // does not change the time.
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace cardo
