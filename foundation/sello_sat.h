#pragma once

#include "foundation/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace cardo {

// The digital seal of a legal entity as the catalogue keeps it: the certificate and what it says,
// and the private key still encrypted with the password that the tax authority's files came with.
// The decrypted key is never part of it: a signature asks for the password again.
struct SelloSat final
{
    QString certificadoPem;
    QString serie;      // the serial number in hexadecimal digits
    QString emitidoA;   // the subject's common name
    QString emitidoPor; // the issuer's common name
    DateTime vigenteDesde;
    DateTime vigenteHasta;
    QString llavePublicaPem;
    QString llavePrivadaCifradaPem; // encrypted PKCS#8
};

// Why a load failed: which of the two files, and the detail for the error dialog (the crypto
// library's own chain of errors, or our text for a certificate out of force or a key of another
// certificate). The detail never holds the password or any key material.
struct ErrorSelloSat final
{
    enum class Archivo { LlavePrivada, Certificado };
    Archivo archivo = Archivo::LlavePrivada;
    QString detalle;
};

// The result of a load: the seal or the error, never both.
struct CargaSelloSat final
{
    std::optional<SelloSat> sello;
    std::optional<ErrorSelloSat> error;
};

// Reads the private key file (*.key, encrypted PKCS#8, DER or PEM) with its password and the
// certificate file (*.cer, DER or PEM), checks that the key belongs to the certificate and that
// the certificate is in force on the day given, and gives the seal only when all of it holds:
// a failed load gives nothing to write into a row. The screens get one through a factory, so
// that tests can put their own in.
class SatSealLoader
{
public:
    virtual ~SatSealLoader() = default;
    virtual CargaSelloSat carga(const QByteArray &llavePrivada, const QString &password,
                                const QByteArray &certificado, const QDate &hoy) const = 0;

    // The loader on the crypto library.
    static std::unique_ptr<SatSealLoader> crea();
};

// True when the validity of a seal covers the day (the day of each end included).
bool selloVigente(DateTime vigenteDesde, DateTime vigenteHasta, const QDate &hoy);

// What a server checks of a seal kept in a row, without any password: the validity that the
// certificate (DER or PEM) states, nothing when it cannot be read; and whether a key text is an
// encrypted PKCS#8 block (DER or PEM), as the only form of a private key that may be stored.
struct VigenciaCertificado final
{
    DateTime desde;
    DateTime hasta;
};
std::optional<VigenciaCertificado> leeVigenciaCertificado(const QByteArray &certificado);
bool esLlavePrivadaCifrada(const QByteArray &llave);

// The texts of the detail that are ours, not the library's.
inline constexpr const char *kSelloNoVigente = "El certificado no está vigente";
inline constexpr const char *kSelloLlaveAjena = "La llave privada no corresponde al certificado";

} // namespace cardo
