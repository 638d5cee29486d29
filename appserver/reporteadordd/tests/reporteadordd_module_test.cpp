/*
 * Exercises the report dictionary's operations through HTTP: a test posts a request, unpacks the
 * reply and compares it with literal lists or with what the company's database holds. llama builds
 * the request around the company record, a Miembros callback adds the operation's own parameters,
 * carga turns the result into a ClientDataSet, and columna flattens a column so that a whole list
 * fits in one string. Steps within a test share the server, its rights and the DEMO database, so a
 * right granted or a row inserted stays in force for the steps after it and their order matters.
 * The last test leaves HTTP aside and upgrades a database of its own across the script that
 * renumbers the entities.
 */
#include "appserver/reporteadordd/archivos_empleado_dd.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

// The report data dictionary through HTTP, over the dictionary that every company starts with.
class ReporteadorDDModuleTest : public AppserverModuleTest
{
protected:
    using Miembros = std::function<void(RestRequest &)>;

    // Puts Empresa in first and then whatever miembros adds; an empty callback is skipped, so an
    // operation that takes just the company needs no fourth argument. The reply is returned
    // unchecked, which lets the refusal tests use the same path as the successful ones.
    static AppserverTestReply llama(AppserverModuleClient &client, const char *operation,
                                    const OleVariant &empresa, const Miembros &miembros = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (miembros) {
            miembros(request);
        }
        return client.post(ServerModule::ReporteadorDD, operation, request);
    }

    // The data set is an out parameter because ASSERT_FALSE can stand only in a function that
    // returns void. When it fails it leaves carga, not the test: the caller goes on with ds as it
    // was passed in.
    static void carga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // Expects the whole result to be the packed rows. Operations that also return output
        // parameters, such as GetDocumento or GetTablaGenerica, carry the rows in a Result member,
        // and their tests unpack that member themselves.
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The values of one column of every row, joined with commas.
    static QString columna(ClientDataSet &ds, const char *campo)
    {
        QStringList values;
        // Follows the data set's own row order, so an expected string checks the order as well as
        // the values. The cursor ends past the last row, and no rows give an empty string.
        for (ds.first(); !ds.eof(); ds.next()) {
            values.append(ds.field(QLatin1String(campo)).asString());
        }
        return values.join(QLatin1Char(','));
    }

    // The callback keeps the pointer, not a copy of the name, so the name must outlive it; the
    // string literals passed in this suite do.
    static Miembros entero(const char *nombre, int valor)
    {
        return [nombre, valor](RestRequest &r) { r.addInteger(QLatin1String(nombre), valor); };
    }

    static Miembros diccionario(bool confidencial, const QString &filtro)
    {
        // The filter is captured by value because the callback runs later, inside llama, and must
        // not depend on the caller's string.
        return [confidencial, filtro](RestRequest &r) {
            r.addBoolean(QLatin1String("lverConfidencial"), confidencial);
            r.addText(QLatin1String("Filtro"), filtro);
        };
    }
};

// Each case runs one read operation as the administrator and compares one column with a literal
// list. GetDatosDefault is repeated for entity 10 with four columns to check the same eight rows
// from four sides: the sixth, PU_DESCRIP, has kind 2 and its own table 59, while its main table is
// still 10.
TEST_F(ReporteadorDDModuleTest, readsTheDictionaryOfTheCompany)
{
    auto admin = this->admin();
    const struct
    {
        const char *operation;
        Miembros miembros;
        const char *campo;
        const char *valores;
    } cases[] = {
        {"GetListaClasifi", {}, "RC_NOMBRE", "Empleados,Tablas y catálogos,Nómina,Sistema"},
        {"GetModulos", {}, "MO_NOMBRE", "Recursos Humanos,Nómina"},
        {"GetTablasPorClasifi", entero("Clasifi", 2), "EN_TABLA",
         "TPRESTA,TAHORRO,UMA,NUMERICA,CONCEPTO,NOMINA,PERIODO,TMPBALAN,DECLARA,V_EMP_TIMB,RPATRON,MOVIMIEN,"
         "INCAPACI,RECIBO_RENGLON"},
        // The main table's fields, then those of the tables related to it (1).
        {"CamposPorTabla", entero("Entidad", 2), "AT_CAMPO",
         "TB_CODIGO,TB_ELEMENT,TB_ENTIDAD,TB_CODIGO,TB_ELEMENT,TB_CURP"},
        {"GetRelaciones", entero("Entidad", 2), "RL_CAMPOS", "TB_ENTIDAD"},
        {"GetDatosDefault", entero("Entidad", 8), "AT_CAMPO", "UM_FEC_INI,UM_VALOR"},
        // A new report's defaults by kind (1 order, 2 column, 3 filter), each field with its own
        // table: the position's description is the positions' (59).
        {"GetDatosDefault", entero("Entidad", 10), "AT_CAMPO",
         "CB_CODIGO,CB_CODIGO,CB_APE_PAT,CB_APE_MAT,CB_NOMBRES,PU_DESCRIP,CB_FEC_ING,CB_ACTIVO"},
        {"GetDatosDefault", entero("Entidad", 10), "TIPO", "1,2,2,2,2,2,2,3"},
        {"GetDatosDefault", entero("Entidad", 10), "EN_CODIGO", "10,10,10,10,10,59,10,10"},
        {"GetDatosDefault", entero("Entidad", 10), "TABLAPRINCIPAL", "10,10,10,10,10,10,10,10"},
        {"GetListasFijas", {}, "LV_NOMBRE", "Sí / No,Status de proceso,Tipo de estudios,Sexo"},
        {"CamposPorTabla", entero("Entidad", 90), "AT_CAMPO", "PC_FOLIO,PC_PROCESO,US_CODIGO,PC_STATUS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        ClientDataSet ds;
        carga(ds, llama(*admin, c.operation, demoAdmin(), c.miembros));
        EXPECT_EQ(columna(ds, c.campo), QString::fromUtf8(c.valores));
    }
    // These two lists are checked by their number of rows alone, 14 and 21, not by their contents.
    ClientDataSet valores;
    carga(valores, llama(*admin, "GetListasFijasValores", demoAdmin()));
    EXPECT_EQ(valores.recordCount(), 14);
    ClientDataSet porModulo;
    carga(porModulo, llama(*admin, "EntidadesPorModulo", demoAdmin()));
    EXPECT_EQ(porModulo.recordCount(), 21);

    // The dictionary, filtered with the client's condition, with the names of the entities.
    ClientDataSet dic;
    // The filter is a condition over the dictionary's own columns. Entity 8 has three fields, so
    // three rows come back and its table name UMA repeats on each; the third field, UM_FDESC, is
    // not among the entity's defaults checked above.
    carga(dic,
          llama(*admin, "GetDiccionario", demoAdmin(), diccionario(true, QStringLiteral("EN_CODIGO = 8"))));
    EXPECT_EQ(columna(dic, "AT_CAMPO"), QStringLiteral("UM_FEC_INI,UM_VALOR,UM_FDESC"));
    EXPECT_EQ(columna(dic, "EN_TABLA"), QStringLiteral("UMA,UMA,UMA"));
    // A filter that carries a second statement must come back as an error. The count after it
    // proves that the table still exists with its 24 entities, so the refusal came before anything
    // ran.
    const AppserverTestReply malo = llama(*admin, "GetDiccionario", demoAdmin(),
                                          diccionario(true, QStringLiteral("1=1; DROP TABLE R_ENTIDAD")));
    EXPECT_TRUE(malo.error());
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT COUNT(*) FROM R_ENTIDAD"))
                  .toInt(),
              24);
}

// Confidential entries need two things at once: an administrator's session and the request for
// them. The three cases drop one condition at a time, and entity 90, with four fields, shows the
// effect: 4 rows when both hold, 0 when either is missing.
TEST_F(ReporteadorDDModuleTest, confidentialEntriesAreTheAdministratorsOnRequest)
{
    auto admin = this->admin();
    auto usuario = this->usuario();
    const struct
    {
        AppserverModuleClient *client;
        OleVariant empresa;
        bool pide;
        int entidades;
        int campos;
    } cases[] = {
        {admin.get(), demoAdmin(), true, 24, 4},
        {admin.get(), demoAdmin(), false, 23, 0},
        {usuario.get(), demoUsuario(), true, 23, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pide);
        ClientDataSet dic;
        carga(dic, llama(*c.client, "GetDiccionario", c.empresa,
                         diccionario(c.pide, QStringLiteral("EN_CODIGO = 90"))));
        EXPECT_EQ(dic.recordCount(), c.campos);
        ClientDataSet entidades;
        carga(entidades, llama(*c.client, "GetEntidades", c.empresa));
        // GetEntidades is sent the company and no flag, so asking or not makes no difference to
        // it: the administrator gets 24 entities in both cases. The ordinary user gets 23.
        EXPECT_EQ(entidades.recordCount(), c.pide ? c.entidades : 24);
    }
    ClientDataSet campos;
    // CamposPorTabla has no flag either, yet its answer depends on the session: the user gets
    // three fields of entity 90, without the PC_STATUS that ends the administrator's list in the
    // first test.
    carga(campos, llama(*usuario, "CamposPorTabla", demoUsuario(), entero("Entidad", 90)));
    EXPECT_EQ(columna(campos, "AT_CAMPO"), QStringLiteral("PC_FOLIO,PC_PROCESO,US_CODIGO"));
}

// Follows a full editing cycle for the dictionary and for a group's rights: read a data set,
// change it locally, send its delta, then look at what was stored. The refused writes are tried in
// between, before the good one, so that the final list also shows that they left nothing behind.
TEST_F(ReporteadorDDModuleTest, savesFieldsAndTheRightsOfAGroup)
{
    auto admin = this->admin();
    ClientDataSet dic;
    carga(dic,
          llama(*admin, "GetDiccionario", demoAdmin(), diccionario(true, QStringLiteral("EN_CODIGO = 5"))));
    // The edit below changes the row under the cursor, so a search that finds nothing has to stop
    // the test here.
    ASSERT_TRUE(dic.locate(QStringLiteral("AT_CAMPO"), QStringLiteral("TB_NUMERO")));
    dic.edit();
    dic.field(QStringLiteral("AT_TITULO")).setAsString(QStringLiteral("Clave SPEI"));
    dic.post();
    // The server receives the delta of the data set, not the edited rows as a whole. ErrorCount
    // goes in as 0 and is read back from the reply.
    const AppserverTestReply grabada = llama(*admin, "GrabaDiccion", demoAdmin(), [&](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(dic.delta()), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    });
    ASSERT_FALSE(grabada.error()) << grabada.body.constData();
    // The default of -1 makes a reply without a numeric ErrorCount fail, since a plain toInt()
    // would turn a missing member into the 0 that is expected.
    EXPECT_EQ(grabada.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    // Reads the title straight from the company's database, so the check does not depend on the
    // module's own reading operations.
    EXPECT_EQ(
        sqlScalar(
            server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("SELECT AT_TITULO FROM R_ATRIBUTO WHERE EN_CODIGO = 5 AND AT_CAMPO = 'TB_NUMERO'"))
            .toString(),
        QStringLiteral("Clave SPEI"));

    // The rights of group 2 on entities: written, read back, and only for the group named.
    ClientDataSet derechos;
    carga(derechos, llama(*admin, "GetDerechosEntidades", demoAdmin(), entero("Grupo", 2)));
    EXPECT_EQ(derechos.recordCount(), 5) << "the demo's rights on the employees' entities";
    derechos.append();
    derechos.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    derechos.field(QStringLiteral("EN_CODIGO")).setAsInteger(8);
    derechos.field(QStringLiteral("RE_DERECHO")).setAsInteger(3);
    derechos.post();
    // The group travels twice, as the Grupo parameter and as GR_CODIGO in the rows of the delta.
    // Keeping the two apart here lets the steps below make them agree or disagree.
    const auto grabaDerechos = [&](int grupo, const QByteArray &delta) {
        return llama(*admin, "GrabaAccesosEntidad", demoAdmin(), [&](RestRequest &r) {
            r.addInteger(QLatin1String("Grupo"), grupo);
            oleVariantToJson(r.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(delta), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    };
    // The call names group 3 while the appended row says group 2, and the mismatch must be
    // refused. derechos is left as it is, so the same delta is sent again further down with the
    // matching group and accepted.
    const AppserverTestReply otroGrupo = grabaDerechos(3, derechos.delta());
    EXPECT_TRUE(otroGrupo.error());
    EXPECT_TRUE(otroGrupo.message().contains(QStringLiteral("otro grupo")))
        << otroGrupo.message().toStdString();
    // The administrators' group takes no rows of its own.
    ClientDataSet administradores;
    carga(administradores, llama(*admin, "GetDerechosEntidades", demoAdmin(), entero("Grupo", 1)));
    administradores.append();
    administradores.field(QStringLiteral("GR_CODIGO")).setAsInteger(1);
    administradores.field(QStringLiteral("EN_CODIGO")).setAsInteger(8);
    administradores.field(QStringLiteral("RE_DERECHO")).setAsInteger(0);
    administradores.post();
    // Call and row agree on group 1 this time, so the mismatch rule does not apply and the message
    // must be the one about the administrators' group. The row's right of 0 does not get it
    // through either.
    const AppserverTestReply grupoUno = grabaDerechos(1, administradores.delta());
    EXPECT_TRUE(grupoUno.error());
    EXPECT_TRUE(grupoUno.message().contains(QStringLiteral("El Grupo 1 Tiene Todos Los Derechos")))
        << grupoUno.message().toStdString();
    // SELECT 1 gives a valid value if any row matches, so an invalid one means that group 1 has no
    // row in the table.
    EXPECT_FALSE(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                           QStringLiteral("SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 1"))
                     .isValid());
    const AppserverTestReply bien = grabaDerechos(2, derechos.delta());
    ASSERT_FALSE(bien.error()) << bien.body.constData();
    ClientDataSet leidos;
    // Read into a new data set, so the titles come from the server and not from the local edit.
    // Five of them are the demo's, the sixth, Valores de la UMA, is the row just saved for entity
    // 8, and they come in order of title.
    carga(leidos, llama(*admin, "GetDerechosEntidades", demoAdmin(), entero("Grupo", 2)));
    EXPECT_EQ(columna(leidos, "EN_TITULO"),
              QString::fromUtf8("Conceptos de nómina,Departamentos,Empleados,Periodos de nómina,Puestos,"
                                "Valores de la UMA"));

    // A user of the limited group neither reads nor writes rights.
    auto usuario = this->usuario();
    // Two different refusals: the rights on entities are denied even for the user's own group 2,
    // and those on classifications are denied because group 3 is not the user's.
    EXPECT_TRUE(llama(*usuario, "GetDerechosEntidades", demoUsuario(), entero("Grupo", 2)).error());
    EXPECT_TRUE(llama(*usuario, "GetDerechosClasifi", demoUsuario(), entero("Grupo", 3)).error());
    // Its own group's rights on classifications it reads (the report explorer shows what they
    // allow).
    ClientDataSet propios;
    carga(propios, llama(*usuario, "GetDerechosClasifi", demoUsuario(), entero("Grupo", 2)));
    EXPECT_EQ(columna(propios, "RA_DERECHO"), QStringLiteral("17,17")) << "employees first, by their order";
    // The delta is null because its contents do not matter: what counts is that the refusal speaks
    // of the administrators and not of a missing or malformed change.
    const AppserverTestReply negado = llama(*usuario, "GrabaDiccion", demoUsuario(), [&](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::null(), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    });
    EXPECT_TRUE(negado.error());
    EXPECT_TRUE(negado.message().contains(QStringLiteral("administradores")))
        << negado.message().toStdString();
}

// SQLValido reads the formula with the filter grammar over the entity's dictionary fields and
// runs nothing: a valid text, an empty one, and each kind of invalid one with its explanation.
TEST_F(ReporteadorDDModuleTest, sqlValidoParsesOverTheEntitysFieldsAndRunsNothing)
{
    auto usuario = this->usuario();
    // Counted before the cases run, since one of them carries a DELETE on this same table; the
    // count at the end must match.
    const qint64 procesos = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                      QStringLiteral("SELECT COUNT(*) FROM PROCESO"))
                                .toLongLong();
    // CB_ACTIVO is accepted for entity 10 and rejected for 8, so names are resolved against the
    // entity asked about and not the whole dictionary. Spaces alone count as an empty formula. In
    // "PC_PROCESO = 1) OR (1 = 1" the parentheses match in number, but the closing one comes
    // first, so counting them would not be enough to reject it. An unknown entity such as 999 has
    // no fields, and the explanation then names the first one used.
    const struct
    {
        int entidad;
        const char *formula;
        bool valido;
        const char *explicacion;
    } cases[] = {
        {90, "PC_PROCESO = 12 AND (US_CODIGO = 1 OR PC_STATUS <> 0)", true, ""},
        {10, "", true, ""},
        {10, "   ", true, ""},
        {8, "UM_FEC_INI >= '01/01/2024' AND UM_VALOR > 100.5", true, ""},
        // The employees' entity knows the employee record's columns.
        {10, "CB_ACTIVO = 'S' AND (CB_NOMINA = 1 OR CB_PUESTO = 'GER')", true, ""},
        {10, "XX_NADA = 'GER'", false, "XX_NADA"},
        {8, "CB_ACTIVO = 'S'", false, "CB_ACTIVO"},
        {90, "PC_PROCESO = 1; DELETE FROM PROCESO", false, "SQLValido"},
        {90, "PC_PROCESO = 1) OR (1 = 1", false, "SQLValido"},
        {90, "PC_PROCESO IN (SELECT PC_FOLIO FROM PROCESO)", false, "SQLValido"},
        {999, "PC_PROCESO = 1", false, "PC_PROCESO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const AppserverTestReply reply = llama(*usuario, "SQLValido", demoUsuario(), [&c](RestRequest &r) {
            r.addText(QLatin1String("Formula"), QString::fromUtf8(c.formula));
            r.addInteger(QLatin1String("Entidad"), c.entidad);
            r.addText(QLatin1String("MsgError"), QString());
        });
        // An invalid formula is an ordinary answer, with Result false and the reason in MsgError,
        // so the request itself must succeed in every case.
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // The default is the opposite of the expected value: a Result that is missing or is not a
        // boolean fails the case instead of passing by chance.
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toBool(!c.valido), c.valido);
        const QString explicacion = reply.result().value(QStringLiteral("MsgError")).toString();
        // A valid formula must leave MsgError empty. This line is what holds it to that, because
        // the contains below is true of any text when the expected part is empty.
        EXPECT_EQ(explicacion.isEmpty(), c.valido);
        EXPECT_TRUE(explicacion.contains(QString::fromUtf8(c.explicacion))) << explicacion.toStdString();
    }
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT COUNT(*) FROM PROCESO"))
                  .toLongLong(),
              procesos);
}

} // namespace cardo

namespace cardo {

TEST_F(ReporteadorDDModuleTest, templatesAreFoundByNameNeverByPath)
{
    auto usuario = this->usuario();
    // Like entero, the callback keeps the pointer it is given, here to a literal or to an element
    // of the list of names below.
    const auto nombre = [](const char *n) {
        return [n](RestRequest &r) { r.addText(QLatin1String("Nombre"), QString::fromLatin1(n)); };
    };
    // GetPlantilla is posted directly and not through llama, because its request carries no
    // Empresa and depends on the company that the session already has. The same request is sent
    // twice, once before that company is set and once after.
    RestRequest pedido;
    nombre("constancia.qr2")(pedido);
    // Before any call with the company record the session has no company.
    const AppserverTestReply sinEmpresa = usuario->post(ServerModule::ReporteadorDD, "GetPlantilla", pedido);
    EXPECT_EQ(sinEmpresa.message(), QStringLiteral("No hay una empresa activa"));
    // Any call with the company record would do; this one is made for its effect on the session.
    // It has to succeed, or the next request would fail for the reason just tested.
    ASSERT_FALSE(llama(*usuario, "GetEntidades", demoUsuario()).error());
    const AppserverTestReply forma = usuario->post(ServerModule::ReporteadorDD, "GetPlantilla", pedido);
    ASSERT_FALSE(forma.error()) << forma.body.constData();
    EXPECT_TRUE(jsonToOleVariant(forma.result()).toByteArray().contains("cardo-plantilla"));
    // A path gets the same answer as a plain name that does not exist, with the text repeated as
    // it was sent, so the reply says nothing about what may lie outside the templates.
    for (const char *n : {"NOEXISTE.QR2", "../DEFAULT.QR2", "/etc/passwd"}) {
        RestRequest r;
        nombre(n)(r);
        const AppserverTestReply falta = usuario->post(ServerModule::ReporteadorDD, "GetPlantilla", r);
        EXPECT_TRUE(falta.error());
        EXPECT_EQ(falta.message(),
                  QStringLiteral("La Plantilla \"%1\" no Existe en el servidor").arg(QString::fromLatin1(n)));
    }
}

} // namespace cardo

namespace cardo {

// The choosers' list: the reports of one entity and kind, the confidential ones only for a
// session that may see confidential data (right 268) and asks for them.
TEST_F(ReporteadorDDModuleTest, theChoosersListShowsConfidentialReportsOnlyWithRight268)
{
    auto admin = this->admin();
    auto usuario = this->usuario();
    // Captures by value because the callback is used after this function has returned, when its
    // parameters no longer exist.
    const auto escoge = [](int entidad, int tipo, bool confidencial) {
        return [=](RestRequest &r) {
            r.addInteger(QLatin1String("Entidad"), entidad);
            r.addInteger(QLatin1String("Tipo"), tipo);
            r.addBoolean(QLatin1String("lverConfidencial"), confidencial);
        };
    };
    // carga records a failure if the call is refused, so the empty string expected for entity 33
    // stands for a good reply without rows.
    const auto nombres = [&](AppserverModuleClient &c, const OleVariant &empresa, int entidad, int tipo,
                             bool confidencial) {
        ClientDataSet ds;
        carga(ds, llama(c, "GetEscogeReporte", empresa, escoge(entidad, tipo, confidencial)));
        return columna(ds, "RE_NOMBRE");
    };
    // The two lists differ in one report, Carta de ingresos, the confidential one. Whether it
    // appears is what tells the cases for entity 10 and kind 1 apart.
    const QString publicas = QString::fromUtf8("Constancia de antigüedad,Constancia de empleo");
    const QString todas =
        QString::fromUtf8("Carta de ingresos,Constancia de antigüedad,Constancia de empleo");
    EXPECT_EQ(nombres(*admin, demoAdmin(), 10, 1, true), todas);
    EXPECT_EQ(nombres(*admin, demoAdmin(), 10, 1, false), publicas) << "not asked for";
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 1, true), publicas) << "asked for without the right";
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 2, true),
              QString::fromUtf8("Etiqueta de expediente,Gafete de identificación"));
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 89, 5, true),
              QString::fromUtf8("Recibo de nómina (carta),Recibo de nómina (media)"));
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 33, 1, true), QString()) << "an entity without reports";

    // The right is given to the group while the user's session is open, and the next call already
    // sees it: the request that returned publicas above now returns todas. The checks without the
    // right therefore have to come before this line.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 268, DerechoConsulta);
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 1, true), todas);
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 89, 0, false),
              QString::fromUtf8("Listado de nómina,Resumen de percepciones"));

    // The rows carry what printing a form needs: the template and the entity's table.
    ClientDataSet formas;
    carga(formas, llama(*usuario, "GetEscogeReporte", demoUsuario(), escoge(10, 1, false)));
    // The fields are read from the row under the cursor, so the test stops here if report 1 is not
    // in the list.
    ASSERT_TRUE(formas.locate(QStringLiteral("RE_CODIGO"), 1));
    EXPECT_EQ(formas.field(QStringLiteral("RE_REPORTE")).asString(), QStringLiteral("CONSTANCIA.QR2"));
    EXPECT_EQ(formas.field(QStringLiteral("RE_TABLA")).asString(), QStringLiteral("COLABORA"));
    EXPECT_EQ(formas.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    EXPECT_FALSE(formas.field(QStringLiteral("RE_FECHA")).isNull());
}

} // namespace cardo

namespace cardo {

// An employee's photo and document come by the employee's number and kind, only to a group with
// their rights; the templates folder is the company's setting.
TEST_F(ReporteadorDDModuleTest, photosAndDocumentsComeByKeyWithTheirRights)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // The photo starts with bytes that are not valid UTF-8, so a blob that went through text on
    // its way would not come back equal. The space after \xD8 also ends the escape in the literal.
    sqlExec(demo, QStringLiteral("INSERT INTO IMAGEN (CB_CODIGO, IM_TIPO, IM_BLOB) VALUES (1, 'FOTO', ?)"),
            {QByteArray("\xFF\xD8 jpeg")});
    // MIN over no rows is NULL, which toInt turns into 0; the assertion below then stops the test,
    // since the document cases need an employee who has a contract.
    const int conDocumento =
        sqlScalar(demo, QStringLiteral("SELECT MIN(CB_CODIGO) FROM DOCUMENTO WHERE DO_TIPO = 'CONTRATO'"))
            .toInt();
    ASSERT_GT(conDocumento, 0);
    auto usuario = this->usuario();
    const auto pide = [&](const char *operacion, int empleado, const char *tipo) {
        return llama(*usuario, operacion, demoUsuario(), [&](RestRequest &r) {
            r.addInteger(QLatin1String("Empleado"), empleado);
            r.addText(QLatin1String("Tipo"), QString::fromLatin1(tipo));
            // Extension is an output that GetDocumento must fill in, and GetFoto has no such
            // parameter. The value sent is a path on purpose: the cases expect TXT or an empty
            // text in its place, so what the client sent must not come back.
            if (QLatin1String(operacion) == QLatin1String("GetDocumento")) {
                r.addText(QLatin1String("Extension"), QStringLiteral("../../etc"));
            }
        });
    };
    // Both rights are granted before the cases and withdrawn after them, so the same requests are
    // seen to work and then to be refused.
    for (const int derecho : {ArchivosEmpleadoDD::kDerechoImagenes, ArchivosEmpleadoDD::kDerechoDocumentos}) {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
    }
    // A null extension marks the GetFoto cases, whose result is the rows themselves; for
    // GetDocumento even an expected empty extension is a non-null pointer. The contract's bytes
    // are read from the database, so the case does not depend on what the demo's document says.
    // "../FOTO" is compared as a kind like any other and simply matches no row.
    const struct
    {
        const char *operacion;
        int empleado;
        const char *tipo;
        const char *campo;
        QByteArray bytes; // empty: no row
        const char *extension;
    } cases[] = {
        {"GetFoto", 1, "FOTO", "CampoBlob", QByteArray("\xFF\xD8 jpeg"), nullptr},
        {"GetFoto", 2, "FOTO", "CampoBlob", {}, nullptr},
        {"GetFoto", 1, "../FOTO", "CampoBlob", {}, nullptr},
        {"GetDocumento", conDocumento, "CONTRATO", "DO_BLOB",
         sqlScalar(
             demo,
             QStringLiteral("SELECT DO_BLOB FROM DOCUMENTO WHERE CB_CODIGO = ? AND DO_TIPO = 'CONTRATO'"),
             {conDocumento})
             .toByteArray(),
         "TXT"},
        {"GetDocumento", conDocumento, "CREDENCIAL", "DO_BLOB", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.operacion) + " " + c.tipo);
        const AppserverTestReply reply = pide(c.operacion, c.empleado, c.tipo);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        // With an extension to check, the reply holds two outputs and the rows are under Result;
        // otherwise carga can take the result as a whole.
        if (c.extension != nullptr) {
            ds.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
            EXPECT_EQ(reply.result().value(QStringLiteral("Extension")).toString(),
                      QLatin1String(c.extension));
        } else {
            carga(ds, reply);
        }
        // The column must exist even when there are no rows: something not found is an empty data
        // set with its structure, not an error.
        ASSERT_NE(ds.findField(QLatin1String(c.campo)), nullptr);
        EXPECT_EQ(ds.recordCount(), c.bytes.isEmpty() ? 0 : 1);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(ds.field(QLatin1String(c.campo)).asBytes(), c.bytes);
        }
    }
    // Without the rights, neither is read.
    for (const int derecho : {ArchivosEmpleadoDD::kDerechoImagenes, ArchivosEmpleadoDD::kDerechoDocumentos}) {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 0);
    }
    // Both calls repeat cases that succeeded above for an employee with a stored photo or
    // document, so what changed is the right and not the data.
    EXPECT_TRUE(pide("GetFoto", 1, "FOTO").error());
    EXPECT_TRUE(pide("GetDocumento", conDocumento, "CONTRATO").error());

    // Returns a value, so it checks with EXPECT_FALSE: an ASSERT would not compile in a lambda
    // that returns a QString.
    const auto carpeta = [&] {
        const AppserverTestReply reply = llama(*usuario, "DirectorioPlantillas", demoUsuario());
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return reply.result().value(QStringLiteral("Result")).toString();
    };
    // Without the setting, code 61, the answer is an empty text and not an error. Deleting it also
    // leaves the code free for the insert that follows.
    sqlExec(demo, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 61"));
    EXPECT_EQ(carpeta(), QString());
    sqlExec(demo,
            QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (61, '/srv/plantillas/ ')"));
    // The space stored after the folder is trimmed, while the final slash stays.
    EXPECT_EQ(carpeta(), QStringLiteral("/srv/plantillas/"));
}

} // namespace cardo

namespace cardo {

// The general lookup reads an entity's codes with the session's rights on it, never more than its
// key and description.
TEST_F(ReporteadorDDModuleTest, theGeneralLookupReadsTheCodesOfAnEntityTheGroupMayConsult)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    auto admin = this->admin();
    auto usuario = this->usuario();
    // sDatosLookup goes in as "X,Y,Z" so that a server that just returned the parameter would be
    // noticed: the reply must hold the entity's own data.
    const auto tabla = [&](AppserverModuleClient &c, const OleVariant &empresa, int entidad) {
        return llama(c, "GetTablaGenerica", empresa, [entidad](RestRequest &r) {
            r.addInteger(QLatin1String("Entidad"), entidad);
            r.addText(QLatin1String("sDatosLookup"), QStringLiteral("X,Y,Z"));
        });
    };
    // The text that comes back has three parts, for example "Puestos,PU_DESCRIP,PU_CODIGO": the
    // title, the description field and the key field. In the rows the order is the other way
    // round, with the key as the first column.
    const struct
    {
        AppserverModuleClient *client;
        OleVariant empresa;
        int entidad;
        const char *lookup;
        const char *llave;
    } cases[] = {
        {usuario.get(), demoUsuario(), 59, "Puestos,PU_DESCRIP,PU_CODIGO", "PU_CODIGO"},
        {admin.get(), demoAdmin(), 2, "Municipios,TB_ELEMENT,TB_CODIGO", "TB_CODIGO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entidad);
        const AppserverTestReply reply = tabla(*c.client, c.empresa, c.entidad);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        const QString lookup = reply.result().value(QStringLiteral("sDatosLookup")).toString();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        EXPECT_EQ(lookup, QString::fromUtf8(c.lookup));
        EXPECT_EQ(ds.fieldCount(), 2);
        EXPECT_EQ(ds.fieldAt(0).fieldName(), QLatin1String(c.llave));
        // The table's name is taken from the dictionary and put into the next statement as text,
        // because SQL placeholders can stand for values but not for a table. The count over the
        // whole table then shows that the lookup leaves out no row.
        const QString tablaEntidad =
            sqlScalar(demo, QStringLiteral("SELECT EN_TABLA FROM R_ENTIDAD WHERE EN_CODIGO = ?"), {c.entidad})
                .toString();
        EXPECT_EQ(ds.recordCount(),
                  sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablaEntidad)).toInt());
    }
    // Three separate reasons, each with its own message: the user's group has no right to consult
    // entity 50, entity 90 is confidential, and 999 is in no dictionary, which stops the
    // administrator too.
    const struct
    {
        AppserverModuleClient *client;
        OleVariant empresa;
        int entidad;
        const char *mensaje;
    } refused[] = {
        {usuario.get(), demoUsuario(), 50, "derecho de consulta"},
        {usuario.get(), demoUsuario(), 90, "confidencial"},
        {admin.get(), demoAdmin(), 999, "no está en el diccionario"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.entidad);
        const AppserverTestReply reply = tabla(*c.client, c.empresa, c.entidad);
        ASSERT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(c.mensaje))) << reply.message().toStdString();
    }
}

// A formula is tested as a report column would read it: its value on the entity's first row, or
// the reason it fails; the rights come from the session, whatever the parameters say.
TEST_F(ReporteadorDDModuleTest, aFormulaIsTestedWithTheRightsOfTheSession)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    auto admin = this->admin();
    auto usuario = this->usuario();
    // One of the cases carries a DELETE on this table, so the number of rows is kept to compare at
    // the end.
    const qint64 puestos = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PUESTO")).toLongLong();
    // The expected description is read from the table and not written here, so the cases do not
    // depend on the names of the demo's positions.
    const QString primero =
        sqlScalar(demo, QStringLiteral("SELECT PU_DESCRIP FROM PUESTO LIMIT 1")).toString();
    // A field is accepted with or without its table and in lower case, and doubled quotes inside a
    // literal become single ones: 'Hola ''mundo''' gives Hola 'mundo'. The constant 1 is refused
    // on entity 50 although it reads no field, so the right on the entity is needed whatever the
    // formula says. The @UPPER formula is refused to the user and gives the administrator the
    // description in capitals, but a second statement after an @ is refused to the administrator
    // as well.
    const struct
    {
        AppserverModuleClient *client;
        OleVariant empresa;
        int entidad;
        const char *formula;
        bool valida;
        QString texto; // the value, or part of the reason
    } cases[] = {
        {usuario.get(), demoUsuario(), 59, "PUESTO.PU_DESCRIP", true, primero},
        {usuario.get(), demoUsuario(), 59, "pu_descrip", true, primero},
        {usuario.get(), demoUsuario(), 59, "'Hola ''mundo'''", true, QStringLiteral("Hola 'mundo'")},
        {usuario.get(), demoUsuario(), 59, "XX_NADA + 1", false, QStringLiteral("no se puede evaluar")},
        {usuario.get(), demoUsuario(), 50, "NOMINA.NO_NETO", false, QStringLiteral("derecho de consulta")},
        {usuario.get(), demoUsuario(), 50, "1", false, QStringLiteral("derecho de consulta")},
        {usuario.get(), demoUsuario(), 59, "@UPPER(PU_DESCRIP)", false, QStringLiteral("(133)")},
        {usuario.get(), demoUsuario(), 90, "PC_FOLIO", false, QStringLiteral("confidencial")},
        {admin.get(), demoAdmin(), 59, "@UPPER(PU_DESCRIP)", true, primero.toUpper()},
        {admin.get(), demoAdmin(), 59, "@1; DELETE FROM PUESTO", false, QStringLiteral("PruebaFormula")},
        {admin.get(), demoAdmin(), 999, "1", false, QStringLiteral("no está en el diccionario")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const AppserverTestReply reply = llama(*c.client, "PruebaFormula", c.empresa, [&c](RestRequest &r) {
            VelaParams parametros;
            // Every case claims confidential access in its parameters. The user's refusal on
            // entity 90 shows that the claim carries no weight.
            parametros.addBoolean(QStringLiteral("VerConfidencial"), true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), parametros.varValues());
            r.addText(QLatin1String("Formula"), QString::fromUtf8(c.formula));
            r.addInteger(QLatin1String("Entidad"), c.entidad);
            oleVariantToJson(r.addMember(QLatin1String("ParamsRep")), OleVariant());
        });
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // As in SQLValido, the default is the opposite of what is expected, so a missing Result
        // cannot pass.
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toBool(!c.valida), c.valida);
        // Formula works in both directions: it takes the text to test and brings back its value,
        // or the reason it failed. A value is compared whole, a reason just by the part that
        // identifies it.
        const QString texto = reply.result().value(QStringLiteral("Formula")).toString();
        if (c.valida) {
            EXPECT_EQ(texto, c.texto);
        } else {
            EXPECT_TRUE(texto.contains(c.texto)) << texto.toStdString();
        }
    }
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PUESTO")).toLongLong(), puestos);
}

// The formula builder's lists: the functions the stand-in's formulas take, and the global
// variables with the descriptions the company gave them, never their values.
TEST_F(ReporteadorDDModuleTest, theFormulaBuilderListsItsFunctionsAndTheGlobalVariables)
{
    auto usuario = this->usuario();
    ClientDataSet funciones;
    carga(funciones, llama(*usuario, "GetListaFunciones", demoUsuario()));
    // Checks three neighbours in the list and their order, so functions may be added elsewhere
    // without touching the test.
    EXPECT_TRUE(columna(funciones, "DI_NOMBRE").contains(QStringLiteral("SUBSTR,TRIM,UPPER")));
    // Goes over every function because a single name over 10 characters or title over 30 would not
    // show in the check above. It starts with first() since columna left the cursor at the end.
    for (funciones.first(); !funciones.eof(); funciones.next()) {
        EXPECT_LE(funciones.field(QStringLiteral("DI_NOMBRE")).asString().size(), 10);
        EXPECT_LE(funciones.field(QStringLiteral("DI_TITULO")).asString().size(), 30);
    }

    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // GD_CODIGO is a place in the list of variables, not a GL_CODIGO. Place 1 is variable 47 and
    // place 12 is 87, counting along the codes expected below, and GD_RENGLON is one less than the
    // place.
    sqlExec(demo, QStringLiteral("INSERT INTO GLOBAL_DESCRIP (GD_RENGLON, GD_CODIGO, GD_DESCRIP) VALUES "
                                 "(0, 1, 'Bono anual'), (11, 12, 'Leyenda del recibo')"));
    // Gives variable 47 a value, so that the missing GL_FORMULA column at the end means the value
    // was withheld and not that there was none.
    sqlExec(demo, QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (47, '1234.5')"));
    ClientDataSet globales;
    carga(globales, llama(*usuario, "GetListaGlobal", demoUsuario()));
    EXPECT_EQ(columna(globales, "GL_CODIGO"), QStringLiteral("47,48,49,56,57,58,59,60,84,85,86,87,88"));
    EXPECT_EQ(columna(globales, "GL_TIPO"), QStringLiteral("1,1,1,1,1,1,1,1,1,1,4,4,4"));
    ASSERT_TRUE(globales.locate(QStringLiteral("GL_CODIGO"), 47));
    EXPECT_EQ(globales.field(QStringLiteral("GL_DESCRIP")).asString(), QStringLiteral("Bono anual"));
    ASSERT_TRUE(globales.locate(QStringLiteral("GL_CODIGO"), 48));
    // Place 2 was given no description, so variable 48 falls back to a generic name with its
    // number.
    EXPECT_EQ(globales.field(QStringLiteral("GL_DESCRIP")).asString(), QString::fromUtf8("Número global #2"));
    ASSERT_TRUE(globales.locate(QStringLiteral("GL_CODIGO"), 87));
    EXPECT_EQ(globales.field(QStringLiteral("GL_DESCRIP")).asString(), QStringLiteral("Leyenda del recibo"));
    EXPECT_EQ(globales.findField(QStringLiteral("GL_FORMULA")), nullptr);
}

} // namespace cardo

namespace cardo {

// A company database made before the dictionary's tables took the client's entity numbers: the
// update moves every row that names them, keeps what it may not move and loses nothing.
TEST(NumeracionEntidadesTest, anOlderDatabaseIsRenumberedWithoutLosingARow)
{
    testing::TempDir dir;
    ServerStorage storage(dir.path(), [] { return qint64(1'700'000'000'000); });
    storage.open();
    // The scripts are listed from the resources and sorted by name; as the names begin with year,
    // month and day, that is also their order in time.
    QStringList scripts = QDir(QStringLiteral(":/appserver/schema/empresa")).entryList(QDir::Files);
    scripts.sort();
    // The position of the renumbering script equals the number of scripts before it, which is how
    // many the old database is to have. indexOf gives -1 if the script is renamed or gone, and the
    // assertion catches that.
    const int antes =
        int(scripts.indexOf(QStringLiteral("2026-12-29_0100_reporteadordd_numeracion_entidades.sql")));
    ASSERT_GT(antes, 0);
    // Creates the company with just the first antes scripts, so its tables are as they were right
    // before the renumbering. The rows below have to go in now, while the old numbers are still in
    // use.
    storage.creaEmpresa(QStringLiteral("VIEJA"), QStringLiteral("Vieja"), antes);
    const QSqlDatabase base = storage.empresa(QStringLiteral("VIEJA"));
    const auto ejecuta = [&](const char *sql) { sqlExec(base, QString::fromUtf8(sql)); };
    // The dictionary as the demo wrote it then; position 59 is taken by a table of the user's own.
    ejecuta("INSERT INTO R_ENTIDAD (EN_CODIGO, EN_TABLA, EN_TITULO, RC_CODIGO) VALUES (10, 'COLABORA', "
            "'Empleados', 1), (11, 'PERIODO', 'Periodos', 2), (12, 'NOMINA', 'Nómina', 2), (13, 'KARDEX', "
            "'Kardex', 1), (14, 'PUESTO', 'Puestos', 1), (15, 'NIVEL1', 'Departamentos', 1), (59, 'MITABLA', "
            "'Tabla propia', 1)");
    // Entities are named twice here, as the owner of the field and in AT_ENTIDAD as the one it
    // refers to, and both must follow the change. PE_YEAR goes from 12 and 11 to 50 and 54, while
    // CB_NIVEL1 stays in 10 but its reference goes from 15 to 41.
    ejecuta("INSERT INTO R_ATRIBUTO (EN_CODIGO, AT_CAMPO, AT_TITULO, AT_ENTIDAD) VALUES (12, 'PE_YEAR', "
            "'Año', 11), "
            "(13, 'CB_FECHA', 'Fecha', NULL), (14, 'PU_CODIGO', 'Código', NULL), (10, 'CB_NIVEL1', 'Depto.', "
            "15)");
    ejecuta("INSERT INTO R_RELACION (EN_CODIGO, RL_ENTIDAD, RL_CAMPOS, RL_INNER) VALUES (12, 11, 'PE_YEAR', "
            "'S'), "
            "(13, 10, 'CB_CODIGO', 'S')");
    // Written without a kind or a table of its own, as a default was before those columns counted;
    // what the update fills in is checked further down.
    ejecuta("INSERT INTO R_DEFAULT (EN_CODIGO, RD_ORDEN, AT_CAMPO) VALUES (13, 1, 'CB_FECHA')");
    ejecuta("INSERT INTO R_MOD_ENT (MO_CODIGO, EN_CODIGO) VALUES (2, 12), (1, 14)");
    ejecuta("INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) VALUES (2, 11, 1), (2, 15, 1)");
    ejecuta("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TIPO, RE_ENTIDAD) VALUES (1, 'Póliza', 3, 12), "
            "(2, 'Movimiento', 1, 13)");
    // The entity number is in CR_TABLA and CR_CLASIFI, whereas CR_FORMULA names its table by text.
    // The update must change the first two and leave the third alone.
    ejecuta(
        "INSERT INTO CAMPOREP (RE_CODIGO, CR_TIPO, CR_POSICIO, CR_SUBPOS, CR_TABLA, CR_CLASIFI, CR_FORMULA) "
        "VALUES (1, 0, 0, -1, 12, 12, 'NOMINA.NO_NETO'), (2, 5, 0, -1, 13, 13, 'KARDEX.CB_TIPO')");

    // Runs the scripts still pending, the renumbering and those after it. The moves expected are
    // 11 to 54, 12 to 50, 13 to 33 and 15 to 41; 10 keeps its number, and 14 cannot go to 59
    // because MITABLA is there.
    storage.actualizaEmpresa(QStringLiteral("VIEJA"));
    // The rows of the entities from 10 to 88: those the renumbering moves and where they go (the
    // later scripts' own entities, such as the payroll-period balance at 89, stand above).
    const auto lista = [&](const char *sql) {
        // Joins values with spaces and rows with bars. A NULL becomes an empty text, which is why
        // an expected row such as "14 PU_CODIGO " ends in a space.
        QStringList filas;
        QSqlQuery q = sqlExec(base, QString::fromUtf8(sql));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                valores.append(q.value(i).toString());
            }
            filas.append(valores.join(QLatin1Char(' ')));
        }
        return filas.join(QLatin1Char('|'));
    };
    EXPECT_EQ(
        lista(
            "SELECT EN_CODIGO, EN_TABLA FROM R_ENTIDAD WHERE EN_CODIGO BETWEEN 10 AND 88 ORDER BY EN_CODIGO"),
        QStringLiteral("10 COLABORA|14 PUESTO|33 KARDEX|41 NIVEL1|50 NOMINA|54 PERIODO|59 MITABLA"))
        << "the positions stay where their number is taken";
    // The fields written above (later scripts add fields of their own to the moved entities).
    EXPECT_EQ(lista("SELECT EN_CODIGO, AT_CAMPO, AT_ENTIDAD FROM R_ATRIBUTO WHERE EN_CODIGO BETWEEN 10 AND "
                    "88 AND AT_TITULO IN ('Año', 'Fecha', 'Código', 'Depto.') ORDER BY EN_CODIGO, "
                    "AT_CAMPO"),
              QStringLiteral("10 CB_NIVEL1 41|14 PU_CODIGO |33 CB_FECHA |50 PE_YEAR 54"));
    // The two ends of a relation move independently: 12 to 11 becomes 50 to 54, while 13 to 10
    // becomes 33 to 10 because the employees keep their number.
    EXPECT_EQ(lista("SELECT EN_CODIGO, RL_ENTIDAD FROM R_RELACION WHERE EN_CODIGO BETWEEN 10 AND 88 ORDER BY "
                    "EN_CODIGO"),
              QStringLiteral("33 10|50 54"));
    EXPECT_EQ(lista("SELECT EN_CODIGO, AT_CAMPO FROM R_DEFAULT WHERE EN_CODIGO BETWEEN 10 AND 88"),
              QStringLiteral("33 CB_FECHA"));
    // Looks for the field without limiting the entity, so it would also show a second copy left
    // under the old number. The order 1 is kept, and the update supplies kind 2 and table 33.
    EXPECT_EQ(
        lista("SELECT EN_CODIGO, TIPO, RD_ORDEN, RD_ENTIDAD FROM R_DEFAULT WHERE AT_CAMPO = 'CB_FECHA'"),
        QStringLiteral("33 2 1 33"))
        << "a default kept from before the kinds is a column of its own table";
    // The payroll follows to 50 in module 2, while the positions stay at 14 in module 1 just as
    // their entity did.
    EXPECT_EQ(lista("SELECT MO_CODIGO, EN_CODIGO FROM R_MOD_ENT WHERE EN_CODIGO BETWEEN 10 AND 88 ORDER BY "
                    "MO_CODIGO"),
              QStringLiteral("1 14|2 50"));
    // A right left under an old number would no longer apply to its entity. The rows for 11 and 15
    // are now 54 and 41, and sorting by the new number reverses them.
    EXPECT_EQ(lista("SELECT EN_CODIGO FROM R_ACC_ENT WHERE EN_CODIGO BETWEEN 10 AND 88 ORDER BY EN_CODIGO"),
              QStringLiteral("41|54"));
    EXPECT_EQ(lista("SELECT RE_CODIGO, RE_ENTIDAD FROM REPORTE ORDER BY RE_CODIGO"),
              QStringLiteral("1 50|2 33"));
    // Both number columns have moved with their report, from 12 to 50 and from 13 to 33, and the
    // formulas read as they were written.
    EXPECT_EQ(lista("SELECT RE_CODIGO, CR_TABLA, CR_CLASIFI, CR_FORMULA FROM CAMPOREP ORDER BY RE_CODIGO"),
              QStringLiteral("1 50 50 NOMINA.NO_NETO|2 33 33 KARDEX.CB_TIPO"));
    // The four numbers that were vacated must have no entity left. 14 is not among them, since the
    // positions had to stay there.
    EXPECT_FALSE(
        sqlScalar(base, QStringLiteral("SELECT 1 FROM R_ENTIDAD WHERE EN_CODIGO IN (11, 12, 13, 15)"))
            .isValid());
}

} // namespace cardo
