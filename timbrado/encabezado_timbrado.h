#pragma once

#include <QString>

namespace cardo {

class ClientDataSet;
class VelaClientRegistry;

// The identification block that opens every request to the stamping service, the service's
// address and the copy of a request that the server's log keeps.

// A stored account password equal to this text is sent as it is, never unscrambled.
inline constexpr const char16_t *kPasswordCuentaSinCifrar = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301";

// The development hosts of the service (compared exactly) and the path each one serves.
inline constexpr const char16_t *kHostTimbradoDesarrollo1 = u"https://desarrollo1.timbrado.local";
inline constexpr const char16_t *kHostTimbradoDesarrollo2 = u"https://desarrollo2.timbrado.local";
inline constexpr const char16_t *kHostTimbradoDesarrollo3 = u"https://desarrollo3.timbrado.local";

QString leeTimbradoURL(const VelaClientRegistry &registry);
// The full address of the service for the base of the stamping address setting.
QString obtieneURLServicioTimbrado(const QString &base);
QString obtieneURLServicioTimbrado(const VelaClientRegistry &registry);
int leeTimbradoPaqueteSize(const VelaClientRegistry &registry);

// The password sent for an account: the sentinel as it is, anything else unscrambled; empty
// when it cannot be unscrambled.
QString obtienePasswordCuenta(const QString &guardado);

// What the header says about the user and the installation.
struct UsuarioEncabezado final
{
    int usuario = 0;
    QString nombre;
    // The installation's customer number at the service.
    int clienteSistema = 0;
};

UsuarioEncabezado usuarioEncabezado(int usuario, const QString &nombre, const VelaClientRegistry &registry);

// Moves the accounts (CT_CODIGO, CT_ID, CT_PASSWRD) to the account of the current legal entity
// (CT_CODIGO). A legal entity whose account is not among them raises an Error: a request never
// goes with another account's credentials.
void posicionaCuentaTimbrado(ClientDataSet &cuentas, const ClientDataSet &razonesSociales);

// The header lines, each ending in a line feed and a carriage return, for the account of the
// current legal entity. Texts are escaped for XML element text.
QString escribeEncabezado(ClientDataSet &cuentas, const ClientDataSet &razonesSociales,
                          const UsuarioEncabezado &usuario, int contribuyente, int transaccion,
                          bool inicioTransaccion);
// Without the transaction start, the customer's number and the CFDI version.
QString escribeEncabezadoCorto(ClientDataSet &cuentas, const ClientDataSet &razonesSociales,
                               const UsuarioEncabezado &usuario, int contribuyente, int transaccion);

// The copy of a request for the server's log: without its password element (one left without
// its closing tag loses the rest of its line) and without the service's brand word.
QString quitaPasswordBitacora(const QString &peticion);

// What every request goes through before it is sent and every answer after it arrives; the
// service takes them as they are.
class WSTimbradoCrypt final
{
public:
    QString encriptar(const QString &valor) const { return valor; }
    QString desencriptar(const QString &valor) const { return valor; }
};

} // namespace cardo
