/*
 * Turns a key file and a certificate file into a seal through OpenSSL, and answers smaller
 * questions about a stored certificate or key. A load runs in a fixed order: parse the encrypted
 * key, decrypt it, parse the certificate, check its dates, match it to the key, then fill in the
 * remaining texts. The first step that fails ends the load and names the file at fault. The
 * parsers report through OpenSSL's error queue, which belongs to the thread, so a load or check
 * clears it before it parses.
 */
#include "foundation/sello_sat.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace cardo {

namespace {

// The freeing function is part of the type, so each OpenSSL object below is released on every
// early return without a call of its own.
template <typename T, void (*Free)(T *)> struct SelloLibera
{
    void operator()(T *p) const { Free(p); }
};
using SelloBio = std::unique_ptr<BIO, SelloLibera<BIO, BIO_free_all>>;
using SelloX509 = std::unique_ptr<X509, SelloLibera<X509, X509_free>>;
using SelloPkcs8 = std::unique_ptr<X509_SIG, SelloLibera<X509_SIG, X509_SIG_free>>;
using SelloInfo =
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, SelloLibera<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>>;
using SelloPkey = std::unique_ptr<EVP_PKEY, SelloLibera<EVP_PKEY, EVP_PKEY_free>>;
using SelloBn = std::unique_ptr<BIGNUM, SelloLibera<BIGNUM, BN_free>>;

// A password callback that never asks anybody: the PEM readers would otherwise prompt on the
// terminal for an encrypted block.
int selloSinPassword(char *, int, int, void *)
{
    return 0;
}

// The library's queued errors, oldest first, one a line; the fallback when it queued none.
QString selloCadenaErrores(const char *siNoHay)
{
    QStringList lineas;
    char texto[256];
    // ERR_get_error removes what it returns, so the queue is empty after the loop and the same
    // errors can't turn up in a later detail.
    for (unsigned long e = ERR_get_error(); e != 0; e = ERR_get_error()) {
        ERR_error_string_n(e, texto, sizeof texto);
        lineas << QString::fromLatin1(texto);
    }
    return lineas.isEmpty() ? QString::fromUtf8(siNoHay) : lineas.join(QLatin1Char('\n'));
}

// The BIO reads the array's own memory without copying it, so bytes must outlive the BIO.
SelloBio selloLee(const QByteArray &bytes)
{
    return SelloBio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

// A file read as DER, or else as PEM; nullptr when it is neither. The library's errors of the
// last attempt stay queued for the detail.
template <typename T>
T *selloDerOPem(const QByteArray &bytes, T *(*der)(BIO *, T **),
                T *(*pem)(BIO *, T **, pem_password_cb *, void *))
{
    {
        SelloBio bio = selloLee(bytes);
        if (T *leido = der(bio.get(), nullptr)) {
            return leido;
        }
    }
    // A PEM file fails the DER attempt first; dropping those errors keeps them out of the detail.
    // The second attempt needs a new BIO because the first one has already consumed bytes.
    ERR_clear_error();
    SelloBio bio = selloLee(bytes);
    return pem(bio.get(), nullptr, selloSinPassword, nullptr);
}

// The memory belongs to the BIO, so the text is copied into a QString before the BIO goes. PEM is
// plain ASCII, which Latin-1 reads unchanged.
QString selloTextoDe(BIO *bio)
{
    char *datos = nullptr;
    const long largo = BIO_get_mem_data(bio, &datos);
    return QString::fromLatin1(datos, int(largo));
}

// Takes the first common name of the subject or issuer, or an empty text when there is none or it
// can't be converted. The entry may be stored in one of several encodings, hence the conversion,
// whose buffer is freed here.
QString selloNombreComun(const X509_NAME *nombre)
{
    const int indice = X509_NAME_get_index_by_NID(nombre, NID_commonName, -1);
    if (indice < 0) {
        return {};
    }
    const ASN1_STRING *dato = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, indice));
    unsigned char *utf8 = nullptr;
    const int largo = ASN1_STRING_to_UTF8(&utf8, dato);
    if (largo < 0) {
        return {};
    }
    QString texto = QString::fromUtf8(reinterpret_cast<const char *>(utf8), largo);
    OPENSSL_free(utf8);
    return texto;
}

std::optional<DateTime> selloFecha(const ASN1_TIME *tiempo)
{
    struct tm t = {};
    if (tiempo == nullptr || ASN1_TIME_to_tm(tiempo, &t) != 1) {
        return std::nullopt;
    }
    // struct tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    // Certificate times are in UTC.
    const QDateTime utc(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                        QTime(t.tm_hour, t.tm_min, t.tm_sec), QTimeZone::utc());
    return DateTime::fromQDateTime(utc);
}

ErrorSelloSat selloFalla(ErrorSelloSat::Archivo archivo, QString detalle)
{
    return {.archivo = archivo, .detalle = std::move(detalle)};
}

class SatSealLoaderOpenSsl final : public SatSealLoader
{
public:
    CargaSelloSat carga(const QByteArray &llavePrivada, const QString &password,
                        const QByteArray &certificado, const QDate &hoy) const override
    {
        CargaSelloSat resultado;
        SelloSat sello;
        // Errors left on this thread by earlier, unrelated calls would otherwise show up in the
        // detail of this load.
        ERR_clear_error();

        // The key: an encrypted PKCS#8 block, DER as the authority issues it, or its PEM form.
        SelloPkcs8 cifrada(selloDerOPem<X509_SIG>(llavePrivada, d2i_PKCS8_bio, PEM_read_bio_PKCS8));
        // A private key that is not encrypted also ends here, since neither reader accepts it as
        // an encrypted block.
        if (!cifrada) {
            resultado.error = selloFalla(ErrorSelloSat::Archivo::LlavePrivada,
                                         selloCadenaErrores("El archivo no es una llave privada cifrada"));
            return resultado;
        }
        SelloPkey llave;
        {
            // The UTF-8 copy of the password is wiped as soon as the decryption has used it, and
            // the block frees the decrypted structure at its end. From then on the clear key
            // exists here just as llave, for the match with the certificate.
            QByteArray clave = password.toUtf8();
            SelloInfo info(PKCS8_decrypt(cifrada.get(), clave.constData(), int(clave.size())));
            OPENSSL_cleanse(clave.data(), size_t(clave.size()));
            if (info) {
                llave.reset(EVP_PKCS82PKEY(info.get()));
            }
        }
        // Both a wrong password and decrypted content that is no usable key leave llave null.
        if (!llave) {
            resultado.error = selloFalla(ErrorSelloSat::Archivo::LlavePrivada,
                                         selloCadenaErrores("No se pudo descifrar la llave privada"));
            return resultado;
        }
        {
            SelloBio salida(BIO_new(BIO_s_mem()));
            // Written from the block as it was read, still encrypted, so a DER file and a PEM file
            // both end up stored as PEM and the decrypted key stays out of the seal.
            PEM_write_bio_PKCS8(salida.get(), cifrada.get());
            sello.llavePrivadaCifradaPem = selloTextoDe(salida.get());
        }

        // The certificate.
        SelloX509 cert(selloDerOPem<X509>(certificado, d2i_X509_bio, PEM_read_bio_X509));
        const auto desde = cert ? selloFecha(X509_get0_notBefore(cert.get())) : std::nullopt;
        const auto hasta = cert ? selloFecha(X509_get0_notAfter(cert.get())) : std::nullopt;
        // The dates and the public key are borrowed from cert: they must not be freed and are
        // valid just as long as cert lives.
        EVP_PKEY *publica = cert ? X509_get0_pubkey(cert.get()) : nullptr;
        if (!cert || !desde || !hasta || publica == nullptr) {
            resultado.error = selloFalla(ErrorSelloSat::Archivo::Certificado,
                                         selloCadenaErrores("El archivo no es un certificado"));
            return resultado;
        }
        sello.vigenteDesde = *desde;
        sello.vigenteHasta = *hasta;
        // The dates come before the key match, so a certificate that is both out of force and of
        // another key is reported as out of force.
        if (!selloVigente(sello.vigenteDesde, sello.vigenteHasta, hoy)) {
            resultado.error =
                selloFalla(ErrorSelloSat::Archivo::Certificado, QString::fromUtf8(kSelloNoVigente));
            return resultado;
        }
        // The result is 1 for equal keys, 0 for different ones and negative when they can't be
        // compared, such as keys of different types; anything but 1 is refused.
        if (EVP_PKEY_eq(publica, llave.get()) != 1) {
            ERR_clear_error();
            resultado.error =
                selloFalla(ErrorSelloSat::Archivo::Certificado, QString::fromUtf8(kSelloLlaveAjena));
            return resultado;
        }
        {
            SelloBn serie(ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert.get()), nullptr));
            // Hexadecimal digits come in whole bytes, so a serial number of 2748 reads 0ABC. The
            // buffer is OpenSSL's and is freed below, which does nothing for null.
            char *hex = serie ? BN_bn2hex(serie.get()) : nullptr;
            sello.serie = QString::fromLatin1(hex != nullptr ? hex : "");
            OPENSSL_free(hex);
        }
        sello.emitidoA = selloNombreComun(X509_get_subject_name(cert.get()));
        sello.emitidoPor = selloNombreComun(X509_get_issuer_name(cert.get()));
        {
            SelloBio salida(BIO_new(BIO_s_mem()));
            PEM_write_bio_X509(salida.get(), cert.get());
            sello.certificadoPem = selloTextoDe(salida.get());
        }
        {
            SelloBio salida(BIO_new(BIO_s_mem()));
            PEM_write_bio_PUBKEY(salida.get(), publica);
            sello.llavePublicaPem = selloTextoDe(salida.get());
        }
        ERR_clear_error();
        // The seal is filled in a local and moved in last, so no failed return can carry a
        // half-filled one.
        resultado.sello = std::move(sello);
        return resultado;
    }
};

} // namespace

std::optional<VigenciaCertificado> leeVigenciaCertificado(const QByteArray &certificado)
{
    ERR_clear_error();
    SelloX509 cert(selloDerOPem<X509>(certificado, d2i_X509_bio, PEM_read_bio_X509));
    const auto desde = cert ? selloFecha(X509_get0_notBefore(cert.get())) : std::nullopt;
    const auto hasta = cert ? selloFecha(X509_get0_notAfter(cert.get())) : std::nullopt;
    ERR_clear_error();
    // An unreadable certificate leaves both dates empty, so this test covers it too.
    if (!desde || !hasta) {
        return std::nullopt;
    }
    return VigenciaCertificado{.desde = *desde, .hasta = *hasta};
}

// Checks the form of the block without decrypting it, so true doesn't tell whether a given
// password opens it.
bool esLlavePrivadaCifrada(const QByteArray &llave)
{
    ERR_clear_error();
    const SelloPkcs8 cifrada(selloDerOPem<X509_SIG>(llave, d2i_PKCS8_bio, PEM_read_bio_PKCS8));
    ERR_clear_error();
    return cifrada != nullptr;
}

bool selloVigente(DateTime vigenteDesde, DateTime vigenteHasta, const QDate &hoy)
{
    if (vigenteDesde.isEmpty() || vigenteHasta.isEmpty() || !hoy.isValid()) {
        return false;
    }
    // Compares days, not times: a certificate that ends at 08:00 still counts as in force for the
    // whole of that day.
    return vigenteDesde.toQDate() <= hoy && hoy <= vigenteHasta.toQDate();
}

std::unique_ptr<SatSealLoader> SatSealLoader::crea()
{
    return std::make_unique<SatSealLoaderOpenSsl>();
}

} // namespace cardo
