/*
 * Drives the purge, closing and export wizards page by page and checks the messages they raise,
 * the parameters they collect, the summary they show and, for two purges, the rows left in the
 * database. A shared fixture gives the wizards a context of fixed dates and stub callbacks, plus
 * real process launchers whose finished runs are collected in a list. A test usually fills a page,
 * advances while supplying dialog answers, compares the parameters with literals, then applies and
 * waits for the run's status. Expected defaults derive from the fixture's session date, 31 March
 * 2026, so changing that date changes the literals in several tests.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/tests/pasos_wizard_prueba.h"
#include "sistema/widgets/wiz_sist_borrar.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace cardo {

// The system's purge wizards against the stand-in server, as the demo's administrator in the
// demo company; the runs go through the process module's threads.
class WizSistBorrarTest : public DmSistemaAdministradorTest
{
protected:
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        APIClienteConsultas::getSingleton().getProcessList(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1),
                                                           5, 0, 0, DateTime(), DateTime());
        // The context is handed over as a function, and the company, user number and station name
        // it yields are built anew at each call.
        procesos = std::make_unique<DmProcesos>([] {
            return ContextoProceso::de(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1), 1,
                                       QStringLiteral("PC"));
        });
        // Finished runs are gathered here instead of being shown. aplica() depends on this
        // callback, because the growth of terminados is how it learns that a run has ended.
        procesos->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            terminados.push_back(info);
            return 0;
        });
        // The launchers are built on a reference to procesos, so procesos must exist first and
        // outlive them. The context receives a plain pointer and owns nothing.
        arrancadores = std::make_unique<ArrancadoresProcesos>(*procesos);
        contexto.arrancadores = arrancadores.get();
        // This date is the base of the defaults checked below: 2025-12-31 for the log purge,
        // 2024-12-31 for the dismissals and 2026-03-31 for the tools. It is also the latest date
        // the log purge accepts.
        contexto.fechaDefault = [] { return DateTime::fromQDate(QDate(2026, 3, 31)); };
        contexto.yearPeriodo = [] { return 2026; };
        contexto.tipoPeriodo = [] { return 1; };
        // Stands in for the stamped payroll check. It writes down the question, for instance
        // "2025/1/2-4" for type 1, and reads timbradas at call time, so a test may change the
        // answer after the wizard has been built.
        contexto.validaPeriodoNomina = [this](int year, int tipo, int inicial, int final) {
            preguntas << QStringLiteral("%1/%2/%3-%4").arg(year).arg(tipo).arg(inicial).arg(final);
            return timbradas;
        };
        // The added 10 makes a classification differ from its type, so a parameter carrying the
        // bare type would be noticed.
        contexto.clasificacion = [](int tipo) { return tipo + 10; };
    }

    // Releases in reverse order of construction: the launchers refer to procesos, and both go
    // before the base fixture closes what it set up. After this, contexto.arrancadores dangles, so
    // no wizard may be used past the end of the test body.
    void TearDown() override
    {
        arrancadores.reset();
        procesos.reset();
        DmSistemaAdministradorTest::TearDown();
    }

    static QString pagina(CxBaseWizard &w) { return paginaWizard(w); }
    // Presses next and returns the texts of the dialogs raised on the way, answering them with
    // respuestas in order. An empty list therefore means that the page was left, or refused,
    // without a message, which is why the tests check pagina() as well.
    static QStringList siguiente(CxBaseWizard &w, std::initializer_list<ModalResult> respuestas = {})
    {
        return siguienteWizard(w, respuestas);
    }

    // Flattens the parameters to "name=value" in their stored order, so a comparison with a
    // literal list also fixes the order and the count. Booleans come out as True and False.
    static QStringList enviados(const VelaParams &p)
    {
        QStringList lista;
        for (int i = 0; i < p.count(); ++i) {
            lista << p.at(i).name + u'=' + p.at(i).value.toString();
        }
        return lista;
    }

    // Names alone, for checking which lines the summary has without depending on their captions'
    // values.
    static QStringList nombres(const VelaParams &p)
    {
        QStringList lista;
        for (int i = 0; i < p.count(); ++i) {
            lista << p.at(i).name;
        }
        return lista;
    }

    // Applies and waits for the run to end; its status.
    ProcessStatus aplica(CxBaseWizard &w)
    {
        // terminados keeps the runs of the whole test, so the size before the click is what tells
        // this run from earlier ones.
        const std::size_t antes = terminados.size();
        w.ejecutar()->click();
        // Waits for both conditions: the result has been delivered and no process is still active.
        // qWaitFor keeps the event loop turning meanwhile, where a plain sleep would block it. The
        // limit is one minute.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return terminados.size() > antes && procesos->procesosActivos() == 0; }, 60'000));
        // When nothing arrived in time, the status given is "running", so the caller's comparison
        // with epsOK fails as well and back() is never called on an empty list.
        return terminados.size() > antes ? terminados.back().status() : ProcessStatus::epsEjecutando;
    }

    // One string per row with the columns joined by a bar, such as "1|2026-03-01". The ordering by
    // column position makes the result comparable with a fixed list.
    QStringList poll()
    {
        return filasDe(sistema(), QStringLiteral("SELECT PO_NUMERO, PO_FECHA FROM POLL ORDER BY 1, 2"));
    }

    // Expected dates go through the same variant conversion as a date parameter, so the tests do
    // not spell out its text format.
    static QString fecha(const QDate &d) { return OleVariant(DateTime::fromQDate(d)).toString(); }

    // Declared before arrancadores so that even default destruction, which runs backwards, would
    // release the launchers first.
    std::unique_ptr<DmProcesos> procesos;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoBorrar contexto;
    std::vector<ProcessInfo> terminados;
    // What the wizards asked the stamped payroll stub, in order; an empty list proves that it was
    // never called.
    QStringList preguntas;
    // The stub's answer; false unless a test sets it.
    bool timbradas = false;
};

// The pending punches' purge: the dates only with "Filtrar por fechas", whose run deletes the
// punches of the range alone; "Todos los registros" deletes the rest.
TEST_F(WizSistBorrarTest, thePendingPunchesPurgeDeletesWhatItSelects)
{
    sqlExec(sistema(), QStringLiteral("DELETE FROM POLL"));
    // Each literal is cut by position: character 1 is the number and the 12 characters from
    // position 4 are the date with its quotes. From "(2, '2026-03-10')" come 2 and '2026-03-10',
    // so the numbers must stay at one digit.
    for (const char *fila : {"(1, '2026-03-01')", "(2, '2026-03-10')", "(3, '2026-04-02')"}) {
        sqlExec(sistema(),
                QStringLiteral("INSERT INTO POLL (PO_EMPRESA, PO_NUMERO, PO_FECHA, PO_HORA) VALUES ('1', ") +
                    QLatin1String(fila).mid(1, 1) + QStringLiteral(", ") + QLatin1String(fila).mid(4, 12) +
                    QStringLiteral(", '0800')"));
    }
    // The range goes first because the second pass needs rows to delete: option 1 removes punch 2
    // and leaves 1 and 3 for option 0. In the other order the table would already be empty when
    // the range is tested.
    for (const int opcion : {1, 0}) {
        SCOPED_TRACE(opcion);
        WizSistBorrarPoll w(contexto);
        w.show();
        EXPECT_FALSE(w.fechaInicial()->isEnabled());
        w.opcion(opcion)->setChecked(true);
        EXPECT_EQ(w.fechaInicial()->isEnabled(), opcion == 1);
        // The dates are set in both passes, even while their fields are disabled, and both passes
        // send them. With option 0 the server has to ignore them: punches 1 and 3 lie outside the
        // range and are still deleted.
        w.fechaInicial()->setValue(DateTime::fromQDate(QDate(2026, 3, 5)));
        w.fechaFinal()->setValue(DateTime::fromQDate(QDate(2026, 3, 31)));
        EXPECT_TRUE(siguiente(w).isEmpty());
        EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        EXPECT_EQ(enviados(w.parameterList()),
                  (QStringList{QStringLiteral("Operacion=%1").arg(opcion),
                               QStringLiteral("FechaInicial=") + fecha(QDate(2026, 3, 5)),
                               QStringLiteral("FechaFinal=") + fecha(QDate(2026, 3, 31))}));
        // Unlike the parameters, the summary mentions the dates only when they take part in the
        // selection.
        QStringList descritos = {QStringLiteral("Registros a borrar")};
        if (opcion == 1) {
            descritos << QStringLiteral("Fecha inicial") << QStringLiteral("Fecha final");
        }
        EXPECT_EQ(nombres(w.descripciones()), descritos);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_poll_%1").arg(opcion));
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
        // 1 March falls before the range's start on the 5th and 2 April after its end on 31 March;
        // 10 March is inside and is gone.
        const QStringList quedan = {QStringLiteral("1|2026-03-01"), QStringLiteral("3|2026-04-02")};
        EXPECT_EQ(poll(), opcion == 1 ? quedan : QStringList());
    }
}

// The log purge: a date after the session's is refused; the kiosk's log goes straight to the
// summary with an empty list; the company's entries by class go to the list, which needs an item
// ticked, is rebuilt unchecked when the kind changes, and whose run deletes the company log's
// entries of the ticked classes before the date alone.
TEST_F(WizSistBorrarTest, theLogPurgeChecksItsPagesAndDeletesTheTickedClasses)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM BITACORA"));
    // Two of the entries must survive for different reasons: "Vieja dos" is old but of class 2,
    // and "Reciente uno" is of class 1 but later than the date used. "Vieja uno" alone meets both
    // conditions.
    for (const char *fila : {"('2026-01-05', 1, 'Vieja uno')", "('2026-01-06', 2, 'Vieja dos')",
                             "('2026-03-20', 1, 'Reciente uno')"}) {
        sqlExec(demo(), QStringLiteral("INSERT INTO BITACORA (BI_FECHA, BI_CLASE, BI_TEXTO) VALUES ") +
                            QLatin1String(fila));
    }
    WizSistBorrarBitacora w(contexto);
    w.show();
    EXPECT_EQ(w.fecha()->value().toQDate(), QDate(2025, 12, 31));
    // One day past the session's date, the smallest step that has to be refused.
    w.fecha()->setValue(DateTime::fromQDate(QDate(2026, 4, 1)));
    EXPECT_EQ(siguiente(w, {mrOk}),
              QStringList{QString::fromUtf8("¡ Fecha debe ser menor o igual a la fecha del Sistema !")});
    EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
    // Falls between the January entries and the March one, so the date condition has something to
    // separate.
    w.fecha()->setValue(DateTime::fromQDate(QDate(2026, 2, 1)));

    w.kiosco()->click();
    EXPECT_FALSE(w.procesos()->isEnabled());
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    // Position 7 is "Lista", the last of the eight parameters compared in full further down.
    EXPECT_EQ(w.parameterList().at(7).value.toString(), QString());
    EXPECT_FALSE(nombres(w.descripciones()).contains(QStringLiteral("Lista")));
    w.anterior()->click();
    EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));

    w.empresa()->click();
    w.procesos()->setChecked(true);
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(pagina(w), QStringLiteral("Lista"));
    EXPECT_EQ(w.grupoLista()->title(), QStringLiteral(" Procesos a Borrar ( Empresa Activa ) "));
    // A tick left behind on purpose. After going back and changing the kind, the same row must be
    // unchecked, which shows that the list was filled again rather than reused.
    w.lista()->item(3)->setCheckState(Qt::Checked);
    w.anterior()->click();
    w.individuales()->setChecked(true);
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(w.grupoLista()->title(), QStringLiteral(" Individuales a Borrar ( Empresa Activa ) "));
    EXPECT_EQ(w.lista()->item(1)->text(), QStringLiteral("Kardex - Movimiento General"));
    EXPECT_EQ(w.lista()->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(siguiente(w, {mrOk}),
              QStringList{QString::fromUtf8("¡ Debe escoger al menos un elemento de la Lista !")});
    EXPECT_EQ(pagina(w), QStringLiteral("Lista"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_bitacora_lista"));
    // Row 1 gives "Lista=1" in the parameters below, and the run then removes the old entry of
    // class 1.
    w.lista()->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(enviados(w.parameterList()),
              (QStringList{QStringLiteral("Procesos=False"), QStringLiteral("Individuales=True"),
                           QStringLiteral("Empresa=True"), QStringLiteral("Sistema=False"),
                           QStringLiteral("Kiosco=False"), QStringLiteral("Cafeteria=False"),
                           QStringLiteral("Fecha=") + fecha(QDate(2026, 2, 1)), QStringLiteral("Lista=1")}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_bitacora_resumen"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    EXPECT_EQ(filasDe(demo(), QStringLiteral("SELECT BI_TEXTO FROM BITACORA ORDER BY 1")),
              (QStringList{QStringLiteral("Reciente uno"), QStringLiteral("Vieja dos")}));
}

// The cards' purge sends the punch kind 0 while the whole card goes, whatever the disabled group
// last showed, and the chosen kind for part of a card; each run is recorded by the server.
TEST_F(WizSistBorrarTest, theCardsPurgeSendsThePunchKindOnlyWhileItsGroupIsEnabled)
{
    // The first case is the one that matters: kind 2 is picked, yet 0 must be sent because
    // operation 0 disables the group. The other two send what was picked.
    const struct
    {
        int operacion;
        int checada;
        int enviada;
    } casos[] = {{0, 2, 0}, {1, 2, 2}, {2, 3, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacion);
        WizSistBorrarTarjetas w(contexto);
        w.show();
        // Operation 1 enables the punch group so that a kind can be picked there; the operation
        // under test is chosen afterwards. For operation 0 that leaves a kind picked earlier in a
        // group that is now disabled.
        w.tipo(1)->setChecked(true);
        w.tipoChecada(c.checada)->setChecked(true);
        w.tipo(c.operacion)->setChecked(true);
        EXPECT_EQ(w.grupoChecadas()->isEnabled(), c.operacion != 0);
        EXPECT_TRUE(siguiente(w).isEmpty());
        EXPECT_TRUE(siguiente(w).isEmpty());
        ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        const VelaParams &p = w.parameterList();
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Operacion"))).value.toInt(), c.operacion);
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("TipoChecada"))).value.toInt(), c.enviada);
        // The summary must agree with the value sent, not with the button picked: for operation 0
        // it shows the caption of kind 0 although kind 2 was picked.
        const VelaParams &d = w.descripciones();
        EXPECT_EQ(d.at(d.indexOf(QStringLiteral("Tipos de checadas"))).value.toString(),
                  w.tipoChecada(c.enviada)->text());
        if (c.operacion == 0) {
            testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_tarjetas_resumen"));
        }
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    }
}

// The payrolls' purge: each page check in its order, the stamped payrolls asked about only once
// the checks pass; the consequences page keeps the wizard on No; the removal of the stamping
// status sends the type's classification.
TEST_F(WizSistBorrarTest, thePayrollPurgeAsksAboutStampedPayrollsOnlyOnceTheChecksPass)
{
    // The rows follow the order of the checks. The third one, 1 to 0, is also a reversed range, so
    // its message shows that a missing final number is reported before the order of the two is
    // compared.
    const struct
    {
        int year, inicial, final;
        const char *mensaje;
    } rechazos[] = {
        {0, 1, 999, "¡ Año no fué especificado !"},
        {2025, 0, 999, "¡ Número de Nómina Inicial no fué especificado !"},
        {2025, 1, 0, "¡ Número de Nómina Final no fué especificado !"},
        {2025, 5, 2, "¡ Número de Nómina Inicial es mayor\r\nque el número de Nómina Final !"},
    };
    WizSistBorrarNominas w(56, contexto);
    w.show();
    EXPECT_EQ(w.year()->value(), 2025);
    EXPECT_EQ(w.inicial()->value(), 1);
    EXPECT_EQ(w.final()->value(), 999);
    // Set before the rejected cases, so that asking too early would show up twice: as an extra
    // message and as an entry in preguntas.
    timbradas = true;
    for (const auto &r : rechazos) {
        SCOPED_TRACE(r.mensaje);
        w.year()->setValue(r.year);
        w.inicial()->setValue(r.inicial);
        w.final()->setValue(r.final);
        EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QString::fromUtf8(r.mensaje)});
        EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
    }
    EXPECT_TRUE(preguntas.isEmpty());
    w.year()->setValue(2025);
    w.inicial()->setValue(2);
    w.final()->setValue(4);
    // The notice about stamped payrolls does not block: after OK the wizard moves on to the
    // consequences page.
    EXPECT_EQ(siguiente(w, {mrOk}),
              QStringList{
                  QString::fromUtf8("En el rango de periodos a borrar hay nóminas timbradas las cuales no se "
                                    "eliminarán durante el proceso.")});
    // Read from the combo so that the expectations follow whichever type the wizard preselects.
    const QString tipo = QString::number(w.tipoNomina()->currentData().toInt());
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("2025/%1/2-4").arg(tipo)});
    EXPECT_EQ(pagina(w), QStringLiteral("Consecuencia"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_nominas_consecuencia"));
    // One dialog is raised in either case; No keeps the page and Yes leaves it, so the question is
    // asked again on the second attempt.
    EXPECT_EQ(siguiente(w, {mrNo}).size(), 1);
    EXPECT_EQ(pagina(w), QStringLiteral("Consecuencia"));
    EXPECT_EQ(siguiente(w, {mrYes}).size(), 1);
    EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(enviados(w.parameterList()),
              (QStringList{QStringLiteral("Year=2025"), QStringLiteral("Tipo=") + tipo,
                           QStringLiteral("NumeroInicial=2"), QStringLiteral("NumeroFinal=4")}));

    // The same class built with 195 goes from the parameters straight to the last page, without
    // the consequences. timbradas is still true here, so the silent step and the unchanged size of
    // preguntas show that this variant does not ask about stamped payrolls.
    WizSistBorrarNominas d(195, contexto);
    d.show();
    EXPECT_TRUE(siguiente(d).isEmpty());
    EXPECT_EQ(pagina(d), QStringLiteral("Ejecucion"));
    EXPECT_EQ(preguntas.size(), 1);
    const VelaParams &p = d.parameterList();
    // The stub adds 10, so type 1 would be sent as 11.
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Clasifi"))).value.toInt(),
              d.tipoNomina()->currentData().toInt() + 10);
    testing::capturaSiSePide(&d, QStringLiteral("wiz_destimbrar_nominas_resumen"));
}

// The closings: the type is required and, for loans, the reference once it is used; the closing
// date is enabled for the operations that take one (savings 0 and 1, loans 1 alone), its check
// sent as it stands; unchecking the reference empties it; each run is recorded by the server.
TEST_F(WizSistBorrarTest, theClosingsCheckTheirTypeAndTakeTheClosingDateOnlyWhereItApplies)
{
    // conFecha is indexed by operation. Process 54 closes savings and 55 loans; the type code and
    // the message for a missing type go with each.
    const struct
    {
        int proceso;
        const char *tipo;
        const char *vacio;
        bool conFecha[3];
    } casos[] = {{54, "F", "¡ Tipo De Ahorro No Fué Especificado !", {true, true, false}},
                 {55, "P", "¡ Tipo De Préstamo No Fué Especificado !", {false, true, false}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        WizSistCerrar w(c.proceso, contexto);
        w.show();
        // The loop ends with operation 2 selected, and the rest of the test relies on it: neither
        // process takes a closing date there, and 2 is the operation expected in the parameters.
        for (int operacion = 0; operacion < 3; ++operacion) {
            w.operacion(operacion)->setChecked(true);
            EXPECT_EQ(w.ponerFecha()->isEnabled(), c.conFecha[operacion]) << operacion;
        }
        // Checked from code while the box is disabled. The date field must stay disabled all the
        // same, yet the parameter sent below is true.
        w.ponerFecha()->setChecked(true);
        EXPECT_FALSE(w.fechaCierre()->isEnabled());
        EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QString::fromUtf8(c.vacio)});
        w.tipo()->setLlave(QString::fromLatin1(c.tipo));
        if (c.proceso == 55) {
            // A click toggles the box as a user would: the first one turns the reference on, the
            // second one off.
            w.utilizaReferencia()->click();
            EXPECT_TRUE(w.referencia()->isEnabled());
            EXPECT_EQ(siguiente(w, {mrOk}),
                      QStringList{QString::fromUtf8("¡ Referencia De Préstamo No Fué Especificada !")});
            w.referencia()->setText(QStringLiteral("ABC"));
            // "ABC" was typed before this, so the empty text, and the empty RefPrestamo sent
            // later, prove that switching the reference off clears it.
            w.utilizaReferencia()->click();
            EXPECT_TRUE(w.referencia()->text().isEmpty());
        }
        EXPECT_TRUE(siguiente(w).isEmpty());
        EXPECT_TRUE(siguiente(w).isEmpty());
        ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        const VelaParams &p = w.parameterList();
        EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Operacion"))).value.toInt(), 2);
        EXPECT_TRUE(p.at(p.indexOf(QStringLiteral("PonerFechaCierre"))).value.toBool());
        EXPECT_EQ(
            p.at(p.indexOf(c.proceso == 54 ? QStringLiteral("TipoAhorro") : QStringLiteral("TipoPrestamo")))
                .value.toString(),
            QString::fromLatin1(c.tipo));
        if (c.proceso == 55) {
            EXPECT_EQ(p.at(p.indexOf(QStringLiteral("RefPrestamo"))).value.toString(), QString());
            EXPECT_FALSE(p.at(p.indexOf(QStringLiteral("UtilizaReferencia"))).value.toBool());
        }
        testing::capturaSiSePide(&w, QStringLiteral("wiz_cerrar_%1").arg(c.proceso));
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    }
}

// The tools' purge: each checked filter needs its code; with "Activos" the return reason is
// disabled and, checked before, is sent as not asked and left out of the summary.
TEST_F(WizSistBorrarTest, theToolsPurgeSendsTheReasonFilterOnlyWhileItIsEnabled)
{
    WizSistBorrarHerramientas w(contexto);
    w.show();
    const char *const vacios[] = {"¡ Debe especificarse la Herramienta !", "¡ Debe especificarse la Talla !",
                                  "¡ Debe especificarse el Motivo de Devolución !"};
    // The filters accumulate: those already handled stay checked with their codes filled in, so
    // the message seen belongs to filter i alone. After the loop all three are checked, with X0,
    // X1 and X2.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        w.filtro(i)->setChecked(true);
        EXPECT_TRUE(w.lookup(i)->isEnabled());
        EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QString::fromUtf8(vacios[i])});
        EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
        w.lookup(i)->setLlave(QStringLiteral("X%1").arg(i));
    }
    // Comes after the reason filter was checked and filled, to see what becomes of a filter that
    // is disabled while still holding a value.
    w.activos()->setChecked(true);
    EXPECT_FALSE(w.filtro(2)->isEnabled());
    EXPECT_FALSE(w.lookup(2)->isEnabled());
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_TRUE(siguiente(w).isEmpty());
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    const VelaParams &p = w.parameterList();
    QStringList propios;
    // Starts at the wizard's first own parameter; whatever precedes it is not compared.
    for (int i = p.indexOf(QStringLiteral("PrestamosActivos")); i < p.count(); ++i) {
        propios << p.at(i).name + u'=' + p.at(i).value.toString();
    }
    // For the reason, the flag goes out as False while its code X2 is still sent, so it is the
    // flag that tells whether the filter applies. Both dates are the session's.
    EXPECT_EQ(propios, (QStringList{QStringLiteral("PrestamosActivos=True"),
                                    QStringLiteral("FechaIni=") + fecha(QDate(2026, 3, 31)),
                                    QStringLiteral("FechaFin=") + fecha(QDate(2026, 3, 31)),
                                    QStringLiteral("FiltrarTool=True"), QStringLiteral("Tool=X0"),
                                    QStringLiteral("FiltrarTalla=True"), QStringLiteral("Talla=X1"),
                                    QStringLiteral("FiltrarMotivo=False"), QStringLiteral("Motivo=X2")}));
    EXPECT_FALSE(nombres(w.descripciones()).contains(QStringLiteral("Filtrar por Motivo")));
    EXPECT_TRUE(nombres(w.descripciones()).contains(QStringLiteral("Filtrar por Talla")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_borrar_herramientas_resumen"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
}

// The dismissed employees' purge asks on leaving the filter page and stays on No; its date
// defaults to the last day of two years before the session's.
TEST_F(WizSistBorrarTest, theDismissalsPurgeAsksBeforeLeavingTheFilterPage)
{
    WizSistBorrarBajas w(contexto);
    w.show();
    // The session is in 2026, so two years before gives 2024 and its last day.
    EXPECT_EQ(w.fecha()->value().toQDate(), QDate(2024, 12, 31));
    // The first page is left without a question; the next call is the one that meets the
    // confirmation.
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(siguiente(w, {mrNo}).size(), 1);
    EXPECT_NE(pagina(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(siguiente(w, {mrYes}).size(), 1);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    // Just the last parameter is checked, which must be the date.
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(p.at(p.count() - 1).name, QStringLiteral("Fecha"));
    EXPECT_EQ(p.at(p.count() - 1).value.toString(), fecha(QDate(2024, 12, 31)));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
}

// The concepts' export proposes its file in the documents folder, refuses an empty one, and hands
// the file and its caption to the export.
TEST_F(WizSistBorrarTest, theConceptsExportProposesItsFileAndRefusesAnEmptyOne)
{
    // Declared before the wizard because the callback writes to it by reference, so it must still
    // exist whenever the export is called.
    QList<QStringList> exportados;
    // The callbacks are set before the wizard is built, since the proposed path has to be in place
    // as soon as it is shown.
    contexto.carpetaDocumentos = [] { return QStringLiteral("/home/usuario/Documentos"); };
    contexto.exportaConceptos = [&exportados](const VelaParams &p) {
        exportados << enviados(p);
        return true;
    };
    WizSistExportarConceptos w(contexto);
    w.show();
    // Separators are normalised so that the comparison holds on platforms that use backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(w.archivo()->text()),
              QStringLiteral("/home/usuario/Documentos/ConceptoAutorizacion.xml"));
    // Blanks alone count as no file.
    w.archivo()->setText(QStringLiteral("  "));
    EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QStringLiteral("Debe especificarse un archivo a exportar")});
    w.archivo()->setText(QStringLiteral("/tmp/conceptos.xml"));
    EXPECT_TRUE(siguiente(w).isEmpty());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_exportar_conceptos"));
    // Clicked directly instead of through aplica(), because the export is handed to the callback
    // and is checked right after the click, with no wait for a process to finish.
    w.ejecutar()->click();
    const QStringList esperado = {QStringLiteral("Archivo=/tmp/conceptos.xml"),
                                  QStringLiteral("Titulo=Exportar Conceptos")};
    // Comparing the whole list also proves that the export was called once, and not by the refused
    // attempt.
    EXPECT_EQ(exportados, QList<QStringList>{esperado});
}

} // namespace cardo
