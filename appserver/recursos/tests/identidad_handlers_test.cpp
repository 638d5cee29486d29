/*
 * Exercises the identity checks made around a hire: corporate e-mail, matching personal data,
 * recruited candidates and their photo, hire dates, account numbers, fixed perceptions and the
 * kiosk PIN. Most tests prepare rows with direct SQL, post an operation as the administrator or
 * the ordinary user, and decode the answer through shared helpers. The e-mail tests rely on two
 * places that can differ: the employee record of each company and the CORREO_EMPRESA register in
 * the system database, which a save operation updates and plain SQL on EMPLEADO does not. The last
 * fixture checks the demo staff as installed, without the additions that the first one makes in
 * SetUp.
 */
#include "appserver/recursos/identidad_handlers.h"

#include "appserver/recursos/demo_identidad.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

#include <QDate>

namespace cardo {

// The identity checks of the module "recursos" through HTTP, with a second company (OTRA) and a
// recruiting company (SELEC) next to the demo.
class IdentidadHandlersTest : public AppserverModuleTest
{
protected:
    // The order matters: the base SetUp comes first because the rest uses its server, and each
    // company is created before anything is stored in it. SELEC is created like OTRA and becomes a
    // recruiting company only through the update of CM_TIPO.
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        dejaEmpleadosConocidos();
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"),
                                 QStringLiteral("Otra Empresa, S.A."));
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("SELEC"),
                                 QString::fromUtf8("Selección de Personal"));
        sqlExec(server->storage().sistema(),
                QStringLiteral("UPDATE COMPANY SET CM_TIPO = ? WHERE CM_CODIGO = ?"),
                {IdentidadHandlers::kTipoRecluta, QStringLiteral("SELEC")});
        DemoIdentidad::llenaCandidatos(server->storage(), QStringLiteral("SELEC"));
        // This is the address the e-mail cases collide with. It is inserted by SQL and not through
        // the save operation, so a refusal on it shows that the check reads the employee records
        // of other companies and not only the register.
        empleadoEn(QStringLiteral("OTRA"), 7, "López", "Ana", "ana.lopez@grupo.mx");
    }

    QSqlDatabase base(const QString &codigo) { return server->storage().empresa(codigo); }

    // A null correo is stored as SQL NULL, which differs from the empty string that correoEn
    // writes when it clears an address.
    void empleadoEn(const QString &empresa, int numero, const char *paterno, const char *nombres,
                    const char *correo)
    {
        sqlExec(
            base(empresa),
            QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES, CB_E_INSTI) VALUES (?, "
                           "?, ?, ?)"),
            {numero, QString::fromUtf8(paterno), QString::fromUtf8(nombres),
             correo ? QVariant(QString::fromUtf8(correo)) : QVariant()});
    }

    // Changes the employee record alone and leaves the register as it was. The tests use it to
    // prepare a save, which needs the record to hold the address already, and to make the two
    // places disagree.
    void correoEn(const QString &empresa, int numero, const QString &correo)
    {
        sqlExec(base(empresa), QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = ? WHERE CB_CODIGO = ?"),
                {correo, numero});
    }

    AppserverTestReply conParametros(AppserverModuleClient &c, const OleVariant &empresa,
                                     const char *operacion, const VelaParams &p)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c.post(ServerModule::Recursos, operacion, request);
    }

    // The answer of an e-mail operation: "ERRROR" and "MENSAJE".
    static std::pair<bool, QString> respuestaCorreo(const AppserverTestReply &reply)
    {
        // Expectations that do not abort are used because a function that returns a value cannot
        // contain a fatal assertion. The early return further down keeps a missing name, whose
        // index is negative, from reaching at().
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        VelaParams r;
        // Result is here the parameter list itself and not an object with named members, so it is
        // taken whole from the envelope.
        r.setVarValues(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))));
        const int e = r.indexOf(QStringLiteral("ERRROR"));
        const int m = r.indexOf(QStringLiteral("MENSAJE"));
        EXPECT_GE(e, 0);
        EXPECT_GE(m, 0);
        if (e < 0 || m < 0) {
            return {false, QString()};
        }
        return {r.at(e).value.toBool(), r.at(m).value.toString()};
    }

    // The first value returned is true for a refusal, and the second is its text. The company goes
    // twice, as the company of the call and as EMPRESA_EMPLEADO, the one the employee belongs to.
    std::pair<bool, QString> valida(AppserverModuleClient &c, const QString &empresa, int empleado,
                                    const QString &correo)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("CB_CODIGO"), empleado);
        p.addString(QStringLiteral("CB_E_INSTI"), correo);
        p.addVariant(QStringLiteral("EMPRESA_EMPLEADO"), appserverTestEmpresa(empresa, 1, 1));
        return respuestaCorreo(
            conParametros(c, appserverTestEmpresa(empresa, 1, 1), "ValidarEmailEmpresarialBidireccional", p));
    }

    // Only asks the server to record the address and does not put it in the employee record. Call
    // correoEn first with the same address, or the save is refused because the record holds
    // another one.
    std::pair<bool, QString> guarda(AppserverModuleClient &c, const QString &empresa, int empleado,
                                    const QString &correo)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("CB_CODIGO"), empleado);
        p.addInteger(QStringLiteral("USUARIO"), 1);
        p.addString(QStringLiteral("CB_E_INSTI"), correo);
        return respuestaCorreo(
            conParametros(c, appserverTestEmpresa(empresa, 1, 1), "GuardarEmailEmpresarialBidireccional", p));
    }

    // The register lives in the system database and is keyed by company and employee. A missing
    // row is expected to read as an empty string, which is how the tests recognise that nothing
    // was recorded.
    QString registrado(const QString &empresa, int empleado)
    {
        return sqlScalar(server->storage().sistema(),
                         QStringLiteral(
                             "SELECT CE_TEXTO FROM CORREO_EMPRESA WHERE CM_CODIGO = ? AND CB_CODIGO = ?"),
                         {empresa, empleado})
            .toString();
    }

    // Some operations answer with the packet alone and others with several members, one of which
    // is the packet. Pass miembro for the second kind, as with "Result" in the candidate search.
    static AppserverTestPacket paquete(const AppserverTestReply &reply, const char *miembro = nullptr)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const QJsonValue valor = miembro ? reply.result().value(QLatin1String(miembro))
                                         : reply.envelope.value(QStringLiteral("Result"));
        return appserverTestReadPacket(jsonToOleVariant(valor).toByteArray());
    }

    // Keeps the order of the rows, so comparisons with an expected list check the order as well as
    // the contents.
    static QStringList columna(const AppserverTestPacket &p, const char *campo)
    {
        QStringList valores;
        for (int i = 0; i < p.rows.size(); ++i) {
            valores.append(p.value(i, QLatin1String(campo)).toString());
        }
        return valores;
    }

    // Two companies travel in the request: the one that hires and the recruiting one that is
    // searched. Encontrado is sent as false and comes back in the result with the outcome.
    AppserverTestReply candidatos(AppserverModuleClient &c, const OleVariant &seleccion, const char *paterno,
                                  const OleVariant &empresa = demoAdmin())
    {
        VelaParams p;
        p.addString(QStringLiteral("SO_APE_PAT"), QString::fromUtf8(paterno));
        p.addString(QStringLiteral("SO_APE_MAT"), QString());
        p.addString(QStringLiteral("SO_NOMBRES"), QString());
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("EmpresaSeleccion")), seleccion, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        request.addBoolean(QLatin1String("Encontrado"), false);
        return c.post(ServerModule::Recursos, "BuscaCandidato", request);
    }

    AppserverTestReply fotoCandidato(AppserverModuleClient &c, const OleVariant &seleccion, int empleado,
                                     int folio, const OleVariant &empresa = demoAdmin())
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("EmpresaSeleccion")), seleccion, true);
        request.addInteger(QLatin1String("Empleado"), empleado);
        request.addInteger(QLatin1String("Folio"), folio);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaFotoCandidato", request);
    }

    // The defaults belong to the administrator; a call made by the limited user has to pass 2 and
    // 2, so that the company value matches the session.
    static OleVariant seleccion(int usuario = 1, int grupo = 1)
    {
        return appserverTestEmpresa(QStringLiteral("SELEC"), usuario, grupo);
    }

    const QString demo = QStringLiteral("DEMO");
    const QString otra = QStringLiteral("OTRA");
};

TEST_F(IdentidadHandlersTest, aCorporateEmailOfAnotherCompanyIsRefusedAndOnlyTheSavedRecordIsRecorded)
{
    const auto c = admin();
    // With this address in DEMO and Ana's in OTRA, the cases can collide from either side, and
    // also within one company.
    correoEn(demo, 2, QStringLiteral("jose.hernandez@demo.com.mx"));
    const struct
    {
        const char *empresa;
        int empleado;
        const char *correo;
        const char *rechazo; // a part of the refusal; nullptr: accepted
    } casos[] = {
        {"DEMO", 1, " Ana.Lopez@Grupo.MX ", "empleado 7 de la empresa OTRA (Otra Empresa, S.A.)"},
        {"OTRA", 7, "ana.lopez@grupo.mx", nullptr}, // its own
        {"OTRA", 8, "jose.hernandez@demo.com.mx", "empleado 2 de la empresa DEMO"},
        {"DEMO", 1, "jose.hernandez@demo.com.mx", "empleado 2 de la empresa DEMO"}, // same company
        {"DEMO", 1, "", nullptr},                                                   // no e-mail
        {"DEMO", 1, "nueva.direccion@demo.com.mx", nullptr},
        {"DEMO", 1, "sin arroba.mx", "no es una dirección de correo válida"},
        {"DEMO", 1, "a@b", "no es una dirección de correo válida"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.correo);
        const auto [error, mensaje] =
            valida(*c, QString::fromLatin1(caso.empresa), caso.empleado, QString::fromUtf8(caso.correo));
        EXPECT_EQ(error, caso.rechazo != nullptr);
        if (caso.rechazo) {
            EXPECT_TRUE(mensaje.contains(QString::fromUtf8(caso.rechazo))) << mensaje.toStdString();
        } else {
            EXPECT_EQ(mensaje, QString());
        }
    }

    // The save records the address of the saved record, and then the other company finds it
    // there even when no employee record holds it any more.
    correoEn(demo, 1, QStringLiteral("Nueva.Direccion@demo.com.mx"));
    EXPECT_EQ(guarda(*c, demo, 1, QStringLiteral("Nueva.Direccion@demo.com.mx")),
              std::make_pair(false, QString()));
    // The register keeps the capitals as they were saved, although comparisons ignore them: the
    // check two lines further down asks in lower case and is still refused.
    EXPECT_EQ(registrado(demo, 1), QStringLiteral("Nueva.Direccion@demo.com.mx"));
    // Empties the record but not the register, so the refusal that follows can only come from the
    // register.
    correoEn(demo, 1, QString());
    EXPECT_TRUE(valida(*c, otra, 7, QStringLiteral("nueva.direccion@demo.com.mx")).first);

    // Refused saves record nothing: an address that is not the record's, one that another holds.
    const auto [distinto, porQue] = guarda(*c, demo, 3, QStringLiteral("otra.cosa@demo.com.mx"));
    EXPECT_TRUE(distinto);
    EXPECT_TRUE(porQue.contains(QString::fromUtf8("no es el que tiene grabado el empleado 3")))
        << porQue.toStdString();
    // Now the record does hold the address being saved, so the earlier reason for refusal is gone
    // and what remains is the collision with employee 7 of OTRA.
    correoEn(demo, 3, QStringLiteral("ana.lopez@grupo.mx"));
    EXPECT_TRUE(guarda(*c, demo, 3, QStringLiteral("ana.lopez@grupo.mx")).first);
    EXPECT_EQ(registrado(demo, 3), QString());
    // An empty address collides with nobody, which leaves the missing employee as the only reason
    // to refuse.
    EXPECT_TRUE(guarda(*c, demo, 99, QString()).first); // no such employee

    // The address of an employee deleted since may be taken by another.
    correoEn(demo, 5, QStringLiteral("de.baja@demo.com.mx"));
    EXPECT_FALSE(guarda(*c, demo, 5, QStringLiteral("de.baja@demo.com.mx")).first);
    // Deleting by SQL leaves the register row of employee 5 behind. The save for OTRA must see
    // that its holder no longer exists, take the address over and remove the old row, as the last
    // two expectations check.
    sqlExec(base(demo), QStringLiteral("DELETE FROM EMPLEADO WHERE CB_CODIGO = 5"));
    correoEn(otra, 7, QStringLiteral("de.baja@demo.com.mx"));
    EXPECT_EQ(guarda(*c, otra, 7, QStringLiteral("de.baja@demo.com.mx")), std::make_pair(false, QString()));
    EXPECT_EQ(registrado(otra, 7), QStringLiteral("de.baja@demo.com.mx"));
    EXPECT_EQ(registrado(demo, 5), QString());

    // Saving an empty address frees the one recorded.
    correoEn(demo, 1, QString());
    // The record has been empty since earlier in the test, but the register still held the
    // address. Saving the empty one removes it, and the same validation that was refused before is
    // now accepted.
    EXPECT_EQ(guarda(*c, demo, 1, QString()), std::make_pair(false, QString()));
    EXPECT_EQ(registrado(demo, 1), QString());
    EXPECT_FALSE(valida(*c, otra, 7, QStringLiteral("nueva.direccion@demo.com.mx")).first);
}

TEST_F(IdentidadHandlersTest, theEmployeesWhoseDataMatchAHireAreFound)
{
    const QSqlDatabase db = base(demo);
    // The stored RFC has hyphens and the case sends it without them and in lower case; the
    // social-security number is the reverse, plain in the table and sent as 12-34-56-7890-1.
    // Together they show that hyphens are ignored on both sides of the comparison.
    sqlExec(db,
            QStringLiteral("UPDATE EMPLEADO SET CB_RFC = 'HERJ-800101-AB1', CB_CURP = 'HERJ800101HNLRZS09', "
                           "CB_SEGSOC = '12345678901', CB_FEC_NAC = '1980-01-01' WHERE CB_CODIGO = 2"));
    // The name is read back from the record, so the cases do not depend on which name the demo
    // gives employee 2.
    const QString paterno =
        sqlScalar(db, QStringLiteral("SELECT CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = 2")).toString();
    const QString nombres =
        sqlScalar(db, QStringLiteral("SELECT CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = 2")).toString();
    const QString materno =
        sqlScalar(db, QStringLiteral("SELECT CB_APE_MAT FROM EMPLEADO WHERE CB_CODIGO = 2")).toString();
    const auto c = usuario();
    // Fields left empty are data the hire does not have yet and must not match anything by
    // themselves. A name counts only together with the birth date: the same name with 1981 in
    // place of 1980 finds nobody.
    const struct
    {
        const char *caso;
        QString rfc, curp, segSoc, paterno, materno, nombres;
        QDate nacimiento;
        QStringList encontrados;
    } casos[] = {
        {"RFC sin guiones ni mayúsculas",
         QStringLiteral("herj800101ab1"),
         {},
         {},
         {},
         {},
         {},
         {},
         {QStringLiteral("2")}},
        {"CURP", {}, QStringLiteral("HERJ800101HNLRZS09"), {}, {}, {}, {}, {}, {QStringLiteral("2")}},
        {"seguro social", {}, {}, QStringLiteral("12-34-56-7890-1"), {}, {}, {}, {}, {QStringLiteral("2")}},
        {"nombre y nacimiento",
         {},
         {},
         {},
         paterno.toUpper(),
         materno,
         nombres.toLower(),
         QDate(1980, 1, 1),
         {QStringLiteral("2")}},
        {"nombre con otro nacimiento", {}, {}, {}, paterno, materno, nombres, QDate(1981, 1, 1), {}},
        {"otra persona",
         QStringLiteral("XAXX010101000"),
         {},
         {},
         QStringLiteral("Nadie"),
         {},
         QStringLiteral("Tal"),
         QDate(1980, 1, 1),
         {}},
        {"sin datos", {}, {}, {}, {}, {}, {}, {}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        VelaParams p;
        p.addString(QStringLiteral("CB_APE_PAT"), caso.paterno);
        p.addString(QStringLiteral("CB_APE_MAT"), caso.materno);
        p.addString(QStringLiteral("CB_NOMBRES"), caso.nombres);
        // The sex is sent in every case, including the one without data, whose empty result shows
        // that it is not enough to match on its own.
        p.addString(QStringLiteral("CB_SEXO"), QStringLiteral("M"));
        // An invalid QDate stands for a birth date not given and is sent as an empty DateTime.
        p.addDate(QStringLiteral("CB_FEC_NAC"),
                  caso.nacimiento.isValid() ? DateTime::fromQDate(caso.nacimiento) : DateTime());
        p.addString(QStringLiteral("CB_RFC"), caso.rfc);
        p.addString(QStringLiteral("CB_SEGSOC"), caso.segSoc);
        p.addString(QStringLiteral("CB_CURP"), caso.curp);
        const AppserverTestPacket info = paquete(conParametros(*c, demoUsuario(), "ValidaInformacion", p));
        // The whole list is compared, so a further employee matched by mistake fails the case too.
        EXPECT_EQ(columna(info, "CB_CODIGO"), caso.encontrados);
        // The columns are required even when no row is found, since the packet still describes
        // them.
        EXPECT_GE(info.column(QStringLiteral("FOTO")), 0);
        EXPECT_GE(info.column(QStringLiteral("CB_RECONTR")), 0);
    }
}

TEST_F(IdentidadHandlersTest, theHiredCandidatesOfTheRecruitingCompanyAreFoundAndTheirPhotoCopied)
{
    const auto c = admin();
    const AppserverTestReply ramirez = candidatos(*c, seleccion(), "ramirez");
    EXPECT_TRUE(ramirez.result().value(QStringLiteral("Encontrado")).toBool());
    const AppserverTestPacket uno = paquete(ramirez, "Result");
    EXPECT_EQ(columna(uno, "SO_FOLIO"), QStringList{QStringLiteral("1")}); // folio 4 was not hired
    EXPECT_EQ(uno.value(0, QStringLiteral("SO_INGLES")).toInt(), 80);
    EXPECT_EQ(uno.value(0, QStringLiteral("CB_G_TEX_1")).toString(), QStringLiteral("Turno mixto"));
    // The search answer leaves the photo out; copying it is a separate operation, tested further
    // down.
    EXPECT_EQ(uno.column(QStringLiteral("SO_FOTO")), -1);
    // An empty surname does not restrict the search, so all the hired candidates come back, in
    // folio order and still without folio 4.
    EXPECT_EQ(columna(paquete(candidatos(*c, seleccion(), ""), "Result"), "SO_FOLIO"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Without a recruiting company there is nothing to find; a company of another kind is refused.
    const AppserverTestReply sinSeleccion = candidatos(*c, OleVariant(), "");
    // A missing recruiting company is a normal answer and not an error: Encontrado is false and
    // the packet is readable, with no rows.
    EXPECT_FALSE(sinSeleccion.result().value(QStringLiteral("Encontrado")).toBool());
    EXPECT_EQ(paquete(sinSeleccion, "Result").rows.size(), 0);
    const AppserverTestReply noEsSeleccion = candidatos(*c, demoAdmin(), "");
    EXPECT_TRUE(noEsSeleccion.error());
    EXPECT_EQ(noEsSeleccion.message(),
              QString::fromUtf8("La empresa DEMO no es una empresa de selección de personal"));

    const AppserverTestReply foto = fotoCandidato(*c, seleccion(), 1, 1);
    ASSERT_FALSE(foto.error()) << foto.body.constData();
    // The default of -1 keeps a missing ErrorCount from being read as 0, that is, as success.
    EXPECT_EQ(foto.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    // The photo is read back through the server's own photo operation and compared byte by byte,
    // which covers the whole way from the candidate to the employee.
    RestRequest ident;
    oleVariantToJson(ident.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    ident.addInteger(QLatin1String("EmpleadoNumero"), 1);
    const AppserverTestPacket imagen = paquete(c->post(ServerModule::Recursos, "GetIdentFoto", ident));
    ASSERT_EQ(imagen.rows.size(), 1);
    EXPECT_EQ(imagen.value(0, QStringLiteral("IM_BLOB")).toByteArray(), DemoIdentidad::fotoCandidato());

    // Each row has a single reason to fail. Folio 4 is a candidate who was not hired and folio 77
    // gets the same wording; in the third row folio 2 is a hired candidate, so only employee 99 is
    // at fault.
    const struct
    {
        int empleado;
        int folio;
        const char *problema;
    } fallidas[] = {
        {1, 4, "El candidato 4 no está contratado en la empresa SELEC"},
        {1, 77, "El candidato 77 no está contratado en la empresa SELEC"},
        {99, 2, "El empleado 99 no existe"},
    };
    for (const auto &f : fallidas) {
        SCOPED_TRACE(f.problema);
        const AppserverTestReply r = fotoCandidato(*c, seleccion(), f.empleado, f.folio);
        // A failed copy is reported inside a normal reply: ErrorCount is 1 and Result carries the
        // text.
        ASSERT_FALSE(r.error()) << r.body.constData();
        EXPECT_EQ(r.result().value(QStringLiteral("ErrorCount")).toInt(), 1);
        EXPECT_EQ(jsonToOleVariant(r.result().value(QStringLiteral("Result"))).toString(),
                  QString::fromUtf8(f.problema));
    }
    // The search accepts a missing recruiting company, but the copy does not, because it has no
    // candidate to read from.
    EXPECT_TRUE(fotoCandidato(*c, OleVariant(), 1, 1).error());
}

TEST_F(IdentidadHandlersTest, eachOperationChecksItsRightAndTheRecruitingCompanysAccess)
{
    const auto c = usuario();
    // The demo's limited group consults employees, but adds no images and cannot open SELEC; the
    // search of candidates is a step of the hire, whose right it is given here.
    server->rights().asignaDerecho(2, demo, IdentidadHandlers::kDerechoAlta, DerechoConsulta);
    const AppserverTestReply busca = candidatos(*c, seleccion(2, 2), "", demoUsuario());
    EXPECT_TRUE(busca.error());
    EXPECT_EQ(busca.message(), QStringLiteral("No tiene acceso a la empresa SELEC"));
    // The search is repeated unchanged after the group receives a right inside SELEC, which shows
    // that access to the recruiting company was the only thing missing.
    server->rights().asignaDerecho(2, QStringLiteral("SELEC"), 1, DerechoConsulta);
    EXPECT_FALSE(candidatos(*c, seleccion(2, 2), "", demoUsuario()).error());
    // SELEC can be opened by now, so this refusal comes from the hiring company, where the group
    // may not add images.
    EXPECT_TRUE(fotoCandidato(*c, seleccion(2, 2), 1, 1, demoUsuario()).error());
    // The right to hire given above stays in place; withdrawing the identification right alone
    // must be enough to close both operations that follow.
    server->rights().asignaDerecho(2, demo, IdentidadHandlers::kDerechoIdentificacion, 0);
    VelaParams p;
    p.addString(QStringLiteral("CB_RFC"), QStringLiteral("XAXX010101000"));
    EXPECT_TRUE(conParametros(*c, demoUsuario(), "ValidaInformacion", p).error());
    EXPECT_TRUE(conParametros(*c, demoUsuario(), "ValidarEmailEmpresarialBidireccional", p).error());
}

TEST_F(IdentidadHandlersTest, theCompanyHasHiresFromADateOnlyUpToTheLastHire)
{
    const auto c = admin();
    // The limit is taken from the data, so the test holds whatever dates the demo staff has.
    const QVariant primera = sqlScalar(base(demo), QStringLiteral("SELECT MAX(CB_FEC_ING) FROM EMPLEADO"));
    // Only the first ten characters are the date; a time part, if the column returns one, would
    // make the ISO date parse fail.
    const QDate ingreso = QDate::fromString(primera.toString().left(10), Qt::ISODate);
    ASSERT_TRUE(ingreso.isValid());
    // The limit is inclusive: asking from the day of the last hire finds it, and asking from the
    // next day finds nothing. An empty date answers false and is not an error.
    const struct
    {
        QDate fecha;
        bool hay;
    } casos[] = {
        {ingreso.addYears(-2), true}, {ingreso, true}, {ingreso.addDays(1), false}, {QDate(), false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fecha.toString(Qt::ISODate).toStdString());
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        request.addText(QLatin1String("Fecha"),
                        dateToJson(caso.fecha.isValid() ? DateTime::fromQDate(caso.fecha) : DateTime()));
        const AppserverTestReply r = c->post(ServerModule::Recursos, "GetExistenEmpleadosAlta", request);
        ASSERT_FALSE(r.error()) << r.body.constData();
        EXPECT_EQ(r.result().value(QStringLiteral("Result")).toBool(), caso.hay);
    }
}

TEST_F(IdentidadHandlersTest, theAccountCheckAnswersEachOfTheFourAccountKinds)
{
    const auto c = admin();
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
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed table above. Earlier rounds leave N-55 in their columns, so the label expected
        // below also shows that Campo chooses the column searched.
        sqlExec(base(demo), QStringLiteral("UPDATE EMPLEADO SET %1 = 'N-55' WHERE CB_CODIGO = 3")
                                .arg(QLatin1String(cuenta.campo)));
        // Employee 3 holds the number. Asked for employee 1 it is taken; asked for employee 3 it
        // is that employee's own, so the answer must be false and without the account's label.
        for (const int empleado : {1, 3}) {
            RestRequest request;
            oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
            request.addText(QLatin1String("Banca"), QStringLiteral("N-55"));
            request.addInteger(QLatin1String("Empleado"), empleado);
            request.addText(QLatin1String("Mensaje"), QString());
            request.addText(QLatin1String("Campo"), QString::fromLatin1(cuenta.campo));
            const AppserverTestReply r = c->post(ServerModule::Recursos, "ExisteBancaElectronica", request);
            ASSERT_FALSE(r.error()) << r.body.constData();
            EXPECT_EQ(r.result().value(QStringLiteral("Result")).toBool(), empleado == 1);
            EXPECT_EQ(r.result()
                          .value(QStringLiteral("Mensaje"))
                          .toString()
                          .startsWith(QString::fromUtf8(cuenta.nombre)),
                      empleado == 1);
        }
    }
}

} // namespace cardo

namespace cardo {

// The demo staff's corporate e-mails and accounts, as a new installation has them.
class DemoIdentidadTest : public AppserverModuleTest
{
};

TEST_F(DemoIdentidadTest, theStaffHasDistinctEmailsRecordedAcrossCompaniesAndDistinctAccounts)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Starts with a space because it is appended directly to the SELECT lists below. It leaves out
    // the employees numbered under the staff.
    const QString staff =
        QStringLiteral(" FROM EMPLEADO WHERE CB_CODIGO >= %1").arg(DemoPlantilla::kPrimerEmpleado);
    // COUNT(DISTINCT) skips nulls, so reaching kEmpleados takes that many different addresses,
    // with differences of case ignored.
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(DISTINCT LOWER(CB_E_INSTI))") + staff).toInt(),
              DemoPlantilla::kEmpleados);
    for (const char *cuenta : {"CB_BAN_ELE", "CB_CTA_GAS", "CB_CTA_VAL", "CB_FONACOT"}) {
        SCOPED_TRACE(cuenta);
        const QString c = QLatin1String(cuenta);
        // Not everyone needs to have each account. This guard keeps the comparison below from
        // passing as 0 equal to 0 when a column is empty.
        EXPECT_GT(sqlScalar(demo, QStringLiteral("SELECT COUNT(%1)").arg(c) + staff).toInt(), 0);
        EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(DISTINCT %1)").arg(c) + staff).toInt(),
                  sqlScalar(demo, QStringLiteral("SELECT COUNT(%1)").arg(c) + staff).toInt());
    }
    const QString correo =
        sqlScalar(demo, QStringLiteral("SELECT CB_E_INSTI FROM EMPLEADO WHERE CB_CODIGO = ?"),
                  {DemoPlantilla::kPrimerEmpleado})
            .toString();
    EXPECT_TRUE(correo.endsWith(QStringLiteral("@demo.com.mx"))) << correo.toStdString();
    // The installation must also fill the register, since the check across companies reads it; one
    // row is expected for each member of the staff.
    EXPECT_EQ(sqlScalar(server->storage().sistema(),
                        QStringLiteral("SELECT COUNT(*) FROM CORREO_EMPRESA WHERE CM_CODIGO = 'DEMO'"))
                  .toInt(),
              DemoPlantilla::kEmpleados);

    // Another employee may not take one of them.
    const auto c = admin();
    VelaParams p;
    p.addInteger(QStringLiteral("CB_CODIGO"), 1);
    // Employee 1 asks for the address of the first staff member in capitals, so the refusal also
    // depends on the comparison ignoring case.
    p.addString(QStringLiteral("CB_E_INSTI"), correo.toUpper());
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
    oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
    const AppserverTestReply reply =
        c->post(ServerModule::Recursos, "ValidarEmailEmpresarialBidireccional", request);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    VelaParams r;
    r.setVarValues(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))));
    EXPECT_TRUE(r.at(r.indexOf(QStringLiteral("ERRROR"))).value.toBool());
}

} // namespace cardo

namespace cardo {

// The fixed perceptions of the employee's salary movement, with their descriptions; without a
// movement given, those of the latest one that has any. The perceptions page's right is needed.
TEST_F(IdentidadHandlersTest, theFixedPerceptionsOfTheSalaryMovementAreRead)
{
    const QSqlDatabase db = base(QStringLiteral("DEMO"));
    sqlExec(db, QStringLiteral("INSERT INTO OTRASPER (TB_CODIGO, TB_ELEMENT) VALUES ('DESP', 'Despensa'), "
                               "('PUNT', 'Premio de puntualidad')"));
    // The perceptions are tied to a movement by employee, date and type, so the two movements are
    // created before their rows.
    for (const char *fecha : {"2023-01-02", "2023-07-03"}) {
        sqlExec(db,
                QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO) VALUES (1, ?, 'CAMBIO')"),
                {QString::fromLatin1(fecha)});
    }
    // The taxable part is stored as half the amount just to have a value; the expected rows below
    // do not include it.
    const auto fija = [&](const char *fecha, int folio, const char *codigo, double monto) {
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO KAR_FIJA (CB_CODIGO, CB_FECHA, CB_TIPO, KF_FOLIO, KF_CODIGO, KF_MONTO, "
                    "KF_GRAVADO) VALUES (1, ?, 'CAMBIO', ?, ?, ?, ?)"),
                {QString::fromLatin1(fecha), folio, QString::fromLatin1(codigo), monto, monto / 2});
    };
    // DESP appears in both movements with different amounts, 400 and 450, so the amount returned
    // tells which movement was read. Folios start again at 1 in each.
    fija("2023-01-02", 1, "DESP", 400);
    fija("2023-07-03", 1, "DESP", 450);
    fija("2023-07-03", 2, "PUNT", 120.5);
    const auto c = admin();
    // Posts through the administrator's session captured from above, whatever company value is
    // passed.
    const auto pide = [&](const QString &tipo, const char *fecha, const OleVariant &empresa) {
        RestRequest r;
        oleVariantToJson(r.addMember(QLatin1String("Empresa")), empresa, true);
        r.addInteger(QLatin1String("EmpleadoNumero"), 1);
        r.addText(QLatin1String("sTipo"), tipo);
        r.addText(QLatin1String("dFechaMov"), QString::fromLatin1(fecha));
        return c->post(ServerModule::Recursos, "GetEmpPercepcion", r);
    };
    // With no type or date the July movement is chosen, as the latest with perceptions, and both
    // its rows come back. The last type contains quotes and SQL text; taken as a plain value it
    // equals no movement type, so the answer is an empty list and not an error.
    const struct
    {
        const char *tipo;
        const char *fecha;
        const char *filas;
    } cases[] = {
        {"CAMBIO", "2023-01-02", "1|DESP|Despensa|400"},
        {"", "", "1|DESP|Despensa|450;2|PUNT|Premio de puntualidad|120.5"},
        {"CAMBIO'); DROP TABLE KAR_FIJA; --", "2023-01-02", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.tipo);
        const AppserverTestPacket p = paquete(pide(QString::fromLatin1(k.tipo), k.fecha, demoAdmin()));
        QStringList filas;
        for (int i = 0; i < p.rows.size(); ++i) {
            // Each row becomes folio, code, description and amount, as in "2|PUNT|Premio de
            // puntualidad|120.5", and the rows are joined with semicolons in the order received.
            filas.append(QStringList{p.value(i, QStringLiteral("KF_FOLIO")).toString(),
                                     p.value(i, QStringLiteral("KF_CODIGO")).toString(),
                                     p.value(i, QStringLiteral("DESCRIPCION")).toString(),
                                     p.value(i, QStringLiteral("KF_MONTO")).toString()}
                             .join(u'|'));
        }
        EXPECT_EQ(filas.join(u';'), QString::fromUtf8(k.filas));
    }
    const auto u = usuario();
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), IdentidadHandlers::kDerechoPercepciones, 0);
    // Repeats the request by hand because the lambda would send it through the administrator's
    // session, and the right being tested belongs to the limited group.
    RestRequest r;
    oleVariantToJson(r.addMember(QLatin1String("Empresa")), demoUsuario(), true);
    r.addInteger(QLatin1String("EmpleadoNumero"), 1);
    r.addText(QLatin1String("sTipo"), QString());
    r.addText(QLatin1String("dFechaMov"), QString());
    EXPECT_TRUE(u->post(ServerModule::Recursos, "GetEmpPercepcion", r).error());
}

// The kiosk PIN reset clears the employee's PIN and answers 1; 0 for an employee the company
// does not have; a group without (693, 1024) is refused and nothing changes.
TEST_F(IdentidadHandlersTest, theKioskPinResetNeedsItsRight)
{
    const QSqlDatabase db = base(QStringLiteral("DEMO"));
    // The table is emptied first so that the final count speaks only of the two PINs inserted
    // here: employee 1's for the administrator and employee 2's for the limited user.
    sqlExec(db, QStringLiteral("DELETE FROM KIOSCO_NIP"));
    sqlExec(db, QStringLiteral("INSERT INTO KIOSCO_NIP (CB_CODIGO, KN_SAL, KN_HASH) VALUES (1, 's', 'h'), "
                               "(2, 's', 'h')"));
    // The operation belongs to the kiosk module and not to the one the other tests call, and the
    // employee goes as a variant under Empleados.
    const auto resetea = [](AppserverModuleClient &c, const OleVariant &empresa, int empleado) {
        RestRequest r;
        oleVariantToJson(r.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(r.addMember(QLatin1String("Empleados")), OleVariant(empleado), true);
        return c.post(ServerModule::Kiosco, "ReseteaPassword", r);
    };
    const auto c = admin();
    const AppserverTestReply hecho = resetea(*c, demoAdmin(), 1);
    ASSERT_FALSE(hecho.error()) << hecho.body.constData();
    // The default of -1 tells a missing result from a real 0, which the next expectation uses for
    // an unknown employee.
    EXPECT_EQ(hecho.result().value(QStringLiteral("Result")).toInt(-1), 1) << hecho.body.constData();
    EXPECT_EQ(resetea(*c, demoAdmin(), 99999).result().value(QStringLiteral("Result")).toInt(-1), 0);
    const auto u = usuario();
    // The group holds the right with a different bit, so the refusal shows that 1024 itself is
    // required and not just some access to entry 693.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 693, 1);
    EXPECT_TRUE(resetea(*u, demoUsuario(), 2).error());
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 693, 1024);
    EXPECT_FALSE(resetea(*u, demoUsuario(), 2).error());
    // A reset removes the row and does not blank it: after one by the administrator and one by the
    // limited user, no rows are left.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM KIOSCO_NIP")).toInt(), 0);
}

} // namespace cardo
