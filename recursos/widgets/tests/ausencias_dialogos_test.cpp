/*
 * Plays the user on modal forms without a person at the screen. A test queues callbacks in a
 * ModalScript, and button answers in a DialogScript, before it makes the call that opens the form;
 * the callback then runs while that call is still in progress. Inside it the test writes to the
 * data module's data sets, checks how the controls react, and must close the form itself. Stored
 * results are then read with SQL from the server, so they do not depend on what the client still
 * holds. Rights come from a shared set of denied pairs, which a test changes before it opens a
 * form.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/incapacidades.h"
#include "recursos/permisos.h"
#include "recursos/plan_vacaciones.h"
#include "recursos/registros_personales.h"
#include "recursos/tests/kardex_test_support.h"
#include "recursos/vacaciones.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/edit_ausencias.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "recursos/widgets/formas_kardex.h"
#include "recursos/widgets/grid_incapaci.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace cardo {

// The absence dialogs (disabilities, leaves, vacations) and the documents screen against the
// stand-in server: the histories open them through the module, the test plays the user and reads
// the rows back from the server. Employee 8 has no absences in the demo.
class AusenciasDialogosTest : public KardexTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before anything here touches dm, which is inherited from it.
        KardexTest::SetUp();
        // The two numbers of each row are the incidence class and the leave class, the columns
        // TB_INCIDEN and TB_PERMISO that the leave dialog filters on. Class 2 rows serve
        // disabilities and class 4 rows serve leaves; -1 in the second number means any leave
        // class.
        recursosLlenaIncidencias(incidencias, {{"INC", "Enfermedad general", 2, -1},
                                               {"LIC", "Licencia", 2, -1},
                                               {"PCG", "Permiso con goce", 4, 0},
                                               {"PSG", "Permiso sin goce", 4, 1},
                                               {"PTO", "Permiso de cualquier clase", 4, -1},
                                               {"FI", "Falta justificada", 1, -1}});
        recursosLlenaLookup(movKardex, QStringLiteral("cdsMovKardex"), QStringLiteral("TB_CODIGO"),
                            QStringLiteral("TB_SISTEMA"),
                            {QStringLiteral("INCA=S"), QStringLiteral("PERM=S"), QStringLiteral("VACA=S"),
                             QStringLiteral("CAMBIO=S")});
        ContextoRecursos &c = dm->contexto();
        // Gives out pointers to the fixture's own tables, so the callers never own them. Any other
        // table name gets nullptr.
        c.lookupTablas = [this](const QString &nombre) -> VelaLookupDataSet * {
            if (nombre == incidencias.name()) {
                return &incidencias;
            }
            return nombre == movKardex.name() ? &movKardex : nullptr;
        };
        // Every right is granted unless its index and bit are in denegados, so a test lists only
        // what it takes away. The set is looked up on each call, which lets one test change rights
        // between two openings of a form.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return denegados.count({indice, bit}) == 0;
        };
        // The catalogs' status filter of the period lookups, over this test's rights (the rule
        // itself is the catalogs module's, tested there).
        c.aplicaFiltroStatusPeriodo = [this](const QString &control, bool aplicar,
                                             const std::function<void(const QString &)> &filtra) {
            // The plan's period control answers to the pair 508 and 128, any other control to 18
            // and 32. When the pair is not denied, filtra is not called at all, so the lookup
            // keeps the filter it had. When it is denied, aplicar chooses between setting the
            // status filter and clearing it.
            const bool plan = control == QLatin1String("VP_NOMNUME");
            if (denegados.count({plan ? 508 : 18, plan ? 128 : 32}) != 0) {
                filtra(aplicar ? QStringLiteral("PE_STATUS < 5") : QString());
            }
        };
        instalaFormasKardex(*dm);
        // Several checks count all rows of employee 8 on the server, so they hold only because
        // this employee starts with no absences.
        activa(8);
    }

    void TearDown() override
    {
        // Undoes SetUp from the last step back: the forms are released while the base fixture is
        // still up, and the rights callback is emptied because it captures this fixture but sits
        // in an object shared by the whole program.
        liberaFormasKardex();
        ServiciosForma::actuales().tieneDerecho = {};
        KardexTest::TearDown();
    }

    // Finds a history or screen page by its class name. The names are wrapped in QLatin1String
    // because == on two plain C strings would compare addresses, not text.
    static const PaginaGridEmpleado &pagina(const char *clase)
    {
        for (const PaginaGridEmpleado &p : paginasGridEmpleado()) {
            if (QLatin1String(p.clase) == QLatin1String(clase)) {
                return p;
            }
        }
        // An ASSERT macro cannot be used in a function that returns a value, so an unknown name
        // ends the test with an exception that carries the name. The two helpers below do the
        // same.
        throw std::logic_error(clase);
    }

    // Gives the open dialog as the form class the test expects. If another form came up instead,
    // the exception carries that form's object name, which tells the maintainer what was opened.
    template <class Forma> static Forma &como(QDialog &form)
    {
        auto *d = qobject_cast<Forma *>(&form);
        if (d == nullptr) {
            throw std::logic_error(form.objectName().toStdString());
        }
        return *d;
    }

    // Searches by object name through all levels of children, so a control is found even inside a
    // tab or a group box. The type must match too: a control of the right name but another class
    // is reported as not found.
    template <class Control> static Control *hijo(QWidget &w, const char *nombre)
    {
        auto *c = w.findChild<Control *>(QString::fromLatin1(nombre));
        if (c == nullptr) {
            throw std::logic_error(nombre);
        }
        return c;
    }

    QString filaServidor(const QString &sql) { return enServidor(sql); }

    // Periods 1 (closed) and 2 (open) of 2027, weekly, as the catalogs module's periods.
    void llenaPeriodos()
    {
        periodos.setName(QStringLiteral("cdsPeriodo"));
        periodos.setLookupKeyField(QStringLiteral("PE_NUMERO"));
        periodos.setLookupDescriptionField(QStringLiteral("PE_DESCRIP"));
        periodos.init();
        for (const char *campo : {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "PE_STATUS"}) {
            periodos.addIntegerField(QLatin1String(campo));
        }
        periodos.addStringField(QStringLiteral("PE_DESCRIP"), 30);
        periodos.createTempDataset();
        for (const int numero : {1, 2}) {
            periodos.append();
            periodos.field(QStringLiteral("PE_YEAR")).setAsInteger(2027);
            periodos.field(QStringLiteral("PE_TIPO")).setAsInteger(1);
            periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(numero);
            // Period 1 gets status 6 and period 2 gets status 0. Under the filter PE_STATUS < 5
            // only period 2 is offered, so the two rows are enough to tell a filtered lookup from
            // an open one.
            periodos.field(QStringLiteral("PE_STATUS")).setAsInteger(numero == 1 ? 6 : 0);
            periodos.field(QStringLiteral("PE_DESCRIP")).setAsString(QStringLiteral("Semana %1").arg(numero));
            periodos.post();
        }
        // Turns the appended rows into the base data, so the table starts with no pending changes,
        // as one just loaded would.
        periodos.mergeChangeLog();
        // The catalog map keeps the address of this member, not a copy, so the entry can be used
        // only while the fixture lives.
        catalogos[QStringLiteral("cdsPeriodo")] = &periodos;
    }

    VelaLookupDataSet periodos;
    VelaLookupDataSet incidencias;
};

// A disability added from its history: a "LIC" type stores the medical reason "Ninguno" and locks
// it, another type unlocks it unchanged; the permanent rate is usable only with the permanent end;
// OK saves the row with its kardex movement, and the form print names entity 29.
TEST_F(AusenciasDialogosTest, disabilityDialogKeepsItsRulesAndSaves)
{
    EmpGridPagina historia(*dm, pagina("HisIncapaci"));
    ASSERT_TRUE(historia.doConnect());
    const DateTime inicio = DateTime::encodeDate(2027, 5, 10);
    int impresa = 0;
    ServiciosEmpleado::actuales().imprimeFormaRegistro = [&impresa](int entidad, ClientDataSet &) {
        impresa = entidad;
    };
    // The print callback writes to a local variable through a shared object. The guard empties it
    // however the test ends, also when an ASSERT returns early, so no later test calls into a dead
    // stack frame.
    const auto limpia = qScopeGuard([] { ServiciosEmpleado::actuales().imprimeFormaRegistro = {}; });
    ModalScript forms;
    // Only queued here; it runs inside doInsert() further down, once the dialog is up. Local
    // variables captured by reference are therefore still alive.
    forms.answer([&](QDialog &form) {
        auto &d = como<EditHisIncapaci>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Incapacidades"));
        EXPECT_EQ(d.paginas()->currentIndex(), 0);
        VelaClientDataSet &ds = dm->cdsHisIncapaci();
        ASSERT_EQ(ds.state(), DataSetState::Insert);
        ds.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(inicio);
        ds.field(QStringLiteral("IN_DIAS")).setAsInteger(4);
        // A motive other than "Ninguno" goes in first, so that the change made by the "LIC" type
        // can be seen. Going back to "INC" then unlocks the control but does not bring the 1 back.
        ds.field(QStringLiteral("IN_MOTIVO")).setAsInteger(1);
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("LIC"));
        EXPECT_EQ(ds.field(QStringLiteral("IN_MOTIVO")).asInteger(), EditHisIncapaci::kMotivoNinguno);
        EXPECT_FALSE(d.motivo()->isEnabled());
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("INC"));
        EXPECT_TRUE(d.motivo()->isEnabled());
        EXPECT_EQ(ds.field(QStringLiteral("IN_MOTIVO")).asInteger(), EditHisIncapaci::kMotivoNinguno);
        // The permanent end is tried first and 0 last, so the check covers both unlocking and
        // locking the rate, and the row is saved with a non-permanent end.
        for (const int fin : {EditHisIncapaci::kFinPermanente, 0}) {
            ds.field(QStringLiteral("IN_FIN")).setAsInteger(fin);
            EXPECT_EQ(d.tasa()->isEnabled(), fin == EditHisIncapaci::kFinPermanente) << fin;
        }
        ds.field(QStringLiteral("IN_NUMERO")).setAsString(QStringLiteral("AB123"));
        testing::capturaSiSePide(&form, QStringLiteral("EditHisIncapaci"));
        // OK posts the row but leaves the dialog open, now in Browse. That is why the form can
        // still be printed from it, and why the cancel button is needed to close it and let
        // doInsert() return.
        d.ok()->click();
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        d.doPrintForma();
        d.cancelar()->click();
    });
    historia.doInsert();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(impresa, IncapacidadesRecursos::kEntidadIncapacidades);
    // The end date is the first day after the disability: 10 May plus 4 days gives 14 May, with 10
    // to 13 May covered. The 3 is the motive "Ninguno" left by the passage through "LIC".
    EXPECT_EQ(filaServidor(QStringLiteral("SELECT IN_DIAS || '/' || IN_TIPO || '/' || IN_MOTIVO || '/' || "
                                          "date(IN_FEC_FIN) FROM INCAPACI WHERE CB_CODIGO = 8")),
              QStringLiteral("4/INC/3/2027-05-14"));
    EXPECT_EQ(kardexServidor(8, QStringLiteral("INCA")), 1);
}

// A disability that overlaps a stored one asks through the chooser; choosing to adjust the new
// one moves its start past the stored one, and that is what the server keeps.
TEST_F(AusenciasDialogosTest, overlappingDisabilityAsksThroughTheChooser)
{
    const DateTime existente = DateTime::encodeDate(2027, 6, 1);
    // The stored disability covers 1 to 5 June, with 6 June as its end date. Written straight to
    // the table, it gets no kardex movement by itself, so the next statement adds one.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_SUA_INI, "
                           "IN_SUA_FIN, IN_TIPO) VALUES (8, ?, 5, ?, ?, ?, 'INC')"),
            {existente.toQDate(), (existente + 5).toQDate(), existente.toQDate(), (existente + 5).toQDate()});
    sqlExec(demo(), QStringLiteral("INSERT INTO KARDEX (CB_CODIGO, CB_FECHA, CB_TIPO) VALUES (8, ?, 'INCA')"),
            {existente.toQDate()});
    EmpGridPagina historia(*dm, pagina("HisIncapaci"));
    ASSERT_TRUE(historia.doConnect());
    ModalScript forms;
    QString opciones;
    forms.answer([&](QDialog &form) {
        auto &d = como<EditHisIncapaci>(form);
        VelaClientDataSet &ds = dm->cdsHisIncapaci();
        // The new disability starts on 4 June and lasts 4 days, 4 to 7 June, so it shares 4 and 5
        // June with the stored one.
        ds.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(existente + 3);
        ds.field(QStringLiteral("IN_DIAS")).setAsInteger(4);
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QStringLiteral("INC"));
        d.ok()->click();
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        d.cancelar()->click();
    });
    // The second queued answer is for the chooser, which appears while the first callback is still
    // inside its click on OK. The order of the two calls to answer() must follow the order in
    // which the forms open.
    forms.answer([&](QDialog &chooser) {
        const QList<QRadioButton *> radios = chooser.findChildren<QRadioButton *>();
        for (QRadioButton *r : radios) {
            opciones += r->text() + u'|';
            if (r->objectName() == QLatin1String("rbAjustarNueva")) {
                r->setChecked(true);
            }
        }
        static_cast<VelaDlgModal &>(chooser).ok()->click();
    });
    DialogScript avisos;
    avisos.answer({mrOk, mrOk});
    historia.doInsert();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_TRUE(opciones.contains(QStringLiteral("Ajustar Incapacidad Nueva del : ")))
        << opciones.toStdString();
    // Adjusting the new one keeps its end and cuts its start: 4 June with 4 days becomes 6 June
    // with 2 days, both ending on 8 June. The stored one stays at 1 June with 5 days. Each row is
    // written as start date, plus sign and days, in order of start.
    EXPECT_EQ(filaServidor(
                  QStringLiteral("SELECT group_concat(date(IN_FEC_INI) || '+' || IN_DIAS, ' ') FROM (SELECT "
                                 "* FROM INCAPACI WHERE CB_CODIGO = 8 ORDER BY IN_FEC_INI)")),
              QStringLiteral("2027-06-01+5 2027-06-06+2"));
}

// A leave: its types follow the class (the class's own and those of any class), the return date
// is typed only when leaves count working days (setting 305), and OK saves it.
TEST_F(AusenciasDialogosTest, leaveDialogFiltersTypesByClassAndFollowsSetting305)
{
    EmpGridPagina historia(*dm, pagina("HisPermisos"));
    ASSERT_TRUE(historia.doConnect());
    for (const bool habiles : {false, true}) {
        SCOPED_TRACE(habiles);
        globalesSi = habiles ? std::set<int>{PermisosRecursos::kGlobalDiasHabiles} : std::set<int>{};
        // Both leaves stay on the server, so each pass uses its own start, 5 July and then 20
        // July. With 2 days each they cannot overlap, and the date also picks out the row of the
        // pass in the query below.
        const DateTime inicio = DateTime::encodeDate(2027, 7, habiles ? 20 : 5);
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = como<EditHisPermiso>(form);
            EXPECT_EQ(d.regreso()->isEnabled(), habiles);
            EXPECT_EQ(hijo<QLabel>(d, "PM_FEC_FINlbl")->text(),
                      habiles ? QStringLiteral("Fecha Re&greso:") : QStringLiteral("Regresa:"));
            VelaClientDataSet &ds = dm->cdsHisPermiso();
            ds.field(QStringLiteral("PM_FEC_INI")).setAsDateTime(inicio);
            ds.field(QStringLiteral("PM_DIAS")).setAsFloat(2);
            ds.field(QStringLiteral("PM_CLASIFI")).setAsInteger(1);
            // For class 1 this lets through PSG, whose leave class is 1, and PTO, whose -1 means
            // any, but not PCG, whose leave class is 0. The filter has to follow the class field
            // as it changes, since the dialog was opened before the class was set.
            EXPECT_EQ(d.tipo()->filtro(),
                      QStringLiteral("TB_INCIDEN = 4 AND ((TB_PERMISO = -1) OR (TB_PERMISO = 1))"));
            ds.field(QStringLiteral("PM_TIPO")).setAsString(QStringLiteral("PSG"));
            d.ok()->click();
            EXPECT_EQ(ds.state(), DataSetState::Browse);
            testing::capturaSiSePide(&form, QStringLiteral("EditHisPermiso"));
            d.cancelar()->click();
        });
        DialogScript avisos;
        avisos.answer({mrOk, mrOk});
        historia.doInsert();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(filaServidor(QStringLiteral("SELECT PM_TIPO || '/' || PM_CLASIFI FROM PERMISO WHERE "
                                              "CB_CODIGO = 8 AND date(PM_FEC_INI) = '%1'")
                                   .arg(inicio.toQDate().toString(Qt::ISODate))),
                  QStringLiteral("PSG/1"));
    }
}

// The vacation dialog: adding shows the balances and allows paying; an existing vacation paid in
// a closed period opens with its payment locked unless the user may pay in closed periods; the
// amounts page needs the salary right. The read-only copy refuses every change.
TEST_F(AusenciasDialogosTest, vacationDialogBalancesPaymentAndReadOnlyCopy)
{
    llenaPeriodos();
    int cargas = 0;
    dm->contexto().getDatosPeriodo = [&cargas](int, int) { ++cargas; };
    // The payment points to year 2027, type 1, number 1, which is the closed period from
    // llenaPeriodos(). This is what makes the right to pay in closed periods matter when the
    // vacation is opened.
    sqlExec(demo(), QStringLiteral(
                        "INSERT INTO VACACION (CB_CODIGO, VA_FEC_INI, VA_TIPO, VA_FEC_FIN, VA_GOZO, VA_PAGO, "
                        "VA_NOMYEAR, VA_NOMTIPO, VA_NOMNUME) VALUES (8, '2027-03-01', 1, '2027-03-04', 3, 3, "
                        "2027, 1, 1)"));
    VelaClientDataSet &his = dm->cdsHisVacacion();
    // The row was inserted behind the data set's back, so it is closed and connected again to read
    // it before locate() looks for it.
    his.close();
    his.conectar();
    ASSERT_TRUE(his.locate(QStringLiteral("VA_FEC_INI"), OleVariant(DateTime::encodeDate(2027, 3, 1))));
    const struct
    {
        bool cerrados;
        bool salarios;
    } casos[] = {{false, false}, {true, true}};
    // The two rights move together: the first pass denies both, the second grants both. The set is
    // cleared at the start of each pass, so nothing is left denied after the second one, and the
    // adding case below runs with every right.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cerrados);
        denegados.clear();
        if (!c.cerrados) {
            denegados.insert({VacacionesRecursos::kDerechoVacaciones, VacacionesRecursos::kPagarAfectadas});
        }
        if (!c.salarios) {
            denegados.insert({268, 1});
        }
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = como<EditHisVacacion>(form);
            EXPECT_FALSE(d.saldos()->isVisible());
            EXPECT_EQ(d.nomina()->isEnabled(), c.cerrados);
            EXPECT_EQ(d.paginas()->isTabVisible(1), c.salarios);
            d.cancelar()->click();
        });
        his.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = como<EditHisVacacion>(form);
            EXPECT_TRUE(d.saldos()->isVisible());
            EXPECT_TRUE(d.nomina()->isEnabled());
            EXPECT_FALSE(d.saldo(0)->text().isEmpty());
            testing::capturaSiSePide(&form, QStringLiteral("EditHisVacacion"));
            d.cancelar()->click();
            // The form is modal, so the call that opened it returns only when it closes. If the
            // first cancel leaves it on screen, a second one is sent.
            if (form.isVisible()) {
                d.cancelar()->click();
            }
        });
        DialogScript avisos;
        avisos.answer({mrOk, mrOk, mrOk});
        his.agregar();
    }
    EditHisVacacionSoloLectura soloLectura(*dm);
    QString mensaje;
    EXPECT_FALSE(soloLectura.puedeModificar(mensaje));
    EXPECT_EQ(mensaje,
              QString::fromUtf8("No es posible modificar vacaciones anteriores a la fecha de antigüedad"));
    catalogos.erase(QStringLiteral("cdsPeriodo"));
}

// The request dialog of the plan loads the periods of the request's year and type when the loaded
// ones are others (2027 weekly is loaded; 2028 is not), and its period lookup offers open periods
// only, unless the user may choose periods of any status. The plan holds every employee's
// requests: the dialog names the request's employee, by number and name, and shows no header of
// the active employee (another one).
TEST_F(AusenciasDialogosTest, planRequestPeriodsFollowItsYearTypeAndStatusRight)
{
    llenaPeriodos();
    std::vector<std::pair<int, int>> cargas;
    dm->contexto().getDatosPeriodo = [&cargas](int year, int tipo) { cargas.emplace_back(year, tipo); };
    VelaClientDataSet &plan = dm->cdsPlanVacacion();
    plan.close();
    VelaParams p;
    p.addInteger(QStringLiteral("Status"), -1);
    p.addDate(QStringLiteral("FechaInicial"), DateTime::encodeDate(2020, 1, 1));
    p.addDate(QStringLiteral("FechaFinal"), DateTime::encodeDate(2030, 12, 31));
    p.addInteger(QStringLiteral("Empleado"), 0);
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("ListaEmpleados"), QString());
    PlanVacaciones::refrescarPlanVacacion(*dm, p);
    ASSERT_FALSE(plan.isEmpty());
    plan.first();
    const int solicitante = plan.field(QStringLiteral("CB_CODIGO")).asInteger();
    // The active employee is made different from the one who asks: 1, or 2 when the request
    // belongs to 1. A dialog that showed the active employee by mistake would then show another
    // number and fail the checks.
    empleado = solicitante == 1 ? 2 : 1;
    // The employee lookup as the client's: the change handler closes it, the dialog fetches it.
    ClientDataSet nombres;
    nombres.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    nombres.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 60});
    nombres.createDataSet();
    for (const int numero : {empleado, solicitante}) {
        nombres.append();
        nombres.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        nombres.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Empleado %1").arg(numero));
        nombres.post();
    }
    nombres.mergeChangeLog();
    VelaLookupDataSet empleados;
    empleados.setName(QStringLiteral("cdsEmpleadoLookUp"));
    empleados.setLookupKeyField(QStringLiteral("CB_CODIGO"));
    empleados.setLookupDescriptionField(QStringLiteral("PRETTYNAME"));
    // The names are kept in a separate data set and loaded again on each fetch, so the lookup can
    // be closed and filled as often as needed. Both employees are in it, so a wrong number would
    // give a wrong name and not just an empty one.
    empleados.alAdquirirDatos = [&nombres](VelaClientDataSet &d) { d.setData(nombres.data()); };
    dm->contexto().cdsEmpleadoLookup = [&empleados]() -> ClientDataSet * { return &empleados; };
    for (const bool todos : {false, true}) {
        SCOPED_TRACE(todos);
        denegados.clear();
        if (!todos) {
            denegados.insert({508, 128});
        }
        cargas.clear();
        plan.first();
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *numero = hijo<VelaDBKeyLookup>(form, "VP_NOMNUME");
            EXPECT_EQ(numero->filtro(), todos ? QString() : QStringLiteral("PE_STATUS < 5"));
            auto *quien = hijo<VelaDBKeyLookup>(form, "CB_CODIGO");
            EXPECT_EQ(quien->llave(), QString::number(solicitante));
            EXPECT_EQ(quien->descripcion(), QStringLiteral("Empleado %1").arg(solicitante));
            EXPECT_FALSE(quien->isEnabled());
            EXPECT_FALSE(dynamic_cast<BaseEdicion &>(form).encabezado()->isVisibleTo(&form));
            testing::capturaSiSePide(&form, QStringLiteral("EditPlanVacacion"));
            if (!plan.isEditing()) {
                plan.edit();
            }
            // Type 1 and year 2027 are set first to reach a known state, and the loads made so far
            // are counted after that. The change to 2028 must then add exactly one load, for year
            // 2028 and type 1.
            plan.field(QStringLiteral("VP_NOMTIPO")).setAsInteger(1);
            plan.field(QStringLiteral("VP_NOMYEAR")).setAsInteger(2027);
            const std::size_t antes = cargas.size();
            plan.field(QStringLiteral("VP_NOMYEAR")).setAsInteger(2028);
            EXPECT_EQ(cargas.size(), antes + 1);
            EXPECT_EQ(cargas.back(), std::make_pair(2028, 1));
            // The edit is dropped before the form closes, so the request keeps its values and the
            // second pass starts from the same row.
            plan.cancel();
            static_cast<VelaDlgModal &>(form).cancelar()->click();
            if (form.isVisible()) {
                form.reject();
            }
        });
        DialogScript avisos;
        avisos.answer({mrIgnore, mrOk});
        plan.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
}

// The disability capture grid: a "LIC" row gets the motive "Ninguno" with its editor locked once its
// type is left; OK stores the good rows at once and keeps the overlapping one for correction, with
// its message, and a row of an employee who does not exist is refused as it is typed.
TEST_F(AusenciasDialogosTest, disabilityGridLocksTheLeaveMotiveAndKeepsARefusedRow)
{
    sqlExec(demo(),
            QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_SUA_INI, "
                           "IN_SUA_FIN, IN_TIPO) VALUES (8, '2027-03-05', 7, '2027-03-12', '2027-03-05', "
                           "'2027-03-12', 'INC')"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO INCIDEN (TB_CODIGO, TB_ELEMENT, TB_INCIDEN, TB_PERMISO) VALUES "
                           "('LIC', 'Licencia', 2, -1)"));
    // The lookup asks the server, and a number with no name there counts as unknown. This is what
    // makes 9999 throw when it is assigned, before the row could be posted.
    dm->contexto().empleadoLookup = [this](int numero, QString &descripcion) {
        descripcion = enServidor(
            QStringLiteral("SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = %1")
                .arg(numero));
        return !descripcion.isEmpty();
    };
    VelaClientDataSet &ds = dm->cdsGridIncapaci();
    ds.conectar();
    GridIncapaci g(*dm);
    g.setGeneral(OleVariant(true));
    g.show();
    QApplication::setActiveWindow(&g);
    // Watches the grid's model for the rest of the test and reports any row or column signal that
    // does not match its contents while rows are added, edited and cancelled.
    QAbstractItemModelTester tester(g.grid()->model());
    ds.append();
    EXPECT_THROW(ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9999), DataSetError);
    ds.cancel();
    const auto teclea = [&ds](int numero, DateTime inicio, int dias, const char *tipo) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        ds.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(inicio);
        ds.field(QStringLiteral("IN_DIAS")).setAsInteger(dias);
        ds.field(QStringLiteral("IN_TIPO")).setAsString(QLatin1String(tipo));
        ds.post();
    };
    teclea(5, DateTime::encodeDate(2027, 8, 2), 2, "LIC");
    DataSetTableModel *modelo = g.grid()->tableModel();
    // The motive is not set when the type is written to the field, but when the current cell
    // leaves the type column. The cell is first put on IN_TIPO so that the move to IN_NUMERO is
    // such a leaving.
    g.grid()->setCurrentIndex(modelo->index(0, modelo->columnOf(QStringLiteral("IN_TIPO"))));
    g.grid()->setCurrentIndex(modelo->index(0, modelo->columnOf(QStringLiteral("IN_NUMERO"))));
    EXPECT_EQ(ds.field(QStringLiteral("IN_MOTIVO")).asInteger(), 3);
    EXPECT_FALSE(g.motivo()->isEnabled());
    // Setting the motive may have put the row back in edit, so it is posted before the next one is
    // appended.
    if (ds.isEditing()) {
        ds.post();
    }
    // 10 March with 4 days falls inside the stored disability of 5 to 12 March, so this is the row
    // the server side refuses, while the row of employee 5 has nothing to clash with.
    teclea(8, DateTime::encodeDate(2027, 3, 10), 4, "INC");
    testing::capturaSiSePide(&g, QStringLiteral("GridIncapaci"));
    {
        // The overlap is declined in its chooser.
        ModalScript forms;
        forms.answer([](QDialog &chooser) { static_cast<VelaDlgModal &>(chooser).cancelar()->click(); });
        DialogScript boxes;
        // Answers are queued for message boxes, yet the check after OK requires that none was
        // shown: the refusal must appear in the row and not as a box.
        boxes.answer({mrOk, mrOk, mrOk});
        g.ok()->click();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(boxes.shown().empty());
    }
    // The window stays open because a row is left to correct. On the server employee 5 has the new
    // row, while employee 8 still has just the one inserted at the start.
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 5 AND IN_TIPO = "
                                            "'LIC' AND IN_MOTIVO = 3")),
              1);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 8")), 1);
    ASSERT_EQ(ds.recordCount(), 2);
    // The message belongs to the current row, so the refused row is located first. Its dates are
    // those of the stored disability, not of the one typed.
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), OleVariant(8)));
    EXPECT_EQ(IncapacidadesRecursos(*dm).mensajeRenglonGrid(),
              QStringLiteral("El empleado 8 ya tiene una incapacidad del 05/03/2027 al 12/03/2027"));
    EXPECT_GT(ds.changeCount(), 0);
    DialogScript salida;
    salida.answer({mrNo, mrNo});
    ds.cancelUpdates();
    g.hide();
}

// The documents screen: its columns, a count footer, "Ver Documento" opening the current row's
// document through the module's routine, and the pop-up item only while there are rows.
TEST_F(AusenciasDialogosTest, documentsScreenOpensTheCurrentDocument)
{
    // The employee is taken from the data, the lowest number that has a document, so the test does
    // not depend on a fixed one. The assertion stops it if the demo has no documents.
    const int numero = cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM DOCUMENTO"));
    ASSERT_GT(numero, 0);
    activa(numero);
    QStringList abiertos;
    // The routine is set through a temporary object, and the screen still finds it because
    // estado() refers to state that outlives that object. It captures a local list, so it is
    // emptied at the end of the test.
    RegistrosPersonales(*dm).estado().abreDocumento = [&abiertos](ClientDataSet &ds, const QString &blob,
                                                                  const QString &ext) {
        abiertos.append(ds.field(QStringLiteral("DO_NOMBRE")).asString() + u'|' + blob + u'|' +
                        ds.field(ext).asString());
        return QString();
    };
    EmpGridPagina documentos(*dm, pagina("EmpDocumento"));
    EXPECT_EQ(documentos.windowTitle(), QStringLiteral("Consulta de Documentos"));
    ASSERT_TRUE(documentos.doConnect());
    QAbstractItemModelTester tester(documentos.grid()->model());
    ASSERT_GT(documentos.grid()->model()->rowCount(), 0);
    QStringList titulos;
    for (int i = 0; i < 3; ++i) {
        // Goes from the position on screen to the model's column, so the titles are compared in
        // the order the user sees, even if the header shows the columns in another order than the
        // model.
        titulos.append(
            documentos.grid()
                ->model()
                ->headerData(documentos.grid()->horizontalHeader()->logicalIndex(i), Qt::Horizontal)
                .toString());
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo"), QStringLiteral("Nombre"),
                                    QStringLiteral("Tipo de Archivo")}));
    auto *ver = documentos.findChild<QAction *>(QStringLiteral("VerDocumento"));
    ASSERT_NE(ver, nullptr);
    EXPECT_TRUE(ver->isVisible());
    hijo<QPushButton>(documentos, "btnVerDocumento")->click();
    ver->trigger();
    // The button and the menu action must each open the document once, so two entries are
    // expected. Each has the form name, blob field, extension, separated by bars.
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos.front().endsWith(QStringLiteral("|DO_BLOB|") +
                                          dm->cdsDocumento().field(QStringLiteral("DO_EXT")).asString()));
    documentos.resize(640, 360);
    documentos.show();
    testing::capturaSiSePide(&documentos, QStringLiteral("EmpDocumento"));
    documentos.hide();
    activa(8);
    // Closed so that connecting again reads the documents of employee 8, who has none; the menu
    // action must then disappear.
    dm->cdsDocumento().close();
    ASSERT_TRUE(documentos.doConnect());
    EXPECT_FALSE(ver->isVisible());
    RegistrosPersonales(*dm).estado().abreDocumento = {};
}

} // namespace cardo
