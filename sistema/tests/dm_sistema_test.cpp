/*
 * Drives the system data module through its data sets, as a dialog would, and checks the message
 * that a refused row raises, what stays pending on the client and what the server's databases then
 * hold. The fixture builds the module from lambdas that read its own members, so a test steers the
 * module by setting members such as respuesta, globalesTexto or empleadoActivo and sees its
 * effects in preguntas, avisos, ediciones and cajas. In each flow post() runs the client's checks,
 * enviar() posts what is open and sends the change log, and direct SQL tells whether the server
 * took it. Several tests sign in again as the limited user, with a client whose rights test says
 * yes to everything, so that the refusal they expect can only be the server's.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/core/user_directory.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/cifrado.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/basico_cliente.h"
#include "sistema/dm_sistema.h"
#include "tablas/dm_tablas.h"

#include <optional>

namespace cardo {

// The boxes that the data sets show, recorded.
class DmSistemaCajas final : public DataSetDialogs
{
public:
    // Answers yes, so a deletion that asks through this box goes on without anyone there. Its
    // texts have a list of their own, which keeps vistas for errors and warnings; tests that
    // expect a silent save can then require vistas to be empty.
    bool dialogoAtencion(const QString &mensaje) override
    {
        atenciones.append(mensaje);
        return true;
    }
    // The text goes in bare, while the two methods with a caption store "caption: message". A test
    // that compares a whole entry needs to know which of them showed it: the refused deletion of a
    // catalogue entry, for one, arrives as "Error al Borrar: " and the server's text.
    void mensajeError(const QString &mensaje) override { vistas.append(mensaje); }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    // Agrees and records nothing. The module's own questions do not come here: they go through the
    // context's confirma, which records them in preguntas and answers with respuesta.
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return true; }
    void dialogoAdvertencia(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    QStringList vistas;
    QStringList atenciones;
};

// The system data module against the stand-in server, as the administrator of the demo (or, where
// a test says so, as its limited user of group 2), over the users and groups of
// siembraUsuariosDePrueba.
class DmSistemaTest : public EndToEndTest
{
protected:
    // The order matters. The base class brings up the server whose storage is seeded next, and the
    // recorder is installed before the module exists, so a box shown while the module is being
    // built is recorded too.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // Tests count on these rows: users 1 and 2 and groups 1 and 2 are there, so the next
        // number that the module proposes is 3 for either of them.
        siembraUsuariosDePrueba(server->storage());
        DataSetDialogs::install(&cajas);
        entraComoAdministrador();
    }

    void TearDown() override
    {
        // The module goes first, while the recorder and the server that it may still use are
        // there. The recorder is then taken out, because it is a member of the fixture and the
        // installed pointer would outlive it.
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Also called in the middle of a test to stand for the program's next run: the new module
    // starts without any of the old one's data and has to read everything from the server.
    void entraComoAdministrador() { creaModulo(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1); }

    // Signs in and replaces dm. The old module is destroyed by the assignment at the end, so a
    // reference to one of its data sets is dead after this call and has to be taken again from the
    // new module.
    void creaModulo(const QString &nombre, const QString &clave, int usuario, int grupo)
    {
        endToEndEntra(nombre, clave);
        ContextoAdministracion c;
        // The numbers are captured by value, because the lambda outlives this call. The record
        // names the same user and group as the sign-in; a test that passed different ones would
        // have the session and the company record disagree.
        c.empresa = [usuario, grupo] { return appserverTestEmpresa(QStringLiteral("DEMO"), usuario, grupo); };
        c.grupoActivo = [grupo] { return grupo; };
        c.usuario = [usuario] { return usuario; };
        c.tipoCompany = [] { return 0; };
        // The client's rights test lets everything through, whoever signed in. A test that expects
        // a refusal for lack of rights is therefore checking the server, not a button that the
        // client would have disabled.
        c.tieneDerecho = [](int, int) { return true; };
        // Records the question before answering, so a test can check both that it was asked and
        // how often. The answer is read at the moment of asking: changing respuesta between two
        // calls is enough, with no new module.
        c.confirma = [this](const QString &caption, const QString &mensaje) {
            preguntas.append(caption + QStringLiteral(": ") + mensaje);
            return respuesta;
        };
        // Goes to the same list as the data sets' boxes. A test that checks the size of vistas
        // therefore counts the module's own warnings as well.
        c.advertencia = [this](const QString &caption, const QString &mensaje) {
            cajas.vistas.append(caption + QStringLiteral(": ") + mensaje);
        };
        // One entry for each notice, with its entities in the order given. The tests compare whole
        // vectors, so an extra entity, a second notice or another order makes them fail.
        c.avisaCambio = [this](const std::vector<int> &entidades) { avisos.push_back(entidades); };
        c.empresasSesionCambiaron = [this] { ++empresasSesion; };
        // The class name is recorded first and alAbrir runs inside the call. What a test does
        // there happens while the module still considers the dialog open, which is how the leave
        // of a supervisor is tested halfway through.
        c.abreEdicion = [this](const QString &clase) {
            ediciones.append(clase);
            if (alAbrir) {
                alAbrir(clase);
            }
        };
        // A number that the hash lacks gives false here, and an empty text in globalTexto below. A
        // test sets just the settings it needs, and clearing the hash turns them all off.
        c.globalBooleano = [this](int global) { return globalesBooleanos.value(global); };
        c.empleadoActivo = [this] { return empleadoActivo; };
        // A fixed moment, so that nothing the module derives from the time changes from one run to
        // the next.
        c.ahora = [] { return DateTime(46000.75); };
        c.globalTexto = [this](int global) { return globalesTexto.value(global); };
        // The session layer's real rule, not a stub. It is why the tests use the password
        // "sinnumeros", a word without digits, wherever they need one that is typed but not
        // acceptable.
        c.validaCaracteresClave = [](const QString &clave, QString &mensaje) {
            return BasicoCliente::validaCaracteresPassword(clave, 1, 1, mensaje);
        };
        ContextoSistema datos;
        // These copies have to be made before the last line moves c into the module: afterwards
        // c.empresa and c.grupoActivo could be empty functions and the second context would have
        // nothing to call.
        datos.empresa = c.empresa;
        datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
        datos.grupoActivo = c.grupoActivo;
        datos.globalBooleano = [](int) { return false; };
        dm = std::make_unique<DmSistema>(std::move(c), std::move(datos));
    }

    // The message that posting the row raises; empty when it posts.
    static QString alGrabar(ClientDataSet &ds)
    {
        try {
            ds.post();
        } catch (const DataSetError &error) {
            // A refusal by one of the checks that raise their text. The caller compares it whole,
            // so the wording, the accents and the line breaks inside it are part of what the tests
            // hold fixed.
            return error.message();
        } catch (const SilentAbort &) {
            // The post was given up after its message had already been shown in a box, so there is
            // no text to return. The marker keeps this case apart from the empty string of a row
            // that posted; the text itself is then in cajas.vistas. Any other exception goes on to
            // the test.
            return QStringLiteral("(callado)");
        }
        return {};
    }

    // A user of group 2 without an employee, with password "Clave2026x", posted and saved through
    // the data set; its number (0 when refused).
    static int agregaUsuario(VelaLookupDataSet &ds, const QString &corto)
    {
        ds.append();
        // The number is there as soon as the row is appended, before anything is sent. It is read
        // now because the current record may be another one after the save.
        const int nuevo = ds.field(QStringLiteral("US_CODIGO")).asInteger();
        ds.field(QStringLiteral("US_NOMBRE")).setAsString(corto.toUpper());
        ds.field(QStringLiteral("US_CORTO")).setAsString(corto);
        // A new row starts as an employee's user, and such a row is refused until it names an
        // employee. Setting "N" is what lets this one post without a company and an employee
        // number.
        ds.field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
        ds.field(QStringLiteral("US_PASSWRD")).setAsString(QStringLiteral("Clave2026x"));
        EXPECT_EQ(alGrabar(ds), QString());
        ds.enviar();
        EXPECT_EQ(ds.changeCount(), 0);
        // An empty change log means that the server took the row. The refusal is also reported by
        // the expectation above; returning 0 makes the caller's later search for the user fail
        // instead of working on a row that was never stored.
        return ds.changeCount() == 0 ? nuevo : 0;
    }

    // The rights editor on a group's rights in the demo company.
    bool editaDerechosDe(int grupo)
    {
        // The companies list is of the current group: read again for it.
        dm->cdsGrupos().conectar();
        if (!dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), grupo)) {
            return false;
        }
        // The second call in a test is the one that needs this. In the loop over groups 2 and 3
        // the list is already open for group 2, and its ACCESOS column would still tell of that
        // group's rights when group 3 is current.
        dm->cdsEmpresasAccesos().refrescar();
        return dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO"));
    }

    // A third group, "Nómina", under the group given.
    void agregaNomina(int padre)
    {
        // Written straight into the storage, where the module does not notice it. Call it before
        // cdsGrupos is first read, or refresh the list afterwards; otherwise locating group 3
        // fails.
        sqlExec(sistema(),
                QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'Nómina', ?)"),
                {padre});
    }

    // The first column of the first row, or an invalid QVariant when there is no row, which is
    // what the tests for a row's absence look at with isValid(). The text is read as Latin-1, so
    // accented values belong in the parameters.
    QVariant enSistema(const char *sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(sistema(), QString::fromLatin1(sql), valores);
    }

    // The rights of group 2 in the demo company, loaded as the editor opens them.
    void abreAccesosGrupoDos()
    {
        dm->cdsGrupos().conectar();
        // A fatal assertion leaves only this helper, not the test that called it. A test that
        // cannot go on without the rights wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
        dm->cdsEmpresasAccesos().conectar();
        ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
        QString grupo;
        QString empresa;
        // Loads the rights of the group and the company on which the two lists stand, so both
        // searches above must come first. The two strings are outputs that this helper does not
        // need.
        dm->conectaAccesos(grupo, empresa);
    }

    DmSistemaCajas cajas;
    // Built by SetUp and replaced by creaModulo. Its contexts hold lambdas that capture the
    // fixture, so it must not outlive the fixture.
    std::unique_ptr<DmSistema> dm;
    QStringList preguntas;
    // The answer to each question of the module, "No" unless a test sets it. It keeps its value
    // between calls, so a test with several flows sets it again before each one.
    bool respuesta = false;
    QStringList ediciones;
    std::vector<std::vector<int>> avisos;
    int empresasSesion = 0;
    QHash<int, QString> globalesTexto;
    QHash<int, bool> globalesBooleanos;
    int empleadoActivo = 0;
    // What a dialog opened through the registry does while it is open.
    std::function<void(const QString &clase)> alAbrir;
};

TEST_F(DmSistemaTest, addsChangesAndDeletesACompanyWithEachChecksMessage)
{
    VelaLookupDataSet &empresas = dm->cdsEmpresas();
    empresas.conectar();
    // Reading counts as a change of the session's list too, which is why the test asks for more
    // than zero here and not for an exact number.
    EXPECT_GT(empresasSesion, 0) << "reading the companies marks the session's list stale";
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_DATOS")).asString(), QStringLiteral("LOCAL.DEMO"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_PASSWRD")).asString(), QString());

    // The demo's badge digit is "1": the next one is "2"; the new row takes the session's kind.
    empresas.append();
    EXPECT_EQ(dm->maxDigito(), QStringLiteral("2"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_DIGITO")).asString(), QStringLiteral("2"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_CONTROL")).asString(), QStringLiteral("3DATOS"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_KCLASIFI")).asInteger(), -1);
    // Each step fills one more field of the same new row, and the message names the next one
    // lacking: with the name alone it is the code, with "NORTE" it is the database. The last step
    // has no message and is not posted, because the row would be complete and leave the insert
    // state that the next checks still need.
    const struct
    {
        const char *campo;
        const char *valor;
        const char *mensaje;
    } pasos[] = {
        {"CM_NOMBRE", "Sucursal Norte", "El código de la empresa no puede quedar vacío"},
        {"CM_CODIGO", "NORTE", "Base de datos no puede quedar vacío"},
        {"DB_CODIGO", "DEMO", nullptr},
    };
    for (const auto &p : pasos) {
        empresas.field(QString::fromLatin1(p.campo)).setAsString(QString::fromUtf8(p.valor));
        if (p.mensaje != nullptr) {
            EXPECT_EQ(alGrabar(empresas), QString::fromUtf8(p.mensaje));
            EXPECT_EQ(empresas.state(), DataSetState::Insert);
        }
    }
    // The row is complete by now, so this value alone is what stops it: NORTE cannot accumulate
    // into NORTE. The module can tell this from the row itself, without asking the server.
    empresas.field(QStringLiteral("CM_ACUMULA")).setAsString(QStringLiteral("NORTE"));
    EXPECT_EQ(alGrabar(empresas),
              QString::fromUtf8("Código de empresa acumuladora debe ser diferente al código de empresa"));
    // The server's own check: the accumulating company must exist.
    empresas.field(QStringLiteral("CM_ACUMULA")).setAsString(QStringLiteral("NOHAY"));
    // The client lets this one through, as NOHAY differs from NORTE. The refusal comes back as a
    // box and not as an exception, so the test looks for it in cajas.vistas.
    empresas.enviar();
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_TRUE(cajas.vistas[0].contains(QStringLiteral("La empresa acumuladora NOHAY no existe")))
        << cajas.vistas[0].toStdString();
    // A refused save must leave no trace: no notice to the rest of the program and no database for
    // the new company.
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(server->storage().existeEmpresa(QStringLiteral("NORTE")));

    // Corrected, it is saved: the shell hears of the companies and the rights question comes;
    // on Yes every group gets to consult the new database's dictionary.
    respuesta = true;
    // The refused row is still in the client's data set with its change pending. It can be found
    // by its code, corrected and sent again, without typing the other fields anew.
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("NORTE")));
    empresas.edit();
    empresas.field(QStringLiteral("CM_ACUMULA")).setAsString(QStringLiteral("DEMO"));
    empresas.enviar();
    EXPECT_EQ(empresas.changeCount(), 0);
    EXPECT_TRUE(server->storage().existeEmpresa(QStringLiteral("NORTE")));
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{DmBaseSistema::kEntidadEmpresas}}));
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_TRUE(
        preguntas[0].startsWith(QString::fromUtf8("Diccionario de datos: ¿Prender derechos de acceso a "
                                                  "entidades?")));
    // The rights live in the new company's own database, not in the system one, so the check needs
    // a connection of its own.
    const QSqlDatabase norte = server->storage().empresa(QStringLiteral("NORTE"));
    EXPECT_GT(sqlScalar(norte, QStringLiteral(
                                   "SELECT COUNT(*) FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND RE_DERECHO = 1"))
                  .toInt(),
              0);
    // Saying yes gives rows to group 2 and none to group 1. The administrators' group is kept
    // without stored rights throughout; other tests show the server refusing to store any for it.
    EXPECT_FALSE(sqlScalar(norte, QStringLiteral("SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 1")).isValid());
    EXPECT_EQ(empresas.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("NORTE"));
    // The lookup copy has the new company although nobody refreshed it here: the save takes care
    // of it.
    EXPECT_TRUE(dm->cdsEmpresasLookUp().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("NORTE")));

    // Another company's record resolves by its code, for the session's own user and group.
    const OleVariant registro = dm->buildEmpresa(QStringLiteral("norte"));
    EXPECT_EQ(registro.at(5).toString(), QStringLiteral("NORTE"));
    EXPECT_EQ(registro.at(6).toInt(), 1);
    EXPECT_EQ(registro.at(0).toString(), QString());
    EXPECT_EQ(registro.at(2).toString(), QString());

    // A change of its name, then its deletion, sent at once.
    empresas.edit();
    empresas.field(QStringLiteral("CM_NOMBRE")).setAsString(QStringLiteral("Sucursal del Norte"));
    empresas.enviar();
    EXPECT_EQ(enSistema("SELECT CM_NOMBRE FROM COMPANY WHERE CM_CODIGO = 'NORTE'").toString(),
              QStringLiteral("Sucursal del Norte"));
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("NORTE")));
    // Unlike a change, a deletion needs no enviar(): the row is gone from the server when this
    // returns.
    empresas.deleteRecord();
    EXPECT_FALSE(enSistema("SELECT 1 FROM COMPANY WHERE CM_CODIGO = 'NORTE'").isValid());
    EXPECT_FALSE(server->storage().existeEmpresa(QStringLiteral("NORTE")));
    // Only a new company of the employee kinds asks about the dictionary's rights.
    EXPECT_EQ(preguntas.size(), 1);
}

TEST_F(DmSistemaTest, editsTheTreeOfGroupsWithItsChecks)
{
    VelaLookupDataSet &grupos = dm->cdsGrupos();
    grupos.conectar();
    grupos.append();
    // Groups 1 and 2 exist, so 3 is proposed. The server has not seen the number yet; it is just
    // the client's proposal for the new row.
    EXPECT_EQ(grupos.field(QStringLiteral("GR_CODIGO")).asInteger(), 3);
    EXPECT_EQ(grupos.field(QStringLiteral("GR_A_SUPER")).asString(), QStringLiteral("N"));
    grupos.field(QStringLiteral("GR_DESCRIP")).setAsString(QStringLiteral("Nómina"));
    EXPECT_EQ(alGrabar(grupos),
              QString::fromUtf8("¡ El Código Del Grupo Subordinado No Puede Quedar Vacio !"));
    // The row's own number. The test for an empty parent no longer applies, so the one for a group
    // placed under itself is reached.
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(3);
    EXPECT_EQ(
        alGrabar(grupos),
        QString::fromUtf8("¡ El Código Del Grupo No Puede Ser Igual Al Código del Grupo Subordinado !"));
    // A parent that does not exist is the server's to refuse.
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(42);
    // Group 42 is neither empty nor the row's own code, so the client has nothing to object.
    // enviar() posts the row and the server's text comes back as a box.
    grupos.enviar();
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_TRUE(cajas.vistas[0].contains(QStringLiteral("El grupo subordinado 42 no existe")))
        << cajas.vistas[0].toStdString();
    EXPECT_FALSE(enSistema("SELECT 1 FROM GRUPO WHERE GR_CODIGO = 3").isValid());

    // The row outlived the refusal and is still an insertion for the change log. With an existing
    // parent the same row is stored, and the group list and its lookup copy both have it.
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 3));
    grupos.edit();
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(2);
    grupos.enviar();
    EXPECT_EQ(enSistema("SELECT GR_PADRE FROM GRUPO WHERE GR_CODIGO = 3").toInt(), 2);
    EXPECT_TRUE(dm->cdsGruposLookup().locate(QStringLiteral("GR_CODIGO"), 3));

    // The administrators' group stays the root.
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 1));
    grupos.edit();
    grupos.field(QStringLiteral("GR_PADRE")).setAsInteger(3);
    EXPECT_EQ(alGrabar(grupos),
              QString::fromUtf8("El grupo de administradores no puede quedar subordinado a otro grupo"));
    // The refused edit is still open. Without the cancel, moving to group 2 below would try to
    // post it again and raise the same message there.
    grupos.cancel();

    // A group with users is not deleted, and nothing is sent.
    ASSERT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), 2));
    // The refusal must come as an exception before anything is sent, so the path where the
    // deletion returns normally is marked as a failure. The final query shows that group 2 is
    // still stored.
    try {
        grupos.deleteRecord();
        ADD_FAILURE() << "the deletion went on";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(),
                  QString::fromUtf8("No es posible eliminar el Grupo de usuario porque tiene "
                                    "usuarios o supervisores relacionados"));
    }
    EXPECT_TRUE(enSistema("SELECT 1 FROM GRUPO WHERE GR_CODIGO = 2").isValid());
    QString codigo;
    QString descripcion;
    dm->obtieneDescripcionPadre(3, codigo, descripcion);
    // Joined with a bar, both outputs are checked in one comparison, and a failure shows the two
    // values together.
    EXPECT_EQ(codigo + u'|' + descripcion, QString::fromUtf8("3|Nómina"));
}

TEST_F(DmSistemaTest, addsACatalogueEntryAndKeepsOneInUse)
{
    VelaLookupDataSet &catalogo = dm->cdsSistBaseDatos();
    catalogo.conectar();
    // Only the catalogue was opened; its lookup copy is filled with it.
    EXPECT_TRUE(dm->cdsSistBaseDatosLookUp().locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    catalogo.append();
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_USRDFLT")).asString(), QStringLiteral("S"));
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_ESPC")).asString(), QStringLiteral("N"));
    // A blank in the code is refused at once, and the code stays as it was.
    try {
        // This check runs when the field is set, not when the row is posted. That is why the
        // exception is expected from the assignment itself and why the field must still be empty
        // afterwards.
        catalogo.field(QStringLiteral("DB_CODIGO")).setAsString(QStringLiteral("NO MINA"));
        ADD_FAILURE() << "a code with a blank was taken";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("Código de base de datos no puede contener espacios"));
    }
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_CODIGO")).asString(), QString());
    catalogo.field(QStringLiteral("DB_CODIGO")).setAsString(QStringLiteral("NOMINA"));
    // With the code in place, the location is the next thing a new entry cannot do without. The
    // failed post leaves the row in insertion, so the fields below go on filling the same record.
    EXPECT_EQ(alGrabar(catalogo), QString::fromUtf8("Ubicación no puede quedar vacío"));
    catalogo.field(QStringLiteral("DB_DATOS")).setAsString(QStringLiteral("LOCAL.NOMINA"));
    catalogo.field(QStringLiteral("DB_DESCRIP")).setAsString(QStringLiteral("Nómina"));
    catalogo.field(QStringLiteral("DB_TIPO")).setAsInteger(3);
    catalogo.field(QStringLiteral("DB_PASSWRD")).setAsString(QStringLiteral("Secreta"));
    catalogo.enviar();
    EXPECT_TRUE(dm->actualizarBD());
    EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(u'|').toStdString();
    // The password is read from the storage itself, to see what was written there: something, but
    // not the text that was typed.
    const QString guardada =
        enSistema("SELECT DB_PASSWRD FROM DB_INFO WHERE DB_CODIGO = 'NOMINA'").toString();
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_NE(guardada, QStringLiteral("Secreta"));

    // The demo's entry is in use: its deletion is refused and the entry comes back.
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    // The server's refusal arrives as a box here too, not as an exception. The deleted row has to
    // return to the list, and the change log has to be empty, or the next save would send the same
    // deletion again.
    catalogo.deleteRecord();
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_EQ(
        cajas.vistas[0],
        QString::fromUtf8("Error al Borrar: No se puede borrar la base de datos: DEMO : Base de datos de "
                          "demostración. Se encuentra asignada a una o más empresas"));
    EXPECT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
    EXPECT_EQ(catalogo.changeCount(), 0);
    EXPECT_TRUE(enSistema("SELECT 1 FROM DB_INFO WHERE DB_CODIGO = 'DEMO'").isValid());
}

TEST_F(DmSistemaTest, grantsAndSavesTheScreensRightsWithTheirAuditText)
{
    dm->cdsGrupos().conectar();
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
    dm->cdsEmpresasAccesos().conectar();
    ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    // The number of rights that the list shows for the company. Of the two grants below one
    // changes the stored right 1 and the other creates right 500, so the number must go up by one
    // and not by two.
    const int antes = dm->cdsEmpresasAccesos().field(QStringLiteral("ACCESOS")).asInteger();
    QString grupo;
    QString empresa;
    dm->conectaAccesos(grupo, empresa);
    EXPECT_EQ(grupo, QStringLiteral("Usuarios"));
    EXPECT_EQ(dm->buscaDerecho(1), qint16(DerechoConsulta | DerechoImprime));
    // A number without a stored row reads as mask 0; no error tells it apart from a row whose mask
    // is 0.
    EXPECT_EQ(dm->buscaDerecho(500), 0);

    // Stands for the form's wording of a mask. It writes the mask's number, which lets the audit
    // text below be compared exactly.
    const TextoBitacora texto = [](const QStringList &, qint16 mascara) { return QString::number(mascara); };
    dm->grabaDerecho(1, qint16(DerechoConsulta | DerechoImprime), {QStringLiteral("A")}, texto);
    EXPECT_EQ(dm->textoBitacora(), QString()) << "an equal mask changes nothing";
    dm->grabaDerecho(1, 25, {QStringLiteral("A"), QStringLiteral("Bb"), QStringLiteral("Ccc")}, texto);
    dm->grabaDerecho(500, qint16(0x8001), {QStringLiteral("Xy")}, texto);
    // The path is joined with hyphens and the two lines under it are indented by the width of its
    // ancestors: "A-Bb-" has 5 characters, hence 5 blanks, and "Xy" has no ancestor, hence none.
    // "Ninguno" stands for a right without a row. The mask 0x8001 is 32769, which in a signed
    // 16-bit number is 32769 - 65536 = -32767.
    EXPECT_EQ(dm->textoBitacora(), QStringLiteral("A-Bb-Ccc\r\n     Antes: 17\r\n     Nuevo: 25\r\n"
                                                  "Xy\r\nAntes: Ninguno\r\nNuevo: -32767\r\n"));
    // Besides storing the rights, the save empties the audit text, so the next one starts afresh,
    // and brings the companies' list up to date without leaving the company being edited.
    dm->cdsAccesosBase().enviar();
    EXPECT_EQ(dm->textoBitacora(), QString());
    EXPECT_EQ(dm->cdsAccesosBase().changeCount(), 0);
    EXPECT_EQ(dm->cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));
    EXPECT_EQ(dm->cdsEmpresasAccesos().field(QStringLiteral("ACCESOS")).asInteger(), antes + 1);

    // Read back, the store holds what was granted.
    dm->conectaAccesos(grupo, empresa);
    EXPECT_EQ(dm->buscaDerecho(1), 25);
    EXPECT_EQ(dm->buscaDerecho(500), qint16(0x8001));

    // The administrators' group takes no rows: the server refuses, nothing is stored.
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 1));
    dm->conectaAccesos(grupo, empresa);
    // Granting works on the client's copy and raises nothing, even for group 1. The refusal comes
    // with the send, and for this store it is an exception, not a box.
    dm->grabaDerecho(7, 1, {QStringLiteral("Z")}, texto);
    EXPECT_THROW(dm->cdsAccesosBase().enviar(), Error);
    EXPECT_FALSE(enSistema("SELECT 1 FROM ACCESO WHERE GR_CODIGO = 1").isValid());
}

namespace {

// A node named by one caption, its words the mask's number.
class EscritorPrueba final : public EscritorBitacora
{
public:
    // The caption is a node with no ancestors. Lengths and writing both start from the same
    // string, which keeps the two in step.
    explicit EscritorPrueba(QString caption)
        : m_caption(std::move(caption))
    {}
    // Zero, so the audit lines of this node are not indented.
    qsizetype largoAncestros() const override { return 0; }
    qsizetype largoRuta() const override { return m_caption.size(); }
    char16_t *escribeRuta(char16_t *p) const override
    {
        // copy_n returns the position after the last character written, which is what the caller
        // needs to go on from there. No terminator is added, and as many characters are written as
        // largoRuta() announces.
        return std::copy_n(m_caption.utf16(), m_caption.size(), p);
    }
    // Has to give exactly the number of characters that escribeTexto() writes for the same mask.
    // The sign counts: -1 takes two.
    qsizetype largoTexto(qint16 mascara) const override { return QString::number(mascara).size(); }
    char16_t *escribeTexto(char16_t *p, qint16 mascara) const override
    {
        const QString texto = QString::number(mascara);
        return std::copy_n(texto.utf16(), texto.size(), p);
    }

private:
    QString m_caption;
};

} // namespace

TEST_F(DmSistemaTest, grantsInOnePassActAsGrantsOneByOne)
{
    // Group 2 holds right 1 (17). A new number granted twice before the rows are appended, a
    // stored one changed, one left as it is, another new one.
    ASSERT_NO_FATAL_FAILURE(abreAccesosGrupoDos());
    const int filas = dm->cdsAccesosBase().recordCount();
    // The grants below hold pointers to these writers, so the writers are named objects that live
    // until the end of the test and not temporaries.
    const EscritorPrueba a(QStringLiteral("A"));
    const EscritorPrueba b(QStringLiteral("B"));
    const EscritorPrueba c(QStringLiteral("C"));
    const EscritorPrueba d(QStringLiteral("D"));
    // Six grants give four entries. 500 goes from nothing to 1, then from 1 to 3; right 1 goes
    // from 17 to 25; 501 from nothing to 2. The second {500, 3} and the second {1, 25} find their
    // mask already there and write nothing. That C says "Antes: 1" shows that a grant sees the
    // earlier ones of its own pass.
    dm->grabaDerechos({{500, 1, &a}, {1, 25, &b}, {500, 3, &c}, {500, 3, &c}, {1, 25, &b}, {501, 2, &d}});
    EXPECT_EQ(dm->textoBitacora(), QStringLiteral("A\r\nAntes: Ninguno\r\nNuevo: 1\r\n"
                                                  "B\r\nAntes: 17\r\nNuevo: 25\r\n"
                                                  "C\r\nAntes: 1\r\nNuevo: 3\r\n"
                                                  "D\r\nAntes: Ninguno\r\nNuevo: 2\r\n"));
    // The index knows the appended rows: granting them again changes them in place.
    EXPECT_EQ(dm->buscaDerecho(500), 3);
    EXPECT_EQ(dm->buscaDerecho(501), 2);
    dm->grabaDerechos({{501, 6, &d}});
    // Two rows more than at the start, 500 and 501. Granting 501 again changed its row; a third
    // new row would mean that the pass had not found it.
    EXPECT_EQ(dm->cdsAccesosBase().recordCount(), filas + 2);
    // The store is sent and opened again, so the last masks compared are the server's: 25, 3 and
    // 6, the latest one granted to each number.
    dm->cdsAccesosBase().enviar();
    abreAccesosGrupoDos();
    EXPECT_EQ(dm->buscaDerecho(1), 25);
    EXPECT_EQ(dm->buscaDerecho(500), 3);
    EXPECT_EQ(dm->buscaDerecho(501), 6);
}

TEST_F(DmSistemaTest, aGrantWithoutTheRightIsRefusedByTheServer)
{
    // The limited user, whose own rights test on the client says yes to everything, sends a
    // grant of the groups' right to its own group.
    const QByteArray guardado =
        APIClienteSistema::getSingleton().getAccesos(2, QStringLiteral("DEMO")).toByteArray();
    // The packet above is read before this line, while the administrator is still signed in. The
    // limited user then gets a data set with the right structure without having to read the rights
    // itself.
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    dm->datos().cdsGruposAdic().conectar(); // the session works in the demo company from now on
    const int guardados = enSistema("SELECT COUNT(*) FROM ACCESO").toInt();
    VelaClientDataSet &accesos = dm->cdsAccesosBase();
    // Filled by hand instead of with conectaAccesos, so the grant gets as far as the send without
    // going through the module's own loading of the rights.
    accesos.setData(guardado);
    accesos.append();
    accesos.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    accesos.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    accesos.field(QStringLiteral("AX_NUMERO")).setAsInteger(205);
    accesos.field(QStringLiteral("AX_DERECHO")).setAsInteger(0x7F);
    accesos.post();
    // Posting went well, so it is the server that refuses. The count and the search for the number
    // together show that neither this row nor another one was stored.
    EXPECT_THROW(accesos.enviar(), Error);
    EXPECT_EQ(enSistema("SELECT COUNT(*) FROM ACCESO").toInt(), guardados);
    EXPECT_FALSE(enSistema("SELECT 1 FROM ACCESO WHERE AX_NUMERO = 205").isValid());
}

TEST_F(DmSistemaTest, aChangeNoticeMarksExactlyTheNotifiedEntitiesDataSets)
{
    struct Caso
    {
        std::vector<int> entidades;
        std::vector<const char *> rancios;
    };
    // The pairs cover a notice that marks several data sets, two that mark one, an empty notice
    // and one whose entities touch none of those watched. With {85, 81}, cdsUsuarios, cdsPoll and
    // cdsTerminales are due for a refresh and cdsEmpresas and cdsGrupos are not.
    const Caso casos[] = {
        {{85, 81}, {"cdsUsuarios", "cdsPoll", "cdsTerminales"}},
        {{311}, {"cdsSistLstDispositivos"}},
        {{330}, {"cdsTerminales"}},
        {{}, {}},
        {{76, 12}, {}},
    };
    for (const Caso &c : casos) {
        // cdsEmpresas and cdsGrupos are watched although no case expects them: a notice that
        // marked too much would show up there.
        const std::vector<VelaClientDataSet *> todos = {
            &dm->cdsUsuarios(), &dm->cdsPoll(),  &dm->cdsTerminales(), &dm->datos().cdsSistLstDispositivos(),
            &dm->cdsEmpresas(), &dm->cdsGrupos()};
        for (VelaClientDataSet *ds : todos) {
            // Clears the marks of the case before, which would otherwise count for this one.
            ds->resetDataChange();
        }
        dm->notifyDataChange(c.entidades);
        QStringList rancios;
        for (VelaClientDataSet *ds : todos) {
            if (ds->hayQueRefrescar()) {
                rancios.append(ds->name());
            }
        }
        QStringList esperados;
        for (const char *nombre : c.rancios) {
            esperados.append(QString::fromLatin1(nombre));
        }
        EXPECT_EQ(rancios, esperados);
    }
}

TEST_F(DmSistemaTest, theEditDialogsOpenThroughTheRegistryByClass)
{
    // modificar() asks the context to open a dialog by its class name; no window takes part. The
    // names are compared to the letter because they are all that joins the module to the registry,
    // and they follow no common pattern: the catalogue's begins with "Edit", the others with
    // "SistEdit".
    dm->cdsEmpresas().conectar();
    dm->cdsEmpresas().modificar();
    dm->cdsGrupos().conectar();
    dm->cdsGrupos().modificar();
    dm->cdsSistBaseDatos().conectar();
    dm->cdsSistBaseDatos().modificar();
    EXPECT_EQ(ediciones, (QStringList{QStringLiteral("SistEditEmpresas"), QStringLiteral("SistEditGrupos"),
                                      QStringLiteral("EditSistBaseDatos")}));
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, additionalFieldsRoundTripThroughTheModelAndAFailedSaveChangesNothing)
{
    DatosSistema &datos = dm->datos();
    ListaCampos campos;
    ListaClasificaciones grupos;
    datos.cargaCamposAdicionales(campos, grupos, false);
    const int antes = grupos.count();
    // The test is about to add this group and to change this field, so it first makes sure that
    // the group is new and that the field exists.
    ASSERT_EQ(grupos.busca(QStringLiteral("GEN")), nullptr);
    ASSERT_NE(campos.getCampoPorField(QStringLiteral("CB_G_TEX_1")), nullptr);
    grupos.add(QStringLiteral("GEN"), QStringLiteral("Generales"), 1, DatosSistema::kDerechosCompletos);
    // A reference into the list, not a copy: the assignments below change the model that
    // descargarCamposAdic() reads.
    CampoAdicional &talla = *campos.getCampoPorField(QStringLiteral("CB_G_TEX_1"));
    talla.clasificacion = QStringLiteral("GEN");
    talla.letrero = QStringLiteral("Talla");
    talla.valorDefault = QStringLiteral("M");
    // The model is written into two data sets, groups and fields, and the one send through
    // cdsGruposAdic() takes both. That is why the two change counts are added: either of them left
    // over would show.
    datos.descargarGruposAdic(grupos);
    datos.descargarCamposAdic(campos);
    datos.cdsGruposAdic().enviar();
    EXPECT_EQ(datos.cdsGruposAdic().changeCount() + datos.cdsCamposAdic().changeCount(), 0);

    // A module of the next run reads the same model back.
    entraComoAdministrador();
    dm->leeAdicionales();
    ASSERT_EQ(dm->clasificaciones().count(), antes + 1);
    ASSERT_NE(dm->clasificaciones().busca(QStringLiteral("GEN")), nullptr);
    EXPECT_EQ(dm->clasificaciones().busca(QStringLiteral("GEN"))->nombre, QStringLiteral("Generales"));
    const CampoAdicional *leido = dm->camposAdic().getCampoPorField(QStringLiteral("CB_G_TEX_1"));
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(leido->clasificacion + u'|' + leido->letrero + u'|' + leido->valorDefault,
              QStringLiteral("GEN|Talla|M"));
    // Giving a field a group and a label does not add a field. The number stays that of the first
    // reading.
    EXPECT_EQ(dm->camposAdic().count(), campos.count());

    // A group that still has fields does not leave; a field the model lacks stays.
    ListaClasificaciones sinGrupos;
    sinGrupos.assign(dm->clasificaciones());
    // The model now says that GEN is gone, but the stored field CB_G_TEX_1 still belongs to it,
    // and the list of fields is empty. Neither may turn into a deletion, so both change logs stay
    // at zero.
    sinGrupos.borrar(QStringLiteral("GEN"));
    ListaCampos ninguno;
    dm->datos().descargarGruposAdic(sinGrupos);
    dm->datos().descargarCamposAdic(ninguno);
    EXPECT_EQ(dm->datos().cdsGruposAdic().changeCount() + dm->datos().cdsCamposAdic().changeCount(), 0);

    // A row that cannot be written stops the write-back: it is named and nothing is pending.
    ListaCampos mal;
    mal.assign(dm->camposAdic());
    // A good change, put before the one that will fail. It is there to see that it is taken back
    // with the rest: after the failure nothing at all is pending, not even this label.
    mal.getCampoPorField(QStringLiteral("CB_G_TEX_1"))->letrero = QStringLiteral("Tallas");
    mal.getCampoPorField(QStringLiteral("CB_G_TEX_2"))->letrero = QStringLiteral("Rechazado");
    mal.getCampoPorField(QStringLiteral("CB_G_TEX_2"))->clasificacion = QStringLiteral("GEN");
    // Makes one row impossible to write: the label "Rechazado" stops its post. The handler belongs
    // to this module's data set and goes away with it when the limited user's module is created
    // below.
    dm->datos().cdsCamposAdic().events().beforePost = [](ClientDataSet &ds) {
        if (ds.field(QStringLiteral("CX_TITULO")).asString() == QLatin1String("Rechazado")) {
            throw DataSetError(QStringLiteral("Título no válido"));
        }
    };
    try {
        dm->datos().descargarCamposAdic(mal);
        ADD_FAILURE() << "the write-back went on";
    } catch (const Error &error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("El campo adicional CB_G_TEX_2 no se pudo escribir")))
            << error.message().toStdString();
    }
    EXPECT_EQ(dm->datos().cdsCamposAdic().changeCount(), 0);

    // A session without the configuration's right saves nothing.
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    dm->datos().cdsGruposAdic().conectar();
    ListaCampos otros;
    ListaClasificaciones otrosGrupos;
    dm->datos().cargaCamposAdicionales(otros, otrosGrupos, false);
    otros.getCampoPorField(QStringLiteral("CB_G_TEX_1"))->letrero = QStringLiteral("Intrusa");
    // Writing the model back is local work and raises nothing, even for this user. The right is
    // tested when the changes are sent, and the stored label is still "Talla".
    dm->datos().descargarCamposAdic(otros);
    EXPECT_THROW(dm->datos().cdsGruposAdic().enviar(), Error);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT CX_TITULO FROM CAMPO_AD WHERE CX_NOMBRE = 'CB_G_TEX_1'"))
            .toString(),
        QStringLiteral("Talla"));
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, copyingAnotherGroupsRightsFillsTheTreeAndSendsNothingUntilSaved)
{
    // A third group with rights of its own in the demo.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'Nómina', 1)"));
    server->rights().asignaDerecho(3, QStringLiteral("DEMO"), 7, DerechoConsulta | DerechoModifica);
    ASSERT_NO_FATAL_FAILURE(abreAccesosGrupoDos());

    GruposEmpresas pares;
    int defecto = 0;
    // The list offered for copying has the other groups with their companies. The group being
    // edited is left out, as copying it onto itself would change nothing.
    ASSERT_TRUE(dm->cargarGruposAccesos(pares, defecto));
    EXPECT_EQ(defecto, 2);
    QStringList vistos;
    for (const GrupoEmpresa &p : pares) {
        vistos.append(p.groupDescription() + u'/' + p.empresa);
    }
    EXPECT_TRUE(vistos.contains(QString::fromUtf8("Grupo: Nómina/DEMO"))) << vistos.join(u'|').toStdString();
    EXPECT_FALSE(vistos.join(u'|').contains(QStringLiteral("Grupo: Usuarios")));

    const int antes = enSistema("SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = 2").toInt();
    // The source's rights go to a store of their own, read with buscaDerechoCopiado(). The rights
    // being edited do not change until someone grants them.
    dm->copyAccesos(3, QStringLiteral("DEMO"));
    EXPECT_EQ(dm->buscaDerechoCopiado(7), qint16(DerechoConsulta | DerechoModifica));
    // Group 3 has no row for right 1. Reading it as 0 is what makes the copy a replacement: the
    // loop below grants that 0 and so takes away a right that group 2 had.
    EXPECT_EQ(dm->buscaDerechoCopiado(1), 0);
    const TextoBitacora texto = [](const QStringList &, qint16 mascara) { return QString::number(mascara); };
    // Plays the part of the rights tree, which walks its nodes and grants each one the copied
    // mask. Node 1 goes from 17 to 0 and node 7 from nothing to the source's mask.
    for (const int nodo : {1, 7}) {
        dm->grabaDerecho(nodo, dm->buscaDerechoCopiado(nodo), {QStringLiteral("N%1").arg(nodo)}, texto);
    }
    EXPECT_EQ(dm->buscaDerecho(7), qint16(DerechoConsulta | DerechoModifica));
    EXPECT_EQ(dm->buscaDerecho(1), 0);
    EXPECT_EQ(enSistema("SELECT COUNT(*) FROM ACCESO WHERE GR_CODIGO = 2").toInt(), antes)
        << "nothing is sent";
    // The client already shows 0 for right 1 while the server still has the old mask. Until the
    // save, leaving the editor would undo the copy.
    EXPECT_EQ(enSistema("SELECT AX_DERECHO FROM ACCESO WHERE GR_CODIGO = 2 AND AX_NUMERO = 1").toInt(),
              DerechoConsulta | DerechoImprime);

    dm->cdsAccesosBase().enviar();
    EXPECT_EQ(enSistema("SELECT AX_DERECHO FROM ACCESO WHERE GR_CODIGO = 2 AND AX_NUMERO = 7").toInt(),
              DerechoConsulta | DerechoModifica);
    EXPECT_EQ(enSistema("SELECT AX_DERECHO FROM ACCESO WHERE GR_CODIGO = 2 AND AX_NUMERO = 1").toInt(), 0);
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, additionalDataRightsGoByTheGroupsCodeAndOnlyWithTheRight)
{
    // Two additional groups of the same title.
    sqlExec(demo(), QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('DOS', "
                                   "'Tallas', 8), ('UNO', 'Tallas', 9)"));
    dm->datos().cdsGruposAdic().conectar();
    dm->cdsGrupos().conectar();
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
    dm->cdsEmpresasAccesos().conectar();
    ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    // The tree selected decides which store grabaDerecho() writes and getcdsAccesos() returns. It
    // has to be set before either is used.
    dm->setArbolSeleccionado(ArbolDerechos::adAdicionales);
    dm->conectaAccesosAdicionales();
    EXPECT_EQ(dm->getcdsAccesos(), &dm->cdsAdicionalesAccesos());
    EXPECT_EQ(dm->buscaDerechoAdicionales(DmSistema::kBaseAdicionales), 0);

    const TextoBitacora texto;
    // The code is the last argument. One that names no additional group is refused at once, on the
    // client, before a row exists.
    EXPECT_THROW(dm->grabaDerecho(DmSistema::kBaseAdicionales, 9, {QStringLiteral("Tallas")}, texto,
                                  QStringLiteral("NOHAY")),
                 Error);
    // The node is the bare base number, since this group has no key yet; the code says which group
    // is meant. Once saved, the row has a key and its node is the base plus that key.
    dm->grabaDerecho(DmSistema::kBaseAdicionales, 9, {QStringLiteral("Tallas")}, texto,
                     QStringLiteral("UNO"));
    dm->getcdsAccesos()->enviar();
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GX_DERECHO FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO "
                                         "= 'UNO'"))
            .toInt(),
        9);
    EXPECT_FALSE(
        sqlScalar(demo(), QStringLiteral("SELECT 1 FROM ACCESO_AD WHERE GX_CODIGO = 'DOS'")).isValid());
    const int llave =
        sqlScalar(demo(),
                  QStringLiteral("SELECT LLAVE FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO = 'UNO'"))
            .toInt();
    // For a key of 5 the node would be kBaseAdicionales + 5. The key is taken from the storage and
    // the mask is found under it, so the client has read its rows again after the save.
    EXPECT_GT(llave, 0);
    EXPECT_EQ(dm->buscaDerechoAdicionales(DmSistema::kBaseAdicionales + llave), 9)
        << "read back after the save";

    // The base rows give every additional group its key, with no right granted.
    dm->grabaBaseAdicionales();
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GX_DERECHO FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO "
                                         "= 'DOS'"))
            .toInt(),
        0);

    // The administrators' group takes none.
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 1));
    // The rights have to be loaded again after changing the group, because the store still holds
    // those of group 2.
    dm->conectaAccesosAdicionales();
    dm->grabaDerecho(DmSistema::kBaseAdicionales, 1, {QStringLiteral("Tallas")}, texto,
                     QStringLiteral("DOS"));
    EXPECT_THROW(dm->getcdsAccesos()->enviar(), Error);
    EXPECT_FALSE(sqlScalar(demo(), QStringLiteral("SELECT 1 FROM ACCESO_AD WHERE GR_CODIGO = 1")).isValid());

    // Nor does a session without the groups' rights, whatever its client says.
    const QByteArray guardados =
        APIClienteSistema::getSingleton().getDerechosAdicionales(dm->getEmpresaAccesos(), 2).toByteArray();
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    VelaClientDataSet &propios = dm->cdsAdicionalesAccesos();
    propios.setData(guardados);
    ASSERT_TRUE(propios.locate(QStringLiteral("GX_CODIGO"), QStringLiteral("DOS")));
    propios.edit();
    propios.field(QStringLiteral("GX_DERECHO")).setAsInteger(31);
    propios.post();
    // The change log goes straight to the server's interface, past the data set's own sending. The
    // company record names user 2 of group 2, as the session does. The last argument is an output
    // that has to be a variable; the temporary one lives until the call is over.
    EXPECT_THROW(APIClienteSistema::getSingleton().grabaAccesosAdicionales(
                     appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2), 2, propios.deltaNull(),
                     *std::make_unique<int>(0)),
                 Error);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GX_DERECHO FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO "
                                         "= 'DOS'"))
            .toInt(),
        0);
}

} // namespace cardo

namespace cardo {

namespace {

QVariant enDemo(const QSqlDatabase &demo, const char *sql)
{
    // The SQL is read as Latin-1, so these statements keep to plain characters. As with the system
    // database, no row gives an invalid value, which toInt() would turn into 0: ask isValid()
    // where the difference matters.
    return sqlScalar(demo, QString::fromLatin1(sql));
}

} // namespace

TEST_F(DmSistemaTest, theReportStoresAreLoadedGrantedSavedAndReadBack)
{
    ASSERT_TRUE(editaDerechosDe(2));
    dm->setArbolSeleccionado(ArbolDerechos::adClasifi);
    QString grupo;
    QString empresa;
    // One call loads both report stores, whichever of their two trees is selected: the
    // classifications and the entities are read right below without changing the tree.
    dm->conectaAccesos(grupo, empresa);
    EXPECT_EQ(grupo, QStringLiteral("Usuarios"));
    EXPECT_EQ(dm->textoBitacora(), QString());
    // The demo's rights of the users' group, each row of its company.
    EXPECT_EQ(dm->buscaDerechoClasificaciones(4), 17);
    EXPECT_EQ(dm->buscaDerechoClasificaciones(2), 17);
    // Without a row the mask is 0, in these stores as in the screens' one.
    EXPECT_EQ(dm->buscaDerechoClasificaciones(1), 0);
    EXPECT_EQ(dm->buscaDerechoEntidades(11), 1);
    EXPECT_EQ(dm->buscaDerechoEntidades(8), 0);
    EXPECT_EQ(dm->cdsEntidadesAccesos().field(QStringLiteral("CM_CODIGO")).asString(),
              QStringLiteral("DEMO"));

    const TextoBitacora sinTexto;
    struct Concesion
    {
        ArbolDerechos arbol;
        int nodo;
        qint16 mascara;
    };
    // Between them the grants cover a mask already there, a changed row, new rows and a right
    // taken away. Of the three for classifications two change something, and so do both for
    // entities, which gives the two counts of 2 below.
    const Concesion concesiones[] = {
        {ArbolDerechos::adClasifi, 4, 17},             // equal: nothing changes
        {ArbolDerechos::adClasifi, 2, 25},             // a stored row changes
        {ArbolDerechos::adClasifi, 1, qint16(0x8011)}, // a new row, bit 15 included
        {ArbolDerechos::adEntidades, 8, 1},            // a new row
        {ArbolDerechos::adEntidades, 11, 0},           // taken away
    };
    for (const Concesion &c : concesiones) {
        dm->setArbolSeleccionado(c.arbol);
        dm->grabaDerecho(c.nodo, c.mascara, {QStringLiteral("Nodo")}, sinTexto);
    }
    EXPECT_EQ(dm->cdsClasificacionesAccesos().changeCount(), 2);
    EXPECT_EQ(dm->cdsEntidadesAccesos().changeCount(), 2);
    EXPECT_EQ(dm->textoBitacora(), QString()) << "only the screens' store writes audit lines";
    const QSqlDatabase base = demo();
    EXPECT_EQ(enDemo(base, "SELECT RA_DERECHO FROM R_ACC_CLAS WHERE GR_CODIGO = 2 AND RC_CODIGO = 2").toInt(),
              17)
        << "nothing is sent before the save";

    // Each store is sent by itself, and the tree selected says which. Sending one leaves the
    // other's changes pending.
    for (const ArbolDerechos arbol : {ArbolDerechos::adClasifi, ArbolDerechos::adEntidades}) {
        dm->setArbolSeleccionado(arbol);
        dm->getcdsAccesos()->enviar();
        EXPECT_EQ(dm->getcdsAccesos()->changeCount(), 0);
    }
    EXPECT_EQ(dm->cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));

    // Read back, each store holds what was granted.
    dm->setArbolSeleccionado(ArbolDerechos::adEntidades);
    // Reads both stores again with the entities' tree selected this time, where the first reading
    // was done with the classifications' one.
    dm->conectaAccesos(grupo, empresa);
    // The same table that made the grants now gives the masks expected. The one with bit 15 comes
    // back as 0x8011, which is -32751 in a signed 16-bit number, and the one taken away as 0.
    for (const Concesion &c : concesiones) {
        const qint16 leido = c.arbol == ArbolDerechos::adClasifi ? dm->buscaDerechoClasificaciones(c.nodo)
                                                                 : dm->buscaDerechoEntidades(c.nodo);
        EXPECT_EQ(leido, c.mascara) << "node " << c.nodo;
    }
    EXPECT_EQ(enDemo(base, "SELECT RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND EN_CODIGO = 8").toInt(),
              1);

    // The administrators' group takes no rows in either store.
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 1));
    dm->conectaAccesos(grupo, empresa);
    for (const ArbolDerechos arbol : {ArbolDerechos::adClasifi, ArbolDerechos::adEntidades}) {
        // The tree is set again on each turn so that the grant and the send go to the same store.
        // As before, granting raises nothing and the send throws.
        dm->setArbolSeleccionado(arbol);
        dm->grabaDerecho(8, 1, {QStringLiteral("Nodo")}, sinTexto);
        EXPECT_THROW(dm->getcdsAccesos()->enviar(), Error);
    }
    EXPECT_FALSE(enDemo(base, "SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 1").isValid());
    EXPECT_FALSE(enDemo(base, "SELECT 1 FROM R_ACC_CLAS WHERE GR_CODIGO = 1").isValid());
}

TEST_F(DmSistemaTest, theReportStoresTakeTheSessionsOwnBitsOfTheGroupsRight)
{
    // A third group below the users' group, with a right of its own.
    agregaNomina(2);
    const QSqlDatabase base = demo();
    sqlExec(base,
            QStringLiteral("INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) VALUES (3, 11, 1)"));
    // Number of rows and sum of the masks of both tables in one text, such as "5:5/4:40". A row
    // more, a row less or another mask changes it, so one comparison shows that a refused attempt
    // left both tables alone.
    const auto guardados = [&] {
        return enDemo(base, "SELECT COUNT(*) || ':' || SUM(RE_DERECHO) FROM R_ACC_ENT").toString() + u'/' +
               enDemo(base, "SELECT COUNT(*) || ':' || SUM(RA_DERECHO) FROM R_ACC_CLAS").toString();
    };
    const OleVariant registro = appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2);
    const auto forjado = [&](int grupo, bool clasificaciones) {
        // What a client of its own would send: one grant to the group, in either store.
        const QByteArray paquete =
            clasificaciones
                ? APIClienteReporteadorDD::getSingleton().getDerechosClasifi(registro, grupo).toByteArray()
                : APIClienteReporteadorDD::getSingleton().getDerechosEntidades(registro, grupo).toByteArray();
        // A bare data set, without the module and its checks: its log is what a client of another
        // make could send.
        VelaClientDataSet ds;
        ds.setData(paquete);
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(grupo);
        ds.field(QString::fromLatin1(clasificaciones ? "RC_CODIGO" : "EN_CODIGO"))
            .setAsInteger(clasificaciones ? 1 : 8);
        ds.field(QString::fromLatin1(clasificaciones ? "RA_DERECHO" : "RE_DERECHO")).setAsInteger(31);
        ds.post();
        int errores = 0;
        const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
        // Used as a statement, to pick one of two calls; both take the same arguments. A refusal
        // while reading the rights above and one while saving them here both leave as an
        // exception, so the callers cover the two together.
        clasificaciones ? dd.grabaAccesosClasifi(registro, grupo, ds.deltaNull(), errores)
                        : dd.grabaAccesosEntidad(registro, grupo, ds.deltaNull(), errores);
    };

    // Without either bit, the limited user neither reads nor gives its own group's or a lower
    // group's rights, whatever its client says of its rights.
    const QString antes = guardados();
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    for (const bool clasificaciones : {true, false}) {
        // Its own group and the one below are both tried. Group 3 hangs from group 2, so a server
        // that took being above as enough would let the second attempt pass.
        EXPECT_THROW(forjado(2, clasificaciones), Error);
        EXPECT_THROW(forjado(3, clasificaciones), Error);
    }
    EXPECT_EQ(guardados(), antes);

    // With the own group's bit it gives its own group's rights and still none of the group below.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 205,
                                   DerechoConsulta | DmBaseSistema::kBitDerechosGrupoPropio);
    for (const bool clasificaciones : {true, false}) {
        // The new bit speaks of the session's own group and does not reach down the tree. The sums
        // show that the attempts changed nothing.
        EXPECT_THROW(forjado(3, clasificaciones), Error);
        EXPECT_EQ(guardados(), antes);
    }
    // The grant refused before, now with the bit in place. It is stored with its mask, 31, and
    // only for group 2.
    forjado(2, false);
    EXPECT_EQ(enDemo(base, "SELECT RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND EN_CODIGO = 8").toInt(),
              31);
    EXPECT_FALSE(enDemo(base, "SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 3 AND EN_CODIGO = 8").isValid());
}

TEST_F(DmSistemaTest, copyingAnotherGroupsReportRightsFillsTheTreeAndSendsNothingUntilSaved)
{
    agregaNomina(1);
    const QSqlDatabase base = demo();
    sqlExec(base,
            QStringLiteral("INSERT INTO R_ACC_CLAS (GR_CODIGO, RC_CODIGO, RA_DERECHO) VALUES (3, 1, 9)"));
    sqlExec(base,
            QStringLiteral("INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) VALUES (3, 8, 1)"));
    ASSERT_TRUE(editaDerechosDe(2));
    dm->setArbolSeleccionado(ArbolDerechos::adClasifi);
    QString grupo;
    QString empresa;
    dm->conectaAccesos(grupo, empresa);

    // A company that the list lacks reads nothing and leaves the current one.
    EXPECT_THROW(dm->copyAccesos(3, QStringLiteral("NOHAY")), Error);
    EXPECT_EQ(dm->cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));

    const TextoBitacora sinTexto;
    dm->copyAccesos(3, QStringLiteral("DEMO"));
    EXPECT_EQ(dm->buscaDerechoCopiadoClasificaciones(1), 9);
    EXPECT_EQ(dm->buscaDerechoCopiadoClasificaciones(4), 0);
    // Node 1 gets 9; nodes 2 and 4, which the source lacks, get 0. In the storage that ends as
    // "1=9,2=0,4=0": a right taken away keeps its row, with mask 0.
    for (const int nodo : {1, 2, 4}) {
        dm->grabaDerecho(nodo, dm->buscaDerechoCopiadoClasificaciones(nodo), {QStringLiteral("N")}, sinTexto);
    }
    dm->setArbolSeleccionado(ArbolDerechos::adEntidades);
    // The copy is made for the tree selected, so the entities need one of their own after the
    // change of tree.
    dm->copyAccesos(3, QStringLiteral("DEMO"));
    EXPECT_EQ(dm->buscaDerechoCopiadoEntidades(8), 1);
    EXPECT_EQ(dm->buscaDerechoCopiadoEntidades(11), 0);
    for (const int nodo : {8, 11}) {
        dm->grabaDerecho(nodo, dm->buscaDerechoCopiadoEntidades(nodo), {QStringLiteral("N")}, sinTexto);
    }
    EXPECT_EQ(dm->buscaDerechoEntidades(8), 1);
    EXPECT_EQ(dm->buscaDerechoClasificaciones(4), 0);
    // Group 2 still has 17 for classification 4 on the server, although the client already says 0.
    EXPECT_EQ(enDemo(base, "SELECT RA_DERECHO FROM R_ACC_CLAS WHERE GR_CODIGO = 2 AND RC_CODIGO = 4").toInt(),
              17)
        << "nothing is sent";
    EXPECT_FALSE(enDemo(base, "SELECT 1 FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND EN_CODIGO = 8").isValid());

    for (const ArbolDerechos arbol : {ArbolDerechos::adClasifi, ArbolDerechos::adEntidades}) {
        dm->setArbolSeleccionado(arbol);
        dm->getcdsAccesos()->enviar();
    }
    // The rows are ordered in the inner query, so that the joined text has a known order to
    // compare with.
    EXPECT_EQ(enDemo(base,
                     "SELECT GROUP_CONCAT(RC_CODIGO || '=' || RA_DERECHO) FROM (SELECT * FROM R_ACC_CLAS "
                     "WHERE GR_CODIGO = 2 ORDER BY RC_CODIGO)")
                  .toString(),
              QStringLiteral("1=9,2=0,4=0"));
    EXPECT_EQ(enDemo(base, "SELECT RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND EN_CODIGO = 8").toInt(),
              1);
    EXPECT_EQ(enDemo(base, "SELECT RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = 2 AND EN_CODIGO = 11").toInt(),
              0);
}

TEST_F(DmSistemaTest, copyingAdditionalRightsZeroesWhatTheSourceLacksAndAppendsWhatOnlyItHas)
{
    agregaNomina(1);
    const QSqlDatabase base = demo();
    sqlExec(base,
            QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('UNO', 'Tallas', "
                           "8), ('DOS', 'Tallas', 9), ('TRES', 'Otros', 10)"));
    // Four cases in four rows. UNO is held by the target alone, DOS by both with masks 1 and 25,
    // TRES by the source alone. The keys differ as well: DOS is 72 for the target and 73 for the
    // source.
    sqlExec(base, QStringLiteral(
                      "INSERT INTO ACCESO_AD (GR_CODIGO, GX_CODIGO, LLAVE, GX_DERECHO) VALUES (2, 'UNO', "
                      "71, 9), (2, 'DOS', 72, 1), (3, 'DOS', 73, 25), (3, 'TRES', 74, 1)"));
    ASSERT_TRUE(editaDerechosDe(2));
    dm->setArbolSeleccionado(ArbolDerechos::adAdicionales);
    dm->conectaAccesosAdicionales();
    // Loads group 3's rows beside those being edited. The node asked for below uses the target's
    // key, 72, and yet finds the source's 25, whose own key is 73: the rows are matched by the
    // additional group's code.
    dm->copyAccesos(3, QStringLiteral("DEMO"));
    // A node's copied mask is the source group's row of the same additional group.
    EXPECT_EQ(dm->buscaDerechoCopiadoAdicionales(DmSistema::kBaseAdicionales + 72), 25);
    EXPECT_EQ(dm->buscaDerechoCopiadoAdicionales(DmSistema::kBaseAdicionales + 71), 0);
    // Applies the copy to the client's rows: UNO goes from 9 to 0, DOS from 1 to 25, and TRES is
    // appended with 1. Keeping UNO's old mask would leave the group with a right that the source
    // does not have.
    dm->copiaDerechosAdicionales();
    // Walks the whole data set, so the current record is not the same afterwards. The sort makes
    // the result independent of the order of the rows, which may change once they are read back.
    const auto mascaras = [&] {
        QStringList filas;
        VelaClientDataSet &ds = dm->cdsAdicionalesAccesos();
        for (ds.first(); !ds.eof(); ds.next()) {
            filas.append(ds.field(QStringLiteral("GX_CODIGO")).asString() + u'=' +
                         QString::number(ds.field(QStringLiteral("GX_DERECHO")).asInteger()));
        }
        filas.sort();
        return filas.join(u',');
    };
    EXPECT_EQ(mascaras(), QStringLiteral("DOS=25,TRES=1,UNO=0"));
    EXPECT_EQ(
        enDemo(base, "SELECT GX_DERECHO FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO = 'UNO'").toInt(), 9)
        << "nothing is sent";
    dm->getcdsAccesos()->enviar();
    EXPECT_EQ(mascaras(), QStringLiteral("DOS=25,TRES=1,UNO=0")) << "read back after the save";
    EXPECT_EQ(
        enDemo(base, "SELECT GX_DERECHO FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO = 'TRES'").toInt(),
        1);
}

TEST_F(DmSistemaTest, theCompanysReportClassificationsStartWithNoRestriction)
{
    dm->cdsEmpresas().conectar();
    ASSERT_TRUE(dm->cdsEmpresas().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    std::vector<DmSistema::ClasificacionReporte> lista;
    // The classifications of the company on which the list stands, which is why DEMO is located
    // first.
    dm->getListaClasifiEmpresa(lista);
    ASSERT_GE(lista.size(), 3U);
    // The first entry is not one of the company's classifications: it is the choice of no
    // restriction and has a code of its own.
    EXPECT_EQ(lista[0].nombre, QString::fromUtf8("Sin Restricción"));
    EXPECT_EQ(lista[0].codigo, DmSistema::kSinRestriccion);
    // In the classifications' order: the employees' first.
    EXPECT_EQ(lista[1].nombre + u'=' + QString::number(lista[1].codigo), QStringLiteral("Empleados=4"));
    const OleVariant registro = dm->buildEmpresaPortal(QStringLiteral("demo"));
    // Six positions, 0 to 5. The code is last and in upper case although it was asked for in lower
    // case; the first three come back blank.
    EXPECT_EQ(registro.highBound(), 5);
    EXPECT_EQ(registro.at(5).toString(), QStringLiteral("DEMO"));
    EXPECT_EQ(registro.at(0).toString() + registro.at(1).toString() + registro.at(2).toString(), QString());

    // A server that refuses leaves the first line alone: the limited user may not see the companies.
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    // The same vector as before, with its old entries still in it. Ending with one line shows that
    // the call empties it first, even when the server then refuses.
    dm->getListaClasifiEmpresa(lista);
    ASSERT_EQ(lista.size(), 1U);
    EXPECT_EQ(lista[0].codigo, DmSistema::kSinRestriccion);
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, everyNamedGroupIsListedByName)
{
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'auditores', "
                           "1), (4, '  ', 1), (5, 'Nómina', 3)"));
    // Each line is "code=name" and the order is that of the names without regard to case: a plain
    // comparison of characters would put "auditores" after "Usuarios". Group 4, whose name is two
    // blanks, is left out.
    const QStringList lista = dm->leeTodosGrupos();
    EXPECT_EQ(lista.join(u'|'), QString::fromUtf8("1=Administradores|3=auditores|5=Nómina|2=Usuarios"));
}

TEST_F(DmSistemaTest, thePrintDataSetIsRebuiltEmptyWithoutAChangeLog)
{
    // Twice, because the second time there is a structure and a row from the first. The row must
    // be gone and the fields must be 20 again, not 40.
    for (int vez = 0; vez < 2; ++vez) {
        dm->datasetDerechosCrear();
        ClientDataSet &derechos = dm->cdsDerechos();
        EXPECT_EQ(derechos.recordCount(), 0) << "rebuilt empty";
        ASSERT_EQ(derechos.fieldCount(), 20);
        // Four fields come before the items, so the 16 items, 00 to 15, take the positions 4 to
        // 19.
        EXPECT_EQ(derechos.fieldAt(4).fieldName(), QStringLiteral("RI_ITEM_00"));
        EXPECT_EQ(derechos.fieldAt(19).fieldName(), QStringLiteral("RI_ITEM_15"));
        derechos.append();
        derechos.field(QStringLiteral("RI_NOMBRE")).setAsString(QStringLiteral("Sistema-Empresas"));
        derechos.field(QStringLiteral("RI_ITEM_15")).setAsString(QStringLiteral("S"));
        derechos.post();
        // The posted row leaves no pending change. This data set exists to be printed and there is
        // no server to send it to.
        EXPECT_EQ(derechos.changeCount(), 0);
        EXPECT_EQ(derechos.recordCount(), 1);
    }
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, anotherCompanysEmployeeIsLookedUpInTheUsersCompany)
{
    VelaLookupDataSet &empleados = dm->cdsEmpleadosPortal();
    const int numero = sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO")).toInt();
    ASSERT_GT(numero, 0);
    // A blank company leaves the lookup as it was.
    dm->setEmpresaPortal(QStringLiteral(" "), QString::number(numero));
    EXPECT_FALSE(empleados.isActive());
    // The number comes as text, as typed. Exactly one employee answers to it, with the name
    // already put together in PRETTYNAME.
    dm->setEmpresaPortal(QStringLiteral("DEMO"), QString::number(numero));
    ASSERT_EQ(empleados.recordCount(), 1);
    EXPECT_EQ(empleados.field(QStringLiteral("CB_CODIGO")).asInteger(), numero);
    const QString nombre = empleados.field(QStringLiteral("PRETTYNAME")).asString();
    EXPECT_FALSE(nombre.isEmpty());
    // A text that is no number looks up employee 0: none.
    dm->setEmpresaPortal(QStringLiteral("DEMO"), QStringLiteral("abc"));
    EXPECT_EQ(empleados.recordCount(), 0);

    // The key lookup works in the company of the current user; with none it does nothing.
    QString descripcion;
    // The users are not open yet, so there is no current user to take a company from, and the
    // search returns false without raising anything.
    EXPECT_FALSE(empleados.lookupKey(QString::number(numero), QString(), descripcion));
    dm->cdsUsuarios().conectar();
    ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), 1));
    dm->cdsUsuarios().edit();
    // The company is typed and not yet posted, and the search must already use it: in the dialog
    // the employee is looked for before the user is saved.
    dm->cdsUsuarios().field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    EXPECT_TRUE(empleados.lookupKey(QString::number(numero), QString(), descripcion));
    EXPECT_EQ(descripcion, nombre);
    EXPECT_FALSE(empleados.lookupKey(QStringLiteral("999999"), QString(), descripcion));
    // The company was set only for the search. The cancel keeps it out of the pending changes.
    dm->cdsUsuarios().cancel();
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, theCompanyListsShowTheKindAndWhetherTheGroupHasRights)
{
    VelaLookupDataSet &empresas = dm->cdsEmpresas();
    empresas.conectar();
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    Field &tipo = empresas.field(QStringLiteral("CM_CTRL_RL"));
    // The field holds the code and shows the name. Both are compared together because the stored
    // value must remain the code.
    EXPECT_EQ(tipo.asString() + u'=' + tipo.displayText(), QStringLiteral("3DATOS=Cardo"));
    empresas.append();
    EXPECT_EQ(empresas.field(QStringLiteral("CM_CTRL_RL")).displayText(), QStringLiteral("Cardo"))
        << "a new company holds the kind's name";
    empresas.cancel();

    // The rights' companies: "SI" where the group has rights, "NO" where it has none.
    agregaNomina(1);
    // Group 2 has rights in the demo and group 3, just created, has none. The same column is read
    // for both, so the second turn also shows that the list is read again for each group.
    for (const auto &[grupo, texto] : {std::pair{2, "SI"}, std::pair{3, "NO"}}) {
        ASSERT_TRUE(editaDerechosDe(grupo));
        Field &accesos = dm->cdsEmpresasAccesos().field(QStringLiteral("ACCESOS"));
        EXPECT_EQ(accesos.displayText(), QLatin1String(texto)) << "group " << grupo;
        EXPECT_EQ(accesos.alignment(), FieldAlignment::Left);
    }

    // A company saved reads the catalogue's lookup copy again.
    dm->cdsSistBaseDatosLookUp().conectar();
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO DB_INFO (DB_CODIGO, DB_DESCRIP, DB_DATOS) VALUES ('OTRA', 'Otra', "
                           "'LOCAL.OTRA')"));
    // The entry was inserted without the module knowing, so the catalogue is marked as out of date
    // by hand. The company's save below is what has to act on the mark and bring OTRA into the
    // lookup copy.
    dm->cdsSistBaseDatos().setDataChange();
    ASSERT_TRUE(empresas.locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    empresas.edit();
    // A harmless change, needed only so that there is something to save.
    empresas.field(QStringLiteral("CM_ALIAS")).setAsString(QStringLiteral("Demo"));
    empresas.enviar();
    EXPECT_TRUE(dm->cdsSistBaseDatosLookUp().locate(QStringLiteral("DB_CODIGO"), QStringLiteral("OTRA")));
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, createsAUserThroughEachCheckAndKeepsWhatWasTypedWhenRefused)
{
    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    usuarios.conectar();
    EXPECT_EQ(dm->cdsUsuariosLookup().recordCount(), 2);
    usuarios.append();
    EXPECT_EQ(usuarios.field(QStringLiteral("US_CODIGO")).asInteger(), 3);
    // What a new user starts with. Several messages below depend on it: the row has access to
    // begin with, and as it starts as an employee's user it will have to name an employee or stop
    // being one.
    for (const char *campo : {"US_ACTIVO", "US_ES_EMP", "US_A_CARDO", "US_PORTAL", "US_CAMBIA"}) {
        EXPECT_EQ(usuarios.field(QLatin1String(campo)).asString(), QStringLiteral("S")) << campo;
    }
    // The steps add up on a single row, and each expected message is that of the first check still
    // failing. A check moved to another place in the module changes which message appears, so this
    // table also fixes their order.
    const struct
    {
        std::vector<std::pair<const char *, QVariant>> valores;
        const char *mensaje;
    } pasos[] = {
        {{{"US_ES_EMP", "N"}, {"US_A_CARDO", "N"}},
         "El usuario debe tener marcada al menos una casilla de \r\nEs Empleado, Usa Qtz o Acceso a CARDO "
         "para "
         "poder guardar el registro."},
        {{{"US_ES_EMP", "S"}},
         "El usuario debe tener marcada la casilla de \r\nUsa Qtz o Acceso a CARDO para poder guardar el "
         "registro."},
        {{{"US_USA_QTZ", "S"}},
         "Para que el usuario use Qtz, se debe capturar una dirección de correo electrónico"},
        {{{"US_EMAIL", "nomina en empresa"}},
         "El correo electrónico no es válido, debe estar capturado en el formato usuario@dominio.com"},
        {{{"US_EMAIL", "nomina@empresa.example"}, {"US_A_CARDO", "S"}},
         "El Nombre Del Usuario No Puede Quedar Vacío"},
        {{{"US_NOMBRE", "Nómina"}}, "El Nombre Corto De Usuario No Puede Quedar Vacío"},
        {{{"US_CORTO", " nomina "}}, "Se debe indicar un empleado para poder actualizar el registro."},
        {{{"US_ES_EMP", "N"}}, "Se debe indicar un Grupo de usuario para poder actualizar el registro."},
        {{{"GR_CODIGO", 2}}, "La Clave De Acceso Del Usuario No Puede Quedar Vacía"},
        {{{"US_PASSWRD", "sinnumeros"}}, nullptr},
        {{{"US_PASSWRD", "Clave2026x"}, {"CM_CODIGO", "DEMO"}}, "El Campo De Empleado No Puede Quedar Vacío"},
    };
    for (const auto &p : pasos) {
        for (const auto &[campo, valor] : p.valores) {
            Field &f = usuarios.field(QLatin1String(campo));
            // The table mixes numbers and texts in one type; the numbers are set as integers and
            // the rest goes through UTF-8, which keeps the accents.
            if (valor.typeId() == QMetaType::Int) {
                f.setAsInteger(valor.toInt());
            } else {
                f.setAsString(QString::fromUtf8(valor.toByteArray()));
            }
        }
        // Noted before posting, to compare after the refusal. The module scrambles the password on
        // its way out, and a refused row must not keep it scrambled: the next attempt would
        // scramble it again and the user could never sign in with what was typed.
        const QString tecleada = usuarios.field(QStringLiteral("US_PASSWRD")).asString();
        const QString mensaje = alGrabar(usuarios);
        SCOPED_TRACE(mensaje.toStdString());
        if (p.mensaje != nullptr) {
            EXPECT_EQ(mensaje, QString::fromUtf8(p.mensaje));
        } else {
            EXPECT_FALSE(mensaje.isEmpty()); // the session's rule of letters and digits
        }
        EXPECT_EQ(usuarios.state(), DataSetState::Insert);
        EXPECT_EQ(usuarios.field(QStringLiteral("US_PASSWRD")).asString(), tecleada);
    }
    // Still with its blanks after all the refusals. The name is trimmed and put in upper case once
    // the row goes through, when it becomes "NOMINA".
    EXPECT_EQ(usuarios.field(QStringLiteral("US_CORTO")).asString(), QStringLiteral(" nomina "));
    usuarios.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    ASSERT_EQ(alGrabar(usuarios), QString());
    // After a good post the field holds the scrambled form. Undoing it gives back what was typed,
    // so it was scrambled exactly once.
    EXPECT_EQ(descifraClave(usuarios.field(QStringLiteral("US_PASSWRD")).asString()),
              QStringLiteral("Clave2026x"));
    EXPECT_EQ(usuarios.field(QStringLiteral("US_CORTO")).asString(), QStringLiteral("NOMINA"));
    usuarios.enviar();
    EXPECT_EQ(usuarios.changeCount(), 0);
    EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    // Checks the credentials in the server's storage, without the client. It is the proof that the
    // stored password is the one typed.
    UserDirectory directorio(server->storage());
    EXPECT_TRUE(directorio.autentica(QStringLiteral("nomina"), QStringLiteral("Clave2026x")).has_value());
    EXPECT_EQ(dm->cdsUsuariosLookup().recordCount(), 3);

    // A change that leaves the password alone sends none; a typed one replaces it; a second save
    // of the same record works.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 3));
    usuarios.edit();
    // Only the name changes. The old password must still work, which it would not if the save sent
    // the field as it stood or empty.
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Nómina y Ahorro"));
    ASSERT_EQ(alGrabar(usuarios), QString());
    usuarios.enviar();
    EXPECT_TRUE(directorio.autentica(QStringLiteral("nomina"), QStringLiteral("Clave2026x")).has_value());
    // Two changes in a row on the same record. The second starts from what the first save left on
    // the client, and would fail if that were not brought up to date.
    for (const char *clave : {"Nueva2027y", "Otra2028z"}) {
        ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 3));
        usuarios.edit();
        usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(QLatin1String(clave));
        ASSERT_EQ(alGrabar(usuarios), QString());
        usuarios.enviar();
        EXPECT_EQ(usuarios.changeCount(), 0);
        EXPECT_TRUE(directorio.autentica(QStringLiteral("nomina"), QLatin1String(clave)).has_value())
            << clave;
    }

    // Linked to an employee of another company of the session; an employee that the company does
    // not have is refused by the server and the row stays to be corrected.
    server->storage().creaEmpresa(QStringLiteral("NORTE"), QStringLiteral("Norte"));
    sqlExec(
        server->storage().empresa(QStringLiteral("NORTE")),
        QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES) VALUES (7, 'Ruiz', 'Ana')"));
    // The employee that does not exist goes first, then the good one. The first attempt must not
    // hinder the second or leave anything of itself in the stored user.
    for (const int empleado : {8, 7}) {
        ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 3));
        usuarios.edit();
        usuarios.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("NORTE"));
        usuarios.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        // The address went to employee 1 of DEMO with the first save: it is no longer free.
        usuarios.field(QStringLiteral("US_EMAIL")).setAsString(QStringLiteral("ana.ruiz@norte.example"));
        ASSERT_EQ(alGrabar(usuarios), QString());
        const qsizetype vistas = cajas.vistas.size();
        // The refusal may come as a box or as an exception. Both end up in the same list, so the
        // check below does not depend on which one it was.
        try {
            usuarios.enviar();
        } catch (const Error &error) {
            cajas.vistas.append(error.message());
        }
        if (empleado == 8) {
            ASSERT_EQ(cajas.vistas.size(), vistas + 1);
            EXPECT_EQ(cajas.vistas.last(), QStringLiteral("No existe el empleado 8 en la empresa NORTE"));
            // Drops the refused change, so the second turn starts from the row as the server has
            // it.
            usuarios.cancelUpdates();
        }
    }
    EXPECT_EQ(enSistema("SELECT CM_CODIGO || ':' || CB_CODIGO FROM USUARIO WHERE US_CODIGO = 3").toString(),
              QStringLiteral("NORTE:7"));
    EXPECT_EQ(usuarios.changeCount(), 0);

    // Another user of the same employee is refused by the module; one of the same short name by the
    // server, in the users' words, and the row stays to be corrected.
    usuarios.append();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Copia"));
    usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("Nomina"));
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(QStringLiteral("Copia2026x"));
    usuarios.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("NORTE"));
    usuarios.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);
    // The module finds this out by itself: employee 7 of NORTE already belongs to user 3. The row
    // stays open and its password is still the typed one, so another employee is enough to go on.
    EXPECT_EQ(alGrabar(usuarios), QStringLiteral("El Empleado 7 ya esta asignado al Usuario #3"));
    EXPECT_EQ(usuarios.field(QStringLiteral("US_PASSWRD")).asString(), QStringLiteral("Copia2026x"));
    usuarios.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("DEMO"));
    usuarios.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    ASSERT_EQ(alGrabar(usuarios), QString());
    usuarios.enviar();
    // The row posted on the client and was refused by the server, so one change is waiting. It
    // already holds the scrambled password.
    EXPECT_EQ(usuarios.changeCount(), 1);
    ASSERT_FALSE(cajas.vistas.isEmpty());
    EXPECT_TRUE(cajas.vistas.last().contains(QString::fromUtf8("¡ Nombre De Usuario Ya Existe !")))
        << cajas.vistas.last().toStdString();

    // Corrected, the same row goes with the password typed before the refusal, scrambled once.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 4));
    usuarios.edit();
    usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("copia"));
    // Second post of a row whose password was scrambled by the first. It has to be recognised and
    // left alone; the sign-in below with the typed password would fail if it were scrambled twice.
    ASSERT_EQ(alGrabar(usuarios), QString());
    usuarios.enviar();
    EXPECT_EQ(usuarios.changeCount(), 0);
    EXPECT_TRUE(directorio.autentica(QStringLiteral("copia"), QStringLiteral("Copia2026x")).has_value());
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, theUserOfADismissedEmployeeIsDeactivatedKeptOrUnlinkedAndEveryCheckComesBack)
{
    UserDirectory(server->storage())
        .agregaUsuario({3, QStringLiteral("EMPLEADO"), QStringLiteral("Empleado Uno"), 2},
                       QStringLiteral("Clave-2026x"));
    // Puts user 3 back as the active user of employee 1 and reads the users again. Each case
    // starts from here, because the one before may have deactivated or unlinked the user.
    const auto liga = [this] {
        sqlExec(sistema(),
                QStringLiteral("UPDATE USUARIO SET US_ACTIVO = 'S', CM_CODIGO = 'DEMO', CB_CODIGO = 1, "
                               "US_ES_EMP = 'S', US_A_CARDO = 'S' WHERE US_CODIGO = 3"));
        dm->cdsUsuarios().refrescar();
    };
    // Active flag, company and employee in one text. In SQL joining a null gives null, so the two
    // that may be null are replaced first; otherwise an unlinked user would read as nothing at
    // all.
    const auto estado = [this] {
        return enSistema(
                   "SELECT US_ACTIVO || ':' || COALESCE(CM_CODIGO, '') || ':' || COALESCE(CB_CODIGO, 0) "
                   "FROM USUARIO WHERE US_CODIGO = 3")
            .toString();
    };
    // The two flags are the answer to the question and the argument of bajaUsuario(). Saying no
    // deactivates the user, who stays linked ("N:DEMO:1") unless quitar is set ("N::0"). Saying
    // yes keeps the user active but without the employee ("S::0"), and it is the one case that
    // opens the edit dialog.
    const struct
    {
        bool mantener;
        bool quitar;
        const char *queda;
        qsizetype ediciones;
    } casos[] = {
        {false, false, "N:DEMO:1", 0},
        {false, true, "N::0", 0},
        {true, false, "S::0", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.queda);
        liga();
        ediciones.clear();
        preguntas.clear();
        respuesta = c.mantener;
        dm->bajaUsuario(1, c.quitar);
        EXPECT_EQ(preguntas, QStringList{QStringLiteral("Usuario: ") + DmSistema::preguntaBajaUsuario()});
        EXPECT_EQ(estado(), QLatin1String(c.queda));
        EXPECT_EQ(ediciones.size(), c.ediciones);
        // The flag holds only while the leave is under way. If it stayed on, later edits of other
        // users would be treated as part of it.
        EXPECT_FALSE(dm->usuarioSuperBaja());
        if (c.mantener) {
            // The user kept without the employee takes its next change as any other user.
            VelaLookupDataSet &usuarios = dm->cdsUsuarios();
            ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 3));
            usuarios.edit();
            usuarios.field(QStringLiteral("US_NOMBRE"))
                .setAsString(QStringLiteral("Empleado Uno Conservado"));
            ASSERT_EQ(alGrabar(usuarios), QString());
            const qsizetype vistas = cajas.vistas.size();
            usuarios.enviar();
            EXPECT_EQ(usuarios.changeCount(), 0);
            EXPECT_EQ(cajas.vistas.size(), vistas) << cajas.vistas.join(u'\n').toStdString();
            EXPECT_EQ(enSistema("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = 3").toString(),
                      QStringLiteral("Empleado Uno Conservado"));
        }
    }

    // An employee without a user asks nothing and changes nothing.
    liga();
    preguntas.clear();
    // Employee 2 has no user, so there is nothing to ask about. The user of employee 1 stays as it
    // was.
    dm->bajaUsuario(2, false);
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(estado(), QStringLiteral("S:DEMO:1"));

    // A send that the server refuses (the user is gone) ends the flow too: nothing stays pending
    // and the next user goes through every check.
    sqlExec(sistema(), QStringLiteral("DELETE FROM USUARIO WHERE US_CODIGO = 3"));
    respuesta = false;
    dm->bajaUsuario(1, false);
    EXPECT_FALSE(dm->usuarioSuperBaja());
    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    EXPECT_EQ(usuarios.changeCount(), 0);
    usuarios.append();
    usuarios.field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("US_A_CARDO")).setAsString(QStringLiteral("N"));
    // The proof that the leave is over: a new user with no access at all is refused with the
    // ordinary message.
    EXPECT_TRUE(
        alGrabar(usuarios).startsWith(QStringLiteral("El usuario debe tener marcada al menos una casilla")));
    usuarios.cancel();
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, aUsersBusinessEmailIsTakenFromTheEmployeeCheckedAgainstItAndSavedToBothSides)
{
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("NORTE"), QStringLiteral("Norte"));
    const QSqlDatabase norte = server->storage().empresa(QStringLiteral("NORTE"));
    sqlExec(norte,
            QStringLiteral("INSERT INTO EMPLEADO (CB_CODIGO, CB_APE_PAT, CB_NOMBRES, CB_E_INSTI) VALUES "
                           "(7, 'Ruiz', 'Ana', 'ana.norte@norte.example'), (8, 'Paz', 'Luis', '')"));
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Any employee of the demo that already has a business address will do; taking it from the
    // data avoids tying the test to a particular one.
    QSqlQuery conCorreo = sqlExec(demo, QStringLiteral("SELECT CB_CODIGO, CB_E_INSTI FROM EMPLEADO WHERE "
                                                       "CB_E_INSTI <> '' ORDER BY CB_CODIGO"));
    ASSERT_TRUE(conCorreo.next());
    const int duenoAjeno = conCorreo.value(0).toInt();
    const QString ajeno = conCorreo.value(1).toString();
    // Closes the cursor, so that no read stays open on the database while the server writes to it.
    conCorreo.finish();

    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    usuarios.conectar();
    usuarios.append();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Ana Ruiz"));
    usuarios.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("aruiz"));
    usuarios.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    usuarios.field(QStringLiteral("US_USA_QTZ")).setAsString(QStringLiteral("S"));
    usuarios.field(QStringLiteral("US_PASSWRD")).setAsString(QStringLiteral("Clave2026x"));
    usuarios.field(QStringLiteral("CM_CODIGO")).setAsString(QStringLiteral("NORTE"));
    usuarios.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);

    // Taken from the employee record: an employee without one, or none, leaves the field alone.
    EXPECT_FALSE(dm->getEmailEmpleadoColabora(usuarios, 0, true));
    EXPECT_FALSE(dm->getEmailEmpleadoColabora(usuarios, 8, true));
    EXPECT_TRUE(usuarios.field(QStringLiteral("US_EMAIL")).asString().isEmpty());
    dm->modificarCorreoColabora(usuarios, 7, true);
    EXPECT_EQ(usuarios.field(QStringLiteral("US_EMAIL")).asString(),
              QStringLiteral("ana.norte@norte.example"));

    // An address that another employee holds is refused with the server's text, once, and the row
    // keeps what was typed.
    usuarios.field(QStringLiteral("US_EMAIL")).setAsString(ajeno);
    // The server's text was shown in a box and the post then given up silently. One box in the
    // list means that the user was not told twice.
    EXPECT_EQ(alGrabar(usuarios), QStringLiteral("(callado)"));
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_TRUE(cajas.vistas.first().startsWith(
        QString::fromUtf8(
            "Usuarios: El correo empresarial %1 ya está asignado al empleado %2 de la empresa DEMO")
            .arg(ajeno)
            .arg(duenoAjeno)))
        << cajas.vistas.first().toStdString();
    EXPECT_EQ(usuarios.state(), DataSetState::Insert);
    EXPECT_EQ(usuarios.field(QStringLiteral("US_PASSWRD")).asString(), QStringLiteral("Clave2026x"));

    // Saved to both sides.
    usuarios.field(QStringLiteral("US_EMAIL")).setAsString(QStringLiteral("ana.ruiz@norte.example"));
    ASSERT_EQ(alGrabar(usuarios), QString());
    usuarios.enviar();
    EXPECT_EQ(usuarios.changeCount(), 0);
    EXPECT_EQ(
        sqlScalar(norte, QStringLiteral("SELECT CB_E_INSTI FROM EMPLEADO WHERE CB_CODIGO = 7")).toString(),
        QStringLiteral("ana.ruiz@norte.example"));
    // The address is also noted in the system database with its owner, company and employee. That
    // is where a later check across companies can find whose it is.
    EXPECT_EQ(enSistema("SELECT CM_CODIGO || ':' || CB_CODIGO FROM CORREO_EMPRESA WHERE CE_CORREO = "
                        "'ana.ruiz@norte.example'")
                  .toString(),
              QStringLiteral("NORTE:7"));
    EXPECT_EQ(cajas.vistas.size(), 1);

    // An edit that touches neither the address nor the employee is not checked again; a forced
    // check is, once.
    sqlExec(demo,
            QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = 'ana.ruiz@norte.example' WHERE CB_CODIGO = ?"),
            {duenoAjeno});
    sqlExec(sistema(),
            QStringLiteral("DELETE FROM CORREO_EMPRESA WHERE CE_CORREO = 'ana.ruiz@norte.example'"));
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CORTO"), QStringLiteral("ARUIZ")));
    usuarios.edit();
    usuarios.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Ana Ruiz Paz"));
    EXPECT_EQ(alGrabar(usuarios), QString());
    dm->modificarCorreoColabora(usuarios, 7, true); // an address there already: nothing read
    EXPECT_EQ(usuarios.field(QStringLiteral("US_EMAIL")).asString(),
              QStringLiteral("ana.ruiz@norte.example"));
    usuarios.edit();
    // Asks for the check although nothing relevant changed, and the conflict prepared above is now
    // found. The request is used up by that one post, even a refused one, which is why the next
    // post of the same row goes through.
    dm->setForzarRevisionCorreo(true);
    EXPECT_EQ(alGrabar(usuarios), QStringLiteral("(callado)"));
    EXPECT_FALSE(dm->forzarRevisionCorreo());
    EXPECT_EQ(cajas.vistas.size(), 2);
    EXPECT_EQ(alGrabar(usuarios), QString());
    usuarios.cancelUpdates();

    // A user without an employee copies nothing.
    usuarios.edit();
    usuarios.field(QStringLiteral("CM_CODIGO")).setAsString(QString());
    usuarios.post();
    // Without a company there is no employee record to copy the address to, and false says so.
    EXPECT_FALSE(dm->guardarEmailEmpresarialBidireccional(QStringLiteral("ana.ruiz@norte.example")));
    usuarios.cancelUpdates();
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, aUsersFourListsAreChangedEmptiedAndRestoredWithTheirLogs)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // The user's codes as stored, sorted, so that the order in which they were written does not
    // matter. The names of the table and column are put into the text because SQL parameters
    // cannot stand for them.
    const auto guardados = [&demo](const char *tabla, const char *campo) {
        QSqlQuery q = sqlExec(demo, QStringLiteral("SELECT %1 FROM %2 WHERE US_CODIGO = 2 ORDER BY %1")
                                        .arg(QLatin1String(campo), QLatin1String(tabla)));
        QStringList codigos;
        while (q.next()) {
            codigos.append(q.value(0).toString());
        }
        return codigos.join(QLatin1Char(','));
    };
    // The latest entry, by its number, with the name of its list in front. The tests can see both
    // what was logged and under which list.
    const auto ultimaBitacora = [&demo] {
        return sqlScalar(demo,
                         QStringLiteral("SELECT BL_LISTA || ': ' || BL_TEXTO FROM BIT_LISTA_USUARIO ORDER BY "
                                        "BL_FOLIO DESC"))
            .toString();
    };
    const auto marca = [](DmSistema::ListaSeleccion &lista, const QStringList &codigos) {
        for (DmSistema::ElementoSeleccion &e : lista) {
            e.marca = codigos.contains(e.codigo()) ? 1 : 0;
        }
    };
    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    usuarios.conectar();
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), 2));

    // Areas: every area is offered; changed, emptied and restored.
    DmSistema::ListaSeleccion areas;
    // Each step starts from what the one before saved, and "Antes" shows it: PRO,RH, then nothing,
    // then ALM,RH. The last one is chosen as RH, ALM and logged as ALM,RH, in the list's order and
    // not in that of the choice.
    const struct
    {
        QStringList elegidas;
        const char *guardadas;
        const char *bitacora;
    } pasosAreas[] = {
        {{"PRO", "RH"}, "PRO,RH", "AREAS: Antes: \r\nDespues: PRO,RH"},
        {{}, "", "AREAS: Antes: PRO,RH\r\nDespues: "},
        {{"RH", "ALM"}, "ALM,RH", "AREAS: Antes: \r\nDespues: ALM,RH"},
    };
    for (const auto &p : pasosAreas) {
        SCOPED_TRACE(p.guardadas);
        // Loaded anew on every turn, so that the codes logged as the earlier ones are the stored
        // ones.
        dm->cargaListaAreas(areas);
        EXPECT_GE(areas.size(), 6u);
        marca(areas, p.elegidas);
        dm->descargaListaAreas(areas);
        EXPECT_EQ(guardados("SUP_AREA", "CB_AREA"), QLatin1String(p.guardadas));
        EXPECT_EQ(ultimaBitacora(), QString::fromUtf8(p.bitacora));
        EXPECT_TRUE(dm->textoBitacoraListas().isEmpty());
    }
    dm->cargaListaAreas(areas);
    QStringList elegidas;
    for (const DmSistema::ElementoSeleccion &e : areas) {
        if (e.marca > 0) {
            elegidas.append(e.texto);
        }
    }
    EXPECT_EQ(elegidas, (QStringList{QString::fromUtf8("ALM=Almacén y logística"), "RH=Recursos humanos"}));

    // Cost centres, over the cost-allocation level's table: one that the table no longer has is
    // listed chosen; an inactive one that the user lacks is left out.
    ClientDataSet nivel;
    nivel.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
    nivel.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
    nivel.addFieldDef({QStringLiteral("TB_ACTIVO"), FieldType::String, 1});
    nivel.createDataSet();
    for (const auto &[codigo, nombre, activo] :
         {std::tuple{"C2", "Norte", "S"}, std::tuple{"C1", "Sur", "s"}, std::tuple{"C3", "Cerrado", "N"}}) {
        nivel.append();
        nivel.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
        nivel.field(QStringLiteral("TB_ELEMENT")).setAsString(QLatin1String(nombre));
        nivel.field(QStringLiteral("TB_ACTIVO")).setAsString(QLatin1String(activo));
        nivel.post();
    }
    DmSistema::ListaSeleccion costos;
    // With false the inactive C3 is offered too, which makes three entries; with true, further
    // down, it is left out. The order is by description: Cerrado, Norte, Sur, that is C3, C2, C1.
    const QString titulo = dm->cargaListaCCosto(costos, false, nivel, QStringLiteral("Centro de Costo"));
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Asignar Centro de Costo a "))) << titulo.toStdString();
    ASSERT_EQ(costos.size(), 3u);
    EXPECT_EQ(costos[0].texto, QStringLiteral("C3=Cerrado")); // by description
    marca(costos, {"C1", "C3"});
    dm->descargaListaCCosto(costos, QStringLiteral("Centro de Costo"));
    EXPECT_EQ(guardados("SUP_CCOSTO", "CB_NIVEL"), QStringLiteral("C1,C3"));
    // The log follows the list, C3 before C1, while the stored codes were read sorted. The same
    // two codes appear in a different order in each check.
    EXPECT_EQ(ultimaBitacora(), QString::fromUtf8("CCOSTO: Antes: \r\nDespués: C3,C1"));
    sqlExec(demo, QStringLiteral("INSERT INTO SUP_CCOSTO (US_CODIGO, CB_NIVEL) VALUES (2, 'VIEJO')"));
    sqlExec(demo, QStringLiteral("DELETE FROM SUP_CCOSTO WHERE CB_NIVEL = 'C3'"));
    dm->cargaListaCCosto(costos, true, nivel, QStringLiteral("Centro de Costo"));
    QStringList vistos;
    for (const DmSistema::ElementoSeleccion &e : costos) {
        vistos.append(e.texto + QLatin1Char(':') + QString::number(e.marca));
    }
    EXPECT_EQ(vistos, (QStringList{"C2=Norte:0", "C1=Sur:1", "VIEJO= ???:1"}));
    marca(costos, {});
    dm->descargaListaCCosto(costos, QStringLiteral("Centro de Costo"));
    EXPECT_EQ(guardados("SUP_CCOSTO", "CB_NIVEL"), QString());
    EXPECT_EQ(ultimaBitacora(), QString::fromUtf8("CCOSTO: Antes: C1,VIEJO\r\nDespués: "));

    // The supervisor lists: the choice is read from the level's table and the user's codes.
    sqlExec(demo, QStringLiteral("INSERT INTO SUP_SUPER (US_CODIGO, CB_NIVEL) VALUES (2, 'C1')"));
    // Also keeps the user's codes from before the edit, for the log that is written on saving.
    dm->cargarNivelesSupervisores(nivel, 2);
    EXPECT_EQ(dm->usrSprSprAntes(), QStringLiteral("C1"));
    ClientDataSet &choice = dm->cdsAsignaEnrolamientoSupervisor();
    QStringList filas;
    for (choice.first(); !choice.eof(); choice.next()) {
        // Each row in short: the code, + or - for chosen or not, a or i for active or inactive.
        // "C1+a" is the one that the user already had.
        filas.append(choice.field(QStringLiteral("Codigo")).asString() +
                     (choice.field(QStringLiteral("Equipo")).asBoolean() ? "+" : "-") +
                     (choice.field(QStringLiteral("Activo")).asBoolean() ? "a" : "i"));
    }
    EXPECT_EQ(filas, (QStringList{"C2-a", "C1+a", "C3-i"}));
    EXPECT_TRUE(dm->verificarNiveles());
    ASSERT_TRUE(choice.locate(QStringLiteral("Codigo"), QStringLiteral("C2")));
    choice.edit();
    choice.field(QStringLiteral("Equipo")).setAsBoolean(true);
    choice.post();
    // The flag picks the list: true saves the supervised supervisors in SUP_SUPER, false the areas
    // in SUPER. The same choice is saved to both here.
    dm->grabarUsuarioSupervisor(choice, true, 2);
    EXPECT_EQ(guardados("SUP_SUPER", "CB_NIVEL"), QStringLiteral("C1,C2"));
    EXPECT_EQ(ultimaBitacora(), QString::fromUtf8("SUPER_SUPER: Antes: C1\r\nDespués: C2,C1"));
    EXPECT_TRUE(dm->usrSprSprAntes().isEmpty());
    // C9 was never stored for this user, and still the log gives it as the earlier value: the text
    // comes from what was noted when the editing began, not from the table.
    dm->setUsrSprAntes(QStringLiteral("C9"));
    dm->grabarUsuarioSupervisor(choice, false, 2);
    EXPECT_EQ(guardados("SUPER", "CB_NIVEL"), QStringLiteral("C1,C2"));
    EXPECT_EQ(ultimaBitacora(), QString::fromUtf8("SUPERVISA: Antes: C9\r\nDespués: C2,C1"));
    // With user 0 the lists go empty for their user, and the log names what was chosen.
    dm->grabarUsuarioSupervisor(choice, true, 0, 2);
    dm->grabarUsuarioSupervisor(choice, false, 0, 2);
    EXPECT_EQ(guardados("SUP_SUPER", "CB_NIVEL"), QString());
    EXPECT_EQ(guardados("SUPER", "CB_NIVEL"), QString());
    EXPECT_EQ(ultimaBitacora(), QString::fromUtf8("SUPERVISA: Antes: C2,C1\r\nDespués: \r\n"));
    // Emptying the two supervisor lists must not reach the user's areas, which are as they were
    // left above.
    EXPECT_EQ(guardados("SUP_AREA", "CB_AREA"), QStringLiteral("ALM,RH"));
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, aRoleIsSavedWithItsMembersAndANewUserReceivesTheDefaultRoles)
{
    const auto miembros = [this](const char *rol) {
        QSqlQuery q = sqlExec(sistema(),
                              QStringLiteral("SELECT US_CODIGO FROM USER_ROL WHERE RO_CODIGO = ? ORDER BY "
                                             "US_CODIGO"),
                              {QLatin1String(rol)});
        QStringList r;
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r.join(QLatin1Char(','));
    };
    VelaLookupDataSet &roles = dm->cdsRoles();
    roles.conectar();
    roles.append();
    // Without a code there is no role to add users to.
    dm->rolUsuarioAgregar(2, QStringLiteral("Usuario"));
    ASSERT_EQ(cajas.vistas.size(), 1);
    EXPECT_EQ(cajas.vistas.first(),
              QString::fromUtf8("¡ Código De Rol Inexistente !: Antes De Agregar Usuarios Es "
                                "Necesario Especificar El Código Del Rol"));
    roles.field(QStringLiteral("RO_CODIGO")).setAsString(QStringLiteral("sup"));
    roles.field(QStringLiteral("RO_NOMBRE")).setAsString(QString::fromUtf8("Supervisión"));
    dm->cargaRolUsuarios(dm->getCodigoRol());
    dm->rolUsuarioAgregar(2, QStringLiteral("Usuario"));
    // The same user again, on purpose. Two members in the end, not three, show that a repeated one
    // is not added.
    dm->rolUsuarioAgregar(2, QStringLiteral("Usuario"));
    dm->rolUsuarioAgregar(1, QStringLiteral("Administrador"));
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), 2);
    roles.enviar();
    EXPECT_EQ(roles.changeCount(), 0);
    EXPECT_EQ(miembros("SUP"), QStringLiteral("1,2"));
    roles.refrescar();
    ASSERT_TRUE(roles.locate(QStringLiteral("RO_CODIGO"), QStringLiteral("SUP")));
    dm->cargaRolUsuarios(dm->getCodigoRol());
    EXPECT_EQ(dm->cdsRolUsuarios().recordCount(), 2);

    // Emptied, the role goes with an empty member list; deleted, with its code.
    dm->rolUsuarioBorrarTodos();
    // Changing the members alone puts the role in edition. Without that the role would have no
    // change of its own, and its save would have nothing to carry the new list.
    EXPECT_EQ(roles.state(), DataSetState::Edit);
    roles.enviar();
    EXPECT_EQ(miembros("SUP"), QString());
    // Adds every user there is, which at this point is users 1 and 2.
    dm->rolUsuarioAgregarTodos();
    roles.enviar();
    EXPECT_EQ(miembros("SUP"), QStringLiteral("1,2"));
    ASSERT_TRUE(roles.locate(QStringLiteral("RO_CODIGO"), QStringLiteral("SUP")));
    roles.deleteRecord();
    EXPECT_FALSE(enSistema("SELECT 1 FROM ROL WHERE RO_CODIGO = 'SUP'").isValid());
    EXPECT_EQ(miembros("SUP"), QString());

    // A new user gets the default roles, a code split across the two settings read whole; the
    // user's roles are then chosen from the catalogue.
    globalesTexto = {{DmSistema::kGlobalRolesDefault, QStringLiteral("NOM,R")},
                     {DmSistema::kGlobalRolesDefault2, QStringLiteral("H,")}};
    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    usuarios.conectar();
    const int nuevo = agregaUsuario(usuarios, QStringLiteral("nuevo"));
    // The roles chosen below are those of the current user, so the new one has to be the current
    // record.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), nuevo));
    QStringList defaults;
    dm->cargaListaRolesDefault(defaults);
    EXPECT_EQ(defaults, (QStringList{"NOM", "RH", ""}));
    const auto rolesDe = [this](int usuario) {
        QSqlQuery q =
            sqlExec(sistema(),
                    QStringLiteral("SELECT RO_CODIGO FROM USER_ROL WHERE US_CODIGO = ? ORDER BY RO_CODIGO"),
                    {usuario});
        QStringList r;
        while (q.next()) {
            r.append(q.value(0).toString());
        }
        return r.join(QLatin1Char(','));
    };
    // The empty piece of the settings does not become a role: two rows are stored.
    EXPECT_EQ(rolesDe(nuevo), QStringLiteral("NOM,RH"));
    DmSistema::ListaSeleccion catalogo;
    dm->cargaListaRoles(catalogo);
    ASSERT_FALSE(catalogo.empty());
    EXPECT_EQ(catalogo.front().texto, QString::fromUtf8("DIR = Dirección"));
    for (DmSistema::ElementoSeleccion &e : catalogo) {
        // These texts have blanks around the sign, "DIR = ...", so the code is recognised by its
        // first characters and the blank after it.
        e.marca = e.texto.startsWith(QStringLiteral("DIR ")) ? 1 : 0;
    }
    dm->descargaListaUserRoles(catalogo);
    // The choice replaces the roles: NOM and RH are gone, not joined by DIR.
    EXPECT_EQ(rolesDe(nuevo), QStringLiteral("DIR"));
    globalesTexto.clear();
    // With both settings empty, reading the defaults leaves alone the roles that the user already
    // has.
    dm->cargaListaRolesDefault(defaults);
    EXPECT_EQ(rolesDe(nuevo), QStringLiteral("DIR"));
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, aSupervisorIsEnrolledThroughEveryCheckKeptRemovedAndReHired)
{
    ContextoTablas ct;
    ct.empresa = [] { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); };
    ct.global = [this](int global) { return globalesTexto.value(global); };
    ct.tieneDerecho = [](int, int) { return true; };
    ct.hoy = [] { return DateTime(46000.0); };
    DmTablas tablas(std::move(ct));
    // The module keeps a plain pointer to an object that lives in this test, so it is taken back
    // at the end, before that object goes away.
    dm->setTablas(&tablas);
    // The level "1" makes NIVEL1 the table of supervised areas, which is why nivelDe() below reads
    // that one. The second setting has any text at all, and enrolment as such is turned on by the
    // third, a yes or no.
    globalesTexto = {{DmSistema::kGlobalNivelSupervisores, QStringLiteral("1")},
                     {DmSistema::kGlobalFormulaSupervisor, QStringLiteral("formula")}};
    globalesBooleanos = {{DmSistema::kGlobalEnrolaSupervisores, true}};
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Three different employees with an address: two to enrol and a third that is linked to user 2
    // below, so that choosing it must be refused.
    QSqlQuery q =
        sqlExec(demo, QStringLiteral("SELECT CB_CODIGO, CB_E_INSTI FROM EMPLEADO WHERE CB_E_INSTI <> '' "
                                     "ORDER BY CB_CODIGO"));
    ASSERT_TRUE(q.next());
    const int e1 = q.value(0).toInt();
    const QString correo1 = q.value(1).toString();
    ASSERT_TRUE(q.next());
    const int e2 = q.value(0).toInt();
    ASSERT_TRUE(q.next());
    const int tomado = q.value(0).toInt();
    q.finish();
    sqlExec(sistema(),
            QStringLiteral("UPDATE USUARIO SET CM_CODIGO = 'DEMO', CB_CODIGO = ? WHERE US_CODIGO = 2"),
            {tomado});
    // The user in charge of an area, or 0 when it has none.
    const auto nivelDe = [&demo](const char *codigo) {
        return sqlScalar(demo,
                         QStringLiteral("SELECT COALESCE(US_CODIGO, 0) FROM NIVEL1 WHERE TB_CODIGO = ?"),
                         {QLatin1String(codigo)})
            .toInt();
    };
    const auto lista = [&demo](const char *tabla, int usuario) {
        QSqlQuery l = sqlExec(demo,
                              QStringLiteral("SELECT CB_NIVEL FROM %1 WHERE US_CODIGO = ? ORDER BY CB_NIVEL")
                                  .arg(QLatin1String(tabla)),
                              {usuario});
        QStringList r;
        while (l.next()) {
            r.append(l.value(0).toString());
        }
        return r.join(QLatin1Char(','));
    };
    // Marks one row of a choice as the dialog does with its box. The post matters: without it the
    // row would still be open when the module reads the choice. A fatal assertion here leaves only
    // the lambda.
    const auto elige = [](ClientDataSet &choice, const char *codigo) {
        ASSERT_TRUE(choice.locate(QStringLiteral("Codigo"), OleVariant(QString::fromLatin1(codigo))));
        choice.edit();
        choice.field(QStringLiteral("Equipo")).setAsBoolean(true);
        choice.post();
    };

    // Enrolled from the active employee: the proposal, then each check in its order.
    empleadoActivo = e1;
    VelaLookupDataSet &base = dm->cdsUsuariosSuperEnrolamientoBase();
    // The active employee has no user yet, so the dialog opens on a new row and not on an existing
    // one. The module proposes a short name and takes the address from the employee.
    base.modificar();
    ASSERT_EQ(ediciones, QStringList{DmSistema::claseEnrolamiento()});
    ASSERT_EQ(base.state(), DataSetState::Insert);
    const int a = base.field(QStringLiteral("US_CODIGO")).asInteger();
    EXPECT_FALSE(base.field(QStringLiteral("US_CORTO")).asString().isEmpty());
    EXPECT_EQ(base.field(QStringLiteral("US_EMAIL")).asString(), correo1);
    const QString corto = base.field(QStringLiteral("US_CORTO")).asString();
    // Cumulative like the table for ordinary users, but the checks come in another order: here the
    // password is asked for before the user's name. The fourth step blanks the short name and the
    // address together, and the message shows that the name is looked at first.
    const struct
    {
        std::vector<std::pair<const char *, QVariant>> valores;
        const char *mensaje;
    } pasos[] = {
        {{{"CB_CODIGO", tomado}}, "El Empleado %1 ya esta asignado al Usuario #2"},
        {{{"CB_CODIGO", e1}, {"US_ES_EMP", "N"}, {"US_USA_QTZ", "N"}},
         "El usuario supervisor debe tener marcada al menos una casilla de \r\nEs Empleado, Usa Qtz o Acceso "
         "a "
         "CARDO para poder guardar el registro."},
        {{{"US_ES_EMP", "S"}},
         "El usuario supervisor debe tener marcada la casilla de \r\nUsa Qtz o Acceso a CARDO para poder "
         "guardar el "
         "registro."},
        {{{"US_USA_QTZ", "S"}, {"US_EMAIL", "sin arroba"}},
         "El correo electrónico no es válido, debe estar capturado en el formato usuario@dominio.com"},
        {{{"US_EMAIL", " "}, {"US_CORTO", " "}}, "El Nombre Corto De Usuario No Puede Quedar Vacío"},
        {{{"US_CORTO", corto}},
         "Se debe indicar un valor de correo electrónico para poder actualizar el registro."},
        {{{"US_EMAIL", correo1}, {"US_A_CARDO", "S"}},
         "Se debe indicar un Grupo de usuario para poder actualizar el registro."},
        {{{"GR_CODIGO", 2}}, "La Clave De Acceso Del Usuario No Puede Quedar Vacía"},
        {{{"US_PASSWRD", "sinnumeros"}}, "El Nombre Del Usuario No Puede Quedar Vacío"},
        {{{"US_NOMBRE", "Supervisor Uno"}}, nullptr},
    };
    for (const auto &p : pasos) {
        for (const auto &[campo, valor] : p.valores) {
            Field &f = base.field(QLatin1String(campo));
            if (valor.typeId() == QMetaType::Int) {
                f.setAsInteger(valor.toInt());
            } else {
                f.setAsString(QString::fromUtf8(valor.toByteArray()));
            }
        }
        const QString mensaje = alGrabar(base);
        SCOPED_TRACE(mensaje.toStdString());
        if (p.mensaje != nullptr) {
            // Only the first message has a place for the number; the others come out of arg() as
            // they went in.
            EXPECT_EQ(mensaje, QString::fromUtf8(p.mensaje).arg(tomado));
        } else {
            EXPECT_FALSE(mensaje.isEmpty()); // the session's rule of letters and digits
        }
        EXPECT_EQ(base.state(), DataSetState::Insert);
    }
    base.field(QStringLiteral("US_PASSWRD")).setText(QStringLiteral("Super2026x"));
    EXPECT_EQ(base.field(QStringLiteral("US_PASSWRD")).asString(), QStringLiteral("Super2026x"));
    // The areas in charge and the supervised supervisors chosen in the dialog.
    tablas.cargaSuperNiveles(a);
    elige(tablas.cdsAsignaEnrolamientoSupervisor(), "PROD");
    dm->cargarNivelesSupervisores(*tablas.cdsSupervisores(), a);
    elige(dm->cdsAsignaEnrolamientoSupervisor(), "VTAS");
    ASSERT_EQ(alGrabar(base), QString());
    avisos.clear();
    // One send has to carry the user and both of its lists. The checks that follow look at each of
    // them, and at the area itself, which now names the new user.
    base.enviar();
    EXPECT_EQ(base.changeCount(), 0);
    EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        enSistema("SELECT CM_CODIGO || ':' || CB_CODIGO || ':' || US_ES_EMP FROM USUARIO WHERE US_CODIGO = ?",
                  {a})
            .toString(),
        QStringLiteral("DEMO:%1:S").arg(e1));
    EXPECT_EQ(lista("SUPER", a), QStringLiteral("PROD"));
    EXPECT_EQ(lista("SUP_SUPER", a), QStringLiteral("VTAS"));
    EXPECT_EQ(nivelDe("PROD"), a);
    ASSERT_FALSE(avisos.empty());
    // Compared with its order, as the notice is handed on as it is.
    EXPECT_EQ(avisos.back(), (std::vector<int>{10, 85, 367, 84}));
    EXPECT_FALSE(dm->supervisorEnrolado());

    // A supervisor without an employee, then the employee's supervisor edited again: each edit
    // works on its own data set.
    VelaLookupDataSet &externos = dm->cdsUsuariosSupervisorEmp();
    externos.conectar();
    externos.append();
    // Only the beginning is compared, the part that this message shares with the one for enrolled
    // employees.
    EXPECT_EQ(alGrabar(externos).left(60),
              QString::fromUtf8("El usuario supervisor debe tener marcada al menos una casilla").left(60));
    externos.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("externo"));
    externos.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Proveedor Externo"));
    externos.field(QStringLiteral("GR_CODIGO")).setAsInteger(2); // every stored user has a group
    externos.field(QStringLiteral("US_USA_QTZ")).setAsString(QStringLiteral("S"));
    externos.field(QStringLiteral("US_EMAIL")).setAsString(QStringLiteral("externo@proveedor.example"));
    externos.enviar();
    EXPECT_EQ(externos.changeCount(), 0) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    const int externo = enSistema("SELECT US_CODIGO FROM USUARIO WHERE US_CORTO = 'EXTERNO'").toInt();
    ASSERT_GT(externo, 0);
    externos.modificar();
    // cdsUsuariosSuperEnrolamiento() gives whichever of the two data sets was opened last. It is
    // compared by address, since the two may well hold equal rows.
    EXPECT_EQ(&dm->cdsUsuariosSuperEnrolamiento(), &externos);
    base.modificar();
    EXPECT_EQ(&dm->cdsUsuariosSuperEnrolamiento(), &base);
    ASSERT_EQ(base.field(QStringLiteral("US_CODIGO")).asInteger(), a);
    dm->cambiarEstadoEnrolamiento();
    base.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Supervisor Primero"));
    // Sent through that common access, the change must reach the enrolled user. The second query
    // makes sure that the other supervisor, edited just before, did not receive it.
    dm->cdsUsuariosSuperEnrolamiento().enviar();
    EXPECT_EQ(enSistema("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = ?", {a}).toString(),
              QStringLiteral("Supervisor Primero"));
    EXPECT_EQ(enSistema("SELECT US_NOMBRE FROM USUARIO WHERE US_CODIGO = ?", {externo}).toString(),
              QStringLiteral("Proveedor Externo"));

    // The employee leaves and the user is kept: the enrolment opens and takes the employee away;
    // the leaving employee may not be linked again while it is open.
    QString relink;
    // Acts only for the enrolment dialog of a leave, as other dialogs may open through the same
    // path. It first takes the employee away, as the dialog does, and then tries to link the same
    // employee again, which must be refused while the leave lasts.
    alAbrir = [this, &relink, e1](const QString &clase) {
        if (clase != DmSistema::claseEnrolamiento() || !dm->usuarioSuperBaja()) {
            return;
        }
        dm->actualizarBajaUsuarioSupervisor();
        VelaLookupDataSet &ds = dm->cdsUsuariosSuperEnrolamiento();
        ds.edit();
        ds.field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("S"));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(e1);
        relink = alGrabar(ds);
        ds.cancel();
    };
    respuesta = true;
    // The supervisor was saved through another data set. Without this the users' list would not
    // know of the link with the employee, and the leave would find no user.
    dm->cdsUsuarios().refrescar();
    dm->bajaUsuario(e1, false);
    // The lambda holds a reference to the local variable relink, so it is removed as soon as it
    // has done its work.
    alAbrir = nullptr;
    EXPECT_EQ(relink, QString::fromUtf8("El empleado está en proceso de baja."));
    // The kept user is active, is no longer an employee's, has employee 0 and keeps the address.
    // The areas in charge are kept as well.
    EXPECT_EQ(
        enSistema("SELECT US_ACTIVO || ':' || US_ES_EMP || ':' || CB_CODIGO || ':' || US_EMAIL FROM USUARIO "
                  "WHERE US_CODIGO = ?",
                  {a})
            .toString(),
        QStringLiteral("S:N:0:") + correo1);
    EXPECT_EQ(lista("SUPER", a), QStringLiteral("PROD"));
    EXPECT_FALSE(dm->usuarioSuperBaja());

    // Re-hired: the kept supervisor with areas is made active again.
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_ACTIVO = 'N' WHERE US_CODIGO = ?"), {a});
    base.refrescar();
    dm->cargarUsuarioSupervisor(e1, a);
    ASSERT_TRUE(dm->verificarAreasUsuarioSupervisor());
    dm->reactivarUsuarioSupervisor();
    // Cleared by hand, because these calls are made one by one here and not within bajaUsuario(),
    // which clears the flag itself.
    dm->setUsuarioSuperBaja(false);
    EXPECT_EQ(enSistema("SELECT US_ACTIVO FROM USUARIO WHERE US_CODIGO = ?", {a}).toString(),
              QStringLiteral("S"));

    // A second supervisor, whose employee leaves without keeping it: it loses every area.
    empleadoActivo = e2;
    base.modificar();
    ASSERT_EQ(base.state(), DataSetState::Insert);
    const int b = base.field(QStringLiteral("US_CODIGO")).asInteger();
    base.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Supervisor Dos"));
    base.field(QStringLiteral("GR_CODIGO")).setAsInteger(2);
    tablas.cargaSuperNiveles(b);
    elige(tablas.cdsAsignaEnrolamientoSupervisor(), "ADM");
    dm->cargarNivelesSupervisores(*tablas.cdsSupervisores(), b);
    elige(dm->cdsAsignaEnrolamientoSupervisor(), "PROD");
    base.enviar();
    ASSERT_EQ(base.changeCount(), 0) << cajas.vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(nivelDe("ADM"), b);
    // With "No" the second supervisor is not kept. Both of its lists end empty, its area ADM has
    // nobody in charge, and PROD, which belongs to the first supervisor, is not touched.
    respuesta = false;
    dm->cdsUsuarios().refrescar();
    dm->bajaUsuario(e2, false);
    EXPECT_EQ(enSistema("SELECT US_ACTIVO FROM USUARIO WHERE US_CODIGO = ?", {b}).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(lista("SUPER", b), QString());
    EXPECT_EQ(lista("SUP_SUPER", b), QString());
    EXPECT_EQ(nivelDe("ADM"), 0);
    EXPECT_EQ(nivelDe("PROD"), a);
    // The loss of the list is logged too, with the code it had before. The entry belongs to the
    // user who lost it.
    EXPECT_EQ(
        sqlScalar(demo,
                  QStringLiteral("SELECT BL_TEXTO FROM BIT_LISTA_USUARIO WHERE US_CODIGO = ? AND BL_LISTA = "
                                 "'SUPER_SUPER' ORDER BY BL_FOLIO DESC"),
                  {b})
            .toString(),
        QString::fromUtf8("Antes: PROD\r\nDespués: \r\n"));
    EXPECT_FALSE(dm->usuarioSuperBaja());

    // Supervisor relations edited with the user in its dialog go with the user's save.
    VelaLookupDataSet &conJefe = dm->cdsUsuarios();
    ASSERT_TRUE(conJefe.locate(QStringLiteral("US_CODIGO"), a));
    tablas.cargaSuperNiveles(a);
    dm->cargarNivelesSupervisores(*tablas.cdsSupervisores(), a);
    elige(dm->cdsAsignaEnrolamientoSupervisor(), "ADM");
    conJefe.edit();
    conJefe.field(QStringLiteral("US_NOMBRE")).setAsString(QStringLiteral("Supervisor Uno"));
    conJefe.field(QStringLiteral("CM_CODIGO")).setAsString(QString()); // no employee any more
    // Tells the module that the lists were edited with the user. The save then takes them along:
    // ADM joins VTAS in the list of supervisors, while the areas in charge stay as they were.
    dm->setGrabarSuper(true);
    conJefe.enviar(); // the dialog's OK: the save posts the row
    EXPECT_EQ(conJefe.changeCount(), 0);
    EXPECT_EQ(lista("SUP_SUPER", a), QStringLiteral("ADM,VTAS"));
    EXPECT_EQ(lista("SUPER", a), QStringLiteral("PROD"));

    // Group 2 has supervisors in the company: clearing its supervisors' box is taken back.
    dm->cdsGrupos().conectar();
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
    dm->cdsEmpresasAccesos().refrescar();
    ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    dm->cdsGrupos().edit();
    dm->cdsGrupos().field(QStringLiteral("GR_A_SUPER")).setAsString(QStringLiteral("N"));
    // True means that the group still has supervisors in this company. The call itself puts the
    // box back to "S", so the group's save cannot leave them without the permission.
    EXPECT_TRUE(dm->supervisoresRelacionadosGrupo());
    EXPECT_EQ(dm->cdsGrupos().field(QStringLiteral("GR_A_SUPER")).asString(), QStringLiteral("S"));
    dm->cdsGrupos().cancel();

    // A leave whose sends the server refuses (the user is gone) leaves nothing pending.
    sqlExec(sistema(), QStringLiteral("DELETE FROM USUARIO WHERE US_CODIGO = ?"), {b});
    respuesta = false;
    // For a supervisor the refusal is an exception, whereas an ordinary user's leave ends without
    // one. In both cases the flag must be off and the users' data set must be back to browsing
    // with nothing pending.
    EXPECT_THROW(dm->bajaUsuario(e2, false), Error);
    EXPECT_FALSE(dm->usuarioSuperBaja());
    EXPECT_EQ(dm->cdsUsuarios().changeCount(), 0);
    EXPECT_EQ(dm->cdsUsuarios().state(), DataSetState::Browse);

    // Afterwards an unrelated user and an unrelated supervisor go through every check.
    VelaLookupDataSet &usuarios = dm->cdsUsuarios();
    usuarios.append();
    usuarios.field(QStringLiteral("US_ES_EMP")).setAsString(QStringLiteral("N"));
    usuarios.field(QStringLiteral("US_A_CARDO")).setAsString(QStringLiteral("N"));
    EXPECT_TRUE(
        alGrabar(usuarios).startsWith(QStringLiteral("El usuario debe tener marcada al menos una casilla")));
    usuarios.cancel();
    // The same proof for the supervisors' data set: what the leave let through does not apply to
    // the next row.
    externos.append();
    EXPECT_TRUE(
        alGrabar(externos).startsWith(QStringLiteral("El usuario supervisor debe tener marcada al menos")));
    externos.cancel();
    dm->setTablas(nullptr);
}

} // namespace cardo

namespace cardo {

TEST_F(DmSistemaTest, theSecurityCopyChecksEveryUserAlikeAndSavesWithItsLookup)
{
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_DOMAIN = 'DEMO.USUARIO' WHERE US_CODIGO = 2"));
    dm->cdsUsuarios().conectar();
    VelaLookupDataSet &seguridad = dm->cdsUsuariosSeguridad();
    // This copy is filled from the users already read and not by a request of its own. The lookup
    // needs its own filling too, as it does not come with the data set.
    seguridad.setData(dm->cdsUsuarios().data());
    dm->cdsUsuariosSeguridadLookup().setData(dm->cdsUsuariosLookup().data());
    // An inactive user gets no leniency: the same steps must give the same messages with either
    // value.
    for (const char *activo : {"N", "S"}) {
        SCOPED_TRACE(activo);
        seguridad.append();
        EXPECT_EQ(seguridad.field(QStringLiteral("US_PORTAL")).asString(), QStringLiteral("S"));
        seguridad.field(QStringLiteral("US_ACTIVO")).setAsString(QLatin1String(activo));
        // The domain name is typed while the password is still the weak one, so that step also
        // ends in the password's message. Only with a good password is the repeated name reached.
        // It is found although typed in lower case, and the message gives it in upper case.
        const struct
        {
            const char *campo;
            const char *valor;
            const char *mensaje;
        } pasos[] = {
            {"US_CORTO", "", "El Nombre Corto De Usuario No Puede Quedar Vacío"},
            {"US_CORTO", "seguro", "El Nombre Del Usuario No Puede Quedar Vacío"},
            {"US_NOMBRE", "Seguro", "El Grupo Del Usuario Debe Ser Mayor A 0"},
            {"GR_CODIGO", "2", "La Clave De Acceso Del Usuario No Puede Quedar Vacía"},
            {"US_PASSWRD", "sinnumeros", nullptr},
            {"US_DOMAIN", "demo.usuario", nullptr},
            {"US_PASSWRD", "Clave2026x", "El Usuario del Dominio: DEMO.USUARIO está repetido"},
        };
        for (const auto &p : pasos) {
            seguridad.field(QLatin1String(p.campo)).setAsString(QString::fromUtf8(p.valor));
            const QString mensaje = alGrabar(seguridad);
            if (p.mensaje != nullptr) {
                EXPECT_EQ(mensaje, QString::fromUtf8(p.mensaje));
            } else {
                EXPECT_FALSE(mensaje.isEmpty()); // the session's rule of letters and digits
            }
        }
        // Refused to the end, the row still has the password as typed, not its scrambled form.
        EXPECT_EQ(seguridad.field(QStringLiteral("US_PASSWRD")).asString(), QStringLiteral("Clave2026x"));
        seguridad.cancel();
    }
    // A complete user through this copy, with the helper used for the ordinary list: the same
    // fields are enough for both.
    const int nuevo = agregaUsuario(seguridad, QStringLiteral("seguro"));
    UserDirectory directorio(server->storage());
    EXPECT_TRUE(directorio.autentica(QStringLiteral("seguro"), QStringLiteral("Clave2026x")).has_value());
    // The lookup that was filled by hand above is kept up to date by the save.
    EXPECT_TRUE(dm->cdsUsuariosSeguridadLookup().locate(QStringLiteral("US_CODIGO"), nuevo));

    // The deletion asks first; with supervisor enrolment it warns of the supervisors.
    globalesBooleanos = {{DmSistema::kGlobalEnrolaSupervisores, true}};
    ASSERT_TRUE(seguridad.locate(QStringLiteral("US_CODIGO"), nuevo));
    // borrar() asks before deleting, where deleteRecord() goes ahead. The question comes through
    // the attention box, which this fixture answers with yes, so the user is deleted; its text is
    // the supervisors' warning because enrolment was turned on just above.
    seguridad.borrar();
    ASSERT_EQ(cajas.atenciones.size(), 1);
    EXPECT_TRUE(
        cajas.atenciones.first().startsWith(QStringLiteral("Este usuario puede pertenecer a un Supervisor")));
    EXPECT_FALSE(enSistema("SELECT 1 FROM USUARIO WHERE US_CODIGO = ?", {nuevo}).isValid());
}

} // namespace cardo
