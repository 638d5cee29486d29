/*
 * Drives the employee pages, their edit dialogs and the hire and re-hire flows as a user would, in
 * a signed-in session, and compares what the controls show with what SQL reads from the server's
 * database. The fixtures build on one another: the base one signs in and scripts message boxes,
 * one opens the identification page on employee 3, one adds helpers for the hire launcher. A modal
 * dialog blocks the call that opens it, so a test queues its handlers in ModalScript or
 * DialogScript beforehand. Handlers carry results out through captured locals, which are checked
 * once the call returns.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/kardex.h"
#include "recursos/plazas.h"
#include "appserver/recursos/plazas_servidor.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/validador_rfc.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/edit_contrata_dlg.h"
#include "recursos/widgets/edit_emp_experiencia.h"
#include "recursos/widgets/edit_emp_identific.h"
#include "recursos/widgets/edit_emp_otros.h"
#include "recursos/widgets/edit_emp_personal.h"
#include "recursos/widgets/emp_personal.h"
#include "foundation/client_tools.h"
#include "foundation/date_utils.h"
#include "foundation/identificadores.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/widgets/emp_otros.h"
#include "settings/datos_sistema.h"
#include "sistema/dm_sistema.h"
#include "recursos/widgets/emp_area.h"
#include "recursos/widgets/emp_contratacion.h"
#include "recursos/widgets/emp_experiencia.h"
#include "recursos/widgets/emp_foto.h"
#include "foundation/foto_utils.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "ui/data/vela_grid.h"
#include "recursos/widgets/emp_identifica.h"
#include "recursos/widgets/emp_percepcion.h"
#include "recursos/widgets/grupo_radios.h"
#include "recursos/widgets/kardex_reingreso.h"
#include "recursos/widgets/emp_alta.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "recursos/widgets/f_grid_info_alta.h"
#include "recursos/widgets/emp_adicionales.h"
#include "recursos/widgets/edit_emp_adicionales.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>
#include "recursos/widgets/salda_vacaciones.h"
#include "recursos/widgets/show_adv_vaca_pendientes.h"
#include "ui/core/vela_numero.h"
#include <QRadioButton>
#include "ui/core/vela_fecha.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "test_support/controles.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>

namespace cardo {

// The pages of the employee file and their dialogs over the data modules and the main window,
// signed in to the stand-in server as the demo's administrator; the kardex dialogs that the
// pages lead to are scripted through the module's dialog hook.
class PantallasEmpleadoTest : public EndToEndTest
{
protected:
    // The session, the employee services and the residence test take today's date from here and
    // not from the clock, so results that depend on the current day stay the same whenever the
    // tests run.
    static QDate hoy() { return QDate(2023, 11, 14); }

    // The order counts. The server has to be up before its tables can be changed, the settings
    // have to be cleared before the session signs in and reads them, and the hooks need the data
    // modules that signing in creates. The message box script comes last, so it covers the body of
    // the test and not the signing in.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // With their rows deleted these settings have no stored value, so a test begins from the
        // same point whatever the demo data hold. A test that needs one of them writes it through
        // global().
        for (const int global : {120, 215, 288, 331, 190, 212, 342}) {
            sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {global});
        }
        // This call fills dm and shell, which are still empty pointers when it is made; the hooks
        // below reach the modules through dm.
        abreSesionDemo(baseUrl, dir.path() + QStringLiteral("/cliente.ini"), hoy(), dm, shell);
        ASSERT_NE(shell, nullptr);
        // A fatal failure inside a helper returns from that helper and not from SetUp. Asking for
        // it here stops the set-up instead of letting it run on with a session that was only
        // partly opened.
        ASSERT_FALSE(HasFatalFailure());
        // The forms' question about a right and the module's own, set a few lines below, both end
        // in derecho(). A test can therefore edit negados at any moment and the next question
        // already sees the change, with no new session.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return derecho(indice, bit);
        };
        ServiciosEmpleado::actuales().hoy = [] { return DateTime::fromQDate(hoy()); };
        ContextoRecursos &c = recursos().contexto();
        c.tieneDerecho = [this](int indice, int bit) { return derecho(indice, bit); };
        // Records the name of the form asked for and returns false without showing anything, so
        // that a test can compare abiertas with the names it expects, in order. Tests that need a
        // real dialog, or the effect one would have, put their own function in this hook.
        c.abreForma = [this](const QString &forma) {
            abiertas.append(forma);
            return false;
        };
        ASSERT_TRUE(cliente().setEmpleadoNumero(1));
        cajas = std::make_unique<DialogScript>();
    }

    // Undoes SetUp from the outside in. The message box script goes first, then the employee
    // services return to their defaults, because that shared object holds lambdas that capture
    // this fixture and would outlive it. The shell is destroyed before the data modules it was
    // opened over, and the base class comes last because the server has to outlast its clients.
    void TearDown() override
    {
        cajas.reset();
        ServiciosEmpleado::actuales() = ServiciosEmpleado();
        shell.reset();
        dm.reset();
        ServiciosForma::limpia();
        EndToEndTest::TearDown();
    }

    // A right is granted unless its index is in negados and the bit asked for is set in the stored
    // mask. With negados = {{29, 1}}, derecho(29, 1) is false, while derecho(29, 2) and
    // derecho(30, 1) are both true.
    bool derecho(int indice, int bit) const
    {
        const auto it = negados.find(indice);
        return it == negados.end() || (it->second & bit) == 0;
    }

    DmRecursos &recursos() { return dm->recursos(); }
    DmCliente &cliente() { return dm->cliente(); }
    // The session's own copy of the active employee's row. It shows values typed but not yet
    // saved, unlike enServidor(), so comparing the two tells a pending edit from a stored one.
    VelaClientDataSet &registro() { return cliente().cdsEmpleado(); }

    // A company setting written on the server and read again by the session.
    void global(int numero, const QString &valor)
    {
        // Deleting first lets the insert work whether or not the setting already had a row, so a
        // test may call this twice for one number, as the identification test does with 212. The
        // session works from settings it has already read, which is why the call ends by
        // connecting them again.
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
        sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (?, ?)"),
                {numero, valor});
        dm->global().conectar();
    }

    // The employee as the shell makes it active: the session moves, the modules hear of it and
    // the open page reconnects.
    void activa(BaseConsulta &pagina, int numero)
    {
        // A failed move ends this helper and not the test that called it; the page is then neither
        // notified nor reconnected, and the checks that follow in the test report it.
        ASSERT_TRUE(cliente().setEmpleadoNumero(numero));
        // The list of entities is empty because no table has changed, only the active employee.
        // The plaza test makes the opposite call: it names an entity and passes stNinguno.
        recursos().notifyDataChange({}, TipoEstado::stEmpleado);
        pagina.reConnect();
    }

    // Looks a text box up by its object name and returns the text on screen. A missing control
    // records a failure that carries the name and gives back an empty text instead of
    // dereferencing null, so the remaining checks of the test still run.
    static QString caja(const QWidget &pagina, const char *nombre)
    {
        const auto *c = pagina.findChild<VelaTextBox *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c != nullptr ? c->textoMostrado() : QString();
    }
    static QString etiqueta(const QWidget &pagina, const char *nombre)
    {
        const auto *c = pagina.findChild<QLabel *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c != nullptr ? c->text() : QString();
    }
    // In Qt a widget counts as visible only while its ancestors are shown too. A control on a page
    // that has not been shown, or on a tab that is not the current one, therefore gives false here
    // even if nobody hid it; show the page and select the tab before asking.
    static bool visible(const QWidget &pagina, const char *nombre)
    {
        const auto *c = pagina.findChild<QWidget *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c != nullptr && c->isVisible();
    }
    // Reads the database directly, past the session and its data sets, so a match proves that the
    // value was really saved and not merely left on the client.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // Declared before shell because members are destroyed in reverse order: even without the
    // explicit resets in TearDown, the shell would go before the modules it uses.
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
    // Bits denied, by index of the right. Empty means that everything is granted, which is how a
    // test starts.
    std::map<int, int> negados;
    // Every message box is scripted: one that a test does not expect fails it.
    std::unique_ptr<DialogScript> cajas;
    // Names of the forms requested through abreForma, oldest first. It is not cleared between
    // steps, so a test that goes through several phases clears it itself.
    QStringList abiertas;
};

// A page that counts how often it computes its texts.
class PaginaQueCuentaTextos final : public BaseEmpleado
{
public:
    // The pair 3 and 10111 is the one that the next test expects of the identification page as its
    // right and its help topic.
    explicit PaginaQueCuentaTextos(DmRecursos &dm)
        : BaseEmpleado(dm, "Cuenta", 3, 10111)
    {}
    int veces = 0;

protected:
    // Computes no text at all: the count is the whole result, and the test compares it before and
    // after an action.
    void calculaTextos(const Field *) override { ++veces; }
};

// Every page shows the active employee in its header and its data, and shows the next one's
// when the active employee changes and the shell reconnects it.
TEST_F(PantallasEmpleadoTest, pagesFollowTheActiveEmployee)
{
    EmpIdentifica identifica(recursos());
    EmpContratacion contratacion(recursos());
    EmpArea area(recursos());
    EmpPercepcion percepcion(recursos());
    EmpExperiencia experiencia(recursos());
    // Each row pairs a page with the title, the index of rights and the help topic it must report.
    // The pages are held through their common base, so one loop can take all five through the same
    // steps.
    const struct
    {
        BaseConsulta *pagina;
        const char *caption;
        int derecho;
        int ayuda;
    } paginas[] = {
        {&identifica, "Identificación", 3, 10111},
        {&contratacion, "Contratación", 4, 10112},
        {&area, "Área", 5, 10113},
        {&percepcion, "Percepciones", 6, 10114},
        {&experiencia, "Experiencia", 13, 10124},
    };
    const QString paterno1 =
        enServidor(QStringLiteral("SELECT CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = 1"));
    const QString paterno2 =
        enServidor(QStringLiteral("SELECT CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = 2"));
    // Had both employees the same surname, the checks below would pass even on a page that had
    // stayed on the first one.
    ASSERT_NE(paterno1, paterno2);
    for (const auto &p : paginas) {
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(p.pagina->windowTitle(), QString::fromUtf8(p.caption));
        EXPECT_EQ(p.pagina->indexDerechos(), p.derecho);
        EXPECT_EQ(p.pagina->property("helpCtx").toInt(), p.ayuda);
        EXPECT_EQ(p.pagina->tipoValorActivo1(), TipoEstado::stEmpleado);
        // The previous round left the session on employee 2, so each page has to be put back on
        // employee 1 before it connects.
        ASSERT_TRUE(cliente().setEmpleadoNumero(1));
        ASSERT_TRUE(p.pagina->doConnect());
        p.pagina->show();
        const QString encabezado1 = p.pagina->encabezado()->texto1()->text();
        EXPECT_TRUE(encabezado1.startsWith(QStringLiteral("1"))) << encabezado1.toStdString();
        activa(*p.pagina, 2);
        // The header opens with the employee's number. Checking both that it differs from the
        // earlier text and that it now begins with 2 catches a page that was notified but did not
        // repaint.
        EXPECT_NE(p.pagina->encabezado()->texto1()->text(), encabezado1);
        EXPECT_TRUE(p.pagina->encabezado()->texto1()->text().startsWith(QStringLiteral("2")));
        p.pagina->hide();
        // A page that has been checked is hidden and disconnected, so that the moves made for the
        // next one are not followed by it as well.
        p.pagina->doDisconnect();
    }
    // The data shown is the active employee's.
    ASSERT_TRUE(cliente().setEmpleadoNumero(1));
    // The loop disconnected this page and left the session on employee 2, so it is connected again
    // after the move back to employee 1.
    identifica.reConnect();
    EXPECT_EQ(caja(identifica, "CB_APE_PAT"), paterno1);
    activa(identifica, 2);
    EXPECT_EQ(caja(identifica, "CB_APE_PAT"), paterno2);
    // The session is still on employee 2 from the move above, which is why the salary here and the
    // position further down are read from that employee's row.
    percepcion.reConnect();
    const double salario =
        sqlScalar(demo(), QStringLiteral("SELECT CB_SALARIO FROM EMPLEADO WHERE CB_CODIGO = 2")).toDouble();
    EXPECT_EQ(caja(percepcion, "ZSalSemanal"), salarioSemanalTexto(salario));
    contratacion.reConnect();
    const QString puesto = enServidor(QStringLiteral("SELECT P.PU_DESCRIP FROM EMPLEADO E JOIN PUESTO P ON "
                                                     "P.PU_CODIGO = E.CB_PUESTO WHERE E.CB_CODIGO = 2"));
    EXPECT_EQ(caja(contratacion, "ZCB_PUESTO"), puesto);
    // The position catalogue edited elsewhere while the page stays open: its lookup is read again
    // on the next move, and the page's description follows it.
    auto *puestos = dynamic_cast<VelaLookupDataSet *>(
        recursos().contexto().dataSetCatalogos(QStringLiteral("cdsPuestos")));
    ASSERT_NE(puestos, nullptr);
    sqlExec(demo(), QStringLiteral("UPDATE PUESTO SET PU_DESCRIP = 'Puesto renombrado' WHERE PU_CODIGO = "
                                   "(SELECT CB_PUESTO FROM EMPLEADO WHERE CB_CODIGO = 2)"));
    // The UPDATE went straight to the database, so nothing on the client knows of it. This marks
    // the lookup as out of date; the next move, here to the same employee 2, has to read it again
    // and clear the mark.
    puestos->setDataChange();
    activa(contratacion, 2);
    EXPECT_FALSE(puestos->hayQueRefrescar());
    EXPECT_EQ(caja(contratacion, "ZCB_PUESTO"), QStringLiteral("Puesto renombrado"));

    // A move computes a page's texts once; an edit of the record shown computes them again.
    PaginaQueCuentaTextos cuenta(recursos());
    ASSERT_TRUE(cuenta.doConnect());
    cuenta.show();
    // The sequence goes to the employee already active, to another one and back. The count is
    // taken before each move, so a page that computed its texts once on the notice and again on
    // the reconnection would show an increase of two and fail.
    for (const int numero : {1, 2, 1}) {
        SCOPED_TRACE(numero);
        const int antes = cuenta.veces;
        activa(cuenta, numero);
        EXPECT_EQ(cuenta.veces, antes + 1);
    }
    VelaClientDataSet *registro = recursos().cdsDatosEmpleado();
    registro->edit();
    const int antes = cuenta.veces;
    registro->field(QStringLiteral("CB_APE_PAT")).setAsString(QStringLiteral("Cuenta"));
    // An edit may cause more than one computation, so it is enough that the count grew. The cancel
    // that follows drops the typed surname before anything is sent.
    EXPECT_GT(cuenta.veces, antes);
    registro->cancel();
    cuenta.hide();
    cuenta.doDisconnect();
}

// The employee pages over a server that counts the plaza lookups it answers.
class PantallasEmpleadoPlazasTest : public PantallasEmpleadoTest
{
protected:
    // Builds the plaza operations again, keeps just the one called GetLookupPlazas, wraps it in a
    // counter and registers it with the server; the other rows are discarded. The test depends on
    // the client's plaza lookups being answered by this wrapped row.
    void antesDeArrancar() override
    {
        std::vector<OperationRow> filas;
        for (OperationRow &fila : PlazasServidor::operaciones(server->storage(), server->rights())) {
            if (fila.operation == QLatin1String("GetLookupPlazas")) {
                // The capture moves the old handler into the lambda before the lambda is assigned
                // over it, so the original survives inside its replacement. Written as two steps
                // in the other order, the original would be lost. The lambda also holds this
                // fixture, which must outlive the server's last request.
                fila.handler = [this, original = std::move(fila.handler)](OperationCall &call,
                                                                          JsonWriter &out) {
                    // Counted before the original runs, so a lookup that ends in an error is
                    // counted as well.
                    lookupsPlaza.fetch_add(1);
                    original(call, out);
                };
                filas.push_back(std::move(fila));
            }
        }
        server->addOperations(ServerModule::Recursos, std::move(filas));
    }

    // Atomic because the handler may run on a thread of the server while the test reads the count
    // from its own.
    std::atomic<int> lookupsPlaza = 0;
};

// Moving between employees with the contract page open reads each plaza's description once: the
// plaza lookup keeps what it read until the plazas change, and then reads again.
TEST_F(PantallasEmpleadoPlazasTest, theContractPageReadsEachPlazaOnce)
{
    // Two different employees that have a plaza; the join leaves out those without one, and the
    // ORDER BY makes the choice repeatable. With fewer than two the test cannot show a move, so it
    // stops at the assertion.
    QList<int> conPlaza;
    QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT E.CB_CODIGO FROM EMPLEADO E JOIN PLAZA P ON "
                                                 "P.PL_FOLIO = E.CB_PLAZA ORDER BY E.CB_CODIGO LIMIT 2"));
    while (q.next()) {
        conPlaza.append(q.value(0).toInt());
    }
    ASSERT_EQ(conPlaza.size(), 2);
    // The expected text is read from the database at each call and not kept, so it stays right for
    // whichever employee the loop is on.
    const auto nombrePlaza = [this](int empleado) {
        return enServidor(QStringLiteral("SELECT P.PL_NOMBRE FROM EMPLEADO E JOIN PLAZA P ON P.PL_FOLIO = "
                                         "E.CB_PLAZA WHERE E.CB_CODIGO = %1")
                              .arg(empleado));
    };
    EmpContratacion contratacion(recursos());
    ASSERT_TRUE(cliente().setEmpleadoNumero(conPlaza[0]));
    ASSERT_TRUE(contratacion.doConnect());
    contratacion.show();
    activa(contratacion, conPlaza[1]);
    EXPECT_EQ(caja(contratacion, "ZCB_PLAZA"), nombrePlaza(conPlaza[1]));
    const int leidas = lookupsPlaza.load();
    // One read for each plaza visited is the ceiling. The exact number is left open because both
    // employees may hold the same plaza, in which case a single read is enough.
    EXPECT_LE(leidas, 2);
    // Three rounds over two employees make six more moves, and the count taken before them must
    // not change: the descriptions have to come from what the lookup already holds.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const int empleado : conPlaza) {
            activa(contratacion, empleado);
            EXPECT_EQ(caja(contratacion, "ZCB_PLAZA"), nombrePlaza(empleado));
        }
    }
    EXPECT_EQ(lookupsPlaza.load(), leidas);

    // A plaza renamed and saved: the notice of the save makes the lookup read again.
    sqlExec(demo(),
            QStringLiteral("UPDATE PLAZA SET PL_NOMBRE = 'Plaza renombrada' WHERE PL_FOLIO = (SELECT "
                           "CB_PLAZA FROM EMPLEADO WHERE CB_CODIGO = ?)"),
            {conPlaza[0]});
    // Names the plazas as the entity that changed and no change of active record. Without this
    // notice the lookup would go on showing the old name, since the UPDATE did not pass through
    // the client.
    recursos().notifyDataChange({PlazasRecursos::kEntidadPlazas}, TipoEstado::stNinguno);
    activa(contratacion, conPlaza[0]);
    EXPECT_EQ(caja(contratacion, "ZCB_PLAZA"), QStringLiteral("Plaza renombrada"));
    // Exactly one more read: the notice discards what was kept, and the move to a single employee
    // asks for a single plaza.
    EXPECT_EQ(lookupsPlaza.load(), leidas + 1);
    contratacion.hide();
    contratacion.doDisconnect();
}

TEST(PaginasEmpleado, weeklySalaryIsSevenDailySalaries)
{
    // The product is by seven and the text has thousands separators and two decimals: 315.04 × 7 =
    // 2205.28 appears as 2,205.28. A zero salary appears as 0.00 and not as a blank.
    const struct
    {
        double diario;
        const char *semanal;
    } cases[] = {{0, "0.00"}, {315.04, "2,205.28"}, {1250, "8,750.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.diario);
        EXPECT_EQ(salarioSemanalTexto(c.diario), QString::fromLatin1(c.semanal));
    }
}

// The termination group by the employee's status and the company's "status on the day" option.
TEST(PaginasEmpleado, terminationGroupFollowsStatusAndSetting190)
{
    const DateTime hoy = DateTime::encodeDate(2023, 11, 14);
    const DateTime antes = DateTime::encodeDate(2023, 6, 30);
    const DateTime despues = DateTime::encodeDate(2023, 12, 1);
    // The rows fix the rule. With the option off, a terminated employee shows the group and an
    // active one does not. With it on, dates decide: a termination later than today is not shown
    // yet, and an active employee shows the old one while the new hire date is still ahead. A hire
    // date equal to today counts as started, and without a termination date there is nothing to
    // show even if the hire lies in the future.
    const struct
    {
        const char *caso;
        bool activo;
        DateTime baja;
        DateTime ingreso;
        bool al190;
        bool muestra;
    } cases[] = {
        {"terminated, 190 off", false, despues, antes, false, true},
        {"terminated before today, 190 on", false, antes, antes, true, true},
        {"terminated after today, 190 on", false, despues, antes, true, false},
        {"active re-hire not started, 190 on", true, antes, despues, true, true},
        {"active re-hire not started, 190 off", true, antes, despues, false, false},
        {"active without termination, 190 on", true, DateTime(), despues, true, false},
        {"active re-hire started, 190 on", true, antes, hoy, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        InfoEmpleado info;
        info.activo = c.activo;
        info.baja = c.baja;
        info.ingreso = c.ingreso;
        EXPECT_EQ(muestraDatosBaja(info, hoy, c.al190), c.muestra);
    }
}

// The identification page of a terminated employee shows its termination; global 212 turns the
// labels to the identity card and the IHSS card and hides the CURP.
TEST_F(PantallasEmpleadoTest, identificationFollowsSettings190And212)
{
    EmpIdentifica pagina(recursos());
    // One page object serves both rounds, so the labels have to follow the setting at each
    // connection and not just when the page is built.
    for (const bool sinMascaras : {false, true}) {
        SCOPED_TRACE(sinMascaras);
        global(212, sinMascaras ? QStringLiteral("S") : QStringLiteral("N"));
        ASSERT_TRUE(cliente().setEmpleadoNumero(5));
        ASSERT_TRUE(pagina.doConnect());
        pagina.show();
        EXPECT_TRUE(pagina.grupoBaja()->isVisible());
        EXPECT_EQ(etiqueta(pagina, "ZSexolbl"),
                  sinMascaras ? QString::fromUtf8("Género:") : QStringLiteral("Sexo:"));
        EXPECT_EQ(etiqueta(pagina, "CB_RFClbl"),
                  sinMascaras ? QStringLiteral("# de Ced. de Ident.:") : QStringLiteral("R.F.C.:"));
        EXPECT_EQ(etiqueta(pagina, "CB_SEGSOClbl"),
                  sinMascaras ? QStringLiteral("# de Carnet de IHSS:") : QStringLiteral("# Seguro Social:"));
        EXPECT_EQ(visible(pagina, "CB_CURP"), !sinMascaras);
        // The setting changes the label beside the value but not the value, which is the same in
        // both rounds.
        EXPECT_EQ(caja(pagina, "ZSexo"), QStringLiteral("Masculino"));
        testing::capturaSiSePide(&pagina, sinMascaras ? QStringLiteral("emp_identifica_212")
                                                      : QStringLiteral("emp_identifica"));
        pagina.hide();
        pagina.doDisconnect();
    }
    // With 190 on, an employee terminated after the default date shows no termination yet.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_FEC_BAJ = '2099-01-31' WHERE CB_CODIGO = 5"));
    global(190, QStringLiteral("S"));
    // The session is already on employee 5 and holds the row as it was before the UPDATE, so the
    // row has to be read again before the page is asked about the new date.
    cliente().refrescaEmpleado();
    activa(pagina, 5);
    pagina.show();
    EXPECT_FALSE(pagina.grupoBaja()->isVisible());
    // An employee without a termination has to give the same answer, right after a terminated one
    // was on the page.
    activa(pagina, 1);
    EXPECT_FALSE(pagina.grupoBaja()->isVisible());
}

// The photo is fetched only while it is shown: moving and refreshing with it hidden never ask
// the server for it; showing it fetches it, and a refresh with it shown fetches it again.
TEST_F(PantallasEmpleadoTest, hiddenPhotoIsNeverFetched)
{
    EmpIdentifica pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    // Whether this data set is active is the test's measure of a fetch: it stays closed until
    // something asks the server for the photo.
    VelaClientDataSet &foto = recursos().cdsIdentFoto();
    activa(pagina, 2);
    pagina.doRefresh();
    activa(pagina, 3);
    EXPECT_FALSE(foto.isActive());
    // The switch toggles, so the first click shows the photo and the second, further down, hides
    // it again.
    pagina.fotoSwitch()->click();
    EXPECT_TRUE(pagina.foto()->isVisible());
    EXPECT_TRUE(foto.isActive());
    // A photo set with a row must hold the one of employee 3. An employee without a photo gives no
    // row, and the expression then falls back to 3 so that the check passes.
    EXPECT_EQ(foto.findField(QStringLiteral("CB_CODIGO")) != nullptr && !foto.isEmpty()
                  ? foto.field(QStringLiteral("CB_CODIGO")).asInteger()
                  : 3,
              3);
    // Closed by hand so that finding it active after the next move proves a new fetch, and not
    // just that the earlier one was left open.
    foto.close();
    activa(pagina, 2);
    EXPECT_TRUE(foto.isActive());
    pagina.fotoSwitch()->click();
    // Closed again after the photo was hidden: if the move or the refresh fetched it, the data set
    // would be active at the last check.
    foto.close();
    activa(pagina, 3);
    pagina.doRefresh();
    EXPECT_FALSE(foto.isActive());
}

} // namespace cardo

namespace cardo {

// The identification page open on employee 3, for its edit dialog.
class EdicionEmpleadoTest : public PantallasEmpleadoTest
{
protected:
    void SetUp() override
    {
        PantallasEmpleadoTest::SetUp();
        // An assertion that fails in the parent's SetUp returns from that function alone, so this
        // one has to check before it uses the session.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(cliente().setEmpleadoNumero(3));
        pagina = std::make_unique<EmpIdentifica>(recursos());
        ASSERT_TRUE(pagina->doConnect());
        pagina->show();
    }
    void TearDown() override
    {
        // The page is connected to the data modules, which the parent's TearDown destroys, so it
        // has to go first.
        pagina.reset();
        PantallasEmpleadoTest::TearDown();
    }

    static EditEmpIdentific &identific(QDialog &form)
    {
        // The assertion macros that stop a function need one that returns nothing, so this one can
        // only record the mismatch, with the name of the dialog found. Call it just where the next
        // dialog must be the identification one.
        auto *d = qobject_cast<EditEmpIdentific *>(&form);
        EXPECT_NE(d, nullptr) << form.objectName().toStdString();
        return *d;
    }
    QString materno()
    {
        return enServidor(QStringLiteral("SELECT CB_APE_MAT FROM EMPLEADO WHERE CB_CODIGO = 3"));
    }

    std::unique_ptr<EmpIdentifica> pagina;
};

// OK saves the typed values and closes; the page shows them.
TEST_F(EdicionEmpleadoTest, identificationSavesAndThePageShowsIt)
{
    ModalScript forms;
    // Set inside the handler, straight after the click, because the dialog need not exist any more
    // once doEdit() has returned.
    bool cerrado = false;
    forms.answer([&](QDialog &form) {
        EditEmpIdentific &d = identific(form);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Identificación del Empleado"));
        // Makes the dialog the active window, which keyboard focus depends on. The typed text and
        // the checks on the focused control need it when the window system does not activate
        // windows by itself.
        QApplication::setActiveWindow(&d);
        testing::reescribeTexto(d.findChild<VelaDBEdit *>(QStringLiteral("CB_APE_MAT")),
                                QString::fromUtf8("Ávila"));
        // Index 0 is stored on the server as M and shown on the page as Masculino, as the checks
        // after doEdit() confirm.
        d.sexo()->setCurrentIndex(0);
        testing::capturaSiSePide(&d, QStringLiteral("edit_emp_identific"));
        d.ok()->click();
        cerrado = !d.isVisible();
    });
    pagina->doEdit();
    // No answer left over means that the handler ran. If the dialog had not opened, the checks
    // inside the handler would have been skipped without a word, so this line guards all of them.
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(materno(), QString::fromUtf8("Ávila"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_SEXO FROM EMPLEADO WHERE CB_CODIGO = 3")),
              QStringLiteral("M"));
    EXPECT_EQ(caja(*pagina, "CB_APE_MAT"), QString::fromUtf8("Ávila"));
    EXPECT_EQ(caja(*pagina, "ZSexo"), QStringLiteral("Masculino"));
}

// A surname left empty is refused before anything is sent: the dialog stays in edit, on the
// paternal surname; a save the server refuses keeps the row in edit with what was typed.
TEST_F(EdicionEmpleadoTest, refusalsKeepTheDialogInEdit)
{
    // The trigger gives a refusal that no check in the dialog can foresee, since it comes from the
    // database during the save. It fires for one particular value, so the other surname changes in
    // the test are not affected.
    sqlExec(demo(), QStringLiteral("CREATE TRIGGER RECHAZA_MATERNO BEFORE UPDATE OF CB_APE_MAT ON EMPLEADO "
                                   "WHEN NEW.CB_APE_MAT = 'Rechazado' BEGIN SELECT RAISE(ABORT, "
                                   "'Apellido rechazado por el servidor'); END"));
    const QString antes = materno();
    // One answer for the message about the empty surname and one for the server's error. The boxes
    // shown are counted after each attempt, so the order of the two is checked as well.
    cajas->answer({mrOk, mrOk});
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        EditEmpIdentific &d = identific(form);
        QApplication::setActiveWindow(&d);
        // Types a letter and deletes it, which leaves both surnames empty through real keystrokes.
        // With both empty a single message must appear, about the paternal one: checking stops at
        // the first field that fails.
        for (QWidget *e :
             {static_cast<QWidget *>(d.apePat()), d.findChild<QWidget *>(QStringLiteral("CB_APE_MAT"))}) {
            testing::reescribeTexto(e, QStringLiteral("X"));
            QTest::keyClick(e, Qt::Key_Backspace);
        }
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.editando());
        // The focus must return to the field that was refused; the name of the control that has it
        // is printed if it is another one.
        EXPECT_EQ(QApplication::focusWidget(), d.apePat())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // An assertion that fails inside a handler leaves the handler and not the test, which goes
        // on after doEdit(). It is needed here because the next line reads the first box.
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_EQ(cajas->shown().at(0).mensaje, QString::fromUtf8("Apellido Paterno no puede quedar vacío"));

        testing::reescribeTexto(d.apePat(), QStringLiteral("Martínez"));
        testing::reescribeTexto(d.findChild<VelaDBEdit *>(QStringLiteral("CB_APE_MAT")),
                                QStringLiteral("Rechazado"));
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.editando());
        // The refused text is looked for in the data set and in the control. Finding it in both
        // shows that the row was not read again after the error, so the user can correct what was
        // typed.
        EXPECT_EQ(registro().field(QStringLiteral("CB_APE_MAT")).asString(), QStringLiteral("Rechazado"));
        EXPECT_EQ(d.findChild<VelaDBEdit *>(QStringLiteral("CB_APE_MAT"))->text(),
                  QStringLiteral("Rechazado"));
        ASSERT_EQ(cajas->shown().size(), 2U);
        EXPECT_TRUE(cajas->shown().at(1).mensaje.startsWith(
            QString::fromUtf8("Error de la base de datos; el detalle quedó en la bitácora del servidor")))
            << cajas->shown().at(1).mensaje.toStdString();
        // Two clicks, because while the row is in edit the first may just give up the changes and
        // leave the dialog open. The same pair appears wherever a test leaves an edited dialog.
        d.cancelar()->click();
        d.cancelar()->click();
    });
    pagina->doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(materno(), antes);
    // Neither the server nor the session may keep the refused surname once the dialog has been
    // given up.
    EXPECT_EQ(registro().field(QStringLiteral("CB_APE_MAT")).asString(), antes);
}

// With the company's RFC check on, each answer of the stamping service does what the user chose.
TEST_F(EdicionEmpleadoTest, rfcAnswersDecideTheSave)
{
    // Takes the place of the stamping service: it returns the text that the current case has set
    // and notes each RFC it was asked about, so the test can also prove how often it was asked.
    class RfcGuion final : public RfcValidator
    {
    public:
        QString respuesta;
        QStringList pedidos;
        QString valida(const QString &rfc) override
        {
            pedidos.append(rfc);
            return respuesta;
        }
    };
    auto guion = std::make_shared<RfcGuion>();
    // The services and the test share ownership, so the test can change the answer between cases;
    // TearDown lets go of the services' share when it restores the defaults.
    ServiciosEmpleado::actuales().rfc = guion;
    global(EditEmpIdentific::kGlobalValidaRfc, QStringLiteral("S"));
    // Lack of connection, kRSInvalido and a text that the dialog does not know each give a warning
    // and save all the same. kRFCInvalido asks a question instead, and there the user decides: OK
    // saves, No returns to the open dialog, and Ignore closes it without saving.
    const struct
    {
        const char *respuesta;
        std::vector<ModalResult> cajasRespuestas;
        ModalResult cerrarEdicion; // the RFC-not-registered question, 0 when not asked
        bool grabado;
        bool abierto;
        const char *aviso;
    } cases[] = {
        {"", {}, 0, true, false, nullptr},
        {RfcValidator::kSinConectividad, {mrOk}, 0, true, false, "No se logró tener comunicación"},
        {RfcValidator::kRSInvalido, {mrOk}, 0, true, false, "No se cuenta con un contribuyente"},
        {"El servicio respondió otra cosa", {mrOk}, 0, true, false, "El servicio respondió otra cosa"},
        {RfcValidator::kRFCInvalido, {}, mrOk, true, false, nullptr},
        {RfcValidator::kRFCInvalido, {}, mrNo, false, true, nullptr},
        {RfcValidator::kRFCInvalido, {}, mrIgnore, false, false, nullptr},
    };
    int vuelta = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.respuesta);
        guion->respuesta = QString::fromUtf8(c.respuesta);
        // A new surname for each round, Prueba1 to Prueba7, so that finding it on the server
        // proves this round's save and cannot be satisfied by an earlier one.
        const QString nuevo = QStringLiteral("Prueba%1").arg(++vuelta);
        // The old script is destroyed before its successor is built. A plain assignment would
        // create the new one while the old one still existed. Starting afresh also empties the
        // list of boxes shown, which lets each case count from zero.
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        for (const ModalResult r : c.cajasRespuestas) {
            cajas->answer(r);
        }
        ModalScript forms;
        bool abierto = false;
        forms.answer([&](QDialog &form) {
            EditEmpIdentific &d = identific(form);
            QApplication::setActiveWindow(&d);
            testing::reescribeTexto(d.findChild<VelaDBEdit *>(QStringLiteral("CB_APE_MAT")), nuevo);
            // Queued from inside the first handler because the question opens during the click on
            // OK, while the edit dialog is still running. It is queued just for the cases that
            // ask; otherwise it would be left pending and fail the check below.
            if (c.cerrarEdicion != 0) {
                forms.answer([&c](QDialog &pregunta) {
                    EXPECT_EQ(pregunta.objectName(), QStringLiteral("RFCInvalido"));
                    pregunta.done(c.cerrarEdicion);
                });
            }
            d.ok()->click();
            // The notice that the RFC is being validated must be gone once the answer has arrived,
            // whatever the answer was.
            EXPECT_FALSE(d.validandoRfc()->isVisible());
            abierto = d.isVisible();
            if (abierto) {
                EXPECT_TRUE(d.editando());
                d.cancelar()->click();
                d.cancelar()->click();
            }
        });
        pagina->doEdit();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(abierto, c.abierto);
        EXPECT_EQ(materno() == nuevo, c.grabado);
        EXPECT_EQ(cajas->pendingAnswers(), 0);
        if (c.aviso != nullptr) {
            ASSERT_EQ(cajas->shown().size(), 1U);
            EXPECT_TRUE(cajas->shown().at(0).mensaje.startsWith(QString::fromUtf8(c.aviso)));
        }
        // The list of requests grows over the whole loop, so after round three it must hold three:
        // one request for each save, also in the cases that end without saving.
        EXPECT_EQ(guion->pedidos.size(), vuelta);
    }
}

// Unchecking "Habla Otro Idioma:" clears the language on OK whatever its edit shows; the
// career and schedule likewise without current studies.
TEST_F(EdicionEmpleadoTest, experienceClearsWhatItsChecksTurnOff)
{
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_HABLA = 'S', CB_IDIOMA = 'Inglés avanzado', "
                           "CB_EST_HOY = 'S', CB_EST_HOR = 'Contaduría, sabatino' WHERE CB_CODIGO = 3"));
    // The session already has employee 3's row in memory, so the values just written have to be
    // read again before the page and its dialog can show them.
    cliente().refrescaEmpleado();
    EmpExperiencia experiencia(recursos());
    ASSERT_TRUE(experiencia.doConnect());
    experiencia.show();
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditEmpExperiencia *>(&form);
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(d->idioma()->isEnabled());
        d->habla()->click();
        EXPECT_FALSE(d->idioma()->isEnabled());
        // Unchecking disables the box but leaves its text in sight. The clearing belongs to OK,
        // and the query after the dialog shows that it happened.
        EXPECT_EQ(d->idioma()->text(), QString::fromUtf8("Inglés avanzado"));
        testing::capturaSiSePide(d, QStringLiteral("edit_emp_experiencia"));
        d->ok()->click();
        EXPECT_FALSE(d->isVisible());
    });
    experiencia.doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // COALESCE is needed because in SQL joining a text with a null gives null, which would hide
    // the other two values. The schedule survives because its own check was left on: just the
    // field that depends on the check clicked here is cleared.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CB_HABLA || '|' || COALESCE(CB_IDIOMA, '') || '|' || CB_EST_HOR "
                                  "FROM EMPLEADO WHERE CB_CODIGO = 3")),
        QString::fromUtf8("N||Contaduría, sabatino"));
    EXPECT_EQ(caja(experiencia, "CB_IDIOMA"), QString());
}

// The kardex choice: correcting a shift with only the hire in the kardex opens the hire on its
// contract page; with no hire at all "No hay Registro de Alta"; a new area movement opens its
// dialog; the contract choice always starts on correcting, the area one remembers.
TEST_F(EdicionEmpleadoTest, kardexChoiceFindsTheMovementToCorrect)
{
    // Makes a handler that picks a type and an operation. Both are captured by value because the
    // handler runs later, when these parameters no longer exist. It also checks that the dialog
    // opens on operation 0 with the plain list of types and not the plaza one.
    const auto elige = [](int tipo, int operacion) {
        return [tipo, operacion](QDialog &form) {
            auto *d = qobject_cast<EditContrataDlg *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->operacion()->itemIndex(), 0);
            EXPECT_TRUE(d->tipo()->isVisible());
            EXPECT_FALSE(d->tipoPlaza()->isVisible());
            d->tipo()->setItemIndex(tipo);
            d->operacion()->setItemIndex(operacion);
            d->ok()->click();
        };
    };
    EmpContratacion contratacion(recursos());
    ASSERT_TRUE(contratacion.doConnect());
    contratacion.show();
    const int movimientos =
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 3 AND "
                                         "CB_TIPO = 'TURNO'"))
            .toInt();
    // The case depends on employee 3 having no shift movement of their own; with one, the
    // correction would open that movement and not fall back on the hire.
    ASSERT_EQ(movimientos, 0);
    {
        ModalScript forms;
        // Type 3 with operation 0 asks to correct the shift.
        forms.answer(elige(3, 0));
        contratacion.doEdit();
        EXPECT_EQ(abiertas, QStringList{QStringLiteral("KardexAlta")});
        // Besides the form's name, two things show that the right movement was found: the kardex
        // data set stands on a row of type ALTA, and the tab chosen for the form is the contract
        // one.
        EXPECT_EQ(recursos().estadoModulo().tabKardex, 0);
        EXPECT_EQ(recursos().cdsHisKardex().field(QStringLiteral("CB_TIPO")).asString(),
                  QStringLiteral("ALTA"));
    }
    abiertas.clear();
    {
        // An employee whose kardex holds nothing.
        sqlExec(demo(), QStringLiteral("DELETE FROM KARDEX WHERE CB_CODIGO = 3"));
        cajas->answer(mrOk);
        ModalScript forms;
        forms.answer(elige(3, 0));
        contratacion.doEdit();
        EXPECT_TRUE(abiertas.isEmpty());
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_EQ(cajas->shown().at(0).mensaje, QStringLiteral("No hay Registro de Alta"));
    }
    // This page is finished with, so it is disconnected before the area page takes its turn, and
    // the list of forms is emptied to count from there.
    contratacion.doDisconnect();
    abiertas.clear();
    EmpArea area(recursos());
    ASSERT_TRUE(area.doConnect());
    area.show();
    ModalScript forms;
    forms.answer([](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Modificación de Área"));
        auto *d = qobject_cast<EditEmpDlg *>(&form);
        ASSERT_NE(d, nullptr);
        d->operacion()->setItemIndex(1);
        d->ok()->click();
    });
    // The second opening must start on operation 1, left by the first. It is cancelled, and as
    // abiertas is not cleared between the two edits, finding the same single name afterwards
    // proves that cancelling opened nothing.
    forms.answer([](QDialog &form) {
        auto *d = qobject_cast<EditEmpDlg *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->operacion()->itemIndex(), 1);
        d->cancelar()->click();
    });
    area.doEdit();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("KardexArea")});
    area.doEdit();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("KardexArea")});
}

// Without the hire or the termination right the pages refuse with the Parts' texts and open
// nothing.
TEST_F(EdicionEmpleadoTest, pagesRefuseHireAndTerminationWithoutTheRight)
{
    // Bit 1 of right 29 covers the hire and bit 1 of right 30 the termination. The rest stays
    // granted, so the two refusals come from these rights alone.
    negados = {{29, 1}, {30, 1}};
    cajas->answer({mrOk, mrOk});
    pagina->doInsert();
    pagina->doDelete();
    ASSERT_EQ(cajas->shown().size(), 2U);
    EXPECT_EQ(cajas->shown().at(0).mensaje,
              QStringLiteral("Usuario no Posee Derechos para dar de Alta Empleados"));
    EXPECT_EQ(cajas->shown().at(1).mensaje,
              QStringLiteral("Usuario no Posee Derechos para dar de Baja Empleados"));
    EXPECT_TRUE(abiertas.isEmpty());
    // The refusal has to come before a row is started: a data set left in insert would be a
    // pending hire that the user has no dialog to finish.
    EXPECT_EQ(registro().state(), DataSetState::Browse);
    // With the right, add opens the hire launcher; leaving it adds nothing to the record.
    negados.clear();
    ModalScript forms;
    forms.answer([](QDialog &form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("EmpAltaOtros"));
        // Closes the launcher without a choice. The checks that follow require the data set to be
        // back in browse with no change pending.
        form.reject();
    });
    pagina->doInsert();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(registro().state(), DataSetState::Browse);
    EXPECT_EQ(registro().changeCount(), 0);
}

} // namespace cardo

namespace cardo {

// The other-data page: its tabs by their rights and global 212, the rights index of the active
// tab, and the PIN reset that says it was done only when the server did it.
TEST_F(PantallasEmpleadoTest, otherDataTabsFollowRightsAndSetting212)
{
    ServiciosEmpleado::actuales().reiniciaNIP = [this](int empleado) {
        return dm->sistema().reiniciaNIP(empleado);
    };
    // With right 687 denied, the list expected below is made of the tabs that remain without it.
    negados = {{687, 1}};
    // Hidden tabs keep their place in the tab widget, so its count says nothing about what the
    // user sees. Each tab is asked, and the names are joined in order, so the comparison also
    // catches a tab out of place.
    const auto visibles = [](EmpOtros &p) {
        QStringList tabs;
        for (int i = 0; i < p.paginas()->count(); ++i) {
            if (p.paginas()->isTabVisible(i)) {
                tabs.append(p.paginas()->tabText(i));
            }
        }
        return tabs.join(u'|');
    };
    {
        EmpOtros pagina(recursos());
        ASSERT_TRUE(pagina.doConnect());
        pagina.show();
        EXPECT_EQ(visibles(pagina),
                  QString::fromUtf8("Infonavit|Fonacot|Programa de Primer Empleo|Asistencia|Cuentas|"
                                    "Confidencialidad|Var Eridu|Datos Médicos|Brigadas de Protección "
                                    "Civil|Timbrado de Nómina|Información empresarial"));
        EXPECT_EQ(pagina.paginas()->tabText(pagina.paginas()->currentIndex()), QStringLiteral("Infonavit"));
        // The index of rights belongs to the tab in front and not to the page: 692 on Infonavit,
        // 688 on Cuentas and, further down, 686 on Asistencia.
        EXPECT_EQ(pagina.indexDerechos(), 692);
        pagina.paginas()->setCurrentWidget(pagina.pagina(QStringLiteral("Cuentas")));
        EXPECT_EQ(pagina.indexDerechos(), 688);
        testing::capturaSiSePide(&pagina, QStringLiteral("emp_otros"));
        // Nobody modifies the kiosk tab.
        pagina.paginas()->setCurrentWidget(pagina.pagina(QStringLiteral("Var Eridu")));
        cajas->answer(mrOk);
        pagina.doEdit();
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_EQ(cajas->shown().at(0).mensaje,
                  QStringLiteral("No es posible modificar datos Var Eridu del Empleado"));
        // The enclosing block ends here, so this page is gone before the setting changes and a
        // second one is built under it.
        pagina.doDisconnect();
    }
    global(212, QStringLiteral("S"));
    EmpOtros pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    EXPECT_FALSE(visibles(pagina).contains(QStringLiteral("Infonavit")));
    EXPECT_FALSE(visibles(pagina).contains(QStringLiteral("Fonacot")));
    EXPECT_FALSE(visibles(pagina).contains(QStringLiteral("Programa de Primer Empleo")));
    // With the first three tabs hidden, the page has to open on the first one still visible;
    // staying on a hidden tab would also leave the wrong index of rights in force.
    EXPECT_EQ(pagina.paginas()->tabText(pagina.paginas()->currentIndex()), QStringLiteral("Asistencia"));
    EXPECT_EQ(pagina.indexDerechos(), 686);
    testing::capturaSiSePide(&pagina, QStringLiteral("emp_otros_212"));
}

// "Borrar NIP" clears the PIN on the server and says so; a reset the server refuses shows the
// server's error and never the success.
TEST_F(PantallasEmpleadoTest, pinResetTellsOnlyWhatTheServerDid)
{
    // The fixture does not install this function itself. The button reaches the server through it,
    // and restoring the defaults in TearDown removes it together with the fixture it captures.
    ServiciosEmpleado::actuales().reiniciaNIP = [this](int empleado) {
        return dm->sistema().reiniciaNIP(empleado);
    };
    // The demo's active employees have their PIN.
    ASSERT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KIOSCO_NIP WHERE CB_CODIGO = 1")).toInt(), 1);
    EmpOtros pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    pagina.paginas()->setCurrentWidget(pagina.pagina(QStringLiteral("Var Eridu")));
    ASSERT_TRUE(pagina.borrarNIP()->isEnabled());
    cajas->answer(mrOk);
    pagina.borrarNIP()->click();
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_EQ(cajas->shown().at(0).titulo, QStringLiteral("Borrar NIP Var Eridu"));
    EXPECT_EQ(cajas->shown().at(0).mensaje,
              QStringLiteral("Se Borro NIP de Empleado, Puede Accesar de nuevo a Var Eridu"));
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KIOSCO_NIP WHERE CB_CODIGO = 1")).toInt(), 0);

    // A reset the server did not do (it has no such employee) is an error, never the success.
    ServiciosEmpleado::actuales().reiniciaNIP = [this](int) { return dm->sistema().reiniciaNIP(99999); };
    cajas->answer(mrOk);
    pagina.borrarNIP()->click();
    // The script keeps the boxes already shown, so the second click is judged by the box at
    // position 1.
    ASSERT_EQ(cajas->shown().size(), 2U);
    EXPECT_EQ(cajas->shown().at(1).tipo, MsgDlgType::mtError);
    EXPECT_EQ(cajas->shown().at(1).mensaje, QString::fromUtf8("El servidor no borró el NIP del empleado"));
}

// The other-data dialog opened for the accounts tab shows only that page; opened generally,
// every page the user may modify. A brigade without its type is refused on its page.
TEST_F(PantallasEmpleadoTest, otherDataDialogShowsThePagesItWasOpenedFor)
{
    EmpOtros pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    // The tab in front when the edit starts decides which pages the dialog offers; here that
    // leaves a single one.
    pagina.paginas()->setCurrentWidget(pagina.pagina(QStringLiteral("Cuentas")));
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *d = qobject_cast<EditEmpOtros *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->paginasVisibles(), QStringList{QStringLiteral("Cuentas")});
            d->cancelar()->click();
        });
        pagina.doEdit();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    ModalScript forms;
    cajas->answer(mrOk);
    forms.answer([](QDialog &form) {
        auto *d = qobject_cast<EditEmpOtros *>(&form);
        ASSERT_NE(d, nullptr);
        // Opened directly with 7, the dialog is not tied to a tab: all eleven pages are on offer
        // and the first is in front.
        EXPECT_EQ(d->paginasVisibles().size(), 11);
        EXPECT_EQ(d->paginas()->tabText(d->paginas()->currentIndex()), QStringLiteral("Infonavit"));
        QApplication::setActiveWindow(d);
        d->paginas()->setCurrentWidget(d->pagina(QString::fromUtf8("Brigadas de Protección Civil")));
        // Marks the brigade as active and leaves its type unset, the combination that the save has
        // to refuse.
        d->findChild<CheckTabla *>(QStringLiteral("CB_BRG_ACT"))->click();
        // Moves away from the faulty page on purpose, so that finding the brigade page in front
        // after OK shows that the refusal brought the user back to it, with the focus on the type.
        d->paginas()->setCurrentWidget(d->pagina(QStringLiteral("Cuentas")));
        testing::capturaSiSePide(d, QStringLiteral("edit_emp_otros"));
        d->ok()->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->editando());
        EXPECT_EQ(d->paginas()->currentWidget(),
                  d->pagina(QString::fromUtf8("Brigadas de Protección Civil")));
        EXPECT_EQ(QApplication::focusWidget(), d->findChild<QWidget *>(QStringLiteral("CB_BRG_TIP")));
        d->cancelar()->click();
        d->cancelar()->click();
    });
    abreEditEmpOtros(recursos(), 7);
    EXPECT_EQ(forms.pendingAnswers(), 0);
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_EQ(cajas->shown().at(0).mensaje, QStringLiteral("Tipo de Brigada no puede ser Ninguna"));
    // The click on the check had changed the pending row; giving up the dialog must restore the
    // flag in the session's copy too.
    EXPECT_EQ(registro().field(QStringLiteral("CB_BRG_ACT")).asString(), QStringLiteral("N"));
}

} // namespace cardo

namespace cardo {

// Delete from a page terminates an active employee through the termination movement, after the
// question; a terminated employee with payrolls is never deleted.
TEST_F(EdicionEmpleadoTest, deleteTerminatesAndNeverDropsAnEmployeeWithPayrolls)
{
    // The first answer declines the question and the second accepts it, so the same button is
    // tested both ways. After the first the list of forms must still be empty.
    cajas->answer({mrCancel, mrOk});
    pagina->doDelete();
    EXPECT_TRUE(abiertas.isEmpty());
    pagina->doDelete();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("KardexBaja")});
    ASSERT_EQ(cajas->shown().size(), 2U);
    EXPECT_EQ(cajas->shown().at(0).mensaje, QString::fromUtf8("¿ Desea Efectuar la Baja de Este Empleado ?"));
    // The row has to remain after the delete was accepted: terminating is a movement recorded in
    // the kardex and not the removal of the employee.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = 3")).toInt(),
              1);

    // Employee 5 left the company and was paid before.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO) VALUES (2023, 1, 1, 5)"));
    activa(*pagina, 5);
    cajas->answer(mrOk);
    pagina->doDelete();
    // Exactly one more box than before: the refusal is shown at once, without asking for
    // confirmation first.
    ASSERT_EQ(cajas->shown().size(), 3U);
    EXPECT_EQ(cajas->shown().at(2).titulo, QStringLiteral("Baja Del Empleado"));
    EXPECT_TRUE(
        cajas->shown().at(2).mensaje.startsWith(QStringLiteral("El empleado no puede ser eliminado")));
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = 5")).toInt(),
              1);
}

} // namespace cardo

namespace cardo {

// After the termination the terminals hear of the employee's identifier again (its registration
// is written anew), and an employee left with an active housing credit is offered its suspension:
// with right 595 the question opens the credit's movement on Yes, without it a warning says so.
TEST_F(EdicionEmpleadoTest, theTerminationSendsTheIdentifierAgainAndOffersTheCreditSuspension)
{
    ContextoRecursos &c = recursos().contexto();
    // Adds the effect of a termination to the recording hook: the row on the server becomes
    // inactive and the client's copy is read again, because the steps after the termination depend
    // on the status they find there. For other forms it just notes the name.
    c.abreForma = [this](const QString &forma) {
        abiertas.append(forma);
        if (forma == QLatin1String("KardexBaja")) {
            // The termination movement, as its dialog would leave it on the server.
            sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'N' WHERE CB_CODIGO = 3"));
            recursos().cdsDatosEmpleado()->refrescar();
        }
        return false;
    };
    // The credit matters first: without one there is a single box, the termination question. With
    // a credit, the right decides between a question and a plain warning, and just a Yes to the
    // question opens the suspension. The caja column is null when no second box is expected.
    const struct
    {
        const char *infonavit;
        bool derecho;
        std::vector<ModalResult> respuestas;
        const char *caja;
        bool suspende;
    } casos[] = {
        {"S",
         true,
         {mrOk, mrYes},
         "Empleado cuenta con crédito de Infonavit activo, ¿Desea suspenderlo?",
         true},
        {"S",
         true,
         {mrOk, mrNo},
         "Empleado cuenta con crédito de Infonavit activo, ¿Desea suspenderlo?",
         false},
        {"S",
         false,
         {mrOk, mrOk},
         "Empleado cuenta con crédito de Infonavit activo, el cual se puede",
         false},
        {"N", true, {mrOk}, nullptr, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.infonavit) + (caso.derecho ? " con derecho" : " sin derecho"));
        // Deleted in each round, so that the row found afterwards must have been written by this
        // termination and not by the one before.
        sqlExec(demo(), QStringLiteral("DELETE FROM EMP_BIO WHERE CB_CODIGO = 3"));
        // The round before left the employee inactive, so the status is set back along with the
        // identifier, the group and the credit flag. The refresh that follows brings the client's
        // copy into line.
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_ACTIVO = 'S', CB_ID_BIO = 4321, CB_GP_COD = 'PLANTA', "
                               "CB_INFACT = ? WHERE CB_CODIGO = 3"),
                {QString::fromLatin1(caso.infonavit)});
        recursos().cdsDatosEmpleado()->refrescar();
        // Clears the denial left by an earlier case before this one decides whether to set its
        // own.
        negados.erase(595);
        if (!caso.derecho) {
            negados[595] = 1;
        }
        abiertas.clear();
        // The boxes accumulate over the rounds. Remembering how many there were lets the copy made
        // below start at this round's first box.
        const std::size_t antes = cajas->shown().size();
        for (const ModalResult r : caso.respuestas) {
            cajas->answer(r);
        }
        pagina->doDelete();
        std::vector<ShownDialog> vistas(cajas->shown().begin() + std::ptrdiff_t(antes), cajas->shown().end());
        // The row has to join the two values given to the employee above: identifier 4321 and
        // group PLANTA.
        EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT ID_NUMERO || ':' || GP_CODIGO FROM EMP_BIO WHERE "
                                                   "CB_CODIGO = 3 AND IV_CODIGO = 0"))
                      .toString(),
                  QStringLiteral("4321:PLANTA"));
        ASSERT_EQ(vistas.size(), caso.caja == nullptr ? 1U : 2U);
        EXPECT_EQ(cajas->pendingAnswers(), 0);
        if (caso.caja != nullptr) {
            // Position 0 of the copy is the question about the termination itself, so the one
            // about the credit is at position 1.
            EXPECT_EQ(vistas[1].titulo, QStringLiteral("Baja Del Empleado"));
            EXPECT_TRUE(vistas[1].mensaje.startsWith(QString::fromUtf8(caso.caja)))
                << vistas[1].mensaje.toStdString();
        }
        QStringList esperadas{QStringLiteral("KardexBaja")};
        if (caso.suspende) {
            esperadas << QString::fromLatin1(FormaRecursos::kEditHisCreInfonavit);
        }
        EXPECT_EQ(abiertas, esperadas);
        // Gives up a movement that the suspension may have left started in this data set, so that
        // the next round begins without it.
        recursos().cdsHisCreInfonavit().cancel();
    }
    negados.erase(595);
}

// The municipalities of a state are those whose state code equals the key exactly, whatever it
// holds: a quote neither breaks the filter nor widens it.
TEST(PaginasEmpleado, municipalitiesFilterComparesTheStateExactly)
{
    // A table in memory is enough, since the filter works on the data set: no server or session
    // takes part, which is why this test does without the fixture.
    VelaLookupDataSet municipios;
    municipios.setName(QStringLiteral("cdsMunicipios"));
    municipios.init();
    municipios.addStringField(QStringLiteral("TB_CODIGO"), 6);
    municipios.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    municipios.addStringField(QStringLiteral("TB_ENTIDAD"), 12);
    municipios.createTempDataset();
    // Two of the state codes contain quotes, and one of them is a whole condition. They are valid
    // keys here: a filter that pasted the key unescaped into an expression would break on the
    // first and match every row with the second.
    const std::pair<const char *, const char *> filas[] = {
        {"MTY", "NL"}, {"GPE", "NL"}, {"GDL", "JAL"}, {"RARO", "N'L"}, {"OTRO", "NL' OR 1=1"}};
    for (const auto &[codigo, entidad] : filas) {
        municipios.append();
        municipios.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
        municipios.field(QStringLiteral("TB_ENTIDAD")).setAsString(QString::fromLatin1(entidad));
        municipios.post();
    }
    const struct
    {
        const char *estado;
        const char *codigos;
    } cases[] = {
        {"NL", "MTY|GPE"},
        {"N'L", "RARO"},
        {"NL' OR 1=1", "OTRO"},
        {"' OR '1'='1", ""},
        {"", "MTY|GPE|GDL|RARO|OTRO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.estado);
        // The same data set is filtered again in each case without clearing it first, so each
        // filter has to replace the previous one. If they added up, the rows for N'L would be none
        // after filtering by NL.
        filtraMunicipios(municipios, QString::fromLatin1(c.estado));
        QStringList codigos;
        for (municipios.first(); !municipios.eof(); municipios.next()) {
            codigos.append(municipios.field(QStringLiteral("TB_CODIGO")).asString());
        }
        EXPECT_EQ(codigos.join(u'|'), QString::fromLatin1(c.codigos));
    }
}

// The residence in years and months: 12 months are refused with the focus kept on them; a
// change of the years alone writes the residence date.
TEST_F(EdicionEmpleadoTest, personalResidenceTakesYearsAndMonths)
{
    cajas->answer(mrOk);
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto *d = qobject_cast<EditEmpPersonal *>(&form);
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        testing::reescribeTexto(d->meses(), QStringLiteral("12"));
        // Moving the focus away is what triggers the check on the months. Pending events are then
        // processed, so that the message and the return of the focus have happened before they are
        // checked.
        d->anios()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_EQ(cajas->shown().at(0).mensaje, QStringLiteral("Meses Tiene Que Ser Menor a 12"));
        EXPECT_EQ(QApplication::focusWidget(), d->meses());
        testing::reescribeTexto(d->meses(), QStringLiteral("0"));
        // The months are 0 again and just the years change. Going back to the months box leaves
        // the years box, and that is when the date is written to the record.
        testing::reescribeTexto(d->anios(), QStringLiteral("4"));
        d->meses()->setFocus();
        QCoreApplication::processEvents();
        // The date is worked back from the fixed day by four years and no months. It must be in
        // the record before OK, as the edit's own result.
        EXPECT_EQ(registro().field(QStringLiteral("CB_FEC_RES")).asDateTime(),
                  fechaPorAntiguedad(4, 0, DateTime::fromQDate(hoy())));
        testing::capturaSiSePide(d, QStringLiteral("edit_emp_personal"));
        d->ok()->click();
        EXPECT_FALSE(d->isVisible());
    });
    EmpPersonal personal(recursos());
    ASSERT_TRUE(personal.doConnect());
    personal.show();
    testing::capturaSiSePide(&personal, QStringLiteral("emp_personal"));
    personal.doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // The first ten characters are the date in ISO form, year, month and day; a time part, if the
    // column has one, is left out of the comparison.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_FEC_RES FROM EMPLEADO WHERE CB_CODIGO = 3")).left(10),
              fechaPorAntiguedad(4, 0, DateTime::fromQDate(hoy())).toQDate().toString(Qt::ISODate));
    // Four years of 365.25 days are 1461, and with the extra day the text is the one for 1462
    // days.
    EXPECT_EQ(caja(personal, "ZResidencia"), tiempoEnTexto(4 * 365.25 + 1, 2));
}

} // namespace cardo

namespace cardo {

// The relatives, previous courses and previous positions pages show the active employee's rows
// and follow a change of employee; add opens the record's own dialog on a new row.
TEST_F(PantallasEmpleadoTest, gridPagesFollowTheActiveEmployee)
{
    const struct
    {
        const char *clase;
        const char *tabla;
        const char *dialogo;
    } tablas[] = {{"EmpParientes", "PARIENTE", "EditEmpPariente"},
                  {"EmpAntesCur", "ANTESCUR", "EditEmpAntesCur"},
                  {"EmpAntesPto", "ANTESPTO", "EditEmpAntesPto"}};
    for (const auto &[clase, tabla, dialogo] : tablas) {
        SCOPED_TRACE(clase);
        // Looks the page's description up by its class name in the table that the program itself
        // uses. The binding is copied into the lambda under the same name because C++17 does not
        // let a lambda capture a structured binding directly.
        const auto it = std::find_if(
            paginasGridEmpleado().begin(), paginasGridEmpleado().end(),
            [clase = clase](const PaginaGridEmpleado &p) { return qstrcmp(p.clase, clase) == 0; });
        ASSERT_NE(it, paginasGridEmpleado().end());
        // The lowest employee number in the table is sure to have rows to show. For an empty table
        // MIN gives null, which becomes 0 and stops the test at the assertion.
        const int conFilas =
            sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM %1").arg(QLatin1String(tabla)))
                .toInt();
        ASSERT_GT(conFilas, 0);
        EmpGridPagina pagina(recursos(), *it);
        // Checks the grid's model for consistency on each signal it sends while the page connects,
        // changes employee and inserts, so a wrong row notice is caught even when the final count
        // is right.
        QAbstractItemModelTester tester(pagina.grid()->model());
        ASSERT_TRUE(cliente().setEmpleadoNumero(conFilas));
        ASSERT_TRUE(pagina.doConnect());
        pagina.show();
        const QLatin1String nombreTabla(tabla);
        // The expected number of rows comes from the server at each call. The table's name is
        // placed in the text because SQL cannot bind it as a parameter; the employee number is
        // bound.
        const auto filas = [&](int empleado) {
            return sqlScalar(demo(),
                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CB_CODIGO = ?").arg(nombreTabla),
                             {empleado})
                .toInt();
        };
        EXPECT_EQ(pagina.grid()->model()->rowCount(), filas(conFilas));
        EXPECT_EQ(pagina.grid()->model()->headerData(0, Qt::Horizontal).toString().isEmpty(), false);
        if (qstrcmp(clase, "EmpParientes") == 0) {
            testing::capturaSiSePide(&pagina, QStringLiteral("emp_parientes"));
        }
        activa(pagina, 1);
        EXPECT_EQ(pagina.grid()->model()->rowCount(), filas(1));
        EXPECT_TRUE(pagina.encabezado()->texto1()->text().startsWith(QStringLiteral("1")));
        {
            ModalScript forms;
            forms.answer([&, dialogo = dialogo](QDialog &form) {
                EXPECT_EQ(form.objectName(), QLatin1String(dialogo));
                // The data set must already be in insert when the dialog opens: the new row is
                // started by the page, and the dialog works on it.
                EXPECT_EQ(recursos().dataSet(it->rds).state(), DataSetState::Insert);
                static_cast<VelaDlgModal &>(form).cancelar()->click();
                // Cancel may just give up the new row and leave the dialog open; it is then closed
                // here so that doInsert() can return.
                if (form.isVisible()) {
                    form.reject();
                }
            });
            pagina.doInsert();
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
        EXPECT_EQ(recursos().dataSet(it->rds).state(), DataSetState::Browse);
        pagina.doDisconnect();
    }
}

} // namespace cardo

namespace cardo {

// The re-hire of employee 5 (terminated on 30/Jun/22): a date not after the termination is
// refused with nothing written; a cancelled hire movement closes the dialog and writes nothing
// else; a saved one leaves the dialog in its done state with the employee active.
TEST_F(PantallasEmpleadoTest, rehireChecksItsDateAndRecordsTheHire)
{
    ContextoRecursos &c = recursos().contexto();
    bool grabaAlta = false;
    // Three outcomes in one function. The re-hire form really opens. The hire movement, once
    // grabaAlta is on, is sent to the server and reported as saved when no change is left pending.
    // Anything else returns false, which the re-hire takes as a cancelled movement. The flag is
    // captured by reference so that the second half of the test can switch it on without
    // installing another function.
    c.abreForma = [this, &grabaAlta](const QString &forma) {
        abiertas.append(forma);
        if (forma == QLatin1String(FormaRecursos::kKardexReingreso)) {
            return abreKardexReingreso(recursos());
        }
        if (forma == QLatin1String(FormaRecursos::kKardexAlta) && grabaAlta) {
            VelaClientDataSet &ds = recursos().cdsEditHisKardex();
            ds.enviar();
            return ds.changeCount() == 0;
        }
        return false;
    };
    ASSERT_TRUE(cliente().setEmpleadoNumero(5));
    const auto kardex = [this] {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 5")).toInt();
    };
    const int antes = kardex();
    {
        ModalScript forms;
        cajas->answer(mrOk);
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<KardexReingreso *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Reingreso del Empleado"));
            EXPECT_FALSE(d->botones()->isVisible());
            // The very day of the termination, to test the limit: the re-hire has to be strictly
            // later, so an equal date is refused too.
            d->reingreso()->setValue(DateTime::encodeDate(2022, 6, 30));
            d->ok()->click();
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(cajas->shown().size(), 1U);
            EXPECT_EQ(cajas->shown().at(0).titulo, QStringLiteral("Reingreso"));
            // The dates in the settings' short date format, with the year in full.
            EXPECT_TRUE(cajas->shown().at(0).mensaje.startsWith(
                QStringLiteral("La fecha  de Reingreso:30/Jun/2022\r\nDEBE ser mayor que :\r\n")))
                << cajas->shown().at(0).mensaje.toStdString();
            EXPECT_EQ(kardex(), antes);
            // The hire movement's dialog is cancelled: the re-hire closes with nothing written.
            d->reingreso()->setValue(DateTime::encodeDate(2023, 11, 1));
            testing::capturaSiSePide(d, QStringLiteral("kardex_reingreso"));
            d->ok()->click();
            EXPECT_FALSE(d->isVisible());
        });
        recursos().kardex().procesaReingreso();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(kardex(), antes);
        EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = 5")),
                  QStringLiteral("N"));
    }
    grabaAlta = true;
    abiertas.clear();
    // A new script starts with no boxes shown and no answers pending from the first half.
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    // Twelve answers are more of an upper bound than a count: how many questions a re-hire asks is
    // not what this test is about, so it does not check that all of them were used.
    for (int i = 0; i < 12; ++i) {
        cajas->answer(mrNo);
    }
    ModalScript forms;
    bool terminado = false;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<KardexReingreso *>(&form);
        ASSERT_NE(d, nullptr);
        d->reingreso()->setValue(DateTime::encodeDate(2023, 11, 1));
        d->ok()->click();
        terminado = d->terminado();
        // The checks on the done state sit in a condition so that the dialog is closed below in
        // either case; whether it got there is asserted after the call.
        if (terminado) {
            EXPECT_TRUE(d->botones()->isVisible());
            EXPECT_FALSE(d->ok()->isVisible());
            EXPECT_FALSE(d->reingreso()->isEnabled());
            testing::capturaSiSePide(d, QStringLiteral("kardex_reingreso_terminado"));
        }
        d->cancelar()->click();
    });
    recursos().kardex().procesaReingreso();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // The order shows the nesting: the re-hire dialog asks first, and the hire movement is
    // requested from inside it.
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("KardexReingreso"), QStringLiteral("KardexAlta")}));
    EXPECT_TRUE(terminado);
    // One movement and no more, counted from before the cancelled attempt, so this also covers
    // that the attempt added none.
    EXPECT_EQ(kardex(), antes + 1);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = 5")),
              QStringLiteral("S"));
}

} // namespace cardo

namespace cardo {

// The settlement dialog writes its adjustment on OK; a later use starts again, so that closing
// it by its frame asks as Cancel does, and leaving cancels the pending row.
TEST_F(PantallasEmpleadoTest, settlementStartsAgainOnEveryUse)
{
    VelaClientDataSet &vacaciones = recursos().cdsHisVacacion();
    const auto ajustes = [this] {
        return sqlScalar(demo(), QStringLiteral(
                                     "SELECT COUNT(*) FROM VACACION WHERE CB_CODIGO = 1 AND VA_AJUSTE = 'S'"))
            .toInt();
    };
    const int antes = ajustes();
    // Opens the data set and starts a row with its date, since the settlement dialog works on a
    // row that its caller has already begun. It is called before each of the two uses.
    const auto fila = [&] {
        vacaciones.conectar();
        vacaciones.append();
        vacaciones.field(QStringLiteral("VA_FEC_INI")).setAsDateTime(DateTime::encodeDate(2023, 11, 1));
    };
    fila();
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *d = qobject_cast<SaldaVacaciones *>(&form);
            ASSERT_NE(d, nullptr);
            // The dialog starts with the settlement for re-hire chosen and the amount locked;
            // choosing to edit the balance unlocks it.
            EXPECT_TRUE(d->saldaReingreso()->isChecked());
            EXPECT_FALSE(d->derechoGozo()->isEnabled());
            d->editaSaldo()->click();
            EXPECT_TRUE(d->derechoGozo()->isEnabled());
            testing::capturaSiSePide(d, QStringLiteral("salda_vacaciones"));
            d->ok()->click();
            EXPECT_FALSE(d->isVisible());
        });
        // True means that the adjustment was saved, and the count on the server confirms it.
        EXPECT_TRUE(abreSaldaVacaciones(recursos()));
    }
    EXPECT_EQ(ajustes(), antes + 1);
    fila();
    // Answers for two attempts to close: No keeps the dialog and its changes, Yes drops them.
    cajas->answer({mrNo, mrYes});
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto *d = qobject_cast<SaldaVacaciones *>(&form);
        ASSERT_NE(d, nullptr);
        // The first use ended with the other option chosen and the amount unlocked. Finding the
        // initial state again shows that nothing carries over from one use to the next.
        EXPECT_TRUE(d->saldaReingreso()->isChecked());
        EXPECT_FALSE(d->derechoGozo()->isEnabled());
        // Closing the window takes the path of the frame's button and not that of Cancel, so it
        // has to ask the same question by itself.
        d->close();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_TRUE(cajas->shown().at(0).mensaje.startsWith(QString::fromUtf8("Al cancelar los cambios")));
        d->close();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(abreSaldaVacaciones(recursos()));
    // Leaving the dialog must also remove the row that fila() started; a pending change here would
    // be sent with the next save of vacations.
    EXPECT_EQ(vacaciones.changeCount(), 0);
    EXPECT_EQ(ajustes(), antes + 1);
}

} // namespace cardo

namespace cardo {

// The pending-vacations warning shows the employee and the balances; "&Saldar " and Esc settle,
// "&No Saldar" does not.
TEST_F(PantallasEmpleadoTest, pendingVacationsWarningAsksToSettle)
{
    // A null button name stands for leaving with Esc. That case expects true, so closing the
    // warning without choosing counts as accepting the settlement; just the explicit refusal gives
    // false.
    const struct
    {
        const char *boton;
        bool saldar;
    } cases[] = {{"Saldar", true}, {"NoSaldar", false}, {nullptr, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.boton != nullptr ? c.boton : "Esc");
        ModalScript forms;
        forms.answer([&c](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Advertencia"));
            const QList<QLabel *> textos = form.findChildren<QLabel *>();
            QStringList todos;
            // Gathers the texts of all labels, so the test does not depend on which label holds
            // which value. The search compares whole texts: 5 has to be a label on its own and is
            // not found inside another number.
            for (const QLabel *l : textos) {
                todos.append(l->text());
            }
            EXPECT_TRUE(todos.contains(QStringLiteral("5"))) << todos.join(u'|').toStdString();
            EXPECT_TRUE(todos.contains(QStringLiteral("3.5"))) << todos.join(u'|').toStdString();
            if (c.boton != nullptr) {
                form.findChild<QPushButton *>(QString::fromLatin1(c.boton))->click();
            } else {
                // Rejecting the dialog is what QDialog does when Esc is pressed.
                form.reject();
            }
        });
        EXPECT_EQ(muestraAdvVacaPendientes(recursos(), 5, DateTime::encodeDate(2023, 11, 1),
                                           DateTime::encodeDate(2019, 3, 1), Currency::fromDouble(3.5),
                                           Currency::fromDouble(2), Currency::fromDouble(1.25)),
                  c.saldar);
    }
}

} // namespace cardo

namespace cardo {

// The images page shows the active employee's images one at a time and moves through them; an
// employee without images shows a blank view.
TEST_F(PantallasEmpleadoTest, photoPageShowsTheEmployeesImages)
{
    // A small plain image, encoded by the program's own function, so that the field holds the
    // format the page expects to decode.
    QImage imagen(40, 50, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    const QByteArray jpeg = guardaFotoEnCampo(imagen);
    // Both employees are emptied: number 1 so that it has exactly the two images inserted below,
    // number 2 so that it has none.
    sqlExec(demo(), QStringLiteral("DELETE FROM IMAGEN WHERE CB_CODIGO IN (1, 2)"));
    for (const char *tipo : {"FOTO", "INE"}) {
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO IMAGEN (CB_CODIGO, IM_TIPO, IM_BLOB, IM_OBSERVA) VALUES (1, ?, ?, ?)"),
                {QString::fromLatin1(tipo), jpeg, QString::fromUtf8("Credencial vigente")});
    }
    EmpFoto pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    EXPECT_FALSE(pagina.foto()->pixmap().isNull());
    EXPECT_EQ(caja(pagina, "IM_TIPO"), QStringLiteral("FOTO"));
    // One step forward goes from FOTO to INE, which shows that the page moves by rows and that the
    // text beside the image moves with it.
    pagina.navegador("Siguiente")->click();
    EXPECT_EQ(caja(pagina, "IM_TIPO"), QStringLiteral("INE"));
    testing::capturaSiSePide(&pagina, QStringLiteral("emp_foto"));
    activa(pagina, 2);
    // The image of the previous employee must not stay in view: moving to someone without images
    // has to clear both the picture and its type.
    EXPECT_TRUE(pagina.foto()->pixmap().isNull());
    EXPECT_EQ(caja(pagina, "IM_TIPO"), QString());
}

} // namespace cardo

namespace cardo {

// The hire from the employee record's add: the launcher, the hire form and what follows a hire,
// against the demo company.
class AltaEmpleadoTest : public PantallasEmpleadoTest
{
protected:
    void SetUp() override
    {
        PantallasEmpleadoTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // With TB_ALTA at 0 the hires below raise no questions about savings or loans, which their
        // scripts do not expect. The re-hire test that does want the savings questions sets 2
        // instead.
        sqlExec(demo(), QStringLiteral("UPDATE TAHORRO SET TB_ALTA = 0"));
        sqlExec(demo(), QStringLiteral("UPDATE TPRESTA SET TB_ALTA = 0"));
        // These settings are removed after the session has read them, so connecting the settings
        // again is needed for the hires to see them as unset.
        for (const int g : {116, 168, 179}) {
            sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {g});
        }
        dm->global().conectar();
        // The found-employees dialog is this folder's; the other dialogs stay scripted.
        recursos().contexto().abreForma = [this](const QString &forma) {
            abiertas.append(forma);
            // The second half runs just for the found-employees form: the condition stops at the
            // comparison for other names, which are recorded and answered with false.
            return forma == QLatin1String(FormaRecursos::kGridInfoAlta) && abreFGridInfoAlta(recursos());
        };
    }

    int empleados() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(); }
    // The highest number in use. Tests take numbers above it for their hires, which are therefore
    // free; call it again after a hire, since the value moves.
    int ultimo() { return sqlScalar(demo(), QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")).toInt(); }
    // The column's name becomes part of the statement because SQL cannot bind it as a parameter,
    // so pass a literal here; the employee number is bound.
    QString delEmpleado(const char *campo, int numero)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(QLatin1String(campo)),
                   {numero})
            .toString();
    }
    static EmpAlta &alta(QDialog &form)
    {
        auto *a = qobject_cast<EmpAlta *>(&form);
        EXPECT_NE(a, nullptr) << form.objectName().toStdString();
        return *a;
    }
    static EmpAltaOtros &lanzador(QDialog &form)
    {
        auto *l = qobject_cast<EmpAltaOtros *>(&form);
        EXPECT_NE(l, nullptr) << form.objectName().toStdString();
        return *l;
    }
    static void escribe(QWidget &forma, const char *campo, const QString &texto)
    {
        auto *e = forma.findChild<QLineEdit *>(QString::fromLatin1(campo));
        // A control that is not found ends this helper and not the test, after recording the name
        // it looked for.
        ASSERT_NE(e, nullptr) << campo;
        testing::reescribeTexto(e, texto);
    }
    // The names of a new employee, typed on the identification page.
    static void nombres(EmpAlta &a, const QString &paterno)
    {
        QApplication::setActiveWindow(&a);
        escribe(a, "CB_APE_PAT", paterno);
        escribe(a, "CB_APE_MAT", QString::fromUtf8("Cantú"));
        escribe(a, "CB_NOMBRES", QStringLiteral("Itzel"));
    }
    // The launcher on the position OPE; alta runs on the hire form, whatever it does it must close
    // it. despues runs on the launcher after the hire form closed.
    void contrata(std::function<void(EmpAlta &)> enAlta, std::function<void(EmpAltaOtros &)> despues,
                  int numero = 0)
    {
        // Runs the whole hire as nested calls: agregar() opens the launcher, its handler fills it
        // and queues the handler for the hire form, and OK opens that form. When enAlta has closed
        // it, the click returns and despues sees the launcher as the hire left it. Cancel then
        // closes the launcher and agregar() returns.
        ModalScript forms;
        m_forms = &forms;
        // The pointer refers to a local object, so it is cleared on whatever path leaves the
        // function; otherwise a later use would reach a script that no longer exists.
        const auto sinScript = qScopeGuard([this] { m_forms = nullptr; });
        forms.answer([&](QDialog &form) {
            EmpAltaOtros &l = lanzador(form);
            QApplication::setActiveWindow(&l);
            // With 0 the launcher keeps the number it proposes. A given number is set and then
            // followed by the call that handles leaving the box, because setting a value from code
            // does not move the focus.
            if (numero > 0) {
                l.numero()->setValue(numero);
                l.salidaNumero();
            }
            l.puesto()->setLlave(QStringLiteral("OPE"));
            // Queued before the click on OK, since the hire form opens and runs inside that click.
            forms.answer([&](QDialog &f) { enAlta(alta(f)); });
            l.ok()->click();
            despues(l);
            l.cancelar()->click();
        });
        registro().agregar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    // The script of the forms while contrata runs, for the dialogs the hire form opens.
    ModalScript *m_forms = nullptr;
};

// A hire through every page of the form: the launcher proposes the next number, the form starts
// on the position's data, Page Down and the list go through the pages, OK saves and the launcher
// shows the new employee in its done state; "Otra &Alta" starts again on the next number.
TEST_F(AltaEmpleadoTest, hireGoesThroughEveryPageAndEndsDone)
{
    global(EmpAltaOtros::kGlobalNumeroAutomatico, QStringLiteral("S"));
    // Worked out before the hire, because the new employee raises the maximum.
    const int proximo = ultimo() + 1;
    const int antes = empleados();
    QStringList paginas;
    bool cerrado = false;
    bool terminado = false;
    int otra = 0;
    contrata(
        [&](EmpAlta &a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Alta de Empleado"));
            EXPECT_TRUE(a.insertando() || a.editando());
            EXPECT_EQ(registro().field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("OPE"));
            EXPECT_EQ(registro().field(QStringLiteral("CB_CODIGO")).asInteger(), proximo);
            nombres(a, QStringLiteral("Villarreal"));
            for (int i = 0; i < a.listaPaginas()->count(); ++i) {
                a.listaPaginas()->setCurrentRow(i);
                EXPECT_EQ(a.paginaActiva(), i);
                paginas.append(a.paginas()->tabText(i));
                testing::capturaSiSePide(&a, QStringLiteral("emp_alta_%1").arg(i));
            }
            // Sends the key to the control that has the focus when it belongs to this form, as a
            // keyboard would, and to the form itself otherwise. The page keys therefore have to
            // work from inside an edit box and not just from the form.
            const auto tecla = [&a](Qt::Key key) {
                QWidget *foco = QApplication::focusWidget();
                QTest::keyClick(foco != nullptr && foco->window() == &a ? foco : &a, key);
            };
            a.irAPagina(EmpAlta::pIdentificacion);
            // Page Up on the first page has nowhere to go, so the form must stay where it is and
            // not wrap round to the last one.
            tecla(Qt::Key_PageUp);
            EXPECT_EQ(a.paginaActiva(), EmpAlta::pIdentificacion);
            tecla(Qt::Key_PageDown);
            EXPECT_EQ(a.paginaActiva(), EmpAlta::pPersonales);
            a.irAPagina(a.paginas()->count() - 1);
            // On the last page, Page Down goes on to the OK button, so a clerk can finish the hire
            // from the keyboard.
            tecla(Qt::Key_PageDown);
            EXPECT_EQ(QApplication::focusWidget(), a.ok());
            a.irAPagina(EmpAlta::pIdentificacion);
            testing::capturaSiSePide(&a, QStringLiteral("emp_alta"));
            a.ok()->click();
            cerrado = !a.isVisible();
        },
        [&](EmpAltaOtros &l) {
            // The state is read before the click on the button for another hire, which takes the
            // launcher back to its initial state; the checks after that click confirm the return.
            terminado = l.botones()->isVisible() && l.otra()->isVisible() && !l.ok()->isVisible();
            EXPECT_TRUE(l.nombre()->text().contains(QStringLiteral("Villarreal")))
                << l.nombre()->text().toStdString();
            testing::capturaSiSePide(&l, QStringLiteral("emp_alta_otros_terminado"));
            l.otra()->click();
            otra = int(l.numero()->value());
            EXPECT_FALSE(l.botones()->isVisible());
            EXPECT_TRUE(l.ok()->isVisible());
        });
    EXPECT_TRUE(cerrado);
    EXPECT_TRUE(terminado);
    EXPECT_EQ(paginas.first(), QString::fromUtf8("Identificación"));
    EXPECT_EQ(paginas.at(EmpAlta::pOtros), QStringLiteral("Otros"));
    EXPECT_EQ(paginas.last(), QStringLiteral("Vacaciones"));
    EXPECT_EQ(empleados(), antes + 1);
    EXPECT_EQ(delEmpleado("CB_APE_PAT", proximo), QStringLiteral("Villarreal"));
    EXPECT_EQ(delEmpleado("CB_PUESTO", proximo), QStringLiteral("OPE"));
    // After the hire the session's active employee is the new one, and the flag for a hire in
    // progress, checked two lines below, is off again.
    EXPECT_EQ(cliente().empleado(), proximo);
    EXPECT_EQ(otra, proximo + 1);
    EXPECT_FALSE(recursos().estadoModulo().esAlta);
}

// Global 168: "N" never checks; "S" shows the matches and lets the hire go on; "P" shows them
// without " Continuar &Alta", so the hire stays on the identification page.
TEST_F(AltaEmpleadoTest, duplicateCheckFollowsSetting168)
{
    const QString rfc = QStringLiteral("GAFR800101AB1");
    // Gives employee 1 the RFC that the hire will type, so the search for duplicates has something
    // to find.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_RFC = ? WHERE CB_CODIGO = 1"), {rfc});
    const struct
    {
        const char *valor;
        bool muestra;
        bool continua;
        int pagina;
    } cases[] = {{"N", false, false, EmpAlta::pPersonales},
                 {"S", true, true, EmpAlta::pPersonales},
                 {"P", true, false, EmpAlta::pIdentificacion}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.valor);
        global(EmpAlta::kGlobalValidaAlta, QString::fromLatin1(c.valor));
        abiertas.clear();
        const int antes = empleados();
        bool continuaVisible = false;
        int pagina = -1;
        // These locals start at values that at least one expected result contradicts, so a handler
        // that did not run cannot satisfy all three cases.
        bool yaRevisado = true;
        contrata(
            [&](EmpAlta &a) {
                nombres(a, QStringLiteral("Garza"));
                escribe(a, "CB_RFC", rfc);
                // The handler for the list of matches is queued just when a list is expected: with
                // N it would be left pending and fail the check in contrata(). It goes through
                // m_forms because the script is a local of that function.
                if (c.muestra) {
                    m_forms->answer([&](QDialog &g) {
                        auto *d = qobject_cast<FGridInfoAlta *>(&g);
                        ASSERT_NE(d, nullptr);
                        EXPECT_EQ(d->windowTitle(), QStringLiteral("Empleados Encontrados"));
                        EXPECT_GE(d->getEmpleadoSeleccionado(), 1);
                        // Whether the button to go on is visible is what tells S from P; the
                        // handler then takes the only way forward that the setting leaves.
                        continuaVisible = d->ok()->isVisible();
                        testing::capturaSiSePide(d, QStringLiteral("f_grid_info_alta"));
                        (c.continua ? d->ok() : d->cancelar())->click();
                    });
                }
                // Leaving the identification page is what sets off the check, so the page the form
                // ends on shows its outcome.
                a.irAPagina(EmpAlta::pPersonales);
                pagina = a.paginaActiva();
                // The function answers true while the check is still owed. After N, or after going
                // on with S, nothing is owed; with P the hire was stopped, so the check stays
                // pending and runs again at the next attempt to leave.
                yaRevisado = !a.revisaID();
                a.cancelar()->click();
                a.cancelar()->click();
            },
            [](EmpAltaOtros &) {});
        EXPECT_EQ(continuaVisible, c.continua);
        EXPECT_EQ(abiertas.contains(QLatin1String(FormaRecursos::kGridInfoAlta)), c.muestra);
        EXPECT_EQ(pagina, c.pagina);
        EXPECT_EQ(yaRevisado, c.pagina != EmpAlta::pIdentificacion);
        EXPECT_EQ(empleados(), antes);
    }
}

} // namespace cardo

namespace cardo {

// The salary and Infonavit controls follow the record on each opening of the form: a hire given
// up after the salary's kind and an Infonavit credit were changed leaves the next one as the
// position's data say.
TEST_F(AltaEmpleadoTest, eachOpeningEnablesTheSalaryAndInfonavitControlsForItsRecord)
{
    // The controls enabled, and as the record's fields would have them.
    struct Estado
    {
        QString autosal;
        int infonavit = 0;
        bool salario = false;
        bool rango = false;
        bool tasa = false;
        bool disminucion = false;
    };
    // Reads the two deciding fields and the four controls, and checks the rule between them on the
    // way. CB_AUTOSAL at S enables the range and disables the salary, and any other value does the
    // reverse. The rate needs a CB_INFTIPO other than 0, and the reduction needs exactly 1.
    const auto estado = [this](EmpAlta &a) {
        const auto habilitado = [&a](const char *nombre) {
            auto *w = a.findChild<QWidget *>(QString::fromLatin1(nombre));
            EXPECT_NE(w, nullptr) << nombre;
            return w != nullptr && w->isEnabled();
        };
        const QString autosal = registro().field(QStringLiteral("CB_AUTOSAL")).asString();
        const int tipo = registro().field(QStringLiteral("CB_INFTIPO")).asInteger();
        const Estado e{autosal,
                       tipo,
                       habilitado("CB_SALARIO"),
                       habilitado("CB_RANGO_S"),
                       habilitado("CB_INFTASA"),
                       habilitado("CB_INFDISM")};
        const bool tabulador = autosal == QLatin1String("S");
        EXPECT_EQ(e.salario, !tabulador) << autosal.toStdString();
        EXPECT_EQ(e.rango, tabulador) << autosal.toStdString();
        EXPECT_EQ(e.tasa, tipo != 0) << tipo;
        EXPECT_EQ(e.disminucion, tipo == 1) << tipo;
        return e;
    };
    std::vector<Estado> alAbrir;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        contrata(
            [&](EmpAlta &a) {
                alAbrir.push_back(estado(a));
                Field &autosal = registro().field(QStringLiteral("CB_AUTOSAL"));
                // Takes the opposite of whatever the position's data gave, so the field really
                // changes in both rounds.
                autosal.setAsString(autosal.asString() == QLatin1String("S") ? QStringLiteral("N")
                                                                             : QStringLiteral("S"));
                registro().field(QStringLiteral("CB_INFTIPO")).setAsInteger(1);
                // The result is discarded: the call is made for the checks inside it, now that
                // both fields have changed with the form open.
                estado(a);
                a.cancelar()->click();
                a.cancelar()->click();
                EXPECT_FALSE(a.isVisible());
            },
            [](EmpAltaOtros &) {});
    }
    // Both rounds must have reached the form before their states are compared. The second opening
    // has to match the first and carry no credit type, although the form was left with the
    // opposite salary kind and type 1.
    ASSERT_EQ(alAbrir.size(), 2U);
    EXPECT_EQ(alAbrir[1].autosal, alAbrir[0].autosal);
    EXPECT_EQ(alAbrir[1].infonavit, 0);
    EXPECT_EQ(alAbrir[1].salario, alAbrir[0].salario);
    EXPECT_FALSE(alAbrir[1].tasa);
}

// A hire given up in the form writes nothing and leaves the session on its employee; a save the
// server refuses keeps the form open on what was typed; a number another employee took meanwhile
// proposes the next one, and OK then saves the hire on it.
TEST_F(AltaEmpleadoTest, refusedAndCancelledHiresKeepWhatTheyShould)
{
    // Refuses one particular surname at insert time, so the hire fails on the server after passing
    // the checks of the form.
    sqlExec(demo(), QStringLiteral("CREATE TRIGGER RECHAZA_ALTA BEFORE INSERT ON EMPLEADO "
                                   "WHEN NEW.CB_APE_PAT = 'Rechazado' BEGIN SELECT RAISE(ABORT, "
                                   "'Alta rechazada por el servidor'); END"));
    const int antes = empleados();
    const int activo = cliente().empleado();
    // This number belongs to an existing employee and serves twice: numbers above it are free, and
    // typing it later causes the clash.
    const int tomado = ultimo();
    bool capturaDeNuevo = false;
    // Given up: nothing is written.
    contrata(
        [&](EmpAlta &a) {
            nombres(a, QStringLiteral("Lozano"));
            a.cancelar()->click();
            a.cancelar()->click();
            EXPECT_FALSE(a.isVisible());
        },
        [&](EmpAltaOtros &l) { capturaDeNuevo = !l.botones()->isVisible() && l.ok()->isVisible(); },
        tomado + 10);
    EXPECT_TRUE(capturaDeNuevo);
    EXPECT_EQ(empleados(), antes);
    EXPECT_EQ(cliente().empleado(), activo);
    // The record has to leave the abandoned insert and show the employee who was active before,
    // not just the session's number.
    EXPECT_EQ(registro().field(QStringLiteral("CB_CODIGO")).asInteger(), activo);

    // Refused by the server, then on a number taken, then saved on the next one.
    bool abierto = false;
    QString paterno;
    int propuesto = 0;
    int pagina = -1;
    // One answer for the database error and one for the number already taken, in that order.
    cajas->answer({mrOk, mrOk});
    contrata(
        [&](EmpAlta &a) {
            nombres(a, QStringLiteral("Rechazado"));
            a.ok()->click();
            abierto = a.isVisible() && a.editando();
            paterno = a.findChild<QLineEdit *>(QStringLiteral("CB_APE_PAT"))->text();
            escribe(a, "CB_APE_PAT", QStringLiteral("Lozano"));
            // Replaces the free number given to the launcher by one already in use, as if another
            // user had taken it while the form was open.
            escribe(a, "CB_CODIGO", QString::number(tomado));
            // Moves to another page first, so that finding the identification page in front
            // afterwards shows that the refusal brought the clerk back to the number.
            a.irAPagina(EmpAlta::pDomicilio);
            a.ok()->click();
            pagina = a.paginaActiva();
            // The refused save itself puts the next free number in the record: tomado + 1, and not
            // the tomado + 20 that the hire started with. The last OK saves on that number without
            // further typing.
            propuesto = registro().field(QStringLiteral("CB_CODIGO")).asInteger();
            EXPECT_TRUE(a.isVisible());
            a.ok()->click();
            EXPECT_FALSE(a.isVisible());
        },
        [](EmpAltaOtros &) {}, tomado + 20);
    EXPECT_TRUE(abierto);
    EXPECT_EQ(paterno, QStringLiteral("Rechazado"));
    ASSERT_EQ(cajas->shown().size(), 2U);
    EXPECT_TRUE(cajas->shown().at(0).mensaje.startsWith(
        QString::fromUtf8("Error de la base de datos; el detalle quedó en la bitácora del servidor")))
        << cajas->shown().at(0).mensaje.toStdString();
    EXPECT_EQ(cajas->shown().at(1).mensaje, QStringLiteral("El Número de Empleado %1 Ya Existe").arg(tomado));
    EXPECT_EQ(pagina, EmpAlta::pIdentificacion);
    EXPECT_EQ(propuesto, tomado + 1);
    EXPECT_EQ(empleados(), antes + 1);
    EXPECT_EQ(delEmpleado("CB_APE_PAT", tomado + 1), QStringLiteral("Lozano"));
}

// The hire form is kept between hires and keeps what its controls show when it closes: after a
// saved hire and after one given up, its next opening shows, control by control, what a form made
// anew for that opening shows.
TEST_F(AltaEmpleadoTest, keptHireFormOpensAsANewOne)
{
    // What the form's controls show (their order among the form's children aside), and the page
    // it opens on.
    const auto muestra = [](const EmpAlta &a) {
        QStringList textos = testing::textosDeControles(a);
        textos.sort();
        textos.append(QStringLiteral("página %1, renglón %2")
                          .arg(a.paginaActiva())
                          .arg(a.listaPaginas()->currentRow()));
        return textos;
    };
    const auto cierra = [](EmpAlta &a) {
        // Clicks Cancel at most twice and stops as soon as the form has closed, so it serves a
        // form with changes and one without.
        for (int vez = 0; vez < 2 && a.isVisible(); ++vez) {
            a.cancelar()->click();
        }
        EXPECT_FALSE(a.isVisible());
    };
    // The form of an opening and what it showed, given up at once.
    const auto abre = [&] {
        // Returns the address of the form together with its texts. The address is for comparison
        // and must not be dereferenced, since the form may have been released by then.
        std::pair<const EmpAlta *, QStringList> visto{nullptr, {}};
        contrata(
            [&](EmpAlta &a) {
                visto = {&a, muestra(a)};
                cierra(a);
            },
            [](EmpAltaOtros &) {});
        return visto;
    };
    const struct
    {
        const char *nombre;
        std::function<void(EmpAlta &)> termina;
    } casos[] = {{"given up", cierra}, {"saved", [](EmpAlta &a) {
                                            a.ok()->click();
                                            EXPECT_FALSE(a.isVisible());
                                        }}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const EmpAlta *usado = nullptr;
        contrata(
            [&](EmpAlta &a) {
                usado = &a;
                nombres(a, QStringLiteral("Quintanilla"));
                escribe(a, "CB_RFC", QStringLiteral("QUCI900101AB1"));
                // Leaves the form on the salary page with names and an RFC typed, so that a kept
                // form that did not reset would show old texts or open on the wrong page.
                a.irAPagina(EmpAlta::pSalario);
                c.termina(a);
            },
            [](EmpAltaOtros &) {}, ultimo() + 1);
        // First the kept form is opened; then the forms are released and a new one is built.
        // Nothing is saved between the two openings, so both start from the same data and any
        // difference comes from what the kept form remembered.
        const auto [conservado, otraVez] = abre();
        EXPECT_EQ(conservado, usado) << "the form is kept";
        // Releases the kept hire form, which forces the next opening to build another. From here
        // on the address in usado may no longer be valid, which is why it is compared before this
        // call.
        liberaFormasCamposAdicionales();
        const auto [nuevo, comoNuevo] = abre();
        // Two empty lists would be equal as well, so the comparison is worth something just when
        // the form showed texts.
        ASSERT_FALSE(otraVez.isEmpty());
        EXPECT_EQ(otraVez, comoNuevo);
        EXPECT_FALSE(otraVez.join(u'|').contains(QStringLiteral("Quintanilla")));
    }
}

// The record's fields that the tables and catalogues fill, typed on the hire form: a
// neighbourhood code brings its colony, postcode, clinic and zone, a municipality its state, a
// 30-day contract its expiry; the new row starts with the additional fields' defaults (a flag
// "N"), and a required additional field left empty stops the save with its caption.
TEST_F(AltaEmpleadoTest, hireFillsFromTheTablesAndChecksRequiredAdditionalFields)
{
    sqlExec(demo(), QStringLiteral("UPDATE CAMPO_AD SET CX_OBLIGA = 'S' WHERE CX_NOMBRE = 'CB_G_NUM_1'"));
    sqlExec(demo(), QStringLiteral("UPDATE CAMPO_AD SET CX_DEFAULT = '' WHERE CX_NOMBRE = 'CB_G_LOG_4'"));
    // The definitions of the additional fields were changed directly in the table, so the session
    // has to read them again before the form uses them.
    dm->dmSistema().leeAdicionales();
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT TB_CODIGO, TB_ENTIDAD FROM MUNICIPIO ORDER BY TB_CODIGO"));
    ASSERT_TRUE(q.next());
    const QString municipio = q.value(0).toString();
    const QString entidad = q.value(1).toString();
    // Ends the query before the hire begins; a SELECT still open on this connection could get in
    // the way of the server's writes to the same database.
    q.finish();
    const int numero = ultimo() + 1;
    QStringList leido;
    QString vence;
    cajas->answer(mrOk);
    contrata(
        [&](EmpAlta &a) {
            nombres(a, QStringLiteral("Garza"));
            // Read before anything else is typed, so these are the values that the new row starts
            // with.
            leido << registro().field(QStringLiteral("CB_G_LOG_4")).asString()
                  << registro().field(QStringLiteral("CB_G_TEX_1")).asString();
            // Types a key and moves the focus to another box, because the lookup takes the key and
            // fills the dependent fields when it is left. Events are then processed so that the
            // filling is complete when the fields are read.
            const auto teclea = [&a](const char *control, const QString &texto) {
                auto *lookup = a.findChild<VelaDBKeyLookup *>(QString::fromLatin1(control));
                ASSERT_NE(lookup, nullptr) << control;
                testing::reescribeTexto(lookup->editLlave(), texto);
                a.findChild<QLineEdit *>(QStringLiteral("CB_CALLE"))->setFocus();
                QCoreApplication::processEvents();
            };
            a.irAPagina(EmpAlta::pDomicilio);
            teclea("CB_COD_COL", QStringLiteral("OBISPA"));
            // Clears the state before the municipality is typed, so that the value read afterwards
            // must come from the municipality and not from an earlier step.
            if (Field *estado = registro().findField(QStringLiteral("CB_ESTADO"))) {
                estado->setAsString(QString());
            }
            teclea("CB_MUNICIP", municipio);
            for (const char *campo :
                 {"CB_COLONIA", "CB_CODPOST", "CB_CLINICA", "CB_ZONA", "TB_ELEM_COL", "CB_ESTADO"}) {
                const Field *f = registro().findField(QString::fromLatin1(campo));
                // A field missing from the record adds its name between angle brackets and not an
                // empty text, so the failed comparison says which one it was.
                leido << (f == nullptr ? QStringLiteral("<%1?>").arg(QLatin1String(campo)) : f->asString());
            }
            a.irAPagina(EmpAlta::pContratacion);
            auto *contrato = a.findChild<VelaDBKeyLookup *>(QStringLiteral("CB_CONTRAT"));
            ASSERT_NE(contrato, nullptr);
            testing::reescribeTexto(contrato->editLlave(), QStringLiteral("P"));
            a.findChild<QWidget *>(QStringLiteral("CB_FEC_ING"))->setFocus();
            QCoreApplication::processEvents();
            const DateTime inicio = registro().field(QStringLiteral("CB_FEC_CON")).asDateTime();
            // The first day counts as part of the contract, so thirty days end 29 days after the
            // start: one that starts on 1 November expires on 30 November. If the date is another,
            // the text keeps it so that the failure shows it.
            vence =
                registro().field(QStringLiteral("CB_FEC_COV")).asDateTime() == DateTime(inicio.days() + 29)
                    ? QStringLiteral("+29")
                    : registro().field(QStringLiteral("CB_FEC_COV")).asString();
            // The first OK is stopped by the required field: the form stays open and the row is
            // still an insert. After the value is given, the same button saves it.
            a.ok()->click();
            EXPECT_TRUE(a.isVisible()) << "the required field stops the save";
            EXPECT_EQ(int(registro().state()), int(DataSetState::Insert));
            registro().field(QStringLiteral("CB_G_NUM_1")).setAsInteger(17);
            a.ok()->click();
            EXPECT_FALSE(a.isVisible());
        },
        [](EmpAltaOtros &) {}, numero);
    // The first two texts are the defaults read at the start, N for the flag and M for the text
    // field; the next six are those that the lookups filled, in the order of the loop.
    EXPECT_EQ(leido.join(u'|'), QStringLiteral("N|M|Obispado|64060|32|Poniente|Obispado|") + entidad);
    EXPECT_EQ(vence, QStringLiteral("+29"));
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_EQ(cajas->shown().at(0).mensaje, QString::fromUtf8("Número de Casillero no puede ser cero"));
    EXPECT_EQ(ultimo(), numero);
    EXPECT_EQ(delEmpleado("CB_COLONIA", numero), QStringLiteral("Obispado"));
    EXPECT_EQ(delEmpleado("CB_ESTADO", numero), entidad);
    EXPECT_EQ(delEmpleado("CB_G_NUM_1", numero).toInt(), 17);
    EXPECT_FALSE(delEmpleado("CB_FEC_COV", numero).isEmpty());
}

// A hire typed as a clerk types it: accented names and a birth date (the form offers the RFC
// computed from them), then an RFC of the clerk's own over the offered one, and a geographic
// zone chosen on the salary page. The employee row and the hire's kardex row hold all of it; the
// form's header names the new employee by the number proposed.
TEST_F(AltaEmpleadoTest, hireStoresWhatWasTypedAccentsRfcAndZone)
{
    const int numero = ultimo() + 1;
    const QString tecleado = QStringLiteral("MUCJ900515AB1");
    QString ofrecido;
    QString encabezado;
    bool cerrado = false;
    contrata(
        [&](EmpAlta &a) {
            // The header names the employee being hired, not the one active before.
            encabezado = a.findChild<QLabel *>(QStringLiteral("textoValorActivo1"))->text();
            QApplication::setActiveWindow(&a);
            escribe(a, "CB_APE_PAT", QString::fromUtf8("Muñoz"));
            escribe(a, "CB_APE_MAT", QString::fromUtf8("Cantú"));
            escribe(a, "CB_NOMBRES", QString::fromUtf8("José Ángel"));
            escribe(a, "CB_FEC_NAC", QStringLiteral("15/05/1990"));
            // Moving to the RFC box leaves the birth date, and the form then has the names and the
            // date it needs to offer an RFC. The offer is read before the clerk's own text
            // replaces it.
            a.findChild<QLineEdit *>(QStringLiteral("CB_RFC"))->setFocus(Qt::TabFocusReason);
            ofrecido = registro().field(QStringLiteral("CB_RFC")).asString();
            escribe(a, "CB_RFC", tecleado);
            a.irAPagina(EmpAlta::pSalario);
            auto *zona = a.findChild<QComboBox *>(QStringLiteral("CB_ZONA_GE"));
            zona->setFocus(Qt::TabFocusReason);
            // A letter typed on a combo box selects the entry that begins with it, which is how a
            // clerk chooses the zone from the keyboard.
            QTest::keyClick(zona, Qt::Key_B);
            a.irAPagina(EmpAlta::pIdentificacion);
            a.ok()->click();
            cerrado = !a.isVisible();
        },
        [](EmpAltaOtros &) {}, numero);
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(encabezado, QStringLiteral("%1: Nuevo empleado").arg(numero));
    EXPECT_EQ(ofrecido, calculaRFC(QString::fromUtf8("Muñoz"), QString::fromUtf8("Cantú"),
                                   QString::fromUtf8("José Ángel"), DateTime::fromQDate(QDate(1990, 5, 15))));
    // If the typed RFC matched the one offered, finding it in the table would not show which of
    // the two was stored.
    EXPECT_NE(ofrecido, tecleado);
    const QString fila =
        enServidor(QStringLiteral("SELECT CB_APE_PAT || '|' || CB_APE_MAT || '|' || CB_NOMBRES || '|' || "
                                  "CB_RFC || '|' || CB_ZONA_GE FROM EMPLEADO WHERE CB_CODIGO = %1")
                       .arg(numero));
    EXPECT_EQ(fila, QString::fromUtf8("Muñoz|Cantú|José Ángel|%1|B").arg(tecleado));
    // The zone is written twice, in the employee's row and in the hire's kardex row, and both have
    // to agree.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ZONA_GE FROM KARDEX WHERE CB_CODIGO = %1 AND "
                                        "CB_TIPO = 'ALTA'")
                             .arg(numero)),
              QStringLiteral("B"));
}

// With the company's RFC check on, each answer of the stamping service decides the hire's save.
TEST_F(AltaEmpleadoTest, rfcAnswersDecideTheHire)
{
    class RfcAltaGuion final : public RfcValidator
    {
    public:
        QString respuesta;
        QString valida(const QString &) override { return respuesta; }
    };
    auto guion = std::make_shared<RfcAltaGuion>();
    ServiciosEmpleado::actuales().rfc = guion;
    global(EmpAlta::kGlobalValidaRfc, QStringLiteral("S"));
    // The two warnings save the hire, while the question lets the user decide: OK saves it and
    // Ignore gives it up. In all four cases the form closes, so cerrado is not a column of the
    // table.
    const struct
    {
        const char *respuesta;
        int avisos;
        ModalResult pregunta; // the RFC-not-registered question, 0 when not asked
        bool grabado;
    } cases[] = {
        {RfcValidator::kSinConectividad, 1, 0, true},
        {RfcValidator::kRSInvalido, 1, 0, true},
        {RfcValidator::kRFCInvalido, 0, mrOk, true},
        {RfcValidator::kRFCInvalido, 0, mrIgnore, false},
    };
    int vuelta = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.respuesta);
        guion->respuesta = QString::fromLatin1(c.respuesta);
        // Worked out again in each round because three of the cases add an employee; the number is
        // free and has no row until this round saves one.
        const int numero = ultimo() + 5;
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        for (int i = 0; i < c.avisos; ++i) {
            cajas->answer(mrOk);
        }
        bool cerrado = false;
        contrata(
            [&](EmpAlta &a) {
                nombres(a, QStringLiteral("Rfc%1").arg(++vuelta));
                if (c.pregunta != 0) {
                    m_forms->answer([&c](QDialog &pregunta) {
                        EXPECT_EQ(pregunta.objectName(), QStringLiteral("RFCInvalido"));
                        pregunta.done(c.pregunta);
                    });
                }
                a.ok()->click();
                cerrado = !a.isVisible();
                // Just clears up after a form left open by mistake, so that the launcher can go on
                // and the check below can report it.
                if (!cerrado) {
                    a.cancelar()->click();
                    a.cancelar()->click();
                }
            },
            [](EmpAltaOtros &) {}, numero);
        EXPECT_TRUE(cerrado);
        EXPECT_EQ(cajas->pendingAnswers(), 0);
        EXPECT_EQ(!delEmpleado("CB_APE_PAT", numero).isEmpty(), c.grabado);
    }
}

// With global 215 asking for a system user, a hiring user without the right to create users gets
// the hire without one, and the launcher says so; the access button stays off.
TEST_F(AltaEmpleadoTest, systemAccessNeedsTheRightToCreateUsers)
{
    global(EmpAltaOtros::kGlobalAccesoEmpleado, QStringLiteral("1"));
    // Global 212 on: the Mexican subjects are hidden and the labels change.
    global(EmpAlta::kGlobalSinMascaras, QStringLiteral("S"));
    // Denies just the bit for adding users, so the hire itself remains allowed and the lack of
    // access is the sole difference.
    negados = {{EmpAltaOtros::kDerechoUsuarios, EmpAltaOtros::kBitAgregarUsuario}};
    const int numero = ultimo() + 3;
    // Users are counted in the system database and not in the company's, so this goes through
    // sistema() where the other queries use demo().
    const auto usuarios = [this, numero] {
        return sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE CB_CODIGO = ?"),
                         {numero})
            .toInt();
    };
    cajas->answer(mrOk);
    // Starts at the opposite of what is expected: the false checked below has to come from the
    // launcher's button.
    bool acceso = true;
    contrata(
        [&](EmpAlta &a) {
            nombres(a, QStringLiteral("Salinas"));
            EXPECT_EQ(etiqueta(a, "CB_RFClbl"), QStringLiteral("# de Ced. de Ident.:"));
            EXPECT_FALSE(visible(a, "CB_CURP"));
            a.irAPagina(EmpAlta::pOtros);
            // With 212 on, the Infonavit group is hidden while the attendance group on the same
            // page stays, so what disappears is the group and not the page.
            EXPECT_FALSE(visible(a, "gbInfonavit"));
            EXPECT_TRUE(visible(a, "gbAsistencia"));
            testing::capturaSiSePide(&a, QStringLiteral("emp_alta_otros_212"));
            a.irAPagina(EmpAlta::pIdentificacion);
            testing::capturaSiSePide(&a, QStringLiteral("emp_alta_212"));
            a.ok()->click();
        },
        [&](EmpAltaOtros &l) { acceso = l.boton("btnUsuarios")->isEnabled(); }, numero);
    EXPECT_FALSE(acceso);
    EXPECT_EQ(delEmpleado("CB_APE_PAT", numero), QStringLiteral("Salinas"));
    ASSERT_EQ(cajas->shown().size(), 1U);
    // The message has to say that the employee was left without access. The hire is stored all the
    // same, and the count of users for that number stays at zero.
    EXPECT_TRUE(cajas->shown().at(0).mensaje.contains(QStringLiteral("sin Acceso a Sistema")));
    EXPECT_EQ(usuarios(), 0);
}

} // namespace cardo

namespace cardo {

// The re-hire's savings and Infonavit questions answered Yes: a cancelled account of a type asked
// about is kept active and dated at the re-hire, a type without an account is enrolled from the
// re-hire date, and the Infonavit credit stays active with no suspension written.
TEST_F(PantallasEmpleadoTest, rehireKeepsSavingsAndCreditWhenAnsweredYes)
{
    ContextoRecursos &c = recursos().contexto();
    c.abreForma = [this](const QString &forma) {
        abiertas.append(forma);
        if (forma == QLatin1String(FormaRecursos::kKardexReingreso)) {
            return abreKardexReingreso(recursos());
        }
        if (forma == QLatin1String(FormaRecursos::kKardexAlta)) {
            // Sends the hire movement as it was prepared, as if the user had pressed OK without
            // changes, and reports success when nothing is left pending.
            VelaClientDataSet &ds = recursos().cdsEditHisKardex();
            ds.enviar();
            return ds.changeCount() == 0;
        }
        return false;
    };
    // With 2 in TB_ALTA the re-hire asks about these types of savings; the hire tests use 0 and
    // are asked nothing.
    sqlExec(demo(), QStringLiteral("UPDATE TAHORRO SET TB_ALTA = 2"));
    // Leaves the employee with one account, of type F and with status 1, cancelled. Type F
    // therefore tests the keeping of an account, and type C, which has none, the enrolment.
    sqlExec(demo(), QStringLiteral("DELETE FROM AHORRO WHERE CB_CODIGO = 5"));
    sqlExec(demo(), QStringLiteral("INSERT INTO AHORRO (CB_CODIGO, AH_TIPO, AH_FECHA, AH_STATUS) "
                                   "VALUES (5, 'F', '2019-03-01', 1)"));
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_INFACT = 'S', CB_INFTIPO = 1 WHERE CB_CODIGO = 5"));
    const auto suspensiones = [this] {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARINF WHERE CB_CODIGO = 5 AND "
                                                "KI_COMENTA = 'Suspensión al Reingreso'"))
            .toInt();
    };
    const int antes = suspensiones();
    ASSERT_TRUE(cliente().setEmpleadoNumero(5));
    // The credit was switched on directly in the table, so the employee's row is read again before
    // the re-hire looks at it.
    cliente().refrescaEmpleado();
    // Four answers for four questions: keep the F account, move its date to the re-hire, enrol in
    // C and keep the credit. The check that none is pending proves that all four were asked.
    cajas->answer({mrYes, mrYes, mrYes, mrYes});
    ModalScript forms;
    bool terminado = false;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<KardexReingreso *>(&form);
        ASSERT_NE(d, nullptr);
        d->reingreso()->setValue(DateTime::encodeDate(2023, 11, 1));
        d->ok()->click();
        terminado = d->terminado();
        d->cancelar()->click();
    });
    recursos().kardex().procesaReingreso();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_TRUE(terminado);
    EXPECT_EQ(cajas->pendingAnswers(), 0);
    // The questions are collected and searched by text, so the test fixes which ones are asked
    // without depending on their order.
    QStringList preguntas;
    for (const ShownDialog &s : cajas->shown()) {
        preguntas.append(s.mensaje);
    }
    EXPECT_TRUE(preguntas.contains(QString::fromUtf8("¿ Desea conservar el ahorro [F=Fondo de ahorro] ?")))
        << preguntas.join(u'|').toStdString();
    EXPECT_TRUE(preguntas.contains(
        QString::fromUtf8("¿ Desea actualizar la fecha del ahorro [F=Fondo de ahorro] a la de reingreso?")));
    EXPECT_TRUE(
        preguntas.contains(QString::fromUtf8("¿ Desea Inscribirlo en el ahorro [C=Caja de ahorro] ?")));
    EXPECT_TRUE(preguntas.contains(
        QString::fromUtf8("El Empleado cuenta con crédito INFONAVIT, ¿Desea mantener activo su crédito?")));
    const auto ahorro = [this](const char *tipo) {
        return enServidor(QStringLiteral("SELECT AH_STATUS || '|' || substr(AH_FECHA, 1, 10) FROM AHORRO "
                                         "WHERE CB_CODIGO = 5 AND AH_TIPO = '%1'")
                              .arg(QLatin1String(tipo)));
    };
    // Both accounts end with status 0, active, and the date of the re-hire: the old account loses
    // its date of 2019 and the new one starts on that day. Substr keeps the date and drops any
    // time part.
    EXPECT_EQ(ahorro("F"), QStringLiteral("0|2023-11-01"));
    EXPECT_EQ(ahorro("C"), QStringLiteral("0|2023-11-01"));
    // Compared with the count taken before the re-hire, since the demo data may already hold such
    // rows.
    EXPECT_EQ(suspensiones(), antes);
}

// The other-data dialog saves an Infonavit old rate outside "20", "25" and "30" only when the user
// confirms it, and asks only for the Infonavit type 1.
TEST_F(PantallasEmpleadoTest, otherDataAsksAboutAnOldRateOutsideTheProposedOnes)
{
    const struct
    {
        int tipo;
        double tasa;
        bool pregunta;
    } cases[] = {{1, 22.5, true}, {1, 20, false}, {2, 22.5, false}};
    int vuelta = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tasa);
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_INFTIPO = ?, CB_INF_OLD = ? WHERE CB_CODIGO = 3"),
                {c.tipo, c.tasa});
        ASSERT_TRUE(cliente().setEmpleadoNumero(3));
        cliente().refrescaEmpleado();
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        // The answer is No, so in the case that asks the dialog must stay open and save nothing.
        if (c.pregunta) {
            cajas->answer(mrNo);
        }
        // An allergy text that is new in each round serves as the mark of a save: the rate was
        // already in the table before the dialog opened and would prove nothing.
        const QString alergia = QStringLiteral("Polen %1").arg(++vuelta);
        ModalScript forms;
        bool abierto = false;
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditEmpOtros *>(&form);
            ASSERT_NE(d, nullptr);
            QApplication::setActiveWindow(d);
            // The edit is made on a page that has nothing to do with the credit, so the question
            // depends on the record and not on the page being edited.
            d->paginas()->setCurrentWidget(d->pagina(QString::fromUtf8("Datos Médicos")));
            testing::reescribeTexto(d->findChild<VelaDBEdit *>(QStringLiteral("CB_ALERGIA")), alergia);
            d->ok()->click();
            abierto = d->isVisible();
            if (abierto) {
                EXPECT_TRUE(d->editando());
                d->cancelar()->click();
                d->cancelar()->click();
            }
        });
        abreEditEmpOtros(recursos(), 7);
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(abierto, c.pregunta);
        EXPECT_EQ(cajas->shown().size(), c.pregunta ? 1U : 0U);
        if (c.pregunta && !cajas->shown().empty()) {
            EXPECT_TRUE(cajas->shown().at(0).mensaje.startsWith(QStringLiteral("La Tasa Anterior")));
        }
        EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ALERGIA FROM EMPLEADO WHERE CB_CODIGO = 3")) ==
                      alergia,
                  !c.pregunta);
    }
}

} // namespace cardo

namespace cardo {

// The company's additional fields: the page shows them on a tab per group, its dialog saves them
// and the page shows the saved value; the hire form has the group's page before "Vacaciones".
TEST_F(PantallasEmpleadoTest, additionalFieldsShowSaveAndJoinTheHire)
{
    // Replaces the company's definitions with a single group and a single text field, so that the
    // expected tabs do not depend on the demo data. TearDown restores the usual source.
    ServiciosEmpleado::actuales().camposAdicionales = [](ListaCampos &campos, ListaClasificaciones &grupos) {
        grupos.add(QStringLiteral("TALLAS"), QStringLiteral("Tallas y uniformes"), 1, 61);
        campos.add(ExCampoTipo::xctTexto, QStringLiteral("Talla de camisa"), QStringLiteral("CB_G_TEX_1"),
                   QStringLiteral("M"), QStringLiteral("TALLAS"), 1, ExMostrar::arSiempre, -1, 30, QString(),
                   false);
    };
    // The stored L differs from the default M in the definition, so seeing L on the page shows
    // that it comes from the employee's row.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_G_TEX_1 = 'L' WHERE CB_CODIGO = 2"));
    ASSERT_TRUE(cliente().setEmpleadoNumero(2));
    cliente().refrescaEmpleado();
    EmpAdicionales pagina(recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    ASSERT_EQ(pagina.paginas()->count(), 1);
    EXPECT_EQ(pagina.paginas()->tabText(0), QStringLiteral("Tallas y uniformes"));
    EXPECT_EQ(caja(pagina, "CB_G_TEX_1"), QStringLiteral("L"));
    testing::capturaSiSePide(&pagina, QStringLiteral("emp_adicionales"));
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<EditEmpAdicionales *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Datos Adicionales del Empleado"));
        QApplication::setActiveWindow(d);
        testing::reescribeTexto(d->findChild<QLineEdit *>(QStringLiteral("CB_G_TEX_1")),
                                QStringLiteral("XL"));
        testing::capturaSiSePide(d, QStringLiteral("edit_emp_adicionales"));
        d->ok()->click();
        EXPECT_FALSE(d->isVisible());
    });
    pagina.doEdit();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_G_TEX_1 FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("XL"));
    // The page has to show the new value without being moved or refreshed by the test.
    EXPECT_EQ(caja(pagina, "CB_G_TEX_1"), QStringLiteral("XL"));
    // Building the form is enough to see its pages, so no hire is started. The group's page has to
    // come just before the last one, which remains the vacations.
    EmpAlta alta(recursos());
    const int ultima = alta.paginas()->count() - 1;
    EXPECT_EQ(alta.paginas()->tabText(ultima - 1), QStringLiteral("Tallas y uniformes"));
    EXPECT_EQ(alta.paginas()->tabText(ultima), QStringLiteral("Vacaciones"));
    // The list beside the pages selects them by position, so both need the same number of entries;
    // a missing one would shift those after it.
    EXPECT_EQ(alta.listaPaginas()->count(), alta.paginas()->count());
}

} // namespace cardo
