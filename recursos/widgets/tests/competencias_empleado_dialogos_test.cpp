/*
 * Drives the competency, evaluation, plan and matrix screens by setting fields, selecting cells
 * and clicking their own buttons, then compares what they show and store with direct SQL. The
 * fixture wires one resources module to a catalogs module, with a fixed clock and open
 * permissions, and its tests change and read the same datasets the screens use. A dialog or
 * message box blocks the click that opens it, so its scripted answer has to be queued before that
 * click. Two further tests need no fixture: they feed tables of cases to the percentage and course
 * status calculations.
 */
#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/competencias_empleado.h"
#include "recursos/tests/recursos_test_support.h"
#include "recursos/widgets/edit_his_competencia.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/evaluacion_multiple.h"
#include "recursos/widgets/his_plan_capacita.h"
#include "recursos/widgets/matrices_competencias.h"
#include "recursos/widgets/dialogos_matriz_cursos.h"
#include "recursos/widgets/formas_capacitacion.h"
#include "recursos/widgets/his_cursos.h"
#include "foundation/date_utils.h"
#include "ui/data/modelo_pivote.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QTreeView>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QDate>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <memory>

namespace cardo {

// The employee's competency and evaluation dialogs, the employee file pages and the two matrix
// screens against the stand-in, with the catalogs module beside them as the shell wires it. The
// demo's competency SEGMAQ has levels 1 and 2, SEGIND 1 to 3, TRAEQU 1 to 4; each has revisions R1
// (last year) and R2 (this year).
class CompetenciasEmpleadoDialogosTest : public RecursosEndToEndTest
{
protected:
    // The base set-up goes first, because the lines after it already query the server and write
    // hooks into dm.
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        // Picking an employee from EMP_POLIZA guarantees that the insurance page has at least one
        // row to show. The lowest code makes the choice repeatable.
        empleado = cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMP_POLIZA"));
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        // The hook captures the fixture and looks up catalogos at the moment of each call, not
        // here. The catalogs module therefore has to exist for as long as dm may ask for a
        // dataset.
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) {
            return catalogos->dataSet(nombre);
        };
        // Both clocks are pinned to 15 March 2027 so that defaults don't depend on the day of the
        // run. A DateTime counts in days, so adding 0.5 makes the current time noon of that date.
        dm->contexto().fechaDefault = [] { return DateTime::encodeDate(2027, 3, 15); };
        dm->contexto().ahora = [] { return DateTime::encodeDate(2027, 3, 15) + 0.5; };
        // These form services are reached through a static accessor and not through dm, so the
        // permission answer has to be given here as well as in the catalogs context.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        instalaFormasAnexos(*dm);
    }
    // The order is the reverse of the set-up: the form hooks go while dm is still alive, then dm,
    // and then the catalogs that dm's hook reads. Resetting catalogos before dm would leave that
    // hook with a null pointer.
    void TearDown() override
    {
        liberaFormasAnexos();
        dm.reset();
        catalogos.reset();
        RecursosEndToEndTest::TearDown();
    }

    // Returns the live field by reference, so a value set through it lands in the dataset's
    // current row, and a read after a cursor move sees the new row.
    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    // Reads the expected revision date straight from COMP_REV, so the comparison doesn't lean on
    // the code that fills it in. MAX picks the newest of a competency's revisions, for example R2
    // over R1.
    QString revisionEnServidor(const char *competencia)
    {
        return enServidor(QStringLiteral("SELECT MAX(RC_FEC_INI) FROM COMP_REV WHERE CC_CODIGO = '%1'")
                              .arg(QString::fromLatin1(competencia)));
    }

    // What differs between the two histories: the table, the dialog's object name and the two
    // column names with their own prefixes. Everything else is shared, which lets one test body
    // run over both.
    struct Historia
    {
        const char *tabla;
        const char *dialogo;
        const char *fecha;
        const char *comentario;
        // Takes the module as an argument so that the list can be built in a static function,
        // before any particular dm is involved.
        std::function<VelaClientDataSet &(DmRecursos &)> dataSet;
    };
    static std::vector<Historia> historias()
    {
        // The lambdas spell out their reference return type. Without it the type would be deduced
        // as a plain VelaClientDataSet, a separate object and not the dataset the dialog is bound
        // to.
        return {{"EMP_COMPET", "EditHisCompetencia", "ECC_FECHA", "ECC_COMENT",
                 [](DmRecursos &d) -> VelaClientDataSet & { return d.cdsHisCompeten(); }},
                {"EMP_EVALUA", "EditHisEvaluaComp", "EC_FECHA", "EC_COMENT",
                 [](DmRecursos &d) -> VelaClientDataSet & { return d.cdsHisCompEvalua(); }}};
    }

    // Held by pointer so that it can be created after the base set-up and destroyed at a chosen
    // point of the tear-down.
    std::unique_ptr<DmCatalogos> catalogos;
};

// Adding to either history opens its dialog through the module's hook; the level lookup offers
// only the levels of the competency the row names (its code quoted in the filter), and the row is
// saved with the start of that competency's latest revision.
TEST_F(CompetenciasEmpleadoDialogosTest, eachDialogOpensFromItsHistoryAndOffersOnlyItsCompetencysLevels)
{
    for (const Historia &h : historias()) {
        SCOPED_TRACE(h.dialogo);
        VelaClientDataSet &ds = h.dataSet(*dm);
        ds.conectar();
        // Counted before the dialog opens, so that the later check is on the difference and
        // doesn't depend on how many rows the demo data holds.
        const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                             .arg(QLatin1String(h.tabla))
                                             .arg(empleado));
        // Both scripts must be in place before agregar() below, which doesn't return until the
        // dialog closes. The answer runs inside that call, with the form on screen.
        ModalScript forms;
        DialogScript boxes;
        forms.answer([&](QDialog &form) {
            // Casting to the common base lets the same steps drive both dialogs. The assertion
            // guards the pointer; when it fails it leaves just this lambda, not the whole test.
            auto *d = qobject_cast<EditHisCompetenciaBase *>(&form);
            ASSERT_NE(d, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(form.objectName(), QString::fromLatin1(h.dialogo));
            // A code with an apostrophe stays one quoted value.
            campo(ds, "CC_CODIGO").setAsString(QStringLiteral("O'NE"));
            // The filter has to follow the dataset field at once, without a click or a change of
            // focus. The apostrophe is doubled as SQL text requires: O'NE becomes 'O''NE'. Left
            // single, it would end the value after the O.
            EXPECT_EQ(d->nivel()->filtro(), QStringLiteral("CC_CODIGO = 'O''NE'"));
            campo(ds, "CC_CODIGO").setAsString(QStringLiteral("SEGMAQ"));
            EXPECT_EQ(d->nivel()->filtro(), QStringLiteral("CC_CODIGO = 'SEGMAQ'"));
            VelaLookupDataSet *niveles = d->nivel()->lookupDataset();
            ASSERT_NE(niveles, nullptr);
            QString descripcion;
            // The same filter is passed to the lookup by hand. SEGMAQ has levels 1 and 2, so key 2
            // is found with its own description, while key 3 in the check below is not.
            EXPECT_TRUE(niveles->lookupKey(QStringLiteral("2"), d->nivel()->filtro(), descripcion));
            EXPECT_EQ(descripcion, QString::fromUtf8("Opera sin supervisión"));
            // Level 3 belongs to other competencies only.
            EXPECT_FALSE(niveles->lookupKey(QStringLiteral("3"), d->nivel()->filtro(), descripcion));
            campo(ds, "NC_NIVEL").setAsInteger(2);
            campo(ds, h.comentario).setAsString(QString::fromUtf8("Evaluación en planta, línea 3"));
            testing::capturaSiSePide(&form, QString::fromLatin1(h.dialogo));
            // OK saves and the dialog stays on the saved row; Cancelar then closes it.
            d->ok()->click();
            // Browse means that the insert was posted. Had the save been refused, the row would
            // still be in Insert, as the next test checks.
            EXPECT_EQ(ds.state(), DataSetState::Browse);
            EXPECT_FALSE(d->revision()->text().isEmpty());
            d->cancelar()->click();
        });
        // Opens the dialog through the same call the screens make. The scripted answer above has
        // already run when it returns.
        ds.agregar();
        // Zero pending answers proves that a dialog did open. Without this check, a hook that
        // opened nothing would skip all the expectations inside the lambda without a sound.
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        // No change may remain in the client dataset: the row must have been sent to the server
        // and not just posted locally.
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                     .arg(QLatin1String(h.tabla))
                                     .arg(empleado)),
                  antes + 1);
        // The column may carry a time part, so just the first ten characters, the yyyy-mm-dd date,
        // are compared with the newest revision start.
        EXPECT_EQ(enServidor(QStringLiteral("SELECT RC_FEC_INI FROM %1 WHERE CB_CODIGO = %2 AND CC_CODIGO = "
                                            "'SEGMAQ'")
                                 .arg(QLatin1String(h.tabla))
                                 .arg(empleado))
                      .left(10),
                  revisionEnServidor("SEGMAQ"));
    }
}

// OK on a row without a competency or without a level shows the check's message; the dialog stays
// with the row as typed (nothing reaches the server).
TEST_F(CompetenciasEmpleadoDialogosTest, badInputInEachDialogShowsItsMessageAndKeepsWhatWasTyped)
{
    // Each case breaks one rule at a time. The first two have a valid level, so the message must
    // come from the competency, and two spaces count as empty. The third names a competency but
    // has level 0, which counts as no level.
    const struct
    {
        const char *competencia;
        int nivel;
        const char *mensaje;
    } casos[] = {
        {"", 2, "Competencia No Puede Quedar Vacío"},
        {"  ", 2, "Competencia No Puede Quedar Vacío"},
        {"TRAEQU", 0, "Nivel No Puede Quedar Vacío"},
    };
    for (const Historia &h : historias()) {
        VelaClientDataSet &ds = h.dataSet(*dm);
        ds.conectar();
        // The dialog is built directly and shown without a modal loop, so one instance can serve
        // all three cases and be examined after the refused OK.
        std::unique_ptr<EditHisCompetenciaBase> d;
        if (QLatin1String(h.dialogo) == QLatin1String("EditHisCompetencia")) {
            d = std::make_unique<EditHisCompetencia>(*dm);
        } else {
            d = std::make_unique<EditHisEvaluaComp>(*dm);
        }
        const int antes =
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(h.tabla)));
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(h.dialogo) + " " + c.mensaje);
            // The row must be in insert state before the dialog is shown, since its controls edit
            // the dataset's current row.
            ds.append();
            d->show();
            campo(ds, "CC_CODIGO").setAsString(QString::fromLatin1(c.competencia));
            campo(ds, "NC_NIVEL").setAsInteger(c.nivel);
            // A date other than the fixed default of 15 March 2027, so the later check can tell a
            // date that was kept from one that was filled in again.
            campo(ds, h.fecha).setAsDateTime(DateTime::encodeDate(2027, 2, 3));
            campo(ds, h.comentario).setAsString(QStringLiteral("Revisar con el supervisor"));
            DialogScript boxes;
            // Queued before the click because the message box blocks inside it.
            boxes.answer(mrOk);
            d->ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
            // Still in Insert: the refused OK neither posted the row nor cancelled it, so the user
            // can correct it and press OK again.
            EXPECT_EQ(ds.state(), DataSetState::Insert);
            EXPECT_TRUE(d->isVisible());
            // The comment is read from the control and the other values from the dataset, so both
            // sides are shown to have kept the input. The two spaces must come back as typed, not
            // trimmed.
            EXPECT_EQ(d->comentario()->text(), QStringLiteral("Revisar con el supervisor"));
            EXPECT_EQ(campo(ds, "CC_CODIGO").asString(), QString::fromLatin1(c.competencia));
            EXPECT_EQ(campo(ds, "NC_NIVEL").asInteger(), c.nivel);
            EXPECT_EQ(campo(ds, h.fecha).asDateTime().toQDate(), QDate(2027, 2, 3));
            testing::capturaSiSePide(d.get(), QString::fromLatin1(h.dialogo) + QStringLiteral("_Error"));
            // Drops the refused row so that the next case starts from a fresh insert and nothing
            // is left pending for the final count.
            ds.cancel();
            d->hide();
        }
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(h.tabla))),
                  antes);
    }
}

// The employee file pages of medical insurance, competencies and evaluations show the active
// employee's rows.
TEST_F(CompetenciasEmpleadoDialogosTest, employeeFilePagesShowTheActiveEmployeesRows)
{
    // Pairs each page's class name with the table its rows come from. The table name goes straight
    // into the SQL count below.
    const struct
    {
        const char *clase;
        const char *tabla;
    } casos[] = {
        {"HisSegurosGastosMedicos", "EMP_POLIZA"},
        {"HisCompetencias", "EMP_COMPET"},
        {"HisEvaluaCompeten", "EMP_EVALUA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        const PaginaGridEmpleado *pagina = nullptr;
        // Finds the page's definition by class name in the list the application itself uses, so a
        // page dropped from that list fails here. The pointer is used after the loop, so the list
        // must outlive it.
        for (const PaginaGridEmpleado &p : paginasGridEmpleado()) {
            if (QLatin1String(p.clase) == QLatin1String(c.clase)) {
                pagina = &p;
            }
        }
        ASSERT_NE(pagina, nullptr);
        EmpGridPagina forma(*dm, *pagina);
        forma.resize(900, 420);
        // The page loads its rows on connecting. The assertion stops the test there, because the
        // counts below would mean nothing without a loaded grid.
        ASSERT_TRUE(forma.doConnect());
        forma.show();
        const int filas = forma.grid()->model()->rowCount();
        // The count is filtered by the active employee, so a page that showed everybody's rows
        // would fail wherever other employees have rows too.
        EXPECT_EQ(filas, cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = %2")
                                            .arg(QLatin1String(c.tabla))
                                            .arg(empleado)));
        EXPECT_GT(forma.grid()->model()->columnCount(), 3);
        testing::capturaSiSePide(&forma, QString::fromLatin1(c.clase));
    }
}

// The compliance percentages of a plan: a row is met by an evaluation at its level or above; each
// part counts only when it has rows.
TEST(PlanCapacitacionPorcentajes, tablaDePlanes)
{
    // One row of a plan: which part it belongs to, the level asked for and the level reached.
    struct Fila
    {
        const char *tipo;
        int requerido;
        int evaluado; // -1: no evaluation
    };
    // The total is the mean of the parts that have rows, not the share of all rows. In the second
    // case the individual part is 1 of 1 and the position's 1 of 4, so the total is (100 + 25) / 2
    // = 62.50, where counting rows would give 2 of 5, or 40. With individual rows alone, 2 of 3
    // gives 66.67 for both, as the empty part doesn't pull the mean down.
    const struct
    {
        const char *caso;
        std::vector<Fila> filas;
        const char *total;
        const char *puesto;
        const char *individual;
    } casos[] = {
        {"solo del puesto, la mitad",
         {{"Puesto", 2, 2}, {"Puesto", 2, 1}, {"Puesto", 3, 4}, {"Puesto", 1, -1}},
         "50.00 %",
         "50.00 %",
         "0.00 %"},
        {"una individual y cuatro del puesto",
         {{"Individual", 2, 3}, {"Puesto", 2, 2}, {"Puesto", 2, 1}, {"Puesto", 3, -1}, {"Puesto", 1, 0}},
         "62.50 %",
         "25.00 %",
         "100.00 %"},
        {"solo individuales, dos de tres",
         {{"Individual", 1, 1}, {"Individual", 2, 5}, {"Individual", 3, 2}},
         "66.67 %",
         "0.00 %",
         "66.67 %"},
        {"sin evaluaciones", {{"Individual", 1, -1}, {"Puesto", 1, -1}}, "0.00 %", "0.00 %", "0.00 %"},
        {"vacío", {}, "0.00 %", "0.00 %", "0.00 %"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A dataset in memory with just the four columns filled below, so the calculation runs
        // without a server.
        ClientDataSet plan;
        plan.addFieldDef({QStringLiteral("PC_GLOBAL"), FieldType::String, 10});
        plan.addFieldDef({QStringLiteral("NC_NIVEL"), FieldType::Integer});
        plan.addFieldDef({QStringLiteral("EC_NIVEL"), FieldType::Integer});
        plan.addFieldDef({QStringLiteral("EC_FECHA"), FieldType::DateTime});
        plan.createDataSet();
        for (const Fila &f : c.filas) {
            plan.append();
            plan.field(QStringLiteral("PC_GLOBAL")).setAsString(QLatin1String(f.tipo));
            plan.field(QStringLiteral("NC_NIVEL")).setAsInteger(f.requerido);
            // With -1 both evaluation fields stay null, as in a plan row that was never evaluated.
            // A level of 0 is different: it is a recorded evaluation that falls short of the
            // required level 1.
            if (f.evaluado >= 0) {
                plan.field(QStringLiteral("EC_NIVEL")).setAsInteger(f.evaluado);
                plan.field(QStringLiteral("EC_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 2, 1));
            }
            plan.post();
        }
        // Leaves the cursor on a row where a walk from the top would not begin, so a lost position
        // would show. An empty plan has no row to move to.
        if (!c.filas.empty()) {
            plan.last();
        }
        // The percentages need a pass over all the rows, yet the user's grid may sit on the same
        // dataset, so the current row must be the same afterwards.
        const int antes = plan.recNo();
        const PorcentajesPlan p = CompetenciasEmpleado::porcentajesPlan(plan);
        // The formatted text is compared, which covers the rounding to two decimals and the sign
        // as well: two thirds has to read 66.67 %.
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.total), QString::fromUtf8(c.total));
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.puesto), QString::fromUtf8(c.puesto));
        EXPECT_EQ(CompetenciasEmpleado::textoPorcentaje(p.individual), QString::fromUtf8(c.individual));
        EXPECT_EQ(plan.recNo(), antes);
    }
}

// The status of a course cell for a table of reference dates and warning days.
TEST(PlanCursosEstatus, tablaDeFechasDeReferencia)
{
    using E = EstatusCeldaCurso;
    const DateTime programado = DateTime::encodeDate(2027, 8, 31);
    // A course is about to expire when the days left are fewer than the warning days, and the day
    // itself still counts: 10 and 0 days left with a warning of 30 give PorVencer, but exactly 30
    // gives Programado. With a warning of 0, one day left is still Programado. One day past is
    // Vencido.
    const struct
    {
        const char *caso;
        // The cell's count of courses taken. A 1 with a date is Tomado even five days late,
        // whereas a 0 with a date has no status.
        double valor;
        // False for a total cell, which gets no status even when the date has passed.
        bool deEmpleado;
        DateTime tomado;
        int diasAntes; // reference date this many days before the programmed one (negative: after)
        int aviso;
        E estatus;
    } casos[] = {
        {"10 días antes, aviso 30", 0, true, {}, 10, 30, E::PorVencer},
        {"40 días antes, aviso 30", 0, true, {}, 40, 30, E::Programado},
        {"un día después", 0, true, {}, -1, 30, E::Vencido},
        {"el mismo día", 0, true, {}, 0, 30, E::PorVencer},
        {"justo en el aviso", 0, true, {}, 30, 30, E::Programado},
        {"sin aviso, un día antes", 0, true, {}, 1, 0, E::Programado},
        {"tomado", 1, true, DateTime::encodeDate(2027, 3, 1), -5, 30, E::Tomado},
        {"total de un puesto", 0, false, {}, -5, 30, E::Ninguno},
        {"con fecha tomada y valor 0", 0, true, DateTime::encodeDate(2027, 3, 1), -5, 30, E::Ninguno},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The reference date is worked back from the programmed one: 10 days before 31 August is
        // 21 August, and -1 gives 1 September.
        EXPECT_EQ(CompetenciasEmpleado::estatusCeldaCurso(c.valor, c.deEmpleado, c.tomado, programado,
                                                          DateTime(programado.days() - c.diasAntes), c.aviso),
                  c.estatus);
    }
}

// The plan screen shows the profile's and the individual competencies with the percentages; a
// profile row is neither modified nor deleted, and deleting an individual row removes that
// competence only.
TEST_F(CompetenciasEmpleadoDialogosTest, planDeCapacitacionConSusCompetenciasIndividuales)
{
    // Puts the employee in a known position and then clears their own records, so that every
    // number below follows from the three rows inserted here and the position's matrix.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_PUESTO = 'SUP' WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_COMPET WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_EVALUA WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO EMP_COMPET (CB_CODIGO, CC_CODIGO, NC_NIVEL, ECC_FECHA, ECC_COMENT, "
                       "US_CODIGO) VALUES (?, 'SEGIND', 2, '2027-01-10', 'Por su área', 1), (?, 'SEGMAQ', 1, "
                       "'2027-01-10', '', 1)"),
        {empleado, empleado});
    // Level 3 is above the individual requirement of 2, so this one evaluation can meet several
    // plan rows at once.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO EMP_EVALUA (CB_CODIGO, CC_CODIGO, EC_FECHA, NC_NIVEL, EC_COMENT, "
                           "US_CODIGO) VALUES (?, 'SEGIND', '2027-02-01 10:00:00', 3, '', 1)"),
            {empleado});
    // Counts the position's share of the plan on the server. A competency that belongs to two
    // active groups counts twice, once for each group's required level.
    const int delPuesto = cuentaServidor(QStringLiteral(
        "SELECT COUNT(*) FROM PTO_GPOCOMP G JOIN MAT_PERF M ON M.CP_CODIGO = G.CP_CODIGO WHERE "
        "G.PU_CODIGO = 'SUP' AND G.PP_ACTIVO = 'S'"));
    ASSERT_GT(delPuesto, 0);
    HisPlanCapacita forma(*dm);
    forma.resize(1000, 460);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    VelaClientDataSet &plan = dm->cdsPlanCapacitacion();
    EXPECT_EQ(forma.grid()->model()->rowCount(), delPuesto + 2);
    // SEGIND evaluated at 3 meets the individual row (level 2) and both SEGIND rows of the
    // position's six (levels 2 and 3); SEGMAQ has no evaluation.
    ASSERT_EQ(delPuesto, 6);
    // One of the two individual rows is met, giving 50; two of the position's six give 33.33; the
    // total is their mean, (50 + 33.33) / 2 = 41.67.
    EXPECT_EQ(forma.individual()->text(), QStringLiteral("50.00 %"));
    EXPECT_EQ(forma.puesto()->text(), QStringLiteral("33.33 %"));
    EXPECT_EQ(forma.total()->text(), QStringLiteral("41.67 %"));
    testing::capturaSiSePide(&forma, QStringLiteral("HisPlanCapacita"));
    // Stands on a profile row, because the refusals checked next depend on the plan's current row.
    ASSERT_TRUE(plan.locate(QStringLiteral("PC_GLOBAL"), OleVariant(QStringLiteral("Puesto"))));
    for (const auto &[accion, mensaje] :
         {std::pair{&BaseConsulta::doDelete, "Solo Se Pueden Borrar Competencias Individuales"},
          std::pair{&BaseConsulta::doEdit, "Solo Se Pueden Modificar Competencias Individuales"}}) {
        // One answer for one expected box. The refusal must come at once, with no confirmation
        // asked first.
        DialogScript boxes;
        boxes.answer(mrOk);
        (forma.*accion)();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8(mensaje));
    }
    // Both fields are needed to find the row: SEGMAQ may also be asked for by the position, and a
    // profile row can't be deleted.
    ASSERT_TRUE(plan.locate(
        QStringLiteral("PC_GLOBAL;CC_CODIGO"),
        QList<OleVariant>{OleVariant(QStringLiteral("Individual")), OleVariant(QStringLiteral("SEGMAQ"))}));
    // The individual competencies stand on the other row: the delete goes to the plan's row.
    ASSERT_TRUE(
        dm->cdsHisCompeten().locate(QStringLiteral("CC_CODIGO"), OleVariant(QStringLiteral("SEGIND"))));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        forma.doDelete();
    }
    // The remaining codes are joined into one text, so this single check shows both that SEGMAQ
    // went and that SEGIND stayed.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT GROUP_CONCAT(CC_CODIGO) FROM EMP_COMPET WHERE CB_CODIGO = %1")
                             .arg(empleado)),
              QStringLiteral("SEGIND"));
    EXPECT_EQ(forma.grid()->model()->rowCount(), delPuesto + 1);
    // SEGIND is now the sole individual row and is met, hence 100. The position's part hasn't
    // changed, so the total becomes (100 + 33.33) / 2 = 66.67.
    EXPECT_EQ(forma.individual()->text(), QStringLiteral("100.00 %"));
    EXPECT_EQ(forma.total()->text(), QStringLiteral("66.67 %"));
}

// The skills matrix pivots the rows of a position: two competences of one name stay two columns,
// cells are red or green; the multiple evaluation takes only the selected incomplete cells of
// employees, by the codes the cells keep, refuses an empty selection and one of complete cells or
// totals only, and records one evaluation each.
TEST_F(CompetenciasEmpleadoDialogosTest, matrizDeHabilidadesEvaluaLasCeldasIncompletas)
{
    // Copies the name of SEGIND under a second code. A pivot that told its columns apart by
    // heading would merge the two.
    sqlExec(demo(), QStringLiteral("INSERT INTO COMPETEN (CC_CODIGO, CC_ELEMENT, CC_ACTIVO) SELECT 'SEGIN2', "
                                   "CC_ELEMENT, 'S' FROM COMPETEN WHERE CC_CODIGO = 'SEGIND'"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO COMP_NIV (CC_CODIGO, NC_NIVEL, NC_DESCRIP) VALUES ('SEGIN2', 1, "
                           "'Inicial')"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO COMP_REV (CC_CODIGO, RC_REVISIO, RC_FEC_INI, US_CODIGO) VALUES "
                           "('SEGIN2', 'R1', '2027-01-01', 1)"));
    // Adds the new competency to a group's profile at level 1, which is what brings it into the
    // matrix as a requirement.
    sqlExec(demo(), QStringLiteral("INSERT INTO MAT_PERF (CP_CODIGO, CC_CODIGO, NC_NIVEL, PC_PESO) VALUES "
                                   "('SUPPRO', 'SEGIN2', 1, 10)"));
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_PUESTO = 'SUP' WHERE CB_CODIGO = %1").arg(empleado));
    // With no evaluations left and SEGMAQ at level 1 as the one competency recorded below,
    // SEGMAQ's cell is complete and the SEGIND and SEGIN2 cells are not.
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_EVALUA WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(demo(), QStringLiteral("DELETE FROM EMP_COMPET WHERE CB_CODIGO = %1").arg(empleado));
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO EMP_COMPET (CB_CODIGO, CC_CODIGO, NC_NIVEL, ECC_FECHA, US_CODIGO) VALUES "
                       "(?, 'SEGMAQ', 1, '2027-01-10', 1)"),
        {empleado});
    MatrizHabilidades forma(*dm);
    forma.resize(1200, 520);
    // Attached before the first load, so the model's signals and indexes are checked during every
    // later reset, filter and refresh. In Fatal mode a broken model rule ends the run.
    QAbstractItemModelTester tester(forma.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    // Nothing is read before a position or group is chosen.
    EXPECT_EQ(forma.modelo()->rowCount(), 0);
    forma.puesto()->setLlave(QStringLiteral("SUP"));
    forma.refrescar()->click();
    ModeloPivote &m = *forma.modelo();
    ASSERT_GT(m.rowCount(), 1);
    // Cells are found by employee and competency code. The heading would not do here, since two
    // columns share it.
    const QModelIndex segind = m.indiceCelda(empleado, QStringLiteral("SEGIND"));
    const QModelIndex segin2 = m.indiceCelda(empleado, QStringLiteral("SEGIN2"));
    const QModelIndex segmaq = m.indiceCelda(empleado, QStringLiteral("SEGMAQ"));
    ASSERT_TRUE(segind.isValid() && segin2.isValid() && segmaq.isValid());
    EXPECT_NE(segind.column(), segin2.column());
    // Equal headings on different columns are the point of the copied competency: same name,
    // separate cells.
    EXPECT_EQ(m.headerData(segind.column(), Qt::Horizontal), m.headerData(segin2.column(), Qt::Horizontal));
    EXPECT_EQ(segind.data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0x92, 0x8C));
    EXPECT_EQ(segmaq.data(Qt::BackgroundRole).value<QColor>(), QColor(0xB8, 0xFF, 0x9F));
    EXPECT_EQ(forma.comboFiltro(QStringLiteral("CP_ELEMENT"))->count(), 3);
    testing::capturaSiSePide(&forma, QStringLiteral("MatrizHabilidades"));
    // Replaces the selection with exactly these cells. The Select flag adds to what is selected,
    // so the old selection has to be cleared first.
    const auto selecciona = [&](const QModelIndexList &celdas) {
        forma.vista()->selectionModel()->clearSelection();
        for (const QModelIndex &c : celdas) {
            forma.vista()->selectionModel()->select(c, QItemSelectionModel::Select);
        }
    };
    {
        selecciona({});
        DialogScript boxes;
        boxes.answer(mrOk);
        forma.evaluar()->click();
        // With nothing selected the refusal comes first, so there is one box and no question
        // before it.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QStringLiteral("Seleccionar al menos una celda de la Matriz de Habilidades"));
    }
    // A complete cell and the position's total of an incomplete column.
    const QModelIndex totalPuesto = m.index(segind.parent().row(), segind.column());
    // A sum of 0 makes this total look like an incomplete cell. It must be left out for being a
    // total and not for its value.
    ASSERT_EQ(totalPuesto.data(ModeloPivote::RolSuma).toDouble(), 0);
    for (const QModelIndexList &celdas : {QModelIndexList{segmaq}, QModelIndexList{totalPuesto}}) {
        selecciona(celdas);
        DialogScript boxes;
        // Here there are two boxes: the question is answered with yes, and then the refusal
        // appears because no selected cell qualifies.
        boxes.answer({mrYes, mrOk});
        forma.evaluar()->click();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[1].mensaje,
                  QString::fromUtf8("La Evaluación es sobre los registros de empleados y competencias. No "
                                    "sobre agrupaciones"));
    }
    // Two cells that qualify among two that don't. The complete cell and the total must be dropped
    // quietly, without spoiling the rest.
    selecciona({segind, segin2, segmaq, totalPuesto});
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA"));
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            // A cast to a reference throws when another dialog opens, so the steps below can't run
            // against the wrong form.
            auto &d = dynamic_cast<EvaluacionMultiple &>(form);
            // Each row becomes one text with its fields joined by a bar. Sorting them removes any
            // dependence on the order in which the cells were selected.
            QStringList renglones = recursosRenglones(
                dm->cdsEvaluacionSel(),
                {QStringLiteral("CB_CODIGO"), QStringLiteral("CC_CODIGO"), QStringLiteral("NC_NIVEL")});
            renglones.sort();
            // SEGIND is asked for at levels 2 and 3 by two groups, yet its cell gives a single
            // row, at level 2.
            EXPECT_EQ(renglones, (QStringList{QStringLiteral("%1|SEGIN2|1").arg(empleado),
                                              QStringLiteral("%1|SEGIND|2").arg(empleado)}));
            // The grid gains no rows by moving past its end.
            dm->cdsEvaluacionSel().append();
            EXPECT_EQ(dm->cdsEvaluacionSel().recordCount(), 2);
            testing::capturaSiSePide(&d, QStringLiteral("EvaluacionMultiple"));
            d.ok()->click();
        });
        DialogScript boxes;
        // The yes answers the question asked before the dialog opens. The dialog's own steps are
        // in the other script, and both have to be ready before the click.
        boxes.answer(mrYes);
        forma.evaluar()->click();
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_EVALUA")), antes + 2);
    // Refreshed: the new competence is met; SEGIND at level 2 meets one of its two groups.
    EXPECT_EQ(m.indiceCelda(empleado, QStringLiteral("SEGIN2")).data(ModeloPivote::RolValor).toDouble(), 100);
    // Level 2 was recorded: it satisfies the group that asks for 2 but not the one that asks for
    // 3, so the cell is 1 of 2, or 50.
    EXPECT_EQ(m.indiceCelda(empleado, QStringLiteral("SEGIND")).data(ModeloPivote::RolValor).toDouble(), 50);
    // A later use reuses the dialog with its rows renewed.
    EvaluacionMultiple *primero = forma.dialogoEvaluacion();
    selecciona({m.indiceCelda(empleado, QStringLiteral("TRAEQU"))});
    ModalScript otra;
    otra.answer([&](QDialog &form) {
        EXPECT_EQ(&form, primero);
        // One row and not three: the two rows of the earlier use must be gone before the new one
        // is added.
        EXPECT_EQ(dm->cdsEvaluacionSel().recordCount(), 1);
        dynamic_cast<EvaluacionMultiple &>(form).cancelar()->click();
    });
    {
        DialogScript boxes;
        boxes.answer(mrYes);
        forma.evaluar()->click();
    }
    // The matrix is not edited.
    for (const auto &[accion, mensaje] :
         {std::pair{&BaseConsulta::doInsert, "No Se puede Agregar"},
          std::pair{&BaseConsulta::doDelete, "No se Puede Borrar en la Matriz"},
          std::pair{&BaseConsulta::doEdit, "No Se puede Modificar"}}) {
        // A fresh script for each action, so the count of boxes below belongs to that action
        // alone.
        DialogScript refusals;
        refusals.answer(mrOk);
        (forma.*accion)();
        ASSERT_EQ(refusals.shown().size(), 1U);
        EXPECT_EQ(refusals.shown().at(0).mensaje, QString::fromUtf8(mensaje));
    }
}

// The skills matrix exported expanded as an XLSX workbook: a file of the book's shape with every
// employee row.
TEST_F(CompetenciasEmpleadoDialogosTest, matrizDeHabilidadesSeExportaExpandida)
{
    MatrizHabilidades forma(*dm);
    ASSERT_TRUE(forma.doConnect());
    // Chooses by group instead of position, the other way to ask for rows, so the matrix may hold
    // several positions.
    forma.grupo()->setLlave(QStringLiteral("OPEPRO"));
    forma.refrescar()->click();
    ASSERT_GT(forma.modelo()->rowCount(), 0);
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The name is given without an extension on purpose: the export has to add .xlsx itself, and
    // the file is looked for under that name below.
    const QString archivo = QDir(carpeta.path()).filePath(QStringLiteral("matriz"));
    QString propuesto;
    // Takes the place of the file dialog. It notes the name the screen proposes, checks that the
    // dialog is for saving and returns the chosen path.
    instalaEjecutorDialogoArchivo([&](const DialogoArchivo &d) -> std::optional<QString> {
        propuesto = d.archivo;
        EXPECT_TRUE(d.guardar);
        return archivo;
    });
    // The executor holds references to local variables, so it must be removed when the test ends.
    // The guard does this even when an assertion returns early.
    const auto sinEjecutor = qScopeGuard([] { instalaEjecutorDialogoArchivo({}); });
    {
        // No answer is queued, as the export should finish without asking or reporting anything.
        DialogScript boxes;
        forma.doExportar();
        EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_EQ(propuesto, QStringLiteral("MatrizHabilidades.xlsx"));
    QFile libro(archivo + QStringLiteral(".xlsx"));
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    // An XLSX workbook is a ZIP archive, and its first two bytes are the letters PK. This tells it
    // from a text file that merely carries the extension.
    EXPECT_TRUE(libro.read(2) == "PK");
    const auto tabla = forma.modelo()->tablaExpandida();
    int empleados = 0;
    // Employees are the children of the position rows, so they are counted under each group and
    // not at the top level.
    for (int g = 0; g < forma.modelo()->numGrupos(); ++g) {
        empleados += forma.modelo()->rowCount(forma.modelo()->index(g, 0));
    }
    // Header, employees, a total per position and the grand total.
    EXPECT_EQ(int(tabla.size()), 1 + empleados + forma.modelo()->numGrupos() + 1);
}

// The plan of programmed courses: the lookups follow the setting (two numbers, two lookups), the
// configuration refuses a fifth table; each cell's status follows the reference date and the
// warning days; history and recording refuse anything but one valid cell, recording refuses a
// taken one, and recording a programmed course turns its cell; the active employee stays.
TEST_F(CompetenciasEmpleadoDialogosTest, planDeCursosProgramados)
{
    instalaFormasCapacitacion(*dm);
    dm->contexto().tieneDerecho = [](int, int) { return true; };
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(*dm);
    // The setting lists the chosen tables by number. It has to be written before the screen is
    // built and connected, since the lookups are laid out from it.
    e.filtroCursos = QStringLiteral("1,5");
    // Records each change of active employee in the fixture's variable, so the checks below can
    // see the switch made for a dialog and the return from it.
    e.setEmpleadoNumero = [this](int numero) {
        empleado = numero;
        return true;
    };
    // Kept apart because the hook above overwrites empleado.
    const int activo = empleado;
    MatrizCursos forma(*dm);
    forma.resize(1300, 620);
    QAbstractItemModelTester tester(forma.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(forma.doConnect());
    forma.show();
    EXPECT_EQ(forma.etiquetaLookup(0)->text(), QStringLiteral("Puesto:"));
    EXPECT_EQ(forma.etiquetaLookup(1)->text(), QStringLiteral("Curso:"));
    EXPECT_FALSE(forma.lookup(2)->isVisible());
    EXPECT_FALSE(forma.lookup(3)->isVisible());
    EXPECT_EQ(forma.modelo()->rowCount(), 0);
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<ConfigFiltroCursos &>(form);
            // Nothing has been changed yet, so there is nothing to accept and the second button
            // just leaves. Once a box is clicked, OK is enabled and the other button turns into a
            // cancel.
            EXPECT_FALSE(d.ok()->isEnabled());
            EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Salir"));
            // Tables 1 and 5 are already checked, so these three make five, one over the limit of
            // four.
            for (const int n : {2, 3, 4}) {
                d.caja(n)->click();
            }
            EXPECT_TRUE(d.ok()->isEnabled());
            EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Cancelar"));
            {
                // A message box over an open dialog: its script lives inside the dialog's answer
                // and covers this one click.
                DialogScript boxes;
                boxes.answer(mrOk);
                d.ok()->click();
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].mensaje,
                          QStringLiteral("Se pueden seleccionar máximo 4 tablas y/o catálogos"));
            }
            EXPECT_TRUE(d.isVisible());
            testing::capturaSiSePide(&d, QStringLiteral("ConfigFiltroCursos"));
            // Unchecking 3 and 5 leaves 1, 2 and 4, which is within the limit, so the second OK is
            // accepted and the dialog closes.
            d.caja(3)->click();
            d.caja(5)->click();
            d.ok()->click();
        });
        forma.configurar()->click();
    }
    EXPECT_EQ(e.filtroCursos, QStringLiteral("1,2,4"));
    // The third lookup must appear without reopening the screen, while the fourth stays hidden
    // because three tables are chosen.
    EXPECT_EQ(forma.etiquetaLookup(2)->text(), QStringLiteral("Clase de Curso:"));
    EXPECT_FALSE(forma.lookup(3)->isVisible());

    // The two lowest active employee codes of position ALM. The inner query is needed so that the
    // limit applies to the rows before GROUP_CONCAT folds them into one; outside it would limit a
    // single row.
    const QList<int> almacen = [this] {
        QList<int> out;
        for (const QString &n :
             enServidor(QStringLiteral("SELECT GROUP_CONCAT(CB_CODIGO) FROM (SELECT CB_CODIGO "
                                       "FROM EMPLEADO WHERE CB_PUESTO = 'ALM' AND CB_ACTIVO = "
                                       "'S' ORDER BY CB_CODIGO LIMIT 2)"))
                 .split(QLatin1Char(','))) {
            out << n.toInt();
        }
        return out;
    }();
    ASSERT_EQ(almacen.size(), 2);
    forma.lookup(0)->setLlave(QStringLiteral("ALM"));
    forma.refrescar()->click();
    ModeloPivote &m = *forma.modelo();
    const QModelIndex tomado = m.indiceCelda(almacen[0], QStringLiteral("SEG01"));
    const QModelIndex programado = m.indiceCelda(almacen[1], QStringLiteral("MON01"));
    ASSERT_TRUE(tomado.isValid() && programado.isValid());
    EXPECT_EQ(tomado.data(ModeloPivote::RolEstatus).toInt(), int(EstatusCeldaCurso::Tomado));
    EXPECT_EQ(tomado.data().toString(), QStringLiteral("1"));
    // The due date is worked out on the server, 60 days after the seniority date, independently of
    // the screen. For 1 January 2027 that would be 2 March.
    const DateTime fechaProgramada = DateTime::fromQDate(
        QDate::fromString(enServidor(QStringLiteral("SELECT DATE(CB_FEC_ANT, '+60 days') FROM EMPLEADO WHERE "
                                                    "CB_CODIGO = %1")
                                         .arg(almacen[1])),
                          Qt::ISODate));
    // The same three statuses as in the calculation's own table, now followed through the model to
    // the colour of the cell.
    const struct
    {
        int diasAntes;
        EstatusCeldaCurso estatus;
        QColor color;
    } casos[] = {
        {10, EstatusCeldaCurso::PorVencer, QColor(0xFF, 0xBF, 0x00)},
        {40, EstatusCeldaCurso::Programado, QColor(0x00, 0xA5, 0xFF)},
        {-1, EstatusCeldaCurso::Vencido, QColor(0xF7, 0x92, 0x8C)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.diasAntes);
        // Changing the reference date is enough to recolour the matrix; no refresh is clicked.
        forma.referencia()->setValue(DateTime(fechaProgramada.days() - c.diasAntes));
        const QModelIndex celda = m.indiceCelda(almacen[1], QStringLiteral("MON01"));
        EXPECT_EQ(celda.data(ModeloPivote::RolEstatus).toInt(), int(c.estatus));
        EXPECT_EQ(celda.data(Qt::BackgroundRole).value<QColor>(), c.color);
        // The text stays the programmed date whatever the reference date is. Just the status and
        // the colour move with it.
        EXPECT_EQ(celda.data().toString(), fechaCorta(fechaProgramada));
    }
    forma.mostrarFecha()->click();
    // With the dates switched off the cell shows its count, which is 0 for a course not yet taken.
    EXPECT_EQ(m.indiceCelda(almacen[1], QStringLiteral("MON01")).data().toString(), QStringLiteral("0"));
    testing::capturaSiSePide(&forma, QStringLiteral("MatrizCursos"));

    const auto selecciona = [&](const QModelIndexList &celdas) {
        forma.vista()->selectionModel()->clearSelection();
        for (const QModelIndex &c : celdas) {
            forma.vista()->selectionModel()->select(c, QItemSelectionModel::Select);
        }
    };
    // Clicks a button that should be refused and returns the message. If there isn't exactly one
    // box, the result is a text such as "0 mensajes", which matches no expected message and shows
    // in the failure what happened.
    const auto mensaje = [&](QPushButton *boton) {
        DialogScript boxes;
        boxes.answer(mrOk);
        boton->click();
        return boxes.shown().size() == 1 ? boxes.shown()[0].mensaje
                                         : QStringLiteral("%1 mensajes").arg(boxes.shown().size());
    };
    const QString invalida = QStringLiteral(
        "No se puede consultar el historial. Se debe seleccionar el empleado y curso a consultar.");
    selecciona({});
    EXPECT_EQ(mensaje(forma.registrar()),
              QStringLiteral("Seleccionar una celda del plan de cursos programados."));
    // Two ways to miss the single valid cell: two cells at once, and one cell in a top-level row,
    // which belongs to a position and not to an employee. Both buttons must refuse both.
    for (const QModelIndexList &celdas : {QModelIndexList{m.indiceCelda(almacen[0], QStringLiteral("SEG01")),
                                                          m.indiceCelda(almacen[1], QStringLiteral("MON01"))},
                                          QModelIndexList{m.index(0, 1)}}) {
        selecciona(celdas);
        EXPECT_EQ(mensaje(forma.registrar()), invalida);
        EXPECT_EQ(mensaje(forma.verHistorial()), invalida);
    }
    selecciona({m.indiceCelda(almacen[0], QStringLiteral("SEG01"))});
    EXPECT_EQ(mensaje(forma.registrar()),
              QStringLiteral("No se puede agregar el curso tomado. Se debe seleccionar el empleado y curso a "
                             "consultar."));
    // A refused action must not have switched the active employee.
    EXPECT_EQ(empleado, activo);
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<VerHistorialMatrizCursos &>(form);
            EXPECT_EQ(d.grid()->model()->rowCount(), 1);
            EXPECT_EQ(d.curso()->text(), QStringLiteral("SEG01 : Seguridad e higiene industrial"));
            EXPECT_FALSE(d.cancelar()->isVisible());
            testing::capturaSiSePide(&d, QStringLiteral("VerHistorialMatrizCursos"));
            d.ok()->click();
        });
        // Without an answer queued, since viewing the history of a valid cell should raise no
        // message.
        DialogScript boxes;
        forma.verHistorial()->click();
        EXPECT_TRUE(boxes.shown().empty());
    }
    // The history belongs to another employee, so the active one has to be put back after the
    // dialog closes.
    EXPECT_EQ(empleado, activo);
    // The course history dataset is shared with other screens. A filter left on it would hide the
    // employee's other courses there.
    EXPECT_FALSE(dm->cdsHisCursos().isFiltered());
    // Recording the programmed course: the dialog comes with the course chosen.
    DialogScript *boxesDentro = nullptr;
    selecciona({m.indiceCelda(almacen[1], QStringLiteral("MON01"))});
    const int antes = cuentaServidor(
        QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE CB_CODIGO = %1 AND CU_CODIGO = 'MON01'")
            .arg(almacen[1]));
    {
        ModalScript dialogos;
        dialogos.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditHisCurso &>(form);
            EXPECT_EQ(d.curso()->llave(), QStringLiteral("MON01"));
            // While the dialog is open the active employee is the cell's, so that the course is
            // recorded for that person. The check after the click confirms the return.
            EXPECT_EQ(empleado, almacen[1]);
            d.ok()->click();
            // A dialog still visible after OK means that the save was refused. Its messages are
            // reported as failures, and Cancelar closes it, because otherwise the modal loop would
            // not end and the test would hang.
            if (d.isVisible()) {
                for (const auto &b : boxesDentro->shown()) {
                    ADD_FAILURE() << b.mensaje.toStdString();
                }
                d.cancelar()->click();
            }
        });
        DialogScript boxes;
        // The script is created after the lambda that reads it. The pointer is set before the
        // click, so it is valid by the time the lambda runs.
        boxesDentro = &boxes;
        forma.registrar()->click();
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? QString() : boxes.shown()[0].mensaje).toStdString();
    }
    EXPECT_EQ(cuentaServidor(
                  QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE CB_CODIGO = %1 AND CU_CODIGO = 'MON01'")
                      .arg(almacen[1])),
              antes + 1);
    // Looked up once more, as recording reloads the matrix.
    const QModelIndex ahora = m.indiceCelda(almacen[1], QStringLiteral("MON01"));
    EXPECT_EQ(ahora.data(ModeloPivote::RolEstatus).toInt(), int(EstatusCeldaCurso::Tomado));
    EXPECT_EQ(ahora.data(Qt::BackgroundRole).value<QColor>(), QColor(0xB8, 0xFF, 0x9F));
    EXPECT_EQ(empleado, activo);
    // The cursor must end on the cell just recorded, so the user keeps their place in a large
    // matrix after the reload.
    EXPECT_EQ(forma.vista()->currentIndex(), ahora);
}

} // namespace cardo
