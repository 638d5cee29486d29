/*
 * Drives the payroll wizards the way a user would: it fills in their edits, presses the next
 * button, and reads back the parameter list, the summary and the message boxes. The fixture fills
 * concept, receipt series and series order tables in memory and hands them to the wizards through
 * pointers in one context object. A kit of static helpers turns parameters and summary into text,
 * so that one comparison covers names, kinds, values and order. Session state such as the period,
 * the payroll type or the right is set before the wizard is built, and a DialogScript is set up
 * before a press that should raise a box.
 */
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wizards_nomina.h"
#include "server_api/procesos/tipos_calculo.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// Static helpers with no state of their own, so a result depends only on the wizard or parameter
// list passed in.
struct WizardsNominaKit
{
    static const char *tipo(FieldType t)
    {
        switch (t) {
        case FieldType::Integer:
            return "int";
        case FieldType::Date:
            return "date";
        case FieldType::String:
            return "str";
        case FieldType::Boolean:
            return "bool";
        default:
            // A kind without a short name prints as "?", so an unexpected type shows up as a
            // difference in the compared text.
            return "?";
        }
    }

    // "Name kind=value" of the parameters after the session's active values (after
    // "CodigoEmpresa"), dates as ISO texts and Booleans as S/N.
    static QString propios(const VelaParams &p)
    {
        QStringList lineas;
        // The start is one past the marker. Should the marker be missing with an index of -1, the
        // start becomes 0 and the whole list is printed, which makes the comparison fail visibly.
        const int desde = p.indexOf(QStringLiteral("CodigoEmpresa")) + 1;
        for (int i = desde; i < p.count(); ++i) {
            const VelaParam &v = p.at(i);
            QString valor = v.value.toString();
            if (v.fieldType == FieldType::Date) {
                // The ISO form keeps the expected text the same under any locale, for instance
                // 2021-01-04.
                valor = v.value.toDateTime().toQDate().toString(Qt::ISODate);
            } else if (v.fieldType == FieldType::Boolean) {
                valor = v.value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
            }
            // The three texts go into a single arg call, which replaces the markers in one pass.
            // With chained calls a name or value containing something like "%2" would itself be
            // substituted.
            lineas << QStringLiteral("%1 %2=%3").arg(v.name, QLatin1String(tipo(v.fieldType)), valor);
        }
        return lineas.join(u'|');
    }

    // A name that is not in the list gives a default OleVariant instead of an access at a negative
    // position.
    static OleVariant valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QLatin1String(nombre));
        return i >= 0 ? p.at(i).value : OleVariant();
    }

    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList lineas;
        // Widgets are looked up by number from 1 until a label or its value is missing, so the
        // numbering must have no gaps: whatever follows a gap is not read.
        for (int i = 1;; ++i) {
            auto *etiqueta =
                w.grupoParametros()->findChild<QLabel *>(QStringLiteral("ResumenEtiqueta%1").arg(i));
            auto *valor = w.grupoParametros()->findChild<QWidget *>(QStringLiteral("ResumenValor%1").arg(i));
            if (etiqueta == nullptr || valor == nullptr) {
                break;
            }
            // The value is read through Qt's "text" property because it is only known to be a
            // QWidget. A widget without that property contributes an empty text.
            lineas << etiqueta->text() + u' ' + valor->property("text").toString();
        }
        return lineas;
    }

    // Presses the next button until the execution page is reached. It reports nothing itself, so a
    // test that depends on the arrival asserts the current page afterwards.
    static void alResumen(CxBaseWizard &w)
    {
        // The limit of six presses ends the loop when a page refuses to advance; without it a
        // refusal would repeat forever.
        for (int i = 0; i < 6 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
    }

    // Pages are switched through the stacked widget and not with the next button, so the checks
    // behind that button are not needed to reach them. The wizard is left on page 0, and a test
    // that was further on must return to its page itself.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }
};

// The demo company open as its user, on weekly period 3, with the catalogue's concepts and
// receipt series as the wizards read them.
class WizardsNominaTest : public WizNomSesionTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below use the session and the period it
        // provides.
        WizNomSesionTest::SetUp();
        // This is the starting state for each test; those that need another status or use call
        // periodo again before building their wizard.
        periodo("PE_STATUS = 0, PE_USO = 0");
        contexto.proceso.cliente = &sesion;
        contexto.conceptos = &conceptos;
        contexto.folios = &folios;
        contexto.ordenFolios = &ordenFolios;
        // A fixed folder makes the path proposed by the trace wizard the same on every machine.
        contexto.carpetaDocumentos = [] { return QStringLiteral("/home/nomina/Documentos"); };

        conceptos.setLookupKeyField(QStringLiteral("CO_NUMERO"));
        conceptos.setLookupDescriptionField(QStringLiteral("CO_DESCRIP"));
        conceptos.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
        conceptos.addFieldDef({QStringLiteral("CO_DESCRIP"), FieldType::String, 30});
        conceptos.addFieldDef({QStringLiteral("CO_FORMULA"), FieldType::String, 255});
        conceptos.createDataSet();
        // Concept 51 is the one the trace wizard is expected to propose, with its description and
        // formula. It stands between two others, so taking the first or the last row would not
        // give the expected result.
        for (const auto &[numero, descripcion, formula] :
             {std::tuple{1, "Sueldo", "SALARIO * DIAS"}, std::tuple{51, "ISPT", "ISPT()"},
              std::tuple{1001, "Neto", "NETO"}}) {
            conceptos.append();
            conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
            conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
            conceptos.field(QStringLiteral("CO_FORMULA")).setAsString(QString::fromUtf8(formula));
            conceptos.post();
        }
        conceptos.mergeChangeLog();

        folios.setLookupKeyField(QStringLiteral("FL_CODIGO"));
        folios.setLookupDescriptionField(QStringLiteral("FL_DESCRIP"));
        // The code and the limits of the run are integers, since the wizard calculates with them:
        // a run ending at 180 leads to 181.
        for (const char *campo : {"FL_CODIGO", "FL_INICIAL", "FL_FINAL"}) {
            folios.addFieldDef({QString::fromLatin1(campo), FieldType::Integer});
        }
        for (const char *campo :
             {"FL_DESCRIP", "FL_MONTO", "FL_CEROS", "FL_REPITE", "FL_FILTRO", "QU_CODIGO"}) {
            folios.addFieldDef({QString::fromLatin1(campo), FieldType::String, 255});
        }
        folios.addFieldDef({QStringLiteral("FL_MONEDA"), FieldType::Float});
        folios.createDataSet();
        // There is no series 1 on purpose: a wizard that proposes 2 must have read the table,
        // because 1 is what it proposes when the table is empty.
        serie(2, "Cheques", 1, 40, "N");
        // The series used by the numbering tests. Its last run, 120 to 180, gives 181 as the next
        // number, and its "S" must appear as a checked box.
        serie(3, "Recibos Nómina", 120, 180, "S");
        folios.mergeChangeLog();
        ordenFolios.addFieldDef({QStringLiteral("OF_CAMPO"), FieldType::String, 255});
        ordenFolios.addFieldDef({QStringLiteral("OF_TITULO"), FieldType::String, 60});
        ordenFolios.addFieldDef({QStringLiteral("OF_DESCEND"), FieldType::String, 1});
        ordenFolios.createDataSet();
        // One ascending and one descending field, so that the order text shows both forms: the
        // field alone, and the field followed by DESC.
        for (const auto &[campo, titulo, descendente] :
             {std::tuple{"CB_CODIGO", "Número", "N"}, std::tuple{"NO_NETO", "Neto", "S"}}) {
            ordenFolios.append();
            ordenFolios.field(QStringLiteral("OF_CAMPO")).setAsString(QString::fromLatin1(campo));
            ordenFolios.field(QStringLiteral("OF_TITULO")).setAsString(QString::fromUtf8(titulo));
            ordenFolios.field(QStringLiteral("OF_DESCEND")).setAsString(QString::fromLatin1(descendente));
            ordenFolios.post();
        }
        ordenFolios.mergeChangeLog();
    }

    // Appends one series to folios, whose data set must already exist. The limits and the "S" or
    // "N" of ceros vary; amount, filter and repeat flag are the same for each series, so tests can
    // expect NO_NETO and CB_ACTIVO = 'S' whichever series they pick.
    void serie(int codigo, const char *descripcion, int inicial, int final, const char *ceros)
    {
        folios.append();
        folios.field(QStringLiteral("FL_CODIGO")).setAsInteger(codigo);
        folios.field(QStringLiteral("FL_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        folios.field(QStringLiteral("FL_MONTO")).setAsString(QStringLiteral("NO_NETO"));
        folios.field(QStringLiteral("FL_CEROS")).setAsString(QString::fromLatin1(ceros));
        folios.field(QStringLiteral("FL_REPITE")).setAsString(QStringLiteral("N"));
        folios.field(QStringLiteral("FL_FILTRO")).setAsString(QStringLiteral("CB_ACTIVO = 'S'"));
        folios.field(QStringLiteral("QU_CODIGO")).setAsString(QString());
        folios.field(QStringLiteral("FL_INICIAL")).setAsInteger(inicial);
        folios.field(QStringLiteral("FL_FINAL")).setAsInteger(final);
        folios.field(QStringLiteral("FL_MONEDA")).setAsFloat(0);
        folios.post();
    }

    // Holds the addresses of the session and of the data sets below. They belong to the fixture,
    // so they outlive the wizards created inside a test body.
    ContextoWizardsNomina contexto;
    VelaLookupDataSet conceptos;
    VelaLookupDataSet folios;
    VelaLookupDataSet ordenFolios;
};

// Checks the decision function alone, without a session or a wizard. The same status can give
// opposite offers: a fully calculated ordinary period gives "0011" and proposes 2 with a range,
// but "1100" and proposes 1 with all employees. For a special period the range gives "1111", still
// proposing 2.
TEST(TiposCalculoNomina, offeredAndProposedByStatusUseAndFilter)
{
    using S = StatusPeriodo;
    using U = UsoPeriodo;
    using F = TipoRangoActivo;
    const struct
    {
        S status;
        U uso;
        F filtro;
        const char *habilitados; // Nueva, Todos, Rango, Pendiente
        // Index from 0 to 3 in the same order as the digits. In each row it points at a kind that
        // is enabled, so "1101" can propose 3 but not 2.
        int preseleccion;
    } casos[] = {
        {S::spNueva, U::upOrdinaria, F::raRango, "1000", 0},
        {S::spCalculadaTotal, U::upOrdinaria, F::raRango, "0011", 2},
        {S::spCalculadaTotal, U::upOrdinaria, F::raLista, "0011", 2},
        {S::spCalculadaParcial, U::upOrdinaria, F::raTodos, "1101", 3},
        {S::spCalculadaTotal, U::upOrdinaria, F::raTodos, "1100", 1},
        {S::spAfectadaParcial, U::upOrdinaria, F::raTodos, "0111", 3},
        {S::spPreNomina, U::upOrdinaria, F::raTodos, "1100", 1},
        {S::spSinCalcular, U::upOrdinaria, F::raTodos, "1100", 1},
        {S::spAfectadaTotal, U::upOrdinaria, F::raTodos, "1100", 1},
        {S::spNueva, U::upEspecial, F::raTodos, "1100", 0},
        {S::spNueva, U::upEspecial, F::raLista, "1111", 0},
        {S::spCalculadaParcial, U::upEspecial, F::raTodos, "1101", 3},
        {S::spCalculadaTotal, U::upEspecial, F::raTodos, "1100", 1},
        {S::spCalculadaTotal, U::upEspecial, F::raRango, "1111", 2},
    };
    for (const auto &c : casos) {
        // Names the failing row by the numbers of its three inputs, since the loop runs the same
        // expectations for all of them.
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(int(c.status)).arg(int(c.uso)).arg(int(c.filtro)).toStdString());
        const TiposCalculoOfrecidos r = tiposCalculoOfrecidos(c.status, c.uso, c.filtro);
        QString habilitados;
        // The flags are joined into digits so that a failure shows the whole offer at once and not
        // a single flag.
        for (const bool h : r.habilitados) {
            habilitados += h ? u'1' : u'0';
        }
        EXPECT_EQ(habilitados, QLatin1String(c.habilitados));
        EXPECT_EQ(r.preseleccion, c.preseleccion);
    }
    // Each kind has its own bit of the right.
    int bits = 0;
    for (const TipoCalculoNomina &fila : kTiposCalculoNomina) {
        // The bits seen so far are compared before the new one is added. A kind sharing a bit with
        // an earlier one gives a nonzero result here; otherwise one grant would allow two kinds.
        EXPECT_EQ(bits & fila.bit, 0);
        bits |= fila.bit;
    }
    // Together the kinds fill exactly the four lowest bits, which is why a right of 15 grants them
    // all.
    EXPECT_EQ(bits, 15);
    // The kinds run from 0 to 3, so 4 is the first number past the end and must give a null
    // pointer; callers have to check for it.
    EXPECT_EQ(tipoCalculoNomina(4), nullptr);
}

// The kind page follows the period and the filter each time it is entered from the filter page.
TEST_F(WizardsNominaTest, theCalculationKindFollowsThePeriodAndTheFilter)
{
    periodo("PE_STATUS = 4, PE_USO = 0");
    // All four bits are granted, so only the period and the filter can decide what is enabled and
    // proposed here.
    sesion.derechos().fijaDerecho(kDerechoCalcularNomina, 15);
    WizNomCalcular w(contexto.proceso);
    w.show();
    WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_calcular"));
    // Goes to the filter page directly, picks a filter and presses next, because the kind is
    // decided on that step. The result tells whether the kind page was reached, so the caller can
    // stop before reading radios that were not refreshed.
    const auto alTipo = [&w](QRadioButton *filtro) {
        w.wizardControl()->setCurrentWidget(w.paginaFiltros());
        filtro->setChecked(true);
        w.siguiente()->click();
        return w.wizardControl()->currentWidget() == w.paginaTipoCalculo();
    };
    ASSERT_TRUE(alTipo(w.rbRango()));
    // With a range, kind 2 is proposed while 0 and 1 are disabled, the "0011" case of the decision
    // table.
    EXPECT_TRUE(w.radioTipo(2)->isChecked());
    EXPECT_FALSE(w.radioTipo(0)->isEnabled());
    EXPECT_FALSE(w.radioTipo(1)->isEnabled());
    EXPECT_EQ(w.radioTipo(0)->text(), QStringLiteral("Nueva"));
    // Back, all employees, forward: the status decides again, over a kind picked by hand.
    w.radioTipo(3)->setChecked(true);
    ASSERT_TRUE(alTipo(w.rbTodos()));
    EXPECT_TRUE(w.radioTipo(1)->isChecked());
    EXPECT_FALSE(w.radioTipo(2)->isEnabled());
    EXPECT_EQ(w.tipoCalculo(), 1);

    w.muestraTiempos()->setChecked(true);
    WizardsNominaKit::alResumen(w);
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // TipoCalculo is 1, the kind proposed on the second entry, and not the 3 picked by hand in
    // between. The text also fixes the order in which the three parameters are added.
    EXPECT_EQ(WizardsNominaKit::propios(w.parameterList()),
              QStringLiteral("MuestraTiempos bool=S|MuestraScript bool=N|TipoCalculo int=1"));
    const QStringList resumen = WizardsNominaKit::resumen(w);
    EXPECT_TRUE(resumen.contains(QString::fromUtf8("Tipo de cálculo: Todos")))
        << resumen.join(u'\n').toStdString();
    EXPECT_EQ(w.advertencia()->text(),
              QString::fromUtf8(
                  "Al aplicar este proceso se calcularán los montos a pagar para los empleados indicados."));
    // The calculation never sends a verified list.
    EXPECT_FALSE(w.seleccionar()->isVisibleTo(w.paginaFiltros()));
}

// A kind whose bit of the right is missing is refused, named in the message, on its page.
TEST_F(WizardsNominaTest, aKindWithoutItsBitIsRefused)
{
    periodo("PE_STATUS = 4, PE_USO = 1");
    // Only one bit is granted, so in the loop below a single kind passes and the others are
    // refused.
    sesion.derechos().fijaDerecho(kDerechoCalcularNomina, 2);
    WizNomCalcular w(contexto.proceso);
    w.show();
    // Qt gives keyboard focus only within an active window; without this the focus check at the
    // end of the loop would have no widget to find.
    QApplication::setActiveWindow(&w);
    for (const TipoCalculoNomina &fila : kTiposCalculoNomina) {
        SCOPED_TRACE(fila.texto);
        w.wizardControl()->setCurrentWidget(w.paginaTipoCalculo());
        // The period disables some kinds. Enabling each by hand leaves the missing bit as the only
        // reason for a refusal.
        w.radioTipo(fila.tipo)->setEnabled(true);
        w.radioTipo(fila.tipo)->setChecked(true);
        // A new script for each kind, so that the boxes counted belong to this press alone.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        // The granted kind must go straight through without a box. The wizard is then on the
        // execution page, and the next turn of the loop brings it back to the kind page.
        if (fila.bit == 2) {
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
            EXPECT_TRUE(cajas.shown().empty());
            continue;
        }
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaTipoCalculo());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QString::fromUtf8("No Tiene Derecho para Calcular Nómina como %1")
                      .arg(QString::fromUtf8(fila.texto)));
        EXPECT_EQ(cajas.shown().at(0).titulo, QString::fromUtf8("Calcular Nómina"));
        // After the box closes, the focus must be on the refused option so that the user can
        // change it at once.
        EXPECT_EQ(QApplication::focusWidget(), w.radioTipo(fila.tipo));
    }
}

// The wizards of the period without a page of their own: captions, warnings, the verification
// button where the list may be sent, and only the base's parameters.
TEST_F(WizardsNominaTest, postUnpostAndPayOutsideSendTheBaseParameters)
{
    const struct
    {
        int proceso;
        const char *caption;
        bool verifica;
    } casos[] = {
        {18, "Afectar Nómina", false}, {22, "Desafectar Nómina", false}, {26, "Pagar Por Fuera", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        WizNomSimple w(c.proceso, contexto.proceso);
        w.show();
        WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_%1").arg(c.proceso));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.seleccionar()->isVisibleTo(w.paginaFiltros()), c.verifica);
        WizardsNominaKit::alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // An empty text means that nothing follows CodigoEmpresa: these wizards add no parameter
        // of their own.
        EXPECT_EQ(WizardsNominaKit::propios(w.parameterList()), QString());
        EXPECT_FALSE(w.advertencia()->text().isEmpty());
        // Numero comes before CodigoEmpresa, so it is read by name; it is the number of the active
        // period.
        EXPECT_EQ(WizardsNominaKit::valor(w.parameterList(), "Numero").toInt(), 3);
        // Stays false because the button is not pressed, even for process 26, where it is visible.
        EXPECT_FALSE(w.verificacion());
    }
}

// Choosing a type replaces whatever was typed as observations: "Cierre de planta" becomes
// "Indemnización". A text meant to be kept has to be written after the type is chosen.
TEST_F(WizardsNominaTest, globalSettlementRewritesTheObservationsWithTheType)
{
    WizNomLiquidacionGlobal w(contexto.proceso);
    w.show();
    WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_liquidacion"));
    EXPECT_EQ(w.observaciones()->text(), QString::fromUtf8("Liquidación"));
    EXPECT_EQ(w.observaciones()->maxLength(), 30);
    w.observaciones()->setText(QStringLiteral("Cierre de planta"));
    // A real click, since setChecked does not emit Qt's clicked signal.
    QTest::mouseClick(w.tipoLiquidacion(1), Qt::LeftButton);
    EXPECT_EQ(w.observaciones()->text(), QString::fromUtf8("Indemnización"));
    EXPECT_TRUE(w.seleccionar()->isVisibleTo(w.paginaFiltros()));
    WizardsNominaKit::alResumen(w);
    // The radio at index 1 goes out as TipoLiquidacion 2, so the parameter counts from one while
    // the buttons count from zero.
    EXPECT_EQ(WizardsNominaKit::propios(w.parameterList()),
              QString::fromUtf8("TipoLiquidacion int=2|Observaciones str=Indemnización|Simulacion str=N"));
    EXPECT_TRUE(WizardsNominaKit::resumen(w).contains(QString::fromUtf8("Tipo Liquidación: Indemnización")));
}

// Numbering takes the series' last run, filter and order; renumbering sends the series as text.
TEST_F(WizardsNominaTest, numberingReadsTheSeriesAndRenumberingItsLastRun)
{
    // The flag chooses the mode: false numbers the receipts, true, used further down, renumbers
    // them.
    WizNomFoliarRecibos w(false, contexto);
    w.show();
    EXPECT_EQ(w.folio()->text(), QStringLiteral("2"));
    // Six is the first value above the accepted range of one to five. The refusal keeps the wizard
    // on its first page.
    w.folio()->setText(QStringLiteral("6"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El Número De Folio Debe Estar Entre Uno Y Cinco"));
        // The run text is still empty, which shows that no series is loaded while its number is
        // refused.
        EXPECT_TRUE(w.textoCorrida()->value().isEmpty());
    }
    w.folio()->setText(QStringLiteral("3"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFolio());
    WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_foliar"));
    // Capturing left the wizard on page 0, so it is put back on the page whose fields are read
    // next.
    w.wizardControl()->setCurrentWidget(w.paginaFolio());
    // One past the end of the last run: 180 + 1.
    EXPECT_EQ(w.folioInicial()->value(), 181);
    EXPECT_EQ(w.textoCorrida()->value(), QStringLiteral("Del 120 al 180"));
    EXPECT_EQ(w.textoFolio()->value(), QString::fromUtf8("3 = Recibos Nómina"));
    EXPECT_TRUE(w.ceros()->isChecked());
    // The space after DESC is part of the value. Each descending field is followed by " DESC " and
    // an ascending one by nothing; the titles shown to the user follow the same rule, and the
    // parameter sent carries the same text, space included.
    EXPECT_EQ(w.ordenCampos(), QStringLiteral("CB_CODIGO,NO_NETO DESC "));
    EXPECT_EQ(w.textoOrden()->value(), QString::fromUtf8("Número, Neto DESC "));
    EXPECT_EQ(w.sFiltro()->toPlainText(), QStringLiteral("CB_ACTIVO = 'S'"));
    EXPECT_EQ(w.tipoRango(), TipoRangoActivo::raRango);
    // The highest value that must be refused, as zero is still accepted.
    w.folioInicial()->setValue(-1);
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFolio());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El Número Inicial De Folio Debe Ser Mayor O Igual A Cero"));
    }
    w.folioInicial()->setValue(181);
    WizardsNominaKit::alResumen(w);
    // Formula is the amount field stored with the series, and Orden is the text built from the
    // order table, so neither has to be typed.
    EXPECT_EQ(WizardsNominaKit::propios(w.parameterList()),
              QStringLiteral(
                  "Folio int=3|FolioInicial int=181|Formula str=NO_NETO|Orden str=CB_CODIGO,NO_NETO DESC "));

    WizNomFoliarRecibos r(true, contexto);
    r.show();
    WizardsNominaKit::capturaPaginas(r, QStringLiteral("wiz_nom_refoliar"));
    // Qt makes a stacked widget the parent of its pages. A filter page whose parent is the wizard
    // itself is therefore not among the pages the user passes through.
    EXPECT_EQ(r.paginaFiltros()->parent(), &r);
    // Zero tests the lower end of the range, as six did the upper. This mode has its own message
    // with different capitals, and the comparison is exact.
    r.folio()->setText(QStringLiteral("0"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        r.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("El Número de Folio Debe Estar Entre Uno y Cinco"));
    }
    r.folio()->setText(QStringLiteral("3"));
    WizardsNominaKit::alResumen(r);
    ASSERT_EQ(r.wizardControl()->currentWidget(), r.paginaEjecucion());
    // The limits of the last run go out as the numbers to replace, and 181 as the new first
    // number.
    EXPECT_EQ(WizardsNominaKit::propios(r.parameterList()),
              QStringLiteral("Folio str=3|RenumerarDel int=120|RenumerarAl int=180|FolioInicial int=181"));
}

// A company without series proposes series 1.
TEST_F(WizardsNominaTest, withoutSeriesTheFirstSeriesIsProposed)
{
    // Emptied before the wizard is built, so that it finds no series from the start.
    folios.emptyDataSet();
    WizNomFoliarRecibos w(false, contexto);
    w.show();
    EXPECT_EQ(w.folio()->text(), QStringLiteral("1"));
}

// The concept checks of both accumulation wizards, before anything goes out.
TEST_F(WizardsNominaTest, accumulationWizardsCheckMonthsAndConcepts)
{
    // The wizards differ on open ranges: recalculating demands both ends, while clearing accepts 5
    // without an end and sends "(CO_NUMERO>= 5)". The ends are compared as numbers: 10 to 5 is
    // refused, although as text "10" sorts before "5".
    const struct
    {
        bool recalcula;
        int modo; // 0 all, 2 range, 3 list
        const char *inicial;
        const char *final;
        const char *lista;
        // Positions in the month lists, counted from zero: 11 and 0 are months 12 and 1, a
        // reversed pair, while 0 and 12 cover months 1 to 13.
        int mesInicial;
        int mesFinal;
        const char *mensaje; // nullptr: accepted; "": refused without a message
        // The filter expected in Conceptos. Refused rows leave the loop before it is read, so they
        // hold nullptr; an empty text is a real expectation, for a clearing with no limits. A list
        // keeps its spacing, so "1, 5,9" goes out with the space after the first comma.
        const char *conceptos;
    } casos[] = {
        {false, 0, "", "", "", 11, 0, "El Mes Inicial Debe Ser Menor o Igual al Mes Final", nullptr},
        {true, 0, "", "", "", 11, 0, "El Mes Inicial Debe Ser Menor o Igual al Mes Final", nullptr},
        {true, 2, "10", "5", "", 0, 12, "El Concepto Inicial Debe Ser Menor o Igual al Concepto Final",
         nullptr},
        {true, 2, "", "5", "", 0, 0, "Debe seleccionar un concepto inicial", nullptr},
        {true, 2, "1", "", "", 0, 0, "Debe seleccionar un concepto final", nullptr},
        {true, 2, "1,2", "5", "", 0, 0, "", nullptr},
        {true, 2, "a", "5", "", 0, 0, "El Concepto Inicial no es un número", nullptr},
        {true, 3, "", "", "1,x", 0, 0, "La lista de conceptos no es válida", nullptr},
        {true, 3, "", "", "", 0, 0, "Debe seleccionar al menos un concepto", nullptr},
        {true, 3, "", "", "1, 5,9", 0, 12, nullptr, "(CO_NUMERO in ( 1, 5,9 ))"},
        {true, 2, "1", "51", "", 0, 12, nullptr, "(CO_NUMERO>= 1) AND (CO_NUMERO<= 51)"},
        // The clearing deletes what the concepts name: its edits are checked as well.
        {false, 2, "", "", "", 0, 12, nullptr, ""},
        {false, 2, "5", "", "", 0, 12, nullptr, "(CO_NUMERO>= 5)"},
        {false, 2, "1) OR (1=1", "", "", 0, 0, "El Concepto Inicial no es un número", nullptr},
        {false, 3, "", "", "1;DELETE", 0, 0, "La lista de conceptos no es válida", nullptr},
        {false, 3, "", "", "", 0, 0, "Debe seleccionar al menos un concepto", nullptr},
        {false, 2, "9", "3", "", 0, 0, "El Concepto Inicial Debe Ser Menor o Igual al Concepto Final",
         nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3' '%4' '%5'")
                         .arg(c.recalcula)
                         .arg(c.modo)
                         .arg(QLatin1String(c.inicial), QLatin1String(c.final), QLatin1String(c.lista))
                         .toStdString());
        // A new wizard for each row, so that texts and months from one case cannot affect the
        // next.
        WizNomAcumulados w(c.recalcula, contexto);
        w.show();
        (c.modo == 2   ? w.conceptosRango()
         : c.modo == 3 ? w.conceptosLista()
                       : w.conceptosTodos())
            ->setChecked(true);
        w.conceptoInicial()->setText(QLatin1String(c.inicial));
        w.conceptoFinal()->setText(QLatin1String(c.final));
        w.conceptoLista()->setText(QLatin1String(c.lista));
        w.mesInicial()->setCurrentIndex(c.mesInicial);
        w.mesFinal()->setCurrentIndex(c.mesFinal);
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        if (c.mensaje != nullptr) {
            EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            // An empty message is not the same as none: the row with "1,2" as its first concept
            // must stay on the page without showing a box.
            if (*c.mensaje == '\0') {
                EXPECT_TRUE(cajas.shown().empty());
            } else {
                ASSERT_EQ(cajas.shown().size(), 1U);
                EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
            }
            // A refused wizard is still on its first page, so it has no parameters to compare.
            continue;
        }
        WizardsNominaKit::alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_EQ(WizardsNominaKit::valor(w.parameterList(), "Conceptos").toString(),
                  QLatin1String(c.conceptos));
    }
}

// Months 1 to 13 go out as numbers; the summary names them; each wizard sends its own set.
TEST_F(WizardsNominaTest, accumulationWizardsSendTheirParameters)
{
    WizNomAcumulados limpia(false, contexto);
    limpia.show();
    WizardsNominaKit::capturaPaginas(limpia, QStringLiteral("wiz_nom_limpiar"));
    limpia.mesInicial()->setCurrentIndex(0);
    limpia.mesFinal()->setCurrentIndex(12);
    limpia.year()->setValue(2021);
    WizardsNominaKit::alResumen(limpia);
    EXPECT_EQ(WizardsNominaKit::valor(limpia.parameterList(), "Year").toInt(), 2021);
    // The position in the list plus one: 0 goes out as 1 and 12 as 13.
    EXPECT_EQ(WizardsNominaKit::valor(limpia.parameterList(), "MesInicial").toInt(), 1);
    EXPECT_EQ(WizardsNominaKit::valor(limpia.parameterList(), "MesFinal").toInt(), 13);
    // Clearing sends a pair of months and must not add a single Mes; recalculating does send Mes,
    // as checked at the end of this test.
    EXPECT_LT(limpia.parameterList().indexOf(QStringLiteral("Mes")), 0);
    const QStringList resumen = WizardsNominaKit::resumen(limpia);
    EXPECT_TRUE(resumen.contains(QStringLiteral("Mes Inicial: Enero")));
    // Position 12 has no calendar month, so the summary shows its number instead of a name.
    EXPECT_TRUE(resumen.contains(QStringLiteral("Mes Final: Mes 13")));

    WizNomAcumulados recalcula(true, contexto);
    recalcula.show();
    WizardsNominaKit::capturaPaginas(recalcula, QStringLiteral("wiz_nom_recalcular"));
    EXPECT_EQ(recalcula.conceptoLista()->maxLength(), 255);
    WizardsNominaKit::alResumen(recalcula);
    ASSERT_EQ(recalcula.wizardControl()->currentWidget(), recalcula.paginaEjecucion());
    const QString propios = WizardsNominaKit::propios(recalcula.parameterList());
    // With nothing touched, the accumulated totals are the only part selected and the concepts are
    // unrestricted. Only the end of the text is compared; Mes is checked on its own against the
    // active period.
    EXPECT_TRUE(propios.endsWith(QStringLiteral("Conceptos str=|Acumulados bool=S|Ahorros bool=N|Prestamos "
                                                "bool=N|RangoConceptos int=0")))
        << propios.toStdString();
    EXPECT_EQ(WizardsNominaKit::valor(recalcula.parameterList(), "Mes").toInt(),
              sesion.getDatosPeriodoActivo().mes);
}

// The wizard has to be usable as it opens, with a file and a concept already proposed, yet it must
// not go on once the file name has been cleared.
TEST_F(WizardsNominaTest, traceProposesItsFileAndConceptAndRefusesAnEmptyFile)
{
    WizNomRastrear w(contexto);
    w.show();
    WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_rastrear"));
    // The folder comes from the function set in the context, and the wizard adds the file name to
    // it.
    EXPECT_EQ(w.archivo()->text(), QStringLiteral("/home/nomina/Documentos/RASTREO.TXT"));
    EXPECT_EQ(w.concepto()->llave(), QStringLiteral("51"));
    EXPECT_TRUE(w.nomParam()->isChecked());
    EXPECT_EQ(w.paginaFiltros()->parent(), &w);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaRastreo());
    // Blanks alone must count as no file, so a check for zero length would not be enough.
    w.archivo()->setText(QStringLiteral("  "));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRastreo());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("Debe indicar el archivo de resultados del rastreo"));
    }
    w.archivo()->setText(QStringLiteral("/tmp/rastreo.txt"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QString propios = WizardsNominaKit::propios(w.parameterList());
    // The comparison stops just before the employee number, which this test does not set. The
    // description and formula are those of concept 51 in the fixture.
    EXPECT_TRUE(
        propios.startsWith(QStringLiteral("NumeroConcepto int=51|DesConcepto str=ISPT|Formula str=ISPT()|"
                                          "MostrarNomParam bool=S|MuestraScript bool=N|Archivo "
                                          "str=/tmp/rastreo.txt|Empleado int=")))
        << propios.toStdString();
    EXPECT_EQ(WizardsNominaKit::valor(w.parameterList(), "RangoLista").toString(), QString());
}

TEST_F(WizardsNominaTest, definePeriodsChecksItsNumbersAndSendsTheChosenType)
{
    WizNomDefinirPeriodos w(contexto.proceso);
    w.show();
    WizardsNominaKit::capturaPaginas(w, QStringLiteral("wiz_nom_definir"));
    EXPECT_FALSE(w.grupoNomina()->isVisibleTo(&w));
    // The daily type is left out; the active weekly type is proposed.
    EXPECT_LT(w.tipoPeriodo()->findData(0), 0);
    EXPECT_EQ(w.tipoPeriodo()->currentData().toInt(), 1);
    EXPECT_EQ(w.referencia()->value(), DateTime::encodeDate(sesion.yearDefault(), 1, 1));
    EXPECT_EQ(w.dias()->value(), 5);
    // Each row breaks one rule only: 0 and 0 are in order but below one, while 5 and 3 are both
    // positive but reversed.
    const struct
    {
        int inicial;
        int final;
        const char *mensaje;
    } casos[] = {
        {0, 0, "El Periodo Inicial Tiene Que Ser Mayor o Igual a Uno"},
        {5, 3, "El Periodo Final Tiene Que Ser Mayor o Igual Al Período Inicial"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        w.periodoInicial()->setValue(c.inicial);
        w.periodoFinal()->setValue(c.final);
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8(c.mensaje));
    }
    w.periodoInicial()->setValue(1);
    // A final period of 0 is accepted although it is below the initial 1, and it goes out
    // unchanged. The order check must therefore let zero through while still refusing 5 to 3.
    w.periodoFinal()->setValue(0);
    // The row is found by its data, because the daily type is missing from the list and a position
    // need not match the type's number.
    w.tipoPeriodo()->setCurrentIndex(w.tipoPeriodo()->findData(3));
    w.referencia()->setValue(DateTime::encodeDate(2021, 1, 4));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const VelaParams &p = w.parameterList();
    // Tipo, Clasifi and Year come before CodigoEmpresa, so the text compared below leaves them out
    // and they are read by name. The chosen type must replace the active one in both Tipo and
    // Clasifi.
    EXPECT_EQ(WizardsNominaKit::valor(p, "Tipo").toInt(), 3);
    EXPECT_EQ(WizardsNominaKit::valor(p, "Clasifi").toInt(), 3);
    EXPECT_EQ(WizardsNominaKit::valor(p, "Year").toInt(), sesion.yearDefault());
    EXPECT_EQ(WizardsNominaKit::propios(p),
              QStringLiteral("Fecha date=2021-01-04|Dias int=5|PeriodoInicial int=1|PeriodoFinal int=0"));
    EXPECT_TRUE(WizardsNominaKit::resumen(w).contains(QStringLiteral("Periodo Final: 0")));
}

// Without a payroll type no wizard of the period leaves its first page.
TEST_F(WizardsNominaTest, anInvalidPayrollTypeStopsEveryPeriodWizard)
{
    // The type is made invalid before any wizard is built, so they all start without a valid one.
    sesion.setPeriodoTipo(-1);
    // Pointers to the common base let one loop check wizards of different classes, each of which
    // must refuse with the same message.
    std::vector<std::unique_ptr<WizNomBase>> wizards;
    wizards.push_back(std::make_unique<WizNomCalcular>(contexto.proceso));
    wizards.push_back(std::make_unique<WizNomSimple>(18, contexto.proceso));
    wizards.push_back(std::make_unique<WizNomLiquidacionGlobal>(contexto.proceso));
    wizards.push_back(std::make_unique<WizNomFoliarRecibos>(false, contexto));
    wizards.push_back(std::make_unique<WizNomRastrear>(contexto));
    for (const auto &w : wizards) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        // Earlier wizards stay open while the next is tested; a script of its own for each keeps
        // the count at the one box its press must raise.
        DialogScript cajas;
        cajas.answer(mrOk);
        w->siguiente()->click();
        EXPECT_EQ(w->wizardControl()->currentWidget(), w->paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QString::fromUtf8("El tipo de nómina es invalido."));
    }
}

} // namespace cardo
