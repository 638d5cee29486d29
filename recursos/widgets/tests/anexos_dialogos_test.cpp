#include "appserver/core/sql_exec.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/documentos_blob.h"
#include "recursos/registros_personales.h"
#include "recursos/tests/prestamos_test_support.h"
#include "recursos/widgets/edit_emp_documento.h"
#include "recursos/widgets/captura_foto.h"
#include "recursos/widgets/edit_emp_foto.h"
#include "recursos/widgets/edit_emp_registros.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "ui/tablas/check_tabla.h"
#include "recursos/widgets/fuente_escaner.h"
#include "recursos/widgets/fuente_video.h"
#include "recursos/widgets/edit_his_ahorros.h"
#include "recursos/widgets/edit_his_pension_alimenticia.h"
#include "recursos/widgets/grid_cuenta_empleado.h"
#include "recursos/widgets/edit_his_prestamos.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/grid_emp_tools.h"
#include "recursos/widgets/grid_global_tools.h"
#include "recursos/widgets/grid_prestamos.h"
#include "recursos/widgets/grid_regresar_tools.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/forms/edit_documento.h"
#include "ui/forms/editor_flotante.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include <QDataStream>
#include <QImage>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QComboBox>

#include <memory>
#include <vector>

namespace cardo {

// The loan and savings dialogs and the loan capture grid against the stand-in server (the demo's
// employee 1 holds the personal loan 1001 and the savings fund F, employee 2 the Fonacot loan
// FN-2231 of type "N", setting 211).
class AnexosDialogosTest : public PrestamosAhorrosTest
{
protected:
    void SetUp() override
    {
        PrestamosAhorrosTest::SetUp();
        instalaFormasAnexos(*dm);
    }
    void TearDown() override
    {
        liberaFormasAnexos();
        PrestamosAhorrosTest::TearDown();
    }

    // The loan dialog shown on the employee's loan of the reference.
    void muestraPrestamo(EditHisPrestamos &d, int numero, const char *referencia)
    {
        empleado = numero;
        VelaClientDataSet &p = dm->cdsHisPrestamos();
        p.refrescar();
        ASSERT_TRUE(p.locate(QStringLiteral("PR_REFEREN"), QString::fromLatin1(referencia)));
        d.show();
    }

    static QString paginas(const EditHisPrestamos &d)
    {
        QString visibles;
        for (int p = 0; p < 5; ++p) {
            visibles += d.paginaVisible(EditHisPrestamos::Pagina(p)) ? QChar(u'0' + p) : QChar(u'-');
        }
        return visibles;
    }
};

// The hire's "other data" buttons of the relatives, previous courses and previous positions open
// the edit dialogs of their records, not the message of an option not built.
TEST_F(AnexosDialogosTest, theHiresOtherDataButtonsOpenTheDialogsOfTheirRecords)
{
    empleado = 1;
    EmpAltaOtros lanzador(*dm);
    for (const auto &[boton, clase] : {std::pair{"BtnParientes", "cardo::EditEmpPariente"},
                                       std::pair{"BtnCursos", "cardo::EditEmpAntesCur"},
                                       std::pair{"BtnPuestos", "cardo::EditEmpAntesPto"}}) {
        SCOPED_TRACE(boton);
        QString abierta;
        ModalScript forms;
        forms.answer([&abierta](QDialog &d) {
            abierta = QString::fromLatin1(d.metaObject()->className());
            auto *edicion = dynamic_cast<BaseEdicion *>(&d);
            ASSERT_NE(edicion, nullptr);
            // The first press cancels the new row, the second closes the dialog.
            edicion->cancelar()->click();
            if (d.isVisible()) {
                edicion->cancelar()->click();
            }
        });
        DialogScript cajas;
        lanzador.findChild<QPushButton *>(QString::fromLatin1(boton))->click();
        EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
        EXPECT_EQ(abierta, QString::fromLatin1(clase));
    }
}

// The relatives, previous courses and previous positions are added and modified in their dialogs,
// opened by their data sets; OK stores what was typed and a second change of the same row is stored
// too. A relative's sex is written from its description, the percentage opens to a beneficiary
// only (unticking it clears the percentage), and a relative who works in the company brings his
// names and birth date from the employee lookup.
TEST_F(AnexosDialogosTest, relativesAndEarlierRecordsEditInTheirDialogs)
{
    empleado = 1;
    VelaLookupDataSet empleados;
    empleados.setName(QStringLiteral("cdsEmpleadoLookUp"));
    empleados.setLookupKeyField(QStringLiteral("CB_CODIGO"));
    empleados.setLookupDescriptionField(QStringLiteral("CB_NOMBRES"));
    empleados.init();
    empleados.addIntegerField(QStringLiteral("CB_CODIGO"));
    for (const char *campo : {"CB_NOMBRES", "CB_APE_PAT", "CB_APE_MAT"}) {
        empleados.addStringField(QLatin1String(campo), 30);
    }
    empleados.addDateField(QStringLiteral("CB_FEC_NAC"));
    empleados.createTempDataset();
    empleados.append();
    empleados.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    empleados.field(QStringLiteral("CB_NOMBRES")).setAsString(QString::fromUtf8("María José"));
    empleados.field(QStringLiteral("CB_APE_PAT")).setAsString(QString::fromUtf8("Núñez"));
    empleados.field(QStringLiteral("CB_APE_MAT")).setAsString(QStringLiteral("Rivera"));
    empleados.field(QStringLiteral("CB_FEC_NAC")).setAsDateTime(DateTime::encodeDate(1990, 4, 12));
    empleados.post();
    empleados.mergeChangeLog();
    dm->contexto().cdsEmpleadoLookup = [&empleados]() -> ClientDataSet * { return &empleados; };
    const auto servidor = [this](const QString &sql) { return enServidor(sql); };

    VelaClientDataSet &parientes = dm->cdsEmpParientes();
    parientes.conectar();
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditEmpPariente &>(form);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Parientes"));
            EXPECT_EQ(parientes.state(), DataSetState::Insert);
            EXPECT_FALSE(d.grupoBeneficiario()->isEnabled());
            parientes.field(QStringLiteral("PA_FOLIO")).setAsInteger(77);
            d.sexo()->setCurrentIndex(1);
            EXPECT_EQ(parientes.field(QStringLiteral("PA_SEXO")).asString(), QStringLiteral("F"));
            parientes.field(QStringLiteral("PA_TRABAJA")).setAsInteger(2);
            EXPECT_EQ(parientes.field(QStringLiteral("PA_NOMBRE")).asString(),
                      QString::fromUtf8("María José Núñez Rivera"));
            d.beneficiario()->click();
            EXPECT_TRUE(d.grupoBeneficiario()->isEnabled());
            parientes.field(QStringLiteral("PA_PORCENT")).setAsFloat(50);
            testing::capturaSiSePide(&d, QStringLiteral("EditEmpPariente"));
            d.ok()->click();
            d.cancelar()->click();
        });
        parientes.agregar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(servidor(QStringLiteral(
                  "SELECT PA_SEXO || '|' || PA_NOMBRES || '|' || PA_APE_PAT || '|' || "
                  "PA_BENEFIC || '|' || CAST(PA_PORCENT AS INTEGER) || '|' || PA_TRABAJA FROM PARIENTE "
                  "WHERE CB_CODIGO = 1 AND PA_FOLIO = 77")),
              QString::fromUtf8("F|María José|Núñez|S|50|2"));
    ASSERT_TRUE(parientes.locate(QStringLiteral("PA_FOLIO"), OleVariant(77)));
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditEmpPariente &>(form);
            EXPECT_EQ(d.sexo()->currentIndex(), 1) << "the record's sex shown";
            EXPECT_TRUE(d.grupoBeneficiario()->isEnabled());
            d.beneficiario()->click();
            EXPECT_EQ(parientes.field(QStringLiteral("PA_PORCENT")).asFloat(), 0.0);
            EXPECT_FALSE(d.grupoBeneficiario()->isEnabled());
            d.ok()->click();
            d.cancelar()->click();
        });
        parientes.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(servidor(QStringLiteral(
                  "SELECT PA_BENEFIC || '|' || CAST(PA_PORCENT AS INTEGER) FROM PARIENTE WHERE CB_CODIGO = 1 "
                  "AND PA_FOLIO = 77")),
              QStringLiteral("N|0"));

    const struct
    {
        VelaClientDataSet *dataSet;
        const char *caption;
        const char *tabla;
        const char *campo;
        const char *folio;
        const char *captura;
    } antes[] = {
        {&dm->cdsEmpAntesCur(), "Cursos Anteriores", "ANTESCUR", "AR_CURSO", "AR_FOLIO", "EditEmpAntesCur"},
        {&dm->cdsEmpAntesPto(), "Puestos Anteriores", "ANTESPTO", "AP_PUESTO", "AP_FOLIO", "EditEmpAntesPto"},
    };
    for (const auto &c : antes) {
        SCOPED_TRACE(c.caption);
        VelaClientDataSet &ds = *c.dataSet;
        ds.conectar();
        // Added, then changed again in the same row.
        for (const auto &[texto, agrega] :
             {std::pair{"Contabilidad básica", true}, std::pair{"Contabilidad avanzada", false}}) {
            ModalScript forms;
            forms.answer([&, texto = texto, agrega = agrega](QDialog &form) {
                EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
                if (!ds.isEditing()) {
                    ds.edit();
                }
                ds.field(QLatin1String(c.campo)).setAsString(QString::fromUtf8(texto));
                if (!agrega) {
                    testing::capturaSiSePide(&form, QString::fromLatin1(c.captura));
                }
                static_cast<BaseEdicion &>(form).ok()->click();
                static_cast<BaseEdicion &>(form).cancelar()->click();
            });
            if (agrega) {
                ds.agregar();
            } else {
                ds.modificar();
            }
            EXPECT_EQ(forms.pendingAnswers(), 0);
            const int folio = ds.field(QLatin1String(c.folio)).asInteger();
            EXPECT_EQ(
                servidor(QStringLiteral("SELECT %1 FROM %2 WHERE CB_CODIGO = 1 AND %3 = %4")
                             .arg(QLatin1String(c.campo), QLatin1String(c.tabla), QLatin1String(c.folio))
                             .arg(folio)),
                QString::fromUtf8(texto));
        }
    }
}

// The pages follow the type and setting 328, and "Motivo:" opens only for a scheduled Fonacot loan
// that is no longer active (reset to "No aplica" as the status changes).
TEST_F(AnexosDialogosTest, loanPagesFollowTheTypeAndTheSchedule)
{
    const struct
    {
        int empleado;
        const char *referencia;
        bool cedula;
        const char *visibles;
        int activa;
    } cases[] = {
        {1, "1001", false, "012--", EditHisPrestamos::kResumen},
        {1, "1001", true, "012--", EditHisPrestamos::kResumen},
        {2, "FN-2231", false, "01-3-", EditHisPrestamos::kResumen},
        {2, "FN-2231", true, "----4", EditHisPrestamos::kPagosMensuales},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.referencia << " " << c.cedula);
        globales[PrestamosAhorros::kGlobalCedulaFonacot] =
            c.cedula ? QStringLiteral("S") : QStringLiteral("N");
        EditHisPrestamos d(*dm);
        muestraPrestamo(d, c.empleado, c.referencia);
        testing::capturaPestanasSiSePide(
            &d, d.pageControl(), QStringLiteral("EditHisPrestamos_%1_%2").arg(c.empleado).arg(c.cedula));
        EXPECT_EQ(paginas(d), QLatin1String(c.visibles));
        EXPECT_EQ(d.pageControl()->currentWidget(), d.pagina(EditHisPrestamos::Pagina(c.activa)));
        EXPECT_FALSE(d.motivo()->isEnabled());
        d.hide();
    }

    // A scheduled Fonacot loan changed to "Cancelado" offers the reason, reset to "No aplica".
    globales[PrestamosAhorros::kGlobalCedulaFonacot] = QStringLiteral("S");
    EditHisPrestamos d(*dm);
    muestraPrestamo(d, 2, "FN-2231");
    VelaClientDataSet &p = dm->cdsHisPrestamos();
    p.edit();
    p.field(QStringLiteral("PR_FON_MOT")).setAsInteger(2);
    p.field(QStringLiteral("PR_STATUS")).setAsInteger(PrestamosAhorros::kStatusCancelado);
    emit d.status()->activated(PrestamosAhorros::kStatusCancelado);
    EXPECT_TRUE(d.motivo()->isEnabled());
    EXPECT_EQ(p.field(QStringLiteral("PR_FON_MOT")).asInteger(), 0);
    p.cancel();
    d.hide();

    // A normal loan turned into the Fonacot type (328 off) while "Intereses" shows goes to "Resumen".
    globales[PrestamosAhorros::kGlobalCedulaFonacot] = QStringLiteral("N");
    EditHisPrestamos n(*dm);
    muestraPrestamo(n, 1, "1001");
    n.pageControl()->setCurrentWidget(n.pagina(EditHisPrestamos::kIntereses));
    p.edit();
    p.field(QStringLiteral("PR_TIPO")).setAsString(QStringLiteral("N"));
    emit n.tipoPrestamo()->validKey();
    EXPECT_EQ(paginas(n), QStringLiteral("01-3-"));
    EXPECT_EQ(n.pageControl()->currentWidget(), n.pagina(EditHisPrestamos::kResumen));
    p.cancel();
}

// A changed term or retention offers the amount as their product only for a Fonacot loan; a
// normal loan, paid each payroll period, keeps the requested amount plus its interest.
TEST_F(AnexosDialogosTest, changedTermOffersTheAmountOnlyForFonacotLoans)
{
    {
        EditHisPrestamos d(*dm);
        muestraPrestamo(d, 1, "1001");
        VelaClientDataSet &p = dm->cdsHisPrestamos();
        p.edit();
        p.field(QStringLiteral("PR_MESES")).setAsFloat(12);
        DialogScript boxes;
        d.ok()->click();
        EXPECT_TRUE(boxes.shown().empty());
        // 5000 requested at 1.5 % a month for 12 months.
        EXPECT_EQ(enServidor(QStringLiteral(
                      "SELECT PR_MONTO FROM PRESTAMO WHERE CB_CODIGO = 1 AND PR_REFEREN = '1001'")),
                  QStringLiteral("5900"));
        d.hide();
    }
    for (const ModalResult respuesta : {mrNo, mrYes}) {
        SCOPED_TRACE(respuesta);
        EditHisPrestamos d(*dm);
        muestraPrestamo(d, 2, "FN-2231");
        VelaClientDataSet &p = dm->cdsHisPrestamos();
        p.edit();
        p.field(QStringLiteral("PR_PAG_PER"))
            .setAsCurrency(Currency::fromDouble(respuesta == mrYes ? 1100 : 900));
        DialogScript boxes;
        boxes.answer(respuesta);
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8("¿Desea modificar el monto prestado?"));
        EXPECT_EQ(enServidor(QStringLiteral(
                      "SELECT PR_MONTO FROM PRESTAMO WHERE CB_CODIGO = 2 AND PR_REFEREN = 'FN-2231'")),
                  respuesta == mrYes ? QStringLiteral("13200") : QStringLiteral("12000"));
        d.hide();
    }
}

// Print and export follow the user's printing right on the dialog's own entity (24 savings, 25
// loans): without it each is refused with its box and nothing goes out; with it the savings account
// and a personal loan give their charges grid, and a Fonacot loan its monthly retentions.
TEST_F(AnexosDialogosTest, printAndExportFollowTheRights)
{
    struct Salida
    {
        QAbstractItemView *grid;
        ClientDataSet *dataSet;
    };
    std::vector<Salida> impresas;
    std::vector<Salida> exportadas;
    ServiciosForma &servicios = ServiciosForma::actuales();
    servicios.imprimeGrid = [&impresas](QAbstractItemView &grid, ClientDataSet *ds, const QString &,
                                        const QString &, const ServiciosForma::Encabezado &) {
        impresas.push_back({&grid, ds});
    };
    servicios.exportaGrid = [&exportadas](QAbstractItemView &grid, ClientDataSet *ds, const QString &,
                                          const QString &, const ServiciosForma::Encabezado &) {
        exportadas.push_back({&grid, ds});
    };
    bool conDerecho = false;
    std::vector<int> indices;
    servicios.tieneDerecho = [&](int indice, int bit) {
        if (bit != kBitImpresion) {
            return true;
        }
        indices.push_back(indice);
        return conDerecho;
    };
    globales[PrestamosAhorros::kGlobalCedulaFonacot] = QStringLiteral("S");
    enum Dialogo { kAhorro, kPrestamo, kFonacot };
    const struct
    {
        Dialogo dialogo;
        bool derecho;
    } cases[] = {
        {kAhorro, false},  {kAhorro, true},   {kPrestamo, false},
        {kPrestamo, true}, {kFonacot, false}, {kFonacot, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialogo << " " << c.derecho);
        conDerecho = c.derecho;
        impresas.clear();
        exportadas.clear();
        indices.clear();
        std::unique_ptr<EditHisAhorros> ahorro;
        std::unique_ptr<EditHisPrestamos> prestamo;
        BaseEdicion *d = nullptr;
        QAbstractItemView *esperado = nullptr;
        if (c.dialogo == kAhorro) {
            ahorro = std::make_unique<EditHisAhorros>(*dm);
            dm->cdsHisAhorros().conectar();
            ahorro->show();
            d = ahorro.get();
            esperado = primerGridDeForma(*d);
        } else {
            prestamo = std::make_unique<EditHisPrestamos>(*dm);
            muestraPrestamo(*prestamo, c.dialogo == kFonacot ? 2 : 1,
                            c.dialogo == kFonacot ? "FN-2231" : "1001");
            d = prestamo.get();
            esperado = c.dialogo == kFonacot ? prestamo->gridFonacot() : primerGridDeForma(*d);
        }
        ASSERT_NE(esperado, nullptr);
        const QString caption = d->windowTitle();
        DialogScript boxes;
        boxes.answer(c.derecho ? mrYes : mrOk);
        boxes.answer(c.derecho ? mrYes : mrOk);
        d->barra()->imprimir()->trigger();
        d->barra()->exportar()->trigger();
        ASSERT_EQ(boxes.shown().size(), 2U);
        const int entidad = c.dialogo == kAhorro ? EditHisAhorros::kDerecho : EditHisPrestamos::kDerecho;
        ASSERT_FALSE(indices.empty());
        for (const int indice : indices) {
            EXPECT_EQ(indice, entidad);
        }
        if (!c.derecho) {
            EXPECT_EQ(boxes.shown().at(0).mensaje,
                      QStringLiteral("No tiene permiso para imprimir registros"));
            EXPECT_EQ(boxes.shown().at(1).mensaje,
                      QStringLiteral("No tiene permiso para exportar registros"));
            EXPECT_TRUE(impresas.empty());
            EXPECT_TRUE(exportadas.empty());
        } else {
            EXPECT_EQ(boxes.shown().at(0).mensaje,
                      QString::fromUtf8("¿ Desea imprimir el grid de la pantalla %1 ?").arg(caption));
            EXPECT_EQ(boxes.shown().at(1).mensaje,
                      QString::fromUtf8("¿ Desea exportar a excel la información de %1 ?").arg(caption));
            ASSERT_EQ(impresas.size(), 1U);
            ASSERT_EQ(exportadas.size(), 1U);
            EXPECT_EQ(impresas[0].grid, esperado);
            EXPECT_EQ(exportadas[0].grid, esperado);
            ASSERT_NE(impresas[0].dataSet, nullptr);
            EXPECT_EQ(exportadas[0].dataSet, impresas[0].dataSet);
            if (c.dialogo == kFonacot) {
                EXPECT_GT(impresas[0].dataSet->recordCount(), 0);
            }
        }
        d->hide();
    }
}

// "Cargos y Abonos" needs a type: a new savings account or loan without one goes back to "Resumen"
// with the information box; with a type the grid takes the keys, the date editor floating over
// "Fecha" takes what is typed there and Enter walks the columns to the exit button.
TEST_F(AnexosDialogosTest, chargesPageNeedsATypeAndTakesTheKeyboard)
{
    EditHisAhorros a(*dm);
    dm->cdsHisAhorros().conectar();
    a.show();
    dm->cdsHisAhorros().append();
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        a.pageControl()->setCurrentWidget(a.paginaCargos());
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QStringLiteral("Ahorro"));
        EXPECT_EQ(
            boxes.shown().at(0).mensaje,
            QString::fromUtf8("No se Pueden Agregar Cargos o Abonos si el\r\nCódigo del Ahorro está Vacio "));
        EXPECT_EQ(a.pageControl()->currentWidget(), a.paginaResumen());
    }
    dm->cdsHisAhorros().cancel();
    a.hide();

    EditHisPrestamos p(*dm);
    muestraPrestamo(p, 1, "1001");
    dm->cdsHisPrestamos().append();
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        p.pageControl()->setCurrentWidget(p.paginaCargos());
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QString::fromUtf8("Préstamo"));
    }
    dm->cdsHisPrestamos().cancel();
    p.hide();

    ASSERT_TRUE(dm->cdsHisAhorros().locate(QStringLiteral("AH_TIPO"), QStringLiteral("F")));
    a.show();
    QApplication::setActiveWindow(&a);
    testing::capturaPestanasSiSePide(&a, a.pageControl(), QStringLiteral("EditHisAhorros"));
    a.pageControl()->setCurrentWidget(a.paginaCargos());
    VelaDbGrid *grid = a.gridRenglones();
    QAbstractItemModelTester tester(grid->model());
    EXPECT_EQ(grid->tableModel()->fieldAt(grid->currentIndex().column())->fieldName(),
              QStringLiteral("CR_FECHA"));
    EXPECT_TRUE(a.editorFecha()->isVisible());
    QKeyEvent uno(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(grid, &uno);
    EXPECT_EQ(QApplication::focusWidget(), a.editorFecha());
    a.editorFecha()->setValue(DateTime::encodeDate(2027, 6, 3));
    QTest::keyClick(a.editorFecha(), Qt::Key_Return);
    EXPECT_EQ(grid->tableModel()->fieldAt(grid->currentIndex().column())->fieldName(),
              QStringLiteral("CR_CARGO"));
    EXPECT_EQ(dm->cdsACarAbo().field(QStringLiteral("CR_FECHA")).asDateTime(),
              DateTime::encodeDate(2027, 6, 3));
    EXPECT_FALSE(a.editorFecha()->isVisible());
    for (const char *campo : {"CR_ABONO", "CR_OBSERVA"}) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->tableModel()->fieldAt(grid->currentIndex().column())->fieldName(),
                  QLatin1String(campo));
    }
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(QApplication::focusWidget() == a.ok() || QApplication::focusWidget() == a.cancelar());
    dm->cdsHisAhorros().cancelUpdates();
    a.hide();
}

// The loan grid: the rules choice only for a holder of the right; a blank type keeps the grid open;
// rows typed after the type is chosen start with it, and a row typed with another type is given it
// at OK; the save goes once, the refused row stays as one pending change, the good one is stored
// once, and a second OK sends the refused row alone.
TEST_F(AnexosDialogosTest, loanGridSendsOnceWithTheTypeAboveIt)
{
    const struct
    {
        bool derecho;
        const char *tipoRenglon;
        bool grabado;
    } cases[] = {
        {false, nullptr, false},
        {true, "P", true},
    };
    int referencia = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.derecho);
        derechoSinReglas = c.derecho;
        GridPrestamos g(*dm);
        g.setGeneral(OleVariant(true));
        g.show();
        EXPECT_EQ(g.reglas()->isVisible(), c.derecho);
        g.agregarSiempre()->setChecked(true);
        VelaClientDataSet &ds = dm->cdsGridPrestamos();
        const QByteArray ref = "R-" + QByteArray::number(++referencia);
        tecleaRenglon(3, "P", ref.constData(), 800);
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            g.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown().at(0).mensaje,
                      QString::fromUtf8("El Código del Préstamo no Puede quedar Vacio"));
            EXPECT_TRUE(g.isVisible());
        }
        ds.cancelUpdates();
        g.tipo()->setLlave(QStringLiteral("A"));
        tecleaRenglon(3, c.tipoRenglon, ref.constData(), 800);
        tecleaRenglon(5, c.tipoRenglon, ref.constData(), 600);
        testing::capturaSiSePide(&g, QStringLiteral("GridPrestamos_%1").arg(referencia));
        {
            DialogScript boxes;
            boxes.answer({mrOk, mrOk, mrOk});
            g.ok()->click();
            EXPECT_EQ(estado().pases, 1);
            EXPECT_EQ(boxes.shown().size(), c.grabado ? 0U : 1U);
        }
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE PR_TIPO = 'A' AND "
                                                "PR_REFEREN = '%1'")
                                     .arg(QLatin1String(ref))),
                  c.grabado ? 2 : 1);
        EXPECT_EQ(ds.changeCount(), c.grabado ? 0 : 1);
        EXPECT_EQ(g.isVisible(), !c.grabado);
        if (!c.grabado) {
            // Sent again, only the refused row goes, and it is refused for its rule again.
            EXPECT_EQ(DataPacket::decode(ds.delta()).rows.slotCount(), 1);
            DialogScript boxes;
            boxes.answer({mrOk, mrOk, mrOk});
            g.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_TRUE(boxes.shown().at(0).mensaje.startsWith(
                QString::fromUtf8("El Préstamo no cumple con los siguientes requisitos")))
                << boxes.shown().at(0).mensaje.toStdString();
            EXPECT_EQ(estado().pases, 1);
            EXPECT_EQ(ds.changeCount(), 1);
            EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE PR_REFEREN = '%1'")
                                         .arg(QLatin1String(ref))),
                      1);
        }
        DialogScript salida;
        salida.answer(mrNo);
        ds.cancelUpdates();
        g.hide();
    }
}

// The employee's document: read from disk (a name with two dots keeps its whole name and the
// last extension), a missing or empty file refused with the record as it was, a long name shown cut
// with the whole in the hint, and the stored file written back to disk with its filter proposed.
TEST_F(AnexosDialogosTest, employeeDocumentReadShownAndWrittenBack)
{
    const testing::TempDir carpeta;
    carpeta.writeFile(QStringLiteral("Contrato.Final.pdf"), "%PDF-1.4 contrato");
    carpeta.writeFile(QStringLiteral("vacio.txt"), QByteArray());
    VelaClientDataSet &docs = dm->cdsDocumento();
    docs.conectar();
    EditEmpDocumento d(*dm);
    d.show();
    docs.append();
    EXPECT_EQ(d.nombre()->text(), QString::fromUtf8("No hay Ningún Documento Almacenado"));
    EXPECT_FALSE(d.verDocumento()->isEnabled());
    EXPECT_FALSE(d.grabarDisco()->isEnabled());

    {
        DialogScript boxes;
        boxes.answer(mrOk);
        d.eligeArchivoLectura = [&carpeta] { return carpeta.filePath(QStringLiteral("no-existe.pdf")); };
        d.leeDeDisco();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QStringLiteral("Agregando Documento"));
        EXPECT_TRUE(docs.field(QStringLiteral("DO_NOMBRE")).asString().isEmpty());
        EXPECT_TRUE(docs.field(QStringLiteral("DO_BLOB")).isNull());
    }
    d.eligeArchivoLectura = [&carpeta] { return carpeta.filePath(QStringLiteral("Contrato.Final.pdf")); };
    d.leeDeDisco();
    EXPECT_EQ(docs.field(QStringLiteral("DO_NOMBRE")).asString(), QStringLiteral("Contrato.Final.pdf"));
    EXPECT_EQ(docs.field(QStringLiteral("DO_EXT")).asString(), QStringLiteral("PDF"));
    EXPECT_EQ(docs.field(QStringLiteral("CB_CODIGO")).asInteger(), empleado);
    EXPECT_TRUE(d.verDocumento()->isEnabled());

    // A stored document is replaced only after Yes.
    {
        DialogScript boxes;
        boxes.answer(mrNo);
        d.eligeArchivoLectura = [&carpeta] { return carpeta.filePath(QStringLiteral("vacio.txt")); };
        d.leeDeDisco();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje,
                  QString::fromUtf8("¿ Desea Sustituir el Documento: Contrato.Final.pdf por uno Nuevo ?"));
        EXPECT_EQ(docs.field(QStringLiteral("DO_EXT")).asString(), QStringLiteral("PDF"));
    }

    const QString largo = QString(46, u'x') + QStringLiteral(".pdf");
    docs.field(QStringLiteral("DO_NOMBRE")).setAsString(largo);
    EXPECT_EQ(d.nombre()->text(), (QStringLiteral("Archivo: ") + largo).left(35) + QStringLiteral("..."));
    EXPECT_EQ(d.nombre()->toolTip(), QStringLiteral("Archivo: ") + largo);
    docs.field(QStringLiteral("DO_NOMBRE")).setAsString(QStringLiteral("Contrato.Final.pdf"));
    testing::capturaSiSePide(&d, QStringLiteral("EditEmpDocumento"));

    int filtro = -1;
    d.eligeArchivoEscritura = [&](const QString &propuesto, int f) {
        filtro = f;
        EXPECT_EQ(propuesto, QStringLiteral("Contrato.Final.pdf"));
        return carpeta.filePath(QStringLiteral("copia.pdf"));
    };
    d.grabaADisco();
    EXPECT_EQ(filtro, 1);
    EXPECT_EQ(carpeta.readFile(QStringLiteral("copia.pdf")), QByteArray("%PDF-1.4 contrato"));

    // An empty file is loaded, and the post refuses it as no document.
    {
        DialogScript boxes;
        boxes.answer(mrYes);
        d.eligeArchivoLectura = [&carpeta] { return carpeta.filePath(QStringLiteral("vacio.txt")); };
        d.leeDeDisco();
        docs.field(QStringLiteral("DO_TIPO")).setAsString(QStringLiteral("OTRO"));
        EXPECT_THROW(docs.post(), Error);
    }
    docs.cancel();
    d.hide();
}

// "Ver Documento" hands the desktop only a document type: a stored extension of a program, a
// script or a desktop entry (or one carrying a second suffix) is refused with its box, no file is
// written for viewing and the record keeps what it had; "Grabar a Disco" still writes the bytes
// back as plain data, never executable. A PDF in the same row opens.
TEST_F(AnexosDialogosTest, documentOfAScriptTypeIsNeverOpened)
{
    RegistrosPersonales(*dm).estado().abreDocumento = &abreDocumento;
    QStringList abiertos;
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos.append(url.toLocalFile());
        return true;
    });
    const auto quita = qScopeGuard([this] {
        instalaAbridorEscritorio({});
        borraTemporalesDocumentos();
        RegistrosPersonales(*dm).estado().abreDocumento = {};
    });
    const testing::TempDir carpeta;
    const QByteArray guion("#!/bin/sh\necho hola > /tmp/cardo-no-debe-existir\n");
    VelaClientDataSet &docs = dm->cdsDocumento();
    docs.conectar();
    EditEmpDocumento d(*dm);
    d.show();
    docs.append();
    docs.field(QStringLiteral("DO_TIPO")).setAsString(QStringLiteral("OTRO"));
    docs.field(QStringLiteral("DO_NOMBRE")).setAsString(QStringLiteral("instala.sh"));
    docs.field(QStringLiteral("DO_BLOB")).setAsBytes(guion);
    int copias = 0;
    for (const char *extension : {"SH", "sh", "DESKTOP", "EXE", "BAT", "JS", "PDF.SH", "SH "}) {
        SCOPED_TRACE(extension);
        docs.field(QStringLiteral("DO_EXT")).setAsString(QLatin1String(extension));
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            ASSERT_TRUE(d.verDocumento()->isEnabled());
            d.verDocumento()->click();
            EXPECT_EQ(boxes.shown().size(), 1U);
        }
        EXPECT_TRUE(abiertos.isEmpty());
        EXPECT_TRUE(QDir(carpetaDocumentosTemporales()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(docs.field(QStringLiteral("DO_EXT")).asString(), QLatin1String(extension));
        EXPECT_EQ(docs.field(QStringLiteral("DO_BLOB")).asBytes(), guion);

        const QString copia = QStringLiteral("copia-%1").arg(++copias);
        d.eligeArchivoEscritura = [&carpeta, copia](const QString &, int) { return carpeta.filePath(copia); };
        d.grabaADisco();
        EXPECT_EQ(carpeta.readFile(copia), guion);
        EXPECT_FALSE(QFileInfo(carpeta.filePath(copia)).isExecutable());
    }
    docs.field(QStringLiteral("DO_EXT")).setAsString(QStringLiteral("PDF"));
    d.verDocumento()->click();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].endsWith(QLatin1String(".PDF")));
    EXPECT_TRUE(abiertos[0].startsWith(carpetaDocumentosTemporales()));
    docs.cancel();
    d.hide();
}

// "Agregar Documento" hands the file and the name to the caller's loader: a refusing loader keeps
// the dialog open, an accepting one closes it; the name proposed is the file's up to its first dot.
TEST_F(AnexosDialogosTest, addDocumentDialogFollowsItsLoader)
{
    std::vector<QString> llamadas;
    bool acepta = false;
    const CargaDocumentoDlg carga = [&](const QString &archivo, const QString &nombre, bool agregando) {
        llamadas.push_back(archivo + QLatin1Char('|') + nombre + QLatin1Char('|') +
                           (agregando ? u'S' : u'N'));
        return acepta;
    };
    ModalScript forms;
    bool visibleTrasRechazo = false;
    forms.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditDocumento &>(form);
        d.archivo()->setText(QStringLiteral("/tmp/Contrato.Final.pdf"));
        EXPECT_EQ(d.nombre()->text(), QStringLiteral("Contrato"));
        d.ok()->click();
        visibleTrasRechazo = d.isVisible();
        acepta = true;
        d.ok()->click();
    });
    forms.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditDocumento &>(form);
        EXPECT_FALSE(d.archivo()->isEnabled());
        EXPECT_EQ(d.nombre()->text(), QStringLiteral("Actual"));
        d.nombre()->setText(QStringLiteral("Nuevo"));
        d.ok()->click();
    });
    EXPECT_TRUE(agregaDocumento(true, QString(), carga, 0));
    EXPECT_TRUE(agregaDocumento(false, QStringLiteral("Actual"), carga, 0));
    EXPECT_TRUE(visibleTrasRechazo);
    EXPECT_EQ(llamadas, (std::vector<QString>{QStringLiteral("/tmp/Contrato.Final.pdf|Contrato|S"),
                                              QStringLiteral("/tmp/Contrato.Final.pdf|Contrato|S"),
                                              QStringLiteral("|Nuevo|N")}));
}

// Tools to one employee: OK refuses a blank employee, then stamps every row with the employee, the
// date and the user whatever the row held; Enter on an empty new row goes to OK. After a
// termination the return grid's Cancel still returns every held tool with "BAJA" at that date.
TEST_F(AnexosDialogosTest, toolsDeliveredAndReturnedAfterATermination)
{
    empleado = 2;
    {
        GridEmpTools g(*dm);
        g.setGeneral(OleVariant(true));
        g.show();
        QApplication::setActiveWindow(&g);
        VelaClientDataSet &ds = dm->cdsGridEmpTools();
        ds.append();
        ds.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("guante"));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);
        ds.post();
        g.fecha()->setValue(DateTime::encodeDate(2027, 7, 5));
        testing::capturaSiSePide(&g, QStringLiteral("GridEmpTools"));
        g.empleado()->setLlave(QString());
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            g.ok()->click();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.shown().at(0).mensaje, QStringLiteral("No Se Ha Especificado Un Empleado"));
        }
        ds.append();
        g.grid()->setFocus();
        g.seleccionaPrimeraColumna();
        ds.cancel();
        g.empleado()->setLlave(QStringLiteral("2"));
        g.ok()->click();
        EXPECT_EQ(enServidor(QStringLiteral("SELECT KT_FEC_INI || '/' || KT_ACTIVO || '/' || US_CODIGO FROM "
                                            "KAR_TOOL WHERE CB_CODIGO = 2 AND TO_CODIGO = 'guante'")),
                  QStringLiteral("2027-07-05/S/1"));
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 7")), 0);
    }

    empleado = 1;
    dm->setEmpleadoTools(1);
    dm->cdsGridBackTools().refrescar();
    const DateTime baja = DateTime::encodeDate(2027, 6, 30);
    GridRegresarTools r(*dm);
    r.setGeneral(OleVariant(baja));
    r.show();
    testing::capturaSiSePide(&r, QStringLiteral("GridRegresarTools"));
    EXPECT_TRUE(r.esDevolucionPorBaja());
    EXPECT_FALSE(r.empleado()->isEnabled());
    EXPECT_TRUE(r.ok()->isEnabled());
    r.cancelar()->click();
    EXPECT_FALSE(r.isVisible());
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE CB_CODIGO = 1 AND KT_ACTIVO = "
                                      "'N' AND KT_MOT_FIN = 'BAJA' AND KT_FEC_FIN = '2027-06-30'")),
        2);
}

// The global delivery: without a tool OK keeps the grid open; with one every row gets the tool, the
// date above the grid, the held flag and the session user, and the employees are stored at once.
TEST_F(AnexosDialogosTest, globalDeliveryGivesEveryRowTheToolAndTheDate)
{
    GridGlobalTools g(*dm);
    g.setGeneral(OleVariant(true));
    g.show();
    QApplication::setActiveWindow(&g);
    VelaClientDataSet &ds = dm->cdsGridGlobalTools();
    QAbstractItemModelTester tester(g.grid()->model());
    for (const auto &[numero, referencia] : {std::pair{2, "L-21"}, std::pair{3, "L-31"}}) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        ds.field(QStringLiteral("KT_REFEREN")).setAsString(QLatin1String(referencia));
        ds.post();
    }
    EXPECT_FALSE(ds.field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    g.fecha()->setValue(DateTime::encodeDate(2027, 7, 8));
    g.herramienta()->setLlave(QString());
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        g.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje, QStringLiteral("No Se Ha Especificado la Herramienta"));
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL WHERE KT_REFEREN LIKE 'L-%'")),
                  0);
    }
    g.herramienta()->setLlave(QStringLiteral("LENTES"));
    testing::capturaSiSePide(&g, QStringLiteral("GridGlobalTools"));
    DialogScript ninguno;
    g.ok()->click();
    EXPECT_TRUE(ninguno.shown().empty());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(CB_CODIGO || ':' || TO_CODIGO || '/' || KT_FEC_INI || "
                                  "'/' || KT_ACTIVO || '/' || US_CODIGO, ' ') FROM (SELECT * FROM KAR_TOOL "
                                  "WHERE KT_REFEREN LIKE 'L-%' ORDER BY CB_CODIGO)")),
        QStringLiteral("2:LENTES/2027-07-08/S/1 3:LENTES/2027-07-08/S/1"));
}

// The account grid shows the employee and his present account; an unchanged row is not sent. The
// alimony dialog opens on its percentages with the order's fields above them.
TEST_F(AnexosDialogosTest, accountGridAndAlimonyDialogShowTheirRows)
{
    GridCuentaEmpleado g(*dm, "CB_BAN_ELE");
    g.setGeneral(OleVariant(true));
    g.show();
    EXPECT_EQ(g.windowTitle(), QString::fromUtf8("Banca Electrónica"));
    VelaClientDataSet &ds = *dynamic_cast<VelaClientDataSet *>(g.dataSetEdicion());
    QStringList titulos;
    for (int i = 0; i < g.grid()->tableModel()->columnCount(); ++i) {
        titulos.append(g.grid()->tableModel()->headerData(i, Qt::Horizontal).toString());
    }
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Número"), QStringLiteral("Nombre Completo"),
                                    QString::fromUtf8("Banca Electrónica")}));
    ASSERT_TRUE(ds.locate(QStringLiteral("CB_CODIGO"), 1));
    ds.edit();
    ds.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("012180001234567891"));
    ds.post();
    testing::capturaSiSePide(&g, QStringLiteral("BancaElectronica"));
    DialogScript boxes;
    g.ok()->click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_BAN_ELE FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("012180001234567891"));
    g.hide();

    empleado = 3;
    EditHisPensionAlimenticia p(*dm);
    dm->cdsHisPensionesAlimenticias().refrescar();
    p.show();
    EXPECT_EQ(p.pageControl()->currentWidget(), p.tabla());
    EXPECT_FALSE(p.pageControl()->isTabVisible(p.pageControl()->indexOf(p.datos())));
    EXPECT_FALSE(dm->cdsPorcPensiones().isEmpty());
    testing::capturaSiSePide(&p, QStringLiteral("EditHisPensionAlimenticia"));
    p.hide();
}

// A picture file that does not decode, one that cannot be decoded within the memory allowed, or
// one whose header claims more pixels than the dialog takes (not decoded at all) is refused with
// its box; the row keeps what it had and the
// employee's other image row, already stored, loses nothing.
TEST_F(AnexosDialogosTest, corruptOrHugePictureIsRefused)
{
    const testing::TempDir carpeta;
    carpeta.writeFile(QStringLiteral("rota.jpg"), QByteArray("\xff\xd8 no es una foto"));
    {
        // A 24-bit bitmap header of 20000 x 20000 pixels with no pixels behind it.
        QByteArray bmp;
        QDataStream s(&bmp, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s << quint8('B') << quint8('M') << quint32(54) << quint32(0) << quint32(54) << quint32(40)
          << qint32(20000) << qint32(20000) << quint16(1) << quint16(24) << quint32(0) << quint32(0)
          << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        carpeta.writeFile(QStringLiteral("enorme.bmp"), bmp);
    }
    // A PNG whose header says 20000 x 20000 pixels (true colour), with eight bytes of image data.
    carpeta.writeFile(QStringLiteral("enorme.png"),
                      QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200004e2000004e2008020000006c12d16e"
                                          "0000000b49444154789c636080000000080001b7587395"
                                          "0000000049454e44ae426082"));
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    QImage huella(30, 20, QImage::Format_RGB32);
    huella.fill(Qt::darkBlue);
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("HUELLA"));
    fotos.field(QStringLiteral("IM_BLOB")).setAsBytes(guardaFotoEnCampo(huella));
    fotos.post();
    fotos.enviar();
    const QByteArray guardada = fotos.field(QStringLiteral("IM_BLOB")).asBytes();
    // Rows are added before the dialog opens, as its opener does: shown over an empty list it closes.
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("FIRMA"));
    EditEmpFoto d(*dm);
    d.show();
    ASSERT_EQ(d.dataSetEdicion(), static_cast<ClientDataSet *>(&fotos));
    testing::capturaSiSePide(&d, QStringLiteral("EditEmpFoto"));
    const struct
    {
        const char *archivo;
        const char *mensaje;
    } cases[] = {
        {"rota.jpg", "No se pudo leer la imagen rota.jpg"},
        {"enorme.bmp", "No se pudo leer la imagen enorme.bmp"},
        {"enorme.png", "La imagen enorme.png es demasiado grande (20000 x 20000 pixeles); el máximo es de "
                       "64000000 pixeles."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archivo);
        DialogScript boxes;
        boxes.answer(mrOk);
        const QString archivo = carpeta.filePath(QLatin1String(c.archivo));
        d.eligeArchivoLectura = [archivo] { return archivo; };
        d.leeDeDisco();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_TRUE(boxes.shown().at(0).mensaje.startsWith(QString::fromUtf8(c.mensaje)))
            << boxes.shown().at(0).mensaje.toStdString();
        EXPECT_EQ(fotos.state(), DataSetState::Insert);
        EXPECT_EQ(fotos.field(QStringLiteral("IM_TIPO")).asString(), QStringLiteral("FIRMA"));
        EXPECT_TRUE(fotos.field(QStringLiteral("IM_BLOB")).isNull());
        EXPECT_TRUE(d.imagen().isNull());
    }
    fotos.cancel();
    d.hide();
    ASSERT_TRUE(fotos.locate(QStringLiteral("IM_TIPO"), QStringLiteral("HUELLA")));
    EXPECT_EQ(fotos.field(QStringLiteral("IM_BLOB")).asBytes(), guardada);
    EXPECT_EQ(fotos.changeCount(), 0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM IMAGEN WHERE CB_CODIGO = %1 AND IM_TIPO = "
                                            "'HUELLA' AND IM_BLOB IS NOT NULL")
                                 .arg(empleado)),
              1);
}

// A picture read from file is stored in the row as the JPEG the field keeps, and shown.
TEST_F(AnexosDialogosTest, pictureReadFromFileIsStoredInTheRow)
{
    const testing::TempDir carpeta;
    QImage original(40, 30, QImage::Format_RGB32);
    original.fill(Qt::darkGreen);
    ASSERT_TRUE(original.save(carpeta.filePath(QStringLiteral("firma.png"))));
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    // Rows are added before the dialog opens, as its opener does: shown over an empty list it closes.
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("FIRMA"));
    EditEmpFoto d(*dm);
    d.show();
    ASSERT_EQ(d.dataSetEdicion(), static_cast<ClientDataSet *>(&fotos));
    {
        DialogScript boxes;
        d.eligeArchivoLectura = [&carpeta] { return carpeta.filePath(QStringLiteral("firma.png")); };
        d.leeDeDisco();
        EXPECT_TRUE(boxes.shown().empty());
    }
    const Field &blob = fotos.field(QStringLiteral("IM_BLOB"));
    ASSERT_FALSE(blob.isNull());
    const QImage guardada = cargaFotoDeCampo(blob.asBytes());
    EXPECT_FALSE(guardada.isNull());
    fotos.cancel();
    d.hide();
}

// A picture is read from each format of the open dialog's list: JPEG, BMP, GIF, TIFF and PNG are
// stored as JPEG, fitted to 300 pixels; PCX, which this platform does not read, is refused with
// its box and the row keeps what it had.
TEST_F(AnexosDialogosTest, pictureOfEachListedFormatIsStoredOrRefused)
{
    const testing::TempDir carpeta;
    QImage original(600, 400, QImage::Format_RGB32);
    original.fill(Qt::darkRed);
    // A 1 x 1 GIF: Qt reads the format but does not write it.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
    const struct
    {
        const char *archivo;
        const char *formato;
        int ancho;
    } cases[] = {
        {"foto.jpg", "JPG", 300}, {"foto.jpeg", "JPEG", 300}, {"foto.bmp", "BMP", 300},
        {"foto.gif", nullptr, 1}, {"foto.tif", "TIF", 300},   {"foto.png", "PNG", 300},
        {"foto.pcx", nullptr, 0},
    };
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("FOTO"));
    EditEmpFoto d(*dm);
    d.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archivo);
        const QString archivo = carpeta.filePath(QLatin1String(c.archivo));
        if (c.formato != nullptr) {
            ASSERT_TRUE(original.save(archivo, c.formato));
        } else {
            carpeta.writeFile(QLatin1String(c.archivo),
                              c.ancho == 1 ? gif : QByteArray("\x0a\x05\x01\x08 pcx"));
        }
        fotos.field(QStringLiteral("IM_BLOB")).clear();
        DialogScript boxes;
        boxes.answer(mrOk);
        d.eligeArchivoLectura = [archivo] { return archivo; };
        d.leeDeDisco();
        if (c.ancho == 0) {
            EXPECT_EQ(boxes.shown().size(), 1U);
            EXPECT_TRUE(fotos.field(QStringLiteral("IM_BLOB")).isNull());
            continue;
        }
        EXPECT_TRUE(boxes.shown().empty());
        const QByteArray guardada = fotos.field(QStringLiteral("IM_BLOB")).asBytes();
        EXPECT_TRUE(guardada.startsWith("\xff\xd8"));
        EXPECT_EQ(cargaFotoDeCampo(guardada).width(), c.ancho);
    }
    fotos.cancel();
    d.hide();
}

// The scanners, with files standing in for them: reading before a device is chosen, choosing
// among none and reading from a failing device each show their box and keep the row as it was; a
// chosen device's picture is stored fitted to 300 pixels.
TEST_F(AnexosDialogosTest, scannerPictureIsStoredFromTheChosenDevice)
{
    const testing::TempDir carpeta;
    QImage hoja(1200, 1600, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    ASSERT_TRUE(hoja.save(carpeta.filePath(QStringLiteral("escaner-oficina.png"))));
    carpeta.writeFile(QStringLiteral("escaner-roto.png"), "no es una imagen");
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("FIRMA"));
    EditEmpFoto d(*dm);
    d.show();
    const auto caja = [](const std::function<void()> &accion) {
        DialogScript boxes;
        boxes.answer(mrOk);
        accion();
        return boxes.shown().empty() ? QString() : boxes.shown().at(0).mensaje;
    };
    d.setFuenteEscaner(std::make_shared<FuenteEscanerArchivos>(QStringList()));
    EXPECT_EQ(caja([&d] { d.leeEscaner(); }), QStringLiteral("No se ha seleccionado dispositivo"));
    EXPECT_EQ(caja([&d] { d.eligeEscaner(); }), QStringLiteral("No se pudo seleccionar dispositivo"));
    EXPECT_TRUE(fotos.field(QStringLiteral("IM_BLOB")).isNull());

    d.setFuenteEscaner(std::make_shared<FuenteEscanerArchivos>(
        QStringList{carpeta.filePath(QStringLiteral("escaner-oficina.png")),
                    carpeta.filePath(QStringLiteral("escaner-roto.png"))}));
    QStringList ofrecidos;
    d.eligeDispositivo = [&ofrecidos](const QStringList &dispositivos) {
        ofrecidos = dispositivos;
        return dispositivos.back();
    };
    EXPECT_EQ(caja([&d] { d.eligeEscaner(); }), QString());
    EXPECT_EQ(ofrecidos,
              (QStringList{QStringLiteral("escaner-oficina.png"), QStringLiteral("escaner-roto.png")}));
    EXPECT_EQ(caja([&d] { d.leeEscaner(); }),
              QStringLiteral("No se pudo obtener la imagen - Error al leer del dispositivo"));
    EXPECT_TRUE(fotos.field(QStringLiteral("IM_BLOB")).isNull());
    d.eligeDispositivo = [](const QStringList &dispositivos) { return dispositivos.front(); };
    d.eligeEscaner();
    EXPECT_EQ(caja([&d] { d.leeEscaner(); }), QString());
    const QImage guardada = cargaFotoDeCampo(fotos.field(QStringLiteral("IM_BLOB")).asBytes());
    EXPECT_EQ(guardada.size(), QSize(225, 300));
    fotos.cancel();
    d.hide();
}

// The capture from video with a file standing in for the camera: no device and a device that
// fails each say so and close by themselves, and the new row is dropped; with the file camera
// "Capturar" stores the still into the row being captured (fitted to 300 pixels unless setting 229
// keeps its size), "Video" gives that row back what it held and streams again, and the second
// capture goes to the same row, never to another image row.
TEST_F(AnexosDialogosTest, videoCaptureStoresIntoTheRowBeingCaptured)
{
    const testing::TempDir carpeta;
    QImage camara(1200, 900, QImage::Format_RGB32);
    camara.fill(Qt::darkCyan);
    ASSERT_TRUE(camara.save(carpeta.filePath(QStringLiteral("camara.jpg"))));
    carpeta.writeFile(QStringLiteral("dañada.jpg"), "no es una imagen");
    dm->contexto().empleadoDescripcion = [] { return QStringLiteral("1: Empleado de prueba"); };
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    fotos.append();
    fotos.field(QStringLiteral("IM_TIPO")).setAsString(QStringLiteral("HUELLA"));
    fotos.field(QStringLiteral("IM_BLOB")).setAsBytes(guardaFotoEnCampo(camara.scaled(30, 20)));
    fotos.post();
    fotos.enviar();
    const int renglones = fotos.recordCount();
    const QByteArray huella = fotos.field(QStringLiteral("IM_BLOB")).asBytes();
    EstadoRegistrosPersonales &registros = dm->estado<EstadoRegistrosPersonales>();

    const struct
    {
        const char *caso;
        const char *archivo;
        const char *titulo;
        const char *mensaje;
    } fallas[] = {
        {"no device", "", "Error al capturar imagen", "No se tienen dispositivos de video instalados"},
        {"failing device", "dañada.jpg", "Error al capturar la imagen",
         "El Dispositivo seleccionado no está disponible"},
    };
    for (const auto &f : fallas) {
        SCOPED_TRACE(f.caso);
        const QString archivo =
            *f.archivo == '\0' ? QString() : carpeta.filePath(QString::fromUtf8(f.archivo));
        registros.fuenteFotografia =
            std::make_shared<CapturaFotoVideo>(*dm, std::make_shared<FuenteVideoArchivo>(archivo));
        fotos.last();
        ModalScript forms;
        forms.answer([](QDialog &forma) {
            EXPECT_FALSE(static_cast<CapturaFoto &>(forma).ok()->isEnabled());
            QCoreApplication::sendPostedEvents(&forma);
        });
        DialogScript boxes;
        boxes.answer(mrOk);
        RegistrosPersonales(*dm).obtenerFotografia();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QString::fromUtf8(f.titulo));
        EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8(f.mensaje));
        EXPECT_EQ(fotos.state(), DataSetState::Browse);
        EXPECT_EQ(fotos.changeCount(), 0);
    }

    // The other image rows, which no capture may touch.
    const auto otras = [&fotos] {
        QStringList filas;
        for (fotos.first(); !fotos.eof(); fotos.next()) {
            if (fotos.field(QStringLiteral("IM_TIPO")).asString() != QLatin1String("HUELLA")) {
                filas.append(
                    fotos.field(QStringLiteral("IM_TIPO")).asString() + u'=' +
                    QString::fromLatin1(fotos.field(QStringLiteral("IM_BLOB")).asBytes().toBase64()));
            }
        }
        return filas;
    };
    const QStringList antes = otras();
    for (const bool conserva : {false, true}) {
        SCOPED_TRACE(conserva);
        globales[EditEmpFoto::kGlobalConservaTamano] = conserva ? QStringLiteral("S") : QStringLiteral("N");
        auto fuente = std::make_shared<FuenteVideoArchivo>(carpeta.filePath(QStringLiteral("camara.jpg")));
        registros.fuenteFotografia = std::make_shared<CapturaFotoVideo>(*dm, fuente);
        fotos.refrescar();
        // The capture goes to the current row, as its opener puts it in edit.
        ASSERT_TRUE(fotos.locate(QStringLiteral("IM_TIPO"), QStringLiteral("HUELLA")));
        ModalScript forms;
        forms.answer([&](QDialog &forma) {
            auto &d = static_cast<CapturaFoto &>(forma);
            fotos.field(QStringLiteral("IM_OBSERVA"))
                .setAsString(QString::fromUtf8("Capturada en recepción"));
            EXPECT_TRUE(d.capturar()->isEnabled());
            EXPECT_FALSE(d.video()->isEnabled());
            EXPECT_EQ(d.cuadros(), 1);
            testing::capturaSiSePide(&d, QStringLiteral("CapturaFoto_%1").arg(conserva));
            d.capturar()->click();
            EXPECT_NE(fotos.field(QStringLiteral("IM_BLOB")).asBytes(), huella);
            EXPECT_FALSE(fuente->activo());
            d.video()->click();
            EXPECT_TRUE(fuente->activo());
            EXPECT_EQ(fotos.state(), DataSetState::Edit);
            EXPECT_EQ(fotos.field(QStringLiteral("IM_BLOB")).asBytes(), huella);
            d.capturar()->click();
            d.ok()->click();
        });
        DialogScript boxes;
        RegistrosPersonales(*dm).obtenerFotografia();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(fuente->inicios(), 2);
        fotos.refrescar();
        EXPECT_EQ(fotos.recordCount(), renglones);
        EXPECT_EQ(otras(), antes);
        ASSERT_TRUE(fotos.locate(QStringLiteral("IM_TIPO"), QStringLiteral("HUELLA")));
        EXPECT_EQ(fotos.field(QStringLiteral("IM_OBSERVA")).asString(),
                  QString::fromUtf8("Capturada en recepción"));
        const QImage guardada = cargaFotoDeCampo(fotos.field(QStringLiteral("IM_BLOB")).asBytes());
        EXPECT_EQ(guardada.width(), conserva ? 1200 : 300);
        sqlExec(demo(),
                QStringLiteral(
                    "UPDATE IMAGEN SET IM_BLOB = ?, IM_OBSERVA = NULL WHERE CB_CODIGO = %1 AND IM_TIPO = "
                    "'HUELLA'")
                    .arg(empleado),
                {huella});
    }
}

} // namespace cardo
