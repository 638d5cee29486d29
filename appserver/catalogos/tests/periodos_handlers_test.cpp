/*
 * Checks the payroll periods and period types of the demo company by changing a client data set
 * and comparing what the server answers and stores. Reads go over HTTP into a ClientDataSet; its
 * delta is then written either by a direct call to PeriodosHandlers::graba, which reports refusals
 * row by row in a reconcile packet, or over HTTP through GrabaCatalogo, where the user's right is
 * checked too. Stored values are read back with plain SQL, apart from the data set under test. The
 * year comes from the storage's clock, because the demo's periods lie in that year. Two operations
 * of the Nomina module, RecalculoDias and GetPeriodoFecha, are tested on the same periods.
 */
#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QDateTime>

namespace cardo {

// The periods and period types of the demo company through HTTP, and their write with the locks
// of posted and stamped periods.
class PeriodosHandlersTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    // Taken from the storage's clock in UTC, not from the machine's date, so that reads, writes
    // and SQL checks all speak of the year the demo was filled for.
    int year() { return QDateTime::fromMSecsSinceEpoch(server->storage().clock()(), Qt::UTC).date().year(); }

    // Year and type are sent just for GetPeriodos; GetTPeriodos takes the company alone. A failed
    // ASSERT leaves this helper and not the calling test, which then goes on with ds as it was
    // before.
    void lee(AppserverModuleClient &client, ClientDataSet &ds, const char *operation, int iYear = 0,
             int iTipo = 0)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        if (QLatin1String(operation) == QLatin1String("GetPeriodos")) {
            request.addInteger(QLatin1String("iYear"), iYear);
            request.addInteger(QLatin1String("iTipo"), iTipo);
        }
        const AppserverTestReply reply = client.post(ServerModule::Catalogos, operation, request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
    }

    // The week's period as the server holds it, read into a data set on its row.
    void semana(ClientDataSet &ds, int numero)
    {
        // The whole year of type 1 is read and the cursor is left on the wanted row. The caller
        // can edit that row at once, and the delta then carries its change and not the other
        // weeks.
        auto c = usuario();
        lee(*c, ds, "GetPeriodos", year(), 1);
        ASSERT_TRUE(ds.locate(QStringLiteral("PE_NUMERO"), numero));
    }

    // Writes the delta straight on the database, without HTTP or a session, so these tests see the
    // row locks apart from the user's rights. The user code is passed in by hand: the default 7 is
    // what an accepted row must show in US_CODIGO. The last argument is 1 March of the demo year
    // as a day number.
    DeltaResult graba(int catalogo, const ClientDataSet &ds, int usuario = 7)
    {
        DeltaOptions options;
        options.database = QStringLiteral("DEMO");
        return PeriodosHandlers::graba(demo(), catalogo, DataSetOperations::decodeDelta(ds.delta()), options,
                                       usuario, DateTime::encodeDate(year(), 3, 1).days());
    }

    static QString mensaje(const DeltaResult &r)
    {
        // Refused rows come back in the reconcile packet with their messages. Only the first is
        // returned, and an empty string when there is none, so comparing with "" also proves that
        // nothing was refused.
        const PacketContent p = DataPacket::decode(r.reconcile);
        return p.messages.empty() ? QString() : p.messages.front();
    }

    // The caller passes just the head of the query, such as "SELECT PE_NOTAS"; the table and the
    // key of a type 1 period of the demo year are added here. A null column is returned as an
    // empty string.
    QString enServidor(const QString &sql, int numero)
    {
        return sqlScalar(demo(),
                         sql + QStringLiteral(" FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                              "PE_NUMERO = ?"),
                         {year(), numero})
            .toString();
    }
};

// The periods of a year and type, of every type of a year, and the six types with their
// names and defaults.
TEST_F(PeriodosHandlersTest, readsPeriodsByYearAndTypeAndTheTypes)
{
    auto c = usuario();
    // The demo year holds 52 weeks and 24 periods of type 3, so type -1, which stands for every
    // type, gives 52 + 24 = 76. Type 4 has no periods: that is an empty data set, not an error.
    const struct
    {
        int tipo;
        int filas;
    } casos[] = {{1, 52}, {3, 24}, {4, 0}, {-1, 76}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        ClientDataSet ds;
        lee(*c, ds, "GetPeriodos", year(), caso.tipo);
        EXPECT_EQ(ds.recordCount(), caso.filas);
    }
    // The year before has no periods of any type, which shows that iYear filters even when the
    // type does not.
    ClientDataSet otroYear;
    lee(*c, otroYear, "GetPeriodos", year() - 1, -1);
    EXPECT_EQ(otroYear.recordCount(), 0);

    ClientDataSet tipos;
    lee(*c, tipos, "GetTPeriodos");
    // The demo company defines the five payroll types it may pay, not the daily one.
    ASSERT_EQ(tipos.recordCount(), 5);
    ASSERT_TRUE(tipos.locate(QStringLiteral("TP_TIPO"), 3));
    EXPECT_EQ(tipos.field(QStringLiteral("TP_NOMBRE")).asString(), QStringLiteral("Quincenal"));
    EXPECT_DOUBLE_EQ(tipos.field(QStringLiteral("TP_DIAS_7")).asFloat(), 15.2);
    EXPECT_EQ(tipos.field(QStringLiteral("TP_HORASJO")).asString(), QStringLiteral("S"));
}

// A posted or stamped period keeps all but its notes and its stamping flag; a stamped one also
// keeps its stamping status; an open one takes any change.
TEST_F(PeriodosHandlersTest, locksPostedAndStampedPeriodsButTheirNotesAndFlag)
{
    // Each case sets the stored status and stamping status of week 10, applies its changes in
    // order and names the expected refusal. Statuses 5 and 6 lock the period as partly or fully
    // posted, status 4 does not, and a PE_TIMBRO of 2 locks it whatever the status. With status 6
    // and PE_TIMBRO 2 the stamping is the reason reported. On a posted period PE_TIMBRO may go
    // from 0 to 7 together with the flag, but not from 0 to 2.
    const struct
    {
        const char *caso;
        int status;
        int timbro;
        std::initializer_list<std::pair<const char *, const char *>> cambios;
        // The whole message expected, or an empty string when the write must be accepted.
        const char *error;
    } casos[] = {
        {"notas de una timbrada", 6, 2, {{"PE_NOTAS", "Revisada"}}, ""},
        {"bandera de una afectada", 6, 0, {{"PE_TIM_CHK", "N"}, {"PE_TIMBRO", "7"}}, ""},
        {"pago de una afectada",
         6,
         0,
         {{"PE_FEC_PAG", "2"}},
         "Nómina no puede ser modificada: STATUS =Afectada Total"},
        {"días de una afectada parcial",
         5,
         7,
         {{"PE_DIAS", "9"}},
         "Nómina no puede ser modificada: STATUS =Afectada Parcial"},
        {"pago de una timbrada",
         2,
         2,
         {{"PE_FEC_PAG", "2"}},
         "Nómina no puede ser modificada: STATUS =Timbrada"},
        {"estado de una timbrada",
         6,
         2,
         {{"PE_TIM_CHK", "N"}, {"PE_TIMBRO", "7"}},
         "Nómina no puede ser modificada: STATUS =Timbrada"},
        {"estado fuera de lugar",
         6,
         0,
         {{"PE_TIMBRO", "2"}},
         "Nómina no puede ser modificada: STATUS =Afectada Total"},
        {"pago de una calculada", 4, 0, {{"PE_FEC_PAG", "2"}}, ""},
        {"pago de una que no se timbra", 2, 7, {{"PE_FEC_PAG", "2"}, {"PE_DIAS", "9"}}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one row, so its status, notes and days are set again before each of
        // them. Days start at 7, so that the 9 some cases write is a real change. The pay date is
        // not reset, which is why it is read anew just below.
        sqlExec(
            demo(),
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = ?, PE_TIMBRO = ?, PE_NOTAS = NULL, PE_DIAS = 7 "
                           "WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 10"),
            {c.status, c.timbro, year()});
        const QString antes = enServidor(QStringLiteral("SELECT PE_FEC_PAG"), 10);
        ClientDataSet ds;
        // Read after the UPDATE, so the data set starts from the values just stored and the delta
        // holds nothing but the changes of this case.
        semana(ds, 10);
        ds.edit();
        for (const auto &[campo, valor] : c.cambios) {
            Field &f = ds.field(QString::fromLatin1(campo));
            // For the pay date the text is a number of days to add to the stored date: "2" moves
            // it two days later. This makes it a change whatever date the row holds.
            if (QLatin1String(campo) == QLatin1String("PE_FEC_PAG")) {
                f.setAsDateTime(DateTime(f.asDateTime().days() + QByteArray(valor).toInt()));
            } else {
                f.setAsString(QString::fromUtf8(valor));
            }
        }
        ds.post();
        const DeltaResult r = graba(PeriodosHandlers::kCatalogoPeriodos, ds);
        const QString error = QString::fromUtf8(c.error);
        EXPECT_EQ(r.errorCount, error.isEmpty() ? 0 : 1);
        EXPECT_EQ(mensaje(r), error);
        const QString pago = enServidor(QStringLiteral("SELECT PE_FEC_PAG"), 10);
        // The pay date must stay the same if the write was refused or if the case did not move it,
        // and must differ otherwise. Only the first change is looked at, so a case that moves the
        // date has to list PE_FEC_PAG first.
        EXPECT_EQ(pago == antes, !error.isEmpty() || c.cambios.begin()->first != QLatin1String("PE_FEC_PAG"));
        if (error.isEmpty()) {
            // An accepted write records the user code passed to graba, here its default of 7.
            EXPECT_EQ(enServidor(QStringLiteral("SELECT US_CODIGO"), 10), QStringLiteral("7"));
        }
    }
}

// A new period outside 1 to 999 is refused on its row while the others of the same write are
// kept; a posted period is never deleted; a period type that periods use is kept by its
// reference, an unused one goes.
TEST_F(PeriodosHandlersTest, refusesBadNumbersPostedDeletionsAndUsedTypesRowByRow)
{
    ClientDataSet ds;
    semana(ds, 52);
    // 1000 is above the limit and 0 below it, while 53 follows the 52 weeks already there and is
    // valid. It stands between the two bad rows to show that their refusal does not stop it.
    for (const int numero : {1000, 53, 0}) {
        ds.append();
        ds.field(QStringLiteral("PE_YEAR")).setAsInteger(year());
        ds.field(QStringLiteral("PE_TIPO")).setAsInteger(1);
        ds.field(QStringLiteral("PE_NUMERO")).setAsInteger(numero);
        for (int f = 0; f < ds.fieldCount(); ++f) {
            Field &campo = ds.fieldAt(f);
            // Runs after the key fields are set, so it fills just the required fields that are
            // still empty. Number 0 is a value and not a null, so it is kept as it is.
            if (campo.isRequired() && campo.isNull()) {
                if (isTextType(campo.dataType())) {
                    campo.setAsString(QStringLiteral("N"));
                } else {
                    campo.setAsInteger(0);
                }
            }
        }
        ds.post();
    }
    // Week 1 is stamped in the demo, as the expected message shows, so its deletion is the third
    // refusal of this write, next to numbers 1000 and 0.
    ASSERT_TRUE(ds.locate(QStringLiteral("PE_NUMERO"), 1));
    ds.deleteRecord();
    const DeltaResult r = graba(PeriodosHandlers::kCatalogoPeriodos, ds);
    EXPECT_EQ(r.errorCount, 3);
    const PacketContent p = DataPacket::decode(r.reconcile);
    QStringList mensajes(p.messages.begin(), p.messages.end());
    // Sorted so that the check does not depend on the order in which the refused rows are
    // reported.
    mensajes.sort();
    EXPECT_EQ(mensajes, (QStringList{QString::fromUtf8("El Número Máximo Para Un Período Es 999"),
                                     QString::fromUtf8("Nómina no puede ser modificada: STATUS =Timbrada"),
                                     QString::fromUtf8("Número de Período debe ser Mayor a Cero")}));
    // Week 53 was stored and week 1 is still there: the good row and the refused ones were settled
    // apart within one write.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*)"), 53), QStringLiteral("1"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*)"), 1), QStringLiteral("1"));

    auto c = usuario();
    ClientDataSet tipos;
    lee(*c, tipos, "GetTPeriodos");
    // Type 1 is used by the weeks, so the database refuses its deletion. Type 5 has no periods,
    // since types 1 and 3 make up all 76, and it goes.
    ASSERT_TRUE(tipos.locate(QStringLiteral("TP_TIPO"), 1));
    tipos.deleteRecord();
    ASSERT_TRUE(tipos.locate(QStringLiteral("TP_TIPO"), 5));
    tipos.deleteRecord();
    const DeltaResult t = graba(PeriodosHandlers::kCatalogoTPeriodos, tipos);
    EXPECT_EQ(t.errorCount, 1);
    EXPECT_TRUE(mensaje(t).contains(QStringLiteral("REFERENCE"))) << mensaje(t).toStdString();
    // Five types less the unused one leaves four.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TPERIODO")).toInt(), 4);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM TPERIODO WHERE TP_TIPO = 1")).toInt(),
              1);
}

// Through GrabaCatalogo: a user without the catalogue's right writes neither periods nor types;
// with it, a posted period's locks hold and its notes go through.
TEST_F(PeriodosHandlersTest, writesThroughGrabaCatalogoWithTheCatalogueRight)
{
    ClientDataSet ds;
    semana(ds, 1);
    ds.edit();
    ds.field(QStringLiteral("PE_NOTAS")).setAsString(QStringLiteral("Sin derecho"));
    ds.post();
    ClientDataSet tipos;
    // The local name hides the fixture's method of the same name, hence the explicit this. The
    // lambda below likewise hides the fixture's graba and goes over HTTP instead.
    auto usuario = this->usuario();
    lee(*usuario, tipos, "GetTPeriodos");
    tipos.last();
    tipos.edit();
    tipos.field(QStringLiteral("TP_NOMBRE")).setAsString(QStringLiteral("Sin derecho"));
    tipos.post();
    const auto graba = [](AppserverModuleClient &c, const OleVariant &empresa, int catalogo,
                          const QByteArray &delta) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iCatalogo"), catalogo);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        // Sent as 0 on the way in; the count of refused rows comes back under the same name in the
        // reply's result.
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Catalogos, "GrabaCatalogo", request);
    };
    // Catalogue 17 takes the periods and 33 the types. A missing right fails the whole reply,
    // unlike a locked row, which just raises ErrorCount in a reply that succeeds.
    for (const auto &[catalogo, delta] : {std::pair{17, ds.delta()}, std::pair{33, tipos.delta()}}) {
        SCOPED_TRACE(catalogo);
        const AppserverTestReply refused = graba(*usuario, demoUsuario(), catalogo, delta);
        EXPECT_TRUE(refused.error());
        EXPECT_TRUE(refused.message().contains(QStringLiteral("derecho"))) << refused.message().toStdString();
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*)"), 1), QStringLiteral("1"));
    EXPECT_TRUE(enServidor(QStringLiteral("SELECT PE_NOTAS"), 1) != QStringLiteral("Sin derecho"));

    auto admin = this->admin();
    // With the stamp cleared, what still locks weeks 1 and 2 is their posted status. The delta
    // then carries a change of days in week 2, which must be refused, and one of notes in week 1,
    // which must be kept.
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_TIMBRO = 0 WHERE PE_YEAR = ? AND PE_TIPO = 1"),
            {year()});
    ClientDataSet otra;
    semana(otra, 2);
    otra.edit();
    otra.field(QStringLiteral("PE_DIAS")).setAsInteger(9);
    otra.post();
    ASSERT_TRUE(otra.locate(QStringLiteral("PE_NUMERO"), 1));
    otra.edit();
    otra.field(QStringLiteral("PE_NOTAS")).setAsString(QStringLiteral("Revisada"));
    // The row claims another user: the session's is stored.
    otra.field(QStringLiteral("US_CODIGO")).setAsInteger(2);
    otra.post();
    const AppserverTestReply reply = graba(*admin, demoAdmin(), 17, otra.delta());
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // The default of -1 keeps a reply without the count from passing as a count of zero.
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1), 1);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PE_NOTAS || '/' || US_CODIGO"), 1),
              QStringLiteral("Revisada/1"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PE_DIAS"), 2), QStringLiteral("7"));
}

// "Calcular Días": the periods of the type take their days from their dates; a posted or stamped
// period and the other types keep theirs; a group without the modify right of periods is refused.
TEST_F(PeriodosHandlersTest, recalculoDiasRecomputesTheTypesOpenPeriods)
{
    // This operation takes the year and the type packed in a VelaParams, not as separate members
    // of the request.
    const auto llama = [this](AppserverModuleClient &client, const OleVariant &empresa, int tipo) {
        VelaParams p;
        p.addInteger(QStringLiteral("Year"), year());
        p.addInteger(QStringLiteral("Tipo"), tipo);
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return client.post(ServerModule::Nomina, "RecalculoDias", request);
    };
    const auto dias = [this](int tipo, int numero) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT PE_DIAS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                        "PE_NUMERO = ?"),
                         {year(), tipo, numero})
            .toInt();
    };
    // The assignment is placed in the SQL text and not bound, because it may be an expression over
    // other columns, as in the swap of week 4.
    const auto pon = [this](const char *set, int tipo, int numero) {
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET %1 WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?")
                    .arg(QLatin1String(set)),
                {year(), tipo, numero});
    };
    // Weeks 1 and 2 are posted; week 3 stamped; week 4 open with its end before its start.
    for (int numero = 1; numero <= 5; ++numero) {
        // No week lasts 30 days, so a 30 found later means that the period was left alone.
        pon("PE_DIAS = 30", 1, numero);
    }
    pon("PE_TIMBRO = 2", 1, 3);
    // SQL reads both right-hand sides before it assigns, so the two dates change places without a
    // temporary value.
    pon("PE_FEC_FIN = PE_FEC_INI, PE_FEC_INI = PE_FEC_FIN", 1, 4);
    pon("PE_DIAS = 2", 3, 1);

    auto usuario = this->usuario();
    const AppserverTestReply refused = llama(*usuario, demoUsuario(), 1);
    EXPECT_TRUE(refused.error());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("derecho"))) << refused.message().toStdString();
    // Week 5 is open and would be recomputed, so its 30 shows that the refused call changed
    // nothing.
    EXPECT_EQ(dias(1, 5), 30);

    auto admin = this->admin();
    const AppserverTestReply reply = llama(*admin, demoAdmin(), 1);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(dias(1, 1), 30);
    EXPECT_EQ(dias(1, 2), 30);
    EXPECT_EQ(dias(1, 3), 30);
    // The days are counted with both ends: week 5 runs from its first day to six days later,
    // giving 6 + 1 = 7. Week 4, with its dates swapped, would give -6 + 1 = -5, and gets the
    // minimum of 1.
    EXPECT_EQ(dias(1, 4), 1);
    EXPECT_EQ(dias(1, 5), 7);
    EXPECT_EQ(dias(3, 1), 2);

    // An empty parameter list has neither year nor type, and the call must fail instead of falling
    // back on some default.
    const AppserverTestReply sinTipo = [&] {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoAdmin(), true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), VelaParams().varValues(), true);
        return admin->post(ServerModule::Nomina, "RecalculoDias", request);
    }();
    EXPECT_TRUE(sinTipo.error());
}

} // namespace cardo

namespace cardo {

// The ordinary period of a type that holds a date (GetPeriodoFecha of module "nomina"): the date
// bound as a date, special periods and those numbered from the limit of ordinary payrolls on left
// out, and the read refused without the right of the simulation.
TEST_F(PeriodosHandlersTest, theOrdinaryPeriodHoldingADateIsReadWithTheDateBound)
{
    const auto llama = [](AppserverModuleClient &client, const OleVariant &empresa, int tipo,
                          const QDate &fecha) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addInteger(QLatin1String("iTipo"), tipo);
        request.addText(QLatin1String("dFecha"), dateToJson(DateTime::fromQDate(fecha)));
        return client.post(ServerModule::Nomina, "GetPeriodoFecha", request);
    };
    // The first ten characters of the stored value are the date in ISO form, without any time part
    // behind it.
    const QDate inicio =
        QDate::fromString(enServidor(QStringLiteral("SELECT SUBSTR(PE_FEC_INI, 1, 10)"), 3), Qt::ISODate);
    ASSERT_TRUE(inicio.isValid());
    // A special period and one numbered at the limit, both of use 0 or 1, over days of no ordinary period.
    const QDate lejos(year() + 3, 6, 1);
    // Both periods cover the same seven days. Number 200 has use 0, so its number alone must keep
    // it out, while 201 has use 1. If either were let through, the query two days into that week
    // would return a row.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO PERIODO (PE_YEAR, PE_TIPO, PE_NUMERO, PE_FEC_INI, PE_FEC_FIN, PE_USO) "
                       "VALUES (?, 1, 201, ?, ?, 1), (?, 1, 200, ?, ?, 0)"),
        {year() + 3, lejos, lejos.addDays(6), year() + 3, lejos, lejos.addDays(6)});

    auto admin = this->admin();
    const struct
    {
        // Both ends belong to the period: week 3 holds its first day and the day six later, and
        // the seventh day after the start is already in week 4.
        QDate fecha;
        int numero; // 0: no row
    } casos[] = {{inicio, 3}, {inicio.addDays(6), 3}, {inicio.addDays(7), 4}, {lejos.addDays(2), 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        const AppserverTestReply reply = llama(*admin, demoAdmin(), 1, c.fecha);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet periodo;
        periodo.setData(jsonToOleVariant(reply.envelope.value(QStringLiteral("Result"))).toByteArray());
        // A date that no ordinary period holds gives an empty data set and not an error.
        ASSERT_EQ(periodo.recordCount(), c.numero > 0 ? 1 : 0);
        if (c.numero > 0) {
            EXPECT_EQ(periodo.field(QStringLiteral("PE_NUMERO")).asInteger(), c.numero);
            EXPECT_EQ(periodo.field(QStringLiteral("PE_YEAR")).asInteger(), year());
        }
    }
    auto usuario = this->usuario();
    const AppserverTestReply refused = llama(*usuario, demoUsuario(), 1, inicio);
    EXPECT_TRUE(refused.error());
    // Right 787 is given to the limited user's group, and the very next call of the same session
    // goes through, with no new login.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 787, 1);
    EXPECT_FALSE(llama(*usuario, demoUsuario(), 1, inicio).error());
}

} // namespace cardo
