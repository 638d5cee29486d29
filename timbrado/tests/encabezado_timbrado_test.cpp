#include "timbrado/encabezado_timbrado.h"

#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

// The accounts and legal entities of the header's tests: the accounts A (12), B (7) and C (99).
struct DatosEncabezado
{
    ClientDataSet cuentas;
    ClientDataSet razones;

    DatosEncabezado()
    {
        cuentas.addFieldDef({.name = QStringLiteral("CT_CODIGO"), .type = FieldType::String, .size = 10});
        cuentas.addFieldDef({.name = QStringLiteral("CT_ID"), .type = FieldType::Integer});
        cuentas.addFieldDef({.name = QStringLiteral("CT_PASSWRD"), .type = FieldType::String, .size = 255});
        cuentas.createDataSet();
        agregaCuenta(QStringLiteral("A"), 12, cifraClave(QStringLiteral("clave-a")));
        agregaCuenta(QStringLiteral("B"), 7, QString::fromUtf16(kPasswordCuentaSinCifrar));
        agregaCuenta(QStringLiteral("C"), 99, cifraClave(QStringLiteral("p&<\"x>")));
        razones.addFieldDef({.name = QStringLiteral("RS_CODIGO"), .type = FieldType::String, .size = 10});
        razones.addFieldDef({.name = QStringLiteral("CT_CODIGO"), .type = FieldType::String, .size = 10});
        razones.createDataSet();
    }

    void agregaCuenta(const QString &codigo, int id, const QString &password)
    {
        cuentas.append();
        cuentas.field(QStringLiteral("CT_CODIGO")).setAsString(codigo);
        cuentas.field(QStringLiteral("CT_ID")).setAsInteger(id);
        cuentas.field(QStringLiteral("CT_PASSWRD")).setAsString(password);
        cuentas.post();
    }

    void razonConCuenta(const QString &cuenta)
    {
        razones.emptyDataSet();
        razones.append();
        razones.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("RS1"));
        razones.field(QStringLiteral("CT_CODIGO")).setAsString(cuenta);
        razones.post();
    }
};

QString lineas(std::initializer_list<const char *> lista)
{
    QString texto;
    for (const char *l : lista) {
        texto += QString::fromUtf8(l) + QStringLiteral("\n\r");
    }
    return texto;
}

} // namespace

TEST(EncabezadoTimbrado, writesTheGoldenHeaderOfEachAccountContributorTransactionAndUser)
{
    DatosEncabezado d;
    const struct
    {
        const char *cuenta;
        int contribuyente;
        int transaccion;
        bool inicio;
        UsuarioEncabezado usuario;
        QString completo;
        QString corto;
    } casos[] = {
        {"A",
         25,
         0,
         false,
         {.usuario = 3, .nombre = QStringLiteral("Ana López"), .clienteSistema = 4127},
         lineas({"<CUENTA_ID>12</CUENTA_ID>", "<CUENTA_PASSWORD>clave-a</CUENTA_PASSWORD>",
                 "<TX_ID>0</TX_ID>", "<TX_INIT>false</TX_INIT>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >4127</SISTEMA_ID>",
                 "<CONT_ID>25</CONT_ID>", "<USUARIO_ID>3</USUARIO_ID>", "<CLIENTE_ID>25</CLIENTE_ID>",
                 "<USUARIO_NOMBRE>Ana López</USUARIO_NOMBRE>", "<CFDI_VERSION>3</CFDI_VERSION>"}),
         lineas({"<CUENTA_ID>12</CUENTA_ID>", "<CUENTA_PASSWORD>clave-a</CUENTA_PASSWORD>",
                 "<TX_ID>0</TX_ID>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >4127</SISTEMA_ID>",
                 "<CONT_ID>25</CONT_ID>", "<USUARIO_ID>3</USUARIO_ID>",
                 "<USUARIO_NOMBRE>Ana López</USUARIO_NOMBRE>"})},
        // The sentinel password goes as it is; no contributor: no CONT_ID, CLIENTE_ID 0.
        {"B",
         0,
         381,
         true,
         {.usuario = 1, .nombre = QStringLiteral("Admin"), .clienteSistema = 0},
         lineas({"<CUENTA_ID>7</CUENTA_ID>",
                 "<CUENTA_PASSWORD>3F2504E0-4F89-11D3-9A0C-0305E82C3301</CUENTA_PASSWORD>",
                 "<TX_ID>381</TX_ID>", "<TX_INIT>true</TX_INIT>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >0</SISTEMA_ID>",
                 "<USUARIO_ID>1</USUARIO_ID>", "<CLIENTE_ID>0</CLIENTE_ID>",
                 "<USUARIO_NOMBRE>Admin</USUARIO_NOMBRE>", "<CFDI_VERSION>3</CFDI_VERSION>"}),
         lineas({"<CUENTA_ID>7</CUENTA_ID>",
                 "<CUENTA_PASSWORD>3F2504E0-4F89-11D3-9A0C-0305E82C3301</CUENTA_PASSWORD>",
                 "<TX_ID>381</TX_ID>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >0</SISTEMA_ID>",
                 "<USUARIO_ID>1</USUARIO_ID>", "<USUARIO_NOMBRE>Admin</USUARIO_NOMBRE>"})},
        // The password and the user's name are element text: their markup characters escaped.
        {"C",
         4,
         0,
         false,
         {.usuario = 8, .nombre = QStringLiteral("O'Brien & <Cía> \"SA\""), .clienteSistema = 5},
         lineas({"<CUENTA_ID>99</CUENTA_ID>", "<CUENTA_PASSWORD>p&amp;&lt;&quot;x&gt;</CUENTA_PASSWORD>",
                 "<TX_ID>0</TX_ID>", "<TX_INIT>false</TX_INIT>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >5</SISTEMA_ID>",
                 "<CONT_ID>4</CONT_ID>", "<USUARIO_ID>8</USUARIO_ID>", "<CLIENTE_ID>4</CLIENTE_ID>",
                 "<USUARIO_NOMBRE>O'Brien &amp; &lt;Cía&gt; &quot;SA&quot;</USUARIO_NOMBRE>",
                 "<CFDI_VERSION>3</CFDI_VERSION>"}),
         lineas({"<CUENTA_ID>99</CUENTA_ID>", "<CUENTA_PASSWORD>p&amp;&lt;&quot;x&gt;</CUENTA_PASSWORD>",
                 "<TX_ID>0</TX_ID>", "<SISTEMA>1</SISTEMA>",
                 "<SISTEMA_ID Version=\"4.82\" VersionSistema=\"2020\" >5</SISTEMA_ID>",
                 "<CONT_ID>4</CONT_ID>", "<USUARIO_ID>8</USUARIO_ID>",
                 "<USUARIO_NOMBRE>O'Brien &amp; &lt;Cía&gt; &quot;SA&quot;</USUARIO_NOMBRE>"})},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuenta);
        d.razonConCuenta(QString::fromLatin1(c.cuenta));
        d.cuentas.last();
        EXPECT_EQ(
            escribeEncabezado(d.cuentas, d.razones, c.usuario, c.contribuyente, c.transaccion, c.inicio),
            c.completo);
        EXPECT_EQ(escribeEncabezadoCorto(d.cuentas, d.razones, c.usuario, c.contribuyente, c.transaccion),
                  c.corto);
        EXPECT_EQ(d.cuentas.field(QStringLiteral("CT_CODIGO")).asString(), QString::fromLatin1(c.cuenta));
    }
}

TEST(EncabezadoTimbrado, aLegalEntityWithoutItsAccountIsRefusedAndNeverTakesAnotherOne)
{
    DatosEncabezado d;
    for (const char *cuenta : {"Z", "", "a"}) {
        SCOPED_TRACE(cuenta);
        d.razonConCuenta(QString::fromLatin1(cuenta));
        d.cuentas.first();
        try {
            escribeEncabezado(d.cuentas, d.razones, {}, 1, 0, false);
            ADD_FAILURE() << "a header went out";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("La razón social RS1 no tiene una cuenta de timbrado válida "
                                     "(cuenta '%1').")
                          .arg(QString::fromLatin1(cuenta)));
        }
    }
}

TEST(EncabezadoTimbrado, sendsTheSentinelAsItIsAndUnscramblesTheRest)
{
    EXPECT_EQ(obtienePasswordCuenta(QString::fromUtf16(kPasswordCuentaSinCifrar)),
              QString::fromUtf16(kPasswordCuentaSinCifrar));
    EXPECT_EQ(QString::fromUtf16(kPasswordCuentaSinCifrar).size(), 36);
    EXPECT_EQ(obtienePasswordCuenta(cifraClave(QStringLiteral("Secreta 1"))), QStringLiteral("Secreta 1"));
    EXPECT_EQ(obtienePasswordCuenta(QString()), QString());
}

TEST(EncabezadoTimbrado, addressesTheServiceByItsBase)
{
    const struct
    {
        QString base;
        const char *url;
    } casos[] = {
        {QString::fromUtf16(kHostTimbradoDesarrollo1),
         "https://desarrollo1.timbrado.local/WsSellariov33/timbres.asmx"},
        {QString::fromUtf16(kHostTimbradoDesarrollo2),
         "https://desarrollo2.timbrado.local/WSSellario/Timbres.asmx"},
        {QString::fromUtf16(kHostTimbradoDesarrollo3),
         "https://desarrollo3.timbrado.local/timbres/Timbres.asmx"},
        {QStringLiteral("https://DESARROLLO1.timbrado.local"),
         "https://DESARROLLO1.timbrado.local/SellarioWS/timbres.asmx"},
        {QStringLiteral("https://timbrado.example.mx"),
         "https://timbrado.example.mx/SellarioWS/timbres.asmx"},
        {QStringLiteral("https://timbrado.example.mx/"),
         "https://timbrado.example.mx/SellarioWS/timbres.asmx"},
        {QString(), "/SellarioWS/timbres.asmx"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base.toStdString());
        EXPECT_EQ(obtieneURLServicioTimbrado(c.base), QString::fromLatin1(c.url));
    }
}

TEST(EncabezadoTimbrado, theLogCopyLosesThePasswordAndTheBrandWord)
{
    const struct
    {
        const char *peticion;
        const char *copia;
    } casos[] = {
        {"<PROCESS>\n\r<CUENTA_ID>1</CUENTA_ID>\n\r<CUENTA_PASSWORD>s3cr3t</CUENTA_PASSWORD>\n\r<TX_ID>0</"
         "TX_ID>",
         "<PROCESS>\n\r<CUENTA_ID>1</CUENTA_ID>\n\r\n\r<TX_ID>0</TX_ID>"},
        {"<A>Quorix quorix QUORIX</A>", "<A>  </A>"},
        {"<CUENTA_PASSWORD>s3cr3t\n\r<TX_ID>0</TX_ID>", "\n\r<TX_ID>0</TX_ID>"},
        {"<X/><CUENTA_PASSWORD>s3cr3t", "<X/>"},
        {"</CUENTA_PASSWORD>a<CUENTA_PASSWORD>b</CUENTA_PASSWORD>c", "</CUENTA_PASSWORD>ac"},
        {"sin clave", "sin clave"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.peticion);
        EXPECT_EQ(quitaPasswordBitacora(QString::fromUtf8(c.peticion)), QString::fromUtf8(c.copia));
    }
}

} // namespace cardo
