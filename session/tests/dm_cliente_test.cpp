/*
 * Drives the session object DmCliente and its BaseCliente rules with scripted settings and message
 * boxes and with today fixed at 15 March 2024. The time card rules combine global settings, the
 * rights table and a status callback, while the employee rules run from field changes and from the
 * post of an in-memory record. Tests that edit an employee must build that record first with
 * registroNuevo, as its append fills in the defaults. The static choices of payroll type and
 * registration need no session.
 */
#include "session/dm_cliente.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/identificadores.h"
#include "foundation/silent_abort.h"
#include "session/dialogos_sesion.h"
#include "session/globales_sesion.h"

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// Global settings a test sets by number.
class DmClienteTestGlobales final : public GlobalesSesion
{
public:
    // Keyed by the setting's number. A test may change a map at any time, also between two calls
    // on the same session.
    std::map<int, bool> booleanos;
    std::map<int, int> enteros;
    std::map<int, DateTime> fechas;
    // A number that was not set reads as false, and below as 0 or an empty date. The lookup uses
    // count and at because operator[] would insert and cannot be called in a const method.
    bool getGlobalBooleano(int n) const override { return booleanos.count(n) ? booleanos.at(n) : false; }
    int getGlobalInteger(int n) const override { return enteros.count(n) ? enteros.at(n) : 0; }
    DateTime getGlobalDate(int n) const override { return fechas.count(n) ? fechas.at(n) : DateTime(); }
    QString getGlobalString(int) const override { return {}; }
};

// Message boxes that keep what they would have shown and answer from a script.
class DmClienteTestDialogos final : public DialogosSesion
{
public:
    // One "caption | message" entry for each box, in the order shown, questions included.
    QStringList mostrados;
    // The answer to each yes/no question until the test changes it.
    bool respuesta = false;
    void advertencia(const QString &caption, const QString &mensaje) override
    {
        mostrados.append(caption + QStringLiteral(" | ") + mensaje);
    }
    void informacion(const QString &caption, const QString &mensaje) override
    {
        mostrados.append(caption + QStringLiteral(" | ") + mensaje);
    }
    void error(const QString &caption, const QString &mensaje) override
    {
        mostrados.append(caption + QStringLiteral(" | ") + mensaje);
    }
    // The last two arguments are ignored, so the scripted answer holds whatever default the caller
    // asks for.
    bool preguntaSiNo(const QString &caption, const QString &mensaje, bool, int) override
    {
        mostrados.append(caption + QStringLiteral(" | ") + mensaje);
        return respuesta;
    }
};

class DmClienteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sesion.setGlobales(&globales);
        sesion.setDialogos(&dialogos);
        // A fixed day keeps the expected dates independent of when the tests run.
        sesion.setHoy([] { return QDate(2024, 3, 15); });
    }

    // The active employee's record with the fields these rules touch, in insert state.
    void registroNuevo()
    {
        VelaClientDataSet &e = sesion.cdsEmpleado();
        e.addIntegerField(QStringLiteral("CB_CODIGO"));
        for (const char *campo : {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES", "CB_SEXO", "CB_ENT_NAC", "CB_RFC",
                                  "CB_CURP", "CB_SEGSOC", "CB_ACTIVO", "CB_PASAPOR", "CB_NIVEL0", "CB_E_MAIL",
                                  "CB_GP_COD", "CB_INFCRED", "CB_INFDISM", "CB_INFACT", "CB_INFMANT"}) {
            e.addStringField(QString::fromLatin1(campo), 30);
        }
        for (const char *campo : {"CB_FEC_NAC", "CB_FEC_ING", "CB_FEC_ANT", "CB_FEC_CON", "CB_FEC_RES"}) {
            e.addDateField(QString::fromLatin1(campo));
        }
        for (const char *campo : {"CB_NOMINA", "CB_ID_BIO", "CB_INFTIPO"}) {
            e.addIntegerField(QString::fromLatin1(campo));
        }
        e.addFloatField(QStringLiteral("CB_RANGO_S"));
        e.addFloatField(QStringLiteral("CB_INFTASA"));
        e.createTempDataset();
        e.append();
    }
    // Returns the live field, so setting a value through it runs the session's change rules, which
    // may alter other fields or raise.
    Field &campo(const char *nombre) { return sesion.cdsEmpleado().field(QString::fromLatin1(nombre)); }

    // The session holds pointers to the two doubles. They are declared before it and so destroyed
    // after it.
    DmClienteTestGlobales globales;
    DmClienteTestDialogos dialogos;
    DmCliente sesion;
};

TEST(BaseCliente, periodDescriptionsNameThePeriodKindAndThePayrollKind)
{
    // The text is split at its first slash only, so "A/B/C" gives "A" and "B/C". Without a slash
    // both functions return the whole text. When either side of the slash is empty the period
    // function also returns the whole text, slash included, while the payroll function returns
    // what follows the slash, which for "Quincena/" is nothing.
    const struct
    {
        const char *descripcion;
        const char *periodo;
        const char *nomina;
    } cases[] = {
        {"Semana/Semanal", "Semana", "Semanal"},
        {"Mensual", "Mensual", "Mensual"},
        {"/Quincenal", "/Quincenal", "Quincenal"},
        {"Quincena/", "Quincena/", ""},
        {"A/B/C", "A", "B/C"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.descripcion);
        EXPECT_EQ(BaseCliente::textoTipoPeriodo(QString::fromUtf8(c.descripcion)),
                  QString::fromUtf8(c.periodo));
        EXPECT_EQ(BaseCliente::textoTipoNomina(QString::fromUtf8(c.descripcion)),
                  QString::fromUtf8(c.nomina));
    }
}

TEST_F(DmClienteTest, timeCardsFollowTheLockByDateOrByPayrollStatus)
{
    const DateTime limite = DateTime::encodeDate(2024, 3, 1);
    globales.fechas[BaseCliente::kGlobalFechaLimiteTarjetas] = limite;
    QList<int> consultados;
    // The callback refuses each card and notes the employee, so a call made when the rule should
    // have decided alone is noticed.
    sesion.setTarjetaStatus([&](DateTime, int empleado, StatusPeriodo, bool, QString &mensaje) {
        consultados.append(empleado);
        mensaje = QStringLiteral("por status");
        return false;
    });
    // The columns inicio and fin are days counted from the limit. Locked by date, the limit day
    // itself is closed: 0 to 0 is refused, 1 to 1 (2 March) passes, and 0 to 1 is refused because
    // its start is closed. Locked by status, a range of several days is refused for an employee
    // but passes for employee 0, and a single day is left to the callback. The special right opens
    // both kinds of lock.
    const struct
    {
        bool porStatus;
        bool derecho;
        double inicio;
        double fin;
        int empleado;
        bool puede;
        const char *mensaje;
    } cases[] = {
        {false, false, 0, 0, 5, false, "No se Puede Cambiar Tarjetas Anteriores"},
        {false, false, 1, 1, 5, true, ""},
        {false, false, 1, 2, 5, true, ""},
        {false, false, 0, 1, 5, false, "No se Puede Cambiar Tarjetas Anteriores"},
        {false, true, -5, -5, 5, true, ""},
        {true, false, 0, 1, 5, false, "Bloqueo por No se Puede Validar por Rango de Fechas"},
        {true, false, 0, 1, 0, true, ""},
        {true, true, 0, 1, 5, true, ""},
        {true, false, 3, 3, 5, false, "por status"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.porStatus << c.derecho << c.inicio << c.fin << c.empleado);
        globales.booleanos[BaseCliente::kGlobalBloqueoPorStatus] = c.porStatus;
        // Only bit 64 lifts the lock. 63 sets every bit below it and must not be enough.
        sesion.derechos().fijaDerecho(BaseCliente::kDerechoTarjetasAnteriores, c.derecho ? 64 : 63);
        QString mensaje;
        EXPECT_EQ(sesion.puedeCambiarTarjeta(limite + c.inicio, limite + c.fin, c.empleado, mensaje),
                  c.puede);
        if (!c.puede) {
            EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8(c.mensaje))) << mensaje.toStdString();
        }
    }
    // Of all the rows only the last one, a single day locked by status without the right, reached
    // the callback.
    EXPECT_EQ(consultados, QList<int>{5});
    // The dialog versions show the refusal in a warning box titled "Mensaje".
    globales.booleanos[BaseCliente::kGlobalBloqueoPorStatus] = true;
    sesion.derechos().fijaDerecho(BaseCliente::kDerechoTarjetasAnteriores, 0);
    EXPECT_FALSE(sesion.puedeCambiarTarjetaDlg(limite, limite + 1, 7));
    EXPECT_EQ(dialogos.mostrados,
              QStringList{QStringLiteral("Mensaje | Bloqueo por No se Puede Validar por Rango de Fechas")});
    QString sinDatos;
    // Without a data set to read the card from, the answer is a refusal.
    EXPECT_FALSE(sesion.puedeCambiarTarjeta(nullptr, sinDatos));
}

TEST_F(DmClienteTest, payrollStatusOfTimeCardsIsCheckedOnlyWhenLockedByStatus)
{
    // This status is the limit while the lock is on. The first check runs with the lock still off,
    // when even a later status passes.
    globales.enteros[BaseCliente::kGlobalStatusLimiteTarjetas] = int(StatusPeriodo::spCalculadaTotal);
    QString mensaje;
    EXPECT_TRUE(sesion.validaTarjetaStatus(StatusPeriodo::spAfectadaTotal, mensaje));
    globales.booleanos[BaseCliente::kGlobalBloqueoPorStatus] = true;
    EXPECT_TRUE(sesion.validaTarjetaStatus(StatusPeriodo::spSinCalcular, mensaje));
    EXPECT_FALSE(sesion.validaTarjetaStatusDlg(StatusPeriodo::spAfectadaTotal));
    // Stops the test here if the list is empty, since first() needs an element.
    ASSERT_EQ(dialogos.mostrados.size(), 1);
    EXPECT_TRUE(dialogos.mostrados.first().startsWith(
        QString::fromUtf8("Mensaje | No se Puede Modificar Tarjetas de Nómina")));
    // Bit 64 at index 398 lets the same status through that was refused just before.
    sesion.derechos().fijaDerecho(398, 64);
    EXPECT_TRUE(sesion.validaTarjetaStatus(StatusPeriodo::spAfectadaTotal, mensaje));
}

TEST_F(DmClienteTest, employeeStatusCaptionFollowsTheTableOfStates)
{
    // Must be the same day as the fixture's setHoy, because the dates below are offsets from it.
    const DateTime hoy = DateTime::encodeDate(2024, 3, 15);
    const QColor verde(0x00, 0x80, 0x00), rojo(0xFF, 0, 0), negro(0, 0, 0);
    // With contraFecha the dates decide: a rehire due in 10 days still shows "Baja", a leaving
    // date 5 days ahead still shows "Activo", and a first hire in the future shows "Antes
    // ingreso". Without it the activo flag decides, so the same future leaving date shows "Baja"
    // at once and the future rehire "Reingreso".
    const struct
    {
        bool contraFecha;
        bool activo;
        double baja; // days from today, 0 none
        double ingreso;
        bool recontratable;
        const char *caption;
        QColor color;
    } cases[] = {
        {true, true, -100, -10, true, "Reingreso", verde}, {true, true, -100, 10, true, "Baja", rojo},
        {true, true, 0, 10, true, "Antes ingreso", rojo},  {true, true, 0, -10, true, "Activo", negro},
        {true, false, -1, -300, false, "Baja", rojo},      {true, false, 5, -300, true, "Activo", negro},
        {false, true, -100, 10, true, "Reingreso", verde}, {false, true, 0, 10, true, "Activo", negro},
        {false, false, 5, -300, false, "Baja", rojo},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        globales.booleanos[BaseCliente::kGlobalStatusContraFechaDefault] = c.contraFecha;
        InfoEmpleado info;
        info.activo = c.activo;
        // Zero stands for no leaving date, so it must become an empty date and not today.
        info.baja = c.baja == 0 ? DateTime() : hoy + c.baja;
        info.ingreso = hoy + c.ingreso;
        info.recontratable = c.recontratable;
        QString caption, hint;
        QColor color;
        sesion.getStatusEmpleado(info, caption, hint, color);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(color, c.color);
        if (caption == QLatin1String("Baja")) {
            // The second line of the hint appears only for someone who must not be rehired.
            EXPECT_EQ(hint, QStringLiteral("Baja desde ") + fechaCorta(info.baja) +
                                (c.recontratable ? QString() : QStringLiteral("\nNO RECONTRATAR")));
        }
    }
}

TEST_F(DmClienteTest, socialSecurityNumbersAndTheirCheckDigit)
{
    const QString diez = QStringLiteral("1234567890");
    const QString once = diez + calculaDigitoNSS(diez);
    // One more than the right digit, modulo 10, is certain to be wrong: 4 becomes 5 and 9 becomes
    // 0.
    const QString malo = diez + QString::number((calculaDigitoNSS(diez).toInt() + 1) % 10);
    // With confirmar the user is asked and the message stays empty; without it the digit is
    // corrected and the message says so. Answering no has two outcomes: ten digits without a check
    // digit are refused, while eleven with a wrong one are accepted as typed. An empty number is
    // valid.
    const struct
    {
        QString numero;
        bool confirmar;
        bool respuesta;
        bool valido;
        bool recalcula;
        const char *mensaje;
    } cases[] = {
        {QString(), true, false, true, false, ""},
        {QStringLiteral("12A45678901"), true, false, false, false,
         "El Número de Seguro Social Solo Debe Incluir Dígitos"},
        {QStringLiteral("123456789"), true, false, false, false, "Longitud Debe Ser 10 + Dígito Verificador"},
        {diez, true, true, true, true, ""},
        {diez, true, false, false, false, ""},
        {diez, false, false, true, true, "Falta Dígito Verificador - Se Calculará el Correcto"},
        {malo, true, true, true, true, ""},
        {malo, true, false, true, false, ""},
        {malo, false, false, true, true, "Dígito Verificador No Es Válido - Se Calculará el Correcto"},
        {once, true, false, true, false, ""},
        {QStringLiteral("123456789012"), true, false, true, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero.toStdString());
        dialogos.respuesta = c.respuesta;
        QString mensaje;
        EXPECT_EQ(sesion.validaSEGSOC(c.numero, mensaje, c.confirmar), c.valido);
        // The flag describes the latest validation only. All rows share one session, so a true
        // left over from an earlier row would fail here.
        EXPECT_EQ(sesion.recalculaDigitoNSS(), c.recalcula);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
    }
}

TEST_F(DmClienteTest, aNewEmployeeStartsWithTheDefaultsAndTheHireDateMovesItsCompanions)
{
    // Set before the record exists because the append copies it into CB_NOMINA, where -1 is
    // expected below.
    sesion.setPeriodoTipo(-1);
    registroNuevo();
    const DateTime hoy = DateTime::encodeDate(2024, 3, 15);
    EXPECT_EQ(campo("CB_ACTIVO").asString(), QStringLiteral("S"));
    EXPECT_EQ(campo("CB_PASAPOR").asString(), QStringLiteral("N"));
    for (const char *fecha : {"CB_FEC_ING", "CB_FEC_ANT", "CB_FEC_CON", "CB_FEC_RES"}) {
        EXPECT_EQ(campo(fecha).asDateTime(), hoy) << fecha;
    }
    EXPECT_EQ(campo("CB_RANGO_S").asFloat(), 100.0);
    EXPECT_EQ(campo("CB_NOMINA").asInteger(), -1);

    // A new hire date carries the dates CB_FEC_ANT and CB_FEC_CON along but leaves CB_FEC_RES at
    // its default.
    campo("CB_FEC_ING").setAsDateTime(hoy + 3);
    EXPECT_EQ(campo("CB_FEC_ANT").asDateTime(), hoy + 3);
    EXPECT_EQ(campo("CB_FEC_CON").asDateTime(), hoy + 3);
    EXPECT_EQ(campo("CB_FEC_RES").asDateTime(), hoy);
    // CB_FEC_ANT may not be later than the hire date: the hire date is now today + 3, so today + 4
    // is refused by the field itself.
    EXPECT_THROW(campo("CB_FEC_ANT").setAsDateTime(hoy + 4), Error);

    // Surnames, name and birth date give the RFC.
    campo("CB_NOMBRES").setAsString(QStringLiteral("JUAN"));
    campo("CB_APE_MAT").setAsString(QStringLiteral("LOPEZ"));
    campo("CB_APE_PAT").setAsString(QStringLiteral("PEREZ"));
    campo("CB_FEC_NAC").setAsDateTime(DateTime::encodeDate(1990, 5, 17));
    // No line sets CB_RFC; the field changes above compute it. PE comes from PEREZ, L from LOPEZ,
    // J from JUAN, and 900517 from the birth date.
    EXPECT_EQ(campo("CB_RFC").asString(),
              calculaRFC(QStringLiteral("PEREZ"), QStringLiteral("LOPEZ"), QStringLiteral("JUAN"),
                         DateTime::encodeDate(1990, 5, 17)));
    EXPECT_TRUE(campo("CB_RFC").asString().startsWith(QStringLiteral("PELJ900517")));

    // A 10-digit number accepted with its check digit becomes 11 digits.
    dialogos.respuesta = true;
    campo("CB_SEGSOC").setAsString(QStringLiteral("1234567890"));
    // The rule rewrites the field being set, so the value read back is one digit longer than the
    // value written.
    EXPECT_EQ(campo("CB_SEGSOC").asString(),
              QStringLiteral("1234567890") + calculaDigitoNSS(QStringLiteral("1234567890")));
    dialogos.respuesta = false;
    // The user has already answered the question, so the refusal is a SilentAbort and not an Error
    // with another message.
    EXPECT_THROW(campo("CB_SEGSOC").setAsString(QStringLiteral("1234567891")), SilentAbort);
    EXPECT_THROW(campo("CB_E_MAIL").setAsString(QStringLiteral("no es correo")), Error);
    // An empty address is allowed; an exception here would fail the test.
    campo("CB_E_MAIL").setAsString(QString());
}

TEST_F(DmClienteTest, theCurpFollowsEveryEditOfACompoundSurnameOrAGivenNameOfSigns)
{
    registroNuevo();
    campo("CB_NOMBRES").setAsString(QStringLiteral("ANA"));
    campo("CB_APE_MAT").setAsString(QStringLiteral("RAMOS"));
    campo("CB_SEXO").setAsString(QStringLiteral("F"));
    campo("CB_ENT_NAC").setAsString(QStringLiteral("DF"));
    campo("CB_FEC_NAC").setAsDateTime(DateTime::encodeDate(1980, 5, 15));
    // Set last, when the other parts are present, so this change yields the complete CURP. D and A
    // come from DA, R from RAMOS and A from ANA, then the date, M for the sex F, and DF. X stands
    // for the inner consonant DA lacks, followed by M from RAMOS and N from ANA.
    campo("CB_APE_PAT").setAsString(QStringLiteral("DA SILVA"));
    EXPECT_EQ(campo("CB_CURP").asString(), QStringLiteral("DARA800515MDFXMN02"));
    campo("CB_FEC_NAC").setAsDateTime(DateTime::encodeDate(1980, 5, 16));
    // The two final characters are left out of the comparison because the last one is a check
    // digit that changes with the date.
    EXPECT_TRUE(campo("CB_CURP").asString().startsWith(QStringLiteral("DARA800516MDFXMN")));
    // A given name of signs only leaves the CURP as it was.
    campo("CB_NOMBRES").setAsString(QStringLiteral("."));
    // The prefix still has the fourth letter A of the earlier name ANA and the day 16, so the last
    // good value was kept.
    EXPECT_TRUE(campo("CB_CURP").asString().startsWith(QStringLiteral("DARA800516")));
}

TEST_F(DmClienteTest, beforePostChecksSurnamesTerminalGroupAndTheHousingCredit)
{
    registroNuevo();
    // Turns the outcome of a post into text: the message of the refusal, or "grabado" when it
    // succeeds. A refused post leaves the record open, so the test can mend one field and post
    // again.
    const auto mensajeAlGrabar = [&]() -> QString {
        try {
            sesion.cdsEmpleado().post();
        } catch (const Error &e) {
            return e.message();
        }
        return QStringLiteral("grabado");
    };
    // The checks stop at the first failure. Both surnames are empty here, and the missing paternal
    // one is reported.
    EXPECT_EQ(mensajeAlGrabar(), QString::fromUtf8("Apellido Paterno no puede quedar vacío"));
    campo("CB_APE_MAT").setAsString(QStringLiteral("SOTO"));
    EXPECT_EQ(mensajeAlGrabar(),
              QStringLiteral("Si el Empleado tiene un solo apellido, se debe poner en el Paterno"));
    campo("CB_APE_PAT").setAsString(QStringLiteral("SOTO"));
    // A biometric number other than 0 makes the terminal group required, so the post now fails on
    // CB_GP_COD.
    campo("CB_ID_BIO").setAsInteger(7);
    EXPECT_EQ(mensajeAlGrabar(), QStringLiteral("Grupo de terminales es requerido"));
    campo("CB_GP_COD").setAsString(QStringLiteral("G1"));

    // The first two rows miss the ten digits by one on either side, with 9 and 11. The third
    // leaves the credit number empty, which gets past the length check, and fails because a rate
    // of 22 is none of 20, 25 and 30 while the reduction is on.
    const struct
    {
        int tipo;
        const char *credito;
        const char *disminucion;
        double tasa;
        const char *mensaje;
    } cases[] = {
        {1, "123456789", "N", 0, "# de Crédito INFONAVIT INCOMPLETO. Debe tener 10 dígitos"},
        {1, "12345678901", "N", 0, "# de Crédito INFONAVIT EXCEDE LIMITE. Debe tener 10 dígitos"},
        {1, "", "S", 22,
         "Al aplicar la tabla de disminución %, el valor de descuento debe ser igual a 20,25 o 30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mensaje);
        campo("CB_INFTIPO").setAsInteger(c.tipo);
        campo("CB_INFCRED").setAsString(QString::fromLatin1(c.credito));
        campo("CB_INFDISM").setAsString(QString::fromLatin1(c.disminucion));
        campo("CB_INFTASA").setAsFloat(c.tasa);
        EXPECT_EQ(mensajeAlGrabar(), QString::fromUtf8(c.mensaje));
    }
    // 25 is one of the permitted rates, so nothing is left to refuse and the record is saved.
    campo("CB_INFTASA").setAsFloat(25);
    EXPECT_EQ(mensajeAlGrabar(), QStringLiteral("grabado"));
    // The test never writes CB_INFACT; the rules set it to S for a record with a credit type.
    EXPECT_EQ(campo("CB_INFACT").asString(), QStringLiteral("S"));
    EXPECT_EQ(campo("CB_INFDISM").asString(), QStringLiteral("S"));
}

TEST_F(DmClienteTest, withoutAHousingCreditItsFieldsAreCleared)
{
    registroNuevo();
    // Type 0 means no credit. The remaining fields are filled on purpose so that the clearing has
    // something to remove.
    campo("CB_INFTIPO").setAsInteger(0);
    campo("CB_INFCRED").setAsString(QStringLiteral("1234567890"));
    campo("CB_INFDISM").setAsString(QStringLiteral("S"));
    campo("CB_INFTASA").setAsFloat(20);
    DmCliente::inicializaInfonavit(sesion.cdsEmpleado());
    EXPECT_EQ(campo("CB_INFCRED").asString(), QString());
    EXPECT_EQ(campo("CB_INFTASA").asFloat(), 0.0);
    EXPECT_EQ(campo("CB_INFDISM").asString(), QStringLiteral("N"));
    EXPECT_EQ(campo("CB_INFACT").asString(), QStringLiteral("N"));
    // Type 2 counts as an active credit but does not keep the reduction, which goes back to N. The
    // type 1 record of the test above kept its S through the post.
    campo("CB_INFTIPO").setAsInteger(2);
    campo("CB_INFDISM").setAsString(QStringLiteral("S"));
    DmCliente::inicializaInfonavit(sesion.cdsEmpleado());
    EXPECT_EQ(campo("CB_INFDISM").asString(), QStringLiteral("N"));
    EXPECT_EQ(campo("CB_INFACT").asString(), QStringLiteral("S"));
}

TEST_F(DmClienteTest, headersAndPayrollParametersOfTheActiveValues)
{
    sesion.setIMSSPatron(QStringLiteral("1"));
    sesion.setIMSSMes(3);
    sesion.setIMSSYear(2024);
    sesion.setIMSSTipo(TipoLiqIMSS::tlOrdinaria);
    EXPECT_TRUE(
        sesion.getValorActivoStr(TipoEstado::stIMSS).startsWith(QString::fromUtf8("Patrón 1, Mar / 2024, ")));
    // The month and year in this caption are the ones set through the IMSS setters above.
    sesion.setRazonSocial(QStringLiteral("RS1"));
    EXPECT_TRUE(sesion.getValorActivoStr(TipoEstado::stRazonSocial)
                    .startsWith(QString::fromUtf8("Razón social RS1, Mar / 2024, ")));
    // Half a day is added so that the getter can show that the time of day is dropped.
    sesion.setFechaAsistencia(DateTime::encodeDate(2024, 1, 5) + 0.5);
    EXPECT_EQ(sesion.fechaAsistencia(), DateTime::encodeDate(2024, 1, 5));
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stFecha), fechaCorta(DateTime::encodeDate(2024, 1, 5)));
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stNinguno), QString());

    VelaParams parametros;
    // The parameters are read by position, so their order counts: Year comes first and Empleado
    // last, holding the number passed in.
    parametros.setVarValues(sesion.parametrosNomina(17));
    ASSERT_EQ(parametros.count(), 5);
    EXPECT_EQ(parametros.at(0).name, QStringLiteral("Year"));
    EXPECT_EQ(parametros.at(4).name, QStringLiteral("Empleado"));
    EXPECT_EQ(parametros.at(4).value.toInt(), 17);
    // The dashboards see the change of period number or year.
    sesion.respaldaValoresActivosGraficas();
    EXPECT_FALSE(sesion.cambioValoresActivosGraficas());
    // The qualified name calls the BaseCliente version directly, without virtual dispatch to
    // DmCliente.
    sesion.BaseCliente::setYearDefault(2030);
    EXPECT_TRUE(sesion.cambioValoresActivosGraficas());
    // No company was chosen in this test, so asking for the selected one raises instead of
    // returning an empty one.
    EXPECT_THROW(sesion.empresaSeleccion(), Error);
}

} // namespace cardo

namespace cardo {

TEST(DmClienteEleccion, theStartingPayrollTypeAndRegistrationAreOnesTheUserMaySee)
{
    // Lists of the types the user may see (type 1 hidden from the user, type 0 absent).
    const QStringList visibles{QStringLiteral("2=Catorcena"), QStringLiteral("3=Quincena")};
    // The lists hold "code=text" entries. A saved type is kept if its code is in the list;
    // otherwise the first entry wins, so 1 gives 2 with the visible list and 7 gives 0 with the
    // other. An empty list gives -1 even for a saved 3, as 0 is a real type and cannot mean none.
    const struct
    {
        QStringList lista;
        int guardado;
        int tipo;
    } cases[] = {
        {visibles, 3, 3},       {visibles, 1, 2}, // exists in the company but hidden: never active
        {visibles, 9, 2},                         // the company lacks it
        {visibles, -1, 2},      {QStringList{QStringLiteral("0=Día"), QStringLiteral("4=Mes")}, 7, 0},
        {QStringList(), 3, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guardado);
        EXPECT_EQ(DmCliente::eligeTipoNomina(c.lista, c.guardado), c.tipo);
    }
    // The same choice with text codes: C is in the list and stays, A is not and gives way to the
    // first entry, B. With no entries the result is an empty string.
    const QStringList patrones{QStringLiteral("B=Sucursal"), QStringLiteral("C=Otra")};
    EXPECT_EQ(DmCliente::eligePatron(patrones, QStringLiteral("C")), QStringLiteral("C"));
    EXPECT_EQ(DmCliente::eligePatron(patrones, QStringLiteral("A")), QStringLiteral("B"));
    EXPECT_EQ(DmCliente::eligePatron({}, QStringLiteral("A")), QString());
}

} // namespace cardo
