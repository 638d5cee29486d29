/*
 * Drives the credit-movement history and the multi-employee grid of the recursos module against a
 * demo server, and checks three things: the text of each refusal, the rows left in KARINF and the
 * credit fields of EMPLEADO. Most tests go through registra, which types one movement into
 * cdsHisCreInfonavit, posts and sends it, and returns an empty string or the reason it was not
 * saved. The module sees the employee through registro, which avisaCambio reloads after each
 * announced change. limpia must run before a sequence, because the accepted steps build on the
 * movements saved before them.
 */
#include "recursos/tests/historiales_test_support.h"
#include "recursos/tests/recursos_test_support.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/formas_recursos.h"
#include "recursos/infonavit.h"

#include <QDate>

namespace cardo {

// The Infonavit credit of employee 1, who starts without one, against the stand-in. The session's
// employee record is read again from the server whenever the module announces a change of the
// employee records, as the shell does.
class InfonavitTest : public RecursosEndToEndTest
{
protected:
    // The order matters: the lookup and the context callbacks are in place before limpia connects
    // the history for the first time. The employee's termination date is fixed at 30 June 2023
    // here, and aTerminationOffersTheSuspension relies on that date.
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        lookup = std::make_unique<LookupEmpleadosPrueba>(demo());
        lookup->instala(dm->contexto());
        // The module gets the address of the fixture's own data set, so leeRegistro has to refill
        // registro in place rather than replace it.
        dm->contexto().cdsEmpleado = [this] { return &registro; };
        dm->contexto().infoEmpleado = [this] {
            InfoEmpleado info;
            info.numero = empleado;
            info.baja = DateTime::encodeDate(2023, 6, 30);
            return info;
        };
        // Each notice is kept for the tests that count them, and only then is the record reloaded,
        // so the next movement is checked against the credit state the server has just written.
        dm->avisaCambio = [this](const std::vector<int> &entidades) {
            avisos.push_back(entidades);
            leeRegistro();
        };
        limpia();
    }

    // Employee 1 without movements nor credit.
    void limpia()
    {
        // Movements and credit fields are reset with direct SQL, which bypasses the module: it
        // raises no notice, so avisos holds only what the tests themselves cause.
        sqlExec(demo(), QStringLiteral("DELETE FROM KARINF WHERE CB_CODIGO = 1"));
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_INFTIPO = 0, CB_INFCRED = NULL, CB_INFTASA = 0, "
                               "CB_INFDISM = 'N', CB_INF_INI = NULL, CB_INF_ANT = NULL, CB_INFACT = 'N' "
                               "WHERE CB_CODIGO = 1"));
        leeRegistro();
        // The history was changed behind the data set's back. Marking it as changed makes conectar
        // fetch again; without that the rows of the previous sequence would still be in memory.
        VelaClientDataSet &his = dm->cdsHisCreInfonavit();
        his.setDataChange();
        his.conectar();
    }

    void leeRegistro()
    {
        TableDef def;
        def.name = QStringLiteral("EMPLEADO");
        def.key = QStringList{QStringLiteral("CB_CODIGO")};
        // Only the columns listed here exist in registro. A module check that starts to use
        // another employee field needs that column added to this list.
        def.columns = {columna("CB_CODIGO", FieldType::Integer, 0, true),
                       columna("CB_ACTIVO", FieldType::String, 1),
                       columna("CB_FEC_BAJ", FieldType::Date),
                       columna("CB_INFTIPO", FieldType::SmallInt),
                       columna("CB_INFCRED", FieldType::String, 30),
                       columna("CB_INFTASA", FieldType::Float),
                       columna("CB_INFDISM", FieldType::String, 1),
                       columna("CB_INF_ANT", FieldType::Date),
                       columna("CB_INF_INI", FieldType::Date),
                       columna("CB_INFACT", FieldType::String, 1)};
        TableRead read;
        // The key is the fixture's current employee, while limpia and the server queries name
        // employee 1 literally, so the two have to agree.
        read.equals = {{QStringLiteral("CB_CODIGO"), empleado}};
        registro.setData(DataSetOperations::readTable(demo(), def, read));
        registro.first();
    }

    static DateTime fecha(const char *iso)
    {
        return DateTime::fromQDate(QDate::fromString(QLatin1String(iso), Qt::ISODate));
    }

    // One movement typed in the dialog and saved: its kind, date and, when given, credit data and
    // grant date; the answer to the grant-date question when it is asked. The result is empty when
    // the movement was saved, "(cancelado)" when the question was cancelled, else the refusal.
    struct Paso
    {
        // The kinds used below: 0 starts the credit, 1 suspends it, 2 restarts it and 4 changes
        // the discount value. Kinds 3 and 5 are further changes, which share the default dates of
        // kind 4.
        int tipo;
        const char *fecha;
        // Zero means that the rate is not typed at all, so the row keeps whatever append gave it.
        double tasa = 0;
        const char *otorgado = nullptr;
        // mrNone queues no answer, for steps where no question is expected.
        ModalResult respuesta = mrNone;
        const char *esperado = "";
    };

    QString registra(const Paso &p)
    {
        VelaClientDataSet &his = dm->cdsHisCreInfonavit();
        DialogScript script;
        // The answer has to be queued before post, since the question is asked while the row is
        // being checked.
        if (p.respuesta != mrNone) {
            script.answer(p.respuesta);
        }
        his.append();
        his.field(QStringLiteral("KI_TIPO")).setAsInteger(p.tipo);
        // Set after the kind, because choosing the kind rewrites KI_FECHA with its default. In the
        // opposite order the date of the step would be lost.
        his.field(QStringLiteral("KI_FECHA")).setAsDateTime(fecha(p.fecha));
        // Only a start types the credit number and discount type; later movements leave these
        // fields as the new row brings them.
        if (p.tipo == 0) {
            his.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("2405119826"));
            his.field(QStringLiteral("CB_INFTIPO")).setAsInteger(2);
        }
        if (p.tasa > 0) {
            his.field(QStringLiteral("CB_INFTASA")).setAsFloat(p.tasa);
        }
        if (p.otorgado != nullptr) {
            his.field(QStringLiteral("CB_INF_ANT")).setAsDateTime(fecha(p.otorgado));
        }
        QString resultado;
        // Handlers are tried in order, so a cancelled question is told apart from a refusal before
        // the general Error is considered. A refusal returns its whole message, which the tests
        // compare literally.
        try {
            his.post();
            his.enviar();
        } catch (const SilentAbort &) {
            resultado = QStringLiteral("(cancelado)");
        } catch (const Error &e) {
            resultado = e.message();
        }
        // A refused or cancelled post leaves the row in edit. It is discarded here so that the
        // next step appends to a history holding only saved movements.
        if (his.isEditing()) {
            his.cancel();
        }
        // An answer still queued means that the expected question never appeared, which the
        // returned text alone would not show.
        EXPECT_EQ(script.pendingAnswers(), 0) << "la pregunta de la fecha de otorgamiento no se hizo";
        return resultado;
    }

    // Counts on the server rather than in the data set, so a row that was posted but never sent is
    // not counted.
    int movimientos()
    {
        return cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARINF WHERE CB_CODIGO = 1"));
    }

    std::unique_ptr<LookupEmpleadosPrueba> lookup;
    VelaClientDataSet registro;
};

// Sequences of movements of a credit, each step accepted or refused with its text; a refused step
// writes nothing.
TEST_F(InfonavitTest, movementSequencesAreAcceptedOrRefused)
{
    // This refusal contains two formatted dates, so it is built at run time and cannot sit in the
    // table, whose texts are literals. The loop swaps it in for the matching case.
    const QString despuesDeAlta =
        QString::fromUtf8("Fecha movimiento [%1] tiene que ser mayor a fecha de Alta del Crédito: %2")
            .arg(fechaCorta(fecha("2023-03-01")), fechaCorta(fecha("2023-05-10")));
    const struct
    {
        const char *caso;
        std::vector<Paso> pasos;
    } casos[] = {
        {"el primer movimiento es un inicio",
         {{.tipo = 3,
           .fecha = "2023-03-01",
           .esperado = "El primer registro debe ser de tipo \r\nInicio de Crédito de Vivienda"},
          {.tipo = 0, .fecha = "2023-01-10", .tasa = 500}}},
        {"inicio, suspensión, reinicio y cambio de valor",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 1, .fecha = "2023-02-15"},
          {.tipo = 2, .fecha = "2023-04-05"},
          {.tipo = 4, .fecha = "2023-05-01", .tasa = 620.5}}},
        {"reinicio con el descuento activo: aceptar la pregunta no salta la revisión",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 2,
           .fecha = "2023-03-01",
           .respuesta = mrOk,
           .esperado = "El crédito tiene que estar en status suspendido"}}},
        {"reinicio tras el inicio, cancelado",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 2, .fecha = "2023-03-01", .respuesta = mrCancel, .esperado = "(cancelado)"}}},
        {"suspensión de un crédito suspendido",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 1, .fecha = "2023-02-15"},
          {.tipo = 1,
           .fecha = "2023-03-15",
           .esperado = "No se puede ingresar movimientos.El crédito esta suspendido"}}},
        {"suspensión antes del último movimiento",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 4, .fecha = "2023-05-01", .tasa = 600},
          {.tipo = 1, .fecha = "2023-03-15", .esperado = "La Suspensión debe ser el Ultimo Movimiento"}}},
        {"cambio fuera del primer día del bimestre",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 4,
           .fecha = "2023-03-02",
           .tasa = 600,
           .esperado = "La fecha debe ser igual al primer día del bimestre"}}},
        {"cambio de valor que deja el mismo valor",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 4,
           .fecha = "2023-03-01",
           .tasa = 500,
           .esperado = "No se registró Modificación de Valor de Descuento"}}},
        {"cambio anterior al alta del crédito",
         {{.tipo = 0, .fecha = "2023-05-10", .tasa = 500},
          {.tipo = 4, .fecha = "2023-03-01", .tasa = 600, .esperado = ""}}},
        {"otro movimiento en la fecha de uno que existe",
         {{.tipo = 0, .fecha = "2023-01-10", .tasa = 500},
          {.tipo = 5,
           .fecha = "2023-01-10",
           .esperado = "Ya existe un movimiento de cambio en esa misma fecha"}}},
        {"valor del crédito en cero",
         {{.tipo = 0, .fecha = "2023-01-10", .esperado = "El valor del crédito debe ser mayor a 0"}}},
    };
    // After each step the server must hold exactly the accepted movements so far. For the
    // suspension of an already suspended credit the counts are 1, 2 and again 2, because the third
    // step is refused.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        limpia();
        int guardados = 0;
        for (const Paso &p : c.pasos) {
            SCOPED_TRACE(p.fecha);
            QString esperado = QString::fromUtf8(p.esperado);
            // The replacement comes before the count: the empty text in the table would otherwise
            // mark this step as accepted and expect two rows instead of one.
            if (QLatin1String(c.caso) == QLatin1String("cambio anterior al alta del crédito") &&
                p.tipo == 4) {
                esperado = despuesDeAlta;
            }
            EXPECT_EQ(registra(p), esperado);
            guardados += esperado.isEmpty() ? 1 : 0;
            EXPECT_EQ(movimientos(), guardados);
        }
    }
}

// The employee's credit follows its movements: active after the start, suspended after a
// suspension, with the value of the latest change.
TEST_F(InfonavitTest, theEmployeeRecordFollowsTheMovements)
{
    // Reads the field from the server, not from registro, so the check does not depend on the
    // reload done by avisaCambio.
    const auto campo = [this](const char *c) {
        return enServidor(
            QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = 1").arg(QLatin1String(c)));
    };
    ASSERT_EQ(registra({.tipo = 0, .fecha = "2023-01-10", .tasa = 500}), QString());
    EXPECT_EQ(campo("CB_INFACT"), QStringLiteral("S"));
    EXPECT_EQ(campo("CB_INFCRED"), QStringLiteral("2405119826"));
    // Cut to the first ten characters to compare the day without any time part.
    EXPECT_EQ(campo("CB_INF_INI").left(10), QStringLiteral("2023-01-10"));
    ASSERT_EQ(registra({.tipo = 4, .fecha = "2023-03-01", .tasa = 615}), QString());
    EXPECT_EQ(campo("CB_INFTASA"), QStringLiteral("615"));
    ASSERT_EQ(registra({.tipo = 1, .fecha = "2023-04-12"}), QString());
    EXPECT_EQ(campo("CB_INFACT"), QStringLiteral("N"));
    // One notice for each of the three saved movements.
    EXPECT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos.back(), std::vector<int>({InfonavitRecursos::kEntidadEmpleado}));
    // After the last save the history stands on the movement just written, the suspension.
    EXPECT_EQ(dm->cdsHisCreInfonavit().field(QStringLiteral("KI_TIPO")).asInteger(), 1);
}

// Accepting the grant-date question waives that condition only: the movement still gets its
// capture date, its user and its note.
TEST_F(InfonavitTest, theGrantDateQuestionWaivesOnlyItsCondition)
{
    ASSERT_EQ(registra({.tipo = 0, .fecha = "2023-01-10", .tasa = 500}), QString());
    ASSERT_EQ(registra({.tipo = 1, .fecha = "2023-02-15"}), QString());
    {
        DialogScript script;
        script.answer(mrOk);
        VelaClientDataSet &his = dm->cdsHisCreInfonavit();
        his.append();
        his.field(QStringLiteral("KI_TIPO")).setAsInteger(2);
        his.field(QStringLiteral("KI_FECHA")).setAsDateTime(fecha("2023-04-05"));
        // A grant date later than the movement is what raises the question. The same restart
        // without this line is saved unasked in the second sequence of the first test.
        his.field(QStringLiteral("CB_INF_ANT")).setAsDateTime(fecha("2023-06-01"));
        his.field(QStringLiteral("KI_NOTA")).setAsString(QString());
        // Eight digits instead of ten, so the row has a second fault that the accepted question
        // must not hide.
        his.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("24051198"));
        EXPECT_THROW(his.post(), Error) << "el número de crédito incompleto se revisa después de la pregunta";
        // One dialog was shown although the post failed, which proves the question came before the
        // check of the credit number.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).titulo, QString::fromUtf8("¡ Atención !"));
        // The failed post did not remember the acceptance, so the second one asks again and needs
        // its own answer.
        script.answer(mrOk);
        his.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("2405119826"));
        his.post();
        his.enviar();
    }
    // The capture date is the session's date, 1 July 2027, and not the date of the movement.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT KI_CAPTURA FROM KARINF WHERE CB_CODIGO = 1 AND KI_TIPO = 2"))
                  .left(10),
              QStringLiteral("2027-07-01"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT US_CODIGO FROM KARINF WHERE CB_CODIGO = 1 AND KI_TIPO = 2")),
              QStringLiteral("1"));
    // The note was left empty and is stored as a single blank.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT KI_NOTA FROM KARINF WHERE CB_CODIGO = 1 AND KI_TIPO = 2")),
              QStringLiteral(" "));
}

// The default dates of each movement kind, with the session's date on 20 April 2021; the first
// movement of an empty history is a start.
TEST_F(InfonavitTest, defaultDatesFollowTheKind)
{
    // Replaced before append, because the new row takes its defaults from this date.
    dm->contexto().fechaDefault = [] { return DateTime::encodeDate(2021, 4, 20); };
    VelaClientDataSet &his = dm->cdsHisCreInfonavit();
    his.append();
    EXPECT_EQ(his.field(QStringLiteral("KI_TIPO")).asInteger(), 0);
    const struct
    {
        int tipo;
        const char *fecha;
        const char *sua;
    } casos[] = {
        {0, "2021-04-20", "2021-04-20"}, {1, "2021-04-20", "2021-02-28"}, {2, "2021-04-20", "2021-04-20"},
        {3, "2021-03-01", "2021-04-20"}, {4, "2021-03-01", "2021-04-20"}, {5, "2021-03-01", "2021-04-20"},
    };
    // The same unsaved row goes through all the kinds, so each assignment must recompute both
    // dates. 20 April falls in the March-April period: changes move to its first day, 1 March, and
    // a suspension is reported on the last day of the period before, 28 February.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        his.field(QStringLiteral("KI_TIPO")).setAsInteger(c.tipo);
        EXPECT_EQ(his.field(QStringLiteral("KI_FECHA")).asDateTime(), fecha(c.fecha));
        EXPECT_EQ(his.field(QStringLiteral("KI_FEC_SUA")).asDateTime(), fecha(c.sua));
    }
    his.cancel();
}

// A start, suspension or restart followed by later movements cannot be deleted; a change can.
TEST_F(InfonavitTest, onlyTheLatestStartSuspensionOrRestartCanBeDeleted)
{
    ASSERT_EQ(registra({.tipo = 0, .fecha = "2023-01-10", .tasa = 500}), QString());
    ASSERT_EQ(registra({.tipo = 4, .fecha = "2023-03-01", .tasa = 640}), QString());
    VelaClientDataSet &his = dm->cdsHisCreInfonavit();
    DialogScript script;
    // One confirmation for each of the two deletions tried below.
    script.answer({mrOk, mrOk});
    ASSERT_TRUE(his.locate(QStringLiteral("KI_TIPO"), OleVariant(0)));
    try {
        his.borrar();
        ADD_FAILURE() << "borrado";
    } catch (const Error &e) {
        EXPECT_EQ(
            e.message(),
            QString::fromUtf8(
                "No se puede borrar un inicio, reinicio o suspensión si existen movimientos posteriores"));
    }
    EXPECT_EQ(movimientos(), 2);
    ASSERT_TRUE(his.locate(QStringLiteral("KI_TIPO"), OleVariant(4)));
    his.borrar();
    EXPECT_EQ(movimientos(), 1);
    // With the change to 640 gone, the employee's rate returns to the 500 of the remaining start:
    // the record is worked out again from the movements that are left.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_INFTASA FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("500"));
}

// A termination of an employee with a credit opens the movement dialog on a new suspension dated
// on the termination, reported to the SUA program on the last day of the previous two months.
TEST_F(InfonavitTest, aTerminationOffersTheSuspension)
{
    ASSERT_EQ(registra({.tipo = 0, .fecha = "2023-01-10", .tasa = 500}), QString());
    QStringList abiertas;
    // Plays the part of the dialog. It runs inside suspenderCreditoBaja, while the proposed row is
    // still being inserted, so the defaults can be checked before it is posted and sent as a user
    // would do.
    dm->contexto().abreForma = [&](const QString &forma) {
        abiertas.append(forma);
        VelaClientDataSet &his = dm->cdsHisCreInfonavit();
        EXPECT_EQ(his.state(), DataSetState::Insert);
        EXPECT_EQ(his.field(QStringLiteral("KI_TIPO")).asInteger(), 1);
        EXPECT_EQ(his.field(QStringLiteral("KI_COMENTA")).asString(),
                  QString::fromUtf8("Suspensión por baja de empleado"));
        EXPECT_EQ(his.field(QStringLiteral("KI_FECHA")).asDateTime(), fecha("2023-06-30"));
        // Derived from the session's date and not from the termination: on 1 July 2027 the
        // previous two-month period is May-June, which ends on 30 June 2027.
        EXPECT_EQ(his.field(QStringLiteral("KI_FEC_SUA")).asDateTime(), fecha("2027-06-30"));
        his.post();
        his.enviar();
        return true;
    };
    InfonavitRecursos::suspenderCreditoBaja(*dm);
    EXPECT_EQ(abiertas, QStringList({QString::fromLatin1(FormaRecursos::kEditHisCreInfonavit)}));
    EXPECT_EQ(movimientos(), 2);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_INFACT FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("N"));
    // The next new movement is an ordinary one again.
    dm->cdsHisCreInfonavit().append();
    // The suspension proposed for the termination applied to that one row. With movements already
    // in the history the default is kind 3, where an empty history gives kind 0.
    EXPECT_EQ(dm->cdsHisCreInfonavit().field(QStringLiteral("KI_TIPO")).asInteger(), 3);
    dm->cdsHisCreInfonavit().cancel();
}

// The multi-employee grid sends the rows whose values changed, and only those; a negative value is
// refused before anything is sent.
TEST_F(InfonavitTest, theGridSendsOnlyChangedRows)
{
    VelaClientDataSet &grid = dm->cdsInfonavit();
    grid.conectar();
    ASSERT_GT(grid.recordCount(), 30);
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    const double antes = grid.field(QStringLiteral("CB_INFTASA")).asFloat();
    // Employee 2 is changed and then put back, each time with its own post. The row ends equal to
    // what was read, so it must not count as changed when the grid is sent.
    grid.edit();
    grid.field(QStringLiteral("CB_INFTASA")).setAsFloat(antes + 1);
    grid.post();
    grid.edit();
    grid.field(QStringLiteral("CB_INFTASA")).setAsFloat(antes);
    grid.post();
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
    grid.edit();
    grid.field(QStringLiteral("CB_INFTIPO")).setAsInteger(2);
    grid.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("1507331044"));
    grid.field(QStringLiteral("CB_INFTASA")).setAsFloat(-5);
    EXPECT_THROW(grid.post(), Error);
    // The refused row stays in edit with the other values as typed, so only the rate has to be
    // corrected before posting again.
    EXPECT_EQ(grid.state(), DataSetState::Edit);
    EXPECT_EQ(grid.field(QStringLiteral("CB_INFCRED")).asString(), QStringLiteral("1507331044"));
    grid.field(QStringLiteral("CB_INFTASA")).setAsFloat(730);
    grid.post();
    EXPECT_EQ(InfonavitRecursos::textoTasa(2, 730), QStringLiteral("730.00"));
    grid.enviar();
    EXPECT_EQ(grid.changeCount(), 0);
    // The format drops the decimals, so 730 is compared without them. CB_INFACT was not typed in
    // the grid, yet the saved credit is active.
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT CB_INFCRED || ' ' || printf('%g', CB_INFTASA) || ' ' || CB_INFACT FROM EMPLEADO "
                  "WHERE CB_CODIGO = 3")),
              QStringLiteral("1507331044 730 S"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_INFTASA FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QString::number(antes));
    // The whole send raises a single notice.
    EXPECT_EQ(avisos, std::vector<std::vector<int>>({{InfonavitRecursos::kEntidadEmpleado}}));
}

} // namespace cardo
