/*
 * Drives the payroll-concept operations of the catalogue module over HTTP and then checks the
 * company database directly, so that a reply and what was stored are judged separately. A typical
 * test loads the concepts into a ClientDataSet, edits them in memory, sends the delta through
 * GrabaCatalogo and reads the outcome from ErrorCount, the refusal messages and the tables. The
 * helpers build on one another: each request starts with the company member and each reply is
 * decoded from JSON to a packet. The tests rely on the demo company's initial rows and rights, so
 * their steps depend on the order in which they change that data.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <functional>

namespace cardo {

// The payroll concepts through HTTP with the sessions of the demo users: the administrator holds
// every right, the limited user none of the concepts' right.
class ConceptosServidorTest : public AppserverModuleTest
{
protected:
    // Both constants come from the catalogue descriptor at compile time, so the tests follow the
    // descriptor if its right or its number changes.
    static constexpr int kDerechoConceptos = descriptorCatalogo(Cds::Conceptos).derecho;
    static constexpr int kCatalogoConceptos = descriptorCatalogo(Cds::Conceptos).numero;

    // Puts the company into the request first and then lets the caller append the members its
    // operation needs. The callback runs before this function returns, so callers may capture
    // their locals by reference.
    static AppserverTestReply conceptosPide(AppserverModuleClient &client, const char *operation,
                                            const OleVariant &empresa,
                                            const std::function<void(RestRequest &)> &miembros = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // Operations without further members leave the function empty, and calling an empty
        // std::function would throw std::bad_function_call.
        if (miembros) {
            miembros(request);
        }
        return client.post(ServerModule::Catalogos, operation, request);
    }

    // Sends the changes as a byte-array variant together with the catalogue number. A successful
    // HTTP reply doesn't mean that every row was saved: refused rows show up in the reply's
    // ErrorCount and Result, which the caller has to look at.
    static AppserverTestReply conceptosGraba(AppserverModuleClient &client, const OleVariant &empresa,
                                             const QByteArray &delta)
    {
        return conceptosPide(client, "GrabaCatalogo", empresa, [&](RestRequest &r) {
            r.addInteger(QLatin1String("iCatalogo"), kCatalogoConceptos);
            oleVariantToJson(r.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
    }

    // Fills the caller's data set through a reference because ASSERT_FALSE needs a function that
    // returns void. On a failed reply it leaves only this helper: the test itself goes on with the
    // data set as it was.
    static void conceptosCarga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The messages of the rows that a save refused.
    static QStringList conceptosRechazos(const AppserverTestReply &reply)
    {
        // For a save, the Result member holds a packet of its own, whose messages are collected in
        // packet order. A save that refused nothing gives an empty list.
        const PacketContent p = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        return QStringList(p.messages.begin(), p.messages.end());
    }

    // A new user concept with the values every concept needs.
    static void conceptosNuevo(ClientDataSet &ds, int numero, const char *descripcion)
    {
        // The new row stays in the data set until its delta is sent, so this helper can also build
        // rows that the server must refuse, such as number 0 or 1005.
        ds.append();
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
        ds.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        ds.field(QStringLiteral("CO_TIPO")).setAsInteger(1);
        // The flags are text columns holding S or N, and a new row gets N in each of those listed
        // here.
        for (const char *bandera : {"CO_ACTIVO", "CO_CALCULA", "CO_A_PTU", "CO_MENSUAL", "CO_G_IMSS",
                                    "CO_G_ISPT", "CO_IMPRIME", "CO_LISTADO", "CO_ISN", "CO_CAMBIA",
                                    "CO_SUMRECI", "CO_VER_INF", "CO_VER_SUP", "CO_VER_ACC", "CO_TIMBRA"}) {
            ds.field(QString::fromLatin1(bandera)).setAsString(QStringLiteral("N"));
        }
        // These numeric columns get an explicit zero, so the new row doesn't send them without a
        // value.
        for (const char *cero : {"CO_LIM_INF", "CO_LIM_SUP", "CO_USO_NOM", "CO_SAT_CLP", "CO_SAT_CLN",
                                 "CO_SAT_EXE", "CO_SAT_CON", "CO_PS_TIPO", "CO_PS_PRIO", "ID_NUMERO"}) {
            ds.field(QString::fromLatin1(cero)).setAsInteger(0);
        }
        ds.post();
    }

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // Condenses the version history of a concept into one string that a test can compare at once.
    // Each row becomes version/user/authorized and rows are parted by a space: "1/1/S 2/2/N" is
    // version 1 by user 1, authorized, then version 2 by user 2, not authorized. A concept without
    // versions gives an empty string, which compares equal to QString().
    QString versiones(int numero)
    {
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT KC_VERSION, US_CODIGO, AUTORIZADO FROM KAR_CONCEP WHERE "
                                             "CO_NUMERO = ? ORDER BY KC_VERSION"),
                              {numero});
        QStringList filas;
        while (q.next()) {
            filas << QStringLiteral("%1/%2/%3")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString());
        }
        return filas.join(QLatin1Char(' '));
    }
};

// The lookups read the concepts for every session of the company; the detail, the access groups
// and the amounts question need the read bit of the concepts' right, the priorities any write bit;
// the other bits do not count.
TEST_F(ConceptosServidorTest, eachOperationNeedsItsBitOfTheConceptsRight)
{
    // The local variable hides the method of the same name already in its own initializer, hence
    // the explicit this->.
    auto usuario = this->usuario();
    ClientDataSet basicos;
    // Runs before the loop below grants anything, which shows that the lookup works without the
    // concepts' right.
    conceptosCarga(basicos, conceptosPide(*usuario, "GetConceptosBasico", demoUsuario()));
    EXPECT_TRUE(basicos.locate(QStringLiteral("CO_NUMERO"), OleVariant(51)));
    EXPECT_EQ(basicos.field(QStringLiteral("CO_SAT_TPP")).asString(), QStringLiteral("D002"));
    // The basic list must leave out the formula and the blob; the administrator's detail further
    // down shows that both fields do exist there.
    EXPECT_EQ(basicos.findField(QStringLiteral("CO_FORMULA")), nullptr);
    EXPECT_EQ(basicos.findField(QStringLiteral("CO_D_BLOB")), nullptr);

    // Makes a callback that adds one integer member. It captures by value because the parameters
    // are gone by the time the request is built.
    const auto numero = [](const char *miembro, int valor) {
        return [=](RestRequest &r) { r.addInteger(QLatin1String(miembro), valor); };
    };
    const struct
    {
        const char *operation;
        std::function<void(RestRequest &)> miembros;
        // The mask that must be enough for the operation, against noBasta, a mask that must not
        // be. For the reads noBasta is 0x1f without the consult bit, so holding the other bits of
        // that mask doesn't open them. For the priorities, the add bit alone is enough while
        // consult and print together are not.
        int basta;
        int noBasta;
    } casos[] = {
        {"GetConceptoDetalle", numero("iNumeroConcepto", 1), DerechoConsulta, 0x1f & ~DerechoConsulta},
        {"GetGruposConceptos", {}, DerechoConsulta, 0x1f & ~DerechoConsulta},
        {"ValidaConceptoCalculado", numero("Codigo", 1), DerechoConsulta, 0x1f & ~DerechoConsulta},
        {"SetPrioridadConceptoNomina",
         [](RestRequest &r) {
             r.addInteger(QLatin1String("Tipo"), 3);
             r.addInteger(QLatin1String("Numero"), 0);
         },
         DerechoAlta, DerechoConsulta | DerechoImprime},
    };
    const QString empresa = QString::fromLatin1(DemoCompany::kCodigo);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operation);
        // The first of three calls per case: no right, the wrong bits, the sufficient bits. The
        // same client makes them all, so a changed right has to take effect within the running
        // session.
        const AppserverTestReply sin = conceptosPide(*usuario, c.operation, demoUsuario(), c.miembros);
        EXPECT_TRUE(sin.error());
        EXPECT_TRUE(sin.message().contains(QStringLiteral("derecho"))) << sin.message().toStdString();
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, empresa, kDerechoConceptos, c.noBasta);
        EXPECT_TRUE(conceptosPide(*usuario, c.operation, demoUsuario(), c.miembros).error());
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, empresa, kDerechoConceptos, c.basta);
        const AppserverTestReply con = conceptosPide(*usuario, c.operation, demoUsuario(), c.miembros);
        EXPECT_FALSE(con.error()) << con.body.constData();
        // Takes the right away again, because the next case begins by expecting a refusal and uses
        // the same rights entry.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, empresa, kDerechoConceptos, 0);
    }

    auto admin = this->admin();
    ClientDataSet detalle;
    conceptosCarga(detalle,
                   conceptosPide(*admin, "GetConceptoDetalle", demoAdmin(), numero("iNumeroConcepto", 1)));
    ASSERT_EQ(detalle.recordCount(), 1);
    EXPECT_EQ(detalle.field(QStringLiteral("CO_FORMULA")).asString(),
              QStringLiteral("SALARIO * (DIAS_PAGADOS + DIAS_DESCANSO)"));
    EXPECT_NE(detalle.findField(QStringLiteral("CO_D_BLOB")), nullptr);
    ClientDataSet grupos;
    conceptosCarga(grupos, conceptosPide(*admin, "GetGruposConceptos", demoAdmin()));
    // locate also moves the cursor to the group, and the description checked next is read from
    // that row.
    EXPECT_TRUE(grupos.locate(QStringLiteral("GR_CODIGO"), OleVariant(DemoCompany::kGrupoUsuarios)));
    EXPECT_EQ(grupos.field(QStringLiteral("GR_DESCRIP")).asString(), QStringLiteral("Usuarios"));
}

// Every concept that a save adds or changes gets its next version by the session's user, not yet
// authorized; a refused row gets none, and a deleted concept takes its versions along. A save needs
// the bits of the changes it carries.
TEST_F(ConceptosServidorTest, writesAVersionAtEverySavedConcept)
{
    auto admin = this->admin();
    ClientDataSet conceptos;
    conceptosCarga(conceptos, conceptosPide(*admin, "GetConceptos", demoAdmin()));
    // The starting point for the later check: concept 1 already has two versions, so the save
    // below has to give it number 3, while concept 100 starts at 1.
    EXPECT_EQ(versiones(1), QStringLiteral("1/1/S 2/2/N"));
    // One delta mixes four outcomes: 100 is a valid addition, 1005 lies in the reserved range, 1
    // is a valid change, and 6 is a change that collides with another one.
    conceptosNuevo(conceptos, 100, "Despensa en especie");
    conceptosNuevo(conceptos, 1005, "Reservado");
    ASSERT_TRUE(conceptos.locate(QStringLiteral("CO_NUMERO"), OleVariant(1)));
    conceptos.edit();
    conceptos.field(QStringLiteral("CO_FORMULA")).setAsString(QStringLiteral("SALARIO * DIAS_PAGADOS"));
    conceptos.post();
    // This edit is based on the description loaded above. The direct UPDATE that follows changes
    // the stored value behind the data set's back, so the row no longer matches what the client
    // read.
    ASSERT_TRUE(conceptos.locate(QStringLiteral("CO_NUMERO"), OleVariant(6)));
    conceptos.edit();
    conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QStringLiteral("Aguinaldo anual"));
    conceptos.post();
    // Another user changed the bonus meanwhile: the database refuses that row.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_DESCRIP = 'Gratificación' WHERE CO_NUMERO = 6"));

    auto usuario = this->usuario();
    // The limited user sends the very delta that the administrator sends next. He has to go first:
    // after the administrator's save concept 100 would have a version, and its absence would no
    // longer prove the refusal.
    const AppserverTestReply sinDerecho = conceptosGraba(*usuario, demoUsuario(), conceptos.delta());
    EXPECT_TRUE(sinDerecho.error());
    EXPECT_EQ(versiones(100), QString());

    const AppserverTestReply grabado = conceptosGraba(*admin, demoAdmin(), conceptos.delta());
    ASSERT_FALSE(grabado.error()) << grabado.body.constData();
    // The two refused rows are 1005 and 6; rows 100 and 1 are saved in spite of them. The default
    // of -1 keeps a missing member from passing as a count.
    EXPECT_EQ(grabado.result().value(QStringLiteral("ErrorCount")).toInt(-1), 2);
    EXPECT_EQ(versiones(100), QStringLiteral("1/1/N"));
    EXPECT_EQ(versiones(1), QStringLiteral("1/1/S 2/2/N 3/1/N"));
    EXPECT_EQ(versiones(6), QStringLiteral("1/1/S"));
    EXPECT_EQ(versiones(1005), QString());
    // A version keeps the concept's content as well as who saved it: the row of version 3 must
    // carry the formula just sent.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT CO_FORMULA FROM KAR_CONCEP WHERE CO_NUMERO = 1 AND "
                                               "KC_VERSION = 3"))
                  .toString(),
              QStringLiteral("SALARIO * DIAS_PAGADOS"));

    // A newly loaded set contains the stored concept 100 and has only the deletion to send, not
    // the earlier additions and edits.
    ClientDataSet otra;
    conceptosCarga(otra, conceptosPide(*admin, "GetConceptos", demoAdmin()));
    ASSERT_TRUE(otra.locate(QStringLiteral("CO_NUMERO"), OleVariant(100)));
    otra.deleteRecord();
    const AppserverTestReply borrado = conceptosGraba(*admin, demoAdmin(), otra.delta());
    ASSERT_FALSE(borrado.error()) << borrado.body.constData();
    EXPECT_EQ(borrado.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    EXPECT_EQ(versiones(100), QString());
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = 100")).toInt(), 0);
}

// The numbers from 1000 up belong to the system, and a concept has a number above zero: a row
// that adds such a concept, moves a concept there or deletes a system concept is refused on its
// own with the reason; the other rows of the save are kept.
TEST_F(ConceptosServidorTest, refusesReservedNumbersRowByRow)
{
    // The refusals are compared for equality, so the line break inside this text counts too.
    const QString reservado =
        QString::fromUtf8("Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\r\n"
                          "Indicar un Número de Concepto Menor o Igual a 999");
    const struct
    {
        const char *caso;
        // Applies the one forbidden change to a freshly loaded data set; the loop adds the valid
        // row itself.
        std::function<void(ClientDataSet &)> cambia;
        QString mensaje;
    } casos[] = {
        {"alta 1005", [](ClientDataSet &ds) { conceptosNuevo(ds, 1005, "Reservado"); }, reservado},
        {"alta 0", [](ClientDataSet &ds) { conceptosNuevo(ds, 0, "Sin número"); },
         QString::fromUtf8("El número de concepto debe ser mayor que cero")},
        {"borra 1001",
         [](ClientDataSet &ds) {
             ds.locate(QStringLiteral("CO_NUMERO"), OleVariant(1001));
             ds.deleteRecord();
         },
         reservado},
        {"mueve 5 a 1500",
         [](ClientDataSet &ds) {
             ds.locate(QStringLiteral("CO_NUMERO"), OleVariant(5));
             ds.edit();
             ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(1500);
             ds.post();
         },
         reservado},
    };
    auto admin = this->admin();
    const int antes = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt();
    // Counts the valid companion rows and also numbers them: the four cases add concepts 200 to
    // 203, so none collides with an earlier one.
    int altas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case gets its own data set, so its delta holds just the forbidden row and its
        // companion.
        ClientDataSet ds;
        conceptosCarga(ds, conceptosPide(*admin, "GetConceptos", demoAdmin()));
        c.cambia(ds);
        conceptosNuevo(ds, 200 + altas, "Compañero de la fila refusada");
        const AppserverTestReply reply = conceptosGraba(*admin, demoAdmin(), ds.delta());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // Comparing the whole list shows two things at once: the forbidden row was refused with
        // its reason, and the companion row was not refused.
        EXPECT_EQ(conceptosRechazos(reply), QStringList{c.mensaje});
        ++altas;
    }
    // With four cases the table must have grown by exactly four rows, the companions. A deletion
    // or an addition that slipped through would change the total.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt(), antes + altas);
    // The two rows that remain are 5, which was not moved, and 1001, which was not deleted.
    // Numbers 0, 1005 and 1500 must not have come into being.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO IN (0, 5, 1001, "
                                         "1005, 1500)"))
            .toInt(),
        2);
    // A system concept keeps its number and may still be changed otherwise.
    ClientDataSet ds;
    conceptosCarga(ds, conceptosPide(*admin, "GetConceptos", demoAdmin()));
    ASSERT_TRUE(ds.locate(QStringLiteral("CO_NUMERO"), OleVariant(1002)));
    ds.edit();
    ds.field(QStringLiteral("CO_FORMULA")).setAsString(QStringLiteral("TOT_PER() - TOT_DED()"));
    ds.post();
    const AppserverTestReply sistema = conceptosGraba(*admin, demoAdmin(), ds.delta());
    ASSERT_FALSE(sistema.error()) << sistema.body.constData();
    EXPECT_EQ(sistema.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
}

// The renumbering gives the social-welfare concepts the priorities from 1 without gaps in the order
// they held, those without one last by number; a concept of another class loses its priority.
// A concept is "calculated" once the payroll accumulated amounts of it.
TEST_F(ConceptosServidorTest, renumbersPrioritiesAndTellsCalculatedConcepts)
{
    const QSqlDatabase db = demo();
    // Clears class and priority everywhere first. Otherwise concepts of the demo company outside
    // the table below could take part in the numbering and shift the expected values.
    sqlExec(db, QStringLiteral("UPDATE CONCEPTO SET CO_PS_TIPO = 0, CO_PS_PRIO = 0"));
    // Class 1 takes part. With a priority come 12 (3), 61 (7) and 6 (9), which become 1, 2 and 3;
    // without one come 5 and 63, by number, which become 4 and 5. Concept 2 is of class 2 and
    // drops from 4 to 0. The rows are listed out of order on purpose of the check: neither their
    // position nor their number alone gives the result.
    const struct
    {
        int numero;
        int tipo;
        int prioridad;
        int esperada;
    } filas[] = {{61, 1, 7, 2}, {63, 1, 0, 5}, {12, 1, 3, 1}, {5, 1, 0, 4}, {2, 2, 4, 0}, {6, 1, 9, 3}};
    for (const auto &f : filas) {
        sqlExec(db, QStringLiteral("UPDATE CONCEPTO SET CO_PS_TIPO = ?, CO_PS_PRIO = ? WHERE CO_NUMERO = ?"),
                {f.tipo, f.prioridad, f.numero});
    }
    auto admin = this->admin();
    const AppserverTestReply reply =
        conceptosPide(*admin, "SetPrioridadConceptoNomina", demoAdmin(), [](RestRequest &r) {
            r.addInteger(QLatin1String("Tipo"), 3);
            r.addInteger(QLatin1String("Numero"), 0);
        });
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    for (const auto &f : filas) {
        SCOPED_TRACE(f.numero);
        EXPECT_EQ(
            sqlScalar(db, QStringLiteral("SELECT CO_PS_PRIO FROM CONCEPTO WHERE CO_NUMERO = ?"), {f.numero})
                .toInt(),
            f.esperada);
    }

    // Gives concept 5 an accumulated amount and leaves concept 6 without one, so the question
    // below has one case for each answer.
    sqlExec(db,
            QStringLiteral("INSERT INTO ACUMULA (CB_CODIGO, AC_YEAR, CO_NUMERO, AC_MES_01, AC_ANUAL) VALUES "
                           "(1, 2026, 5, 1250.5, 1250.5)"));
    for (const auto &[numero, calculado] : {std::pair{5, true}, std::pair{6, false}}) {
        SCOPED_TRACE(numero);
        // The init capture copies the number under a new name, since C++17 doesn't allow a lambda
        // to capture a structured binding directly.
        const AppserverTestReply r =
            conceptosPide(*admin, "ValidaConceptoCalculado", demoAdmin(),
                          [n = numero](RestRequest &rq) { rq.addInteger(QLatin1String("Codigo"), n); });
        ASSERT_FALSE(r.error()) << r.body.constData();
        // The default is the opposite of the expected answer, so a reply without a boolean Result
        // fails in both cases.
        EXPECT_EQ(r.result().value(QStringLiteral("Result")).toBool(!calculado), calculado);
    }
}

} // namespace cardo
