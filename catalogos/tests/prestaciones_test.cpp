/*
 * Exercises the integration factor, the benefit tables with their year rows, and the pension
 * types, from bare datasets up to dialogs and screens. The factor is tested as a plain function;
 * the other tests share a fixture that builds a catalogue module over the demo database and
 * replaces the modal parts with callbacks. A test edits the client datasets, sends them, then
 * queries the database with SQL to see what arrived. Dialog answers have to be queued before the
 * call that opens the dialog, because that call does not return until the dialog is closed.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/periodos.h"
#include "catalogos/prestaciones.h"
#include "catalogos/tipos_pension.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/prestaciones_ediciones.h"
#include "catalogos/widgets/tipos_pension_edicion.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_dialogo.h"
#include "server_api/catalogos/factor_integracion.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace cardo {

// The factor of a year row, against worked examples: the premium, the seventh day paid or not
// and with the premium or not, the Sunday premium, the additional days and the rounding.
TEST(FactorIntegracion, followsTheYearRowInputs)
{
    // Each expected factor can be worked by hand over a year of 365 days. The first case is (365 +
    // 15 + 6 × 0.25) / 365 = 1.0452. With the premium on the seventh day too, 12 days count as 12
    // × 7 / 6 = 14, so 14 × 0.25 = 3.5 and the result is 383.5 / 365 = 1.0507. An unpaid seventh
    // day takes off 6 / 6 = 1 day, leaving 380.5 / 365 = 1.0425. The Sunday premium adds 365 / 7 ×
    // 0.25 = 13.04 days, which gives 1.0809.
    const struct
    {
        const char *caso;
        // Filled by position in the cases: vacation days, premium percentage, year-end bonus days,
        // additional days, Sunday premium percentage, seventh day paid, premium on the seventh
        // day. Reordering the members of the struct would silently change what the cases mean.
        PrestacionAnual p;
        double factor;
    } casos[] = {
        {"6 días, 25 %, séptimo pagado", {6, 25, 15, 0, 0, true, false}, 1.0452},
        {"12 días, prima también en séptimo", {12, 25, 15, 0, 0, true, true}, 1.0507},
        {"séptimo no pagado: 1.5 - 1", {6, 25, 15, 0, 0, false, false}, 1.0425},
        {"séptimo no pagado, prima en séptimo no cuenta", {6, 25, 15, 0, 0, false, true}, 1.0425},
        {"prima dominical 25 %", {6, 25, 15, 0, 25, true, false}, 1.0809},
        {"días adicionales", {12, 25, 15, 3, 0, true, false}, 1.0575},
        {"sin nada", {0, 0, 0, 0, 0, true, false}, 1.0},
        {"confianza", {16, 50, 30, 0, 0, true, false}, 1.1041},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The comparison tolerates only a few units in the last place, so the function has to
        // return the value already rounded to four decimals; an unrounded 1.045205 would fail
        // against 1.0452.
        EXPECT_DOUBLE_EQ(factorIntegracion(c.p), c.factor);
    }
}

// The benefit tables and the pension types against the stand-in server, signed in as the demo's
// administrator; the recalculation question and the wizard are scripted.
class PrestacionesClienteTest : public TablasEndToEndTest
{
protected:
    // The module has to exist before the edit installers and the state lookup, since all of them
    // take it as an argument.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // Every right is granted except index 44, which follows recalculoPermitido. The lambda
        // captures this and reads the member at the time of the call, so a test can switch the
        // right after SetUp has run.
        cc.tieneDerecho = [this](int indice, int) { return indice != 44 || recalculoPermitido; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        instalaEdicionCatalogos(*catalogos);
        instalaEdicionPrestaciones(*catalogos, {});
        EstadoPrestaciones &e = PrestacionesCatalogos::estado(*catalogos);
        // The question goes through the ordinary confirmation dialog with Yes as its default
        // button, which lets a DialogScript answer it and check its caption, text and default.
        e.confirma = [](const QString &caption, const QString &mensaje) {
            return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbYes);
        };
        // The wizard is not opened; its process number is recorded so that a test can tell whether
        // it was requested and for which process.
        e.muestraWizardProceso = [this](int proceso) { asistentes.push_back(proceso); };
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the edit installation goes first and the base
        // fixture last.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // The cast is unchecked, so the control passed in must really be a QLineEdit.
    static QString textoDe(QWidget *control) { return static_cast<QLineEdit *>(control)->text(); }

    VelaLookupDataSet &tablas() { return catalogos->cdsSSocial(); }
    VelaLookupDataSet &renglones() { return catalogos->cdsPrestaci(); }
    Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    // Qt's toInt also gives 0 for a null or non-numeric result. For that reason the checks that
    // expect 0 use COUNT(*), which yields a number even when no row matches.
    int enServidor(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }

    // The table of the code through its dialog, scripted: the edit runs, then the dialog's OK sends.
    void editaTabla(const QString &codigo, const std::function<void()> &edicion)
    {
        tablas().conectar();
        ASSERT_TRUE(tablas().locate(QStringLiteral("TB_CODIGO"), codigo));
        catalogos->abreEdicion = [&](const QString &) {
            edicion();
            tablas().enviar();
        };
        tablas().modificar();
    }

    // Read by the rights callback on each question; true unless a case withdraws the right.
    bool recalculoPermitido = true;
    // Process numbers of the wizards requested, in order. A test that checks several cases has to
    // clear it between them.
    std::vector<int> asistentes;
};

// A new row takes the year after the last row and its vacation days, and the table's general
// values; any input changed computes the factor again; a year outside 1 to 99 is refused.
TEST_F(PrestacionesClienteTest, yearRowsFollowTheLastRowAndKeepTheirFactor)
{
    tablas().conectar();
    tablas().append();
    campo(tablas(), "TB_CODIGO").setAsString(QStringLiteral("3"));
    campo(tablas(), "TB_ELEMENT").setAsString(QStringLiteral("Sindicalizados"));
    EXPECT_EQ(campo(tablas(), "TB_ACTIVO").asString(), QStringLiteral("S"));
    EXPECT_EQ(campo(tablas(), "TB_PRIMAVA").asFloat(), 25);
    EXPECT_EQ(campo(tablas(), "TB_DIAS_AG").asFloat(), 15);
    // Both flags are compared in one string: S for the seventh day paid, N for the premium on it.
    EXPECT_EQ(campo(tablas(), "TB_PAGO_7").asString() + campo(tablas(), "TB_PRIMA_7").asString(),
              QStringLiteral("SN"));
    tablas().post();
    ASSERT_TRUE(renglones().isEmpty());

    renglones().append();
    EXPECT_EQ(campo(renglones(), "PT_YEAR").asInteger(), 1);
    // There is no earlier row to copy from, so the first one starts at year 1 with 0 vacation
    // days, while the premium already comes from the table.
    EXPECT_EQ(campo(renglones(), "PT_DIAS_VA").asFloat(), 0);
    EXPECT_EQ(campo(renglones(), "PT_PRIMAVA").asFloat(), 25);
    EXPECT_EQ(campo(renglones(), "TB_CODIGO").asString(), QStringLiteral("3"));
    campo(renglones(), "PT_DIAS_VA").setAsFloat(12);
    // 12 × 0.25 = 3 premium days plus 15 bonus days give 383 / 365 = 1.0493. Setting the field is
    // enough to recompute the factor; no post is needed. With the premium on the seventh day the 3
    // becomes 3.5 and the factor 1.0507.
    EXPECT_DOUBLE_EQ(campo(renglones(), "PT_FACTOR").asFloat(), 1.0493);
    campo(renglones(), "PT_PRIMA_7").setAsString(QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(campo(renglones(), "PT_FACTOR").asFloat(), 1.0507);
    EXPECT_EQ(campo(renglones(), "PT_FACTOR").displayText(), QStringLiteral("1.0507"));
    renglones().post();

    renglones().append();
    EXPECT_EQ(campo(renglones(), "PT_YEAR").asInteger(), 2);
    EXPECT_EQ(campo(renglones(), "PT_DIAS_VA").asFloat(), 12);
    // The nearest values outside the range on both sides. A refused post leaves the row in insert
    // state, so the same row is tried again with the next year and finally accepted with 99, the
    // upper limit.
    for (const int year : {100, 0}) {
        SCOPED_TRACE(year);
        campo(renglones(), "PT_YEAR").setAsInteger(year);
        try {
            renglones().post();
            ADD_FAILURE() << "the year was taken";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("El Año tiene que estar dentro del rango (1-99)"));
        }
        EXPECT_EQ(renglones().state(), DataSetState::Insert);
    }
    campo(renglones(), "PT_YEAR").setAsInteger(99);
    renglones().post();
    // One send on the table writes the new table and both of its rows; the rows have no send of
    // their own.
    tablas().enviar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '3'")), 2);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PT_YEAR FROM PRESTACI WHERE TB_CODIGO = '3' AND PT_DIAS_VA = 12 "
                                  "AND PT_FACTOR = 1.0507")),
        1);
}

// "Aplicar Generales" copies the table's values into every row (the years and vacation days stay,
// each factor follows), sends nothing, and the table's write takes them all.
TEST_F(PrestacionesClienteTest, generalValuesGoIntoEveryRow)
{
    tablas().conectar();
    ASSERT_TRUE(tablas().locate(QStringLiteral("TB_CODIGO"), QStringLiteral("1")));
    tablas().edit();
    campo(tablas(), "TB_PRIMAVA").setAsFloat(50);
    campo(tablas(), "TB_DIAS_AG").setAsFloat(30);
    // Called while the table is still in edit, so the values copied are the ones just typed. The
    // query that follows shows that the server has not received any of them yet.
    PrestacionesCatalogos::aplicaSSocial(*catalogos);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '1' AND PT_PRIMAVA = 50")),
        0);
    QStringList filas;
    for (renglones().first(); !renglones().eof(); renglones().next()) {
        // The loop walks through all the rows but writes down only the first two, enough to see
        // that years and vacation days differ while the general values agree.
        if (renglones().recNo() <= 2) {
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(campo(renglones(), "PT_YEAR").asInteger())
                         .arg(campo(renglones(), "PT_DIAS_VA").asFloat())
                         .arg(campo(renglones(), "PT_PRIMAVA").asFloat())
                         .arg(campo(renglones(), "PT_DIAS_AG").asFloat())
                         .arg(campo(renglones(), "PT_FACTOR").asFloat());
        }
    }
    // Year 1: 12 × 0.50 = 6 premium days plus 30 bonus days give 401 / 365 = 1.0986. Year 2: 14 ×
    // 0.50 = 7 plus 30 give 402 / 365 = 1.1014.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1 12 50 30 1.0986"), QStringLiteral("2 14 50 30 1.1014")}));
    tablas().enviar();
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '1' AND PT_PRIMAVA = 50 "
                                  "AND PT_DIAS_AG = 30")),
        40);
}

// The recalculation of the integrated salaries is offered after a change of an existing table that
// the server took whole, to a user who may see it; never for a new table, a save without changes,
// or a write that the server refused in part.
TEST_F(PrestacionesClienteTest, recalculationIsOfferedOnlyAfterACleanChange)
{
    const auto cambiaPrima = [&] {
        tablas().edit();
        campo(tablas(), "TB_PRIMAVA").setAsFloat(30);
    };
    // Adds one day to the stored value instead of setting a fixed one, so the row really changes
    // each time this edit is used.
    const auto cambiaRenglon = [&] {
        renglones().first();
        renglones().edit();
        campo(renglones(), "PT_DIAS_VA").setAsFloat(campo(renglones(), "PT_DIAS_VA").asFloat() + 1);
        renglones().post();
    };
    const struct
    {
        const char *caso;
        std::function<void()> edicion;
        bool permitido;
        // True when the server row is altered behind the client's back before the edit, which
        // makes the send fail for that row.
        bool rechaza;
        std::vector<ModalResult> respuestas;
        std::vector<int> asistentes;
        // Number of boxes expected in the case, counting the server's error box as well as the
        // recalculation question.
        int cuadros;
    } casos[] = {
        {"cambio de la tabla, sí", cambiaPrima, true, false, {mrYes}, {1}, 1},
        {"cambio de un renglón, no", cambiaRenglon, true, false, {mrNo}, {}, 1},
        {"sin cambios", [] {}, true, false, {}, {}, 0},
        {"sin derecho al recálculo", cambiaPrima, false, false, {}, {}, 0},
        {"renglón rechazado", cambiaRenglon, true, true, {mrOk}, {}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        recalculoPermitido = c.permitido;
        asistentes.clear();
        if (c.rechaza) {
            // Another user changed the row meanwhile.
            sqlExec(demo(),
                    QStringLiteral("UPDATE PRESTACI SET PT_DIAS_VA = PT_DIAS_VA + 100 WHERE TB_CODIGO = '2' "
                                   "AND PT_YEAR = 1"));
        }
        DialogScript script;
        for (const ModalResult r : c.respuestas) {
            script.answer(r);
        }
        editaTabla(QStringLiteral("2"), c.edicion);
        EXPECT_EQ(asistentes, c.asistentes);
        // Has to stop the test on a mismatch, since the lines below index the first box.
        ASSERT_EQ(int(script.shown().size()), c.cuadros);
        if (c.cuadros > 0 && !c.rechaza) {
            EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Información"));
            EXPECT_EQ(script.shown()[0].mensaje,
                      QString::fromUtf8("¿ Desea recalcular salarios integrados ?"));
            EXPECT_EQ(script.shown()[0].defaultBoton, MsgDlgBtn::mbYes);
        }
        if (c.rechaza) {
            // The refused row stays pending in the client. It is discarded here so that it does
            // not travel with the next send.
            EXPECT_EQ(tablas().changeCount(), 1);
            tablas().cancelUpdates();
        }
        // The mark of a pending change has to be down after every outcome, including a refused or
        // unasked one; otherwise a later save without changes could raise the question.
        EXPECT_FALSE(PrestacionesCatalogos::estado(*catalogos).cambioPrestaciones);
    }

    // A new table never asks.
    asistentes.clear();
    // Replaces the callback left by editaTabla. The row is posted with its defaults only, which is
    // enough to give the new table one row to send.
    catalogos->abreEdicion = [&](const QString &) {
        campo(tablas(), "TB_CODIGO").setAsString(QStringLiteral("4"));
        campo(tablas(), "TB_ELEMENT").setAsString(QStringLiteral("Eventuales"));
        renglones().append();
        renglones().post();
        tablas().enviar();
    };
    // No answers are queued, because no box is expected.
    DialogScript script;
    tablas().append();
    tablas().modificar();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(asistentes.empty());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '4'")), 1);
}

// Deleting a year row puts its table in edit; deleting a table writes it at once with its rows.
TEST_F(PrestacionesClienteTest, deletionsReachTheirTable)
{
    tablas().conectar();
    ASSERT_TRUE(tablas().locate(QStringLiteral("TB_CODIGO"), QStringLiteral("2")));
    renglones().last();
    renglones().deleteRecord();
    // The deletion is still local at this point. Putting the table in edit is what makes it count
    // as modified, and the row leaves the server only with the send that follows: 40 rows become
    // 39.
    EXPECT_EQ(tablas().state(), DataSetState::Edit);
    tablas().enviar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '2'")), 39);

    // Unlike the row deletion, this needs no send: the table and its remaining 39 rows are gone
    // from the server when the call returns, with no change left pending.
    tablas().deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL WHERE TB_CODIGO = '2'")), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTACI WHERE TB_CODIGO = '2'")), 0);
    EXPECT_EQ(tablas().changeCount(), 0);
}

// The display texts of a pension type from its flags and concept list.
TEST_F(PrestacionesClienteTest, pensionTypeTexts)
{
    VelaLookupDataSet &t = catalogos->cdsTiposPension();
    t.conectar();
    // The payroll names are joined with a dash in the order normal, settlement, indemnity. The
    // base text joins TOT_PER(), TOT_PRESTA() and the concept list with plus signs, leaving out
    // what is not set: with both flags and 3,10 it is TOT_PER()+TOT_PRESTA()+3,10, and with an
    // empty list no plus sign trails.
    const struct
    {
        const char *nor, *liq, *ind, *percep, *presta, *conceptos;
        const char *nominas;
        const char *base;
    } casos[] = {
        {"S", "N", "S", "N", "N", "1,5", "Normal - Indemnización", "1,5"},
        {"N", "N", "N", "S", "S", "3,10", "", "TOT_PER()+TOT_PRESTA()+3,10"},
        {"S", "S", "S", "S", "N", "1,5", "Normal - Liquidación - Indemnización", "TOT_PER()+1,5"},
        {"N", "S", "N", "N", "S", "", "Liquidación", "TOT_PRESTA()"},
    };
    t.first();
    // One row is kept in edit and overwritten by each case, so the texts have to follow the fields
    // without a post. The cancel after the loop drops all of it.
    t.edit();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        campo(t, "TP_APL_NOR").setAsString(QString::fromLatin1(c.nor));
        campo(t, "TP_APL_LIQ").setAsString(QString::fromLatin1(c.liq));
        campo(t, "TP_APL_IND").setAsString(QString::fromLatin1(c.ind));
        campo(t, "TP_PERCEP").setAsString(QString::fromLatin1(c.percep));
        campo(t, "TP_PRESTA").setAsString(QString::fromLatin1(c.presta));
        campo(t, "TP_CO_PENS").setAsString(QString::fromLatin1(c.conceptos));
        EXPECT_EQ(campo(t, "TP_APL_NOM").displayText(), QString::fromUtf8(c.nominas));
        EXPECT_EQ(campo(t, "TP_CO_PENS_TXT").displayText(), QString::fromUtf8(c.base));
    }
    t.cancel();
    // The number is the part before the colon. An entry with nothing before it, such as ":x", is
    // left out and does not produce an empty number.
    EXPECT_EQ(TiposPensionCatalogos::numerosDeLista(
                  {QStringLiteral("5:Prima vacacional"), QStringLiteral(":x"), QStringLiteral("51:ISPT")}),
              (QStringList{QStringLiteral("5"), QStringLiteral("51")}));
}

// The checks of a pension type in their order, the reminder after a write the server took, and
// none after a refused one.
TEST_F(PrestacionesClienteTest, pensionTypeChecksAndReminder)
{
    // Set before the append, because a new row takes its user code from this callback.
    PeriodosCatalogos::estado(*catalogos).sesion.usuario = [] { return 7; };
    VelaLookupDataSet &t = catalogos->cdsTiposPension();
    t.conectar();
    t.append();
    EXPECT_EQ(campo(t, "US_CODIGO").asInteger(), 7);
    EXPECT_EQ(campo(t, "TP_APL_NOR").asString() + campo(t, "TP_PERCEP").asString() +
                  campo(t, "TP_DESC_N").asString(),
              QStringLiteral("NNN"));
    // The steps work on one inserted row, and each corrects what the previous post was refused
    // for, which exposes the next check. Their order is therefore part of the test. A code of one
    // blank counts as empty, and TP_PRESTA alone satisfies the concept check without any concept
    // listed.
    const struct
    {
        const char *campo;
        const char *valor;
        const char *mensaje; // the refusal after the value is set; nullptr: the post goes through
    } pasos[] = {
        {"TP_CODIGO", " ", "El Código No Puede Quedar Vacío"},
        {"TP_CODIGO", "PAM", "El Nombre No Puede Quedar Vacío"},
        {"TP_NOMBRE", "Pensión de menores", "Seleccionar al menos un Concepto de Pago de Pensión"},
        {"TP_PRESTA", "S", "Seleccionar que Clasificación de Nómina se Aplicará"},
        {"TP_APL_LIQ", "S", nullptr},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.campo);
        campo(t, p.campo).setAsString(QString::fromUtf8(p.valor));
        if (p.mensaje == nullptr) {
            EXPECT_NO_THROW(t.post());
            continue;
        }
        try {
            t.post();
            ADD_FAILURE() << "the type was posted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(p.mensaje));
        }
        EXPECT_EQ(t.state(), DataSetState::Insert);
    }
    {
        DialogScript script;
        script.answer(mrOk);
        t.enviar();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Tipo de Pensión"));
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8("Recuerde revisar configuración de conceptos de descuento en la Nómina\n"
                                    "para incluir este cambio"));
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT US_CODIGO FROM TPENSION WHERE TP_CODIGO = 'PAM'")), 7);

    // The same code again: the server refuses it and only the error box shows.
    t.append();
    campo(t, "TP_CODIGO").setAsString(QStringLiteral("PAG"));
    campo(t, "TP_NOMBRE").setAsString(QStringLiteral("Repetido"));
    campo(t, "TP_PERCEP").setAsString(QStringLiteral("S"));
    campo(t, "TP_APL_NOR").setAsString(QStringLiteral("S"));
    t.setUniqueKeyFields(QString());
    DialogScript script;
    script.answer(mrOk);
    t.enviar();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_NE(script.shown()[0].titulo, QString::fromUtf8("Tipo de Pensión"));
    // The three demo types plus PAM; the repeated PAG was not added.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM TPENSION")), 4);
}

// The benefit table's dialog and its year row's dialog: bad input shows its message and leaves
// the dialog editing with what was typed.
TEST_F(PrestacionesClienteTest, tableAndRowDialogsKeepBadInput)
{
    tablas().conectar();
    // Shared by all the dialogs of this test, so the boxes add up: the year's message is box 0 and
    // the missing code's is box 1.
    DialogScript cajas;
    // Held by pointer so that it can be destroyed before the second ModalScript of the test is
    // created.
    auto modales = std::make_unique<ModalScript>();
    modales->answer([&](QDialog &form) {
        // A cast to a reference throws if another dialog was opened, so a wrong dialog cannot pass
        // unnoticed.
        auto &d = dynamic_cast<EditCatPrestaciones &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Prestaciones"));
        EXPECT_EQ(d.pageControl()->tabText(d.pageControl()->currentIndex()), QStringLiteral("Tabla"));
        EXPECT_EQ(d.gridRenglones()->model()->rowCount(), 40);
        EXPECT_EQ(d.gridRenglones()->model()->headerData(0, Qt::Horizontal).toString(),
                  QString::fromUtf8("Año"));
        tablasCaptura(&d, QStringLiteral("prestaciones_tabla"));
        d.pageControl()->setCurrentWidget(d.datos());
        tablasCaptura(&d, QStringLiteral("prestaciones_generales"));
        d.pageControl()->setCurrentWidget(d.tabla());
        renglones().first();
        // Opens the row's dialog inside this handler. The second answer runs to its end before
        // click returns, and the two checks below see the row after that dialog was cancelled.
        d.bbModificar()->click();
        EXPECT_EQ(renglones().state(), DataSetState::Browse);
        EXPECT_EQ(tablas().changeCount(), 0);
        d.reject();
    });
    modales->answer([&](QDialog &form) {
        auto &r = dynamic_cast<EditCatPresta &>(form);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Tabla de Prestaciones"));
        tablasCaptura(&r, QStringLiteral("prestaciones_renglon"));
        // Queued before OK is pressed, since the message box is modal and waits for its answer
        // within the click.
        cajas.answer(mrOk);
        tablasEscribe(r.control(QStringLiteral("PT_YEAR")), QStringLiteral("100"));
        tablasEscribe(r.control(QStringLiteral("PT_DIAS_VA")), QStringLiteral("15"));
        r.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("El Año tiene que estar dentro del rango (1-99)"));
        EXPECT_TRUE(r.editando());
        EXPECT_EQ(textoDe(r.control(QStringLiteral("PT_YEAR"))), QStringLiteral("100"));
        // The refused post does not roll back the typed values: the row's field already holds 15.
        // Only the cancel discards it, which is why the server still has 12 at the end.
        EXPECT_DOUBLE_EQ(campo(renglones(), "PT_DIAS_VA").asFloat(), 15);
        r.cancelar()->click();
        r.reject();
    });
    ASSERT_TRUE(tablas().locate(QStringLiteral("TB_CODIGO"), QStringLiteral("1")));
    tablas().modificar();
    EXPECT_EQ(modales->pendingAnswers(), 0);
    modales.reset();
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PT_DIAS_VA FROM PRESTACI WHERE TB_CODIGO = '1' AND PT_YEAR = 1")),
        12);

    // A new table without its code.
    ModalScript nueva;
    nueva.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCatPrestaciones &>(form);
        d.pageControl()->setCurrentWidget(d.datos());
        cajas.answer(mrOk);
        tablasEscribe(d.control(QStringLiteral("TB_ELEMENT")), QStringLiteral("Eventuales de temporada"));
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8("El Código No Puede Quedar Vacío"));
        EXPECT_TRUE(d.insertando());
        EXPECT_EQ(textoDe(d.control(QStringLiteral("TB_ELEMENT"))),
                  QStringLiteral("Eventuales de temporada"));
        tablasCaptura(&d, QStringLiteral("prestaciones_sin_codigo"));
        d.cancelar()->click();
        d.reject();
    });
    tablas().agregar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM SSOCIAL")), 2);
}

// The pension type's dialog: its checks on OK keep it editing with what was typed, a concept
// already listed is warned about, and the lists are written into the row when OK sends.
TEST_F(PrestacionesClienteTest, pensionTypeDialogKeepsBadInput)
{
    catalogos->cdsTiposPension().conectar();
    DialogScript cajas;
    ModalScript modales;
    modales.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCatTiposPension &>(form);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Tipo de Pensión"));
        tablasEscribe(d.control(QStringLiteral("TP_CODIGO")), QStringLiteral("pam"));
        EXPECT_EQ(textoDe(d.control(QStringLiteral("TP_CODIGO"))), QStringLiteral("PAM"));
        tablasEscribe(d.control(QStringLiteral("TP_NOMBRE")), QString::fromUtf8("Pensión de menores"));
        // One answer for each box to come, in order: no payment concept, repeated concept, nothing
        // selected to remove, no payroll class, and the reminder after the send.
        cajas.answer({mrOk, mrOk, mrOk, mrOk, mrOk});
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("Seleccionar al menos un Concepto de Pago de Pensión"));
        EXPECT_TRUE(d.insertando());
        EXPECT_EQ(textoDe(d.control(QStringLiteral("TP_NOMBRE"))), QString::fromUtf8("Pensión de menores"));

        d.agregaConcepto(d.listaPago(), QStringLiteral("1"), QStringLiteral("Sueldo"));
        d.agregaConcepto(d.listaPago(), QStringLiteral("1"), QStringLiteral("Sueldo"));
        d.agregaConcepto(d.listaDeduccion(), QStringLiteral("51"), QStringLiteral("ISPT"));
        // With no item selected the removal has nothing to act on, so it warns and the list keeps
        // its single entry.
        d.listaPago()->clearSelection();
        d.quitaConcepto(d.listaPago());
        ASSERT_EQ(cajas.shown().size(), 3u);
        EXPECT_EQ(cajas.shown()[1].titulo, QString::fromUtf8("Tipos de Pensión"));
        EXPECT_EQ(cajas.shown()[1].mensaje, QStringLiteral("Ya existe el Concepto: 1:Sueldo en la lista"));
        EXPECT_EQ(cajas.shown()[2].mensaje, QStringLiteral("Seleccionar Concepto a Remover"));
        EXPECT_EQ(d.listaPago()->count(), 1);

        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 4u);
        EXPECT_EQ(cajas.shown()[3].mensaje,
                  QString::fromUtf8("Seleccionar que Clasificación de Nómina se Aplicará"));
        EXPECT_TRUE(d.insertando());
        tablasCaptura(&d, QStringLiteral("tipos_pension"));
        // Clicked like a user would, turning on the normal payroll, the last thing the checks
        // asked for.
        static_cast<CheckTabla *>(d.control(QStringLiteral("TP_APL_NOR")))->click();
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 5u);
        EXPECT_EQ(cajas.shown()[4].titulo, QString::fromUtf8("Tipo de Pensión"));
        EXPECT_FALSE(d.editando());
        d.reject();
    });
    catalogos->cdsTiposPension().agregar();
    EXPECT_EQ(modales.pendingAnswers(), 0);
    // Only the concept numbers are stored, not their names: 1 from the payment list and 51 from
    // the deduction list, followed by the flag set by the click.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TP_CO_PENS || '/' || TP_CO_DESC || '/' || TP_APL_NOR FROM "
                                         "TPENSION WHERE TP_CODIGO = 'PAM'"))
            .toString(),
        QStringLiteral("1/51/S"));
}

// The two catalogues' screens list the demo rows with their texts.
TEST_F(PrestacionesClienteTest, screensListTheDemoRows)
{
    // The column is the one whose texts are compared: the name for the benefit tables, the joined
    // payroll names for the pension types. Rows are compared in the order shown, so the sorting
    // counts too.
    const struct
    {
        const char *clase;
        int columna;
        QStringList filas;
    } casos[] = {
        {"CatPrestaciones", 1, {QStringLiteral("Ley"), QStringLiteral("Confianza")}},
        {"CatTiposPension",
         2,
         {QString::fromUtf8("Liquidación - Indemnización"),
          QString::fromUtf8("Normal - Liquidación - Indemnización"), QStringLiteral("Normal")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        std::unique_ptr<PantallaTabla> pantalla(
            creaPantallaCatalogo(*catalogos, QString::fromLatin1(c.clase), nullptr));
        ASSERT_NE(pantalla, nullptr);
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
        // Checks the model's consistency when created and on its later signals. It is declared
        // after the screen and therefore destroyed before it, while the model still exists.
        QAbstractItemModelTester tester(pantalla->grid()->model());
        QAbstractItemModel *m = pantalla->grid()->model();
        QStringList filas;
        for (int r = 0; r < m->rowCount(); ++r) {
            filas << m->index(r, c.columna).data().toString();
        }
        EXPECT_EQ(filas, c.filas);
        tablasCaptura(pantalla.get(), QStringLiteral("pantalla_") + QString::fromLatin1(c.clase));
        pantalla->doDisconnect();
    }
}

} // namespace cardo
