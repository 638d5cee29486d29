/*
 * Runs the payroll screens and their dialogs against a demo database and checks both what they
 * display and what ends up stored. The screens work through the shared data module dm, whose
 * context callbacks and the fixture's empleado and periodo decide what is active, so tests set
 * these before connecting or announce the change afterwards. Modal forms are driven by ModalScript
 * answers queued before the call that opens the form, since that call returns once the form
 * closes. Message boxes go to the fixture's DialogScript, and stored values are read back with
 * direct SQL.
 */
#include "nomina/tests/nomina_test_support.h"

#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/dialogos_nomina.h"
#include "nomina/widgets/grid_mov_montos.h"
#include "nomina/widgets/grid_prenomina.h"
#include "nomina/widgets/nom_datos_clasifi.h"
#include "nomina/widgets/nom_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_clasifi.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "nomina/widgets/nom_edit_datos_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_montos.h"
#include "nomina/widgets/nom_montos.h"
#include "nomina/widgets/nom_totales.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/tablas/check_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace cardo {

using namespace NominaNumeros;

// Adds the payroll dialogs, a script for message boxes and helpers that read a screen as text. A
// box still recorded in cajas at the end of a test is a failure, so a test that expects one checks
// it and then replaces the script.
class PantallasNominaTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        // The dialogs are tied to this test's dm, so TearDown releases them before the base class
        // tears down.
        instalaDialogosNomina(*dm);
        cajas = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        // The boxes are read before the script is destroyed. ADD_FAILURE does not stop the
        // function, so one run reports all of them and the cleanup below still happens.
        for (const ShownDialog &caja : cajas->shown()) {
            ADD_FAILURE() << "caja: " << caja.titulo.toStdString() << " / " << caja.mensaje.toStdString();
        }
        cajas.reset();
        liberaDialogosNomina();
        NominaEndToEndTest::TearDown();
    }

    // The grid's rows as the user reads them, in the screen's column order.
    static QStringList renglones(const VelaGrid *grid)
    {
        QStringList filas;
        const auto *m = grid->model();
        const QHeaderView *h = grid->horizontalHeader();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celdas;
            for (int v = 0; v < m->columnCount(); ++v) {
                // Hidden columns are included, and an empty cell shows as two bars together: an
                // hours exception reads "|Horas Extras||2.50" because its days cell is empty.
                celdas.append(m->data(m->index(r, h->logicalIndex(v))).toString());
            }
            filas.append(celdas.join(u'|'));
        }
        return filas;
    }
    static QString texto(QWidget &w, const char *nombre)
    {
        auto *campo = w.findChild<QLabel *>(QString::fromLatin1(nombre));
        // A missing label gives a text such as "<sin NO_PAGO>", so the comparison fails naming the
        // label instead of dereferencing a null pointer.
        return campo != nullptr ? campo->text() : QStringLiteral("<sin %1>").arg(QString::fromLatin1(nombre));
    }
    // A code table for the key lookups: each code with its description, all active but "INA".
    static void llenaLookup(VelaLookupDataSet &ds, const QString &nombre,
                            const std::vector<std::pair<QString, QString>> &filas)
    {
        ds.setName(nombre);
        ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        ds.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        ds.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        ds.createDataSet();
        for (const auto &[codigo, descripcion] : filas) {
            ds.append();
            ds.field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
            ds.field(QStringLiteral("TB_ELEMENT")).setAsString(descripcion);
            ds.post();
        }
        // Folds the appended rows into the table's base data, so it starts without pending
        // changes.
        ds.mergeChangeLog();
    }
    // The lookups of the classification controls: the demo employee 1's shift, position and first
    // level, under descriptions of the test's.
    void instalaLookups()
    {
        // The codes are read from the database so that the lookups match whatever the demo
        // employee has. The column name is spliced into the text because SQL parameters cannot
        // stand for identifiers.
        const auto valor = [this](const char *campo) {
            return sqlScalar(demo(), QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = 1")
                                         .arg(QString::fromLatin1(campo)))
                .toString();
        };
        llenaLookup(turnos, QStringLiteral("cdsTurnos"),
                    {{valor("CB_TURNO"), QStringLiteral("Turno matutino")}});
        llenaLookup(puestos, QStringLiteral("cdsPuestos"),
                    {{valor("CB_PUESTO"), QStringLiteral("Puesto de prueba")}});
        llenaLookup(nivel1, QStringLiteral("cdsNivel1"),
                    {{valor("CB_NIVEL1"), QStringLiteral("Planta Monterrey")}});
        // The earlier callback is copied before it is replaced, and captured by value. Names other
        // than the two handled here still reach it; capturing the member itself would make the new
        // callback call itself.
        auto anterior = dm->contexto().dataSetCatalogos;
        dm->contexto().dataSetCatalogos = [this, anterior](const QString &nombre) -> VelaClientDataSet * {
            if (nombre == QLatin1String("cdsTurnos")) {
                return &turnos;
            }
            if (nombre == QLatin1String("cdsPuestos")) {
                return &puestos;
            }
            return anterior(nombre);
        };
        dm->contexto().lookupTablas = [this](const QString &nombre) -> VelaLookupDataSet * {
            // Just the first level has a table, which agrees with the single level that numNiveles
            // reports below.
            return nombre == QLatin1String("cdsNivel1") ? &nivel1 : nullptr;
        };
        dm->contexto().numNiveles = [] { return 1; };
        dm->contexto().nombreNivel = [](int) { return QStringLiteral("Planta"); };
    }
    static VelaDBKeyLookup *lookupDe(QWidget &w, const char *campo)
    {
        return w.findChild<VelaDBKeyLookup *>(QString::fromLatin1(campo));
    }

    // The context's callbacks hand out the addresses of these three tables, so they are fixture
    // members and outlive the screens that a test creates as locals.
    VelaLookupDataSet turnos;
    VelaLookupDataSet puestos;
    VelaLookupDataSet nivel1;
    // Created in SetUp and read in TearDown, so it must not be left empty in between.
    std::unique_ptr<DialogScript> cajas;
    // The date as the grids write it, counted from the first attendance day of the period: dia(0)
    // is that day and dia(3) is three days later.
    QString dia(int desde) const { return dateToStr(DateTime(periodo.inicioAsis.days() + desde)); }
};

// The first three screens read the fixture's initial period, and the totals screen reads period 1
// after the switch further down. The order matters because periodo is shared by all four.
TEST_F(PantallasNominaTest, eachScreenShowsTheActiveEmployeesPayroll)
{
    NomDiasHoras diasHoras(*dm);
    ASSERT_TRUE(diasHoras.doConnect());
    diasHoras.show();
    // Checks the model's consistency for as long as it lives. Being declared after the screen, it
    // is destroyed before the model it watches.
    QAbstractItemModelTester tester(diasHoras.grid()->model());
    EXPECT_EQ(diasHoras.windowTitle(), QStringLiteral("Días / Horas"));
    EXPECT_EQ(renglones(diasHoras.grid()),
              (QStringList{dia(0) + QStringLiteral("|Días Asistencia||"),
                           dia(1) + QStringLiteral("|Horas Extras||2.50"),
                           dia(3) + QStringLiteral("|Días Falta Injustificada|1.00|")}));
    EXPECT_EQ(texto(diasHoras, "NO_STATUS"), QStringLiteral("Sin Calcular"));
    testing::capturaSiSePide(&diasHoras, QStringLiteral("nom_dias_horas"));

    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    montos.show();
    EXPECT_EQ(montos.windowTitle(), QStringLiteral("Montos"));
    const QStringList filas = renglones(montos.grid());
    // Must be an ASSERT: rows 0 and 2 are indexed next, and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(filas.size(), 3) << filas.join(u'\n').toStdString();
    // The third column holds perceptions and the fourth deductions, so 150.00 comes before an
    // empty cell here and 120.00 comes after one in the deduction's row. The columns after this
    // prefix are not compared.
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("10|Premio de puntualidad|150.00||Percepción|S|1|")));
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("62|Aportación caja de ahorro||120.00|Deducción|S|1|")));
    testing::capturaSiSePide(&montos, QStringLiteral("nom_montos"));
    // The header's tabs, every text bound to a field the server sends.
    auto *encabezado = montos.findChild<QTabWidget *>(QStringLiteral("EncabezadoMontos"));
    ASSERT_NE(encabezado, nullptr);
    QStringList titulos;
    for (int i = 0; i < encabezado->count(); ++i) {
        titulos << encabezado->tabText(i);
    }
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Totales"), QStringLiteral("Impuestos"),
                           QStringLiteral("Generales"), QString::fromUtf8("Días"), QStringLiteral("Horas")}));
    for (const auto &[titulo, campos] : pestaniasMontosNomina()) {
        for (const auto &[campo, etiqueta] : campos) {
            EXPECT_NE(dm->cdsMontos().findField(QString::fromLatin1(campo)), nullptr)
                << titulo << " " << campo;
        }
    }
    // However tall the screen, the header keeps the height its tabs need and the grid takes the rest.
    for (const int alto : {480, 1200}) {
        montos.resize(900, alto);
        // No event loop runs here, so the pending layout requests are delivered and the layout is
        // activated by hand. Without this the heights below could still be those of the previous
        // size.
        QCoreApplication::sendPostedEvents();
        montos.layout()->activate();
        EXPECT_LE(encabezado->height(), encabezado->sizeHint().height()) << alto;
        // The grid must get more than 80 pixels at a height of 480 and more than 800 at 1200, so
        // the added height has to go to the grid and not to the header.
        EXPECT_GT(montos.grid()->height(), alto - 400) << alto;
    }
    testing::capturaPestanasSiSePide(&montos, encabezado, QStringLiteral("nom_montos_encabezado"));

    // The employee's card accounts come with the payroll's classification.
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_CTA_GAS = 'GAS-' || CB_CODIGO, CB_CTA_VAL = 'VAL-' || "
                           "CB_CODIGO"));
    // Built after the update above, so that the first read already brings the new card accounts.
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    clasifi.show();
    EXPECT_EQ(texto(clasifi, "NO_PAGO"), QStringLiteral("Deposito en Cuenta"));
    EXPECT_EQ(texto(clasifi, "CB_ZONA_GE"), QStringLiteral("A"));
    EXPECT_TRUE(texto(clasifi, "CB_CTA_GAS").startsWith(QStringLiteral("GAS-")));
    EXPECT_TRUE(texto(clasifi, "CB_CTA_VAL").startsWith(QStringLiteral("VAL-")));
    testing::capturaPestanasSiSePide(&clasifi, clasifi.findChild<QTabWidget *>(QStringLiteral("Pestanias")),
                                     QStringLiteral("nom_datos_clasifi"));

    // Number and status are changed together, before the totals screen connects, so that it reads
    // period 1 with a matching status.
    periodo.numero = 1;
    periodo.status = StatusPeriodo::spAfectadaTotal;
    NomTotales totales(*dm);
    ASSERT_TRUE(totales.doConnect());
    totales.show();
    EXPECT_EQ(texto(totales, "PE_STATUS"), QStringLiteral("Afectada Total"));
    EXPECT_EQ(texto(totales, "PE_TIMBRO"), QStringLiteral("Timbrada"));
    // Without levels in the company the level's panel is hidden.
    EXPECT_FALSE(totales.findChild<QWidget *>(QStringLiteral("PanelNiveles"))->isVisible());
    testing::capturaSiSePide(&totales, QStringLiteral("nom_totales"));
}

// The classification shows the levels in use under their names, and the shift's calendar opens
// for the shift shown; without a payroll record there is no shift and the button is off.
TEST_F(PantallasNominaTest, theClassificationShowsItsLevelsAndTheShiftsCalendar)
{
    QStringList calendarios;
    // Replaced before the screen is built, because the level controls depend on it. With two
    // levels there are captions for 1 and 2, and CB_NIVEL3 must not exist.
    dm->contexto().numNiveles = [] { return 2; };
    dm->contexto().nombreNivel = [](int nivel) {
        return nivel == 1 ? QStringLiteral("Departamento") : QString::fromUtf8("Área");
    };
    dm->contexto().mostrarCalendarioTurno = [&calendarios](const QString &turno) { calendarios << turno; };
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    auto *pestanias = clasifi.findChild<QTabWidget *>(QStringLiteral("Pestanias"));
    ASSERT_NE(pestanias, nullptr);
    QStringList etiquetas;
    for (const QLabel *l :
         pestanias->widget(1)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Captions have no object name, while the labels that show a value are named after their
        // field. Searching direct children only also leaves out labels nested inside other
        // controls.
        if (l->objectName().isEmpty()) {
            etiquetas << l->text();
        }
    }
    EXPECT_EQ(etiquetas, (QStringList{QStringLiteral("Departamento:"), QString::fromUtf8("Área:")}));
    EXPECT_EQ(pestanias->widget(1)->findChild<QWidget *>(QStringLiteral("CB_NIVEL3")), nullptr);
    // Trimmed because the calendar callback is expected to receive the code without padding. The
    // ASSERT below keeps the test from comparing two empty codes.
    const QString turno = dm->cdsDatosClasifi().field(QStringLiteral("CB_TURNO")).asString().trimmed();
    ASSERT_FALSE(turno.isEmpty());
    ASSERT_TRUE(clasifi.calendario()->isEnabled());
    clasifi.calendario()->click();
    EXPECT_EQ(calendarios, QStringList{turno});

    // This number has no payroll record. The notice tells dm that the employee changed and
    // conectar reads again; the button must follow the data without the screen being reconnected.
    empleado = 9999;
    dm->notifyDataChange({}, TipoEstado::stEmpleado);
    dm->cdsDatosClasifi().conectar();
    EXPECT_FALSE(clasifi.calendario()->isEnabled());
}

// After a calculation "Totales de Nómina" shows the period's figures: the sums of the payrolls
// that the server calculated, to the cent.
TEST_F(PantallasNominaTest, theTotalsScreenShowsTheFiguresOfACalculation)
{
    // activos fills in what is active, and the empty range, condition and filter add no
    // restriction. The calculation calls the server API directly, before the totals screen exists,
    // so the screen's first read finds the finished figures.
    VelaParams p;
    activos(p);
    p.addString(QStringLiteral("RangoLista"), QString());
    p.addString(QStringLiteral("Condicion"), QString());
    p.addString(QStringLiteral("Filtro"), QString());
    p.addInteger(QStringLiteral("TipoCalculo"), 0);
    APIClienteDCalcNomina::getSingleton().calculaNomina(demoAdmin(), p.varValues());
    // The expected figure comes from the individual payrolls and not from the period's own totals,
    // so the test compares two separate sources.
    const auto suma = [this](const char *columna) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT SUM(%1) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                        "PE_NUMERO = 3")
                             .arg(QLatin1String(columna)),
                         {periodo.year})
            .toDouble();
    };
    // Guards against a calculation that produced nothing, where zero would be compared with zero.
    ASSERT_GT(suma("NO_NETO"), 0.0);
    NomTotales totales(*dm);
    ASSERT_TRUE(totales.doConnect());
    totales.show();
    // The amounts as their digits: the screen's separators and sign aside.
    const auto digitos = [](const QString &t) {
        QString d;
        for (const QChar c : t) {
            if (c.isDigit()) {
                d += c;
            }
        }
        return d;
    };
    // Pairs the period's total with the payroll column it must add up to.
    for (const auto &[campo, columna] :
         {std::pair{"PE_TOT_PER", "NO_PERCEPC"}, std::pair{"PE_TOT_DED", "NO_DEDUCCI"},
          std::pair{"PE_TOT_NET", "NO_NETO"}}) {
        SCOPED_TRACE(campo);
        // A total shown as 1,234.50 gives the digits 123450, and the sum 1234.5 times 100 rounds
        // to the same number. llround is needed because a sum in double can land slightly off a
        // whole cent. The amounts must be at least 1.00, since 0.50 would read as 050.
        EXPECT_EQ(digitos(texto(totales, campo)), QString::number(std::llround(suma(columna) * 100)));
    }
    EXPECT_EQ(texto(totales, "PE_NUM_EMP"),
              QString::number(
                  cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 3 "
                                        "AND PE_YEAR = %1")
                             .arg(periodo.year))));
    EXPECT_EQ(texto(totales, "PE_STATUS"), QStringLiteral("Calculada Total"));
}

TEST_F(PantallasNominaTest, aUserWithOneLevelSeesItsTotalsOnly)
{
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL0 = 'DIR' WHERE CB_CODIGO = 1"));
    // Two levels are offered, so the disabled box has to show the user's own level and not merely
    // the one entry it has.
    dm->contexto().nivelesConfidencialidad = [] {
        return std::vector<std::pair<QString, QString>>{{QStringLiteral("DIR"), QStringLiteral("Dirección")},
                                                        {QStringLiteral("OPE"), QStringLiteral("Operación")}};
    };
    dm->contexto().confidencialidad = [] { return QStringLiteral("DIR"); };
    dm->contexto().confidencialidadDefault = [] { return QStringLiteral("DIR"); };
    periodo.numero = 1;
    NomTotales totales(*dm);
    ASSERT_TRUE(totales.doConnect());
    totales.show();
    EXPECT_FALSE(totales.niveles()->isEnabled());
    EXPECT_EQ(totales.niveles()->currentText(), QStringLiteral("DIR=Dirección"));
    // Period 1 counts a single employee because the update above puts employee 1 in level DIR.
    EXPECT_EQ(texto(totales, "PE_NUM_EMP"), QStringLiteral("1"));
}

// An exception and an amount captured through their dialogs reach the server and are read back.
TEST_F(PantallasNominaTest, captureAnExceptionAndAnAmountByDialog)
{
    NomDiasHoras diasHoras(*dm);
    ASSERT_TRUE(diasHoras.doConnect());
    diasHoras.show();
    {
        // The script lives in its own block around doInsert, so its answer is gone before the next
        // screen opens its dialog.
        ModalScript forms;
        // The cast to a reference throws if a different form opens, so the wrong dialog cannot go
        // unnoticed.
        forms.answer([this](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosDiasHoras &>(form);
            d.findChild<QRadioButton *>(QStringLiteral("TipoHoras"))->click();
            // 90 minutes are an hour and a half.
            testing::reescribeTexto(d.minutos(), QStringLiteral("90"));
            // Moving the focus away from the minutes makes the edit hand its text to the record,
            // as it would when a user tabs on.
            d.findChild<QLineEdit *>(QStringLiteral("FechaHoras"))->setFocus();
            ClientDataSet &ds = dm->cdsMovDiasHoras();
            // Employee 1 already has exceptions on days 0, 1 and 3. Day 4 is free, so this becomes
            // a new, fourth row.
            ds.field(QStringLiteral("FA_FEC_INI")).setAsDateTime(DateTime(periodo.inicioAsis.days() + 4));
            testing::capturaSiSePide(&d, QStringLiteral("nom_edit_datos_dias_horas"));
            d.ok()->click();
            // The save is done by the OK above; this click ends the dialog so that doInsert can
            // return.
            d.cancelar()->click();
        });
        diasHoras.doInsert();
    }
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT FA_HORAS FROM FALTAS WHERE CB_CODIGO = 1 AND FA_FEC_INI = ?"),
                        {periodo.inicioAsis.toQDate().addDays(4).toString(Qt::ISODate)})
                  .toDouble(),
              1.5);
    EXPECT_EQ(renglones(diasHoras.grid()).size(), 4);
    // The last notice must name the period, the payroll and the exceptions, in this order, because
    // the comparison is of whole vectors.
    EXPECT_EQ(avisos.back(), (std::vector<int>{kEntidadPeriodo, kEntidadNomina, kEntidadFaltas}));

    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    montos.show();
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosMontos &>(form);
            testing::reescribeTexto(d.findChild<VelaDBNumero *>(QStringLiteral("CO_NUMERO")),
                                    QStringLiteral("2"));
            testing::reescribeTexto(d.percepcion(), QStringLiteral("250.75"));
            // Leaving the amount edit commits what was typed. The enabled states are checked only
            // after that, when the concept is known to the record.
            d.findChild<QLineEdit *>(QStringLiteral("MO_REFEREN"))->setFocus();
            EXPECT_TRUE(d.percepcion()->isEnabled());
            EXPECT_FALSE(d.deduccion()->isEnabled());
            testing::capturaSiSePide(&d, QStringLiteral("nom_edit_datos_montos"));
            d.ok()->click();
            d.cancelar()->click();
        });
        montos.doInsert();
    }
    // Employee 1, concept 2. The exact comparison of doubles works because 250.75 has an exact
    // binary form.
    EXPECT_EQ(montoGuardado(1, 2), 250.75);
    EXPECT_EQ(renglones(montos.grid()).size(), 4);
}

// A results concept is a deduction in the dialog too: only its deduction edit is enabled.
TEST_F(PantallasNominaTest, theAmountDialogFollowsTheConceptsSide)
{
    // The demo data needs a concept of this type, so it is created before the screen connects and
    // the dialog can accept 13.
    conceptoTipo(13, 7, QStringLiteral("Resultado de prueba"));
    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    const struct
    {
        const char *concepto;
        bool percepcion;
    } cases[] = {{"1", true}, {"62", false}, {"13", false}};
    // A new script and a new dialog serve each case, so the enabled state left by one concept
    // cannot influence the next. Capturing c by reference is sound because doInsert returns before
    // the iteration ends.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.concepto);
        ModalScript forms;
        forms.answer([&c](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosMontos &>(form);
            testing::reescribeTexto(d.findChild<VelaDBNumero *>(QStringLiteral("CO_NUMERO")),
                                    QString::fromLatin1(c.concepto));
            d.findChild<QLineEdit *>(QStringLiteral("MO_REFEREN"))->setFocus();
            EXPECT_EQ(d.percepcion()->isEnabled(), c.percepcion);
            EXPECT_EQ(d.deduccion()->isEnabled(), !c.percepcion);
            // The first click drops the amount being captured and the second closes the dialog, so
            // no case stores anything.
            d.cancelar()->click();
            d.cancelar()->click();
        });
        montos.doInsert();
    }
}

// The repeated amount's dialog: "S&umar" adds the new amount to the stored one.
TEST_F(PantallasNominaTest, aRepeatedAmountIsResolvedByItsDialog)
{
    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    // Stored after the screen has connected, so the screen does not know the row. The dialog below
    // captures the same employee, concept 3 and an empty reference, and the clash appears when it
    // saves.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                       "MO_PERCEPC) VALUES (?, 1, 3, 1, 3, '', 100)"),
        {periodo.year});
    QStringList vistos;
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosMontos &>(form);
            testing::reescribeTexto(d.findChild<VelaDBNumero *>(QStringLiteral("CO_NUMERO")),
                                    QStringLiteral("3"));
            testing::reescribeTexto(d.percepcion(), QStringLiteral("40"));
            d.findChild<QLineEdit *>(QStringLiteral("MO_REFEREN"))->setFocus();
            // The dialog for the repeated amount opens inside this click, which returns once the
            // second answer has closed it.
            d.ok()->click();
            d.cancelar()->click();
        });
        // Answers are used in the order in which the forms open, so this one must be queued after
        // the capture dialog's.
        forms.answer([&vistos](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("MontoRepetido"));
            for (const char *nombre : {"EmpleadoLb", "ConceptoLb", "AnteriorNu", "NuevoNu"}) {
                vistos.append(form.findChild<QLabel *>(QString::fromLatin1(nombre))->text());
            }
            testing::capturaSiSePide(&form, QStringLiteral("monto_repetido"));
            form.findChild<QPushButton *>(QStringLiteral("SumarBtn"))->click();
        });
        montos.doInsert();
    }
    // Employee, concept, stored amount and new amount, in that order. Adding them gives the 140.0
    // checked below.
    EXPECT_EQ(vistos, (QStringList{"1", "3", "100.00", "40.00"}));
    EXPECT_EQ(montoGuardado(1, 3), 140.0);
    // The flag stays set after a clash that had to be asked about. The grid test, where the
    // operation is chosen beforehand, expects it to be false.
    EXPECT_TRUE(dm->conflictoMontos);
}

// Changing the employee makes the screens read the new employee; the deletion asks first.
TEST_F(PantallasNominaTest, anotherEmployeeIsReadAndTheDeletionAsks)
{
    NomDiasHoras diasHoras(*dm);
    ASSERT_TRUE(diasHoras.doConnect());
    empleado = 2;
    dm->notifyDataChange({}, TipoEstado::stEmpleado);
    // The totals belong to the period, so a change of employee must not mark them for another
    // read.
    EXPECT_FALSE(dm->cdsTotales().hayQueRefrescar());
    // The screen was connected for employee 1 and must now replace those rows with the exceptions
    // of employee 2.
    diasHoras.reConnect();
    EXPECT_EQ(renglones(diasHoras.grid()),
              (QStringList{dia(2) + QStringLiteral("|Horas Dobles||3.00"),
                           dia(4) + QStringLiteral("|Horas Permiso c/Goce||1.50")}));
    NomTotales totales(*dm);
    ASSERT_TRUE(totales.doConnect());
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("BorraNominaActiva"));
            EXPECT_TRUE(form.findChild<QRadioButton *>(QStringLiteral("Registros"))->isChecked());
            testing::capturaSiSePide(&form, QStringLiteral("borra_nomina_activa"));
            // The dialog starts on the choice that deletes the records. The test picks the other
            // one, and as a result the row in PERIODO disappears as well.
            form.findChild<QRadioButton *>(QStringLiteral("Definicion"))->click();
            qobject_cast<VelaDlgModal *>(&form)->ok()->click();
        });
        totales.doDelete();
    }
    // The query names no year, so the demo data must not keep a period 3 of this type in another
    // year.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO = 3")), 0);
    // Exactly one notice is expected, carrying the type and number of the deleted period.
    EXPECT_EQ(nuevosPeriodos, (std::vector<std::pair<int, int>>{{1, 3}}));
}

// Changing "Debe timbrarse:" asks for a note; an empty note is refused; the note goes on top of
// the notes; a second OK without another change saves without asking.
TEST_F(PantallasNominaTest, theStampingFlagChangeNeedsANote)
{
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    // Gives the payroll an earlier note, so the test can tell whether the new one goes above it.
    // It is written behind the open screen, which is why the data set is refreshed afterwards.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_NOTAS = 'Alta de la nómina' WHERE CB_CODIGO = 1 AND "
                                   "PE_TIPO = 1 AND PE_NUMERO = 3"));
    dm->cdsDatosClasifi().refrescar();
    // Answers the box that refuses the empty note.
    cajas->answer(mrOk);
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosClasifi &>(form);
            d.debeTimbrar()->click();
            testing::capturaSiSePide(&d, QStringLiteral("nom_edit_datos_clasifi"));
            d.ok()->click();
            // The first OK opened the note dialog and saved. Nothing has changed since, so this
            // one must not ask again, and the script has no answer left for another note.
            d.ok()->click();
            d.cancelar()->click();
        });
        // The first note is empty and refused; the second explains the change.
        forms.answer([](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("EditCapturaNotaClasi"));
            // The refusal must leave the dialog open, because the next lines write the note in the
            // same form and press OK again.
            qobject_cast<VelaDlgModal *>(&form)->ok()->click();
            form.findChild<QPlainTextEdit *>(QStringLiteral("tNota"))
                ->setPlainText(QStringLiteral("No se timbra: pago por fuera"));
            testing::capturaSiSePide(&form, QStringLiteral("edit_captura_nota_clasi"));
            qobject_cast<VelaDlgModal *>(&form)->ok()->click();
        });
        clasifi.doEdit();
    }
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("Es necesario dejar una nota para poder continuar"));
    const QString notas =
        sqlScalar(demo(),
                  QStringLiteral(
                      "SELECT NO_NOTAS FROM NOMINA WHERE CB_CODIGO = 1 AND PE_TIPO = 1 AND PE_NUMERO = 3"))
            .toString();
    // The notes are separated by CR and LF. The expected order is the new note, a line that says
    // who wrote it, a rule of 44 dashes and then the earlier notes.
    const QStringList lineas = notas.split(QStringLiteral("\r\n"));
    // Four lines are indexed below, so a shorter text must stop the test here.
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas[0], QStringLiteral("No se timbra: pago por fuera"));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Por 1 = "))) << lineas[1].toStdString();
    EXPECT_EQ(lineas[2], QString(44, u'-'));
    EXPECT_EQ(lineas[3], QStringLiteral("Alta de la nómina"));
    // A single click has to turn the flag off, so the value stored is N.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral(
                                    "SELECT NO_TIM_CHK FROM NOMINA WHERE CB_CODIGO = 1 AND PE_TIPO = 1 AND "
                                    "PE_NUMERO = 3"))
                  .toString(),
              QStringLiteral("N"));
    // The refusal of the empty note was expected.
    cajas.reset();
    // The old script is destroyed before the new one is created; a plain assignment would create
    // the new one first. The new script has recorded no boxes, so TearDown passes.
    cajas = std::make_unique<DialogScript>();
}

// With nine levels in use the dialog edits each of them and the five receipt folios; OK stores
// them all and the classification reads them back.
TEST_F(PantallasNominaTest, theClassificationDialogStoresEveryLevelAndFolio)
{
    dm->contexto().numNiveles = [] { return 9; };
    dm->contexto().nombreNivel = [](int nivel) { return QStringLiteral("Nivel %1").arg(nivel); };
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    {
        ModalScript forms;
        forms.answer([this](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosClasifi &>(form);
            VelaClientDataSet &ds = dm->cdsDatosClasifi();
            // The values are set through the data set, with one edit for all the fields. The
            // controls are looked up separately, to prove that the dialog offers one for each
            // level and folio.
            ds.edit();
            for (int n = 1; n <= 9; ++n) {
                const QString campo = QStringLiteral("CB_NIVEL%1").arg(n);
                SCOPED_TRACE(campo.toStdString());
                EXPECT_NE(d.findChild<VelaDBKeyLookup *>(campo), nullptr);
                ds.field(campo).setAsString(QStringLiteral("ÁR%1").arg(n));
            }
            for (int n = 1; n <= 5; ++n) {
                const QString campo = QStringLiteral("NO_FOLIO_%1").arg(n);
                SCOPED_TRACE(campo.toStdString());
                auto *folio = d.findChild<VelaDBNumero *>(campo);
                // A failed ASSERT inside a lambda leaves just the lambda, not the test, so the
                // checks after doEdit would still run.
                ASSERT_NE(folio, nullptr);
                EXPECT_EQ(folio->dataField(), campo);
                ds.field(campo).setAsInteger(7000 + n);
            }
            d.ok()->click();
            // No pending changes and no message box together mean that the server accepted the
            // record.
            EXPECT_EQ(ds.changeCount(), 0);
            EXPECT_TRUE(cajas->shown().empty());
            d.cancelar()->click();
        });
        clasifi.doEdit();
    }
    const auto guardado = [this](const QString &columnas) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT %1 FROM NOMINA WHERE CB_CODIGO = 1 AND PE_TIPO = 1 AND "
                                        "PE_NUMERO = 3")
                             .arg(columnas))
            .toString();
    };
    // In SQL a null makes the whole concatenation null, so a single level left unstored is enough
    // to fail the comparison.
    EXPECT_EQ(guardado(QStringLiteral("CB_NIVEL1 || CB_NIVEL4 || CB_NIVEL5 || CB_NIVEL6 || CB_NIVEL7 || "
                                      "CB_NIVEL8 || CB_NIVEL9")),
              QStringLiteral("ÁR1ÁR4ÁR5ÁR6ÁR7ÁR8ÁR9"));
    EXPECT_EQ(guardado(QStringLiteral("NO_FOLIO_1 || '/' || NO_FOLIO_3 || '/' || NO_FOLIO_4 || '/' || "
                                      "NO_FOLIO_5")),
              QStringLiteral("7001/7003/7004/7005"));
    VelaClientDataSet &ds = dm->cdsDatosClasifi();
    // Discards what the dialog left in memory, so the last two checks see values that come from
    // the server.
    ds.refrescar();
    EXPECT_EQ(ds.field(QStringLiteral("CB_NIVEL9")).asString(), QStringLiteral("ÁR9"));
    EXPECT_EQ(ds.field(QStringLiteral("NO_FOLIO_5")).asInteger(), 7005);
}

// An amount captured in the grid with "Sumar Monto" is added to the one stored meanwhile, without
// asking; the screen shows the sum after the grid closes.
TEST_F(PantallasNominaTest, captureAnAmountByGridWithTheGridsOperation)
{
    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    montos.show();
    // The screen was loaded before this row existed, so the grid's amount of 40 meets a stored 100
    // that it has not seen.
    sqlExec(
        demo(),
        QStringLiteral("INSERT INTO MOVIMIEN (PE_YEAR, PE_TIPO, PE_NUMERO, CB_CODIGO, CO_NUMERO, MO_REFEREN, "
                       "MO_PERCEPC) VALUES (?, 1, 3, 1, 3, '', 100)"),
        {periodo.year});
    {
        ModalScript forms;
        forms.answer([this](QDialog &form) {
            auto &g = dynamic_cast<GridMovMontos &>(form);
            EXPECT_EQ(g.operacion()->count(), 4);
            // The enum's value is used as the index, so the box must list its four operations in
            // the enum's order.
            g.operacion()->setCurrentIndex(int(OperacionConflicto::ocSumar));
            VelaClientDataSet &ds = dm->cdsMovMontos();
            // The record is left in insert state on purpose. OK has to post it as well as send it,
            // and the zero change count proves that it did.
            ds.append();
            ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
            ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(40));
            testing::capturaSiSePide(&g, QStringLiteral("grid_mov_montos"));
            g.ok()->click();
            EXPECT_EQ(ds.changeCount(), 0);
            // Saved, the grid stays open for the next capture, from the employee chooser.
            EXPECT_TRUE(g.isVisible());
            EXPECT_EQ(g.focusWidget(), g.empleado());
            EXPECT_EQ(g.cancelar()->text(), QStringLiteral("&Salir"));
            testing::capturaSiSePide(&g, QStringLiteral("grid_mov_montos_grabado"));
            g.cancelar()->click();
            EXPECT_FALSE(g.isVisible());
        });
        // The click returns after the grid has closed, so the checks below see the final state.
        montos.modificarTodos()->click();
    }
    EXPECT_EQ(montoGuardado(1, 3), 140.0);
    // With the operation already chosen, the clash is resolved as 100 plus 40 and no question is
    // asked.
    EXPECT_FALSE(dm->conflictoMontos);
    montos.reConnect();
    // The three amounts of the demo data and the one for concept 3, which appears once although
    // two captures produced it.
    EXPECT_EQ(renglones(montos.grid()).size(), 4);
}

// The pre-payroll grid: the active employee's cards, another employee chosen (one without cards
// leaves nothing to edit), a card corrected by the day dialog and sent; the chooser waits while a
// change is pending, and the employee last shown becomes the active one.
TEST_F(PantallasNominaTest, thePrePayrollGridCorrectsTheCardsOfTheChosenEmployee)
{
    // The length of the working day decides the stored result: the 6 hours entered later leave 2
    // in AU_TARDES, the rest of an 8-hour day.
    dm->contexto().jornadaHorario = [](const QString &) { return Currency::fromRaw(80000); };
    // Takes the application's place: it accepts the employee and records it in the fixture, where
    // the last checks can see it.
    dm->contexto().setEmpleadoNumero = [this](int numero) {
        empleado = numero;
        return true;
    };
    int cambios = 0;
    dm->contexto().cambiaEmpleadoActivos = [&cambios] { ++cambios; };
    const auto horasGuardadas = [this](int numero) {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT AU_HORAS || '/' || AU_TARDES || '/' || US_CODIGO FROM AUSENCIA_NOM "
                                  "WHERE CB_CODIGO = ? AND AU_POSICIO = 2"),
                   {numero})
            .toString();
    };
    {
        ModalScript forms;
        // The first answer drives the grid, and the second drives the day dialog that the grid
        // opens from inside modificarRenglon's click.
        forms.answer([this, &horasGuardadas](QDialog &form) {
            auto &g = dynamic_cast<GridPrenomina &>(form);
            VelaClientDataSet &tarjetas = dm->cdsMovDatosAsist();
            EXPECT_EQ(g.windowTitle(), QStringLiteral("Pre-Nómina"));
            EXPECT_EQ(g.empleado()->text(), QStringLiteral("1"));
            EXPECT_GT(tarjetas.recordCount(), 0);
            EXPECT_TRUE(g.modificarRenglon()->isEnabled());
            EXPECT_TRUE(g.calendario()->isEnabled());
            testing::capturaSiSePide(&g, QStringLiteral("grid_prenomina"));

            g.eligeEmpleado(9999);
            EXPECT_TRUE(tarjetas.isEmpty());
            EXPECT_FALSE(g.grid()->isEnabled());
            EXPECT_FALSE(g.modificarRenglon()->isEnabled());

            g.eligeEmpleado(2);
            ASSERT_FALSE(tarjetas.isEmpty());
            EXPECT_TRUE(g.grid()->isEnabled());
            // The stored hours are read at position 2, so this is the card that must be current
            // when the day dialog opens.
            ASSERT_TRUE(tarjetas.locate(QStringLiteral("AU_POSICIO"), 2));
            g.modificarRenglon()->click();
            // The day dialog has closed and its correction is still waiting. The chooser stays
            // disabled until OK sends it, because another employee's cards would replace the
            // pending one.
            EXPECT_EQ(tarjetas.changeCount(), 1);
            EXPECT_FALSE(g.empleado()->isEnabled());
            g.ok()->click();
            EXPECT_EQ(tarjetas.changeCount(), 0);
            EXPECT_TRUE(g.isVisible());
            EXPECT_TRUE(g.empleado()->isEnabled());
            // The three parts are the hours, AU_TARDES and the user who made the change.
            EXPECT_EQ(horasGuardadas(2), QStringLiteral("6.0/2.0/1"));
            g.cancelar()->click();
            EXPECT_FALSE(g.isVisible());
        });
        forms.answer([this](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pre-Nómina"));
            auto *pestanias = d.findChild<QTabWidget *>(QStringLiteral("Pestanias"));
            // A missing tab widget counts as zero tabs, so the check fails instead of crashing.
            EXPECT_EQ(pestanias != nullptr ? pestanias->count() : 0, 3);
            testing::capturaPestanasSiSePide(&d, pestanias, QStringLiteral("nom_edit_datos_asist"));
            dm->cdsMovDatosAsist().edit();
            dm->cdsMovDatosAsist().field(QStringLiteral("AU_HORAS")).setAsFloat(6);
            auto &edicion = dynamic_cast<BaseEdicion &>(d);
            edicion.ok()->click();
            EXPECT_EQ(dm->cdsMovDatosAsist().state(), DataSetState::Browse); // posted, not sent
            // Closing must not undo the posted card; the grid's check for one pending change
            // depends on it.
            edicion.cancelar()->click();
        });
        // The cards' data set is connected first, and modificar then opens the grid and waits for
        // it to close.
        dm->cdsDatosAsist().conectar();
        dm->cdsDatosAsist().modificar();
    }
    EXPECT_EQ(empleado, 2);
    // The grid showed employees 1, 9999 and 2, yet the change is announced once: the active
    // employee is set on closing and not at each choice.
    EXPECT_EQ(cambios, 1);
    EXPECT_FALSE(dm->editandoGrid);
}

// The amounts grid's chooser: an employee of another payroll type is refused and the chooser
// goes back; another of the type shows that employee's amounts, and that employee becomes the
// active one when the grid closes.
TEST_F(PantallasNominaTest, theAmountsGridChoosesAnotherEmployee)
{
    dm->contexto().setEmpleadoNumero = [this](int numero) {
        empleado = numero;
        return true;
    };
    int cambios = 0;
    dm->contexto().cambiaEmpleadoActivos = [&cambios] { ++cambios; };
    // MIN picks a single, repeatable employee. If none existed the result would be null and read
    // as 0, which the ASSERT below catches.
    const int otroTipo =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_NOMINA <> 1 AND "
                                         "CB_ACTIVO = 'S'"))
            .toInt();
    ASSERT_GT(otroTipo, 0);
    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    {
        ModalScript forms;
        forms.answer([this, otroTipo](QDialog &form) {
            auto &g = dynamic_cast<GridMovMontos &>(form);
            EXPECT_EQ(g.empleado()->text(), QStringLiteral("1"));
            // Queued before the choice because the refusal's box appears inside eligeEmpleado.
            cajas->answer(mrOk);
            g.eligeEmpleado(otroTipo);
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_TRUE(
                cajas->shown()[0].mensaje.startsWith(QString::fromUtf8("El Empleado pertenece a una Nómina")))
                << cajas->shown()[0].mensaje.toStdString();
            EXPECT_EQ(g.empleado()->text(), QStringLiteral("1"));
            // The chooser's text and the employee that dm holds for the grid must agree after a
            // refusal, or captures would go to an employee who is not shown.
            EXPECT_EQ(dm->empleadoGrid, 1);
            g.eligeEmpleado(2);
            EXPECT_EQ(dm->empleadoGrid, 2);
            VelaClientDataSet &ds = dm->cdsMovMontos();
            ASSERT_FALSE(ds.isEmpty());
            EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
            ds.edit();
            // An edit that has not even been posted is enough to block the chooser. The first
            // cancel below undoes it and frees the chooser, and the second closes the grid.
            ds.field(QStringLiteral("MO_REFEREN")).setAsString(QStringLiteral("X"));
            EXPECT_FALSE(g.empleado()->isEnabled());
            g.cancelar()->click();
            EXPECT_TRUE(g.empleado()->isEnabled());
            g.cancelar()->click();
        });
        montos.modificarTodos()->click();
    }
    // The refusal was expected, so it must not reach TearDown.
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    EXPECT_EQ(empleado, 2);
    EXPECT_EQ(cambios, 1);
    EXPECT_FALSE(dm->editandoGrid);
}

// The classification shows each level's description; its edit dialog has the query's tabs, with
// lookups that take only active codes, and a posted payroll opens on its stamping alone.
TEST_F(PantallasNominaTest, theClassificationDialogsTabsAndLevelDescriptions)
{
    // The lookups must be in place before the screen and its dialog are built, since both show
    // descriptions taken from them.
    instalaLookups();
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    VelaDBKeyLookup *nivel = lookupDe(clasifi, "CB_NIVEL1");
    ASSERT_NE(nivel, nullptr);
    EXPECT_EQ(nivel->descripcion(), QStringLiteral("Planta Monterrey"));
    EXPECT_TRUE(nivel->isReadOnly());
    // Opens the edit dialog, runs the given checks and cancels, so nothing is stored. Taking the
    // checks by reference is sound because doEdit returns only after they have run.
    const auto abre = [&clasifi](const std::function<void(NomEditDatosClasifi &)> &revisa) {
        ModalScript forms;
        forms.answer([&revisa](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosClasifi &>(form);
            revisa(d);
            d.cancelar()->click();
        });
        clasifi.doEdit();
    };
    abre([](NomEditDatosClasifi &d) {
        QStringList titulos;
        for (int i = 0; i < d.pestanias()->count(); ++i) {
            EXPECT_TRUE(d.pestanias()->isTabVisible(i));
            titulos << d.pestanias()->tabText(i);
        }
        EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Clasificación"), QStringLiteral("Niveles"),
                                        QStringLiteral("Pagos y Folios"), QStringLiteral("Timbrado"),
                                        QString::fromUtf8("Bitácora")}));
        EXPECT_EQ(d.pestanias()->currentIndex(), 0);
        for (const char *campo : {"CB_TURNO", "CB_PUESTO", "CB_NIVEL1"}) {
            SCOPED_TRACE(campo);
            VelaDBKeyLookup *l = lookupDe(d, campo);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->editarSoloActivos());
            EXPECT_FALSE(l->isReadOnly());
        }
        EXPECT_EQ(lookupDe(d, "CB_TURNO")->descripcion(), QStringLiteral("Turno matutino"));
        EXPECT_EQ(lookupDe(d, "CB_NIVEL1")->descripcion(), QStringLiteral("Planta Monterrey"));
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("CB_ZONA_GE"))->currentText(), QStringLiteral("A"));
        testing::capturaPestanasSiSePide(&d, d.pestanias(),
                                         QStringLiteral("nom_edit_datos_clasifi_pestanas"));
    });
    // Changes the stored status behind the open screen, so the classification must be read again
    // before the dialog opens.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_STATUS = 6 WHERE CB_CODIGO = 1 AND PE_TIPO = 1 AND "
                                   "PE_NUMERO = 3"));
    dm->cdsDatosClasifi().refrescar();
    abre([](NomEditDatosClasifi &d) {
        // The tabs for classification, levels, and payments and folios disappear. Indexes do not
        // shift when a tab is hidden, so Timbrado is still 3 and Bitácora 4.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(d.pestanias()->isTabVisible(i)) << i;
        }
        EXPECT_TRUE(d.pestanias()->isTabVisible(3));
        EXPECT_TRUE(d.pestanias()->isTabVisible(4));
        EXPECT_EQ(d.pestanias()->currentIndex(), 3);
    });
}

// "Depósito Banca Electrónica:" puts the active employee's e-banking account on the payroll and takes
// it off again; without an account, and no deposit asked for, it cannot be ticked.
TEST_F(PantallasNominaTest, theBankDepositTakesTheEmployeesAccount)
{
    instalaLookups();
    // Clears any account in the demo data, so that the first dialog starts with the box unticked.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET CB_BAN_ELE = '' WHERE CB_CODIGO = 1 AND PE_TIPO = 1 AND "
                           "PE_NUMERO = 3"));
    // Inside this test the name hides the fixture's employee number. The callback below returns
    // this object's address, and it is declared before the screen so that it outlives it.
    VelaClientDataSet empleado;
    empleado.init();
    empleado.addStringField(QStringLiteral("CB_BAN_ELE"), 30);
    empleado.createTempDataset();
    empleado.append();
    empleado.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("012180001234567890"));
    empleado.post();
    dm->contexto().cdsEmpleado = [&empleado] { return &empleado; };
    NomDatosClasifi clasifi(*dm);
    ASSERT_TRUE(clasifi.doConnect());
    // Null and empty both mean that no account is stored, so COALESCE makes them compare equal.
    const auto banca = [this] {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COALESCE(CB_BAN_ELE, '') FROM NOMINA WHERE CB_CODIGO = 1 "
                                        "AND PE_TIPO = 1 AND PE_NUMERO = 3"))
            .toString();
    };
    // Opens the dialog, compares the box with the expected ticked and enabled states and, if ok is
    // true, clicks it and saves.
    const auto edita = [&clasifi](bool marcada, bool habilitada, bool ok) {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = dynamic_cast<NomEditDatosClasifi &>(form);
            EXPECT_EQ(d.depositoBanca()->isChecked(), marcada);
            EXPECT_EQ(d.depositoBanca()->isEnabled(), habilitada);
            if (ok) {
                d.depositoBanca()->click();
                d.ok()->click();
            }
            // OK may already have closed the dialog; cancel is pressed only when it is still open.
            if (d.isVisible()) {
                d.cancelar()->click();
            }
        });
        clasifi.doEdit();
        // Proves that the dialog really opened; otherwise the checks inside the answer would have
        // been skipped without a failure.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    };
    edita(false, true, true);
    EXPECT_EQ(banca(), QStringLiteral("012180001234567890"));
    // The box now starts ticked because an account is stored, and the same click takes it off
    // again.
    edita(true, true, true);
    EXPECT_EQ(banca(), QString());
    // The employee loses the account while the payroll has none either. That is the one
    // combination in which the box is disabled, so the last call does not click it.
    empleado.edit();
    empleado.field(QStringLiteral("CB_BAN_ELE")).setAsString(QString());
    empleado.post();
    edita(false, false, false);
}

// The day dialog's shift, position and levels are lookups of active codes; neither the pre-payroll
// grid nor its day dialog shows buttons to add or delete cards.
TEST_F(PantallasNominaTest, thePrePayrollDialogsLookupsAndHiddenButtons)
{
    instalaLookups();
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto &g = dynamic_cast<GridPrenomina &>(form);
        // The buttons to modify and to go to the first and last card are hidden too; a card is
        // corrected through modificarRenglon.
        for (QAction *a : {g.barra()->agregar(), g.barra()->borrar(), g.barra()->modificar(),
                           g.barra()->primero(), g.barra()->ultimo()}) {
            EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
        }
        // Without a current card the click below would open no day dialog, and the second answer
        // would never run.
        ASSERT_FALSE(dm->cdsMovDatosAsist().isEmpty());
        g.modificarRenglon()->click();
        g.cancelar()->click();
    });
    forms.answer([](QDialog &d) {
        auto &edicion = dynamic_cast<BaseEdicion &>(d);
        EXPECT_FALSE(edicion.barra()->agregar()->isVisible());
        EXPECT_FALSE(edicion.barra()->borrar()->isVisible());
        // CB_NIVEL1 is the only level in the list because instalaLookups puts one level in use.
        for (const char *campo :
             {"CB_TURNO", "CB_PUESTO", "CB_CLASIFI", "HO_CODIGO", "AU_TIPO", "CB_NIVEL1"}) {
            SCOPED_TRACE(campo);
            VelaDBKeyLookup *l = lookupDe(d, campo);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->editarSoloActivos());
        }
        EXPECT_EQ(lookupDe(d, "CB_TURNO")->descripcion(), QStringLiteral("Turno matutino"));
        edicion.cancelar()->click();
    });
    dm->cdsDatosAsist().conectar();
    dm->cdsDatosAsist().modificar();
}

// The pre-payroll day dialog of the payroll module is an attendance edit dialog: modify passes the
// card gate of the day after the rights.
TEST_F(PantallasNominaTest, thePrePayrollDayDialogPassesTheCardGate)
{
    bool cerrada = true;
    std::vector<int> empleados;
    // The gate returns true to let the edit go on, or false with a message for the user. It reads
    // cerrada by reference, so the same dialog is tested closed first and open later.
    NomEditDatosAsist d(*dm, [&](ClientDataSet *renglon, QString &mensaje) {
        empleados.push_back(renglon->field(QStringLiteral("CB_CODIGO")).asInteger());
        mensaje = QStringLiteral("La tarjeta ya no se puede cambiar");
        return !cerrada;
    });
    d.show();
    // Editing needs a current card, so an empty data set would make the refusal below meaningless.
    ASSERT_FALSE(d.noHayDatos());
    cajas->answer({mrOk});
    d.doEdit();
    // The refusal must come before the record enters edit state, so nothing has to be undone.
    EXPECT_FALSE(d.editando());
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("La tarjeta ya no se puede cambiar"));
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
    cerrada = false;
    d.doEdit();
    EXPECT_TRUE(d.editando());
    // One entry for each doEdit: the gate is asked again after a refusal and is given the card of
    // the active employee both times.
    EXPECT_EQ(empleados, (std::vector<int>{empleado, empleado}));
    // Leaves the edit state before hiding the dialog, so no unfinished change remains in the data
    // set.
    d.cancelar()->click();
    d.hide();
}

// The amounts grid's own add and delete buttons capture and remove amounts.
TEST_F(PantallasNominaTest, theAmountsGridsAddAndDeleteButtonsWork)
{
    NomMontos montos(*dm);
    ASSERT_TRUE(montos.doConnect());
    // Opens the grid anew for each piece of work. Adding and deleting therefore happen in separate
    // sessions, and the second finds the amount that the first one saved.
    const auto enGrid = [&montos](const std::function<void(GridMovMontos &)> &trabajo) {
        ModalScript forms;
        forms.answer([&trabajo](QDialog &form) { trabajo(dynamic_cast<GridMovMontos &>(form)); });
        montos.modificarTodos()->click();
    };
    VelaClientDataSet &ds = dm->cdsMovMontos();
    enGrid([&ds](GridMovMontos &g) {
        ASSERT_TRUE(g.barra()->agregar()->isVisible());
        ASSERT_TRUE(g.barra()->agregar()->isEnabled());
        g.barra()->agregar()->trigger();
        // Stops here if the button did not start an insert, because the next lines would write to
        // a record that is not being edited.
        ASSERT_EQ(ds.state(), DataSetState::Insert);
        ds.field(QStringLiteral("CO_NUMERO")).setAsInteger(3);
        ds.field(QStringLiteral("MO_PERCEPC")).setAsCurrency(Currency::fromDouble(75));
        g.ok()->click();
        EXPECT_TRUE(g.isVisible());
        g.cancelar()->click();
    });
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(montoGuardado(1, 3), 75.0);
    enGrid([&ds](GridMovMontos &g) {
        // The delete button acts on the current record, so the amount added before must be located
        // first.
        ASSERT_TRUE(ds.locate(QStringLiteral("CO_NUMERO"), 3));
        ASSERT_TRUE(g.barra()->borrar()->isVisible());
        ASSERT_TRUE(g.barra()->borrar()->isEnabled());
        g.barra()->borrar()->trigger();
        // The deletion waits as a pending change, and the OK that follows sends it to the server.
        EXPECT_EQ(ds.changeCount(), 1);
        g.ok()->click();
        EXPECT_TRUE(g.isVisible());
        g.cancelar()->click();
    });
    EXPECT_EQ(ds.changeCount(), 0);
    // -1 is how montoGuardado tells that there is no such amount, which sets a deleted row apart
    // from a stored zero.
    EXPECT_EQ(montoGuardado(1, 3), -1.0);
}

} // namespace cardo
