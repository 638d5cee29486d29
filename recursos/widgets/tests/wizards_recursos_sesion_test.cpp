/*
 * Runs the HR wizards inside the shell against a server of their own and checks what they show,
 * send and leave in the database. SetUp adds the company FILIAL with one kardex type, then opens a
 * session that fills dm and shell. A test queues its answers in a ModalScript before it calls
 * muestraWizardProceso, so the forms are driven while they show, one answer per form. A started
 * run ends later, so those tests wait until no answer is pending before they read its results.
 * Values are carried out of the answers in locals and compared once the forms are gone.
 */
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "catalogos/dm_catalogos.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "recursos/widgets/wizard_recursos.h"
#include "recursos/widgets/wizard_transferencia.h"
#include "session/derechos_acceso.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "session/dm_cliente.h"
#include "settings/datos_sistema.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The HR wizards in the shell's process slots over a session of the stand-in server: the transfer
// (process 50) over the session's companies, employee lookup and the target company's kardex
// types, and the payroll that global vacations start on.
class WizardsRecursosSesionTest : public EndToEndTest
{
protected:
    // The second company and its kardex type are written before the session opens, so whatever the
    // session reads on opening already finds them. Employee 1 is made the active one last, because
    // the transfer wizard proposes the active employee.
    void SetUp() override
    {
        // The base comes first: it provides the server, the base address and the directory that
        // the following lines use.
        EndToEndTest::SetUp();
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("FILIAL"),
                                 QString::fromUtf8("Filial Monterrey"));
        QSqlDatabase filial = server->storage().empresa(QStringLiteral("FILIAL"));
        // This type exists in FILIAL and not in DEMO. Its description and level 4 are what the
        // transfer test later expects as KardexDescrip and KardexNivel.
        sqlExec(filial, QStringLiteral("INSERT INTO TKARDEX (TB_CODIGO, TB_ELEMENT, TB_NIVEL, TB_SISTEMA) "
                                       "VALUES ('TRASL', 'Traslado de filial', 4, 'N')"));
        abreSesionDemo(baseUrl, dir.path() + QStringLiteral("/cliente.ini"), QDate(2023, 11, 14), dm, shell);
        ASSERT_NE(shell, nullptr);
        // A fatal failure inside a helper only leaves that helper, so SetUp has to ask for it
        // here. Without this line the next one would go on with a session that did not open.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(dm->cliente().setEmpleadoNumero(1));
        cajas = std::make_unique<DialogScript>();
    }
    // The order runs against that of SetUp: the scripted boxes go first, the shell before the
    // modules it was opened with, and the server last. GoogleTest also calls this after a SetUp
    // that failed halfway; resetting an empty pointer does nothing.
    void TearDown() override
    {
        cajas.reset();
        shell.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // The wizard as the shell builds it, driven by the action inside its modal showing.
    void abre(const std::function<void(WizardTransferencia &)> &accion)
    {
        // The answer is queued before the wizard is asked for, since the call that shows it does
        // not return while the modal form is open. The action therefore has to close the form
        // itself, as the cases below do with reject.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto *w = qobject_cast<WizardTransferencia *>(&form);
            ASSERT_NE(w, nullptr) << form.objectName().toStdString();
            accion(*w);
        });
        dm->asistentes().muestraWizardProceso(WizardTransferencia::kProceso);
    }

    static void empresa(WizardTransferencia &w, const QString &codigo)
    {
        // The key is set by code, so the focus and the validKey signal that go with a finished
        // edit are given by hand. What the wizard ties to that signal, such as enabling the kardex
        // check box, then runs as it does for a user.
        w.empresaTarget()->setLlave(codigo);
        w.empresaTarget()->editLlave()->setFocus();
        emit w.empresaTarget()->validKey();
    }

    // Members are destroyed in reverse order of declaration, so dm stays before shell here: the
    // modules then outlive the shell even where TearDown did not reset them.
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
    std::unique_ptr<DialogScript> cajas;
};

// The checks in their order, each with its message under the caption and the focus on its
// control; the open company and a company not in the list are no targets.
TEST_F(WizardsRecursosSesionTest, checksRefuseInOrderAndTheOpenCompanyIsNoTarget)
{
    EXPECT_TRUE(dm->asistentes().disponible(WizardTransferencia::kProceso));
    // The rows follow the order of the checks: employee, company, new number, kardex type. A row
    // leaves all earlier values good, so the message proves which check spoke. "sin empresa" needs
    // no preparation, because the wizard opens with employee 1 and without a target.
    const struct
    {
        const char *caso;
        std::function<void(WizardTransferencia &)> prepara;
        const char *mensaje;
        std::function<QWidget *(WizardTransferencia &)> foco;
    } casos[] = {
        {"sin empleado", [](WizardTransferencia &w) { w.empleadoSource()->setLlave(QString()); },
         "No se escogió un empleado a transferir",
         [](WizardTransferencia &w) { return w.empleadoSource()->editLlave(); }},
        {"sin empresa", [](WizardTransferencia &) {},
         "No se ha especificado empresa a la cual transferir empleado",
         [](WizardTransferencia &w) { return w.empresaTarget()->editLlave(); }},
        {"la empresa abierta", [](WizardTransferencia &w) { empresa(w, QStringLiteral("DEMO")); },
         "La empresa DEMO no es un destino válido de la transferencia",
         [](WizardTransferencia &w) { return w.empresaTarget()->editLlave(); }},
        {"una empresa que no hay", [](WizardTransferencia &w) { empresa(w, QStringLiteral("NOHAY")); },
         "La empresa NOHAY no es un destino válido de la transferencia",
         [](WizardTransferencia &w) { return w.empresaTarget()->editLlave(); }},
        {"sin número nuevo",
         [](WizardTransferencia &w) {
             // FILIAL is a valid target, so the company check passes and the emptied number is the
             // first thing wrong.
             empresa(w, QStringLiteral("FILIAL"));
             w.empleadoTarget()->clear();
         },
         "No se especificó el nuevo número del empleado",
         [](WizardTransferencia &w) { return w.empleadoTarget(); }},
        {"sin tipo de kardex",
         [](WizardTransferencia &w) {
             // The number keeps the value the wizard proposed, so the checks reach the kardex
             // type: the box is checked and no type is chosen.
             empresa(w, QStringLiteral("FILIAL"));
             w.chkTipoKardex()->setChecked(true);
         },
         "No se ha especificado el tipo de Kardex",
         [](WizardTransferencia &w) { return w.tipoKardex()->editLlave(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The old script is destroyed before the new one is built. With the assignment alone, the
        // new one would be constructed while the old one still existed.
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        cajas->answer({mrOk});
        abre([&](WizardTransferencia &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Transferencia de Empleado"));
            c.prepara(w);
            w.siguiente()->click();
            // Exactly one box: the checks stop at the first that fails. This also relies on the
            // fresh script of this round, whose list of shown boxes starts empty.
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_EQ(cajas->shown()[0].titulo, w.windowTitle());
            EXPECT_EQ(cajas->shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            // The focus is compared with the inner edit of a lookup, not with the lookup, since
            // the edit is the widget that receives the keys.
            EXPECT_EQ(w.focusWidget(), c.foco(w));
            // Closes the modal form; without it abre would not return and the next case would not
            // start.
            w.reject();
        });
    }
    // Cancelling starts nothing.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = 50")).toInt(),
              0);
}

// The company chooses the kardex types among its own; the run carries the origin's employee data
// and the chosen type's description and level, the target company's record travels to the
// stand-in, the log shows the parameters and the active employee moves on.
TEST_F(WizardsRecursosSesionTest, aTransferCarriesTheTargetsKardexTypeAndRuns)
{
    // A number the test can recognise: it has to come back as NumeroBiometrico int=7731, which
    // shows that the wizard read the origin's employee record.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = 7731 WHERE CB_CODIGO = 1"));
    // The open company's own kardex types. Their count is taken now and compared after the run, to
    // show that choosing among FILIAL's types did not load those into this data set.
    VelaLookupDataSet &kardexPropio = *dm->tablas().lookup(QStringLiteral("cdsMovKardex"));
    kardexPropio.conectar();
    const int tiposPropios = kardexPropio.recordCount();
    // Filled by two passes to the summary in the same wizard, first without a kardex type and then
    // with one. They live outside the block because they are compared after the form has closed.
    QString parametrosSinTipo;
    QString parametrosConTipo;
    QStringList lineas;
    QStringList ofrecidas;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &w = static_cast<WizardTransferencia &>(form);
            EXPECT_EQ(w.empleadoSource()->llave(), QStringLiteral("1"));
            EXPECT_EQ(w.empleadoTarget()->text(), QStringLiteral("1"));
            // Both kardex controls start disabled: without a target company there is no catalogue
            // of types to choose from.
            EXPECT_FALSE(w.chkTipoKardex()->isEnabled());
            EXPECT_FALSE(w.tipoKardex()->isEnabled());
            // Another employee resets the new number to his.
            w.empleadoSource()->setLlave(QStringLiteral("2"));
            EXPECT_EQ(w.empleadoTarget()->text(), QStringLiteral("2"));
            w.empleadoSource()->setLlave(QStringLiteral("1"));
            // The new number is typed after the last change of the source employee, because such a
            // change overwrites it, as the step from 1 to 2 has just shown.
            w.empleadoTarget()->setText(QStringLiteral("501"));
            // The list of targets leaves out the open company twice, by its code and by its
            // database key, so another company entry on the same database is no target either.
            // Only the start is compared, because the key that follows is not fixed.
            EXPECT_TRUE(
                w.filtroEmpresas().startsWith(QStringLiteral("( CM_CODIGO <> 'DEMO' ) and ( CM_BD_ID <> '")))
                << w.filtroEmpresas().toStdString();
            empresa(w, QStringLiteral("FILIAL"));
            EXPECT_EQ(w.empresaTarget()->descripcion(), QString::fromUtf8("Filial Monterrey"));
            // Enabling goes in two steps: a valid company enables the check box, and the checked
            // box enables the lookup.
            EXPECT_TRUE(w.chkTipoKardex()->isEnabled());
            EXPECT_FALSE(w.tipoKardex()->isEnabled());
            w.chkTipoKardex()->setChecked(true);
            EXPECT_TRUE(w.tipoKardex()->isEnabled());
            EXPECT_TRUE(w.tipoKardexLbl()->isEnabled());
            testing::capturaSiSePide(&w, QStringLiteral("wizard_transferencia_parametros"));
            // The type of the target company; the open company has no such type.
            w.tipoKardex()->setLlave(QStringLiteral("TRASL"));
            EXPECT_EQ(w.tipoKardex()->descripcion(), QStringLiteral("Traslado de filial"));
            // Unchecked, the type goes and the run carries no kardex data.
            w.chkTipoKardex()->setChecked(false);
            EXPECT_TRUE(w.tipoKardex()->llave().isEmpty());
            w.siguiente()->click();
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
            // Read from index 0 and not from the kit's default of 3: this wizard's list starts
            // with EmpleadoSource and has no filter parameters in front.
            parametrosSinTipo = WizardsRecursosKit::propios(w.parameterList(), 0).join(u'|');
            w.anterior()->click();
            w.chkTipoKardex()->setChecked(true);
            // The key has to be set again, since unchecking the box in the first pass emptied it.
            w.tipoKardex()->setLlave(QStringLiteral("TRASL"));
            w.siguiente()->click();
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
            parametrosConTipo = WizardsRecursosKit::propios(w.parameterList(), 0).join(u'|');
            lineas = WizardsRecursosKit::resumen(w);
            EXPECT_EQ(
                w.advertencia()->text(),
                QString::fromUtf8("Al ejecutar el proceso se transferirán los registros de los empleados "
                                  "a la empresa indicada."));
            testing::capturaSiSePide(&w, QStringLiteral("wizard_transferencia_resumen"));
            // Starts the run. The result form that follows is taken by the second queued answer.
            w.ejecutar()->click();
        });
        // The real result dialog of the run, once the process thread ends.
        script.answer([&](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("WizardFeedback"));
            testing::capturaSiSePide(&form, QStringLiteral("wizard_transferencia_resultado"));
            form.accept();
        });
        EXPECT_EQ(dm->asistentes().muestraWizardProceso(WizardTransferencia::kProceso),
                  ArrancadoresAsistentes::Resultado::Mostrado);
        // Waiting with qWaitFor keeps the event loop going, which the result form needs in order
        // to appear. The limit is 60 seconds, and script has to live until then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.pendingAnswers() == 0; }, 60'000));
    }
    const QString empresaAbierta = dm->cliente().cdsCompany().field(QStringLiteral("CM_NOMBRE")).asString();
    // EmpresaCodigo and EmpresaDescrip name the origin, DEMO, not the target. Without a type,
    // KardexTipo and KardexDescrip are empty and the level is 0. EmpleadoFecBaj prints empty
    // because the kit writes a date of zero days as nothing.
    EXPECT_EQ(
        parametrosSinTipo,
        QStringLiteral("EmpleadoSource int=1|EmpleadoTarget int=501|EmpresaCodigo str=DEMO|"
                       "EmpresaDescrip str=%1|KardexTipo str=|EmpleadoActivo bool=S|EmpleadoFecBaj date=|"
                       "KardexDescrip str=|KardexNivel int=0|NumeroBiometrico int=7731")
            .arg(empresaAbierta));
    // Only KardexTipo, KardexDescrip and KardexNivel differ from the first pass: TRASL, its
    // description and level 4, all from FILIAL's catalogue.
    EXPECT_EQ(parametrosConTipo,
              QStringLiteral(
                  "EmpleadoSource int=1|EmpleadoTarget int=501|EmpresaCodigo str=DEMO|"
                  "EmpresaDescrip str=%1|KardexTipo str=TRASL|EmpleadoActivo bool=S|EmpleadoFecBaj date=|"
                  "KardexDescrip str=Traslado de filial|KardexNivel int=4|NumeroBiometrico int=7731")
                  .arg(empresaAbierta));
    // The summary shows what the parameters do not: the target company, with its code and name.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("Empleado a transferir: 1"),
                                   QString::fromUtf8("Transferir a empresa: FILIAL: Filial Monterrey"),
                                   QStringLiteral("No. de empleado nuevo: 501"),
                                   QString::fromUtf8("Agrega Kardex de origen: Sí"),
                                   QStringLiteral("Tipo de Kardex: TRASL: Traslado de filial")}));
    // The company list names each company's database by an opaque key only: no location, no
    // credentials; the target's key is not the open company's.
    VelaLookupDataSet &empresas = dm->sistema().cdsEmpresas();
    QStringList llaves;
    for (empresas.first(); !empresas.eof(); empresas.next()) {
        for (const char *campo : {"CM_DATOS", "CM_USRNAME", "CM_PASSWRD"}) {
            EXPECT_TRUE(empresas.field(QLatin1String(campo)).asString().isEmpty()) << campo;
        }
        // The key is exactly 16 lower-case hexadecimal digits, so a path or a server name in this
        // field would fail the match.
        const QString llave = empresas.field(QStringLiteral("CM_BD_ID")).asString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(llave).hasMatch())
            << llave.toStdString();
        llaves << llave;
    }
    // Two companies are listed, DEMO and FILIAL. The set drops repeated keys, so equal sizes mean
    // that the two keys differ.
    EXPECT_EQ(llaves.size(), 2);
    EXPECT_EQ(QSet<QString>(llaves.begin(), llaves.end()).size(), llaves.size());
    EXPECT_EQ(dm->cliente().cdsCompany().field(QStringLiteral("CM_BD_ID")).asString().size(), 16);
    // The open company's kardex types are untouched.
    EXPECT_EQ(kardexPropio.recordCount(), tiposPropios);
    QString descripcion;
    EXPECT_FALSE(kardexPropio.lookupKey(QStringLiteral("TRASL"), QString(), descripcion));
    // The run was recorded with its parameters, and the active employee moved on.
    const QString log =
        sqlScalar(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = "
                                         "(SELECT MAX(PC_FOLIO) FROM PROCESO WHERE PC_PROCESO = 50)"))
            .toString();
    EXPECT_TRUE(log.contains(QStringLiteral("KardexTipo=TRASL"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("EmpleadoTarget=501"))) << log.toStdString();
    // The session started on employee 1, so any greater number shows that it moved on after the
    // run.
    EXPECT_GT(dm->cliente().empleado(), 1);
}

// Global vacations start on the active payroll, unless it is posted (status 5 or more) and the
// user lacks right 18 bit 32: then on none.
TEST_F(WizardsRecursosSesionTest, globalVacationsStartOnTheActivePayrollUnlessPostedWithoutTheRight)
{
    DmCliente &cliente = dm->cliente();
    // The lowest payroll number of the active year and type. It is looked up rather than written
    // down, so the test holds for whatever payrolls the demo data has.
    const int activo =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ?"),
                  {cliente.yearDefault(), int(cliente.periodoTipo())})
            .toInt();
    ASSERT_GT(activo, 0);
    ASSERT_TRUE(cliente.setPeriodoNumero(activo));
    // Kept so that the right can be put back as it was after the loop.
    const int derecho = cliente.derechos().derecho(18);
    // A posted payroll without the right gives 0, and 5 is the lowest status that counts as
    // posted. Status 6 with the right and status 4 without it both give the active number.
    const struct
    {
        int status;
        bool conDerecho;
        int numero;
    } casos[] = {{6, false, 0}, {5, false, 0}, {6, true, activo}, {4, false, activo}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.status) + (c.conDerecho ? " con derecho" : " sin derecho"));
        // The status is written straight into the table, so the client does not know of it until
        // refrescaPeriodo reads the payroll again; the assertion below confirms that it did.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = ? WHERE PE_YEAR = ? AND PE_TIPO = ? "
                               "AND PE_NUMERO = ?"),
                {c.status, cliente.yearDefault(), int(cliente.periodoTipo()), activo});
        cliente.refrescaPeriodo();
        ASSERT_EQ(int(cliente.getDatosPeriodoActivo().status), c.status);
        // Only bit 32 changes and the other bits stay. With a right of 37, which is 32 + 4 + 1,
        // clearing gives 5 and setting it again gives 37.
        cliente.derechos().fijaDerecho(18, c.conDerecho ? (derecho | 32) : (derecho & ~32));
        // Starts at a pair that no case expects, so an answer that never ran shows up as a
        // failure.
        std::pair<int, int> numeros{-1, -1};
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &w = static_cast<WizardRecursos &>(form);
            numeros = {w.entero("NumeroNomina"), w.entero("NumeroSaldadas")};
            w.reject();
        });
        dm->asistentes().muestraWizardProceso(4);
        EXPECT_EQ(numeros, std::make_pair(c.numero, c.numero));
    }
    cliente.derechos().fijaDerecho(18, derecho);
}

// A stored condition chosen in the filter goes to the stand-in as its filter text: the list holds
// only the employees it selects and the run's log shows it; a stored condition with SQL in it is
// refused by the list call, the list is not verified and no employee changes.
TEST_F(WizardsRecursosSesionTest, aStoredConditionFiltersTheListAndACraftedOneIsRefused)
{
    // PRIMEROS is a plain comparison; TRAMPA carries a second statement after a semicolon. Both
    // are put in the table directly, as conditions already stored.
    sqlExec(demo(), QStringLiteral("INSERT INTO QUERYS (QU_CODIGO, QU_DESCRIP, QU_FILTRO) VALUES "
                                   "('PRIMEROS', 'Los tres primeros', 'CB_CODIGO <= 3'), "
                                   "('TRAMPA', 'Con SQL', '1=1; DELETE FROM EMPLEADO')"));
    // The rows were inserted behind the client's back, so the catalogue is read again before the
    // wizard looks the codes up.
    dm->catalogos().cdsCondiciones().refrescar();
    const int empleados = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt();
    QStringList vistos;
    // Starts true, so the false expected at the end has to come from the wizard.
    bool verificado = true;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &w = static_cast<WizardRecursos &>(form);
            w.siguiente()->click();
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
            w.eCondicion()->setLlave(QStringLiteral("PRIMEROS"));
            EXPECT_EQ(w.eCondicion()->descripcion(), QStringLiteral("Los tres primeros"));
            // Opens the verification list on top of the wizard. The second queued answer serves it
            // while this one is still running, and the click returns once the list is closed.
            w.seleccionar()->click();
            // The crafted condition: the list call fails and nothing counts as verified.
            w.eCondicion()->setLlave(QStringLiteral("TRAMPA"));
            // The box for the failed list call needs its answer queued before the click, because
            // the click shows it and waits.
            cajas->answer({mrOk});
            w.seleccionar()->click();
            verificado = w.verificacion();
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_TRUE(cajas->shown()[0].mensaje.contains(QStringLiteral("Condicion")))
                << cajas->shown()[0].mensaje.toStdString();
            // The good condition is chosen again, so the run below is sent with PRIMEROS and not
            // with the refused text.
            w.eCondicion()->setLlave(QStringLiteral("PRIMEROS"));
            // The number of clicks is limited, so a refused move ends in a failed expectation
            // later instead of an endless loop.
            for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
                w.siguiente()->click();
            }
            w.ejecutar()->click();
        });
        script.answer([&](QDialog &form) {
            // Column 0 holds the employee number. The values are copied out because the grid is
            // gone when they are checked.
            QAbstractItemModel *m = static_cast<BasicoGridSelect &>(form).grid()->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                vistos << m->index(r, 0).data().toString();
            }
            form.accept();
        });
        script.answer([&](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("WizardFeedback"));
            form.accept();
        });
        dm->asistentes().muestraWizardProceso(112);
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.pendingAnswers() == 0; }, 60'000));
    }
    EXPECT_FALSE(verificado);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(vistos.isEmpty());
    for (const QString &numero : vistos) {
        EXPECT_LE(numero.toInt(), 3) << numero.toStdString();
    }
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(), empleados);
    const QString log =
        sqlScalar(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PC_FOLIO = "
                                         "(SELECT MAX(PC_FOLIO) FROM PROCESO WHERE PC_PROCESO = 112)"))
            .toString();
    // The log has the text of the condition and not its code PRIMEROS: the client resolves the
    // code before sending.
    EXPECT_TRUE(log.contains(QStringLiteral("Condicion=CB_CODIGO <= 3"))) << log.toStdString();
}

// The numbering of the training records from its slot: the verification list shows a row per
// course record of the period, with its course, date taken and revision, and the run numbers them.
// The data review for the training declaration proposes "RES-", the open company's name with its
// blanks as "_", the moment and ".CSV"; its browse button asks for a file to write among CSV files,
// and the name chosen there replaces the text.
TEST_F(WizardsRecursosSesionTest, theTrainingReviewNamesItsResultAfterTheCompanyAndSavesANewFile)
{
    QString nombre = dm->cliente().getDatosEmpresaActiva().nombre;
    ASSERT_FALSE(nombre.isEmpty());
    // The name has to differ from the company's code, otherwise the match below could not tell
    // which of the two the file is named after.
    ASSERT_NE(nombre, dm->cliente().compania());
    nombre.replace(u' ', u'_');
    const QString nuevo = dir.filePath(QStringLiteral("revision nueva.csv"));
    DialogoArchivoWizard pedido;
    QString propuesto;
    QString tomado;
    ModalScript script;
    script.answer([&](QDialog &form) {
        auto &w = static_cast<WizardRecursos &>(form);
        propuesto = w.texto("Archivo");
        // Takes the place of the file dialog: it keeps the request for the checks below and
        // returns a path at once, so no second modal form opens.
        w.abreDialogoArchivo = [&](const DialogoArchivoWizard &d) {
            pedido = d;
            return nuevo;
        };
        w.findChild<QToolButton *>(QStringLiteral("ArchivoSeek"))->click();
        tomado = w.texto("Archivo");
        w.reject();
    });
    dm->asistentes().muestraWizardProceso(178);
    // The wizard was cancelled and no run started, so there is nothing to wait for.
    EXPECT_EQ(script.pendingAnswers(), 0);
    const QString archivo = QFileInfo(propuesto).fileName();
    // Only the file name is matched, whatever folder is proposed. For a company called "Mi
    // Empresa" a match would be RES-Mi_Empresa231114-093005.CSV. The name is escaped, so a dot in
    // it stands for a dot and not for any character.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RES-") + QRegularExpression::escape(nombre) +
                                   QStringLiteral("\\d{6}-\\d{6}\\.CSV$"))
                    .match(archivo)
                    .hasMatch())
        << archivo.toStdString();
    EXPECT_EQ(
        pedido.titulo,
        QString::fromUtf8("Escriba el Nombre del Archivo de Resultados de Revisión de Datos para STPS"));
    EXPECT_TRUE(pedido.guardar) << "a file to write, not one that must exist";
    EXPECT_TRUE(pedido.filtro.startsWith(QStringLiteral("Archivos CSV (*.csv)")))
        << pedido.filtro.toStdString();
    // The dialog is handed the proposed path as its current file, so the user starts from the
    // proposal.
    EXPECT_EQ(pedido.actual, propuesto);
    EXPECT_EQ(tomado, nuevo);
}

// Goes from the dates through the verification list to the run, then polls the table until the
// three records have a number.
TEST_F(WizardsRecursosSesionTest, theTrainingNumberingListsEachRecordOfThePeriod)
{
    // Clears later records first, so that 2031 contains exactly the three inserted next.
    sqlExec(demo(), QStringLiteral("DELETE FROM KARCURSO WHERE KC_FEC_TOM >= '2030-01-01'"));
    // Employee 1 has two courses, so the list has to show a row per record and not per employee.
    // One of the records has a revision and two have none.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO KARCURSO (CB_CODIGO, CU_CODIGO, KC_FEC_TOM, KC_HORAS, KC_EVALUA, "
                           "SE_FOLIO, KC_REVISIO) VALUES (1, 'SEG01', '2031-03-02', 8, 90, 0, 'R3'), "
                           "(1, 'PRI01', '2031-05-10', 8, 90, 0, ''), (2, 'SEG01', '2031-03-01', 8, 90, "
                           "0, '')"));
    QStringList titulos;
    QStringList filas;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &w = static_cast<WizardRecursos &>(form);
            w.control<VelaFecha>("FechaInicio")->setValue(DateTime::encodeDate(2031, 1, 1));
            w.control<VelaFecha>("FechaFin")->setValue(DateTime::encodeDate(2031, 12, 31));
            w.siguiente()->click();
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
            w.seleccionar()->click();
            for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
                w.siguiente()->click();
            }
            w.ejecutar()->click();
        });
        script.answer([&](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
            const QTableView *grid = static_cast<BasicoGridSelect &>(form).grid();
            const QAbstractItemModel *m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (!grid->isColumnHidden(c)) {
                    titulos << m->headerData(c, Qt::Horizontal).toString();
                }
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList celdas;
                for (int c = 0; c < m->columnCount(); ++c) {
                    // Column 1, the employee's name, is left out of the rows, which keeps the
                    // expected text free of the demo data's names; its title is still checked.
                    if (!grid->isColumnHidden(c) && c != 1) {
                        celdas << m->index(r, c).data().toString();
                    }
                }
                filas << celdas.join(u'|');
            }
            testing::capturaSiSePide(&form, QStringLiteral("wizard_162_verificacion"));
            form.accept();
        });
        script.answer([&](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("WizardFeedback"));
            form.accept();
        });
        dm->asistentes().muestraWizardProceso(162);
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.pendingAnswers() == 0; }, 60'000));
    }
    EXPECT_EQ(titulos,
              (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"), QStringLiteral("Curso"),
                           QStringLiteral("Inicio"), QString::fromUtf8("Revisión")}));
    // The rows come by employee and then by date: employee 2 is last although his record of 1
    // March is the earliest. An empty revision leaves the closing bar with nothing after it.
    EXPECT_EQ(filas,
              (QStringList{QStringLiteral("1|SEG01|02/Mar/2031|R3"), QStringLiteral("1|PRI01|10/May/2031|"),
                           QStringLiteral("2|SEG01|01/Mar/2031|")}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // COALESCE counts a record without a number as 0, so only numbered ones are counted,
            // and all three are needed to end the wait.
            return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARCURSO WHERE KC_FEC_TOM >= "
                                                    "'2031-01-01' AND COALESCE(KC_FOLIO, 0) > 0"))
                       .toInt() == 3;
        },
        60'000));
}

} // namespace cardo
