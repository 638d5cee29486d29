/*
 * Drives the import wizards end to end: a test writes a small text file, puts its name in the
 * wizard, answers the dialogs from a script queued beforehand, and then checks the pages, the
 * process log or the database. The fixture joins a DmProcesos, its launchers and a wizard context,
 * and collects finished runs in mostrados. The parsed rows live in dm->cdsDataSet(), which the
 * file check fills and the run sends. Waiting for a run means waiting for mostrados to fill, so it
 * has to be empty before a run starts. The last two tests skip the wizard and call the launchers
 * directly.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/plazas_prueba.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "recursos/widgets/grids_importacion.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "recursos/widgets/wizard_recursos.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/procesos/procesos_derechos.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The import members against the stand-in server: the file check, the error list, the review,
// the run and what the process log keeps of it.
class WizardsImportacionTest : public EndToEndTest
{
protected:
    // The base class goes first because the server and the demo database used below come from it.
    // The wizard context receives raw pointers, so dm and arrancadores must exist before it is
    // filled in and must outlive any wizard built on it.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Takes the place of a result window: the finished process is stored and 0 is returned at
        // once, so no run stops to wait for a user.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            mostrados.push_back(info);
            return 0;
        });
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm);
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        appserverTestDerechosProcesos(*server);
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO ORDER BY CB_CODIGO"));
        while (q.next()) {
            numeros.push_back(q.value(0).toInt());
        }
        // The tests build their lines with n(0) and n(1), so two different employees are the least
        // the demo data must hold.
        ASSERT_GE(numeros.size(), 2u);
    }
    // Undoes SetUp in reverse. The launchers were built on *dm and go before it, and both go
    // before the base class takes down the server. The wizards are locals of the tests, so they
    // are already gone when contexto's pointers stop being valid.
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // Writes the lines into the temporary folder and returns the full path; a second call with the
    // same name replaces the file. The last line also gets its line end, so an empty string in the
    // list becomes a real empty line in the file. The open is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QString archivo(const QString &nombre, const QStringList &lineas)
    {
        const QString ruta = carpeta.path() + u'/' + nombre;
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The import files are Windows text (code page 1252, as the reader takes them).
        f.write((lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return ruta;
    }
    // The employee number at position i, as text ready to be joined into a line of a file.
    // Positions follow the ascending order of the query in SetUp, so n(0) is the lowest number.
    QString n(int i) const { return QString::number(numeros.at(std::size_t(i))); }
    // Counts the rows of PROCESO; taken before and after a step, it shows whether that step
    // recorded a process.
    int procesos() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(); }
    // Reads the process back from storage by its folio and returns the text of its first message.
    // A process without a record or without messages gives an empty text, so a search for an
    // expected phrase fails instead of reading past the end.
    QString bitacora(const ProcessInfo &info)
    {
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
        return registro && !registro->mensajes.empty() ? registro->mensajes.front().texto : QString();
    }
    // Takes a wizard whose file is already accepted to its summary and runs it to the end. Use it
    // for the first run of a test, because it does not empty mostrados.
    void corre(WizardRecursos &w)
    {
        WizardsRecursosKit::alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        w.ejecutar()->click();
        ASSERT_TRUE(w.wizard().ejecutado());
        // Both conditions are needed: no active process could also be true before the result has
        // been delivered, and a delivered result alone does not say that the work is over.
        // qWaitFor keeps the event loop turning meanwhile, for up to 60 seconds.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
    }
    // The rows of a grid as joined text, its first visible columns.
    static QStringList filas(VelaGrid *grid, int columnas)
    {
        // Hidden columns are skipped without using up the allowance. With the first of three
        // columns hidden and columnas = 2, the text holds the second and third, as "b|c". Columns
        // are taken in model order.
        QAbstractItemModel *m = grid->model();
        QStringList texto;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < m->columnCount() && celdas.size() < columnas; ++c) {
                if (!grid->isColumnHidden(c)) {
                    celdas << m->index(r, c).data().toString();
                }
            }
            texto << celdas.join(u'|');
        }
        return texto;
    }

    // Holds the import files of one test; a name never passed to archivo() is therefore sure to be
    // missing here.
    testing::TempDir carpeta;
    std::unique_ptr<DmProcesos> dm;
    // Declared after dm, on which it is built, so that even the default order of destruction would
    // release it first.
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoWizardRecursos contexto;
    // Finished processes in the order their results arrived. A test that runs several processes
    // clears it before each one, so that index 0 is the current run.
    std::vector<ProcessInfo> mostrados;
    // Employee numbers of the demo company in ascending order, read once in SetUp.
    std::vector<int> numeros;
};

// Each import: a file with a bad line shows its error list with the member's columns, OK goes on
// without the bad line to the review, and the run sends the good rows, recorded with the process.
TEST_F(WizardsImportacionTest, eachImportShowsItsErrorsReviewsAndRunsWithTheGoodRows)
{
    // The number of bad lines is not stored but follows from the lines less enviados. For process
    // 7, three lines with one sent leave two errors: the unknown employee 999999 and the date
    // 32/01/2024.
    const struct
    {
        int proceso;
        QStringList lineas;
        // Titles of the visible columns of the error list, in order; each import shows its own
        // fields between the line number and the two error columns.
        QStringList errores;
        // Operation name expected in the process log, which shows that the wizard called the right
        // one.
        const char *operacion;
        // Good rows, and so the row count the log must give for the run.
        int enviados;
    } casos[] = {
        {7,
         {n(0) + ",CAMBIO,15/01/2024,,,Ajuste", "999999,CAMBIO,15/01/2024", n(1) + ",TURNO,32/01/2024"},
         {"Renglón", "Empleado", "Operación", "Fecha", "Código", "Adicionales", "Comentarios", "Errores",
          "Descripción de Errores"},
         "recursos/ImportarKardexLista",
         1},
        {111,
         {n(0) + ",F,PR-01,01/02/2024,1500.50", n(1) + ",F,PR-02,01/02/2024,mil"},
         {"Renglón", "Empleado", "Tipo", "Referencia", "Fecha Inicio", "Monto", "Errores",
          "Descripción de Errores"},
         "recursos/ImportarAhorrosPrestamos",
         1},
        {222,
         {n(0) + ",ana.lopez@empresa.mx", n(1) + ",sin-arroba", n(1) + ",jose.nunez@empresa.mx"},
         {"Renglón", "Código", "Correo a importar", "Errores", "Descripción de Errores"},
         "recursos/ImportarCorreoEmpresarialLista",
         2},
        // The courses taken: the stand-in reads each line's employee and group and refuses the
        // empty line and an employee it does not know; the review shows each employee's group.
        {98,
         {n(0) + ",1", "", n(1) + ",1", "999999,1"},
         {"Renglón", "Empleado", "Grupo", "Errores", "Descripción de Errores"},
         "recursos/ImportarAsistenciaSesionesLista",
         2},
    };
    // Removes the two employees' records of the course given in session 1, so the import of
    // process 98 starts with neither of them having it.
    for (const int i : {0, 1}) {
        sqlExec(
            demo(),
            QStringLiteral("DELETE FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = (SELECT CU_CODIGO FROM "
                           "SESION WHERE SE_FOLIO = 1)"),
            {numeros.at(std::size_t(i))});
    }
    // Builds the full name as the review grid shows it. COALESCE is needed because joining a null
    // second surname would make the whole name null; with it, such a name keeps the space before
    // the comma.
    const auto nombre = [this](int i) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || "
                                        "CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {numeros.at(std::size_t(i))})
            .toString();
    };
    // No employee has a business e-mail yet (the review would ask first).
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = NULL"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        // Without this the wait further down would be satisfied at once by the result of the
        // previous case, and mostrados[0] would belong to that case.
        mostrados.clear();
        WizardRecursos w(*definicionWizardRecursos(c.proceso), contexto);
        w.show();
        // Has to come after show(), since a button in a window not yet shown is never visible and
        // the check would prove nothing.
        EXPECT_FALSE(w.seleccionar()->isVisible());
        w.control<QLineEdit>("Archivo")->setText(
            archivo(QStringLiteral("imp%1.dat").arg(c.proceso), c.lineas));
        // The lines are comma separated here as in the other cases, but those keep the format
        // their wizard opens with.
        if (c.proceso == 98) {
            w.control<VelaKeyCombo>("Formato")->setValor(1); // delimited
        }
        testing::capturaSiSePide(&w, QStringLiteral("importacion_%1_parametros").arg(c.proceso));
        QStringList titulos;
        QStringList renglones;
        QStringList revision;
        {
            // The answers are queued in the order the dialogs will open, before the click that
            // opens them. That single click runs the whole check and comes back when the last
            // dialog has closed.
            ModalScript script;
            script.answer([&](QDialog &form) {
                auto *errores = qobject_cast<ErroresImportacionGridShow *>(&form);
                ASSERT_NE(errores, nullptr) << form.objectName().toStdString();
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Lista de Errores Detectados"));
                titulos = errores->titulosVisibles();
                // One column is enough, since these rows are only counted.
                renglones = filas(errores->grid(), 1);
                testing::capturaSiSePide(&form, QStringLiteral("importacion_%1_errores").arg(c.proceso));
                errores->ok()->click();
            });
            // The savings and loans import has no review: from its error list it goes straight to
            // the execution page.
            if (c.proceso != 111) {
                script.answer([&](QDialog &form) {
                    // Three columns give employee, name and group, the shape compared below for
                    // process 98.
                    revision = filas(static_cast<BasicoGridSelect &>(form).grid(), 3);
                    testing::capturaSiSePide(&form, QStringLiteral("importacion_%1_revision").arg(c.proceso));
                    static_cast<BasicoGridSelect &>(form).ok()->click();
                });
            }
            w.siguiente()->click();
        }
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_EQ(titulos, c.errores);
        // An empty line counts as a bad row too: process 98 has four lines and sends two, so two
        // errors are expected.
        EXPECT_EQ(renglones.size(), c.lineas.size() - c.enviados);
        if (c.proceso == 98) {
            EXPECT_EQ(revision, (QStringList{n(0) + u'|' + nombre(0) + QStringLiteral("|1"),
                                             n(1) + u'|' + nombre(1) + QStringLiteral("|1")}));
        }
        EXPECT_EQ(w.archivoVerificado(), w.control<QLineEdit>("Archivo")->text());
        testing::capturaSiSePide(&w, QStringLiteral("importacion_%1_resumen").arg(c.proceso));
        w.ejecutar()->click();
        ASSERT_TRUE(w.wizard().ejecutado());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
        EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
        // The first message names the operation on a line of its own and gives the count as "(2
        // renglones,". The bracket before the number keeps 12 from passing for 2.
        const QString log = bitacora(mostrados[0]);
        EXPECT_TRUE(log.contains(QString::fromUtf8("Operación: %1\n").arg(QLatin1String(c.operacion))))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("(%1 renglones,").arg(c.enviados))) << log.toStdString();
    }
}

// The org chart import: a line whose employee is no longer active shows in the error list; once it
// is accepted the employees left are reviewed and the run creates their positions, the boss's first.
TEST_F(WizardsImportacionTest, theOrgChartImportCreatesThePositionsOfTheGoodLines)
{
    // The lines below name employees 1, 5, 101 and 102 directly instead of using numeros, so the
    // test depends on those numbers and on the positions seeded here.
    siembraPlazasDePrueba(demo());
    WizardRecursos w(*definicionWizardRecursos(181), contexto);
    w.show();
    EXPECT_EQ(w.control<VelaKeyCombo>("Formato")->valor(), 0);
    w.control<VelaKeyCombo>("Formato")->setValor(1);
    // The first field is the employee and the second the boss: 101 reports to 1 and 102 reports to
    // 101. The position of 101 has to exist before that of 102 can point to it, and the refused
    // line of 5 between them must not disturb that.
    w.control<QLineEdit>("Archivo")->setText(
        archivo(QStringLiteral("Organigrama.DAT"),
                {QStringLiteral("101,1,Gerente de Ventas,,0,0,01/01/2026,"),
                 QStringLiteral("5,101,Vendedor,,0,0,01/01/2026,"),
                 QStringLiteral("102,101,Supervisor de Ventas,,1,1,01/01/2026,")}));
    testing::capturaSiSePide(&w, QStringLiteral("importacion_181_parametros"));
    QStringList titulos;
    QStringList errores;
    QStringList revision;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto *lista = qobject_cast<ErroresImportacionGridShow *>(&form);
            ASSERT_NE(lista, nullptr) << form.objectName().toStdString();
            titulos = lista->titulosVisibles();
            // Ten columns cover all the titles checked below, so each text ends with the error
            // count and its description, as in "|1|El Empleado # 5 está dado de baja".
            errores = filas(lista->grid(), 10);
            testing::capturaSiSePide(&form, QStringLiteral("importacion_181_errores"));
            lista->ok()->click();
        });
        script.answer([&](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
            revision = filas(static_cast<BasicoGridSelect &>(form).grid(), 12);
            testing::capturaSiSePide(&form, QStringLiteral("importacion_181_revision"));
            static_cast<BasicoGridSelect &>(form).ok()->click();
        });
        w.siguiente()->click();
    }
    EXPECT_EQ(titulos,
              (QStringList{"Renglón", "Empleado Jefe ", "Plaza Jefe", "Empleado", "Nombre Plaza", "Relación",
                           "Inicia", "Termina", "Errores", QString::fromUtf8("Descripción de Errores")}));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores.at(0).endsWith(QString::fromUtf8("|1|El Empleado # 5 está dado de baja")))
        << errores.at(0).toStdString();
    ASSERT_EQ(revision.size(), 2);
    EXPECT_TRUE(revision.at(0).contains(QStringLiteral("|101|"))) << revision.at(0).toStdString();
    EXPECT_TRUE(revision.at(1).contains(QStringLiteral("|102|"))) << revision.at(1).toStdString();
    corre(w);
    EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    // The base class name is required because the grid helper filas of this fixture hides the
    // inherited one that takes a query. The query joins each position to its boss through
    // PL_REPORTA, so a position left without a boss would be missing from the result.
    EXPECT_EQ(EndToEndTest::filas(
                  QStringLiteral("SELECT P.CB_CODIGO, P.PL_NOMBRE, J.CB_CODIGO FROM PLAZA P JOIN PLAZA "
                                 "J ON J.PL_FOLIO = P.PL_REPORTA WHERE P.CB_CODIGO IN (101, 102) ORDER "
                                 "BY P.CB_CODIGO")),
              (QStringList{"101|Gerente de Ventas|1", "102|Supervisor de Ventas|101"}));
}

// The file check's refusals: empty and missing names, Cancel on the error list, the same file
// again (No moves on without the server), every line bad, a line longer than the field and a
// server failure. Nothing of a failed check is kept: the next move verifies again.
TEST_F(WizardsImportacionTest, theFileCheckRefusesAndKeepsNoFailedVerification)
{
    WizardRecursos w(*definicionWizardRecursos(7), contexto);
    w.show();
    auto *edit = w.control<QLineEdit>("Archivo");
    // Answers the message boxes and keeps those shown for the whole test. The steps below
    // therefore check a running total, 2, 3, 4, 5 and 7, and read the newest box by its index.
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});

    edit->clear();
    w.siguiente()->click();
    edit->setText(carpeta.path() + QStringLiteral("/NOHAY.DAT"));
    w.siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Debe Especificarse un Archivo a Importar"));
    EXPECT_EQ(cajas.shown()[1].mensaje, QStringLiteral("El Archivo %1 No Existe").arg(edit->text()));
    EXPECT_EQ(cajas.shown()[1].titulo, QStringLiteral("Importar Kardex"));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());

    // Cancel on the error list: not verified, and the next move checks again without asking.
    const QString bueno =
        archivo(QStringLiteral("KARDEX.DAT"), {n(0) + ",CAMBIO,15/01/2024", "x,CAMBIO,1/1/2024"});
    // The file has one good line and one whose employee is not a number, so the error list opens
    // and there is still a row left to review.
    edit->setText(bueno);
    {
        ModalScript script;
        script.answer([](QDialog &form) { static_cast<BaseGridShow &>(form).cancelar()->click(); });
        w.siguiente()->click();
    }
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_TRUE(w.archivoVerificado().isEmpty());
    // Cancelling closes the parsed list as well, so no rows stay behind that a later run could
    // send.
    EXPECT_FALSE(dm->cdsDataSet().isActive());
    {
        ModalScript script;
        script.answer([](QDialog &form) { static_cast<BaseGridShow &>(form).ok()->click(); });
        script.answer([](QDialog &form) { static_cast<BasicoGridSelect &>(form).ok()->click(); });
        w.siguiente()->click();
    }
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // Still two boxes: the cancelled check left no verified name, so the wizard had no reason to
    // ask whether to verify again.
    EXPECT_EQ(cajas.shown().size(), 2u);

    // Back and forward with the same file: asked; No moves on with the earlier list, no server.
    w.anterior()->click();
    // Taken before answering No, to show afterwards that the same list is still loaded. No dialog
    // script is active during that move because neither the error list nor the review should open.
    const int renglones = dm->cdsDataSet().recordCount();
    cajas.answer(mrNo);
    w.siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 3u);
    EXPECT_EQ(cajas.shown()[2].mensaje,
              QString::fromUtf8("El Archivo %1 Ya Fué Verificado !\nVolver a Verificar ?").arg(bueno));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(dm->cdsDataSet().recordCount(), renglones);
    w.anterior()->click();

    // Every line bad: the error list accepted, the empty list refused.
    cajas.answer(mrOk);
    // Both lines are bad, an unknown employee and one of blanks. The name differs from the
    // verified one, so the next box is the refusal of the empty list and not the question about
    // verifying again.
    edit->setText(archivo(QStringLiteral("MALO.DAT"), {"999999,CAMBIO,15/01/2024", "  "}));
    {
        ModalScript script;
        script.answer([](QDialog &form) { static_cast<BaseGridShow &>(form).ok()->click(); });
        w.siguiente()->click();
    }
    ASSERT_EQ(cajas.shown().size(), 4u);
    EXPECT_EQ(cajas.shown()[3].mensaje, QStringLiteral("La Lista A Verificar Está Vacía"));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_TRUE(w.archivoVerificado().isEmpty());

    // A line longer than the field: refused naming it, nothing reaches the server.
    const int antes = procesos();
    cajas.answer(mrOk);
    // The first line is good, so the refusal can come only from the second. Lines are counted from
    // 1 in the message, and the length it gives is the 5000 characters written here.
    edit->setText(archivo(QStringLiteral("LARGO.DAT"), {n(0) + ",CAMBIO,15/01/2024", QString(5000, u'x')}));
    w.siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 5u);
    EXPECT_TRUE(cajas.shown()[4].mensaje.startsWith(
        QString::fromUtf8("El renglón 2 del archivo tiene 5000 caracteres")))
        << cajas.shown()[4].mensaje.toStdString();
    EXPECT_TRUE(w.archivoVerificado().isEmpty());
    EXPECT_FALSE(dm->cdsDataSet().isActive());
    EXPECT_EQ(procesos(), antes);

    // A server failure (the right taken away): the name verified before is no longer verified,
    // so going back to it checks it again instead of running on the failed parse.
    edit->setText(bueno);
    {
        ModalScript script;
        script.answer([](QDialog &form) { static_cast<BaseGridShow &>(form).ok()->click(); });
        script.answer([](QDialog &form) { static_cast<BasicoGridSelect &>(form).ok()->click(); });
        w.siguiente()->click();
    }
    // The steps below depend on this: a verified name is what makes the wizard ask again, and what
    // the failure must then clear.
    ASSERT_EQ(w.archivoVerificado(), bueno);
    w.anterior()->click();
    const DerechoProceso *derecho = derechoDeProceso(7);
    ASSERT_NE(derecho, nullptr);
    // A mask of 0 removes the whole right from the users' group in the server's own storage, while
    // the user stays logged in. The refusal therefore has to come from the server during the
    // check.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho->derecho, 0);
    // Two boxes are expected: Yes to verifying the same file again, then OK to the server's
    // refusal. The total goes from 5 to 7 and the refusal is at index 6.
    cajas.answer({mrYes, mrOk});
    w.siguiente()->click();
    ASSERT_EQ(cajas.shown().size(), 7u);
    EXPECT_TRUE(cajas.shown()[6].mensaje.contains(QStringLiteral("No tiene derecho")))
        << cajas.shown()[6].mensaje.toStdString();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // The name is cleared although the edit box still holds it, and the list is closed with it.
    EXPECT_TRUE(w.archivoVerificado().isEmpty());
    EXPECT_FALSE(dm->cdsDataSet().isActive());
}

// The hire import: the rows with errors in the red box and never sent, the good rows below; the
// kardex date only while its box is checked; the missing codes of the file's tables.
TEST_F(WizardsImportacionTest, hireImportShowsErrorsApartAndSendsOnlyTheGoodRows)
{
    WizardRecursos w(*definicionWizardRecursos(77), contexto);
    w.show();
    auto *kardex = w.control<QCheckBox>("cbRegKardex");
    EXPECT_TRUE(kardex->isChecked());
    EXPECT_TRUE(w.control("Fecha")->isEnabled());
    // The date follows the box in both directions; it is checked again afterwards because the
    // first summary below expects the kardex line.
    kardex->setChecked(false);
    EXPECT_FALSE(w.control("Fecha")->isEnabled());
    kardex->setChecked(true);

    // The first row is good although its code NOHAY is in no catalogue: that is reported by the
    // validate button and is not a row error. The second row uses the number of an existing
    // employee and the third has the date 31/02/2024.
    const QString ruta = archivo(QStringLiteral("ALTAS.DAT"),
                                 {"0,Zúñiga,Ortega,María José,,,,01/03/2024,01/03/2024,1,NOHAY,,,8500.00,1",
                                  n(0) + ",Pérez,Luna,Juan,,,,01/03/2024,01/03/2024,1,,,,7000,1",
                                  "0,Álvarez,,Ana,,,,31/02/2024,01/03/2024,1,,,,7000,1"});
    w.control<QLineEdit>("Archivo")->setText(ruta);
    testing::capturaSiSePide(&w, QStringLiteral("importacion_altas_parametros"));
    // Has no answers yet, and the check after the validation confirms that no message box was
    // shown.
    DialogScript cajas;
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            auto &faltan = static_cast<BasicoGridSelect &>(form);
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lista de Tablas y Catálogos No Existentes"));
            // The missing codes are for reading only: rows cannot be excluded from this list.
            EXPECT_FALSE(faltan.excluir()->isEnabled());
            // value(0) gives an empty text when the list has no rows, so the check fails cleanly
            // instead of indexing past the end.
            EXPECT_EQ(filas(faltan.grid(), 3).value(0).contains(QStringLiteral("NOHAY")), true);
            testing::capturaSiSePide(&form, QStringLiteral("importacion_altas_catalogos"));
            faltan.ok()->click();
        });
        w.findChild<QPushButton *>(QStringLiteral("btnValidar"))->click();
    }
    EXPECT_TRUE(cajas.shown().empty());
    // Listing the missing codes is not the file check, so the file still has to be verified by
    // moving on.
    EXPECT_TRUE(w.archivoVerificado().isEmpty());

    QStringList buenos;
    QStringList malos;
    {
        ModalScript script;
        // A single answer is enough even with bad rows, because this dialog shows the good and the
        // bad ones together and no separate error list opens first.
        script.answer([&](QDialog &form) {
            auto *lista = qobject_cast<ListaEmpGridSelect *>(&form);
            ASSERT_NE(lista, nullptr);
            EXPECT_TRUE(lista->cajaErrores()->isVisible());
            EXPECT_TRUE(lista->gridErrores()->styleSheet().contains(QStringLiteral("color")));
            buenos = filas(lista->grid(), 2);
            malos = filas(lista->gridErrores(), 2);
            testing::capturaSiSePide(&form, QStringLiteral("importacion_altas_lista"));
            lista->ok()->click();
        });
        w.siguiente()->click();
    }
    EXPECT_EQ(buenos, (QStringList{QString::fromUtf8("Por Asignar|Zúñiga")}));
    EXPECT_EQ(malos, (QStringList{QStringLiteral("2|") + n(0), QStringLiteral("3|Por Asignar")}));
    EXPECT_EQ(w.archivoVerificado(), ruta);
    QStringList resumen = WizardsRecursosKit::resumen(w);
    EXPECT_TRUE(resumen.filter(QStringLiteral("Agregar registros de Kardex con fecha")).size() == 1);
    w.anterior()->click();
    kardex->setChecked(false);
    // The file is the same, so going forward asks whether to verify again. No keeps the loaded
    // list, and the changed box alone has to alter the summary.
    cajas.answer(mrNo);
    w.siguiente()->click();
    resumen = WizardsRecursosKit::resumen(w);
    EXPECT_TRUE(resumen.filter(QStringLiteral("Agregar registros de Kardex")).isEmpty());
    w.ejecutar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
    EXPECT_TRUE(bitacora(mostrados[0]).contains(QStringLiteral("(1 renglones,")))
        << bitacora(mostrados[0]).toStdString();
}

// The supervisors' file: a line whose password breaks the password rules, or whose company the
// user may not open, is refused by the stand-in; the good lines are kept and become users.
TEST_F(WizardsImportacionTest, supervisorImportRefusesWeakPasswordsAndCreatesTheGoodUsers)
{
    // The password rules go into the server's storage before the wizard opens. The 8 among them is
    // the minimum length quoted when "abc" is refused; "Clave2024x" has ten characters and passes.
    SystemSettings(server->storage())
        .setSeguridad(varArrayOf({OleVariant(0), OleVariant(8), OleVariant(0), OleVariant(0), OleVariant(0),
                                  OleVariant(1), OleVariant(1), OleVariant(0), OleVariant(0)}));
    WizardRecursos w(*definicionWizardRecursos(220), contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("importacion_supervisores_parametros"));
    // SUPOTRA carries the same good password as SUPALMA, so its company NOHAY is the one thing
    // left to refuse.
    w.control<QLineEdit>("Archivo")->setText(archivo(
        QStringLiteral("Importa.dat"),
        {"SUPALMA,Alma Núñez,Clave2024x,,S,S,N,S,DEMO," + n(0) + ",2,alma@empresa.mx,Almacén",
         "SUPDEBIL,Débil,abc,,S,S,N,S,DEMO,,2,,", "SUPOTRA,Otra Empresa,Clave2024x,,S,S,N,S,NOHAY,,2,,"}));
    QStringList errores;
    QStringList revisados;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &lista = static_cast<BaseGridShow &>(form);
            // The descriptions are read from the dataset, so its cursor is put on the first record
            // and moved one step for each row of the grid.
            lista.dataset()->first();
            for (int r = 0; r < lista.grid()->model()->rowCount(); ++r) {
                errores << lista.dataset()->field(QStringLiteral("DESC_ERROR")).asString();
                lista.dataset()->next();
            }
            lista.ok()->click();
        });
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            revisados = filas(grid.grid(), 1);
            // The review must not show passwords: a column has to be hidden or belong to a field
            // other than US_PASSWRD.
            for (int c = 0; c < grid.grid()->model()->columnCount(); ++c) {
                EXPECT_TRUE(grid.grid()->isColumnHidden(c) ||
                            grid.grid()->tableModel()->fieldAt(c)->fieldName() !=
                                QLatin1String("US_PASSWRD"));
            }
            testing::capturaSiSePide(&form, QStringLiteral("importacion_supervisores_revision"));
            grid.ok()->click();
        });
        w.siguiente()->click();
    }
    ASSERT_EQ(errores.size(), 2);
    EXPECT_TRUE(errores[0].contains(QStringLiteral("Por Lo Menos 8 Caracteres"))) << errores[0].toStdString();
    EXPECT_TRUE(errores[1].contains(QStringLiteral("No tiene acceso a la empresa NOHAY")))
        << errores[1].toStdString();
    EXPECT_EQ(revisados, QStringList{QStringLiteral("SUPALMA")});
    corre(w);
    EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    UserDirectory usuarios(server->storage());
    EXPECT_TRUE(usuarios.usuarioPorNombre(QStringLiteral("SUPALMA")).has_value());
    EXPECT_FALSE(usuarios.usuarioPorNombre(QStringLiteral("SUPDEBIL")).has_value());
    // The password travels with the good row but must not be written in the process log.
    EXPECT_FALSE(bitacora(mostrados[0]).contains(QStringLiteral("Clave2024x")));
}

// The savings and loans run: the flag that lets loans break their rules counts on the stand-in only
// for a user who holds (25, 32), whatever the request says.
TEST_F(WizardsImportacionTest, theLoanRulesFlagCountsOnlyWithItsRight)
{
    const QString derecho = QStringLiteral("TieneDerechoReglas=");
    for (const bool conDerecho : {false, true}) {
        SCOPED_TRACE(conDerecho);
        // Only bit 32 of right 25 changes, and the rest of the mask is kept: a mask of 63 becomes
        // 31 without the right and 63 again with it.
        const int mascara = server->rights().derecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 25);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 25,
                                       conDerecho ? (mascara | 32) : (mascara & ~32));
        mostrados.clear();
        // The list is built by hand with one row, without a file or a wizard. It is closed and its
        // field definitions cleared first, because the second round would otherwise add the same
        // fields to those of the first.
        ClientDataSet &lista = dm->cdsDataSet();
        lista.close();
        lista.clearFieldDefs();
        lista.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        lista.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
        lista.createDataSet();
        lista.append();
        lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(numeros[0]);
        // Zero errors marks the row as good.
        lista.field(QStringLiteral("NUM_ERROR")).setAsInteger(0);
        lista.post();
        VelaParams p;
        p.addInteger(QStringLiteral("TipoImportar"), 0);
        p.addBoolean(QStringLiteral("PuedeActualizar"), false);
        // The request claims the right in both rounds, so a log that says otherwise in the first
        // one shows that the server decided by the stored mask.
        p.addBoolean(QStringLiteral("TieneDerechoReglas"), true);
        ASSERT_TRUE(arrancadores->arranca(QStringLiteral("ImportarAhorrosPrestamos"), p));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
        const QString log = bitacora(mostrados[0]);
        // The expected value is made with OleVariant's own text for a boolean, so the test does
        // not fix how true and false are spelled.
        EXPECT_TRUE(log.contains(derecho + OleVariant(conDerecho).toString())) << log.toStdString();
    }
}

// The demo files of every format (recursos/widgets/tests/datos_importacion) parse without an error
// under their layouts.
TEST_F(WizardsImportacionTest, theDemoFilesOfEveryFormatParseClean)
{
    // Each case pairs a file with the call that parses it and the format it is written in. The
    // kardex call appears twice, once for each format.
    const struct
    {
        const char *archivo;
        const char *preCarga;
        int formato;
        // -1 means that the parameter is not sent at all.
        int tipo; // TipoImportar of the savings and loans
    } casos[] = {
        {"KARDEX.DAT", "ImportarKardexGetListaASCII", 1, -1},
        {"KARDEX_SDF.DAT", "ImportarKardexGetListaASCII", 0, -1},
        {"ALTAS.DAT", "ImportarAltasGetListaASCII", 1, -1},
        {"PRESTAMOS.DAT", "ImportarAhorrosPrestamosGetListaASCII", 1, 0},
        {"AHORROS.DAT", "ImportarAhorrosPrestamosGetListaASCII", 1, 1},
        {"CARGOS_PRESTAMO.DAT", "ImportarAhorrosPrestamosGetListaASCII", 1, 2},
        {"CARGOS_AHORRO.DAT", "ImportarAhorrosPrestamosGetListaASCII", 1, 3},
        {"CORREOS.DAT", "ImportarCorreoEmpresarialGetListaASCII", 1, -1},
        {"Importa.dat", "ImportarEmpSupervisorGetListaASCII", 1, -1},
        {"RENUMERA.DAT", "RenumeraVerificaListaASCII", 0, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.archivo);
        // CARDO_DATOS_IMPORTACION has to be a string literal, since the compiler joins it to the
        // slash inside QStringLiteral.
        const QString ruta = QStringLiteral(CARDO_DATOS_IMPORTACION "/") + QLatin1String(c.archivo);
        VelaParams p;
        p.addInteger(QStringLiteral("Formato"), c.formato);
        // Both date parameters get the same value, so one set serves all the calls whichever name
        // they read.
        p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
        p.addInteger(QStringLiteral("FormatoFecha"), 1);
        if (c.tipo >= 0) {
            p.addInteger(QStringLiteral("TipoImportar"), c.tipo);
        }
        p.addString(QStringLiteral("Archivo"), ruta);
        // Parses the file as the wizard's check would, but with no dialogs: the rows end up in
        // dm->cdsDataSet() and the number of bad ones in dm->errorCount().
        arrancadores->listas().getListaASCII(QLatin1String(c.preCarga), p, true);
        ClientDataSet &ds = dm->cdsDataSet();
        QStringList errores;
        // The descriptions are gathered before the check so that a failure prints what was wrong;
        // good rows add an empty entry between the bars.
        for (ds.first(); !ds.eof(); ds.next()) {
            errores << ds.field(QStringLiteral("DESC_ERROR")).asString();
        }
        EXPECT_EQ(dm->errorCount(), 0) << errores.join(u'|').toStdString();
        // Having no errors is not enough, because a file that gave no rows would pass that check
        // too.
        EXPECT_GE(ds.recordCount(), 2);
    }
}

} // namespace cardo
