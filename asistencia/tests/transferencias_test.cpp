/*
 * Drives the transfers' data set as a screen would (open, add, edit, send, delete) and then reads
 * the TRANSFER table with plain SQL to see what the server kept. SetUp leaves the table empty and
 * gives the data module callbacks that read the fixture's fields when called, so a test can change
 * the classification or the user midway. A saved insert leaves another insert open, which is why
 * tests cancel before they count or edit.
 */
#include "appserver/demo_company.h"
#include "asistencia/asistencia_numeros.h"
#include "asistencia/tests/asistencia_end_to_end.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"

#include <gtest/gtest.h>

namespace cardo {

using namespace AsistenciaNumeros;

// The cost-centre transfers of the data module against the stand-in, cost level 1 (the demo's
// "PROD", "ADM", "VTAS").
class TransferenciasTest : public AsistenciaEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first: periodo.inicioAsis is read a few lines down and has to be filled by
        // then.
        AsistenciaEndToEndTest::SetUp();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // Global 294 is given twice, here and through the globalEntero callback below. The last
        // test changes only this one, to reach the server's own refusal.
        global(294, QStringLiteral("1"));
        sqlExec(demo(), QStringLiteral("DELETE FROM TRANSFER"));
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'PROD' WHERE CB_CODIGO = 1"));
        // The period's first day is set one day after the first attendance day, so a test can tell
        // which of the two a new transfer takes as its date.
        periodo.inicio = DateTime(periodo.inicioAsis.days() + 1);
        // Without a card on that day, the origin of a new transfer cannot come from a card left in
        // the demo data.
        sqlExec(demo(), QStringLiteral("DELETE FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ?"),
                {iso(periodo.inicio)});
        for (int d = 1; d <= 3; ++d) {
            derechos.insert({kDerechoTarjetaDiaria, d});
        }
        dm = crea(demoAdmin());
        // The callbacks belong to this module's context. A test that creates another module has to
        // set those it needs again.
        ContextoAsistencia &c = dm->contexto();
        c.globalEntero = [](int numero) { return numero == 294 ? 1 : 0; };
        c.hoy = [this] { return hoy; };
        c.nombreCosteo = [] { return QStringLiteral("Departamento"); };
        // Captures the fixture, not a copy of the text: assigning clasificacion after SetUp
        // changes the next answer.
        c.datosClasificacion = [this](int, DateTime) {
            DatosClasificacion d;
            d.nivel1 = clasificacion;
            return d;
        };
        // Stands in for the edit window: it notes which form was asked for and reports success, so
        // adding a transfer does not wait for a user.
        c.abreForma = [this](const QString &forma) {
            formas << forma;
            return true;
        };
        // The list covers the whole attendance range, so a transfer saved on inicioAsis is still
        // in it when the list is fetched back.
        dm->parametrosTransferencias().addDate(QStringLiteral("FechaIni"), periodo.inicioAsis);
        dm->parametrosTransferencias().addDate(QStringLiteral("FechaFin"), periodo.finAsis);
        dm->parametrosTransferencias().addInteger(QStringLiteral("Tipo"), -1);
        dm->parametrosTransferencias().addInteger(QStringLiteral("Globales"), -1);
        dm->parametrosTransferencias().addInteger(QStringLiteral("Status"), -1);
    }

    // Looked up through dm on every call, so it follows dm when a test replaces the module. A
    // reference kept across that replacement would dangle.
    VelaClientDataSet &ds() { return dm->cdsCosteoTransferencias(); }

    // "employee/date/origin/destination/hours/status/user/approver/has status date" of the table.
    QStringList guardadas()
    {
        // Rows come in folio order. The date is cut to its first ten characters to match iso(),
        // and the approval date is reduced to F or -, so no expected text depends on a time of
        // day.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, AU_FECHA, CC_ORIGEN, CC_DESTINO, TR_HORAS, "
                                           "TR_STATUS, US_CODIGO, TR_APRUEBA, TR_FEC_APR FROM TRANSFER "
                                           "ORDER BY TR_FOLIO"));
        while (q.next()) {
            filas << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toString().left(10), q.value(2).toString(), q.value(3).toString())
                         .arg(q.value(4).toDouble())
                         .arg(q.value(5).toInt())
                         .arg(q.value(6).toInt())
                         .arg(q.value(7).toInt())
                         .arg(q.value(8).isNull() ? QStringLiteral("-") : QStringLiteral("F"));
        }
        return filas;
    }

    QString iso(DateTime d) const { return d.toQDate().toString(Qt::ISODate); }

    // Leaves the insert open and unposted; the caller changes more fields, posts, sends or
    // cancels. Assigning a field can itself raise an error, as the unknown employee below shows,
    // so the order of the assignments matters.
    void nueva(int numero, double horas, const QString &destino)
    {
        ds().agregar();
        ds().field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        ds().field(QStringLiteral("TR_HORAS")).setAsFloat(horas);
        ds().field(QStringLiteral("CC_CODIGO")).setAsString(destino);
    }

    std::unique_ptr<DmAsistencia> dm;
    // A fixed day, so an approval date can be compared exactly whenever the tests run.
    DateTime hoy = DateTime::fromQDate(QDate(2026, 2, 10));
    QString clasificacion = QStringLiteral("PROD");
};

TEST_F(TransferenciasTest, theOriginComesFromTheRecordTheCardOrTheHistory)
{
    // Each source gets its own value: ADM in the employee's record, VTAS on the card, CLAS in the
    // history. The result alone then tells which source was used.
    clasificacion = QStringLiteral("CLAS");
    const DateTime dia = periodo.inicioAsis;
    const struct
    {
        const char *caso;
        int cambioNiveles; // days from the transfer date; 0 means the lookup has no such field
        bool tarjeta;
        const char *origen;
    } casos[] = {
        {"levels changed before the date: the record", -5, true, "ADM"},
        {"levels changed on the date: the record", 0 + 100000, true, "ADM"},
        {"levels changed later, with a card: the card", 3, true, "VTAS"},
        {"levels changed later, no card: the history", 3, false, "CLAS"},
        {"no change date known, no card: the history", 0, false, "CLAS"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the card that the previous case may have inserted, so a case without a card
        // really has none.
        sqlExec(demo(), QStringLiteral("DELETE FROM AUSENCIA_NOM WHERE CB_CODIGO = 1 AND AU_FECHA = ?"),
                {iso(dia)});
        if (c.tarjeta) {
            sqlExec(demo(),
                    QStringLiteral(
                        "INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, CB_NIVEL1) VALUES (1, ?, 'VTAS')"),
                    {iso(dia)});
        }
        VelaLookupDataSet empleados;
        empleados.init();
        empleados.addIntegerField(QStringLiteral("CB_CODIGO"));
        // Fields must be defined before createTempDataset. Leaving this one out tests a lookup
        // that lacks the field, which is not the same as a field with an empty date.
        if (c.cambioNiveles != 0) {
            empleados.addDateField(QStringLiteral("CB_FEC_NIV"));
        }
        empleados.addStringField(QStringLiteral("CB_NIVEL1"), 6);
        empleados.createTempDataset();
        empleados.append();
        empleados.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        if (c.cambioNiveles != 0) {
            const int dias = c.cambioNiveles == 100000 ? 0 : c.cambioNiveles;
            empleados.field(QStringLiteral("CB_FEC_NIV")).setAsDateTime(DateTime(dia.days() + dias));
        }
        empleados.field(QStringLiteral("CB_NIVEL1")).setAsString(QStringLiteral("ADM"));
        empleados.post();
        // The callback refers to a local of this loop turn, so it is removed below before
        // empleados is destroyed; otherwise the module would keep a dangling reference.
        dm->contexto().empleados = [&empleados] { return &empleados; };
        EXPECT_EQ(dm->centroCostoOrigen(1, dia), QString::fromLatin1(c.origen));
        dm->contexto().empleados = nullptr;
    }
}

TEST_F(TransferenciasTest, aNewTransferIsApprovedTodayAndSavingAddsTheNextOne)
{
    ds().conectar();
    EXPECT_EQ(ds().recordCount(), 0);
    // Typed in lower case on purpose: the table ends up with VTAS, while the next insert still
    // carries vtas as typed.
    nueva(1, 2.5, QStringLiteral("vtas"));
    EXPECT_EQ(formas, QStringList{QStringLiteral("EditCosteoTransferencias")});
    // The first transfer of the session starts on the active period's first day.
    EXPECT_EQ(ds().field(QStringLiteral("AU_FECHA")).asDateTime(), periodo.inicio);
    EXPECT_EQ(ds().field(QStringLiteral("TR_STATUS")).asInteger(), 1);
    EXPECT_EQ(ds().field(QStringLiteral("TR_APRUEBA")).asInteger(), usuario);
    EXPECT_EQ(ds().field(QStringLiteral("TR_FEC_APR")).asDateTime(), hoy);
    EXPECT_EQ(ds().field(QStringLiteral("TR_GLOBAL")).asString(), QStringLiteral("N"));
    EXPECT_EQ(ds().field(QStringLiteral("CC_ORIGEN")).asString(), QStringLiteral("PROD"));
    // Moves the transfer off its default date. The next insert showing inicioAsis then proves that
    // the date was carried over from the last transfer and not taken from the period again.
    ds().field(QStringLiteral("AU_FECHA")).setAsDateTime(periodo.inicioAsis);
    // Sent with the insert still open; no separate post is needed.
    ds().enviar();
    EXPECT_FALSE(ds().huboErrores());
    EXPECT_EQ(guardadas(),
              QStringList{QStringLiteral("1/%1/PROD/VTAS/2.5/1/1/1/F").arg(iso(periodo.inicioAsis))});
    // The list is the server's, and a new transfer is ready with the last one's values.
    EXPECT_EQ(ds().state(), DataSetState::Insert);
    EXPECT_EQ(ds().field(QStringLiteral("AU_FECHA")).asDateTime(), periodo.inicioAsis);
    EXPECT_EQ(ds().field(QStringLiteral("TR_HORAS")).asFloat(), 2.5);
    EXPECT_EQ(ds().field(QStringLiteral("CC_CODIGO")).asString(), QStringLiteral("vtas"));
    // Drops the prepared insert, which leaves the one saved transfer as the current row.
    ds().cancel();
    EXPECT_EQ(ds().recordCount(), 1);
    // The row now has the number the server gave it, which shows that the list was read back after
    // the save.
    EXPECT_EQ(ds().field(QStringLiteral("TR_NUMERO")).asInteger(),
              cuenta(QStringLiteral("SELECT MAX(TR_FOLIO) FROM TRANSFER")));
    EXPECT_FALSE(dm->agregandoTransferencia());
    EXPECT_EQ(avisos.back(), std::vector<int>{kEntidadTransferencias});
}

TEST_F(TransferenciasTest, theStatusSetsItsDateAndTheServerStampsTheSessionsUsers)
{
    ds().conectar();
    nueva(1, 3, QStringLiteral("ADM"));
    ds().field(QStringLiteral("AU_FECHA")).setAsDateTime(periodo.inicioAsis);
    ds().enviar();
    EXPECT_FALSE(ds().huboErrores()) << dialogos.shown.join(u'\n').toStdString();
    // The save has opened the next insert; it has to go before the saved row can be counted and
    // edited.
    ds().cancel();
    ASSERT_EQ(ds().recordCount(), 1);
    // Another user sets it back to "Por aprobar": the approval date empties, the user approves.
    usuario = 7;
    ds().first();
    ds().edit();
    ds().field(QStringLiteral("TR_STATUS")).setAsInteger(0);
    // The date is emptied as soon as the status is assigned, before any post.
    EXPECT_TRUE(ds().field(QStringLiteral("TR_FEC_APR")).isNull());
    ds().post();
    EXPECT_EQ(ds().field(QStringLiteral("TR_APRUEBA")).asInteger(), 7);
    // A status change alone does not change who captured it.
    EXPECT_EQ(ds().field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    ds().enviar();
    EXPECT_FALSE(ds().huboErrores());
    // The server keeps the session's user (the administrator, 1), never the one the client sent.
    EXPECT_EQ(guardadas(),
              QStringList{QStringLiteral("1/%1/PROD/ADM/3/0/1/1/-").arg(iso(periodo.inicioAsis))});
    // Saving an edit does not need the cancel that follows a saved insert: the row can be edited
    // again at once.
    ds().edit();
    ds().field(QStringLiteral("TR_STATUS")).setAsInteger(2);
    EXPECT_EQ(ds().field(QStringLiteral("TR_FEC_APR")).asDateTime(), hoy);
    // With the hours changed too, the post counts as a new capture and sets US_CODIGO to the
    // current user, 7, over the 99 planted below.
    ds().field(QStringLiteral("TR_HORAS")).setAsFloat(4);
    ds().field(QStringLiteral("US_CODIGO")).setAsInteger(99);
    ds().field(QStringLiteral("TR_APRUEBA")).setAsInteger(99);
    ds().post();
    EXPECT_EQ(ds().field(QStringLiteral("US_CODIGO")).asInteger(), 7);
    ds().enviar();
    // Neither the planted 99 nor the client's 7 arrives: both user columns hold 1. The status is
    // 2, and the approval date is filled again.
    EXPECT_EQ(guardadas(),
              QStringList{QStringLiteral("1/%1/PROD/ADM/4/2/1/1/F").arg(iso(periodo.inicioAsis))});
}

TEST_F(TransferenciasTest, postingRefusesInOrderAndAServerRefusalKeepsTheRow)
{
    ds().conectar();
    // The second row breaks every rule at once and gets the hours message, so hours are checked
    // first. A destination of one blank counts as empty, and its message takes the word
    // Departamento from the nombreCosteo callback.
    const struct
    {
        int empleado;
        double horas;
        const char *destino;
        const char *mensaje;
    } casos[] = {
        {1, 0, "ADM", "El valor de horas no puede quedar en cero"},
        {0, 0, "", "El valor de horas no puede quedar en cero"},
        {1, 2, " ", "El Departamento no puede quedar vacío"},
        {0, 2, "ADM", "El número de Empleado no puede quedar en cero"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        nueva(c.empleado, c.horas, QString::fromLatin1(c.destino));
        try {
            ds().post();
            ADD_FAILURE() << "posted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        // A refused post leaves the insert open, so it is dropped before the next case adds its
        // own.
        ds().cancel();
    }
    // No record is open here, since the loop ended with a cancel. Inside an open insert, nueva(0,
    // ...) above could assign 0, and the refusal came at the post.
    EXPECT_THROW(ds().field(QStringLiteral("CB_CODIGO")).setAsInteger(0), Error);
    // An employee the lookup does not know.
    nueva(1, 1, QStringLiteral("ADM"));
    try {
        // The refusal comes from the assignment itself, not from the post; the insert stays open
        // and is used again below.
        ds().field(QStringLiteral("CB_CODIGO")).setAsInteger(99999);
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Existe el Empleado #99999"));
    }
    // A destination outside the level's table is the server's refusal: the row stays pending.
    ds().field(QStringLiteral("CC_CODIGO")).setAsString(QStringLiteral("NOHAY"));
    // A refusal of a row by the server does not throw: it shows in huboErrores and in one dialog,
    // so both are checked.
    ds().enviar();
    EXPECT_TRUE(ds().huboErrores());
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(
        dialogos.shown.front().contains(QStringLiteral("El destino NOHAY no existe en el nivel de costeo")));
    // The row is still a pending change, so the user can correct it and send again without
    // retyping it.
    EXPECT_EQ(ds().changeCount(), 1);
    EXPECT_TRUE(guardadas().isEmpty());
}

// Cards of posted periods are locked by status for users without the earlier-cards right: the
// server refuses a transfer on such a date, and without the transfers' right any save.
TEST_F(TransferenciasTest, aLockedCardOrAMissingRightRefusesTheSave)
{
    global(187, QStringLiteral("S"));
    global(132, QStringLiteral("0"));
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 3"));
    // Gives the group every one of the eight low bits of right 631, so the first refusal is due to
    // the locked card and not to this right.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 631, 0xFF);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // Empties the client-side rights that SetUp granted, so this user lacks them as well.
    derechos.clear();
    // The new module starts without SetUp's callbacks and parameters; the lines below give it just
    // the ones this test uses.
    dm = crea(demoUsuario());
    dm->contexto().globalEntero = [](int numero) { return numero == 294 ? 1 : 0; };
    dm->contexto().abreForma = [](const QString &) { return true; };
    dm->parametrosTransferencias().addDate(QStringLiteral("FechaIni"), periodo.inicioAsis);
    ds().conectar();
    nueva(1, 2, QStringLiteral("ADM"));
    ds().field(QStringLiteral("AU_FECHA")).setAsDateTime(periodo.inicioAsis);
    ds().enviar();
    EXPECT_TRUE(ds().huboErrores());
    ASSERT_FALSE(dialogos.shown.isEmpty());
    EXPECT_TRUE(dialogos.shown.back().contains(QStringLiteral("No se Puede Modificar Tarjetas")));
    EXPECT_TRUE(guardadas().isEmpty());
    // A later date, out of the posted period, goes through.
    ds().edit();
    ds().field(QStringLiteral("AU_FECHA")).setAsDateTime(DateTime(periodo.finAsis.days() + 30));
    ds().enviar();
    EXPECT_FALSE(ds().huboErrores());
    EXPECT_EQ(guardadas().size(), 1);
    // Reduces the right to its lowest bit while the user stays logged in; the next save already
    // meets the reduced right.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 631, 1);
    ds().cancel();
    ds().first();
    ds().edit();
    ds().field(QStringLiteral("TR_HORAS")).setAsFloat(1);
    // A missing right is raised as an error from enviar, unlike the locked card, which was
    // reported through huboErrores.
    EXPECT_THROW(ds().enviar(), Error);
}

TEST_F(TransferenciasTest, deletingAsksAndDoesNotReloadTheList)
{
    ds().conectar();
    nueva(1, 2, QStringLiteral("ADM"));
    ds().field(QStringLiteral("AU_FECHA")).setAsDateTime(periodo.inicioAsis);
    ds().enviar();
    ds().cancel();
    ASSERT_EQ(guardadas().size(), 1);
    dialogos.answer = false;
    ds().borrar();
    EXPECT_EQ(dialogos.shown.back(), QString::fromUtf8("atencion|¿ Desea Borrar Esta Transferencia ?"));
    EXPECT_EQ(guardadas().size(), 1);
    // Forgets the notices of the save above, so the empty list at the end speaks for the deletion
    // alone.
    avisos.clear();
    dialogos.answer = true;
    ds().borrar();
    EXPECT_TRUE(guardadas().isEmpty());
    // The row has left the client's list too, although no reload was announced.
    EXPECT_EQ(ds().recordCount(), 0);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(TransferenciasTest, withoutACostLevelTheServerRefusesTheList)
{
    // The client callback still answers 1 for this global, so the refusal can only come from the
    // server, and it surfaces as an error when the list is opened.
    global(294, QStringLiteral("0"));
    try {
        ds().conectar();
        ADD_FAILURE() << "fetched";
    } catch (const Error &e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido.")));
    }
}

} // namespace cardo
