/*
 * Exercises the Fonacot totals and employee screens and the import summary dialog over the demo
 * database. The fixture plays the shell's part: its lambdas read and write mes, year, tipo and
 * razon, and refrescaIMSS counts its calls, marks the module's data stale and reconnects the
 * screen in activa. A test therefore sets activa before it uses selectors that go through the
 * shell. Message boxes are answered and recorded by cajas, and the module's questions, notices and
 * errors by dialogos; answers are queued before the action that needs them.
 */
#include "nomina/tests/nomina_test_support.h"

#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/fonacot_consultas.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/state_combo_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The credit institute's screens over the demo's schedules: January per credit (calculated, over
// NORTE and BAJIO) and February per worker (closed, NORTE only).
class FonacotConsultasTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        // The year comes from the newest schedule in the demo, so the tests do not depend on a
        // fixed one. MAX over an empty table gives null, which converts to 0 and stops the set-up
        // at the assertion.
        year = sqlScalar(demo(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_FON")).toInt();
        ASSERT_GT(year, 0);
        // Rights other than 589 are granted whole; 589 is granted bit by bit. With bits589 = 1 | 2
        // | 4 | 16, that is 23, a question for bit 8 gives 23 & 8 = 0 and is denied. The member is
        // read at each question, so a test may change it midway.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return indice != 589 || (bits589 & bit) != 0;
        };
        ContextoNomina &c = dm->contexto();
        // Getters and setters share the fixture's members, so a test sees what a selector wrote,
        // and a value set before doConnect() is what the screen starts from.
        c.imssMes = [this] { return mes; };
        c.imssYear = [this] { return year; };
        c.imssTipo = [this] { return tipo; };
        c.razonSocial = [this] { return razon; };
        c.setImssMes = [this](int m) { mes = m; };
        c.setImssYear = [this](int y) { year = y; };
        c.setImssTipo = [this](int t) { tipo = t; };
        c.setRazonSocial = [this](const QString &r) { razon = r; };
        c.razonesSociales = [] {
            return std::vector<std::pair<QString, QString>>{
                {QStringLiteral("NORTE"), QString::fromUtf8("Manufacturas del Norte")},
                {QStringLiteral("BAJIO"), QString::fromUtf8("Servicios del Bajío")}};
        };
        // Global 211 gives the loan type and 328 the monthly schedule switch; other numbers read
        // as empty or false.
        c.globalTexto = [this](int global) { return global == 211 ? tipoPrestamo : QString(); };
        c.globalBooleano = [this](int global) { return global == 328 && cedulaMensual; };
        // What the shell does: the IMSS values are stale for the module, the active screen reconnects.
        c.refrescaIMSS = [this] {
            // The count tells the tests which selectors go through the shell. The notifications
            // come before the reconnection, so that the screen finds its data stale and reads it
            // again instead of showing what it had.
            ++refrescos;
            dm->notifyDataChange({}, TipoEstado::stIMSS);
            dm->notifyDataChange({}, TipoEstado::stRazonSocial);
            // Without an active screen the refresh ends with the notifications.
            if (activa != nullptr) {
                activa->reConnect();
            }
        };
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        cajas.reset();
        // The rights lambda captures this fixture, so it is dropped before the fixture goes away.
        ServiciosForma::limpia();
        NominaEndToEndTest::TearDown();
    }

    // Searches inside the named page because the same box name, FT_STATUS for one, exists on more
    // than one page. A missing page or box gives "<sin FT_STATUS>", so the comparison fails with
    // the name of what was not found instead of dereferencing null.
    static QString valor(QWidget &w, const char *pagina, const char *campo)
    {
        QWidget *p = w.findChild<QWidget *>(QString::fromLatin1(pagina));
        auto *t = p != nullptr ? p->findChild<VelaTextBox *>(QString::fromLatin1(campo)) : nullptr;
        return t != nullptr ? t->text().trimmed()
                            : QStringLiteral("<sin %1>").arg(QString::fromLatin1(campo));
    }
    static void eligeRazon(BaseGridLecturaFonacot &w, const QString &codigo)
    {
        QComboBox *cb = w.razonCB();
        // An empty code means the first entry, " = Todas"; an unknown code gives -1 and fails the
        // assertion below. That assertion leaves just this helper, and the calling test goes on.
        const int i = codigo.isEmpty() ? 0 : cb->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toStdString();
        cb->setCurrentIndex(i);
        // Qt emits activated when the user picks an entry, not when setCurrentIndex() is called
        // from code, so the signal is raised by hand.
        emit cb->activated(i);
    }
    static void eligeIndice(StateComboBox *cb, int indice)
    {
        cb->setIndice(indice);
        // The look-up is run by hand after the index is set; its ok result is not used here.
        bool ok = false;
        cb->onLookUp(ok);
    }
    static int renglones(const VelaGrid *g) { return g->model()->rowCount(); }
    static int columna(const VelaGrid *g, const char *campo)
    {
        // -1 stands for a grid without a DataSetTableModel.
        const auto *m = qobject_cast<const DataSetTableModel *>(g->model());
        return m != nullptr ? m->columnOf(QString::fromLatin1(campo)) : -1;
    }
    // The boxes shown since the start of the test as "title|message", oldest first. The list is
    // not cleared between steps, so tests look at its last entries or its size.
    QStringList textos() const
    {
        QStringList t;
        for (const ShownDialog &d : cajas->shown()) {
            t << d.titulo + u'|' + d.mensaje;
        }
        return t;
    }

    int mes = 1;
    int tipo = 0;
    QString razon = QStringLiteral("NORTE");
    QString tipoPrestamo = QStringLiteral("N");
    bool cedulaMensual = true;
    int bits589 = 1 | 2 | 4 | 8 | 16;
    int year = 0;
    int refrescos = 0;
    // Not owned. It has to point to a living screen or be null whenever refrescaIMSS may run.
    BaseConsulta *activa = nullptr;
    std::unique_ptr<DialogScript> cajas;
};

TEST_F(FonacotConsultasTest, everySelectorReadsTheMonthAgainAndAllEntitiesNeedNoShellRefresh)
{
    FonacotDatosTot w(*dm);
    activa = &w;
    ASSERT_TRUE(w.doConnect());
    EXPECT_TRUE(w.hospedar());
    w.show();
    // The monthly schedule's pages; the old summary hidden.
    EXPECT_FALSE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaResumen2017())));
    EXPECT_TRUE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaResumen())));
    EXPECT_TRUE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaDiferencias())));
    EXPECT_EQ(w.paginas()->currentWidget(), w.paginaResumen());
    // From the first showing every legal entity is read, whatever the session's.
    EXPECT_EQ(w.razonCB()->currentText(), QStringLiteral(" = Todas"));
    // " = Todas" and the two entities of razonesSociales.
    EXPECT_EQ(w.razonCB()->count(), 3);
    EXPECT_EQ(w.mesCB()->currentText(), QStringLiteral("Enero"));
    EXPECT_EQ(w.anioCB()->currentText(), QString::number(year));
    EXPECT_EQ(valor(w, "tsResumen", "FT_RETENC"), QStringLiteral("$6,508.50"));
    EXPECT_EQ(valor(w, "tsResumen", "FT_STATUS"), QStringLiteral("Calculada Total"));
    EXPECT_EQ(valor(w, "tsResumen", "FT_CUANTOS"), QStringLiteral("6"));
    EXPECT_EQ(w.formato()->text(), QString::fromUtf8("Cédula por crédito"));
    testing::capturaPestanasSiSePide(&w, w.paginas(), QStringLiteral("fonacot_totales"));

    // One legal entity: the session takes it and the shell refreshes the open screens.
    eligeRazon(w, QStringLiteral("BAJIO"));
    EXPECT_EQ(razon, QStringLiteral("BAJIO"));
    EXPECT_FALSE(dm->todasLasRazones);
    // Choosing a single entity takes exactly one trip through the shell. The running count in
    // refrescos is compared after each selector from here on.
    EXPECT_EQ(refrescos, 1);
    // BAJIO's part of the $6,508.50 above, which leaves $4,342.75 for NORTE; likewise 2 of the 6
    // detail rows are BAJIO's.
    EXPECT_EQ(valor(w, "tsResumen", "FT_RETENC"), QStringLiteral("$2,165.75"));
    EXPECT_EQ(w.razonCB()->currentData().toString(), QStringLiteral("BAJIO"));
    EXPECT_EQ(renglones(w.gridDiferencias()), 2);

    // " = Todas" reads the four again by itself.
    eligeRazon(w, QString());
    // Still 1: the session's entity is emptied and the figures change without the shell being
    // called.
    EXPECT_EQ(refrescos, 1);
    EXPECT_TRUE(dm->todasLasRazones);
    EXPECT_EQ(razon, QString());
    EXPECT_EQ(valor(w, "tsResumen", "FT_RETENC"), QStringLiteral("$6,508.50"));
    EXPECT_EQ(renglones(w.gridDiferencias()), 6);

    // February, closed: its schedule is NORTE's alone, so over all entities no format shows.
    eligeIndice(w.mesCB(), 2);
    EXPECT_EQ(mes, 2);
    // While the screen is over all entities, a change of month does not go through the shell
    // either.
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(valor(w, "tsResumen", "FT_STATUS"), QStringLiteral("Afectada Total"));
    EXPECT_EQ(valor(w, "tsResumen", "FT_CUANTOS"), QStringLiteral("3"));
    EXPECT_EQ(w.formato()->text(), QString());
    EXPECT_EQ(renglones(w.gridDiferencias()), 3);
    // NORTE's is per worker: the count of credits does not apply.
    eligeRazon(w, QStringLiteral("NORTE"));
    // Back to one entity, so the shell is called again and the count goes from 1 to 2.
    EXPECT_EQ(refrescos, 2);
    EXPECT_EQ(w.formato()->text(), QString::fromUtf8("Cédula por trabajador"));
    EXPECT_EQ(valor(w, "tsResumen", "FT_CUANTOS"), QStringLiteral("No aplica"));
    testing::capturaSiSePide(&w, QStringLiteral("fonacot_totales_por_trabajador"));

    // A year without anything: one "Sin Calcular" row, no format.
    w.yearUp()->click();
    // The module and the fixture must agree on the new year, since the arrow writes it through the
    // context.
    EXPECT_EQ(year, dm->imssYear());
    EXPECT_EQ(w.anioCB()->currentText(), QString::number(year));
    EXPECT_EQ(valor(w, "tsResumen", "FT_STATUS"), QStringLiteral("Sin Calcular"));
    EXPECT_EQ(w.formato()->text(), QString());
    EXPECT_EQ(renglones(w.gridDiferencias()), 0);
    w.yearDown()->click();
    EXPECT_EQ(valor(w, "tsResumen", "FT_STATUS"), QStringLiteral("Afectada Total"));
    // With NORTE selected each arrow costs one refresh: 2 before, one for the year up and one for
    // the year down.
    EXPECT_EQ(refrescos, 4);

    // The settlement type goes through the shell.
    eligeIndice(w.tipoCB(), 1);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(refrescos, 5);
    // None of the changes above may raise a message box, not even the year without data.
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(FonacotConsultasTest, theDetailShowsOnlyDifferencesOnRequestAndThePercentageWarnsAtNinety)
{
    FonacotDatosTot w(*dm);
    activa = &w;
    ASSERT_TRUE(w.doConnect());
    w.show();
    VelaGrid *g = w.gridDiferencias();
    EXPECT_EQ(renglones(g), 6);
    EXPECT_EQ(valor(w, "gbDiferencias", "Total"), QStringLiteral("$1,665.12"));
    EXPECT_EQ(valor(w, "gbDiferencias", "PagoMenos"), QStringLiteral("2"));
    // The choice is kept in the module, not just in the check, and the rows drop from 6 to 3.
    // PagoMenos shows 2, so that figure is not the number of rows the filter leaves.
    w.soloDiferencias()->click();
    EXPECT_TRUE(dm->fonacotSoloDiferencias);
    ASSERT_EQ(renglones(g), 3);
    QStringList creditos;
    const int credito = columna(g, "PR_REFEREN");
    for (int r = 0; r < renglones(g); ++r) {
        // Read through the model by field name, so the check does not depend on the position of
        // the column.
        creditos << g->model()->data(g->model()->index(r, credito)).toString();
    }
    EXPECT_EQ(creditos, (QStringList{QStringLiteral("41060023"), QStringLiteral("41100031"),
                                     QStringLiteral("41180068")}));
    w.paginas()->setCurrentWidget(w.paginaDiferencias());
    testing::capturaSiSePide(&w, QStringLiteral("fonacot_totales_solo_diferencias"));
    // The second click takes the filter off and brings the six rows back.
    w.soloDiferencias()->click();
    EXPECT_EQ(renglones(g), 6);

    // 74.42% over all entities is drawn in red; BAJIO's 103.69% in the window's colour.
    const auto rojo = [&w] {
        // The warning is a palette colour on the label, so it has to be set back when the next
        // figure is high enough.
        return w.porcentaje()->palette().color(QPalette::WindowText) == QColor(Qt::red);
    };
    // The figures of the page agree: the $1,665.12 of difference taken from $6,508.50 leaves
    // $4,843.38, and 4,843.38 / 6,508.50 is 74.42%. That is under ninety, so it is red; BAJIO's
    // 103.69% below is over it.
    EXPECT_EQ(valor(w, "tsResumen", "FC_PORCENTAJE"), QStringLiteral("74.42%"));
    EXPECT_TRUE(rojo());
    eligeRazon(w, QStringLiteral("BAJIO"));
    EXPECT_EQ(valor(w, "tsResumen", "FC_PORCENTAJE"), QStringLiteral("103.69%"));
    EXPECT_FALSE(rojo());
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(FonacotConsultasTest, closingOpeningAndDeletingFollowTheStatusAndTheBitsOfTheRight)
{
    // Reads the stored status of a month directly, so the checks do not rest on what the screen
    // shows.
    const auto status = [this](int m) {
        return cuenta(QStringLiteral("SELECT FT_STATUS FROM FON_TOT WHERE FT_MONTH = %1").arg(m));
    };
    {
        // Without bit 8 closing is disabled, while bit 16 keeps opening enabled.
        bits589 = 1 | 2 | 4 | 16;
        FonacotDatosTot w(*dm);
        activa = &w;
        ASSERT_TRUE(w.doConnect());
        w.show();
        // The buttons exist twice, for the old summary and for the monthly one, and both pairs
        // must follow the same bits.
        for (const bool vieja : {true, false}) {
            EXPECT_FALSE(w.cierra(vieja)->isEnabled());
            EXPECT_TRUE(w.abre(vieja)->isEnabled());
        }
        // Now bits 2 and 16 are missing and 8 is back: closing is enabled, opening disabled and
        // deleting refused.
        bits589 = 1 | 4 | 8;
        FonacotDatosTot sinAbrir(*dm);
        ASSERT_TRUE(sinAbrir.doConnect());
        sinAbrir.show();
        EXPECT_TRUE(sinAbrir.cierra(false)->isEnabled());
        EXPECT_FALSE(sinAbrir.abre(false)->isEnabled());
        // Deleting without bit 2 is refused before anything is asked.
        cajas->answer(mrOk);
        // The refusal is a message box, answered by the OK queued above. The empty list of
        // questions shows that the right is checked before the confirmation.
        sinAbrir.doDelete();
        EXPECT_EQ(textos().last(),
                  QStringLiteral("Totales de Fonacot|No tiene Permiso para Borrar Registros"));
        EXPECT_TRUE(dialogos.preguntas.isEmpty());
    }
    bits589 = 1 | 2 | 4 | 8 | 16;
    FonacotDatosTot w(*dm);
    // The screen of the block above has been destroyed, so activa must be pointed to this one
    // before anything refreshes.
    activa = &w;
    ASSERT_TRUE(w.doConnect());
    w.show();
    // January closes from "Calculada Total" on Yes; closing again names the status it needs.
    dialogos.respuestasSiNo = {true, true};
    w.cierra(false)->click();
    // The stored status is 3 for a closed month and goes back to 2 when it is opened again.
    EXPECT_EQ(status(1), 3);
    EXPECT_EQ(valor(w, "tsResumen", "FT_STATUS"), QStringLiteral("Afectada Total"));
    // The status is no longer "Calculada Total", so this click gives a notice and leaves the month
    // as it was.
    w.cierra(false)->click();
    EXPECT_EQ(
        dialogos.informaciones.last(),
        QString::fromUtf8("¡ Atención !|El status de cálculo Fonacot debe ser igual a Calculada Total"));
    // A closed month is not deleted.
    w.doDelete();
    // The right is there this time; it is the closed status that stops the deletion, with an error
    // and the row untouched.
    EXPECT_EQ(dialogos.errores.last(), QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
    EXPECT_EQ(status(1), 3);
    dialogos.respuestasSiNo = {true};
    w.abre(false)->click();
    EXPECT_EQ(status(1), 2);
    // Opened, it is deleted on Yes, and the screen shows the month without totals.
    dialogos.respuestasSiNo = {true};
    w.doDelete();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM FON_TOT WHERE FT_MONTH = 1")), 0);
    // With the totals gone the status is looked up on the old summary's page, not on tsResumen as
    // before.
    EXPECT_EQ(valor(w, "tsResumen2017", "FT_STATUS"), QStringLiteral("Sin Calcular"));
    // The single box is the refusal for the missing right; the notices and errors after it went
    // through dialogos.
    EXPECT_EQ(textos().size(), 1) << textos().join(u'\n').toStdString();
}

TEST_F(FonacotConsultasTest, withoutTheLoanTypeTheScreenSaysSoAndIsNotHosted)
{
    // Blanks count as undefined, the same as an empty value. It is set before doConnect(), where
    // the setting is looked at.
    tipoPrestamo = QStringLiteral("  ");
    FonacotDatosTot w(*dm);
    cajas->answer(mrOk);
    ASSERT_TRUE(w.doConnect());
    // doConnect() still answers true; hospedar() is what tells the caller not to show the screen.
    EXPECT_FALSE(w.hospedar());
    EXPECT_EQ(textos(),
              (QStringList{QString::fromUtf8(
                  "Totales de Fonacot|No ha definido el Tipo de préstamo Fonacot en Globales de Nómina.")}));
    // The check comes before any read, so the totals are never opened.
    EXPECT_FALSE(dm->cdsFonTot().isActive());
}

// A read the server refuses is shown under the screen's caption; the screen stays, empty.
TEST_F(FonacotConsultasTest, aRefusedReadIsShownAndTheScreenStays)
{
    // Without a company the server cannot serve the read, which makes both screens fail on
    // connecting.
    dm->contexto().empresa = [] { return OleVariant(); };
    for (const bool totales : {true, false}) {
        SCOPED_TRACE(totales);
        std::unique_ptr<BaseConsulta> w;
        if (totales) {
            w = std::make_unique<FonacotDatosTot>(*dm);
        } else {
            w = std::make_unique<FonacotDatosEmpleado>(*dm);
        }
        // The list of boxes accumulates over the two passes, so the new one is counted from here.
        const std::size_t antes = cajas->shown().size();
        cajas->answer(mrOk);
        EXPECT_TRUE(w->doConnect());
        // Unlike the missing loan type, a failed read does not keep the screen from being hosted.
        EXPECT_TRUE(w->hospedar());
        ASSERT_EQ(cajas->shown().size(), antes + 1);
        EXPECT_EQ(cajas->shown().back().titulo, w->windowTitle());
        EXPECT_FALSE(cajas->shown().back().mensaje.trimmed().isEmpty());
    }
}

TEST_F(FonacotConsultasTest, theOldSummaryStandsAloneWithoutTheMonthlySchedule)
{
    // Set before the screen connects: the pages shown are the reverse of those of the monthly
    // schedule.
    cedulaMensual = false;
    FonacotDatosTot w(*dm);
    activa = &w;
    ASSERT_TRUE(w.doConnect());
    w.show();
    EXPECT_TRUE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaResumen2017())));
    EXPECT_FALSE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaResumen())));
    EXPECT_FALSE(w.paginas()->isTabVisible(w.paginas()->indexOf(w.paginaDiferencias())));
    // The same $4,843.38 that the monthly page implies, $6,508.50 less $1,665.12 of difference.
    EXPECT_EQ(valor(w, "tsResumen2017", "FT_NOMINA"), QStringLiteral("$4,843.38"));
    testing::capturaSiSePide(&w, QStringLiteral("fonacot_totales_2017"));
}

TEST_F(FonacotConsultasTest, theEmployeeScreenShowsHisCreditsUnderTheCaptionsOfTheSetting)
{
    dm->contexto().empleado = [] { return 110; };
    for (const bool mensual : {true, false}) {
        SCOPED_TRACE(mensual);
        // A new screen is built in each pass, so its captions are taken from the setting just
        // changed.
        cedulaMensual = mensual;
        FonacotDatosEmpleado w(*dm);
        activa = &w;
        ASSERT_TRUE(w.doConnect());
        w.show();
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblRetenc"))->text(),
                  mensual ? QStringLiteral("Pago Requerido:") : QString::fromUtf8("Tot. Retención Mensual:"));
        EXPECT_EQ(w.findChild<VelaTextBox *>(QStringLiteral("FE_INCIDE"))->text(),
                  QStringLiteral("Incapacidad"));
        EXPECT_EQ(w.findChild<VelaTextBox *>(QStringLiteral("FE_CUANTOS"))->text(), QStringLiteral("2"));
        ASSERT_EQ(w.grid()->model()->rowCount(), 2);
        EXPECT_EQ(w.grid()->model()->headerData(columna(w.grid(), "FC_NOMINA"), Qt::Horizontal).toString(),
                  mensual ? QString::fromUtf8("Retención de Nómina") : QStringLiteral("Descuento Nómina"));
        if (mensual) {
            testing::capturaSiSePide(&w, QStringLiteral("fonacot_empleado"));
        }
        // A history: nothing is added, changed or deleted, whatever the rights.
        cajas->answer({mrOk, mrOk, mrOk});
        w.doInsert();
        w.doEdit();
        w.doDelete();
        // The second pass finds the first one's boxes in the list, so just the last three are
        // compared.
        const QStringList t = textos().mid(textos().size() - 3);
        EXPECT_EQ(
            t, (QStringList{
                   QStringLiteral(
                       "Fonacot: Totales por Empleado|No se puede agregar el historial de pagos Fonacot"),
                   QStringLiteral(
                       "Fonacot: Totales por Empleado|No se puede modificar el historial de pagos Fonacot"),
                   QStringLiteral(
                       "Fonacot: Totales por Empleado|No se puede borrar el historial de pagos Fonacot")}));
        // The screen is destroyed at the end of the pass and the pointer would outlive it.
        activa = nullptr;
    }
}

// The import's summary: the records not processed, the summary text rearranged, the credit
// column only for a per-credit schedule; closing it marks the detail stale.
TEST_F(FonacotConsultasTest, theImportSummaryShowsTheUnprocessedRecordsAndTheRearrangedText)
{
    bool porCredito = false;
    // The counters are set off by five spaces, "existentes" gets its capital and the total goes on
    // a line of its own. porCredito is an output: it starts false and must come back true because
    // the text speaks of "créditos".
    EXPECT_EQ(DetalleImportacionCedula::acomodaResumen(
                  QString::fromUtf8("Nuevos: 2 existentes: 1 Total de créditos: 3 Préstamos afectados: 3 "
                                    "Reactivados: 0"),
                  porCredito),
              QString::fromUtf8("     Nuevos: 2      Existentes: 1 \r\n Total de créditos: 3 \r\n Préstamos "
                                "afectados: 3      Reactivados: 0"));
    EXPECT_TRUE(porCredito);
    // porCredito is still true from the call above, so the false expected next proves that a total
    // of "trabajadores" writes it too.
    DetalleImportacionCedula::acomodaResumen(QStringLiteral("Nuevos: 2 Total de trabajadores: 2"),
                                             porCredito);
    EXPECT_FALSE(porCredito);

    // Replaces the stored import by folio 7 with the given summary and two detail rows, 7770001
    // and 7770002. The old detail is deleted before its header, and the new header is inserted
    // before its detail.
    const auto muestra = [this](const QString &detalle) {
        sqlExec(demo(), QStringLiteral("DELETE FROM FON_IMPORTA_DET"));
        sqlExec(demo(), QStringLiteral("DELETE FROM FON_IMPORTA"));
        sqlExec(demo(),
                QStringLiteral("INSERT INTO FON_IMPORTA (FI_FOLIO, FI_YEAR, FI_MES, FI_FECHA, FI_DETALLE, "
                               "US_CODIGO) VALUES (7, ?, 3, '2026-12-17', ?, 1)"),
                {year, detalle});
        for (int r = 1; r <= 2; ++r) {
            sqlExec(
                demo(),
                QStringLiteral("INSERT INTO FON_IMPORTA_DET (FI_FOLIO, FD_RENGLON, NFonacot, Credito, RFC, "
                               "Nombre) VALUES (7, ?, ?, ?, 'XAXX010101000', 'ACREDITADO')"),
                {r, QStringLiteral("777000%1").arg(r), QStringLiteral("5199001%1").arg(r)});
        }
    };
    const auto titulos = [](VelaGrid *grid) {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            // Hidden columns are skipped: the credit column stays in the model and is just not
            // shown.
            if (!grid->isColumnHidden(c)) {
                t << grid->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        return t;
    };
    // One dialog serves both showings below, which is what puts the second read to the test.
    DetalleImportacionCedula w(*dm);
    muestra(QString::fromUtf8("Nuevos: 1 Total de créditos: 3"));
    QStringList columnas;
    int filas = 0;
    QString texto;
    {
        ModalScript script;
        // The values are copied out while the dialog is open and compared after it closes. The
        // script has to be alive and its answer queued before ejecutaModal(), which does not
        // return until OK is clicked.
        script.answer([&](QDialog &) {
            columnas = titulos(w.grid());
            filas = w.grid()->model()->rowCount();
            texto = w.resumen()->toPlainText();
            testing::capturaSiSePide(&w, QStringLiteral("detalle_importacion_cedula"));
            w.ok()->click();
        });
        ejecutaModal(w);
    }
    // The two stored rows, although the summary text speaks of 3 credits: the grid follows the
    // detail table and not the text.
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("No. Fonacot"), QString::fromUtf8("No. Crédito"),
                                     QStringLiteral("RFC"), QStringLiteral("Nombre")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("     Nuevos"))) << texto.toStdString();
    // Closing leaves the detail marked for refresh; without that, the second showing could present
    // the first import again.
    EXPECT_TRUE(dm->cdsDetalleImportacion().hayQueRefrescar());
    // A per-worker summary hides the credit; the next showing reads again.
    muestra(QStringLiteral("Nuevos: 1 Total de trabajadores: 1"));
    {
        ModalScript script;
        script.answer([&](QDialog &) {
            columnas = titulos(w.grid());
            w.ok()->click();
        });
        ejecutaModal(w);
    }
    // The credit column, visible in the first showing, is hidden in the same dialog once the
    // summary counts workers.
    EXPECT_EQ(columnas,
              (QStringList{QStringLiteral("No. Fonacot"), QStringLiteral("RFC"), QStringLiteral("Nombre")}));
}

} // namespace cardo
