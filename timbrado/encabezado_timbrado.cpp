#include "timbrado/encabezado_timbrado.h"

#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "session/vela_client_registry.h"
#include "timbrado/timbres_fiscales_soap.h"

namespace cardo {

namespace {

const QString kFinLinea = QStringLiteral("\n\r");

QString encabezado(ClientDataSet &cuentas, const ClientDataSet &razonesSociales,
                   const UsuarioEncabezado &usuario, int contribuyente, int transaccion,
                   bool inicioTransaccion, bool completo)
{
    posicionaCuentaTimbrado(cuentas, razonesSociales);
    const int cuenta = cuentas.field(QStringLiteral("CT_ID")).asInteger();
    const QString password = obtienePasswordCuenta(cuentas.field(QStringLiteral("CT_PASSWRD")).asString());

    QString texto;
    const auto linea = [&texto](const QString &valor) { texto += valor + kFinLinea; };
    linea(QStringLiteral("<CUENTA_ID>%1</CUENTA_ID>").arg(cuenta));
    linea(QStringLiteral("<CUENTA_PASSWORD>%1</CUENTA_PASSWORD>").arg(password.toHtmlEscaped()));
    linea(QStringLiteral("<TX_ID>%1</TX_ID>").arg(transaccion));
    if (completo) {
        linea(QStringLiteral("<TX_INIT>%1</TX_INIT>")
                  .arg(inicioTransaccion ? QStringLiteral("true") : QStringLiteral("false")));
    }
    linea(QStringLiteral("<SISTEMA>1</SISTEMA>"));
    linea(QStringLiteral("<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >%1</SISTEMA_ID>")
              .arg(usuario.clienteSistema));
    if (contribuyente > 0) {
        linea(QStringLiteral("<CONT_ID>%1</CONT_ID>").arg(contribuyente));
    }
    linea(QStringLiteral("<USUARIO_ID>%1</USUARIO_ID>").arg(usuario.usuario));
    if (completo) {
        linea(QStringLiteral("<CLIENTE_ID>%1</CLIENTE_ID>").arg(contribuyente));
    }
    linea(QStringLiteral("<USUARIO_NOMBRE>%1</USUARIO_NOMBRE>").arg(usuario.nombre.toHtmlEscaped()));
    if (completo) {
        linea(QStringLiteral("<CFDI_VERSION>3</CFDI_VERSION>"));
    }
    return texto;
}

} // namespace

QString leeTimbradoURL(const VelaClientRegistry &registry)
{
    return registry.timbradoUrl();
}

QString obtieneURLServicioTimbrado(const QString &base)
{
    static const struct
    {
        const char16_t *host;
        const char16_t *ruta;
    } desarrollo[] = {
        {kHostTimbradoDesarrollo1, u"/WsSellariov33/timbres.asmx"},
        {kHostTimbradoDesarrollo2, u"/WSSellario/Timbres.asmx"},
        {kHostTimbradoDesarrollo3, u"/timbres/Timbres.asmx"},
    };
    for (const auto &d : desarrollo) {
        if (base == QStringView(d.host)) {
            return base + QString::fromUtf16(d.ruta);
        }
    }
    const QString produccion = urlTimbres(base);
    return produccion.isEmpty() ? QStringLiteral("/SellarioWS/timbres.asmx") : produccion;
}

QString obtieneURLServicioTimbrado(const VelaClientRegistry &registry)
{
    return obtieneURLServicioTimbrado(leeTimbradoURL(registry));
}

int leeTimbradoPaqueteSize(const VelaClientRegistry &registry)
{
    return registry.timbradoPaqueteSize();
}

QString obtienePasswordCuenta(const QString &guardado)
{
    if (guardado == QStringView(kPasswordCuentaSinCifrar)) {
        return guardado;
    }
    return descifraClave(guardado);
}

UsuarioEncabezado usuarioEncabezado(int usuario, const QString &nombre, const VelaClientRegistry &registry)
{
    return {.usuario = usuario, .nombre = nombre, .clienteSistema = registry.timbradoClienteId()};
}

void posicionaCuentaTimbrado(ClientDataSet &cuentas, const ClientDataSet &razonesSociales)
{
    const QString codigo = razonesSociales.field(QStringLiteral("CT_CODIGO")).asString();
    if (!cuentas.locate(QStringLiteral("CT_CODIGO"), OleVariant(codigo))) {
        throw Error(QStringLiteral("La razón social %1 no tiene una cuenta de timbrado válida (cuenta '%2').")
                        .arg(razonesSociales.field(QStringLiteral("RS_CODIGO")).asString(), codigo));
    }
}

QString escribeEncabezado(ClientDataSet &cuentas, const ClientDataSet &razonesSociales,
                          const UsuarioEncabezado &usuario, int contribuyente, int transaccion,
                          bool inicioTransaccion)
{
    return encabezado(cuentas, razonesSociales, usuario, contribuyente, transaccion, inicioTransaccion, true);
}

QString escribeEncabezadoCorto(ClientDataSet &cuentas, const ClientDataSet &razonesSociales,
                               const UsuarioEncabezado &usuario, int contribuyente, int transaccion)
{
    return encabezado(cuentas, razonesSociales, usuario, contribuyente, transaccion, false, false);
}

QString quitaPasswordBitacora(const QString &peticion)
{
    static const QString abre = QStringLiteral("<CUENTA_PASSWORD>");
    static const QString cierra = QStringLiteral("</CUENTA_PASSWORD>");
    QString copia = peticion;
    const qsizetype inicio = copia.indexOf(abre);
    if (inicio >= 0) {
        const qsizetype fin = copia.indexOf(cierra, inicio + abre.size());
        qsizetype hasta = fin >= 0 ? fin + cierra.size() : -1;
        if (hasta < 0) {
            const qsizetype lf = copia.indexOf(u'\n', inicio);
            const qsizetype cr = copia.indexOf(u'\r', inicio);
            hasta = lf < 0 ? cr : (cr < 0 ? lf : qMin(lf, cr));
            if (hasta < 0) {
                hasta = copia.size();
            }
        }
        copia.remove(inicio, hasta - inicio);
    }
    copia.remove(QStringLiteral("Quorix"), Qt::CaseInsensitive);
    return copia;
}

} // namespace cardo
