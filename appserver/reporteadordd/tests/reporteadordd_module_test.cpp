#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The report data dictionary through HTTP, over the dictionary that every company starts with.
class ReporteadorDDModuleTest : public AppserverModuleTest
{
protected:
    using Miembros = std::function<void(RestRequest &)>;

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

    static void carga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The values of one column of every row, joined with commas.
    static QString columna(ClientDataSet &ds, const char *campo)
    {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next()) {
            values.append(ds.field(QLatin1String(campo)).asString());
        }
        return values.join(QLatin1Char(','));
    }

    static Miembros entero(const char *nombre, int valor)
    {
        return [nombre, valor](RestRequest &r) { r.addInteger(QLatin1String(nombre), valor); };
    }

    static Miembros diccionario(bool confidencial, const QString &filtro)
    {
        return [confidencial, filtro](RestRequest &r) {
            r.addBoolean(QLatin1String("lverConfidencial"), confidencial);
            r.addText(QLatin1String("Filtro"), filtro);
        };
    }
};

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
         "TPRESTA,TAHORRO,UMA,NUMERICA,PERIODO,NOMINA,DECLARA,V_EMP_TIMB,RPATRON,MOVIMIEN,INCAPACI"},
        // The main table's fields, then those of the tables related to it (1).
        {"CamposPorTabla", entero("Entidad", 2), "AT_CAMPO",
         "TB_CODIGO,TB_ELEMENT,TB_ENTIDAD,TB_CODIGO,TB_ELEMENT,TB_CURP"},
        {"GetRelaciones", entero("Entidad", 2), "RL_CAMPOS", "TB_ENTIDAD"},
        {"GetDatosDefault", entero("Entidad", 8), "AT_CAMPO", "UM_FEC_INI,UM_VALOR"},
        {"GetListasFijas", {}, "LV_NOMBRE", "Sí / No,Status de proceso,Tipo de estudios,Sexo"},
        {"CamposPorTabla", entero("Entidad", 90), "AT_CAMPO", "PC_FOLIO,PC_PROCESO,US_CODIGO,PC_STATUS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        ClientDataSet ds;
        carga(ds, llama(*admin, c.operation, demoAdmin(), c.miembros));
        EXPECT_EQ(columna(ds, c.campo), QString::fromUtf8(c.valores));
    }
    ClientDataSet valores;
    carga(valores, llama(*admin, "GetListasFijasValores", demoAdmin()));
    EXPECT_EQ(valores.recordCount(), 14);
    ClientDataSet porModulo;
    carga(porModulo, llama(*admin, "EntidadesPorModulo", demoAdmin()));
    EXPECT_EQ(porModulo.recordCount(), 18);

    // The dictionary, filtered with the client's condition, with the names of the entities.
    ClientDataSet dic;
    carga(dic,
          llama(*admin, "GetDiccionario", demoAdmin(), diccionario(true, QStringLiteral("EN_CODIGO = 8"))));
    EXPECT_EQ(columna(dic, "AT_CAMPO"), QStringLiteral("UM_FEC_INI,UM_VALOR,UM_FDESC"));
    EXPECT_EQ(columna(dic, "EN_TABLA"), QStringLiteral("UMA,UMA,UMA"));
    const AppserverTestReply malo = llama(*admin, "GetDiccionario", demoAdmin(),
                                          diccionario(true, QStringLiteral("1=1; DROP TABLE R_ENTIDAD")));
    EXPECT_TRUE(malo.error());
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT COUNT(*) FROM R_ENTIDAD"))
                  .toInt(),
              21);
}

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
        {admin.get(), demoAdmin(), true, 21, 4},
        {admin.get(), demoAdmin(), false, 20, 0},
        {usuario.get(), demoUsuario(), true, 20, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pide);
        ClientDataSet dic;
        carga(dic, llama(*c.client, "GetDiccionario", c.empresa,
                         diccionario(c.pide, QStringLiteral("EN_CODIGO = 90"))));
        EXPECT_EQ(dic.recordCount(), c.campos);
        ClientDataSet entidades;
        carga(entidades, llama(*c.client, "GetEntidades", c.empresa));
        EXPECT_EQ(entidades.recordCount(), c.pide ? c.entidades : 21);
    }
    ClientDataSet campos;
    carga(campos, llama(*usuario, "CamposPorTabla", demoUsuario(), entero("Entidad", 90)));
    EXPECT_EQ(columna(campos, "AT_CAMPO"), QStringLiteral("PC_FOLIO,PC_PROCESO,US_CODIGO"));
}

TEST_F(ReporteadorDDModuleTest, savesFieldsAndTheRightsOfAGroup)
{
    auto admin = this->admin();
    ClientDataSet dic;
    carga(dic,
          llama(*admin, "GetDiccionario", demoAdmin(), diccionario(true, QStringLiteral("EN_CODIGO = 5"))));
    ASSERT_TRUE(dic.locate(QStringLiteral("AT_CAMPO"), QStringLiteral("TB_NUMERO")));
    dic.edit();
    dic.field(QStringLiteral("AT_TITULO")).setAsString(QStringLiteral("Clave SPEI"));
    dic.post();
    const AppserverTestReply grabada = llama(*admin, "GrabaDiccion", demoAdmin(), [&](RestRequest &r) {
        oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(dic.delta()), true);
        r.addInteger(QLatin1String("ErrorCount"), 0);
    });
    ASSERT_FALSE(grabada.error()) << grabada.body.constData();
    EXPECT_EQ(grabada.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    EXPECT_EQ(
        sqlScalar(
            server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("SELECT AT_TITULO FROM R_ATRIBUTO WHERE EN_CODIGO = 5 AND AT_CAMPO = 'TB_NUMERO'"))
            .toString(),
        QStringLiteral("Clave SPEI"));

    // The rights of group 2 on entities: written, read back, and only for the group named.
    ClientDataSet derechos;
    carga(derechos, llama(*admin, "GetDerechosEntidades", demoAdmin(), entero("Grupo", 2)));
    EXPECT_EQ(derechos.recordCount(), 4) << "the demo's rights on the employees' entities";
    derechos.append();
    derechos.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    derechos.field(QStringLiteral("EN_CODIGO")).setAsInteger(8);
    derechos.field(QStringLiteral("RA_DERECHO")).setAsInteger(3);
    derechos.post();
    const auto grabaDerechos = [&](int grupo, const QByteArray &delta) {
        return llama(*admin, "GrabaAccesosEntidad", demoAdmin(), [&](RestRequest &r) {
            r.addInteger(QLatin1String("Grupo"), grupo);
            oleVariantToJson(r.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(delta), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    };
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
    administradores.field(QStringLiteral("RA_DERECHO")).setAsInteger(0);
    administradores.post();
    const AppserverTestReply grupoUno = grabaDerechos(1, administradores.delta());
    EXPECT_TRUE(grupoUno.error());
    EXPECT_TRUE(grupoUno.message().contains(QStringLiteral("El Grupo 1 Tiene Todos Los Derechos")))
        << grupoUno.message().toStdString();
    EXPECT_FALSE(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                           QStringLiteral("SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 1"))
                     .isValid());
    const AppserverTestReply bien = grabaDerechos(2, derechos.delta());
    ASSERT_FALSE(bien.error()) << bien.body.constData();
    ClientDataSet leidos;
    carga(leidos, llama(*admin, "GetDerechosEntidades", demoAdmin(), entero("Grupo", 2)));
    EXPECT_EQ(columna(leidos, "EN_TITULO"),
              QString::fromUtf8("Departamentos,Empleados,Periodos de nómina,Puestos,Valores de la UMA"));

    // A user of the limited group neither reads nor writes rights.
    auto usuario = this->usuario();
    EXPECT_TRUE(llama(*usuario, "GetDerechosEntidades", demoUsuario(), entero("Grupo", 2)).error());
    EXPECT_TRUE(llama(*usuario, "GetDerechosClasifi", demoUsuario(), entero("Grupo", 3)).error());
    // Its own group's rights on classifications it reads (the report explorer shows what they
    // allow).
    ClientDataSet propios;
    carga(propios, llama(*usuario, "GetDerechosClasifi", demoUsuario(), entero("Grupo", 2)));
    EXPECT_EQ(columna(propios, "RA_DERECHO"), QStringLiteral("31,17")) << "employees first, by their order";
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
    const qint64 procesos = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                      QStringLiteral("SELECT COUNT(*) FROM PROCESO"))
                                .toLongLong();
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
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toBool(!c.valido), c.valido);
        const QString explicacion = reply.result().value(QStringLiteral("MsgError")).toString();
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
    const auto nombre = [](const char *n) {
        return [n](RestRequest &r) { r.addText(QLatin1String("Nombre"), QString::fromLatin1(n)); };
    };
    RestRequest pedido;
    nombre("constancia.qr2")(pedido);
    // Before any call with the company record the session has no company.
    const AppserverTestReply sinEmpresa = usuario->post(ServerModule::ReporteadorDD, "GetPlantilla", pedido);
    EXPECT_EQ(sinEmpresa.message(), QStringLiteral("No hay una empresa activa"));
    ASSERT_FALSE(llama(*usuario, "GetEntidades", demoUsuario()).error());
    const AppserverTestReply forma = usuario->post(ServerModule::ReporteadorDD, "GetPlantilla", pedido);
    ASSERT_FALSE(forma.error()) << forma.body.constData();
    EXPECT_TRUE(jsonToOleVariant(forma.result()).toByteArray().contains("cardo-plantilla"));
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
    const auto escoge = [](int entidad, int tipo, bool confidencial) {
        return [=](RestRequest &r) {
            r.addInteger(QLatin1String("Entidad"), entidad);
            r.addInteger(QLatin1String("Tipo"), tipo);
            r.addBoolean(QLatin1String("lverConfidencial"), confidencial);
        };
    };
    const auto nombres = [&](AppserverModuleClient &c, const OleVariant &empresa, int entidad, int tipo,
                             bool confidencial) {
        ClientDataSet ds;
        carga(ds, llama(c, "GetEscogeReporte", empresa, escoge(entidad, tipo, confidencial)));
        return columna(ds, "RE_NOMBRE");
    };
    const QString publicas = QString::fromUtf8("Constancia de antigüedad,Constancia de empleo");
    const QString todas =
        QString::fromUtf8("Carta de ingresos,Constancia de antigüedad,Constancia de empleo");
    EXPECT_EQ(nombres(*admin, demoAdmin(), 10, 1, true), todas);
    EXPECT_EQ(nombres(*admin, demoAdmin(), 10, 1, false), publicas) << "not asked for";
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 1, true), publicas) << "asked for without the right";
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 2, true), QString::fromUtf8("Gafete de identificación"));
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 89, 5, true),
              QString::fromUtf8("Recibo de nómina (carta),Recibo de nómina (media)"));
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 33, 1, true), QString()) << "an entity without reports";

    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 268, DerechoConsulta);
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 10, 1, true), todas);
    EXPECT_EQ(nombres(*usuario, demoUsuario(), 89, 0, false),
              QString::fromUtf8("Listado de nómina,Resumen de percepciones"));

    // The rows carry what printing a form needs: the template and the entity's table.
    ClientDataSet formas;
    carga(formas, llama(*usuario, "GetEscogeReporte", demoUsuario(), escoge(10, 1, false)));
    ASSERT_TRUE(formas.locate(QStringLiteral("RE_CODIGO"), 1));
    EXPECT_EQ(formas.field(QStringLiteral("RE_REPORTE")).asString(), QStringLiteral("CONSTANCIA.QR2"));
    EXPECT_EQ(formas.field(QStringLiteral("RE_TABLA")).asString(), QStringLiteral("COLABORA"));
    EXPECT_EQ(formas.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    EXPECT_FALSE(formas.field(QStringLiteral("RE_FECHA")).isNull());
}

} // namespace cardo
