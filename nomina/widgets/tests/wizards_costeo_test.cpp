/*
 * Drives the costing wizards through their buttons and fields, lets the process they launch run to
 * its end, then compares the TRANSFER rows and the log with what is expected. The fixture builds
 * the chain the wizards work on: a process module, the launchers on top of it, and a context
 * pointing at both and at in-memory lookup tables. Modal forms and message boxes are answered by
 * scripts that must exist before the click that opens them. The last test skips the wizards and
 * sends requests straight to the launchers, to reach the checks made on the server side. Tests
 * share no state except through the demo database, which SetUp puts back to a known start.
 */
#include "appserver/demo_company.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/textos_costeo.h"
#include "nomina/widgets/wizards_costeo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The costing wizards on the demo company's weekly period 3, against the stand-in server, with
// level 1 as the cost level ("Departamento" here). Three weekly employees: the first two in
// production, the third in administration; no transfers to begin with.
class WizardsCosteoTest : public WizNomSesionTest
{
protected:
    // Order matters here: the launchers are built on the process module, and the context takes raw
    // pointers to both. A wizard built from the context must therefore be gone before TearDown.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // The period starts in status 4, which lets the runs write their transfers. The last test
        // moves it to 6 to get a posted period.
        periodo("PE_STATUS = 4, PE_USO = 0");
        // Right 633 is the one the last test sets back to 0 to see the transfer process refused.
        for (const int derecho : {633, 645, 647}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
        }
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Collects the closing messages of each run instead of showing them, so no result window
        // interrupts a test and a test can tell that the run reported back.
        dm->setMuestraResultado([this](const ProcessInfo &, const QString &mensajes, bool) {
            resultados << mensajes;
            return 0;
        });
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        contexto.proceso.procesos = dm.get();
        contexto.proceso.arrancadores = arrancadores.get();
        contexto.proceso.cliente = &sesion;
        tabla(niveles, {{"ADM", "Administración"}, {"PROD", "Producción"}, {"VTAS", "Ventas"}});
        tabla(motivos, {{"PRO", "Apoyo a otro proyecto"}});
        tabla(usuarios, {{"2", "Usuario de Demostración"}});
        // The flag is ignored because the table exists. Tests without a cost level replace this
        // function, and there the flag decides between throwing and returning null.
        contexto.tablaCosteo = [this](bool) { return &niveles; };
        contexto.nombreCosteo = QStringLiteral("Departamento");
        contexto.motivos = &motivos;
        contexto.usuarios = &usuarios;
        contexto.puedeCambiarTarjeta = [] { return false; };

        // The tests compare the whole table, so a row left from before would break the exact lists
        // and counts.
        sqlExec(demo(), QStringLiteral("DELETE FROM TRANSFER"));
        // Ascending order is relied on later: the last test keeps the first two employees by
        // deleting every listed code greater than empleados.at(1).
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_NOMINA = 1 AND "
                                                     "CB_ACTIVO = 'S' ORDER BY CB_CODIGO LIMIT 3"));
        while (q.next()) {
            empleados << q.value(0).toInt();
        }
        // With fewer than three employees the at(i) calls below would go out of range. A fatal
        // failure in SetUp also makes gtest skip the test body, while TearDown still runs.
        ASSERT_EQ(empleados.size(), 3);
        // Indexes 0 and 1 get PROD and index 2 gets ADM, so filtering on the origin PROD keeps two
        // of the three.
        for (int i = 0; i < 3; ++i) {
            sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = ? WHERE CB_CODIGO = ?"),
                    {i < 2 ? QStringLiteral("PROD") : QStringLiteral("ADM"), empleados.at(i)});
        }
        // The period's first day is both the date the transfer wizard is expected to propose and
        // the date sent in the hand-built requests.
        inicio = sesion.getDatosPeriodoActivo().inicio.toQDate();
    }

    void TearDown() override
    {
        // The launchers were constructed from *dm, so they are released before it, and both before
        // the base fixture takes down the session they use.
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    // Turns an empty data set into a code and description lookup. The codes are plain ASCII and go
    // through Latin-1, but the descriptions carry accents and must be read as UTF-8. Merging the
    // change log at the end leaves the rows as base data instead of pending inserts.
    static void tabla(VelaLookupDataSet &ds,
                      std::initializer_list<std::pair<const char *, const char *>> filas)
    {
        ds.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        ds.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        ds.createDataSet();
        for (const auto &[codigo, descripcion] : filas) {
            ds.append();
            ds.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
            ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(descripcion));
            ds.post();
        }
        ds.mergeChangeLog();
    }

    // Waits by running the event loop, so whatever the process posts to this thread is still
    // delivered; a plain sleep would block it. Returns false if something is still pending after
    // 60 seconds, which is why callers assert the result.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    // The transfers recorded: "employee date origin>destination hours type status global user".
    QStringList transferencias()
    {
        QStringList filas;
        // The first ten characters of the stored date are its yyyy-MM-dd part, the same form as
        // Qt::ISODate, so rows can be compared with a formatted QDate. The reason and the text
        // close each row.
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, SUBSTR(AU_FECHA, 1, 10), CC_ORIGEN, "
                                                     "CC_DESTINO, TR_HORAS, TR_TIPO, TR_STATUS, TR_GLOBAL, "
                                                     "US_CODIGO, TR_MOTIVO, TR_TEXTO FROM TRANSFER ORDER BY "
                                                     "CB_CODIGO, TR_FOLIO"));
        while (q.next()) {
            // The first arg call fills the nine lowest markers, %1 to %9; the second fills the two
            // that remain, %10 and %11.
            filas << QStringLiteral("%1 %2 %3>%4 %5 %6 %7 %8 %9 %10 %11")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                              q.value(6).toString(), q.value(7).toString(), q.value(8).toString())
                         .arg(q.value(9).toString(), q.value(10).toString());
        }
        return filas;
    }

    // The captions of the grid's visible columns, in their order.
    static QStringList titulos(BasicoGridSelect &grid)
    {
        QStringList t;
        QHeaderView *cabecera = grid.grid()->horizontalHeader();
        for (int v = 0; v < cabecera->count(); ++v) {
            // The loop counts visual positions, while the model and isColumnHidden work with
            // logical ones. Without the conversion a moved column would be reported in the wrong
            // place.
            const int c = cabecera->logicalIndex(v);
            if (!grid.grid()->isColumnHidden(c)) {
                t << grid.grid()->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        return t;
    }

    // Reads a cell by its caption, looking at visible columns only, so the tests don't depend on
    // column numbers. A missing column gives a marker text with the caption in it, and the
    // comparison that fails then says which one was not found.
    static QString texto(BasicoGridSelect &grid, int renglon, const QString &titulo)
    {
        QAbstractItemModel *m = grid.grid()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!grid.grid()->isColumnHidden(c) && m->headerData(c, Qt::Horizontal).toString() == titulo) {
                return m->index(renglon, c).data().toString();
            }
        }
        return QStringLiteral("<sin columna %1>").arg(titulo);
    }

    // Switches pages directly instead of pressing the next button, so the checks on leaving a page
    // don't stop it while the fields are still empty. It ends on page 0, where the tests start
    // filling in. The captures are named with the page index, as in nombre_0 and nombre_1.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    // Chooses the employee list option and enters all three codes separated by commas. The
    // administration employee is included on purpose, so that leaving it out has to come from the
    // origin filter.
    void lista(BaseCxWizardFiltro &w)
    {
        w.rbLista()->setChecked(true);
        w.eLista()->setText(
            QStringLiteral("%1,%2,%3").arg(empleados.at(0)).arg(empleados.at(1)).arg(empleados.at(2)));
    }

    // Presses next until the execution page shows. The limit of four clicks keeps a page that
    // refuses to be left from looping forever. The assertion returns only from this helper: the
    // calling test is marked as failed but goes on.
    static void alFinal(CxBaseWizard &w)
    {
        for (int i = 0; i < 4 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    }

    // Holds pointers to the data sets below and to the objects owned by dm and arrancadores. gtest
    // builds a new fixture for each test, so a test may change it freely.
    ContextoWizardsCosteo contexto;
    VelaLookupDataSet niveles;
    VelaLookupDataSet motivos;
    VelaLookupDataSet usuarios;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QStringList resultados;
    QList<int> empleados;
    QDate inicio;
};

// The transfer run records one transfer per employee the filters and the origin keep; run again, the
// check against an earlier transfer leaves them out. The cancel grid shows the transfers with their
// texts and deletes only those left in it; the costing then counts what remains in the period.
TEST_F(WizardsCosteoTest, aTransferIsAddedCancelledFromTheGridAndTheCostingCalculated)
{
    const QString dia = inicio.toString(Qt::ISODate);
    {
        // Each wizard lives in its own block and is destroyed before the next one opens.
        WizNomTransferenciasCosteo w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_transferencias_costeo"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Transferencias de Empleados por Departamento"));
        EXPECT_EQ(w.soloUna()->text(),
                  QStringLiteral("Validar que no exista transferencia anterior a mismo(a) Departamento"));
        // Date and type are checked before anything is entered, so these are the wizard's own
        // proposals. They are left as they are, and the recorded rows are expected to carry them.
        EXPECT_EQ(w.fecha()->value().toQDate(), inicio);
        EXPECT_EQ(w.tipo()->currentText(), QStringLiteral("Ordinarias"));
        w.horas()->setValue(4.5);
        w.destino()->setLlave(QStringLiteral("VTAS"));
        w.motivo()->setLlave(QStringLiteral("PRO"));
        w.observa()->setText(QString::fromUtf8("Apoyo en línea"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        // The three employees, those of production: the third, in administration, stays out.
        lista(w);
        w.original()->setLlave(QStringLiteral("PROD"));
        QStringList columnas;
        QStringList origenes;
        {
            // The grid is modal, so the click on seleccionar() returns only once it is closed. The
            // script has to be in place first, and its callback does the reading and the closing
            // from inside.
            ModalScript script;
            script.answer([&](QDialog &form) {
                auto &grid = static_cast<BasicoGridSelect &>(form);
                EXPECT_EQ(grid.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
                columnas = titulos(grid);
                for (int r = 0; r < grid.grid()->model()->rowCount(); ++r) {
                    origenes << texto(grid, r, QStringLiteral("Departamento Origen"));
                }
                testing::capturaSiSePide(&grid, QStringLiteral("wiz_nom_transferencias_costeo_grid"));
                grid.cancelar()->click();
            });
            // No message box is expected. One that appears is answered, so the test doesn't hang,
            // and its text is then reported as a failure.
            DialogScript cajas;
            cajas.answer(mrOk);
            w.seleccionar()->click();
            for (const auto &caja : cajas.shown()) {
                ADD_FAILURE() << caja.mensaje.toStdString();
            }
        }
        EXPECT_EQ(columnas, (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre Completo"),
                                         QStringLiteral("Departamento Origen")}));
        EXPECT_EQ(origenes, (QStringList{QStringLiteral("PROD"), QStringLiteral("PROD")}));
        // The grid was cancelled, so there is no verified list and the run below selects its
        // employees from the filters alone.
        EXPECT_FALSE(w.verificacion());
        alFinal(w);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    // Expected row with only the employee open: 4.5 hours, type 0, status 0, global S, user 2,
    // reason PRO and the text. Type 0 is what the wizard's "Ordinarias" stores.
    const QString fila =
        QStringLiteral("%1 ") + dia + QString::fromUtf8(" PROD>VTAS 4.5 0 0 S 2 PRO Apoyo en línea");
    ASSERT_EQ(transferencias(), (QStringList{fila.arg(empleados.at(0)), fila.arg(empleados.at(1))}));
    ASSERT_FALSE(resultados.isEmpty());

    // The same transfer again: both employees already have it.
    {
        WizNomTransferenciasCosteo w(contexto);
        w.show();
        // Hours differ from the first run (2 against 4.5) and no reason is given, yet the
        // employees are still left out: a repeat is recognised without comparing those values. The
        // soloUna() box keeps its initial state.
        w.horas()->setValue(2);
        w.destino()->setLlave(QStringLiteral("VTAS"));
        w.siguiente()->click();
        lista(w);
        w.original()->setLlave(QStringLiteral("PROD"));
        alFinal(w);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    EXPECT_EQ(transferencias().size(), 2);
    // The run ends normally with nothing recorded, and the log gives the reason for each employee
    // left out.
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Transferencias registradas: 0")));
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Empleado %1: ya tiene una transferencia a VTAS el %2")
                                         .arg(empleados.at(0))
                                         .arg(dia)));

    // The cancel wizard by destination; the second employee's transfer is taken out of the grid.
    {
        WizNomCancelarTransferenciasCosteo w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_cancelar_transferencias_costeo"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Eliminar Transferencias"));
        EXPECT_EQ(w.seleccionar()->text(), QStringLiteral(" Verificar Lista de Transferencias"));
        // Only the destination is chosen; the other filters keep their defaults, so both recorded
        // transfers reach the grid.
        w.destino()->setLlave(QStringLiteral("VTAS"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        QStringList columnas;
        QStringList textos;
        {
            ModalScript script;
            script.answer([&](QDialog &form) {
                auto &grid = static_cast<BasicoGridSelect &>(form);
                columnas = titulos(grid);
                for (const char *t : {"Tipo", "Motivo", "Status", "Transfirió", "Recibió", "¿Global?"}) {
                    textos << texto(grid, 0, QString::fromUtf8(t));
                }
                testing::capturaSiSePide(&grid,
                                         QStringLiteral("wiz_nom_cancelar_transferencias_costeo_grid"));
                // Row 1 is the second employee's transfer. Selecting whole rows after clearing
                // makes it the only one excluir() acts on, and ok() accepts what is left.
                grid.grid()->selectionModel()->select(grid.grid()->model()->index(1, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
                grid.excluir()->click();
                grid.ok()->click();
            });
            DialogScript cajas;
            cajas.answer(mrOk);
            w.seleccionar()->click();
            for (const auto &caja : cajas.shown()) {
                ADD_FAILURE() << caja.mensaje.toStdString();
            }
        }
        EXPECT_EQ(columnas,
                  (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre Completo"),
                               QStringLiteral("Origen"), QStringLiteral("Destino"), QStringLiteral("Horas"),
                               QStringLiteral("Tipo"), QStringLiteral("Motivo"), QStringLiteral("Status"),
                               QString::fromUtf8("Transfirió"), QString::fromUtf8("Recibió"),
                               QString::fromUtf8("¿Global?"), QStringLiteral("Observaciones"),
                               QStringLiteral("Comentarios")}));
        // Codes are shown with their description from the lookup tables, as in "2=Usuario de
        // Demostración". "Recibió" is empty because nobody has received the transfer yet.
        EXPECT_EQ(textos,
                  (QStringList{QStringLiteral("Ordinarias"), QStringLiteral("PRO=Apoyo a otro proyecto"),
                               QStringLiteral("Por aprobar"), QString::fromUtf8("2=Usuario de Demostración"),
                               QString(), QStringLiteral("S")}));
        // Accepting the grid, unlike cancelling it, leaves a verified list. The run deletes from
        // that list, so the excluded transfer survives although it matches the destination filter.
        ASSERT_TRUE(w.verificacion());
        alFinal(w);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    EXPECT_EQ(transferencias(), (QStringList{fila.arg(empleados.at(1))}));

    // The costing of the period counts the transfer left.
    resultados.clear();
    {
        WizNomCalculaCosteo w(contexto.proceso);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_calcula_costeo"));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Cálculo de Costeo"));
        // indexOf gives -1 for a widget that isn't in the stack: this wizard has no filter page,
        // so the costing can't be narrowed to some employees.
        EXPECT_EQ(w.wizardControl()->indexOf(w.paginaFiltros()), -1);
        alFinal(w);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Costeo calculado del %1 al ").arg(dia)));
    // One transfer of one employee is what the cancellation left; its 4.5 hours appear in the log
    // with two decimals, as 4.50.
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral(": 1 transferencias de 1 empleados")));
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Empleado %1: 4.50 horas a VTAS").arg(empleados.at(1))));
}

// The checks of leaving the transfer's parameters, in their order: the first that fails decides,
// with the wizard's caption as title and the named control focused.
TEST_F(WizardsCosteoTest, theTransferChecksGoInOrderAndNameTheCostLevel)
{
    struct Caso
    {
        const char *nombre;
        bool conTabla;
        bool conFecha;
        double horas;
        const char *destino;
        const char *mensaje;
    };
    // The rows show which check wins. "sin fecha" also has zero hours and no destination, yet only
    // the date is reported. "sin destino" has its date and 8 hours, so the destination is the one
    // check left to fail.
    const Caso casos[] = {
        {"sin nivel", false, true, 4, "VTAS",
         "El Nivel de Organigrama para Costeo no ha sido definido.\r\nNo se podrán agregar o modificar las "
         "Transferencias."},
        {"sin fecha", true, false, 0, "", "La fecha no puede quedar vacía"},
        {"cero horas con destino", true, true, 0, "VTAS", "El valor de horas no puede quedar en cero"},
        {"sin destino", true, true, 8, "", "Departamento destino no puede quedar vacío(a)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A copy, so that taking the table away affects this case only.
        ContextoWizardsCosteo propio = contexto;
        if (!c.conTabla) {
            // Returns null even when asked to raise the error, so the wizard can be built without
            // a table and the missing level is reported on leaving the page.
            propio.tablaCosteo = [](bool) { return nullptr; };
        }
        WizNomTransferenciasCosteo w(propio);
        w.show();
        // Qt gives keyboard focus only to widgets of the active window, and a failed check moves
        // the focus to its control.
        QApplication::setActiveWindow(&w);
        if (!c.conFecha) {
            w.fecha()->clear();
        }
        w.horas()->setValue(c.horas);
        if (c.conTabla) {
            w.destino()->setLlave(QLatin1String(c.destino));
        }
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.shown().at(0).titulo, w.windowTitle());
        // A failed check keeps the wizard on the parameters page.
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    }
    // All filled: the filter page.
    WizNomTransferenciasCosteo w(contexto);
    w.show();
    w.horas()->setValue(8);
    w.destino()->setLlave(QStringLiteral("VTAS"));
    DialogScript cajas;
    w.siguiente()->click();
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
}

// A company without a cost level: the transfer and cancel wizards do not open, with the lookup
// table's text; the costing wizard needs no level.
TEST_F(WizardsCosteoTest, theUndefinedCostLevelIsReportedWhenTheWizardOpens)
{
    // Follows the flag: with true it throws, otherwise it returns null. The test expects the
    // thrown text to reach the caller of muestraWizardCosteo unchanged.
    contexto.tablaCosteo = [](bool levantaError) -> VelaLookupDataSet * {
        if (levantaError) {
            throw Error(QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
        }
        return nullptr;
    };
    for (const int proceso : {167, 169}) {
        SCOPED_TRACE(proceso);
        ModalScript nada;
        try {
            muestraWizardCosteo(proceso, contexto);
            ADD_FAILURE() << "the wizard opened";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
        }
        // An empty script record shows that the error came before a modal form was displayed.
        EXPECT_TRUE(nada.shown().empty());
    }
}

// The cancel wizard: with every filter on its default the filled date lets it pass; with the date
// emptied it asks for a filter; the parameters and summary code "all" as the Part's lists do.
TEST_F(WizardsCosteoTest, theCancelAsksForAFilterOnceTheDateIsEmptiedAndCodesItsChoices)
{
    WizNomCancelarTransferenciasCosteo w(contexto);
    w.show();
    QApplication::setActiveWindow(&w);
    // Index 0 means no filter here, so the choices sit one above the stored codes: a transfer
    // stored with status 0 is "Por aprobar", which is choice 1 in this list. The type choices are
    // shifted in the same way.
    EXPECT_EQ(WizNomCancelarTransferenciasCosteo::entradasStatus(),
              (QStringList{QStringLiteral("0=Todas"), QStringLiteral("1=Por aprobar"),
                           QStringLiteral("2=Aprobada"), QStringLiteral("3=Cancelada")}));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    {
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    }
    // Two steps back, from execution to filters and from there to parameters, where the date is.
    w.anterior()->click();
    w.anterior()->click();
    w.fecha()->clear();
    // The empty date doesn't stop the wizard from leaving the parameters; the check for at least
    // one filter comes on leaving the filter page.
    w.siguiente()->click();
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("Es necesario indicar por lo menos uno de los filtros"));
        EXPECT_EQ(cajas.shown().at(0).titulo, QStringLiteral("Eliminar Transferencias"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    }
    const struct
    {
        int tipo;
        int status;
        int captura;
        const char *captura_enviada;
        const char *tipo_resumen;
        const char *status_resumen;
        const char *captura_resumen;
    } casos[] = {
        {0, 1, 2, "S", "Todos", "Por aprobar", "Globales"},
        {1, 0, 1, "N", "Ordinarias", "Todos", "Individuales"},
        {2, 3, 0, "", "Extras", "Cancelada", "Todos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        w.wizardControl()->setCurrentWidget(w.paginaParametros());
        w.tipo(c.tipo)->setChecked(true);
        w.status()->setCurrentIndex(c.status);
        w.captura(c.captura)->setChecked(true);
        w.siguiente()->click();
        {
            DialogScript cajas;
            cajas.answer(mrOk);
            w.siguiente()->click();
            EXPECT_EQ(cajas.shown().size(), c.tipo == 0 && c.status == 0 && c.captura == 0 ? 1U : 0U);
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // Read once the execution page is reached. The parameters carry the codes for the server,
        // the descriptions the texts of the summary.
        const VelaParams &p = w.parameterList();
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Tipo"))).value.toInt(), c.tipo);
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Status"))).value.toInt(), c.status);
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Captura"))).value.toString(),
                  QLatin1String(c.captura_enviada));
        const VelaParams &d = w.descripciones();
        EXPECT_EQ(d.at(d.indexOf(QStringLiteral("Tipo"))).value.toString(), QLatin1String(c.tipo_resumen));
        EXPECT_EQ(d.at(d.indexOf(QStringLiteral("Status"))).value.toString(),
                  QLatin1String(c.status_resumen));
        EXPECT_EQ(d.at(d.indexOf(QStringLiteral("Captura"))).value.toString(),
                  QLatin1String(c.captura_resumen));
        // These filters were never filled in. The keys must match exactly, including the space
        // that ends "Departamento Original ".
        for (const QString &clave :
             {QStringLiteral("Departamento Original "), QStringLiteral("Departamento Destino"),
              QStringLiteral("Motivo"), QStringLiteral("Observaciones/Comentarios")}) {
            EXPECT_EQ(d.at(d.indexOf(clave)).value.toString(), QStringLiteral("Todos"))
                << clave.toStdString();
        }
    }
}

// The stand-in checks each run itself: a group without the process's right is refused the list
// and the run; a verified list cannot add an employee the filters leave out; a date in a posted
// period is written only with the right to change earlier time cards.
TEST_F(WizardsCosteoTest, theServerChecksRightsListsAndPostedPeriods)
{
    // Builds the request by hand, so nothing in a wizard filters it first. The empty origin puts
    // no limit on the cost level, and PuedeCambiarTarjeta is sent as true to show that the server
    // doesn't rely on the caller's word.
    const auto parametros = [this](const QString &filtro) {
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QString());
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), filtro);
        p.addDate(QStringLiteral("FechaInicio"), DateTime::fromQDate(inicio));
        p.addFloat(QStringLiteral("Horas"), 3);
        p.addString(QStringLiteral("Motivo"), QString());
        p.addString(QStringLiteral("Observa"), QString());
        p.addString(QStringLiteral("CCDestino"), QStringLiteral("VTAS"));
        p.addString(QStringLiteral("CCOriginal"), QString());
        p.addInteger(QStringLiteral("Tipo"), 0);
        p.addBoolean(QStringLiteral("SoloUnaTransferencia"), true);
        p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"), true);
        return p;
    };
    const QString soloPrimero = QStringLiteral("CB_CODIGO = %1").arg(empleados.at(0));

    // A verified list naming the first two employees while the filter keeps only the first.
    VelaParams todos = parametros(QString());
    arrancadores->getLista(QStringLiteral("TransferenciasCosteo"), todos);
    // A reference to the module's own data set, which getLista has just filled. Deleting rows here
    // changes the very list that the run below sends as verified.
    ClientDataSet &lista = dm->cdsDataSet();
    ASSERT_GE(lista.recordCount(), 3);
    // The loop advances only when a row is kept: after a delete the cursor already stands on the
    // following row, and calling next() as well would skip it.
    for (lista.first(); !lista.eof();) {
        if (lista.field(QStringLiteral("CB_CODIGO")).asInteger() > empleados.at(1)) {
            lista.deleteRecord();
        } else {
            lista.next();
        }
    }
    ASSERT_EQ(lista.recordCount(), 2);
    // The list holds two employees and the filter one; a single transfer for the first shows that
    // the server applies both.
    ASSERT_TRUE(arrancadores->arranca(QStringLiteral("TransferenciasCosteo"), parametros(soloPrimero), true));
    ASSERT_TRUE(esperaFin());
    ASSERT_EQ(transferencias().size(), 1);
    EXPECT_TRUE(transferencias().at(0).startsWith(QString::number(empleados.at(0)) + u' '));

    // The period posted: the user's group lacks the right to change earlier cards, so the
    // request's "PuedeCambiarTarjeta" does not count.
    sqlExec(demo(), QStringLiteral("DELETE FROM TRANSFER"));
    // The transfers were deleted just before because SoloUnaTransferencia is on: an existing one
    // would leave the employee out, and the empty result would no longer prove that the posted
    // period was the cause.
    periodo("PE_STATUS = 6");
    // arranca still returns true: the run starts and ends, and the refusal shows only in the table
    // staying empty.
    ASSERT_TRUE(
        arrancadores->arranca(QStringLiteral("TransferenciasCosteo"), parametros(soloPrimero), false));
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(transferencias().isEmpty());
    // With this right granted the same request writes its row, so the right alone made the
    // difference.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 398, 64);
    ASSERT_TRUE(
        arrancadores->arranca(QStringLiteral("TransferenciasCosteo"), parametros(soloPrimero), false));
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(transferencias().size(), 1);

    // Without the right of the process, neither the list nor the run.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 633, 0);
    VelaParams otraVez = parametros(QString());
    EXPECT_THROW(arrancadores->getLista(QStringLiteral("TransferenciasCosteo"), otraVez), Error);
    const int antes = transferencias().size();
    // The refusal may arrive as an exception or as a run that ends without writing. Both are
    // accepted, and the unchanged row count decides.
    try {
        arrancadores->arranca(QStringLiteral("TransferenciasCosteo"), parametros(QString()), false);
        esperaFin();
    } catch (const Error &) {
    }
    EXPECT_EQ(transferencias().size(), antes);
}

} // namespace cardo
