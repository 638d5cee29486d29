/*
 * Drives the kardex and employee handlers through HTTP requests and then checks both the replies
 * and the rows left in the DEMO database. A test first hires employee 900 with contrata(), then
 * adds, edits or deletes movements. Writes go as the delta of a ClientDataSet, and the answer is
 * turned by rechazos() into a list of refused-row messages, where an empty list means saved.
 * Results are read back either by SQL, with registro(), filas() and kardex(), or by calling the
 * reading handlers. Requests run as the admin client unless a test passes the limited user's
 * client together with that user's company value.
 */
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/datos_nomina.h"
#include "foundation/field.h"

#include <QDate>

#include <utility>

namespace cardo {

// The kardex and the employee record's writes of the module "recursos", through HTTP, on an
// employee of its own hired by the test.
class KardexHandlersTest : public AppserverModuleTest
{
protected:
    // The employee the helpers use by default. The hires that must be refused for lack of rights
    // use 901 instead, so a count of 0 rows for 901 proves that nothing was written.
    static constexpr int kEmpleado = 900;

    // The base fixture is set up first because the admin client is asked from it afterwards.
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        c = admin();
    }

    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    QString registro(const char *campo, int empleado = kEmpleado)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, and only the
        // employee number is bound. The name must come from the test's own literals.
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(QLatin1String(campo)),
                   {empleado})
            .toString();
    }

    // Counts the employee's rows in a table that has a CB_CODIGO column. The tests use it to prove
    // that a refused save left no row behind, which the reply alone does not show.
    int filas(const QString &tabla, int empleado = kEmpleado)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = ?").arg(tabla),
                         {empleado})
            .toInt();
    }

    static QDate dia(int y, int m, int d) { return QDate(y, m, d); }

    // An invalid QDate goes as an empty text, which is how a request carries date 0. nuevaFila()
    // relies on this to ask for the structure without a row.
    static void ponFecha(RestRequest &request, const char *miembro, const QDate &d)
    {
        request.addText(QLatin1String(miembro), d.isValid() ? dateToJson(DateTime::fromQDate(d)) : QString());
    }

    // Posts to the Recursos module, as the given client or, when that is null, as the fixture's
    // admin client. A call to another module has to use post() directly, as the positions test
    // does.
    AppserverTestReply llama(const char *operacion, RestRequest &request,
                             AppserverModuleClient *cliente = nullptr)
    {
        return (cliente ? cliente : c.get())->post(ServerModule::Recursos, operacion, request);
    }

    // Starts a request with the Empresa member, to which the caller adds its own parameters. A
    // request sent with the limited user's client takes demoUsuario() here, so that client and
    // company value belong together.
    RestRequest pide(const OleVariant &empresa = demoAdmin())
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return request;
    }

    // Loads a data set from a reply whose result is itself a packet. It returns void because
    // ASSERT needs that, and a failed ASSERT leaves only this function, so the calling test
    // continues with the data set as it was.
    static void carga(ClientDataSet &data, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        data.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The refused rows of a reconcile answer: their messages, in order.
    static QStringList rechazos(const AppserverTestReply &reply)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The check
        // also separates the two kinds of failure: an error reply is the failure of the whole
        // call, while a refused row comes in a normal reply.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const PacketContent reconcile = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result")).toObject()).toByteArray());
        // The default of -1 keeps a missing ErrorCount from passing as 0 when there are no
        // messages. The count and the number of messages must agree.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1),
                  int(reconcile.messages.size()));
        return QStringList(reconcile.messages.begin(), reconcile.messages.end());
    }

    // An empty employee record as the client holds it: every column of the record.
    static void registroVacio(ClientDataSet &e)
    {
        // The columns are taken from the server's own definition of the record, so a column added
        // there appears in the tests' records without a change here.
        std::vector<FieldDef> fields;
        for (const TableColumn &col : KardexHandlers::empleadoDef().columns) {
            fields.push_back({col.name, col.type, col.size, col.required, col.readOnly});
        }
        e.setData(DataPacketWriter(std::move(fields), {0}).packet());
    }

    // The record of a new employee, 901, hired on 1 February 2025.
    static void altaNueva(ClientDataSet &e)
    {
        // Starts from the empty structure, so that the appended row has the full set of columns
        // although only a few get a value.
        registroVacio(e);
        e.append();
        e.field(QStringLiteral("CB_CODIGO")).setAsInteger(901);
        e.field(QStringLiteral("CB_APE_PAT")).setAsString(QStringLiteral("Ruiz"));
        e.field(QStringLiteral("CB_NOMBRES")).setAsString(QStringLiteral("Ana"));
        e.field(QStringLiteral("CB_ACTIVO")).setAsString(QStringLiteral("S"));
        e.field(QStringLiteral("CB_RECONTR")).setAsString(QStringLiteral("S"));
        e.field(QStringLiteral("CB_NOMINA")).setAsInteger(1);
        e.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::fromQDate(dia(2025, 2, 1)));
        // The row is posted here, before grabaEmpleado() takes the delta from the data set.
        e.post();
    }

    // Sends the pending changes of a record to one of the two operations that save it. What
    // OtrosDatos holds depends on the case: the parents' names for a hire, or date, comment and
    // note for a change that is to be recorded as a movement. By default it is an empty variant,
    // which means no date is given.
    AppserverTestReply grabaEmpleado(const ClientDataSet &e, const OleVariant &otros = OleVariant(),
                                     const QString &fijas = QString(),
                                     const char *operacion = "GrabaDatosEmpleado",
                                     AppserverModuleClient *cliente = nullptr,
                                     const OleVariant &empresa = demoAdmin())
    {
        RestRequest request = pide(empresa);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(e.delta()),
                         true);
        oleVariantToJson(request.addMember(QLatin1String("OtrosDatos")), otros, true);
        // Only GrabaDatosEmpleado is sent the list of fixed perceptions; GrabaCambiosMultiples
        // goes without that member. The QByteArray makes the comparison one of contents, since
        // comparing two const char pointers would compare addresses.
        if (QByteArray(operacion) == "GrabaDatosEmpleado") {
            request.addText(QLatin1String("sFijas"), fijas);
        }
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return llama(operacion, request, cliente);
    }

    // Hires the test's employee on the date, daily salary 500 in zone A, position OPE, shift MAT, with
    // a transport aid.
    void contrata(const QDate &ingreso, int numero = kEmpleado)
    {
        ClientDataSet e;
        registroVacio(e);
        e.append();
        e.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        e.field(QStringLiteral("CB_APE_PAT")).setAsString(QString::fromUtf8("Hernández"));
        e.field(QStringLiteral("CB_APE_MAT")).setAsString(QString::fromUtf8("Peña"));
        e.field(QStringLiteral("CB_NOMBRES")).setAsString(QString::fromUtf8("José Ángel"));
        e.field(QStringLiteral("CB_ACTIVO")).setAsString(QStringLiteral("S"));
        e.field(QStringLiteral("CB_RECONTR")).setAsString(QStringLiteral("S"));
        e.field(QStringLiteral("CB_NOMINA")).setAsInteger(1);
        e.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::fromQDate(ingreso));
        e.field(QStringLiteral("CB_SALARIO")).setAsFloat(500);
        e.field(QStringLiteral("CB_ZONA_GE")).setAsString(QStringLiteral("A"));
        e.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("OPE"));
        e.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("MAT"));
        e.field(QStringLiteral("CB_CLASIFI")).setAsString(QStringLiteral("D"));
        e.field(QStringLiteral("CB_CONTRAT")).setAsString(QStringLiteral("I"));
        e.post();
        // The hire form sends the parents' names.
        const OleVariant padres = varArrayOf({OleVariant(QString::fromUtf8("Pedro Hernández Ruiz")),
                                              OleVariant(QString::fromUtf8("María Peña Soto"))});
        // The hire must be saved with no refused row, so this method cannot be used for a hire
        // that is expected to fail. AYUTRA gives the hire its one KAR_FIJA row, which the test of
        // the failed save counts.
        EXPECT_EQ(rechazos(grabaEmpleado(e, padres, QStringLiteral("AYUTRA"))), QStringList());
    }

    // The edit row of a movement being added, as GetEditHisKardex gives its structure.
    void nuevaFila(ClientDataSet &k)
    {
        // Date 0 and an empty type match no movement, so the answer has the columns and no rows.
        // The caller then appends its own row to that structure.
        RestRequest request = pide();
        request.addInteger(QLatin1String("EmpleadoNumero"), kEmpleado);
        ponFecha(request, "dFecha", QDate());
        request.addText(QLatin1String("sTipo"), QString());
        carga(k, llama("GetEditHisKardex", request));
        EXPECT_EQ(k.recordCount(), 0);
    }

    // Loads one existing movement by employee, date and type, ready to be edited or deleted.
    // Exactly one row must come back, as those three values together pick out a movement.
    void fila(ClientDataSet &k, const QDate &fecha, const char *tipo)
    {
        RestRequest request = pide();
        request.addInteger(QLatin1String("EmpleadoNumero"), kEmpleado);
        ponFecha(request, "dFecha", fecha);
        request.addText(QLatin1String("sTipo"), QString::fromLatin1(tipo));
        carga(k, llama("GetEditHisKardex", request));
        ASSERT_EQ(k.recordCount(), 1);
    }

    // Sends the pending kardex changes as the delta and returns the raw reply, so that a test may
    // expect either an error of the whole call or messages by row. The same data set can be sent
    // again after a refusal, because its delta is not cleared here.
    AppserverTestReply grabaKardex(const ClientDataSet &k, const QString &fijas = QString(),
                                   const char *operacion = "GrabaHisKardex",
                                   AppserverModuleClient *cliente = nullptr,
                                   const OleVariant &empresa = demoAdmin())
    {
        RestRequest request = pide(empresa);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(k.delta()),
                         true);
        // The list of fixed perceptions goes only with GrabaHisKardex. GrabaBorrarKardex, used for
        // deletions, is sent without it.
        if (QByteArray(operacion) == "GrabaHisKardex") {
            request.addText(QLatin1String("sFijas"), fijas);
        }
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return llama(operacion, request, cliente);
    }

    // Adds one movement with the given fields (texts, or numbers for CB_SALARIO) and expects it saved.
    QStringList agrega(const QDate &fecha, const char *tipo,
                       std::initializer_list<std::pair<const char *, QString>> campos,
                       const QString &fijas = QString())
    {
        // Key fields are set first and the given fields after them, on a structure fetched from
        // the server. The fetch and the save both run as admin, so rights play no part in this
        // helper.
        ClientDataSet k;
        nuevaFila(k);
        k.append();
        k.field(QStringLiteral("CB_CODIGO")).setAsInteger(kEmpleado);
        k.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::fromQDate(fecha));
        k.field(QStringLiteral("CB_TIPO")).setAsString(QString::fromLatin1(tipo));
        for (const auto &[campo, valor] : campos) {
            Field &f = k.field(QString::fromLatin1(campo));
            // The field's type in the fetched structure decides the conversion of the text.
            // "612.5" becomes the number 612.5 for CB_SALARIO, and "2025-03-01" becomes a date for
            // CB_FEC_CON. Other fields take the text itself, as CB_NOMINA does with "2".
            if (f.dataType() == FieldType::Float) {
                f.setAsFloat(valor.toDouble());
            } else if (f.dataType() == FieldType::Date) {
                f.setAsDateTime(DateTime::fromQDate(QDate::fromString(valor, Qt::ISODate)));
            } else {
                f.setAsString(valor);
            }
        }
        k.post();
        return rechazos(grabaKardex(k, fijas));
    }

    // Deletes a movement the way a client does: the row is loaded first, so that the delta carries
    // the deleted row to the server. The list returned holds the reason when the server refuses
    // the deletion.
    QStringList borra(const QDate &fecha, const char *tipo)
    {
        ClientDataSet k;
        fila(k, fecha, tipo);
        k.deleteRecord();
        return rechazos(grabaKardex(k, QString(), "GrabaBorrarKardex"));
    }

    // The employee's record as the server holds it, every column.
    void leeRegistro(ClientDataSet &e)
    {
        // Reads straight from the database and not through a handler, so a test can start an edit
        // from the values in force after its earlier saves. An edit made on the result puts into
        // the delta a change against the stored record.
        TableRead read;
        read.equals = {{QStringLiteral("CB_CODIGO"), kEmpleado}};
        e.setData(DataSetOperations::readTable(demo(), KardexHandlers::empleadoDef(), read));
        ASSERT_EQ(e.recordCount(), 1);
    }

    // Reads one column of one movement as text. When the movement does not exist the result
    // compares equal to QString(), which the last test uses to prove a deletion.
    QString kardex(const QDate &fecha, const char *tipo, const char *campo)
    {
        return sqlScalar(demo(),
                         QStringLiteral(
                             "SELECT %1 FROM KARDEX WHERE CB_CODIGO = ? AND CB_FECHA = ? AND CB_TIPO = ?")
                             .arg(QLatin1String(campo)),
                         {kEmpleado, fecha, QString::fromLatin1(tipo)})
            .toString();
    }

    // The admin client, made in SetUp() and used by llama() when a call names no other. The loop
    // over the movement kinds has a variable of the same name, which hides this one in the loop's
    // body but not inside the helpers called from there.
    std::unique_ptr<AppserverModuleClient> c;
};

// The record follows the latest movement of each kind: a later row sets it, an earlier one does
// not, and deleting the later row brings back the earlier value.
TEST_F(KardexHandlersTest, recordFollowsTheLatestMovementOfEachKind)
{
    contrata(dia(2024, 1, 8));
    // The hire itself writes one movement, of type ALTA, so the later counts of kardex rows start
    // from 1 and not from 0.
    EXPECT_EQ(filas(QStringLiteral("KARDEX")), 1);
    EXPECT_EQ(registro("CB_SALARIO").toDouble(), 500.0);
    EXPECT_EQ(registro("CB_SAL_INT").toDouble(), 524.65); // 500 × 1.0493
    // With no salary change yet, the date of the salary is the date of the hire.
    EXPECT_EQ(registro("CB_FEC_SAL"), QStringLiteral("2024-01-08"));

    // One row for each movement kind, with the record's column that it moves and two different
    // values. The values are texts because registro() returns text. Each must be written in the
    // form that the database gives back, since "612.5" is compared as it stands.
    const struct
    {
        const char *tipo;
        const char *campo;
        const char *temprano;
        const char *tardio;
    } cases[] = {
        {"CAMBIO", "CB_SALARIO", "550", "612.5"}, {"PUESTO", "CB_PUESTO", "ALM", "SUP"},
        {"TURNO", "CB_TURNO", "MIX", "VES"},      {"AREA", "CB_NIVEL1", "SUR", "NOR"},
        {"RENOVA", "CB_CONTRAT", "D", "P"},       {"PRESTA", "CB_TABLASS", "1", "2"},
        {"PLAZA", "CB_PLAZA", "4", "7"},          {"TIPNOM", "CB_NOMINA", "2", "3"},
    };
    // For PUESTO the record goes from OPE to SUP with the June row, stays at SUP when the March
    // row is added, falls back to ALM when the June row is deleted, and returns to OPE when the
    // March row goes too. Each pass leaves the kardex with only the hire, so the kinds do not
    // disturb one another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tipo);
        // Taken from the record and not written in the table, because the hire gives no value for
        // some of these columns, such as CB_NIVEL1 and CB_PLAZA.
        const QString antes = registro(c.campo);
        // The later row sets the record; an earlier one added after it changes nothing.
        ASSERT_EQ(agrega(dia(2025, 6, 1), c.tipo, {{c.campo, QString::fromLatin1(c.tardio)}}), QStringList());
        EXPECT_EQ(registro(c.campo), QString::fromLatin1(c.tardio));
        // The order matters here: the earlier date is saved last. A server that simply copied the
        // last saved row to the record would fail on the next check.
        ASSERT_EQ(agrega(dia(2025, 3, 1), c.tipo, {{c.campo, QString::fromLatin1(c.temprano)}}),
                  QStringList());
        EXPECT_EQ(registro(c.campo), QString::fromLatin1(c.tardio));
        // Deleting the later row brings back the earlier one, and then the hire's value.
        ASSERT_EQ(borra(dia(2025, 6, 1), c.tipo), QStringList());
        EXPECT_EQ(registro(c.campo), QString::fromLatin1(c.temprano));
        ASSERT_EQ(borra(dia(2025, 3, 1), c.tipo), QStringList());
        EXPECT_EQ(registro(c.campo), antes);
    }
    // A modified row moves the record with it.
    ASSERT_EQ(agrega(dia(2025, 4, 1), "TURNO", {{"CB_TURNO", QStringLiteral("VES")}}), QStringList());
    {
        // The row is fetched again, because an edit has to start from the stored movement. The key
        // stays the same and only the shift changes, from VES to MIX.
        ClientDataSet k;
        fila(k, dia(2025, 4, 1), "TURNO");
        k.edit();
        k.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("MIX"));
        k.post();
        ASSERT_EQ(rechazos(grabaKardex(k)), QStringList());
    }
    EXPECT_EQ(registro("CB_TURNO"), QStringLiteral("MIX"));
    // A salary change moves the date of the salary and the integrated salary with it.
    ASSERT_EQ(agrega(dia(2025, 2, 1), "CAMBIO",
                     {{"CB_SALARIO", QStringLiteral("600")}, {"CB_ZONA_GE", QStringLiteral("A")}}),
              QStringList());
    // The movement of 1 February takes effect although a TURNO row of 1 April is already there, as
    // each kind of movement is followed on its own.
    EXPECT_EQ(registro("CB_FEC_SAL"), QStringLiteral("2025-02-01"));
    // 600 × 1.0493 = 629.58, with the same factor as for the hire's salary.
    EXPECT_EQ(registro("CB_SAL_INT").toDouble(), 629.58);
    // A contract renewal gives the expiry from the contract type's length.
    sqlExec(demo(), QStringLiteral("UPDATE CONTRATO SET TB_DIAS = 30 WHERE TB_CODIGO = 'P'"));
    ASSERT_EQ(agrega(dia(2025, 3, 1), "RENOVA",
                     {{"CB_CONTRAT", QStringLiteral("P")}, {"CB_FEC_CON", QStringLiteral("2025-03-01")}}),
              QStringList());
    // The first day counts as one of the 30: 1 March plus 29 days is 30 March. Adding the full 30
    // days would give 31 March.
    EXPECT_EQ(registro("CB_FEC_COV"), QStringLiteral("2025-03-30"));
}

// A termination makes the employee inactive with its date, reason and rehire flag; a rehire after
// it makes the employee active again, and its deletion restores the termination.
TEST_F(KardexHandlersTest, terminationAndRehireKeepTheRecordsStatus)
{
    // Three movements follow one another in this test: hire on 2 May 2023, termination on 30 April
    // 2024 and rehire on 6 January 2025. They can be deleted only from the latest backwards, down
    // to the first hire, which stays.
    contrata(dia(2023, 5, 2));
    ASSERT_EQ(agrega(dia(2024, 4, 30), "BAJA",
                     {{"CB_MOT_BAJ", QStringLiteral("REN")}, {"CB_RECONTR", QStringLiteral("N")}}),
              QStringList());
    EXPECT_EQ(registro("CB_ACTIVO"), QStringLiteral("N"));
    EXPECT_EQ(registro("CB_FEC_BAJ"), QStringLiteral("2024-04-30"));
    EXPECT_EQ(registro("CB_MOT_BAJ"), QStringLiteral("REN"));
    EXPECT_EQ(registro("CB_RECONTR"), QStringLiteral("N"));

    // A rehire is again an ALTA row, here with CB_REINGRE set to "S" and its own hire date, salary
    // and position. The status goes back to "S" and the hire date moves to 2025-01-06.
    ASSERT_EQ(agrega(dia(2025, 1, 6), "ALTA",
                     {{"CB_SALARIO", QStringLiteral("550")},
                      {"CB_FEC_ING", QStringLiteral("2025-01-06")},
                      {"CB_REINGRE", QStringLiteral("S")},
                      {"CB_PUESTO", QStringLiteral("ALM")}}),
              QStringList());
    EXPECT_EQ(registro("CB_ACTIVO"), QStringLiteral("S"));
    EXPECT_EQ(registro("CB_FEC_ING"), QStringLiteral("2025-01-06"));
    EXPECT_EQ(registro("CB_FEC_BAJ"), QStringLiteral("2024-04-30")); // the last termination stays known
    EXPECT_EQ(registro("CB_PUESTO"), QStringLiteral("ALM"));

    // The first hire and the termination before the rehire cannot be deleted.
    EXPECT_EQ(
        borra(dia(2023, 5, 2), "ALTA"),
        QStringList{QStringLiteral("No se Puede Borrar Registro de Alta por que existe una Baja Posterior")});
    // The termination lies before the rehire that is now in force, so it is refused with a message
    // of its own. Both refusals leave the rows in place for the deletions that follow.
    EXPECT_EQ(borra(dia(2024, 4, 30), "BAJA"),
              QStringList{QStringLiteral("Fecha de Baja es Anterior a Reingreso del Empleado")});

    // With the rehire gone, the termination is the latest of the two kinds again, so the employee
    // is inactive. The hire date and the position OPE come back from the first hire.
    ASSERT_EQ(borra(dia(2025, 1, 6), "ALTA"), QStringList());
    EXPECT_EQ(registro("CB_ACTIVO"), QStringLiteral("N"));
    EXPECT_EQ(registro("CB_FEC_ING"), QStringLiteral("2023-05-02"));
    EXPECT_EQ(registro("CB_PUESTO"), QStringLiteral("OPE"));

    // The same deletion that was refused above is now accepted, since no rehire follows the
    // termination any more. The employee becomes active and the termination date is emptied.
    ASSERT_EQ(borra(dia(2024, 4, 30), "BAJA"), QStringList());
    EXPECT_EQ(registro("CB_ACTIVO"), QStringLiteral("S"));
    EXPECT_EQ(registro("CB_FEC_BAJ"), QString());
    // The first hire is still refused, but with another message than before: there is no later
    // termination now, and the row is the employee's only hire.
    EXPECT_EQ(borra(dia(2023, 5, 2), "ALTA"),
              QStringList{QStringLiteral("No se Puede Borrar Registro de Alta del Empleado")});
}

// A hire of a number that exists is refused on its row with the words of a primary-key violation
// (which the session's reconcile recognises), and writes no kardex row.
TEST_F(KardexHandlersTest, duplicateEmployeeNumberIsRefusedOnItsRow)
{
    contrata(dia(2024, 2, 1));
    ClientDataSet e;
    // The record is built here and not with contrata(), because that method expects its save to
    // succeed.
    registroVacio(e);
    e.append();
    e.field(QStringLiteral("CB_CODIGO")).setAsInteger(kEmpleado);
    e.field(QStringLiteral("CB_APE_PAT")).setAsString(QStringLiteral("Otro"));
    e.field(QStringLiteral("CB_NOMBRES")).setAsString(QStringLiteral("Empleado"));
    e.field(QStringLiteral("CB_ACTIVO")).setAsString(QStringLiteral("S"));
    e.field(QStringLiteral("CB_RECONTR")).setAsString(QStringLiteral("S"));
    e.field(QStringLiteral("CB_NOMINA")).setAsInteger(1);
    e.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(DateTime::fromQDate(dia(2025, 2, 1)));
    e.post();
    // The reply is a normal one with a message for the row, not an error of the call; rechazos()
    // checks that as well.
    const QStringList mensajes = rechazos(grabaEmpleado(e));
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].contains(QStringLiteral("Violation of PRIMARY KEY")))
        << mensajes[0].toStdString();
    // The one row is that of the first hire, and the surname below shows that the first record was
    // not overwritten either.
    EXPECT_EQ(filas(QStringLiteral("KARDEX")), 1);
    EXPECT_EQ(registro("CB_APE_PAT"), QString::fromUtf8("Hernández"));
}

// A save that fails after its first statement leaves nothing written: the kardex row whose fixed
// perception does not exist is not kept, nor is the record changed.
TEST_F(KardexHandlersTest, failedSaveLeavesNothingWritten)
{
    contrata(dia(2024, 2, 1));
    // The steps of agrega() are written out in a lambda because agrega() expects a reply without
    // error, while here the reply itself is what is checked.
    const AppserverTestReply fallo = [&] {
        ClientDataSet k;
        nuevaFila(k);
        k.append();
        k.field(QStringLiteral("CB_CODIGO")).setAsInteger(kEmpleado);
        k.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::fromQDate(dia(2025, 1, 1)));
        k.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("CAMBIO"));
        k.field(QStringLiteral("CB_SALARIO")).setAsFloat(700);
        k.post();
        // AYUTRA is a perception that the hire already used and NOEXIS is one that does not exist,
        // so the list as a whole has to fail and not just be saved in part.
        return grabaKardex(k, QStringLiteral("AYUTRA,NOEXIS"));
    }();
    // Here the whole call fails, unlike the duplicate hire, which is refused on its row. The
    // message names the code that was not found.
    EXPECT_TRUE(fallo.error());
    EXPECT_TRUE(fallo.message().contains(QStringLiteral("NOEXIS"))) << fallo.message().toStdString();
    EXPECT_EQ(filas(QStringLiteral("KARDEX")), 1);
    EXPECT_EQ(filas(QStringLiteral("KAR_FIJA")), 1); // the hire's
    EXPECT_EQ(registro("CB_SALARIO").toDouble(), 500.0);

    // The same movement with known perceptions keeps them, the rate one on the row's salary.
    ASSERT_EQ(agrega(dia(2025, 1, 1), "CAMBIO", {{"CB_SALARIO", QStringLiteral("700")}},
                     QStringLiteral("AYUTRA, DESPEN")),
              QStringList());
    RestRequest request = pide();
    request.addInteger(QLatin1String("Empleado"), kEmpleado);
    ponFecha(request, "Fecha", dia(2025, 1, 1));
    ClientDataSet fijas;
    carga(fijas, llama("GetEditKarFijas", request));
    // The list was sent as "AYUTRA, DESPEN", so a blank after the comma must not become part of
    // the second code.
    ASSERT_EQ(fijas.recordCount(), 2);
    fijas.first();
    EXPECT_EQ(fijas.field(QStringLiteral("KF_CODIGO")).asString(), QStringLiteral("AYUTRA"));
    EXPECT_EQ(fijas.field(QStringLiteral("KF_MONTO")).asFloat(), 350.0);
    fijas.next();
    // 70 is a tenth of the 700 on this movement. A value of 50 would mean that the amount had been
    // worked out on the hire's salary of 500.
    EXPECT_EQ(fijas.field(QStringLiteral("KF_MONTO")).asFloat(), 70.0);
    EXPECT_EQ(fijas.field(QStringLiteral("KF_GRAVADO")).asFloat(), 0.0);
}

// For date 0 the edit row comes as an empty packet with every column of the kardex row; the
// history lists the employee's rows with the system flag of their type.
TEST_F(KardexHandlersTest, emptyStructureForDateZeroAndHistoryWithSystemFlag)
{
    contrata(dia(2024, 2, 1));
    ClientDataSet vacio;
    nuevaFila(vacio);
    // EXPECT lets the loop go on, so that one run names all the missing columns.
    for (const TableColumn &col : KardexHandlers::catalogo().table(QStringLiteral("KARDEX")).columns) {
        EXPECT_NE(vacio.findField(col.name), nullptr) << col.name.toStdString();
    }
    // The flag belongs to the history's answer and is not a column of the edit row. If it came
    // here it could return to the server within a delta.
    EXPECT_EQ(vacio.findField(QStringLiteral("TB_SISTEMA")), nullptr);

    // The type is inserted without a system flag, so that the history must report "N" for it at
    // the end of the test.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO TKARDEX (TB_CODIGO, TB_ELEMENT) VALUES ('CURSO', 'Curso externo')"));
    ASSERT_EQ(agrega(dia(2024, 6, 3), "CURSO", {{"CB_COMENTA", QStringLiteral("Curso de montacargas")}}),
              QStringList());
    RestRequest request = pide();
    request.addInteger(QLatin1String("EmpleadoNumero"), kEmpleado);
    ClientDataSet historia;
    carga(historia, llama("GetHisKardex", request));
    // The hire of 1 February and the course of 3 June, read in that order: the checks below depend
    // on the earlier row coming first.
    ASSERT_EQ(historia.recordCount(), 2);
    historia.first();
    EXPECT_EQ(historia.field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("ALTA"));
    EXPECT_EQ(historia.field(QStringLiteral("TB_SISTEMA")).asString(), QStringLiteral("S"));
    // The hire was saved through the admin client, and its movement carries that user's number.
    EXPECT_EQ(historia.field(QStringLiteral("US_CODIGO")).asInteger(), 1);
    historia.next();
    EXPECT_EQ(historia.field(QStringLiteral("TB_SISTEMA")).asString(), QStringLiteral("N"));
}

// Status, classification and salary on a date come from the rows in force on that date.
TEST_F(KardexHandlersTest, statusClassificationAndSalaryOnADate)
{
    // The timeline that the expected values below are read from: 500 in zone A from 1 February
    // 2024, 800 in zone B from 1 January 2025, position SUP with classification B from 1 March
    // 2025, and the termination on 15 September 2025.
    contrata(dia(2024, 2, 1));
    ASSERT_EQ(agrega(dia(2025, 1, 1), "CAMBIO",
                     {{"CB_SALARIO", QStringLiteral("800")}, {"CB_ZONA_GE", QStringLiteral("B")}}),
              QStringList());
    ASSERT_EQ(agrega(dia(2025, 3, 1), "PUESTO",
                     {{"CB_PUESTO", QStringLiteral("SUP")}, {"CB_CLASIFI", QStringLiteral("B")}}),
              QStringList());
    ASSERT_EQ(agrega(dia(2025, 9, 15), "BAJA", {{"CB_MOT_BAJ", QStringLiteral("REN")}}), QStringList());

    // Dates on both sides of the two limits: 0 on the day before the hire, 1 from the day of the
    // hire, still 1 on the day before the termination and 9 on the day of the termination itself.
    const struct
    {
        QDate fecha;
        int status;
    } estados[] = {{dia(2024, 1, 31), 0}, {dia(2024, 2, 1), 1}, {dia(2025, 9, 14), 1}, {dia(2025, 9, 15), 9}};
    for (const auto &e : estados) {
        SCOPED_TRACE(e.fecha.toString(Qt::ISODate).toStdString());
        RestRequest request = pide();
        request.addInteger(QLatin1String("Empleado"), kEmpleado);
        ponFecha(request, "Fecha", e.fecha);
        const AppserverTestReply reply = llama("GetStatus", request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        // The default of -1 keeps a missing result from passing as status 0.
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toInt(-1), e.status);
    }

    // The terminations on a date, the date compared as a date; refused without the kardex's right.
    const auto bajas = [&](const QDate &fecha, AppserverModuleClient *cliente, const OleVariant &empresa) {
        RestRequest request = pide(empresa);
        request.addInteger(QLatin1String("Empleado"), kEmpleado);
        ponFecha(request, "Fecha", fecha);
        return llama("GetBajasEnFecha", request, cliente);
    };
    // The count is for that one day and not up to it: the day before the termination gives 0. The
    // day of the position change also gives 0, so other kinds of movement are not counted.
    for (const auto &[fecha, cuantas] :
         {std::pair{dia(2025, 9, 15), 1}, std::pair{dia(2025, 9, 14), 0}, std::pair{dia(2025, 3, 1), 0}}) {
        const AppserverTestReply reply = bajas(fecha, nullptr, demoAdmin());
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")).toInt(-1), cuantas);
    }
    {
        // The user's client is obtained before the right is taken away, so the refusal shows that
        // the right is looked up when the call is made. The rest of the test runs as admin and is
        // not affected.
        auto u = usuario();
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), KardexHandlers::kDerechoKardex, 0);
        EXPECT_TRUE(bajas(dia(2025, 9, 15), u.get(), demoUsuario()).error());
    }

    const auto clasificacion = [&](const QDate &fecha) {
        RestRequest request = pide();
        request.addInteger(QLatin1String("Empleado"), kEmpleado);
        ponFecha(request, "Fecha", fecha);
        const AppserverTestReply reply = llama("GetDatosClasificacion", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return cargaDatosClasificacion(jsonToOleVariant(reply.result()));
    };
    // On 1 February 2025 the salary change of January is in force but the position change of March
    // is not, so zone B and 800 go together with the hire's position OPE.
    const DatosClasificacion enero = clasificacion(dia(2025, 2, 1));
    EXPECT_EQ(enero.puesto, QStringLiteral("OPE"));
    EXPECT_EQ(enero.zonaGeografica, QStringLiteral("B"));
    EXPECT_EQ(enero.salario, Currency::fromDouble(800));
    // On 1 April the position and classification come from the March row, while the shift and the
    // payroll, which no later movement touched, still come from the hire.
    const DatosClasificacion abril = clasificacion(dia(2025, 4, 1));
    EXPECT_EQ(abril.puesto, QStringLiteral("SUP"));
    EXPECT_EQ(abril.clasificacion, QStringLiteral("B"));
    EXPECT_EQ(abril.turno, QStringLiteral("MAT"));
    EXPECT_EQ(abril.nomina, 1);

    // Asks for a period of 15 days that ends on the given date, both ends included: 31 December
    // 2024 gives 17 to 31 December.
    const auto salario = [&](const QDate &fecha) {
        RestRequest request = pide();
        request.addInteger(QLatin1String("Empleado"), kEmpleado);
        ponFecha(request, "FechaInicial", fecha.addDays(-14));
        ponFecha(request, "FechaFinal", fecha);
        const AppserverTestReply reply = llama("GetDatosSalario", request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        return cargaDatosSalario(jsonToOleVariant(reply.result()));
    };
    const DatosSalario antes = salario(dia(2024, 12, 31));
    EXPECT_EQ(antes.diario, Currency::fromDouble(500));
    EXPECT_EQ(antes.integrado, Currency::fromDouble(524.65));
    EXPECT_EQ(antes.salarioMinimoLey, Currency::fromDouble(374.89)); // zone A, 2024
    // This period runs from 19 December 2024 to 2 January 2025, so the salary change falls inside
    // it. The expected 800 and the minimum of zone B for 2025 show that the last day decides, not
    // the first.
    const DatosSalario despues = salario(dia(2025, 1, 2));
    EXPECT_EQ(despues.diario, Currency::fromDouble(800));
    EXPECT_EQ(despues.salarioMinimoLey, Currency::fromDouble(278.80)); // zone B, 2025
}

// Each handler checks its right against the session's group: the limited demo group may read the
// kardex but not write it, nor hire, nor change the record.
TEST_F(KardexHandlersTest, rightsRefusedPerHandler)
{
    contrata(dia(2024, 2, 1));
    auto u = usuario();
    const OleVariant empresa = demoUsuario();
    RestRequest lee = pide(empresa);
    lee.addInteger(QLatin1String("EmpleadoNumero"), kEmpleado);
    EXPECT_FALSE(llama("GetHisKardex", lee, u.get()).error());

    ClientDataSet k;
    // The structure is fetched as admin, so a refusal below can come only from the save made with
    // the limited client. The same row is then sent three times, each time with more rights.
    nuevaFila(k);
    k.append();
    k.field(QStringLiteral("CB_CODIGO")).setAsInteger(kEmpleado);
    k.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::fromQDate(dia(2025, 1, 1)));
    k.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("TURNO"));
    k.post();
    const QString grupo = QStringLiteral("DEMO");
    // Without the add bit of the history; with it but without the system-type bit.
    EXPECT_TRUE(grabaKardex(k, QString(), "GrabaHisKardex", u.get(), empresa).error());
    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoKardex, DerechoConsulta | DerechoAlta);
    // The movement is of type TURNO, one of the system's types, so the right to add alone is not
    // enough. The message has to name the system types, which tells this refusal from the previous
    // one.
    const AppserverTestReply sinSistema = grabaKardex(k, QString(), "GrabaHisKardex", u.get(), empresa);
    EXPECT_TRUE(sinSistema.error());
    EXPECT_TRUE(sinSistema.message().contains(QStringLiteral("del sistema")))
        << sinSistema.message().toStdString();
    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoKardex,
                                   DerechoConsulta | DerechoAlta | KardexHandlers::kMovimientoSistema);
    EXPECT_EQ(rechazos(grabaKardex(k, QString(), "GrabaHisKardex", u.get(), empresa)), QStringList());
    // The hire and the one accepted movement. The two refused attempts wrote no row.
    EXPECT_EQ(filas(QStringLiteral("KARDEX")), 2);

    // A termination needs the termination right, a hire the hire right.
    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoBaja, 0);
    // The group still has the add and system-type bits from above, so the refusal must come from
    // the termination right alone.
    ClientDataSet baja;
    nuevaFila(baja);
    baja.append();
    baja.field(QStringLiteral("CB_CODIGO")).setAsInteger(kEmpleado);
    baja.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::fromQDate(dia(2025, 5, 1)));
    baja.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("BAJA"));
    baja.post();
    const AppserverTestReply sinBaja = grabaKardex(baja, QString(), "GrabaHisKardex", u.get(), empresa);
    EXPECT_EQ(sinBaja.message(), QStringLiteral("Usuario no Posee Derechos para dar de Baja Empleados"));
    // The refused termination must not have touched the record, as a saved one would set this to
    // "N".
    EXPECT_EQ(registro("CB_ACTIVO"), QStringLiteral("S"));

    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoAlta, 0);
    ClientDataSet e;
    altaNueva(e);
    const AppserverTestReply sinAlta =
        grabaEmpleado(e, OleVariant(), QString(), "GrabaDatosEmpleado", u.get(), empresa);
    EXPECT_EQ(sinAlta.message(), QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados"));
    EXPECT_EQ(filas(QStringLiteral("EMPLEADO"), 901), 0);
    // The last employee number is asked for with the hire right still at 0, and is refused for the
    // same reason as the hire.
    RestRequest ultimo = pide(empresa);
    EXPECT_TRUE(llama("GetLastNumeroEmpleado", ultimo, u.get()).error());

    // A change of the record needs the modify bit of one of its pages.
    ClientDataSet cambio;
    // The record is read directly from the database, so the limited user's rights matter only for
    // the save.
    TableRead read;
    read.equals = {{QStringLiteral("CB_CODIGO"), kEmpleado}};
    cambio.setData(DataSetOperations::readTable(demo(), KardexHandlers::empleadoDef(), read));
    cambio.edit();
    cambio.field(QStringLiteral("CB_TEL")).setAsString(QStringLiteral("81 8355 1200"));
    cambio.post();
    const AppserverTestReply sinPagina =
        grabaEmpleado(cambio, OleVariant(), QString(), "GrabaDatosEmpleado", u.get(), empresa);
    EXPECT_TRUE(sinPagina.message().contains(QStringLiteral("modificar los datos del empleado")))
        << sinPagina.message().toStdString();
    // The modify bit on right 7 is enough, and the same delta that was refused is now saved.
    // Nothing else changes between the two calls.
    server->rights().asignaDerecho(2, grupo, 7, DerechoConsulta | DerechoModifica);
    EXPECT_EQ(
        rechazos(grabaEmpleado(cambio, OleVariant(), QString(), "GrabaDatosEmpleado", u.get(), empresa)),
        QStringList());
    EXPECT_EQ(registro("CB_TEL"), QStringLiteral("81 8355 1200"));
}

// The demo's rights follow what each right's bits mean in the rights catalogue: the group of
// consult and print consults and prints the elements and branches whose bit 0 consults, and
// holds nothing of an action whose bit 0 does something: right 29 "Alta" keeps "Agregar" in bit
// 0 and right 30 "Baja" is ticked as a whole. So its user cannot hire.
TEST_F(KardexHandlersTest, theDemoGroupsHoldTheBitsEachRightGivesThem)
{
    const int consulta = DerechoConsulta | DerechoImprime;
    // Ranges of right numbers, both ends included, with the bits that each number in the range
    // must have. Together they cover 1 to 40 without a gap; a new range has to keep that, or the
    // loop would skip numbers silently.
    const struct
    {
        int desde;
        int hasta;
        int bits;
        const char *que;
    } catalogo[] = {
        {1, 2, consulta, "the branches Empleados, Datos"},
        {3, 6, consulta, "Identificación to Percepciones"},
        {7, 9, consulta, "the branches Otros, Adicionales, Currículum"},
        {10, 15, consulta, "Personales to Puestos Anteriores"},
        {16, 16, consulta, "the branch Expediente"},
        {17, 22, consulta, "Kardex to Pagos IMSS"},
        {23, 23, consulta, "the branch Nómina"},
        {24, 27, consulta, "Ahorros to Historial"},
        {28, 28, consulta, "the heading Registro"},
        {29, 29, 0, "Alta: bit 0 hires"},
        {30, 30, 0, "Baja: bit 0 terminates"},
        {31, 40, 0, "beyond the demo's rights"},
    };
    const QString empresa = QStringLiteral("DEMO");
    for (const auto &fila : catalogo) {
        for (int numero = fila.desde; numero <= fila.hasta; ++numero) {
            SCOPED_TRACE(std::string(fila.que) + ", right " + std::to_string(numero));
            // The whole value is compared, so a bit too many fails as well as a bit too few.
            EXPECT_EQ(server->rights().derecho(DemoCompany::kGrupoUsuarios, empresa, numero), fila.bits);
            // The rule that gives the demo its bits is compared with the table only for the
            // numbers that the demo assigns. Higher numbers are covered by the check of the stored
            // right above.
            if (numero <= DemoCompany::kDerechosUsuario) {
                EXPECT_EQ(DemoCompany::bitsConsultaImpresion(numero), fila.bits);
            }
            // The administrators hold the full set of bits on every number of the table, including
            // those where the user group has 0.
            EXPECT_TRUE(server->rights().tieneDerecho(RightsTable::kGrupoAdministradores, empresa, numero,
                                                      RightsTable::kTodosLosBits));
        }
    }

    // No right is assigned in this test, so the refusal comes from the rights that the demo itself
    // sets up. The test of the refusals by handler sets the hire right to 0 first and could not
    // show this.
    auto u = usuario();
    ClientDataSet e;
    altaNueva(e);
    const AppserverTestReply alta =
        grabaEmpleado(e, OleVariant(), QString(), "GrabaDatosEmpleado", u.get(), demoUsuario());
    EXPECT_EQ(alta.message(), QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados"));
    EXPECT_EQ(filas(QStringLiteral("EMPLEADO"), 901), 0);
}

// Multiple changes write one MULTIP row from the record as saved, with the date, comment and note
// of OtrosDatos; a record saved with a date records the movement of the kind that changed; without
// a date the record changes alone.
TEST_F(KardexHandlersTest, recordChangesRecordTheirMovement)
{
    contrata(dia(2024, 2, 1));
    // The positions in the array carry the meaning: date of the movement, comment, note. The
    // checks below look for the second in CB_COMENTA and the third in CB_NOTA.
    const OleVariant otros = varArrayOf({OleVariant(DateTime::fromQDate(dia(2025, 3, 1))),
                                         OleVariant(QString::fromUtf8("Reorganización de línea")),
                                         OleVariant(QStringLiteral("Autorizó gerencia"))});
    {
        ClientDataSet e;
        leeRegistro(e);
        e.edit();
        e.field(QStringLiteral("CB_SALARIO")).setAsFloat(650);
        e.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("VES"));
        e.post();
        // Without the date nothing is written.
        const AppserverTestReply sinFecha =
            grabaEmpleado(e, OleVariant(), QString(), "GrabaCambiosMultiples");
        EXPECT_TRUE(sinFecha.error());
        EXPECT_EQ(registro("CB_TURNO"), QStringLiteral("MAT"));
        // The same pending changes are sent again, now with the date. They can still be saved
        // because the first attempt changed nothing in the record.
        ASSERT_EQ(rechazos(grabaEmpleado(e, otros, QString(), "GrabaCambiosMultiples")), QStringList());
    }
    // Salary and shift were changed in one save and stand on the same MULTIP row, not on one
    // CAMBIO and one TURNO row.
    EXPECT_EQ(kardex(dia(2025, 3, 1), "MULTIP", "CB_SALARIO").toDouble(), 650.0);
    EXPECT_EQ(kardex(dia(2025, 3, 1), "MULTIP", "CB_TURNO"), QStringLiteral("VES"));
    EXPECT_EQ(kardex(dia(2025, 3, 1), "MULTIP", "CB_COMENTA"), QString::fromUtf8("Reorganización de línea"));
    EXPECT_EQ(kardex(dia(2025, 3, 1), "MULTIP", "CB_NOTA"), QStringLiteral("Autorizó gerencia"));
    EXPECT_EQ(registro("CB_TURNO"), QStringLiteral("VES"));
    // The salary was among the changes, so its date becomes the date of the movement.
    EXPECT_EQ(registro("CB_FEC_SAL"), QStringLiteral("2025-03-01"));

    const OleVariant puesto = varArrayOf({OleVariant(DateTime::fromQDate(dia(2025, 5, 1))),
                                          OleVariant(QStringLiteral("Promoción")), OleVariant(QString())});
    {
        ClientDataSet e;
        // The record is read again after the previous save, so that the position is the only
        // difference and decides the type of the movement.
        leeRegistro(e);
        e.edit();
        e.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("SUP"));
        e.post();
        // Saved as ordinary record data, the change with a date becomes a PUESTO movement of 1 May
        // 2025.
        ASSERT_EQ(rechazos(grabaEmpleado(e, puesto)), QStringList());
    }
    EXPECT_EQ(kardex(dia(2025, 5, 1), "PUESTO", "CB_PUESTO"), QStringLiteral("SUP"));
    EXPECT_EQ(registro("CB_PUESTO"), QStringLiteral("SUP"));
    {
        ClientDataSet e;
        leeRegistro(e);
        e.edit();
        e.field(QStringLiteral("CB_TEL")).setAsString(QStringLiteral("55 5123 4567"));
        e.post();
        // OtrosDatos stays empty, so there is no date and the telephone is saved without a
        // movement.
        ASSERT_EQ(rechazos(grabaEmpleado(e)), QStringList());
    }
    EXPECT_EQ(registro("CB_TEL"), QStringLiteral("55 5123 4567"));
    // The hire, the MULTIP row and the PUESTO row. A fourth row would mean that the telephone
    // change had also been recorded.
    EXPECT_EQ(filas(QStringLiteral("KARDEX")), 3);
}

// The positions catalogue is read with the flag that makes a position create a supervisor user.
TEST_F(KardexHandlersTest, positionsAreReadWithTheirSupervisorFlag)
{
    // The flag is set directly in the table for one position, so that the answer must tell SUP
    // from OPE.
    sqlExec(demo(), QStringLiteral("UPDATE PUESTO SET PU_CREASUP = 'S' WHERE PU_CODIGO = 'SUP'"));
    RestRequest request = pide();
    // Posted through the client itself, because llama() sends to the Recursos module and this
    // operation belongs to Catalogos.
    const AppserverTestReply reply = c->post(ServerModule::Catalogos, "GetPuestos", request);
    ClientDataSet puestos;
    carga(puestos, reply);
    // ASSERT is needed here: if the position were not found, the next line would read the flag of
    // another row.
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("SUP"))));
    EXPECT_EQ(puestos.field(QStringLiteral("PU_CREASUP")).asString(), QStringLiteral("S"));
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE"))));
    EXPECT_EQ(puestos.field(QStringLiteral("PU_CREASUP")).asString(), QStringLiteral("N"));
}

// Changing or deleting a salary change needs the salary right (268, 1) on the server too, even
// with every kardex bit; a movement of another system type does not.
TEST_F(KardexHandlersTest, salaryChangesNeedTheSalaryRightToChangeOrDelete)
{
    contrata(dia(2024, 2, 1));
    ASSERT_EQ(agrega(dia(2024, 6, 1), "CAMBIO", {{"CB_SALARIO", QStringLiteral("550")}}), QStringList());
    ASSERT_EQ(agrega(dia(2024, 7, 1), "TURNO", {{"CB_TURNO", QStringLiteral("VES")}}), QStringList());
    auto u = usuario();
    const OleVariant empresa = demoUsuario();
    const QString grupo = QStringLiteral("DEMO");
    // The group gets the full set of kardex bits used in these tests and no salary right, so a
    // refusal below can come only from the salary right.
    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoKardex,
                                   DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica |
                                       KardexHandlers::kMovimientoSistema);
    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoSalarios, 0);
    // The row is loaded as admin and saved as the limited user, so what is tested is the right to
    // save and not the right to read.
    const auto modifica = [&](const QDate &fecha, const char *tipo, const char *campo, const QString &valor) {
        ClientDataSet k;
        fila(k, fecha, tipo);
        k.edit();
        Field &f = k.field(QString::fromLatin1(campo));
        if (f.dataType() == FieldType::Float) {
            f.setAsFloat(valor.toDouble());
        } else {
            f.setAsString(valor);
        }
        k.post();
        return grabaKardex(k, QString(), "GrabaHisKardex", u.get(), empresa);
    };
    // The counterpart for deletions, with the row again loaded as admin and the delta sent by the
    // limited user.
    const auto borraComo = [&](const QDate &fecha, const char *tipo) {
        ClientDataSet k;
        fila(k, fecha, tipo);
        k.deleteRecord();
        return grabaKardex(k, QString(), "GrabaBorrarKardex", u.get(), empresa);
    };
    EXPECT_EQ(modifica(dia(2024, 6, 1), "CAMBIO", "CB_SALARIO", QStringLiteral("600")).message(),
              QStringLiteral("No Tiene Permiso Para Modificar Registros Con Datos Confidenciales"));
    EXPECT_EQ(borraComo(dia(2024, 6, 1), "CAMBIO").message(),
              QStringLiteral("No Tiene Permiso Para Borrar Registros Con Datos Confidenciales"));
    // The first value is still there, so neither the change to 600 nor the deletion was carried
    // out.
    EXPECT_EQ(kardex(dia(2024, 6, 1), "CAMBIO", "CB_SALARIO").toDouble(), 550.0);
    // The shift movement is also of a system type, yet it can be changed while the salary right is
    // 0. The refusals above therefore depend on the kind of movement.
    EXPECT_EQ(rechazos(modifica(dia(2024, 7, 1), "TURNO", "CB_COMENTA", QStringLiteral("Rotación"))),
              QStringList());

    server->rights().asignaDerecho(2, grupo, KardexHandlers::kDerechoSalarios, KardexHandlers::kVerSalarios);
    EXPECT_EQ(rechazos(modifica(dia(2024, 6, 1), "CAMBIO", "CB_SALARIO", QStringLiteral("600"))),
              QStringList());
    EXPECT_EQ(kardex(dia(2024, 6, 1), "CAMBIO", "CB_SALARIO").toDouble(), 600.0);
    EXPECT_EQ(rechazos(borraComo(dia(2024, 6, 1), "CAMBIO")), QStringList());
    // The movement is gone, so there is no value to read and the text is empty. A row left behind
    // would give its salary of 600.
    EXPECT_EQ(kardex(dia(2024, 6, 1), "CAMBIO", "CB_SALARIO"), QString());
}

} // namespace cardo
