#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace cardo {

// A key and certificate pair made on the spot for tests: an RSA key, its encrypted PKCS#8 file
// and a certificate of the given names and validity (fixed dates, never the clock).
struct OpcionesSelloPrueba final
{
    QString emitidoA = QStringLiteral("Comercializadora Peñasco SA de CV");
    QString emitidoPor = QStringLiteral("Autoridad de pruebas");
    QDate desde = QDate(2025, 1, 1);
    QDate hasta = QDate(2029, 12, 31);
    long serie = 0x30303031;
    QString password = QStringLiteral("contraseña-de-prueba");
    bool pem = false;    // PEM files instead of DER
    bool cifrada = true; // false: the key file in the clear (PEM), which a loader must refuse
};

struct SelloPrueba final
{
    QByteArray llave;       // the encrypted key file
    QByteArray certificado; // the certificate file
};

SelloPrueba generaSelloPrueba(const OpcionesSelloPrueba &opciones = {});

} // namespace cardo
