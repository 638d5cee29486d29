#include "foundation/tests/sello_sat_prueba.h"

#include <QDateTime>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace cardo {

namespace {

struct PruebaLiberaBio
{
    void operator()(BIO *p) const { BIO_free_all(p); }
};
struct PruebaLiberaPkey
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
};
struct PruebaLiberaX509
{
    void operator()(X509 *p) const { X509_free(p); }
};

void pruebaExige(bool ok, const char *que)
{
    if (!ok) {
        throw std::runtime_error(que);
    }
}

void pruebaNombre(X509_NAME *nombre, const QString &cn)
{
    const QByteArray utf8 = cn.toUtf8();
    pruebaExige(X509_NAME_add_entry_by_NID(nombre, NID_commonName, MBSTRING_UTF8,
                                           reinterpret_cast<const unsigned char *>(utf8.constData()),
                                           int(utf8.size()), -1, 0) == 1,
                "nombre");
}

QByteArray pruebaBytes(BIO *bio)
{
    char *datos = nullptr;
    const long largo = BIO_get_mem_data(bio, &datos);
    return QByteArray(datos, int(largo));
}

} // namespace

SelloPrueba generaSelloPrueba(const OpcionesSelloPrueba &o)
{
    std::unique_ptr<EVP_PKEY, PruebaLiberaPkey> llave(EVP_RSA_gen(1024));
    pruebaExige(llave != nullptr, "llave");
    std::unique_ptr<X509, PruebaLiberaX509> cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), o.serie);
    const auto segundos = [](const QDate &d) {
        return time_t(QDateTime(d, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch());
    };
    ASN1_TIME_set(X509_getm_notBefore(cert.get()), segundos(o.desde));
    ASN1_TIME_set(X509_getm_notAfter(cert.get()), segundos(o.hasta) + 86399);
    X509_set_pubkey(cert.get(), llave.get());
    pruebaNombre(X509_get_subject_name(cert.get()), o.emitidoA);
    pruebaNombre(X509_get_issuer_name(cert.get()), o.emitidoPor);
    pruebaExige(X509_sign(cert.get(), llave.get(), EVP_sha256()) > 0, "firma");

    SelloPrueba par;
    const QByteArray clave = o.password.toUtf8();
    std::unique_ptr<BIO, PruebaLiberaBio> k(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, PruebaLiberaBio> c(BIO_new(BIO_s_mem()));
    if (!o.cifrada) {
        pruebaExige(PEM_write_bio_PrivateKey(k.get(), llave.get(), nullptr, nullptr, 0, nullptr, nullptr) ==
                        1,
                    "llave en claro");
        pruebaExige(PEM_write_bio_X509(c.get(), cert.get()) == 1, "certificado pem");
    } else if (o.pem) {
        pruebaExige(PEM_write_bio_PKCS8PrivateKey(k.get(), llave.get(), EVP_aes_256_cbc(), clave.constData(),
                                                  int(clave.size()), nullptr, nullptr) == 1,
                    "llave pem");
        pruebaExige(PEM_write_bio_X509(c.get(), cert.get()) == 1, "certificado pem");
    } else {
        pruebaExige(i2d_PKCS8PrivateKey_bio(k.get(), llave.get(), EVP_des_ede3_cbc(), clave.constData(),
                                            int(clave.size()), nullptr, nullptr) == 1,
                    "llave der");
        pruebaExige(i2d_X509_bio(c.get(), cert.get()) == 1, "certificado der");
    }
    par.llave = pruebaBytes(k.get());
    par.certificado = pruebaBytes(c.get());
    return par;
}

} // namespace cardo
