/*
 * Saves and reads a user's code lists over HTTP and checks the rows and the log directly in the
 * DEMO database. What differs between the lists is held in a table of names, so the same helpers
 * and loops serve them all, with graba adapting the request to each operation. An accepted save
 * replaces the user's whole list and adds one log entry, which lets the tests count entries to
 * tell accepted saves from refused ones.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// A user's four lists of org-chart codes in the demo company, through HTTP.
class ListasUsuarioTest : public AppserverModuleTest
{
protected:
    // The names that set one list apart: its read and save operations, the member that carries the
    // user number in a read, the code column and the table. A save does not use "miembro"; graba
    // picks that member from the operation's name.
    struct Lista
    {
        const char *leer;
        const char *grabar;
        const char *miembro;
        const char *campo;
        const char *tabla;
    };

    // The user number goes under the list's own member name, because the areas call expects
    // "Usuario" and the others "iUsuario".
    static AppserverTestReply lee(AppserverModuleClient &c, const Lista &l, const OleVariant &empresa,
                                  int usuario)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String(l.miembro), usuario);
        return c.post(ServerModule::Sistema, l.leer, request);
    }

    // The list's rows as the client sends them: the data set emptied, merged and filled again.
    static AppserverTestReply graba(AppserverModuleClient &c, const Lista &l, const OleVariant &empresa,
                                    int usuario, const QStringList &codigos, const QString &texto)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QLatin1String(l.campo), FieldType::String, 6});
        ds.createDataSet();
        for (const QString &codigo : codigos) {
            ds.append();
            ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario);
            ds.field(QLatin1String(l.campo)).setAsString(codigo);
            ds.post();
        }
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // The save requests differ in shape. Areas sends "Usuario" ahead of the delta, the others
        // "iUsuario" after it; UsuariosSuperSuper has no ErrorCount, and GrabaUsuarioCCosto adds a
        // name. The names are compared with qstrcmp because == on these pointers would compare
        // addresses.
        if (qstrcmp(l.grabar, "GrabaUsuarioAreas") == 0) {
            request.addInteger(QLatin1String("Usuario"), usuario);
        }
        // An empty list travels as an empty variant and not as a delta without rows; the server is
        // expected to take it as an order to clear the list.
        oleVariantToJson(request.addMember(QLatin1String("oDelta")),
                         codigos.isEmpty() ? OleVariant() : OleVariant::fromByteArray(ds.delta()), true);
        if (qstrcmp(l.grabar, "UsuariosSuperSuper") != 0) {
            request.addInteger(QLatin1String("ErrorCount"), 0);
        }
        if (qstrcmp(l.grabar, "GrabaUsuarioAreas") != 0) {
            request.addInteger(QLatin1String("iUsuario"), usuario);
        }
        request.addText(QLatin1String("sTexto"), texto);
        if (qstrcmp(l.grabar, "GrabaUsuarioCCosto") == 0) {
            request.addText(QLatin1String("sNombreCosteo"), QStringLiteral("Centro de costo"));
        }
        return c.post(ServerModule::Sistema, l.grabar, request);
    }

    // Column and table names cannot be bound as parameters, so they are put into the text from the
    // fixed table; the user number is bound. Both uses of %1 are filled by the same argument.
    QStringList guardados(const Lista &l, int usuario)
    {
        QSqlQuery q = sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                              QStringLiteral("SELECT %1 FROM %2 WHERE US_CODIGO = ? ORDER BY %1")
                                  .arg(QLatin1String(l.campo), QLatin1String(l.tabla)),
                              {usuario});
        QStringList codigos;
        while (q.next()) {
            codigos.append(q.value(0).toString());
        }
        return codigos;
    }

    // Sorted by folio so that a position in the result can be matched to the order of the saves.
    QStringList bitacora()
    {
        QSqlQuery q =
            sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                    QStringLiteral("SELECT US_CODIGO, BL_LISTA, BL_TEXTO, BL_USUARIO FROM BIT_LISTA_USUARIO "
                                   "ORDER BY BL_FOLIO"));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1 %2 %3 por %4")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()));
        }
        return filas;
    }

    // Renders each row as "code:user". In the areas reply a user of 0 marks an area that the user
    // does not have, as in "ALM:0".
    static QStringList filas(const AppserverTestReply &reply, const char *campo)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next()) {
            r.append(ds.field(QLatin1String(campo)).asString() + QLatin1Char(':') +
                     ds.field(QStringLiteral("US_CODIGO")).asString());
        }
        return r;
    }

    static constexpr Lista kAreas{"GetUsuarioAreas", "GrabaUsuarioAreas", "Usuario", "CB_AREA", "SUP_AREA"};
    // The areas entry must stay first: the replacement test recognises it by its address in this
    // array.
    static constexpr Lista kListas[] = {
        kAreas,
        {"GetUsuarioCCosto", "GrabaUsuarioCCosto", "iUsuario", "CB_NIVEL", "SUP_CCOSTO"},
        {"GetUsuarioSupervisores", "GrabaUsuariosSupervisores", "iUsuario", "CB_NIVEL", "SUPER"},
        {"GetUsuarioSuperSuper", "UsuariosSuperSuper", "iUsuario", "CB_NIVEL", "SUP_SUPER"},
    };
};

TEST_F(ListasUsuarioTest, eachListIsReplacedWholeEmptiedAndRestoredWithItsLog)
{
    auto admin = this->admin();
    for (const Lista &l : kListas) {
        SCOPED_TRACE(l.grabar);
        // The three saves fill the list, empty it and fill it again with one code changed, so
        // leftovers of an earlier save would show.
        for (const QStringList &codigos :
             {QStringList{"PRO", "ALM"}, QStringList{}, QStringList{"PRO", "RH"}}) {
            const AppserverTestReply reply = graba(*admin, l, demoAdmin(), 2, codigos, codigos.join(','));
            ASSERT_FALSE(reply.error()) << reply.body.constData();
            QStringList esperados = codigos;
            // guardados returns the codes in order, so the sent ones are sorted too: PRO,ALM is
            // compared as ALM,PRO.
            esperados.sort();
            EXPECT_EQ(guardados(l, 2), esperados);
        }
        // The saves were for user 2, so a replacement that ignored the user would show up here as
        // rows for user 1.
        EXPECT_TRUE(guardados(l, 1).isEmpty());
        // The areas reply also holds areas that the user lacks, so an exact comparison does not
        // suit it; it is checked separately after the loop.
        if (&l != &kListas[0]) {
            EXPECT_EQ(filas(lee(*admin, l, demoAdmin(), 2), l.campo), (QStringList{"PRO:2", "RH:2"}));
        }
    }
    // The areas come with every area of the company, the user's number on its own.
    const QStringList areas = filas(lee(*admin, kAreas, demoAdmin(), 2), "CB_AREA");
    EXPECT_TRUE(areas.contains(QStringLiteral("PRO:2")));
    EXPECT_TRUE(areas.contains(QStringLiteral("RH:2")));
    EXPECT_TRUE(areas.contains(QStringLiteral("ALM:0")));
    const QStringList log = bitacora();
    // Four lists with three saves each give 12 entries. Entry 1 is the emptying of the areas,
    // whose blank text leaves two spaces in a row, and entry 11 is the last save of the last list.
    ASSERT_EQ(log.size(), 12);
    EXPECT_EQ(log[0], QStringLiteral("2 AREAS PRO,ALM por 1"));
    EXPECT_EQ(log[1], QStringLiteral("2 AREAS  por 1"));
    EXPECT_EQ(log[11], QStringLiteral("2 SUPER_SUPER PRO,RH por 1"));

    // An area that the company lacks is refused and the list stays.
    EXPECT_TRUE(graba(*admin, kAreas, demoAdmin(), 2, {"PRO", "NOHAY"}, QString()).error());
    // The list is still the one from the loop's last save: the valid PRO in the refused request
    // was not applied on its own.
    EXPECT_EQ(guardados(kAreas, 2), (QStringList{"PRO", "RH"}));
}

TEST_F(ListasUsuarioTest, anotherUsersListNeedsTheRightAndAUserTheSessionSees)
{
    auto usuario = this->usuario();
    for (const Lista &l : kListas) {
        SCOPED_TRACE(l.grabar);
        // Its own lists are read; another user's, and any save, need the users' right.
        EXPECT_FALSE(lee(*usuario, l, demoUsuario(), 2).error());
        EXPECT_TRUE(lee(*usuario, l, demoUsuario(), 1).error());
        EXPECT_TRUE(graba(*usuario, l, demoUsuario(), 2, {"PRO"}, QString()).error());
    }
    // Granted only after the first loop, whose refusals depend on user 2 lacking this right.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistemaModule::kDerechoUsuarios,
                                   DerechoConsulta | DerechoModifica);
    for (const Lista &l : kListas) {
        SCOPED_TRACE(l.grabar);
        // The administrators' user is not one that group 2 sees.
        const AppserverTestReply ajeno = graba(*usuario, l, demoUsuario(), 1, {"PRO"}, QString());
        EXPECT_TRUE(ajeno.error());
        EXPECT_TRUE(ajeno.message().startsWith(QStringLiteral("No tiene derecho"))) << ajeno.body.constData();
        EXPECT_TRUE(guardados(l, 1).isEmpty());
        EXPECT_FALSE(graba(*usuario, l, demoUsuario(), 2, {"PRO"}, QString()).error());
        EXPECT_EQ(guardados(l, 2), QStringList{"PRO"});
    }
    // One accepted save per list, each for user 2. The refused saves of both loops left no entry.
    EXPECT_EQ(bitacora().size(), 4);
}

} // namespace cardo
