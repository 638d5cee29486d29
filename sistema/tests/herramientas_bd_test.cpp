/*
 * Exercises the database tools of dm end to end: creating, registering, copying and purging
 * databases, testing connections, choosing updates and reading table files. Many calls depend on
 * what earlier ones left, either in the server's catalogue or in the current row of
 * cdsSistBaseDatos, so the order of the steps inside a test matters. Results are checked through a
 * second path where there is one, such as the server's own connection parser or a direct query on
 * the demo database.
 */
#include "appserver/sistema/bases_datos_handlers.h"
#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_data_set.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/dm_sistema_prueba.h"

#include <QFile>

#include <future>

namespace cardo {

// The database tools of the system data module against the stand-in server, as the demo's
// administrator.
class HerramientasBDTest : public DmSistemaAdministradorTest
{
protected:
    // Builds the parameters of a new database with blank user and password. The name fills both
    // NombreBDSQL and BaseDatos, and the code also makes the description: nueva(1, "SEL_DM",
    // "SELDM") gives "Base SELDM".
    static VelaParams nueva(int tipo, const QString &nombre, const QString &codigo)
    {
        VelaParams p;
        p.addString(QStringLiteral("Codigo"), codigo);
        p.addString(QStringLiteral("Descripcion"), QStringLiteral("Base ") + codigo);
        p.addInteger(QStringLiteral("Tipo"), tipo);
        p.addBoolean(QStringLiteral("NuevaBD"), true);
        p.addString(QStringLiteral("NombreBDSQL"), nombre);
        p.addString(QStringLiteral("BaseDatos"), nombre);
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Clave"), QString());
        return p;
    }

    // The catalogue positioned on the entry of the code.
    void enEntrada(const QString &codigo)
    {
        // Refreshed first so that an entry registered earlier in the same test can be found. The
        // function returns void because ASSERT_TRUE needs that; its failure leaves this function,
        // not the test that called it.
        dm->cdsSistBaseDatos().refrescar();
        ASSERT_TRUE(dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), codigo));
    }
};

// The text that the server reads back is the one the wizard meant, whatever the user typed;
// the password never travels in the clear.
TEST(HerramientasBDConexion, buildsATextThatNoTypedValueCanReshape)
{
    // The typed values carry the characters that have a meaning in a connection text: semicolon,
    // equals sign, both quotes and outer blanks. The third case, for instance, must come back as
    // one user name, not as a user "a" plus a Trusted_Connection setting.
    const struct
    {
        const char *usuario;
        const char *clave;
        const char *texto; // nullptr: only the read back is compared
    } casos[] = {
        {"", "", "Provider=SQLOLEDB.1;Data Source=LOCAL;uid=;pwd=;"},
        {"sa", "secreta", nullptr},
        {"a;Trusted_Connection=yes", "x", nullptr},
        {"sa", "x\";uid=otro;pwd=\"", nullptr},
        {" con blancos ", "=;'\"", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        const QString usuario = QString::fromUtf8(c.usuario);
        const QString clave = QString::fromUtf8(c.clave);
        const QString texto = DmSistema::construyeConexion(QStringLiteral("LOCAL"), usuario, clave);
        if (c.texto != nullptr) {
            EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        }
        // Every text contains the empty string, so a blank password is left out. The search is
        // case-sensitive and covers the whole text: for the password "x" no lower-case x may
        // appear anywhere in it.
        if (!clave.isEmpty()) {
            EXPECT_FALSE(texto.contains(clave));
        }
        const auto leida = BasesDatosHandlers::leeConexion(texto);
        // Asserted because the lines below dereference the optional.
        ASSERT_TRUE(leida.has_value()) << texto.toStdString();
        EXPECT_EQ(leida->servidor, QStringLiteral("LOCAL"));
        EXPECT_EQ(leida->usuario, usuario);
        // A blank password is read back blank and isn't deciphered; any other has to be deciphered
        // before it equals the typed one.
        EXPECT_EQ(leida->clave.isEmpty() ? QString() : descifraClave(leida->clave), clave);
    }
}

TEST_F(HerramientasBDTest, runsTheStepsOfANewDatabaseAndRegistersIt)
{
    EXPECT_FALSE(dm->existenEspeciales());
    // One set of parameters serves every step, and registration comes last. The question about
    // LOCAL.SEL_DM is asked before the first step and again after registration, so the change from
    // false to true belongs to this run.
    const VelaParams p = nueva(1, QStringLiteral("SEL_DM"), QStringLiteral("SELDM"));
    EXPECT_FALSE(dm->esBaseDatosAgregada(QStringLiteral("LOCAL.SEL_DM")));
    EXPECT_TRUE(dm->crearBDEmpleados(p));
    EXPECT_TRUE(dm->crearEstructuraBD(p));
    EXPECT_TRUE(dm->creaInicialesTabla(p));
    EXPECT_TRUE(dm->creaDiccionarioTabla(p));
    EXPECT_TRUE(dm->grabaDB_INFO(p.varValues()));
    EXPECT_TRUE(dm->esBaseDatosSeleccion(QStringLiteral("SEL_DM")));
    EXPECT_FALSE(dm->noEsBDSeleccionVisitantes(QStringLiteral("SEL_DM")));
    EXPECT_TRUE(dm->esBaseDatosAgregada(QStringLiteral("LOCAL.SEL_DM")));
    EXPECT_TRUE(dm->existeBD_DBINFO(QStringLiteral("SELDM")));
    // The code leads back to the full name, server and database joined by a dot.
    EXPECT_EQ(dm->getBDFromDB_INFO(QStringLiteral("SELDM")), QStringLiteral("LOCAL.SEL_DM"));
    dm->getBasesDatos(dm->getServer(), QString(), QString());
    EXPECT_TRUE(dm->cdsBasesDatos().locate(QStringLiteral("NAME"), QStringLiteral("SEL_DM")));

    // The same code again: the server's words name the key, which the wizards recognise.
    const VelaParams otra = nueva(1, QStringLiteral("SEL_DM2"), QStringLiteral("SELDM"));
    // The database name is new and only the code repeats, so creation succeeds and the clash
    // appears at registration.
    EXPECT_TRUE(dm->crearBDEmpleados(otra));
    try {
        dm->grabaDB_INFO(otra.varValues());
        ADD_FAILURE() << "registered twice";
    } catch (const Error &error) {
        // Upper-cased first, so the check doesn't depend on how the server writes the words.
        EXPECT_TRUE(error.message().toUpper().contains(QStringLiteral("PRIMARY KEY")));
    }
}

TEST_F(HerramientasBDTest, copiesARegisteredDatabaseAndReadsItsTables)
{
    const QString conexion = DmSistema::construyeConexion(dm->getServer(), QString(), QString());
    const QString carpeta = dm->getPathSQLServer();
    // The quotes are part of the argument. The file name follows carpeta directly, so the path
    // from the server has to end in its own separator.
    const QString respaldo = QStringLiteral("'%1PRUEBA_DM.bak'").arg(carpeta);
    ASSERT_TRUE(dm->backupDB(conexion, QStringLiteral("DEMO"), respaldo, QString()));
    // Index 0 asks for the data file's logical name and 1 for the log's. The restore pairs them
    // with the new .mdf and .ldf files, so the two must differ.
    const QString datos = dm->getLogicalName(conexion, QStringLiteral("DEMO"), 0);
    const QString log = dm->getLogicalName(conexion, QStringLiteral("DEMO"), 1);
    EXPECT_NE(datos, log);
    ASSERT_TRUE(
        dm->restoreDB(conexion, QStringLiteral("PRUEBA_DM"), respaldo, QStringLiteral("'%1'").arg(datos),
                      QStringLiteral("'%1PRUEBA_DM.mdf'").arg(carpeta), QStringLiteral("'%1'").arg(log),
                      QStringLiteral("'%1PRUEBA_DM_log.ldf'").arg(carpeta)));
    // The purges have to run before PRUEBA_DM is registered further down, since a registered
    // database is refused, as DEMO shows.
    EXPECT_TRUE(dm->depurarBitacora(conexion, QStringLiteral("PRUEBA_DM")));
    EXPECT_TRUE(dm->depurarAsistencia(conexion, QStringLiteral("PRUEBA_DM")));
    EXPECT_TRUE(dm->depurarDigitales(conexion, QStringLiteral("PRUEBA_DM")));
    // A registered company's database is never purged.
    EXPECT_FALSE(dm->depurarBitacora(conexion, QStringLiteral("DEMO")));
    EXPECT_TRUE(dm->shrinkDB(conexion, QStringLiteral("PRUEBA_DM")));
    VelaParams registro;
    registro.addString(QStringLiteral("BaseDatos"), QStringLiteral("PRUEBA_DM"));
    registro.addString(QStringLiteral("Ubicacion"), QStringLiteral("PRUEBA_DM"));
    registro.addString(QStringLiteral("Codigo"), QStringLiteral("PRUEBADM"));
    registro.addString(QStringLiteral("Descripcion"), QStringLiteral("Pruebas"));
    registro.addInteger(QStringLiteral("Tipo"), 4);
    EXPECT_TRUE(dm->grabaDB_INFO(registro.varValues()));
    EXPECT_FALSE(dm->getDBSize(QStringLiteral("PRUEBADM"), QStringLiteral("PRUEBA_DM"), true).isEmpty());

    // The calls that follow and name no database work on the current catalogue row, so PRUEBADM
    // must be registered and located first.
    enEntrada(QStringLiteral("PRUEBADM"));
    QStringList tablas{QStringLiteral("vieja")};
    dm->getListaTablas(tablas);
    // Called twice on a list that already had an entry: the list is replaced, not extended, so
    // "vieja" is gone and EMPLEADO appears once.
    dm->getListaTablas(tablas);
    EXPECT_EQ(tablas.count(QStringLiteral("EMPLEADO")), 1);
    EXPECT_FALSE(tablas.contains(QStringLiteral("vieja")));
    const OleVariant empresa = dm->construyeEmpresaBaseDatos();
    // The size comes from the bounds, both inclusive: 0 to 7 would give 7 - 0 + 1 = 8.
    EXPECT_EQ(empresa.highBound() - empresa.lowBound() + 1, 8);
    EXPECT_EQ(empresa.at(0).toString(), QStringLiteral("LOCAL.PRUEBA_DM"));
    const OleVariant importacion = dm->getBaseDatosImportacion();
    EXPECT_EQ(importacion.highBound() - importacion.lowBound() + 1, 6);
    EXPECT_EQ(importacion.at(4).toString(), QStringLiteral("PRUEBADM"));
    dm->getCamposLlaveTabla(QStringLiteral("LOCAL.PRUEBA_DM"), QString(), QString(),
                            QStringLiteral("EMPLEADO"));
    ASSERT_EQ(dm->cdsCamposLlaveTabla().recordCount(), 1);
    ClientDataSet empleados;
    dm->getTablaInfo(QStringLiteral("EMPLEADO"), empleados);
    // PRUEBA_DM was restored from a backup of DEMO, so its employees must number the same as in
    // the demo database.
    EXPECT_EQ(empleados.recordCount(),
              sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt());
}

TEST_F(HerramientasBDTest, testsAnotherUsersConnection)
{
    // Starts with text so that the empty message below proves the successful call cleared it.
    QString mensaje = QStringLiteral("antes");
    EXPECT_TRUE(
        dm->conectarseServer(DmSistema::construyeConexion(QStringLiteral("LOCAL"), QStringLiteral("USUARIO"),
                                                          appserverTestUsuarioClave()),
                             mensaje));
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_FALSE(
        dm->conectarseServer(DmSistema::construyeConexion(QStringLiteral("LOCAL"), QStringLiteral("USUARIO"),
                                                          QStringLiteral("mala")),
                             mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Error de inicio de sesión del usuario 'USUARIO'."));
}

// The update list read and changed through the module: the choices keep their rules under every
// change, and the patch engine's progress is asked from another thread while the main thread
// reads the list again.
TEST_F(HerramientasBDTest, keepsTheUpdateChoicesConsistentAndAsksTheProgressFromAnotherThread)
{
    ActualizarBDsLista lista(dm->fuenteActualizarBDs());
    lista.conecta();
    ClientDataSet &ds = lista.dataSet();
    // Leaves the cursor on DEMO; marcas and cambia both work on whatever row is current.
    ASSERT_TRUE(ds.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    // Four letters in the order patch, dictionary, reports, specials: "SSNS" means that everything
    // but the reports is chosen.
    const auto marcas = [&] {
        QString texto;
        for (const char *campo :
             {"DB_APLICAPATCH", "DB_APLICADICCIONARIO", "DB_APLICAREPORTES", "DB_APLICAESPECIALES"}) {
            texto += ds.field(QLatin1String(campo)).asBoolean() ? u'S' : u'N';
        }
        return texto;
    };
    // Goes through edit and post as a user's change would, so the marks read afterwards are those
    // left once the rules have acted.
    const auto cambia = [&](const char *campo, const OleVariant &valor) {
        ds.edit();
        ds.field(QLatin1String(campo)).setValue(valor);
        ds.post();
    };
    // Already at its version: nothing sticks.
    cambia("DB_APLICAPATCH", OleVariant(true));
    EXPECT_EQ(marcas(), QStringLiteral("NNNN"));
    // Each step starts from the row the previous one left, so the order counts. Lowering the
    // version to 1 lets the patch be chosen, and choosing it brings dictionary and reports:
    // "SSSN". Specials stay off until DB_ESPC is "S". Reports can be dropped alone, "SSNS", while
    // dropping the patch clears all four.
    const struct
    {
        const char *campo;
        OleVariant valor;
        const char *marcas;
    } pasos[] = {
        {"DB_VERSION", OleVariant(1), "NNNN"},
        {"DB_APLICADICCIONARIO", OleVariant(true), "NNNN"},
        {"DB_APLICAPATCH", OleVariant(true), "SSSN"},
        {"DB_APLICAESPECIALES", OleVariant(true), "SSSN"},
        {"DB_ESPC", OleVariant(QStringLiteral("S")), "SSSN"},
        {"DB_APLICAESPECIALES", OleVariant(true), "SSSS"},
        {"DB_APLICAREPORTES", OleVariant(false), "SSNS"},
        {"DB_APLICAPATCH", OleVariant(false), "NNNN"},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.campo);
        cambia(p.campo, p.valor);
        EXPECT_EQ(marcas(), QLatin1String(p.marcas));
    }
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("DB_CODIGO")).asString(), QString());
    // Drops the appended row before the list is refreshed below.
    ds.cancel();

    VelaParams parametros;
    parametros.addString(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO"));
    // The values are moved into the lambda's own copy and the function is static, so the other
    // thread touches neither dm nor the list that the main thread refreshes meanwhile.
    auto avance = std::async(std::launch::async, [valores = parametros.varValues()] {
        return DmSistema::getMotorPatchAvance(valores);
    });
    lista.refresca();
    ClientDataSet progreso;
    // get() waits for the other thread and rethrows here anything it threw.
    progreso.setData(avance.get().toByteArray());
    ASSERT_EQ(progreso.recordCount(), 1);
    // No run of that mark has begun: it reads as open, with no folio and no steps yet.
    EXPECT_EQ(progreso.field(QStringLiteral("PC_ERROR")).asString(), QStringLiteral("A"));
    EXPECT_EQ(progreso.field(QStringLiteral("PC_NUMERO")).asInteger(), 0);
    EXPECT_EQ(progreso.field(QStringLiteral("PC_MAXIMO")).asInteger(), 0);
}

// A table exported to its XML file reads back for the same table; a file cut short, one of
// another table or one without the key is refused before anything is kept.
TEST_F(HerramientasBDTest, readsATableFileOnlyWhenItFitsTheTable)
{
    // getTablaInfo gets only a table name, so the catalogue must be on DEMO first.
    enEntrada(QStringLiteral("DEMO"));
    ClientDataSet empleados;
    dm->getTablaInfo(QStringLiteral("EMPLEADO"), empleados);
    ASSERT_GT(empleados.recordCount(), 0);
    testing::TempDir carpeta;
    // Returns the full path for the reader. The file closes when the lambda ends, so its content
    // is on disk before leeTablaXml opens it. EXPECT_TRUE is used because an ASSERT can't leave a
    // function that returns a value.
    const auto escribe = [&](const char *nombre, const QByteArray &contenido) {
        const QString ruta = carpeta.path() + u'/' + QLatin1String(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    };
    const QByteArray xml = escribeXmlDataPacket(xmlDeDataSet(empleados));
    ClientDataSet leido;
    dm->leeTablaXml(escribe("empleado.xml", xml), QStringLiteral("EMPLEADO"), leido);
    // leido keeps these rows from here on; the loop at the end uses them to show that a refused
    // file doesn't disturb what was loaded.
    EXPECT_EQ(leido.recordCount(), empleados.recordCount());
    EXPECT_EQ(leido.fieldCount(), empleados.fieldCount());

    XmlDataPacket ajena;
    // This packet has CB_CODIGO but also TU_CODIGO, which doesn't fit EMPLEADO, while sinLlave has
    // only CB_NOMBRES. Each is well-formed XML without rows, so the refusal has to come from the
    // fields.
    ajena.fields.push_back({QStringLiteral("CB_CODIGO"), QStringLiteral("i4"), 0});
    ajena.fields.push_back({QStringLiteral("TU_CODIGO"), QStringLiteral("string"), 6});
    XmlDataPacket sinLlave;
    sinLlave.fields.push_back({QStringLiteral("CB_NOMBRES"), QStringLiteral("string"), 30});
    const struct
    {
        const char *nombre;
        QByteArray contenido;
    } malos[] = {{"cortado.xml", xml.left(xml.size() / 2)},
                 {"ajena.xml", escribeXmlDataPacket(ajena)},
                 {"sin_llave.xml", escribeXmlDataPacket(sinLlave)},
                 {"vacio.xml", QByteArray()}};
    for (const auto &m : malos) {
        SCOPED_TRACE(m.nombre);
        const QString ruta = escribe(m.nombre, m.contenido);
        try {
            // The call must throw: reaching the next line is a failure, and the message has to
            // begin with the path of the very file refused.
            dm->leeTablaXml(ruta, QStringLiteral("EMPLEADO"), leido);
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Archivo inválido ('%1')").arg(ruta)))
                << error.message().toStdString();
        }
        EXPECT_EQ(leido.recordCount(), empleados.recordCount());
    }
}

} // namespace cardo
