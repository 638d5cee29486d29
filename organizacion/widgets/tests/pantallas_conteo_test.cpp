/*
 * Drives the headcount budget screens end to end: the editor with its row dialog and add wizard,
 * the criteria configuration and the query screen. The fixture logs in, fills two lookup tables
 * from the demo database, hands them to the data module through a context of callbacks and opens
 * the editor over that module. The tests act on a selected node or a located row, then check the
 * shown rows, the pending changes and, where saving matters, the database itself. Modal dialogs
 * and message boxes are answered by scripts, which have to be in place before the call that opens
 * them.
 */
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "organizacion/dm_conteo.h"
#include "organizacion/widgets/conteo.h"
#include "organizacion/widgets/edit_conteo.h"
#include "organizacion/widgets/edit_presup.h"
#include "organizacion/widgets/global_conteo.h"
#include "organizacion/widgets/wiz_conteo.h"
#include "process/widgets/vela_cx_wizard.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "session/derechos_acceso.h"
#include "settings/dm_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPieSeries>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

// The budget editor over the demo company's budget (by department, then position) against the
// stand-in server, with the departments' and positions' lookups read from the demo.
class PantallasConteoTest : public EndToEndTest
{
protected:
    // The order matters: the login precedes the module's connection, and both lookups are filled
    // before the context can hand them out. The editor comes last because it is built over the
    // connected module.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        llena(niveles, "cdsNivel1", "SELECT TB_CODIGO, TB_ELEMENT FROM NIVEL1 ORDER BY TB_CODIGO");
        llena(puestos, "cdsPuestos", "SELECT PU_CODIGO, PU_DESCRIP FROM PUESTO ORDER BY PU_CODIGO");
        ContextoConteo c;
        c.empresa = [] { return demoAdmin(); };
        // Reads the setting from the database on each call; a text that is not a number comes out
        // as 0, which is what toInt gives when it cannot convert.
        c.globalEntero = [this](int global) {
            return sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                             {global})
                .toInt();
        };
        // Ignores its argument: whichever level is asked for is called "Departamento".
        c.nombreNivel = [](int) { return QStringLiteral("Departamento"); };
        // Lends pointers to the fixture's own tables: 41 gives the departments and 59 the
        // positions, while another entity gets null, meaning it has no lookup.
        c.lookup = [this](TipoEntidad entidad) -> VelaLookupDataSet * {
            return entidad == 41 ? &niveles : entidad == 59 ? &puestos : nullptr;
        };
        dm = std::make_unique<DmConteo>(std::move(c));
        dm->conecta();
        editor = std::make_unique<EditConteo>(*dm, [] { return false; });
        editor->show();
    }

    // Takes things down in the reverse order of SetUp: the editor was built on the module, so it
    // goes first, and both go before the base class ends the session they worked in.
    void TearDown() override
    {
        editor.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // Copies a query into an in-memory lookup. The columns are read by position, so the SQL must
    // select the code first and the description second; the names it gives them do not matter.
    void llena(VelaLookupDataSet &ds, const char *nombre, const char *sql)
    {
        ds.setName(QLatin1String(nombre));
        ds.setLookupKeyField(QStringLiteral("CODIGO"));
        ds.setLookupDescriptionField(QStringLiteral("DESCRIPCION"));
        ds.init();
        ds.addStringField(QStringLiteral("CODIGO"), 6);
        ds.addStringField(QStringLiteral("DESCRIPCION"), 30);
        ds.createTempDataset();
        QSqlQuery q = sqlExec(demo(), QLatin1String(sql));
        while (q.next()) {
            ds.append();
            ds.field(QStringLiteral("CODIGO")).setAsString(q.value(0).toString());
            ds.field(QStringLiteral("DESCRIPCION")).setAsString(q.value(1).toString());
            ds.post();
        }
        // Folds the appended rows into the base data, so that the table starts with no pending
        // changes.
        ds.mergeChangeLog();
    }

    // The grid's rows: the code, budget and real count of each.
    QStringList renglones()
    {
        // The selected level doubles as the column index of the code: 0 at the company reads the
        // department column, 1 under a department reads the position column. Without a dataset the
        // list is empty, and a null count leaves its place blank, as in "CHO||".
        ClientDataSet *ds = editor->grid()->dataSet();
        QStringList filas;
        const int nivel = editor->nivelSeleccionado();
        for (int r = 0; ds != nullptr && r < ds->recordCount(); ++r) {
            filas << ds->fieldAt(nivel).displayText(r) + u'|' +
                         ds->field(QStringLiteral("CT_CUANTOS")).displayText(r) + u'|' +
                         ds->field(QStringLiteral("CT_REAL")).displayText(r);
        }
        return filas;
    }

    // Moves the grid's current row, which is the one that modificar and borrar then work on. It
    // searches the second level's code, so a department must be selected first; callers assert the
    // result so as not to act on another row.
    bool ubica(const char *puesto)
    {
        return editor->grid()->dataSet()->locate(QStringLiteral("CT_NIVEL_2"),
                                                 QVariant(QLatin1String(puesto)));
    }

    // Declared before the module and the editor so that they are destroyed after them: the context
    // gives out raw pointers to these two tables.
    VelaLookupDataSet niveles;
    VelaLookupDataSet puestos;
    std::unique_ptr<DmConteo> dm;
    std::unique_ptr<EditConteo> editor;
};

// The tree of departments, a node's rows with its labels and charts; a budget changed in the row
// dialog moves the node's and the company's totals before anything is sent; OK sends it.
TEST_F(PantallasConteoTest, theEditorShowsANodeAndChangesABudget)
{
    // Stays attached for the whole test, so the model is also checked while nodes change and rows
    // are edited. In this mode a broken model rule is logged as a warning and does not fail the
    // test by itself.
    QAbstractItemModelTester tester(editor->grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QTreeWidgetItem *raiz = editor->arbol()->topLevelItem(0);
    ASSERT_NE(raiz, nullptr);
    QStringList departamentos;
    for (int i = 0; i < raiz->childCount(); ++i) {
        departamentos << raiz->child(i)->text(0);
    }
    EXPECT_EQ(departamentos,
              (QStringList{QString::fromUtf8("ADM = Administración"), QString::fromUtf8("PROD = Producción"),
                           QStringLiteral("VTAS = Ventas")}));
    EXPECT_EQ(editor->niveles()->text(), QStringLiteral("Totales de Empresa"));
    EXPECT_EQ(renglones().size(), 3);
    testing::capturaPestanasSiSePide(editor.get(), editor->findChild<QTabWidget *>(),
                                     QStringLiteral("conteo_editor_empresa"));
    // Each slice of the distribution shows its label: none is left out for want of room at the
    // chart's edge.
    {
        // The distribution is the last tab. Its events are processed once it is current, so that
        // the chart is laid out before the visibility of its labels is read.
        auto *graficas = editor->findChild<QTabWidget *>();
        ASSERT_NE(graficas, nullptr);
        graficas->setCurrentIndex(graficas->count() - 1);
        QApplication::processEvents();
        QChart *pastel = editor->pastel()->chart();
        QStringList vistas;
        // Collects the visible texts drawn in the scene. The legend repeats the slices' labels, so
        // its texts are skipped; otherwise a label missing beside its slice could still be found
        // there.
        for (QGraphicsItem *parte : editor->pastel()->scene()->items()) {
            auto *texto = qgraphicsitem_cast<QGraphicsTextItem *>(parte);
            if (texto != nullptr && texto->isVisible() && !pastel->legend()->isAncestorOf(texto)) {
                vistas << texto->toPlainText();
            }
        }
        ASSERT_EQ(pastel->series().size(), 1);
        const auto *serie = qobject_cast<QPieSeries *>(pastel->series().front());
        ASSERT_NE(serie, nullptr);
        // The real counts are 8, 26 and 4 out of 38, about 21, 68 and 11 %. None is under 5 %, so
        // there is one slice per department and no "Otros".
        ASSERT_EQ(serie->count(), 3);
        for (const QPieSlice *rebanada : serie->slices()) {
            EXPECT_TRUE(vistas.contains(rebanada->label()))
                << rebanada->label().toStdString()
                << " no se ve; se ven: " << vistas.join(u',').toStdString();
        }
        graficas->setCurrentIndex(0);
    }

    editor->seleccionaNodo({QStringLiteral("PROD")});
    EXPECT_EQ(editor->niveles()->text(), QStringLiteral("Totales de Departamento: PROD"));
    EXPECT_EQ(renglones(), (QStringList{"ALM|5|5", "CHO|2|3", "MAN|5|5", "OPE|11|9", "SUP|4|4"}));
    const auto *barras = editor->barras()->chart();
    EXPECT_EQ(barras->series().size(), 1);

    ASSERT_TRUE(ubica("OPE"));
    {
        // The answer is queued first because modificar does not return until its dialog closes.
        ModalScript script;
        script.answer([](QDialog &form) {
            form.findChild<QSpinBox *>(QStringLiteral("CT_CUANTOS"))->setValue(15);
            static_cast<EditPresup &>(form).accept();
        });
        editor->modificar();
    }
    EXPECT_EQ(renglones().at(3), QStringLiteral("OPE|15|9"));
    // Raising OPE from 11 to 15 takes the department from 27 to 31; with 26 real employees that
    // leaves 5 vacancies. The company's total below moves by the same 4, from 42 to 46.
    EXPECT_TRUE(
        editor->resumen()->text().startsWith(QStringLiteral("Presupuesto: 31    Real: 26    Vacantes: 5")))
        << editor->resumen()->text().toStdString();
    EXPECT_EQ(dm->dataSetTotales(0).field(QStringLiteral("CT_CUANTOS")).asInteger(), 46);
    // The table still holds 11: the edit lives only in the module's dataset until the editor is
    // accepted.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CT_CUANTOS FROM CONTEO WHERE CT_NIVEL_1 = 'PROD' AND CT_NIVEL_2 = 'OPE'")),
              QStringList{"11"});
    testing::capturaSiSePide(editor.get(), QStringLiteral("conteo_editor_produccion"));
    editor->accept();
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CT_CUANTOS FROM CONTEO WHERE CT_NIVEL_1 = 'PROD' AND CT_NIVEL_2 = 'OPE'")),
              QStringList{"15"});
    // Once sent, the changes no longer count as pending, so a second save would have nothing to
    // send.
    EXPECT_EQ(dm->cdsConteo().changeCount(), 0);
}

// A negative budget in the row dialog: the message, the typed value kept, nothing changed.
TEST_F(PantallasConteoTest, theRowDialogRefusesANegativeBudget)
{
    editor->seleccionaNodo({QStringLiteral("PROD")});
    ASSERT_TRUE(ubica("MAN"));
    // The dialog receives only the module, not a code, so the row has to be located before it is
    // built.
    EditPresup dialogo(*dm);
    dialogo.show();
    // The spin box has to admit negatives for this check to mean anything: with a minimum of 0 it
    // would clamp the value to 0 and the message would not appear.
    dialogo.presupuesto()->setValue(-3);
    DialogScript cajas;
    cajas.answer(mrOk);
    dialogo.accept();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero"));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.presupuesto()->value(), -3);
    EXPECT_EQ(dm->cdsConteo().changeCount(), 0);
    testing::capturaSiSePide(&dialogo, QStringLiteral("conteo_editar_presupuesto"));
}

// Deleting: a row with employees is refused with its message; one without is deleted with its
// branch and the tree follows.
TEST_F(PantallasConteoTest, aBranchWithEmployeesIsNotDeleted)
{
    editor->seleccionaNodo({QStringLiteral("VTAS")});
    ASSERT_TRUE(ubica("OPE"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        editor->borrar();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El Criterio de Puesto no se Puede Borrar porque Tiene Empleados Activos"));
    }
    // SUP has no real employees, so the only box is the confirmation, answered with yes.
    ASSERT_TRUE(ubica("SUP"));
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        editor->borrar();
    }
    // The rows left add up to 5 budgeted and 4 real. The department began with 7 and 4, so the
    // deleted row held 2 budgeted and nobody real. It counts below as a single pending change.
    EXPECT_EQ(renglones(), (QStringList{"ALM|1|1", "CHO|1|2", "OPE|3|1"}));
    EXPECT_EQ(dm->cdsConteo().changeCount(), 1);
}

// The add wizard at each level: under a department it opens on the check list without the
// positions budgeted there; under the company it asks for a department not yet budgeted.
TEST_F(PantallasConteoTest, theAddWizardAddsAtEachLevel)
{
    editor->seleccionaNodo({QStringLiteral("ADM")});
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            auto &w = static_cast<WizConteo &>(form);
            // The only upper criterion is fixed to ADM, so the wizard has nothing to ask on page 0
            // and opens on the ticks.
            EXPECT_TRUE(w.wizard().esPaginaActual(1));
            QListWidget *lista = w.presupuesto();
            QStringList codigos;
            for (int i = 0; i < lista->count(); ++i) {
                // Each item reads "code=description"; the part before the first equals sign is the
                // code. The codes keep the list's order, so an index in one is a row in the other.
                codigos << lista->item(i)->text().section(u'=', 0, 0);
            }
            EXPECT_FALSE(codigos.contains(QStringLiteral("SUP")));
            EXPECT_TRUE(codigos.contains(QStringLiteral("CHO")));
            testing::capturaSiSePide(&w, QStringLiteral("conteo_agregar_detalle"));
            lista->item(int(codigos.indexOf(QStringLiteral("CHO"))))->setCheckState(Qt::Checked);
            w.siguiente()->click();
            w.ejecutar()->click();
        });
        editor->agregar();
    }
    // The new row has neither a budget nor a real count yet, hence the two blanks.
    EXPECT_TRUE(renglones().contains(QStringLiteral("CHO||"))) << renglones().join(u' ').toStdString();

    editor->seleccionaNodo({});
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            auto &w = static_cast<WizConteo &>(form);
            EXPECT_TRUE(w.wizard().esPaginaActual(0));
            // The three departments already budgeted are left out of the lookup, so a repeated one
            // cannot be picked from it.
            EXPECT_EQ(w.lookup(0)->filtro(), QStringLiteral("NOT CODIGO in ('ADM','PROD','VTAS')"));
            // Without a department the page stays.
            DialogScript cajas;
            cajas.answer(mrOk);
            w.siguiente()->click();
            EXPECT_EQ(cajas.shown().at(0).mensaje,
                      QString::fromUtf8("El criterio de Departamento: no puede quedar vacío"));
            w.lookup(0)->setLlave(QStringLiteral("ALM"));
            w.siguiente()->click();
            // The department is new and holds no positions yet, so none is left out of the list
            // and the first one will do.
            w.presupuesto()->item(0)->setCheckState(Qt::Checked);
            w.siguiente()->click();
            w.ejecutar()->click();
        });
        editor->agregar();
    }
    // The editor moves to the department just added, whose only row is the ticked position.
    EXPECT_EQ(editor->codigosSeleccionados(), QStringList{QStringLiteral("ALM")});
    EXPECT_EQ(renglones().size(), 1);
    editor->accept();
    // One row for ALM and one for CHO under ADM: both additions were kept pending and went out
    // with this single accept.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT COUNT(*) FROM CONTEO WHERE CT_NIVEL_1 = 'ALM' OR (CT_NIVEL_1 = 'ADM' AND "
                  "CT_NIVEL_2 = 'CHO')")),
              QStringList{"2"});
}

// The criteria configuration: a second criterion equal to the first is refused, "<Ninguno>" clears
// the lists after it, a change warns that the budget goes, an unchanged one writes nothing; the
// first configuration proposes the department and the position, has no Cancel and stays until saved;
// saving other criteria deletes the budget kept under the ones before.
TEST_F(PantallasConteoTest, theCriteriaConfigurationKeepsItsRules)
{
    DerechosAcceso derechos;
    derechos.todosLosDerechos();
    const auto tieneDerecho = [&derechos](int indice, int bit) { return derechos.tieneDerecho(indice, bit); };
    // Lists the criteria in force as "code=value", skipping those stored as 0 or blank, which
    // stand for no criterion. Department then position reads as "161=5", "162=1".
    const auto criterios = [this] {
        return filas(
            QStringLiteral("SELECT GL_CODIGO || '=' || GL_FORMULA FROM GLOBALES WHERE GL_CODIGO BETWEEN 161 "
                           "AND 165 AND GL_FORMULA <> '0' AND GL_FORMULA <> '' ORDER BY GL_CODIGO"));
    };
    {
        DmGlobal global(APIClienteGlobal::getSingleton(), [] { return demoAdmin(); });
        global.conectar();
        GlobalConteo pagina(global, tieneDerecho, *dm, global.numNiveles(),
                            [&global](int nivel) { return global.nombreNivel(nivel); });
        pagina.show();
        EXPECT_TRUE(pagina.cancelar()->isVisible());
        EXPECT_EQ(pagina.criterio(0)->currentText(), QStringLiteral("Departamento"));
        EXPECT_EQ(pagina.criterio(1)->currentText(), QStringLiteral("Puesto"));
        // A list is enabled only once the one before it has a value: the third follows the
        // position, while the fourth waits for the third.
        EXPECT_TRUE(pagina.criterio(2)->isEnabled());
        EXPECT_FALSE(pagina.criterio(3)->isEnabled());
        // Index 1 is the position, already chosen in the second list; index 0 is "<Ninguno>".
        pagina.criterio(2)->setCurrentIndex(1);
        {
            DialogScript cajas;
            cajas.answer(mrOk);
            pagina.okClick();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("No se Pueden Repetir los Criterios"));
        }
        EXPECT_TRUE(pagina.criterio(3)->isEnabled());
        pagina.criterio(1)->setCurrentIndex(0);
        EXPECT_EQ(pagina.criterio(2)->currentIndex(), 0);
        EXPECT_FALSE(pagina.criterio(2)->isEnabled());
        {
            DialogScript cajas;
            cajas.answer(mrCancel);
            pagina.okClick();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_TRUE(cajas.shown().at(0).mensaje.startsWith(
                QString::fromUtf8("¡ Cualquier Información Presupuestada que se Tenga Será Borrada !")));
        }
        EXPECT_TRUE(pagina.isVisible());
        // Puts the position back, so the criteria equal the stored ones. No box is scripted
        // because no warning is due, and the page closes as cancelled, having nothing to write.
        pagina.criterio(1)->setCurrentIndex(1);
        pagina.okClick();
        EXPECT_FALSE(pagina.isVisible());
        EXPECT_EQ(pagina.lastAction(), BaseGlobal::kCancelado);
    }
    EXPECT_EQ(criterios(), (QStringList{"161=5", "162=1"}));
    EXPECT_NE(filas(QStringLiteral("SELECT COUNT(*) FROM CONTEO")), QStringList{"0"});

    // Leaves the company as if it had never been configured, while its budget rows stay in place
    // for the final check.
    sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO BETWEEN 161 AND 165"));
    DmGlobal global(APIClienteGlobal::getSingleton(), [] { return demoAdmin(); });
    global.conectar();
    GlobalConteo pagina(global, tieneDerecho, *dm, global.numNiveles(),
                        [&global](int nivel) { return global.nombreNivel(nivel); });
    pagina.show();
    EXPECT_FALSE(pagina.cancelar()->isVisible());
    EXPECT_EQ(pagina.criterio(0)->currentText(), QStringLiteral("Departamento"));
    EXPECT_EQ(pagina.criterio(1)->currentText(), QStringLiteral("Puesto"));
    testing::capturaSiSePide(&pagina, QStringLiteral("conteo_configuracion_inicial"));
    // Closing without saving is refused on a first configuration, so the page must still be
    // visible afterwards.
    pagina.reject();
    EXPECT_TRUE(pagina.isVisible());
    pagina.okClick();
    EXPECT_EQ(pagina.lastAction(), BaseGlobal::kGuardado);
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(criterios(), (QStringList{"161=5", "162=1"}));
    // The criteria changed (from none): the budget of the criteria before is gone.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CONTEO")), QStringList{"0"});
}

// The query screen: the totals by department with the bar chart of budget and real count; modify
// opens the budget editor through the module.
TEST_F(PantallasConteoTest, theQueryScreenShowsTheFirstCriterion)
{
    // The services are shared by the whole process. The guard restores them even when an ASSERT
    // leaves the test early, so the granted rights do not leak into other tests.
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    const auto limpia = qScopeGuard([] { ServiciosForma::limpia(); });
    int editores = 0;
    // Replaces the opening of the editor with a counter, so doEdit can be checked without a second
    // window.
    dm->contexto().abreEdicion = [&editores] { ++editores; };
    Conteo pantalla(*dm);
    pantalla.resize(900, 600);
    pantalla.show();
    ASSERT_TRUE(pantalla.doConnect());
    ClientDataSet *ds = pantalla.grid()->dataSet();
    ASSERT_NE(ds, nullptr);
    // Within this test the name hides the filas() query helper used by the others.
    QStringList filas;
    for (int r = 0; r < ds->recordCount(); ++r) {
        filas << ds->fieldAt(0).displayText(r) + u'|' +
                     ds->field(QStringLiteral("CT_CUANTOS")).displayText(r) + u'|' +
                     ds->field(QStringLiteral("CT_REAL")).displayText(r);
    }
    EXPECT_EQ(filas, (QStringList{"ADM|8|8", "PROD|27|26", "VTAS|7|4"}));
    EXPECT_EQ(pantalla.barras()->chart()->series().size(), 1);
    testing::capturaSiSePide(&pantalla, QStringLiteral("conteo_consulta"));
    pantalla.doEdit();
    EXPECT_EQ(editores, 1);
}

} // namespace cardo
