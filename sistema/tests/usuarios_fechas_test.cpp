#include "foundation/date_time.h"
#include "foundation/error.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>

namespace cardo {

namespace {

// The users of the demo as the administrator edits them, at a fixed moment of the client.
class UsuariosFechasTest : public EndToEndTest
{
protected:
    static constexpr double kAhora = 46000.75; // 9 Dec 2025, 18:00

    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1, [] { return DateTime(kAhora); });
    }

    void TearDown() override
    {
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The users read again from the server, on user 2.
    VelaLookupDataSet &usuarioDos()
    {
        VelaLookupDataSet &usuarios = dm->cdsUsuarios();
        usuarios.refrescar();
        EXPECT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 2));
        return usuarios;
    }

    static void grabaYEnvia(VelaLookupDataSet &usuarios)
    {
        usuarios.post();
        usuarios.enviar();
        EXPECT_EQ(usuarios.changeCount(), 0);
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
};

TEST_F(UsuariosFechasTest, aTypedPasswordDatesTheChangeAndTheDateIsStoredAndReadBack)
{
    VelaLookupDataSet &usuarios = usuarioDos();
    const auto fecha = [&usuarios] { return usuarios.field(QStringLiteral("US_FEC_PWD")).cell(); };
    EXPECT_TRUE(fecha().isNull()); // the demo's user never had its password changed here

    // A change without a typed password leaves the date alone.
    usuarios.edit();
    usuarios.field(QStringLiteral("US_LUGAR")).setAsString(QStringLiteral("555-0100"));
    EXPECT_TRUE(fecha().isNull());
    grabaYEnvia(usuarios);
    usuarioDos();
    EXPECT_TRUE(fecha().isNull());

    // Typing a password dates it today, without the hour; the date goes with the save.
    usuarios.edit();
    usuarios.field(QStringLiteral("US_PASSWRD")).setText(QStringLiteral("Nueva2026x"));
    EXPECT_EQ(usuarios.field(QStringLiteral("US_PASSWRD")).asString(), QStringLiteral("Nueva2026x"));
    EXPECT_EQ(fecha().asDateTime().days(), 46000.0);
    grabaYEnvia(usuarios);
    EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    usuarioDos();
    EXPECT_EQ(fecha().asDateTime().toQDate(), QDate(2025, 12, 9));
    EXPECT_TRUE(usuarios.field(QStringLiteral("US_PASSWRD")).asString().isEmpty());
}

TEST_F(UsuariosFechasTest, takingAUserOutOfTheSystemRecordsTheMomentOfTheExit)
{
    VelaLookupDataSet &usuarios = usuarioDos();
    const auto salida = [&usuarios] { return usuarios.field(QStringLiteral("US_FEC_OUT")).cell(); };
    EXPECT_TRUE(salida().isNull());

    // Only a change to "not inside" while the row is edited counts as an exit.
    usuarios.edit();
    usuarios.field(QStringLiteral("US_DENTRO")).setAsString(QStringLiteral("S"));
    EXPECT_TRUE(salida().isNull());
    usuarios.field(QStringLiteral("US_DENTRO")).setAsString(QStringLiteral("N"));
    EXPECT_EQ(salida().asDateTime().days(), kAhora);
    grabaYEnvia(usuarios);
    EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    usuarioDos();
    EXPECT_EQ(salida().asDateTime().toQDateTime(), QDateTime(QDate(2025, 12, 9), QTime(18, 0)));
}

} // namespace

} // namespace cardo
