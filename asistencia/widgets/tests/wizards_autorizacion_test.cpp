/*
 * Drives the attendance wizards from their first page to the stored rows: a test fills the pages,
 * clicks through, lets the process run, then reads the log and the tables. The fixture builds one
 * context that the wizards read, with pointers to its own lookup tables, launchers and session.
 * Its date gate notes each call in puertas and decides by bloqueada, while the text of a finished
 * process lands in resultados. Runs end later than the click that starts them, so esperaFin has to
 * come between a launch and any look at the log or the tables. The import tests add a file on disk
 * and scripted answers for the lists that open on the way, and the last test calls the line parser
 * directly.
 */
#include "appserver/asistencia/procesos_autorizacion.h"
#include "appserver/demo_company.h"
#include "asistencia/widgets/wizards_autorizacion.h"
#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The attendance wizards of authorizations, holidays and classifications on the demo company,
// against the stand-in server, as the demo's user with the processes' rights. Three weekly employees
// are the ones the wizards choose; the attendance date is the start of weekly period 3.
class WizardsAutorizacionTest : public WizNomSesionTest
{
protected:
    // The base SetUp comes first because server, sesion and the demo database are used from the
    // next line on. After that dm must exist before the launchers, and both before the context
    // takes their addresses.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        for (const int derecho : {65, 514, 515, 627, 637}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
        }
        // The mask 3 holds both bits of right 622: bit 1 for authorizing a pre-payroll and bit 2
        // for withdrawing it. The pre-payroll test later lowers it to 1 to see the withdrawal
        // refused.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 622, 3);
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Takes the place of a result window, so no run stops for a user. The error comes first,
        // then a line break, then the messages; a run without an error therefore leaves a text
        // that begins with the break. Tests search this text with contains and not by position.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &mensajes, bool) {
            resultados << info.error() + u'\n' + mensajes;
            return 0;
        });
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        // The launchers are built on *dm, so dm has to live longer than they do; TearDown releases
        // them in the opposite order.
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        contexto.proceso.procesos = dm.get();
        contexto.proceso.arrancadores = arrancadores.get();
        contexto.proceso.cliente = &sesion;
        tabla(horarios, "HO_CODIGO", "HO_DESCRIP", {{"VES", "Vespertino 15:00 a 23:00", 0}});
        // The third value goes to TB_TIPO, which the motive filters read. With "TB_TIPO = -1 OR
        // TB_TIPO = 2" the overtime combo offers HEX and GRAL but not CMED, and the filter for
        // kind 0 offers CMED and GRAL but not HEX.
        tabla(motivos, "TB_CODIGO", "TB_ELEMENT",
              {{"HEX", "Carga de trabajo extra", 2}, {"CMED", "Cita médica", 0}, {"GRAL", "Gerencia", -1}});
        // Codes 2 and 7 are the ones the pre-payroll test finds or writes in NO_SUP_OK, so its
        // list can show a name for each. Renaming one here changes the names expected there.
        tabla(usuarios, "US_CODIGO", "US_NOMBRE",
              {{"2", "Usuario de Demostración", 0}, {"7", "Supervisora de Turno", 0}});
        // The context keeps addresses of fixture members, not copies. A wizard built from it must
        // not outlive the fixture, and rows changed in these tables are seen through the same
        // pointers.
        contexto.horarios = &horarios;
        contexto.motivos = &motivos;
        contexto.usuarios = &usuarios;
        // Read from the active period and not fixed in the code, so the expected dates follow the
        // demo data. It must be set before dia() or fechaAsistencia is called, as both count from
        // it.
        inicio = sesion.getDatosPeriodoActivo().inicio.toQDate();
        contexto.fechaAsistencia = [this] { return DateTime::fromQDate(inicio); };
        // Notes the range before deciding, so a refused call is recorded too. An invalid bloqueada
        // lets any range pass; otherwise the answer is yes only when the locked day falls outside.
        // With day 0 locked, the range 0..0 is refused and the range 2..2 passes.
        contexto.puedeCambiarTarjetaDlg = [this](DateTime inicial, DateTime final) {
            puertas << QStringLiteral("%1..%2").arg(inicial.toQDate().toString(Qt::ISODate),
                                                    final.toQDate().toString(Qt::ISODate));
            return !bloqueada.isValid() || bloqueada < inicial.toQDate() || bloqueada > final.toQDate();
        };
        contexto.nombreUsuario = [] { return QString::fromUtf8("Usuario de Demostración"); };
        contexto.numNiveles = [] { return 3; };
        contexto.nombreNivel = [](int nivel) { return QStringLiteral("Nivel %1").arg(nivel); };

        // Takes the three lowest active codes of weekly employees. The ascending order matters:
        // the stored rows are read back sorted by CB_CODIGO, and the expected lists put
        // empleados.at(0) before empleados.at(1).
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_NOMINA = 1 AND "
                                                     "CB_ACTIVO = 'S' ORDER BY CB_CODIGO LIMIT 3"));
        while (q.next()) {
            empleados << q.value(0).toInt();
        }
        // A fatal failure in SetUp makes the test framework skip the test body, so no test reaches
        // empleados.at(2) with a shorter list.
        ASSERT_EQ(empleados.size(), 3);
        // Kinds from 5 up are the ones autorizaciones() reads. Clearing them here means that each
        // list it returns holds just what the test itself seeded or ran.
        sqlExec(demo(), QStringLiteral("DELETE FROM CHECADAS WHERE CH_TIPO >= 5"));
    }

    // Undoes SetUp backwards: the launchers go before the dm they were built on, and the base goes
    // last because its session and server were there before either of them.
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    // Fills a lookup table in memory. The three tables share one layout, TB_TIPO included,
    // although only the motives are filtered by it; the others pass 0. Codes are read as Latin-1
    // and must fit in 6 characters, while descriptions are read as UTF-8 because they carry
    // accents.
    static void tabla(VelaLookupDataSet &ds, const char *llave, const char *descripcion,
                      std::initializer_list<std::tuple<const char *, const char *, int>> filas)
    {
        ds.setLookupKeyField(QLatin1String(llave));
        ds.setLookupDescriptionField(QLatin1String(descripcion));
        ds.addFieldDef({QLatin1String(llave), FieldType::String, 6});
        ds.addFieldDef({QLatin1String(descripcion), FieldType::String, 30});
        ds.addFieldDef({QStringLiteral("TB_TIPO"), FieldType::Integer});
        ds.createDataSet();
        for (const auto &[codigo, texto, tipo] : filas) {
            ds.append();
            ds.field(QLatin1String(llave)).setAsString(QLatin1String(codigo));
            ds.field(QLatin1String(descripcion)).setAsString(QString::fromUtf8(texto));
            ds.field(QStringLiteral("TB_TIPO")).setAsInteger(tipo);
            ds.post();
        }
        // Folds the appended rows into the base data, so the table starts with no pending changes.
        ds.mergeChangeLog();
    }

    // Deleting first makes the call work whether or not the setting already has a row, and keeps a
    // repeated call from leaving two. The test of the server's own checks uses it twice on number
    // 171, first with S and then with N.
    void global(int numero, const QString &valor)
    {
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
        sqlExec(demo(),
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {numero, valor});
    }

    // Runs the event loop while it waits, which lets the process report its end. It returns false
    // after 60 seconds. Nothing pending is also the state before a launch, so a call made too
    // early returns true at once and proves nothing.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    // The authorizations stored: "employee date kind hours motive global user approved approver".
    QStringList autorizaciones()
    {
        QStringList filas;
        // SUBSTR keeps the ten characters of the ISO date, the same form that dia() gives. The
        // three sort keys fix the row order, which the tests compare as whole lists.
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, SUBSTR(AU_FECHA, 1, 10), CH_TIPO, CH_HOR_ORD, "
                                           "CH_RELOJ, CH_GLOBAL, US_CODIGO, CH_HOR_DES, US_COD_OK FROM "
                                           "CHECADAS WHERE CH_TIPO >= 5 ORDER BY CB_CODIGO, AU_FECHA, "
                                           "CH_TIPO"));
        while (q.next()) {
            QStringList valores;
            for (int c = 0; c < 9; ++c) {
                valores << q.value(c).toString();
            }
            // An empty column still takes its place between two blanks. An authorization of 1.25
            // hours without a motive reads "5 1.25  S 2 0 0" after the date, with two blanks where
            // the motive would be; the expected texts depend on that.
            filas << valores.join(u' ');
        }
        return filas;
    }

    // The summary rows of the execution page: "caption: value".
    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList filas;
        // Rows are numbered from 1 with no gaps, so the first number lacking a caption or a value
        // ends the list. The limit of 40 only bounds the loop.
        for (int i = 1; i < 40; ++i) {
            auto *etiqueta =
                w.grupoParametros()->findChild<QLabel *>(QStringLiteral("ResumenEtiqueta%1").arg(i));
            auto *valor = w.grupoParametros()->findChild<QWidget *>(QStringLiteral("ResumenValor%1").arg(i));
            if (etiqueta == nullptr || valor == nullptr) {
                break;
            }
            // The value is read through its "text" property because the widget's class is left
            // open. A widget without that property would add an empty text and not stop the loop.
            filas << etiqueta->text() + u' ' + valor->property("text").toString();
        }
        return filas;
    }

    // Moves the pages by index and not with the next button, so the checks for leaving a page are
    // not set off: puertas still holds a single entry in the first test after this call. It ends
    // on page 0, where the tests expect to go on.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    // Picks the first cuantos employees through the list option of the filter page, joined with
    // commas. The argument can be 3 at most, the size SetUp guarantees. Tests call it after the
    // parameters page has been left.
    void lista(BaseCxWizardFiltro &w, int cuantos)
    {
        QStringList numeros;
        for (int i = 0; i < cuantos; ++i) {
            numeros << QString::number(empleados.at(i));
        }
        w.rbLista()->setChecked(true);
        w.eLista()->setText(numeros.join(u','));
    }

    // Clicks next until the execution page shows, at most four times, so a page that refuses to
    // move ends in a failure and not in an endless loop. The ASSERT returns from this helper only;
    // the calling test goes on to its next line.
    static void alFinal(CxBaseWizard &w)
    {
        for (int i = 0; i < 4 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    }

    // The ISO text matches both the dates bound into the queries and the ten characters read back
    // from the tables.
    QString dia(int desplazamiento) const { return inicio.addDays(desplazamiento).toString(Qt::ISODate); }

    // Tests may change it, but before they build the wizard that should see the change. SetUp
    // leaves faltaMotivo, puedeCambiarTarjeta and tieneDerecho unassigned, and the tests that need
    // them set their own.
    ContextoWizardsAutorizacion contexto;
    VelaLookupDataSet horarios;
    VelaLookupDataSet motivos;
    VelaLookupDataSet usuarios;
    // Declared before arrancadores, so even without TearDown the members would be destroyed in the
    // order needed: launchers first, dm after.
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QStringList resultados;
    // One "first..last" text for each gate call, in call order. It is emptied only by a test that
    // wants to count again, so several wizards in one test add to the same list.
    QStringList puertas;
    // The single day the gate refuses. An invalid date, the starting state, locks nothing.
    QDate bloqueada;
    QList<int> empleados;
    QDate inicio;
};

// ---- The global authorization of hours ----

// Two days, two employees: the schedule changes, overtime and leave are registered, an existing
// overtime is added to once; the parameters and summary reach the log and the page, and the user
// and the global mark are the server's.
TEST_F(WizardsAutorizacionTest, theGlobalAuthorizationWritesEachCardOnceWithItsParametersInTheLog)
{
    // A stored overtime of 1.5 hours by user 9 on the first card of the first employee. Adding 2
    // must give 3.5, with the session's user in place of the 9; 5.5 would mean that the run had
    // added twice.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO CHECADAS (CB_CODIGO, AU_FECHA, CH_H_REAL, CH_TIPO, CH_RELOJ, CH_HOR_ORD, "
                       "US_CODIGO) VALUES (?, ?, '----', 7, 'HEX', 1.5, 9)"),
        {empleados.at(0), dia(0)});
    {
        WizAsistAutorizarHoras w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_asist_autorizar_horas"));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Autorización de Extras y Permisos Globales"));
        EXPECT_EQ(w.fechaInicial()->value().toQDate(), inicio);
        EXPECT_EQ(w.fechaFinal()->value().toQDate(), inicio);
        EXPECT_EQ(w.tipoDia()->currentText(), QString::fromUtf8("Hábil"));
        EXPECT_FALSE(w.horario()->isEnabled());
        EXPECT_FALSE(w.autorizacion(2).horas->isEnabled());
        // The index of an authorization is also the motive kind its combo accepts, next to the -1
        // that fits them all. The stored CH_TIPO is that index plus 5: index 2 is saved as 7 and
        // index 0 as 5, as the rows at the end show.
        EXPECT_EQ(w.autorizacion(2).motivo->filtro(), QStringLiteral("TB_TIPO = -1 OR TB_TIPO = 2"));
        EXPECT_EQ(w.autorizacion(0).motivo->filtro(), QStringLiteral("TB_TIPO = -1 OR TB_TIPO = 0"));
        w.fechaFinal()->setValue(DateTime::fromQDate(inicio.addDays(1)));
        w.lHorario()->setChecked(true);
        EXPECT_TRUE(w.horario()->isEnabled());
        w.horario()->setLlave(QStringLiteral("VES"));
        w.autorizacion(2).check->setChecked(true);
        EXPECT_TRUE(w.autorizacion(2).horas->isEnabled());
        w.autorizacion(2).horas->setValue(2);
        w.autorizacion(2).motivo->setLlave(QStringLiteral("HEX"));
        w.autorizacion(0).check->setChecked(true);
        w.autorizacion(0).horas->setValue(1.25);
        w.anterior(1)->setChecked(true);
        // No answer is queued, because no box should appear. One that does is kept in shown(), and
        // the ASSERT below prints its text.
        DialogScript cajas;
        w.siguiente()->click();
        ASSERT_TRUE(cajas.shown().empty()) << cajas.shown().at(0).mensaje.toStdString();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        // One entry for the two days: the gate gets the whole range in a single call and is not
        // asked day by day.
        EXPECT_EQ(puertas, QStringList{dia(0) + QStringLiteral("..") + dia(1)});
        lista(w, 2);
        alFinal(w);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_asist_autorizar_horas_resumen"));
        const QStringList filas = resumen(w);
        EXPECT_TRUE(filas.contains(QStringLiteral("Del: %1 al %2")
                                       .arg(fechaCorta(DateTime::fromQDate(inicio)),
                                            fechaCorta(DateTime::fromQDate(inicio.addDays(1))))))
            << filas.join(u'|').toStdString();
        EXPECT_TRUE(filas.contains(QStringLiteral("Cambiar horario: VES: Vespertino 15:00 a 23:00")));
        EXPECT_TRUE(filas.contains(QStringLiteral("Si existe aut.: Sumar")));
        // Only ticked options reach the summary. The day type has had a value since the page
        // opened, yet its box was never ticked, so its row must be absent.
        EXPECT_FALSE(filas.join(u'|').contains(QString::fromUtf8("Cambiar tipo de día")));
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    const QString log = ultimoLog();
    for (const char *parametro :
         {"FechaInicial=", "CambiarHorario=True", "Horario=VES", "AutorizarExtras=True", "Extras=2",
          "MotivoExtras=HEX", "AutorizarConGoce=True", "ConGoce=1.25", "ExisteAnterior=1",
          "CancelarHorarioTemporal=False", "AprobarAutorizaciones=False", "PuedeCambiarTarjeta=False"}) {
        EXPECT_TRUE(log.contains(QLatin1String(parametro))) << parametro << "\n" << log.toStdString();
    }
    // The employees were typed into the filter and not picked in a grid, so the run carries no
    // list of rows. The import test shows the other form, a list with its number of rows.
    EXPECT_TRUE(log.contains(QStringLiteral("Lista: ninguna")));
    // Two employees on two days make 4 cards, and the two kinds ticked on each card make the 8
    // authorizations checked next.
    EXPECT_TRUE(log.contains(QStringLiteral("tarjetas cambiadas 4")));
    EXPECT_TRUE(log.contains(QStringLiteral("autorizaciones registradas 8")));
    const QString a = QString::number(empleados.at(0));
    const QString b = QString::number(empleados.at(1));
    // Overtime added to the stored 1.5 once; the rest new; the user the session's, not 9.
    EXPECT_EQ(autorizaciones(), (QStringList{a + u' ' + dia(0) + QStringLiteral(" 5 1.25  S 2 0 0"),
                                             a + u' ' + dia(0) + QStringLiteral(" 7 3.5 HEX S 2 0 0"),
                                             a + u' ' + dia(1) + QStringLiteral(" 5 1.25  S 2 0 0"),
                                             a + u' ' + dia(1) + QStringLiteral(" 7 2 HEX S 2 0 0"),
                                             b + u' ' + dia(0) + QStringLiteral(" 5 1.25  S 2 0 0"),
                                             b + u' ' + dia(0) + QStringLiteral(" 7 2 HEX S 2 0 0"),
                                             b + u' ' + dia(1) + QStringLiteral(" 5 1.25  S 2 0 0"),
                                             b + u' ' + dia(1) + QStringLiteral(" 7 2 HEX S 2 0 0")}));
    // Counts the changed schedules where payroll attendance is stored, each marked as set by hand.
    // The 4 is again two employees by two days.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral(
                            "SELECT COUNT(*) FROM AUSENCIA_NOM WHERE HO_CODIGO = 'VES' AND AU_HOR_MAN = 'S' "
                            "AND AU_FECHA IN (?, ?) AND CB_CODIGO IN (?, ?)"),
                        {dia(0), dia(1), empleados.at(0), empleados.at(1)})
                  .toInt(),
              4);
}

// The checks of leaving the parameters, in their order, each with its text under the wizard's
// caption and the focus on its control; the first that fails decides.
TEST_F(WizardsAutorizacionTest, theGlobalAuthorizationRefusesWithItsTextAndFocus)
{
    // A case prepares a new wizard so that a single check fails, and names the text and the
    // control expected. foco is a function because the control exists only once the wizard of that
    // case has been built.
    struct Caso
    {
        const char *nombre;
        std::function<void(WizAsistAutorizarHoras &)> prepara;
        const char *mensaje;
        std::function<QWidget *(WizAsistAutorizarHoras &)> foco;
    };
    const Caso casos[] = {
        {"fechas al revés",
         [this](WizAsistAutorizarHoras &w) {
             // Only the first date moves, so day 1 stands against a final date still at day 0. The
             // option ticked next satisfies the check that at least one is chosen, which leaves
             // the dates as the only reason to refuse.
             w.fechaInicial()->setValue(DateTime::fromQDate(inicio.addDays(1)));
             w.lTemporales()->setChecked(true);
         },
         "Fecha Inicial Mayor A Fecha Final", [](WizAsistAutorizarHoras &w) { return w.fechaInicial(); }},
        {"horario vacío", [](WizAsistAutorizarHoras &w) { w.lHorario()->setChecked(true); },
         "El Horario no Puede Quedar Vacío",
         [](WizAsistAutorizarHoras &w) -> QWidget * { return w.horario()->editLlave(); }},
        {"extras en cero", [](WizAsistAutorizarHoras &w) { w.autorizacion(2).check->setChecked(true); },
         "El Número de Horas Extras Tiene que ser Mayor a Cero",
         [](WizAsistAutorizarHoras &w) -> QWidget * { return w.autorizacion(2).horas; }},
        {"permiso de entrada en cero",
         [](WizAsistAutorizarHoras &w) { w.autorizacion(5).check->setChecked(true); },
         "El Número de Permiso s/Goce Entrada Tiene que ser Mayor a Cero",
         [](WizAsistAutorizarHoras &w) -> QWidget * { return w.autorizacion(5).horas; }},
        {"extras sin motivo requerido",
         [](WizAsistAutorizarHoras &w) {
             // Hours above zero get past the check of the hours, so the refusal can come only from
             // the missing motive through faltaMotivo.
             w.autorizacion(2).check->setChecked(true);
             w.autorizacion(2).horas->setValue(2);
         },
         "Falta Especificar El Motivo de Autorización de Horas Extras",
         [](WizAsistAutorizarHoras &w) -> QWidget * { return w.autorizacion(2).motivo->editLlave(); }},
        {"ninguna opción", [](WizAsistAutorizarHoras &) {},
         "Se Tiene que Seleccionar por lo Menos UNA Opción de\nCambio, Autorización o Cancelación",
         [](WizAsistAutorizarHoras &w) -> QWidget * { return w.lHorario(); }},
    };
    // The overtime motive is required (the rule of the data module, as the shell gives it).
    contexto.faltaMotivo = [](int indice, double horas, const QString &motivo, QString &mensaje) {
        // Returning true blocks the page with the text put in mensaje. Only overtime is held to
        // it, and only when it has hours and no motive; with zero hours the wizard's own message
        // about the hours is the one expected.
        if (indice == 2 && horas != 0 && motivo.isEmpty()) {
            mensaje = QString::fromUtf8("Falta Especificar El Motivo de Autorización de Horas Extras");
            return true;
        }
        return false;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        WizAsistAutorizarHoras w(contexto);
        w.show();
        c.prepara(w);
        DialogScript cajas;
        // The answer is queued before the click because the box is modal: the click does not
        // return until something closes it.
        cajas.answer(mrOk);
        w.siguiente()->click();
        // Fatal on purpose, since the next lines read at(0) and there would be nothing to read if
        // no box had come up.
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.shown().at(0).titulo, w.windowTitle());
        // Asks the wizard for its own focused child. Unlike the application's focus widget, this
        // does not need the window to be the active one on the desktop.
        EXPECT_EQ(w.focusWidget(), c.foco(w));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_TRUE(puertas.isEmpty()) << "no gate before the page's own checks";
    }
    // Only the temporary schedules' cancel is a choice; with no conflict choice the summary says
    // "Reportar Error" and the run sends -1.
    WizAsistAutorizarHoras w(contexto);
    w.show();
    w.lTemporales()->setChecked(true);
    DialogScript cajas;
    w.siguiente()->click();
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    alFinal(w);
    EXPECT_TRUE(resumen(w).contains(QStringLiteral("Si existe aut.: Reportar Error")));
    EXPECT_EQ(w.parameterList().at(w.parameterList().indexOf(QStringLiteral("ExisteAnterior"))).value.toInt(),
              -1);
}

// The card gate of the range is asked once before leaving; a refusal keeps the page. The server
// asks the status lock of each card, with the right to change earlier cards only when the run
// asks for it: a card of a posted period is left as it was and named in the log.
TEST_F(WizardsAutorizacionTest, theCardGateIsAskedForTheRangeAndEachCardOnTheServer)
{
    // Locks the only day of the default range. The wizard has a valid option ticked, so its own
    // checks pass and the gate alone keeps the page.
    bloqueada = inicio;
    {
        WizAsistAutorizarHoras w(contexto);
        w.show();
        w.lTemporales()->setChecked(true);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(puertas, QStringList{dia(0) + QStringLiteral("..") + dia(0)});
    }
    // Opens the client's gate again. Without this the second wizard would never leave its first
    // page and the server's refusal would not be reached.
    bloqueada = QDate();
    // The status lock on, the weekly period 3 posted: the server refuses its cards whatever the
    // client's gate said for "every employee".
    global(187, QStringLiteral("S"));
    global(132, QStringLiteral("4"));
    periodo("PE_STATUS = 6");
    contexto.puedeCambiarTarjeta = [] { return true; };
    {
        WizAsistAutorizarHoras w(contexto);
        w.show();
        w.autorizacion(2).check->setChecked(true);
        w.autorizacion(2).horas->setValue(1);
        w.siguiente()->click();
        lista(w, 1);
        alFinal(w);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
    }
    EXPECT_TRUE(autorizaciones().isEmpty());
    const QString log = ultimoLog();
    // One employee on one date is one card, so a single refusal is counted. The run still ends
    // normally: the card is reported in the log and nothing is stored.
    EXPECT_TRUE(log.contains(QStringLiteral("tarjetas rechazadas 1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Empleado %1, %2: No se Puede Modificar Tarjetas")
                                 .arg(empleados.at(0))
                                 .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")))));
}

// The server never trusts the run: hours out of range, a motive of another kind, a required motive
// left out, and a forged approval without the right are refused or narrowed.
TEST_F(WizardsAutorizacionTest, theServerChecksTheRunsParametersItself)
{
    // Builds a complete, acceptable run without the wizard, so the values reach the server with no
    // page checking them first. cambia is applied last: the cases rely on a second add under the
    // same name replacing the first, as when Extras goes from 2 to 30.
    const auto corre = [this](std::function<void(VelaParams &)> cambia) -> QString {
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"),
                    QStringLiteral("@TABLA.CB_CODIGO = %1").arg(empleados.at(0)));
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addDate(QStringLiteral("FechaInicial"), DateTime::fromQDate(inicio));
        p.addDate(QStringLiteral("FechaFinal"), DateTime::fromQDate(inicio));
        p.addBoolean(QStringLiteral("AutorizarExtras"), true);
        p.addFloat(QStringLiteral("Extras"), 2);
        p.addString(QStringLiteral("MotivoExtras"), QStringLiteral("HEX"));
        // Value 2 replaces what is stored. The last run below shows it: 3 hours over the stored 2
        // leave 3, where adding would leave 5.
        p.addInteger(QStringLiteral("ExisteAnterior"), 2);
        p.addBoolean(QStringLiteral("AprobarAutorizaciones"), true);
        cambia(p);
        // Emptied before the launch, so the text returned belongs to this run only and an earlier
        // refusal cannot satisfy a later check.
        resultados.clear();
        arrancadores->arranca(QStringLiteral("AutorizarHoras"), p, false);
        if (!esperaFin()) {
            // A marker that contains none of the expected texts, so a run that never ends fails
            // its case.
            return QStringLiteral("<sin fin>");
        }
        return resultados.join(u'\n');
    };
    struct Caso
    {
        const char *nombre;
        std::function<void(VelaParams &)> cambia;
        const char *rechazo;
    };
    const Caso casos[] = {
        {"horas de más", [](VelaParams &p) { p.addFloat(QStringLiteral("Extras"), 30); },
         "Las horas a autorizar deben ser más de cero y a lo más 24"},
        {"motivo de otro tipo",
         [](VelaParams &p) { p.addString(QStringLiteral("MotivoExtras"), QStringLiteral("CMED")); },
         "El Motivo de Autorización es Inválido: CMED"},
        {"conflicto inválido", [](VelaParams &p) { p.addInteger(QStringLiteral("ExisteAnterior"), 7); },
         "La operación con la autorización existente no es válida: 7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Taken before the launch and compared afterwards: a refusal has to come before the
        // process is recorded, not merely before the cards are written.
        const int antes = procesos();
        const QString resultado = corre(c.cambia);
        EXPECT_TRUE(resultado.contains(QString::fromUtf8(c.rechazo))) << resultado.toStdString();
        EXPECT_EQ(procesos(), antes) << "nothing is recorded for a refused run";
        EXPECT_TRUE(autorizaciones().isEmpty());
    }
    // With S in this setting the motive becomes compulsory for the server, and the same run with
    // an empty one is refused. It goes back to N before the runs that are meant to store
    // something.
    global(171, QStringLiteral("S"));
    EXPECT_TRUE(corre([](VelaParams &p) {
                    p.addString(QStringLiteral("MotivoExtras"), QString());
                }).contains(QString::fromUtf8("Falta Especificar El Motivo de Autorización")));
    global(171, QStringLiteral("N"));
    // Asked to approve without the approval right: registered, not approved.
    corre([](VelaParams &) {});
    EXPECT_EQ(autorizaciones(),
              QStringList{QStringLiteral("%1 %2 7 2 HEX S 2 0 0").arg(empleados.at(0)).arg(dia(0))});
    // With the right, the same run approves what it replaces.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 265, 32);
    corre([](VelaParams &p) { p.addFloat(QStringLiteral("Extras"), 3); });
    EXPECT_EQ(autorizaciones(),
              QStringList{QStringLiteral("%1 %2 7 3 HEX S 2 3 2").arg(empleados.at(0)).arg(dia(0))});
}

// ---- The holiday exception wizards ----

// Each wizard's page, checks, gate dates, parameters in order and summary; the runs reach the log.
TEST_F(WizardsAutorizacionTest, eachHolidayWizardChecksItsDatesGatesThemAndLogsItsParameters)
{
    struct Caso
    {
        WizAsistFestivo::Tipo tipo;
        const char *nombre;
        const char *titulo;
        int segundaDias; // the second date's days after the first; -99 for none
        const char *rechazo;
        // In call order. The exchange asks for two separate days, the new date before the
        // original; the cancel asks once for its whole range; the registration asks for its single
        // day.
        QStringList puertasEsperadas;
        // Names and values joined as the log writes them. It is searched as one piece, so a
        // parameter out of order fails just like a wrong value. %1 stands for day 0 and %2 for day
        // 3.
        const char *parametros;
        QStringList resumenEsperado;
    };
    const QString d0 = dia(0);
    const QString d3 = dia(3);
    const QString c0 = dateToStr(DateTime::fromQDate(inicio));
    const QString c3 = dateToStr(DateTime::fromQDate(inicio.addDays(3)));
    const Caso casos[] = {
        {WizAsistFestivo::Tipo::Intercambio,
         "intercambio",
         "Intercambio de festivos",
         3,
         "Las fechas original y nueva deben ser diferentes",
         {d3 + QStringLiteral("..") + d3, d0 + QStringLiteral("..") + d0},
         "FechaOriginal=%1|FechaNueva=%2|PuedeCambiarTarjeta=False|FestivoTrabajado=False",
         {QStringLiteral("Fecha Original: ") + c0, QStringLiteral("Fecha Nueva: ") + c3,
          QStringLiteral("Horario de Festivo trabajado: N")}},
        {WizAsistFestivo::Tipo::Cancelar,
         "cancelación",
         "Cancelación de Excepciones de Festivos",
         3,
         "La fecha final debe ser mayor o igual a la fecha inicial",
         {d0 + QStringLiteral("..") + d3},
         "FechaInicial=%1|FechaFinal=%2|PuedeCambiarTarjetas=False|FestivoTrabajado=False",
         {QStringLiteral("Fecha inicial: ") + c0, QStringLiteral("Fecha final: ") + c3,
          QStringLiteral("Horario de Festivo trabajado: N")}},
        {WizAsistFestivo::Tipo::Registrar,
         "registro",
         "Registro Excepciones de Festivos",
         -99,
         nullptr,
         {d0 + QStringLiteral("..") + d0},
         "Fecha=%1|PuedeCambiarTarjeta=False|FestivoTrabajado=False",
         {QStringLiteral("Fecha de Tarjeta: ") + c0, QStringLiteral("Horario de Festivo trabajado: N")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The list belongs to the fixture and would still hold the calls of the previous case.
        puertas.clear();
        WizAsistFestivo w(c.tipo, contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_asist_festivo_%1").arg(int(c.tipo)));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w.primeraFecha()->value().toQDate(), inicio);
        EXPECT_TRUE(w.festivoTrabajado()->isChecked());
        // Only the registration works on one date, and its second date control is null. The lines
        // below test for that before they use it.
        EXPECT_EQ(w.segundaFecha() == nullptr, c.segundaDias == -99);
        if (c.rechazo != nullptr) {
            // Equal dates for the exchange, a reversed range for the cancel.
            if (c.tipo == WizAsistFestivo::Tipo::Cancelar) {
                // The two dates start out equal, which is already wrong for an exchange. For a
                // cancel equal dates are valid, so the first one is moved to day 1 to turn the
                // range round.
                w.primeraFecha()->setValue(DateTime::fromQDate(inicio.addDays(1)));
            }
            DialogScript cajas;
            cajas.answer(mrOk);
            w.siguiente()->click();
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.rechazo));
            EXPECT_EQ(w.focusWidget(), w.segundaFecha());
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            // The wizard's own date check comes before the gate, so a refused pair of dates leaves
            // no call behind.
            EXPECT_TRUE(puertas.isEmpty());
            w.primeraFecha()->setValue(DateTime::fromQDate(inicio));
        }
        if (w.segundaFecha() != nullptr) {
            w.segundaFecha()->setValue(DateTime::fromQDate(inicio.addDays(c.segundaDias)));
        }
        // The box starts ticked. Clearing it makes the log and the summary show a value chosen on
        // the page and not the default.
        w.festivoTrabajado()->setChecked(false);
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
        EXPECT_EQ(puertas, c.puertasEsperadas);
        lista(w, 2);
        alFinal(w);
        EXPECT_EQ(resumen(w), c.resumenEsperado);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        // Uses replace and not arg because the registration has no %2: replace simply finds
        // nothing, where arg would warn about a missing marker. The dates take the text form of
        // OleVariant, the one expected in the log.
        const QString esperado =
            QString::fromLatin1(c.parametros)
                .replace(QStringLiteral("%1"), OleVariant(DateTime::fromQDate(inicio)).toString())
                .replace(QStringLiteral("%2"), OleVariant(DateTime::fromQDate(inicio.addDays(3))).toString());
        EXPECT_TRUE(ultimoLog().contains(esperado)) << esperado.toStdString() << "\n"
                                                    << ultimoLog().toStdString();
    }
}

// The exchange changes the cards of both dates: a locked original date is refused too, whatever
// the new date allows; a one-day cancel range is accepted.
TEST_F(WizardsAutorizacionTest, theExchangeGatesTheOriginalDateAndACancelOfOneDayPasses)
{
    // Only the original date is locked. The gate first allows day 2 and then refuses day 0, so
    // both calls are recorded and the page still does not move.
    bloqueada = inicio;
    {
        WizAsistFestivo w(WizAsistFestivo::Tipo::Intercambio, contexto);
        w.show();
        w.segundaFecha()->setValue(DateTime::fromQDate(inicio.addDays(2)));
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(puertas, (QStringList{dia(2) + QStringLiteral("..") + dia(2),
                                        dia(0) + QStringLiteral("..") + dia(0)}));
    }
    bloqueada = QDate();
    WizAsistFestivo w(WizAsistFestivo::Tipo::Cancelar, contexto);
    w.show();
    DialogScript cajas;
    w.siguiente()->click();
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
}

// ---- The pre-payroll authorization ----

// The buttons follow the two bits of the right; the action sent and shown follows the button; the
// list shows the totals and who authorized (the logged user for those not yet authorized); the
// server stamps its own user and refuses an action whose bit the user lacks.
TEST_F(WizardsAutorizacionTest, thePrePayrollAuthorizationFollowsTheRightsAndStampsTheUser)
{
    // The demo's first weekly period has a few pre-payrolls signed and the rest not.
    EXPECT_GT(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_SUP_OK = 1")).toInt(),
              0);
    EXPECT_GT(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_SUP_OK = 0")).toInt(),
              0);
    // Resets the hours and the signature on the rows of that period type and number, without
    // looking at the year, so that what the list shows does not depend on the demo data.
    sqlExec(demo(), QStringLiteral(
                        "UPDATE NOMINA SET NO_HORAS = 48, NO_DOBLES = 3, NO_SUP_OK = 0 WHERE PE_TIPO = 1 AND "
                        "PE_NUMERO = 3"));
    const int year = sesion.getDatosPeriodoActivo().year;
    // Makes sure that the three employees have a row in the period. The count comes first, so a
    // row that the update above already covered is not inserted twice.
    for (const int e : empleados) {
        if (sqlScalar(demo(),
                      QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                     "PE_NUMERO = 3 AND CB_CODIGO = ?"),
                      {year, e})
                .toInt() == 0) {
            sqlExec(demo(),
                    QStringLiteral("INSERT INTO NOMINA (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, NO_HORAS, "
                                   "NO_DOBLES) VALUES (?, 1, 3, ?, 48, 3)"),
                    {year, e});
        }
    }
    // Comes after the reset, which would otherwise wipe it. The second employee is now signed by
    // user 7, so the list must name that user there and the logged one in the other two rows.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET NO_SUP_OK = 7 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 3 "
                       "AND CB_CODIGO = ?"),
        {year, empleados.at(1)});
    // bit1 and bit2 are what the right grants; the rest is what the page should show. With only
    // bit 2 the wizard has to start on action 1. With neither bit both buttons are disabled and
    // the action stays at 0.
    struct Caso
    {
        const char *nombre;
        bool bit1;
        bool bit2;
        bool autorizarHabilitado;
        bool desautorizarHabilitado;
        int accion;
    };
    const Caso casos[] = {
        {"ambos", true, true, true, true, 0},
        {"sólo desautorizar", false, true, false, true, 1},
        {"sólo autorizar", true, false, true, false, 0},
        {"ninguno", false, false, false, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A copy, so the rights of one case touch neither the shared context nor the next case. It
        // is declared before the wizard and therefore outlives it.
        ContextoWizardsAutorizacion propio = contexto;
        propio.tieneDerecho = [c](int derecho, int bit) {
            return derecho == 622 && ((bit == 1 && c.bit1) || (bit == 2 && c.bit2));
        };
        WizAsistAutorizacionPrenomina w(propio);
        EXPECT_EQ(w.chkAutorizar()->isEnabled(), c.autorizarHabilitado);
        EXPECT_EQ(w.chkDesautorizar()->isEnabled(), c.desautorizarHabilitado);
        EXPECT_EQ(w.autorizacion(), c.accion);
        EXPECT_EQ(w.chkDesautorizar()->isChecked(), c.accion == 1);
    }
    contexto.tieneDerecho = [](int, int) { return true; };
    WizAsistAutorizacionPrenomina w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_asist_autorizacion_prenomina"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Autorización Prenómina"));
    // The two choices exclude each other. Going to withdraw and back again checks that the action
    // sent is the last one chosen: the log must say Autorizacion=0.
    w.chkDesautorizar()->setChecked(true);
    w.chkAutorizar()->setChecked(true);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    lista(w, 3);
    QStringList columnas;
    QStringList quien;
    QStringList horas;
    {
        ModalScript script;
        // Queued before the button that opens the list, because the modal dialog holds up the
        // click until the script closes it. The static_cast makes no check, so this answer must be
        // the one that meets the selection grid.
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            QHeaderView *cabecera = grid.grid()->horizontalHeader();
            QAbstractItemModel *m = grid.grid()->model();
            // Walks the columns as the user sees them: logicalIndex turns a position on screen
            // into a column of the model, and hidden columns are left out. Comparing in model
            // order would miss a column moved in the header.
            for (int v = 0; v < cabecera->count(); ++v) {
                const int col = cabecera->logicalIndex(v);
                if (!grid.grid()->isColumnHidden(col)) {
                    columnas << m->headerData(col, Qt::Horizontal).toString();
                }
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QString titulo = m->headerData(col, Qt::Horizontal).toString();
                    if (titulo == QStringLiteral("Autorizará") ||
                        titulo == QStringLiteral("Autorizado por")) {
                        quien << m->index(r, col).data().toString();
                    }
                    if (titulo == QStringLiteral("Ordinarias")) {
                        horas << m->index(r, col).data().toString();
                    }
                }
            }
            testing::capturaSiSePide(&grid, QStringLiteral("wiz_asist_autorizacion_prenomina_grid"));
            // Leaves the list without choosing rows in it, so the run still covers the three
            // employees typed into the filter page.
            grid.cancelar()->click();
        });
        // An unexpected box is answered, so the test does not hang, and the loop below then
        // reports its text as a failure.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.seleccionar()->click();
        for (const auto &caja : cajas.shown()) {
            ADD_FAILURE() << caja.mensaje.toStdString();
        }
    }
    EXPECT_EQ(columnas.mid(0, 3), (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"),
                                               QStringLiteral("Ordinarias")}));
    EXPECT_EQ(columnas.size(), 11);
    // Those not yet authorized show who will authorize them: the logged user.
    EXPECT_EQ(quien, (QStringList{QString::fromUtf8("Usuario de Demostración"),
                                  QString::fromUtf8("Supervisora de Turno"),
                                  QString::fromUtf8("Usuario de Demostración")}));
    EXPECT_EQ(horas,
              (QStringList{QStringLiteral("48.00"), QStringLiteral("48.00"), QStringLiteral("48.00")}));
    alFinal(w);
    EXPECT_TRUE(resumen(w).contains(QString::fromUtf8("Acción: Autorización")));
    EXPECT_EQ(w.advertencia()->text(),
              QString::fromUtf8(
                  "Se realizará la Autorización de la prenómina activa para los empleados seleccionados."));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Autorizacion=0"))) << ultimoLog().toStdString();
    // The three include the employee signed earlier by user 7. Authorizing again replaces that
    // signature, which is why the query below expects user 2 in all three rows.
    EXPECT_TRUE(ultimoLog().contains(QString::fromUtf8("Prenóminas autorizadas: 3")));
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                       "PE_NUMERO = 3 AND NO_SUP_OK = 2 AND CB_CODIGO IN (?, ?, ?)"),
                        {year, empleados.at(0), empleados.at(1), empleados.at(2)})
                  .toInt(),
              3);

    // A forged withdrawal without bit 2 is refused by the server, which keeps the stamps.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 622, 1);
    // Filled in by hand because the request asks for action 1 after the right was lowered to bit 1
    // alone. The empty range and filters name no particular employees, and the refusal has to come
    // from the server.
    VelaParams p;
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addInteger(QStringLiteral("Anio"), year);
    p.addInteger(QStringLiteral("Tipo"), 1);
    p.addInteger(QStringLiteral("Periodo"), 3);
    p.addInteger(QStringLiteral("Autorizacion"), 1);
    resultados.clear();
    arrancadores->arranca(QStringLiteral("AutorizacionPreNomina"), p, false);
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(resultados.join(u'\n').contains(QStringLiteral("No tiene derecho a desautorizar prenóminas")))
        << resultados.join(u'\n').toStdString();
    // At least three and not exactly three: the count covers the whole table, and other periods
    // may also carry signatures of user 2.
    EXPECT_GE(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_SUP_OK = 2")).toInt(),
              3);
}

// ---- The import of temporary classifications ----

class ImportacionClasificacionesTest : public WizardsAutorizacionTest
{
protected:
    void SetUp() override
    {
        WizardsAutorizacionTest::SetUp();
        sqlExec(demo(), QStringLiteral("DELETE FROM CLASITMP"));
        // Any existing code will do, and MIN gives the same one on each run. It must not be empty,
        // hence the ASSERTs: an empty code in a line means the employee's own value, and the tests
        // would then check something else.
        puesto = sqlScalar(demo(), QStringLiteral("SELECT MIN(PU_CODIGO) FROM PUESTO")).toString();
        turno = sqlScalar(demo(), QStringLiteral("SELECT MIN(TU_CODIGO) FROM TURNO")).toString();
        ASSERT_FALSE(puesto.isEmpty());
        ASSERT_FALSE(turno.isEmpty());
        // Only the path is set here. The file does not exist until escribe() creates it.
        archivo = carpeta.filePath(QStringLiteral("CLASIFICACIONES.DAT"));
    }

    // Replaces the whole file, with CRLF between lines and none after the last. An empty list
    // leaves a file of zero bytes. The file is closed when f goes out of scope, before the wizard
    // opens it.
    void escribe(const QStringList &lineas)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lineas.join(QStringLiteral("\r\n")).toUtf8());
    }

    // "employee date position shift user" of each stored classification.
    QStringList clasificaciones()
    {
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, SUBSTR(AU_FECHA, 1, 10), CB_PUESTO, CB_TURNO, "
                                           "US_CODIGO FROM CLASITMP ORDER BY CB_CODIGO, AU_FECHA"));
        while (q.next()) {
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString());
        }
        return filas;
    }

    // A delimited line: number, date dd/mm/yyyy, position, classification, shift.
    QString linea(int empleado, int dias, const QString &puestoLinea, const QString &turnoLinea) const
    {
        // The fourth field, the classification, is left empty on purpose, which gives the two
        // commas in a row. For day 0 the line is the employee's number, the date, the position,
        // nothing, and the shift.
        return QStringLiteral("%1,%2,%3,,%4")
            .arg(empleado)
            .arg(inicio.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")), puestoLinea, turnoLinea);
    }

    QString puesto;
    QString turno;
    QString archivo;
};

// A good file: no error list, the list to import with the employees' names, the run writes each
// classification with the session's user, the employee's own values where the file leaves a code
// empty; the parameters and summary reach the log and the page.
TEST_F(ImportacionClasificacionesTest, aGoodFileIsListedAndImported)
{
    // The second line leaves the position empty, so the stored row must take it from the
    // employee's own record.
    escribe({linea(empleados.at(0), 0, puesto, turno), linea(empleados.at(1), 1, QString(), turno)});
    WizAsistImportacionClasificaciones w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_asist_importacion_clasificaciones"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Importación de Clasificaciones Temporales"));
    EXPECT_TRUE(w.archivo()->text().endsWith(QStringLiteral("CLASIFICACIONES.DAT")));
    EXPECT_EQ(w.formato()->currentText(), QStringLiteral("ASCII Longitud Fija (SDF)"));
    EXPECT_EQ(w.formatoFecha()->currentText(), QStringLiteral("dd/mm/yyyy"));
    w.archivo()->setText(archivo);
    // The file is delimited, while the page opens on the fixed-width format. Value 1 is the
    // delimited one, as the summary and the "Formato=1" of the log confirm.
    w.formato()->setValor(1);
    w.observaciones()->setText(QStringLiteral("Cambio de temporada"));
    QStringList titulos;
    QStringList nombres;
    {
        ModalScript script;
        // A single answer is queued, for the list to import. Were the error list to open first, it
        // would take this answer and the title compared below would give it away.
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            titulos << grid.windowTitle();
            QHeaderView *cabecera = grid.grid()->horizontalHeader();
            for (int v = 0; v < cabecera->count(); ++v) {
                const int col = cabecera->logicalIndex(v);
                if (!grid.grid()->isColumnHidden(col)) {
                    nombres << grid.grid()->model()->headerData(col, Qt::Horizontal).toString();
                }
            }
            testing::capturaSiSePide(&grid, QStringLiteral("wiz_asist_importacion_clasificaciones_lista"));
            grid.ok()->click();
        });
        DialogScript cajas;
        w.siguiente()->click();
        for (const auto &caja : cajas.shown()) {
            ADD_FAILURE() << caja.mensaje.toStdString();
        }
    }
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Clasificaciones a Importar")});
    // The last three columns come from the context: numNiveles gives 3 and nombreNivel gives their
    // titles. The other columns do not depend on it.
    EXPECT_EQ(
        nombres,
        (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"), QStringLiteral("Fecha"),
                     QStringLiteral("Puesto"), QString::fromUtf8("Clasificación"), QStringLiteral("Turno"),
                     QStringLiteral("Nivel 1"), QStringLiteral("Nivel 2"), QStringLiteral("Nivel 3")}));
    // A single click went from the parameters to the execution page, with the list accepted in
    // between. This wizard stops on no filter page.
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.archivoVerificado(), archivo);
    EXPECT_EQ(resumen(w), (QStringList{QStringLiteral("Archivo: ") + archivo,
                                       QStringLiteral("Formato ASCII: ASCII Delimitado"),
                                       QStringLiteral("Formato fechas: dd/mm/yyyy"),
                                       QStringLiteral("Observaciones: Cambio de temporada")}));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    const QString log = ultimoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Formato=1|FormatoImpFecha=1|Archivo=") + archivo))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Lista: Lista (2 renglones")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Clasificaciones temporales importadas: 2 (Cambio de temporada)")))
        << log.toStdString() << resultados.join(u'|').toStdString();
    // The expected position is read from the employee, since the file left it empty. It is trimmed
    // because a stored code may be padded with blanks.
    const QString propio =
        sqlScalar(demo(), QStringLiteral("SELECT CB_PUESTO FROM EMPLEADO WHERE CB_CODIGO = ?"),
                  {empleados.at(1)})
            .toString()
            .trimmed();
    EXPECT_EQ(clasificaciones(),
              (QStringList{QStringLiteral("%1 %2 %3 %4 2").arg(empleados.at(0)).arg(dia(0), puesto, turno),
                           QStringLiteral("%1 %2 %3 %4 2").arg(empleados.at(1)).arg(dia(1), propio, turno)}));
}

// The lines in error come first, only they, with the server's reasons; accepting goes on to the
// list without them, cancelling stays on the page with the file not verified (the next move
// verifies it again without asking). Once verified, the same file asks before verifying again.
TEST_F(ImportacionClasificacionesTest, theErrorsComeFirstAndACancelKeepsTheFileUnverified)
{
    escribe({linea(empleados.at(0), 0, puesto, turno), linea(999999, 0, puesto, turno),
             linea(empleados.at(1), 0, QStringLiteral("NOPUES"), turno), QStringLiteral("   "),
             QStringLiteral("%1,31/02/2026,%2").arg(empleados.at(2)).arg(puesto)});
    WizAsistImportacionClasificaciones w(contexto);
    w.show();
    w.archivo()->setText(archivo);
    w.formato()->setValor(1);
    QStringList errores;
    QStringList ventanas;
    int anchoErrores = 0;
    const auto leeErrores = [&](QDialog &form) {
        auto &lista = static_cast<BaseGridShow &>(form);
        ventanas << lista.windowTitle();
        anchoErrores = lista.width();
        QAbstractItemModel *m = lista.grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                // Keeps only the line number and the reason, and only where they are visible, so
                // the comparison does not depend on the other columns.
                if (!lista.grid()->isColumnHidden(c) &&
                    (titulo == QString::fromUtf8("Renglón") ||
                     titulo == QString::fromUtf8("Descripción de Errores"))) {
                    celdas << m->index(r, c).data().toString();
                }
            }
            errores << celdas.join(u' ');
        }
    };
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            leeErrores(form);
            testing::capturaSiSePide(&form, QStringLiteral("wiz_asist_importacion_clasificaciones_errores"));
            // Closing the error list this way counts as cancelling: the wizard stays on its page,
            // the file is not marked as verified and the data set is left closed.
            form.reject();
        });
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
    }
    EXPECT_EQ(ventanas, QStringList{QStringLiteral("Lista de Errores Detectados")});
    // At least the width of three levels; wider so that the reasons show whole.
    EXPECT_GE(anchoErrores, 3 * 75 + 500);
    EXPECT_EQ(errores, (QStringList{QStringLiteral("2 No existe el empleado #999999"),
                                    QString::fromUtf8("3 No existe el puesto \"NOPUES\""),
                                    QString::fromUtf8("4 Renglón vacío"),
                                    QString::fromUtf8("5 La fecha no es válida: \"31/02/2026\"")}));
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_TRUE(w.archivoVerificado().isEmpty());
    EXPECT_FALSE(dm->cdsDataSet().isActive());

    // Again: no question, the errors again, accepted; the list holds only the good line.
    int renglonesLista = -1;
    {
        // The answers are used in the order queued: the first accepts the errors, the second takes
        // the list to import. Swapping them would cast the error list to the wrong grid.
        ModalScript script;
        script.answer([&](QDialog &form) { form.accept(); });
        script.answer([&](QDialog &form) {
            renglonesLista = static_cast<BasicoGridSelect &>(form).grid()->model()->rowCount();
            static_cast<BasicoGridSelect &>(form).ok()->click();
        });
        DialogScript cajas;
        w.siguiente()->click();
        EXPECT_TRUE(cajas.shown().empty());
    }
    // Five lines less the four in error leave one.
    EXPECT_EQ(renglonesLista, 1);
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.archivoVerificado(), archivo);

    // Back and forward with the same file: asked; No moves on without calling the server.
    w.anterior()->click();
    // Taken before the question is answered. The same count afterwards, together with no dialog
    // scripted for a list, shows that No keeps the lines already verified.
    const int lineasAntes = dm->cdsDataSet().recordCount();
    {
        DialogScript cajas;
        cajas.answer(mrNo);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QString::fromUtf8("El Archivo %1 Ya Fué Verificado !\nVolver a Verificar ?").arg(archivo));
    }
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(dm->cdsDataSet().recordCount(), lineasAntes);
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(clasificaciones(),
              QStringList{QStringLiteral("%1 %2 %3 %4 2").arg(empleados.at(0)).arg(dia(0), puesto, turno)});
}

// The file's problems stop on the page with their text: no name, a missing file, a file that
// cannot be read, and a file whose every line is in error (nothing left to import).
TEST_F(ImportacionClasificacionesTest, fileProblemsAndAnEmptyListStopOnThePage)
{
    // prepara may write the file before it returns the name. mensaje may hold %1 for that name,
    // which is filled in when the texts are compared.
    struct Caso
    {
        const char *nombre;
        std::function<QString()> prepara; // the file name to type
        int aceptaErrores;                // error lists to accept
        const char *mensaje;
    };
    const QString largo = QString(5000, u'9');
    const Caso casos[] = {
        {"sin archivo", [] { return QStringLiteral("   "); }, 0, "Debe Especificarse un Archivo a Importar"},
        {"no existe", [this] { return carpeta.filePath(QStringLiteral("NOHAY.DAT")); }, 0,
         "El Archivo %1 No Existe"},
        {"ilegible",
         [this, largo] {
             // A single line of 5000 characters goes over the limit of 4096, so the file is
             // refused as a whole before it is sent.
             escribe({largo});
             return archivo;
         },
         0,
         "El renglón 1 del archivo tiene 5000 caracteres; un renglón no puede tener más de 4096. No se "
         "envió el archivo."},
        {"todas con error",
         [this] {
             // Both employees are unknown, so the error list opens once and is accepted, and only
             // then is the list to import found empty. The empty file below ends in the same
             // message with no error list at all.
             escribe({linea(999998, 0, puesto, turno), linea(999999, 0, puesto, turno)});
             return archivo;
         },
         1, "La Lista A Verificar Está Vacía"},
        {"archivo vacío",
         [this] {
             escribe({});
             return archivo;
         },
         0, "La Lista A Verificar Está Vacía"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        WizAsistImportacionClasificaciones w(contexto);
        w.show();
        const QString nombre = c.prepara();
        w.archivo()->setText(nombre);
        w.formato()->setValor(1);
        ModalScript script;
        for (int i = 0; i < c.aceptaErrores; ++i) {
            script.answer([](QDialog &form) { form.accept(); });
        }
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        const QString esperado = QString::fromUtf8(c.mensaje);
        // Trimmed because the wizard is expected to drop blanks around the name: three blanks
        // count as no file. Messages without %1 are compared as they stand.
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  esperado.contains(QLatin1String("%1")) ? esperado.arg(nombre.trimmed()) : esperado);
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_TRUE(w.archivoVerificado().isEmpty());
        // An answer left over would mean that an expected error list never opened, even if the
        // final message were the right one.
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    EXPECT_TRUE(clasificaciones().isEmpty());
}

// The parse of the fixed-width layout reads the same fields at their columns.
TEST_F(ImportacionClasificacionesTest, theFixedWidthLayoutReadsTheSameFields)
{
    // Negative widths pad on the right, which gives columns of 9, 10, 6, 6 and 6 characters. The
    // number starts at 0, the date at 9, the position at 19, the empty classification at 25 and
    // the shift at 31, 37 characters in all.
    const QString fija = QStringLiteral("%1%2%3%4%5")
                             .arg(QString::number(empleados.at(0)), -9)
                             .arg(inicio.toString(QStringLiteral("yyyyMMdd")), -10)
                             .arg(puesto, -6)
                             .arg(QString(), -6)
                             .arg(turno, -6);
    ClientDataSet lineas;
    // One text column holding a whole line of the file, as wide as the 4096 characters the import
    // allows for a line.
    lineas.addFieldDef({QStringLiteral("RENGLON"), FieldType::String, 4096});
    lineas.createDataSet();
    lineas.append();
    lineas.field(QStringLiteral("RENGLON")).setAsString(fija);
    lineas.post();
    lineas.mergeChangeLog();
    // Starts at -1, so the 0 expected below can only have been written by analiza.
    int errores = -1;
    ClientDataSet analisis;
    // Called directly, with no wizard, process or dialog in between. The result is a data set with
    // one row per line read, its fields already split and a NUM_ERROR that is 0 when the line has
    // no errors.
    analisis.setData(ProcesosAutorizacion::analiza(demo(), lineas.data(), 0, 11, errores));
    EXPECT_EQ(errores, 0);
    ASSERT_EQ(analisis.recordCount(), 1);
    EXPECT_EQ(analisis.field(QStringLiteral("CB_CODIGO")).asInteger(), empleados.at(0));
    EXPECT_EQ(analisis.field(QStringLiteral("AU_FECHA")).asDateTime().toQDate(), inicio);
    EXPECT_EQ(analisis.field(QStringLiteral("CB_PUESTO")).asString(), puesto);
    EXPECT_EQ(analisis.field(QStringLiteral("CB_TURNO")).asString(), turno);
    EXPECT_EQ(analisis.field(QStringLiteral("NUM_ERROR")).asInteger(), 0);
}

} // namespace cardo
