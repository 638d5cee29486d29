#include "foundation/sello_sat.h"
#include "foundation/tests/sello_sat_prueba.h"

#include <gtest/gtest.h>

namespace cardo {

// Key pairs take a moment to make: the suite makes its few once.
class SelloSatTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_der = new SelloPrueba(generaSelloPrueba());
        OpcionesSelloPrueba pem;
        pem.pem = true;
        s_pem = new SelloPrueba(generaSelloPrueba(pem));
        OpcionesSelloPrueba otra;
        otra.emitidoA = QStringLiteral("Otra Razón SA");
        s_otra = new SelloPrueba(generaSelloPrueba(otra));
        OpcionesSelloPrueba claro;
        claro.cifrada = false;
        s_claro = new SelloPrueba(generaSelloPrueba(claro));
    }
    static void TearDownTestSuite()
    {
        delete s_der;
        delete s_pem;
        delete s_otra;
        delete s_claro;
    }

    static CargaSelloSat carga(const QByteArray &llave, const QString &password, const QByteArray &cert,
                               QDate hoy = QDate(2026, 12, 16))
    {
        return SatSealLoader::crea()->carga(llave, password, cert, hoy);
    }

    static inline SelloPrueba *s_der = nullptr;
    static inline SelloPrueba *s_pem = nullptr;
    static inline SelloPrueba *s_otra = nullptr;
    static inline SelloPrueba *s_claro = nullptr;
};

const QString kPasswordPrueba = OpcionesSelloPrueba().password;

TEST_F(SelloSatTest, goodPairGivesTheSealWithTheKeyStillEncrypted)
{
    for (const SelloPrueba *par : {s_der, s_pem}) {
        const CargaSelloSat r = carga(par->llave, kPasswordPrueba, par->certificado);
        ASSERT_FALSE(r.error.has_value()) << r.error->detalle.toStdString();
        ASSERT_TRUE(r.sello.has_value());
        const SelloSat &s = *r.sello;
        EXPECT_EQ(s.serie, QStringLiteral("30303031"));
        EXPECT_EQ(s.emitidoA, QStringLiteral("Comercializadora Peñasco SA de CV"));
        EXPECT_EQ(s.emitidoPor, QStringLiteral("Autoridad de pruebas"));
        EXPECT_EQ(s.vigenteDesde.toQDate(), QDate(2025, 1, 1));
        EXPECT_EQ(s.vigenteHasta.toQDate(), QDate(2029, 12, 31));
        EXPECT_TRUE(s.certificadoPem.startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----")));
        EXPECT_TRUE(s.llavePublicaPem.startsWith(QStringLiteral("-----BEGIN PUBLIC KEY-----")));
        EXPECT_TRUE(
            s.llavePrivadaCifradaPem.startsWith(QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----")));
        // What is kept opens again with the same password: it is the key, still encrypted.
        const CargaSelloSat otraVez =
            carga(s.llavePrivadaCifradaPem.toLatin1(), kPasswordPrueba, par->certificado);
        EXPECT_TRUE(otraVez.sello.has_value());
    }
}

TEST_F(SelloSatTest, aFailedLoadGivesNoSealAndNamesItsFile)
{
    using A = ErrorSelloSat::Archivo;
    QByteArray truncada = s_der->llave;
    truncada.chop(40);
    QByteArray certRoto = s_der->certificado;
    certRoto[certRoto.size() / 2] = char(certRoto[certRoto.size() / 2] ^ 0x5a);
    const struct
    {
        const char *caso;
        QByteArray llave;
        QString password;
        QByteArray cert;
        QDate hoy;
        A archivo;
        const char *detalle; // nullptr: the library's own chain, not empty
    } casos[] = {
        {"contraseña equivocada", s_der->llave, QStringLiteral("otra"), s_der->certificado,
         QDate(2026, 12, 16), A::LlavePrivada, nullptr},
        {"contraseña vacía", s_der->llave, QString(), s_der->certificado, QDate(2026, 12, 16),
         A::LlavePrivada, nullptr},
        {"llave de otro certificado", s_otra->llave, kPasswordPrueba, s_der->certificado, QDate(2026, 12, 16),
         A::Certificado, kSelloLlaveAjena},
        {"vencido desde ayer", s_der->llave, kPasswordPrueba, s_der->certificado, QDate(2030, 1, 1),
         A::Certificado, kSelloNoVigente},
        {"aún no vigente", s_der->llave, kPasswordPrueba, s_der->certificado, QDate(2024, 12, 31),
         A::Certificado, kSelloNoVigente},
        {"llave truncada", truncada, kPasswordPrueba, s_der->certificado, QDate(2026, 12, 16),
         A::LlavePrivada, nullptr},
        {"llave sin cifrar", s_claro->llave, kPasswordPrueba, s_claro->certificado, QDate(2026, 12, 16),
         A::LlavePrivada, nullptr},
        {"certificado alterado", s_der->llave, kPasswordPrueba, certRoto, QDate(2026, 12, 16), A::Certificado,
         nullptr},
        {"certificado en lugar de llave", s_der->certificado, kPasswordPrueba, s_der->certificado,
         QDate(2026, 12, 16), A::LlavePrivada, nullptr},
        {"llave en lugar de certificado", s_der->llave, kPasswordPrueba, s_der->llave, QDate(2026, 12, 16),
         A::Certificado, nullptr},
        {"archivos vacíos", QByteArray(), kPasswordPrueba, QByteArray(), QDate(2026, 12, 16), A::LlavePrivada,
         nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const CargaSelloSat r = carga(c.llave, c.password, c.cert, c.hoy);
        EXPECT_FALSE(r.sello.has_value());
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->archivo, c.archivo);
        if (c.detalle != nullptr) {
            EXPECT_EQ(r.error->detalle, QString::fromUtf8(c.detalle));
        } else {
            EXPECT_FALSE(r.error->detalle.trimmed().isEmpty());
        }
        EXPECT_FALSE(r.error->detalle.contains(kPasswordPrueba));
        EXPECT_FALSE(r.error->detalle.contains(QStringLiteral("PRIVATE KEY")));
    }
}

TEST(SelloVigente, coversBothEndDays)
{
    const DateTime desde = DateTime::fromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(18, 30)));
    const DateTime hasta = DateTime::fromQDateTime(QDateTime(QDate(2029, 3, 10), QTime(6, 0)));
    const struct
    {
        QDate hoy;
        bool vigente;
    } casos[] = {
        {QDate(2025, 3, 9), false},  {QDate(2025, 3, 10), true}, {QDate(2029, 3, 10), true},
        {QDate(2029, 3, 11), false}, {QDate(), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hoy.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(selloVigente(desde, hasta, c.hoy), c.vigente);
    }
    EXPECT_FALSE(selloVigente(DateTime(), hasta, QDate(2026, 1, 1)));
}

} // namespace cardo
