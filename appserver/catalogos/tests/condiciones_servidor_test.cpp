/*
 * Checks over HTTP who may change or delete a condition, which concepts are reported as using one,
 * and which right the identity lists need. The write tests share one path: set up rights and
 * levels in the database, load the conditions, edit or delete one row, send the delta and compare
 * both the refusal text and the stored row. Levels live in the system database, while conditions
 * and concepts live in the company database. Cases within a test run against the same data, so an
 * accepted change is put back before the next case.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QSqlRecord>

#include <functional>

namespace cardo {

// The conditions, their owner lock and level checked by the server, and the questions about the
// concepts that use a condition and about the concept identities.
class CondicionesServidorTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // Sends a read whose only member is the company. It returns the raw reply without judging it,
    // so it also serves reads that are expected to be refused.
    static AppserverTestReply lee(AppserverModuleClient &client, const OleVariant &empresa,
                                  const char *operacion)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return client.post(ServerModule::Catalogos, operacion, request);
    }

    // The fatal assertion ends only this helper; the locate assertions in the tests then stop a
    // case whose row did not arrive.
    static void cargaCondiciones(AppserverModuleClient &client, const OleVariant &empresa, ClientDataSet &ds)
    {
        const AppserverTestReply reply = lee(client, empresa, "GetCondiciones");
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The message of the one refused row; empty when the write took every row.
    static QString graba(AppserverModuleClient &client, const OleVariant &empresa, const ClientDataSet &ds)
    {
        // Folds two kinds of refusal into one string: an error of the whole request gives its
        // message, and a refused row gives the first message of the returned packet. The tests
        // send one changed row at a time, so the first message is the one that matters.
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(Cds::Condiciones).numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        const AppserverTestReply reply = client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
        if (reply.error()) {
            return reply.message();
        }
        const PacketContent reconcile = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        return reconcile.messages.empty() ? QString() : reconcile.messages.front();
    }

    // Reads straight from the database, past the server's own checks. The column is spliced into
    // the SQL because names can't be bound, which also lets a caller pass an expression such as
    // COUNT(*); the code is bound as a value.
    QString enServidor(const QString &campo, const char *codigo)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT %1 FROM QUERYS WHERE QU_CODIGO = ?").arg(campo),
                         {QString::fromLatin1(codigo)})
            .toString();
    }

    // Users are kept in the system database, not in the company's, so this update goes through
    // another connection than the other helpers use.
    void nivel(int usuario, int valor)
    {
        sqlExec(server->storage().sistema(),
                QStringLiteral("UPDATE USUARIO SET US_NIVEL = ? WHERE US_CODIGO = ?"), {valor, usuario});
    }
};

TEST_F(CondicionesServidorTest, theOwnerLockAndTheLevelAreCheckedByTheServer)
{
    // The limited user's group gets the full set of bits for conditions. Without them the save
    // would stop at the missing right and the checks of owner and level would not be reached.
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), descriptorCatalogo(Cds::Condiciones).derecho,
                       DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    const QString candado = QString::fromUtf8("Usuario No Puede Modificar/Borrar Esta Condición");
    const QString nivelAlto = QString::fromUtf8("No Le Permite Modificar/Borrar Esta Condición !!!");
    const QString dueno = QString::fromUtf8("a nombre del usuario de la sesión");
    // DIRECCI: locked by the administrator (1) at level 2; ACTIVOS: open, no level.
    const struct
    {
        const char *caso;
        int usuario;
        // Compared with the condition's level. DIRECCI has level 2: the administrator passes at 1
        // and is refused at 5. ACTIVOS has no level, so even a user at 7 may change it.
        int nivelUsuario;
        const char *codigo;
        bool borra;
        // The owner that the edited row claims. A save is accepted only in the session user's own
        // name: user 2 sending owner 1 is refused even on an open condition. The deleting case
        // doesn't use it.
        int nuevoDueno;
        const QString *mensaje; // nullptr: accepted
    } cases[] = {
        {"another owner's lock", 2, 1, "DIRECCI", false, 2, &candado},
        {"another owner's lock, deleting", 2, 1, "DIRECCI", true, 0, &candado},
        {"the administrators' group passes the lock", 1, 1, "DIRECCI", false, 1, nullptr},
        {"but not the level", 1, 5, "DIRECCI", false, 1, &nivelAlto},
        {"an open condition", 2, 7, "ACTIVOS", false, 2, nullptr},
        {"saved in another user's name", 2, 1, "ACTIVOS", false, 1, &dueno},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // The level is stored before the client is obtained, so the case doesn't depend on whether
        // the server reads it at login or at the save.
        nivel(c.usuario, c.nivelUsuario);
        auto client = c.usuario == 1 ? admin() : usuario();
        const OleVariant empresa = c.usuario == 1 ? demoAdmin() : demoUsuario();
        // Remembers the stored text for the comparison after the save and for putting it back.
        const QString antes = enServidor(QStringLiteral("QU_DESCRIP"), c.codigo);
        ClientDataSet ds;
        cargaCondiciones(*client, empresa, ds);
        ASSERT_TRUE(ds.locate(QStringLiteral("QU_CODIGO"), OleVariant(QString::fromLatin1(c.codigo))));
        if (c.borra) {
            ds.deleteRecord();
        } else {
            ds.edit();
            // The suffix makes the new description differ from the stored one, so an edit always
            // carries a real change.
            ds.field(QStringLiteral("QU_DESCRIP")).setAsString(antes + QStringLiteral(" *"));
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(c.nuevoDueno);
            ds.post();
        }
        const QString mensaje = graba(*client, empresa, ds);
        if (c.mensaje == nullptr) {
            EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
            EXPECT_EQ(enServidor(QStringLiteral("QU_DESCRIP"), c.codigo), antes + QStringLiteral(" *"));
            // An accepted save leaves the session's user as owner of the condition.
            EXPECT_EQ(enServidor(QStringLiteral("US_CODIGO"), c.codigo).toInt(), c.usuario);
            // Restores the description and sets the owner back to user 1, so the next case meets
            // the same starting point. After "an open condition", for example, ACTIVOS belongs to
            // user 2 until this line runs.
            sqlExec(demo(),
                    QStringLiteral("UPDATE QUERYS SET QU_DESCRIP = ?, US_CODIGO = 1 WHERE QU_CODIGO = ?"),
                    {antes, QString::fromLatin1(c.codigo)});
        } else {
            // The expected texts are fragments, so the message is searched and not compared whole.
            EXPECT_TRUE(mensaje.contains(*c.mensaje)) << mensaje.toStdString();
            // Covers the deletion as well: had the row gone, its old description could not be read
            // back.
            EXPECT_EQ(enServidor(QStringLiteral("QU_DESCRIP"), c.codigo), antes);
        }
    }
}

TEST_F(CondicionesServidorTest, listsTheConceptsThatNameACondition)
{
    // The concepts' condition and formula columns, where the company's table lacks them yet.
    for (const char *columna : {"CO_QUERY", "CO_FORMULA"}) {
        // QSqlRecord::indexOf gives -1 for a column that isn't there. The check keeps ALTER TABLE
        // from failing on a column that already exists.
        if (demo().record(QStringLiteral("CONCEPTO")).indexOf(QLatin1String(columna)) < 0) {
            sqlExec(demo(),
                    QStringLiteral("ALTER TABLE CONCEPTO ADD COLUMN %1 TEXT").arg(QLatin1String(columna)));
        }
    }
    // Empties both columns in all concepts, so only the references planted below can be found.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = NULL, CO_FORMULA = NULL"));
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), descriptorCatalogo(Cds::Condiciones).derecho,
                       DerechoConsulta);
    // The column name is spliced in because it can't be bound; the value is bound, so a formula
    // with quotes needs no escaping.
    const auto pon = [&](const char *columna, const char *valor, int numero) {
        sqlExec(demo(),
                QStringLiteral("UPDATE CONCEPTO SET %1 = ? WHERE CO_NUMERO = ?").arg(QLatin1String(columna)),
                {QString::fromLatin1(valor), numero});
    };
    // Takes the concept numbers from the table instead of fixing them here. The ascending order
    // matters, because the expected answer lists the numbers in that order.
    const QList<int> numeros = [&] {
        QList<int> n;
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CO_NUMERO FROM CONCEPTO ORDER BY CO_NUMERO"));
        while (q.next()) {
            n.append(q.value(0).toInt());
        }
        return n;
    }();
    // Indexes up to 3 are used below, so fewer than four concepts must stop the test here.
    ASSERT_GE(numeros.size(), 4);
    // The lower-case name has to match SEMANAL too. Concept numeros[0] names the condition in its
    // condition column and numeros[2] inside a formula; numeros[1] stays empty as a control.
    pon("CO_QUERY", "semanal", numeros[0]);
    pon("CO_FORMULA", "IF( QUERY('SEMANAL'), 10, 0 )", numeros[2]);
    pon("CO_FORMULA", "SEMANALES * 2", numeros[3]); // another name that starts alike
    auto usuario = this->usuario();
    const auto conceptos = [&](const char *codigo) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        request.addText(QLatin1String("CodigoCondicion"), QString::fromLatin1(codigo));
        const AppserverTestReply reply =
            usuario->post(ServerModule::Catalogos, "ValidarCondicionEnConceptos", request);
        // Non-fatal checks are used because this lambda returns a value, and ASSERT macros need a
        // void function.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        // An absent Result would also turn into an empty string, so the type is checked before an
        // empty answer may count as "no concepts".
        EXPECT_TRUE(reply.result().value(QStringLiteral("Result")).isString()) << reply.body.constData();
        return reply.result().value(QStringLiteral("Result")).toString();
    };
    // The answer is one string of numbers joined by commas without spaces, holding the match by
    // column and the match by formula.
    EXPECT_EQ(conceptos("SEMANAL"), QStringLiteral("%1,%2").arg(numeros[0]).arg(numeros[2]));
    EXPECT_EQ(conceptos("MUJERES"), QString());
    // The quote and the SQL after it must be treated as part of a name that no concept mentions,
    // so the answer is empty and not an error or a full list.
    EXPECT_EQ(conceptos("SEMANAL')) OR 1=1 --"), QString());
}

// A condition that payroll concepts use: changed only by a group with the concepts' modify right,
// deleted by nobody; the refusal names the concepts.
TEST_F(CondicionesServidorTest, aConditionUsedByConceptsNeedsTheirModifyRight)
{
    if (demo().record(QStringLiteral("CONCEPTO")).indexOf(QLatin1String("CO_QUERY")) < 0) {
        sqlExec(demo(), QStringLiteral("ALTER TABLE CONCEPTO ADD COLUMN CO_QUERY TEXT"));
    }
    // Any existing concept will do; the lowest number is taken and has to appear in the refusal.
    const int numero = sqlScalar(demo(), QStringLiteral("SELECT MIN(CO_NUMERO) FROM CONCEPTO")).toInt();
    // Removes other references first, so the message names just the one concept set in the next
    // statement.
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = NULL"));
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = 'ACTIVOS' WHERE CO_NUMERO = ?"), {numero});
    RightsTable derechos(server->storage());
    // The bits for the condition itself stay complete in all cases, so a refusal here can only
    // come from its use by the concept.
    derechos.asignaDerecho(2, QStringLiteral("DEMO"), descriptorCatalogo(Cds::Condiciones).derecho,
                           DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    // Compared for equality below, including the line break and the concept number.
    const QString enConcepto =
        QStringLiteral("Condición Configurada en Concepto de Nómina\n(Concepto(s): %1)").arg(numero);
    const struct
    {
        const char *caso;
        // Only this mask on the concepts' right varies. Consult alone refuses the edit, adding
        // modify allows it, and even modify with delete doesn't allow the deletion.
        int derechoConceptos;
        bool borra;
        bool acepta;
    } cases[] = {
        {"without the concepts' right", DerechoConsulta, false, false},
        {"with the concepts' modify right", DerechoConsulta | DerechoModifica, false, true},
        {"deleting, even with that right", DerechoConsulta | DerechoModifica | DerechoBaja, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        derechos.asignaDerecho(2, QStringLiteral("DEMO"), descriptorCatalogo(Cds::Conceptos).derecho,
                               c.derechoConceptos);
        auto client = usuario();
        const QString antes = enServidor(QStringLiteral("QU_DESCRIP"), "ACTIVOS");
        ClientDataSet ds;
        cargaCondiciones(*client, demoUsuario(), ds);
        ASSERT_TRUE(ds.locate(QStringLiteral("QU_CODIGO"), OleVariant(QStringLiteral("ACTIVOS"))));
        if (c.borra) {
            ds.deleteRecord();
        } else {
            ds.edit();
            ds.field(QStringLiteral("QU_DESCRIP"))
                .setAsString(QString::fromUtf8("Empleados activos (revisión)"));
            // A save in another user's name is refused for that reason alone, so the row is given
            // to user 2, who sends it.
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(2);
            ds.post();
        }
        const QString mensaje = graba(*client, demoUsuario(), ds);
        if (c.acepta) {
            EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
            EXPECT_EQ(enServidor(QStringLiteral("QU_DESCRIP"), "ACTIVOS"),
                      QString::fromUtf8("Empleados activos (revisión)"));
            // Puts back only the description, which is what the next case reads as its starting
            // text; the owner remains user 2, who also runs that case.
            sqlExec(demo(), QStringLiteral("UPDATE QUERYS SET QU_DESCRIP = ? WHERE QU_CODIGO = 'ACTIVOS'"),
                    {antes});
        } else {
            EXPECT_EQ(mensaje, enConcepto);
            EXPECT_EQ(enServidor(QStringLiteral("QU_DESCRIP"), "ACTIVOS"), antes);
            // COUNT(*) goes in where a column name is expected and shows that the refused deletion
            // left the row in place.
            EXPECT_EQ(enServidor(QStringLiteral("COUNT(*)"), "ACTIVOS"), QStringLiteral("1"));
        }
    }
}

TEST_F(CondicionesServidorTest, identitiesWithTheReservedOnesAndTheirRight)
{
    auto usuario = this->usuario();
    // Asked before the grant below, so this first read must fail, and with the text about the
    // consult right.
    EXPECT_TRUE(lee(*usuario, demoUsuario(), "GetIdentidades")
                    .message()
                    .contains(QStringLiteral("derecho a consultar")));
    // Grants one entry, the identities lookup, with the consult bit only; the reads that follow in
    // this test have nothing else to rely on.
    RightsTable(server->storage())
        .asignaDerecho(2, QStringLiteral("DEMO"), descriptorCatalogo(Cds::IdentidadesLookUp).derecho,
                       DerechoConsulta);
    const AppserverTestReply reply = lee(*usuario, demoUsuario(), "GetIdentidades");
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet ds;
    ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    ASSERT_TRUE(ds.locate(QStringLiteral("ID_NUMERO"), OleVariant(1)));
    // Identity 1 must come back as not editable and identity 30 as editable, so the list has to
    // hold both kinds.
    EXPECT_EQ(ds.field(QStringLiteral("ID_P_EDIT")).asString(), QStringLiteral("N"));
    ASSERT_TRUE(ds.locate(QStringLiteral("ID_NUMERO"), OleVariant(30)));
    EXPECT_EQ(ds.field(QStringLiteral("ID_P_EDIT")).asString(), QStringLiteral("S"));
    // The related lists must open with that same single grant; only their success is checked, not
    // their rows.
    for (const char *operacion : {"GetIdentidadesExento", "GetIdentidadesTimbrado", "GetVistaIdentidades"}) {
        SCOPED_TRACE(operacion);
        const AppserverTestReply otra = lee(*usuario, demoUsuario(), operacion);
        EXPECT_FALSE(otra.error()) << otra.body.constData();
    }
}

} // namespace cardo
