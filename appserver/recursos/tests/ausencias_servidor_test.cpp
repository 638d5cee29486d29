/*
 * Drives the disability and leave operations as a client would: a read fills a ClientDataSet, the
 * test appends or deletes rows, and the delta goes back in a save request. The helpers build those
 * requests and unpack the replies, while the assertions query the company database directly to see
 * what was really stored. A save can fail in two ways that the tests keep apart: single rows are
 * refused inside a normal reply, or the whole call answers with an error. The order of steps
 * matters, since a data set needs its fields from a read before rows can be appended, and later
 * rows are judged against earlier ones.
 */
#include "appserver/recursos/ausencias_servidor.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The absences on the stand-in, through HTTP: the demo's rows with their kardex movements, the
// checks of a save, the list of disabilities to shorten and the rights of each handler.
class AusenciasServidorTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    // Reads the database beside the server's reply, so an expectation on it proves what was stored
    // and not merely what was answered.
    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }

    static RestRequest pide(const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return request;
    }

    // A read answers with the packet as its whole result, unlike a save, which wraps it in a
    // member. The ASSERT leaves only this helper, so after a failed read the calling test goes on
    // with a data set that was never loaded.
    static void carga(ClientDataSet &data, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        data.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    AppserverTestReply lee(AppserverModuleClient &c, const OleVariant &empresa, const char *operacion,
                           int empleado)
    {
        RestRequest request = pide(empresa);
        request.addInteger(QLatin1String("EmpleadoNumero"), empleado);
        return c.post(ServerModule::Recursos, operacion, request);
    }

    // Sends only the changes of the data set, not its rows. Without a list, ConflictoParams still
    // travels, as null, so the request has the same members either way. ErrorCount goes in as 0
    // and the reply carries the count of refused rows under the same name.
    AppserverTestReply grabaIncapacidad(AppserverModuleClient &c, const OleVariant &empresa,
                                        const ClientDataSet &ds, const QByteArray &lista = {})
    {
        RestRequest request = pide(empresa);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        oleVariantToJson(request.addMember(QLatin1String("ConflictoParams")),
                         lista.isEmpty() ? OleVariant::null() : OleVariant::fromByteArray(lista), true);
        return c.post(ServerModule::Recursos, "GrabaIncapacidad", request);
    }

    // Leaves are saved through the general history operation, where iTipo selects the table;
    // disabilities have an operation of their own because of their list.
    AppserverTestReply grabaPermiso(AppserverModuleClient &c, const OleVariant &empresa,
                                    const ClientDataSet &ds)
    {
        RestRequest request = pide(empresa);
        request.addInteger(QLatin1String("iTipo"), AusenciasServidor::kHistorialPermisos);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaHistorial", request);
    }

    // The messages of the refused rows of a reply, in their order.
    static QStringList rechazos(const AppserverTestReply &reply)
    {
        // The reconcile packet sits in the member Result of a save's reply, next to ErrorCount.
        // Its messages hold the refusals only, so an accepted row leaves no gap in the list.
        const PacketContent r = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        return QStringList(r.messages.begin(), r.messages.end());
    }

    // The day must exist in the month. Callers add a length to a day number without carrying into
    // the next month, so test rows have to end in the month they start in.
    static void ponFecha(ClientDataSet &ds, const char *campo, int year, int mes, int dia)
    {
        ds.field(QLatin1String(campo)).setAsDateTime(DateTime::encodeDate(year, mes, dia));
    }
};

// The demo's absences each have their kardex movement; the checks of a new disability or leave
// refuse it row by row, with the overlap's tags, and write nothing of a refused row.
TEST_F(AusenciasServidorTest, savesCheckEachRowAndKeepTheKardexMovements)
{
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI I WHERE NOT EXISTS (SELECT 1 FROM KARDEX K "
                              "WHERE K.CB_CODIGO = I.CB_CODIGO AND K.CB_FECHA = I.IN_FEC_INI AND "
                              "K.CB_TIPO = 'INCA')")),
        0);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERMISO")), 0);
    const auto c = admin();
    ClientDataSet ds;
    // The read gives the data set the server's fields. Employee 8 starts without disabilities,
    // which the final count of one row relies on.
    carga(ds, lee(*c, demoAdmin(), "GetHisIncapaci", 8));
    const struct
    {
        int dia, dias;
        const char *tipo;
        // An empty message marks a row that must be accepted; the others are the exact refusals
        // expected.
        const char *mensaje;
    } filas[] = {
        {1, 3, "INC", ""},
        {2, 2, "RT",
         "El empleado 8 ya tiene una incapacidad del 01/03/2027 al 04/03/2027@101/03/2027@204/03/2027@3"},
        {10, 2, "PCG", "No Existe el Código de Tipo de Incidencia: PCG"},
        {20, 0, "INC", "Dias de Incapacidad debe ser mayor a 0"},
    };
    for (const auto &f : filas) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
        ponFecha(ds, "IN_FEC_INI", 2027, 3, f.dia);
        ds.field(QStringLiteral("IN_DIAS")).setAsInteger(f.dias);
        // The end date is the start plus the days, so it is the first day after the absence: 3
        // days from 1 March end on 4 March.
        ponFecha(ds, "IN_FEC_FIN", 2027, 3, f.dia + f.dias);
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QLatin1String(f.tipo));
        ds.post();
    }
    // The four rows travel in one delta. The second, from 2 March, collides with the first, from 1
    // to 4 March, which exists only because this same save has just accepted it.
    const AppserverTestReply reply = grabaIncapacidad(*c, demoAdmin(), ds);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 3);
    QStringList esperados;
    for (const auto &f : filas) {
        if (*f.mensaje != '\0') {
            esperados.append(QString::fromUtf8(f.mensaje));
        }
    }
    EXPECT_EQ(rechazos(reply), esperados);
    // One row left for employee 8 shows that the accepted row was kept although three others in
    // its delta were refused.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 8")), 1);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'INCA' AND "
                              "CB_FECHA = '2027-03-01'")),
        1);

    // A leave whose reason belongs to another class, and one that overlaps (no "@3" for leaves).
    ClientDataSet p;
    carga(p, lee(*c, demoAdmin(), "GetHisPermiso", 8));
    // The first leave, 5 to 7 June, is accepted and becomes the one the third, from 6 June, runs
    // into. The second is clear of both dates, so only its reason can refuse it: PSG fails with
    // class 0, while the third row pairs it with class 1 and gets as far as the overlap check.
    for (const auto &[diaInicio, clase, tipo] :
         {std::tuple{5, 0, "PCG"}, std::tuple{10, 0, "PSG"}, std::tuple{6, 1, "PSG"}}) {
        p.append();
        p.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
        ponFecha(p, "PM_FEC_INI", 2027, 6, diaInicio);
        p.field(QStringLiteral("PM_DIAS")).setAsFloat(2);
        ponFecha(p, "PM_FEC_FIN", 2027, 6, diaInicio + 2);
        p.field(QStringLiteral("PM_CLASIFI")).setAsInteger(clase);
        p.field(QStringLiteral("PM_TIPO")).setAsString(QLatin1String(tipo));
        p.post();
    }
    const AppserverTestReply permisos = grabaPermiso(*c, demoAdmin(), p);
    ASSERT_FALSE(permisos.error()) << permisos.body.constData();
    EXPECT_EQ(rechazos(permisos),
              QStringList({QStringLiteral("El tipo de permiso PSG no corresponde a la clase del permiso"),
                           QStringLiteral("El empleado 8 ya tiene un permiso del 05/06/2027 al "
                                          "07/06/2027@105/06/2027@207/06/2027")}));
    // Three leaves were sent and one was accepted, so one movement may exist; a refused leave must
    // not leave its own behind.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'PERM'")),
              1);
}

// The list of disabilities to shorten is applied before the delta in the same transaction; an
// entry that would lengthen one refuses the whole save and leaves everything as it was.
TEST_F(AusenciasServidorTest, theShorteningListGoesWithTheSave)
{
    // This disability runs from 5 to 12 March and is written by SQL, outside the server's checks,
    // to give the list something to shorten.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO) "
                           "VALUES (8, '2027-03-05', 7, '2027-03-12', 'INC')"));
    const auto c = admin();
    // The refused length goes first: 9 is more than the stored 7. Its pass must leave the row
    // untouched, because the pass with 5 starts from that same row.
    for (const int dias : {9, 5}) {
        SCOPED_TRACE(dias);
        ClientDataSet ds;
        carga(ds, lee(*c, demoAdmin(), "GetHisIncapaci", 8));
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
        // The new disability, 10 to 20 March, overlaps the stored one until that ends by 10 March,
        // so the save can succeed only if the list is applied before the delta is checked.
        ponFecha(ds, "IN_FEC_INI", 2027, 3, 10);
        ds.field(QStringLiteral("IN_DIAS")).setAsInteger(10);
        ponFecha(ds, "IN_FEC_FIN", 2027, 3, 20);
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("INC"));
        ds.post();
        ClientDataSet lista;
        lista.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        lista.addFieldDef({QStringLiteral("IN_FEC_INI"), FieldType::DateTime});
        lista.addFieldDef({QStringLiteral("IN_DIAS"), FieldType::Integer});
        lista.addFieldDef({QStringLiteral("IN_FEC_INI_BUS"), FieldType::DateTime});
        lista.createDataSet();
        lista.append();
        lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
        ponFecha(lista, "IN_FEC_INI", 2027, 3, 5);
        lista.field(QStringLiteral("IN_DIAS")).setAsInteger(dias);
        // Both dates of the entry are the stored start, 5 March, so the entry alters the length
        // and does not move the disability.
        ponFecha(lista, "IN_FEC_INI_BUS", 2027, 3, 5);
        lista.post();
        const AppserverTestReply reply = grabaIncapacidad(*c, demoAdmin(), ds, lista.data());
        if (dias == 9) {
            // A bad list entry is an error of the call, not a refused row, so there is no
            // reconcile packet to look into.
            EXPECT_TRUE(reply.error());
            EXPECT_TRUE(reply.message().contains(QStringLiteral("solo puede acortarse")))
                << reply.message().toStdString();
            EXPECT_EQ(cuenta(QStringLiteral("SELECT IN_DIAS FROM INCAPACI WHERE CB_CODIGO = 8")), 7);
            continue;
        }
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 0);
        // 5 March plus 5 days gives 10 March, the very day the new disability starts. Touching
        // dates are no overlap, since the end date is not part of the absence.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 8 AND IN_FEC_INI = "
                                        "'2027-03-05' AND IN_FEC_FIN = '2027-03-10'")),
                  1);
        // One movement belongs to the shortened disability and one to the new one.
        EXPECT_EQ(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'INCA'")),
            2);
    }
}

// Each read asks its own right, and a save the bits of its changes.
TEST_F(AusenciasServidorTest, eachHandlerAsksItsRight)
{
    const auto c = usuario();
    for (const auto &[operacion, derecho] :
         {std::pair{"GetHisIncapaci", AusenciasServidor::kDerechoIncapacidades},
          std::pair{"GetGridIncapaci", AusenciasServidor::kDerechoIncapacidades},
          std::pair{"GetHisPermiso", AusenciasServidor::kDerechoPermisos}}) {
        SCOPED_TRACE(operacion);
        // Group 2 is given no bits first, then the consult bit, with the same request both times,
        // so the right alone explains the change from error to answer.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), derecho, 0);
        RestRequest request = pide(demoUsuario());
        request.addInteger(QLatin1String("EmpleadoNumero"), 1);
        request.addBoolean(QLatin1String("SoloAltas"), true);
        EXPECT_TRUE(c->post(ServerModule::Recursos, operacion, request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), derecho, DerechoConsulta);
        const AppserverTestReply reply = c->post(ServerModule::Recursos, operacion, request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
    // The loop leaves both entries with the consult bit only. The reads here therefore work, and
    // the deletes that follow are refused for want of their own bit.
    ClientDataSet ds;
    carga(ds, lee(*c, demoUsuario(), "GetHisIncapaci", 1));
    // Without a row to delete the delta would hold no change and the refusal below would prove
    // nothing.
    ASSERT_FALSE(ds.isEmpty());
    ds.deleteRecord();
    const AppserverTestReply reply = grabaIncapacidad(*c, demoUsuario(), ds);
    EXPECT_TRUE(reply.error());
    EXPECT_TRUE(reply.message().contains(QStringLiteral("no tiene derecho")))
        << reply.message().toStdString();
    ClientDataSet p;
    carga(p, lee(*c, demoUsuario(), "GetHisPermiso", 1));
    ASSERT_FALSE(p.isEmpty());
    p.deleteRecord();
    EXPECT_TRUE(grabaPermiso(*c, demoUsuario(), p).error());
}

} // namespace cardo
