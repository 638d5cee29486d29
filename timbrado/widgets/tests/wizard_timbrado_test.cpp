/*
 * Drives the stamping validation wizard as a user would, clicking its real buttons over a demo
 * database while a scripted service answers its requests. The fixture prepares one week of
 * payrolls, grows them past one package and hands every wizard the same context of callbacks,
 * which record what was searched and exported. A test programs the service's answers, walks the
 * pages forward, applies, and lets the window's own event loop run until the end signal. It then
 * compares tabs, labels, message boxes, log rows and request counts. Message boxes are answered
 * from a DialogScript, which has to exist before the click that raises the box.
 */
#include "timbrado/widgets/wizard_timbrado.h"

#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/widgets/tests/timbrado_sesion_test.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The worker's pause before a retry: none at all, or held until the run cancels it.
class EsperaPrueba final : public EsperaPeticiones
{
public:
    // SetUp configures this same value as the wait between attempts, so espera can recognise a
    // retry pause by its length alone. It also explains the "en 2 segundos" that the retry test
    // expects in the status text: 2000 ms is 2 seconds.
    static constexpr int kPausaMs = 2000;
    // Off, a retry pause returns at once; on, it lasts until the run is woken. A test sets it
    // before applying, through the pointer it shares with the wizard's context.
    bool retiene = false;
    void espera(std::unique_lock<std::mutex> &lock, std::condition_variable &condicion, int ms,
                const std::function<bool()> &despierta) override
    {
        // Waits of another length keep the base behaviour, so only the retry pause is altered.
        if (ms != kPausaMs) {
            EsperaPeticiones::espera(lock, condicion, ms, despierta);
        } else if (retiene) {
            // No timeout here: the wait ends only when despierta returns true after a
            // notification, so a test that turns retiene on must also cancel the run. With retiene
            // off neither branch is taken and the call returns immediately, the lock still held.
            condicion.wait(lock, despierta);
        }
    }
};

namespace {

// One stamping answer: its status, the errors (number|id), warnings (number|id) and notices (id).
QString respuestaPaquete(const char *status, const QStringList &errores, const QStringList &advertencias,
                         const QStringList &avisos, int txId)
{
    // The number stands before the bar and the id after it, but the template takes them the other
    // way round: "7|301" becomes ErrorID="301" NominaNumero="7". The warnings below are split in
    // the same way.
    QString e;
    for (const QString &x : errores) {
        e += QStringLiteral("<ERROR Orden=\"1\" ErrorID=\"%1\" NominaNumero=\"%2\" Descripcion=\"Mal\" "
                            "Detalle=\"RFC\"/>")
                 .arg(x.section(u'|', 1), x.section(u'|', 0, 0));
    }
    QString a;
    for (const QString &x : advertencias) {
        a += QStringLiteral("<ADVERTENCIA Orden=\"1\" ErrorID=\"%1\" NominaNumero=\"%2\" Descripcion=\"Ojo\" "
                            "Detalle=\"CURP\"/>")
                 .arg(x.section(u'|', 1), x.section(u'|', 0, 0));
    }
    QString v;
    for (const QString &x : avisos) {
        // QString::arg fills each %1, so the id also makes the summary and the detail: "5" gives
        // R5 and D5. Two answers naming the same id therefore carry identical notices, which is
        // what the duplicate check needs.
        v += QStringLiteral(
                 "<AVISO TipoAvisoID=\"2\" AviCteID=\"%1\" TipoAvisoClase=\"Info\" AvisoResumen=\"R%1\" "
                 "AvisoDetalle=\"D%1\"/>")
                 .arg(x);
    }
    // The transaction id is filled in first, which leaves %2 to %5 for the second call. That call
    // replaces its four strings in one pass, so text inside the fragments is not taken for a
    // placeholder.
    return QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"%1\" TX_STATUS=\"%2\" "
                          "Errores=\"false\"/><SALIDA><FACTURAS Conteo=\"0\"/><ERRORES>%3</ERRORES>"
                          "<ADVERTENCIAS>%4</ADVERTENCIAS><AVISOS>%5</AVISOS><SALDO_ACTUAL>900"
                          "</SALDO_ACTUAL></SALIDA></RESPUESTA>")
        .arg(txId)
        .arg(QString::fromLatin1(status), e, a, v);
}

} // namespace

// The validation wizard over week 2 of the demo for BAJIO, its receipts multiplied so that they
// make two packages of the stand-in service.
class WizardTimbradoTest : public TimbradoSesionTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the statements below already use its database, session
        // and timbrado module.
        TimbradoSesionTest::SetUp();
        // The demo's year is looked up instead of written down; the period, the updates and the
        // copied rows all use this one value.
        year =
            sqlScalar(demo(),
                      QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 2"))
                .toInt();
        periodo.year = year;
        periodo.tipo = 1;
        periodo.numero = 2;
        // The package size works together with the copies made further down: they bring BAJIO just
        // above 100 receipts, so a full run sends exactly two packages. Changing one of them
        // without the other breaks the request counts the tests expect.
        clientRegistry()->setTimbradoPaqueteSize(100);
        clientRegistry()->setTimbradoPaqueteEspera(EsperaPrueba::kPausaMs);
        timbrado->contexto().periodoActivo = [this] {
            return PeriodoTimbradoActivo{.year = year, .tipo = 1, .numero = 2, .clasificacion = 1};
        };
        timbrado->contexto().contextoReportes = [this] {
            ContextoReportesXML c;
            c.empresa = [this] { return sesion.empresa(); };
            c.cargaActivosTodos = [this](VelaParams &p) { sesion.cargaActivosTodos(p); };
            c.confidencialidad = [] { return QString(); };
            c.confidencialidadListaIN = [] { return QStringLiteral("()"); };
            c.considerarTransferidos = [] { return false; };
            return c;
        };
        // The demo's group may consult every entity that the receipt reports read.
        sqlExec(demo(), QStringLiteral("DELETE FROM R_ACC_ENT WHERE GR_CODIGO = ?"),
                {DemoCompany::kGrupoUsuarios});
        // The group's rows were deleted just before, so this insert cannot meet an entity the
        // group already had.
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO R_ACC_ENT (GR_CODIGO, EN_CODIGO, RE_DERECHO) SELECT ?, EN_CODIGO, 1 FROM "
                    "R_ENTIDAD"),
                {DemoCompany::kGrupoUsuarios});
        // Week 2 is put back to unstamped before any row is copied, so the copies start unstamped
        // as well.
        sqlExec(demo(),
                QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0, NO_FACUUID = NULL WHERE PE_YEAR = ? AND "
                               "PE_TIPO = 1 AND PE_NUMERO = 2"),
                {year});
        // A payroll reaches its taxpayer through the employer registration: NOMINA.CB_PATRON leads
        // to RPATRON, whose RS_CODIGO must be BAJIO. Payrolls with a status of 3 or less are left
        // out and so are not multiplied.
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT N.CB_CODIGO FROM NOMINA N JOIN RPATRON R ON R.TB_CODIGO = "
                                   "N.CB_PATRON WHERE N.PE_YEAR = ? AND N.PE_TIPO = 1 AND N.PE_NUMERO = 2 "
                                   "AND N.NO_STATUS > 3 AND R.RS_CODIGO = 'BAJIO' ORDER BY N.CB_CODIGO"),
                    {year});
        QList<int> bajio;
        while (q.next()) {
            bajio << q.value(0).toInt();
        }
        // The select is closed before the same tables are written to.
        q.finish();
        // This also guards the loop below: with an empty list the product would stay at 0 and
        // never pass 100. At least two employees also means at most 50 copies, so the key offset
        // goes no higher than 500000.
        ASSERT_GE(bajio.size(), 2);
        // Copies of BAJIO's employees and payrolls up to more than one package.
        for (int copia = 1; bajio.size() * copia <= 100; ++copia) {
            for (const int e : bajio) {
                // Each round shifts the employee number by another 10000, which keeps the keys
                // apart: employee 7 becomes 10007, then 20007. With 30 employees, rounds 1 to 3
                // run (30, 60 and 90 are within 100) and the total is 120. The employee row is
                // copied before the payroll that refers to it.
                copiaFila(QStringLiteral("EMPLEADO"), QStringLiteral("CB_CODIGO = %1").arg(e), 10000 * copia);
                copiaFila(QStringLiteral("NOMINA"),
                          QStringLiteral("CB_CODIGO = %1 AND PE_YEAR = %2 AND PE_TIPO = 1 AND PE_NUMERO = 2")
                              .arg(e)
                              .arg(year),
                          10000 * copia);
            }
        }
        contexto.timbrado = timbrado.get();
        // The callbacks read the fixture's members when they are called, so a test may change
        // periodo, globales or elegidos after SetUp and the wizard sees the change.
        contexto.periodo = [this] { return periodo; };
        contexto.globalBooleano = [this](int global) { return globales.contains(global); };
        contexto.espera = espera;
        // Plays the employee search box: it notes which kind of search was asked for, then hands
        // out the next number from elegidos. An empty list answers false, as a search closed
        // without a choice.
        contexto.buscaEmpleado = [this](bool transferidos, QString &numero) {
            buscados << transferidos;
            if (elegidos.isEmpty()) {
                return false;
            }
            numero = elegidos.takeFirst();
            return true;
        };
        // Replaces the application-wide export service, so nothing is written and each export
        // leaves one line: title, heading, key and row count. The count is -1 when there is no
        // data set or when its records do not match the grid's rows, so a correct number also
        // proves that both agree.
        ServiciosForma::actuales().exportaGrid = [this](QAbstractItemView &grid, ClientDataSet *ds,
                                                        const QString &titulo, const QString &clave,
                                                        const ServiciosForma::Encabezado &encabezado) {
            exportados << QStringLiteral("%1|%2|%3|%4")
                              .arg(titulo, encabezado.texto1, clave)
                              .arg(ds != nullptr && ds->recordCount() == grid.model()->rowCount()
                                       ? ds->recordCount()
                                       : -1);
        };
        timbrado->anio = year;
        VelaClientDataSet &afectados = timbrado->dataSet(QStringLiteral("cdsPeriodosAfectados"));
        afectados.refrescar();
        timbrado->dataSet(QStringLiteral("cdsPeriodosAfectadosTotal")).refrescar();
        VelaClientDataSet &periodos = timbrado->dataSet(QStringLiteral("cdsPeriodosTimbrar"));
        // The periods to stamp are a copy of the affected ones, and the cursor is left on BAJIO's
        // row. The receipts page is later expected to name that taxpayer in its note.
        periodos.copiaDatos(afectados);
        ASSERT_TRUE(periodos.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    }
    void TearDown() override
    {
        // The export callback captures this fixture but sits in a shared object, so it has to go
        // before the fixture does. Requests still held by the service are let go before the base
        // class takes the session down.
        ServiciosForma::actuales().exportaGrid = nullptr;
        servicio.libera();
        TimbradoSesionTest::TearDown();
    }

    // The row of the table with the key moved by desplazamiento.
    void copiaFila(const QString &tabla, const QString &donde, int desplazamiento)
    {
        // Builds an INSERT from a SELECT on the same table, with the column list read from the
        // database so that new columns are copied without a change here. Each column selects
        // itself except CB_CODIGO, which becomes for instance "CB_CODIGO + 10000". The condition
        // goes into the statement as written, and every row it matches is copied.
        const QSqlRecord r = demo().record(tabla);
        QStringList columnas;
        QStringList valores;
        for (int i = 0; i < r.count(); ++i) {
            columnas << r.fieldName(i);
            valores << (r.fieldName(i).compare(QLatin1String("CB_CODIGO"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("CB_CODIGO + %1").arg(desplazamiento)
                            : r.fieldName(i));
        }
        sqlExec(demo(), QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                            .arg(tabla, columnas.join(u','), valores.join(u','), donde));
    }

    int recibos() { return timbrado->dataSet(QStringLiteral("cdsRecibosTimbrar")).recordCount(); }

    // Forward to the last page with no box shown.
    void alUltimaPagina(WizardTimbradoThreadForm &w, bool capturas = false)
    {
        // Names for the screen captures, indexed by page. A page is captured before it is left,
        // and the loop stops on reaching pgTimbrado, so the last page is not captured here.
        const char *nombres[] = {"inicio", "opciones", "filtro", "reportes", "recibos", "timbrado"};
        for (int i = 0; i < WizardTimbradoThreadForm::pgTimbrado; ++i) {
            if (capturas) {
                testing::capturaSiSePide(
                    &w, QStringLiteral("wiz_validar_timbrado_%1").arg(QLatin1String(nombres[i])));
            }
            w.siguiente()->click();
            // Each click must advance exactly one page; a refusal shows up here as an index that
            // did not move. In a helper the ASSERT returns only from the helper, and the calling
            // test goes on.
            ASSERT_EQ(w.paginas()->currentIndex(), i + 1);
        }
    }

    // Apply, then the run's end, through this thread's event loop alone.
    void aplicaYEspera(WizardTimbradoThreadForm &w)
    {
        // The loop is connected before the click, so the end signal cannot come too early to be
        // noticed. It is entered only if a run is really under way: when Apply is refused no run
        // starts, and exec would wait for a signal that does not come.
        QEventLoop fin;
        QObject::connect(&w, &WizardTimbradoThreadForm::envioTerminado, &fin, &QEventLoop::quit);
        w.aplicar()->click();
        if (w.enviando()) {
            fin.exec();
        }
    }

    QStringList bitacoras()
    {
        // Each log entry comes back as "title|text" in folio order, so a test can compare title
        // and text in one string. Only titles beginning with "Timbrado - " are read.
        QStringList l;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT BE_TITULO, BE_TEXTO FROM BIT_EMPRESA WHERE BE_TITULO "
                                           "LIKE 'Timbrado - %' ORDER BY BE_FOLIO"));
        while (q.next()) {
            l << q.value(0).toString() + u'|' + q.value(1).toString();
        }
        return l;
    }

    static QStringList pestanas(const WizardTimbradoThreadForm &w)
    {
        QStringList l;
        for (int i = 0; i < w.pestanas()->count(); ++i) {
            l << w.pestanas()->tabText(i);
        }
        return l;
    }

    int year = 0;
    DatosPeriodo periodo;
    // The numbers of the global settings that are on. It starts empty, so every setting reads as
    // off until a test inserts one.
    QSet<int> globales;
    // Shared with the context, so a test can switch retiene after the wizard's context has been
    // filled.
    std::shared_ptr<EsperaPrueba> espera = std::make_shared<EsperaPrueba>();
    ContextoWizardTimbrado contexto;
    QStringList exportados;
    // Employee numbers for the next searches, taken from the front, one for each search.
    QStringList elegidos;
    // For each search, in order, whether transferred employees were asked for.
    QList<bool> buscados;
};

// Every page forward, the receipts of two packages validated one after the other: warnings of both
// packages added, a notice repeated by the second one kept once, the tabs counting, each tab and
// the receipts exported; the module keeps the answer for the caller.
TEST_F(WizardTimbradoTest, validatesTwoPackagesAndShowsAndExportsTheWholeRunsAnswer)
{
    // The two programmed answers are used in order, one for each package. Together they give the
    // totals checked below: one error, two warnings (employees 7 and 10007), and two notices,
    // because 5 comes twice and 6 once.
    servicio.programa(
        QStringLiteral("TimbrarValidar"),
        respuestaPaquete("1", {QStringLiteral("7|301")}, {QStringLiteral("7|20")}, {QStringLiteral("5")}, 1));
    servicio.programa(QStringLiteral("TimbrarValidar"),
                      respuestaPaquete("1", {}, {QStringLiteral("10007|20")},
                                       {QStringLiteral("5"), QStringLiteral("6")}, 2));
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Validar timbrado"));
    EXPECT_EQ(pestanas(w), (QStringList{QStringLiteral("Errores (0)"), QStringLiteral("Advertencias (0)"),
                                        QStringLiteral("Avisos (0)")}));
    EXPECT_EQ(w.periodicidad()->currentText(), QStringLiteral("1=Semana"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("PeriodoStatus"))->text(), QStringLiteral("Timbrada"))
        << "the period's stored stamping status";
    alUltimaPagina(w, true);
    // The picture is asked for by report number, 0, while the same report's status text is row 1
    // of the list.
    EXPECT_EQ(w.imagenReporte(0), WizardTimbradoThreadForm::kImagenTermino);
    EXPECT_EQ(w.reportes()->item(1)->text(),
              QString::fromUtf8("Estatus: Terminó.(%1 Recibos ) ").arg(recibos()));
    EXPECT_GT(recibos(), 100);
    ASSERT_EQ(w.gridRecibos()->model()->rowCount(), recibos());
    QStringList columnas;
    for (int c = 0; c < w.gridRecibos()->model()->columnCount(); ++c) {
        // The model also carries hidden columns; only the visible headings are compared with the
        // expected three.
        if (!w.gridRecibos()->isColumnHidden(c)) {
            columnas << w.gridRecibos()->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    // The demo's report labels its number, name and RFC columns as the request expects.
    EXPECT_EQ(columnas,
              (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre"), QStringLiteral("RFC")}));
    EXPECT_TRUE(w.nota()->text().endsWith(QStringLiteral("contribuyente BAJIO.")))
        << w.nota()->text().toStdString();

    QStringList estados;
    // Connected after the pages have been passed, so the first text collected is the first one of
    // the run itself.
    QObject::connect(&w, &WizardTimbradoThreadForm::estadoCambiado,
                     [&estados](const QString &t) { estados << t; });
    {
        // The inner block ends this script before the export block starts its own, so each one
        // counts only its own boxes. Yes to the question leaves the wizard open on the results.
        DialogScript cajas;
        cajas.answer(mrYes);
        aplicaYEspera(w);
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("Se finalizó el proceso de timbrado de nómina, ¿Desea consultar los "
                                    "resultados del proceso?"));
    }
    testing::capturaSiSePide(&w, QStringLiteral("wiz_validar_timbrado_resultados"));
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 2);
    EXPECT_EQ(w.avance()->value(), 100);
    EXPECT_EQ(w.aValidar()->text(), QString::number(recibos()));
    EXPECT_EQ(estados.first(), QStringLiteral("Conectando a Servidor..."));
    EXPECT_EQ(pestanas(w), (QStringList{QStringLiteral("Errores (1)"), QStringLiteral("Advertencias (2)"),
                                        QStringLiteral("Avisos (2)")}));
    EXPECT_EQ(w.pestanas()->currentIndex(), WizardTimbradoThreadForm::tabErrores);
    EXPECT_TRUE(timbrado->huboRespuestaQuorix);
    EXPECT_EQ(w.cancelar()->text(), QStringLiteral("Salir"));
    EXPECT_FALSE(w.aplicar()->isEnabled());
    // Errors about single receipts do not make a log entry: the answer held one, but both packages
    // came back with status 1.
    EXPECT_TRUE(bitacoras().isEmpty()) << bitacoras().join(u'\n').toStdString();

    {
        DialogScript cajas;
        // One answer for each export: a single click on the results button exports the three tabs,
        // and the receipts button adds the fourth. The page is switched by hand in between because
        // the run ended on another page.
        cajas.answer({mrYes, mrYes, mrYes, mrYes});
        w.exportarResultados()->click();
        w.paginas()->setCurrentIndex(WizardTimbradoThreadForm::pgRecibos);
        w.exportarRecibos()->click();
        EXPECT_EQ(cajas.shown().size(), 4U);
    }
    EXPECT_EQ(exportados,
              (QStringList{QStringLiteral("Errores de Timbrado|Errores de Timbrado|IM|1"),
                           QStringLiteral("Advertencias de Timbrado|Advertencias de Timbrado|IM|2"),
                           QStringLiteral("Avisos de Timbrado|Avisos de Timbrado|IM|2"),
                           QStringLiteral("Validar timbrado|Empleados a Timbrar|IM|%1").arg(recibos())}));
    {
        DialogScript cajas;
        w.cancelar()->click();
        EXPECT_TRUE(cajas.shown().empty()) << "Salir closes without asking";
    }
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// A TX_STATUS of 2 in the first package stops the run: the second is never sent, the log keeps the
// package's request and answer, and the question is still asked; No closes the wizard with OK.
TEST_F(WizardTimbradoTest, aTransactionStatusOfTwoStopsAfterThatPackageWithItsLogEntry)
{
    // The lists are empty, so the status alone must stop the run. Only this one answer is
    // programmed, and a request count of 1 shows that the second package was not sent.
    servicio.programa(QStringLiteral("TimbrarValidar"), respuestaPaquete("2", {}, {}, {}, 41));
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    alUltimaPagina(w);
    DialogScript cajas;
    cajas.answer(mrNo);
    aplicaYEspera(w);
    EXPECT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 1);
    const QStringList log = bitacoras();
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    // The title carries the wizard's caption, and the text begins with the message. The checks
    // after it look for the request, by its NOMINA element, and for the answer that follows the
    // "Recepción:" heading.
    EXPECT_TRUE(log[0].startsWith(QString::fromUtf8("Timbrado - Validar timbrado|No fue posible Realizar la "
                                                    "Transacción en el Sistema de Timbrado")));
    EXPECT_TRUE(log[0].contains(QStringLiteral("<NOMINA Numero=")));
    EXPECT_TRUE(log[0].contains(QString::fromUtf8("Recepción:\n\r<RESPUESTA>")));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A failing call is retried after its pause, the retry texts reach the status label, and the
// retry's answer counts; with the pause held, Cancel ends it: no retry, no second package, the
// wizard closes with Cancel.
TEST_F(WizardTimbradoTest, aFailingCallIsRetriedAndACancelEndsThePendingRetries)
{
    clientRegistry()->setTimbradoPaqueteIntentos(3);
    {
        // Only the first call fails; the later ones get the service's usual answer, so the run
        // recovers and finishes.
        servicio.programa(QStringLiteral("TimbrarValidar"),
                          ServicioTimbrado::Respuesta{.falla = QStringLiteral("caído")});
        WizardValidarTimbradoThreadHerenciaForm w(contexto);
        w.show();
        alUltimaPagina(w);
        QStringList estados;
        QObject::connect(&w, &WizardTimbradoThreadForm::estadoCambiado,
                         [&estados](const QString &t) { estados << t; });
        DialogScript cajas;
        cajas.answer(mrYes);
        aplicaYEspera(w);
        // Only the first four texts are compared, since the second package adds its own
        // afterwards. They follow one failure through: connect, send, announce the retry with its
        // pause, send again.
        EXPECT_EQ(estados.mid(0, 4), (QStringList{QStringLiteral("Conectando a Servidor..."),
                                                  QStringLiteral("Enviando Recibos..."),
                                                  QStringLiteral("Reintento de timbrado 1 en 2 segundos..."),
                                                  QStringLiteral("Enviando Recibos...")}));
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("Timbrar")), 1);
        EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 2);
        EXPECT_TRUE(timbrado->huboRespuestaQuorix);
    }
    // From here every validation call fails, so nothing but the cancel can prevent a retry.
    servicio.programaSiempre(QStringLiteral("TimbrarValidar"),
                             ServicioTimbrado::Respuesta{.falla = QStringLiteral("caído")});
    // With the pause held, the retry cannot start before Cancel is handled. If the pause returned
    // at once, the two would race and the request counts would vary.
    espera->retiene = true;
    // The service goes on counting from the first half of the test, so the check below is
    // relative: one more call, the failed one, and no second package.
    const int antes = servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar"));
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    alUltimaPagina(w);
    DialogScript cajas;
    cajas.answer(mrYes);
    // The announcement of the retry is the moment to cancel, as the run is then about to pause.
    // The click raises the confirmation box inside this handler, and the script declared above
    // answers it.
    QObject::connect(&w, &WizardTimbradoThreadForm::estadoCambiado, &w, [&w](const QString &t) {
        if (t.startsWith(QStringLiteral("Reintento de timbrado 1"))) {
            w.cancelar()->click();
        }
    });
    aplicaYEspera(w);
    // A cancelled run asks only for the confirmation; the question about viewing the results does
    // not follow.
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("¿Desea cancelar el proceso de timbrado de recibos de nómina?"));
    EXPECT_EQ(w.estado()->text(),
              QString::fromUtf8("Cancelando proceso de timbrado de recibos de nómina..."));
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), antes + 1);
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("Timbrar")), 1) << "no retry after the cancel";
    // The first half left this true, so the cancelled run must have cleared it.
    EXPECT_FALSE(timbrado->huboRespuestaQuorix);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

// While the stand-in holds the first package's answer the window goes on handling its events:
// a queued call runs and a key press switches the result tab; Cancel then ends the transfer in
// progress, and the run stops without a second package.
TEST_F(WizardTimbradoTest, whileAPackageIsHeldEventsAreHandledAndCancelEndsTheTransfer)
{
    servicio.retiene();
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    alUltimaPagina(w);
    bool atendido = false;
    // Runs inside the event loop that aplicaYEspera has entered, while the run is still going. Its
    // assertion on the package number also fails if a second package is ever sent.
    QObject::connect(&w, &WizardTimbradoThreadForm::paqueteEnviado, &w, [&](int paquete) {
        ASSERT_EQ(paquete, 0);
        // Until the request reaches the stand-in, which holds it.
        while (servicio.retenidas() == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // A queued call runs only when the window's thread handles its events, so atendido turning
        // true shows that the held request does not block that thread.
        QMetaObject::invokeMethod(
            &w, [&atendido] { atendido = true; }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        EXPECT_TRUE(atendido);
        w.pestanas()->setFocus();
        // Ctrl+Tab has to move from the first tab to the warnings, which shows that keyboard input
        // is also handled in the middle of the transfer.
        QTest::keyClick(w.pestanas(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w.pestanas()->currentIndex(), WizardTimbradoThreadForm::tabAdvertencias);
        EXPECT_TRUE(w.enviando());
        w.cancelar()->click();
    });
    DialogScript cajas;
    cajas.answer(mrYes);
    aplicaYEspera(w);
    // Checked again outside the handler: if the package signal never came, the checks inside it
    // would not have run at all, and this one fails.
    EXPECT_TRUE(atendido);
    EXPECT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 1);
    EXPECT_FALSE(timbrado->huboRespuestaQuorix);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The wizard's refusals and its employee filter, apart from the runs so that each suite stays short.
class WizardTimbradoPasosTest : public WizardTimbradoTest
{
};

// The refusals on the way: a taxpayer the service does not know, one without an account, a filter
// that selects no receipt, and Apply without the service's address.
TEST_F(WizardTimbradoPasosTest, refusesEachStepWithItsMessage)
{
    const struct
    {
        const char *caso;
        // Runs once the window is shown and before the first step forward. The cases that change
        // the database also refresh cdsRSocial, because the wizard works from the module's loaded
        // rows.
        std::function<void(WizardTimbradoThreadForm &)> prepara;
        // The page on which the wizard must still be standing after the refusal.
        int pagina;
        const char *mensaje;
    } casos[] = {
        {"no service id",
         [this](WizardTimbradoThreadForm &) {
             sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = 0 WHERE RS_CODIGO = 'BAJIO'"));
             timbrado->cdsRSocial().refrescar();
         },
         WizardTimbradoThreadForm::pgFiltro,
         "La razón social %1 no está registrada en el Sistema de Timbrado "},
        {"no account",
         [this](WizardTimbradoThreadForm &) {
             sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET CT_CODIGO = '' WHERE RS_CODIGO = 'BAJIO'"));
             timbrado->cdsRSocial().refrescar();
         },
         WizardTimbradoThreadForm::pgRecibos, "No se ha especificado la Cuenta de Timbrado"},
        {"no receipts",
         [](WizardTimbradoThreadForm &w) {
             // The copied employees are shifted by at most 500000, so this range lies far above
             // those offsets. The refusal is expected on the reports page, since the lack of
             // receipts is known only after the reports have run.
             w.rbRango()->click();
             w.eInicial()->setText(QStringLiteral("999998"));
             w.eFinal()->setText(QStringLiteral("999999"));
         },
         WizardTimbradoThreadForm::pgReportes, "No hay Recibos por Timbrar "},
    };
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT RS_CONTID, CT_CODIGO FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"));
    ASSERT_TRUE(q.next());
    // The good values are kept and written back after every case, so one case's damage does not
    // cause the next one's refusal.
    const QVariant contid = q.value(0);
    const QVariant cuenta = q.value(1);
    q.finish();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        WizardValidarTimbradoThreadHerenciaForm w(contexto);
        w.show();
        c.prepara(w);
        const QString nombre = timbrado->cdsRSocial().field(QStringLiteral("RS_NOMBRE")).asString();
        DialogScript cajas;
        cajas.answer({mrOk, mrOk, mrOk});
        // Steps forward until a box appears. The bound ends the loop when no refusal comes, and
        // the ASSERT after it then reports the failure.
        for (int i = 0; i < WizardTimbradoThreadForm::pgTimbrado && cajas.shown().empty(); ++i) {
            w.siguiente()->click();
        }
        ASSERT_FALSE(cajas.shown().empty());
        EXPECT_EQ(cajas.shown().back().mensaje,
                  QString::fromUtf8(c.mensaje).replace(QStringLiteral("%1"), nombre));
        EXPECT_EQ(w.paginas()->currentIndex(), c.pagina);
        sqlExec(demo(),
                QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = ?, CT_CODIGO = ? WHERE RS_CODIGO = 'BAJIO'"),
                {contid, cuenta});
        timbrado->cdsRSocial().refrescar();
    }

    // A period of use 2 is stamped as "Otra" whatever its frequency.
    {
        VelaClientDataSet &afectados = timbrado->dataSet(QStringLiteral("cdsPeriodosAfectados"));
        afectados.first();
        afectados.edit();
        // The change is made before the wizard is built, because the frequency is already chosen
        // when the constructor ends; this window is never shown. The same period gave "1=Semana"
        // in the first test.
        afectados.field(QStringLiteral("Uso")).setAsInteger(2);
        afectados.post();
        WizardValidarTimbradoThreadHerenciaForm w(contexto);
        EXPECT_EQ(w.periodicidad()->currentText(), QStringLiteral("12=Otra"));
    }

    // The service's messages before the options and before the filter: a refusal keeps the page.
    {
        WizardValidarTimbradoThreadHerenciaForm w(contexto);
        QList<WizardTimbradoThreadForm::MensajesServicio> mostrados;
        // The callback accepts the taxpayer's notices and refuses the service letter. The first
        // click therefore reaches the options page, and the second asks about the letter and stays
        // there.
        w.muestraMensajesServicio = [&mostrados](WizardTimbradoThreadForm::MensajesServicio cual) {
            mostrados << cual;
            return cual != WizardTimbradoThreadForm::MensajesServicio::cartaServicio;
        };
        // An old text is put in beforehand, so that finding it empty afterwards proves the wizard
        // cleared it.
        timbrado->avisoDetalle = QStringLiteral("aviso anterior");
        w.show();
        w.siguiente()->click();
        w.siguiente()->click();
        EXPECT_EQ(w.paginas()->currentIndex(), WizardTimbradoThreadForm::pgOpciones);
        EXPECT_EQ(mostrados, (QList<WizardTimbradoThreadForm::MensajesServicio>{
                                 WizardTimbradoThreadForm::MensajesServicio::avisosContribuyente,
                                 WizardTimbradoThreadForm::MensajesServicio::cartaServicio}));
        EXPECT_TRUE(timbrado->avisoDetalle.isEmpty()) << "the notices are asked for anew";
    }

    // Apply without the service's address: its box and its log entry, nothing sent.
    clientRegistry()->setTimbradoUrl(QString());
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    // All the pages can be passed without the address; only Apply needs it. No run starts, so
    // aplicaYEspera returns without waiting.
    alUltimaPagina(w);
    DialogScript cajas;
    cajas.answer(mrOk);
    aplicaYEspera(w);
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(
        cajas.shown()[0].mensaje,
        QStringLiteral("No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado"));
    EXPECT_EQ(bitacoras(),
              QStringList{QStringLiteral("Timbrado - Validar timbrado|No hay conectividad con el "
                                         "Sistema de Timbrado.  No hay servidor especificado ")});
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 0);
    EXPECT_EQ(w.cancelar()->text(), QStringLiteral("Salir"));
}

} // namespace cardo

namespace cardo {

// The employee filter: ranges and lists become their filters (empty list items dropped, searches
// appended after a comma), the condition's COLABORA becomes V_EMP_TIMB only with setting 275, and a
// range or list that is not numbers is refused before any report runs.
TEST_F(WizardTimbradoPasosTest, theEmployeeFilterBuildsItsFiltersAndRefusesWhatIsNotNumbers)
{
    // Declared before any wizard because the context passes only its address: locals are destroyed
    // in reverse order, so the wizards go first.
    VelaLookupDataSet condiciones;
    condiciones.setLookupKeyField(QStringLiteral("QU_CODIGO"));
    condiciones.setLookupDescriptionField(QStringLiteral("QU_DESCRIP"));
    condiciones.addStringField(QStringLiteral("QU_CODIGO"), 8);
    condiciones.addStringField(QStringLiteral("QU_DESCRIP"), 30);
    condiciones.addStringField(QStringLiteral("QU_FILTRO"), 255);
    condiciones.createTempDataset();
    condiciones.append();
    condiciones.field(QStringLiteral("QU_CODIGO")).setAsString(QStringLiteral("ACT"));
    condiciones.field(QStringLiteral("QU_DESCRIP")).setAsString(QStringLiteral("Activos"));
    // The blanks around the text and the two spellings of the table name are deliberate test
    // input. The result must be trimmed, and with the setting on both COLABORA and colabora must
    // be replaced; with it off their case is kept.
    condiciones.field(QStringLiteral("QU_FILTRO"))
        .setAsString(QStringLiteral(" COLABORA.CB_ACTIVO = 'S' AND colabora.CB_NIVEL1 <> '' "));
    condiciones.post();
    contexto.condiciones = &condiciones;
    for (const bool transferidos : {false, true}) {
        SCOPED_TRACE(transferidos);
        globales.clear();
        if (transferidos) {
            globales.insert(WizardTimbradoThreadForm::kGlobalTransferidos);
        }
        WizardValidarTimbradoThreadHerenciaForm w(contexto);
        w.eCondicion()->setLlave(QStringLiteral("ACT"));
        EXPECT_EQ(w.filtroCondicion(),
                  transferidos ? QStringLiteral("V_EMP_TIMB.CB_ACTIVO = 'S' AND V_EMP_TIMB.CB_NIVEL1 <> ''")
                               : QStringLiteral("COLABORA.CB_ACTIVO = 'S' AND colabora.CB_NIVEL1 <> ''"));
        // Two searches feed the list: the first writes 123 and the second appends 456 after a
        // comma. Each search must also pass on the state of the setting, and buscados is emptied
        // for the next round.
        elegidos = {QStringLiteral("123"), QStringLiteral("456")};
        w.rbLista()->click();
        w.bLista()->click();
        w.bLista()->click();
        EXPECT_EQ(w.eLista()->text(), QStringLiteral("123,456"));
        EXPECT_EQ(buscados, (QList<bool>{transferidos, transferidos}));
        buscados.clear();
    }
    // The setting for transferred employees is still on here from the last round. The expected
    // range and list filters name NOMINA in any case.
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    w.show();
    // A row has either a filter or an error. An empty filter is a valid result, used when all
    // employees are chosen and the typed values are ignored; a null one means that the step must
    // be refused. Traced: " 5 " is trimmed to 5, ",,7" keeps only 7, and in "1, 2;DROP" the first
    // item passes, so the message quotes the second.
    const struct
    {
        QRadioButton *modo;
        const char *inicial;
        const char *final;
        const char *lista;
        const char *filtro;
        const char *error;
    } casos[] = {
        {w.rbTodos(), "5", "9", "1,2", "", nullptr},
        {w.rbRango(), " 5 ", "9", "", "(NOMINA.CB_CODIGO>= 5) AND (NOMINA.CB_CODIGO<= 9)", nullptr},
        {w.rbLista(), "", "", ",,7", "(NOMINA.CB_CODIGO in ( 7 ))", nullptr},
        {w.rbRango(), "5a", "", "", nullptr,
         "El rango de empleados debe tener sólo números de empleado: \"5a\"."},
        {w.rbLista(), "", "", "1, 2;DROP", nullptr,
         "La lista de empleados debe tener sólo números de empleado separados por comas: \"2;DROP\"."},
    };
    alUltimaPagina(w);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista);
        // The first round walks back from the last page; the later ones are already on the filter
        // page, because neither building a filter nor a refusal leaves it.
        while (w.paginas()->currentIndex() > WizardTimbradoThreadForm::pgFiltro) {
            w.atras()->click();
        }
        c.modo->click();
        w.eInicial()->setText(QString::fromLatin1(c.inicial));
        w.eFinal()->setText(QString::fromLatin1(c.final));
        w.eLista()->setText(QString::fromLatin1(c.lista));
        if (c.filtro != nullptr) {
            EXPECT_EQ(w.filtroRango(), QString::fromLatin1(c.filtro));
            continue;
        }
        // The walk to the last page already ran the reports and left its own status here. The
        // marker replaces it, and a new run would overwrite the marker, so finding it unchanged
        // proves the refusal came first.
        w.reportes()->item(1)->setText(QStringLiteral("sin correr"));
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.error));
        EXPECT_EQ(w.paginas()->currentIndex(), WizardTimbradoThreadForm::pgFiltro);
        EXPECT_EQ(w.reportes()->item(1)->text(), QStringLiteral("sin correr")) << "no report ran";
    }
}

} // namespace cardo

namespace cardo {

// The filter list of each shown column of the periods grid: the column's values over every
// period row, each once, as the grid shows them, and never the custom, blanks or non-blanks
// entries.
TEST_F(WizardTimbradoPasosTest, thePeriodsGridFilterListsHoldEachColumnsValuesOnly)
{
    // One of week 2's payrolls goes to the second employer registration, NORTE's: two rows.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET CB_PATRON = '2' WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                       "PE_NUMERO = 2 AND CB_CODIGO = (SELECT MIN(CB_CODIGO) FROM NOMINA WHERE PE_YEAR = ? "
                       "AND PE_TIPO = 1 AND PE_NUMERO = 2)"),
        {year, year});
    // SetUp loaded these rows before the payroll was moved, so both data sets are filled again.
    // The wizard is built only afterwards and shows two periods.
    VelaClientDataSet &afectados = timbrado->dataSet(QStringLiteral("cdsPeriodosAfectados"));
    afectados.refrescar();
    timbrado->dataSet(QStringLiteral("cdsPeriodosTimbrar")).copiaDatos(afectados);
    const QString bajio =
        sqlScalar(demo(), QStringLiteral("SELECT RS_NOMBRE FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"))
            .toString();
    const QString norte =
        sqlScalar(demo(), QStringLiteral("SELECT RS_NOMBRE FROM RSOCIAL WHERE RS_CODIGO = 'NORTE'"))
            .toString();
    // Counts the whole week, copies included. One payroll now belongs to NORTE and the others to
    // BAJIO, so with 120 payrolls the lists must hold 1 and 119.
    const int empleados =
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                 "PE_NUMERO = 2"),
                  {year})
            .toInt();
    WizardValidarTimbradoThreadHerenciaForm w(contexto);
    VelaGrid &grid = *w.gridPeriodos();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    // Each heading with its expected entries, in the order the list gives them. Timbrados shows
    // that repeats are merged: both rows hold 0, as SetUp unstamped the week, and the list has a
    // single 0.
    const struct
    {
        const char *columna;
        QStringList valores;
    } casos[] = {
        {"Contribuyente", {bajio, norte}},
        {"Empleados", {QStringLiteral("1"), QString::number(empleados - 1)}},
        {"Timbrados", {QStringLiteral("0")}},
        {"A validar", {QStringLiteral("1"), QString::number(empleados - 1)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.columna);
        // The filter list is asked for by the model's column index, which counts hidden columns
        // too, so the index is found from the heading among the visible ones. It stays at -1 when
        // the heading is missing, and the ASSERT then stops the test before the grid is asked.
        int columna = -1;
        for (int i = 0; i < grid.model()->columnCount(); ++i) {
            if (!grid.isColumnHidden(i) &&
                grid.model()->headerData(i, Qt::Horizontal).toString() == QLatin1String(c.columna)) {
                columna = i;
            }
        }
        ASSERT_GE(columna, 0);
        const FilterValueList lista = grid.obtieneValoresFiltro(columna);
        EXPECT_EQ(lista.displayTexts(), c.valores);
        for (const FilterValue &v : lista.entries()) {
            EXPECT_EQ(v.kind, TipoValorFiltro::Valor) << v.displayText.toStdString();
        }
    }
}

} // namespace cardo
