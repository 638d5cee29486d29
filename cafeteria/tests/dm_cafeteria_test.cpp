/*
 * Exercises the cafeteria data module and the related server calls, mostly end to end: a test logs
 * in, makes a module, edits rows as a form would, then compares the messages shown and the rows
 * read back by SQL. Refusals come in two layers: field and post checks give their text at once,
 * while a clash with stored data appears when the row is sent. Grid tests put their steps in a
 * callback that runs while the grid is open. The login comes before a module is made, and the
 * expected rows rest on the working date 2026-03-14.
 */
#include "appserver/cafeteria/cafeteria_handlers.h"
#include "appserver/core/sql_exec.h"
#include "cafeteria/dm_cafeteria.h"
#include "cafeteria/tests/cafeteria_end_to_end.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/cafeteria/api_cliente_cafeteria.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cardo {

// Needs no server: a module built from an empty context is told of a change and only its refresh
// flags are read.
TEST(DmCafeteria, changeNoticesFlagTheDataSetsOfEachEntityAndState)
{
    // The expected names follow the order of the walk below, not the order of the entities passed:
    // "ambas" passes the gatehouse first and still lists cdsCafDiarias first. Unknown entities,
    // stIMSS and stTodos mark nothing.
    const struct
    {
        const char *nombre;
        std::vector<int> entidades;
        TipoEstado estado;
        QStringList marcados;
    } cases[] = {
        {"empleado", {}, TipoEstado::stEmpleado, {"cdsCafDiarias", "cdsCafPeriodo", "cdsCasDiarias"}},
        {"fecha", {}, TipoEstado::stFecha, {"cdsCafDiarias", "cdsCafInvita", "cdsCasDiarias"}},
        {"periodo", {}, TipoEstado::stPeriodo, {"cdsCafPeriodo"}},
        {"comidas",
         {DmCafeteria::kEntidadComidas},
         TipoEstado::stNinguno,
         {"cdsCafDiarias", "cdsCafPeriodo"}},
        {"caseta", {DmCafeteria::kEntidadCaseta}, TipoEstado::stNinguno, {"cdsCasDiarias"}},
        {"ambas",
         {DmCafeteria::kEntidadCaseta, DmCafeteria::kEntidadComidas},
         TipoEstado::stNinguno,
         {"cdsCafDiarias", "cdsCafPeriodo", "cdsCasDiarias"}},
        {"otra", {1, 2, 3}, TipoEstado::stNinguno, {}},
        {"imss", {}, TipoEstado::stIMSS, {}},
        {"todos", {}, TipoEstado::stTodos, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        // A new module for each case, so that a flag raised by one notice cannot be counted in the
        // next.
        DmCafeteria dm({});
        dm.notifyDataChange(c.entidades, c.estado);
        QStringList marcados;
        // cdsComidas, cdsCafPeriodoTotales and cdsCaseta appear in no expected list; they are
        // walked so that a flag raised on them by mistake fails the case.
        for (VelaClientDataSet *ds :
             {&dm.cdsCafDiarias(), &dm.cdsCafPeriodo(), &dm.cdsCafInvita(), &dm.cdsComidas(),
              &dm.cdsCafPeriodoTotales(), &dm.cdsCasDiarias(), &dm.cdsCaseta()}) {
            if (ds->hayQueRefrescar()) {
                marcados << ds->name();
            }
        }
        EXPECT_EQ(marcados, c.marcados);
    }
}

TEST_F(CafeteriaEndToEndTest, aDailyMealFollowsItsRulesAndIsReadBack)
{
    entra();
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsCafDiarias();
    ds.conectar();
    // Each case breaks one rule and keeps the other values valid, so the message can come only
    // from that rule. The type is tried just outside its bounds, with 0 and 10 around the accepted
    // 1 to 9.
    const struct
    {
        const char *nombre;
        const char *tipo;
        const char *hora;
        int comidas;
        int extras;
        const char *error;
    } cases[] = {
        {"tipo cero", "0", "1230", 1, 0, "El Tipo de Comida debe ser un valor entre 1 a 9"},
        {"tipo diez", "10", "1230", 1, 0, "El Tipo de Comida debe ser un valor entre 1 a 9"},
        {"sin hora", "3", "", 1, 0, "Hora no puede quedar vacía"},
        {"comidas negativas", "3", "1230", -1, 0, "El Número de Comidas Debe Ser Mayor o Igual a 0"},
        {"extras negativas", "3", "1230", 1, -2, "El Número de Extras Debe Ser Mayor o Igual a 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ds.append();
        ds.field(QStringLiteral("CF_TIPO")).setAsString(QLatin1String(c.tipo));
        ds.field(QStringLiteral("CF_HORA")).setAsString(QLatin1String(c.hora));
        ds.field(QStringLiteral("CF_COMIDAS")).setAsInteger(c.comidas);
        ds.field(QStringLiteral("CF_EXTRAS")).setAsInteger(c.extras);
        // postea() gives the text of the refusal, or an empty string when the row is accepted.
        EXPECT_EQ(postea(ds), QString::fromUtf8(c.error));
        // A refused post leaves the row in Insert, so it has to be cancelled before the next
        // append; otherwise the bad values would still be pending.
        EXPECT_EQ(ds.state(), DataSetState::Insert);
        ds.cancel();
    }
    // Three of the refused rows carried type 3, so a row written in spite of its message would
    // show up here.
    EXPECT_TRUE(comidasGuardadas(QStringLiteral("CB_CODIGO = 1 AND CF_TIPO = 3")).isEmpty());

    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("CF_HORA")).asString(), QStringLiteral("0000"));
    // teclea() returns the message of a refused entry and an empty string for an accepted one;
    // this message quotes the text typed.
    EXPECT_EQ(teclea(ds, "CF_HORA", QStringLiteral("12:3a")), QString::fromUtf8("Hora \"12:3a\" Inválida"));
    EXPECT_EQ(teclea(ds, "CF_HORA", QStringLiteral("1230")), QString());
    ds.field(QStringLiteral("CF_TIPO")).setAsString(QStringLiteral("3"));
    ds.field(QStringLiteral("CF_COMIDAS")).setAsInteger(2);
    // No post() comes first: enviar() is called with the row still being edited and is expected to
    // carry it to the table.
    ds.enviar();
    // The columns are employee, date, hour, type, meals, extras and user, then one more value:
    // here type 3, 2 meals, no extras, user 1.
    EXPECT_EQ(comidasGuardadas(QStringLiteral("CB_CODIGO = 1 AND CF_TIPO = 3")),
              QStringList{QStringLiteral("1|2026-03-14|1230|3|2|0|1|0")});
    // ASSERT rather than EXPECT, because reading avisos[0] from an empty vector would be
    // undefined.
    ASSERT_EQ(avisos.size(), 1U);
    EXPECT_EQ(avisos[0], std::vector<int>{DmCafeteria::kEntidadComidas});
    // A second save of the same row works, and a fresh module reads it back.
    ds.edit();
    ds.field(QStringLiteral("CF_EXTRAS")).setAsInteger(1);
    ds.enviar();
    // This module starts without the rows held by dm, so the extra it finds can only have come
    // through the server.
    auto otro = crea(demoAdmin());
    otro->cdsCafDiarias().conectar();
    ASSERT_TRUE(otro->cdsCafDiarias().locate(QStringLiteral("CF_HORA"), OleVariant(QStringLiteral("1230"))));
    EXPECT_EQ(otro->cdsCafDiarias().field(QStringLiteral("CF_EXTRAS")).asInteger(), 1);
    EXPECT_EQ(otro->cdsCafDiarias().field(QStringLiteral("CF_HORA")).displayText(), QStringLiteral("12:30"));
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
}

TEST_F(CafeteriaEndToEndTest, theCaptureGridSavesSeveralEmployeesAndCarriesTheLastRow)
{
    entra();
    // Answers yes to the question about terminated employees, so the rows typed here do not depend
    // on whether their employees are active.
    sigueConBaja = true;
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsComidas();
    // These steps run when editarGridComidas() opens its form, further down, not here. They
    // capture by reference, so dm and ds must still be alive then.
    alAbrir = [&] {
        EXPECT_TRUE(dm->soloAltas());
        ds.refrescar();
        EXPECT_TRUE(ds.isEmpty());
        // Employee numbers: zero and unknown ones are refused; the row keeps nothing of them.
        ds.append();
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("0")),
                  QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero"));
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("99999")),
                  QStringLiteral("No Existe el Empleado #99999"));
        EXPECT_EQ(postea(ds), QString::fromUtf8("Número de Empleado No Puede Quedar Vacío"));
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("1")), QString());
        // The first row starts from the default date, meal type 1 and one meal.
        EXPECT_EQ(ds.field(QStringLiteral("CF_FECHA")).asDateTime(), fecha);
        EXPECT_EQ(ds.field(QStringLiteral("CF_TIPO")).asInteger(), 1);
        EXPECT_EQ(ds.field(QStringLiteral("COMIDAS")).asInteger(), 1);
        // The order matters: a refused hour must leave the value of the entry before it. "930" is
        // padded to "0930", " 12 30 " loses its spaces, and hours run past midnight, so "2530" is
        // accepted while "4800" is refused. The messages show the text with a colon put in: "12a0"
        // reads "12:a0".
        const struct
        {
            const char *texto;
            const char *error;
            const char *guardada;
        } horas[] = {
            {"930", "", "0930"},
            {"4800", "Hora \"48:00\" Inválida", "0930"},
            {"12a0", "Hora \"12:a0\" Inválida", "0930"},
            {"1260", "Hora \"12:60\" Inválida", "0930"},
            {"2530", "", "2530"},
            {" 12 30 ", "", "1230"},
        };
        for (const auto &h : horas) {
            SCOPED_TRACE(h.texto);
            EXPECT_EQ(teclea(ds, "CF_HORA", QLatin1String(h.texto)), QString::fromUtf8(h.error));
            EXPECT_EQ(ds.field(QStringLiteral("CF_HORA")).asString(), QLatin1String(h.guardada));
        }
        EXPECT_EQ(teclea(ds, "CF_TIPO", QStringLiteral("0")),
                  QStringLiteral("Tipo de Comidas Debe Ser Un Valor De 1 a 9"));
        EXPECT_EQ(teclea(ds, "CF_TIPO", QStringLiteral("10")),
                  QStringLiteral("Tipo de Comidas Debe Ser Un Valor De 1 a 9"));
        EXPECT_EQ(teclea(ds, "CF_TIPO", QStringLiteral("2")), QString());
        // The refused post leaves the row open, so a count of 3 can be set on it and posted.
        ds.field(QStringLiteral("COMIDAS")).setAsInteger(0);
        EXPECT_EQ(postea(ds), QStringLiteral("Falta La Cantidad De Comidas"));
        ds.field(QStringLiteral("COMIDAS")).setAsInteger(3);
        EXPECT_EQ(postea(ds), QString());
        // The next rows take the last posted date, time, type and count once they have an employee.
        ds.append();
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("2")), QString());
        EXPECT_EQ(ds.field(QStringLiteral("CF_HORA")).asString(), QStringLiteral("1230"));
        EXPECT_EQ(ds.field(QStringLiteral("CF_TIPO")).asInteger(), 2);
        EXPECT_EQ(ds.field(QStringLiteral("COMIDAS")).asInteger(), 3);
        EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
        EXPECT_EQ(postea(ds), QString());
        ds.append();
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("3")), QString());
        EXPECT_EQ(teclea(ds, "CF_HORA", QStringLiteral("1300")), QString());
        ds.field(QStringLiteral("COMIDAS")).setAsInteger(1);
        EXPECT_EQ(postea(ds), QString());
        // Chooses where COMIDAS ends up, so it has to be set before enviar(): with false, the
        // first row's 3 is saved as extras, giving "2|0|3" for type, meals and extras.
        dm->setClaseComidas(false);
        ds.enviar();
        EXPECT_FALSE(ds.huboErrores());
    };
    dm->editarGridComidas(true);
    EXPECT_EQ(formas, QStringList{QStringLiteral("GridComidas")});
    // One opening turns the lookups on and then off; a missing false would mean that they stay on
    // after the grid is closed.
    EXPECT_EQ(lookups, (QList<bool>{true, false}));
    EXPECT_FALSE(dm->soloAltas());
    EXPECT_EQ(comidasGuardadas(QStringLiteral("CF_TIPO = 2 AND CF_HORA IN ('1230', '1300')")),
              (QStringList{QStringLiteral("1|2026-03-14|1230|2|0|3|1|0"),
                           QStringLiteral("2|2026-03-14|1230|2|0|3|1|0"),
                           QStringLiteral("3|2026-03-14|1300|2|0|1|1|0")}));
    ASSERT_EQ(avisos.size(), 1U);

    // "Comidas": the counts go to the meals; a new opening starts again from meal type 1; a row that
    // repeats a stored one is refused with its message and kept, the others are saved.
    alAbrir = [&] {
        ds.refrescar();
        // Employee 5 at 0800 is new; employee 1 at 1230 repeats the meal saved by the first
        // opening. That one had type 2 and this one starts from type 1, so the clash does not
        // depend on the type.
        for (const auto &[numero, hora] : {std::pair{5, "0800"}, std::pair{1, "1230"}}) {
            ds.append();
            teclea(ds, "CB_CODIGO", QString::number(numero));
            teclea(ds, "CF_HORA", QLatin1String(hora));
            ds.field(QStringLiteral("COMIDAS")).setAsInteger(2);
            ds.post();
        }
        dm->setClaseComidas(true);
        ds.enviar();
        EXPECT_TRUE(ds.huboErrores());
        EXPECT_TRUE(ds.posicionaError());
        EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    };
    dm->editarGridComidas(true);
    EXPECT_EQ(dialogos.shown,
              QStringList{QString::fromUtf8(
                              "error|La comida ya fué capturada.\r\nEmpleado: 1\r\nFecha: %1\r\nTipo: 1")
                              .arg(fechaCorta(fecha))});
    EXPECT_EQ(comidasGuardadas(QStringLiteral("CB_CODIGO IN (1, 5) AND CF_HORA IN ('0800', '1230')")),
              (QStringList{QStringLiteral("1|2026-03-14|1230|2|0|3|1|0"),
                           QStringLiteral("5|2026-03-14|0800|1|2|0|1|0")}));
    EXPECT_EQ(avisos.size(), 1U) << "a save with refused rows notifies nothing";
    EXPECT_EQ(lookups, (QList<bool>{true, false, true, false}));
}

// The grid's steps end in an exception on purpose: the point is that the module puts its state
// back when the opening fails.
TEST_F(CafeteriaEndToEndTest, aTerminatedEmployeeInTheGridAsksFirstAndTheGridEndsCleanOnAnError)
{
    entra();
    // The termination is written twice, in the demo database and in the client's own employee
    // list, as changing one does not change the other.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N' WHERE CB_CODIGO = 5"));
    ASSERT_TRUE(empleados.locate(QStringLiteral("CB_CODIGO"), OleVariant(5)));
    empleados.edit();
    empleados.field(QStringLiteral("CB_ACTIVO")).setAsString(QStringLiteral("N"));
    empleados.post();
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsComidas();
    alAbrir = [&] {
        ds.refrescar();
        ds.append();
        // While sigueConBaja is still false the question is answered no and the entry ends in
        // SilentAbort. The field is set directly, not through teclea(), because the exception
        // itself is what is checked.
        EXPECT_THROW(ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(5), SilentAbort);
        sigueConBaja = true;
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("5")), QString());
        throw Error(QStringLiteral("falla"));
    };
    // The Error comes out of editarGridComidas(), yet the lookups are off and soloAltas() is false
    // again; otherwise the next opening would start with this one's settings.
    EXPECT_THROW(dm->editarGridComidas(true), Error);
    // Employee 5 is asked about on both entries; the first answer is not remembered.
    EXPECT_EQ(advertencias, (QList<int>{5, 5}));
    EXPECT_EQ(lookups, (QList<bool>{true, false}));
    EXPECT_FALSE(dm->soloAltas());
}

// Uses two modules: one with no inviter, then one with an inviter added to the client's list.
// Invitations go to the server with the post itself, without a call to enviar().
TEST_F(CafeteriaEndToEndTest, invitationsNeedAnInviterAndTheCursorStaysOnTheSavedOne)
{
    entra();
    // Without inviters the row names none and the server refuses it with the inviters' message.
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsCafInvita();
    dm->setInvitador(0);
    ds.conectar();
    ds.append();
    teclea(ds, "CF_HORA", QStringLiteral("1400"));
    ds.post();
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("error|Error al Agregar|No se pueden agregar Invitaciones si no hay "
                                         "Invitadores seleccionados.")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CAF_INV WHERE IV_CODIGO = 0")),
              QStringList{QStringLiteral("0")});

    dialogos.shown.clear();
    // Any inviter that exists will do; the lowest code is taken, and the client's list then gets
    // the same code so that the row can find its description.
    const int iv = sqlScalar(demo(), QStringLiteral("SELECT MIN(IV_CODIGO) FROM INVITA")).toInt();
    ASSERT_GT(iv, 0);
    invitadores.append();
    invitadores.field(QStringLiteral("IV_CODIGO")).setAsInteger(iv);
    invitadores.field(QStringLiteral("IV_NOMBRE")).setAsString(QStringLiteral("Invitador"));
    invitadores.post();
    auto otro = crea(demoAdmin());
    VelaClientDataSet &inv = otro->cdsCafInvita();
    otro->setInvitador(iv);
    inv.conectar();
    // The hour saved last, 1000, falls between the other two. If a save reloaded or sorted the
    // rows and lost its place, the cursor would be on another hour and the CF_HORA check would
    // show it.
    for (const char *hora : {"0900", "1100", "1000"}) {
        inv.append();
        EXPECT_EQ(inv.field(QStringLiteral("IV_CODIGO")).asInteger(), iv);
        teclea(inv, "CF_HORA", QLatin1String(hora));
        inv.field(QStringLiteral("CF_COMIDAS")).setAsInteger(2);
        EXPECT_EQ(postea(inv), QString());
        EXPECT_EQ(inv.changeCount(), 0);
        EXPECT_EQ(inv.field(QStringLiteral("CF_HORA")).asString(), QLatin1String(hora));
        EXPECT_EQ(inv.field(QStringLiteral("IV_DESCRIP")).asString(), QStringLiteral("Invitador"));
    }
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CF_HORA, CF_COMIDAS, US_CODIGO FROM CAF_INV WHERE IV_CODIGO = %1 AND "
                             "CF_FECHA = '2026-03-14' ORDER BY CF_HORA")
                  .arg(iv)),
        (QStringList{QStringLiteral("0900|2|1"), QStringLiteral("1000|2|1"), QStringLiteral("1100|2|1")}));
    inv.append();
    inv.field(QStringLiteral("CF_COMIDAS")).setAsInteger(-1);
    EXPECT_EQ(postea(inv), QStringLiteral("El Número de Comidas Debe Ser Mayor a Igual a 0"));
    inv.cancel();
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();
    EXPECT_TRUE(avisos.empty());
}

TEST_F(CafeteriaEndToEndTest, gatehousePunchesKeepTheirKindAndThePunctualTimeComesFromThePunchDay)
{
    entra();
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsCasDiarias();
    ds.conectar();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("AL_ENTRADA")).asString(), QStringLiteral("S"));
    EXPECT_EQ(ds.field(QStringLiteral("AL_ENTRADA")).displayText(), QStringLiteral("Entrada"));
    EXPECT_EQ(ds.field(QStringLiteral("AL_FECHA")).asDateTime(), fecha);
    EXPECT_EQ(postea(ds), QStringLiteral("Hora de Registro No Puede Quedar Vacia"));
    ds.field(QStringLiteral("AL_ENTRADA")).setAsString(QStringLiteral("N"));
    // Type 1 asks for the exit time, 1800. The call also writes it into AL_HORA: the post that was
    // refused for an empty hour now passes with nothing typed into that field.
    EXPECT_EQ(dm->getHoraEntSalEmp(ds, 1, ds.field(QStringLiteral("AL_FECHA")).asDateTime(), 1),
              QStringLiteral("1800"));
    // The key joins T1 and the day of the punch, so a schedule asked for any other day would fail
    // here.
    EXPECT_EQ(horariosPedidos, QStringList{QStringLiteral("T1-2026-03-14")});
    EXPECT_EQ(postea(ds), QString());
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT AL_HORA, AL_ENTRADA, AL_OK_MAN, US_CODIGO FROM ACCESLOG WHERE CB_CODIGO = 1 "
                  "AND AL_FECHA = '2026-03-14'")),
              QStringList{QStringLiteral("1800|N|S|1")});
    ASSERT_EQ(avisos.size(), 1U);
    EXPECT_EQ(avisos[0], std::vector<int>{DmCafeteria::kEntidadCaseta});
    auto otro = crea(demoAdmin());
    otro->cdsCasDiarias().conectar();
    EXPECT_EQ(otro->cdsCasDiarias().field(QStringLiteral("AL_ENTRADA")).displayText(),
              QStringLiteral("Salida"));
    // A schedule without punctual time shows the shift's error and leaves the time empty.
    sinPuntual = true;
    ds.edit();
    ds.field(QStringLiteral("AL_HORA")).clear();
    EXPECT_EQ(dm->getHoraEntSalEmp(ds, 1, fecha, 0), QString());
    EXPECT_EQ(dialogos.shown, QStringList{QStringLiteral("Error en Turno: Sin horario")});
    ds.cancel();
}

// Three openings share the table: the first leaves punches of employees 2 and 3, the second
// deletes that of 3, and the third tries 2 again next to a new one for 1. Changing their order
// changes the expected rows.
TEST_F(CafeteriaEndToEndTest, theGatehouseGridRefusesDuplicatesAndSendsItsDeletionsWithItsOk)
{
    entra();
    auto dm = crea(demoAdmin());
    VelaClientDataSet &ds = dm->cdsCaseta();
    alAbrir = [&] {
        ds.refrescar();
        ds.append();
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("2")), QString());
        EXPECT_EQ(ds.field(QStringLiteral("AL_FECHA")).asDateTime(), fecha);
        teclea(ds, "AL_HORA", QStringLiteral("715"));
        // The row comes with a kind of its own, so it must be cleared to reach this check.
        ds.field(QStringLiteral("AL_ENTRADA")).clear();
        EXPECT_EQ(postea(ds), QStringLiteral("Tipo Checada No Puede Quedar Vacia"));
        ds.field(QStringLiteral("AL_ENTRADA")).setAsString(QStringLiteral("S"));
        EXPECT_EQ(postea(ds), QString());
        ds.append();
        EXPECT_EQ(teclea(ds, "CB_CODIGO", QStringLiteral("3")), QString());
        EXPECT_EQ(ds.field(QStringLiteral("AL_HORA")).asString(), QStringLiteral("0715"));
        EXPECT_EQ(postea(ds), QString());
        ds.enviar();
        EXPECT_FALSE(ds.huboErrores());
    };
    dm->editarGridCaseta(true);
    EXPECT_EQ(filas(QStringLiteral("SELECT CB_CODIGO, AL_HORA, AL_ENTRADA, AL_OK_MAN FROM ACCESLOG WHERE "
                                   "AL_FECHA = '2026-03-14' ORDER BY CB_CODIGO")),
              (QStringList{QStringLiteral("2|0715|S|S"), QStringLiteral("3|0715|S|S")}));

    // Reading the day's punches (not only adding), a deletion waits for the grid's OK.
    alAbrir = [&] {
        ds.refrescar();
        // ASSERT_TRUE here leaves only the callback, not the test; it keeps deleteRecord() from
        // taking whatever row the cursor is on.
        ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO;AL_HORA"),
                              {OleVariant(3), OleVariant(QStringLiteral("0715"))}));
        ds.deleteRecord();
        // Still 1 in the table: the record has gone from the data set only, and enviar() is what
        // deletes it there.
        EXPECT_EQ(filas(QStringLiteral(
                      "SELECT COUNT(*) FROM ACCESLOG WHERE CB_CODIGO = 3 AND AL_FECHA = '2026-03-14'")),
                  QStringList{QStringLiteral("1")});
        ds.enviar();
        EXPECT_FALSE(ds.huboErrores());
    };
    dm->editarGridCaseta(false);
    // A punch that repeats a stored one is refused with its message while the rest is saved.
    alAbrir = [&] {
        ds.refrescar();
        // The repeated punch goes first, so the save of employee 1 also shows that a refusal does
        // not stop the row after it.
        for (const int numero : {2, 1}) {
            ds.append();
            teclea(ds, "CB_CODIGO", QString::number(numero));
            teclea(ds, "AL_HORA", QStringLiteral("0715"));
            ds.post();
        }
        ds.enviar();
        EXPECT_TRUE(ds.huboErrores());
    };
    dm->editarGridCaseta(true);
    EXPECT_EQ(dialogos.shown,
              QStringList{QString::fromUtf8("error|Checada ya fué capturada.\r\nEmpleado: 2\r\nFecha: %1")
                              .arg(fechaCorta(fecha))});
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CB_CODIGO FROM ACCESLOG WHERE AL_FECHA = '2026-03-14' ORDER BY CB_CODIGO")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(CafeteriaEndToEndTest, theServerTakesTheSessionsRightsAndUser)
{
    // The demo's user holds only the consult bits: its saves are refused whole and write nothing,
    // and a read of a screen it may consult answers.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), CafeteriaHandlers::kDerechoCafDiarias, 1);
    entra(QStringLiteral("USUARIO"));
    auto dm = crea(demoUsuario(), 2);
    dm->cdsCafDiarias().conectar();
    dm->cdsCafDiarias().append();
    teclea(dm->cdsCafDiarias(), "CF_HORA", QStringLiteral("1500"));
    dm->cdsCafDiarias().post();
    EXPECT_THROW(dm->cdsCafDiarias().enviar(), Error);
    EXPECT_TRUE(comidasGuardadas().isEmpty());
    // The refused row stays as a pending change instead of being lost.
    EXPECT_EQ(dm->cdsCafDiarias().changeCount(), 1);

    // A forged user in the row is replaced by the session's.
    SessionCookies::processWide().clear();
    entra();
    auto admin = crea(demoAdmin(), 77);
    admin->cdsCafDiarias().conectar();
    admin->cdsCafDiarias().append();
    teclea(admin->cdsCafDiarias(), "CF_HORA", QStringLiteral("1500"));
    admin->cdsCafDiarias().post();
    admin->cdsCafDiarias().enviar();
    EXPECT_EQ(comidasGuardadas(), QStringList{QStringLiteral("1|2026-03-14|1500|1|1|0|1|0")});
}

} // namespace cardo

namespace cardo {

// The group meal gives a meal to the filtered employees, never over one they hold; the date
// correction moves the meals, the invitations or both. Both need their process's right.
TEST_F(CafeteriaEndToEndTest, theCafeteriaProcessesApplyToTheMealTables)
{
    entra();
    // Employee 2 already holds a meal at 1300, of type 3, which the group meal of type 2 must
    // leave alone. It is inserted by SQL without a user, so its user reads 0.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO CAF_COME (CB_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS) VALUES "
                           "(2, '2026-03-14', '1300', 3, 1)"));
    const auto filtros = [](VelaParams &p) {
        p.addString(QStringLiteral("RangoLista"), QStringLiteral("(@TABLA.CB_CODIGO in ( 1,2,3 ))"));
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
    };
    VelaParams grupo;
    filtros(grupo);
    grupo.addBoolean(QStringLiteral("GenerarChecadas"), true);
    grupo.addDate(QStringLiteral("Fecha"), fecha);
    grupo.addString(QStringLiteral("Hora"), QStringLiteral("1300"));
    grupo.addInteger(QStringLiteral("TipoComida"), 2);
    grupo.addInteger(QStringLiteral("Cantidad"), 1);
    grupo.addString(QStringLiteral("Reloj"), QStringLiteral("CAF1"));
    const APIClienteCafeteria &api = APIClienteCafeteria::getSingleton();
    api.comidasGrupales(demoAdmin(), grupo.varValues());
    EXPECT_EQ(comidasGuardadas(), (QStringList{QStringLiteral("1|2026-03-14|1300|2|1|0|1|0"),
                                               QStringLiteral("2|2026-03-14|1300|3|1|0|0|0"),
                                               QStringLiteral("3|2026-03-14|1300|2|1|0|1|0")}));

    // A count of zero refuses the run and writes nothing.
    VelaParams cero;
    filtros(cero);
    cero.addBoolean(QStringLiteral("GenerarChecadas"), true);
    // A day later than the meals already given, so that a row found on 2026-03-15 could come from
    // this run alone.
    cero.addDate(QStringLiteral("Fecha"), fecha + 1);
    cero.addString(QStringLiteral("Hora"), QStringLiteral("1300"));
    cero.addInteger(QStringLiteral("TipoComida"), 2);
    cero.addInteger(QStringLiteral("Cantidad"), 0);
    cero.addString(QStringLiteral("Reloj"), QString());
    EXPECT_THROW(api.comidasGrupales(demoAdmin(), cero.varValues()), Error);
    EXPECT_TRUE(filas(QStringLiteral("SELECT 1 FROM CAF_COME WHERE CF_FECHA = '2026-03-15'")).isEmpty());

    sqlExec(demo(),
            QStringLiteral("INSERT INTO CAF_INV (IV_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS) SELECT "
                           "MIN(IV_CODIGO), '2026-03-14', '1400', 1, 2 FROM INVITA"));
    // The cases run on the same rows, so the counts add up: 2 moves the one invitation and no
    // meals; then 1 moves the three meals, while the invitation moved before is still counted.
    const struct
    {
        const char *nombre;
        int corregir;
        const char *comidasMovidas;
        const char *invitacionesMovidas;
    } cases[] = {{"solo invitaciones", 2, "0", "1"}, {"solo comidas", 1, "3", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        VelaParams corrige;
        filtros(corrige);
        corrige.addDate(QStringLiteral("FechaActual"), fecha);
        corrige.addDate(QStringLiteral("FechaNueva"), fecha + 2);
        corrige.addInteger(QStringLiteral("Corregir"), c.corregir);
        api.corregirFechasCafe(demoAdmin(), corrige.varValues());
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CAF_COME WHERE CF_FECHA = '2026-03-16'")),
                  QStringList{QLatin1String(c.comidasMovidas)});
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CAF_INV WHERE CF_FECHA = '2026-03-16'")),
                  QStringList{QLatin1String(c.invitacionesMovidas)});
    }
    VelaParams iguales;
    filtros(iguales);
    iguales.addDate(QStringLiteral("FechaActual"), fecha);
    iguales.addDate(QStringLiteral("FechaNueva"), fecha);
    iguales.addInteger(QStringLiteral("Corregir"), 0);
    EXPECT_THROW(api.corregirFechasCafe(demoAdmin(), iguales.varValues()), Error);

    // The demo's user lacks the group meal's right: its run writes nothing.
    SessionCookies::processWide().clear();
    entra(QStringLiteral("USUARIO"));
    // Only the date changes, to a day with no meals, so the empty result shows that this run wrote
    // nothing.
    grupo.addDate(QStringLiteral("Fecha"), fecha + 5);
    EXPECT_THROW(api.comidasGrupales(demoUsuario(), grupo.varValues()), Error);
    EXPECT_TRUE(filas(QStringLiteral("SELECT 1 FROM CAF_COME WHERE CF_FECHA = '2026-03-19'")).isEmpty());
}

} // namespace cardo

namespace cardo {

// The copy of a station's configuration gives the categories named to the stations named, which
// then read configured; a source without configuration refuses the run.
TEST_F(CafeteriaEndToEndTest, copyingAStationsConfigurationTakesTheCategoriesNamed)
{
    entra();
    // Station settings are in the system database, so the queries go through filasDe() with this
    // connection rather than through filas().
    const QSqlDatabase sistema = server->storage().sistema();
    sqlExec(sistema,
            QStringLiteral(
                "UPDATE CAF_CONFIG SET CF_GAFETE = 'JEFE', CF_BANNER = 'Planta' WHERE CF_NOMBRE = 'CAF1'"));
    const auto copia = [](const QString &de, const QString &hacia, const QString &categorias) {
        VelaParams p;
        p.addString(QStringLiteral("De"), de);
        p.addString(QStringLiteral("Hacia"), hacia);
        p.addString(QStringLiteral("Categorias"), categorias);
        APIClienteSistema::getSingleton().copiarConfiguracionCafeteria(demoAdmin(), p.varValues());
    };
    // Has to run before the copy that follows, which gives CAF2 a configuration; after it CAF2
    // would no longer be a source without one.
    EXPECT_THROW(
        copia(QStringLiteral("CAF2"), QStringLiteral("CAF1"), QString::fromUtf8("Todas las categorías")),
        Error);
    copia(QStringLiteral("CAF1"), QStringLiteral("CAF2"), QStringLiteral("Calendario, Seguridad"));
    // In "JEFE||S" the empty middle is the banner, left behind because its category was not named;
    // COALESCE makes a null banner read as the same empty text. The S is the value of CF_CAMBIOS.
    EXPECT_EQ(filasDe(sistema,
                      QStringLiteral("SELECT CF_GAFETE, COALESCE(CF_BANNER, ''), CF_CAMBIOS FROM CAF_CONFIG "
                                     "WHERE CF_NOMBRE = 'CAF2'")),
              QStringList{QStringLiteral("JEFE||S")});
    EXPECT_EQ(filasDe(sistema,
                      QStringLiteral("SELECT SEMANA, HORA, ACCION FROM CAF_CALEND WHERE CF_NOMBRE = 'CAF2' "
                                     "ORDER BY SEMANA, HORA")),
              filasDe(sistema,
                      QStringLiteral("SELECT SEMANA, HORA, ACCION FROM CAF_CALEND WHERE CF_NOMBRE = 'CAF1' "
                                     "ORDER BY SEMANA, HORA")));
    EXPECT_EQ(filasDe(sistema, QStringLiteral("SELECT STATUS FROM DISPOSIT WHERE DI_NOMBRE = 'CAF2'")),
              QStringList{QStringLiteral("1")});
    // All the categories to every other cafeteria: the banner follows too; the gatehouse is no cafeteria.
    copia(QStringLiteral("CAF1"), QString::fromUtf8("Todas las cafeterías"),
          QString::fromUtf8("Todas las categorías"));
    // The query has no filter, so the two rows also prove that no other station got a
    // configuration.
    EXPECT_EQ(
        filasDe(sistema, QStringLiteral("SELECT CF_NOMBRE, CF_BANNER FROM CAF_CONFIG ORDER BY CF_NOMBRE")),
        (QStringList{QStringLiteral("CAF1|Planta"), QStringLiteral("CAF2|Planta")}));
}

} // namespace cardo
