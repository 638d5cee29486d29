/*
 * Drives the shift, schedule and holiday operations end to end, as the demo administrator and as
 * the restricted user. A request is built as JSON, posted through a client, and the packet in the
 * reply is loaded into a ClientDataSet whose rows are compared as joined texts. Writes go the
 * other way: the data set gathers its changes and its delta is posted to GrabaCatalogo. Rights are
 * changed directly on the server between calls, so the order of grants and calls decides what each
 * expectation proves.
 */
#include "server_api/catalogos/catalogos_numeros.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

static constexpr int kTurnosDerechoGenerales = 149;

// The shifts, schedules and holidays of the demo company read through HTTP (demo year 2023).
class TurnosHandlersTest : public AppserverModuleTest
{
protected:
    // The turno and vigencia arguments are sent only for GetFestTurno; for the other reads they
    // are ignored, which is why they have defaults.
    static AppserverTestReply turnosLee(AppserverModuleClient &client, const OleVariant &empresa,
                                        const char *operation, const QString &turno = {}, int vigencia = 0)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        // Both sides are wrapped because operation is a plain pointer: comparing it with the
        // literal directly would compare addresses, not text.
        if (QLatin1String(operation) == QLatin1String("GetFestTurno")) {
            request.addText(QLatin1String("sTurnoFestivo"), turno);
            request.addInteger(QLatin1String("iVigencia"), vigencia);
        }
        return client.post(ServerModule::Catalogos, operation, request);
    }

    // Callers look at two things in the reply: error() tells whether the whole call was refused,
    // and ErrorCount how many rows were, since a call with a refused row still comes back without
    // error.
    static AppserverTestReply turnosGraba(AppserverModuleClient &client, const OleVariant &empresa,
                                          const QByteArray &delta)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), descriptorCatalogo(Cds::FestTurno).numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return client.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    }

    // The data set is an out parameter because ASSERT_FALSE needs a function returning void. A
    // failure here leaves only this helper: the caller goes on with ds not loaded.
    static void turnosCarga(const AppserverTestReply &reply, ClientDataSet &ds)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The rows of a data set as "a|b|c" texts of the fields named.
    static QStringList turnosFilas(ClientDataSet &ds, const QStringList &campos)
    {
        // Rows keep the order of the data set, so the expected lists depend on that order as well
        // as on the values.
        QStringList filas;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (const QString &c : campos) {
                celdas.append(ds.field(c).asString());
            }
            filas.append(celdas.join(QLatin1Char('|')));
        }
        return filas;
    }

    // Asks the server again on each call, so the flags are those computed from the holiday rows at
    // that moment.
    static QStringList festivosPorTurno(AppserverModuleClient &admin)
    {
        ClientDataSet turnos;
        turnosCarga(turnosLee(admin, demoAdmin(), "GetTurnos"), turnos);
        return turnosFilas(turnos, {QStringLiteral("TU_CODIGO"), QStringLiteral("TU_FESTIVO")});
    }
};

TEST_F(TurnosHandlersTest, readsTheDemoShiftsSchedulesAndHolidays)
{
    auto admin = this->admin();
    ClientDataSet turnos;
    turnosCarga(turnosLee(*admin, demoAdmin(), "GetTurnos"), turnos);
    // An empty field still gets its separator: MAT has no TU_RIT_PAT, so its text ends in a bar,
    // while 4X3 ends in its pattern 4:12H,3.
    EXPECT_EQ(turnosFilas(turnos, {QStringLiteral("TU_CODIGO"), QStringLiteral("TU_HOR_1"),
                                   QStringLiteral("TU_TIP_6"), QStringLiteral("TU_TIP_7"),
                                   QStringLiteral("TU_RIT_PAT")}),
              (QStringList{"4X3|12H|1|2|4:12H,3", "MAT|MAT|1|2|", "MIX|ADM|2|2|", "VES|VES|1|2|"}));

    ClientDataSet horarios;
    turnosCarga(turnosLee(*admin, demoAdmin(), "GetHorarios"), horarios);
    // Must stop the test on failure, as the two reads below take their values from the record that
    // locate made current.
    ASSERT_TRUE(horarios.locate(QStringLiteral("HO_CODIGO"), OleVariant(QStringLiteral("NOC"))));
    EXPECT_EQ(horarios.field(QStringLiteral("HO_INTIME")).asString(), QStringLiteral("2200"));
    EXPECT_EQ(horarios.field(QStringLiteral("HO_JORNADA")).asFloat(), 7.5);

    // A validity year gives the holidays of every year and those of that year alone.
    const struct
    {
        const char *turno;
        int vigencia;
        // Rows expected back. For the same shift only the rows of a single year can make a
        // difference, as with 7 against 4 for the general list; VES has none, and an empty list is
        // still a good reply.
        int filas;
    } listas[] = {{"!!!", 2023, 7}, {"!!!", 2024, 4}, {"MAT", 2023, 2}, {"MAT", 2030, 1}, {"VES", 2023, 0}};
    for (const auto &l : listas) {
        SCOPED_TRACE(std::string(l.turno) + " " + std::to_string(l.vigencia));
        ClientDataSet festivos;
        turnosCarga(turnosLee(*admin, demoAdmin(), "GetFestTurno", QString::fromLatin1(l.turno), l.vigencia),
                    festivos);
        EXPECT_EQ(festivos.recordCount(), l.filas);
    }
}

// The flag follows the holiday rows whatever writes them, deletions included; the general
// holidays are written with their own right besides that of a shift's, and a month that does
// not exist is refused on its row.
TEST_F(TurnosHandlersTest, holidayWritesKeepTheShiftFlagAndCheckTheirRights)
{
    auto admin = this->admin();
    EXPECT_EQ(festivosPorTurno(*admin), (QStringList{"4X3|N", "MAT|S", "MIX|N", "VES|N"}));
    ClientDataSet mat;
    // Asking for 2023 brings the two rows of MAT, the one for every year and the one of 2023. Both
    // must go, since a single row left would keep the flag at S.
    turnosCarga(turnosLee(*admin, demoAdmin(), "GetFestTurno", QStringLiteral("MAT"), 2023), mat);
    // Goes back to the first record on each turn, so the loop does not depend on where a deletion
    // leaves the cursor. The deletions pile up in the delta and are sent together.
    while (!mat.isEmpty()) {
        mat.first();
        mat.deleteRecord();
    }
    const AppserverTestReply borrado = turnosGraba(*admin, demoAdmin(), mat.delta());
    ASSERT_FALSE(borrado.error()) << borrado.body.constData();
    // The default of -1 keeps a reply that lacks the count from passing as a count of 0.
    EXPECT_EQ(borrado.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);

    // Reads the shift's list first to get a data set with the right fields, then appends one row
    // and sends the delta. The caller therefore needs the consult right even though the write is
    // what is being tested.
    const auto nuevo = [](AppserverModuleClient &client, const OleVariant &empresa, const char *turno,
                          int mes) {
        ClientDataSet ds;
        turnosCarga(turnosLee(client, empresa, "GetFestTurno", QString::fromLatin1(turno), 2023), ds);
        ds.append();
        ds.field(QStringLiteral("TU_CODIGO")).setAsString(QString::fromLatin1(turno));
        ds.field(QStringLiteral("FE_MES")).setAsInteger(mes);
        ds.field(QStringLiteral("FE_DIA")).setAsInteger(21);
        // Year 0 makes the holiday hold for every year.
        ds.field(QStringLiteral("FE_YEAR")).setAsInteger(0);
        ds.field(QStringLiteral("FE_TIPO")).setAsInteger(0);
        ds.post();
        return turnosGraba(client, empresa, ds.delta());
    };
    const AppserverTestReply alta = nuevo(*admin, demoAdmin(), "VES", 3);
    ASSERT_FALSE(alta.error()) << alta.body.constData();
    // Both writes show here: MAT fell to N with its deletions and VES rose to S with its first
    // row.
    EXPECT_EQ(festivosPorTurno(*admin), (QStringList{"4X3|N", "MAT|N", "MIX|N", "VES|S"}));
    // Month 13 does not fail the call; the reply counts one refused row.
    const AppserverTestReply mes13 = nuevo(*admin, demoAdmin(), "VES", 13);
    ASSERT_FALSE(mes13.error()) << mes13.body.constData();
    EXPECT_EQ(mes13.result().value(QStringLiteral("ErrorCount")).toInt(-1), 1);

    const QString demo = QStringLiteral("DEMO");
    const int grupo = DemoCompany::kGrupoUsuarios;
    const int todos = DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica;
    server->rights().asignaDerecho(grupo, demo, descriptorCatalogo(Cds::FestTurno).derecho, todos);
    auto usuario = this->usuario();
    // Consult alone lets the read inside nuevo pass, so the refusal that follows comes from the
    // write.
    server->rights().asignaDerecho(grupo, demo, kTurnosDerechoGenerales, DerechoConsulta);
    const AppserverTestReply general = nuevo(*usuario, demoUsuario(), "!!!", 4);
    EXPECT_TRUE(general.error());
    EXPECT_TRUE(general.message().contains(QStringLiteral("derecho"))) << general.message().toStdString();
    EXPECT_FALSE(nuevo(*usuario, demoUsuario(), "MIX", 4).error());
    // The same client then saves the row it was refused, so a changed right takes effect without
    // opening another client.
    server->rights().asignaDerecho(grupo, demo, kTurnosDerechoGenerales, todos);
    EXPECT_FALSE(nuevo(*usuario, demoUsuario(), "!!!", 4).error());
}

// Each read needs the consult bit of its entry; the general holidays and a shift's have their own.
TEST_F(TurnosHandlersTest, eachReadChecksItsRight)
{
    auto usuario = this->usuario();
    for (const char *operation : {"GetTurnos", "GetHorarios"}) {
        SCOPED_TRACE(operation);
        EXPECT_TRUE(turnosLee(*usuario, demoUsuario(), operation).error());
    }
    const QString demo = QStringLiteral("DEMO");
    const int grupo = DemoCompany::kGrupoUsuarios;
    // Opens the holidays of MAT but not the general ones: the same operation asks a different
    // entry for each shift code.
    server->rights().asignaDerecho(grupo, demo, descriptorCatalogo(Cds::FestTurno).derecho, DerechoConsulta);
    EXPECT_FALSE(turnosLee(*usuario, demoUsuario(), "GetFestTurno", QStringLiteral("MAT"), 2023).error());
    const AppserverTestReply general =
        turnosLee(*usuario, demoUsuario(), "GetFestTurno", QStringLiteral("!!!"), 2023);
    EXPECT_TRUE(general.error());
    EXPECT_TRUE(general.message().contains(QStringLiteral("derecho"))) << general.message().toStdString();

    server->rights().asignaDerecho(grupo, demo, kTurnosDerechoGenerales, DerechoConsulta);
    server->rights().asignaDerecho(grupo, demo, descriptorCatalogo(Cds::Turnos).derecho, DerechoConsulta);
    EXPECT_FALSE(turnosLee(*usuario, demoUsuario(), "GetFestTurno", QStringLiteral("!!!"), 2023).error());
    EXPECT_FALSE(turnosLee(*usuario, demoUsuario(), "GetTurnos").error());
}

} // namespace cardo
