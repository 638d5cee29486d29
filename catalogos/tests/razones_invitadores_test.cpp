#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/biometricos_invitadores.h"
#include "catalogos/invitadores.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/dialogos_sello.h"
#include "catalogos/widgets/edita_razon_social.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/sello_sat.h"
#include "foundation/tests/sello_sat_prueba.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace cardo {

// The system module's biometric operations as the inviters' write calls them, each call written
// down with what the server's row of that inviter holds at that moment.
class BiometricosInvitadoresGuion final : public BiometricosInvitadores
{
public:
    std::function<QString(int invitador)> filaEnServidor;
    std::vector<QString> llamadas;
    int propuesto = 0;
    bool acepta = true;

    int obtenIdBioMaximo() override
    {
        llamadas.push_back(QStringLiteral("propone %1").arg(propuesto));
        return propuesto;
    }
    bool actualizaIdBio(int, int id, const QString &grupo, int invitador) override
    {
        llamadas.push_back(
            QStringLiteral("registra %1 %2/%3 [%4]").arg(invitador).arg(id).arg(grupo, filaEnServidor(invitador)));
        return acepta;
    }
    void eliminaHuellas(int invitador) override
    {
        llamadas.push_back(QStringLiteral("huellas %1 [%2]").arg(invitador).arg(filaEnServidor(invitador)));
    }
};

class RazonesInvitadoresClienteTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        auto bio = std::make_unique<BiometricosInvitadoresGuion>();
        m_bio = bio.get();
        m_bio->filaEnServidor = [this](int invitador) {
            const QVariant id = sqlScalar(demo(), QStringLiteral("SELECT IV_ID_BIO FROM INVITA WHERE IV_CODIGO = ?"),
                                          {invitador});
            return id.isNull() ? QStringLiteral("sin fila") : QStringLiteral("fila id %1").arg(id.toInt());
        };
        fijaBiometricosInvitadores(*catalogos, std::move(bio));
        fijaHoyRazonesSociales(*catalogos, [] { return QDate(2026, 12, 16); });
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    BiometricosInvitadoresGuion *m_bio = nullptr;
};

// The biometric steps of an inviter's write come after the server took his row, and only then: a
// number that another inviter holds touches nothing, and a deletion removes the registration and
// the fingerprints once it went through.
TEST_F(RazonesInvitadoresClienteTest, inviterBiometricStepsFollowTheAcceptedWrite)
{
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    ASSERT_EQ(iv.recordCount(), 4);
    const auto campo = [&](const char *n) -> Field & { return iv.field(QString::fromLatin1(n)); };
    const auto ubica = [&](int codigo) { ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(codigo))); };
    const struct
    {
        const char *paso;
        std::function<void()> cambia;
        int propuesto;
        bool acepta;
        std::vector<QString> llamadas;
        const char *error; // the message the send raises, or nullptr
        int cuadros;       // error boxes shown (refused rows)
    } pasos[] = {
        {"un invitador nuevo sin identificador",
         [&] {
             iv.append();
             EXPECT_EQ(campo("IV_CODIGO").asInteger(), 5);
             EXPECT_EQ(campo("IV_ACTIVO").asString(), QStringLiteral("S"));
             campo("IV_NOMBRE").setAsString(QString::fromUtf8("Martha Elena Ríos Vega"));
         },
         0, true,
         {QStringLiteral("registra 5 0/ [fila id 0]"), QStringLiteral("huellas 5 [fila id 0]")}, nullptr, 0},
        {"uno nuevo con identificador toma el que propone el servidor",
         [&] {
             iv.append();
             campo("IV_NOMBRE").setAsString(QString::fromUtf8("Óscar Ibarra"));
             campo("IV_ID_BIO").setAsInteger(99);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         7, true,
         {QStringLiteral("propone 7"), QStringLiteral("registra 6 7/COM [fila id 7]"),
          QStringLiteral("huellas 6 [fila id 7]")},
         nullptr, 0},
        {"un número que ya tiene otro invitador no toca nada",
         [&] {
             iv.append();
             campo("IV_CODIGO").setAsInteger(2);
             campo("IV_NOMBRE").setAsString(QStringLiteral("Duplicado"));
             campo("IV_ID_BIO").setAsInteger(99);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         8, true, {QStringLiteral("propone 8")}, nullptr, 1},
        {"solo el grupo cambia",
         [&] {
             iv.cancelUpdates();
             ubica(6);
             iv.edit();
             campo("IV_ID_GPO").setAsString(QStringLiteral("CAF"));
         },
         0, true, {QStringLiteral("registra 6 7/CAF [fila id 7]")}, nullptr, 0},
        {"un identificador que otro registró entretanto",
         [&] {
             ubica(1);
             iv.edit();
             campo("IV_ID_BIO").setAsInteger(50);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         9, false,
         {QStringLiteral("propone 9"), QStringLiteral("registra 1 9/COM [fila id 9]")},
         kInvitadoresIdRepetido, 0},
        {"sin identificador ni grupo se quita el registro",
         [&] {
             ubica(6);
             iv.edit();
             campo("IV_ID_BIO").setAsInteger(0);
             campo("IV_ID_GPO").setAsString(QString());
         },
         0, true, {QStringLiteral("registra 6 0/ [fila id 0]"), QStringLiteral("huellas 6 [fila id 0]")}, nullptr,
         0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        m_bio->llamadas.clear();
        m_bio->propuesto = p.propuesto;
        m_bio->acepta = p.acepta;
        DialogScript script;
        for (int i = 0; i < p.cuadros; ++i) {
            script.answer(mrOk);
        }
        p.cambia();
        QString error;
        try {
            iv.enviar();
        } catch (const Error &e) {
            error = e.message();
        }
        EXPECT_EQ(error, p.error ? QString::fromUtf8(p.error) : QString());
        EXPECT_EQ(m_bio->llamadas, p.llamadas);
        EXPECT_EQ(qsizetype(script.shown().size()), qsizetype(p.cuadros));
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT IV_NOMBRE FROM INVITA WHERE IV_CODIGO = 2")),
              QString::fromUtf8("José Luis Martínez Peña"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT IV_ID_BIO FROM INVITA WHERE IV_CODIGO = 1")), QStringLiteral("0"));

    // A deletion: the registration and the fingerprints go after the row did.
    m_bio->llamadas.clear();
    ubica(3);
    iv.deleteRecord();
    EXPECT_EQ(m_bio->llamadas,
              (std::vector<QString>{QStringLiteral("registra 3 0/ [sin fila]"), QStringLiteral("huellas 3 [sin fila]")}));
    // A deletion that the server refuses (someone changed the row meanwhile) keeps them.
    sqlExec(demo(), QStringLiteral("UPDATE INVITA SET IV_NOMBRE = 'Otro' WHERE IV_CODIGO = 4"));
    m_bio->llamadas.clear();
    {
        DialogScript script;
        script.answer(mrOk);
        ubica(4);
        iv.deleteRecord();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    EXPECT_TRUE(m_bio->llamadas.empty());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM INVITA WHERE IV_CODIGO = 4")), QStringLiteral("1"));
}

// An identifier without a terminal group is refused before anything is sent.
TEST_F(RazonesInvitadoresClienteTest, anIdentifierNeedsItsTerminalGroup)
{
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    iv.append();
    iv.field(QStringLiteral("IV_NOMBRE")).setAsString(QStringLiteral("Sin grupo"));
    iv.field(QStringLiteral("IV_ID_BIO")).setAsInteger(12);
    EXPECT_THROW(
        {
            try {
                iv.post();
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(kInvitadoresGrupoRequerido));
                throw;
            }
        },
        DataSetError);
    EXPECT_EQ(iv.state(), DataSetState::Insert);
    EXPECT_TRUE(m_bio->llamadas.empty());
}

} // namespace cardo
