/*
 * Exercises the identifiers of an employee record (social security number, RFC and CURP) and the
 * checks that keep accounts and corporate e-mails from being shared. The fixture builds the record
 * in memory and lends it to the module through the context, so the module changes that very data
 * set, while questions about other employees go to the server. Tests move the record between
 * browsing, editing and stored states, because the results depend on them. Stopping the server is
 * how a test proves that a call asks nothing of it, and the last test uses a server with prepared
 * answers.
 */
#include "recursos/identificadores_empleado.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "recursos/dm_recursos.h"
#include "recursos/tests/recursos_test_support.h"
#include "server_api/core/tests/module_test_server.h"

#include <gtest/gtest.h>

namespace cardo {

// The identifiers and checks of the employee record against the stand-in server, over a record of
// the test that holds demo employee 1 as it was read (its values stored, the record browsing).
class IdentificadoresEmpleadoTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        registro.setName(QStringLiteral("cdsEmpleado"));
        // The fields are declared between init and createTempDataset, since the data set is
        // created from those definitions; append needs it to exist.
        registro.init();
        registro.addIntegerField(QStringLiteral("CB_CODIGO"));
        for (const char *campo :
             {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES", "CB_SEXO", "CB_ENT_NAC", "CB_RFC", "CB_CURP",
              "CB_SEGSOC", "CB_BAN_ELE", "CB_CTA_GAS", "CB_CTA_VAL", "CB_FONACOT"}) {
            registro.addStringField(QLatin1String(campo), 30);
        }
        registro.addStringField(QStringLiteral("CB_E_INSTI"), 255);
        registro.addDateField(QStringLiteral("CB_FEC_NAC"));
        registro.createTempDataset();
        registro.append();
        registro.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        registro.field(QStringLiteral("CB_APE_PAT")).setAsString(QString::fromUtf8("Gómez"));
        registro.field(QStringLiteral("CB_APE_MAT")).setAsString(QString::fromUtf8("Díaz"));
        registro.field(QStringLiteral("CB_NOMBRES")).setAsString(QString::fromUtf8("María José"));
        registro.field(QStringLiteral("CB_FEC_NAC")).setAsDateTime(DateTime::encodeDate(1985, 3, 14));
        registro.field(QStringLiteral("CB_SEXO")).setAsString(QStringLiteral("F"));
        registro.field(QStringLiteral("CB_ENT_NAC")).setAsString(QStringLiteral("19"));
        // This RFC and the all-nines number below are recognisable old values: a test can tell
        // whether a call replaced them or left them alone.
        registro.field(QStringLiteral("CB_RFC")).setAsString(QStringLiteral("ANTERIOR"));
        registro.field(QStringLiteral("CB_SEGSOC")).setAsString(QStringLiteral("99999999999"));
        registro.field(QStringLiteral("CB_E_INSTI")).setAsString(QStringLiteral("maria.gomez@demo.com.mx"));
        registro.post();
        // Makes the posted row the stored state instead of a pending insertion. Later cancels
        // return to these values, and the e-mail check compares against them.
        registro.mergeChangeLog();
        ContextoRecursos &c = dm->contexto();
        c.cdsEmpleado = [this] { return &registro; };
        // The record's "19" becomes the two letters used inside the CURP; every other code gives
        // an empty text, which stands for an unknown state.
        c.estadoCURP = [](const QString &entidad) {
            return entidad == QLatin1String("19") ? QStringLiteral("NL") : QString();
        };
    }

    IdentificadoresEmpleado &ide() { return dm->identificadores(); }
    QString campo(const char *nombre) { return registro.field(QLatin1String(nombre)).asString(); }

    // The message of the refusal that the call raises; empty when it raises none.
    template <class F> static QString rechazo(F &&llamada)
    {
        // ValidationError alone is caught. Any other exception leaves the helper and fails the
        // test instead of passing for a refusal.
        try {
            llamada();
        } catch (const ValidationError &e) {
            return e.message();
        }
        return QString();
    }

    // From here on any server call fails: what follows must ask nothing of it.
    void sinServidor() { server->stop(); }

    VelaClientDataSet registro;
};

TEST_F(IdentificadoresEmpleadoTest, theCheckDigitIsAddedToTenDigitsAndEveryOtherNumberRefusedWithItsMessage)
{
    // The accepted results agree with the modulus 10 rule that doubles every second digit and adds
    // the digits of each product: 1234567890 gives 1+4+3+8+5+3+7+7+9+0 = 47, and 3 more reach 50.
    // Eleven digits are refused either way, but the message differs: ending in 3 the digit is
    // already there, ending in 4 it is wrong. The numbers with a letter or hyphens are ten
    // characters long, so it is their content that is refused and not their length.
    const struct
    {
        const char *nss;
        const char *mensaje; // nullptr: accepted, CB_SEGSOC becomes `resultado`
        const char *resultado;
    } casos[] = {
        {"1234567890", nullptr, "12345678903"},
        {" 4104805100 ", nullptr, "41048051001"},
        {"123456789", "Para Calcular el Dígito Verificador, el Número de Seguro Social debe tener 10 Dígitos",
         nullptr},
        {"", "Para Calcular el Dígito Verificador, el Número de Seguro Social debe tener 10 Dígitos",
         nullptr},
        {"12345678903", "El Dígito Verificador ya Está Calculado", nullptr},
        {"12345678904",
         "El Dígito Verificador del Número de Seguro Social no es correcto: para 1234567890 es 3", nullptr},
        {"123456789012", "El Número de Seguro Social no puede tener más de 11 Dígitos (tiene 12)", nullptr},
        {"12345A7890", "El Número de Seguro Social sólo puede tener dígitos", nullptr},
        {"12-345-678", "El Número de Seguro Social sólo puede tener dígitos", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nss);
        // Drops the edit that an accepted number leaves open, so that each case starts from the
        // stored record.
        registro.cancel();
        ASSERT_EQ(registro.state(), DataSetState::Browse);
        const QString mensaje =
            rechazo([&] { ide().modificaDigitoVerificador(QString::fromUtf8(caso.nss)); });
        if (caso.mensaje) {
            EXPECT_EQ(mensaje, QString::fromUtf8(caso.mensaje));
            // A refused number leaves the record as it was, not even in edit.
            EXPECT_EQ(registro.state(), DataSetState::Browse);
            EXPECT_EQ(campo("CB_SEGSOC"), QStringLiteral("99999999999"));
        } else {
            EXPECT_EQ(mensaje, QString());
            // The module writes the field but does not post, so saving or cancelling is left to
            // its caller.
            EXPECT_EQ(registro.state(), DataSetState::Edit);
            EXPECT_EQ(campo("CB_SEGSOC"), QString::fromLatin1(caso.resultado));
        }
    }
}

TEST_F(IdentificadoresEmpleadoTest, rfcAndCurpComeFromTheRecordOrAreRefusedWithoutTheirData)
{
    // The record is browsing at this point; the calculation itself puts it in edit.
    ide().calculaRFC();
    EXPECT_EQ(registro.state(), DataSetState::Edit);
    // GO is the initial and first inner vowel of the first surname, D the initial of the second,
    // and J comes from the second given name because the first, María, is passed over. The birth
    // date 1985-03-14 follows as 850314. The last three of the 13 characters are checked by length
    // alone.
    EXPECT_EQ(campo("CB_RFC").left(10), QStringLiteral("GODJ850314"));
    EXPECT_EQ(campo("CB_RFC").size(), 13);
    ide().calculaCURP();
    // After the same ten characters come M for a woman (the record holds "F"), NL for the state,
    // and M, Z and S, the first inner consonants of both surnames and of the given name used. The
    // two final characters are covered by the length of 18.
    EXPECT_EQ(campo("CB_CURP").left(16), QStringLiteral("GODJ850314MNLMZS"));
    EXPECT_EQ(campo("CB_CURP").size(), 18);

    // Without the datum they need, the identifiers stay as they were.
    registro.cancel();
    // The cancel above dropped both calculated values, so CB_CURP is empty again and CB_RFC holds
    // its old text.
    registro.edit();
    // Code "99" is filled in but has no state in the fixture's table, and that counts as a missing
    // birth entity.
    registro.field(QStringLiteral("CB_ENT_NAC")).setAsString(QStringLiteral("99"));
    EXPECT_EQ(
        rechazo([&] { ide().calculaCURP(); }),
        QString::fromUtf8("Para Calcular la C.U.R.P. se requieren el Nombre, la Fecha de Nacimiento, el Sexo "
                          "y la Entidad de Nacimiento"));
    EXPECT_EQ(campo("CB_CURP"), QString());
    // The name is still there; removing the birth date alone is enough for the RFC to be refused.
    registro.field(QStringLiteral("CB_FEC_NAC")).clear();
    EXPECT_EQ(rechazo([&] { ide().calculaRFC(); }),
              QString::fromUtf8("Para Calcular el R.F.C. se requieren el Nombre y la Fecha de Nacimiento"));
    EXPECT_EQ(campo("CB_RFC"), QStringLiteral("ANTERIOR"));
}

TEST_F(IdentificadoresEmpleadoTest, eachAccountKindIsCheckedAgainstTheOtherEmployees)
{
    // Pairs each account column with the name that users read in the messages.
    const struct
    {
        const char *campo;
        const char *nombre;
    } cuentas[] = {
        {"CB_BAN_ELE", "Banca Electrónica"},
        {"CB_CTA_GAS", "Cuenta de Tarjeta Gasolina"},
        {"CB_CTA_VAL", "Cuenta de Tarjeta Despensa"},
        {"CB_FONACOT", "Número FONACOT"},
    };
    for (const auto &cuenta : cuentas) {
        SCOPED_TRACE(cuenta.campo);
        const QString campoCuenta = QString::fromLatin1(cuenta.campo);
        const QString nombre = QString::fromUtf8(cuenta.nombre);
        EXPECT_EQ(IdentificadoresEmpleado::nombreCuenta(campoCuenta), nombre);
        // The number is given to employee 3 directly in the database. The record in use is that of
        // employee 1, so the number counts as someone else's.
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET %1 = 'C-3003' WHERE CB_CODIGO = 3").arg(campoCuenta));
        DialogScript boxes;
        // Three answers serve four calls, because the forced validation of a free number shows no
        // box.
        boxes.answer({mrOk, mrOk, mrOk});
        // The blanks around the number are dropped before the comparison; the message expected
        // below shows it without them.
        ide().validaBancaElectronica(QStringLiteral("Cuenta"), QStringLiteral(" C-3003 "), campoCuenta);
        ide().validaBancaElectronica(QStringLiteral("Cuenta"), QStringLiteral("C-1001"), campoCuenta);
        // True means that another employee has the number, false that it is free.
        EXPECT_TRUE(
            ide().validacionForzadaCuenta(QStringLiteral("Grabar"), QStringLiteral("C-3003"), campoCuenta));
        EXPECT_FALSE(
            ide().validacionForzadaCuenta(QStringLiteral("Grabar"), QStringLiteral("C-1001"), campoCuenta));
        ASSERT_EQ(boxes.shown().size(), 3u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Cuenta"));
        EXPECT_TRUE(boxes.shown()[0].mensaje.startsWith(
            nombre + QStringLiteral(": el número C-3003 ya lo tiene el empleado 3")))
            << boxes.shown()[0].mensaje.toStdString();
        EXPECT_EQ(boxes.shown()[1].tipo, MsgDlgType::mtInformation);
        EXPECT_EQ(boxes.shown()[1].mensaje,
                  QString::fromUtf8("Número Correcto, no se tienen empleados que tengan ese número de ") +
                      nombre);
        EXPECT_EQ(boxes.shown()[2].titulo, QStringLiteral("Grabar"));
        // Both ways of checking share the text of the refusal; the title is whatever the caller
        // passed.
        EXPECT_EQ(boxes.shown()[2].mensaje, boxes.shown()[0].mensaje);
    }
}

TEST_F(IdentificadoresEmpleadoTest, anEmptyAccountShowsTheEmptyMessageAndAsksNothing)
{
    // With the server stopped, the message for an empty account has to come from the client. Three
    // blanks count as empty.
    sinServidor();
    DialogScript boxes;
    boxes.answer(mrOk);
    ide().validaBancaElectronica(QStringLiteral("Tarjeta"), QStringLiteral("   "),
                                 QStringLiteral("CB_CTA_GAS"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtInformation);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Tarjeta"));
    EXPECT_EQ(
        boxes.shown()[0].mensaje,
        QString::fromUtf8("Número de Cuenta de Tarjeta Gasolina está vacío, captúrelo y presione de nuevo el "
                          "botón para verificar que no pertenezca a otro empleado"));
    // CB_RFC is not among the four account columns of the test above, and asking about it raises
    // an Error.
    EXPECT_THROW(ide().validaBancaElectronica(QStringLiteral("Tarjeta"), QStringLiteral("1"),
                                              QStringLiteral("CB_RFC")),
                 Error);
}

TEST_F(IdentificadoresEmpleadoTest, theCorporateEmailIsUniqueAcrossTwoCompanies)
{
    // The second company lives in the same storage as the demo one, which lets the check find an
    // address used by an employee of another company.
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa, S.A."));
    sqlExec(server->storage().empresa(QStringLiteral("OTRA")),
            QStringLiteral(
                "INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES, CB_E_INSTI) VALUES (7, 'López', "
                "'Ana', 'ana.lopez@grupo.mx')"));
    registro.edit();
    // The capitals differ from those stored in the other company, so the refusal below also shows
    // that case is ignored.
    registro.field(QStringLiteral("CB_E_INSTI")).setAsString(QStringLiteral("Ana.Lopez@grupo.mx"));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // True reports that the address is taken, once the error box has been shown.
        EXPECT_TRUE(ide().validarEmailEmpresarial(QStringLiteral("Otros Datos"),
                                                  QStringLiteral("Ana.Lopez@grupo.mx")));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Otros Datos"));
        EXPECT_TRUE(boxes.shown()[0].mensaje.contains(QStringLiteral("empleado 7 de la empresa OTRA")))
            << boxes.shown()[0].mensaje.toStdString();
    }
    registro.field(QStringLiteral("CB_E_INSTI")).setAsString(QStringLiteral("maria.jose@demo.com.mx"));
    EXPECT_FALSE(ide().validarEmailEmpresarial(QStringLiteral("Otros Datos"),
                                               QStringLiteral("maria.jose@demo.com.mx")));

    // The saved record's address is recorded; the other company's check then refuses it.
    registro.post();
    // The server compares the address sent with the one employee 1 has in EMPLEADO, so the row is
    // updated here as a save of the record would have done. Otherwise the call below would be
    // refused like the last one of this block.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = 'maria.jose@demo.com.mx' WHERE CB_CODIGO = 1"));
    EXPECT_FALSE(ide().guardarEmailEmpresarial(QStringLiteral("maria.jose@demo.com.mx")));
    // The accepted address is registered in the system database, together with the company and the
    // employee that hold it.
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT CM_CODIGO || '/' || CB_CODIGO FROM CORREO_EMPRESA WHERE "
                                            "CE_CORREO = 'maria.jose@demo.com.mx'"))
            .toString(),
        QStringLiteral("DEMO/1"));
    try {
        // This address is not the one stored for employee 1. Unlike the validation, which shows a
        // box and returns true, the save lets the server's message out as an exception.
        ide().guardarEmailEmpresarial(QStringLiteral("ana.lopez@grupo.mx"));
        ADD_FAILURE() << "a refused save raises the server's message";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no es el que tiene grabado el empleado 1")))
            << e.message().toStdString();
    }

    // An unchanged address is never sent.
    registro.mergeChangeLog();
    // From here a question to the server would fail, so a plain false proves that none was made.
    sinServidor();
    EXPECT_FALSE(ide().validarEmailEmpresarial(QStringLiteral("Otros Datos"),
                                               QStringLiteral("maria.jose@demo.com.mx")));
    // The same address typed again while editing still equals the stored one, so being in edit is
    // not enough to cause a call.
    registro.edit();
    registro.field(QStringLiteral("CB_E_INSTI")).setAsString(QStringLiteral("maria.jose@demo.com.mx"));
    EXPECT_FALSE(ide().validarEmailEmpresarial(QStringLiteral("Otros Datos"),
                                               QStringLiteral("maria.jose@demo.com.mx")));
}

// The answers of the e-mail check that the stand-in never gives, from a server of the test.
TEST(IdentificadoresEmpleadoRespuestas, aMessageWithoutRefusalIsShownAndEndsTheOperationSilently)
{
    // This test has no fixture, so it installs the data set dialogs itself.
    instalaDialogosDataSet();
    ModuleTestServer server;
    VelaClientDataSet registro;
    registro.init();
    registro.addIntegerField(QStringLiteral("CB_CODIGO"));
    registro.addStringField(QStringLiteral("CB_E_INSTI"), 255);
    registro.createTempDataset();
    registro.append();
    registro.field(QStringLiteral("CB_CODIGO")).setAsInteger(12);
    registro.post();
    registro.mergeChangeLog();
    // The row was merged without an address; entering one now makes it differ from the stored
    // value, which is what sends the check to the server.
    registro.edit();
    registro.field(QStringLiteral("CB_E_INSTI")).setAsString(QStringLiteral("nuevo@demo.com.mx"));
    ContextoRecursos c;
    c.empresa = [] { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); };
    // The context keeps a reference to the local record, which is declared before the data module
    // and therefore outlives it.
    c.cdsEmpleado = [&registro] { return &registro; };
    DmRecursos dm(std::move(c));

    // ERRROR is False, so the server does not refuse, but MENSAJE carries a text. The module shows
    // that text and raises SilentAbort, which stops the operation without a second message.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":{"0":{"key":"ERRROR","tipoDato":"boolean","valor":"False"},)"
        R"("1":{"key":"MENSAJE","tipoDato":"string","valor":"Revise el dominio del correo"}},"tipo":"VelaParams"})"));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_THROW(dm.identificadores().validarEmailEmpresarial(QStringLiteral("Otros"),
                                                                  QStringLiteral("nuevo@demo.com.mx")),
                     SilentAbort);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Otros"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Revise el dominio del correo"));
    }
    // The request is read before the next answer is used. It must carry the employee number's
    // column, the new address and the EMPRESA_EMPLEADO parameter.
    const std::string enviado = server.lastRequest().body;
    for (const char *parte : {"\"CB_CODIGO\"", "\"nuevo@demo.com.mx\"", "\"EMPRESA_EMPLEADO\""}) {
        EXPECT_NE(enviado.find(parte), std::string::npos) << parte << " in " << enviado;
    }

    // An answer without its verdict is an error, not a pass.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":{"0":{"key":"MENSAJE","tipoDato":"string","valor":""}},"tipo":"VelaParams"})"));
    // The envelope has MENSAJE but no ERRROR. Returning false here would look like a successful
    // save, so the call has to throw.
    EXPECT_THROW(dm.identificadores().guardarEmailEmpresarial(QStringLiteral("nuevo@demo.com.mx")), Error);
}

} // namespace cardo
