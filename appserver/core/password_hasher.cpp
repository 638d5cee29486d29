#include "appserver/core/password_hasher.h"

#include "foundation/error.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstring>

namespace cardo {

namespace {

constexpr int kPwhSaltBytes = 16;
constexpr int kPwhKeyBytes = 32;

[[noreturn]] void pwhRefusedIterations(int iterations)
{
    throw ValidationError(QStringLiteral("Número de iteraciones inválido para la clave: %1").arg(iterations));
}

} // namespace

// HMAC-SHA256 written out over one hash object that every round reuses: a general HMAC object
// builds a new hash object for each message, two per round, and at this iteration count those
// allocations cost more than the hashing itself.
QByteArray PasswordHasher::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                                        int keyLength)
{
    constexpr qsizetype kBlockBytes = 64;
    constexpr qsizetype kDigestBytes = 32;
    if (iterations < 1 || keyLength < 1) {
        return {};
    }
    QByteArray key = password.size() > kBlockBytes
                         ? QCryptographicHash::hash(password, QCryptographicHash::Sha256)
                         : password;
    key.append(QByteArray(kBlockBytes - key.size(), '\0'));
    QByteArray innerPad(kBlockBytes, '\0');
    QByteArray outerPad(kBlockBytes, '\0');
    for (qsizetype i = 0; i < kBlockBytes; ++i) {
        innerPad[i] = char(key[i] ^ 0x36);
        outerPad[i] = char(key[i] ^ 0x5c);
    }

    QCryptographicHash sha(QCryptographicHash::Sha256);
    using Digest = std::array<char, kDigestBytes>;
    // out = HMAC(key, first || second); out may be first, which is read before out is written.
    const auto hmac = [&](QByteArrayView first, QByteArrayView second, Digest &out) {
        Digest inner;
        sha.reset();
        sha.addData(innerPad);
        sha.addData(first);
        sha.addData(second);
        std::memcpy(inner.data(), sha.resultView().data(), kDigestBytes);
        sha.reset();
        sha.addData(outerPad);
        sha.addData(QByteArrayView(inner.data(), kDigestBytes));
        std::memcpy(out.data(), sha.resultView().data(), kDigestBytes);
    };

    QByteArray derived;
    derived.reserve(keyLength);
    for (quint32 block = 1; derived.size() < keyLength; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        Digest u;
        hmac(salt, QByteArrayView(index, 4), u);
        Digest t = u;
        for (int round = 1; round < iterations; ++round) {
            hmac(QByteArrayView(u.data(), kDigestBytes), {}, u);
            for (qsizetype i = 0; i < kDigestBytes; ++i) {
                t[i] = char(t[i] ^ u[i]);
            }
        }
        derived.append(t.data(), std::min<qsizetype>(kDigestBytes, keyLength - derived.size()));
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
