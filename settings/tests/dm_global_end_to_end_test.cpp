/*
 * Takes the settings object through real logins, loads and saves, and checks what the server keeps
 * afterwards. Each test logs in first, builds an object tied to one company with nuevoGlobal, and
 * then calls conectar and descargar on it. An object updates its own values when a save succeeds,
 * so what was stored is checked by loading a second object or by querying the table. One user may
 * change settings and the other may only read them, which the refused save relies on.
 */
#include "settings/dm_global.h"

#include "appserver/catalogos/demo_razones_invitadores.h"

#include "foundation/cifrado.h"
#include "foundation/date_utils.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/login/api_cliente_login.h"

#include <QHash>

#include <memory>

namespace cardo {

// The settings object against the stand-in server in this process, over a company that has
// never stored a setting.
class DmGlobalEndToEndTest : public EndToEndTest
{
protected:
    // Returns nothing because ASSERT_EQ can only be used in a void function. A failed login ends
    // this helper and marks the test as failed, but the test that called it goes on.
    static void entraGlobal(const QString &usuario, const QString &clave)
    {
        OleVariant datos;
        OleVariant autorizacion;
        int intentos = 0;
        ASSERT_EQ(APIClienteLogin::getSingleton().usuarioLogin(usuario, cifraClave(clave),
                                                               QStringLiteral("PC-E2E"), true, datos,
                                                               autorizacion, intentos, true),
                  LogReply::lrOK);
    }

    // The function given to the object holds its own copy of the company, so it stays valid after
    // the argument of this call is gone.
    static std::unique_ptr<DmGlobal> nuevoGlobal(OleVariant empresa)
    {
        return std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    }

    // The value given to every setting by the round trip: distinct for each number.
    static void globalEscribeValor(VelaParams &valores, const GlobalDefinicion &d)
    {
        const QString nombre = QString::number(d.numero);
        switch (d.tipo) {
        case TipoGlobal::tgBooleano:
            // True for every Boolean setting, since false could not be told from a setting that
            // was never stored.
            valores.addBoolean(nombre, true);
            break;
        case TipoGlobal::tgFloat:
            // A quarter is exact in binary, so the value read back can be compared with EXPECT_EQ
            // and no tolerance.
            valores.addFloat(nombre, d.numero + 0.25);
            break;
        case TipoGlobal::tgNumero:
            valores.addInteger(nombre, -d.numero);
            break;
        case TipoGlobal::tgFecha:
            // Setting 68, for example, gets 1 January 2020 plus 68 days, which is 9 March 2020.
            valores.addDate(nombre, DateTime::encodeDate(2020, 1, 1) + d.numero);
            break;
        default:
            // The accented letter, the quotes and the comma show that a text survives the trip to
            // the server and back.
            valores.addString(nombre, QString::fromUtf8("Valor %1 año, \"con\" comas").arg(d.numero));
            break;
        }
    }

    // Must use the same formulas as globalEscribeValor; a change in one needs the same change in
    // the other.
    static void globalLeeValor(const DmGlobal &global, const GlobalDefinicion &d)
    {
        SCOPED_TRACE(d.numero);
        switch (d.tipo) {
        case TipoGlobal::tgBooleano:
            EXPECT_TRUE(global.getGlobalBooleano(d.numero));
            break;
        case TipoGlobal::tgFloat:
            EXPECT_EQ(global.getGlobalReal(d.numero), d.numero + 0.25);
            break;
        case TipoGlobal::tgNumero:
            EXPECT_EQ(global.getGlobalInteger(d.numero), -d.numero);
            break;
        case TipoGlobal::tgFecha:
            EXPECT_EQ(global.getGlobalDate(d.numero), DateTime::encodeDate(2020, 1, 1) + d.numero);
            break;
        default:
            EXPECT_EQ(global.getGlobalString(d.numero),
                      QString::fromUtf8("Valor %1 año, \"con\" comas").arg(d.numero));
            break;
        }
    }
};

TEST_F(DmGlobalEndToEndTest, everySettingReadsItsDefaultOnANewCompany)
{
    entraGlobal(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const auto global = nuevoGlobal(demoAdmin());
    global->conectar();
    QHash<int, QString> identificacion;
    for (const auto &[numero, valor] : DemoRazonesInvitadores::globalesIdentificacion()) {
        identificacion.insert(numero, valor);
    }
    // Settings stored by the demo company are checked first, and continue keeps them from the
    // comparison with the catalogue's default further down. A setting added to that company with
    // another value needs its own case here.
    for (const GlobalDefinicion &d : tablaGlobales()) {
        SCOPED_TRACE(d.numero);
        // It names itself and gives its address.
        if (identificacion.contains(d.numero)) {
            EXPECT_EQ(global->getGlobalString(d.numero), identificacion.value(d.numero));
            continue;
        }
        // The demo company numbers its ordinary payrolls below 200 and keeps period 200 for its
        // settlement simulations, which need approval: the settings it stores.
        if (d.numero == 213 || d.numero == 202) {
            EXPECT_EQ(global->getGlobalInteger(d.numero), 200);
            continue;
        }
        if (d.numero == 242) {
            EXPECT_TRUE(global->getGlobalBooleano(d.numero));
            continue;
        }
        // Its Fonacot credits are loans of type "N", and it costs its transfers at the first level.
        if (d.numero == 211) {
            EXPECT_EQ(global->getGlobalString(d.numero), QStringLiteral("N"));
            continue;
        }
        if (d.numero == 294) {
            EXPECT_EQ(global->getGlobalInteger(d.numero), 1);
            continue;
        }
        // Its supervisors have areas of the first organisation level in charge and are enrolled from
        // the employees.
        if (d.numero == 120) {
            EXPECT_EQ(global->getGlobalInteger(d.numero), 1);
            continue;
        }
        if (d.numero == 288) {
            EXPECT_TRUE(global->getGlobalBooleano(d.numero));
            continue;
        }
        // Its headcount budget counts by the first organisation level and the position.
        if (d.numero == 161 || d.numero == 162) {
            EXPECT_EQ(global->getGlobalInteger(d.numero), d.numero == 161 ? 5 : 1);
            continue;
        }
        // A hire starts as a man paid a salary (the salaried regime of the stamped receipts).
        if (d.numero == 91) {
            EXPECT_EQ(global->getGlobalString(d.numero), QStringLiteral("M"));
            continue;
        }
        if (d.numero == 312) {
            EXPECT_EQ(global->getGlobalInteger(d.numero), 2);
            continue;
        }
        // Its staff is placed in two organisation levels, named by the settings of levels 1 and 2.
        if (d.numero == 13 || d.numero == 14) {
            EXPECT_EQ(global->getGlobalString(d.numero),
                      d.numero == 13 ? QStringLiteral("Departamento") : QStringLiteral("Planta"));
            continue;
        }
        const QString defecto = QString::fromUtf8(d.defecto);
        switch (d.tipo) {
        case TipoGlobal::tgBooleano:
            EXPECT_EQ(global->getGlobalBooleano(d.numero), defecto == QLatin1String("S"));
            break;
        case TipoGlobal::tgFloat:
            EXPECT_EQ(global->getGlobalReal(d.numero), defecto.isEmpty() ? 0.0 : defecto.toDouble());
            break;
        case TipoGlobal::tgNumero:
            EXPECT_EQ(global->getGlobalInteger(d.numero), defecto.toInt());
            break;
        case TipoGlobal::tgFecha:
            EXPECT_EQ(global->getGlobalDate(d.numero), aaaammddAFecha(defecto));
            break;
        default:
            EXPECT_EQ(global->getGlobalString(d.numero), defecto);
            break;
        }
    }
}

TEST_F(DmGlobalEndToEndTest, everySettingRoundTripsThroughTheServer)
{
    entraGlobal(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const auto global = nuevoGlobal(demoAdmin());
    global->conectar();
    VelaParams valores;
    for (const GlobalDefinicion &d : tablaGlobales()) {
        globalEscribeValor(valores, d);
    }
    // A single save carries the whole catalogue, so a failure in one setting shows up here as an
    // error for all of them.
    global->descargar(valores, true);
    EXPECT_FALSE(global->hayPendientes());
    for (const GlobalDefinicion &d : tablaGlobales()) {
        globalLeeValor(*global, d);
    }

    // A fresh object of another user reads the same values from the server.
    APIClienteLogin::getSingleton().usuarioLogout(1);
    entraGlobal(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const auto otro = nuevoGlobal(demoUsuario());
    otro->conectar();
    for (const GlobalDefinicion &d : tablaGlobales()) {
        globalLeeValor(*otro, d);
    }
    // Looks at the stored rows themselves to fix the form other readers of the table find: S for a
    // true Boolean and year, month and day run together for a date, 20200309 for setting 68.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 41")).toString(),
        QStringLiteral("S"));
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = 68")).toString(),
        fechaAAAAMMDD(DateTime::encodeDate(2020, 1, 1) + 68));

    // Values put back to empty are stored empty.
    APIClienteLogin::getSingleton().usuarioLogout(2);
    entraGlobal(QStringLiteral("ADMIN"), appserverTestAdminClave());
    // This object still holds the values of the round trip, so the four empty ones are real
    // changes and get sent.
    VelaParams vacios;
    vacios.addString(QStringLiteral("1"), QString());
    vacios.addDate(QStringLiteral("68"), DateTime());
    vacios.addBoolean(QStringLiteral("2081"), false);
    vacios.addInteger(QStringLiteral("40"), 0);
    global->descargar(vacios, false);
    const auto releido = nuevoGlobal(demoAdmin());
    releido->conectar();
    EXPECT_EQ(releido->getGlobalString(1), QString());
    EXPECT_TRUE(releido->getGlobalDate(68).isEmpty());
    EXPECT_FALSE(releido->getGlobalBooleano(2081));
    EXPECT_EQ(releido->getGlobalInteger(40), 0);
    // The second setting of the catalogue was not on the last page, so it must still have its
    // value from the round trip.
    globalLeeValor(*releido, tablaGlobales()[1]);
}

TEST_F(DmGlobalEndToEndTest, aRefusedSaveChangesNothingAndStaysPending)
{
    // This user can load the settings, as the round trip shows, but the server refuses to save
    // them.
    entraGlobal(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const auto global = nuevoGlobal(demoUsuario());
    global->conectar();
    const QString antes = global->getGlobalString(1);
    VelaParams valores;
    valores.addString(QStringLiteral("1"), QStringLiteral("Sin derecho"));
    EXPECT_THROW(global->descargar(valores, false), Error);
    EXPECT_EQ(global->getGlobalString(1), antes);
    EXPECT_TRUE(global->hayPendientes());
    // The new load shows that the server kept the old text too, not only the object.
    global->conectar();
    EXPECT_EQ(global->getGlobalString(1), antes);
}

TEST_F(DmGlobalEndToEndTest, derivesOrgLevelsCostLevelAndEmployeeDefaults)
{
    entraGlobal(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const auto global = nuevoGlobal(demoAdmin());
    global->conectar();
    VelaParams valores;
    // The blanks around the name must be gone when it is read back. Levels 1, 2, 4 and 12 get a
    // name on this page, and level 3, setting 15, is left without one on purpose.
    valores.addString(QStringLiteral("13"), QStringLiteral(" Planta "));
    valores.addString(QStringLiteral("14"), QStringLiteral("Departamento"));
    valores.addString(QStringLiteral("16"), QString::fromUtf8("Área"));
    valores.addString(QStringLiteral("236"), QStringLiteral("Nivel doce"));
    valores.addInteger(QStringLiteral("125"), 5);
    valores.addInteger(QStringLiteral("228"), 4);
    valores.addInteger(QStringLiteral("294"), 1);
    valores.addString(QStringLiteral("44"), QStringLiteral("B y C"));
    valores.addFloat(QStringLiteral("93"), 123.45678);
    valores.addInteger(QStringLiteral("312"), 3);
    valores.addBoolean(QStringLiteral("89"), true);
    valores.addString(QStringLiteral("114"), QStringLiteral("N9"));
    global->descargar(valores, true);

    const auto leido = nuevoGlobal(demoAdmin());
    // A second object, so that the names and defaults below are worked out from what the server
    // returns.
    leido->conectar();
    EXPECT_EQ(leido->nombreNivel(1), QStringLiteral("Planta"));
    EXPECT_EQ(leido->nombreNivel(12), QStringLiteral("Nivel doce"));
    // Levels go from 1 to 12; a number outside them gives an empty name and no error.
    EXPECT_EQ(leido->nombreNivel(0), QString());
    EXPECT_EQ(leido->nombreNivel(13), QString());
    // The count stops at the first level without a name, so 4 and 12 are not counted while 3 is
    // empty.
    EXPECT_EQ(leido->numNiveles(), 2);
    // The number stored is not the level itself: 4 gives the name of level 2, and 5 gives nothing
    // here.
    EXPECT_EQ(leido->getDescNivelProg(125), QString());
    EXPECT_EQ(leido->getDescNivelProg(228), QStringLiteral("Departamento"));
    EXPECT_EQ(leido->nivelCosteo(), QStringLiteral("CB_NIVEL1"));
    EXPECT_EQ(leido->nombreCosteo(), QStringLiteral("Planta"));
    const EmpDefault d = leido->getEmpDefault();
    // Only the B of the stored text B y C reaches the defaults of a new employee.
    EXPECT_EQ(d.zonaGeografica, QStringLiteral("B"));
    // A Currency keeps four decimals as a whole number, so 123.45678 is rounded to 123.4568 and
    // its raw value is 1234568.
    EXPECT_EQ(d.salario, Currency::fromRaw(1234568));
    EXPECT_EQ(d.regimen, 3);
    EXPECT_TRUE(d.checa);
    // The array starts at 0, so index 8 is the ninth level.
    EXPECT_EQ(d.nivel[8], QStringLiteral("N9"));

    VelaParams otros;
    otros.addInteger(QStringLiteral("294"), 2);
    otros.addInteger(QStringLiteral("125"), 2);
    otros.addString(QStringLiteral("15"), QStringLiteral("Tercero"));
    leido->descargar(otros, true);
    // After this save, with no new load, the cost name is still that of level 1 while the column
    // already follows the 2 just stored.
    EXPECT_EQ(leido->nombreCosteo(), QStringLiteral("Planta"));
    EXPECT_EQ(leido->nivelCosteo(), QStringLiteral("CB_NIVEL2"));
    EXPECT_EQ(leido->getDescNivelProg(125), QStringLiteral("Turno"));
    // Naming level 3 closes the gap, so the count now runs on to level 4 and stops at the unnamed
    // level 5.
    EXPECT_EQ(leido->numNiveles(), 4);
}

TEST_F(DmGlobalEndToEndTest, limitDateAndGlobalVariableDescriptions)
{
    entraGlobal(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const auto global = nuevoGlobal(demoAdmin());
    // Goes to the server on its own, before any load; the conectar that follows brings the date in
    // as an ordinary setting.
    EXPECT_TRUE(global->setFechaLimite(DateTime::encodeDate(2025, 3, 15)));
    global->conectar();
    EXPECT_EQ(global->getGlobalDate(Globales::kFechaLimite), DateTime::encodeDate(2025, 3, 15));
    const OleVariant fecha = global->getFechaLimite();
    ASSERT_TRUE(fecha.isArray());
    // The date is the second element, counted from the lower bound of the array, and comes as
    // text.
    EXPECT_EQ(fecha.at(fecha.lowBound() + 1).toString(), QStringLiteral("20250315"));

    // Fourteen rows, 0 to 13, fill every row the getter accepts. Row 13 gets the code 200 + 13,
    // the 213 expected below.
    OleVariant matriz = OleVariant::createArray(0, 13, 0, 1);
    for (int row = 0; row < 14; ++row) {
        matriz.setAt(row, 0, OleVariant(QString::number(200 + row)));
        matriz.setAt(row, 1, OleVariant(QString::fromUtf8("Descripción %1").arg(row)));
    }
    // Stores the matrix on the server; the load after it is what fills the texts the getter
    // returns.
    global->procesaDescripcionesGV(matriz);
    global->conectarDescripcionesGV();
    EXPECT_EQ(global->getArregloDescripcionesGV(13, 0), QStringLiteral("213"));
    EXPECT_EQ(global->getArregloDescripcionesGV(2, 1), QString::fromUtf8("Descripción 2"));
}

} // namespace cardo
